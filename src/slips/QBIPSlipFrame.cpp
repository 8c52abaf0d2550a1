// The frame of the slip-entry screens: messages, the field ring, closing.
#include "slips/QBIPSlipFrame.h"

#include "controls/ssInputDate.h"
#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssSlipControls.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/QBWaitMsg.h"
#include "shell/TObj_GridControl.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "masters/QBSlipRecords.h"
#include "platform/db/FDQuery.h"
#include "slips/QBCFSURYO.h"
#include "slips/QBStoredSlipNo.h"
#include "slips/TDMQBPRMSLIP.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QFontInfo>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <algorithm>
#include <memory>

TFMQBIPSlipFrame::TFMQBIPSlipFrame(TComponent* AOwner) : TFMWGPR_011(AOwner) {}

TFMQBIPSlipFrame::~TFMQBIPSlipFrame() { ReleaseSlipPartners(); }

// The hold goes under the screen's menu string, or under a fixed name for the kind of partner when
// that string is empty.
void TFMQBIPSlipFrame::HoldSlipPartners(bool Customer, const QList<int>& Codes)
{
    // Never the store's own menu: the store frees the rows it took under it,
    // and the hold outlives the store when the next slip keeps the partner.
    const QString menu = !MenuString().isEmpty() ? MenuString()
                         : Customer              ? QStringLiteral("DENURMN")
                                                 : QStringLiteral("DENSIMN");
    FPartnerHold.Hold(Customer, Codes, menu);
}

void TFMQBIPSlipFrame::ReleaseSlipPartners() { FPartnerHold.Release(); }

// Answers true once in the life of the screen. A call that comes before the model is attached does
// not use up that one answer, so the first call with a model still counts.
bool TFMQBIPSlipFrame::FirstActivation()
{
    if (FStarted || !DMQBPRMSlip)
        return false;
    FStarted = true;
    return true;
}

// With messages suppressed nothing is asked and 0 comes back, so callers have to read 0 as no
// answer. NowDispDialog is true just while the box stands.
int TFMQBIPSlipFrame::ShowMsg(const QString& Text, Word Buttons, Word Default)
{
    if (DontDispMessage)
        return 0;
    NowDispDialog = true;
    const int r = ConfirmMessageW(Text, Buttons, Default);
    NowDispDialog = false;
    EndPendingMouseCapture();
    return r;
}

void TFMQBIPSlipFrame::EndPendingMouseCapture()
{
    // A box shown from a check that a mouse press ran (another line row
    // clicked while a field is left) takes the button's release: the
    // control that took the press would go on following the mouse as if
    // the button were still held. A release posted after the box ends it;
    // it lies outside the control, so it moves nothing.
    QList<QWidget*> targets;
    if (QWidget* w = QApplication::focusWidget())
        targets << w;
    // The grid is added even without the focus when it is in the middle of a mouse action; the
    // contains test keeps it from getting two releases.
    if (sgrMeisai && !targets.contains(sgrMeisai) && sgrMeisai->GridState() != TGridState::gsNormal)
        targets << sgrMeisai;
    for (QWidget* w : targets)
        QBEndMouseCapture(w);
}

// Speaks only when the number was left blank, since a typed one is known to the user. The number
// is read back from the model's record, so this has to run after storing, while Index still names
// the stored slip.
void QBTellStoredSlipNo(TDMQBPRMSLIP* Model, const QString& TypedNo, int Index)
{
    if (TLK_EXEINFO.Edition != 4 || !Model || !TypedNo.trimmed().isEmpty() || Index < 0
        || Index >= Model->GetSlipCount())
        return;
    const QString no = FixedToStr(Model->GetSlipRec(Index).SLIP_NO).trimmed();
    if (!no.isEmpty())
        InfoMessage(QStringLiteral("伝票番号%1で登録しました。").arg(no));
}

// Compares the rate table of the new date with that of the first stored record. Two dates under
// the same table give false however far apart they are, and so do a slip with no old record, one
// without taxed lines and a stored date of 0.
bool TFMQBIPSlipFrame::TaxTableDiffersFromStored(int TrdYmd, bool AnyTaxed) const
{
    if (!AnyTaxed || !DMQB_MASTER || !DMQBPRMSlip || DMQBPRMSlip->Get_OldCount() <= 0)
        return false;
    const int storedYmd = DMQBPRMSlip->Get_OldRec(0).TRD_YMD;
    return storedYmd > 0 && DMQB_MASTER->SelectZeirituTable(storedYmd) != DMQB_MASTER->SelectZeirituTable(TrdYmd);
}

