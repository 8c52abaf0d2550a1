#include "inventory/QBDMGoodsZaiko.h"

#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FDRowReader.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <QHash>

#include <algorithm>
#include <iterator>
#include <numeric>
#include <vector>
#include <cstring>
#include <type_traits>

namespace QBGoodsZaiko {

QString SundryGoodsCd()
{
    return QString(16, QChar(0xFF9F));
}

bool IsSundryCode(const char16_t* Code)
{
    for (int i = 0; i < 16; ++i)
        if (Code[i] != char16_t(0xFF9F))
            return false;
    return Code[16] == 0;
}

TCFZaikoRec EmptyZaikoRec()
{
    TCFZaikoRec r;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    return r;
}

int CompareGoodsCd(const char16_t* A, const char16_t* B)
{
    for (int i = 0; i < 17; ++i) {
        if (A[i] != B[i])
            return A[i] < B[i] ? -1 : 1;
        if (A[i] == 0)
            return 0;
    }
    return 0;
}

bool IsExcludedByJyoken(const TAPZaikoRec& Cond, const TCFZaikoRec& Row)
{
    switch (Cond.Jyoken) {
    case ekDefault:
        return false;
    case ekZeroDisable:
        return Row.ur_su == Currency() && Row.si_su == Currency() && Row.urmo_su == Currency() &&
               Row.simo_su == Currency() && Row.toku_syu_mo_su == Currency() && Row.sire_nyu_mo_su == Currency();
    case ekOver:
        return Row.max_stock_su > Row.stock_su;
    case ekUnder:
        return Row.stock_su > Row.hattyu_stock_su;
    }
    return true;
}

void AddZaikoAmounts(const TCFZaikoRec& Row, TCFZaikoRec& Target, bool WithLoss)
{
    Target.ur_su += Row.ur_su;
    Target.urmo_su += Row.urmo_su;
    Target.si_su += Row.si_su;
    Target.simo_su += Row.simo_su;
    Target.jun_ur_gak += Row.jun_ur_gak;
    Target.jun_si_gak += Row.jun_si_gak;
    Target.stock_su += Row.stock_su;
    Target.stock_gak += Row.stock_gak;
    Target.Last_stock_su += Row.Last_stock_su;
    Target.Last_stock_gak += Row.Last_stock_gak;
    if (WithLoss)
        Target.loss_su += Row.loss_su;
}

void AddToOtherRec(const TCFZaikoRec& Row, TCFZaikoRec& Other)
{
    const bool sundry = IsSundryCode(Row.goods_cd);
    StrToFixed(Other.goods_cd, 16, SundryGoodsCd());
    Other.ur_su += Row.ur_su;
    Other.urmo_su += Row.urmo_su;
    Other.si_su += Row.si_su;
    Other.simo_su += Row.simo_su;
    Other.jun_ur_gak += Row.jun_ur_gak;
    Other.jun_si_gak += Row.jun_si_gak;
    Other.stock_su += Row.stock_su;
    Other.stock_gak += Row.stock_gak;
    Other.mst_si_prc += Row.mst_si_prc;
    Other.last_si_prc += Row.last_si_prc;
    Other.Last_stock_gak += Row.Last_stock_gak;
    Other.Last_stock_su += Row.Last_stock_su;
    if (!sundry)
        ++Other.goods_seq;
}

namespace {

// The stored value of an enumeration field, read without assuming it is
// one of the enumeration's values (a record filled from raw bytes).
template <class E>
int RawEnum(const E& Field)
{
    std::underlying_type_t<E> v;
    std::memcpy(&v, &Field, sizeof v);
    return static_cast<int>(v);
}

} // namespace

void NormaliseAPZaikoRec(TAPZaikoRec& Rec)
{
    const int sort = RawEnum(Rec.SortMode);
    Rec.SortMode = sort == zsmRanking ? zsmRanking : zsmCode;
    const int jyoken = RawEnum(Rec.Jyoken);
    Rec.Jyoken = jyoken >= ekDefault && jyoken <= ekUnder ? static_cast<TEnableKubun>(jyoken) : ekDefault;
    Rec.RankingStart = std::max(0, Rec.RankingStart);
    Rec.RankingEnd = std::max(0, Rec.RankingEnd);
    if (Rec.StartGroupCd < -1 || Rec.StartGroupCd > 999)
        Rec.StartGroupCd = -1;
    if (Rec.EndGroupCd < -1 || Rec.EndGroupCd > 999)
        Rec.EndGroupCd = -1;
    const int dec = RawEnum(Rec.DecimalFormat);
    Rec.DecimalFormat = dec >= dfNone && dec <= dffourth ? static_cast<TDecimalFormat>(dec) : GetSuuKetaOfMode(100);
}

void ReadZaikoConds(const QString& Section, TAPZaikoRec& Rec)
{
    auto num = [&Section](const char* Key, int Default) {
        bool ok = false;
        const int v = ReadCompanyIni(Section, QLatin1String(Key)).trimmed().toInt(&ok);
        return ok ? v : Default;
    };
    Rec.GroupEnabled = num("GroupEnabled", 1) != 0;
    Rec.StartGroupCd = num("StartGroupCd", -1);
    Rec.EndGroupCd = num("EndGroupCd", -1);
    StrToFixed(Rec.StartGoodsCd, 16, ReadCompanyIni(Section, QStringLiteral("StartGoodsCd")));
    StrToFixed(Rec.EndGoodsCd, 16, ReadCompanyIni(Section, QStringLiteral("EndGoodsCd")));
    Rec.SortMode = num("SortMode", 0) == 1 ? zsmRanking : zsmCode;
    Rec.AscendSort = num("AscendSort", 1) != 0;
    Rec.RankingStart = num("RankingStart", -1);
    Rec.RankingEnd = num("RankingEnd", -1);
    // Values out of range become the normal display and the company's
    // decimals before they are held in the enumerations.
    const int jyoken = num("Jyoken", -1);
    Rec.Jyoken = jyoken >= ekDefault && jyoken <= ekUnder ? static_cast<TEnableKubun>(jyoken) : ekDefault;
    const int dec = num("DecimalFormat", 1);
    Rec.DecimalFormat = dec >= dfNone && dec <= dffourth ? static_cast<TDecimalFormat>(dec) : GetSuuKetaOfMode(100);
    NormaliseAPZaikoRec(Rec);
}

void WriteZaikoConds(const QString& Section, const TAPZaikoRec& Rec)
{
    auto put = [&Section](const char* Key, int V) { WriteCompanyIni(Section, QLatin1String(Key), QString::number(V)); };
    put("GroupEnabled", Rec.GroupEnabled ? 1 : 0);
    put("StartGroupCd", Rec.StartGroupCd);
    put("EndGroupCd", Rec.EndGroupCd);
    WriteCompanyIni(Section, QStringLiteral("StartGoodsCd"), FixedToStr(Rec.StartGoodsCd));
    WriteCompanyIni(Section, QStringLiteral("EndGoodsCd"), FixedToStr(Rec.EndGoodsCd));
    put("SortMode", static_cast<int>(Rec.SortMode));
    put("AscendSort", Rec.AscendSort ? 1 : 0);
    put("RankingStart", Rec.RankingStart);
    put("RankingEnd", Rec.RankingEnd);
    put("Jyoken", static_cast<int>(Rec.Jyoken));
    put("DecimalFormat", static_cast<int>(Rec.DecimalFormat));
}

QString SortName(TZaikoSortMode Mode)
{
    return Mode == zsmRanking ? QStringLiteral("月末在庫数量順") : QStringLiteral("商品コード順");
}

namespace {

TCFZaikoRec SummaryRow(const TCFZaikoRec& Sums, const QString& Label, int Count)
{
    TCFZaikoRec r = Sums;
    r.goods_seq = Count;
    StrToFixed(r.goods_cd, 16, SundryGoodsCd());
    StrToFixed(r.goods_nm, 40, Label);
    StrToFixed(r.initial, 2, QString());
    StrToFixed(r.goods_unit, 6, QString());
    StrToFixed(r.goods_type, 20, QString());
    return r;
}

void Append(TZaikoList& L, const TCFZaikoRec& R, TZaikoRowKind K, const QString& Rank = QString())
{
    if (K == TZaikoRowKind::Goods) {
        if (L.FirstListed < 0)
            L.FirstListed = static_cast<int>(L.Rows.size());
        ++L.Listed;
    }
    L.Rows << R;
    L.Kinds << K;
    L.Ranks << Rank;
}

struct TRankBounds {
    int Start = 1;
    int End = 0;
};

TRankBounds RankBounds(const TAPZaikoRec& Cond, int RowCount)
{
    TRankBounds b;
    if (Cond.SortMode == zsmRanking) {
        b.Start = Cond.RankingStart <= 0 ? 1 : Cond.RankingStart;
        b.End = Cond.RankingEnd <= 0 ? RowCount : Cond.RankingEnd;
    } else {
        b.End = RowCount;
    }
    return b;
}

} // namespace

TZaikoList ComposeReport(const TAPZaikoRec& Cond, bool FromMenu, const QList<TCFZaikoRec>& Rows,
                         const TCFZaikoRec& Others)
{
    TZaikoList L;
    L.Rows.reserve(Rows.size() + 8);
    TCFZaikoRec others = Others;
    TCFZaikoRec subtotal = EmptyZaikoRec();
    TCFZaikoRec groupSum = EmptyZaikoRec();
    const bool ranking = Cond.SortMode == zsmRanking;
    const bool groupMode = Cond.GroupEnabled && FromMenu;
    const TRankBounds bounds = RankBounds(Cond, static_cast<int>(Rows.size()));
    bool haveGroup = false;
    int group = 0;
    int groupCount = 0;
    int rank = 0;
    int same = 0;
    Currency prev(-1);
    for (const TCFZaikoRec& row : Rows) {
        if (rank == 0)
            prev = row.stock_su + Currency(1);
        if (groupMode && (!haveGroup || row.goods_gr != group)) {
            if (haveGroup && groupCount > 0)
                Append(L, SummaryRow(groupSum, QStringLiteral("商品組　小計"), groupCount), TZaikoRowKind::GroupSubtotal);
            haveGroup = true;
            group = row.goods_gr;
            groupCount = 0;
            rank = 0;
            same = 0;
            groupSum = EmptyZaikoRec();
            prev = row.stock_su + Currency(1);
        }
        if (IsExcludedByJyoken(Cond, row)) {
            AddToOtherRec(row, others);
            continue;
        }
        QString rankText;
        if (ranking) {
            if (row.stock_su != prev) {
                prev = row.stock_su;
                rank += same + 1;
                same = 0;
            } else {
                ++same;
            }
            if (rank < bounds.Start || rank > bounds.End) {
                AddToOtherRec(row, others);
                continue;
            }
            rankText = QString::number(rank);
        }
        ++groupCount;
        AddZaikoAmounts(row, groupSum, false);
        AddZaikoAmounts(row, subtotal, false);
        Append(L, row, TZaikoRowKind::Goods, rankText);
    }
    const int count = others.goods_seq;
    L.OtherCount = count;
    if (!L.Rows.isEmpty() || count > 0) {
        if (groupMode && groupCount > 0)
            Append(L, SummaryRow(groupSum, QStringLiteral("商品組　小計"), groupCount), TZaikoRowKind::GroupSubtotal);
        if (L.Listed > 0 && count > 0) {
            const QString label = FromMenu && groupMode ? QStringLiteral("商品　小計") : QStringLiteral("小　　計");
            Append(L, SummaryRow(subtotal, label, L.Listed), TZaikoRowKind::Subtotal);
        }
        if (count > 0)
            Append(L, SummaryRow(others, QString::asprintf("その他商品（%4d点）", count), count), TZaikoRowKind::Others);
    }
    if (!L.Rows.isEmpty()) {
        TCFZaikoRec total = subtotal;
        AddZaikoAmounts(others, total, false);
        Append(L, SummaryRow(total, QStringLiteral("合　　計"), L.Listed + count), TZaikoRowKind::Total);
    }
    return L;
}

TZaikoList ComposeInquiry(const TAPZaikoRec& Cond, const QList<TCFZaikoRec>& Rows, const TCFZaikoRec& Others)
{
    TZaikoList L;
    L.Rows.reserve(Rows.size() + 4);
    TCFZaikoRec others = Others;
    TCFZaikoRec subtotal = EmptyZaikoRec();
    const bool ranking = Cond.SortMode == zsmRanking;
    const TRankBounds bounds = RankBounds(Cond, static_cast<int>(Rows.size()));
    Currency prev = Rows.isEmpty() ? Currency() : Rows.first().stock_su + Currency(1);
    int hidden = 0;
    int same = 0;
    bool passedEnd = false;
    int position = 0;
    for (const TCFZaikoRec& row : Rows) {
        ++position;
        if (IsExcludedByJyoken(Cond, row)) {
            AddToOtherRec(row, others);
            ++hidden;
            continue;
        }
        QString rankText;
        if (ranking) {
            if (row.stock_su != prev || passedEnd)
                same = 0;
            else
                ++same;
            prev = row.stock_su;
            const int rank = position - same - hidden;
            if (passedEnd || rank > bounds.End) {
                passedEnd = true;
                AddToOtherRec(row, others);
                continue;
            }
            if (rank < bounds.Start) {
                AddToOtherRec(row, others);
                continue;
            }
            rankText = QString::number(rank);
        }
        AddZaikoAmounts(row, subtotal, true);
        Append(L, row, TZaikoRowKind::Goods, rankText);
    }
    const int count = others.goods_seq;
    L.OtherCount = count;
    const bool listed = L.Listed > 0;
    if (listed && count > 0)
        Append(L, SummaryRow(subtotal, QStringLiteral("　　 小　　計"), L.Listed), TZaikoRowKind::Subtotal);
    if (count > 0)
        Append(L, SummaryRow(others, QString::asprintf("　　 その他商品（%4d点）", count), count), TZaikoRowKind::Others);
    if (listed || IsSundryCode(others.goods_cd)) {
        TCFZaikoRec total = subtotal;
        AddZaikoAmounts(others, total, true);
        Append(L, SummaryRow(total, QStringLiteral("　　 合　　計"), L.Listed + count), TZaikoRowKind::Total);
    }
    return L;
}

} // namespace QBGoodsZaiko

