// Log search patterns: the pattern record, the pattern list with its store
// callbacks, and the filtering of the loaded operation log.
#include "admin/ssCmnInternalCtrl.h"

#include <QStringList>
#include <algorithm>

namespace {

// Shared by the three store operations of TCICLogFilterCtrl. Property is the name of the callback
// that was not set; it goes into the exception text, and since the function does not return,
// callers need no else branch.
[[noreturn]] void cicLogFilterNoMethod(const char* Property)
{
    throw ECICMethodNoErr(QStringLiteral("TCICLogFilterCtrlクラス:") + QString::fromLatin1(Property)
                          + QStringLiteral("が割り当てられていません。"));
}

// Containing as the patterns test it: case-sensitive, and an empty target
// matches nothing.
bool cicLogFilterContains(const QString& Text, const QString& Target)
{
    // Qt reports an empty string as contained in any text, so the empty target has to be ruled out
    // first. A ticked condition with no text therefore rejects every record instead of passing
    // them all.
    return !Target.isEmpty() && Text.contains(Target, Qt::CaseSensitive);
}

// Gives a sorted copy, so two selections compare equal whatever order they were ticked in: "5","3"
// and "3","5" both become "3","5". The sort is by text ("10" comes before "9"), which is enough
// for an equality test.
QStringList cicLogFilterSorted(const TStringList* List)
{
    QStringList l = List->ToStringList();
    std::sort(l.begin(), l.end());
    return l;
}

} // namespace

// ---- TCICLogFilter -------------------------------------------------------------

TCICLogFilter::TCICLogFilter() : TargetMenuUCDList(new TStringList()), TargetProcUCDList(new TStringList())
{
}

// The pattern owns both code lists through raw pointers. They are created in the constructor and
// kept for its whole life; ClearData and Assign change only their contents.
TCICLogFilter::~TCICLogFilter()
{
    delete TargetMenuUCDList;
    delete TargetProcUCDList;
}

// Puts the pattern back to an unsaved state: -1 for the codes and the order, every condition off.
// The two list objects are emptied, not replaced, so pointers to them stay valid.
void TCICLogFilter::ClearData()
{
    UCD = -1;
    FilterName.clear();
    DispOrder = -1;
    UserIDChk = false;
    TargetUserID.clear();
    ComputerNameChk = false;
    TargetComputerName.clear();
    MenuChk = false;
    TargetMenuUCDList->Clear();
    ProcChk = false;
    TargetProcUCDList->Clear();
    BeforeProcChk = false;
    TargetBeforeProcUCD = -1;
    NoteChk = false;
    TargetNote.clear();
    Tag = 0;
}

// Copies the code lists by content, never by pointer, because each pattern deletes its own lists.
// A null source or the pattern itself leaves everything unchanged.
void TCICLogFilter::Assign(const TCICLogFilter* Source)
{
    if (!Source || Source == this)
        return;
    UCD = Source->UCD;
    FilterName = Source->FilterName;
    DispOrder = Source->DispOrder;
    UserIDChk = Source->UserIDChk;
    TargetUserID = Source->TargetUserID;
    ComputerNameChk = Source->ComputerNameChk;
    TargetComputerName = Source->TargetComputerName;
    MenuChk = Source->MenuChk;
    TargetMenuUCDList->Assign(*Source->TargetMenuUCDList);
    ProcChk = Source->ProcChk;
    TargetProcUCDList->Assign(*Source->TargetProcUCDList);
    BeforeProcChk = Source->BeforeProcChk;
    TargetBeforeProcUCD = Source->TargetBeforeProcUCD;
    NoteChk = Source->NoteChk;
    TargetNote = Source->TargetNote;
    Tag = Source->Tag;
}

