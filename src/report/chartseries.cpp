#include "report/chartpainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QPainterPath>

#include "report/charthatch.h"

namespace {

// Share of the space between two flow steps that a group of bars fills.
constexpr double BarGroupShare = 0.7;

} // namespace

// Depth lane of the series drawn `order`-th: the first drawn lies at the back.
std::pair<double, double> ChartPainter::lane(int order) const
{
    const double n = std::max<double>(1, static_cast<double>(m_plotted.size()));
    const double back = n - order;
    return {(back - 1 + 0.15) / n, (back - 0.15) / n};
}

// Depth of the series whose face stands on its values (lines and points): drawn at depth lanes, a
// series further from where values are read would read beside its flow and above or below its value.
std::pair<double, double> ChartPainter::readingLane(const ChartProjection &proj) const
{
    const double n = std::max<double>(1, static_cast<double>(m_plotted.size()));
    return proj.readingDepth((1 - 0.3) / n);
}

void ChartPainter::drawSeries(const ChartProjection &proj)
{
    m_p.save();
    if (!m_pan.isNull()) {
        QPainterPath clip;
        clip.addPolygon(proj.outline());
        m_p.setClipPath(clip);
    }
    switch (m_chart.kind) {
    case SeriesKind::Area: drawArea(proj); break;
    case SeriesKind::Line: drawLine(proj, false); break;
    case SeriesKind::FastLine: drawLine(proj, true); break;
    case SeriesKind::Point: drawPoints(proj); break;
    case SeriesKind::Bar:
    case SeriesKind::HorizontalBar: drawBars(proj); break;
    }
    drawOverlayLines(proj);
    m_p.restore();
}

void ChartPainter::drawOverlayLines(const ChartProjection &proj)
{
    std::vector<QRectF> labels;
    for (const ChartSeries &s : m_chart.lines) {
        if (!s.visible || s.points.isEmpty())
            continue;
        QPolygonF line;
        for (const QPointF &pt : s.points)
            line << proj.map(xAt(pt.x(), proj), yAt(pt.y(), proj), proj.readingDepth(0).first);
        QPen pen(s.color, 2 * s.penShare * std::max(0.75, m_scale));
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setCapStyle(Qt::RoundCap);
        m_p.setPen(pen);
        m_p.setBrush(Qt::NoBrush);
        m_p.drawPolyline(line);
        if (s.endLabel.isEmpty())
            continue;
        const QFontMetricsF fm(m_fonts.labels);
        const QPointF end = line.back();
        QRectF box(end.x() + px(3), end.y() - fm.height() / 2, fm.horizontalAdvance(s.endLabel) + px(2), fm.height());
        // Within the plot: below and before the line's end where after it would cross the plot's
        // edge (a machine's falling curve leaves that corner free).
        if (box.right() > proj.map(proj.width(), 0, proj.readingDepth(0).first).x()) {
            box.moveRight(end.x() - px(3));
            box.moveTop(end.y() + px(1));
        }
        if (std::any_of(labels.begin(), labels.end(), [&](const QRectF &r) { return r.intersects(box); }))
            continue;
        labels.push_back(box);
        m_p.setFont(m_fonts.labels);
        m_p.setPen(s.color.darker(150));
        m_p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, s.endLabel);
    }
}

