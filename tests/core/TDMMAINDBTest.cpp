/*
 * Exercises the lifetime of a company connection. Creating TDMMAINDB opens the database under the
 * name "DB_QB2", builds four service modules in a fixed order and publishes them through global
 * pointers; freeing it clears those pointers and gives the name back. An opening that fails is not
 * thrown but reported through IsForceTerminate and ErrorMessage, so the tests look at these first.
 * The fixture's own connection to the same database plays the outside observer of what was
 * committed or locked. TDMSUBDB gets the same treatment for a second connection, "DB_QBSUB",
 * opened and closed on demand. The message hooks and the company path are process-wide, so the
 * fixture resets them after each test.
 */
#include "support/CoreDbFixture.h"
#include "shell/QBDBErrors.h"
#include "core/TDMMAINDB.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDMSUBDB.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "shell/TLK_EXEINFO.h"
#include "support/LoginSession.h"
#include "support/TestFiles.h"
#include "shell/QBSystemIni.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

// A company database with its control and month rows, and the name
// "DB_QB2" left free for the module under test: the fixture's own
// connection stays attached (unnamed) to check what the module left.
class MainDbModule : public CoreDbFixture {
protected:
    // Counts the calls of the abnormal-end hook, which here only counts and does not end the test
    // program.
    int AbnormalEnds = 0;
    // Collects the messages of both the error box and the month-information hook, so an empty list
    // proves that neither was called.
    QStringList Shown;

