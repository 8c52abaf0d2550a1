// The operation log in memory: records, the log controller and the
// manager's WriteLog, which every subsystem calls.
#include "admin/ssCmnInternalCtrl.h"

#include "util/ssSystemInfo.h"

namespace {

[[noreturn]] void cicLogNoMethod(const char* Property)
{
    throw ECICMethodNoErr(QStringLiteral("TCICLogCtrlクラス:") + QString::fromLatin1(Property)
                          + QStringLiteral("が割り当てられていません。"));
}

} // namespace

void TCICLog::Assign(const TCICLog* Source)
{
    if (!Source || Source == this)
        return;
    UCD = Source->UCD;
    DateTime = Source->DateTime;
    UserID = Source->UserID;
    ComputerName = Source->ComputerName;
    MenuUCD = Source->MenuUCD;
    MenuName = Source->MenuName;
    ProcUCD = Source->ProcUCD;
    ProcName = Source->ProcName;
    Note = Source->Note;
    Tag = Source->Tag;
}

TCICLogCtrl::TCICLogCtrl()
{
    _LstAllLog.SetIsOwner(true);
    _AryDspLog.SetIsOwner(false);
}

TCICLogCtrl::~TCICLogCtrl()
{
    // The display list only points into the loaded list.
    _AryDspLog.Clear();
}

int TCICLogCtrl::LogCnt()
{
    return _AryDspLog.Count();
}

void TCICLogCtrl::ClearData()
{
    _AryDspLog.Clear();
    _LstAllLog.Clear();
}

bool TCICLogCtrl::InsertLogData(TCICLog* Log)
{
    if (!Func_LogWrite)
        cicLogNoMethod("Func_LogWrite");
    const bool ok = Func_LogWrite(Log);
    // The loaded list keeps every record written in this session as well,
    // so that a filter run over it sees the new line without a re-read.
    auto* copy = new TCICLog;
    copy->Assign(Log);
    _LstAllLog.Add(copy);
    return ok;
}

bool TCICLogCtrl::RefreshLogData(TDateTime StartDate, TDateTime EndDate, CICLogDispOrder DispOrder, int Tag)
{
    if (!Func_LogListRead)
        cicLogNoMethod("Func_LogListRead");
    ClearData();
    return Func_LogListRead(this, &_LstAllLog, StartDate, EndDate, DispOrder, Tag);
}

void TCICLogCtrl::SortLogList(const TssObjCompare& Compare)
{
    _AryDspLog.Sort(Compare);
}

TCICLog* TCICLogCtrl::_GetLogData(int Idx)
{
    return static_cast<TCICLog*>(_AryDspLog.Get(Idx));
}

TCICLog* TCICLogCtrl::_GetAllLogData(int Idx)
{
    return static_cast<TCICLog*>(_LstAllLog.Items(Idx));
}

bool TCICManager::WriteLog(const QString& UserID, int MenuUCD, int ProcUCD, const QString& Note, TDateTime NowDt, int Obj)
{
    TCICLog log;
    log.UserID = UserID;
    log.MenuUCD = MenuUCD;
    log.ProcUCD = ProcUCD;
    log.Note = Note;
    log.DateTime = NowDt;
    log.Tag = Obj;
    if (ComputerName.isEmpty()) {
        TssSystemInfo info;
        log.ComputerName = info.ComputerName();
    } else {
        log.ComputerName = ComputerName;
    }
    return _CICLogCtrl->InsertLogData(&log);
}
