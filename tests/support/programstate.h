#pragma once

#include "session/appstate.h"
#include "setup/settingsstore.h"
#include "support/scriptedmessages.h"

#include <QLocale>
#include <QString>
#include <QTemporaryDir>

// The program state of one test: a temporary folder of its own with the settings file in it, the
// scripted message service, and every program-wide value at its start value, the number separators
// those of `locale`. Tests hold it as a member or derive their fixture from it.
struct ProgramState
{
    explicit ProgramState(const QLocale &locale = QLocale::c()) { InitGlobals(state, locale); }
    ProgramState(const ProgramState &) = delete;
    ProgramState &operator=(const ProgramState &) = delete;

    QString settingsFile() const { return dir.filePath(QStringLiteral("settings.ini")); }

    QTemporaryDir dir;
    ScriptedMessages messages;
    SettingsStore store{settingsFile()};
    AppState state{messages, store};
};
