#pragma once

#include <QString>

#include <vector>

// Every key of the per-user settings store, with its type, default and range. The store reads
// and writes through these rows only, so a key's name, default and limits are written once.

enum class SettingType {
    Number, // decimal text with a full stop; within [minimum, maximum], on `step` when it is set
    OnOff,  // a number 0 or 1 that also reads as on/off/true/false
    Flag,   // "1" or "0"; true when the text begins with 1
    Text,   // any text
    Bytes,  // raw bytes (the bar layout)
};

// The named keys; the families (one row per table entry, history place, engineering input or
// report flag) take an index as well.
enum class Setting {
    EfficiencyFactor, // index: table * 10 + flow step (EFF/VFDE100 … EFF/C2E10)
    DamperSelected,
    InletVaneSelected,
    ValveSelected,
    Custom1InUse,
    Custom2InUse,
    Custom1Title,
    Custom2Title,
    ProgramFlag, // index 0 … 6: PROGRAM/L1 … L7
    RecoveryCopy,
    LogoFile,
    ClosingLine1,
    ClosingLine2,
    Preparer,
    Company,
    EngineeringReportPage,
    EngineeringDefault, // index: EngineeringKey
    FirstRunIntro,
    ProgramPath,
    ProgramVersion,
    RecentFile, // index 0 … 3: FHIS/H1 … H4
    BarLayout,
};

// The program options' flags, in the order of their items L1 … L7 of section PROGRAM: a flag's
// value is its index in the ProgramFlag family and in the options' flag array.
enum class OptionFlag {
    ShowCustomerInfo, // L1: the report shows the customer block
    ShowTitle,        // L2: the report's title object (the template has none, so it changes nothing)
    UseCustomLogo,    // L3: the report prints the company logo from the logo file
    RoundPrices,      // L4: hidden box, read by nothing
    QuoteFollowUp,    // L5: hidden box, read by nothing
    WelcomeAtStart,   // L6: the welcome screen opens at start-up
    LetterheadPaper,  // L7: paper with a pre-printed letterhead, so the report prints no logos
};
inline constexpr int OptionFlagCount = 7;

// The welcome-screen flag (L6), read at start-up and written by the screen.
inline constexpr int WelcomeFlagIndex = static_cast<int>(OptionFlag::WelcomeAtStart);

struct SettingKey
{
    Setting setting;
    int index = 0;
    QString group; // section under SETUP ("EFF"); empty for a key outside SETUP
    QString item;  // item name ("DE50"), or the whole path outside SETUP ("MENU/state")
    SettingType type = SettingType::Text;
    QString defaultText;
    double minimum = 0;
    double maximum = 0;
    double step = 0; // 0: any value in range

    // The key as the store names it: "SETUP/EFF/DE50", "MENU/state".
    QString path() const;
    // The range as a user reads it: "0 to 1".
    QString rangeText() const;
};

// The row of a key; `index` selects the member of a family.
const SettingKey &settingKey(Setting setting, int index = 0);
// Every row, in the order of the enum and within a family by index.
const std::vector<SettingKey> &settingKeys();

// The notice for a stored value outside its key's range: names the key, the stored text, the
// range and the default used instead.
QString outOfRangeNotice(const SettingKey &key, const QString &storedText);
