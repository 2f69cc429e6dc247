#include "data/programpaths.h"
#include "session/appstate.h"
#include "session/projectfileprompts.h"
#include "setup/settingsstore.h"
#include "support/programstate.h"
#include "support/scriptedmessages.h"
#include "tools/errorhandler.h"
#include "tools/recoverycopy.h"
#include "tools/recoverynotice.h"
#include "tools/terminationsignals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

class RecoveryTest : public ::testing::Test, protected ProgramState
{
protected:
    RecoveryTest() : ProgramState(QLocale::system())
    {
        state.project.parameters.DefineParameters(messages);
        state.project.texts.setText(ProjectText::ProjectName, QStringLiteral("Boiler house"));
        QDir(dir.path()).mkpath(QStringLiteral("docs"));
        QDir(dir.path()).mkpath(QStringLiteral("work"));
    }

    QString docs() const { return dir.filePath(QStringLiteral("docs")); }

    static QByteArray contents(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void setProject(ApplicationKind kind, const QString &fileName)
    {
        state.project.setKind(kind);
        state.project.fileName = fileName;
        state.project.active = true;
        state.project.modified = true;
    }
};

TEST_F(RecoveryTest, CopyGoesBesideTheFileUnderAFreeNameAndReadsBack)
{
    const QString project = dir.filePath(QStringLiteral("work/plant.PXF"));
    QFile original(project);
    ASSERT_TRUE(original.open(QIODevice::WriteOnly));
    original.write("original");
    original.close();
    QFile taken(dir.filePath(QStringLiteral("work/plant (recovery).PXF")));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("older copy");
    taken.close();

    setProject(ApplicationKind::Fan, project);
    state.project.parameters.at(5)->value = 321.5f;
    const QString written = writeRecoveryCopy(state.project, docs());
    EXPECT_EQ(written, dir.filePath(QStringLiteral("work/plant (recovery 2).PXF")));
    EXPECT_EQ(contents(project), QByteArray("original"));
    EXPECT_EQ(contents(taken.fileName()), QByteArray("older copy"));

    // The copy is a project file like any other.
    ParameterTable read;
    read.DefineParameters(messages);
    PlainProjectTexts readTexts;
    messages.answerAllWithDefault();
    EXPECT_TRUE(ReadProjectFile(written, true, read, readTexts, messages).ok);
    EXPECT_FLOAT_EQ(read.value(5), 321.5f);
    EXPECT_EQ(readTexts.text(ProjectText::ProjectName), QStringLiteral("Boiler house"));
}

TEST_F(RecoveryTest, NeverSavedProjectGoesToDocumentsAndNothingIsWrittenWithoutChanges)
{
    setProject(ApplicationKind::Pump, QString());
    EXPECT_EQ(writeRecoveryCopy(state.project, docs()),
              dir.filePath(QStringLiteral("docs/PelnixProject (recovery).PXF")));

    state.project.modified = false;
    EXPECT_EQ(writeRecoveryCopy(state.project, docs()), QString());
    state.project.modified = true;
    state.project.active = false;
    EXPECT_EQ(writeRecoveryCopy(state.project, docs()), QString());
    EXPECT_EQ(QDir(docs()).entryList(QDir::Files).size(), 1);
}

// Save keeps the modified mark: a project just saved, written yesterday or today, holds nothing
// its file does not, so no copy is written and the next start says nothing; a change afterwards
// is kept again.
TEST_F(RecoveryTest, NoCopyOfAProjectTheSameAsItsFile)
{
    const QString project = dir.filePath(QStringLiteral("work/saved.PXF"));
    setProject(ApplicationKind::Fan, project);
    ASSERT_TRUE(WriteProjectFile(project, state.project.applicationName, state.project.parameters, state.project.texts,
                                 ProjectWriteMode::Replace, state.project.engineering)
                    .ok);
    QByteArray bytes = contents(project);
    // Saved on another day: the date line differs from today's.
    const qsizetype date = bytes.indexOf("DATE       : ");
    ASSERT_GE(date, 0);
    bytes.replace(date, bytes.indexOf("\r\n", date) - date, "DATE       : 1/2/03");
    QFile rewrite(project);
    ASSERT_TRUE(rewrite.open(QIODevice::WriteOnly));
    rewrite.write(bytes);
    rewrite.close();

    EXPECT_EQ(writeRecoveryCopy(state.project, docs()), QString());
    rememberRecoveryCopy(store, writeRecoveryCopy(state.project, docs()));
    EXPECT_EQ(takeRecoveryNotice(store), QString());
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("work"))).entryList(QDir::Files),
              QStringList{QStringLiteral("saved.PXF")});

    state.project.texts.setText(ProjectText::Country, QStringLiteral("Canada"));
    EXPECT_EQ(writeRecoveryCopy(state.project, docs()), dir.filePath(QStringLiteral("work/saved (recovery).PXF")));
}

