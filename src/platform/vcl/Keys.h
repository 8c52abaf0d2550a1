#pragma once
// Virtual key codes as the keyboard handlers of the screens compare them, and
// the translation of Qt's key events into them.
#include "platform/vcl/Classes.h"

#include <QtCore/qnamespace.h>

constexpr Word VK_LBUTTON = 0x01;
constexpr Word VK_RBUTTON = 0x02;
constexpr Word VK_CANCEL = 0x03;
constexpr Word VK_BACK = 0x08;
constexpr Word VK_TAB = 0x09;
constexpr Word VK_CLEAR = 0x0C;
constexpr Word VK_RETURN = 0x0D;
constexpr Word VK_SHIFT = 0x10;
constexpr Word VK_CONTROL = 0x11;
constexpr Word VK_MENU = 0x12;
constexpr Word VK_PAUSE = 0x13;
constexpr Word VK_CAPITAL = 0x14;
constexpr Word VK_KANA = 0x15;
constexpr Word VK_KANJI = 0x19;
constexpr Word VK_ESCAPE = 0x1B;
constexpr Word VK_CONVERT = 0x1C;
constexpr Word VK_NONCONVERT = 0x1D;
constexpr Word VK_SPACE = 0x20;
constexpr Word VK_PRIOR = 0x21;
constexpr Word VK_NEXT = 0x22;
constexpr Word VK_END = 0x23;
constexpr Word VK_HOME = 0x24;
constexpr Word VK_LEFT = 0x25;
constexpr Word VK_UP = 0x26;
constexpr Word VK_RIGHT = 0x27;
constexpr Word VK_DOWN = 0x28;
constexpr Word VK_SELECT = 0x29;
constexpr Word VK_PRINT = 0x2A;
constexpr Word VK_SNAPSHOT = 0x2C;
constexpr Word VK_INSERT = 0x2D;
constexpr Word VK_DELETE = 0x2E;
constexpr Word VK_HELP = 0x2F;
// '0'..'9' are 0x30..0x39 and 'A'..'Z' 0x41..0x5A, as their characters.
constexpr Word VK_LWIN = 0x5B;
constexpr Word VK_RWIN = 0x5C;
constexpr Word VK_APPS = 0x5D;
constexpr Word VK_NUMPAD0 = 0x60;
constexpr Word VK_NUMPAD1 = 0x61;
constexpr Word VK_NUMPAD2 = 0x62;
constexpr Word VK_NUMPAD3 = 0x63;
constexpr Word VK_NUMPAD4 = 0x64;
constexpr Word VK_NUMPAD5 = 0x65;
constexpr Word VK_NUMPAD6 = 0x66;
constexpr Word VK_NUMPAD7 = 0x67;
constexpr Word VK_NUMPAD8 = 0x68;
constexpr Word VK_NUMPAD9 = 0x69;
constexpr Word VK_MULTIPLY = 0x6A;
constexpr Word VK_ADD = 0x6B;
constexpr Word VK_SEPARATOR = 0x6C;
constexpr Word VK_SUBTRACT = 0x6D;
constexpr Word VK_DECIMAL = 0x6E;
constexpr Word VK_DIVIDE = 0x6F;
constexpr Word VK_F1 = 0x70;
constexpr Word VK_F2 = 0x71;
constexpr Word VK_F3 = 0x72;
constexpr Word VK_F4 = 0x73;
constexpr Word VK_F5 = 0x74;
constexpr Word VK_F6 = 0x75;
constexpr Word VK_F7 = 0x76;
constexpr Word VK_F8 = 0x77;
constexpr Word VK_F9 = 0x78;
constexpr Word VK_F10 = 0x79;
constexpr Word VK_F11 = 0x7A;
constexpr Word VK_F12 = 0x7B;
constexpr Word VK_NUMLOCK = 0x90;
constexpr Word VK_SCROLL = 0x91;
constexpr Word VK_OEM_1 = 0xBA;      // ;:
constexpr Word VK_OEM_PLUS = 0xBB;   // ;+ on the Japanese layout
constexpr Word VK_OEM_COMMA = 0xBC;
constexpr Word VK_OEM_MINUS = 0xBD;
constexpr Word VK_OEM_PERIOD = 0xBE;
constexpr Word VK_OEM_2 = 0xBF;      // /
constexpr Word VK_OEM_3 = 0xC0;      // @
constexpr Word VK_OEM_4 = 0xDB;      // [
constexpr Word VK_OEM_5 = 0xDC;      // yen sign / backslash
constexpr Word VK_OEM_6 = 0xDD;      // ]
constexpr Word VK_OEM_7 = 0xDE;      // ^
constexpr Word VK_OEM_102 = 0xE2;    // backslash / underscore
constexpr Word VK_PROCESSKEY = 0xE5;

// The virtual key of a Qt key (0 when there is none); keypad keys answer
// their VK_NUMPAD codes when keypad is set.
Word QtKeyToVK(int qtKey, bool keypad = false);
// The Qt key of a virtual key (Qt::Key_unknown when there is none).
int VKToQtKey(Word vk);
TShiftState ShiftFromQt(Qt::KeyboardModifiers m);
// A mouse event's shift state: the keys and the buttons held.
TShiftState ShiftFromQt(Qt::KeyboardModifiers m, Qt::MouseButtons b);
Qt::KeyboardModifiers ShiftToQt(TShiftState s);
