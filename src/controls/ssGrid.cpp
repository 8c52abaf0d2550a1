/*
 * Draws a scrollable grid of cells with fixed title rows and columns, and handles its selection,
 * keyboard, mouse, scrolling, in-place editing and stored attributes. AxisInfo works out the
 * geometry afresh from counts, extents and the top-left cell, and hit testing, scrolling and
 * painting build on it. Moves of the current cell by key or mouse pass through MoveCurrent, which
 * runs the exit, select and enter steps in that order. Own colours, fonts and lines live in three
 * stores read through a cursor, so a column or row must be set before each access. The editor
 * writes its text back through the grid to the cell it was filled from.
 */
#include "controls/ssGrid.h"

#include <QMenu>

#include "controls/ssIme.h"
#include "platform/vcl/Forms.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

namespace ssGridMsg {
// These texts travel in EInvalidGridOperation. The index text serves the extent setters, the
// fixed-count setters for negative values, the column and row moves, AdjustSize and MoveCurrent,
// so catching it does not tell which of them refused.
QString IndexOutOfRange() { return QStringLiteral("グリッドインデックス が範囲を超えています"); }
QString FixedColTooBig() { return QStringLiteral("固定列の数は列数より小さくなければなりません"); }
QString FixedRowTooBig() { return QStringLiteral("固定行の数は行数より小さくなければなりません"); }
QString TooManyDeleted() { return QStringLiteral("削除する行または列が多すぎます"); }
QString GridTooLarge() { return QStringLiteral("グリッドが大きすぎます"); }
} // namespace ssGridMsg

namespace {

// The list-index error of the attribute lists, as the platform list raises it.
[[noreturn]] void ssGridListError(int index)
{
    // The index that was asked for goes into the text, so a cursor left at -1 shows up as (-1).
    throw EStringListError(QStringLiteral("リストのインデックスが範囲を超えています (%1)").arg(index));
}

// The largest extent array the grid allows (the platform's limit).
constexpr int kssGridMaxExtentCount = 134217725;

// Scroll-bar positions run 0 .. 127 in proportion to the top-left cell.
constexpr int kssGridScrollMax = 127;

// Makes a deep copy, with null giving null. The stores read a null font or pen as "no own value,
// inherit", so passing nullptr to a setter is how an attribute is cleared.
std::unique_ptr<TFont> ssCopyFont(const TFont* f) { return f ? std::make_unique<TFont>(*f) : nullptr; }
std::unique_ptr<TPen> ssCopyPen(const TPen* p) { return p ? std::make_unique<TPen>(*p) : nullptr; }

// Takes one item out and puts it back so that it ends at index to. Moving 0 to 2 in A B C D gives
// B C A D. Both indexes are checked before anything changes, and they are checked even when they
// are equal, so a bad pair throws with the list intact.
template <class T>
void ssMoveItem(std::vector<T>& v, int from, int to)
{
    if (from < 0 || from >= static_cast<int>(v.size()))
        ssGridListError(from);
    if (to < 0 || to >= static_cast<int>(v.size()))
        ssGridListError(to);
    if (from == to)
        return;
    // The item leaves the list before the erase shifts its neighbours. The target index needs no
    // correction afterwards, as it names the place in the finished list, not in the list with the
    // gap.
    T item = std::move(v[static_cast<std::size_t>(from)]);
    v.erase(v.begin() + from);
    v.insert(v.begin() + to, std::move(item));
}

// Inserts Amount default items at Index, or erases -Amount from Index; the
// list keeps whatever lies past its end untouched.
template <class T>
void ssAdjustItems(std::vector<T>& v, int Index, int Amount)
{
    const int size = static_cast<int>(v.size());
    // An index past the end is drawn back to the end, so an insertion there appends and a deletion
    // there removes nothing.
    Index = std::clamp(Index, 0, size);
    if (Amount > 0) {
        // The new items are built apart and moved in, because the records own their fonts and pens
        // through unique pointers and cannot be copied, which a plain fill insertion would need.
        std::vector<T> added(static_cast<std::size_t>(Amount));
        v.insert(v.begin() + Index, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    } else if (Amount < 0) {
        // With Index 3 and Amount -2 this erases items 3 and 4. The end is held to the size, so a
        // deletion that runs over the end takes what is there.
        v.erase(v.begin() + Index, v.begin() + std::min(size, Index - Amount));
    }
}

// The same for an extent array, whose new lines take the default extent.
void ssAdjustExtents(std::vector<int>& v, int Index, int Amount, int Default)
{
    // The inserted lines arrive as 0, which would hide them, and the loop then gives them the
    // default. Widths 50, 80 with Index 1, Amount 2 and default 64 become 50, 64, 64, 80. For a
    // deletion the loop has no turns, since Index + Amount lies below Index.
    ssAdjustItems(v, Index, Amount);
    for (int i = Index; i < Index + Amount && i < static_cast<int>(v.size()); ++i)
        v[static_cast<std::size_t>(i)] = Default;
}

} // namespace

// Pens are compared by value, so SetColLine and SetRowLine can tell that a pen is the default one
// and store nothing for it.
bool ssSamePen(const TPen& a, const TPen& b)
{
    return a.Color == b.Color && a.Width == b.Width && a.Style == b.Style;
}

// Compares the height and not the point size, along with face, charset, colour, pitch and style.
// The font setters use it to drop a font that equals the inherited one, and TssCellLine has the
// pen version for its sides.
bool ssSameFont(const TFont& a, const TFont& b)
{
    return a.Style == b.Style && a.Charset == b.Charset && a.Color == b.Color && a.Height() == b.Height() && a.Name == b.Name
        && a.Pitch == b.Pitch;
}

// ---- TssCellLine ----

const std::optional<TPen>& TssCellLine::Side(int code) const
{
    // Side codes run 0 upper, 1 bottom, 2 left, and whatever else is right. The codes are written
    // into the stored form by WriteCellExtents, so renumbering them would turn the lines of saved
    // grids around.
    switch (code) {
    case 0: return FUpperLine;
    case 1: return FBottomLine;
    case 2: return FLeftLine;
    default: return FRightLine;
    }
}

// Stores one side and tells the listener, even when the pen is the same as before. An empty
// optional removes the side. Code that must not wake the listener uses Load instead.
void TssCellLine::SetSide(int code, const std::optional<TPen>& p)
{
    switch (code) {
    case 0: FUpperLine = p; break;
    case 1: FBottomLine = p; break;
    case 2: FLeftLine = p; break;
    default: FRightLine = p; break;
    }
    Changed();
}

void TssCellLine::SetUpperLine(const std::optional<TPen>& p) { SetSide(0, p); }
void TssCellLine::SetBottomLine(const std::optional<TPen>& p) { SetSide(1, p); }
void TssCellLine::SetLeftLine(const std::optional<TPen>& p) { SetSide(2, p); }
void TssCellLine::SetRightLine(const std::optional<TPen>& p) { SetSide(3, p); }

// Takes over the four sides at once, or clears them for a null source. The listener hears of it
// once, after the last side, so it does not see a half-copied line. Assigning a line to itself
// changes nothing and stays silent.
void TssCellLine::Assign(const TssCellLine* Source)
{
    if (Source == this)
        return;
    FUpperLine = Source ? Source->FUpperLine : std::nullopt;
    FBottomLine = Source ? Source->FBottomLine : std::nullopt;
    FLeftLine = Source ? Source->FLeftLine : std::nullopt;
    FRightLine = Source ? Source->FRightLine : std::nullopt;
    Changed();
}

// Two lines are equal when each side is either absent in both or present in both with the same
// pen. A missing side differs from a present one, whatever that one looks like.
bool TssCellLine::operator==(const TssCellLine& o) const
{
    for (int i = 0; i < 4; ++i) {
        const auto& a = Side(i);
        const auto& b = o.Side(i);
        // The has_value test comes first, so when the pens are compared and a is set, b is known
        // to be set too.
        if (a.has_value() != b.has_value() || (a && !ssSamePen(*a, *b)))
            return false;
    }
    return true;
}

// Copies the sides without calling Changed. The grid fills its shared line objects this way before
// handing them out; with a notification, merely asking for a cell's line would write one into the
// store.
void TssCellLine::Load(const TssCellLine& Source)
{
    FUpperLine = Source.FUpperLine;
    FBottomLine = Source.FBottomLine;
    FLeftLine = Source.FLeftLine;
    FRightLine = Source.FRightLine;
}

void TssCellLine::Changed()
{
    // Lines that nobody listens to, such as local ones built on the stack, have no handler.
    if (OnChange)
        OnChange(this);
}

// ---- TssGridColInfo ----

void TssGridColInfo::SetCount(int n)
{
    // Growing appends records with default attributes, shrinking drops those at the end, and a
    // negative count is taken as 0.
    FList.resize(static_cast<std::size_t>(std::max(0, n)));
}

// Finds the record under the cursor in the lenient way: a negative column throws, while one past
// the end gives nullptr. Readers turn that into "no own value" and writers into doing nothing, so
// columns the store does not hold yet can still be asked about.
const TssGridColInfo::Rec* TssGridColInfo::At() const
{
    if (FCol < 0)
        ssGridListError(FCol);
    return FCol < Count() ? &FList[static_cast<std::size_t>(FCol)] : nullptr;
}
TssGridColInfo::Rec* TssGridColInfo::AtW() { return const_cast<Rec*>(At()); }
// The strict lookup, which throws at both ends. The alignments use it, since they have no value
// that stands for "not set".
const TssGridColInfo::Rec& TssGridColInfo::Checked() const
{
    if (FCol < 0 || FCol >= Count())
        ssGridListError(FCol);
    return FList[static_cast<std::size_t>(FCol)];
}
// Goes through the const version so that the range check exists once. Dropping the const is sound
// here because this object is itself not const.
TssGridColInfo::Rec& TssGridColInfo::Checked() { return const_cast<Rec&>(static_cast<const TssGridColInfo*>(this)->Checked()); }

TAlignment TssGridColInfo::Alignment() const { return Checked().Alignment; }
void TssGridColInfo::SetAlignment(TAlignment a) { Checked().Alignment = a; }
TAlignment TssGridColInfo::FixedAlignment() const { return Checked().FixedAlignment; }
void TssGridColInfo::SetFixedAlignment(TAlignment a) { Checked().FixedAlignment = a; }
// From here on the lenient lookup answers: past the last column the reader gives its neutral value
// and the setter drops the new one. A negative column still throws through At().
TImeMode TssGridColInfo::ImeMode() const { const Rec* r = At(); return r ? r->ImeMode : TImeMode::imDontCare; }
void TssGridColInfo::SetImeMode(TImeMode m) { if (Rec* r = AtW()) r->ImeMode = m; }
// -1 means the column has no colour of its own. The grid then looks at the row and last at its
// general colours, so -1 cannot be stored as a colour.
TColor TssGridColInfo::Color() const { const Rec* r = At(); return r ? r->Color : -1; }
void TssGridColInfo::SetColor(TColor c) { if (Rec* r = AtW()) r->Color = c; }
const TFont* TssGridColInfo::Font() const { const Rec* r = At(); return r ? r->Font.get() : nullptr; }
// The font is copied into the record, which owns it from then on. The pointer that Font() gave out
// earlier is dead after this call, so a caller that still needs the old font has to copy it first.
void TssGridColInfo::SetFont(const TFont* f) { if (Rec* r = AtW()) r->Font = ssCopyFont(f); }
const TPen* TssGridColInfo::Line() const { const Rec* r = At(); return r ? r->Line.get() : nullptr; }
void TssGridColInfo::SetLine(const TPen* p) { if (Rec* r = AtW()) r->Line = ssCopyPen(p); }
// Both indexes must name existing columns, otherwise the list error is thrown.
void TssGridColInfo::Move(int FromCol, int ToCol) { ssMoveItem(FList, FromCol, ToCol); }
void TssGridColInfo::Adjust(int Index, int Amount) { ssAdjustItems(FList, Index, Amount); }

// ---- TssGridRowInfo ----

void TssGridRowInfo::SetCount(int n)
{
    FList.resize(static_cast<std::size_t>(std::max(0, n)));
}

// Follows the same rule as the columns: negative throws, past the end gives nullptr.
const TssGridRowInfo::Rec* TssGridRowInfo::At() const
{
    if (FRow < 0)
        ssGridListError(FRow);
    return FRow < Count() ? &FList[static_cast<std::size_t>(FRow)] : nullptr;
}
TssGridRowInfo::Rec* TssGridRowInfo::AtW() { return const_cast<Rec*>(At()); }
TColor TssGridRowInfo::Color() const { const Rec* r = At(); return r ? r->Color : -1; }
void TssGridRowInfo::SetColor(TColor c) { if (Rec* r = AtW()) r->Color = c; }
const TFont* TssGridRowInfo::Font() const { const Rec* r = At(); return r ? r->Font.get() : nullptr; }
void TssGridRowInfo::SetFont(const TFont* f) { if (Rec* r = AtW()) r->Font = ssCopyFont(f); }
const TPen* TssGridRowInfo::Line() const { const Rec* r = At(); return r ? r->Line.get() : nullptr; }
// Like the font, the pen is copied and a null pointer clears it, which sends the row back to the
// grid's default line.
void TssGridRowInfo::SetLine(const TPen* p) { if (Rec* r = AtW()) r->Line = ssCopyPen(p); }
void TssGridRowInfo::Adjust(int Index, int Amount) { ssAdjustItems(FList, Index, Amount); }

// ---- TssGridCellInfo ----

void TssGridCellInfo::SetColCount(int n)
{
    // The table is kept as a list of columns, each a list of row records, and must stay
    // rectangular: Cell() tests the row once against RowCount() and then indexes whichever column
    // it is in. So the row count is taken before the resize and given to the columns that are new.
    const int rows = RowCount();
    n = std::max(0, n);
    const std::size_t old = FList.size();
    FList.resize(static_cast<std::size_t>(n));
    for (std::size_t i = old; i < FList.size(); ++i)
        FList[i].resize(static_cast<std::size_t>(rows));
}

// Resizes the columns that exist. With no columns there is nothing that could hold a row count,
// which is why the grid's constructor sets the columns first.
void TssGridCellInfo::SetRowCount(int n)
{
    for (auto& col : FList)
        col.resize(static_cast<std::size_t>(std::max(0, n)));
}

TssGridCellInfo::Rec* TssGridCellInfo::Cell()
{
    return const_cast<Rec*>(static_cast<const TssGridCellInfo*>(this)->Cell());
}

// Finds the record at the cursor. Negative positions throw, positions past either end give
// nullptr, and the attribute readers and setters below build their lenient behaviour on that.
const TssGridCellInfo::Rec* TssGridCellInfo::Cell() const
{
    if (FCol < 0)
        ssGridListError(FCol);
    if (FRow < 0)
        ssGridListError(FRow);
    if (FCol >= ColCount() || FRow >= RowCount())
        return nullptr;
    return &FList[static_cast<std::size_t>(FCol)][static_cast<std::size_t>(FRow)];
}

TColor TssGridCellInfo::Color() const { const Rec* r = Cell(); return r ? r->Color : -1; }
void TssGridCellInfo::SetColor(TColor c) { if (Rec* r = Cell()) r->Color = c; }
const TFont* TssGridCellInfo::Font() const { const Rec* r = Cell(); return r ? r->Font.get() : nullptr; }
void TssGridCellInfo::SetFont(const TFont* f) { if (Rec* r = Cell()) r->Font = ssCopyFont(f); }
const TssCellLine* TssGridCellInfo::CellOuterLine() const { const Rec* r = Cell(); return r ? r->CellOuterLine.get() : nullptr; }
const TssCellLine* TssGridCellInfo::CellInnerLine() const { const Rec* r = Cell(); return r ? r->CellInnerLine.get() : nullptr; }

// Keeps its own copy of the line, or drops the stored one for nullptr. A pointer got from
// CellOuterLine() before this call is no longer valid after it.
void TssGridCellInfo::SetCellOuterLine(const TssCellLine* l)
{
    if (Rec* r = Cell())
        r->CellOuterLine = l ? std::make_unique<TssCellLine>(*l) : nullptr;
}

void TssGridCellInfo::SetCellInnerLine(const TssCellLine* l)
{
    if (Rec* r = Cell())
        r->CellInnerLine = l ? std::make_unique<TssCellLine>(*l) : nullptr;
}

// Moving a column carries its whole list of row records along. Equal indexes return before any
// range check, unlike the move of the column attributes.
void TssGridCellInfo::MoveCol(int FromCol, int ToCol)
{
    if (FromCol != ToCol)
        ssMoveItem(FList, FromCol, ToCol);
}

void TssGridCellInfo::MoveRow(int FromRow, int ToRow)
{
    if (FromRow == ToRow)
        return;
    // Rows run across the columns' lists, so the same move is repeated in each list. Leaving one
    // out would shear the table.
    for (auto& col : FList)
        ssMoveItem(col, FromRow, ToRow);
}

// Inserted columns start out as empty lists. The row count is therefore read before the insertion,
// and the loop after it brings the new lists to that length. For a deletion the loop changes no
// sizes.
void TssGridCellInfo::AdjustCols(int Index, int Amount)
{
    const int rows = RowCount();
    ssAdjustItems(FList, Index, Amount);
    for (auto& col : FList)
        col.resize(static_cast<std::size_t>(rows));
}

void TssGridCellInfo::AdjustRows(int Index, int Amount)
{
    for (auto& col : FList)
        ssAdjustItems(col, Index, Amount);
}

// Tells whether the cell under the cursor has a line with something set. An inner line, where
// there is one, decides by itself, and the outer line is asked when no inner line is stored.
bool TssGridCellInfo::isLineSetting() const
{
    const Rec* r = Cell();
    if (!r)
        return false;
    if (r->CellInnerLine)
        return r->CellInnerLine->isLineSetting();
    return r->CellOuterLine && r->CellOuterLine->isLineSetting();
}

// ---- TssCustomGrid: construction ----

TssCustomGrid::TssCustomGrid(TComponent* AOwner, QWidget* parent)
    : TWinControlT<QWidget>(AOwner, parent),
      FssGridRowInfo(std::make_unique<TssGridRowInfo>()),
      FssGridColInfo(std::make_unique<TssGridColInfo>()),
      FssGridCellInfo(std::make_unique<TssGridCellInfo>(this))
{
    // The grid takes the focus itself when pressed, after it has noted that
    // the press is what enters it (Qt would give the focus first).
    setFocusPolicy(Qt::TabFocus);
    // Qt does not clear the background of an opaque widget, so Paint has to fill the client area
    // before it draws the cells.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    // Without tracking, moves would arrive only while a button is held, and the split cursor over
    // a sizable border could not appear beforehand.
    setMouseTracking(true);
    setAttribute(Qt::WA_InputMethodEnabled, true);
    FColor = clWindow;
    // The view starts at the first cell that scrolls, and the current cell and the anchor start
    // there too. A top-left cell below the fixed counts would show fixed cells twice.
    FTopLeft = {FFixedCols, FFixedRows};
    FCurrent = FTopLeft;
    FAnchor = FCurrent;
    FHScroll = new QScrollBar(Qt::Horizontal, this);
    FVScroll = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* bar : {FHScroll, FVScroll}) {
        // A press on a bar must not take the focus, as that would close the editor and run the
        // exit of the cell.
        bar->setFocusPolicy(Qt::NoFocus);
        bar->hide();
        // The bars belong to the grid's window: a wheel turned over them is
        // the grid's wheel, not a slide of the bar's own thumb.
        bar->installEventFilter(this);
        // Qt raises actionTriggered after it has moved the slider position but before it changes
        // the value. The handler reads that position and may still correct it, which
        // ScrollBarChanged does at its end.
        const bool horz = bar == FHScroll;
        QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [this, horz](int action) {
            ScrollBarChanged(horz, action, (horz ? FHScroll : FVScroll)->sliderPosition());
        });
        // Letting go of the thumb is reported as action -1, a code no slider action has. Without
        // goThumbTracking the drag itself is ignored and this is the call that scrolls.
        QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [this, horz]() {
            ScrollBarChanged(horz, -1, (horz ? FHScroll : FVScroll)->sliderPosition());
        });
    }
    FScrollTimer = new QTimer(this);
    // While cells are being selected the timer steps at most one column and one row per tick, so
    // 60 ms gives some 16 cells a second.
    FScrollTimer->setInterval(60);
    QObject::connect(FScrollTimer, &QTimer::timeout, FScrollTimer, [this] { TimerScroll(); });
    resize(FColCount * FDefaultColWidth, FRowCount * FDefaultRowHeight);
    FssGridColInfo->SetCount(FColCount);
    FssGridRowInfo->SetCount(FRowCount);
    // Columns come before rows each time, because SetRowCount can size only the columns that
    // exist.
    FssGridCellInfo->SetColCount(5);
    FssGridCellInfo->SetRowCount(5);
    FssGridCellInfo->SetColCount(FColCount);
    FssGridCellInfo->SetRowCount(FRowCount);
    // The fonts and lines handed out by ColFont, RowFont, CellFont and their line counterparts are
    // single shared objects. Changing one calls back here and writes it to the position remembered
    // when it was handed out. A reference from ColFont(1) therefore points at column 2 once
    // ColFont(2) has been called, and must not be kept.
    FColFont.OnChange = [this](TObject*) { SetColFont(FColFontIndex, FColFont); };
    FRowFont.OnChange = [this](TObject*) { SetRowFont(FRowFontIndex, FRowFont); };
    FCellFont.OnChange = [this](TObject*) { SetCellFont(FCellFontAt.X, FCellFontAt.Y, FCellFont); };
    FColLine.OnChange = [this](TObject*) { SetColLine(FColLineIndex, FColLine); };
    FRowLine.OnChange = [this](TObject*) { SetRowLine(FRowLineIndex, FRowLine); };
    FCellOuterLine.OnChange = [this](TObject*) {
        SetCellOuterLine(FCellOuterLineAt.X, FCellOuterLineAt.Y, FCellOuterLine);
    };
    FCellInnerLine.OnChange = [this](TObject*) {
        SetCellInnerLine(FCellInnerLineAt.X, FCellInnerLineAt.Y, FCellInnerLine);
    };
    LayoutScrollBars();
}

TssCustomGrid::~TssCustomGrid()
{
    // The editor is a child widget; it goes with the grid's widget.
    FssInplaceEdit = nullptr;
}

// ---- extents and counts ----

void TssCustomGrid::ChangeExtents(std::vector<int>& Extents, int NewCount, int Default)
{
    // An empty array means that the lines share the default extent, and it stays empty whatever
    // the count. Otherwise the end is cut or filled with the default: 50, 80 brought to four lines
    // with default 64 becomes 50, 80, 64, 64. The limits are tested before the resize, so a
    // refusal leaves the array as it was.
    if (Extents.empty())
        return;
    if (NewCount < 0)
        throw EInvalidGridOperation(ssGridMsg::TooManyDeleted());
    if (NewCount > kssGridMaxExtentCount)
        throw EInvalidGridOperation(ssGridMsg::GridTooLarge());
    Extents.resize(static_cast<std::size_t>(NewCount), Default);
}

