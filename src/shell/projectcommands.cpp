#include "projectcommands.h"

#include "diskstamp.h"
#include "data/messageservice.h"
#include "data/programidentity.h"
#include "session/appstate.h"
#include "session/projectfileprompts.h"
#include "setup/engineeringdefaults.h"
#include "setup/settingsstore.h"

QString ShellTexts::alreadyExists(const QString &path)
{
    return path + QStringLiteral(" already exists!") + QLatin1Char('\r') + QStringLiteral("Do you want to replace it");
}

QString ShellTexts::mainCaption(const QString &projectFileName)
{
    if (projectFileName.isEmpty())
        return ProgramIdentity::MainCaption;
    return ProgramIdentity::MainCaption + QStringLiteral(": ") + projectCaption(projectFileName);
}

ProjectCommands::ProjectCommands(AppState &state, ShellHost &host) : m_state(state), m_host(host) {}

bool ProjectCommands::saveQuestion()
{
    ProjectModel &project = m_state.project;
    if (!project.active)
        return true;
    if (project.modified) {
        const MessageAnswer answer = m_state.messages.information(ShellTexts::SaveQuestion, MessageButtons::YesNoCancel);
        if (answer == MessageAnswer::Cancel)
            return false;
        // A "Yes" whose save did not happen must not close the project: its work would be lost.
        if (answer == MessageAnswer::Yes && !save())
            return false;
    }
    project.active = false;
    return true;
}

void ProjectCommands::newProject()
{
    if (!saveQuestion())
        return;
    m_state.project.fileName.clear();
    showCaption();
    m_host.showApplicationSelection();
    showState();
}

void ProjectCommands::startApplication(ApplicationKind kind)
{
    ProjectModel &project = m_state.project;
    if (project.active) {
        m_state.messages.information(ShellTexts::AlreadyActive);
        return;
    }
    if (!m_host.showGuide())
        return;
    project.setKind(kind);
    project.active = true;
    project.fileName.clear();
    project.engineering = LoadEngineeringDefaults(m_state.store);
    project.measured.reset();
    tellSettingsNotices();
    showCaption();
    m_host.showAnalysis();
    showState();
}

void ProjectCommands::tellSettingsNotices()
{
    // A few lines keep the box within the screen however many keys a hand edit spoiled.
    constexpr int Shown = 8;
    QStringList notices = m_state.store.takeNotices();
    if (notices.isEmpty())
        return;
    if (notices.size() > Shown) {
        const auto more = notices.size() - (Shown - 1);
        notices.erase(notices.begin() + (Shown - 1), notices.end());
        notices << QStringLiteral("%1 more settings were outside their ranges and take their defaults.").arg(more);
    }
    m_state.messages.warning(notices.join(QLatin1Char('\n')));
}

void ProjectCommands::showCaption()
{
    const ProjectModel &project = m_state.project;
    m_host.setCaption(ShellTexts::mainCaption(project.active ? project.fileName : QString()));
}

void ProjectCommands::showState()
{
    showCaption();
    m_host.updateStatusPanel();
}

void ProjectCommands::applyOpened(const QString &path, int application)
{
    ProjectModel &project = m_state.project;
    project.fileName = path;
    project.modified = false;
    project.active = true;
    m_diskStamp = projectDiskStamp(path);
    showCaption();
    if (const ApplicationKind kind = applicationKindFromNumber(application); isEstimable(kind)) {
        project.setKind(kind);
        m_host.showAnalysis();
    }
}

bool ProjectCommands::write(const QString &path)
{
    const ProjectModel &project = m_state.project;
    return WriteProjectFile(path, project.applicationName, project.parameters, project.texts, m_state.messages,
                            project.engineering, project.measured);
}

void ProjectCommands::openProject()
{
    if (!saveQuestion())
        return;
    const QString path = m_host.chooseOpenFile();
    if (!path.isEmpty()) {
        ProjectModel &project = m_state.project;
        // The first reading only examines the file, so a broken file leaves the values alone.
        if (ReadProjectFile(path, false, project.parameters, project.texts, m_state.messages).ok) {
            const ProjectReadResult read = ReadProjectFile(path, true, project.parameters, project.texts,
                                                           m_state.messages);
            if (read.ok) {
                m_state.project.engineering = read.engineering;
                m_state.project.measured = read.measured;
                applyOpened(path, read.application);
                addToHistory(path);
            }
        }
    }
    showState();
}

void ProjectCommands::openProjectByName(const QString &path)
{
    if (!saveQuestion())
        return;
    if (!projectFileExists(path)) {
        m_state.messages.error(ShellTexts::FileDoesNotExist);
    } else {
        const ProjectReadResult read = ReadProjectFile(path, true, m_state.project.parameters, m_state.project.texts,
                                                       m_state.messages);
        if (read.ok) {
            m_state.project.engineering = read.engineering;
            m_state.project.measured = read.measured;
            applyOpened(path, read.application);
        }
    }
    showState();
}

