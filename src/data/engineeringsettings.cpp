#include "engineeringsettings.h"

#include "textnumbers.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// clang-format off
constexpr EngineeringKeyInfo Keys[EngineeringKeyCount] = {
    {"STATIC", "Static pressure", "Static head", "%", "%", 1, 0, 0, 90, 0, false, nullptr, -1,
     "Share of the design head or pressure that does not fall with flow", "static", "static_pct", "static_pct", 0},
    {"LOAD", "Motor load at full flow", nullptr, "%", "%", 1, 100, 10, 100, 0, false, nullptr, -1,
     "Shaft power at 100 % flow as a share of the motor's rating", "load", "load_pct", "load_pct", 1},
    {"MOTORPL", "Motor part-load losses", nullptr, "", "", 1, 1, 0, 1, 1, true, nullptr, 0,
     "Motor efficiency falls at part load", "motorpl", "motor_part_load", "motor_part_load", 2},
    {"FIXEDLOSS", "Fixed share of motor losses", nullptr, "%", "%", 1, 35, 10, 80, 0, false, nullptr, -1,
     "Share of the motor's rated losses that does not depend on torque", "fixedloss", "fixed_loss_pct",
     "fixed_loss_pct", 3},
    {"DRIVEPL", "Drive part-load losses", nullptr, "", "", 1, 1, 0, 1, 1, true, nullptr, 0,
     "Drive efficiency falls at part load", "drivepl", "drive_part_load", "drive_part_load", 4},
    {"DEMAND", "Demand charge", nullptr, "$/kW per month", "$/kW per month", 1, 0, 0, 1000, 0, false, nullptr, -1,
     "Demand charge per kW of the monthly peak", "demand", "demand_charge_per_kw_month",
     "demand_charge_per_kw_month", 5},
    {"PEAKFLOW", "Flow at the billing peak", nullptr, "%", "%", 1, 0, 10, 100, 10, false, "auto", -1,
     "Flow during the monthly billing peak; empty (auto): the highest step with duty", "peakflow", "peak_flow_pct",
     "peak_flow_pct", 6},
    // The US average of 2023: an average, not a marginal factor.
    {"CO2", "Grid emission factor", nullptr, "kg CO2/kWh", "kg CO2/kWh", 1, 0.367, 0, 2, 0, false, nullptr, 3,
     "Grid emission factor (US average 2023: 0.367)", "co2", "co2_kg_per_kwh", "co2_kg_per_kwh", 7},
    {"CARBON", "Carbon price", nullptr, "$/t CO2", "$/t CO2", 1, 0, 0, 1000, 0, false, nullptr, -1,
     "Price of a tonne of CO2", "carbon", "carbon_price_per_t", "carbon_price_per_t", 8},
    {"ESCAL", "Price escalation", nullptr, "%/year", "%/year", 1, 0, -10, 20, 0, false, nullptr, -1,
     "Yearly rise of the electricity price", "escal", "escalation_pct", "escalation_pct", 9},
    {"DISCOUNT", "Discount rate", nullptr, "%/year", "%/year", 1, 5, 0, 50, 0, false, nullptr, -1,
     "Discount rate of the money over the analysis period (real or nominal, like the escalation)", "discount",
     "discount_pct", "discount_pct", 10},
    {"YEARS", "Analysis period", nullptr, "years", "years", 1, 15, 1, 40, 1, false, nullptr, 0,
     "Years analysed, no longer than the drive's service life", "years", "years", "years", 11},
    {"MAINT", "Extra drive maintenance", nullptr, "$/year", "$/year", 1, 0, -100000, 100000, 0, false, nullptr, -1,
     "Extra yearly maintenance of the drive (negative: less)", "maint", "maintenance_per_year",
     "maintenance_per_year", 12},
    {"MOTORSRC", "Motor efficiency from", nullptr, "", "", 1, 0, 0, 1, 1, false, nullptr, 0,
     "The motor's rated efficiency from the project's nameplate value or from its IE class", "motorsrc",
     "motor_source", "motor_source", 13, "nameplate|class"},
    {"MOTORCLASS", "Motor IE class", nullptr, "", "", 1, 2, 0, 3, 1, false, nullptr, 0,
     "The motor's efficiency class (IEC 60034-30-1)", "motorclass", "motor_class", "motor_class", 14,
     "IE1|IE2|IE3|IE4"},
    {"POLES", "Motor poles", nullptr, "poles", "poles", 1, 4, 2, 8, 2, false, nullptr, 0,
     "The motor's number of poles", "poles", "motor_poles", "motor_poles", 15, nullptr, 0, 0, false, nullptr, false, 0, false,
     true},
    {"FREQ", "Supply frequency", nullptr, "Hz", "Hz", 1, 50, 50, 60, 10, false, nullptr, 0,
     "The motor's rated supply frequency", "freq", "supply_frequency_hz", "supply_frequency_hz", 16, nullptr, 0, 0,
     false, nullptr, false, 0, false, true},
    {"DRIVESRC", "Drive losses from", nullptr, "", "", 1, 0, 0, 1, 1, false, nullptr, 0,
     "The drive's losses from the generic table by motor size and load or from the maker's eight declared points",
     "drivesrc", "drive_source", "drive_source", 17, "generic|declared"},
    {"DRIVEKVA", "Drive rated output", nullptr, "kVA", "kVA", 1, 0, 0.1, 10000, 0, false, "auto", -1,
     "The drive's rated apparent output power; empty (auto): motor kW / (rated efficiency × 0.85)", "drivekva",
     "drive_rated_kva", "drive_rated_kva", 18},
    {"DRIVELOSS", "Declared drive losses", nullptr, "%", "%", 1, 0, 0, 100, 0, false, nullptr, -1,
     "The drive's losses in % of its rated apparent output at (0;25) (0;50) (0;100) (50;25) (50;50) (50;100) "
     "(90;50) (90;100), % frequency; % torque current",
     "driveloss", "drive_declared_losses_pct", "drive_declared_losses_pct", 19, nullptr, 8},
    // The data-sheet curve: values in SI as the file keeps them (m³/h, m or Pa, kW, rpm).
    {"CURVE", "Machine curve", nullptr, "", "", 1, 0, 0, 1, 1, false, nullptr, 0,
     "The machine's curve: the generic one or the maker's data sheet", "curve", "curve", "curve", 100,
     "generic|datasheet", 0, 0, true},
    {"CURVEPTS", "Data sheet points", nullptr, "", "", 1, 0, 0, 0, 0, false, nullptr, -1,
     "The data sheet's points at rated speed: flow (m³/h), head (m) or pressure (Pa), and efficiency (%) or shaft power (kW)",
     "curvepts", "curve_points", "curve_points", 101, nullptr, 0, EngineeringListItemArity, true},
    {"CURVEKIND", "Points give", nullptr, "", "", 1, 0, 0, 1, 1, false, nullptr, 0,
     "What the points' third value is: efficiency in % or shaft power in kW", "curvekind", "curve_kind",
     "curve_kind", 102, "eff|power", 0, 0, true},
    {"RATEDRPM", "Rated speed", nullptr, "rpm", "rpm", 1, 0, 100, 100000, 0, false, "auto", -1,
     "Rated speed of the data sheet; empty (auto): not given, speeds in % only", "ratedrpm", "rated_rpm",
     "rated_rpm", 103, nullptr, 0, 0, true},
    {"SG", "Specific gravity", nullptr, "", "", 1, 1, 0.5, 3, 0, false, nullptr, -1,
     "Specific gravity of the pumped liquid (water 1: 998.2 kg/m³)", "sg", "specific_gravity", "specific_gravity",
     104, nullptr, 0, 0, true},
    {"DESIGNFLOW", "Design flow", nullptr, "m³/h", "m³/h", 1, 0, 0, 1000000, 0, false, nullptr, -1,
     "Flow at the 100 % step of the duty cycle", "designflow", "design_flow_m3h", "design_flow_m3h", 105, nullptr,
     0, 0, true},
    {"DESIGNHEAD", "Design pressure", "Design head", "Pa", "Pa", 1, 0, 0, 1000000, 0, false, nullptr, -1,
     "The system's need at the design flow (m for pumps, Pa for fans)", "designhead", "design_head", "design_head", 106, nullptr, 0, 0, true,
     "m"},
    {"STATICHEAD", "System static pressure", "System static head", "Pa", "Pa", 1, 0, 0, 1000000, 0, false, nullptr,
     -1, "The system's need at zero flow (m for pumps, Pa for fans)", "statichead", "static_head", "static_head", 107, nullptr, 0, 0, true, "m"},
    {"SYSEXP", "System curve exponent", nullptr, "", "", 1, 2, 1.5, 2, 0, false, nullptr, -1,
     "Exponent of flow in the system curve's friction part", "sysexp", "system_exponent", "system_exponent", 108,
     nullptr, 0, 0, true},
    {"CONTROL", "Drive control", nullptr, "", "", 1, 0, 0, 2, 1, false, nullptr, 0,
     "What sets the drive's speed: the system curve, a constant set-point pressure or one proportional to flow",
     "control", "control", "control", 109, "system|pressure|proportional", 0, 0, true},
    {"SETHEAD", "Set-point pressure", "Set-point head", "Pa", "Pa", 1, 0, 0.001, 1000000, 0, false, "auto", -1,
     "Set-point of pressure control, at least the design head (m or Pa); empty (auto): the design head", "sethead",
     "set_head", "set_head", 110, nullptr, 0, 0, true, "m"},
    {"PROPSHARE", "Set-point share at zero flow", nullptr, "%", "%", 1, 50, 0, 100, 0, false, nullptr, -1,
     "Share of the set-point held at zero flow by proportional control", "propshare", "prop_share_pct",
     "prop_share_pct", 111, nullptr, 0, 0, true},
    {"MINSPEED", "Minimum speed", nullptr, "%", "%", 1, 0, 0, 90, 0, false, nullptr, -1,
     "Lowest speed of the drive, % of rated", "minspeed", "min_speed_pct", "min_speed_pct", 112, nullptr, 0, 0,
     true},
    {"BELOWMIN", "Below minimum speed", nullptr, "", "", 1, 0, 0, 1, 1, false, nullptr, 0,
     "Below the minimum speed the machine cycles on and off or recirculates the surplus", "belowmin",
     "below_min_speed", "below_min_speed", 113, "cycle|recirculate", 0, 0, true},
    {"PUMPS", "Machines in parallel", "Pumps in parallel", "", "", 1, 1, 1, 6, 1, false, nullptr, 0,
     "Identical machines in parallel on drives at one speed", "pumps", "units", "units", 114, nullptr, 0, 0, true},
    // The tariff: periods by hour of weekdays and weekend days (24 numbers, or 12 × 24 by month).
    {"TARIFF", "Tariff", nullptr, "", "", 1, 0, 0, 1, 1, false, nullptr, 0,
     "Flat: one price per kWh and one demand charge; periods: energy and demand billed by the hour's period",
     "tariff", "tariff", "tariff", 200, "flat|periods", 0, 0, false, nullptr, true},
    {"ENERGYWD", "Weekday energy periods", nullptr, "", "", 1, 1, 1, 12, 1, false, nullptr, 0,
     "The energy period of each weekday hour from 0:00; empty: period 1 all day", "energywd",
     "energy_periods_weekday", "energy_periods_weekday", 201, nullptr, 24, 0, false, nullptr, true, 0, true},
    {"ENERGYWE", "Weekend energy periods", nullptr, "", "", 1, 1, 1, 12, 1, false, nullptr, 0,
     "The energy period of each weekend hour from 0:00; empty: period 1 all day", "energywe",
     "energy_periods_weekend", "energy_periods_weekend", 202, nullptr, 24, 0, false, nullptr, true, 0, true},
    {"DEMANDWD", "Weekday demand periods", nullptr, "", "", 1, 0, 0, 12, 1, false, nullptr, 0,
     "The demand period of each weekday hour from 0:00, 0 for none; empty: none", "demandwd",
     "demand_periods_weekday", "demand_periods_weekday", 203, nullptr, 24, 0, false, nullptr, true, 0, true},
    {"DEMANDWE", "Weekend demand periods", nullptr, "", "", 1, 0, 0, 12, 1, false, nullptr, 0,
     "The demand period of each weekend hour from 0:00, 0 for none; empty: none", "demandwe",
     "demand_periods_weekend", "demand_periods_weekend", 204, nullptr, 24, 0, false, nullptr, true, 0, true},
    {"RUNWD", "Weekday running hours", nullptr, "", "", 1, 0, 0, 1, 1, false, nullptr, 0,
     "Whether the machine runs in each weekday hour from 0:00 (1 or 0); empty: the project's hours per day "
     "from 0:00 and days per week from Monday",
     "runwd", "running_weekday", "running_weekday", 205, nullptr, 24, 0, false, nullptr, true, 0, true},
    {"RUNWE", "Weekend running hours", nullptr, "", "", 1, 0, 0, 1, 1, false, nullptr, 0,
     "Whether the machine runs in each weekend hour from 0:00 (1 or 0); empty: the project's hours per day "
     "from 0:00 and days per week from Monday",
     "runwe", "running_weekend", "running_weekend", 206, nullptr, 24, 0, false, nullptr, true, 0, true},
    {"ENERGYPRICE", "Energy prices", nullptr, "$/kWh", "$/kWh", 1, 0, 0, 10, 0, false, nullptr, -1,
     "The price of a kWh in each energy period; empty: the project's price in every period", "energyprice",
     "energy_prices_per_kwh", "energy_prices_per_kwh", 207, nullptr, 12, 0, false, nullptr, true, 1},
    {"DEMANDPRICE", "Demand charges by period", nullptr, "$/kW per month", "$/kW per month", 1, 0, 0, 1000, 0, false,
     nullptr, -1, "The charge per kW of the month's highest demand in each demand period", "demandprice",
     "demand_prices_per_kw_month", "demand_prices_per_kw_month", 208, nullptr, 12, 0, false, nullptr, true, 1},
    {"FLATDEMAND", "Flat demand charge by month", nullptr, "$/kW per month", "$/kW per month", 1, 0, 0, 1000, 0,
     false, nullptr, -1, "The charge per kW of the month's highest demand in any hour, January to December; "
     "empty: the demand charge every month",
     "flatdemand", "flat_demand_by_month", "flat_demand_by_month", 209, nullptr, 12, 0, false, nullptr, true},
    {"FIXED", "Fixed charge", nullptr, "$/month", "$/month", 1, 0, 0, 1000000, 0, false, nullptr, -1,
     "The fixed monthly charge of the bill, the same for every method", "fixed", "fixed_charge_per_month",
     "fixed_charge_per_month", 210, nullptr, 0, 0, false, nullptr, true},
    {"RATCHET", "Demand ratchet", nullptr, "%", "%", 1, 0, 0, 100, 0, false, nullptr, -1,
     "Share of the highest demand of the previous 11 months billed at least", "ratchet", "ratchet_pct",
     "ratchet_pct", 211, nullptr, 0, 0, false, nullptr, true},
};
// clang-format on

