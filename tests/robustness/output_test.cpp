// Every output besides the project where the system refuses: the file that was there stays byte
// for byte, no temporary file is left, and the reason is the system's own text.
#include "filebytes.h"
#include "renamehook.h"
#include "scratchmount.h"

#include "data/outputfile.h"
#include "report/exportformats.h"
#include "report/graphpicture.h"
#include "report/reportlayer.h"
#include "report/outputchecks.h"

#include "report/reportfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ostream>

#include <sys/stat.h>

namespace {

QStringList entries(const QString &folder)
{
    QStringList found = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System
                                               | QDir::NoDotAndDotDot);
    found.sort();
    return found;
}

const PreparedReport &report()
{
    static const PreparedReport prepared = [] {
        ReportProject project;
        project.writeGraphPictures();
        return PrepareEnergyReport(project.sources());
    }();
    return prepared;
}

struct FormatCase
{
    ExportFormat format;
    const char *name;
};
std::ostream &operator<<(std::ostream &os, const FormatCase &c) { return os << c.name; }

const FormatCase AllFormats[] = {
    {ExportFormat::Pdf, "pdf"}, {ExportFormat::Rtf, "rtf"},  {ExportFormat::Html, "html"}, {ExportFormat::Gif, "gif"},
    {ExportFormat::Bmp, "bmp"}, {ExportFormat::Jpeg, "jpg"}, {ExportFormat::Tiff, "tif"},
};

ExportResult exportTo(ExportFormat format, const QString &path)
{
    ExportOptions options;
    options.dotsPerInch = 50; // small pictures keep the tmpfs cases quick
    return ExportPreparedReport(report(), format, path, options);
}

class ExportFault : public ::testing::TestWithParam<FormatCase>
{
protected:
    QString fileName() const { return QStringLiteral("report.") + QString::fromLatin1(GetParam().name); }
    const QByteArray previous = QByteArray("the report of last week\n").repeated(8);
};

TEST_P(ExportFault, FullDiskKeepsThePreviousFile)
{
    ScratchMount disk(QStringLiteral("size=256k"));
    REQUIRE_MOUNT(disk);
    const QString path = disk.filePath(fileName());
    ASSERT_TRUE(writeBytes(path, previous));
    ASSERT_GT(disk.fill(QStringLiteral("filler")), 0);
    const QStringList before = entries(disk.path());

    const ExportResult result = exportTo(GetParam().format, path);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.errorString.contains(systemText(ENOSPC))) << result.errorString.toStdString();
    EXPECT_EQ(contents(path), previous);
    EXPECT_EQ(entries(disk.path()), before);
}

// With a little room left the write goes part of the way before the disk is full: the reason is
// still the system's (not "Unknown error").
TEST_P(ExportFault, NearlyFullDiskGivesTheSystemsReason)
{
    ScratchMount disk(QStringLiteral("size=256k"));
    REQUIRE_MOUNT(disk);
    const QString path = disk.filePath(fileName());
    ASSERT_TRUE(writeBytes(path, previous));
    const qint64 filled = disk.fill(QStringLiteral("filler"));
    ASSERT_GT(filled, 8192);
    ASSERT_TRUE(QFile::resize(disk.filePath(QStringLiteral("filler")), filled - 4096));
    const QStringList before = entries(disk.path());

    const ExportResult result = exportTo(GetParam().format, path);
    ASSERT_FALSE(result.ok);
    EXPECT_TRUE(result.errorString.contains(systemText(ENOSPC))) << result.errorString.toStdString();
    EXPECT_EQ(contents(path), previous);
    EXPECT_EQ(entries(disk.path()), before);
}

TEST_P(ExportFault, ReadOnlyFolderKeepsThePreviousFile)
{
    ScratchMount disk(QStringLiteral("size=256k"));
    REQUIRE_MOUNT(disk);
    const QString path = disk.filePath(fileName());
    ASSERT_TRUE(writeBytes(path, previous));
    if (!disk.makeReadOnly())
        GTEST_SKIP() << "cannot remount read-only: " << disk.failure().toStdString();

    const ExportResult result = exportTo(GetParam().format, path);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.errorString.contains(systemText(EROFS))) << result.errorString.toStdString();
    EXPECT_EQ(contents(path), previous);
}

// Another program puts a folder where the target was while the export is under way.
TEST_P(ExportFault, TargetReplacedByAFolderDuringTheWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName());
    ASSERT_TRUE(writeBytes(path, previous));
    const QByteArray target = QFile::encodeName(path);
    ArmedRename hook([&](const QByteArray &, const QByteArray &to) {
        if (to != target || QFileInfo(path).isDir())
            return;
        QFile::remove(path);
        QDir().mkdir(path);
        writeBytes(path + QStringLiteral("/keep.txt"), "theirs");
    });
    const ExportResult result = exportTo(GetParam().format, path);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.errorString.contains(systemText(EISDIR))) << result.errorString.toStdString();
    EXPECT_EQ(contents(path + QStringLiteral("/keep.txt")), QByteArray("theirs"));
    EXPECT_EQ(entries(dir.path()), QStringList{fileName()});
}

