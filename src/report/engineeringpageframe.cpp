/*
 * Lays out the frame shared by the engineering part's pages. The head is a panel, a title and a
 * right-aligned project field; the foot is a page label and number, a program-title field and a
 * notice. Both functions append objects named after the prefix to the page. The project field is
 * added empty and the title field with placeholder text, so a later fill step must set both.
 */
#include "report/engineeringpageframe.h"

#include "report/reportlayer.h"

namespace {

const ReportFont F8{8, false, false};
const ReportFont F10{10, false, false};
const ReportFont F10B{10, true, false};
const ReportFont F12B{12, true, false};

} // namespace

void AddEngineeringPageHead(ReportPage &page, const QString &prefix, const QString &title)
{
    // The panel runs from 6 mm to 247 mm, enclosing the page-number row at 228 mm and the title
    // field at 241 to 246 mm; the notice at 248 mm falls below it.
    page.add(ReportObjectKind::Panel, prefix + QStringLiteral("_PANEL"), QRectF(0, 6, 196, 241), F10);
    page.add(ReportObjectKind::Text, prefix + QStringLiteral("_TITLE"), QRectF(2, 8, 96, 6), F12B, title);
    page.add(ReportObjectKind::Text, prefix + QStringLiteral("_PROJECT"), QRectF(100, 8, 94, 6), F10B, QString(),
             Qt::AlignRight);
}

void AddEngineeringPageFoot(ReportPage &page, const QString &prefix, const QString &titleField)
{
    // The footer of the other pages.
    page.add(ReportObjectKind::Text, prefix + QStringLiteral("_PAGE_LABEL"), QRectF(166.0, 228.0, 15.1, 6.0), F10,
             QStringLiteral("Page:"), Qt::AlignRight);
    page.add(ReportObjectKind::PageNumber, prefix + QStringLiteral("_PAGE_NUMBER"), QRectF(181.8, 228.0, 13.2, 6.0), F10);
    page.add(ReportObjectKind::Text, titleField, QRectF(0.5, 241.0, 195.0, 5.0), F10B, QStringLiteral("Program title"),
             Qt::AlignHCenter)
        .fitsText = true;
    page.add(ReportObjectKind::Text, prefix + QStringLiteral("_NOTICE"), QRectF(0.5, 248.0, 195.0, 4.0), F8,
             QStringLiteral("This Energy Estimation is based on available data, Vendram Duvadov Ltd. assumes no "
                            "responsibility for the accuracy of the supplied data on this report."),
             Qt::AlignHCenter)
        .fitsText = true;
}
