#include "controls/ssVirDBGrid.h"

#include "controls/ssMessageDialog.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Themes.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

QString ssDBGridMsg::DeleteRecord() { return QStringLiteral("レコードを削除しますか？"); }
QString ssDBGridMsg::DeleteMultiRecords() { return QStringLiteral("選択されたレコードをすべて削除してよいですか？"); }

void ssDrawIndicatorGlyph(TCanvas& Canvas, int Index, int X, int Y)
{
    QPainter* p = Canvas.Painter();
    if (!p)
        return;
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setPen(Qt::black);
    p->setBrush(Qt::black);
    const int cy = Y + ssIndicatorGlyphHeight / 2;
    switch (Index) {
    case 0: // a solid triangle pointing right: the current record
        for (int i = 0; i < 5; ++i)
            p->drawLine(X + 1 + i, cy - (4 - i), X + 1 + i, cy + (4 - i));
        break;
    case 1: // an I-beam: the record being edited
        p->drawLine(X + 1, Y + 1, X + 5, Y + 1);
        p->drawLine(X + 3, Y + 1, X + 3, Y + 9);
        p->drawLine(X + 1, Y + 9, X + 5, Y + 9);
        break;
    case 2: // a star: the record being inserted
        p->drawLine(X + 3, cy - 3, X + 3, cy + 3);
        p->drawLine(X, cy, X + 6, cy);
        p->drawLine(X + 1, cy - 2, X + 5, cy + 2);
        p->drawLine(X + 1, cy + 2, X + 5, cy - 2);
        break;
    case 3: // a filled dot: a selected record
        p->drawEllipse(QRect(X + 1, cy - 2, 4, 4));
        break;
    case 4: // a triangle outline with a dot: current and selected
        p->setBrush(Qt::NoBrush);
        p->drawLine(X + 1, cy - 4, X + 1, cy + 4);
        p->drawLine(X + 1, cy - 4, X + 5, cy);
        p->drawLine(X + 1, cy + 4, X + 5, cy);
        p->drawPoint(X + 2, cy);
        p->drawPoint(X + 3, cy);
        break;
    default:
        break;
    }
    p->restore();
}

// ---- TssCustomDBGrid ----

TssCustomDBGrid::TssCustomDBGrid(TComponent* AOwner, QWidget* parent) : TssCustomGrid(AOwner, parent)
{
    FOptions = TDBGridOptions{dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgConfirmDelete, dgCancelOnExit};
    // A Korean input method composes inside the cell: the editor stays open.
    if (QLocale().language() == QLocale::Korean)
        FOptions << dgAlwaysShowEditor;
    TssCustomGrid::SetOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goColSizing, goColMoving, goEditing, goTabs});
    SetScrollBars(TScrollStyle::ssHorizontal);
    FColumns = CreateColumns();
    FDataLink = std::make_unique<TssGridDataLink>(this);
    FBookmarks = std::make_unique<TssBookmarkList>(this);
    SetRowCount(2);
    SetColCount(2);
    FTitleFont = Font();
    SetColor(clWindow);
    SetGridOptionsFromDB();
    HideEditor();
}

TssCustomDBGrid::~TssCustomDBGrid()
{
    // The link goes first: a dataset event must not reach a half-gone grid.
    // Emptying the layout moves the current cell off the columns that go;
    // a grid on its way out tells no screen of that move.
    OnColExit = nullptr;
    OnColEnter = nullptr;
    OnExitCell = nullptr;
    OnEnterCell = nullptr;
    FDataLink->SetDataSource(nullptr);
    FDataLink.reset();
    FColumns.reset();
}

std::unique_ptr<TssDBGridColumns> TssCustomDBGrid::CreateColumns()
{
    return std::make_unique<TssDBGridColumns>(this);
}

TDataSource* TssCustomDBGrid::DataSource() const
{
    return FDataLink->DataSource();
}

void TssCustomDBGrid::SetDataSource(TDataSource* Value)
{
    if (Value == FDataLink->DataSource())
        return;
    FBookmarks->Clear();
    FDataLink->SetDataSource(Value);
    // A source without a dataset (or closed) still re-runs the layout.
    if (!FDataLink->Active())
        LinkActive(false);
}

void TssCustomDBGrid::SetGridOptionsFromDB()
{
    TGridOptions g;
    if (FOptions.Contains(dgColLines))
        g << goFixedVertLine << goVertLine;
    if (FOptions.Contains(dgRowLines))
        g << goFixedHorzLine << goHorzLine;
    if (FOptions.Contains(dgColumnResize))
        g << goColSizing << goColMoving;
    if (FOptions.Contains(dgTabs))
        g << goTabs;
    if (FOptions.Contains(dgRowSelect))
        g << goRowSelect;
    else {
        if (FOptions.Contains(dgEditing))
            g << goEditing;
        if (FOptions.Contains(dgAlwaysShowEditor))
            g << goAlwaysShowEditor;
    }
    TssCustomGrid::SetOptions(g);
}

void TssCustomDBGrid::SetOptions(TDBGridOptions Value)
{
    if (Value == FOptions)
        return;
    if (Value.Contains(dgRowSelect))
        Value >> dgEditing >> dgAlwaysShowEditor;
    const TDBGridOptions old = FOptions;
    FOptions = Value;
    SetGridOptionsFromDB();
    if (old.Contains(dgMultiSelect) && !Value.Contains(dgMultiSelect))
        FBookmarks->Clear();
    const TDBGridOption layoutOptions[] = {dgEditing, dgAlwaysShowEditor, dgTitles, dgIndicator, dgColLines, dgRowLines, dgRowSelect, dgAlwaysShowSelection};
    for (TDBGridOption o : layoutOptions)
        if (old.Contains(o) != Value.Contains(o)) {
            LayoutChanged();
            break;
        }
}

void TssCustomDBGrid::SetReadOnly(bool Value)
{
    FReadOnly = Value;
    SetColumnAttributes();
}

void TssCustomDBGrid::SetTitleFont(const TFont& Value)
{
    FTitleFont = Value;
    if (!FSelfChangingTitleFont)
        ParentFont = false;
    for (int i = 0; i < FColumns->Count(); ++i)
        FColumns->Items(i)->RefreshDefaultFont();
    if (FOptions.Contains(dgTitles))
        LayoutChanged();
}

void TssCustomDBGrid::SetFont(const TFont& f)
{
    TssCustomGrid::SetFont(f);
    if (ParentFont) {
        FSelfChangingTitleFont = true;
        SetTitleFont(f);
        FSelfChangingTitleFont = false;
        ParentFont = true;
    }
    for (int i = 0; i < FColumns->Count(); ++i)
        FColumns->Items(i)->RefreshDefaultFont();
    LayoutChanged();
}

void TssCustomDBGrid::SetFixedCell3D(bool Value)
{
    if (Value == FFixedCell3D)
        return;
    FFixedCell3D = Value;
    InvalidateGrid();
}

