#pragma once
// The arithmetic of the estimate input screen (TFMQBIPESTM), kept apart from
// the widgets so that the screen and the tests run the same computation:
// the estimate's tax method, each line's unit price, quantity, amount, rate
// and tax from its goods, customer and trade kind, the estimate totals with
// the tax computed per rate and method on the summed amounts, and the
// settling of the line taxes to those estimate taxes before a store.
//
// It works on the screen's working header and lines and compares them with
// the copies of the last recalculation (OldSlip, OldList): a line is
// repriced or gets a new rate only when what it depends on changed.
#include "platform/rtl/Currency.h"
#include "slips/QBIPSLIP1_Calc.h"
#include "masters/QBSlipRecords.h"

#include <QString>

class TDMQBPRMSLIP;
class TObj_List;

// The deleted-goods mark: sixteen half-width "ﾟ".
QString EstmDeletedGoodsMark();

// Per rate-table number (1..5) the summed amounts of tax methods 1 and 2
// and their taxes, and the line taxes of goods always priced with tax: as
// the sales slip sums them.
using TEstmTaxSums = TSalesTaxSums;

// Slip is the estimate's working header, OldSlip the header as of the last
// recalculation.
class TEstmCalc : public TSlipLinesCalc {
public:
    int TradeKind(int Seq) const; // KND_TRADE, 0 for none
    int TradeType(int Seq) const; // TRADE_TYPE, 0 for none
    // The goods' default trade kind of selection kind 0: trade number
    // WKG_UR_TRADE_NO when selectable, else the first selectable one.
    int DefaultTradeSeq(const TMeisai_Rec& Line) const;

    static bool IsTaxable(const TMeisai_Rec& Line, const TSlip_Rec& Slip);

    // Step 1 of the recalculation: the estimate's tax method.
    void SetTaxMethod();
    // One line (the former one is entry Index of OldList).
    void CalcLine(int Index, TMeisai_Rec& Line) const;
    // Recomputes line Index (all lines when Index < 0; none when Index is
    // beyond the list), then the totals; the caller takes the copies.
    void Recalc(int Index);
    void SumByTaxRate(TEstmTaxSums& Sums) const;
    void SetTotals();
    // Makes the line taxes of each rate and method add up to the estimate's
    // tax of that rate and method (the difference lands on the last line).
    void SettleLineTaxes();
    // Each line's TRADE_TYPE from its trade kind.
    void SetTradeTypes();

private:
    int CtrlInt(const char* Column) const;
};
