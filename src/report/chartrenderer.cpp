#include "report/chartrenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStringList>

#include "report/chartaxis.h"
#include "report/charthatch.h"
#include "report/chartmodel.h"
#include "report/chartpainter.h"
#include "report/chartprojection.h"

namespace {

// The layout is made in pixels of a 96 dpi screen and scaled to the device.
constexpr double LayoutDpi = 96;
// Devices at or above this resolution (printers, PDF) are scaled; screens and images are not.
constexpr double ScaledDeviceDpi = 150;

const QColor LeftWallColor(192, 192, 192);
const QColor FloorColor(224, 224, 224);
const QColor GridColor(200, 200, 200);
const QColor AxisColor(64, 64, 64);
const QColor TitleColor(16, 32, 96);
// Room above the largest value, as a share of the data's span, before rounding to the next tick.
constexpr double ValueHeadroom = 0.04;

// Whether the painter keeps text as glyph outlines (a PDF page, a printer, an SVG picture) rather
// than as pixels.
bool keepsOutlines(const QPainter &p)
{
    const QPaintEngine *engine = p.paintEngine();
    return engine && (engine->type() == QPaintEngine::Pdf || engine->type() == QPaintEngine::SVG);
}

ChartFonts makeFonts(double scale, bool outlines)
{
    // The report's typeface, which every browser and PDF reader knows (or resolves to a
    // metric-compatible face), instead of the platform's generic default.
    QFont base(QStringLiteral("Arial"));
    base.setStyleHint(QFont::SansSerif);
    // Outlines are stored unhinted, and the advances are the face's own either way: hinting would
    // only run each glyph's hinting program for nothing (as much work as the rest of the chart).
    if (outlines)
        base.setHintingPreference(QFont::PreferNoHinting);
    ChartFonts f{base, base, base, base};
    f.title.setPixelSize(std::max(6, qRound(15 * scale)));
    f.title.setBold(true);
    f.axisTitle.setPixelSize(std::max(6, qRound(12 * scale)));
    f.axisTitle.setBold(true);
    f.labels.setPixelSize(std::max(6, qRound(11 * scale)));
    f.legend.setPixelSize(std::max(6, qRound(11.5 * scale)));
    return f;
}

// A visible series with its place in the drawing order.

std::vector<PlottedSeries> plottedSeries(const ChartModel &chart)
{
    std::vector<PlottedSeries> out;
    for (int slot : chart.drawOrder) {
        if (slot < 0 || slot >= ChartSlotCount)
            continue;
        const ChartSeries &s = chart.series[static_cast<size_t>(slot)];
        if (s.visible)
            out.push_back({&s, static_cast<int>(out.size())});
    }
    return out;
}

bool isBarKind(SeriesKind kind) { return kind == SeriesKind::Bar || kind == SeriesKind::HorizontalBar; }

// Smallest distance between two different flow values: the room one group of bars gets.
double flowSpacing(const std::vector<PlottedSeries> &plotted, bool horizontal)
{
    std::vector<double> flows;
    for (const PlottedSeries &pl : plotted)
        for (const QPointF &pt : pl.series->points)
            flows.push_back(horizontal ? pt.y() : pt.x());
    std::sort(flows.begin(), flows.end());
    double spacing = 0;
    for (size_t i = 1; i < flows.size(); ++i) {
        const double d = flows[i] - flows[i - 1];
        if (d > 1e-9 && (spacing == 0 || d < spacing))
            spacing = d;
    }
    return spacing > 0 ? spacing : 1;
}

} // namespace

ChartPainter::ChartPainter(QPainter &p, const QRectF &area, const ChartModel &chart, QPointF pan, double scale)
    : m_p(p), m_area(area), m_chart(chart), m_pan(pan), m_plotted(plottedSeries(chart))
{
    m_scale = scale > 0 ? scale : std::clamp(std::min(area.width() / 700, area.height() / 450), 0.7, 1.3);
    m_fonts = makeFonts(m_scale, keepsOutlines(p));
    for (const PlottedSeries &pl : m_plotted)
        if (pl.series->listedInLegend && m_chart.legendVisible)
            m_legend.push_back(pl.series);
    for (const ChartSeries &line : m_chart.lines)
        if (line.visible && line.listedInLegend && m_chart.legendVisible)
            m_legend.push_back(&line);
}

