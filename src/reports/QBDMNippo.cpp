/*
 * Builds and lists the rows of the daily report, one per key (partner, staff member, department,
 * category, goods group or goods), with day and month figures side by side. A mode splits into a
 * kind, which selects tables and key columns, and a sales or purchase side. BuildNippoList reads
 * the key master, then adds day and month figures, either from statements of its own or from rows
 * that several reports of the same day and side share. The data module's statements for these
 * steps run through its one qryNippo, so each result must be finished before the next statement is
 * set. ListNippoRows then sorts and filters the built rows and appends the sums; the condition
 * functions keep the user's choices in the company ini.
 */
#include "reports/QBDMNippo.h"

#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FDRowReader.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

// The pieces of the statements of one key kind; every identifier comes
// from this fixed table.
struct TNpKindSql {
    QString Master;    // key master table
    QString Link;      // its access-group link table
    QString LinkKey;   // the key column of master and link
    QString DayJoin;   // how the key master joins the slip (d head, m line)
    QString KeyCols;   // key column(s) of the day and month statements
    QString MonthKey;  // the key column of QB_MOTHAMNT
};

// Only kind 1 depends on the side: its master and link are the TOKU tables for sales and the SIRE
// tables for purchases. The other kinds use the same master on both sides.
TNpKindSql NpKindSql(int Kind, bool Sales)
{
    const QString tokuM = Sales ? QStringLiteral("QB_TOKUMSTR") : QStringLiteral("QB_SIREMSTR");
    const QString tokuL = Sales ? QStringLiteral("QB_TOKULINK") : QStringLiteral("QB_SIRELINK");
    switch (Kind) {
    case 1:
        return {tokuM, tokuL, QStringLiteral("CSTM_CD"), QStringLiteral("d.CSTM_CD = s.CSTM_CD"),
                QStringLiteral("s.CSTM_CD"), QStringLiteral("CSTM_CD")};
    case 3:
        return {QStringLiteral("QB_TANTMSTR"), QStringLiteral("QB_TANTLINK"), QStringLiteral("TANTO_CD"),
                QStringLiteral("d.TANTO_CD = s.TANTO_CD"), QStringLiteral("s.TANTO_CD"), QStringLiteral("TANTO_CD")};
    case 4:
        return {QStringLiteral("QB_CLSSMSTR"), QStringLiteral("QB_CLSSLINK"), QStringLiteral("CLSS_CD"),
                QStringLiteral("d.CLSS_CD = s.CLSS_CD"), QStringLiteral("s.CLSS_CD"), QStringLiteral("CLSS_CD")};
    case 5:
        return {QStringLiteral("QB_CATEMSTR"), QStringLiteral("QB_CATELINK"), QStringLiteral("CSTM_CAT"),
                QStringLiteral("d.CSTM_CAT = s.CSTM_CAT"), QStringLiteral("s.CSTM_CAT"), QStringLiteral("CSTM_CAT")};
    case 6:
        return {QStringLiteral("QB_GODSGRUP"), QStringLiteral("QB_GDGRLINK"), QStringLiteral("GOODS_GR"),
                QStringLiteral("m.GOODS_GR = s.GOODS_GR"), QStringLiteral("s.GOODS_GR"), QStringLiteral("GOODS_GR")};
    default:
        // Goods join by GOODS_SEQ but are grouped and delivered by GOODS_CD and GOODS_GR, so
        // KeyCols holds two columns here. Code that selects from KeyCols therefore treats goods
        // separately when it names the CODE column.
        return {QStringLiteral("QB_GODSMSTR"), QStringLiteral("QB_GODSLINK"), QStringLiteral("GOODS_SEQ"),
                QStringLiteral("m.GOODS_SEQ = s.GOODS_SEQ"), QStringLiteral("s.GOODS_CD, s.GOODS_GR"),
                QStringLiteral("GOODS_SEQ")};
    }
}

// AddDayFigures sorts these types by their last two digits: 01 to 03, 10 and 20. A type added here
// with another ending would reach only the profit figure.
const QString kNpSalesTypes = QStringLiteral("101, 102, 103, 110, 120, 201, 202, 203, 210, 220");
const QString kNpPurchaseTypes = QStringLiteral("501, 502, 503, 510, 520, 601, 602, 603, 610, 620");

// How the day's statements join a slip's lines to its head: the day's
// heads first (the index on the trade day), then their lines by the line
// key. The head's key is an expression so that the engine cannot start
// from every line of every day and look each head up instead, which it
// prefers while the index statistics are those of a new company's empty
// tables (a day's hundreds of lines read in milliseconds instead of a pass
// over the whole month's lines).
const QString kNpLineJoin = QStringLiteral("m.DENPYO_ID = d.DENPYO_ID || ''");

// The processing month (yyyymm) and index of a day.
int NpProcIdx(int Ymd)
{
    // Without the module the index is 0, and NpProcYm likewise gives 0 instead of failing.
    return DM_MOSINFO ? DM_MOSINFO->DateToProcIdx(Ymd) : 0;
}

int NpProcYm(int Ymd)
{
    return DM_MOSINFO ? DM_MOSINFO->AsInteger(NpProcIdx(Ymd), QStringLiteral("PROC_YM")) : 0;
}

// Closes the query when the scope ends, also when an exception leaves a read loop halfway. It is
// declared before Open, so a failing Open is covered too.
struct TNpCloser {
    TFDQuery* Q;
    ~TNpCloser() { Q->Close(); }
};

bool NpNumericKind(int Kind)
{
    return !QBNippo::IsGoodsKind(Kind);
}

// A numeric code of a fixed field without a QString.
qint64 NpCodeNumber(const char16_t* C)
{
    // Leading blanks are skipped and reading stops at the first character that is no ASCII digit,
    // so "  0012A" gives 12 and an empty code gives 0. At most 16 characters are read, which a
    // qint64 holds without overflow.
    qint64 v = 0;
    bool neg = false;
    int i = 0;
    while (i < 16 && C[i] == u' ')
        ++i;
    if (i < 16 && C[i] == u'-') {
        neg = true;
        ++i;
    }
    for (; i < 16 && C[i] >= u'0' && C[i] <= u'9'; ++i)
        v = v * 10 + (C[i] - u'0');
    return neg ? -v : v;
}

