#include "analysis/ui/analysisfield.h"

#include <QFocusEvent>

#include "tools/ui/fieldinputfilter.h"

AnalysisField::AnalysisField(const QString &name, int typedLimit, bool numeric, MessageService *messages, QWidget *parent)
    : QLineEdit(parent), m_typedLimit(typedLimit)
{
    setObjectName(name);
    FieldRule rule;
    rule.chars = numeric ? FieldChars::SignedNumber : FieldChars::Any;
    rule.maxLength = typedLimit;
    rule.projectText = !numeric; // the customer and project texts go into the project file
    m_input = FieldInputFilter::install(this, rule, messages);
}

void AnalysisField::pasteLimited() { m_input->paste(); }

void AnalysisField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        emit left();
}
