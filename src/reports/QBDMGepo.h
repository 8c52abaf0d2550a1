#pragma once
// TDMGepo: the figures of every monthly report of the sales and the
// purchase side, read from the monthly totals that slip posting keeps
// (QB_MOTHAMNT) joined with the masters within the user's access group:
// one row per key, sub key and processing month, or the company total of
// a side. It writes nothing. Its callers (the inquiry and the printed
// monthly reports) merge the monthly rows into lines, filter, sort, rank
// and total them; the helpers for that work on the shared row record and
// live in the QBGeppo namespace below.
#include "util/TDM_001.h"
#include "platform/rtl/Currency.h"
#include "report/QBReportConds.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>

class TFDQuery;

// One row of a monthly report: a month row of the data module, a merged
// line of one key, or a closing row (rec_flg "S", "O", "T", "G", "L", "Q").
struct TCFGeppoRec {
    char16_t rec_flg[3];
    int proc_ym;
    int code;
    char16_t code2[17];
    char16_t name[41];
    char16_t goods_cd[17];
    int goods_gr_cd;
    char16_t initial[3];
    char16_t goods_type[21];
    char16_t goods_unit[7];
    int cstm_tanto_cd;
    char16_t eigyosyo_nm[33];
    int tant_bumon_cd;
    char16_t goods_gr_nm[25];
    char16_t cstm_tanto_nm[25];
    Currency jun_su;
    Currency jun_gak;
    Currency sou_gak;
    Currency nm_gak;
    Currency ne_gak;
    Currency arari_gak;
    Currency zen_jun_su;
    Currency zen_jun_gak;
    Currency zen_arari_gak;
    Currency zen_sou_gak;
    Currency zen_nm_gak;
    Currency zen_ne_gak;
    Currency koseihi;
    Currency rui_jun_su;
    Currency rui_jun_gak;
    Currency rui_sou_gak;
    Currency rui_nm_gak;
    Currency rui_ne_gak;
    Currency rui_arari_gak;
    Currency rui_zen_jun_su;
    Currency rui_zen_jun_gak;
    Currency rui_zen_arari_gak;
    Currency rui_zen_sou_gak;
    Currency rui_zen_nm_gak;
    Currency rui_zen_ne_gak;
    Currency rui_koseihi;
    int Dsp;
};

using TGeppoList = QList<TCFGeppoRec>;

// Zeros, empty texts, Dsp 1.
void ResetGeppoRowRec(TCFGeppoRec& Row);
TCFGeppoRec EmptyGeppoRec();

namespace QBGeppo {

// The sixteen U+FF9F characters of the goods code that stands for "none".
extern const QString NoneGoodsCode;
bool IsNoneGoodsCode(const char16_t (&Code)[17]);

// The single-key modes 101, 104, 109, 112, 115, 118 (and purchases) answer
// false, every other mode true.
bool IsTwoKeyMode(int Mode);
// 131-135 and 231-235.
bool IsPageBreakMode(int Mode);
// The key families: customer/supplier, goods, staff, department,
// category, goods group.
enum TGeppoFamily { gfCustomer, gfGoods, gfStaff, gfClss, gfCategory, gfGoodsGr };
TGeppoFamily KeyFamily(int Mode);
// Two-key modes whose sub key is a goods code (102, 110, 113, 116 and the
// purchase modes).
bool IsGoodsCodeSubKey(int Mode);

// The spans a merge sorts the month rows into: the month and the month a
// year earlier, the term and the previous term (inclusive, yyyymm).
struct TGeppoSpans {
    int Month = 0;
    int PrevMonth = 0;
    int TermFrom = 0;
    int TermTo = 0;
    int PrevTermFrom = 0;
    int PrevTermTo = 0;
};

// Copies the key-describing fields (code2 included) of a month row.
void CopyKeyFields(const TCFGeppoRec& Src, TCFGeppoRec& Dst);
// The six month figures of Src into the month, previous-year, term or
// previous-term fields of Dst.
void AddMonthFigures(const TCFGeppoRec& Src, TCFGeppoRec& Dst);
void AddPrevYearFigures(const TCFGeppoRec& Src, TCFGeppoRec& Dst);
void AddTermFigures(const TCFGeppoRec& Src, TCFGeppoRec& Dst);
void AddPrevTermFigures(const TCFGeppoRec& Src, TCFGeppoRec& Dst);
// The 24 figures (composition ratios never summed).
void AddAllFigures(const TCFGeppoRec& Src, TCFGeppoRec& Dst);
// 24 figures of A minus B into A.
void SubtractAllFigures(TCFGeppoRec& A, const TCFGeppoRec& B);
// Whether any of the 24 figures of A and B differ.
bool FiguresDiffer(const TCFGeppoRec& A, const TCFGeppoRec& B);

// Month rows (rows of one key adjacent) into one line per key code.
TGeppoList MergeMonthRows(const TGeppoList& Rows, const TGeppoSpans& Spans);

// Which month figures count in the zero tests.
struct TZeroTest {
    bool Sales = true;
    bool Quantity = false;
};
bool IsMonthZero(const TCFGeppoRec& Row, bool WithPrevYear, const TZeroTest& T);
bool IsTermZero(const TCFGeppoRec& Row, bool WithPrevYear, const TZeroTest& T);

// The figure an amount order ranks by (and the composition ratios use):
// jun_gak, arari_gak, rui_arari_gak, otherwise rui_jun_gak.
Currency GetSortValue(const TCFGeppoRec& Row, TGeppoSortMode SortMode);
// Sorts by the table of the monthly reports: the key is goods_cd (17 wide
// characters by code value) when GoodsKey, else code; ties of the other
// orders fall back to the key ascending in both directions.
void SortGeppoList(TGeppoList& List, TGeppoSortMode SortMode, bool Ascend, bool GoodsKey);
// Goods codes compared as 17 wide characters by code value.
int CompareGoodsCode(const char16_t* A, const char16_t* B);
int CompareGoodsCode(const char16_t* A, const QString& B);

// The walk that keeps the rows of a listing: rows of the "none" key go to
// Others uncounted, rows IsOut marks go there counted; in the amount orders
// the rest get competition ranks (1, 2, 2, 4) and rows outside the rank
// range go to Others counted. Kept rows are added to Subtotal.
struct TGeppoSelection {
    TGeppoList Kept;
    QList<int> Ranks; // competition rank of each kept row (0 in code orders)
    TCFGeppoRec Subtotal{};
    TCFGeppoRec Others{};
    int OtherCount = 0;
    int FirstRank = -1; // rank of the first kept row, -1 when none
    // Whether a row that went to Others left a figure there (month or term,
    // previous year included).
    bool OthersHasFigures = false;
};
TGeppoSelection SelectGeppoRows(const TGeppoList& Sorted, const TAPGeppoRec& Cond,
                                const std::function<bool(const TCFGeppoRec&)>& IsOtherKey,
                                const std::function<bool(const TCFGeppoRec&)>& IsOut, const TZeroTest& Zero);
// The same on a list of the caller's own, whose kept rows stay where they
// are (Kept is that list, its room kept for the closing lines).
TGeppoSelection SelectGeppoRows(TGeppoList&& Sorted, const TAPGeppoRec& Cond,
                                const std::function<bool(const TCFGeppoRec&)>& IsOtherKey,
                                const std::function<bool(const TCFGeppoRec&)>& IsOut, const TZeroTest& Zero);

// Value x 100 / Base to one decimal ("#,##0.0"); "*" when Base is 0.
QString FormatShareText(Currency Value, Currency Base);

} // namespace QBGeppo

