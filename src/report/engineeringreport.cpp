#include "report/engineeringreport.h"

#include <QBuffer>
#include <QRegularExpression>

#include <cstdint>

#include "data/projecttexts.h"
#include "engine/engineeringstandard.h"
#include "engine/engineeringtexts.h"
#include "engine/savingsrange.h"
#include "report/curvecharts.h"
#include "report/engineeringcharts.h"
#include "report/engineeringpageframe.h"
#include "report/graphpicture.h"
#include "report/engineeringcontinuedpage.h"
#include "report/reportfilling.h"
#include "report/reportlayer.h"

namespace {

const ReportFont F8{8, false, false};
const ReportFont F8B{8, true, false};
const ReportFont F10{10, false, false};
const ReportFont F10BU{10, true, true};

// Widths of the result table's columns, in millimetres: the method names ("Variable Frequency
// Drive") and the headings ("Standard $/Yr") in the table's type at its size, the figures with room
// for a million.
constexpr std::array<double, EngineeringTableColumns> ColumnWidths{34, 16, 13, 17, 17, 21, 16, 19, 19, 20};
constexpr double TableTop = 66;
// Seven rows (heading and six methods) end above the note.
constexpr double RowHeight = 4.2;
// The chart frames of the page, as wide as the other pages' graph frames, lower: the reviewer's
// lines (sources, causes of overstated savings, savings range) sit above them.
constexpr QSizeF ChartFrameMm(180.9, 50);
// The notes between the table and the reviewer's lines: their designed frame, below the table's
// most rows; notes that need more start right below the rows the project has.
constexpr QRectF NoteFrame(2, 96, 192, 12);
constexpr double NoteGapBelowTable = 0.6;
// Ends the notes on the page when the rest of them continue on the next.
const QString NotesContinue = QStringLiteral("(Notes continue on the next page.)");
constexpr double ReviewTop = 108;
constexpr double ReviewHeight = 16;
constexpr double PowerChartTop = ReviewTop + ReviewHeight + 0.5;
// The page's savings range: draws enough for P10 and P90 to settle to a few dollars, few enough for a
// report to stay quick; the same numbers every time, so a printed page can be made again.
constexpr int ReportRangeDraws = 2000;
constexpr std::uint64_t ReportRangeStream = 1;

// "Savings range, 2,000 draws (stream 1): NPV against Inlet Vane P10 $…, P50 $…, P90 $…; above 0 in 97 %."
QString rangeLine(const EngineeringAnalysis &data, QChar sep)
{
    SavingsRangeSettings settings;
    settings.draws = ReportRangeDraws;
    settings.stream = ReportRangeStream;
    const EngineeringMethod against = data.tornado.against;
    const auto money = [sep](double v) { return moneyText(std::optional<double>(v), sep); };
    for (const SavingsRangeVersus &v : DrawSavingsRange(data.inputs, settings).versus)
        if (v.method == against)
            return QStringLiteral("Savings range, %1 draws (stream %2): NPV against %3 P10 %4, P50 %5, P90 %6; above 0 "
                                  "in %7 % of the draws.")
                .arg(figureText(std::optional<double>(ReportRangeDraws), 0, sep))
                .arg(ReportRangeStream)
                .arg(data.inputs.title(against), money(v.npv.p10), money(v.npv.p50), money(v.npv.p90))
                .arg(v.probabilityNpvPositive * 100, 0, 'f', 0);
    return {};
}

ReportObject &addObject(ReportPage &page, ReportObjectKind kind, const QString &name, QRectF rect,
                        const ReportFont &font = F10, const QString &text = {}, Qt::Alignment alignment = Qt::AlignLeft)
{
    return page.add(kind, name, rect, font, text, alignment);
}

// What the page's notes tell: the tariff, the table's terms, the methods outside the preferred
// region, the analysis's notes and the reference curve.
QString noteText(const EngineeringAnalysis &data, QChar sep)
{
    QStringList lines{QStringLiteral("Tariff: %1. Bill: the year's energy, demand and fixed charges as billed; total: "
                                     "the bill and the carbon cost.")
                          .arg(tariffSummary(data.inputs.tariff)),
                      QStringLiteral("Standard: the energy cost of page 1 (cube law, fixed efficiencies). Difference: "
                                     "the engineering energy cost against it. Savings, NPV and payback of the drive "
                                     "against each method; the incentive counted once, as a rebate.")};
    QStringList outside;
    for (const EngineeringMethodResult &m : data.results.methods)
        if (const QString flows = preferredRegionText(m); flows.endsWith(QLatin1Char('%')))
            outside << data.inputs.title(m.method) + QLatin1Char(' ') + flows;
    if (!outside.isEmpty())
        lines << QStringLiteral("Outside the preferred region (70 % to 120 % of best-efficiency flow): ")
                     + outside.join(QStringLiteral(", ")) + QLatin1Char('.');
    lines << engineeringNotes(data) << engineeringReferenceLine(data, sep);
    lines.removeAll(QString());
    return lines.join(QLatin1Char(' '));
}

// Where the notes stand on the analysis page and what of them continues on the next page.
struct PlacedNote
{
    QRectF rect;
    QString here;
    QString continued;
};

// Lines of `text` in a notes frame of `rect` at `font`, and how many the frame holds.
QStringList noteLines(const QString &text, const QRectF &rect, const ReportFont &font, qsizetype &room)
{
    ReportObject probe;
    probe.kind = ReportObjectKind::MultiLineText;
    probe.rect = rect;
    probe.font = font;
    probe.text = text;
    room = static_cast<qsizetype>((rect.height() - ReportTextTopPadMm + 0.01) / LineHeightMm(font));
    return ObjectLines(probe);
}

// Notes that fit their designed frame (at the smallest type the page shrinks them to) stay there as
// they always have. Longer ones take the room the table leaves below its rows and keep the table's
// type; what still does not fit continues on the next page from a sentence's start, so no word of
// them is lost.
PlacedNote placeNote(const QString &text, int tableRows)
{
    qsizetype room = 0;
    const ReportFont smallest{ReportMinPointSize, false, false};
    if (noteLines(text, NoteFrame, smallest, room).size() <= room)
        return {NoteFrame, text, {}};
    const double top = std::min(NoteFrame.top(), TableTop + RowHeight * tableRows + NoteGapBelowTable);
    const QRectF frame(NoteFrame.left(), top, NoteFrame.width(), NoteFrame.bottom() - top);
    const QStringList lines = noteLines(text, frame, F8, room);
    if (lines.size() <= room)
        return {frame, text, {}};
    // Where the lines the frame holds end in the text (each line break stands for one blank).
    qsizetype held = 0;
    for (qsizetype i = 0; i < room; ++i) {
        held += lines[i].size();
        if (held < text.size() && text[held] == QLatin1Char(' '))
            ++held;
    }
    // The page keeps whole sentences and says where the rest is; only when that would give up more
    // than half of the room does it break after a word.
    const auto here = [&text](qsizetype cut) { return text.left(cut).trimmed() + QLatin1Char(' ') + NotesContinue; };
    const auto fits = [&](qsizetype cut) {
        qsizetype r = 0;
        return noteLines(here(cut), frame, F8, r).size() <= r;
    };
    qsizetype cut = text.lastIndexOf(QStringLiteral(". "), held - 2);
    while (cut > held / 2 && !fits(cut + 2))
        cut = text.lastIndexOf(QStringLiteral(". "), cut - 1);
    if (cut > held / 2) {
        cut += 2;
    } else {
        cut = text.lastIndexOf(QLatin1Char(' '), held - 1);
        while (cut > 0 && !fits(cut))
            cut = text.lastIndexOf(QLatin1Char(' '), cut - 1);
        cut = std::max<qsizetype>(cut, 0);
    }
    return {frame, here(cut).trimmed(), text.mid(cut).trimmed()};
}

// The table's method names in one size and its headings in one size, the smallest any of them was
// fitted to: a custom method's long title shrinks its fellows with it rather than stand apart, and
// every heading keeps one baseline.
void evenTableType(ReportPage &page, int methods)
{
    const auto even = [&page](const std::vector<QString> &names) {
        double smallest = 1e9;
        for (const QString &name : names)
            if (const ReportObject *o = page.find(name))
                smallest = std::min(smallest, o->font.pointSize);
        for (const QString &name : names)
            if (ReportObject *o = page.find(name))
                o->font.pointSize = smallest;
    };
    std::vector<QString> rowNames, headings;
    for (int row = 1; row <= methods; ++row)
        rowNames.push_back(engineeringCellName(row, 0));
    for (int column = 0; column < EngineeringTableColumns; ++column)
        headings.push_back(engineeringCellName(0, column));
    even(rowNames);
    even(headings);
}

QString headerText(int column)
{
    static const std::array<const char *, EngineeringTableColumns> headers{
        "Control Method", "kWh/Year",   "Peak kW",      "Bill $/Yr", "Total $/Yr",
        "Standard $/Yr",  "Difference", "Savings $/Yr", "NPV",       "Disc. Payback"};
    return QString::fromLatin1(headers[static_cast<size_t>(column)]);
}

// The place in the report order of the first motor or drive source input: those are told by
// their source lines.
int engineeringFirstSourceKey() { return engineeringKeyInfo(EngineeringKey::MotorSource).reportOrder; }

QString inputLines(const EngineeringAnalysis &data, int from, int to, QChar sep)
{
    QString text;
    for (int i = from; i < to; ++i) {
        const EngineeringKey key = engineeringKeysInReportOrder()[static_cast<size_t>(i)];
        if (isEngineeringProjectOnly(key))
            continue; // shown with the curve or the tariff
        text += engineeringKeyLabel(key, data.inputs.kind) + QStringLiteral(": ")
                + engineeringValueDisplay(key, data.settings.value(key), sep) + QLatin1Char('\r');
    }
    return text;
}

const EngineeringComparison *comparisonOf(const EngineeringResults &results, EngineeringMethod method)
{
    for (const EngineeringComparison &c : results.versus)
        if (c.method == method)
            return &c;
    return nullptr;
}

QString cellText(int row, int column, const EngineeringAnalysis &data, QChar sep)
{
    if (row == 0)
        return headerText(column);
    const auto index = static_cast<size_t>(row - 1);
    if (index >= data.results.methods.size())
        return {};
    const EngineeringMethodResult &m = data.results.methods[index];
    const EngineeringComparison *v = comparisonOf(data.results, m.method);
    const double standard = data.standardCost[static_cast<size_t>(m.method)];
    switch (column) {
    case 0: return data.inputs.title(m.method);
    case 1: return figureText(m.kwh, 0, sep);
    case 2: return figureText(m.peakKw, 1, sep);
    case 3: return moneyText(m.billCost, sep);
    case 4: return moneyText(m.totalCost, sep);
    case 5: return moneyText(standard, sep);
    case 6: {
        const auto diff = DifferencePercent(m.energyCost, standard);
        return diff ? figureText(diff, 1, sep) + QStringLiteral(" %") : QStringLiteral("\u2013");
    }
    case 7: return v ? moneyText(v->annualSavings, sep) : QStringLiteral("\u2013");
    case 8: return v ? moneyText(v->netPresentValue, sep) : QStringLiteral("\u2013");
    case 9: return v ? yearsText(v->discountedPaybackYears, sep) : QStringLiteral("\u2013");
    default: return {};
    }
}

ReportPicture chartPicture(const ChartModel &chart)
{
    // Drawn at the frame's size, so that its fonts keep their paper size as on the other pages.
    return ReportChartPicture(chart, ReportPicturePixels(ChartFrameMm), ReportGraphScale);
}

} // namespace

