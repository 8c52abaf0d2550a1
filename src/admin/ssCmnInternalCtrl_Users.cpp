// Security policy, users and the manager's login and password rules.
#include "admin/ssCmnInternalCtrl.h"

#include "util/ssStrUtils.h"

#include <QtGlobal>
#include <new>
#include <cmath>

namespace {

[[noreturn]] void cicUsrNoMethod(const char* ClassName, const char* Property)
{
    throw ECICMethodNoErr(QString::fromLatin1(ClassName) + QStringLiteral("クラス:") + QString::fromLatin1(Property)
                          + QStringLiteral("が割り当てられていません。"));
}

// A date-time value in whole milliseconds, so that window tests compare to
// the millisecond and carry across midnight and days without rounding drift.
qint64 cicUsrMs(TDateTime Dt)
{
    return static_cast<qint64>(std::llround(Dt * 86400000.0));
}

// Now < Base + Minutes minutes.
bool cicUsrIsWithinMinutes(int Minutes, TDateTime Base, TDateTime Now)
{
    return cicUsrMs(Now) < cicUsrMs(Base) + static_cast<qint64>(Minutes) * 60000;
}

// Base + Days days <= Now.
bool cicUsrDaysPassed(TDateTime Base, int Days, TDateTime Now)
{
    return cicUsrMs(Base) + static_cast<qint64>(Days) * 86400000 <= cicUsrMs(Now);
}

void cicUsrFillDefaultSymbols(TStringList& List)
{
    List.Clear();
    for (const QString& s : TCICSecurityPolicy::DefaultSymbols())
        List.Add(s);
}

} // namespace

// ---- TCICSecurityPolicy ------------------------------------------------------

TCICSecurityPolicy::TCICSecurityPolicy()
{
    CharSet_Symbol.CaseSensitive = true;
    CharSet_Symbol.Duplicates = TDuplicates::dupAccept;
    ClearData();
}

TCICSecurityPolicy::~TCICSecurityPolicy() = default;

QStringList TCICSecurityPolicy::DefaultSymbols()
{
    QStringList r;
    for (char16_t c = 0x20; c <= 0x2F; ++c)
        r << QString(QChar(c));
    r << QStringLiteral(";") << QStringLiteral(":");
    for (char16_t c = 0x3C; c <= 0x40; ++c)
        r << QString(QChar(c));
    for (char16_t c = 0x5B; c <= 0x60; ++c)
        r << QString(QChar(c));
    for (char16_t c = 0x7B; c <= 0x7E; ++c)
        r << QString(QChar(c));
    for (char16_t c : {u'\xFF61', u'\xFF62', u'\xFF63', u'\xFF64', u'\xFF65', u'\xFF9E', u'\xFF9F'})
        r << QString(QChar(c));
    return r;
}

void TCICSecurityPolicy::ClearData()
{
    cicUsrFillDefaultSymbols(CharSet_Symbol);
    IsPwKindRestriction = false;
    PwKinds.Clear();
    IsPwMinlengthRestriction = false;
    PwMinlength = 1;
    IsPwRegularChange = false;
    PwRegularChangeDay = 1;
    IsPwRegularChangeNotify = false;
    PwRegularChangeNotifiDay = 1;
    IsPwNotReuse = false;
    PwNotReuseCnt = 1;
    IsPwNotChange = false;
    PwNotChangeDay = 1;
    IsPwFirstChange = false;
    IsLockoutExec = false;
    LockoutStartCnt = 1;
    IsLockoutAutoRelease = false;
    LockoutAutoReleaseMinute = 1;
    IsLockoutStartCntAutoClear = false;
    LockoutStartCntAutoClearMinute = 1;
    Tag = 0;
}

void TCICSecurityPolicy::SetCharSet_Symbol(const TStringList& CharSet)
{
    if (&CharSet == &CharSet_Symbol)
        return;
    CharSet_Symbol.Clear();
    for (int i = 0; i < CharSet.Count(); ++i)
        CharSet_Symbol.Add(CharSet[i]);
}

bool TCICSecurityPolicy::RefreshData()
{
    if (!Func_PolDataRead)
        cicUsrNoMethod("TCICSecurityPolicy", "Func_DataRead");
    return Func_PolDataRead(this);
}

bool TCICSecurityPolicy::UpsertData()
{
    if (!Func_PolDataWrite)
        cicUsrNoMethod("TCICSecurityPolicy", "Func_DataWrite");
    return Func_PolDataWrite(this);
}

