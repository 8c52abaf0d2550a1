/*
 * Brings the data waiting from the peer PCs into the company data and opens the screen that works
 * on it. Execute and CheckMenu look first for a read database that is already there; without one
 * they go through LockAndCopy, whose result number decides whether the screen opens. The lock
 * covers the notice and the copy and is released before the screen is shown. The notice and the
 * screen can be replaced by static hooks, which then apply to every instance.
 */
#include "peer/QBMCReadData.h"

#include "shell/QBTraceLog.h"
#include "peer/QBCFReadData.h"
#include "peer/QBReadData.h"
#include "peer/QBWNReadData.h"
#include "peer/QB_PtoP.h"
#include "platform/rtl/ResStrings.h"
#include "shell/QBMessage.h"

#include <memory>

namespace {

TFMQBMCReadData::TNoticeFunc RdNoticeFunc;
TFMQBMCReadData::TScreenFunc RdScreenFunc;

} // namespace

void TFMQBMCReadData::SetNoticeFunc(TNoticeFunc Func)
{
    RdNoticeFunc = std::move(Func);
}

void TFMQBMCReadData::SetScreenFunc(TScreenFunc Func)
{
    RdScreenFunc = std::move(Func);
}

TFMQBMCReadData::TFMQBMCReadData(TComponent* AOwner) : TFMWGPR_041(AOwner)
{
    SetName(QStringLiteral("FMQBMCReadData"));
    SetMenuString(QStringLiteral("I7_1"));
    DMQBReadData = std::make_unique<TDMQBReadData>(nullptr);
}

TFMQBMCReadData::~TFMQBMCReadData() = default;

int TFMQBMCReadData::LockAndCopy()
{
    // Another PC holding the lock has shown its message.
    if (!LockP2PFolder(LoadStr(4559)))
        return 8;
    // Releases the lock on each way out below, early returns and exceptions included. It is
    // declared after the lock was obtained, so a refused lock is not released here.
    struct Unlock {
        ~Unlock() { UnlockP2PFolder(); }
    } unlock;
    if (!DMQBReadData->IsExistQBPC())
        return 0;
    Word key = 3;
    if (RdNoticeFunc) {
        key = RdNoticeFunc(this);
    } else {
        std::unique_ptr<TFMQBWNReadData> w(new TFMQBWNReadData(this));
        w->SetMenuString(MenuString());
        key = w->Execute();
    }
    if (key != 13)
        return 3;
    bool copied = false;
    try {
        copied = DMQBReadData->CopyQBPC();
    } catch (const std::exception& e) {
        WriteErrorLog(this, e);
        ErrorMessage(QString::fromUtf8(e.what()));
    }
    if (!copied)
        return 3;
    DMQBReadData->DeleteWKDB();
    return 13;
}

bool TFMQBMCReadData::Execute(bool IsPack)
{
    FIsPack = IsPack;
    if (!DMQBReadData->IsExistReadDB()) {
        // Results 0 and 13 both fall through, so the screen opens even when nothing was waiting.
        const int r = LockAndCopy();
        if (r == 3)
            return true;
        if (r == 8)
            return false;
    }
    OpenScreen(true);
    return true;
}

bool TFMQBMCReadData::CheckMenu(bool IsPack)
{
    FIsPack = IsPack;
    try {
        TDM_PtoP p2p(nullptr);
        if (p2p.MoveAllErrorData())
            InfoMessage(LoadStr(4908));
    } catch (const std::exception& e) {
        // A failure to move the error data is only logged, so the check for unread data still
        // runs.
        WriteErrorLog(this, e);
    }
    if (DMQBReadData->IsExistReadDB()) {
        if (ConfirmMessage(LoadStr(4576), {dbkYes, dbkNo}, dbkYes) != dmrYes)
            return false;
    } else {
        const int r = LockAndCopy();
        if (r == 3 || r == 8)
            return false;
        // With nothing waiting the caller may go on without seeing the screen, unlike in Execute.
        if (r == 0)
            return true;
    }
    OpenScreen(false);
    // Looked up again after the screen has closed: the caller may go on only if the read database
    // is gone by then.
    return !DMQBReadData->IsExistReadDB();
}

bool TFMQBMCReadData::CheckMoth()
{
    if (DMQBReadData->IsExistReadDB()) {
        InfoMessage(LoadStr(4575) + QStringLiteral("\r") + LoadStr(4577));
        return false;
    }
    if (DMQBReadData->IsExistQBPC()) {
        InfoMessage(LoadStr(4578) + QStringLiteral("\r") + LoadStr(4577));
        return false;
    }
    return true;
}

void TFMQBMCReadData::OpenScreen(bool IsShowDlg)
{
    if (RdScreenFunc) {
        RdScreenFunc(this, IsShowDlg);
        return;
    }
    std::unique_ptr<TFMQBCFReadData> f(new TFMQBCFReadData(this));
    FMQBCFReadData = f.get();
    f->SetMenuString(QStringLiteral("I7_1"));
    f->SetHelpString(QStringLiteral("I7_1"));
    f->PlaceCascaded();
    f->Execute(DMQBReadData.get(), true, FIsPack, IsShowDlg);
    // The form is destroyed when f goes out of scope, so the member must not keep pointing to it.
    FMQBCFReadData = nullptr;
}
