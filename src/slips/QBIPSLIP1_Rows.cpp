// The sales slip screen: set goods (their member lines, quantities and
// trades), the line menu (move, copy, paste, insert, delete), the copy of
// the previous line and the goods lines of the list pattern.
#include "slips/QBIPSLIP1.h"

#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/QBTextUtils.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"
#include "slips/TDMQBPRMSLIP.h"

#include <QApplication>
#include <QMenu>
#include <memory>

namespace {

// The quantity cut to the goods' decimals (truncated).
Currency CutToKeta(Currency V, int Keta)
{
    if (Keta < 0 || Keta >= 4)
        return V;
    std::int64_t step = 1;
    for (int i = Keta; i < 4; ++i)
        step *= 10;
    return Currency::FromRaw(V.Raw() / step * step);
}

// A set member takes quantity Su, it and each of its warehouse rows cut to
// the member's quantity decimals. The rows keep their own quantities: a
// breakdown that no longer adds up is the user's to mend, and the store
// says so.
void CutMemberQuantity(TMeisai_Rec& Member, Currency Su)
{
    const int keta = Member.WKG_UR_SURYO_KETA;
    Member.TRD_SU = CutToKeta(Su, keta);
    Member.WK_IS_SUURYO = true;
    for (int i = 0; Member.Soko_List && i < Member.Soko_List->Count(); ++i) {
        TSokoMeisai_Rec r = *static_cast<const TSokoMeisai_Rec*>(Member.Soko_List->ItemPtr(i));
        r.TRD_SU = CutToKeta(r.TRD_SU, keta);
        Member.Soko_List->Update(i, &r);
    }
}

} // namespace

// ---- set goods ---------------------------------------------------------------------------

void TFMQBIPSLIP1::DissolveSet(int Index)
{
    const int head = SetHeadOf(Index);
    if (head < 0)
        return;
    ReleaseSetLines(MList, head, true);
}

void TFMQBIPSLIP1::ExpandSetGoods(int HeadIndex)
{
    if (!RowHasLine(HeadIndex))
        return;
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    TMeisai_Rec head = MeisaiList_Get(MList, HeadIndex);
    if (head.KND_SET_GOODS != 1)
        return;
    // The rows are read first: the goods information below uses the
    // model's cached queries.
    std::vector<TSetPart> parts;
    ReadSetParts(head.GOODS_SEQ, parts);
    const bool headReturn = Calc.TradeKind(head.TRADE_SEQ) == 3;
    for (const TSetPart& p : parts) {
        TMeisai_Rec m{};
        m.KND_KAZEI = 1;
        m.CMTX_RIT = Currency::FromRaw(999000);
        M->SetInfo_GoodsBySEQ(p.Seq, m, true);
        m.WKS_GOODS_SU = p.Su;
        m.KND_SET_GOODS = 2;
        m.TRADE_SEQ = headReturn ? head.TRADE_SEQ : Calc.DefaultTradeSeq(m);
        m.KND_KAZEI = m.WKG_KND_UR_KAZEI;
        if (!IsUseGoodsDict)
            CutMemberQuantity(m, p.Su);
        PutLine(MList, -1, m);
    }
    ApplySetPriceDefinition(HeadIndex);
}

void TFMQBIPSLIP1::ApplySetPriceDefinition(int HeadIndex)
{
    if (HeadIndex < 0) {
        for (int i = 0; i < MList->Count(); ++i)
            if (MeisaiList_Get(MList, i).KND_SET_GOODS == 1)
                ApplySetPriceDefinition(i);
        return;
    }
    if (!RowHasLine(HeadIndex))
        return;
    const TMeisai_Rec head = MeisaiList_Get(MList, HeadIndex);
    if (head.KND_SET_GOODS != 1)
        return;
    // The set's price definition: 2 prices the members only, 1 the set
    // line only. After an estimate copy only the purchase prices follow it.
    auto clearPrices = [this](int Index) {
        TMeisai_Rec l = MeisaiList_Get(MList, Index);
        if (!IsCopyEstm) {
            l.TRD_PRC1 = Currency();
            l.TRD_GAK = Currency();
            l.WK_IS_URI_PRC = true;
        }
        l.TRD_PRC2 = Currency();
        l.WK_IS_SI_PRC = true;
        MeisaiList_Update(MList, Index, l);
    };
    if (head.WKG_KND_SET_GOODS_PRC_DEF == 2) {
        clearPrices(HeadIndex);
    } else if (head.WKG_KND_SET_GOODS_PRC_DEF == 1) {
        for (int i = HeadIndex + 1; i < MList->Count() && MeisaiList_Get(MList, i).KND_SET_GOODS == 2; ++i)
            clearPrices(i);
    }
}

