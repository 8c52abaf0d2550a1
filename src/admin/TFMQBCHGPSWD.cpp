#include "admin/TFMQBCHGPSWD.h"

#include "admin/QBDMInternalControl.h"
#include "controls/ssButtons.h"
#include "controls/ssEditBase.h"
#include "controls/ssLabel.h"
#include "controls/ssMemo.h"
#include "shell/QBDBErrors.h"
#include "shell/QBTraceLog.h"
#include "util/TDM_001.h"
#include "platform/db/FDConnection.h"
#include "shell/QBCommon.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"
#include "util/ssDate.h"

#include <QLineEdit>
#include <memory>

namespace {

// The error numbers of the dialog.
constexpr int chgpswdErrNotYet = 840;
constexpr int chgpswdErrConfirm = 841;
constexpr int chgpswdErrLength = 842;
constexpr int chgpswdErrCharKind = 843;
constexpr int chgpswdErrReUse = 844;
constexpr int chgpswdErrOldPW = 845;

// Process kinds of the operation log: password changed (company log) and
// the same in the server tools' log.
constexpr int chgpswdLogKindChange = 5;
constexpr int chgpswdLogKindChangeSv = 8;

TssMaskEdit* chgpswdMakePasswordEdit(TFMQBCHGPSWD* Form, const char* Name, int Top)
{
    auto* e = new TssMaskEdit(Form, Form);
    e->SetName(QString::fromUtf8(Name));
    e->SetBounds(200, Top, 200, 26);
    e->setEchoMode(QLineEdit::Password);
    e->SetImeMode(TImeMode::imClose);
    e->SetMaxLength(QB_PASSWORD_MAXLEN);
    return e;
}

QString chgpswdTrimRight(const QString& S)
{
    int n = S.size();
    while (n > 0 && S.at(n - 1) == QLatin1Char(' '))
        --n;
    return S.left(n);
}

TFDConnection* chgpswdConnection()
{
    return FDManager()->FindConnection(DMConnectionName());
}

} // namespace

TFMQBCHGPSWD::TFMQBCHGPSWD(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBCHGPSWD"));
    SetCaption(QStringLiteral("パスワードの変更"));
    SetClientSize(440, 330);
    // "*" for each character of a password, as the system shows it (set on
    // the form: the edits keep style sheets of their own).
    setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));

    lblUserID = new TssLabel(this, this);
    lblUserID->SetName(QStringLiteral("lblUserID"));
    lblUserID->SetCaption(QStringLiteral("ユーザＩＤ"));
    lblUserID->SetBounds(20, 22, 175, 22);

    pnlUserID_URA = new TssPanel(this, this);
    pnlUserID_URA->SetName(QStringLiteral("pnlUserID_URA"));
    pnlUserID_URA->SetBounds(200, 18, 200, 28);
    pnlUserID_URA->SetBevelOuter(TPanelBevel::bvLowered);
    pnlUserID = new TssPanel(this, pnlUserID_URA);
    pnlUserID->SetName(QStringLiteral("pnlUserID"));
    pnlUserID->SetBounds(2, 2, 196, 24);
    pnlUserID->SetBevelOuter(TPanelBevel::bvNone);

    lblOldPswd = new TssLabel(this, this);
    lblOldPswd->SetName(QStringLiteral("lblOldPswd"));
    lblOldPswd->SetCaption(QStringLiteral("パスワード"));
    lblOldPswd->SetBounds(20, 60, 175, 22);
    medOldPswd = chgpswdMakePasswordEdit(this, "medOldPswd", 56);

    lblNewPswd1 = new TssLabel(this, this);
    lblNewPswd1->SetName(QStringLiteral("lblNewPswd1"));
    lblNewPswd1->SetCaption(QStringLiteral("新しいパスワード"));
    lblNewPswd1->SetBounds(20, 96, 175, 22);
    medNewPswd1 = chgpswdMakePasswordEdit(this, "medNewPswd1", 92);

    lblNewPswd2 = new TssLabel(this, this);
    lblNewPswd2->SetName(QStringLiteral("lblNewPswd2"));
    lblNewPswd2->SetCaption(QStringLiteral("新しいパスワード（確認入力）"));
    lblNewPswd2->SetBounds(20, 132, 175, 22);
    medNewPswd2 = chgpswdMakePasswordEdit(this, "medNewPswd2", 128);

    lblNote = new TssLabel(this, this);
    lblNote->SetName(QStringLiteral("lblNote"));
    lblNote->SetCaption(QStringLiteral("新しいパスワードの制限（ご注意）"));
    lblNote->SetBounds(20, 168, 380, 22);

    pnlMemo = new TssPanel(this, this);
    pnlMemo->SetName(QStringLiteral("pnlMemo"));
    pnlMemo->SetBounds(20, 192, 400, 80);
    pnlMemo->SetBevelOuter(TPanelBevel::bvLowered);
    memWarn = new TssMemo(this, pnlMemo);
    memWarn->SetName(QStringLiteral("memWarn"));
    memWarn->SetBounds(2, 2, 396, 76);
    memWarn->SetReadOnly(true);
    memWarn->setFocusPolicy(Qt::NoFocus);

    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnOK->SetBounds(200, 284, 100, 32);
    btnOK->OnClick = [this](TObject*) { btnOKClick(); };

    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->SetBounds(310, 284, 100, 32);
    btnCancel->OnClick = [this](TObject*) { Close(); };

    DoCreate();
}

