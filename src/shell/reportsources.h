#pragma once

#include "report/reportfilling.h"

struct AppState;
class ProjectTexts;

// The report's sources as they stand in the program: the estimation results and page, the
// options, the setup fields, the project texts and the graph pictures in the temporary folder.
ReportSources CollectReportSources(const AppState &state, const ProjectTexts &texts);
