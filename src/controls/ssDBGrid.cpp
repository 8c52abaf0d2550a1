/*
 * Gives a database grid a scroll range that covers the whole dataset, and lets single columns and
 * rows have line pens of their own. FTopRow ties the parts together: LinkActive, DataChanged and
 * Scroll work it out from the record number and the active line, and painting uses it to find the
 * pen of each row in FRowInfo. The scroll bar and the wheel go through VertScrollAction to
 * VScroll, which moves the dataset; the grid then follows the notifications. The bIs... flags mark
 * changes the grid makes itself, so they have to be put back on every way out. While Smooth() is
 * false, data changes, painting and scrolling are left to TssVirtualDBGrid.
 */
#include "controls/ssDBGrid.h"

#include "platform/db/DataSource.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Themes.h"

#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cstdlib>

// ---- stores ----

void TssDBGridColInfo::SetCount(int n)
{
    // A negative count gives an empty store. Shrinking destroys the pens and default widths past
    // the new end, and growing again brings back empty entries, not the old ones.
    FList.resize(static_cast<std::size_t>(std::max(0, n)));
}

// Null means that the column has no pen of its own, and also that Index is out of range, so
// callers may ask for a neighbour such as Index - 1 without a test. The pointer belongs to the
// store and does not outlast the next SetLine or SetCount.
const TPen* TssDBGridColInfo::Line(int Index) const
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    return FList[static_cast<std::size_t>(Index)].Line.get();
}

void TssDBGridColInfo::SetLine(int Index, const TPen* p)
{
    if (Index < 0 || Index >= Count())
        return;
    auto& r = FList[static_cast<std::size_t>(Index)];
    // The store keeps its own copy, so the caller's pen may go away afterwards.
    r.Line = p ? std::make_unique<TPen>(*p) : nullptr;
}

int TssDBGridColInfo::DefaultWidths(int Index) const
{
    if (Index < 0 || Index >= Count())
        return 0;
    return FList[static_cast<std::size_t>(Index)].DefaultWidths;
}

void TssDBGridColInfo::SetDefaultWidths(int Index, int Value)
{
    if (Index < 0 || Index >= Count())
        return;
    FList[static_cast<std::size_t>(Index)].DefaultWidths = Value;
}

// Rows are counted over the whole dataset, title row included, and not over the window. Lowering
// the count drops the pens of the rows past the end for good.
void TssDBGridRowInfo::SetCount(int n)
{
    FList.resize(static_cast<std::size_t>(std::max(0, n)));
}

const TPen* TssDBGridRowInfo::Line(int Index) const
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    return FList[static_cast<std::size_t>(Index)].get();
}

void TssDBGridRowInfo::SetLine(int Index, const TPen* p)
{
    if (Index < 0 || Index >= Count())
        return;
    FList[static_cast<std::size_t>(Index)] = p ? std::make_unique<TPen>(*p) : nullptr;
}

// Gives 0 when no row has a pen. It walks the whole store, so its cost grows with the number of
// records and not with the rows in view.
int TssDBGridRowInfo::MaxLineWidth() const
{
    int w = 0;
    for (const auto& p : FList)
        if (p)
            w = std::max(w, p->Width);
    return w;
}

// ---- the grid ----

namespace {
// The extra room a pen takes beyond the one-pixel grid line: only a pen
// two pixels wide or more widens its column (row).
int ssDBGridPenExtra(const TPen* p)
{
    // A pen of width 3 gives 2 extra pixels; widths 0 and 1 and a missing pen give 0. Column
    // widths are stored without this extra, and it is added again whenever a pen is set.
    return (p && p->Width >= 2) ? p->Width - 1 : 0;
}
} // namespace

TssDBGrid::TssDBGrid(TComponent* AOwner, QWidget* parent) : TssVirtualDBGrid(AOwner, parent)
{
    FColInfo.SetCount(ColCount());
    FRowInfo.SetCount(RowCount());
    // FColLIne and FRowLine are single pens lent out for whichever index was asked for last. A
    // change made to one of them comes back here and is written to that column or row.
    FColLIne.OnChange = [this](TObject*) { SetColLine(FColLineIndex, FColLIne); };
    FRowLine.OnChange = [this](TObject*) { SetRowLine(FRowLineIndex, FRowLine); };
    FTopRow = FTitleOffset;
}

TssDBGrid::~TssDBGrid() = default;

// FSmoothScroll is only the choice; this also asks for an open dataset. Code that reads record
// numbers or counts needs this test, while pens can be set on the strength of the choice alone.
bool TssDBGrid::Smooth() const
{
    return FSmoothScroll && FDataLink->Active() && FDataLink->DataSet() && FDataLink->DataSet()->Active();
}

// At least 1 even when the link has no buffer, so the page size is never 0 and (V() - 1) / 2 is
// never negative.
int TssDBGrid::V() const
{
    return std::max(1, FDataLink->BufferCount());
}

void TssDBGrid::SetSmoothScroll(bool Value)
{
    TFDQuery* ds = FDataLink->DataSet();
    // The choice is made when the dataset opens: an open one keeps it.
    if (ds && ds->Active())
        return;
    FSmoothScroll = Value;
}

void TssDBGrid::SetFixedLineColor(TColor Value)
{
    if (Value == FFixedLineColor)
        return;
    FFixedLineColor = Value;
    if (FUseFixedLineColor)
        InvalidateGrid();
}

void TssDBGrid::SetUseFixedLineColor(bool Value)
{
    if (Value == FUseFixedLineColor)
        return;
    FUseFixedLineColor = Value;
    InvalidateGrid();
}

// Returns -1 without an open dataset and at least 1 otherwise, so an empty dataset counts as
// standing on record 1.
int TssDBGrid::CurrentRecordNumber()
{
    TFDQuery* ds = FDataLink->DataSet();
    if (!ds || !ds->Active())
        return -1;
    // A filtered dataset's numbers have gaps against the whole result: the
    // grid keeps its own number for it.
    return ds->IsSequenced() ? std::max(ds->RecNo(), 1) : FRecordNumber;
}

// Has to run before the base grid hears of the opening, because LinkActive picks its road by the
// result. The test for a forward-only dataset comes last so that it overrides the one before it.
void TssDBGrid::CheckEligibility()
{
    TFDQuery* ds = FDataLink->DataSet();
    if (!ds || !ds->Active())
        return;
    // A dataset in its own order turns smooth scrolling on; a filtered one
    // keeps what the grid was set to.
    if (ds->IsSequenced())
        FSmoothScroll = true;
    // The range covers every record: one read forward, holding its current
    // record alone, has no whole range to cover.
    if (ds->FetchOptions.Unidirectional)
        FSmoothScroll = false;
}

// The store may be longer than the grid's rows but not shorter: with 3 records in a grid of 10
// rows it still has 10 entries.
void TssDBGrid::RaiseRowStore()
{
    if (FRowInfo.Count() < RowCount())
        FRowInfo.SetCount(RowCount());
}

