#pragma once

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QString>
#include <QtEndian>
#include <QTest>

// A small icon theme (Qt remembers a theme by its name: a new name for each) in a folder of the test's own, made the desktop's theme: its index, optionally
// an icon-theme.cache as the GTK tools write it (one that lists no icon), and optionally a
// 16-pixel red icon for each of the standard icons' theme names, made after the cache.
struct TestIconTheme
{
    enum class Cache { None, WithoutIcons };

    static void make(const QString &root, Cache cache, bool withIcons, const QString &name = QStringLiteral("pelnixtest"))
    {
        const QString theme = root + QLatin1Char('/') + name;
        QDir().mkpath(theme + QStringLiteral("/16x16/actions"));
        QFile index(theme + QStringLiteral("/index.theme"));
        if (index.open(QIODevice::WriteOnly))
            index.write("[Icon Theme]\nName=" + name.toUtf8() + "\nDirectories=16x16/actions\n\n"
                        "[16x16/actions]\nSize=16\nType=Fixed\n");
        index.close();
        if (cache == Cache::WithoutIcons) {
            // Header (version 1.0, hash table at 12, folder list at 20), one empty bucket, the one
            // folder at 28.
            QByteArray bytes(28, '\0');
            const quint32 words[] = {12, 20, 1, 0xffffffffu, 1, 28};
            qToBigEndian<quint16>(1, bytes.data());
            for (int i = 0; i < 6; ++i)
                qToBigEndian<quint32>(words[i], bytes.data() + 4 + 4 * i);
            bytes.append("16x16/actions", 14);
            QFile file(theme + QStringLiteral("/icon-theme.cache"));
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
        }
        if (withIcons) {
            // Later than the cache, as an icon installed after the cache was made is: the cache is
            // out of date then.
            if (cache == Cache::WithoutIcons)
                QTest::qSleep(1100);
            QImage red(16, 16, QImage::Format_ARGB32);
            red.fill(Qt::red);
            for (const char *icon : {"document-open", "document-save", "text-x-generic", "view-list-details"})
                red.save(theme + QStringLiteral("/16x16/actions/") + QLatin1String(icon) + QStringLiteral(".png"));
        }
        // Qt reads the theme again when its search paths are set after its name.
        QIcon::setFallbackSearchPaths({});
        QIcon::setFallbackThemeName(name);
        QIcon::setThemeName(name);
        QIcon::setThemeSearchPaths({root});
    }
};
