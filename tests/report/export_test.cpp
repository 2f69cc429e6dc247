// Export of the prepared energy report in the seven formats.
#include "support/testpictures.h"
#include "report/exportformats.h"

#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QImageReader>
#include <QLineF>
#include <QMultiHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "report/exportlayout.h"
#include "report/exportname.h"
#include "report/gifwriter.h"
#include "report/reportlayer.h"
#include "reportfixture.h"

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString run(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

class ReportExport : public ::testing::Test
{
protected:
    ReportExport()
    {
        m_project.writeGraphPictures();
        m_report = PrepareEnergyReport(m_project.sources());
    }
    QString path(const QString &name) const { return m_project.dir.filePath(name); }
    // Runs an outside program with the project's folder as its home, so it leaves the user's alone.
    bool runAtHome(const QString &program, const QStringList &args) const
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_project.dir.path());
        process.setProcessEnvironment(env);
        process.start(program, args);
        return process.waitForFinished(180000);
    }

    ReportProject m_project;
    PreparedReport m_report;
};

TEST_F(ReportExport, PdfHasTwoLetterPagesWithTheFiguresAndEmbeddedFonts)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext not installed";
    const QString pdf = path(QStringLiteral("report.pdf"));
    const ExportResult result = ExportPreparedReport(m_report, ExportFormat::Pdf, pdf);
    ASSERT_TRUE(result.ok) << result.errorString.toStdString();
    EXPECT_TRUE(readAll(pdf).startsWith("%PDF-"));

    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+612(\\.\\d+)? x 792"))))
        << info.toStdString();

    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    const QStringList pages = text.split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 2);
    for (const char *expected : {"Fan Application", "8,736 Hours", "10.00 ct.", "150.0 HP", "95.0 %", "$12,000",
                                 "1,485.1 Hrs", "$103,184", "$22,758", "$75,057", "$56,204", "$80,425", "0.149 Years",
                                 "Mr. Smith", "Tel: 937-555-0100", "Jane Doe", "AHU-3 Supply Fan"})
        EXPECT_TRUE(pages[0].contains(QLatin1String(expected))) << expected;
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Page:")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Vendram Pelnix Veriro Zarired Uviduzudu for Windows")));

    const QString fonts = run(QStringLiteral("pdffonts"), {pdf});
    const QStringList lines = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(lines.isEmpty());
    for (const QString &line : lines) {
        EXPECT_TRUE(line.contains(QStringLiteral("Liberation")) || line.contains(QStringLiteral("Arial")))
            << line.toStdString();
        EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("Identity-H\\s+yes\\b")))) << line.toStdString();
    }
}

TEST_F(ReportExport, EveryFormatWritesAFileOfItsKind)
{
    struct Case
    {
        ExportFormat format;
        const char *name;
        QByteArray magic;
        QByteArray imageFormat; // read back through Qt for the picture formats
    };
    const Case cases[] = {
        {ExportFormat::Pdf, "r.pdf", "%PDF-", {}},
        {ExportFormat::Rtf, "r.rtf", "{\\rtf1", {}},
        {ExportFormat::Html, "r.html", "<!DOCTYPE html>", {}},
        {ExportFormat::Gif, "r.gif", "GIF8", "gif"},
        {ExportFormat::Bmp, "r.bmp", "BM", "bmp"},
        {ExportFormat::Jpeg, "r.jpg", "\xFF\xD8\xFF", "jpeg"},
        {ExportFormat::Tiff, "r.tif", "II*", "tiff"},
    };
    ExportOptions options;
    options.dotsPerInch = 72;
    for (const Case &c : cases) {
        const QString file = path(QLatin1String(c.name));
        int progressCalls = 0;
        const ExportResult result = ExportPreparedReport(m_report, c.format, file, options, [&](int, int count) {
            EXPECT_EQ(count, 2);
            ++progressCalls;
            return true;
        });
        ASSERT_TRUE(result.ok) << c.name << ": " << result.errorString.toStdString();
        EXPECT_GT(progressCalls, 0) << c.name;
        EXPECT_TRUE(readAll(file).startsWith(c.magic)) << c.name;
        if (!c.imageFormat.isEmpty()) {
            ASSERT_EQ(result.files, QStringList({file, PageFileName(file, 2)})) << c.name;
            for (const QString &page : result.files) {
                QImageReader reader(page);
                EXPECT_EQ(reader.format(), c.imageFormat) << page.toStdString();
                const QImage image = reader.read();
                EXPECT_EQ(image.size(), QSize(612, 792)) << page.toStdString();
            }
        } else {
            EXPECT_EQ(result.files, QStringList{file});
        }
    }
}

