#include "controls/ssSharedMemory.h"

#include "platform/win/NamedObjects.h"
#include "platform/win/WinTestChild.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString ShmTestName(const char* what)
{
    return QStringLiteral("qbtest-%1-%2").arg(QLatin1String(what), QUuid::createUuid().toString(QUuid::Id128));
}

QByteArray ShmTestBytes(const TssSharedMemory& m, int n)
{
    return QByteArray(static_cast<const char*>(m.Address()), n);
}

// The other process: opens the block, locks it, reports what it found and
// writes its own bytes, then holds the lock until the parent lets it go.
void ShmTestHoldAsChild()
{
    WinTestChildEnter();
    TssSharedMemory m(WinTestChildArg(), 40);
    if (!m.Lock(30000)) {
        WinTestChildReady(QStringLiteral("nolock"));
        return;
    }
    const QByteArray seen = ShmTestBytes(m, 4);
    std::memcpy(m.Address(), "CHLD", 4);
    WinTestChildReady(QStringLiteral("locked ") + QString::fromLatin1(seen.toHex()));
    WinTestChildWaitForParent();
    m.UnLock();
}

} // namespace

// Two processes see the same bytes; while one holds the lock the other's
// Lock(0) fails, and it succeeds once the holder lets go.
TEST(ssSharedMemory, TwoProcessesShareTheBlockUnderTheLock)
{
    if (WinTestChildRole() == QLatin1String("hold")) {
        ShmTestHoldAsChild();
        return;
    }
    const QString name = QStringLiteral("Global\\") + ShmTestName("shm");
    TssSharedMemory mine(name, 40);
    ASSERT_TRUE(mine.Lock(0));
    EXPECT_EQ(ShmTestBytes(mine, 40), QByteArray(40, '\0')); // a new block is empty
    std::memcpy(mine.Address(), "QBMN", 4);
    ASSERT_TRUE(mine.UnLock());

    WinTestChild child;
    child.Start(QStringLiteral("hold"), name);
    ASSERT_EQ(child.WaitReady(), QStringLiteral("locked ") + QString::fromLatin1(QByteArray("QBMN").toHex()))
        << child.Output().toStdString();
    EXPECT_FALSE(mine.Lock(0));
    EXPECT_FALSE(mine.IsLock());
    EXPECT_THROW(mine.Address(), EMemoryMapError);

    ASSERT_TRUE(child.Finish()) << child.Output().toStdString();
    ASSERT_TRUE(mine.Lock(0));
    EXPECT_EQ(ShmTestBytes(mine, 4), QByteArray("CHLD"));
    EXPECT_TRUE(mine.UnLock());
}

// A process that dies holding the lock takes its count with it, as the
// system's semaphore did; once no object of the name is left anywhere, the
// next one starts afresh: free, and with an empty block.
TEST(ssSharedMemory, ANameNobodyHoldsStartsAfreshAfterACrash)
{
    if (WinTestChildRole() == QLatin1String("hold")) {
        ShmTestHoldAsChild();
        return;
    }
    const QString name = ShmTestName("crash");
    WinTestChild child;
    child.Start(QStringLiteral("hold"), name);
    ASSERT_TRUE(child.WaitReady().startsWith(QStringLiteral("locked"))) << child.Output().toStdString();
    {
        TssSharedMemory during(name, 40);
        EXPECT_FALSE(during.Lock(0));
    }
    child.Kill();

    TssSharedMemory after(name, 40);
    ASSERT_TRUE(after.Lock(0));
    EXPECT_EQ(ShmTestBytes(after, 40), QByteArray(40, '\0'));
}

