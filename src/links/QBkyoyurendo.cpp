/*
 * Runs the settings window for journal making, which spans a company-wide control row and a row
 * for this PC. Execute loads the stored values, picks what this program variant may show, lays the
 * window out and opens it; FormShow then applies the rights. The stored shared-folder flag and the
 * check box stand in for each other, depending on whether the box is on view, and both the field's
 * state and storing follow from that. Store checks the input, writes in one transaction, and then
 * refreshes the control data and tests the folder.
 */
#include "links/QBkyoyurendo.h"

#include "admin/QBDMInternalControl.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "links/Ctrl_FldRendo.h"
#include "links/QBMKKWSLIPCSV.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Drives.h"
#include "shell/QBCommon.h"
#include "shell/QBDialogs.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"

#include <QFileInfo>
#include <QGroupBox>

namespace {
const QString kTimingText = QStringLiteral(
    "メニュー「滞留仕訳データ一覧」の職務権限を有しているユーザのみ\r\nシステム起動時や終了時に自動チェックを行います。");
}

Tfmkyoyurendo::Tfmkyoyurendo(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("fmkyoyurendo"));
    SetCaption(QStringLiteral("仕訳データ作成に関する詳細設定"));
    SetClientSize(520, 300);
    grpFolder = new QGroupBox(QStringLiteral("仕訳データの作成フォルダ"), this);
    grpFolder->setGeometry(8, 8, 504, 110);
    chkKyoyu = new TCheckBox(this, grpFolder);
    chkKyoyu->SetName(QStringLiteral("chkKyoyu"));
    chkKyoyu->SetCaption(QStringLiteral("以下のフォルダに仕訳データを作成する(作成フォルダを固定する)"));
    chkKyoyu->setGeometry(12, 22, 480, 20);
    chkKyoyu->OnClick = [this](TObject*) { UpdateEnabled(); };
    lblKyoyu = new TLabel(this, grpFolder);
    lblKyoyu->SetCaption(QStringLiteral("以下のフォルダに連動仕訳データを作成する(作成フォルダを固定する)"));
    lblKyoyu->SetBounds(12, 22, 480, 20);
    edtPath = new TEdit(this, grpFolder);
    edtPath->SetName(QStringLiteral("edtPath"));
    edtPath->setGeometry(12, 50, 300, 24);
    // F1 out of the field takes back what was typed into it.
    edtPath->OnEnter = [this](TObject*) { FEnterText = edtPath->Text(); };
    edtPath->OnExit = [this](TObject*) {
        if (LastKey() == VK_F1)
            edtPath->SetText(FEnterText);
    };
    btnChange = new TButton(this, grpFolder);
    btnChange->SetName(QStringLiteral("btnChange"));
    btnChange->SetCaption(QStringLiteral("変更"));
    btnChange->setGeometry(320, 50, 80, 24);
    btnChange->OnClick = [this](TObject*) { ChooseFolder(); };
    btnClear = new TButton(this, grpFolder);
    btnClear->SetName(QStringLiteral("btnClear"));
    btnClear->SetCaption(QStringLiteral("解除"));
    btnClear->setGeometry(408, 50, 80, 24);
    btnClear->OnClick = [this](TObject*) { edtPath->SetText(QString()); };
    grpTiming = new QGroupBox(QStringLiteral("仕訳データ作成の確認メッセージを表示するタイミング"), this);
    grpTiming->setGeometry(8, 126, 504, 60);
    chkLogin = new TCheckBox(this, grpTiming);
    chkLogin->SetName(QStringLiteral("chkLogin"));
    chkLogin->SetCaption(QStringLiteral("システム起動時"));
    chkLogin->setGeometry(12, 26, 160, 20);
    chkLogout = new TCheckBox(this, grpTiming);
    chkLogout->SetName(QStringLiteral("chkLogout"));
    chkLogout->SetCaption(QStringLiteral("システム終了時"));
    chkLogout->setGeometry(200, 26, 160, 20);
    mbarMessage = new TLabel(this, this);
    mbarMessage->SetName(QStringLiteral("mbarMessage"));
    mbarMessage->SetBounds(8, 192, 504, 40);
    btnOK = new TButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnOK->setGeometry(320, 256, 90, 30);
    btnOK->OnClick = [this](TObject*) {
        if (Store())
            Close();
    };
    btnCancel = new TButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->setGeometry(420, 256, 90, 30);
    btnCancel->OnClick = [this](TObject*) { Close(); };
    DoCreate();
}

