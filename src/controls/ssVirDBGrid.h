#pragma once
// The data-aware grid of the control set: the records of the dataset behind
// its DataSource as rows, the columns (ssDBGridColumns.h) as columns, with
// a title row, an indicator column, a cell editor and a selection of rows.
//
// The link keeps a window of records as large as the grid shows rows; a
// grid row below the titles is the record at that place in the window.
#include "controls/ssDBGridColumns.h"
#include "controls/ssGrid.h"

class TDataSource;

enum class TDBGridOption : unsigned {
    dgEditing, dgAlwaysShowEditor, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines,
    dgTabs, dgRowSelect, dgAlwaysShowSelection, dgConfirmDelete, dgCancelOnExit, dgMultiSelect
};
constexpr TDBGridOption dgEditing = TDBGridOption::dgEditing;
constexpr TDBGridOption dgAlwaysShowEditor = TDBGridOption::dgAlwaysShowEditor;
constexpr TDBGridOption dgTitles = TDBGridOption::dgTitles;
constexpr TDBGridOption dgIndicator = TDBGridOption::dgIndicator;
constexpr TDBGridOption dgColumnResize = TDBGridOption::dgColumnResize;
constexpr TDBGridOption dgColLines = TDBGridOption::dgColLines;
constexpr TDBGridOption dgRowLines = TDBGridOption::dgRowLines;
constexpr TDBGridOption dgTabs = TDBGridOption::dgTabs;
constexpr TDBGridOption dgRowSelect = TDBGridOption::dgRowSelect;
constexpr TDBGridOption dgAlwaysShowSelection = TDBGridOption::dgAlwaysShowSelection;
constexpr TDBGridOption dgConfirmDelete = TDBGridOption::dgConfirmDelete;
constexpr TDBGridOption dgCancelOnExit = TDBGridOption::dgCancelOnExit;
constexpr TDBGridOption dgMultiSelect = TDBGridOption::dgMultiSelect;

class TDBGridOptions {
public:
    TDBGridOptions() = default;
    TDBGridOptions(TDBGridOption o) : FBits(Bit(o)) {}
    TDBGridOptions(std::initializer_list<TDBGridOption> l)
    {
        for (TDBGridOption o : l)
            FBits |= Bit(o);
    }
    bool Contains(TDBGridOption o) const { return (FBits & Bit(o)) != 0; }
    TDBGridOptions& operator<<(TDBGridOption o) { FBits |= Bit(o); return *this; }
    TDBGridOptions& operator>>(TDBGridOption o) { FBits &= ~Bit(o); return *this; }
    unsigned Bits() const { return FBits; }
    bool operator==(const TDBGridOptions&) const = default;

private:
    static unsigned Bit(TDBGridOption o) { return 1u << static_cast<unsigned>(o); }
    unsigned FBits = 0;
};

using TDrawDataCellEvent = std::function<void(TObject* Sender, const TRect& Rect, TField* Field, TGridDrawState State)>;
using TDrawColumnCellEvent = std::function<void(TObject* Sender, const TRect& Rect, int DataCol, TssColumn* Column, TGridDrawState State)>;
using TDBGridClickEvent = std::function<void(TssColumn* Column)>;

// The deletion prompts of the grid.
namespace ssDBGridMsg {
QString DeleteRecord();      // "レコードを削除しますか？"
QString DeleteMultiRecords(); // "選択されたレコードをすべて削除してよいですか？"
} // namespace ssDBGridMsg

// The five indicator glyphs, drawn (6 x 11 pixels, black): 0 current
// record, 1 being edited, 2 being inserted, 3 selected, 4 current and
// selected.
// Asks whether records may be deleted (OK answers true); replaceable so
// that tests answer it.
extern std::function<bool(const QString& Text)> ssDBGridConfirmDelete;
void ssDrawIndicatorGlyph(TCanvas& Canvas, int Index, int X, int Y);
constexpr int ssIndicatorGlyphWidth = 6;
constexpr int ssIndicatorGlyphHeight = 11;

