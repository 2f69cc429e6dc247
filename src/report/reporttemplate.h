#pragma once

struct ReportTemplate;

// The two-page letter template "Standard Report" of the energy report, as designed.
ReportTemplate EnergyReportTemplate();