// ---- TCICUser ----------------------------------------------------------------

TCICUser::TCICUser()
{
    PWHashHist.CaseSensitive = true;
    PWHashHist.Duplicates = TDuplicates::dupAccept;
    ClearData();
}

TCICUser::~TCICUser() = default;

void TCICUser::ClearData()
{
    Ucd = -1;
    PWHash.clear();
    PWHashHist.Clear();
    UserID.clear();
    DispOrder = -1;
    LastLoginFail = 0;
    _bPWHistInsert = false;
    LastPWChange = 0;
    LoginFailCnt = 0;
    WithoutUsetime = false;
    WithoutPWTimelimit = false;
    PwResetComplsion = cprNone;
    RoleUCD = -1;
    LoginOK = true;
    Tag = 0;
}

void TCICUser::Assign(const TCICUser* Source)
{
    if (!Source || Source == this)
        return;
    Ucd = Source->Ucd;
    PWHash = Source->PWHash;
    PWHashHist.Clear();
    for (int i = 0; i < Source->PWHashHist.Count(); ++i)
        PWHashHist.Add(Source->PWHashHist[i]);
    UserID = Source->UserID;
    DispOrder = Source->DispOrder;
    LastLoginFail = Source->LastLoginFail;
    _bPWHistInsert = Source->_bPWHistInsert;
    LastPWChange = Source->LastPWChange;
    LoginFailCnt = Source->LoginFailCnt;
    WithoutUsetime = Source->WithoutUsetime;
    WithoutPWTimelimit = Source->WithoutPWTimelimit;
    PwResetComplsion = Source->PwResetComplsion;
    RoleUCD = Source->RoleUCD;
    LoginOK = Source->LoginOK;
    Tag = Source->Tag;
}

// ---- TCICUserCtrl -----------------------------------------------------------

TCICUserCtrl::TCICUserCtrl()
{
    _AryUser.SetIsOwner(true);
    _slAllowUserIDChar.CaseSensitive = true;
    _slAllowUserIDChar.Duplicates = TDuplicates::dupAccept;
    ClearData();
}

TCICUserCtrl::~TCICUserCtrl() = default;

int TCICUserCtrl::UserCnt()
{
    return _AryUser.Count();
}

void TCICUserCtrl::ClearData()
{
    _AryUser.Clear();
    Tag = 0;
    _slAllowUserIDChar.Clear();
    for (char16_t c = u'a'; c <= u'z'; ++c)
        _slAllowUserIDChar.Add(QString(QChar(c)));
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        _slAllowUserIDChar.Add(QString(QChar(c)));
    for (char16_t c = u'0'; c <= u'9'; ++c)
        _slAllowUserIDChar.Add(QString(QChar(c)));
    for (const QString& s : TCICSecurityPolicy::DefaultSymbols())
        _slAllowUserIDChar.Add(s);
}

void TCICUserCtrl::SetAllowUserIDCharSet(const TStringList& AllowUserIDCharSet)
{
    if (&AllowUserIDCharSet == &_slAllowUserIDChar)
        return;
    _slAllowUserIDChar.Clear();
    for (int i = 0; i < AllowUserIDCharSet.Count(); ++i)
        _slAllowUserIDChar.Add(AllowUserIDCharSet[i]);
}

bool TCICUserCtrl::RefreshUserData()
{
    if (!Func_UserListRead)
        cicUsrNoMethod("TCICUserCtrl", "Func_UserListRead");
    return Func_UserListRead(this, &_AryUser);
}

bool TCICUserCtrl::UpsertUserData(TCICUser* User)
{
    if (!Func_UserDataWrite)
        cicUsrNoMethod("TCICUserCtrl", "Func_USerDataWrite");
    const bool r = Func_UserDataWrite(User, User->PWHistInsert());
    // The store gives a new user its Ucd; a user already listed is left as
    // it is (callers edit the listed objects themselves).
    if (!_GetUserDataFromUCD(User->Ucd)) {
        auto* copy = new TCICUser;
        copy->Assign(User);
        _AryUser.Add(copy);
    }
    return r;
}

bool TCICUserCtrl::DeleteUserData(int UniqCD)
{
    if (!Func_UserDelete)
        cicUsrNoMethod("TCICUserCtrl", "Func_UserDelete");
    const bool r = Func_UserDelete(UniqCD);
    if (TCICUser* u = _GetUserDataFromUCD(UniqCD))
        _AryUser.Remove(u);
    return r;
}

