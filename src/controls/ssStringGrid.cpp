/*
 * Keeps a text and an object for each filled cell and draws the texts, using memory only where
 * something is stored. FData holds one string list per row, and each list holds its items by
 * column; both rest on the same sectioned pointer array. Row and column views own no cells but
 * pass every access on to the grid. Writes end in CellChanged, which repaints the cell or, while a
 * view is updating, notes that the grid must be repainted at the end. A row source can answer for
 * rows in place of the stored texts, and the attributes of single lines live in the grid's cell
 * records.
 */
#include "controls/ssStringGrid.h"

#include <QPainter>
#include <QPaintEvent>

namespace {

[[noreturn]] void ssStrGridListError()
{
    // The placeholder stays as the platform leaves it.
    throw EStringListError(QStringLiteral("リストのインデックスが範囲を超えています (%d)"));
}

QString ssStrGridNoInsertDelete() { return QStringLiteral("グリッドの行を追加/削除することはできません"); }

// Sections run from 0 to 65534, so with 16 slots each the highest index is 65534 * 16 + 15 =
// 1048559.
constexpr int kssStrGridMaxSections = 65535;

} // namespace

// ---- TSparsePointerArray ----

TSparsePointerArray::TSparsePointerArray(TSPAQuantum Quantum)
    : FSecShift(Quantum == TSPAQuantum::SPASmall ? 4 : 8), FIndexMask(Quantum == TSPAQuantum::SPASmall ? 15 : 255)
{
}

// The high bits of the index choose a section, the low bits a slot in it: with 16 slots, index 37
// is section 2, slot 5. A section that was never made reads as null and is not created. The last
// answer, null included, is kept for repeated reads of one index.
void* TSparsePointerArray::Get(int Index) const
{
    if (Index == cachedIndex)
        return cachedPointer;
    const std::size_t sec = static_cast<std::size_t>(Index >> FSecShift);
    void* r = nullptr;
    if (sec < secDir.size() && secDir[sec])
        r = secDir[sec][static_cast<std::size_t>(Index & FIndexMask)];
    cachedIndex = Index;
    cachedPointer = r;
    return r;
}

// Index must not be negative; TSparseList checks that before it calls.
void TSparsePointerArray::Put(int Index, void* Item)
{
    // Forgets the kept answer first, or Get could go on returning the replaced pointer.
    cachedIndex = -1;
    const std::size_t sec = static_cast<std::size_t>(Index >> FSecShift);
    // Indexes beyond the directory's reach are refused, not wrapped.
    if (static_cast<int>(sec) >= kssStrGridMaxSections)
        ssStrGridListError();
    // Clearing a slot in a section that does not exist changes nothing, so no memory is taken for
    // it.
    if (!Item && (sec >= secDir.size() || !secDir[sec]))
        return;
    if (sec >= secDir.size())
        secDir.resize(sec + 1);
    if (!secDir[sec]) {
        secDir[sec] = std::make_unique<void*[]>(static_cast<std::size_t>(FIndexMask + 1));
        std::fill_n(secDir[sec].get(), FIndexMask + 1, nullptr);
    }
    secDir[sec][static_cast<std::size_t>(Index & FIndexMask)] = Item;
    if (Item) {
        FHighBound = std::max(FHighBound, Index);
    } else if (Index == FHighBound) {
        // The highest item went, so the bound is searched anew. ForAll goes upwards and skips
        // empty slots, so the last index it reports is the new bound; -1 stays when nothing is
        // left.
        FHighBound = -1;
        ForAll([this](int i, void*) {
            FHighBound = i;
            return 0;
        });
    }
}

// Visits the non-null items in rising index order and stops at the first callback result other
// than 0, which it returns. Callbacks that want every item return 0.
int TSparsePointerArray::ForAll(const std::function<int(int, void*)>& Fn) const
{
    for (std::size_t s = 0; s < secDir.size(); ++s) {
        if (!secDir[s])
            continue;
        for (int k = 0; k <= FIndexMask; ++k)
            if (void* p = secDir[s][static_cast<std::size_t>(k)])
                if (int r = Fn(static_cast<int>(s << FSecShift) + k, p))
                    return r;
    }
    return 0;
}

