#pragma once

#include "engine/estimation.h"
#include "engine/estimationpage.h"

#include <QChar>
#include <QString>

// "$" and the amount in whole dollars with thousands separators, reduced to single precision first.
QString MoneyText(long double amount, QChar thousandSep);

// Years in fixed notation with three decimals, right-aligned in 8 characters (never cut), and " Years".
QString PaybackText(long double years);

// Writes the annual costs, savings and payback times of a fan or a pump application onto
// the estimation page. Fields the kind hides keep their old texts.
void ShowEstimation(ApplicationKind kind, const EstimationResults &results, const ProgramOptions &options,
                    QChar thousandSep, EstimationPage &page);
