#pragma once
// TDMQBRNSLIPPost: what the sales and purchase posting modules share - the
// posting signs, the month of a date, the trade history, stock by warehouse
// and month, the stock value, the monthly analysis, the daily and company
// totals, the control row's last numbers and the ledger reprint mark. Every
// statement runs on the company connection inside the posting frame's
// transaction; the modules commit nothing and take no lock.
#include "util/TDM_001.h"
#include "platform/rtl/Currency.h"
#include "masters/QBSlipRecords.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class TDMQBPRMSLIP;
class TFDConnection;

// The control row as one store uses it. The columns a store reads (last
// ids and numbers, the posting switches) come in one statement at the
// first use, inside the store's transaction after its serialising lock
// row; what the store writes is kept and written in one statement before
// the commit, each column once: a value set last wins, a date or number
// that only advances is written as the greater of the stored one and the
// store's (the engine compares, so a write by another step of the store
// in between is kept). The values written reach the control-row cache
// when the store commits. Column names are the code's own.
class TRnCtrlRow {
public:
    explicit TRnCtrlRow(TFDConnection* C) : FConn(C) {}
    // A column the store reads: its pending value when the store set it,
    // else the value as read (NULL reads as 0 / empty).
    int Int(const QString& Column);
    QString Str(const QString& Column);
    // Whether Column is one the store reads.
    static bool Reads(const QString& Column);
    void Set(const QString& Column, const QVariant& Value);
    // Column := the greater of the stored value (NULL as 0) and Value.
    void Max(const QString& Column, int Value);
    // Column := the earliest positive date: Ymd unless the stored one is
    // positive and not later.
    void MinPositive(const QString& Column, int Ymd);
    // Writes what was kept (nothing when nothing was), answering the value
    // written to each column.
    QHash<QString, QVariant> Flush();

private:
    enum class TOp { Set, Max, MinPositive };
    struct TWrite {
        QString Column;
        TOp Op;
        QVariant Value;
    };
    TFDConnection* FConn;
    bool FRead = false;
    QHash<QString, QVariant> FValues;
    std::vector<TWrite> FWrites;
    const QVariant& Value(const QString& Column);
    TWrite* Pending(const QString& Column);
};

class TDMQBRNSLIPPost : public TDM_001 {
public:
    // IsTokuisaki: 1 the sales side (customers), 0 the purchase side.
    TDMQBRNSLIPPost(TComponent* AOwner, int IsTokuisaki);
    ~TDMQBRNSLIPPost() override;

    TDMQBPRMSLIP* DMQBPRMSLIP = nullptr; // not owned
    // The store's control row (the frame's); without it the module reads
    // and writes the row itself.
    TRnCtrlRow* CtrlRow = nullptr;
    TSlip_Rec Slip_Rec;
    TMeisai_Rec Meisai_Rec;
    TSokoMeisai_Rec Soko_Rec;
    QString FMode;
    QString MenuID;

    // Posting sign s: -1 for a deleted slip (1) or the image before a
    // correction (4), else +1.
    int Sign() const;
    // Count sign c: +1 for KND_UPD_DEL 0 or 6, else -1.
    int CountSign() const;
    // KND_UPD_DEL 0 or 6: a new image that is kept.
    bool IsNewImage() const;

    TFDConnection* Connection() const;
    // A column of the control row (fixed names of the callers).
    int CtrlInt(const char* Column) const;
    int ProcIdxOf(int Ymd) const;
    int ProcYmOfIdx(int Idx) const;
    int ProcYmOf(int Ymd) const;

