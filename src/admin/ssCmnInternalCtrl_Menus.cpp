// Menus, roles with their per-menu rights, the menu selection tree and the
// menu execution check.
#include "admin/ssCmnInternalCtrl.h"

#include "platform/vcl/Graphics.h"

namespace {

// The class name is a parameter because the menu and the role controllers both report their unset
// callbacks through this function.
[[noreturn]] void cicMnuNoMethod(const char* ClassName, const char* Property)
{
    throw ECICMethodNoErr(QString::fromLatin1(ClassName) + QStringLiteral("クラス:") + QString::fromLatin1(Property)
                          + QStringLiteral("が割り当てられていません。"));
}

// The state that a parent shows for the states of its children.
struct cicMnuTally {
    // Records which states occur among the children, not how many, so the order of the Add calls
    // does not matter.
    bool Check = false, NoCheck = false, Partial = false;
    void Add(CicMenuChkStat s)
    {
        if (s == cmcsCheck)
            Check = true;
        else if (s == cmcsNoCheck)
            NoCheck = true;
        else
            Partial = true;
    }
    // Has to be asked before Result: with nothing added, Result would give cmcsPartCheck.
    bool Any() const { return Check || NoCheck || Partial; }
    // Gives a full state only when all children agree. Check with NoCheck is partial, and one
    // partial child makes the result partial whatever the others hold.
    CicMenuChkStat Result() const
    {
        if (Check && !NoCheck && !Partial)
            return cmcsCheck;
        if (NoCheck && !Check && !Partial)
            return cmcsNoCheck;
        return cmcsPartCheck;
    }
};

} // namespace

// ---- TCICMenu -----------------------------------------------------------------

TCICMenu::TCICMenu()
{
    ClearData();
}

// Also used by the constructor, so a new menu and a cleared one are alike. A parent of -1 marks a
// top-level menu, where RecalcParent stops.
void TCICMenu::ClearData()
{
    ParentMenuUCD = -1;
    MenuUCD = -1;
    MenuName.clear();
    MenuOrder = 0;
    MenuColor = clWindow;
    MenuKind = cmkNormal;
    DispWrite = true;
    DispOutput = true;
    DeletedMenu = false;
    // cmccsNoCheck means that nobody has looked for children yet. IsLeafMenu does the search on
    // first use and keeps the answer here.
    _HasChild = cmccsNoCheck;
    Tag = 0;
}

// ---- TCICMenuCtrl ------------------------------------------------------------

TCICMenuCtrl::TCICMenuCtrl()
{
    _AryMenu.SetIsOwner(true);
}

TCICMenuCtrl::~TCICMenuCtrl() = default;

int TCICMenuCtrl::CICMenuCnt()
{
    return _AryMenu.Count();
}

bool TCICMenuCtrl::RefreshMenuData()
{
    if (!Func_MenuListRead)
        cicMnuNoMethod("TCICMenuCtrl", "Func_MenuListRead");
    // The list is passed on as it stands, so replacing the old entries is the callback's job. The
    // list owns its menus, so the callback must add heap objects.
    return Func_MenuListRead(&_AryMenu);
}

void TCICMenuCtrl::SortMenuList(const TssObjCompare& Compare)
{
    _AryMenu.Sort(Compare);
}

TCICMenu* TCICMenuCtrl::_GetCICMenu(int Idx)
{
    return static_cast<TCICMenu*>(_AryMenu.Get(Idx));
}

TCICMenu* TCICMenuCtrl::_GetCICMenuByUCD(int UCD)
{
    for (int i = 0; i < _AryMenu.Count(); ++i) {
        auto* m = static_cast<TCICMenu*>(_AryMenu.Get(i));
        if (m && m->MenuUCD == UCD)
            return m;
    }
    return nullptr;
}

bool TCICMenuCtrl::HasChildMenu(int MenuUCD)
{
    for (int i = 0; i < _AryMenu.Count(); ++i) {
        auto* m = static_cast<TCICMenu*>(_AryMenu.Get(i));
        if (m && m->ParentMenuUCD == MenuUCD)
            return true;
    }
    return false;
}

