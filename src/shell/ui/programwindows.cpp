#include "programwindows.h"

#include <QStandardPaths>

#include "analysis/ui/engineeringwindow.h"
#include "analysis/ui/fanform.h"
#include "engine/ui/calcrep.h"
#include "report/ui/emaildialog.h"
#include "report/ui/graphtypedialog.h"
#include "report/ui/statereportsources.h"
#include "session/appstate.h"
#include "setup/ui/logodialog.h"
#include "setup/ui/setupdialog.h"
#include "shell/ui/appsel2.h"
#include "shell/ui/guideit.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/platformdialogs.h"
#include "shell/ui/welc.h"
#include "tools/errorhandler.h"
#include "tools/recoverycopy.h"
#include "tools/ui/aboutbox.h"
#include "tools/ui/formulaswindow.h"
#include "tools/ui/helpwindow.h"

ProgramWindows::ProgramWindows(AppState &state, UnhandledErrorHandler *errors)
    : m_state(state), m_dialogs(std::make_unique<PlatformDialogs>())
{
    state.dialogs = m_dialogs.get();
    // The main window defines the parameter table. Its help router comes with it.
    m_main = std::make_unique<TForm1>(state);
    TForm1 *main = m_main.get();
    m_help = new HelpWindow(main);
    state.help = m_help;

    // From here on an unhandled error saves the active project first.
    if (errors) {
        errors->setRecoveryWriter([this] {
            return writeRecoveryCopy(m_state.project,
                                     QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        });
    }

    MainWindowLinks links;
    links.welcome = [this] { return welcome(); };
    links.selection = [this] { return selection(); };
    links.guide = [this] { return guide(); };
    links.showAnalysis = [this] { analysis()->exec(); };
    links.showSetup = [this] { setup()->exec(); };
    links.showFormulas = [this] {
        FormulasWindow *window = formulas();
        window->selectFirstPage();
        window->exec();
    };
    links.showAbout = [this] { about()->exec(); };
    links.showEngineering = [this] { showEngineering(); };
    main->setLinks(std::move(links));
}

AboutBox *ProgramWindows::about()
{
    if (!m_about)
        m_about = new AboutBox(m_main.get());
    return m_about;
}

TWelc *ProgramWindows::welcome()
{
    if (!m_welcome)
        m_welcome = new TWelc(m_state, m_main.get());
    return m_welcome;
}

TAPPSEL2 *ProgramWindows::selection()
{
    if (!m_selection)
        m_selection = new TAPPSEL2(m_main.get());
    return m_selection;
}

TGuideIt *ProgramWindows::guide()
{
    if (!m_guide)
        m_guide = new TGuideIt(m_main.get());
    return m_guide;
}

TFANFORM *ProgramWindows::analysis()
{
    if (m_analysis)
        return m_analysis;
    TForm1 *main = m_main.get();
    m_analysis = new TFANFORM(m_state, main);
    m_analysis->setSaveCommand([main] { main->SavefilebuttonClick(); });
    m_analysis->setOverviewWindow(overview());
    m_analysis->setSetupDialog(setup());
    m_analysis->setGraphTypeDialog(graphType());
    m_analysis->setEmailDialog(email());
    m_analysis->setEngineeringCommand([this] { showEngineering(); });
    return m_analysis;
}

TCALCREP *ProgramWindows::overview()
{
    if (!m_overview)
        m_overview = new TCALCREP(m_state, m_main.get());
    return m_overview;
}

SetupDialog *ProgramWindows::setup()
{
    if (!m_setup) {
        m_setup = new SetupDialog(m_state, m_state.options, m_state.setupFields, m_main.get());
        m_setup->setLogoDialog(logo());
    }
    return m_setup;
}

LogoDialog *ProgramWindows::logo()
{
    if (!m_logo)
        m_logo = new LogoDialog(m_state, m_state.options, m_main.get());
    return m_logo;
}

FormulasWindow *ProgramWindows::formulas()
{
    if (!m_formulas)
        m_formulas = new FormulasWindow(m_state, m_state.separators, m_main.get());
    return m_formulas;
}

GraphTypeDialog *ProgramWindows::graphType()
{
    if (!m_graphType)
        m_graphType = new GraphTypeDialog(m_state.graphType, m_main.get());
    return m_graphType;
}

EmailDialog *ProgramWindows::email()
{
    if (!m_email)
        m_email = new EmailDialog(
            m_state, m_state.project.texts, [this] { return CollectReportSources(m_state, m_state.project.texts); },
            m_main.get());
    return m_email;
}

void ProgramWindows::showEngineering()
{
    if (!m_engineering)
        m_engineering = new EngineeringWindow(m_state, m_main.get());
    m_engineering->showAnalysis();
}

QList<QWidget *> ProgramWindows::every()
{
    return {help(), about(),     analysis(), overview(),  welcome(), setup(),
            logo(), selection(), formulas(), graphType(), guide(),   email()};
}

ProgramWindows::~ProgramWindows()
{
    m_state.help = nullptr;
    m_state.dialogs = nullptr;
}
