#include "clirunner.h"
#include "cli_reportjob.h"
#include "cli_summaryrows.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

QString example(const char *file) { return QStringLiteral(PELNIX_SOURCE_DIR "/examples/") + QString::fromLatin1(file); }
QString fx(const char *name) { return CliRunner::fixture(QString::fromLatin1(name)); }

QByteArray contents(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

} // namespace

TEST(CliSummary, SortsBySavingsTotalsAndListsBrokenFilesWithExitOne)
{
    CliRunner cli;
    const QStringList files{fx("pump-small.PXF"), example("fan-example.PXF"), fx("cooling-tower.PXF"),
                            example("pump-example.PXF"), fx("no-such-file.PXF")};
    const CliRun json = cli.run(QStringList{QStringLiteral("summary"), QStringLiteral("--json")} + files);
    EXPECT_EQ(json.status, 1);
    const QJsonObject doc = QJsonDocument::fromJson(json.out.toUtf8()).object();
    const QJsonArray projects = doc[QStringLiteral("projects")].toArray();
    ASSERT_EQ(projects.size(), 3);
    double total = 0;
    for (qsizetype i = 0; i < projects.size(); ++i) {
        const QJsonObject p = projects[i].toObject();
        if (i > 0) {
            EXPECT_GE(projects[i - 1].toObject()[QStringLiteral("standard_savings")].toDouble(),
                      p[QStringLiteral("standard_savings")].toDouble());
        }
        EXPECT_NEAR(p[QStringLiteral("standard_savings")].toDouble(),
                    p[QStringLiteral("standard_alternative_annual_cost")].toDouble()
                        - p[QStringLiteral("standard_drive_annual_cost")].toDouble(),
                    1e-6);
        // No payback where the drive saves nothing.
        if (p[QStringLiteral("standard_savings")].toDouble() <= 0) {
            EXPECT_TRUE(p[QStringLiteral("standard_simple_payback_years")].isNull());
            EXPECT_EQ(p[QStringLiteral("standard_simple_payback_years_status")].toString(), QStringLiteral("none"));
        }
        EXPECT_FALSE(p[QStringLiteral("best_alternative_method")].toString().isEmpty());
        EXPECT_TRUE(p[QStringLiteral("messages")].isArray());
        total += p[QStringLiteral("standard_savings")].toDouble();
    }
    EXPECT_EQ(projects[0].toObject()[QStringLiteral("file")].toString(), example("fan-example.PXF"));
    EXPECT_EQ(projects[0].toObject()[QStringLiteral("application")].toString(), "FAN");
    EXPECT_EQ(projects[0].toObject()[QStringLiteral("customer")].toString(), "Example Foods Inc.");
    const QJsonObject totals = doc[QStringLiteral("totals")].toObject();
    EXPECT_EQ(totals[QStringLiteral("projects")].toInt(), 3);
    EXPECT_NEAR(totals[QStringLiteral("standard_savings")].toDouble(), total, 1e-6);
    const QJsonArray failed = doc[QStringLiteral("failed")].toArray();
    ASSERT_EQ(failed.size(), 2);
    EXPECT_EQ(failed[0].toObject()[QStringLiteral("file")].toString(), fx("cooling-tower.PXF"));
    EXPECT_EQ(failed[0].toObject()[QStringLiteral("reason")].toString(),
              "the project names no fan or pump application");
    EXPECT_TRUE(json.err.contains(fx("no-such-file.PXF")));

    const CliRun csv = cli.run(QStringList{QStringLiteral("summary"), QStringLiteral("--csv")} + files);
    EXPECT_EQ(csv.status, 1);
    const QStringList lines = csv.lines();
    ASSERT_GE(lines.size(), 7); // header, three projects, two files left out, totals
    EXPECT_TRUE(lines[0].startsWith("file,customer,project,application,hp,annual_hours,best_alternative,"
                                    "best_alternative_method,standard_drive_annual_cost"));
    // As many cells in every row as the header names (quoted texts may hold commas).
    const QRegularExpression quoted(QStringLiteral("\"[^\"]*\""));
    for (const QString &l : lines.filter(QRegularExpression(QStringLiteral(",(FAN|PUMP),|^TOTAL,"))))
        EXPECT_EQ(QString(l).remove(quoted).count(QLatin1Char(',')), lines[0].count(QLatin1Char(','))) << l.toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral(PELNIX_SOURCE_DIR)).size(), 5) << csv.out.toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral(",,,FAILED,")).size(), 2) << csv.out.toStdString();
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^TOTAL,"))).size(), 1);

    const CliRun good = cli.run({QStringLiteral("summary"), example("fan-example.PXF")});
    EXPECT_EQ(good.status, 0);
    EXPECT_TRUE(good.out.contains("Total: 1 projects"));
    EXPECT_TRUE(good.out.contains("Std savings"));
    EXPECT_TRUE(good.out.contains("Eng NPV"));
    EXPECT_EQ(cli.run({QStringLiteral("summary"), QStringLiteral("--json"), QStringLiteral("--csv"),
                       example("fan-example.PXF")})
                  .status,
              2);
}

