/*
 * Edits the import settings held in FRec, in one of two modes chosen by FInputMode. Execute_CF
 * fills FRec from the control row and the import module, and OK stores it; Execute_IP works on a
 * copy of the caller's record and hands it back after OK. In both, FormShow puts FRec into the
 * controls through ShowRec and OkClick takes it out again. FKey carries the result: 3 from the
 * start and on cancel, 13 once OkClick has gone through.
 */
#include "links/QBWNImpoertTrdCSV.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "links/QBDMImpTrade.h"
#include "masters/QBCstmListCommon.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Drives.h"
#include "shell/QBCommon.h"
#include "shell/QBDialogs.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>

namespace {

// X and Y count from the corner of Parent, so a check box in a group box is placed relative to
// that box, not to the window.
TCheckBox* MakeCheck(TComponent* Owner, QWidget* Parent, const char* Name, const QString& Caption, int X, int Y, int W)
{
    auto* c = new TCheckBox(Owner, Parent);
    c->SetName(QString::fromLatin1(Name));
    c->SetCaption(Caption);
    c->setGeometry(X, Y, W, 22);
    return c;
}

TButton* MakeButton(TComponent* Owner, QWidget* Parent, const char* Name, const QString& Caption, int X, int Y, int W)
{
    auto* b = new TButton(Owner, Parent);
    b->SetName(QString::fromLatin1(Name));
    b->SetCaption(Caption);
    b->setGeometry(X, Y, W, 28);
    return b;
}

} // namespace

TFMQBWNImpoertTrdCSV::TFMQBWNImpoertTrdCSV(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBWNImpoertTrdCSV"));
    setProperty("QBClassName", QStringLiteral("TFMQBWNImpoertTrdCSV"));
    SetCaption(QStringLiteral("取引データの読み込み詳細設定"));
    SetClientSize(600, 420);
    auto* grpKind = new QGroupBox(QStringLiteral("読み込み対象とする取引データの種類"), this);
    grpKind->setGeometry(8, 8, 584, 150);
    chkUr = MakeCheck(this, grpKind, "chkUr", QStringLiteral("売上（掛売上・現金売上）"), 12, 22, 560);
    chkSi = MakeCheck(this, grpKind, "chkSi", QStringLiteral("仕入（掛仕入・現金仕入）"), 12, 46, 560);
    chkRcv = MakeCheck(this, grpKind, "chkRcv", QStringLiteral("入金（現金入金・預金入金・手形受入・電債受入・その他入金）"), 12, 70, 560);
    chkPay = MakeCheck(this, grpKind, "chkPay", QStringLiteral("支払（現金支払・預金支払・手形振出・電債振出・その他支払）"), 12, 94, 560);
    auto* note = new TLabel(this, grpKind);
    note->SetCaption(QStringLiteral("指定した種類の取引データのみ読み込みます。"));
    note->SetBounds(12, 120, 560, 20);
    auto* grpFolder = new QGroupBox(QStringLiteral("読み込み元フォルダ"), this);
    grpFolder->setGeometry(8, 166, 584, 64);
    edtFolder = new TssEdit(this, grpFolder);
    // F1 out of the field gives back what it held when the focus came in.
    edtFolder->OnEnter = [this](TObject*) { FFolderOnEntry = edtFolder->Text(); };
    edtFolder->SetName(QStringLiteral("edtFolder"));
    edtFolder->setGeometry(12, 26, 380, 26);
    // A folder is mostly typed in half-width: any character is taken, the
    // IME starts closed.
    edtFolder->SetInputMode(imX_KonzaiHankakuStart);
    edtFolder->SetMaxLength(256);
    btnChange = MakeButton(this, grpFolder, "btnChange", QStringLiteral("変更"), 400, 25, 80);
    btnClear = MakeButton(this, grpFolder, "btnClear", QStringLiteral("解除"), 488, 25, 80);
    btnChange->OnClick = [this](TObject*) {
        QString chosen;
        // The field changes only when the dialog is confirmed with a folder; otherwise the text
        // stays.
        if (RunSelectFolderDialog(edtFolder->Text(), chosen, QStringLiteral("取引データを読み込むフォルダを選択してください。"),
                                  ClientBrowseRoot()) &&
            !chosen.isEmpty())
            edtFolder->SetText(chosen);
    };
    // This only empties the field. Nothing is stored until OK, where an empty folder passes the
    // check in OkClick.
    btnClear->OnClick = [this](TObject*) { edtFolder->SetText(QString()); };
    auto* grpLogin = new QGroupBox(QStringLiteral("未読み込みデータの自動チェック"), this);
    grpLogin->setGeometry(8, 238, 584, 120);
    chkLogin = MakeCheck(this, grpLogin, "chkLogin", QStringLiteral("システム起動時にチェックする"), 12, 24, 560);
    lblLoginNote = new TLabel(this, grpLogin);
    lblLoginNote->SetBounds(12, 52, 560, 60);
    lblLoginNote->setWordWrap(true);
    btnOK = MakeButton(this, this, "btnOK", QStringLiteral("ＯＫ"), 362, 376, 110);
    btnCancel = MakeButton(this, this, "btnCancel", QStringLiteral("ｷｬﾝｾﾙ"), 480, 376, 110);
    btnOK->OnClick = [this](TObject*) { OkClick(); };
    btnCancel->OnClick = [this](TObject*) {
        FKey = 3;
        Close();
    };
    DoCreate();
}

