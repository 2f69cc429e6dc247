// The zip archive the submission is written as: read back by the system's unzip, whose test of
// every entry checks the sizes, the CRC and the deflate stream the writer put in.
#include "report/ziparchive.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray unzipRun(const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), arguments);
    unzip.waitForFinished(30000);
    if (exitCode)
        *exitCode = unzip.exitCode();
    return unzip.readAllStandardOutput();
}

TEST(ZipArchive, EveryEntryReadsBackWhole)
{
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        GTEST_SKIP() << "unzip is not installed";
    QByteArray noise(200 * 1024, Qt::Uninitialized);
    QRandomGenerator generator(7);
    for (char &c : noise)
        c = static_cast<char>(generator.bounded(256));
    const std::vector<ArchiveEntry> entries{
        {QStringLiteral("project.PXF"), QByteArray("[Project]\r\nP001=A1-01=Fan;\r\n").repeated(500)},
        {QStringLiteral("empty.txt"), QByteArray()},
        {QStringLiteral("noise.bin"), noise}, // does not shrink: stored larger than it is, still whole
        {QStringLiteral("Pumpe Süd.pdf"), QByteArray("%PDF-1.4\n")},
        {QStringLiteral("project.PXF"), QByteArray("the later one replaces it")},
    };
    QString error;
    const std::optional<QByteArray> archive = ZipArchive(entries, &error);
    ASSERT_TRUE(archive.has_value()) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.zip"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(*archive);
    file.close();

    int status = -1;
    unzipRun({QStringLiteral("-tq"), path}, &status);
    EXPECT_EQ(status, 0);
    // One entry per name, in the order first given.
    EXPECT_EQ(QString::fromUtf8(unzipRun({QStringLiteral("-Z1"), path})).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              QStringList({QStringLiteral("project.PXF"), QStringLiteral("empty.txt"), QStringLiteral("noise.bin"),
                           QStringLiteral("Pumpe Süd.pdf")}));
    EXPECT_EQ(unzipRun({QStringLiteral("-p"), path, QStringLiteral("project.PXF")}), entries[4].bytes);
    EXPECT_EQ(unzipRun({QStringLiteral("-p"), path, QStringLiteral("empty.txt")}), QByteArray());
    EXPECT_EQ(unzipRun({QStringLiteral("-p"), path, QStringLiteral("noise.bin")}), noise);
    EXPECT_EQ(unzipRun({QStringLiteral("-p"), path, QStringLiteral("Pumpe Süd.pdf")}), entries[3].bytes);
}

TEST(ZipArchive, AnEntryWithoutANameIsRefusedWithWhy)
{
    QString error;
    EXPECT_FALSE(ZipArchive({{QString(), QByteArray("x")}}, &error).has_value());
    EXPECT_TRUE(error.startsWith(QStringLiteral("The archive could not be made: "))) << error.toStdString();
}

} // namespace