void ChartPainter::drawArea(const ChartProjection &proj)
{
    const double base = yAt(std::clamp(0.0, m_y.min, m_y.max), proj);
    for (const PlottedSeries &pl : m_plotted) {
        const ChartSeries &s = *pl.series;
        if (s.points.isEmpty())
            continue;
        std::vector<QPointF> pts;
        pts.reserve(static_cast<size_t>(s.points.size()));
        for (const QPointF &pt : s.points)
            pts.emplace_back(xAt(pt.x(), proj), yAt(pt.y(), proj));

        const auto [z0, z1] = proj.is3D() ? lane(pl.order) : std::pair<double, double>{0, 0};
        QPolygonF front;
        front << proj.map(pts.front().x(), base, z0);
        for (const QPointF &pt : pts)
            front << proj.map(pt.x(), pt.y(), z0);
        front << proj.map(pts.back().x(), base, z0);

        if (proj.is3D()) {
            const QPen edge(s.color.darker(160), std::max(0.5, 0.7 * m_scale));
            for (size_t i = 0; i + 1 < pts.size(); ++i)
                fillFace(m_p, proj.ribbon(pts[i], pts[i + 1], z0, z1), s.color.darker(118), HatchStyle::Solid, edge,
                         px(6));
            fillFace(m_p, proj.ribbon(QPointF(pts.back().x(), base), pts.back(), z0, z1), s.color.darker(145),
                     HatchStyle::Solid, edge, px(6));
        }
        m_p.setPen(outlinePen());
        m_p.setBrush(s.color);
        m_p.drawPolygon(front);
    }
}

void ChartPainter::drawLine(const ChartProjection &proj, bool fast)
{
    for (const PlottedSeries &pl : m_plotted) {
        const ChartSeries &s = *pl.series;
        if (s.points.isEmpty())
            continue;
        std::vector<QPointF> pts;
        for (const QPointF &pt : s.points)
            pts.emplace_back(xAt(pt.x(), proj), yAt(pt.y(), proj));

        if (proj.is3D() && !fast) {
            const auto [z0, z1] = readingLane(proj);
            const QPen edge(s.color.darker(170), std::max(0.5, 0.7 * m_scale));
            for (size_t i = 0; i + 1 < pts.size(); ++i) {
                // Rising parts face the viewer less: shade them a little darker.
                const bool rising = pts[i + 1].y() > pts[i].y();
                fillFace(m_p, proj.ribbon(pts[i], pts[i + 1], z0, z1), rising ? s.color.darker(125) : s.color,
                         HatchStyle::Solid, edge, px(6));
            }
            continue;
        }
        QPolygonF line;
        for (const QPointF &pt : pts)
            line << proj.map(pt.x(), pt.y(), 0);
        QPen pen(s.color, fast ? 2 * std::max(0.75, m_scale) : 1.6 * std::max(0.75, m_scale));
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setCapStyle(Qt::RoundCap);
        m_p.setPen(pen);
        m_p.setBrush(Qt::NoBrush);
        m_p.drawPolyline(line);
    }
}

