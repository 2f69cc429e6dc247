#pragma once

#include "engine/estimation.h"
#include "data/programidentity.h"
#include "data/trendsummary.h"
#include "engine/estimationpage.h"
#include "report/reportlayer.h"
#include "report/engineeringreport.h"

#include <QChar>
#include <QString>

#include <array>
#include <optional>

class PreparedReport;
struct ReportObject;

// Everything the energy report prints, gathered when the report is prepared.
struct ReportSources
{
    ApplicationKind applicationKind = ApplicationKind::Fan;
    EstimationInputs inputs;
    std::array<int, FlowStepCount> dutyFan{};
    std::array<int, FlowStepCount> dutyPump{};
    EstimationPage page;

    bool showCustomer = true;   // L1
    bool useCustomLogo = false; // L3
    bool letterhead = false;    // L7, paper with a pre-printed letterhead
    QString logoFileName;
    QString preparerText;
    QString companyText;

    std::array<QString, 10> projectTexts; // in ProjectText order
    std::array<QString, 3> graphPictures; // cost, hours, time graph files
    // The same graphs made in memory (ReportGraphPicture), used instead of the files where set.
    std::array<ReportPicture, 3> graphDrawings;

    QChar thousandSep = QLatin1Char(',');
    QString programTitle = ProgramIdentity::ProgramTitle;
    QString currencySymbol = ProgramIdentity::CurrencySymbol;

    // The third page "Engineering Analysis", when the options ask for it.
    std::optional<EngineeringAnalysis> engineering;
    // The summary of the trend applied to the project, printed after the engineering page.
    std::optional<TrendSummary> measured;

    QString projectText(int which) const { return projectTexts[static_cast<std::size_t>(which)]; }
};

// Base names of the three graph pictures in the private temporary folder.
QString GraphPicturePath(const QString &tempPath, int graph); // graph 1 … 3, "PELNIX_EE1.svg"

// The customer address lines, each ended by a carriage return; empty fields leave their line out.
QString CustomerBlock(const std::array<QString, 10> &projectTexts);

// Fills one template object by its name; objects with other names stay as they are.
void EnergyReportBeforePrint(ReportObject &object, const ReportSources &sources);

// The energy report prepared from a fresh copy of its template.
PreparedReport PrepareEnergyReport(const ReportSources &sources);
