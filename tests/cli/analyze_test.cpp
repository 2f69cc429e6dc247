#include "clirunner.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "data/parameters.h"
#include "data/projectfile.h"
#include "data/projecttexts.h"
#include "support/scriptedmessages.h"

namespace {

QString example(const char *file) { return QStringLiteral(PELNIX_SOURCE_DIR "/examples/") + QString::fromLatin1(file); }
QString fx(const char *name) { return CliRunner::fixture(QString::fromLatin1(name)); }

QStringList keysOf(const QJsonObject &o)
{
    QStringList keys = o.keys();
    keys.sort();
    return keys;
}

QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

QJsonObject parseLine(const QString &line)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(line.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
    return doc.object();
}

const QStringList MethodKeys{"method",      "title",      "kwh",   "peak_kw",     "energy_cost",
                             "demand_cost", "fixed_cost", "bill",  "co2_t",       "carbon_cost",
                             "total_cost",  "bills",      "steps", "comparison_doubtful"};
const QStringList StepKeys{"flow", "hours", "speed", "shaft_kw", "input_kw", "grid_kw", "drive_loss_kw", "outside_bep"};
const QStringList VersusKeys{"method",
                             "annual_savings",
                             "energy_savings",
                             "demand_savings",
                             "kwh_saved",
                             "co2_t_saved",
                             "npv",
                             "simple_payback_years",
                             "simple_payback_years_status",
                             "discounted_payback_years",
                             "discounted_payback_years_status",
                             "irr",
                             "irr_status",
                             "mirr",
                             "mirr_status",
                             "sir",
                             "sir_status",
                             "roi",
                             "roi_status",
                             "co2_cost_per_t",
                             "co2_cost_per_t_status"};
const QStringList InputKeys{"static_pct",
                            "load_pct",
                            "motor_part_load",
                            "fixed_loss_pct",
                            "drive_part_load",
                            "demand_charge_per_kw_month",
                            "peak_flow_pct",
                            "co2_kg_per_kwh",
                            "carbon_price_per_t",
                            "escalation_pct",
                            "discount_pct",
                            "years",
                            "maintenance_per_year",
                            "motor_source",
                            "motor_class",
                            "motor_poles",
                            "supply_frequency_hz",
                            "drive_source",
                            "drive_rated_kva",
                            "drive_declared_losses_pct",
                            "curve",
                            "curve_points",
                            "curve_kind",
                            "rated_rpm",
                            "specific_gravity",
                            "design_flow_m3h",
                            "design_head",
                            "static_head",
                            "system_exponent",
                            "control",
                            "set_head",
                            "prop_share_pct",
                            "min_speed_pct",
                            "below_min_speed",
                            "units",
                            "tariff",
                            "energy_periods_weekday",
                            "energy_periods_weekend",
                            "demand_periods_weekday",
                            "demand_periods_weekend",
                            "running_weekday",
                            "running_weekend",
                            "energy_prices_per_kwh",
                            "demand_prices_per_kw_month",
                            "flat_demand_by_month",
                            "fixed_charge_per_month",
                            "ratchet_pct"};

TEST(PelnixCliAnalyze, JsonOfTheExamplesHasTheSchema)
{
    CliRunner cli;
    const CliRun r = cli.run(
        {QStringLiteral("analyze"), QStringLiteral("--json"), example("fan-example.PXF"), example("pump-example.PXF")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty());
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    const QStringList expectedMethods[] = {{"no_control", "vfd", "damper", "inlet_vane"}, {"no_control", "vfd", "valve"}};
    for (int f = 0; f < 2; ++f) {
        const QJsonObject o = parseLine(lines[f]);
        EXPECT_EQ(keysOf(o), sorted({"file", "application", "messages", "inputs", "peak_flow_used_pct", "methods",
                                     "versus", "motor_efficiency_rated", "motor_source", "drive_source", "reference",
                                     "sources", "checklist", "notes"}));
        EXPECT_EQ(keysOf(o[QStringLiteral("reference")].toObject()),
                  sorted({"source", "drive_kwh", "model_drive_kwh", "baseline_method", "baseline_kwh",
                          "model_baseline_kwh", "baseline_curve", "drive_difference_pct", "baseline_difference_pct",
                          "causes"}));
        EXPECT_EQ(o[QStringLiteral("application")].toString(), f == 0 ? QStringLiteral("FAN") : QStringLiteral("PUMP"));
        EXPECT_EQ(keysOf(o[QStringLiteral("inputs")].toObject()), sorted(InputKeys));
        EXPECT_EQ(o[QStringLiteral("inputs")][QStringLiteral("motor_part_load")], QJsonValue(true));
        EXPECT_EQ(o[QStringLiteral("inputs")][QStringLiteral("co2_kg_per_kwh")].toDouble(), 0.367);
        QStringList methods;
        for (const QJsonValue &m : o[QStringLiteral("methods")].toArray()) {
            const QJsonObject method = m.toObject();
            methods << method[QStringLiteral("method")].toString();
            EXPECT_EQ(keysOf(method), sorted(MethodKeys));
            const QJsonArray steps = method[QStringLiteral("steps")].toArray();
            ASSERT_EQ(steps.size(), 10);
            for (int i = 0; i < 10; ++i) {
                EXPECT_EQ(keysOf(steps[i].toObject()), sorted(StepKeys));
                EXPECT_EQ(steps[i][QStringLiteral("flow")].toInt(), 100 - 10 * i);
                EXPECT_TRUE(steps[i][QStringLiteral("outside_bep")].isBool());
            }
        }
        EXPECT_EQ(methods, expectedMethods[f]);
        QStringList versus;
        for (const QJsonValue &v : o[QStringLiteral("versus")].toArray()) {
            versus << v[QStringLiteral("method")].toString();
            EXPECT_EQ(keysOf(v.toObject()), sorted(VersusKeys));
        }
        EXPECT_EQ(versus, expectedMethods[f].mid(0, 1) + expectedMethods[f].mid(2));
    }
    // The fan example is the worked example: without control the motor runs at its rating all year.
    const QJsonObject fan = parseLine(lines[0]);
    const QJsonObject noControl = fan[QStringLiteral("methods")][0].toObject();
    EXPECT_NEAR(noControl[QStringLiteral("kwh")].toDouble(), 8760 * 111.9 / 0.95, 1e-6);
    EXPECT_NEAR(noControl[QStringLiteral("co2_t")].toDouble(), 8760 * 111.9 / 0.95 * 0.367 / 1000, 1e-9);
    EXPECT_NEAR(fan[QStringLiteral("methods")][1][QStringLiteral("steps")][4][QStringLiteral("speed")].toDouble(), 0.6,
                1e-15);
}

// The nameplate and the generic drive table are the defaults: the examples give the figures they
// gave before the motor's class and the drive's declared losses could be chosen, to the last bit
// (the values as the program printed them then).
TEST(PelnixCliAnalyze, DefaultSourcesGiveTheFiguresAsBefore)
{
    CliRunner cli;
    const CliRun r = cli.run(
        {QStringLiteral("analyze"), QStringLiteral("--json"), example("fan-example.PXF"), example("pump-example.PXF")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    const std::vector<std::pair<double, double>> before[] = {
        {{1031835.7894736843, 103183.57894736843},
         {239984.35826026692, 23998.435826026693},
         {811688.4987498515, 81168.84987498516},
         {562963.6344000199, 56296.363440001995}},
        {{240645.16129032255, 30080.64516129032},
         {64557.47933067693, 8069.684916334616},
         {192401.64108260168, 24050.20513532521}},
    };
    for (int f = 0; f < 2; ++f) {
        const QJsonObject o = parseLine(lines[f]);
        EXPECT_EQ(o[QStringLiteral("motor_source")].toString(), QStringLiteral("nameplate"));
        EXPECT_EQ(o[QStringLiteral("drive_source")].toString(), QStringLiteral("generic"));
        EXPECT_EQ(o[QStringLiteral("motor_efficiency_rated")].toDouble(), f == 0 ? 0.95 : 0.93);
        const QJsonArray methods = o[QStringLiteral("methods")].toArray();
        ASSERT_EQ(methods.size(), qsizetype(before[f].size()));
        for (qsizetype m = 0; m < methods.size(); ++m) {
            EXPECT_EQ(methods[m][QStringLiteral("kwh")].toDouble(), before[f][size_t(m)].first) << f << ' ' << m;
            EXPECT_EQ(methods[m][QStringLiteral("total_cost")].toDouble(), before[f][size_t(m)].second) << f << ' ' << m;
        }
    }
}

// The class and the declared losses from `--set`: the efficiency in use, the sources in effect and
// each step's drive loss.
TEST(PelnixCliAnalyze, MotorClassAndDeclaredDriveFromSet)
{
    CliRunner cli;
    const CliRun r = cli.run({QStringLiteral("analyze"), QStringLiteral("--json"), example("pump-example.PXF"),
                              QStringLiteral("--set"), QStringLiteral("MOTORSRC=class"), QStringLiteral("--set"),
                              QStringLiteral("MOTORCLASS=ie4"), QStringLiteral("--set"),
                              QStringLiteral("DRIVESRC=declared"), QStringLiteral("--set"),
                              QStringLiteral("DRIVELOSS=0.6;0.8;1.4;0.7;0.95;1.65;1.1;1.95"), QStringLiteral("--set"),
                              QStringLiteral("DRIVEKVA=60")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject o = parseLine(r.out.split(QLatin1Char('\n')).first());
    EXPECT_EQ(o[QStringLiteral("motor_source")].toString(), QStringLiteral("class"));
    EXPECT_EQ(o[QStringLiteral("drive_source")].toString(), QStringLiteral("declared"));
    EXPECT_EQ(o[QStringLiteral("inputs")][QStringLiteral("motor_class")].toString(), QStringLiteral("IE4"));
    // 75 HP, 4 poles, 50 Hz: IE4 at 55.95 kW lies just above the table's 55 kW (95.7, unrounded
    // 95.65) and well below its 75 kW (96.0).
    const double eta = o[QStringLiteral("motor_efficiency_rated")].toDouble();
    EXPECT_GT(eta, 0.9565);
    EXPECT_LT(eta, 0.9575);
    const QJsonObject drive = o[QStringLiteral("methods")][1].toObject();
    ASSERT_EQ(drive[QStringLiteral("method")].toString(), QStringLiteral("vfd"));
    const QJsonArray steps = drive[QStringLiteral("steps")].toArray();
    for (const QJsonValue &st : steps)
        EXPECT_NEAR(st[QStringLiteral("grid_kw")].toDouble(),
                    st[QStringLiteral("input_kw")].toDouble() + st[QStringLiteral("drive_loss_kw")].toDouble(), 1e-9);
    // 100 % flow: at (90;100), 1.95 % of 60 kVA.
    EXPECT_NEAR(steps[0][QStringLiteral("drive_loss_kw")].toDouble(), 1.17, 1e-9);
    // Methods without a drive have no drive loss.
    EXPECT_EQ(o[QStringLiteral("methods")][0][QStringLiteral("steps")][0][QStringLiteral("drive_loss_kw")].toDouble(), 0);
    // A list of the wrong length is refused, naming what the key takes.
    const CliRun bad = cli.run({QStringLiteral("analyze"), example("pump-example.PXF"), QStringLiteral("--set"),
                                QStringLiteral("DRIVELOSS=1;2;3")});
    EXPECT_NE(bad.status, 0);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("8 numbers from 0 to 100 % separated by ;"))) << bad.err.toStdString();
}

// Where the class has no published value or the declared losses lack their points, the nameplate
// and the generic table stay in use, and the text and the JSON say so as the window does.
TEST(PelnixCliAnalyze, FallbacksAreNotedInTextAndJson)
{
    CliRunner cli;
    const QStringList fallback{QStringLiteral("--set"), QStringLiteral("MOTORSRC=class"),
                               QStringLiteral("--set"), QStringLiteral("MOTORCLASS=IE4"),
                               QStringLiteral("--set"), QStringLiteral("FREQ=60"),
                               QStringLiteral("--set"), QStringLiteral("DRIVESRC=declared")};
    const QString motorNote = QStringLiteral("No published IE4 efficiency for 4 poles at 60 Hz and %1 kW here: the "
                                             "nameplate efficiency is used.")
                                  .arg(QString::number(75 * 0.746, 'f', 1));
    const QString driveNote = QStringLiteral(
        "No declared drive losses (eight points): the generic drive table is used.");
    const CliRun json = cli.run(
        QStringList{QStringLiteral("analyze"), QStringLiteral("--json"), example("pump-example.PXF")} + fallback);
    ASSERT_EQ(json.status, 0) << json.err.toStdString();
    const QJsonObject o = parseLine(json.out.split(QLatin1Char('\n')).first());
    EXPECT_EQ(o[QStringLiteral("motor_source")].toString(), QStringLiteral("nameplate"));
    EXPECT_EQ(o[QStringLiteral("drive_source")].toString(), QStringLiteral("generic"));
    const QJsonArray notes = o[QStringLiteral("notes")].toArray();
    EXPECT_TRUE(notes.contains(motorNote)) << json.out.toStdString();
    EXPECT_TRUE(notes.contains(driveNote)) << json.out.toStdString();

    const CliRun text = cli.run(QStringList{QStringLiteral("analyze"), example("pump-example.PXF")} + fallback);
    ASSERT_EQ(text.status, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.contains(QStringLiteral(" % (nameplate)\nDrive losses: generic table\n")));
    EXPECT_TRUE(text.out.contains(QStringLiteral("\nnote: ") + motorNote + QLatin1Char('\n'))) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains(QStringLiteral("\nnote: ") + driveNote + QLatin1Char('\n'))) << text.out.toStdString();

    // With the sources in use nothing falls back: no such note.
    const CliRun plain = cli.run({QStringLiteral("analyze"), QStringLiteral("--json"), example("pump-example.PXF")});
    const QJsonArray plainNotes = parseLine(plain.out.split(QLatin1Char('\n')).first())[QStringLiteral("notes")].toArray();
    for (const QJsonValue &note : plainNotes)
        EXPECT_FALSE(note.toString().startsWith(QStringLiteral("No published"))) << note.toString().toStdString();
}

TEST(PelnixCliAnalyze, FileSectionAndSetOverrides)
{
    CliRunner cli;
    // A fan project that keeps a static head of 40 % and a demand charge in its file.
    ScriptedMessages messages;
    ParameterTable params;
    params.DefineParameters(messages);
    PlainProjectTexts texts;
    EngineeringSettings settings;
    settings.set(EngineeringKey::StaticHead, 40);
    settings.set(EngineeringKey::DemandCharge, 8);
    const QString path = cli.tempPath(QStringLiteral("static.PXF"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(projectFileBytes(QStringLiteral("FAN"), params, texts, QStringLiteral("1/1/2026"), settings));
    }
    const auto analyze = [&](const QStringList &extra) {
        const CliRun r = cli.run(QStringList{QStringLiteral("analyze"), QStringLiteral("--json"), path} + extra);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        return parseLine(r.out.trimmed());
    };
    const QJsonObject fromFile = analyze({});
    EXPECT_EQ(fromFile[QStringLiteral("inputs")][QStringLiteral("static_pct")].toDouble(), 40);
    const QJsonObject vfd = fromFile[QStringLiteral("methods")][1].toObject();
    EXPECT_NEAR(vfd[QStringLiteral("steps")][5][QStringLiteral("speed")].toDouble(), std::sqrt(0.6 / 1.2), 1e-12);
    EXPECT_NEAR(vfd[QStringLiteral("demand_cost")].toDouble(), vfd[QStringLiteral("peak_kw")].toDouble() * 96, 1e-9);

    const QJsonObject overridden = analyze({QStringLiteral("--set"), QStringLiteral("STATIC=0"),
                                            QStringLiteral("--set=peakflow=50"), QStringLiteral("--set"),
                                            QStringLiteral("DRIVEPL=off")});
    EXPECT_EQ(overridden[QStringLiteral("inputs")][QStringLiteral("static_pct")].toDouble(), 0);
    EXPECT_EQ(overridden[QStringLiteral("inputs")][QStringLiteral("peak_flow_pct")].toInt(), 50);
    EXPECT_EQ(overridden[QStringLiteral("inputs")][QStringLiteral("drive_part_load")], QJsonValue(false));
    EXPECT_EQ(overridden[QStringLiteral("inputs")][QStringLiteral("demand_charge_per_kw_month")].toDouble(), 8);
    EXPECT_LT(overridden[QStringLiteral("methods")][1][QStringLiteral("kwh")].toDouble(),
              vfd[QStringLiteral("kwh")].toDouble());
}

// A value out of range in the file's section is analysed with its default, never silently: the
// message goes with every form of output, and --strict makes it fail the run.
TEST(PelnixCliAnalyze, MessagesOfTheFileGoWithTheFiguresAndStrictFails)
{
    CliRunner cli;
    ScriptedMessages messages;
    ParameterTable params;
    params.DefineParameters(messages);
    PlainProjectTexts texts;
    EngineeringSettings settings;
    settings.set(EngineeringKey::StaticHead, 40);
    QByteArray bytes = projectFileBytes(QStringLiteral("FAN"), params, texts, QStringLiteral("1/1/2026"), settings);
    bytes.replace("STATIC=40", "STATIC=95");
    const QString path = cli.tempPath(QStringLiteral("static95.PXF"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const CliRun json = cli.run({QStringLiteral("analyze"), QStringLiteral("--json"), path});
    EXPECT_EQ(json.status, 0);
    const QJsonObject o = parseLine(json.out.trimmed());
    EXPECT_EQ(o[QStringLiteral("inputs")][QStringLiteral("static_pct")].toDouble(), 0);
    ASSERT_EQ(o[QStringLiteral("messages")].toArray().size(), 1);
    EXPECT_TRUE(o[QStringLiteral("messages")][0].toString().contains(QStringLiteral("STATIC")));

    const CliRun csv = cli.run({QStringLiteral("analyze"), QStringLiteral("--csv"), path});
    const QStringList rows = csv.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(rows.size(), 2);
    // The messages stay the last of the generic columns; a maker's curve's columns follow them.
    EXPECT_TRUE(rows[0].contains(QStringLiteral(",messages,curve_q_bep,")));
    EXPECT_TRUE(rows[1].contains(QStringLiteral("STATIC out of range")));

    const CliRun text = cli.run({QStringLiteral("analyze"), path});
    EXPECT_EQ(text.status, 0);
    EXPECT_TRUE(text.err.contains(path + QStringLiteral(": Engineering value STATIC out of range")))
        << text.err.toStdString();

    for (const char *form : {"--json", "--csv"}) {
        EXPECT_EQ(cli.run({QStringLiteral("analyze"), QString::fromLatin1(form), QStringLiteral("--strict"), path}).status, 1)
            << form;
        EXPECT_EQ(cli.run({QStringLiteral("summary"), QString::fromLatin1(form), QStringLiteral("--strict"), path}).status, 1)
            << form;
    }
    EXPECT_EQ(cli.run({QStringLiteral("analyze"), QStringLiteral("--strict"), example("fan-example.PXF")}).status, 0);
    const CliRun summary = cli.run({QStringLiteral("summary"), QStringLiteral("--json"), path});
    EXPECT_EQ(summary.status, 0);
    EXPECT_TRUE(QJsonDocument::fromJson(summary.out.toUtf8())
                    .object()[QStringLiteral("projects")][0][QStringLiteral("messages")][0]
                    .toString()
                    .contains(QStringLiteral("STATIC")));
}

TEST(PelnixCliAnalyze, UsageErrorsAndFailedFiles)
{
    CliRunner cli;
    const QString fan = example("fan-example.PXF");
    const QList<QStringList> usage{
        {QStringLiteral("analyze")},
        {QStringLiteral("analyze"), QStringLiteral("--json"), QStringLiteral("--csv"), fan},
        {QStringLiteral("analyze"), QStringLiteral("--set"), QStringLiteral("FOO=1"), fan},
        {QStringLiteral("analyze"), QStringLiteral("--set"), QStringLiteral("STATIC=95"), fan},
        {QStringLiteral("analyze"), QStringLiteral("--set"), QStringLiteral("STATIC"), fan},
        {QStringLiteral("analyze"), QStringLiteral("--set"), QStringLiteral("CO2=0,5"), fan},
        {QStringLiteral("analyze"), fan, QStringLiteral("--set")},
        {QStringLiteral("analyze"), QStringLiteral("--frobnicate"), fan},
        {QStringLiteral("analyze"), QStringLiteral("--stream"), QStringLiteral("3"), fan},
        {QStringLiteral("analyze"), QStringLiteral("--montecarlo"), QStringLiteral("0"), fan},
        {QStringLiteral("analyze"), QStringLiteral("--montecarlo"), QStringLiteral("--stream"), QStringLiteral("-1"), fan},
        {QStringLiteral("analyze"), QStringLiteral("--montecarlo"), QStringLiteral("--stream"),
         QStringLiteral("9007199254740992"), fan},
    };
    for (const QStringList &args : usage) {
        const CliRun r = cli.run(args);
        EXPECT_EQ(r.status, 2) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("pelnix-cli: "))) << r.err.toStdString();
    }
    EXPECT_TRUE(cli.run({QStringLiteral("analyze"), QStringLiteral("--set"), QStringLiteral("STATIC=95"), fan})
                    .err.contains(QStringLiteral("STATIC")));
    // The message names the range, the step and the words the key takes.
    EXPECT_TRUE(cli.run({QStringLiteral("analyze"), QStringLiteral("--set"), QStringLiteral("PEAKFLOW=55"), fan})
                    .err.contains(QStringLiteral("PEAKFLOW takes 10 to 100 %, in steps of 10, or auto, not '55'")));
    EXPECT_TRUE(cli.run({QStringLiteral("analyze"), QStringLiteral("--set"), QStringLiteral("MOTORPL=2"), fan})
                    .err.contains(QStringLiteral("MOTORPL takes on or off (1 or 0), not '2'")));

    // A file that cannot be analysed: status 1, its own JSON line with the reason, the others analysed.
    const CliRun r = cli.run({QStringLiteral("analyze"), QStringLiteral("--json"), fx("cooling-tower.PXF"), fan});
    EXPECT_EQ(r.status, 1);
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    const QJsonObject failed = parseLine(lines[0]);
    EXPECT_EQ(failed[QStringLiteral("application")].toString(), QStringLiteral("COOLING TOWER"));
    EXPECT_FALSE(failed[QStringLiteral("error")].toString().isEmpty());
    EXPECT_EQ(parseLine(lines[1])[QStringLiteral("methods")].toArray().size(), 4);
    EXPECT_TRUE(r.err.contains(fx("cooling-tower.PXF")));
}

TEST(PelnixCliAnalyze, CsvAndTextForms)
{
    CliRunner cli;
    const CliRun csv = cli.run(
        {QStringLiteral("analyze"), QStringLiteral("--csv"), example("fan-example.PXF"), example("pump-example.PXF")});
    ASSERT_EQ(csv.status, 0);
    const QStringList rows = csv.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 1 + 4 + 3);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("file,application,method,title,kwh,")));
    const QStringList header = rows[0].split(QLatin1Char(','));
    for (const QString &row : rows)
        EXPECT_EQ(row.count(QLatin1Char(',')), header.size() - 1) << row.toStdString();
    EXPECT_TRUE(rows[2].contains(QStringLiteral(",FAN,vfd,Variable Frequency Drive,")));
    // The drive is not compared with itself: every comparison cell of its row is empty.
    const QStringList drive = rows[2].split(QLatin1Char(','));
    for (qsizetype c = header.indexOf(QStringLiteral("annual_savings"));
         c <= header.indexOf(QStringLiteral("co2_cost_per_t")); ++c)
        EXPECT_TRUE(drive[c].isEmpty()) << header[c].toStdString();
    EXPECT_FALSE(rows[1].split(QLatin1Char(','))[header.indexOf(QStringLiteral("irr_pct"))].isEmpty());
    EXPECT_TRUE(rows[7].contains(QStringLiteral(",PUMP,valve,")));
    // Figures to what they mean, as the text gives them: cents, 0.1 kWh, 0.001 t, IRR to 0.01 %.
    EXPECT_FALSE(csv.out.contains(QRegularExpression(QStringLiteral("[0-9]\\.[0-9]{5,}")))) << csv.out.toStdString();
    const QStringList cells = rows[3].split(QLatin1Char(','));
    EXPECT_TRUE(cells[6].contains(QRegularExpression(QStringLiteral("^-?[0-9]+\\.[0-9]{2}$")))) << cells[6].toStdString();
    EXPECT_TRUE(cells[4].contains(QRegularExpression(QStringLiteral("^[0-9]+\\.[0-9]$")))) << cells[4].toStdString();

    const CliRun text = cli.run({QStringLiteral("analyze"), example("pump-example.PXF")});
    ASSERT_EQ(text.status, 0);
    EXPECT_TRUE(text.out.startsWith(QStringLiteral("file: ") + example("pump-example.PXF")
                                    + QStringLiteral("\napplication: PUMP\ninputs: STATIC=0 LOAD=100 MOTORPL=on")));
    EXPECT_TRUE(text.out.contains(QStringLiteral("\nvalve: Throttling Valve Control\n")));
    EXPECT_TRUE(text.out.contains(QStringLiteral("\ndrive versus")));
}

} // namespace

