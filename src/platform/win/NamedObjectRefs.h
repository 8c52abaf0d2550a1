#pragma once
// How the lifetime of a named object is kept between processes. Every
// object of a name holds a shared lock (flock) on the name's ".ref" file as
// long as it is open; the kernel drops that lock when the process ends,
// however it ends. Joining and leaving happen under the exclusive lock of
// the name's ".guard" file:
//   join:  when the ".ref" file can be locked exclusively, nobody has the
//          object open, so it is made afresh (a leftover of a process that
//          died is dropped first); otherwise the existing one is opened;
//   leave: when the ".ref" file can be locked exclusively, this was the last
//          object, and the system object is removed.
// The lock files themselves are never removed: a process may be waiting on
// one, and a new file of the same name would make a second guard.
#include <QByteArray>
#include <QString>

#include <semaphore.h>

// A name as it can stand in a file name: percent-encoded, hashed when long.
QString NamedObjectFilePart(const QString& s);

// The lock files of a name of the given kind, without their extension, in
// the user's data folder; the host name keeps machines that share a home
// folder apart.
QString NamedObjectLockBase(const char* kind, const QString& name);

// Opens (making it when missing) a lock file only the user may use; -1 on
// failure.
int NamedObjectOpenLockFile(const QString& path);

bool NamedObjectFlock(int fd, int op);

// The exclusive lock of a name's ".guard" file while it lives.
class TNamedObjectGuard {
public:
    explicit TNamedObjectGuard(const QString& base);
    ~TNamedObjectGuard();
    TNamedObjectGuard(const TNamedObjectGuard&) = delete;
    TNamedObjectGuard& operator=(const TNamedObjectGuard&) = delete;
    bool Held() const { return FFd >= 0; }

private:
    int FFd = -1;
};

// Under the guard: opens the ".ref" file and takes its shared lock. First
// tells whether no other object of the name is open. -1 on failure (a
// guard not held included).
int NamedObjectJoin(const TNamedObjectGuard& guard, const QString& base, bool& first);

// Under the guard: lets go of the ".ref" file; whether this was the last
// object of the name.
bool NamedObjectLeave(int fd);

// Under the guard, after joining: the system semaphore SysName. An object
// that is not the first opens the existing one (making it afresh would
// reset the count the others use); the first, or one whose semaphore was
// removed behind its back, makes a fresh one with Initial (a leftover of a
// process that died is dropped first). Created tells which; null on
// failure.
sem_t* NamedSemaphoreAttach(const QByteArray& SysName, bool First, unsigned Initial, bool& Created);
