#pragma once
// The grid of the control set: a grid of its own painting with fixed rows
// and columns, column and row extents, scrolling by cells, attributes per
// column, row and cell (colours, fonts, alignment, IME mode, lines), an
// in-place editor at the bottom of the current cell, and the cell entry and
// exit events that the slip screens drive their lines with.
//
// The grid is a plain widget, not an item view: the order of its events
// (exit cell, select cell, enter cell, click) is its own and the screens
// rely on it.
#include "controls/ssEditBase.h"
#include "platform/vcl/Imm.h"

#include <QMap>
#include <QVariantList>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class QScrollBar;
class QTimer;
class TssCustomGrid;

// ---- types of the unit ----

class EInvalidGridOperation : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EInvalidGridOperation"); }
};

// Bit i of TGridOptions is option i, in this order.
enum class TGridOption : unsigned {
    goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected,
    goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing, goTabs, goRowSelect,
    goAlwaysShowEditor, goThumbTracking, goCanReverse
};
constexpr TGridOption goFixedVertLine = TGridOption::goFixedVertLine;
constexpr TGridOption goFixedHorzLine = TGridOption::goFixedHorzLine;
constexpr TGridOption goVertLine = TGridOption::goVertLine;
constexpr TGridOption goHorzLine = TGridOption::goHorzLine;
constexpr TGridOption goRangeSelect = TGridOption::goRangeSelect;
constexpr TGridOption goDrawFocusSelected = TGridOption::goDrawFocusSelected;
constexpr TGridOption goRowSizing = TGridOption::goRowSizing;
constexpr TGridOption goColSizing = TGridOption::goColSizing;
constexpr TGridOption goRowMoving = TGridOption::goRowMoving;
constexpr TGridOption goColMoving = TGridOption::goColMoving;
constexpr TGridOption goEditing = TGridOption::goEditing;
constexpr TGridOption goTabs = TGridOption::goTabs;
constexpr TGridOption goRowSelect = TGridOption::goRowSelect;
constexpr TGridOption goAlwaysShowEditor = TGridOption::goAlwaysShowEditor;
constexpr TGridOption goThumbTracking = TGridOption::goThumbTracking;
constexpr TGridOption goCanReverse = TGridOption::goCanReverse;

class TGridOptions {
public:
    constexpr TGridOptions() = default;
    constexpr TGridOptions(TGridOption o) : FBits(Bit(o)) {}
    constexpr TGridOptions(std::initializer_list<TGridOption> l)
    {
        for (TGridOption o : l)
            FBits |= Bit(o);
    }
    static constexpr TGridOptions FromBits(std::uint16_t b)
    {
        TGridOptions r;
        r.FBits = b;
        return r;
    }
    constexpr std::uint16_t Bits() const { return FBits; }
    constexpr bool Contains(TGridOption o) const { return (FBits & Bit(o)) != 0; }
    TGridOptions& operator<<(TGridOption o) { FBits |= Bit(o); return *this; }
    TGridOptions& operator>>(TGridOption o) { FBits &= static_cast<std::uint16_t>(~Bit(o)); return *this; }
    constexpr bool operator==(const TGridOptions&) const = default;

private:
    static constexpr std::uint16_t Bit(TGridOption o) { return static_cast<std::uint16_t>(1u << static_cast<unsigned>(o)); }
    std::uint16_t FBits = 0;
};

enum class TGridState { gsNormal, gsSelecting, gsRowSizing, gsColSizing, gsRowMoving, gsColMoving };

