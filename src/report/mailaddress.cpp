#include "report/mailaddress.h"

#include <QRegularExpression>

namespace {

// Letters, digits and the few marks common in mailbox names; nothing that a mail program's
// command line or a mailto: link reads as an option, a parameter or a separator ("-" leading,
// "?", "&", "%", ":", "/", blanks, quotes).
bool isPlainAddress(const QString &address)
{
    static const QRegularExpression plain(
        QStringLiteral("\\A[A-Za-z0-9_+][A-Za-z0-9._+-]{0,63}@[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?"
                       "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*\\z"));
    return address.size() <= 254 && plain.match(address).hasMatch() && !address.contains(QStringLiteral(".."))
           && !address.section(QLatin1Char('@'), 0, 0).endsWith(QLatin1Char('.'));
}

const QRegularExpression &separators()
{
    static const QRegularExpression separators(QStringLiteral("\\s*[,;]\\s*"));
    return separators;
}

} // namespace

std::optional<QStringList> PlainMailAddresses(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QStringList();
    QStringList addresses = trimmed.split(separators());
    // A separator at the end ("pat@example.com;") is harmless.
    if (addresses.size() > 1 && addresses.last().isEmpty())
        addresses.removeLast();
    for (const QString &address : addresses)
        if (!isPlainAddress(address))
            return std::nullopt;
    return addresses;
}

QString RefusedMailAddressText(const QString &text)
{
    // The first part refused, cut short so that a long one cannot run past the message box.
    QString refused = text.trimmed();
    for (const QString &part : refused.split(separators()))
        if (!part.isEmpty() && !isPlainAddress(part)) {
            refused = part;
            break;
        }
    constexpr int Shown = 60;
    if (refused.size() > Shown)
        refused = refused.left(Shown - 1) + QChar(0x2026);
    return QStringLiteral("\"%1\" is not a plain e-mail address.\nPlease enter addresses such as "
                          "name@example.com, several separated by \";\" or \",\".")
        .arg(refused);
}
