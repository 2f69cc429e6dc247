// The "Report" page: its four actions, the graph pictures they write first, and their failures.
#include "support/testpictures.h"
#include "support/findchild.h"
#include "report/ui/reportpanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QMenu>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

#include "report/exportformats.h"
#include "report/graphpicture.h"
#include "report/reportfilling.h"
#include "report/reportlayer.h"
#include "report/ui/graphpanel.h"
#include "report/ui/reportpreview.h"
#include "report/ui/statereportsources.h"
#include "reportpanelfixture.h"

namespace {

class ReportPanelTest : public ReportStateTest
{
protected:
    // m_graphs is declared before m_panel, so it is built first and exists when the panel is given
    // a reference to it.
    ReportPanelTest() : m_graphs(state), m_panel(state, m_texts, m_graphs)
    {
        // Every call is counted. A test that sets no m_target gets out.<suffix> in the temporary
        // folder, for example out.gif for GIF.
        m_dialogs.onSave = [this](const FileDialogRequest &request) {
            ++m_chooserCalls;
            return m_target.isEmpty() ? dir.filePath(QStringLiteral("out.") + request.suffix) : m_target;
        };
        // Any number asked for is answered with 72.
        m_dialogs.onNumber = [](const NumberRequest &) { return std::optional<int>(72); };
    }
    QPushButton *button(const char *name) { return FindChild<QPushButton>(&m_panel, name); }
    QComboBox *selection() { return FindChild<QComboBox>(&m_panel, "ExportSelection"); }
    void click(const char *name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    // A folder in the place of a picture file makes saving that picture fail.
    void blockPicture(int graph) { ASSERT_TRUE(QDir().mkpath(GraphPicturePath(state.paths.tempPath(), graph))); }

    GraphPanel m_graphs;
    ReportPanel m_panel;
    QString m_target;
    int m_chooserCalls = 0;
};

TEST_F(ReportPanelTest, FourGoButtonsAndTheExportList)
{
    const std::pair<const char *, const char *> buttons[] = {
        {"BitBtn28", "Preview energy estimation report"},
        {"BitBtn25", "Print energy estimation report"},
        {"BitBtn27", "Export energy estimation report"},
        {"BitBtn33", "Email energy estimation report"},
    };
    // All four action buttons read "GO!" and are told apart only by name and tool tip.
    for (const auto &[name, hint] : buttons) {
        ASSERT_NE(button(name), nullptr) << name;
        EXPECT_EQ(button(name)->text(), QStringLiteral("GO!"));
        EXPECT_EQ(button(name)->toolTip(), QLatin1String(hint));
    }
    ASSERT_NE(selection(), nullptr);
    EXPECT_FALSE(selection()->isEditable());
    EXPECT_EQ(selection()->currentIndex(), 0);
    // There are seven export formats, with TIF last at index 6; the preview's export menu later
    // expects the same count.
    EXPECT_EQ(selection()->count(), 7);
    EXPECT_EQ(selection()->itemText(6), QStringLiteral("TIF (Graphics Program)"));
    EXPECT_EQ(selection()->toolTip(), QStringLiteral("Select export format"));

    m_panel.resize(760, 420);
    m_panel.show();
    TestPictures().keep(m_panel.grab(), QStringLiteral("reportpanel.png"));
}

TEST_F(ReportPanelTest, ExportWritesTheGraphPicturesThenTheSelectedFormat)
{
    state.graphType = 4;
    // The combo index is the ExportFormat value, so the list order must follow the enum.
    selection()->setCurrentIndex(static_cast<int>(ExportFormat::Gif));
    // The "Energy Graphs" page was never shown: its charts sit at their minimum size.
    ASSERT_FALSE(m_graphs.isVisible());
    click("BitBtn27");
    EXPECT_TRUE(messages.shown().empty());
    // The pictures have the report frame's size, as the command line writes them.
    const QSize frame = ReportGraphPictureSize();
    const QByteArray viewBox = QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(frame.width()).arg(frame.height()).toLatin1();
    for (int g = 1; g <= 3; ++g) {
        QFile picture(GraphPicturePath(state.paths.tempPath(), g));
        ASSERT_TRUE(picture.open(QIODevice::ReadOnly)) << g;
        const QByteArray head = picture.read(1024);
        EXPECT_TRUE(head.contains("<svg")) << g;
        EXPECT_TRUE(head.contains(viewBox)) << g << head.toStdString();
    }
    // The window shows the cost graph afterwards.
    EXPECT_EQ(m_graphs.graphs().legendName(1), QStringLiteral("Inverter"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("out.gif"))));
    // The GIF export writes two files, out.gif and out-2.gif, for one choice of file name.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("out-2.gif"))));

