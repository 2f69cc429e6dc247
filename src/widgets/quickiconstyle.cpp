#include "widgets/quickiconstyle.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QStyleOption>
#include <QWidget>

namespace {

// Qt's own files for the icons of the main window's menus and tool bar, and of the extension
// buttons every menu bar and tool bar makes; the sizes Qt's style gives each of them.
struct IconFiles
{
    QStyle::StandardPixmap which;
    const char *stem;
    std::initializer_list<int> sizes;
};

const IconFiles Known[] = {
    {QStyle::SP_FileIcon, "file", {16, 32, 128}},
    {QStyle::SP_DialogOpenButton, "standardbutton-open", {16, 32, 128}},
    {QStyle::SP_DialogSaveButton, "standardbutton-save", {16, 32, 128}},
    {QStyle::SP_FileDialogDetailedView, "viewdetailed", {16, 32, 128}},
    {QStyle::SP_ToolBarHorizontalExtensionButton, "toolbar-ext-h", {8, 16, 32}},
    {QStyle::SP_ToolBarVerticalExtensionButton, "toolbar-ext-v", {5, 10, 20}},
};

QIcon readIcon(const IconFiles &files, bool rightToLeft)
{
    QIcon icon;
    for (const int size : files.sizes) {
        QString name = QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1").arg(QLatin1String(files.stem));
        if (rightToLeft && files.which == QStyle::SP_ToolBarHorizontalExtensionButton)
            name += QStringLiteral("-rtl");
        name += QStringLiteral("-%1.png").arg(size);
        QImageReader reader(name, "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (image.isNull())
            return {};
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace

QIcon QuickIconStyle::standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const
{
    // A desktop's icon theme decides these icons itself.
    if (!QGuiApplication::desktopSettingsAware() || QIcon::themeName().isEmpty()) {
        const bool rightToLeft = (option ? option->direction : (widget ? widget->layoutDirection()
                                                                      : QGuiApplication::layoutDirection()))
                                 == Qt::RightToLeft;
        for (const IconFiles &files : Known) {
            if (files.which != which)
                continue;
            const QIcon icon = readIcon(files, rightToLeft);
            if (!icon.isNull())
                return icon;
            break;
        }
    }
    return QProxyStyle::standardIcon(which, option, widget);
}
