#pragma once
// The printer set-up of the layout print dialog and the layout preview:
// the set-up dialog, and the choice applied to the program's printer
// object: the chosen printer becomes the current one, with the chosen
// paper and orientation in its device mode.
#include "controls/ssSysWrappers.h"

#include <QString>

// Shows the set-up dialog starting on the printer named Current (the
// current printer when empty or unknown). On OK the choice is applied to
// the program's printer object and its name answered; empty when the user
// cancelled or there is no printer.
QString QBChoosePrinter(TComponent* Owner, const QString& Current);
