#include "analysis/dutycycle.h"

#include "data/parameters.h"

QString DutyTotalLabelText(int sum)
{
    if (sum == RequiredDutyTotal)
        return QStringLiteral("%1%").arg(sum);
    return QStringLiteral("%1% (must equal 100%)").arg(sum);
}

const DutyTexts &DefaultDutyTexts()
{
    static const DutyTexts texts = [] {
        DutyTexts t;
        for (size_t i = 0; i < t.size(); ++i)
            t[i] = QString::number(DefaultDutyCycle[i]);
        return t;
    }();
    return texts;
}
