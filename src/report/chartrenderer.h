#pragma once

#include <utility>

#include <QPointF>
#include <QRectF>
#include <QString>

#include "report/chartaxis.h"

class QPainter;
struct ChartModel;

// Draws `chart` into `area` of any paint device (screen, printer, PDF, SVG, image). The layout is
// made at 96 dots per inch and scaled to the device, so every target shows the same picture.
// `pan` moves the axes by that many layout pixels, as a mouse drag does on screen.
void renderChart(QPainter &p, const QRectF &area, const ChartModel &chart, QPointF pan = {});

// The horizontal and the vertical axis as renderChart lays them out for `chart` in an `area` of a
// 96 dpi screen (ranges, steps and ticks), for tool tips and checks.
std::pair<AxisScale, AxisScale> chartAxes(const QRectF &area, const ChartModel &chart, QPointF pan = {});

// What a chart shows at `pos` (layout pixels inside `area`): the flow step nearest to the point on
// the flow axis, with the value of every listed series there, one line each ("Inverter: 1,234.56").
// Empty when `pos` lies outside the plot or the chart shows no points.
QString chartValuesAt(const QRectF &area, const ChartModel &chart, QPointF pan, QPointF pos);
