#pragma once

#include <QRectF>
#include <QSize>

class QPainter;
class ReportPicture;

// The report's title banner (maker's mark, product name, subtitle), laid out on 432 × 95 pixels at
// 96 per inch.
inline constexpr QSize TitleBannerPixels(432, 95);

// The banner drawn into `target` (painter units), stretched to fill it: shapes and text, so it
// stays as sharp as the text around it at any resolution.
void DrawTitleBanner(QPainter &painter, const QRectF &target);

// The banner as a picture drawn onto the report's pages.
ReportPicture TitleBannerPicture();
