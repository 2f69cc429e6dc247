#include "workedexample.h"

#include <gtest/gtest.h>

#include "engine/engineeringinputs.h"
#include "engine/engineeringmodel.h"
#include "engine/engineeringtornado.h"
#include "engine/savingsrange.h"
#include "engine/tariff.h"
#include "engine/tariffbill.h"

namespace {

QString repeated(double value, int count)
{
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << QString::number(value);
    return items.join(QLatin1Char(';'));
}

// A day's 24 hours: `inside` from hour `from` to before `to`, `outside` in the others.
QString day(int from, int to, int inside, int outside)
{
    QStringList items;
    for (int h = 0; h < TariffHours; ++h)
        items << QString::number(h >= from && h < to ? inside : outside);
    return items.join(QLatin1Char(';'));
}

void set(EngineeringSettings &s, EngineeringKey key, const QString &text)
{
    ASSERT_TRUE(setEngineeringSetting(s, key, text)) << engineeringKeyInfo(key).name << '=' << text.toStdString();
}

EngineeringResults analyzed(ApplicationKind kind, const EngineeringSettings &settings)
{
    WorkedExample ex;
    ex.run(kind);
    return AnalyzeEngineering(EngineeringInputsFromEstimation(kind, ex.results, ex.options, settings));
}

// Prices on every figure: energy, demand, carbon, escalation.
EngineeringSettings pricedSettings()
{
    EngineeringSettings s;
    s.set(EngineeringKey::DemandCharge, 13.7);
    s.set(EngineeringKey::CarbonPrice, 41);
    s.set(EngineeringKey::Escalation, 2.5);
    s.set(EngineeringKey::StaticHead, 30);
    return s;
}

// Every figure of two analyses the same, bit for bit.
void expectSameFigures(const EngineeringResults &a, const EngineeringResults &b)
{
    ASSERT_EQ(a.methods.size(), b.methods.size());
    for (size_t m = 0; m < a.methods.size(); ++m) {
        const char *name = engineeringMethodKey(a.methods[m].method);
        EXPECT_EQ(a.methods[m].energyCost, b.methods[m].energyCost) << name;
        EXPECT_EQ(a.methods[m].demandCost, b.methods[m].demandCost) << name;
        EXPECT_EQ(a.methods[m].totalCost, b.methods[m].totalCost) << name;
    }
    ASSERT_EQ(a.versus.size(), b.versus.size());
    for (size_t m = 0; m < a.versus.size(); ++m) {
        EXPECT_EQ(a.versus[m].annualSavings, b.versus[m].annualSavings);
        EXPECT_EQ(a.versus[m].netPresentValue, b.versus[m].netPresentValue);
        EXPECT_EQ(a.versus[m].simplePaybackYears.value, b.versus[m].simplePaybackYears.value);
        EXPECT_EQ(a.versus[m].internalRateOfReturn.value, b.versus[m].internalRateOfReturn.value);
    }
}

} // namespace

// The flat tariff bills as the analysis always has: kWh × price, peak × demand charge × 12, and
// the total with the carbon cost; a tariff by periods with one period in every hour at the same
// price and the same demand charge gives the very same figures.
TEST(Tariff, FlatAndOnePeriodInEveryHourGiveTodaysFigures)
{
    for (ApplicationKind kind : {ApplicationKind::Fan, ApplicationKind::Pump}) {
        WorkedExample ex;
        ex.run(kind);
        const EngineeringSettings flat = pricedSettings();
        const EngineeringResults r = analyzed(kind, flat);
        ASSERT_FALSE(r.refused());
        for (const EngineeringMethodResult &m : r.methods) {
            EXPECT_EQ(m.energyCost, m.kwh * ex.results.inputs.costPerKwh);
            EXPECT_EQ(m.demandCost, m.peakKw * 13.7 * 12);
            EXPECT_EQ(m.totalCost, m.energyCost + m.demandCost + m.carbonCost);
            EXPECT_EQ(m.fixedCost, 0);
        }
        EngineeringSettings periods = flat;
        periods.set(EngineeringKey::Tariff, 1);
        expectSameFigures(analyzed(kind, periods), r);
        // The same with every hour typed as period 1 at the project's price, running as the
        // project's week.
        set(periods, EngineeringKey::EnergyWeekday, repeated(1, 288));
        set(periods, EngineeringKey::EnergyWeekend, repeated(1, 24));
        set(periods, EngineeringKey::EnergyPrices, QString::number(ex.results.inputs.costPerKwh, 'g', 17));
        set(periods, EngineeringKey::RunWeekday, day(6, 18, 1, 0));
        expectSameFigures(analyzed(kind, periods), r);
    }
}

