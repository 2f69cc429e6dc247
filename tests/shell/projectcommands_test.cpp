#include "support/programstate.h"
#include "fakehost.h"

#include "data/projectfile.h"
#include "session/appstate.h"
#include "setup/engineeringdefaults.h"
#include "setup/settingsstore.h"
#include "shell/projectcommands.h"
#include "support/scriptedmessages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString Saved = QStringLiteral("Estimation Saved!");

class ProjectCommandsTest : public ::testing::Test, protected ProgramState
{
protected:
    ProjectCommandsTest() : ProgramState(QLocale::system()), commands(state, host)
    {
        state.project.parameters.DefineParameters(messages);
    }

    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    // A project file on disk, written as the program writes it.
    QString projectFile(const char *name, const QString &application = QStringLiteral("FAN"))
    {
        const QString p = path(name);
        QFile f(p);
        PlainProjectTexts texts;
        texts.setText(ProjectText::ProjectName, QStringLiteral("Plant %1").arg(QString::fromUtf8(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(projectFileBytes(application, state.project.parameters, texts, QStringLiteral("1/1/2026")));
        return p;
    }

    // A started fan project, modified unless told otherwise.
    void activeProject(bool modified = true, const QString &file = QString())
    {
        state.project.active = true;
        state.project.modified = modified;
        state.project.fileName = file;
    }

    FakeHost host;
    ProjectCommands commands;
};

TEST_F(ProjectCommandsTest, FlagsThroughStartOpenSaveAsSaveAndNew)
{
    // Fan Application: active, no file, modified mark untouched.
    state.project.modified = true;
    state.project.fileName = QStringLiteral("old.PXF");
    commands.startApplication(ApplicationKind::Pump);
    EXPECT_TRUE(state.project.active);
    EXPECT_TRUE(state.project.modified);
    EXPECT_TRUE(state.project.fileName.isEmpty());
    EXPECT_EQ(state.project.kind, ApplicationKind::Pump);
    EXPECT_EQ(state.project.applicationName, QStringLiteral("PUMP"));
    EXPECT_EQ(host.analysisShown, 1);

    // Save without a file goes through Save As: new path, mark cleared, history.
    host.savePaths.push_back(path("first"));
    messages.expect(MessageAnswer::Ok);
    EXPECT_TRUE(commands.save());
    EXPECT_EQ(host.proposedNames.value(0), QStringLiteral("PelnixProject.PXF"));
    EXPECT_EQ(state.project.fileName, path("first.PXF"));
    EXPECT_FALSE(state.project.modified);
    EXPECT_EQ(state.history[0], path("first.PXF"));
    EXPECT_EQ(store.readString(QStringLiteral("FHIS"), QStringLiteral("H1")), path("first.PXF"));

    // Save to the existing file keeps the modified mark, the name and the history.
    state.project.modified = true;
    messages.expect(MessageAnswer::Ok);
    EXPECT_TRUE(commands.save());
    EXPECT_TRUE(state.project.modified);
    EXPECT_EQ(state.history[1], QString());

    // Open: save question (No), then the file: active, not modified, its path and caption.
    const QString other = projectFile("other.PXF");
    host.openPaths.push_back(other);
    messages.expect(MessageAnswer::No);
    commands.openProject();
    EXPECT_TRUE(state.project.active);
    EXPECT_FALSE(state.project.modified);
    EXPECT_EQ(state.project.fileName, other);
    EXPECT_EQ(state.project.kind, ApplicationKind::Fan);
    EXPECT_EQ(host.caption, QStringLiteral("Pelnix Veriro Zarired Uviduzudu: other.PXF"));
    EXPECT_EQ(state.project.texts.text(ProjectText::ProjectName), QStringLiteral("Plant other.PXF"));
    EXPECT_EQ(state.history[0], other);

    // New Project: not modified, so no question; inactive, no file, caption reset.
    host.onSelection = [&] { EXPECT_FALSE(state.project.active); };
    commands.newProject();
    EXPECT_FALSE(state.project.active);
    EXPECT_TRUE(state.project.fileName.isEmpty());
    EXPECT_EQ(host.caption, QStringLiteral("Pelnix Veriro Zarired Uviduzudu"));
    EXPECT_EQ(host.selectionShown, 1);
}

TEST_F(ProjectCommandsTest, SaveQuestionEachAnswer)
{
    const QString file = projectFile("kept.PXF");
    struct Case
    {
        bool modified;
        std::vector<MessageAnswer> answers; // the question, then what saving asks
        QString saveAsPath;                 // the Save As dialog's answer, empty: cancelled
        bool withFile;
        bool proceeds;
    };
    const Case cases[] = {
        {false, {}, {}, false, true},                                              // unmodified: no question
        {true, {MessageAnswer::No}, {}, false, true},                              // No: leave it unsaved
        {true, {MessageAnswer::Cancel}, {}, false, false},                         // Cancel: nothing changes
        {true, {MessageAnswer::Yes, MessageAnswer::Ok}, {}, true, true},           // Yes: saved to its file
        {true, {MessageAnswer::Yes}, {}, false, false},                            // Yes, Save As cancelled: stays
        {true, {MessageAnswer::Yes, MessageAnswer::Ok}, path("new"), false, true}, // Yes, saved as new
    };
    for (const Case &c : cases) {
        activeProject(c.modified, c.withFile ? file : QString());
        for (MessageAnswer a : c.answers)
            messages.expect(a);
        if (!c.saveAsPath.isEmpty())
            host.savePaths.push_back(c.saveAsPath);
        const bool closes = commands.closeQuery();
        EXPECT_EQ(closes, c.proceeds);
        EXPECT_EQ(state.project.active, !c.proceeds);
        if (c.modified) {
            ASSERT_FALSE(messages.shown().empty());
            EXPECT_EQ(messages.shown().front().text, QStringLiteral("Save active project?"));
            EXPECT_EQ(messages.shown().front().kind, MessageKind::Information);
            EXPECT_EQ(messages.shown().front().buttons, MessageButtons::YesNoCancel);
        } else {
            EXPECT_TRUE(messages.shown().empty());
        }
        EXPECT_EQ(messages.pendingAnswers(), 0);
        messages.clear();
    }
}

TEST_F(ProjectCommandsTest, CancelOrUnsavedYesKeepsTheProjectThroughNewAndOpen)
{
    activeProject(true, QString());
    messages.expect(MessageAnswer::Cancel);
    commands.newProject();
    messages.expect(MessageAnswer::Yes); // then Save As is cancelled
    commands.openProject();
    EXPECT_TRUE(state.project.active);
    EXPECT_EQ(host.selectionShown, 0);
    EXPECT_EQ(host.proposedNames.size(), 1);

    // No, then the open dialog is cancelled: the project stays closed.
    messages.expect(MessageAnswer::No);
    commands.openProject();
    EXPECT_FALSE(state.project.active);
    EXPECT_TRUE(state.project.modified); // the question never touches the mark
}

TEST_F(ProjectCommandsTest, BrokenFileIsExaminedFirstAndLeavesTheValuesAlone)
{
    const QString broken = path("broken.PXF");
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[FILE INFO]\r\nFILE TYPE=PELNIX ENERGY FILE 1.03\r\n[DATA ENERGY SAVER]\r\nP1,  A1-01=5;\r\n");
    f.close();
    const float before = state.project.parameters.value(1);
    host.openPaths.push_back(broken);
    messages.answerAllWithDefault();
    commands.openProject();
    EXPECT_FALSE(state.project.active);
    EXPECT_EQ(state.project.parameters.value(1), before);
    EXPECT_EQ(state.history[0], QString());
    EXPECT_EQ(host.analysisShown, 0);
}

TEST_F(ProjectCommandsTest, SaveAsExtensionAndReplaceQuestions)
{
    activeProject(true);
    // A foreign extension is replaced after a warning.
    host.savePaths.push_back(path("plan.txt"));
    messages.expect(MessageAnswer::Ok).expect(MessageAnswer::Ok);
    EXPECT_TRUE(commands.saveAs());
    EXPECT_EQ(messages.shown()[0].text, ShellTexts::WrongExtension);
    EXPECT_EQ(messages.shown()[0].kind, MessageKind::Warning);
    EXPECT_TRUE(QFile::exists(path("plan.PXF")));
    EXPECT_FALSE(QFile::exists(path("plan.txt")));
    messages.clear();

    // Typed without extension onto an existing plan.PXF: the program asks; No saves nothing.
    state.project.modified = true;
    const RecentFiles historyBefore = state.history;
    host.savePaths.push_back(path("plan"));
    messages.expect(MessageAnswer::No);
    EXPECT_FALSE(commands.saveAs());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, path("plan.PXF") + QStringLiteral(" already exists!\rDo you want to replace it"));
    EXPECT_EQ(messages.shown()[0].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(state.project.modified);
    EXPECT_EQ(state.history, historyBefore);
    messages.clear();

    // Yes replaces it.
    host.savePaths.push_back(path("plan.pxf"));
    messages.expect(MessageAnswer::Yes).expect(MessageAnswer::Ok);
    EXPECT_TRUE(commands.saveAs());
    EXPECT_EQ(messages.shown()[1].text, Saved);
    EXPECT_FALSE(state.project.modified);
}

TEST_F(ProjectCommandsTest, FailedSaveAsLeavesNameMarkAndHistoryAsTheyWere)
{
    activeProject(true, path("current.PXF"));
    host.savePaths.push_back(path("no/such/folder/x"));
    messages.expect(MessageAnswer::Ok); // the system's error text
    EXPECT_FALSE(commands.saveAs());
    EXPECT_EQ(messages.shown().back().kind, MessageKind::Warning);
    EXPECT_EQ(state.project.fileName, path("current.PXF"));
    EXPECT_TRUE(state.project.modified);
    EXPECT_EQ(state.history, RecentFiles{});
    EXPECT_FALSE(store.contains(QStringLiteral("FHIS"), QStringLiteral("H1")));
}

TEST_F(ProjectCommandsTest, NoActiveProjectAndAlreadyActiveMessages)
{
    messages.expect(MessageAnswer::Ok).expect(MessageAnswer::Ok).expect(MessageAnswer::Ok);
    EXPECT_FALSE(commands.save());
    EXPECT_FALSE(commands.saveAs());
    commands.showActiveProject();
    for (const auto &s : messages.shown()) {
        EXPECT_EQ(s.text, ShellTexts::NoActiveProject);
        EXPECT_EQ(s.kind, MessageKind::Information);
    }
    EXPECT_TRUE(host.proposedNames.isEmpty());
    messages.clear();

    activeProject(true, path("p.PXF"));
    state.project.kind = ApplicationKind::Pump;
    messages.expect(MessageAnswer::Ok);
    commands.startApplication(ApplicationKind::Fan);
    EXPECT_EQ(messages.shown()[0].text, ShellTexts::AlreadyActive);
    EXPECT_EQ(host.guideShown, 0);
    EXPECT_EQ(state.project.kind, ApplicationKind::Pump);
    EXPECT_EQ(state.project.fileName, path("p.PXF"));

    // Going back in the guide starts nothing.
    state.project.active = false;
    host.guideGoesOn = false;
    commands.startApplication(ApplicationKind::Fan);
    EXPECT_FALSE(state.project.active);
    EXPECT_EQ(host.analysisShown, 0);
}

TEST_F(ProjectCommandsTest, HistoryKeepsDuplicatesInTheStoreButShowsThemOnce)
{
    const QString a = projectFile("a.PXF");
    host.openPaths = {a, a};
    commands.openProject();
    commands.openProject();
    EXPECT_EQ(store.readString(QStringLiteral("FHIS"), QStringLiteral("H1")), a);
    EXPECT_EQ(store.readString(QStringLiteral("FHIS"), QStringLiteral("H2")), a);
    EXPECT_EQ(commands.historyItems(), (RecentFiles{a, QString(), QString(), QString()}));
    EXPECT_EQ(store.readString(QStringLiteral("FHIS"), QStringLiteral("H2")), a);

    // A history entry whose file vanished: hidden, and opening it by name says so.
    const QString b = projectFile("b.PXF");
    commands.addToHistory(b);
    QFile::remove(b);
    EXPECT_EQ(commands.historyItems()[0], QString());
    messages.expect(MessageAnswer::Ok);
    commands.openProjectByName(b);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("File does not exist!"));
    EXPECT_EQ(messages.shown()[0].kind, MessageKind::Error);
    EXPECT_EQ(state.project.fileName, a);
    EXPECT_FALSE(state.project.active); // the project was closed before the open
}

TEST_F(ProjectCommandsTest, OpeningByNameDoesNotTouchTheHistory)
{
    const QString p = projectFile("pump.PXF", QStringLiteral("PUMP"));
    commands.openProjectByName(p);
    EXPECT_TRUE(state.project.active);
    EXPECT_EQ(state.project.kind, ApplicationKind::Pump);
    EXPECT_EQ(state.project.applicationName, QStringLiteral("PUMP"));
    EXPECT_EQ(host.analysisShown, 1);
    EXPECT_EQ(state.history, RecentFiles{});
}

TEST_F(ProjectCommandsTest, StartupDecidesBetweenCommandLineWelcomeAndNothing)
{
    const QString p = projectFile("My Plant.PXF");
    struct Case
    {
        const char *rs; // nullptr: missing
        const char *l6;
        bool commandLine;    // an existing file named on the command line
        const char *missing; // a command-line file that does not exist
        ProjectCommands::Startup expected;
    };
    using S = ProjectCommands::Startup;
    const Case cases[] = {
        {nullptr, "0", false, nullptr, S::ShowWelcome}, // first run shows the introduction
        {"0", "0", false, nullptr, S::Nothing},
        {"0", nullptr, false, nullptr, S::ShowWelcome},        // L6 defaults to true
        {nullptr, "1", true, nullptr, S::OpenCommandLineFile}, // the file wins even on the first run
        {"0", "1", false, "nowhere.PXF", S::ShowWelcome},
        {"0", "0", false, "nowhere.PXF", S::Nothing},
    };
    for (const Case &c : cases) {
        QFile::remove(dir.filePath(QStringLiteral("settings.ini")));
        SettingsStore fresh(dir.filePath(QStringLiteral("settings.ini")));
        AppState s(messages, fresh);
        InitGlobals(s);
        FakeHost h;
        ProjectCommands cmds(s, h);
        if (c.rs)
            fresh.writeString(QStringLiteral("PRG"), QStringLiteral("RS"), QString::fromUtf8(c.rs));
        if (c.l6)
            fresh.writeString(QStringLiteral("PROGRAM"), QStringLiteral("L6"), QString::fromUtf8(c.l6));
        fresh.writeString(QStringLiteral("FHIS"), QStringLiteral("H3"), p);
        s.commandLineFile = c.commandLine ? p : c.missing ? path(c.missing) : QString();
        EXPECT_EQ(cmds.startup(), c.expected) << (c.rs ? c.rs : "-") << (c.l6 ? c.l6 : "-");
        EXPECT_EQ(s.commandLineFileExists, c.commandLine);
        EXPECT_EQ(s.firstRunIntro, c.rs == nullptr);
        EXPECT_EQ(s.history[2], p);
        EXPECT_EQ(fresh.readString(QStringLiteral("PRG"), QStringLiteral("PROGRAMVERSION")), QStringLiteral("1.03"));
        EXPECT_EQ(h.caption, QStringLiteral("Pelnix Veriro Zarired Uviduzudu"));
    }
}

// A hand-edited setting outside its range is told once, by name, when the program starts; the
// store then holds the default, so the setup command that loads the options again says nothing.
TEST_F(ProjectCommandsTest, StartupTellsSettingsOutsideTheirRangeOnce)
{
    store.writeString(QStringLiteral("EFF"), QStringLiteral("VFDE100"), QStringLiteral("-0.5"));
    store.writeString(QStringLiteral("ENGINEERING"), QStringLiteral("YEARS"), QStringLiteral("99"));
    store.writeString(QStringLiteral("PRG"), QStringLiteral("RS"), QStringLiteral("0"));
    messages.expect(MessageAnswer::Ok);
    commands.startup();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].kind, MessageKind::Warning);
    EXPECT_EQ(messages.shown()[0].text,
              QStringLiteral("The setting SETUP/EFF/VFDE100 holds \"-0.5\", outside its range 0 to 1: the default 0.97 "
                             "is used instead."));
    EXPECT_DOUBLE_EQ(state.options.driveEfficiency(), 0.97);
    commands.showProperties();
    EXPECT_EQ(host.setupShown, 1);

