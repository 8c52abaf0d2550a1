/*
 * Translates key codes and modifier states between Qt and virtual keys, in both directions.
 * Digits, letters and function keys are converted by their offset within a range; most other keys
 * come from one table that both directions search from the top. Some Qt keys share a virtual key,
 * so a round trip can end on a different Qt key.
 */
#include "platform/vcl/Keys.h"

namespace {

struct KeyPair {
    int qt;
    Word vk;
};

// The order matters to VKToQtKey, which takes the first match: VK_TAB gives Key_Tab and not
// Key_Backtab, VK_RETURN gives Key_Return and not Key_Enter.
constexpr KeyPair kKeyPairs[] = {
    {Qt::Key_Backspace, VK_BACK},   {Qt::Key_Tab, VK_TAB},         {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR},      {Qt::Key_Return, VK_RETURN},   {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},      {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},      {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},      {Qt::Key_PageUp, VK_PRIOR},    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},          {Qt::Key_Home, VK_HOME},       {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},            {Qt::Key_Right, VK_RIGHT},     {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Select, VK_SELECT},    {Qt::Key_Print, VK_SNAPSHOT},  {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},    {Qt::Key_Help, VK_HELP},       {Qt::Key_Meta, VK_LWIN},
    {Qt::Key_Menu, VK_APPS},        {Qt::Key_NumLock, VK_NUMLOCK}, {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Semicolon, VK_OEM_PLUS}, {Qt::Key_Colon, VK_OEM_1},   {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS},  {Qt::Key_Period, VK_OEM_PERIOD}, {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_At, VK_OEM_3},         {Qt::Key_BracketLeft, VK_OEM_4}, {Qt::Key_yen, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6}, {Qt::Key_AsciiCircum, VK_OEM_7}, {Qt::Key_Backslash, VK_OEM_102},
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},
    {Qt::Key_Kanji, VK_KANJI},      {Qt::Key_Henkan, VK_CONVERT},  {Qt::Key_Muhenkan, VK_NONCONVERT},
};

} // namespace

Word QtKeyToVK(int qtKey, bool keypad)
{
    // Has to come before the general digit range, which takes the same Qt keys: Key_5 gives 0x65
    // from the keypad but 0x35 otherwise. Keypad keys without a case here, such as Enter or the
    // arrows, go on to the table.
    if (keypad) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return static_cast<Word>(VK_NUMPAD0 + (qtKey - Qt::Key_0));
        switch (qtKey) {
        case Qt::Key_Asterisk: return VK_MULTIPLY;
        case Qt::Key_Plus: return VK_ADD;
        case Qt::Key_Minus: return VK_SUBTRACT;
        case Qt::Key_Period: return VK_DECIMAL;
        case Qt::Key_Slash: return VK_DIVIDE;
        default: break;
        }
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return static_cast<Word>('0' + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<Word>('A' + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<Word>(VK_F1 + (qtKey - Qt::Key_F1));
    for (const KeyPair& p : kKeyPairs)
        if (p.qt == qtKey)
            return p.vk;
    return 0;
}

int VKToQtKey(Word vk)
{
    if (vk >= '0' && vk <= '9')
        return Qt::Key_0 + (vk - '0');
    if (vk >= 'A' && vk <= 'Z')
        return Qt::Key_A + (vk - 'A');
    if (vk >= VK_F1 && vk <= VK_F1 + 23)
        return Qt::Key_F1 + (vk - VK_F1);
    // The keypad origin is lost: VK_NUMPAD5 gives Key_5, which leads back to VK_NUMPAD5 only when
    // keypad is set.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return Qt::Key_0 + (vk - VK_NUMPAD0);
    // The table pairs Minus, Period and Slash with the main keyboard's codes, so these keypad
    // codes need cases of their own; VK_MULTIPLY and VK_ADD are in the table.
    if (vk == VK_SUBTRACT)
        return Qt::Key_Minus;
    if (vk == VK_DECIMAL)
        return Qt::Key_Period;
    if (vk == VK_DIVIDE)
        return Qt::Key_Slash;
    for (const KeyPair& p : kKeyPairs)
        if (p.vk == vk)
            return p.qt;
    return Qt::Key_unknown;
}

// Other modifiers, such as Meta or the keypad flag, are dropped.
TShiftState ShiftFromQt(Qt::KeyboardModifiers m)
{
    TShiftState s;
    if (m & Qt::ShiftModifier)
        s << ssShift;
    if (m & Qt::ControlModifier)
        s << ssCtrl;
    if (m & Qt::AltModifier)
        s << ssAlt;
    return s;
}

TShiftState ShiftFromQt(Qt::KeyboardModifiers m, Qt::MouseButtons b)
{
    TShiftState s = ShiftFromQt(m);
    if (b & Qt::LeftButton)
        s << ssLeft;
    if (b & Qt::RightButton)
        s << ssRight;
    if (b & Qt::MiddleButton)
        s << ssMiddle;
    return s;
}

// Mouse buttons in the set are dropped.
Qt::KeyboardModifiers ShiftToQt(TShiftState s)
{
    Qt::KeyboardModifiers m;
    if (s.Contains(ssShift))
        m |= Qt::ShiftModifier;
    if (s.Contains(ssCtrl))
        m |= Qt::ControlModifier;
    if (s.Contains(ssAlt))
        m |= Qt::AltModifier;
    return m;
}
