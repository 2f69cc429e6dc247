#include "widgets/quickiconstyle.h"

#include "widgets/themeiconcache.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QStyleOption>
#include <QWidget>
#include <QtEndian>

#include <vector>

namespace {

// Qt's own files for the icons of the main window's menus and tool bar, and of the extension
// buttons every menu bar and tool bar makes, in the sizes Qt's style gives each of them.
struct IconFiles
{
    QStyle::StandardPixmap which;
    const char *stem;
    std::initializer_list<int> sizes;
    const char *themeName; // the name Qt's style looks the icon up by in an icon theme, if any
};

const IconFiles Known[] = {
    {QStyle::SP_FileIcon, "file", {16, 32, 128}, "text-x-generic"},
    {QStyle::SP_DialogOpenButton, "standardbutton-open", {16, 32, 128}, "document-open"},
    {QStyle::SP_DialogSaveButton, "standardbutton-save", {16, 32, 128}, "document-save"},
    {QStyle::SP_FileDialogDetailedView, "viewdetailed", {16, 32, 128}, "view-list-details"},
    {QStyle::SP_ToolBarHorizontalExtensionButton, "toolbar-ext-h", {8, 16, 32}, nullptr},
    {QStyle::SP_ToolBarVerticalExtensionButton, "toolbar-ext-v", {5, 10, 20}, nullptr},
};

struct SizedFile
{
    QString path;
    QSize size;
};

qint64 area(const QSize &size) { return qint64(size.width()) * size.height(); }

// The size a PNG file's header gives. Qt's files lie uncompressed in its resources, so the header
// is read in place; a PNG image reader, which costs more than the rest of the icon, only otherwise.
QSize pngSize(const QString &resourcePath)
{
    const QResource resource(resourcePath);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression && resource.size() >= 24) {
        const auto *bytes = reinterpret_cast<const char *>(resource.data());
        // The signature, then the IHDR chunk first: its length (13), its type, width and height.
        if (QByteArrayView(bytes, 16) == QByteArrayView("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16)) {
            const auto width = qFromBigEndian<quint32>(bytes + 16);
            const auto height = qFromBigEndian<quint32>(bytes + 20);
            if (width > 0 && height > 0 && width <= 0x7fffffffu && height <= 0x7fffffffu)
                return QSize(int(width), int(height));
        }
    }
    QImageReader reader(resourcePath, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.size();
}

// An icon of PNG files, each read at the first request it serves. A request is served by
// the file Qt's own icons would take for it (the smallest at least as large, else the largest),
// read and added to an ordinary icon that then draws it: as that icon holds the file Qt would
// choose among all of them, it chooses the same one, and draws the same pixels, modes and all.
class PngFilesIconEngine final : public QIconEngine
{
public:
    explicit PngFilesIconEngine(std::vector<SizedFile> files) : m_files(std::move(files)) {}

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        load(size);
        return m_icon.pixmap(size, mode, state);
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice *device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        // The icon below chooses by the device size on a scaled surface, by the rect's size
        // otherwise: both files are in it, so its choice is among the loaded ones.
        load(rect.size() * ratio);
        load(rect.size());
        m_icon.paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        QSize actual = best(size).size;
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off)
            for (const SizedFile &file : m_files)
                sizes << file.size;
        return sizes;
    }
    bool isNull() override { return m_files.empty(); }
    QString key() const override { return QStringLiteral("PngFilesIconEngine"); }
    QIconEngine *clone() const override { return new PngFilesIconEngine(*this); }

private:
    const SizedFile &best(const QSize &size) const
    {
        const qint64 wanted = area(size);
        const SizedFile *chosen = &m_files.front();
        for (const SizedFile &file : m_files) {
            const qint64 a = area(file.size);
            const qint64 b = area(chosen->size);
            // Both large enough: the smaller; otherwise the larger.
            const qint64 better = std::min(a, b) >= wanted ? std::min(a, b) : std::max(a, b);
            if (better == a)
                chosen = &file;
        }
        return *chosen;
    }
    void load(const QSize &size)
    {
        const SizedFile &file = best(size);
        if (m_loaded.contains(file.path))
            return;
        m_loaded << file.path;
        QImageReader reader(file.path, "png");
        reader.setAutoDetectImageFormat(false);
        m_icon.addPixmap(QPixmap::fromImage(reader.read()));
    }

    std::vector<SizedFile> m_files;
    QStringList m_loaded;
    QIcon m_icon;
};

QIcon quickIcon(const IconFiles &files, bool rightToLeft)
{
    std::vector<SizedFile> sized;
    for (const int size : files.sizes) {
        QString name = QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1").arg(QLatin1String(files.stem));
        if (rightToLeft && files.which == QStyle::SP_ToolBarHorizontalExtensionButton)
            name += QStringLiteral("-rtl");
        name += QStringLiteral("-%1.png").arg(size);
        // The header alone tells the size; the pixels are read when first drawn.
        const QSize real = pngSize(name);
        if (!real.isValid())
            return {};
        sized.push_back({name, real});
    }
    return QIcon(new PngFilesIconEngine(std::move(sized)));
}

} // namespace

QIcon QuickIconStyle::standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const
{
    const bool themed = QGuiApplication::desktopSettingsAware() && !QIcon::themeName().isEmpty();
    const bool rightToLeft = (option ? option->direction
                                     : (widget ? widget->layoutDirection() : QGuiApplication::layoutDirection()))
                             == Qt::RightToLeft;
    for (const IconFiles &files : Known) {
        if (files.which != which)
            continue;
        // A desktop's icon theme that holds the icon decides it; one that cannot (its cache says
        // so) leaves Qt's own files, which are read here without Qt's theme lookup.
        if (themed && files.themeName && IconThemeMayHold(QLatin1String(files.themeName)))
            break;
        const QIcon icon = quickIcon(files, rightToLeft);
        if (!icon.isNull())
            return icon;
        break;
    }
    return QProxyStyle::standardIcon(which, option, widget);
}