// Changes the number of columns at the right-hand end. Counts below 1 become 1, and the fixed
// columns give way so that at least one column scrolls: with 5 fixed columns and a new count of 3,
// 2 stay fixed. To insert or delete in the middle with the attributes following, AdjustSize is the
// way.
void TssCustomGrid::SetColCount(int Value)
{
    if (Value == FColCount)
        return;
    if (Value < 1)
        Value = 1;
    if (FFixedCols >= Value)
        FFixedCols = Value - 1;
    // The cell records get their new size before ChangeSize, which may move the current cell,
    // refill the editor and run handlers that already ask for cells under the new count.
    FssGridCellInfo->SetColCount(Value);
    ChangeSize(Value, FRowCount);
    if (FOptions.Contains(goRowSelect)) {
        // In row selection the anchor sits on the last column and the current cell on the first
        // scrolling one, and together they span the row. The anchor has to follow when the last
        // column changes.
        FAnchor.X = FColCount - 1;
        InvalidateGrid();
    }
    FssGridColInfo->SetCount(Value);
}

// The row counterpart of SetColCount, with the same lower limit of 1 and the same giving way of
// the fixed rows. Here both attribute stores are resized before ChangeSize runs its moves and
// handlers.
void TssCustomGrid::SetRowCount(int Value)
{
    if (Value == FRowCount)
        return;
    if (Value < 1)
        Value = 1;
    if (FFixedRows >= Value)
        FFixedRows = Value - 1;
    FssGridRowInfo->SetCount(Value);
    FssGridCellInfo->SetRowCount(Value);
    ChangeSize(FColCount, Value);
}

// Sets the extent arrays and the counts together and then lets DoSizeAdjust bring the rest in
// line. An exception on the way, from a limit or from a handler, puts the old arrays and counts
// back and goes on to the caller.
void TssCustomGrid::ChangeSize(int NewColCount, int NewRowCount)
{
    const int oldCols = FColCount;
    const int oldRows = FRowCount;
    const std::vector<int> oldW = FColWidths, oldH = FRowHeights, oldT = FTabStops;
    try {
        ChangeExtents(FColWidths, NewColCount, FDefaultColWidth);
        ChangeExtents(FTabStops, NewColCount, 1);
        ChangeExtents(FRowHeights, NewRowCount, FDefaultRowHeight);
        FColCount = NewColCount;
        FRowCount = NewRowCount;
        // The fixed lines are held below the count so that a cell is left to be the current one.
        if (FFixedCols > FColCount - 1)
            FFixedCols = std::max(0, FColCount - 1);
        if (FFixedRows > FRowCount - 1)
            FFixedRows = std::max(0, FRowCount - 1);
        DoSizeAdjust(oldCols, oldRows);
    } catch (...) {
        FColWidths = oldW;
        FRowHeights = oldH;
        FTabStops = oldT;
        FColCount = oldCols;
        FRowCount = oldRows;
        // The scroll bars may already have been set for the new counts, so they are worked out
        // again from the restored ones before the exception leaves.
        UpdateScrollRange();
        InvalidateGrid();
        throw;
    }
}

// Brings the current cell, the view, the scroll bars and the editor back within the counts that
// have just been set. SizeChanged comes last, with the old counts, when the grid is consistent
// again and can be used from there.
void TssCustomGrid::DoSizeAdjust(int OldColCount, int OldRowCount)
{
    const TGridCoord oldTopLeft = FTopLeft;
    if (FCurrent.X >= FColCount || FCurrent.Y >= FRowCount) {
        // The nearest cell that still exists: with the current cell at column 7 and 5 columns
        // left, this is column 4.
        const int c = std::min(FCurrent.X, FColCount - 1);
        const int r = std::min(FCurrent.Y, FRowCount - 1);
        // A cell that vanished is left as any cell is, so the screens hear of
        // the move and the editor gives up the old cell's text.
        MoveCurrent(c, r, true, true);
        if (FCurrent.X >= FColCount || FCurrent.Y >= FRowCount) {
            // A refused exit or selection cannot keep a cell that is gone.
            FCurrent = {c, r};
            FAnchor = FCurrent;
            if (FOptions.Contains(goRowSelect))
                FAnchor.X = FColCount - 1;
            ClampInView(FCurrent);
        }
        // An editor shown whatever the move is filled from the cell landed on.
        UpdateEdit();
    }
    // The top-left cell moves as any scroll does, so the screens' handlers
    // of the move (row numbers, panels) follow it.
    TGridCoord tl = FTopLeft;
    // A view that begins past the last line is drawn back onto it, and the two lines below lift it
    // to the first scrolling cell. This gives a valid start; UpdateScrollRange may then pull it
    // back further to fill the client area.
    if (tl.X >= FColCount)
        tl.X = std::max(FFixedCols, FColCount - 1);
    if (tl.Y >= FRowCount)
        tl.Y = std::max(FFixedRows, FRowCount - 1);
    tl.X = std::max(tl.X, FFixedCols);
    tl.Y = std::max(tl.Y, FFixedRows);
    MoveTopLeft(tl.X, tl.Y);
    Q_UNUSED(oldTopLeft);
    // Everything repaints: the changed area reaches to the grid's edges.
    InvalidateGrid();
    UpdateScrollRange();
    SizeChanged(OldColCount, OldRowCount);
}

// Inserts Amount lines before Index, or deletes -Amount lines from Index on, with widths,
// attributes, current cell, anchor and editor cell travelling along. Index equal to the count is
// allowed and appends. The checks are made before the first change, so a refused call leaves the
// grid untouched. SetColCount and SetRowCount, by contrast, work at the end alone.
void TssCustomGrid::AdjustSize(int Index, int Amount, bool Rows)
{
    if (Amount == 0)
        return;
    const int oldCols = FColCount;
    const int oldRows = FRowCount;
    const int oldCount = Rows ? oldRows : oldCols;
    const int newCount = oldCount + Amount;
    if (Index < 0 || Index > oldCount)
        throw EInvalidGridOperation(ssGridMsg::IndexOutOfRange());
    // A deletion reaching past the last line, or taking every line.
    if (Index > newCount || newCount < 1)
        throw EInvalidGridOperation(ssGridMsg::TooManyDeleted());
    if (newCount > kssGridMaxExtentCount)
        throw EInvalidGridOperation(ssGridMsg::GridTooLarge());
    // A position on a line after Index moves with its line; one on a deleted
    // line lands on Index (the last line when nothing follows).
    auto shift = [&](int& Pos) {
        // For Index 2 and Amount -3, position 1 stays, position 3 was deleted and becomes 2, and
        // position 6 becomes 3.
        if (Pos < Index)
            return;
        if (Amount < 0 && Pos < Index - Amount)
            Pos = Index;
        else
            Pos += Amount;
        // When the deleted lines were the last ones, Index itself no longer exists and the
        // position falls back to the new last line.
        Pos = std::min(Pos, newCount - 1);
    };
    if (Rows) {
        if (!FRowHeights.empty())
            ssAdjustExtents(FRowHeights, Index, Amount, FDefaultRowHeight);
        FssGridRowInfo->Adjust(Index, Amount);
        FssGridCellInfo->AdjustRows(Index, Amount);
        shift(FCurrent.Y);
        shift(FAnchor.Y);
        // The editor remembers which cell its text belongs to. Unless this row moves along,
        // UpdateText would write the text into the row that took its place. -1 means that no cell
        // is remembered.
        if (FInplaceRow >= 0)
            shift(FInplaceRow);
        FRowCount = newCount;
        if (FFixedRows > FRowCount - 1)
            FFixedRows = FRowCount - 1;
        // After a deletion the shifted position may lie among the fixed rows, where the current
        // cell must not be.
        FCurrent.Y = std::max(FCurrent.Y, FFixedRows);
        FAnchor.Y = std::max(FAnchor.Y, FFixedRows);
    } else {
        if (!FColWidths.empty())
            ssAdjustExtents(FColWidths, Index, Amount, FDefaultColWidth);
        if (!FTabStops.empty())
            ssAdjustExtents(FTabStops, Index, Amount, 1);
        FssGridColInfo->Adjust(Index, Amount);
        FssGridCellInfo->AdjustCols(Index, Amount);
        shift(FCurrent.X);
        shift(FAnchor.X);
        if (FInplaceCol >= 0)
            shift(FInplaceCol);
        FColCount = newCount;
        if (FFixedCols > FColCount - 1)
            FFixedCols = FColCount - 1;
        FCurrent.X = std::max(FCurrent.X, FFixedCols);
        FAnchor.X = std::max(FAnchor.X, FFixedCols);
        // The shift treated the anchor as an ordinary column, while row selection needs it on the
        // last one.
        if (FOptions.Contains(goRowSelect))
            FAnchor.X = FColCount - 1;
    }
    DoSizeAdjust(oldCols, oldRows);
    // DoSizeAdjust looks after cells that vanished. A current cell that was merely pushed out of
    // sight, by rows inserted above it for instance, is brought back into view here, and the
    // editor is placed last, when the view has settled.
    ClampInView(FCurrent);
    UpdateEdit();
}

// Sets how many columns stay put at the left. The count must be from 0 to one less than the number
// of columns. The view and the current cell return to the first scrolling cell by direct
// assignment, without MoveCurrent, so neither the exit nor the enter handler runs for this move.
void TssCustomGrid::SetFixedCols(int Value)
{
    if (Value == FFixedCols)
        return;
    if (Value < 0)
        throw EInvalidGridOperation(ssGridMsg::IndexOutOfRange());
    if (Value >= FColCount)
        throw EInvalidGridOperation(ssGridMsg::FixedColTooBig());
    FFixedCols = Value;
    FTopLeft = {FFixedCols, FFixedRows};
    FCurrent = FTopLeft;
    FAnchor = FCurrent;
    if (FOptions.Contains(goRowSelect))
        FAnchor.X = FColCount - 1;
    UpdateScrollRange();
    InvalidateGrid();
}

// The row counterpart, with the same limits and the same return of view, current cell and anchor
// to the first scrolling cell, again without the exit and enter handlers.
void TssCustomGrid::SetFixedRows(int Value)
{
    if (Value == FFixedRows)
        return;
    if (Value < 0)
        throw EInvalidGridOperation(ssGridMsg::IndexOutOfRange());
    if (Value >= FRowCount)
        throw EInvalidGridOperation(ssGridMsg::FixedRowTooBig());
    FFixedRows = Value;
    FTopLeft = {FFixedCols, FFixedRows};
    FCurrent = FTopLeft;
    FAnchor = FCurrent;
    if (FOptions.Contains(goRowSelect))
        FAnchor.X = FColCount - 1;
    UpdateScrollRange();
    InvalidateGrid();
}

// Gives the default width for an index outside the grid instead of throwing, unlike the setter.
// The geometry code can therefore ask freely, and HeightForRows can count rows that do not exist
// yet.
int TssCustomGrid::ColWidths(int Index) const
{
    if (FColWidths.empty() || Index < 0 || Index >= static_cast<int>(FColWidths.size()))
        return FDefaultColWidth;
    return FColWidths[static_cast<std::size_t>(Index)];
}

int TssCustomGrid::RowHeights(int Index) const
{
    if (FRowHeights.empty() || Index < 0 || Index >= static_cast<int>(FRowHeights.size()))
        return FDefaultRowHeight;
    return FRowHeights[static_cast<std::size_t>(Index)];
}

// Without an array, or outside it, a column counts as a tab stop.
bool TssCustomGrid::TabStops(int Index) const
{
    if (FTabStops.empty() || Index < 0 || Index >= static_cast<int>(FTabStops.size()))
        return true;
    return FTabStops[static_cast<std::size_t>(Index)] != 0;
}

// The first individual width creates the array, filled with the default, and from then on each
// column has its own entry. A width of 0 hides a scrolling column: the geometry and the painting
// skip it together with the line after it.
void TssCustomGrid::SetColWidths(int Index, int Value)
{
    if (FColWidths.empty())
        FColWidths.assign(static_cast<std::size_t>(FColCount), FDefaultColWidth);
    if (Index < 0 || Index >= FColCount)
        throw EInvalidGridOperation(ssGridMsg::IndexOutOfRange());
    // The same width again does no work. This saves the scroll range and the editor from being
    // worked out anew for each column when stored widths are read back.
    if (FColWidths[static_cast<std::size_t>(Index)] != Value) {
        InvalidateGrid();
        FColWidths[static_cast<std::size_t>(Index)] = Value;
        ColWidthsChanged();
    }
}

// Works as SetColWidths does, for the rows: the array appears with the first individual height,
// and a new height goes on through RowHeightsChanged to the scroll bars and the editor.
void TssCustomGrid::SetRowHeights(int Index, int Value)
{
    if (FRowHeights.empty())
        FRowHeights.assign(static_cast<std::size_t>(FRowCount), FDefaultRowHeight);
    if (Index < 0 || Index >= FRowCount)
        throw EInvalidGridOperation(ssGridMsg::IndexOutOfRange());
    if (FRowHeights[static_cast<std::size_t>(Index)] != Value) {
        InvalidateGrid();
        FRowHeights[static_cast<std::size_t>(Index)] = Value;
        RowHeightsChanged();
    }
}

void TssCustomGrid::SetTabStops(int Index, bool Value)
{
    if (FTabStops.empty())
        FTabStops.assign(static_cast<std::size_t>(FColCount), 1);
    if (Index < 0 || Index >= FColCount)
        throw EInvalidGridOperation(ssGridMsg::IndexOutOfRange());
    // Tab stops matter to the Tab key alone, so nothing is repainted.
    FTabStops[static_cast<std::size_t>(Index)] = Value ? 1 : 0;
}

// Throws away the individual widths, so the columns all take the new default. Code that wants both
// has to set the default first and the single widths after it.
void TssCustomGrid::SetDefaultColWidth(int Value)
{
    FColWidths.clear();
    FDefaultColWidth = Value;
    ColWidthsChanged();
    InvalidateGrid();
}

void TssCustomGrid::SetDefaultRowHeight(int Value)
{
    FRowHeights.clear();
    FDefaultRowHeight = Value;
    RowHeightsChanged();
    InvalidateGrid();
}

void TssCustomGrid::SetFixedColor(TColor Value)
{
    if (Value == FFixedColor)
        return;
    // Title cells pinned to the fixed colour follow it.
    for (int c = 0; c < FColCount; ++c)
        for (int r = 0; r < FRowCount; ++r) {
            if (c >= FFixedCols && r >= FFixedRows)
                continue;
            FssGridCellInfo->SetCol(c);
            FssGridCellInfo->SetRow(r);
            // Compares with the old fixed colour, which is why FFixedColor is assigned after the
            // loop. Cells get this colour as their own from SetColColor and SetRowColor, which pin
            // the titles of coloured columns and rows.
            if (FssGridCellInfo->Color() == FFixedColor)
                FssGridCellInfo->SetColor(Value);
        }
    FFixedColor = Value;
    InvalidateGrid();
}

void TssCustomGrid::SetColor(TColor c)
{
    FColor = c;
    InvalidateGrid();
}

void TssCustomGrid::SetGridLineWidth(int Value)
{
    FGridLineWidth = Value;
    UpdateScrollRange();
    InvalidateGrid();
}

// Takes over the options and brings the editor, the selection and the scroll bars into agreement
// with them. An editor mode that is already on is left alone here; with the mode off,
// goAlwaysShowEditor opens the editor.
void TssCustomGrid::SetOptions(TGridOptions Value)
{
    if (Value == FOptions)
        return;
    // Row selection and a permanent editor exclude each other, as CanEditShow refuses an editor
    // while goRowSelect is on.
    if (Value.Contains(goRowSelect))
        Value >> goAlwaysShowEditor;
    FOptions = Value;
    if (!FEditorMode) {
        if (FOptions.Contains(goAlwaysShowEditor))
            ShowEditor();
        else
            HideEditor();
    }
    // A move to where the cell already is spreads the selection over the row: the anchor goes to
    // the last column and the current cell to the first scrolling one. The row stays the same, so
    // no cell is left or entered, and the view does not scroll.
    if (FOptions.Contains(goRowSelect))
        MoveCurrent(FCurrent.X, FCurrent.Y, true, false);
    UpdateScrollRange();
    InvalidateGrid();
}

void TssCustomGrid::SetScrollBars(TScrollStyle Value)
{
    FScrollBars = Value;
    UpdateScrollRange();
}

void TssCustomGrid::SetBorderStyle(TBorderStyle Value)
{
    FBorderStyle = Value;
    LayoutScrollBars();
    update();
}

void TssCustomGrid::SetDefaultDrawing(bool Value)
{
    FDefaultDrawing = Value;
    InvalidateGrid();
}

// Goes through FocusCell, so assigning the column from code behaves like a move by key: the exit
// may refuse it, the handlers run, the cell scrolls into view and Click is raised. Assigning the
// present column does nothing.
void TssCustomGrid::SetCol(int Value)
{
    if (Value != FCurrent.X)
        FocusCell(Value, FCurrent.Y, true);
}

void TssCustomGrid::SetRow(int Value)
{
    if (Value != FCurrent.Y)
        FocusCell(FCurrent.X, Value, true);
}

// Scrolls without touching the current cell. The value goes to MoveTopLeft as it is, so the caller
// has to keep it between the fixed count and the last column.
void TssCustomGrid::SetLeftCol(int Value)
{
    if (Value != FTopLeft.X)
        MoveTopLeft(Value, FTopLeft.Y);
}

void TssCustomGrid::SetTopRow(int Value)
{
    if (Value != FTopLeft.Y)
        MoveTopLeft(FTopLeft.X, Value);
}

void TssCustomGrid::SetEditorMode(bool Value)
{
    if (Value) {
        // ShowEditor leaves the text of a newly filled editor selected, where the next key would
        // replace it. Opening by this property, which F2 uses as well, takes the selection away so
        // that typing adds to the text.
        ShowEditor();
        if (FssInplaceEdit)
            FssInplaceEdit->Deselect();
    } else {
        HideEditor();
    }
}

// The anchor and the current cell are opposite corners in no fixed order, since a selection can be
// stretched in either direction. The result is put in order, with Left at most Right and Top at
// most Bottom.
TGridRect TssCustomGrid::Selection() const
{
    TGridRect r;
    r.Left = std::min(FAnchor.X, FCurrent.X);
    r.Right = std::max(FAnchor.X, FCurrent.X);
    r.Top = std::min(FAnchor.Y, FCurrent.Y);
    r.Bottom = std::max(FAnchor.Y, FCurrent.Y);
    return r;
}

// Places the anchor and the current cell directly. Unlike MoveCurrent it asks no exit or select
// handler and reports no enter, and it does not move the editor. The view scrolls when part of the
// selection is not fully shown.
void TssCustomGrid::SetSelection(const TGridRect& Value)
{
    const TGridRect old = Selection();
    TGridRect v = Value;
    if (FOptions.Contains(goRowSelect)) {
        if (v.Left > v.Right)
            std::swap(v.Left, v.Right);
        // The same arrangement MoveCurrent leaves in row selection: the current cell on the left,
        // the anchor on the right.
        FAnchor = {v.Right, v.Top};
        FCurrent = {v.Left, v.Bottom};
    } else {
        FAnchor = {v.Left, v.Top};
        FCurrent = {v.Right, v.Bottom};
    }
    // The area before and the area after are both repainted; otherwise the highlight of the old
    // selection would remain.
    InvalidateRect(old);
    InvalidateRect(Selection());
    const TAxisInfo h = AxisInfo(true);
    const TAxisInfo vv = AxisInfo(false);
    const TGridCoord maxTL = CalcMaxTopLeft({FColCount - 1, FRowCount - 1});
    int newLeft = FTopLeft.X, newTop = FTopLeft.Y;
    const int l = std::min(v.Left, v.Right), r = std::max(v.Left, v.Right);
    const int t = std::min(v.Top, v.Bottom), b = std::max(v.Top, v.Bottom);
    // The left edge of the selection becomes the first column shown, unless that would leave blank
    // space behind the last column. With columns 1 to 5 in view, a selection of 6 to 8 and a
    // largest left column of 4, the view goes to 4.
    if (l < FTopLeft.X || r > h.LastFullVisibleCell)
        newLeft = std::min(std::max(l, FFixedCols), maxTL.X);
    if (t < FTopLeft.Y || b > vv.LastFullVisibleCell)
        newTop = std::min(std::max(t, FFixedRows), maxTL.Y);
    if (newLeft != FTopLeft.X || newTop != FTopLeft.Y)
        MoveTopLeft(newLeft, newTop);
}

// ---- geometry ----

int TssCustomGrid::TAxisInfo::Extent(int Index) const
{
    return IsCol ? Grid->ColWidths(Index) : Grid->RowHeights(Index);
}

int TssCustomGrid::TAxisInfo::LineAfter(int Index) const
{
    return Grid->LineWidthAfter(IsCol, Index);
}

// Cell rectangles and the coordinates given to the mouse handlers count from inside the border.
// Mouse events count from the widget's corner, so this point is taken off on the way in and added
// when a widget rectangle is needed.
QPoint TssCustomGrid::ClientOrigin() const
{
    return contentsRect().topLeft();
}

// Measures one axis as it stands: how wide the fixed part is, how far the cells reach and which is
// the last cell shown in full. Nothing is cached, so the result is a snapshot that is out of date
// once the view, a width or a scroll bar changes; callers take a new one after such a step.
TssCustomGrid::TAxisInfo TssCustomGrid::AxisInfo(bool IsCol) const
{
    TAxisInfo a;
    a.Grid = this;
    a.IsCol = IsCol;
    const bool lines = IsCol ? (FOptions.Contains(goFixedVertLine) || FOptions.Contains(goVertLine))
                             : (FOptions.Contains(goFixedHorzLine) || FOptions.Contains(goHorzLine));
    // A grid with both line options off for this axis has no space between its cells, whatever
    // FGridLineWidth says.
    a.EffectiveLineWidth = lines ? FGridLineWidth : 0;
    a.FixedCellCount = IsCol ? FFixedCols : FFixedRows;
    a.FirstGridCell = IsCol ? FTopLeft.X : FTopLeft.Y;
    a.GridCellCount = IsCol ? FColCount : FRowCount;
    a.GridExtent = IsCol ? ClientWidth() : ClientHeight();
    int fixedBoundary = 0;
    for (int i = 0; i < a.FixedCellCount; ++i)
        fixedBoundary += a.Extent(i) + a.EffectiveLineWidth;
    a.FixedBoundary = fixedBoundary;
    a.GridBoundary = fixedBoundary;
    a.FullVisBoundary = fixedBoundary;
    // Starts at the first cell even if that one does not fit, so the visible count is at least 1
    // and paging by it makes progress.
    a.LastFullVisibleCell = a.FirstGridCell;
    for (int i = a.FirstGridCell; i < a.GridCellCount; ++i) {
        const int ext = a.Extent(i);
        // Hidden cells take no room, not even for their line, yet they may still become the last
        // fully visible cell.
        if (ext > 0)
            a.GridBoundary += ext + a.EffectiveLineWidth;
        // A cell counts as fully shown even when the line after it falls outside. With cells of
        // 64, lines of 1 and no fixed part, three cells reach 195, and they fit from a client
        // width of 194 on. At a width of 200 the fourth reaches 260, so the boundary is set to 200
        // and the last full cell is the third.
        if (a.GridBoundary - a.LineAfter(i) > a.GridExtent) {
            a.GridBoundary = a.GridExtent;
            break;
        }
        a.LastFullVisibleCell = i;
        a.FullVisBoundary = a.GridBoundary;
    }
    return a;
}

// The width covered by cells as shown, which is no more than the client width once the cells run
// over it. It is not the sum of the column widths.
int TssCustomGrid::GridWidth() const { return AxisInfo(true).GridBoundary; }
int TssCustomGrid::GridHeight() const { return AxisInfo(false).GridBoundary; }
int TssCustomGrid::VisibleColCount() const { return AxisInfo(true).LastFullVisibleCell - FTopLeft.X + 1; }
int TssCustomGrid::VisibleRowCount() const { return AxisInfo(false).LastFullVisibleCell - FTopLeft.Y + 1; }

