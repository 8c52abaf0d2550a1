#pragma once
// Check boxes inside grid cells: the platform's check-box look painted
// into a cell, and the click rule of such cells (a press and a release on
// the same cell).
#include <QRect>
#include <Qt>

class QPainter;
class QWidget;
class TssCustomGrid;

// Paints the platform's check box of State (ticked, unticked, or the grey
// part-ticked look for Qt::PartiallyChecked) into Box, in the look of
// StyleOf (a check-box widget of the screen).
void DrawGridCheckBox(QPainter* P, const QRect& Box, Qt::CheckState State, const QWidget* StyleOf);

// The size of a check box drawn by DrawGridCheckBox in the look of StyleOf.
int GridCheckBoxSize(const QWidget* StyleOf);

// Keeps the cell a mouse press fell on; the release answers whether it
// ended on that same cell (a click), and which one.
class TssGridCellClick {
public:
    void Press(const TssCustomGrid* Grid, int X, int Y);
    // True when the release at X, Y is on the pressed cell and did not end
    // the sizing of a column or row; Col and Row are that cell. The press
    // is forgotten either way.
    bool Release(const TssCustomGrid* Grid, int X, int Y, int& Col, int& Row);

private:
    int FCol = -1;
    int FRow = -1;
};
