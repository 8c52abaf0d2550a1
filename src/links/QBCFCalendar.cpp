/*
 * Shows one month of planned payments as a grid with a row per day, and lets the user change the
 * month or pick a day. Execute takes the date to show from the data module and opens the form
 * without waiting; FormShow builds the month list and FormActivate fills the grid through
 * ShowMonth. Rows 0 and 1 are headings, row 2 holds the totals and row 3 is the first of the
 * month; painting, selection and Return rely on this layout. FYMDList runs parallel to the entries
 * of cmbMonth, so one index serves both.
 */
#include "links/QBCFCalendar.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssStringGrid.h"
#include "core/TDM_MOSINFO.h"
#include "links/QBCFRvPayPlan.h"
#include "links/QBDMRvPayPlan.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "shell/QBGridUtils.h"
#include "shell/QBTabGrids.h"
#include "shell/QBTextUtils.h"
#include "util/ssAppDate.h"

#include <QApplication>

namespace {

using TDM = TDMQBDMRvPayPlan;
// One width per grid column; the constructor reads nine of them.
const int kCalWidths[] = {90, 36, 60, 160, 120, 120, 120, 120, 40};

// The numbers are first column, first row, last column and last row, both ends included: {5, 0, 7,
// 0} is one heading over columns 5 to 7, with three single headings below it in row 1.
const QList<TPlanHeadCell>& CalHeadings()
{
    static const QList<TPlanHeadCell> h{
        {0, 0, 0, 1, QStringLiteral("支　払\r\n予定日")},
        {1, 0, 1, 1, QStringLiteral("曜")},
        {2, 0, 2, 1, QStringLiteral("件数")},
        {3, 0, 3, 1, QStringLiteral("支払予定額\r\n（除、手形･電債）")},
        {4, 0, 4, 1, QStringLiteral("自動引落")},
        {5, 0, 7, 0, QStringLiteral("出納承認対象の支払")},
        {5, 1, 5, 1, QStringLiteral("現金支払")},
        {6, 1, 6, 1, QStringLiteral("預金振込")},
        {7, 1, 7, 1, QStringLiteral("手形・電債")},
        {8, 0, 8, 1, QStringLiteral("承\r\n認")},
    };
    return h;
}

} // namespace

