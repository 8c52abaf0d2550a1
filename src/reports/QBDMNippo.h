#pragma once
// TDMNippo: the figures of the daily reports. For one day it builds the
// three statements of a report - the key master within the user's access
// group, the slip lines of the day (one row per key and trade type) and
// the monthly totals of the processing month that holds the day - and
// keeps the month-end stock of goods for a closed month. It writes
// nothing.
//
// The QBNippo helpers below turn the three statements into one row per
// key (BuildNippoList) and the rows into the listed rows with their
// subtotal, others and total (ListNippoRows); the inquiry screen and the
// printed report each run them on their own list.
#include "util/TDM_001.h"
#include "platform/rtl/Currency.h"
#include "report/QBReportConds.h"

#include <QList>
#include <QString>

class TFDQuery;

// One row of a daily report: a key, or a subtotal, others or total row.
struct TNippoRowRec {
    // 1: the key has lines on the day; -1 in the printed list: a new page
    // follows this row.
    int Mark;
    char16_t Code[17];
    char16_t Name[41];
    char16_t Initial[3];
    // The partner's staff (kind 1), the goods group (kinds 2, 7), the staff
    // member's department (kind 3).
    int SubCode;
    char16_t SubName[25];
    char16_t GoodsType[21];
    char16_t GoodsUnit[7];
    char16_t BranchName[33];
    bool IsStock;
    Currency TodayGrossSu;
    Currency TodayGrossGak;
    Currency TodayReturnSu;
    Currency TodayReturnGak;
    Currency TodayDiscountGak;
    Currency TodayDiscRetGak;
    Currency TodayNetSu;
    Currency TodayNetGak;
    Currency TodayProfitGak;
    Currency StockSu;
    Currency StockGak;
    Currency MonthGrossSu;
    Currency MonthGrossGak;
    Currency MonthReturnSu;
    Currency MonthReturnGak;
    Currency MonthDiscountGak;
    Currency MonthDiscRetGak;
    Currency MonthNetSu;
    Currency MonthNetGak;
    Currency MonthProfitGak;
};

using TNippoList = QList<TNippoRowRec>;

// The slip lines of one day and the month totals of the processing month
// that holds it, of one side, at the finest grain of every key kind: the
// reports of a batch share this one pass over them instead of each summing
// the same rows again by its own key.
struct TNippoDayLine {
    int Cstm, Tanto, Clss, Cat, GoodsSeq, GoodsGr;
    int TradeType;
    Currency Su, Gak, Arari;
};

struct TNippoMonthLine {
    int Cstm, Tanto, Clss, Cat, GoodsSeq, GoodsGr;
    Currency JunSu, Jun, Nm, Ne, Mo, MoSu, Arari;
};

class TDMNippo;

class TNippoDayRows {
public:
    TNippoDayRows(bool Sales, int Ymd) : FSales(Sales), FYmd(Ymd) {}
    // Whether a report of Mode for the day Ymd may take its rows from here.
    bool Serves(int Mode, int Ymd) const;
    // Reads the rows on the first call; later calls keep them.
    void Load(TDMNippo& Dm);
    bool Loaded() const { return FLoaded; }
    const QList<TNippoDayLine>& Day() const { return FDay; }
    const QList<TNippoMonthLine>& Month() const { return FMonth; }
    // The two goods reports (kinds 2 and 7) list the same goods with the
    // same figures: the rows the first of them built, with the goods
    // groups' names, serve the other (nullptr until kept).
    const TNippoList* GoodsRows() const { return FGoodsKept ? &FGoods : nullptr; }
    void KeepGoodsRows(const TNippoList& Rows);

private:
    bool FSales;
    int FYmd;
    bool FLoaded = false;
    bool FGoodsKept = false;
    QList<TNippoDayLine> FDay;
    QList<TNippoMonthLine> FMonth;
    TNippoList FGoods;
};

struct TStockSuItem {
    int GoodsSeq;
    Currency StockSu;
};

class TDMNippo : public TDM_001 {
public:
    explicit TDMNippo(TComponent* AOwner = nullptr);
    ~TDMNippo() override;

