#include "data/engineeringsettings.h"
#include "data/parameters.h"
#include "data/projecttexts.h"
#include "session/projectfileprompts.h"

#include "support/scriptedmessages.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Choices take their words (any case) and are written as words; the points' list is checked and
// written plainly, and goes through the file's section whole.
TEST(EngineeringSettings, ChoicesAndThePointsList)
{
    EXPECT_EQ(parseEngineeringValue(EngineeringKey::Curve, u"DataSheet"), 1);
    EXPECT_EQ(parseEngineeringValue(EngineeringKey::Control, u"proportional"), 2);
    EXPECT_EQ(parseEngineeringValue(EngineeringKey::Control, u"1"), std::nullopt);
    EXPECT_EQ(parseEngineeringValue(EngineeringKey::BelowMinimum, u"bypass"), std::nullopt);
    EXPECT_EQ(engineeringValueText(EngineeringKey::BelowMinimum, 1), QStringLiteral("recirculate"));
    EXPECT_EQ(engineeringRangeText(EngineeringKey::Control), QStringLiteral("system, pressure or proportional"));

    struct Case
    {
        const char16_t *text;
        std::optional<QString> list;
    };
    const Case cases[] = {
        {u" 36:30:60 ; 72.0:25:80;108:20:60 ", QStringLiteral("36:30:60;72:25:80;108:20:60")},
        {u"", QString()},
        {u"36:30:60;72:25:80", std::nullopt},             // two points
        {u"36:30:60;72:25;108:20:60", std::nullopt},      // a point of two numbers
        {u"36:30:60;72:x:80;108:20:60", std::nullopt},    // not a number
        {u"36:30:60;72:25:80:1;108:20:60", std::nullopt}, // four numbers
    };
    // The points as they read and as the file writes them again; nothing when refused.
    const auto written = [](QStringView text) -> std::optional<QString> {
        EngineeringSettings s;
        if (!setEngineeringSetting(s, EngineeringKey::CurvePoints, text))
            return std::nullopt;
        return engineeringSettingText(s, EngineeringKey::CurvePoints);
    };
    for (const Case &c : cases)
        EXPECT_EQ(written(QStringView(c.text)), c.list) << QString::fromUtf16(c.text).toStdString();
    QStringList many;
    for (int i = 1; i <= 21; ++i)
        many << QStringLiteral("%1:10:50").arg(i);
    EXPECT_EQ(written(many.join(QLatin1Char(';'))), std::nullopt);
    many.removeLast();
    EXPECT_TRUE(written(many.join(QLatin1Char(';'))));

    EngineeringSettings s;
    s.set(EngineeringKey::Curve, 1);
    ASSERT_TRUE(setEngineeringSetting(s, EngineeringKey::CurvePoints, u"36:30:60;72:25:80;108:20:60"));
    s.set(EngineeringKey::Control, 2);
    const QStringList lines = engineeringSectionLines(s);
    EXPECT_TRUE(lines.contains(QStringLiteral("CURVE=datasheet")));
    EXPECT_TRUE(lines.contains(QStringLiteral("CURVEPTS=36:30:60;72:25:80;108:20:60")));
    EXPECT_TRUE(lines.contains(QStringLiteral("CONTROL=proportional")));
    EngineeringSettings read;
    for (const QString &line : lines)
        EXPECT_EQ(readEngineeringLine(line, read, nullptr), EngineeringLineResult::Stored) << line.toStdString();
    EXPECT_EQ(read, s);
    QString name;
    EXPECT_EQ(readEngineeringLine(u"CURVEPTS=1:2:3", read, &name), EngineeringLineResult::OutOfRange);
    EXPECT_EQ(name, QStringLiteral("CURVEPTS"));
    EXPECT_TRUE(read.list(EngineeringKey::CurvePoints).empty());
}