// ---- TSparseList ----

void TSparseList::CheckIndex(int Index)
{
    if (Index < 0)
        ssStrGridListError();
}

void* TSparseList::Get(int Index) const
{
    CheckIndex(Index);
    return FList.Get(Index);
}

// The count follows the highest filled slot, so storing null can shorten the list: with items at 2
// and 7, clearing 7 leaves a count of 3.
void TSparseList::Put(int Index, void* Item)
{
    CheckIndex(Index);
    FList.Put(Index, Item);
    FCount = FList.HighBound() + 1;
}

void TSparseList::Insert(int Index, void* Item)
{
    CheckIndex(Index);
    // Runs from the end down so that no item is overwritten before it has moved: with 5 items, an
    // insert at 2 moves 4, 3 and 2 to 5, 4 and 3.
    for (int i = FCount - 1; i >= Index; --i)
        FList.Put(i + 1, FList.Get(i));
    FList.Put(Index, Item);
    // An insert inside the list adds one; one past the end stretches it, so index 8 in a list of 5
    // gives 9. An inserted null counts too, unlike in Put.
    FCount = std::max(FCount + (Index < FCount ? 1 : 0), Index + 1);
}

// Closes the gap by moving later items down. The item itself is not freed; that is the caller's
// part. An index outside the list is ignored.
void TSparseList::Delete(int Index)
{
    if (Index < 0 || Index >= FCount)
        return;
    for (int i = Index; i < FCount - 1; ++i)
        FList.Put(i, FList.Get(i + 1));
    FList.Put(FCount - 1, nullptr);
    --FCount;
}

void TSparseList::Exchange(int A, int B)
{
    CheckIndex(A);
    CheckIndex(B);
    void* a = FList.Get(A);
    void* b = FList.Get(B);
    FList.Put(A, b);
    FList.Put(B, a);
    // An item exchanged to a place past the end stretches the list; the count does not shrink
    // here.
    FCount = std::max(FCount, FList.HighBound() + 1);
}

// To is the place after the item was taken out: moving 0 to 2 in A B C D first leaves B C D, then
// gives B C A D.
void TSparseList::Move(int From, int To)
{
    if (From == To)
        return;
    void* item = Get(From);
    Delete(From);
    Insert(To, item);
}

// Drops the pointers only; whoever stored the items must free them before.
void TSparseList::Clear()
{
    FList = TSparsePointerArray(FQuantum);
    FCount = 0;
}

// ---- TStringSparseList ----

TStringSparseList::~TStringSparseList()
{
    // The sparse list holds bare pointers, so the items are freed here. The objects attached to
    // them are not owned and stay.
    FList.ForAll([](int, void* p) {
        delete static_cast<TStrItem*>(p);
        return 0;
    });
}

void TStringSparseList::Changed()
{
    if (OnChange)
        OnChange(nullptr);
}

QString TStringSparseList::Get(int Index) const
{
    const auto* it = static_cast<TStrItem*>(FList.Get(Index));
    return it ? it->FString : QString();
}

TObject* TStringSparseList::GetObject(int Index) const
{
    const auto* it = static_cast<TStrItem*>(FList.Get(Index));
    return it ? it->FObject : nullptr;
}

// Replaces the item but carries its object over. With neither text nor object the slot becomes
// null, which lets the list shrink. The old item is freed only when the list no longer points to
// it.
void TStringSparseList::Put(int Index, const QString& S)
{
    auto* old = static_cast<TStrItem*>(FList.Get(Index));
    TObject* obj = old ? old->FObject : nullptr;
    if (S.isEmpty() && !obj) {
        FList.Put(Index, nullptr);
    } else {
        FList.Put(Index, new TStrItem{S, obj});
    }
    delete old;
    Changed();
}

// Clearing the object leaves the item in its slot even when its text is empty; a later Put of an
// empty text removes it.
void TStringSparseList::PutObject(int Index, TObject* O)
{
    auto* it = static_cast<TStrItem*>(FList.Get(Index));
    if (it)
        it->FObject = O;
    else if (O)
        FList.Put(Index, new TStrItem{QString(), O});
    Changed();
}