using namespace QBGoodsZaiko;

TDMGoodsZaiko::TDMGoodsZaiko(TComponent* AOwner) : TDM_001(AOwner)
{
    qryZaikoDetail = new TFDQuery(this);
    qryZaikoDetail->SetName(QStringLiteral("qryZaikoDetail"));
    qryMoth = new TFDQuery(this);
    qryMoth->SetName(QStringLiteral("qryMoth"));
    TheOtherRec = EmptyZaikoRec();
    InitAPZaikoRec(FindZaikoRec);
    DataModuleCreate(this);
}

TDMGoodsZaiko::~TDMGoodsZaiko() = default;

bool TDMGoodsZaiko::IsGrossCounting()
{
    return DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("KND_CALC_NYU_SYU_SU")) == 2;
}

namespace {

// The rows of the month come from plain reads that the program puts
// together in one pass over the goods in their order: the goods with their
// totals of both months (the user's access group), the month's rows of the
// own warehouses (kind 1), the month's amounts and the group names. Each is
// read once straight from the engine; the warehouse rows and the amounts
// are not looked up per goods item there (a statement that summed the
// warehouse rows per goods item and looked up each item's group and
// warehouses took twice as long). The rows of the other warehouses count
// only for a goods item without any own row: the keys of the goods with
// rows in the month are read only when there is such an item.
// "%NUKI/KOMI%" becomes one of two fixed words; every value from outside is
// a bound parameter.
enum TGzGoodsCol {
    gzSeq, gzNm, gzType, gzCd, gzUnit, gzIni, gzGr, gzMax, gzHattyu, gzMstPrc, gzLastPrc, gzThisGak, gzLastGak, gzLastYmd
};

QString GzGoodsSql(bool Komi)
{
    QString sql = QStringLiteral(
        "SELECT S.GOODS_SEQ, S.GOODS_NM, S.GOODS_TYPE, S.GOODS_CD, S.GOODS_UNIT, S.GOODS_INI, S.GOODS_GR,"
        " S.MAX_STOCK_SU, S.HATTYU_STOCK_SU, S.SI_%NUKI/KOMI%_PRC AS MST_SI_PRC, GA.SI_LAST_PRC_%NUKI/KOMI% AS LAST_SI_PRC,"
        " GA.STOCK_GAK_%NUKI/KOMI% AS THIS_STOCK_GAK, G2.STOCK_GAK_%NUKI/KOMI% AS LAST_STOCK_GAK, GA.SI_LAST_YMD"
        " FROM QB_GODSMSTR S"
        " INNER JOIN QB_GODSAMNT GA ON (GA.GOODS_SEQ = S.GOODS_SEQ AND GA.PROC_YM = :TOUGETU)"
        " INNER JOIN QB_GODSAMNT G2 ON (G2.GOODS_SEQ = S.GOODS_SEQ AND G2.PROC_YM = :ZENGETU)"
        " INNER JOIN QB_GODSLINK GL ON (GL.GOODS_SEQ = S.GOODS_SEQ AND GL.LINK_CD = :LINK_CD)"
        " WHERE S.IS_STOCK_SU = 1");
    sql.replace(QStringLiteral("%NUKI/KOMI%"), Komi ? QStringLiteral("KOMI") : QStringLiteral("NUKI"));
    return sql;
}

// The summed quantities of a goods item's own warehouse rows, in the
// order of the warehouse statement's columns after the key.
enum TGzSum {
    gsUrSou, gsUrMo, gsSiSou, gsSiMo, gsTokuSou, gsTokuMo, gsSireSou, gsSireMo, gsTaNyu, gsTaSyu, gsLoss, gsStock,
    gsCount
};

// The month's rows of the own warehouses, reached from the warehouse master
// through the warehouse index: the rows of the others (customers'
// warehouses, often as many) are neither fetched nor decoded.
const char* const kGzOwnSokoSql =
    "SELECT SA.GOODS_SEQ, SA.UR_SOU_SU, SA.UR_MO_SU, SA.SI_SOU_SU, SA.SI_MO_SU, SA.TOKU_SYU_SOU_SU,"
    " SA.TOKU_SYU_MO_SU, SA.SIRE_NYU_SOU_SU, SA.SIRE_NYU_MO_SU, SA.TASOKO_NYU_SU, SA.TASOKO_SYU_SU, SA.LOSS_SU,"
    " SA.STOCK_SU FROM QB_SOKOMSTR SM INNER JOIN QB_SOKOAMNT SA ON (SA.SOKO_CD = SM.SOKO_CD AND SA.PROC_YM = :SOKO_YM)"
    " WHERE SM.KND_SOKO = 1";

// The goods with any warehouse row in the month, each once.
const char* const kGzSokoGoodsSql = "SELECT DISTINCT SA.GOODS_SEQ FROM QB_SOKOAMNT SA WHERE SA.PROC_YM = :SOKO_YM";

const char* const kGzGroupSql = "SELECT GOODS_GR, GOODS_GR_NM FROM QB_GODSGRUP";

// The month's sales (kind 1) and all amounts of every goods item, summed
// per item by the engine (a row per customer and goods item would each
// cross to the program); the purchases are the rest. The sums are exact
// (fixed-point), so the rest is what summing the other rows gives. Those of
// goods outside the list (another access group) find no row and are left.
// Grouped by an expression of the goods key: grouped by the column itself,
// the engine walks the goods index in order through every month of the
// table instead of sorting the month's rows.
const char* const kGzMothSql =
    "SELECT CAST(MT.GOODS_SEQ + 0 AS INTEGER), SUM(IIF(MT.IS_TOKUISAKI = 1, MT.JUN_GAK, 0)), SUM(MT.JUN_GAK) FROM"
    " QB_MOTHAMNT MT WHERE MT.PROC_YM = :PROC_YM GROUP BY 1";

// The row of goods item Seq in Rows (in goods order), or null. The rows of
// a statement mostly come in goods order too: the row after the last one
// found (Next) is tried before the search.
TCFZaikoRec* GzFind(QList<TCFZaikoRec>& Rows, int Seq, qsizetype& Next)
{
    TCFZaikoRec* rows = Rows.data();
    const qsizetype n = Rows.size();
    if (Next < n && rows[Next].goods_seq == Seq)
        return &rows[Next++];
    TCFZaikoRec* it =
        std::lower_bound(rows, rows + n, Seq, [](const TCFZaikoRec& R, int S) { return R.goods_seq < S; });
    if (it == rows + n || it->goods_seq != Seq)
        return nullptr;
    Next = (it - rows) + 1;
    return it;
}

bool GzBySeq(const TCFZaikoRec& A, const TCFZaikoRec& B)
{
    return A.goods_seq < B.goods_seq;
}

// The own warehouse rows one goods item has in the month.
struct TGzSokoSums {
    Currency Sum[gsCount] = {};
    int OwnRows = 0;
};

} // namespace