TFMQBCHGPSWD::~TFMQBCHGPSWD()
{
    DoDestroy();
}

void TFMQBCHGPSWD::FormCreate(TObject* Sender)
{
    TFMWGPR_031::FormCreate(Sender);
    FMgr = GetProgramVariant() == 6 ? TSingleton::GetCICManagerCOM() : TSingleton::GetCICManager();
}

bool TFMQBCHGPSWD::Execute(TCICUser* wkUser, bool IsCallFullMenu)
{
    FbChanged = false;
    FNewDigest.clear();
    FUser = wkUser;
    if (!FUser || !FMgr)
        return false;
    const TCICSecurityPolicy* pol = FMgr->SecurityPol();
    // The re-change stop guards the menu route only: from the login an
    // expired password must be changeable on any day.
    // The stop counts whole days: it ends at the start of the day that
    // many days after the day of the last change, whatever its hour.
    if (IsCallFullMenu && pol->IsPwNotChange &&
        GetNow() < TssDate::CreateFromDateTime(FUser->LastPWChange).DateTime() + pol->PwNotChangeDay) {
        ErrorMessage(QStringLiteral("パスワードを変更してから%1日間は、\nパスワードの再変更はできません。").arg(pol->PwNotChangeDay),
                     {dbkOk}, dbkOk, chgpswdErrNotYet);
        return false;
    }
    ShowModal();
    // The manager outlives the dialog: its change events point here only
    // while the dialog is shown.
    FMgr->OnPWChgNewPWNotPolicy = nullptr;
    FMgr->OnPWChgOldPWWrong = nullptr;
    // The typed texts are not kept beyond the dialog.
    FsOldPW.clear();
    FsNewPW1.clear();
    FsNewPW2.clear();
    return FbChanged;
}

void TFMQBCHGPSWD::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    pnlUserID->SetCaption(FUser ? FUser->UserID : QString());
    if (FMgr) {
        FMgr->OnPWChgNewPWNotPolicy = [this](CicPWErr PWErr) { OnPWChgNewPWNotPolicy(PWErr); };
        FMgr->OnPWChgOldPWWrong = [this]() { OnPWChgOldPWWrong(); };
        std::unique_ptr<TStringList> lines(FMgr->GetPWPolDispStrings());
        memWarn->SetText(lines ? lines->Text() : QString());
    }
    medOldPswd->SetFocus();
}

