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

} // namespace

bool WriteFileAtomically(const QString& FileName, const QByteArray& Bytes, QString* Error)
{
    auto fail = [Error](const QString& why) {
        if (Error)
            *Error = why;
        return false;
    };
    // A symbolic link stays; the file it leads to is replaced.
    QString target = FileName;
    const QFileInfo info(FileName);
    if (info.isSymLink()) {
        target = info.canonicalFilePath();
        if (target.isEmpty())
            target = info.symLinkTarget();
    }
    const QByteArray targetPath = QFile::encodeName(target);
    struct stat old;
    const bool hadOld = ::stat(targetPath.constData(), &old) == 0;
    if (hadOld && !S_ISREG(old.st_mode))
        return fail(QStringLiteral("not a regular file"));
    // The rename needs only the folder's permission, but a file that may not
    // be written - one made read-only to freeze it, or another user's - must
    // stay as it is: refused as a write in place would be.
    if (hadOld && ::faccessat(AT_FDCWD, targetPath.constData(), W_OK, AT_EACCESS) != 0)
        return fail(ErrnoText(errno));

    const QFileInfo targetInfo(target);
    const QString folder = targetInfo.absolutePath();
    QByteArray tmpPath;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmpPath = QFile::encodeName(folder + QStringLiteral("/.") + targetInfo.fileName()
                                    + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        do
            fd = ::open(tmpPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        while (fd < 0 && errno == EINTR);
        if (fd < 0 && errno != EEXIST)
            return fail(ErrnoText(errno));
    }
    if (fd < 0)
        return fail(QStringLiteral("no temporary file"));
    auto abandon = [&](int err) {
        ::close(fd);
        ::unlink(tmpPath.constData());
        return fail(ErrnoText(err));
    };
    if (hadOld) {
        // The replacement keeps what the old file allowed, and who owned it
        // where the system lets us say so.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            // Not permitted for a file of another user: ours then.
        }
        if (::fchmod(fd, old.st_mode & 07777) != 0)
            return abandon(errno);
    }
    qsizetype done = 0;
    while (done < Bytes.size()) {
        const ssize_t n = ::write(fd, Bytes.constData() + done, size_t(Bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return abandon(errno);
        }
        if (n == 0)
            return abandon(EIO);
        done += n;
    }
    if (::fsync(fd) != 0)
        return abandon(errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmpPath.constData());
        return fail(ErrnoText(err));
    }
    if (::rename(tmpPath.constData(), targetPath.constData()) != 0) {
        const int err = errno;
        ::unlink(tmpPath.constData());
        return fail(ErrnoText(err));
    }
    // The rename itself reaches the disk with the folder.
    const int dirFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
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