enum class TGridDrawFlag : unsigned { gdSelected = 1, gdFocused = 2, gdFixed = 4, gdRowSelected = 8, gdHotTrack = 16, gdPressed = 32 };
constexpr TGridDrawFlag gdSelected = TGridDrawFlag::gdSelected;
constexpr TGridDrawFlag gdFocused = TGridDrawFlag::gdFocused;
constexpr TGridDrawFlag gdFixed = TGridDrawFlag::gdFixed;
constexpr TGridDrawFlag gdRowSelected = TGridDrawFlag::gdRowSelected;
constexpr TGridDrawFlag gdHotTrack = TGridDrawFlag::gdHotTrack;
constexpr TGridDrawFlag gdPressed = TGridDrawFlag::gdPressed;
class TGridDrawState {
public:
    TGridDrawState() = default;
    TGridDrawState(TGridDrawFlag f) : FBits(static_cast<unsigned>(f)) {}
    bool Contains(TGridDrawFlag f) const { return (FBits & static_cast<unsigned>(f)) != 0; }
    TGridDrawState& operator<<(TGridDrawFlag f) { FBits |= static_cast<unsigned>(f); return *this; }
    TGridDrawState& operator>>(TGridDrawFlag f) { FBits &= ~static_cast<unsigned>(f); return *this; }
    bool Empty() const { return FBits == 0; }
    bool operator==(const TGridDrawState&) const = default;

private:
    unsigned FBits = 0;
};

struct TGridCoord {
    int X = 0;
    int Y = 0;
    bool operator==(const TGridCoord&) const = default;
};

struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TGridRect&) const = default;
};

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum class TBorderStyle { bsNone, bsSingle };
enum class TMouseButton { mbLeft, mbRight, mbMiddle };

using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
using TssDrawCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State)>;
using TssOnExitCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanExit)>;
using TssOnEnterCellEvent = std::function<void(TObject* Sender, int ACol, int ARow)>;
using TGetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, QString& Value)>;
using TSetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, const QString& Value)>;
using TMovedEvent = std::function<void(TObject* Sender, int FromIndex, int ToIndex)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseWheelEvent = std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled)>;
using TMouseWheelUpDownEvent = std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;
using TContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;
using TCellLineChangeEvent = std::function<void(TObject* Sender)>;

class QMouseEvent;
// What a mouse event hands to OnMouseDown/Move/Up: the keys held with the
// buttons down, and the button that changed.
TShiftState ssGridMouseShift(const QMouseEvent* e);
TMouseButton ssGridButton(Qt::MouseButton b);

// The message texts of the unit.
namespace ssGridMsg {
QString IndexOutOfRange();    // "グリッドインデックス が範囲を超えています"
QString FixedColTooBig();     // "固定列の数は列数より小さくなければなりません"
QString FixedRowTooBig();     // "固定行の数は行数より小さくなければなりません"
QString TooManyDeleted();     // "削除する行または列が多すぎます"
QString GridTooLarge();       // "グリッドが大きすぎます"
} // namespace ssGridMsg

bool ssSamePen(const TPen& a, const TPen& b);
// Style, character set, colour, height, name and pitch: what decides
// whether a font overrides another.
bool ssSameFont(const TFont& a, const TFont& b);

// ---- attributes ----

// The lines drawn around (outer) or inside (inner) one cell; a side is a
// pen or absent.
class TssCellLine : public TObject {
public:
    TssCellLine() = default;
    TssCellLine(const TssCellLine& o) { Assign(&o); }
    TssCellLine& operator=(const TssCellLine& o)
    {
        Assign(&o);
        return *this;
    }

    const std::optional<TPen>& UpperLine() const { return FUpperLine; }
    const std::optional<TPen>& BottomLine() const { return FBottomLine; }
    const std::optional<TPen>& LeftLine() const { return FLeftLine; }
    const std::optional<TPen>& RightLine() const { return FRightLine; }
    // A pen copies into the side; nullopt removes it. Fires OnChange.
    void SetUpperLine(const std::optional<TPen>& p);
    void SetBottomLine(const std::optional<TPen>& p);
    void SetLeftLine(const std::optional<TPen>& p);
    void SetRightLine(const std::optional<TPen>& p);
    // Side by code: 0 upper, 1 bottom, 2 left, 3 right.
    const std::optional<TPen>& Side(int code) const;
    void SetSide(int code, const std::optional<TPen>& p);
    // Every side copied from Source, or removed where Source lacks it; all
    // removed for nullptr.
    void Assign(const TssCellLine* Source);
    bool isLineSetting() const { return FUpperLine || FBottomLine || FLeftLine || FRightLine; }
    bool operator==(const TssCellLine& o) const;
    // Takes Source's sides without telling: the holder filling it to hand it out.
    void Load(const TssCellLine& Source);

