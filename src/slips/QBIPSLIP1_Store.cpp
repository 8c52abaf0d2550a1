// The sales slip screen: starting and copying slips, the checks of the
// whole slip, storing, the flow after storing and closing.
#include "slips/QBIPSLIP1.h"
#include "slips/QBMCSLIPDISP.h"

#include "controls/ssInputDate.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"
#include "controls/ssButtons.h"
#include "slips/QBMsgAfterSlip.h"
#include "masters/QBSLGOODS.h"
#include "masters/QBSLTOKU.h"
#include "slips/TFMQBMsgCheckBil.h"
#include "slips/TFMQBMsgCheckBil2.h"
#include "slips/TDMQBPRMSLIP.h"
#include "slips/QBStoredSlipNo.h"
#include "util/ssDate.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <memory>

// ---- starting --------------------------------------------------------------------

void TFMQBIPSLIP1::StartByCode()
{
    // SV_CSTM_CD is the customer of the last new slip finished here: AfterStore puts it there, so
    // the next start by code opens with the same customer. At 0 the method returns before a
    // customer, slip number or default is set.
    if (SV_CSTM_CD == 0)
        return;
    DMQBPRMSlip->SetInfo_Toku(SV_CSTM_CD, Slip_Rec, true, false);
    StrToFixed(Slip_Rec.SLIP_NO, 6, DMQBPRMSlip->GetSlipNo(1));
    ApplySlipDefaults();
}

// Works off TokuList one customer per start. The customer list opens when TokuList is empty; its
// choices are queued and the first is taken at once, so three chosen customers serve three starts
// before the list opens again. The goods of the taken customer are then gathered and handed to
// AddListedGoods.
void TFMQBIPSLIP1::StartByList()
{
    // The list pattern picks customers from the customer list; a list left
    // without a choice falls back to the code pattern.
    if (TokuList.isEmpty()) {
        int code = 0;
        const QString kbn = Slip_Rec.KND_DENPYO_INP == 1 ? QStringLiteral("GEN") : QStringLiteral("KAKE");
        int r = 0;
        if (QBIPSLIP1Hooks().SelectCustomer) {
            r = QBIPSLIP1Hooks().SelectCustomer(this, kbn, code);
            if (r == 13 && code > 0)
                TokuList << QString::number(code);
        } else {
            DMQBPRMSlip->CloseDataSets();
            std::unique_ptr<TFMQBSLTOKU> l(new TFMQBSLTOKU(this));
            l->LK_IsDspF10 = true;
            l->SetLK_APRecord(SLTOKU_AP_Rec);
            TStringList codes;
            r = l->Execute2(true, kbn, true, &codes);
            // The record goes into the list before it runs and is taken back afterwards, so the
            // next opening from this screen starts with what this one left behind. The goods list
            // below does the same with its own record.
            SLTOKU_AP_Rec = l->LK_APRecord();
            for (int i = 0; r == 13 && i < codes.Count(); ++i)
                TokuList << codes.Strings(i);
        }
        // Result 121 ends the slip: IsCloseSlip is raised and the method returns before anything
        // is put into Slip_Rec. Result 13 is a choice, and other results leave TokuList empty and
        // so reach the fallback below.
        if (r == 121) {
            IsCloseSlip = true;
            return;
        }
    }
    if (TokuList.isEmpty()) {
        DMQBPRMSlip->Pattern = SPattern_CODE;
        IsUseGoodsDict = false;
        StartByCode();
        return;
    }
    // takeFirst removes the customer from the queue, which is what moves the next start on to the
    // following one.
    const int code = TokuList.takeFirst().toInt();
    DMQBPRMSlip->SetInfo_Toku(code, Slip_Rec, true, false);
    StrToFixed(Slip_Rec.SLIP_NO, 6, DMQBPRMSlip->GetSlipNo(1));
    ApplySlipDefaults();
    if (!IsGoodsSlip())
        return;
    // The goods: the customer's goods dictionary, or the goods list when
    // there is none.
    QStringList seqs;
    if (IsUseGoodsDict) {
        TStringList dict;
        DMQBPRMSlip->GetGoodsDictList(true, code, &dict);
        for (int i = 0; i < dict.Count(); ++i)
            seqs << dict.Strings(i);
    }
    // This is reached in two cases: the dictionary is not in use, or it is in use but gave no
    // goods for this customer.
    if (seqs.isEmpty()) {
        const int shift = Slip_Rec.KND_CMTX_SHIFT;
        const QString price = shift == 1 || shift == 3 ? QStringLiteral("NUKI")
                              : shift == 2            ? QStringLiteral("KOMI")
                                                      : QString();
        int r = 0;
        if (QBIPSLIP1Hooks().SelectGoodsList) {
            // The hook receives the earlier choice in seqs and changes it in place. The real list
            // gets the same choice through chosen instead, and seqs stays empty until a result of
            // 13.
            seqs = GoodsList;
            r = QBIPSLIP1Hooks().SelectGoodsList(this, code, price, seqs);
        } else {
            DMQBPRMSlip->CloseDataSets();
            std::unique_ptr<TFMQBSLGOODS> l(new TFMQBSLGOODS(this));
            l->LK_IsDspF10 = true;
            TStringList chosen;
            for (const QString& g : GoodsList)
                chosen.Add(g);
            l->SetLK_APRecord(SLGOODS_AP_Rec);
            r = l->Execute2(true, QStringLiteral("T"), code, QStringLiteral("R"), price, &chosen, true);
            SLGOODS_AP_Rec = l->LK_APRecord();
            for (int i = 0; r == 13 && i < chosen.Count(); ++i)
                seqs << chosen.Strings(i);
        }
        if (r == 121) {
            IsCloseSlip = true;
            return;
        }
        // Needed for the hook path, where seqs was filled before the choice was made: without the
        // clear, a cancelled choice would still enter the earlier goods.
        if (r != 13)
            seqs.clear();
    }
    AddListedGoods(seqs);
}

