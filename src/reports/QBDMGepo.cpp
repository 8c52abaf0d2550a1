#include "reports/QBDMGepo.h"

#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FDRowReader.h"
#include "platform/vcl/FormatFloat.h"
#include "reports/QBMonthTotalsSql.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <QHash>
#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

void ResetGeppoRowRec(TCFGeppoRec& Row)
{
    ResetGeppoCondRec(Row);
}

TCFGeppoRec EmptyGeppoRec()
{
    TCFGeppoRec r;
    ResetGeppoRowRec(r);
    return r;
}

namespace QBGeppo {

const QString NoneGoodsCode = QString(16, QChar(0xFF9F));

bool IsNoneGoodsCode(const char16_t (&Code)[17])
{
    for (int i = 0; i < 16; ++i)
        if (Code[i] != 0xFF9F)
            return false;
    return Code[16] == u'\0';
}

namespace {

int SideSub(int Mode)
{
    return Mode % 100;
}

using TFig = Currency TCFGeppoRec::*;
// The six month figures in record order, and where each goes.
constexpr TFig kMonth[6] = {&TCFGeppoRec::jun_su, &TCFGeppoRec::jun_gak, &TCFGeppoRec::sou_gak,
                            &TCFGeppoRec::nm_gak, &TCFGeppoRec::ne_gak,  &TCFGeppoRec::arari_gak};
constexpr TFig kPrev[6] = {&TCFGeppoRec::zen_jun_su, &TCFGeppoRec::zen_jun_gak, &TCFGeppoRec::zen_sou_gak,
                           &TCFGeppoRec::zen_nm_gak, &TCFGeppoRec::zen_ne_gak,  &TCFGeppoRec::zen_arari_gak};
constexpr TFig kTerm[6] = {&TCFGeppoRec::rui_jun_su, &TCFGeppoRec::rui_jun_gak, &TCFGeppoRec::rui_sou_gak,
                           &TCFGeppoRec::rui_nm_gak, &TCFGeppoRec::rui_ne_gak,  &TCFGeppoRec::rui_arari_gak};
constexpr TFig kPrevTerm[6] = {&TCFGeppoRec::rui_zen_jun_su, &TCFGeppoRec::rui_zen_jun_gak,
                               &TCFGeppoRec::rui_zen_sou_gak, &TCFGeppoRec::rui_zen_nm_gak,
                               &TCFGeppoRec::rui_zen_ne_gak,  &TCFGeppoRec::rui_zen_arari_gak};

void AddSix(const TCFGeppoRec& Src, TCFGeppoRec& Dst, const TFig (&To)[6])
{
    for (int i = 0; i < 6; ++i)
        Dst.*To[i] += Src.*kMonth[i];
}

template <class F>
void ForAll24(F Fn)
{
    for (const TFig* set : {kMonth, kPrev, kTerm, kPrevTerm})
        for (int i = 0; i < 6; ++i)
            Fn(set[i]);
}

// The month figures of a zero test: 0 jun_su, 1 jun_gak, 2 sou_gak,
// 3 nm_gak, 4 ne_gak, 5 arari_gak.
bool SixZero(const TCFGeppoRec& R, const TFig (&Set)[6], const TFig (&PrevSet)[6], bool WithPrev, const TZeroTest& T)
{
    const Currency zero;
    if (T.Quantity && R.*Set[0] != zero)
        return false;
    for (int i : {1, 2, 3, 4})
        if (R.*Set[i] != zero)
            return false;
    if (T.Sales && R.*Set[5] != zero)
        return false;
    if (!WithPrev)
        return true;
    if (R.*PrevSet[1] != zero)
        return false;
    if (T.Sales && R.*PrevSet[5] != zero)
        return false;
    if (T.Quantity && R.*PrevSet[0] != zero)
        return false;
    return true;
}

} // namespace

bool IsTwoKeyMode(int Mode)
{
    switch (Mode) {
    case 101: case 104: case 109: case 112: case 115: case 118:
    case 201: case 204: case 209: case 212: case 215: case 218:
        return false;
    default:
        return true;
    }
}

bool IsPageBreakMode(int Mode)
{
    return (Mode >= 131 && Mode <= 135) || (Mode >= 231 && Mode <= 235);
}

TGeppoFamily KeyFamily(int Mode)
{
    switch (SideSub(Mode)) {
    case 1: case 2: case 3: case 31: case 32: case 33: case 40: case 41: case 42: return gfCustomer;
    case 4: case 5: case 6: case 7: case 8: case 34: case 43: return gfGoods;
    case 9: case 10: case 11: case 35: case 44: return gfStaff;
    case 12: case 13: case 14: return gfClss;
    case 15: case 16: case 17: return gfCategory;
    default: return gfGoodsGr;
    }
}

bool IsGoodsCodeSubKey(int Mode)
{
    switch (SideSub(Mode)) {
    case 2: case 10: case 13: case 16: return true;
    default: return false;
    }
}

void CopyKeyFields(const TCFGeppoRec& Src, TCFGeppoRec& Dst)
{
    Dst.proc_ym = Src.proc_ym;
    Dst.code = Src.code;
    std::memcpy(Dst.code2, Src.code2, sizeof Dst.code2);
    std::memcpy(Dst.name, Src.name, sizeof Dst.name);
    std::memcpy(Dst.goods_cd, Src.goods_cd, sizeof Dst.goods_cd);
    Dst.goods_gr_cd = Src.goods_gr_cd;
    std::memcpy(Dst.goods_gr_nm, Src.goods_gr_nm, sizeof Dst.goods_gr_nm);
    std::memcpy(Dst.initial, Src.initial, sizeof Dst.initial);
    std::memcpy(Dst.goods_type, Src.goods_type, sizeof Dst.goods_type);
    std::memcpy(Dst.goods_unit, Src.goods_unit, sizeof Dst.goods_unit);
    Dst.cstm_tanto_cd = Src.cstm_tanto_cd;
    std::memcpy(Dst.eigyosyo_nm, Src.eigyosyo_nm, sizeof Dst.eigyosyo_nm);
    Dst.tant_bumon_cd = Src.tant_bumon_cd;
    std::memcpy(Dst.cstm_tanto_nm, Src.cstm_tanto_nm, sizeof Dst.cstm_tanto_nm);
    Dst.Dsp = Src.Dsp;
}

void AddMonthFigures(const TCFGeppoRec& Src, TCFGeppoRec& Dst)
{
    AddSix(Src, Dst, kMonth);
}

void AddPrevYearFigures(const TCFGeppoRec& Src, TCFGeppoRec& Dst)
{
    AddSix(Src, Dst, kPrev);
}

void AddTermFigures(const TCFGeppoRec& Src, TCFGeppoRec& Dst)
{
    AddSix(Src, Dst, kTerm);
}

void AddPrevTermFigures(const TCFGeppoRec& Src, TCFGeppoRec& Dst)
{
    AddSix(Src, Dst, kPrevTerm);
}

void AddAllFigures(const TCFGeppoRec& Src, TCFGeppoRec& Dst)
{
    ForAll24([&](TFig F) { Dst.*F += Src.*F; });
}

void SubtractAllFigures(TCFGeppoRec& A, const TCFGeppoRec& B)
{
    ForAll24([&](TFig F) { A.*F -= B.*F; });
}

bool FiguresDiffer(const TCFGeppoRec& A, const TCFGeppoRec& B)
{
    bool differ = false;
    ForAll24([&](TFig F) { differ = differ || A.*F != B.*F; });
    return differ;
}

TGeppoList MergeMonthRows(const TGeppoList& Rows, const TGeppoSpans& S)
{
    TGeppoList out;
    out.reserve(Rows.size());
    for (const TCFGeppoRec& r : Rows) {
        TCFGeppoRec line = EmptyGeppoRec();
        CopyKeyFields(r, line);
        if (r.proc_ym == S.Month)
            AddMonthFigures(r, line);
        else if (r.proc_ym == S.PrevMonth)
            AddPrevYearFigures(r, line);
        if (r.proc_ym >= S.TermFrom && r.proc_ym <= S.TermTo)
            AddTermFigures(r, line);
        else if (r.proc_ym >= S.PrevTermFrom && r.proc_ym <= S.PrevTermTo)
            AddPrevTermFigures(r, line);
        if (!out.isEmpty() && out.last().code == r.code)
            AddAllFigures(line, out.last());
        else
            out << line;
    }
    return out;
}

bool IsMonthZero(const TCFGeppoRec& Row, bool WithPrevYear, const TZeroTest& T)
{
    return SixZero(Row, kMonth, kPrev, WithPrevYear, T);
}

bool IsTermZero(const TCFGeppoRec& Row, bool WithPrevYear, const TZeroTest& T)
{
    return SixZero(Row, kTerm, kPrevTerm, WithPrevYear, T);
}

Currency GetSortValue(const TCFGeppoRec& Row, TGeppoSortMode SortMode)
{
    switch (SortMode) {
    case gsmTogetuJunGaku: return Row.jun_gak;
    case gsmTogetuArariGaku: return Row.arari_gak;
    case gsmTokiArariGaku: return Row.rui_arari_gak;
    default: return Row.rui_jun_gak;
    }
}

int CompareGoodsCode(const char16_t* A, const char16_t* B)
{
    for (int i = 0; i < 17; ++i)
        if (A[i] != B[i])
            return A[i] < B[i] ? -1 : 1;
    return 0;
}

int CompareGoodsCode(const char16_t* A, const QString& B)
{
    char16_t b[17];
    StrToFixed(b, 16, B);
    return CompareGoodsCode(A, b);
}

void SortGeppoList(TGeppoList& List, TGeppoSortMode SortMode, bool Ascend, bool GoodsKey)
{
    const std::size_t n = static_cast<std::size_t>(List.size());
    const TCFGeppoRec* rows = List.constData();
    auto key = [GoodsKey, rows](qsizetype A, qsizetype B) {
        if (GoodsKey)
            return CompareGoodsCode(rows[A].goods_cd, rows[B].goods_cd);
        return rows[A].code < rows[B].code ? -1 : (rows[A].code > rows[B].code ? 1 : 0);
    };
    // The figure each row ranks by, taken once.
    std::vector<Currency> values;
    if (SortMode != gsmCode && SortMode != gsmInitial) {
        values.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            values.push_back(GetSortValue(rows[i], SortMode));
    }
    auto cmp = [&](qsizetype A, qsizetype B) {
        int c = 0;
        if (SortMode == gsmCode) {
            c = key(A, B);
            return Ascend ? c < 0 : c > 0;
        }
        if (SortMode == gsmInitial) {
            for (int i = 0; i < 3 && c == 0; ++i)
                if (rows[A].initial[i] != rows[B].initial[i])
                    c = rows[A].initial[i] < rows[B].initial[i] ? -1 : 1;
        } else {
            const Currency a = values[static_cast<std::size_t>(A)];
            const Currency b = values[static_cast<std::size_t>(B)];
            c = a < b ? -1 : (b < a ? 1 : 0);
        }
        if (c != 0)
            return Ascend ? c < 0 : c > 0;
        return key(A, B) < 0;
    };
    // The rows are large: their order is sorted as indexes and the rows
    // moved in place along the cycles of that order, each once.
    std::vector<qsizetype> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), cmp);
    if (std::is_sorted(order.begin(), order.end()))
        return;
    TCFGeppoRec* out = List.data();
    std::vector<bool> placed(n, false);
    for (std::size_t k = 0; k < n; ++k) {
        if (placed[k] || order[k] == static_cast<qsizetype>(k))
            continue;
        const TCFGeppoRec first = out[k];
        std::size_t at = k;
        for (;;) {
            placed[at] = true;
            const auto from = static_cast<std::size_t>(order[at]);
            if (from == k) {
                out[at] = first;
                break;
            }
            out[at] = out[from];
            at = from;
        }
    }
}