void TStringSparseList::Insert(int Index, const QString& S)
{
    // An empty text takes a null slot but still moves the later items up.
    FList.Insert(Index, S.isEmpty() ? nullptr : new TStrItem{S, nullptr});
    Changed();
}

void TStringSparseList::Delete(int Index)
{
    // The item must be freed before its slot is overwritten by the ones after it.
    if (Index >= 0 && Index < FList.Count())
        delete static_cast<TStrItem*>(FList.Get(Index));
    FList.Delete(Index);
    Changed();
}

void TStringSparseList::Exchange(int A, int B)
{
    FList.Exchange(A, B);
    Changed();
}

void TStringSparseList::Move(int From, int To)
{
    FList.Move(From, To);
    Changed();
}

void TStringSparseList::Clear()
{
    // Items go first, since clearing the list loses the pointers to them.
    FList.ForAll([](int, void* p) {
        delete static_cast<TStrItem*>(p);
        return 0;
    });
    FList.Clear();
    Changed();
}

// ---- TssStringGridStrings ----

int TssStringGridStrings::Count() const
{
    // The sign of FIndex tells the direction: row r is stored as r + 1 and column c as -c - 1,
    // which ~ turns back. Row 3 is 4, column 3 is -4, and 0 is a view of nothing. A row view is as
    // long as the grid has columns, a column view as it has rows.
    if (FIndex > 0)
        return FGrid->ColCount();
    if (FIndex < 0)
        return FGrid->RowCount();
    return 0;
}

QString TssStringGridStrings::Get(int Index) const
{
    if (FIndex > 0)
        return FGrid->Cells(Index, FIndex - 1);
    if (FIndex < 0)
        return FGrid->Cells(~FIndex, Index);
    return QString();
}

void TssStringGridStrings::Put(int Index, const QString& S)
{
    if (FIndex > 0)
        FGrid->SetCells(Index, FIndex - 1, S);
    else if (FIndex < 0)
        FGrid->SetCells(~FIndex, Index, S);
}

TObject* TssStringGridStrings::GetObject(int Index) const
{
    if (FIndex > 0)
        return FGrid->Objects(Index, FIndex - 1);
    if (FIndex < 0)
        return FGrid->Objects(~FIndex, Index);
    return nullptr;
}

void TssStringGridStrings::PutObject(int Index, TObject* O)
{
    if (FIndex > 0)
        FGrid->SetObjects(Index, FIndex - 1, O);
    else if (FIndex < 0)
        FGrid->SetObjects(~FIndex, Index, O);
}

// The number of cells is fixed by the grid, so the text goes into the first cell without text. An
// object in that cell does not make it count as taken. Returns -1 when every cell has text.
int TssStringGridStrings::Add(const QString& S)
{
    for (int i = 0; i < Count(); ++i)
        if (Get(i).isEmpty()) {
            Put(i, S);
            return i;
        }
    return -1;
}

void TssStringGridStrings::Insert(int, const QString&)
{
    throw EInvalidGridOperation(ssStrGridNoInsertDelete());
}

void TssStringGridStrings::Delete(int)
{
    throw EInvalidGridOperation(ssStrGridNoInsertDelete());
}

void TssStringGridStrings::Clear()
{
    if (FIndex > 0) {
        // A row that was never filled has no list, and none is made just to clear it.
        if (TStringSparseList* row = FGrid->RowList(FIndex - 1, false)) {
            std::vector<int> filled;
            for (int i = 0; i < row->Count(); ++i)
                if (!row->Get(i).isEmpty() || row->GetObject(i))
                    filled.push_back(i);
            // The filled columns were gathered beforehand because clearing changes the row's
            // count. The object goes before the text: only an item without object is removed when
            // its text becomes empty.
            for (int i : filled) {
                row->PutObject(i, nullptr);
                FGrid->SetCells(i, FIndex - 1, QString());
            }
        }
    } else if (FIndex < 0) {
        for (int r = FGrid->RowCount() - 1; r >= 0; --r) {
            FGrid->SetObjects(~FIndex, r, nullptr);
            FGrid->SetCells(~FIndex, r, QString());
        }
    }
}