// A number as plain decimals, the shortest that reads back exactly.
QString plainNumber(double value) { return QString::number(value + 0.0, 'f', QLocale::FloatingPointShortest); }

// Lines of the section that say where an input came from begin so.
const QString SourcePrefix = QStringLiteral("SOURCE.");

bool isWord(QStringView text, const char *word) { return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; }

bool isWord(QStringView text, const QString &word) { return text.compare(word, Qt::CaseInsensitive) == 0; }

// A field's text read leniently, as the analysis window's fields are: empty or "-" is 0.
double typedNumber(QStringView text)
{
    const QStringView t = text.trimmed();
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok)
        return v;
    qsizetype end = 0;
    while (end < t.size() && (t[end].isDigit() || t[end] == QLatin1Char('.') || (end == 0 && t[end] == QLatin1Char('-'))))
        ++end;
    const double lead = t.left(end).toDouble(&ok);
    return ok ? lead : 0;
}

} // namespace

const EngineeringKeyInfo &engineeringKeyInfo(EngineeringKey key) { return Keys[static_cast<int>(key)]; }

std::array<EngineeringKey, EngineeringKeyCount> engineeringKeysInReportOrder()
{
    std::array<EngineeringKey, EngineeringKeyCount> keys{};
    for (int i = 0; i < EngineeringKeyCount; ++i)
        keys[static_cast<size_t>(i)] = static_cast<EngineeringKey>(i);
    std::stable_sort(keys.begin(), keys.end(), [](EngineeringKey a, EngineeringKey b) {
        return engineeringKeyInfo(a).reportOrder < engineeringKeyInfo(b).reportOrder;
    });
    return keys;
}

