#pragma once
// The internal-control model: plain classes that hold, in memory, who may
// work and how - the password and lock-out policy, the users, the operating
// hours, the menus, the roles with their menu rights and the operation log -
// together with the rules (login checks and their order, lock-out, password
// ageing, password policy, password change, menu execution check, password
// hash). No database code lives here: every load and store goes through the
// Func_... callbacks that the store module binds; an unassigned one raises
// ECICMethodNoErr "<class>クラス:<property>が割り当てられていません。".
// A store operation (Upsert..., Delete..., Insert...) runs its callback
// first; its result is the operation's result, and the in-memory list is
// updated whatever that result was.
//
// Password hashes. Stored hashes are Argon2id in the library's own text form
// ("$argon2id$v=19$m=...,t=...,p=1$<salt>$<key>"), taken over the legacy
// digest of the password (GetHash: MD5 of the Shift-JIS bytes, 32 lower-case
// hex digits). Hashing the digest rather than the plain text keeps the
// launcher hand-over working: it carries only the digest, and the digest can
// be checked against the stored hash without the password. Two older forms
// are still accepted and replaced by an Argon2id hash at the next successful
// login (LoginHashUpgraded): 32 hex digits, the legacy digest itself, and
// "pbkdf2$<iterations>$<salt-hex>$<key-hex>", PBKDF2-HMAC-SHA256 over the
// digest.
#include "platform/vcl/Classes.h"
#include "util/ssList.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>

using TDateTime = double;
using TColor = std::int32_t; // as platform/vcl/Graphics.h

class TCICSecurityPolicy;
class TCICUser;
class TCICUserCtrl;
class TCICMenu;
class TCICMenuCtrl;
class TCICRoleMenuStat;
class TCICRole;
class TCICRoleCtrl;
class TCICMenuSelStat;
class TCICMenuSelStatList;
class TCICOperationTime;
class TCICOperationTime_Std;
class TCICOperationTime_Spc;
class TCICOperationTimeCtrl;
class TCICLog;
class TCICLogCtrl;
class TCICLogFilter;
class TCICLogFilterCtrl;
class TCICManager;

// ---- the exception -------------------------------------------------------

// A callback that an operation needs is not assigned.
class ECICMethodNoErr : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("ECICMethodNoErr"); }
};

// ---- enumerations ---------------------------------------------------------

enum CicPWErr { cpeNoErr = 0, cpeLength = 1, cpeCharKind = 2, cpeReUse = 3 };
enum CicPWChgStat { cpsNextChg = 0, cpsPWTimeLimit = 1 };
enum CicPWResetStat { cprNone = 0, cprFirstChg = 1, cprForceChg = 2 };
enum CicPwKind { pkAlphabetCap = 0, pkAlphabetSmall = 1, pkNumeral = 2, pkSymbol = 3 };
enum CicUserValidateStat { uvNoErr = 0, uvUserIDEmpty = 1, uvUserIDOverlap = 2 };
enum CicWeek { cwMonday = 0, cwTuesday, cwWednesday, cwThursday, cwFriday, cwSaturday, cwSunday };
enum CicMenuChkKind { cmckRead = 0, cmckWrite = 1, cmckOutput = 2 };
enum CicMenuChkStat { cmcsCheck = 0, cmcsNoCheck = 1, cmcsPartCheck = 2 };
enum CicMenuKind { cmkNormal = 0, cmkInput = 1, cmkOutput = 2, cmkBoth = 3 };
enum CicMenuChildChkStat { cmccsExist = 0, cmccsNoExist = 1, cmccsNoCheck = 2 };
enum CicRoleValidateStat { rvNoErr = 0, rvRoleNameEmpty = 1, rvRoleNameOverlap = 2, rvNoReadChk = 3 };
// The answer of TCICLogFilterCtrl::Validate.
enum CicLogFilterValidateStat { lvNoErr = 0, lvFilterNameOverlap = 1, lvNoProcSelect = 2, lvFilterNameEmpty = 3 };
enum CicOperationStat { cosStdStart = 0, cosSpcStart = 1, cosStop = 2 };
enum CICLogDispOrder {
    ldoLogDtAsc = 0, ldoUserIDAsc, ldoPCNameAsc, ldoMenuNameAsc, ldoProcNameAsc, ldoNoteAsc,
    ldoLogDtDsc, ldoUserIDDsc, ldoPCNameDsc, ldoMenuNameDsc, ldoProcNameDsc, ldoNoteDsc
};

// A set of a small enumeration (values 0..31), as the Pascal set types.
template <typename E>
class TCICSet {
public:
    TCICSet() = default;
    TCICSet(std::initializer_list<E> l) { for (E e : l) Include(e); }
    bool Contains(E e) const { return (FBits & Bit(e)) != 0; }
    void Include(E e) { FBits |= Bit(e); }
    void Exclude(E e) { FBits &= ~Bit(e); }
    TCICSet& operator<<(E e) { Include(e); return *this; }
    TCICSet& operator>>(E e) { Exclude(e); return *this; }
    bool Empty() const { return FBits == 0; }
    void Clear() { FBits = 0; }
    bool operator==(const TCICSet&) const = default;
private:
    static std::uint32_t Bit(E e) { return 1u << static_cast<unsigned>(e); }
    std::uint32_t FBits = 0;
};
using CicPwKinds = TCICSet<CicPwKind>;
using CicMenuChkKinds = TCICSet<CicMenuChkKind>;

