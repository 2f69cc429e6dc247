#include "engineeringsettings.h"

#include "textnumbers.h"

#include <QLocale>

#include <cmath>

namespace {

constexpr EngineeringKeyInfo Keys[EngineeringKeyCount] = {
    {"STATIC", 0, 0, 90, 0, false},
    {"LOAD", 100, 10, 100, 0, false},
    {"MOTORPL", 1, 0, 1, 1, true},
    {"FIXEDLOSS", 35, 10, 80, 0, false},
    {"DRIVEPL", 1, 0, 1, 1, true},
    {"DEMAND", 0, 0, 1000, 0, false},
    {"PEAKFLOW", 0, 10, 100, 10, false},
    // The US average of 2023: an average, not a marginal factor.
    {"CO2", 0.367, 0, 2, 0, false},
    {"CARBON", 0, 0, 1000, 0, false},
    {"ESCAL", 0, -10, 20, 0, false},
    {"DISCOUNT", 5, 0, 50, 0, false},
    {"YEARS", 15, 1, 40, 1, false},
    {"MAINT", 0, -100000, 100000, 0, false},
};

} // namespace

const EngineeringKeyInfo &engineeringKeyInfo(EngineeringKey key) { return Keys[static_cast<int>(key)]; }

std::optional<EngineeringKey> engineeringKeyNamed(QStringView name)
{
    const QString trimmed = name.trimmed().toString();
    for (int i = 0; i < EngineeringKeyCount; ++i)
        if (trimmed.compare(QLatin1String(Keys[i].name), Qt::CaseInsensitive) == 0)
            return static_cast<EngineeringKey>(i);
    return std::nullopt;
}

std::optional<double> parseEngineeringValue(EngineeringKey key, QStringView text)
{
    const EngineeringKeyInfo &info = engineeringKeyInfo(key);
    const QStringView t = text.trimmed();
    if (info.onOff) {
        if (t.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0
            || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return 1.0;
        if (t.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0
            || t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return 0.0;
    }
    const std::optional<double> v = readDecimalStrict(t);
    if (!v || !std::isfinite(*v) || *v < info.minimum || *v > info.maximum)
        return std::nullopt;
    if (info.step > 0 && std::fmod(*v, info.step) != 0)
        return std::nullopt;
    return *v + 0.0; // no negative zero in the file
}

QString engineeringValueText(EngineeringKey, double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

std::array<double, EngineeringKeyCount> EngineeringSettings::defaults()
{
    std::array<double, EngineeringKeyCount> v{};
    for (int i = 0; i < EngineeringKeyCount; ++i)
        v[i] = Keys[i].defaultValue;
    return v;
}

QStringList engineeringSectionLines(const EngineeringSettings &settings)
{
    QStringList lines;
    for (int i = 0; i < EngineeringKeyCount; ++i) {
        const auto key = static_cast<EngineeringKey>(i);
        if (!settings.isDefault(key))
            lines << QLatin1String(Keys[i].name) + QLatin1Char('=') + engineeringValueText(key, settings.value(key));
    }
    return lines;
}

EngineeringLineResult readEngineeringLine(QStringView line, EngineeringSettings &settings, QString *keyName)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return EngineeringLineResult::Ignored;
    const std::optional<EngineeringKey> key = engineeringKeyNamed(line.left(eq));
    if (!key)
        return EngineeringLineResult::Ignored;
    if (keyName)
        *keyName = QLatin1String(engineeringKeyInfo(*key).name);
    if (const std::optional<double> v = parseEngineeringValue(*key, line.mid(eq + 1))) {
        settings.set(*key, *v);
        return EngineeringLineResult::Stored;
    }
    settings.set(*key, engineeringKeyInfo(*key).defaultValue);
    return EngineeringLineResult::OutOfRange;
}
