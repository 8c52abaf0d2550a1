/*
 * Keeps the columns of a data grid, ties them to the fields of its dataset and holds the list of
 * selected records. A column value is either assigned, with a flag in FAssignedValues that column
 * and title share, or worked out on reading from the grid or the field. Changes to the look go
 * through Changed() to the collection, which gathers them during an update block and otherwise has
 * Update() refresh one column or lay out the whole grid. In the other direction the data link
 * turns dataset events into grid calls, and FModified tells it that editor text is still waiting
 * to be written. Selected records are bookmarks in sorted order, found by bisection.
 */
#include "controls/ssDBGridColumns.h"

#include "controls/ssVirDBGrid.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/vcl/Streams.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <algorithm>

QString ssDBGridMsg::TooManyColumns() { return QStringLiteral("グリッドの 256 カラム数の限界を超えました"); }
QString ssDBGridMsg::DataSetClosed() { return QStringLiteral("データセットは閉じているため, この操作は実行できません"); }
// The %d is swapped for the index by a plain text replace in both Items() methods, so a reworded
// message must keep those two characters.
QString ssDBGridMsg::ListIndexError() { return QStringLiteral("リストのインデックスが範囲を超えています (%d)"); }
QString ssDBGridMsg::Unidirectional() { return QStringLiteral("指定の操作は単方向データセットでは許されません"); }

// ---- TColumnTitle ----

TColumnTitle::TColumnTitle(TssColumn* Column) : FColumn(Column)
{
    // Both defaults are reached through the column's Grid(), so the column must already know its
    // collection when its title is made.
    FFont = DefaultFont();
    FColor = DefaultColor();
}

// Copies just the values the source has assigned; the others stay as they are here.
// TssColumn::Assign() therefore restores the defaults before it calls this. A null source changes
// nothing.
void TColumnTitle::Assign(const TColumnTitle* Source)
{
    if (!Source)
        return;
    // The title has no flags of its own: they sit in the owning column's set under the cvTitle
    // names.
    const TColumnValues v = Source->FColumn->AssignedValues();
    if (v.Contains(TColumnValue::cvTitleAlignment))
        SetAlignment(Source->Alignment());
    if (v.Contains(TColumnValue::cvTitleColor))
        SetColor(Source->Color());
    if (v.Contains(TColumnValue::cvTitleCaption))
        SetCaption(Source->Caption());
    if (v.Contains(TColumnValue::cvTitleFont))
        SetFont(Source->Font());
}

TAlignment TColumnTitle::Alignment() const
{
    return FColumn->FAssignedValues.Contains(TColumnValue::cvTitleAlignment) ? FAlignment : DefaultAlignment();
}

void TColumnTitle::SetAlignment(TAlignment Value)
{
    // Setting a value equal to the default still goes through when the flag is off, because it
    // pins the value against later changes of the default.
    if (FColumn->FAssignedValues.Contains(TColumnValue::cvTitleAlignment) && Value == FAlignment)
        return;
    FAlignment = Value;
    FColumn->FAssignedValues << TColumnValue::cvTitleAlignment;
    FColumn->Changed();
}

QString TColumnTitle::Caption() const
{
    return FColumn->FAssignedValues.Contains(TColumnValue::cvTitleCaption) ? FCaption : DefaultCaption();
}

void TColumnTitle::SetCaption(const QString& Value)
{
    TssCustomDBGrid* grid = FColumn->Grid();
    // A default column names its field instead: the field keeps its label.
    if (grid && !FColumn->Stored() && grid->DataLink()->Active() && FColumn->Field()) {
        // cvTitleCaption stays off on this path, so Caption() keeps going through DefaultCaption()
        // and the text is not saved with the column.
        FieldDisplay(FColumn->Field()).DisplayLabel = Value;
        FColumn->Changed();
        return;
    }
    if (FColumn->FAssignedValues.Contains(TColumnValue::cvTitleCaption) && Value == FCaption)
        return;
    FCaption = Value;
    FColumn->FAssignedValues << TColumnValue::cvTitleCaption;
    FColumn->Changed();
}

TColor TColumnTitle::Color() const
{
    return FColumn->FAssignedValues.Contains(TColumnValue::cvTitleColor) ? FColor : DefaultColor();
}

void TColumnTitle::SetColor(TColor Value)
{
    if (FColumn->FAssignedValues.Contains(TColumnValue::cvTitleColor) && Value == FColor)
        return;
    FColor = Value;
    FColumn->FAssignedValues << TColumnValue::cvTitleColor;
    FColumn->Changed();
}

// While no font is assigned, each call refreshes FFont from the default first. The returned
// reference points at that member, so its content can change with a later call; copy the font to
// keep it.
const TFont& TColumnTitle::Font() const
{
    if (!FColumn->FAssignedValues.Contains(TColumnValue::cvTitleFont))
        const_cast<TColumnTitle*>(this)->FFont = DefaultFont();
    return FFont;
}

// There is no test for an equal font: the call marks the title font as assigned, through
// TitleFontChanged(), even when the font looks the same.
void TColumnTitle::SetFont(const TFont& Value)
{
    FFont = Value;
    FColumn->TitleFontChanged();
}

QString TColumnTitle::DefaultCaption() const
{
    if (TField* f = FColumn->Field())
        return FieldDisplayName(f);
    return FColumn->FieldName();
}

TColor TColumnTitle::DefaultColor() const
{
    TssCustomDBGrid* grid = FColumn->Grid();
    return grid ? grid->FixedColor() : clBtnFace;
}

// With a grid the title follows the grid's title font; without one it follows the font of its own
// column.
TFont TColumnTitle::DefaultFont() const
{
    TssCustomDBGrid* grid = FColumn->Grid();
    return grid ? grid->TitleFont() : FColumn->Font();
}

void TColumnTitle::RefreshDefaultFont()
{
    if (!FColumn->FAssignedValues.Contains(TColumnValue::cvTitleFont))
        FFont = DefaultFont();
}

// An assigned caption that equals the default text does not count as stored.
bool TColumnTitle::IsStoredCaption() const
{
    return FColumn->FAssignedValues.Contains(TColumnValue::cvTitleCaption) && FCaption != DefaultCaption();
}

