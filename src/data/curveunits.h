#pragma once

#include "data/applicationkind.h"
#include "data/engineeringsettings.h"

#include <QString>
#include <QStringView>

#include <optional>

// The units a person reads and types a data sheet in. The file always keeps SI (m³/h, m or Pa, kW).
enum class UnitSystem { Us, Si };

// What a data sheet's number measures.
enum class CurveQuantity { Flow, Head, Power };

// By definition: 1 US gal = 3.785411784 L, 1 ft = 0.3048 m, 1 hp = 550 ft·lbf/s; 1 in. w.g. = 0.0254 m
// of water at 1000 kg/m³ under 9.80665 m/s² (the conventional inch of water)
inline constexpr double M3hPerGpm = 0.227124707;
inline constexpr double M3hPerCfm = 1.699010796;
inline constexpr double MetresPerFoot = 0.3048;
inline constexpr double PascalsPerInchWater = 249.08891;
inline constexpr double KwPerMechanicalHp = 0.745699872;

struct CurveUnit
{
    QString name;          // "gpm", "m³/h", "ft", "in. w.g.", "HP", …
    double filePerShown{}; // the file's value = the shown value × filePerShown
};

// The unit of a quantity for a pump or a fan: gpm or cfm against m³/h, ft or in. w.g. against m or
// Pa, HP against kW.
CurveUnit curveUnit(CurveQuantity quantity, ApplicationKind kind, UnitSystem units);

// The quantity an engineering input measures (design flow, the heads); none for the others.
std::optional<CurveQuantity> curveQuantityOf(EngineeringKey key);

// A value converted to the shown unit as a person reads it: about six significant figures, plain
// decimals without an exponent and without trailing zeros.
QString shownCurveNumber(double fileValue, double filePerShown);
