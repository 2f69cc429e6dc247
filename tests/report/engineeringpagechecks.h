#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "report/exportlayout.h"
#include "report/reportlayer.h"

// The part of a single-line text's frame its text covers.
inline QRectF textExtent(const ReportPage &page, const ReportObject &o)
{
    QRectF r = page.paperRect(o);
    double widest = 0;
    for (const QString &line : ObjectLines(o))
        widest = std::max(widest, TextWidthMm(line, o.font));
    const double w = std::min(r.width(), widest + 2 * ReportTextPadMm);
    if (o.alignment & Qt::AlignRight)
        r.setLeft(r.right() - w);
    else if (o.alignment & Qt::AlignHCenter)
        r = QRectF(r.center().x() - w / 2, r.top(), w, r.height());
    else
        r.setWidth(w);
    return r;
}

// In a word processor's frames no single-line text of `page` covers another, none reaches over the
// panel it lies on, and each keeps a millimetre of room at a legible size.
inline void expectTextsKeepClearInDocuments(const ReportPage &page, const QString &panelName)
{
    const QRectF panel = page.paperRect(*page.find(panelName));
    for (const ReportObject &o : page.objects) {
        if (o.kind != ReportObjectKind::Text || !o.visible || o.text.isEmpty())
            continue;
        const std::string name = o.name.toStdString();
        const QRectF frame = DocumentTextFrameMm(page, o, 3.0); // the word processor's slack
        if (panel.contains(page.paperRect(o))) {
            EXPECT_TRUE(panel.contains(frame)) << name;
        }
        // The line keeps a millimetre of room in its frame at the size it is written in.
        ReportFont written = o.font;
        written.pointSize = DocumentPointSize(o, frame);
        EXPECT_GE(written.pointSize, ReportMinPointSize) << name;
        for (const QString &line : ObjectLines(o))
            EXPECT_LE(TextWidthMm(line, written) + 2 * ReportTextPadMm + 1.0, frame.width() + 0.01) << name;
        for (const ReportObject &other : page.objects) {
            if (&other == &o || !other.visible || other.text.isEmpty()
                || (other.kind != ReportObjectKind::Text && other.kind != ReportObjectKind::PageNumber))
                continue;
            const QRectF covered = frame.intersected(textExtent(page, other));
            EXPECT_FALSE(covered.width() > 0.01 && covered.height() > 0.01)
                << name << " covers " << other.name.toStdString() << " by " << covered.width() << " mm";
        }
    }
}
