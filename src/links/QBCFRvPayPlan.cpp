/*
 * Holds the drawing, layout and yen-entry helpers shared by the payment plan windows, followed by
 * the list of partners to be paid on one day. The list serves two menus: one confirms the plan,
 * the other approves payments and locks the day's partners while it is shown. ShowDay has the data
 * module build its partner grid, takes the locks in approval mode, and FillVisible copies the
 * texts to the visible grid. Approvals change the module's grid and are handed to the module for
 * storing at once, row by row. Changing the day or closing the window gives the locks back.
 */
#include "links/QBCFRvPayPlan.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "links/QBCFPlanDetail.h"
#include "links/QBDMRvPayPlan.h"
#include "links/QBIPPayDetail.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBExport.h"
#include "shell/QBMessage.h"
#include "shell/QBTabGrids.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include "shell/QBGridUtils.h"

#include <QApplication>
#include <QGroupBox>
#include <QTimer>
#include <memory>

const TColor kPlanHeadColor = RGB(9, 89, 48);
const TColor kPlanTotalColor = RGB(255, 255, 229);
const TColor kPlanRedColor = RGB(204, 68, 41);
const TColor kPlanBlueColor = RGB(0, 77, 153);

// The first heading whose inclusive column and row range contains the cell is used, so the ranges
// in a list should not overlap.
void PlanPaintHeading(TssStringGrid* G, int ACol, int ARow, const TRect& Rect, const QList<TPlanHeadCell>& Cells)
{
    TCanvas& cv = G->Canvas();
    // Every cell of a merged heading paints the whole merged cell, over the
    // lines between its cells too: a text across two rows or columns is
    // never cut by a grid line. A cell of no heading paints itself.
    TRect u = Rect;
    const TPlanHeadCell* head = nullptr;
    for (const TPlanHeadCell& c : Cells) {
        if (ACol < c.Col0 || ACol > c.Col1 || ARow < c.Row0 || ARow > c.Row1)
            continue;
        head = &c;
        // The merged cell in the coordinates of Rect: the offsets between the
        // grid's own cell rectangles carry over.
        const TRect cur = G->CellRect(ACol, ARow);
        const TRect a = G->CellRect(c.Col0, c.Row0);
        const TRect b = G->CellRect(c.Col1, c.Row1);
        // If one of the three rectangles is empty, for example because a corner cell is scrolled
        // out of view, the offsets mean nothing. The cell then paints the heading within its own
        // bounds.
        if (cur.Width() > 0 && a.Width() > 0 && b.Width() > 0) {
            // Take a heading over three columns from x = 600 to 900, painted from the middle cell
            // at 700 to 800. Left becomes 700 - (700 - 600) = 600 and right 800 + (900 - 800) =
            // 900, so each of the three cells arrives at the same rectangle.
            u = TRect(Rect.Left - (cur.Left - a.Left), Rect.Top - (cur.Top - a.Top), Rect.Right + (b.Right - cur.Right),
                      Rect.Bottom + (b.Bottom - cur.Bottom));
        }
        break;
    }
    cv.Brush.Color = kPlanHeadColor;
    cv.Brush.Style = TBrushStyle::bsSolid;
    cv.FillRect(u);
    if (head) {
        cv.Font.Color = clWhite;
        const QStringList lines = head->Text.split(QStringLiteral("\r\n"));
        const int lh = cv.TextHeight(QStringLiteral("あ"));
        // Centres the block of lines as a whole: two lines of 16 in a height of 44 start 6 below
        // the top.
        int y = u.Top + (u.Height() - lh * int(lines.size())) / 2;
        // Each line is written over the cell already filled: a filling
        // brush would wipe the lines before it.
        cv.Brush.Style = TBrushStyle::bsClear;
        for (const QString& l : lines) {
            const int x = u.Left + (u.Width() - cv.TextWidth(l)) / 2;
            cv.TextRect(u, x, y, l);
            y += lh;
        }
        // The solid brush is put back because the canvas is shared with the cells drawn after this
        // one.
        cv.Brush.Style = TBrushStyle::bsSolid;
    }
    cv.Pen.Color = clWhite;
    cv.MoveTo(u.Right - 1, u.Top);
    cv.LineTo(u.Right - 1, u.Bottom);
}

// Align 0 is left, 1 centred, 2 right. For a cell from x = 100 to 200 and a text 30 wide, the text
// starts at 103, 135 or 166. A text wider than its cell is clipped to it.
void PlanPaintCell(TssStringGrid* G, const TRect& Rect, const QString& Text, TColor Back, TColor Font, int Align)
{
    TCanvas& cv = G->Canvas();
    cv.Brush.Color = Back;
    cv.Font.Color = Font;
    cv.FillRect(Rect);
    const int w = cv.TextWidth(Text);
    int x = Rect.Left + 3;
    if (Align == 1)
        x = Rect.Left + (Rect.Width() - w) / 2;
    else if (Align == 2)
        x = Rect.Right - w - 4;
    cv.TextRect(Rect, x, Rect.Top + 3, Text);
}