// ---- callback and event types ---------------------------------------------

using TSecpolDataRWFunc = std::function<bool(TCICSecurityPolicy* SecurityPolicy)>;
using TUserDeleteFunc = std::function<bool(int UniqCD)>;
using TUserListDataReadFunc = std::function<bool(TCICUserCtrl* UserCtrl, TssArray* AryUser)>;
// PWHistInst: the store must add User->PWHash to the stored history.
using TUserDataWriteFunc = std::function<bool(TCICUser* User, bool PWHistInst)>;
using TOptimeDataReadFunc = std::function<bool(TCICOperationTimeCtrl* OperationTimeCtrl, TssArray* ArySpcData)>;
using TOptimeStdDataWriteFunc = std::function<bool(TCICOperationTimeCtrl* OperationTimeCtrl)>;
using TOptimeSpcDataWriteFunc = std::function<bool(TCICOperationTimeCtrl* OperationTimeCtrl, TCICOperationTime_Spc* OperationTime_Spc)>;
using TOptimeSpcDataDelFunc = std::function<bool(TCICOperationTimeCtrl* OperationTimeCtrl, TDateTime TargetDt)>;
using TMenuListReadFunc = std::function<bool(TssArray* AryMenu)>;
using TRoleListReadFunc = std::function<bool(TCICRoleCtrl* RoleCtrl, TssArray* AryRole)>;
using TRoleDeleteFunc = std::function<bool(int UniqCD)>;
using TRoleRWFunc = std::function<bool(TCICRole* Role)>;
using TLogListReadFunc = std::function<bool(TCICLogCtrl* LogCtrl, TssList* LstLog, TDateTime StartDate, TDateTime EndDate,
                                            CICLogDispOrder DispOrder, int Tag)>;
using TLogWriteFunc = std::function<bool(TCICLog* LogData)>;
// The log search-pattern store: read fills AryFilter (new TCICLogFilter
// items, owned by the array) and the two choice lists; write gives a new
// pattern its UCD and DispOrder.
using TLogFilterListReadFunc = std::function<bool(TCICLogFilterCtrl* FilterCtrl, TssArray* AryFilter,
                                                  TStringList* UserIDList, TStringList* ComputerNameList)>;
using TLogFilterWriteFunc = std::function<bool(TCICLogFilter* FilterData)>;
using TLogFilterDeleteFunc = std::function<bool(int FilterUCD)>;
// The built-in administrator password setting: read answers the stored hash
// (empty when the setting was never written), write stores a new hash.
using TBuiltInPWReadFunc = std::function<bool(QString& StoredHash)>;
using TBuiltInPWWriteFunc = std::function<bool(const QString& StoredHash)>;

using TUserLoginEventA = std::function<void()>;
using TUserLoginEventB = std::function<void(TDateTime TimeLimit)>;
using TUserLoginEventC = std::function<void(CicPWChgStat ChgStat, bool& PWChenged)>;
using TUserPWChgEventA = std::function<void()>;
using TUserPWChgEventB = std::function<void(CicPWErr PWErr)>;
using TOptimeEventA = std::function<void()>;
using TOptimeEventB = std::function<void(TDateTime EndDt)>;
// The last word on one log record during filtering (log search patterns):
// Accept starts with the filter's answer.
using TOnAfterLogFilter = std::function<void(TCICLog* LogData, bool& Accept)>;

// ---- security policy ------------------------------------------------------

class TCICSecurityPolicy : public TObject {
public:
    TCICSecurityPolicy();
    ~TCICSecurityPolicy() override;

    TStringList CharSet_Symbol;
    bool IsPwKindRestriction = false;
    CicPwKinds PwKinds;
    bool IsPwMinlengthRestriction = false;
    int PwMinlength = 1;
    bool IsPwRegularChange = false;
    int PwRegularChangeDay = 1;
    bool IsPwRegularChangeNotify = false;
    int PwRegularChangeNotifiDay = 1;
    bool IsPwNotReuse = false;
    int PwNotReuseCnt = 1;
    bool IsPwNotChange = false;
    int PwNotChangeDay = 1;
    bool IsPwFirstChange = false;
    bool IsLockoutExec = false;
    int LockoutStartCnt = 1;
    bool IsLockoutAutoRelease = false;
    int LockoutAutoReleaseMinute = 1;
    bool IsLockoutStartCntAutoClear = false;
    int LockoutStartCntAutoClearMinute = 1;
    int Tag = 0;
    TSecpolDataRWFunc Func_PolDataRead;
    TSecpolDataRWFunc Func_PolDataWrite;

