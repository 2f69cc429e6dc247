#include "clirunner.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "data/engineeringsettings.h"
#include "data/parameters.h"
#include "data/projectfile.h"
#include "data/projecttexts.h"
#include "support/scriptedmessages.h"

namespace {

// The small pump of the model's hand cases in the file's units: H = 35 − 500 Q (Q in m³/s), best
// point 80 % at 72 m³/h and 25 m, from 3.6 m³/h so that the valve reaches the lowest step; the
// system 10 m static, 25 m at 72 m³/h; 60 % minimum speed, so that the lowest steps cycle.
EngineeringSettings datasheetPump()
{
    EngineeringSettings s;
    s.set(EngineeringKey::Curve, 1);
    EXPECT_TRUE(
        setEngineeringSetting(s, EngineeringKey::CurvePoints, u"3.6:34.5:12;18:32.5:40;36:30:60;72:25:80;108:20:60"));
    s.set(EngineeringKey::DesignFlow, 72);
    s.set(EngineeringKey::DesignHead, 25);
    s.set(EngineeringKey::SystemStaticHead, 10);
    s.set(EngineeringKey::MinimumSpeed, 60);
    s.set(EngineeringKey::RatedSpeed, 1450);
    return s;
}

QString writeText(const CliRunner &cli, const QString &name, const QByteArray &text)
{
    const QString path = cli.tempPath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return path;
}

QJsonObject firstJson(const CliRun &r)
{
    return QJsonDocument::fromJson(r.out.split(QLatin1Char('\n')).first().toUtf8()).object();
}

QJsonObject methodOf(const QJsonObject &file, const char *key)
{
    for (const QJsonValue &m : file[QStringLiteral("methods")].toArray())
        if (m[QStringLiteral("method")].toString() == QLatin1String(key))
            return m.toObject();
    return {};
}

} // namespace

TEST(PelnixCliDatasheet, JsonGivesTheCurveAndWhereEachStepRuns)
{
    CliRunner cli;
    const QString file = cli.pumpProject(QStringLiteral("sheet.PXF"), datasheetPump());
    const CliRun r = cli.run({QStringLiteral("analyze"), QStringLiteral("--json"), file});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject o = firstJson(r);
    const QJsonObject curve = o[QStringLiteral("curve")].toObject();
    EXPECT_NEAR(curve[QStringLiteral("q_bep")].toDouble(), 72, 1e-6);
    EXPECT_NEAR(curve[QStringLiteral("eta_bep")].toDouble(), 80, 1e-9);
    EXPECT_GT(curve[QStringLiteral("design_load")].toDouble(), 0);
    EXPECT_EQ(o[QStringLiteral("inputs")][QStringLiteral("curve")], QJsonValue(QStringLiteral("datasheet")));

    const QJsonArray steps = methodOf(o, "vfd")[QStringLiteral("steps")].toArray();
    ASSERT_EQ(steps.size(), 10);
    bool sawRun = false;
    for (const QJsonValue &v : steps) {
        const QJsonObject st = v.toObject();
        for (const char *key : {"head", "flow_per_unit", "units_running", "efficiency", "flags", "speed_rpm"})
            EXPECT_TRUE(st.contains(QLatin1String(key))) << key;
        if (st[QStringLiteral("hours")].toDouble() == 0) {
            EXPECT_TRUE(st[QStringLiteral("shaft_kw")].isNull()); // not run: no figures
            continue;
        }
        sawRun = true;
        const double speed = st[QStringLiteral("speed")].toDouble();
        EXPECT_NEAR(st[QStringLiteral("speed_rpm")].toDouble(), speed * 1450, 1e-9);
        EXPECT_GE(speed, 0.6 - 1e-12);
        const bool below = st[QStringLiteral("flags")].toArray().contains(QStringLiteral("below_min_speed"));
        EXPECT_EQ(below, speed == 0.6) << st[QStringLiteral("flow")].toInt();
        if (st[QStringLiteral("flow")].toInt() == 100) {
            EXPECT_NEAR(speed, 1, 1e-9);
            EXPECT_NEAR(st[QStringLiteral("head")].toDouble(), 25, 1e-9);
            EXPECT_NEAR(st[QStringLiteral("flow_per_unit")].toDouble(), 72, 1e-9);
            EXPECT_NEAR(st[QStringLiteral("efficiency")].toDouble(), 80, 1e-9);
        }
    }
    EXPECT_TRUE(sawRun);
    // The valve throttles the same pump at rated speed.
    for (const QJsonValue &v : methodOf(o, "valve")[QStringLiteral("steps")].toArray()) {
        if (v[QStringLiteral("hours")].toDouble() > 0) {
            EXPECT_EQ(v[QStringLiteral("speed")].toDouble(), 1);
        }
    }
}

