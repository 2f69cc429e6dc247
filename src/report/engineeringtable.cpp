/*
 * Builds the engineering result table as text, one row per figure and one column per control
 * method, and writes it out as tab-separated or CSV lines. The TableText choice picks each cell's
 * writer: display text with separators and units, or plain figures for a spreadsheet. Rows
 * comparing the drive with a method look up that method's comparison and leave the cell empty when
 * it has none. MotorPowerLine derives the rated shaft and input power from the motor's horsepower
 * and efficiency.
 */
#include "report/engineeringtable.h"

#include "data/csvfield.h"
#include "engine/engineeringstandard.h"
#include "engine/engineeringtexts.h"
#include "report/engineeringreport.h"

#include <cmath>
#include <type_traits>

namespace {

// Kilowatts per horsepower, used both to turn the motor's rated HP into kW and to show kW figures
// in HP.
constexpr double KwPerHp = 0.746;

// For example, 37.3 kW shows as 50 HP, and it is returned unchanged for kW.
double inUnit(double kw, PowerUnit unit) { return unit == PowerUnit::Horsepower ? kw / KwPerHp : kw; }

QString unitName(PowerUnit unit) { return unit == PowerUnit::Horsepower ? QStringLiteral("HP") : QStringLiteral("kW"); }

// This is a linear search of the drive's comparisons that returns null for a method without one;
// versusRow then writes an empty cell.
const EngineeringComparison *comparisonOf(const EngineeringResults &results, EngineeringMethod method)
{
    for (const EngineeringComparison &c : results.versus)
        if (c.method == method)
            return &c;
    return nullptr;
}

// Writes the header, then each row, as one CRLF-ended line whose cells each pass through `field`
// and are joined by `separator`, so header and rows get the same escaping.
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

// Tabs and line feeds inside a cell become spaces so that no cell splits a tab-separated line.
QString tsvField(const QString &text)
{
    QString plain = text;
    plain.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return plain;
}

} // namespace

