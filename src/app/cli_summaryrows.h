#pragma once

#include "cli_reportjob.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// One project of a portfolio summary: the standard estimate's figures against the best
// alternative, and the engineering analysis against the same method.
struct SummaryRow
{
    QString file;
    QString customer;
    QString project;
    QString application; // "FAN" or "PUMP"
    double motorHp = 0;
    double annualHours = 0;
    double driveCost = 0;          // the drive's annual energy cost
    QString bestAlternative;       // title of the cheapest other method
    QString bestAlternativeMethod; // its identifier: "damper", "valve", …
    double alternativeCost = 0;    // its annual energy cost
    double savings = 0;
    std::optional<double> simplePaybackYears; // as the estimation page works it out; none without savings
    double kwhSaved = 0;
    double co2TonnesSaved = 0;
    double netPresentValue = 0;
    // The inputs of the engineering analysis, where the output gives them (JSON and CSV); none for
    // the table and the portfolio, so a row stays small.
    std::shared_ptr<const EngineeringSettings> engineering;
    QStringList messages; // what reading the file said (a value out of range, …)
};

struct SummaryTotals
{
    int projects = 0;
    double driveCost = 0;
    double alternativeCost = 0;
    double savings = 0;
    double kwhSaved = 0;
    double co2TonnesSaved = 0;
    double netPresentValue = 0;
};

// A file the summary leaves out, with why.
struct LeftOutFile
{
    QString file;
    QString reason;
};

// The row of a job that was estimated; with the engineering inputs where `keepInputs`.
SummaryRow SummaryRowOf(const ReportJob &job, bool keepInputs);
// Rows by savings, the largest first (file name on a tie, so the order never depends on timing).
void SortBySavings(std::vector<SummaryRow> &rows);
SummaryTotals TotalsOf(const std::vector<SummaryRow> &rows);
// A job that was not estimated: its reason, followed by what its last error or warning said.
LeftOutFile LeftOutOf(const ReportJob &job);
