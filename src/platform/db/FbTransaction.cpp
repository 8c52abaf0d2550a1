/*
 * Builds the byte block that sets a server transaction's isolation and its behaviour on a locked
 * row.
 */
#include "platform/db/FbTransaction.h"

#include <ibase.h>

QByteArray FbServerTpb(int LockTimeout)
{
    QByteArray tpb;
    tpb.append(char(isc_tpb_version3));
    tpb.append(char(isc_tpb_write));
    tpb.append(char(isc_tpb_read_committed));
    tpb.append(char(isc_tpb_rec_version));
    // Zero and negative values take the nowait branch.
    if (LockTimeout > 0) {
        tpb.append(char(isc_tpb_wait));
        tpb.append(char(isc_tpb_lock_timeout));
        // Length of the number that follows; 5 seconds gives 5, 0, 0, 0.
        tpb.append(char(4));
        for (int i = 0; i < 4; ++i) // little-endian, as the engine reads numbers of a parameter block
            tpb.append(char((static_cast<quint32>(LockTimeout) >> (8 * i)) & 0xFF));
    } else {
        tpb.append(char(isc_tpb_nowait));
    }
    return tpb;
}
