#include "recoverynotice.h"

#include "errorhandler.h"
#include "data/messageservice.h"
#include "setup/settingsstore.h"
#include "terminationsignals.h"

#include <QCoreApplication>
#include <QDir>

void rememberRecoveryCopy(SettingsStore &store, const QString &path)
{
    if (!path.isEmpty())
        store.setText(Setting::RecoveryCopy, path);
}

namespace {

// The remembered copy, forgotten as it is taken: it is told once.
QString takeRecoveryCopyPath(SettingsStore &store)
{
    const QString path = store.text(Setting::RecoveryCopy);
    if (!path.isEmpty())
        store.setText(Setting::RecoveryCopy, QString());
    return path;
}

QString noticeText(const QString &path)
{
    return QStringLiteral("The program was ended by the system while a project had unsaved changes.\n"
                          "They were kept in the recovery copy:\n")
           + QDir::toNativeSeparators(path);
}

} // namespace

QString takeRecoveryNotice(SettingsStore &store)
{
    const QString path = takeRecoveryCopyPath(store);
    return path.isEmpty() ? QString() : noticeText(path);
}

QString offerRecoveryCopy(SettingsStore &store, MessageService &messages)
{
    const QString path = takeRecoveryCopyPath(store);
    if (path.isEmpty())
        return {};
    return messages.information(noticeText(path), MessageButtons::OpenOk) == MessageAnswer::Open ? path : QString();
}

void keepRecoveryCopyOnTermination(TerminationSignals &termination, const UnhandledErrorHandler &errors,
                                   SettingsStore &store)
{
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &termination,
                     [&errors, &store](int signalNumber) {
                         rememberRecoveryCopy(store, errors.saveRecoveryCopy());
                         QCoreApplication::exit(128 + signalNumber);
                     });
}
