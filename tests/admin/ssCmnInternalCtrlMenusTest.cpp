// Menus, role rights with their propagation, the selection tree and the
// menu execution check.
#include "ssCmnInternalCtrlTestStore.h"

#include <gtest/gtest.h>

namespace {

// Appends one menu to the controller's list. The defaults describe a live, normal menu that can be
// read, written and output, so a call names only what differs. The fields are filled before Add,
// and the helper does not delete the object afterwards.
TCICMenu* CicAddMenu(TCICMenuCtrl* Ctrl, int Ucd, int Parent, CicMenuKind Kind = cmkNormal, bool Write = true,
                     bool Output = true, bool Deleted = false)
{
    auto* m = new TCICMenu;
    m->MenuUCD = Ucd;
    m->ParentMenuUCD = Parent;
    m->MenuName = QStringLiteral("menu %1").arg(Ucd);
    m->MenuKind = Kind;
    m->DispWrite = Write;
    m->DispOutput = Output;
    m->DeletedMenu = Deleted;
    Ctrl->AryMenu()->Add(m);
    return m;
}

// root 1 -> group 10 (101, 102, 103) and group 20 (201 both, 202 output,
// 203 input, 204 without write right, 205 retired).
void CicBuildMenus(TCICMenuCtrl* Ctrl)
{
    // A parent of -1 marks the root. Parents are added before their children here.
    CicAddMenu(Ctrl, 1, -1);
    CicAddMenu(Ctrl, 10, 1);
    CicAddMenu(Ctrl, 101, 10);
    CicAddMenu(Ctrl, 102, 10);
    CicAddMenu(Ctrl, 103, 10);
    CicAddMenu(Ctrl, 20, 1);
    CicAddMenu(Ctrl, 201, 20, cmkBoth);
    CicAddMenu(Ctrl, 202, 20, cmkOutput);
    CicAddMenu(Ctrl, 203, 20, cmkInput);
    CicAddMenu(Ctrl, 204, 20, cmkNormal, false, true);
    CicAddMenu(Ctrl, 205, 20, cmkNormal, true, true, true);
}

// Gives the role one state per menu, in the order of the menu list. SetMenuCtrl must have been
// called on the role, and the menus must already be in the list: a menu added later gets no state
// from here.
void CicFillRole(TCICRole* Role)
{
    for (int i = 0; i < Role->MenuCtrl()->CICMenuCnt(); ++i) {
        auto* st = new TCICRoleMenuStat(Role);
        // The number ties the state to its menu. The tests look states up by it through
        // _GetMenuStatFromMenuUCD.
        st->SetMenuUCD(Role->MenuCtrl()->_GetCICMenu(i)->MenuUCD);
        Role->AddMenuStat(st);
    }
}

// Packs the three states into one string in the order read, write, output: C is checked, - is
// unchecked and P is partly checked. Read and output without write give "C-C". The role must hold
// a state for Ucd, since the result of the lookup is used directly.
QString CicStates(TCICRole* Role, int Ucd)
{
    TCICRoleMenuStat* st = Role->_GetMenuStatFromMenuUCD(Ucd);
    auto c = [](CicMenuChkStat s) { return s == cmcsCheck ? QLatin1Char('C') : s == cmcsNoCheck ? QLatin1Char('-') : QLatin1Char('P'); };
    return QString(c(st->ReadChecked())) + c(st->WriteChecked()) + c(st->OutputChecked());
}

} // namespace

class CicRoleTest : public ::testing::Test {
protected:
    // The menu list is declared before the role that points to it. Members are destroyed in
    // reverse order, so it outlives the role.
    TCICMenuCtrl menus;
    TCICRole role;
    void SetUp() override
    {
        // The order matters: CicFillRole walks the role's menu list, so the menus must be built
        // and attached first.
        CicBuildMenus(&menus);
        role.SetMenuCtrl(&menus);
        CicFillRole(&role);
    }
    TCICRoleMenuStat* st(int Ucd) { return role._GetMenuStatFromMenuUCD(Ucd); }
};

