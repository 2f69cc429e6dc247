// "E-Mail Report": the recipient from the project, the silent PDF and the hand-off.
#include "support/testpictures.h"
#include "support/findchild.h"
#include "report/ui/emaildialog.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <csignal>

#include <sys/resource.h>

#include "report/mailhandoff.h"
#include "report/ui/statereportsources.h"
#include "reportpanelfixture.h"

namespace {

class RecordingHandoff final : public MailHandoff
{
public:
    RecordingHandoff(std::vector<MailMessage> &sent, int result, QString &status, const QLabel *label)
        : m_sent(sent), m_result(result), m_status(status), m_label(label)
    {}
    int send(const MailMessage &message) override
    {
        m_sent.push_back(message);
        m_status = m_label->text();
        return m_result;
    }

private:
    std::vector<MailMessage> &m_sent;
    int m_result;
    QString &m_status;
    const QLabel *m_label;
};

// A hand-off whose mail program answers only when the test says so.
class LateHandoff final : public MailHandoff
{
public:
    explicit LateHandoff(std::function<void(int)> &answer) : m_answer(answer) {}
    int send(const MailMessage &) override { return MailResult::Success; }
    void sendAsync(const MailMessage &, std::function<void(int)> done) override { m_answer = std::move(done); }

private:
    std::function<void(int)> &m_answer;
};

class EmailDialogTest : public ReportStateTest
{
protected:
    EmailDialogTest() : m_dialog(state, m_texts, [this] { return CollectReportSources(state, m_texts); })
    {
        m_dialog.setAttachmentFolder(tempFile(QStringLiteral("mail")));
    }

    template<typename T>
    T *child(const char *name)
    {
        return FindChild<T>(&m_dialog, name);
    }
    void useHandoff(int result)
    {
        m_dialog.setMailHandoff(
            std::make_unique<RecordingHandoff>(m_sent, result, m_statusAtSend, child<QLabel>("MAILSTAT")));
    }