// Two energy periods on weekdays, 8:00 to 20:00 the higher; one demand period then; the machine
// running every hour: 5 × 12 of the week's 7 × 24 weighted hours fall in period 2.
TEST(Tariff, TwoPeriodWeekdayScheduleByHand)
{
    EngineeringSettings s;
    s.set(EngineeringKey::Tariff, 1);
    set(s, EngineeringKey::EnergyWeekday, day(8, 20, 2, 1));
    set(s, EngineeringKey::EnergyPrices, QStringLiteral("0.08;0.20"));
    set(s, EngineeringKey::DemandWeekday, day(8, 20, 1, 0));
    set(s, EngineeringKey::DemandPrices, QStringLiteral("12"));
    s.set(EngineeringKey::DemandCharge, 5);
    s.set(EngineeringKey::FixedCharge, 25);
    const Tariff t = TariffFromSettings(s, 24, 7);
    const TariffYear year = tariffYear(t);
    ASSERT_EQ(year.annualShare.size(), 2u);
    EXPECT_NEAR(year.annualShare[1], 60.0 / 168, 1e-15);
    const MethodBill bill = billOf(t, year, {10000, 50, 0.1, 5, true});
    EXPECT_NEAR(bill.energyCost, 10000 * (0.08 * 108 / 168 + 0.20 * 60 / 168), 1e-9);
    EXPECT_NEAR(bill.demandCost, 50 * (12 + 5) * 12, 1e-9);
    EXPECT_EQ(bill.fixedCost, 300);
    // January: 31 of the 365 days' running hours, the same share of the periods.
    EXPECT_NEAR(bill.months[0].energyCost, bill.energyCost * 31 / 365, 1e-9);
    EXPECT_NEAR(bill.months[0].demandCost, 50 * 17, 1e-9);
    EXPECT_EQ(bill.months[0].fixedCost, 25);
    double sum = 0;
    for (const MonthlyBill &m : bill.months)
        sum += m.total();
    EXPECT_NEAR(sum, bill.total(), 1e-9);

    // Running only 8:00 to 20:00 on weekdays: every kWh at the higher price. The project's
    // week of 12 hours a day, 5 days, runs from 0:00: every kWh at the lower one.
    set(s, EngineeringKey::RunWeekday, day(8, 20, 1, 0));
    set(s, EngineeringKey::RunWeekend, repeated(0, 24));
    EXPECT_NEAR(billOf(TariffFromSettings(s, 24, 7), tariffYear(TariffFromSettings(s, 24, 7)), {10000, 50, 0.1, 5, true})
                    .energyCost,
                2000, 1e-9);
    EngineeringSettings week = s;
    week.setList(EngineeringKey::RunWeekday, {});
    week.setList(EngineeringKey::RunWeekend, {});
    const Tariff projectWeek = TariffFromSettings(week, 8, 5);
    const MethodBill night = billOf(projectWeek, tariffYear(projectWeek), {10000, 50, 0.1, 5, true});
    EXPECT_NEAR(night.energyCost, 800, 1e-9);
    // The demand period is not run in: only the flat demand charge.
    EXPECT_NEAR(night.demandCost, 50 * 5 * 12, 1e-9);
}

// A summer demand period (June to September, 12:00 to 18:00) with an 80 % ratchet: the other
// months, before June as after September (the year repeats), bill 80 % of the summer peak.
TEST(Tariff, RatchetBindsInTheMonthsAfterThePeak)
{
    EngineeringSettings s;
    s.set(EngineeringKey::Tariff, 1);
    QStringList months;
    for (int j = 0; j < TariffMonths; ++j)
        months << (j >= 5 && j <= 8 ? day(12, 18, 1, 0) : repeated(0, 24));
    set(s, EngineeringKey::DemandWeekday, months.join(QLatin1Char(';')));
    set(s, EngineeringKey::DemandPrices, QStringLiteral("10"));
    s.set(EngineeringKey::Ratchet, 80);
    const Tariff t = TariffFromSettings(s, 24, 7);
    const MethodBill bill = billOf(t, tariffYear(t), {0, 100, 0.1, 0, true});
    for (int j = 0; j < TariffMonths; ++j)
        EXPECT_NEAR(bill.months[j].demandCost, j >= 5 && j <= 8 ? 1000 : 800, 1e-9) << "month " << j + 1;
    EXPECT_NEAR(bill.demandCost, 4 * 1000 + 8 * 800, 1e-9);
    // Without the ratchet only the summer is billed.
    s.set(EngineeringKey::Ratchet, 0);
    const Tariff none = TariffFromSettings(s, 24, 7);
    EXPECT_NEAR(billOf(none, tariffYear(none), {0, 100, 0.1, 0, true}).demandCost, 4000, 1e-9);

    struct Case
    {
        std::array<double, TariffMonths> demand;
        double share;
        std::array<double, TariffMonths> billed;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0}, 0.5, {50, 50, 50, 50, 50, 50, 100, 50, 50, 50, 50, 50}},
        {{90, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 60},
         0.75,
         {90, 67.5, 67.5, 67.5, 67.5, 67.5, 67.5, 67.5, 67.5, 67.5, 67.5, 67.5}},
        {{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}, 0, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ratchetedDemand(c.demand, c.share), c.billed);
}

