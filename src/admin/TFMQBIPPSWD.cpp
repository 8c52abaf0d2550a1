/*
 * Logs a user in to the open company from a typed name and password, from a handed-over digest or,
 * in the cloud edition, from a user number. Execute and its numbered variants choose the route and
 * return 13 after a completed login, else 3. Most routes meet in btnOKClick, which has the manager
 * check the credentials, tests the start right, fills TLK_EXEINFO and calls RegisterLogin; the
 * cloud and built-in administrator routes have their own versions of these steps. The manager
 * answers through events bound to this form during a check. FMode, FPasswordHash and FSvResult
 * carry the state between route and check.
 */
#include "admin/TFMQBIPPSWD.h"
#include "shell/TFMWGPR_011.h"
#include "shell/QBTextUtils.h"

#include "admin/QBDMInternalControl.h"
#include "admin/TFMQBCHGPSWD.h"
#include "admin/aaMRLUser.h"
#include "admin/ssCmnInternalCtrl.h"
#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssEditBase.h"
#include "controls/ssLabel.h"
#include "shell/QBDBErrors.h"
#include "shell/QBTraceLog.h"
#include "core/TDMMAINDB.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "shell/QBCommon.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"
#include "util/ssStrUtils.h"
#include "util/ssWareki.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>
#include <memory>

namespace {

// The fixed user id of the accounting office's own login; never listed.
const QString ippswdOfficeUser = QStringLiteral("会計事務所");

// Process kinds of the operation log (company log / server log).
constexpr int ippswdLogLogin = 1;
constexpr int ippswdLogPWWrong = 2;
constexpr int ippswdLogNoRight = 3;
constexpr int ippswdLogLockOut = 4;
// The server log numbers its kinds differently: 4 is a lock-out in the company log but a login
// here. btnOKClick and the event handlers therefore choose the constant by whether
// GetProgramVariant() is 6.
constexpr int ippswdLogLoginSv = 4;
constexpr int ippswdLogPWWrongSv = 5;
constexpr int ippswdLogLockOutSv = 7;

// Error numbers of the screen.
constexpr int ippswdErrNoUser = 236;
constexpr int ippswdErrPW = 237;
constexpr int ippswdErrDisabled = 238;
constexpr int ippswdErrNoRightMR = 239;
constexpr int ippswdErrNoRight = 240;
constexpr int ippswdErrInUse = 241;
constexpr int ippswdErrBusiness = 242;
constexpr int ippswdErrRegistered = 243;
constexpr int ippswdErrChanged = 244;
constexpr int ippswdErrLockOut = 834;
constexpr int ippswdErrUserPW = 835;
constexpr int ippswdErrCloudUser = 1014;

// One exclusive business: the id under which DMQB_LOCK is asked for it, the words that fill %3 of
// ippswdBusinessMessage, and the error number of the box.
struct TIppswdBusiness {
    const char* LockID;
    const char* Text;
    int ErrorNo;
};
// Exclusive businesses, tried in this order; the last only in the cloud
// edition.
const TIppswdBusiness ippswdBusinesses[5] = {{"OA", "運用支援処理中", 232},
                                            {"KOSHIN", "月次更新中", 233},
                                            {"TORIKOMI", "データ取り込み中", 234},
                                            {"DSPLAYOUT", "印刷フォームの表示設定中", 235},
                                            {"CONVERT", "コンバート中", 941}};

// Cuts white space at the end only; leading and inner spaces stay. isSpace also covers the
// full-width space, so "abc" followed by one of each kind gives "abc", and a text of spaces alone
// gives an empty one.
QString ippswdTrimRight(const QString& S)
{
    int n = S.size();
    while (n > 0 && S.at(n - 1).isSpace())
        --n;
    return S.left(n);
}

QString ippswdBusinessMessage(const QString& User, const QString& Computer, const QString& Business)
{
    return QStringLiteral("ユーザ%1(%2)が%3です。起動できません。").arg(User, Computer, Business);
}

TFDConnection* ippswdConnection()
{
    return FDManager()->FindConnection(DMConnectionName());
}

// Returns Default when the control module is absent or the read throws, so the default each caller
// passes decides what happens then: 1 for IS_USE_PASS keeps passwords on, 0 for KND_INP_USER_NM
// gives the combo box.
int ippswdCtrlInt(const QString& Column, int Default)
{
    if (DM_CTRLINFO) {
        try {
            DM_CTRLINFO->Refresh();
            return DM_CTRLINFO->AsInteger(Column);
        } catch (const std::exception&) {
            return Default;
        }
    }
    return Default;
}

bool ippswdSysKnd3()
{
    return ReadSystemIni(QStringLiteral("Control"), QStringLiteral("SysKnd")).trimmed() == QStringLiteral("3");
}

// The session values the login sets, kept to be put back when a login
// fails after it set them.
struct TIppswdSession {
    QString UserID;
    int LinkCd = -1;
    int AuthSeq = 0;
    QString Param5;
    QStringList Use, Update, Output;

    // Copies the strings instead of keeping the list pointer: LoadRoleMenuRights clears and
    // refills the same list objects, so a kept pointer would show the new user's rights. A null
    // list gives an empty copy.
    static QStringList ListOf(const TStringList* L)
    {
        QStringList r;
        if (L)
            for (int i = 0; i < L->Count(); ++i)
                r << L->Strings(i);
        return r;
    }
    // Refills the existing list object, so whoever holds a pointer to it keeps a valid one. A null
    // list is left alone.
    static void Fill(TStringList* L, const QStringList& V)
    {
        if (!L)
            return;
        L->Clear();
        for (const QString& s : V)
            L->Add(s);
    }
    // Has to run before the first session value is changed; btnOKClick calls it just ahead of
    // setting UserID.
    void Save()
    {
        UserID = TLK_EXEINFO.UserID;
        LinkCd = TLK_EXEINFO.LinkCd;
        AuthSeq = TLK_EXEINFO.AuthSeq;
        Param5 = TLK_EXEINFO.ExecParams[5];
        Use = ListOf(TLK_EXEINFO.UseMenuIdList);
        Update = ListOf(TLK_EXEINFO.UpdateMenuIdList);
        Output = ListOf(TLK_EXEINFO.OutputMenuIdList);
    }
    void Restore() const
    {
        TLK_EXEINFO.UserID = UserID;
        TLK_EXEINFO.LinkCd = LinkCd;
        TLK_EXEINFO.AuthSeq = AuthSeq;
        // btnOKClick saves the launcher user only while this parameter is empty. Without putting
        // it back, a failed first login would leave its name here and the next attempt would no
        // longer be saved.
        TLK_EXEINFO.ExecParams[5] = Param5;
        Fill(TLK_EXEINFO.UseMenuIdList, Use);
        Fill(TLK_EXEINFO.UpdateMenuIdList, Update);
        Fill(TLK_EXEINFO.OutputMenuIdList, Output);
    }
};

// The manager is process-wide and outlives the login: its login events
// point at this screen only while a check runs.
struct TIppswdEventGuard {
    TCICManager* Mgr;
    // Runs on every way out of the check, early returns and exceptions included. The lambdas hold
    // this form's pointer, so they have to be gone before the form is freed.
    ~TIppswdEventGuard()
    {
        if (!Mgr)
            return;
        Mgr->OnLoginLockOut = nullptr;
        Mgr->OnLoginPWWrong = nullptr;
        Mgr->OnLoginPWTimeLimit = nullptr;
        Mgr->OnLoginPWTimeLimitNotify = nullptr;
    }
};

} // namespace

// ---------------------------------------------------------------------------
// The form