int TssCustomDBGrid::AverageCharWidth(const TFont& f)
{
    return QFontMetrics(f.ToQFont()).averageCharWidth();
}

int TssCustomDBGrid::TextWidthIn(const TFont& f, const QString& s) const
{
    return QFontMetrics(f.ToQFont()).horizontalAdvance(s);
}

int TssCustomDBGrid::TextHeightIn(const TFont& f, const QString& s) const
{
    return QFontMetrics(f.ToQFont()).boundingRect(s).height();
}

// -- layout --

void TssCustomDBGrid::BeginLayout()
{
    BeginUpdate();
    if (FLayoutLock == 0)
        FColumns->BeginUpdate();
    ++FLayoutLock;
}

void TssCustomDBGrid::EndLayout()
{
    if (FLayoutLock == 0)
        return;
    --FLayoutLock;
    if (FLayoutLock == 0) {
        try {
            InternalLayout();
        } catch (...) {
            // The collection's pending notice is not replayed: the layout
            // that just ran was the notice.
            while (FColumns->UpdateCount() > 0)
                FColumns->EndUpdate();
            EndUpdate();
            throw;
        }
        while (FColumns->UpdateCount() > 0)
            FColumns->EndUpdate();
    }
    EndUpdate();
}

void TssCustomDBGrid::CancelLayout()
{
    if (FLayoutLock == 0)
        return;
    if (--FLayoutLock == 0)
        while (FColumns->UpdateCount() > 0)
            FColumns->EndUpdate();
    EndUpdate();
}

void TssCustomDBGrid::EndUpdate()
{
    if (FUpdateLock > 0)
        --FUpdateLock;
}

void TssCustomDBGrid::LayoutChanged()
{
    if (FUpdateLock > 0 || FLayoutLock > 0)
        return;
    // The columns' own notices while laying out are part of this layout.
    FLayoutLock = 1;
    ++FUpdateLock;
    FColumns->BeginUpdate();
    EndLayout();
}

void TssCustomDBGrid::DefineFieldMap()
{
    if (FColumns->State() == TDBGridColumnsState::csCustomized) {
        // Customised columns name fields that need not exist: a missing
        // one maps to -1 and shows nothing.
        FDataLink->SetSparseMap(true);
        for (int i = 0; i < FColumns->Count(); ++i)
            FDataLink->AddMapping(FColumns->Items(i)->FieldName());
    } else {
        FDataLink->SetSparseMap(false);
        // The visible fields in the order they are shown (a moved default
        // column moved its field there).
        for (TField* f : FieldsInDisplayOrder(FDataLink->DataSet()))
            if (FieldDisplay(f).Visible)
                FDataLink->AddMapping(f->GetFieldName());
    }
}

void TssCustomDBGrid::InternalLayout()
{
    // 2. Default columns after a customised one do not mix: they go.
    bool sawDefault = false;
    bool mixed = false;
    for (int i = 0; i < FColumns->Count(); ++i) {
        if (!FColumns->Items(i)->Stored())
            sawDefault = true;
        else if (sawDefault)
            mixed = true;
    }
    if (mixed)
        for (int i = FColumns->Count() - 1; i >= 0; --i)
            if (!FColumns->Items(i)->Stored())
                FColumns->FItems.erase(FColumns->FItems.begin() + i);

    // 3. The field map.
    FIndicatorOffset = FOptions.Contains(dgIndicator) ? 1 : 0;
    FDataLink->ClearMapping();
    if (FDataLink->Active())
        DefineFieldMap();

    // 4. Column binding.
    if (FColumns->State() == TDBGridColumnsState::csCustomized) {
        for (int i = 0; i < FColumns->Count(); ++i)
            FColumns->Items(i)->FField = nullptr;
    } else {
        if (FDataLink->Active()) {
            TFDQuery* ds = FDataLink->DataSet();
            // Default columns whose field is still mapped are kept (with
            // what was assigned to them); the others go.
            for (int i = FColumns->Count() - 1; i >= 0; --i) {
                TssColumn* c = FColumns->Items(i);
                TField* f = ds->FindField(c->FieldName());
                bool mapped = false;
                for (int k = 0; f && k < FDataLink->FieldCount(); ++k)
                    if (FDataLink->FieldIndex(k) == f->Index())
                        mapped = true;
                if (!mapped)
                    FColumns->FItems.erase(FColumns->FItems.begin() + i);
            }
            for (int k = 0; k < FDataLink->FieldCount(); ++k) {
                TField* f = FDataLink->Fields(k);
                int found = -1;
                for (int j = k; j < FColumns->Count(); ++j)
                    if (FColumns->Items(j)->FieldName().compare(f->GetFieldName(), Qt::CaseInsensitive) == 0) {
                        found = j;
                        break;
                    }
                if (found < 0) {
                    auto* c = new TssColumn(FColumns.get());
                    c->SetStored(false);
                    FColumns->FItems.emplace_back(c);
                    found = FColumns->Count() - 1;
                }
                if (found != k) {
                    auto item = std::move(FColumns->FItems[static_cast<std::size_t>(found)]);
                    FColumns->FItems.erase(FColumns->FItems.begin() + found);
                    FColumns->FItems.insert(FColumns->FItems.begin() + k, std::move(item));
                }
                TssColumn* c = FColumns->Items(k);
                c->FField = f;
                c->FFieldName = f->GetFieldName();
            }
        } else {
            FColumns->FItems.clear();
        }
        if (FDataLink->FieldCount() == 0 && FColumns->Count() == 0) {
            auto* c = new TssColumn(FColumns.get());
            c->SetStored(false);
            FColumns->FItems.emplace_back(c);
        }
    }

    // 5. Showing columns, counts.
    FVisibleColumns.clear();
    for (int i = 0; i < FColumns->Count(); ++i)
        if (FColumns->Items(i)->Showing())
            FVisibleColumns.push_back(FColumns->Items(i));
    const int cols = std::max(1, static_cast<int>(FVisibleColumns.size())) + FIndicatorOffset;
    SetColCount(cols);
    SetFixedCols(FIndicatorOffset);
    FTitleOffset = FOptions.Contains(dgTitles) ? 1 : 0;

    // 6. Row count, heights, attributes.
    UpdateRowCount();
    int h = TextHeightIn(Font(), QStringLiteral("Wg")) + 3;
    if (FOptions.Contains(dgRowLines))
        h += GridLineWidth();
    SetDefaultRowHeight(h);
    if (FTitleOffset > 0) {
        int th = 0;
        for (TssColumn* c : FVisibleColumns)
            th = std::max(th, TextHeightIn(c->Title()->Font(), QStringLiteral("Wg")) + 4);
        if (th == 0)
            th = TextHeightIn(FTitleFont, QStringLiteral("Wg")) + 4;
        SetRowHeights(0, th);
    }
    SetColumnAttributes();
    UpdateActive();
    InvalidateGrid();
}