TEST(EngineeringSettings, ValuesWithinRangeAndStep)
{
    struct Case
    {
        const char *key;
        const char *text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"STATIC", "40", 40},
        {"static", " 12.5 ", 12.5},
        {"STATIC", "90.01", std::nullopt},
        {"STATIC", "-1", std::nullopt},
        {"LOAD", "9.99", std::nullopt},
        {"LOAD", "100", 100},
        {"MOTORPL", "off", 0},
        {"MOTORPL", "ON", 1},
        {"DRIVEPL", "0", 0},
        {"DRIVEPL", "0.5", std::nullopt},
        {"PEAKFLOW", "50", 50},
        {"PEAKFLOW", "55", std::nullopt},
        {"PEAKFLOW", "0", std::nullopt},
        {"CO2", "0.367", 0.367},
        {"CO2", "0,4", std::nullopt},
        {"ESCAL", "-10", -10},
        {"ESCAL", "20.5", std::nullopt},
        {"YEARS", "40", 40},
        {"YEARS", "2.5", std::nullopt},
        {"MAINT", "-100000", -100000},
        {"MAINT", "1e6", std::nullopt},
        {"DISCOUNT", "", std::nullopt},
        {"DEMAND", "nan", std::nullopt},
        {"CARBON", "1000", 1000},
    };
    for (const Case &c : cases) {
        const auto key = engineeringKeyNamed(QString::fromLatin1(c.key));
        ASSERT_TRUE(key) << c.key;
        EXPECT_EQ(parseEngineeringValue(*key, QString::fromLatin1(c.text)), c.value) << c.key << '=' << c.text;
    }
    EXPECT_FALSE(engineeringKeyNamed(u"STATICS"));
}

TEST(EngineeringSettings, SectionHoldsOnlyChangedValuesWithAPoint)
{
    EngineeringSettings s;
    EXPECT_TRUE(engineeringSectionLines(s).isEmpty());
    s.set(EngineeringKey::Co2Factor, 0.1);
    s.set(EngineeringKey::StaticHead, 33.3);
    s.set(EngineeringKey::DrivePartLoad, 0);
    s.set(EngineeringKey::Years, 15); // the default: left out
    EXPECT_EQ(engineeringSectionLines(s),
              (QStringList{QStringLiteral("STATIC=33.3"), QStringLiteral("DRIVEPL=0"), QStringLiteral("CO2=0.1")}));
}

class EngineeringSectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        params.DefineParameters(messages);
        texts.setText(ProjectText::Name, QStringLiteral("Jane Smith"));
        changed.set(EngineeringKey::StaticHead, 40);
        changed.set(EngineeringKey::MotorPartLoad, 0);
        changed.set(EngineeringKey::PeakFlow, 70);
        changed.set(EngineeringKey::Co2Factor, 0.4321);
        changed.set(EngineeringKey::Escalation, -2.5);
        changed.set(EngineeringKey::Maintenance, 1234.56);
    }

    ProjectReadResult read(const QByteArray &content, ParameterTable &into, PlainProjectTexts &intoTexts)
    {
        QBuffer buffer;
        buffer.setData(content);
        buffer.open(QIODevice::ReadOnly);
        return ReadProjectFile(buffer, true, into, intoTexts, messages);
    }

    ProjectReadResult readBack(const QByteArray &content)
    {
        ParameterTable back;
        back.DefineParameters(messages);
        PlainProjectTexts backTexts;
        const ProjectReadResult r = read(content, back, backTexts);
        for (int pos = 1; pos <= params.count(); ++pos)
            EXPECT_EQ(back.value(pos), params.value(pos)) << "position " << pos;
        EXPECT_EQ(backTexts.text(ProjectText::Name), QStringLiteral("Jane Smith"));
        return r;
    }

    QByteArray bytes(const EngineeringSettings &s) const
    {
        return projectFileBytes(QStringLiteral("FAN"), params, texts, QStringLiteral("12/11/2026"), s);
    }

    ScriptedMessages messages;
    ParameterTable params;
    PlainProjectTexts texts;
    EngineeringSettings changed;
};

