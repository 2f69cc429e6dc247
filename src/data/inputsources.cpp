#include "inputsources.h"

#include <array>

namespace {

constexpr std::array<const char *, InputSourceCount> Keys{"default", "measured", "nameplate", "datasheet", "assumed"};
constexpr std::array<const char *, InputSourceCount> Labels{"Default", "Measured", "Nameplate", "Data sheet",
                                                            "Assumed"};

constexpr ProjectInputInfo ProjectInputs[ProjectInputCount] = {
    {"HOURS", "Operating hours", "hours_per_year"},
    {"PRICE", "Energy cost", "cost_per_kwh"},
    {"HP", "Motor power", "motor_hp"},
    {"MOTOREFF", "Motor efficiency", "motor_efficiency"},
    {"DRIVEEFF", "Drive efficiency", "drive_efficiency"},
    {"INCENTIVE", "Incentive", "incentive_per_hp"},
    {"DRIVECOST", "Drive cost", "drive_cost"},
    {"DUTY", "Duty cycle", "duty_cycle"},
};

} // namespace

const char *inputSourceKey(InputSource source) { return Keys[static_cast<size_t>(source)]; }

QString inputSourceLabel(InputSource source) { return QString::fromLatin1(Labels[static_cast<size_t>(source)]); }

QStringList inputSourceLabels()
{
    QStringList labels;
    for (const char *label : Labels)
        labels << QString::fromLatin1(label);
    return labels;
}

std::optional<InputSource> inputSourceNamed(QStringView word)
{
    const QStringView w = word.trimmed();
    for (int i = 0; i < InputSourceCount; ++i)
        if (w.compare(QLatin1String(Keys[static_cast<size_t>(i)]), Qt::CaseInsensitive) == 0
            || w.compare(QLatin1String(Labels[static_cast<size_t>(i)]), Qt::CaseInsensitive) == 0)
            return static_cast<InputSource>(i);
    return std::nullopt;
}

const ProjectInputInfo &projectInputInfo(ProjectInput input) { return ProjectInputs[static_cast<int>(input)]; }
