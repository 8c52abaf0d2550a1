/*
 * Passes what happens in a dataset on to the controls that show it. An observer hands each dataset
 * event to the TDataSetLinks of that dataset, which calls its data sources, and an enabled source
 * calls its active links; each link then moves its own window of records and calls a virtual
 * handler. One map from dataset to TDataSetLinks is shared by the whole file, and an entry lasts
 * until the dataset reports that it is being destroyed. The window arithmetic relies on 1-based
 * record numbers and a buffer count of at least 1. The closing functions keep field order and
 * display attributes in the same per-dataset object.
 */
#include "platform/db/DataSource.h"

#include "platform/db/FDFilter.h"
#include "platform/db/FDQuery.h"

#include <QHash>
#include <algorithm>
#include <cstring>

namespace {
QHash<TFDQuery*, TDataSetLinks*>& DataSetLinksMap()
{
    static QHash<TFDQuery*, TDataSetLinks*> map;
    return map;
}
} // namespace

// ---- TDataSetLinks ----

class TDataSetLinks::TObserver : public TFDDataSetObserver {
public:
    explicit TObserver(TDataSetLinks* l) : FLinks(l) {}
    void DataSetNotify(TFDQuery*, TFDDataSetEvent e, int distance) override { FLinks->Event(static_cast<int>(e), distance); }

private:
    TDataSetLinks* FLinks;
};

TDataSetLinks::TDataSetLinks(TFDQuery* ds) : FDataSet(ds), FObserver(new TObserver(this))
{
    ds->AttachObserver(FObserver);
}

TDataSetLinks::~TDataSetLinks()
{
    FDataSet->DetachObserver(FObserver);
    delete FObserver;
}

// Null never becomes a key in the map, so Find(nullptr) answers nullptr and callers can pass an
// unset dataset.
TDataSetLinks* TDataSetLinks::Of(TFDQuery* DataSet)
{
    if (!DataSet)
        return nullptr;
    // A reference into the map: assigning to it below stores the new object under this dataset.
    TDataSetLinks*& l = DataSetLinksMap()[DataSet];
    if (!l)
        l = new TDataSetLinks(DataSet);
    return l;
}

TDataSetLinks* TDataSetLinks::Find(TFDQuery* DataSet)
{
    return DataSetLinksMap().value(DataSet, nullptr);
}

void TDataSetLinks::AddDataSource(TDataSource* s)
{
    if (std::find(FSources.begin(), FSources.end(), s) == FSources.end())
        FSources.push_back(s);
}

void TDataSetLinks::RemoveDataSource(TDataSource* s)
{
    FSources.erase(std::remove(FSources.begin(), FSources.end(), s), FSources.end());
}

void TDataSetLinks::DisableControls()
{
    ++FDisableCount;
}

// Calls nest: after two DisableControls the first EnableControls only lowers the count to 1, and
// the second tells the links. A surplus call does nothing, so the count cannot go negative.
void TDataSetLinks::EnableControls()
{
    if (FDisableCount == 0)
        return;
    if (--FDisableCount > 0)
        return;
    // Whatever happened meanwhile, the links see it now: a change of the
    // open state as such, anything else as changed data.
    const std::vector<TDataSource*> sources = FSources;
    // Each link's Active flag still holds what it was last told, so comparing it with the present
    // state shows whether an open or close was missed. A dataset closed and opened again in
    // between compares equal and is reported as changed data.
    for (TDataSource* s : sources) {
        bool stateChanged = false;
        for (TDataLink* l : s->FLinks)
            if (l->Active() != (s->FEnabled && FDataSet->Active()))
                stateChanged = true;
        if (stateChanged)
            s->DataSetOpened(FDataSet->Active());
        else
            s->DataSetChanged();
    }
}

TDataSetLinks::TPosition TDataSetLinks::Position() const
{
    return TPosition{FDataSet->RecNo(), FDataSet->Bof(), FDataSet->Eof()};
}

void TDataSetLinks::SilentGoto(int recNo)
{
    // Reading a buffered record must neither post a pending edit nor tell
    // the links of a move.
    FDataSet->SilentSetPosition(recNo, false, false);
}

