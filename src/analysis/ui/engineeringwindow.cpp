#include "analysis/ui/engineeringwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTableWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "analysis/ui/analysisfield.h"
#include "analysis/ui/formstyle.h"
#include "data/helprouter.h"
#include "data/inputfile.h"
#include "data/messageservice.h"
#include "data/outputfile.h"
#include "engine/engineeringtexts.h"
#include "engine/engineeringanalysis.h"
#include "engine/savingsrange.h"
#include "report/engineeringcharts.h"
#include "report/ui/exporttargetdialog.h"
#include "report/ui/chartview.h"
#include "session/appstate.h"
#include "setup/engineeringdefaults.h"
#include "widgets/dialogservice.h"
#include "widgets/firstfocus.h"

EngineeringWindow::EngineeringWindow(AppState &state, QWidget *parent) : QDialog(parent), m_state(state)
{
    setObjectName(QStringLiteral("EngineeringWindow"));
    setWindowTitle(QStringLiteral("Engineering Analysis"));

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(scrolled(buildInputs()));
    layout->addWidget(buildResults(), 1);
    // Ctrl+Tab and Ctrl+Shift+Tab turn the chart tabs wherever the focus is.
    const auto turnCharts = [this](int by) {
        m_charts->setCurrentIndex((m_charts->currentIndex() + by + m_charts->count()) % m_charts->count());
    };
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this), &QShortcut::activated, this,
            [turnCharts] { turnCharts(1); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), this), &QShortcut::activated, this,
            [turnCharts] { turnCharts(-1); });
    fillFields();
    recompute();
    // As large as the whole table with a readable chart beneath asks, within the screen it opens on.
    if (const QScreen *shown = screen()) {
        const QSize room = shown->availableGeometry().size() - QSize(24, 70); // frame, title bar, task bar
        resize(openingSize().boundedTo(room).expandedTo(minimumSizeHint()));
    }
}

QSize EngineeringWindow::openingSize()
{
    // Room a chart needs for its labels and legend to read at a glance.
    constexpr int ChartRoom = 340;
    const int frames = 2 * m_results->frameWidth();
    const int tableHeight = m_results->horizontalHeader()->sizeHint().height()
                            + m_results->verticalHeader()->defaultSectionSize() * m_results->rowCount() + frames
                            + m_results->horizontalScrollBar()->sizeHint().height();
    const int tableWidth = m_results->horizontalHeader()->length() + frames
                           + m_results->verticalScrollBar()->sizeHint().width();
    m_split->setSizes({tableHeight, ChartRoom});
    const QSize shown = sizeHint();
    const QSize split = m_split->sizeHint();
    const QMargins margins = layout()->contentsMargins();
    const int inputsHeight = m_inputs->sizeHint().height() + margins.top() + margins.bottom();
    return {shown.width() + std::max(0, tableWidth - split.width()),
            std::max({shown.height() + tableHeight + ChartRoom - split.height(), inputsHeight, shown.height()})};
}

QLabel *EngineeringWindow::inputLabel(EngineeringKey key, QWidget *parent)
{
    auto *label = new QLabel(engineeringKeyLabel(key, m_state.project.kind) + QLatin1Char(':'), parent);
    m_labels[static_cast<size_t>(key)] = label;
    return label;
}

QComboBox *EngineeringWindow::choiceInput(EngineeringKey key, QLabel *label, QWidget *parent)
{
    auto *choice = new QComboBox(parent);
    choice->setObjectName(QStringLiteral("ENG_") + QLatin1String(engineeringKeyInfo(key).name));
    choice->setToolTip(engineeringKeyHint(key));
    // Each item holds the value it stands for: a word's index, or the number picked (poles, Hz).
    const QStringList words = engineeringChoiceWords(key);
    for (qsizetype i = 0; i < words.size(); ++i)
        choice->addItem(words[i], double(i));
    for (double v : engineeringPickedValues(key))
        choice->addItem(engineeringValueText(key, v), v);
    label->setBuddy(choice);
    connect(choice, &QComboBox::currentIndexChanged, this,
            [this, key, choice](int index) { setValue(key, choice->itemData(index).toDouble()); });
    m_choices[static_cast<size_t>(key)] = choice;
    return choice;
}

