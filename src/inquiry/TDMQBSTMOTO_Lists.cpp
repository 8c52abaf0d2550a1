// TDMQBSTMOTO: the slip and line lists of one partner's ledger with their
// texts, the opening balance and the running balance.
#include "inquiry/TDMQBSTMOTO.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FDRowReader.h"
#include "platform/vcl/FormatFloat.h"
#include "shell/QBPrintState.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"
#include "util/ssStrUtils.h"
#include "util/ssWareki.h"

#include <QDate>
#include <QHash>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Maps a date to the year and month of its processing month as DM_MOSINFO keeps it, which need not
// be the calendar month. Without DM_MOSINFO, or for a date of zero or less, it falls back to the
// plain division: 20240315 gives 202403.
int MotoProcYm(int Ymd)
{
    if (!DM_MOSINFO || Ymd <= 0)
        return Ymd / 100;
    return DM_MOSINFO->AsInteger(DM_MOSINFO->DateToProcIdx(Ymd), QStringLiteral("PROC_YM"));
}

// Gives six blanks, not an empty text, for a date that is zero, negative or not in the calendar,
// so the text keeps its width.
QString MotoEraYmd6(int Ymd)
{
    const QDate d(Ymd / 10000, Ymd / 100 % 100, Ymd % 100);
    if (Ymd <= 0 || !d.isValid())
        return QStringLiteral("      ");
    // The calendar check above does not cover what the encoding or the era formatting may reject,
    // so a standard exception from either also ends in blanks and one odd date cannot stop a whole
    // list.
    try {
        return FormatWareki(QStringLiteral("eemmdd"), EncodeDateChecked(d.year(), d.month(), d.day()));
    } catch (const std::exception&) {
        return QStringLiteral("      ");
    }
}

// Trade types whose amounts change sign when the line stands on the debit side. The credit side
// has its own set, so FillLineRecord must pick the function by the line's side: type 610 is
// negated as a debit but not as a credit.
bool MotoReversedDebit(int T)
{
    return T == 610 || T == 620 || T == 510 || T == 520;
}

bool MotoReversedCredit(int T)
{
    return T == 210 || T == 220 || T == 110 || T == 120;
}

// Trade types for which FillLineRecord leaves unit, quantity and price blank.
bool MotoNoQuantity(int T)
{
    switch (T) {
    case 110: case 130: case 210: case 230: case 290: case 510: case 530: case 610: case 630: case 690:
        return true;
    default:
        return false;
    }
}

// The mark put before an item name when cash and credit slips share a ledger. Kinds without a mark
// give a null text, so adding the result to a name changes nothing.
QString MotoKindMark(int Kind)
{
    switch (Kind) {
    case 1: return QStringLiteral("(現売)");
    case 2: return QStringLiteral("(掛売)");
    case 4: return QStringLiteral("(入金)");
    case 5: return QStringLiteral("(現仕)");
    case 6: return QStringLiteral("(掛仕)");
    case 8: return QStringLiteral("(支払)");
    default: return QString();
    }
}

} // namespace

namespace {

// The text Make gives for Digits and Value, made again only when they
// differ from the last ones asked of Last.
template <class TLast, class TMake>
const QString& MotoLastText(TLast& Last, int Digits, double Value, const TMake& Make)
{
    // Made is tested first because a fresh entry holds 0 digits and value 0: without it, a first
    // request for exactly those would return the empty text. The reference returned stays good
    // only until the next call with the same Last.
    if (!Last.Made || Last.Digits != Digits || Last.Value != Value) {
        Last.Text = Make(Digits, Value);
        Last.Digits = Digits;
        Last.Value = Value;
        Last.Made = true;
    }
    return Last.Text;
}

} // namespace

// Ends without a FROM so that each caller can add its own tables. SlipColumnNames reads this text
// again to find the columns, so an expression needs an upper-case " AS " alias, and columns both D
// and M supply are told apart by _DEN and _MEI.
QString TDMQBSTMOTO::SlipColumns() const
{
    return QStringLiteral(
        "SELECT D.DENPYO_SEQ, D.DENPYO_ID, D.CSTM_CD, D.BIL_CSTM_CD, D.KND_DENPYO_INP, D.SLIP_NO, D.TRD_YMD, "
        "D.DENPYO_OTLN, H.BANK_NAME AS BANK_NM, D.TANTO_CD, D.KIND AS KIND_DEN, D.IS_PRT_TORIHIKI_MEISAI, D.MOTO_SEQ, "
        "D.KND_CMTXACC, D.KW_TRD_GAK AS KW_TRD_GAK_DEN, D.KW_CMTX_GAK AS KW_CMTX_GAK_DEN, D.INP_DATE, D.R_SEQNO, "
        "D.KND_CMTX_SHIFT AS CMTX_SHIFT_DEN, D.PROC_YM, M.MEISAI_NO, M.TRADE_TYPE, M.GOODS_NM, M.GOODS_TYPE, "
        "M.GOODS_UNIT, M.TRD_SU, M.TRD_PRC1, M.KW_TRD_GAK AS KW_TRD_GAK_MEI, M.KW_CMTX_GAK AS KW_CMTX_GAK_MEI, "
        "M.MEISAI_OTLN, M.CMTX_RIT AS CMTX_RIT_MEI, M.KIND AS KIND_MEI, M.JIDO_SIWAKE_NO, M.GOODS_CD, M.INP_GOODS_CD, "
        "M.QB_WTAX, M.WTAX, M.DC_ITEM_NM, M.DC_ITEM_CD, M.DC_SITM_CD, M.CC_ITEM_NM, M.CC_ITEM_CD, M.CC_SITM_CD, "
        "M.KND_REC, M.KND_CMTX_SHIFT AS CMTX_SHIFT_MEI, "
        // A line without its trade kind keeps the side of its slip kind:
        // sales and payments debit the partner's account, receipts and
        // purchases credit it.
        "COALESCE(K.KND_DC, CASE WHEN D.KND_DENPYO_INP IN (1, 2, 8) THEN 1 ELSE 0 END) AS KND_DC, "
        "COALESCE(K.TRADE_NM, '') AS TRADE_NM");
}