TGeppoSelection SelectGeppoRows(const TGeppoList& Sorted, const TAPGeppoRec& Cond,
                                const std::function<bool(const TCFGeppoRec&)>& IsOtherKey,
                                const std::function<bool(const TCFGeppoRec&)>& IsOut, const TZeroTest& Zero)
{
    TGeppoList rows;
    // Room for the closing lines the callers add.
    rows.reserve(Sorted.size() + 3);
    rows << Sorted;
    return SelectGeppoRows(std::move(rows), Cond, IsOtherKey, IsOut, Zero);
}

TGeppoSelection SelectGeppoRows(TGeppoList&& Sorted, const TAPGeppoRec& Cond,
                                const std::function<bool(const TCFGeppoRec&)>& IsOtherKey,
                                const std::function<bool(const TCFGeppoRec&)>& IsOut, const TZeroTest& Zero)
{
    TGeppoSelection s;
    const qsizetype n = Sorted.size();
    // Room for the closing lines the callers add.
    Sorted.reserve(n + 3);
    s.Ranks.reserve(n + 3);
    ResetGeppoRowRec(s.Subtotal);
    ResetGeppoRowRec(s.Others);
    const bool ranking = Cond.LK_SortMode >= gsmTogetuJunGaku;
    const int from = ranking && Cond.LK_RankingStart != 0 ? Cond.LK_RankingStart : 1;
    const int to = ranking && Cond.LK_RankingEnd != 0 ? Cond.LK_RankingEnd : static_cast<int>(n);
    auto toOthers = [&](const TCFGeppoRec& R, bool Counted) {
        AddAllFigures(R, s.Others);
        if (Counted)
            ++s.OtherCount;
        if (!IsMonthZero(R, true, Zero) || !IsTermZero(R, true, Zero))
            s.OthersHasFigures = true;
    };
    int rank = 0;
    int ties = 0;
    Currency last;
    // The kept rows close up in place: row i is read before anything is
    // written over it.
    TCFGeppoRec* rows = Sorted.data();
    qsizetype kept = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const TCFGeppoRec& r = rows[i];
        if (IsOtherKey(r)) {
            toOthers(r, false);
            continue;
        }
        if (IsOut(r)) {
            toOthers(r, true);
            continue;
        }
        int rowRank = 0;
        if (ranking) {
            const Currency v = GetSortValue(r, Cond.LK_SortMode);
            if (rank == 0 || v != last) {
                last = v;
                rank += ties + 1;
                ties = 0;
            } else {
                ++ties;
            }
            if (rank < from || rank > to) {
                toOthers(r, true);
                continue;
            }
            rowRank = rank;
            if (s.FirstRank == -1)
                s.FirstRank = rank;
        }
        AddAllFigures(r, s.Subtotal);
        s.Ranks << rowRank;
        if (kept != i)
            rows[kept] = r;
        ++kept;
    }
    Sorted.resize(kept);
    s.Kept = std::move(Sorted);
    return s;
}