// Makes a loaded slip editable. The work fields are filled again from the masters, a tax line is
// folded into the header, and dates that merely repeat the automatic ones go back to 0. The
// snapshot in Old_Rec and OldList is taken after that but before ApplySlipDefaults, so it does not
// contain what the defaults change.
void TFMQBIPSLIP1::PrepareStoredSlip()
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    if (Slip_Rec.CSTM_CD > 0 && Slip_Rec.CSTM_CD != 999999)
        M->SetInfo_Toku(Slip_Rec.CSTM_CD, Slip_Rec, false, false);
    for (int i = 0; i < MList->Count(); ++i) {
        TMeisai_Rec L = MeisaiList_Get(MList, i);
        if (L.GOODS_SEQ > 0)
            M->SetInfo_GoodsBySEQ(L.GOODS_SEQ, L, false);
        // Must follow the goods lookup. A minus slip takes its tax treatment from the stored line,
        // whatever the goods says now: a line stored with tax shift 4 gets WKG_IS_UTIZEI 1, other
        // shifts give 0.
        if (IsMinusSlip()) {
            L.WKG_KND_UR_KAZEI = L.KND_KAZEI;
            L.WKG_IS_UTIZEI = L.KND_CMTX_SHIFT == 4 ? 1 : 0;
        }
        // These flags mark quantity, prices and amount as given, not as non-zero;
        // ApplySetPriceDefinition sets the price flags too when it clears a price to 0.
        L.WK_IS_SUURYO = L.WK_IS_URI_PRC = L.WK_IS_SI_PRC = L.WK_IS_TRD_GAK = true;
        MeisaiList_Update(MList, i, L);
    }
    // The members of a set learn their quantity per set again.
    ReadSetQuantities(MList);
    Slip_Rec.WKT_IS_JAPAN = IsCopyEstm ? M->IsMeisaiJapan_Est(Slip_Rec, MList) : M->IsMeisaiJapan(MList);
    ApplyTaxLine();
    // The reverse of FinishSlipFields, which stores the trade date where the billing date was left
    // at 0. A slip traded 20240110 and billed 20240110 comes back with 0, while 20240131 stays as
    // typed.
    if (Slip_Rec.BIL_PRT_YOTEI_YMD > 0 && Slip_Rec.BIL_PRT_YOTEI_YMD <= Slip_Rec.TRD_YMD)
        Slip_Rec.BIL_PRT_YOTEI_YMD = 0;
    // Unlike the billing date, a due date equal to the trade date passes this test; one before the
    // trade date is dropped.
    if (Slip_Rec.RCV_PAY_YOTEI_YMD > 0 && Slip_Rec.RCV_PAY_YOTEI_YMD < Slip_Rec.TRD_YMD)
        Slip_Rec.RCV_PAY_YOTEI_YMD = 0;
    // A due date that equals the calculated one is turned back to 0, so that FinishSlipFields
    // works it out afresh if the trade date is changed. With a calculated 20240229, a stored
    // 20240229 becomes 0 and a stored 20240315 is kept as an own choice. The calculation starts
    // from the slip's billing date if that is after the trade date, else from the next closing.
    if (Slip_Rec.RCV_PAY_YOTEI_YMD > 0) {
        int no = 0;
        int bil = Slip_Rec.BIL_PRT_YOTEI_YMD > Slip_Rec.TRD_YMD ? Slip_Rec.BIL_PRT_YOTEI_YMD
                                                                : M->Get_BIL_PRT_YOTEI_YMD(Slip_Rec.TRD_YMD, Slip_Rec, no);
        if (M->Get_RCV_PAY_YOTEI_YMD(bil, Slip_Rec) == Slip_Rec.RCV_PAY_YOTEI_YMD)
            Slip_Rec.RCV_PAY_YOTEI_YMD = 0;
    }
    Old_Rec = Slip_Rec;
    MeisaiList_Copy(MList, OldList);
    ApplySlipDefaults();
}

// A first line with KND_REC 5 carries the slip's tax rate, not goods. Its rate moves to the header
// with tax shift 3, and the whole list is emptied. This has to run before PrepareStoredSlip copies
// MList to OldList, or the tax line would remain among the old lines.
void TFMQBIPSLIP1::ApplyTaxLine()
{
    if (MList->Count() == 0)
        return;
    const TMeisai_Rec first = MeisaiList_Get(MList, 0);
    if (first.KND_REC != 5)
        return;
    Slip_Rec.KND_CMTX_SHIFT = 3;
    Slip_Rec.WK_CMTX_RIT = first.CMTX_RIT;
    Slip_Rec.WK_CMTX_NO = DMQBPRMSlip->SearchZeiNo(first.CMTX_RIT);
    MeisaiList_Clear(MList);
}

namespace {
// The function object is a local static, so it is constructed at the first call and can be set
// during the start-up of another unit regardless of the order in which units are initialised.
TSlipEstimatePickFunc& SlipEstimatePick()
{
    static TSlipEstimatePickFunc f;
    return f;
}
} // namespace

// Returns the previous function so that a caller can put it back later. While an empty one is set,
// CopyEstimate shows a guide message and returns false.
TSlipEstimatePickFunc SetSlipEstimatePickFunc(TSlipEstimatePickFunc Func)
{
    TSlipEstimatePickFunc old = SlipEstimatePick();
    SlipEstimatePick() = std::move(Func);
    return old;
}

