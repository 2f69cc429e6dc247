#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "engineeringwindowfixture.h"
#include "analysis/ui/engineeringwindow.h"
#include "analysis/ui/tariffschedulegrid.h"
#include "engine/engineeringanalysis.h"
#include "engine/engineeringtexts.h"
#include "support/scripteddialogs.h"

namespace {

// The engineering window of a pump project on its tariff page.
struct TariffPageFixture : EngineeringWindowFixture
{
    TariffPageFixture() : EngineeringWindowFixture(ApplicationKind::Pump) { open(QSize(1400, 900), "EngTariffPage"); }
    const EngineeringMethodResult &drive() const { return *window->data()->results.method(EngineeringMethod::Drive); }
    // The bills table's cell of a month (12: the year) and a method's column (1: the first).
    QString bill(int row, int column) const { return in<QTableWidget>("EngTariffBills")->item(row, column)->text(); }
    std::vector<double> list(EngineeringKey key) const { return state.project.engineering.list(key); }
};

std::vector<double> day(int from, int to, double inside, double outside)
{
    std::vector<double> hours;
    for (int h = 0; h < TariffHours; ++h)
        hours.push_back(h >= from && h < to ? inside : outside);
    return hours;
}

} // namespace

// Periods painted with the mouse, a price typed per period, running hours painted with the keys:
// the figures, the bills table and the chart follow each change.
TEST(EngineeringTariffPage, PaintedHoursAndPricesFollowTheBills)
{
    TariffPageFixture w;
    const double flatBill = w.drive().billCost;
    EXPECT_EQ(w.bill(TariffMonths, 2), moneyText(flatBill, QLatin1Char(',')));
    w.in<QComboBox>("ENG_TARIFF")->setCurrentIndex(1);
    EXPECT_EQ(w.state.project.engineering.value(EngineeringKey::Tariff), 1);
    EXPECT_EQ(w.drive().billCost, flatBill); // one period at the project's price: the same bill

    // Weekdays 12:00 to 20:00 dragged into period 2, priced higher than period 1.
    auto *grid = w.in<TariffScheduleGrid>("EngTariffGrid");
    w.in<QSpinBox>("EngTariffBrush")->setValue(2);
    QTest::mousePress(grid, Qt::LeftButton, {}, grid->cellRect(0, 12).center());
    for (int hour = 13; hour < 20; ++hour)
        QTest::mouseMove(grid, grid->cellRect(0, hour).center());
    QTest::mouseRelease(grid, Qt::LeftButton, {}, grid->cellRect(0, 19).center());
    EXPECT_EQ(w.list(EngineeringKey::EnergyWeekday), day(12, 20, 2, 1));
    EXPECT_EQ(w.list(EngineeringKey::EnergyWeekend), day(0, 24, 1, 1));
    auto *prices = w.in<QLineEdit>("ENG_ENERGYPRICE");
    prices->setFocus();
    QTest::keyClicks(prices, QStringLiteral("0.05;0.4"));
    QTest::keyClick(prices, Qt::Key_Return);
    EXPECT_EQ(w.list(EngineeringKey::EnergyPrices), (std::vector<double>{0.05, 0.4}));
    const double touBill = w.drive().billCost;
    EXPECT_NE(touBill, flatBill);
    EXPECT_EQ(w.bill(TariffMonths, 2), moneyText(touBill, QLatin1Char(',')));
    EXPECT_EQ(w.bill(0, 2), moneyText(w.drive().bills[0].total(), QLatin1Char(',')));

    // The weekend stands: the running layer painted with the keys, 0 across the weekend row.
    w.in<QComboBox>("EngTariffLayer")->setCurrentIndex(2);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Home);
    for (int hour = 0; hour < TariffHours; ++hour)
        QTest::keyClick(grid, Qt::Key_0);
    EXPECT_EQ(w.list(EngineeringKey::RunWeekend), day(0, 24, 0, 0));
    EXPECT_EQ(w.in<QSpinBox>("EngTariffBrush")->value(), 0);
    // Fewer off-peak weekend hours: more of the year's kWh at the on-peak price.
    EXPECT_GT(w.drive().billCost, touBill);

    // By month: one month's weekday and weekend rows at a time, January first; painting January's
    // weekday row keeps the other months.
    w.in<QComboBox>("EngTariffLayer")->setCurrentIndex(0);
    auto *month = w.in<QComboBox>("EngTariffMonth");
    EXPECT_FALSE(month->isEnabled());
    w.in<QCheckBox>("EngTariffByMonth")->setChecked(true);
    EXPECT_TRUE(month->isEnabled());
    EXPECT_EQ(month->currentText(), QStringLiteral("January"));
    EXPECT_EQ(grid->rowCount(), 2);
    w.in<QSpinBox>("EngTariffBrush")->setValue(1);
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(0, 12).center());
    std::vector<double> months = w.list(EngineeringKey::EnergyWeekday);
    ASSERT_EQ(months.size(), 288u);
    EXPECT_EQ(months[12], 1);
    EXPECT_EQ(months[24 + 12], 2);
    // June's weekday row, its 15:00 hour, with the keys: only June changes.
    month->setCurrentText(QStringLiteral("June"));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Up);
    QTest::keyClick(grid, Qt::Key_End);
    for (int hour = 23; hour > 15; --hour)
        QTest::keyClick(grid, Qt::Key_Left);
    QTest::keyClick(grid, Qt::Key_3);
    months = w.list(EngineeringKey::EnergyWeekday);
    EXPECT_EQ(months[5 * 24 + 15], 3);
    EXPECT_EQ(months[4 * 24 + 15], 2);
    EXPECT_EQ(months[6 * 24 + 15], 2);
    // All months: the twenty-four rows.
    month->setCurrentIndex(0);
    EXPECT_EQ(grid->rowCount(), 24);
    w.in<QSpinBox>("EngTariffBrush")->setValue(1);
    w.in<QCheckBox>("EngTariffByMonth")->setChecked(false);
    EXPECT_EQ(w.list(EngineeringKey::EnergyWeekday).size(), 24u);
    EXPECT_TRUE(w.state.project.modified);
}