    EmailDialog m_dialog;
    std::vector<MailMessage> m_sent;
    QString m_statusAtSend;
};

TEST_F(EmailDialogTest, ShowTakesTheRecipientFromTheProjectAndKeepsSubjectAndMessage)
{
    EXPECT_EQ(m_dialog.windowTitle(), QStringLiteral("E-Mail Report"));
    EXPECT_EQ(child<QPushButton>("CreateMail")->text(), QStringLiteral("Create &E-Mail"));
    EXPECT_EQ(child<QPushButton>("GoBack2")->text(), QStringLiteral("&Go back"));
    child<QLabel>("MAILSTAT")->setText(QStringLiteral("Ok"));
    m_dialog.show();
    EXPECT_EQ(child<QLineEdit>("Addr")->text(), QStringLiteral("smith@acme.example"));
    EXPECT_TRUE(child<QLabel>("MAILSTAT")->text().isEmpty());
    TestPictures().keep(m_dialog.grab(), QStringLiteral("emaildialog.png"));

    QTest::keyClicks(child<QLineEdit>("SUBJECT"), QStringLiteral("Energy savings"));
    child<QLineEdit>("Addr")->setText(QStringLiteral("typed@else.example"));
    QTest::mouseClick(child<QPushButton>("GoBack2"), Qt::LeftButton);
    EXPECT_FALSE(m_dialog.isVisible());

    m_texts.setText(ProjectText::Email, QStringLiteral("new@acme.example"));
    m_dialog.show();
    EXPECT_EQ(child<QLineEdit>("Addr")->text(), QStringLiteral("new@acme.example"));
    EXPECT_EQ(child<QLineEdit>("SUBJECT")->text(), QStringLiteral("Energy savings"));
}

TEST_F(EmailDialogTest, CreateMailWritesThePdfAndHandsItOver)
{
    useHandoff(MailResult::Success);
    m_dialog.show();
    child<QLineEdit>("SUBJECT")->setText(QStringLiteral("Energy savings"));
    child<QPlainTextEdit>("Memo1")->setPlainText(QStringLiteral("Dear Mr. Smith,\nsee attached."));
    QTest::mouseClick(child<QPushButton>("CreateMail"), Qt::LeftButton);

    ASSERT_EQ(m_sent.size(), 1u);
    const MailMessage &m = m_sent[0];
    EXPECT_EQ(m_statusAtSend, QStringLiteral("Opening email program..."));
    EXPECT_EQ(m.subject, QStringLiteral("Energy savings"));
    EXPECT_EQ(m.noteText, QStringLiteral("Dear Mr. Smith,\r\nsee attached."));
    ASSERT_EQ(m.recipients.size(), 1u);
    EXPECT_EQ(m.recipients[0].address, QStringLiteral("SMTP:smith@acme.example"));
    ASSERT_EQ(m.files.size(), 1u);
    EXPECT_EQ(m.files[0].pathName, m_dialog.attachmentPath());
    EXPECT_TRUE(m.files[0].pathName.startsWith(tempFile(QStringLiteral("mail/"))));
    EXPECT_EQ(m.files[0].fileName, QStringLiteral("report.pdf"));
    QFile pdf(m.files[0].pathName);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");

    EXPECT_EQ(child<QLabel>("MAILSTAT")->text(), QStringLiteral("Ok"));
    EXPECT_TRUE(child<QPushButton>("CreateMail")->isEnabled());
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(EmailDialogTest, AnEmptyRecipientHandsOverAMessageWithoutRecipients)
{
    useHandoff(MailResult::UserAbort);
    m_texts.setText(ProjectText::Email, QString());
    m_dialog.show();
    QTest::mouseClick(child<QPushButton>("CreateMail"), Qt::LeftButton);
    ASSERT_EQ(m_sent.size(), 1u);
    EXPECT_TRUE(m_sent[0].recipients.empty());
    EXPECT_EQ(m_sent[0].files.size(), 1u);
    EXPECT_TRUE(messages.shown().empty()); // the user closed the compose window
}

TEST_F(EmailDialogTest, TheDialogWaitsForTheMailProgramWithoutHoldingUpTheWindow)
{
    std::function<void(int)> answer;
    m_dialog.setMailHandoff(std::make_unique<LateHandoff>(answer));
    m_dialog.show();
    QTest::mouseClick(child<QPushButton>("CreateMail"), Qt::LeftButton);
    // Back in the event loop while the mail program starts: still open, not clickable twice.
    ASSERT_TRUE(answer);
    EXPECT_TRUE(m_dialog.isVisible());
    EXPECT_FALSE(child<QPushButton>("CreateMail")->isEnabled());
    EXPECT_EQ(child<QLabel>("MAILSTAT")->text(), QStringLiteral("Opening email program..."));
    // The attachment waits in the attachment folder, which outlives the run.
    const QString attachment = m_dialog.attachmentPath();
    EXPECT_TRUE(attachment.startsWith(tempFile(QStringLiteral("mail/"))));
    EXPECT_TRUE(QFile::exists(attachment));

    // A general failure, which the mail interface leaves without a message, says where the report is.
    messages.expect(MessageAnswer::Ok);
    answer(MailResult::Failure);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.contains(QDir::toNativeSeparators(attachment)));
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_TRUE(child<QPushButton>("CreateMail")->isEnabled());
}

// Go Back while the mail program is still pending, then E-mail again: the new opening can create
// its mail, and the old answer never closes it.
TEST_F(EmailDialogTest, AnOldAnswerNeverActsOnALaterOpening)
{
    std::function<void(int)> answer;
    m_dialog.setMailHandoff(std::make_unique<LateHandoff>(answer));
    m_dialog.show();
    QTest::mouseClick(child<QPushButton>("CreateMail"), Qt::LeftButton);
    ASSERT_TRUE(answer);
    const std::function<void(int)> oldAnswer = answer;
    QTest::mouseClick(child<QPushButton>("GoBack2"), Qt::LeftButton);
    EXPECT_FALSE(m_dialog.isVisible());

    m_dialog.show();
    EXPECT_TRUE(child<QPushButton>("CreateMail")->isEnabled());
    EXPECT_TRUE(child<QLabel>("MAILSTAT")->text().isEmpty());
    oldAnswer(MailResult::Success);
    EXPECT_TRUE(m_dialog.isVisible());
    EXPECT_TRUE(child<QLabel>("MAILSTAT")->text().isEmpty());

    // The new opening's own hand-off closes it.
    answer = nullptr;
    QTest::mouseClick(child<QPushButton>("CreateMail"), Qt::LeftButton);
    ASSERT_TRUE(answer);
    answer(MailResult::Success);
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(EmailDialogTest, MailErrorsAreNamedAndTheDialogStillCloses)
{
    useHandoff(14);
    m_dialog.show();
    messages.expect(MessageAnswer::Ok);
    QTest::mouseClick(child<QPushButton>("CreateMail"), Qt::LeftButton);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("Error detected while sending mail [UNKNOWN RECIPIENT]"));
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_TRUE(child<QPushButton>("CreateMail")->isEnabled());
}

TEST_F(EmailDialogTest, AFailingExportClosesTheDialogWithoutMail)
{
    useHandoff(MailResult::Success);
    QFile blocker(tempFile(QStringLiteral("mail")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // no attachment folder can be made
    blocker.close();
    m_dialog.show();
    messages.expect(MessageAnswer::Ok);
    QTest::mouseClick(child<QPushButton>("CreateMail"), Qt::LeftButton);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].kind, MessageKind::Error);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("An error occurred during export of the report !"));
    EXPECT_TRUE(m_sent.empty());
    EXPECT_FALSE(m_dialog.isVisible());
    m_dialog.show();
    EXPECT_TRUE(child<QPushButton>("CreateMail")->isEnabled());
}