// The same curve from a CSV file in US units gives the same figures as the file's SI points.
TEST(PelnixCliDatasheet, CurveFileInAnyUnitsGivesTheSameFigures)
{
    CliRunner cli;
    const QString sheet = cli.pumpProject(QStringLiteral("sheet.PXF"), datasheetPump());
    EngineeringSettings withoutPoints = datasheetPump();
    withoutPoints.set(EngineeringKey::Curve, 0);
    withoutPoints.setList(EngineeringKey::CurvePoints, {});
    const QString plain = cli.pumpProject(QStringLiteral("plain.PXF"), withoutPoints);
    // m³/h ÷ 0.227124707 = gpm, m ÷ 0.3048 = ft.
    QByteArray csv = "flow_gpm,head_ft,efficiency_pct\n";
    for (const auto &[q, h, e] :
         {std::tuple{3.6, 34.5, 12.0}, {18.0, 32.5, 40.0}, {36.0, 30.0, 60.0}, {72.0, 25.0, 80.0}, {108.0, 20.0, 60.0}})
        csv += QByteArray::number(q / 0.227124707, 'g', 17) + ',' + QByteArray::number(h / 0.3048, 'g', 17) + ','
               + QByteArray::number(e) + '\n';
    const QString curveFile = writeText(cli, QStringLiteral("curve.csv"), csv);
    const CliRun fromFile = cli.run({QStringLiteral("analyze"), QStringLiteral("--json"), sheet});
    const CliRun fromCsv = cli.run(
        {QStringLiteral("analyze"), QStringLiteral("--json"), QStringLiteral("--curve"), curveFile, plain});
    ASSERT_EQ(fromFile.status, 0) << fromFile.err.toStdString();
    ASSERT_EQ(fromCsv.status, 0) << fromCsv.err.toStdString();
    const QJsonObject a = firstJson(fromFile), b = firstJson(fromCsv);
    for (const char *method : {"vfd", "valve", "no_control"}) {
        const double ka = methodOf(a, method)[QStringLiteral("kwh")].toDouble();
        EXPECT_NEAR(methodOf(b, method)[QStringLiteral("kwh")].toDouble(), ka, 1e-9 * ka) << method;
    }

    // A file without a unit in its header, or with a fan's pressure for a pump, gives no curve.
    const QString noUnits = writeText(cli, QStringLiteral("bad.csv"), "flow,head,eff\n1,2,3\n");
    const CliRun bad = cli.run({QStringLiteral("analyze"), QStringLiteral("--curve"), noUnits, plain});
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("header needs a flow"))) << bad.err.toStdString();
    const QString pressure = writeText(cli, QStringLiteral("fan.csv"),
                                       "flow_m3h,pressure_pa,efficiency_pct\n18,32.5,40\n36,30,60\n72,25,80\n");
    const CliRun wrongKind = cli.run({QStringLiteral("analyze"), QStringLiteral("--curve"), pressure, plain});
    EXPECT_EQ(wrongKind.status, 1);
    EXPECT_TRUE(wrongKind.err.contains(QStringLiteral("A pump's curve takes head_m or head_ft.")))
        << wrongKind.err.toStdString();
}

