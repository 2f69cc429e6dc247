#pragma once

#include "data/projectmodel.h"
#include "engine/dutytotal.h"
#include "engine/estimation.h"
#include "engine/estimationpage.h"
#include "engine/overview.h"

#include <QChar>
#include <QString>

#include <optional>
#include <vector>

// What became of an estimation.
enum class EstimationStatus {
    Estimated,
    NoApplication,  // the project is neither a fan nor a pump project: nothing to estimate
    WrongDutyTotal, // the duty cycle does not add up to 100 %
    Refused,        // a factor the estimation divides by is 0
};

struct EstimationOutcome
{
    EstimationStatus status = EstimationStatus::Estimated;
    int dutyTotal = RequiredDutyTotal;      // the sum the duty check found (when it ran)
    QString message;                        // what the user is told: the duty-total or refusal text; empty otherwise
    std::optional<EstimationError> refusal; // why the estimation was refused, when it was

    bool estimated() const { return status == EstimationStatus::Estimated; }
};

// One calculation overview a project offers: its method number, result set, title and texts.
struct OverviewSection
{
    int method = 1;
    ResultSet set = ResultSet::VfdFan;
    QString title;
    OverviewTexts texts;
};

// The one way the program estimates a project, for the analysis window, the command line and the
// report: the duty check, the calculation, the estimation page and the overviews, with the
// program options and thousands separator it is made with. The results and the page are kept by
// the caller and updated in place, because a run of one kind leaves the other kind's results and
// the page fields the kind hides as they were.
class EstimationService final
{
public:
    EstimationService(const ProgramOptions &options, QChar thousandSep);

    // Stores the working copy of the duty texts (the field texts, cut) in `results` and checks
    // their total: WrongDutyTotal with the message to show when it is not 100.
    EstimationOutcome checkDutyCycle(const DutyTexts &fieldTexts, EstimationResults &results) const;

    // The results of a fan or pump project from the System Data texts and the duty texts already
    // in `results`. NoApplication or Refused (with its message) leave `results` as they were.
    EstimationOutcome calculate(ApplicationKind kind, const SystemDataTexts &fields, EstimationResults &results) const;

    // calculate, then the estimation page from the results.
    EstimationOutcome estimate(ApplicationKind kind, const SystemDataTexts &fields, EstimationResults &results,
                               EstimationPage &page) const;

    // The whole estimation of a project from its stored values, read as the analysis window
    // shows them: the kind, the duty check, the calculation and the page.
    EstimationOutcome run(const ProjectModel &project, EstimationResults &results, EstimationPage &page) const;

    // The overviews a kind offers, in method order; a custom method only while it is in use.
    std::vector<OverviewSection> overviews(ApplicationKind kind, const EstimationResults &results) const;

private:
    const ProgramOptions &m_options;
    QChar m_thousandSep;
};
