// The engineering part's page of measured data: the summary of the trend applied to the project.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include "engineeringpagechecks.h"
#include "reportfixture.h"
#include "engine/measuredtexts.h"
#include "report/engineeringreport.h"
#include "report/graphpicture.h"
#include "report/measuredcharts.h"
#include "report/exportformats.h"
#include "report/reportlayer.h"
#include "support/pumpyeartrend.h"
#include "support/testpictures.h"

namespace {

ReportSources withTrend(const ReportProject &p, const std::optional<TrendSummary> &measured)
{
    ReportSources s = p.sources();
    s.engineering = AnalyzeEstimatedProject(p.kind, p.results, p.options, EngineeringSettings{});
    s.measured = measured;
    return s;
}

QStringList blockLines(const PreparedReport &report)
{
    const ReportObject *block = report.find(3, QStringLiteral("ENG_MEASURED"));
    return block ? block->text.split(QLatin1Char('\r')) : QStringList{QStringLiteral("<no block>")};
}

// A text whose '~' stands for a no-break space.
QString held(const char *text) { return QString::fromUtf8(text).replace(u'~', QChar(0x00A0)); }

const QString Source = held("Trend pump-2024.csv (speed), 2024-01-01~00:00 to 2025-01-01~00:00.");
const QString Coverage = held(
    "527,040~rows over 8,784.0~h, running 6,000.0~h (5,984~h a year); gaps:~2 (36.50~h); bad rows:~17.");
const QString Fit = held("Measured power: P~=~1.200~+~28.500~x³~kW, R²~0.9700, CV(RMSE)~6.10~%, NMBE~0.00~%, "
                         "ρ~0.620, n~360,000, n′~84,444.4.");
const QString Calibration = held("Against the model's drive: NMBE~3.10~%, CV(RMSE)~12.20~% (hourly limits ±10~% and "
                                 "30~%: met), calibration factor~1.031.");
const QString Saved = held("Savings against the throttling valve: baseline 180,000~kWh, drive 95,000~kWh, saved "
                           "85,000~kWh (47.2~%)");
const QString Uncertain = held(" ±~1,046~kWh (U~1.2~% at 90~% confidence, t~1.645, m~359,016).");

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The analysis page is full: a trend's data continue the engineering part on a page of their own,
// and the analysis page stays as it is without one, object for object and pixel for pixel.
TEST(MeasuredReport, ATrendContinuesTheEngineeringPartOnAPageOfItsOwn)
{
    ReportProject p;
    const PreparedReport without = PrepareEnergyReport(withTrend(p, std::nullopt));
    ASSERT_EQ(without.pageCount(), 3);
    for (const PreparedPage &page : without.pages)
        for (const ReportObject &o : page.page.objects)
            EXPECT_FALSE(o.name.startsWith(QLatin1String("ENG_MEASURED"))) << o.name.toStdString();

    const PreparedReport report = PrepareEnergyReport(withTrend(p, pumpYearTrend()));
    ASSERT_EQ(report.pageCount(), 4);
    const ReportPage &analysis = report.pages[2].page;
    ASSERT_EQ(analysis.objects.size(), without.pages[2].page.objects.size());
    for (size_t i = 0; i < analysis.objects.size(); ++i) {
        const ReportObject &a = analysis.objects[i];
        const ReportObject &b = without.pages[2].page.objects[i];
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.rect, b.rect) << a.name.toStdString();
        EXPECT_EQ(a.text, b.text) << a.name.toStdString();
        EXPECT_EQ(a.font.pointSize, b.font.pointSize) << a.name.toStdString();
    }
    EXPECT_EQ(RenderPageImage(report.pages[2], 60), RenderPageImage(without.pages[2], 60));