void TColumnTitle::RestoreDefaults()
{
    // Has to be read before the flags are removed below, otherwise the change of font could not be
    // noticed.
    const bool fontAssigned = FColumn->FAssignedValues.Contains(TColumnValue::cvTitleFont);
    FColumn->FAssignedValues >> TColumnValue::cvTitleAlignment >> TColumnValue::cvTitleColor >> TColumnValue::cvTitleCaption
                             >> TColumnValue::cvTitleFont;
    FCaption.clear();
    RefreshDefaultFont();
    // The font is always kept as the grid's title font while not
    // assigned; a change of it is the column's change.
    if (fontAssigned)
        FColumn->Changed();
}

// ---- TssColumn ----

TssColumn::TssColumn(TssDBGridColumns* Collection) : FCollection(Collection)
{
    // Grid() works from here on because FCollection is set in the initialiser list; a column
    // without a collection starts with a plain TFont.
    FFont = DefaultFont();
    FImeMode = TImeMode::imDontCare;
    FTitle = std::make_unique<TColumnTitle>(this);
}

TssColumn::~TssColumn() = default;

std::unique_ptr<TColumnTitle> TssColumn::CreateTitle()
{
    return std::make_unique<TColumnTitle>(this);
}

// Found by a linear search on each call, so the number is right after moves and deletions. A
// column without a collection gives -1.
int TssColumn::Index() const
{
    return FCollection ? FCollection->IndexOf(this) : -1;
}

TssCustomDBGrid* TssColumn::Grid() const
{
    return FCollection ? FCollection->Grid() : nullptr;
}

// A null item stands for the whole collection and leads to a new layout; passing the column itself
// leads to a repaint and width check of that column alone.
void TssColumn::Changed(bool AllItems)
{
    if (FCollection)
        FCollection->Changed(AllItems ? nullptr : this);
}

// Runs inside one update block, so the many setters cause a single refresh at the end. The Stored
// flag is not copied here; TssDBGridColumns::Assign() sets it afterwards.
void TssColumn::Assign(const TssColumn* Source)
{
    if (!Source || Source == this)
        return;
    if (FCollection)
        FCollection->BeginUpdate();
    try {
        RestoreDefaults();
        // The name goes before the values: on a column with Stored off, binding the field ends in
        // RestoreDefaults(), which would wipe anything set earlier.
        SetFieldName(Source->FieldName());
        const TColumnValues v = Source->AssignedValues();
        if (v.Contains(TColumnValue::cvColor))
            SetColor(Source->Color());
        // FWidth is taken directly because Width() gives -1 for a hidden column, and SetWidth()
        // ignores negative values, so the width would be lost.
        if (v.Contains(TColumnValue::cvWidth))
            SetWidth(Source->FWidth);
        if (v.Contains(TColumnValue::cvFont))
            SetFont(Source->Font());
        if (v.Contains(TColumnValue::cvImeMode))
            SetImeMode(Source->ImeMode());
        if (v.Contains(TColumnValue::cvImeName))
            SetImeName(Source->ImeName());
        if (v.Contains(TColumnValue::cvAlignment))
            SetAlignment(Source->Alignment());
        if (v.Contains(TColumnValue::cvReadOnly))
            SetReadOnly(Source->ReadOnly());
        FTitle->Assign(Source->Title());
        SetDropDownRows(Source->DropDownRows());
        SetButtonStyle(Source->ButtonStyle());
        if (Source->HasPickList())
            SetPickList(Source->FPickList.get());
        SetPopupMenu(Source->PopupMenu());
        SetVisible(Source->Visible());
        SetExpanded(Source->Expanded());
    } catch (...) {
        // The block is closed on failure too; otherwise FUpdateCount would stay raised and the
        // collection would never refresh the grid again.
        if (FCollection)
            FCollection->EndUpdate();
        throw;
    }
    if (FCollection)
        FCollection->EndUpdate();
}

QString TssColumn::GetDisplayName() const
{
    const QString s = FFieldName;
    return s.isEmpty() ? QStringLiteral("TssColumn") : s;
}

void TssColumn::SetIndex(int Value)
{
    if (!FCollection)
        return;
    const int from = Index();
    if (from == Value || Value < 0 || Value >= FCollection->Count())
        return;
    // Without nested fields a stored column moves alone. A default column
    // moves its field to the place of the field of the column it goes to:
    // the layout builds default columns in the order of the fields, so the
    // user's order outlives the next layout.
    if (IsDefaultColumnWithField()) {
        TssColumn* target = FCollection->Items(Value);
        // A target column without a field gives -1; then no field is moved and only the column
        // changes place.
        const int fieldTo = target->FField ? FieldDisplayIndex(target->FField) : -1;
        if (fieldTo >= 0)
            SetFieldDisplayIndex(FField, fieldTo);
        // The field's move re-ran the layout, which has put the column in
        // place already.
        if (!FCollection || Index() == Value)
            return;
        // Index() is asked again because the field's move may have shifted this column, so the
        // value in from can be out of date.
        FCollection->Move(Index(), Value);
        return;
    }
    FCollection->Move(from, Value);
}

// True for a column that merely mirrors its field. Its alignment, read-only state and caption are
// then written to the field's display settings instead of the column. FField is tested as it
// stands, without the lookup that Field() does.
bool TssColumn::IsDefaultColumnWithField() const
{
    TssCustomDBGrid* grid = Grid();
    return !FStored && grid && grid->DataLink()->Active() && FField;
}

TAlignment TssColumn::Alignment() const
{
    return FAssignedValues.Contains(TColumnValue::cvAlignment) ? FAlignment : DefaultAlignment();
}

void TssColumn::SetAlignment(TAlignment Value)
{
    if (IsDefaultColumnWithField()) {
        // The column's own flag stays off, so Alignment() continues to read the value from the
        // field through DefaultAlignment().
        FieldDisplay(FField).Alignment = static_cast<int>(Value);
    } else {
        if (FAssignedValues.Contains(TColumnValue::cvAlignment) && Value == FAlignment)
            return;
        FAlignment = Value;
        FAssignedValues << TColumnValue::cvAlignment;
    }
    Changed();
}

