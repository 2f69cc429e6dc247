// The outputs of report and summary: never over an input, never one name for two inputs, each
// input file once, and the files left out named with their real reasons wherever the results go.
#include "clirunner.h"

#include "cli_outputs.h"
#include "cli_summarypdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QString example(const char *file) { return QStringLiteral(PELNIX_SOURCE_DIR "/examples/") + QString::fromLatin1(file); }
QString fx(const char *name) { return CliRunner::fixture(QString::fromLatin1(name)); }

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A copy of `source` at `path` (folders made as needed).
QString copied(const QString &source, const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(QFile::copy(source, path)) << path.toStdString();
    return path;
}

TEST(CliSummaryOutput, PortfolioNeverReplacesAnInputAndIsNamedAsAPdf)
{
    CliRunner cli;
    const QString project = copied(example("fan-example.PXF"), cli.tempPath(QStringLiteral("plant.PXF")));
    const QByteArray before = contents(project);
    const QString link = cli.tempPath(QStringLiteral("portfolio.pdf"));
    ASSERT_TRUE(QFile::link(project, link));
    struct Case
    {
        QString output;
        const char *told;
    };
    const Case cases[] = {
        {project, "the output is one of the input files"},
        {link, "the output is one of the input files"},
        {cli.tempPath(QStringLiteral("portfolio.html")), "does not end in .pdf"},
    };
    for (const Case &c : cases) {
        const CliRun r = cli.run({QStringLiteral("summary"), project, QStringLiteral("-o"), c.output});
        EXPECT_EQ(r.status, 1) << c.output.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.told))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString(); // refused before anything ran
    }
    EXPECT_EQ(contents(project), before);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(cli.tempPath(QStringLiteral("portfolio.html"))));
}

// Two projects of one name in different folders: one report each, under names said in the output.
TEST(CliReportOutput, InputsOfOneNameGetReportsOfTheirOwn)
{
    CliRunner cli;
    const QString fan = copied(example("fan-example.PXF"), cli.tempPath(QStringLiteral("a/plant.PXF")));
    const QString pump = copied(example("pump-example.PXF"), cli.tempPath(QStringLiteral("b/plant.PXF")));
    const QString folder = cli.tempPath(QStringLiteral("reports"));
    const CliRun r = cli.run({QStringLiteral("report"), QStringLiteral("--jobs"), QStringLiteral("2"), fan, pump,
                              QStringLiteral("-o"), folder});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("plant-2.pdf"), QStringLiteral("plant.pdf")}));
    EXPECT_TRUE(r.out.contains(QStringLiteral("report: ") + folder + QStringLiteral("/plant.pdf\n")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("report: ") + folder + QStringLiteral("/plant-2.pdf\n")));
    EXPECT_TRUE(
        r.out.contains(QStringLiteral("note: another input is also named plant.pdf: this report is plant-2.pdf")))
        << r.out.toStdString();
    EXPECT_NE(contents(folder + QStringLiteral("/plant.pdf")), contents(folder + QStringLiteral("/plant-2.pdf")));

    // Picture pages: the second page of one report never takes the name of another's first page.
    const QString pictures = cli.tempPath(QStringLiteral("pictures"));
    const CliRun p = cli.run({QStringLiteral("report"), QStringLiteral("--format"), QStringLiteral("bmp"),
                              QStringLiteral("--dpi"), QStringLiteral("36"), fan, pump, QStringLiteral("-o"), pictures});
    ASSERT_EQ(p.status, 0) << p.err.toStdString();
    const QStringList pages = QDir(pictures).entryList(QDir::Files);
    EXPECT_EQ(pages.size(), 4) << pages.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(p.out.count(QStringLiteral("report: ")), 4);
}

TEST(CliOutputs, DistinctNamesCountEveryPageOfAPictureReport)
{
    const QStringList projects{QStringLiteral("/a/x.PXF"), QStringLiteral("/b/x.PXF"), QStringLiteral("/c/x-2.PXF"),
                               QStringLiteral("/d/X.pxf")};
    EXPECT_EQ(DistinctOutputNames(QStringLiteral("/out"), projects, ExportFormat::Pdf, 3),
              (QStringList{QStringLiteral("/out/x.pdf"), QStringLiteral("/out/x-2.pdf"),
                           QStringLiteral("/out/x-2-2.pdf"), QStringLiteral("/out/X-3.pdf")}));
    // x.gif, x-2.gif and x-3.gif are the pages of the first report.
    EXPECT_EQ(DistinctOutputNames(QStringLiteral("/out"), projects.mid(0, 2), ExportFormat::Gif, 3),
              (QStringList{QStringLiteral("/out/x.gif"), QStringLiteral("/out/x-4.gif")}));
}