// Builds the lists of one issue from the stored history instead of a date range: the opening
// balance and start page come from the issue before it, the slips are those of this issue or of
// none yet. LK_Index must be R's own place in List_Cstm, since the entry before it is consulted.
// Returns false when no slip was found, with R's balances and start page set all the same.
bool TDMQBSTMOTO::MakeDenpyoListSyuturyoku(int LK_Index, TMTRIREKI& R)
{
    List_Denpyo.clear();
    List_Meisai.clear();
    List_LineCount.clear();
    TFDConnection* c = Conn();
    if (DM_MOSINFO && R.CLOSE_YMD > 0)
        R.KISHU_YMD = DM_MOSINFO->GetKisyuYMD(DM_MOSINFO->DateToProcIdx(R.CLOSE_YMD));
    // The previous stored issue of the partner.
    std::unique_ptr<TFDQuery> prev(new TFDQuery(nullptr));
    prev->Connection = c;
    // Takes the nearest issue below R's own number, not the newest one: with issues 1 to 5 stored,
    // a reprint of 3 continues from 2.
    prev->SQL->Text = QStringLiteral("SELECT FIRST 1 ED_PAGE, TOU_ZAN, KISHU_YMD FROM QB_MTRIREKI WHERE CSTM_CD = :C AND "
                                     "IS_TOKUISAKI = :T AND MOTO_SEQ < :S ORDER BY MOTO_SEQ DESC");
    prev->ParamByName(QStringLiteral("C"))->SetAsInteger(R.CSTM_CD);
    prev->ParamByName(QStringLiteral("T"))->SetAsInteger(IS_TOKUISAKI);
    prev->ParamByName(QStringLiteral("S"))->SetAsInteger(R.MOTO_SEQ);
    prev->Open();
    int prevKishu = 0, prevEdPage = 0;
    // A partner without an earlier issue opens at zero, and prevKishu staying 0 leads to page 1
    // below.
    R.ZEN_ZAN = Currency();
    if (!prev->Eof()) {
        prevKishu = prev->FieldByName(QStringLiteral("KISHU_YMD"))->GetAsInteger();
        prevEdPage = prev->FieldByName(QStringLiteral("ED_PAGE"))->GetAsInteger();
        R.ZEN_ZAN = prev->FieldByName(QStringLiteral("TOU_ZAN"))->GetAsCurrency();
    }
    // Zero leaves the date open downwards. Slips entered late, with a date before the previous
    // closing, are then still picked up as long as they belong to no issue.
    R.ZEN_YMD = 0;
    // An earlier issue of the same partner in this run. A preview records
    // nothing, yet the issue after a reprint continues its balance and date
    // in memory; its pages still count on from the stored row. On paper the
    // history is written only after the output ends, so an earlier issue
    // that will be recorded stands for the row the next issue would read,
    // pages included; one that will not (lists without balances) leaves the
    // stored row and its slips not yet in any issue as they are.
    if (LK_Index > 0 && LK_Index <= List_Cstm.size() && List_Cstm.at(LK_Index - 1).CSTM_CD == R.CSTM_CD) {
        const TMTRIREKI& b = List_Cstm.at(LK_Index - 1);
        const bool preview = IsPreviewMode();
        // The date is moved up together with the balance because the earlier issue's slips may
        // still carry MOTO_SEQ 0. With closings 20240331 and 20240430, the second issue takes only
        // slips dated after 20240331; otherwise it would count the first one's again.
        if (preview || b.IS_KOUSIN) {
            R.ZEN_YMD = b.CLOSE_YMD;
            R.ZEN_ZAN = b.TOU_ZAN;
        }
        if (!preview && b.IS_KOUSIN) {
            prevKishu = b.KISHU_YMD;
            prevEdPage = b.ED_PAGE;
        }
    }
    // Page numbers start again at 1 once the closing date lies past the date GetKessanYMD gives
    // for the previous issue's period. If that date is 20240331, a closing on 20240331 continues
    // after the last page, and one on 20240430 begins at 1. Without DM_MOSINFO the pages just
    // count on.
    if (prevKishu != 0 && DM_MOSINFO &&
        DM_MOSINFO->GetKessanYMD(DM_MOSINFO->DateToProcIdx(prevKishu)) < R.CLOSE_YMD)
        R.ST_PAGE = 1;
    else if (prevKishu != 0)
        R.ST_PAGE = prevEdPage + 1;
    else
        R.ST_PAGE = 1;
    // CloseSlip moves TOU_ZAN slip by slip, so it must hold the opening balance before
    // BuildSlipLists runs.
    R.TOU_ZAN = R.ZEN_ZAN;
    R.HASSEI_GAK = R.KAISHU_GAK = R.DC_GAK = R.CC_GAK = Currency();

    // Customers are matched by the billing partner, suppliers by the slip's own partner. The lines
    // are joined with INNER, so a slip without lines does not appear, while a missing bank or
    // trade kind only leaves its columns empty.
    const bool toku = IS_TOKUISAKI == 1;
    QString sql = SlipColumns();
    sql += toku ? QStringLiteral(" FROM QB_URDENPYO D LEFT OUTER JOIN QB_BANKHIST H ON (D.BANK_HIST_SEQ = H.BANK_HIST_SEQ) "
                                 "INNER JOIN QB_URMEISAI M ON (D.DENPYO_ID = M.DENPYO_ID) LEFT OUTER JOIN QB_TRADKIND K ON "
                                 "(M.TRADE_SEQ = K.TRADE_SEQ) WHERE D.BIL_CSTM_CD = :PCSTM_CD")
                : QStringLiteral(" FROM QB_SIDENPYO D LEFT OUTER JOIN QB_BANKHIST H ON (D.BANK_HIST_SEQ = H.BANK_HIST_SEQ) "
                                 "INNER JOIN QB_SIMEISAI M ON (D.DENPYO_ID = M.DENPYO_ID) LEFT OUTER JOIN QB_TRADKIND K ON "
                                 "(M.TRADE_SEQ = K.TRADE_SEQ) WHERE D.CSTM_CD = :PCSTM_CD");
    // MOTO_SEQ 0 marks a slip that is in no issue yet. Accepting R's own number as well lets a
    // reprint find the slips it was made of, and slips of other issues stay out.
    sql += QStringLiteral(" AND D.IS_MUKO <> 1 AND (D.MOTO_SEQ = 0 OR D.MOTO_SEQ = :PMOTO_SEQ) AND D.TRD_YMD > :PLAST_YMD "
                          "AND D.TRD_YMD <= :PTRD_YMD");
    // Cash slips (1 and 5) join only when asked for. They are listed but do not move the balance,
    // see CloseSlip.
    if (toku)
        sql += IS_GENURI_ARI ? QStringLiteral(" AND (D.KND_DENPYO_INP IN(1,2,4))") : QStringLiteral(" AND (D.KND_DENPYO_INP IN(2,4))");
    else
        sql += IS_GENURI_ARI ? QStringLiteral(" AND (D.KND_DENPYO_INP IN(5,6,8))") : QStringLiteral(" AND (D.KND_DENPYO_INP IN(6,8))");
    std::unique_ptr<TFDQuery> q(new TFDQuery(nullptr));
    q->Connection = c;
    q->SQL->Text = sql;
    q->ParamByName(QStringLiteral("PTRD_YMD"))->SetAsInteger(R.CLOSE_YMD);
    q->ParamByName(QStringLiteral("PMOTO_SEQ"))->SetAsInteger(R.MOTO_SEQ);
    q->ParamByName(QStringLiteral("PCSTM_CD"))->SetAsInteger(R.CSTM_CD);
    q->ParamByName(QStringLiteral("PLAST_YMD"))->SetAsInteger(R.ZEN_YMD);
    // The default order is by date and then id, ascending, which the running balance of a ledger
    // needs.
    BuildSlipLists(q.get(), R, TSlipOrder());
    return !List_Denpyo.isEmpty();
}

