#include "clirunner.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "data/engineeringsettings.h"

namespace {

QString example(const char *file) { return QStringLiteral(PELNIX_SOURCE_DIR "/examples/") + QString::fromLatin1(file); }
QString rateFixture() { return QStringLiteral(PELNIX_SOURCE_DIR "/tests/data/ratecases/two-period/rate.json"); }

QJsonObject firstLine(const CliRun &r)
{
    return QJsonDocument::fromJson(r.out.split(QLatin1Char('\n')).first().toUtf8()).object();
}

QStringList setting(const char *assignment) { return {QStringLiteral("--set"), QString::fromLatin1(assignment)}; }

QString day(int from, int to, int inside, int outside)
{
    QStringList items;
    for (int h = 0; h < 24; ++h)
        items << QString::number(h >= from && h < to ? inside : outside);
    return items.join(QLatin1Char(';'));
}

} // namespace

// The pump example with a demand charge, a carbon price, escalation and static head gives the
// figures the analysis gave before tariffs were billed by periods, to the last bit (as printed
// then); so does a tariff by periods with one period in every hour.
TEST(PelnixCliTariff, FlatAndOnePeriodGiveTheFiguresAsBefore)
{
    CliRunner cli;
    const QStringList base = QStringList{QStringLiteral("analyze"), QStringLiteral("--json"), example("pump-example.PXF")}
                             + setting("DEMAND=12.5") + setting("CARBON=40") + setting("ESCAL=3") + setting("STATIC=20");
    struct Method
    {
        double energy, demand, total;
    };
    const Method methods[] = {{30080.64516129032, 9024.193548387097, 42637.50967741935},
                              {10276.13124817553, 7107.900819558487, 18590.86092151975},
                              {24050.20513532521, 8506.180242188748, 35380.84146860655}};
    const std::pair<double, double> versus[] = {{24046.6487558996, 289293.41595581756},
                                                {16789.9805470868, 199893.20302484196}};
    for (const QStringList &extra :
         {QStringList(), setting("TARIFF=periods"),
          setting("TARIFF=periods") + setting("ENERGYPRICE=0.125")
              + setting("FLATDEMAND=12.5;12.5;12.5;12.5;12.5;12.5;12.5;12.5;12.5;12.5;12.5;12.5")}) {
        const CliRun r = cli.run(base + extra);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const QJsonObject o = firstLine(r);
        const QJsonArray m = o[QStringLiteral("methods")].toArray();
        ASSERT_EQ(m.size(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(m[i][QStringLiteral("energy_cost")].toDouble(), methods[i].energy) << extra.join(' ').toStdString();
            EXPECT_EQ(m[i][QStringLiteral("demand_cost")].toDouble(), methods[i].demand) << i;
            EXPECT_EQ(m[i][QStringLiteral("total_cost")].toDouble(), methods[i].total) << i;
        }
        const QJsonArray v = o[QStringLiteral("versus")].toArray();
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(v[i][QStringLiteral("annual_savings")].toDouble(), versus[i].first) << i;
            EXPECT_EQ(v[i][QStringLiteral("npv")].toDouble(), versus[i].second) << i;
        }
    }
}

