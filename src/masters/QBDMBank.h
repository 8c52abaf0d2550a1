#pragma once
// TDMQBDMBank: every write to the bank master QB_BANKCPNY and the branch
// master QB_BANKBROF, with what a change carries along: a new code moves
// into every table that holds it, a new name rebuilds the display names of
// the own accounts (with a history row each), and a bank or branch still
// used by an account is not deleted. It also reads a bank and branch list
// file (code page 932) into two lists and stores the entries chosen.
//
// The single-row writers run their own transaction, show their own
// messages and answer true only when committed. The *_ImpTxt writers work
// inside the caller's transaction and leave errors to it.
#include "util/TDM_001.h"
#include "shell/TObj_List.h"

#include <QList>
#include <QString>
#include <functional>

#include "platform/vcl/SysUtils.h"

class EBankWriteInfo : public Exception {
public:
    using Exception::Exception;
};

class TFDConnection;

struct TBankCpnyRec {
    int BANK_CD = 0;
    char16_t BANK_CO_NM[21] = {};
    char16_t BANK_CO_KANA[16] = {};
};

struct TBankBrofRec {
    int BANK_CD = 0;
    int BANK_BO_CD = 0;
    char16_t BANK_BO_NM[21] = {};
    char16_t BANK_BO_KANA[16] = {};
};

struct TImpBankCpnyRec {
    int BANK_CD = 0;
    char16_t BANK_CO_NM[21] = {};
    char16_t BANK_CO_KANA[16] = {};
    bool IS_SELECT = false;
};

struct TImpBankBrofRec {
    int BANK_CD = 0;
    int BANK_BO_CD = 0;
    char16_t BANK_BO_NM[21] = {};
    char16_t BANK_BO_KANA[16] = {};
    int NARABI_CD = 0;
    bool IS_SELECT = false;
};

// Lists of the import, ordered by code once filled (compare functions set).
class TImpBankCpnyList : public TObj_List {
public:
    TImpBankCpnyList();
    // Index of the bank, -1 when not in the list.
    int IndexOfCode(int BankCD) const;
};
class TImpBankBrofList : public TObj_List {
public:
    TImpBankBrofList();
    int IndexOfCode(int BankCD, int BankBoCD) const;
};

// The index tabs of the bank and branch lists: 0 "全", 1 .. 10 "ア" .. "ワ",
// 11 blank, 12 "他".
namespace QBBankTabs {
constexpr int kCount = 13;
const QStringList& Captions();
// Whether a reading belongs under Tab (the half-width kana bounds, "from"
// inclusive, "to" exclusive; blank: at most 15 blanks; "他": neither).
bool Match(int Tab, const QString& Reading);
// The same as a condition on Column (" AND ..."), the bounds bound through
// Bind (answers the marker of a value); empty for "全".
QString Condition(int Tab, const QString& Column, const std::function<QString(const QVariant&)>& Bind);
} // namespace QBBankTabs

class TDMQBDMBank : public TDM_001 {
public:
    explicit TDMQBDMBank(TComponent* AOwner = nullptr);
    ~TDMQBDMBank() override;

    bool IsExist_BANKCPNY(int BankCD);
    bool IsExist_BANKBROF(int BankCD, int BankBoCD);

    bool Insert_BANKCPNY(const TBankCpnyRec& BankCpnyRec);
    bool Update_BANKCPNY(const TBankCpnyRec& BankCpnyRec, int OldBankCD);
    bool Delete_BANKCPNY(const TBankCpnyRec& BankCpnyRec);
    bool Insert_BANKBROF(const TBankBrofRec& BankBrofRec);
    bool Update_BANKBROF(const TBankBrofRec& BankBrofRec, int OldBankBoCD);
    bool Delete_BANKBROF(const TBankBrofRec& BankBrofRec);

    // Inside the caller's transaction; no checks, messages or log.
    void Insert_BANKCPNY_ImpTxt(const TBankCpnyRec& BankCpnyRec);
    void Update_BANKCPNY_ImpTxt(const TBankCpnyRec& BankCpnyRec);
    void Insert_BANKBROF_ImpTxt(const TBankBrofRec& BankBrofRec);
    void Update_BANKBROF_ImpTxt(const TBankBrofRec& BankBrofRec);

    // Reads the list file into the two lists (every item unselected); on a
    // fault the message is shown and the lists are left as they were (the
    // ordering-code fault clears them).
    bool ImportCSV_TO_List(const QString& LK_FileName, TImpBankCpnyList* LK_ImpCpnyList,
                           TImpBankBrofList* LK_ImpBrofList);
    // Stores the selected items in one transaction.
    bool ImportList_To_DB(TImpBankCpnyList* LK_ImpCpnyList, TImpBankBrofList* LK_ImpBrofList, bool IsBrofOnly);

    // Rebuilds QB_BANKMSTR.BANK_NAME of the accounts of the bank (and the
    // branch, unless AllBranches) inside the caller's transaction, adding a
    // history row for each account whose name changed.
    void UpdateBankName_BANKMSTR(int BankCD, int BankBoCD, bool AllBranches);

    // The progress window of the list import is left out when false (tests
    // and the benchmark).
    bool ShowProgress = true;

private:
    TFDConnection* Conn() const;
    // The frame of the single-row writers.
    bool RunWrite(const std::function<void(TFDConnection*)>& Work);
    void ChgBankCD(int OldCD, int NewCD);
    void ChgBankBoCD(int BankCD, int OldBoCD, int NewBoCD);
};

// One own bank account (QB_BANKMSTR) with its bank's and branch's names
// (empty when they are not registered), as the account screen and its
// printed list show it.
struct TOwnBankRow {
    int BANK_SEQ = 0, ITEM_CD = 0, BANK_CD = 0, BANK_BO_CD = 0, KND_YOKIN = 0, TRD_START_YMD = 0, IS_MAIN_KOUZA = 0;
    qint64 IRAININ_CD = -1;
    QString SITM_CD, KOUZA_NO, KOUZA_NM, KOUZA_KANA, OTLN, BANK_CO_NM, BANK_CO_KANA, BANK_BO_NM, BANK_BO_KANA;
};
// Every own account in BANK_SEQ order.
QList<TOwnBankRow> LoadOwnBankRows();

// The menu lock rows of the account screens (edition 4 outside the demo):
// LockId is written for this computer and user, then refused (with the
// holder's message naming ProcName, and the row deleted again) while
// another holds the transfer data (D2_3) or, with AlsoImport, the master
// import. True when the screen may go on.
bool TakeBankMenuLock(const QString& LockId, const QString& ProcName, bool AlsoImport);
void ReleaseBankMenuLock(const QString& LockId);

// The serialising lock row of a writer under MenuId, inside its open
// transaction; raises when it cannot be taken (nothing without the lock
// module). Shared by the banking writers.
void BankLockDummy(const QString& MenuId);
// The frame of a banking store: a transaction of the company connection,
// the serialising lock row, Work, the operation-log entry (process kind 7)
// with Note unless it is empty, and the commit. A failure rolls back and is
// told by TDMQB_MASTER::Exception_Transaction; the answer is whether it
// committed. Work raises EBankWriteInfo for a row another workstation
// removed meanwhile: the rollback is followed by its text as information.
bool RunBankWrite(const QString& MenuId, const QString& Note, const std::function<void(TFDConnection* Conn)>& Work);
