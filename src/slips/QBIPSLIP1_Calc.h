#pragma once
// The arithmetic of the sales slip screen (TFMQBIPSLIP1), kept apart from
// the widgets so that it runs the same for the screen, for the trade
// import's SetTotal_PUB and for the tests: the recomputation of one line
// (trade and tax kind, unit prices, amount, line tax, gross profit,
// business kind, tax rate, warehouse rows), the slip totals with the tax
// per rate of the tax table, and the spreading of the slip tax back into
// the lines at store time.
//
// It works on the screen's working slip and line list and compares them
// with the copies taken after the last recomputation (OldSlip, OldList):
// a line is repriced or gets a new rate only when what it depends on
// changed since.
#include "platform/rtl/Currency.h"
#include "masters/QBSlipRecords.h"

#include <QString>

class TDMQBPRMSLIP;
class TObj_List;

// A column of trade kind TRADE_SEQ Seq of Model, as the sales slip, the
// estimate and their stores look a line's trade kind up: 0 (empty) for Seq
// 0 and for a trade kind that is not there.
int SlipTradeInt(TDMQBPRMSLIP* Model, int Seq, const char* Column);
QString SlipTradeStr(TDMQBPRMSLIP* Model, int Seq, const char* Column);

// The tax rate of a line from its goods (the sales and purchase slips and
// the estimate alike): with UseTable, that of Model's tax table entry No
// (1..5), or the first entry's when No is none or unused, and L takes the
// entry too; else their fixed rate Fixed, no entry.
void TakeGoodsRate(TDMQBPRMSLIP* Model, bool UseTable, int No, Currency Fixed, TMeisai_Rec& L);
// A taxable line keeps its rate, with the table entry of it when it has
// none; a line that is not taxable has neither.
void SettleLineRate(TDMQBPRMSLIP* Model, bool Taxable, TMeisai_Rec& L);

// Per tax-table entry (1..5) the amounts and taxes of the outside-tax
// (shift 1) and inside-tax (shift 2) lines, and the line taxes of goods
// always priced with tax (shift 4).
struct TSalesTaxSums {
    Currency SotoGak[6];
    Currency UtiGak[6];
    Currency SotoTax[6];
    Currency UtiTax[6];
    Currency UtizeiGoodsTax;
    // The taxes added to the amounts, and those within them (the goods
    // always priced with tax among them).
    Currency SotoTaxTotal() const;
    Currency UtiTaxTotal() const;
};

// What the sales slip's and the estimate's arithmetic work on: the model,
// the working slip and lines, and their copies as of the last
// recomputation.
class TSlipLinesCalc {
public:
    TDMQBPRMSLIP* Model = nullptr;
    TSlip_Rec* Slip = nullptr;          // the working slip
    const TSlip_Rec* OldSlip = nullptr; // the slip as of the last recomputation
    TObj_List* MList = nullptr;         // TMeisai_Rec: the working lines
    TObj_List* OldList = nullptr;       // TMeisai_Rec: the lines as of the last recomputation

    // The line holds real goods (a code that is not the deleted-goods mark).
    static bool HasRealGoods(const TMeisai_Rec& Line);

protected:
    // Line Index as of the last recomputation; an empty line when there was
    // none.
    TMeisai_Rec PreviousLine(int Index) const;
    // Line Index was there at the last recomputation (a line just added to
    // the list has no former state).
    bool HasPreviousLine(int Index) const;
};

class TSalesSlipCalc : public TSlipLinesCalc {
public:
    bool IsCopyEstm = false;            // an estimate is being copied in
    bool IsImport = false;              // the trade import runs the computation
    int MaxKind = 0;                    // highest business-kind number

    // Trade kinds of the slip's selection kind (1 cash sales, 2 the others).
    int SelKind() const;
    int TradeKind(int Seq) const;  // KND_TRADE, 0 for none
    int TradeType(int Seq) const;  // TRADE_TYPE, 0 for none
    int TradeNo(int Seq) const;    // TRADE_NO, 0 for none
    QString TradeWTax(int Seq) const;
    // The trade of number No in the selection kind, 0 when none.
    int TradeSeqOfNo(int No) const;
    // The goods' default trade: number WKG_UR_TRADE_NO when selectable, else
    // the first selectable trade.
    int DefaultTradeSeq(const TMeisai_Rec& Line) const;

    // The line is taxable domestic (tax kind 1 on a domestic slip); Slip:
    // the slip whose domestic flag counts.
    static bool IsTaxableDomestic(const TMeisai_Rec& Line, const TSlip_Rec& Slip);
    // Amount less the tax it contains at Rate, whole yen.
    static Currency TaxExcluded(Currency Rate, Currency Amount);
    // The tax of Line at its rate before rounding to yen: taken out of the
    // amount (tax inside) or added to it (tax method 1 outside, 2 inside),
    // from the unit tax times the quantity for goods priced with tax. Kind
    // is the line's trade kind (3 returns). The estimate taxes its lines so
    // too.
    static long double LineTaxUnrounded(const TMeisai_Rec& Line, int Kind, bool Utizei);
    // The business kind applies to the line on the slip's date.
    bool KindApplies(const TMeisai_Rec& Line) const;

    void CalcGoodsLine(int Index, TMeisai_Rec& Line) const;
    void CalcAmountLine(int Index, TMeisai_Rec& Line) const;
    void AdjustWarehouseRows(int Index, TMeisai_Rec& Line) const;

    // Recomputes line Index (every line when Index < 0) unless the slip is
    // a minus slip, then the totals.
    void RecalcLines(int Index);

    // The line amounts of the totals: outside the tax (tax methods 1 and 3)
    // and inside it, the gross profit, and what the gross profit rate is
    // taken of (the amounts less the tax within them, trade kind 4 left
    // out). The estimate totals its lines so too.
    struct TLineTotals {
        Currency Soto, Uti, Arari, Base;
        // Arari in percent of Base (2 decimals); 0 without a base.
        Currency ProfitRate() const;
    };
    static TLineTotals SumLines(TDMQBPRMSLIP* Model, TObj_List* Lines);
    // The line taxes of Lines on slip S made to add up, per tax entry and
    // tax method (1 outside, 2 inside), to the taxes of Sums: the rounding
    // difference lands on the entry's last line. Lines not taxable at home
    // and goods priced with tax keep theirs. The estimate settles so too.
    static void SettleLineTaxes(TDMQBPRMSLIP* Model, const TSlip_Rec& S, TObj_List* Lines, const TSalesTaxSums& Sums);

    void SumByTaxRate(TSalesTaxSums& Sums) const;
    void SetSlipTotals();
    // Makes the line taxes of each tax entry add up to the slip's tax of
    // that entry (the rounding difference lands on the entry's last line);
    // nothing for minus slips.
    void SpreadSlipTax();

private:
    bool IsMinusSlip() const { return Slip->KND_UPD_DEL == 3 || Slip->KND_UPD_DEL == 5; }
};
