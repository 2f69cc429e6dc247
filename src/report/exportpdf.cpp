#include "report/exportformats.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include "data/outputfile.h"
#include "data/programidentity.h"
#include "report/outputchecks.h"
#include "report/reportlayer.h"

void SetUpReportPdf(QPdfWriter &writer)
{
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Millimeter));
    writer.setTitle(QStringLiteral("Standard Report"));
    writer.setCreator(ProgramIdentity::ProgramTitle);
}

std::optional<QByteArray> PdfDocument(const PreparedReport &report, const ExportProgress &progress)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        SetUpReportPdf(writer);
        if (!PaintReport(writer, report, progress))
            return std::nullopt;
    }
    return buffer.data();
}

ExportResult ExportPdf(const PreparedReport &report, const QString &fileName, const ExportProgress &progress)
{
    ExportResult result;
    // Refused before any drawing when the name is a device or a folder.
    if (result.errorString = OutputTargetRefusal(fileName); !result.errorString.isEmpty())
        return result;
    // Drawn into memory, so the file is written only once the document is complete and checked.
    const std::optional<QByteArray> document = PdfDocument(report, progress);
    if (!document) {
        result.errorString = QStringLiteral("The PDF file could not be written: ") + fileName;
        return result;
    }
    const int pages = report.pageCount();
    result.errorString = WriteOutputFile(fileName, *document,
                                         [pages](const QByteArray &bytes) { return CheckPdfDocument(bytes, pages); });
    if (!result.errorString.isEmpty())
        return result;
    result.ok = true;
    result.files << fileName;
    return result;
}
