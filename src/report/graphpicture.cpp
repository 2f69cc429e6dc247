#include "report/graphpicture.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

#include "report/chartmodel.h"
#include "report/chartrenderer.h"
#include "data/outputfile.h"
#include "report/outputchecks.h"

QSize ReportGraphPictureSize()
{
    constexpr double LayoutDotsPerMm = 96 / 25.4;
    return QSize(qRound(ReportGraphFrameMm.width() * LayoutDotsPerMm), qRound(ReportGraphFrameMm.height() * LayoutDotsPerMm));
}

bool saveChartPicture(const QString &path, const ChartModel &chart, QSize size, double scale)
{
    if (size.isEmpty())
        return false;
    // Drawn into memory first so a failing file leaves no half picture behind.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setResolution(96);
        svg.setTitle(chart.title.trimmed());
        QPainter p;
        if (!p.begin(&svg))
            return false;
        renderChart(p, QRectF(QPointF(0, 0), QSizeF(size)), chart, {}, scale);
        p.end();
    }
    return WriteOutputFile(path, buffer.data(), CheckSvgPicture).isEmpty();
}

bool saveReportGraphPicture(const QString &path, const ChartModel &chart)
{
    return saveChartPicture(path, chart, ReportGraphPictureSize(), ReportGraphScale);
}