// A pipe, or a link to one, is never opened for writing (it would block, or feed a reader) and
// stays what it was; the same holds for any device.
TEST_P(ExportFault, TargetThatIsNoRegularFileIsRefused)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(fileName());
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = dir.filePath(QStringLiteral("link-") + fileName());
    ASSERT_TRUE(QFile::link(fifo, link));
    for (const QString &path : {fifo, link}) {
        const ExportResult result = exportTo(GetParam().format, path);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.errorString.isEmpty());
        EXPECT_TRUE(result.files.isEmpty());
    }
    struct stat st
    {};
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(entries(dir.path()), (QStringList{QStringLiteral("link-") + fileName(), fileName()}));
}

// With room on the disk the same export goes through and what it wrote reads back whole.
TEST_P(ExportFault, WrittenFilesReadBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName());
    ASSERT_TRUE(writeBytes(path, previous));
    const ExportResult result = exportTo(GetParam().format, path);
    ASSERT_TRUE(result.ok) << result.errorString.toStdString();
    ASSERT_FALSE(result.files.isEmpty());
    for (const QString &file : result.files)
        EXPECT_GT(QFileInfo(file).size(), 0);
    if (GetParam().format == ExportFormat::Pdf) {
        EXPECT_EQ(CheckPdfDocument(contents(path), report().pageCount()), QString());
    }
    EXPECT_EQ(entries(dir.path()).size(), result.files.size());
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, ExportFault, ::testing::ValuesIn(AllFormats),
                         [](const auto &info) { return std::string(info.param.name); });

// A later page whose name the system refuses (too long) is found before any page is written.
TEST(PictureExport, PageNameTooLongLeavesNoPage)
{
    QTemporaryDir dir;
    // Page 1 "<250 x>.gif" fits the 255-byte limit of a name, page 2 "<250 x>-2.gif" does not.
    const QString path = dir.filePath(QString(250, QLatin1Char('x')) + QStringLiteral(".gif"));
    const ExportResult result = exportTo(ExportFormat::Gif, path);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.errorString.contains(systemText(ENAMETOOLONG))) << result.errorString.toStdString();
    EXPECT_TRUE(entries(dir.path()).isEmpty()) << entries(dir.path()).join(QLatin1Char(' ')).toStdString();
}

TEST(OutputChecks, TruncatedOrShortPdfIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("whole.pdf"));
    ASSERT_TRUE(exportTo(ExportFormat::Pdf, path).ok);
    const QByteArray whole = contents(path);
    EXPECT_EQ(CheckPdfDocument(whole, 2), QString());
    EXPECT_NE(CheckPdfDocument(whole, 3), QString());
    EXPECT_NE(CheckPdfDocument(whole.left(whole.size() / 2), 2), QString());
    EXPECT_NE(CheckPdfDocument(whole.left(whole.size() - 8), 2), QString());

    // Seen as a writer hands it over, in pieces of any size, the verdicts are the same.
    for (const qsizetype pieceSize : {qsizetype(1), qsizetype(7), qsizetype(4096), qsizetype(70000)}) {
        const auto streamed = [&](const QByteArray &bytes, int pages) {
            PdfStreamCheck check(pages);
            for (qsizetype at = 0; at < bytes.size(); at += pieceSize)
                check.feed(bytes.constData() + at, std::min(pieceSize, bytes.size() - at));
            return check.result();
        };
        EXPECT_EQ(streamed(whole, 2), QString()) << pieceSize;
        EXPECT_NE(streamed(whole, 3), QString()) << pieceSize;
        EXPECT_NE(streamed(whole.left(whole.size() / 2), 2), QString()) << pieceSize;
    }
}

TEST(OutputChecks, AStreamedPdfThatFailsItsCheckLeavesTheTargetAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    ASSERT_TRUE(writeBytes(path, "old\n"));
    StreamedOutputFile file(path, std::make_unique<PdfStreamCheck>(2));
    ASSERT_EQ(file.open(), QString());
    file.device()->write("%PDF-1.4\nnot a whole document\n");
    EXPECT_TRUE(file.finish().contains(QStringLiteral("incomplete")));
    EXPECT_EQ(contents(path), QByteArray("old\n"));
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("out.pdf")});
}

TEST(OutputChecks, CheckFailureLeavesTheTargetAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.bin"));
    ASSERT_TRUE(writeBytes(path, "old"));
    const QString error = WriteOutputFile(path, "new", [](const QByteArray &) { return QStringLiteral("broken"); });
    EXPECT_TRUE(error.contains(QStringLiteral("broken")));
    EXPECT_EQ(contents(path), QByteArray("old"));
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("out.bin")});
}

// The graph pictures go the same way: a full disk keeps the previous picture.
TEST(GraphPictureFault, FullDiskKeepsThePreviousPicture)
{
    ScratchMount disk(QStringLiteral("size=64k"));
    REQUIRE_MOUNT(disk);
    const QString path = disk.filePath(QStringLiteral("PELNIX_EE1.svg"));
    ASSERT_TRUE(writeBytes(path, "<svg/>"));
    ASSERT_GT(disk.fill(QStringLiteral("filler")), 0);
    ReportProject project;
    EnergyGraphSet graphs;
    graphs.draw(EnergyGraph::Cost, project.kind, project.results, project.options);
    EXPECT_FALSE(saveChartPicture(path, graphs.chart(5), QSize(900, 300)));
    EXPECT_EQ(contents(path), QByteArray("<svg/>"));
    EXPECT_EQ(entries(disk.path()), (QStringList{QStringLiteral("PELNIX_EE1.svg"), QStringLiteral("filler")}));
}

} // namespace
