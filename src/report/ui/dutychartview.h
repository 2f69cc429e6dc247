#pragma once

#include <QWidget>

#include "data/applicationkind.h"
#include "report/chartmodel.h"

class ChartView;
struct EstimationResults;
struct NumberSeparators;

// The duty-cycle chart of the "System Data" page (objectName "DutyChart").
class DutyChartView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DutyChartView)

public:
    // Draws from the program's `results`, labelled with its `separators`.
    DutyChartView(const EstimationResults &results, const NumberSeparators &separators, QWidget *parent = nullptr);

    // Fills the bars from the duty percents of the last estimation of application kind `kind`.
    void redraw(ApplicationKind kind);
    // Blue while the duty cycle adds up to 100, red otherwise.
    void setBarsBlue(bool blue);
    bool barsBlue() const { return m_blue; }
    const ChartModel &model() const { return m_model; }

private:
    const EstimationResults &m_results;
    const NumberSeparators &m_separators;
    ChartModel m_model;
    ChartView *m_view;
    bool m_blue = true;
};
