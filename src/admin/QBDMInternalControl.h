#pragma once
// TDMInternalControl: the data module that loads and stores the
// internal-control model (users, password policy, operating hours, menus)
// in the company database, writes and reads the operation log, and answers
// the small questions other screens ask of those tables (menu id <-> menu
// sequence, per-user list options, access-scope groups, control-row
// switches).
//
// TSingleton hands out the process-wide internal-control managers with
// their store callbacks bound to the global data module:
//
//   TSingleton::GetCICManager()->WriteLog(TLK_EXEINFO.UserID,
//       DMInternalControl->MenuIDtoSeq("A2_1"), 16, Note, GetNow(), 0);
//
// Writes: every store callback runs in a transaction of the company
// connection. Inside a caller's transaction it becomes a savepoint, so a
// failed store takes back only its own rows and the caller decides about
// the rest; outside one it commits on success. A store that failed answers
// false (users, policy, options) or raises (the operation log), never true.
//
// Passwords: the store writes the hash text the model hands it (a salted
// hash, or a digest of an older user not yet upgraded) and never a plain
// password; the plain-password column of the user table stays untouched.
#include "util/TDM_001.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class TFDConnection;
class TFDQuery;
class TObj_List;
class TStringList;
class TStrings;
class TssArray;
class TssList;
class TCICManager;
class TCICSecurityPolicy;
class TCICOperationTimeCtrl;
class TCICOperationTime_Spc;
class TCICUserCtrl;
class TCICUser;
class TCICMenu;
class TCICLogCtrl;
class TCICLog;
class TCICRoleCtrl;
class TCICRole;
class TCICLogFilterCtrl;
class TCICLogFilter;

using TDateTime = double;

// A store's transaction on a connection: inside a caller's transaction a
// savepoint (the connection nests), else a transaction of its own. Not
// committed by the end of the scope: rolled back, and a failed rollback is
// swallowed (the original error is the one the caller must see). Every
// store of the company and common managers writes through one.
class TDMICStoreTx {
public:
    explicit TDMICStoreTx(TFDConnection* Conn);
    ~TDMICStoreTx();
    TDMICStoreTx(const TDMICStoreTx&) = delete;
    TDMICStoreTx& operator=(const TDMICStoreTx&) = delete;
    void Commit();

private:
    TFDConnection* FConn;
    bool FDone = false;
};

// The system kind that picks the menu display column and the system name.
enum TSysKnd { skQB2, skQB3, skQB4, skQB3Meta, skQB4Meta };

// Per-user list options of one user (Func_UserListRead_QB /
// Func_UserDateWrite_QB).
struct TUser {
    std::int32_t USER_SEQ = 0;
    std::int32_t LINK_CD = 0;
    std::int32_t KND_ITIRAN_ENTER = 0;
    std::int32_t KND_ITIRAN_SELECT = 0;
};

// An access-scope group in LinkList: LINK_NM holds 32 characters and the
// terminator (StrToFixed / FixedToStr with 32).
struct TLinkListRec {
    std::int32_t LINK_CD = 0;
    char16_t LINK_NM[33] = {};
};

// A process kind of the operation log (Get_ProcInfo_CL / Get_ProcInfo_SV):
// PROC_NM holds 32 characters and the terminator.
struct TProcKindRec {
    std::int32_t KND_PROC = 0;
    char16_t PROC_NM[33] = {};
};

// The input methods of a slip menu ("A2_1" -> "A2_1_1" .. "A2_1_4"): a
// role's rights on the menu are stored for each of them too (the menu
// bars' input-method items and the screens behind them check their ids).
// Empty for other menus.
QStringList RoleSubMenuIDs(const QString& MenuID);

// The roles and menu-rights store and the log search-pattern store are
// methods of this same module; they join it with their screens.
class TDMInternalControl : public TDM_001 {
public:
    // Creates the queries and runs DataModuleCreate. The first data module
    // made becomes the global DMInternalControl.
    explicit TDMInternalControl(TComponent* AOwner = nullptr);
    ~TDMInternalControl() override;

    void DataModuleCreate(TObject* Sender);
    void DataModuleDestroy(TObject* Sender);

    // ---- policy (control row) ----
    bool ReadSecPolData(TCICSecurityPolicy* SecPol);
    bool UpsertSecPolData(TCICSecurityPolicy* SecPol);

    // ---- operating hours: fixed, every day 0000-2400, nothing stored ----
    bool ReadOptimeData(TCICOperationTimeCtrl* OpTimeCtrl, TssArray* ArySpcData);
    bool UpsertOptimeStdData(TCICOperationTimeCtrl* OpTimeCtrl);
    bool UpsertOptimeSpcData(TCICOperationTimeCtrl* OpTimeCtrl, TCICOperationTime_Spc* CICOperationTime_Spc);
    bool DeleteSpcData(TCICOperationTimeCtrl* OpTimeCtrl, TDateTime TargetDt);

