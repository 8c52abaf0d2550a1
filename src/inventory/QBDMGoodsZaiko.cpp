#include "inventory/QBDMGoodsZaiko.h"

#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <algorithm>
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

// Closes the query also when reading failed.
struct TGzCloser {
    TFDQuery* Q;
    ~TGzCloser() { Q->Close(); }
};

// The main query. "%NUKI/KOMI%" becomes one of two fixed words; every value
// from outside is a bound parameter. The warehouse rows are summed per goods
// item in a derived table over the own warehouses (kind 1), so the grouping
// runs on the goods key alone; a goods item without warehouse rows in the
// month is kept with empty sums, one with rows only in warehouses of other
// kinds is left out.
const char* const kGzSumColumns[] = {"UR_SOU_SU",       "UR_MO_SU",       "SI_SOU_SU",     "SI_MO_SU",
                                     "TOKU_SYU_SOU_SU", "TOKU_SYU_MO_SU", "SIRE_NYU_SOU_SU", "SIRE_NYU_MO_SU",
                                     "TASOKO_NYU_SU",   "TASOKO_SYU_SU",  "LOSS_SU",       "STOCK_SU"};

QString GzDetailSql(bool Komi)
{
    QString outer, inner;
    for (const char* c : kGzSumColumns) {
        const QString col = QLatin1String(c);
        outer += QStringLiteral(", COALESCE(T.%1, 0) AS %1").arg(col);
        inner += QStringLiteral(", SUM(IIF(SM.SOKO_CD IS NULL, 0, SA.%1)) AS %1").arg(col);
    }
    QString sql = QStringLiteral(
        "SELECT S.GOODS_SEQ, S.GOODS_NM, S.GOODS_TYPE, S.GOODS_CD, S.GOODS_UNIT, S.GOODS_INI, S.GOODS_GR, G.GOODS_GR_NM,"
        " S.MAX_STOCK_SU, S.HATTYU_STOCK_SU, S.SI_%NUKI/KOMI%_PRC AS MST_SI_PRC, GA.SI_LAST_PRC_%NUKI/KOMI% AS LAST_SI_PRC,"
        " GA.STOCK_GAK_%NUKI/KOMI% AS THIS_STOCK_GAK, G2.STOCK_GAK_%NUKI/KOMI% AS LAST_STOCK_GAK, GA.SI_LAST_YMD");
    sql += outer;
    sql += QStringLiteral(
        " FROM QB_GODSMSTR S"
        " INNER JOIN QB_GODSAMNT GA ON (GA.GOODS_SEQ = S.GOODS_SEQ AND GA.PROC_YM = :TOUGETU)"
        " INNER JOIN QB_GODSAMNT G2 ON (G2.GOODS_SEQ = S.GOODS_SEQ AND G2.PROC_YM = :ZENGETU)"
        " LEFT OUTER JOIN QB_GODSGRUP G ON (G.GOODS_GR = S.GOODS_GR)"
        " INNER JOIN QB_GODSLINK GL ON (GL.GOODS_SEQ = S.GOODS_SEQ AND GL.LINK_CD = :LINK_CD)"
        " LEFT OUTER JOIN (SELECT SA.GOODS_SEQ, COUNT(SM.SOKO_CD) AS OWN_ROWS");
    sql += inner;
    sql += QStringLiteral(
        " FROM QB_SOKOAMNT SA LEFT OUTER JOIN QB_SOKOMSTR SM ON (SM.SOKO_CD = SA.SOKO_CD AND SM.KND_SOKO = 1)"
        " WHERE SA.PROC_YM = :SOKO_YM GROUP BY SA.GOODS_SEQ) T ON (T.GOODS_SEQ = S.GOODS_SEQ)"
        " WHERE S.IS_STOCK_SU = 1 AND (T.GOODS_SEQ IS NULL OR T.OWN_ROWS > 0)"
        " ORDER BY S.GOODS_SEQ");
    sql.replace(QStringLiteral("%NUKI/KOMI%"), Komi ? QStringLiteral("KOMI") : QStringLiteral("NUKI"));
    return sql;
}

