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
    // The column's pen, else the canvas pen.
    TPen GetColLineProp(int Index) const;
    void SetColLine(int Index, const TPen& Value);
    // The absolute row's pen, else the canvas pen.
    TPen GetRowLineProp(int Index) const;
    void SetRowLine(int Index, const TPen& Value);
    TPen ColLine(int Index) const { return GetColLineProp(Index); }
    TPen RowLine(int Index) const { return GetRowLineProp(Index); }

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
    void ColWidthsChanged() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
    virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);

private:
    TssDBGridRowInfo FRowInfo;
    TssDBGridColInfo FColInfo;
    int FTopRow = 1;
    int FDefaultRowHeights = 0;
    int FMaxRowLine = 0;
    bool bIsActiveChanged = false;
    int FRecordNumber = 1;
    bool bIsColWidthsChanged = false;
    bool bIsSetRecordNumber = false;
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
};