QStringList QBGoodsZaiko::MonthReadStatements()
{
    return {QString::fromLatin1(kGzOwnSokoSql), QString::fromLatin1(kGzSokoGoodsSql), QString::fromLatin1(kGzMothSql)};
}

void TDMGoodsZaiko::ReadZaikoDetail()
{
    GoodsList.clear();
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    const bool komi = DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("IS_DSP_STOCK_KOMI")) != 0;
    const bool gross = IsGrossCounting();
    TFDQuery* q = qryZaikoDetail;
    auto read = [q](const QString& Sql, const QList<QPair<QString, int>>& Params, const TFDRowSink& OnRow) {
        q->Close();
        q->SQL->Clear();
        q->SQL->SetText(Sql);
        for (const auto& p : Params)
            q->ParamByName(p.first)->SetAsInteger(p.second);
        q->ForEachRow(OnRow);
    };
    QHash<int, QString> groups;
    read(QString::fromLatin1(kGzGroupSql), {},
         [&groups](const TFDFetchedRow& R) { groups.insert(FDRowInteger(R, 0), FDRowString(R, 1)); });
    // The rows go from the engine into the records as they come.
    read(GzGoodsSql(komi), {{QStringLiteral("TOUGETU"), ThisMonth}, {QStringLiteral("ZENGETU"), LastMonth},
                            {QStringLiteral("LINK_CD"), TLK_EXEINFO.LinkCd}},
         [&](const TFDFetchedRow& R) {
             TCFZaikoRec& r = GoodsList.emplace_back(EmptyZaikoRec());
             r.goods_seq = FDRowInteger(R, gzSeq);
             FDRowFixed(R, gzCd, r.goods_cd, 16);
             FDRowFixed(R, gzNm, r.goods_nm, 40);
             FDRowFixed(R, gzIni, r.initial, 2);
             FDRowFixed(R, gzUnit, r.goods_unit, 6);
             FDRowFixed(R, gzType, r.goods_type, 20);
             r.goods_gr = FDRowInteger(R, gzGr);
             const auto gr = groups.constFind(r.goods_gr);
             if (!R.IsNull(gzGr) && gr != groups.constEnd())
                 StrToFixed(r.goods_gr_nm, 24, *gr);
             r.max_stock_su = FDRowCurrency(R, gzMax);
             r.hattyu_stock_su = FDRowCurrency(R, gzHattyu);
             r.mst_si_prc = FDRowCurrency(R, gzMstPrc);
             r.last_si_prc = FDRowCurrency(R, gzLastPrc);
             r.stock_gak = FDRowCurrency(R, gzThisGak);
             r.Last_stock_gak = FDRowCurrency(R, gzLastGak);
             r.si_last_ymd = FDRowInteger(R, gzLastYmd);
         });
    if (!std::is_sorted(GoodsList.cbegin(), GoodsList.cend(), GzBySeq))
        std::sort(GoodsList.begin(), GoodsList.end(), GzBySeq);
    // The month's own warehouse rows summed per goods item.
    std::vector<TGzSokoSums> sums(static_cast<std::size_t>(GoodsList.size()));
    qsizetype next = 0;
    read(QString::fromLatin1(kGzOwnSokoSql), {{QStringLiteral("SOKO_YM"), ThisMonth}}, [&](const TFDFetchedRow& R) {
        TCFZaikoRec* r = GzFind(GoodsList, FDRowInteger(R, 0), next);
        if (!r)
            return;
        TGzSokoSums& s = sums[static_cast<std::size_t>(r - GoodsList.data())];
        ++s.OwnRows;
        for (int c = 0; c < gsCount; ++c)
            s.Sum[c] += FDRowCurrency(R, 1 + c);
    });
    // An item with warehouse rows only in warehouses of other kinds is
    // left out; one without any is kept with empty sums.
    std::vector<char> leftOut(static_cast<std::size_t>(GoodsList.size()), 0);
    if (std::any_of(sums.cbegin(), sums.cend(), [](const TGzSokoSums& S) { return S.OwnRows == 0; }))
        read(QString::fromLatin1(kGzSokoGoodsSql), {{QStringLiteral("SOKO_YM"), ThisMonth}}, [&](const TFDFetchedRow& R) {
            const TCFZaikoRec* r = GzFind(GoodsList, FDRowInteger(R, 0), next);
            if (!r)
                return;
            const std::size_t i = static_cast<std::size_t>(r - GoodsList.data());
            if (sums[i].OwnRows == 0)
                leftOut[i] = 1;
        });
    qsizetype kept = 0;
    for (qsizetype i = 0; i < GoodsList.size(); ++i) {
        const TGzSokoSums& s = sums[static_cast<std::size_t>(i)];
        if (leftOut[static_cast<std::size_t>(i)])
            continue;
        TCFZaikoRec& r = GoodsList[kept++];
        if (kept - 1 != i)
            r = GoodsList.at(i);
        const Currency* v = s.Sum;
        if (gross) {
            r.ur_su = v[gsUrSou] + v[gsTokuSou] + v[gsSiMo] + v[gsSireMo] + v[gsTaSyu];
            r.si_su = v[gsSiSou] + v[gsSireSou] + v[gsUrMo] + v[gsTokuMo] + v[gsTaNyu];
        } else {
            r.ur_su = v[gsUrSou] - v[gsUrMo] + v[gsTokuSou] - v[gsTokuMo] + v[gsTaSyu];
            r.si_su = v[gsSiSou] - v[gsSiMo] + v[gsSireSou] - v[gsSireMo] + v[gsTaNyu];
        }
        r.urmo_su = v[gsUrMo];
        r.simo_su = v[gsSiMo];
        r.toku_syu_mo_su = v[gsTokuMo];
        r.sire_nyu_mo_su = v[gsSireMo];
        r.stock_su = v[gsStock];
        r.loss_su = v[gsLoss];
        r.Last_stock_su = r.stock_su - r.si_su + r.ur_su + r.loss_su;
    }
    GoodsList.resize(kept);
}