const char* const kGzMothSql =
    "SELECT MT.GOODS_SEQ, SUM(MT.JUN_GAK) AS JUN_GAK, MT.IS_TOKUISAKI FROM QB_MOTHAMNT MT, QB_GODSLINK GL"
    " WHERE GL.GOODS_SEQ = MT.GOODS_SEQ AND GL.LINK_CD = :LINK_CD AND MT.PROC_YM = :PROC_YM"
    " GROUP BY MT.GOODS_SEQ, MT.IS_TOKUISAKI ORDER BY MT.GOODS_SEQ";

} // namespace

void TDMGoodsZaiko::ReadZaikoDetail()
{
    GoodsList.clear();
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    const bool komi = DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("IS_DSP_STOCK_KOMI")) != 0;
    const bool gross = IsGrossCounting();
    TFDQuery* q = qryZaikoDetail;
    q->Close();
    q->SQL->Clear();
    q->SQL->SetText(GzDetailSql(komi));
    q->ParamByName(QStringLiteral("TOUGETU"))->SetAsInteger(ThisMonth);
    q->ParamByName(QStringLiteral("SOKO_YM"))->SetAsInteger(ThisMonth);
    q->ParamByName(QStringLiteral("ZENGETU"))->SetAsInteger(LastMonth);
    q->ParamByName(QStringLiteral("LINK_CD"))->SetAsInteger(TLK_EXEINFO.LinkCd);
    TGzCloser closer{q};
    q->Open();
    auto f = [q](const char* Name) { return q->FieldByName(QLatin1String(Name)); };
    TField* fSeq = f("GOODS_SEQ");
    TField* fNm = f("GOODS_NM");
    TField* fType = f("GOODS_TYPE");
    TField* fCd = f("GOODS_CD");
    TField* fUnit = f("GOODS_UNIT");
    TField* fIni = f("GOODS_INI");
    TField* fGr = f("GOODS_GR");
    TField* fGrNm = f("GOODS_GR_NM");
    TField* fMax = f("MAX_STOCK_SU");
    TField* fHattyu = f("HATTYU_STOCK_SU");
    TField* fMstPrc = f("MST_SI_PRC");
    TField* fLastPrc = f("LAST_SI_PRC");
    TField* fThisGak = f("THIS_STOCK_GAK");
    TField* fLastGak = f("LAST_STOCK_GAK");
    TField* fLastYmd = f("SI_LAST_YMD");
    TField* fUrSou = f("UR_SOU_SU");
    TField* fUrMo = f("UR_MO_SU");
    TField* fSiSou = f("SI_SOU_SU");
    TField* fSiMo = f("SI_MO_SU");
    TField* fTokuSou = f("TOKU_SYU_SOU_SU");
    TField* fTokuMo = f("TOKU_SYU_MO_SU");
    TField* fSireSou = f("SIRE_NYU_SOU_SU");
    TField* fSireMo = f("SIRE_NYU_MO_SU");
    TField* fTaNyu = f("TASOKO_NYU_SU");
    TField* fTaSyu = f("TASOKO_SYU_SU");
    TField* fLoss = f("LOSS_SU");
    TField* fStock = f("STOCK_SU");
    for (; !q->Eof(); q->Next()) {
        TCFZaikoRec r = EmptyZaikoRec();
        r.goods_seq = fSeq->GetAsInteger();
        StrToFixed(r.goods_cd, 16, fCd->GetAsString());
        StrToFixed(r.goods_nm, 40, fNm->GetAsString());
        StrToFixed(r.initial, 2, fIni->GetAsString());
        StrToFixed(r.goods_unit, 6, fUnit->GetAsString());
        StrToFixed(r.goods_type, 20, fType->GetAsString());
        r.goods_gr = fGr->GetAsInteger();
        StrToFixed(r.goods_gr_nm, 24, fGrNm->GetAsString());
        const Currency urSou = fUrSou->GetAsCurrency();
        const Currency urMo = fUrMo->GetAsCurrency();
        const Currency siSou = fSiSou->GetAsCurrency();
        const Currency siMo = fSiMo->GetAsCurrency();
        const Currency tokuSou = fTokuSou->GetAsCurrency();
        const Currency tokuMo = fTokuMo->GetAsCurrency();
        const Currency sireSou = fSireSou->GetAsCurrency();
        const Currency sireMo = fSireMo->GetAsCurrency();
        const Currency taNyu = fTaNyu->GetAsCurrency();
        const Currency taSyu = fTaSyu->GetAsCurrency();
        if (gross) {
            r.ur_su = urSou + tokuSou + siMo + sireMo + taSyu;
            r.si_su = siSou + sireSou + urMo + tokuMo + taNyu;
        } else {
            r.ur_su = urSou - urMo + tokuSou - tokuMo + taSyu;
            r.si_su = siSou - siMo + sireSou - sireMo + taNyu;
        }
        r.urmo_su = urMo;
        r.simo_su = siMo;
        r.toku_syu_mo_su = tokuMo;
        r.sire_nyu_mo_su = sireMo;
        r.stock_su = fStock->GetAsCurrency();
        r.stock_gak = fThisGak->GetAsCurrency();
        r.max_stock_su = fMax->GetAsCurrency();
        r.hattyu_stock_su = fHattyu->GetAsCurrency();
        r.loss_su = fLoss->GetAsCurrency();
        r.mst_si_prc = fMstPrc->GetAsCurrency();
        r.last_si_prc = fLastPrc->GetAsCurrency();
        r.si_last_ymd = fLastYmd->GetAsInteger();
        r.Last_stock_gak = fLastGak->GetAsCurrency();
        r.Last_stock_su = r.stock_su - r.si_su + r.ur_su + r.loss_su;
        GoodsList << r;
    }
}

