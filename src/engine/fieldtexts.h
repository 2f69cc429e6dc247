#pragma once

#include "engine/dutytotal.h"
#include "engine/estimation.h"

#include <QString>

#include <array>

class ParameterTable;
struct ParameterDefinition;

// A parameter's value as its field shows it after a show of the analysis window: fixed notation
// with the field's decimals, a "." as decimal point, no separators, cut to 10 characters.
QString ParameterFieldText(const ParameterDefinition &definition);

// The System Data texts A101 … A109 as the analysis window would show the table's values.
SystemDataTexts SystemDataFromParameters(const ParameterTable &params);

// The duty texts the duty-cycle check copies from A110 … A119: each field text cut to 5 characters.
DutyTexts DutyTextsFromParameters(const ParameterTable &params);