std::optional<EngineeringKey> engineeringKeyNamed(QStringView name)
{
    const QStringView trimmed = name.trimmed();
    for (int i = 0; i < EngineeringKeyCount; ++i)
        if (isWord(trimmed, Keys[i].name))
            return static_cast<EngineeringKey>(i);
    return std::nullopt;
}

QStringList engineeringChoiceWords(EngineeringKey key)
{
    const char *choices = engineeringKeyInfo(key).choices;
    return choices ? QString::fromLatin1(choices).split(QLatin1Char('|')) : QStringList();
}

std::vector<double> engineeringPickedValues(EngineeringKey key)
{
    const EngineeringKeyInfo &info = engineeringKeyInfo(key);
    std::vector<double> values;
    if (info.pickedFromValues && info.step > 0)
        for (double v = info.minimum; v <= info.maximum; v += info.step)
            values.push_back(v);
    return values;
}

bool isEngineeringList(EngineeringKey key)
{
    const EngineeringKeyInfo &info = engineeringKeyInfo(key);
    return info.listLength > 0 || info.listItemArity > 0;
}

bool isEngineeringProjectOnly(EngineeringKey key)
{
    const EngineeringKeyInfo &info = engineeringKeyInfo(key);
    return info.curvePage || info.tariffPage;
}