    TCellLineChangeEvent OnChange;

private:
    std::optional<TPen> FUpperLine, FBottomLine, FLeftLine, FRightLine;
    void Changed();
};

// The attributes of one line of a multi-line cell (kept in the cell store).
struct TssMultiLineRec {
    int LineIndex = 0;
    bool DefaultAlignment = true;
    TAlignment Alignment = TAlignment::taLeftJustify;
    bool DefaultFont = true;
    std::unique_ptr<TFont> Font;
};

class TssGridColInfo : public TObject {
public:
    struct Rec {
        TAlignment Alignment = TAlignment::taLeftJustify;
        TAlignment FixedAlignment = TAlignment::taLeftJustify;
        TImeMode ImeMode = TImeMode::imDontCare;
        TColor Color = -1;
        std::unique_ptr<TFont> Font;
        std::unique_ptr<TPen> Line;
    };
    int Col() const { return FCol; }
    void SetCol(int c) { FCol = c; }
    int Count() const { return static_cast<int>(FList.size()); }
    void SetCount(int n);
    // No guard: a column outside the list raises the list-index error.
    TAlignment Alignment() const;
    void SetAlignment(TAlignment a);
    TAlignment FixedAlignment() const;
    void SetFixedAlignment(TAlignment a);
    // Defaults for a column not below Count; writes to it are ignored.
    TImeMode ImeMode() const;
    void SetImeMode(TImeMode m);
    TColor Color() const;
    void SetColor(TColor c);
    const TFont* Font() const;
    void SetFont(const TFont* f);
    const TPen* Line() const;
    void SetLine(const TPen* p);
    void Move(int FromCol, int ToCol);
    // Inserts Amount default columns at Index (deletes -Amount from Index).
    void Adjust(int Index, int Amount);

private:
    std::vector<Rec> FList;
    int FCol = 0;
    const Rec* At() const;
    Rec* AtW();
    Rec& Checked();
    const Rec& Checked() const;
};

class TssGridRowInfo : public TObject {
public:
    struct Rec {
        TColor Color = -1;
        std::unique_ptr<TFont> Font;
        std::unique_ptr<TPen> Line;
    };
    int Row() const { return FRow; }
    void SetRow(int r) { FRow = r; }
    int Count() const { return static_cast<int>(FList.size()); }
    void SetCount(int n);
    TColor Color() const;
    void SetColor(TColor c);
    const TFont* Font() const;
    void SetFont(const TFont* f);
    const TPen* Line() const;
    void SetLine(const TPen* p);
    // Inserts Amount default rows at Index (deletes -Amount from Index).
    void Adjust(int Index, int Amount);

private:
    std::vector<Rec> FList;
    int FRow = 0;
    const Rec* At() const;
    Rec* AtW();
};

class TssGridCellInfo : public TObject {
public:
    struct Rec {
        TColor Color = -1;
        std::unique_ptr<TFont> Font;
        std::unique_ptr<std::vector<TssMultiLineRec>> Lines;
        std::unique_ptr<TssCellLine> CellOuterLine;
        std::unique_ptr<TssCellLine> CellInnerLine;
    };
    explicit TssGridCellInfo(TssCustomGrid* AOwner) : FOwner(AOwner) {}
    int Col() const { return FCol; }
    void SetCol(int c) { FCol = c; }
    int Row() const { return FRow; }
    void SetRow(int r) { FRow = r; }
    int ColCount() const { return static_cast<int>(FList.size()); }
    void SetColCount(int n);
    int RowCount() const { return FList.empty() ? 0 : static_cast<int>(FList.front().size()); }
    void SetRowCount(int n);
    TColor Color() const;
    void SetColor(TColor c);
    const TFont* Font() const;
    void SetFont(const TFont* f);
    const TssCellLine* CellOuterLine() const;
    void SetCellOuterLine(const TssCellLine* l);
    const TssCellLine* CellInnerLine() const;
    void SetCellInnerLine(const TssCellLine* l);
    // The addressed cell's record, or nullptr outside the counts.
    Rec* Cell();
    const Rec* Cell() const;
    void MoveCol(int FromCol, int ToCol);
    void MoveRow(int FromRow, int ToRow);
    // Inserts Amount default columns (rows) at Index, or deletes -Amount.
    void AdjustCols(int Index, int Amount);
    void AdjustRows(int Index, int Amount);
    bool isLineSetting() const;

private:
    TssCustomGrid* FOwner;
    std::vector<std::vector<Rec>> FList;
    int FCol = 0;
    int FRow = 0;
};

