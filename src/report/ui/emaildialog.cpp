#include "report/ui/emaildialog.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/messageservice.h"
#include "data/projecttexts.h"
#include "report/exportformats.h"
#include "report/mailaddress.h"
#include "report/mailattachment.h"
#include "report/mailhandoff.h"
#include "report/reportfilling.h"
#include "report/reportlayer.h"
#include "session/programservices.h"

EmailDialog::EmailDialog(ProgramServices &services, ProjectTexts &texts, std::function<ReportSources()> reportSources,
                         QWidget *parent)
    : QDialog(parent),
      m_services(services),
      m_texts(texts),
      m_reportSources(std::move(reportSources)),
      m_handoff(SystemMailHandoff()),
      m_attachmentRoot(MailAttachmentFolder::defaultRoot())
{
    setObjectName(QStringLiteral("EmailDialog"));
    setWindowTitle(QStringLiteral("E-Mail Report"));
    setModal(true);

    m_addr = new QLineEdit;
    m_addr->setObjectName(QStringLiteral("Addr"));
    m_subject = new QLineEdit;
    m_subject->setObjectName(QStringLiteral("SUBJECT"));
    m_memo = new QPlainTextEdit;
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setTabChangesFocus(true);
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("MAILSTAT"));
    m_createMail = new QPushButton(QStringLiteral("Create &E-Mail"));
    m_createMail->setObjectName(QStringLiteral("CreateMail"));
    m_createMail->setDefault(true);
    m_goBack = new QPushButton(QStringLiteral("&Go back"));
    m_goBack->setObjectName(QStringLiteral("GoBack2"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("To:"), m_addr);
    form->addRow(QStringLiteral("Subject:"), m_subject);
    form->addRow(QStringLiteral("Message:"), m_memo);
    form->addRow(QStringLiteral("Status:"), m_status);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_createMail);
    buttons->addWidget(m_goBack);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(460, 340);
    setFixedSize(sizeHint().expandedTo(QSize(460, 340)));

    connect(m_createMail, &QPushButton::clicked, this, &EmailDialog::CreateMailClick);
    // Escape answers "Go back" through QDialog's reject.
    connect(m_goBack, &QPushButton::clicked, this, &EmailDialog::GoBackButtonClick);
}

EmailDialog::~EmailDialog() = default;

void EmailDialog::setReportSources(std::function<ReportSources()> reportSources)
{
    m_reportSources = std::move(reportSources);
}

void EmailDialog::setMailHandoff(std::unique_ptr<MailHandoff> handoff) { m_handoff = std::move(handoff); }

void EmailDialog::setAttachmentFolder(const QString &root) { m_attachmentRoot = root; }

void EmailDialog::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void EmailDialog::FormShow()
{
    // A hand-off still pending from an earlier opening belongs to that one: its answer must not
    // close this dialog, and this one is usable at once.
    ++m_handoffGeneration;
    m_createMail->setEnabled(true);
    m_status->clear();
    m_addr->setText(m_texts.text(ProjectText::Email));
}

void EmailDialog::CreateMailClick()
{
    // Refused before anything is made, so the user can mend the address in the open dialog.
    if (!PlainMailAddresses(m_addr->text())) {
        m_services.messages.warning(RefusedMailAddressText(m_addr->text()));
        m_addr->setFocus();
        return;
    }
    m_createMail->setEnabled(false);
    m_status->setText(QStringLiteral("Preparing Attachement..."));
    m_status->repaint();

    // The mail program may read the file only when the message is sent, after this program ended.
    const QString path = MailAttachmentFolder(m_attachmentRoot).newAttachmentPath();
    m_attachmentPath = path;
    bool exported = false;
    QString reason;
    try {
        const PreparedReport report = PrepareEnergyReport(m_reportSources());
        const ExportResult result = path.isEmpty() ? ExportResult{} : ExportPdf(report, path);
        exported = result.ok;
        reason = path.isEmpty() ? QStringLiteral("The folder for mail attachments cannot be made: ")
                                      + QDir::toNativeSeparators(m_attachmentRoot)
                                : result.errorString;
    } catch (const std::exception &) {
        exported = false;
    }
    if (!exported) {
        // Nothing of a failed attachment is left behind in the cache.
        MailAttachmentFolder(m_attachmentRoot).discard(path);
        m_services.messages.showWithDetail(MessageKind::Error,
                                           QStringLiteral("An error occurred during export of the report !"), reason);
        m_createMail->setEnabled(true);
        reject();
        return;
    }

    m_status->setText(QStringLiteral("Opening email program..."));
    m_status->repaint();
    QString body = m_memo->toPlainText();
    body.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // The window stays responsive while the mail program starts; the dialog closes on its answer.
    SendMailWithAttachmentAsync(m_services.messages, *m_handoff, m_subject->text(), body, path, m_addr->text(),
                                [this, generation = m_handoffGeneration](int) {
                                    if (generation == m_handoffGeneration)
                                        mailHandedOver();
                                });
}

void EmailDialog::mailHandedOver()
{
    m_status->setText(QStringLiteral("Ok"));
    m_createMail->setEnabled(true);
    accept();
}

void EmailDialog::GoBackButtonClick() { reject(); }
