/*
 * Passes 2 and true to the shared base form and runs its creation and destruction.
 */
#include "slips/QBIPSLIP4B.h"

TFMQBIPSLIP4B::TFMQBIPSLIP4B(TComponent* AOwner) : TFMQBIPRCVBase(AOwner, 2, true)
{
    SetName(QStringLiteral("FMQBIPSLIP4B"));
    setProperty("QBClassName", QStringLiteral("TFMQBIPSLIP4B"));
    FormResize(this);
    DoCreate();
}

TFMQBIPSLIP4B::~TFMQBIPSLIP4B()
{
    DoDestroy();
}
