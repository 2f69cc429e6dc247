#include "engine/estimationservice.h"

#include "engine/payback.h"
#include "workedexample.h"

namespace {

const QChar Comma(QLatin1Char(','));

// The worked example as a project model of the given kind.
ProjectModel projectOf(const WorkedExample &ex, ApplicationKind kind)
{
    ProjectModel project;
    project.parameters = ex.params;
    project.setKind(kind);
    return project;
}

// The project route (stored values) gives what the window's route (field texts) gives.
TEST(EstimationService, ProjectValuesEstimateAsTheFieldsShowThem)
{
    for (ApplicationKind kind : {ApplicationKind::Fan, ApplicationKind::Pump}) {
        WorkedExample ex;
        const EstimationService service(ex.options, Comma);
        EstimationResults fromProject;
        EstimationPage projectPage;
        const EstimationOutcome outcome = service.run(projectOf(ex, kind), fromProject, projectPage);
        ASSERT_TRUE(outcome.estimated());
        EXPECT_EQ(outcome.dutyTotal, 100);
        EXPECT_TRUE(outcome.message.isEmpty());

        ex.run(kind);
        EstimationPage fieldPage;
        ShowEstimation(kind, ex.results, ex.options, Comma, fieldPage);
        EXPECT_EQ(fromProject.dutyTexts, ex.results.dutyTexts);
        EXPECT_DOUBLE_EQ(fromProject.noControlAnnualCost, ex.results.noControlAnnualCost);
        for (int i = 0; i < EstimationPage::FieldCount; ++i)
            EXPECT_EQ(projectPage.at(i).text, fieldPage.at(i).text) << EstimationPage::fieldNames()[i].toStdString();
    }
}

// Each refusal comes with its status and, where the user is told, its text; the page stays.
TEST(EstimationService, RefusalsCarryTheirStatusAndText)
{
    WorkedExample ex;
    const EstimationService service(ex.options, Comma);
    EstimationResults results;
    EstimationPage page;

    EXPECT_EQ(service.run(projectOf(ex, ApplicationKind::None), results, page).status, EstimationStatus::NoApplication);

    ProjectModel wrongDuty = projectOf(ex, ApplicationKind::Fan);
    wrongDuty.parameters.at(19)->value = 5; // 10 % flow: the total becomes 105
    const EstimationOutcome duty = service.run(wrongDuty, results, page);
    EXPECT_EQ(duty.status, EstimationStatus::WrongDutyTotal);
    EXPECT_EQ(duty.dutyTotal, 105);
    EXPECT_EQ(duty.message, DutyTotalMessage(105));

    ProgramOptions noDrive = ex.options;
    noDrive.table(EfficiencyTable::Vfd)[0] = 0;
    const EstimationOutcome refused = EstimationService(noDrive, Comma)
                                          .run(projectOf(ex, ApplicationKind::Pump), results, page);
    EXPECT_EQ(refused.status, EstimationStatus::Refused);
    EXPECT_FALSE(refused.message.isEmpty());
    for (int i = 0; i < EstimationPage::FieldCount; ++i)
        EXPECT_EQ(page.at(i).text, EstimationPage().at(i).text);
}

// The overviews follow the methods a kind offers; custom ones only while they are in use.
TEST(EstimationService, OverviewsOfferedByKindAndCustomUse)
{
    WorkedExample ex;
    ex.run(ApplicationKind::Fan);
    ex.options.custom1InUse = false;
    ex.options.custom2InUse = true;
    const EstimationService service(ex.options, Comma);
    std::vector<int> methods;
    for (const OverviewSection &s : service.overviews(ApplicationKind::Fan, ex.results)) {
        methods.push_back(s.method);
        EXPECT_EQ(s.title, EstimationMethodTitle(s.set, ex.options));
        EXPECT_EQ(s.texts.flowMedium, QStringLiteral("AIR"));
    }
    EXPECT_EQ(methods, (std::vector<int>{1, 2, 3, 5}));
    EXPECT_TRUE(service.overviews(ApplicationKind::None, ex.results).empty());
}

} // namespace
