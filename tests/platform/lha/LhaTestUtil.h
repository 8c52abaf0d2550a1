#pragma once
// Helpers of the archiver tests: files, the reference reader (the "lha"
// program of the lhasa package, a reader written by others), and archives
// made byte by byte in the older header levels, the way other Windows
// archivers wrote them.
#include "platform/lha/LhaFormat.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QStringEncoder>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <functional>
#include <sys/stat.h>

inline const QString LhaTestRefReader = QStringLiteral("/usr/bin/lha");

inline bool LhaTestHaveRefReader()
{
    return QFileInfo(LhaTestRefReader).isExecutable();
}

inline void LhaTestWrite(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(data);
}

inline QByteArray LhaTestRead(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QByteArray LhaTestCp932(const QString& s)
{
    QStringEncoder enc("windows-31j");
    return enc.encode(s);
}

// Runs the reference reader with a fixed absolute path; answers the exit
// code (-1 when it did not run) and its output.
inline int LhaTestRunRef(const QStringList& args, const QString& workDir, QByteArray* output = nullptr)
{
    QProcess p;
    p.setWorkingDirectory(workDir);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(LhaTestRefReader, args);
    if (!p.waitForFinished(60000))
        return -1;
    if (output)
        *output = p.readAll();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Every file below root with its path relative to root as raw bytes (the
// reference reader writes the stored code page 932 names as they are, which
// are no valid names in the file name encoding).
inline QMap<QByteArray, QByteArray> LhaTestTreeRaw(const QString& root)
{
    QMap<QByteArray, QByteArray> files;
    std::function<void(const QByteArray&, const QByteArray&)> walk = [&](const QByteArray& dir, const QByteArray& rel) {
        DIR* d = ::opendir(dir.constData());
        if (!d)
            return;
        while (dirent* e = ::readdir(d)) {
            const QByteArray name(e->d_name);
            if (name == "." || name == "..")
                continue;
            const QByteArray path = dir + '/' + name;
            const QByteArray relPath = rel.isEmpty() ? name : rel + '/' + name;
            struct stat st {};
            if (::lstat(path.constData(), &st) != 0)
                continue;
            if (S_ISDIR(st.st_mode)) {
                walk(path, relPath);
            } else {
                QByteArray content;
                if (FILE* f = ::fopen(path.constData(), "rb")) {
                    char buf[4096];
                    size_t n;
                    while ((n = ::fread(buf, 1, sizeof buf, f)) > 0)
                        content.append(buf, qsizetype(n));
                    ::fclose(f);
                }
                files.insert(relPath, content);
            }
        }
        ::closedir(d);
    };
    walk(QFile::encodeName(root), QByteArray());
    return files;
}

inline QByteArray LhaTestRandom(qsizetype n, quint32 seed)
{
    QRandomGenerator g(seed);
    QByteArray b(n, '\0');
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char(g.bounded(256));
    return b;
}

inline void LhaTestPut16(QByteArray& b, std::uint16_t v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

inline void LhaTestPut32(QByteArray& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

// A stored level-0 entry: name bytes as given ("\" between folders).
inline QByteArray LhaTestLevel0(const QByteArray& name, const QByteArray& data)
{
    QByteArray base = "-lh0-";
    LhaTestPut32(base, std::uint32_t(data.size()));
    LhaTestPut32(base, std::uint32_t(data.size()));
    LhaTestPut32(base, 0x50000000u); // 2020-01-00 DOS time stamp
    base.append(char(0x20));
    base.append(char(0));
    base.append(char(name.size()));
    base.append(name);
    LhaTestPut16(base, LhaCrc16(data));
    int sum = 0;
    for (char c : base)
        sum += std::uint8_t(c);
    QByteArray h;
    h.append(char(base.size()));
    h.append(char(sum & 0xFF));
    return h + base + data;
}

// A stored level-1 entry with its folder in an extended header.
inline QByteArray LhaTestLevel1(const QByteArray& name, const QByteArray& folder, const QByteArray& data)
{
    QByteArray ext;
    if (!folder.isEmpty()) {
        ext.append(char(0x02));
        ext.append(folder);
    }
    const int extSize = ext.isEmpty() ? 0 : int(ext.size()) + 2;
    QByteArray base = "-lh0-";
    LhaTestPut32(base, std::uint32_t(data.size() + extSize));
    LhaTestPut32(base, std::uint32_t(data.size()));
    LhaTestPut32(base, 0x50000000u);
    base.append(char(0x20));
    base.append(char(1));
    base.append(char(name.size()));
    base.append(name);
    LhaTestPut16(base, LhaCrc16(data));
    base.append('M');
    LhaTestPut16(base, std::uint16_t(extSize));
    int sum = 0;
    for (char c : base)
        sum += std::uint8_t(c);
    QByteArray h;
    h.append(char(base.size()));
    h.append(char(sum & 0xFF));
    h += base;
    if (extSize) {
        h += ext;
        LhaTestPut16(h, 0);
    }
    return h + data;
}

// A level-2 entry of ours with the given method and (already compressed)
// data.
inline QByteArray LhaTestLevel2(const TLhaHeaderFields& fields, const QByteArray& data)
{
    QByteArray h;
    if (!LhaBuildLevel2Header(fields, h))
        return {};
    return h + data;
}

// A level-2 entry with raw name bytes (names our writer would refuse).
inline QByteArray LhaTestLevel2Raw(const QByteArray& folder, const QByteArray& name, const QByteArray& data)
{
    QList<QByteArray> exts;
    exts.append(QByteArray(3, '\0'));
    exts.append(QByteArray(1, char(0x01)) + name);
    if (!folder.isEmpty())
        exts.append(QByteArray(1, char(0x02)) + folder);
    QByteArray h;
    LhaTestPut16(h, 0);
    h.append("-lh0-");
    LhaTestPut32(h, std::uint32_t(data.size()));
    LhaTestPut32(h, std::uint32_t(data.size()));
    LhaTestPut32(h, 1600000000u);
    h.append(char(0x20));
    h.append(char(2));
    LhaTestPut16(h, LhaCrc16(data));
    h.append('M');
    LhaTestPut16(h, std::uint16_t(exts.first().size() + 2));
    for (qsizetype i = 0; i < exts.size(); ++i) {
        h.append(exts[i]);
        LhaTestPut16(h, i + 1 < exts.size() ? std::uint16_t(exts[i + 1].size() + 2) : 0);
    }
    if ((h.size() & 0xFF) == 0)
        h.append('\0');
    h[0] = char(h.size() & 0xFF);
    h[1] = char(h.size() >> 8);
    const std::uint16_t crc = LhaCrc16(h);
    h[27] = char(crc & 0xFF);
    h[28] = char(crc >> 8);
    return h + data;
}