bool ProjectCommands::save()
{
    ProjectModel &project = m_state.project;
    if (!project.active) {
        m_state.messages.information(ShellTexts::NoActiveProject);
        return false;
    }
    if (project.fileName.isEmpty())
        return saveAs();
    // Another instance or program may have written the file since: its changes are not lost unasked.
    const QByteArray onDisk = projectDiskStamp(project.fileName);
    if (!m_diskStamp.isEmpty() && !onDisk.isEmpty() && onDisk != m_diskStamp
        && m_state.messages.warning(changedOnDiskQuestion(project.fileName), MessageButtons::YesNo) != MessageAnswer::Yes)
        return false;
    if (!write(project.fileName))
        return false;
    m_diskStamp = projectDiskStamp(project.fileName);
    return true;
}

bool ProjectCommands::saveAs()
{
    ProjectModel &project = m_state.project;
    if (!project.active) {
        m_state.messages.information(ShellTexts::NoActiveProject);
        return false;
    }
    bool saved = false;
    const QString chosen = m_host.chooseSaveFile(project.fileName.isEmpty() ? DefaultProjectFileName : project.fileName);
    if (!chosen.isEmpty()) {
        SaveAsPath target = fixProjectExtension(chosen);
        // Onto a file whose name differs only in letter case: that file, never a second one.
        target.path = existingFileByCase(target.path);
        if (target.wrongExtension)
            m_state.messages.warning(ShellTexts::WrongExtension);
        bool replace = true;
        if (projectFileExists(target.path))
            replace = m_state.messages.warning(ShellTexts::alreadyExists(target.path), MessageButtons::YesNo)
                      == MessageAnswer::Yes;
        // A failed write leaves name, mark and history as they were: it must not pass for a save.
        if (replace && write(target.path)) {
            addToHistory(target.path);
            project.fileName = target.path;
            project.modified = false;
            m_diskStamp = projectDiskStamp(target.path);
            saved = true;
        }
    }
    showState();
    return saved;
}

void ProjectCommands::showActiveProject()
{
    if (m_state.project.active)
        m_host.showAnalysis();
    else
        m_state.messages.information(ShellTexts::NoActiveProject);
}

void ProjectCommands::showProperties()
{
    Load_OPT(m_state.store, m_state.options, m_state.setupFields);
    tellSettingsNotices();
    m_host.showSetup();
    showState();
}

bool ProjectCommands::closeQuery() { return saveQuestion(); }

void ProjectCommands::welcomeChoice(int choice)
{
    switch (choice) {
    case 1: newProject(); break;
    case 2: openProject(); break;
    case 3: showProperties(); break;
    default: break;
    }
}

void ProjectCommands::addToHistory(const QString &path)
{
    pushHistory(m_state.history, path);
    {
        StoreSession session(m_state.store);
        for (std::size_t i = 0; i < m_state.history.size(); ++i)
            m_state.store.setText(settingKey(Setting::RecentFile, static_cast<int>(i)), m_state.history[i]);
    }
    m_host.showHistory();
}

RecentFiles ProjectCommands::historyItems()
{
    removeHistoryDuplicates(m_state.history);
    return historyCaptions(m_state.history, projectFileExists);
}

ProjectCommands::Startup ProjectCommands::startup()
{
    showCaption();
    SettingsStore &store = m_state.store;
    {
        StoreSession session(store);
        m_state.firstRunIntro = store.flag(Setting::FirstRunIntro);
        store.setText(Setting::ProgramPath, m_state.paths.programPath());
        store.setText(Setting::ProgramVersion, ProgramIdentity::FileVersion);
        for (std::size_t i = 0; i < m_state.history.size(); ++i)
            m_state.history[i] = store.text(Setting::RecentFile, static_cast<int>(i));
        m_state.welcomeAtStart = store.flag(Setting::ProgramFlag, WelcomeFlagIndex);
        // Inside the same session, so the settings file is read and written back once at start-up.
        Load_OPT(store, m_state.options, m_state.setupFields);
    }
    tellSettingsNotices();
    m_state.commandLineFileExists = projectFileExists(m_state.commandLineFile);

    Startup next = Startup::Nothing;
    if (m_state.commandLineFileExists)
        next = Startup::OpenCommandLineFile;
    else if (m_state.welcomeAtStart || m_state.firstRunIntro)
        next = Startup::ShowWelcome;
    m_host.showHistory();
    showState();
    return next;
}