void TFMQBCHGPSWD::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // F1 does not leave the current password backwards (nothing before it
    // belongs to the change).
    if (Key == VK_F1 && Shift.Empty() && focusWidget() == medOldPswd) {
        Key = 0;
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

void TFMQBCHGPSWD::OnPWChgOldPWWrong()
{
    FRefused = true;
    ErrorMessage(QStringLiteral("現在のパスワードが違います。"), {dbkOk}, dbkOk, chgpswdErrOldPW);
    medOldPswd->SetFocus();
}

void TFMQBCHGPSWD::OnPWChgNewPWNotPolicy(CicPWErr PWErr)
{
    FRefused = true;
    switch (PWErr) {
    case cpeLength:
        ErrorMessage(QStringLiteral("パスワードが%1文字以上ではありません。").arg(FMgr->SecurityPol()->PwMinlength), {dbkOk},
                     dbkOk, chgpswdErrLength);
        break;
    case cpeCharKind:
        ErrorMessage(QStringLiteral("%1が混在したパスワードでは\nありません。").arg(FMgr->GetPWPolDispStr_CharKind()), {dbkOk},
                     dbkOk, chgpswdErrCharKind);
        break;
    case cpeReUse:
        ErrorMessage(QStringLiteral("過去に使用したパスワードであるため、\n使用できません。"), {dbkOk}, dbkOk, chgpswdErrReUse);
        break;
    default:
        break;
    }
    medNewPswd1->SetFocus();
}

void TFMQBCHGPSWD::btnOKClick()
{
    if (!FUser || !FMgr)
        return;
    FsOldPW = chgpswdTrimRight(medOldPswd->Text());
    FsNewPW1 = chgpswdTrimRight(medNewPswd1->Text());
    FsNewPW2 = chgpswdTrimRight(medNewPswd2->Text());
    if (FsNewPW1 != FsNewPW2) {
        ErrorMessage(QStringLiteral("新しいパスワードの確認入力に誤りがあります。"), {dbkOk}, dbkOk, chgpswdErrConfirm);
        medNewPswd1->SetFocus();
        return;
    }

    // The model changes the user in memory before it stores; a store that
    // fails must not leave a password in memory that the database does not
    // have, so the user's values are kept to be put back.
    TCICUser before;
    before.Assign(FUser);
    const bool server = GetProgramVariant() == 6;
    TFDConnection* conn = chgpswdConnection();
    const double now = GetNow();
    bool changed = false;
    FRefused = false;
    try {
        if (!conn)
            throw Exception(QStringLiteral("会社データベースに接続されていません。"));
        conn->StartTransaction();
        changed = FMgr->UserPWChange(FUser, FsOldPW, FsNewPW1, now);
        if (changed && !server)
            FMgr->WriteLog(FUser->UserID, 0, chgpswdLogKindChange, QString(), now, 0);
        if (!changed && !FRefused) {
            // No rule refused it: the store did.
            throw Exception(QStringLiteral("パスワードを変更できませんでした。"));
        }
        conn->Commit();
    } catch (const std::exception& E) {
        if (conn)
            conn->Rollback();
        FUser->Assign(&before);
        WriteErrorLog(this, E);
        QBErrorBox(ExceptionText(E));
        return;
    }
    if (!changed)
        return;
    FNewDigest = TCICManager::GetHash(FsNewPW1);
    if (server) {
        FbChanged = WriteOperationLog(DMInternalControl, FUser->UserID, 0, chgpswdLogKindChangeSv, QString(), now,
                                      TLK_EXEINFO.CompanyCd);
        if (!FbChanged) {
            QBErrorBox(QStringLiteral("ログファイルの書き込みに失敗しました。"));
            return;
        }
    } else {
        FbChanged = true;
    }
    SetModalResult(mrOk);
    Close();
}

bool TFMQBCHGPSWD::WriteOperationLog(TDMInternalControl* DataModule, const QString& UserID, int MenuSeq, int ProcKind,
                                     const QString& Note, double Time, int Obj)
{
    TFDConnection* conn = DataModule && DataModule->DBCom() ? DataModule->DBCom() : chgpswdConnection();
    try {
        if (!conn)
            throw Exception(QStringLiteral("ログのデータベースに接続されていません。"));
        conn->StartTransaction();
        const bool ok = TSingleton::GetCICManagerCOM()->WriteLog(UserID, MenuSeq, ProcKind, Note, Time, Obj);
        if (!ok)
            throw Exception(QStringLiteral("ログファイルの書き込みに失敗しました。"));
        conn->Commit();
        return true;
    } catch (const std::exception& E) {
        if (conn)
            conn->Rollback();
        WriteErrorLog(nullptr, E);
        QBErrorBox(ExceptionText(E));
        return false;
    }
}