// Builds the common grid of the plan windows: whole-row selection and ruled lines. What counts as
// fixed is up to the caller; the partner list includes its totals row, while the line views fix
// just the heading.
TssStringGrid* MakePlanGrid(TComponent* Owner, QWidget* Parent, const QString& Name, int Cols, int FixedRows)
{
    TssStringGrid* g = MakeListGrid(Owner, Parent, Name, Cols);
    // The row count goes first, because a VCL grid needs more rows than fixed rows. One ordinary
    // row is therefore there from the start.
    g->SetRowCount(FixedRows + 1);
    g->SetFixedRows(FixedRows);
    TGridOptions o{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect};
    g->SetOptions(o);
    // Flat fixed rows: a raised edge per cell would cut the merged headings.
    g->Ctl3D = false;
    return g;
}

// Caption and enabled state go together: an empty text blanks the key and disables it. Pad brings
// the text to a width of 8, which the callers use for function keys but not for tool buttons. A
// missing button is ignored.
void SetPlanKey(TssButton* Button, const QString& Text, bool Pad)
{
    if (!Button)
        return;
    Button->SetCaption(Text.isEmpty() ? QString() : Pad ? PadText(Text, 8, true) : Text);
    Button->SetEnabled(!Text.isEmpty());
}

// Creates the message panel and both buttons and hands them back through the reference parameters.
// The message starts hidden. The buttons are placed from the right edge: in a width of 500, OK
// covers 280 to 376 and Cancel 388 to 484.
void MakePlanDialogFoot(TComponent* Owner, QWidget* Parent, int Width, int Top, TPanel*& Message, TssButton*& OK,
                        TssButton*& Cancel, std::function<void()> OnOK, std::function<void()> OnCancel)
{
    Message = new TPanel(Owner, Parent);
    Message->SetName(QStringLiteral("pnlMessage"));
    Message->SetBounds(16, Top, Width - 32, 44);
    Message->setVisible(false);
    OK = new TssButton(Owner, Parent);
    OK->SetName(QStringLiteral("btnOK"));
    OK->SetCaption(QStringLiteral("ＯＫ"));
    OK->SetBounds(Width - 220, Top + 60, 96, 32);
    // The callback is copied into the handler, so it stays valid after this function has returned.
    OK->OnClick = [OnOK](TObject*) { OnOK(); };
    Cancel = new TssButton(Owner, Parent);
    Cancel->SetName(QStringLiteral("btnCancel"));
    Cancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    Cancel->SetBounds(Width - 112, Top + 60, 96, 32);
    Cancel->OnClick = [OnCancel](TObject*) { OnCancel(); };
}

// The two value labels are created empty and handed back; ShowPlanDialogHead fills them.
void MakePlanDialogHead(TComponent* Owner, QWidget* Parent, int ValueWidth, TLabel*& Ymd, TLabel*& Cstm)
{
    MakePlanLabel(Owner, Parent, QStringLiteral("支払予定日"), 16, 12, 100);
    Ymd = MakePlanLabel(Owner, Parent, QString(), 120, 12, ValueWidth);
    Ymd->SetName(QStringLiteral("lblYmd"));
    MakePlanLabel(Owner, Parent, QStringLiteral("支 払 先"), 16, 40, 100);
    Cstm = MakePlanLabel(Owner, Parent, QString(), 120, 40, ValueWidth);
    Cstm->SetName(QStringLiteral("lblCstm"));
}

// The code is shown in any case, padded to six digits, so 42 gives 000042. The name follows only
// for a supplier that the loaded master knows; otherwise the code stands alone.
void ShowPlanDialogHead(TLabel* YmdLabel, TLabel* CstmLabel, int Ymd, bool Supplier, int CstmCD)
{
    YmdLabel->SetCaption(FormatEraDateWithWeekday(YmdToDate(Ymd)));
    QString cstm = QStringLiteral("%1").arg(CstmCD, 6, 10, QLatin1Char('0'));
    if (Supplier && DMQB_MASTER) {
        QString nm, br;
        if (DMQB_MASTER->GetName_SIREMSTR(CstmCD, nm, br, false))
            cstm += QStringLiteral("　") + PlanPartnerName(nm, br);
    }
    CstmLabel->SetCaption(cstm);
}

// Without the update right OK disappears, and the remaining button is renamed from cancelling to
// ending the view.
void ShowPlanDialogRight(TssButton* OK, TssButton* Cancel, bool CanUpdate)
{
    OK->setVisible(CanUpdate);
    Cancel->SetCaption(CanUpdate ? QStringLiteral("ｷｬﾝｾﾙ") : QStringLiteral("確認終了"));
}

TLabel* MakePlanLabel(TComponent* Owner, QWidget* Parent, const QString& Caption, int X, int Y, int W)
{
    auto* l = new TLabel(Owner, Parent);
    l->SetCaption(Caption);
    l->SetBounds(X, Y, W, 24);
    return l;
}

// The field takes 11 - Digits whole digits and no decimals, so Digits = 3 leaves room for 8. The
// same Digits must be passed when the text is parsed.
TssEdit* MakePlanYenEdit(TComponent* Owner, QWidget* Parent, const QString& Name, int Digits, int X, int Y, int W)
{
    auto* e = new TssEdit(Owner, Parent);
    e->SetName(Name);
    SetEditDigits(e, 11 - Digits, 0);
    e->SetBounds(X, Y, W, 26);
    return e;
}

