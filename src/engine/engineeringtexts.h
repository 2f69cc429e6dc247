#pragma once

#include "data/applicationkind.h"
#include "data/curveunits.h"
#include "data/engineeringsettings.h"
#include "engine/engineeringfigure.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

// How the engineering inputs and figures are named and written on screen and on paper.

// The value as a person reads it: "on"/"off", a choice's word, "highest step with duty" for an
// unset peak flow ("auto" for another automatic value), otherwise the number with its unit.
QString engineeringValueDisplay(EngineeringKey key, double value, QChar thousandSep);

// Figures of the result table: none shows as "–".
QString figureText(std::optional<double> value, int decimals, QChar thousandSep);
QString moneyText(std::optional<double> value, QChar thousandSep);
// Years with two decimals, "none" when the investment does not pay back.
QString yearsText(std::optional<double> years, QChar thousandSep);

// Figures that may have no value, on screen and on paper: the value, "> 1000 %" above the highest
// rate sought, "none" for every other status.
QString figureText(const EngineeringFigure &figure, int decimals, QChar thousandSep);
QString moneyText(const EngineeringFigure &figure, QChar thousandSep);
// Years with two decimals.
QString yearsText(const EngineeringFigure &years, QChar thousandSep);
// A rate (a fraction) as % with one decimal.
QString rateText(const EngineeringFigure &rate, QChar thousandSep);
// The command line's text and CSV form: the value times `scale` (all its digits when `decimals` is
// negative), ">1000" above the highest rate, "none" otherwise.
QString figureCliText(const EngineeringFigure &figure, double scale = 1, int decimals = -1);

struct EngineeringAnalysis;
struct EngineeringMethodResult;

// The reviewers' reference curve beside the drive's energy, one line for the window and the page.
QString engineeringReferenceLine(const EngineeringAnalysis &a, QChar thousandSep);
// What the reader of the figures must know besides them: no static head assumed (the most
// optimistic case), comparisons with tables that know no static head, a class or declared losses
// that fell back, a maker's curve's best point (its flow in the units given). Empty when nothing.
QStringList engineeringNotes(const EngineeringAnalysis &analysis, UnitSystem units = UnitSystem::Si);

// "Sources: measured: Motor load at full flow, Duty cycle; nameplate: Motor power; every other input
// the program's default." The inputs by where they came from, as the project tags them.
QString inputSourcesLine(const EngineeringAnalysis &analysis);

struct EngineeringInputs;
// "Motor efficiency 94.2 % from its class (nameplate 93.0 %; IE3, 4 poles, 50 Hz: 94.2 %)": the
// efficiency in use, its source, and the class's value beside the nameplate's.
QString motorSourceText(const EngineeringInputs &inputs, QChar thousandSep);
// The report's short forms: "Motor efficiency: 94.2 % (IE3, 4 poles, 50 Hz)" or "(nameplate)";
// "Drive losses: generic table" or "Drive losses: declared, 1.95 % of 60.0 kVA at (90;100)".
QString motorSourceLine(const EngineeringInputs &inputs, QChar thousandSep);
QString driveSourceLine(const EngineeringInputs &inputs, QChar thousandSep);
// Where the drive's losses come from; the declared drive's rating and its loss at (90;100).
QString driveSourceText(const EngineeringInputs &inputs, QChar thousandSep);

// The flows at which a method runs outside its preferred region, e.g. "10–60 %"; "none" when it
// never does; "–" for methods that do not move along the machine's curve.
QString preferredRegionText(const EngineeringMethodResult &method);
