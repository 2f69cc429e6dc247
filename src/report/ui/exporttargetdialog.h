#pragma once

#include <QString>

#include "widgets/dialogservice.h"

class MessageService;
class QWidget;
struct ProjectModel;

// The file to write `what` ("table", "submission") of the project to: the save dialog asked with
// `request`, its answer given the format's extension and checked as every export is (an open
// project file refused, a file the dialog did not ask about replaced only after a Yes). Empty when
// nothing is to be written.
QString AskExportTarget(QWidget *parent, DialogService &dialogs, MessageService &messages,
                        const FileDialogRequest &request, const QString &what, const ProjectModel &project);
