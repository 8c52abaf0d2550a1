#pragma once
// TDMQBRNSLIP: the posting frame of sales, purchase, receipt and payment
// slips. The slip model creates one for a single store, hands itself over
// and frees it when the call returns. Within one transaction of the company
// connection the frame takes the serialising lock row, the partner and
// due-date locks (edition 4), re-checks a slip being corrected or deleted,
// gives the slips their ids, writes their rows, runs the posting modules by
// slip kind, saves the counters, marks the masters as changed, lowers the
// accounting link's pending date, releases its lock rows, writes the
// operation log and commits. Every store call answers whether it committed.
//
// The members are defined in two files of this folder:
//   TDMQBRNSLIP.cpp       the frame: transactions, locks, checks, log
//   TDMQBRNSLIP_Rows.cpp  slip rows, ids, counters and read-data write-back
#include "core/TDMQB_LOCK.h"
#include "masters/QBSlipLog.h"
#include "masters/QBSlipRecords.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TDMQBPRMSLIP;
class TFDConnection;
class TRnCtrlRow;

class TDMQBRNSLIP : public TDM_001 {
public:
    explicit TDMQBRNSLIP(TComponent* AOwner = nullptr);
    ~TDMQBRNSLIP() override;

    // ==== Store operations; each answers true after its commit.
    bool ExecuteRN(TDMQBPRMSLIP* Model);
    bool ExecuteCR(TDMQBPRMSLIP* Model);
    bool ExecuteDL(TDMQBPRMSLIP* Model);
    bool ExecutePastCR(TDMQBPRMSLIP* Model);
    // Inside the invoice run's transaction: no transaction, lock or log of
    // its own; a database error propagates to the caller.
    void ExecuteBilRN(TDMQBPRMSLIP* Model);
    bool ExecuteReadRN(TDMQBPRMSLIP* Model);
    bool ExecuteReadCR(TDMQBPRMSLIP* Model);
    bool ExecuteReadMukoRN(TDMQBPRMSLIP* Model);
    bool ExecuteReadChangeRN(TDMQBPRMSLIP* Model);

    // ==== Fields
    TDMQBPRMSLIP* DMQBPRMSLIP = nullptr; // not owned
    int Slip_Idx = 0;
    TSlip_Rec Slip_Rec;
    QString UR_ID;
    int UR_Seq = 0;
    QString SI_ID;
    int SI_Seq = 0;
    int DR_Seq = 0;
    // LAST_R_SEQNO of the control row as the ids were given.
    int Last_RSeqNo = 0;
    // The menu under which the store runs (lock row, operation log);
    // taken from the owning screen, else the menu of the slip kind.
    QString MenuID;

    // ==== Slip rows, ids and counters
    void GetLastDenpyoID();
    QString GetNextDenpyoID(int Kind);
    int GetNextDenpyoSeq(int Kind);
    // The number of slip S stored Value-th in this store, in the server
    // edition (GetSlipNoRN with the store's control row).
    QString StoreSlipNo(const TSlip_Rec& S, int Value);
    void SetDenpyoID_RN();
    void SetDenpyoID_CR();
    void SetDenpyoID_Past();
    void SetDenpyoID_ReadCR();
    // WithBills false: head, lines and warehouse lines only.
    void InsertSlipRows(bool WithBills = true);
    // The head, line and warehouse rows InsertSlipRows writes for a slip
    // (the lines' slip id taken from the head), bills aside: table, columns
    // and values of each row in the order written.
    struct TSlipRowImage {
        QString Table;
        QStringList Names;
        QVariantList Values;
    };
    static std::vector<TSlipRowImage> SlipRowImages(const TSlip_Rec& S);
    void UpdateSlipRows();
    void DeleteSlipRows();
    void DeleteBills();
    // HeadOnly: only the work head is rewritten (void slips read in).
    void WriteBackWorkRows(bool HeadOnly = false);
    void CopyDeliveryHistory(const TSlip_Rec& SRec);
    // WithRSeqNo: LAST_R_SEQNO := R_SEQNO of the last slip as well.
    void UpdCtrlDenpyoID(bool WithRSeqNo = false);

    // ==== Steps of the frame
    // Partner and due-date locks with the retry question; false when the
    // user declined (nothing stored). Runs with a transaction open and may
    // replace it by a new one.
    bool LockCstmAge();
    bool LockCstmAll(TLOCK_CSTM& Holder);
    bool LockAgeAll(TLOCK_AGE& Holder);
    // The stored slip of old record 0 is unchanged since it was read; else
    // message 4553. The frame itself asks IsOldSlipUnchanged inside its
    // transaction and shows the message after the rollback.
    bool CheckOldSlip();
    bool IsOldSlipUnchanged();
    // Mode: "RN", "CR", "DL" or "PAST". The modules run in the fixed order
    // sales, purchases, receipts, payments.
    void PostModules(const QString& Mode);
    void UnLockMenus();
    void WriteSlipLog();
    // The earliest trade date not yet passed to the accounting link, lowered
    // with the store's other control-row values inside its transaction.
    void SetKWTairyuYMD();
    // The masters are marked as changed (IS_MASTER_UPDATE, and the peer
    // PC's mark) when the master data module runs.
    void MarkMastersUpdated();

    // The operation log of the internal control (masters/QBSlipLog.h): the
    // program installs a writer taking the user id, the menu id, the object
    // (0), the note and the process kind. Without one nothing is written. It
    // runs inside the store's transaction.
    using TSlipLogWriter = TQBSlipLogWriter;
    static void SetSlipLogWriter(TSlipLogWriter Writer);
    static const TSlipLogWriter& SlipLogWriter();

    TFDConnection* Connection() const;
    // The log note of a slip kind; empty for kinds without an entry.
    static QString SlipLogNote(int Kind);
    // The failure of a store's transaction, shared by every slip store: the
    // master reports it (true), else the transaction is rolled back and the
    // error logged under Owner (false: the caller decides about a message).
    static bool FailTransaction(TObject* Owner, const std::exception& E, TFDConnection* C);

private:
    TDMQB_LOCK* FLock = nullptr; // owned
    // The partner rows the store's locks took, freed by UnLockMenus, and
    // whether it tried a due-date lock.
    QList<TLOCK_CSTM> FTakenCstm;
    bool FAgeTried = false;
    // The store's control row: read once, written once before the commit.
    std::unique_ptr<TRnCtrlRow> FCtrlRow;
    TRnCtrlRow& CtrlRow();
    // Writes what the store kept for the control row (the masters marked as
    // changed, the pending accounting-link date, the last ids and numbers).
    void FlushCtrlRow();
    void ResetCounters();
    void StartStore();
    // Runs Body in a store's transaction; Kind decides the journal wait
    // (CR, DL) and the staleness check.
    bool RunStore(const std::function<void()>& Body, bool WaitKW, bool CheckOld);
    bool RunReadStore(const std::function<void()>& Body);
    bool WaitKWSlip();
    void FillIDLists();
    void HandleFailure(const std::exception& E);
    // Steps the read stores share. InsertReadSlipRows: every slip of the
    // list with KND_TEMPDATA cleared; WriteBackAllWorkRows: the work copy of
    // every slip; CopyDeliveryHistories: delivery history of the sales slips
    // (kinds 1, 2) of the slip list, or of the old-record list with OldList.
    void InsertReadSlipRows(bool WithBills);
    void WriteBackAllWorkRows(bool HeadOnly = false);
    void CopyDeliveryHistories(bool OldList);
};
