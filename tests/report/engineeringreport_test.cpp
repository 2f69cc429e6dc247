/*
 * Tests the engineering pages of the energy report, which PrepareEnergyReport adds only when
 * ReportSources carries an engineering analysis: a third page, and a fourth when the notes
 * overflow. withEngineering attaches AnalyzeEstimatedProject's result to a ReportProject's
 * sources, sheetAndPeriods builds settings from texts, and withCustomMethods turns on both custom
 * methods and reruns the estimation. Tests find page objects by name, mostly on page index 2, and
 * check their texts, fonts, millimetre frames and rendered images. expectTextsKeepClearInDocuments
 * checks that no text overlaps another or leaves its panel in a word processor's frames.
 */
#include <gtest/gtest.h>

#include "engineeringpagechecks.h"
#include "reportfixture.h"
#include "engine/engineeringtexts.h"
#include "report/engineeringreport.h"
#include "report/exportlayout.h"
#include "report/reportlayer.h"
#include "setup/settingsstore.h"
#include "support/testpictures.h"

namespace {

// Default settings are empty; the analysis uses the project's kind, results and options.
ReportSources withEngineering(const ReportProject &p, const EngineeringSettings &settings = {})
{
    ReportSources s = p.sources();
    // The only place the analysis is attached; without it the report keeps two pages.
    s.engineering = AnalyzeEstimatedProject(p.kind, p.results, p.options, settings);
    return s;
}

// A pump on its maker's curve, billed by a tariff of two periods with demand charges.
EngineeringSettings sheetAndPeriods()
{
    // Each value is parsed from text by setEngineeringSetting, as a user would enter it.
    EngineeringSettings s;
    const std::pair<EngineeringKey, QString> inputs[] = {
        {EngineeringKey::Curve, QStringLiteral("datasheet")},
        {EngineeringKey::CurvePoints, QStringLiteral("3.6:34.5:12;18:32.5:40;36:30:60;72:25:80;108:20:60")},
        {EngineeringKey::DesignFlow, QStringLiteral("72")},
        {EngineeringKey::DesignHead, QStringLiteral("25")},
        {EngineeringKey::SystemStaticHead, QStringLiteral("10")},
        {EngineeringKey::MinimumSpeed, QStringLiteral("60")},
        {EngineeringKey::Tariff, QStringLiteral("periods")},
        {EngineeringKey::EnergyWeekday, QStringLiteral("1;1;1;1;1;1;1;1;1;1;1;1;2;2;2;2;2;2;2;2;1;1;1;1")},
        {EngineeringKey::EnergyPrices, QStringLiteral("0.065;0.145")},
        {EngineeringKey::DemandWeekday, QStringLiteral("1;1;1;1;1;1;1;1;1;1;1;1;2;2;2;2;2;2;2;2;1;1;1;1")},
        {EngineeringKey::DemandPrices, QStringLiteral("0;9")},
        {EngineeringKey::FixedCharge, QStringLiteral("45")},
    };
    // EXPECT rather than ASSERT, so a refused text is reported and the remaining keys are still
    // applied.
    for (const auto &[key, text] : inputs)
        EXPECT_TRUE(setEngineeringSetting(s, key, text)) << engineeringKeyInfo(key).name;
    return s;
}

// Both custom methods in the table, with long titles.
void withCustomMethods(ReportProject &p)
{
    // Both flags and titles must be set before run, which recomputes the results with the custom
    // methods.
    p.options.custom1InUse = p.options.custom2InUse = true;
    p.options.custom1Title = QStringLiteral("Two-speed starter");
    p.options.custom2Title = QStringLiteral("Eddy-current coupling");
    p.run(p.kind);
}

// Line breaks become spaces, then simplified() collapses every whitespace run, \r included, into
// one space, so texts wrapped differently or split across pages compare word by word.
QString words(QString text) { return text.replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified(); }

} // namespace