TEST_F(EngineeringSectionTest, RoundTripBetweenApplicationAndData)
{
    EXPECT_EQ(bytes(EngineeringSettings()),
              projectFileBytes(QStringLiteral("FAN"), params, texts, QStringLiteral("12/11/2026")));
    const QByteArray file = bytes(changed);
    const QList<QByteArray> lines = file.split('\n');
    EXPECT_EQ(lines[7], "FAN\r");
    EXPECT_EQ(lines[9], "[ENGINEERING]\r");
    EXPECT_EQ(lines[11], "STATIC=40\r");
    EXPECT_EQ(lines[12], "MOTORPL=0\r");
    EXPECT_EQ(lines[15], "ESCAL=-2.5\r");
    EXPECT_EQ(lines[16], "MAINT=1234.56\r");
    EXPECT_EQ(lines[18], "[DATA ENERGY SAVER]\r");

    const ProjectReadResult r = readBack(file);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.application, 1);
    EXPECT_EQ(r.engineering, changed);
    EXPECT_TRUE(messages.shown().empty());
}

// Every input at a value with all the digits a double holds (and at the ends of its range) comes
// back from the file exactly, written as plain decimals.
TEST_F(EngineeringSectionTest, EveryValueRoundTripsAtFullPrecision)
{
    struct Case
    {
        EngineeringKey key;
        double value;
        const char *line;
    };
    const Case cases[] = {
        {EngineeringKey::StaticHead, 33.333333333333336, "STATIC=33.333333333333336"},
        {EngineeringKey::MotorLoad, 87.65432109876544, "LOAD=87.65432109876544"},
        {EngineeringKey::MotorPartLoad, 0, "MOTORPL=0"},
        {EngineeringKey::FixedLoss, 12.345678901234567, "FIXEDLOSS=12.345678901234567"},
        {EngineeringKey::DrivePartLoad, 0, "DRIVEPL=0"},
        {EngineeringKey::DemandCharge, 987.6543210987654, "DEMAND=987.6543210987654"},
        {EngineeringKey::PeakFlow, 70, "PEAKFLOW=70"},
        {EngineeringKey::Co2Factor, 1.2345678901234567, "CO2=1.2345678901234567"},
        {EngineeringKey::CarbonPrice, 0.000123456789, "CARBON=0.000123456789"},
        {EngineeringKey::Escalation, -9.876543210987654, "ESCAL=-9.876543210987654"},
        {EngineeringKey::DiscountRate, 49.99999999999999, "DISCOUNT=49.99999999999999"},
        {EngineeringKey::Years, 37, "YEARS=37"},
        {EngineeringKey::Maintenance, 12345.67, "MAINT=12345.67"},
    };
    EngineeringSettings full;
    for (const Case &c : cases)
        full.set(c.key, c.value);
    const QByteArray file = bytes(full);
    for (const Case &c : cases)
        EXPECT_TRUE(file.contains(QByteArray(c.line) + "\r\n")) << c.line;
    EXPECT_EQ(readBack(file).engineering, full);

    // The ends of the ranges, and values that need every digit to tell them from their neighbours.
    EngineeringSettings edges;
    edges.set(EngineeringKey::Maintenance, -99999.99);
    edges.set(EngineeringKey::DemandCharge, 1000);
    edges.set(EngineeringKey::Co2Factor, 0.1 + 0.2);
    edges.set(EngineeringKey::Escalation, std::nextafter(-10.0, 0.0));
    edges.set(EngineeringKey::StaticHead, std::nextafter(90.0, 0.0));
    const ProjectReadResult r = readBack(bytes(edges));
    EXPECT_EQ(r.engineering, edges);
    for (int k = 0; k < EngineeringKeyCount; ++k) {
        const auto key = static_cast<EngineeringKey>(k);
        EXPECT_EQ(r.engineering.value(key), edges.value(key)) << engineeringKeyInfo(key).name;
    }
    EXPECT_TRUE(messages.shown().empty());
}