TFMQBIPPSWD::TFMQBIPPSWD(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBIPPSWD"));
    SetCaption(QStringLiteral("パスワードの入力"));
    SetClientSize(420, 250);

    pnlbase = new TssPanel(this, this);
    pnlbase->SetName(QStringLiteral("pnlbase"));
    pnlbase->SetBounds(0, 0, 420, 250);
    pnlbase->SetBevelOuter(TPanelBevel::bvNone);
    // "*" for each character of the password, as the system shows it (set
    // on the panel: the edits keep style sheets of their own).
    pnlbase->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));

    pnlTradenm = new TssPanel(this, pnlbase);
    pnlTradenm->SetName(QStringLiteral("pnlTradenm"));
    pnlTradenm->SetBounds(10, 10, 400, 34);
    pnlTradenm->SetBevelOuter(TPanelBevel::bvLowered);
    {
        TFont f = pnlTradenm->Font();
        f.SetSize(12);
        f.Style = TFontStyles(fsBold);
        pnlTradenm->SetFont(f);
    }

    lblUserName = new TssLabel(this, pnlbase);
    lblUserName->SetName(QStringLiteral("lblUserName"));
    lblUserName->SetBounds(20, 62, 150, 22);

    cbxUserName = new TssComboBox(this, pnlbase);
    cbxUserName->SetName(QStringLiteral("cbxUserName"));
    cbxUserName->SetStyle(csDropDown);
    cbxUserName->SetBounds(175, 58, 220, 26);
    cbxUserName->SetMaxLenMoji(20);
    cbxUserName->OnChange = [this](TObject*) { cbxUserNameChange(); };

    // Lies on the same spot as the combo box. FIsCombBox decides which of the two FormShow makes
    // visible and which one UserFieldText reads.
    edtUserName = new TssEdit(this, pnlbase);
    edtUserName->SetName(QStringLiteral("edtUserName"));
    edtUserName->SetInputMode(imX_KonzaiHankakuStart);
    edtUserName->SetMaxLenMoji(20);
    edtUserName->SetBounds(175, 58, 220, 26);
    edtUserName->Loaded();

    lblPassWord = new TssLabel(this, pnlbase);
    lblPassWord->SetName(QStringLiteral("lblPassWord"));
    lblPassWord->SetBounds(20, 100, 150, 22);

    medPassword = new TssMaskEdit(this, pnlbase);
    medPassword->SetName(QStringLiteral("medPassword"));
    medPassword->SetBounds(175, 96, 220, 26);
    medPassword->setEchoMode(QLineEdit::Password);
    medPassword->SetImeMode(TImeMode::imClose);
    // Every password the change dialog accepts can be typed here.
    medPassword->SetMaxLength(QB_PASSWORD_MAXLEN);

    btnOK = new TssButton(this, pnlbase);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnOK->SetBounds(175, 140, 105, 32);
    btnOK->OnClick = [this](TObject*) { btnOKClick(); };

    btnCancel = new TssButton(this, pnlbase);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->SetBounds(290, 140, 105, 32);
    btnCancel->OnClick = [this](TObject*) { btnCancelClick(); };

    pnlMsg = new TssPanel(this, pnlbase);
    pnlMsg->SetName(QStringLiteral("pnlMsg"));
    pnlMsg->SetBounds(10, 190, 400, 48);
    pnlMsg->SetBevelOuter(TPanelBevel::bvLowered);

    imgHeart = new QLabel(pnlMsg);
    imgHeart->setObjectName(QStringLiteral("imgHeart"));
    imgHeart->setGeometry(8, 14, 20, 20);

    lblMessage = new TssLabel(this, pnlMsg);
    lblMessage->SetName(QStringLiteral("lblMessage"));
    lblMessage->SetShowAccelChar(false);
    lblMessage->SetBounds(34, 4, 360, 40);
    lblMessage->SetWordWrap(true);

    qryPswd = new TFDQuery(this);
    qryPswd->SetName(QStringLiteral("qryPswd"));
    // A second query for side questions. qryPswd has to stay on the located user's row while
    // rights and lists are read, because later steps take their fields from that row.
    qryWork = new TFDQuery(this);
    qryWork->SetName(QStringLiteral("qryWork"));

    // A field remembers its value on entry (F1 gives it back).
    cbxUserName->OnEnter = [this](TObject*) { sOldValue = cbxUserName->Text(); };
    edtUserName->OnEnter = [this](TObject*) { sOldValue = edtUserName->Text(); };
    medPassword->OnEnter = [this](TObject*) { sOldValue = medPassword->Text(); };

    setTabOrder(cbxUserName, edtUserName);
    setTabOrder(edtUserName, medPassword);
    setTabOrder(medPassword, btnOK);
    setTabOrder(btnOK, btnCancel);

    // FormCreate works on imgHeart and qryPswd, so this comes after all controls and queries
    // exist.
    DoCreate();
}

TFMQBIPPSWD::~TFMQBIPPSWD()
{
    FPasswordHash.clear();
    DoDestroy();
}

void TFMQBIPPSWD::FormCreate(TObject* Sender)
{
    TFMWGPR_031::FormCreate(Sender);
    imgHeart->setPixmap(TWGPR_HeartPicture());
    // Only the value 1 gives the plain edit field; every other value, and a failed read, gives the
    // list.
    FIsCombBox = ippswdCtrlInt(QStringLiteral("KND_INP_USER_NM"), 0) != 1;
    FDialogShown = false;
    PrepareUserQuery();
}

void TFMQBIPPSWD::PrepareUserQuery()
{
    // Data of versions before 2016-10 has no focus colour columns.
    const int version = ippswdCtrlInt(QStringLiteral("QB2VERSION"), 20161000);
    // The two numbers are compared as texts, which matches their numeric order while both have
    // eight digits: "20160400" counts as old, "20161000" does not. A version that cannot be read
    // takes the default and counts as new.
    FOldPre2016 = QString::number(version) < QStringLiteral("20161000");
    qryPswd->Close();
    // For old data the two colour columns are supplied as constant 0. Both statements thus return
    // the same field names, and the later test for IS_USE_FOCUS_BACKCOLOR = 1 simply fails there.
    qryPswd->SQL->SetText(FOldPre2016
                              ? QStringLiteral("SELECT USER_SEQ, USER_ID, PSWD_HASH, AUTH_SEQ, COMPUTER_NM, LINK_CD, "
                                               "0 AS IS_USE_FOCUS_BACKCOLOR, 0 AS FOCUS_BACKCOLOR FROM QB_PSWDMSTR")
                              : QStringLiteral("SELECT USER_SEQ, USER_ID, PSWD_HASH, AUTH_SEQ, COMPUTER_NM, LINK_CD, "
                                               "IS_USE_FOCUS_BACKCOLOR, FOCUS_BACKCOLOR FROM QB_PSWDMSTR"));
}

void TFMQBIPPSWD::OpenUserQuery()
{
    qryPswd->Close();
    qryPswd->Open();
}

// Leaves qryPswd on the matching row, and callers read PSWD_HASH, AUTH_SEQ and the rest from
// there, so nothing may move the query in between. The comparison is exact, including case. An
// empty id is a valid search: it finds the row of the password-free user. An open query is
// searched as it was last read; call OpenUserQuery first when fresh rows matter.
bool TFMQBIPPSWD::LocateUser(const QString& UserID)
{
    if (!qryPswd->Active())
        OpenUserQuery();
    for (qryPswd->First(); !qryPswd->Eof(); qryPswd->Next())
        if (qryPswd->FieldByName(QStringLiteral("USER_ID"))->GetAsString() == UserID)
            return true;
    return false;
}

QString TFMQBIPPSWD::UserFieldText() const
{
    return FIsCombBox ? cbxUserName->Text() : edtUserName->Text();
}

// The silent routes use this too: btnOKClick takes the user from the field whether or not the form
// is on screen.
void TFMQBIPPSWD::SetUserFieldText(const QString& Value)
{
    if (FIsCombBox)
        cbxUserName->SetText(Value);
    else
        edtUserName->SetText(Value);
}

QWidget* TFMQBIPPSWD::UserField() const
{
    return FIsCombBox ? static_cast<QWidget*>(cbxUserName) : static_cast<QWidget*>(edtUserName);
}

void TFMQBIPPSWD::FocusUserField()
{
    // On a silent route the form is not on screen, so there is no field to focus.
    if (!FDialogShown)
        return;
    if (FIsCombBox) {
        cbxUserName->SetFocus();
        cbxUserName->lineEdit() ? cbxUserName->lineEdit()->selectAll() : void();
    } else {
        edtUserName->SetFocus();
        edtUserName->SelectAll();
    }
}

// ---------------------------------------------------------------------------
// Small questions