    EXPECT_EQ(report.pages[3].number, 4);
    const auto text = [&report](const char *name) {
        const ReportObject *o = report.find(3, QLatin1String(name));
        return o ? o->text : QStringLiteral("<none>");
    };
    EXPECT_EQ(text("ENG_CONTINUED_PAGE_NUMBER"), "4");
    EXPECT_EQ(text("ENG_CONTINUED_TITLE"), "Engineering Analysis (continued)");
    EXPECT_EQ(text("ENG_CONTINUED_PROJECT"), "AHU-3 Supply Fan");
    EXPECT_EQ(text("ENG_MEASURED_HEAD"), "Measured Data");
    EXPECT_EQ(text("PRINT_TITLE_FIELD4"), p.sources().programTitle);
    const QString chart = QString::fromUtf8(report.find(3, QStringLiteral("ENG_MEASURED_PICTURE"))->picture.svg());
    EXPECT_TRUE(chart.contains(QStringLiteral("Speed against Time")));
    EXPECT_TRUE(chart.contains(QStringLiteral("Days from the trend")));
    const QString duty = QString::fromUtf8(report.find(3, QStringLiteral("ENG_MEASURED_DUTY_PICTURE"))->picture.svg());
    EXPECT_TRUE(duty.contains(QStringLiteral("Hours per Flow Step (duty %)")));
    EXPECT_TRUE(duty.contains(QStringLiteral("2784 h")));
}

// The block tells what the summary holds, each figure once, and leaves out the lines of figures
// the trend did not give: no power column, no fit and no calibration; no project, no savings.
TEST(MeasuredReport, TheBlockTellsTheFiguresTheSummaryHolds)
{
    struct Case
    {
        const char *name;
        std::function<void(TrendSummary &)> change;
        QStringList lines;
    };
    const QString saved = Saved;
    const Case cases[] = {
        {"full", [](TrendSummary &) {}, {Source, Coverage, Fit, Calibration, saved + Uncertain}},
        {"name only, whatever folder the file carries",
         [](TrendSummary &s) { s.fileName = QStringLiteral("C:\\Trends\\2024/pump-2024.csv"); },
         {Source, Coverage, Fit, Calibration, saved + Uncertain}},
        {"no power column",
         [](TrendSummary &s) {
             s.fit.reset();
             s.calibration.reset();
             s.savings.reset();
         },
         {Source, Coverage}},
        {"flow without power",
         [](TrendSummary &s) {
             s.speed = false;
             s.fit.reset();
             s.calibration.reset();
             s.savings.reset();
         },
         {held("Trend pump-2024.csv (flow), 2024-01-01~00:00 to 2025-01-01~00:00."), Coverage}},
        {"power without a project",
         [](TrendSummary &s) {
             s.calibration.reset();
             s.savings.reset();
         },
         {Source, Coverage, Fit}},
        {"uncertainty above the limit",
         [](TrendSummary &s) {
             s.savings->uncertainty = 0.62;
             s.savings->confidence = 0.95;
             s.savings->t = 1.96;
         },
         {Source, Coverage, Fit, Calibration,
          saved + held(" ±~52,700~kWh (U~62.0~% at 95~% confidence, t~1.960, m~359,016)."),
          held("The savings uncertainty is above Guideline~14's limit of 50~%: the savings are not established.")}},
        {"too few points for an uncertainty",
         [](TrendSummary &s) {
             s.savings->uncertainty.reset();
             s.savings->t.reset();
         },
         {Source, Coverage, Fit, Calibration, saved + QStringLiteral(", no uncertainty given.")}},
        {"not calibrated",
         [](TrendSummary &s) {
             s.calibration->nmbe = -0.105;
             s.calibration->factor = 0.87;
         },
         {Source, Coverage, Fit,
          held("Against the model's drive: NMBE~-10.50~%, CV(RMSE)~12.20~% (hourly limits ±10~% and 30~%: not met), "
               "calibration factor~0.870."),
          saved + Uncertain}},
    };
    ReportProject p(ApplicationKind::Pump);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TrendSummary s = pumpYearTrend();
        c.change(s);
        const PreparedReport report = PrepareEnergyReport(withTrend(p, s));
        ASSERT_EQ(report.pageCount(), 4);
        EXPECT_EQ(blockLines(report), c.lines) << blockLines(report).join(QLatin1Char('\n')).toStdString();
        // The value against time is drawn whatever the trend measured.
        EXPECT_TRUE(report.find(3, QStringLiteral("ENG_MEASURED_PICTURE"))->picture.isSvg());
    }
}