void TssCustomDBGrid::SetColumnAttributes()
{
    for (int i = 0; i < static_cast<int>(FVisibleColumns.size()); ++i) {
        TssColumn* c = FVisibleColumns[static_cast<std::size_t>(i)];
        const int gc = i + FIndicatorOffset;
        if (gc >= ColCount())
            break;
        TField* f = c->Field();
        SetTabStops(gc, c->Showing() && !c->ReadOnly() && FDataLink->Active() && f);
        FUpdateFields = false;
        try {
            SetColWidths(gc, c->Width() < 0 ? 0 : c->Width());
        } catch (...) {
            FUpdateFields = true;
            throw;
        }
        FUpdateFields = true;
    }
    if (FIndicatorOffset > 0)
        SetColWidths(0, 11);
}

void TssCustomDBGrid::UpdateRowCount()
{
    const int oldRows = RowCount();
    if (RowCount() <= FTitleOffset)
        SetRowCount(FTitleOffset + 1);
    SetFixedRows(FTitleOffset);
    TFDQuery* ds = FDataLink->DataSet();
    if (FDataLink->Active() && ds && !ds->IsEmpty()) {
        // Measure how many rows fit, then hold that many records.
        SetRowCount(1000);
        const int visible = std::max(1, VisibleRowCount());
        FDataLink->SetBufferCount(visible);
        SetRowCount(FDataLink->RecordCount() + FTitleOffset);
        if (FOptions.Contains(dgRowSelect))
            SetTopRow(FixedRows());
        UpdateActive();
    } else {
        SetRowCount(FTitleOffset + 1);
    }
    if (oldRows != RowCount())
        InvalidateGrid();
}

void TssCustomDBGrid::resizeEvent(QResizeEvent* e)
{
    TssCustomGrid::resizeEvent(e);
    // The link holds as many records as rows fit: a taller grid fills its
    // new rows, a shorter one lets go of the records it can no longer show
    // (the current one stays in the window), and the bar's page follows.
    if (FUpdateLock == 0) {
        UpdateRowCount();
        UpdateScrollBar();
    }
    InvalidateTitles();
}

void TssCustomDBGrid::SetVertScroll(int Min, int Max, int Page, int Pos)
{
    if (FVertScroll.Min == Min && FVertScroll.Max == Max && FVertScroll.Page == Page && FVertScroll.Pos == Pos)
        return;
    FVertScroll = TVertScroll{Min, Max, Page, Pos};
}

void TssCustomDBGrid::UpdateScrollBar()
{
    if (!FDataLink->Active())
        return;
    TFDQuery* ds = FDataLink->DataSet();
    if (ds->IsSequenced()) {
        // Numbered records: the bar covers them all, a page of the rows in
        // view; a record being inserted has no number yet and keeps the
        // thumb where it was.
        const int visible = VisibleRowCount();
        const int pos = ds->State() == TDataSetState::dsInsert ? FVertScroll.Pos : ds->RecNo();
        SetVertScroll(1, ds->RecordCount() + visible - 1, visible, pos);
    } else {
        // Without numbers the thumb only tells the beginning, the middle
        // and the end.
        SetVertScroll(0, 4, 0, ds->Bof() ? 0 : (ds->Eof() ? 4 : 2));
    }
    WriteVertBar(false);
}

bool TssCustomDBGrid::OwnsVertScrollRange() const
{
    // Asked by the platform grid from its construction on, before the link.
    return FDataLink && FDataLink->Active() && FDataLink->DataSet() && FDataLink->DataSet()->Active();
}

void TssCustomDBGrid::WriteVertBar(bool Acting)
{
    QScrollBar* bar = VertScrollBar();
    const TVertScroll& vs = VertScroll();
    // The bar's maximum is the last position of the thumb, Max − Page + 1
    // of a page-sized range (Max itself without a page): with records
    // counted, the last record number.
    const int max = std::max(vs.Min, vs.Max - std::max(vs.Page - 1, 0));
    {
        const QSignalBlocker block(bar);
        if (bar->minimum() != vs.Min || bar->maximum() != max)
            bar->setRange(vs.Min, max);
        if (bar->pageStep() != std::max(1, vs.Page))
            bar->setPageStep(std::max(1, vs.Page));
        if (bar->singleStep() != 1)
            bar->setSingleStep(1);
        if (bar->value() != vs.Pos)
            bar->setValue(vs.Pos);
        // Inside an action the bar takes its slider position as the value
        // afterwards: put it on the record the move reached.
        if (Acting && !bar->isSliderDown())
            bar->setSliderPosition(vs.Pos);
    }
    // A single record leaves nothing to scroll, as the bar of the system
    // hides itself when the page covers the range.
    ShowVertScrollBar(max > vs.Min);
}

bool TssCustomDBGrid::VertScrollAction(int Action, int Value)
{
    if (!OwnsVertScrollRange())
        return false;
    // The thumb is not followed while it is dragged: the bar keeps it where
    // the user holds it.
    if (Action == QAbstractSlider::SliderMove)
        return true;
    setFocus();
    TFDQuery* ds = FDataLink->DataSet();
    const int visible = VisibleRowCount();
    switch (Action) {
    // An arrow brings the record just outside the window into it.
    case QAbstractSlider::SliderSingleStepSub: FDataLink->MoveBy(-FDataLink->ActiveRecord() - 1); break;
    case QAbstractSlider::SliderSingleStepAdd:
        FDataLink->MoveBy(FDataLink->RecordCount() - FDataLink->ActiveRecord());
        break;
    case QAbstractSlider::SliderPageStepSub: FDataLink->MoveBy(-visible); break;
    case QAbstractSlider::SliderPageStepAdd: FDataLink->MoveBy(visible); break;
    case QAbstractSlider::SliderToMinimum: ds->First(); break;
    case QAbstractSlider::SliderToMaximum: ds->Last(); break;
    case -1: // the thumb let go
        if (ds->IsSequenced()) {
            if (Value <= 1)
                ds->First();
            else if (Value >= ds->RecordCount())
                ds->Last();
            else
                ds->SetRecNo(Value);
        } else {
            switch (Value) {
            case 0: ds->First(); break;
            case 1: FDataLink->MoveBy(-visible); break;
            case 3: FDataLink->MoveBy(visible); break;
            case 4: ds->Last(); break;
            default: break;
            }
        }
        break;
    default: break;
    }
    if (OwnsVertScrollRange())
        WriteVertBar(Action != -1);
    return true;
}

void TssCustomDBGrid::UpdateActive()
{
    if (!FDataLink->Active())
        return;
    const int row = FDataLink->ActiveRecord() + FTitleOffset;
    if (row < RowCount() && row != Row() && row >= FixedRows()) {
        const int col = std::max(Col(), FixedCols());
        MoveCurrent(std::min(col, ColCount() - 1), row, true, false);
    }
    FSelRow = row;
}

