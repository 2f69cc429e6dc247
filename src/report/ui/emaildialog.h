#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class MailHandoff;
class ProjectTexts;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
struct ProgramServices;
struct ReportSources;

// "E-Mail Report": recipient, subject and message; "Create E-Mail" writes the report as a PDF in
// the per-user attachment folder and hands it to the user's mail program without holding up the
// window; the dialog closes when the hand-off answers. Created once, reused: subject and message
// stay between openings, the recipient comes from the project each time.
class EmailDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EmailDialog)

public:
    // `reportSources` gives the report's sources as they stand when the mail is made.
    EmailDialog(ProgramServices &services, ProjectTexts &texts, std::function<ReportSources()> reportSources,
                QWidget *parent = nullptr);
    ~EmailDialog() override;

    // Replaces where the report's sources come from (the report page hands in its graph pictures).
    void setReportSources(std::function<ReportSources()> reportSources);
    // Replaces the system's mail hand-off (tests hand in a recorder).
    void setMailHandoff(std::unique_ptr<MailHandoff> handoff);
    // Replaces the folder the attachments are written to (tests hand in a temporary one).
    void setAttachmentFolder(const QString &root);
    // The attachment of the last "Create E-Mail": "report.pdf" in a folder of its own under the
    // attachment folder; empty before.
    const QString &attachmentPath() const { return m_attachmentPath; }

    void CreateMailClick();
    void GoBackButtonClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void mailHandedOver();

    ProgramServices &m_services;
    ProjectTexts &m_texts;
    std::function<ReportSources()> m_reportSources;
    std::unique_ptr<MailHandoff> m_handoff;
    QString m_attachmentRoot;
    QString m_attachmentPath;
    // Counts the openings: a hand-off's answer acts only on the opening that started it.
    int m_handoffGeneration = 0;
    QLineEdit *m_addr = nullptr;
    QLineEdit *m_subject = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_createMail = nullptr;
    QPushButton *m_goBack = nullptr;
};
