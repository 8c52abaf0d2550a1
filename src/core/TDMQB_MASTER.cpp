/*
 * Clears the global on destruction and finds the connection by name at each call.
 */
#include "core/TDMQB_MASTER.h"

#include "platform/db/FDConnection.h"

TDMQB_MASTER* DMQB_MASTER = nullptr;

TDMQB_MASTER::TDMQB_MASTER(TComponent* AOwner) : TDM_001(AOwner)
{
    DataModuleCreate(this);
}

TDMQB_MASTER::~TDMQB_MASTER()
{
    // Destroying another instance must leave the global intact.
    if (DMQB_MASTER == this)
        DMQB_MASTER = nullptr;
}

TFDConnection* TDMQB_MASTER::Connection() const
{
    return FDManager()->FindConnection(DMConnectionName());
}
