/*
 * Packs a virtual key and its Shift, Ctrl and Alt state into one word and takes it apart again.
 */
#include "platform/vcl/Menus.h"

TShortCut ShortCut(Word Key, TShiftState Shift)
{
    if ((Key & 0xFF00) != 0)
        return 0;
    // F5 (0x74) with Shift and Ctrl becomes 0x6074.
    TShortCut r = Key;
    if (Shift.Contains(ssShift))
        r |= scShift;
    if (Shift.Contains(ssCtrl))
        r |= scCtrl;
    if (Shift.Contains(ssAlt))
        r |= scAlt;
    return r;
}

void ShortCutToKey(TShortCut ShortCut, Word& Key, TShiftState& Shift)
{
    Key = ShortCut & 0x00FF;
    Shift = TShiftState();
    if (ShortCut & scShift)
        Shift << ssShift;
    if (ShortCut & scCtrl)
        Shift << ssCtrl;
    if (ShortCut & scAlt)
        Shift << ssAlt;
}
