#pragma once

#include <QString>

#include <optional>

class QPrinter;
class QWidget;

// Which of the program's file dialogs is asked for.
enum class FileDialogKind {
    Project,      // a project file (*.PXF)
    Picture,      // a company-logo picture, with a preview
    ReportExport, // the target of a report export
    TableExport,  // a CSV file of a result table
    TableImport,  // a CSV file of numbers to read (a drive's declared losses)
    Trend,        // a trend log to read (*.csv, *.tsv, *.txt)
    RateImport,   // a utility rate database's JSON export to read
};

struct FileDialogRequest
{
    FileDialogKind kind = FileDialogKind::Project;
    QString proposed; // the name a save dialog starts with
    QString filter;   // the name filter (report export)
    QString suffix;   // added to a name typed without one (report export)
};

struct NumberRequest
{
    QString title;
    QString label;
    int current = 0;
    int minimum = 0;
    int maximum = 0;
    int step = 1;
};

// Every file, print-setup and number dialog of the program goes through one service, so the
// windows show the platform's dialogs while tests hand in the answers. The program state carries
// it beside the message service.
class DialogService
{
public:
    virtual ~DialogService() = default;

    // The chosen path; empty when the dialog was cancelled.
    virtual QString openFileName(QWidget *parent, const FileDialogRequest &request) = 0;
    virtual QString saveFileName(QWidget *parent, const FileDialogRequest &request) = 0;
    // True when the user confirms the printer's setup; the dialog may change `printer`.
    virtual bool printSetup(QWidget *parent, QPrinter &printer) = 0;
    // The number chosen; nothing when cancelled.
    virtual std::optional<int> number(QWidget *parent, const NumberRequest &request) = 0;
};

// `service`, or one that cancels every dialog when there is none (a window used before the
// program has linked its dialogs).
DialogService &dialogsOrCancel(DialogService *service);
