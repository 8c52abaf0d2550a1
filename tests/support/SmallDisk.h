#pragma once
// A small file system of a test's own, to see what a writer does when the
// disk fills up or turns read-only: a tmpfs of a few KiB mounted on a fresh
// temporary folder and unmounted again at the end. Only root may mount; a
// test that needs one skips with the reason where it cannot have it:
//
//     TSmallDisk disk;
//     QB_REQUIRE_SMALL_DISK(disk);
//
// /dev/full (every write fails with ENOSPC) serves writers that write in
// place; a writer that writes beside its file and renames needs a folder.
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class TSmallDisk {
public:
    explicit TSmallDisk(int KiB = 64);
    ~TSmallDisk();
    TSmallDisk(const TSmallDisk&) = delete;
    TSmallDisk& operator=(const TSmallDisk&) = delete;

    bool Mounted() const { return FMounted; }
    // Why the disk could not be had.
    const QString& Why() const { return FWhy; }
    QString Path() const { return FDir.path(); }
    QString FilePath(const QString& Name) const { return FDir.filePath(Name); }

    // Writes Bytes into Name (a file that was there before a test).
    bool Put(const QString& Name, const QByteArray& Bytes) const;
    QByteArray Get(const QString& Name) const;
    // Takes every free block with a filler file; Free gives them back.
    void Fill();
    void Free();
    // Mounts the disk read-only (or writable again).
    bool SetReadOnly(bool ReadOnly);

private:
    QTemporaryDir FDir;
    bool FMounted = false;
    QString FWhy;
    int FKiB = 64;
};

#define QB_REQUIRE_SMALL_DISK(Disk)                                                                          \
    do {                                                                                                     \
        if (!(Disk).Mounted())                                                                               \
            GTEST_SKIP() << "needs a small tmpfs of its own, which only root may mount: "                   \
                         << (Disk).Why().toStdString();                                                      \
    } while (0)