AnalysisField *EngineeringWindow::numberInput(EngineeringKey key, QLabel *label, QWidget *parent)
{
    auto *field = new AnalysisField(QStringLiteral("ENG_") + QLatin1String(engineeringKeyInfo(key).name), 10, true,
                                    &m_state.messages, parent);
    field->setToolTip(engineeringKeyHint(key));
    field->setAlignment(Qt::AlignRight);
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("-100000.000")) + 12);
    label->setBuddy(field);
    connect(field, &QLineEdit::textEdited, this, [this, key] { fieldEdited(key); });
    connect(field, &AnalysisField::left, this, [this, key] { fieldLeft(key); });
    connect(field, &QLineEdit::returnPressed, this, [this, key] { fieldLeft(key); });
    m_fields[static_cast<size_t>(key)] = field;
    return field;
}

namespace {

QComboBox *sourceChoice(const QString &name, const QString &what, QWidget *parent)
{
    auto *choice = new QComboBox(parent);
    choice->setObjectName(name);
    choice->addItems(inputSourceLabels());
    choice->setToolTip(QStringLiteral("Where the %1 came from: measured, nameplate, data sheet, assumed, or the "
                                      "program's default")
                           .arg(what.toLower()));
    choice->setAccessibleName(QStringLiteral("Source of ") + what);
    return choice;
}

} // namespace

QComboBox *EngineeringWindow::sourceInput(EngineeringKey key, QWidget *parent)
{
    QComboBox *choice = sourceChoice(QStringLiteral("ENG_%1_SOURCE").arg(QLatin1String(engineeringKeyInfo(key).name)),
                                     engineeringKeyLabel(key, m_state.project.kind), parent);
    connect(choice, &QComboBox::currentIndexChanged, this, [this, key](int index) {
        EngineeringSettings &s = m_state.project.engineering;
        if (m_filling || index < 0 || s.source(key) == static_cast<InputSource>(index))
            return;
        s.setSource(key, static_cast<InputSource>(index));
        m_state.project.modified = true;
        recompute();
    });
    m_sources[static_cast<size_t>(key)] = choice;
    return choice;
}

QComboBox *EngineeringWindow::sourceInput(ProjectInput input, QWidget *parent)
{
    const ProjectInputInfo &info = projectInputInfo(input);
    QComboBox *choice = sourceChoice(QStringLiteral("SOURCE_") + QLatin1String(info.name),
                                     QString::fromLatin1(info.label), parent);
    connect(choice, &QComboBox::currentIndexChanged, this, [this, input](int index) {
        EngineeringSettings &s = m_state.project.engineering;
        if (m_filling || index < 0 || s.source(input) == static_cast<InputSource>(index))
            return;
        s.setSource(input, static_cast<InputSource>(index));
        m_state.project.modified = true;
        recompute();
    });
    m_projectSources[static_cast<size_t>(input)] = choice;
    return choice;
}

void EngineeringWindow::addProjectSources(QGridLayout *grid, int &row, QWidget *parent)
{
    grid->addWidget(formstyle::boldLabel(QStringLiteral("Project inputs"), parent), row++, 0, 1, 3);
    for (int i = 0; i < ProjectInputCount; ++i) {
        const auto input = static_cast<ProjectInput>(i);
        auto *label = new QLabel(QString::fromLatin1(projectInputInfo(input).label) + QLatin1Char(':'), parent);
        QComboBox *choice = sourceInput(input, parent);
        label->setBuddy(choice);
        grid->addWidget(label, row, 0, 1, 3);
        grid->addWidget(choice, row++, 3);
    }
}

void EngineeringWindow::fillSources()
{
    const EngineeringSettings &s = m_state.project.engineering;
    for (int i = 0; i < EngineeringKeyCount; ++i)
        if (QComboBox *choice = m_sources[static_cast<size_t>(i)])
            choice->setCurrentIndex(static_cast<int>(s.sources[static_cast<size_t>(i)]));
    for (int i = 0; i < ProjectInputCount; ++i)
        if (QComboBox *choice = m_projectSources[static_cast<size_t>(i)])
            choice->setCurrentIndex(static_cast<int>(s.projectSources[static_cast<size_t>(i)]));
}

