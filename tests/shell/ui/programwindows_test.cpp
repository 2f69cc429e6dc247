#include "support/programstate.h"
#include "support/testpictures.h"
#include "support/modaldriver.h"

#include "analysis/ui/engineeringwindow.h"
#include "analysis/ui/fanform.h"
#include "session/appstate.h"
#include "setup/options.h"
#include "setup/settingsstore.h"
#include "shell/ui/appsel2.h"
#include "shell/ui/guideit.h"
#include "shell/ui/loading.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/programwindows.h"
#include "shell/ui/welc.h"
#include "support/scripteddialogs.h"
#include "support/scriptedmessages.h"
#include "tools/errorhandler.h"
#include "tools/ui/aboutbox.h"
#include "tools/ui/helpwindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ProgramWindowsTest : public ::testing::Test, protected ProgramState
{
protected:
    ProgramWindowsTest() : ProgramState(QLocale::system())
    {
        store.writeFlag(QStringLiteral("PRG"), QStringLiteral("RS"), false);
        store.writeFlag(QStringLiteral("PROGRAM"), QStringLiteral("L6"), false);
    }
};

// The start-up makes the main window and its help router only; every other window is made at its
// first use, once, and the same window answers from then on.
TEST_F(ProgramWindowsTest, StartUpMakesTheMainWindowAloneAndEveryOtherWindowOnceAtItsFirstUse)
{
    ProgramWindows windows(state, nullptr);
    TForm1 *main = windows.mainWindow();
    const auto made = [main] {
        QStringList names;
        for (QObject *child : main->children())
            if (child->isWidgetType() && static_cast<QWidget *>(child)->isWindow())
                names << QString::fromLatin1(child->metaObject()->className());
        names.sort();
        return names;
    };
    EXPECT_EQ(made(), QStringList{QStringLiteral("HelpWindow")});
    EXPECT_EQ(state.project.parameters.count(), 19);
    EXPECT_NE(state.help, nullptr);
    EXPECT_TRUE(messages.shown().empty());

    // The analysis window brings the windows it opens; the rest stay unmade.
    TFANFORM *analysis = windows.analysis();
    EXPECT_EQ(made(),
              (QStringList{QStringLiteral("EmailDialog"), QStringLiteral("GraphTypeDialog"),
                           QStringLiteral("HelpWindow"), QStringLiteral("LogoDialog"), QStringLiteral("SetupDialog"),
                           QStringLiteral("TCALCREP"), QStringLiteral("TFANFORM")}));
    EXPECT_EQ(windows.analysis(), analysis);

    const QList<QWidget *> every = windows.every();
    QStringList classes;
    for (QWidget *w : every)
        classes << QString::fromLatin1(w->metaObject()->className());
    EXPECT_EQ(classes, (QStringList{QStringLiteral("HelpWindow"), QStringLiteral("AboutBox"), QStringLiteral("TFANFORM"),
                                    QStringLiteral("TCALCREP"), QStringLiteral("TWelc"), QStringLiteral("SetupDialog"),
                                    QStringLiteral("LogoDialog"), QStringLiteral("TAPPSEL2"),
                                    QStringLiteral("FormulasWindow"), QStringLiteral("GraphTypeDialog"),
                                    QStringLiteral("TGuideIt"), QStringLiteral("EmailDialog")}));
    EXPECT_EQ(made().size(), 12);
    EXPECT_EQ(windows.every(), every); // asked again: the same twelve, none made twice
    EXPECT_EQ(made().size(), 12);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(ProgramWindowsTest, FanProjectThroughTheRealWindowsAndTheRecoveryCopyOfItsTexts)
{
    UnhandledErrorHandler errors(messages);
    ProgramWindows windows(state, &errors);
    TForm1 *main = windows.mainWindow();
    main->show();

    ModalDriver driver;
    driver
        .on("APPSEL2", [](QWidget *w) { QTest::mouseClick(FindChild<QPushButton>(w, "SpeedButton1"), Qt::LeftButton); })
        .on("GuideIt", [](QWidget *w) { QTest::mouseClick(FindChild<QPushButton>(w, "NextButton"), Qt::LeftButton); })
        .on("FANFORM", [](QWidget *w) {
            auto *name = FindChild<QLineEdit>(w, "PROJECTNAME");
            name->setFocus();
            QTest::keyClicks(name, QStringLiteral("Kiln draft fan"));
            // "Save Estimation" runs the main window's Save, which asks for a name first.
            FindChild<QPushButton>(w, "BitBtn14")->click();
            QTest::keyClicks(name, QStringLiteral(" 2"));
            static_cast<QDialog *>(w)->reject();
        });
    ScriptedDialogs dialogs;
    QStringList proposed;
    dialogs.onSave = [&](const FileDialogRequest &request) {
        proposed << request.proposed;
        return dir.filePath(QStringLiteral("kiln"));
    };
    state.dialogs = &dialogs;           // in place of the platform's dialogs the windows were made with
    messages.expect(MessageAnswer::Ok); // "Estimation Saved!"
    FindChild<QAction>(main, "NewProject")->trigger();
    ASSERT_TRUE(driver.done());
    EXPECT_EQ(proposed, QStringList{QStringLiteral("PelnixProject.PXF")});
    EXPECT_EQ(state.project.fileName, dir.filePath(QStringLiteral("kiln.PXF")));
    QFile saved(dir.filePath(QStringLiteral("kiln.PXF")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("Kiln draft fan"));
    saved.close();
    EXPECT_TRUE(state.project.active);
    EXPECT_EQ(state.project.kind, ApplicationKind::Fan);
    EXPECT_TRUE(state.project.modified); // typed after the save
    EXPECT_EQ(state.project.texts.text(ProjectText::ProjectName), QStringLiteral("Kiln draft fan 2"));
    // The caption names the file the next Save writes.
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Pelnix Veriro Zarired Uviduzudu: kiln.PXF"));

    // An error nobody caught: the typed project is kept in a recovery copy that the message names.
    messages.expect(MessageAnswer::Ok);
    EXPECT_THROW(errors.handle(QStringLiteral("Access violation")), ScriptedMessages::Terminated);
    const QString text = messages.shown().back().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("EXCEPTION ERROR : Access violation Program Aborted !")));
    const qsizetype at = text.lastIndexOf(QLatin1Char('\n'));
    const QString copy = text.mid(at + 1);
    EXPECT_EQ(copy, dir.filePath(QStringLiteral("kiln (recovery).PXF")));
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("Kiln draft fan 2"));
    f.close();
    QFile::remove(copy);

    state.project.modified = false;
    main->close();
}

