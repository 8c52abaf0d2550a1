/*
 * Helpers that several report inquiries call on their own forms, grids and month lists; nothing is
 * kept here between calls. One group builds the header strip and sets the keys and the tool bar,
 * another fills the month list from the month module, and the rest routes keys to the grid or
 * brackets a print with the preview. Whatever an inquiry does itself comes in as a callback.
 */
#include "reports/QBMonthInquiry.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssStringGrid.h"
#include "core/TDM_MOSINFO.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/ExtCtrls.h"
#include "report/QBReportConds.h"
#include "shell/QBGridUtils.h"
#include "shell/QBPrintState.h"
#include "shell/TFMWGPR_011.h"
#include "shell/TLK_EXEINFO.h"

#include <algorithm>

TMonthHeader MakeMonthHeader(TFMWGPR_011* Form, std::function<void()> Chosen, std::function<void(int)> Step)
{
    TMonthHeader h;
    h.Header = new TPanel(Form, Form);
    h.Header->SetName(QStringLiteral("pnlHeader"));
    h.Header->SetBounds(0, 64, 1016, 36);
    // Reads h.Header when called, so the header panel must be made first. The lambda is used only
    // inside this function, hence the reference to h.
    auto panel = [&h, Form](const QString& Name, int X, int W) {
        auto* p = new TPanel(Form, h.Header);
        p->SetName(Name);
        p->SetBounds(X, 4, W, 28);
        return p;
    };
    h.Title = panel(QStringLiteral("pnlTitle"), 4, 330);
    h.Code = panel(QStringLiteral("pnlCode"), 338, 70);
    h.Tanto = panel(QStringLiteral("pnlTanto"), 412, 180);
    h.Kikan = new TssComboBox(Form, h.Header);
    h.Kikan->SetName(QStringLiteral("cbxKikan"));
    h.Kikan->SetStyle(csDropDownList);
    h.Kikan->SetBounds(640, 5, 170, 26);
    h.Kikan->OnSelect = [Chosen = std::move(Chosen)](TObject*) { Chosen(); };
    Form->btnF11->setParent(h.Header);
    Form->btnF11->SetBounds(600, 5, 34, 26);
    Form->btnF12->setParent(h.Header);
    Form->btnF12->SetBounds(816, 5, 34, 26);
    // Qt hides a widget when its parent changes, so both keys have to be shown again after the
    // move into the header.
    Form->btnF11->show();
    Form->btnF12->show();
    Form->btnF11->OnClick = [Step](TObject*) { Step(-1); };
    Form->btnF12->OnClick = [Step](TObject*) { Step(1); };
    return h;
}

void PageGridRows(TssStringGrid* Grid, int Dir)
{
    // As Page Up or Page Down pressed in the grid: the cursor row goes a
    // page along with the rows, so that Enter and the keys that follow act
    // on a row the user sees.
    Word key = Dir < 0 ? VK_PRIOR : VK_NEXT;
    Grid->KeyDown(key, TShiftState());
}

void SetMonthInquiryKeys(TFMWGPR_011* Form, int F5Msg)
{
    Form->BeginFunctionButtonUpdate();
    Form->ClearFunctionButtons();
    Form->SetFunctionButton(2, 536);
    Form->SetFunctionButton(3, 560);
    Form->SetFunctionButton(4, 586);
    if (F5Msg != 0)
        Form->SetFunctionButton(5, F5Msg);
    Form->SetFunctionButton(8, 683);
    Form->SetFunctionButton(10, 728);
    Form->EndFunctionButtonUpdate();
    Form->btnF11->SetCaption(QStringLiteral("＜"));
    Form->btnF12->SetCaption(QStringLiteral("＞"));
    Form->btnF11->SetEnabled(true);
    Form->btnF12->SetEnabled(true);
}

void SetReportToolBar(TFMWGPR_011* Form, int SwitchMsg, const QString& OutputMenu)
{
    Form->BeginControlButtonUpdate();
    Form->ClearControlButtons();
    if (SwitchMsg != 0)
        Form->SetControlButton(1, SwitchMsg);
    Form->SetControlButton(2, 911);
    const bool out = CanOutputMenu(OutputMenu.isEmpty() ? Form->MenuString() : OutputMenu);
    Form->SetControlButton(5, out ? 912 : 0);
    Form->SetControlButton(6, out ? 872 : 0);
    Form->SetControlButton(7, out ? 896 : 0);
    Form->EndControlButtonUpdate();
}

