// File > Export Submission...: the reviewer's archive of the saved project, the same one
// `pelnix-cli bundle` writes, made by the same code.

#include "mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "app/cli_submission.h"
#include "data/messageservice.h"
#include "data/outputfile.h"
#include "report/ui/exporttargetdialog.h"
#include "session/appstate.h"
#include "widgets/dialogservice.h"

void TForm1::ExportSubmissionClick()
{
    ProjectModel &project = m_state.project;
    if (!project.active || !m_state.dialogs)
        return;
    // The archive holds the project as it lies on the disk: unsaved changes are saved first or not sent.
    if (project.modified || project.fileName.isEmpty()) {
        if (m_state.messages.confirmation(QStringLiteral("The submission holds the project as saved. Save it now?"),
                                          MessageButtons::YesNo)
            != MessageAnswer::Yes)
            return;
        if (!m_commands.save())
            return;
    }
    const QFileInfo saved(project.fileName);
    FileDialogRequest request;
    request.kind = FileDialogKind::ReportExport;
    request.proposed = saved.dir().filePath(saved.completeBaseName() + QStringLiteral(".zip"));
    request.filter = QStringLiteral("Zip archives (*.zip)");
    request.suffix = QStringLiteral("zip");
    const QString path = AskExportTarget(this, *m_state.dialogs, m_state.messages, request,
                                         QStringLiteral("submission"), project);
    if (path.isEmpty())
        return;

    SubmissionSettings settings;
    settings.thousandSep = m_state.thousandSep();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SubmissionArchive archive = MakeSubmissionArchive(project.fileName, settings);
    const QString error = archive.zip ? WriteOutputFile(path, *archive.zip) : archive.error;
    QApplication::restoreOverrideCursor();
    if (!error.isEmpty())
        m_state.messages.error(QStringLiteral("The submission could not be exported.\n%1").arg(error));
}
