#pragma once
// What the list screens with a grid on each tab of a page control share:
// the tabs' and the grids' common set-up, the tabs taking the room down to the guide
// line, F2 and F3 moving the row a screen at a time, and the grids' stored
// layouts.
#include <QString>
#include <initializer_list>

class TComponent;
class TFMWGPR_011;
class TssPageControl;
class TssStringGrid;
class TssTabSheet;

// The page control of the tabs, under the head panels of Form; and one of
// its tabs.
TssPageControl* MakeTabPages(TFMWGPR_011* Form, const QString& Name);
TssTabSheet* MakeTabPage(TComponent* Owner, TssPageControl* Pages, const QString& Name, const QString& Caption);

// A grid of Cols columns on Page: one fixed title row, no fixed column,
// 21-pixel rows selected whole, columns sizable.
TssStringGrid* MakeTabGrid(TComponent* Owner, TssTabSheet* Page, const QString& Name, int Cols);
// A list grid: whole-row selection, ruled, one title row, columns that can
// be sized (and moved with Moving).
TssStringGrid* MakeListGrid(TComponent* Owner, QWidget* Parent, const QString& Name, int Cols, bool Moving = false);

// Page from below the head panels down to the guide line of Form, each of
// Grids filling its tab.
void FitTabGrids(TFMWGPR_011* Form, TssPageControl* Page, std::initializer_list<TssStringGrid*> Grids);

// The current row of Grid a screen of rows up (Dir -1) or down (Dir 1),
// kept inside the data rows.
void StepGridRowPage(TssStringGrid* Grid, int Dir);

// The column widths of each of Grids from (and to) the program settings,
// in the section "ClassName/grid name".
void LoadTabGridLayouts(const QString& ClassName, std::initializer_list<TssStringGrid*> Grids);
void SaveTabGridLayouts(const QString& ClassName, std::initializer_list<TssStringGrid*> Grids);
