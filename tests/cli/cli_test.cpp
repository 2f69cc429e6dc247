#include "clirunner.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "setup/settingsstore.h"

namespace {

QString fx(const char *name) { return CliRunner::fixture(QString::fromLatin1(name)); }

const char *const DefaultParameters =
    "A1-01=24\nA1-02=7\nA1-03=52\nA1-04=10.00\nA1-05=150.0\nA1-06=95.0\nA1-07=97.0\nA1-08=0.0\nA1-09=12000\n"
    "A1-10=1\nA1-11=2\nA1-12=9\nA1-13=17\nA1-14=24\nA1-15=17\nA1-16=13\nA1-17=11\nA1-18=6\nA1-19=0\n";
const char *const FanTexts =
    "PREPFOR=Jane Doe\nTitlefor=Plant Engineer\nCompanyfor=Acme Mills\nAddressFor=1 Mill Road\n"
    "ZipFor=Springfield IL 62701\nCountryFor=USA\nTelfor=555-0100\nFaxfor=555-0101\nEmailFor=jane@acme.example\n"
    "PROJECTNAME=Supply fan AHU-3\n";

TEST(PelnixCli, HelpVersionAndUsageErrors)
{
    CliRunner cli;
    const CliRun help = cli.run({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("check")));
    EXPECT_TRUE(help.out.contains(QStringLiteral("estimate")));
    EXPECT_TRUE(help.err.isEmpty());

    const CliRun version = cli.run({QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, QStringLiteral("pelnix-cli 1.03\n"));

    const CliRun commandHelp = cli.run({QStringLiteral("estimate"), QStringLiteral("--help")});
    EXPECT_EQ(commandHelp.status, 0);
    EXPECT_TRUE(commandHelp.out.contains(QStringLiteral("--json")));

    const QList<QStringList> usage{
        {},
        {QStringLiteral("frobnicate")},
        {QStringLiteral("check")},
        {QStringLiteral("check"), QStringLiteral("--json"), fx("fan-default.PXF")},
        {QStringLiteral("estimate"), QStringLiteral("--answer"), QStringLiteral("maybe"), fx("fan-default.PXF")},
    };
    for (const QStringList &args : usage) {
        const CliRun r = cli.run(args);
        EXPECT_EQ(r.status, 2) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("pelnix-cli: "))) << r.err.toStdString();
    }
}

TEST(PelnixCli, CheckPrintsWhatTheFileHolds)
{
    CliRunner cli;
    const CliRun r = cli.run({QStringLiteral("check"), fx("fan-default.PXF")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, QStringLiteral("file: ") + fx("fan-default.PXF") + QStringLiteral("\napplication: FAN\n")
                         + QString::fromLatin1(DefaultParameters) + QString::fromLatin1(FanTexts));
    EXPECT_TRUE(r.err.isEmpty());
}

TEST(PelnixCli, CheckAnswersTheReadersQuestions)
{
    CliRunner cli;
    // OK to every question: the bad line is skipped (once per read), the refused value keeps the default.
    const CliRun ok = cli.run({QStringLiteral("check"), fx("bad-lines.PXF")});
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out, QStringLiteral("file: ") + fx("bad-lines.PXF")
                          + QStringLiteral("\nconfirmation: Error in line : 14 !\nconfirmation: Error in line : 14 !\n"
                                           "error: Parameter A1-01 out of range !\napplication: FAN\n")
                          + QString::fromLatin1(DefaultParameters) + QString::fromLatin1(FanTexts));

    // Cancel stops the examining read: nothing is applied, the file does not open.
    const CliRun cancel = cli.run({QStringLiteral("check"), QStringLiteral("--answer"), QStringLiteral("cancel"),
                                   fx("bad-lines.PXF"), fx("fan-default.PXF")});
    EXPECT_EQ(cancel.status, 1);
    EXPECT_TRUE(
        cancel.out.startsWith(QStringLiteral("file: ") + fx("bad-lines.PXF")
                              + QStringLiteral("\nconfirmation: Error in line : 14 !\napplication: FAN\n\nfile: ")))
        << cancel.out.toStdString();
    EXPECT_TRUE(cancel.out.endsWith(QString::fromLatin1(FanTexts)));
    EXPECT_EQ(cancel.err, QStringLiteral("pelnix-cli: ") + fx("bad-lines.PXF")
                              + QStringLiteral(": the project file did not open\n"));
}

