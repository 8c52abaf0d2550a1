/*
 * Converts design places in millimetres to tenths for the printables, and does so again for all of
 * them when offset or stretch changes.
 */
#include "documents/QBFormPlacement.h"

#include "platform/print/Printers.h"
#include "report/ssqrprintables.h"

void TQBFormPlacement::Place(TssQRPrintable* P, double X, double Y, double W, double H)
{
    FDesign[P] = {X, Y, W, H};
    P->Size()->ReadValues({H * 10 * FScaleY, X * 10 * FScaleX + FOffX, Y * 10 * FScaleY + FOffY, W * 10 * FScaleX});
}

void TQBFormPlacement::SetOffset(int PositionX, int PositionY, int StretchH, int StretchV)
{
    FOffX = PositionX;
    FOffY = PositionY;
    // A stretch of 20 over a 200 mm reference gives 1 + 20 / 2000 = 1.01.
    FScaleX = 1.0 + StretchH / (FRefW * 10);
    FScaleY = 1.0 + StretchV / (FRefH * 10);
    // Loops over a copy, because Place writes to FDesign.
    const auto design = FDesign;
    for (auto it = design.cbegin(); it != design.cend(); ++it)
        Place(const_cast<TssQRPrintable*>(it.key()), it->X, it->Y, it->W, it->H);
}

void TQBFormPlacement::SelectPrinterByName(const QString& Name)
{
    TPrinter* P = Printer();
    if (!P || Name.isEmpty())
        return;
    const int i = P->Printers().indexOf(Name);
    if (i >= 0)
        P->SetPrinterIndex(i);
}
