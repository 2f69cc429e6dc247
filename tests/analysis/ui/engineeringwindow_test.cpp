#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

#include "engineeringwindowfixture.h"
#include "analysis/ui/analysisfield.h"
#include "analysis/ui/engineeringwindow.h"
#include "data/projectfile.h"
#include "support/applicationkindtext.h"
#include "support/mnemonics.h"
#include "support/scripteddialogs.h"
#include "support/testpictures.h"
#include "engine/engineeringtexts.h"
#include "engine/estimationservice.h"
#include "report/engineeringcharts.h"
#include "setup/engineeringdefaults.h"
#include "report/engineeringreport.h"
#include "report/ui/chartview.h"
#include "support/pumpyeartrend.h"

namespace {

// The engineering window over the analysis window's default project.
struct EngineeringFixture : EngineeringWindowFixture
{
    explicit EngineeringFixture(ApplicationKind kind = ApplicationKind::Fan) : EngineeringWindowFixture(kind) { open(); }

    void typeInto(const char *name, const QString &text)
    {
        QLineEdit *f = in<QLineEdit>(name);
        f->setFocus(Qt::MouseFocusReason);
        f->selectAll();
        QTest::keyClicks(f, text);
    }
    void leave() { in("EngUnits")->setFocus(Qt::TabFocusReason); }

    // A cell of the on-screen table by figure name and column (1: the first method).
    QString cell(const QString &figure, int column) const
    {
        auto *table = in<QTableWidget>("EngResults");
        for (int r = 0; r < table->rowCount(); ++r)
            if (table->item(r, 0) && table->item(r, 0)->text() == figure)
                return table->item(r, column) ? table->item(r, column)->text() : QString();
        ADD_FAILURE() << "no row " << figure.toStdString();
        return {};
    }
    // The column of a method in the table.
    int column(EngineeringMethod method) const
    {
        const auto &methods = window->data()->results.methods;
        for (size_t i = 0; i < methods.size(); ++i)
            if (methods[i].method == method)
                return static_cast<int>(i) + 1;
        return -1;
    }
    // The analysis computed apart from the window, from the same project.
    EngineeringAnalysis expected() const
    {
        EstimationResults results;
        EstimationPage page;
        EXPECT_TRUE(EstimationService(state.options, state.thousandSep()).run(state.project, results, page).estimated());
        return AnalyzeEstimatedProject(state.project.kind, results, state.options, state.project.engineering);
    }
};

} // namespace

TEST(EngineeringWindow, InputsAreTheProjectsChangesMarkItModifiedAndComeBackAfterSaveAndOpen)
{
    EngineeringFixture w(ApplicationKind::Pump);
    EXPECT_EQ(w.in<QLineEdit>("ENG_STATIC")->text(), QStringLiteral("0"));
    EXPECT_EQ(w.in<QLineEdit>("ENG_PEAKFLOW")->text(), QString()); // the highest step with duty
    EXPECT_FALSE(w.state.project.modified);

    w.typeInto("ENG_STATIC", QStringLiteral("40"));
    w.typeInto("ENG_DISCOUNT", QStringLiteral("7.5"));
    w.in<QCheckBox>("ENG_DRIVEPL")->click();
    w.leave();
    EXPECT_TRUE(w.state.project.modified);
    EXPECT_EQ(w.state.project.engineering.value(EngineeringKey::StaticHead), 40);
    EXPECT_EQ(w.state.project.engineering.value(EngineeringKey::DiscountRate), 7.5);
    EXPECT_EQ(w.state.project.engineering.value(EngineeringKey::DrivePartLoad), 0);

    // Saved with the project, read back, shown again by a new window.
    const QString path = w.dir.filePath(QStringLiteral("pump.PXF"));
    ProjectTexts texts;
    ASSERT_TRUE(WriteProjectFile(path, QStringLiteral("PUMP"), w.state.project.parameters, texts,
                                 ProjectWriteMode::Replace, w.state.project.engineering)
                    .ok);
    ParameterTable params;
    params.DefineParameters(w.messages);
    const ProjectReadResult read = ReadProjectFile(path, true, params, texts, [](const auto &) { return true; });
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.engineering, w.state.project.engineering);

    EngineeringFixture reopened(ApplicationKind::Pump);
    reopened.state.project.engineering = read.engineering;
    reopened.window->loadProject();
    EXPECT_EQ(reopened.in<QLineEdit>("ENG_STATIC")->text(), QStringLiteral("40"));
    EXPECT_EQ(reopened.in<QLineEdit>("ENG_DISCOUNT")->text(), QStringLiteral("7.5"));
    EXPECT_FALSE(reopened.in<QCheckBox>("ENG_DRIVEPL")->isChecked());
    EXPECT_TRUE(reopened.in<QCheckBox>("ENG_MOTORPL")->isChecked());
    EXPECT_FALSE(reopened.state.project.modified);
}

