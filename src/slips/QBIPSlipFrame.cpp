// The frame of the slip-entry screens: messages, the field ring, closing.
#include "slips/QBIPSlipFrame.h"

#include "controls/ssInputDate.h"
#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/QBWaitMsg.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"
#include "slips/QBSlipRecords.h"
#include "platform/db/FDQuery.h"
#include "slips/QBCFSURYO.h"
#include "slips/QBCFTOKUINFO.h"
#include "slips/TDMQBPRMSLIP.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <algorithm>
#include <memory>

TFMQBIPSlipFrame::TFMQBIPSlipFrame(TComponent* AOwner) : TFMWGPR_011(AOwner) {}

TFMQBIPSlipFrame::~TFMQBIPSlipFrame() = default;

int TFMQBIPSlipFrame::ShowMsg(const QString& Text, Word Buttons, Word Default)
{
    if (DontDispMessage)
        return 0;
    NowDispDialog = true;
    const int r = ConfirmMessageW(Text, Buttons, Default);
    NowDispDialog = false;
    return r;
}

// ---- the field ring ------------------------------------------------------------------

bool TFMQBIPSlipFrame::IsSelectedField(QWidget* W) const
{
    return std::find(FldSelItems.begin(), FldSelItems.end(), W) != FldSelItems.end();
}

void TFMQBIPSlipFrame::SelectFields(std::initializer_list<std::pair<QWidget*, bool>> Items)
{
    FldSelItems.clear();
    for (const auto& [w, sel] : Items)
        if (sel)
            FldSelItems.push_back(w);
}

QWidget* TFMQBIPSlipFrame::NextInputItem(QWidget* Control) const
{
    auto it = std::find(FldAllItems.begin(), FldAllItems.end(), Control);
    if (it == FldAllItems.end())
        return Control;
    for (++it; it != FldAllItems.end(); ++it)
        if (IsSelectedField(*it) && CanEnterField(*it))
            return *it;
    return Control;
}

QWidget* TFMQBIPSlipFrame::PrevInputItem(QWidget* Control) const
{
    auto it = std::find(FldAllItems.begin(), FldAllItems.end(), Control);
    if (it == FldAllItems.end())
        return Control;
    while (it != FldAllItems.begin()) {
        --it;
        if (IsSelectedField(*it) && CanEnterField(*it))
            return *it;
    }
    return Control;
}

QWidget* TFMQBIPSlipFrame::ActiveField() const
{
    QWidget* w = QApplication::focusWidget();
    while (w && w != this) {
        if (std::find(FldAllItems.begin(), FldAllItems.end(), w) != FldAllItems.end() || w == edtNo || w == sgrMeisai)
            return w;
        w = w->parentWidget();
    }
    return nullptr;
}

bool TFMQBIPSlipFrame::InLineArea(QWidget* W) const
{
    return W && (W == sgrMeisai || W == pnlLine || pnlLine->isAncestorOf(W));
}

// ---- the head fields -------------------------------------------------------------------

void TFMQBIPSlipFrame::RememberValue(QWidget* W)
{
    if (auto* e = dynamic_cast<TssEdit*>(W))
        OldValue = e->AsString();
    else if (auto* c = dynamic_cast<TssComboBox*>(W))
        OldValue = c->ItemIndex();
}

bool TFMQBIPSlipFrame::FieldStepsOff() const
{
    return !DMQBPRMSlip || DMQBPRMSlip->Mode == SMode_Disp || FStoring;
}

void TFMQBIPSlipFrame::RestoreValue(QWidget* W)
{
    if (auto* e = dynamic_cast<TssEdit*>(W))
        e->SetAsString(OldValue.toString());
    else if (auto* d = dynamic_cast<TaaInputDate*>(W))
        SetDate(d, OldDate);
}

int TFMQBIPSlipFrame::DateOf(TaaInputDate* D)
{
    if (!D->isEntered() || !D->Date()->IsGoodYMD())
        return 0;
    return D->Date()->SeirekiINT();
}

