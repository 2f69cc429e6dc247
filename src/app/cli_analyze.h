#pragma once

#include <QStringList>

struct CliContext;

// pelnix-cli analyze FILE… [--json|--csv] [--set KEY=VALUE…]: the engineering analysis of each
// file. Exit status 0 when every file was analysed, 1 otherwise, 2 on a usage error (a bad key or
// value of --set included).
int runAnalyze(const QStringList &arguments, CliContext &context);
