#include "report/svgtext.h"

#include <QFont>
#include <QPainter>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

// Text sizes are kept to a sixteenth of a unit: a font takes whole pixel sizes only.
constexpr int FontSteps = 16;

QTransform parseMatrix(QStringView value)
{
    static const QRegularExpression matrix(
        QStringLiteral("matrix\\(\\s*([-+0-9.eE]+)[\\s,]+([-+0-9.eE]+)[\\s,]+([-+0-9.eE]+)[\\s,]+([-+0-9.eE]+)[\\s,]+"
                       "([-+0-9.eE]+)[\\s,]+([-+0-9.eE]+)\\s*\\)"));
    const QRegularExpressionMatch m = matrix.match(value);
    if (!m.hasMatch())
        return {};
    return QTransform(m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                      m.captured(4).toDouble(), m.captured(5).toDouble(), m.captured(6).toDouble());
}

struct GroupStyle
{
    QTransform transform;
    QString family;
    double pixelSize = 12;
    int weight = 400;
    QColor color = Qt::black;
};

void applyStyle(GroupStyle &style, const QXmlStreamAttributes &a)
{
    if (a.hasAttribute(QLatin1String("font-family")))
        style.family = a.value(QLatin1String("font-family")).toString();
    if (a.hasAttribute(QLatin1String("font-size")))
        style.pixelSize = a.value(QLatin1String("font-size")).toDouble();
    if (a.hasAttribute(QLatin1String("font-weight")))
        style.weight = a.value(QLatin1String("font-weight")).toInt();
    if (a.hasAttribute(QLatin1String("fill"))) {
        const QColor fill(a.value(QLatin1String("fill")).toString());
        if (fill.isValid())
            style.color = fill;
    }
}

} // namespace

SvgTextSplit SplitSvgText(const QByteArray &svg)
{
    SvgTextSplit split;
    std::vector<GroupStyle> groups{GroupStyle{}};
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("g") && groups.size() > 1) {
            groups.pop_back();
        } else if (token == QXmlStreamReader::StartElement && xml.name() == QLatin1String("g")) {
            GroupStyle style = groups.back();
            const QXmlStreamAttributes a = xml.attributes();
            if (a.hasAttribute(QLatin1String("transform")))
                style.transform = parseMatrix(a.value(QLatin1String("transform"))) * groups.back().transform;
            applyStyle(style, a);
            groups.push_back(style);
        } else if (token == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text")) {
            GroupStyle style = groups.back();
            const QXmlStreamAttributes a = xml.attributes();
            applyStyle(style, a);
            SvgTextRun run;
            run.transform = style.transform;
            run.baseline = QPointF(a.value(QLatin1String("x")).toDouble(), a.value(QLatin1String("y")).toDouble());
            run.family = style.family;
            run.pixelSize = style.pixelSize;
            run.weight = style.weight;
            run.color = style.color;
            run.text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            split.texts.push_back(run);
        }
    }
    if (xml.hasError()) {
        split.shapes = svg;
        split.texts.clear();
        return split;
    }
    static const QRegularExpression textElement(QStringLiteral("<text\\b.*?</text>"),
                                                QRegularExpression::DotMatchesEverythingOption);
    split.shapes = QString::fromUtf8(svg).remove(textElement).toUtf8();
    return split;
}

void DrawSvgTexts(QPainter &painter, const std::vector<SvgTextRun> &texts)
{
    for (const SvgTextRun &run : texts) {
        painter.save();
        painter.setTransform(run.transform, true);
        painter.translate(run.baseline);
        painter.scale(1.0 / FontSteps, 1.0 / FontSteps);
        QFont font(run.family);
        font.setStyleHint(QFont::SansSerif);
        font.setPixelSize(std::max(1, qRound(run.pixelSize * FontSteps)));
        font.setWeight(static_cast<QFont::Weight>(std::clamp(run.weight, 100, 900)));
        font.setHintingPreference(QFont::PreferNoHinting);
        painter.setFont(font);
        painter.setPen(run.color);
        painter.drawText(QPointF(0, 0), run.text);
        painter.restore();
    }
}