// Lists are as long as their lines: twenty points of a maker's curve and eight declared losses at
// full precision come back whole, however long the line.
TEST_F(EngineeringSectionTest, LongListsRoundTripWhole)
{
    EngineeringSettings lists;
    lists.set(EngineeringKey::Curve, 1);
    QStringList points;
    for (int i = 1; i <= 20; ++i)
        points << QStringLiteral("%1:%2:%3")
                      .arg(QString::number(i * 7.123456789012345, 'g', 16),
                           QString::number(60.0 - i * 1.234567890123, 'g', 16),
                           QString::number(20 + i * 3.0000000000001, 'g', 16));
    ASSERT_TRUE(setEngineeringSetting(lists, EngineeringKey::CurvePoints, points.join(QLatin1Char(';'))));
    ASSERT_TRUE(setEngineeringSetting(lists, EngineeringKey::DriveLosses,
                                      u"0.6012345678901;0.8012345678901;1.4012345678901;0.7012345678901;"
                                      u"0.9512345678901;1.6512345678901;1.1012345678901;1.9512345678901"));
    const ProjectReadResult r = readBack(bytes(lists));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.engineering.list(EngineeringKey::CurvePoints), lists.list(EngineeringKey::CurvePoints));
    EXPECT_EQ(r.engineering.list(EngineeringKey::DriveLosses), lists.list(EngineeringKey::DriveLosses));
    EXPECT_EQ(r.engineering, lists);
    EXPECT_TRUE(messages.shown().empty());
}

// A reader without the section takes its header and lines for application lines naming no
// application: drop the header, as such a reader does, and the file reads exactly as before.
TEST_F(EngineeringSectionTest, ReaderWithoutTheSectionPassesOverItsLines)
{
    QByteArray file = bytes(changed);
    file.replace("[ENGINEERING]\r\n", "");
    ASSERT_TRUE(file.contains("\r\nFAN\r\n\r\n\r\nSTATIC=40\r\n"));
    const ProjectReadResult r = readBack(file);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.application, 1);
    EXPECT_EQ(r.engineering, EngineeringSettings());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(EngineeringSectionTest, OutOfRangeValuesFallBackWithAMessageAndUnknownKeysStayOut)
{
    const QByteArray file = "[APPLICATION]\r\nPUMP\r\n[ENGINEERING]\r\nstatic = 95\r\nLOAD=50\r\nFUTURE=3\r\n"
                            "PEAKFLOW=45\r\nno equals sign\r\n[DATA ENERGY SAVER]\r\n";
    messages.expect(MessageAnswer::Ok).expect(MessageAnswer::Ok);
    ParameterTable into;
    into.DefineParameters(messages);
    PlainProjectTexts intoTexts;
    const ProjectReadResult r = read(file, into, intoTexts);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.application, 2);
    EngineeringSettings expected;
    expected.set(EngineeringKey::MotorLoad, 50);
    EXPECT_EQ(r.engineering, expected);
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("Engineering value STATIC out of range ! The default is used."));
    EXPECT_EQ(messages.shown()[0].kind, MessageKind::Error);
    EXPECT_EQ(messages.shown()[1].text,
              QStringLiteral("Engineering value PEAKFLOW out of range ! The default is used."));

    // Cancel stops the reading as it does for a parameter.
    messages.clear();
    messages.expect(MessageAnswer::Cancel);
    EXPECT_FALSE(read(file, into, intoTexts).ok);
}

} // namespace