// The savings as a range: the same stream number gives the same bytes, whatever the machine's cores; the
// deterministic result lies inside the P10–P90 band the JSON names per method.
TEST(PelnixCliAnalyze, MonteCarloFollowsItsStreamAndNamesItsFigures)
{
    CliRunner cli;
    const QStringList args{QStringLiteral("analyze"),   QStringLiteral("--json"),
                           example("pump-example.PXF"), QStringLiteral("--montecarlo"),
                           QStringLiteral("2000"),      QStringLiteral("--stream"),
                           QStringLiteral("11")};
    const CliRun first = cli.run(args);
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    EXPECT_EQ(cli.run(args).out, first.out);
    const QJsonObject o = parseLine(first.out.trimmed());
    const QJsonObject range = o[QStringLiteral("montecarlo")].toObject();
    EXPECT_EQ(keysOf(range), sorted({"n", "stream", "versus"}));
    EXPECT_EQ(range[QStringLiteral("n")].toInt(), 2000);
    EXPECT_EQ(range[QStringLiteral("stream")].toInteger(), 11);
    const QJsonArray versus = range[QStringLiteral("versus")].toArray();
    ASSERT_EQ(versus.size(), o[QStringLiteral("versus")].toArray().size());
    for (qsizetype m = 0; m < versus.size(); ++m) {
        const QJsonObject v = versus[m].toObject();
        EXPECT_EQ(keysOf(v), sorted({"method", "savings", "kwh_saved", "npv", "simple_payback_years", "p_npv_positive"}));
        EXPECT_EQ(v[QStringLiteral("method")], o[QStringLiteral("versus")][m][QStringLiteral("method")]);
        for (const char *figure : {"savings", "kwh_saved", "npv"}) {
            const QJsonObject f = v[QLatin1String(figure)].toObject();
            EXPECT_EQ(keysOf(f), sorted({"p10", "p50", "p90", "mean"}));
            EXPECT_LE(f[QStringLiteral("p10")].toDouble(), f[QStringLiteral("p50")].toDouble());
            EXPECT_LE(f[QStringLiteral("p50")].toDouble(), f[QStringLiteral("p90")].toDouble());
        }
        EXPECT_TRUE(v[QStringLiteral("simple_payback_years")].toObject().contains(QStringLiteral("draws_without")));
        const double npv = o[QStringLiteral("versus")][m][QStringLiteral("npv")].toDouble();
        EXPECT_GT(npv, v[QStringLiteral("npv")][QStringLiteral("p10")].toDouble());
        EXPECT_LT(npv, v[QStringLiteral("npv")][QStringLiteral("p90")].toDouble());
    }
    // Another stream, other figures; without --montecarlo no range at all.
    QStringList other = args;
    other.last() = QStringLiteral("12");
    EXPECT_NE(cli.run(other).out, first.out);
    EXPECT_FALSE(parseLine(cli.run(args.mid(0, 3)).out.trimmed()).contains(QStringLiteral("montecarlo")));
}

