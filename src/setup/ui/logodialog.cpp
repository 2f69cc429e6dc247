#include "logodialog.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "data/inputfile.h"

#include "data/messageservice.h"
#include "session/programservices.h"
#include "setup/options.h"
#include "widgets/dialogservice.h"

namespace {
const QString InvalidGraphic = QStringLiteral("Invalid graphic format, company logo not loaded !");
constexpr int ViewWidth = 250;
constexpr int ViewHeight = 100;
} // namespace

LogoDialog::LogoDialog(ProgramServices &services, ProgramOptions &options, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_services(services),
      m_options(options)
{
    setObjectName(QStringLiteral("LogoDialog"));
    setWindowTitle(QStringLiteral("Company Logo"));

    m_view = new QLabel(this);
    m_view->setObjectName(QStringLiteral("LG1"));
    m_view->setFixedSize(ViewWidth, ViewHeight);
    m_view->setAlignment(Qt::AlignCenter);
    m_view->setScaledContents(true);
    m_view->setFrameShape(QFrame::Box);

    auto *sizeLabel = new QLabel(QStringLiteral("Size 250 x 100 pixels"), this);
    sizeLabel->setObjectName(QStringLiteral("Label1"));

    auto makeButton = [this](const char *name, const QString &caption, const QString &hint) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        b->setFlat(true);
        b->setAutoDefault(false);
        return b;
    };
    auto *ok = makeButton("SpeedButton1", QStringLiteral("&Ok"), QStringLiteral("Accept"));
    auto *select = makeButton("SpeedButton3", QStringLiteral("&Select File"), QStringLiteral("Select graphics file"));
    auto *cancel = makeButton("SpeedButton2", QStringLiteral("&Cancel"), QStringLiteral("Press here to cancel"));
    connect(ok, &QPushButton::clicked, this, &LogoDialog::acceptLogo);
    connect(select, &QPushButton::clicked, this, &LogoDialog::selectFile);
    connect(cancel, &QPushButton::clicked, this, &LogoDialog::cancelLogo);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(select);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_view, 0, Qt::AlignHCenter);
    layout->addWidget(sizeLabel, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

LogoDialog::~LogoDialog() = default;

void LogoDialog::showEvent(QShowEvent *event)
{
    if (event->spontaneous())
        return QDialog::showEvent(event);
    m_pictureLoaded = false;
    const QString &fileName = m_options.logoFileName;
    if (!fileName.isEmpty() && QFileInfo(fileName).isFile())
        m_pictureLoaded = loadPicture(fileName);
    m_savedLogoFileName = fileName;
    m_accepted = false;
    QDialog::showEvent(event);
}

void LogoDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape restores the logo file name like Cancel instead of just hiding the dialog.
    if (event->key() == Qt::Key_Escape) {
        cancelLogo();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool LogoDialog::loadPicture(const QString &fileName)
{
    // Read only from a regular file of picture size, so a pipe or a device is refused at once.
    QByteArray bytes;
    const QImage image = ReadInputFile(fileName, PictureFileLimit, bytes).isEmpty() ? QImage::fromData(bytes) : QImage();
    if (image.isNull()) {
        m_services.messages.warning(InvalidGraphic);
        return false;
    }
    m_view->setPixmap(QPixmap::fromImage(image));
    return true;
}

void LogoDialog::selectFile()
{
    const QString chosen = dialogsOrCancel(m_services.dialogs).openFileName(this, {FileDialogKind::Picture, {}, {}, {}});
    if (chosen.isEmpty())
        return;
    m_options.logoFileName = chosen;
    m_pictureLoaded = loadPicture(chosen);
}

void LogoDialog::acceptLogo()
{
    m_accepted = m_pictureLoaded;
    done(m_accepted ? QDialog::Accepted : QDialog::Rejected);
}

void LogoDialog::cancelLogo()
{
    m_options.logoFileName = m_savedLogoFileName;
    m_accepted = false;
    done(QDialog::Rejected);
}
