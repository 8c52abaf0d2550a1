// Every numeric edit of the administration screens keeps the numbers
// written into it.
#include "admin/QBRCCMTX.h"
#include "support/CoreDbFixture.h"
#include "support/NumericFields.h"

class AdminNumericFields : public CoreDbFixture {};

TEST_F(AdminNumericFields, EveryNumericFieldHasRoomForItsDigits)
{
    ExpectNumericFieldsKeepNumbers({
        {"TFMQBRCCMTX", MakeNumericScreen<TFMQBRCCMTX>},
    });
}
