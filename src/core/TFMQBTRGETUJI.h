#pragma once
// TFMQBTRGETUJI: the monthly update (menu "I5_1"). It closes processing
// month 60, the oldest month still open for slips:
//   - every QB_CSTMTRAD row (trade history per partner and goods) drops the
//     oldest of its twelve month slots from its totals and moves the slots
//     one place down, slot 12 starting empty;
//   - the month rows of QB_MOSINFO move on one month: the closed month is
//     marked decided, every PROC_IDX goes down by one, the oldest row goes
//     and a new month 84 is added, so that index 60 names the next month;
//   - the month rows of the totals tables are made for the month opened;
//   - the ledger history and the operation log of the closed month are
//     written in the same transaction (through hooks, see below).
// The update is refused (Execute still answers 1) while another user is
// logged in, before the working date has reached the month after the one
// to close, while one of the maker's other products holds the link mutex
// "MRLLOCK", or when a step before it is cancelled.
//
// The parts that belong to other libraries (the invoice check, the peer
// exchange lock and its status file, the backup screen, the ledger history
// builder, the operation log) are reached through hooks that the program
// installs at its start (InstallMonthlyUpdateHooks); unset, they answer as
// an absent part does.
#include "platform/vcl/Classes.h"

#include <QString>
#include <functional>

class TFDConnection;

enum class TGetujiMsgKind { Question, Info, Error };

struct TGetujiHooks {
    // Messages. Question: Yes/No (true for Yes); Info, Error: OK boxes
    // (ErrorCode shown beside the system name when above 0). Default: the
    // shell's message boxes.
    std::function<bool(TGetujiMsgKind Kind, const QString& Msg, int ErrorCode)> Message;
    // The unprinted-invoice check before the update (ChkNeedPrt and
    // MsgNeedPrt with IsMoth; CloseEdYmd = ED_YMD of month 60). True lets
    // the update go on. Default: true (no invoice engine here).
    std::function<bool(int CloseEdYmd)> CheckInvoices;
    // The backup offered before the update. False stops the update.
    // Default: the backup screen in mode "BACKUP" (RunBackupScreen), then
    // true.
    std::function<bool()> Backup;
    // The peer-exchange lock of the company (taken without waiting; false
    // when another PC holds it, after its message). Default: true / nothing.
    std::function<bool()> LockExchange;
    std::function<void()> UnlockExchange;
    // Progress of the update: Step of Count and what is being done.
    // Default: the progress window, closed after the last step.
    std::function<void(int Step, int Count, const QString& Caption)> Progress;
    // Inside the update's transaction: the ledger history of the closed
    // month (TDMQBSTMOTO.MakeMtrireki) for StYmd..EdYmd. Default: nothing.
    std::function<void(TFDConnection* Conn, int StYmd, int EdYmd)> MakeMtrireki;
    // Inside the update's transaction: the operation-log entry (process
    // kind 9) with its note ("令和6年4月の締切処理"). Default: nothing.
    std::function<void(const QString& Note)> WriteOperationLog;
    // After the commit: what the exchange and the upload record of a
    // monthly update ([OPERATION] "LASTUPDATE" of QB2.LOG with Stamp
    // "yyyymmddhhnnss", the master pack, "IsUploadFull"). Default: nothing.
    std::function<void(const QString& Stamp)> AfterUpdate;
    // After a completed update: whether the user wants to end the program
    // (Execute then answers 0). Default: the question (Yes/No, default No)
    // through Message.
    std::function<bool()> AskEndProgram;
};
// Installs hooks; members left empty take their defaults. Answers the hooks
// replaced. SetGetujiHooks({}) restores every default.
TGetujiHooks SetGetujiHooks(TGetujiHooks Hooks);

class TFMQBTRGETUJI : public TComponent {
public:
    explicit TFMQBTRGETUJI(TComponent* AOwner = nullptr);
    ~TFMQBTRGETUJI() override;

    // The whole monthly update with its checks and questions. Answers 1
    // (also when refused, cancelled or failed), 0 when the user chose to
    // end the program after the update (the caller closes its main window).
    int Execute();
    // Whether the last Execute committed the update.
    bool Updated() const { return FUpdated; }

    // The update itself in one transaction of its own under the
    // serialising lock row, then DM_MOSINFO reloaded. Raises after rolling
    // back when any step fails (also when the lock row cannot be taken).
    void UpdateMonth();

    // The single statements, inside the caller's transaction:
    // every QB_CSTMTRAD row: totals minus slot 1, slots 2..12 -> 1..11,
    // slot 12 = 0.
    static void ShiftTradeSlots(TFDConnection* Conn);
    // QB_MOSINFO moves on one month (see above).
    static void MoveProcessingMonths(TFDConnection* Conn);
    // After MoveProcessingMonths: the month rows of the month just opened
    // (index 62) in QB_TOKUAMNT, QB_SIREAMNT, QB_SOKOAMNT and QB_GODSAMNT,
    // carrying the closing balance, the stock and the last purchase prices
    // of the month before; rows that exist stay as they are.
    static void OpenMonthTotals(TFDConnection* Conn);

    // The mutex that keeps the maker's other products' journal link,
    // monthly update and peer master copy apart.
    static QString LinkMutexName() { return QStringLiteral("Global\\MRLLOCK"); }

private:
    bool FUpdated = false;
};