TEST_F(CicRoleTest, LeafRulesOfReadWriteAndOutput)
{
    // On a normal menu read carries the other two rights: checking it checks all three, and
    // unchecking it clears them, so neither write nor output is left without read.
    st(101)->SetReadChecked(cmcsCheck);
    EXPECT_EQ(CicStates(&role, 101), QStringLiteral("CCC"));
    st(101)->SetReadChecked(cmcsNoCheck);
    EXPECT_EQ(CicStates(&role, 101), QStringLiteral("---"));
    st(102)->SetOutputChecked(cmcsCheck); // output implies read
    EXPECT_EQ(CicStates(&role, 102), QStringLiteral("C-C"));

    st(201)->SetWriteChecked(cmcsCheck); // both: write checks read and output
    EXPECT_EQ(CicStates(&role, 201), QStringLiteral("CCC"));
    st(201)->SetWriteChecked(cmcsNoCheck); // input side: unchecking write unchecks all
    EXPECT_EQ(CicStates(&role, 201), QStringLiteral("---"));

    // Read is checked first so that unchecking output has something to clear.
    st(202)->SetReadChecked(cmcsCheck);
    st(202)->SetOutputChecked(cmcsNoCheck); // output kind: unchecking output unchecks read and write
    EXPECT_EQ(CicStates(&role, 202), QStringLiteral("---"));
    st(202)->SetWriteChecked(cmcsCheck);
    EXPECT_EQ(CicStates(&role, 202), QStringLiteral("CCC"));

    st(203)->SetOutputChecked(cmcsCheck); // input kind: output checks write
    EXPECT_EQ(CicStates(&role, 203), QStringLiteral("CCC"));

    st(204)->SetWriteChecked(cmcsCheck); // no write right: nothing changes
    EXPECT_EQ(CicStates(&role, 204), QStringLiteral("---"));
    // Read normally brings write and output with it. Here write is left out, because the menu does
    // not offer it.
    st(204)->SetReadChecked(cmcsCheck);
    EXPECT_EQ(CicStates(&role, 204), QStringLiteral("C-C"));
}

TEST_F(CicRoleTest, ParentsFollowTheirChildrenAndClimb)
{
    st(101)->SetReadChecked(cmcsCheck);
    // One of three children is checked, so each of the parent's columns is partly checked. The
    // root is worked out from its groups in the same way.
    EXPECT_EQ(CicStates(&role, 10), QStringLiteral("PPP"));
    EXPECT_EQ(CicStates(&role, 1), QStringLiteral("PPP"));
    st(102)->SetReadChecked(cmcsCheck);
    st(103)->SetReadChecked(cmcsCheck);
    EXPECT_EQ(CicStates(&role, 10), QStringLiteral("CCC"));
    EXPECT_EQ(CicStates(&role, 1), QStringLiteral("PPP")); // group 20 is still empty

    // Checking a parent checks the subtree, retired menus left alone; the
    // parent of a subtree with a menu without write right counts only the
    // menus that have one.
    st(20)->SetReadChecked(cmcsCheck);
    for (int u : {201, 202, 203})
        EXPECT_EQ(CicStates(&role, u), QStringLiteral("CCC")) << u;
    // Even when the check comes from the parent, a menu without write right does not get write.
    EXPECT_EQ(CicStates(&role, 204), QStringLiteral("C-C"));
    EXPECT_EQ(CicStates(&role, 205), QStringLiteral("---"));
    // Write counts as fully checked although 204 lacks it: 201, 202 and 203 are the children that
    // count, and all three have it.
    EXPECT_EQ(CicStates(&role, 20), QStringLiteral("CCC"));
    EXPECT_EQ(CicStates(&role, 1), QStringLiteral("CCC"));

    // A partly-checked state written into a parent changes only the parent and recomputes upwards.
    st(10)->SetReadChecked(cmcsPartCheck);
    // A full check or uncheck goes down to the children, a partly checked state does not, so 101
    // keeps its rights.
    EXPECT_EQ(CicStates(&role, 101), QStringLiteral("CCC"));
    EXPECT_EQ(role._GetMenuStatFromMenuUCD(10)->ReadChecked(), cmcsPartCheck);
    EXPECT_EQ(role._GetMenuStatFromMenuUCD(1)->ReadChecked(), cmcsPartCheck);

    // Unchecking the root clears everything that is not retired.
    st(1)->SetReadChecked(cmcsNoCheck);
    // 205 is missing from this list because changes made through a parent pass it by.
    for (int u : {1, 10, 101, 102, 103, 20, 201, 202, 203, 204})
        EXPECT_EQ(CicStates(&role, u), QStringLiteral("---")) << u;
}

