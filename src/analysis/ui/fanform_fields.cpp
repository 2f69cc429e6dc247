// The field rules of the analysis window: binding, moving values, the check on leaving a field.
#include "analysis/ui/fanform.h"

#include <algorithm>

#include <QApplication>

#include "analysis/fieldrules.h"
#include "analysis/ui/analysisfield.h"
#include "data/messageservice.h"
#include "session/appstate.h"

void TFANFORM::BindParameterFields()
{
    ::BindParameterFields(m_state.project.parameters, m_state.messages, m_tags);
    for (int number = 1; number <= BoundFieldCount; ++number)
        parameterField(number)->setProperty("tag", m_tags[static_cast<size_t>(number - 1)]);
}

int TFANFORM::fieldNumber(const QWidget *widget) const
{
    const auto it = std::find(m_fields.begin(), m_fields.end(), widget);
    return it == m_fields.end() || !widget ? 0 : static_cast<int>(it - m_fields.begin()) + 1;
}

int TFANFORM::fieldTag(const QWidget *widget) const
{
    const int number = fieldNumber(widget);
    return number == 0 ? 0 : m_tags[static_cast<size_t>(number - 1)];
}

void TFANFORM::INITIALIZE_EDIT(AnalysisField *field, int direction)
{
    ParameterDefinition &definition = TaggedDefinition(fieldTag(field), m_state.project.parameters, m_state.messages);
    if (direction == 0) {
        field->setEnabled(true);
        m_showingProjectValues = true;
        field->setText(FieldText(definition.value, definition.step));
        m_showingProjectValues = false;
        field->update();
    } else {
        definition.value = StoredFieldValue(field->text(), definition);
    }
}

void TFANFORM::set_fields(int direction)
{
    for (AnalysisField *field : m_fields)
        INITIALIZE_EDIT(field, direction);
}

void TFANFORM::writeFieldThrough(AnalysisField *field)
{
    // The project holds the value while it is typed; showing the project's own values is no change.
    if (!m_showingProjectValues)
        INITIALIZE_EDIT(field, 1);
}

void TFANFORM::CheckRange(AnalysisField *field)
{
    const ParameterDefinition &definition = TaggedDefinition(fieldTag(field), m_state.project.parameters,
                                                             m_state.messages);
    const RangeCheckOutcome outcome = CheckRangeOutcome(field->text(), definition);
    if (outcome.beep)
        m_state.messages.beep();
    field->setText(outcome.text);
    field->update();
    m_state.project.modified = true;
}

void TFANFORM::A110Exit(AnalysisField *field)
{
    CheckRange(field);
    ShowDutyTotal();
}

void TFANFORM::TEXTChange(ProjectText which, const QString &text)
{
    m_state.project.texts.setText(which, text);
    if (!m_showingProjectTexts)
        m_state.project.modified = true;
}

void TFANFORM::showProjectTexts()
{
    m_showingProjectTexts = true;
    for (int i = 0; i < ProjectTextCount; ++i) {
        const auto which = static_cast<ProjectText>(i);
        if (text(which) != m_state.project.texts.text(which))
            setText(which, m_state.project.texts.text(which));
    }
    m_showingProjectTexts = false;
}

void TFANFORM::commitFocusedField()
{
    // A button pressed by its key or by the program leaves the focus where it was: the field the
    // user is in gets its check before its value is used.
    auto *focused = qobject_cast<AnalysisField *>(QApplication::focusWidget());
    const int number = fieldNumber(focused);
    if (number == 0)
        return;
    if (number >= ParameterTable::FirstDutyPosition)
        A110Exit(focused);
    else
        CheckRange(focused);
}

SystemDataTexts TFANFORM::systemDataTexts() const
{
    SystemDataTexts texts;
    for (int number = 1; number <= ParameterTable::SystemDataParameterCount; ++number)
        texts.fields[static_cast<size_t>(number - 1)] = parameterField(number)->text();
    return texts;
}

DutyTexts TFANFORM::dutyFieldTexts() const
{
    DutyTexts texts;
    for (int step = 0; step < FlowStepCount; ++step)
        texts[static_cast<size_t>(step)] = parameterField(ParameterTable::FirstDutyPosition + step)->text();
    return texts;
}
