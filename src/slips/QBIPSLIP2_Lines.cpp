// The lines of the purchase slip screen: the grid, the line being edited,
// its fields with their checks and look-ups, the stock warning and the
// tax-amount dialog.
#include "slips/QBIPSLIP2.h"

#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "masters/QBIPSURYOBYSOKO.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"
#include "slips/QBIPSlipCMTX.h"
#include "slips/QBIPSuryo.h"
#include "slips/QBMsgStockCheck.h"
#include "slips/QBSlipDialogHooks.h"
#include "slips/TDMQBPRMSLIP.h"

#include <QColor>
#include <algorithm>
#include <QFontInfo>
#include <QLocale>
#include <QPalette>
#include <QTimer>

void TFMQBIPSLIP2::LoadLine(int ARow, bool /*IsNew*/)
{
    const bool line = RowHasLine(ARow);
    TMeisai_Rec L{};
    if (line) {
        L = MeisaiList_Get(Calc.MList, ARow);
    } else {
        L.KND_KAZEI = 1;
        L.CMTX_RIT = Currency(99.9);
    }
    L.Soko_List = nullptr;
    CurrRec.Assign(L);
    if (line) {
        // The working copy takes its own copy of the warehouse lines.
        const TMeisai_Rec stored = MeisaiList_Get(Calc.MList, ARow);
        MeisaiRec_Copy(stored, CurrRec.Rec());
    }
    // The trade combo: the selectable kinds and a blank item; a line whose
    // kind is no longer selectable still shows it.
    TradeSeqList.clear();
    QStringList items;
    for (const TSire2TradeKind& t : Calc.Trades)
        if (t.Selectable()) {
            items << t.TRADE_SNM;
            TradeSeqList << t.TRADE_SEQ;
        }
    items << QString();
    TradeSeqList << 0;
    if (CurrRec->TRADE_SEQ != 0 && !TradeSeqList.contains(CurrRec->TRADE_SEQ)) {
        items << DMQBPRMSlip->GetTradeSNM(CurrRec->TRADE_SEQ);
        TradeSeqList << CurrRec->TRADE_SEQ;
    }
    cbxTrade->SetItems(items);
    ColourLinePanel(ARow);
    lblStockGyo->SetCaption(QStringLiteral("%1行目").arg(ARow + 1, 2));
    ShowCurrMeisai();
    SetFieldEnabled();
}