// Copies by way of the model: the estimate is read into the model's list, its first entry is
// rewritten as a sales slip, and InitSlip and StartSequence then start the screen on it. It works
// in new mode only, and returns true once the copy is on screen.
bool TFMQBIPSLIP1::CopyEstimate()
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    if (!M || M->Mode != SMode_New)
        return false;
    if (!SlipEstimatePick()) {
        DspGuideMessage(QStringLiteral("「%1」の画面はこの版ではまだ用意されていません。").arg(QStringLiteral("見積書一覧")));
        return false;
    }
    int seq = Slip_Rec.EST_SEQ;
    M->CloseDataSets();
    if (SlipEstimatePick()(this, seq) != 13 || seq <= 0)
        return false;
    // Kept aside because the record read from the estimate brings its own kind; the value also
    // decides further down whether the credit rule applies.
    const int kind = Slip_Rec.KND_DENPYO_INP;
    M->ClearSlipList();
    M->ReadEstData(seq);
    if (M->GetSlipCount() == 0)
        return false;
    // The estimate becomes a sales slip of this screen's kind; it keeps
    // its EST_SEQ, which marks the estimate contracted when stored.
    TSlip_Rec s = M->GetSlipRec(0);
    s.KND_DENPYO_INP = kind;
    StrToFixed(s.SLIP_NO, 6, M->GetSlipNo(1));
    s.TRD_YMD = M->Init_YMD;
    s.KND_MEISAI_INP = 1;
    StrToFixed(s.DENPYO_OTLN, 52, M->GetEstmOTLN(seq));
    StrToFixed(s.PC_ID, 15, QString());
    s.EST_SEQ = seq;
    // The estimate's trade kinds become the sales trade kinds of this slip
    // kind with the same number, else its first one.
    const int top = M->GetTradeSeqOnTop(Calc.SelKind());
    for (int i = 0; s.Meisai_List && i < s.Meisai_List->Count(); ++i) {
        TMeisai_Rec L = MeisaiList_Get(s.Meisai_List, i);
        L.Soko_List = nullptr;
        const int seqOfNo = Calc.TradeSeqOfNo(SlipTradeInt(M, L.TRADE_SEQ, "TRADE_NO"));
        L.TRADE_SEQ = seqOfNo != 0 ? seqOfNo : top;
        MeisaiList_Update(s.Meisai_List, i, L);
    }
    M->UpdateSlipRec(0, s);
    // The flag must span the restart and the price step after it. PrepareStoredSlip chooses the
    // estimate's test for domestic lines by it, and ApplySetPriceDefinition leaves the sales
    // prices alone. It is lowered right afterwards, because with it up later price definitions
    // would clear purchase prices only.
    IsCopyEstm = true;
    edtNo->SetFocus();
    InitSlip();
    StartSequence();
    // The estimate's sets keep their sales prices; their purchase prices,
    // taken from the goods, follow the sets' price definitions.
    ApplySetPriceDefinition(-1);
    IsCopyEstm = false;
    // A credit slip of a customer that taxes at billing takes the tax at
    // billing (the customer's own kind, else the company's).
    if (kind == 2) {
        // 0 means the customer has no kind of its own. Own 0 with company 3 gives 3 and the slip
        // is switched; own 1 with company 3 gives 1 and the slip keeps its shift.
        const int own = Slip_Rec.WKT_KND_CMTX_SHIFT;
        const int shift = own != 0 ? own : M->CtrlInteger(QStringLiteral("KND_CMTX_SHIFT"));
        if (shift == 3)
            Slip_Rec.KND_CMTX_SHIFT = 3;
    }
    ApplySlipDefaults();
    DispSlip();
    GridCtrl->RefreshAll();
    return true;
}

// Without a last slip to load, the method returns before the screen is touched. IsCopyDenpyo is up
// only while InitSlip and StartSequence run, so that later starts are ordinary ones.
void TFMQBIPSLIP1::CopyLastSlip()
{
    if (!LoadPartnersLastSlip(true, Slip_Rec))
        return;
    IsCopyDenpyo = true;
    edtNo->SetFocus();
    InitSlip();
    StartSequence();
    IsCopyDenpyo = false;
    // The restart named its own first field; the copy's stands instead.
    FocusEntryField(IsSelectedField(edtSlipNo) ? static_cast<QWidget*>(edtSlipNo) : NextInputItem(edtSlipNo), false);
}

