#pragma once

#include <QString>

class SettingsStore;

// Where a recovery copy written while the program was ended from outside is remembered, so the
// next start can tell the user.
void rememberRecoveryCopy(SettingsStore &store, const QString &path);
// The message for the next start naming the copy, once; empty when there is none. Clears it.
QString takeRecoveryNotice(SettingsStore &store);