void TFMQBIPSlipFrame::SetDate(TaaInputDate* D, int Ymd)
{
    if (Ymd > 0)
        D->Date()->SetSeirekiINT(Ymd);
    else
        D->Clear();
}

// ---- the line grid ------------------------------------------------------------------

int TFMQBIPSlipFrame::CurrentRow() const
{
    return sgrMeisai->Row();
}

bool TFMQBIPSlipFrame::RowHasLine(int Row) const
{
    return Row >= 0 && Row < InputLineCount();
}

bool TFMQBIPSlipFrame::LeaveFieldForLineOp()
{
    DontDispMessage = true;
    edtNo->SetFocus();
    DontDispMessage = false;
    return edtNo->hasFocus() || QApplication::focusWidget() == edtNo;
}

void TFMQBIPSlipFrame::MarkLine(int Mode)
{
    const int row = CurrentRow();
    if (!RowHasLine(row))
        return;
    FCopyMode = Mode;
    FCopyRow = row;
    sgrMeisai->update();
}

void TFMQBIPSlipFrame::RunLineMenu(int Item)
{
    switch (Item) {
    case 0: MarkLine(1); break;
    case 1: MarkLine(2); break;
    case 2: PasteLine(); break;
    case 3: InsertLine(CurrentRow()); break;
    case 4: DeleteLine(CurrentRow()); break;
    default: break;
    }
}

void TFMQBIPSlipFrame::OfferLineMenu(const bool Enabled[5], const QPoint& At, bool Shortcuts, const TLineMenuAsk& Ask)
{
    int item = -1;
    if (Ask) {
        item = Ask(this, Enabled);
    } else {
        QMenu menu(this);
        const char* const texts[5] = {"行移動(&M)", "行複写(&C)", "行貼り付け(&P)", "行挿入(&I)", "行削除(&D)"};
        QAction* acts[5];
        for (int i = 0; i < 5; ++i) {
            if (i == 3)
                menu.addSeparator();
            acts[i] = menu.addAction(QString::fromUtf8(texts[i]));
            acts[i]->setEnabled(Enabled[i]);
        }
        if (Shortcuts) {
            acts[3]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
            acts[4]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
        }
        QAction* chosen = menu.exec(At);
        for (int i = 0; i < 5; ++i)
            if (chosen && chosen == acts[i])
                item = i;
    }
    if (item >= 0 && item < 5 && Enabled[item])
        RunLineMenu(item);
}

void TFMQBIPSlipFrame::BindGridKeys(std::function<void()> LeaveBackwards)
{
    GridCtrl->OnGridReturnKey = [this](TObject*, int ACol, int ARow, int, bool IsNew) {
        if (ACol == 0) {
            GridCtrl->SetCellPos(1, ARow);
            return;
        }
        if (IsNew || ARow >= InputLineCount() - 1) {
            bool isMax = false;
            GridCtrl->AddNewRow(1, isMax);
        } else {
            GridCtrl->MoveToRow(1, ARow + 1);
        }
    };
    GridCtrl->OnGridF1Key = [this, LeaveBackwards](TObject*, int, int ARow, int, bool) {
        if (ARow > 0)
            GridCtrl->MoveToRow(1, ARow - 1);
        else if (LeaveBackwards)
            LeaveBackwards();
    };
}

void TFMQBIPSlipFrame::BindRowEvents()
{
    GridCtrl->OnRowEnter = [this](TObject*, int, int ARow, int, bool IsNew) { LoadLine(ARow, IsNew); };
    GridCtrl->OnRowExit = [this](TObject*, int, int ARow, int, bool IsNew) {
        sgrMeisai->update();
        if (LastKey() == VK_F1)
            return;
        if (IsNew || !RowHasLine(ARow)) {
            if (LastKey() == VK_RETURN)
                AddEditedLine();
        } else {
            KeepEditedLine(ARow);
        }
    };
    GridCtrl->OnCellEnter = [this](TObject*, int ACol, int ARow, int, bool) {
        if (ACol != 1)
            return;
        QPointer<QWidget> t(EnterLineCell(ARow));
        QMetaObject::invokeMethod(
            this, [this, t] { if (t && pnlLine->isVisible()) FocusLineField(t); }, Qt::QueuedConnection);
    };
}