// Import Rate... reads the rate database's export into the page; a file that gives no rate is
// said so and changes nothing.
TEST(EngineeringTariffPage, ImportRateTakesTheWholeRateOrNothing)
{
    TariffPageFixture w;
    ScriptedDialogs dialogs;
    w.state.dialogs = &dialogs;
    const QString rate = QStringLiteral(PELNIX_SOURCE_DIR "/tests/data/ratecases/two-period/rate.json");
    dialogs.onOpen = [&](const FileDialogRequest &request) {
        EXPECT_EQ(request.kind, FileDialogKind::RateImport);
        return rate;
    };
    w.in<QPushButton>("EngTariffImport")->click();
    EXPECT_EQ(w.state.project.engineering.value(EngineeringKey::Tariff), 1);
    EXPECT_EQ(w.list(EngineeringKey::EnergyWeekday), day(12, 20, 2, 1));
    EXPECT_EQ(w.list(EngineeringKey::EnergyPrices), (std::vector<double>{0.065, 0.145}));
    EXPECT_EQ(w.in<QLineEdit>("ENG_ENERGYPRICE")->text(), QStringLiteral("0.065;0.145"));
    EXPECT_EQ(w.in<QLineEdit>("ENG_FIXED")->text(), QStringLiteral("45"));
    EXPECT_TRUE(w.in<QLabel>("EngTariffNote")->text().contains(QStringLiteral("tiers are not modelled")));
    EXPECT_EQ(w.drive().fixedCost, 540);

    const EngineeringSettings before = w.state.project.engineering;
    const QString partial = w.dir.filePath(QStringLiteral("partial.json"));
    {
        QFile f(partial);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"({"energyratestructure": [[{"rate": 0.1}]]})");
    }
    dialogs.onOpen = [&](const FileDialogRequest &) { return partial; };
    w.messages.expect(MessageAnswer::Ok);
    w.in<QPushButton>("EngTariffImport")->click();
    ASSERT_EQ(w.messages.shown().size(), 1u);
    EXPECT_EQ(w.messages.shown()[0].kind, MessageKind::Error);
    EXPECT_TRUE(w.messages.shown()[0].text.endsWith(
        QStringLiteral("The rate file lacks energyweekdayschedule, energyweekendschedule.")))
        << w.messages.shown()[0].text.toStdString();
    EXPECT_EQ(w.state.project.engineering, before);
}

// A published rate with seasons: the page turns to the schedule by month, and every method's
// bill carries the customer charge.
TEST(EngineeringTariffPage, ImportingASeasonalRateShowsItByMonth)
{
    TariffPageFixture w;
    ScriptedDialogs dialogs;
    w.state.dialogs = &dialogs;
    dialogs.onOpen = [&](const FileDialogRequest &) {
        return QStringLiteral(PELNIX_SOURCE_DIR "/tests/data/ratecases/sce-gs2-tou-b/rate.json");
    };
    w.in<QPushButton>("EngTariffImport")->click();
    EXPECT_TRUE(w.in<QCheckBox>("EngTariffByMonth")->isChecked());
    EXPECT_EQ(w.list(EngineeringKey::EnergyWeekday).size(), 288u);
    EXPECT_EQ(w.in<QLineEdit>("ENG_FIXED")->text(), QStringLiteral("259.2"));
    EXPECT_EQ(w.drive().fixedCost, 259.2 * 12);
    if (const QByteArray shot = qgetenv("PELNIX_TARIFF_SHOT"); !shot.isEmpty()) {
        QApplication::processEvents();
        w.window->grab().save(QString::fromLocal8Bit(shot));
    }
    EXPECT_TRUE(w.messages.shown().empty());
}
