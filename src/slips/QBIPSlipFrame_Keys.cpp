// The keys of the slip-entry screens: the form's preview of the keys in the
// display mode and the entry modes, Enter through the fields.
#include "slips/QBIPSlipFrame.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssEditCode.h"
#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Graphics.h"
#include "shell/TObj_List.h"
#include "platform/vcl/Memo.h"
#include "shell/QBGridUtils.h"
#include "shell/QBTextUtils.h"
#include "core/TDM_CTRLINFO.h"
#include "shell/TObj_GridControl.h"
#include "masters/QBSlipRecords.h"
#include "slips/TDMQBPRMSLIP.h"
#include "platform/db/FDQuery.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <algorithm>

void TFMQBIPSlipFrame::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    const bool disp = DMQBPRMSlip && DMQBPRMSlip->Mode == SMode_Disp;
    QWidget* focus = QApplication::focusWidget();
    if (!disp && EntryKeyFirst(focus, Key, Shift))
        return;
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
    if (Key == 0 || SelectorKey(focus, Key, Shift))
        return;
    if (disp) {
        if (DispF10Closes() && CloseOnPlainF10(Key, Shift))
            return;
        if (Key == VK_RETURN) {
            Key = 0;
            RunKey(3);
        } else if (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN || Key == VK_HOME
                   || Key == VK_END) {
            DispPagingKey(focus, Key, Shift);
        }
        return;
    }
    LineKeyDown(focus, Key, Shift);
}

void TFMQBIPSlipFrame::SendPagingKeyToGrid(QWidget* Focus, Word& Key, TShiftState Shift)
{
    // Home and End go to the first and the last line (in the grid itself
    // they would move between its columns).
    if ((Key == VK_HOME || Key == VK_END) && Shift.Empty()) {
        const int lines = GridCtrl->List() ? GridCtrl->List()->Count() : 0;
        GridCtrl->SetCellPos(1, Key == VK_HOME ? 0 : std::max(0, lines - 1));
        Key = 0;
        return;
    }
    if (Focus != sgrMeisai) {
        SendKey(sgrMeisai, Key, Shift);
        Key = 0;
    }
}

bool TFMQBIPSlipFrame::ComboDigitKey(QWidget* Focus, char16_t& Key)
{
    auto* combo = dynamic_cast<TssComboBox*>(Focus);
    if (!combo || Key < u'1' || Key > u'9')
        return false;
    const int n = Key - u'0';
    if (n <= combo->count()) {
        combo->SetItemIndex(n - 1);
        Key = 0;
    }
    return true;
}

void TFMQBIPSlipFrame::FormKeyPress(TObject* Sender, char16_t& Key)
{
    TFMWGPR_011::FormKeyPress(Sender, Key);
    if (Key != u'\r' || !DMQBPRMSlip || DMQBPRMSlip->Mode == SMode_Disp)
        return;
    QWidget* focus = QApplication::focusWidget();
    QWidget* f = ActiveField();
    if (focus == edtNo || !f)
        return;
    SetLastKey(VK_RETURN);
    const bool line = InLineArea(focus);
    if (line && (focus == sgrMeisai || IsEndOfLine(f))) {
        Key = 0;
        char16_t k = u'\r';
        GridCtrl->GridKeyPress(k);
        return;
    }
    if (EnterOnField(f, Key))
        return;
    Key = 0;
    if (line) {
        if (pnlLine->isAncestorOf(f))
            NextLineField(f);
        return;
    }
    QWidget* next = NextInputItem(f);
    if (auto* d = dynamic_cast<TaaInputDate*>(next))
        d->SetInFocus(ifYY);
    if (next != f)
        FocusControl(next);
}

void TFMQBIPSlipFrame::PressEnter()
{
    if (isActiveWindow()) {
        char16_t k = u'\r';
        FormKeyPress(this, k);
        return;
    }
    // Until the screen is active again no field is left or entered: the
    // value would not be applied before the next stop is looked for.
    FEnterOnActivation = true;
    activateWindow();
}

bool TFMQBIPSlipFrame::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && FEnterOnActivation) {
        FEnterOnActivation = false;
        QPointer<TFMQBIPSlipFrame> self(this);
        QMetaObject::invokeMethod(this, [self] { if (self) self->PressEnter(); }, Qt::QueuedConnection);
    }
    return TFMWGPR_011::event(e);
}

