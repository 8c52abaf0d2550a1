// Every numeric edit of the trade inquiry's condition pages keeps the
// numbers written into it.
#include "inquiry/QBAPSlipDen.h"
#include "inquiry/QBAPSlipMei.h"
#include "inquiry/qbapslipinp.h"
#include "support/CoreDbFixture.h"
#include "support/NumericFields.h"

class InquiryNumericFields : public CoreDbFixture {};

TEST_F(InquiryNumericFields, EveryNumericFieldHasRoomForItsDigits)
{
    ExpectNumericFieldsKeepNumbers({
        {"TFRMApSlipDen", MakeNumericFrame<TFRMApSlipDen>},
        {"TFRMApSlipMei", MakeNumericFrame<TFRMApSlipMei>},
        {"TFRMAPSlipInp", MakeNumericFrame<TFRMAPSlipInp>},
    });
}