CicUserValidateStat TCICUserCtrl::Validate(const TCICUser* User)
{
    if (User->UserID.isEmpty())
        return uvUserIDEmpty;
    for (int i = 0; i < _AryUser.Count(); ++i) {
        auto* u = static_cast<TCICUser*>(_AryUser.Get(i));
        if (u && u->Ucd != User->Ucd && u->UserID == User->UserID)
            return uvUserIDOverlap;
    }
    return uvNoErr;
}

bool TCICUserCtrl::IsUserIDCharOK(const QString& UserID) const
{
    for (QChar c : UserID) {
        bool found = false;
        for (int i = 0; i < _slAllowUserIDChar.Count() && !found; ++i)
            found = _slAllowUserIDChar[i] == QString(c);
        if (!found)
            return false;
    }
    return true;
}

bool TCICUserCtrl::ChageDispOrder(TCICUser* SrcUser, TCICUser* DstUser)
{
    const int o = SrcUser->DispOrder;
    SrcUser->DispOrder = DstUser->DispOrder;
    DstUser->DispOrder = o;
    bool r = UpsertUserData(SrcUser);
    if (r)
        r = UpsertUserData(DstUser);
    return r;
}

int TCICUserCtrl::CompareUserDispOrder(TObject* Item1, TObject* Item2)
{
    return static_cast<TCICUser*>(Item1)->DispOrder - static_cast<TCICUser*>(Item2)->DispOrder;
}

bool TCICUserCtrl::ReMakeDispOrder()
{
    _AryUser.Sort(&TCICUserCtrl::CompareUserDispOrder);
    for (int i = 0; i < _AryUser.Count(); ++i) {
        auto* u = static_cast<TCICUser*>(_AryUser.Get(i));
        if (u->DispOrder != i + 1) {
            u->DispOrder = i + 1;
            if (!UpsertUserData(u))
                return false;
        }
    }
    return true;
}

void TCICUserCtrl::SortUserList(const TssObjCompare& Compare)
{
    _AryUser.Sort(Compare);
}

TCICUser* TCICUserCtrl::_GetUserDataFromIdx(int Idx)
{
    return static_cast<TCICUser*>(_AryUser.Get(Idx));
}

TCICUser* TCICUserCtrl::_GetUserDataFromUserID(const QString& UserID)
{
    for (int i = 0; i < _AryUser.Count(); ++i) {
        auto* u = static_cast<TCICUser*>(_AryUser.Get(i));
        if (u && u->UserID == UserID)
            return u;
    }
    return nullptr;
}

TCICUser* TCICUserCtrl::_GetUserDataFromUCD(int UCD)
{
    for (int i = 0; i < _AryUser.Count(); ++i) {
        auto* u = static_cast<TCICUser*>(_AryUser.Get(i));
        if (u && u->Ucd == UCD)
            return u;
    }
    return nullptr;
}

// ---- TCICManager: creation ----------------------------------------------

TCICManager::TCICManager()
{
    _CICSecurityPolicy = new TCICSecurityPolicy;
    _CICOperationTimeCtrl = new TCICOperationTimeCtrl;
    _CICUserCtrl = new TCICUserCtrl;
    _CICMenuCtrl = new TCICMenuCtrl;
    _CICRoleCtrl = new TCICRoleCtrl;
    _CICLogCtrl = new TCICLogCtrl;
    _LoginUserUCD = -1;
    _BuiltInAdmin = new TCICUser;
    _BuiltInAdmin->Ucd = BuiltInAdminUCD;
    _BuiltInAdmin->UserID = BuiltInAdminUserID();
    // Until the setting is read the administrator has the delivered value,
    // which the first login must change.
    _BuiltInAdmin->PWHash = GetHash(BuiltInAdminDefaultPassword());
    _BuiltInAdmin->PwResetComplsion = cprFirstChg;
    _sBuiltInStoredHash = _BuiltInAdmin->PWHash;
}

TCICManager::~TCICManager()
{
    delete _BuiltInAdmin;
    delete _CICLogCtrl;
    delete _CICRoleCtrl;
    delete _CICMenuCtrl;
    delete _CICUserCtrl;
    delete _CICOperationTimeCtrl;
    delete _CICSecurityPolicy;
}