    // Two outputs in a row overwrite the same pictures; PDF needs no resolution.
    selection()->setCurrentIndex(0);
    click("BitBtn27");
    QFile pdf(dir.filePath(QStringLiteral("out.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    // Two exports ask the file chooser twice, once each.
    EXPECT_EQ(m_chooserCalls, 2);
    TestPictures().keepFile(pdf.fileName(), QStringLiteral("window-fan.pdf"));
}

TEST_F(ReportPanelTest, APictureThatCannotBeSavedStopsTheAction)
{
    // A folder at picture 2's path blocks it. Picture 1 exists and 3 does not, so the pictures are
    // written in order and the first failure stops the rest.
    blockPicture(2);
    messages.expect(MessageAnswer::Ok);
    click("BitBtn27");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].kind, MessageKind::Error);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("An error occurred building the graph estimation report !"));
    EXPECT_TRUE(QFile::exists(GraphPicturePath(state.paths.tempPath(), 1)));
    EXPECT_FALSE(QFile::exists(GraphPicturePath(state.paths.tempPath(), 3)));
    // The file chooser is never reached after a picture fails.
    EXPECT_EQ(m_chooserCalls, 0);
}

TEST_F(ReportPanelTest, TheMailActionNamesItsThirdPictureFailureWithoutTheBlank)
{
    blockPicture(3);
    messages.expect(MessageAnswer::Ok);
    click("BitBtn33");
    ASSERT_EQ(messages.shown().size(), 1u);
    // The mail action's text has no space before the "!", unlike the export action's message.
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("An error occurred building the graph estimation report!"));
}

TEST_F(ReportPanelTest, ExportFailureShowsOneMessage)
{
    m_target = dir.filePath(QStringLiteral("missing/folder/out.pdf"));
    messages.expect(MessageAnswer::Ok);
    click("BitBtn27");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].kind, MessageKind::Error);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("An error occurred during export of the report !"));
}

