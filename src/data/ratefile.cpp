#include "ratefile.h"

#include "inputfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

// Rate exports are a few hundred kB at most.
constexpr qint64 RateFileLimit = qint64{8} * 1024 * 1024;
constexpr int Months = 12;
constexpr int Hours = 24;
constexpr int MostPeriods = 12;

QString number(double v) { return engineeringNumberText(v); }

// The first tier's price of each period: rate + adj; notes when a period has tiers.
std::optional<std::vector<double>> firstTierPrices(const QJsonValue &structure, const QString &name, QStringList &notes,
                                                   QString &error)
{
    const QJsonArray periods = structure.toArray();
    if (periods.isEmpty() || periods.size() > MostPeriods) {
        error = QStringLiteral("%1 must hold 1 to %2 periods.").arg(name).arg(MostPeriods);
        return std::nullopt;
    }
    std::vector<double> prices;
    bool tiers = false;
    for (qsizetype p = 0; p < periods.size(); ++p) {
        const QJsonArray tierList = periods[p].toArray();
        const QJsonObject tier = tierList.isEmpty() ? QJsonObject() : tierList[0].toObject();
        if (!tier.value(QLatin1String("rate")).isDouble()) {
            error = QStringLiteral("%1: period %2 has no rate.").arg(name).arg(p);
            return std::nullopt;
        }
        tiers = tiers || tierList.size() > 1;
        // rate + adj to a billionth of a dollar: 0.135 + 0.01 is 0.145, as the tariff states it.
        const double price = tier.value(QLatin1String("rate")).toDouble() + tier.value(QLatin1String("adj")).toDouble();
        prices.push_back(std::round(price * 1e9) / 1e9);
    }
    if (tiers)
        notes << QStringLiteral("%1: tiers are not modelled; the first tier's price is used.").arg(name);
    return prices;
}

// A 12 × 24 schedule of period numbers below `periods`, as the settings keep it: from 1, one
// day of 24 hours when every month is the same.
std::optional<QString> schedule(const QJsonValue &value, const QString &name, int periods, QString &error)
{
    const QJsonArray months = value.toArray();
    if (months.size() != Months) {
        error = QStringLiteral("%1 must hold 12 months of 24 hours.").arg(name);
        return std::nullopt;
    }
    std::vector<QStringList> rows;
    for (int m = 0; m < Months; ++m) {
        const QJsonArray hours = months[m].toArray();
        if (hours.size() != Hours) {
            error = QStringLiteral("%1: month %2 does not hold 24 hours.").arg(name).arg(m + 1);
            return std::nullopt;
        }
        QStringList row;
        for (const QJsonValue &h : hours) {
            const int p = h.toInt(-1);
            if (!h.isDouble() || p < 0 || p >= periods || p != h.toDouble()) {
                error = QStringLiteral("%1: month %2 names a period the rate does not have.").arg(name).arg(m + 1);
                return std::nullopt;
            }
            row << QString::number(p + 1);
        }
        rows.push_back(row);
    }
    const bool sameEveryMonth = std::all_of(rows.begin(), rows.end(), [&](const QStringList &r) { return r == rows[0]; });
    if (sameEveryMonth)
        return rows[0].join(QLatin1Char(';'));
    QStringList all;
    for (const QStringList &r : rows)
        all << r;
    return all.join(QLatin1Char(';'));
}

// The fixed charge per month: fixedmonthlycharge, or fixedchargefirstmeter in $/month or $/day.
std::optional<double> fixedPerMonth(const QJsonObject &rate, QString &error)
{
    if (rate.contains(QLatin1String("fixedmonthlycharge")))
        return rate.value(QLatin1String("fixedmonthlycharge")).toDouble();
    if (!rate.contains(QLatin1String("fixedchargefirstmeter")))
        return 0.0;
    const double charge = rate.value(QLatin1String("fixedchargefirstmeter")).toDouble();
    const QString units = rate.value(QLatin1String("fixedchargeunits")).toString(QStringLiteral("$/month"));
    if (units == QLatin1String("$/month"))
        return charge;
    if (units == QLatin1String("$/day"))
        return charge * 365 / Months;
    error = QStringLiteral("fixedchargeunits %1 is not a charge per month or per day.").arg(units);
    return std::nullopt;
}

} // namespace

