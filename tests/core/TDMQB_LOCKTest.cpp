#include "core/TDMQB_LOCK.h"

#include "controls/ssButtons.h"
#include "controls/ssMessageDialog.h"
#include "support/CoreDbFixture.h"
#include "support/LoginSession.h"
#include "core/TDMQB_MASTER.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

// A message the lock module showed.
struct LockTestMessage {
    TLockMessageKind Kind;
    QString Text;
};


TLOCK_CSTM LockTestCstm(int Side, int Code, const QString& Computer, const QString& User, const QString& Menu)
{
    TLOCK_CSTM r;
    r.IS_TOKUISAKI = Side;
    r.CSTM_CD = Code;
    SetLockText(r.COMPUTER_NM, Computer);
    SetLockText(r.USER_ID, User);
    SetLockText(r.LOCK_MENU, Menu);
    return r;
}

TLOCK_AGE LockTestAge(int Side, int Code, int Ymd, const QString& Computer, const QString& User, const QString& Menu)
{
    TLOCK_AGE r;
    r.IS_TOKUISAKI = Side;
    r.CSTM_CD = Code;
    r.RCV_PAY_YOTEI_YMD = Ymd;
    SetLockText(r.COMPUTER_NM, Computer);
    SetLockText(r.USER_ID, User);
    SetLockText(r.LOCK_MENU, Menu);
    return r;
}

// Another workstation: a connection of its own to the same database, made,
// used and closed inside a thread of its own (a Qt SQL connection belongs
// to the thread that made it). The work gets a lock module on that
// connection and answers a result.
class LockTestWorker {
public:
    using TWork = std::function<bool(TDMQB_LOCK& Lock, TFDConnection& Conn)>;

    LockTestWorker(const QString& DbPath, TWork Work) : FState(std::make_shared<TState>())
    {
        FResult = FState->Promise.get_future();
        // The thread keeps the state alive itself, so a thread that outlives
        // a failed test touches nothing freed.
        FThread = std::thread([State = FState, DbPath, Work = std::move(Work)] {
            bool result = false;
            try {
                TFDConnection conn; // no name: the company connection keeps "DB_QB2"
                conn.Params->SetDatabase(DbPath);
                conn.Open();
                TDMQB_LOCK lock(nullptr);
                lock.SetConnection(&conn);
                State->Ready = true;
                result = Work(lock, conn);
            } catch (const std::exception& e) {
                State->Error = QString::fromUtf8(e.what());
            }
            State->Finished = true;
            State->Promise.set_value(result);
        });
    }
    ~LockTestWorker()
    {
        if (FThread.joinable())
            FThread.detach(); // only after a failed Join: the test has failed already
    }

    // Waits until the worker's connection is open and its work begins.
    bool WaitReady()
    {
        for (int i = 0; i < 3000 && !FState->Ready && !FState->Finished; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return FState->Ready;
    }
    bool Finished() const { return FState->Finished; }
    // The work's result; false when the thread did not end in time.
    bool Join(bool& Result)
    {
        if (!FThread.joinable() || FResult.wait_for(std::chrono::seconds(60)) != std::future_status::ready)
            return false;
        FThread.join();
        Result = FResult.get();
        return true;
    }
    QString Error() const { return FState->Finished ? FState->Error : QString(); }

private:
    struct TState {
        std::promise<bool> Promise;
        std::atomic<bool> Ready{false};
        std::atomic<bool> Finished{false};
        QString Error;
    };
    std::shared_ptr<TState> FState;
    std::future<bool> FResult;
    std::thread FThread;
};


class LockRows : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        TLK_EXEINFO.Edition = 4;
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DEMOENV"), QString());
        DMQB_MASTER = new TDMQB_MASTER(nullptr);
        DMQB_LOCK = new TDMQB_LOCK(nullptr);
        SetLockMessageFunc([this](TLockMessageKind Kind, const QString& Msg) {
            Messages.push_back({Kind, Msg});
            return Answer;
        });
    }
    void TearDown() override
    {
        SetLockMessageFunc(nullptr);
        SetAnyoneLoginShowFunc(nullptr);
        TDMQB_MASTER::SetMenuCaptionFunc(nullptr);
        FSecond.reset();
        delete DMQB_LOCK;
        delete DMQB_MASTER;
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DEMOENV"), QString());
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QString());
        CoreDbFixture::TearDown();
    }

    int Count(const QString& Sql, const QVariantList& Params = {})
    {
        return Conn()->ExecSQLScalar(Sql, Params).toInt();
    }
    void AddUser(int Seq, const QString& User, const QString& Computer, const QString& LockMenu = QString())
    {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_PSWDMSTR (USER_SEQ, USER_ID, COMPUTER_NM, LOCK_MENU) VALUES (:S, "
                                       ":U, :C, :M)"),
                        {Seq, User, Computer, LockMenu});
    }
    // Another workstation's session: the lock rows it writes are its own,
    // whatever computer and user they name.
    TFDConnection* Second()
    {
        if (!FSecond)
            FSecond = OpenSecond();
        return FSecond.get();
    }
    void AddMenuLock(const QString& Menu, const QString& Computer, const QString& User)
    {
        Second()->ExecSQL(QStringLiteral("INSERT INTO QB_LOCKMENU (MENU_ID, COMPUTER_NM, USER_ID) VALUES (:M, :C, :U)"),
                        {Menu, Computer, User});
    }
    std::unique_ptr<TFDConnection> OpenSecond()
    {
        auto c = std::make_unique<TFDConnection>();
        c->Params->SetDatabase(DbPath());
        c->Open();
        return c;
    }

    std::vector<LockTestMessage> Messages;
    bool Answer = true;
    std::unique_ptr<TFDConnection> FSecond;
};

// ---- gating -----------------------------------------------------------

// A store's scope keeps the answer it started with (its locks and unlocks
// agree), nested scopes take theirs afresh, and the answer follows the
// settings again once the scopes end.
TEST_F(LockRows, ActiveScopeKeepsItsAnswer)
{
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DEMOENV"), QString());
    TLK_EXEINFO.Edition = 4;
    {
        const TDMQB_LOCK::TActiveScope outer;
        TLK_EXEINFO.Edition = 2;
        EXPECT_TRUE(TDMQB_LOCK::IsLockActive());
        {
            const TDMQB_LOCK::TActiveScope inner;
            EXPECT_FALSE(TDMQB_LOCK::IsLockActive());
        }
        EXPECT_TRUE(TDMQB_LOCK::IsLockActive());
    }
    EXPECT_FALSE(TDMQB_LOCK::IsLockActive());
    TLK_EXEINFO.Edition = 4;
    EXPECT_TRUE(TDMQB_LOCK::IsLockActive());
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DEMOENV"), QStringLiteral("1"));
    EXPECT_FALSE(TDMQB_LOCK::IsLockActive());
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DEMOENV"), QString());
    TLK_EXEINFO.Edition = 2;
}