void TFMQBIPSLIP2::ShowCurrMeisai()
{
    const TMeisai_Rec& L = CurrRec.Rec();
    // A line without a trade kind (the new row) shows the blank item: Enter
    // on it ends the lines, a digit or the arrows pick a kind.
    cbxTrade->SetItemIndex(TradeSeqList.indexOf(L.TRADE_SEQ));
    cbxKazei->SetItemIndex(L.KND_KAZEI == 1 ? 0 : L.KND_KAZEI == 0 ? 1 : L.KND_KAZEI == 2 ? 2 : -1);
    edtGoodsCD->SetText(FixedToStr(IsDispMode() ? L.INP_GOODS_CD : L.GOODS_CD));
    edtGoodsNM->SetText(FixedToStr(L.GOODS_NM));
    edtGoodsType->SetText(FixedToStr(L.GOODS_TYPE));
    edtUnit->SetText(FixedToStr(L.GOODS_UNIT));
    SetQuantityDecimals(edtSuu, L.WKG_SI_SURYO_KETA);
    SetPriceDecimals(edtPrice1, L.WKG_SI_PRICE_KETA, L.TRD_PRC1);
    if (L.TRD_SU == Currency())
        edtSuu->Clear();
    else
        edtSuu->SetAsCurrency(L.TRD_SU);
    if (L.TRD_PRC1 == Currency())
        edtPrice1->Clear();
    else
        edtPrice1->SetAsCurrency(L.TRD_PRC1);
    if (!RowHasLine(CurrentRow()) && !L.WK_IS_TRD_GAK)
        edtGak->Clear();
    else
        edtGak->SetAsCurrency(L.TRD_GAK);
    lblZeiGak->SetCaption(Calc.ShowsLineTax(L, Slip_Rec) ? QLocale(QLocale::English).toString(qint64(L.CMTX_GAK.ToDouble())) : QString());
    // Goods lines show the rate in the rate column below the price; amount
    // lines, which have no price, in the price's place, as their rows do.
    const bool goodsLine = Slip_Rec.KND_MEISAI_INP == 1;
    lblZeiRit->SetCaption(Calc.IsTaxable(L) && L.CMTX_RIT < Currency(99.9)
                              ? QStringLiteral("%1%2").arg(L.CMTX_RIT.ToDouble(), 0, 'f', 1)
                                    .arg(goodsLine ? QStringLiteral("%") : QStringLiteral("%   "))
                              : QString());
    lblZeiRit->move(lblZeiRit->x(), goodsLine ? lblPrcMark->y() : edtPrice1->y());
    // The reverse-charge mark in red, smaller than the line; the other marks
    // in the line's own face.
    if (Calc.IsReverseCharge(L)) {
        QFont small = lblPrcMark->parentWidget()->font();
        small.setPointSize(std::max(1, QFontInfo(small).pointSize() - 2));
        lblPrcMark->setFont(small);
        lblPrcMark->SetCaption(QStringLiteral("外税(特定課税)"));
        lblPrcMark->setStyleSheet(QStringLiteral("color:red;"));
    } else {
        lblPrcMark->setFont(QFont());
        lblPrcMark->SetCaption(Slip_Rec.KND_MEISAI_INP == 1 && L.KND_CMTX_SHIFT == 2 && L.TRD_PRC1 != Currency()
                                   ? QStringLiteral("内税")
                                   : QString());
        lblPrcMark->setStyleSheet(QString());
    }
    edtTekiyo->SetText(FixedToStr(L.MEISAI_OTLN));
    DispLineStock();
}

void TFMQBIPSLIP2::DispLineStock()
{
    const TMeisai_Rec& L = CurrRec.Rec();
    if (Slip_Rec.KND_MEISAI_INP == 1 && LineStockShown() && L.WKG_IS_STOCK_SU == 1)
        lblStock->SetCaption(QStringLiteral("%1 %2").arg(GridNumber(L.WKST_STOCK_SU, L.WKG_SI_SURYO_KETA),
                                                             FixedToStr(L.GOODS_UNIT)));
    else
        lblStock->SetCaption(QString());
}

void TFMQBIPSLIP2::UpdateCurrMeisai()
{
    const int row = CurrentRow();
    Calc.UpdateMeisaiIdx = row;
    TMeisai_Rec& L = CurrRec.Rec();
    const bool goods = Slip_Rec.KND_MEISAI_INP == 1;
    const QString code = FixedToStr(L.GOODS_CD);
    if (RowHasLine(row))
        KeepLine(Calc.MList, row, L, L.Soko_List);
    else if (L.TRADE_SEQ != 0 && (!goods || (!code.isEmpty() && code != QB_DELETED_GOODS_CD)))
        PutLine(Calc.MList, -1, L);
    ReCalcSlip();
    if (RowHasLine(row))
        MeisaiRec_Copy(MeisaiList_Get(Calc.MList, row), L);
    else
        Calc.ReCalcMeisai(row, L);
    Calc.UpdateMeisaiIdx = -1;
    ShowCurrMeisai();
    GridCtrl->RefreshAll();
    DspTotal();
}

