/*
 * Routes a page key to the controller in edit mode, otherwise to the grid itself.
 */
#include "shell/GridPaging.h"

#include "shell/TFMWGPR_001.h"
#include "shell/TObj_GridControl.h"

void PageGridKey(TFMWGPR_001& Form, TObj_GridControl& Control, TWinControl* Grid, Word Key)
{
    if (!Control.EditMode()) {
        Form.SendKey(Grid, Key, {});
        return;
    }
    Word k = Key;
    Control.GridKeyDown(k, {});
}
