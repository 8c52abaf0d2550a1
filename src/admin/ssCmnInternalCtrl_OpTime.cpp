// Operating hours: the ranges of each weekday and of special dates, and the
// manager's operating-hours check of a user.
#include "admin/ssCmnInternalCtrl.h"

#include <cmath>

namespace {

[[noreturn]] void cicOptNoMethod(const char* Property)
{
    throw ECICMethodNoErr(QStringLiteral("TCICOperationTimeCtrlクラス:") + QString::fromLatin1(Property)
                          + QStringLiteral("が割り当てられていません。"));
}

// Whole days and minutes of a date-time value, rounded to the millisecond
// first so that 17:50:00 held as 0.7430555... is not read as 17:49.
void cicOptSplit(TDateTime Dt, qint64& Day, int& Hour, int& Minute)
{
    const qint64 ms = static_cast<qint64>(std::llround(Dt * 86400000.0));
    Day = ms >= 0 ? ms / 86400000 : -((-ms + 86400000 - 1) / 86400000);
    const qint64 rest = ms - Day * 86400000;
    Hour = static_cast<int>(rest / 3600000);
    Minute = static_cast<int>((rest % 3600000) / 60000);
}

// A bound as its number; -1 when empty, -2 when not a number.
int cicOptBound(const QString& HHMM)
{
    if (HHMM.isEmpty())
        return -1;
    bool ok = false;
    const int v = HHMM.toInt(&ok);
    return ok ? v : -2;
}

} // namespace

// ---- TCICOperationTime --------------------------------------------------------

TCICOperationTime::TCICOperationTime() = default;
TCICOperationTime::~TCICOperationTime() = default;

void TCICOperationTime::CheckHHMM(const QString& Value)
{
    if (Value.isEmpty())
        return;
    if (Value.size() != 4)
        throw EConvertError(QStringLiteral("4ﾊﾞｲﾄの整数をセットしてください。"));
    for (QChar c : Value)
        if (c.unicode() < u'0' || c.unicode() > u'9')
            throw EConvertError(Value + QStringLiteral("は整数ではありません。"));
}

void TCICOperationTime::SetStart1_HHMM(const QString& Value)
{
    CheckHHMM(Value);
    _sStart1_HHMM = Value;
}

void TCICOperationTime::SetEnd1_HHMM(const QString& Value)
{
    CheckHHMM(Value);
    _sEnd1_HHMM = Value;
}

void TCICOperationTime::SetStart2_HHMM(const QString& Value)
{
    CheckHHMM(Value);
    _sStart2_HHMM = Value;
}

void TCICOperationTime::SetEnd2_HHMM(const QString& Value)
{
    CheckHHMM(Value);
    _sEnd2_HHMM = Value;
}

bool TCICOperationTime::IsInOperationTime(const QString& HHMM) const
{
    bool ok = false;
    int v = HHMM.toInt(&ok);
    if (!ok)
        v = -2;
    const int s1 = cicOptBound(_sStart1_HHMM), e1 = cicOptBound(_sEnd1_HHMM);
    const int s2 = cicOptBound(_sStart2_HHMM), e2 = cicOptBound(_sEnd2_HHMM);
    return (s1 <= v && v <= e1) || (s2 <= v && v <= e2);
}

CicOperationStat TCICOperationTime::_GetOparetionTimeStat(const QString& HHMM)
{
    return IsInOperationTime(HHMM) ? cosStdStart : cosStop;
}

CicOperationStat TCICOperationTime::OparetionDayStat()
{
    if (_sStart1_HHMM.isEmpty() && _sEnd1_HHMM.isEmpty() && _sStart2_HHMM.isEmpty() && _sEnd2_HHMM.isEmpty())
        return cosStop;
    return cosStdStart;
}

void TCICOperationTime::Assign(const TCICOperationTime* Source)
{
    if (!Source || Source == this)
        return;
    _sStart1_HHMM = Source->_sStart1_HHMM;
    _sEnd1_HHMM = Source->_sEnd1_HHMM;
    _sStart2_HHMM = Source->_sStart2_HHMM;
    _sEnd2_HHMM = Source->_sEnd2_HHMM;
    _Tag = Source->_Tag;
}

