// The lock rows between workstations on a server: every workstation has a
// connection of its own (here a thread of its own, as a Qt SQL connection
// belongs to the thread that made it).
#include "ServerFixture.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "support/LoginSession.h"

#include <QElapsedTimer>
#include <chrono>
#include <future>
#include <thread>

class ServerLocks : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CreateCompanyDb();
        TLK_EXEINFO.Edition = 4;
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DEMOENV"), QString());
        C = Connect();
        Lock = std::make_unique<TDMQB_LOCK>(nullptr);
        Lock->SetConnection(C);
        SetLockMessageFunc([this](TLockMessageKind, const QString& Msg) {
            Messages << Msg;
            return false;
        });
    }
    void TearDown() override
    {
        SetLockMessageFunc(nullptr);
        Lock.reset();
        TLK_EXEINFO.Edition = 2;
        ServerFixture::TearDown();
    }

    // Work of a second workstation on a connection of its own with the given
    // lock timeout, in a thread; the future answers its result.
    std::future<bool> Workstation(int LockTimeout, std::function<bool(TDMQB_LOCK&, TFDConnection&)> Work)
    {
        return std::async(std::launch::async, [this, LockTimeout, Work = std::move(Work)] {
            TFDConnection conn;
            conn.Params->SetServer(Srv().Server);
            conn.Params->SetDatabase(FDatabase);
            conn.Params->SetLockTimeout(LockTimeout);
            conn.Open();
            TDMQB_LOCK lock(nullptr);
            lock.SetConnection(&conn);
            return Work(lock, conn);
        });
    }
    static bool StoreWithLockDummy(TDMQB_LOCK& L, TFDConnection& Conn)
    {
        Conn.StartTransaction();
        const bool ok = L.LockDummy(1, QStringLiteral("A2_1"), QStringLiteral("PC02"), QStringLiteral("USER2"));
        if (ok)
            Conn.Commit();
        else
            Conn.Rollback();
        return ok;
    }

    TFDConnection* C = nullptr;
    std::unique_ptr<TDMQB_LOCK> Lock;
    QStringList Messages;
};

// The second store waits while the first holds the serialising row. When
// the first ends within the lock timeout the second goes on without a
// question, committed or not; when it holds longer the second gives up
// after the timeout (its caller asks whether to try again).
TEST_F(ServerLocks, SerialisingRowWaitsABoundedTime)
{
    struct Case {
        const char* Name;
        int HoldMs;
        int TimeoutS;  // the engine counts lock timeouts in whole seconds
        bool Commit;
        bool SecondGetsIt;
    };
    // The in-time cases give the second a timeout well beyond the hold, so a
    // busy machine delaying the first's commit does not turn them into the
    // third case.
    for (const Case& k : {Case{"commit in time", 400, 3, true, true}, Case{"rollback in time", 400, 3, false, true},
                          Case{"held beyond the timeout", 4000, 1, true, false}}) {
        SCOPED_TRACE(k.Name);
        C->StartTransaction();
        ASSERT_TRUE(Lock->LockDummy(1, QStringLiteral("A2_1"), QStringLiteral("PC01"), QStringLiteral("USER1")));
        QElapsedTimer t;
        t.start();
        auto second = Workstation(k.TimeoutS, StoreWithLockDummy);
        EXPECT_EQ(second.wait_for(std::chrono::milliseconds(250)), std::future_status::timeout) << "did not wait";
        if (!k.SecondGetsIt) {
            // Bounded: the answer comes while the first still holds the row.
            ASSERT_EQ(second.wait_for(std::chrono::seconds(3)), std::future_status::ready) << "waited for ever";
            EXPECT_FALSE(second.get());
        }
        std::this_thread::sleep_until(std::chrono::steady_clock::now()
                                      + std::chrono::milliseconds(std::max<qint64>(0, k.HoldMs - t.elapsed())));
        if (k.Commit)
            C->Commit();
        else
            C->Rollback();
        if (k.SecondGetsIt) {
            ASSERT_EQ(second.wait_for(std::chrono::seconds(10)), std::future_status::ready);
            EXPECT_TRUE(second.get());
            EXPECT_EQ(C->ExecSQLScalar(QStringLiteral("SELECT USER_ID FROM QB_LOCKDUMY WHERE REC_NO = 1")).toString(),
                      QStringLiteral("USER2"));
        }
    }
}

