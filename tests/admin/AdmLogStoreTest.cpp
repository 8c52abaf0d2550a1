// Roles with their menu rights and log search patterns on a company
// database, through the callbacks the company manager binds, and the
// filtering of loaded log records by a pattern.
#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "platform/db/FDConnection.h"
#include "shell/QBDBErrors.h"
#include "shell/QBTextUtils.h"
#include "support/CoreDbFixture.h"

#include <QSet>
#include <memory>

// Shared setup for the role, pattern and filter tests. Each test gets its own data module and the
// manager singleton on the database CoreDbFixture opens. Tests act through Mgr's controls or Dm
// directly, then check the tables with Count.
class AdmLogStore : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        // An ASSERT that fails in the base SetUp leaves just that function, so it has to be
        // checked here before anything is built on the connection. TearDown still runs after this
        // return and finds Dm null.
        if (HasFatalFailure())
            return;
        Dm = std::make_unique<TDMInternalControl>(nullptr);
        Mgr = TSingleton::GetCICManager();
    }
    void TearDown() override
    {
        // Reverse of SetUp: the manager goes first, then the data module, then the database
        // underneath. Mgr dangles from here on.
        TSingleton::FreeCICManager();
        TSingleton::FreeCICManagerCOM();
        Dm.reset();
        CoreDbFixture::TearDown();
    }

    int Count(const QString& Sql, const QVariantList& Params = {}) { return Conn()->ExecSQLScalar(Sql, Params).toInt(); }
    // Ymd is yyyymmdd. Hms has two digits below the seconds, so 9000000 is 09:00:00 and 23595900
    // is 23:59:59.
    static TDateTime At(int Ymd, int Hms) { return YmdHmsToDateTime(Ymd, Hms); }

    // A role with one state per displayed menu, nothing granted.
    std::unique_ptr<TCICRole> EmptyRole(const QString& Name)
    {
        auto role = std::make_unique<TCICRole>();
        role->SetMenuCtrl(Mgr->MenuCtrl());
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this helper
        // returns the role.
        EXPECT_TRUE(Mgr->RoleCtrl()->CopyDefaultRoleInf(role.get()));
        // The default role may bring grants of its own. Clearing each state leaves the rows a test
        // counts to depend on what that test grants.
        for (int i = 0; i < role->MenuStatCnt(); ++i)
            role->_GetMenuStatFromIdx(i)->ClearData();
        role->SetRoleName(Name);
        // -1 marks a role not yet stored. The store replaces it with a real number, and 0 is
        // already a real one.
        role->SetUCD(-1);
        return role;
    }
    // Goes from the menu ID to its sequence number and then to the role's state for it. The result
    // is used without a check in most places, so pass IDs of displayed menus.
    TCICRoleMenuStat* Stat(TCICRole* Role, const char* MenuID)
    {
        return Role->_GetMenuStatFromMenuUCD(Dm->MenuIDtoSeq(QLatin1String(MenuID)));
    }
    int HiddenMenus()
    {
        // Storing a role adds a rights row for each of these menus, so the expected totals are
        // read from the menu master instead of being fixed. A NULL in IS_DSP_QB2 is not counted,
        // since NULL <> 1 is not true in SQL.
        return Count(QStringLiteral("SELECT COUNT(*) FROM QB_MENUMSTR WHERE INDENT_CNT = 6 AND IS_DSP_QB2 <> 1"));
    }

    // Loaded log records for the filter tests (not stored).
    void AddLog(int Ymd, int Hms, const char* User, const char* Pc, int Menu, int Proc, const char* Note)
    {
        auto* log = new TCICLog();
        log->DateTime = At(Ymd, Hms);
        log->UserID = QString::fromUtf8(User);
        log->ComputerName = QString::fromUtf8(Pc);
        log->MenuUCD = Menu;
        log->ProcUCD = Proc;
        log->Note = QString::fromUtf8(Note);
        // Records go into the full list. Shown reads LogCnt and _GetLogData instead, which give
        // what the last LogFilter call let through.
        Mgr->LogCtrl()->LstAllLog()->Add(log);
    }
    // One "user kind" text per accepted record, in list order, so a comparison checks the order
    // too. Records that differ in time alone look alike: USER1 with kind 1 at 9:00 and at 13:00
    // both give "USER1 1".
    QStringList Shown()
    {
        QStringList out;
        for (int i = 0; i < Mgr->LogCtrl()->LogCnt(); ++i) {
            TCICLog* l = Mgr->LogCtrl()->_GetLogData(i);
            out << QStringLiteral("%1 %2").arg(l->UserID).arg(l->ProcUCD);
        }
        return out;
    }

    std::unique_ptr<TDMInternalControl> Dm;
    // Borrowed from the singleton, not owned by the fixture.
    TCICManager* Mgr = nullptr;
};