TEST(EngineeringReport, TwoPagesByDefaultAndTheThirdWhenAsked)
{
    ReportProject p;
    const PreparedReport standard = PrepareEnergyReport(p.sources());
    EXPECT_EQ(standard.pageCount(), 2);
    // find returns nullptr for an absent object, so the standard report has no engineering
    // objects.
    EXPECT_EQ(standard.find(QStringLiteral("ENG_TITLE")), nullptr);

    // The setup flag is off in a fresh settings store.
    SettingsStore store;
    ProgramOptions options;
    SetupFields fields;
    // Loading from a fresh store shows that the report page flag starts off.
    Load_OPT(store, options, fields);
    EXPECT_FALSE(options.engineeringReportPage);

    const PreparedReport report = PrepareEnergyReport(withEngineering(p));
    ASSERT_EQ(report.pageCount(), 3);
    EXPECT_EQ(report.pages[2].number, 3);
    // The first two pages are the standard ones, object for object.
    for (int page = 0; page < 2; ++page) {
        ASSERT_EQ(report.pages[page].page.objects.size(), standard.pages[page].page.objects.size());
        for (size_t i = 0; i < standard.pages[page].page.objects.size(); ++i)
            EXPECT_EQ(report.pages[page].page.objects[i].text, standard.pages[page].page.objects[i].text);
    }
    EXPECT_EQ(report.find(2, QStringLiteral("ENG_PAGE_NUMBER"))->text, "3");
    EXPECT_EQ(report.find(2, QStringLiteral("ENG_TITLE"))->text, "Engineering Analysis");
    // Headings keep their texts: only the table's cells are filled from the analysis.
    EXPECT_EQ(report.find(2, QStringLiteral("ENG_RESULTS_HEAD"))->text,
              "Annual Figures and Life-Cycle Economics per Control Method");
    EXPECT_EQ(report.find(2, QStringLiteral("ENG_INPUTS_HEAD"))->text, "Inputs");
    // The program title field on page 3 comes from the same source as on the standard pages.
    EXPECT_EQ(report.find(2, QStringLiteral("PRINT_TITLE_FIELD3"))->text, p.sources().programTitle);
    EXPECT_EQ(report.find(2, QStringLiteral("ENG_PROJECT"))->text, "AHU-3 Supply Fan");
    // Both charts are embedded as SVG pictures.
    for (const char *picture : {"ENG_POWER_PICTURE", "ENG_CASHFLOW_PICTURE"}) {
        const ReportObject *o = report.find(2, QString::fromLatin1(picture));
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(o->picture.isSvg()) << picture;
    }
}

