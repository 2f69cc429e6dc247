// Texts of the energy report in their frames: the longest texts the fields accept fit (shrunk where
// needed), what cannot fit is cut with an ellipsis, never drawn past its frame or the margin, and a
// page printed on a turned or smaller page is scaled, not cut.
#include "support/testpictures.h"
#include "report/reportlayer.h"

#include <iostream>

#include <QTemporaryDir>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTransform>

#include <gtest/gtest.h>

#include "report/exportformats.h"
#include "report/reportfilling.h"
#include "reportfixture.h"

namespace {

const QChar Ellipsis(0x2026);

bool isText(const ReportObject &o)
{
    return (o.kind == ReportObjectKind::Text || o.kind == ReportObjectKind::MultiLineText) && o.visible
           && !o.text.isEmpty();
}

// No text past its frame, its frame inside the printable area, no font below the readable minimum.
void expectEveryTextInsideItsFrame(const PreparedReport &report)
{
    for (const PreparedPage &prepared : report.pages) {
        const ReportPage &page = prepared.page;
        const QRectF printable(page.marginsMm.left(), page.marginsMm.top(),
                               page.paperMm.width() - page.marginsMm.left() - page.marginsMm.right(),
                               page.paperMm.height() - page.marginsMm.top() - page.marginsMm.bottom());
        for (const ReportObject &o : page.objects) {
            if (!isText(o))
                continue;
            const QRectF frame = page.paperRect(o);
            const std::string name = o.name.toStdString();
            EXPECT_TRUE(printable.adjusted(-0.01, -0.01, 0.01, 0.01).contains(frame)) << name;
            EXPECT_GE(o.font.pointSize, ReportMinPointSize) << name;
            const QStringList lines = ObjectLines(o);
            for (const QString &line : lines)
                EXPECT_LE(TextWidthMm(line, o.font), frame.width() - 2 * ReportTextPadMm + 0.01)
                    << name << ": " << line.toStdString();
            if (o.kind == ReportObjectKind::MultiLineText) {
                EXPECT_LE(lines.size() * LineHeightMm(o.font), frame.height() - ReportTextTopPadMm + 0.01) << name;
            }
        }
    }
}

// The words of `entered` as the report shows them in `object` (lines joined, breaks ignored).
QString shownWords(const ReportObject &object) { return ObjectLines(object).join(QString()).remove(QLatin1Char(' ')); }

QString words(const QString &entered)
{
    QString all = entered;
    return all.remove(QRegularExpression(QStringLiteral("[\\s]")));
}

struct LongTexts
{
    const char *what;
    QString pattern; // repeated to each field's typed limit
};

// Fills every field that reaches the report to the limit the program accepts.
void fillLongest(ReportProject &project, const QString &pattern)
{
    const auto filled = [&pattern](int limit) { return pattern.repeated(limit / pattern.size() + 1).left(limit); };
    const std::pair<ProjectText, int> limits[] = {
        {ProjectText::ProjectName, 45}, {ProjectText::Company, 45},   {ProjectText::Name, 45},
        {ProjectText::Title, 5},        {ProjectText::Address, 45},   {ProjectText::CityStateZip, 45},
        {ProjectText::Country, 25},     {ProjectText::Telephone, 25}, {ProjectText::Fax, 25},
    };
    for (const auto &[which, limit] : limits)
        project.texts.setText(which, filled(limit));
    // The setup dialog's blocks take 240 characters; seven lines of 33 use them up.
    QStringList block;
    for (int i = 0; i < 7; ++i)
        block << filled(33);
    project.setupFields.company = block.join(QLatin1Char('\r'));
    project.setupFields.preparer = block.join(QLatin1Char('\r'));
    project.options.custom1InUse = project.options.custom2InUse = true;
    project.options.custom1Title = filled(30);
    project.options.custom2Title = filled(30);
    project.run(project.kind);
}

TEST(ReportFit, TheLongestTextsOfEveryFieldStayInsideTheirFrames)
{
    const LongTexts cases[] = {
        {"ordinary words", QStringLiteral("Northwestern Manufacturing ")},
        {"one unbreakable word", QStringLiteral("W")},
        {"digits", QStringLiteral("0123456789")},
    };
    for (const LongTexts &c : cases) {
        SCOPED_TRACE(c.what);
        for (ApplicationKind kind : {ApplicationKind::Fan, ApplicationKind::Pump}) {
            ReportProject project(kind);
            fillLongest(project, c.pattern);
            const PreparedReport report = PrepareEnergyReport(project.sources());
            expectEveryTextInsideItsFrame(report);
            // A multi-line block either shows every word entered or ends in an ellipsis.
            for (const char *name : {"CUSTOMER_INFO_FIELD", "COMPANY_INFO_FIELD", "PREPBY_INFO_FIELD"}) {
                const ReportObject *o = report.find(QLatin1String(name));
                ASSERT_NE(o, nullptr);
                if (!o->text.contains(Ellipsis))
                    continue;
                EXPECT_TRUE(ObjectLines(*o).last().endsWith(Ellipsis)) << name;
            }
        }
    }
}

// One unbreakable word per field at its typed limit is too much for the block even at the smallest
// size: each entered line still shows its start, in order, a cut one ending in an ellipsis.
TEST(ReportFit, EveryEnteredLineOfACutBlockKeepsItsStart)
{
    const std::pair<const char *, bool> cases[] = {{"W", true}, {"0123456789", false}}; // pattern, cut
    for (const auto &[pattern, cut] : cases) {
        SCOPED_TRACE(pattern);
        ReportProject project;
        fillLongest(project, QLatin1String(pattern));
        const PreparedReport report = PrepareEnergyReport(project.sources());
        const ReportObject *customer = report.find(QStringLiteral("CUSTOMER_INFO_FIELD"));
        ASSERT_NE(customer, nullptr);
        const QStringList shown = ObjectLines(*customer);
        const QStringList entered = CustomerBlock(project.sources().projectTexts).split(QLatin1Char('\r'), Qt::SkipEmptyParts);
        ASSERT_EQ(entered.size(), 6); // company, name, address, city, country, Tel and Fax
        qsizetype at = 0;
        for (const QString &line : entered) {
            while (at < shown.size() && !shown[at].startsWith(line.left(4)))
                ++at;
            EXPECT_LT(at, shown.size()) << "lost: " << line.toStdString() << "\nshown: " << customer->text.toStdString();
            ++at;
        }
        EXPECT_EQ(customer->text.contains(Ellipsis), cut);
    }
}

TEST(ReportFit, OrdinaryLongestTextsLoseNoLine)
{
    ReportProject project;
    fillLongest(project, QStringLiteral("Northwestern Manufacturing "));
    const PreparedReport report = PrepareEnergyReport(project.sources());
    for (const ReportPage &page : {report.pages[0].page, report.pages[1].page})
        for (const ReportObject &o : page.objects)
            EXPECT_FALSE(o.text.contains(Ellipsis)) << o.name.toStdString();
    const ReportObject *customer = report.find(QStringLiteral("CUSTOMER_INFO_FIELD"));
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(shownWords(*customer), words(customer->text));
    // The last line the user entered, Tel and Fax, is there.
    EXPECT_TRUE(customer->text.contains(QStringLiteral("Fax: "))) << customer->text.toStdString();
    EXPECT_LT(customer->font.pointSize, 10.0); // shrunk to fit, not cut
    EXPECT_EQ(shownWords(*report.find(QStringLiteral("COMPANY_INFO_FIELD"))), words(project.setupFields.company));
    EXPECT_EQ(report.find(QStringLiteral("PROJECT_NO_FIELD"))->text, project.texts.text(ProjectText::ProjectName));
}

TEST(ReportFit, WhatCannotFitIsCutWithAnEllipsis)
{
    ReportPage page;
    ReportObject line;
    line.rect = QRectF(0, 0, 20, 5);
    line.text = QStringLiteral("A text far wider than twenty millimetres");
    ReportObject block = line;
    block.kind = ReportObjectKind::MultiLineText;
    block.rect = QRectF(0, 10, 40, 9);
    block.text = QStringLiteral("one\rtwo\rthree\rfour\rfive\rsix");
    ReportObject fits = line;
    fits.text = line.text.repeated(3);
    fits.fitsText = true;
    fits.rect = QRectF(150, 20, 10, 5);
    page.objects = {line, block, fits};
    FitTexts(page);

    const ReportObject &cutLine = page.objects[0];
    EXPECT_EQ(cutLine.font.pointSize, ReportMinPointSize);
    EXPECT_TRUE(cutLine.text.endsWith(Ellipsis));
    EXPECT_TRUE(QStringLiteral("A text far wider").startsWith(cutLine.text.chopped(1).left(16)));
    EXPECT_LE(TextWidthMm(cutLine.text, cutLine.font), 20 - 2 * ReportTextPadMm);

    const QStringList lines = ObjectLines(page.objects[1]);
    EXPECT_EQ(page.objects[1].font.pointSize, ReportMinPointSize);
    EXPECT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.first(), QStringLiteral("one"));
    EXPECT_EQ(lines.last(), QStringLiteral("three") + Ellipsis);

