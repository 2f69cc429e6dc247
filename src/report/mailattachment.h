#pragma once

#include <QDateTime>
#include <QString>

// The folder of mail attachments. It lies in the user's cache folder and outlives the program,
// because a mail program may read the attachment only when the user sends the message; attachments
// older than a few days are removed when the next one is made.
class MailAttachmentFolder
{
public:
    // How long an attachment is kept for a mail program that has not sent it yet.
    static constexpr int KeepDays = 3;

    explicit MailAttachmentFolder(QString root = defaultRoot());
    // "mail" in the per-user cache folder of the program.
    static QString defaultRoot();

    const QString &root() const { return m_root; }
    // A path "<root>/<unique>/report.pdf" whose folder has just been made (owner-only), so that an
    // earlier mail not sent yet keeps its own file. Removes attachments older than KeepDays before
    // `now` first. Empty when the folder cannot be made.
    QString newAttachmentPath(const QDateTime &now = QDateTime::currentDateTime()) const;
    // Removes the folder of an attachment that could not be made (with whatever part of it was
    // written); only a folder this class made under its root is touched.
    void discard(const QString &attachmentPath) const;
    // Removes the attachment folders last changed more than KeepDays before `now`.
    void removeOld(const QDateTime &now) const;

private:
    QString m_root;
};