TEST_F(ReportExport, DocumentTextFramesStayInsideThePanelTheyLieOn)
{
    // A word processor blanks what a text frame covers: a frame reaching over a panel's border
    // hides that border.
    for (const PreparedPage &prepared : m_report.pages) {
        const ReportPage &page = prepared.page;
        for (const ReportObject &panel : page.objects) {
            if (panel.kind != ReportObjectKind::Panel)
                continue;
            const QRectF inside = page.paperRect(panel);
            for (const ReportObject &o : page.objects) {
                if (o.kind != ReportObjectKind::Text || !o.visible || !inside.contains(page.paperRect(o)))
                    continue;
                const QRectF frame = DocumentTextFrameMm(page, o, 3.0); // the word processor's slack
                EXPECT_TRUE(inside.contains(frame)) << o.name.toStdString() << " at " << frame.left();
            }
        }
    }
}

TEST_F(ReportExport, RtfPlacesFramesAndEmbedsPictures)
{
    const QString file = path(QStringLiteral("r.rtf"));
    ASSERT_TRUE(ExportPreparedReport(m_report, ExportFormat::Rtf, file).ok);
    const QByteArray rtf = readAll(file);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.trimmed().endsWith('}'));
    EXPECT_EQ(rtf.count('{'), rtf.count('}'));
    EXPECT_EQ(rtf.count("\\pngblip"), 4); // banner and three graphs
    EXPECT_TRUE(rtf.contains("\\paperw12240\\paperh15840"));
    EXPECT_TRUE(rtf.contains("\\pagebb"));
    // KWHR_FIELD: right-aligned frame at 64 mm, 129.3 mm from the paper's corner.
    EXPECT_TRUE(rtf.contains("\\posx3628\\posy7330")) << "KWHR_FIELD frame";
    EXPECT_TRUE(rtf.contains("10.00 ct.\\par"));
    EXPECT_TRUE(rtf.contains("\\shp"));
}

// A word processor keeps the two pages and their texts (run where LibreOffice is installed).
TEST_F(ReportExport, RtfOpensInAWordProcessorAsTwoLetterPages)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "LibreOffice or pdftotext not installed";
    const QString rtf = path(QStringLiteral("word.rtf"));
    ASSERT_TRUE(ExportPreparedReport(m_report, ExportFormat::Rtf, rtf).ok);
    ASSERT_TRUE(runAtHome(soffice, {QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                                    QStringLiteral("--outdir"), path(QStringLiteral("office")), rtf}));
    const QString pdf = path(QStringLiteral("office/word.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b")))) << info.toStdString();
    const QStringList pages = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                                  .split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 2);
    for (const char *expected : {"Fan Application", "8,736 Hours", "$103,184", "0.149 Years"})
        EXPECT_TRUE(pages[0].contains(QLatin1String(expected))) << expected;
    EXPECT_TRUE(pages[0].contains(QRegularExpression(QStringLiteral("Page:\\s+1\\b"))));
    EXPECT_TRUE(pages[1].contains(QRegularExpression(QStringLiteral("Page:\\s+2\\b"))));
}

TEST_F(ReportExport, HtmlIsOneWellFormedFileWithPagesAndEmbeddedPictures)
{
    const QString file = path(QStringLiteral("r.html"));
    ASSERT_TRUE(ExportPreparedReport(m_report, ExportFormat::Html, file).ok);
    const QByteArray html = readAll(file);
    QXmlStreamReader xml(html);
    int pages = 0;
    int pictures = 0;
    QStringList texts;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString cls = xml.attributes().value(QStringLiteral("class")).toString();
            pages += cls == QLatin1String("page");
            if (xml.name() == QLatin1String("img")) {
                ++pictures;
                EXPECT_TRUE(xml.attributes().value(QStringLiteral("src")).startsWith(QLatin1String("data:image/")));
            }
        } else if (xml.isCharacters()) {
            texts << xml.text().toString();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(pictures, 4);
    EXPECT_TRUE(texts.contains(QStringLiteral("$103,184")));
    EXPECT_FALSE(html.contains("src=\"file:"));
}