QGroupBox* MakePlanGroup(QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y, int W, int H)
{
    auto* g = new QGroupBox(Caption, Parent);
    g->setObjectName(Name);
    g->setGeometry(X, Y, W, H);
    // The box is sent behind its siblings, so controls placed on the same parent inside its frame
    // stay visible and can be clicked.
    g->lower();
    return g;
}

// Turns an entry field into a display field: no typing, no focus, and the same pale background as
// the totals rows.
void SetPlanYenShown(TEdit* Field)
{
    Field->SetReadOnly(true);
    Field->setFocusPolicy(Qt::NoFocus);
    Field->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 229);"));
}

// Decides whether a yen field may be left. On success the text is rewritten in the standard form
// and Value holds the amount. On failure the old text comes back, and Value must not be used
// because it may already have been overwritten.
bool PlanYenExit(TEdit* Field, bool AfterF1, const QString& Old, int Digits, qint64 Limit, qint64& Value)
{
    // When F1 caused the exit, the entry is dropped without a check and the focus is not pulled
    // back, so the jump can go ahead.
    if (AfterF1) {
        Field->SetText(Old);
        return false;
    }
    qint64 old = 0;
    PlanParseYen(Old, Digits, old);
    // The range is checked only for a changed amount. If the old amount already lies outside the
    // limit, the user can still leave the field untouched instead of being caught in it. A text
    // that cannot be parsed is refused in either case.
    if (!PlanParseYen(Field->Text(), Digits, Value) || (Value != old && !PlanInRange(Value, Limit))) {
        Field->SetText(Old);
        Field->SetFocus();
        return false;
    }
    Field->SetText(PlanYenText(Value));
    return true;
}

// Checks several fields together, for instance before OK. It is stricter than PlanYenExit, as an
// unchanged old amount outside the limit fails here too. The focus goes to the first field that
// fails, and later ones are not looked at.
bool PlanYensInRange(std::initializer_list<TEdit*> Fields, int Digits, qint64 Limit)
{
    for (TEdit* f : Fields) {
        qint64 v = 0;
        if (!PlanParseYen(f->Text(), Digits, v) || !PlanInRange(v, Limit)) {
            f->SetFocus();
            return false;
        }
    }
    return true;
}

// Target decides what F1 does from the focused control. If it returns false, the key is left for
// others; if it returns true without a destination, the key is used up and the focus stays.
bool PlanDialogF1(TFMWGPR_001* Form, Word& Key, TShiftState Shift,
                  const std::function<bool(QWidget* From, TWinControl*& To)>& Target)
{
    if (Key != VK_F1 || !Shift.Empty())
        return false;
    TWinControl* to = nullptr;
    if (!Target(Form->focusWidget(), to))
        return false;
    // Recorded before the focus moves, because leaving the field can run its exit check, which
    // needs to know that F1 was the cause.
    Form->SetLastKey(VK_F1);
    Key = 0;
    if (to)
        to->SetFocus();
    return true;
}

// Places the message line above the guide panel and returns the space left over. With the guide at
// y = 600 the message starts at 570 and Bottom is 566, a y position from which callers subtract
// the top of their grid. Without a guide panel the result is false and both outputs stay as they
// were.
bool PlanLayoutFoot(TFMWGPR_011* Form, TPanel* Message, int& Width, int& Bottom)
{
    if (!Form->pnlBaseGuide)
        return false;
    const int bottom = Form->pnlBaseGuide->y() - 4;
    Width = std::max(400, Form->width() - 8);
    Message->SetBounds(4, bottom - 26, Width, 24);
    Bottom = bottom - 30;
    return true;
}

namespace {

// The columns up to vcDrft have to match the data module's grid, since FillVisible copies them
// under the same index. vcAdmit stands apart: its content comes from the state column mnState.
enum { vcNo, vcCode, vcName, vcUser, vcTotal, vcWithdrow, vcCash, vcYokin, vcDrft, vcAdmit, kVisibleCols };
const int kPlanWidths[kVisibleCols] = {36, 60, 236, 84, 116, 100, 100, 100, 100, 40};

const QList<TPlanHeadCell>& PlanHeadings()
{
    // Headings over two rows. Columns 6 to 8 share a title in row 0 and have their own in row 1;
    // the others run through both rows.
    static const QList<TPlanHeadCell> h{
        {0, 0, 0, 1, QStringLiteral("行")},
        {1, 0, 1, 1, QStringLiteral("コード")},
        {2, 0, 2, 1, QStringLiteral("支払先名")},
        {3, 0, 3, 1, QStringLiteral("承認者")},
        {4, 0, 4, 1, QStringLiteral("支払予定額\r\n(含､手形･電債)")},
        {5, 0, 5, 1, QStringLiteral("自動引落")},
        {6, 0, 8, 0, QStringLiteral("出納承認対象の支払")},
        {6, 1, 6, 1, QStringLiteral("現金支払")},
        {7, 1, 7, 1, QStringLiteral("預金振込")},
        {8, 1, 8, 1, QStringLiteral("手形・電債")},
        {9, 0, 9, 1, QStringLiteral("承\r\n認")},
    };
    return h;
}

// State 1 gives a circle, 9 a dash, and anything else, such as 0, an empty text.
QString ConfirmMark(const QString& State)
{
    return State == QLatin1String("1") ? QStringLiteral("○") : State == QLatin1String("9") ? QStringLiteral("－") : QString();
}

} // namespace

