#pragma once

#include "engineeringsettings.h"
#include "trendsummary.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QIODevice;
class ParameterTable;
class ProjectTexts;

// A line of the parameter section the reader cannot take as it stands, with the question the
// user is asked about it.
struct ProjectLineProblem
{
    enum class Kind {
        Syntax,                // not a well-formed parameter line: "Error in line : <n> !"
        LineOutOfRange,        // a line number beyond the table: "Line/Parameter # out of range !"
        ValueOutOfRange,       // a value outside its parameter's limits: "Parameter A1-05 out of range !"
        UnknownParameter,      // a key no parameter has: "Parameter A1-25 does not match !"
        EngineeringOutOfRange, // an engineering value outside its limits; its default is used
        MeasuredUnreadable,    // a line of the measured-data summary it cannot take; the summary is left out
    };
    Kind kind = Kind::Syntax;
    qint64 line = 0; // counted from 1
    QString text;
};

// Answers one problem line: true reads on (OK), false stops the reading (Cancel).
using ProjectLineDecision = std::function<bool(const ProjectLineProblem &)>;

inline const QString MissingApplicationText = QStringLiteral(
    "Application Information is Missing! Unable to load this file.");

// What a read of a project file found.
struct ProjectReadResult
{
    bool ok = false;                          // read to its end, not stopped, with application information
    int application = 0;                      // 0 none, 1 "FAN", 2 "PUMP", 3 "COOLING TOWER"
    EngineeringSettings engineering;          // the [ENGINEERING] section; defaults for keys it lacks
    std::optional<TrendSummary> measured;     // the [MEASURED] section: the summary of the trend applied
    bool applicationMissing = false;          // read to its end without any application information
    QString errorText;                        // the system's text when the file could not be opened or read; else empty
    std::vector<ProjectLineProblem> problems; // the problem lines met, in file order
};

// The whole project file: 42 lines in Windows-1252 with CR LF ends. `dateText` is the DATE line's value.
// Engineering settings that differ from their defaults add an [ENGINEERING] section after the
// application name, a trend's summary a [MEASURED] section after that.
QByteArray projectFileBytes(const QString &applicationName, const ParameterTable &params, const ProjectTexts &texts,
                            const QString &dateText, const EngineeringSettings &engineering = {},
                            const std::optional<TrendSummary> &measured = std::nullopt);

// How a write treats a file already at the path.
enum class ProjectWriteMode {
    Replace,   // through a temporary file that replaces the old one only when complete
    CreateNew, // only where no file is yet: an existing file is never touched
};

struct ProjectWriteResult
{
    bool ok = false;
    QString errorText; // the system's text when the file was not written
};

// Writes the project file dated today, whole or not at all: a failed save leaves the previous
// file intact (Replace) or no file behind (CreateNew). Shows nothing.
ProjectWriteResult WriteProjectFile(const QString &path, const QString &applicationName, const ParameterTable &params,
                                    const ProjectTexts &texts, ProjectWriteMode mode = ProjectWriteMode::Replace,
                                    const EngineeringSettings &engineering = {},
                                    const std::optional<TrendSummary> &measured = std::nullopt);

// Reads a project file. With `apply` false it only examines the file (syntax, application); with
// `apply` true it stores the values into `params` and, when the whole file was read, the texts
// into `texts`. Each problem line is put to `decide`; a false answer stops the reading. Shows nothing.
ProjectReadResult ReadProjectFile(const QString &path, bool apply, ParameterTable &params, ProjectTexts &texts,
                                  const ProjectLineDecision &decide);
ProjectReadResult ReadProjectFile(QIODevice &device, bool apply, ParameterTable &params, ProjectTexts &texts,
                                  const ProjectLineDecision &decide);