// Needs an open dataset, as nothing is tested here. The row count is set to the records plus the
// title row: 100 records with titles give 101 entries, entry 0 being the title.
void TssDBGrid::SyncRecords()
{
    // Every dataset of this layer knows its record number and count, also
    // under a filter (the records in view).
    TFDQuery* ds = FDataLink->DataSet();
    FRecordNumber = std::max(ds->RecNo(), 1);
    FRowInfo.SetCount(ds->RecordCount() + T());
    RaiseRowStore();
}

// Keeps the filter state that the current row range was built for. FilterUnchanged() compares
// against it, so it is to be called only once the range has been brought in line with the dataset.
void TssDBGrid::RememberFilter()
{
    TFDQuery* ds = FDataLink->DataSet();
    bFiltered = ds && ds->Filtered();
    FFilterVersionSeen = ds ? ds->FilterVersion() : 0;
}

bool TssDBGrid::FilterUnchanged() const
{
    TFDQuery* ds = FDataLink->DataSet();
    return ds && ds->Filtered() == bFiltered && ds->FilterVersion() == FFilterVersionSeen;
}

// The top row that puts the last record on the last line. With 100 records, titles and V() 10 it
// is 101 - 10 = 91, and rows 91 to 100 fill the window; when all records fit, it is the first data
// row.
int TssDBGrid::LargestTopRow() const
{
    return std::max(static_cast<int>(FTitleOffset), FRowInfo.Count() - V());
}

// Returns true only when the widest row pen has changed, which tells the caller that the number of
// rows in view has to be worked out again.
bool TssDBGrid::UpdateMaxRowLine()
{
    if (!FSmoothScroll || !FOptions.Contains(dgRowLines))
        return false;
    const int old = FMaxRowLine;
    FMaxRowLine = FRowInfo.MaxLineWidth();
    // Rows share one default height, so the widest pen raises all of them: a height of 20 and a
    // pen of 3 give 22. The sum starts from the stored plain height each time, so repeated calls
    // do not add up.
    if (FDefaultRowHeights != 0)
        SetDefaultRowHeight(FMaxRowLine < 2 ? FDefaultRowHeights : FDefaultRowHeights + FMaxRowLine - 1);
    return old != FMaxRowLine;
}

// Splits each column width into a plain width and the extra of its pen. FromDefaults says that the
// present widths hold no pen extra yet: 80 with a pen of 3 is stored as 80 and the column becomes
// 82. Otherwise the width already holds it, and 82 is stored as 80.
void TssDBGrid::SetDefaultWidthsFromColumns(bool FromDefaults)
{
    FColInfo.SetCount(ColCount());
    TDataSource* src = DataSource();
    auto saved = src ? src->OnDataChange : nullptr;
    // Setting widths can set off notifications, so the data source's handler is taken off for the
    // loop and put back after it.
    if (src)
        src->OnDataChange = nullptr;
    const bool savedFlag = bIsColWidthsChanged;
    // With the flag up, ColWidthsChanged leaves the stored widths alone; it would otherwise work
    // them out again in the middle of the loop.
    bIsColWidthsChanged = true;
    for (int c = FIndicatorOffset; c < ColCount(); ++c) {
        const TPen* p = FColInfo.Line(c);
        const int w = ColWidths(c);
        if (FromDefaults) {
            FColInfo.SetDefaultWidths(c, w);
            if (ssDBGridPenExtra(p) > 0)
                SetColWidths(c, w + ssDBGridPenExtra(p));
        } else {
            FColInfo.SetDefaultWidths(c, w - ssDBGridPenExtra(p));
        }
    }
    bIsColWidthsChanged = savedFlag;
    if (src)
        src->OnDataChange = saved;
}

void TssDBGrid::LayoutChanged()
{
    TFDQuery* ds = FDataLink->DataSet();
    if (!ds || !ds->Active()) {
        // Without an open dataset there is no record to count from, so the offsets come straight
        // from the options and the top row is the first data row.
        FTitleOffset = FOptions.Contains(dgTitles) ? 1 : 0;
        FIndicatorOffset = FOptions.Contains(dgIndicator) ? 1 : 0;
        FTopRow = FTitleOffset;
    }
    const int before = DefaultRowHeight();
    TssVirtualDBGrid::LayoutChanged();
    // A new layout works the default height out afresh; widen that one.
    if (DefaultRowHeight() != before || FDefaultRowHeights == 0)
        FDefaultRowHeights = DefaultRowHeight();
    // While LinkActive runs, the row store still belongs to the state before the opening, so the
    // pens are not measured here; LinkActive does it itself once the store has been filled.
    if (!bIsActiveChanged && FSmoothScroll && UpdateMaxRowLine())
        UpdateRowCount();
}

void TssDBGrid::InternalLayout()
{
    TssVirtualDBGrid::InternalLayout();
}

void TssDBGrid::LinkActive(bool Value)
{
    if (Value)
        CheckEligibility();
    // Closing, or opening without smooth scrolling, needs none of the record bookkeeping below.
    if (!Value || !FSmoothScroll) {
        TssVirtualDBGrid::LinkActive(Value);
        UpdateRowCount();
        return;
    }
    // Tells LayoutChanged, if the base grid calls it during the opening, to leave the row pens
    // alone. The flag is lowered on the failing road as well, or later layouts would go on
    // skipping them.
    bIsActiveChanged = true;
    try {
        TssVirtualDBGrid::LinkActive(Value);
    } catch (...) {
        bIsActiveChanged = false;
        throw;
    }
    bIsActiveChanged = false;
    // The plain row height before any pen is added: a text height of 16 with row lines on gives 16
    // + 3 + 1 = 20. It has to be set before UpdateMaxRowLine() builds on it.
    FDefaultRowHeights = TextHeightIn(Font(), QStringLiteral("Wg")) + 3 + (FOptions.Contains(dgRowLines) ? 1 : 0);
    FTitleOffset = FOptions.Contains(dgTitles) ? 1 : 0;
    FIndicatorOffset = FOptions.Contains(dgIndicator) ? 1 : 0;
    FRecordNumber = 1;
    FTopRow = T();
    TFDQuery* ds = FDataLink->DataSet();
    if (ds && ds->Active()) {
        SyncRecords();
        // Columns that are not customized have just been given default widths without pen extra;
        // customized ones bring widths that already include it.
        SetDefaultWidthsFromColumns(FColumns->State() != TDBGridColumnsState::csCustomized);
        RememberFilter();
        UpdateMaxRowLine();
        UpdateRowCount();
        UpdateScrollBar();
        FTopRow = CurrentRecordNumber() - FDataLink->ActiveRecord() - (T() ^ 1);
    }
}