TEST(CliSummary, PortfolioPdfHasTheCoverThenEveryProjectsPages)
{
    CliRunner cli;
    const QString pdf = cli.tempPath(QStringLiteral("portfolio.pdf"));
    const CliRun run = cli.run({QStringLiteral("summary"), example("fan-example.PXF"), example("pump-example.PXF"),
                                QStringLiteral("-o"), pdf});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QByteArray data = contents(pdf);
    EXPECT_TRUE(data.startsWith("%PDF"));
    EXPECT_EQ(data.count("/Type /Page\n") + data.count("/Type /Page>") + data.count("/Type /Page "), 5); // 1 + 2 × 2
}

// The reports are made on several threads ahead of the writing and written one project at a time:
// the document is the one a single thread writes, the projects in the cover's order.
TEST(CliSummary, PortfolioWrittenProjectByProjectIsTheSameOnAnyNumberOfThreads)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext not installed";
    CliRunner cli;
    const QStringList files{example("fan-example.PXF"), fx("cooling-tower.PXF"), example("pump-example.PXF"),
                            fx("pump-small.PXF"), fx("fan-default.PXF")};
    const auto textOf = [&](const char *jobs) {
        const QString pdf = cli.tempPath(QStringLiteral("portfolio-%1.pdf").arg(QLatin1String(jobs)));
        const CliRun run = cli.run(QStringList{QStringLiteral("summary"), QStringLiteral("--jobs"),
                                               QString::fromLatin1(jobs), QStringLiteral("-o"), pdf}
                                   + files);
        EXPECT_EQ(run.status, 1) << run.err.toStdString(); // the cooling tower is left out
        QProcess text;
        text.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.waitForFinished(60000));
        return QString::fromUtf8(text.readAllStandardOutput());
    };
    const QString serial = textOf("1");
    EXPECT_EQ(serial.count(QLatin1Char('\f')), 1 + 4 * 2);
    EXPECT_EQ(textOf("4"), serial);
    // Each project's pages follow the rows, largest savings first: its first page names it.
    const CliRun json = cli.run(QStringList{QStringLiteral("summary"), QStringLiteral("--json")} + files);
    const QJsonArray rows = QJsonDocument::fromJson(json.out.toUtf8()).object()[QStringLiteral("projects")].toArray();
    ASSERT_EQ(rows.size(), 4);
    const QStringList pages = serial.split(QLatin1Char('\f'));
    for (int project = 0; project < 4; ++project) {
        const QString name = rows[project].toObject()[QStringLiteral("project")].toString();
        if (!name.isEmpty()) {
            EXPECT_TRUE(pages[1 + 2 * project].contains(name)) << project << " " << name.toStdString();
        }
    }
}

TEST(CliReport, ManyFilesSideBySideGiveWhatOneAtATimeGives)
{
    CliRunner cli;
    const QStringList files{example("fan-example.PXF"), example("pump-example.PXF"), fx("pump-small.PXF"),
                            fx("fan-default.PXF"), fx("cooling-tower.PXF")};
    const auto runWith = [&](const char *jobs, const QString &folder) {
        return cli.run(QStringList{QStringLiteral("report"), QStringLiteral("--format"), QStringLiteral("bmp"),
                                   QStringLiteral("--dpi"), QStringLiteral("40"), QStringLiteral("--engineering"),
                                   QStringLiteral("--jobs"), QString::fromLatin1(jobs), QStringLiteral("-o"), folder}
                       + files);
    };
    const QString one = cli.tempPath(QStringLiteral("one")), many = cli.tempPath(QStringLiteral("many"));
    const CliRun serial = runWith("1", one);
    const CliRun parallel = runWith("4", many);
    EXPECT_EQ(serial.status, 1); // the cooling tower has no report
    EXPECT_EQ(parallel.status, serial.status);
    EXPECT_EQ(QString(parallel.out).replace(many, one), serial.out);
    EXPECT_EQ(QString(parallel.err).replace(many, one), serial.err);
    const QStringList written = QDir(one).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(written.size(), 12); // three pages each for four projects
    EXPECT_EQ(QDir(many).entryList(QDir::Files, QDir::Name), written);
    for (const QString &name : written)
        EXPECT_EQ(contents(many + QLatin1Char('/') + name), contents(one + QLatin1Char('/') + name))
            << name.toStdString();
}

// A table that shows no page prepares none: the file's estimate only, no graphs, no picture folder.
TEST(CliSummary, WithoutAPdfNoReportIsPrepared)
{
    const QString pump = QStringLiteral(PELNIX_SOURCE_DIR "/examples/pump-example.PXF");
    ReportJobSettings settings;
    settings.preparePages = false;
    const ReportJob bare = MakeReportJob(pump, settings);
    EXPECT_TRUE(bare.error.isEmpty()) << bare.error.toStdString();
    EXPECT_FALSE(bare.report.has_value());
    settings.preparePages = true;
    const ReportJob full = MakeReportJob(pump, settings);
    ASSERT_TRUE(full.report.has_value());
    // The figures the summary's row reads are the same either way.
    EXPECT_EQ(SummaryRowOf(bare, false).savings, SummaryRowOf(full, false).savings);
    EXPECT_EQ(SummaryRowOf(bare, false).netPresentValue, SummaryRowOf(full, false).netPresentValue);
}
