#pragma once
// The string grid: a text and an object per cell, kept sparse (a row is
// stored only once one of its cells is written), drawn with the column
// alignments at the bottom of the cell, edited in place, with row and
// column views and multi-line cells drawn from the top.
#include "controls/ssGrid.h"

#include <array>

class TssStringGrid;

// Sections of 16 (small) or 256 (large) slots, allocated on first write.
enum class TSPAQuantum { SPASmall, SPALarge };

class TSparsePointerArray {
public:
    explicit TSparsePointerArray(TSPAQuantum Quantum);
    void* Get(int Index) const;
    void Put(int Index, void* Item);
    int HighBound() const { return FHighBound; }
    // Visits the filled slots in index order; stops at the first non-zero answer.
    int ForAll(const std::function<int(int Index, void* Item)>& Fn) const;

private:
    int FSecShift;
    int FIndexMask;
    std::vector<std::unique_ptr<void*[]>> secDir;
    int FHighBound = -1;
    mutable int cachedIndex = -1;
    mutable void* cachedPointer = nullptr;
};

class TSparseList {
public:
    explicit TSparseList(TSPAQuantum Quantum) : FList(Quantum), FQuantum(Quantum) {}
    int Count() const { return FCount; }
    void* Get(int Index) const;
    void Put(int Index, void* Item);
    void Insert(int Index, void* Item);
    void Delete(int Index);
    void Exchange(int A, int B);
    void Move(int From, int To);
    void Clear();
    int ForAll(const std::function<int(int, void*)>& Fn) const { return FList.ForAll(Fn); }

private:
    TSparsePointerArray FList;
    int FCount = 0;
    TSPAQuantum FQuantum;
    static void CheckIndex(int Index);
};

struct TStrItem {
    QString FString;
    TObject* FObject = nullptr;
};

// The cells of one row, indexed by column.
class TStringSparseList {
public:
    explicit TStringSparseList(TSPAQuantum Quantum) : FList(Quantum) {}
    ~TStringSparseList();
    TStringSparseList(const TStringSparseList&) = delete;
    TStringSparseList& operator=(const TStringSparseList&) = delete;
    QString Get(int Index) const;
    void Put(int Index, const QString& S);
    TObject* GetObject(int Index) const;
    void PutObject(int Index, TObject* O);
    void Insert(int Index, const QString& S);
    void Delete(int Index);
    void Exchange(int A, int B);
    void Move(int From, int To);
    void Clear();
    int Count() const { return FList.Count(); }
    TNotifyEvent OnChange;

private:
    TSparseList FList;
    void Changed();
};

// A row (Index = r + 1) or column (Index = -c - 1) of a string grid seen
// as a list of strings.
class TssStringGridStrings {
public:
    TssStringGridStrings(TssStringGrid* AGrid, int AIndex) : FGrid(AGrid), FIndex(AIndex) {}
    int Count() const;
    QString Get(int Index) const;
    void Put(int Index, const QString& S);
    QString Strings(int Index) const { return Get(Index); }
    void SetStrings(int Index, const QString& S) { Put(Index, S); }
    TObject* GetObject(int Index) const;
    void PutObject(int Index, TObject* O);
    // The first position with an empty text takes S; -1 when none is empty.
    int Add(const QString& S);
    [[noreturn]] void Insert(int Index, const QString& S);
    [[noreturn]] void Delete(int Index);
    void Clear();
    void Assign(const TStrings& Source);
    void BeginUpdate();
    void EndUpdate();
    // The texts as a list (Count entries).
    TStringList ToStrings() const;

private:
    TssStringGrid* FGrid;
    int FIndex;
    int FUpdateCount = 0;
};

enum class TssDisableEvent { dfeDblClick, dfeMouse };
class TssDisableFixedCellEvent {
public:
    TssDisableFixedCellEvent() = default;
    TssDisableFixedCellEvent(std::initializer_list<TssDisableEvent> l)
    {
        for (auto e : l)
            FBits |= 1u << static_cast<unsigned>(e);
    }
    bool Contains(TssDisableEvent e) const { return (FBits & (1u << static_cast<unsigned>(e))) != 0; }
    bool Empty() const { return FBits == 0; }
    bool operator==(const TssDisableFixedCellEvent&) const = default;

private:
    unsigned FBits = 0;
};

