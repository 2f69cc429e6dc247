#pragma once

#include "data/applicationkind.h"
#include "data/inputsources.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>
#include <utility>
#include <vector>

// The per-project inputs of the engineering analysis, as the project file stores them: each in
// the unit the user types (percent, $/kW per month, kg CO2 per kWh, …), with a default and a range.
enum class EngineeringKey {
    StaticHead,     // STATIC: static head or pressure, % of design
    MotorLoad,      // LOAD: shaft power at full flow, % of the motor rating
    MotorPartLoad,  // MOTORPL: motor part-load losses, 1 on / 0 off
    FixedLoss,      // FIXEDLOSS: torque-independent share of the motor's rated losses, %
    DrivePartLoad,  // DRIVEPL: drive part-load losses, 1 on / 0 off
    DemandCharge,   // DEMAND: $/kW per month
    PeakFlow,       // PEAKFLOW: flow during the billing peak, %; 0 (auto) for the highest step with duty
    Co2Factor,      // CO2: kg CO2 per kWh
    CarbonPrice,    // CARBON: $ per t CO2
    Escalation,     // ESCAL: price escalation, % per year
    DiscountRate,   // DISCOUNT: % per year
    Years,          // YEARS: analysis period
    Maintenance,    // MAINT: extra annual maintenance of the drive, $ per year
    MotorSource,    // MOTORSRC: the rated efficiency from the nameplate or from the motor's IE class
    MotorClass,     // MOTORCLASS: IE1 … IE4
    MotorPoles,     // POLES: 2, 4, 6 or 8
    MotorFrequency, // FREQ: 50 or 60 Hz
    DriveSource,    // DRIVESRC: the generic drive table or the maker's declared losses
    DriveKva,       // DRIVEKVA: the drive's rated apparent output power, kVA; 0 (auto) from the motor
    DriveLosses,    // DRIVELOSS: the eight declared relative losses, % of the rated apparent power
    // The maker's curve and what it runs against (SI in the file): a page of their own.
    Curve,             // CURVE: generic or datasheet
    CurvePoints,       // CURVEPTS: the data sheet's points, flow:head:eff or flow:head:kW, ';' between
    CurveKind,         // CURVEKIND: eff or power, what the points' third value is
    RatedSpeed,        // RATEDRPM: rpm of the data sheet; 0 (auto): not given
    SpecificGravity,   // SG: of a pump's liquid, water 1
    DesignFlow,        // DESIGNFLOW: m³/h at the 100 % step
    DesignHead,        // DESIGNHEAD: m or Pa, the system's need at the design flow
    SystemStaticHead,  // STATICHEAD: m or Pa
    SystemExponent,    // SYSEXP: of the system curve's flow-dependent part
    Control,           // CONTROL: system, pressure or proportional
    SetHead,           // SETHEAD: m or Pa; 0 (auto): the design head
    ProportionalShare, // PROPSHARE: % of the set-point head at zero flow
    MinimumSpeed,      // MINSPEED: % of rated speed
    BelowMinimum,      // BELOWMIN: cycle or recirculate
    Units,             // PUMPS: identical machines in parallel
    // The tariff as the utility bills it: a page of its own, per project only.
    Tariff,             // TARIFF: flat (one price, one demand charge) or periods
    EnergyWeekday,      // ENERGYWD: energy period (1 …) of each weekday hour, 24 or 12 × 24 by month
    EnergyWeekend,      // ENERGYWE: the same for weekend days
    DemandWeekday,      // DEMANDWD: demand period (0: none) of each weekday hour
    DemandWeekend,      // DEMANDWE: the same for weekend days
    RunWeekday,         // RUNWD: whether the machine runs in each weekday hour (1 / 0)
    RunWeekend,         // RUNWE: the same for weekend days
    EnergyPrices,       // ENERGYPRICE: $/kWh per energy period; empty: the project's price
    DemandPrices,       // DEMANDPRICE: $/kW per month per demand period
    FlatDemandByMonth,  // FLATDEMAND: $/kW per month on the month's highest demand, by month; empty: DEMAND
    FixedCharge,        // FIXED: $ per month, the same for every method
    Ratchet,            // RATCHET: % of the highest demand of the previous 11 months billed at least
};
inline constexpr int EngineeringKeyCount = 47;

// A data sheet's points: from 3 to 20, three numbers each.
inline constexpr int EngineeringListItemsMin = 3;
inline constexpr int EngineeringListItemsMax = 20;
inline constexpr int EngineeringListItemArity = 3;

