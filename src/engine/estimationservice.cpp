#include "engine/estimationservice.h"

#include "engine/fieldtexts.h"
#include "engine/payback.h"

namespace {

constexpr int OverviewMethodCount = 5;

} // namespace

EstimationService::EstimationService(const ProgramOptions &options, QChar thousandSep)
    : m_options(options), m_thousandSep(thousandSep)
{}

EstimationOutcome EstimationService::checkDutyCycle(const DutyTexts &fieldTexts, EstimationResults &results) const
{
    results.dutyTexts = DutyWorkingCopy(fieldTexts);
    EstimationOutcome outcome;
    outcome.dutyTotal = DutyTotal(results.dutyTexts);
    if (outcome.dutyTotal != RequiredDutyTotal) {
        outcome.status = EstimationStatus::WrongDutyTotal;
        outcome.message = DutyTotalMessage(outcome.dutyTotal);
    }
    return outcome;
}

EstimationOutcome EstimationService::calculate(ApplicationKind kind, const SystemDataTexts &fields,
                                               EstimationResults &results) const
{
    EstimationOutcome outcome;
    outcome.dutyTotal = DutyTotal(results.dutyTexts);
    if (!isEstimable(kind)) {
        outcome.status = EstimationStatus::NoApplication;
    } else if (const auto refused = CalculateEstimation(kind, fields, m_options, results)) {
        outcome.status = EstimationStatus::Refused;
        outcome.message = refused->message;
        outcome.refusal = refused;
    }
    return outcome;
}

EstimationOutcome EstimationService::estimate(ApplicationKind kind, const SystemDataTexts &fields,
                                              EstimationResults &results, EstimationPage &page) const
{
    EstimationOutcome outcome = calculate(kind, fields, results);
    if (outcome.estimated())
        ShowEstimation(kind, results, m_options, m_thousandSep, page);
    return outcome;
}

EstimationOutcome EstimationService::run(const ProjectModel &project, EstimationResults &results, EstimationPage &page) const
{
    if (!isEstimable(project.kind)) {
        EstimationOutcome outcome;
        outcome.status = EstimationStatus::NoApplication;
        return outcome;
    }
    const EstimationOutcome duty = checkDutyCycle(DutyTextsFromParameters(project.parameters), results);
    if (!duty.estimated())
        return duty;
    return estimate(project.kind, SystemDataFromParameters(project.parameters), results, page);
}

std::vector<OverviewSection> EstimationService::overviews(ApplicationKind kind, const EstimationResults &results) const
{
    std::vector<OverviewSection> sections;
    for (int method = 1; method <= OverviewMethodCount; ++method) {
        const auto set = overviewResultSet(kind, method);
        if (!set)
            continue;
        // Custom methods have no button on the page unless they are in use.
        if ((*set == ResultSet::Custom1 && !m_options.custom1InUse)
            || (*set == ResultSet::Custom2 && !m_options.custom2InUse))
            continue;
        sections.push_back(
            {method, *set, EstimationMethodTitle(*set, m_options), FillOverview(kind, method, results, m_thousandSep)});
    }
    return sections;
}