// Where each input came from, as the project file tags it, and the causes of overstated savings
// marked from it: every input named, untouched ones "default".
TEST(PelnixCliAnalyze, SourcesAndTheChecklistOfOverstatedSavings)
{
    CliRunner cli;
    EngineeringSettings settings;
    settings.set(EngineeringKey::StaticHead, 20);
    settings.setSource(EngineeringKey::StaticHead, InputSource::Assumed);
    settings.setSource(EngineeringKey::MotorLoad, InputSource::Measured);
    settings.setSource(ProjectInput::MotorPower, InputSource::Nameplate);
    settings.set(EngineeringKey::MotorPartLoad, 0);
    const CliRun r = cli.run({QStringLiteral("analyze"), QStringLiteral("--json"),
                              cli.pumpProject(QStringLiteral("tagged.PXF"), settings)});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject o = parseLine(r.out.trimmed());
    const QJsonObject sources = o[QStringLiteral("sources")].toObject();
    QStringList expectedKeys = InputKeys;
    expectedKeys << QStringLiteral("hours_per_year") << QStringLiteral("cost_per_kwh") << QStringLiteral("motor_hp")
                 << QStringLiteral("motor_efficiency") << QStringLiteral("drive_efficiency")
                 << QStringLiteral("incentive_per_hp") << QStringLiteral("drive_cost") << QStringLiteral("duty_cycle");
    expectedKeys.sort();
    EXPECT_EQ(sources.keys(), expectedKeys);
    EXPECT_EQ(sources[QStringLiteral("static_pct")].toString(), QStringLiteral("assumed"));
    EXPECT_EQ(sources[QStringLiteral("load_pct")].toString(), QStringLiteral("measured"));
    EXPECT_EQ(sources[QStringLiteral("motor_hp")].toString(), QStringLiteral("nameplate"));
    EXPECT_EQ(sources[QStringLiteral("duty_cycle")].toString(), QStringLiteral("default"));

    QStringList causes, addressed;
    for (const QJsonValue &v : o[QStringLiteral("checklist")].toArray()) {
        EXPECT_EQ(keysOf(v.toObject()), sorted({"cause", "addressed", "basis"}));
        causes << v[QStringLiteral("cause")].toString();
        if (v[QStringLiteral("addressed")].toBool())
            addressed << v[QStringLiteral("cause")].toString();
    }
    EXPECT_EQ(causes, (QStringList{"static_head", "less_than_square_head", "efficient_existing_controls",
                                   "drive_and_motor_losses", "measured_full_flow_power"}));
    EXPECT_EQ(addressed, (QStringList{"static_head", "efficient_existing_controls", "measured_full_flow_power"}));
    EXPECT_EQ(o[QStringLiteral("checklist")][0][QStringLiteral("basis")].toString(),
              QStringLiteral("static head 20 % of design (assumed)"));

    // The text output says the same in one line.
    const CliRun text = cli.run({QStringLiteral("analyze"), cli.pumpProject(QStringLiteral("tagged.PXF"), settings)});
    EXPECT_TRUE(text.out.contains(QStringLiteral("causes of overstated savings: Addressed: static head (static head "
                                                 "20 % of design (assumed))")))
        << text.out.toStdString();
}
