#pragma once
// Screens are laid out in code; this makes their plain controls in one
// call each: owner, parent, name, caption and place. Heights are those of
// the print-settings and style screens (labels, check boxes and radio
// buttons 26, edits 28, buttons ButtonHeight).
#include <QString>

class QWidget;
class TComponent;
class TLabel;
class TRadioButton;
class TssButton;
class TssCheckBox;
class TssEdit;
class TssPageControl;
class TssTabSheet;

struct TssControlMaker {
    TComponent* Owner = nullptr;
    int ButtonHeight = 34;

    TLabel* label(QWidget* P, const QString& Cap, int X, int Y, int W) const;
    TssEdit* edit(QWidget* P, const char* Name, int X, int Y, int W, int MaxLength) const;
    // A numeric edit of Digits integer digits, no decimals, empty allowed,
    // shown with Format ("#,##0", "000000").
    TssEdit* number(QWidget* P, const char* Name, int X, int Y, int W, int Digits, const QString& Format) const;
    // A text edit that takes single-byte characters only.
    TssEdit* halfWidth(QWidget* P, const char* Name, int X, int Y, int W, int MaxLength) const;
    TssCheckBox* check(QWidget* P, const char* Name, const QString& Cap, int X, int Y, int W) const;
    TRadioButton* radio(QWidget* P, const char* Name, const QString& Cap, int X, int Y, int W) const;
    TssButton* button(QWidget* P, const char* Name, const QString& Cap, int X, int Y, int W) const;
    // A tab sheet added to PC.
    TssTabSheet* page(TssPageControl* PC, const char* Name, const QString& Caption) const;
};
