// The stock dialogs whose Enter goes from control to control go on from
// their buttons too: only Space (or a click) presses OK or ｷｬﾝｾﾙ.
#include "inventory/QBAPGoodsZaiko.h"
#include "inventory/QBAPSTOCK.h"
#include "inventory/QBPSSTOCK.h"
#include "support/CoreDbFixture.h"
#include "support/EnterOnButtons.h"

class StockEnterOnButtons : public CoreDbFixture {};

TEST_F(StockEnterOnButtons, EnterGoesOnFromTheButtonsAndSpacePressesThem)
{
    ExpectEnterWalksOverButtons({
        {"TFMQBAPSTOCK", ShowForEnterOnButtons<TFMQBAPSTOCK>, {"btnOK", "btnCancel"}, "btnCancel"},
        {"TFMAPGoodsZaiko", ShowForEnterOnButtons<TFMAPGoodsZaiko>, {"btnOK", "btnCancel"}, "btnCancel"},
        {"TFMQBPSSTOCK", ShowForEnterOnButtons<TFMQBPSSTOCK>, {"btnCancel"}, nullptr},
    });
}
