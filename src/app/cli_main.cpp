#include "cli_main.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLocale>
#include <QTextStream>

#include <cstdio>

#include "data/numberformat.h"

int runCliApplication(const QCoreApplication &app, std::span<const CliCommand> drawing)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    CliContext context{out, err, NumberSeparators::fromLocale(QLocale::system()).thousandSep, drawing};
    const int status = runCli(app.arguments().mid(1), context);
    out.flush();
    err.flush();
    return status;
}

namespace {

// Where the drawing part may stand: beside the program (the build tree, Windows), then in the
// folder the installation puts it in, relative to the program's.
QStringList drawingPartPaths()
{
    const QString file = QStringLiteral(PELNIX_CLI_DRAWING_FILE);
#ifdef Q_OS_WIN
    return {file}; // Windows looks beside the program first
#else
    const QString dir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    if (dir.isEmpty())
        return {};
    return {dir + QLatin1Char('/') + file, QDir::cleanPath(dir + QStringLiteral("/" PELNIX_CLI_DRAWING_DIR "/") + file)};
#endif
}

} // namespace

int runCliDrawingPart(int argc, char **argv)
{
    const QStringList paths = drawingPartPaths();
    QString why = QStringLiteral("not found (looked for %1)").arg(paths.join(QStringLiteral(", ")));
    for (const QString &path : paths) {
        if (!QFileInfo::exists(path) && path.contains(QLatin1Char('/')))
            continue;
        QLibrary part(path);
        if (const auto entry = reinterpret_cast<CliDrawingMain>(part.resolve(CliDrawingMainName)))
            return entry(argc, argv); // the part stays loaded until the process ends
        why = part.errorString();
    }
    std::fprintf(stderr, "pelnix-cli: the drawing part %s could not be loaded: %s\n", PELNIX_CLI_DRAWING_FILE,
                 qPrintable(why));
    return CliFailed;
}