// The lines of one cell and the attributes of each line.
class TssMultiLineAttribute : public TObject {
public:
    explicit TssMultiLineAttribute(TssStringGrid* AGrid);
    int Col() const { return FCol; }
    int Row() const { return FRow; }
    int LineIndex() const { return FLineIndex; }
    void Address(int ACol, int ARow, int ALineIndex);
    // The cell's lines, rebuilt from the cell text on every read; a change
    // made to the list afterwards writes the cell text (SetLineItems).
    TNotifyStringList& LineItems();
    // The cell text becomes the lines, each followed by CR LF.
    void SetLineItems(const TStrings& Lines);
    bool DefaultAlignment() const;
    void SetDefaultAlignment(bool Value);
    TAlignment Alignment() const;
    void SetAlignment(TAlignment Value);
    bool DefaultFont() const;
    void SetDefaultFont(bool Value);
    // The line's own font, else the cell's font, in the accessor's shared
    // font: changing any of its values gives the line its own font of those
    // values (SetFont).
    TNotifyFont& Font();
    void SetFont(const TFont& Value);
    // The record of a line, or nullptr (the address stays as it was).
    const TssMultiLineRec* Record(int ACol, int ARow, int ALine) const;
    static QStringList SplitLines(const QString& Text);

private:
    TssStringGrid* FGrid;
    int FCol = 0;
    int FRow = 0;
    int FLineIndex = 0;
    TNotifyStringList FLineItems;
    TNotifyFont FFont;
    TssMultiLineRec* Rec(bool Create) const;
    void CellChanged();
};

class TssStringGrid : public TssDrawGrid {
    friend class TssStringGridStrings;
    friend class TssMultiLineAttribute;

public:
    explicit TssStringGrid(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    ~TssStringGrid() override;

    QString Cells(int ACol, int ARow) const;
    void SetCells(int ACol, int ARow, const QString& Value);
    TObject* Objects(int ACol, int ARow) const;
    void SetObjects(int ACol, int ARow, TObject* Value);
    // Row-source mode: the texts of the rows below the fixed rows are not
    // kept by the grid but asked of Source for each cell read (drawn,
    // exported, printed) and formatted by it, so that a long list lives in
    // one copy, its owner's. Their cells are not written (SetCells of such a
    // row changes nothing but the drawing); objects are still kept. An
    // empty Source ends the mode.
    using TCellSource = std::function<QString(int ACol, int ARow)>;
    void SetRowSource(TCellSource Source);
    bool HasRowSource() const { return bool(FRowSource); }
    TssStringGridStrings& Rows(int Index);
    void SetRows(int Index, const TStrings& Value) { Rows(Index).Assign(Value); }
    TssStringGridStrings& Cols(int Index);
    void SetCols(int Index, const TStrings& Value) { Cols(Index).Assign(Value); }

    bool MultiLineEnabled() const { return FMLAEnabled; }
    void SetMultiLineEnabled(bool Value);
    TssMultiLineAttribute& MultiLine(int ACol, int ARow, int ALineIndex);
    TNotifyStringList& MultiItems(int ACol, int ARow);
    void SetMultiItems(int ACol, int ARow, const TStrings& Value);

    TssDisableFixedCellEvent DisableFixedCellEvent() const { return FDisableFixedCellEvent; }
    void SetDisableFixedCellEvent(TssDisableFixedCellEvent v) { FDisableFixedCellEvent = v; }
    bool DoubleBufferAllDraw() const { return FDoubleBufferAllDraw; }
    void SetDoubleBufferAllDraw(bool v) { FDoubleBufferAllDraw = v; }

    void DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) override;
    QString GetEditText(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const QString& Value) override;
    void ColumnMoved(int FromIndex, int ToIndex) override;
    void RowMoved(int FromIndex, int ToIndex) override;
    void DblClick() override;

protected:
    void HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool Double) override;
    void HandleMouseMove(TShiftState Shift, int X, int Y) override;
    void HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void paintEvent(QPaintEvent* e) override;

private:
    TSparseList FData;
    TSparseList FRows;
    TSparseList FCols;
    bool FUpdating = false;
    bool FNeedsUpdating = false;
    int FEditUpdate = 0;
    bool FMLAEnabled = false;
    std::unique_ptr<TssMultiLineAttribute> FMLAData;
    bool FCellsSet = false;
    TssDisableFixedCellEvent FDisableFixedCellEvent;
    bool FDoubleBufferAllDraw = false;
    int FViewUpdates = 0;
    TCellSource FRowSource;

    bool Sourced(int ARow) const { return FRowSource && ARow >= FixedRows(); }

    TStringSparseList* RowList(int ARow, bool Create);
    void CellChanged(int ACol, int ARow);
    TssStringGridStrings& View(TSparseList& List, int Index, int Code);
    bool HitFixedCell() const;
    void DrawMultiLine(int ACol, int ARow, const TRect& R);
};