class TssInplaceEdit;

// ---- the grid ----

class TssCustomGrid : public TWinControlT<QWidget> {
    friend class TssInplaceEdit;

public:
    explicit TssCustomGrid(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    ~TssCustomGrid() override;

    // -- geometry and model --
    int ColCount() const { return FColCount; }
    void SetColCount(int Value);
    int RowCount() const { return FRowCount; }
    void SetRowCount(int Value);
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int Value);
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int Value);
    int DefaultColWidth() const { return FDefaultColWidth; }
    void SetDefaultColWidth(int Value);
    int DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(int Value);
    int ColWidths(int Index) const;
    void SetColWidths(int Index, int Value);
    int RowHeights(int Index) const;
    void SetRowHeights(int Index, int Value);
    bool TabStops(int Index) const;
    void SetTabStops(int Index, bool Value);
    TColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(TColor Value);
    void SetColor(TColor c) override;
    int GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(int Value);
    TGridOptions Options() const { return FOptions; }
    void SetOptions(TGridOptions Value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool Value);
    bool Ctl3D = true;
    // A change of size always repaints everything.
    bool VirtualView = false;
    // Widths, heights and attributes go with the stored form.
    bool SaveCellExtents() const { return FSaveCellExtents; }
    void SetSaveCellExtents(bool b) { FSaveCellExtents = b; }

    int Col() const { return FCurrent.X; }
    void SetCol(int Value);
    int Row() const { return FCurrent.Y; }
    void SetRow(int Value);
    int LeftCol() const { return FTopLeft.X; }
    void SetLeftCol(int Value);
    int TopRow() const { return FTopLeft.Y; }
    void SetTopRow(int Value);
    bool EditorMode() const { return FEditorMode; }
    void SetEditorMode(bool Value);
    TGridRect Selection() const;
    void SetSelection(const TGridRect& Value);
    TGridState GridState() const { return FGridState; }
    // What the last left-button release ended (a selection, a column
    // sizing or move...): a release that ended a sizing is no click.
    TGridState LastReleaseEnded() const { return FLastReleaseEnded; }
    // True when the last release ended the sizing of a column or a row by
    // its line: the press was on a line, not on a cell, so it is no click.
    bool LastReleaseEndedSizing() const
    {
        return FLastReleaseEnded == TGridState::gsColSizing || FLastReleaseEnded == TGridState::gsRowSizing;
    }
    int GridWidth() const;
    int GridHeight() const;
    int VisibleColCount() const;
    int VisibleRowCount() const;
    // The outer height at which the first Rows rows (fixed ones included)
    // show whole, each with its line, inside the border and with no
    // horizontal scroll bar; rows not yet added count at the default height.
    int HeightForRows(int Rows) const;
    TGridCoord MouseCoord(int X, int Y) const;
    TRect CellRect(int ACol, int ARow) const;
    void MouseToCell(int X, int Y, int& ACol, int& ARow) const;
    // The cell under the last mouse press (a double click's handler asks
    // which cell was hit, not which one is current).
    TGridCoord CellOfLastPress() const;
    // Client coordinates: the cells start at (0, 0) inside the border.
    QPoint ClientOrigin() const;

    // The canvas of the paint in progress (no painter outside of painting).
    TCanvas& Canvas() { return FCanvas; }
    // The canvas's current pen: what a grid line is drawn with.
    TPen DefLine() const { return FCanvas.Pen; }

    // -- attributes --
    TAlignment ColAlignment(int i) const;
    void SetColAlignment(int i, TAlignment a);
    TAlignment FixedColAlignment(int i) const;
    void SetFixedColAlignment(int i, TAlignment a);
    TImeMode ColImeMode(int i) const;
    void SetColImeMode(int i, TImeMode m);
    TColor ColColor(int i) const;
    void SetColColor(int i, TColor v);
    TColor RowColor(int i) const;
    void SetRowColor(int i, TColor v);
    TColor CellColor(int c, int r) const;
    void SetCellColor(int c, int r, TColor v);
    // The font, pen or cell line in force, in an object of the grid that is
    // filled anew by every read: a change made to it goes back through the
    // matching setter for the column, row or cell it was read for, so a
    // caller may change it in place or copy it and call the setter. Change
    // it right after the read; a later read of the same kind refills it.
    TNotifyFont& ColFont(int i);
    void SetColFont(int i, const TFont& f);
    TNotifyFont& RowFont(int i);
    void SetRowFont(int i, const TFont& f);
    TNotifyFont& CellFont(int c, int r);
    void SetCellFont(int c, int r, const TFont& f);
    TNotifyPen& ColLine(int i);
    void SetColLine(int i, const TPen& p);
    TNotifyPen& RowLine(int i);
    void SetRowLine(int i, const TPen& p);
    // The pen after a column (below a row): its own, else DefLine.
    TPen ColLinePen(int i) const;
    TPen RowLinePen(int i) const;
    // Reading fills the sides a cell's line lacks from the lines around it
    // (and keeps them on a cell that has a line object).
    TssCellLine& CellOuterLine(int c, int r);
    void SetCellOuterLine(int c, int r, const TssCellLine& line);
    TssCellLine& CellInnerLine(int c, int r);
    void SetCellInnerLine(int c, int r, const TssCellLine& line);
    bool IsSetColFont(int iCol) const;
    bool IsSetRowFont(int iRow) const;
    bool IsSetCellFont(int iCol, int iRow) const;
    bool IsSetCellLine(int iCol, int iRow) const;
    TFont ResolveCellFont(int c, int r) const;
    // The pen width of the column's (row's) own line, else GridLineWidth.
    int LineWidthAfter(bool IsCol, int Index) const;
    virtual bool HasCellLines() const;
    // The form changed scale by M/D: the attribute fonts follow.
    virtual void ChangeScale(int M, int D);
    // The column, row and cell fonts alone, by M/D (the form's scaling
    // scales the grid's own font as it does every control's).
    void ScaleAttributeFonts(int M, int D);
    // The stored form of the attributes: property name -> list of values.
    virtual QMap<QString, QVariantList> WriteCellExtents() const;
    virtual void ReadCellExtents(const QMap<QString, QVariantList>& Props);
    // After loading: whether any cell has lines.
    virtual void Loaded();

    TssGridColInfo& ColInfo() { return *FssGridColInfo; }
    TssGridRowInfo& RowInfo() { return *FssGridRowInfo; }
    TssGridCellInfo& CellInfo() { return *FssGridCellInfo; }

    // -- editing --
    TssInplaceEdit* InplaceEditor() const { return FssInplaceEdit; }
    void ShowEditor();
    void HideEditor();
    void ShowEditorChar(char16_t Ch);
    void InvalidateEditor();
    void UpdateText();
    void HideEdit();
    void UpdateEdit();
    TColor ActiveEditColor() const;
    TColor EditorFillColor() const;
    TStyleElements StyleElements() const;
    void SetStyleElements(TStyleElements v);

    // -- moving --
    void MoveColumn(int FromIndex, int ToIndex);
    void MoveRow(int FromIndex, int ToIndex);
    // Inserts Amount rows (Rows) or columns at Index when Amount is positive,
    // deletes -Amount of them from Index when negative. The sizes and
    // attributes of the lines after Index move with them; the current cell
    // and the anchor stay on their lines, or land on Index when theirs went.
    virtual void AdjustSize(int Index, int Amount, bool Rows);

    // -- repaint --
    void InvalidateCell(int ACol, int ARow);
    void InvalidateCol(int ACol);
    void InvalidateRow(int ARow);
    void InvalidateGrid();

    // -- events --
    TssOnExitCellEvent OnExitCell;
    TssOnEnterCellEvent OnEnterCell;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TMouseWheelEvent OnMouseWheel;
    TMouseWheelUpDownEvent OnMouseWheelDown;
    TMouseWheelUpDownEvent OnMouseWheelUp;
    TContextPopupEvent OnContextPopup;
    // The hint of one cell, shown when the mouse rests on it; a cell with
    // no text shows none (the grid's own hint is for the whole grid).
    std::function<QString(int ACol, int ARow)> CellHint;
    // Another control (or the grid itself) dragged over the grid and dropped
    // on it; X and Y are client pixels. Without OnDragOver the grid takes no
    // drop.
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    bool IsDragTarget() const override { return static_cast<bool>(OnDragOver); }
    bool DoDragOver(TObject* Source, int X, int Y, TDragState State) override;
    void DoDragDrop(TObject* Source, int X, int Y) override;

    // -- control model --
    void DoEnter() override;
    void DoExit() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    bool WantsKey(Word Key, TShiftState Shift) const override;
    void SetFont(const TFont& f) override;

    // -- virtual operations --
    virtual TssInplaceEdit* CreateEditor();
    // The font and input-method mode the cell editor takes for a cell
    // (a data grid takes its column's).
    virtual TFont EditorFont(int ACol, int ARow) const { return ResolveCellFont(ACol, ARow); }
    virtual TImeMode EditorImeMode(int ACol) const { return ColImeMode(ACol); }
    virtual bool CanEditShow() const;
    virtual void DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) = 0;
    virtual void DrawCellBackground(const TRect& ARect, TColor AColor, TGridDrawState AState, int ACol, int ARow);
    virtual void DrawCellHighlight(const TRect& ARect, TGridDrawState AState, int ACol, int ARow);
    virtual bool SelectCell(int ACol, int ARow);
    virtual bool CanEditAcceptKey(char16_t Key) const;
    virtual bool CanGridAcceptKey(Word Key, TShiftState Shift) const;
    virtual bool CanEditModify() const { return FCanEditModify; }
    virtual QString GetEditText(int ACol, int ARow);
    virtual void SetEditText(int ACol, int ARow, const QString& Value);
    virtual QString GetEditMask(int ACol, int ARow);
    virtual int GetEditLimit() { return 0; }
    virtual void ColumnMoved(int FromIndex, int ToIndex);
    virtual void RowMoved(int FromIndex, int ToIndex);
    virtual void SizeChanged(int OldColCount, int OldRowCount);
    virtual void TopLeftChanged();
    virtual void ColWidthsChanged();
    virtual void RowHeightsChanged();
    virtual void ExitCell(int ACol, int ARow);
    virtual void EnterCell(int ACol, int ARow);
    virtual void DoMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void DoMouseMove(TShiftState Shift, int X, int Y);
    virtual void DoMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
    // What one turn of the wheel that no handler took does: the top row
    // moves one row while the vertical bar shows, else the current row.
    virtual void WheelStep(bool Down);
    void Click() override;
    void DblClick() override;

    // Cell moves used by keys, mouse and Col/Row.
    void FocusCell(int ACol, int ARow, bool MoveAnchor);
    void MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show);
    // The grid or its editor has the keyboard focus.
    bool GridOrEditorFocused() const;
    // The grid is its form's active control (its editor counts).
    bool IsActiveControl() const;

    // Geometry of one axis, as painting and hit tests use it.
    struct TAxisInfo {
        int EffectiveLineWidth = 0;
        int FixedBoundary = 0;
        int GridBoundary = 0;
        int GridExtent = 0;
        int LastFullVisibleCell = 0;
        int FullVisBoundary = 0;
        int FixedCellCount = 0;
        int FirstGridCell = 0;
        int GridCellCount = 0;
        bool IsCol = true;
        const TssCustomGrid* Grid = nullptr;
        int Extent(int Index) const;
        int LineAfter(int Index) const;
    };
    TAxisInfo AxisInfo(bool IsCol) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    bool event(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

    // Painting (Paint: the whole sequence through the canvas).
    virtual void Paint();
    TRect CellPaintRect(int ACol, int ARow, int X, int Y, bool AtLeftEdge, bool AtTopEdge) const;

    // A grid that keeps its own vertical range (the data grid counts
    // records, not rows) answers true: the row-based range then leaves the
    // vertical bar alone, and the grid sets it up through VertScrollBar().
    virtual bool OwnsVertScrollRange() const { return false; }
    // First look at an action of the vertical bar (a QAbstractSlider action,
    // -1 for the thumb let go at Value); true when it was taken.
    virtual bool VertScrollAction(int Action, int Value)
    {
        (void)Action;
        (void)Value;
        return false;
    }
    QScrollBar* VertScrollBar() const { return FVScroll; }
    // Shows or hides the vertical bar of a grid that owns its range.
    void ShowVertScrollBar(bool Show);

    // Press handling shared by single and double clicks.
    virtual void HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool Double);
    virtual void HandleMouseMove(TShiftState Shift, int X, int Y);
    virtual void HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);

    // Fields, as the grid keeps them.
    TGridCoord FAnchor;
    TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
    bool FCanEditModify = true;
    int FColCount = 5;
    std::vector<int> FColWidths;
    std::vector<int> FTabStops;
    TGridCoord FCurrent;
    int FDefaultColWidth = 64;
    int FDefaultRowHeight = 24;
    int FFixedCols = 1;
    int FFixedRows = 1;
    TColor FFixedColor = clBtnFace;
    int FGridLineWidth = 1;
    TGridOptions FOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goCanReverse};
    int FRowCount = 5;
    std::vector<int> FRowHeights;
    TScrollStyle FScrollBars = TScrollStyle::ssBoth;
    TGridCoord FTopLeft;
    int FSizingIndex = 0;
    int FSizingPos = 0;
    int FSizingOfs = 0;
    int FMoveIndex = 0;
    int FMovePos = 0;
    TPoint FHitTest;
    TssInplaceEdit* FssInplaceEdit = nullptr;
    int FInplaceCol = -1;
    int FInplaceRow = -1;
    bool FDefaultDrawing = true;
    bool FEditorMode = false;
    int FColOffset = 0;
    std::unique_ptr<TssGridRowInfo> FssGridRowInfo;
    std::unique_ptr<TssGridColInfo> FssGridColInfo;
    std::unique_ptr<TssGridCellInfo> FssGridCellInfo;
    bool FIsCanExit = true;
    bool bFirstGridEnter = true;
    bool bFirstMouseDown = false;
    bool FisCellLineSetting = false;
    TGridState FGridState = TGridState::gsNormal;
    TGridState FLastReleaseEnded = TGridState::gsNormal;
    bool FSaveCellExtents = true;
    TGridOptions DesignOptionsBoost{goColSizing, goRowSizing};
    TColor FInternalColor = clWindow;
    bool FSelectingCellEventDetached = false;
    bool FFocusFromEditor = false;
    TStyleElements FStyleElements = TStyleElements::All();
    QRect FPaintClip;