TEST(EngineeringWindow, FiguresAndChartsFollowEveryKeyTyped)
{
    EngineeringFixture w(ApplicationKind::Pump);
    const int vfd = w.column(EngineeringMethod::Drive);
    const QString before = w.cell(QStringLiteral("Energy kWh/Year"), vfd);
    const auto power = w.in<ChartView>("EngPowerChart");
    const auto curves = [&] {
        QVector<QPointF> all;
        for (const ChartSeries &line : power->model().lines)
            all += line.points;
        return all;
    };
    const QVector<QPointF> curvesBefore = curves();
    ASSERT_FALSE(curvesBefore.isEmpty());

    // Not yet left: the figures already show the value typed.
    w.typeInto("ENG_STATIC", QStringLiteral("40"));
    const EngineeringAnalysis now = w.expected();
    EXPECT_NE(w.cell(QStringLiteral("Energy kWh/Year"), vfd), before);
    EXPECT_EQ(w.cell(QStringLiteral("Energy kWh/Year"), vfd),
              figureText(now.results.method(EngineeringMethod::Drive)->kwh, 0, w.state.thousandSep()));
    EXPECT_EQ(w.window->table().rows, BuildEngineeringTable(now, PowerUnit::Horsepower, w.state.thousandSep()).rows);
    EXPECT_NE(curves(), curvesBefore); // the drive's curve rises with static head
    EXPECT_EQ(w.in<ChartView>("EngCashFlowChart")->model().title, cashFlowChart(now.inputs, now.results).title);
    EXPECT_TRUE(w.messages.shown().empty());
}

TEST(EngineeringWindow, LeavingAFieldRepairsItWithABeepAsTheAnalysisWindowDoes)
{
    struct Case
    {
        const char *field;
        QString typed;
        QString shown;
        int beeps;
    };
    const Case cases[] = {
        {"ENG_STATIC", QStringLiteral("95"), QStringLiteral("90"), 1},
        {"ENG_LOAD", QStringLiteral("5"), QStringLiteral("10"), 1},
        {"ENG_ESCAL", QStringLiteral("-12"), QStringLiteral("-10"), 1},
        {"ENG_PEAKFLOW", QStringLiteral("35"), QStringLiteral("40"), 0},
        {"ENG_PEAKFLOW", QString(), QString(), 0},
        {"ENG_YEARS", QStringLiteral("12.4"), QStringLiteral("12"), 0},
        {"ENG_CO2", QStringLiteral("0.4"), QStringLiteral("0.4"), 0},
    };
    for (const Case &c : cases) {
        EngineeringFixture w;
        w.typeInto(c.field, c.typed);
        w.leave();
        EXPECT_EQ(w.in<QLineEdit>(c.field)->text(), c.shown) << c.field << " typed " << c.typed.toStdString();
        EXPECT_EQ(w.messages.beeps(), c.beeps) << c.field;
    }
    // Letters never reach a field.
    EngineeringFixture w;
    w.typeInto("ENG_DEMAND", QStringLiteral("1a2"));
    EXPECT_EQ(w.in<QLineEdit>("ENG_DEMAND")->text(), QStringLiteral("12"));
}

TEST(EngineeringWindow, PowerInHorsepowerOrKilowatts)
{
    EngineeringFixture w;
    const int noControl = w.column(EngineeringMethod::NoControl);
    const double peakKw = w.window->data()->results.method(EngineeringMethod::NoControl)->peakKw;
    const double shaftKw = w.window->data()->results.method(EngineeringMethod::NoControl)->steps[0].shaftKw;
    // The peak is billed per kW: in kW whichever unit the powers are shown in.
    EXPECT_EQ(w.cell(QStringLiteral("Peak Demand kW"), noControl), figureText(peakKw, 1, w.state.thousandSep()));
    EXPECT_EQ(w.cell(QStringLiteral("Shaft Power at Peak HP"), noControl),
              figureText(shaftKw / 0.746, 1, w.state.thousandSep()));
    EXPECT_TRUE(w.in<QLabel>("EngMotorPower")->text().contains(QStringLiteral(" HP shaft")));
    w.in<QComboBox>("EngUnits")->setCurrentIndex(1);
    EXPECT_EQ(w.cell(QStringLiteral("Peak Demand kW"), noControl), figureText(peakKw, 1, w.state.thousandSep()));
    EXPECT_EQ(w.cell(QStringLiteral("Shaft Power at Peak kW"), noControl), figureText(shaftKw, 1, w.state.thousandSep()));
    EXPECT_TRUE(w.in<QLabel>("EngMotorPower")->text().contains(QStringLiteral(" kW shaft")));
    // Money does not change with the unit.
    EXPECT_EQ(w.cell(QStringLiteral("Total Cost $/Yr"), noControl),
              moneyText(w.window->data()->results.method(EngineeringMethod::NoControl)->totalCost, w.state.thousandSep()));
}