TEST(PelnixCli, CheckReportsEveryFileAndFailsOnAnyThatDoesNotOpen)
{
    CliRunner cli;
    const CliRun r = cli.run(
        {QStringLiteral("check"), fx("no-application.PXF"), fx("cooling-tower.PXF"), fx("does-not-exist.PXF")});
    EXPECT_EQ(r.status, 1);
    const QStringList lines = r.lines();
    EXPECT_EQ(lines.mid(0, 2), (QStringList{QStringLiteral("file: ") + fx("no-application.PXF"),
                                            QStringLiteral("error: Application Information is Missing! Unable to "
                                                           "load this file.")}));
    EXPECT_TRUE(r.out.contains(QStringLiteral("application: COOLING TOWER\nA1-01=24\n")));
    const int missing = lines.indexOf(QStringLiteral("file: ") + fx("does-not-exist.PXF"));
    ASSERT_GT(missing, 0);
    EXPECT_TRUE(lines.value(missing + 1).startsWith(QStringLiteral("warning: "))) << r.out.toStdString();
    EXPECT_EQ(r.err.count(QStringLiteral("did not open")), 2);
}

TEST(PelnixCli, EstimatePrintsThePageAndTheOverviews)
{
    CliRunner cli;
    const CliRun r = cli.run({QStringLiteral("estimate"), fx("fan-default.PXF")});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.err.isEmpty());
    const QString page = QStringLiteral(
        "application: FAN\n"
        "FLOWM: Payback Estimation: Fan Application \n"
        "LINE1: No Speed Control\nVAL1: $103,184\nLINE2: Variable Frequency Drive\nVAL2: $22,758\n"
        "LINE3: Outlet Damper Control\nVAL3: $75,057\nLINE4: Inlet Vane Control\nVAL4: $56,204\n"
        "VALCUSTOM1: \nVALCUSTOM2: \n"
        "CONTROL1: No Speed Control\nVALUE1: $80,425\nCONTROL2: Outlet Damper Control\nVALUE2: $52,299\n"
        "CONTROL3: Inlet Vane Control\nVALUE3: $33,446\nCONTROL4: \nVALUE4: \nCONTROL5: \nVALUE5: \n"
        "PAYBACK1: No Control\nPAYBACKVALUE1:    0.149 Years\nPAYBACK2: Outlet Damper\n"
        "PAYBACKVALUE2:    0.229 Years\nPAYBACK3: Inlet Vane\nPAYBACKVALUE3:    0.359 Years\n"
        "PAYBACK4: \nPAYBACKVALUE4: \nPAYBACK5: \nPAYBACKVALUE5: \n\n"
        "overview 1: Variable Frequency Drive\nFLOWM: AIR\n");
    EXPECT_TRUE(r.out.contains(page)) << r.out.toStdString();
    const QStringList lines = r.lines();
    EXPECT_TRUE(lines.contains(QStringLiteral("    100    1       87.60    150.00         $12.14       $1,063.46")));
    EXPECT_TRUE(lines.contains(QStringLiteral("TOTAL :  100    8,760.00                                  $22,758")));
    EXPECT_TRUE(lines.contains(QStringLiteral("overview 2: Outlet Damper Control")));
    EXPECT_TRUE(lines.contains(QStringLiteral("overview 3: Inlet Vane Control")));
    EXPECT_FALSE(r.out.contains(QStringLiteral("overview 4")));
}

