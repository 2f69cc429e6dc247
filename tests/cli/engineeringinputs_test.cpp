#include "clirunner.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "data/engineeringsettings.h"
#include "data/parameters.h"
#include "data/projectfile.h"
#include "data/projecttexts.h"
#include "support/scriptedmessages.h"

namespace {

// A value of each input other than its default, on its step and within its range.
double sampleValue(EngineeringKey key)
{
    const EngineeringKeyInfo &info = engineeringKeyInfo(key);
    if (info.onOff)
        return 1 - info.defaultValue;
    // A data-sheet curve runs only on a sheet that fits the project: its own tests take it there.
    if (key == EngineeringKey::Curve)
        return info.defaultValue;
    double v = info.minimum + (info.maximum - info.minimum) * 0.37;
    v = info.step > 0 ? std::round(v / info.step) * info.step : std::round(v * 100) / 100;
    return v == info.defaultValue ? info.maximum : v;
}

// A list of each list input: as many distinct numbers as it takes, within its range.
std::vector<double> sampleList(EngineeringKey key)
{
    const EngineeringKeyInfo &info = engineeringKeyInfo(key);
    std::vector<double> numbers;
    const int count = info.listLength > 0 ? info.listLength : EngineeringListItemsMin * info.listItemArity;
    // Whole steps (a tariff's periods and running flags) go round the range.
    const int steps = info.step > 0 ? static_cast<int>((info.maximum - info.minimum) / info.step) + 1 : 0;
    for (int i = 0; i < count; ++i)
        numbers.push_back(steps > 0 ? info.minimum + info.step * (i % steps) : 0.5 + 0.25 * i);
    return numbers;
}

// What JSON holds for an input: on/off as a boolean, the automatic value as null, a choice as its
// word, a list as an array, else the number.
QJsonValue jsonOf(const EngineeringSettings &settings, EngineeringKey key)
{
    const double v = settings.value(key);
    if (isEngineeringList(key)) {
        QJsonArray numbers;
        for (double n : settings.list(key))
            numbers.append(n);
        return numbers;
    }
    if (engineeringKeyInfo(key).onOff)
        return QJsonValue(v != 0);
    if (engineeringKeyInfo(key).choices)
        return engineeringValueText(key, v);
    return isEngineeringAuto(key, v) ? QJsonValue() : QJsonValue(v);
}

// Every input of the table goes through the file's section, `--set`, the JSON and the CSV of
// `analyze` and `summary` and the text output and comes back as it went in: a new row of the table
// needs nothing here.
TEST(EngineeringInputTable, EveryInputRoundTripsThroughFileSetJsonAndCsv)
{
    CliRunner cli;
    EngineeringSettings sample;
    QStringList sets;
    for (int i = 0; i < EngineeringKeyCount; ++i) {
        const auto key = static_cast<EngineeringKey>(i);
        if (isEngineeringList(key))
            sample.setList(key, sampleList(key));
        else
            sample.set(key, sampleValue(key));
        sets << QStringLiteral("--set")
             << QLatin1String(engineeringKeyInfo(key).name) + QLatin1Char('=') + engineeringSettingText(sample, key);
    }
    // The file's section.
    EngineeringSettings read;
    for (const QString &line : engineeringSectionLines(sample))
        EXPECT_EQ(readEngineeringLine(line, read, nullptr), EngineeringLineResult::Stored) << line.toStdString();
    EXPECT_EQ(read, sample);

    const QString fromFile = cli.pumpProject(QStringLiteral("sample.PXF"), sample);
    const QString plain = cli.pumpProject(QStringLiteral("plain.PXF"), EngineeringSettings());
    const auto json = [&](const QStringList &args) {
        const CliRun r = cli.run(args);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        return QJsonDocument::fromJson(r.out.split(QLatin1Char('\n')).first().toUtf8()).object();
    };
    const QJsonObject file = json({QStringLiteral("analyze"), QStringLiteral("--json"), fromFile});
    const QJsonObject set = json(QStringList{QStringLiteral("analyze"), QStringLiteral("--json"), plain} + sets);
    const QJsonObject summary = json({QStringLiteral("summary"), QStringLiteral("--json"), fromFile});
    const QJsonObject summaryInputs = summary[QStringLiteral("projects")][0][QStringLiteral("engineering_inputs")].toObject();

    const auto csv = [&](const QStringList &args) {
        const CliRun r = cli.run(args);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        const QStringList rows = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_GE(rows.size(), 2);
        return std::pair{rows.value(0).split(QLatin1Char(',')), rows.value(1).split(QLatin1Char(','))};
    };
    const auto [analyzeHead, analyzeRow] = csv({QStringLiteral("analyze"), QStringLiteral("--csv"), fromFile});
    const auto [summaryHead, summaryRow] = csv({QStringLiteral("summary"), QStringLiteral("--csv"), fromFile});
    const CliRun text = cli.run({QStringLiteral("analyze"), fromFile});

    for (int i = 0; i < EngineeringKeyCount; ++i) {
        const auto key = static_cast<EngineeringKey>(i);
        const EngineeringKeyInfo &info = engineeringKeyInfo(key);
        const QString jsonName = QLatin1String(info.jsonName);
        EXPECT_EQ(file[QStringLiteral("inputs")][jsonName], jsonOf(sample, key)) << info.name;
        EXPECT_EQ(set[QStringLiteral("inputs")][jsonName], jsonOf(sample, key)) << info.name;
        EXPECT_EQ(summaryInputs[jsonName], jsonOf(sample, key)) << info.name;
        for (const auto &[head, row] : {std::pair{analyzeHead, analyzeRow}, std::pair{summaryHead, summaryRow}}) {
            const qsizetype column = head.indexOf(QLatin1String(info.csvColumn));
            ASSERT_GE(column, 0) << info.csvColumn;
            EngineeringSettings cell;
            EXPECT_TRUE(setEngineeringSetting(cell, key, row.value(column))) << info.name;
            EXPECT_EQ(cell.value(key), sample.value(key)) << info.name;
            EXPECT_EQ(cell.list(key), sample.list(key)) << info.name;
        }
        EXPECT_TRUE(text.out.contains(QLatin1String(info.name) + QLatin1Char('=') + engineeringSettingText(sample, key)))
            << info.name;
    }
    // Back to automatic from the command line.
    const QJsonObject automatic = json({QStringLiteral("analyze"), QStringLiteral("--json"), fromFile,
                                        QStringLiteral("--set"), QStringLiteral("PEAKFLOW=auto")});
    EXPECT_TRUE(automatic[QStringLiteral("inputs")][QStringLiteral("peak_flow_pct")].isNull());
    EXPECT_NE(automatic[QStringLiteral("peak_flow_used_pct")], file[QStringLiteral("peak_flow_used_pct")]);
}

} // namespace
