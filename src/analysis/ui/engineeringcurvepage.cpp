// The Engineering Analysis window's page of the data-sheet curve.

#include "analysis/ui/engineeringwindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "analysis/ui/analysisfield.h"
#include "analysis/ui/curvepointstable.h"
#include "analysis/ui/formstyle.h"
#include "engine/engineeringinputs.h"
#include "report/curvecharts.h"
#include "report/ui/chartview.h"
#include "session/appstate.h"

QWidget *EngineeringWindow::buildCurvePage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("EngCurvePage"));
    auto *row = new QHBoxLayout(page);

    auto *inputs = new QWidget(page);
    auto *column = new QVBoxLayout(inputs);
    column->setContentsMargins(0, 0, 0, 0);
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(3);
    int line = 0;
    for (int i = 0; i < EngineeringKeyCount; ++i) {
        const auto key = static_cast<EngineeringKey>(i);
        const EngineeringKeyInfo &info = engineeringKeyInfo(key);
        if (!info.curvePage || isEngineeringList(key))
            continue;
        QLabel *label = inputLabel(key, inputs);
        grid->addWidget(label, line, 0);
        if (info.choices) {
            grid->addWidget(choiceInput(key, label, inputs), line, 1, 1, 2);
            grid->addWidget(sourceInput(key, inputs), line++, 3);
            continue;
        }
        AnalysisField *field = numberInput(key, label, inputs);
        if (info.autoWord)
            field->setPlaceholderText(key == EngineeringKey::SetHead ? QStringLiteral("design") : QStringLiteral("none"));
        grid->addWidget(field, line, 1);
        auto *unit = new QLabel(unitText(key), inputs);
        unit->setWordWrap(true); // "in. w.g." may take two lines where the page is narrow
        m_unitLabels[static_cast<size_t>(i)] = unit;
        grid->addWidget(unit, line, 2);
        grid->addWidget(sourceInput(key, inputs), line++, 3);
    }
    column->addLayout(grid);
    auto *pointsRow = new QHBoxLayout;
    pointsRow->addWidget(new QLabel(QStringLiteral("Points at rated speed:"), inputs), 1);
    pointsRow->addWidget(sourceInput(EngineeringKey::CurvePoints, inputs));
    column->addLayout(pointsRow);
    m_points = new CurvePointsTable(inputs);
    m_points->setMinimumHeight(8 * (m_points->fontMetrics().height() + 4));
    column->addWidget(m_points, 1);
    m_pointsNote = new QLabel(inputs);
    m_pointsNote->setObjectName(QStringLiteral("EngCurvePointsNote"));
    m_pointsNote->setWordWrap(true);
    formstyle::setColour(m_pointsNote, QColor(Qt::red));
    m_pointsNote->hide();
    column->addWidget(m_pointsNote);
    connect(m_points, &CurvePointsTable::problemChanged, this, [this](const QString &problem) {
        m_pointsNote->setText(problem);
        m_pointsNote->setVisible(!problem.isEmpty());
    });
    connect(m_points, &CurvePointsTable::pointsEdited, this, [this](const QString &list) {
        EngineeringSettings &s = m_state.project.engineering;
        if (m_filling || engineeringSettingText(s, EngineeringKey::CurvePoints) == list)
            return;
        setEngineeringSetting(s, EngineeringKey::CurvePoints, list);
        m_state.project.modified = true;
        recompute();
    });

    auto *scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("EngCurveInputsScroll"));
    scroll->setWidget(inputs);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumWidth(inputs->minimumSizeHint().width() + 16);
    row->addWidget(scroll);

    auto *charts = new QVBoxLayout;
    const std::array<std::pair<ChartModel *, const char *>, 2> models{
        {{&m_headChart, "EngHeadChart"}, {&m_efficiencyChart, "EngEfficiencyChart"}}};
    for (size_t i = 0; i < models.size(); ++i) {
        auto *view = new ChartView(*models[i].first, page);
        view->setObjectName(QString::fromLatin1(models[i].second));
        view->setMinimumHeight(120);
        m_curveViews[i] = view;
        charts->addWidget(view, i == 0 ? 3 : 2);
    }
    row->addLayout(charts, 1);
    return page;
}

void EngineeringWindow::fillCurvePoints()
{
    if (!m_points)
        return;
    const EngineeringSettings &s = m_state.project.engineering;
    m_points->setUnits(m_state.project.kind, s.value(EngineeringKey::CurveKind) != 0, unitSystem());
    m_points->setPoints(engineeringSettingText(s, EngineeringKey::CurvePoints));
}

void EngineeringWindow::showCurveCharts()
{
    if (m_data) {
        m_headChart = headFlowChart(m_data->inputs, m_data->results, unitSystem());
        m_efficiencyChart = efficiencyFlowChart(m_data->inputs, m_data->results, unitSystem());
    } else {
        // Refused or not estimated: the sheet and its system as they stand, without points.
        EngineeringInputs in;
        in.kind = m_state.project.kind == ApplicationKind::Pump ? ApplicationKind::Pump : ApplicationKind::Fan;
        ApplyEngineeringSettings(m_state.project.engineering, in);
        m_headChart = headFlowChart(in, EngineeringResults(), unitSystem());
        m_efficiencyChart = efficiencyFlowChart(in, EngineeringResults(), unitSystem());
    }
    if (m_points)
        m_points->setUnits(m_state.project.kind, m_state.project.engineering.value(EngineeringKey::CurveKind) != 0,
                           unitSystem());
    for (ChartView *view : m_curveViews)
        if (view)
            view->update();
}
