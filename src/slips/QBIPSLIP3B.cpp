/*
 * Passes 1 and true to the shared base form and runs its creation and destruction.
 */
#include "slips/QBIPSLIP3B.h"

TFMQBIPSLIP3B::TFMQBIPSLIP3B(TComponent* AOwner) : TFMQBIPRCVBase(AOwner, 1, true)
{
    SetName(QStringLiteral("FMQBIPSLIP3B"));
    setProperty("QBClassName", QStringLiteral("TFMQBIPSLIP3B"));
    FormResize(this);
    DoCreate();
}

TFMQBIPSLIP3B::~TFMQBIPSLIP3B()
{
    DoDestroy();
}