// One row of the table of engineering inputs: everything every place that shows, reads or writes
// an input needs (the analysis window, the project file, the settings store, `--set`, the JSON and
// CSV of the command line, the report page, the help page). A new input is a new row.
struct EngineeringKeyInfo
{
    const char *name;      // as in the file, the settings store and `--set`
    const char *label;     // as the window and the report name it, without a colon
    const char *pumpLabel; // the label for pumps where it differs; nullptr: the same
    const char *usUnit;    // the unit after the value in US units; "" for on/off keys
    const char *siUnit;    // the unit in SI units
    double siPerUs;        // SI value = US value × siPerUs
    double defaultValue;
    double minimum;
    double maximum;
    double step;                    // values must be whole multiples of it; 0 for any value
    bool onOff;                     // 1 on, 0 off
    const char *autoWord;           // a word that stands for 0 outside the range ("auto"), or nullptr
    int decimals;                   // decimals a person reads (-1: as many as the value has)
    const char *hint;               // what the input means
    const char *helpAnchor;         // the id of its row in the help page's input table
    const char *jsonName;           // its name in the JSON of `analyze` and `summary`
    const char *csvColumn;          // its column in the CSV of `analyze` and `summary`
    int reportOrder;                // its place on the report's engineering page
    const char *choices = nullptr;  // a choice key's words separated by '|'; the value is the word's index
    int listLength = 0;             // a list key's count of numbers (kept in EngineeringSettings::lists)
    int listItemArity = 0;          // a list of 3 to 20 items of this many numbers, ':' within, ';' between
    bool curvePage = false;         // an input of the data-sheet curve, per project only
    const char *pumpUnit = nullptr; // the unit for pumps where it differs (m for a fan's Pa)
    bool tariffPage = false;        // an input of the tariff, per project only
    int listMinLength = 0;          // a list of listMinLength to listLength numbers; 0: exactly listLength
    bool listByMonth = false;       // a list of listLength numbers or 12 × listLength (one row per month)
    bool pickedFromValues = false;  // chosen from its few values (minimum to maximum by step), kept as the number
};

// Months of the year a list by month holds.
inline constexpr int EngineeringListMonths = 12;

const EngineeringKeyInfo &engineeringKeyInfo(EngineeringKey key);
// The keys in the order of the report page.
std::array<EngineeringKey, EngineeringKeyCount> engineeringKeysInReportOrder();
// The key of a name (any case), or nothing.
std::optional<EngineeringKey> engineeringKeyNamed(QStringView name);
// A choice key's words in index order ("nameplate", "class"); empty for other keys.
QStringList engineeringChoiceWords(EngineeringKey key);
// The values a key picked from its few values takes (poles 2, 4, 6, 8); empty for other keys.
std::vector<double> engineeringPickedValues(EngineeringKey key);
bool isEngineeringList(EngineeringKey key);
// Inputs kept per project only (the data-sheet curve, the tariff): never program defaults.
bool isEngineeringProjectOnly(EngineeringKey key);

// "Static head" (pumps) or "Static pressure" (fans), "Motor load at full flow", … without a colon.
QString engineeringKeyLabel(EngineeringKey key, ApplicationKind kind);
// The unit after the value: "%", "$/kW per month", … empty for on/off keys.
QString engineeringKeyUnit(EngineeringKey key, bool si = false);
// The unit for the kind: a pump's head in m where a fan's pressure is in Pa.
QString engineeringKeyUnitFor(EngineeringKey key, ApplicationKind kind);
// What values the key takes, as messages and hints say it: "0 to 90 %", "10 to 100 % in steps of 10,
// or auto", "on or off", "1 to 40 years, whole".
QString engineeringRangeText(EngineeringKey key);
// The hint of its field: what it means and what it takes.
QString engineeringKeyHint(EngineeringKey key);

