#include "controls/ssDBGrid.h"

#include "platform/db/DataSource.h"
#include "platform/db/FDQuery.h"

#include <algorithm>
#include <cstdlib>

// ---- stores ----

void TssDBGridColInfo::SetCount(int n)
{
    FList.resize(static_cast<std::size_t>(std::max(0, n)));
}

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
    return (p && p->Width >= 2) ? p->Width - 1 : 0;
}
} // namespace

TssDBGrid::TssDBGrid(TComponent* AOwner, QWidget* parent) : TssVirtualDBGrid(AOwner, parent)
{
    FColInfo.SetCount(ColCount());
    FRowInfo.SetCount(RowCount());
    FTopRow = FTitleOffset;
}

TssDBGrid::~TssDBGrid() = default;

bool TssDBGrid::Smooth() const
{
    return FSmoothScroll && FDataLink->Active() && FDataLink->DataSet() && FDataLink->DataSet()->Active();
}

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

int TssDBGrid::CurrentRecordNumber()
{
    TFDQuery* ds = FDataLink->DataSet();
    if (!ds || !ds->Active())
        return -1;
    // Our datasets hold every row and number them: they are sequenced.
    return std::max(ds->RecNo(), 1);
}

void TssDBGrid::CheckEligibility()
{
    TFDQuery* ds = FDataLink->DataSet();
    if (!ds || !ds->Active())
        return;
    // Every dataset of this layer fetches all its rows and numbers them.
    FSmoothScroll = true;
}

void TssDBGrid::RaiseRowStore()
{
    if (FRowInfo.Count() < RowCount())
        FRowInfo.SetCount(RowCount());
}

void TssDBGrid::SyncRecords()
{
    TFDQuery* ds = FDataLink->DataSet();
    FRecordNumber = std::max(ds->RecNo(), 1);
    FRowInfo.SetCount(ds->RecordCount() + T());
    RaiseRowStore();
}

int TssDBGrid::LargestTopRow() const
{
    return std::max(static_cast<int>(FTitleOffset), FRowInfo.Count() - V());
}

bool TssDBGrid::UpdateMaxRowLine()
{
    if (!FSmoothScroll || !FOptions.Contains(dgRowLines))
        return false;
    const int old = FMaxRowLine;
    FMaxRowLine = FRowInfo.MaxLineWidth();
    if (FDefaultRowHeights != 0)
        SetDefaultRowHeight(FMaxRowLine < 2 ? FDefaultRowHeights : FDefaultRowHeights + FMaxRowLine - 1);
    return old != FMaxRowLine;
}

void TssDBGrid::SetDefaultWidthsFromColumns(bool FromDefaults)
{
    FColInfo.SetCount(ColCount());
    TDataSource* src = DataSource();
    auto saved = src ? src->OnDataChange : nullptr;
    if (src)
        src->OnDataChange = nullptr;
    const bool savedFlag = bIsColWidthsChanged;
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
        FTitleOffset = FOptions.Contains(dgTitles) ? 1 : 0;
        FIndicatorOffset = FOptions.Contains(dgIndicator) ? 1 : 0;
        FTopRow = FTitleOffset;
    }
    const int before = DefaultRowHeight();
    TssVirtualDBGrid::LayoutChanged();
    // A new layout works the default height out afresh; widen that one.
    if (DefaultRowHeight() != before || FDefaultRowHeights == 0)
        FDefaultRowHeights = DefaultRowHeight();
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
    if (!Value || !FSmoothScroll) {
        TssVirtualDBGrid::LinkActive(Value);
        UpdateRowCount();
        return;
    }
    bIsActiveChanged = true;
    try {
        TssVirtualDBGrid::LinkActive(Value);
    } catch (...) {
        bIsActiveChanged = false;
        throw;
    }
    bIsActiveChanged = false;
    FDefaultRowHeights = TextHeightIn(Font(), QStringLiteral("Wg")) + 3 + (FOptions.Contains(dgRowLines) ? 1 : 0);
    FTitleOffset = FOptions.Contains(dgTitles) ? 1 : 0;
    FIndicatorOffset = FOptions.Contains(dgIndicator) ? 1 : 0;
    FRecordNumber = 1;
    FTopRow = T();
    TFDQuery* ds = FDataLink->DataSet();
    if (ds && ds->Active()) {
        SyncRecords();
        SetDefaultWidthsFromColumns(FColumns->State() != TDBGridColumnsState::csCustomized);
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
    if (oldT != FTitleOffset && ds && ds->Active() && FSmoothScroll)
        FTopRow = CurrentRecordNumber() - FDataLink->ActiveRecord() - (T() ^ 1);
}