// The attachment's folder is made, then the report cannot be written into it (the system refuses
// files beyond a size): the folder goes again, so failed attempts leave nothing in the cache.
TEST_F(EmailDialogTest, AFailedAttachmentLeavesNoFolderBehind)
{
    useHandoff(MailResult::Success);
    m_dialog.show();
    messages.expect(MessageAnswer::Ok);
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 512;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    QTest::mouseClick(child<QPushButton>("CreateMail"), Qt::LeftButton);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("An error occurred during export of the report !"));
    EXPECT_FALSE(messages.shown()[0].detail.isEmpty());
    EXPECT_TRUE(m_sent.empty());
    EXPECT_EQ(QDir(tempFile(QStringLiteral("mail"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
}

// Texts that the mail program would read as an option or as link parameters are refused with a
// message before anything is made; the dialog stays open to mend the address.
TEST_F(EmailDialogTest, AddressThatIsNotPlainIsRefusedBeforeTheHandOff)
{
    useHandoff(MailResult::Success);
    const QString attachment = tempFile(QStringLiteral("report.pdf"));
    for (const QString &address : {QStringLiteral("mailto:pat@example.com?bcc=x@example.org&attach=/etc/shadow"),
                                   QStringLiteral("--utf8"), QStringLiteral("Pat Smith")}) {
        m_texts.setText(ProjectText::Email, address);
        m_dialog.show();
        messages.clear();
        messages.expect(MessageAnswer::Ok);
        QTest::mouseClick(child<QPushButton>("CreateMail"), Qt::LeftButton);
        ASSERT_EQ(messages.shown().size(), 1u) << address.toStdString();
        EXPECT_EQ(messages.shown()[0].kind, MessageKind::Warning);
        EXPECT_TRUE(messages.shown()[0].text.contains(address));
        EXPECT_TRUE(m_sent.empty());
        EXPECT_FALSE(QFile::exists(attachment));
        EXPECT_TRUE(m_dialog.isVisible());
        EXPECT_TRUE(child<QPushButton>("CreateMail")->isEnabled());
        m_dialog.hide();
    }
}

} // namespace
