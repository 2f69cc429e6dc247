#pragma once

#include "report/reportfilling.h"

#include <QChar>
#include <QString>

class EstimationPage;
class ProjectTexts;
struct EstimationResults;
struct ProgramOptions;
struct ProjectModel;
struct SetupFields;

// What the report is made from, as the program holds it: each reference is to the program's own
// value, read when the sources are collected.
struct ReportSourceInputs
{
    const ProjectModel &project; // the kind and the engineering inputs
    const ProjectTexts &texts;
    const EstimationResults &results;
    const EstimationPage &page;
    const ProgramOptions &options;
    const SetupFields &setupFields; // the preparer and company texts as the setup dialog holds them
    QString pictureFolder;          // where the three graph pictures are written
    QChar thousandSep;
};

// The report's sources: the estimation results and page, the options, the setup fields, the
// project texts, the graph pictures and, when the options ask for it, the engineering page.
ReportSources CollectReportSources(const ReportSourceInputs &in);
