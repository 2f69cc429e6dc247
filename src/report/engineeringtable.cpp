#include "report/engineeringtable.h"

#include "data/csvfield.h"
#include "engine/engineeringstandard.h"
#include "engine/engineeringtexts.h"
#include "report/engineeringreport.h"

namespace {

constexpr double KwPerHp = 0.746;

double inUnit(double kw, PowerUnit unit)
{
    return unit == PowerUnit::Horsepower ? kw / KwPerHp : kw;
}

QString unitName(PowerUnit unit)
{
    return unit == PowerUnit::Horsepower ? QStringLiteral("HP") : QStringLiteral("kW");
}

const EngineeringComparison *comparisonOf(const EngineeringResults &results, EngineeringMethod method)
{
    for (const EngineeringComparison &c : results.versus)
        if (c.method == method)
            return &c;
    return nullptr;
}

QString joined(const EngineeringTable &table, QChar separator, QString (*field)(const QString &))
{
    QString text;
    const auto line = [&](const QStringList &cells) {
        QStringList out;
        for (const QString &cell : cells)
            out << field(cell);
        text += out.join(separator) + QStringLiteral("\r\n");
    };
    line(table.header);
    for (const QStringList &row : table.rows)
        line(row);
    return text;
}

QString tsvField(const QString &text)
{
    QString plain = text;
    plain.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return plain;
}

} // namespace

EngineeringTable BuildEngineeringTable(const EngineeringAnalysis &data, PowerUnit unit, QChar sep)
{
    EngineeringTable table;
    table.header << QStringLiteral("Figure");
    for (const EngineeringMethodResult &m : data.results.methods)
        table.header << data.inputs.title(m.method);

    const auto row = [&](const QString &name, const auto &cell) {
        QStringList cells{name};
        for (const EngineeringMethodResult &m : data.results.methods)
            cells << cell(m);
        table.rows.push_back(cells);
    };
    // Figures of the drive against a method: empty in the drive's own column.
    const auto versusRow = [&](const QString &name, const auto &cell) {
        row(name, [&](const EngineeringMethodResult &m) {
            const EngineeringComparison *c = comparisonOf(data.results, m.method);
            return c ? cell(*c) : QString();
        });
    };
    const auto standard = [&](const EngineeringMethodResult &m) {
        return data.standardCost[static_cast<size_t>(m.method)];
    };

    row(QStringLiteral("Energy kWh/Year"), [&](const EngineeringMethodResult &m) { return figureText(m.kwh, 0, sep); });
    // Demand is billed per kW: the peak stays in kW whatever unit the powers are shown in.
    row(QStringLiteral("Peak Demand kW"), [&](const EngineeringMethodResult &m) { return figureText(m.peakKw, 1, sep); });
    row(QStringLiteral("Shaft Power at Peak ") + unitName(unit), [&](const EngineeringMethodResult &m) {
        const std::optional<int> peak = data.results.peakStep;
        return peak ? figureText(inUnit(m.steps[static_cast<size_t>(*peak)].shaftKw, unit), 1, sep)
                    : figureText(std::nullopt, 1, sep);
    });
    row(QStringLiteral("Energy Cost $/Yr"), [&](const EngineeringMethodResult &m) { return moneyText(m.energyCost, sep); });
    row(QStringLiteral("Standard Estimate $/Yr"),
        [&](const EngineeringMethodResult &m) { return moneyText(standard(m), sep); });
    row(QStringLiteral("Difference to Standard"), [&](const EngineeringMethodResult &m) {
        const auto diff = DifferencePercent(m.energyCost, standard(m));
        return diff ? figureText(diff, 1, sep) + QStringLiteral(" %") : figureText(std::nullopt, 0, sep);
    });
    row(QStringLiteral("Demand Cost $/Yr"), [&](const EngineeringMethodResult &m) { return moneyText(m.demandCost, sep); });
    row(QStringLiteral("Carbon Cost $/Yr"), [&](const EngineeringMethodResult &m) { return moneyText(m.carbonCost, sep); });
    row(QStringLiteral("Total Cost $/Yr"), [&](const EngineeringMethodResult &m) { return moneyText(m.totalCost, sep); });
    row(QStringLiteral("Outside Preferred Region"), [&](const EngineeringMethodResult &m) { return preferredRegionText(m); });
    row(QStringLiteral("CO2 t/Year"), [&](const EngineeringMethodResult &m) { return figureText(m.co2Tonnes, 1, sep); });
    versusRow(QStringLiteral("VFD Savings $/Yr"),
              [&](const EngineeringComparison &c) { return moneyText(c.annualSavings, sep); });
    versusRow(QStringLiteral("kWh Saved/Year"), [&](const EngineeringComparison &c) { return figureText(c.kwhSaved, 0, sep); });
    versusRow(QStringLiteral("CO2 t Saved/Year"),
              [&](const EngineeringComparison &c) { return figureText(c.co2TonnesSaved, 1, sep); });
    versusRow(QStringLiteral("Simple Payback Years"),
              [&](const EngineeringComparison &c) { return yearsText(c.simplePaybackYears, sep); });
    versusRow(QStringLiteral("Discounted Payback Years"),
              [&](const EngineeringComparison &c) { return yearsText(c.discountedPaybackYears, sep); });
    versusRow(QStringLiteral("NPV $"), [&](const EngineeringComparison &c) { return moneyText(c.netPresentValue, sep); });
    versusRow(QStringLiteral("IRR"), [&](const EngineeringComparison &c) { return rateText(c.internalRateOfReturn, sep); });
    versusRow(QStringLiteral("MIRR"),
              [&](const EngineeringComparison &c) { return rateText(c.modifiedInternalRateOfReturn, sep); });
    versusRow(QStringLiteral("SIR"),
              [&](const EngineeringComparison &c) { return figureText(c.savingsToInvestmentRatio, 2, sep); });
    versusRow(QStringLiteral("ROI"), [&](const EngineeringComparison &c) { return rateText(c.returnOnInvestment, sep); });
    versusRow(QStringLiteral("CO2 Cost $/t"),
              [&](const EngineeringComparison &c) { return moneyText(c.co2CostPerTonne, sep); });
    return table;
}

QString EngineeringTableTsv(const EngineeringTable &table)
{
    return joined(table, QLatin1Char('\t'), tsvField);
}

QByteArray EngineeringTableCsv(const EngineeringTable &table)
{
    return joined(table, QLatin1Char(','), csvField).toUtf8();
}

QString MotorPowerLine(const EngineeringAnalysis &data, PowerUnit unit, QChar sep)
{
    const double shaftKw = data.inputs.motorHp * KwPerHp;
    const double inputKw = shaftKw / data.inputs.motorEfficiency;
    return QStringLiteral("Motor: %1 %3 shaft, %2 %3 input at full load")
        .arg(figureText(inUnit(shaftKw, unit), 1, sep), figureText(inUnit(inputKw, unit), 1, sep), unitName(unit));
}
