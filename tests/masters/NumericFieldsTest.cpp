// Every numeric edit of the master screens keeps the numbers written into
// it.
#include "masters/APDaityo.h"
#include "masters/APDaityoGods.h"
#include "masters/APDaityoTANT.h"
#include "masters/KENTO.h"
#include "masters/QBAPDaityoFirm.h"
#include "masters/QBAPDaityoGodsPrc.h"
#include "masters/QBAPGOODSHD.h"
#include "masters/QBAPReserveKomiTan.h"
#include "masters/QBAPSokoHD.h"
#include "masters/QBAPTOKUHD.h"
#include "masters/QBAPTanjo.h"
#include "masters/QBIPSURYOBYSOKO.h"
#include "masters/QBMENUDspToku.h"
#include "masters/QBPSATENA.h"
#include "masters/QBRCCATEGORY.h"
#include "masters/QBRCCLSS.h"
#include "masters/QBRCGOODS.h"
#include "masters/QBRCGOODSGRP.h"
#include "masters/QBRCPRICE.h"
#include "masters/QBRCSETGOODS.h"
#include "masters/QBRCSIIRE.h"
#include "masters/QBRCTANT.h"
#include "masters/QBRCTOKU.h"
#include "masters/QBRCTOKUTANGOODS.h"
#include "masters/QBRCTOKUTANTOKU.h"
#include "masters/QBRcCstmTab.h"
#include "masters/QBWNZAN.h"
#include "support/CoreDbFixture.h"
#include "support/NumericFields.h"

// Adds nothing to the base fixture but a suite name of its own; the base prepares the database
// before the screens are made.
class MasterNumericFields : public CoreDbFixture {};

// The table holds functions, not screens: MakeNumericScreen is instantiated for each class and
// passed uncalled, so a screen is made only when the helper calls its function, after SetUp has
// run. The list is kept by hand. A screen without a row here is not checked by this test, so a new
// master screen with numeric fields needs its include and its row. The string beside the function
// repeats the class name, and the compiler does not notice when the two differ.
TEST_F(MasterNumericFields, EveryNumericFieldHasRoomForItsDigits)
{
    ExpectNumericFieldsKeepNumbers({
        {"TFMAPDaityo", MakeNumericScreen<TFMAPDaityo>},
        {"TFMAPDaityoGods", MakeNumericScreen<TFMAPDaityoGods>},
        {"TFMAPDaityoTANT", MakeNumericScreen<TFMAPDaityoTANT>},
        {"TFMKENTO", MakeNumericScreen<TFMKENTO>},
        {"TFMAPDaityoFirm", MakeNumericScreen<TFMAPDaityoFirm>},
        {"TFMAPDaityoGodsPrc", MakeNumericScreen<TFMAPDaityoGodsPrc>},
        {"TFMQBAPGOODSHD", MakeNumericScreen<TFMQBAPGOODSHD>},
        {"TFMQBAPReserveKomiTan", MakeNumericScreen<TFMQBAPReserveKomiTan>},
        {"TFMQBAPSokoHD", MakeNumericScreen<TFMQBAPSokoHD>},
        {"TFMQBAPTOKUHD", MakeNumericScreen<TFMQBAPTOKUHD>},
        {"TFMAPTanjo", MakeNumericScreen<TFMAPTanjo>},
        {"TFMQBIPSURYOBYSOKO", MakeNumericScreen<TFMQBIPSURYOBYSOKO>},
        {"TFMMENUDspToku", MakeNumericScreen<TFMMENUDspToku>},
        {"TFMPSATENA", MakeNumericScreen<TFMPSATENA>},
        {"TFMQBRCCATEGORY", MakeNumericScreen<TFMQBRCCATEGORY>},
        {"TFMQBRCCLSS", MakeNumericScreen<TFMQBRCCLSS>},
        {"TFMQBRCGOODS", MakeNumericScreen<TFMQBRCGOODS>},
        {"TFMQBRCGOODSGRP", MakeNumericScreen<TFMQBRCGOODSGRP>},
        {"TFMQBRCPRICE", MakeNumericScreen<TFMQBRCPRICE>},
        {"TFMQBRCSETGOODS", MakeNumericScreen<TFMQBRCSETGOODS>},
        {"TFMQBRCSIIRE", MakeNumericScreen<TFMQBRCSIIRE>},
        {"TFMQBRCTOKU", MakeNumericScreen<TFMQBRCTOKU>},
        {"TFMAPTANTINFO", MakeNumericScreen<TFMAPTANTINFO>},
        {"TFMQBRCTANT", MakeNumericScreen<TFMQBRCTANT>},
        {"TFMQBRCTOKTAN", MakeNumericScreen<TFMQBRCTOKTAN>},
        {"TFMQBRCTOKTAN2", MakeNumericScreen<TFMQBRCTOKTAN2>},
        {"TFMQBWNZAN", MakeNumericScreen<TFMQBWNZAN>},
    });
}
