#include "report/graphpicture.h"

#include <QPainter>
#include <QSvgRenderer>

#include <memory>

#include "report/chartmodel.h"
#include "report/chartrenderer.h"
#include "data/outputfile.h"
#include "report/outputchecks.h"
#include "report/reportlayer.h"

QSize ReportPicturePixels(QSizeF frameMm)
{
    constexpr double LayoutDotsPerMm = 96 / 25.4;
    return QSize(qRound(frameMm.width() * LayoutDotsPerMm), qRound(frameMm.height() * LayoutDotsPerMm));
}

QSize ReportGraphPictureSize() { return ReportPicturePixels(ReportGraphFrameMm); }

namespace {

// The chart laid out at `size` 96 dpi pixels with fonts and gaps sized by `scale`, drawn as a
// picture of that size.
PictureDrawing chartDrawing(const ChartModel &chart, QSize size, double scale)
{
    return [chart = std::make_shared<const ChartModel>(chart), size, scale](QPainter &painter, const QRectF &target) {
        renderChartPicture(painter, target, *chart, QSizeF(size), scale);
    };
}

// The size the report takes a graph picture to have when it reads the picture's file: the SVG
// reader turns the document's millimetres into whole pixels at its own resolution, which sets the
// proportions the picture is placed with in its frame. Read from a blank document of the same
// size, so a graph drawn in memory lands where its file would.
QSizeF readBackSize(const QSize &size)
{
    // The same for every graph of a size: worked out once (per thread: reports are prepared on
    // every core).
    thread_local QSize known;
    thread_local QSizeF knownReadBack;
    if (size == known && known.isValid())
        return knownReadBack;
    const QSvgRenderer reader(DrawingToSvg(size, [](QPainter &, const QRectF &) {}, {}));
    const QSizeF natural = reader.defaultSize();
    knownReadBack = natural.isEmpty() ? reader.viewBoxF().size() : natural;
    known = size;
    return knownReadBack;
}

} // namespace

ReportPicture ReportChartPicture(const ChartModel &chart, QSize size, double scale)
{
    return ReportPicture::fromDrawing(size, readBackSize(size), chartDrawing(chart, size, scale), chart.title.trimmed());
}

ReportPicture ReportGraphPicture(const ChartModel &chart)
{
    return ReportChartPicture(chart, ReportGraphPictureSize(), ReportGraphScale);
}

bool saveChartPicture(const QString &path, const ChartModel &chart, QSize size, double scale)
{
    if (size.isEmpty())
        return false;
    // Drawn into memory first so a failing file leaves no half picture behind.
    const QByteArray svg = DrawingToSvg(size, chartDrawing(chart, size, scale), chart.title.trimmed());
    return !svg.isEmpty() && WriteOutputFile(path, svg, CheckSvgPicture).isEmpty();
}

bool saveReportGraphPicture(const QString &path, const ChartModel &chart)
{
    return saveChartPicture(path, chart, ReportGraphPictureSize(), ReportGraphScale);
}