TFMQBWNImpoertTrdCSV::~TFMQBWNImpoertTrdCSV()
{
    DoDestroy();
    // Only the module made by Module() is deleted here; one handed in through DMIMPTRADE is left
    // to whoever set it. When none was made, the pointer is null and the delete does nothing.
    delete FOwnModule;
}

// A module set in DMIMPTRADE takes precedence at each call. Without one, the first call creates a
// module that later calls reuse and the destructor deletes.
TDMQBImpTrade* TFMQBWNImpoertTrdCSV::Module()
{
    if (DMIMPTRADE)
        return DMIMPTRADE;
    if (!FOwnModule)
        FOwnModule = new TDMQBImpTrade(nullptr);
    return FOwnModule;
}

void TFMQBWNImpoertTrdCSV::Get_ImportCsvInfo(TImportCsv_Rec& Rec)
{
    // Refreshed before the flags are read. Each flag counts as set only when its column is exactly
    // 1; any other number reads as off. The folder alone comes from the import module instead of
    // the control row.
    DM_CTRLINFO->Refresh();
    Rec.IsImportCSV_Ur = DM_CTRLINFO->AsInteger(QStringLiteral("IS_IMPORT_CSV_UR")) == 1;
    Rec.IsImportCSV_Si = DM_CTRLINFO->AsInteger(QStringLiteral("IS_IMPORT_CSV_SI")) == 1;
    Rec.IsImportCSV_Rcv = DM_CTRLINFO->AsInteger(QStringLiteral("IS_IMPORT_CSV_RCV")) == 1;
    Rec.IsImportCSV_Pay = DM_CTRLINFO->AsInteger(QStringLiteral("IS_IMPORT_CSV_PAY")) == 1;
    StrToFixed(Rec.ImportTrdCsvFolder, 256, Module()->ImportFolder());
    Rec.IsImportTrdLogin = DM_CTRLINFO->AsInteger(QStringLiteral("IS_IMPORT_TRD_LOGIN")) == 1;
    Rec.IsImportTrdCsv = DM_CTRLINFO->AsInteger(QStringLiteral("IS_IMPORT_TRD_CSV")) == 1;
}

