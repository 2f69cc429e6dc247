#pragma once

#include <QString>
#include <Qt>

// What an entry field takes in. The same rule holds for typing, pasting and dropping, so no way of
// entering text gets round a limit.
enum class FieldChars {
    Any,          // any printable character
    Number,       // digits and the point
    SignedNumber, // digits, the point and "-"
};

struct FieldRule
{
    FieldChars chars = FieldChars::Any;
    int maxLength = -1;       // characters the user may enter; -1 for no limit of the rule's own
    bool multiLine = false;   // line breaks kept, counted as two characters (CR LF as stored)
    bool projectText = false; // only characters a project file can hold
};

// A text as a field takes it in: what the rule refuses is left out (a single-line field turns line
// breaks into blanks first), and whether a character was left out because a project file cannot
// hold it.
struct FieldInsertion
{
    QString text;
    bool droppedUnstorable = false;
};
FieldInsertion fieldInsertion(const FieldRule &rule, QString text);

// The length of a text as counted against the rule's limit.
int fieldLength(const FieldRule &rule, const QString &text);

// The longest start of `text` that fits into `room` characters as the rule counts them.
QString fitToRoom(const FieldRule &rule, const QString &text, int room);

// The characters a key types into a field; empty for a key that edits, moves, commands (Ctrl, Alt)
// or moves the focus, all of which a field keeps for itself. Enter counts only where breaks are kept.
QString typedText(int key, Qt::KeyboardModifiers modifiers, const QString &text, const FieldRule &rule);
