#include "data/parameters.h"
#include "data/projectfile.h"
#include "data/projecttexts.h"
#include "data/trendsummary.h"
#include "session/projectfileprompts.h"

#include "support/scriptedmessages.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A summary with every figure at full precision, a figure not given, a file name with blanks,
// a semicolon and a Windows-1252 letter, and a profile with a span without rows.
TrendSummary fullSummary()
{
    TrendSummary s;
    s.fileName = QStringLiteral("Trend März; pump 2.csv");
    s.speed = false;
    s.firstMs = 1717372800000;
    s.endMs = 1748908800000;
    s.rows = 525600;
    s.spanHours = 8759.983333333334;
    s.runningHours = 6123.4567890123;
    s.annualRunningHours = 6123.470773;
    s.gapCount = 3;
    s.gapHours = 12.25;
    s.badRows = 17;
    s.hours = {1.5, 0.1 + 0.2, 300, 0, 1e-9, 2.75, 1000.125, 0, 0, 0, 2636.52};
    s.duty = {5, 0, 30, 0, 1, 10, 54, 0, 0, 0};
    s.fit = TrendSummary::Fit{1.999999999999953, 30.000000000000057, 0.987654321, 0.0321, -1e-15, 0.4, 6000, 2571.43};
    s.calibration = TrendSummary::Calibration{6000, -0.0123, 0.2345, 1.0123456789012345};
    s.savings = TrendSummary::Savings{
        QStringLiteral("valve"), 123456.789, 54321.0123, 69135.7767, 0.56, 0.95, std::nullopt, 6123.47, 0.123456789};
    s.profile = {{0.0, 0.0}, {12.3, 99.9}, {}, {50.0, 100.0}};
    return s;
}

class MeasuredSectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        params.DefineParameters(messages);
        texts.setText(ProjectText::Name, QStringLiteral("Jane Smith"));
        engineering.set(EngineeringKey::StaticHead, 40);
    }

    QByteArray bytes(const std::optional<TrendSummary> &measured) const
    {
        return projectFileBytes(QStringLiteral("PUMP"), params, texts, QStringLiteral("12/11/2026"), engineering,
                                measured);
    }

    ProjectReadResult read(const QByteArray &content)
    {
        QBuffer buffer;
        buffer.setData(content);
        buffer.open(QIODevice::ReadOnly);
        ParameterTable into;
        into.DefineParameters(messages);
        PlainProjectTexts intoTexts;
        const ProjectReadResult r = ReadProjectFile(buffer, true, into, intoTexts, messages);
        if (r.ok) {
            for (int pos = 1; pos <= params.count(); ++pos)
                EXPECT_EQ(into.value(pos), params.value(pos)) << "position " << pos;
            EXPECT_EQ(intoTexts.text(ProjectText::Name), QStringLiteral("Jane Smith"));
        }
        return r;
    }

    ScriptedMessages messages;
    ParameterTable params;
    PlainProjectTexts texts;
    EngineeringSettings engineering;
};

