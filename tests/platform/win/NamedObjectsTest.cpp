#include "platform/win/NamedObjects.h"

#include "WinTestChild.h"

#include <QCoreApplication>
#include <QFile>
#include <QUuid>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <unistd.h>

namespace {

// Names unique to the test run: semaphores and memory blocks are seen by
// every process of the user, other test runs included.
QString NobTestName(const char* what)
{
    return QStringLiteral("qbtest-%1-%2").arg(QLatin1String(what), QUuid::createUuid().toString(QUuid::Id128));
}

// The other process takes the mutex, reports whether it got it and holds it
// until the parent lets it go (or kills it).
void NobTestHoldMutexAsChild()
{
    WinTestChildEnter();
    TNamedMutex m(WinTestChildArg());
    WinTestChildReady(m.TryAcquire() ? QStringLiteral("held") : QStringLiteral("refused"));
    WinTestChildWaitForParent();
}

} // namespace

// Two processes: a mutex held by the other process is reported as held
// (with its process id), and is free again once that process lets go.
TEST(NamedMutex, HeldByAnotherProcessIsReportedUntilItLetsGo)
{
    if (WinTestChildRole() == QLatin1String("hold")) {
        NobTestHoldMutexAsChild();
        return;
    }
    const QString name = QStringLiteral("Global\\qbmain-") + NobTestName("mutex");
    WinTestChild child;
    child.Start(QStringLiteral("hold"), name);
    ASSERT_EQ(child.WaitReady(), QStringLiteral("held")) << child.Output().toStdString();

    TNamedMutex mine(name);
    EXPECT_FALSE(mine.TryAcquire());
    EXPECT_FALSE(mine.Owned());
    EXPECT_TRUE(mine.HeldByOther());
    EXPECT_EQ(mine.OwnerProcessId(), child.ProcessId());
    // The name space prefix makes no other mutex.
    TNamedMutex local(NamedObjectBaseName(name));
    EXPECT_FALSE(local.TryAcquire());

    ASSERT_TRUE(child.Finish()) << child.Output().toStdString();
    EXPECT_TRUE(mine.TryAcquire());
    EXPECT_TRUE(mine.Owned());
    EXPECT_EQ(mine.OwnerProcessId(), QCoreApplication::applicationPid());
}

// A process that dies holding the mutex leaves its lock behind; the next
// one takes it over instead of believing the program still runs.
TEST(NamedMutex, ALockLeftByADeadProcessIsTakenOver)
{
    if (WinTestChildRole() == QLatin1String("hold")) {
        NobTestHoldMutexAsChild();
        return;
    }
    const QString name = NobTestName("stale");
    WinTestChild child;
    child.Start(QStringLiteral("hold"), name);
    ASSERT_EQ(child.WaitReady(), QStringLiteral("held")) << child.Output().toStdString();
    child.Kill();

    TNamedMutex mine(name);
    EXPECT_TRUE(QFile::exists(mine.FileName())); // the dead process's lock
    EXPECT_TRUE(mine.TryAcquire());
}

// Within one process a second object of the name is another holder too:
// the mutex stands for "one holder", not "one process".
TEST(NamedMutex, ASecondObjectInTheProcessWaitsForTheFirst)
{
    const QString name = NobTestName("inproc");
    auto first = std::make_unique<TNamedMutex>(name);
    ASSERT_TRUE(first->TryAcquire());
    EXPECT_TRUE(first->TryAcquire()); // holding already

    TNamedMutex second(name);
    EXPECT_FALSE(second.TryAcquire());
    EXPECT_TRUE(second.HeldByOther());
    EXPECT_FALSE(second.Acquire(0));

    TNamedMutex unrelated(NobTestName("other"));
    EXPECT_TRUE(unrelated.TryAcquire());

    first->Release();
    EXPECT_TRUE(second.TryAcquire());
    second.Release();
    // Destruction lets go as well.
    ASSERT_TRUE(first->TryAcquire());
    first.reset();
    EXPECT_TRUE(second.TryAcquire());
    EXPECT_FALSE(second.HeldByOther());
}

