#include <QGuiApplication>
#include <QString>

#include <cstdio>

#include "cli_command.h"
#include "cli_main.h"
#include "report/picturedecoding.h"

namespace {

// Qt's notes about its runtime folder ("XDG_RUNTIME_DIR not set", its permissions), written while
// the graphical side starts: the command line never uses that folder, and a normal run keeps
// standard error for its own messages. Every other message is written as Qt writes it.
void withoutRuntimeFolderNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: "))
        && (message.contains(QLatin1String("XDG_RUNTIME_DIR")) || message.contains(QLatin1String("runtime directory"))))
        return;
    const QString line = qFormatLogMessage(type, context, message);
    if (!line.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(line));
}

} // namespace

// The drawing part's entry: the report, the summary and the bundle draw text and pictures, which
// needs the graphical side of Qt (off screen unless a platform is chosen).
extern "C" Q_DECL_EXPORT int pelnixCliDrawingMain(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(withoutRuntimeFolderNotes);
    const QGuiApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    LimitPictureDecoding();
    return runCliApplication(app, cliDrawingCommands());
}
