#pragma once
// Data sources and data links: how data-aware controls follow a dataset.
//
//   TDataSource* DS = new TDataSource(form);
//   DS->SetDataSet(Query);               // Query: a TFDQuery
//   Grid->SetDataSource(DS);             // the grid's link attaches itself
//   Query->Open();                       // -> links: ActiveChanged
//   Query->Next();                       // -> links: DataSetScrolled
//
// A dataset tells its data sources of opening, closing and moves; each data
// source passes that on to its links. A link keeps a window of BufferCount
// records (its record buffer) around the current record, as a grid keeps
// the rows it shows; ActiveRecord is the index of the current record in that
// window. Setting ActiveRecord makes another buffered record the dataset's
// current one for a moment (reading its fields), without telling anyone.
//
// Bookmarks of these datasets are record numbers: a dataset keeps the rows
// it fetched until it is closed, so a number stays valid while it is open.
#include "platform/db/FDQuery.h"
#include "platform/vcl/Classes.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <vector>

class TFDQuery;
class TField;
class TDataLink;
class TDataSetLinks;
struct TFieldDisplay;

using TBookmark = QByteArray;
using TDataSetNotifyEvent = std::function<void(TFDQuery* DataSet)>;

// What the data-aware controls show of a field beyond its value: its label,
// alignment, width in characters, read-only flag and visibility. The
// dataset keeps them by field name, so they outlive a close and re-open
// the way persistent fields keep their properties.
struct TFieldDisplay {
    QString DisplayLabel;   // empty: the field name
    int Alignment = -1;     // TAlignment as int; -1: by the kind of value
    int DisplayWidth = 0;   // characters; 0: by the kind of value
    bool ReadOnly = false;
    bool Visible = true;
    // The text the controls show for the field's value (a field's display
    // handler); empty: the value as text.
    std::function<QString(TField* Field)> OnGetText;
};
TFieldDisplay& FieldDisplay(TField* Field);
QString FieldDisplayName(TField* Field);
// TAlignment as int: numbers right, everything else left.
int FieldAlignment(TField* Field);
int FieldDisplayWidth(TField* Field);
QString FieldDisplayText(TField* Field);
// The order the data-aware controls show a dataset's fields in: the
// dataset's own order until a field is moved (a grid's default column
// dragged to another place). The order is kept by field name, like the
// display attributes, for as long as the dataset has the same fields; a
// dataset opened with other fields shows its own order again.
std::vector<TField*> FieldsInDisplayOrder(TFDQuery* DataSet);
// The field's place in that order (-1 for a field of no dataset).
int FieldDisplayIndex(TField* Field);
// Moves the field to Index in that order (clamped to the fields) and tells
// the dataset's links that its layout changed.
void SetFieldDisplayIndex(TField* Field, int Index);

// The dataset side: one per dataset that has data sources, made on demand
// and gone with the dataset. It holds what the dataset does not keep
// itself: the count of DisableControls, the scroll handlers, bookmarks.
class TDataSetLinks {
public:
    // The links object of a dataset, made when asked for the first time.
    static TDataSetLinks* Of(TFDQuery* DataSet);
    // The links object when one exists, else nullptr.
    static TDataSetLinks* Find(TFDQuery* DataSet);

    TFDQuery* DataSet() const { return FDataSet; }
    // Handlers around every move of the current record.
    TDataSetNotifyEvent BeforeScroll;
    TDataSetNotifyEvent AfterScroll;

    // While disabled, the links hear nothing; the last EnableControls
    // tells them that the data changed.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return FDisableCount > 0; }

    // Moves without telling anyone (the links re-read their window when
    // they next need it). Bof and Eof are kept as they were.
    struct TPosition {
        int RecNo = 0;
        bool Bof = true;
        bool Eof = true;
    };
    TPosition Position() const;
    void SilentGoto(int recNo);
    void SilentRestore(const TPosition& p);

    // Display attributes of the fields, by upper-case field name.
    QHash<QString, TFieldDisplay>& Displays() { return FDisplays; }
    // The moved order of the fields, by upper-case name (empty: the
    // dataset's own order).
    QStringList& FieldOrder() { return FFieldOrder; }
    // Tells every link that the dataset's layout changed.
    void LayoutChanged();