void TCICOperationTime::ClearData()
{
    _sStart1_HHMM.clear();
    _sEnd1_HHMM.clear();
    _sStart2_HHMM.clear();
    _sEnd2_HHMM.clear();
}

bool TCICOperationTime::GetEndWithin(int Minutes, TDateTime& EndDt, TDateTime Dt) const
{
    EndDt = 0;
    qint64 day = 0;
    int h = 0, m = 0;
    cicOptSplit(Dt, day, h, m);
    const int now = h * 100 + m;
    // Whole hours carry into the hour value, which may pass 24.
    const int total = m + Minutes;
    const int target = (h + total / 60) * 100 + total % 60;
    bool found = false;
    const QString* ranges[2][2] = {{&_sStart1_HHMM, &_sEnd1_HHMM}, {&_sStart2_HHMM, &_sEnd2_HHMM}};
    for (const auto& r : ranges) {
        if (r[0]->isEmpty())
            continue;
        const int start = cicOptBound(*r[0]);
        const int end = cicOptBound(*r[1]);
        if (start <= now && now <= end && end < target) {
            // The end on the date of Dt; "2400" is the following midnight.
            const TDateTime endDt = static_cast<double>(day) + ((end / 100) * 60 + end % 100) / 1440.0;
            if (!found || endDt < EndDt)
                EndDt = endDt;
            found = true;
        }
    }
    return found;
}

// ---- TCICOperationTime_Spc ----------------------------------------------------

TCICOperationTime_Spc::TCICOperationTime_Spc() = default;

CicOperationStat TCICOperationTime_Spc::_GetOparetionTimeStat(const QString& HHMM)
{
    return IsInOperationTime(HHMM) ? cosSpcStart : cosStop;
}

CicOperationStat TCICOperationTime_Spc::OparetionDayStat()
{
    return TCICOperationTime::OparetionDayStat() == cosStop ? cosStop : cosSpcStart;
}

void TCICOperationTime_Spc::Assign(const TCICOperationTime* Source)
{
    if (!Source || Source == this)
        return;
    TCICOperationTime::Assign(Source);
    if (auto* spc = dynamic_cast<const TCICOperationTime_Spc*>(Source)) {
        _dtTargetYMD = spc->_dtTargetYMD;
        _sComment = spc->_sComment;
    }
}

void TCICOperationTime_Spc::ClearData()
{
    TCICOperationTime::ClearData();
    _dtTargetYMD = 0;
    _sComment.clear();
    _Tag = 0;
}

// ---- TCICOperationTimeCtrl ---------------------------------------------------

TCICOperationTimeCtrl::TCICOperationTimeCtrl()
{
    for (auto*& d : _StdData)
        d = new TCICOperationTime_Std;
    _ArySpcData.SetIsOwner(true);
    ClearData();
}

TCICOperationTimeCtrl::~TCICOperationTimeCtrl()
{
    for (auto*& d : _StdData) {
        delete d;
        d = nullptr;
    }
}

int TCICOperationTimeCtrl::SpcDataCnt()
{
    return _ArySpcData.Count();
}

void TCICOperationTimeCtrl::ClearData()
{
    for (auto* d : _StdData)
        d->ClearData();
    _ArySpcData.Clear();
    _bOpEndNotify = false;
    _iOpEndNotifyMinute = 0;
    _Tag = 0;
}

bool TCICOperationTimeCtrl::RefreshOptData()
{
    if (!Func_OptDataRead)
        cicOptNoMethod("Func_OptDataRead");
    return Func_OptDataRead(this, &_ArySpcData);
}

bool TCICOperationTimeCtrl::UpsertStdData()
{
    if (!Func_StdDataWrite)
        cicOptNoMethod("Func_StdDataWrite");
    return Func_StdDataWrite(this);
}

