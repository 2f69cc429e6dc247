#pragma once

#include <QByteArray>
#include <QColor>
#include <QPointF>
#include <QString>
#include <QTransform>

#include <vector>

class QPainter;

// The texts of an SVG picture, drawn by the report itself: the SVG renderer turns every letter into
// an outline, which makes a PDF large and its graph titles and axis labels unsearchable.
struct SvgTextRun
{
    QTransform transform; // of the groups around the text, in the picture's user units
    QPointF baseline;     // start of the text's baseline
    QString family;
    double pixelSize = 12;
    int weight = 400;
    QColor color = Qt::black;
    QString text;
};

struct SvgTextSplit
{
    QByteArray shapes; // the picture without its texts
    std::vector<SvgTextRun> texts;
};

// Splits a picture as QSvgGenerator writes it (texts in <text> elements, transforms as matrix()
// on the groups) into its shapes and its texts. A picture that cannot be read keeps all of it in
// `shapes`, with no texts.
SvgTextSplit SplitSvgText(const QByteArray &svg);

// Draws the texts with the painter's transform mapping the picture's user units.
void DrawSvgTexts(QPainter &painter, const std::vector<SvgTextRun> &texts);