void TFMQBIPSLIP1::SpreadSetQuantity(int HeadIndex)
{
    if (!RowHasLine(HeadIndex))
        return;
    const TMeisai_Rec head = MeisaiList_Get(MList, HeadIndex);
    if (head.KND_SET_GOODS != 1)
        return;
    ForSetMembers(MList, HeadIndex, [this, &head](TMeisai_Rec& m) {
        const int k = Calc.TradeKind(m.TRADE_SEQ);
        if (k == 2 || k == 4)
            return;
        CutMemberQuantity(m, Currency::FromRaw(head.TRD_SU.Raw() * m.WKS_GOODS_SU.Raw() / 10000));
    });
}

void TFMQBIPSLIP1::SpreadSetTrade(int HeadIndex)
{
    if (!RowHasLine(HeadIndex))
        return;
    const TMeisai_Rec head = MeisaiList_Get(MList, HeadIndex);
    ForSetMembers(MList, HeadIndex, [&head](TMeisai_Rec& m) {
        m.TRADE_SEQ = head.TRADE_SEQ;
        StrToFixed(m.WK_TRADE_WTAX, 3, QString());
    });
}

// ---- line operations --------------------------------------------------------------------

void TFMQBIPSLIP1::ShowLineMenu(const QPoint* At)
{
    if (!DMQBPRMSlip || DMQBPRMSlip->Mode == SMode_Disp)
        return;
    const int row = CurrentRow();
    const bool line = RowHasLine(row);
    const bool enabled[5] = {line, line, FCopyMode != 0, line, line};
    QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : sgrMeisai;
    OfferLineMenu(enabled, At ? *At : at->mapToGlobal(QPoint(10, 10)), false, QBIPSLIP1Hooks().LineMenu);
}

void TFMQBIPSLIP1::PasteLine()
{
    const int target = CurrentRow();
    if (FCopyMode == 0 || !RowHasLine(FCopyRow) || target < 0 || target > MList->Count())
        return;
    if (!LeaveFieldForLineOp())
        return;
    GridCtrl->SetEditMode(false);
    const int at = PasteMarkedLine(OldList, target);
    ApplySlipDefaults();
    DispTotals();
    GridCtrl->SetEditMode(true);
    GridCtrl->RefreshAll();
    sgrMeisai->SetFocus();
    GridCtrl->SetCellPos(1, at);
}

void TFMQBIPSLIP1::CopyPreviousLine()
{
    const int row = CurrentRow();
    if (row <= 0 || RowHasLine(row) || row != MList->Count())
        return;
    QWidget* from = ActiveField();
    TMeisai_Rec above{};
    MeisaiRec_Copy(MeisaiList_Get(MList, row - 1), above);
    if (!IsGoodsSlip())
        above.Soko_List->Clear();
    GridCtrl->SetEditMode(false);
    PutLine(MList, -1, above);
    PutLine(OldList, -1, above);
    MeisaiRec_FreeLists(above);
    MeisaiRec_FreeLists(CurrRec);
    CurrRec = TMeisai_Rec{};
    MeisaiRec_Copy(MeisaiList_Get(MList, row), CurrRec);
    CurrSokoList->Clear();
    for (int i = 0; CurrRec.Soko_List && i < CurrRec.Soko_List->Count(); ++i)
        CurrSokoList->Add(CurrRec.Soko_List->ItemPtr(i));
    PreControl = dynamic_cast<TWinControl*>(from);
    ApplySlipDefaults();
    DispTotals();
    GridCtrl->SetEditMode(true);
    GridCtrl->RefreshAll();
    sgrMeisai->SetFocus();
    GridCtrl->SetCellPos(1, row);
}

// ---- the list pattern's goods -----------------------------------------------------------

void TFMQBIPSLIP1::AddListedGoods(const QStringList& Seqs)
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    for (const QString& s : Seqs) {
        bool ok = false;
        const int seq = s.trimmed().toInt(&ok);
        if (!ok || seq <= 0)
            continue;
        TMeisai_Rec l{};
        l.KND_KAZEI = 1;
        l.CMTX_RIT = Currency::FromRaw(999000);
        M->SetInfo_GoodsBySEQ(seq, l, true);
        if (FixedToStr(l.GOODS_CD).isEmpty())
            continue; // no such goods any more
        l.TRADE_SEQ = Calc.DefaultTradeSeq(l);
        l.KND_KAZEI = l.WKG_KND_UR_KAZEI;
        const int k = Calc.TradeKind(l.TRADE_SEQ);
        if (l.WKG_IS_SET_GOODS == 1 && k != 2 && k != 4)
            l.KND_SET_GOODS = 1;
        const int at = PutLine(MList, -1, l);
        if (l.KND_SET_GOODS == 1)
            ExpandSetGoods(at);
    }
    // The lines take their prices; then the sets' price definitions clear
    // what the set does not price, and the slip follows.
    ApplySlipDefaults();
    ApplySetPriceDefinition(-1);
    ApplySlipDefaults();
    GoodsList.clear();
}
