#include "masters/QBWNPriceRevisionYMD.h"

#include "controls/ssComboBox.h"
#include "controls/ssInputDate.h"
#include "controls/ssMsgBar.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "masters/QBDMTOKUTAN.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBDBErrors.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssDate.h"

namespace PriceRevision {

int RevisionYmd()
{
    return TokuTan::Conn()
        ->ExecSQLScalar(QStringLiteral("SELECT NEXT_PRC_REVISION_YMD FROM QB_CTRLINFO WHERE REC_NO = 1"))
        .toInt();
}

void StoreRevisionYmd(int Ymd, const QString& MenuId)
{
    TFDConnection* c = TokuTan::Conn();
    c->StartTransaction();
    try {
        c->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET NEXT_PRC_REVISION_YMD = :Y WHERE REC_NO = 1"), {Ymd});
        const QString era = FormatEraDate(TssDate::CreateFromSeirekiINT(Ymd).DateTime());
        TokuTan::WriteLog(MenuId, QStringLiteral("単価改定日(%1)").arg(era));
        c->Commit();
    } catch (...) {
        c->Rollback();
        throw;
    }
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
}

void CancelReservations(const QString& MenuId)
{
    // The reservations of every access group go with the one revision date
    // they share: none is left waiting for a date that no longer exists.
    TFDConnection* c = TokuTan::Conn();
    c->StartTransaction();
    try {
        c->ExecSQL(QStringLiteral("DELETE FROM QB_GODSRSVU"));
        c->ExecSQL(QStringLiteral("DELETE FROM QB_GODSRSVT"));
        c->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET NEXT_PRC_REVISION_YMD = 0 WHERE REC_NO = 1"));
        TokuTan::WriteLog(MenuId, QStringLiteral("単価改定日(取り消し)"));
        c->Commit();
    } catch (...) {
        c->Rollback();
        throw;
    }
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
}

} // namespace PriceRevision

TFMQBWNPriceRevisionYMD::TFMQBWNPriceRevisionYMD(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBWNPriceRevisionYMD"));
    SetCaption(QStringLiteral("単価の改定日"));
    SetClientSize(470, 230);

    lblTitle = new TLabel(this, this);
    lblTitle->SetName(QStringLiteral("lblTitle"));
    lblTitle->SetCaption(QStringLiteral("単価の改定日："));
    lblTitle->SetBounds(20, 24, 110, 24);

    idtYMD = new TaaInputDate(this, this);
    idtYMD->SetName(QStringLiteral("idtYMD"));
    idtYMD->SetDisplayFormat(dfNNYYMMDD);
    idtYMD->SetNengoOptions(TssNengoOptions{noNewNengo, noHeisei});
    // No date is a date here: OK then keeps the stored one.
    idtYMD->SetSpaceOK(true);
    idtYMD->SetBounds(130, 20, 200, 30);
    idtYMD->Loaded();
    idtYMD->OnChange = [this](TObject*, TInFocus) { ShowYoubi(); };
    // A date typed only in part, or one that does not exist, is not left:
    // its parts go back to the stored date and the focus stays.
    idtYMD->OnExit = [this](TObject*) {
        if (idtYMD->IsBlank()) {
            lblYoubi->SetCaption(QString());
        } else if (idtYMD->isEntered() && idtYMD->Date()->IsGoodYMD()) {
            ShowYoubi();
        } else {
            PutBack();
            idtYMD->SetFocus();
        }
    };
    idtYMD->OnRefused = [this](TObject*, TInFocus) { PutBack(); };

    lblYoubi = new TLabel(this, this);
    lblYoubi->SetName(QStringLiteral("lblYoubi"));
    lblYoubi->SetBounds(336, 24, 60, 24);

    msgBar = new TaaMessageBar(this, this);
    msgBar->SetName(QStringLiteral("msgBar"));
    msgBar->SetBounds(10, 62, 450, 76);
    msgBar->SetCaption(QStringLiteral("「単価の改定日」は、全商品の売上単価１～１０と得意先別\n商品単価で共通です。\n"
                                      "「本日の日付」が「単価の改定日」を迎えた際、単価を改定\nします。"));

    btnOK = new TButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnOK->SetBounds(20, 180, 100, 32);
    btnOK->OnClick = [this](TObject*) { OkClick(); };

    btnCancel = new TButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->SetBounds(130, 180, 100, 32);
    btnCancel->ModalResult = mrCancel;

    btnTorikeshi = new TButton(this, this);
    btnTorikeshi->SetName(QStringLiteral("btnTorikeshi"));
    btnTorikeshi->SetCaption(QStringLiteral("予約の取り消し"));
    btnTorikeshi->SetBounds(310, 180, 140, 32);
    btnTorikeshi->OnClick = [this](TObject*) { TorikeshiClick(); };

    DoCreate();
}

