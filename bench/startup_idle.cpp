// Start-up probe, loaded with LD_PRELOAD into the desktop program: ends it with status 0 where its
// event loop first waits after a main window was painted, so a timer outside can measure the
// start-up to the first painted main window without a change to the program. The floor ends
// itself the same way.
// PELNIX_STARTUP_PROBE=1 arms it; "verbose" also names the window it saw.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

class IdleExit final : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_armed || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        // A paint inside a main window on screen: its first look is being drawn and is put on
        // screen before the event loop waits again.
        QWidget *window = static_cast<QWidget *>(watched)->window();
        if (qobject_cast<QMainWindow *>(window) && window->isVisible()) {
            m_armed = true;
            const bool verbose = qgetenv("PELNIX_STARTUP_PROBE") == "verbose";
            const QString title = window->windowTitle();
            QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [=] {
                if (verbose)
                    std::fprintf(stderr, "idle with main window \"%s\" painted on %s\n", qPrintable(title),
                                 qPrintable(QGuiApplication::platformName()));
                std::fflush(nullptr);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool m_armed = false;
};

void install()
{
    if (qEnvironmentVariableIsEmpty("PELNIX_STARTUP_PROBE"))
        return;
    QCoreApplication::instance()->installEventFilter(new IdleExit);
}

struct Register
{
    Register() { qAddPreRoutine(install); }
} registerProbe;

} // namespace
