#include <gtest/gtest.h>

#include "engineeringpagechecks.h"
#include "reportfixture.h"
#include "engine/engineeringtexts.h"
#include "report/engineeringreport.h"
#include "report/exportlayout.h"
#include "report/reportlayer.h"
#include "setup/settingsstore.h"

namespace {

ReportSources withEngineering(const ReportProject &p, const EngineeringSettings &settings = {})
{
    ReportSources s = p.sources();
    s.engineering = AnalyzeEstimatedProject(p.kind, p.results, p.options, settings);
    return s;
}

} // namespace

TEST(EngineeringReport, TwoPagesByDefaultAndTheThirdWhenAsked)
{
    ReportProject p;
    const PreparedReport standard = PrepareEnergyReport(p.sources());
    EXPECT_EQ(standard.pageCount(), 2);
    EXPECT_EQ(standard.find(QStringLiteral("ENG_TITLE")), nullptr);

    // The setup flag is off in a fresh settings store.
    SettingsStore store;
    ProgramOptions options;
    SetupFields fields;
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
    EXPECT_EQ(report.find(2, QStringLiteral("PRINT_TITLE_FIELD3"))->text, p.sources().programTitle);
    EXPECT_EQ(report.find(2, QStringLiteral("ENG_PROJECT"))->text, "AHU-3 Supply Fan");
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
        const auto cell = [&](int row, int column) {
            const ReportObject *o = report.find(2, engineeringCellName(row, column));
            return o && o->visible ? o->text : QStringLiteral("<hidden>");
        };
        EXPECT_EQ(cell(0, 0), "Control Method");
        EXPECT_EQ(cell(0, 3), "Bill $/Yr");
        EXPECT_EQ(cell(0, 6), "Difference");
        const int rows = static_cast<int>(data.results.methods.size());
        EXPECT_EQ(rows, kind == ApplicationKind::Pump ? 3 : 4);
        EXPECT_EQ(cell(1, 0), "No Speed Control");
        EXPECT_EQ(cell(2, 0), "Variable Frequency Drive");
        EXPECT_EQ(cell(2, 7), "\u2013"); // the drive is not compared with itself
        EXPECT_EQ(cell(rows + 1, 0), "<hidden>");
        // Hand-checked relation: the drive's standard cost is the cube law's, so with 40 % static head
        // the engineering energy cost lies above it.
        const EngineeringMethodResult &drive = *data.results.method(EngineeringMethod::Drive);
        const double standard = data.standardCost[static_cast<size_t>(EngineeringMethod::Drive)];
        EXPECT_GT(drive.energyCost, standard);
        EXPECT_EQ(cell(2, 6), QString::number((drive.energyCost - standard) / standard * 100, 'f', 1) + " %");
        EXPECT_EQ(cell(2, 5), "$" + QLocale(QLocale::English).toString(qRound64(standard)));
        // The bill: energy and demand charges (no fixed charge, no carbon price: the total).
        EXPECT_EQ(cell(2, 3), "$" + QLocale(QLocale::English).toString(qRound64(drive.energyCost + drive.demandCost)));
        EXPECT_EQ(cell(2, 3), cell(2, 4));
        EXPECT_TRUE(report.find(2, QStringLiteral("ENG_NOTE"))->text.startsWith(QStringLiteral("Tariff: flat. ")));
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
    p.texts.setText(ProjectText::ProjectName, QStringLiteral("Northwestern Manufacturing Plant 4 Supply Fan"));
    p.run(ApplicationKind::Fan);
    const PreparedReport report = PrepareEnergyReport(withEngineering(p));
    ASSERT_EQ(report.pageCount(), 3);
    const ReportPage &page = report.pages[2].page;
    ASSERT_EQ(p.texts.text(ProjectText::ProjectName).size(), 45);

    double lowestRow = 0;
    for (const ReportObject &o : page.objects)
        if (o.visible && o.name.startsWith(QLatin1String("ENG_R")) && !o.text.isEmpty())
            lowestRow = std::max(lowestRow, page.paperRect(o).bottom());
    EXPECT_EQ(page.find(QStringLiteral("ENG_R6_C0"))->text, "Eddy-current coupling");
    EXPECT_LT(lowestRow, page.paperRect(*page.find(QStringLiteral("ENG_NOTE"))).top());

    expectTextsKeepClearInDocuments(page, QStringLiteral("ENG_PANEL"));
}

