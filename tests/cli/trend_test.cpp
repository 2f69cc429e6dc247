#include "clirunner.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <cmath>
#include <vector>

namespace {

QString fx(const char *name) { return CliRunner::fixture(QString::fromLatin1(name)); }

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A week of hourly rows: each day 0–5 h off, 6–11 h at 50 %, 12–17 h at 100 %, 18–23 h at 80 %
// speed, with a measured power of exactly 2 + 30 x³ kW while running.
QByteArray weekTrend()
{
    QByteArray text = "Time;Speed %;Power kW\n";
    const QDateTime start(QDate(2024, 6, 3), QTime(0, 0), Qt::UTC);
    for (int hour = 0; hour < 7 * 24; ++hour) {
        const int h = hour % 24;
        const double speed = h < 6 ? 0 : h < 12 ? 50 : h < 18 ? 100 : 80;
        const double kw = speed == 0 ? 0 : 2 + 30 * std::pow(speed / 100, 3);
        text += start.addSecs(hour * 3600).toString(QStringLiteral("dd.MM.yyyy HH:mm")).toUtf8() + ';'
                + QByteArray::number(speed).replace('.', ',') + ';' + QByteArray::number(kw, 'f', 6).replace('.', ',')
                + '\n';
    }
    return text;
}

class PelnixCliTrend : public ::testing::Test
{
protected:
    void SetUp() override
    {
        trend = cli.tempPath(QStringLiteral("week.csv"));
        writeFile(trend, weekTrend());
        project = cli.tempPath(QStringLiteral("fan.PXF"));
        writeFile(project, readAll(fx("fan-default.PXF")));
    }
    CliRunner cli;
    QString trend, project;
};

TEST_F(PelnixCliTrend, TextShowsHoursDutyScheduleAndFit)
{
    const CliRun r = cli.run({QStringLiteral("trend"), trend, QStringLiteral("--speed"), QStringLiteral("Speed %"),
                              QStringLiteral("--power"), QStringLiteral("3")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    const QStringList lines = r.lines();
    for (const char *line :
         {"span: 168.00 h  running: 126.00 h  median interval: 60.00 min",
          "annual running hours: 6570.0  offered: 20 h/day, 7 days/week, 47 weeks/year = 6580 h",
          " 100      42.00      34  ########################################",
          "  80      42.00      33  ########################################",
          "  50      42.00      33  ########################################", "  40       0.00       0",
          " off      42.00          ########################################", "gaps: 0 (0.00 h)", "bad rows: 0",
          "above range: 0",
          "fit: P = 2.000 + 30.000 x³ kW  R² 1.0000  CV(RMSE) 0.00 %  NMBE 0.00 %  rho 0.000  n 126  "
          "n' 126.0"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line << "\n" << r.out.toStdString();
}

TEST_F(PelnixCliTrend, JsonGivesTheFixedNames)
{
    const CliRun r = cli.run({QStringLiteral("trend"), trend, QStringLiteral("--speed=2"), QStringLiteral("--power=3"),
                              QStringLiteral("--project"), project, QStringLiteral("--confidence"),
                              QStringLiteral("95"), QStringLiteral("--json")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    for (const char *key : {"hours", "duty", "running_hours", "span_hours", "annual_running_hours", "gaps", "bad_rows",
                            "bad_lines", "above_range", "messages", "calibration", "fit", "savings"})
        EXPECT_TRUE(o.contains(QLatin1String(key))) << key;
    const QJsonObject hours = o[QStringLiteral("hours")].toObject();
    EXPECT_EQ(hours.keys().size(), 11);
    EXPECT_EQ(hours[QStringLiteral("off")].toDouble(), 42);
    EXPECT_EQ(hours[QStringLiteral("100")].toDouble(), 42);
    const QJsonObject duty = o[QStringLiteral("duty")].toObject();
    EXPECT_EQ(duty.keys().size(), 10);
    EXPECT_EQ(duty[QStringLiteral("100")].toInt(), 34);
    EXPECT_EQ(duty[QStringLiteral("80")].toInt(), 33);
    EXPECT_EQ(duty[QStringLiteral("10")].toInt(), 0);
    EXPECT_EQ(o[QStringLiteral("annual_running_hours")].toDouble(), 6570);
    for (const char *key : {"n", "nmbe", "cv_rmse", "factor"})
        EXPECT_TRUE(o[QStringLiteral("calibration")].toObject().contains(QLatin1String(key))) << key;
    const QJsonObject fit = o[QStringLiteral("fit")].toObject();
    for (const char *key : {"beta0", "beta1", "r2", "cv_rmse", "nmbe", "rho", "n", "n_eff"})
        EXPECT_TRUE(fit.contains(QLatin1String(key))) << key;
    EXPECT_NEAR(fit[QStringLiteral("beta1")].toDouble(), 30, 1e-6);
    const QJsonObject savings = o[QStringLiteral("savings")].toObject();
    for (const char *key : {"baseline_method", "baseline_kwh", "drive_kwh", "kwh_saved", "fraction", "confidence", "t",
                            "m", "uncertainty"})
        EXPECT_TRUE(savings.contains(QLatin1String(key))) << key;
    EXPECT_EQ(savings[QStringLiteral("baseline_method")].toString(), QStringLiteral("damper"));
    EXPECT_EQ(savings[QStringLiteral("confidence")].toDouble(), 95);
    EXPECT_EQ(savings[QStringLiteral("m")].toDouble(), 6570); // a year's running hours of one-hour intervals
    // Drive energy from the fit over the duty cycle: 6570 h × Σ d_i (2 + 30 n_i³) on the fan's curve.
    EXPECT_GT(savings[QStringLiteral("drive_kwh")].toDouble(), 6570 * 2);
    // An exact fit has no error: U is 0.
    EXPECT_NEAR(savings[QStringLiteral("uncertainty")].toDouble(), 0, 1e-6);
    EXPECT_FALSE(o[QStringLiteral("applied")].toBool());
    EXPECT_EQ(readAll(project), readAll(fx("fan-default.PXF"))); // nothing written without --apply
}

TEST_F(PelnixCliTrend, ApplyWritesTheDutyCycleAndTheHours)
{
    struct Case
    {
        QStringList extra;
        std::vector<const char *> hours; // the project's hours afterwards
        bool hoursMeasured;              // whether their source is then "measured"
    } cases[] = {{{}, {"A1-01=20;", "A1-02=7;", "A1-03=47;"}, true},
                 {{QStringLiteral("--keep-hours")}, {"A1-01=24;", "A1-02=7;", "A1-03=52;"}, false}};
    for (const Case &c : cases) {
        writeFile(project, readAll(fx("fan-default.PXF")));
        const CliRun r = cli.run(QStringList{QStringLiteral("trend"), trend, QStringLiteral("--speed"),
                                             QStringLiteral("2"), QStringLiteral("--project"), project,
                                             QStringLiteral("--apply")}
                                 + c.extra);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const QByteArray written = readAll(project);
        std::vector<const char *> expected = c.hours;
        for (const char *duty :
             {"A1-10=34;", "A1-11=0;", "A1-12=33;", "A1-13=0;", "A1-14=0;", "A1-15=33;", "A1-16=0;", "A1-19=0;"})
            expected.push_back(duty);
        // The rest of the project is as it was: its price, its texts.
        expected.push_back("A1-04=10.00;");
        expected.push_back("Supply fan AHU-3");
        // The trend's summary beside them: its file, span and hours per step.
        for (const char *line : {"[MEASURED]\r\n", "FILE=week.csv\r\n", "VALUE=speed\r\n", "ROWS=168\r\n",
                                 "HOURS=168;126;6570\r\n", "STEPHOURS=42;0;42;0;0;42;0;0;0;0;42\r\n"})
            expected.push_back(line);
        // What came from the trend is marked as measured for a reviewer.
        expected.push_back("SOURCE.DUTY=measured\r\n");
        for (const char *line : expected)
            EXPECT_TRUE(written.contains(line)) << line << "\n" << written.toStdString();
        EXPECT_EQ(written.contains("SOURCE.HOURS=measured\r\n"), c.hoursMeasured) << written.toStdString();
        const CliRun check = cli.run({QStringLiteral("estimate"), project});
        EXPECT_EQ(check.status, 0) << check.err.toStdString();
    }
}

TEST_F(PelnixCliTrend, BadTrendsAreToldAndChangeNothing)
{
    QByteArray manyBad = "time,speed\n";
    for (int i = 0; i < 22; ++i)
        manyBad += "not a time,50\n";
    struct Case
    {
        QByteArray bytes;
        QString column;
        QString message;
    } cases[] = {
        {"", QStringLiteral("speed"), QStringLiteral("the file is empty")},
        {manyBad, QStringLiteral("speed"),
         QStringLiteral("the file has no usable row: 22 rows could not be read (lines 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, "
                        "12, 13, 14, 15, 16, 17, 18, 19, 20, 21, …)")},
        {QByteArray("\x7F"
                    "ELF\0\0\0\x02",
                    8),
         QStringLiteral("speed"), QStringLiteral("the file is not a text file (it holds binary data)")},
        {"time,speed\n2024-01-01 00:00,50\n", QStringLiteral("rpm"),
         QStringLiteral("the speed column \"rpm\" is not in the file (its columns: time, speed)")},
        {"time,damper position\n2024-01-01 00:00,50\n", QStringLiteral("2"),
         QStringLiteral("the column \"damper position\" is a valve or damper position, which is not a flow or a "
                        "speed: give a flow or speed column")},
    };
    const QString bad = cli.tempPath(QStringLiteral("bad.csv"));
    for (const Case &c : cases) {
        writeFile(bad, c.bytes);
        const CliRun r = cli.run({QStringLiteral("trend"), bad, QStringLiteral("--speed"), c.column,
                                  QStringLiteral("--project"), project, QStringLiteral("--apply")});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, QString());
        EXPECT_EQ(r.err, QStringLiteral("pelnix-cli: %1: %2\n").arg(bad, c.message));
        EXPECT_EQ(readAll(project), readAll(fx("fan-default.PXF")));
    }
    const CliRun missing = cli.run({QStringLiteral("trend"), cli.tempPath(QStringLiteral("none.csv")),
                                    QStringLiteral("--speed"), QStringLiteral("2")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("the trend could not be opened"))) << missing.err.toStdString();
}

TEST_F(PelnixCliTrend, BadRowsAreCountedOnStandardError)
{
    writeFile(trend, "time,speed\n2024-01-01 00:00,50\n2024-01-01 00:30,\n2024-01-01 01:00,50\n");
    const CliRun r = cli.run({QStringLiteral("trend"), trend, QStringLiteral("--speed"), QStringLiteral("speed")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, QStringLiteral("pelnix-cli: %1: 1 row could not be read (unreadable time or number, or an empty "
                                    "value) and was left out: line 3\n")
                         .arg(trend));
    EXPECT_TRUE(r.lines().contains(QStringLiteral("bad rows: 1")));
}

TEST_F(PelnixCliTrend, UsageErrors)
{
    const QList<QStringList> usage{
        {QStringLiteral("trend"), trend},
        {QStringLiteral("trend"), QStringLiteral("--speed"), QStringLiteral("2")},
        {QStringLiteral("trend"), trend, trend, QStringLiteral("--speed"), QStringLiteral("2")},
        {QStringLiteral("trend"), trend, QStringLiteral("--speed"), QStringLiteral("2"), QStringLiteral("--flow"),
         QStringLiteral("2")},
        {QStringLiteral("trend"), trend, QStringLiteral("--speed"), QStringLiteral("2"), QStringLiteral("--apply")},
        {QStringLiteral("trend"), trend, QStringLiteral("--speed"), QStringLiteral("2"), QStringLiteral("--confidence"),
         QStringLiteral("99")},
        {QStringLiteral("trend"), trend, QStringLiteral("--speed"), QStringLiteral("2"),
         QStringLiteral("--design-flow"), QStringLiteral("100")},
        {QStringLiteral("trend"), trend, QStringLiteral("--flow"), QStringLiteral("2"), QStringLiteral("--rated-hz"),
         QStringLiteral("60")},
        {QStringLiteral("trend"), trend, QStringLiteral("--speed"), QStringLiteral("2"), QStringLiteral("--delimiter"),
         QStringLiteral("pipe")},
        {QStringLiteral("trend"), trend, QStringLiteral("--speed")},
    };
    for (const QStringList &args : usage) {
        const CliRun r = cli.run(args);
        EXPECT_EQ(r.status, 2) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("pelnix-cli: "))) << r.err.toStdString();
    }
}

} // namespace

// A project on the maker's curve: speed turns into flow on the curve, measured power is compared
// with the model on it and the savings come from it. A data sheet the model cannot use still takes
// the trend's duty cycle, without the model's figures, and says why.
TEST_F(PelnixCliTrend, OnAMakersCurveTheModelGivesItsFigures)
{
    const QByteArray sheet = readAll(fx("fan-default.PXF"))
                             + "\r\n[ENGINEERING]\r\nCURVE=datasheet\r\nCURVEPTS=1000:950:20;3600:900:40;7200:800:65;"
                               "10800:600:70;14400:300:50\r\nDESIGNFLOW=10800\r\nSTATICHEAD=100\r\n";
    const QStringList args{QStringLiteral("trend"),     trend,
                           QStringLiteral("--speed"),   QStringLiteral("2"),
                           QStringLiteral("--power"),   QStringLiteral("3"),
                           QStringLiteral("--project"), project,
                           QStringLiteral("--apply"),   QStringLiteral("--json")};
    const auto messagesOf = [](const QJsonObject &o) {
        QStringList texts;
        for (const QJsonValue &m : o[QStringLiteral("messages")].toArray())
            texts << m.toString();
        return texts.join(QLatin1Char('\n'));
    };

    writeFile(project, sheet + "DESIGNHEAD=600\r\n");
    ASSERT_EQ(cli.run({QStringLiteral("analyze"), project}).status, 0);
    const CliRun r = cli.run(args);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    ASSERT_TRUE(o[QStringLiteral("calibration")].isObject()) << r.out.toStdString();
    EXPECT_EQ(o[QStringLiteral("calibration")][QStringLiteral("n")].toInt(), 7 * 18);
    ASSERT_TRUE(o[QStringLiteral("savings")].isObject()) << r.out.toStdString();
    const QJsonObject s = o[QStringLiteral("savings")].toObject();
    EXPECT_GT(s[QStringLiteral("baseline_kwh")].toDouble(), 0);
    EXPECT_NEAR(s[QStringLiteral("kwh_saved")].toDouble(),
                s[QStringLiteral("baseline_kwh")].toDouble() - s[QStringLiteral("drive_kwh")].toDouble(), 1e-6);
    EXPECT_FALSE(messagesOf(o).contains(QStringLiteral("maker's curve"))) << r.out.toStdString();
    EXPECT_TRUE(o[QStringLiteral("applied")].toBool());
    // The project keeps the calibration and the savings with the trend's summary.
    const QByteArray kept = readAll(project);
    EXPECT_TRUE(kept.contains("\r\nCALIBRATION=126;")) << kept.toStdString();
    EXPECT_TRUE(kept.contains("\r\nSAVINGS=damper;")) << kept.toStdString();

    // The design head above the curve: no model, the duty cycle all the same.
    writeFile(project, sheet + "DESIGNHEAD=2000\r\n");
    const CliRun refused = cli.run(args);
    ASSERT_EQ(refused.status, 0) << refused.err.toStdString();
    const QJsonObject n = QJsonDocument::fromJson(refused.out.toUtf8()).object();
    EXPECT_TRUE(n[QStringLiteral("calibration")].isNull() || !n.contains(QStringLiteral("calibration")));
    EXPECT_TRUE(n[QStringLiteral("savings")].isNull());
    EXPECT_TRUE(n[QStringLiteral("fit")].isObject()); // the trend's own fit needs no model
    EXPECT_TRUE(messagesOf(n).contains(QStringLiteral("no calibration and no savings are given")))
        << refused.out.toStdString();
    EXPECT_TRUE(readAll(project).contains("A1-10=34;"));
}

// The engineering report of a project with a trend applied continues on a page of measured data
// with the trend's figures; without a power column it tells no fit and no calibration.
TEST_F(PelnixCliTrend, TheEngineeringReportTellsTheTrendApplied)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext not installed";
    const auto pages = [](const QString &pdf) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        text.waitForFinished(60000);
        return QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    };
    const QString pdf = cli.tempPath(QStringLiteral("report.pdf"));
    const QStringList report{QStringLiteral("report"), project, QStringLiteral("-o"), pdf,
                             QStringLiteral("--engineering")};
    ASSERT_EQ(cli.run(report).status, 0);
    EXPECT_EQ(pages(pdf).size(), 3); // no trend, no page of measured data

    struct Case
    {
        QStringList power;
        bool fitted;
    } cases[] = {{{QStringLiteral("--power"), QStringLiteral("3")}, true}, {{}, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fitted);
        writeFile(project, readAll(fx("fan-default.PXF")));
        const CliRun applied = cli.run(QStringList{QStringLiteral("trend"), trend, QStringLiteral("--speed"),
                                                   QStringLiteral("2"), QStringLiteral("--project"), project,
                                                   QStringLiteral("--apply")}
                                       + c.power);
        ASSERT_EQ(applied.status, 0) << applied.err.toStdString();
        const CliRun r = cli.run(report);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const QStringList text = pages(pdf);
        ASSERT_EQ(text.size(), 4);
        const QString measured = text[3].simplified();
        for (const char *expected :
             {"Engineering Analysis (continued)", "Measured Data",
              "Trend week.csv (speed), 2024-06-03 00:00 to 2024-06-10 00:00.",
              "168 rows over 168.0 h, running 126.0 h (6,570 h a year); gaps: 0 (0.00 h); bad rows: 0.",
              "Speed against Time", "Page: 4"})
            EXPECT_TRUE(measured.contains(QString::fromUtf8(expected))) << expected << "\n" << measured.toStdString();
        EXPECT_EQ(measured.contains(
                      QStringLiteral("Measured power: P = 2.000 + 30.000 x³ kW, R² 1.0000, CV(RMSE) 0.00 %")),
                  c.fitted)
            << measured.toStdString();
        EXPECT_EQ(measured.contains(QStringLiteral("Against the model's drive: NMBE ")), c.fitted);
        EXPECT_EQ(measured.contains(QStringLiteral("Savings against the outlet damper: ")), c.fitted);
        EXPECT_FALSE(text[2].contains(QStringLiteral("Measured Data")));
    }

    // Picture reports into a folder: the measured page of one report never takes the name of
    // another report's first page.
    const QString other = cli.tempPath(QStringLiteral("fan-4.PXF"));
    writeFile(other, readAll(fx("fan-default.PXF")));
    const QString pictures = cli.tempPath(QStringLiteral("pictures"));
    const CliRun p = cli.run({QStringLiteral("report"), QStringLiteral("--format"), QStringLiteral("bmp"),
                              QStringLiteral("--dpi"), QStringLiteral("36"), QStringLiteral("--engineering"), project,
                              other, QStringLiteral("-o"), pictures});
    ASSERT_EQ(p.status, 0) << p.err.toStdString();
    EXPECT_EQ(QDir(pictures).entryList(QDir::Files).size(), 7)
        << QDir(pictures).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(p.out.count(QStringLiteral("report: ")), 7);
}

// Rows out of time order beyond what one run holds are sorted through files in the program's own
// temporary folder, which goes afterwards; where no such folder can be made the trend is refused
// with the reason and exit status 1, never given as if sorted.
TEST_F(PelnixCliTrend, RowsOutOfOrderAreSortedInThePrivateFolderOrRefused)
{
    QByteArray text = "time,speed\n";
    const QDateTime start(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
    for (int m = 0; m < 140000; ++m) // every pair of minutes swapped, in UTC (no clock change)
        text += start.addSecs(std::int64_t{m ^ 1} * 60).toString(QStringLiteral("yyyy-MM-ddTHH:mmZ")).toUtf8()
                + (m % 3 ? ",50\n" : ",80\n");
    const QString unsorted = cli.tempPath(QStringLiteral("unsorted.csv"));
    writeFile(unsorted, text);
    const QString tmp = cli.tempPath(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(tmp));
    const QByteArray oldTmp = qgetenv("TMPDIR");
    const QStringList args{QStringLiteral("trend"), unsorted, QStringLiteral("--speed"), QStringLiteral("2")};

    qputenv("TMPDIR", QFile::encodeName(tmp));
    const CliRun sorted = cli.run(args);
    qputenv("TMPDIR", QFile::encodeName(cli.tempPath(QStringLiteral("missing"))));
    const CliRun refused = cli.run(args);
    qputenv("TMPDIR", oldTmp);

    ASSERT_EQ(sorted.status, 0) << sorted.err.toStdString();
    EXPECT_TRUE(sorted.err.contains(QStringLiteral("70000 rows were out of time order: the rows were sorted by time")))
        << sorted.err.toStdString();
    EXPECT_TRUE(
        sorted.lines().contains(QStringLiteral("span: 2333.33 h  running: 2333.33 h  median interval: 1.00 min")))
        << sorted.out.toStdString();
    EXPECT_EQ(QDir(tmp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, QString());
    EXPECT_EQ(refused.err, QStringLiteral("pelnix-cli: %1: the rows are out of time order and could not be sorted: no "
                                          "private temporary folder could be made\n")
                               .arg(unsorted));
}
