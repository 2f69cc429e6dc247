#pragma once

#include <QString>

class MessageService;
class SettingsStore;
class TerminationSignals;
class UnhandledErrorHandler;

// Where a recovery copy written while the program was ended from outside is remembered, so the
// next start can tell the user.
void rememberRecoveryCopy(SettingsStore &store, const QString &path);
// The message for the next start naming the copy, once; empty when there is none. Clears it.
QString takeRecoveryNotice(SettingsStore &store);
// Tells the user about a recovery copy kept at the last run's end, once, with Open beside OK.
// Returns the copy's path when the user chose Open, else empty; shows nothing without a copy.
QString offerRecoveryCopy(SettingsStore &store, MessageService &messages);

// On SIGTERM or SIGINT: writes the recovery copy through `errors`, remembers it in `store` and
// ends the event loop with 128 + the signal's number, so the run closes in order.
void keepRecoveryCopyOnTermination(TerminationSignals &termination, const UnhandledErrorHandler &errors,
                                   SettingsStore &store);
