#pragma once

#include <QClipboard>
#include <QObject>

#include <functional>

#include "data/fieldinput.h"

class MessageService;
class QContextMenuEvent;
class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Holds a line or text field to its rule on every way in: typed keys, paste (keys, context menu,
// middle button) and drop. Every editing key the field knows (Delete, Ctrl+A, Home, End,
// Shift+arrows, undo) passes untouched; only characters the rule refuses are stopped. Texts the
// program sets stay whole: a project file may hold more than a user may type.
class FieldInputFilter final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FieldInputFilter)

public:
    // Installs a filter on `field` (and on a text field's viewport), owned by the field. With
    // `messages` a refused character that a project file cannot hold beeps, and a paste that
    // left such characters out says so once.
    static FieldInputFilter *install(QLineEdit *field, const FieldRule &rule, MessageService *messages);
    static FieldInputFilter *install(QPlainTextEdit *field, const FieldRule &rule, MessageService *messages);

    // Inserts the clipboard's (or the selection's) text as far as the rule lets it in.
    void paste(QClipboard::Mode mode = QClipboard::Clipboard);
    // From now on a pasted or dropped text goes in whole or not at all: one the rule would cut, or
    // that would leave the field with a text `acceptable` refuses, is refused with a beep.
    void refuseIncompletePastes(MessageService *beeper, std::function<bool(const QString &fieldText)> acceptable);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FieldInputFilter(QWidget *field, const FieldRule &rule, MessageService *messages);

    bool keyPress(QKeyEvent &event);
    bool contextMenu(QContextMenuEvent &event);
    // Takes a pasted or dropped text in at the cursor, as far as the rule lets it.
    void insert(const QString &raw);
    int room() const;
    bool readOnly() const;
    void moveCursorTo(const QPoint &pos);

    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_text = nullptr;
    FieldRule m_rule;
    MessageService *m_messages;
    bool m_wholePastes = false;
    MessageService *m_beeper = nullptr;
    std::function<bool(const QString &)> m_acceptable;
};