    void ClearData();
    void SetCharSet_Symbol(const TStringList& CharSet);
    bool RefreshData();
    bool UpsertData();

    // The 40 default symbol characters, in their order.
    static QStringList DefaultSymbols();
};

// ---- users ----------------------------------------------------------------

class TCICUser : public TObject {
public:
    TCICUser();
    ~TCICUser() override;

    int Ucd = -1;
    QString PWHash;
    TStringList PWHashHist; // newest first
    QString UserID;
    int DispOrder = -1;
    TDateTime LastLoginFail = 0;
    TDateTime LastPWChange = 0;
    int LoginFailCnt = 0;
    bool WithoutUsetime = false;
    bool WithoutPWTimelimit = false;
    CicPWResetStat PwResetComplsion = cprNone;
    int RoleUCD = -1;
    bool LoginOK = true;
    int Tag = 0;

    void ClearData();
    void Assign(const TCICUser* Source);
    bool PWHistInsert() const { return _bPWHistInsert; }

private:
    bool _bPWHistInsert = false;
    friend class TCICManager;
};

class TCICUserCtrl : public TObject {
public:
    TCICUserCtrl();
    ~TCICUserCtrl() override;

    TUserDeleteFunc Func_UserDelete;
    TUserListDataReadFunc Func_UserListRead;
    TUserDataWriteFunc Func_UserDataWrite;
    int Tag = 0;

    int UserCnt();
    TssArray* AryUser() { return &_AryUser; }
    const TStringList& AllowUserIDChar() const { return _slAllowUserIDChar; }

    void ClearData();
    void SetAllowUserIDCharSet(const TStringList& AllowUserIDCharSet);
    bool RefreshUserData();
    bool UpsertUserData(TCICUser* User);
    bool DeleteUserData(int UniqCD);
    CicUserValidateStat Validate(const TCICUser* User);
    bool IsUserIDCharOK(const QString& UserID) const;
    bool ChageDispOrder(TCICUser* SrcUser, TCICUser* DstUser);
    bool ReMakeDispOrder();
    void SortUserList(const TssObjCompare& Compare);
    TCICUser* _GetUserDataFromIdx(int Idx);
    TCICUser* _GetUserDataFromUserID(const QString& UserID);
    TCICUser* _GetUserDataFromUCD(int UCD);

    // The difference of the two DispOrder values.
    static int CompareUserDispOrder(TObject* Item1, TObject* Item2);

private:
    TssArray _AryUser;
    TStringList _slAllowUserIDChar;
};

// ---- menus, roles and rights ----------------------------------------------

class TCICMenu : public TObject {
public:
    TCICMenu();

    int ParentMenuUCD = -1;
    int MenuUCD = -1;
    QString MenuName;
    int MenuOrder = 0;
    TColor MenuColor;
    CicMenuKind MenuKind = cmkNormal;
    bool DispWrite = true;
    bool DispOutput = true;
    bool DeletedMenu = false;
    int Tag = 0; // depth x 100 + menu number

    void ClearData();
    // The leaf test, computed on first need by the rights writer.
    CicMenuChildChkStat HasChild() const { return _HasChild; }
    void SetHasChild(CicMenuChildChkStat Value) { _HasChild = Value; }

private:
    CicMenuChildChkStat _HasChild = cmccsNoCheck;
};

class TCICMenuCtrl : public TObject {
public:
    TCICMenuCtrl();
    ~TCICMenuCtrl() override;

    TMenuListReadFunc Func_MenuListRead;

    int CICMenuCnt();
    TssArray* AryMenu() { return &_AryMenu; }
    bool RefreshMenuData();
    void SortMenuList(const TssObjCompare& Compare);
    TCICMenu* _GetCICMenu(int Idx);
    TCICMenu* _GetCICMenuByUCD(int UCD);
    bool HasChildMenu(int MenuUCD);

private:
    TssArray _AryMenu;
};

class TCICRoleMenuStat : public TObject {
public:
    explicit TCICRoleMenuStat(TCICRole* OwnerRole);

    TCICRole* OwnerRole() const { return _OwnerRole; }
    int MenuUCD() const { return _MenuUCD; }
    void SetMenuUCD(int Value);
    CicMenuChkStat ReadChecked() const { return _ReadChecked; }
    CicMenuChkStat WriteChecked() const { return _WriteChecked; }
    CicMenuChkStat OutputChecked() const { return _OutputChecked; }
    // The three writers run the propagating write (ChangeCheck).
    void SetReadChecked(CicMenuChkStat Value) { ChangeCheck(cmckRead, Value); }
    void SetWriteChecked(CicMenuChkStat Value) { ChangeCheck(cmckWrite, Value); }
    void SetOutputChecked(CicMenuChkStat Value) { ChangeCheck(cmckOutput, Value); }
    int Tag() const { return _Tag; }
    void SetTag(int Value) { _Tag = Value; }

