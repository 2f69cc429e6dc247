#pragma once

#include <QString>

struct ReportPage;

// The frame every page of the engineering part shares, its objects named after `prefix` ("ENG"
// gives ENG_PANEL, ENG_TITLE and ENG_PROJECT at the top; ENG_PAGE_LABEL, ENG_PAGE_NUMBER,
// `titleField` and ENG_NOTICE at the foot). The project's name and the program's title are filled
// when the page is printed.
void AddEngineeringPageHead(ReportPage &page, const QString &prefix, const QString &title);
void AddEngineeringPageFoot(ReportPage &page, const QString &prefix, const QString &titleField);
