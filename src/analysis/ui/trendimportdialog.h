#pragma once

#include "engine/trendanalysis.h"
#include "report/chartmodel.h"

#include <QDialog>

#include <array>
#include <memory>
#include <optional>

class DialogService;
class MessageService;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ChartView;
class TrendHistogram;

// What Apply hands to the project: the duty cycle and, when chosen, the running schedule.
struct TrendApplication
{
    std::array<int, TrendStepCount> duty{};
    std::optional<RunningSchedule> schedule;
    QString path;           // the trend read
    TrendSettings settings; // how it was read
};

// "Import Trend": a trend log read into hours per flow step, shown as a histogram beside its
// value against time, with its statistics before anything changes; Apply gives the duty cycle (and the hours when chosen),
// Cancel nothing. Works on the values it is given, never on the project itself.
class TrendImportDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TrendImportDialog)

public:
    // `staticHeadShare` is the project's: speed converts to flow on its curve.
    TrendImportDialog(DialogService &dialogs, MessageService &messages, double staticHeadShare,
                      QWidget *parent = nullptr);
    ~TrendImportDialog() override;

    // The project's machine: speed and flow convert on its curve, and a power column is also
    // compared with its drive (the calibration).
    void setMachine(std::shared_ptr<const TrendMachine> machine) { m_machine = std::move(machine); }
    // The program's private temporary folder, where rows out of time order are sorted.
    void setSortFolder(const QString &folder) { m_sortFolder = folder; }
    // The program's thousands separator, for the statistics' figures.
    void setThousandSep(QChar sep) { m_thousandSep = sep; }
    // Reads the header of `path` and offers its columns (as Browse does).
    bool chooseFile(const QString &path);
    // Reads the trend with the columns chosen; false (and told) when it cannot be read.
    bool readTrend();
    // What Apply gives; nothing before a trend with a duty cycle was read.
    std::optional<TrendApplication> application() const;
    const std::optional<TrendResult> &result() const { return m_result; }

private:
    void browse();
    // Takes the path in the file field when it was typed rather than browsed; false when it cannot be read.
    bool takeTypedPath();
    void kindChanged();
    void showResult();
    TrendSettings settings() const;
    TrendSettings m_readSettings; // of the trend read

    DialogService &m_dialogs;
    MessageService &m_messages;
    double m_staticHeadShare = 0;
    std::shared_ptr<const TrendMachine> m_machine;
    QString m_sortFolder;
    QChar m_thousandSep = QLatin1Char(',');
    QString m_path;
    std::optional<TrendResult> m_result;

    QLineEdit *m_file = nullptr;
    QComboBox *m_timeColumn = nullptr;
    QComboBox *m_valueColumn = nullptr;
    QComboBox *m_powerColumn = nullptr;
    QComboBox *m_kind = nullptr;
    QLineEdit *m_scale = nullptr;
    QLabel *m_scaleLabel = nullptr;
    QPushButton *m_read = nullptr;
    TrendHistogram *m_histogram = nullptr;
    ChartModel m_valueChart; // the value against time
    ChartView *m_valueView = nullptr;
    QLabel *m_statistics = nullptr;
    QCheckBox *m_setHours = nullptr;
    QPushButton *m_apply = nullptr;
};
