#pragma once
// The period step keys of an inquiry (F11 back, F12 forward): each time a
// screen sets up its keys they show their marks and can be pressed.
#include "controls/ssButtons.h"
#include "shell/TFMWGPR_011.h"

inline void ShowPeriodStepKeys(TFMWGPR_011* Form)
{
    Form->btnF11->SetCaption(QStringLiteral("＜"));
    Form->btnF12->SetCaption(QStringLiteral("＞"));
    Form->btnF11->SetEnabled(true);
    Form->btnF12->SetEnabled(true);
}