TCICUser* TCICManager::LoginUser()
{
    if (_LoginUserUCD == BuiltInAdminUCD)
        return _BuiltInAdmin;
    return _CICUserCtrl->_GetUserDataFromUCD(_LoginUserUCD);
}

// ---- TCICManager: login ------------------------------------------------------

bool TCICManager::StoreUser(TCICUser* User)
{
    if (User != _BuiltInAdmin)
        return _CICUserCtrl->UpsertUserData(User);
    // The administrator lives in a setting that holds only its hash; its
    // failure count stays in memory.
    if (User->PWHash == _sBuiltInStoredHash)
        return true;
    if (!Func_BuiltInPWWrite)
        cicUsrNoMethod("TCICManager", "Func_BuiltInPWWrite");
    const bool r = Func_BuiltInPWWrite(User->PWHash);
    if (r)
        _sBuiltInStoredHash = User->PWHash;
    return r;
}

bool TCICManager::IsCredMatch(const QString& StoredHash, const QString& Cred, TCICLoginCredKind Kind) const
{
    return Kind == lckDigest ? IsDigestMatch(StoredHash, Cred) : IsPWMatch(StoredHash, Cred);
}

bool TCICManager::DoLogin(TCICUser* User, const QString& Cred, TCICLoginCredKind Kind, TDateTime NowDt,
                          bool AskPasswordChange)
{
    if (IsLockOutNow(User, NowDt)) {
        if (OnLoginLockOut)
            OnLoginLockOut();
        return false;
    }
    // A stopped user fails without the password being looked at.
    const bool ok = User->LoginOK && IsCredMatch(User->PWHash, Cred, Kind);
    if (ok) {
        User->LoginFailCnt = 0;
        User->LastLoginFail = 0;
        if (IsPWHashUpgradeNeeded(User->PWHash)) {
            // A hash that cannot be made now (no memory) is made at a later
            // login; the old one still checks.
            try {
                User->PWHash = MakePWHashFromDigest(Kind == lckDigest ? Cred : GetHash(Cred));
                _bLoginHashUpgraded = true;
            } catch (const std::bad_alloc&) {
            }
        }
    } else {
        User->LoginFailCnt = User->LoginFailCnt + 1;
        User->LastLoginFail = NowDt;
    }
    StoreUser(User); // its result is ignored: the count stays in memory
    if (!ok) {
        if (OnLoginPWWrong)
            OnLoginPWWrong();
        return false;
    }
    _LoginUserUCD = User->Ucd;

    if (!AskPasswordChange) {
        // Nothing to ask the change of.
    } else if (User->PwResetComplsion != cprNone) {
        bool changed = false;
        if (OnLoginPWTimeLimit)
            OnLoginPWTimeLimit(cpsNextChg, changed);
        if (!changed)
            return false;
    } else if (IsPWTimeLimitOver(User, NowDt)) {
        bool changed = false;
        if (OnLoginPWTimeLimit)
            OnLoginPWTimeLimit(cpsPWTimeLimit, changed);
        if (!changed)
            return false;
    } else if (IsPWTimeLimitNotice(User, NowDt)) {
        if (OnLoginPWTimeLimitNotify)
            OnLoginPWTimeLimitNotify(User->LastPWChange + _CICSecurityPolicy->PwRegularChangeDay);
    }
    return IsOperationTimeOK(User, NowDt);
}

bool TCICManager::UserLogin(const QString& UserID, const QString& PassWord, TDateTime NowDt)
{
    _LoginUserUCD = -1;
    _bLoginHashUpgraded = false;
    TCICUser* user = _CICUserCtrl->_GetUserDataFromUserID(UserID);
    if (!user) {
        if (OnLoginPWWrong)
            OnLoginPWWrong();
        return false;
    }
    return DoLogin(user, PassWord, lckPassWord, NowDt);
}

bool TCICManager::UserLoginByDigest(const QString& UserID, const QString& Digest, TDateTime NowDt,
                                    bool AskPasswordChange)
{
    _LoginUserUCD = -1;
    _bLoginHashUpgraded = false;
    TCICUser* user = _CICUserCtrl->_GetUserDataFromUserID(UserID);
    if (!user) {
        if (OnLoginPWWrong)
            OnLoginPWWrong();
        return false;
    }
    return DoLogin(user, Digest, lckDigest, NowDt, AskPasswordChange);
}

