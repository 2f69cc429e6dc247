#include "report/pdfpagestream.h"

#include <QPdfWriter>

#include "data/outputfile.h"
#include "report/outputchecks.h"
#include "report/reportlayer.h"

struct PdfPageStream::Writer
{
    explicit Writer(const QString &fileName)
    {
        auto pdfCheck = std::make_unique<PdfStreamCheck>(0);
        check = pdfCheck.get();
        file = std::make_unique<StreamedOutputFile>(fileName, std::move(pdfCheck));
    }

    PdfStreamCheck *check = nullptr;
    std::unique_ptr<StreamedOutputFile> file;
    std::unique_ptr<QPdfWriter> pdf;
    PagedReportPainter painter;
};

PdfPageStream::PdfPageStream(const QString &fileName) : m_fileName(fileName) {}

PdfPageStream::~PdfPageStream() = default;

bool PdfPageStream::begin()
{
    m_writer = std::make_unique<Writer>(m_fileName);
    if (m_error = m_writer->file->open(); !m_error.isEmpty()) {
        m_writer.reset();
        return false;
    }
    m_writer->pdf = std::make_unique<QPdfWriter>(m_writer->file->device());
    SetUpReportPdf(*m_writer->pdf);
    if (!m_writer->painter.begin(*m_writer->pdf)) {
        m_error = QStringLiteral("The PDF file could not be written: ") + m_fileName;
        m_writer.reset();
        return false;
    }
    return true;
}

bool PdfPageStream::add(const PreparedPage &page)
{
    if (!m_writer)
        return false;
    if (!m_writer->painter.paint(page)) {
        m_error = QStringLiteral("The PDF file could not be written: ") + m_fileName;
        m_writer.reset();
        return false;
    }
    return true;
}

ExportResult PdfPageStream::finish()
{
    ExportResult result;
    if (!m_writer) {
        result.errorString = m_error.isEmpty() ? QStringLiteral("The PDF file could not be written: ") + m_fileName
                                               : m_error;
        return result;
    }
    const std::unique_ptr<Writer> writer = std::move(m_writer);
    const int pages = writer->painter.pagesPainted();
    if (pages == 0 || !writer->painter.end()) {
        result.errorString = QStringLiteral("The PDF file could not be written: ") + m_fileName;
        return result;
    }
    writer->pdf.reset();
    writer->check->setPageCount(pages);
    if (result.errorString = writer->file->finish(); !result.errorString.isEmpty())
        return result;
    result.ok = true;
    result.files << m_fileName;
    return result;
}
