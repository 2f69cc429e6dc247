/*
 * Writes export data to a file and reports the outcome.
 */
#include "report/exportfile.h"

#include "data/outputfile.h"

QString WriteExportFile(const QString &fileName, const QByteArray &data) { return WriteOutputFile(fileName, data); }

// A write error leaves ok false and no file listed; on success, progress is reported once as
// complete (pageCount of pageCount).
ExportResult WriteDocumentExport(const QString &fileName, const QByteArray &data, int pageCount,
                                 const ExportProgress &progress)
{
    ExportResult result;
    result.errorString = WriteExportFile(fileName, data);
    if (!result.errorString.isEmpty())
        return result;
    if (progress)
        progress(pageCount, pageCount);
    result.ok = true;
    result.files << fileName;
    return result;
}
