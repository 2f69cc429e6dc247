#include "loading.h"

#include "session/appstate.h"
#include "shell/projectrules.h"
#include "widgets/artwork.h"
#include "widgets/whitebackground.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

TLOADING::TLOADING(AppState &state, const QStringList &arguments, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LOADING"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(570, 180);
    setWhiteBackground(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Image1"));
    layout->addWidget(m_picture);

    if (arguments.size() > 1) {
        state.commandLineFile = commandLineFile(arguments);
        state.commandLineFileExists = projectFileExists(state.commandLineFile);
    }
}

TLOADING::~TLOADING() = default;

bool TLOADING::shows()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

void TLOADING::showEvent(QShowEvent *event)
{
    if (m_picture->pixmap().isNull())
        m_picture->setPixmap(programScreenPixmap(QSize(570, 180)));
    QWidget::showEvent(event);
}
