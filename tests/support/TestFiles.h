#pragma once
// Small fixture folders for file tests: make a file, read it back, list a
// tree.
#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>

// A file with content, its modification time moved by AgeSeconds into the
// past (negative: into the future).
inline void TouchTestFile(const QString& Path, const QByteArray& Content = "x", int AgeSeconds = 0)
{
    QDir().mkpath(QFileInfo(Path).absolutePath());
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << Path.toStdString();
    f.write(Content);
    f.flush();
    f.setFileTime(QDateTime::currentDateTime().addSecs(-AgeSeconds), QFileDevice::FileModificationTime);
}

inline QByteArray ReadTestFile(const QString& Path)
{
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Every entry below Root, relative, folders with a trailing "/" (a link to
// a folder without), sorted.
inline QStringList TestFileTree(const QString& Root)
{
    QStringList out;
    QDirIterator it(Root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        const QFileInfo fi(p);
        out << QDir(Root).relativeFilePath(p) + ((fi.isDir() && !fi.isSymLink()) ? QStringLiteral("/") : QString());
    }
    out.sort();
    return out;
}
