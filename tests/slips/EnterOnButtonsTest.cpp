// The slip dialogs whose Enter goes from control to control go on from their
// buttons too: only Space (or a click) presses OK, ｷｬﾝｾﾙ or another button.
#include "SlipDialogFixture.h"
#include "slips/QBAPDRFT.h"
#include "slips/QBIPAZUSOKO.h"
#include "slips/QBIPBILYOTEIYMD.h"
#include "slips/QBIPDRFTKND.h"
#include "support/EnterOnButtons.h"

class SlipEnterOnButtons : public SlipDialogDb {};

TEST_F(SlipEnterOnButtons, EnterGoesOnFromTheButtonsAndSpacePressesThem)
{
    ExpectEnterWalksOverButtons({
        {"TFMQBIPDRFTKND", ShowForEnterOnButtons<TFMQBIPDRFTKND>, {"btnOK", "btnCancel"}, "btnCancel"},
        {"TFMQBAPDRFT", ShowForEnterOnButtons<TFMQBAPDRFT>, {"btnOK", "btnCancel"}, "btnCancel"},
        {"TFMQBIPAZUSOKO", ShowForEnterOnButtons<TFMQBIPAZUSOKO>, {"btnSoko", "btnOK", "btnCancel"}, "btnCancel"},
        {"TFMQBIPBILYOTEIYMD", ShowForEnterOnButtons<TFMQBIPBILYOTEIYMD>, {"btnYakujo", "btnOK", "btnCancel"},
         "btnCancel"},
    });
}