// ---- TCICRoleMenuStat -----------------------------------------------------

TCICRoleMenuStat::TCICRoleMenuStat(TCICRole* OwnerRole) : _OwnerRole(OwnerRole) {}

// A different code drops the cached menu, so that the next Menu call looks it up again; otherwise
// the state would keep using the flags of the former menu.
void TCICRoleMenuStat::SetMenuUCD(int Value)
{
    if (_MenuUCD != Value)
        _Menu = nullptr;
    _MenuUCD = Value;
}

// Resolves the menu on first use through the role's menu controller and keeps the pointer. It
// gives nullptr without a role or controller, or for an unknown code; a failed lookup is not
// remembered, so it is tried again on the next call.
TCICMenu* TCICRoleMenuStat::Menu()
{
    if (!_Menu && _OwnerRole && _OwnerRole->MenuCtrl())
        _Menu = _OwnerRole->MenuCtrl()->_GetCICMenuByUCD(_MenuUCD);
    return _Menu;
}

CicMenuChkStat TCICRoleMenuStat::GetCheck(CicMenuChkKind Kind) const
{
    switch (Kind) {
    case cmckRead: return _ReadChecked;
    case cmckWrite: return _WriteChecked;
    case cmckOutput: return _OutputChecked;
    }
    return cmcsNoCheck;
}

void TCICRoleMenuStat::ClearData()
{
    _ReadChecked = cmcsNoCheck;
    _WriteChecked = cmcsNoCheck;
    _OutputChecked = cmcsNoCheck;
    _Tag = 0;
}

// Writes just the one field. Implied rights, children and parent stay as they are, unlike with
// ChangeCheck, which uses this for its own final write.
void TCICRoleMenuStat::SetCheck_NoEffect(CicMenuChkKind Kind, CicMenuChkStat Stat)
{
    switch (Kind) {
    case cmckRead: _ReadChecked = Stat; break;
    case cmckWrite: _WriteChecked = Stat; break;
    case cmckOutput: _OutputChecked = Stat; break;
    }
}

void TCICRoleMenuStat::Assign(const TCICRoleMenuStat* Source)
{
    if (!Source || Source == this)
        return;
    // Goes through the setter so that a cached menu of another code is dropped. The source's menu
    // pointer is not taken over, since this state resolves menus through its own role.
    SetMenuUCD(Source->_MenuUCD);
    _ReadChecked = Source->_ReadChecked;
    _WriteChecked = Source->_WriteChecked;
    _OutputChecked = Source->_OutputChecked;
    _Tag = Source->_Tag;
}

// Answers from the value cached in the menu and scans the menu list only while that is
// cmccsNoCheck. As the cache sits in the TCICMenu, all states that use the same menu share it.
bool TCICRoleMenuStat::IsLeafMenu(TCICMenu* AMenu)
{
    if (AMenu->HasChild() == cmccsNoCheck) {
        const bool has = _OwnerRole && _OwnerRole->MenuCtrl() && _OwnerRole->MenuCtrl()->HasChildMenu(AMenu->MenuUCD);
        AMenu->SetHasChild(has ? cmccsExist : cmccsNoExist);
    }
    return AMenu->HasChild() == cmccsNoExist;
}