// ---- roles -------------------------------------------------------------------

TEST_F(AdmLogStore, RoleWithReadRightOnA21StoresItsSubMenusAndHiddenMenusAndReadsBack)
{
    auto role = EmptyRole(QStringLiteral("営業"));
    ASSERT_NE(Stat(role.get(), "A2_1"), nullptr);
    // Read is set first because it can bring update and output along: A2_6 below gets nothing but
    // read and is stored with both. Taking the two away afterwards leaves A2_1 read-only.
    Stat(role.get(), "A2_1")->SetReadChecked(cmcsCheck);
    Stat(role.get(), "A2_1")->SetWriteChecked(cmcsNoCheck);
    Stat(role.get(), "A2_1")->SetOutputChecked(cmcsNoCheck);
    // Update and output on a menu with both.
    Stat(role.get(), "A2_6")->SetReadChecked(cmcsCheck);

    ASSERT_TRUE(Mgr->RoleCtrl()->UpsertRoleData(role.get()));
    // In an empty table the first role gets number 0 and display order 1.
    EXPECT_EQ(role->UCD(), 0);
    EXPECT_EQ(role->DispOrder(), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_AUTHMSTR WHERE AUTH_SEQ = 0 AND AUTH_NM = '営業'")), 1);
    // The grant on A2_1 is spread to its four sub-menus, and each row carries the parent's flags,
    // here 0 for update and 0 for output.
    for (const char* id : {"A2_1", "A2_1_1", "A2_1_2", "A2_1_3", "A2_1_4"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_MENUAUTH WHERE AUTH_SEQ = 0 AND MENU_ID = :ID "
                                       "AND IS_CAN_UPDATE = 0 AND IS_CAN_OUTPUT = 0"),
                        {QString::fromLatin1(id)}),
                  1);
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_MENUAUTH WHERE AUTH_SEQ = 0 AND MENU_ID = 'A2_6' "
                                   "AND IS_CAN_UPDATE = 1 AND IS_CAN_OUTPUT = 1")),
              1);
    // Without hidden menus the total below would hold even if their rows were never written.
    ASSERT_GT(HiddenMenus(), 0);
    // The 6 are A2_1, its four sub-menus and A2_6.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_MENUAUTH WHERE AUTH_SEQ = 0")), 6 + HiddenMenus());

    // Read back into a fresh list: the menu states and the derived parent.
    ASSERT_TRUE(Mgr->RoleCtrl()->RefreshRoleData());
    ASSERT_EQ(Mgr->RoleCtrl()->RoleCnt(), 1);
    TCICRole* read = Mgr->RoleCtrl()->_GetRoleFromUCD(0);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->RoleName(), QStringLiteral("営業"));
    EXPECT_EQ(Stat(read, "A2_1")->ReadChecked(), cmcsCheck);
    EXPECT_EQ(Stat(read, "A2_1")->WriteChecked(), cmcsNoCheck);
    EXPECT_EQ(Stat(read, "A2_6")->WriteChecked(), cmcsCheck);
    EXPECT_EQ(Stat(read, "A2_2")->ReadChecked(), cmcsNoCheck);
    // Parent states are derived from the children: under MENU_A2 two menus are granted and A2_2 is
    // not, which gives a part check, while MENU_A1 has no granted child.
    EXPECT_EQ(Stat(read, "MENU_A2")->ReadChecked(), cmcsPartCheck);
    EXPECT_EQ(Stat(read, "MENU_A1")->ReadChecked(), cmcsNoCheck);
    // A parent whose children are all granted shows checked, also on a
    // later page.
    for (const char* id : {"A3_1", "A3_2"})
        Stat(read, id)->SetReadChecked(cmcsCheck);
    auto copy = std::make_unique<TCICRole>();
    copy->SetMenuCtrl(Mgr->MenuCtrl());
    copy->Assign(read);
    ASSERT_TRUE(Mgr->RoleCtrl()->UpsertRoleData(copy.get()));
    ASSERT_TRUE(Mgr->RoleCtrl()->RefreshRoleData());
    // The refresh reloaded the list, so the role is looked up again instead of using the earlier
    // pointer.
    EXPECT_EQ(Stat(Mgr->RoleCtrl()->_GetRoleFromUCD(0), "MENU_A3")->ReadChecked(), cmcsCheck);
    // The copy took over number 0 with Assign, so storing it updated the existing row and added
    // none.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_AUTHMSTR")), 1);
}

