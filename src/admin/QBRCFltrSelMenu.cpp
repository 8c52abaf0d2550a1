/*
 * Shows the menus as indented rows with check boxes and returns the checked ones as a list of menu
 * sequences. Prepare loads the caller's list into the selection states, FillGrid builds the rows,
 * and btnOKClick writes the states back into that same list; the other ways out leave it
 * untouched. FRowMenu links a grid row to its menu, and painting, clicks, Space and the jump
 * buttons all depend on it. The check states live in FMenuSelCtrl, not in the grid, so the grid
 * can be refilled at any time without losing them.
 */
#include "admin/QBRCFltrSelMenu.h"

#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "controls/ssButtons.h"
#include "controls/ssGridCheckBox.h"
#include "controls/ssStringGrid.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"

#include <QSet>

namespace {

// Compares instead of subtracting, so extreme order values cannot overflow. The casts require the
// sorted list to hold TCICMenu objects.
int rcfltrselmenuCompareOrder(TObject* A, TObject* B)
{
    const int a = static_cast<TCICMenu*>(A)->MenuOrder;
    const int b = static_cast<TCICMenu*>(B)->MenuOrder;
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Any state other than checked or partly checked is drawn as an empty box.
Qt::CheckState rcfltrselmenuCheckState(CicMenuChkStat Stat)
{
    switch (Stat) {
    case cmcsCheck: return Qt::Checked;
    case cmcsPartCheck: return Qt::PartiallyChecked;
    default: return Qt::Unchecked;
    }
}

} // namespace

TFMQBRCFltrSelMenu::TFMQBRCFltrSelMenu(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBRCFltrSelMenu"));
    SetCaption(QStringLiteral("メニュー一覧(複数選択可)"));
    resize(520, 560);
    // The jump buttons by system kind: the system's own group, then the
    // president's or the operating-rule group, then the shared masters.
    const TSysKnd knd = DMInternalControl ? DMInternalControl->Get_SysKnd() : skQB2;
    // skQB2 gets GR_MENU01, GR_TOP and GR_MRL. skQB4 and skQB4Meta get GR_MENU01 and GR_MENU02,
    // and their third ID stays empty. Without the data module the screen behaves as for skQB2.
    FJumpMenuID[0] = QStringLiteral("GR_MENU01");
    FJumpMenuID[1] = (knd == skQB4 || knd == skQB4Meta) ? QStringLiteral("GR_MENU02") : QStringLiteral("GR_TOP");
    FJumpMenuID[2] = knd == skQB2 ? QStringLiteral("GR_MRL") : QString();
    const QString captions[] = {DMInternalControl ? DMInternalControl->Get_SysNm() : QString(),
                                (knd == skQB4 || knd == skQB4Meta) ? QStringLiteral("運用ルール") : QStringLiteral("社長専用"),
                                QStringLiteral("ﾏｽﾀｰの共有")};
    // Addresses of the members, so that the loop can create the three buttons and still fill the
    // named fields.
    TssButton** jumps[] = {&sbtnJump0, &sbtnJump1, &sbtnJump2};
    for (int i = 0; i < 3; ++i) {
        auto* b = new TssButton(this, this);
        b->SetName(QStringLiteral("sbtnJump%1").arg(i));
        b->SetCaption(captions[i]);
        b->SetBounds(8 + i * 120, 8, 116, 26);
        // A button without a group ID is created but hidden, so the fields are not nil for any
        // system kind.
        b->SetVisible(!FJumpMenuID[i].isEmpty());
        b->OnClick = [this, i](TObject*) { JumpClick(i); };
        *jumps[i] = b;
    }
    pnlTitle = new TPanel(this, this);
    pnlTitle->SetName(QStringLiteral("pnlTitle"));
    pnlTitle->SetCaption(QStringLiteral("メニュー"));
    pnlTitle->SetBounds(8, 38, 500, 26);
    // The system's heading colour, 3168521 read blue-green-red as every
    // screen reads it: a dark green.
    pnlTitle->setStyleSheet(QStringLiteral("background-color:%1;color:white;").arg(ColorToQColor(TColor(3168521)).name()));
    sgrMenu = new TssStringGrid(this, this);
    sgrMenu->SetName(QStringLiteral("sgrMenu"));
    sgrMenu->SetBounds(8, 66, 500, 430);
    sgrMenu->SetColCount(1);
    sgrMenu->SetFixedCols(0);
    sgrMenu->SetFixedRows(0);
    sgrMenu->SetColWidths(0, 478);
    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnOK->SetBounds(300, 506, 100, 30);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->SetBounds(408, 506, 100, 30);
    btnKakuninEnd = new TssButton(this, this);
    btnKakuninEnd->SetName(QStringLiteral("btnKakuninEnd"));
    btnKakuninEnd->SetCaption(QStringLiteral("確認終了"));
    // Lies exactly over btnCancel; Prepare shows one of the two, depending on the mode.
    btnKakuninEnd->SetBounds(408, 506, 100, 30);
    btnOK->OnClick = [this](TObject*) { btnOKClick(); };
    btnCancel->OnClick = [this](TObject*) { SetModalResult(mrCancel); };
    btnKakuninEnd->OnClick = [this](TObject*) { SetModalResult(mrCancel); };
    // The look of the boxes painted in front of the rows.
    cbxMark = new TCheckBox(this, this);
    cbxMark->SetName(QStringLiteral("cbxMark"));
    // Never shown itself: it only lends its size and look to the boxes painted into the grid.
    cbxMark->setVisible(false);
    // The row text starts with blanks: the box goes on them, vertically
    // centred, on the row colour the cell was filled with.
    sgrMenu->OnDrawCell = [this](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState) {
        // The grid keeps one row even when there are no menus. That row has no menu sequence and
        // gets no box.
        if (ACol != 0 || RowMenuUCD(ARow) < 0)
            return;
        const int size = GridCheckBoxSize(cbxMark);
        // The box sits 3 pixels in from the left. In a cell 24 high, a box of 14 starts (24 - 14)
        // / 2 = 5 below the top edge.
        DrawGridCheckBox(sgrMenu->Canvas().Painter(),
                         QRect(Rect.Left + 3, Rect.Top + (Rect.Bottom - Rect.Top - size) / 2, size, size),
                         RowCheckState(ARow), cbxMark);
    };
    // A click is a press and a release on the same cell.
    sgrMenu->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int X, int Y) { FMouseClick.Press(sgrMenu, X, Y); };
    sgrMenu->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int X, int Y) {
        int c = -1;
        int r = -1;
        // The cell comes back in c and r, which start at -1 so that a release without a matching
        // press names no row.
        if (FMouseClick.Release(sgrMenu, X, Y, c, r) && c == 0)
            ToggleRow(r);
    };
    sgrMenu->OnKeyDown = [this](TObject*, Word& Key, TShiftState) {
        if (Key == VK_SPACE) {
            ToggleRow(sgrMenu->Row());
            // Zero marks the key as handled, so Space does nothing beyond toggling the current
            // row.
            Key = 0;
        }
    };

    TCICManager* mgr = TSingleton::GetCICManager();
    // The menu list belongs to the manager and is not deleted here, unlike the selection states
    // created below.
    FMenuCtrl = mgr->MenuCtrl();
    // The sort stays on the shared list, as the menu order is its natural one.
    FMenuCtrl->SortMenuList(&rcfltrselmenuCompareOrder);
    FMenuSelCtrl = new TCICMenuSelStatList(FMenuCtrl);
}