void TFMQBIPSlipFrame::KeepLine(TObj_List* List, int ARow, const TMeisai_Rec& Rec, TObj_List* Soko)
{
    TMeisai_Rec stored = MeisaiList_Get(List, ARow);
    TMeisai_Rec copy = Rec;
    copy.Soko_List = stored.Soko_List;
    MeisaiList_Update(List, ARow, copy);
    if (stored.Soko_List && Soko)
        stored.Soko_List->Assign(*Soko);
}

QWidget* TFMQBIPSlipFrame::FirstGoodsLineField(int FirstInp, QWidget* Code, QWidget* Name, QWidget* Unit) const
{
    QWidget* named = FirstInp == 2 ? Name : FirstInp == 3 ? Unit : Code;
    QWidget* next = NextInputItem(named);
    return next != named && pnlLine->isAncestorOf(next) ? next : named;
}

void TFMQBIPSlipFrame::DrawLineNumber(TCanvas& Cv, int ARow, const TRect& Rect, int TextTop)
{
    const bool marked = FCopyMode != 0 && ARow == FCopyRow;
    if (marked) {
        Cv.Font.Color = FCopyMode == 1 ? clRed : clBlue;
        Cv.Font.Style << fsBold;
    }
    const QString n = QString::number(ARow + 1);
    Cv.TextRect(Rect, Rect.Right - Cv.TextWidth(n) - 3, Rect.Top + TextTop, n);
    if (marked)
        Cv.Font.Style >> fsBold;
}

// ---- the confirmation field -----------------------------------------------------------

void TFMQBIPSlipFrame::BindConfirmField()
{
    edtNo->OnEnter = [this](TObject*) {
        if (!DMQBPRMSlip || DMQBPRMSlip->Mode == SMode_Disp)
            return;
        QPointer<TFMQBIPSlipFrame> self(this);
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (!self || !self->edtNo->hasFocus())
                    return;
                self->ConfirmFieldEntered();
                if (self->IsLastKakunin)
                    self->ConfirmSlip();
            },
            Qt::QueuedConnection);
    };
    edtNo->OnExit = [this](TObject*) { IsLastKakunin = false; };
}

void TFMQBIPSlipFrame::BindKeyBars(std::function<void(int No)> RunKey, int Tools, std::function<void(int No)> RunTool)
{
    for (int i = 2; i <= 10; ++i)
        if (TssButton* b = FunctionButton(i))
            b->OnClick = [RunKey, i](TObject*) { RunKey(i); };
    for (int i = 1; i <= Tools && RunTool; ++i)
        if (TssButton* b = ControlButton(i))
            b->OnClick = [RunTool, i](TObject*) { RunTool(i); };
}

void TFMQBIPSlipFrame::FocusControl(QWidget* W)
{
    if (auto* c = dynamic_cast<TWinControl*>(W))
        c->SetFocus();
    else if (W)
        W->setFocus();
}

// ---- set goods -----------------------------------------------------------------------

bool TFMQBIPSlipFrame::ReadSetParts(int GoodsSeq, std::vector<TSetPart>& Parts) const
{
    Parts.clear();
    TFDQuery* q = nullptr;
    if (!DMQBPRMSlip->GetQuery_GodsSet(GoodsSeq, q))
        return false;
    for (q->First(); !q->Eof(); q->Next())
        Parts.push_back({SlipCol_Int(q, "GOODS_SEQ"), SlipCol_Su(q, "GOODS_SU")});
    return true;
}

void TFMQBIPSlipFrame::ForSetMembers(TObj_List* List, int Head, const std::function<void(TMeisai_Rec& Line)>& Change)
{
    for (int i = Head + 1; i < List->Count(); ++i) {
        TMeisai_Rec m = MeisaiList_Get(List, i);
        if (m.KND_SET_GOODS != 2)
            break;
        Change(m);
        MeisaiList_Update(List, i, m);
    }
}

