/*
 * Turns an object's name into lock file paths and uses flock to learn who is the first and who the
 * last to hold it. The order is guard, join, then attach the semaphore; later guard again and
 * leave. The descriptor that joining returns carries the shared lock, so it has to stay open until
 * it is given to the leaving call.
 */
#include "platform/win/NamedObjectRefs.h"

#include "platform/win/Folders.h"
#include "platform/win/NamedObjects.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSysInfo>
#include <QUrl>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

QString NamedObjectFilePart(const QString& s)
{
    const QByteArray enc = QUrl::toPercentEncoding(s);
    // Encoding can triple the length, while a hashed part has 41 characters. A "/" becomes %2F, so
    // a name cannot point into another folder.
    if (enc.size() <= 120)
        return QString::fromLatin1(enc);
    return QStringLiteral("~") + QString::fromLatin1(QCryptographicHash::hash(s.toUtf8(), QCryptographicHash::Sha1).toHex());
}

QString NamedObjectLockBase(const char* kind, const QString& name)
{
    const QString folder = UserDataFolder() + QStringLiteral("/locks");
    ForcePrivateFolder(folder);
    return folder + u'/' + QLatin1String(kind) + u'-' + NamedObjectFilePart(NamedObjectBaseName(name)) + u'@'
        + NamedObjectFilePart(QSysInfo::machineHostName());
}

int NamedObjectOpenLockFile(const QString& path)
{
    // A descriptor inherited across exec would keep the lock alive after this process ends, hence
    // O_CLOEXEC.
    return ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

bool NamedObjectFlock(int fd, int op)
{
    int r;
    do
        r = ::flock(fd, op);
    while (r < 0 && errno == EINTR);
    return r == 0;
}

TNamedObjectGuard::TNamedObjectGuard(const QString& base)
{
    FFd = NamedObjectOpenLockFile(base + QStringLiteral(".guard"));
    if (FFd >= 0 && !NamedObjectFlock(FFd, LOCK_EX)) {
        ::close(FFd);
        FFd = -1;
    }
}

TNamedObjectGuard::~TNamedObjectGuard()
{
    if (FFd >= 0) {
        NamedObjectFlock(FFd, LOCK_UN);
        ::close(FFd);
    }
}

int NamedObjectJoin(const TNamedObjectGuard& guard, const QString& base, bool& first)
{
    first = false;
    if (!guard.Held())
        return -1;
    const int fd = NamedObjectOpenLockFile(base + QStringLiteral(".ref"));
    if (fd < 0)
        return -1;
    // Each open has a lock of its own, so a second object within the same process also makes this
    // attempt fail.
    first = NamedObjectFlock(fd, LOCK_EX | LOCK_NB);
    // Nobody else can take the lock between the two steps: joining needs
    // the guard, which the caller holds.
    if (!NamedObjectFlock(fd, LOCK_SH)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool NamedObjectLeave(int fd)
{
    // Turning the shared lock into an exclusive one works only when no other descriptor holds it.
    // The close drops either lock.
    const bool last = NamedObjectFlock(fd, LOCK_EX | LOCK_NB);
    ::close(fd);
    return last;
}

sem_t* NamedSemaphoreAttach(const QByteArray& SysName, bool First, unsigned Initial, bool& Created)
{
    Created = false;
    sem_t* sem = First ? SEM_FAILED : ::sem_open(SysName.constData(), 0);
    if (sem == SEM_FAILED) {
        ::sem_unlink(SysName.constData());
        // O_EXCL makes a leftover that could not be unlinked an error; otherwise it would be
        // opened with its old count and Initial ignored.
        sem = ::sem_open(SysName.constData(), O_CREAT | O_EXCL, 0600, Initial);
        Created = sem != SEM_FAILED;
    }
    return sem == SEM_FAILED ? nullptr : sem;
}