void TssColumn::SetButtonStyle(TColumnButtonStyle Value)
{
    if (Value == FButtonStyle)
        return;
    FButtonStyle = Value;
    Changed();
}

TColor TssColumn::Color() const
{
    return FAssignedValues.Contains(TColumnValue::cvColor) ? FColor : DefaultColor();
}

void TssColumn::SetColor(TColor Value)
{
    if (FAssignedValues.Contains(TColumnValue::cvColor) && Value == FColor)
        return;
    FColor = Value;
    FAssignedValues << TColumnValue::cvColor;
    Changed();
}

// Stored without Changed(): the number of rows in the drop-down list does not affect the layout of
// the grid.
void TssColumn::SetDropDownRows(unsigned Value)
{
    FDropDownRows = Value;
}

void TssColumn::SetExpanded(bool Value)
{
    // Nothing is expandable in these datasets; the flag is only kept.
    if (Value == FExpanded)
        return;
    FExpanded = Value;
    Changed(true);
}

// Binds the field at once if the dataset is open and has it. Otherwise just the name is kept, and
// Field() looks it up later.
void TssColumn::SetFieldName(const QString& Value)
{
    TField* f = nullptr;
    TssCustomDBGrid* grid = Grid();
    if (grid && grid->DataLink()->Active() && !Value.isEmpty() && grid->DataLink()->DataSet())
        f = grid->DataLink()->DataSet()->FindField(Value);
    FFieldName = Value;
    // Cleared first so that SetField() does not return early when the new name leads to the same
    // field.
    FField = nullptr;
    FFieldLookedUp = false;
    if (f)
        SetField(f);
    Changed(true);
}

// Finds the field on first use once the dataset is open. Because this goes through SetField(), a
// mere read can call Changed(), and on a column with Stored off it also resets the assigned
// values.
TField* TssColumn::Field()
{
    TssCustomDBGrid* grid = Grid();
    if (!FField && !FFieldName.isEmpty() && grid && grid->DataLink()->DataSet() && grid->DataLink()->DataSet()->Active()) {
        if (TField* f = grid->DataLink()->DataSet()->FindField(FFieldName))
            SetField(f);
    }
    // A field of a closed (or other) dataset is no longer ours.
    if (FField && (!grid || !grid->DataLink()->Active() || FField->DataSet() != grid->DataLink()->DataSet()))
        FField = nullptr;
    return FField;
}

void TssColumn::SetField(TField* Value)
{
    if (FField == Value)
        return;
    FField = Value;
    if (Value)
        FFieldName = Value->GetFieldName();
    // A column with Stored off takes everything from its field, so a new field discards the values
    // assigned for the previous one, and no field means no name.
    if (!FStored) {
        if (!Value)
            FFieldName.clear();
        RestoreDefaults();
    }
    Changed();
}

const TFont& TssColumn::Font() const
{
    if (!FAssignedValues.Contains(TColumnValue::cvFont))
        const_cast<TssColumn*>(this)->FFont = DefaultFont();
    return FFont;
}

void TssColumn::SetFont(const TFont& Value)
{
    FFont = Value;
    FontChanged();
}

void TssColumn::FontChanged()
{
    FAssignedValues << TColumnValue::cvFont;
    // Without a grid the title's default font is the column's font, so the title has to follow
    // this change.
    FTitle->RefreshDefaultFont();
    Changed();
}

void TssColumn::TitleFontChanged()
{
    FAssignedValues << TColumnValue::cvTitleFont;
    Changed();
}

TImeMode TssColumn::ImeMode() const
{
    return FAssignedValues.Contains(TColumnValue::cvImeMode) ? FImeMode : DefaultImeMode();
}

void TssColumn::SetImeMode(TImeMode Value)
{
    if (FAssignedValues.Contains(TColumnValue::cvImeMode) && Value == FImeMode)
        return;
    FImeMode = Value;
    FAssignedValues << TColumnValue::cvImeMode;
    Changed();
}

QString TssColumn::ImeName() const
{
    return FAssignedValues.Contains(TColumnValue::cvImeName) ? FImeName : DefaultImeName();
}

void TssColumn::SetImeName(const QString& Value)
{
    if (FAssignedValues.Contains(TColumnValue::cvImeName) && Value == FImeName)
        return;
    FImeName = Value;
    FAssignedValues << TColumnValue::cvImeName;
    Changed();
}

// Creates the list on first access and keeps ownership. Code that only wants to know whether there
// is one should ask HasPickList(), which leaves the column as it was.
TStrings* TssColumn::PickList()
{
    if (!FPickList)
        FPickList = std::make_unique<TStringList>();
    return FPickList.get();
}

// Null removes the list. Otherwise the strings are copied, so the caller may free its own list
// afterwards, as ssColumnFromJson() does.
void TssColumn::SetPickList(const TStrings* Value)
{
    if (!Value) {
        FPickList.reset();
        return;
    }
    PickList()->Assign(*Value);
}

void TssColumn::SetPopupMenu(QMenu* Value)
{
    FPopupMenu = Value;
}

bool TssColumn::ReadOnly() const
{
    return FAssignedValues.Contains(TColumnValue::cvReadOnly) ? FReadonly : DefaultReadOnly();
}

void TssColumn::SetReadOnly(bool Value)
{
    if (IsDefaultColumnWithField()) {
        // As with the alignment, the value goes to the field and is read back through
        // DefaultReadOnly().
        FieldDisplay(FField).ReadOnly = Value;
    } else {
        if (FAssignedValues.Contains(TColumnValue::cvReadOnly) && Value == FReadonly)
            return;
        FReadonly = Value;
        FAssignedValues << TColumnValue::cvReadOnly;
    }
    Changed();
}

// A hidden column reads -1 whatever its stored width is; callers test for a negative value before
// using it as pixels.
int TssColumn::Width() const
{
    if (!Showing())
        return -1;
    return FAssignedValues.Contains(TColumnValue::cvWidth) ? FWidth : DefaultWidth();
}

