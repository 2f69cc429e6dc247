#include "engine/engineeringtexts.h"

#include <cmath>

#include <QRegularExpression>

namespace {

QString number(int decimals, double value, QChar sep)
{
    // Format through double: the figures here reach millions of dollars and kWh.
    QString text = QString::number(std::abs(value), 'f', decimals);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    qsizetype digits = point < 0 ? text.size() : point;
    for (qsizetype i = digits - 3; i > 0; i -= 3)
        text.insert(i, sep);
    const bool negative = value < 0 && text.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return negative ? QLatin1Char('-') + text : text;
}

} // namespace

QString engineeringKeyLabel(EngineeringKey key, ApplicationKind kind)
{
    switch (key) {
    case EngineeringKey::StaticHead: return kind == ApplicationKind::Pump ? QStringLiteral("Static head") : QStringLiteral("Static pressure");
    case EngineeringKey::MotorLoad: return QStringLiteral("Motor load at full flow");
    case EngineeringKey::MotorPartLoad: return QStringLiteral("Motor part-load losses");
    case EngineeringKey::FixedLoss: return QStringLiteral("Fixed share of motor losses");
    case EngineeringKey::DrivePartLoad: return QStringLiteral("Drive part-load losses");
    case EngineeringKey::DemandCharge: return QStringLiteral("Demand charge");
    case EngineeringKey::PeakFlow: return QStringLiteral("Flow at the billing peak");
    case EngineeringKey::Co2Factor: return QStringLiteral("Grid emission factor");
    case EngineeringKey::CarbonPrice: return QStringLiteral("Carbon price");
    case EngineeringKey::Escalation: return QStringLiteral("Price escalation");
    case EngineeringKey::DiscountRate: return QStringLiteral("Discount rate");
    case EngineeringKey::Years: return QStringLiteral("Analysis period");
    case EngineeringKey::Maintenance: return QStringLiteral("Extra drive maintenance");
    }
    return {};
}

QString engineeringKeyUnit(EngineeringKey key)
{
    switch (key) {
    case EngineeringKey::StaticHead:
    case EngineeringKey::MotorLoad:
    case EngineeringKey::FixedLoss:
    case EngineeringKey::PeakFlow: return QStringLiteral("%");
    case EngineeringKey::MotorPartLoad:
    case EngineeringKey::DrivePartLoad: return {};
    case EngineeringKey::DemandCharge: return QStringLiteral("$/kW per month");
    case EngineeringKey::Co2Factor: return QStringLiteral("kg CO2/kWh");
    case EngineeringKey::CarbonPrice: return QStringLiteral("$/t CO2");
    case EngineeringKey::Escalation:
    case EngineeringKey::DiscountRate: return QStringLiteral("%/year");
    case EngineeringKey::Years: return QStringLiteral("years");
    case EngineeringKey::Maintenance: return QStringLiteral("$/year");
    }
    return {};
}

QString engineeringValueDisplay(EngineeringKey key, double value, QChar thousandSep)
{
    const EngineeringKeyInfo &info = engineeringKeyInfo(key);
    if (info.onOff)
        return value != 0 ? QStringLiteral("on") : QStringLiteral("off");
    if (key == EngineeringKey::PeakFlow && value == 0)
        return QStringLiteral("highest step with duty");
    const int decimals = key == EngineeringKey::Co2Factor ? 3 : (value == std::round(value) ? 0 : 2);
    return number(decimals, value, thousandSep) + QLatin1Char(' ') + engineeringKeyUnit(key);
}

QString figureText(std::optional<double> value, int decimals, QChar thousandSep)
{
    if (!value || !std::isfinite(*value))
        return QStringLiteral("\u2013");
    return number(decimals, *value, thousandSep);
}

QString moneyText(std::optional<double> value, QChar thousandSep)
{
    if (!value || !std::isfinite(*value))
        return QStringLiteral("\u2013");
    const QString digits = number(0, std::abs(*value), thousandSep);
    return (*value < 0 && digits != QLatin1String("0") ? QStringLiteral("-$") : QStringLiteral("$")) + digits;
}

QString yearsText(std::optional<double> years, QChar thousandSep)
{
    return years ? figureText(years, 1, thousandSep) : QStringLiteral("none");
}

QString rateText(std::optional<double> rate, QChar thousandSep)
{
    if (!rate)
        return QStringLiteral("none");
    if (*rate > 10)
        return QStringLiteral("> 1000 %");
    return figureText(*rate * 100, 1, thousandSep) + QStringLiteral(" %");
}
