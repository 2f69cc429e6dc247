#pragma once

#include "data/trendsummary.h"

#include <QChar>
#include <QString>
#include <QStringList>

// The lines that tell a project's measured data (the summary of the trend applied to it), as the
// analysis window's "Measured" tab and the report's measured-data block show them.
struct MeasuredTexts
{
    QString source;      // the file, what it measured and its period
    QString coverage;    // rows, span, running hours, gaps and bad rows
    QString fit;         // measured power against speed; empty without one
    QString calibration; // measured power against the model's drive; empty without one
    QString savings;     // against the baseline, with their uncertainty; empty without them
    QStringList warnings;

    // The lines that are not empty, in order.
    QStringList lines() const;
};

MeasuredTexts measuredTexts(const TrendSummary &summary, QChar thousandSep);

// A figure of a trend's texts with `decimals` places (whole ones rounded half away from zero) and
// its thousands grouped by `thousandSep`; a blank groups as a no-break space.
QString groupedFigure(double v, QChar thousandSep, int decimals = 0);

// The baseline method's name in words: "outlet damper", "throttling valve", …
QString measuredBaselineName(const QString &methodKey);
