#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "report/exportformats.h"

// The checks every output of pelnix-cli passes before anything is written: it is never one of the
// input projects, its name says its format, and no two inputs share one.

// The inputs in the order given, each real file once (the same file named twice, as ./x or through
// a link, counts once by its real path). `repeats` receives one line per name left out.
QStringList DistinctInputFiles(const QStringList &files, QStringList &repeats);

// True when writing `target` would replace one of the input files (the same file under any name,
// also through a symbolic link).
bool IsOneOfTheInputs(const QString &target, const QStringList &inputs);

// Why a name given with -o does not fit `format`: its extension names another kind of file. Empty
// when it fits or has no extension.
QString OutputExtensionRefusal(const QString &output, ExportFormat format);

// The output file of each project written into `folder`: the project's name with the format's
// extension, and "-2", "-3", … after the name where another project of the run already has it.
// For picture formats every page of a report (up to `pagesEach`) is counted, so that no page of
// one report takes the name of a page of another.
QStringList DistinctOutputNames(const QString &folder, const QStringList &projects, ExportFormat format, int pagesEach);