// Changes one right and carries the result through the tree: implied rights on a leaf, then the
// children, then the parent. Children and parents run this same method, and the recursion ends
// because a state that already has the value returns at once.
void TCICRoleMenuStat::ChangeCheck(CicMenuChkKind Kind, CicMenuChkStat Value)
{
    TCICMenu* m = Menu();
    if (!m)
        return; // a state must be built against the menu list it uses
    switch (Kind) {
    case cmckRead:
        if (Value == _ReadChecked)
            return;
        break;
    case cmckWrite:
        // A right that the menu does not offer is never changed here. This also ends the call for
        // such children when a parent passes its value down.
        if (Value == _WriteChecked || !m->DispWrite)
            return;
        break;
    case cmckOutput:
        if (Value == _OutputChecked || !m->DispOutput)
            return;
        break;
    }
    // The rights of one menu are tied together only on a leaf. A menu with children gets each kind
    // from its children's tally instead.
    if (IsLeafMenu(m)) {
        // Read takes the other rights the menu offers with it, both on and off. With DispWrite
        // true and DispOutput false, ticking read also ticks write and leaves output alone.
        if (Kind == cmckRead) {
            if (m->DispWrite)
                _WriteChecked = Value;
            if (m->DispOutput)
                _OutputChecked = Value;
        }
        // Write or output implies read.
        if (Value == cmcsCheck && (Kind == cmckWrite || Kind == cmckOutput))
            _ReadChecked = cmcsCheck;
        // For cmkOutput and cmkBoth, ticking write also ticks output, and clearing output clears
        // read and write as well.
        if (m->MenuKind == cmkOutput || m->MenuKind == cmkBoth) {
            if (Kind == cmckWrite && Value == cmcsCheck)
                _OutputChecked = cmcsCheck;
            if (Kind == cmckOutput && Value == cmcsNoCheck) {
                _ReadChecked = cmcsNoCheck;
                _WriteChecked = cmcsNoCheck;
            }
        }
        // The mirror case for cmkInput and cmkBoth: ticking output ticks write, and clearing write
        // clears the rest. On a cmkBoth leaf, write and output therefore go on and off together.
        if (m->MenuKind == cmkInput || m->MenuKind == cmkBoth) {
            if (Kind == cmckOutput && Value == cmcsCheck)
                _WriteChecked = cmcsCheck;
            if (Kind == cmckWrite && Value == cmcsNoCheck) {
                _ReadChecked = cmcsNoCheck;
                _OutputChecked = cmcsNoCheck;
            }
        }
    }
    // Has to be stored before the calls below: they lead back to this state, and the comparison at
    // the top stops them only if the new value is already in place.
    SetCheck_NoEffect(Kind, Value);
    // A partial state comes from the children and says nothing about any single one, so it is not
    // passed down.
    if (Value != cmcsPartCheck)
        PropagateToChildren(Kind, Value);
    RecalcParent();
}

// Gives the value to the direct children only; each child's own ChangeCheck takes it one level
// further. Menus marked as deleted are skipped.
void TCICRoleMenuStat::PropagateToChildren(CicMenuChkKind Kind, CicMenuChkStat Value)
{
    if (!_OwnerRole)
        return;
    for (int i = 0; i < _OwnerRole->MenuStatCnt(); ++i) {
        TCICRoleMenuStat* st = _OwnerRole->_GetMenuStatFromIdx(i);
        TCICMenu* cm = st ? st->Menu() : nullptr;
        if (cm && !cm->DeletedMenu && cm->ParentMenuUCD == _MenuUCD && st != this)
            st->ChangeCheck(Kind, Value);
    }
}

// Works out the parent again from all its children, this one included. All three kinds are
// tallied, because one change on a leaf can alter several rights.
void TCICRoleMenuStat::RecalcParent()
{
    TCICMenu* m = Menu();
    if (!m || m->ParentMenuUCD == -1 || !_OwnerRole)
        return;
    const int parentUCD = m->ParentMenuUCD;
    TCICRoleMenuStat* parent = _OwnerRole->_GetMenuStatFromMenuUCD(parentUCD);
    if (!parent || parent == this)
        return;
    for (CicMenuChkKind k : {cmckRead, cmckWrite, cmckOutput}) {
        cicMnuTally tally;
        for (int i = 0; i < _OwnerRole->MenuStatCnt(); ++i) {
            TCICRoleMenuStat* st = _OwnerRole->_GetMenuStatFromIdx(i);
            TCICMenu* cm = st ? st->Menu() : nullptr;
            if (!cm || cm->DeletedMenu || cm->ParentMenuUCD != parentUCD)
                continue;
            // Children that do not offer the right are left out. Otherwise a child that can never
            // be ticked for write would keep the parent from showing a full write tick.
            if (k == cmckWrite && !cm->DispWrite)
                continue;
            if (k == cmckOutput && !cm->DispOutput)
                continue;
            tally.Add(st->GetCheck(k));
        }
        // With one of two children ticked the parent becomes partial; once the second is ticked it
        // becomes full. That full value is sent down again, but the children already hold it and
        // return. With no child to count, the parent keeps its state.
        if (tally.Any())
            parent->ChangeCheck(k, tally.Result());
    }
}

