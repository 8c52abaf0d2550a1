// Every numeric edit of the layout designer's dialogs keeps the numbers
// written into it.
#include "designer/QBAPDesignFormLabel.h"
#include "designer/QBIPSize.h"
#include "support/CoreDbFixture.h"
#include "support/NumericFields.h"

class DesignerNumericFields : public CoreDbFixture {};

TEST_F(DesignerNumericFields, EveryNumericFieldHasRoomForItsDigits)
{
    ExpectNumericFieldsKeepNumbers({
        {"TFMQBAPDesignFormLabel", MakeNumericScreen<TFMQBAPDesignFormLabel>},
        {"TFMQBIPSize", MakeNumericScreen<TFMQBIPSize>},
    });
}
