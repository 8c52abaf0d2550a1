// The stock slip inputs: checks, storing, and what is done with stored
// slips (paging, correction, deletion, copying, browsing the latest).
#include "inventory/QBIPNyuSyuBase.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "util/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "inventory/QBInventoryHooks.h"
#include "inventory/QBMCNYUSYUDISP.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "shell/QBCommon.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"
#include "slips/QBMsgAfterSlip.h"
#include "slips/TDMQBPRMSLIP.h"
#include "slips/QBStoredSlipNo.h"
#include "util/ssWareki.h"

#include <QApplication>
#include <QMetaObject>
#include <memory>

// ---- checks -------------------------------------------------------------------------

bool TFMQBIPNyuSyuBase::CheckSlip()
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    M->CloseDataSets();
    // The switches read further down (IS_USE_TANTO, IS_USE_CLSS, IS_USE_GR) come from this data,
    // so it is refreshed before the first of them is tested.
    DM_CTRLINFO->Refresh();
    TFDQuery* q = nullptr;
    // Returns false itself, so a failed check can show the message, move the focus and leave
    // CheckSlip in a single return statement.
    auto invalid = [this](const QString& What, QWidget* Focus) {
        ShowMsg(QStringLiteral("無効な%1が入力されています。").arg(What));
        FocusControl(Focus);
        return false;
    };
    auto focusLine = [this](int Index, QWidget* Field) { GoToRow(Index, Field); };
    // Transfers are checked by their two warehouses and have no partner check. A warehouse code of
    // 0 skips the lookup and so passes here.
    if (Family == TNyuSyuFamily::Furikae) {
        if (Slip_Rec.FRI_SOKO_CD != 0 && !M->GetQuery_Soko(Slip_Rec.FRI_SOKO_CD, q))
            return invalid(QStringLiteral("倉庫コード"), edtFriSokoCD);
        if (Slip_Rec.UKE_SOKO_CD != 0 && !M->GetQuery_Soko(Slip_Rec.UKE_SOKO_CD, q))
            return invalid(QStringLiteral("倉庫コード"), edtUkeSokoCD);
    } else {
        const int c = Slip_Rec.CSTM_CD;
        // 0 and 999999 are refused before any lookup; other codes must be found by the query that
        // fits the family.
        if (c == 0 || c == 999999 || !(IsToku() ? M->GetQuery_Toku(c, q) : M->GetQuery_Sire(c, q)))
            return invalid(QStringLiteral("取引先コード"), edtCstmCD);
    }
    // Here 999999 is accepted without a lookup, unlike the partner code above, where the same
    // number is refused. With the switch off, the code is not looked at.
    if (DM_CTRLINFO->AsInteger(QStringLiteral("IS_USE_TANTO")) == 1 && Slip_Rec.TANTO_CD != 999999
        && !M->GetQuery_Tanto(Slip_Rec.TANTO_CD, q))
        return invalid(QStringLiteral("担当者コード"), edtTantoCD);
    // Same pattern as the check before it, but the code that passes without a lookup is 999.
    if (DM_CTRLINFO->AsInteger(QStringLiteral("IS_USE_CLSS")) == 1 && Slip_Rec.CLSS_CD != 999
        && !M->GetQuery_Clss(Slip_Rec.CLSS_CD, q))
        return invalid(QStringLiteral("部門コード"), edtClssCD);
    // CheckTradeDate leaves the reason in ErrCode: 1 gets the message that the date is past today,
    // other values get the general invalid-date message.
    if (!CheckTradeDate(Slip_Rec.TRD_YMD, false)) {
        if (ErrCode == 1)
            ShowMsg(QStringLiteral("本日の日付を超えています。"));
        else
            ShowMsg(QStringLiteral("無効な%1が入力されています。").arg(QStringLiteral("日付")));
        FocusControl(ipdYMD);
        return false;
    }
    // An empty list would run through the loop below without a single complaint, so it has to be
    // caught first.
    if (MList->Count() == 0) {
        ShowMsg(QStringLiteral("明細が入力されていません。"));
        focusLine(0, edtGoodsCD);
        return false;
    }
    const bool useGr = DM_CTRLINFO->AsInteger(QStringLiteral("IS_USE_GR")) == 1;
    const int kind = Slip_Rec.KND_DENPYO_INP;
    // Number passed along with the quantity message, by family. The check after the loop uses the
    // same text with each number one higher (226, 265, 230), which tells the two failures apart.
    const int sumErr = Family == TNyuSyuFamily::Furikae ? 225 : IsToku() ? 264 : 229;
    const QString sumText = QStringLiteral("倉庫別の数量が入力されていません。\n[F3 倉庫内訳]を押下し倉庫別の数量を入力してください。");
    for (int i = 0; i < MList->Count(); ++i) {
        TMeisai_Rec L = MeisaiList_Get(MList, i);
        const QString code = FixedToStr(L.GOODS_CD);
        // Tested before the goods lookup so that a deleted article gets its own message, which
        // tells the user to remove the line.
        if (code == QB_DELETED_GOODS_CD) {
            ShowMsg(QStringLiteral("削除済み商品が入力されたままでは更新できません。\r該当する明細行を削除してください。"));
            focusLine(i, edtGoodsCD);
            return false;
        }
        if (code.isEmpty() || !M->GetQuery_Goods(code, q)) {
            ShowMsg(QStringLiteral("%1を入力してください。").arg(QStringLiteral("商品コード")));
            focusLine(i, edtGoodsCD);
            return false;
        }
        if (useGr && L.GOODS_GR == 0) {
            ShowMsg(QStringLiteral("商品組コードが未登録です。この商品は入力できません。"));
            focusLine(i, edtGoodsCD);
            return false;
        }
        // Decides whether the line quantity is compared with its warehouse lines. Outside
        // transfers this depends on WKG_IS_STOCK_SU; transfers start from true, and only kind 17
        // with a non-zero quantity turns it off again.
        bool checkSum = L.WKG_IS_STOCK_SU == 1;
        if (Family == TNyuSyuFamily::Furikae) {
            checkSum = true;
            if (kind == 15 || kind == 16) {
                // ItemPtr gives access to the stored element, so the head's warehouse data is
                // written straight into the existing warehouse lines. The flag is true for kind 16
                // and false for kind 15.
                for (int j = 0; L.Soko_List && j < L.Soko_List->Count(); ++j)
                    M->SetInfo_SokoFromSlip(kind == 16, Slip_Rec, *static_cast<TSokoMeisai_Rec*>(L.Soko_List->ItemPtr(j)));
            } else if (L.TRD_SU != Currency()) {
                // Kind 17: one warehouse line from the head's issuing to its
                // receiving warehouse.
                TSokoMeisai_Rec s{};
                M->SetInfo_SokoFromSlip(true, Slip_Rec, s);
                M->SetInfo_SokoFromSlip(false, Slip_Rec, s);
                s.TRD_SU = L.TRD_SU;
                // Clearing first keeps this repeatable: however often the check runs, a quantity
                // of 5 ends up as one warehouse line of 5. That line takes its quantity from the
                // slip line, so the comparison below is skipped.
                L.Soko_List->Clear();
                L.Soko_List->Add(&s);
                checkSum = false;
            }
        }
        if (checkSum && !M->CheckSokoMeisaiTrdSu(L.TRD_SU, L.Soko_List)) {
            ErrorMessage(sumText, {dbkOk}, dbkOk, sumErr);
            focusLine(i, edtSuu);
            return false;
        }
    }
    // Stays -1 if the check fails without naming a line; std::max then turns it into 0 and the
    // cursor goes to the first line.
    int errIdx = -1;
    if (!M->CheckSokoMeisaiExist(Slip_Rec, MList, errIdx)) {
        ErrorMessage(sumText, {dbkOk}, dbkOk, Family == TNyuSyuFamily::Furikae ? 226 : IsToku() ? 265 : 230);
        focusLine(std::max(errIdx, 0), edtSuu);
        return false;
    }
    return true;
}

