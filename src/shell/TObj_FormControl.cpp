/*
 * Answers owner lookups through one shared, stateless object that delegates the search to
 * TFMWGPR_001.
 */
#include "shell/TObj_FormControl.h"

#include "shell/TFMWGPR_001.h"

TObj_FormControl& TObj_FormControl::Instance()
{
    static TObj_FormControl instance;
    return instance;
}

TFMWGPR_001* TObj_FormControl::GetOwnerWGPR001(TComponent* Form) const
{
    if (!Form)
        return nullptr;
    // Starts from the owner, so a TFMWGPR_001 passed as Form does not match itself.
    return TFMWGPR_001::OwnerScreenOf(Form->Owner());
}
