#pragma once
// TFMQBMENUIPESTM "入力方式の選択": how new estimates are entered: 1 from
// selection lists, 2 by typed codes, 3 as a copy of a stored estimate. The
// number is typed (Enter) or the button pressed; 0 leaves as F10 does
// (F10 anywhere in the dialog). The slips' method dialog with these three
// methods, all of them always offered.
#include "slips/QBMENUSLIP1.h"

class TFMQBMENUIPESTM : public TFMQBMENUIPSLIPBase {
    Q_OBJECT

public:
    explicit TFMQBMENUIPESTM(TComponent* AOwner = nullptr);

    // 13 with LK_MenuNo 1..3; 121 for F10; 0 otherwise (LK_MenuNo kept).
    Word Execute(int& LK_MenuNo);

protected:
    void OfferMethods() override {}
};
