#pragma once

#include "cli_messages.h"
#include "cli_open.h"

#include <QChar>
#include <QStringList>

#include <functional>
#include <vector>

#include "engine/estimation.h"
#include "engine/estimationpage.h"

class QTextStream;
struct CliContext;

// Everything one file gave, for either form of output.
struct FileEstimate
{
    QString path;
    CliProject project;
    std::vector<CliMessageService::Shown> messages;
    QString error; // why the file was not estimated
    ApplicationKind kind = ApplicationKind::None;
    EstimationResults results;
    EstimationPage page;
};

// Opens `f.path` as Open Project does and runs the standard estimate on it; `f.error` says why not.
// `out`, when given, receives the application line right after the file is read, so that the
// lines keep the order in which the messages came.
void estimateFile(FileEstimate &f, const ProgramOptions &options, QChar sep, CliMessageService &messages,
                  QTextStream *out);

// pelnix-cli estimate FILE… [--json]: exit status 0 when every file was estimated, 1 otherwise.
int runEstimate(const QStringList &arguments, CliContext &context);

// The program's own options from the settings store: custom methods, their titles, the tables.
// Settings found out of range are told on the error stream as warnings.
ProgramOptions LoadCliOptions(CliContext &context);

// Opens and estimates each file of `parsed` in turn and hands it to `handle`; with `text` the file
// header and the reader's messages go to the output as well. Every file that was not estimated is
// named on stderr. Returns CliOk, or CliFailed when a file was not estimated.
int estimateEachFile(const CliFileArguments &parsed, bool text, const ProgramOptions &options, CliContext &context,
                     const std::function<void(FileEstimate &)> &handle);