TFMQBCFCalendar::TFMQBCFCalendar(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBCFCalendar"));
    setProperty("QBClassName", QStringLiteral("TFMQBCFCalendar"));
    SetClientSize(1016, 640);
    pnlTitle = new TPanel(this, this);
    pnlTitle->SetName(QStringLiteral("pnlTitle"));
    pnlTitle->SetBounds(4, 66, 220, 26);
    cmbMonth = new TssComboBox(this, this);
    cmbMonth->SetName(QStringLiteral("cmbMonth"));
    cmbMonth->SetStyle(csDropDownList);
    cmbMonth->SetBounds(228, 66, 160, 26);
    cmbMonth->SetDropDownCount(16);
    // FQuiet is set while code fills the list or moves its index, so that only a choice by the
    // user changes the month.
    cmbMonth->OnChange = [this](TObject*) {
        if (!FQuiet)
            ChooseMonth(cmbMonth->ItemIndex());
    };
    btnF11->SetBounds(392, 66, 40, 26);
    btnF12->SetBounds(434, 66, 40, 26);
    btnF11->OnClick = [this](TObject*) { StepMonth(-1); };
    btnF12->OnClick = [this](TObject*) { StepMonth(1); };
    pnlPeriod = new TPanel(this, this);
    pnlPeriod->SetName(QStringLiteral("pnlPeriod"));
    pnlPeriod->SetBounds(480, 66, 420, 26);
    // Two heading rows stand still; the totals row scrolls with the days.
    sgrCalendar = MakePlanGrid(this, this, QStringLiteral("sgrCalendar"), 9, 2);
    for (int c = 0; c < 9; ++c)
        sgrCalendar->SetColWidths(c, kCalWidths[c]);
    sgrCalendar->OnDrawCell = [this](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState State) {
        if (ARow < 2) {
            PlanPaintHeading(sgrCalendar, ACol, ARow, Rect, CalHeadings());
            return;
        }
        const bool total = ARow == 2;
        const bool current = !total && State.Contains(gdSelected);
        TColor back = current ? clHighlight : ACol == TDM::cdSum ? kPlanTotalColor : clWhite;
        TColor font = current ? clHighlightText : clWindowText;
        // The holiday flag is read from FDataGrid under the same row number, which works because
        // ShowMonth copies the rows one to one. The checks cover painting before the first
        // ShowMonth and rows the data does not have.
        if (ACol == TDM::cdWeek && !current && FDataGrid && ARow < FDataGrid->RowCount()) {
            const QString h = FDataGrid->Cells(TDM::cdHoliday, ARow);
            if (h == QLatin1String("2"))
                font = kPlanRedColor;
            else if (h == QLatin1String("1"))
                font = kPlanBlueColor;
        }
        const int align = ACol == 0 || ACol == 1 || ACol == 8 ? 1 : 2;
        PlanPaintCell(sgrCalendar, Rect, sgrCalendar->Cells(ACol, ARow), back, font, align);
        TCanvas& cv = sgrCalendar->Canvas();
        // A Sunday closes the week with a line three pixels thick: with Rect.Bottom at 100 it is
        // drawn at 99, 98 and 97.
        const bool sunday = sgrCalendar->Cells(TDM::cdWeek, ARow) == QStringLiteral("日");
        cv.Pen.Color = kPlanHeadColor;
        if (ACol == 1 || ACol == 3 || ACol == 4) {
            cv.MoveTo(Rect.Right - 1, Rect.Top);
            cv.LineTo(Rect.Right - 1, Rect.Bottom + (sunday ? 1 : 0));
        }
        if (sunday)
            for (int i = 0; i < 3; ++i) {
                cv.MoveTo(Rect.Left, Rect.Bottom - 1 - i);
                cv.LineTo(Rect.Right, Rect.Bottom - 1 - i);
            }
    };
    // The double-click event carries no position, so the row is kept from the press. It starts at
    // -1 so that no earlier press counts.
    sgrCalendar->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int X, int Y) {
        int c = -1;
        FPressRow = -1;
        sgrCalendar->MouseToCell(X, Y, c, FPressRow);
    };
    // A double click on the headings or the totals row opens nothing, even
    // while a day stays selected below them.
    sgrCalendar->OnDblClick = [this](TObject*) {
        if (FPressRow > 2)
            ChooseDay();
    };
    sgrCalendar->OnSelectCell = [](TObject*, int, int ARow, bool& CanSelect) { CanSelect = ARow >= 3; };
    btnF2->OnClick = [this](TObject*) { StepGridRowPage(sgrCalendar, -1); };
    btnF3->OnClick = [this](TObject*) { StepGridRowPage(sgrCalendar, 1); };
    btnF8->OnClick = [this](TObject*) {
        cmbMonth->SetFocus();
        if (isVisible())
            cmbMonth->SetDroppedDown(true);
    };
    btnF10->OnClick = [this](TObject*) {
        FResultKey = 121;
        Close();
    };
    DoCreate();
}

TFMQBCFCalendar::~TFMQBCFCalendar()
{
    DoDestroy();
}

// The date and the result are set before Show because FormShow reads the date. The 121 stays as
// the result unless ChooseDay replaces it with 13.
void TFMQBCFCalendar::Execute(TDMQBDMRvPayPlan* LK_DMQBDMRvPayPlan)
{
    DMQBDMRvPayPlan = LK_DMQBDMRvPayPlan;
    FReverseYMD = DMQBDMRvPayPlan ? DMQBDMRvPayPlan->DspYMD() : 0;
    FResultKey = 121;
    Show();
}