using TNpFig = Currency TNippoRowRec::*;
// Clearing, summing and testing a row all loop over this table. An amount field added to the
// record must be entered here as well, and the size raised, or it is left out of the sums; a size
// larger than the list would leave null member pointers at the end.
constexpr TNpFig kNpAmounts[20] = {
    &TNippoRowRec::TodayGrossSu,    &TNippoRowRec::TodayGrossGak,   &TNippoRowRec::TodayReturnSu,
    &TNippoRowRec::TodayReturnGak,  &TNippoRowRec::TodayDiscountGak, &TNippoRowRec::TodayDiscRetGak,
    &TNippoRowRec::TodayNetSu,      &TNippoRowRec::TodayNetGak,     &TNippoRowRec::TodayProfitGak,
    &TNippoRowRec::StockSu,         &TNippoRowRec::StockGak,        &TNippoRowRec::MonthGrossSu,
    &TNippoRowRec::MonthGrossGak,   &TNippoRowRec::MonthReturnSu,   &TNippoRowRec::MonthReturnGak,
    &TNippoRowRec::MonthDiscountGak, &TNippoRowRec::MonthDiscRetGak, &TNippoRowRec::MonthNetSu,
    &TNippoRowRec::MonthNetGak,     &TNippoRowRec::MonthProfitGak};

// An empty source leaves the target as it is, so adding a row without a text does not wipe out one
// taken earlier. Both arrays must have the same length, which the template enforces.
template <size_t N>
void NpTakeText(char16_t (&Dst)[N], const char16_t (&Src)[N])
{
    if (Src[0] != 0)
        std::memcpy(Dst, Src, sizeof Dst);
}

} // namespace

// ---- the data module ---------------------------------------------------------

TDMNippo::TDMNippo(TComponent* AOwner) : TDM_001(AOwner)
{
    qryNippo = new TFDQuery(this);
    qryNippo->SetName(QStringLiteral("qryNippo"));
    qryStockSu = new TFDQuery(this);
    qryStockSu->SetName(QStringLiteral("qryStockSu"));
    DataModuleCreate(this);
}

TDMNippo::~TDMNippo()
{
    DataModuleDestroy(this);
}

void TDMNippo::DataModuleCreate(TObject* Sender)
{
    TDM_001::DataModuleCreate(Sender);
    StockSuList.clear();
}

void TDMNippo::DataModuleDestroy(TObject* Sender)
{
    StockSuList.clear();
    TDM_001::DataModuleDestroy(Sender);
}

// Replaces whatever statement qryNippo held. Callers set the parameters afterwards, because these
// belong to the new text.
void TDMNippo::SetStatement(const QString& Sql)
{
    qryNippo->Close();
    qryNippo->SQL->Clear();
    qryNippo->SQL->SetText(Sql);
}

// Loads one stock quantity per goods for a processing month, summed over the SOKO_CD entries with
// KND_SOKO = 1 and limited to goods of the current access group. It has its own query, so it can
// run while a statement for qryNippo is being prepared.
void TDMNippo::FillStockSuList(int ProcYm)
{
    StockSuList.clear();
    TFDQuery* q = qryStockSu;
    q->Close();
    q->SQL->Clear();
    q->SQL->SetText(QStringLiteral(
        "SELECT SA.GOODS_SEQ, SUM(SA.STOCK_SU) AS STOCK_SU FROM QB_SOKOAMNT SA INNER JOIN QB_GODSLINK L ON "
        "(L.GOODS_SEQ = SA.GOODS_SEQ) INNER JOIN QB_SOKOMSTR SM ON (SM.SOKO_CD = SA.SOKO_CD) WHERE SA.PROC_YM = "
        ":PROC_YM AND SA.GOODS_SEQ > 0 AND L.LINK_CD = :LINK_CD AND SM.KND_SOKO = 1 GROUP BY SA.GOODS_SEQ ORDER BY "
        "SA.GOODS_SEQ"));
    q->ParamByName(QStringLiteral("PROC_YM"))->SetAsInteger(ProcYm);
    q->ParamByName(QStringLiteral("LINK_CD"))->SetAsInteger(TLK_EXEINFO.LinkCd);
    TNpCloser closer{q};
    q->Open();
    TField* fSeq = q->FieldByName(QStringLiteral("GOODS_SEQ"));
    TField* fSu = q->FieldByName(QStringLiteral("STOCK_SU"));
    for (; !q->Eof(); q->Next())
        StockSuList << TStockSuItem{fSeq->GetAsInteger(), fSu->GetAsCurrency()};
    // Get_StockSu searches this list by halving, so ascending GoodsSeq is a condition of its
    // result and not just a matter of display.
    std::sort(StockSuList.begin(), StockSuList.end(),
              [](const TStockSuItem& A, const TStockSuItem& B) { return A.GoodsSeq < B.GoodsSeq; });
}

// Goods without an entry have zero stock. The list is filled by SetMasterSQL, and only when
// FIsTougetu is false, so callers must check IsTougetu first, as BuildNippoList does.
Currency TDMNippo::Get_StockSu(int GoodsSeq) const
{
    if (GoodsSeq == 0)
        return Currency();
    auto it = std::lower_bound(StockSuList.begin(), StockSuList.end(), GoodsSeq,
                               [](const TStockSuItem& A, int Seq) { return A.GoodsSeq < Seq; });
    return it != StockSuList.end() && it->GoodsSeq == GoodsSeq ? it->StockSu : Currency();
}