// ---- TCICRole -------------------------------------------------------------------

TCICRole::TCICRole()
{
    // The role owns its states, so AddMenuStat takes over the object passed in and the caller must
    // not delete it.
    _AryMenuStat.SetIsOwner(true);
    ClearData();
}

TCICRole::~TCICRole() = default;

int TCICRole::MenuStatCnt()
{
    return _AryMenuStat.Count();
}

// Removes the states and resets code, name, order and tag. The menu controller is not touched.
void TCICRole::ClearData()
{
    _AryMenuStat.Clear();
    _UCD = -1;
    _RoleName.clear();
    _DispOrder = -1;
    _Tag = 0;
}

void TCICRole::AddMenuStat(TCICRoleMenuStat* MenuStat)
{
    _AryMenuStat.Add(MenuStat);
}

TCICRoleMenuStat* TCICRole::_GetMenuStatFromIdx(int Idx)
{
    return static_cast<TCICRoleMenuStat*>(_AryMenuStat.Get(Idx));
}

TCICRoleMenuStat* TCICRole::_GetMenuStatFromMenuUCD(int MenuUCD)
{
    for (int i = 0; i < _AryMenuStat.Count(); ++i) {
        auto* st = static_cast<TCICRoleMenuStat*>(_AryMenuStat.Get(i));
        if (st && st->MenuUCD() == MenuUCD)
            return st;
    }
    return nullptr;
}

// Only a full tick counts. A partial state, or a menu for which the role has no state, gives
// false.
bool TCICRole::IsMenuChecked(int MenuUCD, CicMenuChkKind Kind)
{
    TCICRoleMenuStat* st = _GetMenuStatFromMenuUCD(MenuUCD);
    return st && st->GetCheck(Kind) == cmcsCheck;
}

// Rebuilds the states as copies bound to this role, so they resolve menus through this role's
// controller. Neither the controller nor the role's own tag is copied; a caller that needs them
// sets them itself, as UpsertRoleData does.
void TCICRole::Assign(const TCICRole* Source)
{
    if (!Source || Source == this)
        return;
    _AryMenuStat.Clear();
    // The cast is there only because Count and Get are called on a const source; the loop does not
    // modify the list.
    auto& src = const_cast<TssArray&>(Source->_AryMenuStat);
    for (int i = 0; i < src.Count(); ++i) {
        auto* st = static_cast<TCICRoleMenuStat*>(src.Get(i));
        if (!st)
            continue;
        auto* copy = new TCICRoleMenuStat(this);
        copy->Assign(st);
        _AryMenuStat.Add(copy);
    }
    _UCD = Source->_UCD;
    _RoleName = Source->_RoleName;
    _DispOrder = Source->_DispOrder;
}

// ---- TCICRoleCtrl ---------------------------------------------------------------

TCICRoleCtrl::TCICRoleCtrl()
{
    _AryRole.SetIsOwner(true);
}

TCICRoleCtrl::~TCICRoleCtrl() = default;

int TCICRoleCtrl::RoleCnt()
{
    return _AryRole.Count();
}

void TCICRoleCtrl::ClearData()
{
    _AryRole.Clear();
    Tag = 0;
}