TEST(PelnixCli, EstimateJsonUsesTheProgramsSettings)
{
    CliRunner cli;
    {
        SettingsStore store(cli.settingsFile());
        store.writeFlag(QStringLiteral("EFF"), QStringLiteral("CUSTOM1"), true);
        store.writeString(QStringLiteral("EFF"), QStringLiteral("CUSTOM1TITLE"), QStringLiteral("Belt Drive"));
    }
    const CliRun r = cli.run({QStringLiteral("estimate"), QStringLiteral("--json"), fx("fan-default.PXF"),
                              fx("pump-small.PXF"), fx("duty-101.PXF")});
    EXPECT_EQ(r.status, 1);
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);

    const QJsonObject fan = QJsonDocument::fromJson(lines[0].toUtf8()).object();
    EXPECT_EQ(fan.value(QStringLiteral("file")).toString(), fx("fan-default.PXF"));
    EXPECT_TRUE(fan.value(QStringLiteral("opened")).toBool());
    EXPECT_EQ(fan.value(QStringLiteral("application")).toString(), QStringLiteral("FAN"));
    const QJsonArray page = fan.value(QStringLiteral("page")).toArray();
    ASSERT_EQ(page.size(), 33);
    QHash<QString, QJsonObject> byName;
    for (const QJsonValue &v : page)
        byName.insert(v.toObject().value(QStringLiteral("name")).toString(), v.toObject());
    EXPECT_EQ(byName[QStringLiteral("LINECUSTOM1")].value(QStringLiteral("text")).toString(),
              QStringLiteral("Belt Drive"));
    EXPECT_TRUE(byName[QStringLiteral("LINECUSTOM1")].value(QStringLiteral("visible")).toBool());
    EXPECT_FALSE(byName[QStringLiteral("LINECUSTOM2")].value(QStringLiteral("visible")).toBool());
    EXPECT_EQ(byName[QStringLiteral("PAYBACKVALUE4")].value(QStringLiteral("text")).toString(),
              QStringLiteral("Never"));
    EXPECT_EQ(byName[QStringLiteral("PAYBACKVALUE4")].value(QStringLiteral("color")).toString(), QStringLiteral("red"));
    EXPECT_EQ(byName[QStringLiteral("PAYBACKVALUE1")].value(QStringLiteral("color")).toString(),
              QStringLiteral("black"));
    const QJsonObject results = fan.value(QStringLiteral("results")).toObject();
    const QJsonObject methods = results.value(QStringLiteral("methods")).toObject();
    EXPECT_DOUBLE_EQ(methods.value(QStringLiteral("vfdFan")).toObject().value(QStringLiteral("annualCost")).toDouble(),
                     22758.48);
    EXPECT_DOUBLE_EQ(methods.value(QStringLiteral("outletDamper")).toObject().value(QStringLiteral("annualCost")).toDouble(),
                     75057.432);
    EXPECT_NEAR(results.value(QStringLiteral("noControlAnnualCost")).toDouble(), 103183.5789, 1e-4);
    EXPECT_EQ(results.value(QStringLiteral("stepHours")).toArray().at(0).toDouble(), 87.6);
    EXPECT_EQ(methods.value(QStringLiteral("custom1")).toObject().value(QStringLiteral("title")).toString(),
              QStringLiteral("Belt Drive"));
    EXPECT_EQ(methods.value(QStringLiteral("custom1")).toObject().value(QStringLiteral("costPerHour")).toArray().size(),
              10);

    const QJsonObject pump = QJsonDocument::fromJson(lines[1].toUtf8()).object();
    EXPECT_EQ(pump.value(QStringLiteral("application")).toString(), QStringLiteral("PUMP"));
    EXPECT_TRUE(pump.value(QStringLiteral("results"))
                    .toObject()
                    .value(QStringLiteral("methods"))
                    .toObject()
                    .contains(QStringLiteral("throttlingValve")));

    const QJsonObject duty = QJsonDocument::fromJson(lines[2].toUtf8()).object();
    EXPECT_TRUE(duty.value(QStringLiteral("opened")).toBool());
    EXPECT_FALSE(duty.value(QStringLiteral("estimated")).toBool());
    const QJsonArray messages = duty.value(QStringLiteral("messages")).toArray();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].toObject().value(QStringLiteral("text")).toString(),
              QStringLiteral(
                  "Total Duty Cycle Percentages should equal 100%\nPercentages entered currently equal: 101%"));
    EXPECT_TRUE(r.err.contains(fx("duty-101.PXF")));
}

