#include "shell/ui/platformdialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "setup/ui/picturefiledialog.h"

namespace {

QString openProjectFile(QWidget *parent)
{
    QString filter = QStringLiteral("Pelnix Files (*.PXF)");
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Open Pelnix Veriro Zarired Uviduzudu File"), QString(),
                                        filter, &filter);
}

QString saveProjectFile(QWidget *parent, const QString &proposed)
{
    // Qt's own dialog matches the filter without regard to case, so x.pxf is listed too.
    // The dialog appends nothing and asks before overwriting a file typed with its extension;
    // the program itself asks for a name typed without one.
    QFileDialog dialog(parent, QStringLiteral("Save Vendram Pelnix File"), proposed,
                       QStringLiteral("Vendram Pelnix Files (*.PXF)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

// The export target as typed: the window adds the format's suffix to a name typed without one and
// asks before replacing the file it really writes, which the dialog never saw.
QString saveExportFile(QWidget *parent, const FileDialogRequest &request, const QString &title)
{
    const QString start = request.proposed.isEmpty() ? QStringLiteral("report.") + request.suffix : request.proposed;
    return QFileDialog::getSaveFileName(parent, title, start, request.filter);
}

QString openTrendFile(QWidget *parent)
{
    QString filter = QStringLiteral("Trend Logs (*.csv *.tsv *.txt)");
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Import Trend"), QString(),
                                        filter + QStringLiteral(";;All Files (*)"), &filter);
}

} // namespace

QString PlatformDialogs::openFileName(QWidget *parent, const FileDialogRequest &request)
{
    switch (request.kind) {
    case FileDialogKind::Project: return openProjectFile(parent);
    case FileDialogKind::Picture: return choosePictureFile(parent);
    case FileDialogKind::TableImport:
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Import Table"), QString(),
                                            QStringLiteral("CSV Files (*.csv);;All Files (*)"));
    case FileDialogKind::Trend: return openTrendFile(parent);
    case FileDialogKind::RateImport:
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Import Rate"), QString(),
                                            QStringLiteral("Rate Files (*.json);;All Files (*)"));
    case FileDialogKind::ReportExport:
    case FileDialogKind::TableExport: break;
    }
    return {};
}

QString PlatformDialogs::saveFileName(QWidget *parent, const FileDialogRequest &request)
{
    switch (request.kind) {
    case FileDialogKind::Project: return saveProjectFile(parent, request.proposed);
    case FileDialogKind::ReportExport: return saveExportFile(parent, request, QStringLiteral("Export Report"));
    case FileDialogKind::TableExport: return saveExportFile(parent, request, QStringLiteral("Export Table"));
    case FileDialogKind::Picture:
    case FileDialogKind::TableImport:
    case FileDialogKind::RateImport:
    case FileDialogKind::Trend: break;
    }
    return {};
}

bool PlatformDialogs::printSetup(QWidget *parent, QPrinter &printer)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<int> PlatformDialogs::number(QWidget *parent, const NumberRequest &request)
{
    bool ok = false;
    const int value = QInputDialog::getInt(parent, request.title, request.label, request.current, request.minimum,
                                           request.maximum, request.step, &ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}
