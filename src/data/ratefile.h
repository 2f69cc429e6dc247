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
    QString name;                                          // "utility: rate name"
    std::vector<std::pair<EngineeringKey, QString>> inputs; // every tariff input but the running hours
    QStringList notes;                                     // what was simplified (tiers, monthly ratchets)
    QString error;                                         // why the file gives no rate; empty when it does
};

RateFile ReadRateJson(const QByteArray &bytes);

// The file at `path` read and checked; `error` names the file's fault.
RateFile ReadRateFile(const QString &path);

// Sets the rate's inputs into `settings`; false, `settings` untouched, when one is refused.
bool applyRateFile(const RateFile &rate, EngineeringSettings &settings, QString *error = nullptr);