void ShowHeaderTitle(TPanel* Title, TPanel* Code, TPanel* Tanto, const QString& Text, const QString& Order,
                     bool TantoMode, int TantoCd, bool KeepNameWhenMissing)
{
    Title->SetCaption(QStringLiteral(" %1（%2）").arg(Text, Order));
    Code->setVisible(TantoMode);
    Tanto->setVisible(TantoMode);
    if (!TantoMode)
        return;
    Code->SetCaption(QStringLiteral(" ") + QString::asprintf("%.6d", TantoCd));
    QString nm;
    // The lookup stands first in the test because it has to run in either case: it fills nm. Only
    // a failed lookup with KeepNameWhenMissing skips the caption.
    if (GetTantoNameOrClear(TantoCd, nm, true) || !KeepNameWhenMissing)
        Tanto->SetCaption(QStringLiteral(" ") + nm);
}

QStringList ProcMonthItems(int FirstIdx, int LastIdx)
{
    QStringList items;
    if (!DM_MOSINFO)
        return items;
    TStringList months;
    DM_MOSINFO->SetProcYMList(FirstIdx, LastIdx, &months);
    for (int i = 0; i < months.Count(); ++i)
        items << months.Strings(i);
    return items;
}

bool FillScheduleMonths(TssComboBox* Box, int& FirstIdx, bool OpenMonthOutside)
{
    if (!DM_MOSINFO)
        return false;
    DM_MOSINFO->Refresh();
    const int open = DM_MOSINFO->Tougetu();
    FirstIdx = open - 2;
    const QStringList items = ProcMonthItems(FirstIdx, open + 1);
    Box->SetItems(items);
    // The list position is the month's index less FirstIdx. With open month 40 the list holds 38
    // to 41: a work month of 40 gives position 2, while 36 gives -2 and falls back to 0, or to 40
    // - 38 = 2 with OpenMonthOutside.
    const int idx = DM_MOSINFO->DateToProcIdx(TLK_EXEINFO.WorkYmd) - FirstIdx;
    const int outside = OpenMonthOutside ? open - FirstIdx : 0;
    Box->SetItemIndex(idx >= 0 && idx < items.size() ? idx : outside);
    return true;
}

void WireChooseKeys(TssStringGrid* Grid, std::function<void()> Choose)
{
    Grid->OnKeyDown = [Choose = std::move(Choose)](TObject*, Word& Key, TShiftState) {
        if (Key == VK_RETURN) {
            // Cleared before Choose runs, so that the Enter is used up whatever Choose does.
            Key = 0;
            Choose();
        }
    };
    Grid->OnKeyPress = [](TObject*, char16_t& Key) {
        if (Key == 13)
            Key = 0;
    };
}

bool MonthInquiryNavKey(TssComboBox* Kikan, TssStringGrid* Grid, QWidget* Focus, Word& Key, TShiftState Shift)
{
    // The list is asked before the keys are filtered, as it may use other keys than the four
    // below.
    if (Focus == Kikan)
        return ComboNavigationKey(Kikan, Key, Shift);
    if (Key != VK_PRIOR && Key != VK_NEXT && Key != VK_END && Key != VK_HOME)
        return false;
    // The grid handles these keys itself when it has the focus.
    if (Focus == Grid)
        return false;
    // At least one row, so that a page key still moves the cursor when no row counts as visible.
    const int rows = std::max(1, Grid->VisibleRowCount());
    int row = Grid->Row();
    if (Key == VK_PRIOR)
        row -= rows;
    else if (Key == VK_NEXT)
        row += rows;
    else if (Key == VK_END)
        row = Grid->RowCount() - 1;
    else
        row = Grid->FixedRows();
    // With one fixed row, 30 rows and 12 visible, Page Down on row 25 aims at 37 and stops at 29,
    // the last row.
    Grid->SetRow(std::clamp(row, Grid->FixedRows(), Grid->RowCount() - 1));
    Key = 0;
    return true;
}

void PrintWithPreview(bool Preview, const std::function<void()>& Print)
{
    struct TEnd {
        bool On;
        ~TEnd()
        {
            if (On)
                EndPreview();
        }
    };
    if (Preview)
        BeginPreview();
    // Made after BeginPreview, so that EndPreview runs only for a preview that has started; the
    // destructor covers both the normal return and an exception.
    TEnd end{Preview};
    Print();
}
