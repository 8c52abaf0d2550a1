#pragma once
// Records each call of the coloured-overlay road (the report, whether its
// printables imitate the colour, the colour) while it lives, and puts the
// road the program set back when it ends.

#include "shell/QBPrintState.h"

#include <QList>
#include <functional>

class OverlayColourCalls {
public:
    struct Call {
        TObject* Report;
        bool Printable;
        TColor Colour;
    };
    OverlayColourCalls()
        : FOld(SetReportOverlayColorFunc(
              [this](TObject* Report, bool Printable, TColor Colour) { Calls << Call{Report, Printable, Colour}; }))
    {
    }
    ~OverlayColourCalls() { SetReportOverlayColorFunc(FOld); }
    OverlayColourCalls(const OverlayColourCalls&) = delete;
    OverlayColourCalls& operator=(const OverlayColourCalls&) = delete;

    QList<Call> Calls;

private:
    std::function<void(TObject*, bool, TColor)> FOld;
};
