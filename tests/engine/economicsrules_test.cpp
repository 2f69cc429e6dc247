#include "workedexample.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/engineeringinputs.h"
#include "engine/engineeringmodel.h"
#include "engine/lifecycleeconomics.h"

namespace {

constexpr auto none = std::nullopt;

// The rules of the life-cycle figures, case by case: investment, yearly cash flows, rate.
TEST(EconomicsRules, PaybackReturnsAndRatiosNeverContradictEachOther)
{
    struct Case
    {
        const char *name;
        double investment;
        std::vector<double> flows;
        std::optional<double> simple;     // on the first year's flow as the annual savings
        std::optional<double> discounted; // at 10 %
        FigureStatus irr;
        std::optional<double> irrValue;
        std::optional<double> mirr; // reinvested at 10 %
        std::optional<double> roi;
    };
    const std::vector<double> level(5, 300);
    const Case cases[] = {
        // Textbook: 1000 saving 300 a year for 5 years at 10 %.
        {"level", 1000, level, 1000.0 / 300, 4 + 49.0397 / 186.2764, FigureStatus::Ok, 0.152382,
         std::pow(300 * (1.1 * 1.1 * 1.1 * 1.1 + 1.1 * 1.1 * 1.1 + 1.1 * 1.1 + 1.1 + 1) / 1000, 0.2) - 1, 0.5},
        // Never recovered within the period.
        {"short", 2000, level, 2000.0 / 300, none, FigureStatus::Ok, -0.088821, -0.0174451, -0.25},
        // Nothing invested, every year gains: pays back at once, no rate, no ratio.
        {"free", -5, level, 0.0, 0.0, FigureStatus::NoInvestment, none, none, none},
        // An incentive above the cost and a drive that loses money each year: nothing pays back,
        // though nothing was invested.
        {"rebate, losing", -500, std::vector<double>(5, -200), none, none, FigureStatus::NoInvestment, none, 0.0121265,
         none},
        // Savings that never come: no sign change.
        {"losing", 1000, std::vector<double>(5, -10), none, none, FigureStatus::NoSignChange, none, none, -1.05},
        // Gains, then losses (falling prices, level maintenance): two sign changes, no unique rate,
        // and the payback is after the last time the cumulative sum is below zero.
        {"gains then losses",
         100,
         {400, 300, -50, -100},
         0.25,
         100 / (400 / 1.1),
         FigureStatus::SeveralSignChanges,
         none,
         0.0,
         4.5},
        // A thousand-fold return: above the highest rate sought.
        {"thousand-fold", 1, {5000}, 1.0 / 5000, 1.1 / 5000, FigureStatus::Above1000Pct, none, 4999.0, 4999.0},
        // A zero year is skipped when the signs are counted.
        {"zero year", 1000, {0, 600, 600}, none, none, FigureStatus::Ok, 0.075942, 0.0800823, 0.2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto near = [](const std::optional<double> &got, const std::optional<double> &want, double tolerance) {
            ASSERT_EQ(got.has_value(), want.has_value());
            if (want) {
                EXPECT_NEAR(*got, *want, tolerance);
            }
        };
        near(simplePaybackYears(c.investment, c.flows.front()), c.simple, 1e-9);
        near(discountedPaybackYears(c.investment, c.flows, 0.10), c.discounted, 1e-4);
        const EngineeringFigure irr = internalRateOfReturnFigure(c.investment, c.flows);
        EXPECT_EQ(irr.status, c.irr);
        near(irr.value, c.irrValue, 1e-4);
        if (c.name != std::string("gains then losses"))
            near(modifiedInternalRateOfReturn(c.investment, c.flows, 0.10), c.mirr, 1e-6);
        near(returnOnInvestment(c.investment, c.flows), c.roi, 1e-9);
        // A discounted payback only where the NPV at that rate is not negative.
        if (discountedPaybackYears(c.investment, c.flows, 0.10)) {
            EXPECT_GE(netPresentValue(c.investment, c.flows, 0.10), 0);
        }
    }
    // MIRR of gains and losses: gains carried to the end, losses brought to the start.
    const double gains = 400 * std::pow(1.1, 3) + 300 * std::pow(1.1, 2);
    const double outlays = 100 + 50 / std::pow(1.1, 3) + 100 / std::pow(1.1, 4);
    EXPECT_NEAR(*modifiedInternalRateOfReturn(100, {400, 300, -50, -100}, 0.10), std::pow(gains / outlays, 0.25) - 1,
                1e-12);
    EXPECT_FALSE(modifiedInternalRateOfReturn(0, {0, 0}, 0.1));
    // CO2: what a tonne avoided costs over the period; negative when it saves money.
    EXPECT_NEAR(*co2CostPerTonne(-1000, 10, 5), 20, 1e-12);
    EXPECT_NEAR(*co2CostPerTonne(5000, 10, 5), -100, 1e-12);
    EXPECT_FALSE(co2CostPerTonne(5000, 10, 0));
    EXPECT_FALSE(co2CostPerTonne(5000, 10, -1));
}

// The two cases found in use, through the whole analysis.
TEST(EconomicsRules, TheReportedScenarios)
{
    // A fan whose incentive exceeds the drive's cost, with maintenance that makes the drive lose
    // money each year: no payback of either kind, no rate, though nothing is invested.
    WorkedExample fan;
    fan.run(ApplicationKind::Fan);
    EngineeringInputs in = EngineeringInputsFromEstimation(ApplicationKind::Fan, fan.results, fan.options, {});
    in.incentivePerHp = in.driveCost / in.motorHp + 10;
    in.maintenancePerYear = 1e5;
    const EngineeringResults losing = AnalyzeEngineering(in);
    ASSERT_LT(losing.investment, 0);
    for (const EngineeringComparison &c : losing.versus) {
        if (c.annualSavings >= 0)
            continue;
        SCOPED_TRACE(engineeringMethodKey(c.method));
        EXPECT_LT(c.netPresentValue, 0);
        EXPECT_EQ(c.simplePaybackYears.status, FigureStatus::None);
        EXPECT_EQ(c.discountedPaybackYears.status, FigureStatus::None);
        EXPECT_EQ(c.internalRateOfReturn.status, FigureStatus::NoInvestment);
        EXPECT_EQ(c.savingsToInvestmentRatio.status, FigureStatus::NoInvestment);
        EXPECT_EQ(c.returnOnInvestment.status, FigureStatus::NoInvestment);
    }

    // A pump with falling prices over 40 years and extra maintenance: the savings turn into losses,
    // the flows change sign twice, so there is no one IRR, while the MIRR and the NPV stand.
    WorkedExample pump;
    pump.run(ApplicationKind::Pump);
    EngineeringSettings settings;
    settings.set(EngineeringKey::Escalation, -10);
    settings.set(EngineeringKey::Years, 40);
    settings.set(EngineeringKey::Maintenance, 2000);
    const EngineeringResults falling = AnalyzeEngineering(
        EngineeringInputsFromEstimation(ApplicationKind::Pump, pump.results, pump.options, settings));
    const EngineeringComparison &valve = falling.versus.back();
    ASSERT_EQ(valve.method, EngineeringMethod::Valve);
    ASSERT_GT(falling.investment, 0);
    EXPECT_EQ(valve.internalRateOfReturn.status, FigureStatus::SeveralSignChanges);
    EXPECT_FALSE(valve.internalRateOfReturn.value);
    EXPECT_TRUE(valve.modifiedInternalRateOfReturn.ok());
    EXPECT_GT(valve.netPresentValue, 0);
    EXPECT_TRUE(valve.discountedPaybackYears.ok());
}

} // namespace