void TssDBGrid::SetOptions(TDBGridOptions Value)
{
    const int oldT = FTitleOffset;
    TssVirtualDBGrid::SetOptions(Value);
    FTitleOffset = FOptions.Contains(dgTitles) ? 1 : 0;
    FIndicatorOffset = FOptions.Contains(dgIndicator) ? 1 : 0;
    TFDQuery* ds = FDataLink->DataSet();
    // Turning the titles on or off shifts every absolute row by one, so the top row is worked out
    // again with the new T().
    if (oldT != FTitleOffset && ds && ds->Active() && FSmoothScroll)
        FTopRow = CurrentRecordNumber() - FDataLink->ActiveRecord() - (T() ^ 1);
}

// Brings the row store, top row and record number in line with the dataset, and only then the bar
// and the picture, which read them.
void TssDBGrid::DataChanged()
{
    // During the grid's own record jump and its own width changes only the base work is done; the
    // code that raised the flag sets the numbers itself.
    if (!Smooth() || bIsSetRecordNumber || bIsColWidthsChanged) {
        TssVirtualDBGrid::DataChanged();
        return;
    }
    TFDQuery* ds = FDataLink->DataSet();
    UpdateRowCount();
    UpdateActive();
    InvalidateEditor();
    // At either end the row store takes the record count as it now is: a
    // cancelled insert or a deleted record at an end would otherwise leave
    // the range one record too long, and the top row one too far down.
    if (ds->Bof() && FilterUnchanged()) {
        FRecordNumber = 1;
        FTopRow = T();
        FRowInfo.SetCount(ds->RecordCount() + T());
        RaiseRowStore();
    } else if (ds->Eof()) {
        FRowInfo.SetCount(ds->RecordCount() + T());
        RaiseRowStore();
        FTopRow = LargestTopRow();
        FRecordNumber = FDataLink->ActiveRecord() + FTopRow + (T() ^ 1);
    } else if (DataSetState(ds) == TDataSetState::dsInsert) {
        FRowInfo.SetCount(FRowInfo.Count() + 1);
    } else {
        SyncRecords();
        FTopRow = CurrentRecordNumber() - FDataLink->ActiveRecord() - (T() ^ 1);
        RememberFilter();
    }
    UpdateScrollBar();
    InvalidateGrid();
}

// The top row is moved before the base grid scrolls, so that whatever the base paints already
// finds the right row pens. At either end it is set outright, which also clears any drift from
// adding up Distance for a dataset without sequence numbers.
void TssDBGrid::Scroll(int Distance)
{
    TFDQuery* ds = FDataLink->DataSet();
    if (!ds)
        return;
    if (Smooth()) {
        if (ds->Bof())
            FTopRow = T();
        else if (ds->Eof())
            FTopRow = LargestTopRow();
        else if (ds->IsSequenced())
            FTopRow = CurrentRecordNumber() - FDataLink->ActiveRecord() - (T() ^ 1);
        else
            FTopRow += Distance;
        FRecordNumber = FDataLink->ActiveRecord() + FTopRow + (T() ^ 1);
    }
    TssVirtualDBGrid::Scroll(Distance);
}

void TssDBGrid::UpdateScrollBar()
{
    if (!Smooth()) {
        TssVirtualDBGrid::UpdateScrollBar();
        return;
    }
    TFDQuery* ds = FDataLink->DataSet();
    // In other states than browsing and editing, such as an insert, the thumb stays where it is,
    // as the record there has no settled number.
    int pos = VertScroll().Pos;
    const TDataSetState st = DataSetState(ds);
    if (st == TDataSetState::dsBrowse || st == TDataSetState::dsEdit) {
        if (ds->Eof())
            pos = FRowInfo.Count() - T();
        else if (ds->Bof())
            pos = 1;
        else
            pos = CurrentRecordNumber();
    }
    // The upper end is the record count plus one page less one: 100 records with titles and V() 10
    // give 101 + 10 - 1 - 1 = 109. The last page-sized stretch then begins at 100, so the thumb
    // position can be read as a record number.
    SetVertScroll(1, FRowInfo.Count() + V() - T() - 1, V(), pos);
    WriteVertBar(false);
}

// Turns the slider actions into scroll codes; the wheel enters here too. Action -1 stands for the
// thumb being let go at Value. While it is dragged, ThumbTrack reaches VScroll, which does nothing
// for it, so the dataset moves only on release.
bool TssDBGrid::VertScrollAction(int Action, int Value)
{
    if (!Smooth())
        return TssVirtualDBGrid::VertScrollAction(Action, Value);
    if (FDataLink->Active())
        setFocus();
    switch (Action) {
    case QAbstractSlider::SliderSingleStepSub: VScroll(TssVScrollCode::LineUp); break;
    case QAbstractSlider::SliderSingleStepAdd: VScroll(TssVScrollCode::LineDown); break;
    case QAbstractSlider::SliderPageStepSub: VScroll(TssVScrollCode::PageUp); break;
    case QAbstractSlider::SliderPageStepAdd: VScroll(TssVScrollCode::PageDown); break;
    case QAbstractSlider::SliderToMinimum: VScroll(TssVScrollCode::Top); break;
    case QAbstractSlider::SliderToMaximum: VScroll(TssVScrollCode::Bottom); break;
    case QAbstractSlider::SliderMove: VScroll(TssVScrollCode::ThumbTrack, Value); break;
    case -1: VScroll(TssVScrollCode::ThumbPosition, Value); break;
    default: break;
    }
    // While the thumb is dragged the bar keeps it where the user holds it;
    // writing the current record back would pull it under the mouse's feet.
    if (Smooth() && Action != QAbstractSlider::SliderMove)
        WriteVertBar(Action != -1);
    return true;
}