// A partner held by another workstation is refused and the message names
// its user and computer, whether the holder's row is committed or still
// inside its open store.
TEST_F(ServerLocks, PartnerLockNamesTheOtherWorkstation)
{
    TLOCK_CSTM mine;
    mine.IS_TOKUISAKI = 1;
    mine.CSTM_CD = 10;
    SetLockText(mine.COMPUTER_NM, QStringLiteral("PC01"));
    SetLockText(mine.USER_ID, QStringLiteral("USER1"));
    SetLockText(mine.LOCK_MENU, QStringLiteral("DENMN"));
    TLOCK_CSTM holder;
    ASSERT_TRUE(Lock->LockCstm(mine, holder));

    auto theirs = [](TDMQB_LOCK& L, TLOCK_CSTM& Seen) {
        TLOCK_CSTM r;
        r.IS_TOKUISAKI = 1;
        r.CSTM_CD = 10;
        SetLockText(r.COMPUTER_NM, QStringLiteral("PC02"));
        SetLockText(r.USER_ID, QStringLiteral("USER2"));
        SetLockText(r.LOCK_MENU, QStringLiteral("DENMN"));
        return L.LockCstm(r, Seen);
    };
    TLOCK_CSTM seen;
    EXPECT_FALSE(Workstation(1, [&](TDMQB_LOCK& L, TFDConnection&) { return theirs(L, seen); }).get());
    EXPECT_EQ(LockTextToStr(seen.USER_ID), QStringLiteral("USER1"));
    EXPECT_EQ(LockTextToStr(seen.COMPUTER_NM), QStringLiteral("PC01"));
    Lock->LockErrorMessage(seen);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("ユーザUSER1(PC01)"))) << Messages[0].toStdString();

    // Inside an open store of the first workstation: refused after the
    // lock timeout, not waited for for ever.
    ASSERT_TRUE(Lock->UnLockCstm(mine));
    C->StartTransaction();
    ASSERT_TRUE(Lock->LockCstm(mine, holder));
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(Workstation(1, [&](TDMQB_LOCK& L, TFDConnection&) { return theirs(L, seen); }).get());
    EXPECT_LT(t.elapsed(), 5000);
    C->Rollback();
    EXPECT_TRUE(Workstation(1, [&](TDMQB_LOCK& L, TFDConnection&) { return theirs(L, seen); }).get());
}

// Menu locks and login marks are seen by the other workstation.
TEST_F(ServerLocks, MenuLocksAndLoginsAreSeenAcrossWorkstations)
{
    ASSERT_TRUE(Lock->WriteLockMenu(QStringLiteral("D2_3"), QStringLiteral("PC01"), QStringLiteral("USER1")));
    C->ExecSQL(QStringLiteral("INSERT INTO QB_PSWDMSTR (USER_SEQ, USER_ID, COMPUTER_NM) VALUES (1, 'USER1', 'PC01')"));
    Lock->WriteLoginMark(QStringLiteral("USER1"), QStringLiteral("PC01"), QString(), 20240415, 9000000);
    QString user, computer, loginComputer, loginUser;
    const bool seen = Workstation(1, [&](TDMQB_LOCK& L, TFDConnection&) {
                          user = QStringLiteral("USER2");
                          computer = QStringLiteral("PC02");
                          loginUser = QStringLiteral("USER2");
                          // The menu row is this workstation's own: the other
                          // holds one of its own beside it, once.
                          return L.IsNowFurikomi(user, computer) && L.IsAnyOneLogin(loginComputer, loginUser, false)
                              && L.WriteLockMenu(QStringLiteral("D2_3"), QStringLiteral("PC01"), QStringLiteral("USER1"))
                              && !L.WriteLockMenu(QStringLiteral("D2_3"), QStringLiteral("PC01"), QStringLiteral("USER1"));
                      }).get();
    EXPECT_TRUE(seen);
    EXPECT_EQ(user, QStringLiteral("USER1"));
    EXPECT_EQ(computer, QStringLiteral("PC01"));
    EXPECT_EQ(loginComputer, QStringLiteral("PC01"));
    EXPECT_EQ(loginUser, QStringLiteral("USER1"));
    // This session's rows go at its end, and those of the other, whose
    // session ended, with them.
    ASSERT_TRUE(Lock->AllLockDelete(QStringLiteral("PC01"), QStringLiteral("USER1")));
    EXPECT_EQ(C->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKMENU")).toInt(), 0);
}

// Every workstation's login is a mark of its own session: a second one of
// the same user on the same computer is seen, and one that was killed (its
// attachment gone from the server) no longer counts and is cleared as soon
// as it is met.
TEST_F(ServerLocks, WorkstationsOfOneUserAreEachSeenAndAKilledOneIsCleared)
{
    Lock->WriteLoginMark(QStringLiteral("USER1"), QStringLiteral("PC01"), QString(), 20240415, 9000000);
    TLoginSession second(*C, QStringLiteral("USER1"), QStringLiteral("PC01"));
    QString computer, user = QStringLiteral("USER1");
    EXPECT_TRUE(Lock->IsAnyOneLogin(computer, user, false));
    EXPECT_EQ(user, QStringLiteral("USER1"));
    EXPECT_EQ(computer, QStringLiteral("PC01"));
    EXPECT_EQ(Lock->LoginMarks(true).size(), 2);
    EXPECT_EQ(second.Lock().LoginMarks(false).size(), 1);

    second.Kill();
    user = QStringLiteral("USER1");
    EXPECT_EQ(C->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINMARK")).toInt(), 2);
    EXPECT_FALSE(Lock->IsAnyOneLogin(computer, user, false));
    EXPECT_EQ(C->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINMARK")).toInt(), 1);
    EXPECT_EQ(Lock->LoginMarks(true).size(), 1);
}