// Tests one record against the ticked conditions, which are joined by AND; an unticked one is
// skipped, so a pattern with nothing ticked matches every record. BeforeProcChk is not tested
// here, because it depends on the other records: ApplyFilter turns it into a start time.
bool TCICLogFilter::IsMatch(const TCICLog* Log) const
{
    if (UserIDChk && !cicLogFilterContains(Log->UserID, TargetUserID))
        return false;
    if (ComputerNameChk && !cicLogFilterContains(Log->ComputerName, TargetComputerName))
        return false;
    // The code is compared as a whole decimal string, so 12 matches the entry "12" but neither
    // "123" nor "012". With the condition ticked and the list empty, no record matches.
    if (MenuChk && TargetMenuUCDList->ToStringList().indexOf(QString::number(Log->MenuUCD)) < 0)
        return false;
    if (ProcChk && TargetProcUCDList->ToStringList().indexOf(QString::number(Log->ProcUCD)) < 0)
        return false;
    if (NoteChk && !cicLogFilterContains(Log->Note, TargetNote))
        return false;
    return true;
}

// ---- TCICLogFilterCtrl -----------------------------------------------------------

TCICLogFilterCtrl::TCICLogFilterCtrl() : _UserIDList(new TStringList()), _ComputerNameList(new TStringList())
{
    // The list owns its patterns, so whatever is added must be a heap object of its own.
    // UpsertLogFilterData adds a copy for this reason and leaves the caller's pattern with the
    // caller.
    _AryLogFilter.SetIsOwner(true);
}

TCICLogFilterCtrl::~TCICLogFilterCtrl()
{
    _AryLogFilter.Clear();
    delete _UserIDList;
    delete _ComputerNameList;
}

void TCICLogFilterCtrl::ClearData()
{
    _AryLogFilter.Clear();
    _UserIDList->Clear();
    _ComputerNameList->Clear();
}

bool TCICLogFilterCtrl::RefreshLogFilterData()
{
    if (!Func_LogFilterListRead)
        cicLogFilterNoMethod("Func_LogFilterListRead");
    // Emptied before the read, so pointers obtained earlier from the lookup methods must not be
    // used after a refresh.
    _AryLogFilter.Clear();
    return Func_LogFilterListRead(this, &_AryLogFilter, _UserIDList, _ComputerNameList);
}

bool TCICLogFilterCtrl::UpsertLogFilterData(TCICLogFilter* LogFilter)
{
    if (!Func_LogFilterWrite)
        cicLogFilterNoMethod("Func_LogFilterWrite");
    // A failed store leaves the list as it was: the screens rebuild their
    // lists from it and must not show a pattern that was not stored.
    if (!Func_LogFilterWrite(LogFilter))
        return false;
    // The lookup comes after the store call, so it uses the UCD that LogFilter holds once the
    // callback has run. A known code updates the listed object in place, which keeps pointers to
    // it valid.
    if (TCICLogFilter* listed = _GetLogFilterFromUCD(LogFilter->UCD)) {
        listed->Assign(LogFilter);
    } else {
        auto* copy = new TCICLogFilter();
        copy->Assign(LogFilter);
        _AryLogFilter.Add(copy);
    }
    return true;
}

bool TCICLogFilterCtrl::DeleteLogFilterData(int FilterUCD)
{
    if (!Func_LogFilterDelete)
        cicLogFilterNoMethod("Func_LogFilterDelete");
    if (!Func_LogFilterDelete(FilterUCD))
        return false;
    // Reached only after the store has accepted the deletion. A code that is not in the list still
    // gives true.
    if (TCICLogFilter* listed = _GetLogFilterFromUCD(FilterUCD))
        _AryLogFilter.Remove(listed);
    return true;
}

// Copies the whole pattern, UCD and name included. With an unknown code DstFilter keeps its former
// contents, and the caller is not told.
void TCICLogFilterCtrl::CopyLogFilterInf(int SrcFilterUCD, TCICLogFilter* DstFilter)
{
    if (TCICLogFilter* src = _GetLogFilterFromUCD(SrcFilterUCD))
        DstFilter->Assign(src);
}

// Reports the first problem found, in the order empty name, name already used, no process
// selected. It changes nothing, and UpsertLogFilterData does not call it, so callers run it
// themselves before storing.
CicLogFilterValidateStat TCICLogFilterCtrl::Validate(const TCICLogFilter* LogFilter)
{
    if (LogFilter->FilterName.isEmpty())
        return lvFilterNameEmpty;
    for (int i = 0; i < _AryLogFilter.Count(); ++i) {
        auto* f = static_cast<TCICLogFilter*>(_AryLogFilter.Get(i));
        // The entry with the same UCD is left out, otherwise saving an existing pattern under its
        // own name would count as a duplicate. The name comparison is exact and case-sensitive.
        if (f && f->UCD != LogFilter->UCD && f->FilterName == LogFilter->FilterName)
            return lvFilterNameOverlap;
    }
    if (LogFilter->ProcChk && LogFilter->TargetProcUCDList->Count() == 0)
        return lvNoProcSelect;
    return lvNoErr;
}

