// A main window's first drawing with the program's icon style: the binary holds this one test, so
// nothing has run before it in its process, whether ctest runs it or the binary is run whole.
#include "widgets/quickiconstyle.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#ifdef PELNIX_UNDER_ICON_THEME
#include <QTemporaryDir>

#include "../icontheme.h"
#endif

namespace {

bool imagePluginsLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

// A main window with a menu bar and a tool bar of standard icons draws without loading an image
// format plugin; built a second time to do so under a desktop's icon theme whose cache shows it
// holds none of those icons.
TEST(QuickIconStyle, MainWindowDrawsWithoutLoadingImagePlugins)
{
    ASSERT_FALSE(imagePluginsLoaded()) << "an image plugin was loaded before the window was made";
#ifdef PELNIX_UNDER_ICON_THEME
    QTemporaryDir themes;
    TestIconTheme::make(themes.path(), TestIconTheme::Cache::WithoutIcons, false);
    ASSERT_FALSE(QIcon::themeName().isEmpty());
#endif
    QApplication::setStyle(new QuickIconStyle);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("Open"));
    QToolBar *bar = window.addToolBar(QStringLiteral("Tool Bar"));
    for (const QStyle::StandardPixmap which : {QStyle::SP_FileIcon, QStyle::SP_DialogOpenButton,
                                               QStyle::SP_DialogSaveButton, QStyle::SP_FileDialogDetailedView})
        bar->addAction(window.style()->standardIcon(which), QStringLiteral("Item"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(window.grab().isNull());
    EXPECT_FALSE(imagePluginsLoaded());
    window.close();
}

} // namespace
