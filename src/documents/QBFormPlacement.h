#pragma once
// TQBFormPlacement: where the printables of a fixed form stand. Each is
// placed in millimetres from the form's top-left corner and keeps that
// design place, so this computer's print offset (tenths of a millimetre
// right and down) and stretch (tenths of a millimetre the reference area
// grows across and down) move and scale all of them at once. The delivery
// note, the receipt sheet and the transfer and payment forms share it.
#include <QHash>
#include <QString>

class TssQRPrintable;

class TQBFormPlacement {
public:
    // The area the stretch refers to (mm).
    TQBFormPlacement(double RefWidth, double RefHeight) : FRefW(RefWidth), FRefH(RefHeight) {}

    struct TRect {
        double X = 0, Y = 0, W = 10, H = 4;
    };
    void Place(TssQRPrintable* P, double X, double Y, double W, double H);
    TRect DesignOf(const TssQRPrintable* P) const { return FDesign.value(P); }
    bool Has(const TssQRPrintable* P) const { return FDesign.contains(P); }
    void SetOffset(int PositionX, int PositionY, int StretchH, int StretchV);
    // How much the stretch scales heights and vertical positions.
    double ScaleY() const { return FScaleY; }

    // Selects an installed printer of that name (nothing when none).
    static void SelectPrinterByName(const QString& Name);

private:
    QHash<const TssQRPrintable*, TRect> FDesign;
    double FRefW, FRefH;
    double FOffX = 0, FOffY = 0, FScaleX = 1, FScaleY = 1;
};