TEST_F(CicRoleTest, AssignCopiesStatesAndRoleValidates)
{
    st(101)->SetReadChecked(cmcsCheck);
    role.SetUCD(4);
    role.SetRoleName(QStringLiteral("営業"));
    role.SetDispOrder(2);
    TCICRole copy;
    copy.SetMenuCtrl(&menus);
    // The copy was given its menu list before Assign. The states come from the source, so
    // CicFillRole is not needed for it.
    copy.Assign(&role);
    EXPECT_EQ(copy.UCD(), 4);
    EXPECT_EQ(copy.RoleName(), QStringLiteral("営業"));
    EXPECT_EQ(copy.MenuStatCnt(), role.MenuStatCnt());
    EXPECT_TRUE(copy.IsMenuChecked(101, cmckWrite));
    EXPECT_FALSE(copy.IsMenuChecked(10, cmckRead)); // partly checked is not granted
    // A menu the role has no state for is simply not granted; the question needs no check
    // beforehand.
    EXPECT_FALSE(copy.IsMenuChecked(999, cmckRead));
    // The copy's states are its own.
    copy._GetMenuStatFromMenuUCD(101)->SetReadChecked(cmcsNoCheck);
    EXPECT_TRUE(role.IsMenuChecked(101, cmckRead));

    TCICRoleCtrl ctrl;
    int writes = 0;
    // Plays the store: a role with number -1 is new and gets 50, while one that already has a
    // number keeps it.
    ctrl.Func_RoleWrite = [&](TCICRole* R) {
        if (R->UCD() == -1)
            R->SetUCD(50);
        ++writes;
        return true;
    };
    EXPECT_TRUE(ctrl.UpsertRoleData(&role));
    EXPECT_EQ(ctrl.RoleCnt(), 1);
    TCICRole other;
    other.SetMenuCtrl(&menus);
    CicFillRole(&other);
    other.SetRoleName(QStringLiteral("営業"));
    // This role has no rights yet, and still the name is reported. The name is judged before the
    // rights, so only one error shows at a time.
    EXPECT_EQ(ctrl.Validate(&other), rvRoleNameOverlap);
    other.SetRoleName(QString());
    EXPECT_EQ(ctrl.Validate(&other), rvRoleNameEmpty);
    other.SetRoleName(QStringLiteral("経理"));
    EXPECT_EQ(ctrl.Validate(&other), rvNoReadChk);
    // Output brings read with it, so this one call is enough to meet the rule that some menu must
    // be readable.
    other._GetMenuStatFromMenuUCD(103)->SetOutputChecked(cmcsCheck);
    EXPECT_EQ(ctrl.Validate(&other), rvNoErr);
    EXPECT_TRUE(ctrl.UpsertRoleData(&other));
    // The number given by the store comes back in the caller's own object.
    EXPECT_EQ(other.UCD(), 50);
    EXPECT_EQ(ctrl.RoleCnt(), 2);
    // Storing a listed role replaces the listed copy's contents.
    role.SetRoleName(QStringLiteral("営業部"));
    EXPECT_TRUE(ctrl.UpsertRoleData(&role));
    EXPECT_EQ(ctrl.RoleCnt(), 2);
    // The new name shows only after the second upsert, because the list holds its own copy and not
    // the caller's role.
    EXPECT_EQ(ctrl._GetRoleFromUCD(4)->RoleName(), QStringLiteral("営業部"));
    EXPECT_EQ(ctrl._GetRoleFromRoleName(QStringLiteral("経理")), ctrl._GetRoleFromUCD(50));
}

