#pragma once
// What the analysis screens with a grid beside a chart share:
// - TGridChartSplit: the splitter between the left part (a grid, or a
//   panel holding it) and the chart. The left part starts as wide as the
//   grid's columns need, at most Percent of the area; moving the splitter
//   stretches the grid's columns that are not fixed to the new width;
//   releasing the mouse over the grid (after the user sized a column) fits
//   the left part to the columns again, within Percent of the area.
// - AlignBarsToGrid: the horizontal bars of a ranking level with the grid
//   rows on screen, while the grid scrolls.
#include <QList>
#include <QRect>
#include <functional>

class QWidget;
class TChart;
class TComponent;
class TssCustomGrid;
class TssSplitter;
class TWinControl;

class TGridChartSplit {
public:
    // Left is the control the splitter sizes: Grid itself or the panel
    // that holds it (the screen lays the grid out inside).
    TGridChartSplit(TComponent* Owner, QWidget* Parent, TWinControl* Left, TssCustomGrid* Grid, const QList<int>& FixedCols,
                    int Percent = 90);

    TssSplitter* Splitter = nullptr;
    TWinControl* Left = nullptr;
    TssCustomGrid* Grid = nullptr;
    QList<int> FixedCols;
    int Percent = 90;
    static constexpr int BarWidth = 4;

    // The screen lays the parts out again (Place and what stands right of
    // the splitter); called when the left part's width changed.
    std::function<void()> OnLayout;
    // After the grid's columns changed width: the screen copies them to a
    // totals grid and lines its bars up again.
    std::function<void()> OnColumns;

    // Puts the left part at Area's left edge (LeftHeight high; the area's
    // height when < 0) and the splitter beside it over the area's height;
    // answers where the part right of the splitter starts. The left part
    // keeps the width the user gave it (within the area), else it is
    // fitted to the grid's columns.
    int Place(const QRect& Area, int LeftHeight = -1);
    // The width the user gave the left part (-1: none yet).
    int UserWidth() const { return FUserWidth; }

private:
    int FArea = 0;
    int FUserWidth = -1;
    void Moved();
    void Refit();
};

// The chart's plot covers the grid's rows on screen below the header (its
// value-axis labels below them); category TopRow - 1 stands level with the
// grid's top row and each further category a row pitch lower, so bar i
// stands beside grid row i + 1; bars of rows off screen are cut off. The
// category axis is the chart's left axis (inverted, hidden).
void AlignBarsToGrid(TssCustomGrid* Grid, QWidget* ChartView, TChart* Chart);

// The list scrolled so that row Position + 1 is the top row (as far as the
// rows reach), the selection kept on a row on screen: what a ranking's own
// scroll bar does to its grid.
void ScrollGridRowsTo(TssCustomGrid* Grid, int Position);
