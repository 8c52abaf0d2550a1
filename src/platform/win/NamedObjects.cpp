#include "platform/win/NamedObjects.h"

#include "platform/win/Folders.h"
#include "platform/win/NamedObjectRefs.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QLockFile>

#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <semaphore.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The system name of a semaphore or memory block: the user id keeps users
// apart; the kind keeps a semaphore apart from a memory block of the same
// name; the hash covers the whole name and the user's data folder, so that
// a run with its own user root (the tests) meets only itself. Well within
// the system's limit on a name's length.
QString qbNobSystemName(const char* kind, const QString& name)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(UserDataFolder().toUtf8());
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(NamedObjectBaseName(name).toUtf8());
    return QStringLiteral("/qb-%1-%2-%3").arg(::getuid()).arg(QLatin1String(kind), QString::fromLatin1(hash.result().toHex()));
}

QString qbNobError(const char* what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

QString NamedObjectBaseName(const QString& Name)
{
    for (const QLatin1String prefix : {QLatin1String("Global\\"), QLatin1String("Local\\")})
        if (Name.startsWith(prefix, Qt::CaseInsensitive))
            return Name.mid(prefix.size());
    return Name;
}

// ---- TNamedMutex ----

TNamedMutex::TNamedMutex(const QString& Name) : FName(Name)
{
    // In the data folder rather than the scratch folder, which may be
    // cleaned while a program runs. The host name keeps machines that share
    // a home folder apart, as the mutex was one per machine.
    FFileName = NamedObjectLockBase("mutex", Name) + QStringLiteral(".lock");
    FLock = std::make_unique<QLockFile>(FFileName);
    // A holder is never stale by age: the program may run for weeks. Only a
    // lock whose process is gone is taken over.
    FLock->setStaleLockTime(0);
}

TNamedMutex::~TNamedMutex()
{
    Release();
}

bool TNamedMutex::Finish(bool locked)
{
    FOwned = locked;
    FHeldByOther = !locked && FLock->error() == QLockFile::LockFailedError;
    return locked;
}

bool TNamedMutex::TryAcquire()
{
    if (FOwned)
        return true;
    return Finish(FLock->tryLock(0));
}

bool TNamedMutex::Acquire(int TimeoutMs)
{
    if (FOwned)
        return true;
    return Finish(FLock->tryLock(TimeoutMs < 0 ? -1 : TimeoutMs));
}

void TNamedMutex::Release()
{
    if (FOwned)
        FLock->unlock();
    FOwned = false;
}

qint64 TNamedMutex::OwnerProcessId() const
{
    if (FOwned)
        return QCoreApplication::applicationPid();
    qint64 pid = 0;
    QString host, app;
    if (!FLock->getLockInfo(&pid, &host, &app))
        return 0;
    return pid;
}

// ---- TNamedSemaphore ----

TNamedSemaphore::TNamedSemaphore(const QString& Name, int InitialCount)
    : FName(Name), FKey(qbNobSystemName("sem", Name)), FLockBase(NamedObjectLockBase("nsem", Name))
{
    const QByteArray key = QFile::encodeName(FKey);
    TNamedObjectGuard guard(FLockBase);
    bool first = false;
    FRefFd = NamedObjectJoin(guard, FLockBase, first);
    if (FRefFd < 0) {
        FError = qbNobError("TNamedSemaphore: lock file");
        return;
    }
    sem_t* sem = NamedSemaphoreAttach(key, first, unsigned(qMax(0, InitialCount)), FCreated);
    if (!sem) {
        FError = qbNobError("TNamedSemaphore: sem_open");
        if (NamedObjectLeave(FRefFd))
            ::sem_unlink(key.constData());
        FRefFd = -1;
        return;
    }
    FSem = sem;
}

TNamedSemaphore::~TNamedSemaphore()
{
    if (!FSem)
        return;
    ::sem_close(static_cast<sem_t*>(FSem));
    TNamedObjectGuard guard(FLockBase);
    const bool last = NamedObjectLeave(FRefFd);
    if ((last || FCreated) && guard.Held())
        ::sem_unlink(QFile::encodeName(FKey).constData());
}

// Takes a count, waiting for one (Block) or only when one is free now.
bool TNamedSemaphore::Take(bool Block)
{
    if (!FSem)
        return false;
    auto* sem = static_cast<sem_t*>(FSem);
    int r;
    do
        r = Block ? ::sem_wait(sem) : ::sem_trywait(sem);
    while (r < 0 && errno == EINTR);
    if (r != 0 && errno != EAGAIN)
        FError = qbNobError("TNamedSemaphore::Acquire");
    return r == 0;
}

bool TNamedSemaphore::Release(int Count)
{
    if (!FSem || Count < 0)
        return false;
    for (int i = 0; i < Count; ++i)
        if (::sem_post(static_cast<sem_t*>(FSem)) != 0) {
            FError = qbNobError("TNamedSemaphore::Release");
            return false;
        }
    return true;
}

// ---- TNamedSharedMemory ----

TNamedSharedMemory::TNamedSharedMemory(const QString& Name)
    : FName(Name), FKey(qbNobSystemName("shm", Name)), FLockBase(NamedObjectLockBase("nshm", Name))
{
}

TNamedSharedMemory::~TNamedSharedMemory()
{
    Close();
}

bool TNamedSharedMemory::Attach(int Size)
{
    const QByteArray key = QFile::encodeName(FKey);
    TNamedObjectGuard guard(FLockBase);
    bool first = false;
    FRefFd = NamedObjectJoin(guard, FLockBase, first);
    if (FRefFd < 0) {
        FError = qbNobError("TNamedSharedMemory: lock file");
        return false;
    }
    int fd = -1;
    if (!first)
        fd = ::shm_open(key.constData(), O_RDWR | O_CLOEXEC, 0600);
    FAlreadyExisted = fd >= 0;
    if (fd < 0 && Size > 0) {
        // A new block, filled with zeros; a leftover of a process that died
        // is dropped first.
        ::shm_unlink(key.constData());
        fd = ::shm_open(key.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 && (::fchmod(fd, 0600) != 0 || ::ftruncate(fd, off_t(Size)) != 0)) {
            ::close(fd);
            ::shm_unlink(key.constData());
            fd = -1;
        }
    }
    struct stat st {};
    void* p = MAP_FAILED;
    if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size <= INT_MAX)
        p = ::mmap(nullptr, size_t(st.st_size), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED) {
        FError = fd < 0 && Size <= 0 ? QStringLiteral("TNamedSharedMemory::Open: no such block")
                                     : qbNobError("TNamedSharedMemory: shm_open");
        if (fd >= 0)
            ::close(fd);
        if (NamedObjectLeave(FRefFd))
            ::shm_unlink(key.constData());
        FRefFd = -1;
        return false;
    }
    ::close(fd);
    FData = static_cast<char*>(p);
    FSize = int(st.st_size);
    return true;
}