// GoodsLines picks the field the hint sends the user to: the line note on goods lines, the amount
// on others. Without a table change the text is the first sentence alone.
QString TFMQBIPSlipFrame::CorrectionFollowsText(bool TableChanged, bool GoodsLines)
{
    QString text = QStringLiteral("続けて訂正後の取引を入力します。");
    if (!TableChanged)
        return text;
    if (GoodsLines)
        text += QStringLiteral("\n※参照先の税率テーブルが変更されました。\n　明細の税率は自動で変更されません。税率を変更する場合は、\n"
                               "　「行摘要」欄にカーソルを移動し、「F2税率」ボタンをクリッ\n　クしてください。");
    else
        text += QStringLiteral("\n※参照先の税率テーブルが変更されました。\n　明細の税率は自動で変更されません。税率を変更する場合は、\n"
                               "　「金額」欄にカーソルを移動し、「F2税率」ボタンをクリック\n　してください。");
    return text;
}

// ---- the field ring ------------------------------------------------------------------

bool TFMQBIPSlipFrame::IsSelectedField(QWidget* W) const
{
    return std::find(FldSelItems.begin(), FldSelItems.end(), W) != FldSelItems.end();
}

// Replaces the whole selection. The order of Items does not matter, because stepping follows the
// order of FldAllItems.
void TFMQBIPSlipFrame::SelectFields(std::initializer_list<std::pair<QWidget*, bool>> Items)
{
    FldSelItems.clear();
    for (const auto& [w, sel] : Items)
        if (sel)
            FldSelItems.push_back(w);
}

// Steps over fields that are deselected or cannot be entered. Getting Control itself back means
// there is no further field, and callers test for that. In a ring A, B, C with B deselected, A
// gives C and C gives C.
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
    // The iterator steps back before it is read, so Control itself is not tested but the first
    // field of the ring is.
    while (it != FldAllItems.begin()) {
        --it;
        if (IsSelectedField(*it) && CanEnterField(*it))
            return *it;
    }
    return Control;
}

// Climbs from the focused widget to the field around it, as the focus may sit in an inner child of
// a field. Null when the focus is in none of this screen's fields.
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

// A null W is simply outside; for any widget other than the grid the line panel must have been
// made already.
bool TFMQBIPSlipFrame::InLineArea(QWidget* W) const
{
    return W && (W == sgrMeisai || W == pnlLine || pnlLine->isAncestorOf(W));
}

bool TFMQBIPSlipFrame::LineStockShown() const
{
    return GridCtrl->EditMode() && InLineArea(QApplication::focusWidget());
}

// ---- the head fields -------------------------------------------------------------------

void TFMQBIPSlipFrame::RememberValue(QWidget* W)
{
    // OldValue is one slot shared by the edits and combo boxes, so it has to be filled anew for
    // each field before a restore means anything. Dates use OldDate instead.
    if (auto* e = dynamic_cast<TssEdit*>(W))
        OldValue = e->AsString();
    else if (auto* c = dynamic_cast<TssComboBox*>(W))
        OldValue = c->ItemIndex();
}

// True while the steps on entering and leaving a field must not run: without a model, on a slip
// that is only displayed, and during storing, when the focus may move without the user.
bool TFMQBIPSlipFrame::FieldStepsOff() const
{
    return !DMQBPRMSlip || DMQBPRMSlip->Mode == SMode_Disp || FStoring;
}

void TFMQBIPSlipFrame::RestoreValue(QWidget* W)
{
    if (auto* e = dynamic_cast<TssEdit*>(W)) {
        // The old number goes back as it was shown: AsString := keeps only
        // a numeric field's digits, fewer than an amount shows with its
        // separators and sign.
        if (e->InputMode() == TInputMode::imNumeric || e->InputMode() == TInputMode::imDentaku)
            e->SetText(OldValue.toString());
        else
            e->SetAsString(OldValue.toString());
    }
    else if (auto* d = dynamic_cast<TaaInputDate*>(W))
        SetDate(d, OldDate);
}

// An empty date and an invalid one both give 0, so callers need to test just one value.
int TFMQBIPSlipFrame::DateOf(TaaInputDate* D)
{
    if (!D->isEntered() || !D->Date()->IsGoodYMD())
        return 0;
    return D->Date()->SeirekiINT();
}

void TFMQBIPSlipFrame::SetDate(TaaInputDate* D, int Ymd)
{
    D->ShowYmd(Ymd);
}

// ---- the line grid ------------------------------------------------------------------

void TFMQBIPSlipFrame::MakeLineGrid(QWidget* Parent, int X, int Y, int H, int RowHeight)
{
    sgrMeisai = new TssStringGrid(this, Parent);
    sgrMeisai->SetName(QStringLiteral("sgrMeisai"));
    sgrMeisai->SetColCount(2);
    sgrMeisai->SetFixedCols(0);
    sgrMeisai->SetFixedRows(0);
    // The 99 rows agree with the minimum that MakeGridControl sets; change both together.
    sgrMeisai->SetRowCount(99);
    sgrMeisai->SetDefaultRowHeight(RowHeight);
    sgrMeisai->SetColWidths(0, 23);
    // The line column takes the grid's width less the number column, so
    // that the grid never scrolls sideways.
    sgrMeisai->SetColWidths(1, 1016 - 23 - 22);
    sgrMeisai->SetBounds(X, Y, 1016, H);
    sgrMeisai->SetHint(QStringLiteral("明細"));
}