// ---- the final confirmation and storing -----------------------------------------------

void TFMQBIPNyuSyuBase::FinalConfirm()
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    // Must come before the lines are copied for storing, because for transfers CheckSlip also
    // fills in or rebuilds the warehouse lines.
    if (!CheckSlip())
        return;
    const bool isNew = M->Mode == SMode_New;
    int answer = 0;
    // An installed hook replaces the dialog; its result is read with the same codes: 0 returns to
    // the first input, 27 drops the input without storing, 13 stores, and other values leave the
    // slip as it is.
    if (QBInventoryHooks().AfterSlip) {
        answer = QBInventoryHooks().AfterSlip(this, Slip_Rec.KND_DENPYO_INP, isNew);
    } else {
        std::unique_ptr<TFMQBMsgAfterSlip> f(new TFMQBMsgAfterSlip(this));
        if (IsToku())
            f->LK_CstmCD = Slip_Rec.CSTM_CD;
        int pattern = 0;
        answer = f->Execute(Slip_Rec.KND_DENPYO_INP, isNew, pattern);
    }
    if (answer == 0) {
        FocusControl(FirstInputItem());
        return;
    }
    if (answer == 27) {
        AfterStore(false);
        return;
    }
    if (answer != 13)
        return;
    // The head comes from the screen, but the record written back must keep the data module's own
    // lists. So the lines are copied into that list first, and both list members of r are then
    // pointed back at the lists of s.
    TSlip_Rec s = M->GetSlipRec(0);
    MeisaiList_Copy(MList, s.Meisai_List);
    TSlip_Rec r = Slip_Rec;
    r.Meisai_List = s.Meisai_List;
    r.Tegata_List = s.Tegata_List;
    M->UpdateSlipRec(0, r);
    if (StoreSlip()) {
        // Told before AfterStore, which resets the slip and, after a correction, also clears the
        // slip list.
        QBTellStoredSlipNo(DMQBPRMSlip, FixedToStr(Slip_Rec.SLIP_NO), 0);
        AfterStore(true);
    } else {
        SetEditMode(); // the slip stays on screen for another try
    }
}

