#pragma once
// The tool bar of a list screen that prints its sheet: button 2 the
// conditions, and export (5), preview (6) and print (7) when the user may
// output in the screen's menu.
#include "shell/TFMWGPR_011.h"
#include "shell/TLK_EXEINFO.h"

inline void SetListSheetToolBar(TFMWGPR_011* Form)
{
    Form->BeginControlButtonUpdate();
    Form->ClearControlButtons();
    Form->SetControlButton(2, 911);
    if (CanOutputMenu(Form->MenuString())) {
        Form->SetControlButton(5, 912);
        Form->SetControlButton(6, 937);
        Form->SetControlButton(7, 925);
    }
    Form->EndControlButtonUpdate();
}