private:
    TCanvas FCanvas;
    // The objects the attribute reads hand out, and where each was read.
    TNotifyFont FColFont, FRowFont, FCellFont;
    TNotifyPen FColLine, FRowLine;
    TssCellLine FCellOuterLine, FCellInnerLine;
    int FColFontIndex = 0, FRowFontIndex = 0, FColLineIndex = 0, FRowLineIndex = 0;
    TGridCoord FCellFontAt{}, FCellOuterLineAt{}, FCellInnerLineAt{};
    QScrollBar* FHScroll = nullptr;
    QScrollBar* FVScroll = nullptr;
    QTimer* FScrollTimer = nullptr;
    bool FUpdatingScrollBars = false;

    // Extent arrays: empty means every value is the default.
    void ChangeExtents(std::vector<int>& Extents, int NewCount, int Default);
    void ChangeSize(int NewColCount, int NewRowCount);
    void MoveAdjust(int& CellPos, int FromIndex, int ToIndex);
    void MoveTopLeft(int ALeft, int ATop);
    void ScrollDataInfo(int DX, int DY);
    void ClampInView(const TGridCoord& Coord);
    TGridCoord CalcMaxTopLeft(const TGridCoord& Coord) const;
    void UpdateScrollPos();
    void UpdateScrollRange();
    void ScrollBarChanged(bool Horz, int Action, int Value);
    void LayoutScrollBars();
    // The width of the border on each side.
    int BorderWidth() const;
    void DoSizeAdjust(int OldColCount, int OldRowCount);
    void InvalidateRect(const TGridRect& R);
    TRect BoxRect(int ALeft, int ATop, int ARight, int ABottom) const;
    bool CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs) const;
    void DrawLines(const TAxisInfo& HInfo, const TAxisInfo& VInfo, int StartCol, int StartRow, int ColFrom, int RowFrom,
                   TColor OnColor, TColor OffColor, bool DoHorz, bool DoVert, bool FixedArea, bool AtLeftEdge, bool AtTopEdge);
    void DrawCells(const TAxisInfo& HInfo, const TAxisInfo& VInfo, int ACol, int ARow, int StartX, int StartY, int StopX, int StopY,
                   TColor Color, TGridDrawState IncludeDrawState, bool AtLeftEdge, bool AtTopEdge, const QRect& Clip);
    void DrawOuterLines(int ACol, int ARow, const TRect& Where, bool OnlyRightBottom);
    void DrawInnerLines(int ACol, int ARow, const TRect& Where);
    void DrawEdges(int ACol, int ARow, const TRect& Where);
    TColor PlainCellColor(int c, int r) const;
    void FillEditorCell();
    void TimerScroll();
};