// The balance change from the first day of the start date's processing month up to the day before
// the start. It bridges the gap between the stored month-end balance and a range that begins
// inside a month.
Currency TDMQBSTMOTO::GetMonthToDateBalance()
{
    TLK_APIPDT c = LK_APIPDT;
    // Plain integer arithmetic: 20240315 gives 20240314, while 20240401 gives 20240400, which is
    // no date but still sorts before 20240401. A range starting on the month's first day therefore
    // ends at the check below with zero.
    c.Ed_Trd_YMD = LK_APIPDT.St_Trd_YMD - 1;
    int st = LK_APIPDT.St_Trd_YMD;
    // Without DM_MOSINFO st stays the start date itself, so the period is empty and the result
    // zero.
    if (DM_MOSINFO)
        st = DM_MOSINFO->AsInteger(DM_MOSINFO->DateToProcIdx(LK_APIPDT.St_Trd_YMD), QStringLiteral("ST_YMD"));
    c.St_Trd_YMD = st;
    if (c.Ed_Trd_YMD < c.St_Trd_YMD)
        return Currency();
    const bool toku = IS_TOKUISAKI == 1;
    auto sum = [&](bool Credit) {
        TLK_APIPDT k = c;
        // All kinds are switched off first so that the caller's own choice of kinds cannot leak
        // into the balance; then exactly one is switched on. Cash kinds stay off because they
        // leave nothing owed.
        k.Is_Kakeuri = k.Is_Genuri = k.Is_Nyukin = k.Is_Kakesi = k.Is_Gensi = k.Is_Siharai = false;
        if (toku)
            (Credit ? k.Is_Kakeuri : k.Is_Nyukin) = true;
        else
            (Credit ? k.Is_Kakesi : k.Is_Siharai) = true;
        const TQBSqlText w = DMQB_MASTER->MakeSlipSql(1, 1, k, !IsEBookMenu(MenuString()));
        std::unique_ptr<TFDQuery> q(new TFDQuery(nullptr));
        q->Connection = Conn();
        q->SQL->Text = QStringLiteral("SELECT SUM(KW_TRD_GAK) AS GAK") + w.Text;
        w.BindTo(q.get());
        q->Open();
        return q->Eof() ? Currency() : q->FieldByName(QStringLiteral("GAK"))->GetAsCurrency();
    };
    // Credit sales or purchases less what was received or paid: 1,000 sold and 300 received give
    // 700.
    return sum(true) - sum(false);
}

// The summary's way to a partner's figures without building lists: the database adds up the slips
// per kind. R.ZEN_ZAN must be set before the call, as the closing balance is built on it.
void TDMQBSTMOTO::SumPartnerAmounts(TMTRIREKI& R)
{
    TLK_APIPDT k = LK_APIPDT;
    const bool toku = IS_TOKUISAKI == 1;
    // The caller's choice of kinds is replaced by the two that move the balance, so the summary
    // does not depend on which slips were chosen for the ledger.
    k.Is_Kakeuri = k.Is_Genuri = k.Is_Nyukin = k.Is_Kakesi = k.Is_Gensi = k.Is_Siharai = false;
    if (toku) {
        k.Bil_Cstm_CD = R.CSTM_CD;
        k.Is_Kakeuri = k.Is_Nyukin = true;
    } else {
        k.Cstm_CD = R.CSTM_CD;
        k.Is_Kakesi = k.Is_Siharai = true;
    }
    const TQBSqlText w = DMQB_MASTER->MakeSlipSql(1, 1, k, !IsEBookMenu(MenuString()));
    std::unique_ptr<TFDQuery> q(new TFDQuery(nullptr));
    q->Connection = Conn();
    q->SQL->Text = QStringLiteral("SELECT SUM(KW_TRD_GAK) AS GAK, COUNT(DENPYO_ID) AS CNT, D.KND_DENPYO_INP ") + w.Text +
                   QStringLiteral(" GROUP BY D.KND_DENPYO_INP ORDER BY D.KND_DENPYO_INP ");
    w.BindTo(q.get());
    q->Open();
    int count = 0;
    R.HASSEI_GAK = R.KAISHU_GAK = Currency();
    for (; !q->Eof(); q->Next()) {
        const int kind = q->FieldByName(QStringLiteral("KND_DENPYO_INP"))->GetAsInteger();
        const Currency g = q->FieldByName(QStringLiteral("GAK"))->GetAsCurrency();
        // The grouping returns one row per kind, and only one side's kinds are selected, so
        // assigning is enough and nothing is overwritten.
        if (kind == 2 || kind == 6)
            R.HASSEI_GAK = g;
        else if (kind == 4 || kind == 8)
            R.KAISHU_GAK = g;
        count += q->FieldByName(QStringLiteral("CNT"))->GetAsInteger();
    }
    R.TOU_ZAN = R.ZEN_ZAN + R.HASSEI_GAK - R.KAISHU_GAK;
    // In the IS_PRT flags the first digit stands for a balance and the second for slips. No slips
    // but a balance of 500 is pattern 10; slips that settle to zero are pattern 01.
    const bool zan = R.TOU_ZAN != Currency();
    R.IS_SOUKATU_PRT = true;
    if ((count == 0 && zan && !IS_PRT_10) || (count > 0 && !zan && !IS_PRT_01) || (count == 0 && !zan && !IS_PRT_00))
        R.IS_SOUKATU_PRT = false;
}