TFMQBRCFltrSelMenu::~TFMQBRCFltrSelMenu()
{
    delete FMenuSelCtrl;
}

void TFMQBRCFltrSelMenu::FillGrid()
{
    // Rows: every menu not deleted, outside the server and cross groups.
    FRowMenu.clear();
    // The excluded groups are collected in a pass of their own, because a child may come before
    // its group in the list. Without the data module the IDs are empty and nothing is excluded.
    QSet<int> excluded;
    for (int i = 0; i < FMenuCtrl->CICMenuCnt(); ++i) {
        TCICMenu* m = FMenuCtrl->_GetCICMenu(i);
        const QString id = DMInternalControl ? DMInternalControl->MenuSeqtoID(m->MenuUCD) : QString();
        if (id == QLatin1String("GR_SERVER") || id == QLatin1String("GR_CROSS"))
            excluded.insert(m->MenuUCD);
    }
    for (int i = 0; i < FMenuCtrl->CICMenuCnt(); ++i) {
        TCICMenu* m = FMenuCtrl->_GetCICMenu(i);
        // Takes out the group itself and the menus directly under it.
        if (m->DeletedMenu || excluded.contains(m->MenuUCD) || excluded.contains(m->ParentMenuUCD))
            continue;
        // The position in FRowMenu is the grid row, so both must be built in the same order.
        FRowMenu.push_back(m->MenuUCD);
    }
    sgrMenu->SetRowCount(std::max<int>(1, static_cast<int>(FRowMenu.size())));
    // The jump targets are looked up again on each fill, since they are row numbers. A group that
    // is not among the rows keeps -1, and its button then does nothing.
    for (int j = 0; j < 3; ++j) {
        FJumpRow[j] = -1;
        for (int r = 0; r < static_cast<int>(FRowMenu.size()) && DMInternalControl && !FJumpMenuID[j].isEmpty(); ++r)
            if (DMInternalControl->MenuSeqtoID(FRowMenu[static_cast<std::size_t>(r)]) == FJumpMenuID[j]) {
                FJumpRow[j] = r;
                break;
            }
    }
    for (int r = 0; r < static_cast<int>(FRowMenu.size()); ++r) {
        TCICMenu* m = FMenuCtrl->_GetCICMenuByUCD(FRowMenu[static_cast<std::size_t>(r)]);
        // Without the data module, level and number are taken from Tag: 203 gives indent 2 and
        // number 3.
        const int indent = DMInternalControl ? DMInternalControl->Get_MenuIndentCnt(m) : m->Tag / 100;
        const int no = DMInternalControl ? DMInternalControl->Get_MenuNo(m) : m->Tag % 100;
        // Four blanks make room for the box even at indent 0. A menu with indent 2 and number 3
        // starts with six blanks, followed by the number right-aligned to two places and the name.
        // A number of 0 is left out.
        QString text = QString(4 + indent, QLatin1Char(' '));
        text += no > 0 ? QStringLiteral("%1 %2").arg(no, 2).arg(m->MenuName) : m->MenuName;
        sgrMenu->SetCells(0, r, text);
        sgrMenu->SetRowColor(r, m->MenuColor);
    }
    // The boxes follow the states, which the texts do not show.
    sgrMenu->update();
}

