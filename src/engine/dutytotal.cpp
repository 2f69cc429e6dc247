#include "engine/dutytotal.h"

#include "data/textnumbers.h"

namespace {

constexpr int DutyTextLimit = 5;

} // namespace

DutyTexts DutyWorkingCopy(const DutyTexts &fieldTexts)
{
    DutyTexts copy;
    for (std::size_t i = 0; i < copy.size(); ++i)
        copy[i] = fieldTexts[i].left(DutyTextLimit);
    return copy;
}

int DutyTotal(const DutyTexts &texts)
{
    // Added in a wide integer: a text longer than the working copy keeps the sum exact too.
    long long sum = 0;
    for (const QString &text : texts)
        sum += readIntegerPrefix(text);
    return static_cast<int>(sum);
}

QString DutyTotalMessage(int sum)
{
    return QStringLiteral("Total Duty Cycle Percentages should equal 100%\nPercentages entered currently equal: %1%")
        .arg(sum);
}
