#pragma once

#include <QString>

// Whether the desktop's icon theme (with the themes it inherits and the fallback theme) may hold an
// icon of that name, told from the themes' icon caches (icon-theme.cache) alone, without Qt's
// theme lookup, whose first use reads every theme's whole index. False only where every theme
// folder on the search path has an up-to-date cache without the name; a theme folder without one
// (or with an outdated one) may hold anything. The folders are read once for the theme in use, at
// the first question, and again only when the theme or its search path changes.
bool IconThemeMayHold(const QString &iconName);
