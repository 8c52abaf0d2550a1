// Every numeric edit of the slip screens keeps the numbers written into it
// (codes put back or filled in through AsString).
#include "slips/QBIPAZUSOKO.h"
#include "slips/QBIPSLIP1.h"
#include "slips/QBIPSLIP2.h"
#include "slips/QBIPSLIP3A.h"
#include "slips/QBIPSLIP3B.h"
#include "slips/QBIPSLIP4A.h"
#include "slips/QBIPSLIP4B.h"
#include "slips/QBIPSLIP5.h"
#include "slips/QBIPSlipCMTX.h"
#include "slips/QBIPSlipClssCD.h"
#include "slips/QBIPSuryo.h"
#include "slips/QBMENUSLIP1.h"
#include "slips/QBRCGOODSPRICE.h"
#include "support/CoreDbFixture.h"
#include "support/NumericFields.h"

// Runs one shared check over a fixed table of slip screens, each entry pairing a class name as
// text with the MakeNumericScreen instantiation for that class. The fixture adds nothing to
// CoreDbFixture except a suite name of its own, so setup and teardown are inherited.
class SlipNumericFields : public CoreDbFixture {};

TEST_F(SlipNumericFields, EveryNumericFieldHasRoomForItsDigits)
{
    // MakeNumericScreen is passed uncalled, so listing a screen here does not construct it. The
    // list is kept by hand: a screen left out goes unchecked without failing the test, and the
    // compiler does not compare the quoted name with the template argument, so change both
    // together.
    ExpectNumericFieldsKeepNumbers({
        {"TFMQBIPSLIP1", MakeNumericScreen<TFMQBIPSLIP1>},
        {"TFMQBIPSLIP2", MakeNumericScreen<TFMQBIPSLIP2>},
        {"TFMQBIPSLIP3A", MakeNumericScreen<TFMQBIPSLIP3A>},
        {"TFMQBIPSLIP3B", MakeNumericScreen<TFMQBIPSLIP3B>},
        {"TFMQBIPSLIP4A", MakeNumericScreen<TFMQBIPSLIP4A>},
        {"TFMQBIPSLIP4B", MakeNumericScreen<TFMQBIPSLIP4B>},
        {"TFMQBIPSLIP5", MakeNumericScreen<TFMQBIPSLIP5>},
        {"TFMQBIPSlipCMTX", MakeNumericScreen<TFMQBIPSlipCMTX>},
        {"TFMQBIPSlipClssCD", MakeNumericScreen<TFMQBIPSlipClssCD>},
        {"TFMQBIPSuryo", MakeNumericScreen<TFMQBIPSuryo>},
        {"TFMQBIPAZUSOKO", MakeNumericScreen<TFMQBIPAZUSOKO>},
        {"TFMQBMENUIPSLIP1", MakeNumericScreen<TFMQBMENUIPSLIP1>},
        {"TFMQBMENUIPSLIP2", MakeNumericScreen<TFMQBMENUIPSLIP2>},
        {"TFMQBRCGOODSPRICE", MakeNumericScreen<TFMQBRCGOODSPRICE>},
    });
}
