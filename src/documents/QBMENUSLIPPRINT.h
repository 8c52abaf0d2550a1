#pragma once
// TFMQBMENUSLIPPRINT "納品書／領収書の印刷": after a cash sale is stored the
// user chooses the delivery note (1) or the receipt (2), by button or by
// typing the number; 0 cancels. A choice the user may not output in (Y3_1
// delivery notes, Y3_2 receipts) is disabled and a typed number of it is
// refused.
#include "shell/TFMWGPR_031.h"

#include <functional>

class TImage;
class TLabel;
class TPanel;
class TssButton;
class TssEdit;

class TFMQBMENUSLIPPRINT : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBMENUSLIPPRINT(TComponent* AOwner = nullptr);
    ~TFMQBMENUSLIPPRINT() override;

    // LK_DispMenu: 1 both choices, 2 only the delivery note, 3 only the
    // receipt. 13 with LK_MenuNo 1 or 2; 3 when cancelled.
    Word Execute(int LK_DispMenu, int& LK_MenuNo);

    TssButton* btnDlv = nullptr;
    TssButton* btnRct = nullptr;
    TLabel* lblGuide = nullptr;
    TLabel* imgHeart = nullptr;
    TPanel* pnlMenu = nullptr;
    TssEdit* edtMenu = nullptr;
    TssButton* btnCancel = nullptr;
    int FMenuNo = 0;
    Word ReturnKey = 3;

    // Enter in the number field.
    void EnterNumber();
    void Choose(int No);

    // The modal show; empty: ShowModal.
    using TShowModalFunc = std::function<void(TFMQBMENUSLIPPRINT* Form)>;
    static void SetShowModalFunc(TShowModalFunc Func);

    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
};
