// The stock dialogs whose Enter goes from control to control go on from
// their buttons too: only Space (or a click) presses OK or ｷｬﾝｾﾙ.
#include "inventory/QBAPGoodsZaiko.h"
#include "inventory/QBAPNyuSyu.h"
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
        // 閉じる first: pressed, it closes the dialog and ends the row; OK
        // pressed would ask about the period, which no Execute has set.
        {"TFMQBAPNYUSYU", ShowForEnterOnButtons<TFMQBAPNYUSYU>, {"btnF10", "btnClear", "btnOK"}, "btnF10"},
        // ｷｬﾝｾﾙ first: a dialog it closes ends its row at once. Shown by
        // itself it prints, and then ｷｬﾝｾﾙ frees it: nothing is
        // pressed.
        {"TFMQBPSTANAOROSI", ShowForEnterOnButtons<TFMQBPSTANAOROSI>, {"btnCancel", "btnPdf", "btnPrint", "btnPreview"}, nullptr},
    });
}