void ChartPainter::draw()
{
    m_p.fillRect(m_area, Qt::white);
    layout();
    const ChartProjection proj(m_plot, m_chart.view);
    finishScales(proj);
    drawWalls(proj);
    drawGrid(proj);
    drawSeries(proj);
    drawAxes(proj);
    drawTitles();
    drawLegend();
}

std::pair<AxisScale, AxisScale> ChartPainter::axes()
{
    layout();
    finishScales(ChartProjection(m_plot, m_chart.view));
    return {m_x, m_y};
}

std::pair<QRectF, std::vector<const ChartSeries *>> ChartPainter::legend()
{
    layout();
    return {m_legend.empty() ? QRectF() : m_legendRect, m_legend};
}

QString ChartPainter::valuesAt(QPointF pos)
{
    layout();
    const ChartProjection proj(m_plot, m_chart.view);
    finishScales(proj);
    if (!proj.outline().containsPoint(pos, Qt::OddEvenFill))
        return {};
    // The flow under the mouse, read along the flow axis as it lies on the page.
    const bool horizontal = m_chart.horizontal;
    const AxisScale &flowScale = horizontal ? m_y : m_x;
    const QPointF origin = proj.map(0, 0, 0);
    const QPointF axis = (horizontal ? proj.map(0, proj.height(), 0) : proj.map(proj.width(), 0, 0)) - origin;
    const double length2 = axis.x() * axis.x() + axis.y() * axis.y();
    if (length2 < 1)
        return {};
    const QPointF offset = pos - origin;
    const double flow = flowScale.min + (offset.x() * axis.x() + offset.y() * axis.y()) / length2 * flowScale.span();

    double nearest = 0;
    bool found = false;
    for (const PlottedSeries &pl : m_plotted)
        for (const QPointF &pt : pl.series->points) {
            const double f = horizontal ? pt.y() : pt.x();
            if (!found || std::abs(f - flow) < std::abs(nearest - flow))
                nearest = f;
            found = true;
        }
    if (!found || std::abs(nearest - flow) > m_flowSpacing / 2 + 1e-9)
        return {};
    // A chart of named places (the tornado's inputs) is headed by the name, others by the flow.
    const auto named = static_cast<qsizetype>(std::lround(nearest)) - 1;
    QStringList lines{!m_chart.categories.isEmpty() && named >= 0 && named < m_chart.categories.size()
                          ? m_chart.categories[named]
                          : QStringLiteral("%1: %2").arg(m_chart.flowAxisTitle.trimmed(),
                                                         tickLabel(nearest, 0, m_chart.thousandSep))};
    for (const PlottedSeries &pl : m_plotted)
        for (const QPointF &pt : pl.series->points)
            if ((horizontal ? pt.y() : pt.x()) == nearest) {
                const QString name = pl.series->title.trimmed().isEmpty() ? m_chart.valueAxisTitle.trimmed()
                                                                          : pl.series->title.trimmed();
                lines << QStringLiteral("%1: %2").arg(name,
                                                      tickLabel(horizontal ? pt.x() : pt.y(), 2, m_chart.thousandSep));
                break;
            }
    return lines.join(QLatin1Char('\n'));
}

