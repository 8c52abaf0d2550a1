#pragma once
// TDMQBRNSLIPNSPost: what the three stock postings of stock movement slips
// share (issues TDMQBRNSLIPSYU, receipts TDMQBRNSLIPNYU, warehouse transfers
// TDMQBRNSLIPFRI). For every line: the month's movement counters and the
// stock by warehouse from the trade month on (QB_SOKOAMNT), the goods' stock
// value month by month (QB_GODSAMNT, exact through the slip model's
// Calc_StockGak) and the goods master's stock; for every slip: the company's
// and the input user's last slip number. Run by TDMQBRNSLIPNS inside its
// transaction; nothing here commits or locks.
#include "slips/TDMQBRNSLIPPost.h"

class TDMQBRNSLIPNSPost : public TDMQBRNSLIPPost {
public:
    TDMQBRNSLIPNSPost(TComponent* AOwner);
    ~TDMQBRNSLIPNSPost() override;

    // "RN": every slip of the slip list.
    void ExecuteRN(TDMQBPRMSLIP* Model);
    // "CR": every record of the old-record list, then every slip.
    void ExecuteCR(TDMQBPRMSLIP* Model);
    // "DL": every slip of the slip list (already marked deleted).
    void ExecuteDL(TDMQBPRMSLIP* Model);

    // The slip kind is one of this module's.
    virtual bool IsOwnKind(int Kind) const = 0;
    void PostSlip();
    // Last number of the company (QB_CTRLINFO) and of the input user
    // (QB_PSWDMSTR) in SlipNoCol, under the numbering kind KndCol.
    void PostSlipNo(const char* SlipNoCol, const char* KndCol);
    // STOCK_GAK_NUKI / STOCK_GAK_KOMI of the goods month by month from the
    // month of the trade date while the goods has a month row. The value is
    // exact (Calc_StockGak); one beyond what the column holds fails the
    // store instead of standing in as a made-up amount.
    void CalcStockValue(int GoodsSeq);

protected:
    // Counters and stock of one warehouse row of the line (Soko_Rec; the
    // line itself when it has none: WithRow false, the warehouse 999999).
    virtual void PostRow(bool WithRow, Currency Q, int StockYm) = 0;
    virtual void PostNumbers() = 0;
    // The transfer posts warehouse rows only.
    virtual bool PostsLineWithoutRows() const { return true; }

private:
    void PostList(bool OldList);
};

// Warehouse code standing for "no warehouse" in the stock figures.
constexpr int NS_NO_SOKO_CD = 999999;