// Makes record N the current one. A dataset without sequence numbers offers relative moves only,
// so the way is chosen by distance, from the current record or from the nearer end, and split in
// two so that the target lands on the middle line.
void TssDBGrid::MoveToRecordNumber(int N)
{
    TFDQuery* ds = FDataLink->DataSet();
    if (!ds || !ds->Active())
        return;
    // A numbered dataset goes straight to the record.
    if (ds->IsSequenced()) {
        ds->SetRecNo(N);
        return;
    }
    // Otherwise the target is walked to and brought onto the middle row of
    // the window; only the last move tells the scroll handlers.
    TDataSetLinks* links = TDataSetLinks::Of(ds);
    const int O = FRecordNumber;
    const int A = FDataLink->ActiveRecord();
    FRecordNumber = N;
    // The scroll handlers are taken off the dataset here, and attach() puts them back. Each way
    // below calls it once, just before its last move, so the handlers see a single step that ends
    // on N.
    TDataSetNotifyEvent before = std::move(links->BeforeScroll);
    TDataSetNotifyEvent after = std::move(links->AfterScroll);
    links->BeforeScroll = nullptr;
    links->AfterScroll = nullptr;
    auto attach = [&] {
        links->BeforeScroll = std::move(before);
        links->AfterScroll = std::move(after);
    };
    bIsSetRecordNumber = true;
    links->DisableControls();
    try {
        // H is the middle line and W the last line of the window, both counted from 0, and C is
        // the number of records. With V() 11 they are H 5 and W 10.
        const int H = (V() - 1) / 2;
        const int W = V() - 1;
        const int C = FRowInfo.Count() - T();
        auto relative = [&] {
            if (N > O) {
                if (A >= H || H - A < N - O) {
                    FDataLink->MoveBy(N - O + (W - H));
                    attach();
                    FDataLink->MoveBy(-(W - H));
                } else if (H - A > N - O) {
                    FDataLink->MoveBy(N - O - H);
                    attach();
                    FDataLink->MoveBy(H);
                } else {
                    // The target is already on the middle line, so one move does it without
                    // shifting the window.
                    attach();
                    FDataLink->MoveBy(N - O);
                }
            } else if (N < O) {
                // The mirror image of the case above: overshoot upwards by H and come back down,
                // or overshoot downwards by W - H and come back up.
                if (A <= H || A - H < O - N) {
                    FDataLink->MoveBy(N - O - H);
                    attach();
                    FDataLink->MoveBy(H);
                } else if (A - H > O - N) {
                    FDataLink->MoveBy(N - O + (W - H));
                    attach();
                    FDataLink->MoveBy(-(W - H));
                } else {
                    attach();
                    FDataLink->MoveBy(N - O);
                }
            } else {
                // N is already current: no move follows, so the handlers are put back without
                // being called from here.
                attach();
            }
        };
        if (C / 2 < N) {
            // In the lower half the end is the better start when it is nearer than the current
            // record, or when N is so close to it that the window cannot be centred on it.
            if (std::abs(N - O) > C - N || N >= C - (W - H)) {
                ds->Last();
                // For C 100 and V() 11, N 98 is reached by going back 2 from the end, off the
                // middle line. N 80 goes back 25 to record 75 on the top line and then 5 down.
                if (W - H > C - N) {
                    attach();
                    FDataLink->MoveBy(-(C - N));
                } else {
                    FDataLink->MoveBy(-(C - N + H));
                    attach();
                    FDataLink->MoveBy(H);
                }
            } else {
                relative();
            }
        } else if (std::abs(N - O) > N - 1 || N <= H + 1) {
            ds->First();
            // The same from the top: with V() 11, N 3 is simply 2 down. N 8 goes 12 down to record
            // 13 on the last line and then 5 up.
            if (N - 1 < H) {
                attach();
                FDataLink->MoveBy(N - 1);
            } else {
                FDataLink->MoveBy(W + (N - 1) - H);
                attach();
                FDataLink->MoveBy(-(W - H));
            }
        } else {
            relative();
        }
    } catch (...) {
        if (before || after)
            attach();
        links->EnableControls();
        bIsSetRecordNumber = false;
        throw;
    }
    // The moves above leave the record on the middle row of a window that
    // moves with the dataset; this grid's window is its own, so it is put
    // there before the grid hears of the moves.
    FDataLink->SetFirstRecNo(N - (V() - 1) / 2);
    links->EnableControls();
    FTopRow = FRecordNumber - FDataLink->ActiveRecord() - (T() ^ 1);
    bIsSetRecordNumber = false;
}

void TssDBGrid::PageMove(bool Down)
{
    TFDQuery* ds = FDataLink->DataSet();
    const int A = FDataLink->ActiveRecord();
    BeginUpdate();
    try {
        // The window moves by V() - 1, so one record stays in view as a link between the pages.
        // With V() 10 and records 21 to 30 shown, record 24 (A 3) goes 15 down to 39; the window
        // is then 30 to 39 and the record on the old line is 33.
        FDataLink->MoveBy(Down ? 2 * V() - A - 2 : 1 - A - V());
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    // At either end the first or last record stays current instead, so that repeated page keys do
    // come to the very end.
    if (!ds->Bof() && !ds->Eof()) {
        // The record on the old row becomes the current one, silently, so
        // that the next page starts from it.
        TDataSetLinks::Of(ds)->SilentGoto(FDataLink->FirstRecNo() + A);
        // The silent move is not reported to the grid, so its row, record number and bar are set
        // by hand. Grid row 0 is the title when titles are on, hence the 1 added.
        SetRow(FOptions.Contains(dgTitles) ? A + 1 : A);
        FRecordNumber = CurrentRecordNumber();
        UpdateScrollBar();
    }
}

void TssDBGrid::VScroll(TssVScrollCode Code, int Pos)
{
    if (!Smooth()) {
        return;
    }
    TFDQuery* ds = FDataLink->DataSet();
    const int A = FDataLink->ActiveRecord();
    switch (Code) {
    case TssVScrollCode::LineUp:
        FDataLink->MoveBy(FScrollAllRow ? -1 : -(A + 1));
        break;
    case TssVScrollCode::LineDown:
        // The link's RecordCount() is taken as the lines filled in the window: with 10 lines and A
        // 3 the move of 7 reaches the record just below the last line.
        FDataLink->MoveBy(FScrollAllRow ? 1 : FDataLink->RecordCount() - A);
        break;
    case TssVScrollCode::PageUp:
    case TssVScrollCode::PageDown:
        if (FScrollAllRow)
            PageMove(Code == TssVScrollCode::PageDown);
        else
            FDataLink->MoveBy(Code == TssVScrollCode::PageDown ? V() : -V());
        break;
    case TssVScrollCode::ThumbPosition:
        // The positions at both ends become First() and Last(), which also set the dataset's Bof
        // and Eof. With 100 records, 99 is still reached by number and 100 through Last().
        if (Pos <= 1) {
            ds->First();
        } else if (Pos < FRowInfo.Count() - T()) {
            MoveToRecordNumber(Pos);
            FTopRow = CurrentRecordNumber() - FDataLink->ActiveRecord() - (T() ^ 1);
        } else {
            ds->Last();
        }
        break;
    case TssVScrollCode::Top: ds->First(); break;
    case TssVScrollCode::Bottom: ds->Last(); break;
    default: break;
    }
}

void TssDBGrid::KeyDown(Word& Key, TShiftState Shift)
{
    // The page move of ScrollAllRow is the smooth grid's own; without
    // smooth scrolling the page keys are the base grid's.
    if (!FScrollAllRow || !Smooth() || (Key != VK_PRIOR && Key != VK_NEXT) || Shift.Contains(ssCtrl)) {
        TssVirtualDBGrid::KeyDown(Key, Shift);
        return;
    }
    // The base KeyDown is not called on this road, so the handler has to be called here. It gets
    // Key by reference and may change it, which is why Key is tested again below.
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
    if (!FDataLink->Active() || !CanGridAcceptKey(Key, Shift))
        return;
    // The page key ends a multi-selection even when the handler took the
    // key away or gave another; only a page key left moves the page.
    SelectedRows()->Clear();
    if (Key == VK_PRIOR || Key == VK_NEXT)
        PageMove(Key == VK_NEXT);
}

bool TssDBGrid::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    bool handled = false;
    if (OnMouseWheel)
        OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
    // OnMouseWheel can stop the turn by setting handled, unlike the separate up and down handlers,
    // whose answer is only passed back.
    if (handled || WheelDelta == 0)
        return true;
    return WheelDelta < 0 ? DoMouseWheelDown(Shift, MousePos) : DoMouseWheelUp(Shift, MousePos);
}

