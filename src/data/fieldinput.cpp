#include "fieldinput.h"


#include "codepage1252.h"

namespace {

bool isBreak(QChar c) { return c == QLatin1Char('\n') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator; }

bool charsTake(FieldChars chars, QChar c)
{
    const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    switch (chars) {
    case FieldChars::Any: return c.isPrint() || c.isSurrogate(); // a character beyond 16 bits comes in two halves
    case FieldChars::Number: return digit || c == QLatin1Char('.');
    case FieldChars::SignedNumber: return digit || c == QLatin1Char('.') || c == QLatin1Char('-');
    }
    return false;
}

} // namespace

FieldInsertion fieldInsertion(const FieldRule &rule, QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    FieldInsertion out;
    out.text.reserve(text.size());
    for (QChar c : text) {
        if (isBreak(c)) {
            if (rule.multiLine) {
                out.text.append(QLatin1Char('\n'));
                continue;
            }
            c = QLatin1Char(' ');
        }
        if (!charsTake(rule.chars, c))
            continue;
        if (rule.projectText && !windows1252Holds(c)) {
            out.droppedUnstorable = true;
            continue;
        }
        out.text.append(c);
    }
    return out;
}

int fieldLength(const FieldRule &rule, const QString &text)
{
    int length = static_cast<int>(text.size());
    if (rule.multiLine)
        for (const QChar c : text)
            length += isBreak(c) ? 1 : 0;
    return length;
}

QString fitToRoom(const FieldRule &rule, const QString &text, int room)
{
    if (rule.maxLength < 0)
        return text;
    int used = 0;
    qsizetype end = 0;
    for (; end < text.size(); ++end) {
        const int cost = rule.multiLine && isBreak(text.at(end)) ? 2 : 1;
        if (used + cost > room)
            break;
        used += cost;
    }
    if (end > 0 && end < text.size() && text.at(end - 1).isHighSurrogate())
        --end; // never half a character
    return text.left(end);
}

QString typedText(int key, Qt::KeyboardModifiers modifiers, const QString &text, const FieldRule &rule)
{
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    if (text.isEmpty())
        return {};
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter)
        return rule.multiLine ? QStringLiteral("\n") : QString();
    for (const QChar c : text)
        if (!c.isPrint() && !c.isSurrogate())
            return {}; // Backspace, Delete, Tab, Escape and the like
    return text;
}