// The box keeps its text; the system's reason goes below it, and the file named stays as it was.
TEST_F(ReportPanelTest, OutputFailuresCarryTheSystemsReason)
{
    m_target = dir.filePath(QStringLiteral("missing/folder/out.pdf"));
    messages.expect(MessageAnswer::Ok);
    click("BitBtn27");
    ASSERT_EQ(messages.shown().size(), 1u);
    // The box text stays fixed while the detail carries the system's reason, here the text for
    // ENOENT.
    EXPECT_TRUE(messages.shown()[0].detail.contains(QString::fromLocal8Bit(std::strerror(ENOENT))))
        << messages.shown()[0].detail.toStdString();

    // Printing to a file that is a pipe: refused, the pipe left alone.
    const QString fifo = dir.filePath(QStringLiteral("printer.pdf"));
    // A named pipe stands where the printed PDF would go. Writing to it would block or alter it,
    // so the print must be refused and the pipe must remain a FIFO.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    m_dialogs.onPrint = [&](QPrinter &printer) {
        printer.setOutputFileName(fifo);
        return true;
    };
    messages.clear();
    messages.expect(MessageAnswer::Ok);
    click("BitBtn25");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("An error occurred while printing the report !"));
    EXPECT_FALSE(messages.shown()[0].detail.isEmpty());
    struct stat st
    {};
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(ReportPanelTest, CancellingTheFileChoiceExportsNothing)
{
    m_dialogs.onSave = [](const FileDialogRequest &) { return QString(); };
    click("BitBtn27");
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(ReportPanelTest, PrintPaintsBothPagesAndAPrinterFailureIsShownNotFatal)
{
    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    int dialogs = 0;
    m_dialogs.onPrint = [&](QPrinter &printer) {
        ++dialogs;
        // The print dialog is given a Letter-size page.
        EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::Letter);
        printer.setOutputFileName(printed);
        return true;
    };
    click("BitBtn25");
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(messages.shown().empty());
    QFile file(printed);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {printed});
    // pdfinfo counts the pages. If it cannot be run or does not finish, waitForFinished returns
    // false and the two-page check is skipped.
    if (info.waitForFinished(30000)) {
        EXPECT_TRUE(
            QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b"))));
    }

    m_dialogs.onPrint = [&](QPrinter &printer) {
        printer.setOutputFileName(dir.filePath(QStringLiteral("missing/folder/printed.pdf")));
        return true;
    };
    messages.expect(MessageAnswer::Ok);
    click("BitBtn25");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("An error occurred while printing the report !"));

    // A cancelled print dialog prints nothing and says nothing.
    m_dialogs.onPrint = [](QPrinter &) { return false; };
    click("BitBtn25");
    // A cancelled print adds no message, so the count stays at the one from the failure above.
    EXPECT_EQ(messages.shown().size(), 1u);
}

// Export and print to a file onto the open project's file, or a link to it, are refused with a
// message naming the project; the file keeps its bytes.
TEST_F(ReportPanelTest, ExportAndPrintToAFileNeverReplaceTheOpenProject)
{
    const QString project = dir.filePath(QStringLiteral("plant.PXF"));
    const QString link = dir.filePath(QStringLiteral("link.pdf"));
    QFile file(project);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[FILE INFO]\n");
    file.close();
    // A symbolic link to the project file, so the refusal must look through links and not only
    // compare names.
    ASSERT_TRUE(QFile::link(project, link));
    state.project.fileName = project;
    const auto refused = [&] {
        ASSERT_FALSE(messages.shown().empty());
        const ScriptedMessages::Shown &last = messages.shown().back();
        EXPECT_EQ(last.kind, MessageKind::Error);
        // The message must name the project, which is "Cooling Tower Fan" in the fixture.
        EXPECT_TRUE(last.text.contains(QStringLiteral("\"Cooling Tower Fan\""))) << last.text.toStdString();
        QFile check(project);
        ASSERT_TRUE(check.open(QIODevice::ReadOnly));
        EXPECT_EQ(check.readAll(), QByteArray("[FILE INFO]\n"));
    };
    selection()->setCurrentIndex(static_cast<int>(ExportFormat::Pdf));
    for (const QString &target : {project, link}) {
        SCOPED_TRACE(target.toStdString());
        m_target = target;
        messages.expect(MessageAnswer::Ok);
        click("BitBtn27");
        refused();
    }
    m_dialogs.onPrint = [&](QPrinter &printer) {
        printer.setOutputFileName(link);
        return true;
    };
    messages.expect(MessageAnswer::Ok);
    click("BitBtn25");
    refused();
}

