#pragma once

#include <QByteArray>
#include <QString>

// What a project file holds on the disk, to tell whether another program (or another instance)
// has changed it since: a digest of its contents, empty when it cannot be read.
QByteArray projectDiskStamp(const QString &path);

// The question asked before a project file that changed on the disk is overwritten.
QString changedOnDiskQuestion(const QString &path);
