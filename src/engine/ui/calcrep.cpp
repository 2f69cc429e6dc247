/*
 * A modal dialog that shows the overview of an energy calculation: a heading band, one row of
 * figures per flow step, a total band and the buttons. Every label that can receive text is kept
 * in m_values under its object name. Each time the dialog is shown, FillFromState asks
 * FillOverview for named texts and sets the labels whose names match, so the names given here must
 * agree with overviewFieldName and the names in the overview. The column widths are worked out
 * once from the bold font and shared by the three grids, so their columns line up.
 */
#include "calcrep.h"

#include <algorithm>
#include <array>

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "data/helprouter.h"
#include "engine/overview.h"
#include "session/appstate.h"

namespace {

QFrame *band(QWidget *parent, const QString &name)
{
    // A styled panel that fills its own background, named so it can be told apart from the other
    // bands.
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setAutoFillBackground(true);
    return frame;
}

QLabel *plainLabel(QWidget *parent, const QString &text, Qt::Alignment alignment, bool bold = false)
{
    auto *label = new QLabel(text, parent);
    // Vertical centring is always added to the alignment the caller asks for.
    label->setAlignment(alignment | Qt::AlignVCenter);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

constexpr int ColumnCount = 6;
constexpr int HeadingSpacing = 14;

// Widths of the six columns: the design widths, widened where a text of `bold` needs more. The
// duty and hours columns together carry the spanning "Annual Operating Time".
std::array<int, ColumnCount> columnWidths(const QFont &bold, int spacing)
{
    const QFontMetrics fm(bold);
    // Six pixels of margin are added to each measured text; the sample figures stand for the
    // widest values expected in each column.
    const auto need = [&](const QString &text) { return fm.horizontalAdvance(text) + 6; };
    std::array<int, ColumnCount> widths{60, 60, 90, 90, 100, 120};
    widths[0] = std::max({widths[0], need(QStringLiteral("LIQUID")), need(QStringLiteral("TOTAL :"))});
    widths[1] = std::max(widths[1], need(QStringLiteral("100")));
    widths[2] = std::max(widths[2], need(QStringLiteral("99,999.00")));
    widths[3] = std::max({widths[3], need(QStringLiteral("Operational")), need(QStringLiteral("99,999.00"))});
    widths[4] = std::max({widths[4], need(QStringLiteral("Cost per Hour")), need(QStringLiteral("$9,999.99"))});
    widths[5] = std::max({widths[5], need(QStringLiteral("Operating Cost")), need(QStringLiteral("$9,999,999.99"))});
    // The heading spans columns 1 and 2, whose space is both widths plus one gap each. If it needs
    // 200 with a gap of 14 and widths of 60 and 90, then 200 − 28 − 150 = 22 is added to column 2.
    const int spanned = need(QStringLiteral("Annual Operating Time")) - 2 * spacing - widths[1] - widths[2];
    if (spanned > 0)
        widths[2] += spanned;
    return widths;
}

void shareColumns(QGridLayout *grid, const std::array<int, ColumnCount> &widths)
{
    // The gap is part of each column: a grid leaves out the spacing beside an empty column, and
    // the total band has empty columns.
    grid->setHorizontalSpacing(0);
    for (int c = 0; c < ColumnCount; ++c)
        grid->setColumnMinimumWidth(c, widths[static_cast<size_t>(c)] + (c > 0 ? HeadingSpacing : 0));
    // The empty seventh column takes all spare width, so the six columns stay at their minimum
    // widths in every band.
    grid->setColumnStretch(ColumnCount, 1);
}

} // namespace

TCALCREP::TCALCREP(AppState &state, QWidget *parent) : QDialog(parent), m_state(state)
{
    setObjectName(QStringLiteral("CALCREP"));
    setWindowTitle(QStringLiteral("Pelnix Energy Calculation Overview"));
    setModal(true);

    auto *outer = new QVBoxLayout(this);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->setSpacing(6);

    const Qt::Alignment right = Qt::AlignRight;
    const Qt::Alignment centre = Qt::AlignHCenter;

    // Which method the figures belong to: the window is opened from any of the method buttons.
    m_methodName = plainLabel(this, QString(), Qt::AlignLeft, true);
    m_methodName->setObjectName(QStringLiteral("METHODNAME"));
    outer->addWidget(m_methodName);

    // Heading band: two lines of column headings.
    QFrame *heading = band(this, QStringLiteral("HeadingBand"));
    auto *head = new QGridLayout(heading);
    QLabel *flowm = plainLabel(heading, QStringLiteral("AIR"), centre, true);
    flowm->setObjectName(QStringLiteral("FLOWM"));
    QPalette red = flowm->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    flowm->setPalette(red);
    // Registered under FLOWM so the overview's text can replace "AIR".
    m_values.insert(flowm->objectName(), flowm);
    head->addWidget(flowm, 0, 0);
    head->addWidget(plainLabel(heading, QStringLiteral("Annual Operating Time"), centre, true), 0, 1, 1, 2);
    head->addWidget(plainLabel(heading, QStringLiteral("Operational"), centre, true), 0, 3);
    QLabel *mult1 = plainLabel(heading, QStringLiteral("x1"), centre, true);
    mult1->setObjectName(QStringLiteral("MULT1"));
    head->addWidget(mult1, 0, 4);
    QLabel *mult2 = plainLabel(heading, QStringLiteral("x1"), centre, true);
    mult2->setObjectName(QStringLiteral("MULT2"));
    head->addWidget(mult2, 0, 5);
    const QStringList second{QStringLiteral("Flow"),          QStringLiteral("%"),
                             QStringLiteral("hrs/year"),      QStringLiteral("Shaft HP"),
                             QStringLiteral("Cost per Hour"), QStringLiteral("Operating Cost")};
    for (int c = 0; c < second.size(); ++c)
        head->addWidget(plainLabel(heading, second[c], centre, true), 1, c);
    outer->addWidget(heading);

    // Ten rows, 100 % flow at the top. The three bands share one set of column widths, each wide
    // enough for its widest text in the bold font, and a last empty column takes any spare width,
    // so the totals stand exactly under their columns at every font size.
    const std::array<int, ColumnCount> widths = columnWidths(flowm->font(), HeadingSpacing);
    shareColumns(head, widths);

    QFrame *table = band(this, QStringLiteral("RowBand"));
    auto *grid = new QGridLayout(table);
    grid->setVerticalSpacing(3);
    shareColumns(grid, widths);
    const QStringList prefixes{QStringLiteral("Ap"), QStringLiteral("HRY"), QStringLiteral("SHP"),
                               QStringLiteral("CPH"), QStringLiteral("OC")};
    for (int r = 0; r < FlowStepCount; ++r) {
        // Row r is labelled (FlowStepCount − r) × 10, so the largest step is at the top.
        grid->addWidget(plainLabel(table, QString::number((FlowStepCount - r) * 10), centre, true), r, 0);
        for (int c = 0; c < prefixes.size(); ++c) {
            QLabel *value = plainLabel(table, QString(), right);
            // Column c + 1 holds the figure, because column 0 has the step label; the name joins a
            // prefix and the row, for FillFromState to look up.
            value->setObjectName(overviewFieldName(prefixes[c], r));
            m_values.insert(value->objectName(), value);
            grid->addWidget(value, r, c + 1);
        }
    }
    outer->addWidget(table);

    // Total band.
    QFrame *totals = band(this, QStringLiteral("TotalBand"));
    auto *tot = new QGridLayout(totals);
    shareColumns(tot, widths);
    tot->addWidget(plainLabel(totals, QStringLiteral("TOTAL :"), Qt::AlignLeft, true), 0, 0);
    tot->addWidget(plainLabel(totals, QStringLiteral("100"), right, true), 0, 1);
    for (const QString &name : {QStringLiteral("TOTHOUR"), QStringLiteral("TOTALCOST")}) {
        QLabel *value = plainLabel(totals, QString(), right, true);
        value->setObjectName(name);
        m_values.insert(name, value);
        // TOTHOUR stands under hrs/year and TOTALCOST under Operating Cost; columns 3 and 4 stay
        // empty here.
        tot->addWidget(value, 0, name == QStringLiteral("TOTHOUR") ? 2 : 5);
    }
    outer->addWidget(totals);

    // Button band.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *back = new QPushButton(QStringLiteral("&Go Back"), this);
    back->setObjectName(QStringLiteral("ESCCANCEL"));
    back->setToolTip(QStringLiteral("Go one step back"));
    // With auto-default off, Enter does not press Go Back or Help.
    back->setAutoDefault(false);
    auto *help = new QPushButton(QStringLiteral("&Help"), this);
    help->setObjectName(QStringLiteral("Help"));
    help->setToolTip(QStringLiteral("Get Help!"));
    help->setAutoDefault(false);
    buttons->addWidget(back);
    buttons->addWidget(help);
    outer->addLayout(buttons);

    // Escape rejects the dialog, which is what "Go Back" does as well.
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, &TCALCREP::HelpClick);
}