// Reads the ids and kinds of the matching slips once and closes the query; the display then walks
// that list through two callbacks sharing FDispPos. Ids and kinds are added in the same loop pass,
// so one index fits both.
void TFMQBIPSLIP1::ShowLastSlips()
{
    if (!LK_FMQBMCSLIPDISP && !QBIPSLIP1Hooks().ExecuteSlipDisplay)
        return;
    FDispIds.reset(new TStringList);
    QList<int> kinds;
    qryDispSlip->Close();
    qryDispSlip->ParamByName(QStringLiteral("LINK_CD"))->SetValue(TLK_EXEINFO.LinkCd);
    qryDispSlip->ParamByName(QStringLiteral("LINK_CD2"))->SetValue(TLK_EXEINFO.LinkCd);
    qryDispSlip->ParamByName(QStringLiteral("KND_DENPYO_INP"))->SetValue(Slip_Rec.KND_DENPYO_INP == 1 ? 1 : 2);
    qryDispSlip->ParamByName(QStringLiteral("TRD_YMD"))->SetValue(DM_MOSINFO ? DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD")) : 0);
    qryDispSlip->Open();
    for (qryDispSlip->First(); !qryDispSlip->Eof(); qryDispSlip->Next()) {
        FDispIds->Add(SlipCol_Str(qryDispSlip, "DENPYO_ID"));
        kinds << SlipCol_Int(qryDispSlip, "KND_DENPYO_INP");
    }
    qryDispSlip->Close();
    if (FDispIds->Count() == 0) {
        InfoMessage(QStringLiteral("該当する伝票がありません。"));
        return;
    }
    FDispPos = 0;
    // FDispPos moves only when there is a slip to go to. With three slips at position 2, a step of
    // 1 gives 3, so IsEOF is set and the position stays 2, and a step back still reaches slip 1.
    // The list of kinds is captured by value because the local one is gone once this method has
    // returned.
    auto move = [this, kinds](int Step, QString& ID, int& Kind, bool& IsEOF) {
        const int next = FDispPos + Step;
        if (!FDispIds || next < 0 || next >= FDispIds->Count()) {
            IsEOF = true;
            return;
        }
        FDispPos = next;
        ID = FDispIds->Strings(next);
        Kind = kinds.value(next);
        IsEOF = false;
    };
    // Previous: an older slip (further down the query); next: a newer one.
    TSlip_ChangeEvent onPrev = [move](QString& ID, int& Kind, bool& IsEOF) { move(1, ID, Kind, IsEOF); };
    TSlip_ChangeEvent onNext = [move](QString& ID, int& Kind, bool& IsEOF) { move(-1, ID, Kind, IsEOF); };
    // QPointer turns null when the screen is destroyed, so the end callback may arrive after that
    // and then does nothing. Otherwise it drops the id list, after which a further move reports
    // IsEOF.
    QPointer<TFMQBIPSLIP1> self(this);
    std::function<void()> onTerm = [self] {
        if (self) {
            self->FDispIds.reset();
            self->FDispPos = -1;
        }
    };
    if (QBIPSLIP1Hooks().ExecuteSlipDisplay)
        QBIPSLIP1Hooks().ExecuteSlipDisplay(LK_FMQBMCSLIPDISP, FDispIds->Strings(0), kinds.value(0), 0, 0, onPrev, onNext,
                                            onTerm);
    else
        LK_FMQBMCSLIPDISP->Execute(FDispIds->Strings(0), kinds.value(0), 0, 0, onPrev, onNext,
                                   [onTerm](TObject*) { onTerm(); });
}

// ---- checks ------------------------------------------------------------------------

bool TFMQBIPSLIP1::CheckSlip()
{
    // The tests stop at the first failure, which is reported at once, and most of them put the
    // cursor on the field concerned. Header tests come first, then the lines, then the totals, and
    // last the tests that look at the customer's balance.
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    M->CloseDataSets();
    auto invalid = [this](const QString& What) {
        ShowMsg(QStringLiteral("無効な%1が入力されています。").arg(What), 2, 1);
    };
    auto missing = [this](const QString& What) { ShowMsg(QStringLiteral("%1が入力されていません。").arg(What), 2, 1); };
    TFDQuery* q = nullptr;
    if (Slip_Rec.BIL_CSTM_CD == 999999 && Slip_Rec.CSTM_CD > 0) {
        ErrorMessage(BillToMissingText(Slip_Rec), {dbkOk}, dbkOk, 9999);
        return false;
    }
    if (Slip_Rec.CSTM_CD == 0 || Slip_Rec.CSTM_CD == 999999 || !M->GetQuery_Toku(Slip_Rec.CSTM_CD, q)) {
        invalid(QStringLiteral("取引先コード"));
        edtCstmCD->SetFocus();
        return false;
    }
    // 0 means no deposit warehouse and passes. A real code must exist with KND_SOKO 2; the row is
    // read only after the lookup succeeded, because q is filled by it.
    if (Slip_Rec.AZU_SOKO_CD == 999999
        || (Slip_Rec.AZU_SOKO_CD != 0 && !(M->GetQuery_Soko(Slip_Rec.AZU_SOKO_CD, q) && SlipCol_Int(q, "KND_SOKO") == 2))) {
        invalid(QStringLiteral("預り倉庫コード"));
        return false;
    }
    if (M->CtrlInteger(QStringLiteral("IS_USE_TANTO")) == 1 && !IsMinusSlip()) {
        // 999999 is the empty staff code: it skips the lookup and is refused below only if the
        // company makes the field compulsory. 0 is not empty and must exist. The department test
        // follows the same scheme with 999.
        if (Slip_Rec.TANTO_CD != 999999 && !M->GetQuery_Tanto(Slip_Rec.TANTO_CD, q)) {
            invalid(QStringLiteral("担当者コード"));
            edtTantoCD->SetFocus();
            return false;
        }
        if (Slip_Rec.TANTO_CD == 999999 && M->CtrlInteger(QStringLiteral("IS_MUST_TANTO_CD")) == 1) {
            missing(QStringLiteral("担当者コード"));
            edtTantoCD->SetFocus();
            return false;
        }
    }
    if (M->CtrlInteger(QStringLiteral("IS_USE_CLSS")) == 1 && !IsMinusSlip()) {
        if (Slip_Rec.CLSS_CD != 999 && !M->GetQuery_Clss(Slip_Rec.CLSS_CD, q)) {
            invalid(QStringLiteral("部門コード"));
            edtClssCD->SetFocus();
            return false;
        }
        if (Slip_Rec.CLSS_CD == 999 && M->CtrlInteger(QStringLiteral("IS_MUST_CLSS_CD")) == 1) {
            missing(QStringLiteral("部門コード"));
            edtClssCD->SetFocus();
            return false;
        }
    }
    // Against the working date, not Init_YMD: a store moves that to the
    // stored slip's date, and an earlier slip would shut out today's.
    if (BeyondWorkingDay(Slip_Rec.TRD_YMD, false)) {
        ShowMsg(QStringLiteral("本日の日付を超えています。"), 2, 1);
        ipdYMD->SetFocus();
        return false;
    }
    // Without the company data both limits are 0 and the period test is skipped. Dates are whole
    // numbers in year, month, day order, so comparing them as numbers compares them as dates.
    const int st = DM_MOSINFO ? DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD")) : 0;
    const int ed = DM_MOSINFO ? DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD")) : 0;
    if (st > 0 && (Slip_Rec.TRD_YMD < st || Slip_Rec.TRD_YMD > ed)) {
        invalid(QStringLiteral("日付"));
        ipdYMD->SetFocus();
        return false;
    }
    {
        const QDate pc = QDate::currentDate();
        if (M->IsCorrectionAcrossYears(Slip_Rec.TRD_YMD, pc.year() * 10000 + pc.month() * 100 + pc.day())) {
            ErrorMessage(QStringLiteral("期をまたぐ伝票の訂正はできません。"), {dbkOk}, dbkOk, 249);
            ipdYMD->SetFocus();
            return false;
        }
    }
    if (!M->CheckKWDate(Slip_Rec)) {
        ipdYMD->SetFocus();
        return false;
    }
    // A minus slip is finished here: the tests of lines, totals, overdue amounts and credit below
    // apply to slips with typed lines.
    if (IsMinusSlip())
        return true;
    // The customer is looked up again because the warehouse, staff and department lookups above
    // have reused q. Kind 1 needs the customer's cash flag, other kinds its credit flag.
    if (M->Mode != SMode_Disp) {
        M->GetQuery_Toku(Slip_Rec.CSTM_CD, q);
        if (SlipCol_Int(q, Slip_Rec.KND_DENPYO_INP == 1 ? "IS_USE_GENKIN" : "IS_USE_KAKE") != 1) {
            invalid(QStringLiteral("取引先コード"));
            edtCstmCD->SetFocus();
            return false;
        }
    }
    if (MList->Count() == 0) {
        ShowMsg(QStringLiteral("明細が入力されていません。"), 2, 1);
        GoToGrid();
        return false;
    }
    // Unlisted tax rates do not stop the loop. They are collected without duplicates, so that one
    // message names them all in ascending order, and firstBad remembers the line the cursor goes
    // to.
    QList<Currency> badRates;
    int firstBad = -1;
    for (int i = 0; i < MList->Count(); ++i) {
        const TMeisai_Rec L = MeisaiList_Get(MList, i);
        // Reports the fault and brings the cursor to line i. It returns false so that a test can
        // report and leave CheckSlip in one statement. A positive ErrorNo selects the numbered
        // error message instead of the plain one.
        auto fail = [&](const QString& Text, TWinControl* Field, int ErrorNo = 0) {
            if (ErrorNo > 0)
                ErrorMessage(Text, {dbkOk}, dbkOk, ErrorNo);
            else
                ShowMsg(Text, 2, 1);
            PreControl = Field;
            GoToGrid();
            GridCtrl->SetCellPos(1, i);
            return false;
        };
        Currency g = L.TRD_GAK;
        if (!M->CheckGak(g) || !M->CheckLineProduct(L))
            return fail(QStringLiteral("%1が有効桁数を超えています。").arg(QStringLiteral("金額(数量×単価)の自動計算の結果")), edtSuu);
        if (L.TRADE_SEQ == 0)
            return fail(QStringLiteral("%1を入力してください。").arg(QStringLiteral("取引区分")), cbxTrade);
        if (IsGoodsSlip()) {
            if (FixedToStr(L.GOODS_CD) == QB_DELETED_GOODS_CD)
                return fail(QStringLiteral("削除済み商品が入力されたままでは更新できません。\r該当する明細行を削除してください。"), edtGoodsCD);
            if (Slip_Rec.WKT_IS_JAPAN != 1 && L.WKG_IS_UTIZEI == 1)
                return fail(QStringLiteral("輸出取引では、常に内税で取引する商品は入力できません。"), edtGoodsCD);
            // The goods is tested as at its entry: a trade changed after it
            // may no longer take it.
            TFDQuery* gq = nullptr;
            const int refusal = GoodsCodeRefusal(FixedToStr(L.GOODS_CD), L, gq);
            if (refusal > 0)
                return fail(GoodsRefusalText(refusal), edtGoodsCD);
            if (refusal < 0)
                return fail(QStringLiteral("%1を入力してください。").arg(QStringLiteral("商品コード")), edtGoodsCD);
            if (M->CtrlInteger(QStringLiteral("IS_USE_GR")) == 1 && L.GOODS_GR == 0)
                return fail(QStringLiteral("商品組コードが未登録です。この商品は入力できません。"), edtGoodsCD);
            // Asked only where stock is counted for the goods and kept by warehouse. Trade kinds 2
            // and 4 are left out, as they are when SpreadSetQuantity hands out quantities.
            if (L.WKG_IS_STOCK_SU == 1 && M->CtrlInteger(QStringLiteral("IS_SOKO_STOCK")) == 1) {
                const int k = Calc.TradeKind(L.TRADE_SEQ);
                if (k != 2 && k != 4 && !M->CheckSokoMeisaiTrdSu(L.TRD_SU, L.Soko_List))
                    return fail(QStringLiteral("倉庫別の数量が入力されていません。\n[F3 倉庫内訳]を押下し倉庫別の数量を入力してください。"),
                                edtSuu, 250);
            }
        }
        if (L.KIND == 6 && Slip_Rec.TRD_YMD < 20150401) {
            ErrorMessage(QStringLiteral("「事業区分」が「不動産」の明細が存在します。\n「納品日」が平成２７年３月３１日以前（※）の場合、"
                                        "「事業区分」に「不\n動産」は選択できません。\n\r\n\r※「不動産」（簡易課税制度における第６種事業）は、"
                                        "平成２７年４月１日\n　以後に開始する課税期間から適用されます。ただし、経過措置もあるため、\n"
                                        "　詳細は、会計事務所にお問合せください。"),
                         {dbkOk}, dbkOk, 983);
            return false;
        }
        // Catches both directions: a business kind on a line that takes none, and a missing one on
        // a line that needs it.
        if ((L.KIND != 0) != Calc.KindApplies(L))
            return fail(QStringLiteral("事業区分が正しくありません。"), cbxTrade);
        if (TSalesSlipCalc::IsTaxableDomestic(L, Slip_Rec) && M->SearchZeiNo(L.CMTX_RIT) == 0) {
            if (!badRates.contains(L.CMTX_RIT))
                badRates << L.CMTX_RIT;
            if (firstBad < 0)
                firstBad = i;
        }
    }
    if (!badRates.isEmpty()) {
        std::sort(badRates.begin(), badRates.end());
        QString list;
        for (Currency r : badRates)
            list += QStringLiteral("・") + FormatFloat(QStringLiteral("0.0%"), r.ToDouble()).rightJustified(5) + QStringLiteral("\n");
        const int menuNo = TLK_EXEINFO.Edition == 4 ? 54 : 44;
        ErrorMessage(QStringLiteral("以下の税率は使用できません。\n%1\n上記税率を使用する場合は、「基本情報」タブ「%2」で\n"
                                    "税率テーブルに上記税率を登録してください。")
                         .arg(list, QStringLiteral("%1 %2").arg(menuNo).arg(QStringLiteral("消費税情報"))),
                     {dbkOk}, dbkOk, 974);
        PreControl = IsGoodsSlip() ? static_cast<TWinControl*>(edtTekiyo) : static_cast<TWinControl*>(edtGak);
        GoToGrid();
        GridCtrl->SetCellPos(1, firstBad);
        return false;
    }
    int errIdx = -1;
    if (IsGoodsSlip() && !M->CheckSokoMeisaiExist(Slip_Rec, MList, errIdx)) {
        ErrorMessage(QStringLiteral("倉庫別の数量が入力されていません。\n[F3 倉庫内訳]を押下し倉庫別の数量を入力してください。"),
                     {dbkOk}, dbkOk, 251);
        PreControl = edtSuu;
        GoToGrid();
        GridCtrl->SetCellPos(1, std::max(errIdx, 0));
        return false;
    }
    for (Currency v : {Slip_Rec.SOTO_TRD_GAK, Slip_Rec.UTI_TRD_GAK, Slip_Rec.TRD_GAK}) {
        if (!M->CheckGak(v)) {
            ShowMsg(QStringLiteral("伝票合計の金額が有効桁数を超えています。"), 2, 1);
            edtCstmCD->SetFocus();
            return false;
        }
    }
    // These come last because CheckOverdue may ask a question, which should not be put for a slip
    // that fails another test. A refusal there skips the credit test.
    if (!CheckOverdue() || !CheckCredit()) {
        edtCstmCD->SetFocus();
        return false;
    }
    return true;
}

// Returns false only if a balance no longer fits its digits. Going over the credit limit is
// reported, but the slip may still be stored. The balances are those of the customer billed, which
// is the slip's own customer when BIL_CSTM_CD is 0.
bool TFMQBIPSLIP1::CheckCredit()
{
    if (Slip_Rec.KND_DENPYO_INP != 2 || IsMinusSlip())
        return true;
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    const int bil = Slip_Rec.BIL_CSTM_CD > 0 ? Slip_Rec.BIL_CSTM_CD : Slip_Rec.CSTM_CD;
    TFDQuery* q = nullptr;
    if (!M->GetQuery_Toku(bil, q))
        return true;
    const Currency zan = SlipCol_Gak(q, "TODAY_ZAN");
    const Currency drf = SlipCol_Gak(q, "TODAY_DRF_ZAN");
    Currency a = zan + Slip_Rec.TRD_GAK;
    if (!M->CheckZan(a)) {
        ShowMsg(QStringLiteral("%1が有効桁数を超えています。").arg(QStringLiteral("売掛金残高")), 2, 1);
        return false;
    }
    Currency b = zan + drf + Slip_Rec.TRD_GAK;
    if (!M->CheckZan(b)) {
        ShowMsg(QStringLiteral("%1が有効桁数を超えています。").arg(QStringLiteral("債権残高")), 2, 1);
        return false;
    }
    const Currency limit = SlipCol_Gak(q, "MAX_SAIKEN_GAK");
    if (M->CtrlInteger(QStringLiteral("IS_SAIKEN_MSG")) == 1 && SlipCol_Int(q, "IS_MAX_SAIKEN_MSG") == 1
        && limit != Currency()) {
        // For an edited slip the old amount is taken out, since the balance already includes it.
        // With balances of 700,000 and 100,000 and a slip of 300,000 the result is 1,100,000, and
        // a limit of 1,000,000 is exceeded by 100,000. If the slip was stored with 200,000 before,
        // the result is 900,000 and no message appears.
        Currency after = zan + drf + Slip_Rec.TRD_GAK;
        if (M->Mode == SMode_Edit && M->Get_OldCount() > 0)
            after -= M->Get_OldRec(0).TRD_GAK;
        if (after > limit) {
            auto line = [](const QString& T, Currency V) {
                return T + QString::asprintf("%14s", FormatFloat(QStringLiteral("#,0"), V.ToDouble()).toUtf8().constData());
            };
            ShowMsg(QStringLiteral("売上債権残高が与信限度額を超過しています。\r\r") + line(QStringLiteral("　　売上債権残高  　"), after)
                        + QStringLiteral("\r") + line(QStringLiteral("　　与信限度額      "), limit) + QStringLiteral("\r")
                        + line(QStringLiteral("　　超過額          "), after - limit),
                    2, 1);
        }
    }
    return true;
}

bool TFMQBIPSLIP1::CheckOverdue()
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    if (Slip_Rec.KND_DENPYO_INP != 2 || M->Mode != SMode_New || M->CtrlInteger(QStringLiteral("IS_TAIRYU_MSG")) != 1)
        return true;
    const int date = std::max(M->Get_LastYMD(true), TLK_EXEINFO.WorkYmd);
    const int bil = Slip_Rec.BIL_CSTM_CD > 0 ? Slip_Rec.BIL_CSTM_CD : Slip_Rec.CSTM_CD;
    const Currency amount = M->Get_TairyuGak(1, bil, date);
    if (amount <= Currency())
        return true;
    const QString text = QStringLiteral("売掛金の回収が滞留しています。\n処理を続けますか？\n\n")
                         + FormatFloat(QStringLiteral("滞留額：#,0  "), amount.ToDouble())
                         + FormatWareki(QStringLiteral("\"(\"gggze\"年\"zm\"月\"zd\"日 現在)\""), YmdToDate(date));
    // With messages suppressed nobody can agree to go on, so an overdue amount counts as a
    // refusal.
    if (DontDispMessage)
        return false;
    return WarningMessage(text, {dbkAbort, dbkContinue}, dbkAbort) == dmrContinue;
}

