#include "setup/engineeringdefaults.h"
#include "setup/settingsstore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(EngineeringDefaults, StoredValuesWithinRangeStartNewProjects)
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("PELNIX.ini")));
    EXPECT_EQ(LoadEngineeringDefaults(store), EngineeringSettings());

    EngineeringSettings s;
    s.set(EngineeringKey::DemandCharge, 12.5);
    s.set(EngineeringKey::DrivePartLoad, 0);
    s.set(EngineeringKey::PeakFlow, 80);
    SaveEngineeringDefaults(store, s);
    EXPECT_EQ(store.readString(QStringLiteral("ENGINEERING"), QStringLiteral("DEMAND")), QStringLiteral("12.5"));
    EXPECT_EQ(LoadEngineeringDefaults(store), s);

    // A hand-edited store: out of range, not a number, a comma: the built-in default for that key only.
    store.writeString(QStringLiteral("ENGINEERING"), QStringLiteral("STATIC"), QStringLiteral("95"));
    store.writeString(QStringLiteral("ENGINEERING"), QStringLiteral("CO2"), QStringLiteral("0,5"));
    store.writeString(QStringLiteral("ENGINEERING"), QStringLiteral("YEARS"), QStringLiteral("ten"));
    EXPECT_EQ(LoadEngineeringDefaults(store), s);
}

} // namespace