TFMQBCFRvPayPlan::TFMQBCFRvPayPlan(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBCFRvPayPlan"));
    setProperty("QBClassName", QStringLiteral("TFMQBCFRvPayPlan"));
    SetClientSize(1016, 640);
    pnlDayTitle = new TPanel(this, this);
    pnlDayTitle->SetName(QStringLiteral("pnlDayTitle"));
    pnlDayTitle->SetCaption(QStringLiteral("支払予定日"));
    pnlDayTitle->SetBounds(4, 66, 100, 26);
    pnlDay = new TPanel(this, this);
    pnlDay->SetName(QStringLiteral("pnlDay"));
    pnlDay->SetBounds(106, 66, 240, 26);
    // The two day keys are taken out of the usual button row and placed beside the day they
    // change.
    btnF11->SetBounds(350, 66, 40, 26);
    btnF12->SetBounds(392, 66, 40, 26);
    btnF11->SetHint(QStringLiteral("F11 前日"));
    btnF12->SetHint(QStringLiteral("F12 翌日"));
    btnF11->OnClick = [this](TObject*) { StepDay(-1); };
    btnF12->OnClick = [this](TObject*) { StepDay(1); };
    btnAdmitAll = new TssButton(this, this);
    btnAdmitAll->SetName(QStringLiteral("btnAdmitAll"));
    btnAdmitAll->SetCaption(QStringLiteral("一括承認"));
    btnAdmitAll->SetBounds(760, 66, 110, 26);
    // The button takes no focus, so after a click the grid still has it and Enter and Space keep
    // working on the current row. The same goes for the restore button.
    btnAdmitAll->setFocusPolicy(Qt::NoFocus);
    btnAdmitAll->OnClick = [this](TObject*) { AdmitAll(); };
    btnRestore = new TssButton(this, this);
    btnRestore->SetName(QStringLiteral("btnRestore"));
    btnRestore->SetCaption(QStringLiteral("戻す"));
    btnRestore->SetBounds(874, 66, 110, 26);
    btnRestore->setFocusPolicy(Qt::NoFocus);
    btnRestore->OnClick = [this](TObject*) { RestoreAll(); };

    // Three fixed rows: two of headings and the totals in row 2. Partners therefore start at row
    // 3, both here and in the data module's grid.
    sgrMain = MakePlanGrid(this, this, QStringLiteral("sgrMain"), kVisibleCols, 3);
    for (int c = 0; c < kVisibleCols; ++c)
        sgrMain->SetColWidths(c, kPlanWidths[c]);
    sgrMain->OnDrawCell = [this](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState State) {
        if (ARow < 2) {
            PlanPaintHeading(sgrMain, ACol, ARow, Rect, PlanHeadings());
            return;
        }
        const bool total = ARow == 2;
        const bool current = !total && State.Contains(gdSelected);
        const TColor back = total ? kPlanTotalColor : current ? clHighlight : clWhite;
        const TColor font = current ? clHighlightText : clWindowText;
        int align = ACol == vcNo || (ACol >= vcTotal && ACol <= vcDrft) ? 2 : 0;
        QString text = sgrMain->Cells(ACol, ARow);
        if (total && ACol == vcName)
            align = 1;
        // The approval cell is drawn from the state in the data grid. Without partners no box is
        // drawn, although the empty row 3 is still there.
        if (ACol == vcAdmit && !total && FDataGrid && HasPartners()) {
            const QString state = FDataGrid->Cells(TDMQBDMRvPayPlan::mnState, ARow);
            if (IsApprovalMode()) {
                // The background is painted first with an empty text and the check box goes on
                // top. The box is 13 wide, so in a cell of 40 it starts 13 from the left.
                PlanPaintCell(sgrMain, Rect, QString(), back, font, 1);
                TCanvas& cv = sgrMain->Canvas();
                const int s = 13;
                const TRect box(Rect.Left + (Rect.Width() - s) / 2, Rect.Top + (Rect.Height() - s) / 2,
                                Rect.Left + (Rect.Width() - s) / 2 + s, Rect.Top + (Rect.Height() - s) / 2 + s);
                // State 9 is drawn grey because ToggleApproval does not change such a row.
                cv.Brush.Color = state == QLatin1String("9") ? clBtnFace : clWhite;
                cv.Pen.Color = state == QLatin1String("9") ? clGray : clBlack;
                cv.Rectangle(box);
                if (state == QLatin1String("1")) {
                    cv.MoveTo(box.Left + 3, box.Top + 6);
                    cv.LineTo(box.Left + 5, box.Top + 9);
                    cv.LineTo(box.Left + 10, box.Top + 3);
                }
                return;
            }
            // In the confirming mode the state is shown as a mark, not as a box, since it cannot
            // be changed there.
            text = ConfirmMark(state);
            align = 1;
        }
        PlanPaintCell(sgrMain, Rect, text, back, font, align);
    };
    // Remembers the cell of the press, so that the release can tell whether it happened on the
    // same one.
    sgrMain->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int X, int Y) {
        sgrMain->MouseToCell(X, Y, FCol, FRow);
    };
    sgrMain->OnMouseUp = [this](TObject*, TMouseButton Button, TShiftState, int X, int Y) {
        int c = -1, r = -1;
        sgrMain->MouseToCell(X, Y, c, r);
        // An approval needs the left button pressed and released on the same approval cell.
        // Dragging off the cell before letting go changes nothing.
        if (Button == TMouseButton::mbLeft && c == FCol && r == FRow && c == vcAdmit && r >= 3)
            ToggleApproval(r);
        FCol = FRow = -1;
    };
    // In approval mode a press on the approval column approves; a double
    // click opens the lines on every row and column, in both modes.
    sgrMain->OnDblClick = [this](TObject*) { OpenLines(); };
    sgrMain->OnSelectCell = [](TObject*, int, int ARow, bool& CanSelect) { CanSelect = ARow >= 3; };
    pnlMessage = new TPanel(this, this);
    pnlMessage->SetName(QStringLiteral("pnlMessage"));
    pnlMessage->Alignment = TAlignment::taLeftJustify;
    pnlMessage->SetCaption(QStringLiteral("支払予定額には買掛金の消込額等を表示しているため、手形・電債振出額が含まれています。"));

    btnF2->OnClick = [this](TObject*) { StepGridRowPage(sgrMain, -1); };
    btnF3->OnClick = [this](TObject*) { StepGridRowPage(sgrMain, 1); };
    btnF4->OnClick = [this](TObject*) {
        // The result is set before closing. F4 leaves 115 and F10 leaves 121, which lets the
        // opener tell the two ways out apart.
        FResultKey = 115;
        Close();
    };
    btnF10->OnClick = [this](TObject*) {
        FResultKey = 121;
        Close();
    };
    btnTb3->OnClick = [this](TObject*) { OpenSplit(); };
    btnTb5->OnClick = [this](TObject*) { ExportList(); };
    RunLineInquiry = [this](int S, int Cstm) {
        std::unique_ptr<TFMQBCFPlanDetail> f(TFMWGPR_001::Create<TFMQBCFPlanDetail>(this));
        // The inquiry works on the same data module and therefore on the day shown here.
        f->Execute(S, Cstm, DMQBDMRvPayPlan);
    };
    RunSplitInput = [this](bool Toku, int Cstm, int Ymd) -> Word {
        std::unique_ptr<TFMQBIPPayDetail> f(TFMWGPR_001::Create<TFMQBIPPayDetail>(this));
        return f->Execute(Toku, Cstm, Ymd);
    };
    DoCreate();
}