void TssColumn::SetWidth(int Value)
{
    // -1 is what a hidden column reads: writing it back stores nothing.
    if (Value < 0)
        return;
    TssCustomDBGrid* grid = Grid();
    // UpdateFields() is off while Update() copies a column's width into the grid, so that such a
    // copy does not rewrite the field's display width.
    if (IsDefaultColumnWithField() && grid->UpdateFields()) {
        const int avg = TssCustomDBGrid::AverageCharWidth(Font());
        // Turns pixels back into characters, the reverse of DefaultWidth(). With an average width
        // of 7, a column of 74 pixels gives (74 + 3 - 3) / 7 = 10 characters. The result is at
        // least 1, however narrow the column.
        if (avg > 0)
            FieldDisplay(FField).DisplayWidth = std::max(1, (Value + avg / 2 - 3) / avg);
    }
    // Widths that arrive while the dataset drives the layout are results of the defaults. Storing
    // them would mark them as assigned and freeze the column against later changes of its field.
    if (grid && grid->LayoutFromDataset() && !FAssignedValues.Contains(TColumnValue::cvWidth))
        return;
    if (FAssignedValues.Contains(TColumnValue::cvWidth) && Value == FWidth)
        return;
    FWidth = Value;
    FAssignedValues << TColumnValue::cvWidth;
    Changed();
}

void TssColumn::SetVisible(bool Value)
{
    if (Value == FVisible)
        return;
    // Showing or hiding alters the set of grid columns, so the whole layout is redone rather than
    // one column.
    FVisible = Value;
    Changed(true);
}

bool TssColumn::Showing() const
{
    return FVisible;
}

int TssColumn::Depth() const
{
    return 0;
}

TColor TssColumn::DefaultColor() const
{
    TssCustomDBGrid* grid = Grid();
    // A grid colour of clDefault is replaced by clWindow, as is the colour when there is no grid.
    return grid ? grid->Color() == clDefault ? clWindow : grid->Color() : clWindow;
}

TFont TssColumn::DefaultFont() const
{
    TssCustomDBGrid* grid = Grid();
    return grid ? grid->Font() : TFont();
}

TAlignment TssColumn::DefaultAlignment() const
{
    // The cast is needed because Field() may look up and remember the field, although this getter
    // is const.
    TField* f = const_cast<TssColumn*>(this)->Field();
    return f ? static_cast<TAlignment>(FieldAlignment(f)) : TAlignment::taLeftJustify;
}

TImeMode TssColumn::DefaultImeMode() const
{
    TssCustomDBGrid* grid = Grid();
    return grid ? grid->ImeMode() : FImeMode;
}

QString TssColumn::DefaultImeName() const
{
    TssCustomDBGrid* grid = Grid();
    return grid ? grid->ImeName() : FImeName;
}

bool TssColumn::DefaultReadOnly() const
{
    TssCustomDBGrid* grid = Grid();
    TField* f = const_cast<TssColumn*>(this)->Field();
    // Either side is enough: a read-only grid makes each unassigned column read-only, and a
    // read-only field does so in a grid that can be edited.
    return (grid && grid->ReadOnly()) || (f && FieldDisplay(f).ReadOnly);
}

// Room for the field's display width in digits plus 4 pixels, widened to the caption if titles are
// shown. For 10 characters of 7 pixels that is 74; a caption 90 pixels wide raises it to 94.
// Without a grid the width is 64, without a field the grid's default.
int TssColumn::DefaultWidth() const
{
    TssCustomDBGrid* grid = Grid();
    if (!grid)
        return 64;
    TField* f = const_cast<TssColumn*>(this)->Field();
    if (!f)
        return grid->DefaultColWidth();
    // Our fonts have no overhang: the width of "0" is the character width.
    const int zero = grid->TextWidthIn(Font(), QStringLiteral("0"));
    int w = FieldDisplayWidth(f) * zero + 4;
    if (grid->Options().Contains(dgTitles))
        w = std::max(w, grid->TextWidthIn(FTitle->Font(), FTitle->Caption()) + 4);
    return w;
}

void TssColumn::RefreshDefaultFont()
{
    if (!FAssignedValues.Contains(TColumnValue::cvFont))
        FFont = DefaultFont();
    FTitle->RefreshDefaultFont();
}

// Resets the assigned values, the pick list and the button style. The field name, drop-down rows,
// popup menu and visibility stay as they are.
void TssColumn::RestoreDefaults()
{
    // Must run before the flags are cleared, because the title looks at cvTitleFont there to
    // decide whether its font has changed.
    FTitle->RestoreDefaults();
    FAssignedValues = TColumnValues();
    FFont = DefaultFont();
    FPickList.reset();
    FButtonStyle = TColumnButtonStyle::cbsAuto;
    Changed();
}

// ---- TssDBGridColumns ----

TssDBGridColumns::TssDBGridColumns(TssCustomDBGrid* Grid, TssColumnClass ColumnClass) : FGrid(Grid), FColumnClass(std::move(ColumnClass)) {}

TssDBGridColumns::~TssDBGridColumns()
{
    // Columns leave without notifying a grid that is itself going away.
    FUpdateCount = 1;
    FItems.clear();
}

// The collection owns the new column; the returned pointer is valid until the column is deleted or
// the list is cleared or reassigned.
TssColumn* TssDBGridColumns::Add()
{
    TssColumn* c = FColumnClass ? FColumnClass(this) : new TssColumn(this);
    FItems.emplace_back(c);
    Changed(nullptr);
    return c;
}

TssColumn* TssDBGridColumns::AddDefault()
{
    // The block holds back the layout until Stored is off, so the grid does not lay out the new
    // column as a stored one.
    BeginUpdate();
    TssColumn* c = nullptr;
    try {
        c = Add();
        c->SetStored(false);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return c;
}

TssColumn* TssDBGridColumns::Items(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EStringListError(ssDBGridMsg::ListIndexError().replace(QStringLiteral("%d"), QString::number(Index)));
    return FItems[static_cast<std::size_t>(Index)].get();
}

void TssDBGridColumns::Delete(int Index)
{
    // Called for its range check alone: a bad index throws before the list is touched.
    Items(Index);
    FItems.erase(FItems.begin() + Index);
    Changed(nullptr);
}

void TssDBGridColumns::Clear()
{
    if (FItems.empty())
        return;
    FItems.clear();
    Changed(nullptr);
}

int TssDBGridColumns::IndexOf(const TssColumn* c) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)].get() == c)
            return i;
    return -1;
}

