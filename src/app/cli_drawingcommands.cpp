#include "cli_command.h"

#include "cli_bundle.h"
#include "cli_report.h"
#include "cli_summary.h"

namespace {

// The code of the commands that draw; their names, arguments and help stand in cli_commands.cpp.
constexpr CliCommand Commands[] = {
    {"report", nullptr, nullptr, runReport},
    {"summary", nullptr, nullptr, runSummary},
    {"bundle", nullptr, nullptr, runBundle},
};

} // namespace

std::span<const CliCommand> cliDrawingCommands() { return Commands; }