TEST_F(AdmLogStore, RoleNumbersCountOnAndAnEmptyRoleStoresOnlyHiddenDefaults)
{
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_AUTHMSTR (AUTH_SEQ, AUTH_NM, DSP_ORDER) VALUES (4, 'A', 7)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_AUTHMSTR (AUTH_SEQ, AUTH_NM, DSP_ORDER) VALUES (2, 'B', 3)"));
    auto role = EmptyRole(QStringLiteral("閲覧なし"));
    ASSERT_TRUE(Mgr->RoleCtrl()->UpsertRoleData(role.get()));
    // Number and order each continue from the highest value present, 4 + 1 = 5 and 7 + 1 = 8. The
    // gap at 3 is not filled and the number of rows plays no part.
    EXPECT_EQ(role->UCD(), 5);
    EXPECT_EQ(role->DispOrder(), 8);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_MENUAUTH WHERE AUTH_SEQ = 5")), HiddenMenus());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_MENUAUTH WHERE AUTH_SEQ = 5 AND MENU_ID IN "
                                   "(SELECT MENU_ID FROM QB_MENUMSTR WHERE IS_DSP_QB2 = 1)")),
              0);

    // Order swap, counts and delete.
    ASSERT_TRUE(Mgr->RoleCtrl()->RefreshRoleData());
    TCICRole* a = Mgr->RoleCtrl()->_GetRoleFromUCD(4);
    TCICRole* b = Mgr->RoleCtrl()->_GetRoleFromUCD(2);
    // Exchanges the stored orders: role 4 goes from 7 to 3 and role 2 from 3 to 7.
    Dm->ChageAuthDspOrder(a, b);
    EXPECT_EQ(Count(QStringLiteral("SELECT DSP_ORDER FROM QB_AUTHMSTR WHERE AUTH_SEQ = 4")), 3);
    EXPECT_EQ(Count(QStringLiteral("SELECT DSP_ORDER FROM QB_AUTHMSTR WHERE AUTH_SEQ = 2")), 7);
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_PSWDMSTR (USER_SEQ, USER_ID, AUTH_SEQ) VALUES (1, 'U1', 2)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_PSWDMSTR (USER_SEQ, USER_ID, AUTH_SEQ) VALUES (2, 'U2', 4)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_MENUAUTH (AUTH_SEQ, MENU_ID, IS_CAN_UPDATE) VALUES (4, 'I4', 1)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_MENUAUTH (AUTH_SEQ, MENU_ID, IS_CAN_UPDATE) VALUES (4, 'I2', 1)"));
    // The byAuthSeq call counts the users of the given role. The two RC calls leave the given role
    // out: role 4 alone has the I4 and I2 rights, so without role 2 one user and one role remain,
    // and without role 4 none.
    EXPECT_EQ(Dm->GetUserCnt_byAuthSeq(2), 1);
    EXPECT_EQ(Dm->GetUserCnt_RCUser(2), 1);
    EXPECT_EQ(Dm->GetUserCnt_RCUser(4), 0);
    EXPECT_EQ(Dm->GetAuthCnt_RCMenuCstm(2), 1);
    EXPECT_EQ(Dm->GetAuthCnt_RCMenuCstm(4), 0);
    ASSERT_TRUE(Mgr->RoleCtrl()->DeleteRoleData(4));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_AUTHMSTR WHERE AUTH_SEQ = 4")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_MENUAUTH WHERE AUTH_SEQ = 4")), 0);
}

