#pragma once

#include "cli_command.h"

#include <span>

class QCoreApplication;

// Runs pelnix-cli on the application's arguments with standard output and error and the system's
// thousands separator; `drawing`: the commands that draw, where they are linked in. The exit status.
int runCliApplication(const QCoreApplication &app, std::span<const CliCommand> drawing);

// Hands the whole run to pelnix-cli's drawing part, loaded now from beside the program (or from its
// installed folder): the commands that draw stand on Qt's graphical side, which no other command
// loads. Exit status 1 with a message when the part cannot be loaded.
int runCliDrawingPart(int argc, char **argv);

// The drawing part's entry, as it exports it.
using CliDrawingMain = int (*)(int argc, char **argv);
inline constexpr char CliDrawingMainName[] = "pelnixCliDrawingMain";
