// The tornado's figures against the whole analysis of the moved inputs.
#include "workedexample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <utility>

#include "engine/engineeringinputs.h"
#include "engine/engineeringmodel.h"
#include "engine/engineeringtornado.h"
#include "engine/tariff.h"

namespace {

// The drive's NPV against `against` as the whole analysis gives it; 0 where it has no comparison.
double analysedNpv(const EngineeringInputs &in, EngineeringMethod against)
{
    for (const EngineeringComparison &c : AnalyzeEngineering(in).versus)
        if (c.method == against)
            return c.netPresentValue;
    return 0;
}

// The input the tornado moves, in the inputs, and the range it is held in.
double &movedValue(EngineeringInputs &in, TornadoInput input, std::pair<double, double> &range)
{
    const auto percentRange = [](EngineeringKey key) {
        return std::pair{engineeringKeyInfo(key).minimum / 100, engineeringKeyInfo(key).maximum / 100};
    };
    switch (input) {
    case TornadoInput::Price: range = {0, 1}; return in.costPerKwh;
    case TornadoInput::Hours: range = {0, 8760}; return in.hoursPerYear;
    case TornadoInput::MotorLoad: range = percentRange(EngineeringKey::MotorLoad); return in.loadShare;
    case TornadoInput::StaticHead: range = percentRange(EngineeringKey::StaticHead); return in.staticHeadShare;
    case TornadoInput::DriveCost: range = {0, 1e6}; return in.driveCost;
    case TornadoInput::DiscountRate: range = percentRange(EngineeringKey::DiscountRate); return in.discountRate;
    case TornadoInput::Escalation: range = percentRange(EngineeringKey::Escalation); return in.escalationRate;
    }
    return in.costPerKwh;
}

// Each bar's NPVs are the whole analysis's at the bar's two values of its input (20 % of the value
// down and up, or of the range's width where it is 0, held in the range), bit for bit; the base
// NPV the unmoved analysis's.
void expectWholeAnalysisFigures(const EngineeringInputs &in, const char *what)
{
    const EngineeringMethod against = tornadoAlternative(AnalyzeEngineering(in));
    const Tornado t = npvTornado(in, against);
    EXPECT_EQ(t.baseNpv, analysedNpv(in, against)) << what;
    ASSERT_EQ(t.bars.size(), static_cast<size_t>(TornadoInputCount)) << what;
    for (const TornadoBar &bar : t.bars)
        for (const auto &[npv, sign] : {std::pair{bar.lowNpv, -1.0}, std::pair{bar.highNpv, 1.0}}) {
            EngineeringInputs moved = in;
            std::pair<double, double> range;
            double &value = movedValue(moved, bar.input, range);
            const double step = value != 0 ? 0.2 * std::abs(value) : 0.2 * (range.second - range.first);
            value = std::clamp(value + sign * step, range.first, range.second);
            MovePeriodPricesWithProjectPrice(moved, in);
            EXPECT_EQ(npv, analysedNpv(moved, against))
                << what << ": " << bar.name.toStdString() << (sign < 0 ? " low" : " high");
        }
}

EngineeringInputs workedInputs(ApplicationKind kind, const std::function<void(EngineeringSettings &)> &set)
{
    WorkedExample ex;
    ex.run(kind);
    EngineeringSettings settings;
    set(settings);
    return EngineeringInputsFromEstimation(kind, ex.results, ex.options, settings);
}

} // namespace

// Only the drive and the alternative are worked out for each what-if, and the money over the years
// is worked out again alone where only it moves: the figures stay those of the whole analysis, for
// fans and pumps, a static head, demand and carbon prices, escalation, maintenance and incentive,
// a tariff by periods and a data sheet.
TEST(Tornado, EachBarIsTheWholeAnalysisOfTheMovedInput)
{
    const std::map<const char *, std::function<void(EngineeringSettings &)>> settingsCases = {
        {"defaults", [](EngineeringSettings &) {}},
        {"priced",
         [](EngineeringSettings &s) {
             s.set(EngineeringKey::DemandCharge, 13.7);
             s.set(EngineeringKey::CarbonPrice, 41);
             s.set(EngineeringKey::Escalation, 2.5);
             s.set(EngineeringKey::StaticHead, 30);
             s.set(EngineeringKey::Maintenance, 120);
         }},
        {"periods",
         [](EngineeringSettings &s) {
             s.set(EngineeringKey::Tariff, 1);
             ASSERT_TRUE(setEngineeringSetting(s, EngineeringKey::EnergyPrices, QStringLiteral("0.08;0.21")));
             QStringList hours;
             for (int h = 0; h < TariffHours; ++h)
                 hours << QString::number(h >= 8 && h < 20 ? 2 : 1);
             ASSERT_TRUE(setEngineeringSetting(s, EngineeringKey::EnergyWeekday, hours.join(QLatin1Char(';'))));
         }},
    };
    for (ApplicationKind kind : {ApplicationKind::Fan, ApplicationKind::Pump})
        for (const auto &[name, set] : settingsCases) {
            EngineeringInputs in = workedInputs(kind, set);
            expectWholeAnalysisFigures(in, name);
            in.incentivePerHp = 15;
            expectWholeAnalysisFigures(in, name);
        }

    // A small pump's data sheet: H = 35 − 500 Q, best point 0.8 at 0.02 m³/s.
    EngineeringInputs sheet = workedInputs(ApplicationKind::Pump, [](EngineeringSettings &) {});
    DatasheetInputs d;
    d.points = {{0.01, 30, 0.6}, {0.02, 25, 0.8}, {0.03, 20, 0.6}};
    d.designFlow = 0.02;
    d.designHead = 25;
    d.staticHead = 10;
    sheet.datasheet = d;
    sheet.dutyPercent.fill(0);
    sheet.dutyPercent[0] = 30;
    sheet.dutyPercent[3] = 40;
    sheet.dutyPercent[5] = 30;
    expectWholeAnalysisFigures(sheet, "data sheet");
}
