/*
 * Makes and prunes the per-mail attachment folders under one root. Before newAttachmentPath makes
 * a new folder, it creates the root if needed and calls removeOld to clear stale folders. It then
 * makes a uniquely named folder with the "mail-" prefix and keeps it. discard and removeOld only
 * ever remove folders with that prefix, and discard only when the folder sits directly in the
 * root.
 */
#include "report/mailattachment.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const QString AttachmentName = QStringLiteral("report.pdf");
// Folders made by newAttachmentPath carry this prefix; nothing else in the root is touched.
const QString FolderPrefix = QStringLiteral("mail-");

} // namespace

MailAttachmentFolder::MailAttachmentFolder(QString root) : m_root(std::move(root)) {}

QString MailAttachmentFolder::defaultRoot()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/mail");
}

QString MailAttachmentFolder::newAttachmentPath(const QDateTime &now) const
{
    // mkpath also succeeds for a root that already exists; an empty root, as when no cache
    // location exists, yields an empty path.
    if (m_root.isEmpty() || !QDir().mkpath(m_root))
        return {};
    removeOld(now);
    // A uniquely named, owner-only folder that stays after the run.
    QTemporaryDir folder(m_root + QLatin1Char('/') + FolderPrefix + QStringLiteral("XXXXXX"));
    if (!folder.isValid())
        return {};
    // Without this the QTemporaryDir destructor would delete the folder on return, and the
    // returned path would point nowhere.
    folder.setAutoRemove(false);
    return folder.filePath(AttachmentName);
}

void MailAttachmentFolder::discard(const QString &attachmentPath) const
{
    if (attachmentPath.isEmpty() || m_root.isEmpty())
        return;
    const QFileInfo folder(QFileInfo(attachmentPath).path());
    // Canonical paths resolve links and "..", so a "mail-" folder whose real parent is not the
    // root is left alone.
    if (folder.fileName().startsWith(FolderPrefix) && !folder.isSymLink()
        && QFileInfo(folder.path()).canonicalFilePath() == QFileInfo(m_root).canonicalFilePath())
        QDir(folder.filePath()).removeRecursively();
}

void MailAttachmentFolder::removeOld(const QDateTime &now) const
{
    const QDateTime limit = now.addDays(-KeepDays);
    const QFileInfoList folders = QDir(m_root).entryInfoList({FolderPrefix + QLatin1Char('*')},
                                                             QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &info : folders) {
        QDateTime changed = info.lastModified();
        const QFileInfo attachment(info.filePath() + QLatin1Char('/') + AttachmentName);
        // The later of the two times counts, so a folder is removed only when neither it nor its
        // attachment changed after the limit. For example, with now at noon on day 10, the limit
        // is noon on day 7.
        if (attachment.exists())
            changed = std::max(changed, attachment.lastModified());
        if (changed < limit)
            QDir(info.filePath()).removeRecursively();
    }
}