TEST_F(LockRows, RowsActOnlyInEditionFourOutsideTheDemoEnvironment)
{
    struct Case {
        int Edition;
        bool Demo;
        bool Active;
    };
    const Case cases[] = {{2, false, false}, {2, true, false}, {4, true, false}, {4, false, true}};
    AddUser(1, QStringLiteral("USER1"), QStringLiteral("PC01"));
    AddUser(2, QStringLiteral("USER2"), QStringLiteral("PC02"));
    DMQB_LOCK->WriteLoginMark(QStringLiteral("USER1"), QStringLiteral("PC01"), QString(), 20240415, 9000000);
    // The other workstation runs an exclusive business.
    TLoginSession other(*Conn(), QStringLiteral("USER2"), QStringLiteral("PC02"));
    other.Conn().ExecSQL(QStringLiteral("UPDATE QB_LOGINMARK SET LOCK_MENU = 'OA' WHERE ATTACH_ID = CURRENT_CONNECTION"));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "edition " << c.Edition << (c.Demo ? " demo" : ""));
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_LOCKCSTM"));
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_LOCKAGE"));
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_LOCKMENU"));
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_LOCKDUMY SET USER_ID = NULL"));
        Messages.clear();
        TLK_EXEINFO.Edition = c.Edition;
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DEMOENV"), c.Demo ? QStringLiteral("1") : QString());
        ASSERT_EQ(TDMQB_LOCK::IsLockActive(), c.Active);

        // Another workstation's rows, present whatever the edition.
        AddMenuLock(QStringLiteral("D2_3"), QStringLiteral("PC02"), QStringLiteral("USER2"));
        AddMenuLock(QStringLiteral("A2_1"), QStringLiteral("PC02"), QStringLiteral("USER2"));
        Second()->ExecSQL(QStringLiteral("INSERT INTO QB_LOCKCSTM (IS_TOKUISAKI, CSTM_CD, COMPUTER_NM, USER_ID, MENU_ID) "
                                       "VALUES (1, 10, 'PC02', 'USER2', 'SEIMN')"));
        Second()->ExecSQL(QStringLiteral("INSERT INTO QB_LOCKAGE (IS_TOKUISAKI, CSTM_CD, RCV_PAY_YOTEI_YMD, COMPUTER_NM, "
                                       "USER_ID, MENU_ID) VALUES (0, 20, 20240430, 'PC02', 'USER2', 'D2_2')"));

        // Writers: success everywhere, rows only when active.
        TLOCK_CSTM holder;
        EXPECT_EQ(DMQB_LOCK->LockCstm(LockTestCstm(1, 11, "PC01", "USER1", "DENMN"), holder), true);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_LOCKCSTM WHERE CSTM_CD = 11"), c.Active ? 1 : 0);
        EXPECT_EQ(DMQB_LOCK->LockCstm(LockTestCstm(1, 10, "PC01", "USER1", "DENMN"), holder), !c.Active);
        TLOCK_AGE ageHolder;
        EXPECT_EQ(DMQB_LOCK->LockAge(LockTestAge(0, 20, 20240430, "PC01", "USER1", "DENSIMN"), ageHolder), !c.Active);
        EXPECT_TRUE(DMQB_LOCK->WriteLockMenu(QStringLiteral("B1_1"), QStringLiteral("PC01"), QStringLiteral("USER1")));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_LOCKMENU WHERE MENU_ID = 'B1_1'"), c.Active ? 1 : 0);
        EXPECT_TRUE(DMQB_LOCK->LockDummy(1, QStringLiteral("A2_1"), QStringLiteral("PC01"), QStringLiteral("USER1")));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_LOCKDUMY WHERE REC_NO = 1 AND USER_ID = 'USER1'"), c.Active ? 1 : 0);
        EXPECT_TRUE(DMQB_LOCK->UpdPSWDLockMenu(QStringLiteral("TORIKOMI"), QStringLiteral("USER1")));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_LOGINMARK WHERE LOCK_MENU = 'TORIKOMI' AND ATTACH_ID = "
                        "CURRENT_CONNECTION"),
                  c.Active ? 1 : 0);
        DMQB_LOCK->UpdPSWDLockMenu(QString(), QStringLiteral("USER1"));

        // Tests: free unless active.
        QString user = QStringLiteral("USER1"), computer = QStringLiteral("PC01");
        EXPECT_EQ(DMQB_LOCK->IsNowFurikomi(user, computer), c.Active);
        QString pc, pu;
        EXPECT_EQ(DMQB_LOCK->PSWDLockMenuCheck(QStringLiteral("OA"), pc, pu), c.Active);
        EXPECT_EQ(DMQB_LOCK->IsNowLocked(lcDenpyo), c.Active);

        // Messages: the retry questions and partner message are silent
        // (False) unless active; IsNowLocked spoke once when active.
        Answer = true;
        EXPECT_EQ(DMQB_LOCK->LockRetryMessage(LockTestCstm(1, 10, "PC02", "USER2", "SEIMN")), c.Active);
        EXPECT_EQ(DMQB_LOCK->LockRetryMessage_Age(LockTestAge(0, 20, 20240430, "PC02", "USER2", "D2_2"), "x"), c.Active);
        DMQB_LOCK->LockErrorMessage(LockTestCstm(1, 10, "PC02", "USER2", "SEIMN"));
        EXPECT_EQ(Messages.size(), c.Active ? 4u : 0u);

        // These act in every edition.
        Messages.clear();
        DMQB_LOCK->LockErrorMessage_Menu(QStringLiteral("USER2"), QStringLiteral("PC02"), QStringLiteral("A2_1"), QString());
        DMQB_LOCK->LockErrorMessage_Age(LockTestAge(0, 20, 20240430, "PC02", "USER2", "D2_2"), QStringLiteral("x"));
        EXPECT_EQ(Messages.size(), 2u);
        QString ac, au = QStringLiteral("USER1");
        EXPECT_TRUE(DMQB_LOCK->IsAnyOneLogin(ac, au, false));
        EXPECT_EQ(au, QStringLiteral("USER2"));
    }
}

// ---- partner and due-date locks ----------------------------------------

TEST_F(LockRows, PartnerLockOfAnotherHolderIsRefusedWithTheHolderReadBack)
{
    auto second = OpenSecond();
    TDMQB_LOCK other(nullptr);
    other.SetConnection(second.get());
    TLOCK_CSTM holder;
    // The other workstation holds customer 100 (committed, as a screen keeps it).
    ASSERT_TRUE(other.LockCstm(LockTestCstm(1, 100, "PC02", "USER2", "SEIMN"), holder));

    holder = LockTestCstm(9, 9, "x", "x", "x");
    EXPECT_FALSE(DMQB_LOCK->LockCstm(LockTestCstm(1, 100, "PC01", "USER1", "DENMN"), holder));
    EXPECT_EQ(holder.IS_TOKUISAKI, 1);
    EXPECT_EQ(holder.CSTM_CD, 100);
    EXPECT_EQ(LockTextToStr(holder.COMPUTER_NM), QStringLiteral("PC02"));
    EXPECT_EQ(LockTextToStr(holder.USER_ID), QStringLiteral("USER2"));
    EXPECT_EQ(LockTextToStr(holder.LOCK_MENU), QStringLiteral("SEIMN"));

    // The supplier of the same code is another partner.
    EXPECT_TRUE(DMQB_LOCK->LockCstm(LockTestCstm(0, 100, "PC01", "USER1", "DENMN"), holder));
    // Our own row (this session's, any menu) does not refuse: the further
    // menu takes a row of its own beside it ...
    EXPECT_TRUE(DMQB_LOCK->LockCstm(LockTestCstm(0, 100, "PC01", "USER1", "ZANMN"), holder));
    EXPECT_EQ(LockTextToStr(holder.LOCK_MENU), QStringLiteral("DENMN"));
    EXPECT_TRUE(holder.IS_OWN);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_LOCKCSTM WHERE IS_TOKUISAKI = 0 AND CSTM_CD = 100 AND MENU_ID = 'ZANMN' AND "
                    "LOCK_SUB > 0"),
              1);
    // ... but not the same user's second workstation on this computer.
    TLoginSession twin(*Conn(), QStringLiteral("USER1"), QStringLiteral("PC01"));
    EXPECT_FALSE(twin.Lock().LockCstm(LockTestCstm(0, 100, "PC01", "USER1", "DENMN"), holder));
    EXPECT_FALSE(holder.IS_OWN);
    EXPECT_EQ(LockTextToStr(holder.USER_ID), QStringLiteral("USER1"));
    EXPECT_EQ(LockTextToStr(holder.COMPUTER_NM), QStringLiteral("PC01"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_LOCKCSTM"), 3);
    // When that workstation is killed, its partner is free for the next.
    ASSERT_TRUE(twin.Lock().LockCstm(LockTestCstm(1, 101, "PC01", "USER1", "DENMN"), holder));
    twin.Kill();
    EXPECT_TRUE(DMQB_LOCK->LockCstm(LockTestCstm(1, 101, "PC01", "USER1", "SEIMN"), holder));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_LOCKCSTM WHERE CSTM_CD = 101 AND MENU_ID = 'SEIMN'"), 1);

    // The other side sees ours the same way.
    EXPECT_FALSE(other.LockCstm(LockTestCstm(0, 100, "PC02", "USER2", "SEIMN"), holder));
    EXPECT_EQ(LockTextToStr(holder.USER_ID), QStringLiteral("USER1"));
    EXPECT_EQ(LockTextToStr(holder.COMPUTER_NM), QStringLiteral("PC01"));
    other.SetConnection(nullptr);
}

// A partner this workstation holds under two menus stays held until both
// gave it back, whichever gives back first and however (a store frees its
// row in place, a screen deletes it): the other workstation is refused
// meanwhile and takes the partner afterwards.
TEST_F(LockRows, APartnerHeldUnderTwoMenusStaysHeldUntilBothGaveItBack)
{
    auto second = OpenSecond();
    TDMQB_LOCK other(nullptr);
    other.SetConnection(second.get());
    struct Case {
        const char* First;  // the menu that gives back first
        bool FirstFrees;    // in place, as a store does
        const char* Second;
    };
    const Case cases[] = {{"DENMN", true, "A2_1"}, {"A2_1", false, "DENMN"}, {"SEIMN", false, "A2_1"}};
    int code = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.First);
        ++code;
        TLOCK_CSTM holder;
        // The menu giving back first took the partner first: the other's
        // row stands beside its row.
        ASSERT_TRUE(DMQB_LOCK->LockCstm(LockTestCstm(1, code, "PC01", "USER1", c.First), holder));
        ASSERT_TRUE(DMQB_LOCK->LockCstm(LockTestCstm(1, code, "PC01", "USER1", c.Second), holder));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_LOCKCSTM WHERE CSTM_CD = :C", {code}), 2);
        if (c.FirstFrees)
            DMQB_LOCK->FreeCstmLocks({LockTestCstm(1, code, "PC01", "USER1", c.First)});
        else
            EXPECT_TRUE(DMQB_LOCK->UnLockCstm(LockTestCstm(1, code, "PC01", "USER1", c.First)));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_LOCKCSTM WHERE CSTM_CD = :C AND LOCK_SUB = 0 AND MENU_ID = :M",
                        {code, QString::fromLatin1(c.Second)}),
                  1);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_LOCKCSTM WHERE CSTM_CD = :C", {code}), 1);
        EXPECT_FALSE(other.LockCstm(LockTestCstm(1, code, "PC02", "USER2", "SEIMN"), holder));
        EXPECT_EQ(LockTextToStr(holder.LOCK_MENU), QString::fromLatin1(c.Second));
        EXPECT_TRUE(DMQB_LOCK->UnLockCstm_MENU(QString::fromLatin1(c.Second), QStringLiteral("PC01"), QStringLiteral("USER1")));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_LOCKCSTM WHERE CSTM_CD = :C", {code}), 0);
        EXPECT_TRUE(other.LockCstm(LockTestCstm(1, code, "PC02", "USER2", "SEIMN"), holder));
    }
    other.SetConnection(nullptr);
}