bool TssDBGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    bool handled = true;
    if (OnMouseWheelDown)
        OnMouseWheelDown(this, Shift, MousePos, handled);
    // One line per turn, whatever the handler answered: the screens hang
    // handlers here to follow the wheel, not to stop it.
    TFDQuery* ds = FDataLink->DataSet();
    if (ds && ds->Active())
        VertScrollAction(QAbstractSlider::SliderSingleStepAdd, 0); // as the bar's arrow, focus taken first
    return handled;
}

bool TssDBGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    bool handled = true;
    if (OnMouseWheelUp)
        OnMouseWheelUp(this, Shift, MousePos, handled);
    TFDQuery* ds = FDataLink->DataSet();
    if (ds && ds->Active())
        VertScrollAction(QAbstractSlider::SliderSingleStepSub, 0); // as the bar's arrow, focus taken first
    return handled;
}

void TssDBGrid::ColWidthsChanged()
{
    // With the flag already up, the widths are being set by the grid itself, and the code doing so
    // looks after the stored widths.
    if (!FSmoothScroll || bIsColWidthsChanged) {
        TssVirtualDBGrid::ColWidthsChanged();
        return;
    }
    bIsColWidthsChanged = true;
    try {
        TssVirtualDBGrid::ColWidthsChanged();
    } catch (...) {
        bIsColWidthsChanged = false;
        throw;
    }
    bIsColWidthsChanged = false;
    // The store only grows here, so a pen set for a column past the present count is kept. A
    // column pulled to 102 with a pen of 3 is then stored as 100.
    FColInfo.SetCount(std::max(FColInfo.Count(), ColCount()));
    for (int c = FIndicatorOffset; c < ColCount(); ++c)
        FColInfo.SetDefaultWidths(c, ColWidths(c) - ssDBGridPenExtra(FColInfo.Line(c)));
}

// Lends out the shared pen loaded with this column's own pen, or with the default line when it has
// none. The reference stands for this column only until the next call, which loads the same pen
// for another one.
TNotifyPen& TssDBGrid::GetColLineProp(int Index)
{
    const TPen* p = FColInfo.Line(Index);
    FColLineIndex = Index;
    FColLIne.Load(p ? *p : DefLine());
    return FColLIne;
}

void TssDBGrid::SetColLine(int Index, const TPen& Value)
{
    if (Index < 0 || Index >= ColCount() || !FSmoothScroll)
        return;
    FColInfo.SetCount(std::max(FColInfo.Count(), ColCount()));
    // A pen equal to the default line is stored as none, so the column follows the grid's usual
    // line colour again.
    if (ssSamePen(Value, DefLine()))
        FColInfo.SetLine(Index, nullptr);
    else
        FColInfo.SetLine(Index, &Value);
    TFDQuery* ds = FDataLink->DataSet();
    if (FOptions.Contains(dgColLines) && ds && ds->Active()) {
        TDataSource* src = DataSource();
        auto saved = src ? src->OnDataChange : nullptr;
        if (src)
            src->OnDataChange = nullptr;
        const bool savedFlag = bIsColWidthsChanged;
        bIsColWidthsChanged = true;
        // Starts from the plain width, so pens replace each other without adding up: a column of
        // 80 is 82 with a pen of 3 and 84 with one of 5.
        SetColWidths(Index, FColInfo.DefaultWidths(Index) + ssDBGridPenExtra(FColInfo.Line(Index)));
        bIsColWidthsChanged = savedFlag;
        if (src)
            src->OnDataChange = saved;
    }
    InvalidateGrid();
}

TNotifyPen& TssDBGrid::GetRowLineProp(int Index)
{
    const TPen* p = FRowInfo.Line(Index);
    FRowLineIndex = Index;
    FRowLine.Load(p ? *p : DefLine());
    return FRowLine;
}

// Index is the absolute row, not the line in the window. Record 8 is row 8 with titles and row 7
// without; with titles on, row 0 is the title.
void TssDBGrid::SetRowLine(int Index, const TPen& Value)
{
    if (Index < 0 || Index >= FRowInfo.Count() || !FSmoothScroll)
        return;
    if (ssSamePen(Value, DefLine()))
        FRowInfo.SetLine(Index, nullptr);
    else
        FRowInfo.SetLine(Index, &Value);
    AfterRowPenChange();
}

void TssDBGrid::AfterRowPenChange()
{
    TFDQuery* ds = FDataLink->DataSet();
    // A new widest pen changes the height of all rows and with it the number in view, so the row
    // count comes first, then the bar and the top row that depend on it.
    if (UpdateMaxRowLine() && ds && ds->Active()) {
        UpdateRowCount();
        UpdateScrollBar();
        FTopRow = CurrentRecordNumber() - FDataLink->ActiveRecord() - (T() ^ 1);
    }
}

void TssDBGrid::WriteText(TCanvas& ACanvas, const TRect& ARect, int DX, int DY, const QString& Text, TAlignment Alignment,
                          bool ARightToLeft)
{
    QPainter* p = ACanvas.Painter();
    if (!FSmoothScroll || !p) {
        TssVirtualDBGrid::WriteText(ACanvas, ARect, DX, DY, Text, Alignment, ARightToLeft);
        return;
    }
    // In a right-to-left cell, left and right change places for text that does not itself run
    // right to left; centred text stays centred.
    TAlignment a = Alignment;
    if (ARightToLeft && !Text.isRightToLeft())
        a = a == TAlignment::taLeftJustify ? TAlignment::taRightJustify : (a == TAlignment::taRightJustify ? TAlignment::taLeftJustify : a);
    // Colours are pure on our devices: no dithered brush to go through the
    // off-screen bitmap for.
    ACanvas.FillRect(ARect);
    const int w = ACanvas.TextWidth(Text);
    int x = ARect.Left + DX;
    if (a == TAlignment::taRightJustify)
        x = ARect.Right - w - 3;
    else if (a == TAlignment::taCenter)
        x = ARect.Left + (ARect.Width() - w) / 2;
    // Text stands on the bottom of the cell and DY is not used, which matches the place
    // BoundsChanged() gives the editor. In a cell from 0 to 100, text 30 wide starts at 67 when
    // right-aligned and at 35 when centred.
    const int y = ARect.Bottom - ACanvas.TextHeight(Text);
    p->save();
    // Text wider or higher than the cell would run into its neighbours, so it is clipped to the
    // cell within any clip already set.
    p->setClipRect(ARect.ToQRect(), Qt::IntersectClip);
    const TBrush saved = ACanvas.Brush;
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    ACanvas.TextOut(x, y, Text);
    ACanvas.Brush = saved;
    p->restore();
}