void TFMQBIPSLIP2::GoToGrid(int Row)
{
    // The enlarged line area hides the header while the lines are edited.
    if (FMeisaiDispCnt == SLIP_DISP_12 && !FixDispHeader && IsDispHeaderPanel && !IsDispMode())
        SetHeaderShown(false);
    Row = std::clamp(Row, 0, Calc.MList->Count());
    if (GridCtrl->EditMode()) {
        TFMQBIPSlipFrame::GoToGrid(Row);
    } else if (!IsDispMode()) {
        // A minus slip's lines take no input: the row's line is only shown.
        sgrMeisai->SetRow(Row);
        LoadLine(Row, !RowHasLine(Row));
    }
}

QWidget* TFMQBIPSLIP2::EnterLineCell(int)
{
    // A row without a trade kind (the new row) starts at the trade kind;
    // otherwise the field remembered by an error, a row move or a row
    // operation, or on a new slip's goods line the field after the goods
    // (name or unit when the settings start the lines there), else the
    // trade kind.
    QWidget* pre = FPreControl;
    FPreControl = nullptr;
    if (CurrRec->TRADE_SEQ == 0)
        return cbxTrade;
    if (pre && pnlLine->isAncestorOf(pre) && CanEnterField(pre))
        return pre;
    if (CurrRec->TRADE_SEQ != 0 && Slip_Rec.KND_MEISAI_INP == 1 && IsNewMode()
        && !FixedToStr(CurrRec->GOODS_CD).isEmpty()) {
        const int first = DMQBPRMSlip->CtrlInteger(QStringLiteral("KND_FIRST_INP_MEISAI2"));
        QWidget* named = first == 2 ? static_cast<QWidget*>(edtGoodsNM)
                         : first == 3 ? static_cast<QWidget*>(edtUnit)
                                      : static_cast<QWidget*>(edtGoodsCD);
        QWidget* n = FirstGoodsLineField(first, edtGoodsCD, edtGoodsNM, edtUnit);
        if (n != named)
            return n;
    }
    return cbxTrade;
}

void TFMQBIPSLIP2::DeleteLine(int Row)
{
    // The field being edited is stored first; a field that keeps the focus
    // stops the deletion.
    if (Row >= Calc.MList->Count() || !CommitField())
        return;
    if (ConfirmMsg(QStringLiteral("%1を削除しますか？").arg(QStringLiteral("%1行目").arg(Row + 1)), true, true)
        != static_cast<Word>(dmrYes)) {
        GoToGrid(Row);
        return;
    }
    FCopyMode = 0;
    FCopyRow = -1;
    MeisaiList_Delete(Calc.MList, Row);
    if (Row < Calc.OldList->Count())
        MeisaiList_Delete(Calc.OldList, Row);
    ReCalcSlip();
    DspHeader();
    GoToGrid(Row);
}

void TFMQBIPSLIP2::CheckStock()
{
    TMeisai_Rec& L = CurrRec.Rec();
    Currency old;
    if (DMQBPRMSlip->Mode == SMode_Edit && DMQBPRMSlip->Get_OldCount() > 0) {
        const TSlip_Rec o = DMQBPRMSlip->Get_OldRec(0);
        if (o.Meisai_List && CurrentRow() < o.Meisai_List->Count()) {
            const TMeisai_Rec ol = MeisaiList_Get(o.Meisai_List, CurrentRow());
            old = Calc.KndTrade(ol.TRADE_SEQ) == 1 ? ol.TRD_SU : -ol.TRD_SU;
        }
    }
    const int w = Calc.StockWarning(L, old);
    if (w > 0) {
        TFMQBMsgStockCheck dlg(this);
        dlg.Execute(2, w, FixedToStr(L.GOODS_CD), L.WKST_STOCK_SU);
    }
}