// Answers -1 for a row outside the list, including the single empty row of a grid without menus.
int TFMQBRCFltrSelMenu::RowMenuUCD(int Row) const
{
    if (Row < 0 || Row >= static_cast<int>(FRowMenu.size()))
        return -1;
    return FRowMenu[static_cast<std::size_t>(Row)];
}

Qt::CheckState TFMQBRCFltrSelMenu::RowCheckState(int Row) const
{
    TCICMenuSelStat* st = FMenuSelCtrl->_GetMenuSelStatFromMenuUCD(RowMenuUCD(Row));
    // A row without a selection state reads as unchecked.
    return rcfltrselmenuCheckState(st ? st->Checked() : cmcsNoCheck);
}

// Has to run before the dialog is shown. The list is kept by pointer, not copied, so it must live
// until the dialog closes; btnOKClick writes into it.
void TFMQBRCFltrSelMenu::Prepare(TStringList* slMenuList, bool IsEditMode)
{
    FslMenu = slMenuList;
    FIsEditMode = IsEditMode;
    // Emptied first, so that selections from an earlier call do not mix with the new list.
    FMenuSelCtrl->ClearData();
    FMenuSelCtrl->SetSelMenuUCDList(slMenuList);
    btnOK->SetVisible(IsEditMode);
    btnCancel->SetVisible(IsEditMode);
    btnKakuninEnd->SetVisible(!IsEditMode);
    FillGrid();
    sgrMenu->SetTopRow(0);
}

void TFMQBRCFltrSelMenu::Execute(TStringList* slMenuList, bool IsEditMode)
{
    Prepare(slMenuList, IsEditMode);
    // The modal result is not passed on; the caller sees the outcome in the list alone.
    ShowModal();
}

void TFMQBRCFltrSelMenu::JumpClick(int No)
{
    const int r = JumpRow(No);
    if (r < 0)
        return;
    // Scrolling comes before selecting, so that the group goes to the top of the grid with its
    // menus below it.
    sgrMenu->SetTopRow(r);
    sgrMenu->SetRow(r);
    sgrMenu->SetFocus();
}

void TFMQBRCFltrSelMenu::ToggleRow(int Row)
{
    // In view mode both click and Space end here, so the states cannot change.
    if (!FIsEditMode)
        return;
    TCICMenuSelStat* st = FMenuSelCtrl->_GetMenuSelStatFromMenuUCD(RowMenuUCD(Row));
    if (!st)
        return;
    // Only an unchecked row becomes checked; a partly checked one is cleared, like a checked one.
    st->SetChecked(st->Checked() == cmcsNoCheck ? cmcsCheck : cmcsNoCheck);
    // The row texts do not carry the state. The repaint at the end of FillGrid is what makes the
    // new one visible.
    FillGrid();
}

// Replaces the whole content of the caller's list. With nothing checked the list ends up empty,
// which the calling frame treats as "すべて".
void TFMQBRCFltrSelMenu::btnOKClick()
{
    if (FIsEditMode && FslMenu) {
        FslMenu->Clear();
        // Walks the states and not the grid rows, so a checked state is written even if its menu
        // has no row.
        for (int i = 0; i < FMenuSelCtrl->MenuSelStatListCnt(); ++i) {
            TCICMenuSelStat* st = FMenuSelCtrl->_GetMenuSelStatFromIdx(i);
            // Partly checked menus are left out; only full checks are stored.
            if (st && st->Checked() == cmcsCheck)
                FslMenu->Add(QString::number(st->MenuUCD()));
        }
    }
    SetModalResult(mrOk);
}

void TFMQBRCFltrSelMenu::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // F1 without a modifier is swallowed while the grid has the focus, so the base form does not
    // get to act on it. Elsewhere it is passed on like the other keys.
    if (Key == VK_F1 && Shift.Empty() && focusWidget() == sgrMenu) {
        Key = 0;
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
