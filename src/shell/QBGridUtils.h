#pragma once
// Helpers the screens share for their grids, edits, labels and panels: the
// remembered column order and widths of a grid in QB2.INI, row and column
// fitting, the numeric formats of amount and quantity fields, the standard
// panel colours, and grids to and from CSV files.
//
// Column order arrays: Order[i] is the grid column (position) where the
// screen's column i stands now. A screen writes its column i into grid
// column Order[i]; when the user drags a column, MoveGridColumnOrder keeps
// the array in step, and SaveGridLayout remembers it.
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Keys.h"

#include <QList>
#include <QString>

class TssStringGrid;
class TssCustomGrid;
class TssCustomDBGrid;
class TssDBGrid;
class TssEdit;
class TComboBox;
class TWinControl;
class TPanel;
class TLabel;
class TFDQuery;
class TssCustomCSVData;
class QWidget;

// ---- remembered column layout (QB2.INI [Section]) --------------------------
//
//   "COL"    the order array, comma-separated
//   "WIDTH"  the widths of the grid columns 0, 1, 2 ..., comma-separated
//   "Scale"  [Control] "Form.Scale" when the widths were written
// Widths are read back as WIDTH x [Control] "Form.Scale" / "Scale" (each
// 1024 when missing or no positive number), so a layout saved at one zoom
// fits another. Section is the screen's class name, with "/" and the grid's
// name where a screen has several grids.

// Order becomes 0, 1, 2 ... (Count entries; the grid's column count when
// Count < 0), then takes the numbers of "COL" where present. A stored order
// that is no arrangement of 0 .. Count - 1 (a damaged file, a layout of
// another column count) is dropped for 0, 1, 2 .... Then the widths.
void LoadGridLayout(const QString& Section, TssStringGrid* Grid, QList<int>& Order, int Count = -1);
// Writes "COL" (Order), "WIDTH" (the grid's current widths) and "Scale".
void SaveGridLayout(const QString& Section, TssStringGrid* Grid, const QList<int>& Order);
// The same for a data grid, whose columns are moved into the stored order
// (the grid must still have its columns in the order the screen built them).
// Last is the last index of Order (the column count - 1 when < 0).
void LoadDBGridLayout(const QString& Section, TssCustomDBGrid* Grid, QList<int>& Order, int Last = -1);
void SaveDBGridLayout(const QString& Section, TssCustomDBGrid* Grid, const QList<int>& Order, int Last = -1);
// The user moved the grid column at position From to position To (for a
// data grid: column indexes without the indicator column): every
// entry of Order[0 .. High] (all when High < 0) that pointed at a moved
// position is renumbered, so each screen column keeps pointing at the grid
// column where it now stands.
void MoveGridColumnOrder(int From, int To, QList<int>& Order, int High = -1);
// A new version added a column after screen column Index of a grid whose
// layout has Count columns now. When the stored "COL" is not empty and has
// fewer than Count entries, the new column's position (one after the
// position stored at Index) is inserted at Index + 1, every stored position
// from it up is raised by 1, and it gets the width of the column it follows;
// "COL" and "WIDTH" are written back. Otherwise nothing changes.
void InsertGridLayoutColumn(const QString& Section, int Index, int Count);

// ---- fitting grids, panels and labels ----------------------------------------

