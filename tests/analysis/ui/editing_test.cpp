// Editing in the analysis window: the editing keys work in every field, paste obeys the rules of
// typing, and the project texts take in only what the project file can hold.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QMimeData>

#include "analysiswindow.h"
#include "session/projectfileprompts.h"
#include "support/editingkeys.h"

namespace {

// A drop as the window system delivers it: entering the field makes it the drop's target.
void dropOn(QWidget *field, const QMimeData &mime, QPoint at)
{
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop);
}

// Types any characters, one key event each, as an input method or a foreign keyboard delivers them.
void typeCharacters(QWidget *field, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
}

} // namespace

TEST(AnalysisEditing, EditingKeysWorkInTheNumberFields)
{
    AnalysisWindow w;
    w.show();
    for (const char *name : {"A101", "A104", "A105", "A109", "A110", "A119"})
        expectNumberFieldEditing(w.field(name));
}

TEST(AnalysisEditing, PasteAndDropKeepToTheTypedLimit)
{
    AnalysisWindow w;
    w.show();
    QLineEdit *title = w.field("Titlefor"); // five characters
    title->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("Chief\nEngineer"));
    QTest::keyClick(title, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(title->text(), QStringLiteral("Chief"));
    QTest::keyClick(title, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(title->text(), QStringLiteral("Chief"));

    // A dropped text goes in where it is dropped, as far as the limit leaves room.
    QLineEdit *company = w.field("Companyfor");
    company->setText(QStringLiteral("Acme"));
    QMimeData mime;
    mime.setText(QString(60, QLatin1Char('x')));
    dropOn(company, mime, QPoint(company->width() - 2, company->height() / 2));
    EXPECT_EQ(company->text(), QStringLiteral("Acme") + QString(41, QLatin1Char('x')));

    QMimeData letters;
    letters.setText(QStringLiteral("12ab3"));
    w.field("A105")->setText(QString());
    dropOn(w.field("A105"), letters, QPoint(2, 2));
    EXPECT_EQ(w.field("A105")->text(), QStringLiteral("123"));
    EXPECT_TRUE(w.messages.shown().empty());
}

TEST(AnalysisEditing, ProjectTextsRefuseWhatTheFileCannotHoldAndSurviveTheRoundTrip)
{
    AnalysisWindow w;
    w.show();
    w.field("PROJECTNAME")->setFocus();
    typeCharacters(w.field("PROJECTNAME"), QStringLiteral("Straße Ω € job"));
    EXPECT_EQ(w.field("PROJECTNAME")->text(), QStringLiteral("Straße  € job"));
    EXPECT_EQ(w.messages.beeps(), 1);

    // A paste keeps the rest and says once what it left out.
    QApplication::clipboard()->setText(QStringLiteral("Ωmega → Ωhm"));
    w.field("PREPFOR")->setFocus();
    w.messages.expect(MessageAnswer::Ok);
    QTest::keyClick(w.field("PREPFOR"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.field("PREPFOR")->text(), QStringLiteral("mega  hm"));
    ASSERT_EQ(w.messages.shown().size(), 1u);
    EXPECT_EQ(w.messages.shown()[0].kind, MessageKind::Information);

    const QString path = w.dir.filePath(QStringLiteral("round.PXF"));
    w.messages.expect(MessageAnswer::Ok); // "Estimation Saved!"
    ASSERT_TRUE(
        WriteProjectFile(path, QStringLiteral("FAN"), w.state.project.parameters, w.state.project.texts, w.messages));
    w.form->setText(ProjectText::ProjectName, QString());
    w.form->setText(ProjectText::Name, QString());
    ASSERT_TRUE(ReadProjectFile(path, true, w.state.project.parameters, w.state.project.texts, w.messages).ok);
    // The fields show the project's texts read back when the window is shown, as after Open Project.
    w.form->hide();
    w.show();
    EXPECT_EQ(w.field("PROJECTNAME")->text(), QStringLiteral("Straße  € job"));
    EXPECT_EQ(w.field("PREPFOR")->text(), QStringLiteral("mega  hm"));
}

TEST(AnalysisEditing, ComposedTextIsHeldToTheSameRules)
{
    AnalysisWindow w;
    w.show();
    QLineEdit *name = w.field("PROJECTNAME");
    name->setFocus();
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("Ωmega"));
    QApplication::sendEvent(name, &composed);
    EXPECT_EQ(name->text(), QStringLiteral("mega"));
    EXPECT_EQ(w.messages.beeps(), 1);

    QLineEdit *motor = w.field("A105");
    motor->setFocus();
    motor->clear();
    QInputMethodEvent digits;
    digits.setCommitString(QStringLiteral("1x2"));
    QApplication::sendEvent(motor, &digits);
    EXPECT_EQ(motor->text(), QStringLiteral("12"));
}