bool TFMQBIPSlipFrame::IsEndOfLine(QWidget* W) const
{
    if (!W)
        return false;
    if (W == edtTekiyo || EndsEmptyDictLine(W))
        return true;
    QWidget* next = NextInputItem(W);
    return next == W || !pnlLine->isAncestorOf(next);
}

bool TFMQBIPSlipFrame::IsEmptyDictLine(bool UseDict, bool OnAmount, const TMeisai_Rec& Line, const Currency& Amount)
{
    return UseDict && OnAmount && Line.TRD_SU == Currency() && Amount == Currency() && Line.CMTX_GAK == Currency();
}

bool TFMQBIPSlipFrame::IsBlankLine(const TMeisai_Rec& L)
{
    return L.TRADE_SEQ == 0 && FixedToStr(L.GOODS_CD).isEmpty() && FixedToStr(L.GOODS_NM).isEmpty()
        && FixedToStr(L.GOODS_TYPE).isEmpty() && FixedToStr(L.GOODS_UNIT).isEmpty() && L.TRD_SU == Currency()
        && L.TRD_PRC1 == Currency() && L.TRD_GAK == Currency() && FixedToStr(L.MEISAI_OTLN).isEmpty();
}

bool TFMQBIPSlipFrame::EnterInDate(TaaInputDate* D, QWidget* Focus, Word& Key, TShiftState Shift,
                                   const std::function<void()>& AfterDay)
{
    if (Key != VK_RETURN || !Shift.Empty() || !D->isAncestorOf(Focus))
        return false;
    Key = 0;
    SetLastKey(VK_RETURN);
    if (Focus == D->YearEdit())
        D->MonthEdit()->SetFocus();
    else if (Focus == D->MonthEdit())
        D->DayEdit()->SetFocus();
    else if (Focus == D->DayEdit())
        AfterDay();
    else
        D->YearEdit()->SetFocus();
    return true;
}

bool TFMQBIPSlipFrame::BackInDate(TaaInputDate* D, QWidget* Focus)
{
    if (Focus && Focus == D->DayEdit()) {
        D->MonthEdit()->SetFocus();
        return true;
    }
    if (Focus && Focus == D->MonthEdit()) {
        D->YearEdit()->SetFocus();
        return true;
    }
    return false;
}

void TFMQBIPSlipFrame::BackInLine(QWidget* W, QWidget* First, bool KeepFirst)
{
    if (W == First || W == sgrMeisai)
        BackToRowAbove(KeepFirst && W == First ? First : nullptr);
    else
        FocusControl(PrevInputItem(W));
}

void TFMQBIPSlipFrame::BackToRowAbove(QWidget* Field)
{
    if (Field && CurrentRow() > 0)
        KeepLineField(Field);
    Word k = VK_F1;
    GridCtrl->GridKeyDown(k, TShiftState());
}

bool TFMQBIPSlipFrame::BeyondWorkingDay(int Ymd, bool ByEnter)
{
    if (TLK_EXEINFO.WorkYmd <= 0 || Ymd <= TLK_EXEINFO.WorkYmd)
        return false;
    ErrCode = 1;
    if (ByEnter)
        ShowMsg(QStringLiteral("本日の日付を超えています。"));
    return true;
}

void TFMQBIPSlipFrame::EndHeadAtOutline(char16_t (&Field)[53], TssEdit* Outline)
{
    StrToFixed(Field, 52, Outline->AsString());
    IsLastKakunin = true;
    edtNo->SetFocus();
}

// ---- the head's master codes ------------------------------------------------------

bool TFMQBIPSlipFrame::TakeStaff(TSlip_Rec& S, int Code) const
{
    if (Code == 999999) {
        S.TANTO_CD = 999999;
        StrToFixed(S.TANTO_NM, 24, QString());
        return true;
    }
    TFDQuery* q = nullptr;
    if (!DMQBPRMSlip->GetQuery_Tanto(Code, q))
        return false;
    if (Code != S.TANTO_CD && TLK_EXEINFO.LinkCd >= 0 && !DMQBPRMSlip->GetQuery_TantoLink(Code, q))
        return false;
    DMQBPRMSlip->SetInfo_Tanto(Code, S, Code != S.TANTO_CD);
    return true;
}