    CicMenuChkStat GetCheck(CicMenuChkKind Kind) const;
    void ChangeCheck(CicMenuChkKind Kind, CicMenuChkStat Value);
    void ClearData();
    // One state without propagation (loading).
    void SetCheck_NoEffect(CicMenuChkKind Kind, CicMenuChkStat Stat);
    void Assign(const TCICRoleMenuStat* Source);
    // The menu of MenuUCD in the owner role's MenuCtrl, looked up on first
    // need and kept; nil when absent.
    TCICMenu* Menu();

private:
    bool IsLeafMenu(TCICMenu* AMenu);
    void PropagateToChildren(CicMenuChkKind Kind, CicMenuChkStat Value);
    void RecalcParent();

    TCICRole* _OwnerRole = nullptr;
    int _MenuUCD = -1;
    TCICMenu* _Menu = nullptr;
    CicMenuChkStat _ReadChecked = cmcsNoCheck;
    CicMenuChkStat _WriteChecked = cmcsNoCheck;
    CicMenuChkStat _OutputChecked = cmcsNoCheck;
    int _Tag = 0;
};

class TCICRole : public TObject {
public:
    TCICRole();
    ~TCICRole() override;

    TCICMenuCtrl* MenuCtrl() const { return _MenuCtrl; }
    void SetMenuCtrl(TCICMenuCtrl* Value) { _MenuCtrl = Value; }
    int MenuStatCnt();
    int UCD() const { return _UCD; }
    void SetUCD(int Value) { _UCD = Value; }
    const QString& RoleName() const { return _RoleName; }
    void SetRoleName(const QString& Value) { _RoleName = Value; }
    int DispOrder() const { return _DispOrder; }
    void SetDispOrder(int Value) { _DispOrder = Value; }
    int Tag() const { return _Tag; }
    void SetTag(int Value) { _Tag = Value; }

    void ClearData();
    // The role takes ownership of MenuStat.
    void AddMenuStat(TCICRoleMenuStat* MenuStat);
    TCICRoleMenuStat* _GetMenuStatFromIdx(int Idx);
    TCICRoleMenuStat* _GetMenuStatFromMenuUCD(int MenuUCD);
    bool IsMenuChecked(int MenuUCD, CicMenuChkKind Kind);
    void Assign(const TCICRole* Source);

private:
    TssArray _AryMenuStat;
    int _UCD = -1;
    QString _RoleName;
    int _DispOrder = -1;
    int _Tag = 0;
    TCICMenuCtrl* _MenuCtrl = nullptr;
};

class TCICRoleCtrl : public TObject {
public:
    TCICRoleCtrl();
    ~TCICRoleCtrl() override;

    TRoleListReadFunc Func_RoleListRead;
    TRoleDeleteFunc Func_DeleteRole;
    TRoleRWFunc Func_DefaultRoleMenuRead;
    TRoleRWFunc Func_RoleWrite;
    int Tag = 0;

    int RoleCnt();
    TssArray* AryRole() { return &_AryRole; }
    void ClearData();
    bool RefreshRoleData();
    bool UpsertRoleData(TCICRole* CICRole);
    bool DeleteRoleData(int UniqCD);
    bool CopyDefaultRoleInf(TCICRole* DstRole);
    void CopyRoleInf(int SrcRoleUCD, TCICRole* DstRole);
    CicRoleValidateStat Validate(TCICRole* Role);
    bool ChageDispOrder(TCICRole* SrcRole, TCICRole* DstRole);
    bool ReMakeDispOrder();
    void SortRoleList(const TssObjCompare& Compare);
    TCICRole* _GetRoleFromIdx(int Idx);
    TCICRole* _GetRoleFromUCD(int UCD);
    TCICRole* _GetRoleFromRoleName(const QString& RoleName);

    static int CompareRoleDispOrder(TObject* Item1, TObject* Item2);

private:
    TssArray _AryRole;
};

// One menu of a selection tree (menus picked for log search patterns).
class TCICMenuSelStat : public TObject {
public:
    TCICMenuSelStat(TCICMenuSelStatList* OwnerList, int MenuUCD, int ParentMenuUCD, int Tag);

    TCICMenuSelStatList* OwnerList() const { return _OwnerList; }
    int MenuUCD() const { return _MenuUCD; }
    int ParentMenuUCD() const { return _ParentMenuUCD; }
    CicMenuChkStat Checked() const { return _Checked; }
    // Propagates down to the children and up to the parent.
    void SetChecked(CicMenuChkStat Value);
    int Tag() const { return _Tag; }
    void SetTag(int Value) { _Tag = Value; }

private:
    TCICMenuSelStatList* _OwnerList;
    int _MenuUCD;
    int _ParentMenuUCD;
    CicMenuChkStat _Checked = cmcsNoCheck;
    int _Tag;
};

class TCICMenuSelStatList : public TObject {
public:
    explicit TCICMenuSelStatList(TCICMenuCtrl* MenuCtrl);
    ~TCICMenuSelStatList() override;