void TssCustomDBGrid::DataChanged()
{
    UpdateRowCount();
    UpdateScrollBar();
    UpdateActive();
    InvalidateEditor();
    InvalidateGrid();
}

void TssCustomDBGrid::RunLayoutTail()
{
    UpdateScrollBar();
}

void TssCustomDBGrid::LinkActive(bool Value)
{
    if (!Value)
        HideEditor();
    FBookmarks->LinkActive(Value);
    try {
        LayoutChanged();
    } catch (...) {
        RunLayoutTail();
        throw;
    }
    RunLayoutTail();
    if (Value && FOptions.Contains(dgAlwaysShowEditor))
        ShowEditor();
}

void TssCustomDBGrid::Scroll(int Distance)
{
    InvalidateRow(Row());
    if (FDataLink->ActiveRecord() >= RowCount() - FTitleOffset)
        UpdateRowCount();
    UpdateScrollBar();
    UpdateActive();
    if (Distance != 0) {
        HideEditor();
        InvalidateGrid();
        if (FOptions.Contains(dgAlwaysShowEditor))
            ShowEditor();
    } else if (FOptions.Contains(dgIndicator)) {
        InvalidateCell(0, FSelRow);
    }
}

void TssCustomDBGrid::EditingChanged()
{
    if (FOptions.Contains(dgIndicator))
        InvalidateCell(0, FSelRow);
}

void TssCustomDBGrid::RecordChanged(TField* Field)
{
    if (!FDataLink->Active())
        return;
    if (!Field) {
        InvalidateRow(Row());
    } else {
        for (int i = 0; i < static_cast<int>(FVisibleColumns.size()); ++i)
            if (FVisibleColumns[static_cast<std::size_t>(i)]->Field() == Field)
                InvalidateCell(i + FIndicatorOffset, Row());
    }
    TField* f = SelectedField();
    if (FDefaultDrawing && EditorMode() && f && (!Field || Field == f))
        InvalidateEditor();
}

void TssCustomDBGrid::FocusField(TField* Field, bool& Handled)
{
    SetSelectedField(Field);
    if (SelectedField() == Field && CanFocus()) {
        SetFocus();
        ShowEditor();
        Handled = true;
    }
}

TssColumn* TssCustomDBGrid::ColumnOfGridCol(int ACol) const
{
    const int i = ACol - FIndicatorOffset;
    if (i < 0 || i >= static_cast<int>(FVisibleColumns.size()))
        return nullptr;
    return FVisibleColumns[static_cast<std::size_t>(i)];
}

int TssCustomDBGrid::GridColOfColumn(const TssColumn* c) const
{
    for (int i = 0; i < static_cast<int>(FVisibleColumns.size()); ++i)
        if (FVisibleColumns[static_cast<std::size_t>(i)] == c)
            return i + FIndicatorOffset;
    return -1;
}

void TssCustomDBGrid::InvalidateColumn(TssColumn* Column)
{
    const int gc = GridColOfColumn(Column);
    if (gc >= 0 && gc < ColCount())
        InvalidateCol(gc);
}

void TssCustomDBGrid::InvalidateTitles()
{
    if (FTitleOffset > 0)
        InvalidateRow(0);
}

TField* TssCustomDBGrid::SelectedField()
{
    TssColumn* c = ColumnOfGridCol(Col());
    return c ? c->Field() : nullptr;
}

void TssCustomDBGrid::SetSelectedField(TField* Value)
{
    if (!Value)
        return;
    for (int i = 0; i < static_cast<int>(FVisibleColumns.size()); ++i)
        if (FVisibleColumns[static_cast<std::size_t>(i)]->Field() == Value) {
            MoveCol(i + FIndicatorOffset, 0);
            return;
        }
}

int TssCustomDBGrid::SelectedIndex() const
{
    TssColumn* c = ColumnOfGridCol(Col());
    return c ? c->Index() : -1;
}

void TssCustomDBGrid::SetSelectedIndex(int Value)
{
    if (Value < 0 || Value >= FColumns->Count())
        return;
    const int gc = GridColOfColumn(FColumns->Items(Value));
    if (gc >= 0)
        MoveCol(gc, 0);
}

bool TssCustomDBGrid::ValidFieldIndex(int FieldIndex) const
{
    return FieldIndex >= 0 && FieldIndex < FDataLink->FieldCount() && FDataLink->Fields(FieldIndex) != nullptr;
}

void TssCustomDBGrid::MoveCol(int RawCol, int Direction)
{
    const int col = std::clamp(RawCol + Direction, FixedCols(), ColCount() - 1);
    if (col == Col())
        return;
    // The column notices come with the move itself (SelectCell, EnterCell).
    SetCol(col);
}

// -- notifications --

void TssCustomDBGrid::CellClick(TssColumn* Column)
{
    if (OnCellClick)
        OnCellClick(Column);
}

void TssCustomDBGrid::ColEnter()
{
    if (OnColEnter)
        OnColEnter(this);
}

void TssCustomDBGrid::ColExit()
{
    if (FInColExit)
        return;
    FInColExit = true;
    try {
        if (OnColExit)
            OnColExit(this);
    } catch (...) {
        FInColExit = false;
        throw;
    }
    FInColExit = false;
}

void TssCustomDBGrid::DrawDataCell(const TRect& Rect, TField* Field, TGridDrawState State)
{
    if (OnDrawDataCell)
        OnDrawDataCell(this, Rect, Field, State);
}

void TssCustomDBGrid::DrawColumnCell(const TRect& Rect, int DataCol, TssColumn* Column, TGridDrawState State)
{
    if (OnDrawColumnCell)
        OnDrawColumnCell(this, Rect, DataCol, Column, State);
}

void TssCustomDBGrid::EditButtonClick()
{
    if (OnEditButtonClick)
        OnEditButtonClick(this);
}

void TssCustomDBGrid::TitleClick(TssColumn* Column)
{
    if (OnTitleClick)
        OnTitleClick(Column);
}

// -- drawing --

bool TssCustomDBGrid::HighlightCell(int DataCol, int DataRow, const QString&, TGridDrawState AState)
{
    (void)DataCol;
    (void)DataRow;
    if (FOptions.Contains(dgMultiSelect) && FDataLink->Active()) {
        int index = 0;
        if (FBookmarks->Find(DataSetGetBookmark(FDataLink->DataSet()), index))
            return true;
    }
    return AState.Contains(gdSelected) && (GridOrEditorFocused() || FOptions.Contains(dgAlwaysShowSelection))
           && (FUpdateLock == 0 || FOptions.Contains(dgRowSelect));
}