TFMQBWNPriceRevisionYMD::~TFMQBWNPriceRevisionYMD()
{
    DoDestroy();
}

Word TFMQBWNPriceRevisionYMD::Execute()
{
    RetKey = 0;
    ShowModal();
    return RetKey;
}

void TFMQBWNPriceRevisionYMD::PutBack()
{
    idtYMD->Clear();
    if (YMD > 0) {
        idtYMD->Date()->SetSeirekiINT(YMD);
    } else if (TssComboBox* era = idtYMD->NengoCombo()) {
        // An empty date shows the newest era (the era list offers it and
        // Heisei).
        const QStringList items = era->Items();
        for (int i = 0; i < items.size(); ++i)
            if (!items.at(i).isEmpty() && items.at(i) != QStringLiteral("平成")) {
                era->SetItemIndex(i);
                break;
            }
    }
    ShowYoubi();
}

void TFMQBWNPriceRevisionYMD::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    YMD = 0;
    try {
        YMD = PriceRevision::RevisionYmd();
    } catch (const std::exception& E) {
        QBErrorBox(TokuTan::ErrorText(E));
    }
    PutBack();
    btnTorikeshi->SetEnabled(YMD != 0);
    idtYMD->SetFocus();
}

void TFMQBWNPriceRevisionYMD::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // The era part is the dialog's first control: F1 has nowhere to go back
    // to from there.
    if (Key == VK_F1 && Shift.Empty() && idtYMD->Where() == ifNengo) {
        Key = 0;
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

void TFMQBWNPriceRevisionYMD::ShowYoubi()
{
    const TssDate d = TssDate::CreateFromSeirekiINT(idtYMD->isEntered() ? idtYMD->Date()->SeirekiINT() : 0);
    lblYoubi->SetCaption(d.IsGoodYMD() ? QStringLiteral("（%1）").arg(d.Youbi()) : QString());
}

void TFMQBWNPriceRevisionYMD::OkClick()
{
    const int ymd = idtYMD->isEntered() ? idtYMD->Date()->SeirekiINT() : 0;
    if (!TssDate::CreateFromSeirekiINT(ymd).IsGoodYMD()) {
        PutBack();
        idtYMD->SetFocus();
        return;
    }
    if (TLK_EXEINFO.WorkYmd > 0 && ymd < TLK_EXEINFO.WorkYmd &&
        ConfirmMessage(QStringLiteral("「単価の改定日」が「本日の日付」より過去の日付です。\nよろしいですか？"),
                       {dbkYes, dbkNo}, dbkNo) != dmrYes) {
        idtYMD->SetFocus();
        return;
    }
    try {
        PriceRevision::StoreRevisionYmd(ymd, FMenuString);
    } catch (const std::exception& E) {
        // Nothing was stored: the dialog stays with the typed date.
        TokuTan::ShowDbError(E, 0, 0);
        idtYMD->SetFocus();
        return;
    }
    RetKey = 13;
    SetModalResult(mrOk);
}

void TFMQBWNPriceRevisionYMD::TorikeshiClick()
{
    if (ConfirmMessage(QStringLiteral("全商品の全売上単価（全商品の売上単価１～１０と\n得意先別商品単価）の予約を取り消します。\n\n"
                                      "よろしいですか？"),
                       {dbkYes, dbkNo}, dbkNo) != dmrYes)
        return;
    if (ConfirmMessage(QStringLiteral("本当によろしいですか？"), {dbkYes, dbkNo}, dbkNo) != dmrYes)
        return;
    try {
        PriceRevision::CancelReservations(FMenuString);
    } catch (const std::exception& E) {
        // Told as every failed writer is: a row held by another workstation
        // or a key taken already in words, anything else by its own text.
        if (DMQB_MASTER)
            DMQB_MASTER->Exception_Transaction(E, TokuTan::Conn());
        else
            TokuTan::ShowDbError(E, 0, 0);
        return;
    }
    RetKey = 12;
    InfoMessage(QStringLiteral("予約を取り消しました。"));
    SetModalResult(mrOk);
}