    TFDQuery* qryNippo = nullptr;
    TFDQuery* qryStockSu = nullptr;
    // Sorted by GoodsSeq.
    QList<TStockSuItem> StockSuList;

    // Each closes qryNippo and sets its statement and parameters; the
    // caller opens it, reads it to the end and closes it.
    void SetMasterSQL(int LK_Mode, int LK_YYYYMMDD);
    void SetToDaySQL(int LK_Mode, int LK_YYYYMMDD);
    void SetMonthSQL(int LK_Mode, int LK_YYYYMMDD);
    // The statements of TNippoDayRows: the valid lines of the day summed
    // per slip keys, line keys and trade type; the month's totals rows as
    // they stand (one a key, so read unsummed).
    void SetDayLinesSQL(bool Sales, int LK_YYYYMMDD);
    void SetMonthLinesSQL(bool Sales, int LK_YYYYMMDD);
    // The stock of a closed month summed over the warehouses of kind 1; 0
    // for GoodsSeq 0 or goods not in the list.
    Currency Get_StockSu(int GoodsSeq) const;
    // The day lies in the current open processing month (decided by
    // SetMasterSQL for the goods kinds).
    bool IsTougetu() const { return FIsTougetu; }

    void DataModuleCreate(TObject* Sender);
    void DataModuleDestroy(TObject* Sender);

private:
    bool FIsTougetu = false;
    void SetStatement(const QString& Sql);
    void FillStockSuList(int ProcYm);
};

namespace QBNippo {

// The kind of a report mode (1..7) and the side.
int Kind(int Mode);
bool IsGoodsKind(int Kind);
// The code of "none" of a kind: 999999, 999 or sixteen U+FF9F.
QString NoneCode(int Kind);
// A row with every field zero or empty.
TNippoRowRec EmptyRow();

// Orders two codes of a kind: numbers for kinds 1 and 3 to 6, the code
// characters' ordinal order for goods.
int CompareCodes(int Kind, const char16_t* A, const char16_t* B);

// The rows of one day from the three statements of Dm (the list is cleared
// first), sorted by code. WithSubNames: the staff or goods-group names of
// the inquiry screen. With Shared serving the mode and day, the day's lines
// and the month's totals come from it (read there once) instead, and the
// second goods report takes the first one's rows.
void BuildNippoList(TDMNippo& Dm, int Mode, int Ymd, bool WithSubNames, TNippoList& List,
                    TNippoDayRows* Shared = nullptr);

// Display order: code or initial, ascending or descending; ByGroup puts
// the goods group first (the printed goods report per group).
void SortNippoList(TNippoList& List, int Mode, const TAPNippoRec& Cond, bool ByGroup);

// Adds a row to an accumulator (the larger mark and sub code, texts taken
// over when given, the twenty amounts summed).
void AddNippoRow(TNippoRowRec& Acc, const TNippoRowRec& Row);
bool HasAmounts(const TNippoRowRec& Row);

// Walks the sorted list: the "none" key and the rows out of range or
// without trade go to the others; closes the list with the subtotal,
// others and total rows. Printed: the captions of the printed report, the
// total's mark -1, and with GroupVisible (kind 7) a subtotal after every
// goods group. CatNm: the category name of the company.
void ListNippoRows(TNippoList& List, int Mode, const TAPNippoRec& Cond, bool Printed, const QString& CatNm);

// The caption of the others row (Count: the rows moved there).
QString OthersCaption(int Mode, int Count, bool Printed, const QString& CatNm);

// The code-order caption of a kind ("得意先コード順" ...), or "頭文字順".
QString SortCaption(int Mode, TNippoSortMode SortMode, const QString& CatNm);

// A remembered code as the conditions use it: six digits for kinds 1 and
// 3, three digits for kinds 4 to 7, goods unchanged (a code that is no
// number is dropped).
QString FormatRememberedCode(int Kind, const QString& Code);

// The conditions of a daily report remembered in a settings section (the
// keys "GroupVisible" .. "DecimalFormat"), read over the defaults of the
// side and written back.
void ReadNippoConditions(const QString& Section, int Mode, TAPNippoRec& Rec);
void WriteNippoConditions(const QString& Section, const TAPNippoRec& Rec);

} // namespace QBNippo
