#pragma once
// TDMQBRNSLIPRcvPay: what the receipt and the payment posting share. A
// receipt (kind 4) or payment (kind 8) moves no goods: its lines, one per way
// of settlement, go into the partner's monthly settlement totals and running
// balance, the partner's current and bill balances, the settled-amount
// due-date row, the month's report mark, the control row and the reprint
// marks of invoices and ledgers. The slip rows themselves were written by the
// posting frame before; nothing here commits or locks.
#include "slips/TDMQBRNSLIPPost.h"

class TDMQBRNSLIPRcvPay : public TDMQBRNSLIPPost {
public:
    // IsTokuisaki: 1 the receipt module (customers), 0 the payment module.
    TDMQBRNSLIPRcvPay(TComponent* AOwner, int IsTokuisaki);
    ~TDMQBRNSLIPRcvPay() override;

    // "RN": every slip of the slip list.
    void ExecuteRN(TDMQBPRMSLIP* Model);
    // "CR": every record of the old-record list, then every slip.
    void ExecuteCR(TDMQBPRMSLIP* Model);
    // "DL": every slip of the slip list (already marked deleted).
    void ExecuteDL(TDMQBPRMSLIP* Model);
    // "PAST": the reduced posting of every old record, then every slip.
    void ExecutePastCR(TDMQBPRMSLIP* Model);

    // Sum of TRD_GAK over the slip's lines and over its bill lines.
    Currency W_Total;
    Currency W_Tegata;

    // The kind this module posts (4 or 8).
    int SlipKind() const { return FIsTokuisaki == 1 ? 4 : 8; }
    // s': -1 also for the image before a deletion (2).
    int SignAge() const;
    // The monthly settlement column of a trade type; nullptr for a trade
    // type that feeds no column.
    static const char* AmntColumn(int IsTokuisaki, int TradeType);
    // The trade type of a bill line (410 receipt, 810 payment).
    int BillTradeType() const { return FIsTokuisaki == 1 ? 410 : 810; }

    void PostSlip();        // full posting of Slip_Rec
    void PostReduced();     // reduced posting of an old record (PAST)
    void SumLines(bool WriteTotals);
    void PostPartner();     // QB_TOKUMSTR / QB_SIREMSTR balances
    void PostMosInfo();     // month report mark
    void PostCtrlRow();     // LAST_PROC_YMD, LAST_R_SEQNO
    void PostAgeAmnt();     // the settled-amount due-date row
    void MarkInvoiceNew();  // receipt: invoice reprint for a new image
    void MarkInvoiceOld();  // receipt: invoice reprint for a removed image
    // First bill of the slip dated: the bill balance moves.
    bool FirstBillDated() const;

private:
    void PostList(bool OldList, bool Reduced);
    void MarkInvoice(int BilPrtYmd);
    int BilLastPrtYmd() const;
};