// Follows the zero-based row: rows 0, 2 and 4 are white, rows 1, 3 and 5 light grey.
void TFMQBIPSlipFrame::ColourLinePanel(int ARow)
{
    QPalette pal = pnlLine->palette();
    pal.setColor(QPalette::Window, ARow % 2 == 1 ? QColor(0xF7, 0xF7, 0xF7) : QColor(Qt::white));
    pnlLine->setPalette(pal);
}

void TFMQBIPSlipFrame::MakeLinePanel(int W, int H)
{
    pnlLine = SlipCtl::Pnl(this, this, QStringLiteral("pnlLine"), 0, 0, W, H);
    // Without this the window colour that ColourLinePanel puts in the palette would not be
    // painted. The panel stays hidden until the grid control shows it as the cell editor.
    pnlLine->setAutoFillBackground(true);
    pnlLine->hide();
}

// Call it after MakeLineGrid and MakeLinePanel, because it hands over both pointers as they stand
// at that moment.
void TFMQBIPSlipFrame::MakeGridControl()
{
    GridCtrl = new TObj_GridControl(this);
    GridCtrl->SetGrid(sgrMeisai);
    GridCtrl->SetList(LineList());
    GridCtrl->SetMinRec(99);
    GridCtrl->SetCellPanel(1, pnlLine);
}

bool TFMQBIPSlipFrame::TakeLineText(QWidget* W, TMeisai_Rec& Line) const
{
    // The null test has to come first: a screen lacking one of these edits has a null pointer
    // there, which a null W would match.
    if (!W)
        return false;
    if (W == edtGoodsNM)
        StrToFixed(Line.GOODS_NM, 40, edtGoodsNM->AsString());
    else if (W == edtGoodsType)
        StrToFixed(Line.GOODS_TYPE, 20, edtGoodsType->AsString());
    else if (W == edtUnit)
        StrToFixed(Line.GOODS_UNIT, 6, edtUnit->AsString());
    else if (W == edtTekiyo)
        StrToFixed(Line.MEISAI_OTLN, 40, edtTekiyo->AsString());
    else
        return false;
    return true;
}

int TFMQBIPSlipFrame::CurrentRow() const
{
    return sgrMeisai->Row();
}

int TFMQBIPSlipFrame::InputLineCount() const
{
    const TObj_List* l = LineList();
    return l ? l->Count() : 0;
}

bool TFMQBIPSlipFrame::RowHasLine(int Row) const
{
    return Row >= 0 && Row < InputLineCount();
}

// Puts the focus in the confirmation field so that the line being edited goes through its exit
// steps before the lines are changed. The last key of 0 also means that a new row is not added on
// the way, as OnRowExit adds one only on Return. False means a field held on to the focus,
// silently since messages are off, and the operation should be dropped.
bool TFMQBIPSlipFrame::LeaveFieldForLineOp()
{
    // The field is left for the operation, not by Enter.
    SetLastKey(0);
    DontDispMessage = true;
    edtNo->SetFocus();
    DontDispMessage = false;
    return edtNo->hasFocus() || QApplication::focusWidget() == edtNo;
}

// Mode 1 marks the line for moving, 2 for copying. The list does not change until the paste. A row
// without a line leaves an earlier mark standing.
void TFMQBIPSlipFrame::MarkLine(int Mode)
{
    const int row = CurrentRow();
    if (!RowHasLine(row))
        return;
    FCopyMode = Mode;
    FCopyRow = row;
    sgrMeisai->update();
}

// Inserts a copy of Line and returns where it landed; an index outside the list appends. The list
// pointer is cleared first so that the new line does not share the caller's Soko_List. Adding or
// inserting is relied on to give rec a list of its own, which the loop then fills.
int TFMQBIPSlipFrame::PutLine(TObj_List* List, int Index, const TMeisai_Rec& Line)
{
    TMeisai_Rec rec = Line;
    rec.Soko_List = nullptr;
    if (Index < 0 || Index >= List->Count()) {
        Index = List->Count();
        MeisaiList_Add(List, rec);
    } else {
        MeisaiList_Insert(List, Index, rec);
    }
    for (int i = 0; Line.Soko_List && i < Line.Soko_List->Count(); ++i)
        rec.Soko_List->Add(Line.Soko_List->ItemPtr(i));
    return Index;
}