TEST(EngineeringWindow, TheStandardEstimateStandsBesideEachMethodWithTheDifference)
{
    for (ApplicationKind kind : {ApplicationKind::Fan, ApplicationKind::Pump}) {
        EngineeringFixture w(kind);
        // The model reduced to the standard's assumptions gives the standard's figures.
        for (const char *name : {"ENG_MOTORPL", "ENG_DRIVEPL"})
            w.in<QCheckBox>(name)->click();
        const EngineeringAnalysis &data = *w.window->data();
        for (const EngineeringMethodResult &m : data.results.methods) {
            const int col = w.column(m.method);
            // The valve and the damper follow the machine's curve, not the standard's table.
            if (m.method == EngineeringMethod::Valve || m.method == EngineeringMethod::Damper)
                continue;
            EXPECT_EQ(w.cell(QStringLiteral("Standard Estimate $/Yr"), col),
                      moneyText(data.standardCost[static_cast<size_t>(m.method)], w.state.thousandSep()));
            // Equal up to the standard's rounding of each step's cost per hour to cents.
            const QString diff = w.cell(QStringLiteral("Difference to Standard"), col);
            ASSERT_TRUE(diff.endsWith(QStringLiteral(" %"))) << diff.toStdString();
            EXPECT_LE(std::abs(diff.chopped(2).toDouble()), 0.2)
                << "kind " << kind << " " << engineeringMethodKey(m.method) << " " << diff.toStdString();
        }
        // Static head: the cube law understated what the drive draws.
        w.typeInto("ENG_STATIC", QStringLiteral("40"));
        const QString diff = w.cell(QStringLiteral("Difference to Standard"), w.column(EngineeringMethod::Drive));
        EXPECT_FALSE(diff.startsWith(QLatin1Char('-'))) << diff.toStdString();
        EXPECT_NE(diff, QStringLiteral("0.0 %"));
        // The drive is not compared with itself.
        EXPECT_EQ(w.cell(QStringLiteral("NPV $"), w.column(EngineeringMethod::Drive)), QString());
    }
}

TEST(EngineeringWindow, ReturnAboveTheHighestRateSoughtShowsAsAboveAThousandPercent)
{
    EngineeringFixture w;
    EngineeringAnalysis data = *w.window->data();
    data.inputs.driveCost = 1; // pays back a thousand-fold within the first year
    data.inputs.incentivePerHp = 0;
    data.results = AnalyzeEngineering(data.inputs);
    const EngineeringTable table = BuildEngineeringTable(data, PowerUnit::Horsepower, QLatin1Char(','));
    for (const QStringList &row : table.rows)
        if (row.first() == QLatin1String("IRR")) {
            EXPECT_EQ(row.at(w.column(EngineeringMethod::NoControl)), QStringLiteral("> 1000 %"));
        }
}

TEST(EngineeringWindow, TableToClipboardAndCsvAndHelpOnF1)
{
    EngineeringFixture w;
    w.in<QPushButton>("EngCopy")->click();
    const QString tsv = QApplication::clipboard()->text();
    EXPECT_EQ(tsv, EngineeringTableTsv(w.window->table()));
    EXPECT_TRUE(tsv.startsWith(QStringLiteral("Figure\t")));
    EXPECT_EQ(tsv.count(QStringLiteral("\r\n")), static_cast<qsizetype>(w.window->table().rows.size() + 1));

    ScriptedDialogs dialogs;
    w.state.dialogs = &dialogs;
    const QString target = w.dir.filePath(QStringLiteral("analysis.csv"));
    dialogs.onSave = [&](const FileDialogRequest &request) {
        EXPECT_EQ(request.kind, FileDialogKind::TableExport);
        return target;
    };
    w.in<QPushButton>("EngExport")->click();
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds numbers a spreadsheet reads (units in the row names), not the window's text.
    const QByteArray csv = file.readAll();
    EXPECT_EQ(csv, EngineeringTableCsv(BuildEngineeringTable(*w.window->data(), PowerUnit::Horsepower,
                                                             w.state.thousandSep(), TableText::PlainNumbers)));
    EXPECT_FALSE(csv.contains('$' + QByteArray("1"))) << csv.constData();
    bool sawMoney = false;
    for (const QByteArray &line : csv.split('\n'))
        if (line.startsWith("Energy Cost $/Yr,") || line.startsWith("NPV $,")) {
            sawMoney = true;
            for (const QByteArray &cell : line.trimmed().split(',').mid(1)) {
                bool ok = cell.isEmpty();
                if (!ok)
                    cell.toDouble(&ok);
                EXPECT_TRUE(ok) << line.constData();
            }
        }
    EXPECT_TRUE(sawMoney);

    // An output that cannot be written is said so, and nothing is left behind.
    const QString missing = w.dir.filePath(QStringLiteral("no/such/folder/analysis.csv"));
    dialogs.onSave = [&](const FileDialogRequest &) { return missing; };
    w.messages.expect(MessageAnswer::Ok);
    w.in<QPushButton>("EngExport")->click();
    ASSERT_EQ(w.messages.shown().size(), 1u);
    EXPECT_EQ(w.messages.shown()[0].kind, MessageKind::Error);
    EXPECT_FALSE(QFile::exists(missing));

    QTest::keyClick(w.window.get(), Qt::Key_F1);
    EXPECT_EQ(w.help.topics, QStringList{QStringLiteral("ENGINEERING")});
}