// Copies as many entries as both sides have; further cells of the view keep their contents. The
// grid is repainted once, at the end.
void TssStringGridStrings::Assign(const TStrings& Source)
{
    BeginUpdate();
    try {
        const int n = std::min(Source.Count(), Count());
        for (int i = 0; i < n; ++i) {
            // Object before text, so an entry with neither leaves no empty item behind.
            PutObject(i, Source.Objects(i));
            Put(i, Source.Strings(i));
        }
    } catch (...) {
        // The update must be closed on an exception too, or the grid would stay in its updating
        // state.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TssStringGridStrings::BeginUpdate()
{
    // Two counters nest here: the view's own, and the grid's count of views that are updating.
    // Only a view's first call reaches the grid's counter, and only the first such view switches
    // the grid over.
    if (FUpdateCount++ == 0 && FGrid->FViewUpdates++ == 0)
        FGrid->FUpdating = true;
}

void TssStringGridStrings::EndUpdate()
{
    // An EndUpdate without its BeginUpdate is ignored, so it cannot end another view's update.
    if (FUpdateCount == 0)
        return;
    if (--FUpdateCount == 0 && --FGrid->FViewUpdates == 0) {
        FGrid->FUpdating = false;
        // The one repaint for all cells changed meanwhile; without a change there is none.
        if (FGrid->FNeedsUpdating) {
            FGrid->FNeedsUpdating = false;
            FGrid->InvalidateGrid();
        }
    }
}

TStringList TssStringGridStrings::ToStrings() const
{
    TStringList l;
    for (int i = 0; i < Count(); ++i)
        l.AddObject(Get(i), GetObject(i));
    return l;
}

// ---- TssMultiLineAttribute ----

TssMultiLineAttribute::TssMultiLineAttribute(TssStringGrid* AGrid) : FGrid(AGrid)
{
    // The list and the font handed to callers are working copies. A change to one of them comes
    // back through these handlers and is written to the cell and line addressed at that moment.
    FLineItems.OnChange = [this](TObject*) { SetLineItems(FLineItems); };
    FFont.OnChange = [this](TObject*) { SetFont(FFont); };
}

void TssMultiLineAttribute::Address(int ACol, int ARow, int ALineIndex)
{
    FCol = ACol;
    FRow = ARow;
    FLineIndex = ALineIndex;
}

QStringList TssMultiLineAttribute::SplitLines(const QString& Text)
{
    QString t = Text;
    // Pairs are joined first; otherwise the next step would make two breaks out of one.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines;
    int start = 0;
    for (int i = t.indexOf(QLatin1Char('\n')); i >= 0; i = t.indexOf(QLatin1Char('\n'), start)) {
        lines << t.mid(start, i - start);
        start = i + 1;
    }
    // A break at the end adds no empty line, so "a\r\nb\r\n" gives a and b, while "a\n\nb" keeps
    // the empty line in the middle.
    if (start < t.size())
        lines << t.mid(start);
    return lines;
}

TNotifyStringList& TssMultiLineAttribute::LineItems()
{
    // Filled without telling: only the caller's changes write the cell.
    FLineItems.Load(SplitLines(FGrid->Cells(FCol, FRow)));
    return FLineItems;
}

void TssMultiLineAttribute::SetLineItems(const TStrings& Lines)
{
    QString text;
    // Every line gets a break, the last one too, so even a single line is stored with one and is
    // drawn as multi-line text. SplitLines drops the final break again.
    for (int i = 0; i < Lines.Count(); ++i)
        text += Lines.Strings(i) + QStringLiteral("\r\n");
    FGrid->SetCells(FCol, FRow, text);
}

// Finds the record of the addressed line in its cell, and adds one when Create is set. Null is
// possible even then, if the grid gives no cell record. The pointer leads into a vector, so adding
// another line's record to the cell can make it invalid.
TssMultiLineRec* TssMultiLineAttribute::Rec(bool Create) const
{
    TssGridCellInfo& info = FGrid->CellInfo();
    info.SetCol(FCol);
    info.SetRow(FRow);
    TssGridCellInfo::Rec* cell = info.Cell();
    if (!cell)
        return nullptr;
    if (cell->Lines)
        for (auto& r : *cell->Lines)
            if (r.LineIndex == FLineIndex)
                return &r;
    if (!Create)
        return nullptr;
    if (!cell->Lines)
        cell->Lines = std::make_unique<std::vector<TssMultiLineRec>>();
    cell->Lines->emplace_back();
    cell->Lines->back().LineIndex = FLineIndex;
    return &cell->Lines->back();
}

const TssMultiLineRec* TssMultiLineAttribute::Record(int ACol, int ARow, int ALine) const
{
    // Painting asks here: a font or list handed out before keeps its line.
    auto* self = const_cast<TssMultiLineAttribute*>(this);
    const int col = FCol, row = FRow, line = FLineIndex;
    self->Address(ACol, ARow, ALine);
    const TssMultiLineRec* r = Rec(false);
    self->Address(col, row, line);
    return r;
}

void TssMultiLineAttribute::CellChanged() { FGrid->CellChanged(FCol, FRow); }

bool TssMultiLineAttribute::DefaultAlignment() const
{
    const TssMultiLineRec* r = Rec(false);
    return r ? r->DefaultAlignment : true;
}

void TssMultiLineAttribute::SetDefaultAlignment(bool Value)
{
    // A missing record already means the default, so one is added only to switch the default off.
    if (TssMultiLineRec* r = Rec(!Value))
        r->DefaultAlignment = Value;
    CellChanged();
}

TAlignment TssMultiLineAttribute::Alignment() const
{
    const TssMultiLineRec* r = Rec(false);
    return r ? r->Alignment : TAlignment::taLeftJustify;
}

void TssMultiLineAttribute::SetAlignment(TAlignment Value)
{
    if (TssMultiLineRec* r = Rec(true)) {
        r->Alignment = Value;
        // An alignment of its own takes effect only with the default switched off.
        r->DefaultAlignment = false;
    }
    CellChanged();
}

bool TssMultiLineAttribute::DefaultFont() const
{
    const TssMultiLineRec* r = Rec(false);
    return r ? r->DefaultFont : true;
}

void TssMultiLineAttribute::SetDefaultFont(bool Value)
{
    if (TssMultiLineRec* r = Rec(!Value)) {
        r->DefaultFont = Value;
        // Back on the default, the line's own font is dropped and does not return when the default
        // is switched off again.
        if (Value)
            r->Font.reset();
    }
    CellChanged();
}

TNotifyFont& TssMultiLineAttribute::Font()
{
    const TssMultiLineRec* r = Rec(false);
    // Without a font of its own the line starts from the cell's font. Changing the returned copy
    // gives the line its own font through SetFont.
    FFont.Load(r && r->Font ? *r->Font : FGrid->ResolveCellFont(FCol, FRow));
    return FFont;
}

void TssMultiLineAttribute::SetFont(const TFont& Value)
{
    if (TssMultiLineRec* r = Rec(true)) {
        r->Font = std::make_unique<TFont>(Value);
        r->DefaultFont = false;
    }
    CellChanged();
}

// ---- TssStringGrid ----

TssStringGrid::TssStringGrid(TComponent* AOwner, QWidget* parent)
    : TssDrawGrid(AOwner, parent),
      FData(TSPAQuantum::SPASmall),
      FRows(TSPAQuantum::SPASmall),
      FCols(TSPAQuantum::SPASmall),
      FMLAData(std::make_unique<TssMultiLineAttribute>(this))
{
}

TssStringGrid::~TssStringGrid()
{
    // The grid owns its views and row lists, and each row list frees its own items. Objects
    // attached to cells are left alone.
    FRows.ForAll([](int, void* p) {
        delete static_cast<TssStringGridStrings*>(p);
        return 0;
    });
    FCols.ForAll([](int, void* p) {
        delete static_cast<TssStringGridStrings*>(p);
        return 0;
    });
    FData.ForAll([](int, void* p) {
        delete static_cast<TStringSparseList*>(p);
        return 0;
    });
}

TStringSparseList* TssStringGrid::RowList(int ARow, bool Create)
{
    auto* row = static_cast<TStringSparseList*>(FData.Get(ARow));
    if (!row && Create) {
        // The section size is chosen once, by the column count when the row is first filled; later
        // changes of that count do not alter it.
        row = new TStringSparseList(ColCount() > 512 ? TSPAQuantum::SPALarge : TSPAQuantum::SPASmall);
        FData.Put(ARow, row);
    }
    return row;
}

QString TssStringGrid::Cells(int ACol, int ARow) const
{
    if (ACol < 0)
        ssStrGridListError();
    if (Sourced(ARow))
        return FRowSource(ACol, ARow);
    const auto* row = static_cast<TStringSparseList*>(FData.Get(ARow));
    return row ? row->Get(ACol) : QString();
}

void TssStringGrid::SetRowSource(TCellSource Source)
{
    FRowSource = std::move(Source);
    if (FRowSource) {
        // The texts the grid kept for those rows go: the source answers now.
        const int fixed = FixedRows();
        FData.ForAll([this, fixed](int Index, void* p) {
            if (Index >= fixed) {
                auto* row = static_cast<TStringSparseList*>(p);
                // Only the texts go. Put keeps an attached object, and Objects still reads it from
                // the stored row. Removing the source later does not bring the texts back.
                for (int c = 0; c < row->Count(); ++c)
                    row->Put(c, QString());
            }
            return 0;
        });
    }
    InvalidateGrid();
}

// Makes the view at its first use and keeps it until the grid is destroyed, so references to it
// stay usable. A view stands for a position, not for contents, and need not move along with a row
// or column.
TssStringGridStrings& TssStringGrid::View(TSparseList& List, int Index, int Code)
{
    auto* v = static_cast<TssStringGridStrings*>(List.Get(Index));
    if (!v) {
        v = new TssStringGridStrings(this, Code);
        List.Put(Index, v);
    }
    return *v;
}

void TssStringGrid::SetCells(int ACol, int ARow, const QString& Value)
{
    if (ACol < 0)
        ssStrGridListError();
    // The source decides what such a row shows, so the value is not stored and the cell is only
    // repainted.
    if (Sourced(ARow)) {
        CellChanged(ACol, ARow);
        return;
    }
    RowList(ARow, true)->Put(ACol, Value);
    View(FCols, ACol, -ACol - 1);
    View(FRows, ARow, ARow + 1);
    CellChanged(ACol, ARow);
}

TObject* TssStringGrid::Objects(int ACol, int ARow) const
{
    if (ACol < 0)
        ssStrGridListError();
    const auto* row = static_cast<TStringSparseList*>(FData.Get(ARow));
    return row ? row->GetObject(ACol) : nullptr;
}

void TssStringGrid::SetObjects(int ACol, int ARow, TObject* Value)
{
    if (ACol < 0)
        ssStrGridListError();
    // Clearing an object does not create a row list; without one there is nothing to clear.
    TStringSparseList* row = RowList(ARow, Value != nullptr);
    if (!row)
        return;
    row->PutObject(ACol, Value);
    View(FCols, ACol, -ACol - 1);
    View(FRows, ARow, ARow + 1);
    CellChanged(ACol, ARow);
}

TssStringGridStrings& TssStringGrid::Rows(int Index) { return View(FRows, Index, Index + 1); }
TssStringGridStrings& TssStringGrid::Cols(int Index) { return View(FCols, Index, -Index - 1); }

void TssStringGrid::CellChanged(int ACol, int ARow)
{
    // During an update the cell is not repainted singly. FCellsSet stays false, so the editor is
    // hidden below.
    if (FUpdating) {
        FNeedsUpdating = true;
        FCellsSet = false;
    } else {
        InvalidateCell(ACol, ARow);
        FCellsSet = true;
    }
    // The editor is refreshed when its cell changes, except when the change comes from the editor
    // itself through SetEditText.
    if (ACol == Col() && ARow == Row() && FEditUpdate == 0)
        InvalidateEditor();
    if (!FCellsSet)
        HideEditor();
}

QString TssStringGrid::GetEditText(int ACol, int ARow)
{
    QString result = Cells(ACol, ARow);
    if (OnGetEditText)
        OnGetEditText(this, ACol, ARow, result);
    return result;
}

void TssStringGrid::SetEditText(int ACol, int ARow, const QString& Value)
{
    // Counted up so that CellChanged leaves the editor alone while its own text is stored; the
    // count must come down on an exception too.
    ++FEditUpdate;
    try {
        // An unchanged text is not written again, but OnSetEditText fires in either case.
        if (Value != Cells(ACol, ARow))
            SetCells(ACol, ARow, Value);
    } catch (...) {
        --FEditUpdate;
        throw;
    }
    --FEditUpdate;
    if (OnSetEditText)
        OnSetEditText(this, ACol, ARow, Value);
}

void TssStringGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    FData.ForAll([FromIndex, ToIndex](int, void* p) {
        auto* row = static_cast<TStringSparseList*>(p);
        // A row list moves its item as a string list does: the gap up to
        // the target is filled first so the move lands where asked.
        const QString s = row->Get(FromIndex);
        TObject* o = row->GetObject(FromIndex);
        // Deleting frees the item, so its text and object had to be read before. Moving 0 to 2 in
        // A B C leaves B C, then gives B C A.
        row->Delete(FromIndex);
        row->Insert(ToIndex, s);
        if (o)
            row->PutObject(ToIndex, o);
        return 0;
    });
    InvalidateGrid();
    TssDrawGrid::ColumnMoved(FromIndex, ToIndex);
}

void TssStringGrid::RowMoved(int FromIndex, int ToIndex)
{
    // Whole row lists change places, so texts and objects travel together without being copied.
    FData.Move(FromIndex, ToIndex);
    InvalidateGrid();
    TssDrawGrid::RowMoved(FromIndex, ToIndex);
}

void TssStringGrid::SetMultiLineEnabled(bool Value)
{
    FMLAEnabled = Value;
    InvalidateGrid();
}

// There is one attribute object per grid, and each call points it at another line. A reference
// from an earlier call then speaks of the new line too, so use it before asking again.
TssMultiLineAttribute& TssStringGrid::MultiLine(int ACol, int ARow, int ALineIndex)
{
    FMLAData->Address(ACol, ARow, ALineIndex);
    return *FMLAData;
}

TNotifyStringList& TssStringGrid::MultiItems(int ACol, int ARow)
{
    // The line number does not matter here: the items cover the whole cell.
    return MultiLine(ACol, ARow, 0).LineItems();
}

void TssStringGrid::SetMultiItems(int ACol, int ARow, const TStrings& Value)
{
    MultiLine(ACol, ARow, 0).SetLineItems(Value);
}

void TssStringGrid::DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState)
{
    const QString text = Cells(ACol, ARow);
    // A text with a line break is drawn line by line even when multi-line cells are switched off.
    const bool multi = FMLAEnabled || text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
    if (DefaultDrawing()) {
        if (multi) {
            DrawMultiLine(ACol, ARow, ARect);
        } else {
            TCanvas& cv = Canvas();
            const TAlignment a = ARow < FixedRows() ? FixedColAlignment(ACol) : ColAlignment(ACol);
            const int w = cv.TextWidth(text);
            // In a cell from 10 to 110, a text 40 wide starts at 13 on the left, at 67 on the
            // right and at 40 centred. One line stands near the bottom edge, while multi-line text
            // begins near the top.
            int x = ARect.Left + 3;
            if (a == TAlignment::taRightJustify)
                x = ARect.Right - w - 3;
            else if (a == TAlignment::taCenter)
                x = ARect.Left + (ARect.Right - ARect.Left - w) / 2;
            const int y = ARect.Bottom - cv.TextHeight(text) - 2;
            cv.TextRect(ARect, x, y, text);
        }
    }
    TssDrawGrid::DrawCell(ACol, ARow, ARect, AState);
}

