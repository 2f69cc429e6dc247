#pragma once

#include "data/applicationkind.h"
#include "data/engineeringsettings.h"
#include "data/parameters.h"
#include "data/projecttexts.h"
#include "data/trendsummary.h"

#include <QString>

#include <optional>

// The one project the program holds: everything a project file keeps and the state of its file.
// Plain values only; the analysis window shows and edits it, the project commands read and write
// it to files, the estimation works from it. Further per-project inputs become members here.
struct ProjectModel
{
    ApplicationKind kind = ApplicationKind::None;
    // "FAN" or "PUMP", set together with the kind: the [APPLICATION] line of the project file.
    QString applicationName = QStringLiteral("FAN");
    ParameterTable parameters; // the values of A101 … A119
    ProjectTexts texts;
    EngineeringSettings engineering;      // the engineering analysis's inputs, saved with the project
    std::optional<TrendSummary> measured; // the summary of the trend last applied, saved with the project
    QString fileName;                     // where the project was last opened from or saved to; empty when never saved
    bool active = false;
    bool modified = false;

    // Makes the project a fan or a pump project.
    void setKind(ApplicationKind newKind)
    {
        kind = newKind;
        applicationName = newKind == ApplicationKind::Pump ? QStringLiteral("PUMP") : QStringLiteral("FAN");
    }
};
