/*
 * Shared helpers give the analysis window's widgets a common look: bold and coloured labels,
 * raised panels, icon buttons with a minimum width, and field widths measured from each widget's
 * own font.
 */
#include "analysis/ui/formstyle.h"
#include "widgets/iconbutton.h"

#include <algorithm>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace formstyle {

QColor navy() { return QColor(0, 0, 128); }

QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

void setColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    // Both roles are set, so the colour shows on labels and on button captions alike.
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

QFrame *panel(const QString &name, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

QPushButton *button(const QString &name, const QString &caption, const QString &hint, QStyle::StandardPixmap icon,
                    QWidget *parent)
{
    QPushButton *b = iconButton(name, caption, hint, icon, parent);
    // A common minimum width keeps every navigation button at least 96 pixels wide.
    b->setMinimumWidth(96);
    return b;
}

int numericFieldWidth(const QLineEdit *field)
{
    // Room for seven digits plus 14 pixels for frame and padding, the same for every numeric
    // field.
    return field->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 14;
}

int textFieldWidth(const QLineEdit *field, int typedLimit)
{
    // Room for a typical text of the limit; long fields stop at a width the page can hold.
    const int perCharacter = field->fontMetrics().averageCharWidth();
    // With an average width of 7: a limit of 45 gives 331, which is kept; a limit of 5 gives 51,
    // raised to 112; a limit of 60 gives 436, cut to 380.
    return std::clamp(perCharacter * typedLimit + 16, perCharacter * 16, 380);
}

} // namespace formstyle