bool TCICRoleCtrl::RefreshRoleData()
{
    if (!Func_RoleListRead)
        cicMnuNoMethod("TCICRoleCtrl", "Func_RoleListRead");
    // As with the menus, the list is not emptied here, so the callback decides what happens to the
    // roles already in it.
    return Func_RoleListRead(this, &_AryRole);
}

bool TCICRoleCtrl::UpsertRoleData(TCICRole* CICRole)
{
    if (!Func_RoleWrite)
        cicMnuNoMethod("TCICRoleCtrl", "Func_RoleWrite");
    const bool r = Func_RoleWrite(CICRole);
    TCICRole* listed = _GetRoleFromUCD(CICRole->UCD());
    // A listed role is updated in place. If the caller passed the listed object itself, as
    // ReMakeDispOrder does, Assign sees the same pointer and returns without clearing anything.
    if (listed) {
        listed->Assign(CICRole);
    } else {
        auto* copy = new TCICRole;
        // Controller and tag are set separately because Assign leaves them out. Without the
        // controller, the copied states could not find their menus.
        copy->SetMenuCtrl(CICRole->MenuCtrl());
        copy->Assign(CICRole);
        copy->SetTag(CICRole->Tag());
        _AryRole.Add(copy);
    }
    return r;
}

bool TCICRoleCtrl::DeleteRoleData(int UniqCD)
{
    if (!Func_DeleteRole)
        cicMnuNoMethod("TCICRoleCtrl", "Func_DeleteRole");
    const bool r = Func_DeleteRole(UniqCD);
    if (TCICRole* role = _GetRoleFromUCD(UniqCD))
        _AryRole.Remove(role);
    return r;
}

bool TCICRoleCtrl::CopyDefaultRoleInf(TCICRole* DstRole)
{
    if (!Func_DefaultRoleMenuRead)
        cicMnuNoMethod("TCICRoleCtrl", "Func_DefaultRoleMenuRead");
    return Func_DefaultRoleMenuRead(DstRole);
}

// Takes over the source's UCD, name and order along with the rights, so DstRole carries the
// source's code afterwards. An unknown code leaves DstRole as it was.
void TCICRoleCtrl::CopyRoleInf(int SrcRoleUCD, TCICRole* DstRole)
{
    if (TCICRole* src = _GetRoleFromUCD(SrcRoleUCD))
        DstRole->Assign(src);
}

// Checks for an empty name, then for a name held by a role with another UCD, then for at least one
// right. A role can thus be saved again under its own name.
CicRoleValidateStat TCICRoleCtrl::Validate(TCICRole* Role)
{
    if (Role->RoleName().isEmpty())
        return rvRoleNameEmpty;
    for (int i = 0; i < _AryRole.Count(); ++i) {
        auto* r = static_cast<TCICRole*>(_AryRole.Get(i));
        if (r && r->UCD() != Role->UCD() && r->RoleName() == Role->RoleName())
            return rvRoleNameOverlap;
    }
    for (int i = 0; i < Role->MenuStatCnt(); ++i) {
        TCICRoleMenuStat* st = Role->_GetMenuStatFromIdx(i);
        // Any kind of right in any state other than cmcsNoCheck is enough, a partial one included.
        // rvNoReadChk is returned only if all three are off in every menu.
        if (st
            && (st->ReadChecked() != cmcsNoCheck || st->WriteChecked() != cmcsNoCheck
                || st->OutputChecked() != cmcsNoCheck))
            return rvNoErr;
    }
    return rvNoReadChk;
}

bool TCICRoleCtrl::ChageDispOrder(TCICRole* SrcRole, TCICRole* DstRole)
{
    const int o = SrcRole->DispOrder();
    SrcRole->SetDispOrder(DstRole->DispOrder());
    DstRole->SetDispOrder(o);
    bool r = UpsertRoleData(SrcRole);
    if (r)
        r = UpsertRoleData(DstRole);
    return r;
}

