#pragma once
// The arithmetic of the purchase slip screen TFMQBIPSLIP2, kept apart from
// the widgets so that it runs (and is tested) without a screen: the
// recomputation of one line and of the whole slip, the warehouse breakdown
// after a trade-kind change, the stock warning, the totals and the tax of
// the slip, the checks before storing and the preparation of the slip for
// the posting. The screen owns one of these and works on its Slip_Rec,
// MList and OldList; the trade-data import reaches it through the screen's
// *_PUB routines.
//
// Slip_Rec and Old_Rec never hold line lists of their own (their list
// references stay null): the lines of the slip being edited are MList, and
// OldList holds them as they stood at the last recomputation.
#include "platform/rtl/Currency.h"
#include "masters/QBSlipRecords.h"

#include <QList>
#include <QString>

class TDMQBPRMSLIP;
class TObj_List;

// One trade kind of the slip's selection kind (QB_TRADKIND).
struct TSire2TradeKind {
    int TRADE_SEQ = 0;
    int TRADE_NO = 0;
    int TRADE_TYPE = 0;
    int KND_TRADE = 0;
    int IS_MUKO = 0;
    QString TRADE_SNM;
    QString WTAX;
    int DC_REAL_CD = 0;
    int CC_REAL_CD = 0;
    QString DC_SITM_CD;
    QString CC_SITM_CD;
    // Offered in the trade combo: not void and a real number (TRADE_NO > 0).
    bool Selectable() const { return IS_MUKO == 0 && TRADE_NO > 0; }
};

// Where the checks before storing send the user.
enum TSire2Focus {
    sfNone,
    sfCstmCD,
    sfTantoCD,
    sfClssCD,
    sfDate,
    sfGrid,     // Row and Field name the line
    sfSlipTax,  // the outside-tax total
    sfOTLN
};
// The line field of a failed line check.
enum TSire2LineField { slfNone, slfTrade, slfGoodsCD, slfSuu, slfGak, slfTekiyo };

struct TSire2CheckResult {
    bool Ok = true;
    QString Text;      // the message
    int ErrorNo = 0;   // > 0: an error box with this number, else the form's box
    TSire2Focus Focus = sfNone;
    int Row = -1;      // the line of a line check
    TSire2LineField Field = slfNone;
};

class TQBIPSLIP2Calc {
public:
    explicit TQBIPSLIP2Calc(TDMQBPRMSLIP* Model = nullptr);
    ~TQBIPSLIP2Calc();
    TQBIPSLIP2Calc(const TQBIPSLIP2Calc&) = delete;
    TQBIPSLIP2Calc& operator=(const TQBIPSLIP2Calc&) = delete;

    TDMQBPRMSLIP* DM = nullptr;
    TSlip_Rec Slip_Rec{};
    TSlip_Rec Old_Rec{};
    TObj_List* MList = nullptr;
    TObj_List* OldList = nullptr;
    TObj_List* SV_0690List = nullptr;
    QList<TSire2TradeKind> Trades; // the slip's selection kind, in display order
    int TradeSelKind = 0;          // 5 cash, 6 credit purchases
    int UpdateMeisaiIdx = -1;      // the only line to recompute, -1 all
    bool IsFromCSV = false;
    bool NowStartEdit = false;
    bool IsChangeJapan = false;

    // ---- trade kinds ----
    // Reads the trade kinds of selection kind 5 (cash) or 6 (credit).
    void LoadTrades(int SelKind);
    const TSire2TradeKind* Trade(int TradeSeq) const;
    int KndTrade(int TradeSeq) const;
    int TradeType(int TradeSeq) const;
    QString TradeWtax(int TradeSeq) const;
    // The first selectable trade kind (0 none).
    int FirstSelectableTrade() const;
    // The goods' default purchase trade kind: the one numbered GoodsTradeNo
    // when it is selectable, else the first selectable one.
    int DefaultTradeSeq(int GoodsTradeNo) const;