    int MenuSelStatListCnt();
    void ClearData();
    void GetSelMenuUCDList(TStringList* UCDList);
    void SetSelMenuUCDList(const TStringList* UCDList);
    TCICMenuSelStat* _GetMenuSelStatFromIdx(int Idx);
    TCICMenuSelStat* _GetMenuSelStatFromMenuUCD(int MenuUCD);

private:
    TssArray _AryMenuStat;
};

// ---- operating hours --------------------------------------------------------

// The hours of one day: up to two ranges, bounds "HHMM" or empty.
class TCICOperationTime : public TObject {
public:
    TCICOperationTime();
    ~TCICOperationTime() override;

    const QString& Start1_HHMM() const { return _sStart1_HHMM; }
    const QString& End1_HHMM() const { return _sEnd1_HHMM; }
    const QString& Start2_HHMM() const { return _sStart2_HHMM; }
    const QString& End2_HHMM() const { return _sEnd2_HHMM; }
    // Each writer validates first (CheckHHMM): EConvertError
    // "4ﾊﾞｲﾄの整数をセットしてください。" for a length other than 4,
    // "<text>は整数ではありません。" for four characters not all digits.
    void SetStart1_HHMM(const QString& Value);
    void SetEnd1_HHMM(const QString& Value);
    void SetStart2_HHMM(const QString& Value);
    void SetEnd2_HHMM(const QString& Value);
    int Tag() const { return _Tag; }
    void SetTag(int Value) { _Tag = Value; }

    virtual CicOperationStat _GetOparetionTimeStat(const QString& HHMM);
    virtual CicOperationStat OparetionDayStat();
    virtual void Assign(const TCICOperationTime* Source);
    virtual void ClearData();

    bool IsInOperationTime(const QString& HHMM) const;
    // Whether a range of this day that is running at Dt ends strictly before
    // Dt + Minutes; EndDt = the earliest such end on the date of Dt.
    bool GetEndWithin(int Minutes, TDateTime& EndDt, TDateTime Dt) const;
    static void CheckHHMM(const QString& Value);

protected:
    QString _sStart1_HHMM;
    QString _sEnd1_HHMM;
    QString _sStart2_HHMM;
    QString _sEnd2_HHMM;
    int _Tag = 0;
};

class TCICOperationTime_Std : public TCICOperationTime {
};

class TCICOperationTime_Spc : public TCICOperationTime {
public:
    TCICOperationTime_Spc();
    TDateTime TargetYMD() const { return _dtTargetYMD; }
    void SetTargetYMD(TDateTime Value) { _dtTargetYMD = Value; }
    const QString& Comment() const { return _sComment; }
    void SetComment(const QString& Value) { _sComment = Value; }

    CicOperationStat _GetOparetionTimeStat(const QString& HHMM) override;
    CicOperationStat OparetionDayStat() override;
    void Assign(const TCICOperationTime* Source) override;
    void ClearData() override;

private:
    TDateTime _dtTargetYMD = 0;
    QString _sComment;
};

class TCICOperationTimeCtrl : public TObject {
public:
    TCICOperationTimeCtrl();
    ~TCICOperationTimeCtrl() override;

    TOptimeDataReadFunc Func_OptDataRead;
    TOptimeStdDataWriteFunc Func_StdDataWrite;
    TOptimeSpcDataWriteFunc Func_SpcDataWrite;
    TOptimeSpcDataDelFunc Func_SpcDataDelete;

    bool IsOpEndNotify() const { return _bOpEndNotify; }
    void SetIsOpEndNotify(bool Value) { _bOpEndNotify = Value; }
    int OpEndNotifyMinute() const { return _iOpEndNotifyMinute; }
    void SetOpEndNotifyMinute(int Value) { _iOpEndNotifyMinute = Value; }
    int Tag() const { return _Tag; }
    void SetTag(int Value) { _Tag = Value; }
    int SpcDataCnt();
    TssArray* ArySpcData() { return &_ArySpcData; }

    void ClearData();
    bool RefreshOptData();
    bool UpsertStdData();
    bool UpsertSpcData(TCICOperationTime_Spc* CICOperationTime_Spc);
    bool DeleteSpcData(TDateTime TargetDt);
    TCICOperationTime* GetTargetYMDData(TDateTime TargetDt);
    TCICOperationTime_Std* _GetStdData(CicWeek Day);
    TCICOperationTime_Spc* _GetSpcData(int Idx);
    void SortSPCList(const TssObjCompare& Compare);
    TCICOperationTime_Spc* FindSpcData(TDateTime Dt);

    // Weekday of a date (Monday = cwMonday).
    static CicWeek WeekOf(TDateTime Dt);

private:
    TCICOperationTime_Std* _StdData[7];
    TssArray _ArySpcData;
    bool _bOpEndNotify = false;
    int _iOpEndNotifyMinute = 0;
    int _Tag = 0;
};

// ---- operation log ----------------------------------------------------------

