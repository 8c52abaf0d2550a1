#include "masters/QBCstmListCommon.h"

#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "shell/QBDBErrors.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDMQB_MRL.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"

namespace QBCstmList {

QString KindWord(bool IsToku)
{
    return IsToku ? QStringLiteral("得意先") : QStringLiteral("仕入先");
}

QString MasterTable(bool IsToku)
{
    return IsToku ? QStringLiteral("QB_TOKUMSTR") : QStringLiteral("QB_SIREMSTR");
}

QString LinkTable(bool IsToku)
{
    return IsToku ? QStringLiteral("QB_TOKULINK") : QStringLiteral("QB_SIRELINK");
}

int MrlUpdateValue()
{
    const bool inUse = DMQB_MRL && DMQB_MRL->GetLinkVersion() > 0 && DMQB_MASTER && DMQB_MASTER->GetMRLUseLink();
    return inUse ? 2 : 0;
}

void WriteStoreLog(const QString& MenuId, const QString& Note)
{
    const int seq = DMInternalControl ? DMInternalControl->MenuIDtoSeq(MenuId) : 0;
    if (!TSingleton::GetCICManager()->WriteLog(TLK_EXEINFO.UserID, seq, 7, Note, GetNow(), 0))
        throw Exception(QStringLiteral("操作ログを書き込めませんでした。"));
}

void ShowStoreError(TObject* Owner, const std::exception& E, int RegNo, int ChgNo)
{
    TellStoreError(Owner, E, TKeyViolations::UniqueOrForeign, RegNo, ChgNo);
}

QString Code6(int Code)
{
    return QStringLiteral("%1").arg(Code, 6, 10, QLatin1Char('0'));
}

} // namespace QBCstmList