// A value text with a full stop as decimal separator (on/off keys also take on, off, true, false;
// a key with an auto word takes that word for 0; a choice key takes one of its words, any case),
// within the key's range and on its step; otherwise nothing. Nothing for list keys.
std::optional<double> parseEngineeringValue(EngineeringKey key, QStringView text);
// A list key's numbers: exactly its count, each 0 to 100, separated by ';', tabs, line breaks or
// blanks (as a row or column pasted from a spreadsheet); an empty text is the empty list. A list
// of items (the data sheet's points): 3 to 20 items of its arity, ':' within and ';' between, flattened.
std::optional<std::vector<double>> parseEngineeringList(EngineeringKey key, QStringView text);
// A list key's numbers from a table as makers publish them or a spreadsheet copies them: the list
// itself, or one number per row, each the last number of its row (labels such as "0/25" or "(0;25)"
// before it; a row of ';' or tab separated cells may use a decimal comma); rows without a number
// (headings) are passed over. Nothing unless exactly the key's count of numbers, each in range.
std::optional<std::vector<double>> parseEngineeringListTable(EngineeringKey key, QStringView text);
// The value as the file stores it: plain decimals that read back exactly, full stop as separator;
// a choice key's word.
QString engineeringValueText(EngineeringKey key, double value);
// A number as plain decimals that read back exactly (the settings store keeps choices by index).
QString engineeringNumberText(double value);
// The value as `--set` and the command line's text and CSV give it: on/off, the auto word, or the
// file's text.
QString engineeringSetText(EngineeringKey key, double value);
// Whether the value is the key's automatic one (the auto word's 0).
bool isEngineeringAuto(EngineeringKey key, double value);

// A field's text as the analysis window reads it as it is typed: leniently (empty or "-" is 0,
// trailing rubbish ignored), times `filePerShown` where the field shows another unit than the
// file's, then kept within the range and on the step; the auto value for an empty field of a key
// with an auto word.
double engineeringFieldValue(EngineeringKey key, QStringView text, double filePerShown = 1);
// Whether the typed text lies outside the key's range (the window beeps when it is left).
bool engineeringFieldOutOfRange(EngineeringKey key, QStringView text, double filePerShown = 1);
// The text of a field for a value: empty for the auto value.
QString engineeringFieldText(EngineeringKey key, double value);

struct EngineeringSettings
{
    std::array<double, EngineeringKeyCount> values = defaults();
    std::array<std::vector<double>, EngineeringKeyCount> lists{}; // list keys' numbers; empty: none given
    // Where each input came from, per project only (program defaults hold none).
    std::array<InputSource, EngineeringKeyCount> sources{};
    std::array<InputSource, ProjectInputCount> projectSources{};

    double value(EngineeringKey key) const { return values[static_cast<int>(key)]; }
    void set(EngineeringKey key, double v) { values[static_cast<int>(key)] = v; }
    const std::vector<double> &list(EngineeringKey key) const { return lists[static_cast<int>(key)]; }
    void setList(EngineeringKey key, std::vector<double> v) { lists[static_cast<int>(key)] = std::move(v); }
    InputSource source(EngineeringKey key) const { return sources[static_cast<int>(key)]; }
    void setSource(EngineeringKey key, InputSource s) { sources[static_cast<int>(key)] = s; }
    InputSource source(ProjectInput input) const { return projectSources[static_cast<int>(input)]; }
    void setSource(ProjectInput input, InputSource s) { projectSources[static_cast<int>(input)] = s; }
    bool isDefault(EngineeringKey key) const
    {
        return isEngineeringList(key) ? list(key).empty() : value(key) == engineeringKeyInfo(key).defaultValue;
    }
    bool operator==(const EngineeringSettings &) const = default;

    static std::array<double, EngineeringKeyCount> defaults();
};

// Any key's value as the file and `--set` write it (a list key's numbers joined by ';').
QString engineeringSettingText(const EngineeringSettings &settings, EngineeringKey key);
// Reads any key's value text into `settings`; false (and `settings` untouched) when it is not one
// the key takes.
bool setEngineeringSetting(EngineeringSettings &settings, EngineeringKey key, QStringView text);

// Sets the inputs of the curve page from `from`, the others staying (program defaults never hold a
// machine's data sheet).
void copyCurvePageInputs(const EngineeringSettings &from, EngineeringSettings &to);

// "KEY=value" for every key that differs from its default, in key order; then "SOURCE.KEY=word"
// for every engineering and project input whose source is not the default, in the same order.
QStringList engineeringSectionLines(const EngineeringSettings &settings);

// What one line of the file's engineering section did.
enum class EngineeringLineResult { Stored, OutOfRange, Ignored };

// Reads one "KEY=value" or "SOURCE.KEY=word" line into `settings`. A known key with a bad value
// sets the key's default (a source: "default") and says OutOfRange (the caller names the key);
// unknown keys and other lines are Ignored.
EngineeringLineResult readEngineeringLine(QStringView line, EngineeringSettings &settings, QString *keyName);
