/*
 * Passes 1 and false to the shared base form and runs its creation and destruction.
 */
#include "slips/QBIPSLIP3A.h"

TFMQBIPSLIP3A::TFMQBIPSLIP3A(TComponent* AOwner) : TFMQBIPRCVBase(AOwner, 1, false)
{
    SetName(QStringLiteral("FMQBIPSLIP3A"));
    setProperty("QBClassName", QStringLiteral("TFMQBIPSLIP3A"));
    FormResize(this);
    DoCreate();
}

TFMQBIPSLIP3A::~TFMQBIPSLIP3A()
{
    DoDestroy();
}