void TDMGoodsZaiko::AddMonthAmounts()
{
    if (!std::is_sorted(GoodsList.cbegin(), GoodsList.cend(), GzBySeq))
        std::stable_sort(GoodsList.begin(), GoodsList.end(), GzBySeq);
    TFDQuery* q = qryMoth;
    q->Close();
    q->SQL->Clear();
    q->SQL->SetText(QString::fromLatin1(kGzMothSql));
    q->ParamByName(QStringLiteral("PROC_YM"))->SetAsInteger(ThisMonth);
    qsizetype next = 0;
    q->ForEachRow([this, &next](const TFDFetchedRow& R) {
        TCFZaikoRec* r = GzFind(GoodsList, FDRowInteger(R, 0), next);
        if (!r)
            return;
        const Currency sales = FDRowCurrency(R, 1);
        r->jun_ur_gak += sales;
        r->jun_si_gak += FDRowCurrency(R, 2) - sales;
    });
}

bool TDMGoodsZaiko::IsOtherGoods(const TCFZaikoRec& Row) const
{
    if (IsSundryCode(Row.goods_cd))
        return true;
    const TAPZaikoRec& c = FindZaikoRec;
    if (c.GroupEnabled) {
        if (FromPrtMenu)
            return (c.StartGroupCd != -1 && Row.goods_gr < c.StartGroupCd) ||
                   (c.EndGroupCd != -1 && Row.goods_gr > c.EndGroupCd);
        return Row.goods_gr != c.StartGroupCd;
    }
    return (c.StartGoodsCd[0] != 0 && CompareGoodsCd(Row.goods_cd, c.StartGoodsCd) < 0) ||
           (c.EndGoodsCd[0] != 0 && CompareGoodsCd(Row.goods_cd, c.EndGoodsCd) > 0);
}

