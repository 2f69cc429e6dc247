#include "trendhistogram.h"

#include <QPainter>

#include <algorithm>

TrendHistogram::TrendHistogram(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TrendHistogram"));
    setMinimumSize(360, 180);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void TrendHistogram::setHours(const TrendStepHours &hours, const std::array<int, TrendStepCount> *duty)
{
    m_hours = hours;
    m_hasDuty = duty != nullptr;
    if (duty)
        m_duty = *duty;
    m_shown = true;
    update();
}

void TrendHistogram::clear()
{
    m_shown = false;
    update();
}

void TrendHistogram::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm(font());
    const int line = fm.height();
    const QRect area = rect().adjusted(8, line + 8, -8, -(2 * line + 8));
    p.setPen(palette().color(QPalette::Text));
    p.drawText(QRect(8, 4, width() - 16, line), Qt::AlignLeft, QStringLiteral("Hours per flow step (duty %)"));
    if (!m_shown) {
        p.drawText(area, Qt::AlignCenter, QStringLiteral("No trend read yet"));
        return;
    }
    const double most = *std::max_element(m_hours.begin(), m_hours.end());
    const int count = TrendStepCount + 1;
    const double slot = static_cast<double>(area.width()) / count;
    const auto figureOf = [this](int step) {
        return step == TrendOffStep || !m_hasDuty ? QString::number(m_hours[step], 'f', 0) + QStringLiteral(" h")
                                                  : QString::number(m_duty[step]) + QStringLiteral(" %");
    };
    // The figures under the bars in a smaller type where the bars stand close, never overlapping.
    QFont small = font();
    for (int step = 0; step < count; ++step)
        while (QFontMetricsF(small).horizontalAdvance(figureOf(step)) > slot - 2 && small.pointSizeF() > 5)
            small.setPointSizeF(small.pointSizeF() - 0.5);
    for (int step = 0; step < count; ++step) {
        const bool off = step == TrendOffStep;
        const int barHeight = most > 0 ? static_cast<int>(area.height() * m_hours[step] / most) : 0;
        const QRectF bar(area.left() + step * slot + slot * 0.15, area.bottom() - barHeight, slot * 0.7, barHeight);
        p.fillRect(bar, off ? QColor(0x9e, 0x9e, 0x9e) : QColor(0x1f, 0x5f, 0xa8));
        const QRectF below(area.left() + step * slot, area.bottom() + 2, slot, line);
        p.setFont(small);
        p.drawText(below, Qt::AlignCenter, off ? QStringLiteral("off") : QString::number((TrendStepCount - step) * 10));
        p.drawText(below.translated(0, line), Qt::AlignCenter, figureOf(step));
        p.setFont(font());
    }
}
