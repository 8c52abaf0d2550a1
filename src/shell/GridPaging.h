#pragma once
// A page key of a screen's function buttons on a grid its controller holds.
#include "platform/vcl/Keys.h"

class TFMWGPR_001;
class TObj_GridControl;
class TWinControl;

// In edit mode the controller moves the rows; a grid that is only shown
// pages as the grid itself does, since the controller refuses its moves
// outside edit mode.
void PageGridKey(TFMWGPR_001& Form, TObj_GridControl& Control, TWinControl* Grid, Word Key);