// The widget height at which the first Rows rows fit without scrolling. Three rows of 24 with
// lines of 1 and a single border need 4 + 3 * 25 = 79 pixels. A horizontal scroll bar is not
// included, and hidden rows add nothing.
int TssCustomGrid::HeightForRows(int Rows) const
{
    const int line = AxisInfo(false).EffectiveLineWidth;
    int h = 2 * BorderWidth();
    for (int i = 0; i < Rows; ++i) {
        const int ext = RowHeights(i);
        if (ext > 0)
            h += ext + line;
    }
    return h;
}

namespace {

// The cell of an axis under a client coordinate, -1 outside the cells.
int ssGridCalcAxis(const TssCustomGrid::TAxisInfo& a, int N, int ColOffset)
{
    if (N < 0)
        return -1;
    // The fixed cells are searched first, and they hide what is scrolled beneath them. The line
    // after a cell counts as part of that cell here, so there are no dead pixels between cells.
    if (N < a.FixedBoundary) {
        int line = 0;
        for (int i = 0; i < a.FixedCellCount; ++i) {
            line += a.Extent(i) + a.EffectiveLineWidth;
            if (N < line)
                return i;
        }
        return -1;
    }
    if (N >= a.GridBoundary)
        return -1;
    // ColOffset is the pixel scroll of a grid with one column and moves the start of the cells to
    // the left. With a fixed part of 65, cells of 64 and lines of 1, position 70 lies before 130
    // and so belongs to the first cell shown.
    int line = a.FixedBoundary - ColOffset;
    for (int i = a.FirstGridCell; i < a.GridCellCount; ++i) {
        const int ext = a.Extent(i);
        if (ext > 0)
            line += ext + a.EffectiveLineWidth;
        if (N < line)
            return i;
    }
    return -1;
}

} // namespace

// Finds the cell under a client point. If either axis misses, both parts are -1, which allows the
// mouse code to test X alone.
TGridCoord TssCustomGrid::MouseCoord(int X, int Y) const
{
    const TAxisInfo h = AxisInfo(true), v = AxisInfo(false);
    TGridCoord c{ssGridCalcAxis(h, X, FColOffset), ssGridCalcAxis(v, Y, 0)};
    if (c.X < 0 || c.Y < 0)
        return {-1, -1};
    return c;
}

void TssCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) const
{
    const TGridCoord c = MouseCoord(X, Y);
    ACol = c.X;
    ARow = c.Y;
}

TRect TssCustomGrid::BoxRect(int ALeft, int ATop, int ARight, int ABottom) const
{
    // Pixel rectangle of a range of cells, clipped to what is shown.
    const TAxisInfo h = AxisInfo(true), v = AxisInfo(false);
    // Finds the pixel span of cells from..to on one axis by walking the fixed cells and then the
    // scrolled ones. Cells that are scrolled out add nothing, so the span covers the part that can
    // be seen. It fails when none of the range is in view or the range has no width.
    auto span = [this](const TAxisInfo& a, int from, int to, int offset, int& lo, int& hi) -> bool {
        lo = hi = -1;
        int pos = 0;
        for (int i = 0; i < a.FixedCellCount; ++i) {
            const int ext = a.Extent(i);
            if (i >= from && i <= to) {
                if (lo < 0)
                    lo = pos;
                // The span ends with the last cell, before its line. Columns 1 to 2 of width 64
                // with lines of 1 reach from 65 to 194.
                hi = pos + ext;
            }
            pos += ext + a.EffectiveLineWidth;
        }
        pos = a.FixedBoundary - offset;
        for (int i = a.FirstGridCell; i < a.GridCellCount && pos < a.GridExtent; ++i) {
            const int ext = a.Extent(i);
            if (i >= from && i <= to) {
                // A column scrolled by pixels begins beneath the fixed part; its span starts at
                // the edge where it comes into sight.
                if (lo < 0)
                    lo = std::max(pos, a.FixedBoundary);
                hi = std::min(pos + ext, a.GridExtent);
            }
            if (ext > 0)
                pos += ext + a.EffectiveLineWidth;
        }
        Q_UNUSED(this);
        return lo >= 0 && hi > lo;
    };
    int l, r, t, b;
    // One missing axis makes the whole rectangle empty. Callers compare the result with TRect() to
    // learn that a range cannot be seen.
    if (!span(h, ALeft, ARight, FColOffset, l, r) || !span(v, ATop, ABottom, 0, t, b))
        return TRect();
    return TRect(l, t, r, b);
}

// The cell's rectangle as BoxRect gives it, with the right and bottom edges corrected for own
// lines of another width than the grid's. The editor is placed by it, so that it leaves a thick
// line uncovered. A cell out of view gives an empty rectangle.
TRect TssCustomGrid::CellRect(int ACol, int ARow) const
{
    TRect r = BoxRect(ACol, ARow, ACol, ARow);
    if (r == TRect())
        return r;
    if (ACol >= 0 && ACol < FColCount) {
        FssGridColInfo->SetCol(ACol);
        if (const TPen* p = FssGridColInfo->Line()) {
            // The cell's unclipped left edge is where the box starts unless
            // the cell is the first scrolling one shown.
            const int w = p->Width;
            // A line thicker than the grid's grows into the cell: with a width of 64, a grid line
            // of 1 and a pen of 3, the right edge lies 62 pixels from the left. A thinner line
            // gives the cell what it does not use.
            if (w >= FGridLineWidth)
                r.Right = r.Left + ColWidths(ACol) + FGridLineWidth - w;
            else
                r.Right += FGridLineWidth - w;
        }
    }
    if (ARow >= 0 && ARow < FRowCount) {
        FssGridRowInfo->SetRow(ARow);
        if (const TPen* p = FssGridRowInfo->Line()) {
            const int w = p->Width;
            if (w >= FGridLineWidth)
                r.Bottom = r.Top + RowHeights(ARow) + FGridLineWidth - w;
            else
                r.Bottom += FGridLineWidth - w;
        }
    }
    return r;
}

// Finds the smallest top-left cell at which Coord is still fully shown, by walking back from Coord
// and taking off extents until the client area is used up. Given the last cell, it yields the
// furthest the view may scroll; given another one, the least scroll that brings it in from the far
// side.
TGridCoord TssCustomGrid::CalcMaxTopLeft(const TGridCoord& Coord) const
{
    auto calc = [](const TAxisInfo& a, int start) {
        int result = start;
        // The line after the target may lie outside the client area, so its width is added to the
        // space. With a width of 200, cells of 64, lines of 1 and no fixed part, starting at cell
        // 9 leaves 136, 71 and 6 for cells 9, 8 and 7. Cell 6 no longer fits, and the result is 7.
        int line = a.GridExtent + a.LineAfter(start);
        for (int i = start; i >= a.FixedCellCount; --i) {
            const int ext = a.Extent(i);
            if (ext > 0)
                line -= ext + a.EffectiveLineWidth;
            if (line < a.FixedBoundary) {
                // The walk can end before a visible cell was accepted, when the target itself is
                // hidden. The view then starts at the cell that did not fit, not at the hidden
                // one.
                if (result == start && a.Extent(start) <= 0)
                    result = i;
                break;
            }
            if (ext > 0)
                result = i;
        }
        return result;
    };
    const TAxisInfo h = AxisInfo(true), v = AxisInfo(false);
    return {std::max(FFixedCols, calc(h, std::max(Coord.X, 0))), std::max(FFixedRows, calc(v, std::max(Coord.Y, 0)))};
}

// ---- scrolling ----

int TssCustomGrid::BorderWidth() const { return FBorderStyle == TBorderStyle::bsSingle ? 2 : 0; }

// Puts the bars inside the border and reserves their space through the contents margins, from
// which the client size follows. Call it after a bar was shown or hidden, or the cells will run
// beneath the bar.
void TssCustomGrid::LayoutScrollBars()
{
    const int b = BorderWidth();
    const int sw = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // isVisibleTo asks whether the bar would show once the grid does. isVisible would say no for a
    // grid not yet on screen, and the first layout would leave out the bars.
    const int right = b + (FVScroll->isVisibleTo(this) ? sw : 0);
    const int bottom = b + (FHScroll->isVisibleTo(this) ? sw : 0);
    setContentsMargins(b, b, right, bottom);
    // Each bar gives up the corner to the other when both are shown. At a height of 200 with a
    // border of 2 and a bar of 17, the vertical bar is 200 - 4 - 17 = 179 high.
    FVScroll->setGeometry(width() - b - sw, b, sw, height() - 2 * b - (bottom - b));
    FHScroll->setGeometry(b, height() - b - sw, width() - 2 * b - (right - b), sw);
}

// Decides which bars are needed, sets their ranges and pulls the view back if it is scrolled too
// far. It has to run after changes to counts, extents, line widths or the client size. The flag at
// the start keeps the layout changes made here from entering the function again.
void TssCustomGrid::UpdateScrollRange()
{
    if (FUpdatingScrollBars)
        return;
    FUpdatingScrollBars = true;
    // Showing one bar narrows the client and may call for the other.
    for (int pass = 0; pass < 3; ++pass) {
        // The loop ends as soon as the bars shown are the bars wanted. The limit of three turns
        // keeps a size at which one bar calls for the other from going back and forth for ever.
        bool wantH = false, wantV = false;
        if (FScrollBars == TScrollStyle::ssHorizontal || FScrollBars == TScrollStyle::ssBoth) {
            // A single column has no further column to scroll to, so it scrolls by pixels through
            // FColOffset, and its bar is needed as soon as the column is wider than the client
            // area.
            if (FColCount == 1)
                wantH = ColWidths(0) > ClientWidth();
            else
                wantH = CalcMaxTopLeft({FColCount - 1, FRowCount - 1}).X > FFixedCols;
        }
        // Where the vertical range belongs to someone else, the bar is left as that owner showed
        // it; ShowVertScrollBar is how it comes and goes.
        if (OwnsVertScrollRange())
            wantV = FVScroll->isVisibleTo(this);
        else if (FScrollBars == TScrollStyle::ssVertical || FScrollBars == TScrollStyle::ssBoth)
            wantV = CalcMaxTopLeft({FColCount - 1, FRowCount - 1}).Y > FFixedRows;
        if (wantH == FHScroll->isVisibleTo(this) && wantV == FVScroll->isVisibleTo(this))
            break;
        FHScroll->setVisible(wantH);
        FVScroll->setVisible(wantV);
        LayoutScrollBars();
    }
    if (FColCount == 1) {
        // For one column the bar counts pixels, and a click on its arrow moves by the width of a
        // digit. With more columns it counts in proportion to the left column, so the two kinds of
        // value must not be mixed.
        FHScroll->setRange(0, std::max(0, ColWidths(0) - ClientWidth()));
        FHScroll->setSingleStep(QFontMetrics(Font().ToQFont()).horizontalAdvance(QLatin1Char('0')));
        FHScroll->setPageStep(std::max(1, ClientWidth()));
    } else {
        FHScroll->setRange(0, kssGridScrollMax);
        FHScroll->setPageStep(8);
    }
    if (!OwnsVertScrollRange()) {
        FVScroll->setRange(0, kssGridScrollMax);
        FVScroll->setPageStep(8);
    }
    FUpdatingScrollBars = false;
    // Fewer cells or a larger client: a view scrolled past the largest
    // top-left cell would show blank space under the last row while rows
    // above it stay out of sight, so it comes back to the limit. Rows are
    // the data link's when it owns the vertical bar.
    const TGridCoord maxTL = CalcMaxTopLeft({FColCount - 1, FRowCount - 1});
    const int left = std::min(FTopLeft.X, maxTL.X);
    const int top = OwnsVertScrollRange() ? FTopLeft.Y : std::min(FTopLeft.Y, maxTL.Y);
    // MoveTopLeft returns at once when nothing moves, so in the usual case this costs nothing and
    // runs no handler. UpdateScrollPos still follows, because the ranges above may have changed
    // the bars' values.
    MoveTopLeft(left, top);
    UpdateScrollPos();
}

// Moves the thumbs to where the view is. With one fixed column, a largest left column of 11 and
// the view at 6, the position is 5 * 127 / 10 = 63.
void TssCustomGrid::UpdateScrollPos()
{
    const TGridCoord maxTL = CalcMaxTopLeft({FColCount - 1, FRowCount - 1});
    auto pos = [](int cur, int fixed, int max) {
        if (max <= fixed)
            return 0;
        // The product is formed in 64 bits, as a row number in the tens of millions times 127
        // would not fit into an int.
        return static_cast<int>((static_cast<qint64>(cur - fixed) * kssGridScrollMax) / (max - fixed));
    };
    // The thumb follows the view here, so listeners to the bars' value changes are not told as
    // though the user had scrolled.
    const QSignalBlocker bh(FHScroll), bv(FVScroll);
    if (FColCount == 1)
        FHScroll->setValue(FColOffset);
    else
        FHScroll->setValue(pos(FTopLeft.X, FFixedCols, maxTL.X));
    if (!OwnsVertScrollRange())
        FVScroll->setValue(pos(FTopLeft.Y, FFixedRows, maxTL.Y));
}

void TssCustomGrid::ShowVertScrollBar(bool Show)
{
    if (Show == FVScroll->isVisibleTo(this))
        return;
    FVScroll->setVisible(Show);
    LayoutScrollBars();
    // The client width changed: the horizontal bar may come or go.
    UpdateScrollRange();
}

// Turns what happened at a bar into a new top-left cell, or into a new pixel offset for a single
// column. Action is Qt's slider action, or -1 when the thumb was let go. VertScrollAction is asked
// first for the vertical bar, and when it answers true nothing more is done here.
void TssCustomGrid::ScrollBarChanged(bool Horz, int Action, int Value)
{
    if (!Horz && VertScrollAction(Action, Value))
        return;
    QScrollBar* bar = Horz ? FHScroll : FVScroll;
    if (Horz && FColCount == 1) {
        int off = FColOffset;
        switch (Action) {
        case QAbstractSlider::SliderSingleStepAdd: off += bar->singleStep(); break;
        case QAbstractSlider::SliderSingleStepSub: off -= bar->singleStep(); break;
        case QAbstractSlider::SliderPageStepAdd: off += bar->pageStep(); break;
        case QAbstractSlider::SliderPageStepSub: off -= bar->pageStep(); break;
        case QAbstractSlider::SliderMove:
            if (!FOptions.Contains(goThumbTracking))
                return;
            off = Value;
            break;
        case -1: off = Value; break;
        default: return;
        }
        // The bar's maximum is the column width less the client width, so the column cannot be
        // scrolled past its right edge.
        off = std::clamp(off, 0, bar->maximum());
        if (off != FColOffset) {
            FColOffset = off;
            update();
            TopLeftChanged();
        }
        // Qt takes over the slider position as the value after the handler returns. Setting it
        // here makes the bar show the offset the view really has.
        bar->setSliderPosition(FColOffset);
        return;
    }
    const TAxisInfo a = AxisInfo(Horz);
    const TGridCoord maxTL = CalcMaxTopLeft({FColCount - 1, FRowCount - 1});
    const int fixed = Horz ? FFixedCols : FFixedRows;
    const int maxCell = Horz ? maxTL.X : maxTL.Y;
    const int cur = Horz ? FTopLeft.X : FTopLeft.Y;
    // A page is one cell less than what is fully visible, so the last cell of one page is the
    // first of the next: with cells 1 to 8 shown, a page is 7 and the view goes to 8.
    const int page = std::max(1, a.LastFullVisibleCell - a.FirstGridCell);
    int next = cur;
    switch (Action) {
    case QAbstractSlider::SliderSingleStepAdd: next = cur + 1; break;
    case QAbstractSlider::SliderSingleStepSub: next = cur - 1; break;
    case QAbstractSlider::SliderPageStepAdd: next = cur + page; break;
    case QAbstractSlider::SliderPageStepSub: next = cur - page; break;
    case QAbstractSlider::SliderToMinimum: next = fixed; break;
    case QAbstractSlider::SliderToMaximum: next = maxCell; break;
    case QAbstractSlider::SliderMove:
        if (!FOptions.Contains(goThumbTracking))
            return;
        // The reverse of the proportion in UpdateScrollPos: with one fixed line and a largest
        // first cell of 11, position 64 gives 1 + 640 / 127 = 6, and 127 gives 11. In a grid with
        // more than 128 positions the thumb cannot reach each cell; arrows and keys can.
        next = fixed + static_cast<int>((static_cast<qint64>(Value) * (maxCell - fixed)) / kssGridScrollMax);
        break;
    case -1: next = fixed + static_cast<int>((static_cast<qint64>(Value) * (maxCell - fixed)) / kssGridScrollMax); break;
    default: return;
    }
    next = std::clamp(next, fixed, std::max(fixed, maxCell));
    if (next != cur) {
        if (Horz)
            MoveTopLeft(next, FTopLeft.Y);
        else
            MoveTopLeft(FTopLeft.X, next);
    }
    UpdateScrollPos();
    // UpdateScrollPos has set the proportional value for the cell reached. The slider position is
    // put on it as well, or Qt would bring back the place the action had moved it to.
    bar->setSliderPosition(bar->value());
}

// The one place where the first cell shown changes during scrolling. The new position is stored
// before the repaint and the thumbs are dealt with, and TopLeftChanged comes last so that the
// editor and the handlers see the final view. An unchanged position does nothing, which also ends
// the calls that UpdateScrollRange and this method could otherwise pass to each other. The caller
// keeps the values in range.
void TssCustomGrid::MoveTopLeft(int ALeft, int ATop)
{
    if (ALeft == FTopLeft.X && ATop == FTopLeft.Y)
        return;
    const TGridCoord old = FTopLeft;
    FTopLeft = {ALeft, ATop};
    ScrollDataInfo(FTopLeft.X - old.X, FTopLeft.Y - old.Y);
    TopLeftChanged();
}

void TssCustomGrid::ScrollDataInfo(int /*DX*/, int /*DY*/)
{
    // The scrolling area repaints; cells are cheap to draw.
    update();
    UpdateScrollPos();
}

// Scrolls as little as needed to show a cell fully. A cell before the view becomes its first, one
// beyond the view becomes its last, and an axis on which the cell is already visible does not
// move.
void TssCustomGrid::ClampInView(const TGridCoord& Coord)
{
    const TAxisInfo h = AxisInfo(true), v = AxisInfo(false);
    if (Coord.X > h.LastFullVisibleCell || Coord.Y > v.LastFullVisibleCell || Coord.X < FTopLeft.X || Coord.Y < FTopLeft.Y) {
        const TGridCoord maxTL = CalcMaxTopLeft(Coord);
        TGridCoord tl = FTopLeft;
        // A fixed cell lies before the scrolled ones by its number; the limit keeps the fixed
        // cells from becoming the start of the scrolling part.
        if (Coord.X < FTopLeft.X)
            tl.X = std::max(Coord.X, FFixedCols);
        else if (Coord.X > h.LastFullVisibleCell)
            tl.X = maxTL.X;
        if (Coord.Y < FTopLeft.Y)
            tl.Y = std::max(Coord.Y, FFixedRows);
        else if (Coord.Y > v.LastFullVisibleCell)
            tl.Y = maxTL.Y;
        MoveTopLeft(tl.X, tl.Y);
    }
}

// Keeps a selection growing while the pointer is held outside the cells, where a still mouse sends
// no moves. In a state other than selecting, the first tick stops the timer.
void TssCustomGrid::TimerScroll()
{
    if (FGridState != TGridState::gsSelecting) {
        FScrollTimer->stop();
        return;
    }
    // The pointer is read from the screen, as no event comes with a timer tick, and is turned into
    // client coordinates.
    const QPoint p = mapFromGlobal(QCursor::pos()) - ClientOrigin();
    const TAxisInfo h = AxisInfo(true), v = AxisInfo(false);
    int c = FCurrent.X, r = FCurrent.Y;
    if (p.y() >= v.GridBoundary && r < FRowCount - 1)
        ++r;
    else if (p.y() < v.FixedBoundary && r > FFixedRows)
        --r;
    if (p.x() >= h.GridBoundary && c < FColCount - 1)
        ++c;
    else if (p.x() < h.FixedBoundary && c > FFixedCols)
        --c;
    // The anchor stays where it is, so with range selection the area grows from the cell first
    // pressed.
    if (c != FCurrent.X || r != FCurrent.Y)
        MoveCurrent(c, r, false, true);
}

void TssCustomGrid::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The bars are placed for the new size first, because UpdateScrollRange measures the client
    // area that their margins leave.
    LayoutScrollBars();
    UpdateScrollRange();
    if (FssInplaceEdit && FEditorMode)
        TopLeftChanged();
}

// ---- repaint ----

void TssCustomGrid::InvalidateRect(const TGridRect& R)
{
    // Nothing is repainted for cells out of view. The area is made larger by a pixel and the line
    // widths on the sides, so that lines drawn around the cells, which reach beyond their
    // rectangle, are renewed too.
    const TRect r = BoxRect(R.Left, R.Top, R.Right, R.Bottom);
    if (r == TRect())
        return;
    const QPoint o = ClientOrigin();
    update(QRect(r.Left + o.x() - 1, r.Top + o.y() - 1, r.Width() + 2 + FGridLineWidth * 2, r.Height() + 2 + FGridLineWidth * 2));
}

void TssCustomGrid::InvalidateCell(int ACol, int ARow) { InvalidateRect({ACol, ARow, ACol, ARow}); }
// Covers the title cells as well, since the range starts at row 0.
void TssCustomGrid::InvalidateCol(int ACol) { InvalidateRect({ACol, 0, ACol, FRowCount - 1}); }
void TssCustomGrid::InvalidateRow(int ARow) { InvalidateRect({0, ARow, FColCount - 1, ARow}); }
void TssCustomGrid::InvalidateGrid() { update(); }

// ---- attributes ----

TAlignment TssCustomGrid::ColAlignment(int i) const { FssGridColInfo->SetCol(i); return FssGridColInfo->Alignment(); }
// The stores keep one current column that the accessors share and leave where they put it. Code
// that reads an attribute, calls another accessor and reads again must set the column again. The
// alignments throw for a column that does not exist.
void TssCustomGrid::SetColAlignment(int i, TAlignment a) { FssGridColInfo->SetCol(i); FssGridColInfo->SetAlignment(a); InvalidateGrid(); }
TAlignment TssCustomGrid::FixedColAlignment(int i) const { FssGridColInfo->SetCol(i); return FssGridColInfo->FixedAlignment(); }
void TssCustomGrid::SetFixedColAlignment(int i, TAlignment a) { FssGridColInfo->SetCol(i); FssGridColInfo->SetFixedAlignment(a); InvalidateGrid(); }
TImeMode TssCustomGrid::ColImeMode(int i) const { FssGridColInfo->SetCol(i); return FssGridColInfo->ImeMode(); }
// The input mode is not drawn, so no repaint follows. It takes effect when a cell of the column is
// next selected or entered.
void TssCustomGrid::SetColImeMode(int i, TImeMode m) { FssGridColInfo->SetCol(i); FssGridColInfo->SetImeMode(m); }

// Resolves the column by itself: its own colour if set, else the colour for titles or for cells.
// Rows and cells are not looked at; CellColor does that.
TColor TssCustomGrid::ColColor(int i) const
{
    FssGridColInfo->SetCol(i);
    const TColor c = FssGridColInfo->Color();
    if (c != -1)
        return c;
    return i < FFixedCols ? FFixedColor : FColor;
}

