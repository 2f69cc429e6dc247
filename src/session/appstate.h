#pragma once

#include "data/engineeringsettings.h"
#include "data/numberformat.h"
#include "data/parameters.h"
#include "data/programpaths.h"
#include "data/projectmodel.h"
#include "engine/estimation.h"
#include "engine/estimationpage.h"
#include "session/programservices.h"
#include "setup/options.h"

#include <QString>

#include <array>

// Everything the program shares while it runs: the services, the project, the options, the
// estimation results and page, and the start-up and history values. Owned by the application;
// windows that work on most of it take it whole, the others take the parts they use.
struct AppState : ProgramServices
{
    using ProgramServices::ProgramServices;

    NumberSeparators separators;
    ProgramPaths paths;

    ProjectModel project;
    ProgramOptions options;
    SetupFields setupFields;
    EstimationResults results;
    EstimationPage page;

    ApplicationKind overviewKind = ApplicationKind::Fan;
    int overviewMethod = 1;
    int graphType = 1;

    std::array<QString, 4> history;
    bool firstRunIntro = false;
    bool welcomeAtStart = false;
    QString commandLineFile;
    bool commandLineFileExists = false;
    bool analysisFormReady = false;

    QChar thousandSep() const { return separators.thousandSep; }
};

// Sets every program-wide value to its start value; the separators come from `locale`.
void InitGlobals(AppState &state, const QLocale &locale = QLocale::system());
