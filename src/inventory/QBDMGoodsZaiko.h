#pragma once
// The monthly goods stock report ("商品在庫月報"): for one processing month
// every stock-managed goods item with its stock at the end of the month
// before, the month's receipts and issues, the month-end stock, the net
// purchases and sales, its stock limits and purchase prices.
// TDMGoodsZaiko reads the rows and splits them into the rows to list and
// the others row; the inquiry and the printed report each own one and
// compose their own list (display condition, ranking, group subtotals,
// closing rows) with the helpers of QBGoodsZaiko.
//
// Quantities and unit prices keep the scale of their columns (the value
// x 10,000, held in a Currency); they are divided once, when formatted
// (FormatQtyByKeta). Amounts are yen.
#include "util/TDM_001.h"
#include "platform/rtl/Currency.h"
#include "report/QBReportConds.h"

#include <QList>
#include <QString>
#include <QStringList>

class TFDQuery;

// One goods row, or the accumulator of a summary row.
struct TCFZaikoRec {
    // The goods key; in a summary row the number of goods summed into it.
    int goods_seq;
    // The goods code; in a summary row the sundry goods code.
    char16_t goods_cd[17];
    // The goods name, or the label of a summary row.
    char16_t goods_nm[41];
    char16_t initial[3];
    char16_t goods_unit[7];
    char16_t goods_type[21];
    int goods_gr;
    char16_t goods_gr_nm[25];
    Currency ur_su;
    Currency urmo_su;
    Currency si_su;
    Currency simo_su;
    Currency sire_nyu_mo_su;
    Currency toku_syu_mo_su;
    Currency jun_ur_gak;
    Currency jun_si_gak;
    Currency stock_su;
    Currency stock_gak;
    Currency max_stock_su;
    Currency hattyu_stock_su;
    Currency loss_su;
    Currency mst_si_prc;
    Currency last_si_prc;
    int si_last_ymd;
    Currency Last_stock_su;
    Currency Last_stock_gak;
};

// What a row of a composed list is.
enum class TZaikoRowKind { Goods, GroupSubtotal, Subtotal, Others, Total };

// A composed list: the listed goods rows (with the group subtotals of the
// printed report's group mode), then the closing rows.
struct TZaikoList {
    QList<TCFZaikoRec> Rows;
    QList<TZaikoRowKind> Kinds;
    // The rank of a listed goods row in ranking mode, else empty.
    QStringList Ranks;
    // Goods rows listed.
    int Listed = 0;
    // Goods counted into the others row (the sundry item is not counted).
    int OtherCount = 0;
    // The list position of the first listed goods row (-1: none).
    int FirstListed = -1;
};

namespace QBGoodsZaiko {

// Sixteen half-width semi-voiced sound marks: the goods code of the sundry
// item, never listed, and the code every summary row carries.
QString SundryGoodsCd();
bool IsSundryCode(const char16_t* Code);
inline bool IsSummaryOrSundry(const TCFZaikoRec& Row) { return IsSundryCode(Row.goods_cd); }

TCFZaikoRec EmptyZaikoRec();

// Goods codes compared as 17-character arrays, character by character by
// code value: < 0, 0, > 0.
int CompareGoodsCd(const char16_t* A, const char16_t* B);

// True when the display condition hides the row.
bool IsExcludedByJyoken(const TAPZaikoRec& Cond, const TCFZaikoRec& Row);
// Adds the quantities and amounts of a row to a summary row (WithLoss: the
// stocktaking loss too, as the inquiry sums it).
void AddZaikoAmounts(const TCFZaikoRec& Row, TCFZaikoRec& Target, bool WithLoss);
// Adds a row to the others row: the amounts, the sundry code and one more
// goods counted unless the row is the sundry item itself.
void AddToOtherRec(const TCFZaikoRec& Row, TCFZaikoRec& Other);

// Values out of range (a damaged or old settings file) are brought back
// into range: sort mode and display condition to their first value, rank
// bounds below 0 to 0 (open), decimals outside 0..4 to the company's.
void NormaliseAPZaikoRec(TAPZaikoRec& Rec);

// The remembered conditions of a screen (its class name as section):
// eleven keys; a missing or non-numeric key takes its default. The month is
// never stored.
void ReadZaikoConds(const QString& Section, TAPZaikoRec& Rec);
void WriteZaikoConds(const QString& Section, const TAPZaikoRec& Rec);

// The sort names "商品コード順" and "月末在庫数量順".
QString SortName(TZaikoSortMode Mode);

// The printed report's composition: group subtotals (group mode from the
// menu), ranking by month-end stock within each group, the display
// condition, and the closing rows "商品　小計"/"小　　計", "その他商品（%4d点）",
// "合　　計".
TZaikoList ComposeReport(const TAPZaikoRec& Cond, bool FromMenu, const QList<TCFZaikoRec>& Rows,
                         const TCFZaikoRec& Others);
// The inquiry's composition: the same without group subtotals, with the
// inquiry's labels and its rule for the total row.
TZaikoList ComposeInquiry(const TAPZaikoRec& Cond, const QList<TCFZaikoRec>& Rows, const TCFZaikoRec& Others);

// The statements of the list's reads of a month by the warehouse and
// amounts tables (markers :SOKO_YM and :PROC_YM), as they are run.
QStringList MonthReadStatements();

} // namespace QBGoodsZaiko

class TDMGoodsZaiko : public TDM_001 {
public:
    explicit TDMGoodsZaiko(TComponent* AOwner = nullptr);
    ~TDMGoodsZaiko() override;

    TFDQuery* qryZaikoDetail = nullptr;
    TFDQuery* qryMoth = nullptr;

    // Every row read, in goods order.
    QList<TCFZaikoRec> GoodsList;
    // The rows to list, sorted.
    QList<TCFZaikoRec> MainDispList;
    // Everything outside the conditions, and the sundry item.
    TCFZaikoRec TheOtherRec{};
    TAPZaikoRec FindZaikoRec{};
    bool FromPrtMenu = false;
    int ThisMonth = 0;
    int LastMonth = 0;

    // Reads the rows of ThisMonth (LastMonth: the processing month before
    // it); false when no goods item qualifies (GoodsList stays empty).
    bool MakeZaikoList();
    // The rows of Cond's month for the report (FromMenu) or the inquiry:
    // sets the conditions above (LastMonth looked up in the month module,
    // 0 without it), runs MakeZaikoList and hands out the listed rows and
    // the others row (no rows and an empty others row when no goods item
    // qualifies). Answers LastMonth.
    int ReadMonthRows(const TAPZaikoRec& Cond, bool FromMenu, QList<TCFZaikoRec>& Rows, TCFZaikoRec& Others);

    // The steps of MakeZaikoList, public for the benchmark and the tests.
    void ReadZaikoDetail();
    void AddMonthAmounts();
    bool IsOtherGoods(const TCFZaikoRec& Row) const;
    void SortZaikoList();

    // The counting of incoming and outgoing quantities (KND_CALC_NYU_SYU_SU):
    // 2 gross, otherwise net.
    static bool IsGrossCounting();
};
