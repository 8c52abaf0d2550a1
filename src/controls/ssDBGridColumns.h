#pragma once
// What the data grids share outside the control itself: the columns with
// their titles, the data link with its map from grid columns to dataset
// fields, and the list of selected rows.
//
// A column holds only the values assigned to it (AssignedValues); every
// other value reads its default from the grid or the field. A default
// column (one the grid made from the dataset's fields) passes what is
// written to it on to its field, so that the field keeps it.
#include "platform/db/DataSource.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Imm.h"

#include <QMenu>
#include <QPointer>
#include <memory>
#include <vector>

class TssCustomDBGrid;
class TssColumn;
class TStream;

enum class TColumnValue { cvColor, cvWidth, cvFont, cvAlignment, cvReadOnly, cvTitleColor, cvTitleCaption, cvTitleAlignment, cvTitleFont, cvImeMode, cvImeName };
class TColumnValues {
public:
    TColumnValues() = default;
    TColumnValues(TColumnValue v) : FBits(Bit(v)) {}
    bool Contains(TColumnValue v) const { return (FBits & Bit(v)) != 0; }
    TColumnValues& operator<<(TColumnValue v) { FBits |= Bit(v); return *this; }
    TColumnValues& operator>>(TColumnValue v) { FBits &= ~Bit(v); return *this; }
    bool Empty() const { return FBits == 0; }
    unsigned Bits() const { return FBits; }
    bool operator==(const TColumnValues&) const = default;

private:
    static unsigned Bit(TColumnValue v) { return 1u << static_cast<unsigned>(v); }
    unsigned FBits = 0;
};
enum class TColumnButtonStyle { cbsAuto, cbsEllipsis, cbsNone };
enum class TDBGridColumnsState { csDefault, csCustomized };

// The message texts of the unit.
namespace ssDBGridMsg {
QString TooManyColumns();  // "グリッドの 256 カラム数の限界を超えました"
QString DataSetClosed();   // "データセットは閉じているため, この操作は実行できません"
QString ListIndexError();  // "リストのインデックスが範囲を超えています (%d)"
QString Unidirectional();  // "指定の操作は単方向データセットでは許されません"
} // namespace ssDBGridMsg

class TColumnTitle : public TObject {
public:
    explicit TColumnTitle(TssColumn* Column);
    virtual void Assign(const TColumnTitle* Source);
    virtual void SetCaption(const QString& Value);
    virtual void RestoreDefaults();

    TssColumn* Column() const { return FColumn; }
    TAlignment Alignment() const;
    void SetAlignment(TAlignment Value);
    QString Caption() const;
    TColor Color() const;
    void SetColor(TColor Value);
    const TFont& Font() const;
    void SetFont(const TFont& Value);
    TAlignment DefaultAlignment() const { return TAlignment::taLeftJustify; }
    QString DefaultCaption() const;
    TColor DefaultColor() const;
    TFont DefaultFont() const;
    // The title font follows its default (the grid's title font) while it
    // was not assigned.
    void RefreshDefaultFont();
    bool IsStoredCaption() const;

private:
    TssColumn* FColumn;
    QString FCaption;
    TFont FFont;
    TColor FColor = clBtnFace;
    TAlignment FAlignment = TAlignment::taLeftJustify;
};

class TssDBGridColumns;

class TssColumn : public TObject {
public:
    explicit TssColumn(TssDBGridColumns* Collection);
    ~TssColumn() override;

    virtual void Assign(const TssColumn* Source);
    virtual QString GetDisplayName() const;
    virtual void SetIndex(int Value);
    virtual void SetAlignment(TAlignment Value);
    virtual void SetField(TField* Value);
    virtual void SetImeMode(TImeMode Value);
    virtual void SetImeName(const QString& Value);
    virtual void SetReadOnly(bool Value);
    virtual void SetWidth(int Value);
    virtual std::unique_ptr<TColumnTitle> CreateTitle();
    virtual void RestoreDefaults();