Tfmkyoyurendo::~Tfmkyoyurendo() { DoDestroy(); }

// Variants 2 and 5 get the changeable check box and may set the timing boxes without a menu right;
// the others see a fixed label in its place.
bool Tfmkyoyurendo::ServerProgram() const
{
    const int v = GetProgramVariant();
    return v == 2 || v == 5;
}

// A cancelled dialog or an empty choice leaves the field as it was. The chosen folder is turned
// into Windows form, the form in which the field is later stored.
void Tfmkyoyurendo::ChooseFolder()
{
    QString chosen;
    if (RunSelectFolderDialog(edtPath->Text(), chosen, QStringLiteral("仕訳データを作成するフォルダを選択してください。"),
                              ClientBrowseRoot()) &&
        !chosen.isEmpty())
        edtPath->SetText(ToWindowsPath(chosen));
}

// Qt's isVisible is true only while the parents are visible too. With the folder group hidden the
// box therefore does not count and the flag read in Execute decides.
bool Tfmkyoyurendo::SharedOn() const { return chkKyoyu->isVisible() ? chkKyoyu->Checked() : FKyoyu; }

void Tfmkyoyurendo::UpdateEnabled()
{
    // The tick decides only where the user can change it; elsewhere the stored flag does. Execute
    // therefore calls this after both have been loaded.
    const bool on = ServerProgram() && IsVisible_KyoyuRendo ? chkKyoyu->Checked() : FKyoyu;
    edtPath->setEnabled(on);
    btnChange->setEnabled(on);
    btnClear->setEnabled(on);
}

void Tfmkyoyurendo::Execute()
{
    DM_CTRLINFO->Refresh();
    FKyoyu = DM_CTRLINFO->AsInteger(QStringLiteral("IS_KYOYU_RENDO")) == 1;
    chkLogin->SetChecked(DM_CTRLINFO->AsInteger(QStringLiteral("IS_RENDO_LOGIN")) == 1);
    chkLogout->SetChecked(DM_CTRLINFO->AsInteger(QStringLiteral("IS_RENDO_LOGOUT")) == 1);
    // Kept beside the field's text so that Store can tell whether the folder was changed.
    FStoredPath = ReadPcRendoFolder();
    edtPath->SetText(FStoredPath);
    bool folderVisible = false;
    if (ServerProgram()) {
        folderVisible = IsVisible_KyoyuRendo;
        chkKyoyu->SetChecked(FKyoyu);
        chkKyoyu->setVisible(true);
        lblKyoyu->setVisible(false);
    } else if (DM_CTRLINFO->AsInteger(QStringLiteral("KND_RENDO_SYSTEM")) != 4 && FKyoyu) {
        // Other program variants show the folder only when the shared folder is already switched
        // on, and then with a plain label, since the switch is not theirs to change.
        folderVisible = true;
        chkKyoyu->setVisible(false);
        lblKyoyu->setVisible(true);
    }
    grpFolder->setVisible(folderVisible);
    // without the folder group the window shrinks to the lower group
    const int up = folderVisible ? 0 : 118;
    // The shift of 118 is 126 - 8, so the timing group lands at the top, where the folder group
    // would stand, and the client height goes from 300 to 182. With the group shown the shift is
    // 0, which also restores the layout on a later opening.
    grpTiming->move(8, 126 - up);
    mbarMessage->SetBounds(8, 192 - up, 504, 40);
    btnOK->move(320, 256 - up);
    btnCancel->move(420, 256 - up);
    SetClientSize(520, 300 - up);
    UpdateEnabled();
    ShowModal();
}

void Tfmkyoyurendo::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // Without the right the timing boxes still show their stored state but cannot be changed, and
    // the message says why.
    const bool may = ServerProgram() || CanUseMenu(QStringLiteral("Z1_3"));
    mbarMessage->SetCaption(may ? kTimingText
                                : QStringLiteral("システム起動時･終了時のアラーム「ＫＷへの自動仕訳の作成」の\r\n職務権限がないため、変更できません。"));
    chkLogin->setEnabled(may);
    chkLogout->setEnabled(may);
    edtPath->SetReadOnly(IsCloudEdition());
}

