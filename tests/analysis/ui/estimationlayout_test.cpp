// The estimation page and the duty-cycle panel as they look: headings on one line, value boxes
// that keep their width, titles that are not cut off, the duty total under the numbers.
#include <gtest/gtest.h>

#include "analysiswindow.h"

namespace {

QLabel *labelWithText(QWidget *parent, const QString &text)
{
    for (QLabel *l : parent->findChildren<QLabel *>())
        if (l->text() == text)
            return l;
    return nullptr;
}

// Whether `label` shows its whole text: wide enough, and tall enough for the lines it wraps to.
bool showsWholeText(const QLabel *label)
{
    if (label->wordWrap())
        return label->heightForWidth(label->contentsRect().width()) <= label->contentsRect().height();
    return label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width();
}

} // namespace

TEST(AnalysisEstimationLayout, HeadingsOnOneLineFixedValueBoxesAndWholeTitles)
{
    AnalysisWindow w;
    w.state.options.custom1InUse = true;
    w.state.options.custom1Title = QStringLiteral("Eddy Current Coupling Drive 30");
    w.state.options.table(EfficiencyTable::Custom1).fill(1.0);
    w.show();
    w.pages()->setCurrentIndex(2);
    QApplication::processEvents();

    for (const char *heading :
         {" Annual Energy Savings using a Vendram VFD versus:", "Payback Time Vendram VFD versus:"}) {
        QLabel *label = labelWithText(w.form.get(), QString::fromLatin1(heading));
        ASSERT_NE(label, nullptr) << heading;
        EXPECT_FALSE(label->wordWrap()) << heading;
        EXPECT_TRUE(showsWholeText(label)) << heading;
        EXPECT_LT(label->height(), 2 * label->fontMetrics().height()) << heading;
    }
    for (const char *caption : {"CONTROL4", "PAYBACK4"}) {
        EXPECT_EQ(w.label(caption)->text(), w.state.options.custom1Title) << caption;
        EXPECT_TRUE(showsWholeText(w.label(caption))) << caption;
    }

    // Every value box has one fixed width, whatever it shows.
    std::vector<QLabel *> boxes;
    for (int i = 1; i <= 5; ++i) {
        boxes.push_back(w.label(qPrintable(QStringLiteral("VALUE%1").arg(i))));
        boxes.push_back(w.label(qPrintable(QStringLiteral("PAYBACKVALUE%1").arg(i))));
    }
    for (int i = 1; i <= 4; ++i)
        boxes.push_back(w.label(qPrintable(QStringLiteral("VAL%1").arg(i))));
    const int width = boxes.front()->width();
    for (QLabel *box : boxes) {
        EXPECT_EQ(box->minimumWidth(), box->maximumWidth()) << qPrintable(box->objectName());
        EXPECT_EQ(box->width(), width) << qPrintable(box->objectName());
    }
}

TEST(AnalysisEstimationLayout, DutyTotalStandsUnderTheNumbersAndTheWindowKeepsItsSize)
{
    AnalysisWindow w;
    w.show();
    w.pages()->setCurrentIndex(1);
    QApplication::processEvents();
    QWidget *window = w.form.get();
    const auto rightOf = [window](const QWidget *x) { return x->mapTo(window, QPoint(x->width(), 0)).x(); };
    const auto topOf = [window](const QWidget *x) { return x->mapTo(window, QPoint(0, 0)).y(); };
    QLabel *total = w.label("Label50");
    const int textRight = rightOf(total) - total->contentsMargins().right();
    EXPECT_NEAR(textRight, rightOf(w.field("A119")), 4);
    EXPECT_GT(topOf(total), topOf(w.child("SumLine")));
    EXPECT_GT(total->mapTo(window, QPoint(0, 0)).x(), w.field("A119")->mapTo(window, QPoint(0, 0)).x() - 1);

    // Shrinking the window stops at its design size, so no button is cut off.
    window->resize(500, 300);
    QApplication::processEvents();
    EXPECT_GE(window->width(), 775);
    EXPECT_GE(window->height(), 500);
}
