#include "admin/QBDMInternalControl.h"

#include "admin/ssCmnInternalCtrl.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Graphics.h"
#include "report/QBPR_001.h"
#include "shell/QBCommon.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "util/ssAppDate.h"
#include "util/ssStrUtils.h"

#include <QCoreApplication>
#include <cstdint>
#include <functional>

TDMInternalControl* DMInternalControl = nullptr;

namespace {

// History entries kept per user after a password change.
constexpr int dmicPswdHistMax = 24;

// The policy columns of the control row, in the order ReadSecPolData reads
// them.
const char* const dmicPolicyColumns =
    "IS_LIMIT_PSWD_CHAR, IS_NEED_PSWD_UPPERCASE, IS_NEED_PSWD_LOWERCASE, IS_NEED_PSWD_NUMERIC, "
    "IS_NEED_PSWD_SYMBOL, IS_LIMIT_PSWD_MIN_LEN, PSWD_MIN_LEN, IS_LIMIT_PSWD_VALID, PSWD_VALID_DAYS, "
    "IS_NOTIFY_PSWD_VALID, PSWD_VALID_NOTIFY_DAYS, IS_LIMIT_PAST_PSWD_REUSE, PSWD_REUSE_NG_CNT, "
    "IS_LIMIT_PSWD_RECHG, PSWD_RECHG_STOP_DAYS, IS_NEED_NEW_PSWD_FIRST, IS_USE_LOCKOUT, LOCKOUT_LOGIN_NG_CNT, "
    "IS_AUTO_CLEAR_LOCKOUT, CLEAR_LOCKOUT_MINS, IS_AUTO_CLEAR_LOGIN_NG, CLEAR_LOGIN_NG_MINS";

bool dmicFlag(TFDQuery* Q, const char* Name)
{
    return Q->FieldByName(QLatin1String(Name))->AsInteger == 1;
}

int dmicInt(TFDQuery* Q, const char* Name)
{
    return Q->FieldByName(QLatin1String(Name))->AsInteger;
}

QString dmicStr(TFDQuery* Q, const char* Name)
{
    return Q->FieldByName(QLatin1String(Name))->AsString;
}

void dmicSetSQL(TFDQuery* Q, const QString& Sql)
{
    Q->Close();
    Q->SQL->Text = Sql;
}

// A date and time of the model as the (yyyymmdd, hhmmss00) pair of the
// tables; 0 is (0, 0).
void dmicSplitDateTime(TDateTime Value, int& Ymd, int& Hms)
{
    if (Value == 0) {
        Ymd = 0;
        Hms = 0;
        return;
    }
    Ymd = DateToYmd(Value);
    Hms = TimeToHms(Value);
}

TDateTime dmicJoinDateTime(int Ymd, int Hms)
{
    if (Ymd == 0)
        return 0;
    try {
        return YmdHmsToDateTime(Ymd, Hms);
    } catch (...) {
        // A damaged stored value reads as no value rather than stopping the
        // load of every user.
        return 0;
    }
}

// A new log entry of the current row of Q with the columns the company
// (QB_LOGINFO) and server (LOGINFO) logs share; ProcField: the column of
// the process kind.
TCICLog* dmicNewLogRow(TFDQuery* Q, const char* ProcField)
{
    auto* log = new TCICLog();
    log->UCD = Q->FieldByName(QStringLiteral("LOG_SEQ"))->AsLargeInt;
    log->DateTime = dmicJoinDateTime(dmicInt(Q, "PROC_DATE"), dmicInt(Q, "PROC_TIME"));
    log->ComputerName = dmicStr(Q, "COMPUTER_NM");
    log->UserUCD = dmicInt(Q, "USER_SEQ");
    log->UserID = dmicStr(Q, "USER_ID");
    log->ProcUCD = dmicInt(Q, ProcField);
    log->ProcName = dmicStr(Q, "PROC_NM");
    log->Note = dmicStr(Q, "LOG_OTLN");
    return log;
}

// The process kinds of Sql (KindField and PROC_NM) into Out, sorted; the
// company (QB_PROCKIND) and the server (PROCKIND) tables read alike.
void dmicReadProcKinds(TFDQuery* Q, const QString& Sql, const char* KindField, TObj_List* Out)
{
    Out->Clear();
    dmicSetSQL(Q, Sql);
    try {
        Q->Open();
        for (Q->First(); !Q->Eof(); Q->Next()) {
            TProcKindRec rec;
            rec.KND_PROC = dmicInt(Q, KindField);
            StrToFixed(rec.PROC_NM, 32, dmicStr(Q, "PROC_NM"));
            Out->Add(rec);
        }
        Q->Close();
    } catch (...) {
        Q->Close();
        throw;
    }
    Out->SetSorted(true);
}

// The Windows colours of the rights screens (blue-green-red order).
TColor dmicMenuColor(int Kind)
{
    switch (Kind) {
    case 1:
        return static_cast<TColor>(0xFFB060);
    case 2:
        return static_cast<TColor>(0xFFCC90);
    case 3:
        return static_cast<TColor>(0xFFD8B8);
    case 4:
        return static_cast<TColor>(0xFFE0C0);
    default:
        return clWindow;
    }
}

// Pascal's Format with one string argument, as the two category menus use
// it: "%s" (either case) takes the argument, "%%" is a percent sign.
QString dmicFormatOneString(const QString& Fmt, const QString& Arg)
{
    QString out;
    out.reserve(Fmt.size() + Arg.size());
    bool used = false;
    for (qsizetype i = 0; i < Fmt.size(); ++i) {
        const QChar c = Fmt.at(i);
        if (c == QLatin1Char('%') && i + 1 < Fmt.size()) {
            const QChar n = Fmt.at(i + 1);
            if (n == QLatin1Char('%')) {
                out += QLatin1Char('%');
                ++i;
                continue;
            }
            if ((n == QLatin1Char('s') || n == QLatin1Char('S')) && !used) {
                out += Arg;
                used = true;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// The unit's managers.
TCICManager* dmicCompanyManager = nullptr;
TCICManager* dmicComManager = nullptr;
// The data module GetCICManager made when the program had made none.
TDMInternalControl* dmicOwnModule = nullptr;

void dmicFreeManagers()
{
    TSingleton::FreeCICManager();
    TSingleton::FreeCICManagerCOM();
}

void dmicFreeOwnModule()
{
    delete dmicOwnModule;
    dmicOwnModule = nullptr;
}

TDMInternalControl* dmicModule()
{
    // The unit's finalization frees both managers.
    static bool managersRegistered = false;
    if (!managersRegistered && QCoreApplication::instance()) {
        qAddPostRoutine(dmicFreeManagers);
        managersRegistered = true;
    }
    if (!DMInternalControl) {
        dmicOwnModule = new TDMInternalControl(nullptr);
        static bool registered = false;
        if (!registered && QCoreApplication::instance()) {
            qAddPostRoutine(dmicFreeOwnModule);
            registered = true;
        }
    }
    return DMInternalControl;
}

} // namespace

TDMICStoreTx::TDMICStoreTx(TFDConnection* Conn) : FConn(Conn)
{
    FConn->StartTransaction();
}

TDMICStoreTx::~TDMICStoreTx()
{
    if (!FDone) {
        try {
            FConn->Rollback();
        } catch (...) {
            // The original error is the one the caller must see.
        }
    }
}

void TDMICStoreTx::Commit()
{
    FConn->Commit();
    FDone = true;
}

// ---- creation ----------------------------------------------------------------

TDMInternalControl::TDMInternalControl(TComponent* AOwner) : TDM_001(AOwner)
{
    const auto make = [this](const char* Name) {
        auto* q = new TFDQuery(this);
        q->SetName(QLatin1String(Name));
        return q;
    };
    qryRead = make("qryRead");
    qryWrite = make("qryWrite");
    qryRead2 = make("qryRead2");
    qryRead3 = make("qryRead3");
    qryReadCom = make("qryReadCom");
    qryWriteCom = make("qryWriteCom");
    DataModuleCreate(this);
    if (!DMInternalControl)
        DMInternalControl = this;
}

TDMInternalControl::~TDMInternalControl()
{
    if (DMInternalControl == this) {
        // The managers' callbacks point at this module.
        TSingleton::FreeCICManager();
        TSingleton::FreeCICManagerCOM();
        DMInternalControl = nullptr;
    }
    if (dmicOwnModule == this)
        dmicOwnModule = nullptr;
    DataModuleDestroy(this);
}

void TDMInternalControl::DataModuleCreate(TObject* Sender)
{
    TDM_001::DataModuleCreate(Sender);
    if (!DMDate) {
        // The application's clock (GetNow) asks this one; it goes with us.
        DMDate = new TDMDate(this);
        FOwnsDMDate = true;
    }
    List_MenuIDtoSeq = new TStringList();
    List_MenuSeq = new TStringList();
    FList = new TObj_List(static_cast<int>(sizeof(TLinkListRec)));
    FChgAuthDspOrd = false;
}

void TDMInternalControl::DataModuleDestroy(TObject* Sender)
{
    delete List_MenuIDtoSeq;
    List_MenuIDtoSeq = nullptr;
    delete List_MenuSeq;
    List_MenuSeq = nullptr;
    delete FList;
    FList = nullptr;
    TDM_001::DataModuleDestroy(Sender);
}

TFDConnection* TDMInternalControl::CompanyConnection() const
{
    TFDConnection* conn = FDManager()->FindConnection(DMConnectionName());
    if (!conn)
        throw EDatabaseError(QStringLiteral("会社データベースに接続されていません。"));
    return conn;
}

TFDConnection* TDMInternalControl::ComConnection() const
{
    return FDBCom ? FDBCom : CompanyConnection();
}

void TDMInternalControl::SetDBCom(TFDConnection* Value)
{
    FDBCom = Value;
    for (TFDQuery* q : {qryReadCom, qryWriteCom}) {
        q->Close();
        if (Value) {
            q->Connection = Value;
            q->ConnectionName = Value->ConnectionName();
        } else {
            q->Connection = nullptr;
            q->ConnectionName = DMConnectionName();
        }
    }
}

// ---- policy --------------------------------------------------------------------

bool TDMInternalControl::ReadSecPolData(TCICSecurityPolicy* SecPol)
{
    SecPol->ClearData();
    try {
        dmicSetSQL(qryRead, QStringLiteral("SELECT ") + QLatin1String(dmicPolicyColumns) + QStringLiteral(" FROM QB_CTRLINFO"));
        qryRead->Open();
        if (qryRead->IsEmpty()) {
            qryRead->Close();
            return false;
        }
        SecPol->IsPwKindRestriction = dmicFlag(qryRead, "IS_LIMIT_PSWD_CHAR");
        SecPol->PwKinds.Clear();
        if (dmicFlag(qryRead, "IS_NEED_PSWD_UPPERCASE"))
            SecPol->PwKinds.Include(pkAlphabetCap);
        if (dmicFlag(qryRead, "IS_NEED_PSWD_LOWERCASE"))
            SecPol->PwKinds.Include(pkAlphabetSmall);
        if (dmicFlag(qryRead, "IS_NEED_PSWD_NUMERIC"))
            SecPol->PwKinds.Include(pkNumeral);
        if (dmicFlag(qryRead, "IS_NEED_PSWD_SYMBOL"))
            SecPol->PwKinds.Include(pkSymbol);
        SecPol->IsPwMinlengthRestriction = dmicFlag(qryRead, "IS_LIMIT_PSWD_MIN_LEN");
        SecPol->PwMinlength = dmicInt(qryRead, "PSWD_MIN_LEN");
        SecPol->IsPwRegularChange = dmicFlag(qryRead, "IS_LIMIT_PSWD_VALID");
        SecPol->PwRegularChangeDay = dmicInt(qryRead, "PSWD_VALID_DAYS");
        SecPol->IsPwRegularChangeNotify = dmicFlag(qryRead, "IS_NOTIFY_PSWD_VALID");
        SecPol->PwRegularChangeNotifiDay = dmicInt(qryRead, "PSWD_VALID_NOTIFY_DAYS");
        SecPol->IsPwNotReuse = dmicFlag(qryRead, "IS_LIMIT_PAST_PSWD_REUSE");
        SecPol->PwNotReuseCnt = dmicInt(qryRead, "PSWD_REUSE_NG_CNT");
        SecPol->IsPwNotChange = dmicFlag(qryRead, "IS_LIMIT_PSWD_RECHG");
        SecPol->PwNotChangeDay = dmicInt(qryRead, "PSWD_RECHG_STOP_DAYS");
        SecPol->IsPwFirstChange = dmicFlag(qryRead, "IS_NEED_NEW_PSWD_FIRST");
        SecPol->IsLockoutExec = dmicFlag(qryRead, "IS_USE_LOCKOUT");
        SecPol->LockoutStartCnt = dmicInt(qryRead, "LOCKOUT_LOGIN_NG_CNT");
        SecPol->IsLockoutAutoRelease = dmicFlag(qryRead, "IS_AUTO_CLEAR_LOCKOUT");
        SecPol->LockoutAutoReleaseMinute = dmicInt(qryRead, "CLEAR_LOCKOUT_MINS");
        SecPol->IsLockoutStartCntAutoClear = dmicFlag(qryRead, "IS_AUTO_CLEAR_LOGIN_NG");
        SecPol->LockoutStartCntAutoClearMinute = dmicInt(qryRead, "CLEAR_LOGIN_NG_MINS");
        qryRead->Close();
        return true;
    } catch (...) {
        qryRead->Close();
        return false;
    }
}

bool TDMInternalControl::UpsertSecPolData(TCICSecurityPolicy* SecPol)
{
    try {
        TDMICStoreTx tx(CompanyConnection());
        dmicSetSQL(qryWrite,
                   QStringLiteral("UPDATE QB_CTRLINFO SET IS_LIMIT_PSWD_CHAR = :IS_LIMIT_PSWD_CHAR, "
                                  "IS_NEED_PSWD_UPPERCASE = :IS_NEED_PSWD_UPPERCASE, IS_NEED_PSWD_LOWERCASE = :IS_NEED_PSWD_LOWERCASE, "
                                  "IS_NEED_PSWD_NUMERIC = :IS_NEED_PSWD_NUMERIC, IS_NEED_PSWD_SYMBOL = :IS_NEED_PSWD_SYMBOL, "
                                  "IS_LIMIT_PSWD_MIN_LEN = :IS_LIMIT_PSWD_MIN_LEN, PSWD_MIN_LEN = :PSWD_MIN_LEN, "
                                  "IS_LIMIT_PSWD_VALID = :IS_LIMIT_PSWD_VALID, PSWD_VALID_DAYS = :PSWD_VALID_DAYS, "
                                  "IS_NOTIFY_PSWD_VALID = :IS_NOTIFY_PSWD_VALID, PSWD_VALID_NOTIFY_DAYS = :PSWD_VALID_NOTIFY_DAYS, "
                                  "IS_LIMIT_PAST_PSWD_REUSE = :IS_LIMIT_PAST_PSWD_REUSE, PSWD_REUSE_NG_CNT = :PSWD_REUSE_NG_CNT, "
                                  "IS_LIMIT_PSWD_RECHG = :IS_LIMIT_PSWD_RECHG, PSWD_RECHG_STOP_DAYS = :PSWD_RECHG_STOP_DAYS, "
                                  "IS_NEED_NEW_PSWD_FIRST = :IS_NEED_NEW_PSWD_FIRST, IS_USE_LOCKOUT = :IS_USE_LOCKOUT, "
                                  "LOCKOUT_LOGIN_NG_CNT = :LOCKOUT_LOGIN_NG_CNT, IS_AUTO_CLEAR_LOCKOUT = :IS_AUTO_CLEAR_LOCKOUT, "
                                  "CLEAR_LOCKOUT_MINS = :CLEAR_LOCKOUT_MINS, IS_AUTO_CLEAR_LOGIN_NG = :IS_AUTO_CLEAR_LOGIN_NG, "
                                  "CLEAR_LOGIN_NG_MINS = :CLEAR_LOGIN_NG_MINS"));
        const auto flag = [](bool b) { return b ? 1 : 0; };
        const auto set = [this](const char* Name, int Value) { qryWrite->ParamByName(QLatin1String(Name))->AsInteger = Value; };
        set("IS_LIMIT_PSWD_CHAR", flag(SecPol->IsPwKindRestriction));
        set("IS_NEED_PSWD_UPPERCASE", flag(SecPol->PwKinds.Contains(pkAlphabetCap)));
        set("IS_NEED_PSWD_LOWERCASE", flag(SecPol->PwKinds.Contains(pkAlphabetSmall)));
        set("IS_NEED_PSWD_NUMERIC", flag(SecPol->PwKinds.Contains(pkNumeral)));
        set("IS_NEED_PSWD_SYMBOL", flag(SecPol->PwKinds.Contains(pkSymbol)));
        set("IS_LIMIT_PSWD_MIN_LEN", flag(SecPol->IsPwMinlengthRestriction));
        set("PSWD_MIN_LEN", SecPol->PwMinlength);
        set("IS_LIMIT_PSWD_VALID", flag(SecPol->IsPwRegularChange));
        set("PSWD_VALID_DAYS", SecPol->PwRegularChangeDay);
        set("IS_NOTIFY_PSWD_VALID", flag(SecPol->IsPwRegularChangeNotify));
        set("PSWD_VALID_NOTIFY_DAYS", SecPol->PwRegularChangeNotifiDay);
        set("IS_LIMIT_PAST_PSWD_REUSE", flag(SecPol->IsPwNotReuse));
        set("PSWD_REUSE_NG_CNT", SecPol->PwNotReuseCnt);
        set("IS_LIMIT_PSWD_RECHG", flag(SecPol->IsPwNotChange));
        set("PSWD_RECHG_STOP_DAYS", SecPol->PwNotChangeDay);
        set("IS_NEED_NEW_PSWD_FIRST", flag(SecPol->IsPwFirstChange));
        set("IS_USE_LOCKOUT", flag(SecPol->IsLockoutExec));
        set("LOCKOUT_LOGIN_NG_CNT", SecPol->LockoutStartCnt);
        set("IS_AUTO_CLEAR_LOCKOUT", flag(SecPol->IsLockoutAutoRelease));
        set("CLEAR_LOCKOUT_MINS", SecPol->LockoutAutoReleaseMinute);
        set("IS_AUTO_CLEAR_LOGIN_NG", flag(SecPol->IsLockoutStartCntAutoClear));
        set("CLEAR_LOGIN_NG_MINS", SecPol->LockoutStartCntAutoClearMinute);
        qryWrite->ExecSQL();
        // Without the control row nothing was stored.
        if (qryWrite->RowsAffected() < 1)
            return false;
        tx.Commit();
        return true;
    } catch (...) {
        return false;
    }
}

// ---- operating hours ---------------------------------------------------------

bool TDMInternalControl::ReadOptimeData(TCICOperationTimeCtrl* OpTimeCtrl, TssArray* /*ArySpcData*/)
{
    // No hours are stored: every day is open all day, no special dates, no
    // end-of-hours notice.
    OpTimeCtrl->ClearData();
    for (int d = cwMonday; d <= cwSunday; ++d) {
        TCICOperationTime_Std* day = OpTimeCtrl->_GetStdData(static_cast<CicWeek>(d));
        day->SetStart1_HHMM(QStringLiteral("0000"));
        day->SetEnd1_HHMM(QStringLiteral("2400"));
        day->SetStart2_HHMM(QString());
        day->SetEnd2_HHMM(QString());
    }
    return true;
}

bool TDMInternalControl::UpsertOptimeStdData(TCICOperationTimeCtrl* /*OpTimeCtrl*/)
{
    return true;
}

bool TDMInternalControl::UpsertOptimeSpcData(TCICOperationTimeCtrl* /*OpTimeCtrl*/, TCICOperationTime_Spc* /*CICOperationTime_Spc*/)
{
    return true;
}

bool TDMInternalControl::DeleteSpcData(TCICOperationTimeCtrl* /*OpTimeCtrl*/, TDateTime /*TargetDt*/)
{
    return true;
}

// ---- users ---------------------------------------------------------------------

bool TDMInternalControl::ReadUserListData(TCICUserCtrl* UserCtrl, TssArray* AryUser)
{
    UserCtrl->ClearData();
    try {
        dmicSetSQL(qryRead, QStringLiteral("SELECT IS_NEED_NEW_PSWD_FIRST FROM QB_CTRLINFO"));
        qryRead->Open();
        const bool firstChange = !qryRead->IsEmpty() && dmicFlag(qryRead, "IS_NEED_NEW_PSWD_FIRST");
        qryRead->Close();

        dmicSetSQL(qryRead, QStringLiteral("SELECT USER_SEQ, USER_ID, IS_STOP_LOGIN, PSWD_HASH, LOGIN_NG_DATE, LOGIN_NG_TIME, "
                                           "LOGIN_NG_CNT, IS_NEED_NEW_PSWD_NEXT, IS_NO_LOGIN, PSWD_UPD_DATE, PSWD_UPD_TIME, "
                                           "AUTH_SEQ, DSP_ORDER FROM QB_PSWDMSTR WHERE USER_SEQ > -1 "
                                           "ORDER BY DSP_ORDER, USER_SEQ"));
        qryRead->Open();
        for (qryRead->First(); !qryRead->Eof(); qryRead->Next()) {
            auto* user = new TCICUser();
            user->Ucd = dmicInt(qryRead, "USER_SEQ");
            user->LoginOK = !dmicFlag(qryRead, "IS_STOP_LOGIN");
            user->PWHash = dmicStr(qryRead, "PSWD_HASH");
            user->LastLoginFail = dmicJoinDateTime(dmicInt(qryRead, "LOGIN_NG_DATE"), dmicInt(qryRead, "LOGIN_NG_TIME"));
            user->LoginFailCnt = dmicInt(qryRead, "LOGIN_NG_CNT");
            user->WithoutUsetime = false;
            user->WithoutPWTimelimit = false;
            if (firstChange && dmicFlag(qryRead, "IS_NO_LOGIN"))
                user->PwResetComplsion = cprFirstChg;
            else if (dmicFlag(qryRead, "IS_NEED_NEW_PSWD_NEXT"))
                user->PwResetComplsion = cprForceChg;
            else
                user->PwResetComplsion = cprNone;
            user->RoleUCD = dmicInt(qryRead, "AUTH_SEQ");
            user->UserID = dmicStr(qryRead, "USER_ID");
            user->LastPWChange = dmicJoinDateTime(dmicInt(qryRead, "PSWD_UPD_DATE"), dmicInt(qryRead, "PSWD_UPD_TIME"));
            user->DispOrder = dmicInt(qryRead, "DSP_ORDER");
            AryUser->Add(user);
        }
        qryRead->Close();

        // Newest first: HIST_NO 1 is the newest.
        dmicSetSQL(qryRead, QStringLiteral("SELECT USER_SEQ, PSWD_HASH FROM QB_PSWDHIST ORDER BY USER_SEQ, HIST_NO"));
        qryRead->Open();
        for (qryRead->First(); !qryRead->Eof(); qryRead->Next()) {
            if (TCICUser* user = UserCtrl->_GetUserDataFromUCD(dmicInt(qryRead, "USER_SEQ")))
                user->PWHashHist.Add(dmicStr(qryRead, "PSWD_HASH"));
        }
        qryRead->Close();
        return true;
    } catch (...) {
        qryRead->Close();
        // A half-read list would let a login judge a user without its row.
        UserCtrl->ClearData();
        return false;
    }
}

bool TDMInternalControl::UpsertUserData(TCICUser* User, bool PWHistInst)
{
    int ngYmd = 0, ngHms = 0, updYmd = 0, updHms = 0;
    dmicSplitDateTime(User->LastLoginFail, ngYmd, ngHms);
    dmicSplitDateTime(User->LastPWChange, updYmd, updHms);
    try {
        TDMICStoreTx tx(CompanyConnection());
        int userSeq = User->Ucd;
        const bool isNew = User->Ucd == -1;
        int needNext = 0, noLogin = 0;
        if (isNew) {
            // The counter only advances and never hands out a number a stored
            // row already has. Writing it first takes the control row, so
            // two workstations cannot read the same number.
            dmicSetSQL(qryWrite, QStringLiteral("UPDATE QB_CTRLINFO SET MAX_USER_SEQ = MAXVALUE(COALESCE(MAX_USER_SEQ, 0), "
                                                "(SELECT COALESCE(MAX(USER_SEQ), 0) FROM QB_PSWDMSTR)) + 1"));
            qryWrite->ExecSQL();
            if (qryWrite->RowsAffected() < 1)
                return false;
            dmicSetSQL(qryRead2, QStringLiteral("SELECT MAX_USER_SEQ, (SELECT COALESCE(MAX(DSP_ORDER), 0) FROM QB_PSWDMSTR) AS MAX_DSP_ORDER "
                                                "FROM QB_CTRLINFO"));
            qryRead2->Open();
            userSeq = dmicInt(qryRead2, "MAX_USER_SEQ");
            const int dspOrder = dmicInt(qryRead2, "MAX_DSP_ORDER") + 1;
            qryRead2->Close();
            if (User->PwResetComplsion != cprNone) {
                needNext = 1;
                noLogin = 1;
            }
            dmicSetSQL(qryWrite, QStringLiteral("INSERT INTO QB_PSWDMSTR (USER_SEQ, USER_ID, IS_STOP_LOGIN, PSWD_HASH, LOGIN_NG_DATE, "
                                                "LOGIN_NG_TIME, LOGIN_NG_CNT, IS_NEED_NEW_PSWD_NEXT, IS_NO_LOGIN, PSWD_UPD_DATE, "
                                                "PSWD_UPD_TIME, AUTH_SEQ, DSP_ORDER) VALUES (:USER_SEQ, :USER_ID, :IS_STOP_LOGIN, "
                                                ":PSWD_HASH, :LOGIN_NG_DATE, :LOGIN_NG_TIME, :LOGIN_NG_CNT, :IS_NEED_NEW_PSWD_NEXT, "
                                                ":IS_NO_LOGIN, :PSWD_UPD_DATE, :PSWD_UPD_TIME, :AUTH_SEQ, :DSP_ORDER)"));
            qryWrite->ParamByName(QStringLiteral("DSP_ORDER"))->AsInteger = dspOrder;
        } else {
            switch (User->PwResetComplsion) {
            case cprFirstChg:
                needNext = 1;
                noLogin = 1;
                break;
            case cprForceChg:
                needNext = 1;
                noLogin = 0;
                break;
            default:
                break;
            }
            dmicSetSQL(qryWrite, QStringLiteral("UPDATE QB_PSWDMSTR SET USER_ID = :USER_ID, IS_STOP_LOGIN = :IS_STOP_LOGIN, "
                                                "PSWD_HASH = :PSWD_HASH, LOGIN_NG_DATE = :LOGIN_NG_DATE, LOGIN_NG_TIME = :LOGIN_NG_TIME, "
                                                "LOGIN_NG_CNT = :LOGIN_NG_CNT, IS_NEED_NEW_PSWD_NEXT = :IS_NEED_NEW_PSWD_NEXT, "
                                                "IS_NO_LOGIN = :IS_NO_LOGIN, PSWD_UPD_DATE = :PSWD_UPD_DATE, "
                                                "PSWD_UPD_TIME = :PSWD_UPD_TIME, AUTH_SEQ = :AUTH_SEQ, DSP_ORDER = :DSP_ORDER "
                                                "WHERE USER_SEQ = :USER_SEQ"));
            qryWrite->ParamByName(QStringLiteral("DSP_ORDER"))->AsInteger = User->DispOrder;
        }
        qryWrite->ParamByName(QStringLiteral("USER_SEQ"))->AsInteger = userSeq;
        qryWrite->ParamByName(QStringLiteral("USER_ID"))->AsString = User->UserID;
        qryWrite->ParamByName(QStringLiteral("IS_STOP_LOGIN"))->AsInteger = User->LoginOK ? 0 : 1;
        qryWrite->ParamByName(QStringLiteral("PSWD_HASH"))->AsString = User->PWHash;
        qryWrite->ParamByName(QStringLiteral("LOGIN_NG_DATE"))->AsInteger = ngYmd;
        qryWrite->ParamByName(QStringLiteral("LOGIN_NG_TIME"))->AsInteger = ngHms;
        qryWrite->ParamByName(QStringLiteral("LOGIN_NG_CNT"))->AsInteger = User->LoginFailCnt;
        qryWrite->ParamByName(QStringLiteral("IS_NEED_NEW_PSWD_NEXT"))->AsInteger = needNext;
        qryWrite->ParamByName(QStringLiteral("IS_NO_LOGIN"))->AsInteger = noLogin;
        qryWrite->ParamByName(QStringLiteral("PSWD_UPD_DATE"))->AsInteger = updYmd;
        qryWrite->ParamByName(QStringLiteral("PSWD_UPD_TIME"))->AsInteger = updHms;
        qryWrite->ParamByName(QStringLiteral("AUTH_SEQ"))->AsInteger = User->RoleUCD;
        qryWrite->ExecSQL();
        // A row deleted by another workstation is not silently "stored".
        if (qryWrite->RowsAffected() != 1)
            return false;

        if (PWHistInst) {
            // Two steps, so that no moment holds two entries of one number.
            dmicSetSQL(qryWrite, QStringLiteral("UPDATE QB_PSWDHIST SET HIST_NO = -(HIST_NO + 1) WHERE USER_SEQ = :USER_SEQ"));
            qryWrite->ParamByName(QStringLiteral("USER_SEQ"))->AsInteger = userSeq;
            qryWrite->ExecSQL();
            dmicSetSQL(qryWrite, QStringLiteral("UPDATE QB_PSWDHIST SET HIST_NO = -HIST_NO WHERE USER_SEQ = :USER_SEQ AND HIST_NO < 0"));
            qryWrite->ParamByName(QStringLiteral("USER_SEQ"))->AsInteger = userSeq;
            qryWrite->ExecSQL();
            dmicSetSQL(qryWrite, QStringLiteral("INSERT INTO QB_PSWDHIST (USER_SEQ, USER_ID, HIST_NO, PSWD_HASH, PSWD_UPD_DATE, PSWD_UPD_TIME) "
                                                "VALUES (:USER_SEQ, :USER_ID, 1, :PSWD_HASH, :PSWD_UPD_DATE, :PSWD_UPD_TIME)"));
            qryWrite->ParamByName(QStringLiteral("USER_SEQ"))->AsInteger = userSeq;
            qryWrite->ParamByName(QStringLiteral("USER_ID"))->AsString = User->UserID;
            qryWrite->ParamByName(QStringLiteral("PSWD_HASH"))->AsString = User->PWHash;
            qryWrite->ParamByName(QStringLiteral("PSWD_UPD_DATE"))->AsInteger = updYmd;
            qryWrite->ParamByName(QStringLiteral("PSWD_UPD_TIME"))->AsInteger = updHms;
            qryWrite->ExecSQL();
            dmicSetSQL(qryWrite, QStringLiteral("DELETE FROM QB_PSWDHIST WHERE USER_SEQ = :USER_SEQ AND HIST_NO > :HIST_MAX"));
            qryWrite->ParamByName(QStringLiteral("USER_SEQ"))->AsInteger = userSeq;
            qryWrite->ParamByName(QStringLiteral("HIST_MAX"))->AsInteger = dmicPswdHistMax;
            qryWrite->ExecSQL();
        }
        tx.Commit();
        // Only a stored user gets its number: after a failure the object
        // stays new and a retry inserts it again.
        User->Ucd = userSeq;
        return true;
    } catch (...) {
        qryRead2->Close();
        return false;
    }
}

bool TDMInternalControl::DeleteUserData(int UCD)
{
    try {
        TDMICStoreTx tx(CompanyConnection());
        dmicSetSQL(qryWrite, QStringLiteral("DELETE FROM QB_PSWDHIST WHERE USER_SEQ = :USER_SEQ"));
        qryWrite->ParamByName(QStringLiteral("USER_SEQ"))->AsInteger = UCD;
        qryWrite->ExecSQL();
        dmicSetSQL(qryWrite, QStringLiteral("DELETE FROM QB_PSWDMSTR WHERE USER_SEQ = :USER_SEQ"));
        qryWrite->ParamByName(QStringLiteral("USER_SEQ"))->AsInteger = UCD;
        qryWrite->ExecSQL();
        tx.Commit();
        return true;
    } catch (...) {
        return false;
    }
}

// ---- built-in administrator password ----------------------------------------

bool TDMInternalControl::ReadBuiltInPW(QString& StoredHash)
{
    StoredHash.clear();
    try {
        dmicSetSQL(qryRead3, QStringLiteral("SELECT PSWD_HASH FROM QB_ADMINPSWD WHERE REC_NO = 1"));
        qryRead3->Open();
        if (!qryRead3->IsEmpty())
            StoredHash = dmicStr(qryRead3, "PSWD_HASH");
        qryRead3->Close();
        return true;
    } catch (...) {
        qryRead3->Close();
        return false;
    }
}

bool TDMInternalControl::WriteBuiltInPW(const QString& StoredHash)
{
    try {
        TDMICStoreTx tx(CompanyConnection());
        int ymd = 0, hms = 0;
        dmicSplitDateTime(GetNow(), ymd, hms);
        dmicSetSQL(qryWrite, QStringLiteral("UPDATE OR INSERT INTO QB_ADMINPSWD (REC_NO, PSWD_HASH, PSWD_UPD_DATE, PSWD_UPD_TIME) "
                                            "VALUES (1, :PSWD_HASH, :PSWD_UPD_DATE, :PSWD_UPD_TIME) MATCHING (REC_NO)"));
        qryWrite->ParamByName(QStringLiteral("PSWD_HASH"))->AsString = StoredHash;
        qryWrite->ParamByName(QStringLiteral("PSWD_UPD_DATE"))->AsInteger = ymd;
        qryWrite->ParamByName(QStringLiteral("PSWD_UPD_TIME"))->AsInteger = hms;
        qryWrite->ExecSQL();
        tx.Commit();
        return true;
    } catch (...) {
        return false;
    }
}

// ---- menus -----------------------------------------------------------------------

TSysKnd TDMInternalControl::Get_SysKnd() const
{
    if (TLK_EXEINFO.Edition != 4)
        return skQB2;
    if (IsEditionQB3())
        return IsMetaFrame() ? skQB3Meta : skQB3;
    return IsMetaFrame() ? skQB4Meta : skQB4;
}

QString TDMInternalControl::Get_SysNm() const
{
    switch (Get_SysKnd()) {
    case skQB2:
        return QStringLiteral("ＱＢ２");
    case skQB3:
    case skQB3Meta:
        return QStringLiteral("ＱＢ３");
    default:
        return QStringLiteral("ＱＢ４");
    }
}

int TDMInternalControl::Get_MenuNo(const TCICMenu* AMenu) const
{
    return AMenu->Tag % 100;
}

int TDMInternalControl::Get_MenuIndentCnt(const TCICMenu* AMenu) const
{
    return AMenu->Tag / 100;
}

QString TDMInternalControl::ReadCategoryName()
{
    dmicSetSQL(qryRead3, QStringLiteral("SELECT CAT_NM FROM QB_CTRLINFO"));
    qryRead3->Open();
    const QString name = qryRead3->IsEmpty() ? QString() : dmicStr(qryRead3, "CAT_NM");
    qryRead3->Close();
    return name;
}

namespace {

// A menu's name as shown: the system name put in, and for the two menus
// named after the goods category, that category (read only for them).
template <typename TCategory>
QString dmicMenuName(const QString& Name, const QString& MenuID, const QString& SysNm, TCategory Category)
{
    QString result = Name;
    result.replace(QStringLiteral("%SYSTEM_NM%"), SysNm);
    if (MenuID == QLatin1String("H6_3") || MenuID == QLatin1String("C1"))
        result = dmicFormatOneString(result, Category());
    return result;
}

} // namespace

QString TDMInternalControl::MakeMenuName(const QString& Name, const QString& MenuID)
{
    return dmicMenuName(Name, MenuID, Get_SysNm(), [this] { return TrimZen(ReadCategoryName()); });
}

bool TDMInternalControl::ReadMenuListData(TssArray* AryMenu)
{
    AryMenu->Clear();
    // Identifiers from this fixed list only.
    QString dspColumn;
    switch (Get_SysKnd()) {
    case skQB2:
        dspColumn = QStringLiteral("IS_DSP_QB2");
        break;
    case skQB3:
        dspColumn = QStringLiteral("IS_DSP_QB3");
        break;
    case skQB4:
        dspColumn = QStringLiteral("IS_DSP_QB4");
        break;
    case skQB3Meta:
        dspColumn = QStringLiteral("IS_DSP_QB3_META");
        break;
    case skQB4Meta:
        dspColumn = QStringLiteral("IS_DSP_QB4_META");
        break;
    }
    const char* noColumn = "QB2_MENU_NO";
    if (TLK_EXEINFO.Edition == 4)
        noColumn = IsEditionQB3() ? "QB3_MENU_NO" : "QB4_MENU_NO";
    try {
        const QString category = TrimZen(ReadCategoryName());
        const QString sysNm = Get_SysNm();
        List_MenuIDtoSeq->Clear();
        List_MenuSeq->Clear();
        dmicSetSQL(qryRead, QStringLiteral("SELECT * FROM QB_MENUMSTR WHERE ") + dspColumn + QStringLiteral(" = 1 ORDER BY DSP_ORDER, MENU_SEQ"));
        qryRead->Open();
        for (qryRead->First(); !qryRead->Eof(); qryRead->Next()) {
            const int seq = dmicInt(qryRead, "MENU_SEQ");
            const QString id = dmicStr(qryRead, "MENU_ID");
            List_MenuIDtoSeq->AddObject(id, reinterpret_cast<TObject*>(static_cast<std::intptr_t>(seq)));
            List_MenuSeq->Add(QString::number(seq));

            auto* menu = new TCICMenu();
            menu->MenuUCD = seq;
            menu->MenuName = dmicMenuName(dmicStr(qryRead, "MENU_NM"), id, sysNm, [&category] { return category; });
            const int needUpdate = dmicInt(qryRead, "IS_NEED_UPDATE");
            const int needOutput = dmicInt(qryRead, "IS_NEED_OUTPUT");
            if (needUpdate == 0 && needOutput == 0)
                menu->MenuKind = cmkNormal;
            else if (needUpdate == 1 && needOutput == 1)
                menu->MenuKind = cmkBoth;
            else if (needUpdate == 1 && needOutput == 0)
                menu->MenuKind = cmkInput;
            else
                menu->MenuKind = cmkOutput;
            menu->DispWrite = dmicFlag(qryRead, "IS_UPDATE_MENU");
            menu->DispOutput = dmicFlag(qryRead, "IS_OUTPUT_MENU");
            menu->MenuOrder = dmicInt(qryRead, "DSP_ORDER");
            menu->MenuColor = dmicMenuColor(dmicInt(qryRead, "KND_DSP_COLOR"));
            menu->DeletedMenu = dmicFlag(qryRead, "IS_MUKO");
            const int parent = dmicInt(qryRead, "PARENT_SEQ");
            menu->ParentMenuUCD = parent > 0 ? parent : -1;
            menu->Tag = dmicInt(qryRead, "INDENT_CNT") * 100 + qryRead->FieldByName(QLatin1String(noColumn))->AsInteger;
            AryMenu->Add(menu);
        }
        qryRead->Close();
        return true;
    } catch (...) {
        qryRead->Close();
        qryRead3->Close();
        throw;
    }
}

int TDMInternalControl::MenuIDtoSeq(const QString& MenuID)
{
    const int i = List_MenuIDtoSeq->IndexOf(MenuID);
    if (i >= 0)
        return static_cast<int>(reinterpret_cast<std::intptr_t>(List_MenuIDtoSeq->Objects(i)));
    dmicSetSQL(qryRead3, QStringLiteral("SELECT MENU_SEQ FROM QB_MENUMSTR WHERE MENU_ID = :MENU_ID"));
    qryRead3->ParamByName(QStringLiteral("MENU_ID"))->AsString = MenuID;
    try {
        qryRead3->Open();
    } catch (...) {
        qryRead3->Close();
        throw;
    }
    const int seq = qryRead3->IsEmpty() ? 0 : dmicInt(qryRead3, "MENU_SEQ");
    qryRead3->Close();
    return seq;
}

QString TDMInternalControl::MenuSeqtoID(int MenuSeq)
{
    const int i = List_MenuSeq->IndexOf(QString::number(MenuSeq));
    if (i < 0 || i >= List_MenuIDtoSeq->Count())
        return QString();
    return List_MenuIDtoSeq->Strings(i);
}

// ---- per-user options, groups, control-row switches ------------------------

TUser TDMInternalControl::Func_UserListRead_QB(int UserSeq)
{
    TUser rec;
    rec.USER_SEQ = UserSeq;
    dmicSetSQL(qryRead3, QStringLiteral("SELECT LINK_CD, KND_ITIRAN_ENTER, KND_ITIRAN_SELECT FROM QB_PSWDMSTR WHERE USER_SEQ = :USER_SEQ"));
    qryRead3->ParamByName(QStringLiteral("USER_SEQ"))->AsInteger = UserSeq;
    try {
        qryRead3->Open();
    } catch (...) {
        qryRead3->Close();
        throw;
    }
    if (!qryRead3->IsEmpty()) {
        rec.LINK_CD = dmicInt(qryRead3, "LINK_CD");
        rec.KND_ITIRAN_ENTER = dmicInt(qryRead3, "KND_ITIRAN_ENTER");
        rec.KND_ITIRAN_SELECT = dmicInt(qryRead3, "KND_ITIRAN_SELECT");
    }
    qryRead3->Close();
    return rec;
}

bool TDMInternalControl::Func_UserDateWrite_QB(const TUser& ARec)
{
    try {
        TDMICStoreTx tx(CompanyConnection());
        dmicSetSQL(qryWrite, QStringLiteral("UPDATE QB_PSWDMSTR SET LINK_CD = :LINK_CD, KND_ITIRAN_ENTER = :KND_ITIRAN_ENTER, "
                                            "KND_ITIRAN_SELECT = :KND_ITIRAN_SELECT WHERE USER_SEQ = :USER_SEQ"));
        qryWrite->ParamByName(QStringLiteral("LINK_CD"))->AsInteger = ARec.LINK_CD;
        qryWrite->ParamByName(QStringLiteral("KND_ITIRAN_ENTER"))->AsInteger = ARec.KND_ITIRAN_ENTER;
        qryWrite->ParamByName(QStringLiteral("KND_ITIRAN_SELECT"))->AsInteger = ARec.KND_ITIRAN_SELECT;
        qryWrite->ParamByName(QStringLiteral("USER_SEQ"))->AsInteger = ARec.USER_SEQ;
        qryWrite->ExecSQL();
        if (qryWrite->RowsAffected() != 1)
            return false;
        tx.Commit();
        return true;
    } catch (...) {
        return false;
    }
}

bool TDMInternalControl::Func_LinkListRead_QB()
{
    FList->Clear();
    try {
        dmicSetSQL(qryRead3, QStringLiteral("SELECT LINK_CD, LINK_NM FROM QB_LINKMSTR WHERE LINK_CD > -1 ORDER BY DSP_ORDER, LINK_CD"));
        qryRead3->Open();
        for (qryRead3->First(); !qryRead3->Eof(); qryRead3->Next()) {
            TLinkListRec rec;
            rec.LINK_CD = dmicInt(qryRead3, "LINK_CD");
            StrToFixed(rec.LINK_NM, 32, dmicStr(qryRead3, "LINK_NM"));
            FList->Add(rec);
        }
        qryRead3->Close();
        return true;
    } catch (...) {
        qryRead3->Close();
        return false;
    }
}

bool TDMInternalControl::IS_USE_PASS()
{
    dmicSetSQL(qryRead3, QStringLiteral("SELECT IS_USE_PASS FROM QB_CTRLINFO"));
    try {
        qryRead3->Open();
    } catch (...) {
        qryRead3->Close();
        throw;
    }
    const bool value = !qryRead3->IsEmpty() && dmicFlag(qryRead3, "IS_USE_PASS");
    qryRead3->Close();
    return value;
}

bool TDMInternalControl::SetIS_USE_PASS(bool Value)
{
    try {
        TDMICStoreTx tx(CompanyConnection());
        dmicSetSQL(qryWrite, QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_PASS = :IS_USE_PASS"));
        qryWrite->ParamByName(QStringLiteral("IS_USE_PASS"))->AsInteger = Value ? 1 : 0;
        qryWrite->ExecSQL();
        if (qryWrite->RowsAffected() < 1)
            return false;
        tx.Commit();
        return true;
    } catch (...) {
        return false;
    }
}

int TDMInternalControl::KND_INP_USER_NM()
{
    dmicSetSQL(qryRead3, QStringLiteral("SELECT KND_INP_USER_NM FROM QB_CTRLINFO"));
    try {
        qryRead3->Open();
    } catch (...) {
        qryRead3->Close();
        throw;
    }
    const int value = qryRead3->IsEmpty() ? 0 : dmicInt(qryRead3, "KND_INP_USER_NM");
    qryRead3->Close();
    return value;
}

bool TDMInternalControl::SetKND_INP_USER_NM(int Value)
{
    try {
        TDMICStoreTx tx(CompanyConnection());
        dmicSetSQL(qryWrite, QStringLiteral("UPDATE QB_CTRLINFO SET KND_INP_USER_NM = :KND_INP_USER_NM"));
        qryWrite->ParamByName(QStringLiteral("KND_INP_USER_NM"))->AsInteger = Value;
        qryWrite->ExecSQL();
        if (qryWrite->RowsAffected() < 1)
            return false;
        tx.Commit();
        return true;
    } catch (...) {
        return false;
    }
}

// ---- the managers ---------------------------------------------------------------

void WriteMenuLogLine(const QString& UserID, const QString& MenuID, int Obj, const QString& Note, int ProcKind,
                      TDateTime Now)
{
    const int seq = DMInternalControl ? DMInternalControl->MenuIDtoSeq(MenuID) : 0;
    TSingleton::GetCICManager()->WriteLog(UserID, seq, ProcKind, Note, Now, Obj);
}

void InstallInternalControlPrintLog()
{
    TFMQBPR_001::SetInternalControlLogFuncs(
        [](const QString& UserID, int MenuSeq, int ProcKind, const QString& Note, double NowDt) {
            return TSingleton::GetCICManager()->WriteLog(UserID, MenuSeq, ProcKind, Note, NowDt, 0);
        },
        [](const QString& MenuId) {
            // The first manager makes the data module when the program has none.
            if (!DMInternalControl)
                TSingleton::GetCICManager();
            return DMInternalControl ? DMInternalControl->MenuIDtoSeq(MenuId) : 0;
        });
}

namespace {

[[maybe_unused]] const bool dmicPrintLogInstalled = (InstallInternalControlPrintLog(), true);

} // namespace

TCICManager* TSingleton::GetCICManager()
{
    if (dmicCompanyManager)
        return dmicCompanyManager;
    TDMInternalControl* dm = dmicModule();
    auto* mgr = new TCICManager();
    mgr->SecurityPol()->Func_PolDataRead = [dm](TCICSecurityPolicy* p) { return dm->ReadSecPolData(p); };
    mgr->SecurityPol()->Func_PolDataWrite = [dm](TCICSecurityPolicy* p) { return dm->UpsertSecPolData(p); };
    mgr->TimeCtrl()->Func_OptDataRead = [dm](TCICOperationTimeCtrl* c, TssArray* a) { return dm->ReadOptimeData(c, a); };
    mgr->TimeCtrl()->Func_StdDataWrite = [dm](TCICOperationTimeCtrl* c) { return dm->UpsertOptimeStdData(c); };
    mgr->TimeCtrl()->Func_SpcDataWrite = [dm](TCICOperationTimeCtrl* c, TCICOperationTime_Spc* s) { return dm->UpsertOptimeSpcData(c, s); };
    mgr->TimeCtrl()->Func_SpcDataDelete = [dm](TCICOperationTimeCtrl* c, TDateTime d) { return dm->DeleteSpcData(c, d); };
    mgr->UserCtrl()->Func_UserListRead = [dm](TCICUserCtrl* c, TssArray* a) { return dm->ReadUserListData(c, a); };
    mgr->UserCtrl()->Func_UserDataWrite = [dm](TCICUser* u, bool h) { return dm->UpsertUserData(u, h); };
    mgr->UserCtrl()->Func_UserDelete = [dm](int ucd) { return dm->DeleteUserData(ucd); };
    mgr->MenuCtrl()->Func_MenuListRead = [dm](TssArray* a) { return dm->ReadMenuListData(a); };
    mgr->LogCtrl()->Func_LogListRead = [dm](TCICLogCtrl* c, TssList* l, TDateTime s, TDateTime e, CICLogDispOrder o, int t) {
        return dm->ReadLogListData(c, l, s, e, static_cast<int>(o), t);
    };
    mgr->LogCtrl()->Func_LogWrite = [dm](TCICLog* l) { return dm->InsertLogData(l); };
    mgr->Func_BuiltInPWRead = [dm](QString& h) { return dm->ReadBuiltInPW(h); };
    mgr->Func_BuiltInPWWrite = [dm](const QString& h) { return dm->WriteBuiltInPW(h); };
    mgr->RoleCtrl()->Func_RoleListRead = [dm](TCICRoleCtrl* c, TssArray* a) { return dm->ReadAuthListData(c, a); };
    mgr->RoleCtrl()->Func_DefaultRoleMenuRead = [dm](TCICRole* r) { return dm->ReadDefaultAuthMenu(r); };
    mgr->RoleCtrl()->Func_RoleWrite = [dm](TCICRole* r) { return dm->UpsertAuthData(r); };
    mgr->RoleCtrl()->Func_DeleteRole = [dm](int ucd) { return dm->DeleteAuthData(ucd); };
    mgr->LogFilterCtrl()->Func_LogFilterListRead = [dm](TCICLogFilterCtrl* c, TssArray* a, TStringList* u, TStringList* n) {
        return dm->ReadLogFilterListData(c, a, u, n);
    };
    mgr->LogFilterCtrl()->Func_LogFilterWrite = [dm](TCICLogFilter* f) { return dm->UpsertFilterData(f); };
    mgr->LogFilterCtrl()->Func_LogFilterDelete = [dm](int ucd) { return dm->DeleteFilterData(ucd); };
    // Kept before loading, so that the readers find the manager they fill.
    dmicCompanyManager = mgr;
    mgr->SecurityPol()->RefreshData();
    mgr->TimeCtrl()->RefreshOptData();
    mgr->UserCtrl()->RefreshUserData();
    try {
        mgr->MenuCtrl()->RefreshMenuData();
    } catch (...) {
        // A manager without its menus would answer every rights question
        // from an empty list until the company changes: the error reaches
        // the caller and the next call builds the manager again.
        dmicCompanyManager = nullptr;
        delete mgr;
        throw;
    }
    mgr->RefreshBuiltInAdmin();
    return mgr;
}

TCICManager* TSingleton::GetCICManagerCOM()
{
    if (dmicComManager)
        return dmicComManager;
    TDMInternalControl* dm = dmicModule();
    auto* mgr = new TCICManager();
    mgr->SecurityPol()->Func_PolDataRead = [dm](TCICSecurityPolicy* p) { return dm->ReadSecPolData(p); };
    mgr->TimeCtrl()->Func_OptDataRead = [dm](TCICOperationTimeCtrl* c, TssArray* a) { return dm->ReadOptimeData(c, a); };
    mgr->LogCtrl()->Func_LogListRead = [dm](TCICLogCtrl* c, TssList* l, TDateTime s, TDateTime e, CICLogDispOrder o, int t) {
        return dm->ReadLogListDataCOM(c, l, s, e, static_cast<int>(o), t);
    };
    mgr->LogCtrl()->Func_LogWrite = [dm](TCICLog* l) { return dm->InsertLogDataCOM(l); };
    mgr->UserCtrl()->Func_UserListRead = [dm](TCICUserCtrl* c, TssArray* a) { return dm->ReadUserListData(c, a); };
    mgr->UserCtrl()->Func_UserDataWrite = [dm](TCICUser* u, bool h) { return dm->UpsertUserData(u, h); };
    dmicComManager = mgr;
    mgr->SecurityPol()->RefreshData();
    mgr->TimeCtrl()->RefreshOptData();
    mgr->UserCtrl()->RefreshUserData();
    return mgr;
}

void TSingleton::FreeCICManager()
{
    TCICManager* mgr = dmicCompanyManager;
    dmicCompanyManager = nullptr;
    delete mgr;
    if (DMInternalControl) {
        // The menu-id lists belong to the freed manager's load.
        DMInternalControl->List_MenuIDtoSeq->Clear();
        DMInternalControl->List_MenuSeq->Clear();
    }
}

void TSingleton::FreeCICManagerCOM()
{
    TCICManager* mgr = dmicComManager;
    dmicComManager = nullptr;
    delete mgr;
}

// ---- operation log ------------------------------------------------------------

namespace {

// USER_SEQ of the log's special user ids.
constexpr int dmicAccountantUserSeq = -2;
constexpr int dmicUnknownUserSeq = -100;
constexpr int dmicLogOtlnBytes = 255;

// Sort clauses of the company log, by CICLogDispOrder (0..11).
const char* const dmicLogOrders[] = {
    "L.PROC_DATE, L.PROC_TIME, L.LOG_SEQ",
    "L.USER_ID, L.PROC_DATE DESC, L.PROC_TIME DESC, L.LOG_SEQ DESC",
    "L.COMPUTER_NM, L.PROC_DATE DESC, L.PROC_TIME DESC, L.LOG_SEQ DESC",
    "L.MENU_NM, L.PROC_DATE DESC, L.PROC_TIME DESC, L.LOG_SEQ DESC",
    "PROC_NM, L.PROC_DATE DESC, L.PROC_TIME DESC, L.LOG_SEQ DESC",
    "L.LOG_OTLN, L.PROC_DATE DESC, L.PROC_TIME DESC, L.LOG_SEQ DESC",
    "L.PROC_DATE DESC, L.PROC_TIME DESC, L.LOG_SEQ DESC",
    "L.USER_ID DESC, L.PROC_DATE DESC, L.PROC_TIME DESC, L.LOG_SEQ DESC",
    "L.COMPUTER_NM DESC, L.PROC_DATE DESC, L.PROC_TIME DESC, L.LOG_SEQ DESC",
    "L.MENU_NM DESC, L.PROC_DATE DESC, L.PROC_TIME DESC, L.LOG_SEQ DESC",
    "PROC_NM DESC, L.PROC_DATE DESC, L.PROC_TIME DESC, L.LOG_SEQ DESC",
    "L.LOG_OTLN DESC, L.PROC_DATE DESC, L.PROC_TIME DESC, L.LOG_SEQ DESC",
};

// Sort clauses of the server log, by the viewer's server sort key (0..9).
const char* const dmicLogOrdersCom[] = {
    "L.PROC_DATE, L.PROC_TIME, L.LOG_SEQ",
    "L.CLIENTCD, L.PROC_DATE DESC, L.PROC_TIME DESC, L.LOG_SEQ DESC",
    "L.USER_ID, L.PROC_DATE DESC, L.PROC_TIME DESC, L.LOG_SEQ DESC",
    "PROC_NM, L.PROC_DATE DESC, L.PROC_TIME DESC, L.LOG_SEQ DESC",
    "L.LOG_OTLN, L.PROC_DATE DESC, L.PROC_TIME DESC, L.LOG_SEQ DESC",
    "L.PROC_DATE DESC, L.PROC_TIME DESC, L.LOG_SEQ DESC",
    "L.CLIENTCD DESC, L.PROC_DATE DESC, L.PROC_TIME DESC, L.LOG_SEQ DESC",
    "L.USER_ID DESC, L.PROC_DATE DESC, L.PROC_TIME DESC, L.LOG_SEQ DESC",
    "PROC_NM DESC, L.PROC_DATE DESC, L.PROC_TIME DESC, L.LOG_SEQ DESC",
    "L.LOG_OTLN DESC, L.PROC_DATE DESC, L.PROC_TIME DESC, L.LOG_SEQ DESC",
};

// The period condition of both readers, by which bounds are given; binds
// SD/ST and ED/ET. No bound: every record.
void dmicLogPeriod(TDateTime StartDate, TDateTime EndDate, QString& Sql)
{
    const bool hasStart = StartDate > 0;
    const bool hasEnd = EndDate > 0;
    QStringList parts;
    if (hasStart)
        parts << QStringLiteral("((L.PROC_DATE = :SD AND L.PROC_TIME >= :ST) OR L.PROC_DATE > :SD)");
    if (hasEnd)
        parts << QStringLiteral("((L.PROC_DATE = :ED AND L.PROC_TIME <= :ET) OR L.PROC_DATE < :ED)");
    if (!parts.isEmpty())
        Sql += QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

void dmicBindPeriod(TFDQuery* Q, TDateTime StartDate, TDateTime EndDate)
{
    if (StartDate > 0) {
        Q->ParamByName(QStringLiteral("SD"))->AsInteger = DateToYmd(StartDate);
        Q->ParamByName(QStringLiteral("ST"))->AsInteger = TimeToHms(StartDate);
    }
    if (EndDate > 0) {
        Q->ParamByName(QStringLiteral("ED"))->AsInteger = DateToYmd(EndDate);
        Q->ParamByName(QStringLiteral("ET"))->AsInteger = TimeToHms(EndDate);
    }
}

// The log rows Sql selects over the period into List, each given its own
// columns past the shared ones by Fill; Q is closed after, on an error too.
void dmicReadLogRows(TFDQuery* Q, const QString& Sql, TDateTime StartDate, TDateTime EndDate, const char* ProcField,
                     TssList* List, const std::function<void(TCICLog*, TFDQuery*)>& Fill)
{
    try {
        dmicSetSQL(Q, Sql);
        dmicBindPeriod(Q, StartDate, EndDate);
        Q->Open();
        for (Q->First(); !Q->Eof(); Q->Next()) {
            TCICLog* log = dmicNewLogRow(Q, ProcField);
            Fill(log, Q);
            List->Add(log);
        }
        Q->Close();
    } catch (...) {
        Q->Close();
        throw;
    }
}

// USER_SEQ of a log record's user: the listed user of the manager, else
// the special values. Without a manager the user table answers.
int dmicLogUserSeq(TCICManager* Mgr, TFDQuery* Q, const QString& UserID)
{
    if (Mgr) {
        if (TCICUser* user = Mgr->UserCtrl()->_GetUserDataFromUserID(UserID))
            return user->Ucd;
    } else {
        dmicSetSQL(Q, QStringLiteral("SELECT USER_SEQ FROM QB_PSWDMSTR WHERE USER_ID = :USER_ID AND USER_SEQ > -1"));
        Q->ParamByName(QStringLiteral("USER_ID"))->AsString = UserID;
        Q->Open();
        const bool found = !Q->IsEmpty();
        const int seq = found ? dmicInt(Q, "USER_SEQ") : 0;
        Q->Close();
        if (found)
            return seq;
    }
    return UserID == QStringLiteral("会計事務所") ? dmicAccountantUserSeq : dmicUnknownUserSeq;
}

} // namespace

int TDMInternalControl::GetExecSystemKindOf(int ProgramVariant, const QString& ProgramPath)
{
    if (ProgramVariant == 4 || ProgramPath.toUpper().contains(QStringLiteral("WGN_KT4")))
        return 5;
    switch (ProgramVariant) {
    case 0:
        return 1;
    case 2:
    case 5:
        return 2;
    case 1:
        return 3;
    default:
        return 99;
    }
}

int TDMInternalControl::GetExecSystemKind()
{
    return GetExecSystemKindOf(GetProgramVariant(), QCoreApplication::applicationFilePath());
}

QString TDMInternalControl::Get_LogOtln(const QString& LK_Otln)
{
    if (ByteLength(LK_Otln) <= dmicLogOtlnBytes)
        return LK_Otln;
    return CopyByWidth(LK_Otln, 1, dmicLogOtlnBytes);
}

bool TDMInternalControl::SetLog(const QString& MenuID, int ProcUCD, const QString& Note, TDateTime NowDateTime)
{
    return TSingleton::GetCICManager()->WriteLog(TLK_EXEINFO.UserID, MenuIDtoSeq(MenuID), ProcUCD, Note, NowDateTime, 0);
}

bool TDMInternalControl::InsertLogData(TCICLog* LogData)
{
    // The electronic-books viewer writes no operation log.
    if (TLK_EXEINFO.EBookEdition == 1)
        return true;
    TFDConnection* conn = CompanyConnection();
    TDMICStoreTx tx(conn);
    try {
        int procYmd = 0, procHms = 0;
        dmicSplitDateTime(LogData->DateTime, procYmd, procHms);
        const QString computer = TLK_EXEINFO.ComputerName();
        const int userSeq = dmicLogUserSeq(dmicCompanyManager, qryRead2, LogData->UserID);

        int menuSeq = 0, menuNo = 0;
        QString menuName;
        if (TLK_EXEINFO.ManagementReportMode) {
            menuName = QStringLiteral("トップのための戦略情報");
        } else {
            menuSeq = LogData->MenuUCD;
            if (menuSeq != 0) {
                TCICMenu* menu = dmicCompanyManager ? dmicCompanyManager->MenuCtrl()->_GetCICMenuByUCD(menuSeq) : nullptr;
                if (menu) {
                    menuNo = Get_MenuNo(menu);
                    menuName = menu->MenuName;
                } else {
                    const char* noColumn = "QB2_MENU_NO";
                    if (TLK_EXEINFO.Edition != 2)
                        noColumn = IsEditionQB3() ? "QB3_MENU_NO" : "QB4_MENU_NO";
                    dmicSetSQL(qryRead2, QStringLiteral("SELECT MENU_ID, MENU_NM, ") + QLatin1String(noColumn)
                                             + QStringLiteral(" AS MENU_NO FROM QB_MENUMSTR WHERE MENU_SEQ = :MENU_SEQ"));
                    qryRead2->ParamByName(QStringLiteral("MENU_SEQ"))->AsInteger = menuSeq;
                    qryRead2->Open();
                    if (!qryRead2->IsEmpty()) {
                        menuNo = dmicInt(qryRead2, "MENU_NO");
                        const QString id = dmicStr(qryRead2, "MENU_ID");
                        const QString nm = dmicStr(qryRead2, "MENU_NM");
                        qryRead2->Close();
                        menuName = MakeMenuName(nm, id);
                    }
                    qryRead2->Close();
                }
            }
        }

        // One statement takes the control row: a pending replacement
        // (UPD_LOG_SEQ) is taken and cleared, else the next log number is
        // counted up (a second workstation waits for this transaction
        // instead of taking the same number).
        dmicSetSQL(qryRead2, QStringLiteral("UPDATE QB_CTRLINFO SET MAX_LOG_SEQ = CASE WHEN COALESCE(UPD_LOG_SEQ, 0) = 0 THEN "
                                            "COALESCE(MAX_LOG_SEQ, 0) + 1 ELSE MAX_LOG_SEQ END, UPD_LOG_SEQ = CASE WHEN "
                                            "UPD_LOG_SEQ IS NULL THEN NULL ELSE 0 END RETURNING OLD.UPD_LOG_SEQ, NEW.MAX_LOG_SEQ, "
                                            "NEW.REC_NO"));
        qryRead2->Open();
        if (qryRead2->IsEmpty() || qryRead2->Fields(2)->GetIsNull()) {
            qryRead2->Close();
            throw EDatabaseError(QStringLiteral("QB_CTRLINFO: no control row"));
        }
        const qint64 updSeq = qryRead2->Fields(0)->AsLargeInt;
        qint64 newSeq = qryRead2->Fields(1)->AsLargeInt;
        qryRead2->Close();

        const auto bindColumns = [&](TFDQuery* q, qint64 seq) {
            q->ParamByName(QStringLiteral("LOG_SEQ"))->AsLargeInt = seq;
            q->ParamByName(QStringLiteral("KND_EXEC_SYSTEM"))->AsInteger = GetExecSystemKind();
            q->ParamByName(QStringLiteral("PROC_DATE"))->AsInteger = procYmd;
            q->ParamByName(QStringLiteral("PROC_TIME"))->AsInteger = procHms;
            q->ParamByName(QStringLiteral("COMPUTER_NM"))->AsString = computer;
            q->ParamByName(QStringLiteral("USER_SEQ"))->AsInteger = userSeq;
            q->ParamByName(QStringLiteral("USER_ID"))->AsString = LogData->UserID;
            q->ParamByName(QStringLiteral("MENU_SEQ"))->AsInteger = menuSeq;
            q->ParamByName(QStringLiteral("MENU_NO"))->AsInteger = menuNo;
            q->ParamByName(QStringLiteral("MENU_NM"))->AsString = menuName;
            q->ParamByName(QStringLiteral("KND_PROC"))->AsInteger = LogData->ProcUCD;
            q->ParamByName(QStringLiteral("LOG_OTLN"))->AsString = Get_LogOtln(LogData->Note);
        };

        bool replaced = false;
        if (updSeq != 0) {
            dmicSetSQL(qryWrite, QStringLiteral("UPDATE QB_LOGINFO SET KND_EXEC_SYSTEM = :KND_EXEC_SYSTEM, PROC_DATE = :PROC_DATE, "
                                                "PROC_TIME = :PROC_TIME, COMPUTER_NM = :COMPUTER_NM, USER_SEQ = :USER_SEQ, "
                                                "USER_ID = :USER_ID, MENU_SEQ = :MENU_SEQ, MENU_NO = :MENU_NO, MENU_NM = :MENU_NM, "
                                                "KND_PROC = :KND_PROC, LOG_OTLN = :LOG_OTLN WHERE LOG_SEQ = :LOG_SEQ"));
            bindColumns(qryWrite, updSeq);
            qryWrite->ExecSQL();
            // The record to replace is gone: the line is written as a new
            // one rather than lost.
            replaced = qryWrite->RowsAffected() > 0;
        }
        if (!replaced) {
            // The line to replace is gone: the next number is counted up now.
            if (updSeq != 0) {
                dmicSetSQL(qryRead2, QStringLiteral("UPDATE QB_CTRLINFO SET MAX_LOG_SEQ = COALESCE(MAX_LOG_SEQ, 0) + 1 "
                                                    "RETURNING MAX_LOG_SEQ"));
                qryRead2->Open();
                newSeq = qryRead2->Fields(0)->AsLargeInt;
                qryRead2->Close();
            }
            dmicSetSQL(qryWrite, QStringLiteral("INSERT INTO QB_LOGINFO (LOG_SEQ, KND_EXEC_SYSTEM, PROC_DATE, PROC_TIME, COMPUTER_NM, "
                                                "USER_SEQ, USER_ID, MENU_SEQ, MENU_NO, MENU_NM, KND_PROC, LOG_OTLN) VALUES (:LOG_SEQ, "
                                                ":KND_EXEC_SYSTEM, :PROC_DATE, :PROC_TIME, :COMPUTER_NM, :USER_SEQ, :USER_ID, "
                                                ":MENU_SEQ, :MENU_NO, :MENU_NM, :KND_PROC, :LOG_OTLN)"));
            bindColumns(qryWrite, newSeq);
            qryWrite->ExecSQL();
        }

        // Run on the connection, so that no dataset keeps their row counts:
        // nobody reads them, and a store sends them with its other writes.
        conn->ExecSQL(QStringLiteral("UPDATE OR INSERT INTO QB_USERLOG (USER_ID, LAST_PROC_DATE, LAST_PROC_TIME) "
                                     "VALUES (:USER_ID, :LAST_PROC_DATE, :LAST_PROC_TIME) MATCHING (USER_ID)"),
                      {LogData->UserID, procYmd, procHms});
        conn->ExecSQL(QStringLiteral("UPDATE OR INSERT INTO QB_COMPLOG (COMPUTER_NM, LAST_PROC_DATE, LAST_PROC_TIME) "
                                     "VALUES (:COMPUTER_NM, :LAST_PROC_DATE, :LAST_PROC_TIME) MATCHING (COMPUTER_NM)"),
                      {computer, procYmd, procHms});
        tx.Commit();
        return true;
    } catch (...) {
        qryRead2->Close();
        throw;
    }
}

bool TDMInternalControl::ReadLogListData(TCICLogCtrl* LogCtrl, TssList* LstLog, TDateTime StartDate, TDateTime EndDate, int DispOrder,
                                         int /*Tag*/)
{
    LogCtrl->ClearData();
    if (DispOrder < 0 || DispOrder > 11)
        DispOrder = 0;
    QString sql = QStringLiteral("SELECT L.LOG_SEQ, L.KND_EXEC_SYSTEM, L.PROC_DATE, L.PROC_TIME, L.COMPUTER_NM, L.USER_SEQ, L.USER_ID, "
                                 "L.MENU_SEQ, L.MENU_NO, L.MENU_NM, L.KND_PROC, L.LOG_OTLN, COALESCE(P.PROC_NM, '') AS PROC_NM "
                                 "FROM QB_LOGINFO L LEFT JOIN QB_PROCKIND P ON P.KND_PROC = L.KND_PROC");
    dmicLogPeriod(StartDate, EndDate, sql);
    sql += QStringLiteral(" ORDER BY ") + QLatin1String(dmicLogOrders[DispOrder]);
    dmicReadLogRows(qryRead, sql, StartDate, EndDate, "KND_PROC", LstLog, [](TCICLog* log, TFDQuery* Q) {
        log->MenuUCD = dmicInt(Q, "MENU_SEQ");
        const QString menuNo = dmicStr(Q, "MENU_NO");
        const QString menuNm = dmicStr(Q, "MENU_NM");
        // Format("%2s %s"): the number right-aligned in two places.
        log->MenuName = menuNo == QLatin1String("0") ? menuNm : menuNo.rightJustified(2, QLatin1Char(' ')) + QLatin1Char(' ') + menuNm;
    });
    return true;
}

void TDMInternalControl::Get_ProcInfo_CL(TObj_List* LK_ProcList)
{
    dmicReadProcKinds(qryRead3, QStringLiteral("SELECT KND_PROC, PROC_NM FROM QB_PROCKIND ORDER BY KND_PROC"),
                      "KND_PROC", LK_ProcList);
}

// ---- operation log: server-side tables ------------------------------------------

bool TDMInternalControl::InsertLogDataCOM(TCICLog* LogData)
{
    TFDConnection* conn = ComConnection();
    TDMICStoreTx tx(conn);
    try {
        int procYmd = 0, procHms = 0;
        dmicSplitDateTime(LogData->DateTime, procYmd, procHms);
        const QString computer = TLK_EXEINFO.ComputerName();
        int userSeq = dmicUnknownUserSeq;
        if (dmicComManager) {
            if (TCICUser* user = dmicComManager->UserCtrl()->_GetUserDataFromUserID(LogData->UserID))
                userSeq = user->Ucd;
            else if (LogData->UserID == QStringLiteral("会計事務所"))
                userSeq = dmicAccountantUserSeq;
        } else {
            userSeq = dmicLogUserSeq(nullptr, qryRead2, LogData->UserID);
        }

        dmicSetSQL(qryReadCom, QStringLiteral("SELECT COALESCE(MAX(LOG_SEQ), 0) AS MAX_SEQ FROM LOGINFO"));
        qryReadCom->Open();
        const qint64 newSeq = qryReadCom->FieldByName(QStringLiteral("MAX_SEQ"))->AsLargeInt + 1;
        qryReadCom->Close();

        dmicSetSQL(qryWriteCom, QStringLiteral("INSERT INTO LOGINFO (LOG_SEQ, CLIENTCD, PROC_DATE, PROC_TIME, COMPUTER_NM, USER_SEQ, "
                                               "USER_ID, KND_SV_PROC, LOG_OTLN) VALUES (:LOG_SEQ, :CLIENTCD, :PROC_DATE, :PROC_TIME, "
                                               ":COMPUTER_NM, :USER_SEQ, :USER_ID, :KND_SV_PROC, :LOG_OTLN)"));
        qryWriteCom->ParamByName(QStringLiteral("LOG_SEQ"))->AsLargeInt = newSeq;
        qryWriteCom->ParamByName(QStringLiteral("CLIENTCD"))->AsInteger = LogData->Tag;
        qryWriteCom->ParamByName(QStringLiteral("PROC_DATE"))->AsInteger = procYmd;
        qryWriteCom->ParamByName(QStringLiteral("PROC_TIME"))->AsInteger = procHms;
        qryWriteCom->ParamByName(QStringLiteral("COMPUTER_NM"))->AsString = computer;
        qryWriteCom->ParamByName(QStringLiteral("USER_SEQ"))->AsInteger = userSeq;
        qryWriteCom->ParamByName(QStringLiteral("USER_ID"))->AsString = LogData->UserID;
        qryWriteCom->ParamByName(QStringLiteral("KND_SV_PROC"))->AsInteger = LogData->ProcUCD;
        qryWriteCom->ParamByName(QStringLiteral("LOG_OTLN"))->AsString = Get_LogOtln(LogData->Note);
        qryWriteCom->ExecSQL();

        dmicSetSQL(qryWriteCom, QStringLiteral("UPDATE OR INSERT INTO USERLOG (USER_ID, LAST_PROC_DATE, LAST_PROC_TIME) "
                                               "VALUES (:USER_ID, :LAST_PROC_DATE, :LAST_PROC_TIME) MATCHING (USER_ID)"));
        qryWriteCom->ParamByName(QStringLiteral("USER_ID"))->AsString = LogData->UserID;
        qryWriteCom->ParamByName(QStringLiteral("LAST_PROC_DATE"))->AsInteger = procYmd;
        qryWriteCom->ParamByName(QStringLiteral("LAST_PROC_TIME"))->AsInteger = procHms;
        qryWriteCom->ExecSQL();
        tx.Commit();
        return true;
    } catch (...) {
        qryReadCom->Close();
        qryRead2->Close();
        throw;
    }
}

bool TDMInternalControl::ReadLogListDataCOM(TCICLogCtrl* LogCtrl, TssList* LstLog, TDateTime StartDate, TDateTime EndDate,
                                            int /*DispOrder*/, int Tag)
{
    LogCtrl->ClearData();
    const int order = (Tag < 0 || Tag > 9) ? 0 : Tag;
    QString sql = QStringLiteral("SELECT L.LOG_SEQ, L.CLIENTCD, L.PROC_DATE, L.PROC_TIME, L.COMPUTER_NM, L.USER_SEQ, L.USER_ID, "
                                 "L.KND_SV_PROC, L.LOG_OTLN, COALESCE(P.PROC_NM, '') AS PROC_NM "
                                 "FROM LOGINFO L LEFT JOIN PROCKIND P ON P.KND_SV_PROC = L.KND_SV_PROC");
    dmicLogPeriod(StartDate, EndDate, sql);
    sql += QStringLiteral(" ORDER BY ") + QLatin1String(dmicLogOrdersCom[order]);
    dmicReadLogRows(qryReadCom, sql, StartDate, EndDate, "KND_SV_PROC", LstLog,
                    [](TCICLog* log, TFDQuery* Q) { log->Tag = dmicInt(Q, "CLIENTCD"); });
    return true;
}

void TDMInternalControl::Get_ProcInfo_SV(TObj_List* LK_ProcList)
{
    dmicReadProcKinds(qryReadCom, QStringLiteral("SELECT KND_SV_PROC, PROC_NM FROM PROCKIND ORDER BY KND_SV_PROC"),
                      "KND_SV_PROC", LK_ProcList);
}

void TDMInternalControl::GetKanyoCDList(TStrings* AList)
{
    AList->Clear();
    dmicSetSQL(qryReadCom, QStringLiteral("SELECT DISTINCT CLIENTCD FROM LOGINFO ORDER BY CLIENTCD"));
    bool hasBlank = false;
    try {
        qryReadCom->Open();
        for (qryReadCom->First(); !qryReadCom->Eof(); qryReadCom->Next()) {
            const int cd = dmicInt(qryReadCom, "CLIENTCD");
            if (cd == -1)
                hasBlank = true;
            else
                AList->Add(QStringLiteral("%1").arg(cd, 3, 10, QLatin1Char('0')));
        }
        qryReadCom->Close();
    } catch (...) {
        qryReadCom->Close();
        throw;
    }
    if (hasBlank)
        AList->Add(QStringLiteral("(空白)"));
}

void TDMInternalControl::GetUserList(TStrings* AList)
{
    AList->Clear();
    dmicSetSQL(qryReadCom, QStringLiteral("SELECT DISTINCT USER_ID FROM USERLOG ORDER BY USER_ID"));
    try {
        qryReadCom->Open();
        for (qryReadCom->First(); !qryReadCom->Eof(); qryReadCom->Next()) {
            const QString id = dmicStr(qryReadCom, "USER_ID");
            // Blank means trailing half-width blanks only: a full-width
            // blank is a character of the id.
            qsizetype end = id.size();
            while (end > 0 && id.at(end - 1) == QLatin1Char(' '))
                --end;
            if (end > 0)
                AList->Add(id);
        }
        qryReadCom->Close();
    } catch (...) {
        qryReadCom->Close();
        throw;
    }
}