TEST(EngineeringWindow, OpensFromTheEstimationPageWithTheFieldsCommitted)
{
    AnalysisWindow w;
    const auto values = [&] {
        std::vector<float> v;
        for (int p = 0; p <= ParameterTable::Capacity; ++p)
            v.push_back(w.state.project.parameters.value(p));
        return v;
    };
    const std::vector<float> before = values();
    std::vector<float> seen;
    w.form->setEngineeringCommand([&] { seen = values(); });
    w.show();
    w.pages()->setCurrentIndex(1);
    w.type("A101", QStringLiteral("20"));
    w.pages()->setCurrentIndex(2);
    w.button("EngineeringButton")->click();
    // The value typed, still in its field, is what the analysis reads from the project.
    ASSERT_EQ(seen.size(), before.size());
    int changed = 0;
    for (size_t p = 0; p < seen.size(); ++p)
        if (seen[p] != before[p]) {
            ++changed;
            EXPECT_FLOAT_EQ(seen[p], 20.0f);
        }
    EXPECT_EQ(changed, 1);
}

TEST(EngineeringWindow, SaveAsDefaultsKeepsTheInputsForNewProjectsAndDefaultsBringsThemBack)
{
    EngineeringFixture w;
    w.typeInto("ENG_CARBON", QStringLiteral("80"));
    w.leave();
    w.in<QPushButton>("EngSaveDefaults")->click();
    EXPECT_EQ(LoadEngineeringDefaults(w.store).value(EngineeringKey::CarbonPrice), 80);

    w.typeInto("ENG_CARBON", QStringLiteral("5"));
    w.typeInto("ENG_STATIC", QStringLiteral("30"));
    w.leave();
    w.state.project.modified = false;
    w.in<QPushButton>("EngDefaults")->click();
    EXPECT_EQ(w.in<QLineEdit>("ENG_CARBON")->text(), QStringLiteral("80"));
    EXPECT_EQ(w.in<QLineEdit>("ENG_STATIC")->text(), QStringLiteral("0"));
    EXPECT_EQ(w.state.project.engineering, LoadEngineeringDefaults(w.store));
    EXPECT_TRUE(w.state.project.modified);
    EXPECT_TRUE(w.messages.shown().empty());
}

// What the reader must know besides the figures: no static head is the most optimistic case; a
// high static share makes the comparison with the inlet vane's table doubtful; where each method
// runs outside its preferred region.
TEST(EngineeringWindow, NotesSayWhatTheFiguresAssumeAndWhereTheMachineLeavesItsPreferredRegion)
{
    const TestPictures pictures;
    EngineeringFixture w(ApplicationKind::Fan);
    auto *notes = w.in<QLabel>("EngNotes");
    EXPECT_TRUE(notes->isVisible());
    EXPECT_TRUE(notes->text().contains(QStringLiteral("most optimistic"))) << notes->text().toStdString();
    EXPECT_EQ(w.cell(QStringLiteral("Outside Preferred Region"), w.column(EngineeringMethod::Damper)),
              QStringLiteral("10\u201360 %"));
    EXPECT_EQ(w.cell(QStringLiteral("Outside Preferred Region"), w.column(EngineeringMethod::Drive)),
              QStringLiteral("none"));
    EXPECT_EQ(w.cell(QStringLiteral("Outside Preferred Region"), w.column(EngineeringMethod::InletVane)),
              QStringLiteral("\u2013"));
    pictures.keep(w.window->grab(), QStringLiteral("engineering-static0.png"));

    w.typeInto("ENG_STATIC", QStringLiteral("40"));
    EXPECT_FALSE(notes->text().contains(QStringLiteral("most optimistic")));
    EXPECT_TRUE(notes->text().contains(QStringLiteral("Static pressure above 30 %: the comparison with")))
        << notes->text().toStdString();
    EXPECT_NE(w.cell(QStringLiteral("Outside Preferred Region"), w.column(EngineeringMethod::Drive)),
              QStringLiteral("none"));
    w.in<QTabWidget>("EngCharts")->setCurrentIndex(2);
    pictures.keep(w.window->grab(), QStringLiteral("engineering-static40.png"));
}

