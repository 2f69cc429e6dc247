#pragma once

#include "shell/projectcommands.h"

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QToolBar;
class TAPPSEL2;
class TGuideIt;
class TWelc;
struct AppState;

// The windows the main window opens. Hooks left empty do nothing (a window not built yet).
struct MainWindowLinks
{
    // The windows the main window opens itself, each made at its first use.
    std::function<TWelc *()> welcome;
    std::function<TAPPSEL2 *()> selection;
    std::function<TGuideIt *()> guide;
    std::function<void()> showAnalysis;
    std::function<void()> showSetup;
    std::function<void()> showFormulas;
    std::function<void()> showEngineering;
    std::function<void()> showAbout;
};

// "Pelnix Veriro Zarired Uviduzudu": the launcher with the project commands, the recent files and
// the project state in its status bar.
class TForm1 final : public QMainWindow, private ShellHost
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm1)

public:
    explicit TForm1(AppState &state, QWidget *parent = nullptr);
    ~TForm1() override;

    void setLinks(MainWindowLinks links);
    // Finds a program by name (full path, or empty when not installed); starts a program.
    void setProgramLauncher(std::function<QString(const QString &)> find, std::function<bool(const QString &)> start);

    ProjectCommands &commands() { return m_commands; }

    // Handlers, public so the other windows and the tests can run them.
    void NewProjectClick() { m_commands.newProject(); }
    void OpenfilebuttonClick() { m_commands.openProject(); }
    void SaveAsLargeButton1Click() { m_commands.saveAs(); }
    void SavefilebuttonClick() { m_commands.save(); }
    // "Export Submission...": the saved project, its report, its analysis and a manifest in one zip
    // archive, as `pelnix-cli bundle` writes it.
    void ExportSubmissionClick();
    // "Properties": the program setup.
    void PropertiesClick() { m_commands.showProperties(); }
    void FAN_ANALYSISClick() { m_commands.startApplication(ApplicationKind::Fan); }
    void PUMP_ANALYSISClick() { m_commands.startApplication(ApplicationKind::Pump); }
    // "Active Project": the analysis window of the project that is open.
    void ActiveLargeButton1Click() { m_commands.showActiveProject(); }
    void OpenProjectByName(const QString &path) { m_commands.openProjectByName(path); }
    // A recent file (0 … 3) opened.
    void HISClick(int entry);
    // Starts the system's calculator.
    void BtnCalcClick();
    // "Useful Formulas".
    void FormularClick();
    // "Engineering Analysis" of the active project; nothing without one.
    void EngineeringAnalysisClick();
    // Opens the maker's web page.
    void btnHomePageClick();
    void About1Click();
    // The help's contents page.
    void HelpLargeButton1Click();
    void QuitClick() { close(); }
    // The one-shot start-up timer: the welcome screen and what its choice starts.
    void Timer1Timer();
    void UpdateStatusPanel() { updateStatusPanel(); }
    void ShowHistory() { showHistory(); }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // ShellHost
    void showAnalysis() override;
    void showApplicationSelection() override;
    bool showGuide() override;
    void showSetup() override;
    QString chooseOpenFile() override;
    QString chooseSaveFile(const QString &proposed) override;
    void setCaption(const QString &caption) override;
    void updateStatusPanel() override;
    void showHistory() override;

    QAction *makeAction(const char *name, const QString &caption, const QString &hint, void (TForm1::*handler)());
    void buildMenus();
    void buildToolBar();
    void buildBackground();
    void buildStatusBar();
    // The web link's caption and target: the maker's page for its drives.
    void setWebLink();

    AppState &m_state;
    ProjectCommands m_commands;
    MainWindowLinks m_links;
    std::function<QString(const QString &)> m_findProgram;
    std::function<bool(const QString &)> m_startProgram;
    std::array<QAction *, 4> m_history{};
    QToolBar *m_toolBar = nullptr;
    QLabel *m_statusState = nullptr;
    QLabel *m_statusName = nullptr;
    QLabel *m_url = nullptr;
    QTimer m_timer;
    bool m_shown = false;
};
