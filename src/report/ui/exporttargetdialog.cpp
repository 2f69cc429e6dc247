#include "report/ui/exporttargetdialog.h"

#include "data/projectmodel.h"
#include "report/exporttarget.h"

QString AskExportTarget(QWidget *parent, DialogService &dialogs, MessageService &messages,
                        const FileDialogRequest &request, const QString &what, const ProjectModel &project)
{
    ExportTargetRequest target;
    target.chosen = dialogs.saveFileName(parent, request);
    target.suffix = request.suffix;
    target.what = what;
    target.projectFiles = {project.fileName};
    target.projectName = project.texts.text(ProjectText::ProjectName);
    return CheckedExportTarget(messages, target);
}
