#pragma once

#include <QWidget>

#include <utility>

#include "engine/tariff.h"

// The tariff's week as a grid: a row of 24 hours for weekdays and one for weekend days (by month,
// twelve of each), showing one layer (energy periods, demand periods or running) at a time.
// Painted with the mouse (press and drag) or the keyboard (arrows move, Space paints, a digit
// paints that number) with the brush's number.
class TariffScheduleGrid final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TariffScheduleGrid)

public:
    enum class Layer { Energy, Demand, Running };
    static constexpr int LayerCount = 3;

    explicit TariffScheduleGrid(QWidget *parent = nullptr);

    // Numbers as the file keeps them: energy periods from 1, demand periods from 0 (none), running 1 or 0.
    void setLayer(Layer layer, const WeekHours<int> &values);
    const WeekHours<int> &layer(Layer layer) const { return m_layers[static_cast<size_t>(layer)]; }
    void setByMonth(bool byMonth);
    bool byMonth() const { return m_byMonth; }
    // By month, the month whose weekday and weekend rows show (0 January … 11 December), or
    // AllMonths for all twenty-four rows; one month at a time fits a small window.
    static constexpr int AllMonths = -1;
    void setMonthShown(int month);
    int monthShown() const { return m_month; }
    void setShown(Layer layer);
    Layer shown() const { return m_shown; }
    void setBrush(int value) { m_brush = value; }
    int brush() const { return m_brush; }
    // The cell under the keyboard's cursor: row (weekday, weekend; by month for all months weekday
    // January … weekend December) and hour.
    QPoint cursorCell() const { return m_cursor; }
    // Where a cell lies on the widget (for tests that paint with the mouse).
    QRect cellRect(int row, int hour) const;
    int rowCount() const { return m_byMonth && m_month == AllMonths ? 2 * TariffMonths : 2; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // A stroke of the mouse or a key changed the shown layer.
    void painted(TariffScheduleGrid::Layer layer);
    // A digit key chose the brush's number.
    void brushChosen(int value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int headerWidth() const;
    int cellWidth() const;
    int cellHeight() const;
    QString rowTitle(int row) const;
    // Sets the shown layer's value of a cell (every month of its day kind unless by month); whether it changed.
    bool paintCell(QPoint cell);
    QPoint cellAt(QPoint position) const;
    int valueAt(int row, int hour) const;
    // The day kind and month a row shows (month 0 stands for every month when not by month).
    std::pair<int, int> dayOf(int row) const;

    std::array<WeekHours<int>, LayerCount> m_layers{};
    Layer m_shown = Layer::Energy;
    bool m_byMonth = false;
    int m_month = 0;
    int m_brush = 1;
    QPoint m_cursor{0, 0}; // x: hour, y: row
    bool m_stroke = false;
    bool m_strokeChanged = false;
};
