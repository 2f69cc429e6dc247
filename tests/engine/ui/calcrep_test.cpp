/*
 * Tests the calculation overview dialog against the fan worked example. A shared fixture gives the
 * program state a help recorder, number separators and the example's results. Each test builds the
 * dialog on that state, sets the application kind and method on the state before each show, and
 * then checks the labels, the buttons, how the dialog closes and where the totals sit. The tests
 * hide and show the same dialog again after changing the method, and expect the labels to follow
 * the new method.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QApplication>
#include <QKeyEvent>

#include "support/programstate.h"
#include "support/findchild.h"
#include "../workedexample.h"
#include "data/helprouter.h"
#include "engine/ui/calcrep.h"
#include "session/appstate.h"
#include "setup/settingsstore.h"
#include "support/recordinghelp.h"

namespace {

// Fixture: it owns the help recorder and the worked example, so the state's help pointer stays
// valid for as long as the fixture lives.
struct OverviewWindow : ProgramState
{
    RecordingHelp help;
    WorkedExample ex;

    OverviewWindow()
    {
        state.help = &help;
        // With this pair the labels below are expected to group thousands with commas and mark
        // decimals with a point, as in "$6,209.96".
        state.separators = NumberSeparators::fromPair(QLatin1Char('.'), QLatin1Char(','));
        // Runs the fan worked example and copies its results into the state, so the dialog shows
        // its numbers instead of empty results.
        ex.run(ApplicationKind::Fan);
        state.results = ex.results;
    }
    QString label(TCALCREP &w, const char *name) const { return FindChild<QLabel>(&w, name)->text(); }
};

TEST(CalculationOverviewWindow, EachShowFillsTheSelectedMethod)
{
    OverviewWindow o;
    TCALCREP w(o.state);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Pelnix Energy Calculation Overview"));
    o.state.overviewKind = ApplicationKind::Fan;
    o.state.overviewMethod = 1;
    w.show();
    EXPECT_EQ(o.label(w, "FLOWM"), QStringLiteral("AIR"));
    EXPECT_EQ(o.label(w, "Ap10"), QStringLiteral("1"));
    EXPECT_EQ(o.label(w, "HRY10"), QStringLiteral("87.60"));
    EXPECT_EQ(o.label(w, "CPH40"), QStringLiteral("$4.17"));
    EXPECT_EQ(o.label(w, "OC40"), QStringLiteral("$6,209.96"));
    EXPECT_EQ(o.label(w, "SHP100"), QStringLiteral("0.15"));
    EXPECT_EQ(o.label(w, "TOTHOUR"), QStringLiteral("8,760.00"));
    EXPECT_EQ(o.label(w, "TOTALCOST"), QStringLiteral("$22,758"));
    EXPECT_EQ(o.label(w, "MULT1"), QStringLiteral("x1"));
    EXPECT_EQ(o.label(w, "MULT2"), QStringLiteral("x1"));
    EXPECT_TRUE(FindChild<QLabel>(&w, "OC10")->alignment() & Qt::AlignRight);
    w.grab().save(QStringLiteral("/tmp/calcrep-vfd.png"));
    w.hide();

    // The same dialog is shown again with method 2; the operating cost per hour and the total
    // change to that method's values.
    o.state.overviewMethod = 2;
    w.show();
    EXPECT_EQ(o.label(w, "CPH10"), QStringLiteral("$11.78"));
    EXPECT_EQ(o.label(w, "TOTALCOST"), QStringLiteral("$75,057"));
    w.grab().save(QStringLiteral("/tmp/calcrep-damper.png"));
    w.hide();
}

TEST(CalculationOverviewWindow, HelpOpensTheTopicAndCloses)
{
    OverviewWindow o;
    TCALCREP w(o.state);
    auto *help = FindChild<QPushButton>(&w, "Help");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->text(), QStringLiteral("&Help"));
    EXPECT_EQ(help->toolTip(), QStringLiteral("Get Help!"));
    w.show();
    help->click();
    // Help records exactly one topic and also closes the dialog as rejected, so no second click or
    // other route is needed to leave it.
    EXPECT_EQ(o.help.topics, QStringList{QStringLiteral("STEP4")});
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST(CalculationOverviewWindow, GoBackAndEscapeClose)
{
    OverviewWindow o;
    TCALCREP w(o.state);
    auto *back = FindChild<QPushButton>(&w, "ESCCANCEL");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->text(), QStringLiteral("&Go Back"));
    EXPECT_EQ(back->toolTip(), QStringLiteral("Go one step back"));
    w.show();
    back->click();
    EXPECT_FALSE(w.isVisible());

    w.show();
    // Escape is sent straight to the dialog and must close it like Go Back, without opening any
    // help topic.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&w, &escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(o.help.topics.isEmpty());
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    const QSize size = w.size();
    EXPECT_EQ(w.minimumSize(), size);
    EXPECT_EQ(w.maximumSize(), size);
}

TEST(CalculationOverviewWindow, TotalsStandUnderTheirColumnsAndTheMethodIsNamed)
{
    OverviewWindow o;
    // Method 4 takes its name from this custom title: the last case expects "Eddy Current
    // Coupling, Pumping Application".
    o.state.options.custom1InUse = true;
    o.state.options.custom1Title = QStringLiteral("Eddy Current Coupling");
    TCALCREP w(o.state);
    // Right edges are mapped into the dialog's coordinates, so labels in different parent bands
    // can be compared; a gap of 1 pixel is allowed.
    const auto rightEdge = [&w](const QLabel *label) { return label->mapTo(&w, QPoint(label->width(), 0)).x(); };
    const auto find = [&w](const char *name) { return w.findChild<QLabel *>(QString::fromLatin1(name)); };
    QLabel *hundred = nullptr;
    // If several labels in the band read "100", the last one found is the one checked.
    for (QLabel *l : FindChild(&w, "TotalBand")->findChildren<QLabel *>())
        if (l->text() == QStringLiteral("100"))
            hundred = l;
    ASSERT_NE(hundred, nullptr);

    struct Case
    {
        ApplicationKind kind;
        int method;
        const char *name;
    };
    for (const Case &tc : {Case{ApplicationKind::Fan, 1, "Variable Frequency Drive, Fan Application"},
                           Case{ApplicationKind::Fan, 2, "Outlet Damper Control, Fan Application"},
                           Case{ApplicationKind::Pump, 3, "Throttling Valve Control, Pumping Application"},
                           Case{ApplicationKind::Pump, 4, "Eddy Current Coupling, Pumping Application"}}) {
        o.state.overviewKind = tc.kind;
        o.state.overviewMethod = tc.method;
        w.show();
        // Lets pending layout events run after the show, so label positions are final before their
        // edges are measured.
        QApplication::processEvents();
        SCOPED_TRACE(tc.name);
        EXPECT_EQ(find("METHODNAME")->text(), QString::fromLatin1(tc.name));
        EXPECT_TRUE(find("METHODNAME")->isVisible());
        EXPECT_NEAR(rightEdge(hundred), rightEdge(find("Ap10")), 1);
        EXPECT_NEAR(rightEdge(find("TOTHOUR")), rightEdge(find("HRY10")), 1);
        EXPECT_NEAR(rightEdge(find("TOTALCOST")), rightEdge(find("OC10")), 1);
        w.hide();
    }
}

} // namespace