QString engineeringKeyUnitFor(EngineeringKey key, ApplicationKind kind)
{
    const EngineeringKeyInfo &info = engineeringKeyInfo(key);
    return kind == ApplicationKind::Pump && info.pumpUnit ? QString::fromUtf8(info.pumpUnit) : engineeringKeyUnit(key);
}

QString engineeringKeyLabel(EngineeringKey key, ApplicationKind kind)
{
    const EngineeringKeyInfo &info = engineeringKeyInfo(key);
    return QString::fromUtf8(kind == ApplicationKind::Pump && info.pumpLabel ? info.pumpLabel : info.label);
}

QString engineeringKeyUnit(EngineeringKey key, bool si)
{
    const EngineeringKeyInfo &info = engineeringKeyInfo(key);
    return QString::fromUtf8(si ? info.siUnit : info.usUnit);
}

QString engineeringRangeText(EngineeringKey key)
{
    const EngineeringKeyInfo &info = engineeringKeyInfo(key);
    if (info.onOff)
        return QStringLiteral("on or off (1 or 0)");
    if (info.choices) {
        QStringList words = engineeringChoiceWords(key);
        const QString last = words.takeLast();
        return words.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
    }
    if (info.listItemArity > 0)
        return QStringLiteral("%1 to %2 points flow:head:eff or flow:head:kW, separated by ;")
            .arg(EngineeringListItemsMin)
            .arg(EngineeringListItemsMax);
    if (info.listByMonth)
        return QStringLiteral("%1 whole numbers from %2 to %3 (or %4 × %1 by month) separated by ;")
            .arg(info.listLength)
            .arg(plainNumber(info.minimum), plainNumber(info.maximum))
            .arg(EngineeringListMonths);
    if (info.listMinLength > 0)
        return QStringLiteral("%1 to %2 numbers from %3 to %4 %5 separated by ;")
            .arg(info.listMinLength)
            .arg(info.listLength)
            .arg(plainNumber(info.minimum), plainNumber(info.maximum), engineeringKeyUnit(key));
    if (info.listLength > 0)
        return QStringLiteral("%1 numbers from %2 to %3 %4 separated by ;")
            .arg(info.listLength)
            .arg(plainNumber(info.minimum), plainNumber(info.maximum), engineeringKeyUnit(key));
    QString text = QStringLiteral("%1 to %2 %3")
                       .arg(plainNumber(info.minimum), plainNumber(info.maximum), engineeringKeyUnit(key))
                       .trimmed();
    if (info.step > 0)
        text += QStringLiteral(", in steps of ") + plainNumber(info.step);
    if (info.autoWord)
        text += QStringLiteral(", or ") + QLatin1String(info.autoWord);
    return text;
}