// Carries out the marked move or copy and returns the index of the pasted line. The mark must name
// an existing line. The line goes in as an ordinary one; it becomes a set member again only within
// its old set, and elsewhere it breaks up a set it splits. At the end OldList is made equal to the
// list, so the paste itself does not count as a difference between them.
int TFMQBIPSlipFrame::PasteMarkedLine(TObj_List* OldList, int Target)
{
    TObj_List* list = LineList();
    const int from = FCopyRow;
    const bool move = FCopyMode == 1;
    TMeisai_Rec marked{};
    MeisaiRec_Copy(MeisaiList_Get(list, from), marked);
    // The head of a member, to tell afterwards whether it is still its head.
    int oldHead = marked.KND_SET_GOODS == 2 ? SetHeadOf(from) : -1;
    if (move) {
        // A moved head leaves its members behind, so the set is released while the head still
        // stands above them.
        if (marked.KND_SET_GOODS == 1) {
            ReleaseSetAt(from);
            marked.KND_SET_GOODS = 0;
        }
        MeisaiList_Delete(list, from);
        if (from < OldList->Count())
            MeisaiList_Delete(OldList, from);
        // Taking out a line above the target shifts the target up by one. Moving row 2 to target 5
        // inserts at 4, which is just before the line that stood at 5.
        if (from < Target)
            --Target;
        if (oldHead > from)
            --oldHead;
    }
    if (Target > list->Count())
        Target = list->Count();
    // Noted before the kind is cleared. A copied head also becomes an ordinary line here, as its
    // members are not copied with it.
    const bool wasMember = marked.KND_SET_GOODS == 2;
    marked.KND_SET_GOODS = 0;
    const int at = PutLine(list, Target, marked);
    MeisaiRec_FreeLists(marked);
    // The insertion pushes down a head standing at or below the new line: with the head at 1 and
    // the copy going in at 0, the head is now at 2.
    if (oldHead >= at)
        ++oldHead;
    // The line above decides. Pasted right after the head, between members or after the last
    // member, the line belongs to the set; pasted just above the head it does not.
    if (wasMember && oldHead >= 0 && at > 0 && SetHeadOf(at - 1) == oldHead) {
        TMeisai_Rec l = MeisaiList_Get(list, at);
        l.KND_SET_GOODS = 2;
        MeisaiList_Update(list, at, l);
    } else if (at + 1 < list->Count() && MeisaiList_Get(list, at + 1).KND_SET_GOODS == 2) {
        // An ordinary line inside a set breaks the set around it.
        const int head = at > 0 ? SetHeadOf(at - 1) : -1;
        if (head >= 0)
            ReleaseSetAt(head);
        // A walk over members stops at the first line that is not one, here the pasted line, so
        // the members below it need a pass of their own.
        ForSetMembers(list, at, [](TMeisai_Rec& m) { m.KND_SET_GOODS = 0; });
    }
    MeisaiList_Copy(list, OldList);
    FCopyMode = 0;
    FCopyRow = -1;
    return at;
}

// The item numbers are the positions of the texts and Enabled flags in OfferLineMenu; a new entry
// has to be placed alike in all three.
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

// Ask, when given, answers in place of the menu. Its answer is still checked against Enabled, so a
// disabled or unknown item does nothing.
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
        // LineKeyDown acts on the same two keys while no menu is open.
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

void TFMQBIPSlipFrame::ShowFromFirstLine()
{
    // The row and the view of the slip shown before are not kept: a slip
    // browsed to after a long one would open scrolled past its own lines,
    // and the stock line would name the old row. With the line editing off
    // the move enters and leaves no line.
    GridCtrl->SetEditMode(false);
    sgrMeisai->SetRow(0);
    sgrMeisai->SetTopRow(0);
}

void TFMQBIPSlipFrame::GoToGrid(int Row)
{
    // Editing goes on before the cell is set, so that the move enters the line. ShowFromFirstLine
    // does the opposite to move without entering one.
    GridCtrl->SetEditMode(true);
    // A standing line editor takes the focus into the field the row names.
    if (!GridCtrl->PanelStands())
        sgrMeisai->SetFocus();
    GridCtrl->SetCellPos(1, std::max(0, Row));
}

// True means the key is used up and the caller has nothing left to do. The row and page keys go to
// the grid, yet false comes back, so the caller carries on with whatever the grid left in Key.
bool TFMQBIPSlipFrame::LineKeyDown(QWidget* Focus, Word& Key, TShiftState Shift)
{
    if (!InLineArea(Focus))
        return false;
    if (GridCtrl->EditMode() && Shift.Contains(ssCtrl) && (Key == VK_DELETE || Key == VK_INSERT)) {
        const bool del = Key == VK_DELETE;
        Key = 0;
        if (del)
            DeleteLine(CurrentRow());
        else
            InsertLine(CurrentRow());
        return true;
    }
    // A combo box needs the arrow and page keys for its own list. For other fields the text is
    // kept first, because the grid may leave the row on this key.
    if (!dynamic_cast<TssComboBox*>(Focus) && (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN)) {
        KeepLineField(Focus);
        GridCtrl->GridKeyDown(Key, Shift);
    }
    return false;
}

