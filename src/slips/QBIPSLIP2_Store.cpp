// The footer of the purchase slip screen, the confirmation and the store,
// closing, and the routines the trade-data import drives without showing
// the screen.
#include "slips/QBIPSLIP2.h"

#include "controls/ssComboBox.h"
#include "core/TDMQB_MASTER.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/QBMsgAfterSlip.h"
#include "slips/TDMQBPRMSLIP.h"
#include "slips/QBStoredSlipNo.h"

#include <QApplication>
#include <QDate>

void TFMQBIPSLIP2::WireFooter()
{
    edtSotoZeiTotal->OnEnter = [this](TObject*) {
        DropEmptyDictLines();
        EnterField(edtSotoZeiTotal);
    };
    edtSotoZeiTotal->OnExit = [this](TObject*) { StoreSlipTax(); };
    edtOTLN->OnEnter = [this](TObject*) {
        DropEmptyDictLines();
        EnterField(edtOTLN);
        // With the accounting link taking the memo over, the part it takes
        // is underlined and the guide says so.
        if (MemoLinkOn())
            DspGuideMessage(GuideMessage() + QStringLiteral("(下線部分の文字がＫＷ元帳摘要に連動されます。)"));
        ShowMemoUnderline();
    };
    edtOTLN->OnChange = [this](TObject*) { ShowMemoUnderline(); };
    edtOTLN->OnExit = [this](TObject*) {
        shpOTLNLine->hide();
        if (LastKey() == VK_F1) {
            edtOTLN->SetText(OldValue.toString());
            return;
        }
        StrToFixed(Slip_Rec.DENPYO_OTLN, 52, edtOTLN->Text());
    };
}

void TFMQBIPSLIP2::StoreSlipTax()
{
    if (LastKey() == VK_F1) {
        edtSotoZeiTotal->SetText(OldValue.toString());
        return;
    }
    if (edtSotoZeiTotal->Text() == OldValue.toString())
        return;
    Slip_Rec.SOTO_CMTX_GAK = edtSotoZeiTotal->AsCurrency();
    ReCalcSlip();
    DspHeader();
    SetFieldEnabled();
}

void TFMQBIPSLIP2::DropEmptyDictLines()
{
    if (!IsUseGoodsDict)
        return;
    // Lines of the dictionary that were left empty are dropped.
    if (!DropEmptyLines(Calc.MList, Calc.OldList))
        return;
    ReCalcSlip();
    DspHeader();
    sgrMeisai->SetTopRow(0);
}