void TDataSetLinks::SilentRestore(const TPosition& p)
{
    FDataSet->SilentSetPosition(p.RecNo, p.Bof, p.Eof);
}

void TDataSetLinks::Event(int e, int distance)
{
    const auto ev = static_cast<TFDDataSetEvent>(e);
    // Handled ahead of the disable count, because sources must drop their pointer even while
    // controls are disabled. The map entry goes before the object, so Find cannot return a deleted
    // one, and nothing may touch a member after delete this.
    if (ev == TFDDataSetEvent::Destroying) {
        const std::vector<TDataSource*> sources = FSources;
        for (TDataSource* s : sources)
            s->DataSetGone();
        DataSetLinksMap().remove(FDataSet);
        delete this;
        return;
    }
    if (ev == TFDDataSetEvent::BeforeScroll) {
        if (BeforeScroll)
            BeforeScroll(FDataSet);
        return;
    }
    if (ev == TFDDataSetEvent::UpdateRecord) {
        // Typed text reaches the fields even while the controls are
        // disabled: it is part of the record being posted.
        const std::vector<TDataSource*> sources = FSources;
        for (TDataSource* s : sources)
            s->DataSetUpdateRecord();
        return;
    }
    // Like BeforeScroll, this handler runs even while controls are disabled; only the notices to
    // the data sources below are held back.
    if (ev == TFDDataSetEvent::Scrolled && AfterScroll)
        AfterScroll(FDataSet);
    if (FDisableCount > 0)
        return;
    // Iterates over a copy, since a handler may attach or detach a source and change FSources
    // during the loop.
    const std::vector<TDataSource*> sources = FSources;
    for (TDataSource* s : sources) {
        if (ev == TFDDataSetEvent::Opened)
            s->DataSetOpened(true);
        else if (ev == TFDDataSetEvent::Closed)
            s->DataSetOpened(false);
        else if (ev == TFDDataSetEvent::Scrolled)
            s->DataSetScrolled(distance);
        else if (ev == TFDDataSetEvent::DataChanged)
            s->DataSetChanged();
        else if (ev == TFDDataSetEvent::StateChanged)
            s->DataSetStateChanged();
        else if (ev == TFDDataSetEvent::RecordChanged)
            s->DataSetRecordChanged();

    }
}

// Does not look at the disable count, so a layout change reaches the sources at once.
void TDataSetLinks::LayoutChanged()
{
    const std::vector<TDataSource*> sources = FSources;
    for (TDataSource* s : sources)
        s->DataSetLayoutChanged();
}

// ---- dataset helpers ----

int DataSetMoveBy(TFDQuery* DataSet, int Distance)
{
    if (!DataSet || !DataSet->Active() || DataSet->IsEmpty())
        return 0;
    const int from = DataSet->RecNo();
    // The target is clamped to the last record, and the result is computed from the clamped
    // target. On record 8 of 10, a distance of 5 gives to = 10; since 13 lies past the end, Last()
    // is used and 2 is returned. A distance of 2 also lands on 10 but goes through SetRecNo,
    // because that move did not overshoot.
    if (Distance > 0) {
        const int to = std::min(from + Distance, DataSet->RecordCount());
        if (to == from)
            DataSet->Next(); // stays, and sets Eof as a move past the end does
        else if (to == DataSet->RecordCount() && from + Distance > to)
            DataSet->Last();
        else
            DataSet->SetRecNo(to);
        return to - from;
    }
    if (Distance < 0) {
        const int to = std::max(from + Distance, 1);
        if (to == from)
            DataSet->Prior();
        else if (to == 1 && from + Distance < 1)
            DataSet->First();
        else
            DataSet->SetRecNo(to);
        return to - from;
    }
    return 0;
}

TDataSetState DataSetState(const TFDQuery* DataSet)
{
    return DataSet ? DataSet->State() : TDataSetState::dsInactive;
}