TEST_F(LockRows, DueDateLockRefusesEveryHolderAndNamesIt)
{
    TLOCK_AGE holder;
    const TLOCK_AGE mine = LockTestAge(0, 200, 20240430, "PC01", "USER1", "D2_2");
    ASSERT_TRUE(DMQB_LOCK->LockAge(mine, holder));
    // Another date, side or partner is another bucket.
    EXPECT_TRUE(DMQB_LOCK->LockAge(LockTestAge(0, 200, 20240501, "PC02", "USER2", "DENSIMN"), holder));
    EXPECT_TRUE(DMQB_LOCK->LockAge(LockTestAge(1, 200, 20240430, "PC02", "USER2", "DENSIMN"), holder));
    // The same bucket is refused, also to ourselves: the callers compare
    // the session (IS_OWN) and the menu.
    for (const TLOCK_AGE& asked : {LockTestAge(0, 200, 20240430, "PC02", "USER2", "DENSIMN"),
                                   LockTestAge(0, 200, 20240430, "PC01", "USER1", "D2_2")}) {
        holder = TLOCK_AGE{};
        EXPECT_FALSE(DMQB_LOCK->LockAge(asked, holder));
        EXPECT_TRUE(holder.IS_OWN);
        EXPECT_EQ(holder.CSTM_CD, 200);
        EXPECT_EQ(holder.RCV_PAY_YOTEI_YMD, 20240430);
        EXPECT_EQ(LockTextToStr(holder.COMPUTER_NM), QStringLiteral("PC01"));
        EXPECT_EQ(LockTextToStr(holder.USER_ID), QStringLiteral("USER1"));
        EXPECT_EQ(LockTextToStr(holder.LOCK_MENU), QStringLiteral("D2_2"));
    }
    // The same user's second workstation is another holder; once it is
    // killed, its bucket is freed by the next that asks.
    TLoginSession twin(*Conn(), QStringLiteral("USER1"), QStringLiteral("PC01"));
    EXPECT_FALSE(twin.Lock().LockAge(mine, holder));
    EXPECT_FALSE(holder.IS_OWN);
    ASSERT_TRUE(twin.Lock().LockAge(LockTestAge(0, 201, 20240430, "PC01", "USER1", "D2_2"), holder));
    EXPECT_FALSE(DMQB_LOCK->LockAge(LockTestAge(0, 201, 20240430, "PC01", "USER1", "D2_2"), holder));
    EXPECT_FALSE(holder.IS_OWN);
    twin.Kill();
    EXPECT_TRUE(DMQB_LOCK->LockAge(LockTestAge(0, 201, 20240430, "PC01", "USER1", "D2_2"), holder));
}

TEST_F(LockRows, PartnerLockInsideAnOpenStoreWaitsForItsEnd)
{
    // Workstation 1 stores: its partner row is not committed yet. The second
    // workstation's insert waits for the store to end, then learns the
    // outcome: refused with the holder when the row was committed, granted
    // when it was rolled back. The second one asks on its own or inside a
    // store of its own, whose snapshot began before the row was committed.
    for (const bool inStore : {false, true})
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        SCOPED_TRACE(inStore ? "asked inside a store" : "asked on its own");
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_LOCKCSTM"));
        Conn()->StartTransaction();
        TLOCK_CSTM holder;
        ASSERT_TRUE(DMQB_LOCK->LockCstm(LockTestCstm(1, 300, "PC01", "USER1", "DENMN"), holder));

        TLOCK_CSTM seen;
        LockTestWorker worker(DbPath(), [&seen, inStore](TDMQB_LOCK& Lock, TFDConnection& C) {
            if (inStore)
                C.StartTransaction();
            const bool ok = Lock.LockCstm(LockTestCstm(1, 300, "PC02", "USER2", "SEIMN"), seen);
            if (inStore)
                C.Commit();
            return ok;
        });
        ASSERT_TRUE(worker.WaitReady());
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_FALSE(worker.Finished()) << "the second insert did not wait";
        if (commit)
            Conn()->Commit();
        else
            Conn()->Rollback();
        bool result = false;
        if (!worker.Join(result)) {
            Conn()->Rollback(); // frees the waiting insert
            worker.Join(result);
            FAIL() << "the second workstation never ended";
        }
        EXPECT_TRUE(worker.Error().isEmpty()) << worker.Error().toStdString();
        EXPECT_EQ(result, !commit);
        if (commit) {
            EXPECT_EQ(LockTextToStr(seen.USER_ID), QStringLiteral("USER1"));
            EXPECT_EQ(LockTextToStr(seen.COMPUTER_NM), QStringLiteral("PC01"));
            EXPECT_EQ(LockTextToStr(seen.LOCK_MENU), QStringLiteral("DENMN"));
        }
        EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_LOCKCSTM WHERE CSTM_CD = 300 AND USER_ID = 'USER2'"), commit ? 0 : 1);
    }
}

TEST_F(LockRows, AStoreFreesItsPartnerRowInPlaceAndTheFreeRowIsNoLock)
{
    auto rows = [&] {
        QStringList out;
        TFDQuery q;
        q.Connection = Conn();
        q.SQL->SetText(QStringLiteral("SELECT IS_TOKUISAKI, CSTM_CD, COMPUTER_NM, USER_ID, MENU_ID FROM QB_LOCKCSTM "
                                      "ORDER BY IS_TOKUISAKI, CSTM_CD"));
        q.Open();
        for (; !q.Eof(); q.Next())
            out << QStringLiteral("%1:%2 %3/%4/%5")
                       .arg(q.Fields(0)->AsInteger)
                       .arg(q.Fields(1)->AsInteger)
                       .arg(q.Fields(2)->AsString, q.Fields(3)->AsString, q.Fields(4)->AsString);
        return out.join(QLatin1Char(' '));
    };
    TLOCK_CSTM h;
    // A store takes customer 200 and frees it: the row stays, free.
    const TLOCK_CSTM mine = LockTestCstm(1, 200, "PC01", "USER1", "DENMN");
    Conn()->StartTransaction();
    ASSERT_TRUE(DMQB_LOCK->LockCstm(mine, h));
    ASSERT_TRUE(DMQB_LOCK->LockCstm(mine, h)) << "a second slip of the partner in the store";
    DMQB_LOCK->FreeCstmLocks({mine, mine});
    Conn()->Commit();
    EXPECT_EQ(rows(), QStringLiteral("1:200 PC01/USER1/"));

    // The next store takes the same row in place.
    Conn()->StartTransaction();
    ASSERT_TRUE(DMQB_LOCK->LockCstm(mine, h));
    EXPECT_EQ(rows(), QStringLiteral("1:200 PC01/USER1/DENMN"));
    DMQB_LOCK->FreeCstmLocks({mine});
    Conn()->Commit();

    // Another workstation's screen takes the free row and holds it: it is
    // refused to us with the holder read back, and its unlock deletes it.
    auto second = OpenSecond();
    TDMQB_LOCK other(nullptr);
    other.SetConnection(second.get());
    ASSERT_TRUE(other.LockCstm(LockTestCstm(1, 200, "PC02", "USER2", "SEIMN"), h));
    EXPECT_EQ(rows(), QStringLiteral("1:200 PC02/USER2/SEIMN"));
    EXPECT_FALSE(DMQB_LOCK->LockCstm(mine, h));
    EXPECT_EQ(LockTextToStr(h.COMPUTER_NM), QStringLiteral("PC02"));
    EXPECT_EQ(LockTextToStr(h.LOCK_MENU), QStringLiteral("SEIMN"));
    // Freeing frees only a row held under the record's holder and menu.
    DMQB_LOCK->FreeCstmLocks({mine});
    EXPECT_EQ(rows(), QStringLiteral("1:200 PC02/USER2/SEIMN"));
    EXPECT_TRUE(other.UnLockCstm(LockTestCstm(1, 200, "PC02", "USER2", "SEIMN")));
    EXPECT_EQ(rows(), QString());
    other.SetConnection(nullptr);

    // Our own row of another menu is ours for the store, and the store's
    // freeing leaves it held.
    const TLOCK_CSTM master = LockTestCstm(1, 201, "PC01", "USER1", "ZANMN");
    ASSERT_TRUE(DMQB_LOCK->LockCstm(master, h));
    ASSERT_TRUE(DMQB_LOCK->LockCstm(LockTestCstm(1, 201, "PC01", "USER1", "DENMN"), h));
    DMQB_LOCK->FreeCstmLocks({LockTestCstm(1, 201, "PC01", "USER1", "DENMN")});
    EXPECT_EQ(rows(), QStringLiteral("1:201 PC01/USER1/ZANMN"));

    // The menu and session releases leave free rows alone or remove them
    // with the session's rows.
    ASSERT_TRUE(DMQB_LOCK->LockCstm(mine, h));
    DMQB_LOCK->FreeCstmLocks({mine});
    EXPECT_TRUE(DMQB_LOCK->UnLockCstm_MENU(QStringLiteral("DENMN"), QStringLiteral("PC01"), QStringLiteral("USER1")));
    EXPECT_EQ(rows(), QStringLiteral("1:200 PC01/USER1/ 1:201 PC01/USER1/ZANMN"));
    EXPECT_TRUE(DMQB_LOCK->UnLockCstmComputer(QStringLiteral("PC01")));
    EXPECT_EQ(rows(), QString());
}

