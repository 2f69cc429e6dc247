#pragma once

#include "engine/engineeringanalysis.h"

#include <QChar>
#include <QString>

#include <array>

class PreparedReport;
struct ReportObject;
struct ReportPage;
struct ReportSources;

// The designed third page: inputs, result table, power-against-flow and cash-flow charts, footer.
ReportPage EngineeringReportPage();

// Rows of the page's result table: a header row and one row per method.
inline constexpr int EngineeringTableColumns = 10;
// Object name of a table cell: "ENG_R<row>_C<column>", row 0 is the header.
QString engineeringCellName(int row, int column);

// Fills one object of the third page.
void EngineeringReportBeforePrint(ReportObject &object, const ReportSources &sources, const EngineeringAnalysis &data);

// Pages the engineering part adds to a report at most: the analysis and its continuation.
inline constexpr int EngineeringPagesAtMost = 2;

// Adds the third page to a prepared energy report when the sources carry the analysis, and after it
// the continuation page when the page's notes do not all fit it or the sources carry a trend's
// summary.
void AppendEngineeringPage(PreparedReport &report, const ReportSources &sources);
