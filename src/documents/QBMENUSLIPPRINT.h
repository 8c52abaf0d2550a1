#pragma once
// TFMQBMENUSLIPPRINT "納品書／領収書の印刷": after a cash sale is stored the
// user chooses the delivery note (1) or the receipt (2), by button or by
// typing the number; 0 cancels. A choice the user may not output in (Y3_1
// delivery notes, Y3_2 receipts) is disabled and a typed number of it is
// refused.
#include "masters/QBNumberMenu.h"

#include <functional>

class TssButton;

class TFMQBMENUSLIPPRINT : public TFMQBNumberMenu {
    Q_OBJECT

public:
    explicit TFMQBMENUSLIPPRINT(TComponent* AOwner = nullptr);
    ~TFMQBMENUSLIPPRINT() override;

    // LK_DispMenu: 1 both choices, 2 only the delivery note, 3 only the
    // receipt. 13 with LK_MenuNo 1 or 2; 3 when cancelled.
    Word Execute(int LK_DispMenu, int& LK_MenuNo);

    TssButton* btnDlv = nullptr;
    TssButton* btnRct = nullptr;
    TssButton* btnCancel = nullptr;
    int FMenuNo = 0;
    Word ReturnKey = 3;

    // 1 or 2 closes with 13; 0 cancels (3).
    void Choose(int No) override;

    // The modal show; empty: ShowModal.
    using TShowModalFunc = std::function<void(TFMQBMENUSLIPPRINT* Form)>;
    static void SetShowModalFunc(TShowModalFunc Func);
};