TEST(ssSharedMemory, UnlockTwiceNeverFreesTheBlockForASecondHolder)
{
    const QString name = ShmTestName("twice");
    TssSharedMemory a(name, 40), b(name, 40), c(name, 40);
    ASSERT_TRUE(a.Lock(0));
    EXPECT_TRUE(a.UnLock());
    EXPECT_FALSE(a.UnLock()); // nothing mapped any more
    // The count stayed at one: one holder, not two.
    ASSERT_TRUE(b.Lock(0));
    EXPECT_FALSE(c.Lock(0));
    // A stray UnLock of an object that does not hold the lock lets nobody in.
    EXPECT_FALSE(a.UnLock());
    EXPECT_FALSE(c.Lock(0));
    EXPECT_TRUE(b.UnLock());
    EXPECT_TRUE(c.Lock(0));
}

// The holder asking again waits for the single count like anybody else and
// is turned away when the wait is over; its lock stays as it was.
TEST(ssSharedMemory, SecondLockOfTheHolderTimesOut)
{
    const QString name = ShmTestName("relock");
    TssSharedMemory a(name, 40), b(name, 40);
    ASSERT_TRUE(a.Lock(0));
    static_cast<char*>(a.Address())[0] = 'x';
    for (Cardinal wait : {Cardinal(0), Cardinal(60), SS_INFINITE}) {
        QElapsedTimer t;
        t.start();
        EXPECT_FALSE(a.Lock(wait)) << wait;
        if (wait != SS_INFINITE) {
            EXPECT_GE(t.elapsed(), qint64(wait) - 5) << wait;
        }
        EXPECT_LT(t.elapsed(), 5000) << wait;
        EXPECT_TRUE(a.IsLock()) << wait;
        EXPECT_EQ(static_cast<char*>(a.Address())[0], 'x') << wait;
        EXPECT_FALSE(b.Lock(0)) << wait;
    }
    EXPECT_TRUE(a.UnLock());
    EXPECT_FALSE(a.IsLock());
    ASSERT_TRUE(b.Lock(0));
    EXPECT_EQ(static_cast<char*>(b.Address())[0], 'x');
    EXPECT_TRUE(b.UnLock());
}

TEST(ssSharedMemory, AddressOutsideTheLockRaisesNotReady)
{
    TssSharedMemory m(ShmTestName("addr"), 40);
    try {
        (void)m.Address();
        FAIL() << "no exception";
    } catch (const EMemoryMapError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Not Ready"));
    }
    ASSERT_TRUE(m.Lock(SS_INFINITE));
    EXPECT_NE(m.Address(), nullptr);
    m.UnLock();
    EXPECT_THROW(m.Address(), EMemoryMapError);
}

TEST(ssSemaphore, CountsStayWithinTheirMaximum)
{
    const QString name = ShmTestName("sem");
    TssSemaphore s(0, 2, name);
    EXPECT_FALSE(s.IsVacant());
    EXPECT_FALSE(s.Claim(0));
    EXPECT_FALSE(s.Claim(20)); // a short wait that times out
    EXPECT_TRUE(s.Release());
    EXPECT_TRUE(s.Release());
    EXPECT_FALSE(s.Release()); // above the maximum

    // Another object of the name opens the same semaphore with its count;
    // its own counts do not apply.
    TssSemaphore other(name);
    EXPECT_TRUE(other.IsVacant());
    EXPECT_TRUE(other.IsVacant()); // asking took nothing
    EXPECT_TRUE(other.Claim(0));
    EXPECT_TRUE(s.Claim(0));
    EXPECT_FALSE(other.IsVacant());
    EXPECT_FALSE(s.Claim(0));
    EXPECT_TRUE(other.Release());
    EXPECT_TRUE(s.Claim(SS_INFINITE));

    EXPECT_TRUE(s.Close());
    EXPECT_FALSE(s.Close());
    EXPECT_FALSE(s.Claim(0));
    EXPECT_FALSE(s.Release());
}

