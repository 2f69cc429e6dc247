#pragma once

#include "cli_messages.h"
#include "cli_open.h"

#include <QChar>
#include <QStringList>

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
    int kind = 0;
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