// Asks what to do when the slip falls into a period already billed to the customer. True lets the
// store go on, possibly with changed dates or with the billing history marked for update; false
// sends StoreSlip back to the entry.
bool TFMQBIPSLIP1::CheckBilledPeriod()
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    if (TLK_EXEINFO.PeerState() == 1 || !M->IsSetBilYotei(Slip_Rec))
        return true;
    const int last = Slip_Rec.WKT_BIL_LAST_PRT_YMD;
    // The later of trade date and billing date counts. With a last invoice of 20240131, a slip of
    // 20240205 passes, and so does one of 20240120 with billing date 20240229; one of 20240120
    // with billing date 0 goes on to the further tests.
    if (last < std::max(Slip_Rec.TRD_YMD, Slip_Rec.BIL_PRT_YOTEI_YMD))
        return true;
    const int bilCstm = Slip_Rec.BIL_CSTM_CD > 0 ? Slip_Rec.BIL_CSTM_CD : Slip_Rec.CSTM_CD;
    // A stored slip that was already on an invoice of the same billed customer is not questioned
    // again. If the billed customer changed, the tests go on.
    if (M->Mode == SMode_Edit && !M->IsPast() && M->Get_OldCount() > 0) {
        const TSlip_Rec old = M->Get_OldRec(0);
        const int oldBil = old.BIL_CSTM_CD > 0 ? old.BIL_CSTM_CD : old.CSTM_CD;
        if (old.BIL_PRT_YMD > 0 && oldBil == bilCstm)
            return true;
    }
    TFDQuery* q = nullptr;
    if (M->GetQuery_BLRireki(bilCstm, last, q) && SlipCol_Int(q, "KND_NEED_PRT") == 2)
        return true;
    // A billing date not after the trade date is replaced by the calculated closing. If that
    // closing lies before the last invoice, the second dialog is used, which is given both dates.
    int yotei = Slip_Rec.BIL_PRT_YOTEI_YMD;
    if (Slip_Rec.TRD_YMD >= yotei) {
        int no = 0;
        yotei = M->Get_BIL_PRT_YOTEI_YMD(Slip_Rec.TRD_YMD, Slip_Rec, no);
    }
    int pattern = 0;
    Word r = 0;
    if (yotei < last) {
        std::unique_ptr<TFMQBMsgCheckBil2> d(new TFMQBMsgCheckBil2(this));
        r = d->Execute1(QStringLiteral("UR"), Slip_Rec.TRD_YMD, yotei, last, bilCstm, pattern);
    } else {
        std::unique_ptr<TFMQBMsgCheckBil> d(new TFMQBMsgCheckBil(this));
        r = d->Execute1(QStringLiteral("UR"), Slip_Rec.TRD_YMD, bilCstm, pattern);
    }
    if (r != 13)
        return false;
    if (pattern == 1)
        Slip_Rec.WK_UPDATE_BLRIREKI = true;
    else
        ChangeDueDates(pattern == 2);
    return true;
}