    // Trade history of (side, partner, goods); W the line's amount. Summed
    // by goods and written by FlushSlipRows.
    void UpdCstmTrad(Currency W);
    // QB_SOKOAMNT: Col += Qty in the month ProcYm (=), or, with Running, in
    // every month from ProcYm on (>=). Col is a fixed column name.
    void AddSokoAmnt(const char* Col, int GoodsSeq, int SokoCd, int ProcYm, Currency Qty, bool Running = false);
    // Both in one statement: Col += Qty in the month ProcYm and the running
    // STOCK_SU += StockQty in every month from StockYm on.
    void AddSokoMove(const char* Col, int GoodsSeq, int SokoCd, int ProcYm, Currency Qty, int StockYm, Currency StockQty);
    // A change a line makes to a month's last purchase prices (purchase
    // side), applied to the month's values as stored.
    using TLastPriceFunc = std::function<void(int& LastYmd, int& KndCmtx, Currency& Nuki, Currency& Komi)>;
    // The stock value of the goods month by month from the month of the
    // slip's trade date while the goods has a month row, after the last
    // prices the slip's lines left in FLastPrices, in line order: read in
    // one statement, the months whose values change written in one.
    void CalcStockGaks(const QList<int>& Goods);
    // The months whose stock value follows a change of the goods' stock:
    // from the month of the slip's trade date on, while the goods has a
    // month row, with the row's last purchase values and the month's stock
    // in the counted warehouses (zero without the master data module) and
    // its stock value as stored. Read in one statement, whatever the number
    // of months.
    struct TStockMonth {
        int Ym = 0;
        int LastYmd = 0;
        int KndCmtx = 0;
        Currency Nuki, Komi, Stock;
        double GakNuki = 0, GakKomi = 0;
    };
    std::vector<TStockMonth> StockMonths(int GoodsSeq);
    // The months of several goods in one statement, by goods.
    // The same read notes the counted stock of the last open month of each
    // goods with a month row there (what UpdGoodsStockSu writes), until the
    // module writes warehouse rows again.
    // With MasterPrices the same statement reads the goods master's
    // purchase prices (without tax, with tax) of the goods with months
    // into it (a goods without a master row, or without the trade month's
    // row, stays missing).
    std::map<int, std::vector<TStockMonth>>
    StockMonthsOf(const QList<int>& Goods, std::map<int, std::pair<Currency, Currency>>* MasterPrices = nullptr);
    // The statement StockMonthsOf reads with: the goods as GoodsIn (markers
    // of FDInMarkers), the months :A to :B, the counted stock when
    // CountStock, the master's purchase prices when MasterPrices.
    static QString StockMonthsSql(const QString& GoodsIn, bool CountStock, bool MasterPrices);
    // Warehouse quantities of the line (its warehouse rows, else warehouse
    // 999999): Col += qty and the running stock; Inward: into UKE_SOKO_CD,
    // else out of FRI_SOKO_CD. With custody (AZU_SOKO_CD) the other warehouse
    // moves the other way. Col is a fixed column name. The moves are summed
    // by warehouse row and written by FlushSlipRows (the postings read no
    // stock between a slip's lines).
    void PostSokoMoves(const char* Col, bool Inward);
    // Monthly analysis row of the line; the values before the sign. Summed
    // by row and written by FlushSlipRows.
    void AddMothAmnt(Currency JunSu, Currency JunGak, Currency NmGak, Currency NeGak, Currency MoGak, Currency MoSu,
                     Currency Arari);
    // Daily row of TRD_YMD and company row of PROC_YM: Col += Gak (and
    // ARARI_GAK += Arari on the sales side).
    void AddDaylCpny(const char* Col, Currency Gak, Currency Arari, bool WithArari);
    // Control row: LAST_PROC_YMD, the company's last slip number, LAST_R_SEQNO.
    void UpdCtrlRow(const char* SlipNoCol, const char* KndSlipNoCol);
    // The input user's last slip number.
    void UpdUserSlipNo(const char* SlipNoCol, const char* KndSlipNoCol);
    // The printed marks of the month reports (KND_PRT_GEPPO, KND_PRT_SUII)
    // of the month Idx as the database holds them now, inside the store's
    // transaction; 0 without the month row.
    void ReadMosFlags(int Idx, int& Geppo, int& Suii);
    // The same, answering whether the row of Idx is the only row of the
    // month Ym (a write of that month by PROC_YM reaches it alone).
    bool ReadMosFlags(int Idx, int Ym, int& Geppo, int& Suii);
    // Ledger reprint of the partner from MOTO_SEQ on.
    void MarkLedgerReprint(int CstmCd);
    // Whether SLIP_NO is to become the last number: six digits, greater
    // than the stored last number (a typed number never moves it back).
    bool SlipNoAdvances(const QString& Stored) const;
    // QB_GODSMSTR.JI_STOCK_SU of the goods, one statement for all (it
    // depends only on the stock rows, so it runs once after a slip's lines):
    // the stock the month read noted since the last warehouse write, else
    // summed by the engine; the goods of Traded (each one of GoodsSeqs)
    // take the slip's trade date as their last one where it is later, in
    // the same statement.
    // Prices (by goods: the purchase prices with tax and without) are set
    // in that statement too where it writes the goods' rows, else apart.
    using TRnGoodsPrices = std::map<int, std::pair<Currency, Currency>>;
    void UpdGoodsStockSu(const QList<int>& GoodsSeqs, const QList<int>& Traded = {}, TRnGoodsPrices Prices = {});
    // The goods masters' purchase prices (with tax, without) in one statement.
    void WriteGoodsPrices(const TRnGoodsPrices& Prices);
    // Line carries stock (KND_MEISAI_INP 1, KND_REC not 5).
    bool LineByGoods() const;

