#pragma once

#include <functional>

#include <QDialog>
#include <QString>

class QLabel;
struct ProgramOptions;
struct ProgramServices;

// "Company Logo": shows the logo picture and lets the user pick another picture file. Works on the
// program's logo file name; the caller reads accepted() after the dialog closes.
class LogoDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LogoDialog)

public:
    // Chooses the logo file of the program's `options`.
    LogoDialog(ProgramServices &services, ProgramOptions &options, QWidget *parent = nullptr);
    ~LogoDialog() override;

    // True when the last opening ended with OK while a picture was loaded.
    bool accepted() const { return m_accepted; }
    bool pictureLoaded() const { return m_pictureLoaded; }

    void selectFile();
    void acceptLogo();
    void cancelLogo();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool loadPicture(const QString &fileName);

    ProgramServices &m_services;
    ProgramOptions &m_options;
    QLabel *m_view = nullptr;
    QString m_savedLogoFileName;
    bool m_pictureLoaded = false;
    bool m_accepted = false;
};
