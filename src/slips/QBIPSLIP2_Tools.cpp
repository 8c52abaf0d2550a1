// The tool buttons of the purchase slip screen (ledger, deposit warehouse,
// input definition or quantity list, payment date, supplier information)
// and the function keys of the staff, department, quantity, unit, line
// memo and rate fields.
#include "slips/QBIPSLIP2.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "platform/vcl/ExtCtrls.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "masters/QBSLTANT.h"
#include "masters/QBWNCLSS.h"
#include "masters/QBWNUNIT.h"
#include "platform/vcl/Keys.h"
#include "shell/QBCommon.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/QBAPSLIPINFO.h"
#include "slips/QBIPAZUSOKO.h"
#include "slips/QBIPBILYOTEIYMD.h"
#include "slips/QBIPRCVBase.h"
#include "slips/QBIPSuryo.h"
#include "slips/QBSlipDialogHooks.h"
#include "slips/TDMQBPRMSLIP.h"

#include <QApplication>

// Captions are rebuilt from nothing on each call, so a button that gets no caption here stays
// cleared. The result depends on the mode, the slip and, in entry, on where the focus is at that
// moment. It therefore has to run again after a change of any of these.
void TFMQBIPSLIP2::SetToolButtons()
{
    ClearControlButtons();
    auto set = [this](int No, const QString& Caption) { ShowKeyCaption(ControlButton(No), Caption); };
    const bool azu = DMQBPRMSlip->CtrlInteger(QStringLiteral("IS_SOKO_STOCK")) == 1
                     && DMQBPRMSlip->CtrlInteger(QStringLiteral("IS_USE_AZU_STOCK")) == 1;
    if (IsDispMode()) {
        if (Slip_Rec.DSP_AZU_SOKO_CD > 0)
            set(3, QStringLiteral("預かり在庫"));
        if (Slip_Rec.KND_MEISAI_INP == 1 && Calc.MList->Count() > 0)
            set(4, QStringLiteral("数量内訳"));
        // Only codes 1 to 999998 have supplier information to open in display mode, so code 999999
        // and an empty code get no button.
        if (Slip_Rec.CSTM_CD >= 1 && Slip_Rec.CSTM_CD <= 999998)
            set(6, QStringLiteral("仕入先情報"));
        set(7, FMeisaiDispCnt == SLIP_DISP_12 ? QStringLiteral("明細部縮小") : QStringLiteral("明細部拡大"));
        return;
    }
    // In entry the enlarge/reduce button appears only while the focus is on the grid or inside the
    // line panel. With the focus in a header field the button stays empty.
    QWidget* f = QApplication::focusWidget();
    if (f && (f == static_cast<QWidget*>(sgrMeisai) || pnlLine->isAncestorOf(f)))
        set(7, FMeisaiDispCnt == SLIP_DISP_12 ? QStringLiteral("明細部縮小") : QStringLiteral("明細部拡大"));
    // The caption chosen here is more than a label: the button's handler passes it on to the
    // ledger screen. The test for PcRole 1 or slip kind 5 is the same one the handler uses to pick
    // the ledger kind.
    if (IsNewMode() && Slip_Rec.CSTM_CD > 0 && CanUseMenu(QStringLiteral("E2_1")))
        set(1, TLK_EXEINFO.PcRole == 1 || KindOfSlip() == 5 ? QStringLiteral("取引明細表") : QStringLiteral("元帳"));
    if (!Calc.IsReversalSlip() && azu)
        set(3, QStringLiteral("預かり在庫"));
    set(4, QStringLiteral("入力定義"));
    if (Slip_Rec.CSTM_CD > 0 && DMQBPRMSlip->IsSetRcvYotei(Slip_Rec))
        set(5, QStringLiteral("支払日変更"));
    if (Slip_Rec.CSTM_CD > 0)
        set(6, QStringLiteral("仕入先情報"));
}