// Builds one partner's lists for the date range in LK_APIPDT. The partner is taken from LK_APIPDT
// and not from R, so both must name the same one before the call. False means that no list was
// made, which is also the normal answer of the summary-only run, whose figures are then in R.
bool TDMQBSTMOTO::MakeDenpyoListIkkatu(TMTRIREKI& R)
{
    List_Denpyo.clear();
    List_Meisai.clear();
    List_LineCount.clear();
    const bool toku = IS_TOKUISAKI == 1;
    // Only the ledgers and the summary have an opening balance. For kinds 3 and 4, ZEN_ZAN and
    // TOU_ZAN keep the values R came with.
    if (KND_CHOHYO == 1 || KND_CHOHYO == 2 || KND_CHOHYO == -1) {
        const int code = toku ? LK_APIPDT.Bil_Cstm_CD : LK_APIPDT.Cstm_CD;
        const QString table = toku ? QStringLiteral("QB_TOKUAMNT") : QStringLiteral("QB_SIREAMNT");
        const QString col = toku ? QStringLiteral("URK_TOU_ZAN") : QStringLiteral("KAK_TOU_ZAN");
        const int edYm = MotoProcYm(LK_APIPDT.Ed_Trd_YMD);
        // A partner without an amounts row before the end month has nothing to open from and is
        // left out, with R unchanged and the lists empty.
        const QVariant any = Conn()->ExecSQLScalar(
            QStringLiteral("SELECT FIRST 1 PROC_YM FROM %1 WHERE CSTM_CD = :PCSTM_CD AND PROC_YM < :PPROC_YM").arg(table),
            {code, edYm});
        if (!any.isValid() || any.isNull())
            return false;
        // The month before the start, or the latest month before it; a
        // later month would count the range's own trades twice.
        int prevYm = MotoProcYm(LK_APIPDT.St_Trd_YMD);
        // January steps back to December of the year before: 202401 gives 202312, while 202403
        // gives 202402. This is the fallback; with DM_MOSINFO the month comes from the processing
        // index one lower.
        prevYm = prevYm % 100 == 1 ? (prevYm / 100 - 1) * 100 + 12 : prevYm - 1;
        if (DM_MOSINFO)
            prevYm = DM_MOSINFO->AsInteger(DM_MOSINFO->DateToProcIdx(LK_APIPDT.St_Trd_YMD) - 1, QStringLiteral("PROC_YM"));
        const QVariant base = Conn()->ExecSQLScalar(
            QStringLiteral("SELECT FIRST 1 %2 FROM %1 WHERE CSTM_CD = :C AND PROC_YM <= :Y ORDER BY PROC_YM DESC").arg(table, col),
            {code, prevYm});
        // No stored month up to prevYm means an opening balance of zero before the month's own
        // trades are added.
        Currency b = base.isValid() && !base.isNull() ? Currency(base.toDouble()) : Currency();
        // Stored month-end balance plus the trades since: for a start on 15 March, February's
        // balance and the change from 1 to 14 March. With 10,000 stored and a change of 700 the
        // ledger opens at 10,700.
        R.ZEN_ZAN = b + GetMonthToDateBalance();
        R.TOU_ZAN = R.ZEN_ZAN;
    }
    // Must come after the opening balance, which SumPartnerAmounts reads, and before the slip
    // query, which the summary does not need.
    if (KND_PRT == 1 && IS_PRT_SOKATU && KND_CHOHYO == -1) {
        SumPartnerAmounts(R);
        return false;
    }
    R.HASSEI_GAK = R.KAISHU_GAK = R.DC_GAK = R.CC_GAK = Currency();
    const TQBSqlText w = DMQB_MASTER->MakeSlipSql(2, 1, LK_APIPDT, !IsEBookMenu(MenuString()));
    TSlipOrder order;
    // Kinds 1 and 2 keep the ascending date order whatever the conditions say, because their
    // balance runs down the page. The other kinds follow the chosen order, where INP_YMD sorts by
    // slip id alone.
    if (KND_CHOHYO != 1 && KND_CHOHYO != 2) {
        order.ByDate = QBFixedText(LK_APIPDT.Order) != QLatin1String("INP_YMD");
        order.Descending = !LK_APIPDT.Is_Asc;
    }
    std::unique_ptr<TFDQuery> q(new TFDQuery(nullptr));
    q->Connection = Conn();
    q->SQL->Text = SlipColumns() + w.Text;
    // The parameters exist only once the statement text is set, so binding follows it.
    w.BindTo(q.get());
    BuildSlipLists(q.get(), R, order);
    return !List_Denpyo.isEmpty();
}

// Builds the lists for the single partner named in R. It replaces IS_CSTM_ALL and LIST_CSTM_CD and
// does not restore them, so later operations of this builder see that one partner only.
bool TDMQBSTMOTO::MakeListFromGamen(TMTRIREKI& R)
{
    IS_CSTM_ALL = false;
    LIST_CSTM_CD = QStringList{QString::number(R.CSTM_CD)};
    MakeCstmList(1);
    if (List_Cstm.isEmpty()) {
        List_Denpyo.clear();
        List_Meisai.clear();
        return false;
    }
    // The builder works on a copy that is then stored in both places, so List_Cstm and the
    // caller's record agree on the balances even when no slip was found.
    TMTRIREKI e = List_Cstm.at(0);
    const bool ok = MakeDenpyoListIkkatu(e);
    List_Cstm[0] = e;
    R = e;
    return ok;
}

// ---------------------------------------------------------------- building the lists

namespace {

// The names the columns of a select list answer under (their alias, else
// the column's own name), in their order.
QStringList SlipColumnNames(const QString& Select)
{
    // Splits the select list at the commas outside parentheses, so that the COALESCE expressions
    // stay whole. "D.KIND AS KIND_DEN" gives KIND_DEN and "M.TRD_SU" gives TRD_SU. The position in
    // the result is the column's index in the fetched row.
    QStringList names;
    const int from = Select.indexOf(QLatin1String("SELECT ")) + 7;
    int depth = 0;
    int start = from;
    auto take = [&names, &Select](int Start, int End) {
        const QString item = Select.mid(Start, End - Start).trimmed();
        // The last " AS " is the one that names the column, should the expression before it
        // contain another.
        const int as = item.lastIndexOf(QLatin1String(" AS "));
        names << (as >= 0 ? item.mid(as + 4) : item.mid(item.lastIndexOf(QLatin1Char('.')) + 1)).trimmed().toUpper();
    };
    for (int i = from; i < Select.size(); ++i) {
        const QChar ch = Select.at(i);
        if (ch == QLatin1Char('('))
            ++depth;
        else if (ch == QLatin1Char(')'))
            --depth;
        else if (ch == QLatin1Char(',') && depth == 0) {
            take(start, i);
            start = i + 1;
        }
    }
    // No comma follows the last column, so it is taken here.
    take(start, int(Select.size()));
    return names;
}

} // namespace

// The columns of the slip-and-line statement by their place in its select
// list, found once per list; the values of the row being read come
// straight from the engine's buffers, as its fields would read them.
struct TDMQBSTMOTO::TRowFields {
    // Borrowed from the row callback and set anew for each row; it must not be used after the
    // callback returns.
    const TFDFetchedRow* Row = nullptr;
    QString AsString(int Col) const { return FDRowString(*Row, Col); }
    int AsInteger(int Col) const { return FDRowInteger(*Row, Col); }
    Currency AsCurrency(int Col) const { return FDRowCurrency(*Row, Col); }

