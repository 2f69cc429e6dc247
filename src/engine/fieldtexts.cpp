#include "fieldtexts.h"

#include "data/numberformat.h"
#include "data/parameters.h"

namespace {

constexpr int FieldTextLength = 10;
constexpr int DutyTextLength = 5;

QString fieldTextAt(const ParameterTable &params, int position)
{
    const ParameterDefinition *d = params.at(position);
    return d ? ParameterFieldText(*d) : QString();
}

} // namespace

QString ParameterFieldText(const ParameterDefinition &definition)
{
    return fixedText(definition.value, fieldDecimals(definition.step)).left(FieldTextLength);
}

SystemDataTexts SystemDataFromParameters(const ParameterTable &params)
{
    SystemDataTexts texts;
    for (int i = 0; i < static_cast<int>(texts.fields.size()); ++i)
        texts.fields[i] = fieldTextAt(params, i + 1);
    return texts;
}

DutyTexts DutyTextsFromParameters(const ParameterTable &params)
{
    DutyTexts texts;
    for (int i = 0; i < FlowStepCount; ++i)
        texts[i] = fieldTextAt(params, ParameterTable::FirstDutyPosition + i).left(DutyTextLength);
    return texts;
}
