// Rows out of time order are sorted through temporary files: a disk that refuses them is told, never
// taken for a sorted trend, and no file is left behind.
#include "diskfault.h"
#include "filebytes.h"
#include "scratchmount.h"

#include "engine/trendanalysis.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// A day of minutes, every pair swapped: all of it goes through the sort's files.
QByteArray swappedMinutes()
{
    QByteArray text = "time,speed\n";
    for (int m = 0; m < 1440; ++m) {
        const int t = m ^ 1;
        text += QByteArray("2024-01-01T") + QByteArray::number(t / 60).rightJustified(2, '0') + ':'
                + QByteArray::number(t % 60).rightJustified(2, '0') + "Z,60\n";
    }
    return text;
}

TrendResult sortedIn(const QString &folder)
{
    QBuffer buffer;
    buffer.setData(swappedMinutes());
    buffer.open(QIODevice::ReadOnly);
    TrendSettings settings;
    settings.read.valueColumn = QStringLiteral("speed");
    return AnalyzeTrend(buffer, settings, {}, TrendSortSpace{folder, 100, 4});
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

const QString Refused = QStringLiteral("the rows are out of time order and could not be sorted: a temporary file could "
                                       "not be written (");

TEST(TrendSortDisk, AWriteTheDiskRefusesIsTold)
{
    QTemporaryDir folder;
    ASSERT_TRUE(sortedIn(folder.path()).error.isEmpty());
    for (int nth : {1, 5}) { // the first run, and a run written while runs are merged
        DiskFault fault(DiskStep::Write, folder.path(), ENOSPC, nth);
        const TrendResult r = sortedIn(folder.path());
        EXPECT_EQ(r.error, Refused + systemText(ENOSPC) + ')') << nth;
        EXPECT_FALSE(r.duty);
        EXPECT_GE(fault.calls(), nth);
        EXPECT_EQ(filesIn(folder.path()), QStringList());
    }
}

TEST(TrendSortDisk, AFullDiskIsTold)
{
    ScratchMount disk(QStringLiteral("size=64k"));
    REQUIRE_MOUNT(disk);
    const TrendResult r = sortedIn(disk.path());
    EXPECT_TRUE(r.error.startsWith(Refused)) << r.error.toStdString();
    EXPECT_EQ(filesIn(disk.path()), QStringList());
}

} // namespace