TEST(NamedSharedMemory, WhatOneObjectWritesAnotherOfTheNameReads)
{
    const QString name = QStringLiteral("Global\\") + NobTestName("shm");
    TNamedSharedMemory writer(name);
    ASSERT_TRUE(writer.Create(40)) << writer.ErrorString().toStdString();
    EXPECT_FALSE(writer.AlreadyExisted());
    EXPECT_EQ(writer.Size(), 40);
    EXPECT_EQ(writer.Read(), QByteArray(40, '\0'));
    // The key carries the user, so other users' blocks of the name are others.
    EXPECT_TRUE(writer.Key().contains(QStringLiteral("-%1-").arg(::getuid())));

    TNamedSharedMemory reader(NamedObjectBaseName(name));
    ASSERT_TRUE(reader.Create(40));
    EXPECT_TRUE(reader.AlreadyExisted());
    TNamedSharedMemory opener(name);
    ASSERT_TRUE(opener.Open());
    EXPECT_EQ(opener.Size(), 40);

    QByteArray block(40, '\0');
    for (int i = 0; i < 40; ++i)
        block[i] = char(0xA0 + i);
    ASSERT_TRUE(writer.Write(block));
    EXPECT_EQ(reader.Read(), block);
    ASSERT_TRUE(opener.Write(QByteArray("QB"), 38));
    EXPECT_EQ(reader.Read(36, 4), block.mid(36, 2) + "QB");
    EXPECT_EQ(writer.Read(38), QByteArray("QB"));

    // Nothing outside the block.
    EXPECT_FALSE(writer.Write(QByteArray(2, 'x'), 39));
    EXPECT_FALSE(writer.Write(QByteArray(1, 'x'), -1));
    EXPECT_TRUE(writer.Read(30, 11).isEmpty());
    EXPECT_TRUE(writer.Read(41).isEmpty());
    EXPECT_EQ(reader.Read(), block.left(38) + "QB");
}

TEST(NamedSharedMemory, TheBlockLastsWhileSomeoneIsAttached)
{
    const QString name = NobTestName("life");
    TNamedSharedMemory missing(name);
    EXPECT_FALSE(missing.Open());
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_TRUE(missing.Read().isEmpty());
    EXPECT_FALSE(missing.Write(QByteArray("x")));

    {
        TNamedSharedMemory a(name), b(name);
        ASSERT_TRUE(a.Create(40));
        ASSERT_TRUE(b.Open());
        ASSERT_TRUE(a.Write(QByteArray("kept")));
        a.Close();
        EXPECT_EQ(b.Read(0, 4), QByteArray("kept"));
    }
    // Everybody let go: a new block starts out empty.
    TNamedSharedMemory fresh(name);
    ASSERT_TRUE(fresh.Create(40));
    EXPECT_FALSE(fresh.AlreadyExisted());
    EXPECT_EQ(fresh.Read(), QByteArray(40, '\0'));
}

// The system's pattern: a block guarded by a semaphore of its own.
TEST(NamedSemaphore, GuardsASharedBlockAcrossObjects)
{
    const QString name = NobTestName("sem");
    TNamedSemaphore semA(name, 1), semB(name, 1);
    EXPECT_EQ(semA.Key(), semB.Key());
    EXPECT_TRUE(semA.Key().contains(QStringLiteral("-%1-").arg(::getuid())));
    TNamedSharedMemory memA(name), memB(name);
    ASSERT_TRUE(memA.Create(40));
    ASSERT_TRUE(memB.Create(40));

    ASSERT_TRUE(semA.Acquire()) << semA.ErrorString().toStdString();
    memA.Write(QByteArray("step1"));
    ASSERT_TRUE(semA.Release());
    ASSERT_TRUE(semB.Acquire()) << semB.ErrorString().toStdString();
    EXPECT_EQ(memB.Read(0, 5), QByteArray("step1"));
    ASSERT_TRUE(semB.Release());

    // A count of two lets two holders in at once.
    const QString two = NobTestName("sem2");
    TNamedSemaphore s1(two, 2), s2(two, 2);
    ASSERT_TRUE(s1.Acquire());
    ASSERT_TRUE(s2.Acquire());
    EXPECT_TRUE(s1.Release());
    EXPECT_TRUE(s2.Release());
}

