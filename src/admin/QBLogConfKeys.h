#pragma once
// The function keys the two log search condition dialogs share.
#include "controls/ssButtons.h"
#include "platform/vcl/Keys.h"

#include <functional>

// F4 searches, F8 takes the conditions back, F10 closes; true (and Key 0)
// when Key was one of them.
inline bool LogConditionFunctionKey(Word& Key, const std::function<void()>& Search,
                                    const std::function<void()>& Revoke, TssButton* Close)
{
    switch (Key) {
    case VK_F4:
        Key = 0;
        Search();
        return true;
    case VK_F8:
        Key = 0;
        Revoke();
        return true;
    case VK_F10:
        Key = 0;
        Close->Click();
        return true;
    default:
        return false;
    }
}