// The published grid with owner-draw events.
class TssDrawGrid : public TssCustomGrid {
public:
    explicit TssDrawGrid(TComponent* AOwner = nullptr, QWidget* parent = nullptr);

    TMovedEvent OnColumnMoved;
    TssDrawCellEvent OnDrawCell;
    TGetEditEvent OnGetEditMask;
    TGetEditEvent OnGetEditText;
    TMovedEvent OnRowMoved;
    TSelectCellEvent OnSelectCell;
    TSetEditEvent OnSetEditText;
    TNotifyEvent OnTopLeftChanged;

    void DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) override;
    bool SelectCell(int ACol, int ARow) override;
    QString GetEditText(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const QString& Value) override;
    QString GetEditMask(int ACol, int ARow) override;
    void ColumnMoved(int FromIndex, int ToIndex) override;
    void RowMoved(int FromIndex, int ToIndex) override;
    void TopLeftChanged() override;
};

// The in-place editor: an edit of the control set at the bottom of the
// current cell, one text line high.
class TssInplaceEdit : public TssCustomMaskEdit {
public:
    explicit TssInplaceEdit(TComponent* AOwner = nullptr, QWidget* parent = nullptr);

    TssCustomGrid* Grid() const { return FGrid; }
    void SetGrid(TssCustomGrid* g) { FGrid = g; }