QString engineeringCellName(int row, int column) { return QStringLiteral("ENG_R%1_C%2").arg(row).arg(column); }

ReportPage EngineeringReportPage()
{
    ReportPage page;
    AddEngineeringPageHead(page, QStringLiteral("ENG"), QStringLiteral("Engineering Analysis"));
    addObject(page, ReportObjectKind::Text, QStringLiteral("ENG_INPUTS_HEAD"), QRectF(2, 16, 60, 5), F10BU,
              QStringLiteral("Inputs"));
    addObject(page, ReportObjectKind::MultiLineText, QStringLiteral("ENG_INPUTS1"), QRectF(2, 22, 96, 32), F10);
    addObject(page, ReportObjectKind::MultiLineText, QStringLiteral("ENG_INPUTS2"), QRectF(100, 22, 95, 32), F10);
    addObject(page, ReportObjectKind::Text, QStringLiteral("ENG_RESULTS_HEAD"), QRectF(2, 59, 192, 5), F10BU,
              QStringLiteral("Annual Figures and Life-Cycle Economics per Control Method"))
        .fitsText = true;
    for (int row = 0; row <= EngineeringMethodCount - 1; ++row) {
        double x = 2;
        for (int column = 0; column < EngineeringTableColumns; ++column) {
            const double w = ColumnWidths[static_cast<size_t>(column)];
            addObject(page, ReportObjectKind::Text, engineeringCellName(row, column),
                      QRectF(x, TableTop + RowHeight * row, w, RowHeight), row == 0 ? F8B : F8, QString(),
                      column == 0 ? Qt::AlignLeft : Qt::AlignRight);
            x += w;
        }
    }
    // Its text and place follow from the analysis (AppendEngineeringPage).
    addObject(page, ReportObjectKind::MultiLineText, QStringLiteral("ENG_NOTE"), NoteFrame, F8);
    addObject(page, ReportObjectKind::MultiLineText, QStringLiteral("ENG_BASIS"),
              QRectF(2, ReviewTop, 192, ReviewHeight), F8);
    ReportObject &power = addObject(page, ReportObjectKind::Picture, QStringLiteral("ENG_POWER_PICTURE"),
                                    QRectF(QPointF(4, PowerChartTop), ChartFrameMm));
    power.pictureFit = PictureFit::KeepAspect;
    ReportObject &cash = addObject(page, ReportObjectKind::Picture, QStringLiteral("ENG_CASHFLOW_PICTURE"),
                                   QRectF(QPointF(4, PowerChartTop + ChartFrameMm.height() + 1), ChartFrameMm));
    cash.pictureFit = PictureFit::KeepAspect;

    AddEngineeringPageFoot(page, QStringLiteral("ENG"), QStringLiteral("PRINT_TITLE_FIELD3"));
    return page;
}

