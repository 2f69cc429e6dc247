#pragma once

#include "report/mailmessage.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class MessageService;

// Hands a message to the user's mail program; the program never sends mail itself.
class MailHandoff
{
public:
    virtual ~MailHandoff() = default;

    // LibraryMissing when no hand-off exists on this system; FunctionMissing when it exists but
    // cannot send; otherwise a result code of the simple mail interface.
    virtual int send(const MailMessage &message) = 0;
    // Hands the message over without holding up the window; `done` receives the result code when
    // the hand-off answers. This default answers at once through send().
    virtual void sendAsync(const MailMessage &message, std::function<void(int result)> done);
};

namespace MailResult {
// The hand-off library is there but lacks its send function.
inline constexpr int FunctionMissing = 1000;
// The hand-off program (xdg-email) could not be started: it is not on this system.
inline constexpr int ProgramMissing = 1001;
} // namespace MailResult

// Linux and other free desktops: "xdg-email" run directly (no shell) with the message as its
// arguments; its exit status is mapped to the result codes.
class XdgEmailHandoff final : public MailHandoff
{
public:
    explicit XdgEmailHandoff(QString program = QStringLiteral("xdg-email"));
    int send(const MailMessage &message) override;
    // Answers when xdg-email ends, or after a while with success while the mail program it started
    // in the foreground stays open. Nothing is answered once this hand-off is gone.
    void sendAsync(const MailMessage &message, std::function<void(int result)> done) override;

    // The argument list for a message ("--subject", "--body", "--attach", address).
    static QStringList arguments(const MailMessage &message);
    // Result code of an xdg-email exit status.
    static int resultOfExitStatus(int exitStatus);

private:
    QString m_program;
    // Owner of the pending answers: they are dropped with the hand-off.
    QObject m_context;
};

// The system's hand-off: Simple MAPI on Windows, xdg-email elsewhere.
std::unique_ptr<MailHandoff> SystemMailHandoff();

// Tells the user what a hand-off's result means: no hand-off available (on Windows the mail
// interface's own text, elsewhere what is missing on this system), an error above 3 ("Error
// detected while sending mail [NAME]"), and a general or logon failure (which the mail interface
// leaves without a message of its own) with where the report was saved. Success and the user's own
// abort show nothing. Returns the result code, -1 when no hand-off exists.
int ReportMailResult(MessageService &messages, int result, const QString &attachmentPath);

// Builds the message, hands it over and reports the result (ReportMailResult).
int SendMailWithAttachment(MessageService &messages, MailHandoff &handoff, const QString &subject,
                           const QString &noteText, const QString &attachmentPath, const QString &recipientAddress,
                           const QString &recipientName = {}, const QString &senderAddress = {},
                           const QString &senderName = {});

// As SendMailWithAttachment, without holding up the window: `done` receives the result code after
// the result has been reported to the user.
void SendMailWithAttachmentAsync(MessageService &messages, MailHandoff &handoff, const QString &subject,
                                 const QString &noteText, const QString &attachmentPath,
                                 const QString &recipientAddress, std::function<void(int result)> done);