bool TFMQBIPSLIP2::OpenSokoBreakdown(bool* Changed)
{
    const auto& hook = QBSlipDialogHooks().SuryoBySokoIP;
    TMeisai_Rec& L = CurrRec.Rec();
    if (Changed)
        *Changed = false;
    if (!hook) {
        QBSlipDialogMissing(QStringLiteral("倉庫内訳"));
        return false;
    }
    if (!L.Soko_List)
        L.Soko_List = NewSokoList();
    const bool issue = Calc.KndTrade(L.TRADE_SEQ) == 3;
    TMeisai_Rec line = L;
    line.TRD_SU = edtSuu->AsCurrency();
    const auto before = SokoMeisaiSplit(L.Soko_List, issue);
    const int r = hook(this, TColor(HeadColor()), issue ? srSireMod : srSire, line, L.Soko_List, IsNewMode(),
                       IsInp_BaraSu);
    if (r != 13)
        return false;
    // The breakdown is taken; a quantity typed and not yet left stays in
    // its field, for the field's own exit to take.
    const QString typed = edtSuu->Text();
    UpdateCurrMeisai();
    edtSuu->SetText(typed);
    if (Changed)
        *Changed = SokoMeisaiSplit(L.Soko_List, issue) != before;
    return true;
}

bool TFMQBIPSLIP2::OpenTaxDialog()
{
    TFMQBIPSlipCMTX dlg(this);
    const QPoint p = edtGak->mapToGlobal(QPoint(edtGak->width(), 0));
    TMeisai_Rec L = CurrRec.Rec();
    if (dlg.Exeucte(DMQBPRMSlip, Slip_Rec, L, p, DspFlg_Zeiritu) != 13)
        return false;
    CurrRec.Rec().CMTX_GAK = L.CMTX_GAK;
    CurrRec.Rec().CMTX_RIT = L.CMTX_RIT;
    CurrRec.Rec().WK_CMTX_NO = L.WK_CMTX_NO;
    UpdateCurrMeisai();
    return true;
}

void TFMQBIPSLIP2::GoodsCDExit()
{
    TMeisai_Rec& L = CurrRec.Rec();
    if (LastKey() == VK_F1) {
        edtGoodsCD->SetText(OldValue.toString());
        return;
    }
    QString typed = edtGoodsCD->Text().trimmed();
    if (DMQB_MASTER && !typed.isEmpty()) {
        QString all;
        typed = DMQB_MASTER->ChangeAutoGoodsCD(typed, all);
        edtGoodsCD->SetText(typed);
    }
    TFDQuery* q = nullptr;
    const QString current = FixedToStr(L.GOODS_CD);
    const bool ok = !typed.isEmpty() && typed != QB_DELETED_GOODS_CD && DMQBPRMSlip->GetQuery_Goods(typed, q)
                    && (typed == current || DMQBPRMSlip->GetQuery_GoodsLink(typed, q));
    if (!ok) {
        edtGoodsCD->SetText(OldValue.toString());
        if (LastKey() == VK_RETURN)
            RefuseStay(edtGoodsCD);
        return;
    }
    const bool changed = typed != current;
    StrToFixed(L.GOODS_CD, 16, typed);
    StrToFixed(L.INP_GOODS_CD, 16, typed);
    DMQBPRMSlip->SetInfo_Goods(typed, L, changed);
    const int def = Calc.DefaultTradeSeq(L.WKG_SI_TRADE_NO);
    if (L.TRADE_SEQ == 0)
        L.TRADE_SEQ = def;
    if (changed) {
        const QString q3 = QStringLiteral("既に入力した%1と商品マスタに登録されている%1が異なっています。\n商品マスタに登録されている%1に変更しますか？");
        if (DMQBPRMSlip->CtrlInteger(QStringLiteral("IS_CHK_TRADE_SEQ")) == 1 && Calc.KndTrade(L.TRADE_SEQ) != 3
            && L.TRADE_SEQ != def
            && ConfirmMsg(q3.arg(QStringLiteral("取引区分")), true) == static_cast<Word>(dmrYes)) {
            L.TRADE_SEQ = def;
            L.WK_TRADE_WTAX[0] = 0;
        }
        if (DMQBPRMSlip->CtrlInteger(QStringLiteral("IS_CHK_KND_KAZEI")) == 1 && L.WKG_KND_SI_KAZEI != 0
            && L.WKG_KND_SI_KAZEI != 2 && L.WKG_KND_SI_KAZEI != L.KND_KAZEI
            && ConfirmMsg(q3.arg(QStringLiteral("課税区分")), true) == static_cast<Word>(dmrYes))
            L.KND_KAZEI = L.WKG_KND_SI_KAZEI;
    }
    UpdateCurrMeisai();
    DspHeader();
    SetFieldEnabled();
    ShowCurrMeisai();
    FocusNextAfter(edtGoodsCD);
}

