// The Engineering Analysis window's page of the tariff: the week's hours painted into energy and
// demand periods and running hours, the prices, Import Rate..., and the monthly bills.

#include "analysis/ui/engineeringwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "analysis/ui/analysisfield.h"
#include "analysis/ui/formstyle.h"
#include "analysis/ui/tariffschedulegrid.h"
#include "data/messageservice.h"
#include "data/ratefile.h"
#include "engine/engineeringanalysis.h"
#include "engine/engineeringtexts.h"
#include "report/engineeringcharts.h"
#include "report/ui/chartview.h"
#include "session/appstate.h"
#include "widgets/dialogservice.h"

namespace {

using Layer = TariffScheduleGrid::Layer;

// The weekday and weekend lists of each layer of the grid.
std::array<EngineeringKey, DayKindCount> keysOf(Layer layer)
{
    switch (layer) {
    case Layer::Energy: return {EngineeringKey::EnergyWeekday, EngineeringKey::EnergyWeekend};
    case Layer::Demand: return {EngineeringKey::DemandWeekday, EngineeringKey::DemandWeekend};
    case Layer::Running: break;
    }
    return {EngineeringKey::RunWeekday, EngineeringKey::RunWeekend};
}

const char *const MonthTitles[TariffMonths] = {"January", "February", "March",     "April",   "May",      "June",
                                               "July",    "August",   "September", "October", "November", "December"};

// A scroll area that asks for the whole width of what it holds (Qt's own caps its hint at 36 lines'
// height), so the 24 hours show in full wherever the window has the room.
class WholeWidthScrollArea final : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        const QSize base = QScrollArea::sizeHint();
        if (!widget())
            return base;
        const int wanted = widget()->minimumSizeHint().expandedTo(widget()->sizeHint()).width();
        return {wanted + verticalScrollBar()->sizeHint().width() + 2 * frameWidth() + 8, base.height()};
    }
};

} // namespace

