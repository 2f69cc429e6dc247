#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <span>

class QTextStream;

struct CliCommand;

// What every subcommand works with: the output streams and the program-wide formatting choices.
struct CliContext
{
    QTextStream &out;
    QTextStream &err;
    QChar thousandSep = QLatin1Char(',');
    // The commands that draw, where their code is linked in (cliDrawingCommands()); pelnix-cli
    // itself hands them to its drawing part before it starts.
    std::span<const CliCommand> drawing = {};
};

// Starts one file's section of the output: a blank line between files, then "file: PATH".
void printFileHeader(CliContext &context, const QString &path, bool &first);

// Exit statuses of pelnix-cli.
enum CliStatus { CliOk = 0, CliFailed = 1, CliUsage = 2 };

// One subcommand: `run` gets the arguments after its name and returns the exit status.
struct CliCommand
{
    const char *name;
    const char *synopsis; // arguments after the name, for --help
    const char *summary;  // one line for --help
    // Null for a command that draws (report, summary, bundle): its code stands on Qt's graphical
    // side, which the other commands never load, and it runs from CliContext::drawing.
    int (*run)(const QStringList &arguments, CliContext &context);
};

// The dispatch table: every subcommand of pelnix-cli, in --help order.
std::span<const CliCommand> cliCommands();

// Whether the command of this name draws (its table entry has no `run`).
bool cliCommandDraws(const char *name);

// The commands that draw, with their code: the drawing part's table (only where it is linked in).
std::span<const CliCommand> cliDrawingCommands();

// Runs pelnix-cli with its arguments (program name excluded); returns the exit status.
int runCli(const QStringList &arguments, CliContext &context);

// Reports a usage error on stderr with a pointer to --help; returns CliUsage.
int cliUsageError(CliContext &context, const QString &text);