// Prepares the statement that lists every key of the access group, with or without trade. For
// goods it also sets FIsTougetu and, where needed, the stock list, both of which the caller relies
// on while reading the rows.
void TDMNippo::SetMasterSQL(int LK_Mode, int LK_YYYYMMDD)
{
    const int kind = QBNippo::Kind(LK_Mode);
    const bool sales = IsSalesMode(LK_Mode);
    const TNpKindSql k = NpKindSql(kind, sales);
    // The stock column and the processing month are taken from these two modules further down, so
    // they are refreshed before either is read.
    if (QBNippo::IsGoodsKind(kind)) {
        if (DM_CTRLINFO)
            DM_CTRLINFO->Refresh();
        if (DM_MOSINFO)
            DM_MOSINFO->Refresh();
    }
    QString sql;
    switch (kind) {
    case 1:
        // A partner whose staff row is missing stays listed.
        sql = QStringLiteral("SELECT s.CSTM_CD AS CODE, s.CSTM_NM AS NAME, s.INITIAL_WORD, s.BRANCH_NM, s.TANTO_CD, "
                             "t.TANTO_NM FROM %1 L INNER JOIN %2 s ON (s.CSTM_CD = L.CSTM_CD) LEFT OUTER JOIN "
                             "QB_TANTMSTR t ON (t.TANTO_CD = s.TANTO_CD) WHERE L.LINK_CD = :LINK_CD ORDER BY s.CSTM_CD")
                  .arg(k.Link, k.Master);
        break;
    case 3:
        sql = QStringLiteral("SELECT s.TANTO_CD AS CODE, s.TANTO_NM AS NAME, s.CLSS_CD FROM QB_TANTMSTR s INNER JOIN "
                             "QB_TANTLINK L ON (s.TANTO_CD = L.TANTO_CD) WHERE L.LINK_CD = :LINK_CD ORDER BY "
                             "s.TANTO_CD, s.CLSS_CD");
        break;
    case 4:
    case 5:
    case 6: {
        // Departments, categories and goods groups differ only in table, key and name column, so
        // one statement pattern serves all three.
        const QString name = kind == 4   ? QStringLiteral("CLSS_NM")
                             : kind == 5 ? QStringLiteral("CSTM_CAT_NM")
                                         : QStringLiteral("GOODS_GR_NM");
        sql = QStringLiteral("SELECT s.%1 AS CODE, s.%2 AS NAME FROM %3 s INNER JOIN %4 L ON (s.%1 = L.%1) WHERE "
                             "L.LINK_CD = :LINK_CD ORDER BY s.%1")
                  .arg(k.LinkKey, name, k.Master, k.Link);
        break;
    }
    default: {
        // Goods keep their row without a group row or without stock
        // figures of the month (no stock amount then).
        const bool komi = DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("IS_DSP_STOCK_KOMI")) == 1;
        // The PROC_YM condition stands in the ON clause of the outer join. In the WHERE clause it
        // would drop goods that have no amounts row for the month.
        sql = QStringLiteral("SELECT S.GOODS_SEQ, S.GOODS_CD AS CODE, S.GOODS_NM AS NAME, S.IS_STOCK_SU, S.GOODS_GR, "
                             "S.GOODS_UNIT, S.GOODS_TYPE, S.GOODS_INI, G.GOODS_GR_NM, S.JI_STOCK_SU, "
                             "COALESCE(GA.%1, 0) AS STOCK_GAK FROM QB_GODSLINK L INNER JOIN QB_GODSMSTR S ON "
                             "(S.GOODS_SEQ = L.GOODS_SEQ) LEFT OUTER JOIN QB_GODSGRUP G ON (S.GOODS_GR = G.GOODS_GR) "
                             "LEFT OUTER JOIN QB_GODSAMNT GA ON (S.GOODS_SEQ = GA.GOODS_SEQ AND GA.PROC_YM = "
                             ":PROC_YM) WHERE L.LINK_CD = :LINK_CD ORDER BY S.GOODS_CD, S.GOODS_GR")
                  .arg(komi ? QStringLiteral("STOCK_GAK_KOMI") : QStringLiteral("STOCK_GAK_NUKI"));
        break;
    }
    }
    if (QBNippo::IsGoodsKind(kind)) {
        const int idx = NpProcIdx(LK_YYYYMMDD);
        const int ym = NpProcYm(LK_YYYYMMDD);
        // When the day falls in the month that Tougetu() names, the quantity comes from
        // JI_STOCK_SU of the goods master. For another month, or without DM_MOSINFO, the list of
        // monthly quantities is loaded instead.
        FIsTougetu = DM_MOSINFO && idx == DM_MOSINFO->Tougetu();
        if (!FIsTougetu)
            FillStockSuList(ym);
        SetStatement(sql);
        // Only the goods statement contains :PROC_YM, so it is set in this branch, while :LINK_CD
        // below exists in all of them.
        qryNippo->ParamByName(QStringLiteral("PROC_YM"))->SetAsInteger(ym);
    } else {
        SetStatement(sql);
    }
    qryNippo->ParamByName(QStringLiteral("LINK_CD"))->SetAsInteger(TLK_EXEINFO.LinkCd);
}

// Prepares the day's sums for one kind. The result has one row per key and trade type, so a key
// with sales and returns comes back in several rows, which the reader has to add up. The inner
// joins leave out keys that have no master row or lie outside the access group.
void TDMNippo::SetToDaySQL(int LK_Mode, int LK_YYYYMMDD)
{
    const int kind = QBNippo::Kind(LK_Mode);
    const bool sales = IsSalesMode(LK_Mode);
    const TNpKindSql k = NpKindSql(kind, sales);
    const QString code = QBNippo::IsGoodsKind(kind) ? QStringLiteral("s.GOODS_CD AS CODE, s.GOODS_GR")
                                                    : k.KeyCols + QStringLiteral(" AS CODE");
    // The first arg() call fills %1 to %9 in one pass and leaves %10 for the second call, which
    // puts in the line join. Renumbering the places would shift which text lands where.
    SetStatement(
        QStringLiteral("SELECT %1, m.TRADE_TYPE, SUM(m.TRD_SU) AS TRD_SU, SUM(m.KW_TRD_GAK - m.KW_CMTX_GAK) AS "
                       "KW_TRD_GAK, SUM(m.ARARI_GAK) AS ARARI_GAK FROM %2 d INNER JOIN %3 m ON (%10) INNER JOIN "
                       "%4 s ON (%5) INNER JOIN %6 L ON (L.%7 = s.%7) WHERE L.LINK_CD = "
                       ":LINK_CD AND d.IS_MUKO = 0 AND d.TRD_YMD = :YMD AND m.TRADE_TYPE IN (%8) GROUP BY m.TRADE_TYPE, "
                       "%9 ORDER BY %9")
            .arg(code, sales ? QStringLiteral("QB_URDENPYO") : QStringLiteral("QB_SIDENPYO"),
                 sales ? QStringLiteral("QB_URMEISAI") : QStringLiteral("QB_SIMEISAI"), k.Master, k.DayJoin, k.Link,
                 k.LinkKey, sales ? kNpSalesTypes : kNpPurchaseTypes, k.KeyCols)
            .arg(kNpLineJoin));
    qryNippo->ParamByName(QStringLiteral("LINK_CD"))->SetAsInteger(TLK_EXEINFO.LinkCd);
    qryNippo->ParamByName(QStringLiteral("YMD"))->SetAsInteger(LK_YYYYMMDD);
}

// Prepares the month totals for one kind from QB_MOTHAMNT, one row per key. That table holds both
// sides, so :SIDE must select sales (1) or purchases (0); the day's statement gets the same effect
// from its choice of slip tables.
void TDMNippo::SetMonthSQL(int LK_Mode, int LK_YYYYMMDD)
{
    const int kind = QBNippo::Kind(LK_Mode);
    const bool sales = IsSalesMode(LK_Mode);
    const TNpKindSql k = NpKindSql(kind, sales);
    const QString code = QBNippo::IsGoodsKind(kind) ? QStringLiteral("s.GOODS_CD AS CODE, s.GOODS_GR")
                                                    : k.KeyCols + QStringLiteral(" AS CODE");
    SetStatement(QStringLiteral("SELECT %1, SUM(m.JUN_SU) AS JUN_SU, SUM(m.JUN_GAK) AS JUN_GAK, SUM(m.NM_GAK) AS NM_GAK, "
                                "SUM(m.NE_GAK) AS NE_GAK, SUM(m.MO_GAK) AS MO_GAK, SUM(m.MO_SU) AS MO_SU, "
                                "SUM(m.ARARI_GAK) AS ARARI_GAK FROM QB_MOTHAMNT m INNER JOIN %2 s ON (m.%3 = s.%3) "
                                "INNER JOIN %4 L ON (L.%5 = s.%5) WHERE L.LINK_CD = :LINK_CD AND m.PROC_YM = :PROC_YM "
                                "AND m.IS_TOKUISAKI = :SIDE GROUP BY %6 ORDER BY %6")
                     .arg(code, k.Master, k.MonthKey, k.Link, k.LinkKey, k.KeyCols));
    qryNippo->ParamByName(QStringLiteral("LINK_CD"))->SetAsInteger(TLK_EXEINFO.LinkCd);
    qryNippo->ParamByName(QStringLiteral("PROC_YM"))->SetAsInteger(NpProcYm(LK_YYYYMMDD));
    qryNippo->ParamByName(QStringLiteral("SIDE"))->SetAsInteger(sales ? 1 : 0);
}