bool TFMQBWNImpoertTrdCSV::Set_ImportCsvInfo(const TImportCsv_Rec& Rec, bool WithSwitches)
{
    // Shared settings: only a role that may update this menu stores them.
    if (!CanUpdateMenu(MenuString())) {
        ErrorMessage(QStringLiteral("このメニューの更新権限がありません。"));
        return false;
    }
    TFDConnection* c = FDManager()->FindConnection(DMConnectionName());
    // An exception from any step up to the commit skips the remaining ones and ends in the
    // rollback, so the control row does not keep half of the settings.
    try {
        c->StartTransaction();
        Module()->Set_ImportFolder(FixedToStr(Rec.ImportTrdCsvFolder));
        c->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_IMPORT_TRD_LOGIN = :L WHERE REC_NO = 1"),
                   {Rec.IsImportTrdLogin ? 1 : 0});
        // The families and the menu switch only where the import is set up:
        // the window opened from the import shows them and leaves them.
        if (WithSwitches)
            c->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_IMPORT_CSV_UR = :UR, IS_IMPORT_CSV_SI = :SI, "
                                      "IS_IMPORT_CSV_RCV = :RCV, IS_IMPORT_CSV_PAY = :PAY, IS_IMPORT_TRD_CSV = :M WHERE REC_NO = 1"),
                       {Rec.IsImportCSV_Ur ? 1 : 0, Rec.IsImportCSV_Si ? 1 : 0, Rec.IsImportCSV_Rcv ? 1 : 0,
                        Rec.IsImportCSV_Pay ? 1 : 0, Rec.IsImportTrdCsv ? 1 : 0});
        if (DMQB_MASTER)
            DMQB_MASTER->SetMasterUpdate(false);
        QBCstmList::WriteStoreLog(MenuString(), QStringLiteral("取引データの読み込み詳細設定"));
        c->Commit();
    } catch (const std::exception& e) {
        // StartTransaction itself may be what failed, so the rollback runs only while a
        // transaction is open.
        if (c->InTransaction())
            c->Rollback();
        QBCstmList::ShowStoreError(this, e, 667, 668);
        return false;
    }
    // Reached only after the commit, so that later reads through DM_CTRLINFO find the new values.
    DM_CTRLINFO->Refresh();
    return true;
}

namespace {

// A stored folder as the settings show it: a drive form as the local folder
// it stands for, anything else as it is.
QString ShownImportFolder(const QString& Stored)
{
    if (!IsDrivePath(Stored) && !IsUncPath(Stored))
        return Stored;
    const QString local = TDMQBImpTrade::LocalImportFolder(Stored);
    // A stored form without a local folder is shown unchanged rather than as an empty field.
    // cleanPath tidies the rest: /srv/a//in/ becomes /srv/a/in.
    return local.isEmpty() ? Stored : QDir::cleanPath(local);
}

} // namespace

// Fills the controls from Rec and sets what may be edited. It reads FInputMode, so both Execute
// methods set that before the window is shown.
void TFMQBWNImpoertTrdCSV::ShowRec(const TImportCsv_Rec& Rec)
{
    chkUr->SetChecked(Rec.IsImportCSV_Ur);
    chkSi->SetChecked(Rec.IsImportCSV_Si);
    chkRcv->SetChecked(Rec.IsImportCSV_Rcv);
    chkPay->SetChecked(Rec.IsImportCSV_Pay);
    // The folder as this computer names it: a stored drive form is shown as
    // the folder it stands for.
    edtFolder->SetText(ShownImportFolder(FixedToStr(Rec.ImportTrdCsvFolder)));
    chkLogin->SetChecked(Rec.IsImportTrdLogin);
    // The families are chosen where the import is set up (input mode).
    for (TCheckBox* b : {chkUr, chkSi, chkRcv, chkPay})
        b->setEnabled(FInputMode);
    const int variant = GetProgramVariant();
    // Variants 2 and 5 may change the start-up check without further test; the others need the
    // right to use menu Z1_4. A disabled box still shows the stored value, and OkClick takes that
    // same value back.
    const bool may = variant == 2 || variant == 5 || CanUseMenu(QStringLiteral("Z1_4"));
    chkLogin->setEnabled(may);
    lblLoginNote->SetCaption(
        may ? QStringLiteral("メニュー「他社システムからの取引データ読み込み」の職務権限を\r\n有しているユーザのみシステム起動時に自動チェックを行います。")
            : QStringLiteral("システム起動時･終了時のアラーム「他社システムからの取引データ\r\n読み込み」の職務権限がないため、変更できません。"));
    const bool cloud = IsCloudEdition();
    // In the cloud edition the folder cannot be typed; it changes through the two buttons beside
    // the field.
    edtFolder->setReadOnly(cloud);
}

