#pragma once
// Window messages posted to another program's window, as the launcher
// hand-over tells the launcher that the user changed.
//
// Windows here are X11 windows: the window id is the handle. A message
// travels as a ClientMessage event of format 32 whose message type is the
// atom "_QB_WINDOW_MESSAGE" and whose five values are
//   { Message, low 32 bits of WParam, low 32 bits of LParam, 0, 0 }.
// The receiving program reads it from its own event queue. The post uses a
// connection of its own to $DISPLAY, so it does not depend on the Qt
// platform plugin (it works offscreen too).
#include <QtGlobal>

// Posts Message with its two parameters to Window and returns at once (the
// receiver is not waited for). False when there is no display, the display
// cannot be reached, the id is outside 1..0xFFFFFFFF, or the server refuses
// the event (a window that does not exist).
bool PostWindowMessage(qint64 Window, quint32 Message, quintptr WParam, qintptr LParam);
