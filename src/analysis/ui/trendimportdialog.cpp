#include "trendimportdialog.h"

#include "engine/measuredtexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "data/inputfile.h"
#include "data/messageservice.h"
#include "engine/trendproject.h"
#include "report/measuredcharts.h"
#include "report/ui/chartview.h"
#include "trendhistogram.h"
#include "widgets/dialogservice.h"

namespace {

// The value column's kinds, in the order of the combo box.
enum class ValueKind { SpeedPercent, SpeedHz, FlowPercent, FlowUnit };

QString fixed(double v, int decimals) { return QString::number(v + 0.0, 'f', decimals); }

// The first header that holds one of the words, or -1.
int headerWith(const QStringList &header, std::initializer_list<const char *> words, int skip)
{
    for (int i = 0; i < header.size(); ++i) {
        if (i == skip)
            continue;
        for (const char *w : words)
            if (header[i].contains(QLatin1String(w), Qt::CaseInsensitive))
                return i;
    }
    return -1;
}

} // namespace

TrendImportDialog::TrendImportDialog(DialogService &dialogs, MessageService &messages, double staticHeadShare,
                                     QWidget *parent)
    : QDialog(parent), m_dialogs(dialogs), m_messages(messages), m_staticHeadShare(staticHeadShare)
{
    setObjectName(QStringLiteral("TrendImportDialog"));
    setWindowTitle(QStringLiteral("Import Trend"));
    auto *layout = new QVBoxLayout(this);

    auto *fileRow = new QHBoxLayout;
    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("TrendFile"));
    m_file->setPlaceholderText(QStringLiteral("A CSV or TSV trend log with a header row"));
    auto *browseButton = new QPushButton(QStringLiteral("Browse..."), this);
    browseButton->setObjectName(QStringLiteral("TrendBrowse"));
    browseButton->setAutoDefault(false);
    fileRow->addWidget(new QLabel(QStringLiteral("Trend file:"), this));
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browseButton);
    layout->addLayout(fileRow);

    auto *form = new QFormLayout;
    m_timeColumn = new QComboBox(this);
    m_timeColumn->setObjectName(QStringLiteral("TrendTimeColumn"));
    m_valueColumn = new QComboBox(this);
    m_valueColumn->setObjectName(QStringLiteral("TrendValueColumn"));
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("TrendValueKind"));
    m_kind->addItems({QStringLiteral("Speed, % of rated"), QStringLiteral("Speed, Hz"),
                      QStringLiteral("Flow, % of design"), QStringLiteral("Flow, in the column's unit")});
    m_scale = new QLineEdit(this);
    m_scale->setObjectName(QStringLiteral("TrendScale"));
    m_scaleLabel = new QLabel(this);
    m_powerColumn = new QComboBox(this);
    m_powerColumn->setObjectName(QStringLiteral("TrendPowerColumn"));
    form->addRow(QStringLiteral("Time column:"), m_timeColumn);
    form->addRow(QStringLiteral("Value column:"), m_valueColumn);
    form->addRow(QStringLiteral("The column holds:"), m_kind);
    form->addRow(m_scaleLabel, m_scale);
    form->addRow(QStringLiteral("Power column (kW):"), m_powerColumn);
    layout->addLayout(form);

    m_read = new QPushButton(QStringLiteral("Read Trend"), this);
    m_read->setObjectName(QStringLiteral("TrendRead"));
    m_read->setAutoDefault(false);
    m_read->setEnabled(false);
    layout->addWidget(m_read, 0, Qt::AlignLeft);

    auto *charts = new QHBoxLayout;
    m_histogram = new TrendHistogram(this);
    charts->addWidget(m_histogram, 1);
    m_valueView = new ChartView(m_valueChart, this);
    m_valueView->setObjectName(QStringLiteral("TrendValueChart"));
    m_valueView->setMinimumSize(300, 180);
    m_valueView->setVisible(false);
    charts->addWidget(m_valueView, 1);
    layout->addLayout(charts, 1);
    m_statistics = new QLabel(this);
    m_statistics->setObjectName(QStringLiteral("TrendStatistics"));
    m_statistics->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_statistics->setWordWrap(true);
    layout->addWidget(m_statistics);

    m_setHours = new QCheckBox(QStringLiteral("Also set hours per day, days per week and weeks per year"), this);
    m_setHours->setObjectName(QStringLiteral("TrendSetHours"));
    layout->addWidget(m_setHours);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_apply = new QPushButton(QStringLiteral("Apply"), this);
    m_apply->setObjectName(QStringLiteral("TrendApply"));
    m_apply->setEnabled(false);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("TrendCancel"));
    cancel->setAutoDefault(false);
    buttons->addWidget(m_apply);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(browseButton, &QPushButton::clicked, this, &TrendImportDialog::browse);
    connect(m_kind, &QComboBox::currentIndexChanged, this, &TrendImportDialog::kindChanged);
    connect(m_read, &QPushButton::clicked, this, &TrendImportDialog::readTrend);
    // A path typed or pasted is taken as Browse takes a chosen one: on Return, or by Read Trend.
    connect(m_file, &QLineEdit::returnPressed, this, &TrendImportDialog::takeTypedPath);
    connect(m_file, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_read->setEnabled(!text.trimmed().isEmpty());
        if (text != m_path)
            m_apply->setEnabled(false);
    });
    connect(m_apply, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A changed choice makes the figures shown stale: they must be read again before Apply.
    for (QComboBox *box : {m_timeColumn, m_valueColumn, m_powerColumn, m_kind})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { m_apply->setEnabled(false); });
    connect(m_scale, &QLineEdit::textEdited, this, [this] { m_apply->setEnabled(false); });
    kindChanged();
    resize(sizeHint().expandedTo(QSize(900, 580)));
}

