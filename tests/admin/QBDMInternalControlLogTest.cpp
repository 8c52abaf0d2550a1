// The operation log on a company database: records written through the
// bound company manager, the replacing write of UPD_LOG_SEQ, the user and
// computer rows, reading back, rollback of a failed write, and the
// server-side variant on a connection of its own.
#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "platform/db/FDConnection.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "support/CoreDbFixture.h"

#include <memory>

// Runs each test against a fresh data module and company manager, with one known user, USER1 under
// number 12. The tests write through the manager or the module and then check the tables with
// plain SQL, so a wrong row is not hidden by the lists the manager holds.
class OperationLogStore : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        // A fatal assertion in the base SetUp ends just that function, so without this check the
        // lines below would run on a connection that may not exist.
        if (HasFatalFailure())
            return;
        Dm = std::make_unique<TDMInternalControl>(nullptr);
        // The user row goes in before the manager is built, because a manager has its users loaded
        // by the time GetCICManager returns it.
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_PSWDMSTR (USER_SEQ, USER_ID, DSP_ORDER) VALUES (12, 'USER1', 1)"));
        Mgr = TSingleton::GetCICManager();
    }
    void TearDown() override
    {
        // Both managers go before the module they call back into, and the base closes up last
        // because the module works on its connection. Tests that never ask for the server-side
        // manager still pass through FreeCICManagerCOM.
        TSingleton::FreeCICManager();
        TSingleton::FreeCICManagerCOM();
        Dm.reset();
        CoreDbFixture::TearDown();
    }

    // Count turns a NULL into 0 and Text turns it into an empty string, so an expected 0 or empty
    // text does not prove that a value was stored. Where the row itself matters the tests count
    // rows as well.
    QVariant Scalar(const QString& Sql, const QVariantList& Params = {}) { return Conn()->ExecSQLScalar(Sql, Params); }
    int Count(const QString& Sql, const QVariantList& Params = {}) { return Scalar(Sql, Params).toInt(); }
    QString Text(const QString& Sql, const QVariantList& Params = {}) { return Scalar(Sql, Params).toString(); }

    // Dates are YYYYMMDD numbers. Times are HHMMSS followed by two digits below the second, so
    // 10302000 is 10:30:20 and 9000000 is 09:00:00.
    static TDateTime At(int Ymd, int Hms) { return YmdHmsToDateTime(Ymd, Hms); }

    std::unique_ptr<TDMInternalControl> Dm;
    // Borrowed from TSingleton, which frees it in TearDown; it must not be deleted here.
    TCICManager* Mgr = nullptr;
};


