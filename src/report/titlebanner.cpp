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

// The bold texts of the banner are set in one font, scaled to their sizes: each size is a font of
// its own to load (and to match against the system's fonts), where the outlines scale alike. At
// the size of the graphs' titles, a report's pages load it once for both.
constexpr int BoldPixels = 15;

// A bold text of `pixels` banner pixels, `spacing` banner pixels after every letter.
class BoldText
{
public:
    explicit BoldText(double pixels) : m_font(bannerFont(BoldPixels, true)), m_metrics(m_font), m_scale(pixels / BoldPixels) {}

    double width(const QString &text, double spacing) const
    {
        return m_metrics.horizontalAdvance(text) * m_scale + spacing * static_cast<double>(text.size());
    }
    double height() const { return m_metrics.height() * m_scale; }
    double ascent() const { return m_metrics.ascent() * m_scale; }

    // `text` set letter by letter from `origin` on its baseline: a spaced font would space its
    // letters in device units, which a PDF page does not scale.
    void draw(QPainter &p, QPointF origin, const QString &text, double spacing = 0) const
    {
        p.save();
        p.setFont(m_font);
        p.translate(origin);
        p.scale(m_scale, m_scale);
        if (spacing == 0) {
            p.drawText(QPointF(0, 0), text);
        } else {
            double x = 0;
            for (const QChar letter : text) {
                p.drawText(QPointF(x, 0), QString(letter));
                x += m_metrics.horizontalAdvance(letter) + spacing / m_scale;
            }
        }
        p.restore();
    }

private:
    QFont m_font;
    QFontMetricsF m_metrics;
    double m_scale;
};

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

    const BoldText maker(11);
    const QString name = QStringLiteral("VENDRAM");
    // Centred under the tile in its 84 × 14 line, as the letters' box.
    const double baseline = 74 + (14 - maker.height()) / 2 + maker.ascent();
    p.setPen(Navy);
    maker.draw(p, QPointF((84 - maker.width(name, 1.5)) / 2, baseline), name, 1.5);
}

void drawTitle(QPainter &p)
{
    p.setPen(Navy);
    BoldText(40).draw(p, QPointF(96, 46), QStringLiteral("PELNIX"), 2);
    p.setPen(Teal);
    BoldText(14).draw(p, QPointF(97, 66), QStringLiteral("VFD Veriro Zarired Uviduzudu"));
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
