// The Engineering Analysis window's page of the measured data: the summary of the trend applied to
// the project, its hours per step, its value against time and what it says of the savings.

#include "analysis/ui/engineeringwindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "analysis/ui/trendhistogram.h"
#include "engine/measuredtexts.h"
#include "report/measuredcharts.h"
#include "report/ui/chartview.h"
#include "session/appstate.h"

QWidget *EngineeringWindow::buildMeasuredPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("EngMeasuredPage"));
    auto *column = new QVBoxLayout(page);
    m_measuredText = new QLabel(page);
    m_measuredText->setObjectName(QStringLiteral("EngMeasuredSummary"));
    m_measuredText->setWordWrap(true);
    m_measuredText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_measuredText);
    auto *charts = new QHBoxLayout;
    m_measuredHistogram = new TrendHistogram(page);
    m_measuredHistogram->setObjectName(QStringLiteral("EngMeasuredHistogram"));
    charts->addWidget(m_measuredHistogram, 1);
    m_measuredView = new ChartView(m_measuredChart, page);
    m_measuredView->setObjectName(QStringLiteral("EngMeasuredChart"));
    m_measuredView->setMinimumSize(300, 180);
    charts->addWidget(m_measuredView, 1);
    column->addLayout(charts, 1);
    return page;
}

void EngineeringWindow::showMeasured()
{
    const std::optional<TrendSummary> &measured = m_state.project.measured;
    if (!measured) {
        m_measuredText->setText(QStringLiteral("No trend has been applied to this project: Import Trend... on the "
                                               "Energy Estimation page reads one."));
        m_measuredHistogram->clear();
        m_measuredChart = ChartModel();
    } else {
        m_measuredText->setText(measuredTexts(*measured, m_state.thousandSep()).lines().join(QLatin1Char('\n')));
        TrendStepHours hours{};
        std::copy(measured->hours.begin(), measured->hours.end(), hours.begin());
        m_measuredHistogram->setHours(hours, &measured->duty);
        m_measuredChart = measuredValueChart(*measured);
    }
    m_measuredHistogram->setVisible(measured.has_value());
    m_measuredView->setVisible(measured.has_value());
    m_measuredView->update();
}
