#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

#include <optional>

// How a submission archive is made.
struct SubmissionSettings
{
    bool answerCancel = false; // problem lines of the project answered Cancel instead of Ok
    QChar thousandSep = QLatin1Char(',');
};

// What making a submission archive gave: the archive, or why there is none.
struct SubmissionArchive
{
    std::optional<QByteArray> zip;
    QString error; // "PATH: why" when there is no archive
    QString log;   // what the project's messages printed while it was read
};

// One file for a reviewer to archive, made in memory from a saved project: the project as it lies
// on the disk, its report with the engineering page as PDF, `analyze` as JSON and CSV, and a
// manifest (program, version, date, each file's size and SHA-256). The command line's `bundle` and
// the desktop program's File > Export Submission... both write this; neither writes it otherwise.
SubmissionArchive MakeSubmissionArchive(const QString &projectPath, const SubmissionSettings &settings);
