#pragma once

#include <QString>

#include <memory>

#include "report/exportformats.h"

struct PreparedPage;

// A PDF written page by page straight into its file as the pages come, so a document of any
// length holds one page at a time; the file is still written whole or not at all: it replaces its
// target only when finish() found it complete with every page it was given.
class PdfPageStream
{
public:
    explicit PdfPageStream(const QString &fileName);
    ~PdfPageStream();
    PdfPageStream(const PdfPageStream &) = delete;
    PdfPageStream &operator=(const PdfPageStream &) = delete;

    // Opens the file. False, with errorString(), when it cannot be written.
    bool begin();
    // The page after those added before. False, with errorString(), when it cannot be drawn.
    bool add(const PreparedPage &page);
    // Completes the document and puts it in place of the target; nothing is left on failure.
    ExportResult finish();
    const QString &errorString() const { return m_error; }

private:
    struct Writer;
    QString m_fileName;
    QString m_error;
    std::unique_ptr<Writer> m_writer;
};
