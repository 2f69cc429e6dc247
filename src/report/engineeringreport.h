#pragma once

#include "engine/engineeringinputs.h"
#include "engine/engineeringmodel.h"

#include <QChar>
#include <QString>

#include <array>

class PreparedReport;
struct ReportObject;
struct ReportPage;
struct ReportSources;

// What the report's third page "Engineering Analysis" prints, gathered with the other sources.
struct EngineeringReportData
{
    EngineeringSettings settings;
    EngineeringInputs inputs;
    EngineeringResults results;
    std::array<double, EngineeringMethodCount> standardCost{}; // the standard estimate's, by method
};

// The analysis of the project as the standard estimate left it, for a fan or a pump `kind`.
EngineeringReportData CollectEngineeringReportData(ApplicationKind kind, const EstimationResults &results,
                                                   const ProgramOptions &options, const EngineeringSettings &settings);

// The designed third page: inputs, result table, power-against-flow and cash-flow charts, footer.
ReportPage EngineeringReportPage();

// Rows of the page's result table: a header row and one row per method.
inline constexpr int EngineeringTableColumns = 9;
// Object name of a table cell: "ENG_R<row>_C<column>", row 0 is the header.
QString engineeringCellName(int row, int column);

// Fills one object of the third page.
void EngineeringReportBeforePrint(ReportObject &object, const ReportSources &sources,
                                  const EngineeringReportData &data);

// Adds the third page to a prepared energy report when the sources carry the analysis.
void AppendEngineeringPage(PreparedReport &report, const ReportSources &sources);