TrendImportDialog::~TrendImportDialog() = default;

void TrendImportDialog::browse()
{
    const QString path = m_dialogs.openFileName(this, {FileDialogKind::Trend, {}, {}, {}});
    if (!path.isEmpty())
        chooseFile(path);
}

bool TrendImportDialog::chooseFile(const QString &path)
{
    QFile file(path);
    QString failure = OpenInputFile(file);
    QStringList header;
    if (failure.isEmpty()) {
        TrendReadOptions options;
        options.valueColumn = QStringLiteral("1");
        TrendReader reader(file, options);
        if (reader.start())
            header = reader.header();
        else
            failure = reader.error();
    }
    if (!failure.isEmpty()) {
        m_messages.error(QStringLiteral("The trend \"%1\" cannot be read: %2.").arg(path, failure));
        return false;
    }
    m_path = path;
    m_file->setText(path);
    for (QComboBox *box : {m_timeColumn, m_valueColumn, m_powerColumn})
        box->clear();
    m_timeColumn->addItems(header);
    m_valueColumn->addItems(header);
    m_powerColumn->addItem(QStringLiteral("(none)"));
    m_powerColumn->addItems(header);
    const int value = headerWith(header, {"speed", "hz", "flow", "drehzahl"}, 0);
    m_valueColumn->setCurrentIndex(value >= 0 ? value : std::min<int>(1, header.size() - 1));
    if (header[m_valueColumn->currentIndex()].contains(QLatin1String("flow"), Qt::CaseInsensitive))
        m_kind->setCurrentIndex(static_cast<int>(ValueKind::FlowPercent));
    else if (header[m_valueColumn->currentIndex()].contains(QLatin1String("hz"), Qt::CaseInsensitive))
        m_kind->setCurrentIndex(static_cast<int>(ValueKind::SpeedHz));
    const int power = headerWith(header, {"kw", "power"}, m_valueColumn->currentIndex());
    m_powerColumn->setCurrentIndex(power >= 0 ? power + 1 : 0);
    m_read->setEnabled(true);
    m_result.reset();
    m_histogram->clear();
    m_valueView->setVisible(false);
    m_statistics->clear();
    m_apply->setEnabled(false);
    return true;
}

bool TrendImportDialog::takeTypedPath()
{
    const QString typed = m_file->text().trimmed();
    if (typed.isEmpty() || typed == m_path)
        return !typed.isEmpty();
    return chooseFile(typed);
}

void TrendImportDialog::kindChanged()
{
    const auto kind = static_cast<ValueKind>(m_kind->currentIndex());
    const bool scaled = kind == ValueKind::SpeedHz || kind == ValueKind::FlowUnit;
    m_scaleLabel->setText(kind == ValueKind::SpeedHz ? QStringLiteral("Rated frequency (Hz):")
                                                     : QStringLiteral("Design flow (column's unit):"));
    m_scale->setEnabled(scaled);
    if (kind == ValueKind::SpeedHz && m_scale->text().isEmpty())
        m_scale->setText(QStringLiteral("60"));
}

TrendSettings TrendImportDialog::settings() const
{
    TrendSettings s;
    const auto kind = static_cast<ValueKind>(m_kind->currentIndex());
    s.read.timeColumn = QString::number(m_timeColumn->currentIndex() + 1);
    s.read.valueColumn = QString::number(m_valueColumn->currentIndex() + 1);
    s.read.valueKind = kind == ValueKind::SpeedPercent || kind == ValueKind::SpeedHz ? TrendValueKind::Speed
                                                                                     : TrendValueKind::Flow;
    if (m_powerColumn->currentIndex() > 0)
        s.read.powerColumn = QString::number(m_powerColumn->currentIndex());
    const double scale = m_scale->text().toDouble();
    if (kind == ValueKind::SpeedHz)
        s.ratedHz = scale;
    else if (kind == ValueKind::FlowUnit)
        s.designFlow = scale;
    s.staticHeadShare = m_staticHeadShare;
    if (m_machine)
        useTrendMachine(s, m_machine);
    return s;
}

