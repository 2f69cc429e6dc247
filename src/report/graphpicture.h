#pragma once

#include <QByteArray>
#include <QSize>
#include <QSizeF>
#include <QString>

struct ChartModel;
class ReportPicture;

// The report's graph frames (ENERGY_PICTURE1 … 3) in millimetres on paper.
inline constexpr QSizeF ReportGraphFrameMm(180.9, 60.3);
// The report's graph pictures in 96-dpi layout units: exactly the frame, so a picture fills its
// frame at one to one and its fonts keep their paper size.
QSize ReportGraphPictureSize();
// Any report frame of `frameMm` millimetres in the same 96-dpi layout units.
QSize ReportPicturePixels(QSizeF frameMm);
// Scale of fonts, pens and gaps in the report's graph pictures: 11 px axis labels on a 96-dpi
// layout print at 8.25 pt, the chart title at 11 pt.
inline constexpr double ReportGraphScale = 1.0;

// `chart` as one of the report's graph pictures, drawn straight onto the report's pages: the same
// picture saveReportGraphPicture writes, without a file.
ReportPicture ReportGraphPicture(const ChartModel &chart);
// `chart` drawn at `size` 96-dpi pixels with fonts and gaps sized by `scale` (0: derived from the
// size), as a picture drawn straight onto the report's pages.
ReportPicture ReportChartPicture(const ChartModel &chart, QSize size, double scale);

// Writes `chart` drawn at `size` as an SVG picture to `path`, with fonts and gaps sized by
// `scale` (0: derived from the size). Returns false when the file cannot be written.
bool saveChartPicture(const QString &path, const ChartModel &chart, QSize size, double scale = 0);

// Writes `chart` as one of the report's graph pictures: always at the report frame's size, whatever
// size the chart has on screen, so the window and the command line give the same report.
bool saveReportGraphPicture(const QString &path, const ChartModel &chart);
