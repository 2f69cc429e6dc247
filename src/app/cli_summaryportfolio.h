#pragma once

#include "cli_reportjob.h"
#include "cli_summarypdf.h"
#include "cli_summaryrows.h"

#include <QString>

#include <functional>
#include <vector>

// Writes the portfolio PDF: the cover pages, then the report of each row's file in the rows' order.
// The reports are prepared by `prepare` on `threads` threads (0: one per core) a few ahead of the
// writing, and each is dropped once its pages are written, so the memory needed does not grow with
// the number of projects. `progress` is called from the writing thread after each project. Empty
// when the file was written, otherwise why it was not (nothing is left at the target then).
QString WritePortfolio(const QString &fileName, const SummaryCover &cover, const std::vector<SummaryRow> &rows,
                       int threads, const std::function<ReportJob(const QString &)> &prepare,
                       const ReportJobProgress &progress = {});