// Reads the day once for all kinds: the sums are grouped by every column that some kind joins on.
// No master or link table is joined, so the access group is not applied here but later, in
// AddSharedRows. Load reads the columns by position, so their order must not change on one side
// alone.
void TDMNippo::SetDayLinesSQL(bool Sales, int LK_YYYYMMDD)
{
    SetStatement(QStringLiteral("SELECT d.CSTM_CD, d.TANTO_CD, d.CLSS_CD, d.CSTM_CAT, m.GOODS_SEQ, m.GOODS_GR, "
                                "m.TRADE_TYPE, SUM(m.TRD_SU), SUM(m.KW_TRD_GAK - m.KW_CMTX_GAK), SUM(m.ARARI_GAK) "
                                "FROM %1 d INNER JOIN %2 m ON (%4) WHERE d.IS_MUKO = 0 AND "
                                "d.TRD_YMD = :YMD AND m.TRADE_TYPE IN (%3) GROUP BY d.CSTM_CD, d.TANTO_CD, "
                                "d.CLSS_CD, d.CSTM_CAT, m.GOODS_SEQ, m.GOODS_GR, m.TRADE_TYPE")
                     .arg(Sales ? QStringLiteral("QB_URDENPYO") : QStringLiteral("QB_SIDENPYO"),
                          Sales ? QStringLiteral("QB_URMEISAI") : QStringLiteral("QB_SIMEISAI"),
                          Sales ? kNpSalesTypes : kNpPurchaseTypes, kNpLineJoin));
    qryNippo->ParamByName(QStringLiteral("YMD"))->SetAsInteger(LK_YYYYMMDD);
}

// The month's counterpart of SetDayLinesSQL, again without the access group and read by position.
// The rows come ungrouped; AddSharedRows adds up those that fall on the same key.
void TDMNippo::SetMonthLinesSQL(bool Sales, int LK_YYYYMMDD)
{
    SetStatement(QStringLiteral("SELECT m.CSTM_CD, m.TANTO_CD, m.CLSS_CD, m.CSTM_CAT, m.GOODS_SEQ, m.GOODS_GR, "
                                "m.JUN_SU, m.JUN_GAK, m.NM_GAK, m.NE_GAK, m.MO_GAK, m.MO_SU, m.ARARI_GAK FROM "
                                "QB_MOTHAMNT m WHERE m.PROC_YM = :PROC_YM AND m.IS_TOKUISAKI = :SIDE"));
    qryNippo->ParamByName(QStringLiteral("PROC_YM"))->SetAsInteger(NpProcYm(LK_YYYYMMDD));
    qryNippo->ParamByName(QStringLiteral("SIDE"))->SetAsInteger(Sales ? 1 : 0);
}

// ---- the shared day rows -------------------------------------------------------

bool TNippoDayRows::Serves(int Mode, int Ymd) const
{
    // The kind is not compared, because the rows carry the join columns of every kind. Partner,
    // staff and goods reports of one day and side can thus use the same rows.
    return Ymd == FYmd && IsSalesMode(Mode) == FSales;
}

// Reads both row sets on the first call and does nothing on later ones. It uses Dm.qryNippo, so
// the caller must be done with any result open there.
void TNippoDayRows::Load(TDMNippo& Dm)
{
    if (FLoaded)
        return;
    FDay.clear();
    FMonth.clear();
    // A key that is NULL joins no master row: -1 matches none of them.
    auto key = [](const TFDFetchedRow& R, int Col) { return R.IsNull(Col) ? -1 : FDRowInteger(R, Col); };
    // The initialisers below follow the column order of the two statements, with columns 0 to 5 as
    // the join keys.
    Dm.SetDayLinesSQL(FSales, FYmd);
    Dm.qryNippo->ForEachRow([&](const TFDFetchedRow& R) {
        FDay.append({key(R, 0), key(R, 1), key(R, 2), key(R, 3), key(R, 4), key(R, 5), FDRowInteger(R, 6),
                     FDRowCurrency(R, 7), FDRowCurrency(R, 8), FDRowCurrency(R, 9)});
    });
    Dm.SetMonthLinesSQL(FSales, FYmd);
    Dm.qryNippo->ForEachRow([&](const TFDFetchedRow& R) {
        FMonth.append({key(R, 0), key(R, 1), key(R, 2), key(R, 3), key(R, 4), key(R, 5), FDRowCurrency(R, 6),
                       FDRowCurrency(R, 7), FDRowCurrency(R, 8), FDRowCurrency(R, 9), FDRowCurrency(R, 10),
                       FDRowCurrency(R, 11), FDRowCurrency(R, 12)});
    });
    // Set only after both reads. If one of them throws, the next call clears the lists and starts
    // again instead of using half of the rows.
    FLoaded = true;
}

// Takes a copy, so the caller may go on to change its own list, as BuildNippoList does when it
// clears the group names.
void TNippoDayRows::KeepGoodsRows(const TNippoList& Rows)
{
    FGoods = Rows;
    FGoodsKept = true;
}

// ---- building and listing ------------------------------------------------------

