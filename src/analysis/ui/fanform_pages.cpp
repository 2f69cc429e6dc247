// The layout of the analysis window's pages other than the estimation page.
#include "analysis/ui/fanform.h"

#include <vector>

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "analysis/ui/analysisfield.h"
#include "analysis/ui/formstyle.h"
#include "report/ui/dutychartview.h"
#include "report/ui/graphpanel.h"
#include "report/ui/reportpanel.h"
#include "session/appstate.h"

namespace {

// Typed-length limit shared by every numeric parameter field.
constexpr int NumericTypedLimit = 6;
// Room a line edit leaves right of its text, so the duty total lines up with the numbers above.
constexpr int DutyTotalRightMargin = 3;

// One System Data row: the parameter's 1-based number, which also names the field and picks its
// slot, with its label and unit.
struct SystemRow
{
    int number;
    const char *label;
    const char *unit;
};

// The System Data rows by group, in page order; A107 (drive efficiency) is kept but hidden.
struct SystemGroup
{
    const char *heading;
    std::vector<SystemRow> rows;
};

const std::vector<SystemGroup> &systemGroups()
{
    // Static, so it is built once on first use and shared. The order is the grid's row order,
    // which is why 7 comes after 9 in the VFD group.
    static const std::vector<SystemGroup> groups{
        {"Operation:",
         {{1, "Hours per Day of operation :", "Hours"},
          {2, "Days per Week of Operation :", "Days"},
          {3, "Weeks per Year of Operation :", "Weeks"},
          {4, "Cost per kWh :", "Cents"}}},
        {"AC Motor Data:", {{5, "Motor Horsepower :", "HP"}, {6, "Motor Efficiency :", "%"}}},
        {"Incentive", {{8, "Company Incentive :", "$/HP"}}},
        {"VFD / Inverter Data", {{9, "Variable Frequency Drive Cost :", "$"}, {7, "Drive Efficiency :", "%"}}},
    };
    return groups;
}

// One customer row. The typed limit also sets the field's width through textFieldWidth.
struct CustomerRow
{
    ProjectText which;
    const char *label;
    int typedLimit;
};

} // namespace

AnalysisField *TFANFORM::addParameterField(int number, QWidget *parent)
{
    // Every parameter field gets the same typed limit and the same width, so the numbers line up
    // in their column.
    auto *field = new AnalysisField(ParameterFieldName(number), NumericTypedLimit, true, &m_state.messages, parent);
    field->setProperty("tag", PlaceholderTag);
    field->setAlignment(Qt::AlignRight);
    field->setFixedWidth(formstyle::numericFieldWidth(field));
    // Slots are 1-based numbers minus one: parameter 1 lands at index 0.
    m_fields[static_cast<size_t>(number - 1)] = field;
    // Every text change is written through at once, not only when the field is left.
    connect(field, &QLineEdit::textChanged, this, [this, field] { writeFieldThrough(field); });
    // Fields from FirstDutyPosition on are duty fields and are checked by A110Exit on leaving.
    // Lower numbers get CheckRange.
    if (number >= ParameterTable::FirstDutyPosition)
        connect(field, &AnalysisField::left, this, [this, field] { A110Exit(field); });
    else
        connect(field, &AnalysisField::left, this, [this, field] { CheckRange(field); });
    return field;
}

AnalysisField *TFANFORM::addTextField(ProjectText which, int typedLimit, QWidget *parent)
{
    auto *field = new AnalysisField(ProjectTextFieldNames[static_cast<size_t>(which)], typedLimit, false,
                                    &m_state.messages, parent);
    field->setProperty("tag", PlaceholderTag);
    field->setFixedWidth(formstyle::textFieldWidth(field, typedLimit));
    m_texts[static_cast<size_t>(which)] = field;
    // The lambda captures which text this is, so a single TEXTChange handler serves every customer
    // field.
    connect(field, &QLineEdit::textChanged, this, [this, which](const QString &text) { TEXTChange(which, text); });
    return field;
}