QString FormatShareText(Currency Value, Currency Base)
{
    if (Base == Currency())
        return QStringLiteral("*");
    // The ratio is kept to four decimals before it is shown to one.
    const qint64 tenThousandths = qRound64(Value.ToDouble() * 100.0 / Base.ToDouble() * 10000.0);
    const QString t = FormatGroupedFixed(tenThousandths, 4, 1);
    return t.isNull() ? FormatFloat(QStringLiteral("#,##0.0"), static_cast<double>(tenThousandths) / 10000.0) : t;
}

} // namespace QBGeppo

using namespace QBGeppo;

namespace {

// The pieces of a statement of one key family: every identifier comes from
// these fixed tables.
struct TGpFamilySql {
    TMonthTotalsKey Key;
    QString Columns; // describing columns of the master b, its link kl and its joins
    QString Joins;   // parent masters joined left on b
};

TGpFamilySql GpFamilySql(TGeppoFamily F, bool Sales)
{
    switch (F) {
    case gfCustomer: {
        // The staff master is joined left: a partner whose staff row is
        // missing stays in the report.
        return {PartnerTotalsKey(Sales),
                QStringLiteral("b.CSTM_NM AS KEY_NAME, b.TANTO_CD, b.INITIAL_WORD AS INITIAL, b.BRANCH_NM, t.TANTO_NM, "
                               "kl.IS_DSP"),
                QStringLiteral(" LEFT OUTER JOIN QB_TANTMSTR t ON (b.TANTO_CD = t.TANTO_CD)")};
    }
    case gfGoods:
        return {GoodsTotalsKey(),
                QStringLiteral("b.GOODS_CD, b.GOODS_NM AS KEY_NAME, b.GOODS_INI AS INITIAL, b.GOODS_GR, b.GOODS_TYPE, "
                               "b.GOODS_UNIT, g.GOODS_GR_NM"),
                QStringLiteral(" LEFT OUTER JOIN QB_GODSGRUP g ON (b.GOODS_GR = g.GOODS_GR)")};
    case gfStaff: return {StaffTotalsKey(), QStringLiteral("b.TANTO_NM AS KEY_NAME, b.CLSS_CD"), QString()};
    case gfClss: return {ClssTotalsKey(), QStringLiteral("b.CLSS_NM AS KEY_NAME"), QString()};
    case gfCategory: return {CategoryTotalsKey(), QStringLiteral("b.CSTM_CAT_NM AS KEY_NAME"), QString()};
    case gfGoodsGr:
    default: return {GoodsGrTotalsKey(), QStringLiteral("b.GOODS_GR_NM AS KEY_NAME"), QString()};
    }
}

// The sub key of a two-key mode.
enum TGpSubKind { skGoods, skGoodsGr, skCustomer, skStaff, skClss, skCategory };

TGpSubKind GpSubKind(int Mode)
{
    switch (Mode % 100) {
    case 2: case 10: case 13: case 16: return skGoods;
    case 3: case 11: case 14: case 17: case 43: return skGoodsGr;
    case 5: case 19: return skCustomer;
    case 6: case 20: case 40: return skStaff;
    case 7: case 21: case 41: case 44: return skClss;
    default: return skCategory;
    }
}

struct TGpSubSql {
    QString SubKey;   // the SUB_KEY expression
    // The sub key's link table of the access groups and its column, which
    // is also the totals' column (alias a) it is joined on.
    QString LinkTable;
    QString LinkCol;
    QString NoneTest; // excludes the code of none
    QString Range;    // column limited by a code range
    QString OneCode;  // column compared with the one code
    // The master (alias c) joined left on its key: it never adds or drops
    // a row, so it is joined only where a column of it is read; each of
    // its lookups costs about as much as reading the totals row.
    QString MasterJoin;
};

TGpSubSql GpSubSql(int Mode, bool Sales)
{
    const int sub = Mode % 100;
    const bool customerKey = KeyFamily(Mode) == gfCustomer;
    switch (GpSubKind(Mode)) {
    case skGoods:
        return {QStringLiteral("c.GOODS_CD"),
                QStringLiteral("QB_GODSLINK"), QStringLiteral("GOODS_SEQ"),
                QStringLiteral("a.GOODS_SEQ <> 0"), QStringLiteral("c.GOODS_CD"), QStringLiteral("c.GOODS_CD"),
                QStringLiteral(" LEFT OUTER JOIN QB_GODSMSTR c ON (c.GOODS_SEQ = a.GOODS_SEQ)")};
    case skGoodsGr: {
        const bool master = sub != 43;
        return {QStringLiteral("a.GOODS_GR"),
                QStringLiteral("QB_GDGRLINK"), QStringLiteral("GOODS_GR"),
                QStringLiteral("a.GOODS_GR <> 999"), QStringLiteral("a.GOODS_GR"),
                master ? QStringLiteral("c.GOODS_GR") : QStringLiteral("a.GOODS_GR"),
                master ? QStringLiteral(" LEFT OUTER JOIN QB_GODSGRUP c ON (c.GOODS_GR = a.GOODS_GR)") : QString()};
    }
    case skCustomer: {
        const QString mstr = Sales ? QStringLiteral("QB_TOKUMSTR") : QStringLiteral("QB_SIREMSTR");
        const QString link = Sales ? QStringLiteral("QB_TOKULINK") : QStringLiteral("QB_SIRELINK");
        return {QStringLiteral("a.CSTM_CD"),
                link, QStringLiteral("CSTM_CD"),
                QStringLiteral("a.CSTM_CD <> 999999"), QStringLiteral("c.CSTM_CD"), QStringLiteral("c.CSTM_CD"),
                QStringLiteral(" LEFT OUTER JOIN %1 c ON (c.CSTM_CD = a.CSTM_CD)").arg(mstr)};
    }
    case skStaff: {
        const bool master = sub == 6 || sub == 20;
        return {QStringLiteral("a.TANTO_CD"),
                QStringLiteral("QB_TANTLINK"), QStringLiteral("TANTO_CD"),
                QStringLiteral("a.TANTO_CD <> 999999"), QStringLiteral("a.TANTO_CD"),
                master ? QStringLiteral("c.TANTO_CD") : QStringLiteral("a.TANTO_CD"),
                master ? QStringLiteral(" LEFT OUTER JOIN QB_TANTMSTR c ON (c.TANTO_CD = a.TANTO_CD)") : QString()};
    }
    case skClss: {
        const bool master = sub != 44;
        return {QStringLiteral("a.CLSS_CD"),
                QStringLiteral("QB_CLSSLINK"), QStringLiteral("CLSS_CD"),
                QStringLiteral("a.CLSS_CD <> 999"),
                customerKey ? QStringLiteral("c.CLSS_CD") : QStringLiteral("a.CLSS_CD"),
                master ? QStringLiteral("c.CLSS_CD") : QStringLiteral("a.CLSS_CD"),
                master ? QStringLiteral(" LEFT OUTER JOIN QB_CLSSMSTR c ON (c.CLSS_CD = a.CLSS_CD)") : QString()};
    }
    case skCategory:
    default:
        return {QStringLiteral("a.CSTM_CAT"),
                QStringLiteral("QB_CATELINK"), QStringLiteral("CSTM_CAT"),
                QStringLiteral("a.CSTM_CAT <> 999"),
                customerKey ? QStringLiteral("c.CSTM_CAT") : QStringLiteral("a.CSTM_CAT"), QStringLiteral("c.CSTM_CAT"),
                QStringLiteral(" LEFT OUTER JOIN QB_CATEMSTR c ON (c.CSTM_CAT = a.CSTM_CAT)")};
    }
}

const QString kGpSums = QStringLiteral(
    "SUM(a.JUN_SU) AS JUN_SU, SUM(a.JUN_GAK) AS JUN_GAK, SUM(a.NM_GAK) AS NM_GAK, SUM(a.ARARI_GAK) AS ARARI_GAK, "
    "SUM(a.JUN_GAK + a.NM_GAK) AS SOU_GAK, SUM(a.NE_GAK) AS NE_GAK");
// The totals of the side in the term and the previous term; %1 the month
// column, %2 the side column.
const QString kGpPeriod = QStringLiteral(
    "%2 = :SIDE AND ((%1 BETWEEN :TOK_KISYU AND :TOK_KIMATU) OR (%1 BETWEEN :ZNK_KISYU AND :ZNK_KIMATU))");

// The spans of MergeMonthRows as one number of the month column %1: three
// times the month part (1 the month, 2 the month a year earlier) plus the
// term part (1 the term, 2 the previous term).
const QString kGpSpanGroup = QStringLiteral(
    "(CASE WHEN %1 = :SP_MONTH THEN 3 WHEN %1 = :SP_PREV THEN 6 ELSE 0 END + CASE WHEN %1 BETWEEN :SP_TERM_FROM AND "
    ":SP_TERM_TO THEN 1 WHEN %1 BETWEEN :SP_PREV_FROM AND :SP_PREV_TO THEN 2 ELSE 0 END)");

// The span group kGpSpanGroup gives month Ym.
int GpSpanGroup(const TGeppoSpans& S, int Ym)
{
    const int month = Ym == S.Month ? 3 : (Ym == S.PrevMonth ? 6 : 0);
    const int term = Ym >= S.TermFrom && Ym <= S.TermTo ? 1 : (Ym >= S.PrevTermFrom && Ym <= S.PrevTermTo ? 2 : 0);
    return month + term;
}

// A totals row of the term or the previous term as the two-key print reads
// it: the sub key, the key, the span group and the six month figures.
struct TGpSpanRow {
    int Sub;
    int Code;
    int Group;
    const TCFGeppoRec* Key; // the key's describing row
    Currency Su, Jun, Nm, Arari, Ne;
};

// The figures of a row of span group Group added to Line as MergeMonthRows
// adds a month row of those spans.
void AddSpanFigures(const TCFGeppoRec& Row, int Group, TCFGeppoRec& Line)
{
    if (Group / 3 == 1)
        AddMonthFigures(Row, Line);
    else if (Group / 3 == 2)
        AddPrevYearFigures(Row, Line);
    if (Group % 3 == 1)
        AddTermFigures(Row, Line);
    else if (Group % 3 == 2)
        AddPrevTermFigures(Row, Line);
}

// The code given in a condition text: goods codes as text, else a number.
QVariant GpCodeValue(const QString& Text, bool IsText)
{
    if (IsText)
        return Text;
    bool ok = false;
    const int v = Text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

struct TGpCloser {
    TFDQuery* Q;
    ~TGpCloser() { Q->Close(); }
};

// The month figures of a result row into a record.
struct TGpSums {
    TField *Su, *Jun, *Nm, *Arari, *Sou, *Ne;
    explicit TGpSums(TFDQuery* Q)
        : Su(Q->FieldByName(QStringLiteral("JUN_SU"))), Jun(Q->FieldByName(QStringLiteral("JUN_GAK"))),
          Nm(Q->FieldByName(QStringLiteral("NM_GAK"))), Arari(Q->FieldByName(QStringLiteral("ARARI_GAK"))),
          Sou(Q->FieldByName(QStringLiteral("SOU_GAK"))), Ne(Q->FieldByName(QStringLiteral("NE_GAK")))
    {
    }
    void Read(TCFGeppoRec& R) const
    {
        R.jun_su = Su->GetAsCurrency();
        R.jun_gak = Jun->GetAsCurrency();
        R.nm_gak = Nm->GetAsCurrency();
        R.arari_gak = Arari->GetAsCurrency();
        R.sou_gak = Sou->GetAsCurrency();
        R.ne_gak = Ne->GetAsCurrency();
    }
};

// The summed month rows of a statement, each described by its key's
// master row.
class TGpRowReader {
public:
    TGpRowReader(TFDQuery* Q, const QHash<int, TCFGeppoRec>& Keys)
        : FKeys(Keys), FSums(Q), FCode(Q->FieldByName(QStringLiteral("KEY_CODE"))),
          FYm(Q->FieldByName(QStringLiteral("PROC_YM")))
    {
    }
    TCFGeppoRec Read() const
    {
        TCFGeppoRec r = KeyRow(Code());
        r.proc_ym = FYm->GetAsInteger();
        FSums.Read(r);
        return r;
    }
    int Code() const { return FCode->GetAsInteger(); }
    // The describing fields of a key, without figures.
    TCFGeppoRec KeyRow(int Code) const
    {
        // The totals statement joins the same master and link, so a key
        // is missing only when it was added between the two reads.
        const auto it = FKeys.constFind(Code);
        TCFGeppoRec r = it != FKeys.constEnd() ? it.value() : EmptyGeppoRec();
        r.code = Code;
        return r;
    }

private:
    const QHash<int, TCFGeppoRec>& FKeys;
    const TGpSums FSums;
    TField* FCode;
    TField* FYm;
};

TMonthTotalsSql GpTotals(const TGpFamilySql& F)
{
    TMonthTotalsSql t;
    t.Key = F.Key;
    t.Sums = kGpSums;
    t.Period = kGpPeriod;
    return t;
}

} // namespace

TDMGepo::TDMGepo(TComponent* AOwner) : TDM_001(AOwner)
{
    qryMonthDetail = new TFDQuery(this);
    qryMonthDetail->SetName(QStringLiteral("qryMonthDetail"));
    qrySummary = new TFDQuery(this);
    qrySummary->SetName(QStringLiteral("qrySummary"));
    qryKeyInfo = new TFDQuery(this);
    qryKeyInfo->SetName(QStringLiteral("qryKeyInfo"));
    DataModuleCreate(this);
}

TDMGepo::~TDMGepo()
{
    DataModuleDestroy(this);
}

void TDMGepo::DataModuleCreate(TObject* Sender)
{
    TDM_001::DataModuleCreate(Sender);
    GepoList.clear();
    FListCnt = 0;
    ResetGeppoRowRec(GepoSummaryRec);
    std::memset(static_cast<void*>(&FGepoFindRec), 0, sizeof FGepoFindRec);
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
}

void TDMGepo::DataModuleDestroy(TObject* Sender)
{
    GepoList.clear();
    GepoListAry.clear();
    FListCnt = 0;
    TDM_001::DataModuleDestroy(Sender);
}

bool TDMGepo::IsDspSwitchOn() const
{
    if (!DM_CTRLINFO)
        return false;
    DM_CTRLINFO->Refresh();
    return DM_CTRLINFO->AsInteger(FIsTokuisaki == 1 ? QStringLiteral("IS_DSP_TOKU_GEPO")
                                                    : QStringLiteral("IS_DSP_SIRE_GEPO")) == 1;
}

QString TDMGepo::BuildMonthDetailSQL() const
{
    const bool sales = FIsTokuisaki == 1;
    TMonthTotalsSql t = GpTotals(GpFamilySql(KeyFamily(GepoMode), sales));
    if (!IsTwoKeyMode(GepoMode))
        return MonthTotalsByKeySql(t) + QStringLiteral(" ORDER BY 1");
    const TGpSubSql s = GpSubSql(GepoMode, sales);
    QString where;
    if (FromPrtMenu) {
        where = s.NoneTest;
        const QString st = FixedToStr(FGepoFindRec.LK_CodeStart).trimmed();
        const QString ed = FixedToStr(FGepoFindRec.LK_CodeEnd).trimmed();
        if (!st.isEmpty() && !ed.isEmpty())
            where += QStringLiteral(" AND %1 BETWEEN :CODE_ST AND :CODE_ED").arg(s.Range);
        else if (!st.isEmpty())
            where += QStringLiteral(" AND %1 >= :CODE_ST").arg(s.Range);
        else if (!ed.isEmpty())
            where += QStringLiteral(" AND %1 <= :CODE_ED").arg(s.Range);
    } else {
        where = QStringLiteral("%1 = :KIND_CODE").arg(s.OneCode);
    }
    t.KeepKeysWithoutTotals = false;
    t.SubKey = s.SubKey;
    const bool master = t.SubKey.contains(QLatin1String("c.")) || where.contains(QLatin1String("c."));
    if (MergesMonths()) {
        // The lines of the print: the totals alone, their keys and sub keys
        // tested against the groups on this side (ReadLinesBySpan).
        t.KeysByCaller = true;
        t.MonthGroup = kGpSpanGroup;
        const QString linkCol = QStringLiteral("a.") + s.LinkCol;
        if (t.SubKey == linkCol) {
            // A sub key of the totals themselves: their rows unsummed, which
            // the client sorts and adds up (the engine's grouping and order
            // cost more than the whole read).
            return QStringLiteral("SELECT a.%1 AS KEY_CODE, %2 AS SUB_KEY, a.PROC_YM, a.JUN_SU, a.JUN_GAK, a.NM_GAK, "
                                  "a.ARARI_GAK, a.NE_GAK FROM QB_MOTHAMNT a%3 WHERE %4 AND %5")
                .arg(t.Key.KeyCol, t.SubKey, master ? s.MasterJoin : QString(),
                     kGpPeriod.arg(QStringLiteral("a.PROC_YM"), QStringLiteral("a.IS_TOKUISAKI")), where);
        }
        t.SubLink = linkCol;
    } else {
        t.SubJoins = QStringLiteral(" INNER JOIN %1 sl ON (sl.%2 = a.%2 AND sl.LINK_CD = :LINK_CD)").arg(s.LinkTable, s.LinkCol);
    }
    if (master)
        t.SubJoins += s.MasterJoin;
    t.Where = where;
    return MonthTotalsByKeySql(t) + QStringLiteral(" ORDER BY 2, 1");
}

QString TDMGepo::BuildPageBreakSQL() const
{
    return MonthTotalsByKeySql(GpTotals(GpFamilySql(KeyFamily(GepoMode), FIsTokuisaki == 1)));
}

QString TDMGepo::BuildKeyInfoSQL() const
{
    const TGpFamilySql f = GpFamilySql(KeyFamily(GepoMode), FIsTokuisaki == 1);
    QString group;
    if (IsPageBreakMode(GepoMode)) {
        // The group of a page-break row is a column of its key's master:
        // the customer's staff, the department of that staff member, the
        // customer's category, the goods' group, the staff member's
        // department.
        switch (GepoMode % 100) {
        case 31: group = QStringLiteral("b.TANTO_CD"); break;
        case 32: group = QStringLiteral("t.CLSS_CD"); break;
        case 33: group = QStringLiteral("b.CSTM_CAT"); break;
        case 34: group = QStringLiteral("b.GOODS_GR"); break;
        default: group = QStringLiteral("b.CLSS_CD"); break;
        }
        group = QStringLiteral(", %1 AS SUB_KEY").arg(group);
    }
    return QStringLiteral("SELECT b.%1 AS KEY_CODE, %2%3 FROM %4 b INNER JOIN %5 kl ON (kl.%1 = b.%1 AND kl.LINK_CD = "
                          ":LINK_CD)%6")
        .arg(f.Key.KeyCol, f.Columns, group, f.Key.Master, f.Key.Link, f.Joins);
}

void TDMGepo::BindCommon(TFDQuery* Q, const QString& Sql) const
{
    Q->Close();
    Q->SQL->Clear();
    Q->SQL->SetText(Sql);
    auto setInt = [Q, &Sql](const char* Name, int V) {
        if (Sql.contains(QLatin1Char(':') + QLatin1String(Name)))
            Q->ParamByName(QLatin1String(Name))->SetAsInteger(V);
    };
    setInt("LINK_CD", TLK_EXEINFO.LinkCd);
    setInt("SIDE", FIsTokuisaki);
    setInt("TOK_KISYU", TokKisyu);
    setInt("TOK_KIMATU", TokKimatu);
    setInt("ZNK_KISYU", ZnkKisyu);
    setInt("ZNK_KIMATU", ZnkKimatu);
    setInt("SP_MONTH", MergeSpans.Month);
    setInt("SP_PREV", MergeSpans.PrevMonth);
    setInt("SP_TERM_FROM", MergeSpans.TermFrom);
    setInt("SP_TERM_TO", MergeSpans.TermTo);
    setInt("SP_PREV_FROM", MergeSpans.PrevTermFrom);
    setInt("SP_PREV_TO", MergeSpans.PrevTermTo);
    const bool text = IsTwoKeyMode(GepoMode) && !IsPageBreakMode(GepoMode) && IsGoodsCodeSubKey(GepoMode);
    auto setCode = [&](const char* Name, const QString& V) {
        if (Sql.contains(QLatin1Char(':') + QLatin1String(Name)))
            Q->ParamByName(QLatin1String(Name))->SetValue(GpCodeValue(V, text));
    };
    setCode("CODE_ST", FixedToStr(FGepoFindRec.LK_CodeStart).trimmed());
    setCode("CODE_ED", FixedToStr(FGepoFindRec.LK_CodeEnd).trimmed());
    setCode("KIND_CODE", FixedToStr(FGepoFindRec.LK_KindCode).trimmed());
}

bool TDMGepo::MakeGepoList()
{
    if (IsPageBreakMode(GepoMode)) {
        const bool any = ReadMonthRows(BuildPageBreakSQL());
        SplitPageBreakRows();
        return any;
    }
    if (FromGamen)
        return ReadMonthRows(BuildMonthDetailSQL());
    if (IsTwoKeyMode(GepoMode))
        return ReadRowsBySubKey();
    return ReadKeyMonthRows();
}

bool TDMGepo::ReadKeyMonthRows()
{
    const QHash<int, TCFGeppoRec> keys = ReadKeyInfo();
    // A few keys are read through their master and link: the totals of
    // the others are never touched. Many keys take the side's totals
    // summed alone, and the keys' rows join them here: joining every
    // total to its master and link in the engine cost more than summing
    // them all.
    if (keys.size() < KeysJoinedHere)
        return ReadMonthRows(BuildMonthDetailSQL(), keys);
    TMonthTotalsSql t = GpTotals(GpFamilySql(KeyFamily(GepoMode), FIsTokuisaki == 1));
    t.KeysByCaller = true;
    TFDQuery* q = qryMonthDetail;
    BindCommon(q, MonthTotalsByKeySql(t) + QStringLiteral(" ORDER BY 1, 2"));
    GepoList.clear();
    TGpCloser closer{q};
    q->Open();
    const TGpRowReader row(q, keys);
    QList<int> codes = keys.keys();
    std::sort(codes.begin(), codes.end());
    GepoList.reserve(std::max<qsizetype>(q->RecordCount(), codes.size()));
    // The keys in their order, each with its months; a key without totals
    // has one line of month 0 and no figures, as the outer join gave it.
    for (const int code : codes) {
        while (!q->Eof() && row.Code() < code)
            q->Next();
        bool any = false;
        for (; !q->Eof() && row.Code() == code; q->Next()) {
            GepoList << row.Read();
            any = true;
        }
        if (!any) {
            TCFGeppoRec r = row.KeyRow(code);
            r.proc_ym = 0;
            r.jun_su = r.jun_gak = r.nm_gak = r.arari_gak = r.sou_gak = r.ne_gak = Currency();
            GepoList << r;
        }
    }
    return !GepoList.isEmpty();
}

QHash<int, TCFGeppoRec> TDMGepo::ReadKeyInfo()
{
    const bool dspAll = IsDspSwitchOn();
    const TGeppoFamily fam = KeyFamily(GepoMode);
    TFDQuery* q = qryKeyInfo;
    BindCommon(q, BuildKeyInfoSQL());
    TGpCloser closer{q};
    q->Open();
    auto fld = [q](const char* N) { return q->FieldByName(QLatin1String(N)); };
    TField* fCode = fld("KEY_CODE");
    TField* fName = fld("KEY_NAME");
    TField* fGroup = IsPageBreakMode(GepoMode) ? fld("SUB_KEY") : nullptr;
    TField* fIni = fam == gfCustomer || fam == gfGoods ? fld("INITIAL") : nullptr;
    TField* fTanto = fam == gfCustomer ? fld("TANTO_CD") : nullptr;
    TField* fTantoNm = fam == gfCustomer ? fld("TANTO_NM") : nullptr;
    TField* fBranch = fam == gfCustomer ? fld("BRANCH_NM") : nullptr;
    TField* fDsp = fam == gfCustomer ? fld("IS_DSP") : nullptr;
    TField* fGoodsCd = fam == gfGoods ? fld("GOODS_CD") : nullptr;
    TField* fGr = fam == gfGoods ? fld("GOODS_GR") : nullptr;
    TField* fGrNm = fam == gfGoods ? fld("GOODS_GR_NM") : nullptr;
    TField* fType = fam == gfGoods ? fld("GOODS_TYPE") : nullptr;
    TField* fUnit = fam == gfGoods ? fld("GOODS_UNIT") : nullptr;
    TField* fClss = fam == gfStaff ? fld("CLSS_CD") : nullptr;
    QHash<int, TCFGeppoRec> keys;
    keys.reserve(q->RecordCount());
    for (; !q->Eof(); q->Next()) {
        TCFGeppoRec r = EmptyGeppoRec();
        r.code = fCode->GetAsInteger();
        StrToFixed(r.name, 40, fName->GetAsString());
        if (fGroup && !fGroup->GetIsNull())
            StrToFixed(r.code2, 16, fGroup->GetAsString().trimmed());
        if (fam == gfCustomer) {
            StrToFixed(r.initial, 2, fIni->GetAsString());
            r.cstm_tanto_cd = fTanto->GetAsInteger();
            StrToFixed(r.cstm_tanto_nm, 24, fTantoNm->GetAsString());
            StrToFixed(r.eigyosyo_nm, 32, fBranch->GetAsString());
            if (!dspAll)
                r.Dsp = fDsp->GetAsInteger();
        } else if (fam == gfGoods) {
            StrToFixed(r.initial, 2, fIni->GetAsString());
            StrToFixed(r.goods_cd, 16, fGoodsCd->GetAsString());
            r.goods_gr_cd = fGr->GetAsInteger();
            StrToFixed(r.goods_gr_nm, 24, fGrNm->GetAsString());
            StrToFixed(r.goods_type, 20, fType->GetAsString());
            StrToFixed(r.goods_unit, 6, fUnit->GetAsString());
        } else if (fam == gfStaff) {
            r.tant_bumon_cd = fClss->GetAsInteger();
        }
        keys.insert(r.code, r);
    }
    return keys;
}

bool TDMGepo::ReadMonthRows(const QString& Sql)
{
    return ReadMonthRows(Sql, ReadKeyInfo());
}

bool TDMGepo::ReadMonthRows(const QString& Sql, const QHash<int, TCFGeppoRec>& keys)
{
    TFDQuery* q = qryMonthDetail;
    BindCommon(q, Sql);
    GepoList.clear();
    TGpCloser closer{q};
    q->Open();
    const TGpRowReader row(q, keys);
    GepoList.reserve(q->RecordCount());
    for (; !q->Eof(); q->Next())
        GepoList << row.Read();
    return !GepoList.isEmpty();
}

bool TDMGepo::MergesMonths() const
{
    return MergeSpans.Month != 0 && !FromGamen && IsTwoKeyMode(GepoMode) && !IsPageBreakMode(GepoMode);
}

QSet<int> TDMGepo::ReadSubLinkCodes()
{
    const TGpSubSql s = GpSubSql(GepoMode, FIsTokuisaki == 1);
    TFDQuery* q = qryKeyInfo;
    BindCommon(q, QStringLiteral("SELECT sl.%1 FROM %2 sl WHERE sl.LINK_CD = :LINK_CD").arg(s.LinkCol, s.LinkTable));
    TGpCloser closer{q};
    q->Open();
    QSet<int> codes;
    codes.reserve(q->RecordCount());
    TField* f = q->Fields(0);
    for (; !q->Eof(); q->Next())
        codes.insert(f->GetAsInteger());
    return codes;
}

bool TDMGepo::ReadLinesBySpan()
{
    // The rows the two link joins would keep: a key of the group (the key
    // rows hold only those) and a sub key whose link row is there.
    const QHash<int, TCFGeppoRec> keys = ReadKeyInfo();
    const QSet<int> subs = ReadSubLinkCodes();
    TFDQuery* q = qryMonthDetail;
    BindCommon(q, BuildMonthDetailSQL());
    if (SumsOnClient())
        return LinesFromRows(q, keys, subs);
    TGpCloser closer{q};
    q->Open();
    TField* fLink = q->FieldByName(QStringLiteral("SUB_LINK"));
    const TGpSums sums(q);
    TField* fCode = q->FieldByName(QStringLiteral("KEY_CODE"));
    TField* fYm = q->FieldByName(QStringLiteral("PROC_YM"));
    TField* fSub = q->FieldByName(QStringLiteral("SUB_KEY"));
    const bool goodsSub = IsGoodsCodeSubKey(GepoMode);
    QList<TGeppoList> groups;
    bool any = false;
    bool started = false;
    QString lastText;
    char16_t subCode[17] = {};
    for (; !q->Eof(); q->Next()) {
        const int code = fCode->GetAsInteger();
        const auto key = keys.constFind(code);
        if (key == keys.constEnd())
            continue;
        if (!subs.contains(fLink->GetAsInteger()))
            continue;
        any = true;
        // The sub key's text is made once per run of rows of one sub key.
        const QString t = fSub->GetAsString().trimmed();
        if (FromPrtMenu && t.isEmpty())
            continue;
        const bool sameSub = started && t == lastText;
        if (!sameSub) {
            lastText = t;
            StrToFixed(subCode, 16, t);
        }
        started = true;
        // Print menu: a group of lines per sub key.
        if (groups.isEmpty() || (FromPrtMenu && !sameSub))
            groups << TGeppoList();
        TGeppoList& lines = groups.last();
        // The span groups of one key come together and add up to its line.
        if (lines.isEmpty() || lines.last().code != code) {
            lines << key.value();
            TCFGeppoRec& r = lines.last();
            r.code = code;
            r.proc_ym = 0;
            if (FromPrtMenu) {
                std::memcpy(r.code2, subCode, sizeof r.code2);
                if (goodsSub)
                    std::memcpy(r.goods_cd, subCode, sizeof r.goods_cd);
            }
        }
        TCFGeppoRec figures;
        sums.Read(figures);
        AddSpanFigures(figures, fYm->GetAsInteger(), lines.last());
    }
    if (!any)
        return false;
    // Rows read, none kept: one empty group.
    if (groups.isEmpty())
        groups << TGeppoList();
    GepoListAry = std::move(groups);
    FListCnt = static_cast<int>(GepoListAry.size());
    return true;
}

bool TDMGepo::SumsOnClient() const
{
    if (!MergesMonths())
        return false;
    const TGpSubSql s = GpSubSql(GepoMode, FIsTokuisaki == 1);
    return s.SubKey == QStringLiteral("a.") + s.LinkCol;
}

bool TDMGepo::LinesFromRows(TFDQuery* Q, const QHash<int, TCFGeppoRec>& Keys, const QSet<int>& Subs)
{
    // The rows go from the engine's buffers straight into the records
    // below, none kept in the query: the columns as BuildMonthDetailSQL
    // lists them (KEY_CODE, SUB_KEY, PROC_YM, then the five figures).
    // The key rows are found through a table of small entries (the rows
    // themselves are large, and one is looked up for every totals row).
    QHash<int, const TCFGeppoRec*> keyRows;
    keyRows.reserve(Keys.size());
    for (auto it = Keys.constBegin(); it != Keys.constEnd(); ++it)
        keyRows.insert(it.key(), &it.value());
    std::vector<TGpSpanRow> rows;
    Q->ForEachRow([&](const TFDFetchedRow& R) {
        const int code = FDRowInteger(R, 0);
        const auto key = keyRows.constFind(code);
        if (key == keyRows.constEnd())
            return;
        const int sub = FDRowInteger(R, 1);
        if (!Subs.contains(sub))
            return;
        rows.push_back({sub, code, GpSpanGroup(MergeSpans, FDRowInteger(R, 2)), key.value(), FDRowCurrency(R, 3),
                        FDRowCurrency(R, 4), FDRowCurrency(R, 5), FDRowCurrency(R, 6), FDRowCurrency(R, 7)});
    });
    if (rows.empty())
        return false;
    // The order of the summed statement (sub key, key); the rows of one
    // line add up in any order.
    std::sort(rows.begin(), rows.end(), [](const TGpSpanRow& A, const TGpSpanRow& B) {
        return A.Sub != B.Sub ? A.Sub < B.Sub : A.Code < B.Code;
    });
    // Print menu: a group of lines per sub key. A line starts with each
    // key of its group.
    auto groupEnds = [&](std::size_t I) { return I == rows.size() || (FromPrtMenu && rows[I].Sub != rows[I - 1].Sub); };
    auto lineStarts = [&](std::size_t I, std::size_t From) { return I == From || rows[I].Code != rows[I - 1].Code; };
    QList<TGeppoList> groups;
    char16_t subCode[17] = {};
    TCFGeppoRec figures{};
    std::size_t from = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TGpSpanRow& r = rows[i];
        const bool sameSub = i > 0 && rows[i - 1].Sub == r.Sub;
        if (!sameSub)
            StrToFixed(subCode, 16, QString::number(r.Sub));
        if (groups.isEmpty() || (FromPrtMenu && !sameSub)) {
            // The group's lines, with room for the closing lines of the
            // print, take one block.
            from = i;
            qsizetype count = 0;
            for (std::size_t j = i; j == i || !groupEnds(j); ++j)
                count += lineStarts(j, i) ? 1 : 0;
            groups << TGeppoList();
            groups.last().reserve(count + 3);
        }
        TGeppoList& lines = groups.last();
        if (lineStarts(i, from)) {
            lines.append(*r.Key);
            TCFGeppoRec& l = lines.last();
            l.code = r.Code;
            l.proc_ym = 0;
            if (FromPrtMenu)
                std::memcpy(l.code2, subCode, sizeof l.code2);
        }
        figures.jun_su = r.Su;
        figures.jun_gak = r.Jun;
        figures.nm_gak = r.Nm;
        figures.sou_gak = r.Jun + r.Nm;
        figures.arari_gak = r.Arari;
        figures.ne_gak = r.Ne;
        AddSpanFigures(figures, r.Group, lines.last());
    }
    GepoListAry = std::move(groups);
    FListCnt = static_cast<int>(GepoListAry.size());
    return true;
}

