#pragma once
// Keyboard shortcuts as the forms store them: a 16-bit value holding the
// virtual key in the low byte and the shift keys in the high bits.
#include "platform/vcl/Classes.h"

using TShortCut = Word;

constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;

// The shortcut of a key with the shift keys held (Shift, Ctrl and Alt only);
// 0 when the key does not fit into the low byte.
TShortCut ShortCut(Word Key, TShiftState Shift);
// The key and the shift keys of a shortcut.
void ShortCutToKey(TShortCut ShortCut, Word& Key, TShiftState& Shift);
