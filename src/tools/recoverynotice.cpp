#include "recoverynotice.h"

#include "errorhandler.h"
#include "setup/settingsstore.h"
#include "terminationsignals.h"

#include <QCoreApplication>
#include <QDir>

void rememberRecoveryCopy(SettingsStore &store, const QString &path)
{
    if (!path.isEmpty())
        store.setText(Setting::RecoveryCopy, path);
}

QString takeRecoveryNotice(SettingsStore &store)
{
    const QString path = store.text(Setting::RecoveryCopy);
    if (path.isEmpty())
        return {};
    store.setText(Setting::RecoveryCopy, QString());
    return QStringLiteral("The program was ended by the system while a project had unsaved changes.\n"
                          "They were kept in the recovery copy:\n")
        + QDir::toNativeSeparators(path);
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