void TssStringGrid::DrawMultiLine(int ACol, int ARow, const TRect& R)
{
    TCanvas& cv = Canvas();
    const QStringList lines = TssMultiLineAttribute::SplitLines(Cells(ACol, ARow));
    int y = R.Top + 3;
    const TBrushStyle savedBrush = cv.Brush.Style;
    // A clear brush keeps a line from painting a background over its neighbours; the old style is
    // put back at the end.
    cv.Brush.Style = TBrushStyle::bsClear;
    for (int i = 0; i < lines.size(); ++i) {
        // The font is saved for each line, so one line's own font does not carry over to the next.
        const TFont saved = cv.Font;
        const TssMultiLineRec* rec = FMLAData->Record(ACol, ARow, i);
        if (rec && !rec->DefaultFont && rec->Font)
            cv.Font = *rec->Font;
        TAlignment a = ARow < FixedRows() ? FixedColAlignment(ACol) : ColAlignment(ACol);
        if (rec && !rec->DefaultAlignment)
            a = rec->Alignment;
        const int w = cv.TextWidth(lines[i]);
        int x = R.Left + 3;
        if (a == TAlignment::taRightJustify)
            x = R.Right - w - 3;
        else if (a == TAlignment::taCenter)
            x = R.Left + (R.Right - R.Left - w) / 2;
        cv.TextRect(R, x, y, lines[i]);
        // The step uses the font of the line just drawn, and "a" gives even an empty line its
        // height.
        y += cv.TextHeight(QStringLiteral("a"));
        cv.Font = saved;
    }
    cv.Brush.Style = savedBrush;
}