    // These numbers are column positions, not values: f.AsInteger(f.MEISAI_NO) reads the line
    // number of the current row.
    int DENPYO_ID;
    int DENPYO_SEQ;
    int CSTM_CD;
    int BIL_CSTM_CD;
    int KND_DENPYO_INP;
    int TANTO_CD;
    int KIND_DEN;
    int IS_PRT_TORIHIKI_MEISAI;
    int MOTO_SEQ;
    int KND_CMTXACC;
    int KW_TRD_GAK_DEN;
    int KW_CMTX_GAK_DEN;
    int INP_DATE;
    int R_SEQNO;
    int TRD_YMD;
    int TRADE_TYPE;
    int KND_REC;
    int CMTX_SHIFT_DEN;
    int PROC_YM;
    int SLIP_NO;
    int TRADE_NM;
    int DENPYO_OTLN;
    int WTAX;
    int BANK_NM;
    int MEISAI_NO;
    int TRD_SU;
    int TRD_PRC1;
    int KW_TRD_GAK_MEI;
    int KW_CMTX_GAK_MEI;
    int CMTX_RIT_MEI;
    int KIND_MEI;
    int JIDO_SIWAKE_NO;
    int QB_WTAX;
    int DC_ITEM_NM;
    int DC_ITEM_CD;
    int DC_SITM_CD;
    int CC_ITEM_NM;
    int CC_ITEM_CD;
    int CC_SITM_CD;
    int CMTX_SHIFT_MEI;
    int MEISAI_OTLN;
    int KND_DC;
    int INP_GOODS_CD;
    int GOODS_NM;
    int GOODS_TYPE;
    int GOODS_UNIT;
    static int Col(const QStringList& Names, const char* Name)
    {
        const int i = int(Names.indexOf(QLatin1String(Name)));
        // A name that SlipColumns does not supply fails here, before the first row is read,
        // instead of reading a wrong column later.
        if (i < 0)
            throw Exception(QStringLiteral("列 %1 がありません").arg(QLatin1String(Name)));
        return i;
    }
    // A new column needs three entries that agree: its name in SlipColumns, a field above and its
    // lookup here.
    explicit TRowFields(const QStringList& Names)
        : DENPYO_ID(Col(Names, "DENPYO_ID")),
          DENPYO_SEQ(Col(Names, "DENPYO_SEQ")),
          CSTM_CD(Col(Names, "CSTM_CD")),
          BIL_CSTM_CD(Col(Names, "BIL_CSTM_CD")),
          KND_DENPYO_INP(Col(Names, "KND_DENPYO_INP")),
          TANTO_CD(Col(Names, "TANTO_CD")),
          KIND_DEN(Col(Names, "KIND_DEN")),
          IS_PRT_TORIHIKI_MEISAI(Col(Names, "IS_PRT_TORIHIKI_MEISAI")),
          MOTO_SEQ(Col(Names, "MOTO_SEQ")),
          KND_CMTXACC(Col(Names, "KND_CMTXACC")),
          KW_TRD_GAK_DEN(Col(Names, "KW_TRD_GAK_DEN")),
          KW_CMTX_GAK_DEN(Col(Names, "KW_CMTX_GAK_DEN")),
          INP_DATE(Col(Names, "INP_DATE")),
          R_SEQNO(Col(Names, "R_SEQNO")),
          TRD_YMD(Col(Names, "TRD_YMD")),
          TRADE_TYPE(Col(Names, "TRADE_TYPE")),
          KND_REC(Col(Names, "KND_REC")),
          CMTX_SHIFT_DEN(Col(Names, "CMTX_SHIFT_DEN")),
          PROC_YM(Col(Names, "PROC_YM")),
          SLIP_NO(Col(Names, "SLIP_NO")),
          TRADE_NM(Col(Names, "TRADE_NM")),
          DENPYO_OTLN(Col(Names, "DENPYO_OTLN")),
          WTAX(Col(Names, "WTAX")),
          BANK_NM(Col(Names, "BANK_NM")),
          MEISAI_NO(Col(Names, "MEISAI_NO")),
          TRD_SU(Col(Names, "TRD_SU")),
          TRD_PRC1(Col(Names, "TRD_PRC1")),
          KW_TRD_GAK_MEI(Col(Names, "KW_TRD_GAK_MEI")),
          KW_CMTX_GAK_MEI(Col(Names, "KW_CMTX_GAK_MEI")),
          CMTX_RIT_MEI(Col(Names, "CMTX_RIT_MEI")),
          KIND_MEI(Col(Names, "KIND_MEI")),
          JIDO_SIWAKE_NO(Col(Names, "JIDO_SIWAKE_NO")),
          QB_WTAX(Col(Names, "QB_WTAX")),
          DC_ITEM_NM(Col(Names, "DC_ITEM_NM")),
          DC_ITEM_CD(Col(Names, "DC_ITEM_CD")),
          DC_SITM_CD(Col(Names, "DC_SITM_CD")),
          CC_ITEM_NM(Col(Names, "CC_ITEM_NM")),
          CC_ITEM_CD(Col(Names, "CC_ITEM_CD")),
          CC_SITM_CD(Col(Names, "CC_SITM_CD")),
          CMTX_SHIFT_MEI(Col(Names, "CMTX_SHIFT_MEI")),
          MEISAI_OTLN(Col(Names, "MEISAI_OTLN")),
          KND_DC(Col(Names, "KND_DC")),
          INP_GOODS_CD(Col(Names, "INP_GOODS_CD")),
          GOODS_NM(Col(Names, "GOODS_NM")),
          GOODS_TYPE(Col(Names, "GOODS_TYPE")),
          GOODS_UNIT(Col(Names, "GOODS_UNIT"))
    {
    }
};