// Goes on to the next field of the line if there is one. When there is none, or when leaving W
// turns out to end the line, the grid gets a Return and its handler chooses the row. A field that
// refuses to be left ends the step here.
void TFMQBIPSlipFrame::NextLineField(QWidget* W)
{
    QWidget* next = NextInputItem(W);
    if (next != W && pnlLine->isAncestorOf(next) && MoveOnAfterField(W) != TLineMove::LineEnded)
        return;
    char16_t k = u'\r';
    GridCtrl->GridKeyPress(k);
}

TFMQBIPSlipFrame::TLineMove TFMQBIPSlipFrame::MoveOnAfterField(QWidget* W)
{
    // The line panel is the grid's cell editor: holding the focus there
    // leaves W without leaving the row.
    pnlLine->setFocus(Qt::OtherFocusReason);
    // (The window's own focus: a dialog the exit opened may still hold the
    // application's.)
    if (window()->focusWidget() != pnlLine)
        return TLineMove::Stayed;
    // Asked again after the exit, since leaving W can change which fields may be entered.
    QWidget* next = NextInputItem(W);
    if (next == W || !pnlLine->isAncestorOf(next))
        return TLineMove::LineEnded;
    FocusLineField(next);
    return TLineMove::Moved;
}

void TFMQBIPSlipFrame::BindGridKeys(std::function<void()> LeaveBackwards)
{
    GridCtrl->OnGridReturnKey = [this](TObject*, int ACol, int ARow, int, bool IsNew) {
        // Column 0 is the row number, which has nothing to enter, so Return there goes to the line
        // itself.
        if (ACol == 0) {
            GridCtrl->SetCellPos(1, ARow);
            return;
        }
        // With three lines, Return on rows 0 and 1 steps down, while on row 2 or on a new row it
        // opens another row.
        if (IsNew || ARow >= InputLineCount() - 1) {
            bool isMax = false;
            GridCtrl->AddNewRow(1, isMax);
        } else {
            GridCtrl->MoveToRow(1, ARow + 1);
        }
    };
    // F1 goes one row up. From row 0 it leaves the grid through LeaveBackwards, or stays when no
    // such function was given.
    GridCtrl->OnGridF1Key = [this, LeaveBackwards](TObject*, int, int ARow, int, bool) {
        if (ARow > 0)
            GridCtrl->MoveToRow(1, ARow - 1);
        else if (LeaveBackwards)
            LeaveBackwards();
    };
}

void TFMQBIPSlipFrame::BindGridEnter()
{
    sgrMeisai->OnEnter = [this](TObject*) {
        if (!DMQBPRMSlip || DMQBPRMSlip->Mode == SMode_Disp)
            return;
        ClearGuideMessage();
        SetEntryFunctionKeys();
        // A click enters the grid before it moves to the row clicked: the
        // keys follow that row.
        QPointer<TFMQBIPSlipFrame> self(this);
        QMetaObject::invokeMethod(
            this, [self] { if (self && self->sgrMeisai->hasFocus()) self->SetEntryFunctionKeys(); },
            Qt::QueuedConnection);
    };
}

void TFMQBIPSlipFrame::BindRowEvents()
{
    GridCtrl->OnRowEnter = [this](TObject*, int, int ARow, int, bool IsNew) { LoadLine(ARow, IsNew); };
    GridCtrl->OnRowExit = [this](TObject*, int, int ARow, int, bool IsNew) {
        sgrMeisai->update();
        DispLineStock();
        // F1 drops the edits of the row; nothing is written back.
        if (LastKey() == VK_F1)
            return;
        // A new row becomes a line only on Return, so leaving it by mouse or arrow key adds
        // nothing. A row that already has a line is kept however it is left, F1 excepted.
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
        // A standing line editor is shown already and keeps no focus of its
        // own: the field takes it at once.
        if (GridCtrl->PanelStands()) {
            if (t)
                FocusLineField(t);
            return;
        }
        // The panel is shown only after this event, so the focus waits for the event queue. By
        // then the panel may be hidden again or the field gone, hence both tests.
        QMetaObject::invokeMethod(
            this, [this, t] { if (t && pnlLine->isVisible()) FocusLineField(t); }, Qt::QueuedConnection);
    };
}

// Overwrites the line but keeps the Soko_List the list already owns. Storing Rec's pointer would
// lose that list and share the caller's. The entries are then copied from Soko; a null Soko leaves
// them as they were.
void TFMQBIPSlipFrame::KeepLine(TObj_List* List, int ARow, const TMeisai_Rec& Rec, TObj_List* Soko)
{
    TMeisai_Rec stored = MeisaiList_Get(List, ARow);
    TMeisai_Rec copy = Rec;
    copy.Soko_List = stored.Soko_List;
    MeisaiList_Update(List, ARow, copy);
    if (stored.Soko_List && Soko)
        stored.Soko_List->Assign(*Soko);
}

