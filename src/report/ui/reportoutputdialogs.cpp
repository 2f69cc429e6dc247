#include "report/ui/reportoutputdialogs.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

void SetUpReportPrinter(QPrinter &printer)
{
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
    printer.setDocName(QStringLiteral("Standard Report"));
}