void TssDBGrid::DataChanged()
{
    if (!Smooth() || bIsSetRecordNumber || bIsColWidthsChanged) {
        TssVirtualDBGrid::DataChanged();
        return;
    }
    TFDQuery* ds = FDataLink->DataSet();
    UpdateRowCount();
    UpdateActive();
    InvalidateEditor();
    if (ds->Bof()) {
        FRecordNumber = 1;
        FTopRow = T();
        FRowInfo.SetCount(std::max(FRowInfo.Count(), ds->RecordCount() + T()));
        RaiseRowStore();
    } else if (ds->Eof()) {
        FRowInfo.SetCount(std::max(FRowInfo.Count(), ds->RecordCount() + T()));
        RaiseRowStore();
        FTopRow = LargestTopRow();
        FRecordNumber = FDataLink->ActiveRecord() + FTopRow + (T() ^ 1);
    } else if (DataSetState(ds) == TDataSetState::dsInsert) {
        FRowInfo.SetCount(FRowInfo.Count() + 1);
    } else {
        SyncRecords();
        FTopRow = CurrentRecordNumber() - FDataLink->ActiveRecord() - (T() ^ 1);
    }
    UpdateScrollBar();
    InvalidateGrid();
}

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
        else
            FTopRow = CurrentRecordNumber() - FDataLink->ActiveRecord() - (T() ^ 1);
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
    SetVertScroll(1, FRowInfo.Count() + V() - T() - 1, V(), pos);
}

void TssDBGrid::MoveToRecordNumber(int N)
{
    TFDQuery* ds = FDataLink->DataSet();
    if (!ds || !ds->Active())
        return;
    // A numbered dataset goes straight to the record.
    ds->SetRecNo(N);
}

void TssDBGrid::PageMove(bool Down)
{
    TFDQuery* ds = FDataLink->DataSet();
    const int A = FDataLink->ActiveRecord();
    BeginUpdate();
    try {
        FDataLink->MoveBy(Down ? 2 * V() - A - 2 : 1 - A - V());
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    if (!ds->Bof() && !ds->Eof()) {
        // The record on the old row becomes the current one, silently, so
        // that the next page starts from it.
        TDataSetLinks::Of(ds)->SilentGoto(FDataLink->FirstRecNo() + A);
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
    if (!FScrollAllRow || (Key != VK_PRIOR && Key != VK_NEXT) || Shift.Contains(ssCtrl)) {
        TssVirtualDBGrid::KeyDown(Key, Shift);
        return;
    }
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
    if (!FDataLink->Active() || !CanGridAcceptKey(Key, Shift))
        return;
    if (Key == VK_PRIOR || Key == VK_NEXT) {
        SelectedRows()->Clear();
        PageMove(Key == VK_NEXT);
    }
}

bool TssDBGrid::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    bool handled = false;
    if (OnMouseWheel)
        OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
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
    if (ds && ds->Active()) {
        if (Smooth())
            VScroll(TssVScrollCode::LineDown);
        else
            FDataLink->MoveBy(1);
    }
    return handled;
}

bool TssDBGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    bool handled = true;
    if (OnMouseWheelUp)
        OnMouseWheelUp(this, Shift, MousePos, handled);
    TFDQuery* ds = FDataLink->DataSet();
    if (ds && ds->Active()) {
        if (Smooth())
            VScroll(TssVScrollCode::LineUp);
        else
            FDataLink->MoveBy(-1);
    }
    return handled;
}

void TssDBGrid::ColWidthsChanged()
{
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
    FColInfo.SetCount(std::max(FColInfo.Count(), ColCount()));
    for (int c = FIndicatorOffset; c < ColCount(); ++c)
        FColInfo.SetDefaultWidths(c, ColWidths(c) - ssDBGridPenExtra(FColInfo.Line(c)));
}

TPen TssDBGrid::GetColLineProp(int Index) const
{
    const TPen* p = FColInfo.Line(Index);
    return p ? *p : DefLine();
}

void TssDBGrid::SetColLine(int Index, const TPen& Value)
{
    if (Index < 0 || Index >= ColCount() || !FSmoothScroll)
        return;
    FColInfo.SetCount(std::max(FColInfo.Count(), ColCount()));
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
        SetColWidths(Index, FColInfo.DefaultWidths(Index) + ssDBGridPenExtra(FColInfo.Line(Index)));
        bIsColWidthsChanged = savedFlag;
        if (src)
            src->OnDataChange = saved;
    }
    InvalidateGrid();
}

TPen TssDBGrid::GetRowLineProp(int Index) const
{
    const TPen* p = FRowInfo.Line(Index);
    return p ? *p : DefLine();
}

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
    if (UpdateMaxRowLine() && ds && ds->Active()) {
        UpdateRowCount();
        UpdateScrollBar();
        FTopRow = CurrentRecordNumber() - FDataLink->ActiveRecord() - (T() ^ 1);
    }
}