// FirstInp names the field before the starting one: 2 is Name, 3 is Unit and any other value Code.
// Entry begins at the next field the ring allows within the panel, or at the named field itself if
// none follows there.
QWidget* TFMQBIPSlipFrame::FirstGoodsLineField(int FirstInp, QWidget* Code, QWidget* Name, QWidget* Unit) const
{
    QWidget* named = FirstInp == 2 ? Name : FirstInp == 3 ? Unit : Code;
    QWidget* next = NextInputItem(named);
    return next != named && pnlLine->isAncestorOf(next) ? next : named;
}

// The row marked by MarkLine has its number in bold, red for a move and blue for a copy. Bold is
// taken off again because the canvas goes on to draw other cells.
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
        // The work waits until the focus change is finished and then looks whether the focus is
        // still here, so focus that merely passes through starts no confirmation.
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
    // Cleared on every exit, so that a confirmation left unfinished does not run by itself at the
    // next visit.
    edtNo->OnExit = [this](TObject*) { IsLastKakunin = false; };
}

// Function keys 2 to 10 are bound here; the first one is not. Numbers without a button are passed
// over, and an empty RunTool binds no tool button. Each handler holds its own copy of the
// function, so the arguments need not outlive the call.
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
    // Cleared before the query, so that a failed read leaves no parts of an earlier set behind.
    Parts.clear();
    TFDQuery* q = nullptr;
    if (!DMQBPRMSlip->GetQuery_GodsSet(GoodsSeq, q))
        return false;
    for (q->First(); !q->Eof(); q->Next())
        Parts.push_back({SlipCol_Int(q, "GOODS_SEQ"), SlipCol_Su(q, "GOODS_SU")});
    return true;
}

// Fills the quantity per set, WKS_GOODS_SU, of the members from the stored composition. A member
// whose goods are not in the composition keeps the value it had.
void TFMQBIPSlipFrame::ReadSetQuantities(TObj_List* List) const
{
    for (int i = 0; i < List->Count(); ++i) {
        const TMeisai_Rec head = MeisaiList_Get(List, i);
        if (head.KND_SET_GOODS != 1)
            continue;
        std::vector<TSetPart> parts;
        ReadSetParts(head.GOODS_SEQ, parts);
        // The members stand in the order of the composition; one that
        // does not (a line moved) takes the first member of its goods.
        size_t k = 0;
        ForSetMembers(List, i, [&](TMeisai_Rec& m) {
            // For a composition of A 2, B 3, A 1, members in that order take 2, 3 and 1. In the
            // order B, A, A the first two miss their positions and take the first match, 3 and 2,
            // while the last fits its position and takes 1. The position advances whether or not
            // it matched.
            if (k < parts.size() && parts[k].Seq == m.GOODS_SEQ) {
                m.WKS_GOODS_SU = parts[k].Su;
            } else {
                for (const TSetPart& p : parts)
                    if (p.Seq == m.GOODS_SEQ) {
                        m.WKS_GOODS_SU = p.Su;
                        break;
                    }
            }
            ++k;
        });
    }
}

// Walks up over members until a head is found; a head answers with its own index. An ordinary line
// on the way, an index outside the list or a missing list gives -1.
int TFMQBIPSlipFrame::SetHeadOf(int Index) const
{
    TObj_List* list = LineList();
    for (int i = Index; list && i >= 0 && i < list->Count(); --i) {
        const int k = MeisaiList_Get(list, i).KND_SET_GOODS;
        if (k == 1)
            return i;
        if (k != 2)
            return -1;
    }
    return -1;
}

// A set is held together by position alone: its members are the unbroken run of kind 2 below the
// head. Change works on a copy that is written back afterwards, so it must not add or delete lines
// itself.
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

// WithHead is false when the head is about to be deleted anyway, as in DropEmptyLines.
void TFMQBIPSlipFrame::ReleaseSetLines(TObj_List* List, int Head, bool WithHead)
{
    if (WithHead) {
        TMeisai_Rec h = MeisaiList_Get(List, Head);
        h.KND_SET_GOODS = 0;
        MeisaiList_Update(List, Head, h);
    }
    ForSetMembers(List, Head, [](TMeisai_Rec& m) { m.KND_SET_GOODS = 0; });
}

bool TFMQBIPSlipFrame::DropEmptyLines(TObj_List* List, TObj_List* Old)
{
    bool any = false;
    // Runs from the end so that a deletion does not shift the lines still to be looked at.
    for (int i = List->Count() - 1; i >= 0; --i) {
        const TMeisai_Rec L = MeisaiList_Get(List, i);
        if (L.TRD_SU == Currency() && L.TRD_GAK == Currency() && L.CMTX_GAK == Currency()) {
            // Members left without their head would otherwise be counted to a set standing
            // directly above them.
            if (L.KND_SET_GOODS == 1)
                ReleaseSetLines(List, i, false);
            MeisaiList_Delete(List, i);
            // Old loses the line at the same index to stay in step; it may be the shorter list.
            if (Old && i < Old->Count())
                MeisaiList_Delete(Old, i);
            any = true;
        }
    }
    return any;
}