    void SetUp() override
    {
        CoreDbFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function; without this check
        // the lines below would go on with a connection that may not exist.
        if (HasFatalFailure())
            return;
        // The two modules left by the fixture have to go first: the tests expect these globals to
        // point at the instances TDMMAINDB makes itself. The pointers are set to null so that
        // nothing can reach the freed objects.
        delete DM_CTRLINFO;
        DM_CTRLINFO = nullptr;
        delete DM_MOSINFO;
        DM_MOSINFO = nullptr;
        Conn()->SetConnectionName(QString());
        // A table of the tests' own, so that rows written or rolled back through the module can be
        // counted without touching company data.
        Conn()->ExecSQL(QStringLiteral("CREATE TABLE MAINDB_T (ID INTEGER NOT NULL PRIMARY KEY)"));
        SetAbnormalEndFunc([this] { ++AbnormalEnds; });
        SetQBErrorBoxFunc([this](const QString& m) { Shown << m; });
        SetMosInfoErrorHook([this](const QString& m, int) { Shown << m; });
    }
    void TearDown() override
    {
        // The hooks capture this fixture object, so they are removed before it is destroyed; a
        // later call would otherwise run on a dead object.
        SetAbnormalEndFunc(nullptr);
        SetQBErrorBoxFunc(nullptr);
        SetMosInfoErrorHook(nullptr);
        SetCompanyDatabasePath(QString());
        CoreDbFixture::TearDown();
    }
    // Counts through the fixture's connection, not the module's, so work the module has not
    // committed is not included.
    int Rows() const { return Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM MAINDB_T")).toInt(); }
};

// Components are listed in the order of their creation, so the indexes 0 to 4 check the order as
// well as the presence: the connection comes first because the others read from it.
TEST_F(MainDbModule, ConnectsAndCreatesTheServiceModulesInOrder)
{
    // Held by pointer so that the module can be freed in the middle of the test and the globals
    // examined afterwards.
    auto dm = std::make_unique<TDMMAINDB>(nullptr, DbPath());
    ASSERT_FALSE(dm->IsForceTerminate()) << dm->ErrorMessage().toStdString();
    EXPECT_TRUE(dm->ErrorMessage().isEmpty());
    EXPECT_TRUE(dm->dtbMain->Connected());
    EXPECT_EQ(FDManager()->FindConnection(QStringLiteral("DB_QB2")), dm->dtbMain);
    EXPECT_EQ(dm->dtbMain->Params->CharacterSet(), QStringLiteral("UTF8"));

    ASSERT_EQ(dm->ComponentCount(), 5);
    EXPECT_EQ(dm->Components(0), dm->dtbMain);
    EXPECT_TRUE(dynamic_cast<TDM_MOSINFO*>(dm->Components(1)));
    EXPECT_TRUE(dynamic_cast<TDM_CTRLINFO*>(dm->Components(2)));
    EXPECT_TRUE(dynamic_cast<TDMQB_MASTER*>(dm->Components(3)));
    EXPECT_TRUE(dynamic_cast<TDMQB_LOCK*>(dm->Components(4)));
    // The globals must be the very instances the module owns, not others of the same type.
    EXPECT_EQ(DM_MOSINFO, dm->Components(1));
    EXPECT_EQ(DM_CTRLINFO, dm->Components(2));
    EXPECT_EQ(DMQB_MASTER, dm->Components(3));
    EXPECT_EQ(DMQB_LOCK, dm->Components(4));
    // the caches are loaded
    EXPECT_TRUE(DM_CTRLINFO->GetActive());
    EXPECT_EQ(DM_MOSINFO->AsInteger(60, QStringLiteral("PROC_YM")), kFirstOpenYm);
    EXPECT_EQ(DM_MOSINFO->AsInteger(59, QStringLiteral("ED_YMD")), kOpeningYmd);

    // Freeing the module must leave no dangling global and must release the connection name. No
    // transaction is open here, so the abnormal-end count stays 0.
    dm.reset();
    EXPECT_EQ(DM_MOSINFO, nullptr);
    EXPECT_EQ(DM_CTRLINFO, nullptr);
    EXPECT_EQ(DMQB_MASTER, nullptr);
    EXPECT_EQ(DMQB_LOCK, nullptr);
    EXPECT_EQ(FDManager()->FindConnection(QStringLiteral("DB_QB2")), nullptr);
    EXPECT_EQ(AbnormalEnds, 0);
}

TEST_F(MainDbModule, AFailedConnectionAsksToTerminateWithTheReason)
{
    QTemporaryDir empty;
    // Two ways to fail: a file name in an empty folder, and no path at all. Both must end in the
    // same state.
    for (const QString& path : {empty.filePath(QStringLiteral("WGNDT001.WFB")), QString()}) {
        SetCompanyDatabasePath(path);
        TDMMAINDB dm(nullptr);
        EXPECT_TRUE(dm.IsForceTerminate());
        EXPECT_TRUE(dm.ErrorMessage().startsWith(QStringLiteral("会社ＤＢへの接続に失敗しました。\n")));
        // The message must be longer than its fixed first line, which means that a reason follows
        // it.
        EXPECT_GT(dm.ErrorMessage().size(), QStringLiteral("会社ＤＢへの接続に失敗しました。\n").size());
        EXPECT_FALSE(dm.dtbMain->Connected());
        EXPECT_EQ(dm.ComponentCount(), 1); // no service module without a database
        EXPECT_EQ(DMQB_MASTER, nullptr);
    }
    EXPECT_TRUE(Shown.isEmpty()); // the caller shows the reason
    // A failed connection must not leave a new database file behind under the missing name.
    EXPECT_FALSE(QFile::exists(empty.filePath(QStringLiteral("WGNDT001.WFB"))));
}

TEST_F(MainDbModule, AnotherCompanyConnectionStillOpenIsAFailureToo)
{
    TDMMAINDB first(nullptr, DbPath());
    ASSERT_FALSE(first.IsForceTerminate());
    // The first module still holds the name "DB_QB2", so the second one fails even though the
    // database itself can be opened.
    TDMMAINDB second(nullptr, DbPath());
    EXPECT_TRUE(second.IsForceTerminate());
    EXPECT_EQ(FDManager()->FindConnection(QStringLiteral("DB_QB2")), first.dtbMain);
    EXPECT_EQ(DMQB_MASTER, first.Components(3)); // the first module's globals stand
}

// Unlike a failed connection, which leaves one component, a missing control record is found with
// the database open: the module asks to terminate, yet stays connected and has all five
// components.
TEST_F(MainDbModule, AControlRecordThatCannotLoadEndsTheProgramWithEveryModuleMade)
{
    // Removed before the module is created, because the control record is loaded during
    // construction.
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_CTRLINFO"));
    {
        TDMMAINDB dm(nullptr, DbPath());
        EXPECT_TRUE(dm.IsForceTerminate());
        EXPECT_TRUE(dm.ErrorMessage().contains(QLatin1String("QB_CTRLINFO"))) << dm.ErrorMessage().toStdString();
        EXPECT_TRUE(dm.dtbMain->Connected());
        EXPECT_EQ(dm.ComponentCount(), 5);
        EXPECT_NE(DMQB_LOCK, nullptr); // the closing steps find their modules
        EXPECT_TRUE(DM_MOSINFO->GetActive());
    }
    EXPECT_EQ(DMQB_LOCK, nullptr);
    EXPECT_EQ(DM_CTRLINFO, nullptr);
}

TEST_F(MainDbModule, ParameterlessCreationUsesTheCompanyPath)
{
    SetCompanyDatabasePath(DbPath());
    // The caller assigns the global here, but the destructor has to clear it: delete alone would
    // leave the old address in DMMAINDB, and the last check would fail.
    DMMAINDB = new TDMMAINDB(nullptr);
    EXPECT_FALSE(DMMAINDB->IsForceTerminate()) << DMMAINDB->ErrorMessage().toStdString();
    EXPECT_EQ(DMMAINDB->dtbMain->Params->Database(), DbPath());
    delete DMMAINDB;
    EXPECT_EQ(DMMAINDB, nullptr);
}

// Row 1 is committed and row 2 is still in an open transaction when the block ends and the
// destructor runs. One row left with a highest ID of 1 shows that exactly the uncommitted row was
// dropped.
TEST_F(MainDbModule, FreeingInsideATransactionRollsBackAndMarksTheAbnormalEnd)
{
    {
        TDMMAINDB dm(nullptr, DbPath());
        ASSERT_FALSE(dm.IsForceTerminate());
        dm.dtbMain->StartTransaction();
        dm.dtbMain->ExecSQL(QStringLiteral("INSERT INTO MAINDB_T (ID) VALUES (1)"));
        dm.dtbMain->Commit();
        dm.dtbMain->StartTransaction();
        EXPECT_TRUE(dm.dtbMain->InTransaction());
        dm.dtbMain->ExecSQL(QStringLiteral("INSERT INTO MAINDB_T (ID) VALUES (2)"));
    }
    // The hook must have been called once, no more, for the one open transaction.
    EXPECT_EQ(AbnormalEnds, 1);
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT MAX(ID) FROM MAINDB_T")).toInt(), 1);
}

TEST_F(MainDbModule, SuspendFreesTheConnectionAndResumeReopensIt)
{
    TDMMAINDB dm(nullptr, DbPath());
    ASSERT_FALSE(dm.IsForceTerminate());
    dm.Resume(); // not suspended: nothing
    EXPECT_TRUE(dm.dtbMain->Connected());
    dm.Suspend();
    EXPECT_FALSE(dm.dtbMain->Connected());
    EXPECT_TRUE(dm.IsSuspended());
    // Suspensions are not counted: after two calls of Suspend a single Resume opens the connection
    // again.
    dm.Suspend(); // twice: still one resume
    dm.Resume();
    EXPECT_FALSE(dm.IsSuspended());
    EXPECT_TRUE(dm.dtbMain->Connected());
    EXPECT_EQ(dm.dtbMain->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM MAINDB_T")).toInt(), 0);
    // The connection object and its registered name outlive the suspension; only the attachment
    // was closed.
    EXPECT_EQ(FDManager()->FindConnection(QStringLiteral("DB_QB2")), dm.dtbMain);
}

// In the server edition the connection that opens again after a
// suspension is a new session; the workstation stays what it was to the
// others: logged in, with its exclusive business and what it has open, also
// when another workstation's guard met its rows while the connection was
// closed and freed them.
TEST_F(MainDbModule, AResumedConnectionKeepsTheWorkstationsMarkAndLocks)
{
    TLK_EXEINFO.Edition = 4;
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DEMOENV"), QString());
    // Puts the edition and the message function back also when an assertion leaves the test early.
    // It is declared before dm and so destroyed after it, which means the module is still freed
    // under edition 4.
    struct Restore {
        ~Restore()
        {
            SetLockMessageFunc(nullptr);
            TLK_EXEINFO.Edition = 2;
        }
    } restore;
    // Answers false at once, so a lock conflict cannot stop the test with a question.
    SetLockMessageFunc([](TLockMessageKind, const QString&) { return false; });
    TDMMAINDB dm(nullptr, DbPath());
    ASSERT_FALSE(dm.IsForceTerminate()) << dm.ErrorMessage().toStdString();
    ASSERT_TRUE(DMQB_LOCK);
    DMQB_LOCK->WriteLoginMark(QStringLiteral("USER1"), QStringLiteral("PC01"), QStringLiteral("hanako"), 20240415, 9000000);
    ASSERT_TRUE(DMQB_LOCK->UpdPSWDLockMenu(QStringLiteral("KOSHIN"), QStringLiteral("USER1")));
    ASSERT_TRUE(DMQB_LOCK->WriteLockMenu(QStringLiteral("A2_1"), QStringLiteral("PC01"), QStringLiteral("USER1")));
    TLOCK_CSTM cstm, h;
    cstm.IS_TOKUISAKI = 1;
    cstm.CSTM_CD = 7;
    SetLockText(cstm.COMPUTER_NM, QStringLiteral("PC01"));
    SetLockText(cstm.USER_ID, QStringLiteral("USER1"));
    SetLockText(cstm.LOCK_MENU, QStringLiteral("SEIMN"));
    ASSERT_TRUE(DMQB_LOCK->LockCstm(cstm, h));
    // What another workstation's guards see of this one: its login, its
    // exclusive business, its slip screen and its customer.
    const auto seen = [](TDMQB_LOCK& L) {
        QStringList out;
        QString computer, user;
        // The result has four parts separated by blanks, each with a mark for "nothing found".
        // With everything held it reads "USER1@PC01 KOSHIN A2_1 USER1", with nothing held "- - -
        // free".
        out << (L.IsAnyOneLogin(computer, user, false) ? user + QLatin1Char('@') + computer : QStringLiteral("-"));
        out << (L.PSWDLockMenuCheck(QStringLiteral("KOSHIN"), computer, user) ? QStringLiteral("KOSHIN") : QStringLiteral("-"));
        out << (L.IsNowLocked(lcDenpyo) ? QStringLiteral("A2_1") : QStringLiteral("-"));
        TLOCK_CSTM mine, held;
        // The same customer as the one locked above, but asked for from another menu, so the two
        // requests meet on one row.
        mine.IS_TOKUISAKI = 1;
        mine.CSTM_CD = 7;
        SetLockText(mine.LOCK_MENU, QStringLiteral("DENMN"));
        // The only way used here to see a customer lock is to try to take it. If that succeeds the
        // lock is given back at once, or the next look would find the observer's own lock; if it
        // fails, held names the holder.
        if (L.LockCstm(mine, held)) {
            out << QStringLiteral("free");
            L.UnLockCstm(mine);
        } else {
            out << LockTextToStr(held.USER_ID);
        }
        return out.join(QLatin1Char(' '));
    };
    // The second workstation works over the fixture's connection, so its session is separate from
    // that of dm and stays open while dm is suspended.
    TLoginSession other(*Conn(), QStringLiteral("USER2"), QStringLiteral("PC02"));
    const QString before = seen(other.Lock());
    EXPECT_EQ(before, QStringLiteral("USER1@PC01 KOSHIN A2_1 USER1"));

    dm.Suspend();
    // Meanwhile the other workstation's checks take this one for gone.
    EXPECT_EQ(seen(other.Lock()), QStringLiteral("- - - free"));
    dm.Resume();
    // The text must equal the one from before the suspension, although the look in between found
    // nothing: Resume has to write the rows again, not merely find them.
    EXPECT_EQ(seen(other.Lock()), before);
    // Everything is the new session's.
    for (const char* t : {"QB_LOGINMARK", "QB_LOCKMENU", "QB_LOCKCSTM"})
        EXPECT_EQ(dm.dtbMain->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ATTACH_ID = CURRENT_CONNECTION")
                                                .arg(QLatin1String(t)))
                      .toInt(),
                  1)
            << t;
    // A suspension without a freeing guard in between leaves one set of rows.
    dm.Suspend();
    dm.Resume();
    EXPECT_EQ(seen(other.Lock()), before);
    // One mark for each of the two workstations. If Resume added a mark beside the one still
    // there, the count would be 3.
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINMARK")).toInt(), 2);
}

// Work that needs the database file free (copying or measuring it) runs
// with the connection closed and finds it open again afterwards, also when
// it fails; a module someone else suspended stays suspended.
TEST_F(MainDbModule, WorkRunsWithTheFileFreeAndTheConnectionComesBack)
{
    TDMMAINDB dm(nullptr, DbPath());
    ASSERT_FALSE(dm.IsForceTerminate());
    TDMMAINDB* const saved = DMMAINDB;
    // RunWithMainDbSuspended takes its module from the global, which a module created on the stack
    // does not set, so the test points it at dm and restores the old value before dm is destroyed.
    DMMAINDB = &dm;
    bool closedInside = false;
    RunWithMainDbSuspended([&] { closedInside = !dm.dtbMain->Connected(); });
    EXPECT_TRUE(closedInside);
    EXPECT_TRUE(dm.dtbMain->Connected());

    // The exception must reach the caller unchanged, with the connection opened again on the way
    // out.
    EXPECT_THROW(RunWithMainDbSuspended([] { throw std::runtime_error("walk failed"); }), std::runtime_error);
    EXPECT_TRUE(dm.dtbMain->Connected());

    // The helper may only resume what it suspended itself. Here the suspension was there before
    // the call, so it must still be there after it.
    dm.Suspend();
    RunWithMainDbSuspended([] {});
    EXPECT_TRUE(dm.IsSuspended());
    dm.Resume();
    DMMAINDB = saved;
    EXPECT_EQ(dm.dtbMain->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM MAINDB_T")).toInt(), 0);
}

TEST_F(MainDbModule, VersionCovertAnswers13ForTheProgramsVersionAnd3ForNewerData)
{
    TDMMAINDB dm(nullptr, DbPath());
    ASSERT_FALSE(dm.IsForceTerminate());
    EXPECT_EQ(dm.VersionCovert(), 13);
    EXPECT_TRUE(Shown.isEmpty());

    // Makes the data one version newer than the program. The change goes through the fixture's
    // connection, so VersionCovert has to read the stored number again and cannot rely on its
    // earlier answer.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_SCHEMAVER SET SCHEMA_VERSION = :V WHERE REC_NO = 1"),
                    {QB_SCHEMA_VERSION + 1});
    EXPECT_EQ(dm.VersionCovert(), 3);
    ASSERT_EQ(Shown.size(), 1);
    // The refusal is both shown and kept in ErrorMessage, with the same text.
    EXPECT_EQ(Shown[0], dm.ErrorMessage());
    EXPECT_TRUE(Shown[0].contains(QStringLiteral("プログラムのバージョンが古い")));

    dm.Suspend(); // unreadable: not used either
    EXPECT_EQ(dm.VersionCovert(), 3);
    EXPECT_EQ(Shown.size(), 2);
}

// The second company database.
class SubDbModule : public MainDbModule {};

TEST_F(SubDbModule, OpensAndClosesTheSecondConnection)
{
    // Creating the module opens nothing that the test relies on; SetUpSubDataBase makes the
    // connection and answers whether it succeeded.
    TDMSUBDB sub(nullptr);
    ASSERT_TRUE(sub.SetUpSubDataBase(DbPath())) << sub.ErrorMessage().toStdString();
    EXPECT_TRUE(sub.ErrorMessage().isEmpty());
    TFDConnection* conn = FDManager()->FindConnection(QStringLiteral("DB_QBSUB"));
    ASSERT_EQ(conn, sub.dtbSub);
    EXPECT_TRUE(conn->Connected());
    EXPECT_EQ(conn->Params->CharacterSet(), QStringLiteral("UTF8"));
    EXPECT_EQ(conn->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_MOSINFO")).toInt(), 84);
    // Closing keeps the connection object, so conn can still be asked afterwards and the same
    // module can be set up again.
    sub.CloseSubDataBase();
    EXPECT_FALSE(conn->Connected());
    // opened again on another file
    ASSERT_TRUE(sub.SetUpSubDataBase(DbPath()));
    EXPECT_TRUE(sub.dtbSub->Connected());
}

TEST_F(SubDbModule, AFileThatCannotBeOpenedAnswersFalseWithTheMessage)
{
    QTemporaryDir dir;
    const QString junk = dir.filePath(QStringLiteral("QBPC.WFB"));
    // A file that exists but holds 4096 letters instead of a database, to tell a wrong format
    // apart from a missing file.
    TouchTestFile(junk, QByteArray(4096, 'x'));
    TDMSUBDB sub(nullptr);
    // Both files are tried on the same module, so the first failure must not spoil the second
    // attempt or its message.
    for (const QString& file : {dir.filePath(QStringLiteral("NONE.WFB")), junk}) {
        EXPECT_FALSE(sub.SetUpSubDataBase(file));
        EXPECT_TRUE(sub.ErrorMessage().startsWith(QStringLiteral("ＤＢの接続に失敗しました。\n")))
            << sub.ErrorMessage().toStdString();
        EXPECT_FALSE(sub.dtbSub->Connected());
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("NONE.WFB"))));
    // As with the main module, the failure is only reported back; showing it is left to the
    // caller.
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(SubDbModule, CompanyFilesOfBothFormats)
{
    QTemporaryDir dir;
    const QString wfb = dir.filePath(QStringLiteral("WGNDT001.WFB"));
    // Both functions are given the .WFB path. ExistsCompanyWib looks for the file of the same base
    // name with the ending .WIB, which is why it turns true only once WGNDT001.WIB has been
    // created.
    EXPECT_FALSE(TDMSUBDB::ExistsCompanyWfb(wfb));
    EXPECT_FALSE(TDMSUBDB::ExistsCompanyWib(wfb));
    TouchTestFile(wfb);
    EXPECT_TRUE(TDMSUBDB::ExistsCompanyWfb(wfb));
    EXPECT_FALSE(TDMSUBDB::ExistsCompanyWib(wfb));
    TouchTestFile(dir.filePath(QStringLiteral("WGNDT001.WIB")));
    EXPECT_TRUE(TDMSUBDB::ExistsCompanyWib(wfb));
    // the open company's file by default
    SetCompanyDatabasePath(DbPath());
    EXPECT_TRUE(TDMSUBDB::ExistsCompanyWfb());
    SetCompanyDatabasePath(QString());
    EXPECT_FALSE(TDMSUBDB::ExistsCompanyWfb());
    // the server edition has no file of ours to look at
    TLK_EXEINFO.Edition = 4;
    // NONE.WFB was never created in this folder, so the answer true shows that the disk is not
    // consulted in this edition.
    EXPECT_TRUE(TDMSUBDB::ExistsCompanyWfb(dir.filePath(QStringLiteral("NONE.WFB"))));
    EXPECT_TRUE(TDMSUBDB::ExistsCompanyWib(dir.filePath(QStringLiteral("NONE.WFB"))));
}
