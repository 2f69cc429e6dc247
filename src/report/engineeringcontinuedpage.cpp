#include "report/engineeringcontinuedpage.h"

#include <algorithm>

#include "data/projecttexts.h"
#include "report/engineeringpageframe.h"
#include "report/measuredreport.h"
#include "report/reportfilling.h"
#include "report/reportlayer.h"

namespace {

const ReportFont F8{8, false, false};
const ReportFont F10BU{10, true, true};

constexpr double Top = 16;
constexpr double Width = 192;
// The notes take at most this much of the page, so that measured data below keep their room.
constexpr double NotesMostHeight = 60;

} // namespace

ReportPage EngineeringContinuedPage(const QString &notes, const TrendSummary *measured, QChar thousandSep)
{
    ReportPage page;
    const QString prefix = QStringLiteral("ENG_CONTINUED");
    AddEngineeringPageHead(page, prefix, QStringLiteral("Engineering Analysis (continued)"));
    double top = Top;
    if (!notes.isEmpty()) {
        page.add(ReportObjectKind::Text, QStringLiteral("ENG_NOTE_CONTINUED_HEAD"), QRectF(2, top, Width, 5), F10BU,
                 QStringLiteral("Notes (continued)"));
        // In the analysis page's notes' type, as tall as its lines.
        ReportObject &block = page.add(ReportObjectKind::MultiLineText, QStringLiteral("ENG_NOTE_CONTINUED"),
                                       QRectF(2, top + 6, Width, NotesMostHeight), F8, notes);
        const double needed = ObjectLines(block).size() * LineHeightMm(F8) + ReportTextTopPadMm + 0.5;
        block.rect.setHeight(std::min(needed, NotesMostHeight));
        top = block.rect.bottom() + 4;
    }
    if (measured)
        AddMeasuredData(page, top, *measured, thousandSep);
    AddEngineeringPageFoot(page, prefix, QStringLiteral("PRINT_TITLE_FIELD4"));
    return page;
}

void EngineeringContinuedBeforePrint(ReportObject &object, const ReportSources &sources)
{
    const QString &name = object.name;
    if (name == QLatin1String("ENG_CONTINUED_PROJECT"))
        object.text = sources.projectText(static_cast<int>(ProjectText::ProjectName));
    else if (name == QLatin1String("PRINT_TITLE_FIELD4"))
        object.text = sources.programTitle;
    else
        EngineeringMeasuredBeforePrint(object, sources);
}
