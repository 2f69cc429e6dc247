// The duty-cycle check, the page flow and the method buttons of the analysis window.
#include "analysis/ui/fanform.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "analysis/ui/analysisfield.h"
#include "data/helprouter.h"
#include "data/messageservice.h"
#include "engine/estimation.h"
#include "engine/estimationservice.h"
#include "engine/ui/calcrep.h"
#include "report/ui/dutychartview.h"
#include "report/ui/graphpanel.h"
#include "session/appstate.h"
#include "setup/ui/setupdialog.h"

// --- Duty cycle ------------------------------------------------------------------------------

EstimationService TFANFORM::estimationService() const
{
    // Built anew on every call from the current options and thousands separator, so a changed
    // option counts at the very next check and no service has to be kept in step.
    return EstimationService(m_state.options, m_state.thousandSep());
}

// Reads the duty fields' texts as they stand at this moment. The outcome carries both the total to
// show and any message, so each caller decides for itself whether to report it.
EstimationOutcome TFANFORM::checkDutyCycle()
{
    return estimationService().checkDutyCycle(dutyFieldTexts(), m_state.results);
}

// True only when the duty cycle passes; any other outcome is shown as an error, and the page
// buttons and method buttons stop there.
bool TFANFORM::CheckDutyTotal() { return reportDutyCheck(checkDutyCycle()); }

bool TFANFORM::reportDutyCheck(const EstimationOutcome &duty)
{
    if (duty.estimated())
        return true;
    m_state.messages.error(duty.message);
    return false;
}

void TFANFORM::ShowDutyTotal()
{
    // Unlike CheckDutyTotal this reports no error, so the total and its colour can follow every
    // edit quietly. Results are refreshed only when the duty cycle passes.
    const EstimationOutcome duty = checkDutyCycle();
    showDutyTotal(duty.dutyTotal);
    if (duty.estimated())
        refreshCheckedResults();
}

void TFANFORM::showDutyTotal(int sum)
{
    // Right only at exactly RequiredDutyTotal. The chart bars are blue only then, and every other
    // sum turns the total label red.
    const bool right = sum == RequiredDutyTotal;
    m_dutyChart->setBarsBlue(right);
    m_dutyTotal->setText(DutyTotalLabelText(sum));
    QPalette palette = m_dutyTotal->palette();
    palette.setColor(QPalette::WindowText, right ? Qt::black : Qt::red);
    m_dutyTotal->setPalette(palette);
}

void TFANFORM::RefreshResults()
{
    // The chart is redrawn on both branches, so it follows the typed values even while the duty
    // cycle is wrong.
    if (CheckDutyTotal())
        refreshCheckedResults();
    else
        m_dutyChart->redraw(m_state.project.kind);
}

bool TFANFORM::refreshCheckedResults()
{
    // Passing true means a refusal is shown to the user, not swallowed.
    const bool refreshed = estimateResultsAndPage(true);
    if (refreshed) {
        showEstimationPage();
        m_graphPanel->drawSelectedGraph();
    }
    // Redrawn whether or not the estimation succeeded.
    m_dutyChart->redraw(m_state.project.kind);
    return refreshed;
}

bool TFANFORM::reportOutcome(const EstimationOutcome &outcome, bool reportRefusal)
{
    // A window shown with no application chosen has nothing to estimate, and says nothing.
    if (outcome.refusal && reportRefusal)
        showRefusal(*outcome.refusal);
    // A refusal that is not reported still returns false, so the caller stops without a message.
    return outcome.estimated();
}

bool TFANFORM::estimateResults(bool reportRefusal)
{
    // Unlike estimateResultsAndPage, this passes no page to the service; the method buttons only
    // need the results.
    return reportOutcome(estimationService().calculate(m_state.project.kind, systemDataTexts(), m_state.results),
                         reportRefusal);
}

void TFANFORM::showRefusal(const EstimationError &refused)
{
    // The factor can only be mended in the setup: offer the way to its table.
    if (!refused.table || !m_setup) {
        m_state.messages.error(refused.message);
        return;
    }
    // The offer is made only when the refusal names a table and a setup window exists. Yes opens
    // the setup at that table and step.
    const QString offer = refused.message + QStringLiteral("\n\nOpen the Program Setup at that table now?");
    if (m_state.messages.error(offer, MessageButtons::YesNo) == MessageAnswer::Yes)
        m_setup->openOnTable(*refused.table, refused.step);
}

bool TFANFORM::estimateResultsAndPage(bool reportRefusal)
{
    return reportOutcome(estimationService().estimate(m_state.project.kind, systemDataTexts(), m_state.results,
                                                      m_state.page),
                         reportRefusal);
}