TEST_F(AdmLogStore, RoleStoreIsOneUnitAndAStaleRoleIsRefused)
{
    auto role = EmptyRole(QStringLiteral("営業"));
    Stat(role.get(), "A2_1")->SetReadChecked(cmcsCheck);
    ASSERT_TRUE(Mgr->RoleCtrl()->UpsertRoleData(role.get()));
    const int rows = Count(QStringLiteral("SELECT COUNT(*) FROM QB_MENUAUTH WHERE AUTH_SEQ = 0"));

    // A new role whose rights collide with a row left behind fails as a
    // whole: no role row, and the role stays new.
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_MENUAUTH (AUTH_SEQ, MENU_ID) VALUES (1, 'A2_1_3')"));
    // This role will be given number 1, and its grant on A2_1 spreads to A2_1_3, which is the row
    // already there.
    auto second = EmptyRole(QStringLiteral("二番目"));
    Stat(second.get(), "A2_1")->SetReadChecked(cmcsCheck);
    EXPECT_ANY_THROW(Dm->UpsertAuthData(second.get()));
    EXPECT_EQ(second->UCD(), -1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_AUTHMSTR WHERE AUTH_SEQ = 1")), 0);
    // The one row is the planted one, so the rights written before the collision were rolled back
    // along with the role.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_MENUAUTH WHERE AUTH_SEQ = 1")), 1);

    // Deleted by another workstation: storing its rights is refused.
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_AUTHMSTR WHERE AUTH_SEQ = 0"));
    // The role still carries number 0 from its first store. A missing row for a known number
    // raises an error; the role is not inserted again.
    EXPECT_ANY_THROW(Mgr->RoleCtrl()->UpsertRoleData(role.get()));
    // The plain DELETE removed the role row and left its rights, so an unchanged count shows that
    // the refused store neither added nor cleared any.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_MENUAUTH WHERE AUTH_SEQ = 0")), rows);

    // While the order is being changed nothing is stored.
    Dm->SetChgAuthDspOrd(true);
    auto other = EmptyRole(QStringLiteral("X"));
    // The call returns true although it writes nothing, so true is no proof of a stored role while
    // this flag is set.
    EXPECT_TRUE(Dm->UpsertAuthData(other.get()));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_AUTHMSTR")), 0);
    Dm->SetChgAuthDspOrd(false);
}

// ---- search patterns: store -----------------------------------------------------

TEST_F(AdmLogStore, PatternsAreStoredReadBackChangedAndDeleted)
{
    TCICLogFilterCtrl* ctrl = Mgr->LogFilterCtrl();
    // The refresh takes the user and computer choices from the stored log, so one record has to
    // exist first. PC01 is not among the arguments.
    ASSERT_TRUE(Mgr->WriteLog(QStringLiteral("USER1"), 0, 1, QString(), At(20240415, 9000000), 0));
    ASSERT_TRUE(ctrl->RefreshLogFilterData());
    EXPECT_EQ(ctrl->LogFilterCnt(), 0);
    EXPECT_EQ(ctrl->UserIDList()->ToStringList(), QStringList{QStringLiteral("USER1")});
    EXPECT_EQ(ctrl->ComputerNameList()->ToStringList(), QStringList{QStringLiteral("PC01")});

    TCICLogFilter f;
    f.FilterName = QStringLiteral("掛売上げ");
    f.MenuChk = true;
    f.TargetMenuUCDList->Add(QString::number(Dm->MenuIDtoSeq(QStringLiteral("A2_1"))));
    f.ProcChk = true;
    f.TargetProcUCDList->Add(QStringLiteral("7"));
    f.TargetProcUCDList->Add(QStringLiteral("8"));
    f.UserIDChk = true;
    f.TargetUserID = QStringLiteral("USER");
    f.NoteChk = true;
    f.TargetNote = QStringLiteral("伝票");
    // A computer text whose test is off is not stored as a test.
    f.TargetComputerName = QStringLiteral("PC");
    ASSERT_TRUE(ctrl->UpsertLogFilterData(&f));
    // Pattern numbers start at 1, unlike role numbers, which start at 0.
    EXPECT_EQ(f.UCD, 1);
    EXPECT_EQ(f.DispOrder, 1);
    TCICLogFilter g;
    g.FilterName = QStringLiteral("ログイン");
    ASSERT_TRUE(ctrl->UpsertLogFilterData(&g));
    EXPECT_EQ(g.UCD, 2);
    EXPECT_EQ(g.DispOrder, 2);

    ASSERT_TRUE(ctrl->RefreshLogFilterData());
    ASSERT_EQ(ctrl->LogFilterCnt(), 2);
    TCICLogFilter* r = ctrl->_GetLogFilterFromFileterName(QStringLiteral("掛売上げ"));
    ASSERT_NE(r, nullptr);
    // Holds even though f has a computer text, because a value whose test is off is left out of
    // the comparison.
    EXPECT_TRUE(TCICLogFilterCtrl::IsSameCondition(r, &f));
    EXPECT_FALSE(r->ComputerNameChk);
    EXPECT_EQ(r->TargetProcUCDList->ToStringList(), (QStringList{QStringLiteral("7"), QStringLiteral("8")}));

    // Change: the sub-rows are replaced.
    TCICLogFilter h;
    // Assign carries number 1 over, which makes the store below an update. Working on a copy
    // leaves the list's own entry alone until then.
    h.Assign(r);
    h.TargetProcUCDList->Clear();
    h.TargetProcUCDList->Add(QStringLiteral("16"));
    ASSERT_TRUE(ctrl->UpsertLogFilterData(&h));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_LOGFPROC WHERE FLTR_SEQ = 1")), 1);
    // No refresh is called in between: the store brings the loaded list up to date itself.
    EXPECT_EQ(ctrl->_GetLogFilterFromUCD(1)->TargetProcUCDList->ToStringList(), QStringList{QStringLiteral("16")});

    // A second pattern of the same name fails in the database (unique key):
    // the database's error reaches the caller and the list stays alone.
    TCICLogFilter dup;
    dup.FilterName = QStringLiteral("ログイン");
    // Validate reports the clash, but the store does not depend on it: the call below still
    // reaches the database, whose unique key decides.
    EXPECT_EQ(ctrl->Validate(&dup), lvFilterNameOverlap);
    try {
        ctrl->UpsertLogFilterData(&dup);
        ADD_FAILURE() << "the duplicate name was stored";
    } catch (const std::exception& E) {
        EXPECT_EQ(QBDBErrorKind(E), dbekUniqueKey) << E.what();
    }
    // A failed store leaves the pattern marked as new.
    EXPECT_EQ(dup.UCD, -1);
    EXPECT_EQ(ctrl->LogFilterCnt(), 2);

    // Order swap, then delete.
    ASSERT_TRUE(ctrl->ChageDispOrder(ctrl->_GetLogFilterFromUCD(1), ctrl->_GetLogFilterFromUCD(2)));
    EXPECT_EQ(Count(QStringLiteral("SELECT DSP_ORDER FROM QB_LOGFLTR WHERE FLTR_SEQ = 1")), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT DSP_ORDER FROM QB_LOGFLTR WHERE FLTR_SEQ = 2")), 1);
    ASSERT_TRUE(ctrl->DeleteLogFilterData(1));
    EXPECT_EQ(ctrl->LogFilterCnt(), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_LOGFLTR")), 1);
    // The remaining pattern has no menus or kinds, so 0 here and below means the delete took the
    // sub-rows with it.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_LOGFMENU")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_LOGFPROC")), 0);
}

TEST_F(AdmLogStore, ValidateAndSameCondition)
{
    TCICLogFilterCtrl* ctrl = Mgr->LogFilterCtrl();
    TCICLogFilter a;
    // The name is checked before the selections. Once it is filled, a kind test that is on with no
    // kind chosen is the next error.
    EXPECT_EQ(ctrl->Validate(&a), lvFilterNameEmpty);
    a.FilterName = QStringLiteral("P");
    a.ProcChk = true;
    EXPECT_EQ(ctrl->Validate(&a), lvNoProcSelect);
    a.TargetProcUCDList->Add(QStringLiteral("1"));
    EXPECT_EQ(ctrl->Validate(&a), lvNoErr);

    TCICLogFilter b;
    b.Assign(&a);
    a.MenuChk = b.MenuChk = true;
    // The same menus in opposite order, 7 and 12 against 12 and 7, and different names: neither
    // makes the conditions differ.
    a.TargetMenuUCDList->Add(QStringLiteral("7"));
    a.TargetMenuUCDList->Add(QStringLiteral("12"));
    b.TargetMenuUCDList->Add(QStringLiteral("12"));
    b.TargetMenuUCDList->Add(QStringLiteral("7"));
    b.FilterName = QStringLiteral("other name");
    EXPECT_TRUE(TCICLogFilterCtrl::IsSameCondition(&a, &b));
    // A value of a test that is off does not count; one that is on does.
    b.TargetNote = QStringLiteral("x");
    EXPECT_TRUE(TCICLogFilterCtrl::IsSameCondition(&a, &b));
    b.NoteChk = true;
    EXPECT_FALSE(TCICLogFilterCtrl::IsSameCondition(&a, &b));
    TCICLogFilter empty1, empty2;
    EXPECT_TRUE(TCICLogFilterCtrl::IsSameCondition(&empty1, &empty2));
}

TEST_F(AdmLogStore, UnassignedPatternCallbacksRaise)
{
    // Created on its own instead of taken from the manager, so no callbacks are bound. Each call
    // must then raise an error, not pass silently.
    TCICLogFilterCtrl ctrl;
    TCICLogFilter f;
    EXPECT_THROW(ctrl.RefreshLogFilterData(), ECICMethodNoErr);
    EXPECT_THROW(ctrl.UpsertLogFilterData(&f), ECICMethodNoErr);
    EXPECT_THROW(ctrl.DeleteLogFilterData(1), ECICMethodNoErr);
}

// ---- filtering ---------------------------------------------------------------------

TEST_F(AdmLogStore, FilterByPatternTable)
{
    const int a21 = Dm->MenuIDtoSeq(QStringLiteral("A2_1"));
    const int a22 = Dm->MenuIDtoSeq(QStringLiteral("A2_2"));
    AddLog(20240415, 9000000, "USER1", "PC01", 0, 1, "");
    AddLog(20240415, 10000000, "user1", "PC02", a21, 7, "伝票 12");
    AddLog(20240415, 11000000, "XUSER12", "PC01", a22, 7, "");
    AddLog(20240415, 13000000, "USER1", "PC01", 0, 1, "");
    AddLog(20240415, 14000000, "ADMIN", "PC02", a21, 16, "伝票 13");
    AddLog(20240416, 9000000, "USER1", "PC01", 0, 3, "");

    struct Case {
        const char* Name;
        // Null means that LogFilter gets no pattern at all, which differs from an empty one.
        std::function<void(TCICLogFilter&)> Set;
        // Zero for both sets no period. The start is inclusive: the period case begins at 10:00
        // and keeps the record of exactly that time.
        TDateTime Start, End;
        QStringList Expected;
    };
    const QStringList all = {"USER1 1", "user1 7", "XUSER12 7", "USER1 1", "ADMIN 16", "USER1 3"};
    // For the last login case, the latest record of kind 1 in the period is the one at 13:00. It
    // is kept along with what follows, the 14:00 record, while the end time cuts off the next day.
    // If the kind does not occur, nothing is shown.
    const std::vector<Case> cases = {
        {"no pattern", nullptr, 0, 0, all},
        {"user id contains, same case", [](TCICLogFilter& f) { f.UserIDChk = true; f.TargetUserID = "USER1"; }, 0, 0,
         {"USER1 1", "XUSER12 7", "USER1 1", "USER1 3"}},
        {"empty user target matches nothing", [](TCICLogFilter& f) { f.UserIDChk = true; }, 0, 0, {}},
        {"menu A2_1", [a21](TCICLogFilter& f) { f.MenuChk = true; f.TargetMenuUCDList->Add(QString::number(a21)); }, 0, 0,
         {"user1 7", "ADMIN 16"}},
        {"kinds and computer",
         [](TCICLogFilter& f) {
             // Tests that are on must all hold: kind 7 alone matches user1 and XUSER12, and PC01
             // then leaves XUSER12.
             f.ProcChk = true;
             f.TargetProcUCDList->Add("7");
             f.ComputerNameChk = true;
             f.TargetComputerName = "PC01";
         },
         0, 0, {"XUSER12 7"}},
        {"note", [](TCICLogFilter& f) { f.NoteChk = true; f.TargetNote = "伝票"; }, 0, 0, {"user1 7", "ADMIN 16"}},
        {"period", nullptr, At(20240415, 10000000), At(20240415, 23595900), {"user1 7", "XUSER12 7", "USER1 1", "ADMIN 16"}},
        {"after the last login", [](TCICLogFilter& f) { f.BeforeProcChk = true; f.TargetBeforeProcUCD = 1; }, At(20240415, 0),
         At(20240415, 23595900), {"USER1 1", "ADMIN 16"}},
        {"last kind absent", [](TCICLogFilter& f) { f.BeforeProcChk = true; f.TargetBeforeProcUCD = 4; }, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TCICLogFilter f;
        if (c.Set)
            c.Set(f);
        // Each run starts again from the full list, so a case that matches nothing does not affect
        // the next.
        Mgr->LogFilter(c.Set ? &f : nullptr, c.Start, c.End);
        EXPECT_EQ(Shown(), c.Expected);
    }

    // The manager's after-filter handler has the last word.
    Mgr->OnAfterLogFilter = [](TCICLog* Log, bool& Accept) { Accept = Accept && Log->ComputerName == QLatin1String("PC02"); };
    // The handler receives the filter's own result in Accept and can change it. With no pattern
    // all six records arrive accepted, and the two from PC02 remain. It stays set on the manager,
    // so this check comes after the table.
    Mgr->LogFilter(nullptr, 0, 0);
    EXPECT_EQ(Shown(), (QStringList{"user1 7", "ADMIN 16"}));
}
