#pragma once
// A control that draws something of its own in sizes the form's zoom does
// not reach (the fonts of a chart drawn into the widget, not the widget's
// font). The form's zoom finds such controls among the form's widgets and
// hands them each step of the zoom.
class TssFormScaled {
public:
    virtual ~TssFormScaled() = default;
    // The form was scaled by M/D; PixelsPerInch: the screen's resolution.
    virtual void FormScaled(int M, int D, int PixelsPerInch) = 0;
    // The form is back at its design width: the designed sizes return, so
    // that the roundings of earlier zooms do not add up.
    virtual void FormScaledBack() = 0;
};
