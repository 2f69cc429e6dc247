#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstring>

// Small file helpers of the fault tests: what a file holds, a file written outright, the system's text.
inline QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

inline QString systemText(int code) { return QString::fromLocal8Bit(std::strerror(code)); }