QWidget *EngineeringWindow::buildTariffPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("EngTariffPage"));
    auto *row = new QHBoxLayout(page);

    auto *inputs = new QWidget(page);
    auto *column = new QVBoxLayout(inputs);
    column->setContentsMargins(0, 0, 0, 0);
    auto *top = new QGridLayout;
    top->setVerticalSpacing(3);
    int line = 0;
    const auto labelOf = [&](EngineeringKey key) { return inputLabel(key, inputs); };
    {
        QLabel *label = labelOf(EngineeringKey::Tariff);
        top->addWidget(label, line, 0);
        top->addWidget(choiceInput(EngineeringKey::Tariff, label, inputs), line++, 1);
    }
    auto *paintLabel = new QLabel(QStringLiteral("Paint:"), inputs);
    m_tariffLayer = new QComboBox(inputs);
    m_tariffLayer->setObjectName(QStringLiteral("EngTariffLayer"));
    m_tariffLayer->setToolTip(QStringLiteral("What the grid shows and the mouse or keys paint"));
    m_tariffLayer->addItems(
        {QStringLiteral("Energy periods"), QStringLiteral("Demand periods"), QStringLiteral("Running hours")});
    paintLabel->setBuddy(m_tariffLayer);
    m_tariffBrush = new QSpinBox(inputs);
    m_tariffBrush->setObjectName(QStringLiteral("EngTariffBrush"));
    m_tariffBrush->setToolTip(QStringLiteral("The period painted (demand: 0 for none); running: 1 runs, 0 stands"));
    m_tariffBrush->setRange(1, TariffPeriodsMax);
    top->addWidget(paintLabel, line, 0);
    top->addWidget(m_tariffLayer, line, 1);
    top->addWidget(m_tariffBrush, line++, 2);
    m_tariffByMonth = new QCheckBox(QStringLiteral("By month"), inputs);
    m_tariffByMonth->setObjectName(QStringLiteral("EngTariffByMonth"));
    m_tariffByMonth->setToolTip(
        QStringLiteral("A weekday and a weekend row for each month, as rate databases keep them"));
    top->addWidget(m_tariffByMonth, line, 0);
    m_tariffMonth = new QComboBox(inputs);
    m_tariffMonth->setObjectName(QStringLiteral("EngTariffMonth"));
    m_tariffMonth->setToolTip(QStringLiteral("The month the grid shows and paints, or all of them"));
    m_tariffMonth->addItem(QStringLiteral("All months"));
    for (const char *month : MonthTitles)
        m_tariffMonth->addItem(QLatin1String(month));
    m_tariffMonth->setCurrentIndex(1);
    m_tariffMonth->setEnabled(false);
    top->addWidget(m_tariffMonth, line++, 1);
    top->setColumnStretch(3, 1);
    column->addLayout(top);

    m_tariffGrid = new TariffScheduleGrid(inputs);
    m_tariffGrid->setObjectName(QStringLiteral("EngTariffGrid"));
    column->addWidget(m_tariffGrid);
    connect(m_tariffLayer, &QComboBox::currentIndexChanged, this, [this](int index) {
        const auto layer = static_cast<Layer>(index);
        m_tariffGrid->setShown(layer);
        m_tariffBrush->setRange(layer == Layer::Energy ? 1 : 0, layer == Layer::Running ? 1 : TariffPeriodsMax);
        m_tariffGrid->setBrush(m_tariffBrush->value());
    });
    connect(m_tariffBrush, &QSpinBox::valueChanged, this, [this](int value) { m_tariffGrid->setBrush(value); });
    connect(m_tariffGrid, &TariffScheduleGrid::brushChosen, this, [this](int value) {
        const QSignalBlocker quiet(m_tariffBrush);
        m_tariffBrush->setValue(value);
    });
    connect(m_tariffGrid, &TariffScheduleGrid::painted, this,
            [this](TariffScheduleGrid::Layer layer) { tariffPainted(static_cast<int>(layer)); });
    connect(m_tariffByMonth, &QCheckBox::toggled, this, &EngineeringWindow::tariffByMonth);
    connect(m_tariffMonth, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_tariffGrid->setMonthShown(index == 0 ? TariffScheduleGrid::AllMonths : index - 1); });
    m_tariffGrid->setMonthShown(m_tariffMonth->currentIndex() - 1);

    auto *prices = new QGridLayout;
    prices->setVerticalSpacing(3);
    line = 0;
    for (EngineeringKey key : {EngineeringKey::EnergyPrices, EngineeringKey::DemandPrices,
                               EngineeringKey::FlatDemandByMonth, EngineeringKey::FixedCharge, EngineeringKey::Ratchet}) {
        QLabel *label = labelOf(key);
        prices->addWidget(label, line, 0);
        if (isEngineeringList(key)) {
            auto *list = new QLineEdit(inputs);
            list->setObjectName(QStringLiteral("ENG_") + QLatin1String(engineeringKeyInfo(key).name));
            list->setToolTip(engineeringKeyHint(key));
            list->setPlaceholderText(key == EngineeringKey::EnergyPrices ? QStringLiteral("the project's price")
                                     : key == EngineeringKey::FlatDemandByMonth
                                         ? QStringLiteral("the demand charge every month")
                                         : QStringLiteral("none"));
            label->setBuddy(list);
            connect(list, &QLineEdit::editingFinished, this, [this, key] { listLeft(key); });
            m_lists[static_cast<size_t>(key)] = list;
            prices->addWidget(list, line, 1);
        } else {
            prices->addWidget(numberInput(key, label, inputs), line, 1);
        }
        prices->addWidget(new QLabel(engineeringKeyUnit(key), inputs), line++, 2);
    }
    column->addLayout(prices);
    auto *import = new QPushButton(QStringLiteral("Import Rat&e..."), inputs);
    import->setObjectName(QStringLiteral("EngTariffImport"));
    import->setToolTip(QStringLiteral("Read a rate from the US utility rate database's JSON export"));
    import->setAutoDefault(false);
    connect(import, &QPushButton::clicked, this, &EngineeringWindow::importRate);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(import);
    buttons->addStretch(1);
    column->addLayout(buttons);
    m_tariffNote = new QLabel(inputs);
    m_tariffNote->setObjectName(QStringLiteral("EngTariffNote"));
    m_tariffNote->setWordWrap(true);
    column->addWidget(m_tariffNote);
    column->addStretch(1);

    auto *scroll = new WholeWidthScrollArea(page);
    scroll->setObjectName(QStringLiteral("EngTariffInputsScroll"));
    scroll->setWidget(inputs);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The inputs take the width the 24 hours need first; on a small screen they scroll sideways
    // rather than widening the window.
    scroll->setMinimumWidth(220);
    row->addWidget(scroll, 0);

    auto *results = new QVBoxLayout;
    m_bills = new QTableWidget(page);
    m_bills->setObjectName(QStringLiteral("EngTariffBills"));
    m_bills->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_bills->verticalHeader()->hide();
    m_bills->verticalHeader()->setDefaultSectionSize(m_bills->fontMetrics().height() + 4);
    m_bills->setTabKeyNavigation(false);
    results->addWidget(m_bills, 1);
    m_billView = new ChartView(m_billChart, page);
    m_billView->setObjectName(QStringLiteral("EngTariffChart"));
    m_billView->setMinimumHeight(120);
    results->addWidget(m_billView, 1);
    // The bills take what the inputs leave.
    for (QWidget *w : {static_cast<QWidget *>(m_bills), static_cast<QWidget *>(m_billView)})
        w->setSizePolicy(QSizePolicy::Preferred, w->sizePolicy().verticalPolicy());
    row->addLayout(results, 1);
    return page;
}