class TCICLog : public TObject {
public:
    std::int64_t UCD = -1;       // LOG_SEQ
    TDateTime DateTime = 0;
    QString UserID;
    int UserUCD = 0;             // USER_SEQ, filled when read
    QString ComputerName;
    int MenuUCD = -1;            // menu sequence; 0 = no menu
    QString MenuName;
    int ProcUCD = -1;            // process kind
    QString ProcName;
    QString Note;
    int Tag = 0;                 // client code in the server variant

    // Copies every field but UserUCD.
    void Assign(const TCICLog* Source);
};

class TCICLogCtrl : public TObject {
public:
    TCICLogCtrl();
    ~TCICLogCtrl() override;

    TLogListReadFunc Func_LogListRead;
    TLogWriteFunc Func_LogWrite;

    // Records of the display list (those that passed the last filtering).
    int LogCnt();
    // Every loaded or written record.
    int AllLogCnt() { return _LstAllLog.Count(); }
    TssList* LstAllLog() { return &_LstAllLog; }
    TssArray* AryDspLog() { return &_AryDspLog; }
    const TOnAfterLogFilter& OnAfterLogFilter() const { return _OnAfterLogFilter; }
    void SetOnAfterLogFilter(const TOnAfterLogFilter& Value) { _OnAfterLogFilter = Value; }

    void ClearData();
    bool InsertLogData(TCICLog* Log);
    bool RefreshLogData(TDateTime StartDate, TDateTime EndDate, CICLogDispOrder DispOrder, int Tag);
    void SortLogList(const TssObjCompare& Compare);
    TCICLog* _GetLogData(int Idx);
    TCICLog* _GetAllLogData(int Idx);
    // Rebuilds the display list from the loaded records: those inside the
    // period (a bound of 0 or less is no bound; with Filter->BeforeProcChk
    // the period starts at the latest record of that process kind, nothing
    // when there is none) that pass Filter (nil = every record) and the
    // OnAfterLogFilter handler.
    void ApplyFilter(TCICLogFilter* Filter, TDateTime StartDate, TDateTime EndDate);

private:
    TssList _LstAllLog;
    TssArray _AryDspLog;
    TOnAfterLogFilter _OnAfterLogFilter;
};

// ---- log search patterns ------------------------------------------------------

// One log search pattern: the conditions a log record must meet. A test
// whose flag is off is not applied; texts are case-sensitive substrings and
// an empty target text matches nothing.
class TCICLogFilter : public TObject {
public:
    TCICLogFilter();
    ~TCICLogFilter() override;
    TCICLogFilter(const TCICLogFilter&) = delete;
    TCICLogFilter& operator=(const TCICLogFilter&) = delete;

    int UCD = -1;                 // FLTR_SEQ; -1 = not stored yet
    QString FilterName;           // unique among the patterns
    int DispOrder = -1;
    bool UserIDChk = false;
    QString TargetUserID;
    bool ComputerNameChk = false;
    QString TargetComputerName;
    bool MenuChk = false;
    TStringList* TargetMenuUCDList;  // menu sequences as decimal texts, owned
    bool ProcChk = false;
    TStringList* TargetProcUCDList;  // process kinds as decimal texts, owned
    // Start after the latest record of this process kind (memory only,
    // never stored).
    bool BeforeProcChk = false;
    int TargetBeforeProcUCD = -1;
    bool NoteChk = false;
    QString TargetNote;
    int Tag = 0;

    void ClearData();
    // Every field; the two lists by contents.
    void Assign(const TCICLogFilter* Source);
    // Whether one record passes the tests (the period is not looked at).
    bool IsMatch(const TCICLog* Log) const;
};

// The company's log search patterns and the choice lists of the pattern
// screens. The store goes through the Func_ callbacks (unassigned: raise
// ECICMethodNoErr); a write or delete answers the callback's result.
class TCICLogFilterCtrl : public TObject {
public:
    TCICLogFilterCtrl();
    ~TCICLogFilterCtrl() override;
    TCICLogFilterCtrl(const TCICLogFilterCtrl&) = delete;
    TCICLogFilterCtrl& operator=(const TCICLogFilterCtrl&) = delete;

    TLogFilterListReadFunc Func_LogFilterListRead;
    TLogFilterWriteFunc Func_LogFilterWrite;
    TLogFilterDeleteFunc Func_LogFilterDelete;

    // Every user id / computer name that ever wrote a log record.
    TStringList* UserIDList() { return _UserIDList; }
    TStringList* ComputerNameList() { return _ComputerNameList; }
    int LogFilterCnt() { return _AryLogFilter.Count(); }
    TssArray* AryLogFilter() { return &_AryLogFilter; }