EngineeringTable BuildEngineeringTable(const EngineeringAnalysis &data, PowerUnit unit, QChar sep, TableText text)
{
    const bool plain = text == TableText::PlainNumbers;
    // The cell writers of the two forms; a plain figure without a value is empty ("none" or
    // ">1000" for the economics, as the command line's CSV writes them).
    const auto number = [&](std::optional<double> v, int decimals) {
        if (!plain)
            return figureText(v, decimals, sep);
        // Adding 0.0 turns -0.0 into +0.0, so a negative zero prints "0.00", not "-0.00"; a
        // missing or non-finite value gives an empty cell.
        return v && std::isfinite(*v) ? QString::number(*v + 0.0, 'f', decimals) : QString();
    };
    // Takes either an EngineeringFigure or an optional double; if constexpr sends the first to
    // figureCliText in the plain form and the second to number with two decimals.
    const auto money = [&](const auto &v) {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, EngineeringFigure>)
            return plain ? figureCliText(v, 1, 2) : moneyText(v, sep);
        else
            return plain ? number(v, 2) : moneyText(v, sep);
    };
    const auto figure = [&](const EngineeringFigure &v, int decimals) {
        return plain ? figureCliText(v, 1, decimals) : figureText(v, decimals, sep);
    };
    const auto years = [&](const EngineeringFigure &v) { return plain ? figureCliText(v, 1, 2) : yearsText(v, sep); };
    const auto rate = [&](const EngineeringFigure &v) { return plain ? figureCliText(v, 100, 1) : rateText(v, sep); };
    // Rows whose figures carry their unit in the cell name it in the plain form.
    const auto percentName = [&](const QString &name) { return plain ? name + QStringLiteral(" %") : name; };

    EngineeringTable table;
    table.header << QStringLiteral("Figure");
    for (const EngineeringMethodResult &m : data.results.methods)
        table.header << data.inputs.title(m.method);

    // The name comes first, then one cell per method in results order, which lines up each cell
    // under its title in the header.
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

    row(QStringLiteral("Energy kWh/Year"), [&](const EngineeringMethodResult &m) { return number(m.kwh, 0); });
    // Demand is billed per kW: the peak stays in kW whatever unit the powers are shown in.
    row(QStringLiteral("Peak Demand kW"), [&](const EngineeringMethodResult &m) { return number(m.peakKw, 1); });
    row(QStringLiteral("Shaft Power at Peak ") + unitName(unit), [&](const EngineeringMethodResult &m) {
        // Shaft power is read at the results' peak step; with no peak step every cell of the row
        // is written as a missing value.
        const std::optional<int> peak = data.results.peakStep;
        return peak ? number(inUnit(m.steps[static_cast<size_t>(*peak)].shaftKw, unit), 1) : number(std::nullopt, 1);
    });
    row(QStringLiteral("Energy Cost $/Yr"), [&](const EngineeringMethodResult &m) { return money(m.energyCost); });
    row(QStringLiteral("Standard Estimate $/Yr"), [&](const EngineeringMethodResult &m) { return money(standard(m)); });
    row(percentName(QStringLiteral("Difference to Standard")), [&](const EngineeringMethodResult &m) {
        const auto diff = DifferencePercent(m.energyCost, standard(m));
        if (plain)
            return number(diff, 1);
        return diff ? figureText(diff, 1, sep) + QStringLiteral(" %") : figureText(std::nullopt, 0, sep);
    });
    row(QStringLiteral("Demand Cost $/Yr"), [&](const EngineeringMethodResult &m) { return money(m.demandCost); });
    row(QStringLiteral("Carbon Cost $/Yr"), [&](const EngineeringMethodResult &m) { return money(m.carbonCost); });
    row(QStringLiteral("Total Cost $/Yr"), [&](const EngineeringMethodResult &m) { return money(m.totalCost); });
    row(QStringLiteral("Outside Preferred Region"),
        [&](const EngineeringMethodResult &m) { return preferredRegionText(m); });
    row(QStringLiteral("CO2 t/Year"), [&](const EngineeringMethodResult &m) { return number(m.co2Tonnes, 1); });
    versusRow(QStringLiteral("VFD Savings $/Yr"), [&](const EngineeringComparison &c) { return money(c.annualSavings); });
    versusRow(QStringLiteral("kWh Saved/Year"), [&](const EngineeringComparison &c) { return number(c.kwhSaved, 0); });
    versusRow(QStringLiteral("CO2 t Saved/Year"),
              [&](const EngineeringComparison &c) { return number(c.co2TonnesSaved, 1); });
    versusRow(QStringLiteral("Simple Payback Years"),
              [&](const EngineeringComparison &c) { return years(c.simplePaybackYears); });
    versusRow(QStringLiteral("Discounted Payback Years"),
              [&](const EngineeringComparison &c) { return years(c.discountedPaybackYears); });
    versusRow(QStringLiteral("NPV $"), [&](const EngineeringComparison &c) { return money(c.netPresentValue); });
    versusRow(percentName(QStringLiteral("IRR")),
              [&](const EngineeringComparison &c) { return rate(c.internalRateOfReturn); });
    versusRow(percentName(QStringLiteral("MIRR")),
              [&](const EngineeringComparison &c) { return rate(c.modifiedInternalRateOfReturn); });
    versusRow(QStringLiteral("SIR"),
              [&](const EngineeringComparison &c) { return figure(c.savingsToInvestmentRatio, 2); });
    versusRow(percentName(QStringLiteral("ROI")),
              [&](const EngineeringComparison &c) { return rate(c.returnOnInvestment); });
    versusRow(QStringLiteral("CO2 Cost $/t"), [&](const EngineeringComparison &c) { return money(c.co2CostPerTonne); });
    return table;
}

QString EngineeringTableTsv(const EngineeringTable &table) { return joined(table, QLatin1Char('\t'), tsvField); }

// The fields are escaped by csvField and joined by commas, and the whole text is encoded as UTF-8
// bytes for the file.
QByteArray EngineeringTableCsv(const EngineeringTable &table)
{
    return joined(table, QLatin1Char(','), csvField).toUtf8();
}

QString MotorPowerLine(const EngineeringAnalysis &data, PowerUnit unit, QChar sep)
{
    // Worked example: 50 HP × 0.746 = 37.3 kW shaft; at an efficiency of 0.95, the input is 37.3 /
    // 0.95 ≈ 39.26 kW, shown as 39.3 kW or 52.6 HP.
    const double shaftKw = data.inputs.motorHp * KwPerHp;
    const double inputKw = shaftKw / data.inputs.motorEfficiency;
    return QStringLiteral("Motor: %1 %3 shaft, %2 %3 input at full load")
        .arg(figureText(inUnit(shaftKw, unit), 1, sep), figureText(inUnit(inputKw, unit), 1, sep), unitName(unit));
}