QWidget *EngineeringWindow::scrolled(QWidget *inputs)
{
    // On a small or scaled screen the inputs scroll instead of pushing the window past the screen.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("EngInputsScroll"));
    scroll->setWidget(inputs);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedWidth(inputs->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
    scroll->setMinimumHeight(120);
    scroll->setFocusPolicy(Qt::NoFocus); // its fields take the focus, the area itself shows none
    m_inputs = inputs;
    return scroll;
}

void EngineeringWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Opened with the cursor in the first input, so the first key typed is not lost on a tab bar.
    focusFirstControl(m_inputs);
}

EngineeringWindow::~EngineeringWindow() = default;

QWidget *EngineeringWindow::buildInputs()
{
    auto *panel = formstyle::panel(QStringLiteral("EngInputsPanel"), this);
    auto *column = new QVBoxLayout(panel);
    column->addWidget(formstyle::boldLabel(QStringLiteral("Inputs"), panel));
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(3);
    int row = 0;
    const auto heading = [&](const QString &text) { grid->addWidget(formstyle::boldLabel(text, panel), row++, 0, 1, 3); };
    auto *sourceHead = new QLabel(QStringLiteral("Source"), panel);
    grid->addWidget(sourceHead, row++, 3);
    const auto sourceLine = [&](const char *name) {
        auto *line = new QLabel(panel);
        line->setObjectName(QString::fromLatin1(name));
        line->setWordWrap(true);
        grid->addWidget(line, row++, 0, 1, 4);
        return line;
    };
    for (int i = 0; i < EngineeringKeyCount; ++i) {
        const auto key = static_cast<EngineeringKey>(i);
        const EngineeringKeyInfo &info = engineeringKeyInfo(key);
        const QString name = QStringLiteral("ENG_") + QLatin1String(info.name);
        if (isEngineeringProjectOnly(key))
            continue; // the data sheet and the tariff have their own pages
        if (key == EngineeringKey::MotorSource)
            heading(QStringLiteral("Motor"));
        else if (key == EngineeringKey::DriveSource)
            heading(QStringLiteral("Drive"));
        if (info.onOff) {
            auto *box = new QCheckBox(engineeringKeyLabel(key, m_state.project.kind), panel);
            box->setObjectName(name);
            box->setToolTip(engineeringKeyHint(key));
            connect(box, &QCheckBox::toggled, this, [this, key](bool on) { switchToggled(key, on); });
            m_switches[static_cast<size_t>(i)] = box;
            grid->addWidget(box, row, 0, 1, 3);
            grid->addWidget(sourceInput(key, panel), row++, 3);
            continue;
        }
        QLabel *label = inputLabel(key, panel);
        if (info.choices) {
            grid->addWidget(label, row, 0);
            grid->addWidget(choiceInput(key, label, panel), row, 1, 1, 2);
            grid->addWidget(sourceInput(key, panel), row++, 3);
            continue;
        }
        if (info.pickedFromValues) {
            grid->addWidget(label, row, 0);
            grid->addWidget(choiceInput(key, label, panel), row, 1);
            grid->addWidget(new QLabel(engineeringKeyUnit(key), panel), row, 2);
            grid->addWidget(sourceInput(key, panel), row++, 3);
            if (key == EngineeringKey::MotorFrequency)
                m_motorSource = sourceLine("EngMotorSource");
            continue;
        }
        if (info.listLength > 0) {
            // The points take a row of their own; a spreadsheet's row or column pastes into it.
            auto *list = new QLineEdit(panel);
            list->setObjectName(name);
            list->setToolTip(engineeringKeyHint(key));
            list->setPlaceholderText(QStringLiteral("eight numbers separated by ;"));
            label->setBuddy(list);
            connect(list, &QLineEdit::editingFinished, this, [this, key] { listLeft(key); });
            m_lists[static_cast<size_t>(i)] = list;
            grid->addWidget(label, row, 0, 1, 3);
            grid->addWidget(sourceInput(key, panel), row++, 3);
            grid->addWidget(list, row++, 0, 1, 4);
            auto *paste = new QPushButton(QStringLiteral("Paste P&oints"), panel);
            paste->setObjectName(name + QStringLiteral("_PASTE"));
            paste->setToolTip(
                QStringLiteral("Take the eight points from a spreadsheet's row or column on the clipboard"));
            paste->setAutoDefault(false);
            connect(paste, &QPushButton::clicked, this, [this, key] { pasteList(key); });
            auto *import = new QPushButton(QStringLiteral("I&mport CSV..."), panel);
            import->setObjectName(name + QStringLiteral("_CSV"));
            import->setToolTip(QStringLiteral("Read the eight points from a CSV file as the maker publishes them"));
            import->setAutoDefault(false);
            connect(import, &QPushButton::clicked, this, [this, key] { importListCsv(key); });
            auto *buttons = new QHBoxLayout;
            buttons->addWidget(paste);
            buttons->addWidget(import);
            grid->addLayout(buttons, row++, 0, 1, 3);
            m_listButtons = {paste, import};
            continue;
        }
        AnalysisField *field = numberInput(key, label, panel);
        if (info.autoWord)
            field->setPlaceholderText(key == EngineeringKey::PeakFlow ? QStringLiteral("highest")
                                                                      : QLatin1String(info.autoWord));
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        grid->addWidget(new QLabel(engineeringKeyUnit(key), panel), row, 2);
        grid->addWidget(sourceInput(key, panel), row++, 3);
        if (key == EngineeringKey::MotorFrequency)
            m_motorSource = sourceLine("EngMotorSource");
    }
    m_driveSource = sourceLine("EngDriveSource");
    addProjectSources(grid, row, panel);
    column->addLayout(grid);

    auto *defaults = new QPushButton(QStringLiteral("&Defaults"), panel);
    defaults->setObjectName(QStringLiteral("EngDefaults"));
    defaults->setToolTip(QStringLiteral("Set every input to the defaults for new projects"));
    defaults->setAutoDefault(false);
    connect(defaults, &QPushButton::clicked, this, &EngineeringWindow::restoreDefaults);
    auto *save = new QPushButton(QStringLiteral("&Save as Defaults"), panel);
    save->setObjectName(QStringLiteral("EngSaveDefaults"));
    save->setToolTip(QStringLiteral("Keep these inputs as the defaults for new projects"));
    save->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &EngineeringWindow::saveDefaults);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(defaults);
    buttons->addWidget(save);
    column->addLayout(buttons);

    auto *unitRow = new QHBoxLayout;
    auto *unitLabel = new QLabel(QStringLiteral("Un&its:"), panel);
    unitRow->addWidget(unitLabel);
    m_units = new QComboBox(panel);
    unitLabel->setBuddy(m_units);
    m_units->setObjectName(QStringLiteral("EngUnits"));
    m_units->setToolTip(QStringLiteral("Show power in horsepower or kilowatts, and the data sheet's flows, heads "
                                       "and powers in gpm or cfm, ft or in. w.g., HP, or in m\u00b3/h, m or Pa, kW"));
    m_units->addItems({QStringLiteral("US (HP)"), QStringLiteral("SI (kW)")});
    // The project keeps SI: a change of units only shows the same values anew.
    connect(m_units, &QComboBox::currentIndexChanged, this, &EngineeringWindow::loadProject);
    unitRow->addWidget(m_units, 1);
    column->addLayout(unitRow);
    column->addStretch(1);
    return panel;
}