TEST_F(LockRows, AFreeRowTakenInsideAnOpenStoreIsGrantedToTheWaiterAfterItsEnd)
{
    // The row of customer 310 is free (a store stored the partner before).
    // The waiter is granted the row once the store ended, except a waiter
    // inside a transaction of its own that began before the store's commit:
    // its snapshot cannot take a row changed after it began, so it is
    // refused and takes the row in its next transaction (its retry).
    TLOCK_CSTM holder;
    const TLOCK_CSTM mine = LockTestCstm(1, 310, "PC01", "USER1", "DENMN");
    for (const bool inStore : {false, true})
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        SCOPED_TRACE(inStore ? "asked inside a store" : "asked on its own");
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_LOCKCSTM"));
        ASSERT_TRUE(DMQB_LOCK->LockCstm(mine, holder));
        DMQB_LOCK->FreeCstmLocks({mine});
        // Workstation 1 stores the partner again: it holds the row in place
        // and frees it before its end, as every store does.
        Conn()->StartTransaction();
        ASSERT_TRUE(DMQB_LOCK->LockCstm(mine, holder));
        DMQB_LOCK->FreeCstmLocks({mine});

        TLOCK_CSTM seen;
        LockTestWorker worker(DbPath(), [&seen, inStore](TDMQB_LOCK& Lock, TFDConnection& C) {
            if (inStore)
                C.StartTransaction();
            const bool ok = Lock.LockCstm(LockTestCstm(1, 310, "PC02", "USER2", "SEIMN"), seen);
            if (inStore)
                C.Commit();
            return ok;
        });
        ASSERT_TRUE(worker.WaitReady());
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_FALSE(worker.Finished()) << "the second workstation did not wait";
        if (commit)
            Conn()->Commit();
        else
            Conn()->Rollback();
        bool result = false;
        if (!worker.Join(result)) {
            Conn()->Rollback();
            worker.Join(result);
            FAIL() << "the second workstation never ended";
        }
        EXPECT_TRUE(worker.Error().isEmpty()) << worker.Error().toStdString();
        const bool snapshotTooOld = inStore && commit;
        EXPECT_EQ(result, !snapshotTooOld) << "the store freed the row either way";
        if (snapshotTooOld) {
            EXPECT_TRUE(LockTextToStr(seen.USER_ID).isEmpty()) << "no holder to name";
            LockTestWorker retry(DbPath(), [&seen](TDMQB_LOCK& Lock, TFDConnection& C) {
                C.StartTransaction();
                const bool ok = Lock.LockCstm(LockTestCstm(1, 310, "PC02", "USER2", "SEIMN"), seen);
                C.Commit();
                return ok;
            });
            ASSERT_TRUE(retry.WaitReady());
            ASSERT_TRUE(retry.Join(result));
            EXPECT_TRUE(result);
        }
        EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_LOCKCSTM WHERE CSTM_CD = 310 AND USER_ID = 'USER2' AND MENU_ID = 'SEIMN'"),
                  1);
    }
}

TEST_F(LockRows, UnlocksRemoveExactlyTheirRows)
{
    // This session and the same user's second workstation on this computer,
    // each with rows naming the same computer and user.
    TLoginSession twin(*Conn(), QStringLiteral("USER1"), QStringLiteral("PC01"));
    TLOCK_CSTM h;
    TLOCK_AGE ha;
    auto cstm = [&](TDMQB_LOCK& L, int side, int cd, const char* menu) {
        ASSERT_TRUE(L.LockCstm(LockTestCstm(side, cd, "PC01", "USER1", menu), h));
    };
    auto age = [&](TDMQB_LOCK& L, int cd, int ymd, const char* menu) {
        ASSERT_TRUE(L.LockAge(LockTestAge(0, cd, ymd, "PC01", "USER1", menu), ha));
    };
    auto cstmCodes = [&] {
        QStringList codes;
        TFDQuery q;
        q.Connection = Conn();
        q.SQL->SetText(QStringLiteral("SELECT IS_TOKUISAKI, CSTM_CD FROM QB_LOCKCSTM ORDER BY IS_TOKUISAKI, CSTM_CD"));
        q.Open();
        for (; !q.Eof(); q.Next())
            codes << QStringLiteral("%1:%2").arg(q.Fields(0)->AsInteger).arg(q.Fields(1)->AsInteger);
        return codes.join(QLatin1Char(' '));
    };
    auto ageKeys = [&] {
        QStringList keys;
        TFDQuery q;
        q.Connection = Conn();
        q.SQL->SetText(QStringLiteral("SELECT CSTM_CD, RCV_PAY_YOTEI_YMD FROM QB_LOCKAGE ORDER BY CSTM_CD, RCV_PAY_YOTEI_YMD"));
        q.Open();
        for (; !q.Eof(); q.Next())
            keys << QStringLiteral("%1:%2").arg(q.Fields(0)->AsInteger).arg(q.Fields(1)->AsInteger);
        return keys.join(QLatin1Char(' '));
    };
    TDMQB_LOCK& own = *DMQB_LOCK;
    TDMQB_LOCK& other = twin.Lock();

    cstm(own, 1, 1, "SEIMN");
    cstm(own, 1, 2, "SEIMN");
    cstm(own, 1, 3, "ZANMN");
    cstm(other, 0, 2, "SEIMN");
    cstm(other, 1, 4, "SEIMN");
    cstm(other, 1, 5, "DELTOKU");

    // UnLockCstm: that partner and menu of this session only.
    EXPECT_TRUE(own.UnLockCstm(LockTestCstm(1, 1, "PC01", "USER1", "ZANMN")));
    EXPECT_TRUE(own.UnLockCstm(LockTestCstm(1, 4, "PC01", "USER1", "SEIMN")));
    EXPECT_EQ(cstmCodes(), QStringLiteral("0:2 1:1 1:2 1:3 1:4 1:5"));
    EXPECT_TRUE(own.UnLockCstm(LockTestCstm(1, 1, "PC01", "USER1", "SEIMN")));
    EXPECT_EQ(cstmCodes(), QStringLiteral("0:2 1:2 1:3 1:4 1:5"));
    // UnLockCstm_MENU: the menu of this session; the other workstation of
    // the same user and computer keeps its lock of that menu.
    EXPECT_TRUE(own.UnLockCstm_MENU(QStringLiteral("SEIMN"), QStringLiteral("PC01"), QStringLiteral("USER1")));
    EXPECT_EQ(cstmCodes(), QStringLiteral("0:2 1:3 1:4 1:5"));
    // UnLockCstmComputer: everything of the session.
    EXPECT_TRUE(other.UnLockCstmComputer(QStringLiteral("PC01")));
    EXPECT_EQ(cstmCodes(), QStringLiteral("1:3"));

    age(own, 1, 20240430, "D2_2");
    age(own, 2, 20240430, "D2_2");
    age(own, 2, 20240531, "D2_2");
    age(own, 3, 20240430, "D2_3");
    age(other, 4, 20240430, "D2_2");
    age(other, 5, 20240430, "D2_3");

    EXPECT_TRUE(own.UnLockAge(LockTestAge(0, 1, 20240430, "PC01", "USER1", "D2_3"))); // other menu
    EXPECT_TRUE(own.UnLockAge(LockTestAge(0, 4, 20240430, "PC01", "USER1", "D2_2"))); // other session
    EXPECT_TRUE(own.UnLockAge(LockTestAge(0, 1, 20240430, "PC01", "USER1", "D2_2")));
    EXPECT_EQ(ageKeys(), QStringLiteral("2:20240430 2:20240531 3:20240430 4:20240430 5:20240430"));
    // UnLockAge_YMD: menu and date of the session.
    EXPECT_TRUE(own.UnLockAge_YMD(QStringLiteral("D2_2"), 20240430, QStringLiteral("PC01"), QStringLiteral("USER1")));
    EXPECT_EQ(ageKeys(), QStringLiteral("2:20240531 3:20240430 4:20240430 5:20240430"));
    // UnLockAge_Menu: menu of the session, every date.
    EXPECT_TRUE(own.UnLockAge_Menu(QStringLiteral("D2_3"), QStringLiteral("PC01"), QStringLiteral("USER1")));
    EXPECT_EQ(ageKeys(), QStringLiteral("2:20240531 4:20240430 5:20240430"));
    // UnLockAge_Menus: several menus of the session in one statement.
    age(own, 6, 20240430, "D2_5");
    age(own, 7, 20240430, "D2_6");
    age(other, 8, 20240430, "D2_5");
    EXPECT_TRUE(own.UnLockAge_Menus({QStringLiteral("D2_5"), QStringLiteral("D2_6"), QStringLiteral("D2_7")},
                                    QStringLiteral("PC01"), QStringLiteral("USER1")));
    EXPECT_EQ(ageKeys(), QStringLiteral("2:20240531 4:20240430 5:20240430 8:20240430"));

    // A failing statement answers False instead of raising.
    TFDConnection none;
    DMQB_LOCK->SetConnection(&none); // never opened, no database given
    EXPECT_FALSE(DMQB_LOCK->UnLockAge_Menu(QStringLiteral("D2_2"), QStringLiteral("PC01"), QStringLiteral("USER1")));
    EXPECT_FALSE(DMQB_LOCK->UnLockCstmComputer(QStringLiteral("PC01")));
    EXPECT_FALSE(DMQB_LOCK->WriteLockMenu(QStringLiteral("A2_1"), QStringLiteral("PC01"), QStringLiteral("USER1")));
    EXPECT_FALSE(DMQB_LOCK->LockDummy(1, QStringLiteral("A2_1"), QStringLiteral("PC01"), QStringLiteral("USER1")));
    DMQB_LOCK->SetConnection(nullptr);
}