// The bookmark is the raw bytes of a 32-bit record number. Without a current record it is empty,
// which DataSetBookmarkNumber reads as 0.
TBookmark DataSetGetBookmark(const TFDQuery* DataSet)
{
    if (!DataSet || !DataSet->Active() || DataSet->IsEmpty())
        return TBookmark();
    const qint32 n = DataSet->RecNo();
    return TBookmark(reinterpret_cast<const char*>(&n), sizeof n);
}

// Answers 0 for a bookmark of the wrong size; record numbers start at 1, so 0 can stand for no
// record.
static qint32 DataSetBookmarkNumber(const TBookmark& B)
{
    if (B.size() != static_cast<qsizetype>(sizeof(qint32)))
        return 0;
    qint32 n = 0;
    std::memcpy(&n, B.constData(), sizeof n);
    return n;
}

bool DataSetBookmarkValid(const TFDQuery* DataSet, const TBookmark& B)
{
    const qint32 n = DataSetBookmarkNumber(B);
    return DataSet && DataSet->Active() && n >= 1 && n <= DataSet->RecordCount();
}

// A malformed bookmark counts as 0: it sorts before every valid one, and two malformed ones
// compare equal.
int DataSetCompareBookmarks(const TBookmark& A, const TBookmark& B)
{
    const qint32 a = DataSetBookmarkNumber(A);
    const qint32 b = DataSetBookmarkNumber(B);
    return a < b ? -1 : (a > b ? 1 : 0);
}

void DataSetGotoBookmark(TFDQuery* DataSet, const TBookmark& B)
{
    if (!DataSetBookmarkValid(DataSet, B))
        throw EDatabaseError(QStringLiteral("ブックマークが見つかりません"));
    DataSet->SetRecNo(DataSetBookmarkNumber(B));
}

void DataSetDelete(TFDQuery* DataSet)
{
    if (!DataSet || !DataSet->Active())
        throw EDatabaseError(QStringLiteral("データセットは閉じているため, この操作は実行できません"));
    DataSet->Delete();
}

// ---- TDataSource ----

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

TDataSource::~TDataSource()
{
    // SetDataSource(nullptr) calls back into RemoveLink and shrinks FLinks, so the loop needs its
    // own copy.
    const std::vector<TDataLink*> links = FLinks;
    for (TDataLink* l : links)
        l->SetDataSource(nullptr);
    if (TDataSetLinks* dl = TDataSetLinks::Find(FDataSet))
        dl->RemoveDataSource(this);
}

void TDataSource::SetDataSet(TFDQuery* DataSet)
{
    if (DataSet == FDataSet)
        return;
    if (TDataSetLinks* dl = TDataSetLinks::Find(FDataSet))
        dl->RemoveDataSource(this);
    // Must be set before DataSetOpened, because the links reach the dataset through this source
    // when they place their window.
    FDataSet = DataSet;
    if (FDataSet)
        TDataSetLinks::Of(FDataSet)->AddDataSource(this);
    DataSetOpened(FDataSet && FDataSet->Active());
}

void TDataSource::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    DataSetOpened(FDataSet && FDataSet->Active());
}

TDataSetState TDataSource::State() const
{
    return FEnabled ? DataSetState(FDataSet) : TDataSetState::dsInactive;
}

void TDataSource::AddLink(TDataLink* l)
{
    FLinks.push_back(l);
}

void TDataSource::RemoveLink(TDataLink* l)
{
    FLinks.erase(std::remove(FLinks.begin(), FLinks.end(), l), FLinks.end());
}

// Unlike the other notices this one is passed on while the source is disabled: that is how
// SetEnabled(false) makes the links inactive.
void TDataSource::DataSetOpened(bool active)
{
    const std::vector<TDataLink*> links = FLinks;
    for (TDataLink* l : links)
        l->SetActive(active && FEnabled);
}

// The distance is not used: each link works out how far its own window moved. The first argument
// of Heard selects the kind of notice: 1 move, 2 data, 3 state, 4 record, 5 layout.
void TDataSource::DataSetScrolled(int)
{
    if (!FEnabled)
        return;
    const std::vector<TDataLink*> links = FLinks;
    for (TDataLink* l : links)
        if (l->Active())
            l->Heard(1, 0);
    if (OnDataChange)
        OnDataChange(this, nullptr);
}