    // A text that takes the width of its content stops at the printable area's edge.
    const QRectF fitted = page.paperRect(page.objects[2]);
    EXPECT_LE(fitted.right(), page.paperMm.width() - page.marginsMm.right() + 0.01);
    EXPECT_TRUE(page.objects[2].text.endsWith(Ellipsis));
}

TEST(ReportFit, APageIsScaledOntoATurnedOrSmallerPageAndNeverCut)
{
    const QSizeF letter(215.9, 279.4);
    const struct
    {
        QSizeF device;
        bool scaled;
    } cases[] = {{letter, false}, {QSizeF(279.4, 215.9), true}, {QSizeF(210, 297), true}, {QSizeF(300, 400), false}};
    for (const auto &c : cases) {
        const QTransform t = PageFitTransform(letter, c.device);
        const QRectF mapped = t.mapRect(QRectF(QPointF(0, 0), letter));
        EXPECT_TRUE(QRectF(QPointF(0, 0), c.device).adjusted(-0.01, -0.01, 0.01, 0.01).contains(mapped));
        EXPECT_EQ(t.isIdentity(), !c.scaled) << c.device.width();
    }
}

TEST(ReportFit, ALandscapePrintHoldsEveryObjectOfBothPages)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext not installed";
    ReportProject project;
    project.writeGraphPictures();
    const PreparedReport report = PrepareEnergyReport(project.sources());
    const QString pdf = project.dir.filePath(QStringLiteral("landscape.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setResolution(600);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF()));
        ASSERT_TRUE(PaintReport(writer, report));
    }
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString xml = QString::fromUtf8(process.readAllStandardOutput());
    const QStringList pages = xml.split(QStringLiteral("<page "), Qt::SkipEmptyParts).mid(1);
    ASSERT_EQ(pages.size(), 2);
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    const QRegularExpression size(QStringLiteral("width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
    for (int p = 0; p < 2; ++p) {
        const QRegularExpressionMatch box = size.match(pages[p]);
        ASSERT_TRUE(box.hasMatch());
        const QRectF paper(0, 0, box.captured(1).toDouble(), box.captured(2).toDouble());
        EXPECT_GT(paper.width(), paper.height()); // landscape
        QStringList seen;
        for (const QRegularExpressionMatch &m : word.globalMatch(pages[p])) {
            const QRectF r(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                           QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
            EXPECT_TRUE(paper.contains(r)) << m.captured(5).toStdString();
            seen << m.captured(5);
        }
        // The footer and the disclaimer at the bottom of each page, and page 1's last figures.
        for (const char *expected : {"Page:", "responsibility", "report."})
            EXPECT_TRUE(seen.contains(QLatin1String(expected))) << p << expected;
        const char *last = p == 0 ? "Incentive" : "Annual"; // page 1's payback note, page 2's graph titles
        EXPECT_TRUE(seen.contains(QLatin1String(last))) << p << last;
    }
}

} // namespace

namespace {

// Reports with the longest texts export, and each block of them holds its text at a readable
// size. With PELNIX_TEST_PICTURES set the reports are kept for a look.
TEST(ReportFit, TheLongestTextsExport)
{
    const TestPictures pictures;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::pair<const char *, QString> cases[] = {{"long-words", QStringLiteral("Northwestern Manufacturing ")},
                                                      {"long-unbreakable", QStringLiteral("W")}};
    for (const auto &[name, pattern] : cases) {
        ReportProject project;
        fillLongest(project, pattern);
        project.writeGraphPictures();
        const QString file = dir.filePath(QLatin1String(name) + QStringLiteral(".pdf"));
        const PreparedReport report = PrepareEnergyReport(project.sources());
        EXPECT_TRUE(ExportPreparedReport(report, ExportFormat::Pdf, file).ok);
        for (const char *block : {"CUSTOMER_INFO_FIELD", "COMPANY_INFO_FIELD", "PREPBY_INFO_FIELD", "PROJECT_NO_FIELD"}) {
            const ReportObject *o = report.find(QLatin1String(block));
            ASSERT_NE(o, nullptr) << block;
            EXPECT_GT(o->font.pointSize, 0) << name << ' ' << block;
            EXPECT_FALSE(ObjectLines(*o).isEmpty()) << name << ' ' << block;
            std::cout << name << ' ' << block << ": " << o->font.pointSize << " pt, " << ObjectLines(*o).size()
                      << " lines" << (o->text.contains(Ellipsis) ? ", cut" : "") << '\n';
        }
        pictures.keepFile(file, QLatin1String(name) + QStringLiteral(".pdf"));
    }
}

} // namespace