TColor TssCustomGrid::RowColor(int i) const
{
    FssGridRowInfo->SetRow(i);
    const TColor c = FssGridRowInfo->Color();
    if (c != -1)
        return c;
    return i < FFixedRows ? FFixedColor : FColor;
}

TColor TssCustomGrid::PlainCellColor(int c, int r) const
{
    // What a cell shows without its own colour.
    FssGridColInfo->SetCol(c);
    // The range is tested before Color() is called, because the store throws for a negative
    // column. Column colours win over row colours, and ResolveCellFont keeps the same order for
    // fonts.
    const TColor cc = c >= 0 && c < FColCount ? FssGridColInfo->Color() : -1;
    if (cc != -1)
        return cc;
    FssGridRowInfo->SetRow(r);
    const TColor rc = r >= 0 && r < FRowCount ? FssGridRowInfo->Color() : -1;
    if (rc != -1)
        return rc;
    return (c < FFixedCols || r < FFixedRows) ? FFixedColor : FColor;
}

TColor TssCustomGrid::CellColor(int c, int r) const
{
    FssGridCellInfo->SetCol(c);
    FssGridCellInfo->SetRow(r);
    const TColor own = FssGridCellInfo->Color();
    // The cell's own colour comes before what its column, its row or the grid would give.
    return own != -1 ? own : PlainCellColor(c, r);
}

void TssCustomGrid::SetCellColor(int c, int r, TColor v)
{
    FssGridCellInfo->SetCol(c);
    FssGridCellInfo->SetRow(r);
    FssGridCellInfo->SetColor(v);
    // A colour that the cell would show anyway is not kept. The cell then goes on following its
    // column, row and grid when those change. This is also why stored cell colours have to be read
    // after those of the columns and rows.
    if (v == PlainCellColor(c, r)) {
        FssGridCellInfo->SetCol(c);
        FssGridCellInfo->SetRow(r);
        FssGridCellInfo->SetColor(-1);
    }
    InvalidateGrid();
}

// The grid's own colour is stored as -1, so that the column follows a later change of it. Fixed
// columns are measured against the fixed colour, the others against the cell colour.
void TssCustomGrid::SetColColor(int i, TColor v)
{
    FssGridColInfo->SetCol(i);
    if (i < FFixedCols) {
        FssGridColInfo->SetColor(v == FFixedColor ? -1 : v);
    } else {
        FssGridColInfo->SetColor(v == FColor ? -1 : v);
        // The column's title keeps the fixed colour.
        for (int r = 0; r < FFixedRows; ++r) {
            FssGridCellInfo->SetCol(i);
            FssGridCellInfo->SetRow(r);
            FssGridRowInfo->SetRow(r);
            // A column colour comes before the fixed colour in PlainCellColor, so without this the
            // title would take the column's colour. Titles that have a colour from the cell or the
            // row are left as they are.
            if (FssGridCellInfo->Color() == -1 && FssGridRowInfo->Color() == -1)
                FssGridCellInfo->SetColor(FFixedColor);
        }
    }
    InvalidateGrid();
}

// Mirrors SetColColor for rows: here the cells in the fixed columns are pinned to the fixed
// colour, unless the cell or its column has a colour.
void TssCustomGrid::SetRowColor(int i, TColor v)
{
    FssGridRowInfo->SetRow(i);
    if (i < FFixedRows) {
        FssGridRowInfo->SetColor(v == FFixedColor ? -1 : v);
    } else {
        FssGridRowInfo->SetColor(v == FColor ? -1 : v);
        for (int c = 0; c < FFixedCols; ++c) {
            FssGridCellInfo->SetCol(c);
            FssGridCellInfo->SetRow(i);
            FssGridColInfo->SetCol(c);
            if (FssGridCellInfo->Color() == -1 && FssGridColInfo->Color() == -1)
                FssGridCellInfo->SetColor(FFixedColor);
        }
    }
    InvalidateGrid();
}

// Looks for the first own font in the order cell, column, row, and ends with the grid's font. A
// copy is returned, so the result survives later changes to the stores. The guards for c and r let
// the caller leave out the column or the row with a negative index only after the cell store has
// accepted both.
TFont TssCustomGrid::ResolveCellFont(int c, int r) const
{
    FssGridCellInfo->SetCol(c);
    FssGridCellInfo->SetRow(r);
    if (const TFont* f = FssGridCellInfo->Font())
        return *f;
    if (c >= 0) {
        FssGridColInfo->SetCol(c);
        if (const TFont* f = FssGridColInfo->Font())
            return *f;
    }
    if (r >= 0) {
        FssGridRowInfo->SetRow(r);
        if (const TFont* f = FssGridRowInfo->Font())
            return *f;
    }
    return Font();
}

// Hands out the shared font object loaded with the column's font, or with the grid's if it has
// none. Changing the object writes back to column i through its OnChange, and it serves until
// ColFont is called for another column.
TNotifyFont& TssCustomGrid::ColFont(int i)
{
    FssGridColInfo->SetCol(i);
    const TFont* f = FssGridColInfo->Font();
    FColFontIndex = i;
    FColFont.Load(f ? *f : Font());
    return FColFont;
}

void TssCustomGrid::SetColFont(int i, const TFont& f)
{
    if (i >= FColCount)
        return;
    FssGridColInfo->SetCol(i);
    // A font equal to the grid's is stored as none, so the column follows a later change of the
    // grid's font.
    FssGridColInfo->SetFont(ssSameFont(f, Font()) ? nullptr : &f);
    InvalidateGrid();
}

TNotifyFont& TssCustomGrid::RowFont(int i)
{
    FssGridRowInfo->SetRow(i);
    const TFont* f = FssGridRowInfo->Font();
    FRowFontIndex = i;
    FRowFont.Load(f ? *f : Font());
    return FRowFont;
}

void TssCustomGrid::SetRowFont(int i, const TFont& f)
{
    if (i >= FRowCount)
        return;
    FssGridRowInfo->SetRow(i);
    FssGridRowInfo->SetFont(ssSameFont(f, Font()) ? nullptr : &f);
    InvalidateGrid();
}

// Loaded with the font the cell shows, wherever that comes from. Changing one property therefore
// gives the cell an own font that keeps the other inherited properties.
TNotifyFont& TssCustomGrid::CellFont(int c, int r)
{
    FCellFontAt = {c, r};
    FCellFont.Load(ResolveCellFont(c, r));
    return FCellFont;
}

// Stores the font for the cell and takes it back if it equals the one the cell would inherit. The
// order of inheritance here has to match ResolveCellFont, or a font could be dropped although the
// cell then shows another.
void TssCustomGrid::SetCellFont(int c, int r, const TFont& f)
{
    FssGridCellInfo->SetCol(c);
    FssGridCellInfo->SetRow(r);
    FssGridCellInfo->SetFont(&f);
    FssGridColInfo->SetCol(c);
    const TFont* colF = c < FColCount ? FssGridColInfo->Font() : nullptr;
    FssGridRowInfo->SetRow(r);
    const TFont* rowF = r < FRowCount ? FssGridRowInfo->Font() : nullptr;
    // The column's font is taken before the row's, and the grid's last.
    const TFont inherited = colF ? *colF : rowF ? *rowF : Font();
    if (ssSameFont(f, inherited)) {
        FssGridCellInfo->SetCol(c);
        FssGridCellInfo->SetRow(r);
        FssGridCellInfo->SetFont(nullptr);
    }
    InvalidateGrid();
}

// The pen of the line after column i, which is the grid's default line for a column without one of
// its own.
TPen TssCustomGrid::ColLinePen(int i) const
{
    FssGridColInfo->SetCol(i);
    const TPen* p = FssGridColInfo->Line();
    return p ? *p : DefLine();
}

TNotifyPen& TssCustomGrid::ColLine(int i)
{
    FColLineIndex = i;
    FColLine.Load(ColLinePen(i));
    return FColLine;
}

void TssCustomGrid::SetColLine(int i, const TPen& p)
{
    if (i >= FColCount)
        return;
    FssGridColInfo->SetCol(i);
    FssGridColInfo->SetLine(ssSamePen(p, DefLine()) ? nullptr : &p);
    // An own line of another width changes whether the last cell fits, so the scroll range has to
    // be worked out again before the repaint.
    UpdateScrollRange();
    InvalidateGrid();
}

TPen TssCustomGrid::RowLinePen(int i) const
{
    FssGridRowInfo->SetRow(i);
    const TPen* p = FssGridRowInfo->Line();
    return p ? *p : DefLine();
}

TNotifyPen& TssCustomGrid::RowLine(int i)
{
    FRowLineIndex = i;
    FRowLine.Load(RowLinePen(i));
    return FRowLine;
}

void TssCustomGrid::SetRowLine(int i, const TPen& p)
{
    if (i >= FRowCount)
        return;
    FssGridRowInfo->SetRow(i);
    FssGridRowInfo->SetLine(ssSamePen(p, DefLine()) ? nullptr : &p);
    UpdateScrollRange();
    InvalidateGrid();
}

// Width of the line after a column or row: that of its own pen, else the grid's line width. An
// index outside the grid gets the grid's width too, so the geometry can ask for a cell that does
// not exist.
int TssCustomGrid::LineWidthAfter(bool IsCol, int Index) const
{
    const TPen* p = nullptr;
    if (IsCol && Index >= 0 && Index < FColCount) {
        FssGridColInfo->SetCol(Index);
        p = FssGridColInfo->Line();
    } else if (!IsCol && Index >= 0 && Index < FRowCount) {
        FssGridRowInfo->SetRow(Index);
        p = FssGridRowInfo->Line();
    }
    return p ? p->Width : FGridLineWidth;
}

namespace {

// The sides a cell's line lacks, from the lines of the rows and columns
// around it.
void ssFillCellLineSides(const TssCustomGrid* g, int c, int r, TssCellLine& line)
{
    // Lines are stored with the row or column they follow, so the line above a cell belongs to the
    // row before it and the line on its left to the column before. The first row and column have
    // none before them and use their own. Sides that are already set stay as they are.
    if (!line.UpperLine())
        line.SetUpperLine(g->RowLinePen(std::max(0, r - 1)));
    if (!line.BottomLine())
        line.SetBottomLine(g->RowLinePen(r));
    if (!line.LeftLine())
        line.SetLeftLine(g->ColLinePen(std::max(0, c - 1)));
    if (!line.RightLine())
        line.SetRightLine(g->ColLinePen(c));
}

} // namespace

// Hands out the shared outer line for a cell, complete with four sides. Changing a side of it
// writes the whole line to the cell through OnChange, so the sides that were filled in from rows
// and columns become the cell's own as well.
TssCellLine& TssCustomGrid::CellOuterLine(int c, int r)
{
    FssGridCellInfo->SetCol(c);
    FssGridCellInfo->SetRow(r);
    TssCellLine line;
    // A cell that has a line gets its missing sides filled in the store itself. For a cell without
    // one just the copy is filled, and the store stays empty until the copy is changed.
    if (TssGridCellInfo::Rec* rec = FssGridCellInfo->Cell(); rec && rec->CellOuterLine) {
        ssFillCellLineSides(this, c, r, *rec->CellOuterLine);
        line.Load(*rec->CellOuterLine);
    } else {
        ssFillCellLineSides(this, c, r, line);
    }
    FCellOuterLineAt = {c, r};
    // Load is silent, so handing the line out does not yet count as setting it.
    FCellOuterLine.Load(line);
    return FCellOuterLine;
}

TssCellLine& TssCustomGrid::CellInnerLine(int c, int r)
{
    FssGridCellInfo->SetCol(c);
    FssGridCellInfo->SetRow(r);
    TssCellLine line;
    if (TssGridCellInfo::Rec* rec = FssGridCellInfo->Cell(); rec && rec->CellInnerLine) {
        ssFillCellLineSides(this, c, r, *rec->CellInnerLine);
        line.Load(*rec->CellInnerLine);
    } else {
        ssFillCellLineSides(this, c, r, line);
    }
    FCellInnerLineAt = {c, r};
    FCellInnerLine.Load(line);
    return FCellInnerLine;
}

// Stores a copy of the line for the cell. A line with nothing set is passed over and leaves what
// the cell had. The flag is worked out again in either case.
void TssCustomGrid::SetCellOuterLine(int c, int r, const TssCellLine& line)
{
    if (c <= FColCount && r <= FRowCount && line.isLineSetting()) {
        FssGridCellInfo->SetCol(c);
        FssGridCellInfo->SetRow(r);
        FssGridCellInfo->SetCellOuterLine(&line);
        InvalidateGrid();
    }
    // TopLeftChanged and FocusCell read this flag to decide on a full repaint, since cell lines
    // reach beyond the cell they belong to.
    FisCellLineSetting = HasCellLines();
}

void TssCustomGrid::SetCellInnerLine(int c, int r, const TssCellLine& line)
{
    if (c <= FColCount && r <= FRowCount && line.isLineSetting()) {
        FssGridCellInfo->SetCol(c);
        FssGridCellInfo->SetRow(r);
        FssGridCellInfo->SetCellInnerLine(&line);
        InvalidateGrid();
    }
    FisCellLineSetting = HasCellLines();
}

bool TssCustomGrid::IsSetColFont(int iCol) const { FssGridColInfo->SetCol(iCol); return FssGridColInfo->Font() != nullptr; }
bool TssCustomGrid::IsSetRowFont(int iRow) const { FssGridRowInfo->SetRow(iRow); return FssGridRowInfo->Font() != nullptr; }

bool TssCustomGrid::IsSetCellFont(int iCol, int iRow) const
{
    FssGridCellInfo->SetCol(iCol);
    FssGridCellInfo->SetRow(iRow);
    return FssGridCellInfo->Font() != nullptr;
}

bool TssCustomGrid::IsSetCellLine(int iCol, int iRow) const
{
    FssGridCellInfo->SetCol(iCol);
    FssGridCellInfo->SetRow(iRow);
    return FssGridCellInfo->isLineSetting();
}

// Goes through the cells until the first with a line, so a grid without cell lines is the slow
// case. It runs when a cell line is set, which is worth knowing before setting many of them in a
// large grid.
bool TssCustomGrid::HasCellLines() const
{
    for (int r = 0; r < FssGridCellInfo->RowCount(); ++r)
        for (int c = 0; c < FssGridCellInfo->ColCount(); ++c) {
            FssGridCellInfo->SetCol(c);
            FssGridCellInfo->SetRow(r);
            if (FssGridCellInfo->isLineSetting())
                return true;
        }
    return false;
}

void TssCustomGrid::Loaded()
{
    FisCellLineSetting = HasCellLines();
}

void TssCustomGrid::ChangeScale(int M, int D)
{
    // A divisor of 0 cannot be used, and equal numbers mean no change.
    if (D == 0 || M == D)
        return;
    // The grid's own font is scaled first and then the own fonts of columns, rows and cells. Sizes
    // are rounded to whole points: size 9 by 5/4 is 11.25 and becomes 11, so scaling there and
    // back need not return to the start.
    TFont own = Font();
    own.SetSize(static_cast<int>(std::lround(static_cast<double>(own.Size()) * M / D)));
    TWinControl::SetFont(own);
    ScaleAttributeFonts(M, D);
}

// Scales just the fonts kept in the stores. Cells without one take the grid's font and are changed
// with it, so scaling them here would be a second scaling.
void TssCustomGrid::ScaleAttributeFonts(int M, int D)
{
    if (D == 0 || M == D)
        return;
    auto scale = [M, D](const TFont& f) {
        TFont s = f;
        s.SetSize(static_cast<int>(std::lround(static_cast<double>(f.Size()) * M / D)));
        return s;
    };
    for (int i = 0; i < FssGridColInfo->Count(); ++i) {
        FssGridColInfo->SetCol(i);
        if (const TFont* f = FssGridColInfo->Font()) {
            // The scaled font is a separate copy, because SetFont replaces the object that f
            // points to.
            const TFont s = scale(*f);
            FssGridColInfo->SetFont(&s);
        }
    }
    for (int i = 0; i < FssGridRowInfo->Count(); ++i) {
        FssGridRowInfo->SetRow(i);
        if (const TFont* f = FssGridRowInfo->Font()) {
            const TFont s = scale(*f);
            FssGridRowInfo->SetFont(&s);
        }
    }
    for (int c = 0; c < FssGridCellInfo->ColCount(); ++c)
        for (int r = 0; r < FssGridCellInfo->RowCount(); ++r) {
            FssGridCellInfo->SetCol(c);
            FssGridCellInfo->SetRow(r);
            if (const TFont* f = FssGridCellInfo->Font()) {
                const TFont s = scale(*f);
                FssGridCellInfo->SetFont(&s);
            }
        }
    InvalidateGrid();
}

// ---- the stored form ----

