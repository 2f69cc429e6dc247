#pragma once

#include <QStringList>

struct CliContext;

// pelnix-cli summary FILE… [--json|--csv] [-o portfolio.pdf] [--jobs N]: one row per project,
// sorted by savings, with totals; files that do not open or estimate are listed with the reason
// and make the exit status 1 once every other file is done.
int runSummary(const QStringList &arguments, CliContext &context);