// The project's week where the schedule gives no running hours: hours per day from 0:00, days
// beyond five on the weekend's two days; a tariff's period without a price is refused.
TEST(Tariff, ProjectWeekAndPeriodsWithoutPrices)
{
    const WeekHours<double> run = projectRunningHours(10, 6);
    EXPECT_EQ(run[0][3][9], 1);
    EXPECT_EQ(run[0][3][10], 0);
    EXPECT_EQ(run[1][0][0], 0.5);
    EXPECT_EQ(run[1][0][12], 0);

    EngineeringSettings s;
    s.set(EngineeringKey::Tariff, 1);
    set(s, EngineeringKey::EnergyWeekday, day(8, 20, 3, 1));
    set(s, EngineeringKey::EnergyPrices, QStringLiteral("0.08;0.20"));
    EXPECT_EQ(analyzed(ApplicationKind::Pump, s).refusals,
              QStringList{QStringLiteral("Energy period 3 has no price.")});
    set(s, EngineeringKey::EnergyPrices, QStringLiteral("0.08;0.20;0.3"));
    set(s, EngineeringKey::DemandWeekend, day(0, 1, 1, 0));
    EXPECT_EQ(analyzed(ApplicationKind::Pump, s).refusals,
              QStringList{QStringLiteral("Demand period 1 has no charge.")});
    // A flat tariff keeps no periods.
    s.set(EngineeringKey::Tariff, 0);
    EXPECT_FALSE(analyzed(ApplicationKind::Pump, s).refused());
}

// The sensitivity and the savings range move the energy price as a whole: a tariff whose one
// period is priced at the project's price moves with it exactly as the flat tariff does, and a
// period tariff is no longer deaf to the price.
TEST(Tariff, WhatIfRunsMoveThePeriodPricesWithTheProjectPrice)
{
    for (ApplicationKind kind : {ApplicationKind::Fan, ApplicationKind::Pump}) {
        WorkedExample ex;
        ex.run(kind);
        const EngineeringSettings flat = pricedSettings();
        EngineeringSettings periods = flat;
        set(periods, EngineeringKey::Tariff, QStringLiteral("periods"));
        set(periods, EngineeringKey::EnergyPrices, QString::number(ex.results.inputs.costPerKwh, 'g', 17));
        const auto inputs = [&](const EngineeringSettings &s) {
            return EngineeringInputsFromEstimation(kind, ex.results, ex.options, s);
        };
        const EngineeringInputs a = inputs(flat);
        const EngineeringInputs b = inputs(periods);

        const Tornado ta = npvTornado(a, EngineeringMethod::NoControl);
        const Tornado tb = npvTornado(b, EngineeringMethod::NoControl);
        ASSERT_EQ(ta.bars.size(), tb.bars.size());
        for (size_t i = 0; i < ta.bars.size(); ++i) {
            EXPECT_EQ(ta.bars[i].input, tb.bars[i].input);
            EXPECT_DOUBLE_EQ(ta.bars[i].lowNpv, tb.bars[i].lowNpv) << ta.bars[i].name.toStdString();
            EXPECT_DOUBLE_EQ(ta.bars[i].highNpv, tb.bars[i].highNpv) << ta.bars[i].name.toStdString();
        }

        SavingsRangeSettings settings;
        settings.draws = 200;
        settings.stream = 3;
        const SavingsRange ra = DrawSavingsRange(a, settings);
        const SavingsRange rb = DrawSavingsRange(b, settings);
        ASSERT_EQ(ra.versus.size(), rb.versus.size());
        for (size_t m = 0; m < ra.versus.size(); ++m)
            for (size_t d = 0; d < ra.versus[m].npvs.size(); ++d)
                EXPECT_NEAR(ra.versus[m].npvs[d], rb.versus[m].npvs[d], 1e-6 * std::abs(ra.versus[m].npvs[d]));
    }
}