// The help page's input table says what the table of inputs holds: one row per input, in key
// order, with its key, meaning, range, default and JSON/CSV name.
TEST(EngineeringInputTable, HelpPageTableMatchesTheTable)
{
    QFile file(QStringLiteral(PELNIX_SOURCE_DIR "/src/tools/help/engineering.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    const QRegularExpression row(QStringLiteral("<tr id=\"([a-z0-9]+)\">(.*?)</tr>"));
    const QRegularExpression cell(QStringLiteral("<td>(.*?)</td>"));
    const auto plain = [](const QString &fragment) {
        return QTextDocumentFragment::fromHtml(fragment).toPlainText().replace(QChar(0xa0), QLatin1Char(' '));
    };
    int index = 0;
    for (auto rows = row.globalMatch(html); rows.hasNext(); ++index) {
        const QRegularExpressionMatch r = rows.next();
        ASSERT_LT(index, EngineeringKeyCount) << "a help row without an input: " << r.captured(1).toStdString();
        const auto key = static_cast<EngineeringKey>(index);
        const EngineeringKeyInfo &info = engineeringKeyInfo(key);
        QStringList cells;
        for (auto c = cell.globalMatch(r.captured(2)); c.hasNext();)
            cells << plain(c.next().captured(1));
        ASSERT_EQ(cells.size(), 5) << info.name;
        EXPECT_EQ(r.captured(1), QLatin1String(info.helpAnchor));
        EXPECT_EQ(cells[0], QLatin1String(info.name));
        EXPECT_EQ(cells[1], QString::fromUtf8(info.hint)) << info.name;
        EXPECT_EQ(cells[2], engineeringRangeText(key)) << info.name;
        EXPECT_TRUE(cells[3].startsWith(engineeringSettingText(EngineeringSettings{}, key))) << info.name;
        EXPECT_EQ(cells[4], QLatin1String(info.jsonName)) << info.name;
    }
    EXPECT_EQ(index, EngineeringKeyCount);
}

// Every row of the table is whole: a default in range, a label, a unit where it takes a number,
// names that are unique, a report place of its own; and its values read back from their texts.
TEST(EngineeringInputTable, RowsAreWholeAndTheirTextsReadBack)
{
    QSet<QString> names, json, csv, anchors;
    QSet<int> places;
    for (int i = 0; i < EngineeringKeyCount; ++i) {
        const auto key = static_cast<EngineeringKey>(i);
        const EngineeringKeyInfo &info = engineeringKeyInfo(key);
        names.insert(QLatin1String(info.name));
        json.insert(QLatin1String(info.jsonName));
        csv.insert(QLatin1String(info.csvColumn));
        anchors.insert(QLatin1String(info.helpAnchor));
        places.insert(info.reportOrder);
        EXPECT_FALSE(engineeringKeyLabel(key, ApplicationKind::Fan).isEmpty()) << info.name;
        // Switches and choices have no unit; numbers one where they are not pure ratios or points.
        if (info.onOff || info.choices) {
            EXPECT_TRUE(engineeringKeyUnit(key).isEmpty()) << info.name;
        } else if (engineeringKeyUnit(key).isEmpty()) {
            // A tariff's schedules hold period numbers and running flags.
            EXPECT_TRUE(key == EngineeringKey::CurvePoints || key == EngineeringKey::SpecificGravity
                        || key == EngineeringKey::SystemExponent || key == EngineeringKey::Units || info.listByMonth)
                << info.name;
        }
        EXPECT_EQ(info.choices != nullptr, !engineeringChoiceWords(key).isEmpty()) << info.name;
        EXPECT_GT(info.siPerUs, 0) << info.name;
        EXPECT_TRUE(isEngineeringAuto(key, info.defaultValue)
                    || (info.defaultValue >= info.minimum && info.defaultValue <= info.maximum))
            << info.name;
        if (isEngineeringList(key)) {
            // A list reads back whole, through any setting text.
            EngineeringSettings s;
            std::vector<double> numbers(static_cast<size_t>(info.listLength > 0
                                                                ? info.listLength
                                                                : EngineeringListItemsMin * info.listItemArity),
                                        info.maximum);
            numbers.front() = info.minimum;
            s.setList(key, numbers);
            EngineeringSettings back;
            EXPECT_TRUE(setEngineeringSetting(back, key, engineeringSettingText(s, key))) << info.name;
            EXPECT_EQ(back.list(key), numbers) << info.name;
            continue;
        }
        for (double v : {info.minimum, info.maximum, info.defaultValue}) {
            EXPECT_EQ(parseEngineeringValue(key, engineeringSetText(key, v)), v) << info.name << ' ' << v;
            if (!info.choices) {
                EXPECT_EQ(engineeringFieldValue(key, engineeringFieldText(key, v)), v) << info.name << ' ' << v;
            }
        }
        EXPECT_EQ(info.step > 0 && !info.onOff && !info.choices,
                  engineeringRangeText(key).contains(QStringLiteral("steps of")))
            << info.name;
        EXPECT_EQ(info.autoWord != nullptr, engineeringRangeText(key).endsWith(QStringLiteral(", or auto"))) << info.name;
    }
    EXPECT_EQ(names.size(), EngineeringKeyCount);
    EXPECT_EQ(json.size(), EngineeringKeyCount);
    EXPECT_EQ(csv.size(), EngineeringKeyCount);
    EXPECT_EQ(anchors.size(), EngineeringKeyCount);
    EXPECT_EQ(places.size(), EngineeringKeyCount);
    EXPECT_EQ(engineeringKeyLabel(EngineeringKey::StaticHead, ApplicationKind::Pump), QStringLiteral("Static head"));
    EXPECT_EQ(engineeringKeyLabel(EngineeringKey::StaticHead, ApplicationKind::Fan), QStringLiteral("Static pressure"));
    // Plain decimals in the file, never an exponent.
    EXPECT_EQ(engineeringValueText(EngineeringKey::Maintenance, 100000), QStringLiteral("100000"));
    EXPECT_EQ(engineeringValueText(EngineeringKey::Maintenance, -0.0), QStringLiteral("0"));
    EXPECT_EQ(engineeringValueText(EngineeringKey::Co2Factor, 0.0001), QStringLiteral("0.0001"));
}

