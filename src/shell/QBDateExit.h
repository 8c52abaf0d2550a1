#pragma once
// How an era date entry is left as a whole. F1 on a later part of the date
// only moves to the part before it, inside the date; the date is left
// backwards only when F1 leaves its era part. A screen that puts a date
// back when it is left backwards asks this, not the last key of the form:
// F1 among the parts followed by a click elsewhere leaves the date forwards
// and keeps what was typed.
#include "platform/vcl/Classes.h"

class TaaInputDate;
class TFMWGPR_001;

// Keeps ExitKey at VK_F1 while Date is being left by F1 from its era part,
// else at 0, through the date's exit-edit events and Form's last key. Date's
// exit handler reads ExitKey (and clears it once used).
void WatchDateF1Exit(TFMWGPR_001* Form, TaaInputDate* Date, Word& ExitKey);