// A project the standard estimate refuses has no figures: the window says why and offers no table
// to copy or export.
TEST(EngineeringWindow, WithoutFiguresTheNoteSaysWhyAndTheTableCannotBeCopied)
{
    EngineeringFixture w(ApplicationKind::Pump);
    EXPECT_TRUE(w.in<QPushButton>("EngCopy")->isEnabled());
    w.state.project.setKind(ApplicationKind::None);
    w.window->loadProject();
    EXPECT_FALSE(w.window->data());
    EXPECT_TRUE(w.in<QLabel>("EngNote")->isVisible());
    EXPECT_TRUE(w.in<QLabel>("EngNote")->text().startsWith(QStringLiteral("No figures: ")))
        << w.in<QLabel>("EngNote")->text().toStdString();
    EXPECT_FALSE(w.in<QPushButton>("EngCopy")->isEnabled());
    EXPECT_FALSE(w.in<QPushButton>("EngExport")->isEnabled());
    w.state.project.setKind(ApplicationKind::Pump);
    w.window->loadProject();
    EXPECT_TRUE(w.in<QPushButton>("EngExport")->isEnabled());
}

// Opened with the cursor in the first input; Tab walks through every control and out of the
// table, Ctrl+Tab turns the chart tabs, and each Alt letter belongs to one control.
TEST(EngineeringWindow, TheKeyboardReachesEveryControlAndTabLeavesTheTable)
{
    EngineeringFixture w;
    QApplication::processEvents();
    QWidget *first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(qobject_cast<AnalysisField *>(first)) << first->objectName().toStdString();

    auto *table = w.in<QTableWidget>("EngResults");
    auto *charts = w.in<QTabWidget>("EngCharts");
    QStringList reached;
    for (int i = 0; i < 160; ++i) {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        const QString name = qobject_cast<QTabBar *>(focus) && charts->isAncestorOf(focus)
                                 ? QStringLiteral("EngChartTabs")
                                 : focus->objectName();
        if (!reached.contains(name))
            reached << name;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    for (const char *name : {"EngResults", "EngChartTabs", "EngCopy", "EngExport", "EngHelp", "EngClose", "EngUnits",
                             "EngDefaults", "EngSaveDefaults"})
        EXPECT_TRUE(reached.contains(QLatin1String(name)))
            << name << " not reached: " << reached.join(QLatin1Char(' ')).toStdString();
    table->setFocus(Qt::TabFocusReason);
    QTest::keyClick(table, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), table);

    const int shown = charts->currentIndex();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(charts->currentIndex(), (shown + 1) % charts->count());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(charts->currentIndex(), shown);

    EXPECT_EQ(mnemonicOf(w.in<QPushButton>("EngCopy")->text()), QLatin1Char('P'));
    EXPECT_EQ(mnemonicOf(w.in<QPushButton>("EngExport")->text()), QLatin1Char('X'));
    const QStringList clashes = clashingMnemonics(w.window.get());
    EXPECT_TRUE(clashes.isEmpty()) << clashes.join(QLatin1Char('\n')).toStdString();
}