QHBoxLayout *TFANFORM::navigationRow(int page, QPushButton *goBack, QPushButton *help, QPushButton *forward)
{
    // Registers the buttons by page index for applyPageButtons. A null forward is stored as it is.
    m_goBack[static_cast<size_t>(page)] = goBack;
    m_forward[static_cast<size_t>(page)] = forward;
    auto *row = new QHBoxLayout;
    // The leading stretch pushes the navigation buttons to the right edge.
    row->addStretch(1);
    row->addWidget(goBack);
    row->addWidget(help);
    if (forward)
        row->addWidget(forward);
    // Each help button captures its own page index, so helpClick can pick that page's topic.
    connect(help, &QPushButton::clicked, this, [this, page] { helpClick(page); });
    return row;
}

QHBoxLayout *TFANFORM::stepNavigation(AnalysisPage page, QWidget *parent, const QString &goBackName,
                                      const QString &helpName, const QString &continueName)
{
    auto *goBack = formstyle::button(goBackName, QStringLiteral("&Go Back"), QStringLiteral("Go back one step"),
                                     QStyle::SP_ArrowBack, parent);
    auto *help = formstyle::button(helpName, QStringLiteral("&Help"), QStringLiteral("Get Help!"),
                                   QStyle::SP_DialogHelpButton, parent);
    auto *forward = formstyle::button(continueName, QStringLiteral("&Continue"),
                                      QStringLiteral("Continue to next step!"), QStyle::SP_ArrowForward, parent);
    // Every step page shares the same Go Back and Continue handlers, and these check the duty
    // cycle before the page changes.
    connect(goBack, &QPushButton::clicked, this, &TFANFORM::GOBACKCLICK);
    connect(forward, &QPushButton::clicked, this, &TFANFORM::CONTINUECLICK);
    return navigationRow(static_cast<int>(page), goBack, help, forward);
}

