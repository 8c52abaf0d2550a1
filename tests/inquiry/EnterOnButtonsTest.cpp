// The ledger style dialog's Enter goes from control to control, from its
// buttons too: only Space (or a click) presses OK or ｷｬﾝｾﾙ.
#include "inquiry/QBPSMOTOSTYLE.h"
#include "support/CoreDbFixture.h"
#include "support/EnterOnButtons.h"

class InquiryEnterOnButtons : public CoreDbFixture {};

TEST_F(InquiryEnterOnButtons, EnterGoesOnFromTheButtonsAndSpacePressesThem)
{
    ExpectEnterWalksOverButtons({
        {"TFMQBPSMOTOSTYLE", ShowForEnterOnButtons<TFMQBPSMOTOSTYLE>, {"btnOK", "btnCancel"}, "btnCancel"},
    });
}