// Settles the values that are stored but not typed: billing and due dates, the child flag and the
// fixed fields of the lines. It works on the screen's copy, so CopyOutTo must come after it for
// the model to receive them.
void TFMQBIPSLIP1::FinishSlipFields()
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    if (M->IsSetBilYotei(Slip_Rec)) {
        // "As agreed" (0) is on or before the trade date too: the slip is
        // billed by the first closing from its trade date on. Left at 0 it
        // would belong to no invoice.
        if (Slip_Rec.BIL_PRT_YOTEI_YMD <= Slip_Rec.TRD_YMD)
            Slip_Rec.BIL_PRT_YOTEI_YMD = Slip_Rec.TRD_YMD;
    } else {
        Slip_Rec.BIL_PRT_YOTEI_YMD = 0;
    }
    if (M->IsSetRcvYotei(Slip_Rec)) {
        // A due date before the trade date, 0 included, is calculated. The billing date may just
        // have been set to the trade date above, which is no closing date, so the real closing is
        // fetched first and the due date is derived from it.
        if (Slip_Rec.RCV_PAY_YOTEI_YMD < Slip_Rec.TRD_YMD) {
            int no = 0;
            int bil = Slip_Rec.BIL_PRT_YOTEI_YMD;
            if (Slip_Rec.TRD_YMD >= bil)
                bil = M->Get_BIL_PRT_YOTEI_YMD(Slip_Rec.TRD_YMD, Slip_Rec, no);
            Slip_Rec.RCV_PAY_YOTEI_YMD = M->Get_RCV_PAY_YOTEI_YMD(bil, Slip_Rec);
        }
    } else {
        Slip_Rec.RCV_PAY_YOTEI_YMD = 0;
    }
    Slip_Rec.IS_CHILD = Slip_Rec.CSTM_CD != Slip_Rec.BIL_CSTM_CD && Slip_Rec.BIL_CSTM_CD > 0 ? 1 : 0;
    if (IsMinusSlip())
        return;
    for (int i = 0; i < MList->Count(); ++i) {
        TMeisai_Rec L = MeisaiList_Get(MList, i);
        L.TRADE_TYPE = Calc.TradeType(L.TRADE_SEQ);
        L.KND_REC = 1;
        L.QB_WTAX = M->GetQBWTax(Slip_Rec.WKT_IS_JAPAN, L.KND_KAZEI);
        L.DC_REAL_CD = 0;
        L.CC_REAL_CD = 0;
        MeisaiList_Update(MList, i, L);
    }
}