// Names that differ anywhere are different objects, however many there are
// at once: a count or a byte set on one is seen on no other.
TEST(NamedObjects, EveryNameHasObjectsOfItsOwn)
{
    constexpr int kNames = 3000;
    const QString stem = NobTestName("many");
    std::vector<std::unique_ptr<TNamedSemaphore>> sems;
    std::vector<std::unique_ptr<TNamedSharedMemory>> blocks;
    for (int i = 0; i < kNames; ++i) {
        const QString name = stem + QString::number(i);
        sems.push_back(std::make_unique<TNamedSemaphore>(name, 0));
        ASSERT_TRUE(sems.back()->ErrorString().isEmpty()) << i << sems.back()->ErrorString().toStdString();
        blocks.push_back(std::make_unique<TNamedSharedMemory>(name));
        ASSERT_TRUE(blocks.back()->Create(8)) << i << blocks.back()->ErrorString().toStdString();
        ASSERT_FALSE(blocks.back()->AlreadyExisted()) << i;
    }
    for (int i = 0; i < kNames; i += 3)
        ASSERT_TRUE(sems[std::size_t(i)]->Release());
    for (int i = 0; i < kNames; ++i)
        ASSERT_TRUE(blocks[std::size_t(i)]->Write(QByteArray::number(i)));
    for (int i = 0; i < kNames; ++i) {
        EXPECT_EQ(sems[std::size_t(i)]->TryAcquire(), i % 3 == 0) << i;
        EXPECT_FALSE(sems[std::size_t(i)]->TryAcquire()) << i;
        EXPECT_EQ(blocks[std::size_t(i)]->Read(0, QByteArray::number(i).size()), QByteArray::number(i)) << i;
    }
}

// Opening a semaphore in use keeps its count; the creator takes it away
// with it, and once nobody has the name a fresh one gets its own count.
TEST(NamedSemaphore, OpeningKeepsTheCountAndTheCreatorRemovesIt)
{
    const QString name = NobTestName("count");
    auto creator = std::make_unique<TNamedSemaphore>(name, 2);
    ASSERT_TRUE(creator->Acquire());
    TNamedSemaphore opener(name, 5);
    EXPECT_EQ(opener.Key(), creator->Key());
    EXPECT_TRUE(opener.Key().startsWith(QStringLiteral("/qb-%1-sem-").arg(::getuid())));
    EXPECT_TRUE(opener.TryAcquire());
    EXPECT_FALSE(opener.TryAcquire()); // 2, not 5
    EXPECT_FALSE(creator->TryAcquire());
    ASSERT_TRUE(opener.Release(2));
    EXPECT_TRUE(creator->TryAcquire());

    creator.reset();
    {
        TNamedSemaphore after(name, 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(after.TryAcquire()) << i;
        EXPECT_FALSE(after.TryAcquire());
    }
}

namespace {

// The other process opens the name with a count of its own, reports whether
// it could take one, gives two back and waits for the parent.
void NobTestCountAsChild()
{
    WinTestChildEnter();
    TNamedSemaphore s(WinTestChildArg(), 5);
    const bool took = s.TryAcquire();
    s.Release(2);
    WinTestChildReady(took ? QStringLiteral("took") : QStringLiteral("none"));
    WinTestChildWaitForParent();
}

} // namespace

// Two processes meet on one name and only on it.
TEST(NamedSemaphore, TwoProcessesShareOneNameOnly)
{
    if (WinTestChildRole() == QLatin1String("count")) {
        NobTestCountAsChild();
        return;
    }
    const QString name = NobTestName("proc");
    TNamedSemaphore mine(name, 0), neighbour(name + QStringLiteral("x"), 0);
    WinTestChild child;
    child.Start(QStringLiteral("count"), name);
    ASSERT_EQ(child.WaitReady(), QStringLiteral("none")) << child.Output().toStdString();
    EXPECT_TRUE(mine.TryAcquire());
    EXPECT_TRUE(mine.TryAcquire());
    EXPECT_FALSE(mine.TryAcquire());
    EXPECT_FALSE(neighbour.TryAcquire());
    ASSERT_TRUE(child.Finish()) << child.Output().toStdString();
}