    // Frees the patterns and empties both name lists.
    void ClearData();
    bool RefreshLogFilterData();
    // Stores LogFilter (a new one gets its UCD and DispOrder from the
    // store), then copies it into the listed pattern of that UCD or adds a
    // copy. The list is changed only when the store succeeded.
    bool UpsertLogFilterData(TCICLogFilter* LogFilter);
    // The listed pattern goes only when the store succeeded.
    bool DeleteLogFilterData(int FilterUCD);
    // DstFilter takes the listed pattern SrcFilterUCD; nothing when absent.
    void CopyLogFilterInf(int SrcFilterUCD, TCICLogFilter* DstFilter);
    CicLogFilterValidateStat Validate(const TCICLogFilter* LogFilter);
    // Same tests on and the same values in each test that is on; names and
    // orders are not compared, menu and kind lists compared sorted.
    static bool IsSameCondition(const TCICLogFilter* Filter1, const TCICLogFilter* Filter2);
    // Swaps the two patterns' orders and stores both.
    bool ChageDispOrder(TCICLogFilter* SrcLogFilter, TCICLogFilter* DstLogFilter);
    // Renumbers 1.. in the current order, storing what changed.
    bool ReMakeDispOrder();
    void SortLogFilterList(const TssObjCompare& Compare);
    TCICLogFilter* _GetLogFilterData(int Idx);
    TCICLogFilter* _GetLogFilterFromUCD(int UCD);
    TCICLogFilter* _GetLogFilterFromFileterName(const QString& FilterName);

    static int CompareLogFilterDispOrder(TObject* Item1, TObject* Item2);

private:
    TssArray _AryLogFilter;
    TStringList* _UserIDList;
    TStringList* _ComputerNameList;
};

// ---- the manager ------------------------------------------------------------

class TCICManager : public TObject {
public:
    TCICManager();
    ~TCICManager() override;
    TCICManager(const TCICManager&) = delete;
    TCICManager& operator=(const TCICManager&) = delete;

    TCICSecurityPolicy* SecurityPol() const { return _CICSecurityPolicy; }
    TCICOperationTimeCtrl* TimeCtrl() const { return _CICOperationTimeCtrl; }
    TCICUserCtrl* UserCtrl() const { return _CICUserCtrl; }
    TCICMenuCtrl* MenuCtrl() const { return _CICMenuCtrl; }
    TCICRoleCtrl* RoleCtrl() const { return _CICRoleCtrl; }
    TCICLogCtrl* LogCtrl() const { return _CICLogCtrl; }
    // The log search patterns (made on first use, freed with the manager).
    TCICLogFilterCtrl* LogFilterCtrl();
    // Filters the loaded log records of LogCtrl into its display list with
    // the manager's OnAfterLogFilter; Filter may be nil (no conditions).
    void LogFilter(TCICLogFilter* Filter, TDateTime StartDate, TDateTime EndDate);

    // The logged-in user (UserCtrl's user of _LoginUserUCD, or the built-in
    // administrator), or nil.
    TCICUser* LoginUser();
    int LoginUserUCD() const { return _LoginUserUCD; }

    TUserLoginEventA OnLoginLockOut;
    TUserLoginEventA OnLoginPWWrong;
    TUserLoginEventC OnLoginPWTimeLimit;
    TUserLoginEventB OnLoginPWTimeLimitNotify;
    TUserPWChgEventA OnPWChgOldPWWrong;
    TUserPWChgEventB OnPWChgNewPWNotPolicy;
    TOptimeEventA OnOptimeTimeOut;
    TOptimeEventB OnOptimeTimeOutNotify;
    TOnAfterLogFilter OnAfterLogFilter;

    // ---- login and password rules ----
    bool UserLogin(const QString& UserID, const QString& PassWord, TDateTime NowDt);
    // The same checks and counting for a login by handed-over credentials,
    // which carry the password's digest (GetHash) instead of the password.
    // Without AskPasswordChange an expired or to-be-changed password does
    // not stop the login and asks for no change (a login nobody typed).
    bool UserLoginByDigest(const QString& UserID, const QString& Digest, TDateTime NowDt,
                           bool AskPasswordChange = true);
    bool UserLoginHash(const QString& UserID, const QString& PassDigest, TDateTime NowDt)
    {
        return UserLoginByDigest(UserID, PassDigest, NowDt);
    }
    // True when the last successful UserLogin/UserLoginByDigest found an
    // older stored form and replaced it by a current hash (already handed
    // to UserCtrl.UpsertUserData).
    bool LoginHashUpgraded() const { return _bLoginHashUpgraded; }
    bool UserPWChange(TCICUser* User, const QString& OldPW, const QString& NewPW, TDateTime NowDt);
    bool IsLockOutNow(TCICUser* User, TDateTime NowDt);
    bool LockOutForceRelease(TCICUser* User);
    CicPWErr IsSatisfyPWPol_CharKind(const QString& PassWord);
    CicPWErr IsSatisfyPWPol_OldPW(const TCICUser* CICUser, const QString& PassWord);
    QString GetPWPolDispStr_CharKind();
    // A new list; the caller frees it.
    TStringList* GetPWPolDispStrings();
    bool IsPWTimeLimitOver(const TCICUser* User, TDateTime NowDt);
    bool IsPWTimeLimitNotice(const TCICUser* User, TDateTime NowDt);
    bool IsOperationTimeOK(const TCICUser* User, TDateTime Dt);
    CicMenuChkKinds IsMenuExecOK(const TCICUser* User, int MenuUCD, TDateTime NowDt);
    QString GetRoleName(int RoleUCD);
    static QString CicWeekToStr(CicWeek Source);

