#include "report/measuredreport.h"

#include <algorithm>

#include "data/trendsummary.h"
#include "engine/measuredtexts.h"
#include "report/graphpicture.h"
#include "report/measuredcharts.h"
#include "report/reportfilling.h"
#include "report/reportlayer.h"

namespace {

const ReportFont F10{10, false, false};
const ReportFont F10BU{10, true, true};

constexpr double BlockWidth = 192;
// The charts are at least the engineering page's size, one below the other a little below the
// block, and share what room is left above the footer (at 228 mm) up to a height that keeps them
// in proportion; the block may grow until the charts would reach the footer, beyond that its text
// is fitted like any other.
constexpr QSizeF ChartFrameMm(180.9, 50);
constexpr double ChartMostHeight = 66;
constexpr double ChartGap = 3;
constexpr double ChartsBottom = 226;
// The block keeps at least a few lines, whatever stands above it.
constexpr double BlockLeastHeight = 20;

ReportPicture chartPicture(const ChartModel &chart, const QSizeF &frameMm)
{
    // Drawn at the frame's size, so that its fonts keep their paper size as on the other pages.
    return ReportChartPicture(chart, ReportPicturePixels(frameMm), ReportGraphScale);
}

} // namespace

void AddMeasuredData(ReportPage &page, double topMm, const TrendSummary &summary, QChar thousandSep)
{
    page.add(ReportObjectKind::Text, QStringLiteral("ENG_MEASURED_HEAD"), QRectF(2, topMm, BlockWidth, 5), F10BU,
             QStringLiteral("Measured Data"));
    const double blockTop = topMm + 6;
    const double mostHeight = std::max(BlockLeastHeight,
                                       ChartsBottom - 2 * (ChartFrameMm.height() + ChartGap) - blockTop);
    ReportObject &block = page.add(ReportObjectKind::MultiLineText, QStringLiteral("ENG_MEASURED"),
                                   QRectF(2, blockTop, BlockWidth, mostHeight), F10,
                                   measuredTexts(summary, thousandSep).lines().join(QLatin1Char('\r')));
    // As tall as its lines, so that the charts follow the text.
    const double needed = ObjectLines(block).size() * LineHeightMm(F10) + ReportTextTopPadMm + 0.5;
    block.rect.setHeight(std::min(needed, mostHeight));
    const double valueTop = block.rect.bottom() + ChartGap;
    const QSizeF chartMm(ChartFrameMm.width(),
                         std::clamp((ChartsBottom - valueTop) / 2 - ChartGap, ChartFrameMm.height(), ChartMostHeight));
    page.add(ReportObjectKind::Picture, QStringLiteral("ENG_MEASURED_PICTURE"), QRectF(QPointF(4, valueTop), chartMm), F10)
        .pictureFit = PictureFit::KeepAspect;
    page.add(ReportObjectKind::Picture, QStringLiteral("ENG_MEASURED_DUTY_PICTURE"),
             QRectF(QPointF(4, valueTop + chartMm.height() + ChartGap), chartMm), F10)
        .pictureFit = PictureFit::KeepAspect;
}

void EngineeringMeasuredBeforePrint(ReportObject &object, const ReportSources &sources)
{
    if (!sources.measured)
        return;
    if (object.name == QLatin1String("ENG_MEASURED_PICTURE"))
        object.picture = chartPicture(measuredValueChart(*sources.measured), object.rect.size());
    else if (object.name == QLatin1String("ENG_MEASURED_DUTY_PICTURE"))
        object.picture = chartPicture(measuredDutyChart(*sources.measured), object.rect.size());
}