TFMQBCFRvPayPlan::~TFMQBCFRvPayPlan()
{
    DoDestroy();
}

// One window serves both menus. D2_1 is the confirming one, and any other menu string counts as
// approval, with locks and check boxes.
bool TFMQBCFRvPayPlan::IsApprovalMode() const
{
    return MenuString() != QLatin1String("D2_1");
}

int TFMQBCFRvPayPlan::Side() const
{
    return TDMQBDMRvPayPlan::SideOfMenu(MenuString());
}

// Shows the window without waiting, so the data module has to outlive this call. The result starts
// as 121, the value of F10, and holds if the window is closed in some other way. A partner code of
// 0 means no row is remembered yet.
void TFMQBCFRvPayPlan::Execute(TDMQBDMRvPayPlan* DM)
{
    DMQBDMRvPayPlan = DM;
    ShiresakiCD = 0;
    FResultKey = 121;
    Show();
}

void TFMQBCFRvPayPlan::SetKeys()
{
    const bool approval = IsApprovalMode();
    SetCaption(approval ? QStringLiteral("出納承認処理（支払先別表示）") : QStringLiteral("支払予定額の確定（支払先別表示）"));
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    SetFunctionButton(4, 586);
    SetFunctionButton(10, 728);
    // F11 and F12 get their captions and state by hand after the clearing above, because they sit
    // beside the day and not among the numbered keys.
    btnF11->SetCaption(QStringLiteral("＜"));
    btnF12->SetCaption(QStringLiteral("＞"));
    btnF11->SetEnabled(true);
    btnF12->SetEnabled(true);
    btnF11->setVisible(true);
    btnF12->setVisible(true);
    EndFunctionButtonUpdate();
    BeginControlButtonUpdate();
    ClearControlButtons();
    SetPlanKey(btnTb3, QStringLiteral("支払内訳"), false);
    if (CanOutputMenu(MenuString()))
        SetControlButton(5, 912);
    EndControlButtonUpdate();
    // The buttons for approving all and for restoring exist in both modes but are shown in
    // approval mode only.
    btnAdmitAll->setVisible(approval);
    btnRestore->setVisible(approval);
    DspGuideMessage(approval ? QStringLiteral("出納を承認する場合は、承認欄をチェックしてください。")
                             : QStringLiteral("詳細確認、予定の変更等を行う場合は、該当行をダブルクリックして下さい。"));
}

void TFMQBCFRvPayPlan::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    SetKeys();
}

void TFMQBCFRvPayPlan::FormResize(TObject* Sender)
{
    TFMWGPR_011::FormResize(Sender);
    int w = 0, bottom = 0;
    if (PlanLayoutFoot(this, pnlMessage, w, bottom))
        sgrMain->SetBounds(4, 96, w, std::max(120, bottom - 96));
}

void TFMQBCFRvPayPlan::Activate()
{
    // Every activation shows the day again: read again, and in approval
    // mode locked again, so that approvals given meanwhile elsewhere show.
    ResetActivationUnlessBackFromOwnBox();
    // The reset has to come before this call. The base runs FormActivate once per showing, so
    // without the reset a return to the window would keep the old list.
    TFMWGPR_011::Activate();
}