    // ---- operation log ----
    // Obj goes into the record's Tag (client code in the server variant).
    bool WriteLog(const QString& UserID, int MenuUCD, int ProcUCD, const QString& Note, TDateTime NowDt, int Obj);
    // The computer name written into log records; empty = the system's.
    QString ComputerName;

    // ---- password hash ----
    // The legacy digest: MD5 of the Shift-JIS bytes, 32 lower-case hex
    // digits, no salt (the launcher hand-over and old stored users).
    static QString GetHash(const QString& Source);
    // A new stored hash of a password / of a password's digest: Argon2id
    // over the digest (so that the launcher's hand-over still checks), in
    // the library's own text form "$argon2id$v=19$m=...,t=...,p=1$salt$key".
    // Throws when the library cannot make one (out of memory).
    static QString MakePWHash(const QString& PassWord);
    static QString MakePWHashFromDigest(const QString& Digest);
    // Whether PassWord (Digest) is the password of a stored hash in any form
    // it may hold (Argon2id, the earlier "pbkdf2$" form, the legacy digest);
    // an empty or malformed stored value matches nothing.
    static bool IsPWMatch(const QString& StoredHash, const QString& PassWord);
    static bool IsDigestMatch(const QString& StoredHash, const QString& Digest);
    static bool IsPWDigestMatch(const QString& StoredHash, const QString& PassDigest)
    {
        return IsDigestMatch(StoredHash, PassDigest);
    }
    // True for a legacy digest, a "pbkdf2$" hash, or an Argon2id hash made
    // with other limits than the current ones: the next successful login
    // should replace it.
    static bool IsPWHashUpgradeNeeded(const QString& StoredHash);
    static bool IsLegacyHash(const QString& StoredHash);
    // The Argon2id limits of new hashes: one check costs about a tenth of a
    // second here, and 64 MiB of memory per guess makes an attack with
    // graphics cards dear.
    static constexpr unsigned long long PWHashOpsLimit = 3;
    static constexpr std::size_t PWHashMemLimit = std::size_t(64) << 20;
    // Which limits new hashes get. Only tests that do not test hashing
    // itself select the library's smallest limits; the program always runs
    // with the standard ones (nothing outside the code can lower them).
    enum class TPWHashLimits { Standard, SmallestForTests };
    static void SetPWHashLimits(TPWHashLimits Limits);
    static TPWHashLimits PWHashLimits();

    // ---- the built-in administrator ----
    // Its password lives in a setting (read/written through the callbacks
    // below) whose delivered value is BuiltInAdminDefaultPassword; while the
    // setting still holds that value (or was never written) the login must
    // change it (OnLoginPWTimeLimit with cpsNextChg).
    static QString BuiltInAdminUserID() { return QStringLiteral("QBADMIN"); }
    static QString BuiltInAdminDefaultPassword() { return QStringLiteral("MOLDA"); }
    static constexpr int BuiltInAdminUCD = -50;
    TBuiltInPWReadFunc Func_BuiltInPWRead;
    TBuiltInPWWriteFunc Func_BuiltInPWWrite;
    // Reads the setting into the administrator user (Func_BuiltInPWRead).
    bool RefreshBuiltInAdmin();
    // The administrator as a user object (not in UserCtrl): PWHash = the
    // setting's hash, PwResetComplsion = cprFirstChg while it is the default.
    TCICUser* BuiltInAdmin() { return _BuiltInAdmin; }
    bool IsBuiltInAdminPWDefault();
    // Login of the administrator: the checks of UserLogin on BuiltInAdmin
    // (failures counted in memory, lock-out by the policy).
    bool BuiltInAdminLogin(const QString& PassWord, TDateTime NowDt);

private:
    enum TCICLoginCredKind { lckPassWord, lckDigest };
    bool DoLogin(TCICUser* User, const QString& Cred, TCICLoginCredKind Kind, TDateTime NowDt,
                 bool AskPasswordChange = true);
    bool StoreUser(TCICUser* User);
    bool IsCredMatch(const QString& StoredHash, const QString& Cred, TCICLoginCredKind Kind) const;

    TCICSecurityPolicy* _CICSecurityPolicy = nullptr;
    TCICOperationTimeCtrl* _CICOperationTimeCtrl = nullptr;
    TCICUserCtrl* _CICUserCtrl = nullptr;
    TCICMenuCtrl* _CICMenuCtrl = nullptr;
    TCICRoleCtrl* _CICRoleCtrl = nullptr;
    TCICLogCtrl* _CICLogCtrl = nullptr;
    int _LoginUserUCD = -1;
    bool _bLoginHashUpgraded = false;
    TCICUser* _BuiltInAdmin = nullptr;
    QString _sBuiltInStoredHash; // the setting's value as last read or written
    std::unique_ptr<TCICLogFilterCtrl> _CICLogFilterCtrl;
};