// Never figures on invented numbers: a step off the curve fails the file with the method and the
// step named, on the error stream and in the JSON's messages.
TEST(PelnixCliDatasheet, RefusalsFailTheFileWithTheirMessage)
{
    CliRunner cli;
    const QString file = cli.pumpProject(QStringLiteral("sheet.PXF"), datasheetPump());
    struct Case
    {
        QStringList sets;
        const char *message;
    };
    const Case cases[] = {
        // Without the lowest point the valve, at rated speed, leaves the curve at 20 % flow.
        {{QStringLiteral("CURVEPTS=18:32.5:40;36:30:60;72:25:80;108:20:60")},
         "Throttling Valve Control at 20 % flow: outside the curve."},
        {{QStringLiteral("CONTROL=pressure"), QStringLiteral("SETHEAD=27")},
         "Variable Frequency Drive at 100 % flow: beyond the machine."},
        {{QStringLiteral("DESIGNHEAD=26")},
         "The design head lies above the curve's head at the design flow per machine: beyond the machine."},
        {{QStringLiteral("CONTROL=pressure"), QStringLiteral("SETHEAD=20")},
         "The set-point head (SETHEAD) must be at least the design head."},
    };
    for (const Case &c : cases) {
        QStringList args{QStringLiteral("analyze"), file};
        for (const QString &set : c.sets)
            args << QStringLiteral("--set") << set;
        const CliRun text = cli.run(args);
        EXPECT_EQ(text.status, 1) << c.message;
        EXPECT_TRUE(text.err.contains(QLatin1String(c.message))) << text.err.toStdString();
        EXPECT_FALSE(text.out.contains(QStringLiteral("total $"))) << c.message;
        const CliRun json = cli.run(args << QStringLiteral("--json"));
        EXPECT_EQ(json.status, 1);
        const QJsonObject o = firstJson(json);
        EXPECT_TRUE(o[QStringLiteral("error")].toString().contains(QLatin1String(c.message)));
        bool named = false;
        for (const QJsonValue &m : o[QStringLiteral("messages")].toArray())
            named = named || m.toString().contains(QLatin1String(c.message));
        EXPECT_TRUE(named) << c.message;
    }
    // A choice takes its words only.
    const CliRun word = cli.run({QStringLiteral("analyze"), file, QStringLiteral("--set"), QStringLiteral("CONTROL=2")});
    EXPECT_EQ(word.status, 2);
    EXPECT_TRUE(word.err.contains(QStringLiteral("CONTROL takes system, pressure or proportional")))
        << word.err.toStdString();
}

// On a maker's curve the load is no input: the reference curve takes the design point's load (the
// same project on the generic curve, at a load of 100 %, gives the reference at full load).
TEST(PelnixCliDatasheet, ReferenceTakesTheDesignLoad)
{
    CliRunner cli;
    const QString file = cli.pumpProject(QStringLiteral("sheet.PXF"), datasheetPump());
    const CliRun sheet = cli.run({QStringLiteral("analyze"), QStringLiteral("--json"), file});
    ASSERT_EQ(sheet.status, 0) << sheet.err.toStdString();
    const CliRun generic = cli.run({QStringLiteral("analyze"), QStringLiteral("--json"), QStringLiteral("--set"),
                                    QStringLiteral("CURVE=generic"), file});
    ASSERT_EQ(generic.status, 0) << generic.err.toStdString();
    const QJsonObject o = firstJson(sheet);
    const double load = o[QStringLiteral("curve")][QStringLiteral("design_load")].toDouble();
    ASSERT_GT(load, 0);
    const double atFullLoad = firstJson(generic)[QStringLiteral("reference")][QStringLiteral("drive_kwh")].toDouble();
    EXPECT_NEAR(o[QStringLiteral("reference")][QStringLiteral("drive_kwh")].toDouble() / atFullLoad, load, 1e-9);
    // The sheet's system has a static head of 10 m: no cause says there is none.
    EXPECT_FALSE(o[QStringLiteral("reference")][QStringLiteral("causes")].toArray().contains(
        QStringLiteral("no static head assumed")));
}

// The text gives where each step runs on the maker's curve for the methods that run on it, and
// dashes for a step that was not run and for methods with no place on the curve.
TEST(PelnixCliDatasheet, TextShowsWhereEachStepRuns)
{
    CliRunner cli;
    const QString file = cli.pumpProject(QStringLiteral("sheet.PXF"), datasheetPump());
    const CliRun r = cli.run({QStringLiteral("analyze"), file});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(QLatin1Char('\n'));
    const auto section = [&lines](const QString &method) {
        const qsizetype at = lines.indexOf(QRegularExpression(QStringLiteral("%1: .*").arg(method)));
        EXPECT_GE(at, 0) << method.toStdString();
        return at < 0 ? QStringList() : lines.mid(at + 2, 11);
    };
    const QStringList vfd = section(QStringLiteral("vfd"));
    ASSERT_EQ(vfd.size(), 11);
    EXPECT_TRUE(vfd[0].contains(QStringLiteral("Head m"))) << vfd[0].toStdString();
    // 100 % flow: the design point, 25 m at 72 m³/h, one pump at 80 %.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\s+100 .* 25\\.0\\s+72\\.0\\s+1\\s+80\\.0$")).match(vfd[1]).hasMatch())
        << vfd[1].toStdString();
    // A step without hours was not run: dashes.
    for (const QString &line : vfd.mid(1))
        if (QRegularExpression(QStringLiteral("^\\s+\\d+\\s+0\\.0\\s")).match(line).hasMatch()) {
            EXPECT_TRUE(line.contains(QStringLiteral("\u2013"))) << line.toStdString();
        }
    for (const QString &line : section(QStringLiteral("no_control")).mid(1))
        EXPECT_TRUE(line.endsWith(QStringLiteral("\u2013"))) << line.toStdString();
}