// The same file under three names is summed once, and each repeat is said.
TEST(CliSummaryOutput, SameFileGivenTwiceCountsOnce)
{
    CliRunner cli;
    const QString project = copied(example("fan-example.PXF"), cli.tempPath(QStringLiteral("plant.PXF")));
    const QString viaDot = QFileInfo(project).path() + QStringLiteral("/./plant.PXF");
    const QString link = cli.tempPath(QStringLiteral("same.PXF"));
    ASSERT_TRUE(QFile::link(project, link));
    const CliRun r = cli.run(
        {QStringLiteral("summary"), QStringLiteral("--json"), project, viaDot, link, example("pump-example.PXF")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject doc = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(doc[QStringLiteral("projects")].toArray().size(), 2);
    EXPECT_EQ(doc[QStringLiteral("totals")].toObject()[QStringLiteral("projects")].toInt(), 2);
    EXPECT_TRUE(r.err.contains(viaDot + QStringLiteral(": the same file as ") + project + QStringLiteral(", counted once")))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(link + QStringLiteral(": the same file as ") + project + QStringLiteral(", counted once")));

    const QString pdf = cli.tempPath(QStringLiteral("portfolio.pdf"));
    ASSERT_EQ(cli.run({QStringLiteral("summary"), project, link, QStringLiteral("-o"), pdf}).status, 0);
    const QByteArray data = contents(pdf);
    EXPECT_EQ(data.count("/Type /Page\n") + data.count("/Type /Page>") + data.count("/Type /Page "), 3); // 1 + 2
}

// A file left out is named with the reason standard error gives, in every output form.
TEST(CliSummaryOutput, FilesLeftOutCarryTheirRealReasonInJsonAndCsv)
{
    CliRunner cli;
    const QStringList files{example("fan-example.PXF"), fx("duty-101.PXF"), fx("no-such-file.PXF")};
    const CliRun json = cli.run(QStringList{QStringLiteral("summary"), QStringLiteral("--json")} + files);
    EXPECT_EQ(json.status, 1);
    const QJsonArray failed = QJsonDocument::fromJson(json.out.toUtf8()).object()[QStringLiteral("failed")].toArray();
    ASSERT_EQ(failed.size(), 2);
    const QString dutyReason = failed[0].toObject()[QStringLiteral("reason")].toString();
    for (const QJsonValue &f : failed) {
        const QString file = f.toObject()[QStringLiteral("file")].toString();
        const QString reason = f.toObject()[QStringLiteral("reason")].toString();
        // Standard error says the same for the file, and more than the bare outcome.
        EXPECT_TRUE(json.err.contains(file + QStringLiteral(": ") + reason)) << reason.toStdString();
        EXPECT_TRUE(reason.contains(QStringLiteral(": "))) << reason.toStdString();
    }

    const CliRun csv = cli.run(QStringList{QStringLiteral("summary"), QStringLiteral("--csv")} + files);
    EXPECT_EQ(csv.status, 1);
    const QStringList lines = csv.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5) << csv.out.toStdString(); // header, project, two left out, totals
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(",messages,error")));
    const QStringList leftOut = lines.filter(QStringLiteral(",,,FAILED,"));
    ASSERT_EQ(leftOut.size(), 2);
    EXPECT_TRUE(leftOut[0].startsWith(fx("duty-101.PXF") + QLatin1Char(',')));
    EXPECT_TRUE(leftOut[0].contains(dutyReason)) << leftOut[0].toStdString();
    // Figures as the text gives them: cents, 0.1 kWh, never 17 digits.
    EXPECT_FALSE(csv.out.contains(QRegularExpression(QStringLiteral("[0-9]\\.[0-9]{4,}")))) << csv.out.toStdString();
    EXPECT_TRUE(lines[1].contains(QRegularExpression(QStringLiteral(",[0-9]+\\.[0-9]{2},"))));
}

// The portfolio's cover names what it leaves out, so its total is not read as every file given.
TEST(SummaryCover, ListsTheFilesLeftOutWithTheirReasons)
{
    SummaryRow row;
    row.file = QStringLiteral("/p/plant.PXF");
    row.project = QStringLiteral("Plant");
    SummaryTotals totals;
    totals.projects = 1;
    const std::vector<LeftOutFile> leftOut{{QStringLiteral("/p/tower.PXF"),
                                            QStringLiteral("the project names no fan or pump application")},
                                           {QStringLiteral("/p/duty.PXF"),
                                            QStringLiteral("the duty cycle does not add up to 100 %: Total is 101 %")}};
    const PreparedReport cover = SummaryCoverPages({row}, totals, leftOut, QLatin1Char(','));
    QStringList texts;
    for (const PreparedPage &page : cover.pages)
        for (const ReportObject &object : page.page.objects)
            texts << object.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("Total: 1 projects")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Left out: 2 files")));
    EXPECT_TRUE(texts.contains(QStringLiteral("tower.PXF: the project names no fan or pump application")));
    EXPECT_TRUE(texts.contains(QStringLiteral("duty.PXF: the duty cycle does not add up to 100 %: Total is 101 %")));
    // A blank line, the heading and one line per file.
    EXPECT_EQ(SummaryCoverPages({row}, totals, {}, QLatin1Char(',')).pages[0].page.objects.size() + 4,
              cover.pages[0].page.objects.size());
}

} // namespace
