#include "report/measuredreport.h"

#include <algorithm>

#include "data/projecttexts.h"
#include "data/trendsummary.h"
#include "engine/measuredtexts.h"
#include "report/engineeringpageframe.h"
#include "report/graphpicture.h"
#include "report/measuredcharts.h"
#include "report/reportfilling.h"
#include "report/reportlayer.h"

namespace {

const ReportFont F10{10, false, false};
const ReportFont F10BU{10, true, true};

constexpr double BlockTop = 22;
constexpr double BlockWidth = 192;
// The chart is the engineering page's size, a little below the block; the block may grow until
// the chart would reach the footer (at 228 mm), beyond that its text is fitted like any other.
constexpr QSizeF ChartFrameMm(180.9, 50);
constexpr double ChartGap = 3;
constexpr double BlockMostHeight = 226 - ChartFrameMm.height() - ChartGap - BlockTop;

} // namespace

ReportPage EngineeringMeasuredPage(const TrendSummary &summary, QChar thousandSep)
{
    ReportPage page;
    const QString prefix = QStringLiteral("ENG_MEASURED");
    AddEngineeringPageHead(page, prefix, QStringLiteral("Engineering Analysis (continued)"));
    page.add(ReportObjectKind::Text, QStringLiteral("ENG_MEASURED_HEAD"), QRectF(2, 16, BlockWidth, 5), F10BU,
             QStringLiteral("Measured Data"));
    ReportObject &block = page.add(ReportObjectKind::MultiLineText, QStringLiteral("ENG_MEASURED"),
                                   QRectF(2, BlockTop, BlockWidth, BlockMostHeight), F10,
                                   measuredTexts(summary, thousandSep).lines().join(QLatin1Char('\r')));
    // As tall as its lines, so that the chart follows the text.
    const double needed = ObjectLines(block).size() * LineHeightMm(F10) + ReportTextTopPadMm + 0.5;
    block.rect.setHeight(std::min(needed, BlockMostHeight));
    page.add(ReportObjectKind::Picture, QStringLiteral("ENG_MEASURED_PICTURE"),
             QRectF(QPointF(4, block.rect.bottom() + ChartGap), ChartFrameMm), F10)
        .pictureFit = PictureFit::KeepAspect;
    AddEngineeringPageFoot(page, prefix, QStringLiteral("PRINT_TITLE_FIELD4"));
    return page;
}

void EngineeringMeasuredBeforePrint(ReportObject &object, const ReportSources &sources)
{
    if (!sources.measured)
        return;
    const QString &name = object.name;
    if (name == QLatin1String("ENG_MEASURED_PICTURE")) {
        // Drawn at the frame's size, so that its fonts keep their paper size as on the other pages.
        object.picture = ReportChartPicture(measuredValueChart(*sources.measured), ReportPicturePixels(ChartFrameMm),
                                            ReportGraphScale);
    } else if (name == QLatin1String("ENG_MEASURED_PROJECT")) {
        object.text = sources.projectText(static_cast<int>(ProjectText::ProjectName));
    } else if (name == QLatin1String("PRINT_TITLE_FIELD4")) {
        object.text = sources.programTitle;
    }
}
