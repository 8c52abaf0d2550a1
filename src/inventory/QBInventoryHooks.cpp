/*
 * Holds one hook set for the whole program; a reset empties every entry.
 */
#include "inventory/QBInventoryHooks.h"

TQBInventoryHooks& QBInventoryHooks()
{
    static TQBInventoryHooks hooks;
    return hooks;
}

void ResetQBInventoryHooks()
{
    QBInventoryHooks() = TQBInventoryHooks{};
}
