#include "platform/win/NamedObjects.h"

#include "platform/win/Folders.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QLockFile>
#include <QSharedMemory>
#include <QSysInfo>
#include <QSystemSemaphore>
#include <QUrl>

#include <cstring>

#include <unistd.h>

namespace {

// A name as it can stand in a file name: percent-encoded, hashed when long.
QString qbNobFilePart(const QString& s)
{
    const QByteArray enc = QUrl::toPercentEncoding(s);
    if (enc.size() <= 120)
        return QString::fromLatin1(enc);
    return QString::fromLatin1(QCryptographicHash::hash(s.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// Key of a semaphore or memory block: the user id keeps users apart. The
// kind keeps a semaphore apart from a memory block of the same name, whose
// own lock is a system semaphore of the block's key.
QString qbNobUserKey(const char* kind, const QString& name)
{
    return QStringLiteral("qb-%1-%2-%3").arg(::getuid()).arg(QLatin1String(kind), NamedObjectBaseName(name));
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
    const QString folder = UserDataFolder() + QStringLiteral("/locks");
    ForcePrivateFolder(folder);
    FFileName = folder + QStringLiteral("/mutex-") + qbNobFilePart(NamedObjectBaseName(Name)) + u'@'
        + qbNobFilePart(QSysInfo::machineHostName()) + QStringLiteral(".lock");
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
    : FName(Name), FKey(qbNobUserKey("sem", Name))
{
    // Open, not Create: Create would reset the count of a semaphore other
    // processes already use.
    FSem = std::make_unique<QSystemSemaphore>(FKey, InitialCount, QSystemSemaphore::Open);
}

TNamedSemaphore::~TNamedSemaphore() = default;

bool TNamedSemaphore::Acquire()
{
    return FSem->acquire();
}

bool TNamedSemaphore::Release(int Count)
{
    return FSem->release(Count);
}

QString TNamedSemaphore::ErrorString() const
{
    return FSem->errorString();
}

// ---- TNamedSharedMemory ----

TNamedSharedMemory::TNamedSharedMemory(const QString& Name)
    : FName(Name), FKey(qbNobUserKey("shm", Name)), FMem(std::make_unique<QSharedMemory>(FKey))
{
}

TNamedSharedMemory::~TNamedSharedMemory()
{
    Close();
}

bool TNamedSharedMemory::Create(int Size)
{
    if (FMem->isAttached())
        return true;
    // Another process may make or drop the block between our two steps;
    // try a few times before giving up.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (FMem->create(Size)) {
            FAlreadyExisted = false;
            FMem->lock();
            std::memset(FMem->data(), 0, std::size_t(FMem->size()));
            FMem->unlock();
            return true;
        }
        if (FMem->error() != QSharedMemory::AlreadyExists)
            return false;
        if (FMem->attach()) {
            FAlreadyExisted = true;
            return true;
        }
        if (FMem->error() != QSharedMemory::NotFound)
            return false;
    }
    return false;
}

bool TNamedSharedMemory::Open()
{
    if (FMem->isAttached())
        return true;
    FAlreadyExisted = true;
    return FMem->attach();
}

void TNamedSharedMemory::Close()
{
    if (FMem->isAttached())
        FMem->detach();
}

bool TNamedSharedMemory::IsOpen() const
{
    return FMem->isAttached();
}

int TNamedSharedMemory::Size() const
{
    return FMem->isAttached() ? int(FMem->size()) : 0;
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
    if (!FMem->lock())
        return {};
    std::memcpy(out.data(), static_cast<const char*>(FMem->constData()) + Offset, std::size_t(Length));
    FMem->unlock();
    return out;
}

bool TNamedSharedMemory::Write(const QByteArray& Data, int Offset)
{
    const int size = Size();
    if (!IsOpen() || Offset < 0 || Offset > size || Data.size() > size - Offset)
        return false;
    if (!FMem->lock())
        return false;
    std::memcpy(static_cast<char*>(FMem->data()) + Offset, Data.constData(), std::size_t(Data.size()));
    FMem->unlock();
    return true;
}

QString TNamedSharedMemory::ErrorString() const
{
    return FMem->errorString();
}