// The summary is written between the engineering inputs and the data, and reads back exactly,
// the rest of the file with it.
TEST_F(MeasuredSectionTest, TheSummaryRoundTripsWhole)
{
    const TrendSummary summary = fullSummary();
    const QByteArray file = bytes(summary);
    const qsizetype engineeringAt = file.indexOf("[ENGINEERING]\r\n"), measuredAt = file.indexOf("[MEASURED]\r\n"),
                    dataAt = file.indexOf("[DATA ENERGY SAVER]\r\n");
    ASSERT_GE(engineeringAt, 0);
    EXPECT_LT(engineeringAt, measuredAt);
    EXPECT_LT(measuredAt, dataAt);
    for (const char *line : {"FILE=Trend M\xe4rz; pump 2.csv\r\n", "VALUE=flow\r\n", "ROWS=525600\r\n",
                             "DUTY=5;0;30;0;1;10;54;0;0;0\r\n", "PROFILE=0.0:0.0;12.3:99.9;;50.0:100.0\r\n"})
        EXPECT_TRUE(file.contains(line)) << line;
    EXPECT_TRUE(file.contains(";none;6123.47;0.123456789\r\n")); // t not given, U given
    const ProjectReadResult r = read(file);
    ASSERT_TRUE(r.ok);
    ASSERT_TRUE(r.measured);
    EXPECT_EQ(*r.measured, summary);
    EXPECT_EQ(r.engineering, engineering);
    EXPECT_TRUE(messages.shown().empty());
    // Written again it is the same file.
    EXPECT_EQ(bytes(r.measured), file);

    // Without a fit, calibration or savings those lines are left out and stay out.
    TrendSummary plain = summary;
    plain.fit.reset();
    plain.calibration.reset();
    plain.savings.reset();
    plain.profile.clear();
    const ProjectReadResult p = read(bytes(plain));
    ASSERT_TRUE(p.measured);
    EXPECT_EQ(*p.measured, plain);
}

// A project without a trend writes the file it always wrote, and such a file (older ones among
// them) opens without a summary; a reader without the section passes over its lines.
TEST_F(MeasuredSectionTest, FilesWithoutTheSummaryAreUnchanged)
{
    EXPECT_EQ(bytes(std::nullopt),
              projectFileBytes(QStringLiteral("PUMP"), params, texts, QStringLiteral("12/11/2026"), engineering));
    const ProjectReadResult r = read(bytes(std::nullopt));
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.measured);

    QByteArray withoutHeader = bytes(fullSummary());
    withoutHeader.replace("[MEASURED]\r\n", "");
    const ProjectReadResult older = read(withoutHeader);
    EXPECT_TRUE(older.ok);
    EXPECT_EQ(older.application, 2);
    EXPECT_FALSE(older.measured);
    EXPECT_EQ(older.engineering, engineering);
    EXPECT_TRUE(messages.shown().empty());
}

// A line of the summary that is not one, or a summary without its file or span, is told and left
// out; the rest of the project reads on, or stops on Cancel.
TEST_F(MeasuredSectionTest, AnUnreadableSummaryIsToldAndLeftOut)
{
    struct Case
    {
        const char *from;
        const char *to;
        const char *message;
    };
    const Case cases[] = {
        {"ROWS=525600", "ROWS=many", "The measured-data summary is unreadable in line 19 ! It is left out."},
        {"VALUE=flow", "VALUE=power", "The measured-data summary is unreadable in line 17 ! It is left out."},
        {"DUTY=5;0;30;0;1;10;54;0;0;0", "DUTY=5;0;30",
         "The measured-data summary is unreadable in line 24 ! It is "
         "left out."},
        {"VALUE=flow", "FUTURE=1", "The measured-data summary is unreadable in line 17 ! It is left out."},
        {"FILE=Trend M\xe4rz; pump 2.csv", "FILE=", "The measured-data summary is incomplete ! It is left out."},
    };
    const QByteArray file = bytes(fullSummary());
    for (const Case &c : cases) {
        QByteArray broken = file;
        ASSERT_TRUE(broken.contains(c.from)) << c.from;
        broken.replace(c.from, c.to);
        messages.clear();
        messages.expect(MessageAnswer::Ok);
        const ProjectReadResult r = read(broken);
        EXPECT_TRUE(r.ok) << c.to;
        EXPECT_FALSE(r.measured) << c.to;
        ASSERT_EQ(messages.shown().size(), 1u) << c.to;
        EXPECT_EQ(messages.shown()[0].text.toStdString(), c.message) << c.to;
        EXPECT_EQ(messages.shown()[0].kind, MessageKind::Error);

        messages.clear();
        messages.expect(MessageAnswer::Cancel);
        EXPECT_FALSE(read(broken).ok) << c.to;
    }
}

} // namespace