QWidget *EngineeringWindow::buildResults()
{
    auto *side = new QWidget(this);
    auto *column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    m_note = new QLabel(side);
    m_note->setObjectName(QStringLiteral("EngNote"));
    m_note->setWordWrap(true);
    formstyle::setColour(m_note, QColor(Qt::red));
    column->addWidget(m_note);
    m_motor = new QLabel(side);
    m_motor->setObjectName(QStringLiteral("EngMotorPower"));
    column->addWidget(m_motor);
    m_notes = new QLabel(side);
    m_notes->setObjectName(QStringLiteral("EngNotes"));
    m_notes->setWordWrap(true);
    column->addWidget(m_notes);
    m_checklist = new QLabel(side);
    m_checklist->setObjectName(QStringLiteral("EngChecklist"));
    m_checklist->setWordWrap(true);
    m_checklist->setTextFormat(Qt::PlainText);
    column->addWidget(m_checklist);

    m_results = new QTableWidget(side);
    m_results->setObjectName(QStringLiteral("EngResults"));
    m_results->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_results->verticalHeader()->hide();
    m_results->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_results->verticalHeader()->setDefaultSectionSize(m_results->fontMetrics().height() + 4);
    // Tab leaves the table as in every other table of the program; arrows move within it.
    m_results->setTabKeyNavigation(false);
    m_results->setMinimumSize(360, 5 * (m_results->fontMetrics().height() + 4) + 8);

    m_charts = new QTabWidget(side);
    m_charts->setObjectName(QStringLiteral("EngCharts"));
    const std::array<std::pair<ChartModel *, const char *>, 4> charts{{{&m_powerChart, "EngPowerChart"},
                                                                       {&m_cashChart, "EngCashFlowChart"},
                                                                       {&m_tornadoChart, "EngTornadoChart"},
                                                                       {&m_rangeChart, "EngRangeChart"}}};
    const std::array<QString, 4> titles{QStringLiteral("Power against &Flow"), QStringLiteral("C&ash Flow"),
                                        QStringLiteral("NPV Sensi&tivity"), QStringLiteral("NPV &Range")};
    for (size_t i = 0; i < charts.size(); ++i) {
        auto *view = new ChartView(*charts[i].first, m_charts);
        view->setObjectName(QString::fromLatin1(charts[i].second));
        view->setMinimumHeight(160);
        m_views[i] = view;
        m_charts->addTab(view, titles[i]);
    }
    // The range draws thousands of analyses: made only while its tab shows, once typing pauses.
    m_rangeTimer = new QTimer(this);
    m_rangeTimer->setSingleShot(true);
    m_rangeTimer->setInterval(150);
    connect(m_rangeTimer, &QTimer::timeout, this, &EngineeringWindow::drawRange);
    connect(m_charts, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == RangeTab && m_rangeStale)
            m_rangeTimer->start(0);
    });
    m_charts->addTab(buildTariffPage(m_charts), QStringLiteral("Tariff"));
    m_charts->addTab(buildCurvePage(m_charts), QStringLiteral("C&urve"));
    m_charts->addTab(buildMeasuredPage(m_charts), QStringLiteral("Measured"));
    // Table and charts share the height; the divider gives either more.
    m_split = new QSplitter(Qt::Vertical, side);
    m_split->setObjectName(QStringLiteral("EngSplit"));
    m_split->setChildrenCollapsible(false);
    m_split->addWidget(m_results);
    m_split->addWidget(m_charts);
    m_split->setStretchFactor(0, 2);
    m_split->setStretchFactor(1, 3);
    column->addWidget(m_split, 1);

    auto *buttons = new QHBoxLayout;
    const auto button = [&](const QString &text, const char *name, const QString &hint,
                            void (EngineeringWindow::*slot)()) {
        auto *b = new QPushButton(text, side);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    m_copy = button(QStringLiteral("Co&py Table"), "EngCopy",
                    QStringLiteral("Copy the result table as tab-separated text"), &EngineeringWindow::copyTable);
    m_export = button(QStringLiteral("E&xport CSV..."), "EngExport",
                      QStringLiteral("Save the result table as a CSV file"), &EngineeringWindow::exportCsv);
    buttons->addStretch(1);
    auto *help = new QPushButton(QStringLiteral("&Help"), side);
    help->setObjectName(QStringLiteral("EngHelp"));
    help->setAutoDefault(false);
    connect(help, &QPushButton::clicked, this, [this] {
        if (m_state.help)
            m_state.help->showTopic(QStringLiteral("ENGINEERING"));
    });
    buttons->addWidget(help);
    auto *close = new QPushButton(QStringLiteral("&Close"), side);
    close->setObjectName(QStringLiteral("EngClose"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);
    column->addLayout(buttons);
    return side;
}

void EngineeringWindow::showAnalysis()
{
    loadProject();
    exec();
}

void EngineeringWindow::loadProject()
{
    // Labels name head or pressure after the project's kind.
    for (int i = 0; i < EngineeringKeyCount; ++i) {
        const auto key = static_cast<EngineeringKey>(i);
        const QString label = engineeringKeyLabel(key, m_state.project.kind);
        if (m_labels[static_cast<size_t>(i)])
            m_labels[static_cast<size_t>(i)]->setText(label + QLatin1Char(':'));
        if (m_switches[static_cast<size_t>(i)])
            m_switches[static_cast<size_t>(i)]->setText(label);
        if (m_unitLabels[static_cast<size_t>(i)])
            m_unitLabels[static_cast<size_t>(i)]->setText(unitText(key));
    }
    fillFields();
    recompute();
}

void EngineeringWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && m_state.help) {
        m_state.help->showTopic(QStringLiteral("ENGINEERING"));
        return;
    }
    QDialog::keyPressEvent(event);
}

