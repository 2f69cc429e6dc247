#include "report/ui/dutychartview.h"

#include <QVBoxLayout>

#include "data/numberformat.h"
#include "engine/estimation.h"
#include "report/energygraphs.h"
#include "report/ui/chartview.h"

DutyChartView::DutyChartView(const EstimationResults &results, const NumberSeparators &separators, QWidget *parent)
    : QWidget(parent),
      m_results(results),
      m_separators(separators),
      m_model(dutyChartModel(ApplicationKind::Fan, results, true)),
      m_view(new ChartView(m_model, this))
{
    setObjectName(QStringLiteral("DutyChart"));
    m_view->setObjectName(QStringLiteral("DutySeries1"));
    m_view->setPanEnabled(false);
    m_view->setMinimumSize(160, 120);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_model.thousandSep = separators.thousandSep;
}

void DutyChartView::redraw(ApplicationKind kind)
{
    m_model = dutyChartModel(kind, m_results, m_blue);
    m_model.thousandSep = m_separators.thousandSep;
    m_view->update();
}

void DutyChartView::setBarsBlue(bool blue)
{
    m_blue = blue;
    m_model.series[0].color = blue ? QColor(0, 0, 255) : QColor(255, 0, 0);
    m_view->update();
}