TEST(EngineeringReport, TableShowsEachMethodBesideTheStandardFigure)
{
    for (ApplicationKind kind : {ApplicationKind::Fan, ApplicationKind::Pump}) {
        SCOPED_TRACE(kind);
        ReportProject p(kind);
        EngineeringSettings settings;
        settings.set(EngineeringKey::StaticHead, 40);
        settings.set(EngineeringKey::DemandCharge, 12.5);
        const ReportSources sources = withEngineering(p, settings);
        const PreparedReport report = PrepareEnergyReport(sources);
        const EngineeringAnalysis &data = *sources.engineering;
        // Absent and invisible cells both read "<hidden>", so the row after the last method can be
        // checked either way.
        const auto cell = [&](int row, int column) {
            const ReportObject *o = report.find(2, engineeringCellName(row, column));
            return o && o->visible ? o->text : QStringLiteral("<hidden>");
        };
        EXPECT_EQ(cell(0, 0), "Control Method");
        EXPECT_EQ(cell(0, 3), "Bill $/Yr");
        EXPECT_EQ(cell(0, 6), "Difference");
        const int rows = static_cast<int>(data.results.methods.size());
        // Pump has three methods and fan has four; row 0 holds the headings, so method rows run
        // from 1.
        EXPECT_EQ(rows, kind == ApplicationKind::Pump ? 3 : 4);
        EXPECT_EQ(cell(1, 0), "No Speed Control");
        EXPECT_EQ(cell(2, 0), "Variable Frequency Drive");
        // The drive's own comparison cell holds an en dash.
        EXPECT_EQ(cell(2, 7), "\u2013"); // the drive is not compared with itself
        EXPECT_EQ(cell(rows + 1, 0), "<hidden>");
        // Hand-checked relation: the drive's standard cost is the cube law's, so with 40 % static head
        // the engineering energy cost lies above it.
        const EngineeringMethodResult &drive = *data.results.method(EngineeringMethod::Drive);
        // standardCost is indexed by the method's enum value.
        const double standard = data.standardCost[static_cast<size_t>(EngineeringMethod::Drive)];
        EXPECT_GT(drive.energyCost, standard);
        // Relative difference to one decimal: an energy cost of 1100 against a standard of 1000
        // reads "10.0 %".
        EXPECT_EQ(cell(2, 6), QString::number((drive.energyCost - standard) / standard * 100, 'f', 1) + " %");
        // Rounded to whole dollars with English grouping, so 12345.4 reads "$12,345".
        EXPECT_EQ(cell(2, 5), "$" + QLocale(QLocale::English).toString(qRound64(standard)));
        // The bill: energy and demand charges (no fixed charge, no carbon price: the total).
        EXPECT_EQ(cell(2, 3), "$" + QLocale(QLocale::English).toString(qRound64(drive.energyCost + drive.demandCost)));
        // With no fixed charge and no carbon price, the bill and the total columns must match.
        EXPECT_EQ(cell(2, 3), cell(2, 4));
        // Without tariff settings the note starts with the flat tariff.
        EXPECT_TRUE(report.find(2, QStringLiteral("ENG_NOTE"))->text.startsWith(QStringLiteral("Tariff: flat. ")));
        // The same input is named static head for pumps and static pressure for fans.
        EXPECT_TRUE(report.find(2, QStringLiteral("ENG_INPUTS1"))
                        ->text.contains(kind == ApplicationKind::Pump ? QStringLiteral("Static head: 40 %")
                                                                      : QStringLiteral("Static pressure: 40 %")));
        EXPECT_TRUE(report.find(2, QStringLiteral("ENG_INPUTS1"))
                        ->text.contains(QStringLiteral("Demand charge: 12.50 $/kW per month")));
    }
}

TEST(EngineeringReport, ThirdPageRendersWithItsCharts)
{
    ReportProject p;
    const PreparedReport report = PrepareEnergyReport(withEngineering(p));
    // Renders page 3; hiding every picture must change the image, so the charts draw something
    // visible.
    const QImage page = RenderPageImage(report.pages[2], 60);
    ASSERT_FALSE(page.isNull());
    PreparedReport withoutCharts = report;
    for (ReportObject &o : withoutCharts.pages[2].page.objects)
        if (o.kind == ReportObjectKind::Picture)
            o.visible = false;
    EXPECT_NE(RenderPageImage(withoutCharts.pages[2], 60), page);
}

// With both custom methods the table has its most rows, and the longest project name is in the
// heading: in a word processor's frames no text covers another, none reaches over the panel, and
// the table ends above the note.
TEST(EngineeringReport, FullTableAndLongestNameKeepClearOfTheirNeighboursInDocuments)
{
    ReportProject p;
    p.options.custom1InUse = p.options.custom2InUse = true;
    p.options.custom1Title = QStringLiteral("Two-speed starter");
    p.options.custom2Title = QStringLiteral("Eddy-current coupling");
    // The longest project name the test uses (its length is checked below) goes into the heading.
    p.texts.setText(ProjectText::ProjectName, QStringLiteral("Northwestern Manufacturing Plant 4 Supply Fan"));
    p.run(ApplicationKind::Fan);
    const PreparedReport report = PrepareEnergyReport(withEngineering(p));
    ASSERT_EQ(report.pageCount(), 3);
    const ReportPage &page = report.pages[2].page;
    ASSERT_EQ(p.texts.text(ProjectText::ProjectName).size(), 45);

    // Bottom of the lowest non-empty visible table cell; cells are named with the ENG_R prefix.
    double lowestRow = 0;
    for (const ReportObject &o : page.objects)
        if (o.visible && o.name.startsWith(QLatin1String("ENG_R")) && !o.text.isEmpty())
            lowestRow = std::max(lowestRow, page.paperRect(o).bottom());
    // Fan's four methods plus the two customs put custom 2 in row 6.
    EXPECT_EQ(page.find(QStringLiteral("ENG_R6_C0"))->text, "Eddy-current coupling");
    // The full table must end above the note.
    EXPECT_LT(lowestRow, page.paperRect(*page.find(QStringLiteral("ENG_NOTE"))).top());

    expectTextsKeepClearInDocuments(page, QStringLiteral("ENG_PANEL"));
}

