#pragma once

#include "cli_reportjob.h"
#include "cli_summarypdf.h"

#include <QString>
#include <QStringList>

#include <functional>

// Writes the portfolio PDF: the cover pages, then the report of each of `files` in their order.
// The reports are prepared by `prepare` on `threads` threads (0: one per core) a few ahead of the
// writing, and each is dropped once its pages are written, so the memory needed does not grow with
// the number of projects. `progress` is called from the writing thread after each project. Empty
// when the file was written, otherwise why it was not (nothing is left at the target then).
QString WritePortfolio(const QString &fileName, const SummaryCover &cover, const QStringList &files, int threads,
                       const std::function<ReportJob(const QString &)> &prepare, const ReportJobProgress &progress = {});
