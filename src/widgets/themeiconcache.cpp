#include "widgets/themeiconcache.h"

#include <optional>
#include <vector>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QStringList>
#include <QtEndian>

namespace {

// The theme's own index names the themes it inherits ("Inherits=a,b" in "[Icon Theme]").
QStringList inheritedThemes(const QString &themeFolder)
{
    QFile index(themeFolder + QStringLiteral("/index.theme"));
    if (!index.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool inGroup = false;
    // The group leads the file; a few dozen lines are enough to find its key.
    for (int line = 0; line < 200 && !index.atEnd(); ++line) {
        const QByteArray text = index.readLine().trimmed();
        if (text.startsWith('['))
            inGroup = text == "[Icon Theme]";
        else if (inGroup && text.startsWith("Inherits="))
            return QString::fromUtf8(text.mid(9)).split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    return {};
}

// An icon-theme.cache read as the GTK tools write it: big-endian offsets, a hash table of the
// icon names, and the list of the theme's folders it covers.
class IconCache
{
public:
    explicit IconCache(QByteArray data) : m_data(std::move(data)) {}

    bool readable() const { return m_data.size() >= 12 && card16(0) == 1 && offsetsInside(); }

    bool holds(const QByteArray &name) const
    {
        const quint32 hashOffset = card32(4);
        const quint32 buckets = card32(hashOffset);
        if (buckets == 0)
            return false;
        quint32 entry = card32(hashOffset + 4 + 4 * (hash(name) % buckets));
        // A chain longer than the file is broken; such a cache is not trusted.
        for (int guard = 0; entry != Empty && guard < m_data.size(); ++guard) {
            if (!inside(entry, 12))
                return true;
            const quint32 nameOffset = card32(entry + 4);
            if (inside(nameOffset, 1) && name == QByteArrayView(m_data.constData() + nameOffset))
                return true;
            entry = card32(entry);
        }
        return false;
    }

    // The theme's folders the cache covers, relative to the theme folder.
    QStringList folders() const
    {
        QStringList list;
        const quint32 offset = card32(8);
        const quint32 count = card32(offset);
        for (quint32 i = 0; i < count && inside(offset + 4 + 4 * i, 4); ++i) {
            const quint32 at = card32(offset + 4 + 4 * i);
            if (inside(at, 1))
                list << QString::fromUtf8(m_data.constData() + at);
        }
        return list;
    }

private:
    static constexpr quint32 Empty = 0xffffffffu;

    // The GTK cache's name hash.
    static quint32 hash(const QByteArray &name)
    {
        const auto *p = reinterpret_cast<const signed char *>(name.constData());
        quint32 h = static_cast<quint32>(*p);
        if (h != 0)
            for (++p; *p != '\0'; ++p)
                h = (h << 5) - h + static_cast<quint32>(*p);
        return h;
    }
    bool inside(quint32 offset, quint32 length) const { return qint64(offset) + length <= m_data.size(); }
    bool offsetsInside() const
    {
        return inside(card32(4), 4) && inside(card32(4) + 4, 4 * card32(card32(4))) && inside(card32(8), 4);
    }
    quint16 card16(quint32 at) const
    {
        return inside(at, 2) ? qFromBigEndian<quint16>(m_data.constData() + at) : quint16(0);
    }
    quint32 card32(quint32 at) const
    {
        return inside(at, 4) ? qFromBigEndian<quint32>(m_data.constData() + at) : Empty;
    }

    QByteArray m_data;
};

// What one theme folder tells of the icons it holds: nothing for sure (no cache, or one older than
// the folder or one of the folders it covers), or the names in its up-to-date cache.
struct ThemeFolder
{
    std::optional<IconCache> cache;
};

ThemeFolder readThemeFolder(const QString &themeFolder)
{
    QFile file(themeFolder + QStringLiteral("/icon-theme.cache"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QDateTime cacheTime = QFileInfo(file).lastModified();
    IconCache cache(file.read(16 * 1024 * 1024));
    if (!cache.readable())
        return {};
    // A folder changed after the cache was made may hold icons the cache does not know.
    if (QFileInfo(themeFolder).lastModified() > cacheTime)
        return {};
    for (const QString &folder : cache.folders())
        if (QFileInfo(themeFolder + QLatin1Char('/') + folder).lastModified() > cacheTime)
            return {};
    return {std::move(cache)};
}

// Every folder of the theme, the themes it inherits, then the fallback theme and hicolor, each
// theme once, in the order an icon is looked up in them.
std::vector<ThemeFolder> readThemeChain()
{
    std::vector<ThemeFolder> chain;
    QStringList themes{QIcon::themeName()};
    bool fallbackAdded = false;
    for (qsizetype i = 0; i < themes.size(); ++i) {
        const QString theme = themes[i];
        if (!theme.isEmpty() && themes.indexOf(theme) == i) {
            for (const QString &path : QIcon::themeSearchPaths()) {
                const QString folder = path + QLatin1Char('/') + theme;
                if (!QFileInfo(folder).isDir())
                    continue;
                chain.push_back(readThemeFolder(folder));
                themes << inheritedThemes(folder);
            }
        }
        if (i + 1 == themes.size() && !fallbackAdded) {
            themes << QIcon::fallbackThemeName() << QStringLiteral("hicolor");
            fallbackAdded = true;
        }
    }
    return chain;
}

// The theme chain read once for the icon theme in use: the main window asks for several icons
// in a row, and each would read the same indexes and caches again.
const std::vector<ThemeFolder> &themeChain()
{
    static QStringList readFor;
    static std::vector<ThemeFolder> chain;
    const QStringList settings = QStringList{QIcon::themeName(), QIcon::fallbackThemeName()}
                                 + QIcon::themeSearchPaths();
    if (settings != readFor) {
        chain = readThemeChain();
        readFor = settings;
    }
    return chain;
}

} // namespace

bool IconThemeMayHold(const QString &iconName)
{
    const QByteArray name = iconName.toUtf8();
    for (const ThemeFolder &folder : themeChain())
        if (!folder.cache || folder.cache->holds(name))
            return true;
    // Last, icons kept outside any theme, by file name.
    for (const QString &path : QIcon::fallbackSearchPaths())
        for (const char *suffix : {".png", ".svg", ".svgz", ".xpm"})
            if (QFileInfo::exists(path + QLatin1Char('/') + iconName + QLatin1String(suffix)))
                return true;
    return false;
}
