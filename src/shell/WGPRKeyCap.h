#pragma once
// A button of a dialog that a key presses (OK on F4, close on F10 ...)
// shows that key's cap beside its caption, as the bars' buttons do.
#include <QString>

class TssButton;

void TWGPR_ShowKeyCap(TssButton* Button, const QString& KeyName);

// The narrow cap of a key with a modifier ("Ctrl" above "F5"), for a bar
// button whose caption does not fit beside the full cap; other keys get
// their usual cap.
class QImage;
QImage TWGPR_NarrowKeyGlyph(const QString& KeyName);