// ---- serialising row -----------------------------------------------------

TEST_F(LockRows, LockDummyUpdatesItsRowAndInsertsAMissingOne)
{
    ASSERT_TRUE(DMQB_LOCK->LockDummy(1, QStringLiteral("A2_1"), QStringLiteral("PC01"), QStringLiteral("USER1")));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_LOCKDUMY WHERE REC_NO = 1 AND MENU_ID = 'A2_1' AND COMPUTER_NM = 'PC01' "
                    "AND USER_ID = 'USER1'"),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_LOCKDUMY WHERE REC_NO = 77"), 0);
    ASSERT_TRUE(DMQB_LOCK->LockDummy(77, QStringLiteral("MOTO"), QStringLiteral("PC01"), QStringLiteral("USER1")));
    ASSERT_TRUE(DMQB_LOCK->LockDummy(77, QStringLiteral("MOTO"), QStringLiteral("PC02"), QStringLiteral("USER2")));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_LOCKDUMY WHERE REC_NO = 77"), 1);
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT USER_ID FROM QB_LOCKDUMY WHERE REC_NO = 77")).toString(),
              QStringLiteral("USER2"));
}

TEST_F(LockRows, LockDummySerialisesTwoStores)
{
    // The second store's LockDummy waits while the first store's transaction
    // holds the row; another row does not wait.
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        Conn()->StartTransaction();
        ASSERT_TRUE(DMQB_LOCK->LockDummy(1, QStringLiteral("A2_1"), QStringLiteral("PC01"), QStringLiteral("USER1")));

        {
            LockTestWorker free(DbPath(), [](TDMQB_LOCK& Lock, TFDConnection& C) {
                C.StartTransaction();
                const bool ok = Lock.LockDummy(2, QStringLiteral("C1_1"), QStringLiteral("PC02"), QStringLiteral("USER2"));
                C.Commit();
                return ok;
            });
            bool result = false;
            ASSERT_TRUE(free.Join(result)) << "another row waited";
            EXPECT_TRUE(result);
        }

        LockTestWorker worker(DbPath(), [](TDMQB_LOCK& Lock, TFDConnection& C) {
            C.StartTransaction();
            const bool ok = Lock.LockDummy(1, QStringLiteral("B1_1"), QStringLiteral("PC02"), QStringLiteral("USER2"));
            if (ok)
                C.Commit();
            else
                C.Rollback();
            return ok;
        });
        ASSERT_TRUE(worker.WaitReady());
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_FALSE(worker.Finished()) << "the second store did not wait";
        if (commit)
            Conn()->Commit();
        else
            Conn()->Rollback();
        bool result = false;
        if (!worker.Join(result)) {
            Conn()->Rollback(); // frees the waiting update
            worker.Join(result);
            FAIL() << "the second store never ended";
        }
        EXPECT_TRUE(worker.Error().isEmpty()) << worker.Error().toStdString();
        // After a commit the waiting store's snapshot is out of date: its
        // LockDummy fails and the store starts again (new transaction).
        // After a rollback it simply goes on.
        EXPECT_EQ(result, !commit);
        const QString last = Conn()->ExecSQLScalar(QStringLiteral("SELECT USER_ID FROM QB_LOCKDUMY WHERE REC_NO = 1")).toString();
        EXPECT_EQ(last, commit ? QStringLiteral("USER1") : QStringLiteral("USER2"));
    }
}

// A store's retry loop on the serialising row: another workstation holds the
// row and lets go only after this store's transaction began, so the row
// cannot be taken; the transaction is rolled back before the question, and
// No gives up while Yes begins again and takes the row.
TEST_F(LockRows, TakeDummyOrAskRollsBackAsksAndRetriesOnYes)
{
    const QString question = QStringLiteral("他のユーザが更新中です。再試行しますか？");
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        auto taken = std::make_shared<std::atomic<bool>>(false);
        auto letGo = std::make_shared<std::atomic<bool>>(false);
        LockTestWorker holder(DbPath(), [taken, letGo](TDMQB_LOCK& Lock, TFDConnection& C) {
            C.StartTransaction();
            const bool ok = Lock.LockDummy(1, QStringLiteral("B1_1"), QStringLiteral("PC02"), QStringLiteral("USER2"));
            *taken = true;
            for (int i = 0; i < 3000 && !*letGo; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            C.Commit();
            return ok;
        });
        for (int i = 0; i < 3000 && !*taken && !holder.Finished(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(*taken);

        struct Asked {
            QString Text;
            TssMDialogBtnKinds Buttons;
            TssMDialogBtnKind Default = dbkOk;
            bool InTransaction = false;
        };
        std::vector<Asked> asked;
        const TQBMessageDialogHook old = SetMessageDialogHook([&](const TQBMessageRequest& R) {
            asked.push_back({R.Text, R.Buttons, R.DefaultButton, Conn()->InTransaction()});
            return yes ? dmrYes : dmrNo;
        });
        Conn()->StartTransaction();
        // The snapshot begins here, before the holder commits.
        Count("SELECT COUNT(*) FROM QB_LOCKDUMY");
        *letGo = true;
        const bool took = DMQB_LOCK->TakeDummyOrAsk(Conn(), 1, QStringLiteral("H3_1"), QStringLiteral("PC01"),
                                                    QStringLiteral("USER1"), question);
        SetMessageDialogHook(old);
        const bool open = Conn()->InTransaction();
        if (open)
            Conn()->Commit();
        bool held = false;
        ASSERT_TRUE(holder.Join(held));
        EXPECT_TRUE(held);

        EXPECT_EQ(took, yes);
        EXPECT_EQ(open, yes) << "Yes holds the row in a new transaction, No leaves none open";
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].Text, question);
        EXPECT_EQ(asked[0].Buttons, (TssMDialogBtnKinds{dbkYes, dbkNo}));
        EXPECT_EQ(asked[0].Default, dbkYes);
        EXPECT_FALSE(asked[0].InTransaction) << "a question while the transaction is open";
        EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT USER_ID FROM QB_LOCKDUMY WHERE REC_NO = 1")).toString(),
                  yes ? QStringLiteral("USER1") : QStringLiteral("USER2"));
    }
}

// ---- menu locks ----------------------------------------------------------