// The next start names the copy once, with Open beside OK; Open gives the copy to open.
TEST_F(RecoveryTest, TheNoticeOffersToOpenTheCopyOnce)
{
    const QString copy = dir.filePath(QStringLiteral("work/plant (recovery).PXF"));
    rememberRecoveryCopy(store, copy);
    messages.expect(MessageAnswer::Open);
    EXPECT_EQ(offerRecoveryCopy(store, messages), copy);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].buttons, MessageButtons::OpenOk);
    EXPECT_TRUE(messages.shown()[0].text.contains(QDir::toNativeSeparators(copy)));
    EXPECT_EQ(offerRecoveryCopy(store, messages), QString()); // told once: nothing more is shown

    rememberRecoveryCopy(store, copy);
    messages.expect(MessageAnswer::Ok);
    EXPECT_EQ(offerRecoveryCopy(store, messages), QString());
    EXPECT_EQ(messages.shown().size(), 2u);
}

TEST_F(RecoveryTest, UnwritableProjectFolderFallsBackToDocuments)
{
    setProject(ApplicationKind::Fan, dir.filePath(QStringLiteral("gone/folder/p.PXF")));
    EXPECT_EQ(writeRecoveryCopy(state.project, docs()), dir.filePath(QStringLiteral("docs/p (recovery).PXF")));
}

TEST(RecoveryCopyPath, CountsUpPastTakenNames)
{
    const QStringList taken{QStringLiteral("/w/a (recovery).PXF"), QStringLiteral("/w/a (recovery 2).PXF")};
    auto exists = [&](const QString &p) { return taken.contains(p); };
    EXPECT_EQ(recoveryCopyPath(QStringLiteral("/w/a.PXF"), QStringLiteral("/d"), exists),
              QStringLiteral("/w/a (recovery 3).PXF"));
    EXPECT_EQ(recoveryCopyPath(QString(), QStringLiteral("/d"), exists),
              QStringLiteral("/d/PelnixProject (recovery).PXF"));
}

TEST(UnhandledError, SavesFirstThenNamesTheCopyThenEnds)
{
    ScriptedMessages messages;
    UnhandledErrorHandler handler(messages);
    bool written = false;
    handler.setRecoveryWriter([&] {
        EXPECT_TRUE(messages.shown().empty()); // the copy exists before the user is told
        written = true;
        return QStringLiteral("/w/a (recovery).PXF");
    });
    messages.expect(MessageAnswer::Ok);
    EXPECT_THROW(handler.handle(QStringLiteral("Printer not ready.")), ScriptedMessages::Terminated);
    EXPECT_TRUE(written);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].kind, MessageKind::Error);
    EXPECT_EQ(messages.shown()[0].buttons, MessageButtons::Ok);
    EXPECT_TRUE(
        messages.shown()[0].text.startsWith(QStringLiteral("EXCEPTION ERROR : Printer not ready. Program Aborted !")));
    EXPECT_TRUE(messages.shown()[0].text.contains(QStringLiteral("/w/a (recovery).PXF")));
}

TEST(UnhandledError, WithoutACopyTheMessageIsThePlainOne)
{
    ScriptedMessages messages;
    UnhandledErrorHandler handler(messages);
    handler.setRecoveryWriter([]() -> QString { throw std::runtime_error("disk gone"); });
    messages.expect(MessageAnswer::Ok);
    EXPECT_THROW(handler.handle(QStringLiteral("Boom")), ScriptedMessages::Terminated);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("EXCEPTION ERROR : Boom Program Aborted !"));
}

} // namespace

namespace {

// The session ends the program (SIGTERM) while a project has unsaved changes: the copy is written,
// the run ends in order (its temporary folder goes with it), and the next start names the copy.
TEST_F(RecoveryTest, TerminationSignalKeepsACopyAndEndsTheRunInOrder)
{
    state.project.active = true;
    state.project.modified = true;
    state.project.fileName = dir.filePath(QStringLiteral("work/PLANT.PXF"));
    QString temp;
    {
        // The program's own folders, gone when the run ends as main() returns.
        ProgramPaths paths;
        temp = paths.tempPath();
        ASSERT_FALSE(temp.isEmpty());
        UnhandledErrorHandler errors(messages);
        errors.setRecoveryWriter([this] { return writeRecoveryCopy(state.project, docs()); });
        TerminationSignals termination;
        keepRecoveryCopyOnTermination(termination, errors, store);
        QTimer::singleShot(0, [] { std::raise(SIGTERM); });
        EXPECT_EQ(QCoreApplication::exec(), 128 + SIGTERM);
    }
    EXPECT_FALSE(QFileInfo::exists(temp));
    const QString copy = dir.filePath(QStringLiteral("work/PLANT (recovery).PXF"));
    EXPECT_TRUE(contents(copy).contains("Boiler house"));
    EXPECT_TRUE(messages.shown().empty());

    const QString notice = takeRecoveryNotice(store);
    EXPECT_TRUE(notice.contains(QDir::toNativeSeparators(copy))) << notice.toStdString();
    EXPECT_EQ(takeRecoveryNotice(store), QString()); // told once
}

} // namespace
