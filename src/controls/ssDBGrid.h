#pragma once
// The data grid that the list screens place on their forms. For a dataset
// whose records are all fetched it scrolls smoothly: the vertical range
// covers the whole dataset in records, the thumb goes to any record, and
// the grid knows the absolute row of every visible line, so single rows
// and columns can carry their own line pen (ColLine, RowLine). With
// SmoothScroll off it is the base data grid.
#include "controls/ssVirDBGrid.h"

#include <memory>
#include <vector>

// Vertical scroll codes, as the scroll bar sends them.
enum class TssVScrollCode { LineUp, LineDown, PageUp, PageDown, ThumbPosition, ThumbTrack, Top, Bottom, EndScroll };

// The column store of the smooth grid: one pen per grid column and the
// column's width without the extra room for its pen.
class TssDBGridColInfo {
public:
    int Count() const { return static_cast<int>(FList.size()); }
    void SetCount(int n);
    // nullptr outside the list or without a pen.
    const TPen* Line(int Index) const;
    void SetLine(int Index, const TPen* p);
    // 0 outside the list; writes outside are ignored.
    int DefaultWidths(int Index) const;
    void SetDefaultWidths(int Index, int Value);

private:
    struct Rec {
        std::unique_ptr<TPen> Line;
        int DefaultWidths = 0;
    };
    std::vector<Rec> FList;
};

// The row store: one pen per absolute row (title rows first).
class TssDBGridRowInfo {
public:
    int Count() const { return static_cast<int>(FList.size()); }
    void SetCount(int n);
    const TPen* Line(int Index) const;
    void SetLine(int Index, const TPen* p);
    // The widest pen in use, 0 without any.
    int MaxLineWidth() const;

private:
    std::vector<std::unique_ptr<TPen>> FList;
};

// The cell editor of the smooth grid: one text line at the bottom of the
// cell as the custom lines leave it, the cell's full width less one.
class TssDBGridInplaceEdit : public TssInplaceEdit {
public:
    using TssInplaceEdit::TssInplaceEdit;
    void BoundsChanged() override;
    // Enter first spreads the editor over the whole cell.
    void KeyDown(Word& Key, TShiftState Shift) override;
};

class TssDBGrid : public TssVirtualDBGrid {
public:
    explicit TssDBGrid(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    ~TssDBGrid() override;

    // -- published --
    bool SmoothScroll() const { return FSmoothScroll; }
    void SetSmoothScroll(bool Value);
    bool ScrollAllRow() const { return FScrollAllRow; }
    void SetScrollAllRow(bool Value) { FScrollAllRow = Value; }
    TColor FixedLineColor() const { return FFixedLineColor; }
    void SetFixedLineColor(TColor Value);
    bool UseFixedLineColor() const { return FUseFixedLineColor; }
    void SetUseFixedLineColor(bool Value);

    // -- public --
    // The column's pen, else the canvas pen, in the grid's scratch pen:
    // changing that pen writes it back to the column (SetColLine).
    TNotifyPen& GetColLineProp(int Index);
    void SetColLine(int Index, const TPen& Value);
    // The absolute row's pen, else the canvas pen, in the scratch pen of
    // rows, whose changes are written back to the row (SetRowLine).
    TNotifyPen& GetRowLineProp(int Index);
    void SetRowLine(int Index, const TPen& Value);
    TNotifyPen& ColLine(int Index) { return GetColLineProp(Index); }
    TNotifyPen& RowLine(int Index) { return GetRowLineProp(Index); }

    // Absolute row (title rows counted) of the first data row shown.
    int AbsoluteTopRow() const { return FTopRow; }
    // 1-based number of the current record as the grid knows it; -1 when
    // it cannot be known (smooth scrolling then goes off).
    int CurrentRecordNumber();
    int RowInfoCount() const { return FRowInfo.Count(); }
    int ColInfoCount() const { return FColInfo.Count(); }
    int ColDefaultWidths(int Index) const { return FColInfo.DefaultWidths(Index); }
    int MaxRowLine() const { return FMaxRowLine; }
    int DefaultRowHeights() const { return FDefaultRowHeights; }

    // A vertical scroll message; Pos is the thumb's track position.
    void VScroll(TssVScrollCode Code, int Pos = 0);
    // Brings record number N (1-based) to be the current one.
    void MoveToRecordNumber(int N);

    // -- overrides --
    void LayoutChanged() override;
    void LinkActive(bool Value) override;
    void Scroll(int Distance) override;
    void SetOptions(TDBGridOptions Value) override;
    void DataChanged() override;
    void UpdateScrollBar() override;
    void InternalLayout() override;
    TssInplaceEdit* CreateEditor() override;
    // The current cell's box as the custom lines leave it for the editor.
    TRect EditorCellRect() const;
    void ColWidthsChanged() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
    virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);

protected:
    // The smooth paint draws the focused cell's focus rectangle whatever
    // the style.
    bool FocusRectFollowsStyle() const override { return !Smooth(); }
    // While a column is sized with at most one column in view, the pointer
    // beyond the window counts as its last pixel: the column cannot be
    // sized wider than the window.
    void HandleMouseMove(TShiftState Shift, int X, int Y) override;
    // In smooth mode the actions of the vertical bar become VScroll codes;
    // with it off, the base grid's record moves.
    bool VertScrollAction(int Action, int Value) override;
    // In smooth mode the data rows are painted from the absolute top row,
    // so that every row's pen follows its record; with it off, the base
    // paint plus the fixed-line colour.
    void Paint() override;
    // In smooth mode the 3-D edges of fixed cells are left to the paint,
    // which knows the pens that take them away.
    void DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) override;
    // In smooth mode a text sits at the bottom of its cell, where the cell
    // editor opens, so that rows made taller by a row pen keep it in place.
    void WriteText(TCanvas& ACanvas, const TRect& ARect, int DX, int DY, const QString& Text, TAlignment Alignment,
                   bool ARightToLeft) override;