void TssCustomDBGrid::WriteText(TCanvas& ACanvas, const TRect& ARect, int DX, int DY, const QString& Text, TAlignment Alignment, bool ARightToLeft)
{
    QPainter* p = ACanvas.Painter();
    if (!p)
        return;
    // Colours are always pure on our devices: the text goes straight into
    // the cell, clipped to it.
    TAlignment a = Alignment;
    if (ARightToLeft && Text.isRightToLeft() == false)
        a = a == TAlignment::taLeftJustify ? TAlignment::taRightJustify : (a == TAlignment::taRightJustify ? TAlignment::taLeftJustify : a);
    ACanvas.FillRect(ARect);
    const int w = ACanvas.TextWidth(Text);
    int x = ARect.Left + DX;
    if (a == TAlignment::taRightJustify)
        x = ARect.Right - w - 3;
    else if (a == TAlignment::taCenter)
        x = ARect.Left + (ARect.Width() - w) / 2;
    p->save();
    p->setClipRect(ARect.ToQRect(), Qt::IntersectClip);
    TBrush saved = ACanvas.Brush;
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    ACanvas.TextOut(x, ARect.Top + DY, Text);
    ACanvas.Brush = saved;
    p->restore();
}

void TssCustomDBGrid::DrawRaisedEdges(const TRect& R)
{
    QPainter* p = Canvas().Painter();
    if (!p)
        return;
    p->save();
    p->setPen(ColorToQColor(clBtnShadow));
    p->drawLine(R.Left, R.Bottom - 1, R.Right - 1, R.Bottom - 1);
    p->drawLine(R.Right - 1, R.Top, R.Right - 1, R.Bottom - 1);
    p->setPen(ColorToQColor(clBtnHighlight));
    p->drawLine(R.Left, R.Top, R.Right - 1, R.Top);
    p->drawLine(R.Left, R.Top, R.Left, R.Bottom - 1);
    p->restore();
}

bool TssCustomDBGrid::StyledClient() const
{
    return TStyleManager::IsCustomStyleActive() && StyleElements().Contains(seClient);
}

TColor TssCustomDBGrid::StyledColor(TColor Color) const
{
    // A custom style that paints the client shows its own colours where
    // the grid asks for the system's cell and button faces.
    if (!StyledClient())
        return Color;
    if (Color == clWindow)
        return QColorToColor(palette().color(QPalette::Base));
    if (Color == clBtnFace)
        return QColorToColor(palette().color(QPalette::Button));
    return Color;
}

void TssCustomDBGrid::DrawIndicator(const TRect& Fill, const TRect& Cell, int Offset, int DataRow)
{
    TCanvas& c = Canvas();
    c.Brush.Color = StyledColor(FixedColor());
    c.Brush.Style = TBrushStyle::bsSolid;
    c.FillRect(Fill);
    if (!FDataLink->Active())
        return;
    const bool current = DataRow == FDataLink->ActiveRecord();
    bool selected = false;
    if (FOptions.Contains(dgMultiSelect)) {
        const int old = FDataLink->ActiveRecord();
        FDataLink->SetActiveRecord(DataRow);
        try {
            int index = 0;
            selected = FBookmarks->Find(DataSetGetBookmark(FDataLink->DataSet()), index);
        } catch (...) {
            FDataLink->SetActiveRecord(old);
            throw;
        }
        FDataLink->SetActiveRecord(old);
    }
    if (!current && !selected)
        return;
    int glyph = 0;
    switch (DataSetState(FDataLink->DataSet())) {
    case TDataSetState::dsBrowse:
        glyph = current ? (selected ? 4 : 0) : 3;
        break;
    case TDataSetState::dsEdit:
        glyph = 1;
        break;
    case TDataSetState::dsInsert:
        glyph = 2;
        break;
    default:
        glyph = 0;
    }
    if (current)
        FSelRow = DataRow + FTitleOffset;
    const int x = Cell.Right - ssIndicatorGlyphWidth - Offset;
    const int y = Cell.Top + (Cell.Height() - ssIndicatorGlyphHeight) / 2;
    ssDrawIndicatorGlyph(c, glyph, x, y);
}

void TssCustomDBGrid::DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState)
{
    TCanvas& c = Canvas();
    const bool bothLines = FOptions.Contains(dgColLines) && FOptions.Contains(dgRowLines);
    TRect full = ARect;
    const bool fixed = AState.Contains(gdFixed);
    if (fixed && bothLines)
        ARect = TRect(ARect.Left + 1, ARect.Top + 1, ARect.Right - 1, ARect.Bottom - 1);
    const int offset = fixed && bothLines ? 1 : 2;
    const int dataRow = ARow - FTitleOffset;
    const bool flat = !FFixedCell3D && bothLines;

    // Indicator cells.
    if (FIndicatorOffset > 0 && ACol < FIndicatorOffset) {
        if (ARow >= FTitleOffset)
            DrawIndicator(flat ? full : ARect, ARect, offset, dataRow);
        else {
            c.Brush.Color = StyledColor(FixedColor());
            c.FillRect(flat ? full : ARect);
        }
        if (bothLines && FFixedCell3D && !StyledClient())
            DrawRaisedEdges(full);
        return;
    }
    TssColumn* column = ColumnOfGridCol(ACol);
    if (!column) {
        c.Brush.Color = StyledColor(fixed ? FixedColor() : Color());
        c.FillRect(full);
        return;
    }
    // Title cells.
    if (ARow < FTitleOffset) {
        c.Font = column->Title()->Font();
        c.Brush.Color = StyledColor(column->Title()->Color());
        c.Brush.Style = TBrushStyle::bsSolid;
        if (flat)
            c.FillRect(full);
        WriteText(c, ARect, offset, offset, column->Title()->Caption(), column->Title()->Alignment(), false);
        if (bothLines && FFixedCell3D && !StyledClient())
            DrawRaisedEdges(full);
        return;
    }
    // Data cells: under a custom style its item font colour and, for a
    // highlighted cell, its highlight.
    c.Font = column->Font();
    if (TStyleManager::IsCustomStyleActive() && StyleElements().Contains(seFont))
        c.Font.Color = QColorToColor(palette().color(QPalette::Text));
    c.Brush.Color = StyledColor(column->Color());
    c.Brush.Style = TBrushStyle::bsSolid;
    if (!FDataLink->Active() || dataRow >= FDataLink->RecordCount()) {
        c.FillRect(ARect);
        return;
    }
    const int old = FDataLink->ActiveRecord();
    FDataLink->SetActiveRecord(dataRow);
    try {
        TField* f = column->Field();
        const QString value = f ? FieldDisplayText(f) : QString();
        if (HighlightCell(ACol, ARow, value, AState)) {
            c.Brush.Color = StyledClient() ? QColorToColor(palette().color(QPalette::Highlight)) : clHighlight;
            c.Font.Color = StyledClient() ? QColorToColor(palette().color(QPalette::HighlightedText)) : clHighlightText;
        }
        if (!Enabled())
            c.Font.Color = clGrayText;
        if (FDefaultDrawing)
            WriteText(c, ARect, 2, 2, value, column->Alignment(), false);
        if (FColumns->State() == TDBGridColumnsState::csDefault)
            DrawDataCell(ARect, f, AState);
        DrawColumnCell(ARect, ACol - FIndicatorOffset, column, AState);
    } catch (...) {
        FDataLink->SetActiveRecord(old);
        throw;
    }
    FDataLink->SetActiveRecord(old);
    if (FDefaultDrawing && AState.Contains(gdSelected) && (GridOrEditorFocused() || FOptions.Contains(dgAlwaysShowSelection))
        && !FOptions.Contains(dgRowSelect) && FUpdateLock == 0 && IsActiveControl()
        && (!FocusRectFollowsStyle() || (!TStyleManager::IsCustomStyleActive() && StyleElements().Contains(seClient))))
        c.DrawFocusRect(ARect);
}