bool TrendImportDialog::readTrend()
{
    if (!takeTypedPath())
        return false;
    const auto kind = static_cast<ValueKind>(m_kind->currentIndex());
    if ((kind == ValueKind::SpeedHz || kind == ValueKind::FlowUnit) && !(m_scale->text().toDouble() > 0)) {
        m_messages.error(kind == ValueKind::SpeedHz ? QStringLiteral("Enter the rated frequency in Hz.")
                                                    : QStringLiteral("Enter the design flow in the column's unit."));
        return false;
    }
    QProgressDialog progress(QStringLiteral("Reading the trend..."), QStringLiteral("Cancel"), 0, 1000, this);
    progress.setObjectName(QStringLiteral("TrendProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    const TrendSettings used = settings();
    TrendSortSpace sortSpace;
    sortSpace.folder = m_sortFolder;
    TrendResult result = AnalyzeTrendFile(
        m_path, used,
        [&progress](double done) {
            progress.setValue(static_cast<int>(done * 1000));
            QCoreApplication::processEvents();
            return !progress.wasCanceled();
        },
        sortSpace);
    progress.reset();
    if (!result.error.isEmpty()) {
        m_messages.error(QStringLiteral("The trend \"%1\" cannot be used: %2.").arg(m_path, result.error));
        return false;
    }
    m_result = std::move(result);
    m_readSettings = used;
    showResult();
    return true;
}

void TrendImportDialog::showResult()
{
    const TrendResult &r = *m_result;
    m_histogram->setHours(r.bins.hours, r.duty ? &*r.duty : nullptr);
    m_valueChart = measuredValueChart(trendSummaryOf(m_path, m_readSettings, r, std::nullopt));
    m_valueView->setVisible(true);
    m_valueView->update();
    QStringList lines;
    const QChar sep = m_thousandSep;
    lines << QStringLiteral("Span %1 h, running %2 h; %3 running hours a year, offered as %4 h/day, %5 days/week, "
                            "%6 weeks/year (%7 h).")
                 .arg(groupedFigure(r.bins.spanHours, sep, 1), groupedFigure(r.bins.runningHours, sep, 1),
                      groupedFigure(r.annualRunningHours, sep))
                 .arg(r.schedule.hoursPerDay)
                 .arg(r.schedule.daysPerWeek)
                 .arg(r.schedule.weeksPerYear)
                 .arg(groupedFigure(r.schedule.annualHours(), sep));
    lines << QStringLiteral("Gaps: %1 (%2 h); bad rows: %3; above range: %4.")
                 .arg(r.bins.gapCount)
                 .arg(fixed(r.bins.gapHours, 2))
                 .arg(r.badRows)
                 .arg(r.bins.aboveRange);
    if (r.fit)
        lines << QStringLiteral(
                     "Measured power: P = %1 + %2 x³ kW, R² %3, CV(RMSE) %4 %, NMBE %5 %, ρ %6, n %7, n′ %8.")
                     .arg(fixed(r.fit->beta0, 3), fixed(r.fit->beta1, 3), fixed(r.fit->r2, 4),
                          fixed(r.fit->cvRmse * 100, 2), fixed(r.fit->nmbe * 100, 2), fixed(r.fit->rho, 3))
                     .arg(groupedFigure(static_cast<double>(r.fit->n), sep), groupedFigure(r.fit->nEff, sep, 1));
    if (r.calibration) {
        const TrendCalibration &c = *r.calibration;
        // ASHRAE Guideline 14's limits for hourly data.
        const bool met = std::abs(c.nmbe) <= 0.10 && c.cvRmse <= 0.30;
        lines << QStringLiteral(
                     "Against the model's drive: NMBE %1 %, CV(RMSE) %2 % (hourly limits ±10 % and 30 %: %3), "
                     "calibration factor %4.")
                     .arg(fixed(c.nmbe * 100, 2), fixed(c.cvRmse * 100, 2),
                          met ? QStringLiteral("met") : QStringLiteral("not met"), fixed(c.factor, 3));
    }
    for (const QString &m : r.messages)
        lines << m;
    m_statistics->setText(lines.join(QLatin1Char('\n')));
    m_apply->setEnabled(r.duty.has_value());
    // The wrapped statistics need more height than the layout's minimum tells: grow to fit them
    // rather than let them run over the histogram.
    layout()->activate();
    const int needed = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width()) : sizeHint().height();
    if (needed > height())
        resize(width(), needed);
}

std::optional<TrendApplication> TrendImportDialog::application() const
{
    if (!m_result || !m_result->duty || !m_apply->isEnabled())
        return std::nullopt;
    TrendApplication a;
    a.duty = *m_result->duty;
    if (m_setHours->isChecked())
        a.schedule = m_result->schedule;
    a.path = m_path;
    a.settings = m_readSettings;
    return a;
}