// The row count becomes the rows that fit the grid's client height (the
// fixed rows at their heights, the rest at the default height), at least
// the fixed rows and one more.
void FitGridRows(TssStringGrid* Grid);
// Removes row ARow (a non-fixed row) by moving the rows below up one; the
// grid keeps at least one data row (the last one is then emptied).
void DeleteGridRow(TssStringGrid* Grid, int ARow);
// The panel's width becomes the smaller of Percent x ClientWidth / 100 and
// the width the grid's columns need (with the grid's frame).
void FitPanelToGrid(TssCustomGrid* Grid, TWinControl* Panel, int ClientWidth, int Percent);
// The columns not listed in FixedCols are resized in proportion so that the
// columns fill the grid's client width; the listed ones keep their widths.
void StretchGridColumns(TssCustomGrid* Grid, const QList<int>& FixedCols);
// The title grid above (or below) a grid takes its column widths; a grid
// column listed in HiddenCols has no title column of its own and its width
// (and line) goes to the title column of the next grid column.
void AlignTitleGrid(TssCustomGrid* Grid, TssCustomGrid* TitleGrid, const QList<int>& HiddenCols);
// The label takes its parent's font again, then one point smaller at a time
// (never below 1) while its caption is wider than the label.
void FitLabelFont(TLabel* Label);
// Every column of the data grid gets the colour.
void SetDBGridColumnColor(TssCustomDBGrid* Grid, TColor Color);
// The settings the base forms give every list grid of a screen: Page Up
// and Page Down move by whole rows (the last row of the old page becomes
// the first of the new one), the fixed cells are flat, in the title colour
// kDBGridFixedColor with lines in kDBGridFixedLineColor and white titles.
constexpr TColor kDBGridFixedColor = static_cast<TColor>(3168521); // RGB(9, 89, 48)
constexpr TColor kDBGridFixedLineColor = clWhite;
void SetAppDBGridStyle(TssDBGrid* Grid);

// ---- keys and focus ------------------------------------------------------

// Page Up, Page Down, Home, End, Up and Down on a combo box: a closed list
// is opened; an open list moves its selection a page up or down, to the
// first or last entry, or one entry. True (and Key 0) when the key was
// taken; the caller's handler then does nothing more with it.
bool ComboNavigationKey(TComboBox* Combo, Word& Key, TShiftState Shift);
// Moves the focus away from the edit and back, so that its entry handling
// (selection, OnEnter) runs again.
void ResetEditFocus(TWinControl* Edit);
// Removes the window's Close command: the title bar's close box goes and
// the window is no longer closed by the system (Alt+F4).
void RemoveCloseMenu(QWidget* Form);
// Every tab character in the query's text parameters becomes a blank (call
// it after the statement's parameters are set).
void ReplaceTabsInParams(TFDQuery* Query);

// ---- numeric edits -------------------------------------------------------

// Decimals 1 to 4: 6 integer digits and that many decimals, "#,0.0" ...
// "#,0.0000". Otherwise no decimals and 8 integer digits (9 with IntFlag),
// "#,0". The edit becomes numeric when it was not.
void SetEditDecimals(TssEdit* Edit, int Decimals, bool IntFlag);
// A calculator-mode amount field: 11 - DecKeta integer digits (at least 1),
// SyosuKeta decimals (0 .. 4), limits +/-(10^(11 - DecKeta) - 1 + 0.9...9),
// "#,0" with SyosuKeta "0" decimals, right-aligned, text selected on entry.
void SetEditDigits(TssEdit* Edit, int DecKeta, int SyosuKeta);
// A numeric edit's MaxLenMoji from its digits: the integer digits, and the
// point with the decimals when it has any. AsString := keeps only that many
// characters of a number, so it is set again whenever the digits change
// (and after the input mode, which resets it to 0).
void SetEditTextWidth(TssEdit* Edit);

// ---- colours -------------------------------------------------------------

// $EEEEEE: header panels of lists and inquiries, frames on page controls.
TColor GetHeadPanelColor();
// $EEEEEE: header panels of condition and input screens, read-only inputs.
TColor GetInputPanelColor();
// The overlay colour of forms: QB2.INI [Control] "OvlColor" (a colour name
// as "clLime", "$00FF00" or a number), $00FF00 when missing or invalid.
TColor GetOverlayColor();

// ---- CSV -----------------------------------------------------------------

// Reads a Shift-JIS CSV file (fields split at commas only) into the grid.
// FromFirst: the first line goes into row 0; otherwise as many lines as the
// grid has fixed rows are skipped and the next goes into the first data
// row. The row count becomes what the lines need (at least the fixed rows
// and one more); fields beyond the column count are dropped, missing ones
// (and a data row no line filled) leave empty cells. A file that cannot be
// read raises (EFOpenError).
void LoadGridFromCsv(TssStringGrid* Grid, const QString& FileName, bool FromFirst);
// Every cell of every row into the CSV object (PutCsvStr), each row ended
// by PutCsvEol; nothing for a grid without rows or columns.
void GridToCsv(TssStringGrid* Grid, TssCustomCSVData* Csv);
