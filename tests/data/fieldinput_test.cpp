// The rules every entry field applies alike to typed, pasted and dropped text.
#include "data/fieldinput.h"

#include <Qt>

#include <gtest/gtest.h>

TEST(FieldInput, TextIsTakenInByTheRulesOfTheField)
{
    const FieldRule number{FieldChars::Number, 6, false, false};
    const FieldRule signedNumber{FieldChars::SignedNumber, 10, false, false};
    const FieldRule projectText{FieldChars::Any, 45, false, true};
    const FieldRule block{FieldChars::Any, 240, true, false};
    struct Case
    {
        const char *label;
        FieldRule rule;
        QString in;
        QString out;
        bool unstorable;
    };
    const Case cases[] = {
        {"letters leave a number", number, QStringLiteral("a1b.5 e-2"), QStringLiteral("1.52"), false},
        {"sign kept where it may be typed", signedNumber, QStringLiteral("-1,5"), QStringLiteral("-15"), false},
        {"breaks of a line become blanks", projectText, QStringLiteral("a\r\nb\nc"), QStringLiteral("a b c"), false},
        {"breaks of a block stay", block, QStringLiteral("a\r\nb\rc"), QStringLiteral("a\nb\nc"), false},
        {"Windows-1252 kept", projectText, QStringLiteral("Straße € \u201Cq\u201D"),
         QStringLiteral("Straße € \u201Cq\u201D"), false},
        {"beyond Windows-1252 left out", projectText, QStringLiteral("Ω job \U0001F600"), QStringLiteral(" job "), true},
        {"controls left out", projectText, QStringLiteral("a\tb\x01"), QStringLiteral("ab"), false},
        {"settings texts keep any character", block, QStringLiteral("Ω \U0001F600"), QStringLiteral("Ω \U0001F600"),
         false},
    };
    for (const Case &c : cases) {
        const FieldInsertion got = fieldInsertion(c.rule, c.in);
        EXPECT_EQ(got.text.toStdString(), c.out.toStdString()) << c.label;
        EXPECT_EQ(got.droppedUnstorable, c.unstorable) << c.label;
    }
}

TEST(FieldInput, RoomCountsBreaksTwiceAndNeverSplitsACharacter)
{
    const FieldRule block{FieldChars::Any, 240, true, false};
    EXPECT_EQ(fieldLength(block, QStringLiteral("ab\ncd")), 6);
    EXPECT_EQ(fitToRoom(block, QStringLiteral("ab\ncd"), 3), QStringLiteral("ab"));
    EXPECT_EQ(fitToRoom(block, QStringLiteral("ab\ncd"), 4), QStringLiteral("ab\n"));
    EXPECT_EQ(fitToRoom(block, QStringLiteral("a\U0001F600"), 2), QStringLiteral("a"));
    EXPECT_EQ(fitToRoom(block, QStringLiteral("abc"), 0), QString());
    EXPECT_EQ(fitToRoom(FieldRule{}, QStringLiteral("abc"), 0), QStringLiteral("abc")); // no limit
}

TEST(FieldInput, OnlyKeysThatTypeCharactersAreTheFiltersConcern)
{
    const FieldRule line{FieldChars::Number, 6, false, false};
    const FieldRule block{FieldChars::Any, 240, true, false};
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        QString typedLine;
        QString typedBlock;
    };
    const Case cases[] = {
        {Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("a")},
        {Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"), QString(), QString()},
        {Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"), QString(), QString()},
        {Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"), QString(), QString()},
        {Qt::Key_Home, Qt::ShiftModifier, QString(), QString(), QString()},
        {Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), QString(), QString()},
        {Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"), QString(), QString()},
        {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), QString(), QStringLiteral("\n")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(typedText(c.key, c.modifiers, c.text, line), c.typedLine) << c.key;
        EXPECT_EQ(typedText(c.key, c.modifiers, c.text, block), c.typedBlock) << c.key;
    }
}
