#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

// The per-project inputs of the engineering analysis, as the project file stores them: each in
// the unit the user types (percent, $/kW per month, kg CO2 per kWh, …), with a default and a range.
enum class EngineeringKey {
    StaticHead,      // STATIC: static head or pressure, % of design
    MotorLoad,       // LOAD: shaft power at full flow, % of the motor rating
    MotorPartLoad,   // MOTORPL: motor part-load losses, 1 on / 0 off
    FixedLoss,       // FIXEDLOSS: torque-independent share of the motor's rated losses, %
    DrivePartLoad,   // DRIVEPL: drive part-load losses, 1 on / 0 off
    DemandCharge,    // DEMAND: $/kW per month
    PeakFlow,        // PEAKFLOW: flow during the billing peak, %; 0 for the highest step with duty
    Co2Factor,       // CO2: kg CO2 per kWh
    CarbonPrice,     // CARBON: $ per t CO2
    Escalation,      // ESCAL: price escalation, % per year
    DiscountRate,    // DISCOUNT: % per year
    Years,           // YEARS: analysis period
    Maintenance,     // MAINT: extra annual maintenance of the drive, $ per year
};
inline constexpr int EngineeringKeyCount = 13;

struct EngineeringKeyInfo
{
    const char *name; // as in the file, the settings store and `--set`
    double defaultValue;
    double minimum;
    double maximum;
    double step; // values must be whole multiples of it; 0 for any value
    bool onOff;  // 1 on, 0 off
};

const EngineeringKeyInfo &engineeringKeyInfo(EngineeringKey key);
// The key of a name (any case), or nothing.
std::optional<EngineeringKey> engineeringKeyNamed(QStringView name);

// A value text with a full stop as decimal separator (on/off keys also take on, off, true, false),
// within the key's range and on its step; otherwise nothing.
std::optional<double> parseEngineeringValue(EngineeringKey key, QStringView text);
// The value as the file stores it: shortest text that reads back exactly, full stop as separator.
QString engineeringValueText(EngineeringKey key, double value);

struct EngineeringSettings
{
    std::array<double, EngineeringKeyCount> values = defaults();

    double value(EngineeringKey key) const { return values[static_cast<int>(key)]; }
    void set(EngineeringKey key, double v) { values[static_cast<int>(key)] = v; }
    bool isDefault(EngineeringKey key) const { return value(key) == engineeringKeyInfo(key).defaultValue; }
    bool operator==(const EngineeringSettings &) const = default;

    static std::array<double, EngineeringKeyCount> defaults();
};

// "KEY=value" for every key that differs from its default, in key order.
QStringList engineeringSectionLines(const EngineeringSettings &settings);

// What one line of the file's engineering section did.
enum class EngineeringLineResult { Stored, OutOfRange, Ignored };

// Reads one "KEY=value" line into `settings`. A known key with a bad value sets the key's default
// and says OutOfRange (the caller names the key); unknown keys and other lines are Ignored.
EngineeringLineResult readEngineeringLine(QStringView line, EngineeringSettings &settings, QString *keyName);