TCALCREP::~TCALCREP() = default;

void TCALCREP::FillFromState()
{
    const OverviewTexts texts = FillOverview(m_state.overviewKind, m_state.overviewMethod, m_state.results,
                                             m_state.thousandSep());
    // Without a result set the method name is left blank.
    const std::optional<ResultSet> set = overviewResultSet(m_state.overviewKind, m_state.overviewMethod);
    m_methodName->setText(set ? QStringLiteral("%1, %2").arg(EstimationMethodTitle(*set, m_state.options),
                                                             m_state.overviewKind == ApplicationKind::Pump
                                                                 ? QStringLiteral("Pumping Application")
                                                                 : QStringLiteral("Fan Application"))
                              : QString());
    for (const auto &[name, text] : texts.namedTexts()) {
        // Texts with no matching label are dropped, and labels that get no text keep what they
        // showed before.
        if (QLabel *label = m_values.value(name))
            label->setText(text);
    }
}

void TCALCREP::showEvent(QShowEvent *event)
{
    // Filled before the base class shows the dialog, so every opening shows the current state.
    FillFromState();
    QDialog::showEvent(event);
}

void TCALCREP::HelpClick()
{
    // Help may be absent; the dialog closes either way.
    if (m_state.help)
        m_state.help->showTopic(QStringLiteral("STEP4"));
    // Help carries the cancel result, so the window closes after the topic opens.
    reject();
}
