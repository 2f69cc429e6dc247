#include "report/exportlayout.h"

#include <cmath>

#include "report/reportlayer.h"

namespace {

// The reader's metrics are the same as ours at the least (metric-compatible faces): a squeezed
// line keeps this much room.
constexpr double TightSlackMm = 1.0;

double widestLineMm(const ReportObject &object)
{
    double widest = 0;
    for (const QString &line : ObjectLines(object))
        widest = std::max(widest, TextWidthMm(line, object.font));
    return widest;
}

bool isShownText(const ReportObject &object)
{
    return object.visible
           && (object.kind == ReportObjectKind::Text || object.kind == ReportObjectKind::MultiLineText
               || object.kind == ReportObjectKind::PageNumber);
}

// The part of a text object's frame its text covers, by its alignment.
QRectF textExtentMm(const ReportPage &page, const ReportObject &object)
{
    QRectF rect = page.paperRect(object);
    if (object.kind == ReportObjectKind::MultiLineText)
        return rect;
    return NarrowedToText(rect, std::min(rect.width(), widestLineMm(object) + 2 * ReportTextPadMm), object.alignment);
}

bool sharesLine(const QRectF &a, const QRectF &b)
{
    return std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) > 0.01;
}

} // namespace

QRectF DocumentTextFrameMm(const ReportPage &page, const ReportObject &object, double slackMm)
{
    const QRectF designed = page.paperRect(object);
    QRectF rect = designed;
    if (object.kind == ReportObjectKind::MultiLineText)
        return rect;
    const double needed = widestLineMm(object) + 2 * ReportTextPadMm + slackMm;
    if (needed <= rect.width())
        return rect;
    if (object.alignment & Qt::AlignRight)
        rect.setLeft(rect.right() - needed);
    else if (object.alignment & Qt::AlignHCenter)
        rect = QRectF(rect.center().x() - needed / 2, rect.top(), needed, rect.height());
    else
        rect.setWidth(needed);
    // A text that fits its content is widened no further than the frame the template gives it (or
    // its text itself needs), so that it never reaches over the border of the panel it lies on.
    if (object.fitsText) {
        ReportObject template_ = object;
        template_.fitsText = false;
        rect = rect.intersected(page.paperRect(template_).united(designed));
    }
    // A word processor blanks what a frame covers: the widening stops at a neighbour's text and at
    // the border of a box or panel around the text.
    for (const ReportObject &other : page.objects) {
        if (&other == &object || !other.visible)
            continue;
        const QRectF around = page.paperRect(other);
        if ((other.kind == ReportObjectKind::Box || other.kind == ReportObjectKind::Panel) && around.contains(designed)) {
            rect.setLeft(std::max(rect.left(), around.left()));
            rect.setRight(std::min(rect.right(), around.right()));
            continue;
        }
        if (!isShownText(other) || ObjectLines(other).isEmpty() || !sharesLine(around, designed))
            continue;
        const QRectF text = textExtentMm(page, other);
        if (text.left() >= designed.right() - 0.01)
            rect.setRight(std::min(rect.right(), text.left()));
        else if (text.right() <= designed.left() + 0.01)
            rect.setLeft(std::max(rect.left(), text.right()));
    }
    return rect.united(designed);
}

double DocumentPointSize(const ReportObject &object, const QRectF &frameMm)
{
    if (object.kind == ReportObjectKind::MultiLineText)
        return object.font.pointSize;
    const double widest = widestLineMm(object);
    const double room = frameMm.width() - 2 * ReportTextPadMm - TightSlackMm;
    if (widest <= room || widest <= 0)
        return object.font.pointSize;
    // Written in half points: rounded down so the line keeps its room.
    return std::floor(object.font.pointSize * room / widest * 2) / 2;
}