// Shows every window of the shell: each draws, the welcome window with its introduction differs
// from the plain one, and the help window changes with the topic. With PELNIX_TEST_PICTURES set the
// pictures are kept for a look.
TEST_F(ProgramWindowsTest, EveryWindowDraws)
{
    const TestPictures pictures;
    ProgramWindows windows(state, nullptr);
    TForm1 *main = windows.mainWindow();
    main->show();
    state.project.active = true;
    main->UpdateStatusPanel();
    const auto shot = [&](QWidget *w, const QString &name) {
        const QImage picture = w->grab().toImage();
        EXPECT_FALSE(picture.isNull()) << name.toStdString();
        pictures.keep(picture, QStringLiteral("shell-%1.png").arg(name));
        return picture;
    };
    shot(main, QStringLiteral("main"));
    QImage plainWelcome;
    for (QWidget *w :
         std::initializer_list<QWidget *>{windows.welcome(), windows.selection(), windows.guide(), windows.about()}) {
        w->show();
        QTest::qWait(20);
        const QImage picture = shot(w, w->objectName());
        if (w == windows.welcome())
            plainWelcome = picture;
        w->hide();
    }
    store.writeFlag(QStringLiteral("PRG"), QStringLiteral("RS"), true);
    windows.welcome()->show();
    QTest::qWait(20);
    EXPECT_NE(shot(windows.welcome(), QStringLiteral("Welc-intro")), plainWelcome);
    windows.welcome()->hide();
    TLOADING splash(state, {QStringLiteral("pelnix")});
    splash.show();
    shot(&splash, QStringLiteral("LOADING"));
    state.help->showTopic(QStringLiteral("STEP4"));
    QTest::qWait(20);
    const QImage step4 = shot(windows.help(), QStringLiteral("help-step4"));
    state.help->showTopic(QStringLiteral("HLP_CONTENTS"));
    QTest::qWait(20);
    EXPECT_NE(shot(windows.help(), QStringLiteral("help-contents")), step4);
    windows.help()->close();
}

} // namespace

TEST_F(ProgramWindowsTest, EngineeringAnalysisFromTheMenuWhileAProjectIsActiveMadeOnceAndKept)
{
    ProgramWindows windows(state, nullptr);
    TForm1 *main = windows.mainWindow();
    main->show();
    auto *item = main->findChild<QAction *>(QStringLiteral("EngineeringAnalysis"));
    ASSERT_NE(item, nullptr);
    item->trigger(); // no project: nothing opens
    EXPECT_EQ(windows.engineering(), nullptr);

    state.project.active = true;
    state.project.setKind(ApplicationKind::Fan);
    EngineeringWindow *first = nullptr;
    for (int round = 0; round < 2; ++round) {
        ModalDriver driver;
        driver.on("EngineeringWindow", [&](QWidget *w) {
            first = first ? first : static_cast<EngineeringWindow *>(w);
            EXPECT_EQ(w, first);
            static_cast<QDialog *>(w)->reject();
        });
        item->trigger();
    }
    EXPECT_EQ(windows.engineering(), first);
    EXPECT_TRUE(messages.shown().empty());
}

// The windows a user starts from open with a visible focus on their first control: the welcome
// screen's first choice (introduction or navigation), Select Application's first button and the
// analysis window's first field, never a tab bar or nothing.
TEST_F(ProgramWindowsTest, StartingWindowsOpenWithAVisibleFocusOnTheirFirstControl)
{
    ProgramWindows windows(state, nullptr);
    const auto focused = [](QWidget *window) -> QString {
        window->show();
        QApplication::processEvents();
        QWidget *focus = window->focusWidget();
        const QString name = focus ? focus->objectName() : QString();
        EXPECT_TRUE(window->testAttribute(Qt::WA_KeyboardFocusChange)) << window->objectName().toStdString();
        window->hide();
        return name;
    };
    EXPECT_EQ(focused(windows.welcome()), QStringLiteral("NewQuote_Navigation"));
    store.writeFlag(QStringLiteral("PRG"), QStringLiteral("RS"), true);
    EXPECT_EQ(focused(windows.welcome()), QStringLiteral("BitBtn5"));
    EXPECT_EQ(focused(windows.selection()), QStringLiteral("SpeedButton1"));
    state.project.setKind(ApplicationKind::Fan);
    ResetEfficiencyDefaults(state.options, state.setupFields);
    const QString first = focused(windows.analysis());
    EXPECT_TRUE(qobject_cast<QLineEdit *>(windows.analysis()->findChild<QWidget *>(first))) << first.toStdString();
}