TEST_F(LockRows, MenuLockOncePerSession)
{
    EXPECT_TRUE(DMQB_LOCK->WriteLockMenu(QStringLiteral("A2_1"), QStringLiteral("PC01"), QStringLiteral("USER1")));
    EXPECT_FALSE(DMQB_LOCK->WriteLockMenu(QStringLiteral("A2_1"), QStringLiteral("PC01"), QStringLiteral("USER1")));
    EXPECT_TRUE(DMQB_LOCK->WriteLockMenu(QStringLiteral("B1_1"), QStringLiteral("PC01"), QStringLiteral("USER1")));
    // The same user's second workstation on this computer holds the menu
    // beside it, once; deleting ours leaves its row.
    {
        TLoginSession twin(*Conn(), QStringLiteral("USER1"), QStringLiteral("PC01"));
        EXPECT_TRUE(twin.Lock().WriteLockMenu(QStringLiteral("A2_1"), QStringLiteral("PC01"), QStringLiteral("USER1")));
        EXPECT_FALSE(twin.Lock().WriteLockMenu(QStringLiteral("A2_1"), QStringLiteral("PC01"), QStringLiteral("USER1")));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_LOCKMENU WHERE MENU_ID = 'A2_1'"), 2);
        EXPECT_TRUE(DMQB_LOCK->DeleteLockMenu(QStringLiteral("A2_1"), QStringLiteral("PC01"), QStringLiteral("USER1")));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_LOCKMENU WHERE MENU_ID = 'A2_1'"), 1);
        EXPECT_TRUE(DMQB_LOCK->WriteLockMenu(QStringLiteral("A2_1"), QStringLiteral("PC01"), QStringLiteral("USER1")));
        twin.Logout();
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_LOCKMENU WHERE MENU_ID = 'A2_1'"), 1);
}

TEST_F(LockRows, HolderTestsSeeEveryOtherSession)
{
    using TTest = bool (TDMQB_LOCK::*)(QString&, QString&);
    struct Case {
        TTest Test;
        const char* Id;
    };
    const Case cases[] = {
        {&TDMQB_LOCK::IsNowLogPtnToroku, "LOGFLTRPTN"}, {&TDMQB_LOCK::IsNowDspToku, "DSPTOKUMN"},
        {&TDMQB_LOCK::IsNowDspSire, "DSPSIREMN"},       {&TDMQB_LOCK::IsNowFurikomi, "D2_3"},
        {&TDMQB_LOCK::IsNowJishaKoza, "JISKOZAMN"},     {&TDMQB_LOCK::IsNowCstmKoza, "CSTMKOZAMN"},
        {&TDMQB_LOCK::IsNowFBRendo, "FBRENDOMN"},       {&TDMQB_LOCK::IsNowTorikomi, "TORIKOMIMN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Id);
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_LOCKMENU"));
        QString user = QStringLiteral("USER1"), computer = QStringLiteral("PC01");
        EXPECT_FALSE((DMQB_LOCK->*c.Test)(user, computer));
        EXPECT_TRUE(user.isEmpty() && computer.isEmpty());

        // Our own row and another id's row are no holders.
        ASSERT_TRUE(DMQB_LOCK->WriteLockMenu(QString::fromLatin1(c.Id), QStringLiteral("PC01"), QStringLiteral("USER1")));
        AddMenuLock("A2_1", "PC02", "USER2");
        user = QStringLiteral("USER1"), computer = QStringLiteral("PC01");
        EXPECT_FALSE((DMQB_LOCK->*c.Test)(user, computer));

        // Another session is, though it names this very computer and user:
        // the same user's second workstation.
        AddMenuLock(c.Id, "PC01", "USER1");
        user.clear(), computer.clear();
        EXPECT_TRUE((DMQB_LOCK->*c.Test)(user, computer));
        EXPECT_EQ(user, QStringLiteral("USER1"));
        EXPECT_EQ(computer, QStringLiteral("PC01"));
    }

    // Journal creation: either of its two menus elsewhere.
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_LOCKMENU"));
    ASSERT_TRUE(DMQB_LOCK->WriteLockMenu(QStringLiteral("I1_1"), QStringLiteral("PC01"), QStringLiteral("USER1")));
    EXPECT_FALSE(DMQB_LOCK->IsNowKWSlip(QStringLiteral("PC01"), QStringLiteral("USER1")));
    AddMenuLock("I1_2", "PC01", "USER1");
    EXPECT_TRUE(DMQB_LOCK->IsNowKWSlip(QStringLiteral("PC01"), QStringLiteral("USER1")));
}

// A killed workstation's menu locks stop counting at once and are freed by
// the next guard that meets them; a live one's stay.
TEST_F(LockRows, HolderTestsFreeTheRowsOfAKilledWorkstation)
{
    TLoginSession live(*Conn(), QStringLiteral("USER1"), QStringLiteral("PC01"));
    TLoginSession killed(*Conn(), QStringLiteral("USER1"), QStringLiteral("PC01"));
    ASSERT_TRUE(live.Lock().WriteLockMenu(QStringLiteral("D2_3"), QStringLiteral("PC01"), QStringLiteral("USER1")));
    ASSERT_TRUE(killed.Lock().WriteLockMenu(QStringLiteral("A2_1"), QStringLiteral("PC01"), QStringLiteral("USER1")));
    ASSERT_TRUE(killed.Lock().WriteLockMenu(QStringLiteral("D2_3"), QStringLiteral("PC01"), QStringLiteral("USER1")));
    killed.Kill();
    EXPECT_FALSE(DMQB_LOCK->IsNowLocked(lcDenpyo));
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_LOCKMENU WHERE MENU_ID = 'A2_1'"), 0);
    QString user, computer;
    EXPECT_TRUE(DMQB_LOCK->IsNowFurikomi(user, computer));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_LOCKMENU"), 1);
}

TEST_F(LockRows, IsNowLockedChecksTheChosenGroupsInOrder)
{
    TDMQB_MASTER::SetMenuCaptionFunc([](const QString& Id) {
        return Id == QLatin1String("A4_1") ? QStringLiteral("請求書の発行") : QStringLiteral("メニュー") + Id;
    });
    struct Case {
        const char* Menu;
        TLockCheckTypes Group;
    };
    const Case cases[] = {{"A2_1", lcDenpyo}, {"C1_5", lcDenpyo}, {"I3_1", lcDenpyo}, {"A4_7", lcSeikyu},
                          {"E2_2", lcMotocho}, {"H3_7", lcGoods}, {"B3_2", lcGoods}};
    const TLockCheckTypes all = lcDenpyo | lcSeikyu | lcMotocho | lcGoods;
    TLK_EXEINFO.SetComputerName(QStringLiteral("PC09"));
    TLK_EXEINFO.UserID = QStringLiteral("USER9");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Menu);
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_LOCKMENU"));
        // This workstation's own row never counts.
        ASSERT_TRUE(DMQB_LOCK->WriteLockMenu(QString::fromLatin1(c.Menu), QStringLiteral("PC09"), QStringLiteral("USER9")));
        Messages.clear();
        EXPECT_FALSE(DMQB_LOCK->IsNowLocked(all));
        EXPECT_TRUE(Messages.empty());
        AddMenuLock(c.Menu, "PC01", "USER1");
        EXPECT_FALSE(DMQB_LOCK->IsNowLocked(all & ~c.Group));
        EXPECT_TRUE(Messages.empty());
        EXPECT_TRUE(DMQB_LOCK->IsNowLocked(c.Group));
        EXPECT_TRUE(DMQB_LOCK->IsNowLocked(all));
        ASSERT_EQ(Messages.size(), 2u);
        EXPECT_EQ(Messages[0].Kind, TLockMessageKind::Info);
        EXPECT_EQ(Messages[0].Text, QStringLiteral("ユーザUSER1（PC01）が、\r\n「メニュー") + c.Menu
                                        + QStringLiteral("」業務を行っているため、\r\n処理を行うことはできません。"));
    }
    // Menus outside every group never count; several groups report the
    // first in the order slips, invoices, ledgers, goods.
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_LOCKMENU"));
    AddMenuLock("A2_5", "PC02", "USER2");
    AddMenuLock("H3_1", "PC02", "USER2");
    EXPECT_FALSE(DMQB_LOCK->IsNowLocked(all));
    AddMenuLock("H3_2", "PC03", "USER3");
    AddMenuLock("A4_1", "PC02", "USER2");
    Messages.clear();
    EXPECT_TRUE(DMQB_LOCK->IsNowLocked(lcGoods | lcSeikyu));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, QStringLiteral("ユーザUSER2（PC02）が、\r\n「請求書の発行」業務を行っているため、\r\n処理を行うことはできません。"));
    // Another user on this computer, this user on another computer, and
    // this user's second workstation on this computer hold a business as
    // much as anyone else.
    for (const char* other : {"PC09/USER2", "PC02/USER9", "PC09/USER9"}) {
        SCOPED_TRACE(other);
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_LOCKMENU"));
        const QStringList pcUser = QString::fromLatin1(other).split(QLatin1Char('/'));
        AddMenuLock(QStringLiteral("E1_1"), pcUser.at(0), pcUser.at(1));
        EXPECT_TRUE(DMQB_LOCK->IsNowLocked(lcMotocho));
    }
    TLK_EXEINFO.SetComputerName(QString());
    TLK_EXEINFO.UserID.clear();
}