bool TNamedSharedMemory::Create(int Size)
{
    if (IsOpen())
        return true;
    if (Size <= 0) {
        FError = QStringLiteral("TNamedSharedMemory::Create: size must be above zero");
        return false;
    }
    return Attach(Size);
}

bool TNamedSharedMemory::Open()
{
    if (IsOpen())
        return true;
    return Attach(0);
}

void TNamedSharedMemory::Close()
{
    if (!FData)
        return;
    ::munmap(FData, size_t(FSize));
    FData = nullptr;
    FSize = 0;
    TNamedObjectGuard guard(FLockBase);
    if (NamedObjectLeave(FRefFd) && guard.Held())
        ::shm_unlink(QFile::encodeName(FKey).constData());
    FRefFd = -1;
}

bool TNamedSharedMemory::IsOpen() const
{
    return FData != nullptr;
}

int TNamedSharedMemory::Size() const
{
    return FSize;
}

QByteArray TNamedSharedMemory::Read(int Offset, int Length) const
{
    const int size = Size();
    if (Length < 0)
        Length = size - Offset;
    if (!IsOpen() || Offset < 0 || Length < 0 || Offset > size || Length > size - Offset)
        return {};
    QByteArray out(Length, Qt::Uninitialized);
    // The block's own lock keeps a reader from seeing half a write.
    TNamedObjectGuard lock(FLockBase);
    if (!lock.Held())
        return {};
    std::memcpy(out.data(), FData + Offset, std::size_t(Length));
    return out;
}

bool TNamedSharedMemory::Write(const QByteArray& Data, int Offset)
{
    const int size = Size();
    if (!IsOpen() || Offset < 0 || Offset > size || Data.size() > size - Offset)
        return false;
    TNamedObjectGuard lock(FLockBase);
    if (!lock.Held())
        return false;
    std::memcpy(FData + Offset, Data.constData(), std::size_t(Data.size()));
    return true;
}