    TssDBGridColumns* Collection() const { return FCollection; }
    int Index() const;
    TssCustomDBGrid* Grid() const;
    TColumnValues AssignedValues() const { return FAssignedValues; }

    TAlignment Alignment() const;
    TColumnButtonStyle ButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(TColumnButtonStyle Value);
    TColor Color() const;
    void SetColor(TColor Value);
    unsigned DropDownRows() const { return FDropDownRows; }
    void SetDropDownRows(unsigned Value);
    bool Expanded() const { return FExpanded; }
    void SetExpanded(bool Value);
    QString FieldName() const { return FFieldName; }
    void SetFieldName(const QString& Value);
    // Looked up by name on first read (nullptr when the name is missing).
    TField* Field();
    const TFont& Font() const;
    void SetFont(const TFont& Value);
    TImeMode ImeMode() const;
    QString ImeName() const;
    TStrings* PickList();
    bool HasPickList() const { return FPickList != nullptr; }
    void SetPickList(const TStrings* Value);
    QMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu* Value);
    bool ReadOnly() const;
    TColumnTitle* Title() const { return FTitle.get(); }
    void SetTitle(const TColumnTitle* Value) { FTitle->Assign(Value); }
    // -1 while the column is not showing.
    int Width() const;
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    bool Stored() const { return FStored; }
    void SetStored(bool Value) { FStored = Value; }

    // Nested fields do not occur in these datasets: no column is
    // expandable and none has a parent.
    bool Expandable() const { return false; }
    TssColumn* ParentColumn() const { return nullptr; }
    bool Showing() const;
    int Depth() const;

    TColor DefaultColor() const;
    TFont DefaultFont() const;
    TAlignment DefaultAlignment() const;
    TImeMode DefaultImeMode() const;
    QString DefaultImeName() const;
    bool DefaultReadOnly() const;
    int DefaultWidth() const;
    // The title font follows the column font while neither is assigned.
    void RefreshDefaultFont();
    // A value the grid reads while laying out (the width kept even when the
    // column is hidden).
    int StoredWidth() const { return FWidth; }

protected:
    friend class TColumnTitle;
    friend class TssDBGridColumns;
    void Changed(bool AllItems = false);
    void FontChanged();
    void TitleFontChanged();
    // The grid is being laid out by the dataset: widths it writes are not
    // kept unless one was assigned before.
    bool IsDefaultColumnWithField() const;

private:
    friend class TssCustomDBGrid;
    TssDBGridColumns* FCollection;
    TField* FField = nullptr;
    QString FFieldName;
    TColor FColor = clWindow;
    int FWidth = 64;
    std::unique_ptr<TColumnTitle> FTitle;
    TFont FFont;
    TImeMode FImeMode = TImeMode::imDontCare;
    QString FImeName;
    std::unique_ptr<TStringList> FPickList;
    QPointer<QMenu> FPopupMenu; // not owned; nullptr once the menu is gone
    unsigned FDropDownRows = 7;
    TColumnButtonStyle FButtonStyle = TColumnButtonStyle::cbsAuto;
    TAlignment FAlignment = TAlignment::taLeftJustify;
    bool FReadonly = false;
    TColumnValues FAssignedValues;
    bool FVisible = true;
    bool FExpanded = true;
    bool FStored = true;
    bool FFieldLookedUp = false;
};

using TssColumnClass = std::function<TssColumn*(TssDBGridColumns*)>;

class TssDBGridColumns : public TObject {
public:
    TssDBGridColumns(TssCustomDBGrid* Grid, TssColumnClass ColumnClass = nullptr);
    ~TssDBGridColumns() override;

    // A stored column, added at the end.
    TssColumn* Add();
    // A column that the grid makes from a field (not stored).
    TssColumn* AddDefault();
    int Count() const { return static_cast<int>(FItems.size()); }
    TssColumn* Items(int Index) const;
    TssColumn* GetColumn(int Index) const { return Items(Index); }
    TssColumn* operator[](int Index) const { return Items(Index); }
    void Delete(int Index);
    void Clear();
    int IndexOf(const TssColumn* c) const;
    void Move(int FromIndex, int ToIndex);
    void Assign(const TssDBGridColumns* Source);