bool TDMGepo::ReadRowsBySubKey()
{
    if (MergesMonths())
        return ReadLinesBySpan();
    const QHash<int, TCFGeppoRec> keys = ReadKeyInfo();
    TFDQuery* q = qryMonthDetail;
    BindCommon(q, BuildMonthDetailSQL());
    TGpCloser closer{q};
    q->Open();
    if (q->Eof())
        return false;
    const bool goodsSub = IsGoodsCodeSubKey(GepoMode);
    const TGpRowReader row(q, keys);
    TField* fSub = q->FieldByName(QStringLiteral("SUB_KEY"));
    // Each group grows in place (its rows move when it grows, never copied
    // one by one).
    GepoListAry.clear();
    QString last;
    for (; !q->Eof(); q->Next()) {
        const QString subKey = fSub->GetAsString().trimmed();
        if (FromPrtMenu && subKey.isEmpty())
            continue;
        // Print menu: a group of rows per sub key.
        const bool newGroup = GepoListAry.isEmpty() || (FromPrtMenu && subKey != last);
        if (newGroup)
            GepoListAry << TGeppoList();
        last = subKey;
        TGeppoList& rows = GepoListAry.last();
        rows << row.Read();
        if (FromPrtMenu) {
            TCFGeppoRec& r = rows.last();
            StrToFixed(r.code2, 16, subKey);
            if (goodsSub)
                StrToFixed(r.goods_cd, 16, subKey);
        }
    }
    // Rows read, none kept: one empty group.
    if (GepoListAry.isEmpty())
        GepoListAry << TGeppoList();
    FListCnt = static_cast<int>(GepoListAry.size());
    return true;
}

