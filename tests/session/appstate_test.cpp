#include "session/appstate.h"

#include "setup/settingsstore.h"
#include "support/scriptedmessages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(InitGlobals, StartValuesAndTheLocaleSeparators)
{
    QTemporaryDir dir;
    ScriptedMessages messages;
    SettingsStore store(dir.filePath(QStringLiteral("s.ini")));
    AppState state(messages, store);
    state.project.parameters.DefineParameters(messages);
    state.project.active = true;
    state.project.modified = true;
    state.project.kind = ApplicationKind::Pump;
    state.project.applicationName = QStringLiteral("PUMP");
    state.history[0] = QStringLiteral("/a.PXF");
    state.overviewMethod = 3;

    InitGlobals(state, QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(state.project.parameters.count(), 0);
    EXPECT_FALSE(state.project.active);
    EXPECT_FALSE(state.project.modified);
    EXPECT_EQ(state.project.applicationName, QStringLiteral("FAN"));
    EXPECT_EQ(state.project.kind, ApplicationKind::Pump); // the kind stays as it was
    EXPECT_TRUE(state.history[0].isEmpty());
    EXPECT_EQ(state.overviewKind, ApplicationKind::Fan);
    EXPECT_EQ(state.overviewMethod, 1);
    EXPECT_EQ(state.graphType, 1);
    EXPECT_EQ(state.thousandSep(), QLatin1Char('.'));
    EXPECT_EQ(state.separators.decimalSep, QLatin1Char(','));

    InitGlobals(state, QLocale::c());
    EXPECT_EQ(state.thousandSep(), QLatin1Char(','));
}

} // namespace
