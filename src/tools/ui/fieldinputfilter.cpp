#include "fieldinputfilter.h"

#include <limits>

#include <QAction>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include "data/messageservice.h"

namespace {

const QString UnstorableLeftOut = QStringLiteral(
    "Some characters cannot be stored in a project file and were left out. The rest of the text was kept.");

} // namespace

FieldInputFilter::FieldInputFilter(QWidget *field, const FieldRule &rule, MessageService *messages)
    : QObject(field), m_rule(rule), m_messages(messages)
{}

FieldInputFilter *FieldInputFilter::install(QLineEdit *field, const FieldRule &rule, MessageService *messages)
{
    auto *filter = new FieldInputFilter(field, rule, messages);
    filter->m_line = field;
    field->installEventFilter(filter);
    return filter;
}

FieldInputFilter *FieldInputFilter::install(QPlainTextEdit *field, const FieldRule &rule, MessageService *messages)
{
    auto *filter = new FieldInputFilter(field, rule, messages);
    filter->m_text = field;
    field->installEventFilter(filter);
    // Mouse, drop and menu events of a text field arrive at its viewport.
    field->viewport()->installEventFilter(filter);
    return filter;
}

bool FieldInputFilter::readOnly() const { return m_line ? m_line->isReadOnly() : m_text->isReadOnly(); }

int FieldInputFilter::room() const
{
    if (m_rule.maxLength < 0)
        return std::numeric_limits<int>::max();
    const QString all = m_line ? m_line->text() : m_text->toPlainText();
    const QString selected = m_line ? m_line->selectedText() : m_text->textCursor().selectedText();
    return m_rule.maxLength - (fieldLength(m_rule, all) - fieldLength(m_rule, selected));
}

void FieldInputFilter::refuseIncompletePastes(MessageService *beeper,
                                              std::function<bool(const QString &fieldText)> acceptable)
{
    m_wholePastes = true;
    m_beeper = beeper;
    m_acceptable = std::move(acceptable);
}

void FieldInputFilter::insert(const QString &raw)
{
    const FieldInsertion taken = fieldInsertion(m_rule, raw);
    const QString fitted = fitToRoom(m_rule, taken.text, room());
    if (m_wholePastes && m_line) {
        // The field's text as the paste would leave it: what was selected (or nothing, at the
        // cursor) replaced.
        const int start = m_line->hasSelectedText() ? m_line->selectionStart() : m_line->cursorPosition();
        const int length = m_line->hasSelectedText() ? static_cast<int>(m_line->selectedText().size()) : 0;
        const QString after = QString(m_line->text()).replace(start, length, fitted);
        if (taken.text != raw.trimmed() || fitted != taken.text || (m_acceptable && !m_acceptable(after))) {
            if (m_beeper)
                m_beeper->beep();
            return;
        }
    }
    if (!fitted.isEmpty()) {
        if (m_line)
            m_line->insert(fitted);
        else
            m_text->insertPlainText(fitted);
    }
    if (taken.droppedUnstorable && m_messages)
        m_messages->information(UnstorableLeftOut);
}

void FieldInputFilter::paste(QClipboard::Mode mode)
{
    if (!readOnly())
        insert(QGuiApplication::clipboard()->text(mode));
}

void FieldInputFilter::moveCursorTo(const QPoint &pos)
{
    if (m_line)
        m_line->setCursorPosition(m_line->cursorPositionAt(pos));
    else
        m_text->setTextCursor(m_text->cursorForPosition(pos));
}

bool FieldInputFilter::keyPress(QKeyEvent &event)
{
    if (event.matches(QKeySequence::Paste)) {
        paste();
        return true;
    }
    const QString typed = typedText(event.key(), event.modifiers(), event.text(), m_rule);
    if (typed.isEmpty() || readOnly())
        return false; // editing keys, commands and focus moves belong to the field
    const FieldInsertion taken = fieldInsertion(m_rule, typed);
    if (taken.text == typed && fitToRoom(m_rule, typed, room()) == typed)
        return false; // the field types it itself, undo and all
    if (taken.droppedUnstorable && m_messages)
        m_messages->beep();
    return true;
}

bool FieldInputFilter::contextMenu(QContextMenuEvent &event)
{
    QMenu *menu = m_line ? m_line->createStandardContextMenu() : m_text->createStandardContextMenu(event.pos());
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this] { paste(); });
        }
    }
    menu->exec(event.globalPos());
    delete menu;
    return true;
}

bool FieldInputFilter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: return keyPress(*static_cast<QKeyEvent *>(event));
    case QEvent::ContextMenu: return contextMenu(*static_cast<QContextMenuEvent *>(event));
    case QEvent::InputMethod: {
        // Text composed by an input method is held to the rule as typed text is.
        auto &input = *static_cast<QInputMethodEvent *>(event);
        if (input.commitString().isEmpty() || readOnly())
            break;
        const FieldInsertion taken = fieldInsertion(m_rule, input.commitString());
        const QString fitted = fitToRoom(m_rule, taken.text, room());
        if (fitted != input.commitString()) {
            if (taken.droppedUnstorable && m_messages)
                m_messages->beep();
            input.setCommitString(fitted, input.replacementStart(), input.replacementLength());
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto &mouse = *static_cast<QMouseEvent *>(event);
        // The middle button pastes the selection where the window system has one.
        if (mouse.button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection() || readOnly())
            break;
        moveCursorTo(mouse.position().toPoint());
        paste(QClipboard::Selection);
        return true;
    }
    case QEvent::Drop: {
        auto &drop = *static_cast<QDropEvent *>(event);
        if (readOnly() || !drop.mimeData()->hasText())
            break;
        moveCursorTo(drop.position().toPoint());
        insert(drop.mimeData()->text());
        // A copy, never a move: the source keeps its text whatever part of it got in.
        drop.setDropAction(Qt::CopyAction);
        drop.accept();
        // Ends the field's own drop feedback (its drop cursor) as its drop would.
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(watched, &leave);
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
