#pragma once
// Named objects shared between processes of one user: the mutex that keeps
// a program to one instance, a counting semaphore and a shared memory
// block.
//
// Names are given the way the program gave them ("Global\qbmain"); the
// "Global\" and "Local\" prefixes are dropped, because every object here is
// private to the user anyway: the mutex is a lock file in the user's own
// data folder, the semaphore and the memory block are the system's named
// objects of the user only (0600), their names carrying the user id, so two
// users on one machine never meet. Their names are a hash of the whole
// name (and of the user's data folder), never a short key derived from a
// file, so two different names never meet either.
#include <QByteArray>
#include <QString>
#include <memory>

class QLockFile;

// The name without the kernel name space prefix.
QString NamedObjectBaseName(const QString& Name);

// A mutex held by one process at a time. Held until Release(), destruction
// or the end of the process; a lock left behind by a process that died is
// taken over. Another TNamedMutex of the same name in this process counts
// as another holder too.
class TNamedMutex {
public:
    explicit TNamedMutex(const QString& Name);
    ~TNamedMutex();
    TNamedMutex(const TNamedMutex&) = delete;
    TNamedMutex& operator=(const TNamedMutex&) = delete;

    // Takes the mutex if nobody holds it; answers whether this object holds
    // it now (true again when it already did).
    bool TryAcquire();
    // Waits up to TimeoutMs (-1: without end) for the mutex.
    bool Acquire(int TimeoutMs);
    void Release();
    bool Owned() const { return FOwned; }
    // After a failed acquire: whether another holder has it (rather than
    // the lock folder being unusable).
    bool HeldByOther() const { return FHeldByOther; }
    // Process id of the holder as the lock records it; 0 when nobody holds
    // the mutex or it cannot be told.
    qint64 OwnerProcessId() const;
    const QString& Name() const { return FName; }
    // The lock file that stands for the mutex.
    const QString& FileName() const { return FFileName; }

private:
    QString FName;
    QString FFileName;
    std::unique_ptr<QLockFile> FLock;
    bool FOwned = false;
    bool FHeldByOther = false;

    bool Finish(bool locked);
};

// A counting semaphore. Created with InitialCount when no process has it
// yet; a process that opens an existing one leaves its count as it is.
// The object that created the semaphore removes it when destroyed (objects
// made after that start a fresh one), so the creating process keeps its
// object as long as it runs; the last object of the name removes it as
// well. A count taken by a process that died is not given back while
// other objects of the name stay open; once none is left anywhere, the
// next one starts afresh. There is no wait with a timeout.
class TNamedSemaphore {
public:
    explicit TNamedSemaphore(const QString& Name, int InitialCount = 1);
    ~TNamedSemaphore();
    TNamedSemaphore(const TNamedSemaphore&) = delete;
    TNamedSemaphore& operator=(const TNamedSemaphore&) = delete;

    // Waits (without end) until a count is free and takes it.
    bool Acquire() { return Take(true); }
    // Takes a count only when one is free now.
    bool TryAcquire() { return Take(false); }
    bool Release(int Count = 1);
    QString ErrorString() const { return FError; }
    const QString& Name() const { return FName; }
    // The name as the system sees it: user id and a hash of the name.
    const QString& Key() const { return FKey; }

private:
    QString FName;
    QString FKey;
    QString FLockBase;
    QString FError;
    void* FSem = nullptr;
    int FRefFd = -1;
    bool FCreated = false;

    bool Take(bool Block);
};

// A named block of shared memory. It lives as long as some object is
// attached to it; its own lock keeps a reader from seeing half a write.
class TNamedSharedMemory {
public:
    explicit TNamedSharedMemory(const QString& Name);
    ~TNamedSharedMemory();
    TNamedSharedMemory(const TNamedSharedMemory&) = delete;
    TNamedSharedMemory& operator=(const TNamedSharedMemory&) = delete;

    // Makes a block of Size bytes, filled with zeros, or attaches to the
    // block of that name when one exists already (AlreadyExisted() tells
    // which; the existing block keeps its size).
    bool Create(int Size);
    // Attaches to an existing block only.
    bool Open();
    void Close();
    bool IsOpen() const;
    bool AlreadyExisted() const { return FAlreadyExisted; }
    int Size() const;

    // Reads Length bytes from Offset (-1: up to the end); empty when the
    // range lies outside the block or it is not open.
    QByteArray Read(int Offset = 0, int Length = -1) const;
    // Writes the bytes at Offset; false when they do not fit.
    bool Write(const QByteArray& Data, int Offset = 0);
    QString ErrorString() const { return FError; }
    const QString& Name() const { return FName; }
    const QString& Key() const { return FKey; }

private:
    QString FName;
    QString FKey;
    QString FLockBase;
    QString FError;
    char* FData = nullptr;
    int FSize = 0;
    int FRefFd = -1;
    bool FAlreadyExisted = false;

    // Joins the name's block: makes one of Size bytes when nobody has it,
    // or, with Size 0, only attaches to an existing one.
    bool Attach(int Size);
};
