#include "cli_command.h"

#include "cli_analyze.h"
#include "cli_check.h"
#include "cli_estimate.h"
#include "cli_trend.h"

#include <cstring>

namespace {

// New subcommands are one line here and one file of their own (cli_<name>.cpp); a command that
// draws has no `run` here but a line in cli_drawingcommands.cpp.
constexpr CliCommand Commands[] = {
    {"check", "FILE… [--answer ok|cancel]",
     "open project files as Open Project does; print messages, application, parameters and texts", runCheck},
    {"estimate", "FILE… [--json] [--answer ok|cancel]",
     "open project files and print the estimation page and the calculation overviews", runEstimate},
    {"analyze", "FILE… [--json|--csv] [--set KEY=VALUE…] [--montecarlo [N]] [--stream S] [--tariff RATE.json] [--strict] [--answer ok|cancel]",
     "open project files and print the engineering analysis: static head, part-load losses, demand, CO2, "
     "life-cycle economics, the reviewers' reference curve, and with --montecarlo the savings as a range",
     runAnalyze},
    {"report", "FILE… -o OUT [--format pdf|rtf|html|gif|bmp|jpg|tif] [--graph-type 1..6] [--dpi N] [--engineering] [--jobs N] [--answer ok|cancel]",
     "write the energy report of project files (with several files OUT is a folder)", nullptr},
    {"summary", "FILE… [--json|--csv] [-o portfolio.pdf] [--jobs N] [--strict] [--answer ok|cancel]",
     "summarise many projects in one table sorted by savings, with totals; -o adds a PDF of the cover table "
     "and every project's report",
     nullptr},
    {"trend",
     "TREND.csv --speed COL|--flow COL [--design-flow Q] [--power COL] [--time COL] [--time-format F] [--rated-hz HZ] "
     "[--confidence 90] [--project FILE.PXF [--apply [--keep-hours]] [--baseline METHOD]] [--json]",
     "read a trend log: hours per flow step, the duty cycle, the fit of measured power and, with a project, the "
     "calibration, the savings and their uncertainty; --apply writes the duty cycle and the hours into the project",
     runTrend},
    {"bundle", "FILE.PXF -o FILE.zip [--answer ok|cancel]",
     "write one archive for a reviewer: the project, its report with the engineering page, the analysis as JSON "
     "and CSV, and a manifest with each file's SHA-256",
     nullptr},
};

} // namespace

std::span<const CliCommand> cliCommands() { return Commands; }

bool cliCommandDraws(const char *name)
{
    for (const CliCommand &c : Commands)
        if (std::strcmp(c.name, name) == 0)
            return !c.run;
    return false;
}