void TDataSource::DataSetChanged()
{
    if (!FEnabled)
        return;
    const std::vector<TDataLink*> links = FLinks;
    for (TDataLink* l : links)
        if (l->Active())
            l->Heard(2, 0);
    if (OnDataChange)
        OnDataChange(this, nullptr);
}

void TDataSource::DataSetStateChanged()
{
    if (!FEnabled)
        return;
    const std::vector<TDataLink*> links = FLinks;
    for (TDataLink* l : links)
        if (l->Active())
            l->Heard(3, 0);
    if (OnStateChange)
        OnStateChange(this);
}

void TDataSource::DataSetLayoutChanged()
{
    if (!FEnabled)
        return;
    const std::vector<TDataLink*> links = FLinks;
    for (TDataLink* l : links)
        if (l->Active())
            l->Heard(5, 0);
}

void TDataSource::DataSetRecordChanged()
{
    if (!FEnabled)
        return;
    const std::vector<TDataLink*> links = FLinks;
    for (TDataLink* l : links)
        if (l->Active())
            l->Heard(4, 0);
    if (OnDataChange)
        OnDataChange(this, nullptr);
}

// Asks the links to hand over pending input through UpdateData, without going through Heard, so a
// record made current by SetActiveRecord does not hold it back.
void TDataSource::DataSetUpdateRecord()
{
    if (!FEnabled)
        return;
    const std::vector<TDataLink*> links = FLinks;
    for (TDataLink* l : links)
        if (l->Active())
            l->UpdateData();
}

// The pointer is cleared first, so links that react to becoming inactive already find no dataset.
void TDataSource::DataSetGone()
{
    FDataSet = nullptr;
    DataSetOpened(false);
}

// ---- TDataLink ----

TDataLink::TDataLink() = default;

// Leaves the source directly instead of through SetDataSource, which could call ActiveChanged when
// the derived part of the object is already gone.
TDataLink::~TDataLink()
{
    if (FDataSource)
        FDataSource->RemoveLink(this);
}

void TDataLink::SetDataSource(TDataSource* Value)
{
    if (Value == FDataSource)
        return;
    if (FDataSource)
        FDataSource->RemoveLink(this);
    FDataSource = Value;
    if (FDataSource)
        FDataSource->AddLink(this);
    SetActive(FDataSource && FDataSource->Enabled() && FDataSource->DataSet() && FDataSource->DataSet()->Active());
}

bool TDataLink::Editing() const
{
    const TFDQuery* ds = DataSet();
    const TDataSetState st = FActive && ds ? ds->State() : TDataSetState::dsInactive;
    return st == TDataSetState::dsEdit || st == TDataSetState::dsInsert;
}

// A dataset already in insert state stays there and the answer is true. The state is read again
// after Edit(), so the result tells what really happened.
bool TDataLink::Edit()
{
    TFDQuery* ds = DataSet();
    if (FActive && ds && !Editing() && ds->CanModify())
        ds->Edit();
    return Editing();
}

TFDQuery* TDataLink::DataSet() const
{
    return FDataSource ? FDataSource->DataSet() : nullptr;
}

// The window is placed before ActiveChanged runs, so a handler can already read RecordCount and
// ActiveRecord.
void TDataLink::SetActive(bool Value)
{
    if (Value == FActive)
        return;
    FActive = Value;
    FActiveOverride = -1;
    FFirst = 1;
    if (FActive)
        Resync(false);
    ActiveChanged();
}

// Values below 1 become 1. An active link adjusts its window at once, but no handler is called, so
// the caller redraws if it needs to.
void TDataLink::SetBufferCount(int Value)
{
    if (Value < 1)
        Value = 1;
    if (Value == FBufferCount)
        return;
    FBufferCount = Value;
    if (FActive)
        Resync(true);
}

int TDataLink::RecordCount() const
{
    TFDQuery* ds = DataSet();
    if (!FActive || !ds)
        return 0;
    // With 10 records, a window starting at 8 and a buffer of 5, this is min(5, 10 - 8 + 1) = 3.
    return std::max(0, std::min(FBufferCount, ds->RecordCount() - FFirst + 1));
}