QString engineeringKeyHint(EngineeringKey key)
{
    const EngineeringKeyInfo &info = engineeringKeyInfo(key);
    const QString meaning = QString::fromUtf8(info.hint);
    return info.onOff ? meaning : QStringLiteral("%1 (%2)").arg(meaning, engineeringRangeText(key));
}

std::optional<double> parseEngineeringValue(EngineeringKey key, QStringView text)
{
    const EngineeringKeyInfo &info = engineeringKeyInfo(key);
    const QStringView t = text.trimmed();
    if (info.onOff) {
        if (isWord(t, "on") || isWord(t, "true"))
            return 1.0;
        if (isWord(t, "off") || isWord(t, "false"))
            return 0.0;
    }
    if (info.autoWord && isWord(t, info.autoWord))
        return 0.0;
    if (info.choices) {
        const QStringList words = engineeringChoiceWords(key);
        for (int i = 0; i < words.size(); ++i)
            if (isWord(t, words[i]))
                return double(i);
        return std::nullopt;
    }
    if (isEngineeringList(key))
        return std::nullopt;
    const std::optional<double> v = readDecimalStrict(t);
    if (!v || !std::isfinite(*v) || *v < info.minimum || *v > info.maximum)
        return std::nullopt;
    if (info.step > 0 && std::fmod(*v, info.step) != 0)
        return std::nullopt;
    return *v + 0.0; // no negative zero in the file
}

