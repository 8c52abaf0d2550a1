#include "admin/TFMQBCFLoginUser.h"

#include "controls/ssButtons.h"
#include "controls/ssDBGrid.h"
#include "controls/ssDBGridColumns.h"
#include "controls/ssLabel.h"
#include "core/TDMQB_LOCK.h"
#include "platform/db/DataSource.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/QBSystemIni.h"

namespace {

QString cfloginuserCountText(int Count)
{
    return QStringLiteral("現在接続中のユーザ数： %1(人)").arg(Count);
}

} // namespace

TFMQBCFLoginUser::TFMQBCFLoginUser(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBCFLoginUser"));
    SetCaption(QStringLiteral("接続ユーザ情報の確認"));
    SetClientSize(520, 340);

    ssLabel1 = new TssLabel(this, this);
    ssLabel1->SetName(QStringLiteral("ssLabel1"));
    ssLabel1->SetCaption(QStringLiteral("現在接続中のユーザ"));
    ssLabel1->SetBounds(12, 10, 240, 22);

    LblUserCnt = new TssLabel(this, this);
    LblUserCnt->SetName(QStringLiteral("LblUserCnt"));
    LblUserCnt->SetCaption(QStringLiteral("現在接続中のユーザ数： ?" "?(人)"));
    LblUserCnt->SetBounds(260, 10, 248, 22);
    LblUserCnt->SetAlignment(TAlignment::taRightJustify);

    qryUser = new TFDQuery(this);
    qryUser->SetName(QStringLiteral("qryUser"));
    // Every workstation logged in, this one too, one row each; the
    // password-free user (empty USER_ID) is never shown.
    qryUser->SQL->SetText(TDMQB_LOCK::LoginMarkSql(true, true));
    qryUser->UpdateOptions.ReadOnly = true;

    srcUser = new TDataSource(this);
    srcUser->SetName(QStringLiteral("srcUser"));

    dbgUser = new TssDBGrid(this, this);
    dbgUser->SetName(QStringLiteral("dbgUser"));
    dbgUser->SetBounds(12, 36, 496, 250);
    dbgUser->SetOptions({dgTitles, dgColLines, dgRowLines, dgRowSelect, dgAlwaysShowSelection});
    dbgUser->SetReadOnly(true);
    struct TColDef {
        const char* Field;
        const char* Title;
        int Width;
    };
    const TColDef cols[3] = {{"USER_ID", "ユーザ", 170}, {"COMPUTER_NM", "クライアント名", 150},
                             {"WIN_LOGON_NM", "ログオン名", 150}};
    for (const TColDef& c : cols) {
        TssColumn* col = dbgUser->Columns()->Add();
        col->SetFieldName(QString::fromUtf8(c.Field));
        col->Title()->SetCaption(QString::fromUtf8(c.Title));
        col->Title()->SetAlignment(TAlignment::taCenter);
        col->SetWidth(c.Width);
        col->SetReadOnly(true);
    }

    // Refresh by a button is offered through F5 only; the button stays as
    // the form had it, hidden.
    btnReload = new TssButton(this, this);
    btnReload->SetName(QStringLiteral("btnReload"));
    btnReload->SetCaption(QStringLiteral("最新の状態に更新"));
    btnReload->SetBounds(12, 296, 160, 32);
    btnReload->setVisible(false);
    btnReload->OnClick = [this](TObject*) { RefreshUserList(); };

    btnClose = new TssButton(this, this);
    btnClose->SetName(QStringLiteral("btnClose"));
    btnClose->SetCaption(QStringLiteral("閉じる"));
    btnClose->SetBounds(398, 296, 110, 32);
    btnClose->OnClick = [this](TObject*) { Close(); };
    // Esc closes the window as its button does.
    btnClose->Cancel = true;

    timUser = new TTimer(this);
    timUser->SetName(QStringLiteral("timUser"));
    timUser->SetEnabled(false);
    timUser->SetInterval(10000);
    timUser->OnTimer = [this](TObject*) { RefreshUserList(); };

    DoCreate();
}

TFMQBCFLoginUser::~TFMQBCFLoginUser()
{
    timUser->SetEnabled(false);
    DoDestroy();
}

void TFMQBCFLoginUser::Execute()
{
    timUser->SetEnabled(true);
    ShowModal();
    timUser->SetEnabled(false);
}

void TFMQBCFLoginUser::RefreshUserList()
{
    qryUser->Close();
    qryUser->Open();
    qryUser->Last();
    qryUser->First();
    FUserCount = qryUser->RecordCount();
    // The selected row is this workstation's own: the same user's other
    // workstations are told from it.
    while (!qryUser->Eof() && qryUser->FieldByName(QStringLiteral("IS_OWN"))->AsInteger != 1)
        qryUser->Next();
    if (qryUser->Eof())
        qryUser->First();
    LblUserCnt->SetCaption(cfloginuserCountText(FUserCount));
}

void TFMQBCFLoginUser::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    srcUser->SetDataSet(qryUser);
    if (dbgUser->DataSource() != srcUser)
        dbgUser->SetDataSource(srcUser);
    // The cloud edition has no logon names of its own: the third column
    // goes, and the form, the grid and the close button give up its width.
    if (IsCloudEdition() && !FCloudLayoutDone && dbgUser->Columns()->Count() >= 3) {
        FCloudLayoutDone = true;
        const int w = dbgUser->Columns()->Items(2)->Width();
        dbgUser->Columns()->Delete(2);
        dbgUser->SetBounds(dbgUser->x(), dbgUser->y(), dbgUser->width() - w, dbgUser->height());
        btnClose->SetBounds(btnClose->x() - w, btnClose->y(), btnClose->width(), btnClose->height());
        SetClientSize(width() - w, height());
    }
}

void TFMQBCFLoginUser::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    // Menu locks of computers without a logged-in user are left-overs of
    // ended programs; they would keep blocking the businesses listed here.
    if (DMQB_LOCK)
        DMQB_LOCK->Clear_LOCKMENU_NotLogin();
    RefreshUserList();
}

void TFMQBCFLoginUser::FormClose(TObject* Sender, TCloseAction& Action)
{
    TFMWGPR_031::FormClose(Sender, Action);
    timUser->SetEnabled(false);
    qryUser->Close();
}

void TFMQBCFLoginUser::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
    if (Key == VK_F5 && Shift.Empty()) {
        Key = 0;
        RefreshUserList();
    }
}