int TDataLink::ActiveRecord() const
{
    // While a buffered record is made current, its row is the answer, not that of the record the
    // user is on.
    if (FActiveOverride >= 0)
        return FActiveOverride;
    TFDQuery* ds = DataSet();
    if (!FActive || !ds || ds->IsEmpty())
        return 0;
    return ds->RecNo() - FFirst;
}

// Borrows a row and gives it back. With FFirst = 5 and record 7 current, row 0 saves position 7
// and silently goes to record 5; asking for row 2 again matches 7 - 5 and restores the saved
// position. A caller must end by setting the row it started from, since Heard ignores notices
// until then.
void TDataLink::SetActiveRecord(int Value)
{
    TFDQuery* ds = DataSet();
    if (!FActive || !ds || ds->IsEmpty())
        return;
    TDataSetLinks* dl = TDataSetLinks::Of(ds);
    if (FActiveOverride < 0) {
        if (Value == ActiveRecord())
            return;
        FSaved = dl->Position();
        FActiveOverride = Value;
        dl->SilentGoto(FFirst + Value);
        return;
    }
    if (FSaved.RecNo - FFirst == Value) {
        // Back on the record that is current: its Bof and Eof return too.
        FActiveOverride = -1;
        dl->SilentRestore(FSaved);
        return;
    }
    FActiveOverride = Value;
    dl->SilentGoto(FFirst + Value);
}

bool TDataLink::Bof() const
{
    TFDQuery* ds = DataSet();
    return !ds || ds->Bof();
}

void TDataLink::SetFirstRecNo(int RecNo)
{
    TFDQuery* ds = DataSet();
    if (!FActive || !ds || ds->IsEmpty())
        return;
    const int r = ds->RecNo();
    // First keeps the current record inside the window, then keeps the window full. With record 9
    // of 10 current and a buffer of 5, asking for 9 passes the clamp to 5..9, and the next line
    // pulls it back to 6, so the window shows 6 to 10.
    int first = std::clamp(RecNo, std::max(1, r - FBufferCount + 1), r);
    first = std::max(1, std::min(first, ds->RecordCount() - FBufferCount + 1));
    FFirst = std::min(first, r);
}

bool TDataLink::Eof() const
{
    TFDQuery* ds = DataSet();
    return !ds || ds->Eof();
}

// With keepPlace the window moves just far enough to contain the current record; without it, it
// starts there. A window 3..7 with record 9 of 20 current becomes 5..9, and the result is 2; a
// move inside the window gives 0.
int TDataLink::Resync(bool keepPlace)
{
    TFDQuery* ds = DataSet();
    const int oldFirst = FFirst;
    if (!ds || ds->IsEmpty()) {
        FFirst = 1;
        return 0;
    }
    const int r = ds->RecNo();
    const int total = ds->RecordCount();
    if (!keepPlace) {
        FFirst = r;
    } else if (r < FFirst) {
        FFirst = r;
    } else if (r >= FFirst + FBufferCount) {
        FFirst = r - FBufferCount + 1;
    }
    // A window that runs past the last record is pulled back so that it
    // stays full, as far as there are records.
    if (FFirst + FBufferCount - 1 > total)
        FFirst = std::max(1, total - FBufferCount + 1);
    if (FFirst > r)
        FFirst = r;
    return FFirst - oldFirst;
}

void TDataLink::Heard(int what, int)
{
    if (FActiveOverride >= 0)
        return; // a cell is being read; its silent move says nothing
    // The window is adjusted before the handler runs, so the handler reads rows that match it.
    // State, record and layout notices leave the window where it is.
    if (what == 1) {
        const int d = Resync(true);
        DataSetScrolled(d);
    } else if (what == 3) {
        EditingChanged();
    } else if (what == 4) {
        RecordChanged(nullptr);
    } else if (what == 5) {
        LayoutChanged();
    } else {
        Resync(true);
        DataSetChanged();
    }
}

// ---- field display attributes ----