// Compares only what the patterns search for; UCD, name, display order and Tag play no part. A
// target counts only while its condition is ticked: with UserIDChk off in both, target users "abc"
// and "xyz" still give true.
bool TCICLogFilterCtrl::IsSameCondition(const TCICLogFilter* Filter1, const TCICLogFilter* Filter2)
{
    if (Filter1->UserIDChk != Filter2->UserIDChk || Filter1->ComputerNameChk != Filter2->ComputerNameChk
        || Filter1->MenuChk != Filter2->MenuChk || Filter1->ProcChk != Filter2->ProcChk
        || Filter1->BeforeProcChk != Filter2->BeforeProcChk || Filter1->NoteChk != Filter2->NoteChk)
        return false;
    if (Filter1->UserIDChk && Filter1->TargetUserID != Filter2->TargetUserID)
        return false;
    if (Filter1->ComputerNameChk && Filter1->TargetComputerName != Filter2->TargetComputerName)
        return false;
    if (Filter1->MenuChk && cicLogFilterSorted(Filter1->TargetMenuUCDList) != cicLogFilterSorted(Filter2->TargetMenuUCDList))
        return false;
    if (Filter1->ProcChk && cicLogFilterSorted(Filter1->TargetProcUCDList) != cicLogFilterSorted(Filter2->TargetProcUCDList))
        return false;
    if (Filter1->BeforeProcChk && Filter1->TargetBeforeProcUCD != Filter2->TargetBeforeProcUCD)
        return false;
    if (Filter1->NoteChk && Filter1->TargetNote != Filter2->TargetNote)
        return false;
    return true;
}

bool TCICLogFilterCtrl::ChageDispOrder(TCICLogFilter* SrcLogFilter, TCICLogFilter* DstLogFilter)
{
    // Work on copies so that a failed store leaves the listed orders alone.
    TCICLogFilter src;
    TCICLogFilter dst;
    src.Assign(SrcLogFilter);
    dst.Assign(DstLogFilter);
    // Both values are read from the caller's objects, which are still unchanged here, so no
    // temporary is needed: orders 2 and 5 become 5 and 2.
    src.DispOrder = DstLogFilter->DispOrder;
    dst.DispOrder = SrcLogFilter->DispOrder;
    if (!UpsertLogFilterData(&src))
        return false;
    if (!UpsertLogFilterData(&dst))
        return false;
    // The listed patterns took the copies; the caller's objects follow.
    SrcLogFilter->DispOrder = src.DispOrder;
    // Taken from the copies instead of being swapped again: if the caller passed listed patterns,
    // the upserts have already changed them.
    DstLogFilter->DispOrder = dst.DispOrder;
    return true;
}

// Renumbers the patterns 1, 2, 3 and so on in their present order and stores only those whose
// number changes: 1, 4, 5 becomes 1, 2, 3 with two writes. It stops at the first failed write.
bool TCICLogFilterCtrl::ReMakeDispOrder()
{
    _AryLogFilter.Sort(&TCICLogFilterCtrl::CompareLogFilterDispOrder);
    for (int i = 0; i < _AryLogFilter.Count(); ++i) {
        auto* f = static_cast<TCICLogFilter*>(_AryLogFilter.Get(i));
        if (f->DispOrder != i + 1) {
            // The new number goes through a copy, so the listed pattern takes it only after the
            // store has succeeded.
            TCICLogFilter copy;
            copy.Assign(f);
            copy.DispOrder = i + 1;
            if (!UpsertLogFilterData(&copy))
                return false;
        }
    }
    return true;
}

void TCICLogFilterCtrl::SortLogFilterList(const TssObjCompare& Compare)
{
    _AryLogFilter.Sort(Compare);
}

TCICLogFilter* TCICLogFilterCtrl::_GetLogFilterData(int Idx)
{
    return static_cast<TCICLogFilter*>(_AryLogFilter.Get(Idx));
}

