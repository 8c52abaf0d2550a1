#pragma once
// TFMQBRCFltrSelMenu: "メニュー一覧(複数選択可)", the menu tree of the log
// search patterns with a tick per menu. Ticking a menu ticks its
// sub-menus; a parent shows part-ticked when only some children are.
#include "controls/ssGridCheckBox.h"
#include "shell/TFMWGPR_031.h"

class TCheckBox;
class TCICMenuCtrl;
class TCICMenuSelStatList;
class TPanel;
class TssButton;
class TssStringGrid;
class TStringList;

class TFMQBRCFltrSelMenu : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBRCFltrSelMenu(TComponent* AOwner = nullptr);
    ~TFMQBRCFltrSelMenu() override;

    // Shows the tree with the menus of slMenuList (sequences as texts)
    // ticked; in edit mode OK replaces slMenuList by the ticked menus.
    void Execute(TStringList* slMenuList, bool IsEditMode);
    // Prepares the dialog as Execute does without showing it (tests).
    void Prepare(TStringList* slMenuList, bool IsEditMode);
    // F1 does not leave the grid backwards; elsewhere the base's keys.
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    // Edit mode: toggles the menu of grid row Row.
    void ToggleRow(int Row);
    // OK: the caller's list takes every ticked menu (not part-ticked ones).
    void btnOKClick();
    // The menu of a grid row, or -1.
    int RowMenuUCD(int Row) const;
    // The box a grid row shows: ticked, unticked, or part-ticked (grey).
    Qt::CheckState RowCheckState(int Row) const;

    // Jumps to the start of a menu group; -1 rows do nothing.
    void JumpClick(int No);
    int JumpRow(int No) const { return No >= 0 && No < 3 ? FJumpRow[No] : -1; }

    TssButton* sbtnJump0 = nullptr;
    TssButton* sbtnJump1 = nullptr;
    TssButton* sbtnJump2 = nullptr;
    TPanel* pnlTitle = nullptr;
    TssStringGrid* sgrMenu = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;
    TssButton* btnKakuninEnd = nullptr;
    TCheckBox* cbxMark = nullptr;

private:
    TCICMenuCtrl* FMenuCtrl = nullptr;
    TCICMenuSelStatList* FMenuSelCtrl = nullptr;
    TStringList* FslMenu = nullptr;
    bool FIsEditMode = false;
    std::vector<int> FRowMenu;
    QString FJumpMenuID[3];
    int FJumpRow[3] = {-1, -1, -1};
    TssGridCellClick FMouseClick;

    void FillGrid();
};