TEST_F(LockRows, AllLockDeleteRemovesOnlyThisSessionsRowsAndMarks)
{
    AddUser(1, QStringLiteral("USER1"), QStringLiteral("PC01"), QStringLiteral("OA"));
    AddUser(2, QStringLiteral("USER2"), QStringLiteral("PC02"), QStringLiteral("DSPLAYOUT"));
    AddUser(3, QStringLiteral("USER3"), QString());
    // USER1 works in this session on PC01 and in a second one on the same
    // computer; USER2 in one of its own on PC02.
    DMQB_LOCK->WriteLoginMark(QStringLiteral("USER1"), QStringLiteral("PC01"), QString(), 20240415, 9000000);
    TLoginSession twin(*Conn(), QStringLiteral("USER1"), QStringLiteral("PC01"));
    TLoginSession other(*Conn(), QStringLiteral("USER2"), QStringLiteral("PC02"));
    TLOCK_CSTM h;
    TLOCK_AGE ha;
    int cd = 0;
    for (TDMQB_LOCK* L : {DMQB_LOCK, &twin.Lock(), &other.Lock()}) {
        ++cd;
        const QString pc = L == &other.Lock() ? QStringLiteral("PC02") : QStringLiteral("PC01");
        const QString user = L == &other.Lock() ? QStringLiteral("USER2") : QStringLiteral("USER1");
        ASSERT_TRUE(L->WriteLockMenu(QStringLiteral("A2_1"), pc, user));
        ASSERT_TRUE(L->LockCstm(LockTestCstm(1, cd, pc, user, "SEIMN"), h));
        ASSERT_TRUE(L->LockAge(LockTestAge(0, cd, 20240430, pc, user, "D2_2"), ha));
    }

    EXPECT_TRUE(DMQB_LOCK->AllLockDelete(QStringLiteral("PC01"), QStringLiteral("USER1")));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_LOGINMARK"), 2);
    for (const char* table : {"QB_LOCKMENU", "QB_LOCKCSTM", "QB_LOCKAGE"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COMPUTER_NM = 'PC01'").arg(table)), 1);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COMPUTER_NM = 'PC02'").arg(table)), 1);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ATTACH_ID = CURRENT_CONNECTION").arg(table)), 0);
    }
    // USER1 still works on its second workstation: its user row stays.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_PSWDMSTR WHERE USER_ID = 'USER1' AND COMPUTER_NM = 'PC01'"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_PSWDMSTR WHERE USER_ID = 'USER2' AND COMPUTER_NM = 'PC02' AND LOCK_MENU = "
                    "'DSPLAYOUT'"),
              1);
    EXPECT_FALSE(Conn()->InTransaction());

    // Inside the caller's transaction it works in it.
    Conn()->StartTransaction();
    ASSERT_TRUE(DMQB_LOCK->WriteLockMenu(QStringLiteral("B1_1"), QStringLiteral("PC01"), QStringLiteral("USER1")));
    EXPECT_TRUE(DMQB_LOCK->AllLockDelete(QStringLiteral("PC01"), QStringLiteral("USER1")));
    EXPECT_TRUE(Conn()->InTransaction());
    Conn()->Rollback();

    // The second workstation is killed: what it left goes with the next
    // clean-up, and the user row without a live mark is emptied.
    twin.Kill();
    EXPECT_TRUE(DMQB_LOCK->AllLockDelete(QStringLiteral("PC01"), QStringLiteral("USER1")));
    for (const char* table : {"QB_LOCKMENU", "QB_LOCKCSTM", "QB_LOCKAGE"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COMPUTER_NM = 'PC01'").arg(table)), 0);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COMPUTER_NM = 'PC02'").arg(table)), 1);
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_PSWDMSTR WHERE USER_ID = 'USER1' AND COMPUTER_NM = '' AND LOCK_MENU = ''"), 1);

    // Cloud edition: by user id, whatever the computer (USER2's session
    // is gone meanwhile: nothing of it stays).
    other.Kill();
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QStringLiteral("1"));
    ASSERT_TRUE(DMQB_LOCK->WriteLockMenu(QStringLiteral("C1_1"), QStringLiteral("PC09"), QStringLiteral("USER2")));
    EXPECT_TRUE(DMQB_LOCK->AllLockDelete(QStringLiteral("PC01"), QStringLiteral("USER2")));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_LOCKMENU WHERE USER_ID = 'USER2'"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_LOCKCSTM"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_PSWDMSTR WHERE COMPUTER_NM <> ''"), 0);
}

TEST_F(LockRows, MenuLocksOfSessionsWithoutLoginAreCleared)
{
    AddUser(1, QStringLiteral("USER1"), QStringLiteral("PC01"));
    AddUser(2, QStringLiteral("USER2"), QString());
    TLoginSession pc01(*Conn(), QStringLiteral("USER1"), QStringLiteral("PC01"));
    ASSERT_TRUE(pc01.Lock().WriteLockMenu(QStringLiteral("A2_1"), QStringLiteral("PC01"), QStringLiteral("USER1")));
    // A session without a login mark (nobody logged in there).
    AddMenuLock("A2_1", "PC02", "USER2");
    // PC03's workstation was killed: its mark is there, its session gone.
    TLoginSession pc03(*Conn(), QStringLiteral("USER1"), QStringLiteral("PC03"));
    ASSERT_TRUE(pc03.Lock().WriteLockMenu(QStringLiteral("B1_1"), QStringLiteral("PC03"), QStringLiteral("USER1")));
    pc03.Kill();
    // This session's own row stays whatever its mark.
    ASSERT_TRUE(DMQB_LOCK->WriteLockMenu(QStringLiteral("C1_1"), QStringLiteral("PC09"), QStringLiteral("USER9")));
    EXPECT_TRUE(DMQB_LOCK->Clear_LOCKMENU_NotLogin());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_LOCKMENU"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_LOCKMENU WHERE COMPUTER_NM = 'PC01'"), 1);
}

TEST_F(LockRows, LoginMarksAndExclusiveBusinesses)
{
    QString computer, user;
    EXPECT_FALSE(DMQB_LOCK->IsAnyOneLogin(computer, user, true));
    AddUser(1, QStringLiteral("USER1"), QStringLiteral("PC01"));
    AddUser(2, QStringLiteral("USER2"), QStringLiteral("   "));
    AddUser(3, QStringLiteral("USER3"), QString());
    AddUser(4, QStringLiteral("USER4"), QStringLiteral("PC04"));
    // A user row's computer is no login: only the sessions' marks count.
    user = QStringLiteral("USER1");
    EXPECT_FALSE(DMQB_LOCK->IsAnyOneLogin(computer, user, true));

    int shown = 0;
    QString shownFor;
    SetAnyoneLoginShowFunc([&](const QString& User) {
        ++shown;
        shownFor = User;
    });
    // Only this session logged in: with or without a user, it never counts.
    DMQB_LOCK->WriteLoginMark(QStringLiteral("USER1"), QStringLiteral("PC01"), QStringLiteral("hanako"), 20240415, 9000000);
    user = QStringLiteral("USER1");
    EXPECT_FALSE(DMQB_LOCK->IsAnyOneLogin(computer, user, true));
    user.clear();
    EXPECT_FALSE(DMQB_LOCK->IsAnyOneLogin(computer, user, false));
    EXPECT_EQ(shown, 0);
    // A second workstation of the same user on the same computer counts.
    TLoginSession second(*Conn(), QStringLiteral("USER1"), QStringLiteral("PC01"), QStringLiteral("taro"));
    user = QStringLiteral("USER1");
    computer.clear();
    EXPECT_TRUE(DMQB_LOCK->IsAnyOneLogin(computer, user, true));
    EXPECT_EQ(user, QStringLiteral("USER1"));
    EXPECT_EQ(computer, QStringLiteral("PC01"));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(shownFor, QStringLiteral("USER1"));
    // Another user too; the marks in the users' order, this session's own
    // only when asked for.
    TLoginSession other(*Conn(), QStringLiteral("USER4"), QStringLiteral("PC04"));
    auto marks = [&](bool Own) {
        QStringList r;
        for (const TDMQB_LOCK::TLoginMark& m : DMQB_LOCK->LoginMarks(Own))
            r << m.User + QLatin1Char('@') + m.Computer + QLatin1Char('/') + m.Logon;
        return r;
    };
    EXPECT_EQ(marks(false), QStringList({QStringLiteral("USER1@PC01/taro"), QStringLiteral("USER4@PC04/")}));
    EXPECT_EQ(marks(true), QStringList({QStringLiteral("USER1@PC01/hanako"), QStringLiteral("USER1@PC01/taro"),
                                        QStringLiteral("USER4@PC04/")}));
    // Another session sees this one, and not itself.
    EXPECT_EQ(other.Lock().LoginMarks(false).size(), 2);
    // The user works elsewhere only on another computer.
    EXPECT_TRUE(DMQB_LOCK->IsUserLoggedInElsewhere(QStringLiteral("USER4"), QStringLiteral("PC01")));
    EXPECT_FALSE(DMQB_LOCK->IsUserLoggedInElsewhere(QStringLiteral("USER4"), QStringLiteral("PC04")));
    EXPECT_FALSE(DMQB_LOCK->IsUserLoggedInElsewhere(QStringLiteral("USER1"), QStringLiteral("PC01")));
    // A killed workstation no longer counts; its mark goes as soon as it is
    // met. One that ended work took its mark away.
    second.Kill();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_LOGINMARK"), 3);
    EXPECT_EQ(marks(false), QStringList({QStringLiteral("USER4@PC04/")}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_LOGINMARK"), 2);
    other.Logout();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_LOGINMARK"), 1);
    user = QStringLiteral("USER1");
    EXPECT_FALSE(DMQB_LOCK->IsAnyOneLogin(computer, user, true));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(marks(true), QStringList({QStringLiteral("USER1@PC01/hanako")}));
    // USER4's row, emptied by its end of work, as its next login marks it.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_PSWDMSTR SET COMPUTER_NM = 'PC04' WHERE USER_ID = 'USER4'"));

    // Exclusive businesses: the mark of the session that runs one. This
    // workstation's own never stops itself; the same user's second
    // workstation on this computer sees it, named by this user and
    // computer; the user row is not marked.
    EXPECT_FALSE(DMQB_LOCK->PSWDLockMenuCheck(QStringLiteral("OA"), computer, user));
    EXPECT_TRUE(DMQB_LOCK->UpdPSWDLockMenu(QStringLiteral("OA"), QStringLiteral("USER1")));
    EXPECT_FALSE(DMQB_LOCK->PSWDLockMenuCheck(QStringLiteral("OA"), computer, user));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_PSWDMSTR WHERE LOCK_MENU <> ''"), 0);
    {
        TLoginSession twin(*Conn(), QStringLiteral("USER1"), QStringLiteral("PC01"));
        computer.clear();
        user.clear();
        EXPECT_TRUE(twin.Lock().PSWDLockMenuCheck(QStringLiteral("OA"), computer, user));
        EXPECT_EQ(user, QStringLiteral("USER1"));
        EXPECT_EQ(computer, QStringLiteral("PC01"));
        EXPECT_FALSE(twin.Lock().PSWDLockMenuCheck(QStringLiteral("TORIKOMI"), computer, user));
        EXPECT_TRUE(DMQB_LOCK->UpdPSWDLockMenu(QString(), QStringLiteral("USER1")));
        EXPECT_FALSE(twin.Lock().PSWDLockMenuCheck(QStringLiteral("OA"), computer, user));
        // A workstation killed inside its business stops nobody after it,
        // and its mark goes when the next check meets it.
        TLoginSession killed(*Conn(), QStringLiteral("USER1"), QStringLiteral("PC01"));
        ASSERT_TRUE(killed.Lock().UpdPSWDLockMenu(QStringLiteral("KOSHIN"), QStringLiteral("USER1")));
        EXPECT_TRUE(twin.Lock().PSWDLockMenuCheck(QStringLiteral("KOSHIN"), computer, user));
        killed.Kill();
        EXPECT_FALSE(twin.Lock().PSWDLockMenuCheck(QStringLiteral("KOSHIN"), computer, user));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM QB_LOGINMARK WHERE LOCK_MENU <> ''"), 0);
        twin.Logout();
    }
    // A session without a login mark has no business to mark: nobody
    // would see it.
    {
        TLoginSession unmarked(*Conn(), QStringLiteral("USER1"), QStringLiteral("PC01"));
        unmarked.Conn().ExecSQL(QStringLiteral("DELETE FROM QB_LOGINMARK WHERE ATTACH_ID = CURRENT_CONNECTION"));
        EXPECT_FALSE(unmarked.Lock().UpdPSWDLockMenu(QStringLiteral("OA"), QStringLiteral("USER1")));
    }

    // Cloud edition: this computer's mark of the session user.
    EXPECT_TRUE(DMQB_LOCK->IsExistsComputerName()); // not the cloud: always
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QStringLiteral("1"));
    EXPECT_TRUE(DMQB_LOCK->IsExistsComputerName());
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_PSWDMSTR SET COMPUTER_NM = 'PC07' WHERE USER_ID = 'USER1'"));
    EXPECT_FALSE(DMQB_LOCK->IsExistsComputerName());
}

// ---- message texts ---------------------------------------------------------

TEST_F(LockRows, PartnerMessagesNameCodeNameHolderAndBusiness)
{
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM) VALUES (42, '株式会社山田商事')"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM) VALUES (42, '有限会社川田')"));
    const TLOCK_CSTM toku = LockTestCstm(1, 42, "PC02", "USER2", "DENMN");
    const TLOCK_CSTM sire = LockTestCstm(0, 42, "PC02", "USER2", "DENSIMN");

    DMQB_LOCK->LockErrorMessage(toku);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Kind, TLockMessageKind::Info);
    EXPECT_EQ(Messages[0].Text, QStringLiteral("得意先000042株式会社山田商事はユーザUSER2(PC02)が\n\r伝票入力業務で使用中です。"));

    for (const bool yes : {true, false}) {
        Messages.clear();
        Answer = yes;
        EXPECT_EQ(DMQB_LOCK->LockRetryMessage(sire), yes);
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Kind, TLockMessageKind::YesNo);
        EXPECT_EQ(Messages[0].Text,
                  QStringLiteral("仕入先000042有限会社川田はユーザUSER2(PC02)が\n\r仕入伝票の入力業務で使用中です。再試行しますか？"));
    }

    // A partner without a master row is named by its code.
    Messages.clear();
    DMQB_LOCK->LockErrorMessage(LockTestCstm(1, 7, "PC02", "USER2", "DENMN"));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, QStringLiteral("得意先000007はユーザUSER2(PC02)が\n\r伝票入力業務で使用中です。"));
}

