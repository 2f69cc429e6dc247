#pragma once

#include <QWidget>

class QLabel;
struct AppState;

// The splash window shown while the program's windows are made. It reads the command line.
class TLOADING final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TLOADING)

public:
    // `arguments` as QCoreApplication::arguments() gives them: the program first.
    TLOADING(AppState &state, const QStringList &arguments, QWidget *parent = nullptr);
    ~TLOADING() override;

    // Whether a window shows on this platform: not on a headless one (offscreen, minimal).
    static bool shows();

protected:
    // The program picture is drawn when the splash is first shown, not where it never is.
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_picture = nullptr;
};
