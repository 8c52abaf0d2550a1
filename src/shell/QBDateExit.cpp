/*
 * Records in the caller's variable whether F1 took the user out of a date's era part.
 */
#include "shell/QBDateExit.h"

#include "controls/ssInputDate.h"
#include "platform/vcl/Keys.h"
#include "shell/TFMWGPR_001.h"

void WatchDateF1Exit(TFMWGPR_001* Form, TaaInputDate* Date, Word& ExitKey)
{
    // ExitKey is held by reference, so it and Form must outlive this handler.
    Date->OnExitEdit = [Form, &ExitKey](TObject*, TInFocus Where) {
        ExitKey = (Form->LastKey() == VK_F1 && Where == ifNengo) ? VK_F1 : 0;
    };
}