private:
    TssDBGridRowInfo FRowInfo;
    TssDBGridColInfo FColInfo;
    // The scratch pens the readers of ColLine and RowLine hand out, and the
    // column and row they were last filled for.
    TNotifyPen FColLIne;
    TNotifyPen FRowLine;
    int FColLineIndex = -1;
    int FRowLineIndex = -1;
    int FTopRow = 1;
    int FDefaultRowHeights = 0;
    int FMaxRowLine = 0;
    bool bIsActiveChanged = false;
    int FRecordNumber = 1;
    bool bIsColWidthsChanged = false;
    bool bIsSetRecordNumber = false;
    // The dataset's filter switch and filter state as last seen.
    bool bFiltered = false;
    int FFilterVersionSeen = 0;
    void RememberFilter();
    bool FilterUnchanged() const;
    bool FSmoothScroll = true;
    bool FScrollAllRow = false;
    TColor FFixedLineColor = clBlack;
    bool FUseFixedLineColor = false;

    bool Smooth() const;
    int T() const { return FTitleOffset; }
    int V() const;
    void CheckEligibility();
    void SyncRecords();
    void RaiseRowStore();
    bool UpdateMaxRowLine();
    void SetDefaultWidthsFromColumns(bool FromDefaults);
    int LargestTopRow() const;
    void PageMove(bool Down);
    void AfterRowPenChange();
    struct TPaintLine {
        int Index;   // column, or absolute row
        int GridRow; // the platform grid's row (rows only)
        int Pos;     // where the cell begins
        int Extent;
    };
    std::vector<TPaintLine> PaintCols(bool Fixed) const;
    std::vector<TPaintLine> PaintRows(bool Fixed) const;
    void PaintAreaLines(const std::vector<TPaintLine>& Cols, const std::vector<TPaintLine>& Rows, TColor HorzColor,
                        TColor VertColor);
    void PaintAreaCells(const std::vector<TPaintLine>& Cols, const std::vector<TPaintLine>& Rows, TColor AreaColor,
                        bool Fixed);
    void PaintFixedLineColor();
    // A custom style paints the client (its colours replace the grid's).
    bool StyledClient() const;
    void PaintFixedEdges(const TPaintLine& C, const TPaintLine& R, TRect Where);
};