// Reads the rows once in any order, gathers the sums per slip, then sorts and closes the slips one
// after another. Issue.TOU_ZAN must hold the opening balance on entry, since CloseSlip carries it
// on from there and adds to Issue's other totals.
void TDMQBSTMOTO::BuildSlipLists(TFDQuery* Q, TMTRIREKI& Issue, TSlipOrder Order)
{
    List_Denpyo.clear();
    List_Meisai.clear();
    List_LineCount.clear();
    FLineCount = 0;
    FAccDc = FAccDcTax = FAccCc = FAccCcTax = FAccFuri = FAccTesu = Currency();
    FFuriNo = FTesuNo = 0;
    FAccTax = false;
    FAnyLine = false;
    FRitText = FSuText = FPrcText = TLastText();
    // The rows come from the engine in any order, one by one, each into its
    // line record at once: sorting the wide joined rows would cost the
    // engine a copy of them all. The slips and lines are put in the list's
    // order afterwards by their keys alone, and the slips' balances run in
    // that order. A slip's record is made from its first line (the lowest
    // number), its sums from all of them.
    struct TSlipState {
        QString Id;
        QByteArray Key; // the id's bytes, ordered as the engine orders them
        int Ymd = 0;
        int FirstNo = 0;
        int LastNo = 0;
        int Lines = 0;
        // Index into records, set by the slip's first row and moved when a lower line number turns
        // up.
        qsizetype Record = -1;
        // The slip's sums rest here while lines of other slips are read; the builder's FAcc fields
        // hold just the slip being worked on.
        Currency Dc, DcTax, Cc, CcTax, Furi, Tesu;
        int FuriNo = 0, TesuNo = 0;
        bool Tax = false;
    };
    // The sort key of one line. Slip is an index into slips, and keys and lines grow together, so
    // an entry's position in keys is also its line's position in lines.
    struct TLineKey {
        int Slip;
        int No;
    };
    std::vector<TSlipState> slips;
    QHash<QString, int> slipOf;
    // May hold more records than there are slips: one replaced by a lower line's record stays here
    // unused, and only the one at Record reaches List_Denpyo.
    TQBPackedList<TMoto_Denpyo> records;
    std::vector<TLineKey> keys;
    TQBPackedList<TMoto_Meisai> lines;
    // A slip's sums into the builder's, where its lines add to them.
    auto loadSums = [this](const TSlipState& St) {
        FAccDc = St.Dc;
        FAccDcTax = St.DcTax;
        FAccCc = St.Cc;
        FAccCcTax = St.CcTax;
        FAccFuri = St.Furi;
        FAccTesu = St.Tesu;
        FFuriNo = St.FuriNo;
        FTesuNo = St.TesuNo;
        FAccTax = St.Tax;
    };
    TRowFields f(SlipColumnNames(SlipColumns()));
    int current = -1;
    Q->ForEachRow([&](const TFDFetchedRow& R) {
        f.Row = &R;
        const QString id = f.AsString(f.DENPYO_ID);
        const int no = f.AsInteger(f.MEISAI_NO);
        int s = current;
        bool fresh = false;
        // Rows of one slip often follow each other, and then the lookup by id is skipped.
        if (s < 0 || slips[std::size_t(s)].Id != id) {
            const auto it = slipOf.constFind(id);
            if (it == slipOf.constEnd()) {
                s = int(slips.size());
                slipOf.insert(id, s);
                slips.emplace_back();
                slips.back().Id = id;
                slips.back().Key = id.toUtf8();
                fresh = true;
            } else {
                s = *it;
            }
        }
        // Taken only after a possible emplace_back, which can move the vector's elements and would
        // leave an earlier reference dangling.
        TSlipState& st = slips[std::size_t(s)];
        if (fresh || no < st.FirstNo) {
            FillSlipRecord(f);
            st.Record = records.size();
            records.append(FDen);
            st.FirstNo = no;
            st.Ymd = FDen.TRD_YMD;
        } else if (s != current) {
            // FillLineRecord reads the slip's kind and tax setting from FDen, so returning to an
            // earlier slip must bring its record back first.
            FDen = records.at(st.Record);
        }
        current = s;
        // Load, add, store back: FillLineRecord adds to the builder's fields, and without this
        // exchange one slip's lines would be summed into another's.
        loadSums(st);
        TMoto_Meisai m;
        FillLineRecord(f, m);
        st.Dc = FAccDc;
        st.DcTax = FAccDcTax;
        st.Cc = FAccCc;
        st.CcTax = FAccCcTax;
        st.Furi = FAccFuri;
        st.Tesu = FAccTesu;
        st.FuriNo = FFuriNo;
        st.TesuNo = FTesuNo;
        st.Tax = FAccTax;
        // The first line sets the number whatever it is; later ones can only raise it.
        st.LastNo = st.Lines == 0 ? no : std::max(st.LastNo, no);
        ++st.Lines;
        keys.push_back({s, no});
        lines.append(m);
    });
    std::vector<int> order(slips.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::sort(order.begin(), order.end(), [&](int A, int B) {
        // Swapping the operands reverses both the date and the id comparison, so descending is the
        // exact mirror of ascending.
        const TSlipState& a = slips[std::size_t(Order.Descending ? B : A)];
        const TSlipState& b = slips[std::size_t(Order.Descending ? A : B)];
        if (Order.ByDate && a.Ymd != b.Ymd)
            return a.Ymd < b.Ymd;
        return a.Key < b.Key;
    });
    // The inverse of order, giving each slip its place in the list: order 2, 0, 1 makes rank[2] 0,
    // rank[0] 1 and rank[1] 2.
    std::vector<int> rank(slips.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        rank[std::size_t(order[i])] = int(i);
    std::vector<qsizetype> lineOrder(keys.size());
    for (std::size_t i = 0; i < lineOrder.size(); ++i)
        lineOrder[i] = qsizetype(i);
    std::sort(lineOrder.begin(), lineOrder.end(), [&](qsizetype A, qsizetype B) {
        const TLineKey& a = keys[std::size_t(A)];
        const TLineKey& b = keys[std::size_t(B)];
        const int ra = rank[std::size_t(a.Slip)], rb = rank[std::size_t(b.Slip)];
        // Lines ascend by number within their slip even when the slips themselves run descending.
        return ra != rb ? ra < rb : a.No < b.No;
    });
    lines.Reorder(lineOrder);
    List_Meisai = std::move(lines);
    // Slips are closed in list order and not in reading order, because each one's printed balance
    // includes all those before it.
    for (int s : order) {
        const TSlipState& st = slips[std::size_t(s)];
        FDen = records.at(st.Record);
        FDen.MEISAI_CNT = st.LastNo;
        loadSums(st);
        FLineCount = st.Lines;
        CloseSlip(Issue);
    }
    FAnyLine = !slips.empty();
}

// Finishes the slip in FDen: moves the issue's balance, writes the texts that need the slip's sums
// and appends it to the list. FDen, the FAcc fields and FLineCount must all belong to this slip,
// as BuildSlipLists arranges before each call.
void TDMQBSTMOTO::CloseSlip(TMTRIREKI& Issue)
{
    const int k = FDen.KND_DENPYO_INP;
    // The slip's own amount moves the balance, not the sum of its lines. From 10,000, a credit
    // sale of 3,000 leads to 13,000 and a receipt of 5,000 then to 8,000.
    if (k == 2 || k == 6) {
        Issue.HASSEI_GAK += FDen.KW_TRD_GAK;
        Issue.TOU_ZAN += FDen.KW_TRD_GAK;
    } else if (k == 4 || k == 8) {
        Issue.KAISHU_GAK += FDen.KW_TRD_GAK;
        Issue.TOU_ZAN -= FDen.KW_TRD_GAK;
    }
    // Written after the balance has moved, so the slip shows the balance including itself. A cash
    // slip shows a mark instead, as it changes nothing.
    QBSetFixed(FDen.DP_ZANDAKA, (k == 1 || k == 5) ? QStringLiteral("(現金)") : MotoGak(Issue.TOU_ZAN));
    QBSetFixed(FDen.DP_DC_GAK, MotoGak(FAccDc));
    QBSetFixed(FDen.DP_DC_CMTX_GAK, MotoGak(FAccDcTax));
    QBSetFixed(FDen.DP_CC_GAK, MotoGak(FAccCc));
    QBSetFixed(FDen.DP_CC_CMTX_GAK, MotoGak(FAccCcTax));
    QBSetFixed(FDen.DP_FURIKOMI_GAK, MotoGak(FAccFuri));
    QBSetFixed(FDen.DP_TESU_RYO, MotoGak(FAccTesu));
    FDen.IS_UTI_CMTX_ARI = FAccTax;
    List_Denpyo.append(FDen);
    List_LineCount.append(FLineCount);
    FLineCount = 0;
    // Cash slips keep their debit and credit sums in their own record but stay out of the issue's
    // totals, in line with the balance.
    if (k == 2 || k == 4 || k == 6 || k == 8) {
        Issue.DC_GAK += FAccDc;
        Issue.CC_GAK += FAccCc;
    }
    FAccDc = FAccDcTax = FAccCc = FAccCcTax = FAccFuri = FAccTesu = Currency();
    FAccTax = false;
}

void TDMQBSTMOTO::FillSlipRecord(const TRowFields& F)
{
    // Starts from an empty record so that texts set only for some kinds do not remain from the
    // slip before.
    FDen = TMoto_Denpyo();
    QBSetFixed(FDen.DENPYO_ID, F.AsString(F.DENPYO_ID));
    FDen.DENPYO_SEQ = F.AsInteger(F.DENPYO_SEQ);
    FDen.CSTM_CD = F.AsInteger(F.CSTM_CD);
    FDen.BIL_CSTM_CD = F.AsInteger(F.BIL_CSTM_CD);
    FDen.KND_DENPYO_INP = F.AsInteger(F.KND_DENPYO_INP);
    FDen.TANTO_CD = F.AsInteger(F.TANTO_CD);
    FDen.KIND = F.AsInteger(F.KIND_DEN);
    FDen.IS_PRT_TORIHIKI_MEISAI = F.AsInteger(F.IS_PRT_TORIHIKI_MEISAI);
    FDen.MOTO_SEQ = F.AsInteger(F.MOTO_SEQ);
    FDen.KND_CMTXACC = F.AsInteger(F.KND_CMTXACC);
    FDen.KW_TRD_GAK = F.AsCurrency(F.KW_TRD_GAK_DEN);
    FDen.KW_CMTX_GAK = F.AsCurrency(F.KW_CMTX_GAK_DEN);
    FDen.INP_DATE = F.AsInteger(F.INP_DATE);
    FDen.R_SEQNO = F.AsInteger(F.R_SEQNO);
    FDen.TRD_YMD = F.AsInteger(F.TRD_YMD);
    // This and KND_REC belong to the line, which is why the caller hands over the slip's
    // lowest-numbered one.
    FDen.DENTRADE_TYPE = F.AsInteger(F.TRADE_TYPE);
    FDen.KND_REC = F.AsInteger(F.KND_REC);
    FDen.KND_CMTX_SHIFT = F.AsInteger(F.CMTX_SHIFT_DEN);
    FDen.PROC_YM = F.AsInteger(F.PROC_YM);
    QBSetFixed(FDen.DP_SLIP_NO, F.AsString(F.SLIP_NO));
    const int k = FDen.KND_DENPYO_INP;
    const QString total = MotoGak(FDen.KW_TRD_GAK);
    switch (k) {
    case 1: case 2: case 5: case 6: {
        // Indexed by the slip kind; the empty entries only keep the places of kinds that do not
        // come here.
        static const char16_t* const names[] = {u"", u"現金売上", u"掛売上", u"", u"", u"現金仕入", u"掛仕入"};
        QBSetFixed(FDen.DP_DENPYO_INP, QString::fromUtf16(names[k]));
        QBSetFixed(FDen.DP_KASAN, total);
        // The amount without tax: 1,100 with 100 tax gives 1,000.
        QBSetFixed(FDen.DP_NUKI_KASAN, MotoGak(FDen.KW_TRD_GAK - FDen.KW_CMTX_GAK));
        break;
    }
    case 4: case 8:
        // Receipts and payments have no fixed name; they show the trade kind of the slip's first
        // line, cut to a width of 8.
        QBSetFixed(FDen.DP_DENPYO_INP, CopyByWidth(F.AsString(F.TRADE_NM), 1, 8));
        QBSetFixed(FDen.DP_GENSAN, total);
        break;
    default:
        break;
    }
    QBSetFixed(FDen.DP_DENPYO_OTLN, FDen.KND_REC == 5 ? QStringLiteral("消費税等") : F.AsString(F.DENPYO_OTLN));
    QBSetFixed(FDen.DP_TRD_GAK, total);
    const int t = FDen.DENTRADE_TYPE;
    // Types 402 and 802 show their tax only when there is some, whereas a valid tax code on the
    // line shows the amount even if it is zero.
    if (((t == 402 || t == 802) && FDen.KW_CMTX_GAK != Currency()) || IsValidTaxCode(F.AsString(F.WTAX)))
        QBSetFixed(FDen.DP_UTI_CMTX_GAK, MotoGak(FDen.KW_CMTX_GAK));
    QBSetFixed(FDen.DP_R_SEQ, QString::number(FDen.R_SEQNO));
    QBSetFixed(FDen.DP_INP_YMD, MotoEraYmd6(FDen.INP_DATE));
    QBSetFixed(FDen.DP_KIND, DMQB_MASTER ? DMQB_MASTER->DispJigyoKND(FDen.KIND) : QString());
    QBSetFixed(FDen.DP_BANK_NM, F.AsString(F.BANK_NM));
}

// Fills one line's values and texts and adds its amounts to the FAcc sums. FDen must already be
// the slip of this line, because kind, quantity and tax texts depend on it.
void TDMQBSTMOTO::FillLineRecord(const TRowFields& F, TMoto_Meisai& M)
{
    const bool toku = IS_TOKUISAKI == 1;
    M.MEISAI_NO = F.AsInteger(F.MEISAI_NO);
    M.TRADE_TYPE = F.AsInteger(F.TRADE_TYPE);
    M.TRD_SU = F.AsCurrency(F.TRD_SU);
    M.TRD_PRC1 = F.AsCurrency(F.TRD_PRC1);
    M.KW_TRD_GAK = F.AsCurrency(F.KW_TRD_GAK_MEI);
    M.KW_CMTX_GAK = F.AsCurrency(F.KW_CMTX_GAK_MEI);
    M.CMTX_RIT = F.AsCurrency(F.CMTX_RIT_MEI);
    M.KIND = F.AsInteger(F.KIND_MEI);
    M.JIDO_SIWAKE_NO = F.AsInteger(F.JIDO_SIWAKE_NO);
    M.QB_WTAX = F.AsInteger(F.QB_WTAX);
    QBSetFixed(M.DC_ITEM_NM, F.AsString(F.DC_ITEM_NM));
    M.DC_ITEM_CD = F.AsInteger(F.DC_ITEM_CD);
    QBSetFixed(M.DC_SITM_CD, F.AsString(F.DC_SITM_CD));
    QBSetFixed(M.CC_ITEM_NM, F.AsString(F.CC_ITEM_NM));
    M.CC_ITEM_CD = F.AsInteger(F.CC_ITEM_CD);
    QBSetFixed(M.CC_SITM_CD, F.AsString(F.CC_SITM_CD));
    M.KND_CMTX_SHIFT = F.AsInteger(F.CMTX_SHIFT_MEI);
    QBSetFixed(M.WTAX, F.AsString(F.WTAX));
    QBSetFixed(M.DP_MEISAI_OTLN, F.AsString(F.MEISAI_OTLN));
    M.KND_REC = F.AsInteger(F.KND_REC);

    const int t = M.TRADE_TYPE;
    const bool debit = F.AsInteger(F.KND_DC) == 1;
    const bool reversed = debit ? MotoReversedDebit(t) : MotoReversedCredit(t);
    // The signed amount goes into the sums and the texts, while M.KW_TRD_GAK keeps the stored
    // sign: a debit line of type 610 over 500 counts as -500.
    const Currency amt = reversed ? -M.KW_TRD_GAK : M.KW_TRD_GAK;
    const Currency tax = reversed ? -M.KW_CMTX_GAK : M.KW_CMTX_GAK;
    if (M.KW_CMTX_GAK != Currency())
        FAccTax = true;
    // No tax is shown as a blank, not as 0.
    const QString taxText = tax != Currency() ? MotoGak(tax) : QString();
    QString item;
    int itemCd;
    QString sitm;
    if (debit) {
        FAccDc += amt;
        FAccDcTax += tax;
        QBSetFixed(M.DP_DC_GAK, MotoGak(amt));
        QBSetFixed(M.DP_NUKI_DC_GAK, MotoGak(amt - tax));
        QBSetFixed(M.DP_DC_CMTX_GAK, taxText);
        M.DC_GAK = amt;
        M.DC_CMTX_GAK = tax;
        // The item shown is the opposite account: a debit line names its credit item, and a credit
        // line its debit item.
        item = F.AsString(F.CC_ITEM_NM);
        itemCd = M.CC_ITEM_CD;
        sitm = F.AsString(F.CC_SITM_CD);
    } else {
        FAccCc += amt;
        FAccCcTax += tax;
        QBSetFixed(M.DP_CC_GAK, MotoGak(amt));
        QBSetFixed(M.DP_NUKI_CC_GAK, MotoGak(amt - tax));
        QBSetFixed(M.DP_CC_CMTX_GAK, taxText);
        M.CC_GAK = amt;
        M.CC_CMTX_GAK = tax;
        item = F.AsString(F.DC_ITEM_NM);
        itemCd = M.DC_ITEM_CD;
        sitm = F.AsString(F.DC_SITM_CD);
    }
    const bool prefix = KND_CHOHYO == 1 && IS_GENURI_ARI;
    // The mark takes four characters of the 24, so a long name loses its end and the mark stays.
    if (prefix)
        item = (MotoKindMark(FDen.KND_DENPYO_INP) + item).left(24);
    QBSetFixed(M.DP_ITEM_NM, item);
    QBSetFixed(M.DP_ITEM_CD, QString::number(itemCd));
    // Pads or cuts the code to three places: "5" becomes "5" with two blanks, "1234" becomes
    // "123".
    QBSetFixed(M.DP_SITM_CD, QString::asprintf("%-3.3s", sitm.toUtf8().constData()));
    QBSetFixed(M.DP_TRADE_NM, F.AsString(F.TRADE_NM));
    QString kazei, rit;
    // The rate is held in hundredths of a percent: 800 becomes 8.0% and 1000 becomes 10.0%.
    const QString ritText = MotoLastText(FRitText, 0, M.CMTX_RIT.ToDouble() / 100.0, [](int, double V) {
        return FormatFloat(QStringLiteral("#0.0"), V) + QStringLiteral("%");
    });
    switch (M.QB_WTAX) {
    case 1:
        kazei = M.KND_REC == 5 ? QStringLiteral("    ") : QStringLiteral("課税");
        rit = ritText;
        break;
    case 2:
        kazei = toku ? QStringLiteral("輸出") : QStringLiteral("輸入");
        // Kind 2 shows a rate only on the supplier side; for customers it stays empty.
        if (!toku)
            rit = ritText;
        break;
    case 3:
        kazei = QStringLiteral("非課税");
        break;
    case 4:
        kazei = toku ? QStringLiteral("輸出(非課)") : QStringLiteral("輸入(非課)");
        break;
    case 5: case 6:
        kazei = QStringLiteral("不課税");
        break;
    default:
        break;
    }
    QBSetFixed(M.DP_KAZEI, kazei);
    QBSetFixed(M.DP_CMTX_RIT, rit);
    QBSetFixed(M.DP_KIND, DMQB_MASTER ? DMQB_MASTER->DispJigyoKND(M.KIND) : QString());
    QBSetFixed(M.DP_GOODS_CD, F.AsString(F.INP_GOODS_CD));
    QBSetFixed(M.DP_GOODS_NM, F.AsString(F.GOODS_NM));
    QBSetFixed(M.DP_GOODS_TYPE, F.AsString(F.GOODS_TYPE));
    const int k = FDen.KND_DENPYO_INP;
    // Receipts, payments, the types without a quantity and records of kind 5 leave unit, quantity
    // and price blank.
    if (k != 4 && k != 8 && !MotoNoQuantity(t) && M.KND_REC != 5) {
        QBSetFixed(M.DP_UNIT, F.AsString(F.GOODS_UNIT));
        if (DMQB_MASTER) {
            auto disp = [](int Digits, double V) { return DMQB_MASTER->JisyaSyousuDisp(Digits, V); };
            // Quantity and price are held in ten-thousandths, so 15000 stands for 1.5. Each has
            // its own remembered text, as their values alternate from line to line and would keep
            // replacing each other in a shared one.
            QBSetFixed(M.DP_SURYO, MotoLastText(FSuText, iJisyaGoodsSyousu, M.TRD_SU.ToDouble() / 10000.0, disp));
            QBSetFixed(M.DP_PRICE, MotoLastText(FPrcText, toku ? iJisyaUrTan : iJisyaSiTan,
                                                M.TRD_PRC1.ToDouble() / 10000.0, disp));
        }
    }
    // Zero means no number and stays blank; 42 is shown as QB000042.
    QBSetFixed(M.DP_JIDO_SIWAKE, M.JIDO_SIWAKE_NO == 0 ? QString() : QStringLiteral("QB%1").arg(M.JIDO_SIWAKE_NO, 6, 10, QLatin1Char('0')));
    // The slip's last transfer and fee lines give its amounts, in whatever
    // order its lines are read.
    if ((t == 402 || t == 802) && M.MEISAI_NO >= FFuriNo) {
        FAccFuri = M.KW_TRD_GAK;
        FFuriNo = M.MEISAI_NO;
    }
    if ((t == 421 || t == 826) && M.MEISAI_NO >= FTesuNo) {
        FAccTesu = M.KW_TRD_GAK;
        FTesuNo = M.MEISAI_NO;
    }
    FDen.MEISAI_CNT = M.MEISAI_NO;
    // The tax account is named only for slips with this tax setting and on lines that carry tax;
    // elsewhere both texts stay empty.
    if (FDen.KND_CMTXACC == 1 && M.KW_CMTX_GAK != Currency()) {
        QString nm = toku ? sTkItemNMofTax : sSiItemNMofTax;
        if (prefix)
            nm = MotoKindMark(FDen.KND_DENPYO_INP) + nm;
        // Cut after the mark is added, so mark and name together stay within 24 characters.
        QBSetFixed(M.DP_CMTX_ITEM_NM, nm.left(24));
        QBSetFixed(M.DP_CMTX_ITEM_CD, (toku ? sTkItemCDofTax : sSiItemCDofTax).left(4));
    }
}