namespace {

// The positions of Rows in the order of the conditions (group, then month-end
// stock in ranking mode, then code); rows that compare equal keep their
// order. The records are large, so their positions are sorted, not they.
std::vector<int> GzSortedOrder(const QList<TCFZaikoRec>& Rows, const std::vector<int>& Positions,
                               const TAPZaikoRec& C)
{
    std::vector<int> order = Positions;
    const bool group = C.GroupEnabled;
    const bool ranking = C.SortMode == zsmRanking;
    const bool asc = C.AscendSort;
    const TCFZaikoRec* rows = Rows.constData();
    std::stable_sort(order.begin(), order.end(), [=](int I, int J) {
        const TCFZaikoRec& A = rows[I];
        const TCFZaikoRec& B = rows[J];
        if (group && A.goods_gr != B.goods_gr)
            return A.goods_gr < B.goods_gr;
        if (ranking) {
            if (A.stock_su != B.stock_su)
                return asc ? A.stock_su < B.stock_su : A.stock_su > B.stock_su;
            return CompareGoodsCd(A.goods_cd, B.goods_cd) < 0;
        }
        const int code = CompareGoodsCd(A.goods_cd, B.goods_cd);
        return asc ? code < 0 : code > 0;
    });
    return order;
}

} // namespace

void TDMGoodsZaiko::SortZaikoList()
{
    std::vector<int> all(static_cast<std::size_t>(MainDispList.size()));
    std::iota(all.begin(), all.end(), 0);
    const std::vector<int> order = GzSortedOrder(MainDispList, all, FindZaikoRec);
    QList<TCFZaikoRec> sorted;
    sorted.reserve(MainDispList.size());
    for (int i : order)
        sorted << MainDispList.at(i);
    MainDispList = std::move(sorted);
}

