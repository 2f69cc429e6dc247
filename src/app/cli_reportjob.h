#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "data/engineeringsettings.h"
#include "data/projecttexts.h"
#include "engine/estimation.h"
#include "report/reportlayer.h"
#include "setup/options.h"

// How every report of one run is made.
struct ReportJobSettings
{
    int graphType = 5;
    bool engineering = false; // the third page "Engineering Analysis"
    bool preparePages = true; // false: the estimate only, for a table that shows no page
    bool answerCancel = false;
    QChar thousandSep = QLatin1Char(',');
};

// One file's report: what its messages printed, and the prepared pages or why there are none.
struct ReportJob
{
    QString path;
    QString log;
    QString error;
    std::optional<PreparedReport> report;

    // What the report was made from.
    ApplicationKind kind = ApplicationKind::None;
    EstimationResults results;
    ProgramOptions options;
    EngineeringSettings engineering;
    ProjectTexts texts;
};

// Opens, estimates and prepares the report of one file as the analysis window would, in a program
// state of its own (its own settings session and picture folder), so files can run side by side.
ReportJob MakeReportJob(const QString &path, const ReportJobSettings &settings);

// Called once per finished job with the count done so far, from whichever worker thread finished
// it (the calling thread is one of them); calls never overlap, and `done` rises by one each time.
using ReportJobProgress = std::function<void(int done, int total)>;

// Runs `work` for every index from 0 to count − 1 on up to `threads` threads (0: one per core);
// `progress` as for the jobs below.
void RunForEachIndex(int count, int threads, const std::function<void(int index)> &work,
                     const ReportJobProgress &progress = {});

// Runs `work` for every path on up to `threads` threads (0: one per core); results in path order,
// whatever order the threads finished in.
std::vector<ReportJob> RunReportJobs(const QStringList &paths, int threads,
                                     const std::function<ReportJob(const QString &)> &work,
                                     const ReportJobProgress &progress = {});

// A progress line on a terminal ("report 3/10"), nothing when the stream is not one.
ReportJobProgress TerminalProgress(const char *what);