// The handlers test their own conditions again instead of relying on SetToolButtons having hidden
// the button.
void TFMQBIPSLIP2::WireTools()
{
    btnTb1->OnClick = [this](TObject*) {
        const bool cashOrPeer = TLK_EXEINFO.PcRole == 1 || KindOfSlip() == 5;
        // The stored ledger kind is adapted to this slip and written back before the supplier is
        // tested, so the setting is updated even when no ledger opens.
        const QString kind = LedgerKindFor(ReadSystemIni(QStringLiteral("TFMQBCFMOTOSLIP"), QStringLiteral("Kind")), cashOrPeer);
        WriteSystemIni(QStringLiteral("TFMQBCFMOTOSLIP"), QStringLiteral("Kind"), kind);
        if (Slip_Rec.CSTM_CD <= 0)
            return;
        // The processing month of the slip date.
        int procYM = Slip_Rec.TRD_YMD / 100;
        // The calendar month is the fallback: 20240315 / 100 gives 202403. It gives way only to a
        // positive PROC_YM found for the slip date, which can differ when the processing month
        // does not follow the calendar.
        if (DM_MOSINFO && Slip_Rec.TRD_YMD > 0) {
            const int ym = DM_MOSINFO->AsInteger(DM_MOSINFO->DateToProcIdx(Slip_Rec.TRD_YMD), QStringLiteral("PROC_YM"));
            if (ym > 0)
                procYM = ym;
        }
        // The supplier is the partner and the billing party.
        QBShowPartnerLedger(this, false, QStringLiteral("SIIRE"), Slip_Rec.CSTM_CD, Slip_Rec.CSTM_CD, procYM,
                            btnTb1->Caption());
    };
    btnTb3->OnClick = [this](TObject*) {
        if (IsDispMode()) {
            if (Slip_Rec.DSP_AZU_SOKO_CD > 0) {
                TFMQBIPAZUSOKO dlg(this);
                dlg.Execute_Comfirm(QStringLiteral("S"), Slip_Rec.DSP_AZU_SOKO_CD, FixedToStr(Slip_Rec.AZU_SOKO_NM));
            }
            return;
        }
        // The dialog works on local copies. Any result but 13 (Enter) returns before the slip is
        // touched.
        int code = Slip_Rec.AZU_SOKO_CD;
        QString name = FixedToStr(Slip_Rec.AZU_SOKO_NM);
        TFMQBIPAZUSOKO dlg(this);
        if (dlg.Execute_Input(QStringLiteral("S"), code, name) != 13)
            return;
        Slip_Rec.AZU_SOKO_CD = code;
        StrToFixed(Slip_Rec.AZU_SOKO_NM, 24, name);
        // The kind follows from the code: a chosen warehouse gives 3, code 0 gives 0. It is set
        // before ReCalcSlip so that the recalculation sees the new state.
        Slip_Rec.WK_KND_SOKO_AZU = code != 0 ? 3 : 0;
        ReCalcSlip();
        DspHeader();
        SetFieldEnabled();
        SetEntryButtons();
    };
    btnTb4->OnClick = [this](TObject*) {
        if (IsDispMode()) {
            ShowQuantityBreakdown(Slip_Rec, Calc.MList, HeadColor());
            return;
        }
        TFMQBAPSLIPINFO dlg(this);
        if (dlg.Execute(QStringLiteral("S")) == 13) {
            DMQBPRMSlip->CloseDataSets();
            BuildFldSelItems();
        }
    };
    btnTb5->OnClick = [this](TObject*) {
        if (IsDispMode() || Slip_Rec.CSTM_CD <= 0)
            return;
        int no = 0;
        int bil = Slip_Rec.BIL_PRT_YOTEI_YMD;
        const int computed = DMQBPRMSlip->Get_BIL_PRT_YOTEI_YMD(Slip_Rec.TRD_YMD, Slip_Rec, no);
        if (bil <= 0 && computed <= Slip_Rec.TRD_YMD)
            bil = computed;
        // A payment date before the trade date, which includes 0 for none, is replaced by a
        // computed proposal. With a trade date of 20240410 and a stored 0, the proposal is worked
        // out from the billing date. A stored 20240531 is offered as it is.
        int pay = Slip_Rec.RCV_PAY_YOTEI_YMD;
        if (pay < Slip_Rec.TRD_YMD)
            pay = DMQBPRMSlip->Get_RCV_PAY_YOTEI_YMD(bil > 0 ? bil : computed, Slip_Rec);
        TFMQBIPBILYOTEIYMD dlg(this);
        dlg.SetRcvPayYMD(pay);
        // Result 8 clears the date to 0, so the next press of the button computes a proposal
        // again. Result 13 stores the date only if it differs, and other results leave the slip as
        // it was.
        const Word r = dlg.Execute(DMQBPRMSlip, Slip_Rec, true);
        if (r == 8)
            Slip_Rec.RCV_PAY_YOTEI_YMD = 0;
        else if (r == 13 && dlg.RcvPayYMD() != Slip_Rec.RCV_PAY_YOTEI_YMD)
            Slip_Rec.RCV_PAY_YOTEI_YMD = dlg.RcvPayYMD();
        DspHeader();
    };
    btnTb7->OnClick = [this](TObject*) { ToggleLineArea(); };
    btnTb6->OnClick = [this](TObject*) {
        if (Slip_Rec.CSTM_CD <= 0)
            return;
        QBShowPartnerInfo(this, false, Slip_Rec.CSTM_CD);
    };
}

