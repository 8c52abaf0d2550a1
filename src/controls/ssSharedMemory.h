#pragma once
// Named semaphore, named memory mapping and a shared memory block guarded
// by a semaphore: a small block of data handed between processes on one
// machine (the database core writes the program kind for the maker's
// shared-master library into such a block).
//
// The objects live as the system's named objects did: the first object of
// a name creates it (a semaphore with its initial count, a mapping filled
// with zeros), later ones open the same object, and it disappears with the
// last object of the name, also when a process ends without freeing its
// objects. A semaphore count a process took is not given back when that
// process ends, as with the system's semaphores.
//
// Names are given the way the program gave them; the "Global\" and
// "Local\" prefixes are dropped (NamedObjectBaseName). Every object is
// private to the user who runs the program: its name carries the user id
// and the user's data folder, and it is made with permissions for the owner
// only. Handles are not handed down to programs the process starts.
//
// Semaphores are POSIX named semaphores and mappings POSIX shared memory;
// the lifetime above is kept with lock files below the user's data folder
// (".../locks"), one per object name and machine.
#include "platform/vcl/Classes.h"
#include "platform/vcl/SysUtils.h"

#include <QString>
#include <cstdint>

// A wait without end.
constexpr Cardinal SS_INFINITE = 0xFFFFFFFFu;

class ESemaphore : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("ESemaphore"); }
};

class EMemoryMapError : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EMemoryMapError"); }
};

// A named semaphore. An existing semaphore of the name keeps its count and
// its maximum; the counts given here apply only when this object creates
// it. An empty name makes a semaphore of this object alone. Raises
// ESemaphore "CreateSemaphore" when it cannot be created or opened.
class TssSemaphore : public TObject {
public:
    // Initial count 1, maximum 1.
    explicit TssSemaphore(const QString& Name);
    // CreateByValue.
    TssSemaphore(int InitValue, int MaxValue, const QString& Name);
    ~TssSemaphore() override;
    TssSemaphore(const TssSemaphore&) = delete;
    TssSemaphore& operator=(const TssSemaphore&) = delete;

    // Takes a count without waiting and gives it back at once: whether a
    // count was free.
    virtual bool IsVacant();
    // Waits up to dwWaitTime milliseconds (SS_INFINITE: without end) for a
    // count and takes it; false on time-out or when closed.
    virtual bool Claim(Cardinal dwWaitTime);
    // Gives one count back; false when the count is at its maximum already
    // or the semaphore is closed.
    virtual bool Release();
    // Closes the semaphore; false when it was closed already.
    virtual bool Close();

    const QString& Name() const { return FName; }
    // The system's name of the semaphore (for diagnostics and tests).
    const QString& SystemName() const { return FSystemName; }

private:
    QString FName;
    QString FSystemName;
    QString FGuardFile;
    void* fHandle = nullptr; // sem_t*
    int FRefFd = -1;
    int FMaxValue = 1;

    void Open(int InitValue, int MaxValue);
};

// A named mapping with one view, over the paging file (Handle -1: a block
// of memory only) or over an open file descriptor.
class TssMemoryMap : public TObject {
public:
    // Stores the values and creates or opens the mapping of Size bytes;
    // a failure is not reported here (MapView then fails). A mapping over a
    // file descriptor owns the descriptor and closes it when freed (unless it
    // is 0 or -1); the file is made at least Size bytes long, and processes
    // that map the same file share its bytes (the name is not used then).
    // An empty name gives a block of this process only.
    TssMemoryMap(int Handle, const QString& Name, Cardinal Size);
    ~TssMemoryMap() override;
    TssMemoryMap(const TssMemoryMap&) = delete;
    TssMemoryMap& operator=(const TssMemoryMap&) = delete;

    // Maps the view (read only when IsReadOnly) of ViewSize bytes (0: the
    // whole mapping) at the view offset; Address and IsMapped follow.
    // False when the mapping could not be made, a view is mapped already,
    // or the range does not fit.
    bool MapView();
    // False when no view is mapped.
    bool UnmapView();
    // Writes the view back to its file; false when no view is mapped.
    bool Flush();

    bool IsReadOnly() const { return fIsReadOnly; }
    void SetIsReadOnly(bool Value) { fIsReadOnly = Value; }
    Cardinal ViewSize() const { return fViewSize; }
    void SetViewSize(Cardinal Value) { fViewSize = Value; }
    bool IsMapped() const { return fIsMapped; }
    // The view's address; nullptr when no view is mapped.
    void* Address() const { return fAddress; }
    // The size of the mapping as the system has it (an existing mapping of
    // the name keeps its size); 0 when it could not be made.
    Cardinal MappingSize() const;
    const QString& MapName() const { return fMapName; }
    // The system's name of the mapping; empty for a file or an unnamed one.
    const QString& SystemName() const { return FSystemName; }

protected:
    QString fMapName;
    Cardinal fSize = 0;
    int fHandle = -1;
    int fMapHandle = -1;
    void* fAddress = nullptr;
    bool fIsReadOnly = false;
    Cardinal fViewSize = 0;
    Cardinal fViewPtr = 0;
    bool fIsMapped = false;

private:
    QString FSystemName;
    QString FGuardFile;
    int FRefFd = -1;
    std::size_t FMappedLength = 0;

    void OpenMapping();
    void CloseMapping();
};

// A named block in the paging file, guarded by the semaphore named Name
// followed by "Semaphore" (count 1 of 1): only the holder of the lock has
// the view mapped.
class TssSharedMemory : public TssMemoryMap {
public:
    TssSharedMemory(const QString& Name, Cardinal Size);
    // Unlocks when locked.
    ~TssSharedMemory() override;

    // Claims the semaphore (waiting up to dwWaitTime milliseconds) and maps
    // the view; false on time-out, or when mapping fails (the semaphore is
    // then given back). While this object holds the lock already, a second
    // Lock waits the time out and answers false, the lock staying held
    // (with SS_INFINITE it answers false at once).
    bool Lock(Cardinal dwWaitTime);
    // Unmaps the view and gives the semaphore back; the unmapping's result.
    // The semaphore is given back only by the object that holds it.
    bool UnLock();
    bool IsLock() const { return fIsLock; }
    // The view's address while locked; otherwise EMemoryMapError
    // "Not Ready".
    void* Address() const;
    TssSemaphore* Semaphore() const { return fSemaph; }

private:
    bool fIsLock = false;
    TssSemaphore* fSemaph = nullptr;
};
