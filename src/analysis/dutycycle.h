#pragma once

#include <QString>

#include "engine/dutytotal.h"

// The duty-cycle rules of the "System Data" page beyond the total the estimation checks: the total
// label and the Reset values.

// The total label: "100%" while the sum is right, otherwise the sum and "% (must equal 100%)".
QString DutyTotalLabelText(int sum);

// The texts the duty-cycle Reset puts back, 100 % flow first.
const DutyTexts &DefaultDutyTexts();