TEST_F(LockRows, MenuAndDueDateMessages)
{
    TDMQB_MASTER::SetMenuCaptionFunc([](const QString& Id) {
        if (Id == QLatin1String("D2_3"))
            return QStringLiteral("総合振込");
        if (Id == QLatin1String("D2_2"))
            return QStringLiteral("支払予定の承認");
        return QString();
    });
    // The lock id of general transfers names its menu; the process name
    // defaults to "処理".
    DMQB_LOCK->LockErrorMessage_Menu(QStringLiteral("USER2"), QStringLiteral("PC02"), QStringLiteral("FBRENDOMN"),
                                     QStringLiteral("総合振込依頼書の作成"));
    DMQB_LOCK->LockErrorMessage_Menu(QStringLiteral("USER2"), QStringLiteral("PC02"), QStringLiteral("LOGFLTRPTN"), QString());
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[0].Kind, TLockMessageKind::Info);
    EXPECT_EQ(Messages[0].Text, QStringLiteral("ユーザUSER2（PC02）が、\r\n「総合振込」業務を行っているため、\r\n総合振込依頼書の作成を行うことはできません。"));
    EXPECT_EQ(Messages[1].Text, QStringLiteral("ユーザUSER2（PC02）が、\r\nＱＢ業務を行っているため、\r\n処理を行うことはできません。"));

    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM) VALUES (305, '丸三物産')"));
    const TLOCK_AGE age = LockTestAge(0, 305, 20240430, "PC02", "USER2", "D2_2");
    const QString body = QStringLiteral("ユーザUSER2（PC02）が、仕入先000305丸三物産の\r\n"
                                        "支払予定日令和 6年 4月30日の「支払予定の承認」を行っているため、\r\n"
                                        "伝票入力を行うことはできません。");
    Messages.clear();
    DMQB_LOCK->LockErrorMessage_Age(age, QStringLiteral("伝票入力"));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Kind, TLockMessageKind::Info);
    EXPECT_EQ(Messages[0].Text, body);
    for (const bool yes : {true, false}) {
        Messages.clear();
        Answer = yes;
        EXPECT_EQ(DMQB_LOCK->LockRetryMessage_Age(age, QStringLiteral("伝票入力")), yes);
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Kind, TLockMessageKind::YesNo);
        EXPECT_EQ(Messages[0].Text, body + QStringLiteral("\r\n再度、実行しますか？"));
    }
}

TEST(LockRecords, TextFieldsHoldTwentyCharactersAndAZero)
{
    TLOCK_CSTM r;
    SetLockText(r.USER_ID, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    EXPECT_EQ(LockTextToStr(r.USER_ID), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_EQ(r.USER_ID[20], 0);
    SetLockText(r.USER_ID, QStringLiteral("山田"));
    EXPECT_EQ(LockTextToStr(r.USER_ID), QStringLiteral("山田"));
    EXPECT_EQ(r.USER_ID[2], 0);
    EXPECT_EQ(r.USER_ID[19], 0); // zero-filled, nothing of the longer text left
    EXPECT_EQ(sizeof(r.COMPUTER_NM), 21 * sizeof(char16_t));
}

// Without a hook the messages go through the control library's dialog.
TEST_F(LockRows, MessagesUseTheLibraryDialogByDefault)
{
    SetLockMessageFunc(nullptr);
    struct Seen {
        QString Msg;
        TssMDialogBtnKinds Buttons;
        TMsgDlgType Icon = mtCustom;
    };
    // Answers the next dialog with the button of Kind once it is up.
    auto answer = [](Seen& seen, TssMDialogBtnKind Kind) {
        auto tries = std::make_shared<int>(0);
        auto poll = std::make_shared<std::function<void()>>();
        *poll = [&seen, Kind, tries, poll] {
            auto* f = dynamic_cast<TfmMDialog*>(QApplication::activeModalWidget());
            if (!f) {
                if (++*tries < 250)
                    QTimer::singleShot(20, *poll);
                return;
            }
            seen = {f->Msg(), f->Buttons(), f->IconType()};
            if (TssOrgButton3* b = f->Button(Kind))
                b->click();
            else
                f->SetModalResult(mrCancel);
        };
        QTimer::singleShot(0, *poll);
    };

    const TLOCK_CSTM holder = LockTestCstm(1, 42, "PC02", "USER2", "DENMN");
    Seen seen;
    answer(seen, dbkNo);
    EXPECT_FALSE(DMQB_LOCK->LockRetryMessage(holder));
    EXPECT_EQ(seen.Msg, QStringLiteral("得意先000042はユーザUSER2(PC02)が\n\r伝票入力業務で使用中です。再試行しますか？"));
    EXPECT_TRUE(seen.Buttons == TssMDialogBtnKinds({dbkYes, dbkNo}));
    EXPECT_EQ(seen.Icon, mtConfirmation);

    answer(seen, dbkYes);
    EXPECT_TRUE(DMQB_LOCK->LockRetryMessage(holder));

    seen = Seen{};
    answer(seen, dbkOk);
    DMQB_LOCK->LockErrorMessage_Menu(QStringLiteral("USER2"), QStringLiteral("PC02"), QStringLiteral("DENMN"), QString());
    EXPECT_EQ(seen.Msg, QStringLiteral("ユーザUSER2（PC02）が、\r\n伝票入力業務を行っているため、\r\n処理を行うことはできません。"));
    EXPECT_TRUE(seen.Buttons == TssMDialogBtnKinds({dbkOk}));
    EXPECT_EQ(seen.Icon, mtInformation);
}
