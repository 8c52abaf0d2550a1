#pragma once
// Special characters (company marks, Roman numerals, unit symbols, a few
// mathematical signs) that older stored texts hold under two-byte codes code
// page 932 leaves unassigned, or at their standard JIS positions, rewritten
// to the code page 932 codes of those characters.
#include <QByteArray>

// Takes a Shift-JIS byte string and returns it with every such character
// replaced; all other bytes are copied. The walk goes by whole characters,
// so a trail byte is never taken for the start of a character.
QByteArray ConvertSpecialCharCodes(const QByteArray& Data);