void ChartPainter::drawPoints(const ChartProjection &proj)
{
    const double half = px(4.5);
    for (const PlottedSeries &pl : m_plotted) {
        const ChartSeries &s = *pl.series;
        std::vector<QPointF> pts;
        for (const QPointF &pt : s.points)
            pts.emplace_back(xAt(pt.x(), proj), yAt(pt.y(), proj));
        std::sort(pts.begin(), pts.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
        const QPen pen = outlinePen();
        for (const QPointF &c : pts) {
            if (!proj.is3D()) {
                fillFace(m_p,
                         QPolygonF({proj.map(c.x() - half, c.y() - half, 0), proj.map(c.x() + half, c.y() - half, 0),
                                    proj.map(c.x() + half, c.y() + half, 0), proj.map(c.x() - half, c.y() + half, 0)}),
                         s.color, s.hatch, pen, px(3));
                continue;
            }
            // A small cube that sits on the value where the axes are read.
            const double lane = readingLane(proj).second - readingLane(proj).first;
            const auto [z0, z1] = proj.readingDepth(std::min(lane, 2 * half / std::max(1.0, proj.depth())));
            drawBox(proj, QRectF(QPointF(c.x() - half, c.y() - half), QPointF(c.x() + half, c.y() + half)), z0, z1, s);
        }
    }
}

// A box from `box` (plot pixels, y up) at depth z0 to z1: the faces a viewer above and to the
// right sees, back ones first.
void ChartPainter::drawBox(const ChartProjection &proj, QRectF box, double z0, double z1, const ChartSeries &s)
{
    const double l = box.left(), r = box.right(), b = box.top(), t = box.bottom();
    const QPen pen = outlinePen(0.8);
    const double spacing = px(m_chart.kind == SeriesKind::Point ? 3 : 6);
    fillFace(m_p, QPolygonF({proj.map(l, t, z0), proj.map(r, t, z0), proj.map(r, t, z1), proj.map(l, t, z1)}),
             s.color.darker(115), s.hatch, pen, spacing);
    fillFace(m_p, QPolygonF({proj.map(r, b, z0), proj.map(r, t, z0), proj.map(r, t, z1), proj.map(r, b, z1)}),
             s.color.darker(145), s.hatch, pen, spacing);
    fillFace(m_p, QPolygonF({proj.map(l, b, z0), proj.map(r, b, z0), proj.map(r, t, z0), proj.map(l, t, z0)}), s.color,
             s.hatch, pen, spacing);
}

void ChartPainter::drawBars(const ChartProjection &proj)
{
    const bool horizontal = m_chart.horizontal;
    const int n = static_cast<int>(m_plotted.size());
    if (n == 0)
        return;

    struct Bar
    {
        QRectF box; // plot pixels, y up: top() is the lower edge
        const ChartSeries *series;
    };
    std::vector<Bar> bars;
    const AxisScale &valueScale = horizontal ? m_x : m_y;
    const AxisScale &flowScale = horizontal ? m_y : m_x;
    const double zero = std::clamp(0.0, valueScale.min, valueScale.max);
    const double group = m_flowSpacing * BarGroupShare;
    for (const PlottedSeries &pl : m_plotted) {
        // Bars of one flow step stand side by side in drawing order (top to bottom when horizontal).
        const double offset = -group / 2 + group * (horizontal ? n - 1 - pl.order : pl.order) / n;
        for (const QPointF &pt : pl.series->points) {
            const double flow = horizontal ? pt.y() : pt.x();
            // A bar is cut at the ends of the visible axes (a panned chart); one wholly beyond them
            // is left out rather than drawn as a slab on the edge, which would read as a small value.
            const double value = std::clamp(horizontal ? pt.x() : pt.y(), valueScale.min, valueScale.max);
            if (std::abs(value - zero) < 1e-9 * valueScale.span())
                continue;
            const double f0 = std::max(flow + offset, flowScale.min);
            const double f1 = std::min(flow + offset + group / n, flowScale.max);
            if (f1 <= f0)
                continue;
            QRectF box;
            if (horizontal) {
                const double x0 = xAt(zero, proj), x1 = xAt(value, proj);
                box = QRectF(QPointF(std::min(x0, x1), yAt(f0, proj)), QPointF(std::max(x0, x1), yAt(f1, proj)));
            } else {
                const double y0 = yAt(zero, proj), y1 = yAt(value, proj);
                box = QRectF(QPointF(xAt(f0, proj), std::min(y0, y1)), QPointF(xAt(f1, proj), std::max(y0, y1)));
            }
            bars.push_back({box, pl.series});
        }
    }

    if (!proj.is3D()) {
        const QPen pen = outlinePen();
        for (const Bar &bar : bars) {
            const QRectF &r = bar.box;
            fillFace(m_p,
                     QPolygonF({proj.map(r.left(), r.top(), 0), proj.map(r.right(), r.top(), 0),
                                proj.map(r.right(), r.bottom(), 0), proj.map(r.left(), r.bottom(), 0)}),
                     bar.series->color, bar.series->hatch, pen, px(6));
        }
        return;
    }
    // Left to right and bottom to top, so nearer faces cover the sides and tops behind them.
    std::stable_sort(bars.begin(), bars.end(), [](const Bar &a, const Bar &b) {
        if (a.box.left() != b.box.left())
            return a.box.left() < b.box.left();
        return a.box.top() < b.box.top();
    });
    // A bar is about as deep as it is wide and stands where the axes are read.
    for (const Bar &bar : bars) {
        const double thickness = horizontal ? bar.box.height() : bar.box.width();
        const auto [z0, z1] = proj.readingDepth(std::min(0.85, 1.2 * thickness / std::max(1.0, proj.depth())));
        drawBox(proj, bar.box, z0, z1, *bar.series);
    }
}
