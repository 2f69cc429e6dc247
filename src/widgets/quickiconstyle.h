#pragma once

#include <QProxyStyle>

// The platform's style, with the standard icons the main window shows at start-up read straight
// from the PNG files Qt keeps them in. Left to itself Qt reads such a file by first asking every
// image format plugin whether it knows it, which loads all of them: about a fifth of the start-up.
// Under a desktop's icon theme the same holds where the theme's icon caches show it has no such
// icon; where it has one (or may have), or this Qt keeps a file elsewhere, the style's own icon is
// used, so the icons look the same either way.
class QuickIconStyle final : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