void TDMGoodsZaiko::AddMonthAmounts()
{
    std::stable_sort(GoodsList.begin(), GoodsList.end(),
                     [](const TCFZaikoRec& A, const TCFZaikoRec& B) { return A.goods_seq < B.goods_seq; });
    TFDQuery* q = qryMoth;
    q->Close();
    q->SQL->Clear();
    q->SQL->SetText(QString::fromLatin1(kGzMothSql));
    q->ParamByName(QStringLiteral("LINK_CD"))->SetAsInteger(TLK_EXEINFO.LinkCd);
    q->ParamByName(QStringLiteral("PROC_YM"))->SetAsInteger(ThisMonth);
    TGzCloser closer{q};
    q->Open();
    TField* fSeq = q->FieldByName(QStringLiteral("GOODS_SEQ"));
    TField* fGak = q->FieldByName(QStringLiteral("JUN_GAK"));
    TField* fToku = q->FieldByName(QStringLiteral("IS_TOKUISAKI"));
    for (; !q->Eof(); q->Next()) {
        const int seq = fSeq->GetAsInteger();
        auto it = std::lower_bound(GoodsList.begin(), GoodsList.end(), seq,
                                   [](const TCFZaikoRec& R, int S) { return R.goods_seq < S; });
        if (it == GoodsList.end() || it->goods_seq != seq)
            continue;
        if (fToku->GetAsInteger() == 1)
            it->jun_ur_gak += fGak->GetAsCurrency();
        else
            it->jun_si_gak += fGak->GetAsCurrency();
    }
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

void TDMGoodsZaiko::SortZaikoList()
{
    const TAPZaikoRec& c = FindZaikoRec;
    const bool group = c.GroupEnabled;
    const bool ranking = c.SortMode == zsmRanking;
    const bool asc = c.AscendSort;
    std::stable_sort(MainDispList.begin(), MainDispList.end(), [=](const TCFZaikoRec& A, const TCFZaikoRec& B) {
        if (group && A.goods_gr != B.goods_gr)
            return A.goods_gr < B.goods_gr;
        const int code = CompareGoodsCd(A.goods_cd, B.goods_cd);
        if (ranking) {
            if (A.stock_su != B.stock_su)
                return asc ? A.stock_su < B.stock_su : A.stock_su > B.stock_su;
            return code < 0;
        }
        return asc ? code < 0 : code > 0;
    });
}

bool TDMGoodsZaiko::MakeZaikoList()
{
    TheOtherRec = EmptyZaikoRec();
    MainDispList.clear();
    NormaliseAPZaikoRec(FindZaikoRec);
    ReadZaikoDetail();
    if (GoodsList.isEmpty())
        return false;
    AddMonthAmounts();
    for (const TCFZaikoRec& r : GoodsList) {
        if (IsOtherGoods(r))
            AddToOtherRec(r, TheOtherRec);
        else
            MainDispList << r;
    }
    SortZaikoList();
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