// The motor's and the drive's inputs are told by their sources in effect, one line each.
TEST(EngineeringReport, MotorAndDriveSourcesEachInOneLine)
{
    ReportProject p(ApplicationKind::Pump);
    const QString plain = PrepareEnergyReport(withEngineering(p)).find(2, QStringLiteral("ENG_INPUTS2"))->text;
    EXPECT_TRUE(plain.contains(QStringLiteral("Motor efficiency: "))) << plain.toStdString();
    // Lines of the inputs text are separated by \r. By default the motor efficiency is from the
    // nameplate and the drive losses come from the generic table.
    EXPECT_TRUE(plain.contains(QStringLiteral("(nameplate)\rDrive losses: generic table\r"))) << plain.toStdString();
    // No raw placeholder token may remain in the printed text.
    EXPECT_FALSE(plain.contains(QStringLiteral("MOTORSRC")));

    EngineeringSettings settings;
    // Switches the motor to its class source and the drive to declared losses with a kVA rating;
    // all four texts must be accepted.
    ASSERT_TRUE(setEngineeringSetting(settings, EngineeringKey::MotorSource, QStringLiteral("class")));
    ASSERT_TRUE(setEngineeringSetting(settings, EngineeringKey::DriveSource, QStringLiteral("declared")));
    ASSERT_TRUE(setEngineeringSetting(settings, EngineeringKey::DriveKva, QStringLiteral("80")));
    ASSERT_TRUE(setEngineeringSetting(settings, EngineeringKey::DriveLosses,
                                      QStringLiteral("0.6;0.8;1.4;0.7;0.95;1.65;1.1;1.95")));
    ReportProject q(ApplicationKind::Pump);
    const ReportSources sources = withEngineering(q, settings);
    const QString declared = PrepareEnergyReport(sources).find(2, QStringLiteral("ENG_INPUTS2"))->text;
    // The printed lines must name these sources and values.
    EXPECT_TRUE(declared.contains(QStringLiteral("(IE3, 4 poles, 50 Hz)"))) << declared.toStdString();
    EXPECT_TRUE(declared.contains(QStringLiteral("Drive losses: declared, 1.95 % of 80.0 kVA at (90;100)")))
        << declared.toStdString();
}

// On a data sheet the page's first chart is head against flow with the operating points; on the
// generic curve it stays input power against flow.
TEST(EngineeringReport, ADataSheetShowsHeadAgainstFlow)
{
    ReportProject p(ApplicationKind::Pump);
    EngineeringSettings sheet;
    // The curve is chosen by number here and by text in sheetAndPeriods.
    sheet.set(EngineeringKey::Curve, 1);
    ASSERT_TRUE(setEngineeringSetting(sheet, EngineeringKey::CurvePoints,
                                      u"3.6:34.5:12;18:32.5:40;36:30:60;72:25:80;108:20:60"));
    sheet.set(EngineeringKey::DesignFlow, 72);
    sheet.set(EngineeringKey::DesignHead, 25);
    sheet.set(EngineeringKey::SystemStaticHead, 10);
    sheet.set(EngineeringKey::MinimumSpeed, 60);
    const ReportSources sources = withEngineering(p, sheet);
    // A refused analysis would not draw the data-sheet chart, so the refusals are printed on
    // failure.
    ASSERT_FALSE(sources.engineering->results.refused())
        << sources.engineering->results.refusals.join(QLatin1Char(' ')).toStdString();
    // The chart's SVG bytes carry its title text, so the chart chosen can be read from them.
    const QString withSheet = QString::fromUtf8(
        PrepareEnergyReport(sources).find(2, QStringLiteral("ENG_POWER_PICTURE"))->picture.svg());
    const QString generic = QString::fromUtf8(
        PrepareEnergyReport(withEngineering(p)).find(2, QStringLiteral("ENG_POWER_PICTURE"))->picture.svg());
    EXPECT_TRUE(withSheet.contains(QStringLiteral("Head against Flow")));
    EXPECT_FALSE(generic.contains(QStringLiteral("Head against Flow")));
    EXPECT_TRUE(generic.contains(QStringLiteral("Input Power against Flow")));
}

