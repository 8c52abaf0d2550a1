/*
 * Gives the base the Nyuko family, then runs DoCreate on the form the base has built.
 */
#include "inventory/QBIPNYUKO.h"

TFMQBIPNYUKO::TFMQBIPNYUKO(TComponent* AOwner) : TFMQBIPNyuSyuBase(AOwner, TNyuSyuFamily::Nyuko)
{
    SetName(QStringLiteral("FMQBIPNYUKO"));
    setProperty("QBClassName", QStringLiteral("TFMQBIPNYUKO"));
    DoCreate();
}

TFMQBIPNYUKO::~TFMQBIPNYUKO()
{
    DoDestroy();
}