// The CSV gives where each step runs on a maker's curve in columns after all the others: a reader
// of the generic columns meets them unchanged, and a generic file leaves the new ones empty.
TEST(PelnixCliDatasheet, CsvAddsTheCurveColumnsAfterTheOthers)
{
    CliRunner cli;
    const QString sheet = cli.pumpProject(QStringLiteral("sheet.PXF"), datasheetPump());
    const QString generic = cli.pumpProject(QStringLiteral("generic.PXF"), EngineeringSettings());
    const CliRun r = cli.run({QStringLiteral("analyze"), QStringLiteral("--csv"), generic, sheet});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList rows = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 1 + 3 + 3);
    const QStringList header = rows[0].split(QLatin1Char(','));
    const qsizetype first = header.indexOf(QStringLiteral("curve_q_bep"));
    EXPECT_EQ(first, header.indexOf(QStringLiteral("messages")) + 1); // the generic columns as they were
    EXPECT_EQ(header.size() - first, 3 + 10 * 5);
    EXPECT_EQ(header.mid(first + 3, 5),
              (QStringList{"head_100", "flow_per_unit_100", "units_running_100", "efficiency_100", "flags_100"}));
    EXPECT_EQ(header.last(), QStringLiteral("flags_10"));
    const auto cell = [&](int row, const char *column) {
        const QStringList cells = rows[row].split(QLatin1Char(','));
        EXPECT_EQ(cells.size(), header.size()) << rows[row].toStdString();
        return cells.value(header.indexOf(QLatin1String(column)));
    };
    for (int row = 1; row <= 3; ++row)
        for (qsizetype c = first; c < header.size(); ++c)
            EXPECT_TRUE(rows[row].split(QLatin1Char(','))[c].isEmpty()) << header[c].toStdString();

    ASSERT_TRUE(rows[5].contains(QStringLiteral(",PUMP,vfd,")));
    EXPECT_EQ(cell(5, "curve_q_bep").toDouble(), 72);
    EXPECT_EQ(cell(5, "curve_eta_bep"), QStringLiteral("80.00"));
    EXPECT_EQ(cell(5, "head_100"), QStringLiteral("25.00"));
    EXPECT_EQ(cell(5, "flow_per_unit_100"), QStringLiteral("72.00"));
    EXPECT_EQ(cell(5, "units_running_100"), QStringLiteral("1"));
    EXPECT_EQ(cell(5, "efficiency_100"), QStringLiteral("80.00"));
    EXPECT_EQ(cell(5, "flags_100"), QString());
    // The default duty runs the lowest steps below 60 % speed: they cycle at the minimum speed.
    bool sawBelow = false;
    for (int flow = 10; flow <= 100; flow += 10) {
        const QString flags = cell(5, QStringLiteral("flags_%1").arg(flow).toLatin1().constData());
        sawBelow = sawBelow || flags.split(QLatin1Char(';')).contains(QStringLiteral("below_min_speed"));
    }
    EXPECT_TRUE(sawBelow);
    // The valve throttles the same pump: its full flow is the curve's head at 72 m³/h; no control is off the curve.
    ASSERT_TRUE(rows[6].contains(QStringLiteral(",PUMP,valve,")));
    EXPECT_EQ(cell(6, "head_100"), QStringLiteral("25.00"));
    ASSERT_TRUE(rows[4].contains(QStringLiteral(",PUMP,no_control,")));
    EXPECT_EQ(cell(4, "curve_q_bep").toDouble(), 72);
    EXPECT_TRUE(cell(4, "head_100").isEmpty());
}
