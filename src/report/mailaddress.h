#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The recipients of a "To:" text: plain addresses (local@domain), several separated by "," or
// ";" with optional blanks; an empty text is no recipient. Nothing when any part is not a plain
// address: a "mailto:" text, a name, an address with "?" or "&", one starting with "-".
std::optional<QStringList> PlainMailAddresses(const QString &text);

// The message that refuses a "To:" text that is not made of plain addresses.
QString RefusedMailAddressText(const QString &text);