bool TCICOperationTimeCtrl::UpsertSpcData(TCICOperationTime_Spc* CICOperationTime_Spc)
{
    if (!Func_SpcDataWrite)
        cicOptNoMethod("Func_SpcDataWrite");
    const bool r = Func_SpcDataWrite(this, CICOperationTime_Spc);
    if (TCICOperationTime_Spc* listed = FindSpcData(CICOperationTime_Spc->TargetYMD())) {
        listed->Assign(CICOperationTime_Spc);
    } else {
        auto* copy = new TCICOperationTime_Spc;
        copy->Assign(CICOperationTime_Spc);
        _ArySpcData.Add(copy);
    }
    return r;
}

bool TCICOperationTimeCtrl::DeleteSpcData(TDateTime TargetDt)
{
    if (!Func_SpcDataDelete)
        cicOptNoMethod("Func_SpcDataDelete");
    const bool r = Func_SpcDataDelete(this, TargetDt);
    if (TCICOperationTime_Spc* listed = FindSpcData(TargetDt))
        _ArySpcData.Remove(listed);
    return r;
}

CicWeek TCICOperationTimeCtrl::WeekOf(TDateTime Dt)
{
    qint64 day = 0;
    int h = 0, m = 0;
    cicOptSplit(Dt, day, h, m);
    // Day 0 (1899-12-30) was a Saturday.
    const int w = static_cast<int>(((day + 5) % 7 + 7) % 7);
    return static_cast<CicWeek>(w);
}

TCICOperationTime* TCICOperationTimeCtrl::GetTargetYMDData(TDateTime TargetDt)
{
    if (TCICOperationTime_Spc* spc = FindSpcData(TargetDt))
        return spc;
    return _StdData[WeekOf(TargetDt)];
}

TCICOperationTime_Std* TCICOperationTimeCtrl::_GetStdData(CicWeek Day)
{
    const int i = static_cast<int>(Day);
    return (i >= 0 && i < 7) ? _StdData[i] : nullptr;
}

TCICOperationTime_Spc* TCICOperationTimeCtrl::_GetSpcData(int Idx)
{
    return static_cast<TCICOperationTime_Spc*>(_ArySpcData.Get(Idx));
}

void TCICOperationTimeCtrl::SortSPCList(const TssObjCompare& Compare)
{
    _ArySpcData.Sort(Compare);
}

TCICOperationTime_Spc* TCICOperationTimeCtrl::FindSpcData(TDateTime Dt)
{
    qint64 day = 0, d2 = 0;
    int h = 0, m = 0;
    cicOptSplit(Dt, day, h, m);
    for (int i = 0; i < _ArySpcData.Count(); ++i) {
        auto* spc = static_cast<TCICOperationTime_Spc*>(_ArySpcData.Get(i));
        if (!spc)
            continue;
        cicOptSplit(spc->TargetYMD(), d2, h, m);
        if (d2 == day)
            return spc;
    }
    return nullptr;
}

// ---- TCICManager: the operating-hours check ----------------------------------

bool TCICManager::IsOperationTimeOK(const TCICUser* User, TDateTime Dt)
{
    if (User && User->WithoutUsetime)
        return true;
    TCICOperationTime* day = _CICOperationTimeCtrl->GetTargetYMDData(Dt);
    qint64 dayNo = 0;
    int h = 0, m = 0;
    cicOptSplit(Dt, dayNo, h, m);
    const QString hhmm = QStringLiteral("%1%2").arg(h, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
    if (!day->IsInOperationTime(hhmm)) {
        if (OnOptimeTimeOut)
            OnOptimeTimeOut();
        return false;
    }
    if (_CICOperationTimeCtrl->IsOpEndNotify()) {
        const int c = h * 60 + m;
        const int n = _CICOperationTimeCtrl->OpEndNotifyMinute();
        TDateTime endDt = 0;
        bool found = false;
        if (c + n > 1440) {
            found = day->GetEndWithin(1440 - c, endDt, Dt);
            if (!found) {
                const TDateTime next = static_cast<double>(dayNo + 1);
                found = _CICOperationTimeCtrl->GetTargetYMDData(next)->GetEndWithin(c + n - 1440, endDt, next);
            }
        } else {
            found = day->GetEndWithin(n, endDt, Dt);
        }
        if (found && OnOptimeTimeOutNotify)
            OnOptimeTimeOutNotify(endDt);
    }
    return true;
}