bool TFMQBIPNyuSyuBase::StoreSlip()
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    HoldForStore(pnlForm, true);
    // Set only while the store call runs; the flag and the hold on the form are both undone below,
    // whatever the result.
    FStoring = true;
    const bool ok = CallStore([M] {
        try {
            // A new slip and a correction go through different calls. An exception from either
            // becomes a false result, so the code after CallStore still releases the form and
            // FinalConfirm takes its failure branch.
            return M->Mode == SMode_New ? M->Call_NyuSyuRN() : M->Call_NyuSyuCR();
        } catch (...) {
            return false;
        }
    }, Caption());
    FStoring = false;
    HoldForStore(pnlForm, false);
    // The wait window took the activation: the slip takes it back.
    activateWindow();
    return ok;
}

void TFMQBIPNyuSyuBase::AfterStore(bool Stored)
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    if (M->Mode == SMode_Edit) {
        if (Stored) {
            // The id is taken from the stored record and must be read before ClearSlipList. An
            // empty id leaves Denpyo_ID unchanged, as does leaving without storing.
            const QString id = FixedToStr(M->GetSlipRec(0).DENPYO_ID);
            if (!id.isEmpty())
                M->Denpyo_ID = id;
        }
        M->Mode = SMode_Disp;
        M->ClearSlipList();
    } else {
        // Date and partner code are saved before ResetSlip. The mode is not changed on this path.
        M->Init_YMD = Slip_Rec.TRD_YMD;
        SV_CSTM_CD = Slip_Rec.CSTM_CD;
    }
    ResetSlip();
}

// ---- stored slips ---------------------------------------------------------------------

bool TFMQBIPNyuSyuBase::CanCorrectSlip() const
{
    // The null test comes first because the last condition calls through the same pointer.
    return DMQBPRMSlip && FModify != 1 && CanUpdateMenu(RightsMenuId()) && DMQBPRMSlip->CanModifyNyuSyuSlip(Slip_Rec);
}

void TFMQBIPNyuSyuBase::PrevNextSlip(bool Next)
{
    const TSlip_ChangeEvent& cb = Next ? FOnNextSlip : FOnPrevSlip;
    if (!cb)
        return;
    // The three locals are passed to the handler, which changes them to give its answer: an empty
    // id means another screen took over, eof means there is no further slip.
    QString id = FixedToStr(Slip_Rec.DENPYO_ID);
    int kind = Slip_Rec.KND_DENPYO_INP;
    bool eof = false;
    // The handler may destroy this form. The guarded pointer shows that afterwards, and the
    // handler is called through a local copy because the member would vanish together with the
    // form.
    QPointer<TFMQBIPNyuSyuBase> self(this);
    TSlip_ChangeEvent call = cb;
    call(id, kind, eof);
    if (!self)
        return;
    if (id.isEmpty())
        return; // the controller moved on to another screen
    if (eof) {
        InfoMessage(QStringLiteral("該当する伝票がありません。"));
        return;
    }
    // The new id has to be in place before ResetSlip runs; the cleared list keeps the previous
    // slip's records from being reused.
    DMQBPRMSlip->Denpyo_ID = id;
    DMQBPRMSlip->Mode = SMode_Disp;
    DMQBPRMSlip->ClearSlipList();
    ResetSlip();
}

