// Every numeric edit of the stock screens keeps the numbers written into it
// (codes put back or filled in through AsString).
#include "inventory/QBAPGoodsZaiko.h"
#include "inventory/QBAPSTOCK.h"
#include "inventory/QBApSlipNSFrame.h"
#include "inventory/QBIPFurikae.h"
#include "inventory/QBIPNYUKO.h"
#include "inventory/QBIPSYUKO.h"
#include "inventory/QBMENUSLIP3.h"
#include "inventory/QBPSSTOCK.h"
#include "inventory/QBPSTANAOROSI.h"
#include "inventory/QBRCSOKO.h"
#include "inventory/QBRCTANAOROSI.h"
#include "support/CoreDbFixture.h"
#include "support/NumericFields.h"

// Hands one table of ten screens and three slip frames to a shared checker, so a stock screen is
// covered only while it has a row in that table. The fixture adds nothing to CoreDbFixture except
// a suite name of its own.
class StockNumericFields : public CoreDbFixture {};

TEST_F(StockNumericFields, EveryNumericFieldHasRoomForItsDigits)
{
    // Each row pairs a label with a factory passed uncalled, so creating the form is left to the
    // checker. Whole screens go through MakeNumericScreen and the three slip parts through
    // MakeNumericFrame.
    ExpectNumericFieldsKeepNumbers({
        {"TFMQBIPNYUKO", MakeNumericScreen<TFMQBIPNYUKO>},
        {"TFMQBIPSYUKO", MakeNumericScreen<TFMQBIPSYUKO>},
        {"TFMQBIPFurikae", MakeNumericScreen<TFMQBIPFurikae>},
        {"TFMQBMENUIPSLIP3", MakeNumericScreen<TFMQBMENUIPSLIP3>},
        {"TFMAPGoodsZaiko", MakeNumericScreen<TFMAPGoodsZaiko>},
        {"TFMQBAPSTOCK", MakeNumericScreen<TFMQBAPSTOCK>},
        {"TFMQBPSSTOCK", MakeNumericScreen<TFMQBPSSTOCK>},
        {"TFMQBPSTANAOROSI", MakeNumericScreen<TFMQBPSTANAOROSI>},
        {"TFMQBRCSOKO", MakeNumericScreen<TFMQBRCSOKO>},
        {"TFMQBRCTANAOROSI", MakeNumericScreen<TFMQBRCTANAOROSI>},
        {"TFRMApSlipNSDen", MakeNumericFrame<TFRMApSlipNSDen>},
        {"TFRMAPSlipNSMei", MakeNumericFrame<TFRMAPSlipNSMei>},
        {"TFRMAPSlipNSSoko", MakeNumericFrame<TFRMAPSlipNSSoko>},
    });
}