// ---- painting ----

std::vector<TssDBGrid::TPaintLine> TssDBGrid::PaintCols(bool Fixed) const
{
    // Lists the columns with their left edge and width. The fixed part runs from 0 to the fixed
    // boundary; the others start there with LeftCol(), so the horizontal scroll is already taken
    // into account. Hidden columns are listed with width 0 and skipped by the painters.
    const TAxisInfo h = AxisInfo(true);
    std::vector<TPaintLine> out;
    int x = Fixed ? 0 : h.FixedBoundary;
    const int stop = Fixed ? h.FixedBoundary : h.GridBoundary;
    const int last = Fixed ? FIndicatorOffset : ColCount();
    for (int c = Fixed ? 0 : LeftCol(); c < last && x < stop; ++c) {
        const int ext = ColWidths(c);
        out.push_back({c, 0, x, ext});
        // A hidden column takes no line space either.
        if (ext > 0)
            x += ext + h.EffectiveLineWidth;
    }
    return out;
}

std::vector<TssDBGrid::TPaintLine> TssDBGrid::PaintRows(bool Fixed) const
{
    const TAxisInfo v = AxisInfo(false);
    std::vector<TPaintLine> out;
    if (Fixed) {
        if (T() > 0)
            out.push_back({0, 0, 0, RowHeights(0)});
        return out;
    }
    // Data rows are addressed by absolute row: the record's own pen.
    int y = v.FixedBoundary;
    // Each row carries two numbers: abs finds its pen in the store, r its height, focus and
    // selection in the grid. The list ends with the store, so no line is painted below the last
    // entry.
    for (int r = T(), abs = FTopRow; r < RowCount() && abs < FRowInfo.Count() && y < v.GridBoundary; ++r, ++abs) {
        const int ext = RowHeights(r);
        out.push_back({abs, r, y, ext});
        if (ext > 0)
            y += ext + v.EffectiveLineWidth;
    }
    return out;
}

namespace {
void ssDBGridPaintPenLine(QPainter& p, const TPen& Pen, bool Vertical, int At, int From, int To)
{
    if (Pen.Width <= 0 || Pen.Style == TPenStyle::psClear || To <= From)
        return;
    const QColor color = ColorToQColor(Pen.Color);
    if (Pen.Style == TPenStyle::psSolid || Pen.Style == TPenStyle::psInsideFrame) {
        // Solid lines are filled as rectangles, which covers exactly Pen.Width pixels from At; the
        // dashed ones below need a real pen, laid along the middle of the same strip.
        p.fillRect(Vertical ? QRect(At, From, Pen.Width, To - From) : QRect(From, At, To - From, Pen.Width), color);
        return;
    }
    Qt::PenStyle st = Qt::DashLine;
    switch (Pen.Style) {
    case TPenStyle::psDot: st = Qt::DotLine; break;
    case TPenStyle::psDashDot: st = Qt::DashDotLine; break;
    case TPenStyle::psDashDotDot: st = Qt::DashDotDotLine; break;
    default: break;
    }
    QPen qp(color, Pen.Width, st, Qt::FlatCap, Qt::MiterJoin);
    p.save();
    p.setPen(qp);
    const double mid = At + Pen.Width / 2.0;
    if (Vertical)
        p.drawLine(QPointF(mid, From), QPointF(mid, To));
    else
        p.drawLine(QPointF(From, mid), QPointF(To, mid));
    p.restore();
}

// Where a line of width W lies after a cell ending at End, in a line space
// of E: centred, an own pen shifted as the grid shifts it.
int ssDBGridLineStart(int End, int E, int W, bool Own)
{
    // For a cell ending at 100 and a line space of 1, a plain line of 1 starts at 100. An own pen
    // of 3 starts at 98 and covers 98 to 100, so it grows back into its cell and not into the next
    // one.
    int c = End + E / 2;
    if (Own && W < E)
        c += (E - W) / 2 + ((W > 1 && (E - W) % 2) ? 1 : 0);
    else if (Own && W > E)
        c -= (W - E) / 2 + ((W > 2 && (W - E) % 2) ? 1 : 0);
    return c - W / 2;
}
} // namespace

void TssDBGrid::PaintAreaLines(const std::vector<TPaintLine>& Cols, const std::vector<TPaintLine>& Rows, TColor HorzColor,
                               TColor VertColor)
{
    QPainter* p = Canvas().Painter();
    if (!p || Cols.empty() || Rows.empty())
        return;
    const int EH = AxisInfo(true).EffectiveLineWidth, EV = AxisInfo(false).EffectiveLineWidth;
    const int left = Cols.front().Pos, top = Rows.front().Pos;
    // The lines of one direction also cross the line space after the last cell, so that the
    // corners are filled.
    const int right = Cols.back().Pos + Cols.back().Extent + EH;
    const int bottom = Rows.back().Pos + Rows.back().Extent + EV;
    if (FOptions.Contains(dgColLines)) {
        for (const TPaintLine& c : Cols) {
            if (c.Extent <= 0)
                continue;
            const TPen* own = FColInfo.Line(c.Index);
            TPen pen = own ? *own : TPen{VertColor, GridLineWidth(), TPenStyle::psSolid};
            // A pen wider than its cell would cover the cell before it too, so it is drawn at the
            // usual line width.
            if (own && c.Extent < pen.Width)
                pen.Width = GridLineWidth();
            ssDBGridPaintPenLine(*p, pen, true, ssDBGridLineStart(c.Pos + c.Extent, EH, pen.Width, own), top, bottom);
        }
    }
    if (FOptions.Contains(dgRowLines)) {
        for (const TPaintLine& r : Rows) {
            if (r.Extent <= 0)
                continue;
            const TPen* own = FRowInfo.Line(r.Index);
            TPen pen = own ? *own : TPen{HorzColor, GridLineWidth(), TPenStyle::psSolid};
            if (own && r.Extent < pen.Width)
                pen.Width = GridLineWidth();
            ssDBGridPaintPenLine(*p, pen, false, ssDBGridLineStart(r.Pos + r.Extent, EV, pen.Width, own), left, right);
        }
    }
}

