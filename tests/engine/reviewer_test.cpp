// The reviewers' reference curves beside the analysis, and the savings as a range.
#include "workedexample.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/engineeringanalysis.h"
#include "engine/engineeringtexts.h"
#include "engine/referencecurves.h"
#include "engine/savingsrange.h"

namespace {

// The reviewers' example: a 100 HP fan, 85 % motor at 80 % load, 8,760 hours, 5 % of the time at
// 90 % flow, 25 % at 70 %, 55 % at 50 %, 15 % at 30 %.
EngineeringAnalysis reviewersFan(double staticPercent)
{
    WorkedExample ex;
    ex.setField(1, QStringLiteral("24"));
    ex.setField(2, QStringLiteral("7"));
    ex.setField(3, QStringLiteral("52"));
    ex.setField(5, QStringLiteral("100"));
    ex.setField(6, QStringLiteral("85.0"));
    ex.results.dutyTexts = {QStringLiteral("0"), QStringLiteral("5"),  QStringLiteral("0"), QStringLiteral("25"),
                            QStringLiteral("0"), QStringLiteral("55"), QStringLiteral("0"), QStringLiteral("15"),
                            QStringLiteral("0"), QStringLiteral("0")};
    ex.run(ApplicationKind::Fan);
    EngineeringSettings settings;
    settings.set(EngineeringKey::MotorLoad, 80);
    settings.set(EngineeringKey::StaticHead, staticPercent);
    return AnalyzeEstimatedProject(ApplicationKind::Fan, ex.results, ex.options, settings);
}

} // namespace