// ---- the totals panel ------------------------------------------------------------------

QString TFMQBIPSlipFrame::TotalText(Currency V) const
{
    if (DMQBPRMSlip)
        DMQBPRMSlip->CheckGak(V);
    return FormatFloat(QStringLiteral("#,0"), V.ToDouble());
}

// A missing label is passed over, so a screen may have just some of the totals.
void TFMQBIPSlipFrame::ShowTotal(TLabel* L, Currency V) const
{
    if (L)
        L->SetCaption(TotalText(V));
}

TLabel* TFMQBIPSlipFrame::AddTotalPair(QWidget* Parent, const QString& Caption, const QString& Name, int X, int Y,
                                       TLabel** Title)
{
    TLabel* t = SlipCtl::Lbl(this, Parent, QString(), Caption, X, Y, 110);
    if (Title)
        *Title = t;
    TLabel* v = SlipCtl::Lbl(this, Parent, Name, QString(), X + 112, Y, 120);
    v->SetAlignment(TAlignment::taRightJustify);
    return v;
}

void TFMQBIPSlipFrame::ShowTotals(const TSlip_Rec& S, Currency Total, Currency Tax)
{
    ShowTotal(lblNukiTotal, S.SOTO_TRD_GAK);
    ShowTotal(lblSotoZeiTotal, S.SOTO_CMTX_GAK);
    ShowTotal(lblKomiTotal, S.UTI_TRD_GAK);
    ShowTotal(lblUtiZeiTotal, S.UTI_CMTX_GAK);
    ShowTotal(lblTotal, Total);
    ShowTotal(lblZeiTotal, Tax);
    if (lblIkkatuT && lblIkkatuZeiRit)
        ShowLumpRate(lblIkkatuT, lblIkkatuZeiRit, S);
}

void TFMQBIPSlipFrame::ShowLumpRate(TLabel* Title, TLabel* Rate, const TSlip_Rec& S)
{
    // The rate has a label of its own, and the gap between the title's brackets leaves room for
    // it; a rate of 10 reads "10.0 %". Without a rate number both captions are emptied, so that
    // nothing of an earlier slip remains.
    if (S.WK_CMTX_NO > 0) {
        Title->SetCaption(QStringLiteral("税率(       )"));
        Rate->SetCaption(FormatFloat(QStringLiteral("#0.0"), S.WK_CMTX_RIT.ToDouble()) + QStringLiteral(" %"));
    } else {
        Title->SetCaption(QString());
        Rate->SetCaption(QString());
    }
}

void TFMQBIPSlipFrame::ColourTotals(bool Minus, std::initializer_list<QWidget*> Extra)
{
    // The empty sheet takes back the red that an earlier negative slip left on the labels.
    const QString css = Minus ? QStringLiteral("color: red;") : QString();
    auto colour = [&](QWidget* W) {
        if (!W)
            return;
        if (qobject_cast<QLabel*>(W)) {
            W->setStyleSheet(css);
            return;
        }
        // An edit: its text colour in every state, and its face as when
        // enabled, so that a panel disabled around it greys nothing.
        QPalette pal = W->palette();
        const QPalette app = QApplication::palette(W);
        pal.setColor(QPalette::Text, Minus ? QColor(Qt::red) : app.color(QPalette::Active, QPalette::Text));
        pal.setColor(QPalette::Disabled, QPalette::Base, pal.color(QPalette::Active, QPalette::Base));
        W->setPalette(pal);
    };
    for (TLabel* l : {lblNukiTotal, lblSotoZeiTotal, lblKomiTotal, lblUtiZeiTotal, lblTotal, lblZeiTotal})
        colour(l);
    for (QWidget* w : Extra)
        colour(w);
}

// Decimals is the least number of decimal places shown, 1 to 4; anything else counts as none. Up
// to four places appear when the value has them, so 1234.5 with 2 gives "1,234.50". A text over 13
// characters loses its separators: 1234567890.25 becomes 13 characters long instead of 16.
QString TFMQBIPSlipFrame::GridNumber(Currency V, int Decimals)
{
    static const char* const tails[] = {".####", ".0###", ".00##", ".000#", ".0000"};
    const QString tail = QString::fromLatin1(tails[Decimals >= 1 && Decimals <= 4 ? Decimals : 0]);
    QString s = FormatFloat(QStringLiteral("#,0") + tail, V.ToDouble());
    if (s.size() > 13)
        s = FormatFloat(QStringLiteral("0") + tail, V.ToDouble());
    return s;
}