// Writes the selected day back to the data module whichever way the form was left. The row is
// turned into a date by its distance from row 3: with FStartDate 20240401, row 17 adds 14 days and
// gives 20240415.
Word TFMQBCFCalendar::Return()
{
    if (DMQBDMRvPayPlan && FStartDate > 0) {
        const int row = sgrCalendar->Row();
        if (row >= 3)
            DMQBDMRvPayPlan->SetDspYMD(DateToYmd(YmdToDate(FStartDate) + (row - 3)));
    }
    return FResultKey;
}

void TFMQBCFCalendar::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    FMenu = MenuString();
    const bool confirm = FMenu == QLatin1String("D2_1");
    SetCaption(confirm ? QStringLiteral("支払予定額の確定（カレンダー表示）") : QStringLiteral("出納承認処理（カレンダー表示）"));
    pnlTitle->SetCaption(confirm ? QStringLiteral("支払予定額の確定") : QStringLiteral("出納承認処理"));
    DspGuideMessage(confirm ? QStringLiteral("支払先別の支払予定を確認する場合は、該当行をダブルクリックしてください。")
                            : QStringLiteral("出納承認をする場合は、該当行をダブルクリックして下さい。"));
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    SetFunctionButton(8, 683);
    SetFunctionButton(10, 728);
    // F11 and F12 serve as the month arrows beside the list. They are captioned and enabled here
    // by hand, after the general clearing of the function buttons.
    btnF11->SetCaption(QStringLiteral("＜"));
    btnF12->SetCaption(QStringLiteral("＞"));
    for (TssButton* b : {btnF11, btnF12}) {
        b->SetEnabled(true);
        b->setVisible(true);
    }
    EndFunctionButtonUpdate();
    pnlTitle->SetColor(GetHeadPanelColor());
    FStartDate = FirstOfMonthYmd(FReverseYMD);
    FEndDate = EndOfMonthYmd(FReverseYMD);
    int st = 0, ed = 0;
    if (DMQBDMRvPayPlan)
        DMQBDMRvPayPlan->GetYoteiStEdYMD(st, ed);
    // Without an end of the plan period the list reaches to the month shown.
    if (ed == 0)
        ed = FEndDate;
    FQuiet = true;
    cmbMonth->Clear();
    FYMDList.clear();
    if (DM_MOSINFO && st > 0) {
        TStringList items;
        DM_MOSINFO->SetProcYMList(60, DM_MOSINFO->DateToProcIdx(FirstOfMonthYmd(ed)), &items);
        for (int i = 0; i < items.Count(); ++i)
            cmbMonth->AddItem(items.Strings(i));
        // Has to yield the same months in the same order as the entries added above, since
        // ChooseMonth uses the list index here. A period from 20240415 to 20240620 gives 20240401,
        // 20240501 and 20240601.
        for (int d = FirstOfMonthYmd(st); d > 0 && d <= FirstOfMonthYmd(ed);
             d = DateToYmd(AddMonths(1, false, YmdToDate(d))))
            FYMDList << QString::number(d);
    }
    // The index is -1 when the month shown is not in the list; the list then has no selection.
    FOldValue = int(FYMDList.indexOf(QString::number(FStartDate)));
    cmbMonth->SetItemIndex(FOldValue);
    FQuiet = false;
    pnlPeriod->SetCaption(FormatEraDateRange(YmdToDate(FStartDate), YmdToDate(FEndDate)));
}

void TFMQBCFCalendar::FormResize(TObject* Sender)
{
    TFMWGPR_011::FormResize(Sender);
    if (!pnlBaseGuide)
        return;
    // The grid starts at 96 and ends four pixels above the guide panel: with the panel at 560 the
    // height is 460. The minimums keep it usable in a small window.
    sgrCalendar->SetBounds(4, 96, std::max(400, width() - 8), std::max(120, pnlBaseGuide->y() - 100));
}

void TFMQBCFCalendar::Activate()
{
    // Every activation builds the month again, so that plans changed
    // meanwhile in another window show.
    ResetActivationUnlessBackFromOwnBox();
    TFMWGPR_011::Activate();
}

void TFMQBCFCalendar::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    ShowMonth();
}