// Where pdftotext finds each word on each page of a PDF, in points from the top-left corner.
std::vector<QMultiHash<QString, QPointF>> wordPlaces(const QString &pdf)
{
    std::vector<QMultiHash<QString, QPointF>> pages;
    const QString xml = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    for (const QString &page : xml.split(QStringLiteral("<page "), Qt::SkipEmptyParts).mid(1)) {
        QMultiHash<QString, QPointF> places;
        for (const QRegularExpressionMatch &m : word.globalMatch(page))
            places.insert(m.captured(3), QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()));
        pages.push_back(places);
    }
    return pages;
}

TEST_F(ReportExport, HtmlPrintedByABrowserMatchesThePdfLayout)
{
    QString browser = QStandardPaths::findExecutable(QStringLiteral("chromium-headless-shell"));
    if (browser.isEmpty())
        browser = QStandardPaths::findExecutable(QStringLiteral("chromium-headless-shell"),
                                                 {QStringLiteral("/usr/lib/chromium")});
    if (browser.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "chromium-headless-shell or pdftotext not installed";
    const QString html = path(QStringLiteral("browser.html"));
    const QString pdf = path(QStringLiteral("direct.pdf"));
    const QString printed = path(QStringLiteral("browser.pdf"));
    ASSERT_TRUE(ExportPreparedReport(m_report, ExportFormat::Html, html).ok);
    ASSERT_TRUE(ExportPreparedReport(m_report, ExportFormat::Pdf, pdf).ok);
    ASSERT_TRUE(runAtHome(browser, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                                    QStringLiteral("--disable-gpu"), QStringLiteral("--no-pdf-header-footer"),
                                    QStringLiteral("--print-to-pdf=") + printed, QUrl::fromLocalFile(html).toString()}));
    ASSERT_TRUE(QFile::exists(printed));

    const auto expected = wordPlaces(pdf);
    const auto shown = wordPlaces(printed);
    ASSERT_EQ(expected.size(), 2u);
    ASSERT_EQ(shown.size(), 2u);
    // Words met once on their page, from the top of page 1 to the graph titles of page 2, stand
    // where the PDF has them (within 1.5 mm).
    const std::pair<std::size_t, const char *> probes[] = {{0, "Operation:"},  {0, "8,736"},          {0, "$103,184"},
                                                           {0, "$80,425"},     {0, "0.149"},          {0, "Mr."},
                                                           {0, "Tel:"},        {0, "Page:"},          {0, "Incentive"},
                                                           {1, "Application"}, {1, "responsibility"}, {1, "Page:"}};
    for (const auto &[page, word] : probes) {
        const QString w = QLatin1String(word);
        ASSERT_EQ(expected[page].count(w), 1) << word;
        ASSERT_TRUE(shown[page].contains(w)) << word << " missing in the browser's print";
        const QPointF a = expected[page].value(w);
        const QPointF b = shown[page].value(w);
        EXPECT_LT(QLineF(a, b).length(), 1.5 / 25.4 * 72)
            << word << ": " << a.x() << "," << a.y() << " vs " << b.x() << "," << b.y();
    }
}

TEST_F(ReportExport, FailuresAreReportedForEveryFormat)
{
    for (int f = 0; f < ExportFormatCount; ++f) {
        const auto format = static_cast<ExportFormat>(f);
        const QString file = path(QStringLiteral("no/such/folder/r.") + ExportSuffix(format));
        const ExportResult result = ExportPreparedReport(m_report, format, file);
        EXPECT_FALSE(result.ok) << ExportSuffix(format).toStdString();
        EXPECT_FALSE(result.errorString.isEmpty()) << ExportSuffix(format).toStdString();
    }
    EXPECT_FALSE(ExportPreparedReport(m_report, ExportFormat::Pdf, QString()).ok);
}