    // The engineering defaults are read when a project starts.
    messages.expect(MessageAnswer::Ok);
    commands.startApplication(ApplicationKind::Fan);
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_TRUE(messages.shown()[1].text.startsWith(
        QStringLiteral("The setting SETUP/ENGINEERING/YEARS holds \"99\", outside its range 1 to 40 in steps of 1")));
    EXPECT_EQ(state.project.engineering.value(EngineeringKey::Years), 15);
}

// However many keys a hand edit put out of range, the warning keeps to a few lines.
TEST_F(ProjectCommandsTest, ManySettingsOutOfRangeAreToldInAFewLines)
{
    for (const char *item : {"VFDE100", "VFDE90", "VFDE80", "DE100", "DE90", "DE80", "IVE100", "IVE90", "VAE100",
                             "VAE90", "C1E100", "C2E100"})
        store.writeString(QStringLiteral("EFF"), QLatin1String(item), QStringLiteral("-1"));
    store.writeString(QStringLiteral("PRG"), QStringLiteral("RS"), QStringLiteral("0"));
    messages.expect(MessageAnswer::Ok);
    commands.startup();
    ASSERT_EQ(messages.shown().size(), 1u);
    const QStringList lines = messages.shown()[0].text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 8);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("The setting SETUP/EFF/VFDE100 holds \"-1\"")));
    EXPECT_EQ(lines[7], QStringLiteral("5 more settings were outside their ranges and take their defaults."));
}

