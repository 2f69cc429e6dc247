// The desktop program: start-up in the fixed order, then the main window's message loop.
#include "data/programidentity.h"
#include "report/picturedecoding.h"
#include "session/appstate.h"
#include "setup/settingsstore.h"
#include "shell/ui/loading.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/programwindows.h"
#include "shell/ui/widgetmessageservice.h"
#include "tools/errorhandler.h"
#include "tools/recoverynotice.h"
#include "tools/terminationsignals.h"
#include "tools/ui/pelnixapplication.h"
#include "widgets/afterfirstpaint.h"
#include "widgets/quickiconstyle.h"
#include "widgets/wholeframestyle.h"

#include <QApplication>
#include <QIcon>

#include <memory>

int main(int argc, char **argv)
{
    // A desktop scaled by a fraction (125 %, 150 %) gets larger fonts on whole pixels rather than
    // fractional pixels, where frames lose their top and left lines; 200 % stays sharp at 2x.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    PelnixApplication app(argc, argv);
    // Frames stay whole where the user scales the program by a fraction (QT_SCALE_FACTOR).
    QApplication::setStyle(new QuickIconStyle(new WholeFrameStyle));
    LimitPictureDecoding();
    WidgetMessageService messages;
    SettingsStore store;
    AppState state(messages, store);
    InitGlobals(state);

    auto splash = std::make_unique<TLOADING>(state, QCoreApplication::arguments());
    // Where no one sees it (a headless platform) the splash only reads the command line.
    if (TLOADING::shows()) {
        splash->show();
        splash->repaint();
        QCoreApplication::processEvents();
    }

    QCoreApplication::setApplicationName(ProgramIdentity::ApplicationTitle);
    // Lets the desktop match the windows to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.vendram.Pelnix"));
    UnhandledErrorHandler errors(messages);
    app.setErrorHandler(&errors);

    ProgramWindows windows(state, &errors);
    splash.reset();

    // Ended by the system (the session closing) or Ctrl+C: the unsaved project is kept as a
    // recovery copy the next start names, and the run ends in order, so its temporary folder goes.
    TerminationSignals termination;
    keepRecoveryCopyOnTermination(termination, errors, store);

    // Told before any window is up, so nothing (the welcome screen least of all) covers it; Open
    // opens the copy as a project named on the command line is opened.
    if (const QString copy = offerRecoveryCopy(store, messages); !copy.isEmpty()) {
        state.commandLineFile = copy;
        state.commandLineFileExists = true;
    }
    windows.mainWindow()->show();
    // The program's icon comes from the desktop's icon theme, whose first lookup reads the whole
    // theme: asked once the main window is on screen, so the first look does not wait for it.
    RunAfterFirstPaint(windows.mainWindow(), [] {
        QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("com.vendram.Pelnix")));
    });
    return app.exec();
}
