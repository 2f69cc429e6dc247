#pragma once

#include <QList>

#include <memory>

class AboutBox;
class PlatformDialogs;
class QWidget;
class EmailDialog;
class EngineeringWindow;
class FormulasWindow;
class GraphTypeDialog;
class HelpWindow;
class LogoDialog;
class SetupDialog;
class TAPPSEL2;
class TCALCREP;
class TFANFORM;
class TForm1;
class TGuideIt;
class TWelc;
class UnhandledErrorHandler;
struct AppState;

// Every window of the program, each made once and kept until the end of the run: the main window
// and its help router at start-up, every other window at its first use. The windows other than the
// main window are shown modally and hidden again, never destroyed, so their fields keep their
// contents. The main window owns them all. A window's constructor shows nothing and reads no
// settings (that happens when it is shown), so when it is made is not observable.
class ProgramWindows final
{
public:
    // `errors` gets the recovery copy of the active project once the windows that hold it exist.
    ProgramWindows(AppState &state, UnhandledErrorHandler *errors);
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    TForm1 *mainWindow() const { return m_main.get(); }
    HelpWindow *help() const { return m_help; }
    // Each of these makes its window at the first call and returns that window from then on.
    AboutBox *about();
    TWelc *welcome();
    TAPPSEL2 *selection();
    TGuideIt *guide();
    // The analysis window comes with the windows it opens: overview, setup, graph type, e-mail.
    TFANFORM *analysis();
    TCALCREP *overview();
    SetupDialog *setup();
    LogoDialog *logo();
    FormulasWindow *formulas();
    GraphTypeDialog *graphType();
    EmailDialog *email();
    // "Engineering Analysis", made at its first use and kept; null until then.
    EngineeringWindow *engineering() const { return m_engineering; }
    // Makes the engineering window when it is first needed and shows it for the active project.
    void showEngineering();
    // The twelve windows besides the engineering window, made where not yet made, in a fixed order.
    QList<QWidget *> every();

private:
    AppState &m_state;
    std::unique_ptr<PlatformDialogs> m_dialogs;
    std::unique_ptr<TForm1> m_main;
    HelpWindow *m_help = nullptr;
    AboutBox *m_about = nullptr;
    TFANFORM *m_analysis = nullptr;
    TCALCREP *m_overview = nullptr;
    TWelc *m_welcome = nullptr;
    SetupDialog *m_setup = nullptr;
    LogoDialog *m_logo = nullptr;
    TAPPSEL2 *m_selection = nullptr;
    FormulasWindow *m_formulas = nullptr;
    GraphTypeDialog *m_graphType = nullptr;
    TGuideIt *m_guide = nullptr;
    EmailDialog *m_email = nullptr;
    EngineeringWindow *m_engineering = nullptr;
};