QWidget *TFANFORM::buildCustomerPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(14, 12, 14, 8);

    auto *projectRow = new QHBoxLayout;
    auto *projectLabel = formstyle::boldLabel(QStringLiteral("Project Name:"), page);
    projectLabel->setObjectName(QStringLiteral("LabelPROJECTNAME"));
    // The project name sits above the customer group but is cleared with it by the customer Reset.
    AnalysisField *projectName = addTextField(ProjectText::ProjectName, 45, page);
    projectLabel->setBuddy(projectName);
    projectRow->addWidget(projectLabel);
    projectRow->addWidget(projectName);
    projectRow->addStretch(1);
    layout->addLayout(projectRow);

    auto *group = new QGroupBox(QStringLiteral("Customer Information"), page);
    group->setObjectName(QStringLiteral("CustomerGroup"));
    auto *grid = new QGridLayout(group);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(5);
    // The typed limits also set the field widths; Title takes only five characters.
    const CustomerRow rows[] = {
        {ProjectText::Company, "Company :", 45},
        {ProjectText::Name, "Name :", 45},
        {ProjectText::Title, "Title :", 5},
        {ProjectText::Address, "Address :", 45},
        {ProjectText::CityStateZip, "City / State / Zip :", 45},
        {ProjectText::Country, "Country:", 25},
        {ProjectText::Telephone, "Telephone number :", 25},
        {ProjectText::Fax, "Fax number :", 25},
        {ProjectText::Email, "E-Mail Address:", 45},
    };
    int r = 0;
    for (const CustomerRow &row : rows) {
        auto *label = new QLabel(QString::fromUtf8(row.label), group);
        // The label's object name is "Label" followed by its field's name, so the two can be
        // matched by name.
        label->setObjectName(QStringLiteral("Label") + ProjectTextFieldNames[static_cast<size_t>(row.which)]);
        AnalysisField *field = addTextField(row.which, row.typedLimit, group);
        label->setBuddy(field);
        grid->addWidget(label, r, 0, Qt::AlignRight);
        grid->addWidget(field, r, 1, Qt::AlignLeft);
        ++r;
    }
    // An empty stretching third column keeps labels and fields packed to the left.
    grid->setColumnStretch(2, 1);
    layout->addWidget(group);

    auto *done = new QLabel(QStringLiteral("Click on \"Continue\" button when done."), page);
    done->setObjectName(QStringLiteral("LabelDone"));
    formstyle::setColour(done, formstyle::navy());
    layout->addWidget(done);

    auto *noteRow = new QHBoxLayout;
    noteRow->setSpacing(4);
    // The three note labels are kept in m_notes so ShowCustomerNote can show or hide them
    // together.
    m_notes[0] = formstyle::boldLabel(QStringLiteral("NOTE:"), page);
    m_notes[0]->setObjectName(QStringLiteral("NOTE1"));
    formstyle::setColour(m_notes[0], Qt::red);
    m_notes[1] = new QLabel(QStringLiteral("Customer information is currently disabled and will not show on the "
                                           "final report, to enable click "),
                            page);
    m_notes[1]->setObjectName(QStringLiteral("NOTE2"));
    m_notes[2] = new QLabel(QStringLiteral("here."), page);
    m_notes[2]->setObjectName(QStringLiteral("NOTE3"));
    m_notes[2]->setToolTip(QStringLiteral("Click here to change customer information setting."));
    m_notes[2]->setCursor(Qt::PointingHandCursor);
    QFont underlined = m_notes[2]->font();
    underlined.setUnderline(true);
    m_notes[2]->setFont(underlined);
    formstyle::setColour(m_notes[2], Qt::blue);
    for (QLabel *note : m_notes)
        noteRow->addWidget(note);
    noteRow->addStretch(1);
    layout->addLayout(noteRow);
    layout->addStretch(1);

    auto *reset = formstyle::button(QStringLiteral("BitBtn20"), QStringLiteral("&Reset"),
                                    QStringLiteral("Clear customer information"), QStyle::SP_DialogResetButton, page);
    auto *reportLayout = formstyle::button(QStringLiteral("BitBtn18"), QStringLiteral("&Report Layout"),
                                           QStringLiteral("View/Edit Report layout"), QStyle::SP_FileDialogDetailedView,
                                           page);
    auto *goBack = formstyle::button(QStringLiteral("BitBtn1"), QStringLiteral("&Go Back"),
                                     QStringLiteral("GO back to the main menu"), QStyle::SP_ArrowBack, page);
    auto *help = formstyle::button(QStringLiteral("BitBtn4"), QStringLiteral("&Help"), QStringLiteral("Get Help!"),
                                   QStyle::SP_DialogHelpButton, page);
    auto *forward = formstyle::button(QStringLiteral("BitBtn5"), QStringLiteral("&Continue"),
                                      QStringLiteral("Continue to next step!"), QStyle::SP_ArrowForward, page);
    // Reset and Report Layout go in before the leading stretch, so they sit at the left while the
    // navigation buttons stay right.
    QHBoxLayout *row = navigationRow(static_cast<int>(AnalysisPage::Customer), goBack, help, forward);
    row->insertWidget(0, reset);
    row->insertWidget(1, reportLayout);
    layout->addLayout(row);

    connect(reset, &QPushButton::clicked, this, &TFANFORM::BitBtn20Click);
    connect(reportLayout, &QPushButton::clicked, this, &TFANFORM::BitBtn18Click);
    // Leaving from the first page needs no check.
    connect(goBack, &QPushButton::clicked, this, &QDialog::reject);
    // Continue from the first page runs the same duty and estimation checks as on the other pages.
    connect(forward, &QPushButton::clicked, this, &TFANFORM::CONTINUECLICK);
    return page;
}