int TCICRoleCtrl::CompareRoleDispOrder(TObject* Item1, TObject* Item2)
{
    return static_cast<TCICRole*>(Item1)->DispOrder() - static_cast<TCICRole*>(Item2)->DispOrder();
}

// Sorts by the present order and closes the gaps: 2, 5, 9 becomes 1, 2, 3. Roles that already have
// the right number are not written, and the first failed write ends the loop.
bool TCICRoleCtrl::ReMakeDispOrder()
{
    _AryRole.Sort(&TCICRoleCtrl::CompareRoleDispOrder);
    for (int i = 0; i < _AryRole.Count(); ++i) {
        auto* r = static_cast<TCICRole*>(_AryRole.Get(i));
        if (r->DispOrder() != i + 1) {
            r->SetDispOrder(i + 1);
            if (!UpsertRoleData(r))
                return false;
        }
    }
    return true;
}

void TCICRoleCtrl::SortRoleList(const TssObjCompare& Compare)
{
    _AryRole.Sort(Compare);
}

TCICRole* TCICRoleCtrl::_GetRoleFromIdx(int Idx)
{
    return static_cast<TCICRole*>(_AryRole.Get(Idx));
}

TCICRole* TCICRoleCtrl::_GetRoleFromUCD(int UCD)
{
    for (int i = 0; i < _AryRole.Count(); ++i) {
        auto* r = static_cast<TCICRole*>(_AryRole.Get(i));
        if (r && r->UCD() == UCD)
            return r;
    }
    return nullptr;
}

TCICRole* TCICRoleCtrl::_GetRoleFromRoleName(const QString& RoleName)
{
    for (int i = 0; i < _AryRole.Count(); ++i) {
        auto* r = static_cast<TCICRole*>(_AryRole.Get(i));
        if (r && r->RoleName() == RoleName)
            return r;
    }
    return nullptr;
}

// ---- the menu selection tree -------------------------------------------------

TCICMenuSelStat::TCICMenuSelStat(TCICMenuSelStatList* OwnerList, int MenuUCD, int ParentMenuUCD, int Tag)
    : _OwnerList(OwnerList), _MenuUCD(MenuUCD), _ParentMenuUCD(ParentMenuUCD), _Tag(Tag)
{
}

// The selection tree has a single tick per menu, so the value goes to the children and then up to
// the parent without the rules for separate rights. An unchanged value returns at once, which ends
// the recursion in both directions.
void TCICMenuSelStat::SetChecked(CicMenuChkStat Value)
{
    if (Value == _Checked)
        return;
    // Set before any other entry is visited, because children and parent call back into this one.
    _Checked = Value;
    if (!_OwnerList)
        return;
    const int n = _OwnerList->MenuSelStatListCnt();
    if (Value != cmcsPartCheck)
        for (int i = 0; i < n; ++i) {
            TCICMenuSelStat* e = _OwnerList->_GetMenuSelStatFromIdx(i);
            if (e && e != this && e->_ParentMenuUCD == _MenuUCD)
                e->SetChecked(Value);
        }
    // A top-level entry finds no parent here, and the climb ends.
    TCICMenuSelStat* parent = _OwnerList->_GetMenuSelStatFromMenuUCD(_ParentMenuUCD);
    if (!parent || parent == this)
        return;
    cicMnuTally tally;
    for (int i = 0; i < n; ++i) {
        TCICMenuSelStat* e = _OwnerList->_GetMenuSelStatFromIdx(i);
        if (e && e->_ParentMenuUCD == parent->_MenuUCD)
            tally.Add(e->_Checked);
    }
    // While a parent passes a tick to two children, it turns partial after the first and full
    // again after the second, so it ends with the value that was set.
    if (tally.Any())
        parent->SetChecked(tally.Result());
}

