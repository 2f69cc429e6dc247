#include "analysiswindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>

#include <cmath>

#include "analysis/ui/trendhistogram.h"
#include "analysis/ui/trendimportdialog.h"
#include "report/ui/chartview.h"
#include "support/modaldriver.h"
#include "support/scripteddialogs.h"

namespace {

// Two days of hourly rows: 0–5 h off, 6–11 h at 50 %, 12–17 h at 100 %, 18–23 h at 80 % speed.
QString writeTrend(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("trend.csv"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Time,Fan Speed,kW\n");
    for (int hour = 0; hour < 48; ++hour) {
        const int h = hour % 24;
        const int speed = h < 6 ? 0 : h < 12 ? 50 : h < 18 ? 100 : 80;
        f.write(QStringLiteral("2024-06-%1 %2:00,%3,%4\n")
                    .arg(3 + hour / 24, 2, 10, QLatin1Char('0'))
                    .arg(h, 2, 10, QLatin1Char('0'))
                    .arg(speed)
                    .arg(speed == 0 ? 0.0 : 2 + 30 * std::pow(speed / 100.0, 3))
                    .toUtf8());
    }
    return path;
}

struct TrendWindow : AnalysisWindow
{
    ScriptedDialogs dialogs;
    QString trend = writeTrend(dir);

    TrendWindow()
    {
        state.dialogs = &dialogs;
        dialogs.onOpen = [this](const FileDialogRequest &request) {
            EXPECT_EQ(request.kind, FileDialogKind::Trend);
            return trend;
        };
        show();
        pages()->setCurrentIndex(2);
    }
    QString duty() const
    {
        QStringList values;
        for (int p = ParameterTable::FirstDutyPosition; p < ParameterTable::FirstDutyPosition + 10; ++p)
            values << QString::number(state.project.parameters.value(p));
        return values.join(QLatin1Char(' '));
    }
};

TEST(TrendImport, ApplyPutsTheTrendsDutyCycleAndHoursIntoTheProject)
{
    TrendWindow w;
    const QString before = w.duty();
    ModalDriver driver;
    driver.on("TrendImportDialog", [](QWidget *d) {
        FindChild<QPushButton>(d, "TrendBrowse")->click();
        // The columns offered from the header, the speed and power guessed from their names.
        EXPECT_EQ(FindChild<QComboBox>(d, "TrendValueColumn")->currentText(), QStringLiteral("Fan Speed"));
        EXPECT_EQ(FindChild<QComboBox>(d, "TrendPowerColumn")->currentText(), QStringLiteral("kW"));
        EXPECT_FALSE(FindChild<QPushButton>(d, "TrendApply")->isEnabled());
        FindChild<QPushButton>(d, "TrendRead")->click();
        const QString stats = FindChild<QLabel>(d, "TrendStatistics")->text();
        // Thousands grouped by the program's separator, as in the Measured tab.
        EXPECT_TRUE(stats.contains(QStringLiteral("Span 48.0 h, running 36.0 h; 6,570 running hours a year")))
            << stats.toStdString();
        EXPECT_TRUE(stats.contains(QStringLiteral("P = 2.000 + 30.000 x³ kW, R² 1.0000"))) << stats.toStdString();
        // The default project's 150 HP fan draws far more than the trend's 32 kW: not calibrated.
        EXPECT_TRUE(stats.contains(QStringLiteral("Against the model's drive: NMBE -"))) << stats.toStdString();
        EXPECT_TRUE(stats.contains(QStringLiteral("(hourly limits ±10 % and 30 %: not met)"))) << stats.toStdString();
        FindChild<QCheckBox>(d, "TrendSetHours")->setChecked(true);
        FindChild<QPushButton>(d, "TrendApply")->click();
    });
    w.button("ImportTrendButton")->click();
    EXPECT_TRUE(driver.done());
    EXPECT_NE(w.duty(), before);
    EXPECT_EQ(w.duty(), QStringLiteral("34 0 33 0 0 33 0 0 0 0"));
    // 36 of 48 hours: 6570 h a year, offered as 20 h × 7 days × 47 weeks.
    EXPECT_EQ(w.field("A101")->text(), QStringLiteral("20"));
    EXPECT_EQ(w.field("A103")->text(), QStringLiteral("47"));
    EXPECT_EQ(w.state.project.parameters.value(1), 20.0f);
    EXPECT_TRUE(w.state.project.modified);
    EXPECT_EQ(w.state.project.engineering.source(ProjectInput::DutyCycle), InputSource::Measured);
    EXPECT_EQ(w.state.project.engineering.source(ProjectInput::Hours), InputSource::Measured);
    // The project keeps the trend's summary, with the fit and the savings on its model.
    ASSERT_TRUE(w.state.project.measured);
    const TrendSummary &kept = *w.state.project.measured;
    EXPECT_EQ(kept.fileName, QStringLiteral("trend.csv"));
    EXPECT_EQ(kept.rows, 48);
    EXPECT_DOUBLE_EQ(kept.runningHours, 36);
    ASSERT_TRUE(kept.fit);
    EXPECT_NEAR(kept.fit->beta1, 30, 1e-9);
    EXPECT_TRUE(kept.calibration);
    ASSERT_TRUE(kept.savings);
    EXPECT_EQ(kept.savings->baseline, QStringLiteral("damper"));
    EXPECT_EQ(kept.savings->confidence, 0.9);
}

TEST(TrendImport, CancelChangesNothing)
{
    TrendWindow w;
    const QString before = w.duty();
    const bool modified = w.state.project.modified;
    ModalDriver driver;
    driver.on("TrendImportDialog", [](QWidget *d) {
        FindChild<QPushButton>(d, "TrendBrowse")->click();
        FindChild<QPushButton>(d, "TrendRead")->click();
        FindChild<QPushButton>(d, "TrendCancel")->click();
    });
    w.button("ImportTrendButton")->click();
    EXPECT_EQ(w.duty(), before);
    EXPECT_EQ(w.state.project.modified, modified);
    EXPECT_FALSE(w.state.project.measured);
}

TEST(TrendImport, AnUnusableTrendIsToldAndCannotBeApplied)
{
    TrendWindow w;
    QFile f(w.trend);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("Time,Fan Speed\nyesterday,50\n");
    f.close();
    w.messages.expect(MessageAnswer::Ok);
    ModalDriver driver;
    driver.on("TrendImportDialog", [](QWidget *d) {
        FindChild<QPushButton>(d, "TrendBrowse")->click();
        FindChild<QPushButton>(d, "TrendRead")->click();
        EXPECT_FALSE(FindChild<QPushButton>(d, "TrendApply")->isEnabled());
        FindChild<QPushButton>(d, "TrendCancel")->click();
    });
    w.button("ImportTrendButton")->click();
    EXPECT_TRUE(driver.done());
    ASSERT_EQ(w.messages.shown().size(), 1u);
    EXPECT_EQ(w.messages.shown()[0].kind, MessageKind::Error);
    EXPECT_EQ(w.messages.shown()[0].text,
              QStringLiteral("The trend \"%1\" cannot be used: the file has no usable row: 1 row could not be read "
                             "(line 2).")
                  .arg(w.trend));
}

TEST(TrendImport, APathTypedOrPastedIsReadAsABrowsedOne)
{
    TrendWindow w;
    const QString missing = w.dir.filePath(QStringLiteral("no-such-trend.csv"));
    w.messages.expect(MessageAnswer::Ok);
    ModalDriver driver;
    driver.on("TrendImportDialog", [&w, &missing](QWidget *d) {
        auto *file = FindChild<QLineEdit>(d, "TrendFile");
        auto *read = FindChild<QPushButton>(d, "TrendRead");
        EXPECT_FALSE(read->isEnabled());
        // A path that does not lead to a file is told, and nothing can be applied.
        file->setFocus();
        QTest::keyClicks(file, missing);
        EXPECT_TRUE(read->isEnabled());
        QTest::keyClick(file, Qt::Key_Return);
        EXPECT_EQ(FindChild<QComboBox>(d, "TrendValueColumn")->count(), 0);
        // The right path pasted over it: Read Trend takes it without Return.
        file->selectAll();
        file->insert(w.trend);
        read->click();
        EXPECT_EQ(FindChild<QComboBox>(d, "TrendValueColumn")->currentText(), QStringLiteral("Fan Speed"));
        EXPECT_TRUE(FindChild<QLabel>(d, "TrendStatistics")->text().contains(QStringLiteral("Span 48.0 h")));
        // The value against time shows beside the histogram before anything is applied.
        auto *chart = FindChild<ChartView>(d, "TrendValueChart");
        EXPECT_TRUE(chart->isVisible());
        EXPECT_EQ(chart->model().title, QStringLiteral("Speed against Time"));
        // The dialog grows to fit the wrapped statistics: they stand below the charts, not over them.
        QApplication::processEvents();
        EXPECT_GE(FindChild<QLabel>(d, "TrendStatistics")->geometry().top(), chart->geometry().bottom());
        EXPECT_TRUE(FindChild<QPushButton>(d, "TrendApply")->isEnabled());
        // Editing the path again makes the figures shown stale.
        QTest::keyClick(file, Qt::Key_Backspace);
        EXPECT_FALSE(FindChild<QPushButton>(d, "TrendApply")->isEnabled());
        FindChild<QPushButton>(d, "TrendCancel")->click();
    });
    w.button("ImportTrendButton")->click();
    EXPECT_TRUE(driver.done());
    ASSERT_EQ(w.messages.shown().size(), 1u);
    EXPECT_TRUE(w.messages.shown()[0].text.startsWith(QStringLiteral("The trend \"%1\" cannot be read: ").arg(missing)))
        << w.messages.shown()[0].text.toStdString();
    EXPECT_FALSE(w.state.project.measured);
}

} // namespace
