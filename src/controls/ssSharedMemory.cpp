#include "controls/ssSharedMemory.h"

#include "platform/win/Folders.h"
#include "platform/win/NamedObjectRefs.h"
#include "platform/win/NamedObjects.h"

#include <QCryptographicHash>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include <fcntl.h>
#include <semaphore.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// How the named objects live and go: platform/win/NamedObjectRefs.h.

namespace {

// The system name: the user id, and a short hash of the user's data folder,
// so that a run with its own user root (the tests) meets only itself.
QString ssShmSystemName(const char* kind, const QString& name)
{
    const QByteArray root = QCryptographicHash::hash(UserDataFolder().toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    return QStringLiteral("/qb%1-%2-%3-%4")
        .arg(::getuid())
        .arg(QString::fromLatin1(root), QLatin1String(kind), NamedObjectFilePart(NamedObjectBaseName(name)));
}

} // namespace

// ---- TssSemaphore ----

TssSemaphore::TssSemaphore(const QString& Name) : FName(Name)
{
    Open(1, 1);
}

TssSemaphore::TssSemaphore(int InitValue, int MaxValue, const QString& Name) : FName(Name)
{
    Open(InitValue, MaxValue);
}

TssSemaphore::~TssSemaphore()
{
    Close();
}

void TssSemaphore::Open(int InitValue, int MaxValue)
{
    // The system refuses such counts and gives no handle.
    if (MaxValue <= 0 || InitValue < 0 || InitValue > MaxValue || MaxValue > SEM_VALUE_MAX)
        throw ESemaphore(QStringLiteral("CreateSemaphore"));
    if (FName.isEmpty()) {
        // An unnamed semaphore belongs to this process alone.
        auto* own = new sem_t;
        if (::sem_init(own, 0, unsigned(InitValue)) != 0) {
            delete own;
            throw ESemaphore(QStringLiteral("CreateSemaphore"));
        }
        FMaxValue = MaxValue;
        fHandle = own;
        return;
    }
    FSystemName = ssShmSystemName("sem", FName);
    FGuardFile = NamedObjectLockBase("sem", FName);
    const QByteArray sysName = QFile::encodeName(FSystemName);

    TNamedObjectGuard guard(FGuardFile);
    bool first = false;
    FRefFd = NamedObjectJoin(guard, FGuardFile, first);
    if (FRefFd < 0)
        throw ESemaphore(QStringLiteral("CreateSemaphore"));

    bool created = false;
    sem_t* sem = NamedSemaphoreAttach(sysName, first, unsigned(InitValue), created);
    if (sem && !created) {
        // The maximum of the creator, kept in the ".ref" file.
        char buf[16] = {};
        const ssize_t n = ::pread(FRefFd, buf, sizeof buf - 1, 0);
        const int stored = n > 0 ? std::atoi(buf) : 0;
        FMaxValue = stored > 0 ? stored : MaxValue;
    } else if (sem) {
        // Nobody had it open (or it was removed behind our back): a fresh
        // one with this object's counts.
        FMaxValue = MaxValue;
        const QByteArray max = QByteArray::number(MaxValue);
        if (::ftruncate(FRefFd, 0) != 0 || ::pwrite(FRefFd, max.constData(), size_t(max.size()), 0) != max.size()) {
            ::sem_close(sem);
            ::sem_unlink(sysName.constData());
            sem = nullptr;
        }
    }
    if (!sem) {
        if (NamedObjectLeave(FRefFd))
            ::sem_unlink(sysName.constData());
        FRefFd = -1;
        throw ESemaphore(QStringLiteral("CreateSemaphore"));
    }
    fHandle = sem;
}

bool TssSemaphore::IsVacant()
{
    if (!fHandle)
        return false;
    auto* sem = static_cast<sem_t*>(fHandle);
    if (::sem_trywait(sem) != 0)
        return false;
    ::sem_post(sem);
    return true;
}

bool TssSemaphore::Claim(Cardinal dwWaitTime)
{
    if (!fHandle)
        return false;
    auto* sem = static_cast<sem_t*>(fHandle);
    int r;
    if (dwWaitTime == 0) {
        do
            r = ::sem_trywait(sem);
        while (r < 0 && errno == EINTR);
        return r == 0;
    }
    if (dwWaitTime == SS_INFINITE) {
        do
            r = ::sem_wait(sem);
        while (r < 0 && errno == EINTR);
        return r == 0;
    }
    timespec until {};
    ::clock_gettime(CLOCK_MONOTONIC, &until);
    until.tv_sec += time_t(dwWaitTime / 1000);
    until.tv_nsec += long(dwWaitTime % 1000) * 1000000L;
    if (until.tv_nsec >= 1000000000L) {
        until.tv_sec += 1;
        until.tv_nsec -= 1000000000L;
    }
    do
        r = ::sem_clockwait(sem, CLOCK_MONOTONIC, &until);
    while (r < 0 && errno == EINTR);
    return r == 0;
}

bool TssSemaphore::Release()
{
    if (!fHandle)
        return false;
    auto* sem = static_cast<sem_t*>(fHandle);
    // The system refuses a count above the maximum. The test and the post
    // are one step for every object of the name, under the guard.
    std::unique_ptr<TNamedObjectGuard> guard;
    if (!FName.isEmpty()) {
        guard = std::make_unique<TNamedObjectGuard>(FGuardFile);
        if (!guard->Held())
            return false;
    }
    int value = 0;
    if (::sem_getvalue(sem, &value) != 0 || value >= FMaxValue)
        return false;
    return ::sem_post(sem) == 0;
}

bool TssSemaphore::Close()
{
    if (!fHandle)
        return false;
    if (FName.isEmpty()) {
        ::sem_destroy(static_cast<sem_t*>(fHandle));
        delete static_cast<sem_t*>(fHandle);
        fHandle = nullptr;
        return true;
    }
    ::sem_close(static_cast<sem_t*>(fHandle));
    fHandle = nullptr;
    TNamedObjectGuard guard(FGuardFile);
    if (NamedObjectLeave(FRefFd) && guard.Held())
        ::sem_unlink(QFile::encodeName(FSystemName).constData());
    FRefFd = -1;
    return true;
}

// ---- TssMemoryMap ----

TssMemoryMap::TssMemoryMap(int Handle, const QString& Name, Cardinal Size)
    : fMapName(Name), fSize(Size), fHandle(Handle)
{
    OpenMapping();
}

TssMemoryMap::~TssMemoryMap()
{
    if (fIsMapped)
        UnmapView();
    CloseMapping();
    if (fHandle != 0 && fHandle != -1)
        ::close(fHandle);
}

void TssMemoryMap::OpenMapping()
{
    if (fHandle != -1) {
        // Over a file: it must be open for reading and writing, and is made
        // as long as the mapping.
        if (fHandle == 0)
            return;
        const int flags = ::fcntl(fHandle, F_GETFL);
        if (flags < 0 || (flags & O_ACCMODE) != O_RDWR)
            return;
        struct stat st {};
        if (::fstat(fHandle, &st) != 0)
            return;
        if (fSize == 0 && st.st_size == 0)
            return;
        if (off_t(fSize) > st.st_size && ::ftruncate(fHandle, off_t(fSize)) != 0)
            return;
        fMapHandle = ::fcntl(fHandle, F_DUPFD_CLOEXEC, 0);
        return;
    }
    if (fSize == 0)
        return;
    if (fMapName.isEmpty()) {
        const int fd = ::memfd_create("ssMemoryMap", MFD_CLOEXEC);
        if (fd < 0)
            return;
        if (::ftruncate(fd, off_t(fSize)) != 0) {
            ::close(fd);
            return;
        }
        fMapHandle = fd;
        return;
    }

    FSystemName = ssShmSystemName("map", fMapName);
    FGuardFile = NamedObjectLockBase("map", fMapName);
    const QByteArray sysName = QFile::encodeName(FSystemName);
    TNamedObjectGuard guard(FGuardFile);
    bool first = false;
    FRefFd = NamedObjectJoin(guard, FGuardFile, first);
    if (FRefFd < 0)
        return;
    int fd = -1;
    if (!first)
        fd = ::shm_open(sysName.constData(), O_RDWR, 0600);
    if (fd < 0) {
        // A new block, filled with zeros as the system's was.
        ::shm_unlink(sysName.constData());
        fd = ::shm_open(sysName.constData(), O_RDWR | O_CREAT | O_EXCL, 0600);
        if (fd >= 0 && (::fchmod(fd, 0600) != 0 || ::ftruncate(fd, off_t(fSize)) != 0)) {
            ::close(fd);
            ::shm_unlink(sysName.constData());
            fd = -1;
        }
    }
    if (fd < 0) {
        if (NamedObjectLeave(FRefFd))
            ::shm_unlink(sysName.constData());
        FRefFd = -1;
        return;
    }
    fMapHandle = fd;
}

void TssMemoryMap::CloseMapping()
{
    if (fMapHandle >= 0)
        ::close(fMapHandle);
    fMapHandle = -1;
    if (FRefFd >= 0) {
        TNamedObjectGuard guard(FGuardFile);
        if (NamedObjectLeave(FRefFd) && guard.Held())
            ::shm_unlink(QFile::encodeName(FSystemName).constData());
        FRefFd = -1;
    }
}

Cardinal TssMemoryMap::MappingSize() const
{
    struct stat st {};
    if (fMapHandle < 0 || ::fstat(fMapHandle, &st) != 0)
        return 0;
    return Cardinal(qMin<qint64>(st.st_size, 0xFFFFFFFFLL));
}

bool TssMemoryMap::MapView()
{
    if (fMapHandle < 0 || fIsMapped)
        return false;
    const Cardinal total = MappingSize();
    // The offset must lie on a page, as the system's view offset had to lie
    // on its allocation granularity.
    const long page = ::sysconf(_SC_PAGESIZE);
    if (page <= 0 || fViewPtr % Cardinal(page) != 0 || fViewPtr >= total)
        return false;
    const Cardinal length = fViewSize != 0 ? fViewSize : total - fViewPtr;
    if (length == 0 || length > total - fViewPtr)
        return false;
    const int prot = fIsReadOnly ? PROT_READ : PROT_READ | PROT_WRITE;
    void* p = ::mmap(nullptr, length, prot, MAP_SHARED, fMapHandle, off_t(fViewPtr));
    if (p == MAP_FAILED)
        return false;
    fAddress = p;
    FMappedLength = length;
    fIsMapped = true;
    return true;
}

bool TssMemoryMap::UnmapView()
{
    if (!fIsMapped)
        return false;
    if (::munmap(fAddress, FMappedLength) != 0)
        return false;
    fAddress = nullptr;
    FMappedLength = 0;
    fIsMapped = false;
    return true;
}

bool TssMemoryMap::Flush()
{
    if (!fIsMapped)
        return false;
    return ::msync(fAddress, FMappedLength, MS_SYNC) == 0;
}

// ---- TssSharedMemory ----

TssSharedMemory::TssSharedMemory(const QString& Name, Cardinal Size)
    : TssMemoryMap(-1, Name, Size), fSemaph(new TssSemaphore(Name + QStringLiteral("Semaphore")))
{
}

TssSharedMemory::~TssSharedMemory()
{
    if (fIsLock)
        UnLock();
    delete fSemaph;
}

bool TssSharedMemory::Lock(Cardinal dwWaitTime)
{
    // The semaphore has one count. Asking again while this object holds it
    // waits for that count like anybody else and answers False when the
    // wait is over; the lock held stays as it was. A wait without end would
    // never end, as nobody but this object can give the count back.
    if (fIsLock && dwWaitTime == SS_INFINITE)
        return false;
    if (!fSemaph->Claim(dwWaitTime))
        return false;
    // The view is mapped once: a count obtained while locked (given back
    // by another object behind this one's back) is returned.
    if (!MapView()) {
        fSemaph->Release();
        return false;
    }
    fIsLock = true;
    return true;
}

bool TssSharedMemory::UnLock()
{
    const bool unmapped = UnmapView();
    // Only the holder gives the count back: a second UnLock must not open
    // the block to a second holder while another object has it.
    if (fIsLock)
        fSemaph->Release();
    fIsLock = false;
    return unmapped;
}

void* TssSharedMemory::Address() const
{
    if (!fIsLock)
        throw EMemoryMapError(QStringLiteral("Not Ready"));
    return fAddress;
}
