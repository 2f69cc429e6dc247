#include "data/engineeringsettings.h"
#include "data/parameters.h"
#include "data/projecttexts.h"
#include "session/projectfileprompts.h"

#include "support/scriptedmessages.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

TEST(EngineeringSettings, ValuesWithinRangeAndStep)
{
    struct Case { const char *key; const char *text; std::optional<double> value; };
    const Case cases[] = {
        {"STATIC", "40", 40},        {"static", " 12.5 ", 12.5}, {"STATIC", "90.01", std::nullopt},
        {"STATIC", "-1", std::nullopt}, {"LOAD", "9.99", std::nullopt}, {"LOAD", "100", 100},
        {"MOTORPL", "off", 0},       {"MOTORPL", "ON", 1},      {"DRIVEPL", "0", 0},
        {"DRIVEPL", "0.5", std::nullopt}, {"PEAKFLOW", "50", 50}, {"PEAKFLOW", "55", std::nullopt},
        {"PEAKFLOW", "0", std::nullopt},  {"CO2", "0.367", 0.367}, {"CO2", "0,4", std::nullopt},
        {"ESCAL", "-10", -10},       {"ESCAL", "20.5", std::nullopt}, {"YEARS", "40", 40},
        {"YEARS", "2.5", std::nullopt}, {"MAINT", "-100000", -100000}, {"MAINT", "1e6", std::nullopt},
        {"DISCOUNT", "", std::nullopt}, {"DEMAND", "nan", std::nullopt}, {"CARBON", "1000", 1000},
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
    EXPECT_EQ(messages.shown()[1].text, QStringLiteral("Engineering value PEAKFLOW out of range ! The default is used."));

    // Cancel stops the reading as it does for a parameter.
    messages.clear();
    messages.expect(MessageAnswer::Cancel);
    EXPECT_FALSE(read(file, into, intoTexts).ok);
}

} // namespace
