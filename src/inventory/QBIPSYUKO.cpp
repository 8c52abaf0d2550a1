/*
 * Selects the Syuko family in the shared base and brackets the screen's life with DoCreate and
 * DoDestroy.
 */
#include "inventory/QBIPSYUKO.h"

TFMQBIPSYUKO::TFMQBIPSYUKO(TComponent* AOwner) : TFMQBIPNyuSyuBase(AOwner, TNyuSyuFamily::Syuko)
{
    SetName(QStringLiteral("FMQBIPSYUKO"));
    setProperty("QBClassName", QStringLiteral("TFMQBIPSYUKO"));
    DoCreate();
}

TFMQBIPSYUKO::~TFMQBIPSYUKO()
{
    DoDestroy();
}
