#pragma once
// TDMQBRNSLIPNS: storing of stock movement slips (issues 11/12, receipts
// 13/14, warehouse transfers 15-17). Unlike the other slips they do not go
// through the posting frame: this module owns its transaction, takes the
// serialising lock row, gives ids and sequences, numbers the slips in
// edition 4, writes QB_NSDENPYO / QB_NSMEISAI / QB_NSSOKO, runs the stock
// postings (TDMQBRNSLIPSYU, TDMQBRNSLIPNYU, TDMQBRNSLIPFRI), saves the
// counters, marks the masters changed, releases the partner locks, writes the
// operation log and commits. It also keeps the work-table copies of slips
// read from peer PCs. The slip model creates one for a single store and
// frees it afterwards. Every operation answers whether it committed.
#include "util/TDM_001.h"
#include "masters/QBSlipRecords.h"

#include <QString>
#include <QVariantList>
#include <functional>

class TDMQBPRMSLIP;
class TDMQB_LOCK;
class TDMQBRNSLIPSYU;
class TDMQBRNSLIPNYU;
class TDMQBRNSLIPFRI;
class TFDConnection;

class TDMQBRNSLIPNS : public TDM_001 {
public:
    explicit TDMQBRNSLIPNS(TComponent* AOwner = nullptr);
    ~TDMQBRNSLIPNS() override;

    // ==== Store operations; each answers true after its commit.
    bool ExecuteRN(TDMQBPRMSLIP* Model);
    // Old record 0 the slip as read, slip 0 the corrected slip.
    bool ExecuteCR(TDMQBPRMSLIP* Model);
    // Slip 0, already marked deleted by the model.
    bool ExecuteDL(TDMQBPRMSLIP* Model);
    bool ExecuteReadRN(TDMQBPRMSLIP* Model);
    bool ExecuteReadCR(TDMQBPRMSLIP* Model);
    // Nothing to do for stock slips: true.
    bool ExecuteReadChangeRN(TDMQBPRMSLIP* Model);
    // Stores read slips without any stock posting.
    bool ExecuteReadMukoRN(TDMQBPRMSLIP* Model);

    // The slip list holds a slip of kind 11-12, 13-14, 15-17.
    bool IsSyukoSlip() const;
    bool IsNyukoSlip() const;
    bool IsFurikaeSlip() const;

    // Installs this module as the stock-movement poster of the slip
    // model's store calls (TDMQBPRMSLIP_Store::SetNyuSyuPoster).
    static void InstallPoster();
    // Op: "RN", "CR", "DL", "ReadRN", "ReadCR", "ReadChangeRN", "ReadMukoRN".
    static bool RunOperation(TDMQBPRMSLIP* Model, const QString& Op);

    // ==== Fields
    TDMQBPRMSLIP* DMQBPRMSLIP = nullptr; // not owned
    int Slip_Idx = 0;
    TSlip_Rec Slip_Rec;
    bool IsPast = false;
    QString NS_ID;
    int NS_SEQ = 0;
    TDMQBRNSLIPSYU* DMQBRNSLIPSYU = nullptr;
    TDMQBRNSLIPNYU* DMQBRNSLIPNYU = nullptr;
    TDMQBRNSLIPFRI* DMQBRNSLIPFRI = nullptr;
    // The menu under which the store runs (lock row, operation log).
    QString MenuID;

    // ==== Steps
    void LoadCounters();
    QString GetNextID();
    int GetNextSeq();
    // Head, lines and warehouse rows of Slip_Rec (slip Slip_Idx of the
    // slip list, or of the old-record list with OldList); the line and row
    // ids are set in the model's list too.
    void InsertSlipRows(bool OldList = false);
    // Deletes the rows of Slip_Rec's id (head, lines, warehouse rows).
    void DeleteSlipRows();
    // Rewrites the rows of Slip_Rec in place (deletion).
    void UpdateSlipRows();
    // Mode: "RN", "CR" or "DL".
    void PostStock(const QString& Mode);
    void UpdCtrlDenpyoID();
    // The stored head of old record 0 is unchanged since it was read.
    bool CheckOldSlip();
    // Work copy of slip Idx read from a peer PC; HeadOnly: only its head.
    void RefreshWorkCopy(int Idx, bool HeadOnly = false);
    void WriteLog();

    TFDConnection* Connection() const;

private:
    TDMQB_LOCK* FLock = nullptr; // owned
    void Start();
    bool TakeLockDummy();
    void UnLockMenus();
    // Stock slips of closed months are refused (a corrected or deleted
    // slip's old image too).
    void CheckOpenMonths();
    bool RunStore(const std::function<void()>& Body, bool CheckOld);
    bool RunReadStore(const std::function<void()>& Body);
    void HandleFailure(const std::exception& E);
    void FillIDList();
    void ExecRows(const QString& Sql, const QVariantList& Params);
    // Every slip of the list a new id and sequence (counters loaded) and, in
    // the server edition, its slip number; written back to the list.
    void GiveNewSlipIds();
    // Steps the read stores share. InsertReadSlipRows: every slip of the
    // list gets its new id, sequence and number (GiveNewSlipIds) and its rows;
    // RefreshWorkCopies: the work copy of every slip (HeadOnly: heads only).
    void InsertReadSlipRows();
    void RefreshWorkCopies(bool HeadOnly);
};