void TFANFORM::BitBtn19Click()
{
    const DutyTexts &defaults = DefaultDutyTexts();
    for (int step = 0; step < FlowStepCount; ++step)
        parameterField(ParameterTable::FirstDutyPosition + step)->setText(defaults[static_cast<size_t>(step)]);
    // Recomputes the total and its colour, and refreshes the results if the defaults pass.
    ShowDutyTotal();
}

void TFANFORM::ShowCustomerNote()
{
    // The notes say customer information is disabled, so they are shown exactly when that option
    // is off.
    const bool visible = !m_state.options.showCustomerInfo();
    for (QLabel *note : m_notes)
        note->setVisible(visible);
}

void TFANFORM::BitBtn20Click()
{
    // The project name is cleared along with the nine customer texts, each through setText.
    for (ProjectText which :
         {ProjectText::Company, ProjectText::Name, ProjectText::Title, ProjectText::Address, ProjectText::CityStateZip,
          ProjectText::Country, ProjectText::Telephone, ProjectText::Fax, ProjectText::Email, ProjectText::ProjectName})
        setText(which, QString());
}

// --- Page flow -------------------------------------------------------------------------------

void TFANFORM::showPage(int page)
{
    // A page chosen by the program runs no check of its own: only a tab choice does.
    m_programPageChange = true;
    // While the flag is set, PageControl1Change returns at once, so this change runs no duty or
    // estimation check.
    m_pages->setCurrentIndex(page);
    m_programPageChange = false;
    // The default button follows the page, so Enter presses that page's Continue.
    applyPageButtons(page);
}

void TFANFORM::applyPageButtons(int page)
{
    for (int p = 0; p < AnalysisPageCount; ++p) {
        // A page built with no forward button, such as the report page, has a null entry and is
        // skipped.
        if (QPushButton *forward = m_forward[static_cast<size_t>(p)])
            forward->setDefault(p == page);
    }
}

void TFANFORM::CONTINUECLICK()
{
    // Commits a value still being typed, so it counts in the check below.
    commitFocusedField();
    // A refused estimation keeps the page like a wrong duty cycle does.
    if (!CheckDutyTotal() || !refreshCheckedResults())
        return;
    showPage(PageAfterContinue(m_pages->currentIndex()));
}

void TFANFORM::GOBACKCLICK()
{
    commitFocusedField();
    // A wrong duty cycle keeps the page; a refused estimation is reported but never keeps the
    // user from going back towards the first page and the setup.
    if (!CheckDutyTotal())
        return;
    refreshCheckedResults();
    // Runs whatever the refresh returned.
    showPage(PageAfterGoBack(m_pages->currentIndex()));
}

void TFANFORM::PageControl1Change(int index)
{
    if (m_programPageChange)
        return;
    // The default button follows the tab even before the form is ready.
    applyPageButtons(index);
    // While the form is not ready, a tab change runs no checks at all.
    if (!m_state.analysisFormReady)
        return;
    if (!CheckDutyTotal()) {
        // Sends the user back to System Data, where the duty fields are.
        showPage(static_cast<int>(AnalysisPage::SystemData));
        return;
    }
    // A refused estimation leaves the pages before the results open: the way out stays free.
    if (!refreshCheckedResults() && index > static_cast<int>(AnalysisPage::SystemData))
        showPage(static_cast<int>(AnalysisPage::SystemData));
}

void TFANFORM::helpClick(int page)
{
    // Without a help router the click does nothing.
    if (m_state.help)
        m_state.help->showTopic(PageHelpTopic(page));
}

void TFANFORM::BitBtn18Click()
{
    // Without a setup window the click does nothing.
    if (!m_setup)
        return;
    FormDeactivate();
    m_setup->openOnReportLayout();
}

void TFANFORM::BitBtn14Click()
{
    commitFocusedField();
    set_fields(1);
    // The focused field is committed first so the value being typed is part of what is saved. The
    // save runs only when a save callback was given.
    if (m_save)
        m_save();
}

void TFANFORM::methodButtonClick(MethodButton button)
{
    // Line1 only shows a message and skips the duty check.
    if (button == MethodButton::Line1) {
        m_state.messages.information(NoSpeedControlMessage());
        return;
    }
    if (!CheckDutyTotal())
        return;
    const ApplicationKind kind = m_state.project.kind;
    // When there is no overview for this button and application kind, nothing more happens.
    const std::optional<OverviewChoice> choice = MethodButtonOverview(button, kind);
    if (!choice)
        return;
    // The overview kind and method are stored only after a successful estimation, so the overview
    // never opens on stale choices.
    if (!estimateResults(true))
        return;
    m_state.overviewKind = choice->kind;
    m_state.overviewMethod = choice->method;
    if (m_overview) {
        FormDeactivate();
        // Runs modally; control comes back here only when the overview closes.
        m_overview->exec();
    }
}