TCICLogFilter* TCICLogFilterCtrl::_GetLogFilterFromUCD(int UCD)
{
    for (int i = 0; i < _AryLogFilter.Count(); ++i) {
        auto* f = static_cast<TCICLogFilter*>(_AryLogFilter.Get(i));
        if (f && f->UCD == UCD)
            return f;
    }
    return nullptr;
}

TCICLogFilter* TCICLogFilterCtrl::_GetLogFilterFromFileterName(const QString& FilterName)
{
    for (int i = 0; i < _AryLogFilter.Count(); ++i) {
        auto* f = static_cast<TCICLogFilter*>(_AryLogFilter.Get(i));
        if (f && f->FilterName == FilterName)
            return f;
    }
    return nullptr;
}

// Ascending order for Sort. The values are compared, not subtracted, so that large values of
// opposite sign cannot overflow.
int TCICLogFilterCtrl::CompareLogFilterDispOrder(TObject* Item1, TObject* Item2)
{
    const int a = static_cast<TCICLogFilter*>(Item1)->DispOrder;
    const int b = static_cast<TCICLogFilter*>(Item2)->DispOrder;
    return a < b ? -1 : (a > b ? 1 : 0);
}

// ---- filtering ------------------------------------------------------------------------

void TCICLogCtrl::ApplyFilter(TCICLogFilter* Filter, TDateTime StartDate, TDateTime EndDate)
{
    // Cleared first, so the early return below leaves an empty display. The list does not own its
    // records, so they stay in _LstAllLog and can be filtered again without a new read.
    _AryDspLog.Clear();
    const auto inPeriod = [EndDate](const TCICLog* Log, TDateTime Start) {
        // Both ends are inclusive, and a bound of 0 or less means no limit on that side. Start is
        // a parameter because the two passes below use different start times.
        if (EndDate > 0 && Log->DateTime > EndDate)
            return false;
        if (Start > 0 && Log->DateTime < Start)
            return false;
        return true;
    };
    const int n = _LstAllLog.Count();
    std::vector<TCICLog*> logs;
    logs.reserve(static_cast<std::size_t>(n));
    {
        TssListIterator it(&_LstAllLog);
        while (it.HasNext())
            logs.push_back(static_cast<TCICLog*>(it.Next()));
    }
    TDateTime start = StartDate;
    // Moves the start to the latest run of the given process within the period. With a period of
    // 10 to 20 and runs at 12 and 15, records from 15 to 20 remain, the run at 15 included if it
    // passes the other conditions.
    if (Filter && Filter->BeforeProcChk) {
        bool found = false;
        TDateTime latest = 0;
        for (TCICLog* log : logs) {
            if (log->ProcUCD == Filter->TargetBeforeProcUCD && inPeriod(log, StartDate)
                && (!found || log->DateTime > latest)) {
                latest = log->DateTime;
                found = true;
            }
        }
        // Without such a run there is no starting point, so nothing is shown.
        if (!found)
            return;
        start = latest;
    }
    for (TCICLog* log : logs) {
        if (!inPeriod(log, start))
            continue;
        if (Filter && !Filter->IsMatch(log))
            continue;
        bool ok = true;
        // The hook sees only records that passed the period and the pattern, and can drop a record
        // by setting ok to false.
        if (_OnAfterLogFilter)
            _OnAfterLogFilter(log, ok);
        if (ok)
            _AryDspLog.Add(log);
    }
}

// ---- the manager's part -----------------------------------------------------------------

TCICLogFilterCtrl* TCICManager::LogFilterCtrl()
{
    // Created on first use and owned by the manager; later calls return the same object.
    if (!_CICLogFilterCtrl)
        _CICLogFilterCtrl = std::make_unique<TCICLogFilterCtrl>();
    return _CICLogFilterCtrl.get();
}

void TCICManager::LogFilter(TCICLogFilter* Filter, TDateTime StartDate, TDateTime EndDate)
{
    // Handed over before every run, so a handler changed on the manager takes effect at the next
    // filtering.
    _CICLogCtrl->SetOnAfterLogFilter(OnAfterLogFilter);
    _CICLogCtrl->ApplyFilter(Filter, StartDate, EndDate);
}
