// The ledger print dialogs' and the ledger style dialog's Enter goes from
// control to control, from their buttons too: only Space (or a click)
// presses one.
#include "inquiry/QBAPSLIP.h"
#include "inquiry/QBMBPSMOTO.h"
#include "inquiry/QBPSMOTO.h"
#include "inquiry/QBPSMOTOSTYLE.h"
#include "support/CoreDbFixture.h"
#include "support/EnterOnButtons.h"

class InquiryEnterOnButtons : public CoreDbFixture {};

TEST_F(InquiryEnterOnButtons, EnterGoesOnFromTheButtonsAndSpacePressesThem)
{
    ExpectEnterWalksOverButtons({
        {"TFMQBPSMOTOSTYLE", ShowForEnterOnButtons<TFMQBPSMOTOSTYLE>, {"btnOK", "btnCancel"}, "btnCancel"},
        {"TFMQBPSMOTO", ShowForEnterOnButtons<TFMQBPSMOTO>, {"btnItiran", "btnStyle", "btnPrint", "btnPreview", "btnCancel"}, "btnCancel"},
        {"TFMQBMBPSMOTO", ShowForEnterOnButtons<TFMQBMBPSMOTO>, {"btnStyle", "btnPrint", "btnPreview", "btnCancel"}, "btnCancel"},
        {"TFMQBAPSLIP", ShowForEnterOnButtons<TFMQBAPSLIP>, {"btnOK", "btnClear", "btnCancel"}, "btnCancel"},
    });
}