void TFMQBIPSlipFrame::ShowStockLine(bool Goods, TLabel* Row, TLabel* Stock)
{
    for (TLabel* l : {lblStockT, Row, Stock})
        if (l)
            l->setVisible(Goods);
    // Emptied as well as hidden, so that old figures do not reappear when the next goods line
    // shows the label.
    if (!Goods && Stock)
        Stock->SetCaption(QString());
}

// ---- storing -------------------------------------------------------------------------

void TFMQBIPSlipFrame::SetShownFonts(std::initializer_list<TLabel*> StateLabels, std::initializer_list<QWidget*> Lists,
                                     std::initializer_list<QWidget*> Figures)
{
    // Once per screen only: the list fonts are reduced from their present size, and a second run
    // would take off another 3 points.
    if (FShownFontsSet)
        return;
    FShownFontsSet = true;
    // White text; the face each label has stays.
    auto white = [](TLabel* L) {
        // Setting the TFont for its colour also brings its face along, so the present face is put
        // aside and given back afterwards.
        const QFont face = L->font();
        TFont f = L->Font();
        f.Color = clWhite;
        L->SetFont(f);
        L->setFont(face);
    };
    for (TLabel* l : StateLabels)
        if (l)
            white(l);
    if (pnlMidasi) {
        QPalette pal = pnlMidasi->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        pnlMidasi->setPalette(pal);
        for (TLabel* l : pnlMidasi->findChildren<TLabel*>())
            white(l);
    }
    for (QWidget* c : Lists)
        if (c) {
            QFont f = c->font();
            // QFontInfo gives a point size even for a font set in pixels, where QFont itself
            // answers -1. The lower bound of 1 is there because Qt refuses sizes of 0 or less.
            f.setPointSize(std::max(1, QFontInfo(f).pointSize() - 3));
            c->setFont(f);
        }
    for (QWidget* w : Figures)
        if (w) {
            QFont f = w->font();
            f.setFamilies({MapFontName(QStringLiteral("ＭＳ Ｐゴシック"))});
            w->setFont(f);
        }
}

// With HideEmpty false the label stays visible as a coloured field even without text.
void TFMQBIPSlipFrame::ShowStateLabel(TLabel* L, const QString& Text, TColor Color, bool HideEmpty)
{
    L->SetCaption(Text);
    L->SetColor(Color);
    L->setVisible(!HideEmpty || !Text.isEmpty());
}

// Releasing the hold only enables the panel; the cleared buttons do not come back here and have to
// be set again by the caller.
void TFMQBIPSlipFrame::HoldForStore(TPanel* Panel, bool Hold)
{
    if (Hold) {
        ClearFunctionButtons();
        ClearControlButtons();
    }
    Panel->SetEnabled(!Hold);
}

// The wait message is closed on success, on refusal and on an exception, which then travels on to
// the caller. FIsRN is set only when the store succeeded.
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

// Turns the stored kind into its counterpart: 1 and 2 become 3 and 4 with CashOrPeer, and 3 and 4
// become 1 and 2 without it. An empty value starts at 3 or 1. A value already on the right side,
// or an unknown one, comes back unchanged.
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

// ---- a fresh slip ---------------------------------------------------------------------

void TFMQBIPSlipFrame::ResetEntryState()
{
    OldValue = QVariant();
    OldDate = 0;
    NowDispDialog = DontDispMessage = false;
    ErrCode = 0;
    IsLastKakunin = false;
    // A mark is a bare row index, so one left from the slip before would point at an unrelated
    // line of the new slip.
    FCopyMode = 0;
    FCopyRow = -1;
    UpdateMeisaiIdx = -1;
}

// True tells the caller that the screen is about to go. The close is queued so that the steps now
// running can finish before it.
bool TFMQBIPSlipFrame::CloseIfAsked()
{
    if (!IsCloseSlip)
        return false;
    QPointer<TFMQBIPSlipFrame> self(this);
    QMetaObject::invokeMethod(this, [self] { if (self) self->Close(); }, Qt::QueuedConnection);
    return true;
}

// ---- closing -------------------------------------------------------------------------

void TFMQBIPSlipFrame::FormCloseQuery(TObject* Sender, bool& CanClose)
{
    TFMWGPR_011::FormCloseQuery(Sender, CanClose);
    // No question when the base class has already refused, when there is no model, or when the
    // screen says it may close unasked.
    if (!CanClose || !DMQBPRMSlip || CloseWithoutQuestion())
        return;
    // Only a new slip with at least one line is worth asking about. Any answer but yes keeps the
    // screen open.
    if (DMQBPRMSlip->Mode == SMode_New && InputLineCount() > 0)
        CanClose = ShowMsg(QStringLiteral("入力を中止しますか？"), kBtnYesNo, kDefYes) == dmrYes;
}