// The eight declared points from the tables makers publish and spreadsheets copy.
TEST(EngineeringInputTable, DeclaredPointsFromPastedAndPublishedTables)
{
    const std::vector<double> sheet{0.6, 0.8, 1.4, 0.7, 0.95, 1.65, 1.1, 1.95};
    const char *accepted[] = {
        "0.6;0.8;1.4;0.7;0.95;1.65;1.1;1.95",
        "0.6\t0.8\t1.4\t0.7\t0.95\t1.65\t1.1\t1.95\r\n",               // a spreadsheet's row
        "0.6\r\n0.8\r\n1.4\r\n0.7\r\n0.95\r\n1.65\r\n1.1\r\n1.95\r\n", // its column
        "Point,Loss %\n0/25,0.6\n0/50,0.8\n0/100,1.4\n50/25,0.7\n50/50,0.95\n50/100,1.65\n90/50,1.1\n90/100,1.95\n",
        "Point;Loss %\n(0;25);0,6\n(0;50);0,8\n(0;100);1,4\n(50;25);0,7\n(50;50);0,95\n(50;100);1,65\n(90;50);1,1\n"
        "(90;100);1,95\n", // decimal commas between semicolons
        "Point (f;I),Loss\n(0;25),0.6\n(0;50),0.8\n(0;100),1.4\n(50;25),0.7\n(50;50),0.95\n(50;100),1.65\n(90;50),1.1\n"
        "(90;100),1.95\n",
    };
    for (const char *text : accepted)
        EXPECT_EQ(parseEngineeringListTable(EngineeringKey::DriveLosses, QString::fromLatin1(text)), sheet) << text;
    const char *refused[] = {"", "1;2;3", "0.6;0.8;1.4;0.7;0.95;1.65;1.1;1.95;2", "0.6;0.8;1.4;0.7;0.95;1.65;1.1;101",
                             "a,b\n1,2\n"};
    for (const char *text : refused)
        EXPECT_FALSE(parseEngineeringListTable(EngineeringKey::DriveLosses, QString::fromLatin1(text))) << text;
    EXPECT_FALSE(parseEngineeringListTable(EngineeringKey::StaticHead, QStringLiteral("1")));
}