void TssCustomDBGrid::DefaultDrawDataCell(const TRect& Rect, TField* Field, TGridDrawState)
{
    int a = Field ? FieldAlignment(Field) : 0;
    WriteText(Canvas(), Rect, 2, 2, Field ? FieldDisplayText(Field) : QString(), static_cast<TAlignment>(a), false);
}

void TssCustomDBGrid::DefaultDrawColumnCell(const TRect& Rect, int, TssColumn* Column, TGridDrawState)
{
    TField* f = Column ? Column->Field() : nullptr;
    WriteText(Canvas(), Rect, 2, 2, f ? FieldDisplayText(f) : QString(), Column ? Column->Alignment() : TAlignment::taLeftJustify, false);
}

// -- editing --

bool TssCustomDBGrid::CanEditShow() const
{
    return FDataLink->Active() && FOptions.Contains(dgEditing) && !FOptions.Contains(dgRowSelect) && TssCustomGrid::CanEditShow();
}

bool TssCustomDBGrid::CanEditModify() const
{
    // Typing into a cell puts the record into edit state, when the grid,
    // the column and the dataset allow changes.
    if (FReadOnly || !FDataLink->Active())
        return false;
    TFDQuery* ds = FDataLink->DataSet();
    if (!ds || !ds->CanModify())
        return false;
    TssColumn* c = FColumns->Count() > 0 ? FColumns->Items(SelectedIndex()) : nullptr;
    if (!c || c->ReadOnly() || !c->Field())
        return false;
    if (!FDataLink->Edit())
        return false;
    FDataLink->Modified();
    return true;
}

bool TssCustomDBGrid::CanEditAcceptKey(char16_t Key) const
{
    // A number field refuses letters as they are typed, not when the
    // record is posted.
    if (!FDataLink->Active())
        return false;
    TssColumn* c = FColumns->Count() > 0 ? FColumns->Items(SelectedIndex()) : nullptr;
    TField* f = c ? c->Field() : nullptr;
    return f && f->IsValidChar(Key);
}

QString TssCustomDBGrid::GetEditText(int ACol, int)
{
    TssColumn* c = ColumnOfGridCol(ACol);
    TField* f = c ? c->Field() : nullptr;
    FEditText = f ? FieldDisplayText(f) : QString();
    return FEditText;
}

void TssCustomDBGrid::SetEditText(int, int, const QString& Value)
{
    // The editor also reports text it was given when it showed the record;
    // only typing (through CanEditModify) marks the link modified.
    FEditText = Value;
}

void TssCustomDBGrid::UpdateData()
{
    TField* f = SelectedField();
    if (!f || FEditText == FieldDisplayText(f))
        return;
    FDataLink->Edit();
    f->SetAsString(FEditText);
}

// The deletion prompt; tests answer it through ssDBGridConfirmDelete.
static bool ssDBGridDefaultConfirmDelete(const QString& Text)
{
    TssMessageDialog dlg;
    dlg.Title = QStringLiteral("確認");
    dlg.Msg = Text;
    dlg.IconType = mtConfirmation;
    dlg.SetButtons({dbkOk, dbkCancel});
    dlg.DefaultButton = dbkOk;
    return dlg.Execute() == dmrOk;
}

std::function<bool(const QString& Text)> ssDBGridConfirmDelete = ssDBGridDefaultConfirmDelete;

void TssCustomDBGrid::DeleteRecords()
{
    TFDQuery* ds = FDataLink->DataSet();
    if (FReadOnly || !ds || ds->IsEmpty() || !ds->CanModify())
        return;
    const bool many = FBookmarks->Count() > 1;
    if (FOptions.Contains(dgConfirmDelete)) {
        const QString text = many ? QStringLiteral("選択されたレコードをすべて削除してよいですか？")
                                  : QStringLiteral("レコードを削除しますか？");
        if (!ssDBGridConfirmDelete || !ssDBGridConfirmDelete(text))
            return;
    }
    if (FBookmarks->Count() > 0)
        FBookmarks->Delete();
    else
        ds->Delete();
}

// -- grid overrides --

void TssCustomDBGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    const int from = FromIndex - FIndicatorOffset;
    const int to = ToIndex - FIndicatorOffset;
    if (from >= 0 && to >= 0 && from < static_cast<int>(FVisibleColumns.size()) && to < static_cast<int>(FVisibleColumns.size())) {
        TssColumn* c = FVisibleColumns[static_cast<std::size_t>(from)];
        const int target = FVisibleColumns[static_cast<std::size_t>(to)]->Index();
        c->SetIndex(target);
    }
    TssCustomGrid::ColumnMoved(FromIndex, ToIndex);
    // The handlers count the data columns, the indicator not among them.
    if (OnColumnMoved)
        OnColumnMoved(this, from, to);
}

void TssCustomDBGrid::ColWidthsChanged()
{
    TssCustomGrid::ColWidthsChanged();
    if (FUpdateFields && FLayoutLock == 0) {
        for (int i = 0; i < static_cast<int>(FVisibleColumns.size()); ++i) {
            const int gc = i + FIndicatorOffset;
            if (gc >= ColCount())
                break;
            TssColumn* c = FVisibleColumns[static_cast<std::size_t>(i)];
            if (c->Width() != ColWidths(gc)) {
                FUpdateFields = true;
                FColumns->BeginUpdate();
                c->SetWidth(ColWidths(gc));
                FColumns->FPendingItem = nullptr;
                FColumns->FPendingAll = false;
                FColumns->EndUpdate();
            }
        }
    }
}

void TssCustomDBGrid::TopLeftChanged()
{
    TssCustomGrid::TopLeftChanged();
    // Rows scroll through the dataset, never through the grid: the window
    // always shows the buffered records from the first data row.
    if (FDataLink->Active() && TopRow() != FixedRows())
        SetTopRow(FixedRows());
}