// Writes the working slip and its lines into entry Idx of the model's list.
void TFMQBIPSLIP1::CopyOutTo(TDMQBPRMSLIP* Model, int Idx)
{
    // Assigning Slip_Rec also overwrites the list pointers. The entry's own lists are therefore
    // held and put back, and the lines are copied into them; otherwise the model's entry and the
    // screen would share one list.
    TSlip_Rec target = Model->GetSlipRec(Idx);
    TObj_List* lines = target.Meisai_List;
    TObj_List* bills = target.Tegata_List;
    target = Slip_Rec;
    target.Meisai_List = lines;
    target.Tegata_List = bills;
    MeisaiList_Copy(MList, lines);
    Model->UpdateSlipRec(Idx, target);
}

// Chooses the model's store call; the first match wins, so a slip opened through FKnd_ReadData
// goes its own way whatever the mode. A slip with KND_UPD_DEL 5 is not sent yet: true lets
// AfterStore go on to the corrected slip that follows it.
bool TFMQBIPSLIP1::PostSlip()
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    if (Slip_Rec.KND_UPD_DEL == 5)
        return true;
    return CallStore([this, M] {
        if (FKnd_ReadData > 0)
            return M->Call_ReadSlipCR();
        if (M->IsPast())
            return M->Call_PastRN();
        if (M->Mode == SMode_New)
            return M->Call_SlipRN();
        return M->Call_SlipCR();
    });
}

// FStoring keeps a second call from entering while the first runs, for instance from a key pressed
// during a dialog. The guard lowers it on each way out, exceptions included. In between it is
// lowered by hand while CheckSlip runs, and raised again once the slip has passed.
void TFMQBIPSLIP1::StoreSlip()
{
    if (FStoring)
        return;
    FStoring = true;
    struct Guard {
        bool& F;
        ~Guard() { F = false; }
    } guard{FStoring};
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    if (IsUseGoodsDict)
        DropEmptyDictLines();
    FStoring = false;
    if (!CheckSlip())
        return;
    FStoring = true;
    if (!CheckBilledPeriod()) {
        FocusControl(FirstInputItem());
        return;
    }
    // The print pattern chosen in the dialog. It stays 0 for a slip with KND_UPD_DEL 5, which
    // skips the dialog, and 0 prints nothing.
    int pattern = 0;
    if (Slip_Rec.KND_UPD_DEL == 5) {
        // The minus slip is dated the day the error was found: with another
        // rate table than the stored slip's, the corrected slip's lines keep
        // their rates, and the question leans to Cancel.
        bool taxed = false;
        for (int i = 0; i < MList->Count() && !taxed; ++i)
            taxed = TSalesSlipCalc::IsTaxableDomestic(MeisaiList_Get(MList, i), Slip_Rec);
        const bool changed = TaxTableDiffersFromStored(Slip_Rec.TRD_YMD, taxed);
        if (ShowMsg(CorrectionFollowsText(changed, IsGoodsSlip()), kBtnOkCancel, changed ? Word(dbkCancel) : kDefOk)
            != static_cast<int>(dmrOk)) {
            FocusControl(FirstInputItem());
            return;
        }
    } else {
        int r = 0;
        if (QBIPSLIP1Hooks().AfterSlip) {
            r = QBIPSLIP1Hooks().AfterSlip(this, Slip_Rec.CSTM_CD, Slip_Rec.KND_DENPYO_INP, M->Mode == SMode_New, pattern);
        } else {
            std::unique_ptr<TFMQBMsgAfterSlip> f(new TFMQBMsgAfterSlip(this));
            // The delivery-note style choice starts at the customer's layout.
            f->LK_CstmCD = Slip_Rec.CSTM_CD;
            r = f->Execute(Slip_Rec.KND_DENPYO_INP, M->Mode == SMode_New, pattern);
        }
        if (r == 0) {
            FocusControl(FirstInputItem());
            return;
        }
        // Result 27 leaves without storing, yet takes the same way on as a stored slip, so the
        // screen starts afresh. Result 0 above goes back to the entry with the slip as it is.
        if (r == 27) {
            AfterStore();
            return;
        }
    }
    if (M->Mode == SMode_Edit && Slip_Rec.EST_SEQ > 0 && M->Get_OldCount() > 0) {
        const TSlip_Rec old = M->Get_OldRec(0);
        if (old.CSTM_CD != Slip_Rec.CSTM_CD || old.TANTO_CD != Slip_Rec.TANTO_CD || old.TRD_YMD != Slip_Rec.TRD_YMD)
            ShowMsg(QStringLiteral("計上元の見積書には反映されません。\r該当する見積書についても同様に訂正してください。"), 2, 1);
    }
    Calc.SpreadSlipTax();
    // The minus slip takes the goods group from the stored lines, matched by position, whatever
    // the working lines hold now. It must be done before CopyOutTo, which hands the lines to the
    // model.
    if (IsMinusSlip() && M->Get_OldCount() > 0) {
        const TSlip_Rec old = M->Get_OldRec(0);
        for (int i = 0; old.Meisai_List && i < MList->Count() && i < old.Meisai_List->Count(); ++i) {
            TMeisai_Rec L = MeisaiList_Get(MList, i);
            L.GOODS_GR = MeisaiList_Get(old.Meisai_List, i).GOODS_GR;
            MeisaiList_Update(MList, i, L);
        }
    }
    FinishSlipFields();
    CopyOutTo(M, SlipIndex);
    HoldForStore(pnlForm, true);
    bool ok = false;
    try {
        ok = PostSlip();
        if (ok && pattern != 0)
            M->Call_Print(pattern);
    } catch (const std::exception& e) {
        ok = false;
        ErrorMessage(QString::fromUtf8(e.what()));
    }
    HoldForStore(pnlForm, false);
    if (!ok) {
        // The slip stays on screen as typed; the store has said why.
        SetEntryFunctionKeys();
        edtNo->SetFocus();
        IsLastKakunin = false;
        FocusControl(FirstInputItem());
        return;
    }
    // Must come before AfterStore, which changes SlipIndex and in most cases clears the list it
    // points into.
    QBTellStoredSlipNo(DMQBPRMSlip, FixedToStr(Slip_Rec.SLIP_NO), SlipIndex);
    AfterStore();
}