void EngineeringWindow::fillFields()
{
    m_filling = true;
    for (int i = 0; i < EngineeringKeyCount; ++i) {
        const auto key = static_cast<EngineeringKey>(i);
        const double value = m_state.project.engineering.value(key);
        if (QCheckBox *box = m_switches[static_cast<size_t>(i)])
            box->setChecked(value != 0);
        if (AnalysisField *field = m_fields[static_cast<size_t>(i)])
            field->setText(shownText(key, value));
        if (QComboBox *choice = m_choices[static_cast<size_t>(i)])
            choice->setCurrentIndex(choice->findData(value));
        if (QLineEdit *list = m_lists[static_cast<size_t>(i)])
            list->setText(engineeringSettingText(m_state.project.engineering, key));
    }
    fillCurvePoints();
    fillSources();
    m_filling = false;
}

void EngineeringWindow::setList(EngineeringKey key, const std::vector<double> &numbers)
{
    if (QLineEdit *list = m_lists[static_cast<size_t>(key)]) {
        m_filling = true;
        EngineeringSettings shown;
        shown.setList(key, numbers);
        list->setText(engineeringSettingText(shown, key));
        m_filling = false;
    }
    if (m_filling || m_state.project.engineering.list(key) == numbers)
        return;
    m_state.project.engineering.setList(key, numbers);
    m_state.project.modified = true;
    recompute();
}