// Rebuilds the grid for the month ending at FEndDate. Old texts are cleared from row 2 down before
// the row count changes, so that nothing of a longer month remains; the headings need no texts, as
// they are painted from CalHeadings.
void TFMQBCFCalendar::ShowMonth()
{
    if (!DMQBDMRvPayPlan || FEndDate == 0)
        return;
    FDataGrid = DMQBDMRvPayPlan->MakeCalendarGrid(FEndDate, TDM::SideOfMenu(MenuString()));
    for (int r = 2; r < sgrCalendar->RowCount(); ++r)
        sgrCalendar->Rows(r).Clear();
    sgrCalendar->SetRowCount(FDataGrid->RowCount());
    for (int r = 2; r < FDataGrid->RowCount(); ++r)
        for (int c = 0; c <= TDM::cdMark; ++c)
            sgrCalendar->SetCells(c, r, FDataGrid->Cells(c, r));
    // Selects the day of FReverseYMD when it lies in this month, otherwise the first: 20240415
    // gives day 15 and row 17. The row is capped at the last one.
    const int day = FReverseYMD >= FStartDate && FReverseYMD <= FEndDate ? FReverseYMD % 100 : 1;
    sgrCalendar->SetRow(std::min(day + 2, sgrCalendar->RowCount() - 1));
    sgrCalendar->update();
    if (isVisible())
        sgrCalendar->SetFocus();
}

// Index counts in FYMDList. The month already shown is ignored, which spares a rebuild.
// FReverseYMD moves to the first of the new month so that ShowMonth selects that day.
void TFMQBCFCalendar::ChooseMonth(int Index)
{
    if (Index < 0 || Index >= FYMDList.size() || Index == FOldValue)
        return;
    FStartDate = FYMDList.at(Index).toInt();
    FEndDate = EndOfMonthYmd(FStartDate);
    FReverseYMD = FStartDate;
    pnlPeriod->SetCaption(FormatEraDateRange(YmdToDate(FStartDate), YmdToDate(FEndDate)));
    ShowMonth();
    FOldValue = Index;
    // Coming from StepMonth the list still stands on the old month; it is moved quietly so that
    // the change does not lead back here.
    if (cmbMonth->ItemIndex() != Index) {
        FQuiet = true;
        cmbMonth->SetItemIndex(Index);
        FQuiet = false;
    }
}

// Stops at both ends of the list. With no selection (-1) a step forward takes the first month and
// a step back does nothing.
void TFMQBCFCalendar::StepMonth(int Dir)
{
    const int cur = cmbMonth->ItemIndex();
    int next = cur;
    if (Dir < 0 && cur > 0)
        next = cur - 1;
    else if (Dir > 0 && cur < int(FYMDList.size()) - 1)
        next = cur + 1;
    if (next != cur)
        ChooseMonth(next);
}

// A day whose count cell is empty does not open. The day itself is not stored here; Return takes
// it from the selected row.
void TFMQBCFCalendar::ChooseDay()
{
    const int row = sgrCalendar->Row();
    if (row <= 2 || sgrCalendar->Cells(TDM::cdCount, row).isEmpty())
        return;
    FResultKey = 13;
    Close();
}

void TFMQBCFCalendar::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    QWidget* focus = QApplication::focusWidget();
    const bool inList = focus == cmbMonth || (focus && cmbMonth->isAncestorOf(focus));
    // The month list gets its navigation keys first, before the grid or the base class can use
    // them.
    if (inList && ComboNavigationKey(cmbMonth, Key, Shift))
        return;
    if (Shift.Empty() && !inList) {
        if (Key == VK_RETURN && focus == sgrCalendar) {
            Key = 0;
            ChooseDay();
            return;
        }
        // Paging keys pressed outside the grid and the list are passed on to the grid, so the days
        // scroll without a change of focus. Key is zeroed to mark it as used.
        if (focus != sgrCalendar && (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME)) {
            SendKey(sgrCalendar, Key, Shift);
            Key = 0;
            return;
        }
    }
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

void TFMQBCFCalendar::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    ShowMonth();
}
