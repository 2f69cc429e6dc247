// The table of settings keys: every stored value outside its key's range gives the default, is
// replaced in the store and leaves a notice naming the key; values within range and texts that
// are no number at all (repaired silently, as before) leave none.
#include "setup/engineeringdefaults.h"
#include "setup/options.h"
#include "setup/settingskeys.h"
#include "setup/settingsstore.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace {

struct StoredValue
{
    const char *path; // under SETUP
    const char *stored;
    Setting setting;
    int index;
    double loaded;
    bool told;
    const char *storedAfter;
};

void PrintTo(const StoredValue &c, std::ostream *os) { *os << c.path << '=' << c.stored; }

class OutOfRangeSetting : public ::testing::TestWithParam<StoredValue>
{};

TEST_P(OutOfRangeSetting, GivesTheDefaultAndNamesTheKey)
{
    const StoredValue &c = GetParam();
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("PELNIX.conf"));
    QSettings(ini, QSettings::IniFormat).setValue(QStringLiteral("SETUP/") + QLatin1String(c.path), QLatin1String(c.stored));
    SettingsStore store(ini);
    const SettingKey &key = settingKey(c.setting, c.index);
    ASSERT_EQ(key.path(), QStringLiteral("SETUP/") + QLatin1String(c.path));

    EXPECT_DOUBLE_EQ(store.number(key), c.loaded);
    const QStringList notices = store.takeNotices();
    if (c.told) {
        ASSERT_EQ(notices.size(), 1);
        EXPECT_EQ(notices[0], outOfRangeNotice(key, QLatin1String(c.stored)));
        EXPECT_TRUE(notices[0].contains(key.path())) << notices[0].toStdString();
        EXPECT_TRUE(notices[0].contains(QStringLiteral("\"%1\"").arg(QLatin1String(c.stored))));
        EXPECT_TRUE(notices[0].contains(key.defaultText));
    } else {
        EXPECT_TRUE(notices.isEmpty()) << notices.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value(key.path()).toString(), QLatin1String(c.storedAfter));
    // Told once: the store now holds a value within range.
    store.number(key);
    EXPECT_TRUE(store.takeNotices().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, OutOfRangeSetting,
    ::testing::Values(
        // Drive efficiency below 0 used to give negative energy; above 1 a method would beat the ideal.
        StoredValue{"EFF/VFDE100", "-0.5", Setting::EfficiencyFactor, 0, 0.97, true, "0.97"},
        StoredValue{"EFF/IVE30", "1.5", Setting::EfficiencyFactor, 2 * 10 + 7, 0.091, true, "0.091"},
        StoredValue{"EFF/DE50", "1.0000001", Setting::EfficiencyFactor, 10 + 5, 0.1767, true, "0.1767"},
        StoredValue{"EFF/C2E20", "-0.25", Setting::EfficiencyFactor, 5 * 10 + 8, 1.0, true, "1.000"},
        StoredValue{"EFF/DE50", "1", Setting::EfficiencyFactor, 10 + 5, 1.0, false, "1"},
        StoredValue{"EFF/C1E10", "0", Setting::EfficiencyFactor, 4 * 10 + 9, 0.0, false, "0"},
        StoredValue{"EFF/DE60", "-0", Setting::EfficiencyFactor, 10 + 4, 0.0, false, "-0"},
        StoredValue{"EFF/DE50", "abc", Setting::EfficiencyFactor, 10 + 5, 0.1767, false, "0.1767"},
        StoredValue{"ENGINEERING/STATIC", "95", Setting::EngineeringDefault,
                    static_cast<int>(EngineeringKey::StaticHead), 0, true, "0"},
        StoredValue{"ENGINEERING/YEARS", "2.5", Setting::EngineeringDefault, static_cast<int>(EngineeringKey::Years),
                    15, true, "15"},
        StoredValue{"ENGINEERING/DRIVEPL", "2", Setting::EngineeringDefault,
                    static_cast<int>(EngineeringKey::DrivePartLoad), 1, true, "1"},
        StoredValue{"ENGINEERING/MOTORPL", "off", Setting::EngineeringDefault,
                    static_cast<int>(EngineeringKey::MotorPartLoad), 0, false, "off"},
        StoredValue{"ENGINEERING/MAINT", "-100001", Setting::EngineeringDefault,
                    static_cast<int>(EngineeringKey::Maintenance), 0, true, "0"},
        StoredValue{"ENGINEERING/CO2", "0,5", Setting::EngineeringDefault, static_cast<int>(EngineeringKey::Co2Factor),
                    0.367, false, "0.367"}),
    [](const ::testing::TestParamInfo<StoredValue> &info) { return "Case" + std::to_string(info.index); });

// A hand-edited negative drive efficiency reaches neither the estimation nor a later load.
TEST(SettingsTable, NegativeDriveEfficiencyLoadsItsDefaultWithANotice)
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("PELNIX.conf")));
    store.writeString(QStringLiteral("EFF"), QStringLiteral("VFDE100"), QStringLiteral("-0.97"));
    store.writeString(QStringLiteral("ENGINEERING"), QStringLiteral("DISCOUNT"), QStringLiteral("-5"));
    ProgramOptions options;
    SetupFields fields;
    Load_OPT(store, options, fields);
    EXPECT_DOUBLE_EQ(options.driveEfficiency(), 0.97);
    EXPECT_EQ(LoadEngineeringDefaults(store).value(EngineeringKey::DiscountRate), 5);
    const QStringList notices = store.takeNotices();
    ASSERT_EQ(notices.size(), 2) << notices.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(notices[0], QStringLiteral("The setting SETUP/EFF/VFDE100 holds \"-0.97\", outside its range 0 to 1: "
                                         "the default 0.97 is used instead."));
    EXPECT_TRUE(notices[1].startsWith(QStringLiteral("The setting SETUP/ENGINEERING/DISCOUNT holds \"-5\"")));
}

// The table itself: one row per stored name, and every number's default within its own range.
TEST(SettingsTable, NamesAreUniqueAndDefaultsLieWithinTheirRanges)
{
    std::set<QString> paths;
    for (const SettingKey &key : settingKeys()) {
        SCOPED_TRACE(key.path().toStdString());
        EXPECT_TRUE(paths.insert(key.path()).second);
        EXPECT_EQ(&settingKey(key.setting, key.index), &key);
        if (key.type != SettingType::Number && key.type != SettingType::OnOff)
            continue;
        bool ok = false;
        const double v = key.defaultText.toDouble(&ok);
        ASSERT_TRUE(ok);
        EXPECT_GE(v, key.minimum);
        EXPECT_LE(v, key.maximum);
    }
    EXPECT_EQ(settingKey(Setting::ProgramFlag, WelcomeFlagIndex).path(), QStringLiteral("SETUP/PROGRAM/L6"));
    EXPECT_EQ(settingKey(Setting::RecentFile, 3).path(), QStringLiteral("SETUP/FHIS/H4"));
    EXPECT_EQ(settingKey(Setting::BarLayout).path(), QStringLiteral("MENU/state"));
}

} // namespace
