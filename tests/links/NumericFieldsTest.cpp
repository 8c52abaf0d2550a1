// Every numeric edit of the link screens keeps the numbers written into it.
#include "links/QBAPPastSlip.h"
#include "links/QBKRCSTM.h"
#include "links/QBKRDENPYO.h"
#include "links/QBKRGOODS.h"
#include "links/QBWNAOCD.h"
#include "support/CoreDbFixture.h"
#include "support/NumericFields.h"

// Hands the shared numeric-field check a factory for each of five link screens, so that a single
// call builds and examines them; a screen whose name is not in the list goes unexamined here.
class LinkNumericFields : public CoreDbFixture {};

TEST_F(LinkNumericFields, EveryNumericFieldHasRoomForItsDigits)
{
    ExpectNumericFieldsKeepNumbers({
        {"TFMQBAPPastSlip", MakeNumericScreen<TFMQBAPPastSlip>},
        {"TFMQBKRCSTM", MakeNumericScreen<TFMQBKRCSTM>},
        {"TFMQBKRDENPYO", MakeNumericScreen<TFMQBKRDENPYO>},
        {"TFMQBKRGOODS", MakeNumericScreen<TFMQBKRGOODS>},
        {"TFMQBWNAOCD", MakeNumericScreen<TFMQBWNAOCD>},
    });
}