// The motor by its class and the drive by its declared points, chosen in their groups: the inputs
// of the source not chosen are disabled, the class's efficiency shows beside the nameplate's, and
// the eight points come typed, pasted from a spreadsheet's column or read from a maker's CSV file.
TEST(EngineeringWindow, MotorClassAndDeclaredDriveInputs)
{
    EngineeringFixture w;
    auto *motorSource = w.in<QComboBox>("ENG_MOTORSRC");
    auto *poles = w.in<QComboBox>("ENG_POLES");
    EXPECT_FALSE(poles->isEnabled());
    EXPECT_TRUE(
        w.in<QLabel>("EngMotorSource")->text().startsWith(QStringLiteral("Motor efficiency 95.0 % from the nameplate")));
    motorSource->setCurrentIndex(1);
    EXPECT_EQ(w.state.project.engineering.value(EngineeringKey::MotorSource), 1);
    EXPECT_TRUE(w.state.project.modified);
    EXPECT_TRUE(poles->isEnabled());
    const EngineeringInputs &in = w.window->data()->inputs;
    EXPECT_EQ(in.motorEfficiency, *in.classEfficiency);
    const QString motorLine = w.in<QLabel>("EngMotorSource")->text();
    EXPECT_TRUE(motorLine.contains(QStringLiteral("from its class"))) << motorLine.toStdString();
    EXPECT_TRUE(motorLine.contains(QStringLiteral("nameplate 95.0 %"))) << motorLine.toStdString();
    w.in<QComboBox>("ENG_MOTORCLASS")->setCurrentIndex(3);
    EXPECT_TRUE(w.in<QLabel>("EngMotorSource")->text().contains(QStringLiteral("IE4, 4 poles, 50 Hz")));
    // Poles and frequency are picked from the values the classes know; the project keeps the numbers.
    auto *frequency = w.in<QComboBox>("ENG_FREQ");
    EXPECT_EQ(poles->currentText(), QStringLiteral("4"));
    EXPECT_EQ(poles->count(), 4);
    EXPECT_EQ(poles->itemText(3), QStringLiteral("8"));
    EXPECT_EQ(frequency->count(), 2);
    poles->setCurrentIndex(poles->findText(QStringLiteral("6")));
    frequency->setCurrentIndex(frequency->findText(QStringLiteral("60")));
    EXPECT_EQ(w.state.project.engineering.value(EngineeringKey::MotorPoles), 6);
    EXPECT_EQ(w.state.project.engineering.value(EngineeringKey::MotorFrequency), 60);
    EXPECT_TRUE(w.in<QLabel>("EngMotorSource")->text().contains(QStringLiteral("IE4, 6 poles, 60 Hz")));
    EXPECT_TRUE(engineeringSectionLines(w.state.project.engineering).contains(QStringLiteral("POLES=6")));
    // A 60 Hz IE4 has no published value here: the nameplate's stays, and the notes say so.
    EXPECT_TRUE(w.in<QLabel>("EngNotes")->text().contains(QStringLiteral("No published IE4 efficiency")));
    poles->setCurrentIndex(poles->findText(QStringLiteral("4")));
    frequency->setCurrentIndex(frequency->findText(QStringLiteral("50")));
    EXPECT_EQ(w.state.project.engineering.value(EngineeringKey::MotorFrequency), 50);

    // The drive: its points and rating only with the declared source, DRIVEPL only without.
    auto *points = w.in<QLineEdit>("ENG_DRIVELOSS");
    EXPECT_FALSE(points->isEnabled());
    EXPECT_FALSE(w.in<QPushButton>("ENG_DRIVELOSS_PASTE")->isEnabled());
    w.in<QComboBox>("ENG_DRIVESRC")->setCurrentIndex(1);
    EXPECT_TRUE(points->isEnabled());
    EXPECT_FALSE(w.in<QCheckBox>("ENG_DRIVEPL")->isEnabled());
    EXPECT_EQ(w.window->data()->inputs.driveDeclared, false); // no points yet
    const std::vector<double> sheet{0.6, 0.8, 1.4, 0.7, 0.95, 1.65, 1.1, 1.95};
    w.typeInto("ENG_DRIVELOSS", QStringLiteral("0.6;0.8;1.4;0.7;0.95;1.65;1.1;1.95"));
    QTest::keyClick(points, Qt::Key_Return);
    EXPECT_EQ(w.state.project.engineering.list(EngineeringKey::DriveLosses), sheet);
    EXPECT_TRUE(w.window->data()->inputs.driveDeclared);
    EXPECT_TRUE(w.in<QLabel>("EngDriveSource")->text().contains(QStringLiteral("1.95 %")))
        << w.in<QLabel>("EngDriveSource")->text().toStdString();
    // A list that is not whole is refused with a beep; the points kept stay shown.
    w.typeInto("ENG_DRIVELOSS", QStringLiteral("1;2;3"));
    QTest::keyClick(points, Qt::Key_Return);
    EXPECT_EQ(w.messages.beeps(), 1);
    EXPECT_EQ(w.state.project.engineering.list(EngineeringKey::DriveLosses), sheet);
    EXPECT_EQ(points->text(), QStringLiteral("0.6;0.8;1.4;0.7;0.95;1.65;1.1;1.95"));

    // A column copied from a spreadsheet.
    QApplication::clipboard()->setText(QStringLiteral("0.5\r\n0.7\r\n1.3\r\n0.6\r\n0.9\r\n1.6\r\n1\r\n1.9\r\n"));
    w.in<QPushButton>("ENG_DRIVELOSS_PASTE")->click();
    EXPECT_EQ(w.state.project.engineering.list(EngineeringKey::DriveLosses),
              (std::vector<double>{0.5, 0.7, 1.3, 0.6, 0.9, 1.6, 1, 1.9}));

    // A maker's CSV: a heading and one row per point, its label first.
    ScriptedDialogs dialogs;
    w.state.dialogs = &dialogs;
    const QString csv = w.dir.filePath(QStringLiteral("losses.csv"));
    {
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Operating point (f;I),Relative losses %\r\n(0;25),0.60\r\n(0;50),0.80\r\n(0;100),1.40\r\n"
                "(50;25),0.70\r\n(50;50),0.95\r\n(50;100),1.65\r\n(90;50),1.10\r\n(90;100),1.95\r\n");
    }
    dialogs.onOpen = [&](const FileDialogRequest &request) {
        EXPECT_EQ(request.kind, FileDialogKind::TableImport);
        return csv;
    };
    w.in<QPushButton>("ENG_DRIVELOSS_CSV")->click();
    EXPECT_EQ(w.state.project.engineering.list(EngineeringKey::DriveLosses), sheet);
    // A file without eight points is said so.
    const QString other = w.dir.filePath(QStringLiteral("other.csv"));
    {
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a,b\r\n1,2\r\n");
    }
    dialogs.onOpen = [&](const FileDialogRequest &) { return other; };
    w.messages.expect(MessageAnswer::Ok);
    w.in<QPushButton>("ENG_DRIVELOSS_CSV")->click();
    ASSERT_EQ(w.messages.shown().size(), 1u);
    EXPECT_EQ(w.messages.shown()[0].kind, MessageKind::Error);
    EXPECT_EQ(w.state.project.engineering.list(EngineeringKey::DriveLosses), sheet);
}