bool TDMGoodsZaiko::MakeZaikoList()
{
    TheOtherRec = EmptyZaikoRec();
    MainDispList.clear();
    NormaliseAPZaikoRec(FindZaikoRec);
    // The list's reads see one state of the data.
    TFDOwnTransaction tr(qryZaikoDetail->Connection ? qryZaikoDetail->Connection
                                                    : FDManager()->FindConnection(qryZaikoDetail->ConnectionName));
    ReadZaikoDetail();
    if (GoodsList.isEmpty()) {
        tr.Commit();
        return false;
    }
    AddMonthAmounts();
    tr.Commit();
    std::vector<int> listed;
    listed.reserve(static_cast<std::size_t>(GoodsList.size()));
    for (int i = 0; i < GoodsList.size(); ++i) {
        const TCFZaikoRec& r = GoodsList.at(i);
        if (IsOtherGoods(r))
            AddToOtherRec(r, TheOtherRec);
        else
            listed.push_back(i);
    }
    // The rows to list are copied once, in their order.
    MainDispList.reserve(static_cast<qsizetype>(listed.size()));
    for (int i : GzSortedOrder(GoodsList, listed, FindZaikoRec))
        MainDispList << GoodsList.at(i);
    return true;
}

int TDMGoodsZaiko::ReadMonthRows(const TAPZaikoRec& Cond, bool FromMenu, QList<TCFZaikoRec>& Rows,
                                 TCFZaikoRec& Others)
{
    int lastMonth = 0;
    if (DM_MOSINFO)
        lastMonth = DM_MOSINFO->AsInteger(DM_MOSINFO->YMToProcIdx(Cond.YYYYMM) - 1, QStringLiteral("PROC_YM"));
    FromPrtMenu = FromMenu;
    FindZaikoRec = Cond;
    ThisMonth = Cond.YYYYMM;
    LastMonth = lastMonth;
    Rows.clear();
    Others = QBGoodsZaiko::EmptyZaikoRec();
    if (MakeZaikoList()) {
        Rows = MainDispList;
        Others = TheOtherRec;
    }
    return lastMonth;
}
