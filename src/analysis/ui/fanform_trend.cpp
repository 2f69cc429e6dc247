// The analysis window's "Import Trend...": the duty cycle (and the hours) from a trend log.
#include "analysis/ui/fanform.h"

#include "analysis/ui/analysisfield.h"
#include "analysis/ui/trendimportdialog.h"
#include "engine/trendproject.h"
#include "session/appstate.h"
#include "widgets/dialogservice.h"

void TFANFORM::ImportTrendClick()
{
    commitFocusedField();
    set_fields(1);
    // Speed turns into flow on the project's own system curve; measured power is compared with the
    // project's model of the drive where the project can be estimated.
    QString reason;
    const std::shared_ptr<const TrendMachine> machine = trendMachineOf(m_state.project, m_state.options,
                                                                       m_state.thousandSep(), reason);
    const double staticShare = machine ? machine->inputs().staticHeadShare
                                       : m_state.project.engineering.value(EngineeringKey::StaticHead) / 100;
    TrendImportDialog dialog(dialogsOrCancel(m_state.dialogs), m_state.messages, staticShare, this);
    if (machine)
        dialog.setMachine(machine);
    dialog.setSortFolder(m_state.paths.tempPath());
    dialog.setThousandSep(m_state.thousandSep());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::optional<TrendApplication> applied = dialog.application();
    if (!applied)
        return;
    // Through the fields, as typing and leaving them would: the project takes each value, checked
    // against its range, and is marked modified.
    const auto enter = [this](int number, int value) {
        AnalysisField *field = parameterField(number);
        field->setText(QString::number(value));
        CheckRange(field);
    };
    for (int step = 0; step < TrendStepCount; ++step)
        enter(ParameterTable::FirstDutyPosition + step, applied->duty[step]);
    if (applied->schedule) {
        enter(1, applied->schedule->hoursPerDay);
        enter(2, applied->schedule->daysPerWeek);
        enter(3, applied->schedule->weeksPerYear);
    }
    ShowDutyTotal();
    markTrendSources(m_state.project, applied->schedule.has_value());
    // The project keeps what the trend gave, the savings on its model where it has one.
    std::optional<TrendSavings> savings;
    if (machine)
        savings = trendSavingsOfProject(m_state.project, *machine, *dialog.result(), std::nullopt,
                                        TrendDefaultConfidence, m_state.options, m_state.thousandSep())
                      .savings;
    m_state.project.measured = trendSummaryOf(applied->path, applied->settings, *dialog.result(), savings);
    m_state.project.modified = true;
}