void TDMGepo::SplitPageBreakRows()
{
    const bool goods = GepoMode % 100 == 34;
    // An empty group key (a staff code without staff row in 132) sorts first
    // as a group of its own.
    auto groupKey = [](const TCFGeppoRec& R) {
        bool ok = false;
        const int v = FixedToStr(R.code2).toInt(&ok);
        return ok ? v : -1;
    };
    std::stable_sort(GepoList.begin(), GepoList.end(), [&](const TCFGeppoRec& A, const TCFGeppoRec& B) {
        const int ga = groupKey(A);
        const int gb = groupKey(B);
        if (ga != gb)
            return ga < gb;
        if (goods) {
            const int c = CompareGoodsCode(A.goods_cd, B.goods_cd);
            if (c != 0)
                return c < 0;
        }
        if (A.code != B.code)
            return A.code < B.code;
        return A.proc_ym < B.proc_ym;
    });
    GepoListAry.clear();
    for (int i = 0; i < GepoList.size(); ++i) {
        const TCFGeppoRec& r = GepoList.at(i);
        if (i == 0 || std::memcmp(r.code2, GepoList.at(i - 1).code2, sizeof r.code2) != 0)
            GepoListAry << TGeppoList();
        GepoListAry.last() << r;
    }
    FListCnt = static_cast<int>(GepoListAry.size());
}

