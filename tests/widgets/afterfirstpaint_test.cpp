#include "widgets/afterfirstpaint.h"

#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Counts its paints.
class PaintCounter final : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

// The work waits for the window's first paint, runs once behind it, and not again at later paints.
TEST(RunAfterFirstPaint, RunsOnceRightAfterTheFirstPaint)
{
    QMainWindow window;
    auto *contents = new PaintCounter;
    window.setCentralWidget(contents);
    window.resize(200, 100);
    int runs = 0;
    int paintsAtRun = -1;
    RunAfterFirstPaint(&window, [&] {
        ++runs;
        paintsAtRun = contents->paints;
    });
    QTest::qWait(20);
    EXPECT_EQ(runs, 0) << "run before the window was shown";

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (int waited = 0; runs == 0 && waited < 2000; waited += 10)
        QTest::qWait(10);
    EXPECT_EQ(runs, 1);
    EXPECT_GE(paintsAtRun, 1) << "run before the window's contents were painted";

    contents->update();
    window.repaint();
    QTest::qWait(50);
    EXPECT_EQ(runs, 1);
}

} // namespace
