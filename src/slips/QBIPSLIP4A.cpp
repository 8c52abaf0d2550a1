/*
 * Passes 2 and false to the shared base form and runs its creation and destruction.
 */
#include "slips/QBIPSLIP4A.h"

TFMQBIPSLIP4A::TFMQBIPSLIP4A(TComponent* AOwner) : TFMQBIPRCVBase(AOwner, 2, false)
{
    SetName(QStringLiteral("FMQBIPSLIP4A"));
    setProperty("QBClassName", QStringLiteral("TFMQBIPSLIP4A"));
    FormResize(this);
    DoCreate();
}

TFMQBIPSLIP4A::~TFMQBIPSLIP4A()
{
    DoDestroy();
}
