#include "cli_outputs.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <set>

namespace {

// A file by what it is, not how it was named; a name that does not exist stays as it was written.
QString realPath(const QString &path)
{
    const QFileInfo info(path);
    const QString real = info.canonicalFilePath();
    return real.isEmpty() ? info.absoluteFilePath() : real;
}

} // namespace

QStringList DistinctInputFiles(const QStringList &files, QStringList &repeats)
{
    QStringList distinct;
    std::map<QString, QString> firstName; // real path -> the name it was first given as
    for (const QString &file : files) {
        const auto [at, fresh] = firstName.emplace(realPath(file), file);
        if (fresh)
            distinct << file;
        else
            repeats << QStringLiteral("%1: the same file as %2, counted once").arg(file, at->second);
    }
    return distinct;
}

bool IsOneOfTheInputs(const QString &target, const QStringList &inputs)
{
    const QFileInfo out(target);
    if (!out.exists())
        return false;
    for (const QString &input : inputs) {
        const QFileInfo in(input);
        if (in.exists() && in.canonicalFilePath() == out.canonicalFilePath())
            return true;
    }
    return false;
}

QString OutputExtensionRefusal(const QString &output, ExportFormat format)
{
    const QString suffix = QFileInfo(output).suffix();
    ExportFormat named = ExportFormat::Pdf;
    if (suffix.isEmpty() || (ExportFormatFromName(suffix, named) && named == format))
        return {};
    return QStringLiteral("%1 does not end in .%2: name the output after its format").arg(output, ExportSuffix(format));
}

QStringList DistinctOutputNames(const QString &folder, const QStringList &projects, ExportFormat format, int pagesEach)
{
    const QDir dir(folder);
    const QString suffix = QLatin1Char('.') + ExportSuffix(format);
    const int pages = IsPictureFormat(format) ? std::max(1, pagesEach) : 1;
    // Case does not tell two files apart on every file system.
    std::set<QString> taken;
    const auto pageNames = [&](const QString &base) {
        QStringList names;
        for (int page = 1; page <= pages; ++page)
            names << QFileInfo(PageFileName(dir.filePath(base + suffix), page)).fileName().toCaseFolded();
        return names;
    };
    QStringList targets;
    for (const QString &project : projects) {
        const QString name = QFileInfo(project).completeBaseName();
        QString base = name;
        for (int n = 2;; ++n) {
            const QStringList names = pageNames(base);
            if (std::none_of(names.cbegin(), names.cend(), [&](const QString &p) { return taken.count(p) > 0; })) {
                taken.insert(names.cbegin(), names.cend());
                break;
            }
            base = name + QStringLiteral("-%1").arg(n);
        }
        targets << dir.filePath(base + suffix);
    }
    return targets;
}