    // Writes what the slip's lines left summed by distinct row: the
    // warehouse moves, then the stock value of the goods in FStockGoods,
    // the trade history and the monthly analysis, one statement each.
    void FlushSlipRows();

    // A column of a row written by MergeRows: a key, or a value that is set,
    // added, kept as the greater, or set by Expr ("%1" the column; T the
    // row, S the new values).
    enum class TRnMergeOp { Key, Set, Add, Max, Expr };
    struct TRnMergeCol {
        QString Name;
        const char* Type; // the column's SQL type
        TRnMergeOp Op;
        QString Expr = {};
    };
    // One statement for every row of Rows (values in the order of Cols; the
    // keys distinct): a row of Table with those keys (and ExtraOn, whose
    // parameters take ExtraValues) is updated; a missing one is inserted
    // with the values when Insert.
    void MergeRows(const QString& Table, const std::vector<TRnMergeCol>& Cols, const std::vector<QVariantList>& Rows,
                   bool Insert, const QString& ExtraOn = {}, const QVariantList& ExtraValues = {});

protected:
    // True when the stock value follows the goods master's purchase prices
    // (KND_STOCK_PRC = 1); Nuki/Komi then hold them (zero without a master row).
    bool MasterStockPrc(int GoodsSeq, Currency& Nuki, Currency& Komi);
    // The same for several goods (by goods; a goods without a master row
    // is missing), in one statement.
    bool MasterStockPrcs(const QList<int>& Goods, std::map<int, std::pair<Currency, Currency>>& Prices);
    // The goods whose stock value follows the slip's moves after the lines,
    // and the last-price changes of their lines in line order (each line's
    // last price starts from the one before).
    QList<int> FStockGoods;
    std::map<int, std::vector<TLastPriceFunc>> FLastPrices;
    int FIsTokuisaki = 1;
    // Control-row flags read once per module run (the posting writes none
    // of them).
    mutable QMap<QString, int> FCtrlCache;
    mutable bool FCtrlFlagsRead = false;
    // What the lines left to write, by distinct row.
    struct TRnTrad {
        Currency Gak;
        int Cnt = 0;
    };
    std::map<int, TRnTrad> FTrad; // goods
    struct TRnMoth {
        Currency V[7];
    };
    std::map<std::pair<int, int>, TRnMoth> FMoth; // goods, goods group
    struct TRnSoko {
        QMap<QString, Currency> Cols; // the month's move columns
        Currency Stock;               // the running stock
    };
    std::map<std::pair<int, int>, TRnSoko> FSoko; // goods, warehouse
    int FSokoFirstYm = 0;
    // The counted stock of the last open month by goods, as StockMonthsOf
    // read it after the module's last warehouse write.
    std::map<int, Currency> FNowStock;
    void FlushCstmTrad();
    void FlushSokoMoves();
    void FlushMothAmnt();
    // Updates; when no row changed, runs the insert.
    void UpdateElseInsert(const QString& Upd, const QVariantList& UpdParams, const QString& Ins,
                          const QVariantList& InsParams);
};

// Amounts are bound as the NUMERIC columns hold them; quantities and unit
// prices as ten-thousandths.
QVariant RnPost_Gak(Currency C);
QVariant RnPost_Su(Currency C);
// Appends Value unless List holds it.
void RnPost_AddDistinct(QList<int>& List, int Value);