bool TDMGepo::MakeSummary()
{
    ResetGeppoRowRec(GepoSummaryRec);
    TCFGeppoRec& s = GepoSummaryRec;
    const QString sql =
        QStringLiteral("SELECT a.PROC_YM, %1 FROM QB_MOTHAMNT a WHERE %2 GROUP BY a.PROC_YM ORDER BY a.PROC_YM")
            .arg(kGpSums, kGpPeriod.arg(QStringLiteral("a.PROC_YM"), QStringLiteral("a.IS_TOKUISAKI")));
    TFDQuery* q = qrySummary;
    BindCommon(q, sql);
    TGpCloser closer{q};
    q->Open();
    const TGpSums sums(q);
    TField* fYm = q->FieldByName(QStringLiteral("PROC_YM"));
    const int m = FGepoFindRec.LK_YYYYMM;
    for (; !q->Eof(); q->Next()) {
        TCFGeppoRec r = EmptyGeppoRec();
        sums.Read(r);
        const int ym = fYm->GetAsInteger();
        if (ym == m)
            AddMonthFigures(r, s);
        if (ym + 100 == m)
            AddPrevYearFigures(r, s);
        if (ym >= TokKisyu && ym <= m)
            AddTermFigures(r, s);
        if (ym >= ZnkKisyu && ym <= m - 100)
            AddPrevTermFigures(r, s);
    }
    StrToFixed(s.rec_flg, 2, QStringLiteral("G"));
    StrToFixed(s.name, 40, QStringLiteral("全 社 合 計"));
    return true;
}