TEST(ssSemaphore, TheLastObjectTakesTheSemaphoreWithIt)
{
    const QString name = QStringLiteral("Local\\") + ShmTestName("life");
    {
        TssSemaphore a(name);
        ASSERT_TRUE(a.Claim(0));
        TssSemaphore b(ShmTestName("unrelated"));
        EXPECT_TRUE(b.IsVacant());
        // The name space prefix makes no other semaphore.
        TssSemaphore same(NamedObjectBaseName(name));
        EXPECT_FALSE(same.IsVacant());
    }
    TssSemaphore fresh(0, 1, name);
    EXPECT_FALSE(fresh.IsVacant()); // made again with its own initial count

    // Unnamed semaphores are each their own.
    TssSemaphore u1(1, 1, QString()), u2(0, 1, QString());
    EXPECT_TRUE(u1.Claim(0));
    EXPECT_FALSE(u1.Claim(0));
    EXPECT_FALSE(u2.IsVacant());
    EXPECT_TRUE(u2.Release());
    EXPECT_FALSE(u2.Release());
    EXPECT_TRUE(u1.Release());
}

TEST(ssSemaphore, BadCountsRaiseCreateSemaphore)
{
    for (const auto& [init, max] : std::vector<std::pair<int, int>>{{2, 1}, {-1, 1}, {0, 0}}) {
        try {
            TssSemaphore s(init, max, ShmTestName("bad"));
            ADD_FAILURE() << init << "/" << max << " was accepted";
        } catch (const ESemaphore& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("CreateSemaphore"));
        }
    }
}

// Other users meet neither the semaphore nor the block: the names carry the
// user id and the objects are the owner's only.
TEST(ssSharedMemory, ObjectsArePrivateToTheUser)
{
    TssSharedMemory m(ShmTestName("private"), 40);
    ASSERT_TRUE(m.Lock(0));
    const QString uid = QStringLiteral("/qb%1-").arg(::getuid());
    ASSERT_TRUE(m.SystemName().startsWith(uid));
    ASSERT_TRUE(m.Semaphore()->SystemName().startsWith(uid));
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QString shmFile = QStringLiteral("/dev/shm") + m.SystemName();
    const QString semFile = QStringLiteral("/dev/shm/sem.") + m.Semaphore()->SystemName().mid(1);
    ASSERT_TRUE(QFile::exists(shmFile));
    ASSERT_TRUE(QFile::exists(semFile));
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    EXPECT_EQ(QFile::permissions(shmFile) & others, QFileDevice::Permissions());
    EXPECT_EQ(QFile::permissions(semFile) & others, QFileDevice::Permissions());
    EXPECT_EQ(QFile::permissions(shmFile) & ownerOnly, ownerOnly);
    m.UnLock();
}

TEST(ssMemoryMap, AViewOverAFileWritesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("map.bin"));
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    {
        TssMemoryMap map(fd, QString(), 64);
        EXPECT_EQ(map.MappingSize(), 64u); // the file was made as long as the mapping
        ASSERT_TRUE(map.MapView());
        EXPECT_FALSE(map.MapView()); // one view at a time
        std::memcpy(map.Address(), "written", 7);
        EXPECT_TRUE(map.Flush());
        EXPECT_TRUE(map.UnmapView());
        EXPECT_FALSE(map.UnmapView());
        EXPECT_FALSE(map.Flush());

        map.SetViewSize(65); // beyond the mapping
        EXPECT_FALSE(map.MapView());
        map.SetViewSize(7);
        map.SetIsReadOnly(true);
        ASSERT_TRUE(map.MapView());
        EXPECT_EQ(QByteArray(static_cast<const char*>(map.Address()), 7), QByteArray("written"));
    } // closes the file descriptor
    EXPECT_EQ(::fcntl(fd, F_GETFD), -1);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("written") + QByteArray(57, '\0'));

    // A file open for reading only cannot carry a writable mapping; nor can
    // a paging-file block of no bytes.
    const int ro = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    TssMemoryMap readOnly(ro, QString(), 64);
    EXPECT_FALSE(readOnly.MapView());
    TssMemoryMap empty(-1, ShmTestName("empty"), 0);
    EXPECT_FALSE(empty.MapView());
}