TEST(ReferenceCurves, CubicsOfTheCalculators)
{
    // Values of the published cubics, worked by hand from their coefficients.
    struct Case
    {
        const ReferenceCurve &curve;
        double flow, percent;
    };
    const Case cases[] = {
        {referenceDriveCurve(), 100, 5.9 - 19.567 + 76.6 + 40},
        {referenceDriveCurve(), 50, 5.9 - 9.7835 + 19.15 + 5},
        {referenceDriveCurve(), 10, 5.9 - 1.9567 + 0.766 + 0.04},
        {referenceEddyCurrentCurve(), 100, 16.39683 - 5.647 + 123.7 - 30},
        {referenceEddyCurrentCurve(), 30, 16.39683 - 1.6941 + 11.133 - 0.81},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(referencePercentOfDesign(c.curve, c.flow), c.percent, 1e-9) << c.curve.key << " " << c.flow;
}

// The fan calculator's own sample as its workbook prints it: 100 HP at 94.56 % and 78.56 % load
// (61.98 kW at design flow), 8,760 h at $0.05, 5 % of the time at 0 % and 10 % flow and 10 % at
// each of 20 % … 100 %; an inlet-guide-vane forward-curved fan (type 1) against the drive. Printed
// per step (% of design kW) and in total: 249,794.11 kWh/yr existing, 199,722.78 kWh/yr with the
// drive. The eddy-current curve as its graph prints it.
TEST(ReferenceCurves, TheWorkbooksPrintedSample)
{
    const std::array<double, 11> flows{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    const std::array<double, 11> duty{5, 5, 10, 10, 10, 10, 10, 10, 10, 10, 10};
    const std::array<double, 11> existing{20.00, 20.64, 21.57, 23.32, 26.44, 31.45, 38.92, 49.36, 63.33, 81.37, 104.01};
    const std::array<double, 11> drive{5.90, 4.75, 5.37, 8.00, 12.89, 20.27, 30.38, 43.46, 59.75, 79.50, 102.93};
    const std::array<double, 11> eddy{16.4, 17.0, 20.0, 25.0, 32.0, 40.7, 51.1, 62.8, 75.7, 89.6, 104.4};
    const ReferenceCurve &vanes = referenceFanControlCurves()[0];
    EXPECT_STREQ(vanes.key, "inlet_vane_fc");
    const double designKw = 100 * 0.746 * 0.7856 / 0.9456;
    EXPECT_NEAR(designKw, 61.98, 0.005);
    double existingKwh = 0, driveKwh = 0;
    for (size_t i = 0; i < flows.size(); ++i) {
        EXPECT_NEAR(referencePercentOfDesign(vanes, flows[i]), existing[i], 0.005) << flows[i];
        EXPECT_NEAR(referencePercentOfDesign(referenceDriveCurve(), flows[i]), drive[i], 0.005) << flows[i];
        EXPECT_NEAR(referencePercentOfDesign(referenceEddyCurrentCurve(), flows[i]), eddy[i], 0.05) << flows[i];
        existingKwh += designKw * referencePercentOfDesign(vanes, flows[i]) / 100 * 8760 * duty[i] / 100;
        driveKwh += designKw * referencePercentOfDesign(referenceDriveCurve(), flows[i]) / 100 * 8760 * duty[i] / 100;
    }
    EXPECT_NEAR(existingKwh, 249794.11, 0.01);
    EXPECT_NEAR(driveKwh, 199722.78, 0.01);

    // Every curve of the fan calculator near its design power at design flow, and above the drive's
    // at part load.
    for (const ReferenceCurve &c : referenceFanControlCurves()) {
        EXPECT_NEAR(referencePercentOfDesign(c, 100), 102, 5) << c.key;
        for (int flow = 10; flow <= 90; flow += 10)
            EXPECT_GT(referencePercentOfDesign(c, flow), referencePercentOfDesign(referenceDriveCurve(), flow))
                << c.key << " " << flow;
    }
    EXPECT_EQ(referenceCurveOf(ApplicationKind::Fan, EngineeringMethod::NoControl), nullptr);
    EXPECT_EQ(referenceCurveOf(ApplicationKind::Pump, EngineeringMethod::Valve), nullptr);
    EXPECT_STREQ(referenceCurveOf(ApplicationKind::Fan, EngineeringMethod::Damper)->key, "outlet_damper_bi");
}

TEST(ReferenceCurves, ReviewersExampleAgainstThePublishedEquation)
{
    // The calculators' drive energy of the example: 167,210 kWh; the model's without static head
    // 142,043 kWh, about 15 % below, with its cause named.
    const EngineeringAnalysis a = reviewersFan(0);
    EXPECT_NEAR(a.reference.driveKwh, 167210, 10);
    EXPECT_NEAR(a.reference.modelDriveKwh, 142043, 1);
    EXPECT_NEAR(a.reference.driveDifferencePct, (142043.0 - 167210.0) / 167210.0 * 100, 0.01);
    EXPECT_EQ(a.reference.causes, QStringList{QStringLiteral("no static head assumed")});
    ASSERT_TRUE(a.reference.baselineMethod.has_value());
    // The method compared on the calculators' curve of it, where they publish one.
    const ReferenceCurve *baselineCurve = referenceCurveOf(ApplicationKind::Fan, *a.reference.baselineMethod);
    EXPECT_EQ(a.reference.baselineKwh.has_value(), baselineCurve != nullptr);
    if (baselineCurve) {
        EXPECT_NEAR(*a.reference.baselineKwh, referenceAnnualKwh(*baselineCurve, a.inputs), 1e-6);
        EXPECT_NEAR(*a.reference.baselineDifferencePct,
                    (a.reference.modelBaselineKwh - *a.reference.baselineKwh) / *a.reference.baselineKwh * 100, 1e-9);
        EXPECT_TRUE(referenceNote(a.reference, QLatin1Char(',')).contains(a.reference.baselineTitle + QLatin1Char(' ')));
    }
    EXPECT_TRUE(referenceNote(a.reference, QLatin1Char(','))
                    .startsWith(QStringLiteral(
                        "Drive 142,043 kWh/yr against the reference's 167,210 kWh/yr (-15.1 %): no static head")))
        << referenceNote(a.reference, QLatin1Char(',')).toStdString();
    // Static head closes the gap; within 10 % no cause is named.
    const EngineeringAnalysis withStatic = reviewersFan(10);
    EXPECT_GT(withStatic.reference.modelDriveKwh, a.reference.modelDriveKwh);
    EXPECT_DOUBLE_EQ(withStatic.reference.driveKwh, a.reference.driveKwh);
    if (std::abs(withStatic.reference.driveDifferencePct) <= ReferenceNoteThresholdPct) {
        EXPECT_TRUE(withStatic.reference.causes.isEmpty());
    }
}

TEST(SavingsRange, QuantilesAndTriangularDraws)
{
    // Hyndman and Fan's definition 7 as R's quantile() gives it.
    const std::vector<double> sorted{1, 2, 3, 4};
    EXPECT_NEAR(quantileType7(sorted, 0.1), 1.3, 1e-12);
    EXPECT_NEAR(quantileType7(sorted, 0.5), 2.5, 1e-12);
    EXPECT_NEAR(quantileType7(sorted, 0.9), 3.7, 1e-12);
    EXPECT_DOUBLE_EQ(quantileType7({5}, 0.9), 5);
    // The inverse of the triangular distribution at its ends, its mode and a hand-worked point.
    EXPECT_DOUBLE_EQ(triangularFromUniform(0, 1, 2, 4), 1);
    EXPECT_NEAR(triangularFromUniform(1.0 / 3, 1, 2, 4), 2, 1e-12);
    EXPECT_NEAR(triangularFromUniform(0.1, 1, 2, 4), 1 + std::sqrt(0.1 * 3 * 1), 1e-12);
    EXPECT_DOUBLE_EQ(triangularFromUniform(0.7, 3, 3, 3), 3);
}

TEST(SavingsRange, FixedInputsGiveTheDeterministicResultInEveryDraw)
{
    const EngineeringAnalysis a = reviewersFan(0);
    SavingsRangeSettings settings;
    settings.draws = 200;
    settings.spreads = {};
    const SavingsRange range = DrawSavingsRange(a.inputs, settings);
    ASSERT_EQ(range.versus.size(), a.results.versus.size());
    for (size_t m = 0; m < range.versus.size(); ++m) {
        const SavingsRangeVersus &v = range.versus[m];
        const EngineeringComparison &c = a.results.versus[m];
        for (double x : {v.savings.p10, v.savings.p50, v.savings.p90, v.savings.mean})
            EXPECT_NEAR(x, c.annualSavings, 1e-6 * std::abs(c.annualSavings));
        for (double x : {v.npv.p10, v.npv.p90})
            EXPECT_NEAR(x, c.netPresentValue, 1e-6 * std::abs(c.netPresentValue));
        EXPECT_DOUBLE_EQ(v.probabilityNpvPositive, c.netPresentValue > 0 ? 1.0 : 0.0);
    }
}

TEST(SavingsRange, OneLinearInputGivesItsTriangularPercentiles)
{
    // Only the price varies, ±10 %: savings are proportional to it, so their P10, P50 and P90 are
    // the triangular distribution's (symmetric on [0.9, 1.1] × the savings).
    const EngineeringAnalysis a = reviewersFan(0);
    SavingsRangeSettings settings;
    settings.draws = 100000;
    settings.spreads = {};
    settings.spreads[static_cast<size_t>(UncertainInput::Price)] = {0.10, 0.10, true};
    const SavingsRange range = DrawSavingsRange(a.inputs, settings);
    const double s = a.results.versus.front().annualSavings;
    const double width = 0.2 * s;
    const SavingsRangeVersus &v = range.versus.front();
    // Sampling error of a quantile at N = 100,000 is well below 0.1 % of the savings here.
    EXPECT_NEAR(v.savings.p10, 0.9 * s + width * std::sqrt(0.05), 1e-3 * s);
    EXPECT_NEAR(v.savings.p50, s, 1e-3 * s);
    EXPECT_NEAR(v.savings.p90, 1.1 * s - width * std::sqrt(0.05), 1e-3 * s);
    EXPECT_NEAR(v.savings.mean, s, 1e-3 * s);
}

TEST(SavingsRange, TheStreamNumberAloneDecidesTheFigures)
{
    const EngineeringAnalysis a = reviewersFan(10);
    SavingsRangeSettings settings;
    settings.draws = 500;
    settings.stream = 42;
    settings.threads = 1;
    const SavingsRange one = DrawSavingsRange(a.inputs, settings);
    settings.threads = 4;
    const SavingsRange four = DrawSavingsRange(a.inputs, settings);
    ASSERT_EQ(one.versus.size(), four.versus.size());
    for (size_t m = 0; m < one.versus.size(); ++m)
        EXPECT_EQ(one.versus[m].npvs, four.versus[m].npvs);
    settings.stream = 43;
    EXPECT_NE(DrawSavingsRange(a.inputs, settings).versus.front().npvs, one.versus.front().npvs);
    // The per-draw numbers are the generator's: the first of draw 0 in stream 42 never changes.
    EXPECT_EQ(savingsRangeUniform(42, 0, 0), savingsRangeUniform(42, 0, 0));
    EXPECT_NE(savingsRangeUniform(42, 0, 0), savingsRangeUniform(42, 1, 0));
}

// The causes of overstated savings, each marked from the inputs and where they came from.
TEST(OverstatementChecklist, EachCauseFromTheInputsAndTheirSources)
{
    const auto marks = [](const std::vector<OverstatementCheck> &checks) {
        QStringList m;
        for (const OverstatementCheck &c : checks)
            m << QStringLiteral("%1=%2: %3").arg(QLatin1String(overstatementCauseKey(c.cause)),
                                                 c.addressed ? QStringLiteral("yes") : QStringLiteral("no"), c.basis);
        return m;
    };
    const EngineeringAnalysis plain = reviewersFan(0);
    const QString cheapest = plain.inputs.title(tornadoAlternative(plain.results));
    EXPECT_EQ(marks(plain.checklist),
              (QStringList{QStringLiteral("static_head=no: no static head given"),
                           QStringLiteral("less_than_square_head=no: the generic curve's losses rise with the square "
                                          "of flow"),
                           QStringLiteral("efficient_existing_controls=yes: savings also against the cheapest "
                                          "alternative, ")
                               + cheapest,
                           QStringLiteral("drive_and_motor_losses=yes: drive part-load losses on, motor part-load "
                                          "losses on"),
                           QStringLiteral("measured_full_flow_power=no: load at full flow default")}));

    // Static head and load tagged, the drive's part-load losses off.
    EngineeringInputs in = plain.inputs;
    in.staticHeadShare = 0.3;
    in.sources[static_cast<size_t>(EngineeringKey::StaticHead)] = InputSource::Measured;
    in.sources[static_cast<size_t>(EngineeringKey::MotorLoad)] = InputSource::Measured;
    in.drivePartLoad = false;
    const std::vector<OverstatementCheck> tagged = OverstatementChecklist(in, plain.results);
    EXPECT_EQ(marks(tagged)[0], QStringLiteral("static_head=yes: static head 30 % of design (measured)"));
    EXPECT_EQ(marks(tagged)[3],
              QStringLiteral("drive_and_motor_losses=no: drive part-load losses off, motor part-load losses on"));
    EXPECT_EQ(marks(tagged)[4], QStringLiteral("measured_full_flow_power=yes: load at full flow measured"));

    // On a maker's curve: the system's exponent or a set-point head, and the design point's source.
    struct Case
    {
        double exponent;
        CurveControl control;
        const char *lessThanSquare;
    };
    const Case cases[] = {
        {2, CurveControl::System, "less_than_square_head=no: system curve exponent 2"},
        {1.8, CurveControl::System, "less_than_square_head=yes: system curve exponent 1.8 (data sheet)"},
        {2, CurveControl::Pressure, "less_than_square_head=yes: the drive holds a set-point head"},
    };
    for (const Case &c : cases) {
        EngineeringInputs sheet = plain.inputs;
        sheet.datasheet = DatasheetInputs();
        sheet.datasheet->systemExponent = c.exponent;
        sheet.datasheet->control = c.control;
        sheet.sources[static_cast<size_t>(EngineeringKey::SystemExponent)] = InputSource::DataSheet;
        sheet.sources[static_cast<size_t>(EngineeringKey::DesignHead)] = InputSource::Measured;
        const QStringList m = marks(OverstatementChecklist(sheet, plain.results));
        EXPECT_EQ(m[1], QString::fromUtf8(c.lessThanSquare));
        EXPECT_EQ(m[4], QStringLiteral("measured_full_flow_power=yes: design point measured"));
    }
    // A refused analysis accounts for no alternative.
    EngineeringResults refused = plain.results;
    refused.refusals << QStringLiteral("off the curve");
    EXPECT_FALSE(OverstatementChecklist(plain.inputs, refused)[2].addressed);
}

TEST(InputSources, TheSourcesLineGroupsTheTaggedInputs)
{
    EngineeringAnalysis a = reviewersFan(0);
    EXPECT_EQ(inputSourcesLine(a), QStringLiteral("Sources: every input the program's default, none tagged."));
    a.settings.setSource(EngineeringKey::MotorLoad, InputSource::Measured);
    a.settings.setSource(ProjectInput::DutyCycle, InputSource::Measured);
    a.settings.setSource(ProjectInput::MotorPower, InputSource::Nameplate);
    EXPECT_EQ(inputSourcesLine(a), QStringLiteral("Sources: measured: Motor load at full flow, Duty cycle; nameplate: "
                                                  "Motor power; every other input the program's default."));
}
