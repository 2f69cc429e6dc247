#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "report/engineeringtable.h"
#include "data/curveunits.h"
#include "data/engineeringsettings.h"
#include "report/chartmodel.h"
#include "report/engineeringreport.h"

class AnalysisField;
class ChartView;
class CurvePointsTable;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTableWidget;
class QTimer;
class TrendHistogram;
class QTabWidget;
class TariffScheduleGrid;
struct AppState;

// "Engineering Analysis": the project's engineering inputs and what they make of the standard
// estimate, figures and charts following every change as it is typed. Reads the project (its
// parameter table and engineering inputs) and the program options, never another window's fields;
// changing an input changes the project. Made at first use and kept, shown modally.
class EngineeringWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EngineeringWindow)

public:
    explicit EngineeringWindow(AppState &state, QWidget *parent = nullptr);
    ~EngineeringWindow() override;

    // The project's inputs into the fields and the analysis of its current parameters; then shown.
    void showAnalysis();
    // The same without showing: fields from the project, figures from its parameters.
    void loadProject();

    // The result table as on screen, as the clipboard and the CSV file receive it.
    const EngineeringTable &table() const { return m_table; }
    // What the figures were computed from; none when the standard estimate could not be made.
    const std::optional<EngineeringAnalysis> &data() const { return m_data; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildInputs();
    QWidget *buildResults();
    // The data sheet's page: its inputs, its points and its head and efficiency charts.
    QWidget *buildCurvePage(QWidget *parent);
    void showCurveCharts();
    // The tariff's page: the week's hours painted into periods and running, the prices, Import
    // Rate..., and each method's monthly bills as a table and a chart.
    QWidget *buildTariffPage(QWidget *parent);
    // The grid from the project's tariff (the running hours the project's week where none are given).
    void fillTariff();
    // A painted layer of the grid into the project's schedule lists.
    void tariffPainted(int layer);
    void tariffByMonth(bool byMonth);
    void showBills();
    void importRate();
    QWidget *buildMeasuredPage(QWidget *parent);
    // The trend applied to the project, or that there is none.
    void showMeasured();
    QWidget *scrolled(QWidget *inputs);
    void fieldEdited(EngineeringKey key);
    void fieldLeft(EngineeringKey key);
    void switchToggled(EngineeringKey key, bool on);
    // Stores a value in the project (marking it modified when it changed) and recomputes.
    void setValue(EngineeringKey key, double value);
    void setList(EngineeringKey key, const std::vector<double> &numbers);
    // The typed list, kept when whole, else refused with a beep and the stored one shown again.
    void listLeft(EngineeringKey key);
    // The declared points from the clipboard (a spreadsheet's row or column) or a CSV file.
    void pasteList(EngineeringKey key);
    void importListCsv(EngineeringKey key);
    // The motor's and the drive's inputs of the source not chosen are disabled; the class's
    // efficiency beside the nameplate's, the declared drive's loss at full output.
    void showSources();
    void fillFields();
    void fillCurvePoints();
    // The units the window shows and takes: the "Units" choice (US or SI).
    UnitSystem unitSystem() const;
    // A data-sheet input's file value per shown unit (1 for SI and for inputs without a unit to
    // choose), its unit's name, and its field's text for a file value.
    double filePerShown(EngineeringKey key) const;
    QString unitText(EngineeringKey key) const;
    QString shownText(EngineeringKey key, double value) const;
    // A field's value as typed, in the file's units: the stored value while the field shows it.
    double typedValue(EngineeringKey key, const QString &text) const;
    void restoreDefaults();
    void saveDefaults();
    void recompute();
    // An input's label ("Name:"), kept so that a change of units or kind can retitle it.
    QLabel *inputLabel(EngineeringKey key, QWidget *parent);
    // An input's choice box or number field, named and hinted from the table of inputs, with its
    // label's buddy and its handlers.
    QComboBox *choiceInput(EngineeringKey key, QLabel *label, QWidget *parent);
    AnalysisField *numberInput(EngineeringKey key, QLabel *label, QWidget *parent);
    // The choice beside an input of where its value came from ("ENG_<KEY>_SOURCE", "SOURCE_<INPUT>").
    QComboBox *sourceInput(EngineeringKey key, QWidget *parent);
    QComboBox *sourceInput(ProjectInput input, QWidget *parent);
    // The project's own inputs with their sources, below the engineering inputs.
    void addProjectSources(QGridLayout *grid, int &row, QWidget *parent);
    void fillSources();
    // Draws the savings range of the figures shown and charts the NPV against the cheapest alternative.
    void drawRange();
    // The size the window opens at where the screen has room: inputs, whole table and charts.
    QSize openingSize();
    void showFigures();
    void copyTable();
    void exportCsv();

    AppState &m_state;
    std::array<AnalysisField *, EngineeringKeyCount> m_fields{};
    std::array<QCheckBox *, EngineeringKeyCount> m_switches{};
    std::array<QLabel *, EngineeringKeyCount> m_labels{};
    std::array<QComboBox *, EngineeringKeyCount> m_choices{};
    std::array<QLineEdit *, EngineeringKeyCount> m_lists{};
    std::array<QComboBox *, EngineeringKeyCount> m_sources{};
    std::array<QComboBox *, ProjectInputCount> m_projectSources{};
    QLabel *m_checklist = nullptr;
    std::vector<QWidget *> m_listButtons;
    QLabel *m_motorSource = nullptr;
    QLabel *m_driveSource = nullptr;
    std::array<QLabel *, EngineeringKeyCount> m_unitLabels{};
    CurvePointsTable *m_points = nullptr;
    QLabel *m_pointsNote = nullptr;
    ChartModel m_headChart;
    ChartModel m_efficiencyChart;
    std::array<ChartView *, 2> m_curveViews{};
    TariffScheduleGrid *m_tariffGrid = nullptr;
    QComboBox *m_tariffLayer = nullptr;
    QSpinBox *m_tariffBrush = nullptr;
    QCheckBox *m_tariffByMonth = nullptr;
    QComboBox *m_tariffMonth = nullptr;
    QLabel *m_tariffNote = nullptr;
    QTableWidget *m_bills = nullptr;
    ChartModel m_billChart;
    ChartView *m_billView = nullptr;
    QComboBox *m_units = nullptr;
    QLabel *m_note = nullptr;
    QLabel *m_motor = nullptr;
    QLabel *m_notes = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_export = nullptr;
    QTableWidget *m_results = nullptr;
    QTabWidget *m_charts = nullptr;
    QWidget *m_inputs = nullptr;
    QSplitter *m_split = nullptr;
    QLabel *m_measuredText = nullptr;
    TrendHistogram *m_measuredHistogram = nullptr;
    ChartModel m_measuredChart;
    ChartView *m_measuredView = nullptr;
    ChartModel m_powerChart;
    ChartModel m_cashChart;
    ChartModel m_tornadoChart;
    ChartModel m_rangeChart;
    std::array<ChartView *, 4> m_views{};
    // The NPV range's tab and what keeps its draws to when it shows.
    static constexpr int RangeTab = 3;
    QTimer *m_rangeTimer = nullptr;
    bool m_rangeStale = true;
    std::optional<EngineeringAnalysis> m_data;
    EngineeringTable m_table;
    bool m_filling = false;
};
