// Tab moves the same way through both table pages of the program setup dialog: down a column of
// factors, then on to the next column.
#include "setup/ui/setupdialog.h"

#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "session/appstate.h"
#include "setup/settingsstore.h"
#include "support/scriptedmessages.h"

namespace {

// The names of the fields Tab reaches from `first` on, `count` of them.
QStringList tabChain(QWidget *first, int count)
{
    QStringList names;
    QWidget *w = first;
    for (int i = 0; i < count && w; ++i) {
        names << w->objectName();
        w = w->nextInFocusChain();
        while (w && (w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
            w = w->nextInFocusChain();
    }
    return names;
}

QStringList column(const QString &prefix)
{
    QStringList names;
    for (int flow = 100; flow >= 10; flow -= 10)
        names << prefix + QString::number(flow);
    return names;
}

} // namespace

TEST(SetupDialogTabOrder, BothTablePagesGoDownEachColumn)
{
    QTemporaryDir dir;
    ScriptedMessages messages;
    SettingsStore store(dir.filePath(QStringLiteral("setup.ini")));
    AppState state(messages, store);
    InitGlobals(state, QLocale::c());
    SetupDialog dialog(state, state.options, state.setupFields);

    const auto field = [&](const char *name) { return dialog.findChild<QLineEdit *>(QLatin1String(name)); };
    EXPECT_EQ(tabChain(field("C1E100"), 10), column(QStringLiteral("C1E")));
    QStringList builtIn;
    for (const char *prefix : {"VFDE", "DE", "IVE", "VAE"})
        builtIn << column(QString::fromLatin1(prefix));
    EXPECT_EQ(tabChain(field("VFDE100"), 40), builtIn);
}
