#include "cli_engineeringfields.h"

#include <QJsonArray>
#include <QJsonValue>

#include <cmath>

#include "engine/engineeringtexts.h"

namespace {

// clang-format off
constexpr EngineeringFigureField Fields[] = {
    {"simple_payback_years", "simple_payback_years", "Payback", 1, &EngineeringComparison::simplePaybackYears},
    {"discounted_payback_years", "discounted_payback_years", "Disc. payback", 1, &EngineeringComparison::discountedPaybackYears},
    {"irr", "irr_pct", "IRR %", 100, &EngineeringComparison::internalRateOfReturn},
    {"mirr", "mirr_pct", "MIRR %", 100, &EngineeringComparison::modifiedInternalRateOfReturn},
    {"sir", "sir", "SIR", 1, &EngineeringComparison::savingsToInvestmentRatio},
    {"roi", "roi_pct", "ROI %", 100, &EngineeringComparison::returnOnInvestment},
    {"co2_cost_per_t", "co2_cost_per_t", "CO2 $/t", 1, &EngineeringComparison::co2CostPerTonne},
};
// clang-format on

} // namespace

std::optional<std::pair<EngineeringKey, QString>> parseEngineeringAssignment(const QString &assignment, QString *error)
{
    const qsizetype eq = assignment.indexOf(QLatin1Char('='));
    const auto key = engineeringKeyNamed(QStringView(assignment).left(std::max<qsizetype>(eq, 0)));
    if (eq < 0 || !key) {
        *error = QStringLiteral("--set takes KEY=VALUE with a known key, not '%1'").arg(assignment);
        return std::nullopt;
    }
    const QString value = assignment.mid(eq + 1);
    EngineeringSettings check;
    if (!setEngineeringSetting(check, *key, value)) {
        *error = QStringLiteral("%1 takes %2, not '%3'")
                     .arg(QLatin1String(engineeringKeyInfo(*key).name), engineeringRangeText(*key),
                          assignment.mid(eq + 1));
        return std::nullopt;
    }
    return std::pair{*key, value};
}

QJsonObject engineeringInputsJson(const EngineeringSettings &settings)
{
    QJsonObject o;
    for (int i = 0; i < EngineeringKeyCount; ++i) {
        const auto key = static_cast<EngineeringKey>(i);
        const EngineeringKeyInfo &info = engineeringKeyInfo(key);
        const double v = settings.value(key);
        if (isEngineeringList(key)) {
            QJsonArray numbers;
            for (double n : settings.list(key))
                numbers.append(n);
            o.insert(QLatin1String(info.jsonName), numbers.isEmpty() ? QJsonValue() : QJsonValue(numbers));
            continue;
        }
        o.insert(QLatin1String(info.jsonName), info.onOff                  ? QJsonValue(v != 0)
                                               : info.choices              ? QJsonValue(engineeringValueText(key, v))
                                               : isEngineeringAuto(key, v) ? QJsonValue()
                                                                           : QJsonValue(v));
    }
    return o;
}

QStringList engineeringInputsCsvColumns()
{
    QStringList columns;
    for (int i = 0; i < EngineeringKeyCount; ++i)
        columns << QLatin1String(engineeringKeyInfo(static_cast<EngineeringKey>(i)).csvColumn);
    return columns;
}

QStringList engineeringInputsCsvCells(const EngineeringSettings &settings)
{
    QStringList cells;
    for (int i = 0; i < EngineeringKeyCount; ++i) {
        const auto key = static_cast<EngineeringKey>(i);
        cells << engineeringSettingText(settings, key);
    }
    return cells;
}

std::span<const EngineeringFigureField> engineeringFigureFields() { return Fields; }

namespace {

// The status beside a figure's value: "none" for a value that is not a number.
FigureStatus shownStatus(const EngineeringFigure &figure, bool finite)
{
    return finite ? figure.status : figure.ok() ? FigureStatus::None : figure.status;
}

} // namespace

void insertFigureJson(QJsonObject &o, const QString &name, const EngineeringFigure &figure)
{
    const bool finite = figure.ok() && std::isfinite(*figure.value);
    o.insert(name, finite ? QJsonValue(*figure.value) : QJsonValue());
    o.insert(name + QStringLiteral("_status"), QLatin1String(figureStatusKey(shownStatus(figure, finite))));
}

void writeFigureJson(JsonWriter &w, const char *name, const EngineeringFigure &figure)
{
    const bool finite = figure.ok() && std::isfinite(*figure.value);
    w.key(QLatin1StringView(name));
    if (finite)
        w.number(*figure.value);
    else
        w.null();
    const QByteArray status = QByteArray(name) + "_status";
    w.key(QLatin1StringView(status));
    w.string(QLatin1StringView(figureStatusKey(shownStatus(figure, finite))));
}
