#pragma once

#include "data/engineeringsettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// A utility rate read from the US utility rate database's JSON export (one rate, the API's
// {"items": [...]} answer or a list of rates, the first taken): the tariff's inputs it sets.
struct RateFile
{
    QString name;                                           // "utility: rate name"
    std::vector<std::pair<EngineeringKey, QString>> inputs; // every tariff input but the running hours
    QStringList notes;                                      // what was simplified (tiers, monthly ratchets)
    QString error;                                          // why the file gives no rate; empty when it does
};

RateFile ReadRateJson(const QByteArray &bytes);

// A week schedule from a CSV file: a header naming its columns, day (weekday or weekend), hour (0 to
// 23), month (1 to 12, optional: without it one day serves every month) and any of energy_period,
// demand_period and running; one row per hour of each day (and month). Sets the schedules it
// names; the prices stay.
RateFile ReadScheduleCsv(const QByteArray &bytes);

// The file at `path` read and checked (a .csv file as a schedule, any other as a rate's JSON);
// `error` names the file's fault.
RateFile ReadRateFile(const QString &path);

// Sets the rate's inputs into `settings`; false, `settings` untouched, when one is refused.
bool applyRateFile(const RateFile &rate, EngineeringSettings &settings, QString *error = nullptr);