bool TFMQBIPSlipFrame::TakeClassText(TSlip_Rec& S, const QString& Text) const
{
    const QString t = Text.trimmed();
    const int code = t.isEmpty() ? 999 : t.toInt();
    if (!t.isEmpty() && code == 999)
        return false;
    if (code == 999) {
        S.CLSS_CD = 999;
        StrToFixed(S.CLSS_NM, 24, QString());
        return true;
    }
    TFDQuery* q = nullptr;
    if (!DMQBPRMSlip->GetQuery_Clss(code, q))
        return false;
    if (code != S.CLSS_CD && TLK_EXEINFO.LinkCd >= 0 && !DMQBPRMSlip->GetQuery_ClssLink(code, q))
        return false;
    DMQBPRMSlip->SetInfo_Clss(code, S, code != S.CLSS_CD);
    return true;
}

// ---- a fresh slip --------------------------------------------------------------------

void TFMQBIPSlipFrame::ClearSlipHead(std::initializer_list<TssEdit*> Edits, std::initializer_list<TaaInputDate*> Dates,
                                     TCustomMemo* Memo, bool KeepSlips)
{
    for (TssEdit* e : Edits)
        e->SetAsString(QString());
    for (TaaInputDate* d : Dates)
        d->Clear();
    Memo->SetText(QString());
    ClearGuideMessage();
    ResetEntryState();
    if (DMQBPRMSlip && DMQBPRMSlip->Mode != SMode_Edit && !KeepSlips)
        DMQBPRMSlip->ClearSlipList();
}

int TFMQBIPSlipFrame::CodeOf(TssEdit* E)
{
    return NumberCodeOf(E, 0);
}

void TFMQBIPSlipFrame::RestoreCode(TssEdit* E)
{
    const int old = OldValue.toString().trimmed().isEmpty() ? 0 : OldValue.toString().toInt();
    if (old > 0)
        E->SetAsInteger(old);
    else
        E->SetAsString(QString());
}

void TFMQBIPSlipFrame::FillTradeKinds(TssComboBox* Combo, std::vector<int>& Seqs, int Kind, int Current)
{
    Combo->Clear();
    Seqs.clear();
    if (!DMQBPRMSlip)
        return;
    TFDQuery* q = nullptr;
    if (DMQBPRMSlip->GetQuery_TradeDsp(Kind, q) && q) {
        for (q->First(); !q->Eof(); q->Next()) {
            Combo->AddItem(SlipCol_Str(q, "TRADE_SNM"));
            Seqs.push_back(SlipCol_Int(q, "TRADE_SEQ"));
        }
    }
    Combo->AddItem(QString());
    Seqs.push_back(0);
    if (Current != 0 && std::find(Seqs.begin(), Seqs.end(), Current) == Seqs.end()) {
        Combo->AddItem(DMQBPRMSlip->GetTradeSNM(Current));
        Seqs.push_back(Current);
    }
}

int TFMQBIPSlipFrame::TradeSeqOf(TssComboBox* Combo, const std::vector<int>& Seqs)
{
    const int i = Combo->ItemIndex();
    return i >= 0 && i < int(Seqs.size()) ? Seqs[i] : 0;
}

namespace {

void SetLineDecimals(TssEdit* E, int Decimals, int WholeWithDecimals, int WholeAlone)
{
    if (!E)
        return;
    const int d = Decimals >= 1 && Decimals <= 4 ? Decimals : 0;
    // The decimals before the pattern, which must match them.
    E->SetMaxLenSyosu(d);
    E->SetMaxLenSeisu(d > 0 ? WholeWithDecimals : WholeAlone);
    E->SetNumFormat(d > 0 ? QStringLiteral("#,0.") + QString(d, QLatin1Char('0')) : QStringLiteral("#,0"));
    SetEditTextWidth(E);
}

} // namespace

void TFMQBIPSlipFrame::SetGoodsCodeInput(TssEdit* E)
{
    E->SetInputMode(imX_Hankaku);
    E->SetMaxLenMoji(DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("GOODS_CD_KETA")) == 9 ? 9 : 16);
}

void TFMQBIPSlipFrame::SetGoodsTypeInput(TssEdit* E)
{
    if (DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("KND_GOODS_TYPE_ZENKAKU")) == 2)
        E->SetInputMode(imX_KonzaiHankakuStart);
}

void TFMQBIPSlipFrame::SetQuantityDecimals(TssEdit* E, int Decimals)
{
    SetLineDecimals(E, Decimals, 6, 8);
}

void TFMQBIPSlipFrame::SetPriceDecimals(TssEdit* E, int Decimals)
{
    SetLineDecimals(E, Decimals, 7, 9);
}

