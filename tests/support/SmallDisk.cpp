/*
 * Mounts a tmpfs over a fresh temporary folder when the object is made, and the later calls reach
 * it through that folder's path. FMounted tells the destructor whether there is a mount to undo
 * and SetReadOnly whether there is one to change; a constructor that stops early leaves its reason
 * in FWhy.
 */
#include "support/SmallDisk.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

const char* const kSmallDiskFiller = ".filler";

QString SmallDiskErrno()
{
    // Reads errno, so call it straight after the failed call, before anything else can overwrite
    // it.
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

TSmallDisk::TSmallDisk(int KiB) : FKiB(KiB)
{
    if (!FDir.isValid()) {
        FWhy = QStringLiteral("no temporary folder");
        return;
    }
    if (::geteuid() != 0) {
        FWhy = QStringLiteral("not running as root");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(FKiB) + "k,mode=0777";
    if (::mount("qbtest", QFile::encodeName(FDir.path()).constData(), "tmpfs", 0, options.constData()) != 0) {
        FWhy = QStringLiteral("mount: ") + SmallDiskErrno();
        return;
    }
    FMounted = true;
}

TSmallDisk::~TSmallDisk()
{
    // Runs before the member FDir is destroyed, so the folder is no longer a mount point when it
    // is removed. MNT_DETACH lets the unmount succeed even while a file on the disk is still open.
    if (FMounted)
        ::umount2(QFile::encodeName(FDir.path()).constData(), MNT_DETACH);
}

bool TSmallDisk::Put(const QString& Name, const QByteArray& Bytes) const
{
    QFile f(FilePath(Name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // QFile buffers, so write can report every byte taken although the disk is full; the failure
    // then shows only when close flushes, hence the error check after it.
    const bool ok = f.write(Bytes) == Bytes.size();
    f.close();
    return ok && f.error() == QFileDevice::NoError;
}

QByteArray TSmallDisk::Get(const QString& Name) const
{
    QFile f(FilePath(Name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TSmallDisk::Fill()
{
    const QByteArray path = QFile::encodeName(FilePath(QString::fromLatin1(kSmallDiskFiller)));
    // O_APPEND makes a second Fill grow the existing filler instead of overwriting its blocks.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    static const char block[1024] = {};
    // Whole blocks first, then single bytes into the last partial block.
    while (::write(fd, block, sizeof block) > 0) {
    }
    while (::write(fd, block, 1) > 0) {
    }
    ::close(fd);
}

void TSmallDisk::Free()
{
    QFile::remove(FilePath(QString::fromLatin1(kSmallDiskFiller)));
}

bool TSmallDisk::SetReadOnly(bool ReadOnly)
{
    if (!FMounted)
        return false;
    // MS_REMOUNT changes the existing mount in place, so its files stay.
    const unsigned long flags = MS_REMOUNT | (ReadOnly ? MS_RDONLY : 0);
    const QByteArray options = "size=" + QByteArray::number(FKiB) + "k,mode=0777";
    return ::mount("qbtest", QFile::encodeName(FDir.path()).constData(), "tmpfs", flags, options.constData()) == 0;
}