QPen ChartPainter::outlinePen(double alpha) const
{
    QPen pen(QColor(0, 0, 0, qRound(170 * alpha)), std::max(0.5, 0.9 * m_scale));
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void ChartPainter::layout()
{
    const double margin = px(10);
    const bool horizontal = m_chart.horizontal;
    const bool bars = isBarKind(m_chart.kind);

    // Data ranges; the value axis always shows 0 so bars and areas stand on it.
    for (const PlottedSeries &pl : m_plotted)
        for (const QPointF &pt : pl.series->points) {
            m_xData.add(pt.x());
            m_yData.add(pt.y());
        }
    for (const ChartSeries &line : m_chart.lines)
        for (const QPointF &pt : line.points)
            if (line.visible) {
                m_xData.add(pt.x());
                m_yData.add(pt.y());
            }
    ChartDataRange &value = horizontal ? m_xData : m_yData;
    ChartDataRange &flow = horizontal ? m_yData : m_xData;
    value.add(0);
    if (flow.empty) {
        flow.add(0);
        flow.add(100);
    }
    m_flowSpacing = flowSpacing(m_plotted, horizontal);
    // Bars and point markers have a width: the outermost steps get half a step of room, so none
    // reaches over the frame.
    if (bars || m_chart.kind == SeriesKind::Point) {
        flow.lo -= m_flowSpacing / 2;
        flow.hi += m_flowSpacing / 2;
    }

    QRectF rest = m_area.adjusted(margin, margin * 0.7, -margin, -margin);

    const QString title = m_chart.title;
    if (!title.trimmed().isEmpty()) {
        const double h = QFontMetricsF(m_fonts.title).height();
        m_titleRect = QRectF(rest.left(), rest.top(), rest.width(), h);
        rest.setTop(rest.top() + h + px(8));
    }

    if (!m_legend.empty()) {
        const QFontMetricsF fm(m_fonts.legend);
        double textWidth = 0;
        for (const ChartSeries *s : m_legend)
            textWidth = std::max(textWidth, fm.horizontalAdvance(s->title));
        m_legendRow = std::max(fm.height(), px(12)) + px(7);
        const double w = px(8) + px(18) + px(7) + textWidth + px(10);
        const double h = m_legendRow * static_cast<double>(m_legend.size());
        m_legendRect = QRectF(rest.right() - w, rest.center().y() - h / 2, w, h);
        rest.setRight(m_legendRect.left() - px(14));
    }

    if (m_chart.showAxes) {
        const QFontMetricsF labels(m_fonts.labels);
        const QFontMetricsF titles(m_fonts.axisTitle);
        const double tick = px(4);
        double bottom = tick + px(3) + labels.height() * bottomLabelLines();
        if (!m_chart.bottomAxisTitle().trimmed().isEmpty())
            bottom += px(5) + titles.height();
        double left = tick + px(5);
        if (!m_chart.leftAxisTitle().trimmed().isEmpty())
            left += titles.height() + px(8);
        // The widest left label decides the margin; the scale is estimated on the rest's height.
        const AxisScale guess = scaleFor(false, rest.height() - bottom, px(30));
        for (double t : guess.ticks)
            m_leftLabelWidth = std::max(m_leftLabelWidth, labels.horizontalAdvance(axisLabel(false, t, guess.decimals)));
        left += m_leftLabelWidth;
        rest.adjust(left, px(4), -px(6), -bottom);
    } else {
        rest.adjust(px(2), px(2), -px(2), -px(2));
    }
    if (rest.width() < 10)
        rest.setWidth(10);
    if (rest.height() < 10)
        rest.setHeight(10);
    m_plot = rest;
}

AxisScale ChartPainter::scaleFor(bool xAxis, double length, double spacing) const
{
    // The flow axis shows exactly the flow range (with the half-step margins of a bar chart) and
    // ticks no closer than the flow steps, so every tick of a bar chart sits under a group of bars;
    // a horizontal-bar chart labels every group. The value axis gets some headroom above its
    // largest value and is rounded out to its next ticks, so no peak touches the frame. Fixed ends
    // win over both.
    const ChartDataRange &data = xAxis ? m_xData : m_yData;
    const AxisRange &fixed = xAxis ? m_chart.xRange : m_chart.yRange;
    const bool flowAxis = xAxis != m_chart.horizontal;
    std::optional<double> lo = fixed.min, hi = fixed.max;
    if (flowAxis && !m_chart.categories.isEmpty()) {
        // One place per name, each with a tick.
        const auto count = static_cast<double>(m_chart.categories.size());
        AxisScale named = niceScale(0.5, count + 0.5, length, spacing, 0.5, count + 0.5);
        named.ticks.clear();
        for (int i = 1; i <= m_chart.categories.size(); ++i)
            named.ticks << i;
        named.decimals = 0;
        return named;
    }
    if (flowAxis) {
        lo = lo.value_or(data.lo);
        hi = hi.value_or(data.hi);
        const bool everyStep = m_chart.kind == SeriesKind::HorizontalBar;
        return niceScale(data.lo, data.hi, length, everyStep ? 1.0 : spacing, lo, hi, m_flowSpacing);
    }
    // Values all below zero get the room above zero too, so the top line is no frame edge.
    const double headroom = ValueHeadroom * (data.hi - data.lo);
    const bool tight = m_chart.tightValueAxis;
    const AxisScale roomy = niceScale(data.lo < 0 ? data.lo - headroom : data.lo,
                                      data.hi > 0 || data.lo < 0 ? data.hi + headroom : data.hi, length, spacing, lo,
                                      hi, 0, tight);
    // There the headroom may not cost a whole tick: at most one tick stands above the largest value.
    if (!tight || hi || !(roomy.max - roomy.step > data.hi))
        return roomy;
    const AxisScale closer = niceScale(data.lo < 0 ? data.lo - headroom : data.lo, data.hi, length, spacing, lo, hi, 0,
                                       true);
    return closer.max > data.hi ? closer : roomy;
}

QString ChartPainter::axisLabel(bool xAxis, double value, int decimals) const
{
    const bool flowAxis = xAxis != m_chart.horizontal;
    if (flowAxis && !m_chart.categories.isEmpty()) {
        const auto index = static_cast<qsizetype>(std::lround(value)) - 1;
        return index >= 0 && index < m_chart.categories.size() ? m_chart.categories[index] : QString();
    }
    return tickLabel(value, decimals, m_chart.thousandSep);
}

int ChartPainter::bottomLabelLines() const
{
    if (m_chart.horizontal)
        return 1;
    qsizetype most = 1;
    for (const QString &name : m_chart.categories)
        most = std::max(most, name.count(QLatin1Char('\n')) + 1);
    return static_cast<int>(most);
}

bool ChartPainter::isOverlayLine(const ChartSeries *s) const
{
    return !m_chart.lines.isEmpty() && s >= m_chart.lines.constData()
           && s < m_chart.lines.constData() + m_chart.lines.size();
}

void ChartPainter::finishScales(const ChartProjection &proj)
{
    const QPointF origin = proj.map(0, 0, 0);
    const QPointF alongX = proj.map(proj.width(), 0, 0) - origin;
    const QPointF alongY = proj.map(0, proj.height(), 0) - origin;
    const double frontWidth = std::hypot(alongX.x(), alongX.y());
    const double frontHeight = std::hypot(alongY.x(), alongY.y());

    // Labels along the bottom need room for the widest value.
    const QFontMetricsF labels(m_fonts.labels);
    const double widest = std::max(std::abs(m_xData.lo), std::abs(m_xData.hi));
    const double xSpacing = labels.horizontalAdvance(tickLabel(widest, 0, m_chart.thousandSep)) + px(18);
    m_x = scaleFor(true, frontWidth, std::max(px(24), xSpacing));
    m_y = scaleFor(false, frontHeight, px(30));

    if (!m_pan.isNull()) {
        // The drag is split along the two axes as they lie on the page, so a turned chart moves
        // with the mouse too; an axis seen end-on (turned to 270 degrees) does not move.
        double shareX = 0, shareY = 0;
        const double det = alongX.x() * alongY.y() - alongX.y() * alongY.x();
        if (frontWidth > 1 && std::abs(det) > 1e-6 * frontWidth * frontHeight) {
            shareX = (m_pan.x() * alongY.y() - m_pan.y() * alongY.x()) / det;
            shareY = (alongX.x() * m_pan.y() - alongX.y() * m_pan.x()) / det;
        } else if (frontHeight > 1) {
            shareY = (m_pan.x() * alongY.x() + m_pan.y() * alongY.y()) / (frontHeight * frontHeight);
        }
        m_x = shiftedScale(m_x, -shareX);
        m_y = shiftedScale(m_y, -shareY);
    }
}

void ChartPainter::drawWalls(const ChartProjection &proj)
{
    const double w = proj.width();
    const double h = proj.height();
    QPen edge(QColor(128, 128, 128), std::max(0.5, 0.8 * m_scale));
    m_p.setPen(edge);
    if (!proj.is3D()) {
        m_p.setBrush(Qt::white);
        m_p.drawRect(QRectF(proj.map(0, h, 0), proj.map(w, 0, 0)));
        return;
    }
    m_p.setBrush(Qt::white);
    m_p.drawPolygon(QPolygonF({proj.map(0, 0, 1), proj.map(w, 0, 1), proj.map(w, h, 1), proj.map(0, h, 1)}));
    m_p.setBrush(LeftWallColor);
    m_p.drawPolygon(QPolygonF({proj.map(0, 0, 0), proj.map(0, h, 0), proj.map(0, h, 1), proj.map(0, 0, 1)}));
    m_p.setBrush(FloorColor);
    m_p.drawPolygon(QPolygonF({proj.map(0, 0, 0), proj.map(w, 0, 0), proj.map(w, 0, 1), proj.map(0, 0, 1)}));
}

void ChartPainter::drawGrid(const ChartProjection &proj)
{
    const double w = proj.width();
    const double h = proj.height();
    QPen pen(GridColor, std::max(0.5, 0.7 * m_scale), Qt::DotLine);
    m_p.setPen(pen);
    const double back = proj.is3D() ? 1 : 0;
    for (double t : m_y.ticks) {
        const double y = yAt(t, proj);
        if (y < 0.5 || y > h + 0.01)
            continue;
        m_p.drawLine(proj.map(0, y, back), proj.map(w, y, back));
        if (proj.is3D())
            m_p.drawLine(proj.map(0, y, 0), proj.map(0, y, 1));
    }
    for (double t : m_x.ticks) {
        const double x = xAt(t, proj);
        if (x < 0.5 || x > w + 0.01)
            continue;
        m_p.drawLine(proj.map(x, 0, back), proj.map(x, h, back));
        if (proj.is3D())
            m_p.drawLine(proj.map(x, 0, 0), proj.map(x, 0, 1));
    }
}

void ChartPainter::drawAxes(const ChartProjection &proj)
{
    const double w = proj.width();
    const double h = proj.height();
    QPen axisPen(AxisColor, std::max(0.6, 1.0 * m_scale));
    m_p.setPen(axisPen);
    m_p.drawLine(proj.map(0, 0, 0), proj.map(0, h, 0));
    m_p.drawLine(proj.map(0, 0, 0), proj.map(w, 0, 0));
    if (!m_chart.showAxes)
        return;

    const double tick = px(4);
    m_p.setFont(m_fonts.labels);
    const QFontMetricsF fm(m_fonts.labels);
    // A label that would overlap one already placed is left out (a steeply turned axis).
    QList<QRectF> placed;
    const auto overlapsPlaced = [&placed](const QRectF &box) {
        return std::any_of(placed.cbegin(), placed.cend(), [&box](const QRectF &p) { return p.intersects(box); });
    };
    for (double t : m_y.ticks) {
        const double y = yAt(t, proj);
        if (y < -0.01 || y > h + 0.01)
            continue;
        const QPointF at = proj.map(0, y, 0);
        m_p.setPen(axisPen);
        m_p.drawLine(at, at - QPointF(tick, 0));
        const QString text = axisLabel(false, t, m_y.decimals);
        const QRectF box(at.x() - tick - px(4) - fm.horizontalAdvance(text) - 2, at.y() - fm.height() / 2,
                         fm.horizontalAdvance(text) + 2, fm.height());
        if (overlapsPlaced(box))
            continue;
        placed << box;
        m_p.setPen(Qt::black);
        m_p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
    }
    for (double t : m_x.ticks) {
        const double x = xAt(t, proj);
        if (x < -0.01 || x > w + 0.01)
            continue;
        const QPointF at = proj.map(x, 0, 0);
        m_p.setPen(axisPen);
        m_p.drawLine(at, at + QPointF(0, tick));
        const QString text = axisLabel(true, t, m_x.decimals);
        double tw = 0;
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (const QString &line : lines)
            tw = std::max(tw, fm.horizontalAdvance(line) + 2);
        const QRectF box(at.x() - tw / 2, at.y() + tick + px(2), tw, fm.height() * static_cast<double>(lines.size()));
        if (overlapsPlaced(box.adjusted(-px(2), 0, px(2), 0)))
            continue;
        placed << box;
        m_p.setPen(Qt::black);
        m_p.drawText(box, Qt::AlignCenter, text);
    }

    m_p.setFont(m_fonts.axisTitle);
    m_p.setPen(Qt::black);
    const QFontMetricsF tm(m_fonts.axisTitle);
    const QString bottomTitle = m_chart.bottomAxisTitle();
    if (!bottomTitle.trimmed().isEmpty()) {
        const double top = std::max(proj.map(0, 0, 0).y(), proj.map(w, 0, 0).y()) + tick + px(2)
                           + fm.height() * bottomLabelLines() + px(4);
        const double centre = (proj.map(0, 0, 0).x() + proj.map(w, 0, 0).x()) / 2;
        m_p.drawText(QRectF(centre - m_plot.width(), top, 2 * m_plot.width(), tm.height()),
                     Qt::AlignHCenter | Qt::AlignTop, bottomTitle);
    }
    const QString leftTitle = m_chart.leftAxisTitle();
    if (!leftTitle.trimmed().isEmpty()) {
        const double right = proj.map(0, 0, 0).x() - tick - px(6) - m_leftLabelWidth - px(6);
        const double centre = (proj.map(0, 0, 0).y() + proj.map(0, h, 0).y()) / 2;
        // A long title must stay inside the picture: a smaller font first (down to 80 %), then cut short.
        const double room = std::max(0.0, m_area.height() - 2 * std::abs(centre - m_area.center().y())) - px(8);
        QFont font = m_fonts.axisTitle;
        const double width = tm.horizontalAdvance(leftTitle);
        if (width > room && width > 0)
            font.setPixelSize(std::max(1, qRound(font.pixelSize() * std::max(0.8, room / width))));
        const QFontMetricsF fitted(font);
        const QString shown = fitted.elidedText(leftTitle, Qt::ElideRight, room);
        m_p.setFont(font);
        m_p.save();
        m_p.translate(right - tm.descent(), centre);
        m_p.rotate(-90);
        m_p.drawText(QRectF(-room / 2, -tm.height(), room, tm.height()), Qt::AlignHCenter | Qt::AlignBottom, shown);
        m_p.restore();
    }
}

void ChartPainter::drawTitles()
{
    if (m_titleRect.isEmpty())
        return;
    m_p.setFont(m_fonts.title);
    m_p.setPen(TitleColor);
    m_p.drawText(m_titleRect, Qt::AlignHCenter | Qt::AlignVCenter, m_chart.title);
}

void ChartPainter::drawLegend()
{
    if (m_legend.empty())
        return;
    const QRectF box = m_legendRect;
    // A soft shadow and a plain frame, with a line between entries.
    m_p.setPen(Qt::NoPen);
    m_p.setBrush(QColor(0, 0, 0, 45));
    m_p.drawRect(box.translated(px(3), px(3)));
    m_p.setBrush(Qt::white);
    m_p.setPen(QPen(QColor(96, 96, 96), std::max(0.5, 0.8 * m_scale)));
    m_p.drawRect(box);
    m_p.setFont(m_fonts.legend);
    const QFontMetricsF fm(m_fonts.legend);
    const bool lines = m_chart.kind == SeriesKind::Line || m_chart.kind == SeriesKind::FastLine;
    for (size_t i = 0; i < m_legend.size(); ++i) {
        const ChartSeries &s = *m_legend[i];
        const QRectF row(box.left(), box.top() + m_legendRow * static_cast<double>(i), box.width(), m_legendRow);
        if (i > 0) {
            m_p.setPen(QPen(QColor(160, 160, 160), std::max(0.5, 0.7 * m_scale)));
            m_p.drawLine(row.topLeft(), row.topRight());
        }
        const QRectF swatch(row.left() + px(8), row.center().y() - px(6), px(18), px(12));
        if (lines || isOverlayLine(&s)) {
            QPen pen(s.color, m_chart.kind == SeriesKind::FastLine ? px(2.5) : px(2));
            m_p.setPen(pen);
            m_p.drawLine(QPointF(swatch.left(), swatch.center().y()), QPointF(swatch.right(), swatch.center().y()));
        } else {
            fillFace(m_p, QPolygonF(swatch), s.color, s.hatch, outlinePen(), px(4));
        }
        m_p.setPen(Qt::black);
        m_p.drawText(QRectF(swatch.right() + px(7), row.top(), row.right() - swatch.right() - px(7), row.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, s.title);
    }
}

namespace {

// Draws the chart laid out in `layout` pixels into `target`, stretched by its own factor each way.
void drawStretched(QPainter &p, const QRectF &target, const QSizeF &layout, const ChartModel &chart, QPointF pan,
                   double scale)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.translate(target.topLeft());
    p.scale(target.width() / layout.width(), target.height() / layout.height());
    ChartPainter(p, QRectF(QPointF(0, 0), layout), chart, pan, scale).draw();
    p.restore();
}

} // namespace

void renderChart(QPainter &p, const QRectF &area, const ChartModel &chart, QPointF pan, double scale)
{
    if (area.width() < 2 || area.height() < 2)
        return;
    double factor = 1;
    if (QPaintDevice *device = p.device()) {
        const double dpi = device->logicalDpiY();
        if (dpi >= ScaledDeviceDpi)
            factor = dpi / LayoutDpi;
    }
    drawStretched(p, area, area.size() / factor, chart, pan, scale);
}

void renderChartPicture(QPainter &p, const QRectF &target, const ChartModel &chart, const QSizeF &layout, double scale)
{
    if (target.width() <= 0 || target.height() <= 0 || layout.width() < 2 || layout.height() < 2)
        return;
    drawStretched(p, target, layout, chart, {}, scale);
}

std::pair<AxisScale, AxisScale> chartAxes(const QRectF &area, const ChartModel &chart, QPointF pan)
{
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter p(&scratch);
    return ChartPainter(p, QRectF(QPointF(0, 0), area.size()), chart, pan).axes();
}

ChartLegendLayout chartLegend(const QSizeF &layout, const ChartModel &chart, double scale)
{
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter p(&scratch);
    auto [frame, listed] = ChartPainter(p, QRectF(QPointF(0, 0), layout), chart, {}, scale).legend();
    ChartLegendLayout legend{frame, {}};
    for (const ChartSeries *s : listed)
        legend.entries.push_back(*s);
    return legend;
}

QString chartValuesAt(const QRectF &area, const ChartModel &chart, QPointF pan, QPointF pos)
{
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter p(&scratch);
    return ChartPainter(p, QRectF(QPointF(0, 0), area.size()), chart, pan).valuesAt(pos - area.topLeft());
}