// ToIndex is the place the column has afterwards. In A B C, moving 0 to 2 takes A out, leaving B
// C, and inserts it at position 2, which gives B C A.
void TssDBGridColumns::Move(int FromIndex, int ToIndex)
{
    Items(FromIndex);
    Items(ToIndex);
    auto item = std::move(FItems[static_cast<std::size_t>(FromIndex)]);
    FItems.erase(FItems.begin() + FromIndex);
    FItems.insert(FItems.begin() + ToIndex, std::move(item));
    Changed(nullptr);
}

void TssDBGridColumns::Assign(const TssDBGridColumns* Source)
{
    if (!Source || Source == this)
        return;
    BeginUpdate();
    try {
        FItems.clear();
        for (int i = 0; i < Source->Count(); ++i) {
            TssColumn* c = Add();
            c->Assign(Source->Items(i));
            c->SetStored(Source->Items(i)->Stored());
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    // The list was emptied without a notice, and an empty source adds no column, so the full
    // update is requested explicitly.
    FPendingAll = true;
    EndUpdate();
}

void TssDBGridColumns::RestoreDefaults()
{
    BeginUpdate();
    try {
        for (auto& c : FItems)
            c->RestoreDefaults();
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// Builds one column for each visible field, in display order, and replaces what was there. Without
// an open dataset it returns and leaves the columns alone.
void TssDBGridColumns::RebuildColumns()
{
    TFDQuery* ds = FGrid ? FGrid->DataLink()->DataSet() : nullptr;
    if (!ds || !ds->Active())
        return;
    FGrid->BeginLayout();
    try {
        FItems.clear();
        for (TField* f : FieldsInDisplayOrder(ds)) {
            if (!FieldDisplay(f).Visible)
                continue;
            TssColumn* c = FColumnClass ? FColumnClass(this) : new TssColumn(this);
            // Inserted directly instead of through Add(), which would report a change of the whole
            // list for each column. BeginLayout() and EndLayout() bracket the work on the grid's
            // side.
            FItems.emplace_back(c);
            c->SetField(f);
        }
    } catch (...) {
        FGrid->EndLayout();
        throw;
    }
    FGrid->EndLayout();
}

// Judged by the first column alone; an empty list counts as default.
TDBGridColumnsState TssDBGridColumns::State() const
{
    return !FItems.empty() && FItems.front()->Stored() ? TDBGridColumnsState::csCustomized : TDBGridColumnsState::csDefault;
}

void TssDBGridColumns::SetState(TDBGridColumnsState Value)
{
    if (Value == State())
        return;
    // If no dataset is open, RebuildColumns() does nothing and the state remains what it was.
    if (Value == TDBGridColumnsState::csCustomized)
        RebuildColumns();
    else
        Clear();
}

void TssDBGridColumns::EndUpdate()
{
    // A surplus call is ignored, so the count never becomes negative.
    if (FUpdateCount == 0)
        return;
    if (--FUpdateCount > 0)
        return;
    // The pending marks are copied and cleared before Update() runs, so changes raised by the
    // refresh itself start from a clean record.
    const bool all = FPendingAll;
    TssColumn* item = FPendingItem;
    FPendingAll = false;
    FPendingItem = nullptr;
    if (all)
        Update(nullptr);
    else if (item)
        Update(item);
}

void TssDBGridColumns::Changed(TssColumn* Item)
{
    if (FUpdateCount > 0) {
        // One column can be kept pending by itself. Two changes to A refresh just A, while a
        // change to A and then to B, or one without a column, asks for a full update.
        if (!Item || (FPendingItem && FPendingItem != Item))
            FPendingAll = true;
        else
            FPendingItem = Item;
        return;
    }
    Update(Item);
}

void TssDBGridColumns::Update(TssColumn* Item)
{
    if (!FGrid)
        return;
    if (Item) {
        FGrid->InvalidateColumn(Item);
        const int gc = FGrid->GridColOfColumn(Item);
        const int w = Item->Width();
        // The width is copied only for a column that has a place in the grid, is visible and
        // differs from what the grid shows.
        if (gc >= 0 && gc < FGrid->ColCount() && w >= 0 && FGrid->ColWidths(gc) != w) {
            FGrid->FUpdateFields = false;
            try {
                FGrid->SetColWidths(gc, w);
            } catch (...) {
                FGrid->FUpdateFields = true;
                throw;
            }
            FGrid->FUpdateFields = true;
        }
    } else {
        FGrid->LayoutChanged();
    }
}

// Writes assigned values only, so that a loaded column goes on following its grid and field for
// the rest. Enumerations are saved as their numbers; reordering one would change the meaning of
// columns already saved.
static QJsonObject ssColumnToJson(TssColumn* c)
{
    QJsonObject o;
    const TColumnValues v = c->AssignedValues();
    o[QStringLiteral("FieldName")] = c->FieldName();
    if (v.Contains(TColumnValue::cvColor))
        o[QStringLiteral("Color")] = static_cast<qint64>(c->Color());
    if (v.Contains(TColumnValue::cvWidth))
        o[QStringLiteral("Width")] = c->StoredWidth();
    if (v.Contains(TColumnValue::cvFont)) {
        const TFont& f = c->Font();
        o[QStringLiteral("Font.Name")] = f.Name;
        o[QStringLiteral("Font.Size")] = f.Size();
        o[QStringLiteral("Font.Color")] = static_cast<qint64>(f.Color);
    }
    if (v.Contains(TColumnValue::cvAlignment))
        o[QStringLiteral("Alignment")] = static_cast<int>(c->Alignment());
    if (v.Contains(TColumnValue::cvReadOnly))
        o[QStringLiteral("ReadOnly")] = c->ReadOnly();
    if (v.Contains(TColumnValue::cvImeMode))
        o[QStringLiteral("ImeMode")] = static_cast<int>(c->ImeMode());
    if (v.Contains(TColumnValue::cvImeName))
        o[QStringLiteral("ImeName")] = c->ImeName();
    if (v.Contains(TColumnValue::cvTitleCaption))
        o[QStringLiteral("Title.Caption")] = c->Title()->Caption();
    if (v.Contains(TColumnValue::cvTitleColor))
        o[QStringLiteral("Title.Color")] = static_cast<qint64>(c->Title()->Color());
    if (v.Contains(TColumnValue::cvTitleAlignment))
        o[QStringLiteral("Title.Alignment")] = static_cast<int>(c->Title()->Alignment());
    if (v.Contains(TColumnValue::cvTitleFont)) {
        const TFont& f = c->Title()->Font();
        o[QStringLiteral("Title.Font.Name")] = f.Name;
        o[QStringLiteral("Title.Font.Size")] = f.Size();
        o[QStringLiteral("Title.Font.Color")] = static_cast<qint64>(f.Color);
    }
    // Written only when it differs from 7, the value ssColumnFromJson() falls back to; the two
    // must stay equal. Visible and Expanded work the same way with true.
    if (c->DropDownRows() != 7)
        o[QStringLiteral("DropDownRows")] = static_cast<int>(c->DropDownRows());
    if (c->ButtonStyle() != TColumnButtonStyle::cbsAuto)
        o[QStringLiteral("ButtonStyle")] = static_cast<int>(c->ButtonStyle());
    if (c->HasPickList() && c->PickList()->Count() > 0)
        o[QStringLiteral("PickList")] = QJsonArray::fromStringList(c->PickList()->ToStringList());
    if (!c->Visible())
        o[QStringLiteral("Visible")] = false;
    if (!c->Expanded())
        o[QStringLiteral("Expanded")] = false;
    return o;
}

static void ssColumnFromJson(TssColumn* c, const QJsonObject& o)
{
    // Comes first for the same reason as in TssColumn::Assign(): binding the field can reset the
    // values.
    c->SetFieldName(o.value(QStringLiteral("FieldName")).toString());
    auto has = [&o](const char* k) { return o.contains(QLatin1String(k)); };
    if (has("Color"))
        c->SetColor(static_cast<TColor>(o.value(QStringLiteral("Color")).toInteger()));
    if (has("Width"))
        c->SetWidth(o.value(QStringLiteral("Width")).toInt());
    // The name stands for the whole font group. Size falls back to 9, and whatever the object does
    // not carry keeps the value of the column's present font.
    if (has("Font.Name")) {
        TFont f = c->Font();
        f.Name = o.value(QStringLiteral("Font.Name")).toString();
        f.SetSize(o.value(QStringLiteral("Font.Size")).toInt(9));
        f.Color = static_cast<TColor>(o.value(QStringLiteral("Font.Color")).toInteger());
        c->SetFont(f);
    }
    if (has("Alignment"))
        c->SetAlignment(static_cast<TAlignment>(o.value(QStringLiteral("Alignment")).toInt()));
    if (has("ReadOnly"))
        c->SetReadOnly(o.value(QStringLiteral("ReadOnly")).toBool());
    if (has("ImeMode"))
        c->SetImeMode(static_cast<TImeMode>(o.value(QStringLiteral("ImeMode")).toInt()));
    if (has("ImeName"))
        c->SetImeName(o.value(QStringLiteral("ImeName")).toString());
    if (has("Title.Caption"))
        c->Title()->SetCaption(o.value(QStringLiteral("Title.Caption")).toString());
    if (has("Title.Color"))
        c->Title()->SetColor(static_cast<TColor>(o.value(QStringLiteral("Title.Color")).toInteger()));
    if (has("Title.Alignment"))
        c->Title()->SetAlignment(static_cast<TAlignment>(o.value(QStringLiteral("Title.Alignment")).toInt()));
    if (has("Title.Font.Name")) {
        TFont f = c->Title()->Font();
        f.Name = o.value(QStringLiteral("Title.Font.Name")).toString();
        f.SetSize(o.value(QStringLiteral("Title.Font.Size")).toInt(9));
        f.Color = static_cast<TColor>(o.value(QStringLiteral("Title.Font.Color")).toInteger());
        c->Title()->SetFont(f);
    }
    c->SetDropDownRows(static_cast<unsigned>(o.value(QStringLiteral("DropDownRows")).toInt(7)));
    c->SetButtonStyle(static_cast<TColumnButtonStyle>(o.value(QStringLiteral("ButtonStyle")).toInt(0)));
    if (has("PickList")) {
        TStringList l;
        for (const QJsonValue& s : o.value(QStringLiteral("PickList")).toArray())
            l.Add(s.toString());
        c->SetPickList(&l);
    }
    c->SetVisible(o.value(QStringLiteral("Visible")).toBool(true));
    c->SetExpanded(o.value(QStringLiteral("Expanded")).toBool(true));
}

void TssDBGridColumns::SaveToStream(TStream* S) const
{
    // The wrapper component with its one property: the columns, as the
    // grid would keep them in its form.
    QJsonArray items;
    for (const auto& c : FItems)
        items.append(ssColumnToJson(c.get()));
    QJsonObject root;
    root[QStringLiteral("Class")] = QStringLiteral("TColumnsWrapper");
    root[QStringLiteral("Columns")] = items;
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    S->WriteBuffer(bytes.constData(), static_cast<int>(bytes.size()));
}

void TssDBGridColumns::LoadFromStream(TStream* S)
{
    QByteArray bytes;
    char buf[4096];
    // Reads blocks until Read() returns nothing more, so the JSON must be the last content of the
    // stream. 10000 bytes could arrive as 4096, 4096 and 1808.
    for (int n; (n = S->Read(buf, sizeof buf)) > 0;)
        bytes.append(buf, n);
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()
        || doc.object().value(QStringLiteral("Class")).toString() != QStringLiteral("TColumnsWrapper"))
        throw EReadError(QStringLiteral("Invalid stream format"));
    // Read into a collection of the grid's own kind first, so that a bad
    // stream leaves these columns as they were.
    TColumnsWrapper wrapper;
    std::unique_ptr<TssDBGridColumns> temp = FGrid ? FGrid->CreateColumns() : std::make_unique<TssDBGridColumns>(nullptr, FColumnClass);
    wrapper.Columns = temp.get();
    // Keeps the temporary columns from refreshing the grid while they are filled; they may belong
    // to the same grid.
    temp->BeginUpdate();
    for (const QJsonValue& v : doc.object().value(QStringLiteral("Columns")).toArray())
        ssColumnFromJson(temp->Add(), v.toObject());
    // The block is ended by hand, since EndUpdate() would call Update() and lay out the grid on
    // behalf of a collection that is about to vanish.
    temp->FPendingAll = false;
    temp->FPendingItem = nullptr;
    temp->FUpdateCount = 0;
    // The single step that changes the real columns. An object without a Columns array ends up
    // here as an empty collection and clears them.
    Assign(wrapper.Columns);
}

void TssDBGridColumns::SaveToFile(const QString& Filename) const
{
    TMemoryStream s;
    SaveToStream(&s);
    // The stream is built in memory first, so a failure while producing the JSON does not touch
    // the file. A failed write becomes an exception with the file name and the reason.
    if (QString why; !WriteFileAtomically(Filename, s.Data(), &why))
        throw EWriteError(QStringLiteral("%1: %2").arg(Filename, why));
}

void TssDBGridColumns::LoadFromFile(const QString& Filename)
{
    TFileStream s(Filename, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&s);
}

// ---- TssGridDataLink ----

TssGridDataLink::TssGridDataLink(TssCustomDBGrid* Grid) : FGrid(Grid)
{
    VisualControl = true;
}

TssGridDataLink::~TssGridDataLink()
{
    ClearMapping();
}

bool TssGridDataLink::DefaultFields() const
{
    // Every field of these datasets is a default field; a sparse map
    // counts only when every column found its field.
    if (!FSparseMap)
        return true;
    for (int i = 0; i < FFieldCount; ++i)
        if (FFieldMap[static_cast<std::size_t>(i)] < 0)
            return false;
    return true;
}

// Goes from column position to dataset field through the map. The result is null for a position
// outside the map, a column without a field, a closed dataset or an index the dataset no longer
// has.
TField* TssGridDataLink::Fields(int I) const
{
    const int idx = FieldIndex(I);
    TFDQuery* ds = const_cast<TssGridDataLink*>(this)->DataSet();
    if (idx < 0 || !ds || !ds->Active() || idx >= ds->FieldCount())
        return nullptr;
    return ds->Fields(idx);
}

int TssGridDataLink::FieldIndex(int I) const
{
    if (I < 0 || I >= FFieldCount)
        return -1;
    return FFieldMap[static_cast<std::size_t>(I)];
}

// Appends the entry for the next column, so calls must come in column order for positions to
// match.
bool TssGridDataLink::AddMapping(const QString& FieldName)
{
    if (FFieldCount >= MaxMapSize)
        throw EInvalidGridOperation(ssDBGridMsg::TooManyColumns());
    TField* f = nullptr;
    TFDQuery* ds = DataSet();
    if (FSparseMap)
        f = ds ? ds->FindField(FieldName) : nullptr;
    else if (ds)
        f = ds->FieldByName(FieldName);
    // The map grows by doubling from 8 to 16, 32 and so on, up to MaxMapSize. Its size can exceed
    // FFieldCount, which alone tells how many entries are in use.
    if (FFieldCount == static_cast<int>(FFieldMap.size())) {
        std::size_t n = FFieldMap.empty() ? 8 : FFieldMap.size() * 2;
        n = std::max<std::size_t>(n, static_cast<std::size_t>(FFieldCount) + 1);
        n = std::min<std::size_t>(n, MaxMapSize);
        FFieldMap.resize(n, -1);
    }
    // A missing field still takes up an entry, as -1, so that the columns after it keep their
    // positions.
    FFieldMap[static_cast<std::size_t>(FFieldCount)] = f ? f->Index() : -1;
    ++FFieldCount;
    return true;
}

void TssGridDataLink::ClearMapping()
{
    FFieldMap.clear();
    FFieldCount = 0;
}

void TssGridDataLink::Reset()
{
    // Esc: first a pending text is dropped by showing the record again;
    // with none, the record's own changes are cancelled.
    if (FModified)
        RecordChanged(nullptr);
    else if (DataSet())
        DataSet()->Cancel();
    FModified = false;
}

void TssGridDataLink::ActiveChanged()
{
    // A forward-only dataset holds its current record alone: the grid's
    // window of records and its moves back cannot work on it.
    if (Active() && DataSet() && DataSet()->FetchOptions.Unidirectional)
        throw EDatabaseError(ssDBGridMsg::Unidirectional());
    // Reached only after the check above, so the grid is never told to work with a forward-only
    // dataset.
    FGrid->LinkActive(Active());
    FModified = false;
}

void TssGridDataLink::DataSetChanged()
{
    // The grid shows the records again, after which text pending in the editor no longer counts as
    // modified.
    FGrid->DataChanged();
    FModified = false;
}

void TssGridDataLink::DataSetScrolled(int Distance)
{
    FGrid->Scroll(Distance);
}

void TssGridDataLink::EditingChanged()
{
    FGrid->EditingChanged();
}

void TssGridDataLink::FocusControl(TField** Field)
{
    if (!Field || !*Field)
        return;
    bool handled = false;
    FGrid->FocusField(*Field, handled);
    // Clearing the caller's pointer reports that the grid has taken the focus request.
    if (handled)
        *Field = nullptr;
}

void TssGridDataLink::LayoutChanged()
{
    // The earlier value is put back instead of false, so a layout nested in another one does not
    // end the outer one's state. The flag is what TssColumn::SetWidth() checks through
    // LayoutFromDataset().
    const bool old = FGrid->FLayoutFromDataset;
    FGrid->FLayoutFromDataset = true;
    try {
        FGrid->LayoutChanged();
    } catch (...) {
        FGrid->FLayoutFromDataset = old;
        throw;
    }
    FGrid->FLayoutFromDataset = old;
    TDataLink::LayoutChanged();
}

void TssGridDataLink::RecordChanged(TField* Field)
{
    // If another field changes while text is pending, the text is written first, since the refresh
    // below would drop it. FInUpdateData stops recursion when writing the text itself causes this
    // event. A null field skips the write, which Reset() uses to discard the text.
    if (FModified && !FInUpdateData && Field && Field != FGrid->SelectedField())
        UpdateData();
    FGrid->RecordChanged(Field);
    FModified = false;
}

void TssGridDataLink::UpdateData()
{
    FInUpdateData = true;
    try {
        if (FModified)
            FGrid->UpdateData();
    } catch (...) {
        // FModified is not cleared on this path, so text that was refused can still be corrected
        // or dropped by Reset().
        FInUpdateData = false;
        throw;
    }
    FModified = false;
    FInUpdateData = false;
}

// ---- TssBookmarkList ----

TssBookmarkList::TssBookmarkList(TssCustomDBGrid* Grid) : FGrid(Grid) {}

// Throws if the link is not active, and so do the two methods below that ask for the current row.
TBookmark TssBookmarkList::CurrentRow() const
{
    if (!FLinkActive || !FGrid->DataLink()->Active())
        throw EInvalidGridOperation(ssDBGridMsg::DataSetClosed());
    return DataSetGetBookmark(FGrid->DataLink()->DataSet());
}

bool TssBookmarkList::CurrentRowSelected() const
{
    int index = 0;
    return Find(CurrentRow(), index);
}

void TssBookmarkList::SetCurrentRowSelected(bool Value)
{
    const TBookmark current = CurrentRow();
    // An empty bookmark means there is no record to select.
    if (current.isEmpty())
        return;
    int index = 0;
    if (Find(current, index) == Value)
        return;
    // Find() has left the sorted position in index, so inserting there keeps the list in the order
    // that the bisection relies on.
    if (Value)
        FList.insert(FList.begin() + index, current);
    else
        FList.erase(FList.begin() + index);
    // The remembered answer of Find() is wrong after any insertion or removal, so each change to
    // FList has to be followed by this call before the next search.
    InvalidateCache();
    FGrid->InvalidateRow(FGrid->Row());
}

const TBookmark& TssBookmarkList::Items(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EStringListError(ssDBGridMsg::ListIndexError().replace(QStringLiteral("%d"), QString::number(Index)));
    return FList[static_cast<std::size_t>(Index)];
}

void TssBookmarkList::RemoveAt(int Index)
{
    Items(Index);
    FList.erase(FList.begin() + Index);
    InvalidateCache();
}

void TssBookmarkList::Clear()
{
    if (FList.empty())
        return;
    FList.clear();
    InvalidateCache();
    FGrid->InvalidateGrid();
}

void TssBookmarkList::LinkActive(bool Value)
{
    // The selection is dropped on opening as well as on closing, because bookmarks are not carried
    // over from one opening to the next.
    Clear();
    FLinkActive = Value;
}

// Bisects the sorted list. On a hit Index is the entry, otherwise the place to insert it. With
// records 2, 5 and 9, a search for 5 gives 1; a search for 6 gives false and 2, which is between 5
// and 9.
bool TssBookmarkList::Find(const TBookmark& Item, int& Index) const
{
    // Repeated questions about the same record are answered without comparing. Misses are
    // remembered too, together with their insertion place.
    if (FCacheValid && Item == FCache) {
        Index = FCacheIndex;
        return FCacheFind;
    }
    int lo = 0;
    int hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        ++FCompares;
        const int c = DataSetCompareBookmarks(FList[static_cast<std::size_t>(mid)], Item);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                // With hi already at mid - 1, this ends the loop and leaves lo on the entry found.
                lo = mid;
            }
        }
    }
    Index = lo;
    FCache = Item;
    FCacheIndex = lo;
    FCacheFind = found;
    FCacheValid = true;
    return found;
}