TEST_F(OperationLogStore, WriteLogWritesTheRecordAndTheUserAndComputerRows)
{
    // Asked of the module so that the test does not depend on the number the menu master gives
    // this id.
    const int menu = Dm->MenuIDtoSeq(QStringLiteral("H5_1"));
    ASSERT_TRUE(Mgr->WriteLog(QStringLiteral("USER1"), menu, 7, QStringLiteral("得意先"), At(20240415, 10302000), 0));
    // Fatal, because the single-value queries below have no WHERE and are clear only while the
    // table holds exactly one row.
    ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT MAX_LOG_SEQ FROM QB_CTRLINFO")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT LOG_SEQ FROM QB_LOGINFO")), 1);
    // The expected kind is asked of the module, since it depends on the program that is running.
    // The mapping itself is checked in ProcessKindsAndProgramKinds.
    EXPECT_EQ(Count(QStringLiteral("SELECT KND_EXEC_SYSTEM FROM QB_LOGINFO")), TDMInternalControl::GetExecSystemKind());
    EXPECT_EQ(Count(QStringLiteral("SELECT PROC_DATE FROM QB_LOGINFO")), 20240415);
    EXPECT_EQ(Count(QStringLiteral("SELECT PROC_TIME FROM QB_LOGINFO")), 10302000);
    // The computer name is not an argument of WriteLog; the write finds it by itself.
    EXPECT_EQ(Text(QStringLiteral("SELECT COMPUTER_NM FROM QB_LOGINFO")), QStringLiteral("PC01"));
    EXPECT_EQ(Count(QStringLiteral("SELECT USER_SEQ FROM QB_LOGINFO")), 12);
    EXPECT_EQ(Text(QStringLiteral("SELECT USER_ID FROM QB_LOGINFO")), QStringLiteral("USER1"));
    EXPECT_EQ(Count(QStringLiteral("SELECT MENU_SEQ FROM QB_LOGINFO")), menu);
    // MENU_SEQ keeps the master's number of the menu, while MENU_NO keeps the number the user sees
    // beside it, 41 for H5_1 in edition 2.
    EXPECT_EQ(Count(QStringLiteral("SELECT MENU_NO FROM QB_LOGINFO")), 41);
    EXPECT_EQ(Text(QStringLiteral("SELECT MENU_NM FROM QB_LOGINFO")), QStringLiteral("自社情報"));
    EXPECT_EQ(Count(QStringLiteral("SELECT KND_PROC FROM QB_LOGINFO")), 7);
    EXPECT_EQ(Text(QStringLiteral("SELECT LOG_OTLN FROM QB_LOGINFO")), QStringLiteral("得意先"));
    EXPECT_EQ(Count(QStringLiteral("SELECT LAST_PROC_DATE FROM QB_USERLOG WHERE USER_ID = 'USER1'")), 20240415);
    EXPECT_EQ(Count(QStringLiteral("SELECT LAST_PROC_TIME FROM QB_COMPLOG WHERE COMPUTER_NM = 'PC01'")), 10302000);
    // The written record is also held in the loaded list, without a
    // re-read of the database.
    ASSERT_EQ(Mgr->LogCtrl()->AllLogCnt(), 1);
    const TCICLog* held = Mgr->LogCtrl()->_GetAllLogData(0);
    EXPECT_EQ(held->UserID, QStringLiteral("USER1"));
    EXPECT_EQ(held->MenuUCD, menu);
    EXPECT_EQ(held->ProcUCD, 7);
    EXPECT_EQ(held->Note, QStringLiteral("得意先"));
    EXPECT_EQ(held->DateTime, At(20240415, 10302000));
    // A write adds to the full list that AllLogCnt counts; the list behind LogCnt stays empty.
    EXPECT_EQ(Mgr->LogCtrl()->LogCnt(), 0);

    // The next write updates the user's and computer's rows.
    ASSERT_TRUE(Mgr->WriteLog(QStringLiteral("USER1"), 0, 3, QString(), At(20240416, 8000000), 0));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_USERLOG")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT LAST_PROC_DATE FROM QB_USERLOG")), 20240416);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_COMPLOG")), 1);
    // The second write is a day later but earlier in the day, 08:00 after 10:30:20. The row must
    // therefore take the time of the latest write and not the larger time value.
    EXPECT_EQ(Count(QStringLiteral("SELECT LAST_PROC_TIME FROM QB_COMPLOG")), 8000000);
    // No menu: number 0 and an empty name.
    EXPECT_EQ(Count(QStringLiteral("SELECT MENU_NO FROM QB_LOGINFO WHERE LOG_SEQ = 2")), 0);
    EXPECT_EQ(Text(QStringLiteral("SELECT MENU_NM FROM QB_LOGINFO WHERE LOG_SEQ = 2")), QString());
}

TEST_F(OperationLogStore, SpecialUserNumbersAndLongNotes)
{
    struct Case {
        const char* userId;
        int userSeq;
    };
    // USER1 is found in the table and gives 12. The accounting office has no row and gets the
    // reserved number -2. An unknown name gets -100, and so does "user1", because the id is
    // compared with its case.
    const Case cases[] = {{"USER1", 12}, {"会計事務所", -2}, {"STRANGER", -100}, {"user1", -100}};
    qint64 seq = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(Mgr->WriteLog(QString::fromUtf8(c.userId), 0, 1, QString(), At(20240415, 9000000), 0));
        // The table starts empty and numbers go up by one, so this counter follows LOG_SEQ. The
        // four cases take 1 to 4, and the long note below becomes record 5.
        ++seq;
        EXPECT_EQ(Count(QStringLiteral("SELECT USER_SEQ FROM QB_LOGINFO WHERE LOG_SEQ = :S"), {seq}), c.userSeq) << c.userId;
    }

    const QString half(300, QLatin1Char('a'));
    ASSERT_TRUE(Mgr->WriteLog(QStringLiteral("USER1"), 0, 17, half, At(20240415, 9000000), 0));
    EXPECT_EQ(Text(QStringLiteral("SELECT LOG_OTLN FROM QB_LOGINFO WHERE LOG_SEQ = 5")), half.left(255));
    // A full-width character that would cross the 255th byte is left out.
    const QString full = QString(127, QLatin1Char('a')) + QString(100, QChar(0x3042));
    // A full-width character counts as two bytes: 127 + 64 * 2 = 255 fills the limit exactly, so
    // 64 of the 100 characters stay.
    EXPECT_EQ(TDMInternalControl::Get_LogOtln(full), QString(127, QLatin1Char('a')) + QString(64, QChar(0x3042)));
    EXPECT_EQ(TDMInternalControl::Get_LogOtln(QStringLiteral("短い")), QStringLiteral("短い"));
}

