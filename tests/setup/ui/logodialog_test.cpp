// The company logo dialog on its own: show, select, OK and Cancel, and the picture-file dialog.
#include "support/testpictures.h"
#include "support/programstate.h"
#include "support/findchild.h"
#include "setup/ui/logodialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "session/appstate.h"
#include "setup/settingsstore.h"
#include "setup/ui/picturefiledialog.h"
#include "support/scripteddialogs.h"
#include "support/scriptedmessages.h"

namespace {

class LogoDialogTest : public ::testing::Test, protected ProgramState
{
protected:
    LogoDialogTest() { state.dialogs = &m_dialogs; }
    QString picture(const char *name, QColor colour)
    {
        const QString path = dir.filePath(QLatin1String(name));
        QImage image(500, 120, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    QPushButton *button(LogoDialog &d, const char *name) { return FindChild<QPushButton>(&d, name); }
    QLabel *view(LogoDialog &d) { return FindChild<QLabel>(&d, "LG1"); }

    ScriptedDialogs m_dialogs;
};

TEST_F(LogoDialogTest, ShowLoadsTheLogoFileIntoTheFixedView)
{
    state.options.logoFileName = picture("logo.png", Qt::darkGreen);
    LogoDialog d(state, state.options);
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Company Logo"));
    EXPECT_TRUE(d.pictureLoaded());
    EXPECT_EQ(view(d)->size(), QSize(250, 100));
    EXPECT_TRUE(view(d)->hasScaledContents());
    EXPECT_EQ(FindChild<QLabel>(&d, "Label1")->text(), QStringLiteral("Size 250 x 100 pixels"));
    QTest::mouseClick(button(d, "SpeedButton1"), Qt::LeftButton);
    EXPECT_TRUE(d.accepted());

    d.show();
    TestPictures().keep(d.grab(), QStringLiteral("logo-dialog.png"));
}

TEST_F(LogoDialogTest, MissingOrBrokenFileIsNotAccepted)
{
    // A missing file: nothing loaded and no message.
    state.options.logoFileName = dir.filePath(QStringLiteral("gone.png"));
    LogoDialog d(state, state.options);
    d.show();
    EXPECT_FALSE(d.pictureLoaded());
    QTest::mouseClick(button(d, "SpeedButton1"), Qt::LeftButton);
    EXPECT_FALSE(d.accepted());
    EXPECT_TRUE(messages.shown().empty());

    // A file that is there but no picture: the warning on show.
    const QString junk = dir.filePath(QStringLiteral("junk.jpg"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("GIF89a but not really");
    f.close();
    state.options.logoFileName = junk;
    messages.expect(MessageAnswer::Ok);
    d.show();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("Invalid graphic format, company logo not loaded !"));
    QTest::mouseClick(button(d, "SpeedButton1"), Qt::LeftButton);
    EXPECT_FALSE(d.accepted());
}

TEST_F(LogoDialogTest, CancelledFileChoiceChangesNothing)
{
    const QString logo = picture("logo.png", Qt::darkGreen);
    state.options.logoFileName = logo;
    LogoDialog d(state, state.options);
    m_dialogs.onOpen = [](const FileDialogRequest &) { return QString(); };
    d.show();
    QTest::mouseClick(button(d, "SpeedButton3"), Qt::LeftButton);
    EXPECT_EQ(state.options.logoFileName, logo);
    EXPECT_TRUE(d.pictureLoaded());
}

TEST_F(LogoDialogTest, EscapeRestoresLikeCancel)
{
    const QString logo = picture("logo.png", Qt::darkGreen);
    const QString other = picture("other.png", Qt::red);
    state.options.logoFileName = logo;
    LogoDialog d(state, state.options);
    m_dialogs.onOpen = [other](const FileDialogRequest &) { return other; };
    d.show();
    QTest::mouseClick(button(d, "SpeedButton3"), Qt::LeftButton);
    EXPECT_EQ(state.options.logoFileName, other);
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.accepted());
    EXPECT_EQ(state.options.logoFileName, logo);
}

TEST(PictureFileDialog, FiltersListEveryReadableFormat)
{
    const QStringList filters = pictureNameFilters();
    ASSERT_FALSE(filters.isEmpty());
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        EXPECT_TRUE(filters.first().contains(QStringLiteral("*.") + QString::fromLatin1(format))) << format.constData();
    EXPECT_EQ(filters.size(), QImageReader::supportedImageFormats().size() + 2);
    EXPECT_EQ(filters.last(), QStringLiteral("All files (*)"));
}

TEST(PictureFileDialog, PreviewFollowsTheSelection)
{
    QTemporaryDir dir;
    QImage image(80, 40, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString path = dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(image.save(path));

    QString chosen;
    bool previewed = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), QStringLiteral("PD"));
        dialog->setDirectory(dir.path());
        dialog->selectFile(path);
        emit dialog->currentChanged(path);
        auto *preview = dialog->findChild<QLabel *>(QStringLiteral("PDPreview"));
        ASSERT_NE(preview, nullptr);
        previewed = !preview->pixmap().isNull();
        TestPictures().keep(dialog->grab(), QStringLiteral("picture-dialog.png"));
        static_cast<QDialog *>(dialog)->accept();
    });
    chosen = choosePictureFile(nullptr);
    EXPECT_TRUE(previewed);
    EXPECT_EQ(chosen, path);
}

} // namespace