bool TCICManager::IsLockOutNow(TCICUser* User, TDateTime NowDt)
{
    const TCICSecurityPolicy& pol = *_CICSecurityPolicy;
    if (!pol.IsLockoutExec)
        return false;
    if (User->LoginFailCnt < pol.LockoutStartCnt)
        return false;
    // A locked count resets once its window has passed; below the limit the
    // count stands until a login succeeds.
    if (pol.IsLockoutStartCntAutoClear
        && !cicUsrIsWithinMinutes(pol.LockoutStartCntAutoClearMinute, User->LastLoginFail, NowDt)) {
        User->LoginFailCnt = 0;
        User->LastLoginFail = 0;
        return false;
    }
    if (pol.IsLockoutAutoRelease)
        return cicUsrIsWithinMinutes(pol.LockoutAutoReleaseMinute, User->LastLoginFail, NowDt);
    return true;
}

bool TCICManager::LockOutForceRelease(TCICUser* User)
{
    User->LoginFailCnt = 0;
    return StoreUser(User);
}

bool TCICManager::IsPWTimeLimitOver(const TCICUser* User, TDateTime NowDt)
{
    const TCICSecurityPolicy& pol = *_CICSecurityPolicy;
    return pol.IsPwRegularChange && !User->WithoutPWTimelimit
        && cicUsrDaysPassed(User->LastPWChange, pol.PwRegularChangeDay, NowDt);
}

bool TCICManager::IsPWTimeLimitNotice(const TCICUser* User, TDateTime NowDt)
{
    const TCICSecurityPolicy& pol = *_CICSecurityPolicy;
    return pol.IsPwRegularChangeNotify && !User->WithoutPWTimelimit
        && cicUsrDaysPassed(User->LastPWChange, pol.PwRegularChangeDay - pol.PwRegularChangeNotifiDay, NowDt);
}

// ---- TCICManager: password policy and change ---------------------------------

CicPWErr TCICManager::IsSatisfyPWPol_CharKind(const QString& PassWord)
{
    const TCICSecurityPolicy& pol = *_CICSecurityPolicy;
    if (pol.IsPwMinlengthRestriction && PassWord.size() < pol.PwMinlength)
        return cpeLength;
    if (!pol.IsPwKindRestriction)
        return cpeNoErr;
    bool cap = false, small = false, num = false, sym = false;
    for (QChar c : PassWord) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            cap = true;
        else if (u >= u'a' && u <= u'z')
            small = true;
        else if (u >= u'0' && u <= u'9')
            num = true;
        if (!sym) {
            const QString one(c);
            for (int i = 0; i < pol.CharSet_Symbol.Count() && !sym; ++i)
                sym = pol.CharSet_Symbol[i] == one;
        }
    }
    if ((pol.PwKinds.Contains(pkAlphabetCap) && !cap) || (pol.PwKinds.Contains(pkAlphabetSmall) && !small)
        || (pol.PwKinds.Contains(pkNumeral) && !num) || (pol.PwKinds.Contains(pkSymbol) && !sym))
        return cpeCharKind;
    return cpeNoErr;
}

CicPWErr TCICManager::IsSatisfyPWPol_OldPW(const TCICUser* CICUser, const QString& PassWord)
{
    const TCICSecurityPolicy& pol = *_CICSecurityPolicy;
    if (!pol.IsPwNotReuse || !CICUser)
        return cpeNoErr;
    const int n = qMin(pol.PwNotReuseCnt, CICUser->PWHashHist.Count());
    if (n <= 0)
        return cpeNoErr;
    // Salted entries cannot be compared as texts: each is verified.
    const QString digest = GetHash(PassWord);
    for (int i = 0; i < n; ++i)
        if (IsDigestMatch(CICUser->PWHashHist[i], digest))
            return cpeReUse;
    return cpeNoErr;
}

bool TCICManager::UserPWChange(TCICUser* User, const QString& OldPW, const QString& NewPW, TDateTime NowDt)
{
    CicPWErr err = IsSatisfyPWPol_CharKind(NewPW);
    if (err == cpeNoErr)
        err = IsSatisfyPWPol_OldPW(User, NewPW);
    // The administrator's delivered password is known to everybody.
    if (err == cpeNoErr && User == _BuiltInAdmin && NewPW == BuiltInAdminDefaultPassword())
        err = cpeReUse;
    if (err != cpeNoErr) {
        if (OnPWChgNewPWNotPolicy)
            OnPWChgNewPWNotPolicy(err);
        return false;
    }
    if (!IsPWMatch(User->PWHash, OldPW)) {
        if (OnPWChgOldPWWrong)
            OnPWChgOldPWWrong();
        return false;
    }
    const QString hash = MakePWHash(NewPW);
    User->PWHash = hash;
    User->LastPWChange = NowDt;
    User->PwResetComplsion = cprNone;
    User->_bPWHistInsert = true;
    User->PWHashHist.Insert(0, hash);
    bool r = false;
    try {
        r = StoreUser(User);
    } catch (...) {
        User->_bPWHistInsert = false;
        throw;
    }
    User->_bPWHistInsert = false;
    return r;
}