void EngineeringWindow::listLeft(EngineeringKey key)
{
    if (m_filling)
        return;
    const std::optional<std::vector<double>> numbers = parseEngineeringListTable(
        key, m_lists[static_cast<size_t>(key)]->text());
    const bool cleared = m_lists[static_cast<size_t>(key)]->text().trimmed().isEmpty();
    if (!numbers && !cleared) {
        m_state.messages.beep();
        setList(key, m_state.project.engineering.list(key));
        return;
    }
    setList(key, numbers.value_or(std::vector<double>{}));
}

void EngineeringWindow::pasteList(EngineeringKey key)
{
    const std::optional<std::vector<double>> numbers = parseEngineeringListTable(key, QApplication::clipboard()->text());
    if (!numbers) {
        m_state.messages.beep();
        return;
    }
    setList(key, *numbers);
}

void EngineeringWindow::importListCsv(EngineeringKey key)
{
    FileDialogRequest request;
    request.kind = FileDialogKind::TableImport;
    const QString path = dialogsOrCancel(m_state.dialogs).openFileName(this, request);
    if (path.isEmpty())
        return;
    QByteArray bytes;
    constexpr qint64 LargestTable = qint64{1024} * 1024; // a data sheet's table, never more
    if (const QString error = ReadInputFile(path, LargestTable, bytes); !error.isEmpty()) {
        m_state.messages.error(
            QStringLiteral("The file %1 could not be read.\n%2").arg(QDir::toNativeSeparators(path), error));
        return;
    }
    const std::optional<std::vector<double>> numbers = parseEngineeringListTable(key, QString::fromUtf8(bytes));
    if (!numbers) {
        m_state.messages.error(
            QStringLiteral("The file %1 holds no %2.").arg(QDir::toNativeSeparators(path), engineeringRangeText(key)));
        return;
    }
    setList(key, *numbers);
}

void EngineeringWindow::showSources()
{
    const EngineeringSettings &settings = m_state.project.engineering;
    const bool byClass = settings.value(EngineeringKey::MotorSource) == 1;
    const bool declared = settings.value(EngineeringKey::DriveSource) == 1;
    const auto enable = [this](EngineeringKey key, bool on) {
        const auto i = static_cast<size_t>(key);
        for (QWidget *w :
             std::initializer_list<QWidget *>{m_fields[i], m_choices[i], m_lists[i], m_switches[i], m_labels[i]})
            if (w)
                w->setEnabled(on);
    };
    for (EngineeringKey key : {EngineeringKey::MotorClass, EngineeringKey::MotorPoles, EngineeringKey::MotorFrequency})
        enable(key, byClass);
    for (EngineeringKey key : {EngineeringKey::DriveKva, EngineeringKey::DriveLosses})
        enable(key, declared);
    for (QWidget *button : m_listButtons)
        button->setEnabled(declared);
    enable(EngineeringKey::DrivePartLoad, !declared);
    const QChar sep = m_state.thousandSep();
    m_motorSource->setText(m_data ? motorSourceText(m_data->inputs, sep) : QString());
    m_driveSource->setText(m_data ? driveSourceText(m_data->inputs, sep) : QString());
}