// A rate file gives the figures of the same tariff typed into the project; each method has its
// twelve bills, which add up to its annual bill; the fixed charge shows in the bills and cancels
// in the savings.
TEST(PelnixCliTariff, RateFileBillsAsTheTariffTypedByHand)
{
    CliRunner cli;
    EngineeringSettings typed;
    const std::pair<EngineeringKey, QString> inputs[] = {
        {EngineeringKey::Tariff, QStringLiteral("periods")},
        {EngineeringKey::EnergyWeekday, day(12, 20, 2, 1)},
        {EngineeringKey::EnergyPrices, QStringLiteral("0.065;0.145")},
        {EngineeringKey::DemandWeekday, day(12, 20, 2, 1)},
        {EngineeringKey::DemandWeekend, day(0, 24, 1, 1)},
        {EngineeringKey::DemandPrices, QStringLiteral("0;9")},
        {EngineeringKey::FlatDemandByMonth, QStringLiteral("4;4;4;4;4;4;4;4;4;4;4;4")},
        {EngineeringKey::FixedCharge, QStringLiteral("45")},
    };
    for (const auto &[key, text] : inputs)
        ASSERT_TRUE(setEngineeringSetting(typed, key, text));
    const CliRun byHand = cli.run(
        {QStringLiteral("analyze"), QStringLiteral("--json"), cli.pumpProject(QStringLiteral("typed.PXF"), typed)});
    const CliRun fromFile = cli.run({QStringLiteral("analyze"), QStringLiteral("--json"), QStringLiteral("--tariff"),
                                     rateFixture(), cli.pumpProject(QStringLiteral("plain.PXF"), EngineeringSettings())});
    ASSERT_EQ(byHand.status, 0) << byHand.err.toStdString();
    ASSERT_EQ(fromFile.status, 0) << fromFile.err.toStdString();
    const QJsonObject a = firstLine(byHand), b = firstLine(fromFile);
    EXPECT_EQ(a[QStringLiteral("methods")], b[QStringLiteral("methods")]);
    EXPECT_EQ(a[QStringLiteral("versus")], b[QStringLiteral("versus")]);
    for (const QJsonValue &m : b[QStringLiteral("methods")].toArray()) {
        const QJsonArray bills = m[QStringLiteral("bills")].toArray();
        ASSERT_EQ(bills.size(), 12);
        double sum = 0;
        for (int j = 0; j < 12; ++j) {
            const QJsonObject bill = bills[j].toObject();
            EXPECT_EQ(bill.keys(), (QStringList{"demand_cost", "energy_cost", "fixed_cost", "month", "total"}));
            EXPECT_EQ(bill[QStringLiteral("month")].toInt(), j + 1);
            EXPECT_EQ(bill[QStringLiteral("fixed_cost")].toDouble(), 45);
            sum += bill[QStringLiteral("total")].toDouble();
        }
        EXPECT_NEAR(sum, m[QStringLiteral("bill")].toDouble(), 1e-6);
        EXPECT_EQ(m[QStringLiteral("fixed_cost")].toDouble(), 540);
    }
    // The text names the tariff and gives each method's bill; the tiers are told on stderr.
    const CliRun text = cli.run(
        {QStringLiteral("analyze"), QStringLiteral("--tariff=") + rateFixture(), example("pump-example.PXF")});
    ASSERT_EQ(text.status, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.contains(
        QStringLiteral("tariff: periods: 2 energy periods, 2 demand periods, fixed $45.00 a month\n")))
        << text.out.toStdString();
    EXPECT_TRUE(text.out.contains(QStringLiteral("  bill $"))) << text.out.toStdString();
    EXPECT_TRUE(text.err.contains(QStringLiteral("tiers are not modelled"))) << text.err.toStdString();
    // With a flat tariff too, the bills spread the energy by the months' running hours and bill
    // the same demand each month.
    const QJsonObject flat = firstLine(
        cli.run({QStringLiteral("analyze"), QStringLiteral("--json"), example("pump-example.PXF"),
                 QStringLiteral("--set"), QStringLiteral("DEMAND=10")}));
    const QJsonObject drive = flat[QStringLiteral("methods")].toArray()[1].toObject();
    const QJsonArray bills = drive[QStringLiteral("bills")].toArray();
    EXPECT_NEAR(bills[0][QStringLiteral("energy_cost")].toDouble(),
                drive[QStringLiteral("energy_cost")].toDouble() * 31 / 365, 1e-9);
    EXPECT_NEAR(bills[1][QStringLiteral("demand_cost")].toDouble(),
                drive[QStringLiteral("demand_cost")].toDouble() / 12, 1e-9);
}

// A rate file that gives no rate fails the run with what is wrong, before any figure.
TEST(PelnixCliTariff, BadRateFileFailsWithWhatIsMissing)
{
    CliRunner cli;
    const QString partial = cli.tempPath(QStringLiteral("partial.json"));
    QFile f(partial);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"utility": "X", "energyratestructure": [[{"rate": 0.1}]], "energyweekdayschedule": []})");
    f.close();
    struct Case
    {
        QString file;
        QString message;
    };
    const Case cases[] = {
        {partial, QStringLiteral("pelnix-cli: The rate file lacks energyweekendschedule.\n")},
        {cli.tempPath(QStringLiteral("absent.json")), QStringLiteral("pelnix-cli: cannot read the rate file ")},
    };
    for (const Case &c : cases) {
        const CliRun r = cli.run({QStringLiteral("analyze"), QStringLiteral("--json"), QStringLiteral("--tariff"),
                                  c.file, example("pump-example.PXF")});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.startsWith(c.message)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
}