QString TCICManager::GetPWPolDispStr_CharKind()
{
    const TCICSecurityPolicy& pol = *_CICSecurityPolicy;
    if (!pol.IsPwKindRestriction)
        return QString();
    QString s;
    const bool cap = pol.PwKinds.Contains(pkAlphabetCap);
    const bool small = pol.PwKinds.Contains(pkAlphabetSmall);
    if (cap && small)
        s = QStringLiteral("英字(小文字・大文字)");
    else if (cap)
        s = QStringLiteral("英字(大文字)");
    else if (small)
        s = QStringLiteral("英字(小文字)");
    if (pol.PwKinds.Contains(pkNumeral)) {
        if (!s.isEmpty())
            s += QStringLiteral("、");
        s += QStringLiteral("数字");
    }
    if (pol.PwKinds.Contains(pkSymbol)) {
        if (!s.isEmpty())
            s += QStringLiteral("、");
        s += QStringLiteral("記号");
    }
    return s;
}

TStringList* TCICManager::GetPWPolDispStrings()
{
    const TCICSecurityPolicy& pol = *_CICSecurityPolicy;
    auto* list = new TStringList;
    list->Duplicates = TDuplicates::dupAccept;
    int no = 0;
    auto number = [&no]() { return ToZenkaku(QString::number(++no)); };
    if (pol.IsPwMinlengthRestriction)
        list->Add(number() + QStringLiteral("．文字数は") + QString::number(pol.PwMinlength)
                  + QStringLiteral("文字以上としてください。"));
    if (pol.IsPwKindRestriction)
        list->Add(number() + QStringLiteral("．") + GetPWPolDispStr_CharKind()
                  + QStringLiteral("が混在している必要があります。"));
    if (pol.IsPwNotReuse)
        list->Add(number() + QStringLiteral("．過去に使用したパスワード(") + QString::number(pol.PwNotReuseCnt)
                  + QStringLiteral("回分)は使用できません。"));
    return list;
}

QString TCICManager::CicWeekToStr(CicWeek Source)
{
    static const char16_t* const names[7] = {u"月", u"火", u"水", u"木", u"金", u"土", u"日"};
    const int i = static_cast<int>(Source);
    if (i < 0 || i > 6)
        return QString();
    return QString::fromUtf16(names[i]);
}

// ---- TCICManager: the built-in administrator ---------------------------------

bool TCICManager::RefreshBuiltInAdmin()
{
    if (!Func_BuiltInPWRead)
        cicUsrNoMethod("TCICManager", "Func_BuiltInPWRead");
    QString stored;
    const bool r = Func_BuiltInPWRead(stored);
    if (r && !stored.isEmpty()) {
        _BuiltInAdmin->PWHash = stored;
        _sBuiltInStoredHash = stored;
    } else {
        // Never written: the delivered value.
        _BuiltInAdmin->PWHash = GetHash(BuiltInAdminDefaultPassword());
        _sBuiltInStoredHash = _BuiltInAdmin->PWHash; // nothing to write until it changes
    }
    _BuiltInAdmin->PwResetComplsion = IsBuiltInAdminPWDefault() ? cprFirstChg : cprNone;
    return r;
}

bool TCICManager::IsBuiltInAdminPWDefault()
{
    return IsPWMatch(_BuiltInAdmin->PWHash, BuiltInAdminDefaultPassword());
}

bool TCICManager::BuiltInAdminLogin(const QString& PassWord, TDateTime NowDt)
{
    _LoginUserUCD = -1;
    _bLoginHashUpgraded = false;
    if (IsBuiltInAdminPWDefault())
        _BuiltInAdmin->PwResetComplsion = cprFirstChg;
    return DoLogin(_BuiltInAdmin, PassWord, lckPassWord, NowDt);
}
