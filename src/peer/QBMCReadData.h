#pragma once
// TFMQBMCReadData: the reading of the trade data that the peer PCs sent
// (menu I7_1) and the two checks the main menu runs before other work.
// It takes the exchange lock, names the senders (TFMQBWNReadData), copies
// the waiting sets into the company data folder and opens the read-data
// screen modally. CheckMenu makes sure no peer data waits unread before
// invoicing, a company change or closing; CheckMoth refuses the monthly
// update while any does. A non-visual controller with its own read-data
// module; the caller frees it after the call.
#include "shell/TFMWGPR_041.h"

#include <functional>
#include <memory>

class TDMQBReadData;
class TFMQBCFReadData;

class TFMQBMCReadData : public TFMWGPR_041 {
    Q_OBJECT

public:
    explicit TFMQBMCReadData(TComponent* AOwner = nullptr);
    ~TFMQBMCReadData() override;

    // The flow of I7_1; false only when the exchange lock was not obtained.
    bool Execute(bool IsPack);
    // True when the caller may go on (nothing unread is left).
    bool CheckMenu(bool IsPack);
    // True when no peer data waits (the monthly update may run).
    bool CheckMoth();

    // Lock and copy: 8 lock held by another PC, 0 nothing waits, 3
    // cancelled or the copy failed, 13 copied.
    int LockAndCopy();
    // The notice and the screen, replaceable by tests.
    using TNoticeFunc = std::function<Word(TFMQBMCReadData* Controller)>;
    static void SetNoticeFunc(TNoticeFunc Func);
    using TScreenFunc = std::function<Word(TFMQBMCReadData* Controller, bool IsShowDlg)>;
    static void SetScreenFunc(TScreenFunc Func);

    std::unique_ptr<TDMQBReadData> DMQBReadData;
    TFMQBCFReadData* FMQBCFReadData = nullptr;
    bool FIsPack = false;

private:
    void OpenScreen(bool IsShowDlg);
};
