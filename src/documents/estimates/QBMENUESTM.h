#pragma once
// TFMQBMENUIPESTM "入力方式の選択": how new estimates are entered: 1 from
// selection lists, 2 by typed codes, 3 as a copy of a stored estimate. The
// number is typed (Enter) or the button pressed; 0 leaves as F10 does.
#include "shell/TFMWGPR_031.h"

class TLabel;
class TPanel;
class TssButton;
class TssEdit;

class TFMQBMENUIPESTM : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBMENUIPESTM(TComponent* AOwner = nullptr);
    ~TFMQBMENUIPESTM() override;

    // 13 with LK_MenuNo 1..3; 121 for F10; 0 otherwise (LK_MenuNo kept).
    Word Execute(int& LK_MenuNo);

    TssButton* btn001 = nullptr;
    TssButton* btn002 = nullptr;
    TssButton* btn003 = nullptr;
    TPanel* pnlMsg = nullptr;
    TLabel* imgHeart = nullptr;
    TLabel* lblMsg = nullptr;
    TPanel* pnlMenu = nullptr;
    TssEdit* edtMenu = nullptr;
    TPanel* pnlButtons = nullptr;
    TssButton* btnF10 = nullptr;
    int FMenuNo = 0;
    Word RetKey = 0;

    void Choose(int No);
    void EnterNumber();
    void FullMenu();

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
};