void EngineeringWindow::fieldEdited(EngineeringKey key)
{
    // The figures follow the text as typed; the text itself is repaired when the field is left.
    setValue(key, typedValue(key, m_fields[static_cast<size_t>(key)]->text()));
}

void EngineeringWindow::fieldLeft(EngineeringKey key)
{
    AnalysisField *field = m_fields[static_cast<size_t>(key)];
    const QString text = field->text();
    const double kept = typedValue(key, text);
    if (engineeringFieldOutOfRange(key, text, filePerShown(key)))
        m_state.messages.beep();
    const QString repaired = shownText(key, kept);
    if (repaired != text) {
        m_filling = true;
        field->setText(repaired);
        m_filling = false;
    }
    setValue(key, kept);
}

UnitSystem EngineeringWindow::unitSystem() const
{
    return m_units && m_units->currentIndex() == 1 ? UnitSystem::Si : UnitSystem::Us;
}

double EngineeringWindow::filePerShown(EngineeringKey key) const
{
    const std::optional<CurveQuantity> quantity = curveQuantityOf(key);
    return quantity ? curveUnit(*quantity, m_state.project.kind, unitSystem()).filePerShown : 1.0;
}

QString EngineeringWindow::unitText(EngineeringKey key) const
{
    const std::optional<CurveQuantity> quantity = curveQuantityOf(key);
    return quantity ? curveUnit(*quantity, m_state.project.kind, unitSystem()).name
                    : engineeringKeyUnitFor(key, m_state.project.kind);
}

QString EngineeringWindow::shownText(EngineeringKey key, double value) const
{
    const double factor = filePerShown(key);
    if (factor == 1 || isEngineeringAuto(key, value))
        return engineeringFieldText(key, value);
    return shownCurveNumber(value, factor);
}

double EngineeringWindow::typedValue(EngineeringKey key, const QString &text) const
{
    const double stored = m_state.project.engineering.value(key);
    if (filePerShown(key) != 1 && text == shownText(key, stored))
        return stored; // a rounded text of another unit stands for the exact value it shows
    return engineeringFieldValue(key, text, filePerShown(key));
}

void EngineeringWindow::switchToggled(EngineeringKey key, bool on) { setValue(key, on ? 1 : 0); }

void EngineeringWindow::setValue(EngineeringKey key, double value)
{
    if (m_filling || m_state.project.engineering.value(key) == value)
        return;
    m_state.project.engineering.set(key, value);
    m_state.project.modified = true;
    recompute();
}

void EngineeringWindow::restoreDefaults()
{
    EngineeringSettings defaults = LoadEngineeringDefaults(m_state.store);
    copyCurvePageInputs(m_state.project.engineering, defaults);           // the machine's data sheet stays
    defaults.projectSources = m_state.project.engineering.projectSources; // the project's inputs stay
    if (!(defaults == m_state.project.engineering)) {
        m_state.project.engineering = defaults;
        m_state.project.modified = true;
    }
    fillFields();
    recompute();
}

void EngineeringWindow::saveDefaults() { SaveEngineeringDefaults(m_state.store, m_state.project.engineering); }

void EngineeringWindow::recompute()
{
    EngineeringOutcome outcome = AnalyzeProject(m_state.project, m_state.options, m_state.thousandSep());
    m_data = std::move(outcome.analysis);
    // Without figures the note says why, and there is no table to copy or export.
    m_note->setText(outcome.reason.isEmpty() ? QString() : QStringLiteral("No figures: ") + outcome.reason);
    m_copy->setEnabled(m_data.has_value());
    m_export->setEnabled(m_data.has_value());
    m_note->setVisible(!outcome.reason.isEmpty());
    if (m_data) {
        m_powerChart = powerFlowChart(m_data->inputs, m_data->results);
        m_cashChart = cashFlowChart(m_data->inputs, m_data->results);
        m_tornadoChart = tornadoChart(m_data->tornado, m_data->inputs.title(m_data->tornado.against));
    } else {
        m_powerChart = m_cashChart = m_tornadoChart = ChartModel();
    }
    m_rangeStale = true;
    if (m_charts->currentIndex() == RangeTab)
        m_rangeTimer->start();
    for (ChartView *view : m_views)
        view->update();
    // On a data sheet the static head and the design load come from the sheet and its system.
    const bool onSheet = m_state.project.engineering.value(EngineeringKey::Curve) != 0;
    for (EngineeringKey key : {EngineeringKey::StaticHead, EngineeringKey::MotorLoad})
        if (AnalysisField *field = m_fields[static_cast<size_t>(key)])
            field->setEnabled(!onSheet);
    showCurveCharts();
    fillTariff();
    showBills();
    showMeasured();
    showFigures();
}