Word TFMQBWNImpoertTrdCSV::Execute_CF()
{
    FInputMode = false;
    // Set before showing, so that closing the window by any way other than a successful OK returns
    // 3.
    FKey = 3;
    Get_ImportCsvInfo(FRec);
    // OK stores before the window closes (OkClick): a failed store leaves
    // it open on what was typed.
    ShowModal();
    return FKey;
}

Word TFMQBWNImpoertTrdCSV::Execute_IP(TImportCsv_Rec& LK_Rec)
{
    FInputMode = true;
    FKey = 3;
    FRec = LK_Rec;
    ShowModal();
    // The caller's record is touched only after OK; on cancel it keeps the values it came with.
    if (FKey == 13)
        LK_Rec = FRec;
    return FKey;
}

void TFMQBWNImpoertTrdCSV::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    ShowRec(FRec);
    // The focus starts on the first control that can be changed: the family boxes are disabled in
    // confirmation mode, so there it goes to the folder.
    if (FInputMode)
        chkUr->setFocus();
    else
        edtFolder->setFocus();
}

// Checks the folder, takes the controls over into FRec, stores in confirmation mode and only then
// closes. Each early return leaves the window open.
void TFMQBWNImpoertTrdCSV::OkClick()
{
    const QString folder = edtFolder->Text().trimmed();
    // An empty folder is accepted. Any other is first turned into its local form and must then be
    // an existing directory.
    if (!folder.isEmpty() && !QFileInfo(TDMQBImpTrade::LocalImportFolder(folder)).isDir()) {
        if (IsCloudEdition()) {
            ErrorMessage(QStringLiteral("指定されたフォルダが見つかりません。"), {dbkOk}, dbkOk, 748);
            // The field is read-only in this edition, so the folder dialog is opened in place of
            // moving the focus to the field. The return below still ends this OK; it has to be
            // pressed again after choosing.
            btnChange->click();
        } else {
            edtFolder->setFocus();
        }
        return;
    }
    if (FInputMode) {
        FRec.IsImportCSV_Ur = chkUr->Checked();
        FRec.IsImportCSV_Si = chkSi->Checked();
        FRec.IsImportCSV_Rcv = chkRcv->Checked();
        FRec.IsImportCSV_Pay = chkPay->Checked();
    }
    // An unchanged folder keeps the form it was stored in.
    if (folder != ShownImportFolder(FixedToStr(FRec.ImportTrdCsvFolder)).trimmed())
        StrToFixed(FRec.ImportTrdCsvFolder, 255, folder);
    FRec.IsImportTrdLogin = chkLogin->Checked();
    // Confirmation mode stores here: when that fails (its message shown)
    // the window stays with the folder typed, to try again or cancel.
    if (!FInputMode && !Set_ImportCsvInfo(FRec)) {
        edtFolder->setFocus();
        return;
    }
    FKey = 13;
    Close();
}

void TFMQBWNImpoertTrdCSV::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Enter on one of the four buttons is not handled here and goes on to the base class;
    // elsewhere it moves the focus forward.
    QWidget* f = focusWidget();
    if (Key == VK_RETURN && Shift.Empty() && f != btnOK && f != btnCancel && f != btnChange && f != btnClear) {
        Key = 0;
        // From the folder, Enter skips the two folder buttons and goes to the start-up check, or
        // to OK when that box is disabled and cannot take the focus.
        if (f == edtFolder)
            (chkLogin->isEnabled() ? static_cast<QWidget*>(chkLogin) : btnOK)->setFocus();
        else if (f == chkLogin)
            btnOK->setFocus();
        else
            focusNextChild();
        return;
    }
    if (Key == VK_F1 && Shift.Empty()) {
        Key = 0;
        // The text from when the field was entered is put back before the focus moves to the
        // previous control.
        if (f == edtFolder)
            edtFolder->SetText(FFolderOnEntry);
        // Mirrors the Enter path: from the start-up check straight back to the folder, past its
        // two buttons.
        if (f == chkLogin)
            edtFolder->setFocus();
        else
            focusPreviousChild();
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