TEST_F(CicRoleTest, SelectionTreeChecksSubtreesAndListsThem)
{
    TCICMenuSelStatList sel(&menus);
    ASSERT_EQ(sel.MenuSelStatListCnt(), menus.CICMenuCnt());
    // As with role rights, checking a parent checks its whole subtree.
    sel._GetMenuSelStatFromMenuUCD(10)->SetChecked(cmcsCheck);
    TStringList ucds;
    sel.GetSelMenuUCDList(&ucds);
    // The root is only partly checked and therefore not listed; the list names fully checked menus
    // alone.
    EXPECT_EQ(ucds.CommaText(), QStringLiteral("10,101,102,103"));
    EXPECT_EQ(sel._GetMenuSelStatFromMenuUCD(1)->Checked(), cmcsPartCheck);

    // One valid number, one text that is not a number and one unknown menu. The last two are
    // skipped without spoiling the first.
    TStringList pick;
    pick.Add(QStringLiteral("201"));
    pick.Add(QStringLiteral("x"));
    pick.Add(QStringLiteral("999"));
    sel.SetSelMenuUCDList(&pick);
    sel.GetSelMenuUCDList(&ucds);
    // The target list was still filled from the first call. Reading it again gives only 201, so
    // its contents are replaced, and the earlier selection of group 10 is gone too.
    EXPECT_EQ(ucds.CommaText(), QStringLiteral("201"));
    EXPECT_EQ(sel._GetMenuSelStatFromMenuUCD(20)->Checked(), cmcsPartCheck);
    EXPECT_EQ(sel._GetMenuSelStatFromMenuUCD(10)->Checked(), cmcsNoCheck);
    // Every child of 20 checked makes 20 checked.
    for (int u : {202, 203, 204, 205})
        sel._GetMenuSelStatFromMenuUCD(u)->SetChecked(cmcsCheck);
    // 201 is still checked from the list above, so these four complete the five children. Nothing
    // checked 20 itself; its state follows from theirs.
    EXPECT_EQ(sel._GetMenuSelStatFromMenuUCD(20)->Checked(), cmcsCheck);
}

TEST(CicMenuExec, RoleRightsOfTheUserWithinOperatingHours)
{
    CicTestStore st;
    CicTestEvents ev;
    ev.Bind(st.Mgr);
    CicBuildMenus(st.Mgr.MenuCtrl());
    auto* role = new TCICRole;
    role->SetMenuCtrl(st.Mgr.MenuCtrl());
    CicFillRole(role);
    role->SetUCD(1);
    role->SetRoleName(QStringLiteral("営業"));
    role->_GetMenuStatFromMenuUCD(102)->SetOutputChecked(cmcsCheck); // read + output
    role->_GetMenuStatFromMenuUCD(101)->SetReadChecked(cmcsCheck);   // all three
    // The role goes straight into the list without the upsert, so no role store has to be set up.
    // The test does not delete it.
    st.Mgr.RoleCtrl()->AryRole()->Add(role);
    TCICUser* u = st.AddUser(QStringLiteral("u"), QStringLiteral("p"), 1);
    u->RoleUCD = 1;
    const TDateTime t = CicTestDt(2026, 12, 17, 10, 0);

    // The answer is the set of granted kinds, not a yes or no. An empty set means that the menu
    // may not be run at all.
    EXPECT_EQ(st.Mgr.IsMenuExecOK(u, 102, t), (CicMenuChkKinds{cmckRead, cmckOutput}));
    EXPECT_EQ(st.Mgr.IsMenuExecOK(u, 101, t), (CicMenuChkKinds{cmckRead, cmckWrite, cmckOutput}));
    EXPECT_TRUE(st.Mgr.IsMenuExecOK(u, 103, t).Empty());
    EXPECT_TRUE(st.Mgr.IsMenuExecOK(u, 10, t).Empty()); // a partly checked parent grants nothing
    EXPECT_TRUE(st.Mgr.IsMenuExecOK(u, 999, t).Empty());
    EXPECT_EQ(st.Mgr.GetRoleName(1), QStringLiteral("営業"));
    EXPECT_EQ(st.Mgr.GetRoleName(2), QString());
    // No role has number 2, so the user loses every right without an error.
    u->RoleUCD = 2;
    EXPECT_TRUE(st.Mgr.IsMenuExecOK(u, 101, t).Empty());
    u->RoleUCD = 1;
    // Outside the hours: nothing, and the event fires.
    TCICOperationTime_Spc spc;
    // The special day covers the date of t, but its only window runs from 13:00 to 14:00 and t is
    // 10:00. The earlier calls at the same t were inside the hours.
    spc.SetTargetYMD(CicTestDt(2026, 12, 17));
    spc.SetStart1_HHMM(QStringLiteral("1300"));
    spc.SetEnd1_HHMM(QStringLiteral("1400"));
    // The store accepts the day without keeping it, which is enough for the upsert to go through.
    st.Mgr.TimeCtrl()->Func_SpcDataWrite = [](TCICOperationTimeCtrl*, TCICOperationTime_Spc*) { return true; };
    st.Mgr.TimeCtrl()->UpsertSpcData(&spc);
    // The user has role 1 again, which grants all three kinds on 101, so the empty set can come
    // only from the hours.
    EXPECT_TRUE(st.Mgr.IsMenuExecOK(u, 101, t).Empty());
    EXPECT_EQ(ev.Last(), QStringLiteral("TimeOut"));
}

