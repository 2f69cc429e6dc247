#include "widgets/quickiconstyle.h"

#include "icontheme.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QStyle::StandardPixmap StartUpIcons[] = {
    QStyle::SP_FileIcon,
    QStyle::SP_DialogOpenButton,
    QStyle::SP_DialogSaveButton,
    QStyle::SP_FileDialogDetailedView,
    QStyle::SP_ToolBarHorizontalExtensionButton,
    QStyle::SP_ToolBarVerticalExtensionButton,
};

// Every icon the style reads itself is the style's own icon, pixel for pixel, at every size and
// screen scale, in both directions.
void expectIconsMatchThePlatformStyle()
{
    std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    QuickIconStyle quick(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyleOption option;
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        option.direction = direction;
        for (const QStyle::StandardPixmap which : StartUpIcons) {
            const QIcon expected = plain->standardIcon(which, &option);
            const QIcon icon = quick.standardIcon(which, &option);
            ASSERT_FALSE(expected.isNull());
            EXPECT_EQ(icon.availableSizes(), expected.availableSizes()) << which;
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
                for (const int size : {5, 8, 16, 20, 24, 32, 48, 64})
                    for (const qreal scale : {1.0, 2.0})
                        EXPECT_EQ(icon.pixmap(QSize(size, size), scale, mode).toImage(),
                                  expected.pixmap(QSize(size, size), scale, mode).toImage())
                            << which << " at " << size << " px, scale " << scale << ", direction " << direction
                            << ", mode " << mode;
            // Drawn straight onto a scaled surface, as tool buttons draw them.
            for (const qreal scale : {1.0, 2.0}) {
                const auto painted = [scale](const QIcon &i) {
                    QImage image(QSize(40, 40) * scale, QImage::Format_ARGB32_Premultiplied);
                    image.setDevicePixelRatio(scale);
                    image.fill(Qt::transparent);
                    QPainter p(&image);
                    i.paint(&p, QRect(4, 4, 24, 24));
                    return image;
                };
                EXPECT_EQ(painted(icon), painted(expected)) << which << " painted at scale " << scale;
            }
        }
    }
    // Any other icon is the style's own.
    EXPECT_EQ(quick.standardIcon(QStyle::SP_ArrowBack).pixmap(16).toImage(),
              plain->standardIcon(QStyle::SP_ArrowBack).pixmap(16).toImage());
}

TEST(QuickIconStyle, IconsMatchThePlatformStyle) { expectIconsMatchThePlatformStyle(); }

// Under a desktop's icon theme, whatever the theme holds and whatever its cache says.
TEST(QuickIconStyle, IconsMatchThePlatformStyleUnderAnIconTheme)
{
    const QString theme = QIcon::themeName();
    const QStringList paths = QIcon::themeSearchPaths();
    const QStringList fallbackPaths = QIcon::fallbackSearchPaths();
    const QString fallback = QIcon::fallbackThemeName();
    const struct
    {
        TestIconTheme::Cache cache;
        bool withIcons;
        const char *label;
    } cases[] = {
        {TestIconTheme::Cache::WithoutIcons, false, "a cache that lists none of the icons"},
        {TestIconTheme::Cache::None, false, "no cache"},
        {TestIconTheme::Cache::None, true, "its own icons, no cache"},
        // A cache made before the icons were added is out of date: the icons count.
        {TestIconTheme::Cache::WithoutIcons, true, "its own icons added after its cache"},
    };
    int made = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir root;
        const QString name = QStringLiteral("pelnixtest%1").arg(++made);
        TestIconTheme::make(root.path(), c.cache, c.withIcons, name);
        expectIconsMatchThePlatformStyle();
    }
    QIcon::setThemeSearchPaths(paths);
    QIcon::setFallbackSearchPaths(fallbackPaths);
    QIcon::setFallbackThemeName(fallback);
    QIcon::setThemeName(theme);
}

} // namespace
