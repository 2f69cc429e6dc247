#include <gtest/gtest.h>

#include <QDebug>

#include "analysiswindow.h"
#include "support/applicationkindtext.h"
#include "support/testpictures.h"

// Renders every page of a fan and a pump project: each page looks different from the one before,
// and a wrong duty total changes the duty page. With PELNIX_TEST_PICTURES set the pictures are
// kept (and the layout sizes printed) for looking at the window as a user would.
TEST(AnalysisWindowPictures, EveryPageRenders)
{
    const TestPictures pictures;
    for (ApplicationKind kind : {ApplicationKind::Fan, ApplicationKind::Pump}) {
        QImage previous, dutyPage;
        AnalysisWindow w(kind);
        w.state.options.custom1InUse = true;
        w.state.options.custom1Title = QStringLiteral("Eddy Current Clutch");
        w.show();
        for (int page = 0; page < AnalysisPageCount; ++page) {
            w.pages()->setCurrentIndex(page);
            QApplication::processEvents();
            const QImage picture = w.form->grab().toImage();
            EXPECT_EQ(picture.size(), w.form->size());
            EXPECT_NE(picture, previous) << kind << ' ' << page;
            previous = picture;
            if (page == 1)
                dutyPage = picture;
            if (pictures.wanted()) {
                qInfo() << page << w.pages()->widget(page)->minimumSizeHint() << w.form->size();
                for (const char *name : {"CostPanel", "SavingsPanel", "PaybackPanel"})
                    if (page == 2)
                        qInfo() << name << w.child(name)->minimumSizeHint();
            }
            pictures.keep(picture,
                          QStringLiteral("analysis-%1-page%2.png").arg(QLatin1String(applicationKindText(kind))).arg(page));
        }
        EXPECT_TRUE(w.messages.shown().empty());
        if (kind == ApplicationKind::Fan) {
            // The duty panel with a wrong total.
            w.pages()->setCurrentIndex(1);
            w.typeAndLeave("A119", QStringLiteral("5"), "A118");
            QApplication::processEvents();
            const QImage wrong = w.form->grab().toImage();
            EXPECT_NE(wrong, dutyPage);
            pictures.keep(wrong, QStringLiteral("analysis-duty-wrong.png"));
        }
        w.form->hide();
    }
}