    void Move(const TRect& Loc);
    void UpdateLoc(const TRect& Loc);
    void Hide(const TRect& Loc);
    void Invalidate();
    bool PosEqual(const TRect& R) const;
    bool IsVisible() const { return isVisible(); }
    void SetFocus() override;
    void Deselect();
    void SetReadOnly(bool b);
    virtual void BoundsChanged();
    virtual void UpdateContents();
    // Sets the text without the change notification (what the grid puts in
    // never goes back into a cell).
    void SetTextQuiet(const QString& t);
    // The time of the grid's press that brought the editor up over the
    // cell: a second press on the editor soon after is the double click.
    void NoteGridPress(qint64 Time) { FClickTime = Time; }

    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyUp(Word& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    void DblClick() override;
    void Change() override;

protected:
    // Scrolls the caret into view keeping the selection.
    void ScrollCaret();
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    // The mouse's roads into the text (the menu's cut, paste and delete,
    // the middle button's paste) ask the grid as the keys do.
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

private:
    TssCustomGrid* FGrid = nullptr;
    qint64 FClickTime = 0;
    int FQuiet = 0;
    void InternalMove(const TRect& Loc, bool Redraw);
    // Hands the focus to the grid before the editor hides, so that it goes
    // straight there and not to the window's next control in the tab chain.
    void FocusGridBeforeHiding();
};
