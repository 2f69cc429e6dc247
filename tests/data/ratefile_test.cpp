#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "data/ratefile.h"

namespace {

QByteArray fixture(const char *rate = "two-period")
{
    QFile f(QStringLiteral(PELNIX_SOURCE_DIR "/tests/data/ratecases/%1/rate.json").arg(QLatin1String(rate)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

QString day(int from, int to, int inside, int outside)
{
    QStringList items;
    for (int h = 0; h < 24; ++h)
        items << QString::number(h >= from && h < to ? inside : outside);
    return items.join(QLatin1Char(';'));
}

QString repeated(const QString &item, int count)
{
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << item;
    return items.join(QLatin1Char(';'));
}

// The rate as a person types it from the rate's tables: periods from 1, on-peak 12:00 to 20:00.
EngineeringSettings typedByHand()
{
    EngineeringSettings s;
    const std::pair<EngineeringKey, QString> typed[] = {
        {EngineeringKey::Tariff, QStringLiteral("periods")},
        {EngineeringKey::EnergyWeekday, day(12, 20, 2, 1)},
        {EngineeringKey::EnergyWeekend, repeated(QStringLiteral("1"), 24)},
        {EngineeringKey::EnergyPrices, QStringLiteral("0.065;0.145")},
        {EngineeringKey::DemandWeekday, day(12, 20, 2, 1)},
        {EngineeringKey::DemandWeekend, repeated(QStringLiteral("1"), 24)},
        {EngineeringKey::DemandPrices, QStringLiteral("0;9")},
        {EngineeringKey::FlatDemandByMonth, repeated(QStringLiteral("4"), 12)},
        {EngineeringKey::FixedCharge, QStringLiteral("45")},
    };
    for (const auto &[key, text] : typed)
        EXPECT_TRUE(setEngineeringSetting(s, key, text)) << engineeringKeyInfo(key).name;
    return s;
}

} // namespace

// The rate database's export reads into the very schedule and prices a person types by hand;
// the running hours stay the machine's; tiers are told.
TEST(RateFile, ExportReadsIntoTheScheduleTypedByHand)
{
    const RateFile rate = ReadRateJson(fixture());
    ASSERT_TRUE(rate.error.isEmpty()) << rate.error.toStdString();
    EXPECT_EQ(rate.name,
              QStringLiteral("Illustrative Utility (not a published rate): General Service Time-of-Use, illustrative"));
    ASSERT_EQ(rate.notes.size(), 1);
    EXPECT_TRUE(rate.notes[0].contains(QStringLiteral("tiers are not modelled"))) << rate.notes[0].toStdString();
    EngineeringSettings imported;
    ASSERT_TRUE(setEngineeringSetting(imported, EngineeringKey::RunWeekday, day(6, 18, 1, 0)));
    ASSERT_TRUE(applyRateFile(rate, imported));
    EngineeringSettings expected = typedByHand();
    expected.setList(EngineeringKey::RunWeekday, imported.list(EngineeringKey::RunWeekday));
    EXPECT_EQ(imported, expected);
}

namespace {

// The rate's hours of each period, by month, as its tariff sheet states them: winter (January to
// May, October to December) and summer (June to September) days.
QString byMonth(const QString &winter, const QString &summer)
{
    QStringList months;
    for (int m = 1; m <= 12; ++m)
        months << (m >= 6 && m <= 9 ? summer : winter);
    return months.join(QLatin1Char(';'));
}

QString hours(std::initializer_list<std::pair<int, int>> spans)
{
    QStringList items;
    for (const auto &[count, period] : spans)
        for (int i = 0; i < count; ++i)
            items << QString::number(period);
    return items.join(QLatin1Char(';'));
}

} // namespace

// A published rate: Southern California Edison's GS-2 TOU B as the rate database exports it reads
// into the schedule a person types from the tariff sheet: five energy periods by month, summer
// weekday demand periods, the facilities demand charge every month and the customer charge.
TEST(RateFile, PublishedRateReadsIntoItsTariffSheetTypedByHand)
{
    const RateFile rate = ReadRateJson(fixture("sce-gs2-tou-b"));
    ASSERT_TRUE(rate.error.isEmpty()) << rate.error.toStdString();
    EXPECT_EQ(rate.name, QStringLiteral("Southern California Edison Co: Time of Use, General Service, Demand "
                                        "Metered, Option B: GS-2 TOU B, Single Phase"));
    EXPECT_TRUE(rate.notes.isEmpty()) << rate.notes.join(QLatin1Char('|')).toStdString();
    EngineeringSettings imported;
    ASSERT_TRUE(applyRateFile(rate, imported));

    EngineeringSettings typed;
    const QString winterWeekday = hours({{8, 1}, {13, 2}, {3, 1}});
    const QString summerWeekday = hours({{8, 3}, {4, 4}, {6, 5}, {5, 4}, {1, 3}});
    const QString summerDemand = hours({{8, 1}, {4, 2}, {6, 3}, {5, 2}, {1, 1}});
    const std::pair<EngineeringKey, QString> sheet[] = {
        {EngineeringKey::Tariff, QStringLiteral("periods")},
        {EngineeringKey::EnergyWeekday, byMonth(winterWeekday, summerWeekday)},
        {EngineeringKey::EnergyWeekend, byMonth(hours({{24, 1}}), hours({{24, 3}}))},
        {EngineeringKey::EnergyPrices, QStringLiteral("0.0712;0.09368;0.066;0.08888;0.1355")},
        {EngineeringKey::DemandWeekday, byMonth(hours({{24, 1}}), summerDemand)},
        {EngineeringKey::DemandWeekend, hours({{24, 1}})},
        {EngineeringKey::DemandPrices, QStringLiteral("0;5.3;18.11")},
        {EngineeringKey::FlatDemandByMonth, repeated(QStringLiteral("13.2"), 12)},
        {EngineeringKey::FixedCharge, QStringLiteral("259.2")},
    };
    for (const auto &[key, text] : sheet)
        ASSERT_TRUE(setEngineeringSetting(typed, key, text)) << engineeringKeyInfo(key).name;
    for (const auto &[key, text] : sheet)
        EXPECT_EQ(engineeringSettingText(imported, key), engineeringSettingText(typed, key))
            << engineeringKeyInfo(key).name;
    EXPECT_EQ(imported, typed);
}

// A file that gives no rate says what is missing or wrong, and changes nothing.
TEST(RateFile, BadOrPartialExportsNameWhatIsWrong)
{
    const QByteArray whole = fixture();
    const auto without = [&](std::initializer_list<const char *> names) {
        QJsonObject item = QJsonDocument::fromJson(whole).object()[QStringLiteral("items")].toArray()[0].toObject();
        for (const char *name : names)
            item.remove(QLatin1String(name));
        return QJsonDocument(item).toJson();
    };
    const auto with = [&](const char *name, const QJsonValue &value) {
        QJsonObject item = QJsonDocument::fromJson(whole).object()[QStringLiteral("items")].toArray()[0].toObject();
        item.insert(QLatin1String(name), value);
        return QJsonDocument(QJsonArray{item}).toJson();
    };
    QJsonArray elevenMonths = QJsonDocument::fromJson(whole)
                                  .object()[QStringLiteral("items")]
                                  .toArray()[0]
                                  .toObject()[QStringLiteral("energyweekdayschedule")]
                                  .toArray();
    elevenMonths.removeLast();
    QJsonArray periodThree = QJsonDocument::fromJson(whole)
                                 .object()[QStringLiteral("items")]
                                 .toArray()[0]
                                 .toObject()[QStringLiteral("energyweekendschedule")]
                                 .toArray();
    periodThree[4] = QJsonArray{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
    struct Case
    {
        QByteArray bytes;
        QString error;
    };
    const Case cases[] = {
        {whole.left(200), QStringLiteral("The rate file is no JSON")},
        {"{\"items\": []}", QStringLiteral("The rate file holds no rate.")},
        {without({"energyweekdayschedule", "energyweekendschedule"}),
         QStringLiteral("The rate file lacks energyweekdayschedule, energyweekendschedule.")},
        {without({"demandweekendschedule"}), QStringLiteral("The rate file lacks demandweekendschedule.")},
        {without({"flatdemandmonths"}), QStringLiteral("The rate file lacks flatdemandmonths.")},
        {without({"energyratestructure"}), QStringLiteral("The rate file lacks energyratestructure.")},
        {with("energyweekdayschedule", elevenMonths),
         QStringLiteral("energyweekdayschedule must hold 12 months of 24 hours.")},
        {with("energyweekendschedule", periodThree),
         QStringLiteral("energyweekendschedule: month 5 names a period the rate does not have.")},
        {with("demandratestructure", QJsonArray{QJsonArray{QJsonObject{{QStringLiteral("max"), 10}}}, QJsonArray{}}),
         QStringLiteral("demandratestructure: period 0 has no rate.")},
        {with("fixedchargeunits", QStringLiteral("$/kWh")),
         QStringLiteral("fixedchargeunits $/kWh is not a charge per month or per day.")},
        {with("energyratestructure", QJsonArray{QJsonArray{QJsonObject{{QStringLiteral("rate"), 11}}},
                                                QJsonArray{QJsonObject{{QStringLiteral("rate"), 0.1}}}}),
         QStringLiteral("The rate's energy prices lie outside what the tariff takes")},
    };
    for (const Case &c : cases) {
        const RateFile rate = ReadRateJson(c.bytes);
        EXPECT_TRUE(rate.error.startsWith(c.error)) << rate.error.toStdString() << " | " << c.error.toStdString();
        EngineeringSettings settings = typedByHand();
        QString error;
        EXPECT_FALSE(applyRateFile(rate, settings, &error));
        EXPECT_EQ(error, rate.error);
        EXPECT_EQ(settings, typedByHand());
    }
    // A day's fixed charge is billed by the month: × 365 / 12.
    const RateFile daily = ReadRateJson(with("fixedchargeunits", QStringLiteral("$/day")));
    EngineeringSettings s;
    ASSERT_TRUE(applyRateFile(daily, s)) << daily.error.toStdString();
    EXPECT_DOUBLE_EQ(s.value(EngineeringKey::FixedCharge), 45.0 * 365 / 12);
}

// A week schedule from a CSV file: the hours it names into the schedules, every hour needed.
TEST(RateFile, ScheduleCsvGivesTheWeekAsTypedByHand)
{
    QByteArray csv = "day,hour,energy_period,running\r\n";
    for (const char *kind : {"weekday", "weekend"})
        for (int h = 0; h < 24; ++h)
            csv += QByteArray(kind) + ',' + QByteArray::number(h) + ','
                   + (QByteArray(kind) == "weekday" && h >= 12 && h < 20 ? "2" : "1") + ','
                   + (QByteArray(kind) == "weekday" && h >= 6 && h < 22 ? "1" : "0") + "\r\n";
    const RateFile rate = ReadScheduleCsv(csv);
    ASSERT_TRUE(rate.error.isEmpty()) << rate.error.toStdString();
    EngineeringSettings s;
    ASSERT_TRUE(applyRateFile(rate, s));
    EXPECT_EQ(engineeringSettingText(s, EngineeringKey::EnergyWeekday), day(12, 20, 2, 1));
    EXPECT_EQ(engineeringSettingText(s, EngineeringKey::RunWeekday), day(6, 22, 1, 0));
    EXPECT_EQ(engineeringSettingText(s, EngineeringKey::RunWeekend), day(0, 0, 1, 0));
    EXPECT_TRUE(s.list(EngineeringKey::DemandWeekday).empty());

    struct Case
    {
        QByteArray bytes;
        QString error;
    };
    const Case cases[] = {
        {"hour,energy_period\n0,1\n", QStringLiteral("The schedule's header must name day, hour")},
        {csv.left(csv.lastIndexOf("weekend,23")), QStringLiteral("The schedule lacks weekend hour 23.")},
        {csv + "holiday,3,1,1\n", QStringLiteral("The schedule's line 50 names no weekday or weekend hour.")},
        {csv + "weekend,3,x,1\n", QStringLiteral("The schedule's line 50 has no number for energy_period.")},
        {QByteArray(csv).replace("weekday,13,2", "weekday,13,13"),
         QStringLiteral("The rate's weekday energy periods lie outside")},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(ReadScheduleCsv(c.bytes).error.startsWith(c.error))
            << ReadScheduleCsv(c.bytes).error.toStdString() << " | " << c.error.toStdString();
}
