#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

class QImage;
class QPixmap;

// Pictures of what a test drew, for a look by eye. They are written only when the environment
// variable PELNIX_TEST_PICTURES is set (to anything but empty or 0): each test then writes into a
// temporary folder of its own, named after the test and kept after it, and prints where it is.
class TestPictures
{
public:
    TestPictures();
    ~TestPictures();

    static bool asked();
    bool wanted() const { return m_dir != nullptr; }
    // The full name of a file `name` in the test's picture folder; empty when nobody asked.
    QString path(const QString &name) const;
    // Each keeps the picture or file under `name` when asked, and does nothing otherwise.
    void keep(const QImage &picture, const QString &name) const;
    void keep(const QPixmap &picture, const QString &name) const;
    void keepFile(const QString &file, const QString &name) const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};