void TssCustomDBGrid::WheelStep(bool Down)
{
    // The top row never scrolls here, so the wheel walks the records: one
    // per step, the window following; the dataset's ends stop it.
    if (!FDataLink->Active()) {
        TssCustomGrid::WheelStep(Down);
        return;
    }
    FDataLink->MoveBy(Down ? 1 : -1);
}

TFont TssCustomDBGrid::EditorFont(int ACol, int ARow) const
{
    // Grid columns count the showing columns only: a hidden column has no
    // grid column of its own.
    if (const TssColumn* c = ColumnOfGridCol(ACol))
        return c->Font();
    return TssCustomGrid::EditorFont(ACol, ARow);
}

TImeMode TssCustomDBGrid::EditorImeMode(int ACol) const
{
    if (const TssColumn* c = ColumnOfGridCol(ACol))
        return c->ImeMode();
    return TssCustomGrid::EditorImeMode(ACol);
}

bool TssCustomDBGrid::SelectCell(int ACol, int ARow)
{
    // Text typed in the column being left is its field's: it is written
    // before the column changes, or the record's post would give it to the
    // next column's field, and that column's editor would drop it.
    if (ACol != Col() && FDataLink->Active() && FDataLink->IsModified())
        FDataLink->DoUpdateData();
    // A click or key on another data row moves the dataset, which moves
    // the current row through the link.
    if (FDataLink->Active() && ARow >= FTitleOffset && ARow != Row()) {
        const int target = ARow - FTitleOffset;
        const int d = target - FDataLink->ActiveRecord();
        if (d != 0 && target < FDataLink->RecordCount())
            FDataLink->MoveBy(d);
    }
    // Every change of the current column is told, by keys, clicks or code:
    // the leaving column first, the new one once it is current.
    if (ACol != Col() && !FOptions.Contains(dgRowSelect) && !FColEnterPending) {
        ColExit();
        FColEnterPending = true;
    }
    return TssCustomGrid::SelectCell(ACol, ARow);
}

void TssCustomDBGrid::EnterCell(int ACol, int ARow)
{
    TssCustomGrid::EnterCell(ACol, ARow);
    if (FColEnterPending) {
        FColEnterPending = false;
        ColEnter();
    }
}

void TssCustomDBGrid::ClearSelection()
{
    if (FOptions.Contains(dgMultiSelect)) {
        FBookmarks->Clear();
        FSelectionAnchor.clear();
    }
}

void TssCustomDBGrid::DoSelection(bool Select, int Direction)
{
    if (!FDataLink->Active())
        return;
    TFDQuery* ds = FDataLink->DataSet();
    if (Select && FOptions.Contains(dgMultiSelect)) {
        if (FSelectionAnchor.isEmpty())
            FSelectionAnchor = DataSetGetBookmark(ds);
        FBookmarks->SetCurrentRowSelected(true);
        const int moved = FDataLink->MoveBy(Direction);
        if (moved != 0) {
            // Moving back towards the anchor unselects the row left.
            const TBookmark here = DataSetGetBookmark(ds);
            const int toAnchor = DataSetCompareBookmarks(here, FSelectionAnchor);
            if ((Direction > 0 && toAnchor <= 0) || (Direction < 0 && toAnchor >= 0)) {
                DataSetMoveBy(ds, -moved);
                FBookmarks->SetCurrentRowSelected(false);
                DataSetMoveBy(ds, moved);
            }
            FBookmarks->SetCurrentRowSelected(true);
        }
    } else {
        ClearSelection();
        FDataLink->MoveBy(Direction);
    }
}

void TssCustomDBGrid::KeyDown(Word& Key, TShiftState Shift)
{
    if (!FDataLink->Active()) {
        TssCustomGrid::KeyDown(Key, Shift);
        return;
    }
    TFDQuery* ds = FDataLink->DataSet();
    const bool ctrl = Shift.Contains(ssCtrl);
    const bool shift = Shift.Contains(ssShift);
    if (OnKeyDown) {
        OnKeyDown(this, Key, Shift);
        if (Key == 0)
            return;
    }
    const bool editable = !FReadOnly && FOptions.Contains(dgEditing) && ds->CanModify();
    // A new record nobody typed into is dropped when the user moves away
    // from it.
    const bool emptyInsert = ds->State() == TDataSetState::dsInsert && !ds->Modified() && !FDataLink->IsModified();
    auto priorRow = [&](bool Select) {
        if (emptyInsert && ds->Eof()) {
            FDataLink->Reset();
            return;
        }
        DoSelection(Select, -1);
    };
    auto nextRow = [&](bool Select) {
        // Dropping the empty new record is the move: the record it was
        // inserted before comes back onto its row.
        if (emptyInsert) {
            if (!ds->Eof())
                FDataLink->Reset();
            return;
        }
        DoSelection(Select, 1);
        if (ds->Eof() && editable && ds->State() == TDataSetState::dsBrowse)
            ds->Append();
    };
    // With Ctrl the vertical keys stay inside the window of records shown:
    // up to its first record, down to its last (never past it, so nothing
    // is appended); Left and Right go to the first and last column.
    if (ctrl) {
        switch (Key) {
        case VK_UP:
        case VK_PRIOR:
            ClearSelection();
            FDataLink->MoveBy(-FDataLink->ActiveRecord());
            Key = 0;
            return;
        case VK_DOWN:
        case VK_NEXT:
            ClearSelection();
            FDataLink->MoveBy(std::max(0, FDataLink->RecordCount() - FDataLink->ActiveRecord() - 1));
            Key = 0;
            return;
        case VK_LEFT:
            MoveCol(FIndicatorOffset, 0);
            Key = 0;
            return;
        case VK_RIGHT:
            MoveCol(ColCount() - 1, 0);
            Key = 0;
            return;
        default:
            break;
        }
    }
    // A grid that selects whole rows (or has one column) has no columns to
    // walk: Left and Right step through the records, Home and End go to the
    // first and last record.
    const bool recordsOnly = FOptions.Contains(dgRowSelect) || ColCount() == FIndicatorOffset + 1;
    switch (Key) {
    case VK_UP:
        priorRow(shift);
        Key = 0;
        return;
    case VK_DOWN:
        nextRow(shift);
        Key = 0;
        return;
    case VK_LEFT:
        if (FOptions.Contains(dgRowSelect)) {
            priorRow(false);
            Key = 0;
            return;
        }
        break;
    case VK_RIGHT:
        if (FOptions.Contains(dgRowSelect)) {
            nextRow(false);
            Key = 0;
            return;
        }
        break;
    case VK_TAB:
        // Tab walks the columns that take the focus; past the last one it
        // goes on in the next record, as Down does, not back to the top of
        // the window.
        if (!Shift.Contains(ssAlt) && FOptions.Contains(dgTabs) && !FOptions.Contains(dgRowSelect)) {
            const bool forward = !shift;
            const int original = Col();
            int col = original;
            for (;;) {
                col += forward ? 1 : -1;
                if (col >= ColCount()) {
                    nextRow(false);
                    col = FIndicatorOffset;
                } else if (col < FIndicatorOffset) {
                    priorRow(false);
                    col = ColCount() - 1;
                }
                if (col == original)
                    break;
                if (TabStops(col)) {
                    SetCol(col);
                    break;
                }
            }
            Key = 0;
            return;
        }
        break;
    case VK_INSERT:
        if (!ctrl && !shift && editable) {
            ClearSelection();
            ds->Insert();
            Key = 0;
            return;
        }
        break;
    case VK_DELETE:
        if (ctrl) {
            DeleteRecords();
            Key = 0;
            return;
        }
        break;
    case VK_ESCAPE: {
        // Esc drops a pending text, else the record's own changes, ends a
        // multi-selection and closes the editor even when nothing was
        // typed. With no editor open and nothing to drop it stays the
        // form's key (its cancel button).
        const bool consumed = FDataLink->IsModified() || FDataLink->Editing() || EditorMode();
        FDataLink->Reset();
        ClearSelection();
        if (!FOptions.Contains(dgAlwaysShowEditor))
            HideEditor();
        if (consumed) {
            Key = 0;
            return;
        }
        break;
    }
    case VK_PRIOR:
        ClearSelection();
        FDataLink->MoveBy(-std::max(1, VisibleRowCount()));
        Key = 0;
        return;
    case VK_NEXT:
        ClearSelection();
        FDataLink->MoveBy(std::max(1, VisibleRowCount()));
        Key = 0;
        return;
    case VK_HOME:
        if (ctrl || recordsOnly) {
            ClearSelection();
            ds->First();
            Key = 0;
            return;
        }
        break;
    case VK_END:
        if (ctrl || recordsOnly) {
            ClearSelection();
            ds->Last();
            Key = 0;
            return;
        }
        break;
    case VK_SPACE:
        if (ctrl && FOptions.Contains(dgMultiSelect)) {
            FBookmarks->SetCurrentRowSelected(!FBookmarks->CurrentRowSelected());
            Key = 0;
            return;
        }
        break;
    default:
        break;
    }
    // The event already fired: the base grid must not fire it again.
    TKeyEvent saved = std::move(OnKeyDown);
    OnKeyDown = nullptr;
    try {
        TssCustomGrid::KeyDown(Key, Shift);
    } catch (...) {
        OnKeyDown = std::move(saved);
        throw;
    }
    OnKeyDown = std::move(saved);
}