// A line breaks between items only: no label is left at a line's end without its figure, no unit
// begins a line and no number breaks at its groups, whatever width the texts are wrapped in.
TEST(MeasuredReport, ALabelKeepsItsFigureWhereALineBreaks)
{
    static const QRegularExpression label(QStringLiteral(
        "^(n′|n|R²|ρ|\\(U|U|t|m|NMBE|CV\\(RMSE\\)|P|=|\\+|±|±10|factor|gaps:|rows:|\\d{4}-\\d\\d-\\d\\d)$"));
    static const QRegularExpression unit(QStringLiteral("^(%|kWh|h\\b|x³|\\d\\d:\\d\\d)"));
    TrendSummary s = pumpYearTrend();
    s.savings->uncertainty = 0.62;
    for (const QChar sep : {QLatin1Char(','), QLatin1Char(' ')}) {
        const QStringList lines = measuredTexts(s, sep).lines();
        ASSERT_EQ(lines.size(), 6);
        for (const QString &line : lines) {
            const QStringList pieces = line.split(QLatin1Char(' '));
            for (qsizetype i = 0; i < pieces.size(); ++i) {
                const QString &piece = pieces[i];
                EXPECT_FALSE(label.match(piece).hasMatch()) << piece.toStdString() << " in " << line.toStdString();
                EXPECT_FALSE(unit.match(piece).hasMatch()) << piece.toStdString() << " in " << line.toStdString();
                if (i > 0 && !piece.isEmpty() && !pieces[i - 1].isEmpty()) {
                    EXPECT_FALSE(piece.front().isDigit() && pieces[i - 1].back().isDigit())
                        << pieces[i - 1].toStdString() << " " << piece.toStdString();
                }
            }
        }
    }
}

// The hours per flow step as the window's histogram tells them: one bar a step from 100 % down to
// 10 % and then "off", the duty under each step's name and the hours not running under "off".
TEST(MeasuredReport, HoursPerFlowStepAsBarsWithTheDutyUnderEachStep)
{
    const TrendSummary s = pumpYearTrend();
    const ChartModel c = measuredDutyChart(s);
    EXPECT_EQ(c.kind, SeriesKind::Bar);
    EXPECT_EQ(c.title, QStringLiteral("Hours per Flow Step (duty %)"));
    EXPECT_EQ(c.categories, (QStringList{"100\n20 %", "90\n0 %", "80\n30 %", "70\n0 %", "60\n25 %", "50\n0 %",
                                         "40\n25 %", "30\n0 %", "20\n0 %", "10\n0 %", "off\n2784 h"}));
    int shown = 0;
    for (const ChartSeries &series : c.series)
        shown += series.visible;
    ASSERT_EQ(shown, 1);
    QVector<QPointF> expected;
    for (int step = 0; step < 11; ++step)
        expected << QPointF(step + 1, s.hours[static_cast<size_t>(step)]);
    EXPECT_EQ(c.series[0].points, expected);

    // Drawn with the report's renderer, the two lines of each name below the axis and above its
    // title: the picture differs from one whose names hold one line.
    ChartModel oneLine = c;
    for (QString &name : oneLine.categories)
        name = name.section(QLatin1Char('\n'), 0, 0);
    const QSize pixels = ReportPicturePixels(QSizeF(180.9, 50));
    EXPECT_NE(ReportChartPicture(c, pixels, ReportGraphScale).toImage(pixels),
              ReportChartPicture(oneLine, pixels, ReportGraphScale).toImage(pixels));
}

