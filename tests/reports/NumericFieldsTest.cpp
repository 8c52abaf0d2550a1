// Every numeric edit of the report screens keeps the numbers written into
// it.
#include "reports/QBAPGeppo1.h"
#include "reports/QBAPGeppo2.h"
#include "reports/QBAPMemori.h"
#include "reports/QBAPNippo.h"
#include "reports/QBAPPartnerRange.h"
#include "reports/QBAPSenryakuGraph.h"
#include "reports/QBAPSuii.h"
#include "reports/QBAPTARGET.h"
#include "reports/QBPSSLIP.h"
#include "reports/QBRCKAKOJISSEKI.h"
#include "reports/QBSLJISSEKI.h"
#include "reports/QBWNGepoMenu.h"
#include "reports/QBWNNippoMenu.h"
#include "reports/QBWNSuiiMenu.h"
#include "support/CoreDbFixture.h"
#include "support/NumericFields.h"

// Adds nothing to the core database fixture; it gives the test its own suite name and the database
// the screens are built on.
class ReportNumericFields : public CoreDbFixture {};

TEST_F(ReportNumericFields, EveryNumericFieldHasRoomForItsDigits)
{
    // Each entry pairs a class name, which tells the screens apart in a failure, with a function
    // that builds the screen, so no screen is created while the list itself is put together.
    // Nothing finds screens by itself: a new report screen with numeric edits is checked only once
    // it is added here, together with its header above.
    ExpectNumericFieldsKeepNumbers({
        {"TFMQBAPGeppo1", MakeNumericScreen<TFMQBAPGeppo1>},
        {"TFMQBAPGeppo2", MakeNumericScreen<TFMQBAPGeppo2>},
        {"TFMQBAPNippo", MakeNumericScreen<TFMQBAPNippo>},
        {"TFMAPMemori", MakeNumericScreen<TFMAPMemori>},
        {"TFMAPPartnerRange", MakeNumericScreen<TFMAPPartnerRange>},
        {"TFMAPSenryakuGraph", MakeNumericScreen<TFMAPSenryakuGraph>},
        {"TFMQBAPSUII", MakeNumericScreen<TFMQBAPSUII>},
        {"TFMAPTARGET", MakeNumericScreen<TFMAPTARGET>},
        {"TFMQBPSSLIP", MakeNumericScreen<TFMQBPSSLIP>},
        {"TFMQBRCKAKOJISSEKI", MakeNumericScreen<TFMQBRCKAKOJISSEKI>},
        {"TFMQBSLJISSEKI", MakeNumericScreen<TFMQBSLJISSEKI>},
        {"TFMWNGepoMenu", MakeNumericScreen<TFMWNGepoMenu>},
        {"TFMWNNippoMenu", MakeNumericScreen<TFMWNNippoMenu>},
        {"TFMWNSuiiMenu", MakeNumericScreen<TFMWNSuiiMenu>},
    });
}