// The NPV range is drawn only while its tab shows, and follows the inputs once typing pauses; the
// reference curve's line names what makes the drive differ from it.
TEST(EngineeringWindow, RangeTabDrawsTheNpvRangeAndTheNotesNameTheReference)
{
    EngineeringFixture w(ApplicationKind::Pump);
    EXPECT_TRUE(
        w.in<QLabel>("EngNotes")->text().contains(QStringLiteral("Reference curve (BPA / US DOE ASD calculator)")));
    auto *range = w.in<ChartView>("EngRangeChart");
    EXPECT_TRUE(range->model().series[0].points.isEmpty());
    w.in<QTabWidget>("EngCharts")->setCurrentIndex(3);
    QTRY_VERIFY_WITH_TIMEOUT(!range->model().series[0].points.isEmpty(), 10000);
    const ChartModel drawn = range->model();
    double share = 0;
    for (const QPointF &bar : drawn.series[0].points)
        share += bar.y();
    EXPECT_NEAR(share, 100, 1e-9);
    ASSERT_EQ(drawn.lines.size(), 3);
    EXPECT_LE(drawn.lines[0].points[0].x(), drawn.lines[1].points[0].x());
    EXPECT_LE(drawn.lines[1].points[0].x(), drawn.lines[2].points[0].x());
    // Prices that rise every year move the whole range up.
    w.typeInto("ENG_ESCAL", QStringLiteral("5"));
    QTRY_VERIFY_WITH_TIMEOUT(range->model().lines.size() == 3
                                 && range->model().lines[1].points[0].x() > drawn.lines[1].points[0].x(),
                             10000);
}

// Beside every input, where its value came from; the project's own inputs below them. A change
// marks the project modified, goes with it into the file and moves the checklist of the causes of
// overstated savings at once; Defaults sets the engineering inputs' sources back, not the project's.
TEST(EngineeringWindow, EachInputSaysWhereItCameFromAndTheChecklistFollows)
{
    EngineeringFixture w;
    for (const char *name : {"ENG_STATIC_SOURCE", "ENG_MOTORPL_SOURCE", "ENG_MOTORSRC_SOURCE", "ENG_DRIVELOSS_SOURCE",
                             "ENG_SYSEXP_SOURCE", "ENG_CURVEPTS_SOURCE", "SOURCE_HOURS", "SOURCE_DUTY"}) {
        auto *choice = w.in<QComboBox>(name);
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->currentText(), QStringLiteral("Default")) << name;
        EXPECT_EQ(choice->count(), InputSourceCount);
    }
    auto *checklist = w.in<QLabel>("EngChecklist");
    EXPECT_TRUE(checklist->text().contains(QStringLiteral("Not addressed: static head (no static head given)")))
        << checklist->text().toStdString();
    EXPECT_TRUE(checklist->text().contains(QStringLiteral("unmeasured full-flow power (load at full flow default)")));
    EXPECT_FALSE(w.state.project.modified);

    w.in<QComboBox>("ENG_LOAD_SOURCE")->setCurrentText(QStringLiteral("Measured"));
    w.in<QComboBox>("SOURCE_HP")->setCurrentText(QStringLiteral("Nameplate"));
    w.typeInto("ENG_STATIC", QStringLiteral("25"));
    w.in<QComboBox>("ENG_STATIC_SOURCE")->setCurrentText(QStringLiteral("Assumed"));
    EXPECT_TRUE(w.state.project.modified);
    const EngineeringSettings &s = w.state.project.engineering;
    EXPECT_EQ(s.source(EngineeringKey::MotorLoad), InputSource::Measured);
    EXPECT_EQ(s.source(EngineeringKey::StaticHead), InputSource::Assumed);
    EXPECT_EQ(s.source(ProjectInput::MotorPower), InputSource::Nameplate);
    EXPECT_TRUE(checklist->text().contains(QStringLiteral("Addressed: static head (static head 25 % of design "
                                                          "(assumed))")))
        << checklist->text().toStdString();
    EXPECT_TRUE(checklist->text().contains(QStringLiteral("unmeasured full-flow power (load at full flow measured)")));
    EXPECT_EQ(w.window->data()->checklist, OverstatementChecklist(w.expected().inputs, w.expected().results));

    // A window opened on the project shows its sources again.
    w.open();
    EXPECT_EQ(w.in<QComboBox>("ENG_LOAD_SOURCE")->currentText(), QStringLiteral("Measured"));
    EXPECT_EQ(w.in<QComboBox>("SOURCE_HP")->currentText(), QStringLiteral("Nameplate"));

    w.in<QPushButton>("EngDefaults")->click();
    EXPECT_EQ(s.source(EngineeringKey::MotorLoad), InputSource::Default);
    EXPECT_EQ(w.in<QComboBox>("ENG_LOAD_SOURCE")->currentText(), QStringLiteral("Default"));
    EXPECT_EQ(s.source(ProjectInput::MotorPower), InputSource::Nameplate);
}