class TssCustomDBGrid : public TssCustomGrid {
public:
    explicit TssCustomDBGrid(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    ~TssCustomDBGrid() override;

    // -- published --
    TssDBGridColumns* Columns() const { return FColumns.get(); }
    void SetColumns(const TssDBGridColumns* Value) { FColumns->Assign(Value); }
    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* Value);
    TDBGridOptions Options() const { return FOptions; }
    virtual void SetOptions(TDBGridOptions Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    const TFont& TitleFont() const { return FTitleFont; }
    void SetTitleFont(const TFont& Value);
    bool FixedCell3D() const { return FFixedCell3D; }
    void SetFixedCell3D(bool Value);
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool Value) { FDefaultDrawing = Value; }
    bool ParentFont = true;
    TImeMode ImeMode() const { return FOriginalImeMode; }
    void SetImeMode(TImeMode Value) { FOriginalImeMode = Value; }
    QString ImeName() const { return FOriginalImeName; }
    void SetImeName(const QString& Value) { FOriginalImeName = Value; }
    void SetFont(const TFont& f) override;

    TDrawDataCellEvent OnDrawDataCell;
    TDrawColumnCellEvent OnDrawColumnCell;
    TNotifyEvent OnColEnter;
    TNotifyEvent OnColExit;
    TMovedEvent OnColumnMoved;
    TNotifyEvent OnEditButtonClick;
    TDBGridClickEvent OnCellClick;
    TDBGridClickEvent OnTitleClick;

    // -- public --
    TssBookmarkList* SelectedRows() const { return FBookmarks.get(); }
    TssGridDataLink* DataLink() const { return FDataLink.get(); }
    int FieldCount() const { return FDataLink->FieldCount(); }
    TField* Fields(int Index) const { return FDataLink->Fields(Index); }
    TField* SelectedField();
    void SetSelectedField(TField* Value);
    int SelectedIndex() const;
    void SetSelectedIndex(int Value);
    bool ValidFieldIndex(int FieldIndex) const;
    TField* GetFields(int FieldIndex) const { return Fields(FieldIndex); }
    void DefaultDrawDataCell(const TRect& Rect, TField* Field, TGridDrawState State);
    void DefaultDrawColumnCell(const TRect& Rect, int DataCol, TssColumn* Column, TGridDrawState State);
    int TitleOffset() const { return FTitleOffset; }
    int IndicatorOffset() const { return FIndicatorOffset; }
    // The grid row that shows the current record's indicator.
    int SelRow() const { return FSelRow; }
    bool LayoutFromDataset() const { return FLayoutFromDataset; }
    bool UpdateFields() const { return FUpdateFields; }
    int UpdateLock() const { return FUpdateLock; }
    void BeginUpdate() { ++FUpdateLock; }
    void EndUpdate();
    void BeginLayout();
    void EndLayout();
    void CancelLayout();
    // The showing column of grid column ACol (indicator excluded), or
    // nullptr.
    TssColumn* ColumnOfGridCol(int ACol) const;
    // The grid column (indicator included) of a column, or -1.
    int GridColOfColumn(const TssColumn* c) const;
    void InvalidateColumn(TssColumn* Column);
    void InvalidateTitles();
    // Average character width and overhang of a font, for field widths.
    static int AverageCharWidth(const TFont& f);
    int TextWidthIn(const TFont& f, const QString& s) const;
    int TextHeightIn(const TFont& f, const QString& s) const;

    // -- the twelve overridables --
    virtual void DefineFieldMap();
    virtual bool HighlightCell(int DataCol, int DataRow, const QString& Value, TGridDrawState AState);
    virtual void LayoutChanged();
    virtual void LinkActive(bool Value);
    virtual void Scroll(int Distance);
    virtual void SetColumnAttributes();
    virtual void WriteText(TCanvas& ACanvas, const TRect& ARect, int DX, int DY, const QString& Text, TAlignment Alignment, bool ARightToLeft);
    virtual void UpdateRowCount();
    virtual void DataChanged();
    virtual void UpdateScrollBar();
    virtual void InternalLayout();

    // -- notifications --
    virtual void CellClick(TssColumn* Column);
    virtual void ColEnter();
    virtual void ColExit();
    virtual std::unique_ptr<TssDBGridColumns> CreateColumns();
    virtual void DrawDataCell(const TRect& Rect, TField* Field, TGridDrawState State);
    virtual void DrawColumnCell(const TRect& Rect, int DataCol, TssColumn* Column, TGridDrawState State);
    virtual void EditButtonClick();
    virtual void TitleClick(TssColumn* Column);
    void EditingChanged();
    void RecordChanged(TField* Field);
    void FocusField(TField* Field, bool& Handled);
    void UpdateActive();

