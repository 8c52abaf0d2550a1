#pragma once
// TDMQBDMTOKU: the rules that keep a customer's histories and running
// totals consistent when its opening receivable balance is set or
// corrected, and when its billing party (親得意先, the customer its
// invoices go to) changes.
//
// The module opens no transaction: every operation reads and writes inside
// the caller's, and the caller commits or rolls back. Database errors reach
// the caller unchanged. The billing-party checks show their own boxes; a
// caller asks them before it starts its transaction.
#include "util/TDM_001.h"
#include "platform/rtl/Currency.h"

#include <QString>
#include <functional>

class TFDConnection;

// The operation log of the partner masters (process kind 7, a note naming
// what changed), written inside the store's transaction. The main program
// installs the writer of the internal control (the masters library does not
// know it); without one nothing is written.
using TQBPartnerLogWriter = std::function<void(const QString& MenuId, int ProcKind, const QString& Note)>;
TQBPartnerLogWriter SetPartnerLogWriter(TQBPartnerLogWriter Writer);
// Writes one record through the installed writer.
void WritePartnerLog(const QString& MenuId, const QString& Note);

class TDMQBDMTOKU : public TDM_001 {
public:
    explicit TDMQBDMTOKU(TComponent* AOwner = nullptr);
    ~TDMQBDMTOKU() override;

    // Customer ledgers are printed (IS_PRT_MT_TOKU of the control row is 1),
    // read at creation after refreshing the control row.
    bool bIsMoto = false;

    // May customer LK_MstToku become a child of LK_NewSeikyu? Refuses with
    // 201 (it has children of its own) or 202 (the new billing party is a
    // child itself); otherwise tells what the change means for invoices and
    // ledgers still to print and answers True. IsChange: the customer was
    // already the child of another billing party. LK_NewKakezan does not
    // influence the result.
    bool CheckOyako1(int LK_MstToku, int LK_NewSeikyu, Currency LK_NewKakezan, bool IsChange);
    // The value of IS_BIL_TARGET for customer LK_MstToku billed to
    // LK_NewSeikyu (its own code when it bills itself) with the balance
    // LK_NewKakezan.
    bool CheckBilTarget(int LK_MstToku, int LK_NewSeikyu, Currency LK_NewKakezan);
    // The customer has become its own billing party again.
    void MessageOyakoCancel();
    void UpdateIsBilTarget(int LK_CSTMCD, bool LK_IsBilTarget);

    // Moves the customer's invoice and ledger histories, its collection plan
    // and four months of totals by LK_GapKakezan (new opening balance minus
    // old; a new customer's whole opening balance). A customer without
    // history gets its opening rows, also with a zero difference.
    // LK_IsMotRoleBack: issued ledgers were removed (the ledger prints
    // again); LK_IsSeiRePrt: printed invoices were marked for reprinting.
    void TokuiZanChange(int LK_MstTokui, Currency LK_GapKakezan, bool& LK_IsMotRoleBack, bool& LK_IsSeiRePrt);
    // The flags before the amount would make the amount a flag: refused.
    void TokuiZanChange(int, bool&, bool&, Currency) = delete;

    // The customer is named on a sales-side slip (as customer or billing
    // party), a receivable bill, an estimate or a stock slip of kind 11/12.
    bool Exist_UrDenpyo_Tokui(int LK_MstToku);
    // More than one customer row (its own included) is billed to the code.
    bool Exist_Child(int LK_MstToku);

    // The four conditions of CheckOyako1 (also used by CheckBilTarget).
    // A: a latest invoice marked for reprinting.
    bool HasReprintInvoice(int CstmCD);
    // B: ledger history marked for reprinting.
    bool HasReprintLedger(int CstmCD);
    // C: invoice slips billed to it that are not invoiced yet.
    bool HasUninvoicedSlips(int CstmCD);
    // D: invoice slips billed to it that are in no ledger yet.
    bool HasUnledgeredSlips(int CstmCD);

private:
    TFDConnection* Conn() const;
    int Count(const QString& Sql, const QVariantList& Params) const;
};

// Shared by both balance modules: the ledger history, the plan and the four
// months of totals of one partner moved by Gap (IsToku: customer side).
// Answers whether issued ledgers were removed.
bool QBMovePartnerBalance(TFDConnection* Conn, bool IsToku, int CstmCD, Currency Gap);
