#pragma once

#include "setup/options.h"

#include <QString>

#include <array>

// The duty cycle as the estimation reads it: ten texts, 100 % flow first, their total and the
// message a wrong total gives.

using DutyTexts = std::array<QString, FlowStepCount>; // 100 % flow first

inline constexpr int RequiredDutyTotal = 100;

// The working copy the estimation reads: each field text cut to its first 5 characters.
DutyTexts DutyWorkingCopy(const DutyTexts &fieldTexts);

// The ten texts read as integers (leading blanks, sign, digits; empty is 0) and added up.
int DutyTotal(const DutyTexts &texts);

// The error shown when a total other than 100 is refused: two lines, the second ending in the sum and "%".
QString DutyTotalMessage(int sum);
