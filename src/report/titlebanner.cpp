#include "report/titlebanner.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "report/reportlayer.h"

namespace {

const QColor Navy(16, 42, 96);
const QColor Teal(0, 128, 150);
const QColor Lime(120, 190, 32);

QFont bannerFont(int pixels, bool bold)
{
    QFont font(ReportFont::family());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Width of `text` with `spacing` banner pixels after every letter.
double spacedWidth(const QString &text, const QFont &font, double spacing)
{
    return QFontMetricsF(font).horizontalAdvance(text) + spacing * static_cast<double>(text.size());
}

// `text` set letter by letter from `origin` on its baseline, `spacing` banner pixels after each:
// a spaced font would space its letters in device units, which a PDF page does not scale.
void drawSpaced(QPainter &p, QPointF origin, const QString &text, const QFont &font, double spacing)
{
    p.setFont(font);
    const QFontMetricsF metrics(font);
    for (const QChar letter : text) {
        p.drawText(origin, QString(letter));
        origin.rx() += metrics.horizontalAdvance(letter) + spacing;
    }
}

// Maker's mark: a rounded tile with a "V" drawn as a rising wave, the maker's name below it.
void drawMark(QPainter &p)
{
    QLinearGradient tile(QPointF(8, 8), QPointF(80, 80));
    tile.setColorAt(0, QColor(30, 70, 150));
    tile.setColorAt(1, Navy);
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(8, 8, 68, 62), 10, 10);
    QPainterPath mark;
    mark.moveTo(20, 22);
    mark.lineTo(36, 58);
    mark.lineTo(42, 58);
    mark.lineTo(64, 18);
    mark.lineTo(56, 18);
    mark.lineTo(39, 49);
    mark.lineTo(28, 22);
    mark.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(mark);
    p.setBrush(Lime);
    p.drawEllipse(QPointF(60, 54), 5, 5);

    const QFont maker = bannerFont(11, true);
    const QString name = QStringLiteral("VENDRAM");
    const QFontMetricsF metrics(maker);
    // Centred under the tile in its 84 × 14 line, as the letters' box.
    const double baseline = 74 + (14 - metrics.height()) / 2 + metrics.ascent();
    p.setPen(Navy);
    drawSpaced(p, QPointF((84 - spacedWidth(name, maker, 1.5)) / 2, baseline), name, maker, 1.5);
}

void drawTitle(QPainter &p)
{
    p.setPen(Navy);
    drawSpaced(p, QPointF(96, 46), QStringLiteral("PELNIX"), bannerFont(40, true), 2);
    p.setFont(bannerFont(14, true));
    p.setPen(Teal);
    p.drawText(QPointF(97, 66), QStringLiteral("VFD Veriro Zarired Uviduzudu"));
    p.setFont(bannerFont(12, false));
    p.setPen(QColor(70, 70, 70));
    p.drawText(QPointF(97, 82), QStringLiteral("for HVAC and Pumping Applications"));
}

// Accent: a rising curve of savings on the right, a rule under the subtitle.
void drawAccent(QPainter &p)
{
    QPainterPath curve;
    curve.moveTo(300, 52);
    curve.cubicTo(340, 50, 370, 36, 420, 12);
    p.setPen(QPen(Lime, 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    p.setPen(QPen(Teal, 2));
    p.drawLine(QPointF(96, 88), QPointF(424, 88));
}

} // namespace

void DrawTitleBanner(QPainter &painter, const QRectF &target)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(target.topLeft());
    painter.scale(target.width() / TitleBannerPixels.width(), target.height() / TitleBannerPixels.height());
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(TitleBannerPixels)), Qt::white);
    drawMark(painter);
    drawTitle(painter);
    drawAccent(painter);
    painter.restore();
}

ReportPicture TitleBannerPicture()
{
    return ReportPicture::fromDrawing(TitleBannerPixels, QSizeF(TitleBannerPixels), DrawTitleBanner,
                                      QStringLiteral("PELNIX"));
}
