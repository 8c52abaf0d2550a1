#pragma once
// The program-wide look ("custom style") and which parts of a control it
// paints. On Qt a custom style is an application style sheet: once one is
// set, it decides the colours of the controls it names, over their own.
#include <QString>

enum class TStyleElement : unsigned { seFont = 1, seClient = 2, seBorder = 4 };
constexpr TStyleElement seFont = TStyleElement::seFont;
constexpr TStyleElement seClient = TStyleElement::seClient;
constexpr TStyleElement seBorder = TStyleElement::seBorder;

class TStyleElements {
public:
    TStyleElements() = default;
    TStyleElements(TStyleElement e) : FBits(static_cast<unsigned>(e)) {}
    // All three: what a control starts with.
    static TStyleElements All()
    {
        TStyleElements s;
        s.FBits = 7;
        return s;
    }
    bool Contains(TStyleElement e) const { return (FBits & static_cast<unsigned>(e)) != 0; }
    TStyleElements& operator<<(TStyleElement e) { FBits |= static_cast<unsigned>(e); return *this; }
    TStyleElements& operator>>(TStyleElement e) { FBits &= ~static_cast<unsigned>(e); return *this; }
    bool operator==(const TStyleElements&) const = default;

private:
    unsigned FBits = 0;
};

class TStyleManager {
public:
    // True while a custom style (an application style sheet) is in force.
    static bool IsCustomStyleActive();
};
