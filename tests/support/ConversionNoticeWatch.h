#pragma once
// Answering the notice before a data conversion (TFMQBCONVMSG) that a later
// call may open.
#include <QString>

class QObject;

// Watches for the notice from the event loop while Context lives: when it
// comes, Asked is set, FirstLine (when given) gets its first line, and Go
// presses "ﾊﾞｯｸｱｯﾌﾟしない" (the conversion goes on), otherwise "キャンセル".
// Tries: how many 20 ms looks it takes at the most.
void AnswerConversionNotice(QObject* Context, bool Go, bool& Asked, QString* FirstLine = nullptr, int Tries = 250);
