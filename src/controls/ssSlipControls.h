#pragma once
// The slip and estimate entry screens lay out their head and footer in
// code; these make their plain controls in one call each (owner, parent,
// name, place). Edits and combo boxes are 22 high, labels 20 unless told.
#include <QString>

class QWidget;
class TComponent;
class TLabel;
class TPanel;
class TssComboBox;
class TssEdit;

namespace SlipCtl {

TLabel* Lbl(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y, int W,
            int H = 20);
// Numeric: right-aligned whole numbers of Len digits, blank allowed, that
// AsString := writes whole; else text of Len characters.
TssEdit* Edt(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Hint, int X, int Y, int W,
             bool Numeric, int Len);
// A drop-down list.
TssComboBox* Cbx(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Hint, int X, int Y, int W);
// A borderless panel without caption.
TPanel* Pnl(TComponent* Owner, QWidget* Parent, const QString& Name, int X, int Y, int W, int H);

} // namespace SlipCtl
