#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <functional>

#include "report/reportlayer.h"

enum class ExportFormat;
class EmailDialog;
class GraphPanel;
class ProjectTexts;
class QComboBox;
class QPrinter;
class QPushButton;
class PreparedReport;
struct AppState;
struct ExportTargetRequest;
struct ReportSources;

// The "Report" page of the analysis window: preview, print, export and e-mail of the energy
// report. Every action first draws the three graphs and writes their picture files, then prepares
// the report with the graphs drawn from the charts in memory, as the command line does.
class ReportPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportPanel)

public:
    ReportPanel(AppState &state, ProjectTexts &texts, GraphPanel &graphs, QWidget *parent = nullptr);
    ~ReportPanel() override;

    // The program's one e-mail dialog; without it the panel makes its own on first use.
    void setEmailDialog(EmailDialog *dialog);

    // Where the export file dialog starts for `format`: the last export folder or the project's
    // folder, with the project name as the file name.
    QString proposedExportPath(ExportFormat format) const;
    // Shows the preview of a prepared report. Tests replace it.
    using PreviewRunner = std::function<void(const PreparedReport &report, QWidget *parent)>;
    void setPreviewRunner(PreviewRunner runner);

    // Draws graph 1, 2 and 3 in the current graph type, saves each as a picture, keeps each for the
    // report and draws graph 1 again. False (after the error message) when a picture cannot be saved.
    bool writeGraphPictures(bool forMail = false);

    void PreviewReport();
    void PrintReport();
    void ExportReport();
    void mailReport();

private:
    // The report's sources with the graph pictures the last writeGraphPictures kept.
    ReportSources sources() const;
    PreparedReport prepare() const;
    void showPreview(const PreparedReport &report);
    void exportPrepared(const PreparedReport &report, int formatIndex);
    // The checks of a file about to be written from this page, against the open project.
    ExportTargetRequest exportTarget(const QString &chosen, const QString &what) const;
    EmailDialog &emailDialog();

    AppState &m_state;
    ProjectTexts &m_texts;
    GraphPanel &m_graphs;
    EmailDialog *m_emailDialog = nullptr;
    QComboBox *m_exportSelection = nullptr;
    PreviewRunner m_previewRunner;
    std::array<ReportPicture, 3> m_graphPictures; // cost, hours and time graph
    int m_dotsPerInch = 150;
    QString m_lastExportFolder;
};
