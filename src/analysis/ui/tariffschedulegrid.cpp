/*
 * Shows and edits hour-by-hour tariff schedules as a grid of day rows by hour columns, one layer
 * at a time. Each layer stores a value for every day kind (weekday or weekend), month and hour.
 * Rows map to day kinds alone, or, when the grid is by month, to one month or to all twelve months
 * per kind. Mouse strokes and keys paint the shown layer with the current brush value. painted is
 * emitted once per stroke or key that changed something, and brushChosen is emitted when a digit
 * key picks the brush.
 */
#include "analysis/ui/tariffschedulegrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <array>

namespace {

const char *const MonthNames[TariffMonths] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A period's colour: none light grey, then hues apart enough to tell twelve periods.
QColor periodColor(int value)
{
    // Zero and any negative value share the light grey.
    if (value <= 0)
        return QColor(235, 235, 235);
    static const std::array<QColor, 12> colors{QColor(170, 205, 240), QColor(245, 170, 120), QColor(160, 220, 160),
                                               QColor(230, 150, 200), QColor(250, 220, 120), QColor(190, 170, 235),
                                               QColor(140, 210, 210), QColor(235, 140, 140), QColor(200, 200, 140),
                                               QColor(150, 180, 150), QColor(220, 190, 160), QColor(180, 180, 220)};
    // Periods past 12 cycle back: period 13 gives (13 - 1) % 12 = 0 and takes period 1's colour.
    return colors[static_cast<size_t>((value - 1) % 12)];
}

} // namespace

TariffScheduleGrid::TariffScheduleGrid(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(QStringLiteral("Paint hours with the mouse, or move with the arrows and press Space or a digit"));
    // Every layer starts at zero; the Energy layer is then set to period 1 for every hour.
    for (WeekHours<int> &layer : m_layers)
        for (auto &kind : layer)
            for (auto &month : kind)
                month.fill(0);
    for (auto &kind : m_layers[static_cast<size_t>(Layer::Energy)])
        for (auto &month : kind)
            month.fill(1);
}

void TariffScheduleGrid::setLayer(Layer layer, const WeekHours<int> &values)
{
    m_layers[static_cast<size_t>(layer)] = values;
    update();
}

void TariffScheduleGrid::setByMonth(bool byMonth)
{
    if (m_byMonth == byMonth)
        return;
    m_byMonth = byMonth;
    // One day for every month again: each month takes January's hours.
    if (!byMonth)
        for (WeekHours<int> &layer : m_layers)
            for (auto &kind : layer)
                for (auto &month : kind)
                    month = kind[0];
    // The cursor row is clamped because rowCount changes with the mode.
    m_cursor.setY(std::min(m_cursor.y(), rowCount() - 1));
    updateGeometry();
    update();
}

void TariffScheduleGrid::setMonthShown(int month)
{
    if (m_month == month)
        return;
    m_month = month;
    m_cursor.setY(std::min(m_cursor.y(), rowCount() - 1));
    updateGeometry();
    update();
}

void TariffScheduleGrid::setShown(Layer layer)
{
    m_shown = layer;
    update();
}

int TariffScheduleGrid::headerWidth() const
{
    // Wide enough for the longest row title, "Weekend Dec", plus a small margin.
    return fontMetrics().horizontalAdvance(QStringLiteral("Weekend Dec")) + 6;
}
int TariffScheduleGrid::cellWidth() const { return fontMetrics().horizontalAdvance(QStringLiteral("12")) + 5; }
int TariffScheduleGrid::cellHeight() const { return fontMetrics().height() + 4; }

QSize TariffScheduleGrid::sizeHint() const
{
    // A row of hour numbers above the rows.
    return {headerWidth() + TariffHours * cellWidth() + 1, (rowCount() + 1) * cellHeight() + 1};
}

QRect TariffScheduleGrid::cellRect(int row, int hour) const
{
    // Row + 1 skips the hour-number row at the top.
    return {headerWidth() + hour * cellWidth(), (row + 1) * cellHeight(), cellWidth(), cellHeight()};
}

// Not by month, the row is the day kind and month 0 is used. With all months shown, row 13 gives
// kind 1 and month 1 (Weekend Feb). With one month shown, the row is the kind in that month.
std::pair<int, int> TariffScheduleGrid::dayOf(int row) const
{
    if (!m_byMonth)
        return {row, 0};
    if (m_month == AllMonths)
        return {row / TariffMonths, row % TariffMonths};
    return {row, m_month};
}

QString TariffScheduleGrid::rowTitle(int row) const
{
    const auto [kind, month] = dayOf(row);
    // Kind 1 is Weekend; any other kind is titled Weekday.
    const QString title = kind == 1 ? QStringLiteral("Weekend") : QStringLiteral("Weekday");
    return m_byMonth ? title + QLatin1Char(' ') + QLatin1String(MonthNames[month]) : title;
}

int TariffScheduleGrid::valueAt(int row, int hour) const
{
    const auto [kind, month] = dayOf(row);
    return m_layers[static_cast<size_t>(m_shown)][kind][month][hour];
}

bool TariffScheduleGrid::paintCell(QPoint cell)
{
    const int row = cell.y();
    const int hour = cell.x();
    if (row < 0 || row >= rowCount() || hour < 0 || hour >= TariffHours)
        return false;
    WeekHours<int> &layer = m_layers[static_cast<size_t>(m_shown)];
    const auto [kind, rowMonth] = dayOf(row);
    bool changed = false;
    // Not by month, the hour is written into all twelve months so they stay equal. By month, only
    // the row's month is written.
    for (int month = 0; month < TariffMonths; ++month) {
        if (m_byMonth && month != rowMonth)
            continue;
        // Tracks whether any value changed, so repaint and the painted signal happen only on a
        // real change.
        changed = changed || layer[kind][month][hour] != m_brush;
        layer[kind][month][hour] = m_brush;
    }
    if (changed)
        update();
    return changed;
}

