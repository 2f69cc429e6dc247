#pragma once

#include <QObject>
#include <QString>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

// Thrown when a window lacks a widget a test names. GoogleTest reports it as a failure of the test
// and ends that test, instead of the test going on with a null pointer.
class MissingWidget : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The child of `parent` with objectName `name` and type T; a missing one fails and stops the test
// with the name it looked for.
template<typename T = QWidget>
T *FindChild(const QObject *parent, const QString &name)
{
    T *found = parent ? parent->findChild<T *>(name) : nullptr;
    if (!found) {
        const std::string where = parent ? parent->objectName().toStdString() : std::string("(no window)");
        ADD_FAILURE() << "no widget " << name.toStdString() << " in " << where;
        throw MissingWidget("no widget " + name.toStdString() + " in " + where);
    }
    return found;
}

template<typename T = QWidget>
T *FindChild(const QObject *parent, const char *name)
{
    return FindChild<T>(parent, QString::fromUtf8(name));
}