namespace {

// The place in this list is the numeric value of the pen style, so the order has to follow the
// TPenStyle enumeration. The names themselves are what stored grids contain.
const char* const kssPenStyleNames[] = {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"};

QString ssPenStyleName(TPenStyle s) { return QString::fromLatin1(kssPenStyleNames[static_cast<int>(s)]); }

TPenStyle ssPenStyleFromName(const QString& n)
{
    for (int i = 0; i < 7; ++i)
        if (n == QLatin1String(kssPenStyleNames[i]))
            return static_cast<TPenStyle>(i);
    // A name that is not in the list is read as a solid line.
    return TPenStyle::psSolid;
}

// Each style has its own bit, so the sum can be taken apart again: bold and underline give 1 + 256
// = 257, from which ssFontStyleFromCode gets both back.
int ssFontStyleCode(const TFontStyles& s)
{
    return (s.Contains(fsBold) ? 1 : 0) + (s.Contains(fsItalic) ? 16 : 0) + (s.Contains(fsUnderline) ? 256 : 0)
        + (s.Contains(fsStrikeOut) ? 4096 : 0);
}

TFontStyles ssFontStyleFromCode(int code)
{
    TFontStyles s;
    if (code & 1) s << fsBold;
    if (code & 16) s << fsItalic;
    if (code & 256) s << fsUnderline;
    if (code & 4096) s << fsStrikeOut;
    return s;
}

// Appends exactly six values: charset, colour, height, face, pitch and style. ssReadFont and the
// step widths in ReadCellExtents depend on this number and order.
void ssAppendFont(QVariantList& l, const TFont& f)
{
    const int pitch = f.Pitch == fpVariable ? 1 : f.Pitch == fpFixed ? 2 : 0;
    l << f.Charset << f.Color << f.Height() << f.Name << pitch << ssFontStyleCode(f.Style);
}

// Reads the six values that ssAppendFont wrote, beginning at position at. QList::value gives an
// empty variant past the end, so a short list yields zeros and an empty name instead of an access
// outside it.
TFont ssReadFont(const QVariantList& l, int at)
{
    TFont f;
    f.Charset = l.value(at).toInt();
    f.Color = l.value(at + 1).toInt();
    f.SetHeight(l.value(at + 2).toInt());
    f.Name = l.value(at + 3).toString();
    // An unknown pitch code is taken as the face's own spacing.
    const int pitch = l.value(at + 4).toInt();
    f.Pitch = pitch == 1 ? fpVariable : pitch == 2 ? fpFixed : fpDefault;
    f.Style = ssFontStyleFromCode(l.value(at + 5).toInt());
    return f;
}

} // namespace

// Collects what differs from the defaults into named flat lists, which ReadCellExtents takes apart
// again. Lists without entries are left out, and with FSaveCellExtents off the result is empty.
QMap<QString, QVariantList> TssCustomGrid::WriteCellExtents() const
{
    QMap<QString, QVariantList> out;
    if (!FSaveCellExtents)
        return out;
    // Widths are written when at least one was set individually, and then for each column, since
    // their place in the list is the column number.
    if (!FColWidths.empty()) {
        QVariantList l;
        for (int i = 0; i < FColCount; ++i)
            l << ColWidths(i);
        out.insert(QStringLiteral("ColWidths"), l);
    }
    if (!FRowHeights.empty()) {
        QVariantList l;
        for (int i = 0; i < FRowCount; ++i)
            l << RowHeights(i);
        out.insert(QStringLiteral("RowHeights"), l);
    }
    QVariantList colColor, rowColor, cellColor, colFont, rowFont, cellFont, colLine, rowLine, outer, inner;
    for (int i = 0; i < FssGridColInfo->Count(); ++i) {
        FssGridColInfo->SetCol(i);
        if (FssGridColInfo->Color() != -1)
            colColor << i << FssGridColInfo->Color();
        if (const TFont* f = FssGridColInfo->Font()) {
            colFont << i;
            ssAppendFont(colFont, *f);
        }
        if (const TPen* p = FssGridColInfo->Line())
            colLine << i << ssPenStyleName(p->Style) << p->Color << p->Width;
    }
    for (int i = 0; i < FssGridRowInfo->Count(); ++i) {
        FssGridRowInfo->SetRow(i);
        if (FssGridRowInfo->Color() != -1)
            rowColor << i << FssGridRowInfo->Color();
        if (const TFont* f = FssGridRowInfo->Font()) {
            rowFont << i;
            ssAppendFont(rowFont, *f);
        }
        if (const TPen* p = FssGridRowInfo->Line())
            rowLine << i << ssPenStyleName(p->Style) << p->Color << p->Width;
    }
    for (int c = 0; c < FssGridCellInfo->ColCount(); ++c)
        for (int r = 0; r < FssGridCellInfo->RowCount(); ++r) {
            FssGridCellInfo->SetCol(c);
            FssGridCellInfo->SetRow(r);
            // The loops stay within the store's counts, so there is a record for each position and
            // no null test is needed.
            const TssGridCellInfo::Rec* rec = FssGridCellInfo->Cell();
            if (rec->Color != -1)
                cellColor << c << r << rec->Color;
            if (rec->Font) {
                cellFont << c << r;
                ssAppendFont(cellFont, *rec->Font);
            }
            // Outer and inner lines share one format: six values for each side that is set, namely
            // column, row, side code, colour, style name and width. The style comes after the
            // colour here, while the column and row lines above write it before the colour.
            for (auto [obj, list] : {std::pair{rec->CellOuterLine.get(), &outer}, std::pair{rec->CellInnerLine.get(), &inner}}) {
                if (!obj)
                    continue;
                for (int s = 0; s < 4; ++s)
                    if (const auto& p = obj->Side(s))
                        *list << c << r << s << p->Color << ssPenStyleName(p->Style) << p->Width;
            }
        }
    auto put = [&out](const char* name, const QVariantList& l) {
        if (!l.isEmpty())
            out.insert(QString::fromLatin1(name), l);
    };
    put("ColColor", colColor);
    put("RowColor", rowColor);
    put("CellColor", cellColor);
    put("ColFont", colFont);
    put("RowFont", rowFont);
    put("CellFont", cellFont);
    put("ColLine", colLine);
    put("RowLine", rowLine);
    put("CellOuterLine", outer);
    put("CellInnerLine", inner);
    return out;
}

// Applies the lists over the grid as it is, without clearing what it already has. The counts must
// be set beforehand, as widths and heights past them are ignored. Columns and rows come before
// cells, because the cell setters drop a value that equals what the cell inherits at that moment.
void TssCustomGrid::ReadCellExtents(const QMap<QString, QVariantList>& Props)
{
    // A name that was not stored gives an empty list, and its loop has no turns.
    auto get = [&Props](const char* n) { return Props.value(QString::fromLatin1(n)); };
    QVariantList l = get("ColWidths");
    for (int i = 0; i < l.size() && i < FColCount; ++i)
        SetColWidths(i, l[i].toInt());
    l = get("RowHeights");
    for (int i = 0; i < l.size() && i < FRowCount; ++i)
        SetRowHeights(i, l[i].toInt());
    l = get("ColColor");
    // Going on only while a whole entry is left means that an incomplete one at the end is passed
    // over. The same holds for the longer entries below.
    for (int i = 0; i + 1 < l.size(); i += 2)
        SetColColor(l[i].toInt(), l[i + 1].toInt());
    l = get("RowColor");
    for (int i = 0; i + 1 < l.size(); i += 2)
        SetRowColor(l[i].toInt(), l[i + 1].toInt());
    l = get("CellColor");
    for (int i = 0; i + 2 < l.size(); i += 3)
        SetCellColor(l[i].toInt(), l[i + 1].toInt(), l[i + 2].toInt());
    l = get("ColFont");
    // Seven values make an entry: the column and the six of the font. Cell fonts have eight, as a
    // row comes in between.
    for (int i = 0; i + 6 < l.size(); i += 7)
        SetColFont(l[i].toInt(), ssReadFont(l, i + 1));
    l = get("RowFont");
    for (int i = 0; i + 6 < l.size(); i += 7)
        SetRowFont(l[i].toInt(), ssReadFont(l, i + 1));
    l = get("CellFont");
    for (int i = 0; i + 7 < l.size(); i += 8)
        SetCellFont(l[i].toInt(), l[i + 1].toInt(), ssReadFont(l, i + 2));
    auto readPen = [](const QVariantList& v, int at) {
        TPen p;
        p.Style = ssPenStyleFromName(v[at].toString());
        p.Color = v[at + 1].toInt();
        p.Width = v[at + 2].toInt();
        return p;
    };
    // Lines go straight into the stores.
    l = get("ColLine");
    for (int i = 0; i + 3 < l.size(); i += 4) {
        const TPen p = readPen(l, i + 1);
        FssGridColInfo->SetCol(l[i].toInt());
        FssGridColInfo->SetLine(&p);
    }
    l = get("RowLine");
    for (int i = 0; i + 3 < l.size(); i += 4) {
        const TPen p = readPen(l, i + 1);
        FssGridRowInfo->SetRow(l[i].toInt());
        FssGridRowInfo->SetLine(&p);
    }
    for (int pass = 0; pass < 2; ++pass) {
        l = get(pass == 0 ? "CellOuterLine" : "CellInnerLine");
        TssCellLine line;
        int curC = -1, curR = -1;
        // A cell's sides come as separate entries one after another. They are gathered in line and
        // written when the next cell begins, so the cell gets its line in one piece. Entries for
        // cell 1,2 upper, 1,2 bottom and 3,2 upper make the first write happen at the third entry.
        auto flush = [&] {
            if (curC < 0)
                return;
            if (pass == 0)
                SetCellOuterLine(curC, curR, line);
            else
                SetCellInnerLine(curC, curR, line);
            // Emptied for the next cell, which would otherwise take over the sides of the one
            // before.
            line.Assign(nullptr);
        };
        for (int i = 0; i + 5 < l.size(); i += 6) {
            const int c = l[i].toInt(), r = l[i + 1].toInt();
            if (c != curC || r != curR) {
                flush();
                curC = c;
                curR = r;
            }
            TPen p;
            p.Color = l[i + 3].toInt();
            p.Style = ssPenStyleFromName(l[i + 4].toString());
            p.Width = l[i + 5].toInt();
            line.SetSide(l[i + 2].toInt(), p);
        }
        // The last cell has no successor to set off its write.
        flush();
    }
    // The flag for cell lines is worked out once more from the finished stores.
    Loaded();
    InvalidateGrid();
}

// ---- editing ----

TssInplaceEdit* TssCustomGrid::CreateEditor()
{
    // The grid is both owner and parent, so the editor goes with it. The editor learns its grid
    // from UpdateEdit, which calls SetGrid right after this.
    return new TssInplaceEdit(this, this);
}

bool TssCustomGrid::GridOrEditorFocused() const
{
    // The editor is a widget of its own, so while a cell is edited hasFocus() is false for the
    // grid. Code that means "the user is in this grid" has to ask here.
    return hasFocus() || (FssInplaceEdit && FssInplaceEdit->hasFocus());
}

// On a form, its active control decides and not the focus of the moment. A grid without a form
// goes by the focus.
bool TssCustomGrid::IsActiveControl() const
{
    if (TForm* f = const_cast<TssCustomGrid*>(this)->ParentForm()) {
        TWinControl* a = f->ActiveControl();
        if (a == this || (FssInplaceEdit && a == FssInplaceEdit))
            return true;
        return false;
    }
    return GridOrEditorFocused();
}

// The editor may appear when editing is allowed, rows are not selected as a whole and the editor
// mode is on. It also needs either the option that shows it permanently or the grid as the active
// control.
bool TssCustomGrid::CanEditShow() const
{
    if (!FOptions.Contains(goEditing) || FOptions.Contains(goRowSelect) || !FEditorMode)
        return false;
    return FOptions.Contains(goAlwaysShowEditor) || IsActiveControl();
}

void TssCustomGrid::ShowEditor()
{
    // The mode has to be on before UpdateEdit, which does nothing while CanEditShow says no.
    FEditorMode = true;
    UpdateEdit();
}

void TssCustomGrid::HideEditor()
{
    // Switching the mode off is what keeps the editor closed. HideEdit by itself merely takes it
    // away, and the next UpdateEdit may bring it back, as happens around a mouse press.
    FEditorMode = false;
    HideEdit();
}

void TssCustomGrid::ShowEditorChar(char16_t Ch)
{
    // Opens the editor and passes on the key that opened it. The text is selected by then, so a
    // typed character replaces it. The key is posted and handled after the present key event has
    // ended, and Qt deletes it afterwards.
    ShowEditor();
    // The line edit acts on Backspace by its key code alone; a printable
    // character it takes from the text.
    if (FssInplaceEdit)
        QCoreApplication::postEvent(FssInplaceEdit,
                                    new QKeyEvent(QEvent::KeyPress, Ch == 8 ? int(Qt::Key_Backspace) : 0, Qt::NoModifier, QString(QChar(Ch))));
}

void TssCustomGrid::InvalidateEditor()
{
    // Forgetting the cell makes UpdateEdit take the text from the grid again. What stood in the
    // editor is not written back, as UpdateText does nothing without a cell; this suits a cell
    // whose contents were changed from outside.
    FInplaceCol = -1;
    FInplaceRow = -1;
    UpdateEdit();
}

// Writes to the remembered cell and not to the current one. During a move the current cell has
// already changed when the editor closes, and the text still belongs to the cell it came from.
void TssCustomGrid::UpdateText()
{
    if (FInplaceCol != -1 && FInplaceRow != -1 && FssInplaceEdit)
        SetEditText(FInplaceCol, FInplaceRow, FssInplaceEdit->Text());
}

// Writes the text back and takes the editor away, leaving the editor mode as it is. If the write
// throws, the cell is forgotten and the editor hidden all the same before the exception goes on,
// so the refused text is not written a second time.
void TssCustomGrid::HideEdit()
{
    if (!FssInplaceEdit)
        return;
    try {
        UpdateText();
    } catch (...) {
        FInplaceCol = -1;
        FInplaceRow = -1;
        FssInplaceEdit->Hide(CellRect(FCurrent.X, FCurrent.Y));
        throw;
    }
    FInplaceCol = -1;
    FInplaceRow = -1;
    FssInplaceEdit->Hide(CellRect(FCurrent.X, FCurrent.Y));
}

// While the grid is active and its editor can be written in, the cell shows the configured entry
// colour. Otherwise it has its ordinary colour, so a read-only editor does not look like a field
// for typing.
TColor TssCustomGrid::ActiveEditColor() const
{
    if (FssInplaceEdit && !FssInplaceEdit->ReadOnly() && IsActiveControl())
        return TssUIConfig::GetInstance()->ActiveEditBackColor();
    return CellColor(FCurrent.X, FCurrent.Y);
}

TColor TssCustomGrid::EditorFillColor() const
{
    // Under a custom style a read-only editor that is styled in its client area takes the
    // palette's base colour, and the cell around it is filled to match.
    if (TStyleManager::IsCustomStyleActive() && FssInplaceEdit && FssInplaceEdit->ReadOnly()
        && FssInplaceEdit->StyleElements().Contains(seClient))
        return QColorToColor(palette().color(QPalette::Base));
    return ActiveEditColor();
}

void TssCustomGrid::FillEditorCell()
{
    // Outside of painting the canvas has no painter: the cell repaints and
    // the paint fills it (the editor's cell is painted in editor colour).
    InvalidateCell(FCurrent.X, FCurrent.Y);
}

// Brings the editor in line with the current cell: creates it at first use, refills it when the
// cell has changed, and sets its colour, font and place. It can be called after whatever might
// have mattered, since without permission to show it does nothing and for the same cell it keeps
// the text.
void TssCustomGrid::UpdateEdit()
{
    if (!CanEditShow())
        return;
    auto fill = [this] {
        // The cell is noted before the contents are fetched, so that from here on the text has an
        // address to go back to.
        FInplaceCol = FCurrent.X;
        FInplaceRow = FCurrent.Y;
        FssInplaceEdit->UpdateContents();
        // Sets the starting answer to whether the text may be changed; an edit limit of -1 from
        // the grid means that it may not.
        FCanEditModify = FssInplaceEdit->maxLength() != -1 && GetEditLimit() != -1;
        if (TStyleManager::IsCustomStyleActive() && !FssInplaceEdit->ReadOnly())
            FssInplaceEdit->SetStyleElements(StyleElements().Contains(seBorder) ? TStyleElements(seBorder) : TStyleElements());
        else
            FssInplaceEdit->SetStyleElements(StyleElements());
        FssInplaceEdit->selectAll();
    };
    bool filled = false;
    if (!FssInplaceEdit) {
        FssInplaceEdit = CreateEditor();
        FssInplaceEdit->SetGrid(this);
        fill();
        filled = true;
    } else if (FInplaceCol != FCurrent.X || FInplaceRow != FCurrent.Y) {
        // The old cell's text is written back before the editor is filled for the new one, which
        // would overwrite it.
        HideEdit();
        fill();
        filled = true;
    }
    // Asked again, because writing back and filling run overridable methods and handlers, which
    // may have switched the editor mode or moved the focus.
    if (CanEditShow()) {
        FssInplaceEdit->SetColor(ActiveEditColor());
        FssInplaceEdit->SetFont(EditorFont(FCurrent.X, FCurrent.Y));
        FillEditorCell();
        FssInplaceEdit->Move(CellRect(FCurrent.X, FCurrent.Y));
        // Taking the focus may move the caret: a fresh fill stays all selected.
        if (filled)
            FssInplaceEdit->selectAll();
    }
}

TStyleElements TssCustomGrid::StyleElements() const { return FStyleElements; }
void TssCustomGrid::SetStyleElements(TStyleElements v) { FStyleElements = v; update(); }

QString TssCustomGrid::GetEditText(int, int) { return QString(); }
void TssCustomGrid::SetEditText(int, int, const QString&) {}
QString TssCustomGrid::GetEditMask(int, int) { return QString(); }
bool TssCustomGrid::CanEditAcceptKey(char16_t) const { return true; }
bool TssCustomGrid::CanGridAcceptKey(Word, TShiftState) const { return true; }
void TssCustomGrid::SizeChanged(int, int) {}

void TssCustomGrid::TopLeftChanged()
{
    // Cell lines are drawn partly over neighbouring cells, so the whole grid is renewed when the
    // view moves.
    if (FisCellLineSetting)
        InvalidateGrid();
    // The editor is a widget and does not scroll with the painted cells. It is moved to where its
    // cell is now, and hidden if the cell is out of sight, while the mode stays on and the text is
    // kept.
    if (FEditorMode && FssInplaceEdit) {
        FssInplaceEdit->SetColor(ActiveEditColor());
        FssInplaceEdit->SetFont(EditorFont(FCurrent.X, FCurrent.Y));
        FillEditorCell();
        FssInplaceEdit->UpdateLoc(CellRect(FCurrent.X, FCurrent.Y));
    }
}

void TssCustomGrid::ColWidthsChanged()
{
    // The scroll range comes first: it may move the view, and the editor is then placed by the
    // final position.
    UpdateScrollRange();
    UpdateEdit();
}

void TssCustomGrid::RowHeightsChanged()
{
    UpdateScrollRange();
    UpdateEdit();
}

void TssCustomGrid::SetFont(const TFont& f)
{
    // The base keeps the font, the editor takes it at once, and cells without an own font follow
    // at the repaint. UpdateEdit later gives the editor the font of its cell.
    TWinControl::SetFont(f);
    if (FssInplaceEdit)
        FssInplaceEdit->SetFont(f);
    UpdateScrollRange();
    InvalidateGrid();
}

// ---- moving columns and rows ----

void TssCustomGrid::MoveAdjust(int& CellPos, int FromIndex, int ToIndex)
{
    if (CellPos == FromIndex)
        CellPos = ToIndex;
    else if (CellPos > FromIndex && CellPos <= ToIndex)
        --CellPos;
    else if (CellPos < FromIndex && CellPos >= ToIndex)
        ++CellPos;
}

// Moves a column with its width, tab stop and attributes. The current cell, the anchor and the
// editor's cell follow their contents. Both indexes are checked before anything moves, and fixed
// columns may take part.
void TssCustomGrid::MoveColumn(int FromIndex, int ToIndex)
{
    if (FromIndex == ToIndex)
        return;
    if (FromIndex < 0 || FromIndex >= FColCount || ToIndex < 0 || ToIndex >= FColCount)
        throw EInvalidGridOperation(ssGridMsg::IndexOutOfRange());
    if (!FColWidths.empty())
        ssMoveItem(FColWidths, FromIndex, ToIndex);
    if (!FTabStops.empty())
        ssMoveItem(FTabStops, FromIndex, ToIndex);
    MoveAdjust(FCurrent.X, FromIndex, ToIndex);
    MoveAdjust(FAnchor.X, FromIndex, ToIndex);
    MoveAdjust(FInplaceCol, FromIndex, ToIndex);
    InvalidateGrid();
    // The attribute stores are moved here, and a derived grid can move its own contents in the
    // same call. The editor is updated after that, so it finds the records in their new places.
    ColumnMoved(FromIndex, ToIndex);
    if (!FColWidths.empty())
        ColWidthsChanged();
    UpdateEdit();
}

// The row counterpart of MoveColumn. There are no tab stops to move, and RowMoved carries the
// cells' attributes.
void TssCustomGrid::MoveRow(int FromIndex, int ToIndex)
{
    if (FromIndex == ToIndex)
        return;
    if (FromIndex < 0 || FromIndex >= FRowCount || ToIndex < 0 || ToIndex >= FRowCount)
        throw EInvalidGridOperation(ssGridMsg::IndexOutOfRange());
    if (!FRowHeights.empty())
        ssMoveItem(FRowHeights, FromIndex, ToIndex);
    MoveAdjust(FCurrent.Y, FromIndex, ToIndex);
    MoveAdjust(FAnchor.Y, FromIndex, ToIndex);
    MoveAdjust(FInplaceRow, FromIndex, ToIndex);
    InvalidateGrid();
    RowMoved(FromIndex, ToIndex);
    if (!FRowHeights.empty())
        RowHeightsChanged();
    UpdateEdit();
}

void TssCustomGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    FssGridColInfo->Move(FromIndex, ToIndex);
    FssGridCellInfo->MoveCol(FromIndex, ToIndex);
}

void TssCustomGrid::RowMoved(int FromIndex, int ToIndex)
{
    // Row records stay with their position; only the cells move.
    FssGridCellInfo->MoveRow(FromIndex, ToIndex);
}

// ---- navigation and cell events ----

void TssCustomGrid::ExitCell(int ACol, int ARow)
{
    // Without a handler the last answer stands: a grid never given one
    // keeps the True it was built with, and a refusal is not forgotten
    // because the handler was taken away.
    if (OnExitCell) {
        // The answer starts as yes, so a handler needs to act only to refuse. MoveCurrent and
        // DoExit read it after this call.
        FIsCanExit = true;
        OnExitCell(this, ACol, ARow, FIsCanExit);
    }
}

void TssCustomGrid::EnterCell(int ACol, int ARow)
{
    if (OnEnterCell)
        OnEnterCell(this, ACol, ARow);
    // Whoever enters a cell ends the state "the grid was just entered". From now on leaving the
    // current cell is asked about again, and the next press no longer counts as the first.
    bFirstMouseDown = false;
    bFirstGridEnter = false;
}

bool TssCustomGrid::SelectCell(int ACol, int /*ARow*/)
{
    // The base accepts the cell and sets the input mode of its column. A derived grid can answer
    // false, and MoveCurrent then stays where it is.
    SetWindowImeMode(this, EditorImeMode(ACol));
    return true;
}

// Moves the current cell with its checks: exit of the old cell, range, selection of the new one,
// and then the change itself. A refusal by exit or select leaves everything in place and is not
// reported, so a caller that must know compares FCurrent afterwards. MoveAnchor false stretches
// the selection if goRangeSelect is on; Show scrolls the cell into view.
void TssCustomGrid::MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show)
{
    const bool rowSelect = FOptions.Contains(goRowSelect);
    if (!(rowSelect && ARow == FCurrent.Y)) {
        // When the focus left the grid, DoExit already ran the exit for this cell. The flag keeps
        // it from being run twice for one departure. In row selection a move within the row leaves
        // no cell.
        if ((ACol != FCurrent.X || ARow != FCurrent.Y) && !bFirstGridEnter) {
            ExitCell(FCurrent.X, FCurrent.Y);
            if (!FIsCanExit)
                return;
        }
    }
    if (ACol < 0 || ARow < 0 || ACol >= FColCount || ARow >= FRowCount)
        throw EInvalidGridOperation(ssGridMsg::IndexOutOfRange());
    if (!SelectCell(ACol, ARow))
        return;
    const TGridRect oldSel = Selection();
    const TGridCoord oldCur = FCurrent;
    // From here the new cell counts. HideEditor below still finds the old one in the remembered
    // editor position, so the text goes where it belongs.
    FCurrent = {ACol, ARow};
    if (!FOptions.Contains(goAlwaysShowEditor))
        HideEditor();
    // Without range selection the anchor goes along whatever the caller asked for, as it must not
    // stay behind and select a range.
    if (MoveAnchor || !FOptions.Contains(goRangeSelect)) {
        FAnchor = FCurrent;
        if (rowSelect)
            FAnchor.X = FColCount - 1;
    }
    // Whichever column was asked for, the current cell of a selected row is its first scrolling
    // one.
    if (rowSelect)
        FCurrent.X = FFixedCols;
    if (Show)
        ClampInView(rowSelect ? TGridCoord{FTopLeft.X, FCurrent.Y} : FCurrent);
    InvalidateRect(oldSel);
    InvalidateRect(Selection());
    InvalidateCell(oldCur.X, oldCur.Y);
    InvalidateCell(FCurrent.X, FCurrent.Y);
    // Entering is reported after the state and the repaints are complete, and just when the cell,
    // or in row selection the row, really is another.
    if (!(rowSelect && FCurrent.Y == oldCur.Y) && !(FCurrent == oldCur))
        EnterCell(FCurrent.X, FCurrent.Y);
}

// The full move for keys and for code: current cell, editor and then Click, which comes even if
// the move was refused. HandleMouseDown does these steps itself, as it opens the editor
// differently.
void TssCustomGrid::FocusCell(int ACol, int ARow, bool MoveAnchor)
{
    MoveCurrent(ACol, ARow, MoveAnchor, true);
    UpdateEdit();
    // Without grid lines the own lines of cells stand alone and reach beyond the two cells that
    // MoveCurrent repaints.
    if (!FOptions.Contains(goVertLine) && !FOptions.Contains(goHorzLine) && FisCellLineSetting)
        InvalidateGrid();
    Click();
}

void TssCustomGrid::Click() { TWinControl::Click(); }
void TssCustomGrid::DblClick() { TWinControl::DblClick(); }

void TssCustomGrid::DoEnter()
{
    // After a refused exit DoExit fetches the focus back. That return is no new entry, so neither
    // the handlers nor the cell hear of it.
    if (!FIsCanExit)
        return;
    TWinControl::DoEnter();
    SetWindowImeMode(this, EditorImeMode(FCurrent.X));
    // When a mouse press brings the focus, the cell to enter is not known yet. The entry is then
    // reported from HandleMouseDown, for the cell that was pressed.
    if (!bFirstMouseDown) {
        EnterCell(FCurrent.X, FCurrent.Y);
        if (FOptions.Contains(goAlwaysShowEditor)) {
            FEditorMode = true;
            UpdateEdit();
        }
    }
}

void TssCustomGrid::DoExit()
{
    ExitCell(FCurrent.X, FCurrent.Y);
    if (FIsCanExit) {
        // The cell was left just now. MoveCurrent sees this flag and does not ask for its exit
        // again at the first move after the return.
        bFirstGridEnter = true;
        bFirstMouseDown = false;
        TWinControl::DoExit();
        if (FOptions.Contains(goEditing))
            HideEditor();
    } else {
        // The handler refused to let go of the cell, so the grid takes the focus back and keeps
        // its editor.
        SetFocus();
    }
}

void TssCustomGrid::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    update(); // the focus mark
    // The closing editor gives the focus back to the grid. Calling UpdateEdit then would open it
    // again in the middle of being hidden.
    if (FFocusFromEditor) {
        FFocusFromEditor = false;
        return;
    }
    InvalidateRect(Selection());
    UpdateEdit();
}

void TssCustomGrid::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    update(); // the focus mark
    // Focus going to the grid's own editor is no departure. Otherwise the editor is hidden and its
    // text written, and the selection is repainted without the focus.
    QWidget* now = QApplication::focusWidget();
    if (FssInplaceEdit && now == FssInplaceEdit)
        return;
    HideEdit();
    InvalidateRect(Selection());
}

bool TssCustomGrid::WantsKey(Word Key, TShiftState /*Shift*/) const
{
    // Tells which keys the grid keeps from the form: Tab with goTabs outside row selection, Enter
    // while editing is allowed, and the others except Escape.
    if (Key == VK_TAB)
        return FOptions.Contains(goTabs) && !FOptions.Contains(goRowSelect);
    if (Key == VK_RETURN)
        return FOptions.Contains(goEditing);
    return Key != VK_ESCAPE;
}

