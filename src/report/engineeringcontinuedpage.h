#pragma once

#include <QChar>
#include <QString>

struct ReportObject;
struct ReportPage;
struct ReportSources;
struct TrendSummary;

// The engineering part's page after "Engineering Analysis", in its frame (ENG_CONTINUED_…): the
// notes that did not fit the analysis page (ENG_NOTE_CONTINUED) when there are any, then the
// measured data of a trend applied to the project when there is one.
ReportPage EngineeringContinuedPage(const QString &notes, const TrendSummary *measured, QChar thousandSep);

// Fills the objects of that page drawn from the sources: the charts, the project's name, the
// program's title.
void EngineeringContinuedBeforePrint(ReportObject &object, const ReportSources &sources);