// Where each input came from travels with the project: only tags other than "default" are
// written, after the values; a file without them (every older one) reads as all "default"; a word
// the file cannot mean is told and read as "default"; readers that know no tags pass over them.
TEST_F(EngineeringSectionTest, SourcesRoundTripAndOlderFilesReadAsDefault)
{
    EngineeringSettings tagged = changed;
    tagged.setSource(EngineeringKey::MotorLoad, InputSource::Measured);
    tagged.setSource(EngineeringKey::StaticHead, InputSource::Assumed);
    tagged.setSource(ProjectInput::MotorPower, InputSource::Nameplate);
    tagged.setSource(ProjectInput::DutyCycle, InputSource::DataSheet);
    const QStringList lines = engineeringSectionLines(tagged);
    EXPECT_EQ(lines.mid(lines.size() - 4),
              (QStringList{QStringLiteral("SOURCE.STATIC=assumed"), QStringLiteral("SOURCE.LOAD=measured"),
                           QStringLiteral("SOURCE.HP=nameplate"), QStringLiteral("SOURCE.DUTY=datasheet")}));
    const ProjectReadResult r = readBack(bytes(tagged));
    EXPECT_EQ(r.engineering, tagged);
    EXPECT_TRUE(messages.shown().empty());

    // Tags alone make the section.
    EngineeringSettings onlyTag;
    onlyTag.setSource(ProjectInput::Hours, InputSource::Measured);
    EXPECT_TRUE(bytes(onlyTag).contains("[ENGINEERING]\r\n\r\nSOURCE.HOURS=measured\r\n\r\n[DATA ENERGY SAVER]"));

    // A file written before the tags: every source the default.
    const ProjectReadResult old = readBack(bytes(changed));
    EXPECT_EQ(old.engineering.sources, EngineeringSettings().sources);
    EXPECT_EQ(old.engineering.projectSources, EngineeringSettings().projectSources);

    struct Case
    {
        const char *line;
        EngineeringLineResult result;
        const char *name;
    };
    const Case cases[] = {
        {"source.load=Data sheet", EngineeringLineResult::Stored, "SOURCE.LOAD"},
        {"SOURCE.DRIVECOST=NAMEPLATE", EngineeringLineResult::Stored, "SOURCE.DRIVECOST"},
        {"SOURCE.LOAD=guessed", EngineeringLineResult::OutOfRange, "SOURCE.LOAD"},
        {"SOURCE.NOSUCH=measured", EngineeringLineResult::Ignored, ""},
    };
    for (const Case &c : cases) {
        EngineeringSettings s;
        s.setSource(EngineeringKey::MotorLoad, InputSource::Measured);
        QString name;
        EXPECT_EQ(readEngineeringLine(QString::fromLatin1(c.line), s, &name), c.result) << c.line;
        EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.line;
    }
    EngineeringSettings s;
    s.setSource(EngineeringKey::MotorLoad, InputSource::Measured);
    readEngineeringLine(u"SOURCE.LOAD=guessed", s, nullptr);
    EXPECT_EQ(s.source(EngineeringKey::MotorLoad), InputSource::Default);
    readEngineeringLine(u"source.load=Data sheet", s, nullptr);
    EXPECT_EQ(s.source(EngineeringKey::MotorLoad), InputSource::DataSheet);

    // The bad tag is told like a bad value, and the rest of the file still reads.
    QByteArray bad = bytes(tagged);
    bad.replace("SOURCE.LOAD=measured", "SOURCE.LOAD=guessed");
    messages.clear();
    messages.expect(MessageAnswer::Ok);
    const ProjectReadResult badRead = readBack(bad);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              QStringLiteral("Engineering value SOURCE.LOAD out of range ! The default is used."));
    EXPECT_EQ(badRead.engineering.source(EngineeringKey::MotorLoad), InputSource::Default);
    EXPECT_EQ(badRead.engineering.source(ProjectInput::DutyCycle), InputSource::DataSheet);
}