// Works out a wished top-left cell and a wished current cell from the key, without regard to
// limits, then holds both within range and carries them out. A new key thus needs just to change
// the two copies. Key 0 means that a handler has used up the key.
void TssCustomGrid::KeyDown(Word& Key, TShiftState Shift)
{
    TWinControl::KeyDown(Key, Shift);
    if (Key == 0)
        return;
    if (!CanGridAcceptKey(Key, Shift)) {
        Key = 0;
        return;
    }
    const bool rowSelect = FOptions.Contains(goRowSelect);
    const TAxisInfo h = AxisInfo(true), v = AxisInfo(false);
    // The visible cells counted in full, at least one, so that a page key moves even if the first
    // cell is larger than the client area.
    const int pageWidth = std::max(1, h.LastFullVisibleCell - FTopLeft.X + 1);
    const int pageHeight = std::max(1, v.LastFullVisibleCell - FTopLeft.Y + 1);
    TGridCoord newTL = FTopLeft;
    TGridCoord newCur = FCurrent;
    bool handled = true;
    if (Shift.Contains(ssCtrl)) {
        switch (Key) {
        // With Ctrl the up and down keys scroll the view and leave the current cell where it is,
        // even if it goes out of sight.
        case VK_UP: --newTL.Y; break;
        case VK_DOWN: ++newTL.Y; break;
        case VK_LEFT:
            // The current cell and the view move by the same amount, so the cell keeps its place
            // on the screen as long as neither runs into a limit.
            if (!rowSelect) {
                newCur.X -= pageWidth;
                newTL.X -= pageWidth;
            }
            break;
        case VK_RIGHT:
            if (!rowSelect) {
                newCur.X += pageWidth;
                newTL.X += pageWidth;
            }
            break;
        case VK_PRIOR: newCur.Y = FTopLeft.Y; break;
        case VK_NEXT: newCur.Y = v.LastFullVisibleCell; break;
        case VK_HOME: newCur = {FFixedCols, FFixedRows}; break;
        case VK_END: newCur = {FColCount - 1, FRowCount - 1}; break;
        default: handled = false; break;
        }
    } else {
        switch (Key) {
        case VK_UP: --newCur.Y; break;
        case VK_DOWN: ++newCur.Y; break;
        case VK_LEFT:
            // A selected row has no current column to move, so the arrows scroll sideways.
            if (rowSelect)
                --newTL.X;
            else
                --newCur.X;
            break;
        case VK_RIGHT:
            if (rowSelect)
                ++newTL.X;
            else
                ++newCur.X;
            break;
        case VK_NEXT:
            newCur.Y += pageHeight;
            newTL.Y += pageHeight;
            break;
        case VK_PRIOR:
            newCur.Y -= pageHeight;
            newTL.Y -= pageHeight;
            break;
        case VK_HOME:
            if (rowSelect)
                newCur.Y = FFixedRows;
            else
                newCur.X = FFixedCols;
            break;
        case VK_END:
            if (rowSelect)
                newCur.Y = FRowCount - 1;
            else
                newCur.X = FColCount - 1;
            break;
        case VK_TAB:
            if (!WantsKey(VK_TAB, Shift) || Shift.Contains(ssAlt)) {
                handled = false;
                break;
            }
            // Goes from column to column until one is a tab stop, passing over the row's end into
            // the next row and from the last row to the first. With columns 1 and 2 scrolling, Tab
            // from column 2 goes to column 1 of the next row. Coming back to the starting column
            // ends the search, so a grid without tab stops does not loop for ever.
            do {
                if (Shift.Contains(ssShift)) {
                    --newCur.X;
                    if (newCur.X < FFixedCols) {
                        newCur.X = FColCount - 1;
                        --newCur.Y;
                        if (newCur.Y < FFixedRows)
                            newCur.Y = FRowCount - 1;
                    }
                } else {
                    ++newCur.X;
                    if (newCur.X >= FColCount) {
                        newCur.X = FFixedCols;
                        ++newCur.Y;
                        if (newCur.Y >= FRowCount)
                            newCur.Y = FFixedRows;
                    }
                }
            } while (!TabStops(newCur.X) && newCur.X != FCurrent.X);
            break;
        // The current cell stays the same, so the steps below find nothing to move.
        case VK_F2: SetEditorMode(true); break;
        default: handled = false; break;
        }
    }
    if (!handled)
        return;
    // The limits of the view are those of scrolling, so a page key near the end stops with the
    // last row at the bottom and shows no blank space after it.
    const TGridCoord maxTL = CalcMaxTopLeft({FColCount - 1, FRowCount - 1});
    newTL.X = std::clamp(newTL.X, FFixedCols, std::max(FFixedCols, maxTL.X));
    newTL.Y = std::clamp(newTL.Y, FFixedRows, std::max(FFixedRows, maxTL.Y));
    // The view moves before the cell does. FocusCell then finds the cell already visible and does
    // not scroll a second time.
    if (newTL.X != FTopLeft.X || newTL.Y != FTopLeft.Y)
        MoveTopLeft(newTL.X, newTL.Y);
    newCur.X = std::clamp(newCur.X, FFixedCols, FColCount - 1);
    newCur.Y = std::clamp(newCur.Y, FFixedRows, FRowCount - 1);
    // Shift keeps the anchor whatever the key, Shift+Tab included: with
    // range selection it stretches the selection.
    const bool keepAnchor = Shift.Contains(ssShift);
    if (newCur.X != FCurrent.X || newCur.Y != FCurrent.Y)
        FocusCell(newCur.X, newCur.Y, !keepAnchor);
    // Tab is used up here, so it does not also move the focus to the next control.
    if (Key == VK_TAB)
        Key = 0;
}

void TssCustomGrid::KeyPress(char16_t& Key)
{
    TWinControl::KeyPress(Key);
    if (Key == 0)
        return;
    // Enter opens and closes the editor, unless it is shown permanently; then the key is left to
    // the editor.
    if (!FOptions.Contains(goAlwaysShowEditor) && Key == 13) {
        if (FOptions.Contains(goEditing) && FEditorMode)
            HideEditor();
        else
            ShowEditor();
        Key = 0;
        return;
    }
    // Typing on a cell starts its editor with that character, or with Backspace, which is 8. The
    // grid itself must have the focus: the editor hands its keys through this method too, and they
    // must not be posted to it again.
    if (FOptions.Contains(goEditing) && !FEditorMode && (Key == 8 || (Key >= 32 && Key <= 255)) && hasFocus()) {
        ShowEditorChar(Key);
        Key = 0;
    }
}

// ---- mouse ----

TShiftState ssGridMouseShift(const QMouseEvent* e)
{
    return ShiftFromQt(e->modifiers(), e->buttons());
}

TMouseButton ssGridButton(Qt::MouseButton b)
{
    // Buttons other than the right and the middle one are reported as the left.
    return b == Qt::RightButton ? TMouseButton::mbRight : b == Qt::MiddleButton ? TMouseButton::mbMiddle : TMouseButton::mbLeft;
}

// Finds out whether a point is on a border that can be dragged. Columns are sized in the fixed
// rows and rows in the fixed columns, so a grid without fixed rows offers no column to drag. Gives
// the line to size, the position of the border and how far the pointer is from it.
bool TssCustomGrid::CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs) const
{
    State = TGridState::gsNormal;
    Index = -1;
    const TAxisInfo h = AxisInfo(true), v = AxisInfo(false);
    auto find = [](const TAxisInfo& a, int pos, int offset, int& idx, int& linePos, int& ofs) {
        int line = 0;
        auto test = [&](int i, int start) {
            const int ext = a.Extent(i);
            // The border is the middle of the line after the cell. For a cell starting at 65 with
            // width 64 and a line of 1 it is 129, and positions 127 to 131 take hold of it.
            const int end = start + ext + a.EffectiveLineWidth / 2;
            if (std::abs(pos - end) <= 2) {
                idx = i;
                linePos = end;
                // Pressing beside the border must not make it jump. The distance is added to the
                // later pointer positions, so the border moves exactly as far as the mouse.
                ofs = end - pos;
                return true;
            }
            return false;
        };
        for (int i = 0; i < a.FixedCellCount; ++i) {
            if (test(i, line))
                return true;
            line += a.Extent(i) + a.EffectiveLineWidth;
        }
        line = a.FixedBoundary - offset;
        for (int i = a.FirstGridCell; i < a.GridCellCount && line < a.GridBoundary; ++i) {
            if (a.Extent(i) > 0 && test(i, line))
                return true;
            if (a.Extent(i) > 0)
                line += a.Extent(i) + a.EffectiveLineWidth;
        }
        return false;
    };
    if (FOptions.Contains(goColSizing) && Y < v.FixedBoundary && find(h, X, FColOffset, Index, SizingPos, SizingOfs)) {
        State = TGridState::gsColSizing;
        return true;
    }
    if (FOptions.Contains(goRowSizing) && X < h.FixedBoundary && find(v, Y, 0, Index, SizingPos, SizingOfs)) {
        State = TGridState::gsRowSizing;
        return true;
    }
    return false;
}

void TssCustomGrid::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint() - ClientOrigin();
    const bool left = e->button() == Qt::LeftButton;
    // A grid that drags by itself starts dragging on the left button; the
    // press picks no cell.
    if (left && DragMode() == TDragMode::dmAutomatic && !Dragging()) {
        e->accept();
        if (!GridOrEditorFocused())
            SetFocus();
        BeginDrag(false);
        return;
    }
    // Noted before HandleMouseDown takes the focus, because the DoEnter that this sets off looks
    // at the flag and leaves the entry to the press.
    if (left && bFirstGridEnter)
        bFirstMouseDown = true;
    HandleMouseDown(ssGridButton(e->button()), ssGridMouseShift(e), p.x(), p.y(), false);
    // The second press of a double click lands on the editor the first
    // press brought up; it needs to know when the first one came.
    if (left && FssInplaceEdit && FssInplaceEdit->isVisible())
        FssInplaceEdit->NoteGridPress(qMax<qint64>(1, static_cast<qint64>(e->timestamp())));
}

void TssCustomGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && DragMode() == TDragMode::dmAutomatic) {
        // The drag begins with the second press as it does with the first, and no double click is
        // reported.
        mousePressEvent(e);
        return;
    }
    const QPoint p = e->position().toPoint() - ClientOrigin();
    TShiftState s = ssGridMouseShift(e);
    s << ssDouble;
    HandleMouseDown(ssGridButton(e->button()), s, p.x(), p.y(), true);
}

void TssCustomGrid::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint() - ClientOrigin();
    HandleMouseMove(ssGridMouseShift(e), p.x(), p.y());
}

void TssCustomGrid::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint() - ClientOrigin();
    HandleMouseUp(ssGridButton(e->button()), ssGridMouseShift(e), p.x(), p.y());
}

bool TssCustomGrid::DoDragOver(TObject* Source, int X, int Y, TDragState State)
{
    if (!OnDragOver)
        return false;
    const QPoint p = QPoint(X, Y) - ClientOrigin();
    // With a handler the drop is accepted unless the handler says no; without one it is refused.
    // The handler gets client coordinates, as the mouse handlers do.
    bool accept = true;
    OnDragOver(this, Source, p.x(), p.y(), State, accept);
    return accept;
}

void TssCustomGrid::DoDragDrop(TObject* Source, int X, int Y)
{
    if (!OnDragDrop)
        return;
    const QPoint p = QPoint(X, Y) - ClientOrigin();
    OnDragDrop(this, Source, p.x(), p.y());
}

void TssCustomGrid::DoMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}

void TssCustomGrid::DoMouseMove(TShiftState Shift, int X, int Y)
{
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
}

void TssCustomGrid::DoMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}

TGridCoord TssCustomGrid::CellOfLastPress() const
{
    TGridCoord c;
    // FHitTest is renewed by moves and releases as well as by presses, so the answer is the cell
    // under the latest mouse position the grid has seen, or -1, -1.
    MouseToCell(FHitTest.X, FHitTest.Y, c.X, c.Y);
    return c;
}

// Handles a press in fixed order: close the editor, get the focus, then decide by place between
// sizing, moving a title, editing and selecting. The state set here is what HandleMouseMove
// follows and HandleMouseUp completes. The program's handler comes last and sees the finished
// result.
void TssCustomGrid::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool Double)
{
    FHitTest = {X, Y};
    // Writes the text back while the cell it belongs to is still known. The editor mode stays, so
    // UpdateEdit can show the editor again further down.
    HideEdit();
    if (!GridOrEditorFocused()) {
        SetFocus();
        // Another control may have refused to give up the focus. The press then has no effect, and
        // the program is not told of it.
        if (!GridOrEditorFocused()) {
            bFirstMouseDown = false;
            return;
        }
    }
    if (Button == TMouseButton::mbLeft && Double) {
        DblClick();
    } else if (Button == TMouseButton::mbLeft) {
        TGridState state;
        int index, pos, ofs;
        // Sizing is tested before the cells, since a border lies on top of them and would
        // otherwise count as the title cell.
        if (CalcSizingState(X, Y, state, index, pos, ofs)) {
            FGridState = state;
            FSizingIndex = index;
            FSizingPos = pos;
            FSizingOfs = ofs;
        } else {
            const TGridCoord cell = MouseCoord(X, Y);
            if (cell.X >= 0) {
                if (cell.X < FFixedCols || cell.Y < FFixedRows) {
                    // Pressing a title in the fixed columns takes hold of its row, one in the
                    // fixed rows its column. The corner belongs to neither.
                    if (FOptions.Contains(goRowMoving) && cell.X < FFixedCols && cell.Y >= FFixedRows) {
                        FGridState = TGridState::gsRowMoving;
                        FMoveIndex = FMovePos = cell.Y;
                        FScrollTimer->start();
                    } else if (FOptions.Contains(goColMoving) && cell.Y < FFixedRows && cell.X >= FFixedCols) {
                        FGridState = TGridState::gsColMoving;
                        FMoveIndex = FMovePos = cell.X;
                        FScrollTimer->start();
                    }
                } else if (FOptions.Contains(goEditing)) {
                    // The first press on a cell selects it, and a press on the cell already
                    // current opens the editor. After a move the editor appears only if its mode
                    // is still on.
                    if (cell == FCurrent) {
                        ShowEditor();
                    } else {
                        MoveCurrent(cell.X, cell.Y, true, true);
                        UpdateEdit();
                    }
                    Click();
                } else {
                    // Without editing, the press begins a selection that the mouse and the timer
                    // can stretch. Shift keeps the anchor, so it stretches the present one from
                    // the start.
                    FGridState = TGridState::gsSelecting;
                    FScrollTimer->start();
                    MoveCurrent(cell.X, cell.Y, !Shift.Contains(ssShift), true);
                }
            }
        }
    }
    // Still set when the press moved no cell, as on a title or on the current cell. The entry that
    // DoEnter left open is made up for here.
    if (bFirstGridEnter)
        EnterCell(FCurrent.X, FCurrent.Y);
    if (FOptions.Contains(goAlwaysShowEditor))
        ShowEditor();
    DoMouseDown(Button, Shift, X, Y);
}

void TssCustomGrid::HandleMouseMove(TShiftState Shift, int X, int Y)
{
    // What a move does depends on what the press began. With no button action running it just
    // chooses the cursor.
    FHitTest = {X, Y};
    switch (FGridState) {
    case TGridState::gsSelecting: {
        const TGridCoord cell = MouseCoord(X, Y);
        const TAxisInfo h = AxisInfo(true), v = AxisInfo(false);
        // One cell beyond the last full one is accepted, which is the cell cut off by the edge.
        // Going further is left to the timer, so the view does not race away from the pointer.
        if (cell.X >= FFixedCols && cell.Y >= FFixedRows && cell.X <= h.LastFullVisibleCell + 1
            && cell.Y <= v.LastFullVisibleCell + 1 && !(cell == FCurrent)) {
            if (FOptions.Contains(goRowSelect) && cell.Y == FCurrent.Y) {
                // Dragging sideways in a selected row changes nothing for the program, so
                // OnSelectCell is held back during this move. The flag is taken back on an
                // exception too, or the handler would stay silent from then on.
                FSelectingCellEventDetached = true;
                try {
                    MoveCurrent(cell.X, cell.Y, false, true);
                } catch (...) {
                    FSelectingCellEventDetached = false;
                    throw;
                }
                FSelectingCellEventDetached = false;
            } else {
                MoveCurrent(cell.X, cell.Y, false, true);
            }
        }
        break;
    }
    case TGridState::gsColMoving:
    case TGridState::gsRowMoving: {
        const TGridCoord cell = MouseCoord(X, Y);
        if (cell.X >= 0) {
            // A column or row can be dropped among the scrolling ones. Over a title of the other
            // side the last valid place is kept.
            if (FGridState == TGridState::gsColMoving && cell.X >= FFixedCols)
                FMovePos = cell.X;
            else if (FGridState == TGridState::gsRowMoving && cell.Y >= FFixedRows)
                FMovePos = cell.Y;
        }
        break;
    }
    // The size itself changes at the release; until then the repaint shows the line at the new
    // place.
    case TGridState::gsColSizing: FSizingPos = X + FSizingOfs; update(); break;
    case TGridState::gsRowSizing: FSizingPos = Y + FSizingOfs; update(); break;
    default: {
        TGridState s;
        int i, p, o;
        setCursor(CalcSizingState(X, Y, s, i, p, o) ? (s == TGridState::gsColSizing ? Qt::SplitHCursor : Qt::SplitVCursor)
                                                    : Qt::ArrowCursor);
        break;
    }
    }
    DoMouseMove(Shift, X, Y);
}

void TssCustomGrid::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    FHitTest = {X, Y};
    const TGridState state = FGridState;
    FLastReleaseEnded = state;
    // The state is back to normal before the work is done, so handlers called from it find no
    // mouse action running and an exception leaves none behind.
    FGridState = TGridState::gsNormal;
    FScrollTimer->stop();
    try {
        switch (state) {
        case TGridState::gsSelecting:
            // Put back for one last move, so that the selection ends at the point of release even
            // if no move event came for it.
            FGridState = TGridState::gsSelecting;
            HandleMouseMove(Shift, X, Y);
            FGridState = TGridState::gsNormal;
            UpdateEdit();
            Click();
            break;
        case TGridState::gsColSizing: {
            const TAxisInfo h = AxisInfo(true);
            // The column's left edge: where its line space ends minus its width.
            int start = 0;
            bool found = false;
            for (int i = 0; i < h.FixedCellCount; ++i) {
                if (i == FSizingIndex) { found = true; break; }
                start += ColWidths(i) + h.EffectiveLineWidth;
            }
            if (!found) {
                // For a scrolling column the left edge is added up from the first one shown,
                // leaving out hidden columns, in the same way as the border was found.
                start = h.FixedBoundary - FColOffset;
                for (int i = h.FirstGridCell; i < FSizingIndex; ++i)
                    if (ColWidths(i) > 0)
                        start += ColWidths(i) + h.EffectiveLineWidth;
            }
            // Takes the steps of CalcSizingState backwards. With a left edge at 65, a line of 1
            // and the border dropped at 149, the width is 84. Results of 1 and below are ignored,
            // so a column cannot be closed with the mouse.
            int w = X + FSizingOfs - start - h.EffectiveLineWidth / 2;
            if (w > 1) {
                int fixedSpace = 0;
                for (int i = 0; i < FFixedCols; ++i)
                    fixedSpace += ColWidths(i) + 1;
                // Held so that the column fits beside the fixed ones and its border can be reached
                // again. A client width of 300 and one fixed column of 50 allow at most 300 - 51 -
                // 1 = 248.
                w = std::min(w, ClientWidth() - fixedSpace - 1);
                SetColWidths(FSizingIndex, w);
            }
            update();
            break;
        }
        case TGridState::gsRowSizing: {
            const TAxisInfo v = AxisInfo(false);
            int start = 0;
            bool found = false;
            for (int i = 0; i < v.FixedCellCount; ++i) {
                if (i == FSizingIndex) { found = true; break; }
                start += RowHeights(i) + v.EffectiveLineWidth;
            }
            if (!found) {
                start = v.FixedBoundary;
                for (int i = v.FirstGridCell; i < FSizingIndex; ++i)
                    if (RowHeights(i) > 0)
                        start += RowHeights(i) + v.EffectiveLineWidth;
            }
            // Works as for the columns, with the pixel offset left out, since rows scroll by whole
            // cells.
            int hgt = Y + FSizingOfs - start - v.EffectiveLineWidth / 2;
            if (hgt > 1) {
                int fixedSpace = 0;
                for (int i = 0; i < FFixedRows; ++i)
                    fixedSpace += RowHeights(i) + 1;
                hgt = std::min(hgt, ClientHeight() - fixedSpace - 1);
                SetRowHeights(FSizingIndex, hgt);
            }
            update();
            break;
        }
        case TGridState::gsColMoving:
            // Released over its own title, the column stays where it is and the move handler is
            // not called.
            if (FMoveIndex != FMovePos)
                MoveColumn(FMoveIndex, FMovePos);
            UpdateEdit();
            break;
        case TGridState::gsRowMoving:
            if (FMoveIndex != FMovePos)
                MoveRow(FMoveIndex, FMovePos);
            UpdateEdit();
            break;
        default: break;
        }
    } catch (...) {
        FGridState = TGridState::gsNormal;
        throw;
    }
    DoMouseUp(Button, Shift, X, Y);
}

// Offers the wheel to the general handler, then to the one for its direction, and scrolls if
// neither has dealt with it. The answer is true in each case, so the wheel does not go on to a
// control around the grid.
bool TssCustomGrid::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    bool handled = false;
    if (OnMouseWheel)
        OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
    if (!handled) {
        if (WheelDelta < 0 && OnMouseWheelDown)
            OnMouseWheelDown(this, Shift, MousePos, handled);
        else if (WheelDelta > 0 && OnMouseWheelUp)
            OnMouseWheelUp(this, Shift, MousePos, handled);
    }
    if (handled || WheelDelta == 0)
        return true;
    WheelStep(WheelDelta < 0);
    return true;
}

// One step is one row, however far the wheel was turned. With a vertical bar the view scrolls and
// the current cell stays. Without one there is nothing to scroll, and the current row moves
// instead, with its exit and enter handlers.
void TssCustomGrid::WheelStep(bool down)
{
    if (FVScroll->isVisibleTo(this)) {
        const TGridCoord maxTL = CalcMaxTopLeft({FColCount - 1, FRowCount - 1});
        const int next = std::clamp(FTopLeft.Y + (down ? 1 : -1), FFixedRows, std::max(FFixedRows, maxTL.Y));
        if (next != FTopLeft.Y)
            MoveTopLeft(FTopLeft.X, next);
    } else if (down) {
        if (FCurrent.Y < FRowCount - 1)
            SetRow(FCurrent.Y + 1);
    } else {
        if (FCurrent.Y > FFixedRows)
            SetRow(FCurrent.Y - 1);
    }
}

void TssCustomGrid::wheelEvent(QWheelEvent* e)
{
    const QPoint p = e->position().toPoint() - ClientOrigin();
    DoMouseWheel(ShiftFromQt(e->modifiers()), e->angleDelta().y(), {p.x(), p.y()});
    e->accept();
}

bool TssCustomGrid::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::Wheel && (Watched == FVScroll || Watched == FHScroll)) {
        auto* e = static_cast<QWheelEvent*>(Event);
        auto* bar = static_cast<QWidget*>(Watched);
        // The event counts from the bar's own corner. The point is turned into client coordinates
        // so that the handlers get the same kind of value as from a wheel over the cells.
        const QPoint p = bar->mapTo(this, e->position().toPoint()) - ClientOrigin();
        DoMouseWheel(ShiftFromQt(e->modifiers()), e->angleDelta().y(), {p.x(), p.y()});
        e->accept();
        return true;
    }
    return TWinControlT<QWidget>::eventFilter(Watched, Event);
}

bool TssCustomGrid::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip && CellHint) {
        auto* help = static_cast<QHelpEvent*>(e);
        const QPoint p = help->pos() - ClientOrigin();
        // The pointer may be outside the cells. Then no text is asked for, a hint still showing is
        // taken away, and the event is left unaccepted.
        int col = -1, row = -1;
        MouseToCell(p.x(), p.y(), col, row);
        const QString text = col >= 0 && row >= 0 ? CellHint(col, row) : QString();
        if (text.isEmpty()) {
            QToolTip::hideText();
            e->ignore();
        } else {
            // The cell's rectangle is passed along in widget coordinates, and Qt takes the hint
            // away when the pointer leaves it, so the next cell can show its own.
            QToolTip::showText(help->globalPos(), text, this, CellRect(col, row).ToQRect().translated(ClientOrigin()));
        }
        return true;
    }
    return TWinControlT<QWidget>::event(e);
}

