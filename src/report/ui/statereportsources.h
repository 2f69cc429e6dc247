#pragma once

#include "report/reportfilling.h"

class ProjectTexts;
struct AppState;

// The report's sources as the program state holds them now, with `texts` as the project's texts
// and the graph pictures in the program's temporary folder.
ReportSources CollectReportSources(const AppState &state, const ProjectTexts &texts);