// The motor's and the drive's inputs are told by their sources in effect, one line each.
TEST(EngineeringReport, MotorAndDriveSourcesEachInOneLine)
{
    ReportProject p(ApplicationKind::Pump);
    const QString plain = PrepareEnergyReport(withEngineering(p)).find(2, QStringLiteral("ENG_INPUTS2"))->text;
    EXPECT_TRUE(plain.contains(QStringLiteral("Motor efficiency: "))) << plain.toStdString();
    EXPECT_TRUE(plain.contains(QStringLiteral("(nameplate)\rDrive losses: generic table\r"))) << plain.toStdString();
    EXPECT_FALSE(plain.contains(QStringLiteral("MOTORSRC")));

    EngineeringSettings settings;
    ASSERT_TRUE(setEngineeringSetting(settings, EngineeringKey::MotorSource, QStringLiteral("class")));
    ASSERT_TRUE(setEngineeringSetting(settings, EngineeringKey::DriveSource, QStringLiteral("declared")));
    ASSERT_TRUE(setEngineeringSetting(settings, EngineeringKey::DriveKva, QStringLiteral("80")));
    ASSERT_TRUE(setEngineeringSetting(settings, EngineeringKey::DriveLosses,
                                      QStringLiteral("0.6;0.8;1.4;0.7;0.95;1.65;1.1;1.95")));
    ReportProject q(ApplicationKind::Pump);
    const ReportSources sources = withEngineering(q, settings);
    const QString declared = PrepareEnergyReport(sources).find(2, QStringLiteral("ENG_INPUTS2"))->text;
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
    sheet.set(EngineeringKey::Curve, 1);
    ASSERT_TRUE(setEngineeringSetting(sheet, EngineeringKey::CurvePoints,
                                      u"3.6:34.5:12;18:32.5:40;36:30:60;72:25:80;108:20:60"));
    sheet.set(EngineeringKey::DesignFlow, 72);
    sheet.set(EngineeringKey::DesignHead, 25);
    sheet.set(EngineeringKey::SystemStaticHead, 10);
    sheet.set(EngineeringKey::MinimumSpeed, 60);
    const ReportSources sources = withEngineering(p, sheet);
    ASSERT_FALSE(sources.engineering->results.refused())
        << sources.engineering->results.refusals.join(QLatin1Char(' ')).toStdString();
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
    settings.setSource(EngineeringKey::MotorLoad, InputSource::Measured);
    settings.setSource(ProjectInput::DutyCycle, InputSource::Assumed);
    const ReportSources sources = withEngineering(p, settings);
    const PreparedReport report = PrepareEnergyReport(sources);
    const QString review = report.find(2, QStringLiteral("ENG_BASIS"))->text;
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
    EXPECT_EQ(PrepareEnergyReport(sources).find(2, QStringLiteral("ENG_BASIS"))->text, review);

    const ReportPage &page = report.pages[2].page;
    const auto frame = [&page](const char *name) { return page.paperRect(*page.find(QLatin1String(name))); };
    EXPECT_LE(frame("ENG_NOTE").bottom(), frame("ENG_BASIS").top() + 0.01);
    EXPECT_LE(frame("ENG_BASIS").bottom(), frame("ENG_POWER_PICTURE").top());
    EXPECT_LE(frame("ENG_POWER_PICTURE").bottom(), frame("ENG_CASHFLOW_PICTURE").top());
    EXPECT_LE(frame("ENG_CASHFLOW_PICTURE").bottom(), frame("ENG_PAGE_LABEL").top());
}
