// The stock dialogs whose Enter goes from control to control go on from
// their buttons too: only Space (or a click) presses OK or ｷｬﾝｾﾙ.
#include "inventory/QBAPGoodsZaiko.h"
#include "inventory/QBAPSTOCK.h"
#include "inventory/QBPSSTOCK.h"
#include "inventory/QBPSTANAOROSI.h"
#include "support/CoreDbFixture.h"
#include "support/EnterOnButtons.h"

class StockEnterOnButtons : public CoreDbFixture {};

TEST_F(StockEnterOnButtons, EnterGoesOnFromTheButtonsAndSpacePressesThem)
{
    ExpectEnterWalksOverButtons({
        {"TFMQBAPSTOCK", ShowForEnterOnButtons<TFMQBAPSTOCK>, {"btnOK", "btnCancel"}, "btnCancel"},
        {"TFMAPGoodsZaiko", ShowForEnterOnButtons<TFMAPGoodsZaiko>, {"btnOK", "btnCancel"}, "btnCancel"},
        {"TFMQBPSSTOCK", ShowForEnterOnButtons<TFMQBPSSTOCK>, {"btnCancel"}, nullptr},
        // ｷｬﾝｾﾙ first: a dialog it closes ends its row at once. Shown by
        // itself it prints, and then ｷｬﾝｾﾙ frees it: nothing is
        // pressed.
        {"TFMQBPSTANAOROSI", ShowForEnterOnButtons<TFMQBPSTANAOROSI>, {"btnCancel", "btnPdf", "btnPrint", "btnPreview"}, nullptr},
    });
}