// A name typed without an extension writes <name>.<ext>: that file is asked about before it is
// replaced, and a No leaves it alone.
TEST_F(ReportPanelTest, ANameTypedWithoutItsExtensionIsAskedAboutBeforeItsFileIsReplaced)
{
    const QString typed = dir.filePath(QStringLiteral("offer"));
    const QString written = typed + QStringLiteral(".pdf");
    QFile old(written);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    selection()->setCurrentIndex(static_cast<int>(ExportFormat::Pdf));
    m_target = typed;
    // The target has no extension, so the export writes offer.pdf. That file exists, so a Yes/No
    // warning comes first.
    messages.expect(MessageAnswer::No);
    click("BitBtn27");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].kind, MessageKind::Warning);
    // The question runs over two lines, joined by a carriage return.
    EXPECT_EQ(messages.shown()[0].text, written + QStringLiteral(" already exists!\rDo you want to replace it"));
    EXPECT_EQ(messages.shown()[0].buttons, MessageButtons::YesNo);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    old.close();

    messages.expect(MessageAnswer::Yes);
    click("BitBtn27");
    EXPECT_EQ(messages.shown().size(), 2u);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.read(5), QByteArray("%PDF-"));
    // Only the name with the extension was written; the typed name never becomes a file.
    EXPECT_FALSE(QFile::exists(typed));
}