void TFMQBIPSLIP2::ConfirmUpdate()
{
    DropEmptyDictLines();
    // The clock read once: three reads across midnight would mix two days
    // (at the turn of a year, a date a year off).
    const QDate pcDate = QDate::currentDate();
    const int today = pcDate.year() * 10000 + pcDate.month() * 100 + pcDate.day();
    const TSire2CheckResult r = Calc.CheckBeforeUpdate(TLK_EXEINFO.WorkYmd, today);
    if (!r.Ok) {
        if (!r.Text.isEmpty()) {
            if (r.ErrorNo > 0)
                ErrorMessage(r.Text, {dbkOk}, dbkOk, r.ErrorNo);
            else
                ConfirmMsg(r.Text);
        }
        switch (r.Focus) {
        case sfCstmCD: FocusTo(edtCstmCD); break;
        case sfTantoCD: FocusTo(edtTantoCD); break;
        case sfClssCD: FocusTo(edtClssCD); break;
        case sfDate: FocusTo(ipdYMD); break;
        case sfSlipTax: FocusTo(edtSotoZeiTotal); break;
        case sfOTLN: FocusTo(edtOTLN); break;
        case sfGrid: {
            QWidget* w = r.Field == slfGoodsCD ? static_cast<QWidget*>(edtGoodsCD)
                         : r.Field == slfSuu   ? static_cast<QWidget*>(edtSuu)
                         : r.Field == slfGak   ? static_cast<QWidget*>(edtGak)
                         : r.Field == slfTekiyo ? static_cast<QWidget*>(edtTekiyo)
                                                : static_cast<QWidget*>(cbxTrade);
            FPreControl = w;
            GoToGrid(std::max(0, r.Row));
            if (CanEnterField(w))
                w->setFocus();
            break;
        }
        default: break;
        }
        return;
    }
    if (Slip_Rec.KND_UPD_DEL == 5) {
        bool taxed = false;
        for (int i = 0; i < Calc.MList->Count() && !taxed; ++i)
            taxed = Calc.IsTaxable(MeisaiList_Get(Calc.MList, i));
        const bool changed = TaxTableDiffersFromStored(Slip_Rec.TRD_YMD, taxed);
        if (ShowMsg(CorrectionFollowsText(changed, Slip_Rec.KND_MEISAI_INP == 1), kBtnOkCancel,
                    changed ? Word(dbkCancel) : kDefOk)
            != static_cast<int>(dmrOk)) {
            FocusTo(FirstField());
            return;
        }
    } else {
        Word ans;
        if (AfterSlipAsk) {
            ans = AfterSlipAsk(KindOfSlip(), IsNewMode());
        } else {
            TFMQBMsgAfterSlip dlg(this);
            int pattern = 0;
            ans = dlg.Execute(KindOfSlip(), IsNewMode(), pattern);
        }
        if (ans == 0) {
            FocusTo(FirstField());
            return;
        }
        if (ans == 27) {
            NextSlip();
            return;
        }
    }
    if (ExecuteUpdate()) {
        QBTellStoredSlipNo(DMQBPRMSlip, FixedToStr(Slip_Rec.SLIP_NO), SlipIndex);
        NextSlip();
    }
}

bool TFMQBIPSLIP2::ExecuteUpdate()
{
    // The model's list as it was: a failed store puts it back, so that the
    // slip stays on the screen and can be stored again.
    TObj_List* backup = NewSlipList();
    SlipList_Copy(DMQBPRMSlip->Slip_List, backup);
    Calc.AdjustMeisaiCmtx();
    if (Calc.IsReversalSlip() && DMQBPRMSlip->Get_OldCount() > 0) {
        const TSlip_Rec old = DMQBPRMSlip->Get_OldRec(0);
        for (int i = 0; i < Calc.MList->Count() && old.Meisai_List && i < old.Meisai_List->Count(); ++i) {
            TMeisai_Rec L = MeisaiList_Get(Calc.MList, i);
            L.GOODS_GR = MeisaiList_Get(old.Meisai_List, i).GOODS_GR;
            MeisaiList_Update(Calc.MList, i, L);
        }
    }
    Calc.SetMeisaiBeforeUpdate();
    if (SlipIndex >= DMQBPRMSlip->GetSlipCount()) {
        DMQBPRMSlip->SetDefaultData();
        SlipIndex = DMQBPRMSlip->GetSlipCount() - 1;
    }
    Calc.WriteToModel(SlipIndex);
    Calc.MakeCmtxSlip(SlipIndex);
    HoldForStore(pnlSlip, true);
    bool ok = true;
    if (Slip_Rec.KND_UPD_DEL != 5) {
        TDMQBPRMSLIP* M = DMQBPRMSlip;
        ok = CallStore([this, M] {
            if (FKnd_ReadData > 0)
                return M->Call_ReadSlipCR();
            // A minus slip first in the list (a deletion's or a correction's)
            // is stored beside the slip it cancels.
            if (M->IsPast())
                return M->Call_PastRN();
            if (IsNewMode())
                return M->Call_SlipRN();
            return M->Call_SlipCR();
        });
        // The wait window had the activation: the screen takes it back.
        activateWindow();
    }
    HoldForStore(pnlSlip, false);
    if (!ok) {
        // Nothing was stored: the model and the screen keep the slip.
        SlipList_Copy(backup, DMQBPRMSlip->Slip_List);
        SlipList_Free(backup);
        SetFieldEnabled();
        SetEntryButtons();
        FocusTo(FirstField());
        return false;
    }
    SlipList_Free(backup);
    return true;
}