void TFMQBIPSlipFrame::SetPriceDecimals(TssEdit* E, int Decimals, const Currency& Price)
{
    SetPriceDecimals(E, Decimals);
    if (!E)
        return;
    QString format = E->NumFormat();
    if (FormatFloat(format, Price.ToDouble()).size() > 13)
        E->SetNumFormat(format.remove(QLatin1Char(',')));
}

bool TFMQBIPSlipFrame::BeginLineCell(TCanvas& Cv, int ACol, int ARow, const TRect& Rect)
{
    Cv.Brush.Color = (ARow % 2 == 1) ? TColor(16250871) : clWhite;
    Cv.FillRect(Rect);
    Cv.Font.Color = clWindowText;
    if (ACol == 0) {
        DrawLineNumber(Cv, ARow, Rect, 3);
        return false;
    }
    return RowHasLine(ARow);
}

int TFMQBIPSlipFrame::LineMenuRowAt(TMouseButton Button, int X, int Y) const
{
    if (Button != TMouseButton::mbRight || !DMQBPRMSlip || DMQBPRMSlip->Mode == SMode_Disp || !GridCtrl->EditMode())
        return -1;
    int col = -1, row = -1;
    sgrMeisai->MouseToCell(X, Y, col, row);
    if (col != 0 || row < 0 || row > LineList()->Count())
        return -1;
    return row;
}

// ---- the line's fields -----------------------------------------------------------------

bool TFMQBIPSlipFrame::BeginLineExit(QWidget* W, bool& ByEnter)
{
    if (FieldStepsOff())
        return false;
    ByEnter = LastKey() == VK_RETURN;
    auto* e = dynamic_cast<TssEdit*>(W);
    if (e && LastKey() == VK_F1) {
        RestoreValue(e);
        return false;
    }
    return true;
}

// ---- the modes -------------------------------------------------------------------------

void TFMQBIPSlipFrame::EnterViewMode(TPanel* Form, TPanel* Head)
{
    Form->SetEnabled(true);
    Head->SetEnabled(false);
    pnlFooter->SetEnabled(false);
    GridCtrl->SetEditMode(false);
    edtNo->SetText(QString());
    edtNo->SetFocus();
}

void TFMQBIPSlipFrame::GuideForViewing(bool PartnerDeleted, const QString& SlipWord, const QString& PartnerWord)
{
    if (PartnerDeleted)
        DspGuideMessage(QStringLiteral("この%1の%2は、すでに削除されています。").arg(SlipWord, PartnerWord));
    else
        DspGuideMessage(QStringLiteral("ファンクション・キーで選択してください。"));
}

void TFMQBIPSlipFrame::FocusEntryField(QWidget* Target, bool NotUnderBox)
{
    FocusControl(Target);
    FEntryFocus = Target;
    QPointer<TFMQBIPSlipFrame> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, NotUnderBox] {
            if (!self)
                return;
            QWidget* t = self->FEntryFocus.data();
            QWidget* now = QApplication::focusWidget();
            if (t && self->isActiveWindow() && now != t && !t->isAncestorOf(now)
                && !self->pnlLine->isAncestorOf(now) && !(NotUnderBox && self->NowDispDialog))
                self->FocusControl(t);
        },
        Qt::QueuedConnection);
}

// ---- the function keys -----------------------------------------------------------------

void TFMQBIPSlipFrame::FieldEnter(QWidget* W)
{
    SetEntryFunctionKeys();
    DspInputGuideMessage(dynamic_cast<TObject*>(W));
    RememberValue(W);
    DispLineStock();
}

bool TFMQBIPSlipFrame::BeginEntryKeys(const TEntryKeyIds& Ids)
{
    if (!DMQBPRMSlip || DMQBPRMSlip->Mode == SMode_Disp)
        return false;
    const TSlip_Mode mode = DMQBPRMSlip->Mode;
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFunctionButton(1, 512);
    SetFunctionButton(4, 585);
    SetFunctionButton(10, mode == SMode_New ? Ids.CloseNew : Ids.CloseEditing);
    if (mode == SMode_Edit)
        SetFunctionButton(7, Ids.Correcting);
    return true;
}

void TFMQBIPSlipFrame::ShowKeyCaption(TssButton* B, const QString& Caption)
{
    if (!B)
        return;
    B->SetCaption(Caption);
    B->setEnabled(!Caption.isEmpty());
}