TFieldDisplay& FieldDisplay(TField* Field)
{
    // Creates default attributes at first use, so the field must belong to a dataset. The
    // reference points into a hash: do not keep it across a call that may add another field's
    // entry.
    return TDataSetLinks::Of(Field->DataSet())->Displays()[Field->GetFieldName().toUpper()];
}

std::vector<TField*> FieldsInDisplayOrder(TFDQuery* DataSet)
{
    std::vector<TField*> out;
    if (!DataSet)
        return out;
    for (int i = 0; i < DataSet->FieldCount(); ++i)
        out.push_back(DataSet->Fields(i));
    TDataSetLinks* links = TDataSetLinks::Find(DataSet);
    const QStringList order = links ? links->FieldOrder() : QStringList();
    // The stored order is used only if it names each present field exactly once. A different
    // count, an unknown name or a field found twice gives the dataset's own order.
    if (order.size() != static_cast<int>(out.size()))
        return out;
    std::vector<TField*> moved;
    for (const QString& name : order) {
        TField* f = DataSet->FindField(name);
        if (!f || std::find(moved.begin(), moved.end(), f) != moved.end())
            return out; // made for other fields
        moved.push_back(f);
    }
    return moved;
}

int FieldDisplayIndex(TField* Field)
{
    if (!Field || !Field->DataSet())
        return -1;
    const std::vector<TField*> fields = FieldsInDisplayOrder(Field->DataSet());
    const auto it = std::find(fields.begin(), fields.end(), Field);
    return it == fields.end() ? -1 : static_cast<int>(it - fields.begin());
}

void SetFieldDisplayIndex(TField* Field, int Index)
{
    const int from = FieldDisplayIndex(Field);
    if (from < 0)
        return;
    std::vector<TField*> fields = FieldsInDisplayOrder(Field->DataSet());
    // The upper bound is never below 0, because from >= 0 proves that the list has at least one
    // field.
    const int to = std::clamp(Index, 0, static_cast<int>(fields.size()) - 1);
    if (to == from)
        return;
    // Index is the place after the move: taking A out of A B C D and inserting it at 2 gives B C A
    // D. The whole order is then stored, not just the moved field.
    fields.erase(fields.begin() + from);
    fields.insert(fields.begin() + to, Field);
    TDataSetLinks* links = TDataSetLinks::Of(Field->DataSet());
    QStringList order;
    for (TField* f : fields)
        order << f->GetFieldName().toUpper();
    links->FieldOrder() = order;
    links->LayoutChanged();
}

QString FieldDisplayName(TField* Field)
{
    const QString& label = FieldDisplay(Field).DisplayLabel;
    return label.isEmpty() ? Field->GetFieldName() : label;
}

// Judges by the value on the current record, not by a declared type.
static bool FieldIsNumeric(TField* Field)
{
    return FDIsNumberValue(Field->GetValue());
}

int FieldAlignment(TField* Field)
{
    const int a = FieldDisplay(Field).Alignment;
    if (a >= 0)
        return a;
    return FieldIsNumeric(Field) ? 1 /* taRightJustify */ : 0;
}

// A width set by the caller wins; otherwise it is a fixed 10 for a numeric value and 20 for
// anything else.
int FieldDisplayWidth(TField* Field)
{
    const int w = FieldDisplay(Field).DisplayWidth;
    if (w > 0)
        return w;
    // The rows are all fetched: the widest value of the column (within
    // reason) stands in for the declared size.
    return FieldIsNumeric(Field) ? 10 : 20;
}

QString FieldDisplayText(TField* Field)
{
    // Uses Find and constFind, so that showing a cell never creates a links object or an attribute
    // entry.
    if (TDataSetLinks* links = TDataSetLinks::Find(Field->DataSet())) {
        // Field names of the engine are upper case already: the name is
        // folded only when it has lower-case letters (grids read every cell
        // through here).
        const QString name = Field->GetFieldName();
        const auto& d = links->Displays();
        auto it = d.constFind(name);
        if (it == d.constEnd() && std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLower(); }))
            it = d.constFind(name.toUpper());
        if (it != d.constEnd() && it->OnGetText)
            return it->OnGetText(Field);
    }
    return Field->GetAsString();
}