void TFMQBIPNyuSyuBase::CorrectSlip()
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    if (!M->CheckUpdDelNS(Slip_Rec)) {
        // Changed or voided by another user: the stored state is shown.
        M->ClearSlipList();
        ResetSlip();
        return;
    }
    // Only the result 1 goes on to editing; with other results the slip stays displayed as it is.
    if (M->CheckModifyNyuSyuSlip(Slip_Rec) != 1)
        return;
    // The editable record is prepared while the stored slip is still loaded; the mode changes
    // after that, and ResetSlip comes last so that it sees both.
    M->MakeEditNyuSyuSlip(Slip_Rec.KND_DENPYO_INP, true);
    M->Mode = SMode_Edit;
    ResetSlip();
}

void TFMQBIPNyuSyuBase::CancelCorrection()
{
    // Denpyo_ID is not touched here, so the form goes back to display mode with the same id.
    DMQBPRMSlip->Mode = SMode_Disp;
    DMQBPRMSlip->ClearSlipList();
    ResetSlip();
}

void TFMQBIPNyuSyuBase::DeleteSlip()
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    // As in CorrectSlip, a slip whose state has changed is reloaded instead of processed.
    if (!M->CheckUpdDelNS(Slip_Rec)) {
        M->ClearSlipList();
        ResetSlip();
        return;
    }
    if (M->CheckDeleteNyuSyuSlip(Slip_Rec) != 1)
        return;
    ClearGuideMessage();
    ClearFunctionButtons();
    ClearControlButtons();
    // Paints at once instead of waiting for the event loop, so the cleared buttons and guide text
    // are visible before the deletion call starts.
    repaint();
    const bool ok = M->Call_NyuSyuDL();
    // Once a deletion has succeeded the flag stays true; a later failure does not reset it.
    FIsRN = FIsRN || ok;
    M->Mode = SMode_Disp;
    M->ClearSlipList();
    ResetSlip();
}

void TFMQBIPNyuSyuBase::CopyLastSlip()
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    const bool transfer = Family == TNyuSyuFamily::Furikae;
    const QString ask = transfer ? QStringLiteral("前回入力した伝票を複写します。\n現在入力中のデータは無効となります。ＯＫですか？")
                                 : QStringLiteral("当%1の前回入力した伝票を複写します。\n現在入力中のデータは無効となります。ＯＫですか？")
                                       .arg(PartnerWord());
    if (ShowMsg(ask, 10, 1) != 1)
        return;
    // The number now in the edit field is taken over first, because it is carried into the copy
    // further down.
    StrToFixed(Slip_Rec.SLIP_NO, 6, edtSlipNo->AsString());
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    // Both searches take the highest id of the same kind that is not void. A transfer must also
    // match both warehouses of the head, other slips the partner.
    if (transfer)
        q.SQL->SetText(QStringLiteral("SELECT MAX(DENPYO_ID) AS MAX_ID FROM QB_NSDENPYO WHERE TRD_YMD >= :D"
                                      " AND KND_DENPYO_INP = :K AND IS_MUKO = 0 AND FRI_SOKO_CD = :F AND UKE_SOKO_CD = :U"));
    else
        q.SQL->SetText(QStringLiteral("SELECT MAX(DENPYO_ID) AS MAX_ID FROM QB_NSDENPYO WHERE TRD_YMD >= :D"
                                      " AND CSTM_CD = :C AND KND_DENPYO_INP = :K AND IS_MUKO = 0"));
    q.ParamByName(QStringLiteral("D"))->AsInteger = DM_MOSINFO->AsInteger(26, QStringLiteral("ST_YMD"));
    q.ParamByName(QStringLiteral("K"))->AsInteger = Slip_Rec.KND_DENPYO_INP;
    if (transfer) {
        q.ParamByName(QStringLiteral("F"))->AsInteger = Slip_Rec.FRI_SOKO_CD;
        q.ParamByName(QStringLiteral("U"))->AsInteger = Slip_Rec.UKE_SOKO_CD;
    } else {
        q.ParamByName(QStringLiteral("C"))->AsInteger = Slip_Rec.CSTM_CD;
    }
    q.Open();
    // MAX without GROUP BY gives one row even when nothing matches, so Eof() alone cannot tell
    // that no slip was found; the id itself is tested next.
    const QString id = q.Eof() ? QString() : q.FieldByName(QStringLiteral("MAX_ID"))->GetAsString();
    q.Close();
    if (id.isEmpty() || id <= QStringLiteral("00000000000000000")) {
        const QString kindName = transfer ? QStringLiteral("倉庫間振替伝票") : KindName(Slip_Rec.KND_DENPYO_INP);
        const QString text = (transfer ? QString() : QStringLiteral("当%1の").arg(PartnerWord()))
                             + QStringLiteral("%1は検索対象月（%2～%3）にはありませんでした。")
                                   .arg(kindName, DM_MOSINFO->ProcYMText(26),
                                        DM_MOSINFO->ProcYMText(62));
        ShowMsg(text);
        return;
    }
    // Number and date of the slip being entered are kept, since they replace those of the copied
    // slip.
    const QString slipNo = FixedToStr(Slip_Rec.SLIP_NO);
    const int ymd = Slip_Rec.TRD_YMD;
    M->Denpyo_ID = id;
    M->ClearSlipList();
    M->Read_NSSlipData2(id);
    TSlip_Rec s = M->GetSlipRec(0);
    s.IS_MUKO = 0;
    StrToFixed(s.SLIP_NO, 6, slipNo);
    s.TRD_YMD = ymd;
    StrToFixed(s.INP_ID, 20, QString());
    StrToFixed(s.PC_ID, 15, QString());
    // The copy is a new slip: it gets its own id when stored.
    StrToFixed(s.DENPYO_ID, 17, QString());
    s.DENPYO_SEQ = 0;
    M->UpdateSlipRec(0, s);
    // The id was needed only for reading the source slip; it is cleared before ResetSlip so that
    // the form does not stay tied to that slip.
    M->Denpyo_ID.clear();
    // Raised only around ResetSlip, so that this one reset can be told from an ordinary one.
    IsCopyDenpyo = true;
    ResetSlip();
    IsCopyDenpyo = false;
    // A disabled field cannot take the focus, so the next input item is used instead.
    FocusControl(edtSlipNo->isEnabled() ? static_cast<QWidget*>(edtSlipNo) : NextInputItem(edtSlipNo));
}