// The engineering inputs start from the stored defaults, go out with every save and come back
// with the opened project.
TEST_F(ProjectCommandsTest, EngineeringInputsGoFromDefaultsThroughSaveAndOpen)
{
    EngineeringSettings defaults;
    defaults.set(EngineeringKey::DiscountRate, 7);
    SaveEngineeringDefaults(store, defaults);
    commands.startApplication(ApplicationKind::Fan);
    EXPECT_EQ(state.project.engineering, defaults);

    state.project.engineering.set(EngineeringKey::StaticHead, 25);
    host.savePaths.push_back(path("plant"));
    messages.expect(MessageAnswer::Ok);
    ASSERT_TRUE(commands.save());
    const EngineeringSettings saved = state.project.engineering;

    state.project.modified = false;
    state.project.engineering = EngineeringSettings();
    commands.openProjectByName(path("plant.PXF"));
    EXPECT_EQ(state.project.engineering, saved);
}

} // namespace

namespace {

// Another instance (or a synced folder) writes the project file after it was opened: Save names
// the file and asks; No keeps their version, Yes writes ours. Unchanged files are saved unasked.
TEST_F(ProjectCommandsTest, SaveAsksBeforeReplacingAFileChangedOnDisk)
{
    const QString file = projectFile("PLANT.PXF");
    host.openPaths.push_back(file);
    commands.openProject();
    ASSERT_EQ(state.project.fileName, file);
    state.project.modified = true;

    // Unchanged on disk: saved without a question.
    messages.expect(MessageAnswer::Ok);
    EXPECT_TRUE(commands.save());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, Saved);