    void RestoreDefaults();
    void RebuildColumns();
    TDBGridColumnsState State() const;
    void SetState(TDBGridColumnsState Value);
    TssCustomDBGrid* Grid() const { return FGrid; }

    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    void SaveToFile(const QString& Filename) const;
    void SaveToStream(TStream* S) const;
    void LoadFromFile(const QString& Filename);
    void LoadFromStream(TStream* S);

    // Called when a column changed (nullptr: the whole collection).
    virtual void Update(TssColumn* Item);
    void Changed(TssColumn* Item);

private:
    TssCustomDBGrid* FGrid;
    TssColumnClass FColumnClass;
    friend class TssCustomDBGrid;
    std::vector<std::unique_ptr<TssColumn>> FItems;
    int FUpdateCount = 0;
    bool FPendingAll = false;
    TssColumn* FPendingItem = nullptr;
    friend class TssColumn;
};

// Holds a column collection so that it can be written and read as one
// stream.
class TColumnsWrapper : public TComponent {
public:
    explicit TColumnsWrapper(TComponent* AOwner = nullptr) : TComponent(AOwner) {}
    TssDBGridColumns* Columns = nullptr;
};

class TssGridDataLink : public TDataLink {
public:
    explicit TssGridDataLink(TssCustomDBGrid* Grid);
    ~TssGridDataLink() override;

    bool DefaultFields() const;
    int FieldCount() const { return FFieldCount; }
    // nullptr for an unmapped or out-of-range column.
    TField* Fields(int I) const;
    // The index of column I's field in the dataset, or -1.
    int FieldIndex(int I) const;
    bool SparseMap() const { return FSparseMap; }
    void SetSparseMap(bool Value) { FSparseMap = Value; }
    bool AddMapping(const QString& FieldName);
    void ClearMapping();
    void Modified() { FModified = true; }
    bool IsModified() const { return FModified; }
    void Reset();
    bool IsAggRow(int) const { return false; }
    void DoUpdateData() { UpdateData(); }

    // The largest map the link keeps.
    static constexpr int MaxMapSize = 268435455;

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled(int Distance) override;
    void EditingChanged() override;
    void FocusControl(TField** Field) override;
    void LayoutChanged() override;
    void RecordChanged(TField* Field) override;
    void UpdateData() override;

private:
    TssCustomDBGrid* FGrid;
    int FFieldCount = 0;
    std::vector<int> FFieldMap;
    bool FModified = false;
    bool FInUpdateData = false;
    bool FSparseMap = false;
};

class TssBookmarkList : public TObject {
public:
    explicit TssBookmarkList(TssCustomDBGrid* Grid);

    int Count() const { return static_cast<int>(FList.size()); }
    bool CurrentRowSelected() const;
    void SetCurrentRowSelected(bool Value);
    const TBookmark& Items(int Index) const;
    void Clear();
    // Deletes every selected record from the dataset, last entry first.
    void Delete();
    bool Find(const TBookmark& Item, int& Index) const;
    int IndexOf(const TBookmark& Item) const;
    bool Refresh();
    // The link opened or closed: the list empties.
    void LinkActive(bool Value);
    // Removes entry Index from the list (not the record).
    void RemoveAt(int Index);
    // How many bookmark comparisons the searches made (for tests of the
    // cache).
    int Compares() const { return FCompares; }

private:
    std::vector<TBookmark> FList;
    TssCustomDBGrid* FGrid;
    mutable TBookmark FCache;
    mutable int FCacheIndex = 0;
    mutable bool FCacheFind = false;
    mutable bool FCacheValid = false;
    mutable int FCompares = 0;
    bool FLinkActive = false;
    TBookmark CurrentRow() const;
    void InvalidateCache() { FCacheValid = false; }
};