    // ---- users ----
    bool ReadUserListData(TCICUserCtrl* UserCtrl, TssArray* AryUser);
    // A new user (Ucd -1) gets its USER_SEQ written back into User.
    bool UpsertUserData(TCICUser* User, bool PWHistInst);
    bool DeleteUserData(int UCD);

    // ---- the built-in administrator's password setting (QB_ADMINPSWD) ----
    // StoredHash empty when the setting was never written.
    bool ReadBuiltInPW(QString& StoredHash);
    bool WriteBuiltInPW(const QString& StoredHash);

    // ---- menus ----
    // Raises database errors (after closing the query).
    bool ReadMenuListData(TssArray* AryMenu);
    // MENU_SEQ of the menu id (case-insensitive) among the loaded menus, else
    // from the menu master; 0 for an unknown id.
    int MenuIDtoSeq(const QString& MenuID);
    // The id of a loaded menu's sequence, or empty.
    QString MenuSeqtoID(int MenuSeq);
    int Get_MenuNo(const TCICMenu* AMenu) const;
    int Get_MenuIndentCnt(const TCICMenu* AMenu) const;
    TSysKnd Get_SysKnd() const;
    QString Get_SysNm() const;
    // "%SYSTEM_NM%" -> Get_SysNm; for "H6_3" and "C1" the category name
    // goes into the name's "%s".
    QString MakeMenuName(const QString& Name, const QString& MenuID);

    // ---- per-user options and access-scope groups ----
    // Zeros (with USER_SEQ = UserSeq) for a missing user.
    TUser Func_UserListRead_QB(int UserSeq);
    // False (rolled back) when the write failed.
    bool Func_UserDateWrite_QB(const TUser& ARec);
    bool Func_LinkListRead_QB();
    // Items are TLinkListRec.
    TObj_List* LinkList() const { return FList; }

    // ---- control-row switches ----
    bool IS_USE_PASS();
    // False when the write failed.
    bool SetIS_USE_PASS(bool Value);
    int KND_INP_USER_NM();
    bool SetKND_INP_USER_NM(int Value);

    bool ChgAuthDspOrd() const { return FChgAuthDspOrd; }
    void SetChgAuthDspOrd(bool Value) { FChgAuthDspOrd = Value; }

    // ---- roles and menu rights (QB_AUTHMSTR, QB_MENUAUTH) ----
    // Roles -1.. in the cloud edition, 0.. otherwise. Database errors pass
    // to the caller. A store or delete runs in a transaction of the company
    // connection (a savepoint inside the caller's), so a role and its rights
    // are stored whole or not at all.
    // Every role with one state per displayed menu, parents derived.
    bool ReadAuthListData(TCICRoleCtrl* RoleCtrl, TssArray* AryRole);
    // Role cleared and filled with the menus' default rights; the caller
    // sets Role's MenuCtrl beforehand.
    bool ReadDefaultAuthMenu(TCICRole* Role);
    // A new role (UCD -1) gets AUTH_SEQ and DSP_ORDER one above the largest,
    // written back into Role. Stores nothing while ChgAuthDspOrd.
    bool UpsertAuthData(TCICRole* Role);
    bool DeleteAuthData(int UCD);
    // Recomputes every parent menu's states from the depth-6 menus.
    void Set_ParentStatus(TCICRole* Role);
    // wkSrc's row gets wkDst's DispOrder and wkDst's row wkSrc's.
    void ChageAuthDspOrder(TCICRole* wkSrc, TCICRole* wkDst);
    // Users of the role with a non-empty USER_ID.
    int GetUserCnt_byAuthSeq(int AuthSeq);
    // Users of other roles that may update menu "I4" (user maintenance).
    int GetUserCnt_RCUser(int Ex_AuthSeq);
    // Rights rows of other roles that may update menu "I2" (rights).
    int GetAuthCnt_RCMenuCstm(int Ex_AuthSeq);

    // ---- log search patterns (QB_LOGFLTR, QB_LOGFMENU, QB_LOGFPROC) ----
    // Fills the patterns and the distinct user ids (QB_USERLOG) and computer
    // names (QB_COMPLOG); database errors pass to the caller.
    bool ReadLogFilterListData(TCICLogFilterCtrl* FilterCtrl, TssArray* AryFilter, TStringList* UserIDList,
                               TStringList* ComputerNameList);
    // A new pattern (UCD -1) gets FLTR_SEQ and DSP_ORDER one above the
    // largest. A database error rolls back and passes to the caller.
    bool UpsertFilterData(TCICLogFilter* FilterData);
    bool DeleteFilterData(int FilterUCD);