bool Tfmkyoyurendo::Store()
{
    // An empty menu string skips the check of the update right.
    if (!MenuString().isEmpty() && !CanUpdateMenu(MenuString())) {
        ErrorMessage(QStringLiteral("更新の権限がありません。"));
        return false;
    }
    const bool folderShown = grpFolder->isVisible();
    const bool on = SharedOn();
    const QString path = edtPath->Text().trimmed();
    // An empty path passes here, as it will not be written. A path that is given must be an
    // existing folder before the transaction starts.
    if (folderShown && on && !path.isEmpty() && !QFileInfo(ToLocalPath(path)).isDir()) {
        ErrorMessage(QStringLiteral("指定されたフォルダが見つかりません。"), {dbkOk}, dbkOk, 748);
        // The cloud edition's field cannot be typed into: the folder is
        // chosen again instead.
        if (IsCloudEdition())
            ChooseFolder();
        else
            edtPath->setFocus();
        return false;
    }
    TFDConnection* conn = FDManager()->FindConnection(DMConnectionName());
    try {
        // The control flags and the PC's path go into one transaction, so a failure in either
        // statement takes back both.
        conn->StartTransaction();
        if (DMQB_MASTER)
            DMQB_MASTER->SetMasterUpdate(false);
        const bool withKyoyu = ServerProgram() && IsVisible_KyoyuRendo;
        QString sql = QStringLiteral("UPDATE QB_CTRLINFO SET IS_RENDO_LOGIN = :IS_RENDO_LOGIN, IS_RENDO_LOGOUT = :IS_RENDO_LOGOUT");
        QVariantList params{chkLogin->Checked() ? 1 : 0, chkLogout->Checked() ? 1 : 0};
        // The column and its value are added together, because the value list follows the order of
        // the placeholders. Where the switch is not on offer, the stored one stays untouched.
        if (withKyoyu) {
            sql += QStringLiteral(", IS_KYOYU_RENDO = :IS_KYOYU_RENDO");
            params << (chkKyoyu->Checked() ? 1 : 0);
        }
        conn->ExecSQL(sql, params);
        // An empty field writes nothing: the PC keeps its former folder.
        if (folderShown && on && !path.isEmpty()) {
            conn->ExecSQL(QStringLiteral("UPDATE OR INSERT INTO QB_PCINFO (COMPUTER_NM, KYOYU_RENDO_PATH) VALUES (:PC_NM, :PATH) "
                                         "MATCHING (COMPUTER_NM)"),
                          {TLK_EXEINFO.ComputerName(), path});
        }
        // Logged before the commit: an exception from here also ends in the rollback.
        if (DMInternalControl)
            DMInternalControl->SetLog(MenuString(), 7, QStringLiteral("仕訳データ作成に関する詳細設定"), GetNow());
        conn->Commit();
    } catch (const std::exception& e) {
        // Starting the transaction may itself have failed, so the rollback depends on one being
        // open.
        if (conn->InTransaction())
            conn->Rollback();
        DM_CTRLINFO->DropStored();
        WriteErrorLog(this, e);
        ErrorMessage(QString::fromUtf8(e.what()), {dbkOk}, dbkOk, 669);
        return false;
    }
    DM_CTRLINFO->Refresh();
    // The new folder is tested only after the commit, and the outcome does not change the result:
    // the settings stay stored. Outside the cloud edition and MetaFrame the drive is tested first,
    // and the folder only if the drive passes.
    if (folderShown && on && !path.isEmpty()) {
        if (IsCloudEdition() || IsMetaFrame())
            CheckRendoFolder(path);
        else if (CheckRendoDrive(path))
            CheckRendoFolder(path);
    }
    // Also a folder emptied with "解除" differs from the stored one: the
    // other client PCs are reminded alike.
    if (EditionNo() == 4 && folderShown && on && path != FStoredPath)
        InfoMessage(QStringLiteral("仕訳作成フォルダはクライアントＰＣごとに設定する必要が\nあります。必要に応じて、他のクライアントＰＣでもそれぞれ\n設定してください。"));
    return true;
}