QPoint TariffScheduleGrid::cellAt(QPoint position) const
{
    // A point in the title column or the hour-number row gives (-1, -1), which paintCell rejects.
    if (position.x() < headerWidth() || position.y() < cellHeight())
        return {-1, -1};
    // For example, a y of two and a half cell heights gives 2 - 1 = 1, the second day row.
    return {(position.x() - headerWidth()) / cellWidth(), position.y() / cellHeight() - 1};
}

void TariffScheduleGrid::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    p.setPen(palette().text().color());
    for (int hour = 0; hour < TariffHours; ++hour)
        p.drawText(QRect(headerWidth() + hour * cellWidth(), 0, cellWidth(), cellHeight()), Qt::AlignCenter,
                   QString::number(hour));
    for (int row = 0; row < rowCount(); ++row) {
        p.setPen(palette().text().color());
        p.drawText(QRect(2, (row + 1) * cellHeight(), headerWidth() - 4, cellHeight()),
                   Qt::AlignVCenter | Qt::AlignLeft, rowTitle(row));
        for (int hour = 0; hour < TariffHours; ++hour) {
            const int v = valueAt(row, hour);
            const QRect cell = cellRect(row, hour);
            // Running shows on or off in green or near-white, with no text. Other layers show
            // period colours with the number, or "-" for zero and below.
            const QColor fill = m_shown == Layer::Running ? (v ? QColor(120, 200, 120) : QColor(245, 245, 245))
                                                          : periodColor(v);
            p.fillRect(cell, fill);
            p.setPen(QColor(150, 150, 150));
            p.drawRect(cell.adjusted(0, 0, -1, -1));
            p.setPen(Qt::black);
            p.drawText(cell, Qt::AlignCenter,
                       m_shown == Layer::Running ? QString() : (v > 0 ? QString::number(v) : QStringLiteral("-")));
        }
    }
    if (hasFocus()) {
        QPen pen(palette().highlight().color(), 2);
        p.setPen(pen);
        // The cursor frame is drawn only while the grid has focus.
        p.drawRect(cellRect(m_cursor.y(), m_cursor.x()).adjusted(1, 1, -2, -2));
    }
}

void TariffScheduleGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QPoint cell = cellAt(event->position().toPoint());
    // A stroke starts even when the press misses the cells. The cursor moves only onto a real
    // cell.
    m_stroke = true;
    m_strokeChanged = paintCell(cell);
    if (cell.x() >= 0 && cell.y() >= 0 && cell.y() < rowCount() && cell.x() < TariffHours)
        m_cursor = cell;
}

void TariffScheduleGrid::mouseMoveEvent(QMouseEvent *event)
{
    // paintCell is called before the ||, so it runs on every move even after earlier changes.
    if (m_stroke)
        m_strokeChanged = paintCell(cellAt(event->position().toPoint())) || m_strokeChanged;
}

void TariffScheduleGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_stroke)
        return QWidget::mouseReleaseEvent(event);
    m_stroke = false;
    // painted is emitted once at the end of the stroke, and only if some cell changed.
    if (m_strokeChanged)
        emit painted(m_shown);
}

void TariffScheduleGrid::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    QPoint moved = m_cursor;
    switch (key) {
    // Arrow keys stop at the grid's edges.
    case Qt::Key_Left: moved.rx() = std::max(0, moved.x() - 1); break;
    case Qt::Key_Right: moved.rx() = std::min(TariffHours - 1, moved.x() + 1); break;
    case Qt::Key_Up: moved.ry() = std::max(0, moved.y() - 1); break;
    case Qt::Key_Down: moved.ry() = std::min(rowCount() - 1, moved.y() + 1); break;
    case Qt::Key_Home: moved.rx() = 0; break;
    case Qt::Key_End: moved.rx() = TariffHours - 1; break;
    case Qt::Key_Space:
        // Space paints the cursor's cell with the current brush and leaves the cursor where it is.
        if (paintCell(m_cursor))
            emit painted(m_shown);
        return;
    default:
        if (key >= Qt::Key_0 && key <= Qt::Key_9) {
            // Running takes 0 and 1; periods up to 9 from the keyboard, more from the brush's box.
            const int value = key - Qt::Key_0;
            // Running takes only 0 and 1, and Energy refuses 0. Other layers take any digit.
            if (m_shown == Layer::Running && value > 1)
                return;
            if (m_shown == Layer::Energy && value == 0)
                return;
            m_brush = value;
            // brushChosen is emitted even when painting then changes nothing.
            emit brushChosen(value);
            if (paintCell(m_cursor))
                emit painted(m_shown);
            // Typing along a row: the cursor moves on.
            m_cursor.rx() = std::min(TariffHours - 1, m_cursor.x() + 1);
            update();
            return;
        }
        return QWidget::keyPressEvent(event);
    }
    // Shift with an arrow paints the cell it moves to.
    m_cursor = moved;
    // Home and End also count as moves here, so Shift with them paints the cell they reach.
    if (event->modifiers() & Qt::ShiftModifier && paintCell(m_cursor))
        emit painted(m_shown);
    update();
}