void TFMQBCFRvPayPlan::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    if (DMQBDMRvPayPlan)
        ShowDay(false);
}

// Rows 0 to 2 are headings and totals, so there is a partner only from the fourth row on.
bool TFMQBCFRvPayPlan::HasPartners() const
{
    return FDataGrid && FDataGrid->RowCount() > 3;
}

// Returns 0 for a heading, the totals, a row past the end or an empty list. Callers take 0 as no
// partner and stop.
int TFMQBCFRvPayPlan::PartnerOfRow(int Row) const
{
    if (!HasPartners() || Row < 3 || Row >= FDataGrid->RowCount())
        return 0;
    return FDataGrid->Cells(TDMQBDMRvPayPlan::mnCode, Row).toInt();
}

// Locks the day for each partner in the data grid, so that grid must already hold the partners of
// Ymd. It is all or nothing: at the first refusal the holder is reported and the locks of this
// menu, day, machine and user are released. FLockedYmd changes only after full success. Outside
// approval mode nothing is locked and the answer is true.
bool TFMQBCFRvPayPlan::LockDay(int Ymd)
{
    if (!IsApprovalMode() || !FDataGrid)
        return true;
    for (int r = 3; r < FDataGrid->RowCount(); ++r) {
        const int cstm = FDataGrid->Cells(TDMQBDMRvPayPlan::mnCode, r).toInt();
        TLOCK_AGE holder;
        if (TryLockPlanDate(Side(), cstm, Ymd, MenuString(), false, holder) == 0) {
            if (DMQB_LOCK) {
                DMQB_LOCK->LockErrorMessage_Age(holder, Caption());
                DMQB_LOCK->UnLockAge_YMD(MenuString(), Ymd, TLK_EXEINFO.ComputerName(), TLK_EXEINFO.UserID);
            }
            return false;
        }
    }
    FLockedYmd = Ymd;
    return true;
}

// Reads the allowed date range and the partners again, then shows them. Locking comes after
// MakeMainGrid, which supplies the partners to lock, and before filling, so a day that cannot be
// locked is not displayed.
bool TFMQBCFRvPayPlan::ShowDay(bool Refresh)
{
    if (!DMQBDMRvPayPlan)
        return false;
    DMQBDMRvPayPlan->GetYoteiStEdYMD(FStartYMD, FEndYMD);
    FDataGrid = DMQBDMRvPayPlan->MakeMainGrid(Side(), DMQBDMRvPayPlan->DspYMD());
    if (IsApprovalMode() && !LockDay(DMQBDMRvPayPlan->DspYMD())) {
        FResultKey = 115;
        // Closing waits for the event loop, because this can run in the middle of an activation.
        // With the window as context, the timer does nothing if the window has gone by then.
        QTimer::singleShot(0, this, [this] { Close(); });
        return false;
    }
    FillVisible(Refresh);
    return true;
}

void TFMQBCFRvPayPlan::FillVisible(bool SelectFirst)
{
    const int ymd = DMQBDMRvPayPlan->DspYMD();
    pnlDay->SetCaption(FormatEraDateWithWeekday(YmdToDate(ymd)));
    // Rows 0 and 1 hold no texts, as their headings are painted from PlanHeadings, so clearing
    // starts at the totals.
    for (int r = 2; r < sgrMain->RowCount(); ++r)
        sgrMain->Rows(r).Clear();
    // At least four rows, so that row 3 exists for the cursor even on a day without partners.
    const int rows = std::max(4, FDataGrid->RowCount());
    sgrMain->SetRowCount(rows);
    for (int r = 2; r < FDataGrid->RowCount(); ++r)
        for (int c = 0; c <= TDMQBDMRvPayPlan::mnDrft; ++c)
            sgrMain->SetCells(c, r, FDataGrid->Cells(c, r));
    // In approval mode the cell needs no text because the check box is painted from the state.
    if (!IsApprovalMode())
        for (int r = 3; r < FDataGrid->RowCount(); ++r)
            sgrMain->SetCells(vcAdmit, r, ConfirmMark(FDataGrid->Cells(TDMQBDMRvPayPlan::mnState, r)));
    // The partner opened last is looked up by code, since its row may have moved. If it is absent,
    // or the first row was asked for, the cursor goes to row 3.
    int sel = 3;
    if (!SelectFirst && ShiresakiCD != 0)
        for (int r = 3; r < FDataGrid->RowCount(); ++r)
            if (PartnerOfRow(r) == ShiresakiCD)
                sel = r;
    sgrMain->SetRow(sel);
    btnTb3->SetEnabled(HasPartners());
    sgrMain->update();
    if (isVisible())
        sgrMain->SetFocus();
}

