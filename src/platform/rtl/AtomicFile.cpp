#include "platform/rtl/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString ErrnoText(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// An error number of our own for a target that is no regular file.
constexpr int kNotRegularFile = -1;

} // namespace

TAtomicFile::TAtomicFile(const QString& FileName) : FFileName(FileName) {}

TAtomicFile::~TAtomicFile()
{
    Cancel();
}

bool TAtomicFile::Fail(int Err)
{
    // The first failure is the one to tell.
    if (FErr == 0) {
        FErr = Err;
        setErrorString(Err == kNotRegularFile ? QStringLiteral("not a regular file") : ErrnoText(Err));
    }
    return false;
}

bool TAtomicFile::open(OpenMode Mode)
{
    if (isOpen() || (Mode & ReadOnly) || (Mode & Append) || !(Mode & WriteOnly))
        return false;
    FErr = 0;
    // A symbolic link stays; the file it leads to is replaced.
    QString target = FFileName;
    const QFileInfo info(FFileName);
    if (info.isSymLink()) {
        target = info.canonicalFilePath();
        if (target.isEmpty())
            target = info.symLinkTarget();
    }
    FTarget = QFile::encodeName(target);
    struct stat old;
    const bool hadOld = ::stat(FTarget.constData(), &old) == 0;
    if (hadOld && !S_ISREG(old.st_mode))
        return Fail(kNotRegularFile);
    // The rename needs only the folder's permission, but a file that may not
    // be written - one made read-only to freeze it, or another user's - must
    // stay as it is: refused as a write in place would be.
    if (hadOld && ::faccessat(AT_FDCWD, FTarget.constData(), W_OK, AT_EACCESS) != 0)
        return Fail(errno);

    const QFileInfo targetInfo(target);
    FFolder = targetInfo.absolutePath();
    for (int attempt = 0; attempt < 100 && FFd < 0; ++attempt) {
        FTmpPath = QFile::encodeName(FFolder + QStringLiteral("/.") + targetInfo.fileName()
                                     + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        do
            FFd = ::open(FTmpPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        while (FFd < 0 && errno == EINTR);
        if (FFd < 0 && errno != EEXIST)
            return Fail(errno);
    }
    if (FFd < 0)
        return Fail(EEXIST);
    if (hadOld) {
        // The replacement keeps what the old file allowed, and who owned it
        // where the system lets us say so.
        if (::fchown(FFd, old.st_uid, old.st_gid) != 0) {
            // Not permitted for a file of another user: ours then.
        }
        if (::fchmod(FFd, old.st_mode & 07777) != 0) {
            const int err = errno;
            Cancel();
            return Fail(err);
        }
    } else if (!LimitToFolder()) {
        const int err = errno;
        Cancel();
        return Fail(err);
    }
    if (FMode >= 0 && ::fchmod(FFd, mode_t(FMode)) != 0) {
        const int err = errno;
        Cancel();
        return Fail(err);
    }
    return QIODevice::open(WriteOnly | Unbuffered);
}

bool TAtomicFile::LimitToFolder()
{
    // A new file is no more open than the folder that holds it: in a folder
    // of the owner's alone (a company's data, the user's settings) it is
    // the owner's alone, whatever the umask; elsewhere the umask decides.
    struct stat folder;
    struct stat made;
    if (::stat(QFile::encodeName(FFolder).constData(), &folder) != 0 || ::fstat(FFd, &made) != 0)
        return true;
    mode_t allowed = S_IRWXU;
    if (folder.st_mode & S_IXGRP)
        allowed |= S_IRWXG;
    if (folder.st_mode & S_IXOTH)
        allowed |= S_IRWXO;
    const mode_t mode = made.st_mode & 0777;
    return (mode & ~allowed) == 0 || ::fchmod(FFd, mode & allowed) == 0;
}

qint64 TAtomicFile::readData(char*, qint64)
{
    return -1;
}

qint64 TAtomicFile::writeData(const char* Data, qint64 Size)
{
    if (FFd < 0 || FErr != 0)
        return -1;
    qint64 done = 0;
    while (done < Size) {
        const ssize_t n = ::write(FFd, Data + done, size_t(Size - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail(errno);
            return -1;
        }
        if (n == 0) {
            Fail(EIO);
            return -1;
        }
        done += n;
    }
    return done;
}

bool TAtomicFile::seek(qint64 Pos)
{
    if (FFd < 0 || ::lseek(FFd, off_t(Pos), SEEK_SET) < 0)
        return false;
    return QIODevice::seek(Pos);
}

qint64 TAtomicFile::size() const
{
    struct stat st;
    return FFd >= 0 && ::fstat(FFd, &st) == 0 ? qint64(st.st_size) : 0;
}

bool TAtomicFile::DiskFull() const
{
    return FErr == ENOSPC || FErr == EDQUOT || FErr == EFBIG;
}

int TAtomicFile::ErrorNumber() const
{
    return FErr == kNotRegularFile ? EINVAL : FErr;
}

void TAtomicFile::Cancel()
{
    if (FFd >= 0) {
        ::close(FFd);
        FFd = -1;
        ::unlink(FTmpPath.constData());
    }
    QIODevice::close();
}

void TAtomicFile::close()
{
    // Closing is no promise that the file is whole: only Commit() puts it
    // in place.
    Cancel();
}

bool TAtomicFile::Commit()
{
    if (FFd < 0 || FErr != 0) {
        if (FErr == 0)
            Fail(EBADF);
        Cancel();
        return false;
    }
    const int fd = FFd;
    FFd = -1;
    QIODevice::close();
    auto abandon = [this](int err) {
        ::unlink(FTmpPath.constData());
        return Fail(err);
    };
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        return abandon(err);
    }
    if (::close(fd) != 0)
        return abandon(errno);
    if (::rename(FTmpPath.constData(), FTarget.constData()) != 0)
        return abandon(errno);
    // The rename itself reaches the disk with the folder.
    const int dirFd = ::open(QFile::encodeName(FFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool WriteFileAtomically(const QString& FileName, const QByteArray& Bytes, QString* Error)
{
    TAtomicFile f(FileName);
    if (f.open(QIODevice::WriteOnly) && f.write(Bytes) == Bytes.size() && f.Commit())
        return true;
    if (Error)
        *Error = f.errorString();
    return false;
}

bool CopyFileAtomically(const QString& From, const QString& To, QString* Error)
{
    QFile in(From);
    if (!in.open(QIODevice::ReadOnly)) {
        if (Error)
            *Error = in.errorString();
        return false;
    }
    TAtomicFile out(To);
    if (!out.open(QIODevice::WriteOnly)) {
        if (Error)
            *Error = out.errorString();
        return false;
    }
    QByteArray buf(256 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buf.data(), buf.size());
        if (n < 0) {
            if (Error)
                *Error = in.errorString();
            return false;
        }
        if (n == 0)
            break;
        if (out.write(buf.constData(), n) != n) {
            if (Error)
                *Error = out.errorString();
            return false;
        }
    }
    if (out.Commit())
        return true;
    if (Error)
        *Error = out.errorString();
    return false;
}

bool CanReplaceFile(const QString& FileName)
{
    const QFileInfo info(FileName);
    const QString target = info.isSymLink() ? info.canonicalFilePath() : info.absoluteFilePath();
    if (target.isEmpty())
        return false;
    const QFileInfo t(target);
    return t.isFile() && ::access(QFile::encodeName(target).constData(), W_OK) == 0
           && ::access(QFile::encodeName(t.absolutePath()).constData(), W_OK) == 0;
}