    QFile other(file);
    ASSERT_TRUE(other.open(QIODevice::Append));
    other.write("theirs\r\n");
    other.close();
    const QByteArray theirs = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    messages.clear();
    messages.expect(MessageAnswer::No);
    EXPECT_FALSE(commands.save());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(messages.shown()[0].text.contains(QDir::toNativeSeparators(file)));
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), theirs);
    kept.close();

    messages.clear();
    messages.expect(MessageAnswer::Yes).expect(MessageAnswer::Ok);
    EXPECT_TRUE(commands.save());
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[1].text, Saved);

    // Our own save is the new reference: the next save asks nothing.
    messages.clear();
    messages.expect(MessageAnswer::Ok);
    EXPECT_TRUE(commands.save());
    EXPECT_EQ(messages.shown().size(), 1u);
}

} // namespace

TEST_F(ProjectCommandsTest, TheCaptionNamesTheFileSaveWritesAndNoneWithoutAProject)
{
    const QString Caption = QStringLiteral("Pelnix Veriro Zarired Uviduzudu");
    const QString first = projectFile("first.PXF");

    // Save As names the new file at once.
    activeProject(false, first);
    host.savePaths.push_back(path("second.PXF"));
    messages.expect(MessageAnswer::Ok);
    ASSERT_TRUE(commands.saveAs());
    EXPECT_EQ(host.caption, Caption + QStringLiteral(": second.PXF"));

    // A cancelled open, an open of a broken file, a missing file and a cancelled application
    // selection all leave no project, and the caption names no file.
    struct Case
    {
        const char *label;
        std::function<void()> run;
    };
    QFile broken(path("broken.PXF"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a project\r\n");
    broken.close();
    const Case cases[] = {
        {"cancelled open", [&] { commands.openProject(); }},
        {"broken file",
         [&] {
             host.openPaths.push_back(path("broken.PXF"));
             messages.answerAllWithDefault();
             commands.openProject();
             messages.answerAllWithDefault(false);
         }},
        {"missing file",
         [&] {
             messages.expect(MessageAnswer::Ok);
             commands.openProjectByName(path("gone.PXF"));
         }},
        {"cancelled selection", [&] { commands.newProject(); }},
    };
    for (const Case &c : cases) {
        activeProject(false, path("second.PXF"));
        host.caption = Caption + QStringLiteral(": second.PXF");
        c.run();
        EXPECT_FALSE(state.project.active) << c.label;
        EXPECT_EQ(host.caption, Caption) << c.label;
    }
}

TEST_F(ProjectCommandsTest, SaveAsOntoANameThatDiffersOnlyInCaseReplacesThatFile)
{
    const QString lower = projectFile("x.pxf");
    activeProject(true);
    state.project.parameters.at(5)->value = 77;
    host.savePaths.push_back(lower);
    messages.expect(MessageAnswer::Yes).expect(MessageAnswer::Ok);
    ASSERT_TRUE(commands.saveAs());
    EXPECT_EQ(messages.shown()[0].text, lower + QStringLiteral(" already exists!\rDo you want to replace it"));
    EXPECT_EQ(state.project.fileName, lower);
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("x.*")}, QDir::Files, QDir::Name), QStringList{"x.pxf"});
    QFile saved(lower);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("A1-05=77.0")); // the new contents, not the old file
}
