/*
 * Pictures are kept only when asked() finds the environment variable set to something other than
 * empty or "0". The constructor then makes a folder of the test's own that outlives it. Every keep
 * writes into that folder and fails the test when a save or copy fails. Without a folder, path
 * gives an empty string and each keep does nothing.
 */
#include "testpictures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <iostream>

bool TestPictures::asked()
{
    const QByteArray value = qgetenv("PELNIX_TEST_PICTURES");
    return !value.isEmpty() && value != "0";
}

TestPictures::TestPictures()
{
    if (!asked())
        return;
    QString test = QStringLiteral("pelnix-pictures");
    // Outside a running test there is no test info, and the folder keeps only the fixed prefix.
    if (const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info())
        test += QLatin1Char('-') + QString::fromUtf8(info->test_suite_name()) + QLatin1Char('.')
                + QString::fromUtf8(info->name());
    // Parameterized suite and test names hold '/', which would otherwise turn the folder name into
    // a nested path.
    test.replace(QLatin1Char('/'), QLatin1Char('_'));
    // QTemporaryDir replaces the XXXXXX with random characters, so each run gets a new folder.
    m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1Char('/') + test + QStringLiteral("-XXXXXX"));
    if (!m_dir->isValid()) {
        ADD_FAILURE() << "no folder for the pictures: " << m_dir->errorString().toStdString();
        m_dir.reset();
        return;
    }
    // Otherwise the folder and its pictures would be deleted with m_dir when the test ends.
    m_dir->setAutoRemove(false);
    std::cout << "pictures in " << m_dir->path().toStdString() << std::endl;
}

TestPictures::~TestPictures() = default;

QString TestPictures::path(const QString &name) const { return m_dir ? m_dir->filePath(name) : QString(); }

void TestPictures::keep(const QImage &picture, const QString &name) const
{
    if (m_dir) {
        EXPECT_TRUE(picture.save(path(name))) << name.toStdString();
    }
}

void TestPictures::keep(const QPixmap &picture, const QString &name) const
{
    if (m_dir) {
        EXPECT_TRUE(picture.save(path(name))) << name.toStdString();
    }
}

void TestPictures::keepFile(const QString &file, const QString &name) const
{
    if (m_dir) {
        EXPECT_TRUE(QFile::copy(file, path(name))) << name.toStdString();
    }
}