namespace {

// Items of `arity` numbers, ':' between the numbers and ';' between the items, flattened.
std::optional<std::vector<double>> parseItemList(int arity, QStringView text)
{
    std::vector<double> numbers;
    int items = 0;
    for (QStringView item : text.tokenize(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (item.trimmed().isEmpty())
            continue;
        int n = 0;
        for (QStringView number : item.tokenize(QLatin1Char(':'))) {
            const std::optional<double> v = readDecimalStrict(number);
            if (!v || !std::isfinite(*v))
                return std::nullopt;
            numbers.push_back(*v + 0.0);
            ++n;
        }
        if (n != arity)
            return std::nullopt;
        ++items;
    }
    if (items > 0 && (items < EngineeringListItemsMin || items > EngineeringListItemsMax))
        return std::nullopt;
    return numbers;
}

} // namespace

std::optional<std::vector<double>> parseEngineeringList(EngineeringKey key, QStringView text)
{
    const EngineeringKeyInfo &info = engineeringKeyInfo(key);
    if (info.listItemArity > 0)
        return parseItemList(info.listItemArity, text);
    if (info.listLength <= 0)
        return std::nullopt;
    static const QRegularExpression separators(QStringLiteral("[;,\\t\\r\\n ]+"));
    const QStringList parts = text.toString().split(separators, Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return std::vector<double>{};
    const qsizetype count = parts.size();
    const bool lengthTaken = info.listMinLength > 0 ? count >= info.listMinLength && count <= info.listLength
                                                    : count == info.listLength
                                                          || (info.listByMonth
                                                              && count == EngineeringListMonths * info.listLength);
    if (!lengthTaken)
        return std::nullopt;
    std::vector<double> numbers;
    for (const QString &part : parts) {
        const std::optional<double> v = readDecimalStrict(part);
        if (!v || !std::isfinite(*v) || *v < info.minimum || *v > info.maximum)
            return std::nullopt;
        if (info.step > 0 && std::fmod(*v, info.step) != 0)
            return std::nullopt;
        numbers.push_back(*v + 0.0);
    }
    return numbers;
}

std::optional<std::vector<double>> parseEngineeringListTable(EngineeringKey key, QStringView text)
{
    const EngineeringKeyInfo &info = engineeringKeyInfo(key);
    if (info.listLength <= 0)
        return std::nullopt;
    if (std::optional<std::vector<double>> plain = parseEngineeringList(key, text); plain && !plain->empty())
        return plain;
    std::vector<double> numbers;
    static const QRegularExpression bracketed(QStringLiteral("\\([^)]*\\)"));
    for (QStringView line : text.split(QLatin1Char('\n'))) {
        // Labels in brackets, "(0;25)", hold separators of their own.
        const QString cleaned = line.toString().remove(bracketed);
        const QStringView row = QStringView(cleaned).trimmed();
        // Cells by ';' or tab where the row has them (a decimal comma then), else by ','.
        const bool semicolons = row.contains(QLatin1Char(';')) || row.contains(QLatin1Char('\t'));
        const QList<QStringView> cells = semicolons ? row.split(QRegularExpression(QStringLiteral("[;\t]")))
                                                    : row.split(QLatin1Char(','));
        for (auto cell = cells.crbegin(); cell != cells.crend(); ++cell) {
            QString t = cell->trimmed().toString();
            t.remove(QLatin1Char('"'));
            if (semicolons)
                t.replace(QLatin1Char(','), QLatin1Char('.'));
            if (t.isEmpty())
                continue;
            if (const std::optional<double> v = readDecimalStrict(t); v && std::isfinite(*v))
                numbers.push_back(*v + 0.0);
            break;
        }
    }
    if (static_cast<int>(numbers.size()) != info.listLength)
        return std::nullopt;
    for (double v : numbers)
        if (v < info.minimum || v > info.maximum)
            return std::nullopt;
    return numbers;
}

QString engineeringValueText(EngineeringKey key, double value)
{
    const QStringList words = engineeringChoiceWords(key);
    const int index = static_cast<int>(value);
    if (!words.isEmpty() && index >= 0 && index < words.size())
        return words[index];
    return plainNumber(value);
}

QString engineeringNumberText(double value) { return plainNumber(value); }

bool isEngineeringAuto(EngineeringKey key, double value) { return engineeringKeyInfo(key).autoWord && value == 0; }

QString engineeringSetText(EngineeringKey key, double value)
{
    const EngineeringKeyInfo &info = engineeringKeyInfo(key);
    if (info.onOff)
        return value != 0 ? QStringLiteral("on") : QStringLiteral("off");
    if (isEngineeringAuto(key, value))
        return QLatin1String(info.autoWord);
    return engineeringValueText(key, value);
}

double engineeringFieldValue(EngineeringKey key, QStringView text, double filePerShown)
{
    const EngineeringKeyInfo &info = engineeringKeyInfo(key);
    if (info.choices)
        return parseEngineeringValue(key, text).value_or(info.defaultValue);
    const double typed = typedNumber(text) * filePerShown;
    if (info.autoWord && typed == 0)
        return 0;
    double v = std::clamp(typed, info.minimum, info.maximum);
    if (info.step > 0)
        v = std::clamp(std::round(v / info.step) * info.step, info.minimum, info.maximum);
    return v + 0.0;
}

bool engineeringFieldOutOfRange(EngineeringKey key, QStringView text, double filePerShown)
{
    const EngineeringKeyInfo &info = engineeringKeyInfo(key);
    if (info.choices)
        return !parseEngineeringValue(key, text);
    const double typed = typedNumber(text) * filePerShown;
    if (info.autoWord && typed == 0)
        return false;
    return typed < info.minimum || typed > info.maximum;
}

QString engineeringFieldText(EngineeringKey key, double value)
{
    return isEngineeringAuto(key, value) ? QString() : engineeringValueText(key, value);
}

std::array<double, EngineeringKeyCount> EngineeringSettings::defaults()
{
    std::array<double, EngineeringKeyCount> v{};
    for (int i = 0; i < EngineeringKeyCount; ++i)
        v[i] = Keys[i].defaultValue;
    return v;
}

QString engineeringSettingText(const EngineeringSettings &settings, EngineeringKey key)
{
    if (!isEngineeringList(key))
        return engineeringSetText(key, settings.value(key));
    const int arity = engineeringKeyInfo(key).listItemArity;
    QStringList numbers;
    QString text;
    for (double v : settings.list(key)) {
        numbers << plainNumber(v);
        if (arity > 0 && numbers.size() == arity) {
            text += (text.isEmpty() ? QString() : QStringLiteral(";")) + numbers.join(QLatin1Char(':'));
            numbers.clear();
        }
    }
    return arity > 0 ? text : numbers.join(QLatin1Char(';'));
}

void copyCurvePageInputs(const EngineeringSettings &from, EngineeringSettings &to)
{
    for (int i = 0; i < EngineeringKeyCount; ++i) {
        const auto key = static_cast<EngineeringKey>(i);
        if (engineeringKeyInfo(key).curvePage) {
            to.set(key, from.value(key));
            to.setList(key, from.list(key));
            to.setSource(key, from.source(key));
        }
    }
}

bool setEngineeringSetting(EngineeringSettings &settings, EngineeringKey key, QStringView text)
{
    if (isEngineeringList(key)) {
        std::optional<std::vector<double>> numbers = parseEngineeringList(key, text);
        if (numbers)
            settings.setList(key, std::move(*numbers));
        return numbers.has_value();
    }
    const std::optional<double> v = parseEngineeringValue(key, text);
    if (v)
        settings.set(key, *v);
    return v.has_value();
}

QStringList engineeringSectionLines(const EngineeringSettings &settings)
{
    QStringList lines;
    for (int i = 0; i < EngineeringKeyCount; ++i) {
        const auto key = static_cast<EngineeringKey>(i);
        // The file keeps numbers only: the auto word is for the command line.
        if (!settings.isDefault(key))
            lines << QLatin1String(Keys[i].name) + QLatin1Char('=')
                         + (isEngineeringList(key) ? engineeringSettingText(settings, key)
                                                   : engineeringValueText(key, settings.value(key)));
    }
    const auto sourceLine = [&lines](const char *name, InputSource source) {
        if (source != InputSource::Default)
            lines << SourcePrefix + QLatin1String(name) + QLatin1Char('=') + QLatin1String(inputSourceKey(source));
    };
    for (int i = 0; i < EngineeringKeyCount; ++i)
        sourceLine(Keys[i].name, settings.sources[static_cast<size_t>(i)]);
    for (int i = 0; i < ProjectInputCount; ++i)
        sourceLine(projectInputInfo(static_cast<ProjectInput>(i)).name, settings.projectSources[static_cast<size_t>(i)]);
    return lines;
}

namespace {

// A "SOURCE.KEY=word" line: the source of an engineering or a project input.
EngineeringLineResult readSourceLine(QStringView name, QStringView value, EngineeringSettings &settings,
                                     QString *keyName)
{
    InputSource *target = nullptr;
    if (const std::optional<EngineeringKey> key = engineeringKeyNamed(name))
        target = &settings.sources[static_cast<size_t>(*key)];
    for (int i = 0; !target && i < ProjectInputCount; ++i)
        if (isWord(name.trimmed(), projectInputInfo(static_cast<ProjectInput>(i)).name))
            target = &settings.projectSources[static_cast<size_t>(i)];
    if (!target)
        return EngineeringLineResult::Ignored;
    if (keyName)
        *keyName = SourcePrefix + name.trimmed().toString().toUpper();
    const std::optional<InputSource> source = inputSourceNamed(value);
    *target = source.value_or(InputSource::Default);
    return source ? EngineeringLineResult::Stored : EngineeringLineResult::OutOfRange;
}

} // namespace

EngineeringLineResult readEngineeringLine(QStringView line, EngineeringSettings &settings, QString *keyName)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return EngineeringLineResult::Ignored;
    if (const QStringView name = line.left(eq).trimmed(); name.startsWith(SourcePrefix, Qt::CaseInsensitive))
        return readSourceLine(name.mid(SourcePrefix.size()), line.mid(eq + 1), settings, keyName);
    const std::optional<EngineeringKey> key = engineeringKeyNamed(line.left(eq));
    if (!key)
        return EngineeringLineResult::Ignored;
    if (keyName)
        *keyName = QLatin1String(engineeringKeyInfo(*key).name);
    // The file keeps numbers only: the auto word is for the command line.
    const QStringView value = line.mid(eq + 1);
    const EngineeringKeyInfo &info = engineeringKeyInfo(*key);
    if (isEngineeringList(*key)) {
        if (setEngineeringSetting(settings, *key, value))
            return EngineeringLineResult::Stored;
        settings.setList(*key, {});
        return EngineeringLineResult::OutOfRange;
    }
    const std::optional<double> v = info.autoWord && isWord(value.trimmed(), info.autoWord)
                                        ? std::nullopt
                                        : parseEngineeringValue(*key, value);
    if (v) {
        settings.set(*key, *v);
        return EngineeringLineResult::Stored;
    }
    settings.set(*key, info.defaultValue);
    return EngineeringLineResult::OutOfRange;
}