bool TssStringGrid::HitFixedCell() const
{
    const TGridCoord c = MouseCoord(FHitTest.X, FHitTest.Y);
    // Outside the cells the column is negative, which would otherwise pass as less than FixedCols.
    return c.X >= 0 && (c.X < FixedCols() || c.Y < FixedRows());
}

namespace {

// Runs fn with the event detached when asked.
template <class E, class Fn>
void ssWithEventDetached(bool detach, E& event, Fn&& fn)
{
    if (!detach) {
        fn();
        return;
    }
    E saved = std::move(event);
    // Emptied by hand, since a moved-from handler need not be empty. The handler comes back after
    // fn, also on an exception, and replaces one that was set meanwhile.
    event = nullptr;
    try {
        fn();
    } catch (...) {
        event = std::move(saved);
        throw;
    }
    event = std::move(saved);
}

} // namespace

void TssStringGrid::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool Double)
{
    // Must be stored first, because HitFixedCell reads it.
    FHitTest = {X, Y};
    const bool fixed = HitFixedCell();
    const bool detachMouse = fixed && FDisableFixedCellEvent.Contains(TssDisableEvent::dfeMouse);
    const bool detachDbl = fixed && Double && FDisableFixedCellEvent.Contains(TssDisableEvent::dfeDblClick);
    // The two events are detached separately, so a fixed cell can silence its double click and
    // still report the mouse press. The base class does its own work in either case.
    ssWithEventDetached(detachMouse, OnMouseDown, [&] {
        ssWithEventDetached(detachDbl, OnDblClick, [&] { TssDrawGrid::HandleMouseDown(Button, Shift, X, Y, Double); });
    });
}

void TssStringGrid::HandleMouseMove(TShiftState Shift, int X, int Y)
{
    FHitTest = {X, Y};
    const bool detach = HitFixedCell() && FDisableFixedCellEvent.Contains(TssDisableEvent::dfeMouse);
    ssWithEventDetached(detach, OnMouseMove, [&] { TssDrawGrid::HandleMouseMove(Shift, X, Y); });
}

void TssStringGrid::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    FHitTest = {X, Y};
    const bool detach = HitFixedCell() && FDisableFixedCellEvent.Contains(TssDisableEvent::dfeMouse);
    ssWithEventDetached(detach, OnMouseUp, [&] { TssDrawGrid::HandleMouseUp(Button, Shift, X, Y); });
}

void TssStringGrid::DblClick()
{
    TssDrawGrid::DblClick();
}

void TssStringGrid::paintEvent(QPaintEvent* e)
{
    // Qt paints every widget through its own back buffer: the whole client
    // area already reaches the window in one step, with or without
    // DoubleBufferAllDraw.
    TssDrawGrid::paintEvent(e);
}
