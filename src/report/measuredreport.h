#pragma once

#include <QChar>

struct ReportObject;
struct ReportPage;
struct ReportSources;
struct TrendSummary;

// The engineering part's page of measured data, after the "Engineering Analysis" page when a trend
// was applied to the project: the trend's summary and statistics (ENG_MEASURED), as tall as its
// lines, and below them its value against time (ENG_MEASURED_PICTURE), in the frame of the
// engineering page.
ReportPage EngineeringMeasuredPage(const TrendSummary &summary, QChar thousandSep);

// Fills the objects of that page drawn from the sources: the chart, the project's name, the
// program's title.
void EngineeringMeasuredBeforePrint(ReportObject &object, const ReportSources &sources);