void TssDBGrid::PaintAreaCells(const std::vector<TPaintLine>& Cols, const std::vector<TPaintLine>& Rows, TColor AreaColor,
                               bool Fixed)
{
    QPainter* p = Canvas().Painter();
    if (!p)
        return;
    const int E = GridLineWidth();
    const bool active = IsActiveControl();
    const TGridRect sel = Selection();
    for (const TPaintLine& r : Rows) {
        if (r.Extent <= 0)
            continue;
        const TPen* rowPen = FRowInfo.Line(r.Index);
        for (const TPaintLine& c : Cols) {
            if (c.Extent <= 0)
                continue;
            // The cell ends where the line after it begins.
            TRect where(c.Pos, r.Pos, c.Pos + c.Extent, r.Pos + r.Extent);
            const TPen* colPen = FColInfo.Line(c.Index);
            // The column was widened by the pen's extra, and that room is given back to the line
            // here. A cell from 0 to 82 with a pen of 3 and a line of 1 is filled up to 80.
            if (colPen && FOptions.Contains(dgColLines))
                where.Right = c.Pos + c.Extent + E - colPen->Width;
            if (rowPen && FOptions.Contains(dgRowLines))
                where.Bottom = r.Pos + r.Extent + E - rowPen->Width;
            if (where.Right <= where.Left || where.Bottom <= where.Top)
                continue;
            TGridDrawState state;
            if (Fixed)
                state << gdFixed;
            // Focus and selection go by the grid row, while the pens above go by the absolute row;
            // the two differ as soon as the grid has scrolled.
            const bool focused = !Fixed && active && c.Index == Col() && r.GridRow == Row();
            if (focused)
                state << gdFocused;
            if (!Fixed && c.Index >= sel.Left && c.Index <= sel.Right && r.GridRow >= sel.Top && r.GridRow <= sel.Bottom)
                state << gdSelected;
            if (focused && FOptions.Contains(dgEditing) && EditorMode()) {
                // The editor covers the bottom of the cell: only its colour.
                Canvas().Brush.Color = EditorFillColor();
                Canvas().Brush.Style = TBrushStyle::bsSolid;
                Canvas().FillRect(where);
                continue;
            }
            // Font and brush are set afresh for every cell, because drawing the cell before may
            // have changed them.
            Canvas().Font = Font();
            Canvas().Brush.Style = TBrushStyle::bsSolid;
            Canvas().Brush.Color = AreaColor;
            Canvas().FillRect(where);
            p->save();
            DrawCell(c.Index, r.GridRow, where, state);
            p->restore();
            if (Fixed)
                PaintFixedEdges(c, r, where);
        }
    }
}

void TssDBGrid::Paint()
{
    if (!Smooth() || !Canvas().Painter()) {
        TssVirtualDBGrid::Paint();
        PaintFixedLineColor();
        return;
    }
    QPainter& p = *Canvas().Painter();
    TColor cellColor = Color();
    // On a silver background silver lines would not show, so they become gray.
    TColor lineColor = ColorToRGB(cellColor) == clSilver ? clGray : clSilver;
    TColor fixedLineColor = FUseFixedLineColor ? FFixedLineColor : clBlack;
    TColor fixedColor = FixedColor();
    // Under a custom style that paints the client, the style's colours of
    // normal and fixed cells stand in for the grid's own.
    if (StyledClient()) {
        const QPalette& pal = palette();
        lineColor = QColorToColor(pal.color(QPalette::Mid));
        cellColor = QColorToColor(pal.color(QPalette::Base));
        fixedLineColor = QColorToColor(pal.color(QPalette::Dark));
        fixedColor = QColorToColor(pal.color(QPalette::Button));
    }
    const TAxisInfo h = AxisInfo(true), v = AxisInfo(false);
    p.fillRect(QRect(0, 0, ClientWidth(), ClientHeight()), ColorToQColor(cellColor));

    const std::vector<TPaintLine> fixedCols = PaintCols(true), cols = PaintCols(false);
    const std::vector<TPaintLine> titleRows = PaintRows(true), rows = PaintRows(false);
    const bool anyLines = h.EffectiveLineWidth > 0 || v.EffectiveLineWidth > 0;
    if (anyLines || FOptions.Contains(dgColLines) || FOptions.Contains(dgRowLines)) {
        // Lines go first and cells over them. This works because each cell's rectangle stops where
        // its own line begins.
        PaintAreaLines(cols, rows, lineColor, lineColor);
        if (anyLines) {
            PaintAreaLines(fixedCols, titleRows, fixedLineColor, fixedLineColor);
            PaintAreaLines(cols, titleRows, fixedLineColor, fixedLineColor);
            PaintAreaLines(fixedCols, rows, fixedLineColor, fixedLineColor);
        }
    }
    PaintAreaCells(fixedCols, titleRows, fixedColor, true);
    PaintAreaCells(cols, titleRows, fixedColor, true);
    PaintAreaCells(fixedCols, rows, fixedColor, true);
    PaintAreaCells(cols, rows, cellColor, false);
    // Title fills must not cover the title lines.
    if (anyLines) {
        PaintAreaLines(fixedCols, titleRows, fixedLineColor, fixedLineColor);
        PaintAreaLines(cols, titleRows, fixedLineColor, fixedLineColor);
    }
    // A selected row shows the focus around the whole selection.
    if (FOptions.Contains(dgRowSelect) && GridOrEditorFocused() && !cols.empty()) {
        const TGridRect sel = Selection();
        int top = -1, low = -1;
        // The selection may reach beyond the window, so the frame is taken from the first and the
        // last selected rows that are really painted.
        for (const TPaintLine& r : rows)
            if (r.Extent > 0 && r.GridRow >= sel.Top && r.GridRow <= sel.Bottom) {
                if (top < 0)
                    top = r.Pos;
                low = r.Pos + r.Extent;
            }
        if (top >= 0) {
            const int left = cols.front().Pos;
            const int rightEdge = std::min(h.GridBoundary, cols.back().Pos + cols.back().Extent);
            Canvas().DrawFocusRect(TRect(left, top, rightEdge, low));
        }
    }
    // What lies right of and below the cells.
    int right = h.FixedBoundary, bottom = v.FixedBoundary;
    if (!cols.empty())
        right = std::min(h.GridBoundary, cols.back().Pos + cols.back().Extent + h.EffectiveLineWidth);
    if (!rows.empty())
        bottom = rows.back().Pos + rows.back().Extent + v.EffectiveLineWidth;
    if (right < ClientWidth())
        p.fillRect(QRect(right, 0, ClientWidth() - right, ClientHeight()), ColorToQColor(cellColor));
    // Stops at right, since the fill before it has already covered everything beyond for the full
    // height.
    if (bottom < ClientHeight())
        p.fillRect(QRect(0, bottom, right, ClientHeight() - bottom), ColorToQColor(cellColor));
}