TEST(CicMenuExec, MenuListLookups)
{
    TCICMenuCtrl menus;
    CicBuildMenus(&menus);
    EXPECT_TRUE(menus.HasChildMenu(10));
    EXPECT_FALSE(menus.HasChildMenu(101));
    EXPECT_EQ(menus._GetCICMenuByUCD(203)->MenuKind, cmkInput);
    EXPECT_EQ(menus._GetCICMenuByUCD(7), nullptr);
    TCICMenu fresh;
    EXPECT_EQ(fresh.MenuUCD, -1);
    EXPECT_TRUE(fresh.DispWrite);
    EXPECT_EQ(fresh.HasChild(), cmccsNoCheck);
    int calls = 0;
    // The callback answers whether it was given the controller's own array. A true result from
    // RefreshMenuData therefore shows both that the right array was passed and that the callback's
    // answer is handed on.
    menus.Func_MenuListRead = [&](TssArray* A) {
        ++calls;
        return A == menus.AryMenu();
    };
    EXPECT_TRUE(menus.RefreshMenuData());
    EXPECT_EQ(calls, 1);
}

TEST_F(CicRoleTest, RoleListOrderDeleteAndCopies)
{
    TCICRoleCtrl ctrl;
    std::vector<int> stored;
    // The store only notes the numbers, so the order in which the roles are written can be
    // checked.
    ctrl.Func_RoleWrite = [&](TCICRole* R) {
        stored.push_back(R->UCD());
        return true;
    };
    // The store refuses every deletion, which separates its answer from what happens to the list.
    ctrl.Func_DeleteRole = [](int) { return false; };
    int defaults = 0;
    // Plays the source of the default rights. SetCheck_NoEffect sets the one state it names, so
    // the test checks only read on 103 afterwards.
    ctrl.Func_DefaultRoleMenuRead = [&](TCICRole* R) {
        ++defaults;
        R->_GetMenuStatFromMenuUCD(103)->SetCheck_NoEffect(cmckRead, cmcsCheck);
        return true;
    };
    for (int i = 0; i < 3; ++i) {
        auto* r = new TCICRole;
        r->SetMenuCtrl(&menus);
        CicFillRole(r);
        r->SetUCD(i + 1);
        // Roles 1, 2 and 3 get the orders 5, 2 and 9. Sorted, that is 2, 1, 3, and renumbering
        // from 1 turns the 9 of role 3 into 3.
        r->SetDispOrder(i == 0 ? 5 : i == 1 ? 2 : 9);
        ctrl.AryRole()->Add(r);
    }
    ctrl._GetRoleFromUCD(1)->_GetMenuStatFromMenuUCD(101)->SetReadChecked(cmcsCheck);
    EXPECT_TRUE(ctrl.ReMakeDispOrder());
    // Every role is stored, in its new order.
    EXPECT_EQ(stored, (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(ctrl._GetRoleFromIdx(0)->UCD(), 2);
    EXPECT_EQ(ctrl._GetRoleFromUCD(3)->DispOrder(), 3);

    // A copy of a listed role's rights; an unknown role copies nothing.
    TCICRole dst;
    dst.SetMenuCtrl(&menus);
    ctrl.CopyRoleInf(1, &dst);
    // Checking read on 101 of role 1 also checked output, and the copy carries that over. dst had
    // no states of its own before the call.
    EXPECT_TRUE(dst.IsMenuChecked(101, cmckOutput));
    ctrl.CopyRoleInf(77, &dst);
    // The rights from the first copy are still there, so an unknown number does not empty the
    // target.
    EXPECT_TRUE(dst.IsMenuChecked(101, cmckOutput));
    EXPECT_TRUE(ctrl.CopyDefaultRoleInf(&dst));
    EXPECT_EQ(defaults, 1);
    EXPECT_TRUE(dst.IsMenuChecked(103, cmckRead));

    // Deleting answers the store and removes the listed role anyway.
    EXPECT_FALSE(ctrl.DeleteRoleData(2));
    EXPECT_EQ(ctrl.RoleCnt(), 2);
    // The role is gone from the list although the store said no, so the caller has to watch the
    // returned value.
    EXPECT_EQ(ctrl._GetRoleFromUCD(2), nullptr);
    ctrl.ClearData();
    EXPECT_EQ(ctrl.RoleCnt(), 0);
}