void TssCustomGrid::contextMenuEvent(QContextMenuEvent* e)
{
    bool handled = false;
    if (OnContextPopup) {
        const QPoint p = e->pos() - ClientOrigin();
        OnContextPopup(this, {p.x(), p.y()}, handled);
    }
    // An event that is not accepted goes on to the parent widget, which may then show a menu of
    // its own.
    e->setAccepted(handled);
}

// ---- painting ----

namespace {

// A line of pen width w along one axis, at pixel offset start, drawn as the
// forms' geometric pen draws it: flat ends, w pixels across.
void ssGridDrawLine(QPainter& p, const TPen& pen, TColor color, bool vertical, int start, int from, int to)
{
    // Nothing to draw for a missing width, the clear style or an empty length. Own lines of width
    // 0 are allowed and mean "no line here".
    if (pen.Width <= 0 || pen.Style == TPenStyle::psClear || to <= from)
        return;
    const QColor c = ColorToQColor(color);
    // Solid lines are filled as rectangles, which covers exactly the pixels from start to start +
    // width whatever the painter's pen rules are.
    if (pen.Style == TPenStyle::psSolid || pen.Style == TPenStyle::psInsideFrame) {
        if (vertical)
            p.fillRect(QRect(start, from, pen.Width, to - from), c);
        else
            p.fillRect(QRect(from, start, to - from, pen.Width), c);
        return;
    }
    QPen qp(c);
    qp.setWidth(pen.Width);
    qp.setCapStyle(Qt::FlatCap);
    switch (pen.Style) {
    case TPenStyle::psDash: qp.setStyle(Qt::DashLine); break;
    case TPenStyle::psDot: qp.setStyle(Qt::DotLine); break;
    case TPenStyle::psDashDot: qp.setStyle(Qt::DashDotLine); break;
    default: qp.setStyle(Qt::DashDotDotLine); break;
    }
    p.save();
    p.setPen(qp);
    // A wide pen paints to both sides of its path, so the path runs through the middle of the
    // strip.
    const qreal mid = start + pen.Width / 2.0;
    if (vertical)
        p.drawLine(QPointF(mid, from), QPointF(mid, to));
    else
        p.drawLine(QPointF(from, mid), QPointF(to, mid));
    p.restore();
}

} // namespace

void TssCustomGrid::paintEvent(QPaintEvent* e)
{
    QPainter painter(this);
    const QRect cr = contentsRect();
    // The border: a sunken edge as the classic grid has.
    if (FBorderStyle == TBorderStyle::bsSingle) {
        painter.fillRect(rect(), ColorToQColor(clBtnFace));
        painter.setPen(ColorToQColor(clBtnShadow));
        painter.drawLine(0, 0, width() - 1, 0);
        painter.drawLine(0, 0, 0, height() - 1);
        painter.setPen(ColorToQColor(clBtnHighlight));
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
        painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
    }
    // From here the painter counts in client coordinates and cannot reach the border. FPaintClip
    // is the same area in the same coordinates, for leaving out cells that need no drawing.
    painter.setClipRect(cr.intersected(e->rect()));
    painter.translate(cr.topLeft());
    FPaintClip = e->rect().translated(-cr.topLeft()).intersected(QRect(0, 0, cr.width(), cr.height()));
    // The canvas borrows this painter for the length of Paint. It is taken back after an exception
    // as well, since the painter ends with this function.
    FCanvas.SetPainter(&painter);
    try {
        Paint();
    } catch (...) {
        FCanvas.SetPainter(nullptr);
        throw;
    }
    FCanvas.SetPainter(nullptr);
    // The cell's dotted rectangle is all but lost in a list whose chosen
    // row is highlighted with or without the focus: the grid that holds it
    // shows the mark of the controls without an entry colour (its in-place
    // editor has one of its own).
    if (hasFocus()) {
        // The focus mark goes around the whole widget, so the shift and the clip for the client
        // area are lifted first.
        painter.resetTransform();
        painter.setClipping(false);
        PaintFocusMark(painter, rect());
    }
}

// Paints in layers: background, lines, cells with their own lines, the focus rectangle of a
// selected row, and last the sizing line. The area is done in four parts, namely the corner, the
// column titles, the row titles and the scrolling cells, because each has its own start, colours
// and clip.
void TssCustomGrid::Paint()
{
    QPainter& p = *FCanvas.Painter();
    const bool styled = TStyleManager::IsCustomStyleActive();
    TColor lineColor = clSilver;
    // Silver lines could not be seen on a silver grid, so gray is used there.
    if (ColorToRGB(FColor) == clSilver)
        lineColor = clGray;
    FInternalColor = FColor;
    TColor fixedLineColor = clBlack;
    TColor fixedColor = FFixedColor;
    if (styled) {
        lineColor = QColorToColor(palette().color(QPalette::Mid));
        FInternalColor = QColorToColor(palette().color(QPalette::Base));
        fixedLineColor = QColorToColor(palette().color(QPalette::Dark));
        fixedColor = QColorToColor(palette().color(QPalette::Button));
    }
    const TAxisInfo h = AxisInfo(true), v = AxisInfo(false);
    // Line spaces that no line occupies show the background.
    p.fillRect(QRect(0, 0, ClientWidth(), ClientHeight()), ColorToQColor(FInternalColor));

    const int fixedRight = h.FixedBoundary, fixedBottom = v.FixedBoundary;
    const int scrollX = h.FixedBoundary - FColOffset;
    if (h.EffectiveLineWidth > 0 || v.EffectiveLineWidth > 0) {
        // Lines that are switched off in the titles are drawn in the title colour, so their space
        // looks like part of the titles. The same is done below for the scrolling cells with the
        // cell colour.
        const TColor fixedH = FOptions.Contains(goFixedHorzLine) ? fixedLineColor : fixedColor;
        const TColor fixedV = FOptions.Contains(goFixedVertLine) ? fixedLineColor : fixedColor;
        DrawLines(h, v, 0, 0, 0, 0, fixedH, fixedV, true, true, true, true, true);
        DrawLines(h, v, scrollX, 0, FTopLeft.X, 0, fixedH, fixedV, true, true, true, false, true);
        DrawLines(h, v, 0, fixedBottom, 0, FTopLeft.Y, fixedH, fixedV, true, true, true, true, false);
        const TColor sH = FOptions.Contains(goHorzLine) ? lineColor : FInternalColor;
        const TColor sV = FOptions.Contains(goVertLine) ? lineColor : FInternalColor;
        DrawLines(h, v, scrollX, fixedBottom, FTopLeft.X, FTopLeft.Y, sH, sV, true, true, false, false, false);
    }
    DrawCells(h, v, 0, 0, 0, 0, fixedRight, fixedBottom, fixedColor, gdFixed, true, true, FPaintClip);
    p.save();
    // A single column scrolled by pixels starts to the left of this edge. The clip keeps it from
    // painting over the corner; the rows below need it for the same reason.
    p.setClipRect(QRect(fixedRight, 0, std::max(0, h.GridBoundary - fixedRight), fixedBottom), Qt::IntersectClip);
    DrawCells(h, v, FTopLeft.X, 0, scrollX, 0, h.GridBoundary, fixedBottom, fixedColor, gdFixed, false, true, FPaintClip);
    p.restore();
    DrawCells(h, v, 0, FTopLeft.Y, 0, fixedBottom, fixedRight, v.GridBoundary, fixedColor, gdFixed, true, false, FPaintClip);
    p.save();
    p.setClipRect(QRect(fixedRight, fixedBottom, std::max(0, h.GridBoundary - fixedRight), std::max(0, v.GridBoundary - fixedBottom)),
                  Qt::IntersectClip);
    DrawCells(h, v, FTopLeft.X, FTopLeft.Y, scrollX, fixedBottom, h.GridBoundary, v.GridBoundary, FInternalColor, TGridDrawState(),
              false, false, FPaintClip);
    p.restore();

    // With whole rows selected, one focus rectangle goes around the selection. DrawCells leaves
    // out the one for the single cell in this mode.
    if (FOptions.Contains(goRowSelect) && FDefaultDrawing && GridOrEditorFocused()) {
        const TGridRect sel = Selection();
        const TRect r = BoxRect(sel.Left, sel.Top, sel.Right, sel.Bottom);
        if (!(r == TRect()))
            FCanvas.DrawFocusRect(r);
    }
    // What lies right of and below the cells.
    if (h.GridBoundary < ClientWidth())
        p.fillRect(QRect(h.GridBoundary, 0, ClientWidth() - h.GridBoundary, ClientHeight()), ColorToQColor(FInternalColor));
    if (v.GridBoundary < ClientHeight())
        p.fillRect(QRect(0, v.GridBoundary, h.GridBoundary, ClientHeight() - v.GridBoundary), ColorToQColor(FInternalColor));
    // The size being dragged shows as a line one pixel wide across the client area.
    if (FGridState == TGridState::gsColSizing)
        p.fillRect(QRect(FSizingPos, 0, 1, ClientHeight()), Qt::black);
    else if (FGridState == TGridState::gsRowSizing)
        p.fillRect(QRect(0, FSizingPos, ClientWidth(), 1), Qt::black);
}

// Draws the lines after the columns and rows of one of the four parts, with own pens where they
// are set. AtLeftEdge and AtTopEdge say which part it is and where its cells end. Hidden cells are
// passed over with their line, as in AxisInfo.
void TssCustomGrid::DrawLines(const TAxisInfo& HInfo, const TAxisInfo& VInfo, int StartX, int StartY, int ColFrom, int RowFrom,
                              TColor HorzColor, TColor VertColor, bool DoHorz, bool DoVert, bool FixedArea, bool AtLeftEdge,
                              bool AtTopEdge)
{
    QPainter& p = *FCanvas.Painter();
    const int colEnd = AtLeftEdge ? FFixedCols : FColCount;
    const int rowEnd = AtTopEdge ? FFixedRows : FRowCount;
    const int areaRight = AtLeftEdge ? HInfo.FixedBoundary : HInfo.GridBoundary;
    const int areaBottom = AtTopEdge ? VInfo.FixedBoundary : VInfo.GridBoundary;
    Q_UNUSED(FixedArea);
    // Vertical lines after columns.
    if (DoVert && FOptions.Contains(goVertLine) && HInfo.EffectiveLineWidth >= 0) {
        const int E = HInfo.EffectiveLineWidth;
        // In the titles, own pens of columns count only if the fixed vertical lines are switched
        // on; otherwise the plain line in the given colour is drawn.
        const bool ownAllowed = !(FFixedRows > 0 && AtTopEdge) || FOptions.Contains(goFixedVertLine);
        int x = StartX;
        for (int c = ColFrom; c < colEnd && x < areaRight; ++c) {
            const int ext = ColWidths(c);
            if (ext > 0) {
                TPen pen{VertColor, FGridLineWidth, TPenStyle::psSolid};
                TColor color = VertColor;
                FssGridColInfo->SetCol(c);
                const TPen* own = ownAllowed ? FssGridColInfo->Line() : nullptr;
                if (own) {
                    pen = *own;
                    color = own->Color;
                    // A pen wider than the column would cover it completely, so the grid's width
                    // is used instead.
                    if (ext < pen.Width)
                        pen.Width = FGridLineWidth;
                }
                const int centre = x + ext + E / 2;
                int c2 = centre;
                const int w = pen.Width;
                // An own line ends at the far edge of the line space, and what does not fit grows
                // into the cell before it. A cell ending at 64 with a space of 1 and a pen of 3
                // gets its line on pixels 62 to 64. With a space of 3 and a pen of 1 it lies on
                // pixel 66, the last of the space. CellRect and CellPaintRect count on this.
                if (own && w < E)
                    c2 += (E - w) / 2 + ((w > 1 && (E - w) % 2) ? 1 : 0);
                else if (own && w > E)
                    c2 -= (w - E) / 2 + ((w > 2 && (w - E) % 2) ? 1 : 0);
                ssGridDrawLine(p, pen, color, true, c2 - w / 2, StartY, areaBottom);
                x += ext + E;
            }
        }
    }
    if (DoHorz && FOptions.Contains(goHorzLine)) {
        const int E = VInfo.EffectiveLineWidth;
        // The rows follow the same rules, with the fixed columns in the part of the fixed rows.
        const bool ownAllowed = !(FFixedCols > 0 && AtLeftEdge) || FOptions.Contains(goFixedHorzLine);
        int y = StartY;
        for (int r = RowFrom; r < rowEnd && y < areaBottom; ++r) {
            const int ext = RowHeights(r);
            if (ext > 0) {
                TPen pen{HorzColor, FGridLineWidth, TPenStyle::psSolid};
                TColor color = HorzColor;
                FssGridRowInfo->SetRow(r);
                const TPen* own = ownAllowed ? FssGridRowInfo->Line() : nullptr;
                if (own) {
                    pen = *own;
                    color = own->Color;
                    if (ext < pen.Width)
                        pen.Width = FGridLineWidth;
                }
                const int centre = y + ext + E / 2;
                int c2 = centre;
                const int w = pen.Width;
                if (own && w < E)
                    c2 += (E - w) / 2 + ((w > 1 && (E - w) % 2) ? 1 : 0);
                else if (own && w > E)
                    c2 -= (w - E) / 2 + ((w > 2 && (w - E) % 2) ? 1 : 0);
                ssGridDrawLine(p, pen, color, false, c2 - w / 2, StartX, areaRight);
                y += ext + E;
            }
        }
    }
}

// The area that a cell may fill, shortened on the right and at the bottom where a wide own line
// lies. The lines of rows and columns are drawn before the cells, so a cell that filled its whole
// area would cover them.
TRect TssCustomGrid::CellPaintRect(int ACol, int ARow, int X, int Y, bool AtLeftEdge, bool AtTopEdge) const
{
    const int cw = ColWidths(ACol), rh = RowHeights(ARow);
    TRect r(X, Y, X + cw, Y + rh);
    const int EH = AxisInfo(true).EffectiveLineWidth;
    const int EV = AxisInfo(false).EffectiveLineWidth;
    FssGridCellInfo->SetCol(ACol);
    FssGridCellInfo->SetRow(ARow);
    const TssCellLine* outer = FssGridCellInfo->CellOuterLine();
    // Bottom.
    {
        FssGridRowInfo->SetRow(ARow);
        const TPen* own = FssGridRowInfo->Line();
        if (FFixedCols == 0 || !AtLeftEdge) {
            const bool any = own || (outer && outer->BottomLine());
            if (any && FOptions.Contains(goHorzLine)) {
                // The wider of the row's own line and the cell's outer line counts. For a height
                // of 24, a line space of 1 and a line of 3, the cell ends 22 pixels below its top.
                const int W = std::max(own ? own->Width : 0, (outer && outer->BottomLine()) ? outer->BottomLine()->Width : 0);
                r.Bottom = Y + rh + EV - W;
            }
        } else if (own && FOptions.Contains(goFixedHorzLine) && EV > 0) {
            r.Bottom = Y + rh + EV - own->Width;
        }
    }
    // Right.
    {
        FssGridColInfo->SetCol(ACol);
        const TPen* own = FssGridColInfo->Line();
        if (FFixedRows == 0 || !AtTopEdge) {
            const bool any = own || (outer && outer->RightLine());
            if (any && FOptions.Contains(goVertLine)) {
                const int W = std::max(own ? own->Width : 0, (outer && outer->RightLine()) ? outer->RightLine()->Width : 0);
                r.Right = X + cw + EH - W;
            }
        } else if (own && FOptions.Contains(goFixedVertLine) && EH > 0) {
            r.Right = X + cw + EH - own->Width;
        }
    }
    return r;
}

// Draws the cells of one part from StartX, StartY on. For each cell it works out the state,
// prepares the canvas, fills the background, calls DrawCell and then puts edges, focus rectangle
// and cell lines on top. Without FDefaultDrawing just DrawCell is called, and the rest is its
// business.
void TssCustomGrid::DrawCells(const TAxisInfo& HInfo, const TAxisInfo& VInfo, int ACol, int ARow, int StartX, int StartY, int StopX,
                              int StopY, TColor Color, TGridDrawState IncludeDrawState, bool AtLeftEdge, bool AtTopEdge,
                              const QRect& Clip)
{
    QPainter& p = *FCanvas.Painter();
    const bool styled = TStyleManager::IsCustomStyleActive();
    const int colEnd = AtLeftEdge ? FFixedCols : FColCount;
    const int rowEnd = AtTopEdge ? FFixedRows : FRowCount;
    const TGridRect sel = Selection();
    const bool active = IsActiveControl();
    const bool fixedArea = IncludeDrawState.Contains(gdFixed);
    int y = StartY;
    for (int r = ARow; r < rowEnd && y < StopY; ++r) {
        const int rh = RowHeights(r);
        if (rh <= 0)
            continue;
        // Rows and cells outside the area to be repainted are not drawn, but their extents are
        // still added, since the positions of the ones after them depend on it.
        if (y + rh + VInfo.EffectiveLineWidth >= Clip.top() && y <= Clip.bottom()) {
            int x = StartX;
            for (int c = ACol; c < colEnd && x < StopX; ++c) {
                const int cw = ColWidths(c);
                if (cw <= 0)
                    continue;
                const TRect where = CellPaintRect(c, r, x, y, AtLeftEdge, AtTopEdge);
                if (where.Right + HInfo.EffectiveLineWidth >= Clip.left() && where.Left <= Clip.right()) {
                    TGridDrawState state = IncludeDrawState;
                    const bool focused = !fixedArea && active && c == FCurrent.X && r == FCurrent.Y;
                    if (focused)
                        state << gdFocused;
                    if (!fixedArea && c >= sel.Left && c <= sel.Right && r >= sel.Top && r <= sel.Bottom)
                        state << gdSelected;
                    if (focused && FOptions.Contains(goEditing) && FEditorMode) {
                        // The editor covers the cell: its fill, and the
                        // right and bottom outer lines.
                        FCanvas.Brush.Color = EditorFillColor();
                        // Set explicitly, as a DrawCell for an earlier cell may have left another
                        // brush style.
                        FCanvas.Brush.Style = TBrushStyle::bsSolid;
                        FCanvas.FillRect(where);
                        DrawOuterLines(c, r, TRect(x, y, x + cw, y + rh), true);
                    } else {
                        if (FDefaultDrawing) {
                            // Set anew for each cell, so that colours or fonts changed while
                            // drawing one cell do not carry over into the next.
                            FCanvas.Font = ResolveCellFont(c, r);
                            FCanvas.Brush.Style = TBrushStyle::bsSolid;
                            const bool selected = state.Contains(gdSelected);
                            // The focused cell is left out of the highlight, which makes it stand
                            // out from the range around it, unless goDrawFocusSelected or row
                            // selection asks for it.
                            if (selected && FOptions.Contains(goCanReverse)
                                && (!focused || FOptions.Contains(goDrawFocusSelected) || FOptions.Contains(goRowSelect))) {
                                if (styled) {
                                    DrawCellHighlight(where, state, c, r);
                                } else {
                                    FCanvas.Brush.Color = clHighlight;
                                    FCanvas.Font.Color = clHighlightText;
                                    FCanvas.FillRect(where);
                                }
                            } else if (styled) {
                                DrawCellBackground(where, Color, state, c, r);
                            } else {
                                FCanvas.Brush.Color = CellColor(c, r);
                                FCanvas.FillRect(where);
                            }
                        }
                        // DrawCell may change the clip or the transformation; saving the painter
                        // keeps that from reaching the other cells.
                        p.save();
                        DrawCell(c, r, where, state);
                        p.restore();
                        if (FDefaultDrawing && fixedArea && Ctl3D && !styled)
                            DrawEdges(c, r, where);
                        if (FDefaultDrawing && focused && !(FOptions.Contains(goEditing) && FOptions.Contains(goAlwaysShowEditor))
                            && !FOptions.Contains(goRowSelect) && !(styled && FOptions.Contains(goDrawFocusSelected)))
                            FCanvas.DrawFocusRect(where);
                        if (FDefaultDrawing) {
                            const TPen saved = FCanvas.Pen;
                            // Drawn after the contents, as the lines partly lie on the cell
                            // itself. They get the full cell area and not the shortened one, since
                            // their places are counted from the cell's edges.
                            DrawOuterLines(c, r, TRect(x, y, x + cw, y + rh), false);
                            DrawInnerLines(c, r, TRect(x, y, x + cw, y + rh));
                            FCanvas.Pen = saved;
                        }
                    }
                }
                x += cw + HInfo.EffectiveLineWidth;
            }
        }
        y += rh + VInfo.EffectiveLineWidth;
    }
}

void TssCustomGrid::DrawEdges(int ACol, int ARow, const TRect& Where)
{
    QPainter& p = *FCanvas.Painter();
    // A line set to width 0 removes the border between two titles. The edges along it are left out
    // too, so the two look like one.
    auto ownZero = [this](bool isCol, int i) {
        if (isCol) {
            FssGridColInfo->SetCol(i);
            const TPen* pen = FssGridColInfo->Line();
            return pen && pen->Width == 0;
        }
        FssGridRowInfo->SetRow(i);
        const TPen* pen = FssGridRowInfo->Line();
        return pen && pen->Width == 0;
    };
    // The neighbour that counts is the nearest one that can be seen, since hidden lines have no
    // border. -1 means that there is none.
    auto prevNonZero = [this](bool isCol, int i) {
        for (int k = i - 1; k >= 0; --k)
            if ((isCol ? ColWidths(k) : RowHeights(k)) > 0)
                return k;
        return -1;
    };
    const QColor hi = ColorToQColor(clBtnHighlight), sh = ColorToQColor(clBtnShadow);
    const bool vert = FOptions.Contains(goFixedVertLine), horz = FOptions.Contains(goFixedHorzLine);
    if (vert && !ownZero(true, ACol))
        p.fillRect(QRect(Where.Right - 1, Where.Top, 1, Where.Height()), sh);
    if (horz && !ownZero(false, ARow))
        p.fillRect(QRect(Where.Left, Where.Bottom - 1, Where.Width(), 1), sh);
    // Light on the left and top and shadow on the right and bottom make the title look raised.
    // Whether the light is drawn depends on the line before the cell, which belongs to the
    // neighbour.
    const int pc = prevNonZero(true, ACol), pr = prevNonZero(false, ARow);
    if (vert && !(pc >= 0 && ownZero(true, pc)))
        p.fillRect(QRect(Where.Left, Where.Top, 1, Where.Height()), hi);
    if (horz && !(pr >= 0 && ownZero(false, pr)))
        p.fillRect(QRect(Where.Left, Where.Top, Where.Width(), 1), hi);
}

