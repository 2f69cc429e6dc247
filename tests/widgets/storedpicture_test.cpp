// A drawn picture kept between runs: read back only for the key and size it was stored for, drawn
// again over a damaged or foreign file, and drawn all the same where nothing can be stored.
#include "widgets/storedpicture.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct CountingDrawing
{
    int draws = 0;
    QColor colour = Qt::darkCyan;

    std::function<QImage(const QSize &)> function()
    {
        return [this](const QSize &size) {
            ++draws;
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(colour);
            p.drawEllipse(QRectF(QPointF(1, 1), QSizeF(size) - QSizeF(2, 2)));
            return image;
        };
    }
};

const QString Name = QStringLiteral("picture-30x20.picture");
const QSize Size(30, 20);

TEST(StoredPicture, DrawnOnceThenReadBackWithTheSamePixels)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("cache/VENDRAM")); // made when first stored
    CountingDrawing drawing;
    const QImage drawn = StoredPicture(folder, Name, "key 1", Size, drawing.function());
    const QImage stored = StoredPicture(folder, Name, "key 1", Size, drawing.function());
    EXPECT_EQ(drawing.draws, 1);
    EXPECT_EQ(stored, drawn);
    EXPECT_EQ(stored.format(), drawn.format());

    // Another key (another build, other fonts) or another size: drawn anew, and stored for it.
    drawing.colour = Qt::red;
    const QImage redrawn = StoredPicture(folder, Name, "key 2", Size, drawing.function());
    EXPECT_EQ(drawing.draws, 2);
    EXPECT_NE(redrawn, drawn);
    EXPECT_EQ(StoredPicture(folder, Name, "key 2", Size, drawing.function()), redrawn);
    EXPECT_EQ(drawing.draws, 2);
    EXPECT_EQ(StoredPicture(folder, Name, "key 2", QSize(20, 30), drawing.function()).size(), QSize(20, 30));
    EXPECT_EQ(drawing.draws, 3);
}

TEST(StoredPicture, ADamagedFileIsDrawnOver)
{
    QTemporaryDir dir;
    CountingDrawing drawing;
    const QImage drawn = StoredPicture(dir.path(), Name, "key", Size, drawing.function());
    const QString path = QDir(dir.path()).filePath(Name);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    const struct
    {
        QByteArray bytes;
        const char *label;
    } damaged[] = {
        {whole.left(whole.size() - 1), "a pixel short"},
        {whole + QByteArray(4, '\0'), "a pixel too many"},
        {QByteArray("XLXPIC1\n") + whole.mid(8), "another mark"},
        {QByteArray(), "empty"},
    };
    for (const auto &d : damaged) {
        SCOPED_TRACE(d.label);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(d.bytes);
        file.close();
        const int before = drawing.draws;
        EXPECT_EQ(StoredPicture(dir.path(), Name, "key", Size, drawing.function()), drawn);
        EXPECT_EQ(drawing.draws, before + 1);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), whole); // stored again whole
        file.close();
    }
}

TEST(StoredPicture, WhereNothingCanBeStoredThePictureIsDrawn)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CountingDrawing drawing;
    const QString folder = dir.filePath(QStringLiteral("file/below"));
    const QImage first = StoredPicture(folder, Name, "key", Size, drawing.function());
    EXPECT_EQ(first.size(), Size);
    EXPECT_EQ(StoredPicture(folder, Name, "key", Size, drawing.function()), first);
    EXPECT_EQ(drawing.draws, 2);
}

} // namespace