    // -- grid overrides --
    void DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) override;
    bool CanEditShow() const override;
    bool CanEditModify() const override;
    bool CanEditAcceptKey(char16_t Key) const override;
    QString GetEditText(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const QString& Value) override;
    int GetEditLimit() override { return 0; }
    void ColumnMoved(int FromIndex, int ToIndex) override;
    void ColWidthsChanged() override;
    void TopLeftChanged() override;
    void WheelStep(bool Down) override;
    bool SelectCell(int ACol, int ARow) override;
    void EnterCell(int ACol, int ARow) override;
    // The editor takes the selected column's font and input-method mode.
    TFont EditorFont(int ACol, int ARow) const override;
    TImeMode EditorImeMode(int ACol) const override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    void DoExit() override;
    void HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool Double) override;
    void HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // A click first takes the focus (while FAcquireFocus holds): false
    // when the focus was refused, and the click then does nothing.
    bool AcquireFocus();

    // The vertical range and position the grid's scroll bar shows (the
    // base grid's own bar covers the rows in the window only).
    struct TVertScroll {
        int Min = 0;
        int Max = 0;
        int Page = 0;
        int Pos = 0;
    };
    const TVertScroll& VertScroll() const { return FVertScroll; }

protected:
    // A new size holds as many records as now fit.
    void resizeEvent(QResizeEvent* e) override;
    // The focused data cell's focus rectangle is left out under a custom
    // style that paints the client, unless a grid paints its own look.
    virtual bool FocusRectFollowsStyle() const { return true; }
    void SetVertScroll(int Min, int Max, int Page, int Pos);
    // While the link is active the vertical bar counts records, not the
    // rows of the window: the grid sets it from VertScroll() and turns its
    // actions into record moves.
    bool OwnsVertScrollRange() const override;
    bool VertScrollAction(int Action, int Value) override;
    // Writes VertScroll() to the real bar, each value only when it differs;
    // Acting: inside one of the bar's actions.
    void WriteVertBar(bool Acting);
    // Writes the pending editor text to the selected field.
    void UpdateData();
    // Ctrl+Delete: the selected records, else the current one, after the
    // prompt when dgConfirmDelete is set.
    void DeleteRecords();
    // The box of the cell editor holds text not yet written.
    QString FEditText;
    std::unique_ptr<TssGridDataLink> FDataLink;
    std::unique_ptr<TssDBGridColumns> FColumns;
    std::unique_ptr<TssBookmarkList> FBookmarks;
    std::vector<TssColumn*> FVisibleColumns;
    TFont FTitleFont;
    bool FReadOnly = false;
    QString FOriginalImeName;
    TImeMode FOriginalImeMode = TImeMode::imDontCare;
    bool FUserChange = true;
    bool FLayoutFromDataset = false;
    TDBGridOptions FOptions;
    unsigned char FTitleOffset = 1;
    unsigned char FIndicatorOffset = 1;
    unsigned char FUpdateLock = 0;
    unsigned char FLayoutLock = 0;
    bool FInColExit = false;
    // A column was left; its successor is told once it is current.
    bool FColEnterPending = false;
    bool FDefaultDrawing = true;
    bool FSelfChangingTitleFont = false;
    int FSelRow = 0;
    TBookmark FSelectionAnchor;
    bool FFixedCell3D = true;
    bool FUpdateFields = true;
    bool FSelecting = false;
    bool FAcquireFocus = true;
    TVertScroll FVertScroll;
    friend class TssGridDataLink;
    friend class TssDBGridColumns;
    friend class TssColumn;

private:
    void MoveCol(int RawCol, int Direction);
    void ClearSelection();
    void DoSelection(bool Select, int Direction);
    void SetGridOptionsFromDB();
    bool AcquireLayoutLock();
    void RunLayoutTail();
    // Fills Fill and draws the row's glyph right-aligned in Cell, Offset
    // pixels before its right edge (the cell's text offset).
    void DrawIndicator(const TRect& Fill, const TRect& Cell, int Offset, int DataRow);
    // A custom style is active and paints the grid's client.
    bool StyledClient() const;
    TColor StyledColor(TColor Color) const;
    void DrawRaisedEdges(const TRect& R);
};

// The data grid with its properties published.
class TssVirtualDBGrid : public TssCustomDBGrid {
public:
    using TssCustomDBGrid::TssCustomDBGrid;
};
