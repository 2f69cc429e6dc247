// A factor table that cannot be divided by: ignored while its method is not in use, refused
// while it is, and never a trap that keeps the user from the first page and the setup.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTabBar>
#include <QTimer>

#include "analysiswindow.h"
#include "setup/ui/setupdialog.h"

namespace {

const QString Refusal = QStringLiteral(
    "The efficiency factor of Custom Control 1 at 50 % flow is 0. Correct it in "
    "the Program Setup before estimating.\n\nOpen the Program Setup at that table now?");

void clickTab(AnalysisWindow &w, int index)
{
    QTabBar *bar = w.pages()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
}

void breakCustomTable(AnalysisWindow &w, double factor, bool inUse)
{
    w.state.options.custom1Title = QStringLiteral("Custom Control 1");
    w.state.options.custom1InUse = inUse;
    w.state.options.table(EfficiencyTable::Custom1)[5] = factor;
}

} // namespace

TEST(UnusedMethod, AnUnusedCustomTableWithAZeroTakesNoPart)
{
    for (const double bad : {0.0, 1e-320, std::numeric_limits<double>::quiet_NaN()}) {
        AnalysisWindow w;
        breakCustomTable(w, bad, false);
        w.show();
        clickTab(w, 2);
        EXPECT_EQ(w.page(), 2) << bad;
        EXPECT_FALSE(w.button("LINECUSTOM1")->isVisible()) << bad;
        EXPECT_EQ(w.state.results.method(ResultSet::Custom1).annualCost, 0) << bad;
        clickTab(w, 3);
        EXPECT_EQ(w.page(), 3) << bad;
        EXPECT_TRUE(w.messages.shown().empty()) << bad;
    }
}

TEST(UnusedMethod, AUsedTableWithAZeroIsRefusedButGoBackAndTheFirstPageStayReachable)
{
    for (const double bad : {0.0, 1e-320, std::numeric_limits<double>::infinity()}) {
        AnalysisWindow w;
        SetupDialog setup(w.state, w.state.options, w.state.setupFields);
        w.form->setSetupDialog(&setup);
        breakCustomTable(w, bad, true);
        w.messages.expect(MessageAnswer::No); // at the opening
        w.show();
        ASSERT_EQ(w.messages.shown().size(), 1u) << bad;
        EXPECT_EQ(w.messages.shown()[0].text.toStdString(), Refusal.toStdString());
        EXPECT_EQ(w.messages.shown()[0].buttons, MessageButtons::YesNo);

        w.messages.expect(MessageAnswer::No);
        clickTab(w, 2);
        EXPECT_EQ(w.page(), 1) << bad; // the results stay closed
        w.messages.expect(MessageAnswer::No);
        w.button("ESCCANCEL")->click();
        EXPECT_EQ(w.page(), 0) << bad; // Go Back is not refused
        w.messages.expect(MessageAnswer::No);
        clickTab(w, 1);
        EXPECT_EQ(w.page(), 1) << bad;
        w.messages.expect(MessageAnswer::No);
        clickTab(w, 0);
        EXPECT_EQ(w.page(), 0) << bad;
        EXPECT_EQ(w.messages.pendingAnswers(), 0);
    }
}

TEST(UnusedMethod, TheRefusalLeadsToTheSetupPageOfTheBadTable)
{
    struct Case
    {
        EfficiencyTable table;
        const char *page;
        const char *field;
    };
    const Case cases[] = {{EfficiencyTable::Custom1, "Custom Efficiency", "C1E50"},
                          {EfficiencyTable::Damper, "Efficiency Setup", "DE50"}};
    for (const Case &c : cases) {
        AnalysisWindow w;
        w.state.options.custom1InUse = true;
        w.state.options.table(c.table)[5] = 0;
        SetupDialog setup(w.state, w.state.options, w.state.setupFields);
        w.form->setSetupDialog(&setup);
        QString page, focused, selected;
        QTimer::singleShot(0, &setup, [&] {
            if (auto *tabs = setup.findChild<QTabWidget *>(QStringLiteral("PageControl")))
                page = tabs->tabText(tabs->currentIndex());
            if (auto *field = qobject_cast<QLineEdit *>(setup.focusWidget())) {
                focused = field->objectName();
                selected = field->selectedText();
            }
            setup.reject();
        });
        w.messages.expect(MessageAnswer::Yes);
        w.show();
        EXPECT_EQ(page, QString::fromLatin1(c.page));
        // The zero itself has the focus, selected for typing over.
        EXPECT_EQ(focused, QString::fromLatin1(c.field));
        EXPECT_EQ(selected, QStringLiteral("0.000"));
    }
}

TEST(UnusedMethod, CustomTitlesShowAmpersandsLiterallyAndTheirDefaultWhenEmpty)
{
    AnalysisWindow w;
    w.state.options.custom1InUse = true;
    w.state.options.custom2InUse = true;
    w.state.options.custom1Title = QStringLiteral("Damper &Vane Combo");
    w.state.options.custom2Title = QStringLiteral("  ");
    w.show();
    clickTab(w, 2);
    ASSERT_EQ(w.page(), 2);
    QPushButton *first = w.button("LINECUSTOM1");
    EXPECT_EQ(first->text(), QStringLiteral("Damper &&Vane Combo")); // shown as "Damper &Vane Combo"
    EXPECT_TRUE(first->shortcut().isEmpty());
    EXPECT_EQ(w.label("CONTROL4")->text(), QStringLiteral("Damper &Vane Combo"));
    EXPECT_EQ(w.button("LINECUSTOM2")->text(), QStringLiteral("Custom Control 2"));
    EXPECT_EQ(w.label("CONTROL5")->text(), QStringLiteral("Custom Control 2"));
    EXPECT_EQ(w.label("PAYBACK5")->text(), QStringLiteral("Custom Control 2"));
    EXPECT_TRUE(w.messages.shown().empty());
}