// A hand-edited drive efficiency below 0 would give negative energy: the default is used, and the
// key is named on stderr once.
TEST(PelnixCli, SettingOutOfRangeIsToldAndReplacedByItsDefault)
{
    CliRunner cli;
    const CliRun plain = cli.run({QStringLiteral("estimate"), fx("fan-default.PXF")});
    {
        SettingsStore store(cli.settingsFile());
        store.writeString(QStringLiteral("EFF"), QStringLiteral("VFDE100"), QStringLiteral("-0.97"));
    }
    const CliRun r = cli.run({QStringLiteral("estimate"), fx("fan-default.PXF")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, QStringLiteral("warning: The setting SETUP/EFF/VFDE100 holds \"-0.97\", outside its range 0 to 1: "
                                    "the default 0.97 is used instead.\n"));
    EXPECT_EQ(r.out, plain.out);
    EXPECT_TRUE(cli.run({QStringLiteral("estimate"), fx("fan-default.PXF")}).err.isEmpty()); // told once
}

TEST(PelnixCli, EstimateRefusesWhatItCannotEstimate)
{
    CliRunner cli;
    {
        SettingsStore store(cli.settingsFile());
        store.writeString(QStringLiteral("EFF"), QStringLiteral("DE50"), QStringLiteral("0"));
    }
    const CliRun r = cli.run(
        {QStringLiteral("estimate"), fx("cooling-tower.PXF"), fx("fan-default.PXF"), fx("pump-small.PXF")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(fx("cooling-tower.PXF") + QStringLiteral(": the project names no fan or pump")));
    // A damper factor of 0 refuses the fan, not the pump.
    EXPECT_TRUE(
        r.out.contains(QStringLiteral("error: The efficiency factor of Outlet Damper Control at 50 % flow is 0. "
                                      "Correct it in the Program Setup before estimating.\n")));
    EXPECT_FALSE(r.out.contains(QStringLiteral("Payback Estimation: Fan Application")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("FLOWM: Payback Estimation: Pump Application \n")));
    EXPECT_EQ(r.err.count(QLatin1Char('\n')), 2);
}

TEST(PelnixCli, ThousandsSeparatorFollowsTheLocale)
{
    CliRunner cli;
    const CliRun german = cli.run({QStringLiteral("estimate"), fx("fan-default.PXF")}, QStringLiteral("de_DE.UTF-8"));
    EXPECT_EQ(german.status, 0);
    EXPECT_TRUE(german.out.contains(QStringLiteral("VAL1: $103.184\n"))) << german.out.toStdString();
    // The decimal point stays a full stop.
    EXPECT_TRUE(german.out.contains(QStringLiteral("$1.063.46")));
}

TEST(PelnixCli, AThousandFilesInWellUnderASecond)
{
    CliRunner cli;
    QStringList args{QStringLiteral("estimate"), QStringLiteral("--json")};
    for (int i = 0; i < 1000; ++i)
        args << fx(i % 2 ? "fan-default.PXF" : "pump-small.PXF");
    QElapsedTimer timer;
    timer.start();
    const CliRun r = cli.run(args);
    const qint64 ms = timer.elapsed();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.count(QLatin1Char('\n')), 1000);
    RecordProperty("milliseconds", static_cast<int>(ms));
    // The machine is shared; the bound leaves room for a busy moment.
    EXPECT_LT(ms, 2000);
}

// A normal run keeps standard error for the program's own messages, also where the session names
// no runtime folder and no display (a cron job, a build server): nothing from Qt's start-up.
TEST(PelnixCli, NormalRunsWriteNothingOnStandardError)
{
    CliRunner cli;
    const QStringList bare{QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("QT_QPA_PLATFORM"),
                           QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY")};
    const QList<QStringList> runs{
        {QStringLiteral("check"), fx("fan-default.PXF")},
        {QStringLiteral("estimate"), fx("fan-default.PXF"), fx("pump-small.PXF")},
        {QStringLiteral("report"), fx("fan-default.PXF"), QStringLiteral("-o"), cli.tempPath(QStringLiteral("fan.pdf"))},
        {QStringLiteral("report"), fx("pump-small.PXF"), QStringLiteral("-o"), cli.tempPath(QStringLiteral("pump.gif"))},
    };
    for (const QStringList &args : runs) {
        const CliRun r = cli.run(args, QStringLiteral("C"), bare);
        EXPECT_EQ(r.status, 0) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(r.err, QString()) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(r.out.isEmpty());
    }
}

// "--" ends the options: what follows is a file name even when it looks like one.
TEST(PelnixCli, DoubleDashEndsTheOptions)
{
    CliRunner cli;
    const CliRun r = cli.run({QStringLiteral("check"), QStringLiteral("--"), QStringLiteral("--help")});
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(r.out.contains(QStringLiteral("Usage:")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("file: --help")));
}

} // namespace
