#include "slips/QBSlipDialogHooks.h"

#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "util/TDM_001.h"
#include "platform/db/FDConnection.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"

TQBSlipDialogHooks& QBSlipDialogHooks()
{
    static TQBSlipDialogHooks hooks;
    return hooks;
}

void ResetQBSlipDialogHooks() { QBSlipDialogHooks() = TQBSlipDialogHooks(); }

void QBSlipDialogMissing(const QString& Name)
{
    InfoMessage(QStringLiteral("「%1」の画面はこの版ではまだ用意されていません。").arg(Name));
}

TFDConnection* QBSlipDialogConnection() { return FDManager()->FindConnection(DMConnectionName()); }

void QBSlipDialogWriteLog(const QString& MenuId, const QString& Note)
{
    if (!DMInternalControl)
        return;
    TCICManager* m = TSingleton::GetCICManager();
    if (!m)
        return;
    constexpr int logKindSetting = 7;
    m->WriteLog(TLK_EXEINFO.UserID, DMInternalControl->MenuIDtoSeq(MenuId), logKindSetting, Note, GetNow(), 0);
}