int TssBookmarkList::IndexOf(const TBookmark& Item) const
{
    int index = -1;
    return Find(Item, index) ? index : -1;
}

// Deletes the selected records from the dataset, with its controls switched off so that the grid
// does not follow each move of the cursor.
void TssBookmarkList::Delete()
{
    TFDQuery* ds = FGrid->DataLink()->DataSet();
    if (!ds)
        return;
    TDataSetLinks* links = TDataSetLinks::Of(ds);
    links->DisableControls();
    try {
        // Runs from the end so that an erased entry does not shift those still to be handled. An
        // entry leaves the list only after its record is deleted; after an exception the remaining
        // ones are still selected.
        for (int i = Count() - 1; i >= 0; --i) {
            DataSetGotoBookmark(ds, FList[static_cast<std::size_t>(i)]);
            DataSetDelete(ds);
            FList.erase(FList.begin() + i);
            InvalidateCache();
        }
    } catch (...) {
        links->EnableControls();
        throw;
    }
    links->EnableControls();
}

// Removes the bookmarks whose records no longer exist and returns whether there were any. The rest
// keep their order, so the list stays sorted.
bool TssBookmarkList::Refresh()
{
    TFDQuery* ds = FGrid->DataLink()->DataSet();
    if (!ds)
        return false;
    // A pending edit is posted first: its record may be one that went.
    ds->CheckBrowseMode();
    // Taken after the pending edit is posted, so it marks the record the cursor is on from then
    // on.
    const TBookmark cursor = DataSetGetBookmark(ds);
    bool removed = false;
    for (int i = Count() - 1; i >= 0; --i) {
        if (!DataSetBookmarkValid(ds, FList[static_cast<std::size_t>(i)])) {
            FList.erase(FList.begin() + i);
            removed = true;
        }
    }
    // The cursor goes back to the record it was on.
    if (!cursor.isEmpty() && DataSetBookmarkValid(ds, cursor) &&
        DataSetCompareBookmarks(DataSetGetBookmark(ds), cursor) != 0)
        DataSetGotoBookmark(ds, cursor);
    if (removed) {
        InvalidateCache();
        FGrid->InvalidateGrid();
    }
    return removed;
}