void TFMQBIPNyuSyuBase::ShowLastSlips()
{
    if (!LK_FMQBMCSLIPDISP)
        return;
    qryDispSlip->Close();
    qryDispSlip->ConnectionName = DMConnectionName();
    const QString kinds = Family == TNyuSyuFamily::Furikae ? QStringLiteral("15, 16, 17")
                          : IsToku()                       ? QStringLiteral("11, 12")
                                                           : QStringLiteral("13, 14");
    // Newest id first: the opening row is the latest slip, Next() leads to older slips and Prior()
    // to newer ones.
    qryDispSlip->SQL->SetText(QStringLiteral("SELECT DENPYO_ID, KND_DENPYO_INP FROM QB_NSDENPYO WHERE KND_DENPYO_INP IN (%1)"
                                             " AND IS_MUKO = 0 AND TRD_YMD >= :D ORDER BY DENPYO_ID DESC")
                                  .arg(kinds));
    qryDispSlip->ParamByName(QStringLiteral("D"))->AsInteger = DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD"));
    qryDispSlip->Open();
    if (qryDispSlip->Eof()) {
        InfoMessage(QStringLiteral("該当する伝票がありません。"));
        qryDispSlip->Close();
        return;
    }
    // The display window keeps the callbacks, so they hold a guarded pointer and test it before
    // touching the form's query.
    QPointer<TFMQBIPNyuSyuBase> self(this);
    auto step = [self](bool Older, QString& ID, int& Kind, bool& IsEOF) {
        if (!self || !self->qryDispSlip->Active()) {
            IsEOF = true;
            return;
        }
        TFDQuery* q = self->qryDispSlip.get();
        if (Older)
            q->Next();
        else
            q->Prior();
        // Past either end the cursor is put back on the last or first row, and ID and Kind stay
        // unchanged. With three rows, asking for an older slip on the third reports the end and
        // stays there, so the next newer step gives the second.
        if (Older ? q->Eof() : q->Bof()) {
            IsEOF = true;
            if (Older)
                q->Last();
            else
                q->First();
            return;
        }
        ID = q->FieldByName(QStringLiteral("DENPYO_ID"))->GetAsString();
        Kind = q->FieldByName(QStringLiteral("KND_DENPYO_INP"))->GetAsInteger();
    };
    // The query must stay open while the window browses, since both step callbacks move its
    // cursor; the last callback closes it.
    LK_FMQBMCSLIPDISP->Execute(
        qryDispSlip->FieldByName(QStringLiteral("DENPYO_ID"))->GetAsString(),
        qryDispSlip->FieldByName(QStringLiteral("KND_DENPYO_INP"))->GetAsInteger(), 0,
        [step](QString& ID, int& Kind, bool& IsEOF) { step(true, ID, Kind, IsEOF); },
        [step](QString& ID, int& Kind, bool& IsEOF) { step(false, ID, Kind, IsEOF); },
        [self](TObject*) {
            if (self)
                self->qryDispSlip->Close();
        });
}
