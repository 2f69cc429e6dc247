#pragma once

#include <QString>
#include <QStringList>

class MessageService;

// The file a save dialog's answer really names: `chosen` with `.suffix` added when it was typed
// without an extension.
QString WithExportSuffix(const QString &chosen, const QString &suffix);

// The file among `projectFiles` that writing `target` would replace (the same file under any name,
// or through a link), or empty.
QString ProjectFileAt(const QString &target, const QStringList &projectFiles);

// What a window is about to write from a save dialog's answer.
struct ExportTargetRequest
{
    QString chosen;           // the dialog's answer
    QString suffix;           // the format's extension, added to a name typed without one
    int files = 1;            // pages written as files of their own (picture formats)
    QString what;             // "report" or "table", for the refusal
    QStringList projectFiles; // project files open in the program
    QString projectName;      // named in the refusal; the file's name when empty
};

// The path to write, or empty when the export must not happen: a target that is an open project
// file is refused with an error naming the project; a file the dialog did not ask about (the name
// got its extension only now, or a later page of a picture export) is replaced only after a Yes.
QString CheckedExportTarget(MessageService &messages, const ExportTargetRequest &request);