void EngineeringWindow::drawRange()
{
    m_rangeStale = false;
    m_rangeChart = ChartModel();
    if (m_data) {
        const EngineeringMethod against = m_data->tornado.against;
        const SavingsRange range = DrawSavingsRange(m_data->inputs, SavingsRangeSettings());
        for (const SavingsRangeVersus &v : range.versus)
            if (v.method == against) {
                m_rangeChart = npvRangeChart(v, m_data->inputs.title(against));
                m_rangeChart.title += QStringLiteral(", NPV above 0 in %1 %").arg(v.probabilityNpvPositive * 100, 0, 'f', 0);
            }
    }
    m_views[RangeTab]->update();
}

void EngineeringWindow::showFigures()
{
    const PowerUnit unit = m_units->currentIndex() == 1 ? PowerUnit::Kilowatt : PowerUnit::Horsepower;
    const QChar sep = m_state.thousandSep();
    m_table = m_data ? BuildEngineeringTable(*m_data, unit, sep) : EngineeringTable();
    m_motor->setText(m_data ? MotorPowerLine(*m_data, unit, sep) : QString());
    QStringList notes = m_data ? engineeringNotes(*m_data, unitSystem()) : QStringList();
    if (m_data)
        notes << engineeringReferenceLine(*m_data, sep);
    m_notes->setText(notes.join(QLatin1Char('\n')));
    m_checklist->setText(m_data && !m_data->checklist.empty() ? QStringLiteral("Causes of overstated savings. ")
                                                                    + overstatementChecklistLine(m_data->checklist)
                                                              : QString());
    m_checklist->setVisible(!m_checklist->text().isEmpty());
    showSources();
    m_notes->setVisible(!notes.isEmpty());
    m_results->clear();
    m_results->setColumnCount(static_cast<int>(m_table.header.size()));
    m_results->setRowCount(static_cast<int>(m_table.rows.size()));
    m_results->setHorizontalHeaderLabels(m_table.header);
    for (size_t r = 0; r < m_table.rows.size(); ++r)
        for (qsizetype c = 0; c < m_table.rows[r].size(); ++c) {
            auto *item = new QTableWidgetItem(m_table.rows[r][c]);
            item->setTextAlignment(c == 0 ? (Qt::AlignLeft | Qt::AlignVCenter) : (Qt::AlignRight | Qt::AlignVCenter));
            m_results->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    m_results->resizeColumnsToContents();
}

void EngineeringWindow::copyTable() { QApplication::clipboard()->setText(EngineeringTableTsv(m_table)); }

void EngineeringWindow::exportCsv()
{
    if (!m_state.dialogs)
        return;
    const QString &file = m_state.project.fileName;
    const QString folder = file.isEmpty() ? QDir::homePath() : QFileInfo(file).absolutePath();
    FileDialogRequest request;
    request.kind = FileDialogKind::TableExport;
    request.proposed = QDir(folder).filePath(QStringLiteral("engineering.csv"));
    request.filter = QStringLiteral("CSV files (*.csv)");
    request.suffix = QStringLiteral("csv");
    const QString path = AskExportTarget(this, *m_state.dialogs, m_state.messages, request, QStringLiteral("table"),
                                         m_state.project);
    if (path.isEmpty())
        return;
    // The file gets numbers a spreadsheet reads as such; the clipboard keeps the window's text.
    const PowerUnit unit = m_units->currentIndex() == 1 ? PowerUnit::Kilowatt : PowerUnit::Horsepower;
    const EngineeringTable numbers = m_data ? BuildEngineeringTable(*m_data, unit, m_state.thousandSep(),
                                                                    TableText::PlainNumbers)
                                            : m_table;
    if (const QString error = WriteOutputFile(path, EngineeringTableCsv(numbers)); !error.isEmpty())
        m_state.messages.error(QStringLiteral("The table could not be exported.\n%1").arg(error));
}
