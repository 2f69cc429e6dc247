// The floor for the start-up benchmark: the least a Qt Widgets program with a main window, a menu
// bar and a tool bar costs to reach its first painted window, built with the program's own flags.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>

#include <cstdio>
#include <cstdlib>

// Ends the run where the event loop first waits after the window was painted, as the start-up probe
// does for the program: _Exit, so neither pays for tearing down.
class FirstPaintExit final : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (!m_armed && event->type() == QEvent::Paint) {
            m_armed = true;
            QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool m_armed = false;
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Floor"));
    for (const char *title : {"&File", "&Edit", "&Tools", "&Help"}) {
        QMenu *menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        for (int i = 0; i < 6; ++i)
            menu->addAction(QStringLiteral("Item %1").arg(i));
    }
    QToolBar *bar = window.addToolBar(QStringLiteral("Main"));
    for (int i = 0; i < 8; ++i)
        bar->addAction(QStringLiteral("Tool %1").arg(i));
    window.resize(800, 600);
    FirstPaintExit exit;
    app.installEventFilter(&exit);
    window.show();
    return app.exec();
}