// Takes a snapshot of the menus, one entry for each. Later changes to the menu controller do not
// reach this list, and a null controller gives an empty one.
TCICMenuSelStatList::TCICMenuSelStatList(TCICMenuCtrl* MenuCtrl)
{
    _AryMenuStat.SetIsOwner(true);
    if (!MenuCtrl)
        return;
    for (int i = 0; i < MenuCtrl->CICMenuCnt(); ++i) {
        TCICMenu* m = MenuCtrl->_GetCICMenu(i);
        if (m)
            _AryMenuStat.Add(new TCICMenuSelStat(this, m->MenuUCD, m->ParentMenuUCD, m->Tag));
    }
}

TCICMenuSelStatList::~TCICMenuSelStatList() = default;

int TCICMenuSelStatList::MenuSelStatListCnt()
{
    return _AryMenuStat.Count();
}

void TCICMenuSelStatList::ClearData()
{
    // Clears the ticks but keeps the entries. Going through SetChecked keeps parents and children
    // consistent at each step.
    for (int i = 0; i < _AryMenuStat.Count(); ++i)
        if (auto* e = static_cast<TCICMenuSelStat*>(_AryMenuStat.Get(i)))
            e->SetChecked(cmcsNoCheck);
}

// Lists fully ticked menus only. If one of two children is ticked, the child's code is written and
// the partial parent is left out; SetSelMenuUCDList restores the parent's partial state from the
// child.
void TCICMenuSelStatList::GetSelMenuUCDList(TStringList* UCDList)
{
    UCDList->Clear();
    for (int i = 0; i < _AryMenuStat.Count(); ++i) {
        auto* e = static_cast<TCICMenuSelStat*>(_AryMenuStat.Get(i));
        if (e && e->Checked() == cmcsCheck)
            UCDList->Add(QString::number(e->MenuUCD()));
    }
}

// Replaces the selection. Each code is ticked through SetChecked, so a parent's code also ticks
// everything below it. Text that is not a number and codes without an entry are skipped.
void TCICMenuSelStatList::SetSelMenuUCDList(const TStringList* UCDList)
{
    ClearData();
    for (int i = 0; i < UCDList->Count(); ++i) {
        bool ok = false;
        const int ucd = (*UCDList)[i].toInt(&ok);
        if (!ok)
            continue;
        if (TCICMenuSelStat* e = _GetMenuSelStatFromMenuUCD(ucd))
            e->SetChecked(cmcsCheck);
    }
}

TCICMenuSelStat* TCICMenuSelStatList::_GetMenuSelStatFromIdx(int Idx)
{
    return static_cast<TCICMenuSelStat*>(_AryMenuStat.Get(Idx));
}

TCICMenuSelStat* TCICMenuSelStatList::_GetMenuSelStatFromMenuUCD(int MenuUCD)
{
    for (int i = 0; i < _AryMenuStat.Count(); ++i) {
        auto* e = static_cast<TCICMenuSelStat*>(_AryMenuStat.Get(i));
        if (e && e->MenuUCD() == MenuUCD)
            return e;
    }
    return nullptr;
}

// ---- TCICManager: rights -------------------------------------------------------

CicMenuChkKinds TCICManager::IsMenuExecOK(const TCICUser* User, int MenuUCD, TDateTime NowDt)
{
    CicMenuChkKinds r;
    // No user, a time at which the user may not operate, or an unknown role all return the set
    // before any right has been included.
    if (!User || !IsOperationTimeOK(User, NowDt))
        return r;
    TCICRole* role = _CICRoleCtrl->_GetRoleFromUCD(User->RoleUCD);
    if (!role)
        return r;
    // Each right is looked up separately, so the result can hold read without write. Only full
    // ticks count, as IsMenuChecked requires.
    for (CicMenuChkKind k : {cmckRead, cmckWrite, cmckOutput})
        if (role->IsMenuChecked(MenuUCD, k))
            r.Include(k);
    return r;
}

QString TCICManager::GetRoleName(int RoleUCD)
{
    TCICRole* role = _CICRoleCtrl->_GetRoleFromUCD(RoleUCD);
    // An unknown code gives an empty string, so callers can show the result without testing for a
    // missing role.
    return role ? role->RoleName() : QString();
}