void TFMQBIPSLIP2::NextSlip()
{
    if (FKnd_ReadData == 2) {
        Close();
        return;
    }
    if (Slip_Rec.KND_UPD_DEL == 5) {
        DMQBPRMSlip->MakeNewSlip(Slip_Rec.KND_DENPYO_INP);
        SlipIndex = 1;
        RestartSlip();
        return;
    }
    if (DMQBPRMSlip->Mode == SMode_Edit) {
        DMQBPRMSlip->TakeStoredSlipId();
        DMQBPRMSlip->Mode = SMode_Disp;
        DMQBPRMSlip->ClearSlipList();
        SlipIndex = 0;
    } else {
        DMQBPRMSlip->Init_YMD = Slip_Rec.TRD_YMD;
        SV_CSTM_CD = Slip_Rec.CSTM_CD;
        SlipIndex = 0;
    }
    RestartSlip();
}


void TFMQBIPSLIP2::FormClose(TObject* Sender, TCloseAction& Action)
{
    // A closed slip is no longer typed, though a controller may free the
    // screen only later.
    ReleaseSlipPartners();
    TFMWGPR_011::FormClose(Sender, Action);
    if (qryRecent)
        qryRecent->Close();
    // The screen frees itself (after its controller heard of the close).
    if (!IsShowModal())
        Action = TCloseAction::caFree;
}

// ---- the trade-data import ---------------------------------------------------------

void TFMQBIPSLIP2::Init_PUB()
{
    ResetEntryState();
    OldValue = QStringLiteral("0");
    Calc.NowStartEdit = false;
    Calc.IsChangeJapan = false;
    IsOpenCmtx = false;
    Calc.UpdateMeisaiIdx = -1;
}

void TFMQBIPSLIP2::SetTotal_PUB(int Idx, TDMQBPRMSLIP* LK_DMPRMSLIP, bool NeedCMTX_Culc)
{
    TakeImportModel(LK_DMPRMSLIP);
    Calc.LoadFromModel(Idx);
    Calc.LoadTrades(Slip_Rec.KND_DENPYO_INP == 5 ? 5 : 6);
    MeisaiList_Copy(Calc.MList, Calc.OldList);
    // Each imported slip stands alone: nothing of the slip before it counts
    // as its previous state.
    SlipRec_Init(Calc.Old_Rec);
    Calc.Old_Rec.Meisai_List = nullptr;
    Calc.Old_Rec.Tegata_List = nullptr;
    const Currency cmtx = Slip_Rec.CMTX_GAK;
    for (int i = 0; i < Calc.MList->Count(); ++i) {
        TMeisai_Rec L = MeisaiList_Get(Calc.MList, i);
        Calc.ReCalcMeisai(i, L);
        MeisaiList_Update(Calc.MList, i, L);
    }
    Calc.SetTotal();
    const bool keepTax = !NeedCMTX_Culc && Slip_Rec.KND_CMTX_SHIFT == 1;
    if (keepTax) {
        Slip_Rec.CMTX_GAK = cmtx;
        Slip_Rec.SOTO_CMTX_GAK = cmtx;
    }
    Calc.AdjustMeisaiCmtx();
    if (keepTax) {
        MeisaiList_Copy(Calc.MList, Calc.OldList);
        Calc.Old_Rec = Slip_Rec;
        Calc.Old_Rec.Meisai_List = nullptr;
        Calc.NowStartEdit = true;
        Calc.SetTotal();
        Calc.NowStartEdit = false;
    }
    Calc.WriteToModel(Idx);
}

void TFMQBIPSLIP2::BeforeUpdate_PUB(int Idx, TDMQBPRMSLIP* LK_DMPRMSLIP)
{
    TakeImportModel(LK_DMPRMSLIP);
    Calc.LoadFromModel(Idx);
    Calc.LoadTrades(Slip_Rec.KND_DENPYO_INP == 5 ? 5 : 6);
    Calc.SetMeisaiBeforeUpdate();
    Calc.WriteToModel(Idx);
}