// Draws the cell lines on the borders around a cell. Both cells at a border may have a line for
// it, and the one to the left or above decides. So the left neighbour's right line comes before
// this cell's left one, while on the right this cell's own line comes first. Both cells thus draw
// the same line, whichever is painted later.
void TssCustomGrid::DrawOuterLines(int ACol, int ARow, const TRect& Where, bool OnlyRightBottom)
{
    QPainter& p = *FCanvas.Painter();
    auto outerOf = [this](int c, int r) -> const TssCellLine* {
        if (c < 0 || r < 0)
            return nullptr;
        FssGridCellInfo->SetCol(c);
        FssGridCellInfo->SetRow(r);
        return FssGridCellInfo->CellOuterLine();
    };
    auto boundaryWidth = [this](bool isCol, int index) {
        const TPen* own = nullptr;
        if (isCol && index >= 0 && index < FColCount) {
            FssGridColInfo->SetCol(index);
            own = FssGridColInfo->Line();
        } else if (!isCol && index >= 0 && index < FRowCount) {
            FssGridRowInfo->SetRow(index);
            own = FssGridRowInfo->Line();
        }
        // The colour and style come from the cell's line, but the width from the border it lies
        // on, so that it fills that border exactly. It is at least 1 where no own pen is set,
        // which keeps cell lines visible in a grid without lines.
        if (own)
            return own->Width;
        const bool lines = isCol ? FOptions.Contains(goVertLine) : FOptions.Contains(goHorzLine);
        return lines ? std::max(1, FGridLineWidth) : 1;
    };
    const TssCellLine* self = outerOf(ACol, ARow);
    std::optional<TPen> left, top, right, bottom;
    // The left and top lines are left out for the cell under the editor; its neighbours have drawn
    // them as their right and bottom ones.
    if (!OnlyRightBottom) {
        const TssCellLine* ln = outerOf(ACol - 1, ARow);
        if (ln && ln->RightLine())
            left = ln->RightLine();
        else if (self && self->LeftLine())
            left = self->LeftLine();
        const TssCellLine* up = outerOf(ACol, ARow - 1);
        if (up && up->BottomLine())
            top = up->BottomLine();
        else if (self && self->UpperLine())
            top = self->UpperLine();
    }
    if (self && self->RightLine())
        right = self->RightLine();
    else if (ACol >= FFixedCols && ACol < FColCount - 1) {
        // Without a line of its own here, the cell takes the left line of the next one. Fixed
        // columns and the last column do not look further.
        const TssCellLine* rn = outerOf(ACol + 1, ARow);
        if (rn && rn->LeftLine())
            right = rn->LeftLine();
    }
    if (self && self->BottomLine())
        bottom = self->BottomLine();
    else if (ARow >= FFixedRows && ARow < FRowCount - 1) {
        const TssCellLine* dn = outerOf(ACol, ARow + 1);
        if (dn && dn->UpperLine())
            bottom = dn->UpperLine();
    }
    if (left) {
        TPen pen = *left;
        pen.Width = boundaryWidth(true, ACol - 1);
        ssGridDrawLine(p, pen, pen.Color, true, Where.Left - pen.Width, Where.Top, Where.Bottom);
    }
    if (top) {
        TPen pen = *top;
        pen.Width = boundaryWidth(false, ARow - 1);
        // Starts one pixel further left, so that it meets the vertical line there and leaves no
        // gap at the corner.
        ssGridDrawLine(p, pen, pen.Color, false, Where.Top - pen.Width, Where.Left - 1, Where.Right);
    }
    if (right) {
        TPen pen = *right;
        pen.Width = boundaryWidth(true, ACol);
        ssGridDrawLine(p, pen, pen.Color, true, Where.Right, Where.Top, Where.Bottom);
    }
    if (bottom) {
        TPen pen = *bottom;
        pen.Width = boundaryWidth(false, ARow);
        ssGridDrawLine(p, pen, pen.Color, false, Where.Bottom, Where.Left - 1, Where.Right);
    }
}

// Draws a frame inside the cell, each side with its own pen. The positions of the four sides are
// worked out first, because the length of each depends on where the others lie.
void TssCustomGrid::DrawInnerLines(int ACol, int ARow, const TRect& Where)
{
    FssGridCellInfo->SetCol(ACol);
    FssGridCellInfo->SetRow(ARow);
    const TssCellLine* inner = FssGridCellInfo->CellInnerLine();
    if (!inner)
        return;
    QPainter& p = *FCanvas.Painter();
    const int E = AxisInfo(true).EffectiveLineWidth;
    const int EV = AxisInfo(false).EffectiveLineWidth;
    int leftX = Where.Left, topY = Where.Top, rightX = Where.Right, bottomY = Where.Bottom;
    // leftX is the innermost pixel of the left side: for a width of 3 it is 2 past the edge, and
    // drawing begins 2 before it, at the edge itself.
    if (const auto& s = inner->LeftLine())
        leftX = Where.Left + (s->Width > 1 ? s->Width - 1 : 0);
    if (const auto& s = inner->UpperLine()) {
        topY = Where.Top + (FOptions.Contains(goHorzLine) ? 0 : s->Width);
        if (s->Width > 1)
            topY += s->Width - 1;
    }
    if (const auto& s = inner->RightLine()) {
        rightX = Where.Right - 1;
        FssGridColInfo->SetCol(ACol);
        if (const TPen* own = FssGridColInfo->Line(); own && FOptions.Contains(goVertLine))
            rightX -= own->Width - E + 1;
        if (!FOptions.Contains(goVertLine))
            rightX -= 1;
        // A wide line grows inwards, away from the border.
        if (s->Width > 1)
            rightX -= s->Width - 1;
    }
    if (const auto& s = inner->BottomLine()) {
        bottomY = Where.Bottom - 1;
        FssGridRowInfo->SetRow(ARow);
        if (const TPen* own = FssGridRowInfo->Line(); own && FOptions.Contains(goHorzLine))
            bottomY -= own->Width - EV;
        if (s->Width > 1)
            bottomY -= s->Width - 1;
    }
    // Each side is drawn from its position with its own pen.
    if (const auto& s = inner->LeftLine())
        ssGridDrawLine(p, *s, s->Color, true, leftX - (s->Width - 1), topY, bottomY);
    if (const auto& s = inner->RightLine())
        ssGridDrawLine(p, *s, s->Color, true, rightX, topY, bottomY + 1);
    if (const auto& s = inner->UpperLine())
        ssGridDrawLine(p, *s, s->Color, false, topY - (s->Width > 1 ? s->Width - 1 : 0), leftX, rightX);
    if (const auto& s = inner->BottomLine())
        ssGridDrawLine(p, *s, s->Color, false, bottomY, leftX, rightX);
}

void TssCustomGrid::DrawCellBackground(const TRect& ARect, TColor AColor, TGridDrawState AState, int ACol, int ARow)
{
    Q_UNUSED(AState);
    Q_UNUSED(ACol);
    Q_UNUSED(ARow);
    // A grid whose client area is not styled keeps its own colour. A derived grid can paint
    // another background here without taking over the rest of the drawing.
    FCanvas.Brush.Color = StyleElements().Contains(seClient) ? AColor : FColor;
    FCanvas.FillRect(ARect);
}

void TssCustomGrid::DrawCellHighlight(const TRect& ARect, TGridDrawState AState, int ACol, int ARow)
{
    Q_UNUSED(AState);
    Q_UNUSED(ACol);
    Q_UNUSED(ARow);
    FCanvas.Brush.Color = QColorToColor(palette().color(QPalette::Highlight));
    // The text colour is set on the canvas here, and DrawCell, which follows, writes with it.
    FCanvas.Font.Color = QColorToColor(palette().color(QPalette::HighlightedText));
    FCanvas.FillRect(ARect);
}

// ---- TssDrawGrid ----

TssDrawGrid::TssDrawGrid(TComponent* AOwner, QWidget* parent) : TssCustomGrid(AOwner, parent) {}

void TssDrawGrid::DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState)
{
    if (OnDrawCell)
        OnDrawCell(this, ACol, ARow, ARect, AState);
}

bool TssDrawGrid::SelectCell(int ACol, int ARow)
{
    // The base sets the input mode before the handler is asked, and the handler gets its yes to
    // change into a no. During a sideways drag in a selected row the handler is left out.
    bool result = TssCustomGrid::SelectCell(ACol, ARow);
    if (OnSelectCell && !FSelectingCellEventDetached)
        OnSelectCell(this, ACol, ARow, result);
    return result;
}

QString TssDrawGrid::GetEditText(int ACol, int ARow)
{
    // Without a handler the text is empty, so a grid that edits has to provide one.
    QString result;
    if (OnGetEditText)
        OnGetEditText(this, ACol, ARow, result);
    return result;
}

void TssDrawGrid::SetEditText(int ACol, int ARow, const QString& Value)
{
    if (OnSetEditText)
        OnSetEditText(this, ACol, ARow, Value);
}

QString TssDrawGrid::GetEditMask(int ACol, int ARow)
{
    QString result;
    if (OnGetEditMask)
        OnGetEditMask(this, ACol, ARow, result);
    return result;
}

void TssDrawGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    // The attributes have been moved when the handler runs, so it can read them at the new index.
    TssCustomGrid::ColumnMoved(FromIndex, ToIndex);
    if (OnColumnMoved)
        OnColumnMoved(this, FromIndex, ToIndex);
}

void TssDrawGrid::RowMoved(int FromIndex, int ToIndex)
{
    TssCustomGrid::RowMoved(FromIndex, ToIndex);
    if (OnRowMoved)
        OnRowMoved(this, FromIndex, ToIndex);
}

void TssDrawGrid::TopLeftChanged()
{
    // The editor is placed before the handler hears of the scroll.
    TssCustomGrid::TopLeftChanged();
    if (OnTopLeftChanged)
        OnTopLeftChanged(this);
}

// ---- TssInplaceEdit ----

TssInplaceEdit::TssInplaceEdit(TComponent* AOwner, QWidget* parent) : TssCustomMaskEdit(AOwner, parent)
{
    // The cell's lines serve as the frame, so the editor has none. It is no tab stop, since Tab is
    // the grid's business.
    setFrame(false);
    setTextMargins(0, 0, 0, 0);
    SetTabStop(false);
    AutoSelect = false;
    // Hides the widget straight away by Qt's own method. Hide(Loc) is something else: it repaints
    // the cell and passes on the focus, for which there is no grid yet.
    QLineEdit::hide();
}

void TssInplaceEdit::SetTextQuiet(const QString& t)
{
    // A counter and not a flag, so that quiet sections can lie inside one another. While it is
    // above 0, Change does not write to the grid.
    ++FQuiet;
    SetText(t);
    --FQuiet;
}

void TssInplaceEdit::Change()
{
    // Each change made by the user goes to the grid at once, so the cell's text is up to date
    // before the editor closes.
    TssCustomMaskEdit::Change();
    if (FQuiet == 0 && FGrid)
        FGrid->UpdateText();
}

void TssInplaceEdit::UpdateContents()
{
    if (!FGrid)
        return;
    // Emptying and filling the editor are changes too. Without this, clear() would write an empty
    // text into the cell that is just being read.
    ++FQuiet;
    clear();
    // The mask is set before the text, so that the text is taken in under the rules of its own
    // cell and not of the one before.
    SetEditMask(FGrid->GetEditMask(FGrid->Col(), FGrid->Row()));
    SetText(FGrid->GetEditText(FGrid->Col(), FGrid->Row()));
    const int limit = FGrid->GetEditLimit();
    // The grid's negative limit is passed on as 0; whether the text may be changed at all is
    // decided separately, in UpdateEdit.
    SetMaxLength(limit < 0 ? 0 : limit);
    --FQuiet;
}

void TssInplaceEdit::BoundsChanged()
{
    // The text sits 2 pixels in from the left; the caret stays in view.
    setTextMargins(0, 0, 0, 0);
    ScrollCaret();
}

void TssInplaceEdit::ScrollCaret()
{
    // Placing the caret again would drop the selection: an editor filled
    // while the grid had no focus must still have all its text selected
    // when the focus comes and the editor is placed again.
    if (hasSelectedText()) {
        const int start = selectionStart();
        const int length = static_cast<int>(selectedText().size());
        // The caret stands at one end of the selection. If it was at the front, a negative length
        // puts it back there, so that Shift with an arrow goes on stretching from the same side.
        if (cursorPosition() == start)
            setSelection(start + length, -length);
        else
            setSelection(start, length);
    } else {
        setCursorPosition(cursorPosition());
    }
}

// Places the editor over the cell rectangle Loc and shows it, or hides it if there is no room.
// Move and UpdateLoc differ only in forcing a repaint.
void TssInplaceEdit::InternalMove(const TRect& Loc, bool Redraw)
{
    if (Loc.Width() <= 0 || Loc.Height() <= 0) {
        Hide(Loc);
        return;
    }
    const QPoint o = FGrid ? FGrid->ClientOrigin() : QPoint();
    const bool wasVisible = isVisible();
    if (Redraw || !wasVisible)
        update();
    const int h = std::abs(Font().Height());
    // The editor is as high as the font plus 2 and sits at the bottom of the cell, 2 pixels in
    // from either side. In a cell from 0 to 24 with a font height of 16 it begins at 6 and is 18
    // high. A cell too small for that shows no editor.
    if (Loc.Bottom - h - 2 >= Loc.Top && Loc.Width() - 4 > 0) {
        setGeometry(o.x() + Loc.Left + 2, o.y() + Loc.Bottom - h - 2, Loc.Width() - 4, h + 2);
        QLineEdit::show();
    } else {
        setGeometry(o.x() + Loc.Left, o.y() + Loc.Top, 0, 0);
        FocusGridBeforeHiding();
        QLineEdit::hide();
    }
    // After the window is placed, as the platform's editor does: an editor
    // of another grid may place itself differently here.
    BoundsChanged();
    // The focus goes to the editor only if the grid has it, so placing the editor in a grid the
    // user is not in does not draw the focus there.
    if (FGrid && FGrid->hasFocus() && isVisible())
        SetFocus();
}

void TssInplaceEdit::Move(const TRect& Loc) { InternalMove(Loc, true); }
void TssInplaceEdit::UpdateLoc(const TRect& Loc) { InternalMove(Loc, false); }

void TssInplaceEdit::Hide(const TRect& Loc)
{
    if (!isVisible())
        return;
    const QPoint o = FGrid ? FGrid->ClientOrigin() : QPoint();
    // The order matters: the editor gives up its area, the cell beneath is marked for repainting,
    // the focus returns to the grid, and then the widget is hidden.
    setGeometry(o.x() + Loc.Left, o.y() + Loc.Top, 0, 0);
    if (FGrid)
        FGrid->InvalidateCell(FGrid->Col(), FGrid->Row());
    FocusGridBeforeHiding();
    QLineEdit::hide();
}

void TssInplaceEdit::FocusGridBeforeHiding()
{
    // Hiding the focused widget would move the focus along the tab chain,
    // where the editor comes last, so another control would be entered and
    // left and the grid left and entered again on every close.
    if (!FGrid || !hasFocus())
        return;
    // Tells the grid's focusInEvent that this is no entry from outside, so it does not open the
    // editor again. It is taken back afterwards for the case that no focus event came.
    FGrid->FFocusFromEditor = true;
    FGrid->setFocus(Qt::OtherFocusReason);
    FGrid->FFocusFromEditor = false;
}

void TssInplaceEdit::Invalidate()
{
    update();
    if (FGrid)
        FGrid->update(geometry());
}

bool TssInplaceEdit::PosEqual(const TRect& R) const
{
    const QPoint o = FGrid ? FGrid->ClientOrigin() : QPoint();
    // Compares in the grid's client coordinates, the same ones that CellRect gives. The editor
    // lies inside its cell, so its place is not the cell's rectangle.
    return TRect(geometry().translated(-o)) == R;
}

void TssInplaceEdit::SetFocus()
{
    // A hidden editor must not ask for the focus, as keys would then reach neither it nor the
    // grid.
    if (isVisible())
        TssCustomMaskEdit::SetFocus();
}

void TssInplaceEdit::Deselect()
{
    deselect();
}

void TssInplaceEdit::SetReadOnly(bool b)
{
    TEdit::SetReadOnly(b);
    if (FGrid) {
        // The entry colour depends on whether the text can be changed, so the editor and the cell
        // around it are renewed together.
        SetColor(FGrid->ActiveEditColor());
        FGrid->InvalidateCell(FGrid->Col(), FGrid->Row());
    }
}

// Sorts keys between editor and grid. Keys that move between cells are handed to the grid and used
// up here; keys that edit are kept if the cell may be changed. CanEditModify is asked just for
// keys that would change the text, since asking can already begin an edit.
void TssInplaceEdit::KeyDown(Word& Key, TShiftState Shift)
{
    if (!FGrid) {
        TssCustomMaskEdit::KeyDown(Key, Shift);
        return;
    }
    const TGridOptions opts = FGrid->Options();
    auto sendToGrid = [&] {
        FGrid->KeyDown(Key, Shift);
        // The key counts as used, whatever the grid made of it, or the caret would move in
        // addition to the cell.
        Key = 0;
    };
    const int len = text().size();
    // The caret is at the edge when nothing is selected there, or when the whole text is, as it is
    // after a fill. In the freshly filled text "abc" both atLeft and atRight hold, so either arrow
    // leaves the cell at once; after a move of the caret to the middle neither does.
    const bool atLeft = SelStart() == 0 && (SelLength() == 0 || SelLength() == len);
    const bool atRight = (SelStart() + SelLength() >= len) && (SelLength() == 0 || SelLength() == len);
    switch (Key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_ESCAPE: sendToGrid(); return;
    case VK_INSERT:
        if (Shift.Empty()) {
            sendToGrid();
            return;
        }
        // Shift+Insert pastes, so it needs the permission to change the text.
        if (Shift == TShiftState(ssShift) && !FGrid->CanEditModify()) {
            Key = 0;
            return;
        }
        break;
    case VK_DELETE:
        if (!FGrid->CanEditModify()) {
            Key = 0;
            return;
        }
        break;
    case VK_TAB:
        if (!Shift.Contains(ssAlt) && opts.Contains(goTabs)) {
            sendToGrid();
            return;
        }
        break;
    case VK_LEFT:
    case VK_HOME:
        // The left and right keys change the cell only when the editor is shown permanently. With
        // an editor opened on purpose they stay in the text, even at its ends.
        if (opts.Contains(goAlwaysShowEditor) && (Shift.Contains(ssCtrl) || atLeft)) {
            sendToGrid();
            return;
        }
        break;
    case VK_RIGHT:
    case VK_END:
        if (opts.Contains(goAlwaysShowEditor) && (Shift.Contains(ssCtrl) || atRight)) {
            sendToGrid();
            return;
        }
        break;
    case VK_F2:
        if (FGrid->OnKeyDown)
            FGrid->OnKeyDown(FGrid, Key, Shift);
        // The program's handler may have used the key or put another in its place. If it is still
        // F2, the selection is taken away so that typing adds to the text.
        if (Key == VK_F2) {
            Deselect();
            Key = 0;
        }
        return;
    default: break;
    }
    if (Key == VK_TAB)
        return; // the dialog keys move the focus
    if (FGrid->OnKeyDown)
        FGrid->OnKeyDown(FGrid, Key, Shift);
    if (Key == 0)
        return;
    TssCustomMaskEdit::KeyDown(Key, Shift);
}

void TssInplaceEdit::KeyUp(Word& Key, TShiftState Shift)
{
    // The grid reports the release as its own, so a program has one place to listen whether or not
    // the editor is open.
    if (FGrid)
        FGrid->KeyUp(Key, Shift);
}

void TssInplaceEdit::KeyPress(char16_t& Key)
{
    if (!FGrid) {
        TssCustomMaskEdit::KeyPress(Key);
        return;
    }
    // The grid goes first and may use up the key; Enter closes the editor this way. Its part that
    // opens the editor does not apply, as the grid itself has no focus now.
    FGrid->KeyPress(Key);
    // A character that the grid does not accept for this cell is dropped with a beep, before the
    // question whether the cell may be changed comes up.
    if (Key >= 32 && Key <= 255 && !FGrid->CanEditAcceptKey(Key)) {
        Key = 0;
        QApplication::beep();
    }
    switch (Key) {
    case 9:
    case 27: Key = 0; break;
    case 13:
        // Enter arrives here when the grid left it, as with a permanent editor. It switches
        // between the whole text selected and none, and adds nothing to the text.
        if (SelStart() == 0 && SelLength() == text().size() && !text().isEmpty())
            Deselect();
        else
            selectAll();
        Key = 0;
        break;
    default:
        if ((Key == 8 || Key == 22 || Key == 24 || (Key >= 32 && Key <= 0xF8F3)) && !FGrid->CanEditModify())
            Key = 0;
        break;
    }
    if (Key != 0)
        TssCustomMaskEdit::KeyPress(Key);
}

void TssInplaceEdit::keyPressEvent(QKeyEvent* e)
{
    // Cut and paste change the cell only while it may be modified. Only
    // they ask: asking starts the record's edit, which no other key may.
    if (FGrid && (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut)) && !FGrid->CanEditModify()) {
        // Accepted though nothing was done, so that the key does not go on to the grid or the
        // form.
        e->accept();
        return;
    }
    TssCustomMaskEdit::keyPressEvent(e);
}

bool TssInplaceEdit::event(QEvent* e)
{
    // Text from an input method comes without key presses, so the checks in KeyPress do not see it
    // and the permission is asked here.
    if (e->type() == QEvent::InputMethod && FGrid && !FGrid->CanEditModify()) {
        e->accept();
        return true;
    }
    return TssCustomMaskEdit::event(e);
}

void TssInplaceEdit::DblClick()
{
    // A double click on the editor is one on the cell, so it goes to the grid's handler and
    // selects no word.
    if (FGrid)
        FGrid->DblClick();
}

void TssInplaceEdit::wheelEvent(QWheelEvent* e)
{
    if (FGrid) {
        // Handed over in client coordinates, so a wheel turned over the editor scrolls the grid
        // just as one beside it does.
        const QPoint p = mapTo(FGrid, e->position().toPoint()) - FGrid->ClientOrigin();
        FGrid->DoMouseWheel(ShiftFromQt(e->modifiers()), e->angleDelta().y(), {p.x(), p.y()});
    }
    e->accept();
}

void TssInplaceEdit::mousePressEvent(QMouseEvent* e)
{
    // A press soon after the grid's press counts as a double click.
    if (e->button() == Qt::LeftButton && FGrid && FClickTime != 0
        && e->timestamp() - static_cast<quint64>(FClickTime) <= static_cast<quint64>(QApplication::doubleClickInterval())) {
        // Used up, so a third quick press is not taken for another double click. 0 means that no
        // press is noted, and the grid passes at least 1.
        FClickTime = 0;
        FGrid->DblClick();
        e->accept();
        return;
    }
    TssCustomMaskEdit::mousePressEvent(e);
}

void TssInplaceEdit::mouseReleaseEvent(QMouseEvent* e)
{
    // On systems with a mouse selection, letting go of the middle button pastes, and that is a
    // change like any other.
    if (e->button() == Qt::MiddleButton && FGrid && !FGrid->CanEditModify()) {
        e->accept();
        return;
    }
    TssCustomMaskEdit::mouseReleaseEvent(e);
}

void TssInplaceEdit::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu* menu = createStandardContextMenu();
    // In a cell that may not be changed the menu still opens, and copying and selecting stay
    // possible. The entries that would change the text are found by icon name or caption and
    // switched off.
    if (FGrid && !FGrid->CanEditModify()) {
        static const char* const changing[][2] = {
            {"edit-undo", "&Undo"}, {"edit-redo", "&Redo"}, {"edit-cut", "Cu&t"}, {"edit-paste", "&Paste"}, {"edit-delete", "Delete"}};
        for (const auto& c : changing)
            if (QAction* a = ssStandardEditAction(menu, c[0], c[1]))
                a->setEnabled(false);
    }
    // popup returns while the menu is still open, so it cannot be deleted here and has to delete
    // itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void TssInplaceEdit::focusOutEvent(QFocusEvent* e)
{
    TssCustomMaskEdit::focusOutEvent(e);
}