void EngineeringReportBeforePrint(ReportObject &object, const ReportSources &sources, const EngineeringAnalysis &data)
{
    const QString &name = object.name;
    const QChar sep = sources.thousandSep;
    // Only the table's cells: other names of the page begin the same way (ENG_RESULTS_HEAD).
    static const QRegularExpression cell(QStringLiteral("^ENG_R(\\d+)_C(\\d+)$"));
    if (const QRegularExpressionMatch m = cell.match(name); m.hasMatch()) {
        const int row = m.captured(1).toInt();
        const int column = m.captured(2).toInt();
        object.text = cellText(row, column, data, sep);
        object.visible = row <= static_cast<int>(data.results.methods.size());
    } else if (name == QLatin1String("ENG_INPUTS1")) {
        object.text = inputLines(data, 0, 7, sep);
    } else if (name == QLatin1String("ENG_INPUTS2")) {
        // The motor's and the drive's inputs as the sources in effect, one line each.
        object.text = inputLines(data, 7, engineeringFirstSourceKey(), sep) + motorSourceLine(data.inputs, sep)
                      + QLatin1Char('\r') + driveSourceLine(data.inputs, sep) + QLatin1Char('\r');
    } else if (name == QLatin1String("ENG_BASIS")) {
        QStringList lines{inputSourcesLine(data)};
        if (!data.checklist.empty())
            lines << QStringLiteral("Causes of overstated savings. ") + overstatementChecklistLine(data.checklist);
        if (!data.results.refused())
            lines << rangeLine(data, sep);
        object.text = lines.join(QLatin1Char('\r'));
    } else if (name == QLatin1String("ENG_PROJECT")) {
        object.text = sources.projectText(static_cast<int>(ProjectText::ProjectName));
    } else if (name == QLatin1String("ENG_POWER_PICTURE")) {
        // On a data sheet, head against flow with the operating points: the chart engineers read.
        object.picture = chartPicture(data.inputs.datasheet ? headFlowChart(data.inputs, data.results)
                                                            : powerFlowChart(data.inputs, data.results));
    } else if (name == QLatin1String("ENG_CASHFLOW_PICTURE")) {
        object.picture = chartPicture(cashFlowChart(data.inputs, data.results));
    } else if (name == QLatin1String("PRINT_TITLE_FIELD3")) {
        object.text = sources.programTitle;
    }
}

