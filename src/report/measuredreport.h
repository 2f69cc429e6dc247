#pragma once

#include <QChar>

struct ReportObject;
struct ReportPage;
struct ReportSources;
struct TrendSummary;

// The measured data of a trend applied to the project, on the engineering part's continuation page
// from `topMm` down: the "Measured Data" heading, the trend's summary and statistics
// (ENG_MEASURED), as tall as its lines, and below them its value against time
// (ENG_MEASURED_PICTURE) and its hours per flow step (ENG_MEASURED_DUTY_PICTURE).
void AddMeasuredData(ReportPage &page, double topMm, const TrendSummary &summary, QChar thousandSep);

// Fills the charts of the measured data from the sources' trend summary.
void EngineeringMeasuredBeforePrint(ReportObject &object, const ReportSources &sources);