void EngineeringWindow::fillTariff()
{
    if (!m_tariffGrid)
        return;
    const EngineeringSettings &s = m_state.project.engineering;
    // The running hours the schedule leaves to the project's week, as the analysis takes them.
    const int hoursPerDay = m_data ? m_data->inputs.hoursPerDay : TariffHours;
    const int daysPerWeek = m_data ? m_data->inputs.daysPerWeek : 7;
    const Tariff t = TariffFromSettings(s, hoursPerDay, daysPerWeek);
    WeekHours<int> energy{}, demand{}, running{};
    for (int kind = 0; kind < DayKindCount; ++kind)
        for (int month = 0; month < TariffMonths; ++month)
            for (int hour = 0; hour < TariffHours; ++hour) {
                energy[kind][month][hour] = t.schedule.energyPeriod[kind][month][hour] + 1;
                demand[kind][month][hour] = t.schedule.demandPeriod[kind][month][hour] + 1;
                running[kind][month][hour] = t.schedule.running[kind][month][hour] > 0 ? 1 : 0;
            }
    bool byMonth = false;
    for (Layer layer : {Layer::Energy, Layer::Demand, Layer::Running})
        for (EngineeringKey key : keysOf(layer))
            byMonth = byMonth || isScheduleByMonth(s.list(key));
    const QSignalBlocker quiet(m_tariffByMonth);
    m_tariffByMonth->setChecked(byMonth);
    m_tariffMonth->setEnabled(byMonth);
    m_tariffGrid->setByMonth(byMonth);
    m_tariffGrid->setLayer(Layer::Energy, energy);
    m_tariffGrid->setLayer(Layer::Demand, demand);
    m_tariffGrid->setLayer(Layer::Running, running);
}

void EngineeringWindow::tariffPainted(int layer)
{
    EngineeringSettings &s = m_state.project.engineering;
    const WeekHours<int> &values = m_tariffGrid->layer(static_cast<Layer>(layer));
    const std::array<EngineeringKey, DayKindCount> keys = keysOf(static_cast<Layer>(layer));
    const int months = m_tariffGrid->byMonth() ? TariffMonths : 1;
    for (int kind = 0; kind < DayKindCount; ++kind) {
        std::vector<double> list;
        for (int month = 0; month < months; ++month)
            for (int hour = 0; hour < TariffHours; ++hour)
                list.push_back(values[kind][month][hour]);
        s.setList(keys[kind], std::move(list));
    }
    m_state.project.modified = true;
    recompute();
}

void EngineeringWindow::tariffByMonth(bool byMonth)
{
    m_tariffMonth->setEnabled(byMonth);
    m_tariffGrid->setByMonth(byMonth);
    // Back to one day: every schedule given takes its January.
    if (byMonth)
        return;
    const EngineeringSettings &s = m_state.project.engineering;
    for (Layer layer : {Layer::Energy, Layer::Demand, Layer::Running})
        if (!s.list(keysOf(layer)[0]).empty() || !s.list(keysOf(layer)[1]).empty())
            tariffPainted(static_cast<int>(layer));
}

void EngineeringWindow::showBills()
{
    if (!m_bills)
        return;
    const QChar sep = m_state.thousandSep();
    m_bills->clear();
    if (!m_data) {
        m_bills->setRowCount(0);
        m_bills->setColumnCount(0);
        m_billChart = ChartModel();
        m_billView->update();
        return;
    }
    const std::vector<EngineeringMethodResult> &methods = m_data->results.methods;
    m_bills->setColumnCount(static_cast<int>(methods.size()) + 1);
    m_bills->setRowCount(TariffMonths + 1);
    QStringList headers{QStringLiteral("Month")};
    for (const EngineeringMethodResult &m : methods)
        headers << m_data->inputs.title(m.method);
    m_bills->setHorizontalHeaderLabels(headers);
    const auto put = [&](int r, int c, const QString &text) {
        auto *item = new QTableWidgetItem(text);
        item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
        m_bills->setItem(r, c, item);
    };
    for (int j = 0; j < TariffMonths; ++j) {
        put(j, 0, QLatin1String(MonthTitles[j]));
        for (size_t m = 0; m < methods.size(); ++m)
            put(j, static_cast<int>(m) + 1, moneyText(methods[m].bills[static_cast<size_t>(j)].total(), sep));
    }
    put(TariffMonths, 0, QStringLiteral("Year"));
    for (size_t m = 0; m < methods.size(); ++m)
        put(TariffMonths, static_cast<int>(m) + 1, moneyText(methods[m].billCost, sep));
    m_bills->resizeColumnsToContents();
    m_billChart = monthlyBillChart(m_data->inputs, m_data->results);
    m_billChart.thousandSep = sep;
    m_billView->update();
}

void EngineeringWindow::importRate()
{
    FileDialogRequest request;
    request.kind = FileDialogKind::RateImport;
    const QString path = dialogsOrCancel(m_state.dialogs).openFileName(this, request);
    if (path.isEmpty())
        return;
    const RateFile rate = ReadRateFile(path);
    EngineeringSettings changed = m_state.project.engineering;
    QString error;
    // Nothing changes unless the whole rate is taken.
    if (!applyRateFile(rate, changed, &error)) {
        m_state.messages.error(
            QStringLiteral("The file %1 gives no rate.\n%2").arg(QDir::toNativeSeparators(path), error));
        return;
    }
    m_state.project.engineering = changed;
    m_state.project.modified = true;
    QStringList note{QStringLiteral("Rate: %1.").arg(rate.name.isEmpty() ? QFileInfo(path).fileName() : rate.name)};
    note << rate.notes;
    m_tariffNote->setText(note.join(QLatin1Char(' ')));
    fillFields();
    recompute();
}