TEST_F(OperationLogStore, UpdLogSeqReplacesThePrintLogLine)
{
    const int menu = Dm->MenuIDtoSeq(QStringLiteral("E6_1"));
    ASSERT_TRUE(Mgr->WriteLog(QStringLiteral("USER1"), menu, 16, QStringLiteral("売上月報"), At(20240415, 9000000), 0));
    // A second line, so that the replacing write has a neighbour it must leave alone.
    ASSERT_TRUE(Mgr->WriteLog(QStringLiteral("USER1"), 0, 6, QString(), At(20240415, 9100000), 0));
    ASSERT_EQ(Count(QStringLiteral("SELECT MAX_LOG_SEQ FROM QB_CTRLINFO")), 2);

    // The report base sets the number in its transaction, writes, resets.
    Conn()->StartTransaction();
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET UPD_LOG_SEQ = 1"));
    ASSERT_TRUE(Mgr->WriteLog(QStringLiteral("USER1"), menu, 18, QStringLiteral("売上月報／２"), At(20240415, 9200000), 0));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET UPD_LOG_SEQ = 0"));
    Conn()->Commit();

    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO")), 2);
    // The replacing write draws no new number, so the counter stays at 2.
    EXPECT_EQ(Count(QStringLiteral("SELECT MAX_LOG_SEQ FROM QB_CTRLINFO")), 2);
    // The explicit reset above would give 0 too; that the write resets the number by itself is
    // checked separately below.
    EXPECT_EQ(Count(QStringLiteral("SELECT UPD_LOG_SEQ FROM QB_CTRLINFO")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT KND_PROC FROM QB_LOGINFO WHERE LOG_SEQ = 1")), 18);
    EXPECT_EQ(Text(QStringLiteral("SELECT LOG_OTLN FROM QB_LOGINFO WHERE LOG_SEQ = 1")), QStringLiteral("売上月報／２"));
    EXPECT_EQ(Count(QStringLiteral("SELECT PROC_TIME FROM QB_LOGINFO WHERE LOG_SEQ = 1")), 9200000);
    EXPECT_EQ(Count(QStringLiteral("SELECT KND_PROC FROM QB_LOGINFO WHERE LOG_SEQ = 2")), 6);

    // The write itself resets the number: the next write is a new line.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET UPD_LOG_SEQ = 2"));
    ASSERT_TRUE(Mgr->WriteLog(QStringLiteral("USER1"), 0, 16, QStringLiteral("x"), At(20240415, 9300000), 0));
    EXPECT_EQ(Count(QStringLiteral("SELECT UPD_LOG_SEQ FROM QB_CTRLINFO")), 0);
    ASSERT_TRUE(Mgr->WriteLog(QStringLiteral("USER1"), 0, 16, QStringLiteral("y"), At(20240415, 9400000), 0));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO")), 3);

    // A number whose line is gone does not lose the line.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET UPD_LOG_SEQ = 120"));
    ASSERT_TRUE(Mgr->WriteLog(QStringLiteral("USER1"), 0, 16, QStringLiteral("z"), At(20240415, 9500000), 0));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO")), 4);
    EXPECT_EQ(Text(QStringLiteral("SELECT LOG_OTLN FROM QB_LOGINFO WHERE LOG_SEQ = 4")), QStringLiteral("z"));
}

TEST_F(OperationLogStore, FailedWriteRollsBackAndIsNoSuccess)
{
    // This first write creates the computer row. The trigger below fires on UPDATE, so without an
    // existing row the next write would insert one and succeed.
    ASSERT_TRUE(Mgr->WriteLog(QStringLiteral("USER1"), 0, 1, QString(), At(20240415, 9000000), 0));
    // A computer row that cannot be written fails the whole record.
    Conn()->ExecSQL(QStringLiteral("CREATE EXCEPTION E_DMIC_TEST 'computer log refused'"));
    Conn()->ExecSQL(QStringLiteral("CREATE TRIGGER T_DMIC_TEST FOR QB_COMPLOG BEFORE UPDATE AS BEGIN EXCEPTION E_DMIC_TEST; END"));

    Conn()->StartTransaction();
    // An unrelated change in the caller's open transaction, used to tell a rollback of the log
    // record alone from a rollback of everything.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET KND_INP_USER_NM = 7"));
    EXPECT_THROW(Mgr->WriteLog(QStringLiteral("USER1"), 0, 7, QStringLiteral("商品"), At(20240415, 9100000), 0), Exception);
    // The failed write must leave the outer transaction open, since committing it or not is the
    // caller's decision.
    EXPECT_TRUE(Conn()->InTransaction());
    Conn()->Commit();
    // The caller's own change stays; nothing of the failed record does.
    EXPECT_EQ(Count(QStringLiteral("SELECT KND_INP_USER_NM FROM QB_CTRLINFO")), 7);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO")), 1);
    // The counter step is undone together with the record, so the failure leaves no gap in the
    // numbers.
    EXPECT_EQ(Count(QStringLiteral("SELECT MAX_LOG_SEQ FROM QB_CTRLINFO")), 1);
    // Still the time of the first write; the user row's change to 9100000 went back with the rest.
    EXPECT_EQ(Count(QStringLiteral("SELECT LAST_PROC_TIME FROM QB_USERLOG")), 9000000);

    // Without a caller's transaction as well.
    EXPECT_THROW(Dm->SetLog(QStringLiteral("H5_1"), 7, QString(), At(20240415, 9200000)), Exception);
    // With no outer transaction the write has to end its own before the exception leaves, or later
    // statements would run inside it.
    EXPECT_FALSE(Conn()->InTransaction());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO")), 1);
}

TEST_F(OperationLogStore, SetLogUsesTheSessionUserAndMenuId)
{
    // SetLog has no user argument; it reads the user from this global session record.
    TLK_EXEINFO.UserID = QStringLiteral("USER1");
    ASSERT_TRUE(Dm->SetLog(QStringLiteral("A2_1"), 8, QStringLiteral("売上伝票"), At(20240415, 11000000)));
    EXPECT_EQ(Count(QStringLiteral("SELECT MENU_SEQ FROM QB_LOGINFO")), Dm->MenuIDtoSeq(QStringLiteral("A2_1")));
    EXPECT_EQ(Count(QStringLiteral("SELECT MENU_NO FROM QB_LOGINFO")), 11);
    EXPECT_EQ(Text(QStringLiteral("SELECT MENU_NM FROM QB_LOGINFO")), QStringLiteral("掛売上げ"));

    // A menu the manager does not list is named from the master.
    ASSERT_TRUE(Dm->SetLog(QStringLiteral("B4_1"), 8, QString(), At(20240415, 11000000)));
    // B4_1 is not shown in edition 2, so the name cannot come from the manager's menu list.
    EXPECT_EQ(Text(QStringLiteral("SELECT MENU_NM FROM QB_LOGINFO WHERE LOG_SEQ = 2")), QStringLiteral("得意先への出庫"));

    // The management-report mode names its own menu.
    TLK_EXEINFO.ManagementReportMode = true;
    ASSERT_TRUE(Dm->SetLog(QStringLiteral("A2_1"), 6, QString(), At(20240415, 11000000)));
    // The menu id passed in is ignored in this mode, which is why the number is 0 and not that of
    // A2_1.
    EXPECT_EQ(Count(QStringLiteral("SELECT MENU_SEQ FROM QB_LOGINFO WHERE LOG_SEQ = 3")), 0);
    EXPECT_EQ(Text(QStringLiteral("SELECT MENU_NM FROM QB_LOGINFO WHERE LOG_SEQ = 3")), QStringLiteral("トップのための戦略情報"));
    // TLK_EXEINFO is global, so the mode is switched off again before the viewer case; otherwise
    // both settings would act at once.
    TLK_EXEINFO.ManagementReportMode = false;

    // The electronic-books viewer writes nothing and still succeeds.
    TLK_EXEINFO.EBookEdition = 1;
    EXPECT_TRUE(Dm->SetLog(QStringLiteral("A2_1"), 6, QString(), At(20240415, 11000000)));
    TLK_EXEINFO.EBookEdition = 0;
    // Three records from the writes above; the viewer's call added none although it returned true.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO")), 3);
}

TEST_F(OperationLogStore, LogIsReadBackInTheChosenOrderAndPeriod)
{
    // The rows go in by SQL, so the manager's list knows nothing of them until RefreshLogData
    // reads the table. Their values differ enough for the orders below to give several distinct
    // sequences.
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_LOGINFO (LOG_SEQ, PROC_DATE, PROC_TIME, COMPUTER_NM, USER_SEQ, USER_ID, MENU_SEQ, MENU_NO, "
                                   "MENU_NM, KND_PROC, LOG_OTLN) VALUES (1, 20240410, 9000000, 'PC02', 12, 'USER1', 5, 7, '請求書', 16, 'b')"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_LOGINFO (LOG_SEQ, PROC_DATE, PROC_TIME, COMPUTER_NM, USER_SEQ, USER_ID, MENU_SEQ, MENU_NO, "
                                   "MENU_NM, KND_PROC, LOG_OTLN) VALUES (2, 20240411, 8000000, 'PC01', -100, 'ZED', 6, 0, '戦略', 99, 'a')"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_LOGINFO (LOG_SEQ, PROC_DATE, PROC_TIME, COMPUTER_NM, USER_SEQ, USER_ID, MENU_SEQ, MENU_NO, "
                                   "MENU_NM, KND_PROC, LOG_OTLN) VALUES (3, 20240411, 17000000, 'PC03', 12, 'ALICE', 0, 0, '', 1, 'c')"));
    TCICLogCtrl* ctrl = Mgr->LogCtrl();
    // Lists the LOG_SEQ values in the order the control holds them, so one comparison checks both
    // which rows were read and how they were sorted.
    const auto seqs = [&]() {
        QList<qint64> s;
        for (int i = 0; i < ctrl->AllLogCnt(); ++i)
            s << ctrl->_GetAllLogData(i)->UCD;
        return s;
    };

    ASSERT_TRUE(ctrl->RefreshLogData(At(20240401, 0), At(20240430, 23595900), ldoLogDtAsc, 0));
    EXPECT_EQ(seqs(), (QList<qint64>{1, 2, 3}));
    TCICLog* first = ctrl->_GetAllLogData(0);
    // The menu number is padded to two places and set before the name with a blank, so 7 becomes "
    // 7 ".
    EXPECT_EQ(first->MenuName, QStringLiteral(" 7 請求書"));
    // The row stores just the kind number 16; its name is looked up while reading.
    EXPECT_EQ(first->ProcName, QStringLiteral("出力(印刷)"));
    EXPECT_EQ(first->UserUCD, 12);
    EXPECT_EQ(first->ComputerName, QStringLiteral("PC02"));
    EXPECT_EQ(first->Note, QStringLiteral("b"));
    EXPECT_EQ(first->ProcUCD, 16);
    EXPECT_DOUBLE_EQ(first->DateTime, At(20240410, 9000000));
    // A kind without a name stays, with an empty name; number 0: name only.
    TCICLog* second = ctrl->_GetAllLogData(1);
    EXPECT_EQ(second->ProcName, QString());
    EXPECT_EQ(second->MenuName, QStringLiteral("戦略"));

    // By user id the rows are USER1, ZED and ALICE, so ascending gives 3, 1, 2. By computer they
    // are PC02, PC01 and PC03, giving 2, 1, 3. By note they are b, a and c, giving 2, 1, 3. By
    // menu name the row without a name, 3, comes first.
    const struct {
        CICLogDispOrder order;
        QList<qint64> expected;
    } orders[] = {
        {ldoLogDtDsc, {3, 2, 1}}, {ldoUserIDAsc, {3, 1, 2}}, {ldoUserIDDsc, {2, 1, 3}}, {ldoPCNameAsc, {2, 1, 3}},
        {ldoNoteAsc, {2, 1, 3}},  {ldoNoteDsc, {3, 1, 2}},   {ldoMenuNameAsc, {3, 2, 1}},
    };
    // A refresh replaces the held rows; if it added to them, the list would grow past three on the
    // second pass.
    for (const auto& o : orders) {
        ASSERT_TRUE(ctrl->RefreshLogData(At(20240401, 0), At(20240430, 23595900), o.order, 0));
        EXPECT_EQ(seqs(), o.expected) << o.order;
    }

    // Period bounds to the second: start only, end only, both.
    ASSERT_TRUE(ctrl->RefreshLogData(At(20240411, 8000000), 0, ldoLogDtAsc, 0));
    // Row 2 lies exactly on the start bound and is included, and an end of 0 means no upper limit.
    EXPECT_EQ(seqs(), (QList<qint64>{2, 3}));
    ASSERT_TRUE(ctrl->RefreshLogData(0, At(20240411, 7595900), ldoLogDtAsc, 0));
    // The end is 07:59:59, one second before row 2, so row 1 alone is left.
    EXPECT_EQ(seqs(), (QList<qint64>{1}));
    ASSERT_TRUE(ctrl->RefreshLogData(At(20240410, 9000100), At(20240411, 17000000), ldoLogDtAsc, 0));
    // The start is one second after row 1 and drops it; the end equals the time of row 3, which
    // stays in.
    EXPECT_EQ(seqs(), (QList<qint64>{2, 3}));
}

TEST_F(OperationLogStore, ProcessKindsAndProgramKinds)
{
    // The list holds records of a fixed size, so the size given here must be that of the type
    // later passed to Item.
    TObj_List list(static_cast<int>(sizeof(TProcKindRec)));
    Dm->Get_ProcInfo_CL(&list);
    // There are 16 kinds but the last is number 20, so the numbers have gaps and a position in the
    // list must not be used as a kind.
    ASSERT_EQ(list.Count(), 16);
    EXPECT_TRUE(list.Sorted());
    const auto names = [&](int i) { return FixedToStr(list.Item<TProcKindRec>(i).PROC_NM, 32); };
    EXPECT_EQ(list.Item<TProcKindRec>(0).KND_PROC, 1);
    EXPECT_EQ(names(0), QStringLiteral("開始"));
    EXPECT_EQ(names(1), QStringLiteral("（ログイン失敗）"));
    EXPECT_EQ(names(2), QStringLiteral("終了"));
    EXPECT_EQ(names(3), QStringLiteral("（ロックアウト）"));
    EXPECT_EQ(names(4), QStringLiteral("（パスワード変更）"));
    EXPECT_EQ(list.Item<TProcKindRec>(15).KND_PROC, 20);

    // Variants 2 and 5 give 2, variant 1 gives 3 and variant 4 gives 5. For variant 0 the path
    // decides: /opt/qb/qbmain gives 1, but a wgn_kt4 directory gives 5. Variants 3 and 6 end in
    // 99.
    const struct {
        int variant;
        const char* path;
        int kind;
    } kinds[] = {
        {0, "/opt/qb/qbmain", 1}, {2, "/opt/qb/qbmainS", 2}, {5, "/opt/WGN_QB4S", 2}, {1, "/opt/qbmainO", 3},
        {4, "/opt/WGN_KT", 5},    {0, "/opt/wgn_kt4/qbmain", 5}, {3, "/opt/qbmainU", 99}, {6, "/opt/QBSVEXEC", 99},
    };
    for (const auto& k : kinds)
        EXPECT_EQ(TDMInternalControl::GetExecSystemKindOf(k.variant, QLatin1String(k.path)), k.kind) << k.path;
}

// The server-side log tables, on the connection DBCom names (here the
// company database, which holds them with their kind names).
TEST_F(OperationLogStore, ServerVariantWritesAndReadsItsOwnTables)
{
    // Set before the server-side manager is first asked for, so that its reads and writes have a
    // connection to go to.
    Dm->SetDBCom(Conn());

    TCICManager* com = TSingleton::GetCICManagerCOM();
    // The two managers are separate objects, so records written through one do not appear in the
    // other's lists.
    ASSERT_NE(com, Mgr);
    // The last argument is the client code, stored with the record and read back as Tag. The -1 in
    // the next write stands for no client.
    ASSERT_TRUE(com->WriteLog(QStringLiteral("USER1"), 0, 4, QString(), At(20240415, 9000000), 3));
    ASSERT_TRUE(com->WriteLog(QStringLiteral("会計事務所"), 0, 13, QString(300, QLatin1Char('x')), At(20240415, 9100000), -1));
    ASSERT_TRUE(com->WriteLog(QStringLiteral("USER1"), 0, 13, QStringLiteral("f.csv"), At(20240416, 9000000), 3));
    EXPECT_EQ(Count(QStringLiteral("SELECT MAX(LOG_SEQ) FROM LOGINFO")), 3);
    EXPECT_EQ(Count(QStringLiteral("SELECT USER_SEQ FROM LOGINFO WHERE LOG_SEQ = 1")), 12);
    EXPECT_EQ(Count(QStringLiteral("SELECT USER_SEQ FROM LOGINFO WHERE LOG_SEQ = 2")), -2);
    EXPECT_EQ(Count(QStringLiteral("SELECT CHAR_LENGTH(LOG_OTLN) FROM LOGINFO WHERE LOG_SEQ = 2")), 255);
    EXPECT_EQ(Count(QStringLiteral("SELECT LAST_PROC_DATE FROM USERLOG WHERE USER_ID = 'USER1'")), 20240416);
    // The company log is untouched.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO")), 0);

    ASSERT_TRUE(com->LogCtrl()->RefreshLogData(At(20240401, 0), 0, ldoLogDtAsc, 6));
    // The client codes are 3, -1 and 3 for records 1 to 3. Descending by code puts 3 and 1 ahead
    // of 2, and newest first puts 3 ahead of 1, so the order is 3, 1, 2.
    ASSERT_EQ(com->LogCtrl()->AllLogCnt(), 3);
    // Key 6: client code descending, then newest first.
    EXPECT_EQ(com->LogCtrl()->_GetAllLogData(0)->UCD, 3);
    EXPECT_EQ(com->LogCtrl()->_GetAllLogData(0)->Tag, 3);
    EXPECT_EQ(com->LogCtrl()->_GetAllLogData(0)->ProcName, QStringLiteral("ｼｽﾃﾑ管理者ﾛｸﾞのＦ切出し"));
    EXPECT_EQ(com->LogCtrl()->_GetAllLogData(2)->UCD, 2);

    TStringList codes;
    Dm->GetKanyoCDList(&codes);
    // Client code 3 is shown with three digits, and the records without a client become one entry
    // at the end.
    EXPECT_EQ(codes.ToStringList(), (QStringList{QStringLiteral("003"), QStringLiteral("(空白)")}));
    // Only trailing half-width blanks count as blank: a full-width blank
    // is a character of the user id.
    Conn()->ExecSQL(QStringLiteral("INSERT INTO USERLOG VALUES ('   ', 0, 0)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO USERLOG VALUES ('　', 0, 0)"));
    TStringList users;
    Dm->GetUserList(&users);
    // USERLOG holds four rows by now, and three come back: the id of half-width blanks is dropped
    // while the full-width blank is kept.
    EXPECT_EQ(users.ToStringList(), (QStringList{QStringLiteral("USER1"), QStringLiteral("　"), QStringLiteral("会計事務所")}));
    TObj_List kinds(static_cast<int>(sizeof(TProcKindRec)));
    Dm->Get_ProcInfo_SV(&kinds);
    // The server side has its own, shorter set of kinds, again with gaps: position 9 is kind 13
    // and position 12 is kind 18.
    ASSERT_EQ(kinds.Count(), 13);
    EXPECT_EQ(kinds.Item<TProcKindRec>(0).KND_PROC, 1);
    EXPECT_EQ(kinds.Item<TProcKindRec>(9).KND_PROC, 13);
    EXPECT_EQ(kinds.Item<TProcKindRec>(12).KND_PROC, 18);
}
