#pragma once

#include <QString>

// Where the export file dialog starts: in the last export folder of the run, else in the project
// file's folder, else in the user's home folder; the proposed name is the project name (characters
// that no file name may hold replaced), else the project file's name, else "report", with `suffix`.
QString ProposedExportPath(const QString &lastExportFolder, const QString &projectFileName, const QString &projectName,
                           const QString &suffix);
