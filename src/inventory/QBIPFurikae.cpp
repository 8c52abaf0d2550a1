/*
 * Runs DoCreate once the base has built the Furikae layout, and DoDestroy before the base is
 * destroyed.
 */
#include "inventory/QBIPFurikae.h"

TFMQBIPFurikae::TFMQBIPFurikae(TComponent* AOwner) : TFMQBIPNyuSyuBase(AOwner, TNyuSyuFamily::Furikae)
{
    SetName(QStringLiteral("FMQBIPFurikae"));
    setProperty("QBClassName", QStringLiteral("TFMQBIPFurikae"));
    DoCreate();
}

TFMQBIPFurikae::~TFMQBIPFurikae()
{
    DoDestroy();
}