class TDMGepo : public TDM_001 {
public:
    explicit TDMGepo(TComponent* AOwner = nullptr);
    ~TDMGepo() override;

    // ---- inputs ----
    int GepoMode = 101;
    int FIsTokuisaki = 1;
    int TokKisyu = 0;
    int TokKimatu = 0;
    int ZnkKisyu = 0;
    int ZnkKimatu = 0;
    bool FromGamen = false;
    bool FromPrtMenu = false;
    TAPGeppoRec FGepoFindRec{};
    // Two-key reads outside the inquiry (FromGamen false): when Month is set,
    // the months of a key come summed by these spans in the statement and
    // each group holds one merged line per key, as MergeMonthRows makes
    // them (but proc_ym 0), instead of its month rows.
    QBGeppo::TGeppoSpans MergeSpans{};
    // A one-key list of this many keys or more sums the side's totals alone
    // and joins its keys to them on this side; fewer keys are read through
    // their master and link. Both give the same lines.
    int KeysJoinedHere = 200;

    // ---- outputs ----
    TGeppoList GepoList;
    QList<TGeppoList> GepoListAry;
    int FListCnt = 0;
    TCFGeppoRec GepoSummaryRec{};

    TFDQuery* qryMonthDetail = nullptr;
    TFDQuery* qrySummary = nullptr;
    TFDQuery* qryKeyInfo = nullptr;

    // True when at least one row was read.
    bool MakeGepoList();
    // The company total of the side (not limited by access group or key).
    bool MakeSummary();

    void DataModuleCreate(TObject* Sender);
    void DataModuleDestroy(TObject* Sender);

    // The statements, built from fixed pieces (exposed for tests): the
    // summed month rows of the keys, and the describing columns of every
    // key of the family in the user's group (with the group of a
    // page-break mode), which the month rows take by key code.
    QString BuildMonthDetailSQL() const;
    QString BuildPageBreakSQL() const;
    QString BuildKeyInfoSQL() const;

private:
    QHash<int, TCFGeppoRec> ReadKeyInfo();
    // The month rows of Sql (one flat list); true when any was read.
    bool ReadMonthRows(const QString& Sql);
    bool ReadMonthRows(const QString& Sql, const QHash<int, TCFGeppoRec>& keys);
    // The lines of a one-key list.
    bool ReadKeyMonthRows();
    bool ReadRowsBySubKey();
    // The two-key print's lines summed by span (MergeSpans set).
    bool ReadLinesBySpan();
    // Its lines from unsummed totals rows (a sub key of the totals), which
    // the statement reads when SumsOnClient answers true.
    bool SumsOnClient() const;
    bool LinesFromRows(TFDQuery* Q, const QHash<int, TCFGeppoRec>& Keys, const QSet<int>& Subs);
    // The codes of the sub key's link rows in the user's group.
    QSet<int> ReadSubLinkCodes();
    bool MergesMonths() const;
    void SplitPageBreakRows();
    bool IsDspSwitchOn() const;
    void BindCommon(TFDQuery* Q, const QString& Sql) const;
};
