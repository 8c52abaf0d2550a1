// Every numeric edit of the estimate screens keeps the numbers written into
// it (codes put back or filled in through AsString).
#include "documents/estimates/QBAPESTM.h"
#include "documents/estimates/QBIPEstm.h"
#include "documents/estimates/QBMENUESTM.h"
#include "documents/QBMENUSLIPPRINT.h"
#include "documents/QBSLRYOSHU.h"
#include "support/CoreDbFixture.h"
#include "support/NumericFields.h"

class DocumentNumericFields : public CoreDbFixture {};

TEST_F(DocumentNumericFields, EveryNumericFieldHasRoomForItsDigits)
{
    ExpectNumericFieldsKeepNumbers({
        {"TFMQBIPESTM", MakeNumericScreen<TFMQBIPESTM>},
        {"TFMQBAPESTM", MakeNumericScreen<TFMQBAPESTM>},
        {"TFMQBMENUIPESTM", MakeNumericScreen<TFMQBMENUIPESTM>},
        {"TFMQBSLRYOSHU", MakeNumericScreen<TFMQBSLRYOSHU>},
        {"TFMQBMENUSLIPPRINT", MakeNumericScreen<TFMQBMENUSLIPPRINT>},
    });
}
