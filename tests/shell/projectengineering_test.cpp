#include "fakehost.h"

#include "data/projectfile.h"
#include "setup/engineeringdefaults.h"
#include "setup/settingsstore.h"
#include "shell/appstate.h"
#include "shell/projectcommands.h"
#include "support/scriptedmessages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The engineering inputs start from the stored defaults, come with an opened project and go out
// with every save.
TEST(ProjectEngineering, StartOpenAndSaveCarryTheInputs)
{
    QTemporaryDir dir;
    ScriptedMessages messages;
    SettingsStore store(dir.filePath(QStringLiteral("settings.ini")));
    AppState state(messages, store);
    FakeHost host;
    ProjectCommands commands(state, host);
    InitGlobals(state);
    state.parameters.DefineParameters(messages);

    EngineeringSettings defaults;
    defaults.set(EngineeringKey::DiscountRate, 7);
    SaveEngineeringDefaults(store, defaults);
    commands.startApplication(ProjectCommands::Kind::Fan);
    EXPECT_EQ(state.engineering, defaults);

    state.engineering.set(EngineeringKey::StaticHead, 25);
    const QString path = dir.filePath(QStringLiteral("plant.PXF"));
    host.savePaths.push_back(path);
    messages.expect(MessageAnswer::Ok);
    ASSERT_TRUE(commands.save());
    const EngineeringSettings saved = state.engineering;

    state.record.projectModified = false;
    state.engineering = EngineeringSettings();
    commands.openProjectByName(path);
    EXPECT_EQ(state.engineering, saved);
}

} // namespace