QWidget *TFANFORM::buildSystemDataPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(10, 10, 10, 8);
    auto *panels = new QHBoxLayout;
    panels->setSpacing(10);

    auto *left = formstyle::panel(QStringLiteral("SystemPanel"), page);
    auto *grid = new QGridLayout(left);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    int r = 0;
    for (const SystemGroup &group : systemGroups()) {
        auto *heading = formstyle::boldLabel(QString::fromUtf8(group.heading), left);
        formstyle::setColour(heading, formstyle::navy());
        // A 6-pixel spacer row goes before every heading but the first, and r++ uses up that row.
        // Traced through the groups: Operation heading at row 0 with rows 1 to 4; a spacer at 5;
        // AC Motor at 6 with rows 7 and 8; a spacer at 9; Incentive at 10 with row 11; a spacer at
        // 12; VFD at 13 with rows 14 and 15; then r ends at 16.
        if (r > 0)
            grid->setRowMinimumHeight(r++, 6);
        grid->addWidget(heading, r++, 0, 1, 3);
        for (const SystemRow &row : group.rows) {
            const QString name = ParameterFieldName(row.number);
            auto *label = new QLabel(QString::fromUtf8(row.label), left);
            label->setObjectName(QStringLiteral("Label") + name);
            AnalysisField *field = addParameterField(row.number, left);
            label->setBuddy(field);
            auto *unit = new QLabel(QString::fromUtf8(row.unit), left);
            unit->setObjectName(QStringLiteral("Unit") + name);
            grid->addWidget(label, r, 0);
            grid->addWidget(field, r, 1);
            grid->addWidget(unit, r, 2);
            if (row.number == 7) {
                // The drive efficiency comes from the VFD table; field and labels stay hidden.
                m_driveEfficiency = new QLabel(left);
                m_driveEfficiency->setObjectName(QStringLiteral("DRIVEEFF"));
                grid->addWidget(m_driveEfficiency, r, 3);
                // All four are hidden, but field 7 is still stored in m_fields and wired like the
                // others, so its value keeps being written through.
                for (QWidget *hidden : std::initializer_list<QWidget *>{label, field, unit, m_driveEfficiency})
                    hidden->setVisible(false);
            }
            ++r;
        }
    }
    // A stretching row under the last one keeps the rows packed at the top.
    grid->setRowStretch(r, 1);
    grid->setColumnStretch(3, 1);
    // The duty panel gets the larger share of the width, 6 to 5.
    panels->addWidget(left, 5);
    // Built after the System Data rows, so parameter fields 1 to 9 already exist when the duty
    // panel is laid out.
    panels->addWidget(buildDutyCyclePanel(page), 6);
    layout->addLayout(panels, 1);

    layout->addLayout(stepNavigation(AnalysisPage::SystemData, page, QStringLiteral("ESCCANCEL"),
                                     QStringLiteral("Help"), QStringLiteral("BitBtn2")));
    return page;
}