void TFMQBCFRvPayPlan::StepDay(int Dir)
{
    if (!DMQBDMRvPayPlan)
        return;
    const int cur = DMQBDMRvPayPlan->DspYMD();
    // Both ends of the range can be shown, but a step beyond either of them is ignored.
    if ((Dir < 0 && cur <= FStartYMD) || (Dir > 0 && cur >= FEndYMD))
        return;
    // The step is made on a real date, so the day after 31 January is 1 February; adding 1 to the
    // number would not cross a month end.
    const int next = DateToYmd(YmdToDate(cur) + Dir);
    // The partner grid is the module's own: keep its texts for a refusal.
    QList<QStringList> kept;
    for (int r = 0; r < FDataGrid->RowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < TDMQBDMRvPayPlan::kMainCols; ++c)
            row << FDataGrid->Cells(c, r);
        kept << row;
    }
    DMQBDMRvPayPlan->SetDspYMD(next);
    FDataGrid = DMQBDMRvPayPlan->MakeMainGrid(Side(), next);
    if (IsApprovalMode()) {
        // The new day is locked while the old one is still held. If it is refused, the user stays
        // on the old day without having lost its locks.
        if (!LockDay(next)) {
            // Undoes the step: the module goes back to the old day and its grid gets the kept
            // texts, with the row count set first so that there is room for them. The visible grid
            // was not touched yet and needs no repair.
            DMQBDMRvPayPlan->SetDspYMD(cur);
            FDataGrid->SetRowCount(int(kept.size()));
            for (int r = 0; r < kept.size(); ++r)
                for (int c = 0; c < TDMQBDMRvPayPlan::kMainCols; ++c)
                    FDataGrid->SetCells(c, r, kept[r][c]);
            FLockedYmd = cur;
            sgrMain->SetFocus();
            return;
        }
        // The old day is released only now that the new one is locked.
        if (DMQB_LOCK)
            DMQB_LOCK->UnLockAge_YMD(MenuString(), cur, TLK_EXEINFO.ComputerName(), TLK_EXEINFO.UserID);
    }
    // The partner last opened stays chosen on the new day when it has a plan there.
    FillVisible(false);
}

bool TFMQBCFRvPayPlan::MayApprove()
{
    // Approving changes what the bank will be asked to pay: it takes the
    // update right of the menu.
    if (CanUpdateMenu(MenuString()))
        return true;
    InfoMessage(QStringLiteral("当メニューの更新権限がないため、承認できません。"));
    return false;
}

// Copies the approver's name only. The check box follows the state in the data grid at the next
// repaint, which the callers request.
void TFMQBCFRvPayPlan::CopyApprover(int Row)
{
    sgrMain->SetCells(vcUser, Row, FDataGrid->Cells(TDMQBDMRvPayPlan::mnUser, Row));
}

// Turns 0 into 1 with the current user as approver, and 1 into 0 with the approver emptied. Both
// grids and the stored plan are updated in one go, so there is no separate save.
void TFMQBCFRvPayPlan::ToggleApproval(int Row)
{
    if (!IsApprovalMode() || !HasPartners() || Row < 3 || Row >= FDataGrid->RowCount())
        return;
    const QString state = FDataGrid->Cells(TDMQBDMRvPayPlan::mnState, Row);
    // The fixed state is tested first, so a press on such a row ends quietly without the message
    // about the missing right.
    if (state == QLatin1String("9") || !MayApprove())
        return;
    const bool admit = state == QLatin1String("0");
    const QString user = admit ? TLK_EXEINFO.UserID : QString();
    FDataGrid->SetCells(TDMQBDMRvPayPlan::mnState, Row, admit ? QStringLiteral("1") : QStringLiteral("0"));
    FDataGrid->SetCells(TDMQBDMRvPayPlan::mnUser, Row, user);
    DMQBDMRvPayPlan->UpdAgeAmntMeisai(Side(), PartnerOfRow(Row), admit ? 1 : 0, DMQBDMRvPayPlan->DspYMD(), user);
    CopyApprover(Row);
    sgrMain->update();
}

void TFMQBCFRvPayPlan::AdmitAll()
{
    if (!IsApprovalMode() || !HasPartners() || !MayApprove())
        return;
    // The buttons are off while the rows are written, so no second command can start in between;
    // they come back on after the loop.
    ChangeButtons(false);
    for (int r = 3; r < FDataGrid->RowCount(); ++r) {
        // Rows already approved are skipped and keep the name of the person who approved them.
        // Rows in state 9 are passed over as well.
        if (FDataGrid->Cells(TDMQBDMRvPayPlan::mnState, r) != QLatin1String("0"))
            continue;
        FDataGrid->SetCells(TDMQBDMRvPayPlan::mnState, r, QStringLiteral("1"));
        FDataGrid->SetCells(TDMQBDMRvPayPlan::mnUser, r, TLK_EXEINFO.UserID);
        DMQBDMRvPayPlan->UpdAgeAmntMeisai(Side(), PartnerOfRow(r), 1, DMQBDMRvPayPlan->DspYMD(), TLK_EXEINFO.UserID);
    }
    for (int r = 3; r < FDataGrid->RowCount(); ++r)
        CopyApprover(r);
    ChangeButtons(true);
    sgrMain->update();
}

