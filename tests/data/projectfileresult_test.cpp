// The reader and writer on their own: they show nothing, they report what they found.
#include "data/parameters.h"
#include "data/projectfile.h"
#include "data/projecttexts.h"

#include "support/scriptedmessages.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Kind = ProjectLineProblem::Kind;

class ProjectFileResultTest : public ::testing::Test
{
protected:
    void SetUp() override { params.DefineParameters(messages); }

    // Reads with a decision that answers the problem lines from `answers` (OK while it runs out).
    ProjectReadResult read(const QByteArray &content, std::vector<bool> answers = {})
    {
        QBuffer buffer;
        buffer.setData(content);
        buffer.open(QIODevice::ReadOnly);
        std::size_t next = 0;
        return ReadProjectFile(buffer, true, params, texts, [&](const ProjectLineProblem &) {
            return next < answers.size() ? answers[next++] : true;
        });
    }

    ScriptedMessages messages; // any box fails the test: the reader and writer show none
    ParameterTable params;
    PlainProjectTexts texts;
};

const QByteArray Broken = "[APPLICATION]\r\nFAN\r\n[DATA ENERGY SAVER]\r\n"
                          "P001=A1-01=99;\r\n" // line 4: above the maximum of 24
                          "P0x1=A1-02=5;\r\n"  // line 5: no line number
                          "P300=A1-03=5;\r\n"  // line 6: beyond the table
                          "P004=A1-25=5;\r\n"  // line 7: no such parameter
                          "[INFO]\r\nPlant\r\n";

TEST_F(ProjectFileResultTest, EveryProblemLineIsReportedInFileOrderAndOkReadsOn)
{
    const ProjectReadResult r = read(Broken);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.errorText.isEmpty());
    ASSERT_EQ(r.problems.size(), 4u);
    const std::vector<std::pair<Kind, qint64>> expected{{Kind::ValueOutOfRange, 4},
                                                        {Kind::Syntax, 5},
                                                        {Kind::LineOutOfRange, 6},
                                                        {Kind::UnknownParameter, 7}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(r.problems[i].kind, expected[i].first) << i;
        EXPECT_EQ(r.problems[i].line, expected[i].second) << i;
    }
    EXPECT_EQ(r.problems[0].text, QStringLiteral("Parameter A1-01 out of range !"));
    EXPECT_EQ(r.problems[1].text, QStringLiteral("Error in line : 5 !"));
    EXPECT_EQ(texts.text(ProjectText::Name), QStringLiteral("Plant"));
}

TEST_F(ProjectFileResultTest, CancelStopsAtThatLineAndKeepsTheTexts)
{
    texts.setText(ProjectText::Name, QStringLiteral("Before"));
    const ProjectReadResult r = read(Broken, {true, false});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.application, 1);
    EXPECT_EQ(r.problems.size(), 2u);
    EXPECT_EQ(texts.text(ProjectText::Name), QStringLiteral("Before"));
}

TEST_F(ProjectFileResultTest, FailuresComeBackAsTextsNotBoxes)
{
    const ProjectReadResult noApplication = read("[DATA ENERGY SAVER]\r\n");
    EXPECT_FALSE(noApplication.ok);
    EXPECT_TRUE(noApplication.applicationMissing);

    QTemporaryDir dir;
    const ProjectReadResult missing = ReadProjectFile(dir.filePath(QStringLiteral("none.PXF")), true, params, texts,
                                                      [](const ProjectLineProblem &) { return true; });
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.errorText.isEmpty());

    const ProjectWriteResult unwritable = WriteProjectFile(dir.filePath(QStringLiteral("no/such/p.PXF")),
                                                           QStringLiteral("FAN"), params, texts);
    EXPECT_FALSE(unwritable.ok);
    EXPECT_FALSE(unwritable.errorText.isEmpty());
}

TEST_F(ProjectFileResultTest, CreateNewNeverTouchesAnExistingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.PXF"));
    ASSERT_TRUE(WriteProjectFile(path, QStringLiteral("PUMP"), params, texts, ProjectWriteMode::CreateNew).ok);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("\r\nPUMP\r\n"));
    written.close();

    const ProjectWriteResult again = WriteProjectFile(path, QStringLiteral("FAN"), params, texts,
                                                      ProjectWriteMode::CreateNew);
    EXPECT_FALSE(again.ok);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("\r\nPUMP\r\n"));
}

} // namespace
