#include "report/mailhandoff.h"

#include <memory>
#include <utility>

#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include "data/messageservice.h"
#include "report/mailaddress.h"

#ifdef Q_OS_WIN
#include "report/mailmapi.h"
#endif

namespace {

// A mail program that xdg-email starts in the foreground may stay open for long; once it has run
// this long the message counts as handed over and the process is left running.
constexpr int HandoffWaitMs = 30000;

// Only plain addresses are handed over; false after telling the user which one was refused.
bool addressesAccepted(MessageService &messages, const QString &recipientAddress, const QString &senderAddress)
{
    if (PlainMailAddresses(recipientAddress) && PlainMailAddresses(senderAddress))
        return true;
    messages.warning(RefusedMailAddressText(PlainMailAddresses(recipientAddress) ? senderAddress : recipientAddress));
    return false;
}

} // namespace

XdgEmailHandoff::XdgEmailHandoff(QString program) : m_program(std::move(program)) {}

QStringList XdgEmailHandoff::arguments(const MailMessage &message)
{
    QStringList args{QStringLiteral("--utf8")};
    if (message.subject)
        args << QStringLiteral("--subject") << *message.subject;
    if (message.noteText) {
        QString body = *message.noteText;
        body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        args << QStringLiteral("--body") << body;
    }
    for (const MailFile &file : message.files)
        args << QStringLiteral("--attach") << file.pathName;
    // Only checked plain addresses, one argument each: none can start with "-" (an option) or
    // carry "?" or "&" (parameters of the mailto: link xdg-email builds).
    for (const MailRecipient &recipient : message.recipients)
        args << PlainMailAddresses(PlainAddress(recipient)).value_or(QStringList());
    return args;
}

int XdgEmailHandoff::resultOfExitStatus(int exitStatus)
{
    switch (exitStatus) {
    case 0: return MailResult::Success;
    case 2: return MailResult::AttachmentNotFound; // a file named on the command line is missing
    case 3: return MailResult::LibraryMissing;     // no mail program or helper tool found
    case 5: return 12;                             // no permission to read the attachment
    default: return MailResult::Failure;
    }
}

void MailHandoff::sendAsync(const MailMessage &message, std::function<void(int)> done) { done(send(message)); }

int XdgEmailHandoff::send(const MailMessage &message)
{
    QEventLoop loop;
    int result = MailResult::Failure;
    bool answered = false;
    sendAsync(message, [&](int code) {
        result = code;
        answered = true;
        loop.quit();
    });
    if (!answered)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return result;
}

void XdgEmailHandoff::sendAsync(const MailMessage &message, std::function<void(int)> done)
{
    auto *process = new QProcess;
    process->setProgram(m_program);
    process->setArguments(arguments(message));
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        done(MailResult::ProgramMissing);
        return;
    }
    // The process object goes when the process ends, whether or not anyone still waits for it.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    auto answer = std::make_shared<std::function<void(int)>>(std::move(done));
    auto *timer = new QTimer(&m_context);
    timer->setSingleShot(true);
    const auto reply = [answer, timer](int code) {
        timer->deleteLater();
        if (*answer)
            std::exchange(*answer, {})(code);
    };
    QObject::connect(timer, &QTimer::timeout, &m_context, [reply] { reply(MailResult::Success); });
    QObject::connect(process, &QProcess::finished, timer, [reply](int exitCode, QProcess::ExitStatus exitStatus) {
        reply(exitStatus == QProcess::NormalExit ? resultOfExitStatus(exitCode) : MailResult::Failure);
    });
    timer->start(HandoffWaitMs);
}

std::unique_ptr<MailHandoff> SystemMailHandoff()
{
#ifdef Q_OS_WIN
    return std::make_unique<MapiHandoff>();
#else
    return std::make_unique<XdgEmailHandoff>();
#endif
}

namespace {

// What is missing for a mail hand-off on this system.
QString unavailableText(int result)
{
    const QString mapiMissing = QStringLiteral("E-Mail function [MAPI] is not available.");
#ifdef Q_OS_WIN
    Q_UNUSED(result);
    return mapiMissing;
#else
    if (result == MailResult::FunctionMissing)
        return mapiMissing;
    if (result == MailResult::ProgramMissing)
        return QStringLiteral("E-Mail function is not available: the program xdg-email was not found on this "
                              "system (it comes with xdg-utils).");
    return QStringLiteral("E-Mail function is not available: xdg-email found no mail program set up on this system.");
#endif
}

} // namespace

int ReportMailResult(MessageService &messages, int result, const QString &attachmentPath)
{
    // Without any hand-off the click would do nothing visible: say so, as for a missing function.
    if (result == MailResult::LibraryMissing || result == MailResult::FunctionMissing
        || result == MailResult::ProgramMissing) {
        messages.information(unavailableText(result));
        if (result == MailResult::FunctionMissing)
            return MailResult::UserAbort;
        return MailResult::LibraryMissing;
    }
    if (result > MailResult::LogonFailure)
        messages.error(QStringLiteral("Error detected while sending mail [") + MailResultName(result) + QLatin1Char(']'));
    else if (result == MailResult::Failure || result == MailResult::LogonFailure)
        messages.error(QStringLiteral("The mail program did not take the message [%1]. The report was saved as \"%2\".")
                           .arg(MailResultName(result), QDir::toNativeSeparators(attachmentPath)));
    return result;
}

int SendMailWithAttachment(MessageService &messages, MailHandoff &handoff, const QString &subject,
                           const QString &noteText, const QString &attachmentPath, const QString &recipientAddress,
                           const QString &recipientName, const QString &senderAddress, const QString &senderName)
{
    if (!addressesAccepted(messages, recipientAddress, senderAddress))
        return MailResult::UnknownRecipient;
    const MailMessage message = BuildMailMessage(subject, noteText, attachmentPath, recipientAddress, recipientName,
                                                 senderAddress, senderName);
    return ReportMailResult(messages, handoff.send(message), attachmentPath);
}

void SendMailWithAttachmentAsync(MessageService &messages, MailHandoff &handoff, const QString &subject,
                                 const QString &noteText, const QString &attachmentPath,
                                 const QString &recipientAddress, std::function<void(int)> done)
{
    if (!addressesAccepted(messages, recipientAddress, {})) {
        if (done)
            done(MailResult::UnknownRecipient);
        return;
    }
    const MailMessage message = BuildMailMessage(subject, noteText, attachmentPath, recipientAddress);
    handoff.sendAsync(message, [&messages, attachmentPath, done = std::move(done)](int result) {
        const int reported = ReportMailResult(messages, result, attachmentPath);
        if (done)
            done(reported);
    });
}