bool TFMQBIPPSWD::IsSelectableUser(const QString& UserID)
{
    // Applies the same rule as the statement in FillUserList: not the empty id, not the office
    // user, and a role above -1. Change both together, or a name could be preselected that the
    // list does not offer.
    if (UserID.isEmpty() || UserID == ippswdOfficeUser)
        return false;
    if (!LocateUser(UserID))
        return false;
    return qryPswd->FieldByName(QStringLiteral("AUTH_SEQ"))->GetAsInteger() > -1;
}

// A row for the role and menu is enough; its update and output flags are not looked at.
bool TFMQBIPPSWD::RoleHasMenu(int AuthSeq, const QString& MenuID)
{
    qryWork->Close();
    qryWork->SQL->SetText(QStringLiteral("SELECT COUNT(*) AS CNT FROM QB_MENUAUTH WHERE AUTH_SEQ = :AUTH_SEQ AND MENU_ID = :MENU_ID"));
    qryWork->ParamByName(QStringLiteral("AUTH_SEQ"))->AsInteger = AuthSeq;
    qryWork->ParamByName(QStringLiteral("MENU_ID"))->AsString = MenuID;
    qryWork->Open();
    const bool has = qryWork->FieldByName(QStringLiteral("CNT"))->GetAsInteger() > 0;
    qryWork->Close();
    return has;
}

// Judges the user on whose row qryPswd stands, so LocateUser must have succeeded just before.
// Management report mode is asked first and needs menu Z3_5; only then does the variant 5 case
// with its menu OA come into question. Every other start needs no menu right.
bool TFMQBIPPSWD::HasStartRight()
{
    const int auth = qryPswd->FieldByName(QStringLiteral("AUTH_SEQ"))->GetAsInteger();
    if (TLK_EXEINFO.ManagementReportMode)
        return RoleHasMenu(auth, QStringLiteral("Z3_5"));
    if (IsEditionQB3() && IsMetaFrame() && GetProgramVariant() == 5)
        return RoleHasMenu(auth, QStringLiteral("OA"));
    return true;
}

// Returns the first test that fails: 1 for an empty or unknown user, 2 for a digest that does not
// match, 3 for role -2, 4 for a missing start right, and 0 when all pass. It shows nothing and
// sets no session value; the routes use it to choose between a silent login and the dialog, and
// btnOKClick runs its own checks afterwards.
int TFMQBIPPSWD::CheckUserHash(const QString& UserID, const QString& Digest)
{
    const QString id = ippswdTrimRight(UserID);
    if (id.isEmpty() || !LocateUser(id))
        return 1;
    if (!TCICManager::IsDigestMatch(qryPswd->FieldByName(QStringLiteral("PSWD_HASH"))->GetAsString(), Digest))
        return 2;
    if (qryPswd->FieldByName(QStringLiteral("AUTH_SEQ"))->GetAsInteger() == -2)
        return 3;
    if (!HasStartRight())
        return 4;
    return 0;
}

QString TFMQBIPPSWD::GetLastUserID()
{
    QString id;
    // Edition 4 keeps the last user in the database, in the row StoreLastComputer marked with this
    // computer's name. The other editions keep it in the company list file.
    if (TLK_EXEINFO.Edition == 4) {
        qryWork->Close();
        qryWork->SQL->SetText(QStringLiteral("SELECT USER_ID FROM QB_PSWDMSTR WHERE LAST_COMPUTER_NM = :PC"));
        qryWork->ParamByName(QStringLiteral("PC"))->AsString = TLK_EXEINFO.ComputerName();
        qryWork->Open();
        if (!qryWork->Eof())
            id = qryWork->FieldByName(QStringLiteral("USER_ID"))->GetAsString();
        qryWork->Close();
        return id;
    }
    // The section name is the company code padded to three digits: 7 gives "007". SaveLauncherUser
    // writes under the same form, so the two have to stay alike.
    id = ReadCompanyListIni(QStringLiteral("%1").arg(TLK_EXEINFO.CompanyCd, 3, 10, QLatin1Char('0')),
                            QStringLiteral("LastUserID"));
    return IsSelectableUser(id) ? id : QString();
}

// A full-width id keeps its first and third characters with "**" between them: "営業一課" becomes
// "営**一", and a two-character id ends after the asterisks. Any other id is cut to six characters
// with the third and fourth hidden: "tanto123" becomes "ta**o1", "abc" becomes "ab*". An id of one
// or two such characters comes back unchanged.
QString TFMQBIPPSWD::MaskUserID(const QString& UserID)
{
    if (!UserID.isEmpty() && IsZenkakuString(UserID)) {
        QString r = UserID.left(1);
        if (UserID.size() > 1)
            r += QStringLiteral("**");
        if (UserID.size() > 2)
            r += UserID.at(2);
        return r;
    }
    QString r = UserID.left(6);
    for (int i = 2; i < 4 && i < r.size(); ++i)
        r[i] = QLatin1Char('*');
    return r;
}

// Starts with two line breaks because ExecuteCloud appends it to its own message. The users are
// those whose role may update menu I4; when there are none, the heading stands alone.
QString TFMQBIPPSWD::MakeAdminUserList()
{
    QString r = QStringLiteral("\r\n\r\n【ユーザ情報を設定可能なユーザ】（ユーザＩＤ順に１０名まで）\r\n"
                               "　※先頭から数文字分を一部伏せ字(*)で表示しています。");
    qryWork->Close();
    qryWork->SQL->SetText(QStringLiteral("SELECT P.USER_ID FROM QB_PSWDMSTR P JOIN QB_MENUAUTH M ON M.AUTH_SEQ = P.AUTH_SEQ "
                                         "WHERE M.MENU_ID = :MENU_ID AND M.IS_CAN_UPDATE = 1 ORDER BY P.USER_ID"));
    qryWork->ParamByName(QStringLiteral("MENU_ID"))->AsString = QStringLiteral("I4");
    qryWork->Open();
    for (int n = 0; n < 10 && !qryWork->Eof(); ++n, qryWork->Next())
        r += QStringLiteral("\r\n　・") + MaskUserID(qryWork->FieldByName(QStringLiteral("USER_ID"))->GetAsString());
    qryWork->Close();
    return r;
}

// The lists are cleared before the query is read, so a role without rows ends with no rights and
// not with those of the user before. Each row goes into the use list; the other two need their
// flag at 1. With menus A (update 1, output 0) and B (update 0, output 1) the use list holds A and
// B, the update list A, the output list B. A list that is null is skipped.
void LoadRoleMenuRights(int AuthSeq)
{
    TStringList* use = TLK_EXEINFO.UseMenuIdList;
    TStringList* upd = TLK_EXEINFO.UpdateMenuIdList;
    TStringList* out = TLK_EXEINFO.OutputMenuIdList;
    if (use)
        use->Clear();
    if (upd)
        upd->Clear();
    if (out)
        out->Clear();
    TFDQuery q;
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(QStringLiteral("SELECT MENU_ID, IS_CAN_UPDATE, IS_CAN_OUTPUT FROM QB_MENUAUTH "
                                  "WHERE AUTH_SEQ = :AUTH_SEQ ORDER BY MENU_ID"));
    q.ParamByName(QStringLiteral("AUTH_SEQ"))->AsInteger = AuthSeq;
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const QString id = q.FieldByName(QStringLiteral("MENU_ID"))->GetAsString();
        if (use)
            use->Add(id);
        if (upd && q.FieldByName(QStringLiteral("IS_CAN_UPDATE"))->GetAsInteger() == 1)
            upd->Add(id);
        if (out && q.FieldByName(QStringLiteral("IS_CAN_OUTPUT"))->GetAsInteger() == 1)
            out->Add(id);
    }
    q.Close();
}

void TFMQBIPPSWD::MakeMenuIdList(int iAuthSeq)
{
    LoadRoleMenuRights(iAuthSeq);
}

// Password-free entry needs a 0 that was really read; without the control module, or when the read
// fails, the answer is 1.
int TFMQBIPPSWD::ReadIsUsePass()
{
    return ippswdCtrlInt(QStringLiteral("IS_USE_PASS"), 1);
}