// Puts back the state and approver that the data grid keeps beside the current ones. A row that
// was 1 under some user and has since been set to 0 becomes 1 again under that same user, not
// under the one restoring it.
void TFMQBCFRvPayPlan::RestoreAll()
{
    if (!IsApprovalMode() || !HasPartners() || !MayApprove())
        return;
    ChangeButtons(false);
    for (int r = 3; r < FDataGrid->RowCount(); ++r) {
        const QString state = FDataGrid->Cells(TDMQBDMRvPayPlan::mnOldState, r);
        const QString user = FDataGrid->Cells(TDMQBDMRvPayPlan::mnOldUser, r);
        FDataGrid->SetCells(TDMQBDMRvPayPlan::mnState, r, state);
        FDataGrid->SetCells(TDMQBDMRvPayPlan::mnUser, r, user);
        // Rows in state 9 are not written. Others are stored again even if nothing has changed, as
        // no comparison is made.
        if (state != QLatin1String("9"))
            DMQBDMRvPayPlan->UpdAgeAmntMeisai(Side(), PartnerOfRow(r), state == QLatin1String("1") ? 1 : 0,
                                              DMQBDMRvPayPlan->DspYMD(), user);
    }
    for (int r = 3; r < FDataGrid->RowCount(); ++r)
        CopyApprover(r);
    ChangeButtons(true);
    sgrMain->update();
}

void TFMQBCFRvPayPlan::OpenLines()
{
    if (!HasPartners())
        return;
    // The code is remembered before the inquiry opens, so the reload can find the partner again
    // even if its row has moved.
    ShiresakiCD = PartnerOfRow(sgrMain->Row());
    if (ShiresakiCD == 0)
        return;
    if (RunLineInquiry)
        RunLineInquiry(Side(), ShiresakiCD);
    // The inquiry returns no result, so the day is read again whether or not something was changed
    // in it.
    ShowDay(false);
}

// The partner is remembered and the day reloaded only if the split input answers 13. After any
// other answer the list stays as it is.
void TFMQBCFRvPayPlan::OpenSplit()
{
    if (!HasPartners())
        return;
    const int cstm = PartnerOfRow(sgrMain->Row());
    if (cstm == 0 || !RunSplitInput)
        return;
    if (RunSplitInput(Side() == 1, cstm, DMQBDMRvPayPlan->DspYMD()) == 13) {
        ShiresakiCD = cstm;
        ShowDay(false);
    }
}

void TFMQBCFRvPayPlan::ExportList()
{
    if (!FDataGrid || !CanOutputMenu(MenuString()))
        return;
    TssStringGrid g(nullptr, nullptr);
    g.hide();
    // Three rows of the data grid are not partners. With 8 rows there are 5 partners, and the
    // export gets 7 rows: one heading, the totals and the partners.
    const int partners = std::max(0, FDataGrid->RowCount() - 3);
    g.SetColCount(kVisibleCols);
    g.SetRowCount(2 + partners);
    const QStringList heads{QStringLiteral("行"),       QStringLiteral("コード"),   QStringLiteral("支払先名"),
                            QStringLiteral("承認者"),   QStringLiteral("支払予定額（含、手形･電債）"),
                            QStringLiteral("自動引落"), QStringLiteral("現金支払"), QStringLiteral("預金振込"),
                            QStringLiteral("手形･電債"), QStringLiteral("承認")};
    for (int c = 0; c < kVisibleCols; ++c)
        g.SetCells(c, 0, heads[c]);
    // The export has one heading row where the screen has two, so each row moves up by one: the
    // totals from 2 to 1, the first partner from 3 to 2.
    for (int r = 2; r < 3 + partners; ++r) {
        for (int c = 0; c <= TDMQBDMRvPayPlan::mnDrft; ++c)
            g.SetCells(c, r - 1, sgrMain->Cells(c, r));
        // The mark is made from the state because the visible cell has no text in approval mode.
        // The totals row gets none.
        if (r > 2)
            g.SetCells(vcAdmit, r - 1, ConfirmMark(FDataGrid->Cells(TDMQBDMRvPayPlan::mnState, r)));
    }
    ExportGridText(&g, MenuString(), true, false);
}

void TFMQBCFRvPayPlan::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    QWidget* focus = QApplication::focusWidget();
    if (Shift.Empty()) {
        if (Key == VK_RETURN && focus == sgrMain) {
            Key = 0;
            OpenLines();
            return;
        }
        // Space is used up in both modes, but ToggleApproval acts in approval mode only.
        if (Key == VK_SPACE && focus == sgrMain) {
            Key = 0;
            ToggleApproval(sgrMain->Row());
            return;
        }
        // Paging keys pressed outside the grid are passed on to it, so the list scrolls wherever
        // the focus is.
        if (focus != sgrMain && (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME)) {
            SendKey(sgrMain, Key, Shift);
            Key = 0;
            return;
        }
    }
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

void TFMQBCFRvPayPlan::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    // A refresh puts the cursor on the first partner, whereas the other reloads return to the
    // partner opened last.
    ShowDay(true);
}

// Releases the locks of the day shown and, if it differs, of the day last locked in full, so
// neither stays blocked for other users. This is done before the base class handles the close.
void TFMQBCFRvPayPlan::FormClose(TObject* Sender, TCloseAction& Action)
{
    if (IsApprovalMode() && DMQBDMRvPayPlan && DMQB_LOCK) {
        DMQB_LOCK->UnLockAge_YMD(MenuString(), DMQBDMRvPayPlan->DspYMD(), TLK_EXEINFO.ComputerName(),
                                 TLK_EXEINFO.UserID);
        if (FLockedYmd != 0 && FLockedYmd != DMQBDMRvPayPlan->DspYMD())
            DMQB_LOCK->UnLockAge_YMD(MenuString(), FLockedYmd, TLK_EXEINFO.ComputerName(), TLK_EXEINFO.UserID);
    }
    TFMWGPR_011::FormClose(Sender, Action);
}