namespace QBNippo {

int Kind(int Mode)
{
    return ReportSubMode(Mode);
}

// Kinds 2 and 7 list the same goods rows. They part only in the listing: 2 filters by goods code,
// 7 by goods group with optional group subtotals.
bool IsGoodsKind(int Kind)
{
    return Kind == 2 || Kind == 7;
}

// The code that stands for "no key" in a kind's master. ListNippoRows compares it as text and
// moves the row bearing it into the others row, so the number of digits matters: six for partners
// and staff, three for the remaining numeric kinds.
QString NoneCode(int Kind)
{
    if (IsGoodsKind(Kind))
        return QString(16, QChar(0xFF9F));
    return Kind == 1 || Kind == 3 ? QStringLiteral("999999") : QStringLiteral("999");
}

TNippoRowRec EmptyRow()
{
    TNippoRowRec r;
    // Clears the fixed texts, flags and codes in one go; the amounts then get a proper Currency
    // zero by assignment.
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    for (TNpFig f : kNpAmounts)
        r.*f = Currency();
    return r;
}

// Numeric kinds compare by value, so "12" and "000012" are the same key. Goods codes compare
// character by character, which puts "10" before "9". Both arguments must be zero-ended or hold 17
// characters, since the text loop reads up to that many.
int CompareCodes(int Kind, const char16_t* A, const char16_t* B)
{
    if (NpNumericKind(Kind)) {
        const qint64 a = NpCodeNumber(A);
        const qint64 b = NpCodeNumber(B);
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    for (int i = 0; i < 17; ++i) {
        if (A[i] != B[i])
            return A[i] < B[i] ? -1 : 1;
        if (A[i] == 0)
            break;
    }
    return 0;
}

// Tests the figures as they stand, so amounts that cancelled out, such as 500 and -500, count as
// none.
bool HasAmounts(const TNippoRowRec& Row)
{
    for (TNpFig f : kNpAmounts)
        if (Row.*f != Currency())
            return true;
    return false;
}

// Adds a row into a sum row. The higher Mark wins, so a sum is marked as traded once any of its
// rows was; for texts the last one that is not empty wins.
void AddNippoRow(TNippoRowRec& Acc, const TNippoRowRec& Row)
{
    Acc.Mark = std::max(Acc.Mark, Row.Mark);
    Acc.SubCode = std::max(Acc.SubCode, Row.SubCode);
    NpTakeText(Acc.Name, Row.Name);
    NpTakeText(Acc.Initial, Row.Initial);
    NpTakeText(Acc.GoodsType, Row.GoodsType);
    NpTakeText(Acc.GoodsUnit, Row.GoodsUnit);
    NpTakeText(Acc.BranchName, Row.BranchName);
    Acc.IsStock = Acc.IsStock || Row.IsStock;
    for (TNpFig f : kNpAmounts)
        Acc.*f += Row.*f;
}

namespace {

// The row of Code in the code-sorted list, made when missing.
TNippoRowRec& RowOfCode(TNippoList& List, int Kind, const QString& Code, int GoodsGr)
{
    // List must be in CompareCodes order, and inserting at the found position keeps it so. The
    // returned reference holds only until the next call, because an insertion may move the rows.
    char16_t key[17];
    StrToFixed(key, 16, Code);
    auto it = std::lower_bound(List.begin(), List.end(), key, [Kind](const TNippoRowRec& R, const char16_t* K) {
        return CompareCodes(Kind, R.Code, K) < 0;
    });
    if (it != List.end() && CompareCodes(Kind, it->Code, key) == 0)
        return *it;
    TNippoRowRec r = EmptyRow();
    std::memcpy(r.Code, key, sizeof r.Code);
    // The group is stored only in a row made here; a row found in the list keeps the one from its
    // master.
    if (IsGoodsKind(Kind))
        r.SubCode = GoodsGr;
    return *List.insert(it, r);
}

// A row of the day's lines (one trade type) added to its key.
void AddDayFigures(TNippoRowRec& R, int TradeType, Currency Su, Currency Gak, Currency Arari)
{
    // Marks the key as traded on the day, which is what the filter in ListNippoRows looks at.
    // AddMonthFigures leaves Mark alone, so a key with month figures only still counts as having
    // no trade.
    R.Mark = 1;
    // The last two digits give the group: 101, 201 and 501 all become 1. Discounts and returns are
    // expected with negative amounts but returns with a positive quantity. Example: 10 pieces for
    // 1000, a discount of -50 and a return of 2 pieces for -200 give gross 10 / 1000, discount 50,
    // return 2 / 200 and net 8 / 750.
    const int t = TradeType % 100;
    if (t >= 1 && t <= 3) {
        R.TodayGrossSu += Su;
        R.TodayGrossGak += Gak;
        R.TodayNetSu += Su;
        R.TodayNetGak += Gak;
    } else if (t == 10) {
        R.TodayDiscountGak -= Gak;
        R.TodayDiscRetGak -= Gak;
        R.TodayNetGak += Gak;
    } else if (t == 20) {
        R.TodayReturnSu += Su;
        R.TodayReturnGak -= Gak;
        R.TodayDiscRetGak -= Gak;
        R.TodayNetSu -= Su;
        R.TodayNetGak += Gak;
    }
    R.TodayProfitGak += Arari;
}

// A month totals row added to its key.
void AddMonthFigures(TNippoRowRec& R, Currency JunSu, Currency MoSu, Currency Jun, Currency Nm, Currency Ne,
                     Currency Mo, Currency Arari)
{
    // The stored JUN figures are already net, so gross is rebuilt by adding back what was taken
    // off. With JunSu 8, MoSu 2, Jun 750 and Nm 250 the gross becomes 10 pieces and 1000. Nm
    // covers discounts and returns together, while Ne and Mo hold them singly.
    R.MonthGrossSu += JunSu + MoSu;
    R.MonthGrossGak += Jun + Nm;
    R.MonthReturnSu += MoSu;
    R.MonthReturnGak += Mo;
    R.MonthDiscountGak += Ne;
    R.MonthDiscRetGak += Nm;
    R.MonthNetSu += JunSu;
    R.MonthNetGak += Jun;
    R.MonthProfitGak += Arari;
}

// The column by which a kind's statements join its key master: the
// partner, staff member, department and category of the slip, the goods
// group of the line, the goods of the line.
template <class TLine>
int JoinKey(int Kind, const TLine& L)
{
    // The result must be the same kind of number that BuildNippoList puts into its join keys:
    // GOODS_SEQ for goods, the code itself otherwise.
    switch (Kind) {
    case 1: return L.Cstm;
    case 3: return L.Tanto;
    case 4: return L.Clss;
    case 5: return L.Cat;
    case 6: return L.GoodsGr;
    default: return L.GoodsSeq;
    }
}

// The shared rows added to the master rows of List (Keys[i] the join key
// of List[i]; codes and keys are unique in their masters): a row whose key
// is no master row of the access group is left out, as the inner joins of
// the statements leave it out.
void AddSharedRows(TNippoList& List, int Kind, const QList<int>& Keys, const TNippoDayRows& Rows)
{
    // Maps each join key to its row position, so every shared line finds its row without a search.
    // The positions stay valid because no row is added or removed here.
    QHash<int, int> at;
    at.reserve(Keys.size());
    for (int i = 0; i < Keys.size(); ++i)
        at.insert(Keys.at(i), i);
    for (const TNippoDayLine& l : Rows.Day()) {
        auto it = at.constFind(JoinKey(Kind, l));
        if (it != at.constEnd())
            AddDayFigures(List[*it], l.TradeType, l.Su, l.Gak, l.Arari);
    }
    for (const TNippoMonthLine& l : Rows.Month()) {
        auto it = at.constFind(JoinKey(Kind, l));
        if (it != at.constEnd())
            AddMonthFigures(List[*it], l.JunSu, l.MoSu, l.Jun, l.Nm, l.Ne, l.Mo, l.Arari);
    }
}

} // namespace

// Fills List with one row per key in code order, carrying master texts, stock, day and month
// figures. Shared may be null or belong to another day or side; then the kind's own day and month
// statements run. With fitting shared rows only the master is read, and for goods kept from an
// earlier report not even that.
void BuildNippoList(TDMNippo& Dm, int Mode, int Ymd, bool WithSubNames, TNippoList& List, TNippoDayRows* Shared)
{
    List.clear();
    const int kind = Kind(Mode);
    const bool goods = IsGoodsKind(kind);
    const bool shared = Shared && Shared->Serves(Mode, Ymd);
    // The goods rows of a batch are built once, with the group names; the
    // report that prints none leaves them out.
    auto dropSubNames = [&List, WithSubNames] {
        if (!WithSubNames)
            for (TNippoRowRec& r : List)
                std::memset(r.SubName, 0, sizeof r.SubName);
    };
    if (shared && goods && Shared->GoodsRows()) {
        List = *Shared->GoodsRows();
        dropSubNames();
        return;
    }
    // The first goods report of a batch reads the group names even if it prints none, because a
    // later report may take the kept rows and need them.
    const bool subNames = WithSubNames || (shared && goods);
    TFDQuery* q = Dm.qryNippo;
    // The join key of each master row (the rows from the shared pass find
    // their key by it).
    QList<int> keys;
    // 1. The key master.
    {
        // Must come before the loop not only for the statement: it also decides IsTougetu and
        // loads the quantities that Get_StockSu returns.
        Dm.SetMasterSQL(Mode, Ymd);
        TNpCloser closer{q};
        q->Open();
        auto fld = [q](const char* N) { return q->FieldByName(QLatin1String(N)); };
        TField* fCode = fld("CODE");
        TField* fName = fld("NAME");
        // Columns that the kind's statement does not select stay null here. Each is used below
        // only under the same condition, so a new field needs both places to agree.
        TField* fIni = kind == 1 ? fld("INITIAL_WORD") : goods ? fld("GOODS_INI") : nullptr;
        TField* fBranch = kind == 1 ? fld("BRANCH_NM") : nullptr;
        TField* fTanto = kind == 1 ? fld("TANTO_CD") : nullptr;
        TField* fTantoNm = kind == 1 ? fld("TANTO_NM") : nullptr;
        TField* fClss = kind == 3 ? fld("CLSS_CD") : nullptr;
        TField* fSeq = goods ? fld("GOODS_SEQ") : nullptr;
        TField* fStock = goods ? fld("IS_STOCK_SU") : nullptr;
        TField* fGr = goods ? fld("GOODS_GR") : nullptr;
        TField* fUnit = goods ? fld("GOODS_UNIT") : nullptr;
        TField* fType = goods ? fld("GOODS_TYPE") : nullptr;
        TField* fGrNm = goods ? fld("GOODS_GR_NM") : nullptr;
        TField* fJi = goods ? fld("JI_STOCK_SU") : nullptr;
        TField* fGak = goods ? fld("STOCK_GAK") : nullptr;
        for (; !q->Eof(); q->Next()) {
            TNippoRowRec r = EmptyRow();
            StrToFixed(r.Code, 16, fCode->GetAsString());
            StrToFixed(r.Name, 40, fName->GetAsString());
            if (fIni)
                StrToFixed(r.Initial, 2, fIni->GetAsString());
            if (kind == 1) {
                StrToFixed(r.BranchName, 32, fBranch->GetAsString());
                r.SubCode = fTanto->GetAsInteger();
                if (subNames)
                    StrToFixed(r.SubName, 24, fTantoNm->GetAsString());
            } else if (kind == 3) {
                r.SubCode = fClss->GetAsInteger();
            } else if (goods) {
                StrToFixed(r.GoodsType, 20, fType->GetAsString());
                StrToFixed(r.GoodsUnit, 6, fUnit->GetAsString());
                r.SubCode = fGr->GetAsInteger();
                if (subNames)
                    StrToFixed(r.SubName, 24, fGrNm->GetAsString());
                // Goods with another IS_STOCK_SU value keep zero stock and IsStock false, even if
                // the month has an amount for them.
                if (fStock->GetAsInteger() == 1) {
                    r.IsStock = true;
                    r.StockSu = Dm.IsTougetu() ? fJi->GetAsCurrency() : Dm.Get_StockSu(fSeq->GetAsInteger());
                    r.StockGak = fGak->GetAsCurrency();
                }
            }
            List << r;
            // Added for every row together with List, so that index i means the same key in both.
            keys << (goods ? fSeq->GetAsInteger() : fCode->GetAsInteger());
        }
    }
    // Sorted by code, the join keys moved along with their rows.
    {
        // The database sorts by its own rules, which may differ from CompareCodes, and RowOfCode
        // depends on the latter. Sorting positions instead of rows lets both lists follow: codes
        // B, A with keys 7, 9 give the order 1, 0 and so the keys 9, 7.
        QList<int> order(List.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&List, kind](int A, int B) {
            return CompareCodes(kind, List.at(A).Code, List.at(B).Code) < 0;
        });
        TNippoList sorted;
        QList<int> sortedKeys;
        sorted.reserve(List.size());
        sortedKeys.reserve(List.size());
        for (int i : order) {
            sorted << List.at(i);
            sortedKeys << keys.at(i);
        }
        List = std::move(sorted);
        keys = std::move(sortedKeys);
    }
    if (shared) {
        // The master result is closed by now, which Load needs because it sets new statements on
        // the same query.
        Shared->Load(Dm);
        AddSharedRows(List, kind, keys, *Shared);
        if (goods) {
            // Kept before the names are dropped; the other way round, later reports would get
            // goods without group names.
            Shared->KeepGoodsRows(List);
            dropSubNames();
        }
        return;
    }
    // 2. The lines of the day.
    {
        Dm.SetToDaySQL(Mode, Ymd);
        TNpCloser closer{q};
        q->Open();
        TField* fCode = q->FieldByName(QStringLiteral("CODE"));
        TField* fGr = goods ? q->FieldByName(QStringLiteral("GOODS_GR")) : nullptr;
        TField* fType = q->FieldByName(QStringLiteral("TRADE_TYPE"));
        TField* fSu = q->FieldByName(QStringLiteral("TRD_SU"));
        TField* fGak = q->FieldByName(QStringLiteral("KW_TRD_GAK"));
        TField* fArari = q->FieldByName(QStringLiteral("ARARI_GAK"));
        for (; !q->Eof(); q->Next()) {
            // A key missing from the master list gets a row of its own here, with code and figures
            // but no name. The reference is used up before the next pass can insert another row.
            TNippoRowRec& r = RowOfCode(List, kind, fCode->GetAsString(), fGr ? fGr->GetAsInteger() : 0);
            AddDayFigures(r, fType->GetAsInteger(), fSu->GetAsCurrency(), fGak->GetAsCurrency(),
                          fArari->GetAsCurrency());
        }
    }
    // 3. The month totals.
    {
        // List is still in code order after the day's rows, so the month rows find their keys by
        // the same search, including those the day added.
        Dm.SetMonthSQL(Mode, Ymd);
        TNpCloser closer{q};
        q->Open();
        TField* fCode = q->FieldByName(QStringLiteral("CODE"));
        TField* fGr = goods ? q->FieldByName(QStringLiteral("GOODS_GR")) : nullptr;
        TField* fJunSu = q->FieldByName(QStringLiteral("JUN_SU"));
        TField* fJun = q->FieldByName(QStringLiteral("JUN_GAK"));
        TField* fNm = q->FieldByName(QStringLiteral("NM_GAK"));
        TField* fNe = q->FieldByName(QStringLiteral("NE_GAK"));
        TField* fMo = q->FieldByName(QStringLiteral("MO_GAK"));
        TField* fMoSu = q->FieldByName(QStringLiteral("MO_SU"));
        TField* fArari = q->FieldByName(QStringLiteral("ARARI_GAK"));
        for (; !q->Eof(); q->Next()) {
            TNippoRowRec& r = RowOfCode(List, kind, fCode->GetAsString(), fGr ? fGr->GetAsInteger() : 0);
            AddMonthFigures(r, fJunSu->GetAsCurrency(), fMoSu->GetAsCurrency(), fJun->GetAsCurrency(),
                            fNm->GetAsCurrency(), fNe->GetAsCurrency(), fMo->GetAsCurrency(), fArari->GetAsCurrency());
        }
    }
}

// Sorts by code or by initials. The comparison must answer false for equal rows in both
// directions, hence c > 0 for descending and not the negation of c < 0.
void SortNippoList(TNippoList& List, int Mode, const TAPNippoRec& Cond, bool ByGroup)
{
    const int kind = Kind(Mode);
    const bool ascend = Cond.AscendSort;
    const bool initial = Cond.SortMode == nsmInitial;
    std::stable_sort(List.begin(), List.end(), [&](const TNippoRowRec& A, const TNippoRowRec& B) {
        // Groups run in ascending order whatever the chosen direction is, and the direction
        // applies only inside a group.
        if (ByGroup && A.SubCode != B.SubCode)
            return A.SubCode < B.SubCode;
        int c = 0;
        if (initial) {
            for (int i = 0; i < 3 && c == 0; ++i)
                if (A.Initial[i] != B.Initial[i])
                    c = A.Initial[i] < B.Initial[i] ? -1 : 1;
            // Equal initials always fall back to ascending code. In descending order the rows A/1,
            // B/2, B/3 become B/2, B/3, A/1.
            if (c == 0)
                return CompareCodes(kind, A.Code, B.Code) < 0;
        } else {
            c = CompareCodes(kind, A.Code, B.Code);
        }
        return ascend ? c < 0 : c > 0;
    });
}

QString OthersCaption(int Mode, int Count, bool Printed, const QString& CatNm)
{
    const int kind = Kind(Mode);
    QString word;
    QString unit = QStringLiteral("件");
    switch (kind) {
    case 1: word = IsSalesMode(Mode) ? QStringLiteral("得意先") : QStringLiteral("仕入先"); break;
    case 2:
    case 7:
        word = QStringLiteral("商品");
        if (Printed)
            unit = QStringLiteral("点");
        break;
    case 3: word = QStringLiteral("担当者"); break;
    case 4: word = QStringLiteral("部門"); break;
    case 5: word = CatNm; break;
    default: word = QStringLiteral("商品組"); break;
    }
    QString t = (Printed ? QString() : QString(5, QLatin1Char(' '))) + QStringLiteral("その他の") + word;
    // The count is padded to four places, so 7 appears as "(   7件)". A count of 0 is left out;
    // that happens when only the row with the none code went into the others.
    if (Count > 0)
        t += QStringLiteral("(") + QString::asprintf("%4d", Count) + unit + QStringLiteral(")");
    return t.left(40);
}

QString SortCaption(int Mode, TNippoSortMode SortMode, const QString& CatNm)
{
    // The order by initials has one caption for every kind, so it is answered before the kind is
    // looked at.
    if (SortMode == nsmInitial)
        return QStringLiteral("頭文字順");
    switch (Kind(Mode)) {
    case 1: return IsSalesMode(Mode) ? QStringLiteral("得意先コード順") : QStringLiteral("仕入先コード順");
    case 2:
    case 7: return QStringLiteral("商品コード順");
    case 3: return QStringLiteral("担当者コード順");
    case 4: return QStringLiteral("部門コード順");
    case 5: return CatNm + QStringLiteral("コード順");
    default: return QStringLiteral("商品組コード順");
    }
}

namespace {

// Both bounds are inclusive and an empty one is open. With start "000010" and no end, code 9 is
// out and 10 is in. Kind 2 compares the code as text, kind 7 compares the goods group in SubCode,
// and the rest compare the code by value.
bool NpOutOfRange(int Kind, const TNippoRowRec& R, const QString& St, const QString& Ed)
{
    if (St.isEmpty() && Ed.isEmpty())
        return false;
    if (Kind == 2) {
        const QString c = FixedToStr(R.Code);
        return (!St.isEmpty() && c < St) || (!Ed.isEmpty() && c > Ed);
    }
    const qint64 v = Kind == 7 ? R.SubCode : NpCodeNumber(R.Code);
    return (!St.isEmpty() && v < St.toLongLong()) || (!Ed.isEmpty() && v > Ed.toLongLong());
}

void NpSetCaption(TNippoRowRec& R, const QString& Caption)
{
    // A sum row has no code of its own, so the field is emptied; only the caption identifies it.
    std::memset(R.Code, 0, sizeof R.Code);
    StrToFixed(R.Name, 40, Caption.left(40));
}

} // namespace

// Turns built rows into the final list: kept rows, then subtotal, others and total. Each row is
// added to exactly one of sub and others, and the total is their sum, so the filters change which
// rows are shown but never the total.
void ListNippoRows(TNippoList& List, int Mode, const TAPNippoRec& Cond, bool Printed, const QString& CatNm)
{
    const int kind = Kind(Mode);
    const bool groups = Printed && kind == 7 && Cond.GroupVisible;
    // With groups the rows must be ordered by SubCode first, since the loop below detects a new
    // group by a change of SubCode between neighbours.
    SortNippoList(List, Mode, Cond, groups);
    const QString none = NoneCode(kind);
    const QString st = FixedToStr(Cond.CodeStart).trimmed();
    const QString ed = FixedToStr(Cond.CodeEnd).trimmed();
    TNippoRowRec sub = EmptyRow();
    TNippoRowRec others = EmptyRow();
    TNippoRowRec group = EmptyRow();
    int moved = 0;
    bool anyKept = false;
    bool groupKept = false;
    bool groupChanged = false;
    int lastGroupSub = -1;
    int curGroup = 0;
    TNippoList out;
    out.reserve(List.size() + 4);
    // Appends the subtotal of the running group and starts an empty one. The given Mark replaces
    // the summed one: -1 for a subtotal with another group after it, 0 for the last.
    auto closeGroup = [&](int Mark) {
        TNippoRowRec g = group;
        NpSetCaption(g, QStringLiteral("商品組　小計"));
        g.Mark = Mark;
        lastGroupSub = static_cast<int>(out.size());
        out << g;
        group = EmptyRow();
        groupKept = false;
    };
    for (int i = 0; i < List.size(); ++i) {
        const TNippoRowRec& r = List.at(i);
        // Checked before any row is skipped, so that the group change is noticed even when the
        // first row of the new group is filtered out. A group whose rows were all moved away gets
        // no subtotal.
        if (groups && i > 0 && r.SubCode != curGroup) {
            groupChanged = true;
            if (groupKept)
                closeGroup(-1);
        }
        curGroup = r.SubCode;
        // Goes to the others without counting in moved, so this row alone brings up the others
        // line only if it has amounts.
        if (FixedToStr(r.Code) == none) {
            AddNippoRow(others, r);
            continue;
        }
        // When NoTradeVisible is set, keys without a line on the day are moved to the others, even
        // if they have month figures or stock.
        if (NpOutOfRange(kind, r, st, ed) || (Cond.NoTradeVisible && r.Mark == 0)) {
            AddNippoRow(others, r);
            ++moved;
            continue;
        }
        out << r;
        AddNippoRow(sub, r);
        anyKept = true;
        if (groups) {
            AddNippoRow(group, r);
            groupKept = true;
        }
    }
    if (groups && groupKept)
        closeGroup(0);
    // Covers a last group without any kept row. If group 1 is kept and group 2 wholly filtered
    // out, the subtotal of group 1 was written with -1 at the change; as it turned out to be the
    // last, it gets 0 here.
    if (groups && groupChanged && lastGroupSub >= 0 && out.at(lastGroupSub).Mark == -1)
        out[lastGroupSub].Mark = 0;
    // The count matters as well: rows moved without any amounts still show up as a line with their
    // number.
    const bool hasOthers = HasAmounts(others) || moved > 0;
    TNippoRowRec total = EmptyRow();
    AddNippoRow(total, sub);
    AddNippoRow(total, others);
    const QString blank5 = Printed ? QString() : QString(5, QLatin1Char(' '));
    // Without others the subtotal would equal the total, and without kept rows it would be zero,
    // so it appears only when both parts exist.
    if (hasOthers && anyKept) {
        NpSetCaption(sub, blank5 + QStringLiteral("小　　計"));
        out << sub;
    }
    if (hasOthers) {
        NpSetCaption(others, OthersCaption(Mode, moved, Printed, CatNm));
        out << others;
    }
    // If nothing was kept and there are no others, the list ends up empty, without a total of
    // zeros.
    if (hasOthers || anyKept) {
        NpSetCaption(total, blank5 + QStringLiteral("合　　計"));
        if (Printed)
            total.Mark = -1;
        out << total;
    }
    List = out;
}

// Brings a stored code bound into the form of its kind. Goods codes of kind 2 are taken as they
// are, up to 16 characters. For the others "12" becomes "000012" for partners and staff and "012"
// otherwise; text that is no number, or a negative one, becomes empty and thus an open bound.
QString FormatRememberedCode(int Kind, const QString& Code)
{
    const QString c = Code.trimmed();
    if (c.isEmpty() || Kind == 2)
        return Kind == 2 ? Code.left(16) : QString();
    bool ok = false;
    const int v = c.toInt(&ok);
    if (!ok || v < 0)
        return QString();
    return Kind == 1 || Kind == 3 ? QString::asprintf("%.6d", v) : QString::asprintf("%.3d", v);
}

void ReadNippoConditions(const QString& Section, int Mode, TAPNippoRec& Rec)
{
    // Sets the defaults of the mode first; the DecimalFormat default below is taken from the
    // record, so this call has to stay ahead of it.
    InitAPNippoRec(Rec, Mode);
    auto num = [&Section](const char* Key, int Default) {
        bool ok = false;
        const int v = ReadCompanyIni(Section, QLatin1String(Key)).trimmed().toInt(&ok);
        // A missing or unreadable entry gives the default, so a damaged ini value does not stop
        // the report.
        return ok ? v : Default;
    };
    Rec.GroupVisible = num("GroupVisible", 0) != 0;
    Rec.SortMode = num("SortMode", 0) == 1 ? nsmInitial : nsmCode;
    Rec.AscendSort = num("AscendSort", 1) != 0;
    Rec.NoTradeVisible = num("NoTradeVisible", 1) != 0;
    // Limited to 0 to 4 before the cast, so a stray number in the ini cannot produce a value
    // outside that range.
    Rec.DecimalFormat = static_cast<TDecimalFormat>(std::clamp(num("DecimalFormat", Rec.DecimalFormat), 0, 4));
    const int kind = Kind(Mode);
    // Uses the kind of the current mode, so a bound stored in another form is padded or emptied
    // before NpOutOfRange gets to see it.
    StrToFixed(Rec.CodeStart, 16, FormatRememberedCode(kind, ReadCompanyIni(Section, QStringLiteral("CodeStart"))));
    StrToFixed(Rec.CodeEnd, 16, FormatRememberedCode(kind, ReadCompanyIni(Section, QStringLiteral("CodeEnd"))));
}

void WriteNippoConditions(const QString& Section, const TAPNippoRec& Rec)
{
    // The key names must stay the same as in ReadNippoConditions; a key renamed on one side alone
    // would be read back as its default. Flags are stored as 1 and 0, matching the test against 0
    // there.
    auto put = [&Section](const char* Key, const QString& V) { WriteCompanyIni(Section, QLatin1String(Key), V); };
    put("GroupVisible", QString::number(Rec.GroupVisible ? 1 : 0));
    put("CodeStart", FixedToStr(Rec.CodeStart));
    put("CodeEnd", FixedToStr(Rec.CodeEnd));
    put("SortMode", QString::number(static_cast<int>(Rec.SortMode)));
    put("AscendSort", QString::number(Rec.AscendSort ? 1 : 0));
    put("NoTradeVisible", QString::number(Rec.NoTradeVisible ? 1 : 0));
    put("DecimalFormat", QString::number(static_cast<int>(Rec.DecimalFormat)));
}

} // namespace QBNippo