// The tariff's lists: a day of 24 hours or 12 such days by month, whole period numbers in range;
// prices for 1 to 12 periods; the flat demand charge for each of 12 months.
TEST(EngineeringSettings, TariffListsTakeADayOrTwelveAndWholePeriods)
{
    const auto repeated = [](const QString &item, int count) {
        QStringList items;
        for (int i = 0; i < count; ++i)
            items << item;
        return items.join(QLatin1Char(';'));
    };
    struct Case
    {
        EngineeringKey key;
        QString text;
        std::optional<size_t> count;
    };
    const Case cases[] = {
        {EngineeringKey::EnergyWeekday, repeated(QStringLiteral("2"), 24), 24},
        {EngineeringKey::EnergyWeekday, repeated(QStringLiteral("2"), 288), 288},
        {EngineeringKey::EnergyWeekday, repeated(QStringLiteral("2"), 23), std::nullopt},
        {EngineeringKey::EnergyWeekday, repeated(QStringLiteral("2"), 48), std::nullopt},
        {EngineeringKey::EnergyWeekday, repeated(QStringLiteral("0"), 24), std::nullopt}, // periods from 1
        {EngineeringKey::EnergyWeekday, repeated(QStringLiteral("1.5"), 24), std::nullopt},
        {EngineeringKey::DemandWeekend, repeated(QStringLiteral("0"), 24), 24}, // 0: no demand period
        {EngineeringKey::DemandWeekend, repeated(QStringLiteral("13"), 24), std::nullopt},
        {EngineeringKey::RunWeekday, repeated(QStringLiteral("1"), 24), 24},
        {EngineeringKey::RunWeekday, repeated(QStringLiteral("2"), 24), std::nullopt},
        {EngineeringKey::EnergyPrices, QStringLiteral("0.1"), 1},
        {EngineeringKey::EnergyPrices, repeated(QStringLiteral("0.1"), 12), 12},
        {EngineeringKey::EnergyPrices, repeated(QStringLiteral("0.1"), 13), std::nullopt},
        {EngineeringKey::DemandPrices, QStringLiteral("12.5;0"), 2},
        {EngineeringKey::FlatDemandByMonth, repeated(QStringLiteral("4"), 11), std::nullopt},
        {EngineeringKey::FlatDemandByMonth, repeated(QStringLiteral("4"), 12), 12},
    };
    for (const Case &c : cases) {
        EngineeringSettings s;
        const bool read = setEngineeringSetting(s, c.key, c.text);
        EXPECT_EQ(read ? std::optional<size_t>(s.list(c.key).size()) : std::nullopt, c.count)
            << engineeringKeyInfo(c.key).name << '=' << c.text.left(20).toStdString();
    }
    EngineeringSettings s;
    s.set(EngineeringKey::Tariff, 1);
    ASSERT_TRUE(setEngineeringSetting(s, EngineeringKey::EnergyWeekday, repeated(QStringLiteral("1"), 288)));
    ASSERT_TRUE(setEngineeringSetting(s, EngineeringKey::EnergyPrices, u"0.08;0.2"));
    EngineeringSettings read;
    for (const QString &line : engineeringSectionLines(s))
        EXPECT_EQ(readEngineeringLine(line, read, nullptr), EngineeringLineResult::Stored) << line.toStdString();
    EXPECT_EQ(read, s);
    EXPECT_TRUE(engineeringSectionLines(s).contains(QStringLiteral("TARIFF=periods")));
}