// The Measured tab shows the project's trend: its summary and statistics as the command line gives
// them, its hours per step and its value against time; without a trend it says how to read one.
TEST(EngineeringWindow, MeasuredTabShowsTheTrendAppliedToTheProject)
{
    EngineeringFixture w(ApplicationKind::Pump);
    auto *tabs = w.in<QTabWidget>("EngCharts");
    auto *page = w.in("EngMeasuredPage");
    ASSERT_TRUE(tabs && page);
    EXPECT_EQ(tabs->tabText(tabs->indexOf(page)), QStringLiteral("Measured"));
    EXPECT_TRUE(w.in<QLabel>("EngMeasuredSummary")->text().startsWith(QStringLiteral("No trend has been applied")));
    EXPECT_FALSE(w.in("EngMeasuredChart")->isVisibleTo(w.window.get()));

    TrendSummary year = pumpYearTrend();
    year.gapCount = 1;
    year.badRows = 0;
    w.state.project.measured = year;
    w.window->loadProject();
    tabs->setCurrentWidget(page);
    const QString text = w.in<QLabel>("EngMeasuredSummary")->text();
    // Each label held to its figure by a no-break space ('~' here).
    for (const char *line :
         {"Trend pump-2024.csv (speed), 2024-01-01~00:00 to 2025-01-01~00:00.",
          "527,040~rows over 8,784.0~h, running 6,000.0~h (5,984~h a year); gaps:~1 (36.50~h); bad rows:~0.",
          "Measured power: P~=~1.200~+~28.500~x³~kW, R²~0.9700, CV(RMSE)~6.10~%, NMBE~0.00~%, ρ~0.620, n~360,000, "
          "n′~84,444.4.",
          "Against the model's drive: NMBE~3.10~%, CV(RMSE)~12.20~% (hourly limits ±10~% and 30~%: met), calibration "
          "factor~1.031.",
          "Savings against the throttling valve: baseline 180,000~kWh, drive 95,000~kWh, saved 85,000~kWh (47.2~%) "
          "±~1,046~kWh (U~1.2~% at 90~% confidence, t~1.645, m~359,016)."}) {
        const QString held = QString::fromUtf8(line).replace(u'~', QChar(0x00A0));
        EXPECT_TRUE(text.split(QLatin1Char('\n')).contains(held)) << line << "\n" << text.toStdString();
    }
    EXPECT_TRUE(w.in("EngMeasuredHistogram")->isVisible());
    auto *chart = w.in<ChartView>("EngMeasuredChart");
    ASSERT_TRUE(chart->isVisible());
    // Two runs of spans either side of the one without rows, each a lowest and a highest line;
    // the days of the year along the bottom.
    const ChartModel &drawn = chart->model();
    ASSERT_EQ(drawn.lines.size(), 4);
    EXPECT_EQ(drawn.lines[0].title, QStringLiteral("Lowest"));
    EXPECT_EQ(drawn.lines[1].title, QStringLiteral("Highest"));
    EXPECT_TRUE(drawn.lines[0].listedInLegend);
    EXPECT_FALSE(drawn.lines[2].listedInLegend);
    EXPECT_EQ(drawn.lines[0].points.size(), 2 * 100);
    EXPECT_EQ(drawn.lines[2].points.size(), 2 * (TrendProfileSpans - 101));
    EXPECT_EQ(drawn.flowAxisTitle, QStringLiteral("Days from the trend's start"));
    EXPECT_DOUBLE_EQ(drawn.lines[3].points.back().x(), 366);
    EXPECT_DOUBLE_EQ(drawn.lines[1].points[0].y(), 60);

    TestPictures pictures;
    pictures.keep(w.window->grab(), QStringLiteral("measured.png"));
}
