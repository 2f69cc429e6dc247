#pragma once

#include "data/applicationkind.h"
#include "data/engineeringsettings.h"

#include <QChar>
#include <QString>

#include <optional>

// How the engineering inputs and figures are named and written on screen and on paper.

// "Static head" (pumps) or "Static pressure" (fans), "Motor load", … without a colon.
QString engineeringKeyLabel(EngineeringKey key, ApplicationKind kind);
// The unit after the value: "%", "$/kW per month", "kg CO2/kWh", … empty for on/off keys.
QString engineeringKeyUnit(EngineeringKey key);
// The value as a person reads it: "on"/"off", "highest step with duty" for an unset peak flow,
// otherwise the number with its unit.
QString engineeringValueDisplay(EngineeringKey key, double value, QChar thousandSep);

// Figures of the result table: none shows as "–".
QString figureText(std::optional<double> value, int decimals, QChar thousandSep);
QString moneyText(std::optional<double> value, QChar thousandSep);
// Years with one decimal, "none" when the investment does not pay back.
QString yearsText(std::optional<double> years, QChar thousandSep);
// A rate as %: one decimal; above 1000 % as "> 1000 %".
QString rateText(std::optional<double> rate, QChar thousandSep);