QWidget *TFANFORM::buildDutyCyclePanel(QWidget *parent)
{
    auto *panel = formstyle::panel(QStringLiteral("DutyPanel"), parent);
    auto *outer = new QVBoxLayout(panel);
    auto *heading = formstyle::boldLabel(QStringLiteral("Duty Cycle Percentages:"), panel);
    heading->setObjectName(QStringLiteral("DutyHeading"));
    formstyle::setColour(heading, Qt::blue);
    outer->addWidget(heading);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(5);
    for (int step = 0; step < FlowStepCount; ++step) {
        const int number = ParameterTable::FirstDutyPosition + step;
        // Step 0 is the top row and its caption reads FlowStepCount times 10. For instance, with
        // ten steps the captions run from 100 % down to 10 %.
        auto *caption = new QLabel(QStringLiteral("%1 %").arg((FlowStepCount - step) * 10), panel);
        caption->setObjectName(QStringLiteral("Label") + ParameterFieldName(number));
        // The number is at least FirstDutyPosition, so addParameterField wires this field to
        // A110Exit.
        AnalysisField *field = addParameterField(number, panel);
        field->setToolTip(QStringLiteral("Enter duty cycle percentage, total 100%"));
        caption->setBuddy(field);
        grid->addWidget(caption, step, 0, Qt::AlignRight);
        grid->addWidget(field, step, 1);
        grid->addWidget(new QLabel(QStringLiteral("%"), panel), step, 2);
    }
    auto *sumLine = new QLabel(QStringLiteral("_____ +"), panel);
    sumLine->setObjectName(QStringLiteral("SumLine"));
    // The sum line sits one row below the last field and spans the field and percent columns.
    grid->addWidget(sumLine, FlowStepCount, 1, 1, 2, Qt::AlignLeft);
    m_dutyChart = new DutyChartView(m_state.results, m_state.separators, panel);
    // The chart fills column 3 from the top row down through the sum line row.
    grid->addWidget(m_dutyChart, 0, 3, FlowStepCount + 1, 1);
    // The total stands right-aligned under the numbers and the sum line (the label is at least as
    // wide as a field); a wrong total is long and runs on under the chart, left of the Reset button.
    m_dutyTotal = formstyle::boldLabel(QStringLiteral("100 %"), panel);
    m_dutyTotal->setObjectName(QStringLiteral("Label50"));
    m_dutyTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_dutyTotal->setMinimumWidth(parameterField(10)->minimumWidth());
    m_dutyTotal->setContentsMargins(0, 0, DutyTotalRightMargin, 0);
    // The total is on the row below the sum line. It spans columns 1 to 3, so a long text can run
    // on under the chart.
    grid->addWidget(m_dutyTotal, FlowStepCount + 1, 1, 1, 3, Qt::AlignLeft | Qt::AlignVCenter);
    auto *reset = formstyle::button(QStringLiteral("BitBtn19"), QStringLiteral("&Reset"),
                                    QStringLiteral("Reset Duty Cycle to Default Values"), QStyle::SP_DialogResetButton,
                                    panel);
    // The Reset button shares the total's row and keeps to the right of the chart column.
    grid->addWidget(reset, FlowStepCount + 1, 3, Qt::AlignRight);
    grid->setColumnStretch(3, 1);
    // A stretching row under everything keeps the grid at the top of the panel.
    grid->setRowStretch(FlowStepCount + 2, 1);
    outer->addLayout(grid, 1);
    connect(reset, &QPushButton::clicked, this, &TFANFORM::BitBtn19Click);
    return panel;
}

QWidget *TFANFORM::buildGraphPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 2, 0, 8);
    // Must be built before buildReportPage, which takes a reference to this panel.
    m_graphPanel = new GraphPanel(m_state, page);
    layout->addWidget(m_graphPanel, 1);
    layout->addLayout(stepNavigation(AnalysisPage::Graphs, page, QStringLiteral("BitBtn11"), QStringLiteral("BitBtn12"),
                                     QStringLiteral("BitBtn13")));
    return page;
}

QWidget *TFANFORM::buildReportPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(10, 10, 10, 8);
    // Dereferences m_graphPanel, so the graph page has to be built first.
    m_reportPanel = new ReportPanel(m_state, m_state.project.texts, *m_graphPanel, page);
    layout->addWidget(m_reportPanel, 1);
    auto *goBack = formstyle::button(QStringLiteral("BitBtn3"), QStringLiteral("&Go Back"),
                                     QStringLiteral("Go back one step"), QStyle::SP_ArrowBack, page);
    auto *help = formstyle::button(QStringLiteral("BitBtn10"), QStringLiteral("&Help"), QStringLiteral("Get Help!"),
                                   QStyle::SP_DialogHelpButton, page);
    auto *save = formstyle::button(QStringLiteral("BitBtn14"), QStringLiteral("Save Estimation"),
                                   QStringLiteral("Save Energy Estimation"), QStyle::SP_DialogSaveButton, page);
    auto *close = formstyle::button(QStringLiteral("BitBtn15"), QStringLiteral("&Close"),
                                    QStringLiteral("Close Energy Estimation"), QStyle::SP_DialogCloseButton, page);
    // No forward button on the last page; applyPageButtons skips its null entry.
    QHBoxLayout *row = navigationRow(static_cast<int>(AnalysisPage::Report), goBack, help, nullptr);
    // Save and Close come after Go Back and Help, at the far right.
    row->addWidget(save);
    row->addWidget(close);
    layout->addLayout(row);
    connect(goBack, &QPushButton::clicked, this, &TFANFORM::GOBACKCLICK);
    connect(save, &QPushButton::clicked, this, &TFANFORM::BitBtn14Click);
    // Closing from the last page needs no check.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    return page;
}