void TssCustomDBGrid::KeyPress(char16_t& Key)
{
    // Enter hands the typed text to the field before the editor closes;
    // the record itself is posted when it is left.
    if (!FOptions.Contains(dgAlwaysShowEditor) && Key == 13)
        FDataLink->DoUpdateData();
    TssCustomGrid::KeyPress(Key);
}

void TssCustomDBGrid::DoExit()
{
    try {
        // A new record nobody typed into is dropped when the focus leaves
        // the grid, so that it is neither stored empty later nor left
        // hanging in insert state behind the next screen.
        TFDQuery* ds = FDataLink->Active() ? FDataLink->DataSet() : nullptr;
        if (ds && FOptions.Contains(dgCancelOnExit) && ds->State() == TDataSetState::dsInsert && !ds->Modified()
            && !FDataLink->IsModified())
            ds->Cancel();
        else if (FDataLink->IsModified())
            FDataLink->DoUpdateData();
    } catch (...) {
        SetFocus();
        throw;
    }
    TssCustomGrid::DoExit();
}

bool TssCustomDBGrid::AcquireFocus()
{
    if (!FAcquireFocus || GridOrEditorFocused() || !CanFocus())
        return true;
    SetFocus();
    if (GridOrEditorFocused())
        return true;
    bFirstMouseDown = false;
    return false;
}

void TssCustomDBGrid::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool Double)
{
    if (!AcquireFocus())
        return;
    const TGridCoord cell = MouseCoord(X, Y);
    // A click on a record's indicator goes to that record; with multiple
    // selection it selects the record alone, or with Ctrl toggles it.
    if (FDataLink->Active() && Button == TMouseButton::mbLeft && cell.Y >= FTitleOffset && cell.X >= 0
        && cell.X < FIndicatorOffset && cell.Y - FTitleOffset < FDataLink->RecordCount()) {
        TssCustomGrid::HandleMouseDown(Button, Shift, X, Y, Double);
        const bool toggle = Shift.Contains(ssCtrl);
        if (FOptions.Contains(dgMultiSelect) && !toggle)
            ClearSelection();
        FDataLink->MoveBy((cell.Y - FTitleOffset) - FDataLink->ActiveRecord());
        if (FOptions.Contains(dgMultiSelect))
            FBookmarks->SetCurrentRowSelected(toggle ? !FBookmarks->CurrentRowSelected() : true);
        return;
    }
    if (FDataLink->Active() && Button == TMouseButton::mbLeft && cell.Y >= FTitleOffset && cell.X >= FIndicatorOffset
        && FOptions.Contains(dgMultiSelect)) {
        const int d = (cell.Y - FTitleOffset) - FDataLink->ActiveRecord();
        if (Shift.Contains(ssCtrl)) {
            FDataLink->MoveBy(d);
            FBookmarks->SetCurrentRowSelected(!FBookmarks->CurrentRowSelected());
            return;
        }
        // A plain click starts the selection afresh with the clicked record.
        ClearSelection();
        TssCustomGrid::HandleMouseDown(Button, Shift, X, Y, Double);
        if (FDataLink->Active() && FDataLink->ActiveRecord() == cell.Y - FTitleOffset)
            FBookmarks->SetCurrentRowSelected(true);
        return;
    }
    TssCustomGrid::HandleMouseDown(Button, Shift, X, Y, Double);
}

void TssCustomDBGrid::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const TGridState state = GridState();
    TssCustomGrid::HandleMouseUp(Button, Shift, X, Y);
    // The clicks are told on the release: a title click whatever the press
    // started but a sizing, a cell click for the selected column; a release
    // inside the open editor belongs to the editor.
    if (Button != TMouseButton::mbLeft || state == TGridState::gsColSizing || state == TGridState::gsRowSizing)
        return;
    if (TssInplaceEdit* ed = InplaceEditor(); ed && ed->isVisible() && ed->geometry().contains(QPoint(X, Y) + ClientOrigin()))
        return;
    const TGridCoord cell = MouseCoord(X, Y);
    if (cell.X < FIndicatorOffset || cell.Y < 0)
        return;
    if (cell.Y < FTitleOffset)
        TitleClick(ColumnOfGridCol(cell.X));
    else if (TssColumn* c = ColumnOfGridCol(Col()))
        CellClick(c);
}