RateFile ReadRateJson(const QByteArray &bytes)
{
    RateFile r;
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        r.error = QStringLiteral("The rate file is no JSON: %1 at byte %2.")
                      .arg(parseError.errorString())
                      .arg(parseError.offset);
        return r;
    }
    QJsonObject rate = doc.object();
    if (doc.isArray())
        rate = doc.array().first().toObject();
    else if (rate.value(QLatin1String("items")).isArray())
        rate = rate.value(QLatin1String("items")).toArray().first().toObject();
    if (rate.isEmpty()) {
        r.error = QStringLiteral("The rate file holds no rate.");
        return r;
    }
    // What an energy rate cannot do without, and what goes with a demand rate.
    QStringList required{QStringLiteral("energyratestructure"), QStringLiteral("energyweekdayschedule"),
                         QStringLiteral("energyweekendschedule")};
    if (rate.contains(QLatin1String("demandratestructure")))
        required << QStringLiteral("demandweekdayschedule") << QStringLiteral("demandweekendschedule");
    if (rate.contains(QLatin1String("flatdemandstructure")))
        required << QStringLiteral("flatdemandmonths");
    QStringList missing;
    for (const QString &name : required)
        if (!rate.contains(name))
            missing << name;
    if (!missing.isEmpty()) {
        r.error = QStringLiteral("The rate file lacks %1.").arg(missing.join(QStringLiteral(", ")));
        return r;
    }
    r.name = rate.value(QLatin1String("utility")).toString();
    if (const QString name = rate.value(QLatin1String("name")).toString(); !name.isEmpty())
        r.name += (r.name.isEmpty() ? QString() : QStringLiteral(": ")) + name;

    const auto prices = [&](const char *name) {
        return firstTierPrices(rate.value(QLatin1String(name)), QLatin1String(name), r.notes, r.error);
    };
    const auto periods = [&](const char *name, int count) {
        return schedule(rate.value(QLatin1String(name)), QLatin1String(name), count, r.error);
    };
    const auto list = [](const std::vector<double> &v) {
        QStringList texts;
        for (double x : v)
            texts << number(x);
        return texts.join(QLatin1Char(';'));
    };
    r.inputs.emplace_back(EngineeringKey::Tariff, QStringLiteral("periods"));
    const std::optional<std::vector<double>> energy = prices("energyratestructure");
    if (!energy)
        return r;
    const int energyCount = static_cast<int>(energy->size());
    const std::optional<QString> energyWeekday = periods("energyweekdayschedule", energyCount);
    const std::optional<QString> energyWeekend = energyWeekday ? periods("energyweekendschedule", energyCount)
                                                               : std::nullopt;
    if (!energyWeekend)
        return r;
    r.inputs.emplace_back(EngineeringKey::EnergyWeekday, *energyWeekday);
    r.inputs.emplace_back(EngineeringKey::EnergyWeekend, *energyWeekend);
    r.inputs.emplace_back(EngineeringKey::EnergyPrices, list(*energy));

    QString demandWeekday, demandWeekend, demandPrices;
    if (rate.contains(QLatin1String("demandratestructure"))) {
        const std::optional<std::vector<double>> demand = prices("demandratestructure");
        if (!demand)
            return r;
        const int count = static_cast<int>(demand->size());
        const std::optional<QString> weekday = periods("demandweekdayschedule", count);
        const std::optional<QString> weekend = weekday ? periods("demandweekendschedule", count) : std::nullopt;
        if (!weekend)
            return r;
        demandWeekday = *weekday;
        demandWeekend = *weekend;
        demandPrices = list(*demand);
    }
    r.inputs.emplace_back(EngineeringKey::DemandWeekday, demandWeekday);
    r.inputs.emplace_back(EngineeringKey::DemandWeekend, demandWeekend);
    r.inputs.emplace_back(EngineeringKey::DemandPrices, demandPrices);

    // No flat demand structure: the rate has no flat demand charge.
    std::vector<double> flat(Months, 0);
    if (rate.contains(QLatin1String("flatdemandstructure"))) {
        const std::optional<std::vector<double>> flatPrices = prices("flatdemandstructure");
        if (!flatPrices)
            return r;
        const QJsonArray months = rate.value(QLatin1String("flatdemandmonths")).toArray();
        if (months.size() != Months) {
            r.error = QStringLiteral("flatdemandmonths must hold 12 months.");
            return r;
        }
        for (int m = 0; m < Months; ++m) {
            const int p = months[m].toInt(-1);
            if (p < 0 || p >= static_cast<int>(flatPrices->size())) {
                r.error = QStringLiteral("flatdemandmonths: month %1 names a period the rate does not have.").arg(m + 1);
                return r;
            }
            flat[static_cast<size_t>(m)] = (*flatPrices)[static_cast<size_t>(p)];
        }
    }
    r.inputs.emplace_back(EngineeringKey::FlatDemandByMonth, list(flat));

    const std::optional<double> fixed = fixedPerMonth(rate, r.error);
    if (!fixed)
        return r;
    r.inputs.emplace_back(EngineeringKey::FixedCharge, number(*fixed));

    // A ratchet by month: the highest month's share stands for the year.
    double ratchet = 0;
    const QJsonArray ratchets = rate.value(QLatin1String("demandratchetpercentage")).toArray();
    for (const QJsonValue &v : ratchets)
        ratchet = std::max(ratchet, v.toDouble());
    if (std::any_of(ratchets.begin(), ratchets.end(), [&](const QJsonValue &v) { return v.toDouble() != ratchet; }))
        r.notes << QStringLiteral(
                       "demandratchetpercentage differs by month; the highest, %1 %, is used for every month.")
                       .arg(number(ratchet * 100));
    r.inputs.emplace_back(EngineeringKey::Ratchet, number(ratchet * 100));

    // Every value within what the inputs take.
    EngineeringSettings check;
    applyRateFile(r, check, &r.error);
    return r;
}