TEST_F(ReportPanelTest, TheReportShowsTheGraphsAsTheirPictureFilesHoldThem)
{
    // A view other than the start one: flat, black and white, another graph type.
    state.graphType = 3;
    // The 3D box is clicked, then Pattern, so the pictures differ from the defaults in view and in
    // fill.
    QTest::mouseClick(FindChild<QCheckBox>(&m_graphs, "CheckBox1"), Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseClick(FindChild<QCheckBox>(&m_graphs, "BW"), Qt::LeftButton, {}, QPoint(2, 2));
    int previews = 0;
    m_panel.setPreviewRunner([&](const PreparedReport &report, QWidget *) {
        ++previews;
        for (int g = 1; g <= 3; ++g) {
            QFile file(GraphPicturePath(state.paths.tempPath(), g));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << g;
            const ReportObject *picture = report.find(QStringLiteral("ENERGY_PICTURE%1").arg(g));
            ASSERT_NE(picture, nullptr);
            EXPECT_TRUE(picture->visible);
            // Drawn from the chart in memory, the same picture as the file written for it.
            EXPECT_EQ(picture->picture.svg(), file.readAll()) << g;
            ReportObject fromFile = *picture;
            fromFile.picture = ReportPicture::fromFile(file.fileName());
            // Both must be placed in the same rectangle in millimetres, whether the picture comes
            // from memory or from the file.
            EXPECT_EQ(PictureRectMm(*picture, picture->rect), PictureRectMm(fromFile, fromFile.rect)) << g;
        }
    });
    click("BitBtn28");
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(messages.shown().empty());
}

// The window's preview, print and export take the trend applied to the project with the
// engineering page, and only with it.
TEST_F(ReportPanelTest, PreviewCarriesTheMeasuredDataWithTheEngineeringPage)
{
    TrendSummary trend;
    trend.fileName = QStringLiteral("tower-fan.csv");
    trend.firstMs = 1704067200000; // 2024-01-01 00:00
    // The end is seven days after the start: 7 × 24 × 3600 × 1000 = 604,800,000 ms. The 168 rows
    // are one per hour of that week.
    trend.endMs = trend.firstMs + std::int64_t{7} * 24 * 3600 * 1000;
    trend.rows = 168;
    trend.spanHours = trend.runningHours = 168;
    trend.annualRunningHours = 8760;
    state.project.measured = trend;
    int pages = 0;
    m_panel.setPreviewRunner([&](const PreparedReport &report, QWidget *) {
        pages = report.pageCount();
        const ReportObject *block = report.find(QStringLiteral("ENG_MEASURED"));
        // The measured block appears exactly when the report has four pages, that is, with the
        // engineering page.
        EXPECT_EQ(block != nullptr, pages == 4);
        if (block) {
            // Date and time, and a figure and its label, held together by no-break spaces.
            EXPECT_TRUE(block->text.startsWith(QStringLiteral(
                "Trend tower-fan.csv (speed), 2024-01-01\u00a000:00 to 2024-01-08\u00a000:00.\r168\u00a0rows")))
                << block->text.toStdString();
        }
    });
    for (const bool engineering : {false, true}) {
        state.options.engineeringReportPage = engineering;
        // The sources carry the trend only when the engineering page is on, so the preview has 2
        // pages without it and 4 with it.
        EXPECT_EQ(CollectReportSources(state, m_texts).measured.has_value(), engineering);
        click("BitBtn28");
        EXPECT_EQ(pages, engineering ? 4 : 2);
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(ReportPanelTest, PreviewShowsTheFilledReportWithAnExportButton)
{
    int previews = 0;
    m_panel.setPreviewRunner([&](const PreparedReport &report, QWidget *) {
        ++previews;
        EXPECT_EQ(report.pageCount(), 2);
        EXPECT_EQ(report.find(QStringLiteral("PROJECT_NO_FIELD"))->text, QStringLiteral("Cooling Tower Fan"));
        EXPECT_TRUE(report.find(QStringLiteral("ENERGY_PICTURE1"))->visible);
        // The customer text ends with a carriage return.
        EXPECT_EQ(report.find(QStringLiteral("CUSTOMER_INFO_FIELD"))->text, QStringLiteral("ACME Corp.\r"));
    });
    click("BitBtn28");
    EXPECT_EQ(previews, 1);

    // The real preview window, closed from inside its event loop.
    const PreparedReport report = PrepareEnergyReport(CollectReportSources(state, m_texts));
    bool sawExport = false;
    QTimer::singleShot(0, [&] {
        // ShowReportPreview runs the dialog modally, so the timer finds it as the active modal
        // widget.
        auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto *exportButton = dialog->findChild<QToolButton *>(QStringLiteral("PreviewExport"));
        // The export button must offer one menu action per export format, seven in all.
        sawExport = exportButton && exportButton->menu() && exportButton->menu()->actions().size() == 7;
        TestPictures().keep(dialog->grab(), QStringLiteral("preview.png"));
        dialog->reject();
    });
    // The callback is given an int and ignores it.
    ShowReportPreview(report, &m_panel, [](int) {});
    EXPECT_TRUE(sawExport);
}

} // namespace

namespace {

TEST_F(ReportStateTest, ReportSourcesComeFromTheProgramState)
{
    // Seven option flags. Together they leave the customer block off and turn on the custom logo
    // and the letterhead.
    state.options.flags = {false, true, true, false, false, false, true};
    state.options.logoFileName = QStringLiteral("/logos/acme.png");
    state.separators.thousandSep = QLatin1Char('.');
    state.project.kind = ApplicationKind::Pump;
    // Only the kind, the separator, the logo and the flags are changed here. The other expected
    // values come from the fixture's state and texts.
    const ReportSources s = CollectReportSources(state, m_texts);
    EXPECT_FALSE(s.showCustomer);
    EXPECT_TRUE(s.useCustomLogo);
    EXPECT_TRUE(s.letterhead);
    EXPECT_EQ(s.logoFileName, QStringLiteral("/logos/acme.png"));
    EXPECT_EQ(s.preparerText, QStringLiteral("Jane Doe"));
    EXPECT_EQ(s.companyText, QStringLiteral("Vendram Drives Inc."));
    EXPECT_EQ(s.applicationKind, ApplicationKind::Pump);
    EXPECT_EQ(s.thousandSep, QLatin1Char('.'));
    EXPECT_EQ(s.inputs.motorHp, 150.0);
    EXPECT_EQ(s.dutyFan[4], 24);
    EXPECT_EQ(s.page.field(QStringLiteral("VAL1")).text, QStringLiteral("$103,184"));
    EXPECT_EQ(s.projectText(static_cast<int>(ProjectText::ProjectName)), QStringLiteral("Cooling Tower Fan"));
    for (int g = 1; g <= 3; ++g)
        EXPECT_EQ(s.graphPictures[static_cast<std::size_t>(g - 1)], tempFile(QStringLiteral("PELNIX_EE%1.svg").arg(g)));
}

} // namespace