// Prepares what the screen shows next and restarts it: it closes for FKnd_ReadData 2, moves to the
// corrected slip after a minus slip, displays an edited slip, or begins a new one. Mode, SlipIndex
// and the model's list must be settled before InitSlip, which starts from them.
void TFMQBIPSLIP1::AfterStore()
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    if (FKnd_ReadData == 2) {
        Close();
        return;
    }
    // The minus slip stays in the model's list as entry 0 and the corrected slip becomes entry 1.
    // The list is not cleared here, unlike in the other branches, because the minus slip has not
    // been stored yet.
    if (Slip_Rec.KND_UPD_DEL == 5) {
        M->MakeNewSlip(Slip_Rec.KND_DENPYO_INP);
        SlipIndex = 1;
    } else if (M->Mode == SMode_Edit) {
        // With history kept the corrected slip has a new id: show that one.
        M->TakeStoredSlipId();
        M->Mode = SMode_Disp;
        SlipIndex = 0;
        M->ClearSlipList();
    } else {
        // The next new slip starts with this slip's date and customer; a slip without a date
        // leaves Init_YMD alone.
        if (Slip_Rec.TRD_YMD > 0)
            M->Init_YMD = Slip_Rec.TRD_YMD;
        SV_CSTM_CD = Slip_Rec.CSTM_CD;
        SlipIndex = 0;
        M->ClearSlipList();
    }
    // Lowered by hand because the restart below still runs inside StoreSlip, whose guard would
    // lower it only after the new slip had been started.
    FStoring = false;
    edtNo->SetFocus();
    InitSlip();
    StartSequence();
}

// Lines are dropped from MList and OldList together, so that the same index still means the same
// line in both. If none was dropped, the defaults and the display are left alone.
void TFMQBIPSLIP1::DropEmptyDictLines()
{
    if (!DropEmptyLines(MList, OldList))
        return;
    ApplySlipDefaults();
    DispSlip();
    GridCtrl->RefreshAll();
    // The cursor keeps its line; the view goes back to the slip's top.
    sgrMeisai->SetTopRow(0);
}

// ---- closing -------------------------------------------------------------------------


void TFMQBIPSLIP1::FormClose(TObject* Sender, TCloseAction& Action)
{
    // A closed slip is no longer typed, though a controller may free the
    // screen only later.
    ReleaseSlipPartners();
    qryDispSlip->Close();
    TFMWGPR_011::FormClose(Sender, Action);
    // A modeless screen frees itself; under a controller it waits until the
    // controller heard of the close. Freeing is what tells the slip display
    // controller (and through it the caller's list) that the slip is done.
    if (!IsShowModal())
        Action = TCloseAction::caFree;
}

// ---- the trade import's entries ------------------------------------------------------

void TFMQBIPSLIP1::Init_PUB()
{
    ResetEntryState();
    PreControl = nullptr;
}

// Calculates an imported slip without user entry: entry Idx is loaded into the working slip, its
// lines and tax are calculated, and the result is written back. The snapshot is taken before the
// calculation and so holds the values as imported. IsImport is up only while Calc works, so later
// calculations are ordinary ones.
void TFMQBIPSLIP1::SetTotal_PUB(int Idx, TDMQBPRMSLIP* Model)
{
    TakeImportModel(Model);
    SlipIndex = Idx;
    LoadSlipFromModel();
    MeisaiList_Copy(MList, OldList);
    Old_Rec = Slip_Rec;
    Calc.IsImport = true;
    Calc.RecalcLines(-1);
    Calc.SpreadSlipTax();
    Calc.IsImport = false;
    CopyOutTo(Model, Idx);
}

// Loads the entry anew instead of relying on what SetTotal_PUB left in the working slip, fills in
// the stored fields through FinishSlipFields as StoreSlip does, and writes the entry back. Without
// the last step the model would keep the entry as it was.
void TFMQBIPSLIP1::BeforeUpdate_PUB(int Idx, TDMQBPRMSLIP* Model)
{
    TakeImportModel(Model);
    SlipIndex = Idx;
    LoadSlipFromModel();
    Calc.IsImport = true;
    FinishSlipFields();
    Calc.IsImport = false;
    CopyOutTo(Model, Idx);
}