// Above the charts, what a reviewer asks of the figures: where the inputs came from, the causes
// of overstated savings each marked, and the NPV's P10 to P90 from a fixed count of draws on a
// fixed stream, so the same project prints the same page.
TEST(EngineeringReport, SourcesCausesAndTheSavingsRangeAboveTheCharts)
{
    ReportProject p;
    EngineeringSettings settings;
    // One input marked measured and one marked assumed; both must be named in the first review
    // line.
    settings.setSource(EngineeringKey::MotorLoad, InputSource::Measured);
    settings.setSource(ProjectInput::DutyCycle, InputSource::Assumed);
    const ReportSources sources = withEngineering(p, settings);
    const PreparedReport report = PrepareEnergyReport(sources);
    const QString review = report.find(2, QStringLiteral("ENG_BASIS"))->text;
    // The basis text holds three \r-separated lines: sources, causes of overstated savings and the
    // savings range.
    const QStringList lines = review.split(QLatin1Char('\r'));
    ASSERT_EQ(lines.size(), 3) << review.toStdString();
    EXPECT_EQ(lines[0], inputSourcesLine(*sources.engineering));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("measured: Motor load at full flow; assumed: Duty cycle")))
        << lines[0].toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("Causes of overstated savings. ")
                            + overstatementChecklistLine(sources.engineering->checklist));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("(load at full flow measured)")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Savings range, 2,000 draws (stream 1): NPV against ")
                                    + sources.engineering->inputs.title(sources.engineering->tornado.against)
                                    + QStringLiteral(" P10 ")))
        << lines[2].toStdString();
    // Preparing again must give the same text, so the random draws repeat exactly.
    EXPECT_EQ(PrepareEnergyReport(sources).find(2, QStringLiteral("ENG_BASIS"))->text, review);

    const ReportPage &page = report.pages[2].page;
    const auto frame = [&page](const char *name) { return page.paperRect(*page.find(QLatin1String(name))); };
    // Top-to-bottom order: note, basis, power chart, cash-flow chart, page label; 0.01 mm allows
    // for rounding at the note.
    EXPECT_LE(frame("ENG_NOTE").bottom(), frame("ENG_BASIS").top() + 0.01);
    EXPECT_LE(frame("ENG_BASIS").bottom(), frame("ENG_POWER_PICTURE").top());
    EXPECT_LE(frame("ENG_POWER_PICTURE").bottom(), frame("ENG_CASHFLOW_PICTURE").top());
    EXPECT_LE(frame("ENG_CASHFLOW_PICTURE").bottom(), frame("ENG_PAGE_LABEL").top());
}

