/*
 * Asks how far hidden customers or suppliers stay hidden, on the list screen only or in further
 * tabs too, and keeps the answer as 1 or 0 in QB_CTRLINFO. Execute fixes the kind, FormShow words
 * the dialog and settles the right to change it, FormActivate loads the stored value and Store
 * writes it. The caller gets 13 after a successful store and 3 otherwise.
 */
#include "masters/QBAPDspToku.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "masters/QBCstmListCommon.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/SysUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <QGroupBox>

TFMAPDspToku::TFMAPDspToku(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMAPDspToku"));
    setProperty("QBClassName", QStringLiteral("TFMAPDspToku"));
    SetClientSize(520, 210);
    grbKind = new QGroupBox(this);
    grbKind->setGeometry(12, 12, 496, 130);
    rabListOnly = new TssRadioButton(this, grbKind);
    rabListOnly->SetName(QStringLiteral("rabListOnly"));
    rabListOnly->SetBounds(16, 24, 470, 24);
    rabAlso = new TssRadioButton(this, grbKind);
    rabAlso->SetName(QStringLiteral("rabAlso"));
    rabAlso->SetBounds(16, 60, 470, 48);
    btnOk = new TssButton(this, this);
    btnOk->SetName(QStringLiteral("btnOk"));
    btnOk->SetCaption(QStringLiteral("ＯＫ"));
    btnOk->SetBounds(292, 162, 104, 32);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->SetBounds(404, 162, 104, 32);
    btnOk->OnClick = [this](TObject*) {
        // A failed store has said why; the dialog stays with the user's choice.
        if (!Store())
            return;
        FRetKey = 13;
        Close();
    };
    btnCancel->OnClick = [this](TObject*) {
        FRetKey = 3;
        Close();
    };
    DoCreate();
}

TFMAPDspToku::~TFMAPDspToku()
{
    DoDestroy();
}

QString TFMAPDspToku::Word_() const
{
    return QBCstmList::KindWord(FKind == dmkToku);
}

// The kind has to be set before ShowModal, since both form events read it. Starting from 3 makes
// closing the window without either button count as a cancel.
Word TFMAPDspToku::Execute(TDspToku_MstKind LK_MstKnd)
{
    FKind = LK_MstKnd;
    FRetKey = 3;
    ShowModal();
    return FRetKey;
}

void TFMAPDspToku::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    const QString w = Word_();
    SetCaption(QStringLiteral("非表示%1の取扱いの設定").arg(w));
    grbKind->setTitle(QStringLiteral("表示しない%1").arg(w));
    rabListOnly->SetCaption(QStringLiteral("「%1一覧」画面でのみ非表示").arg(w));
    rabAlso->SetCaption(QStringLiteral("「%1一覧」画面に加えて、「元帳・月報」タブ\n及び「戦略情報」タブの各機能でも非表示").arg(w));
    // Without the right the dialog is for viewing only: OK disappears, the choices are disabled
    // and Store refuses.
    FCanUpdate = CanUpdateMenu(CstmSide(FKind == dmkToku).HideMenuId);
    btnOk->setVisible(FCanUpdate);
    btnCancel->SetCaption(FCanUpdate ? QStringLiteral("ｷｬﾝｾﾙ") : QStringLiteral("確認終了"));
    grbKind->setEnabled(FCanUpdate);
}

void TFMAPDspToku::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    int v = 0;
    if (DM_CTRLINFO) {
        DM_CTRLINFO->Refresh();
        v = DM_CTRLINFO->AsInteger(FKind == dmkToku ? QStringLiteral("IS_DSP_TOKU_GEPO")
                                                     : QStringLiteral("IS_DSP_SIRE_GEPO"));
    }
    (v == 1 ? rabListOnly : rabAlso)->SetChecked(true);
    // The radio buttons sit in a disabled box in this case and cannot take the focus.
    if (!FCanUpdate)
        btnCancel->SetFocus();
    else
        (v == 1 ? rabListOnly : rabAlso)->SetFocus();
}

bool TFMAPDspToku::Store()
{
    if (!FCanUpdate)
        return false;
    TFDConnection* C = FDManager()->FindConnection(DMConnectionName());
    try {
        // Thrown inside the try so that a missing connection is reported the same way as a failed
        // update.
        if (!C)
            throw EDatabaseError(QStringLiteral("会社データベースに接続されていません。"));
        C->StartTransaction();
        const QString col = FKind == dmkToku ? QStringLiteral("IS_DSP_TOKU_GEPO") : QStringLiteral("IS_DSP_SIRE_GEPO");
        const int v = rabListOnly->Checked() ? 1 : 0;
        // A column name cannot be a bound parameter, so it is put into the text from the two
        // constants above; the value is bound.
        C->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET %1 = :V").arg(col), {v});
        CtrlInfo_NoteStored(col, v);
        if (DMQB_MASTER)
            DMQB_MASTER->SetMasterUpdate(false);
        // Written before the commit, so an exception here also rolls the update back.
        QBCstmList::WriteStoreLog(MenuString(), Word_());
        C->Commit();
        return true;
    } catch (const std::exception& E) {
        // The connection may be null or the transaction may never have started.
        if (C && C->InTransaction())
            C->RollbackAll();
        QBCstmList::ShowStoreError(this, E, 770, 771);
        return false;
    }
}