TEST(ReportExportArtwork, TheBannerIsDrawnAndAPngLogoKeepsEveryPixelInThePdf)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
        GTEST_SKIP() << "pdfimages not installed";
    ReportProject project;
    QImage logo(300, 100, QImage::Format_RGB32);
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x)
            logo.setPixel(x, y, qRgb((x * 7) % 256, (y * 13) % 256, ((x ^ y) * 5) % 256));
    const QString logoFile = project.dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(logo.save(logoFile));
    project.options.setFlag(OptionFlag::UseCustomLogo, true);
    project.options.logoFileName = logoFile;
    const QString pdf = project.dir.filePath(QStringLiteral("art.pdf"));
    ASSERT_TRUE(ExportPreparedReport(PrepareEnergyReport(project.sources()), ExportFormat::Pdf, pdf).ok);
    // The banner is shapes and text, sharp in print; the logo is the one picture, every pixel kept.
    const QStringList images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                   .mid(2);
    ASSERT_EQ(images.size(), 1) << images.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(images[0].contains(QStringLiteral("jpeg"))) << images[0].toStdString();
    EXPECT_TRUE(images[0].contains(QRegularExpression(QStringLiteral("\\b300\\s+100\\b")))) << images[0].toStdString();
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return;
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    for (const char *word : {"VENDRAM\nPELNIX\nVFD Veriro Zarired Uviduzudu\n", "for HVAC and Pumping Applications"})
        EXPECT_TRUE(text.contains(QLatin1String(word))) << word;
}

TEST(ReportExportFormats, ListItemsNamesAndPageFiles)
{
    EXPECT_EQ(ExportSelectionItems(),
              QStringList({QStringLiteral("PDF File (Adobe Acrobat Reader)"), QStringLiteral("RTF (MS-Word)"),
                           QStringLiteral("HTML File (Web Browser)"), QStringLiteral("GIF (Graphics Program)"),
                           QStringLiteral("BMP (Graphics Program)"), QStringLiteral("JPG (Graphics Program)"),
                           QStringLiteral("TIF (Graphics Program)")}));
    EXPECT_EQ(PageFileName(QStringLiteral("/tmp/out/report.png"), 1), QStringLiteral("/tmp/out/report.png"));
    EXPECT_EQ(PageFileName(QStringLiteral("/tmp/out/report.png"), 2), QStringLiteral("/tmp/out/report-2.png"));
    EXPECT_EQ(PageFileName(QStringLiteral("/tmp/out/my.report.tif"), 2), QStringLiteral("/tmp/out/my.report-2.tif"));
    EXPECT_EQ(PageFileName(QStringLiteral("/tmp/out/report"), 2), QStringLiteral("/tmp/out/report-2"));
    ExportFormat format = ExportFormat::Pdf;
    EXPECT_TRUE(ExportFormatFromName(QStringLiteral("TIFF"), format));
    EXPECT_EQ(format, ExportFormat::Tiff);
    EXPECT_TRUE(ExportFormatFromName(QStringLiteral("jpg"), format));
    EXPECT_EQ(format, ExportFormat::Jpeg);
    EXPECT_FALSE(ExportFormatFromName(QStringLiteral("png"), format));
}