    // The connection of the server-side log queries; null: the company
    // connection (nothing in the programs assigns one).
    TFDConnection* DBCom() const { return FDBCom; }
    void SetDBCom(TFDConnection* Value);

    // ---- operation log: company tables ----
    // WriteLog of the company manager with the session user, the menu's
    // sequence, ProcUCD, Note, NowDateTime and 0.
    bool SetLog(const QString& MenuID, int ProcUCD, const QString& Note, TDateTime NowDateTime);
    // Write callback: one QB_LOGINFO row (or the replaced UPD_LOG_SEQ row) and
    // the QB_USERLOG / QB_COMPLOG rows; raises database errors.
    bool InsertLogData(TCICLog* LogData);
    // Read callback. DispOrder: the CICLogDispOrder value 0..11; Tag unused.
    bool ReadLogListData(TCICLogCtrl* LogCtrl, TssList* LstLog, TDateTime StartDate, TDateTime EndDate, int DispOrder, int Tag);
    // The note cut to at most 255 Shift-JIS bytes.
    static QString Get_LogOtln(const QString& LK_Otln);
    // Items are TProcKindRec, ordered by KND_PROC; marks the list sorted.
    void Get_ProcInfo_CL(TObj_List* LK_ProcList);

    // ---- operation log: server-side tables (on DBCom) ----
    bool InsertLogDataCOM(TCICLog* LogData);
    // DispOrder unused; Tag: the server sort key 0..9.
    bool ReadLogListDataCOM(TCICLogCtrl* LogCtrl, TssList* LstLog, TDateTime StartDate, TDateTime EndDate, int DispOrder, int Tag);
    void Get_ProcInfo_SV(TObj_List* LK_ProcList);
    // Distinct CLIENTCD of LOGINFO as three digits, "(空白)" for -1 last.
    void GetKanyoCDList(TStrings* AList);
    // Distinct non-blank USER_ID of USERLOG.
    void GetUserList(TStrings* AList);

    // Program kind written into KND_EXEC_SYSTEM for the running program.
    static int GetExecSystemKind();
    // The same for a program variant and program path.
    static int GetExecSystemKindOf(int ProgramVariant, const QString& ProgramPath);

    TFDQuery* qryRead = nullptr;
    TFDQuery* qryWrite = nullptr;
    TFDQuery* qryRead2 = nullptr;
    TFDQuery* qryRead3 = nullptr;
    TFDQuery* qryReadCom = nullptr;
    TFDQuery* qryWriteCom = nullptr;

    // Menu ids of the displayed menus, each with its MENU_SEQ as the
    // attached object, and the same menus' MENU_SEQ texts at the same
    // positions.
    TStringList* List_MenuIDtoSeq = nullptr;
    TStringList* List_MenuSeq = nullptr;

private:
    TObj_List* FList = nullptr;
    bool FChgAuthDspOrd = false;
    TFDConnection* FDBCom = nullptr;
    bool FOwnsDMDate = false;

    TFDConnection* CompanyConnection() const;
    TFDConnection* ComConnection() const;
    // The QB_MENUMSTR column that says whether this system kind shows a menu
    // (from a fixed list).
    QString MenuDspColumn() const;
    void InsertMenuAuthRow(int AuthSeq, const QString& MenuID, int CanUpdate, int CanOutput);
    QString ReadCategoryName();
};

// The data module of the program (made at start-up by the main program, or
// by the first TSingleton::GetCICManager when there is none); null when
// none exists.
extern TDMInternalControl* DMInternalControl;

class TSingleton {
public:
    // The company manager: made on first use, bound to DMInternalControl and
    // loaded (policy, operating hours, users, menus).
    static TCICManager* GetCICManager();
    // The common-database manager (policy, hours, users from the company
    // database; the log on DBCom).
    static TCICManager* GetCICManagerCOM();
    // Free the manager; the next Get... builds and loads a new one (company
    // change, peer master copy, tests).
    static void FreeCICManager();
    static void FreeCICManagerCOM();
};

// The report base's print log goes to the internal control: its log write
// and menu lookup, installed into the report base (a floor below). Done
// when the program starts (also when the library is loaded, so that every
// program that holds administration has it); again does no harm.
void InstallInternalControlPrintLog();

// A log line of the company's log under a menu id (its menu number looked
// up; 0 for an unknown id) at Now: the writer the slip stores and the
// estimates are given, inside their storing transactions.
void WriteMenuLogLine(const QString& UserID, const QString& MenuID, int Obj, const QString& Note, int ProcKind,
                      TDateTime Now);
