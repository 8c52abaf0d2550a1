// The link dialogs whose Enter goes from field to field go on from their
// buttons too: only Space (or a click) presses OK, ｷｬﾝｾﾙ or another button.
#include "links/QBAPKWSLIP.h"
#include "links/QBAPPastSlip.h"
#include "links/QBIPPayDetail.h"
#include "links/QBMKKWSLIPFD.h"
#include "links/QBPSKWSLIP.h"
#include "links/QBPSUTIWAKE.h"
#include "links/QBRCPlanDetail.h"
#include "links/QBWNAOCD.h"
#include "links/QBWNImpoertTrdCSV.h"
#include "support/CoreDbFixture.h"
#include "support/EnterOnButtons.h"

// Adds nothing to CoreDbFixture; it gives these tests a suite name of their own.
class LinkEnterOnButtons : public CoreDbFixture {};

TEST_F(LinkEnterOnButtons, EnterGoesOnFromTheButtonsAndSpacePressesThem)
{
    // A row holds the form's name, the function that shows it, the buttons to walk over and one
    // button of that same list. In each row that is the last button listed: btnCancel, or btnOK
    // for TFMQBWNAOCD, which lists no other. Names are plain strings, so the compiler does not
    // notice a renamed button. A dialog whose Enter walks its fields is covered by adding a row.
    ExpectEnterWalksOverButtons({
        {"TFMQBAPPastSlip", ShowForEnterOnButtons<TFMQBAPPastSlip>, {"btnOK", "btnClear", "btnCancel"}, "btnCancel"},
        {"TFMQBAPKWSLIP", ShowForEnterOnButtons<TFMQBAPKWSLIP>, {"btnOK", "btnClear", "btnCancel"}, "btnCancel"},
        {"TFMQBPSKWSLIP", ShowForEnterOnButtons<TFMQBPSKWSLIP>, {"btnPrvTrade", "btnPrvSiwak", "btnOK", "btnCancel"}, "btnCancel"},
        {"TFMQBMKKWSLIPFD", ShowForEnterOnButtons<TFMQBMKKWSLIPFD>, {"btnOK", "btnCancel"}, "btnCancel"},
        {"TFMQBPSUTIWAKE", ShowForEnterOnButtons<TFMQBPSUTIWAKE>, {"btnPrvUrikake", "btnStyle", "btnFile", "btnPrint", "btnCancel"}, "btnCancel"},
        {"TFMQBRCPlanDetail", ShowForEnterOnButtons<TFMQBRCPlanDetail>, {"btnOK", "btnCancel"}, "btnCancel"},
        {"TFMQBIPPayDetail", ShowForEnterOnButtons<TFMQBIPPayDetail>, {"btnOK", "btnCancel"}, "btnCancel"},
        {"TFMQBWNAOCD", ShowForEnterOnButtons<TFMQBWNAOCD>, {"btnOK"}, "btnOK"},
        {"TFMQBWNImpoertTrdCSV", ShowForEnterOnButtons<TFMQBWNImpoertTrdCSV>, {"btnChange", "btnOK", "btnCancel"}, "btnCancel"},
    });
}