    void AddDataSource(class TDataSource* s);
    void RemoveDataSource(class TDataSource* s);

private:
    explicit TDataSetLinks(TFDQuery* ds);
    ~TDataSetLinks();
    class TObserver;
    friend class TObserver;
    TFDQuery* FDataSet;
    TObserver* FObserver;
    std::vector<class TDataSource*> FSources;
    int FDisableCount = 0;
    QHash<QString, TFieldDisplay> FDisplays;
    QStringList FFieldOrder;
    void Event(int e, int distance);
};

// Moves of a dataset as the grids make them. MoveBy answers the number of
// records actually moved.
int DataSetMoveBy(TFDQuery* DataSet, int Distance);
TDataSetState DataSetState(const TFDQuery* DataSet);
TBookmark DataSetGetBookmark(const TFDQuery* DataSet);
bool DataSetBookmarkValid(const TFDQuery* DataSet, const TBookmark& B);
// < 0, 0, > 0 as the first lies before, at or after the second.
int DataSetCompareBookmarks(const TBookmark& A, const TBookmark& B);
void DataSetGotoBookmark(TFDQuery* DataSet, const TBookmark& B);
// Deletes the current record (a dataset that cannot be changed raises).
void DataSetDelete(TFDQuery* DataSet);

class TDataSource : public TComponent {
public:
    explicit TDataSource(TComponent* AOwner = nullptr);
    ~TDataSource() override;

    TFDQuery* DataSet() const { return FDataSet; }
    void SetDataSet(TFDQuery* DataSet);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    TDataSetState State() const;

    // Fires after the links heard of a change of the data or a move.
    std::function<void(TObject* Sender, TField* Field)> OnDataChange;
    // Fires after the links heard that the dataset went into or out of
    // edit or insert state.
    std::function<void(TObject* Sender)> OnStateChange;

    int LinkCount() const { return static_cast<int>(FLinks.size()); }

private:
    friend class TDataLink;
    friend class TDataSetLinks;
struct TFieldDisplay;
    TFDQuery* FDataSet = nullptr;
    bool FEnabled = true;
    std::vector<TDataLink*> FLinks;
    void AddLink(TDataLink* l);
    void RemoveLink(TDataLink* l);
    void DataSetOpened(bool active);
    void DataSetScrolled(int distance);
    void DataSetChanged();
    void DataSetStateChanged();
    void DataSetRecordChanged();
    void DataSetLayoutChanged();
    void DataSetUpdateRecord();
    void DataSetGone();
};

class TDataLink : public TObject {
public:
    TDataLink();
    ~TDataLink() override;

    TDataSource* DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource* Value);
    TFDQuery* DataSet() const;
    bool Active() const { return FActive; }
    // The dataset is in edit or insert state.
    bool Editing() const;
    // Puts the dataset into edit state (when it can be changed); answers
    // whether it is editing.
    bool Edit();
    // A visual control link re-reads its window when the dataset changes.
    bool VisualControl = false;

    int BufferCount() const { return FBufferCount; }
    void SetBufferCount(int Value);
    // Records in the window (up to BufferCount).
    int RecordCount() const;
    int ActiveRecord() const;
    // Makes buffered record Value the dataset's current record, silently.
    void SetActiveRecord(int Value);
    // 1-based record number of the first buffered record.
    int FirstRecNo() const { return FFirst; }
    // Starts the window at that record, as far as the records reach and
    // the current record stays inside (a grid placing a record on a row).
    void SetFirstRecNo(int RecNo);
    bool Bof() const;
    bool Eof() const;
    int MoveBy(int Distance) { return DataSetMoveBy(DataSet(), Distance); }

    // Tells the link's owner of a change it made in the dataset's layout.
    void DataSetLayoutChanged() { LayoutChanged(); }

protected:
    virtual void ActiveChanged() {}
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    virtual void DataSetScrolled(int /*Distance*/) { DataSetChanged(); }
    virtual void EditingChanged() {}
    virtual void FocusControl(TField** /*Field*/) {}
    virtual void LayoutChanged() { DataSetChanged(); }
    virtual void RecordChanged(TField* /*Field*/) {}
    virtual void UpdateData() {}

private:
    friend class TDataSource;
    TDataSource* FDataSource = nullptr;
    bool FActive = false;
    int FBufferCount = 1;
    int FFirst = 1;           // record number of buffer row 0
    int FActiveOverride = -1; // buffer row made current by SetActiveRecord
    TDataSetLinks::TPosition FSaved;
    void SetActive(bool Value);
    // Re-reads the window around the current record; answers how far the
    // window moved (records).
    int Resync(bool keepPlace);
    void Heard(int what, int distance);
};