void TFMQBIPSlipFrame::ReleaseSetLines(TObj_List* List, int Head, bool WithHead)
{
    if (WithHead) {
        TMeisai_Rec h = MeisaiList_Get(List, Head);
        h.KND_SET_GOODS = 0;
        MeisaiList_Update(List, Head, h);
    }
    ForSetMembers(List, Head, [](TMeisai_Rec& m) { m.KND_SET_GOODS = 0; });
}

// ---- the totals panel ------------------------------------------------------------------

QString TFMQBIPSlipFrame::TotalText(Currency V) const
{
    if (DMQBPRMSlip)
        DMQBPRMSlip->CheckGak(V);
    return FormatFloat(QStringLiteral("#,0"), V.ToDouble());
}

void TFMQBIPSlipFrame::ShowTotal(TLabel* L, Currency V) const
{
    L->SetCaption(TotalText(V));
}

void TFMQBIPSlipFrame::ShowLumpRate(TLabel* Title, TLabel* Rate, const TSlip_Rec& S)
{
    if (S.WK_CMTX_NO > 0) {
        Title->SetCaption(QStringLiteral("税率(       )"));
        Rate->SetCaption(FormatFloat(QStringLiteral("#0.0"), S.WK_CMTX_RIT.ToDouble()) + QStringLiteral(" %"));
    } else {
        Title->SetCaption(QString());
        Rate->SetCaption(QString());
    }
}

void TFMQBIPSlipFrame::ColourTotals(std::initializer_list<TLabel*> Labels, bool Minus)
{
    const QString css = Minus ? QStringLiteral("color: red;") : QString();
    for (TLabel* l : Labels)
        l->setStyleSheet(css);
}

// ---- storing -------------------------------------------------------------------------

void TFMQBIPSlipFrame::HoldForStore(TPanel* Panel, bool Hold)
{
    if (Hold) {
        ClearFunctionButtons();
        ClearControlButtons();
    }
    Panel->SetEnabled(!Hold);
}

bool TFMQBIPSlipFrame::CallStore(const std::function<bool()>& Call, const QString& Title)
{
    ShowWaitMessage(this, Title.isEmpty() ? windowTitle() : Title, QStringLiteral("伝票更新中"));
    bool ok = false;
    try {
        ok = Call();
    } catch (...) {
        CloseWaitMessage();
        throw;
    }
    CloseWaitMessage();
    if (ok)
        FIsRN = true;
    return ok;
}

// ---- tools -------------------------------------------------------------------------

void TFMQBIPSlipFrame::ShowQuantityBreakdown(const TSlip_Rec& S, TObj_List* Lines, int TitleColor)
{
    std::unique_ptr<TFMQBCFSURYO> q(new TFMQBCFSURYO(this));
    q->SetTitleColor(TColor(TitleColor));
    q->Execute(S, Lines);
}

void TFMQBIPSlipFrame::ShowCustomerInfo(int Code)
{
    std::unique_ptr<TFMQBCFTOKUINFO> f(new TFMQBCFTOKUINFO(this));
    f->execute(Code);
}

QString TFMQBIPSlipFrame::LedgerKindFor(const QString& Stored, bool CashOrPeer)
{
    if (CashOrPeer) {
        if (Stored.isEmpty() || Stored == QLatin1String("1"))
            return QStringLiteral("3");
        if (Stored == QLatin1String("2"))
            return QStringLiteral("4");
    } else {
        if (Stored.isEmpty() || Stored == QLatin1String("3"))
            return QStringLiteral("1");
        if (Stored == QLatin1String("4"))
            return QStringLiteral("2");
    }
    return Stored;
}

// ---- closing -------------------------------------------------------------------------

void TFMQBIPSlipFrame::FormCloseQuery(TObject* Sender, bool& CanClose)
{
    TFMWGPR_011::FormCloseQuery(Sender, CanClose);
    if (!CanClose || !DMQBPRMSlip || CloseWithoutQuestion())
        return;
    if (DMQBPRMSlip->Mode == SMode_New && InputLineCount() > 0)
        CanClose = ShowMsg(QStringLiteral("入力を中止しますか？"), kBtnYesNo, kDefYes) == dmrYes;
}
