#pragma once

#include <QLineEdit>

class FieldInputFilter;
class MessageService;

// A single-line field of the analysis window. Its limit holds for what is typed, pasted or
// dropped, never for a text the program puts in (a project file may hold longer texts). Numeric
// fields take only digits, "-" and "."; text fields only what a project file can hold.
class AnalysisField final : public QLineEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AnalysisField)

public:
    AnalysisField(const QString &name, int typedLimit, bool numeric, MessageService *messages, QWidget *parent = nullptr);

    int typedLimit() const { return m_typedLimit; }
    // Pastes the clipboard's text as far as the field's rule lets it in.
    void pasteLimited();

signals:
    // The focus moved elsewhere inside the window (not a window switch or a popup).
    void left();

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    int m_typedLimit;
    FieldInputFilter *m_input;
};
