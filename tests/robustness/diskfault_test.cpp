// A disk that fails at each step of putting a file in place (writing, the closing flush, fsync,
// the rename onto the target): the save reports the system's reason, the file that was there stays
// byte for byte, and no temporary file is left.
#include "diskfault.h"
#include "filebytes.h"

#include "data/outputfile.h"
#include "data/parameters.h"
#include "data/projectfile.h"
#include "data/projecttexts.h"

#include "support/scriptedmessages.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>

namespace {

QStringList entries(const QString &folder)
{
    QStringList found = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System
                                               | QDir::NoDotAndDotDot);
    found.sort();
    return found;
}

struct FaultCase
{
    DiskStep step;
    int error;
    const char *name;
};
std::ostream &operator<<(std::ostream &os, const FaultCase &c) { return os << c.name; }

const FaultCase Faults[] = {
    {DiskStep::Write, ENOSPC, "write"},
    {DiskStep::Flush, EDQUOT, "flush"},
    {DiskStep::Fsync, EIO, "fsync"},
    {DiskStep::Rename, EACCES, "rename"},
};

class DiskFaultAt : public ::testing::TestWithParam<FaultCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(writeBytes(first, "first, as it was\n"));
        ASSERT_TRUE(writeBytes(second, "second, as it was\n"));
    }

    void expectUntouched(const QString &error) const
    {
        EXPECT_TRUE(error.contains(systemText(GetParam().error))) << error.toStdString();
        EXPECT_EQ(contents(first), QByteArray("first, as it was\n"));
        EXPECT_EQ(contents(second), QByteArray("second, as it was\n"));
        EXPECT_EQ(entries(dir.path()), (QStringList{QStringLiteral("first.txt"), QStringLiteral("second.txt")}));
    }

    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.txt"));
    const QString second = dir.filePath(QStringLiteral("second.txt"));
};

TEST_P(DiskFaultAt, OneFileKeepsItsOldContents)
{
    const DiskFault fault(GetParam().step, dir.path(), GetParam().error);
    const QString error = WriteOutputFile(first, QByteArray("new contents\n").repeated(100));
    EXPECT_GE(fault.calls(), 1);
    expectUntouched(error);
}

// The second of two files fails: the first, though complete, does not replace its target either.
TEST_P(DiskFaultAt, TheSecondOfTwoFilesKeepsBothOldContents)
{
    const DiskFault fault(GetParam().step, dir.path(), GetParam().error, 2);
    const QString error = WriteOutputFiles({OutputFile{first, "new first\n", {}}, OutputFile{second, "new second\n", {}}});
    EXPECT_GE(fault.calls(), 2);
    expectUntouched(error);
}

// A file written as it is made (the portfolio PDF) fails alike, whichever step the disk refuses.
TEST_P(DiskFaultAt, AStreamedFileKeepsItsOldContents)
{
    const DiskFault fault(GetParam().step, dir.path(), GetParam().error);
    StreamedOutputFile file(first);
    ASSERT_EQ(file.open(), QString());
    const QByteArray piece = QByteArray("streamed contents\n").repeated(1000);
    bool written = true;
    for (int i = 0; i < 20 && written; ++i)
        written = file.device()->write(piece) == piece.size();
    const QString error = file.finish();
    EXPECT_GE(fault.calls(), 1);
    expectUntouched(error);
}

// The project file, through the save the window and the command line use.
TEST_P(DiskFaultAt, ProjectSaveKeepsThePreviousProject)
{
    ScriptedMessages messages;
    ParameterTable params;
    params.DefineParameters(messages);
    PlainProjectTexts texts;
    texts.setText(ProjectText::Company, QStringLiteral("ACME Corp."));
    const DiskFault fault(GetParam().step, dir.path(), GetParam().error);
    const ProjectWriteResult result = WriteProjectFile(first, QStringLiteral("FAN"), params, texts);
    EXPECT_FALSE(result.ok);
    EXPECT_GE(fault.calls(), 1);
    expectUntouched(result.errorText);
}

INSTANTIATE_TEST_SUITE_P(EveryStep, DiskFaultAt, ::testing::ValuesIn(Faults),
                         [](const auto &info) { return std::string(info.param.name); });

// Unarmed, or armed for another folder, every step goes through.
TEST(DiskFault, OtherFoldersAreNotTouched)
{
    QTemporaryDir dir, elsewhere;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    for (const DiskStep step : {DiskStep::Write, DiskStep::Flush, DiskStep::Fsync, DiskStep::Rename}) {
        const DiskFault fault(step, elsewhere.path(), EIO);
        EXPECT_EQ(WriteOutputFile(path, "written\n"), QString());
        EXPECT_EQ(contents(path), QByteArray("written\n"));
        EXPECT_EQ(fault.calls(), 0);
    }
}

} // namespace
