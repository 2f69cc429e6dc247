// The report's graphs drawn straight onto its pages (the command line) against the same graphs
// written as picture files and read back (the window): the same report.
#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QPainter>

#include <gtest/gtest.h>

#include "report/reportlayer.h"
#include "reportfixture.h"

namespace {

// Share of pixels that differ clearly (by more than a quarter of the scale in a channel).
double clearlyDifferent(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 1;
    qint64 count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))})
                > 64)
                ++count;
        }
    return static_cast<double>(count) / (static_cast<double>(a.width()) * a.height());
}

struct GraphCase
{
    ApplicationKind kind;
    int graphType;
};

class GraphsDrawnInMemory : public ::testing::TestWithParam<GraphCase>
{};

TEST_P(GraphsDrawnInMemory, GiveTheReportTheirPictureFilesGive)
{
    ReportProject project(GetParam().kind);
    project.writeGraphPictures(GetParam().graphType);
    const PreparedReport fromFiles = PrepareEnergyReport(project.sources());

    ReportSources sources = project.sources();
    EnergyGraphSet graphs;
    for (int g = 0; g < 3; ++g) {
        graphs.draw(static_cast<EnergyGraph>(g), project.kind, project.results, project.options);
        sources.graphDrawings[static_cast<std::size_t>(g)] = ReportGraphPicture(graphs.chart(GetParam().graphType));
        // Only the drawings count: the files are gone.
        QFile::remove(GraphPicturePath(project.dir.path(), g + 1));
    }
    const PreparedReport drawn = PrepareEnergyReport(sources);

    ASSERT_EQ(drawn.pageCount(), fromFiles.pageCount());
    for (int g = 1; g <= 3; ++g) {
        const QString name = QStringLiteral("ENERGY_PICTURE%1").arg(g);
        const ReportObject *file = fromFiles.find(name);
        const ReportObject *memory = drawn.find(name);
        ASSERT_TRUE(file && memory) << g;
        EXPECT_TRUE(file->visible && memory->visible) << g;
        EXPECT_TRUE(memory->picture.isSvg()) << g;
        // Placed alike in the frame, and stored alike where a format keeps the picture (HTML).
        EXPECT_EQ(PictureRectMm(*memory, memory->rect), PictureRectMm(*file, file->rect)) << g;
        EXPECT_EQ(memory->picture.svg(), file->picture.svg()) << g;
    }
    // The pages look the same; the texts keep their places, their glyphs spaced as the layout measured them.
    for (int page = 0; page < drawn.pageCount(); ++page) {
        const QImage a = RenderPageImage(fromFiles.pages[static_cast<std::size_t>(page)], 100);
        const QImage b = RenderPageImage(drawn.pages[static_cast<std::size_t>(page)], 100);
        EXPECT_LT(clearlyDifferent(a, b), 0.003) << "page " << page + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGraphType, GraphsDrawnInMemory,
                         ::testing::Values(GraphCase{ApplicationKind::Fan, 1}, GraphCase{ApplicationKind::Fan, 2},
                                           GraphCase{ApplicationKind::Fan, 3}, GraphCase{ApplicationKind::Fan, 4},
                                           GraphCase{ApplicationKind::Fan, 5}, GraphCase{ApplicationKind::Fan, 6},
                                           GraphCase{ApplicationKind::Pump, 5}),
                         [](const ::testing::TestParamInfo<GraphCase> &info) {
                             return std::string(info.param.kind == ApplicationKind::Fan ? "Fan" : "Pump") + "Type"
                                    + std::to_string(info.param.graphType);
                         });

} // namespace