    // ---- line state ----
    static bool IsTaxable(const TMeisai_Rec& L) { return L.KND_KAZEI == 1; }
    bool IsDomestic() const { return Slip_Rec.WKT_IS_JAPAN == 1; }
    // A specified taxable purchase on an import slip.
    bool IsReverseCharge(const TMeisai_Rec& L) const;
    bool IsReversalSlip() const { return Slip_Rec.KND_UPD_DEL == 3 || Slip_Rec.KND_UPD_DEL == 5; }
    // An import taxable line of shift 1 or 2 shows its line tax, a
    // reverse-charge line too (as 0); domestic lines show none.
    static bool ShowsLineTax(const TMeisai_Rec& L, const TSlip_Rec& S);
    // The tax of such a line is typed per line, except on a reverse-charge
    // line.
    bool HasHandTax(const TMeisai_Rec& L, const TSlip_Rec& S) const;
    // The amount the user types for a class-2 or class-3 line is shown and
    // typed positive; the line holds it negative.
    static Currency AmountFromTyped(int KndTrade, Currency Typed);
    static Currency AmountForEdit(int KndTrade, Currency Stored) { return AmountFromTyped(KndTrade, Stored); }

    // ---- recomputation ----
    // Line Index of MList (in L) against line Index of OldList.
    void ReCalcMeisai(int Index, TMeisai_Rec& L);
    void AdjustSokoMeisai();
    // The tax method derivation, every line in range, the warehouse
    // breakdowns, the totals; then Old_Rec and OldList take the result.
    void ReCalcSlip();
    // The outside tax is computed on the slip (and may be typed).
    bool SlipTaxApplies() const;
    void SetTotal();

    // ---- stock ----
    // The warning number (0 none, 1..5 as TFMQBMsgStockCheck) for line L
    // whose stored quantity was OldQty (signed: minus for issues).
    int StockWarning(const TMeisai_Rec& L, Currency OldQty) const;

    // ---- storing ----
    // The tax classification code of a line of slip S.
    QString LineWTax(const TMeisai_Rec& L, const TSlip_Rec& S) const;
    // Refuses the rates 3, 5, 4.5 and 6 % on specified taxable purchases.
    bool CheckReverseRate(const TMeisai_Rec& L) const;
    static QString ReverseRateMessage();
    void AdjustMeisaiCmtx();
    void SetMeisaiBeforeUpdate() { SetMeisaiBeforeUpdate(Slip_Rec, MList); }
    void SetMeisaiBeforeUpdate(TSlip_Rec& S, TObj_List* Lines);
    // Slip SlipIndex of the model was written from Slip_Rec: with method 3
    // and a slip tax, the tax-only slip is appended (and the edited slip
    // dropped when it has no lines). Answers whether it made one.
    bool MakeCmtxSlip(int SlipIndex);
    // The checks before storing, in their order; the first failure answers.
    // WorkYmd: the working date; PcYmd: today.
    TSire2CheckResult CheckBeforeUpdate(int WorkYmd, int PcYmd);
    // The date check of the header: 0 accepted, 1 after the working date,
    // 2 outside the open months or not a date.
    int CheckDate(int Ymd, int WorkYmd) const;

    // ---- model transfer ----
    // Slip Index of the model into Slip_Rec and MList (lines deep-copied).
    void LoadFromModel(int Index);
    // Slip_Rec and MList into slip Index of the model.
    void WriteToModel(int Index);
    // Old_Rec and OldList take copies of the slip being edited.
    void TakeOld();

private:
    void ReCalcMeisaiGoods(TMeisai_Rec& L, const TMeisai_Rec& P);
    void ReCalcMeisaiAmount(TMeisai_Rec& L, const TMeisai_Rec& P);
    void LineShift(TMeisai_Rec& L) const;
    void LineTax(TMeisai_Rec& L, const TMeisai_Rec& P) const;
    int CompanyCmtxShift() const;
};
