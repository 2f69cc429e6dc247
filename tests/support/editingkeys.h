#pragma once

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

// The editing keys every number field must leave to the field, and the filtering of typed and
// pasted letters, checked on a field that takes six characters or more, its text set to "0.57".
// A field that takes a paste whole or not at all (`pastesWhole`) refuses one holding letters.
inline void expectNumberFieldEditing(QLineEdit *field, bool pastesWhole = false)
{
    struct Step
    {
        QKeyCombination key;
        const char *typed; // typed after the key, may be empty
        const char *expected;
    };
    struct Case
    {
        const char *label;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"Delete at the start", {{Qt::Key_Home, "", "0.57"}, {Qt::Key_Delete, "", ".57"}}},
        {"Delete a selection",
         {{Qt::Key_End, "", "0.57"},
          {Qt::SHIFT | Qt::Key_Left, "", "0.57"},
          {Qt::SHIFT | Qt::Key_Left, "", "0.57"},
          {Qt::Key_Delete, "", "0."}}},
        {"Ctrl+A replaces", {{Qt::CTRL | Qt::Key_A, "0.9", "0.9"}}},
        {"Shift+Home replaces", {{Qt::Key_End, "", "0.57"}, {Qt::SHIFT | Qt::Key_Home, "1", "1"}}},
        {"letters are dropped", {{Qt::Key_End, "x,e 1", "0.571"}}},
        {"undo", {{Qt::Key_End, "9", "0.579"}, {Qt::CTRL | Qt::Key_Z, "", "0.57"}}},
        {"paste keeps digits", {{Qt::Key_End, "", "0.57"}, {Qt::CTRL | Qt::Key_V, "", pastesWhole ? "0.57" : "0.5712"}}},
    };
    field->setFocus(Qt::MouseFocusReason);
    for (const Case &c : cases) {
        QApplication::clipboard()->setText(QStringLiteral("a1b\n2"));
        field->setText(QStringLiteral("0.57"));
        for (const Step &s : c.steps) {
            QTest::keyClick(field, s.key.key(), s.key.keyboardModifiers());
            QTest::keyClicks(field, QString::fromLatin1(s.typed));
            EXPECT_EQ(field->text(), QString::fromLatin1(s.expected))
                << field->objectName().toStdString() << ": " << c.label;
        }
    }
}