void AppendEngineeringPage(PreparedReport &report, const ReportSources &sources)
{
    if (!sources.engineering)
        return;
    const EngineeringAnalysis &data = *sources.engineering;
    const int methods = static_cast<int>(data.results.methods.size());
    const PlacedNote note = placeNote(noteText(data, sources.thousandSep), methods + 1);
    ReportTemplate part;
    ReportPage analysis = EngineeringReportPage();
    ReportObject &noteObject = *analysis.find(QStringLiteral("ENG_NOTE"));
    noteObject.rect = note.rect;
    noteObject.text = note.here;
    part.pages.push_back(std::move(analysis));
    // The rest of the notes and the measured data continue the part on a page of their own: the
    // analysis page is full.
    if (!note.continued.isEmpty() || sources.measured)
        part.pages.push_back(EngineeringContinuedPage(note.continued, sources.measured ? &*sources.measured : nullptr,
                                                      sources.thousandSep));
    PreparedReport page = PrepareReport(part, [&](ReportObject &object) {
        EngineeringReportBeforePrint(object, sources, data);
        EngineeringContinuedBeforePrint(object, sources);
    });
    evenTableType(page.pages.front().page, methods);
    for (PreparedPage &p : page.pages) {
        p.number = report.pageCount() + 1;
        for (ReportObject &object : p.page.objects)
            if (object.kind == ReportObjectKind::PageNumber)
                object.text = QString::number(p.number);
        report.pages.push_back(std::move(p));
    }
}
