// The peer and backup dialogs whose Enter goes from field to field go on
// from their buttons too: only Space (or a click) presses OK or ｷｬﾝｾﾙ.
#include "BackupFixture.h"
#include "peer/QBBACKUPRESTORE.h"
#include "peer/QBSHAREDRV.h"
#include "peer/QBWNQBPC.h"
#include "support/EnterOnButtons.h"

class PeerEnterOnButtons : public BackupCompany {};

TEST_F(PeerEnterOnButtons, EnterGoesOnFromTheButtonsAndSpacePressesThem)
{
    ExpectEnterWalksOverButtons({
        {"TFMQBSHAREDRV", ShowForEnterOnButtons<TFMQBSHAREDRV>, {"btnOk", "btnCancel"}, "btnCancel"},
        {"TFMQBWNQBPC", ShowForEnterOnButtons<TFMQBWNQBPC>, {"btnOK", "btnCancel"}, "btnCancel"},
        {"TFMQBBACKUPRESTORE", ShowForEnterOnButtons<TFMQBBACKUPRESTORE>, {"btnFolder", "btnOK", "btnCancel"}, "btnCancel"},
    });
}
