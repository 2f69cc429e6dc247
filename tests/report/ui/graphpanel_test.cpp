/*
 * Drives the energy-graph panel through its widgets, as a user would, and checks the chart models,
 * pictures and printouts it produces. The fixture gives the panel a fan project, sample results
 * and custom options, then shows it at a fixed size so that visibility checks and grabs work.
 * Tests read back through GraphPanel::graphs(), chartView() and named child widgets. commonView
 * lets one assertion check that a single control moved every chart together. Printing goes through
 * the scripted dialog service, whose onPrint callback chooses the output and returns whether the
 * print dialog was accepted.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "support/testpictures.h"
#include "support/programstate.h"
#include "support/findchild.h"
#include "../chartfixture.h"
#include "report/ui/chartview.h"
#include "report/ui/dutychartview.h"
#include "report/ui/graphpanel.h"
#include "report/ui/graphtypedialog.h"
#include "session/appstate.h"
#include "setup/settingsstore.h"
#include "support/scripteddialogs.h"
#include "support/scriptedmessages.h"

namespace {

class GraphPanelTest : public ::testing::Test, protected ProgramState
{
protected:
    // The locale is fixed to US English so that the captions and numbers compared below do not
    // follow the host's settings.
    GraphPanelTest() : ProgramState(QLocale(QLocale::English, QLocale::UnitedStates))
    {
        // Print dialogs then go to the scripted service, so each test's onPrint callback answers
        // them instead of a real dialog.
        state.dialogs = &dialogService;
        state.project.kind = ApplicationKind::Fan;
        state.results = sampleResults();
        // PictureOfThePageFollowsTheOptions later swaps in customOptions(true, false) and expects
        // the page to look different.
        state.options = customOptions(false, false);
        // The panel is built only after state is filled, then shown at 900x640 so that isVisible()
        // and grab() give real results.
        panel = std::make_unique<GraphPanel>(state);
        panel->resize(900, 640);
        panel->show();
    }

    template<typename T>
    T *child(const char *name) const
    {
        return FindChild<T>(panel.get(), name);
    }

    // The 3D view of all six charts, or nothing when they differ.
    std::optional<View3D> commonView() const
    {
        // Chart 1 is the reference; one differing chart makes the result empty, so comparing it
        // with a View3D fails whenever the charts disagree.
        const View3D first = panel->graphs().chart(1).view;
        for (int type = 2; type <= GraphTypeCount; ++type)
            if (!(panel->graphs().chart(type).view == first))
                return std::nullopt;
        return first;
    }

    std::vector<int> visibleCharts() const
    {
        std::vector<int> shown;
        for (int type = 1; type <= GraphTypeCount; ++type)
            if (child<ChartView>(qPrintable(QStringLiteral("Chart%1").arg(type)))->isVisible())
                shown.push_back(type);
        return shown;
    }

    ScriptedDialogs dialogService;
    std::unique_ptr<GraphPanel> panel;
};

} // namespace

TEST_F(GraphPanelTest, StartsWithTheBarChartIn3DAndTheStripAtItsDesignValues)
{
    // Type 5 is the bar chart, the one the graph-type dialog lists as "Select Bar Graph".
    EXPECT_EQ(state.graphType, 5);
    EXPECT_EQ(visibleCharts(), std::vector<int>{5});
    auto *selection = child<QComboBox>("SelectionGraphType");
    ASSERT_EQ(selection->count(), 3);
    EXPECT_EQ(selection->itemText(0), "%Flow versus Cost Estimation Graph");
    EXPECT_EQ(selection->itemText(1), "%Flow versus Annual Hours Graph");
    EXPECT_EQ(selection->itemText(2), "%Flow versus %Time Graph");
    EXPECT_EQ(child<QPushButton>("BitBtn9")->text(), "&Graph Type");
    EXPECT_EQ(child<QPushButton>("BitBtn16")->text(), "&Reset Graph");
    EXPECT_EQ(child<QPushButton>("BitBtn17")->text(), "&Print Graph");
    EXPECT_EQ(child<QPushButton>("BitBtn16")->toolTip(), "Reset graph position");
    EXPECT_TRUE(child<QCheckBox>("CheckBox1")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("BW")->isChecked());
    EXPECT_EQ(child<QCheckBox>("BW")->text(), "Pattern");
    EXPECT_EQ(child<QLabel>("Label6A")->text(), "3D View (%):");
    EXPECT_EQ(child<QLabel>("Label60")->text(), "&Rotation:");
    // The depth bar starts at 1 while every chart holds depth 15, so the strip and the charts are
    // not in step until prepareForShow sets the bar.
    EXPECT_EQ(child<QScrollBar>("Bar3D")->value(), 1);
    EXPECT_EQ(child<QScrollBar>("ScrollBar3")->value(), 345);
    EXPECT_EQ(commonView(), (View3D{true, 15, true, 345}));
}

TEST_F(GraphPanelTest, ShowPreparesCostGraphDepthCaptionAndOrthogonalView)
{
    auto *selection = child<QComboBox>("SelectionGraphType");
    selection->setCurrentIndex(2);
    child<QScrollBar>("ScrollBar3")->setValue(300);
    ChartView *bar = panel->chartView(5);
    // A right-button drag from (300,200) to (360,240) pans by the difference, (60,40), which
    // prepareForShow must then clear.
    QTest::mousePress(bar, Qt::RightButton, {}, QPoint(300, 200));
    QTest::mouseMove(bar, QPoint(360, 240));
    QTest::mouseRelease(bar, Qt::RightButton, {}, QPoint(360, 240));
    ASSERT_EQ(bar->pan(), QPointF(60, 40));

    // Selection goes back to index 0, the cost graph, and the depth bar to 15. The charts return
    // to rotation 345 although the rotation bar still reads 300.
    panel->prepareForShow();
    EXPECT_EQ(selection->currentIndex(), 0);
    EXPECT_EQ(panel->graphs().chart(5).title, "Annual Operating Cost / Fan Application");
    EXPECT_EQ(child<QScrollBar>("Bar3D")->value(), 15);
    EXPECT_EQ(child<QLabel>("Label6A")->text(), "3D View 15%");
    EXPECT_EQ(commonView(), (View3D{true, 15, true, 345}));
    EXPECT_EQ(bar->pan(), QPointF());
    // The rotation bar keeps its place.
    EXPECT_EQ(child<QScrollBar>("ScrollBar3")->value(), 300);
}

TEST_F(GraphPanelTest, CheckBoxSwitches3DOnAllChartsAndGreysTheBars)
{
    child<QScrollBar>("Bar3D")->setValue(40);
    child<QScrollBar>("ScrollBar3")->setValue(300);
    auto *check = child<QCheckBox>("CheckBox1");
    QTest::mouseClick(check, Qt::LeftButton);
    // Unchecking keeps depth 40 and rotation 300 from the bars. Only the 3D flag changes, and the
    // third field is already false from the rotation move.
    EXPECT_EQ(commonView(), (View3D{false, 40, false, 300}));
    EXPECT_FALSE(child<QScrollBar>("Bar3D")->isEnabled());
    EXPECT_FALSE(child<QScrollBar>("ScrollBar3")->isEnabled());
    // In 2D a rotation change has no effect.
    child<QScrollBar>("ScrollBar3")->setValue(280);
    EXPECT_EQ(commonView()->rotation, 300);
    QTest::mouseClick(check, Qt::LeftButton);
    // Re-enabling 3D does not bring the third field back to true; only Bar3D is checked for
    // re-enabling.
    EXPECT_EQ(commonView(), (View3D{true, 40, false, 300}));
    EXPECT_TRUE(child<QScrollBar>("Bar3D")->isEnabled());
}

TEST_F(GraphPanelTest, DepthAndRotationBarsSetAllSixCharts)
{
    struct Case
    {
        int depth;
        const char *caption;
    };
    // The cases cover the top, the bottom and the default depth. The caption then reads "3D View
    // N%", without the colon of the starting "3D View (%):".
    for (const Case &tc : {Case{100, "3D View 100%"}, Case{1, "3D View 1%"}, Case{15, "3D View 15%"}}) {
        child<QScrollBar>("Bar3D")->setValue(tc.depth);
        EXPECT_EQ(child<QLabel>("Label6A")->text(), tc.caption);
        EXPECT_EQ(commonView()->depth, tc.depth);
    }
    // Moving the rotation bar sets every chart to 290 and clears the third field, while depth
    // stays at the last case's 15.
    child<QScrollBar>("ScrollBar3")->setValue(290);
    EXPECT_EQ(commonView(), (View3D{true, 15, false, 290}));
}

TEST_F(GraphPanelTest, ResetGraphRestoresTheViewButLeavesTheStrip)
{
    child<QScrollBar>("Bar3D")->setValue(70);
    child<QScrollBar>("ScrollBar3")->setValue(280);
    // Reset puts every chart back to depth 15 and rotation 345 but leaves the bars at 70 and 280,
    // so strip and charts disagree until a bar moves.
    QTest::mouseClick(child<QPushButton>("BitBtn16"), Qt::LeftButton);
    EXPECT_EQ(commonView(), (View3D{true, 15, true, 345}));
    EXPECT_EQ(child<QScrollBar>("Bar3D")->value(), 70);
    EXPECT_EQ(child<QLabel>("Label6A")->text(), "3D View 70%");
    EXPECT_EQ(child<QScrollBar>("ScrollBar3")->value(), 280);
    // The next move of the depth bar applies its position again.
    child<QScrollBar>("Bar3D")->setValue(71);
    EXPECT_EQ(commonView()->depth, 71);
}

TEST_F(GraphPanelTest, SelectionDrawsFromTheLastResultsWithoutRecomputing)
{
    auto *selection = child<QComboBox>("SelectionGraphType");
    // Element 0 of stepHoursFan is expected as the last point of series 2, at 100% flow.
    state.results.stepHoursFan[0] = 4321; // not an estimation result: the graph must show it as it is
    selection->setCurrentIndex(1);
    const ChartModel &c = panel->graphs().chart(5);
    EXPECT_EQ(c.title, "Annual Hours of operation per percentage Flow Graph for Fans");
    EXPECT_EQ(c.series[2].points.back(), QPointF(100, 4321));
    selection->setCurrentIndex(2);
    EXPECT_EQ(c.series[2].title, "Flow(%)/Time(%)");
    // Changing the kind alone redraws nothing; drawSelectedGraph redraws the still-selected time
    // graph with the pump title.
    state.project.kind = ApplicationKind::Pump;
    panel->drawSelectedGraph();
    EXPECT_EQ(c.title, "Percentage Time per percentage Flow Graph for Pumps");
}

TEST_F(GraphPanelTest, PatternCheckBoxHatchesBarsOnly)
{
    panel->drawCostGraph();
    QTest::mouseClick(child<QCheckBox>("BW"), Qt::LeftButton);
    // With Pattern on, bar chart 5 gets a cross hatch on series 1 while area chart 1 keeps solid
    // fill.
    EXPECT_EQ(panel->graphs().chart(5).series[1].hatch, HatchStyle::Cross);
    EXPECT_EQ(panel->graphs().chart(1).series[1].hatch, HatchStyle::Solid);
    panel->drawHoursGraph();
    // The horizontal chart, type 3, is hatched too, with a different style for series 2;
    // unchecking Pattern turns it solid again.
    EXPECT_EQ(panel->graphs().chart(3).series[2].hatch, HatchStyle::DiagonalCross);
    QTest::mouseClick(child<QCheckBox>("BW"), Qt::LeftButton);
    EXPECT_EQ(panel->graphs().chart(3).series[2].hatch, HatchStyle::Solid);
}

TEST_F(GraphPanelTest, GraphTypeButtonShowsTheChosenChartWithTheSameGraph)
{
    GraphTypeDialog dialog(state.graphType, panel.get());
    // The panel opens this dialog from BitBtn9 instead of one of its own, so the test can reach
    // its pictures.
    panel->setGraphTypeDialog(&dialog);
    panel->prepareForShow();
    // A zero-delay timer fires only inside a running event loop. Here that is the loop the dialog
    // runs while the button click is still being handled, so the click returns after Escape has
    // closed it.
    QTimer::singleShot(0, &dialog, [&] {
        QTest::mouseClick(dialog.findChild<QLabel *>(QStringLiteral("Image4")), Qt::LeftButton);
        // The type changes at the click, before the dialog closes.
        EXPECT_EQ(state.graphType, 4);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QTest::mouseClick(child<QPushButton>("BitBtn9"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(visibleCharts(), std::vector<int>{4});
    // Chart 4 shows the cost graph, whose series 1 is "Outlet Damper", with the same 3D view as
    // chart 5.
    EXPECT_EQ(panel->graphs().chart(4).series[1].title, "Outlet Damper");
    EXPECT_EQ(panel->graphs().chart(4).view, panel->graphs().chart(5).view);
}

TEST_F(GraphPanelTest, PrintGraphPrintsTheCurrentChartInLandscapeAndRestoresOrientation)
{
    const QString pdf = dir.filePath(QStringLiteral("graph.pdf"));
    int dialogs = 0;
    QPageLayout::Orientation during = QPageLayout::Portrait;
    // The first dialog selects a PDF file and returns false, as a cancelled dialog would, so no
    // file may appear.
    dialogService.onPrint = [&](QPrinter &printer) {
        ++dialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageOrientation(QPageLayout::Portrait);
        return false; // cancelled
    };
    QTest::mouseClick(child<QPushButton>("BitBtn17"), Qt::LeftButton);
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(QFile::exists(pdf));

    state.graphType = 3;
    panel->ShowGraphTypeChart();
    // This callback leaves the printer as it is, yet a PDF appears at the path set earlier. The
    // panel therefore keeps one printer, with its format and file name, between prints.
    dialogService.onPrint = [&](QPrinter &printer) {
        ++dialogs;
        return true;
        Q_UNUSED(printer);
    };
    QTest::mouseClick(child<QPushButton>("BitBtn17"), Qt::LeftButton);
    EXPECT_EQ(dialogs, 2);
    ASSERT_TRUE(QFile::exists(pdf));
    {
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        // MediaBox gives the page width and then its height in points. A larger width means the
        // page went out in landscape, although the first callback asked for portrait.
        const QRegularExpressionMatch box = QRegularExpression(
                                                QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"))
                                                .match(QString::fromLatin1(data));
        ASSERT_TRUE(box.hasMatch());
        EXPECT_GT(box.captured(1).toDouble(), box.captured(2).toDouble()); // landscape page
    }
    dialogService.onPrint = [&](QPrinter &printer) {
        during = printer.pageLayout().orientation();
        return false;
    };
    QTest::mouseClick(child<QPushButton>("BitBtn17"), Qt::LeftButton);
    // The third dialog sees portrait again, so the landscape switch is undone after each print.
    EXPECT_EQ(during, QPageLayout::Portrait);
}

TEST_F(GraphPanelTest, SavesTheVisibleChartAsAPicture)
{
    panel->drawTimeGraph();
    const QString path = dir.filePath(QStringLiteral("PELNIX_EE3.svg"));
    // The picture is an SVG, so the chart title appears in it as plain text.
    ASSERT_TRUE(panel->saveVisibleChart(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Percentage Time per percentage Flow Graph for Fans"));
    // A folder that does not exist makes saving return false instead of creating the path.
    EXPECT_FALSE(panel->saveVisibleChart(dir.filePath(QStringLiteral("no/such/folder/x.svg"))));
}

TEST_F(GraphPanelTest, GraphTypeDialogMarksTheCurrentType)
{
    GraphTypeDialog dialog(state.graphType);
    EXPECT_EQ(dialog.windowTitle(), "Veriro Zarired Uviduzudu Graph Type");
    const struct
    {
        const char *image;
        const char *hint;
        int type;
    } pictures[] = {{"Image1", "Select Area Graph", 1},       {"Image2", "Select Line Graph", 2},
                    {"Image5", "Select Horizontal Graph", 3}, {"Image4", "Select Point Graph", 4},
                    {"Image3", "Select Bar Graph", 5},        {"Image7", "Select Fast Line Graph", 6}};
    // This is set after the dialog is built, yet Shape2 is expected to be the only frame shown, so
    // the dialog must read state.graphType when it is shown.
    state.graphType = 2;
    dialog.show();
    auto shownFrames = [&] {
        std::vector<int> shown;
        for (int n = 1; n <= 6; ++n)
            if (dialog.findChild<QFrame *>(QStringLiteral("Shape%1").arg(n))->isVisible())
                shown.push_back(n);
        return shown;
    };
    EXPECT_EQ(shownFrames(), std::vector<int>{2});
    for (const auto &pic : pictures) {
        auto *image = dialog.findChild<QLabel *>(QString::fromLatin1(pic.image));
        ASSERT_NE(image, nullptr) << pic.image;
        EXPECT_EQ(image->toolTip(), pic.hint);
        EXPECT_FALSE(image->pixmap().isNull());
        // A click changes state.graphType at once and moves the single visible frame to the picked
        // picture.
        QTest::mouseClick(image, Qt::LeftButton);
        EXPECT_EQ(state.graphType, pic.type);
        EXPECT_EQ(shownFrames(), std::vector<int>{pic.type});
    }
    // The first push button found is expected to be the dialog's only one, Close.
    auto *close = dialog.findChild<QPushButton *>();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), "&Close");
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    // Each picture is a different chart.
    EXPECT_NE(dialog.findChild<QLabel *>("Image1")->pixmap().toImage(),
              dialog.findChild<QLabel *>("Image2")->pixmap().toImage());
}

TEST_F(GraphPanelTest, DutyChartFollowsTheLastEstimationAndItsColour)
{
    DutyChartView duty(state.results, state.separators);
    EXPECT_EQ(duty.objectName(), "DutyChart");
    state.results.dutyFan = {100, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Percentages entered since (adding up to 95) are not an estimation: the bars ignore them.
    state.results.dutyTexts = {"50", "45", "0", "0", "0", "0", "0", "0", "0", "0"};
    duty.redraw(ApplicationKind::Fan);
    // Element 0 of dutyFan is drawn as the last point, at 100% flow, and element 9 at 10% flow.
    EXPECT_EQ(duty.model().series[0].points.back(), QPointF(100, 100));
    EXPECT_EQ(duty.model().series[0].points[1], QPointF(10, 0));
    // Red bars come from setBarsBlue(false), and only setBarsBlue(true) brings blue back.
    duty.setBarsBlue(false);
    EXPECT_EQ(duty.model().series[0].color, QColor(255, 0, 0));
    // A redraw while the sum is wrong keeps the red bars.
    duty.redraw(ApplicationKind::Pump);
    EXPECT_EQ(duty.model().series[0].color, QColor(255, 0, 0));
    EXPECT_EQ(duty.model().series[0].points[1], QPointF(10, state.results.dutyPump[9]));
    duty.setBarsBlue(true);
    EXPECT_EQ(duty.model().series[0].color, QColor(0, 0, 255));

    // The duty chart does not scroll with the mouse.
    duty.resize(260, 230);
    duty.show();
    auto *view = duty.findChild<ChartView *>();
    ASSERT_NE(view, nullptr);
    // A left-button drag, which would move the panel's charts only with the right button, is tried
    // here. It must leave the pan at zero.
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(view, QPoint(150, 140));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(150, 140));
    EXPECT_EQ(view->pan(), QPointF());
}

// The page with the custom methods drawn, printed, the graph-type dialog and the duty chart: the
// page changes with the options, the print is a PDF, and the duty chart draws the same twice. With
// PELNIX_TEST_PICTURES set the pictures are kept for a look by eye.
TEST_F(GraphPanelTest, PictureOfThePageFollowsTheOptions)
{
    const TestPictures pictures;
    panel->prepareForShow();
    // Each picture is grabbed after prepareForShow, so the only difference between them is the
    // first customOptions flag.
    const QImage before = panel->grab().toImage();
    state.options = customOptions(true, false);
    panel->prepareForShow();
    const QImage after = panel->grab().toImage();
    EXPECT_NE(before, after);
    pictures.keep(after, QStringLiteral("panel.png"));
    const QString printed = dir.filePath(QStringLiteral("print.pdf"));
    dialogService.onPrint = [&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return true;
    };
    QTest::mouseClick(child<QPushButton>("BitBtn17"), Qt::LeftButton);
    QFile pdf(printed);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdf.read(5), QByteArray("%PDF-"));
    pictures.keepFile(printed, QStringLiteral("print.pdf"));
    GraphTypeDialog dialog(state.graphType);
    dialog.show();
    const QPixmap dialogPicture = dialog.grab();
    EXPECT_FALSE(dialogPicture.isNull());
    pictures.keep(dialogPicture, QStringLiteral("dialog.png"));
    DutyChartView duty(state.results, state.separators);
    duty.resize(260, 230);
    duty.redraw(ApplicationKind::Fan);
    duty.show();
    const QImage dutyPicture = duty.grab().toImage();
    // Two grabs in a row must match pixel for pixel.
    EXPECT_EQ(duty.grab().toImage(), dutyPicture);
    pictures.keep(dutyPicture, QStringLiteral("dutyview.png"));
}

namespace {

// A drag from `from` to `to` with `button` on `view`.
void drag(QWidget *view, Qt::MouseButton button, QPoint from, QPoint to)
{
    QTest::mousePress(view, button, {}, from);
    QTest::mouseMove(view, to);
    QTest::mouseRelease(view, button, {}, to);
}

// The PDF without the parts that differ from one run to the next (dates, document id).
QByteArray stablePdf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromLatin1(file.readAll());
    text.remove(QRegularExpression(QStringLiteral("/CreationDate \\([^)]*\\)")));
    text.remove(QRegularExpression(QStringLiteral("/ID \\[[^\\]]*\\]")));
    // These two patterns drop the XMP metadata dates and the uuid values, which also change from
    // run to run.
    text.remove(QRegularExpression(QStringLiteral("<xmp:[A-Za-z]*Date>[^<]*</xmp:[A-Za-z]*Date>")));
    text.remove(QRegularExpression(QStringLiteral("uuid:[0-9a-f-]+")));
    return text.toLatin1();
}

} // namespace

TEST_F(GraphPanelTest, RightDragPansAndResetGraphOrPrintingNeverKeepsThePan)
{
    ChartView *bar = panel->chartView(5);
    const QImage still = bar->grab().toImage();
    // The left button does not pan; only the right-button drag below moves the chart by (80,60).
    drag(bar, Qt::LeftButton, QPoint(300, 200), QPoint(380, 260));
    EXPECT_EQ(bar->pan(), QPointF());
    drag(bar, Qt::RightButton, QPoint(300, 200), QPoint(380, 260));
    ASSERT_EQ(bar->pan(), QPointF(80, 60));
    EXPECT_NE(bar->grab().toImage(), still);

    // Print Graph shows the whole chart, as it was before the pan.
    const QString unpanned = dir.filePath(QStringLiteral("unpanned.pdf"));
    const QString panned = dir.filePath(QStringLiteral("panned.pdf"));
    QString target = panned;
    dialogService.onPrint = [&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
        return true;
    };
    // This print is taken while the chart is panned, into panned.pdf.
    QTest::mouseClick(child<QPushButton>("BitBtn17"), Qt::LeftButton);

    QTest::mouseClick(child<QPushButton>("BitBtn16"), Qt::LeftButton);
    EXPECT_EQ(bar->pan(), QPointF());
    EXPECT_EQ(bar->grab().toImage(), still);
    target = unpanned;
    QTest::mouseClick(child<QPushButton>("BitBtn17"), Qt::LeftButton);
    const QByteArray printed = stablePdf(unpanned);
    ASSERT_FALSE(printed.isEmpty());
    // With the run-dependent parts removed, the panned and unpanned prints must be byte for byte
    // the same, so printing never uses the pan.
    EXPECT_EQ(stablePdf(panned), printed);
}

// The analysis window switches the charts' hints off when it opens; the read-out of the values
// under the mouse is no hint and still shows.
TEST_F(GraphPanelTest, ValueReadOutsShowWithTheHintsSwitchedOff)
{
    panel->prepareForShow();
    panel->setChartHints(false);
    ChartView *bar = panel->chartView(5);
    QString shown;
    // The loop sends tool-tip help events every 4 pixels along the middle row and stops at the
    // first one that shows a tip.
    for (int x = 0; x < bar->width() && shown.isEmpty(); x += 4) {
        const QPoint at(x, bar->height() / 2);
        QHelpEvent help(QEvent::ToolTip, at, bar->mapToGlobal(at));
        QApplication::sendEvent(bar, &help);
        if (QToolTip::isVisible())
            shown = QToolTip::text();
    }
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Percentage Flow (%): "))) << shown.toStdString();
    // The tip is hidden so that later tests start without one on screen.
    QToolTip::hideText();
}
