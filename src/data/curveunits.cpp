#include "data/curveunits.h"

#include <algorithm>
#include <cmath>

CurveUnit curveUnit(CurveQuantity quantity, ApplicationKind kind, UnitSystem units)
{
    const bool us = units == UnitSystem::Us;
    const bool pump = kind == ApplicationKind::Pump;
    switch (quantity) {
    case CurveQuantity::Flow:
        if (!us)
            return {QStringLiteral("m\u00b3/h"), 1};
        return pump ? CurveUnit{QStringLiteral("gpm"), M3hPerGpm} : CurveUnit{QStringLiteral("cfm"), M3hPerCfm};
    case CurveQuantity::Head:
        if (pump)
            return us ? CurveUnit{QStringLiteral("ft"), MetresPerFoot} : CurveUnit{QStringLiteral("m"), 1};
        return us ? CurveUnit{QStringLiteral("in. w.g."), PascalsPerInchWater} : CurveUnit{QStringLiteral("Pa"), 1};
    case CurveQuantity::Power:
        return us ? CurveUnit{QStringLiteral("HP"), KwPerMechanicalHp} : CurveUnit{QStringLiteral("kW"), 1};
    }
    return {QString(), 1};
}

std::optional<CurveQuantity> curveQuantityOf(EngineeringKey key)
{
    switch (key) {
    case EngineeringKey::DesignFlow: return CurveQuantity::Flow;
    case EngineeringKey::DesignHead:
    case EngineeringKey::SystemStaticHead:
    case EngineeringKey::SetHead: return CurveQuantity::Head;
    default: return std::nullopt;
    }
}

QString shownCurveNumber(double fileValue, double filePerShown)
{
    const double shown = fileValue / filePerShown;
    if (shown == 0 || !std::isfinite(shown))
        return QString::number(shown == 0 ? 0.0 : shown);
    constexpr int Significant = 6;
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(shown))));
    const int decimals = std::clamp(Significant - 1 - magnitude, 0, 9);
    QString text = QString::number(shown, 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}
