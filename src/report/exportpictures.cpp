#include "report/exportformats.h"

#include <QBuffer>
#include <QImageWriter>

#include <vector>

#include "data/outputfile.h"
#include "report/gifwriter.h"
#include "report/outputchecks.h"
#include "report/reportlayer.h"

namespace {

const char *pictureKind(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Gif: return "gif";
    case ExportFormat::Bmp: return "bmp";
    case ExportFormat::Jpeg: return "jpeg";
    default: return "tiff";
    }
}

// One page encoded in memory; empty with `error` set when the encoder refuses.
QByteArray encodePage(const QImage &page, ExportFormat format, const ExportOptions &options, QString &error)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (format == ExportFormat::Gif) {
        if (!WriteGif(page, buffer, &error))
            return {};
        return buffer.data();
    }
    QImageWriter writer(&buffer, pictureKind(format));
    if (format == ExportFormat::Jpeg)
        writer.setQuality(options.jpegQuality);
    if (format == ExportFormat::Tiff)
        writer.setCompression(1); // LZW
    if (!writer.write(page.convertToFormat(QImage::Format_RGB888))) {
        error = writer.errorString();
        return {};
    }
    return buffer.data();
}

} // namespace

ExportResult ExportPictures(const PreparedReport &report, ExportFormat format, const QString &fileName,
                            const ExportOptions &options, const ExportProgress &progress)
{
    ExportResult result;
    const int dpi = std::clamp(options.dotsPerInch, 36, 1200);
    // Every page is made and checked first; then all files replace their targets together, so a
    // failure leaves every earlier file as it was.
    std::vector<OutputFile> files;
    for (int i = 0; i < report.pageCount(); ++i) {
        const QString pageFile = PageFileName(fileName, i + 1);
        if (result.errorString = OutputTargetRefusal(pageFile); !result.errorString.isEmpty())
            return result;
        const QImage page = RenderPageImage(report.pages[static_cast<std::size_t>(i)], dpi);
        QByteArray bytes = encodePage(page, format, options, result.errorString);
        if (bytes.isEmpty()) {
            if (result.errorString.isEmpty())
                result.errorString = QStringLiteral("The picture could not be made");
            return result;
        }
        const char *kind = pictureKind(format);
        const QSize size = page.size();
        files.push_back(
            {pageFile, std::move(bytes), [kind, size](const QByteArray &b) { return CheckPicture(b, kind, size); }});
        if (progress && !progress(i + 1, report.pageCount())) {
            result.errorString = QStringLiteral("Cancelled");
            return result;
        }
    }
    if (result.errorString = WriteOutputFiles(files); !result.errorString.isEmpty())
        return result;
    for (const OutputFile &file : files)
        result.files << file.path;
    result.ok = true;
    return result;
}