// ---- function keys of single fields ----------------------------------------------

bool TFMQBIPSLIP2::FieldF2(QWidget* F)
{
    // Each branch returns true once it has dealt with the key, and false at the end means F2 has
    // no meaning for the field. The lists share one pattern: 13 takes the choice, and 112 (F1) is
    // carried on as if F1 had been pressed in the field itself.
    if (F == edtTantoCD) {
        TFMQBSLTANT list(this);
        int code = Slip_Rec.TANTO_CD;
        const Word r = list.Execute(code);
        edtTantoCD->setFocus();
        if (r == 13) {
            // The code is written with leading zeros, 42 as 000042. The last key is then set to
            // Enter before the exit routine runs, so that the key which closed the list is not
            // taken for the one that left the field.
            edtTantoCD->SetText(QStringLiteral("%1").arg(code, 6, 10, QLatin1Char('0')));
            SetLastKey(VK_RETURN);
            TantoCDExit();
        } else if (r == 112) {
            btnF1Click(btnF1);
        }
        return true;
    }
    if (F == edtClssCD) {
        TFMQBWNCLSS list(this);
        int code = Slip_Rec.CLSS_CD;
        const Word r = list.Execute(code);
        edtClssCD->setFocus();
        if (r == 13) {
            edtClssCD->SetText(QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0')));
            SetLastKey(VK_RETURN);
            ClssCDExit();
        } else if (r == 112) {
            btnF1Click(btnF1);
        }
        return true;
    }
    if (F == edtUnit) {
        DMQBPRMSlip->CloseDataSets();
        TFMQBWNUNIT list(this);
        QString unit = edtUnit->Text();
        const Word r = list.Execute(unit);
        edtUnit->setFocus();
        if (r == 13) {
            edtUnit->SetText(unit);
            SetLastKey(VK_RETURN);
            StrToFixed(CurrRec->GOODS_UNIT, 6, unit);
            UpdateCurrMeisai();
            // The unit chosen goes on as Enter on the field would.
            FocusNextAfter(edtUnit);
        } else if (r == 112) {
            btnF1Click(btnF1);
        }
        return true;
    }
    if (F == edtSuu && edtSuu->isGoodNumeric()) {
        // The dialog gets a copy without the warehouse list, so nothing it does can reach the list
        // of the real line. The quantity comes from the field, since what was just typed may not
        // be in the record yet.
        TMeisai_Rec copy = CurrRec.Rec();
        copy.Soko_List = nullptr;
        copy.TRD_SU = edtSuu->AsCurrency();
        TFMQBIPSuryo dlg(this);
        dlg.SetIsInpBaraSu(IsInp_BaraSu);
        int keta = copy.WKG_SI_SURYO_KETA;
        const Word r = dlg.Execute(keta, copy);
        edtSuu->setFocus();
        if (r == 13) {
            // Only IRI_SU goes straight into the line. The quantity goes back into the edit field
            // and is not written to the record here.
            CurrRec->IRI_SU = copy.IRI_SU;
            edtSuu->SetAsCurrency(copy.TRD_SU);
        } else if (r == 112) {
            btnF1Click(btnF1);
        }
        return true;
    }
    // Moving the focus to the dummy panel makes the field run its exit, so the typed value is
    // handled before the rate changes. If the focus is still on the field afterwards, the exit did
    // not let go and the rate is left alone.
    if ((F == edtGak || F == edtTekiyo) && DspFlg_Zeiritu && Calc.IsTaxable(CurrRec.Rec())) {
        // The next used rate of the table for this line.
        DummyPanel()->setFocus();
        if (QApplication::focusWidget() == F)
            return true;
        const int no = DMQBPRMSlip->GetNextZeiNo(CurrRec->WK_CMTX_NO);
        // A number of 0 or less means there is no other rate to move to. Number and rate are
        // changed together because WK_CMTX_NO is the index of the rate in ZeiTbl.
        if (no > 0) {
            CurrRec->WK_CMTX_NO = no;
            CurrRec->CMTX_RIT = DMQBPRMSlip->ZeiTbl[no];
            UpdateCurrMeisai();
        }
        F->setFocus();
        return true;
    }
    // Here the rate belongs to the slip and not to a line, so the slip's own number and rate move
    // on. This applies only when KND_CMTX_SHIFT is 3.
    if (F == edtSotoZeiTotal && DspFlg_Zeiritu && Slip_Rec.KND_CMTX_SHIFT == 3) {
        DummyPanel()->setFocus();
        const int no = DMQBPRMSlip->GetNextZeiNo(Slip_Rec.WK_CMTX_NO);
        if (no > 0) {
            Slip_Rec.WK_CMTX_NO = no;
            Slip_Rec.WK_CMTX_RIT = DMQBPRMSlip->ZeiTbl[no];
        }
        DspHeader();
        F->setFocus();
        return true;
    }
    return false;
}

// Puts the memo of the line above into the edit field only; the line record is not changed here.
void TFMQBIPSLIP2::CopyPrevMemo()
{
    const int row = CurrentRow();
    // On a row that holds a line, from the second row on.
    if (row < 1 || row >= Calc.MList->Count())
        return;
    const TMeisai_Rec prev = MeisaiList_Get(Calc.MList, row - 1);
    edtTekiyo->SetText(FixedToStr(prev.MEISAI_OTLN));
}

// Works only on the first free row below the last line. With three lines in rows 0 to 2, row 3
// takes a copy of row 2, while rows 0 to 2 and an empty list are refused.
void TFMQBIPSLIP2::CopyPrevMeisai()
{
    const int row = CurrentRow();
    if (row < 1 || row != Calc.MList->Count())
        return;
    const TMeisai_Rec prev = MeisaiList_Get(Calc.MList, row - 1);
    // The copy keeps its prices: it enters the previous state as well.
    for (TObj_List* list : {Calc.MList, Calc.OldList}) {
        TMeisai_Rec copy = prev;
        // Without this the new line would refer to the same warehouse list as the line above. The
        // pointer is cleared, the line is added, and the entries are then copied one by one into
        // the new line's own list.
        copy.Soko_List = nullptr;
        MeisaiList_Add(list, copy); // copy now refers to the stored warehouse list
        for (int i = 0; prev.Soko_List && copy.Soko_List && i < prev.Soko_List->Count(); ++i)
            copy.Soko_List->Add(prev.Soko_List->Item<TSokoMeisai_Rec>(i));
    }
    ReCalcSlip();
    DspHeader();
    LoadLine(row, false);
    cbxTrade->setFocus();
}