// The notes above the charts lose no word: notes that fit their designed frame stay there; longer
// ones take the room the table leaves and keep the table's type; the rest continues on the next
// page under "Notes (continued)". No line is cut, none reaches the reviewer's lines.
TEST(EngineeringReport, NotesAreNeverCut)
{
    struct Case
    {
        const char *name;
        ApplicationKind kind;
        EngineeringSettings settings;
        bool customMethods;
        // designedFrame and continued are the expected layout outcomes for each case.
        bool designedFrame; // the notes fit the frame they always had (at the smallest type)
        bool continued;     // some of them continue on page 4
    };
    EngineeringSettings staticHead;
    staticHead.set(EngineeringKey::StaticHead, 40);
    // Only the two fullest cases, every method with static head or on a maker's curve, spill onto
    // page 4.
    const Case cases[] = {
        {"fan without static head", ApplicationKind::Fan, {}, false, false, false},
        {"fan with static head", ApplicationKind::Fan, staticHead, false, false, false},
        {"pump", ApplicationKind::Pump, {}, false, true, false},
        {"pump on a maker's curve with a tariff of periods", ApplicationKind::Pump, sheetAndPeriods(), false, false,
         false},
        {"fan with every method", ApplicationKind::Fan, {}, true, true, false},
        {"fan with every method and static head", ApplicationKind::Fan, staticHead, true, false, true},
        {"pump with every method on a maker's curve", ApplicationKind::Pump, sheetAndPeriods(), true, false, true},
    };
    // keep stores each rendered page from 3 on under the case name and page number.
    const TestPictures pictures;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReportProject p(c.kind);
        if (c.customMethods)
            withCustomMethods(p);
        const ReportSources sources = withEngineering(p, c.settings);
        const EngineeringAnalysis &data = *sources.engineering;
        const PreparedReport report = PrepareEnergyReport(sources);
        EXPECT_EQ(report.pageCount(), c.continued ? 4 : 3);
        // Skips the remaining checks when the page count is wrong, so page 4 is never indexed when
        // it is absent.
        if (report.pageCount() != (c.continued ? 4 : 3))
            continue;
        for (const PreparedPage &shown : report.pages)
            if (shown.number >= 3)
                pictures.keep(RenderPageImage(shown, 100),
                              QStringLiteral("%1-%2.png").arg(QString::fromLatin1(c.name)).arg(shown.number));
        const ReportPage &page = report.pages[2].page;
        const ReportObject &note = *page.find(QStringLiteral("ENG_NOTE"));
        const QRectF frame = page.paperRect(note);
        if (!c.continued) {
            // Whether the note kept its designed rect is checked only when nothing continues.
            EXPECT_EQ(note.rect == QRectF(2, 96, 192, 12), c.designedFrame) << note.rect.top();
        }

        // Every line shown whole, in the frame, below the table's rows and above the reviewer's lines.
        const QStringList lines = ObjectLines(note);
        // An ellipsis (U+2026) in a line would mean it was cut short.
        for (const QString &line : lines)
            EXPECT_FALSE(line.contains(QChar(0x2026))) << line.toStdString();
        // The note's lines, stacked at the font's line height plus the top pad, must fit the
        // frame's height.
        EXPECT_LE(lines.size() * LineHeightMm(note.font) + ReportTextTopPadMm, frame.height() + 0.01);
        if (!c.designedFrame) {
            // Notes that leave their designed frame take the table's 8-point type.
            EXPECT_EQ(note.font.pointSize, 8); // the table's type
        }
        double lowestRow = 0;
        for (const ReportObject &o : page.objects)
            if (o.visible && o.name.startsWith(QLatin1String("ENG_R")) && !o.text.isEmpty())
                lowestRow = std::max(lowestRow, page.paperRect(o).bottom());
        // The note starts at or below the last table row and ends above the basis lines.
        EXPECT_LE(lowestRow, frame.top());
        EXPECT_LE(frame.bottom(), page.paperRect(*page.find(QStringLiteral("ENG_BASIS"))).top() + 0.01);

        // The whole text, page 3 and page 4 together: the tariff first, every note of the analysis
        // and the reference curve.
        QString told = note.text;
        if (c.continued) {
            const ReportPage &next = report.pages[3].page;
            EXPECT_EQ(next.find(QStringLiteral("ENG_CONTINUED_TITLE"))->text, "Engineering Analysis (continued)");
            EXPECT_EQ(next.find(QStringLiteral("ENG_CONTINUED_PAGE_NUMBER"))->text, "4");
            EXPECT_EQ(next.find(QStringLiteral("ENG_NOTE_CONTINUED_HEAD"))->text, "Notes (continued)");
            EXPECT_EQ(next.find(QStringLiteral("ENG_MEASURED")), nullptr);
            const ReportObject &rest = *next.find(QStringLiteral("ENG_NOTE_CONTINUED"));
            // The continued notes use the table's 8-point type and must fit their frame uncut.
            EXPECT_EQ(rest.font.pointSize, 8);
            for (const QString &line : ObjectLines(rest))
                EXPECT_FALSE(line.contains(QChar(0x2026))) << line.toStdString();
            EXPECT_LE(ObjectLines(rest).size() * LineHeightMm(rest.font) + ReportTextTopPadMm,
                      next.paperRect(rest).height() + 0.01);
            // Page 3 ends with a whole sentence and says where the rest is.
            const QString pointer = QStringLiteral(". (Notes continue on the next page.)");
            // Page 3 must end with a full stop followed by the pointer to the next page.
            EXPECT_TRUE(note.text.endsWith(pointer)) << note.text.toStdString();
            // Chopping one character less than the pointer keeps its leading full stop, so "…end.
            // (Notes continue on the next page.)" leaves "…end." before the rest is appended.
            told.chop(pointer.size() - 1);
            told += QLatin1Char(' ') + rest.text;
            expectTextsKeepClearInDocuments(next, QStringLiteral("ENG_CONTINUED_PANEL"));
        }
        // Compared by words, since line breaks differ between the pages and the source notes.
        told = words(told);
        EXPECT_TRUE(told.startsWith(QStringLiteral("Tariff: "))) << told.toStdString();
        for (const QString &n : engineeringNotes(data))
            EXPECT_TRUE(told.contains(words(n))) << n.toStdString() << "\n" << told.toStdString();
        // The reference line, built with ',' as its separator, closes the text.
        EXPECT_TRUE(told.endsWith(words(engineeringReferenceLine(data, QLatin1Char(','))))) << told.toStdString();
        expectTextsKeepClearInDocuments(page, QStringLiteral("ENG_PANEL"));
    }
}

