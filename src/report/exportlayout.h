#pragma once

#include <QRectF>

struct ReportObject;
struct ReportPage;

// The frame a text object gets in a document format that lays out text itself (RTF, HTML): its
// place on the paper in millimetres, widened for a single-line text whose text is wider than the
// frame (plus `slackMm`, because the reader measures with its own font metrics), so that the line
// never wraps. The widening keeps the edge the text is aligned to; a text that fits its content is
// widened no further than its template frame; no frame is widened over the text of a neighbour on
// the same line or over the border of a box or panel it lies in.
QRectF DocumentTextFrameMm(const ReportPage &page, const ReportObject &object, double slackMm);

// The point size a document writes the object's text in: its own, or smaller where even the
// widened frame leaves the reader less than a millimetre of room, so that the line never wraps.
double DocumentPointSize(const ReportObject &object, const QRectF &frameMm);