// Time comes from the caller so that an entry can carry the same moment as the check it reports.
// On the routes that also call RegisterLogin, this runs before that method opens its own
// transaction on the same connection.
void TFMQBIPPSWD::WriteLoginLog(const QString& UserID, int ProcKind, TDateTime Time)
{
    if (!FMgr)
        return;
    // The log is written inside a transaction of the company connection, so
    // that its rows and their numbering are one unit. A log that cannot be
    // written does not decide the login; it goes to the trace log.
    TFDConnection* conn = ippswdConnection();
    const bool server = GetProgramVariant() == 6;
    try {
        if (conn)
            conn->StartTransaction();
        // The company code goes into the record only for program variant 6; the company log gets
        // 0.
        FMgr->WriteLog(UserID, 0, ProcKind, QString(), Time, server ? TLK_EXEINFO.CompanyCd : 0);
        if (conn)
            conn->Commit();
    } catch (const std::exception& E) {
        if (conn)
            conn->Rollback();
        WriteErrorLog(this, E);
    }
}

// Shows the box for the first business found running and stops there, so the user sees one message
// even if several run. Without the lock module nothing blocks.
bool TFMQBIPPSWD::ExclusiveBusinessBlocks(bool WithConvert)
{
    if (!DMQB_LOCK)
        return false;
    // CONVERT is left out by ending the loop one entry early, so it has to remain the last row of
    // ippswdBusinesses.
    const int n = WithConvert ? 5 : 4;
    for (int i = 0; i < n; ++i) {
        QString computer, user;
        if (DMQB_LOCK->PSWDLockMenuCheck(QString::fromUtf8(ippswdBusinesses[i].LockID), computer, user)) {
            ErrorMessage(ippswdBusinessMessage(user, computer, QString::fromUtf8(ippswdBusinesses[i].Text)), {dbkOk}, dbkOk,
                         ippswdBusinesses[i].ErrorNo);
            return true;
        }
    }
    return false;
}