// Every method's name and every heading of the table in the table's type at its size, so each row
// and the heading row stand on one baseline; a custom title too long for its column shrinks every
// name with it.
TEST(EngineeringReport, TableNamesAndHeadingsShareOneType)
{
    struct Case
    {
        const char *name;
        ApplicationKind kind;
        QString custom2;
        // A size of 0 means the names are expected to shrink below 8 points.
        double size;
    };
    const Case cases[] = {
        {"fan", ApplicationKind::Fan, {}, 8},
        {"pump", ApplicationKind::Pump, {}, 8},
        {"custom methods", ApplicationKind::Fan, QStringLiteral("Eddy-current coupling"), 8},
        {"a long custom title", ApplicationKind::Fan, QStringLiteral("Eddy-current coupling with bypass"), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReportProject p(c.kind);
        // Overrides custom 2's title after withCustomMethods and reruns, so the table uses the new
        // title.
        if (!c.custom2.isEmpty()) {
            withCustomMethods(p);
            p.options.custom2Title = c.custom2;
            p.run(c.kind);
        }
        const ReportSources sources = withEngineering(p);
        const PreparedReport report = PrepareEnergyReport(sources);
        const ReportPage &page = report.pages[2].page;
        const int methods = static_cast<int>(sources.engineering->results.methods.size());
        const ReportObject &first = *page.find(engineeringCellName(1, 0));
        // A title too long for its column shrinks the first name below the table's 8 points.
        if (c.size > 0) {
            EXPECT_EQ(first.font.pointSize, c.size);
        } else {
            EXPECT_LT(first.font.pointSize, 8);
        }
        for (int row = 1; row <= methods; ++row) {
            const ReportObject &name = *page.find(engineeringCellName(row, 0));
            // Every name matches the first one's size and weight, so the rows share one baseline.
            EXPECT_EQ(name.font.pointSize, first.font.pointSize) << name.text.toStdString();
            EXPECT_EQ(name.font.bold, first.font.bold);
            if (c.size > 0) {
                EXPECT_FALSE(name.text.contains(QChar(0x2026))) << name.text.toStdString();
            }
        }
        for (int column = 0; column < EngineeringTableColumns; ++column) {
            const ReportObject &heading = *page.find(engineeringCellName(0, column));
            EXPECT_EQ(heading.font.pointSize, 8) << heading.text.toStdString();
            EXPECT_TRUE(heading.font.bold);
            // The heading row sits directly above row 1: its top equals row 1's top minus row 1's
            // height.
            EXPECT_EQ(heading.rect.top(), first.rect.top() - first.rect.height());
            EXPECT_FALSE(heading.text.contains(QChar(0x2026))) << heading.text.toStdString();
        }
        // Heading texts for the standard-cost and discounted-payback columns.
        EXPECT_EQ(page.find(engineeringCellName(0, 5))->text, "Standard $/Yr");
        EXPECT_EQ(page.find(engineeringCellName(0, 9))->text, "Disc. Payback");
    }
}
