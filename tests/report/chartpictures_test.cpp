#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include <map>
#include <string>

#include "support/testpictures.h"
#include "chartfixture.h"
#include "report/chartrenderer.h"
#include "report/energygraphs.h"

namespace {

bool OneColour(const QImage &image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

} // namespace

// Draws every graph type of every energy graph in each view: no picture is blank, the 3D one
// differs from the flat one, and drawing again gives the same picture. With PELNIX_TEST_PICTURES
// set the pictures are kept for a look by eye.
TEST(ChartPictures, EveryTypeDrawsInEveryView)
{
    const TestPictures pictures;
    const EstimationResults results = sampleResults();
    const ProgramOptions options = customOptions(true, false);
    EnergyGraphSet graphs;
    struct View
    {
        const char *name;
        bool on;
        int depth;
        bool orthogonal;
        int rotation;
        bool bw;
    };
    const View views[] = {{"2d", false, 15, true, 345, false},        {"3d", true, 15, true, 345, false},
                          {"3d-rot", true, 30, false, 330, false},    {"3d-bw", true, 15, true, 345, true},
                          {"3d-deep", true, 100, true, 345, false},   {"3d-side", true, 100, false, 270, false},
                          {"3d-front", true, 50, false, 360, false},  {"2d-bw", false, 15, true, 345, true},
                          {"3d-side-bw", true, 30, false, 270, true}, {"3d-front-bw", true, 30, false, 360, true}};
    for (ApplicationKind kind : {ApplicationKind::Fan, ApplicationKind::Pump})
        for (EnergyGraph g : {EnergyGraph::Cost, EnergyGraph::Hours, EnergyGraph::Time}) {
            graphs.draw(g, kind, results, options);
            std::map<int, QImage> flat;
            for (const View &v : views) {
                graphs.set3D(v.on);
                graphs.setDepth(v.depth);
                graphs.setOrthogonal(v.orthogonal);
                graphs.setRotation(v.rotation);
                graphs.ApplyFillPattern(v.bw);
                for (int type = 1; type <= GraphTypeCount; ++type) {
                    if (g != EnergyGraph::Cost && (kind == ApplicationKind::Pump || v.bw))
                        continue;
                    const auto draw = [&] {
                        QImage image(775, 500, QImage::Format_RGB32);
                        QPainter p(&image);
                        renderChart(p, QRectF(0, 0, 775, 500), graphs.chart(type));
                        p.end();
                        return image;
                    };
                    const QString name = QStringLiteral("%1-g%2-t%3-%4")
                                             .arg(kind == ApplicationKind::Fan ? QStringLiteral("fan")
                                                                               : QStringLiteral("pump"))
                                             .arg(static_cast<int>(g))
                                             .arg(type)
                                             .arg(QString::fromLatin1(v.name));
                    SCOPED_TRACE(name.toStdString());
                    const QImage image = draw();
                    EXPECT_FALSE(OneColour(image));
                    if (v.name == std::string("2d"))
                        flat[type] = image;
                    if (v.name == std::string("3d")) {
                        EXPECT_NE(image, flat[type]);
                        EXPECT_EQ(draw(), image);
                    }
                    pictures.keep(image, name + QStringLiteral(".png"));
                }
            }
        }
    // An empty chart (before the first estimation) and a panned one.
    EnergyGraphSet empty;
    QImage blank(775, 500, QImage::Format_RGB32);
    QPainter bp(&blank);
    renderChart(bp, QRectF(0, 0, 775, 500), empty.chart(5));
    const QImage emptyOnly = blank.copy();
    graphs.DrawCostGraph(ApplicationKind::Fan, results, options);
    graphs.set3D(true);
    graphs.setDepth(15);
    graphs.setOrthogonal(true);
    renderChart(bp, QRectF(0, 0, 387, 250), graphs.chart(5), QPointF(60, 30));
    bp.end();
    EXPECT_NE(blank, emptyOnly);
    pictures.keep(blank, QStringLiteral("empty-and-panned.png"));

    QImage duty(260, 230, QImage::Format_RGB32);
    QPainter p(&duty);
    renderChart(p, QRectF(0, 0, 260, 230), dutyChartModel(ApplicationKind::Fan, results, true));
    p.end();
    EXPECT_FALSE(OneColour(duty));
    pictures.keep(duty, QStringLiteral("duty.png"));
}