void TFMQBIPSLIP2::WireLines()
{
    sgrMeisai->OnDrawCell = [this](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState) {
        DrawGridCell(ACol, ARow, Rect);
    };
    sgrMeisai->OnMouseUp = [this](TObject*, TMouseButton Button, TShiftState, int X, int Y) {
        if (Button == TMouseButton::mbLeft || Button == TMouseButton::mbRight)
            GridMouseUp(Button == TMouseButton::mbRight, X, Y,
                        sgrMeisai->mapToGlobal(QPoint(X, Y) + sgrMeisai->ClientOrigin()));
    };
    auto enter = [this](QWidget* W) { EnterField(W); };
    for (QWidget* w : QList<QWidget*>{cbxTrade, cbxKazei, edtGoodsCD, edtGoodsNM, edtGoodsType, edtUnit, edtSuu,
                                       edtPrice1, edtTekiyo})
        if (auto* e = dynamic_cast<TssEdit*>(w))
            e->OnEnter = [enter, w](TObject*) { enter(w); };
    edtSuu->OnEnter = [this](TObject*) {
        EnterField(edtSuu);
        // A goods sold by the case opens its breakdown at once while no
        // quantity is there yet (after the focus has settled).
        QTimer::singleShot(0, this, [this] {
            if (edtSuu->hasFocus() && CanEnterField(edtSuu) && CurrRec->TRD_SU == Currency()
                && CurrRec->IRI_SU != Currency() && edtSuu->Text().trimmed().isEmpty()) {
                edtSuu->SetText(QStringLiteral("0"));
                FieldF2(edtSuu);
                if (edtSuu->AsCurrency() == Currency())
                    edtSuu->Clear();
            }
        });
    };
    cbxTrade->OnEnter = [this](TObject*) { EnterField(cbxTrade); };
    cbxKazei->OnEnter = [this](TObject*) { EnterField(cbxKazei); };
    cbxTrade->OnExit = [this](TObject*) {
        const int i = cbxTrade->ItemIndex();
        const int seq = i >= 0 && i < TradeSeqList.size() ? TradeSeqList[i] : 0;
        if (seq != CurrRec->TRADE_SEQ) {
            CurrRec->TRADE_SEQ = seq;
            CurrRec->WK_TRADE_WTAX[0] = 0;
        }
        // The blank kind is recomputed too, which gives the line its default
        // kind again: a stored line is kept with it, the new row (no line
        // yet) takes it in place, so goods typed next are weighed against
        // that kind.
        UpdateCurrMeisai();
        SetFieldEnabled();
    };
    cbxKazei->OnExit = [this](TObject*) {
        const int i = cbxKazei->ItemIndex();
        CurrRec->KND_KAZEI = i == 0 ? 1 : i == 1 ? 0 : i == 2 ? 2 : CurrRec->KND_KAZEI;
        UpdateCurrMeisai();
        SetFieldEnabled();
    };
    edtGoodsCD->OnExit = [this](TObject*) { GoodsCDExit(); };
    for (TssEdit* e : {edtGoodsNM, edtGoodsType, edtUnit, edtTekiyo})
        e->OnExit = [this, e](TObject*) {
            if (LastKey() == VK_F1) {
                e->SetText(OldValue.toString());
                return;
            }
            TakeLineText(e, CurrRec.Rec());
            UpdateCurrMeisai();
        };
    edtSuu->OnExit = [this](TObject*) {
        if (LastKey() == VK_F1) {
            edtSuu->SetText(OldValue.toString());
            return;
        }
        const Currency before = CurrRec->TRD_SU;
        CurrRec->TRD_SU = edtSuu->AsCurrency();
        CurrRec->WK_IS_SUURYO = true;
        if (CurrRec->TRD_SU == Currency() && CurrRec->Soko_List)
            CurrRec->Soko_List->Clear();
        UpdateCurrMeisai();
        SetFieldEnabled();
        bool accepted = false;
        if (LastKey() == VK_RETURN && CurrRec->WKG_IS_STOCK_SU == 1
            && !DMQBPRMSlip->CheckSokoMeisaiTrdSu(CurrRec->TRD_SU, CurrRec->Soko_List)) {
            // A single warehouse takes the quantity without a question.
            TMeisai_Rec& L = CurrRec.Rec();
            if (!L.Soko_List)
                L.Soko_List = NewSokoList();
            if (SuryoTakeSoleWarehouse(Calc.KndTrade(L.TRADE_SEQ) == 3 ? srSireMod : srSire, L, 0, 0, L.Soko_List)) {
                UpdateCurrMeisai();
            } else if (!OpenSokoBreakdown()) {
                // Not accepted: back to the quantity, and nothing more.
                edtSuu->SetFocus();
                return;
            }
            // Accepted: the quantity counts as changed; the focus moves on.
            accepted = true;
        }
        if (accepted || before != CurrRec->TRD_SU)
            CheckStock();
    };
    edtPrice1->OnExit = [this](TObject*) {
        if (LastKey() == VK_F1) {
            edtPrice1->SetText(OldValue.toString());
            return;
        }
        const bool enter = LastKey() == VK_RETURN;
        CurrRec->TRD_PRC1 = edtPrice1->AsCurrency();
        CurrRec->WK_IS_SI_PRC = true;
        UpdateCurrMeisai();
        SetFieldEnabled();
        const TMeisai_Rec& L = CurrRec.Rec();
        if ((IsOpenCmtx || (enter && Calc.HasHandTax(L, Slip_Rec) && L.TRD_PRC1 != Currency() && L.TRD_SU != Currency()))
            && !OpenTaxDialog())
            edtPrice1->SetFocus();
    };
    edtGak->OnEnter = [this](TObject*) {
        EnterField(edtGak);
        const int cls = Calc.KndTrade(CurrRec->TRADE_SEQ);
        if (!edtGak->Text().isEmpty())
            edtGak->SetAsCurrency(TQBIPSLIP2Calc::AmountForEdit(cls, CurrRec->TRD_GAK));
        RememberValue(edtGak);
    };
    edtGak->OnExit = [this](TObject*) {
        if (LastKey() == VK_F1) {
            ShowCurrMeisai();
            return;
        }
        const bool enter = LastKey() == VK_RETURN;
        const int cls = Calc.KndTrade(CurrRec->TRADE_SEQ);
        CurrRec->TRD_GAK = TQBIPSLIP2Calc::AmountFromTyped(cls, edtGak->AsCurrency());
        CurrRec->WK_IS_TRD_GAK = true;
        UpdateCurrMeisai();
        SetFieldEnabled();
        if ((IsOpenCmtx || (enter && Calc.HasHandTax(CurrRec.Rec(), Slip_Rec))) && !OpenTaxDialog())
            edtGak->SetFocus();
    };
    // The grid is a picture of the lines: the line editor stands over the
    // current row, and every field of the line keeps or adds it when left.
    MakeGridControl();
    GridCtrl->SetPanelStands(true);
    BindRowEvents();
    BindGridKeys([this] { FocusTo(ipdYMD->DayEdit() ? static_cast<QWidget*>(ipdYMD->DayEdit()) : ipdYMD); });
}
