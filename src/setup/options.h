#pragma once

#include <QString>

#include <array>

#include "settingskeys.h"

class SettingsStore;

// The six efficiency-factor tables, in load/save/reset order.
enum class EfficiencyTable { Vfd, Damper, InletVane, Valve, Custom1, Custom2 };
inline constexpr int EfficiencyTableCount = 6;
inline constexpr int FlowStepCount = 10;
using FactorTable = std::array<double, FlowStepCount>; // entry 0 is 100 % flow
// The smallest factor the estimation divides by: anything closer to 0 shows as 0.000 in every
// field and counts as 0.
inline constexpr double SmallestFactor = 0.0005;

// Item name of one entry: prefix and flow percentage, "DE50".
QString tableItem(EfficiencyTable table, int step);
// Built-in default text of one entry ("0.7683").
QString tableDefaultText(EfficiencyTable table, int step);
// A table entry as every field shows it: fixed notation with three decimals.
QString factorText(double factor);

// Program options held in memory for the whole run.
struct ProgramOptions
{
    std::array<FactorTable, EfficiencyTableCount> tables{};
    bool damperSelected = false;
    bool inletVaneSelected = false;
    bool valveSelected = false;
    bool custom1InUse = false;
    bool custom2InUse = false;
    QString custom1Title;
    QString custom2Title;
    std::array<bool, OptionFlagCount> flags{}; // L1 … L7, indexed by OptionFlag
    QString logoFileName;
    QString closingLine1;
    QString closingLine2;
    // The report's optional third page "Engineering Analysis" (SETUP/ENGINEERING/REPORTPAGE).
    bool engineeringReportPage = false;

    const FactorTable &table(EfficiencyTable t) const { return tables[static_cast<int>(t)]; }
    FactorTable &table(EfficiencyTable t) { return tables[static_cast<int>(t)]; }
    bool flag(OptionFlag f) const { return flags[static_cast<int>(f)]; }
    void setFlag(OptionFlag f, bool on) { flags[static_cast<int>(f)] = on; }
    // L1 "Show Customer Information on final report"
    bool showCustomerInfo() const { return flag(OptionFlag::ShowCustomerInfo); }
    // L2 "Show Title"
    bool showTitle() const { return flag(OptionFlag::ShowTitle); }
    // L3 "Use custom logo"
    bool useCustomLogo() const { return flag(OptionFlag::UseCustomLogo); }
    // L4 "Round of prices on final quote (price = $100, instead of $100.41)"
    bool roundPrices() const { return flag(OptionFlag::RoundPrices); }
    // L5 "Automatic Quote Follow Up Check during start-up"
    bool quoteFollowUp() const { return flag(OptionFlag::QuoteFollowUp); }
    // L6 "Welcome message"
    bool welcomeAtStart() const { return flag(OptionFlag::WelcomeAtStart); }
    // L7 "Use  paper with pre-printed letterhead"
    bool letterheadPaper() const { return flag(OptionFlag::LetterheadPaper); }
    double driveEfficiency() const { return table(EfficiencyTable::Vfd)[0]; }
};

// The setup dialog's field contents. The preparer and company texts live only here: the report
// prints them as they stand in the dialog.
struct SetupFields
{
    std::array<std::array<QString, FlowStepCount>, EfficiencyTableCount> tables;
    QString customTitle1, customTitle2;
    bool damperSelect = false, inletVaneSelect = false, valveSelect = false;
    bool cust1Select = false, cust2Select = false;
    std::array<bool, OptionFlagCount> flags{}; // check boxes L1 … L7, indexed by OptionFlag
    QString logoFileName;                      // LOGOFILEN
    QString closingLine1, closingLine2;
    bool engineeringReportPage = false;
    QString preparer; // PRBY
    QString company;  // CompanyInfo
};

// Store to memory: every option, plus the dialog's logo, closing-line, preparer and company fields.
// A table item that does not read as a number, or reads as one outside 0 … 1, is rewritten with
// its default text; the store keeps a notice naming each item found out of range.
bool Load_OPT(SettingsStore &store, ProgramOptions &options, SetupFields &fields);
// Dialog fields to store and memory.
bool Save_Opt(SettingsStore &store, const SetupFields &fields, ProgramOptions &options);
// Built-in tables into memory and the dialog's table fields; nothing is written to the store.
void ResetEfficiencyDefaults(ProgramOptions &options, SetupFields &fields);
// The dialog's fields as its show fills them from memory (check boxes, tables, titles, selections,
// logo, closing lines); the preparer and company texts are read from the store.
void FillSetupFields(SettingsStore &store, const ProgramOptions &options, SetupFields &fields);
// The repair made when a table field is left: read as a number, limited to 0 … 1, three decimals.
QString repairFactorField(const QString &text);