TEST(GifWriter, FewColoursAreKeptExactlyAndManyAreReducedToTheMostFrequent)
{
    QTemporaryDir dir;
    QImage few(64, 32, QImage::Format_RGB32);
    few.fill(Qt::white);
    const QRgb colours[] = {qRgb(0, 0, 0),   qRgb(192, 192, 192), qRgb(0, 255, 0),   qRgb(255, 0, 0),
                            qRgb(0, 0, 255), qRgb(0, 128, 0),     qRgb(255, 255, 0), qRgb(16, 42, 96)};
    for (int i = 0; i < 8; ++i)
        for (int y = 0; y < 32; ++y)
            few.setPixel(i * 8, y, colours[i]);
    const QString fewFile = dir.filePath(QStringLiteral("few.gif"));
    QString error;
    ASSERT_TRUE(WriteGif(few, fewFile, &error)) << error.toStdString();
    EXPECT_EQ(QImage(fewFile).convertToFormat(QImage::Format_RGB32), few);

    QImage many(300, 300, QImage::Format_RGB32);
    many.fill(Qt::white);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            if (y >= 200)
                many.setPixel(x, y, qRgb(x % 256, (x * 7 + y) % 256, y % 256)); // thousands of rare colours
            else if (x < 100)
                many.setPixel(x, y, qRgb(0, 255, 0));
    const QVector<QRgb> palette = GifPalette(many);
    EXPECT_EQ(palette.size(), 256);
    EXPECT_EQ(palette[0], qRgb(255, 255, 255));
    EXPECT_EQ(palette[1], qRgb(0, 255, 0));
    const QString manyFile = dir.filePath(QStringLiteral("many.gif"));
    ASSERT_TRUE(WriteGif(many, manyFile, &error)) << error.toStdString();
    const QImage back = QImage(manyFile).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(back.pixel(50, 50), qRgb(0, 255, 0));
    EXPECT_EQ(back.pixel(150, 50), qRgb(255, 255, 255));
}

} // namespace

namespace {

// The fan and the pump report in every format: each is written, and the two differ in every
// format. With PELNIX_TEST_PICTURES set the files are kept for a look.
TEST(ReportRender, FanAndPumpReportsInEveryFormat)
{
    const TestPictures pictures;
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    for (ApplicationKind kind : {ApplicationKind::Fan, ApplicationKind::Pump}) {
        ReportProject project(kind);
        project.writeGraphPictures();
        const PreparedReport report = PrepareEnergyReport(project.sources());
        const QString base = kind == ApplicationKind::Fan ? QStringLiteral("fan") : QStringLiteral("pump");
        for (int f = 0; f < ExportFormatCount; ++f) {
            const auto format = static_cast<ExportFormat>(f);
            const QString name = base + QLatin1Char('.') + ExportSuffix(format);
            EXPECT_TRUE(ExportPreparedReport(report, format, out.filePath(name)).ok) << name.toStdString();
            pictures.keepFile(out.filePath(name), name);
        }
    }
    for (int f = 0; f < ExportFormatCount; ++f) {
        const QString suffix = ExportSuffix(static_cast<ExportFormat>(f));
        QFile fan(out.filePath(QStringLiteral("fan.") + suffix));
        QFile pump(out.filePath(QStringLiteral("pump.") + suffix));
        ASSERT_TRUE(fan.open(QIODevice::ReadOnly)) << suffix.toStdString();
        ASSERT_TRUE(pump.open(QIODevice::ReadOnly)) << suffix.toStdString();
        const QByteArray fanBytes = fan.readAll();
        EXPECT_FALSE(fanBytes.isEmpty()) << suffix.toStdString();
        EXPECT_NE(fanBytes, pump.readAll()) << suffix.toStdString();
    }
}

} // namespace

namespace {

TEST(ReportExportName, StartsInTheLastOrTheProjectsFolderWithTheProjectName)
{
    QTemporaryDir last;
    QTemporaryDir projectFolder;
    const QString project = projectFolder.filePath(QStringLiteral("ahu3.PXF"));
    const struct
    {
        QString last, projectFile, name, expected;
    } cases[] = {
        {{}, project, QStringLiteral("AHU-3 Supply Fan"), projectFolder.filePath(QStringLiteral("AHU-3 Supply Fan.pdf"))},
        {last.path(), project, QStringLiteral("AHU-3 Supply Fan"), last.filePath(QStringLiteral("AHU-3 Supply Fan.pdf"))},
        // Characters no file name may hold are replaced; no name falls back to the file's name.
        {{}, project, QStringLiteral("Fan 1/2: \"east\""), projectFolder.filePath(QStringLiteral("Fan 1_2_ _east_.pdf"))},
        {{}, project, QStringLiteral(" .. "), projectFolder.filePath(QStringLiteral("ahu3.pdf"))},
        {{}, {}, {}, QDir::home().filePath(QStringLiteral("report.pdf"))},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProposedExportPath(c.last, c.projectFile, c.name, QStringLiteral("pdf")), c.expected)
            << c.name.toStdString();
}

} // namespace