RateFile ReadScheduleCsv(const QByteArray &bytes)
{
    RateFile r;
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    const auto cells = [](const QString &line) {
        QStringList c = line.trimmed().split(line.contains(QLatin1Char('\t')) ? QLatin1Char('\t') : QLatin1Char(','));
        for (QString &cell : c)
            cell = cell.trimmed().toLower();
        return c;
    };
    const QStringList header = lines.isEmpty() ? QStringList() : cells(lines.takeFirst());
    const qsizetype day = header.indexOf(QStringLiteral("day")), hour = header.indexOf(QStringLiteral("hour")),
                    month = header.indexOf(QStringLiteral("month"));
    const std::array<std::pair<const char *, std::array<EngineeringKey, 2>>, 3> layers{{
        {"energy_period", {EngineeringKey::EnergyWeekday, EngineeringKey::EnergyWeekend}},
        {"demand_period", {EngineeringKey::DemandWeekday, EngineeringKey::DemandWeekend}},
        {"running", {EngineeringKey::RunWeekday, EngineeringKey::RunWeekend}},
    }};
    std::vector<qsizetype> columns;
    for (const auto &layer : layers)
        columns.push_back(header.indexOf(QLatin1String(layer.first)));
    if (day < 0 || hour < 0 || std::all_of(columns.begin(), columns.end(), [](qsizetype c) { return c < 0; })) {
        r.error = QStringLiteral(
            "The schedule's header must name day, hour and energy_period, demand_period or running.");
        return r;
    }
    const int months = month >= 0 ? Months : 1;
    // [layer][weekday/weekend][month × 24 + hour]; NaN until given.
    std::vector<std::array<std::vector<double>, 2>> values(layers.size());
    for (auto &layer : values)
        for (auto &kind : layer)
            kind.assign(static_cast<size_t>(months * Hours), std::nan(""));
    int lineNumber = 1;
    for (const QString &line : lines) {
        ++lineNumber;
        if (line.trimmed().isEmpty())
            continue;
        const QStringList c = cells(line);
        const int kind = c.value(day) == QLatin1String("weekday")   ? 0
                         : c.value(day) == QLatin1String("weekend") ? 1
                                                                    : -1;
        bool hourOk = false, monthOk = month < 0;
        const int h = c.value(hour).toInt(&hourOk);
        const int m = month >= 0 ? c.value(month).toInt(&monthOk) - 1 : 0;
        if (kind < 0 || !hourOk || h < 0 || h >= Hours || !monthOk || m < 0 || m >= months) {
            r.error = QStringLiteral("The schedule's line %1 names no weekday or weekend hour%2.")
                          .arg(lineNumber)
                          .arg(month >= 0 ? QStringLiteral(" of a month") : QString());
            return r;
        }
        for (size_t l = 0; l < layers.size(); ++l) {
            if (columns[l] < 0)
                continue;
            bool ok = false;
            const double v = c.value(columns[l]).toDouble(&ok);
            if (!ok) {
                r.error = QStringLiteral("The schedule's line %1 has no number for %2.").arg(lineNumber).arg(layers[l].first);
                return r;
            }
            values[l][static_cast<size_t>(kind)][static_cast<size_t>(m * Hours + h)] = v;
        }
    }
    r.inputs.emplace_back(EngineeringKey::Tariff, QStringLiteral("periods"));
    for (size_t l = 0; l < layers.size(); ++l) {
        if (columns[l] < 0)
            continue;
        for (int kind = 0; kind < 2; ++kind) {
            const std::vector<double> &list = values[l][static_cast<size_t>(kind)];
            const auto missing = std::find_if(list.begin(), list.end(), [](double v) { return std::isnan(v); });
            if (missing != list.end()) {
                const auto at = static_cast<int>(missing - list.begin());
                r.error = QStringLiteral("The schedule lacks %1 hour %2%3.")
                              .arg(kind == 0 ? QStringLiteral("weekday") : QStringLiteral("weekend"))
                              .arg(at % Hours)
                              .arg(month >= 0 ? QStringLiteral(" of month %1").arg(at / Hours + 1) : QString());
                return r;
            }
            QStringList texts;
            for (double v : list)
                texts << number(v);
            r.inputs.emplace_back(layers[l].second[static_cast<size_t>(kind)], texts.join(QLatin1Char(';')));
        }
    }
    EngineeringSettings check;
    applyRateFile(r, check, &r.error);
    return r;
}

RateFile ReadRateFile(const QString &path)
{
    QByteArray bytes;
    const QString error = ReadInputFile(path, RateFileLimit, bytes);
    if (!error.isEmpty()) {
        RateFile result;
        result.error = QStringLiteral("cannot read the rate file %1: %2").arg(path, error);
        return result;
    }
    return path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) ? ReadScheduleCsv(bytes) : ReadRateJson(bytes);
}

bool applyRateFile(const RateFile &rate, EngineeringSettings &settings, QString *error)
{
    if (!rate.error.isEmpty()) {
        if (error)
            *error = rate.error;
        return false;
    }
    EngineeringSettings changed = settings;
    for (const auto &[key, text] : rate.inputs)
        if (!setEngineeringSetting(changed, key, text)) {
            if (error)
                *error = QStringLiteral("The rate's %1 lie outside what the tariff takes (%2).")
                             .arg(engineeringKeyLabel(key, ApplicationKind::Pump).toLower(), engineeringRangeText(key));
            return false;
        }
    settings = changed;
    return true;
}