// Repaints the lines of the indicator column and the title row over the base grid's picture, for
// the road where the smooth painting does not run.
void TssDBGrid::PaintFixedLineColor()
{
    QPainter* p = Canvas().Painter();
    if (!p || !FUseFixedLineColor || TStyleManager::IsCustomStyleActive()
        || !(FOptions.Contains(dgColLines) || FOptions.Contains(dgRowLines)))
        return;
    const int E = GridLineWidth();
    const int d = E / 2;
    // With both kinds of line on, the horizontal one runs on through the corner: for a cell ending
    // at 50 and a line of 1 it goes to 51.
    const int e = FOptions.Contains(dgColLines) && FOptions.Contains(dgRowLines) ? E : 0;
    const TPen pen{FFixedLineColor, E, TPenStyle::psSolid};
    auto one = [&](int c, int r) {
        const TRect rc = CellRect(c, r);
        if (rc.Right <= rc.Left || rc.Bottom <= rc.Top)
            return;
        if (FOptions.Contains(dgColLines))
            ssDBGridPaintPenLine(*p, pen, true, rc.Right + d - E / 2, rc.Top, rc.Bottom);
        if (FOptions.Contains(dgRowLines))
            ssDBGridPaintPenLine(*p, pen, false, rc.Bottom + d - E / 2, rc.Left, rc.Right + e);
    };
    for (int c = 0; c < FIndicatorOffset; ++c)
        for (int r = 0; r < RowCount(); ++r)
            one(c, r);
    for (int r = 0; r < T(); ++r)
        for (int c = LeftCol(); c < ColCount(); ++c)
            one(c, r);
}

void TssDBGrid::DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState)
{
    if (!Smooth()) {
        TssVirtualDBGrid::DrawCell(ACol, ARow, ARect, AState);
        return;
    }
    // Without 3-D the base cell fills the whole rectangle and draws no
    // edges: exactly what the smooth paint wants before its own edges.
    const bool saved = FFixedCell3D;
    FFixedCell3D = false;
    try {
        TssVirtualDBGrid::DrawCell(ACol, ARow, ARect, AState);
    } catch (...) {
        FFixedCell3D = saved;
        throw;
    }
    FFixedCell3D = saved;
}

bool TssDBGrid::StyledClient() const
{
    return TStyleManager::IsCustomStyleActive() && StyleElements().Contains(seClient);
}

void TssDBGrid::PaintFixedEdges(const TPaintLine& C, const TPaintLine& R, TRect Where)
{
    QPainter* p = Canvas().Painter();
    const bool cols = FOptions.Contains(dgColLines), rows = FOptions.Contains(dgRowLines);
    if (!p || !Ctl3D || !FFixedCell3D || !(cols || rows) || StyledClient())
        return;
    // A pen of width 0 takes the line away, and the edge along it with it.
    auto zero = [](const TPen* pen) { return pen && pen->Width == 0; };
    const bool right = cols && !zero(FColInfo.Line(C.Index));
    // The left and top edges depend on the line of the neighbour before. For index 0 the store is
    // asked for -1 and answers null, which counts as a line, so the edge is drawn.
    const bool left = cols && !zero(FColInfo.Line(C.Index - 1));
    const bool bottom = rows && !zero(FRowInfo.Line(R.Index));
    const bool top = rows && !zero(FRowInfo.Line(R.Index - 1));
    const int E = GridLineWidth();
    if (!right)
        Where.Right += E;
    else if (!bottom)
        Where.Bottom += E;
    const QColor hi = ColorToQColor(clBtnHighlight), sh = ColorToQColor(clBtnShadow);
    if (right)
        p->fillRect(QRect(Where.Right - 1, Where.Top, 1, Where.Height()), sh);
    if (bottom)
        p->fillRect(QRect(Where.Left, Where.Bottom - 1, Where.Width(), 1), sh);
    if (left)
        p->fillRect(QRect(Where.Left, Where.Top, 1, Where.Height()), hi);
    if (top)
        p->fillRect(QRect(Where.Left, Where.Top, Where.Width(), 1), hi);
}

// ---- the cell editor ----

TssInplaceEdit* TssDBGrid::CreateEditor()
{
    // The grid makes its editor once: the kind chosen now stays.
    if (FSmoothScroll)
        return new TssDBGridInplaceEdit(this, this);
    return TssVirtualDBGrid::CreateEditor();
}

// The cell as the smooth painting fills it, without the room its line pens take, so that the
// editor does not cover them.
TRect TssDBGrid::EditorCellRect() const
{
    TRect r = CellRect(Col(), Row());
    if (!Smooth() || r.Width() <= 0 || r.Height() <= 0)
        return r;
    const int G = GridLineWidth();
    if (const TPen* pen = FColInfo.Line(Col())) {
        // A fully visible column of 82 with a pen of 3 and a line of 1 loses 2 pixels. In a column
        // cut off by the window the edge is reckoned from the full width instead, as the wide line
        // lies at the true end and not at the cut.
        if (r.Width() == ColWidths(Col()) || pen->Width < G)
            r.Right += G - pen->Width;
        else
            r.Right = r.Left + ColWidths(Col()) + G - pen->Width;
    }
    // Turns the grid row into the absolute one: row 3 under top row 6 with titles is 3 + 6 - 1 =
    // 8.
    if (const TPen* pen = FRowInfo.Line(Row() + FTopRow - T())) {
        if (r.Height() == RowHeights(Row()) || pen->Width < G)
            r.Bottom += G - pen->Width;
        else
            r.Bottom = r.Top + RowHeights(Row()) + G - pen->Width;
    }
    return r;
}

void TssDBGridInplaceEdit::BoundsChanged()
{
    TssInplaceEdit::BoundsChanged();
    auto* g = dynamic_cast<TssDBGrid*>(Grid());
    if (!g || !isVisible())
        return;
    const TRect r = g->EditorCellRect();
    const int h = std::abs(Font().Height());
    const QPoint o = g->ClientOrigin();
    // Only a strip at the bottom of the cell is used, where WriteText() puts the text. With a font
    // height of 16 and a cell ending at 40 it starts at 22 and is 18 high.
    setGeometry(o.x() + r.Left, o.y() + r.Bottom - h - 2, std::max(0, r.Width() - 1), h + 2);
    ScrollCaret();
}

void TssDBGridInplaceEdit::KeyDown(Word& Key, TShiftState Shift)
{
    if (Key == VK_RETURN) {
        if (auto* g = dynamic_cast<TssDBGrid*>(Grid())) {
            const TRect r = g->EditorCellRect();
            const QPoint o = g->ClientOrigin();
            // On Enter the editor is spread from its strip over the whole cell before the base
            // class handles the key.
            setGeometry(o.x() + r.Left, o.y() + r.Top, r.Width(), r.Height());
        }
    }
    TssInplaceEdit::KeyDown(Key, Shift);
}

void TssDBGrid::HandleMouseMove(TShiftState Shift, int X, int Y)
{
    // With a single column in view, a drag past the right edge is held at the last pixel of the
    // client area, so the sizing line stays within the grid.
    if (GridState() == TGridState::gsColSizing && VisibleColCount() <= 1 && X >= ClientWidth())
        X = ClientWidth() - 1;
    TssVirtualDBGrid::HandleMouseMove(Shift, X, Y);
}
