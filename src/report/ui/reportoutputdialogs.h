#pragma once

#include <QString>

#include "report/exportformats.h"

class QPrinter;
class QWidget;

// Letter paper in portrait, painted from the paper's corner (the report keeps its own margins).
void SetUpReportPrinter(QPrinter &printer);