// The block keeps the inputs' size and every line, however long the trend's name and the savings'
// warning make it; the chart follows below it and ends above the footer; no text covers another.
TEST(MeasuredReport, TheBlockKeepsItsSizeAndTheChartFollowsIt)
{
    const TestPictures pictures;
    ReportProject p;
    TrendSummary longest = pumpYearTrend();
    longest.fileName = QStringLiteral("north-plant-building-7-ahu-3-supply-fan-vfd-speed-and-power-trend-export-from-"
                                      "the-building-management-system-2024-01-01-to-2024-12-31.csv");
    longest.savings->uncertainty = 0.62;
    TrendSummary shortest = pumpYearTrend();
    shortest.fit.reset();
    shortest.calibration.reset();
    shortest.savings.reset();
    const std::vector<TrendSummary> summaries{pumpYearTrend(), longest, shortest};
    for (size_t i = 0; i < summaries.size(); ++i) {
        const TrendSummary &s = summaries[i];
        SCOPED_TRACE(i);
        const PreparedReport report = PrepareEnergyReport(withTrend(p, s));
        const ReportPage &page = report.pages[3].page;
        const ReportObject &block = *page.find(QStringLiteral("ENG_MEASURED"));
        EXPECT_EQ(block.font.pointSize, 10);
        const QStringList lines = ObjectLines(block);
        // Nothing cut: the lines hold the whole text (a name too long for a line is broken inside).
        const auto letters = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))).toStdString(); };
        EXPECT_EQ(letters(lines.join(QString())), letters(block.text));
        const auto frame = [&page](const char *name) { return page.paperRect(*page.find(QLatin1String(name))); };
        EXPECT_LE(lines.size() * LineHeightMm(block.font) + ReportTextTopPadMm, frame("ENG_MEASURED").height());
        EXPECT_LE(frame("ENG_MEASURED_HEAD").bottom(), frame("ENG_MEASURED").top());
        EXPECT_LE(frame("ENG_MEASURED").bottom(), frame("ENG_MEASURED_PICTURE").top());
        EXPECT_GE(frame("ENG_MEASURED").bottom() + 6, frame("ENG_MEASURED_PICTURE").top()); // right below it
        // The hours per flow step below the value against time, both as wide as the page's other
        // charts, at least as tall, and above the footer.
        EXPECT_LE(frame("ENG_MEASURED_PICTURE").bottom(), frame("ENG_MEASURED_DUTY_PICTURE").top());
        EXPECT_GE(frame("ENG_MEASURED_PICTURE").bottom() + 6, frame("ENG_MEASURED_DUTY_PICTURE").top());
        EXPECT_LE(frame("ENG_MEASURED_DUTY_PICTURE").bottom(), frame("ENG_CONTINUED_PAGE_LABEL").top());
        for (const char *chart : {"ENG_MEASURED_PICTURE", "ENG_MEASURED_DUTY_PICTURE"}) {
            EXPECT_TRUE(frame("ENG_CONTINUED_PANEL").contains(frame(chart))) << chart;
            EXPECT_GE(frame(chart).height(), 50) << chart;
            EXPECT_DOUBLE_EQ(frame(chart).width(), 180.9) << chart;
        }
        expectTextsKeepClearInDocuments(page, QStringLiteral("ENG_CONTINUED_PANEL"));
        if (i == 1)
            pictures.keep(RenderPageImage(report.pages[3], 100), QStringLiteral("measured-page.png"));
    }
}

// The documents that carry the report's pages carry the block's lines too.
TEST(MeasuredReport, EveryDocumentFormatCarriesTheBlock)
{
    ReportProject p;
    p.writeGraphPictures();
    const PreparedReport report = PrepareEnergyReport(withTrend(p, pumpYearTrend()));
    const QStringList lines = ObjectLines(*report.find(3, QStringLiteral("ENG_MEASURED")));
    ASSERT_GE(lines.size(), 5);

    const QString html = p.dir.filePath(QStringLiteral("r.html"));
    ASSERT_TRUE(ExportPreparedReport(report, ExportFormat::Html, html).ok);
    QXmlStreamReader xml(readAll(html));
    int pages = 0;
    QStringList texts;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement())
            pages += xml.attributes().value(QStringLiteral("class")) == QLatin1String("page");
        else if (xml.isCharacters())
            texts << xml.text().toString();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(pages, 4);
    for (const QString &line : lines)
        EXPECT_TRUE(texts.contains(line)) << line.toStdString();

    const QString rtf = p.dir.filePath(QStringLiteral("r.rtf"));
    ASSERT_TRUE(ExportPreparedReport(report, ExportFormat::Rtf, rtf).ok);
    const QByteArray rtfBytes = readAll(rtf);
    // A no-break space as RTF's own, so that no reader shows a stand-in for it.
    EXPECT_TRUE(rtfBytes.contains("Trend pump-2024.csv (speed), 2024-01-01\\~00:00 to 2025-01-01\\~00:00."));
    EXPECT_FALSE(rtfBytes.contains("\\u160?"));
    // ρ and n′ as the characters they are.
    EXPECT_TRUE(rtfBytes.contains("\\u961?"));
    EXPECT_TRUE(rtfBytes.contains("\\u8242?"));

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext not installed";
    const QString pdf = p.dir.filePath(QStringLiteral("r.pdf"));
    ASSERT_TRUE(ExportPreparedReport(report, ExportFormat::Pdf, pdf).ok);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("4"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString page4 = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    for (const QString &line : lines)
        EXPECT_TRUE(page4.contains(line.simplified())) << line.toStdString() << "\n" << page4.toStdString();
    EXPECT_FALSE(page4.contains(QChar(0x00C2))) << page4.toStdString(); // no no-break space read as Latin-1
}
