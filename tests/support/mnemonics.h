#pragma once

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>

// The Alt+letter of a caption ("&Save" gives S; "&&" is a plain ampersand), or a null character.
inline QChar mnemonicOf(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption[i + 1].toUpper();
    }
    return {};
}

// Letters that more than one visible control of `window` answers to (buttons, labels with a
// buddy, group boxes, tabs), each with the captions that share it; empty when every one is unique.
inline QStringList clashingMnemonics(const QWidget *window)
{
    QMap<QChar, QStringList> owners;
    const auto note = [&owners](const QString &caption) {
        if (const QChar c = mnemonicOf(caption); !c.isNull())
            owners[c] << caption;
    };
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->window() != window)
            continue;
        if (const auto *b = qobject_cast<const QAbstractButton *>(w))
            note(b->text());
        else if (const auto *l = qobject_cast<const QLabel *>(w); l && l->buddy())
            note(l->text());
        else if (const auto *g = qobject_cast<const QGroupBox *>(w))
            note(g->title());
        else if (const auto *t = qobject_cast<const QTabWidget *>(w))
            for (int i = 0; i < t->count(); ++i)
                note(t->tabText(i));
    }
    QStringList clashes;
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        if (it.value().size() > 1)
            clashes << QStringLiteral("%1: %2").arg(it.key(), it.value().join(QStringLiteral(", ")));
    return clashes;
}