// Hands the message back and does not show it, because RegisterLogin calls this inside its
// transaction and rolls back before opening a box. It can return true with Business empty: that is
// the IsAnyOneLogin case, for which RegisterLogin shows no box of its own.
bool TFMQBIPPSWD::CheckExclusiveBusiness(QString& Business)
{
    Business.clear();
    if (!DMQB_LOCK)
        return false;
    const QString self = ippswdTrimRight(UserFieldText());
    // A variant other than 0 has to be alone in the company, so any other login blocks it, not
    // just the listed businesses. Management report mode is exempt and takes the loop below.
    if (GetProgramVariant() != 0 && !TLK_EXEINFO.ManagementReportMode) {
        QString computer, user = self;
        return DMQB_LOCK->IsAnyOneLogin(computer, user, true);
    }
    for (int i = 0; i < 4; ++i) {
        QString computer, user;
        if (DMQB_LOCK->PSWDLockMenuCheck(QString::fromUtf8(ippswdBusinesses[i].LockID), computer, user)) {
            Business = ippswdBusinessMessage(user, computer, QString::fromUtf8(ippswdBusinesses[i].Text));
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Launcher hand-over

void TFMQBIPPSWD::ReadLauncherUser(QString& UserID, QString& Digest)
{
    // Both results are emptied first, so edition 4, which reads nothing from the launcher, returns
    // no user and the caller goes on to its next source.
    UserID.clear();
    Digest.clear();
    if (TLK_EXEINFO.Edition == 4)
        return;
    // The launcher's record is read only while the main database is suspended. The values are
    // copied out through the references because the reader object ends with the lambda.
    RunWithMainDbSuspended([&UserID, &Digest] {
        TaaMRLUser mrl;
        UserID = mrl.UserID();
        Digest = mrl.Password();
    });
}

// The digest comes from FPasswordHash, which by now holds the new password's digest if the user
// changed an expired one during the check.
void TFMQBIPPSWD::SaveLauncherUser(const QString& UserID)
{
    if (TLK_EXEINFO.Edition != 4) {
        const bool suspend = DMMAINDB != nullptr;
        if (suspend)
            DMMAINDB->Suspend();
        // The exception is caught here so that Resume below still runs; an error that left this
        // method would keep the main database suspended. It is logged, and the login goes on
        // without the launcher's record.
        try {
            TaaMRLUser mrl;
            mrl.SetUserID(UserID);
            mrl.SetPassword(FPasswordHash);
        } catch (const std::exception& E) {
            WriteErrorLog(this, E);
        }
        if (suspend)
            DMMAINDB->Resume();
    }
    WriteCompanyListIni(QStringLiteral("%1").arg(TLK_EXEINFO.CompanyCd, 3, 10, QLatin1Char('0')), QStringLiteral("LastUserID"),
                        UserID);
}

void TFMQBIPPSWD::StoreLastComputer(const QString& UserID)
{
    TFDConnection* conn = ippswdConnection();
    if (!conn)
        return;
    try {
        // The computer's name is removed from every user before it is given to one. Otherwise the
        // earlier user would keep it too, and GetLastUserID, which takes the first row it gets,
        // could return the wrong one.
        conn->ExecSQL(QStringLiteral("UPDATE QB_PSWDMSTR SET LAST_COMPUTER_NM = '' WHERE LAST_COMPUTER_NM = :PC"),
                      {TLK_EXEINFO.ComputerName()});
        conn->ExecSQL(QStringLiteral("UPDATE QB_PSWDMSTR SET LAST_COMPUTER_NM = :PC WHERE USER_ID = :USER_ID"),
                      {TLK_EXEINFO.ComputerName(), UserID});
    } catch (const std::exception& E) {
        // The last user only preselects the list next time.
        WriteErrorLog(this, E);
    }
}

// ---------------------------------------------------------------------------
// Routes

void TFMQBIPPSWD::FinishRoute()
{
    // The digest was needed for this login only.
    FPasswordHash.fill(QChar(0));
    FPasswordHash.clear();
    // Holds the digest or one-time password the program was started with; cleared, it cannot be
    // used by a later route.
    TLK_EXEINFO.ExecParams[6].clear();
    medPassword->Clear();
}

// Expects FSvResult to be 3 already, as each route sets it at its start: btnOKClick raises it to
// 13 only on success and leaves it untouched when it returns early.
Word TFMQBIPPSWD::RunSilent(const QString& UserID, const QString& Digest)
{
    FMode = lmSilent;
    IsUsePass = true;
    SetUserFieldText(UserID);
    // Copied before the check because Digest may refer to ExecParams[6], which FinishRoute clears.
    // Digest must not be read after that call.
    FPasswordHash = Digest;
    btnOKClick();
    FinishRoute();
    return FSvResult;
}

Word TFMQBIPPSWD::ShowDialog(const QString& UserID)
{
    FMode = lmDialog;
    // Set before ShowModal, since the focus steps and the closing of the form in btnOKClick depend
    // on it. It is reset as soon as the dialog ends.
    FDialogShown = true;
    SetUserFieldText(UserID);
    medPassword->Clear();
    FPasswordHash.clear();
    ShowModal();
    FDialogShown = false;
    FinishRoute();
    return FSvResult;
}

Word TFMQBIPPSWD::Execute()
{
    if (IsCloudEdition())
        return ExecuteCloud();
    IsUsePass = true;
    // Entries under this computer and user are removed before the checks below ask about locks, so
    // that one left from an earlier run here does not refuse this login.
    if (DMQB_LOCK)
        DMQB_LOCK->AllLockDelete(TLK_EXEINFO.ComputerName(), TLK_EXEINFO.UserID);
    FSvResult = 3;
    FMgr = TSingleton::GetCICManager();
    const int variant = GetProgramVariant();

    if (TLK_EXEINFO.Edition == 4) {
        // In edition 4 a variant other than 0 may not start while someone is logged in. Variant 0
        // and management report mode are refused only by one of the first four exclusive
        // businesses.
        if (variant != 0 && !TLK_EXEINFO.ManagementReportMode) {
            QString computer, user;
            if (DMQB_LOCK && DMQB_LOCK->IsAnyOneLogin(computer, user, true))
                return 3;
            // The variants' entry as the accounting office without a
            // password is not offered: they log in like everyone else.
        } else if (ExclusiveBusinessBlocks(false)) {
            return 3;
        }
    } else if (ReadIsUsePass() == 0) {
        // The company works without passwords: the password-free user (the
        // row with an empty id) enters. The variants' entry as the
        // accounting office is not offered.
        IsUsePass = false;
        // With IsUsePass false, btnOKClick leaves out the credential check and its log entry, but
        // still looks up the row, tests the start right and registers the login.
        FMode = lmSilent;
        SetUserFieldText(QString());
        FPasswordHash = TCICManager::GetHash(QString());
        btnOKClick();
        FinishRoute();
        return FSvResult;
    }

    QString handUser, handDigest;
    ReadLauncherUser(handUser, handDigest);
    OpenUserQuery();

    if (!handUser.isEmpty()) {
        // The launcher's user is tried first. When it does not pass, nothing is shown and the next
        // source gets its turn: the start parameters, then the dialog.
        const int check = CheckUserHash(handUser, handDigest);
        if (check == 0) {
            const Word r = RunSilent(handUser, handDigest);
            handDigest.fill(QChar(0));
            return r;
        }
        handDigest.fill(QChar(0));
        handDigest.clear();
    }

    // This user is not checked beforehand. If btnOKClick refuses it, the user sees the error box
    // and Execute returns 3; the dialog does not open as a second chance.
    const QString cmdUser = TLK_EXEINFO.ExecParams[5];
    if (!cmdUser.isEmpty())
        return RunSilent(cmdUser, TLK_EXEINFO.ExecParams[6]);

    return ShowDialog(FIsCombBox ? GetLastUserID() : QString());
}

// Differs from Execute in its order: the start parameters come first and the launcher is asked
// only when they name no user. A user that fails the check leads to the dialog.
Word TFMQBIPPSWD::Execute3()
{
    IsUsePass = true;
    FSvResult = 3;
    FMgr = TSingleton::GetCICManager();
    if (ReadIsUsePass() == 0) {
        IsUsePass = false;
        FMode = lmSilent;
        SetUserFieldText(QString());
        FPasswordHash = TCICManager::GetHash(QString());
        btnOKClick();
        FinishRoute();
        return FSvResult;
    }
    if (TLK_EXEINFO.ExecParams[5].isEmpty()) {
        QString user, digest;
        ReadLauncherUser(user, digest);
        // Storing the launcher's user here also keeps btnOKClick from writing it back, because
        // that happens only while this parameter is empty.
        TLK_EXEINFO.ExecParams[5] = user;
        TLK_EXEINFO.ExecParams[6] = digest;
    }
    OpenUserQuery();
    const QString user = TLK_EXEINFO.ExecParams[5];
    const QString digest = TLK_EXEINFO.ExecParams[6];
    const int check = CheckUserHash(user, digest);
    if (check != 0) {
        TLK_EXEINFO.ExecParams[6].clear();
        return ShowDialog(FIsCombBox ? GetLastUserID() : QString());
    }
    return RunSilent(user, digest);
}

Word TFMQBIPPSWD::Execute2()
{
    IsUsePass = true;
    FSvResult = 3;
    FMgr = TSingleton::GetCICManager();
    if (TLK_EXEINFO.Edition != 4 && ReadIsUsePass() == 0) {
        IsUsePass = false;
        FMode = lmSilent;
        SetUserFieldText(QString());
        FPasswordHash = TCICManager::GetHash(QString());
        btnOKClick();
        FinishRoute();
        return FSvResult;
    }
    OpenUserQuery();
    const QString user = ippswdTrimRight(TLK_EXEINFO.ExecParams[5]);
    // Stays empty for an empty or unknown name. CheckUserHash returns 1 for such a name, so the
    // dialog opens.
    QString stored;
    if (!user.isEmpty() && LocateUser(user))
        stored = qryPswd->FieldByName(QStringLiteral("PSWD_HASH"))->GetAsString();
    // The one-time password is built from the stored digest, which only a
    // user not yet moved to the salted form still has; the login behind it
    // runs every check of a typed login with that digest.
    if (TCICManager::IsLegacyHash(stored) && CheckUserHash(user, stored) == 0
        && TaaMRLUser::IsValidOneTimePassword(stored, TLK_EXEINFO.ExecParams[6]))
        return RunSilent(user, stored);
    TLK_EXEINFO.ExecParams[6].clear();
    return ShowDialog(IsSelectableUser(user) ? user : QString());
}

Word TFMQBIPPSWD::Execute4()
{
    // The built-in administrator has no password-less entry: it gives the
    // password of its setting (delivered "MOLDA", which must be changed at
    // the first login). Outside edition 2 and the edition-3 kind there is no
    // such user; the normal login runs.
    if (TLK_EXEINFO.Edition != 2 && !IsEditionQB3())
        return Execute();
    FSvResult = 3;
    FMgr = TSingleton::GetCICManager();
    IsUsePass = true;
    // This mode sends btnOKClick to AdminOKClick and keeps FormActivate from filling the user
    // list.
    FMode = lmAdmin;
    // Forces the plain edit field whatever the company's setting says, since the name is fixed and
    // only shown.
    FIsCombBox = false;
    FDialogShown = true;
    edtUserName->SetText(TCICManager::BuiltInAdminUserID());
    edtUserName->SetReadOnly(true);
    medPassword->Clear();
    ShowModal();
    FDialogShown = false;
    FinishRoute();
    return FSvResult;
}

// Finds the user by number and does for itself what btnOKClick does on the other routes;
// btnOKClick returns at once in this edition. The order counts: blocking businesses, then the
// user's row, the session values, the rights, and last the registration.
Word TFMQBIPPSWD::ExecuteCloud()
{
    FSvResult = 3;
    FMgr = TSingleton::GetCICManager();
    if (DMQB_LOCK)
        DMQB_LOCK->AllLockDelete(TLK_EXEINFO.ComputerName(), TLK_EXEINFO.ExecParams[5]);
    // Variant 5 waits until nobody is logged in; the others are stopped only by a running
    // business, here with CONVERT included.
    if (GetProgramVariant() != 5) {
        if (ExclusiveBusinessBlocks(true))
            return 3;
    } else {
        QString computer, user;
        if (DMQB_LOCK && DMQB_LOCK->IsAnyOneLogin(computer, user, true))
            return 3;
    }
    qryPswd->Close();
    qryPswd->SQL->SetText(QStringLiteral("SELECT USER_SEQ, USER_ID, PSWD_HASH, AUTH_SEQ, COMPUTER_NM, LINK_CD, "
                                         "IS_USE_FOCUS_BACKCOLOR, FOCUS_BACKCOLOR FROM QB_PSWDMSTR"));
    qryPswd->Open();
    bool found = false;
    for (qryPswd->First(); !qryPswd->Eof(); qryPswd->Next())
        if (qryPswd->FieldByName(QStringLiteral("USER_SEQ"))->GetAsInteger() == TLK_EXEINFO.CloudUserSeq) {
            found = true;
            break;
        }
    if (!found) {
        ErrorMessage(QStringLiteral("ユーザＩＤ「%1」では、ＱＢ４クラウドを利用することはできません。").arg(TLK_EXEINFO.ExecParams[5]),
                     {dbkOk}, dbkOk, ippswdErrCloudUser);
        FinishRoute();
        return 3;
    }
    TLK_EXEINFO.UserID = qryPswd->FieldByName(QStringLiteral("USER_ID"))->GetAsString();
    TLK_EXEINFO.AuthSeq = qryPswd->FieldByName(QStringLiteral("AUTH_SEQ"))->GetAsInteger();
    // The row's LINK_CD counts only when IS_USE_LINK is 1 and the program variant is 0. Otherwise
    // the session gets -1, and the test for -3 below cannot apply to it.
    TLK_EXEINFO.LinkCd = (ippswdCtrlInt(QStringLiteral("IS_USE_LINK"), 0) != 1 || GetProgramVariant() != 0)
                             ? -1
                             : qryPswd->FieldByName(QStringLiteral("LINK_CD"))->GetAsInteger();
    if (qryPswd->FieldByName(QStringLiteral("IS_USE_FOCUS_BACKCOLOR"))->GetAsInteger() == 1)
        TssUIConfig::GetInstance()->SetActiveEditBackColor(qryPswd->FieldByName(QStringLiteral("FOCUS_BACKCOLOR"))->GetAsInteger());
    const int auth = TLK_EXEINFO.AuthSeq;
    const int link = TLK_EXEINFO.LinkCd;
    qryPswd->Close();

    // The value -3 stands for a role or department that has not been set. Either one ends a
    // variant 0 login: both together give error 944, the role alone 945, the department alone 946,
    // each followed by the users who can correct it.
    if (GetProgramVariant() == 0 && (auth == -3 || link == -3)) {
        const QString t4897 = QStringLiteral("業務範囲が「未設定」のユーザでログインしているため、\nすべてのメニューが利用できません。");
        const QString t4898 = QStringLiteral("担当部門が「未設定」のユーザでログインしているため、\nすべてのマスタ（得意先や商品など）を参照できません。");
        const QString t4899 = QStringLiteral("システム管理者の方に「ＱＢ４クラウド・運用ルール」－\n「3 ユーザ情報の設定」で設定内容を変更していただいて\nから、システムを再度起動してください。");
        const QString sep = QStringLiteral("\r\n\r\n");
        QString text;
        int err = 0;
        if (auth == -3 && link == -3) {
            text = t4897 + sep + t4898 + sep + t4899;
            err = 944;
        } else if (auth == -3) {
            text = t4897 + sep + t4899;
            err = 945;
        } else {
            text = t4898 + sep + t4899;
            err = 946;
        }
        ErrorMessage(text + MakeAdminUserList(), {dbkOk}, dbkOk, err);
        FinishRoute();
        return 3;
    }

    WriteLoginLog(TLK_EXEINFO.UserID, ippswdLogLogin, GetNow());
    MakeMenuIdList(TLK_EXEINFO.AuthSeq);
    // CheckExclusiveBusiness, reached through RegisterLogin, takes the user's own name from the
    // field, so it is filled although no dialog appears.
    SetUserFieldText(TLK_EXEINFO.UserID);
    if (RegisterLogin()) {
        if (DMQB_MASTER)
            DMQB_MASTER->TakeINIFile(TLK_EXEINFO.UserID);
        StoreLastComputer(TLK_EXEINFO.ExecParams[5]);
        if (DMQB_LOCK)
            DMQB_LOCK->Clear_LOCKMENU_NotLogin();
        FSvResult = 13;
    }
    FinishRoute();
    return FSvResult;
}

// ---------------------------------------------------------------------------
// The check

void TFMQBIPPSWD::BindManagerEvents()
{
    FMgr->OnLoginLockOut = [this]() { OnLoginLockOut(); };
    FMgr->OnLoginPWWrong = [this]() { OnLoginPWWrong(); };
    FMgr->OnLoginPWTimeLimit = [this](CicPWChgStat ChgStat, bool& PWChenged) {
        OnLoginPWTimeLimit(static_cast<int>(ChgStat), PWChenged);
    };
    FMgr->OnLoginPWTimeLimitNotify = [this](TDateTime TimeLimit) { OnLoginPWTimeLimitNotify(TimeLimit); };
    // Takes away operating-hours handlers that another screen may have bound, so they do not run
    // during a login. TIppswdEventGuard does not put them back.
    FMgr->OnOptimeTimeOut = nullptr;
    FMgr->OnOptimeTimeOutNotify = nullptr;
}

// Runs for a typed login and for a silent one. Each return before FSvResult becomes 13 leaves the
// session record as it was and, with the dialog open, lets the user try again. The session is
// filled only after credentials and start right have passed, and is put back if the registration
// fails.
void TFMQBIPPSWD::btnOKClick()
{
    if (IsCloudEdition())
        return;
    if (FMode == lmAdmin) {
        AdminOKClick();
        return;
    }
    // The rows are read anew at each attempt, so a role changed elsewhere while the dialog stood
    // open is noticed.
    PrepareUserQuery();
    OpenUserQuery();
    const QString user = ippswdTrimRight(UserFieldText());
    const bool silent = FMode == lmSilent;
    const bool server = GetProgramVariant() == 6;
    if (!FMgr)
        FMgr = TSingleton::GetCICManager();

    if (IsUsePass) {
        // In the dialog an empty name just returns the cursor to the field. A silent login has no
        // field to return to, so it gets a message.
        if (user.isEmpty()) {
            if (silent)
                ErrorMessage(QStringLiteral("ユーザ名が違います。"), {dbkOk}, dbkOk, ippswdErrNoUser);
            FocusUserField();
            return;
        }
        // Tested ahead of the manager's check, so a user with role -2 gets this message whatever
        // password was typed.
        if (LocateUser(user) && qryPswd->FieldByName(QStringLiteral("AUTH_SEQ"))->GetAsInteger() == -2) {
            ErrorMessage(QStringLiteral("ユーザ情報の設定で「利用不可」のユーザになっています。"), {dbkOk}, dbkOk, ippswdErrDisabled);
            FocusUserField();
            return;
        }
        // One moment serves the check, the log entry after success and the entries written by the
        // event handlers.
        dtSV = GetNow();
        BindManagerEvents();
        const TIppswdEventGuard unbind{FMgr};
        bool ok = false;
        if (!silent) {
            // Has to be set before UserLogin: during that call an expiry event may let the user
            // change the password and put the new digest here. Setting it afterwards would give
            // the launcher the digest of the old password.
            FPasswordHash = TCICManager::GetHash(ippswdTrimRight(medPassword->Text()));
            ok = FMgr->UserLogin(user, ippswdTrimRight(medPassword->Text()), dtSV);
        } else if (!IsSelectableUser(user)) {
            // Not a user of the list (unknown, or a role below -1).
            ErrorMessage(QStringLiteral("ユーザ名が違います。"), {dbkOk}, dbkOk, ippswdErrNoUser);
            return;
        } else {
            // Handed-over credentials: a listed user whose digest matches
            // enters. Lock-out, a stopped user, failure counting and the
            // operating hours still hold; no password change is asked for
            // on a login nobody typed.
            ok = FMgr->UserLoginByDigest(user, FPasswordHash, dtSV, false);
        }
        // A wrong password or a lock-out has been logged and shown by the event handlers by now.
        if (!ok)
            return;
        WriteLoginLog(user, server ? ippswdLogLoginSv : ippswdLogLogin, dtSV);
    }

    // Puts qryPswd on the user's row for everything that follows: the start right, the role, the
    // link and the colour are all read from it.
    if (!LocateUser(user)) {
        // The password-free login needs the row with the empty id.
        ErrorMessage(QStringLiteral("ユーザ名が違います。"), {dbkOk}, dbkOk, ippswdErrNoUser);
        FocusUserField();
        return;
    }

    if (!server && !HasStartRight()) {
        const bool mr = TLK_EXEINFO.ManagementReportMode;
        ErrorMessage(QStringLiteral("%1を起動する権限のあるユーザ名・パスワードを入力してください。")
                         .arg(mr ? QStringLiteral("社長メニュー") : QStringLiteral("運用支援")),
                     {dbkOk}, dbkOk, mr ? ippswdErrNoRightMR : ippswdErrNoRight);
        FocusUserField();
        if (IsUsePass) {
            SleepUpTo(1000);
            WriteLoginLog(user, ippswdLogNoRight, GetNow());
        }
        return;
    }

    // The launcher record is written only for a user who did not come in through the start
    // parameters. Variant 6 and password-free logins leave it alone.
    if (!server && TLK_EXEINFO.ExecParams[5].isEmpty() && IsUsePass) {
        SaveLauncherUser(user);
        // Saving may have suspended the main database, so the query is opened again and returned
        // to the user's row before the session values are read.
        OpenUserQuery();
        LocateUser(user);
    }

    TIppswdSession before;
    before.Save();
    FSvResult = 13;
    TLK_EXEINFO.UserID = qryPswd->FieldByName(QStringLiteral("USER_ID"))->GetAsString();
    TLK_EXEINFO.LinkCd = (ippswdCtrlInt(QStringLiteral("IS_USE_LINK"), 0) != 1 || GetProgramVariant() != 0)
                             ? -1
                             : qryPswd->FieldByName(QStringLiteral("LINK_CD"))->GetAsInteger();
    const int auth = qryPswd->FieldByName(QStringLiteral("AUTH_SEQ"))->GetAsInteger();
    TLK_EXEINFO.AuthSeq = auth;
    TLK_EXEINFO.ExecParams[5] = TLK_EXEINFO.UserID;
    MakeMenuIdList(auth);
    if (qryPswd->FieldByName(QStringLiteral("IS_USE_FOCUS_BACKCOLOR"))->GetAsInteger() == 1)
        TssUIConfig::GetInstance()->SetActiveEditBackColor(qryPswd->FieldByName(QStringLiteral("FOCUS_BACKCOLOR"))->GetAsInteger());

    // Reset for each attempt; a value left from an earlier one would close the dialog after an
    // unrelated refusal.
    bIsMenuLock = false;
    if (RegisterLogin()) {
        if (TLK_EXEINFO.Edition == 4 && DMQB_MASTER)
            DMQB_MASTER->TakeINIFile(TLK_EXEINFO.UserID);
        // Variant 5 with SysKnd 3 neither records this computer as the user's last one nor clears
        // menu locks.
        if (!(GetProgramVariant() == 5 && ippswdSysKnd3())) {
            StoreLastComputer(TLK_EXEINFO.UserID);
            if (DMQB_LOCK)
                DMQB_LOCK->Clear_LOCKMENU_NotLogin();
        }
        // By now the session record holds all that is needed from the row, so FormClose may close
        // the queries. A silent login has no window to close.
        if (FDialogShown) {
            SetModalResult(mrOk);
            Close();
        }
        return;
    }
    // The registration refused or failed: nothing of this login stays in
    // the session record.
    FSvResult = 3;
    before.Restore();
    // An exclusive business would refuse a second attempt as well, so the dialog closes with
    // result 3. After other refusals it stays open for another user name.
    if (bIsMenuLock && FDialogShown) {
        Close();
        return;
    }
    FocusUserField();
}

// Replaces the steps of btnOKClick for the built-in administrator. It sets only the user id and
// the matching start parameter: role, link and menu lists are not touched, and RegisterLogin is
// not called, so no login mark is written.
void TFMQBIPPSWD::AdminOKClick()
{
    if (!FMgr)
        FMgr = TSingleton::GetCICManager();
    // Done before the check so that the password is compared with the present setting.
    FMgr->RefreshBuiltInAdmin();
    dtSV = GetNow();
    BindManagerEvents();
    const TIppswdEventGuard unbind{FMgr};
    const QString pw = ippswdTrimRight(medPassword->Text());
    const QString admin = TCICManager::BuiltInAdminUserID();
    if (!FMgr->BuiltInAdminLogin(pw, dtSV))
        return;
    WriteLoginLog(admin, ippswdLogLogin, dtSV);
    TLK_EXEINFO.UserID = admin;
    TLK_EXEINFO.ExecParams[5] = admin;
    if (DMQB_MASTER)
        DMQB_MASTER->TakeINIFile(admin);
    FSvResult = 13;
    SetModalResult(mrOk);
    Close();
}

// Needs TLK_EXEINFO.UserID to be set. Only edition 4 outside the demo environment records logins;
// everywhere else the answer is true without touching the database. The user's row, the login mark
// and the OA lock are written in one transaction, so a refusal at any step removes them all.
bool TFMQBIPPSWD::RegisterLogin()
{
    if (TLK_EXEINFO.Edition != 4 || IsDemoEnvironment())
        return true;
    TFDConnection* conn = ippswdConnection();
    if (!conn) {
        ErrorMessage(QStringLiteral("会社データベースに接続されていません。ログインできません。"), {dbkOk}, dbkOk, ippswdErrChanged);
        return false;
    }
    const QString user = TLK_EXEINFO.UserID;
    const QString computer = TLK_EXEINFO.ComputerName();
    try {
        conn->StartTransaction();
        // Serialises concurrent logins: the second waits for the first's
        // commit and then sees its mark.
        conn->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET REC_NO = 1 WHERE REC_NO = 1"));
        // A refused lock is thrown as an exception so that it takes the same way out as a failed
        // write: rollback, log entry, message.
        if (!DMQB_LOCK || !DMQB_LOCK->LockDummy(5, QStringLiteral("IPPSWP"), computer, ippswdOfficeUser))
            throw Exception(QStringLiteral("ログインの登録中に他のコンピュータと競合しました。もう一度ログインしてください。"));
        // The user works on another computer while that session lives; a
        // second session on this computer (a second program, a terminal
        // session) logs in beside the first with a mark of its own.
        if (DMQB_LOCK->IsUserLoggedInElsewhere(user, computer)) {
            // The rollback comes before the box. While the box waits for the user, the control row
            // updated above would otherwise stay locked and hold up every other login.
            conn->Rollback();
            ErrorMessage(QStringLiteral("現在使用中のユーザです。別のユーザで起動してください。"), {dbkOk}, dbkOk, ippswdErrInUse);
            return false;
        }
        const TDateTime now = GetNow();
        const int ymd = DateToYmd(now);
        // A date-time counts days, so the part after the decimal point is the time of day: .75 is
        // 18:00.
        const int hms = TimeToHms(now - std::floor(now));
        const QString logon = GetNetUserName();
        conn->ExecSQL(QStringLiteral("UPDATE QB_PSWDMSTR SET COMPUTER_NM = :PC, WIN_LOGON_NM = :LOGON, LOGIN_DATE = :YMD, "
                                     "LOGIN_TIME = :HMS WHERE USER_ID = :USER_ID"),
                      {computer, logon, ymd, hms, user});
        DMQB_LOCK->WriteLoginMark(user, computer, logon, ymd, hms);
        QString business;
        // Asked after the mark is written but before the commit. A blocked login takes its mark
        // back with the rollback, and bIsMenuLock tells btnOKClick to close the dialog.
        if (CheckExclusiveBusiness(business)) {
            conn->Rollback();
            bIsMenuLock = true;
            if (!business.isEmpty())
                ErrorMessage(business, {dbkOk}, dbkOk, ippswdErrBusiness);
            return false;
        }
        // Variants other than 0 and 6 hold the OA lock from here on. It is the first entry of
        // ippswdBusinesses, so ordinary logins are refused while they run. Taken in the same
        // transaction, it does not appear without the login mark.
        if (GetProgramVariant() != 0 && GetProgramVariant() != 6 && !TLK_EXEINFO.ManagementReportMode) {
            if (!DMQB_LOCK->UpdPSWDLockMenu(QStringLiteral("OA"), user))
                throw Exception(QStringLiteral("ログインの登録に失敗しました。"));
        }
        conn->Commit();
        return true;
    } catch (const std::exception& E) {
        conn->Rollback();
        WriteErrorLog(this, E);
        // A login whose mark could not be written is no login: the others
        // would not see this user, and exclusive businesses could start
        // beside it.
        const TQBDBErrorKind kind = QBDBErrorKind(E);
        // Key violations and lock conflicts have messages of their own; any other failure shows
        // the text of its exception.
        if (kind == dbekUniqueKey || kind == dbekForeignKey)
            ErrorMessage(QStringLiteral("すでに登録されています。"), {dbkOk}, dbkOk, ippswdErrRegistered);
        else if (kind == dbekLocked)
            ErrorMessage(QStringLiteral("すでに他のクライアントで修正／削除されています。"), {dbkOk}, dbkOk, ippswdErrChanged);
        else {
            QBErrorBox(ExceptionText(E));
        }
        return false;
    }
}

// ---------------------------------------------------------------------------
// The manager's events

void TFMQBIPPSWD::OnLoginLockOut()
{
    const QString user = FMode == lmAdmin ? TCICManager::BuiltInAdminUserID() : ippswdTrimRight(UserFieldText());
    WriteLoginLog(user, GetProgramVariant() == 6 ? ippswdLogLockOutSv : ippswdLogLockOut, dtSV);
    ErrorMessage(QStringLiteral("現在ロックアウト中のためログインできません。"), {dbkOk}, dbkOk, ippswdErrLockOut);
    if (FDialogShown)
        btnCancel->SetFocus();
}

void TFMQBIPPSWD::OnLoginPWWrong()
{
    const QString user = FMode == lmAdmin ? TCICManager::BuiltInAdminUserID() : ippswdTrimRight(UserFieldText());
    WriteLoginLog(user, GetProgramVariant() == 6 ? ippswdLogPWWrongSv : ippswdLogPWWrong, dtSV);
    // On a silent login the name has already passed IsSelectableUser, so only the password can be
    // at fault. The dialog's message names both, as either may have been mistyped.
    if (FMode == lmSilent)
        ErrorMessage(QStringLiteral("パスワードが違います。"), {dbkOk}, dbkOk, ippswdErrPW);
    else
        ErrorMessage(QStringLiteral("%1またはパスワードが違います。").arg(lblUserName->Caption()), {dbkOk}, dbkOk, ippswdErrUserPW);
    if (FDialogShown) {
        medPassword->SetFocus();
        medPassword->SelectAll();
    }
}

void TFMQBIPPSWD::OnLoginPWTimeLimit(int ChgStat, bool& PWChenged)
{
    // Starts as false, so a missing user or a cancelled change dialog counts as not changed.
    PWChenged = false;
    if (ChgStat == cpsPWTimeLimit)
        InfoMessage(QStringLiteral("パスワードの有効期限が過ぎています。\nパスワードの変更を行ってください。"));
    else
        InfoMessage(QStringLiteral("パスワードの変更が必要です。\nパスワードの変更を行ってください。"));
    TCICUser* user = FMode == lmAdmin ? FMgr->BuiltInAdmin() : FMgr->LoginUser();
    if (!user)
        return;
    std::unique_ptr<TFMQBCHGPSWD> dlg(new TFMQBCHGPSWD(this));
    // False marks the call as coming from the login: the stop on changing a password again within
    // some days does not apply, and an expired password can be replaced on any day.
    PWChenged = dlg->Execute(user, false);
    // The launcher gets the digest of the password now in force.
    if (PWChenged && !dlg->NewPasswordDigest().isEmpty())
        FPasswordHash = dlg->NewPasswordDigest();
}

void TFMQBIPPSWD::OnLoginPWTimeLimitNotify(TDateTime TimeLimit)
{
    // Cuts the fraction off: 2.9 days left are shown as 2, and less than one day as 0. The exact
    // end stands in the second line of the message.
    const int days = static_cast<int>(std::trunc(TimeLimit - GetNow()));
    const QString when = FormatWareki(QStringLiteral("GGGE.m.d hh:nn:ss"), TimeLimit);
    const TssMDialogModalResult r =
        ConfirmMessage(QStringLiteral("現在のパスワードの有効期限は、あと%1日です。\n(%2まで有効)\nパスワードを変更しますか？").arg(days).arg(when),
                       {dbkYes, dbkNo}, dbkYes);
    if (r != dmrYes)
        return;
    TCICUser* user = FMgr->LoginUser();
    if (!user)
        return;
    std::unique_ptr<TFMQBCHGPSWD> dlg(new TFMQBCHGPSWD(this));
    // Without a change FPasswordHash keeps the digest of the typed password, which is still the
    // valid one.
    if (dlg->Execute(user, false) && !dlg->NewPasswordDigest().isEmpty())
        FPasswordHash = dlg->NewPasswordDigest();
}

// ---------------------------------------------------------------------------
// Screen handlers

void TFMQBIPPSWD::btnCancelClick()
{
    FSvResult = 3;
    Close();
}

void TFMQBIPPSWD::cbxUserNameChange()
{
    const QString t = cbxUserName->Text();
    // Twenty-one half-width letters lose their last one. Setting the text may raise OnChange
    // again, but the shortened text passes this test, so it ends there.
    if (ByteLength(t) > 20) {
        const QString cut = CopyByWidth(t, 1, 20);
        cbxUserName->SetText(cut);
        if (cbxUserName->lineEdit())
            cbxUserName->lineEdit()->setCursorPosition(cut.size());
    }
}

void TFMQBIPPSWD::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    cbxUserName->setVisible(FIsCombBox);
    edtUserName->setVisible(!FIsCombBox);
    // The caption of lblUserName is reused in the prompt that FormActivate sets and in the
    // wrong-password message, so it has to be set before either.
    if (TLK_EXEINFO.Edition == 2 || IsEditionQB3()) {
        lblUserName->SetCaption(QStringLiteral("ユーザ名"));
        lblPassWord->SetCaption(QStringLiteral("パスワード(10～15桁)"));
    } else {
        lblUserName->SetCaption(QStringLiteral("ユーザＩＤ"));
        lblPassWord->SetCaption(QStringLiteral("パスワード"));
    }
    // The same length in every edition: the change dialog allows 20.
    medPassword->SetMaxLength(QB_PASSWORD_MAXLEN);
}

void TFMQBIPPSWD::FillUserList()
{
    // Clearing the list could drop the text with it, and ShowDialog has already put the last user
    // there; it is put back once the names are in.
    const QString current = cbxUserName->Text();
    cbxUserName->Clear();
    qryWork->Close();
    qryWork->SQL->SetText(QStringLiteral("SELECT USER_ID FROM QB_PSWDMSTR WHERE USER_ID <> '' AND USER_ID <> :OFFICE "
                                         "AND AUTH_SEQ > -1 ORDER BY DSP_ORDER"));
    qryWork->ParamByName(QStringLiteral("OFFICE"))->AsString = ippswdOfficeUser;
    qryWork->Open();
    for (; !qryWork->Eof(); qryWork->Next())
        cbxUserName->AddItem(qryWork->FieldByName(QStringLiteral("USER_ID"))->GetAsString());
    qryWork->Close();
    cbxUserName->SetText(current);
}

void TFMQBIPPSWD::FormActivate(TObject* Sender)
{
    // The base runs this once per showing.
    TFMWGPR_031::FormActivate(Sender);
    if (FIsCombBox && FMode != lmAdmin) {
        // A list that cannot be read does not stop the login: the combo box also accepts a typed
        // name.
        try {
            FillUserList();
        } catch (const std::exception& E) {
            WriteErrorLog(this, E);
        }
    }
    lblMessage->SetCaption(QStringLiteral("%1とパスワードを入力してください。").arg(lblUserName->Caption()));
    pnlTradenm->SetCaption(TLK_EXEINFO.TradeName());
    // With a user already filled in, only the password is missing, so the cursor starts there.
    if (!ippswdTrimRight(UserFieldText()).isEmpty())
        medPassword->SetFocus();
    else
        UserField()->setFocus();
    activateWindow();
}

void TFMQBIPPSWD::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    QWidget* f = focusWidget();
    // While the user types in the combo box the focus may lie on its inner line edit, so that is
    // compared as well.
    const bool inUser = f == edtUserName || f == cbxUserName || (cbxUserName->lineEdit() && f == cbxUserName->lineEdit());
    const bool inPassword = f == medPassword;
    if (Shift.Empty() && Key == VK_ESCAPE) {
        Key = 0;
        btnCancelClick();
        return;
    }
    // Enter in the password field starts the check directly, with no stop at the OK button.
    if (Shift.Empty() && Key == VK_RETURN && inPassword) {
        Key = 0;
        FPasswordHash = TCICManager::GetHash(ippswdTrimRight(medPassword->Text()));
        btnOKClick();
        return;
    }
    // Enter in the name field leads to the password and does not check anything yet.
    if (Shift.Empty() && Key == VK_RETURN && inUser) {
        Key = 0;
        medPassword->SetFocus();
        return;
    }
    if (Shift.Empty() && Key == VK_F1 && (inUser || inPassword)) {
        // Leaving a field backwards gives it back the value it had on entry,
        // so that moving back never triggers a check.
        if (inPassword)
            medPassword->SetText(sOldValue);
        else
            SetUserFieldText(sOldValue);
    }
    // Key is still set after F1 has restored the value, so the base handler does the actual move
    // backwards.
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

void TFMQBIPPSWD::FormClose(TObject* Sender, TCloseAction& Action)
{
    TFMWGPR_031::FormClose(Sender, Action);
    // The next login opens them again: OpenUserQuery reads the users anew, and LocateUser opens a
    // closed query by itself.
    qryPswd->Close();
    qryWork->Close();
    // The caller frees the form.
    Action = TCloseAction::caHide;
}
