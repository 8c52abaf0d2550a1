#pragma once
// TFMQBMENUIPSLIP3: "入力方式の選択" of the stock receipt and issue inputs:
// " 1 一覧入力方式" (partners and goods chosen from the lists) or
// " 2 コード入力方式" (codes typed). The number edit takes the method's
// number; 0 (or F10 anywhere in the dialog) is the full menu. The dialog
// is the slips' method dialog with these two methods.
#include "slips/QBMENUSLIP1.h"

class TFMQBMENUIPSLIP3 : public TFMQBMENUIPSLIPBase {
    Q_OBJECT

public:
    explicit TFMQBMENUIPSLIP3(TComponent* AOwner = nullptr);

    // Execute(LK_Kind, LK_MenuNo): LK_Kind "S" issues, "N" receipts (kept,
    // not used). 13: LK_MenuNo is the method chosen; 121 the full menu.
};
