// TDMQB_MASTER: deletes of masters and partners. A deleted master's figures
// are not lost: its monthly totals are added into the rows of the
// placeholder code (999999 for partners and staff, 999 for departments,
// categories and goods groups, warehouse 999999 for stock) and every slip
// that named it names the placeholder instead.
#include "core/TDMQB_MASTER.h"

#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDConnection.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include "shell/QBMessage.h"
#include <QVariant>

namespace {

// The placeholder for partners, staff and warehouses is the same number, but each is looked up in
// its own column, so customer 999999 and staff 999999 never meet in one comparison.
constexpr int LkDelSundryCstm = 999999; // customer / supplier deleted from the master
constexpr int LkDelNoTanto = 999999;
constexpr int LkDelNoCode3 = 999;       // department, category, goods group
constexpr int LkDelSokoAll = 999999;    // collecting warehouse

// The goods code that lines of deleted goods carry: sixteen half-width "ﾟ".
QString LkDelDeletedGoodsCD()
{
    return QString(16, QChar(0xFF9F));
}

// A table of totals: the columns that make a row's key and the figures that
// are added when two rows become one. Every column of these tables is in
// one of the two lists (the tests hold the lists against the schema).
struct LkDelTotals {
    // Table and column names are spliced into the SQL text rather than bound to markers, so they
    // must stay fixed identifiers like the ones listed below.
    const char* Table;
    // The key has to be complete: with a key column left out, several source rows could match one
    // target row and the MERGE in LkDelFold would no longer be one to one.
    QList<const char*> Keys;
    // A figure left out here would not reach the placeholder row and would be lost once the caller
    // deletes the source rows.
    QList<const char*> Amounts;
};

// Five of these key columns serve as the move column, one for each kind of deleted master:
// CSTM_CD, TANTO_CD, CLSS_CD, CSTM_CAT and GOODS_GR. IS_TOKUISAKI is part of the key, which keeps
// a customer's rows apart from those of a supplier with the same code.
const LkDelTotals& LkDelMothAmnt()
{
    static const LkDelTotals t{"QB_MOTHAMNT",
                               {"IS_TOKUISAKI", "CSTM_CD", "TANTO_CD", "CLSS_CD", "CSTM_CAT", "GOODS_SEQ", "GOODS_GR", "PROC_YM"},
                               {"JUN_SU", "JUN_GAK", "NM_GAK", "NE_GAK", "MO_GAK", "MO_SU", "ARARI_GAK"}};
    return t;
}

// With only customer and month as key, all deleted customers end up in one placeholder row per
// month: 5 and 7 both add their 202404 figures to the row (999999, 202404).
const LkDelTotals& LkDelTokuAmnt()
{
    static const LkDelTotals t{"QB_TOKUAMNT",
                               {"CSTM_CD", "PROC_YM"},
                               {"UR_URK_SOU_GAK", "UR_URK_SOU_UTI_GAK", "UR_URK_SOU_SOTO_GAK", "URNM_URK_GAK", "URNM_URK_UTI_GAK",
                                "URNM_URK_SOTO_GAK", "RCV_CAS_GAK",
                                "RCV_YOKIN_GAK", "RCV_DRF_GAK", "RCV_FURIKOMI_GAK", "RCV_NEBIKI_GAK", "RCV_WARIBIKI_GAK",
                                "RCV_SHOKUTI_GAK", "RCV_SOSAI_GAK", "RCV_DENSAI_GAK", "URK_TOU_ZAN"}};
    return t;
}

// Supplier counterpart of LkDelTokuAmnt, folded by DeleteSiireJisseki in the same way.
const LkDelTotals& LkDelSireAmnt()
{
    static const LkDelTotals t{"QB_SIREAMNT",
                               {"CSTM_CD", "PROC_YM"},
                               {"SI_KAK_SOU_GAK", "SI_KAK_SOU_UTI_GAK", "SI_KAK_SOU_SOTO_GAK", "SINM_KAK_GAK", "SINM_KAK_UTI_GAK",
                                "SINM_KAK_SOTO_GAK", "PAY_CAS_GAK",
                                "PAY_YOKIN_GAK", "PAY_DRF_GAK", "PAY_FURIKOMI_GAK", "PAY_NEBIKI_GAK", "PAY_WARIBIKI_GAK",
                                "PAY_URAGAKI_GAK", "PAY_SHOKUTI_GAK", "PAY_SOSAI_GAK", "PAY_DENSAI_GAK",
                                "PAY_DENSAI_JOTO_GAK", "KAK_TOU_ZAN"}};
    return t;
}

// KEY_CD holds a customer code when KND_REC is 1 and a staff code when it is 2. A fold on KEY_CD
// therefore needs a KND_REC condition, or customer 12 and staff 12 would be moved together.
const LkDelTotals& LkDelEstmAmnt()
{
    static const LkDelTotals t{"QB_ESTMAMNT", {"PROC_YM", "KND_REC", "KEY_CD"}, {"EST_GAK", "EST_CNT", "EST_UR_GAK"}};
    return t;
}

// Stock is kept per goods item, warehouse and month, so a fold on SOKO_CD adds the closed
// warehouse's quantities to the collecting warehouse item by item and month by month.
const LkDelTotals& LkDelSokoAmnt()
{
    static const LkDelTotals t{"QB_SOKOAMNT",
                               {"GOODS_SEQ", "SOKO_CD", "PROC_YM"},
                               {"UR_SOU_SU", "UR_MO_SU", "SI_SOU_SU", "SI_MO_SU", "TOKU_SYU_SOU_SU", "TOKU_SYU_MO_SU",
                                "SIRE_NYU_SOU_SU", "SIRE_NYU_MO_SU", "JISOKO_NYU_SU", "JISOKO_SYU_SU", "TASOKO_NYU_SU",
                                "TASOKO_SYU_SU", "LOSS_SU", "STOCK_SU"}};
    return t;
}

// Adds the rows whose MoveColumn is From (and that pass Where, a fixed
// condition with its own markers, values in WhereParams) into the rows of the
// same key with MoveColumn To. A missing target row is inserted unless all
// its figures are 0. The source rows stay; the caller deletes them.
void LkDelFold(TFDConnection* Conn, const LkDelTotals& T, const char* MoveColumn, int From, int To,
               const QString& Where = QString(), const QVariantList& WhereParams = QVariantList())
{
    // Folding a code into itself would match each row with itself and double its figures, 100
    // becoming 200.
    if (From == To)
        return;
    // insCols and insVals are filled in step: the value at a position belongs to the column at the
    // same position, so both need an entry whenever one gets it.
    QStringList keys, on, amounts, sets, nonZero, insCols, insVals;
    const QLatin1String move(MoveColumn);
    insCols << move;
    insVals << QStringLiteral(":TO_CD");
    for (const char* k : T.Keys) {
        const QLatin1String key(k);
        keys << key;
        // The move column differs between source and target by design (From against To), so it is
        // left out of the comparison and of the copied columns. Its target value comes from :TO_CD
        // instead.
        if (key == move)
            continue;
        on << QStringLiteral("D.%1 = S.%1").arg(key);
        insCols << key;
        insVals << QStringLiteral("S.%1").arg(key);
    }
    // The condition in nonZero guards the insert alone; a matched row is updated even if the
    // source figures are 0, which changes nothing.
    for (const char* a : T.Amounts) {
        const QLatin1String amount(a);
        amounts << amount;
        sets << QStringLiteral("D.%1 = D.%1 + S.%1").arg(amount);
        nonZero << QStringLiteral("S.%1 <> 0").arg(amount);
        insCols << amount;
        insVals << QStringLiteral("S.%1").arg(amount);
    }
    QString source = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = :FROM_CD")
                         .arg(keys.join(QStringLiteral(", ")), amounts.join(QStringLiteral(", ")), QLatin1String(T.Table), move);
    // The extra condition goes inside the source subselect, so its markers stand after :FROM_CD
    // and before :TO_CD. The parameter list below depends on that position.
    if (!Where.isEmpty())
        source += QStringLiteral(" AND ") + Where;
    // Target rows must carry the placeholder code and agree in the remaining keys. For staff 12
    // folded into 999999, a source row with JUN_GAK 1000 meets the 999999 row of the same
    // customer, goods and month holding 500 and leaves it at 1500.
    on.prepend(QStringLiteral("D.%1 = :TO_CD").arg(move));
    const QString sql = QStringLiteral("MERGE INTO %1 D USING (%2) S ON (%3) "
                                       "WHEN MATCHED THEN UPDATE SET %4 "
                                       "WHEN NOT MATCHED AND (%5) THEN INSERT (%6) VALUES (%7)")
                            .arg(QLatin1String(T.Table), source, on.join(QStringLiteral(" AND ")), sets.join(QStringLiteral(", ")),
                                 nonZero.join(QStringLiteral(" OR ")), insCols.join(QStringLiteral(", ")),
                                 insVals.join(QStringLiteral(", ")));
    // Values follow the order in which the markers first appear: :FROM_CD, those of Where, then
    // :TO_CD. :TO_CD occurs in both the ON clause and the inserted values but takes one value.
    QVariantList params{From};
    params << WhereParams;
    params << To;
    Conn->ExecSQL(sql, params);
}

// Sets Column from From to To in every listed table.
void LkDelRepoint(TFDConnection* Conn, const QList<const char*>& Tables, const char* Column, int From, int To)
{
    // Nothing would change, so the updates are skipped. DelSokoRec also reaches this with code 0
    // for a warehouse whose target is 0.
    if (From == To)
        return;
    // To is bound before From because the SET clause precedes the WHERE clause.
    for (const char* t : Tables)
        Conn->ExecSQL(QStringLiteral("UPDATE %1 SET %2 = :TO_CD WHERE %2 = :FROM_CD").arg(QLatin1String(t), QLatin1String(Column)),
                      {To, From});
}

// Slip heads carry the staff, department and category codes, which is why the deletes of those
// masters repoint these tables.
const QList<const char*>& LkDelSlipHeads()
{
    static const QList<const char*> t{"QB_URDENPYO", "QB_SIDENPYO", "QB_NSDENPYO", "QB_ESDENPYO"};
    return t;
}

// Slip lines carry the goods key and the goods group, so DelGoodsRec and DelGoodsGRRec work on
// these tables and not on the heads.
const QList<const char*>& LkDelSlipLines()
{
    static const QList<const char*> t{"QB_URMEISAI", "QB_SIMEISAI", "QB_NSMEISAI", "QB_ESMEISAI"};
    return t;
}

} // namespace

// ---- masters -------------------------------------------------------------------

void TDMQB_MASTER::DelGoodsRec(int GoodsSeq)
{
    // Key 0 is the row of lines without goods; it is never a goods item.
    if (GoodsSeq == 0)
        return;
    // The totals of a goods item are dropped, not folded into a placeholder as with the other
    // masters. With key 0 this loop would wipe the totals of lines without goods, hence the check
    // above.
    for (const char* t : {"QB_MOTHAMNT", "QB_SOKOAMNT", "QB_GODSAMNT"})
        LkExec(QStringLiteral("DELETE FROM %1 WHERE GOODS_SEQ = :GOODS_SEQ").arg(QLatin1String(t)), {GoodsSeq});
    // The lines stay on their slips. Since they now share key 0 with lines that never had goods,
    // the goods code written here is what marks them as deleted goods.
    for (const char* t : LkDelSlipLines())
        LkExec(QStringLiteral("UPDATE %1 SET GOODS_SEQ = 0, GOODS_CD = :GOODS_CD WHERE GOODS_SEQ = :GOODS_SEQ").arg(QLatin1String(t)),
               {LkDelDeletedGoodsCD(), GoodsSeq});
}

void TDMQB_MASTER::DelTantRec(int TantoCD)
{
    // The placeholder cannot be deleted: LkDelFold would do nothing for it, but the DELETE after
    // it would remove the totals collected from staff deleted earlier.
    if (TantoCD == LkDelNoTanto)
        return;
    TFDConnection* conn = LkConn();
    // Fold first, delete second. The other order would leave the fold no source rows, and the
    // figures would be gone.
    LkDelFold(conn, LkDelMothAmnt(), "TANTO_CD", TantoCD, LkDelNoTanto);
    LkExec(QStringLiteral("DELETE FROM QB_MOTHAMNT WHERE TANTO_CD = :TANTO_CD"), {TantoCD});
    // KND_REC 2 restricts both the fold and the DELETE to staff rows; customer rows with the same
    // number in KEY_CD stay for DeleteTokuJisseki.
    LkDelFold(conn, LkDelEstmAmnt(), "KEY_CD", TantoCD, LkDelNoTanto, QStringLiteral("KND_REC = :KND_REC"), {2});
    LkExec(QStringLiteral("DELETE FROM QB_ESTMAMNT WHERE KEY_CD = :KEY_CD AND KND_REC = 2"), {TantoCD});
    LkDelRepoint(conn, {"QB_TOKUMSTR", "QB_SIREMSTR"}, "TANTO_CD", TantoCD, LkDelNoTanto);
    // Heads name staff in two columns that may hold different codes, so each is repointed by its
    // own pass; a slip can be changed by one and not by the other.
    LkDelRepoint(conn, LkDelSlipHeads(), "TANTO_CD", TantoCD, LkDelNoTanto);
    LkDelRepoint(conn, LkDelSlipHeads(), "DSP_TANTO_CD", TantoCD, LkDelNoTanto);
}

void TDMQB_MASTER::DelClssRec(int ClssCD)
{
    // Same reason as in DelTantRec: for 999 the fold does nothing and the DELETE would drop the
    // collected totals.
    if (ClssCD == LkDelNoCode3)
        return;
    TFDConnection* conn = LkConn();
    LkDelFold(conn, LkDelMothAmnt(), "CLSS_CD", ClssCD, LkDelNoCode3);
    LkExec(QStringLiteral("DELETE FROM QB_MOTHAMNT WHERE CLSS_CD = :CLSS_CD"), {ClssCD});
    // Staff of the deleted department stay in their master and move to department 999.
    LkDelRepoint(conn, {"QB_TANTMSTR"}, "CLSS_CD", ClssCD, LkDelNoCode3);
    LkDelRepoint(conn, LkDelSlipHeads(), "CLSS_CD", ClssCD, LkDelNoCode3);
    LkDelRepoint(conn, LkDelSlipHeads(), "DSP_CLSS_CD", ClssCD, LkDelNoCode3);
}

void TDMQB_MASTER::DelCatGorRec(int CstmCat)
{
    if (CstmCat == LkDelNoCode3)
        return;
    TFDConnection* conn = LkConn();
    LkDelFold(conn, LkDelMothAmnt(), "CSTM_CAT", CstmCat, LkDelNoCode3);
    LkExec(QStringLiteral("DELETE FROM QB_MOTHAMNT WHERE CSTM_CAT = :CSTM_CAT"), {CstmCat});
    // Customers and suppliers share one set of category codes, so both masters are repointed, and
    // the fold above has no IS_TOKUISAKI condition.
    LkDelRepoint(conn, {"QB_TOKUMSTR", "QB_SIREMSTR"}, "CSTM_CAT", CstmCat, LkDelNoCode3);
    LkDelRepoint(conn, LkDelSlipHeads(), "CSTM_CAT", CstmCat, LkDelNoCode3);
}

void TDMQB_MASTER::DelGoodsGRRec(int GoodsGr)
{
    if (GoodsGr == LkDelNoCode3)
        return;
    TFDConnection* conn = LkConn();
    LkDelFold(conn, LkDelMothAmnt(), "GOODS_GR", GoodsGr, LkDelNoCode3);
    LkExec(QStringLiteral("DELETE FROM QB_MOTHAMNT WHERE GOODS_GR = :GOODS_GR"), {GoodsGr});
    // Goods of the group remain and move to group 999. Their totals were already folded by
    // GOODS_GR above, with GOODS_SEQ unchanged, so they stay separate per item.
    LkDelRepoint(conn, {"QB_GODSMSTR"}, "GOODS_GR", GoodsGr, LkDelNoCode3);
    LkDelRepoint(conn, LkDelSlipLines(), "GOODS_GR", GoodsGr, LkDelNoCode3);
}

// ---- partners: may it go? ----------------------------------------------------

namespace {

// One hook for the whole program, not one per TDMQB_MASTER object; null selects LkDelDefaultMsg.
TDMQB_MASTER::TCanDeleteMsgHook LkDelMsgHook = nullptr;

void LkDelDefaultMsg(const QString& Msg, int ErrorNo)
{
    ErrorMessage(Msg, {dbkOk}, dbkOk, ErrorNo);
}

QString LkDelEraDate(int Ymd)
{
    // The date is only shown in a refusal, so a value that cannot be converted must not stop the
    // check: it appears as its plain digits, such as 20240401.
    try {
        return FormatEraDate(YmdToDate(Ymd));
    } catch (const Exception&) {
        return QString::number(Ymd);
    }
}

// The refusal texts.
QString LkDelZanText(bool IsToku)
{
    // Customers have receivables and suppliers payables; the rest of the sentence is shared, and
    // the one argument fills both places of %1.
    const QString kind = IsToku ? QStringLiteral("売掛金") : QStringLiteral("買掛金");
    return QStringLiteral("%1残高が 0円でないため削除できません。\n\nなお、%1残高を 0円とするために新たな伝票を入力する場合、\n"
                          "削除するには当該伝票が月次更新処理後12か月を経過する必要が\nあります。")
        .arg(kind);
}

QString LkDelTradeText(int CheckYMD, int LastYMD)
{
    return QStringLiteral("月次更新処理後12か月前（%1）以降に\n取引があるため削除できません。\n\n最終取引：%2")
        .arg(LkDelEraDate(CheckYMD), LkDelEraDate(LastYMD));
}

// One test: a statement answering the latest date of the rows that forbid
// the delete (NULL when there is none), and how its refusal is worded.
enum class LkDelText { Trade, Unbilled, Unlinked, Transfer };
// The tests are data, and LkCanDeletePartner runs them all through the same steps. A new test
// needs a statement that yields NULL when nothing forbids the delete, and markers in the order
// given below.
struct LkDelTest {
    int ErrorNo;
    LkDelText Text;
    const char* Sql; // markers :CSTM_CD and :CHECK_YMD (or :RENDO_YMD), in that order
    // True for tests on QB_NSDENPYO, which are skipped when the edition is 2.
    bool NotEdition2 = false;
    // True when the lower date limit is the start date from LkDelRendoStartYmd instead of the
    // caller's CheckYMD.
    bool Rendo = false;
};

const QList<LkDelTest>& LkDelTokuTests()
{
    // Order decides which reason the user sees, since the first refusal ends the run. Tests 783
    // and 784 have no date marker: a slip still waiting for its invoice forbids the delete however
    // old it is. 784 covers slips billed to a different customer and leaves out those billed to
    // the placeholder 999999.
    static const QList<LkDelTest> t{
        {779, LkDelText::Trade, "SELECT MAX(TRD_YMD) FROM QB_URDENPYO WHERE CSTM_CD = :CSTM_CD AND TRD_YMD >= :CHECK_YMD"},
        {780, LkDelText::Trade,
         "SELECT MAX(TRD_YMD) FROM QB_URDENPYO WHERE BIL_CSTM_CD = :CSTM_CD AND KND_DENPYO_INP = 2 AND TRD_YMD >= :CHECK_YMD"},
        {781, LkDelText::Trade,
         "SELECT MAX(TRD_YMD) FROM QB_NSDENPYO WHERE CSTM_CD = :CSTM_CD AND KND_DENPYO_INP IN (11, 12) AND TRD_YMD >= :CHECK_YMD",
         true},
        {782, LkDelText::Trade, "SELECT MAX(EST_YMD) FROM QB_ESDENPYO WHERE CSTM_CD = :CSTM_CD AND EST_YMD >= :CHECK_YMD"},
        {783, LkDelText::Unbilled,
         "SELECT MAX(TRD_YMD) FROM QB_URDENPYO WHERE BIL_CSTM_CD = :CSTM_CD AND KND_DENPYO_INP = 2 AND KND_CMTX_SHIFT = 3 "
         "AND BIL_PRT_YOTEI_YMD > 0 AND BIL_PRT_YMD = 0"},
        {784, LkDelText::Unbilled,
         "SELECT MAX(TRD_YMD) FROM QB_URDENPYO WHERE CSTM_CD = :CSTM_CD AND BIL_CSTM_CD <> CSTM_CD AND BIL_CSTM_CD <> 999999 "
         "AND KND_DENPYO_INP = 2 AND BIL_PRT_YOTEI_YMD > 0 AND BIL_PRT_YMD = 0"},
        {785, LkDelText::Trade,
         "SELECT MAX(BIL_PRT_YMD) FROM QB_BLRIREKI WHERE BIL_CSTM_CD = :CSTM_CD AND BIL_PRT_YMD >= :CHECK_YMD AND "
         "IS_PRT_BIL_SOFU = 1"},
        {786, LkDelText::Trade,
         "SELECT MAX(BIL_PRT_YMD) FROM QB_URDENPYO WHERE CSTM_CD = :CSTM_CD AND BIL_CSTM_CD <> CSTM_CD AND KND_DENPYO_INP = 2 "
         "AND BIL_PRT_YMD >= :CHECK_YMD"},
        {787, LkDelText::Unlinked,
         "SELECT MAX(TRD_YMD) FROM QB_URDENPYO WHERE (CSTM_CD = :CSTM_CD OR BIL_CSTM_CD = :CSTM_CD) AND TRD_YMD >= :RENDO_YMD "
         "AND ((KND_KW_CNV = 0 AND IS_MUKO <> 1) OR KND_KW_CNV = 1)",
         false, true},
    };
    return t;
}

const QList<LkDelTest>& LkDelSireTests()
{
    // Suppliers have no test for unprinted invoices. Instead, 791 refuses while a planned payment
    // from CheckYMD on has an FB_SEQ above 0, meaning that transfer data names it.
    static const QList<LkDelTest> t{
        {789, LkDelText::Trade, "SELECT MAX(TRD_YMD) FROM QB_SIDENPYO WHERE CSTM_CD = :CSTM_CD AND TRD_YMD >= :CHECK_YMD"},
        {790, LkDelText::Trade,
         "SELECT MAX(TRD_YMD) FROM QB_NSDENPYO WHERE CSTM_CD = :CSTM_CD AND KND_DENPYO_INP IN (13, 14) AND TRD_YMD >= :CHECK_YMD",
         true},
        {791, LkDelText::Transfer,
         "SELECT MAX(YOTEI_YMD) FROM QB_AGMEISAI WHERE IS_TOKUISAKI = 0 AND CSTM_CD = :CSTM_CD AND FB_SEQ > 0 AND YOTEI_YMD >= "
         ":CHECK_YMD"},
        {792, LkDelText::Unlinked,
         "SELECT MAX(TRD_YMD) FROM QB_SIDENPYO WHERE (CSTM_CD = :CSTM_CD OR BIL_CSTM_CD = :CSTM_CD) AND TRD_YMD >= :RENDO_YMD "
         "AND ((KND_KW_CNV = 0 AND IS_MUKO <> 1) OR KND_KW_CNV = 1)",
         false, true},
    };
    return t;
}

int LkDelRendoStartYmd(TFDConnection* Conn)
{
    // The loaded control record is preferred; the table is read directly when that data module
    // does not exist. A NULL or absent value in the direct read becomes 0, which the caller takes
    // as no start date.
    if (DM_CTRLINFO)
        return DM_CTRLINFO->AsInteger(QStringLiteral("RENDO_START_YMD"));
    return Conn->ExecSQLScalar(QStringLiteral("SELECT RENDO_START_YMD FROM QB_CTRLINFO WHERE REC_NO = 1")).toInt();
}

} // namespace

void TDMQB_MASTER::SetCanDeleteMsgHook(TCanDeleteMsgHook Hook)
{
    // Passing null restores the default message box.
    LkDelMsgHook = Hook;
}

bool TDMQB_MASTER::CanDeleteToku(int CstmCD, int CheckYMD, QString& ErrMSG, bool DspMsg)
{
    return LkCanDeletePartner(true, CstmCD, CheckYMD, ErrMSG, DspMsg);
}

bool TDMQB_MASTER::CanDeleteSiire(int CstmCD, int CheckYMD, QString& ErrMSG, bool DspMsg)
{
    return LkCanDeletePartner(false, CstmCD, CheckYMD, ErrMSG, DspMsg);
}

bool TDMQB_MASTER::LkCanDeletePartner(bool IsToku, int CstmCD, int CheckYMD, QString& ErrMSG, bool DspMsg)
{
    // Cleared first, so an empty ErrMSG goes with a result of true even if the caller reuses the
    // string.
    ErrMSG.clear();
    TFDConnection* conn = LkConn();
    int errorNo = 0;

    const QVariant zan = conn->ExecSQLScalar(
        IsToku ? QStringLiteral("SELECT TODAY_ZAN FROM QB_TOKUMSTR WHERE CSTM_CD = :CSTM_CD")
               : QStringLiteral("SELECT TODAY_ZAN FROM QB_SIREMSTR WHERE CSTM_CD = :CSTM_CD"),
        {CstmCD});
    // A missing partner or a NULL balance counts as 0 and does not forbid the delete. A negative
    // balance does, just as a positive one.
    if (!zan.isNull() && zan.toDouble() != 0.0) {
        errorNo = IsToku ? 778 : 788;
        ErrMSG = LkDelZanText(IsToku);
    }

    // -1 means not read yet; a stored 0 is kept, so the control record is not read again for a
    // later test.
    int rendoYmd = -1; // read when a test needs it
    for (const LkDelTest& test : IsToku ? LkDelTokuTests() : LkDelSireTests()) {
        // Also ends the loop before its first query if the balance has already refused the delete.
        if (errorNo != 0)
            break;
        if (test.NotEdition2 && TLK_EXEINFO.Edition == 2)
            continue;
        int since = CheckYMD;
        if (test.Rendo) {
            if (rendoYmd < 0)
                rendoYmd = LkDelRendoStartYmd(conn);
            // Without a start date there is no period in which journal data would be expected, so
            // the test is left out.
            if (rendoYmd <= 0)
                continue;
            since = rendoYmd;
        }
        const QString sql = QString::fromUtf8(test.Sql);
        // The number of values must match the distinct markers: two for tests with a date limit,
        // one for 783 and 784. :CSTM_CD written twice, as in 787, still takes one value.
        const QVariantList params = sql.contains(QStringLiteral(":CHECK_YMD")) || test.Rendo ? QVariantList{CstmCD, since}
                                                                                             : QVariantList{CstmCD};
        const QVariant last = conn->ExecSQLScalar(sql, params);
        // MAX over no rows is NULL, which means the test found nothing. Limits are inclusive: with
        // CheckYMD 20230401 a slip of that day forbids the delete, one of 20230331 does not.
        if (last.isNull())
            continue;
        errorNo = test.ErrorNo;
        switch (test.Text) {
        case LkDelText::Trade:
            ErrMSG = LkDelTradeText(CheckYMD, last.toInt());
            break;
        case LkDelText::Unbilled:
            ErrMSG = QStringLiteral("請求書を発行していない伝票があるため削除できません。");
            break;
        case LkDelText::Unlinked:
            ErrMSG = QStringLiteral("仕訳データを作成していない伝票があるため削除できません。");
            break;
        case LkDelText::Transfer:
            ErrMSG = QStringLiteral("振込データを作成した支払予定があるため削除できません。");
            break;
        }
    }

    if (errorNo == 0)
        return true;
    // DspMsg decides only whether the user is told; the text in ErrMSG and the result false are
    // the same either way.
    if (DspMsg)
        (LkDelMsgHook ? LkDelMsgHook : LkDelDefaultMsg)(ErrMSG, errorNo);
    return false;
}

// ---- partners: hand over and remove ------------------------------------------

void TDMQB_MASTER::DeleteTokuJisseki(int CstmCD)
{
    // For the placeholder itself, the steps below would set its bills balance to 0 and delete the
    // totals it has collected.
    if (CstmCD == LkDelSundryCstm)
        return;
    TFDConnection* conn = LkConn();
    // The bills balance moves (it is not copied), so a repeated call cannot
    // count it twice.
    LkExec(QStringLiteral("UPDATE QB_TOKUMSTR SET TODAY_DRF_ZAN = TODAY_DRF_ZAN + COALESCE((SELECT S.TODAY_DRF_ZAN FROM "
                          "QB_TOKUMSTR S WHERE S.CSTM_CD = :CSTM_CD), 0) WHERE CSTM_CD = :SUNDRY_CD"),
           {CstmCD, LkDelSundryCstm});
    // With 300 here and 1000 on the placeholder, the first statement gives 1300 and this one 0, so
    // a second run adds 0. Clearing before adding would lose the 300.
    LkExec(QStringLiteral("UPDATE QB_TOKUMSTR SET TODAY_DRF_ZAN = 0 WHERE CSTM_CD = :CSTM_CD"), {CstmCD});

    // QB_MOTHAMNT holds both sides, so fold and DELETE are limited to side 1; a supplier with the
    // same code keeps its totals.
    LkDelFold(conn, LkDelMothAmnt(), "CSTM_CD", CstmCD, LkDelSundryCstm, QStringLiteral("IS_TOKUISAKI = :SIDE"), {1});
    LkExec(QStringLiteral("DELETE FROM QB_MOTHAMNT WHERE CSTM_CD = :CSTM_CD AND IS_TOKUISAKI = 1"), {CstmCD});
    LkDelFold(conn, LkDelTokuAmnt(), "CSTM_CD", CstmCD, LkDelSundryCstm);
    LkExec(QStringLiteral("DELETE FROM QB_TOKUAMNT WHERE CSTM_CD = :CSTM_CD"), {CstmCD});
    LkDelFold(conn, LkDelEstmAmnt(), "KEY_CD", CstmCD, LkDelSundryCstm, QStringLiteral("KND_REC = :KND_REC"), {1});
    LkExec(QStringLiteral("DELETE FROM QB_ESTMAMNT WHERE KEY_CD = :KEY_CD AND KND_REC = 1"), {CstmCD});

    LkDelRepoint(conn, {"QB_URDENPYO", "QB_ESDENPYO"}, "CSTM_CD", CstmCD, LkDelSundryCstm);
    // Kinds 11 and 12 are the customer kinds checked by test 781; kinds 13 and 14 with the same
    // code belong to suppliers. As with that test, edition 2 leaves the table alone.
    if (TLK_EXEINFO.Edition != 2)
        LkExec(QStringLiteral("UPDATE QB_NSDENPYO SET CSTM_CD = :SUNDRY_CD WHERE CSTM_CD = :CSTM_CD AND KND_DENPYO_INP IN (11, 12)"),
               {LkDelSundryCstm, CstmCD});
    // A slip can be delivered to one customer and billed to another, so the billing code needs its
    // own pass.
    LkDelRepoint(conn, {"QB_URDENPYO"}, "BIL_CSTM_CD", CstmCD, LkDelSundryCstm);
    LkExec(QStringLiteral("UPDATE QB_DRFTMSTR SET CSTM_CD = :SUNDRY_CD WHERE CSTM_CD = :CSTM_CD AND KND_DRFT = 1"),
           {LkDelSundryCstm, CstmCD});
}

void TDMQB_MASTER::DeleteSiireJisseki(int CstmCD)
{
    if (CstmCD == LkDelSundryCstm)
        return;
    TFDConnection* conn = LkConn();
    LkExec(QStringLiteral("UPDATE QB_SIREMSTR SET TODAY_DRF_ZAN = TODAY_DRF_ZAN + COALESCE((SELECT S.TODAY_DRF_ZAN FROM "
                          "QB_SIREMSTR S WHERE S.CSTM_CD = :CSTM_CD), 0) WHERE CSTM_CD = :SUNDRY_CD"),
           {CstmCD, LkDelSundryCstm});
    LkExec(QStringLiteral("UPDATE QB_SIREMSTR SET TODAY_DRF_ZAN = 0 WHERE CSTM_CD = :CSTM_CD"), {CstmCD});

    // Mirrors DeleteTokuJisseki for side 0. QB_ESTMAMNT is not touched, because its partner rows
    // belong to customers.
    LkDelFold(conn, LkDelMothAmnt(), "CSTM_CD", CstmCD, LkDelSundryCstm, QStringLiteral("IS_TOKUISAKI = :SIDE"), {0});
    LkExec(QStringLiteral("DELETE FROM QB_MOTHAMNT WHERE CSTM_CD = :CSTM_CD AND IS_TOKUISAKI = 0"), {CstmCD});
    LkDelFold(conn, LkDelSireAmnt(), "CSTM_CD", CstmCD, LkDelSundryCstm);
    LkExec(QStringLiteral("DELETE FROM QB_SIREAMNT WHERE CSTM_CD = :CSTM_CD"), {CstmCD});

    LkDelRepoint(conn, {"QB_SIDENPYO"}, "CSTM_CD", CstmCD, LkDelSundryCstm);
    if (TLK_EXEINFO.Edition != 2)
        LkExec(QStringLiteral("UPDATE QB_NSDENPYO SET CSTM_CD = :SUNDRY_CD WHERE CSTM_CD = :CSTM_CD AND KND_DENPYO_INP IN (13, 14)"),
               {LkDelSundryCstm, CstmCD});
    LkExec(QStringLiteral("UPDATE QB_DRFTMSTR SET CSTM_CD = :SUNDRY_CD WHERE CSTM_CD = :CSTM_CD AND KND_DRFT = 2"),
           {LkDelSundryCstm, CstmCD});
}

void TDMQB_MASTER::DelTokInfo(int CstmCD)
{
    // These tables have no side column and are cleared by customer code alone; the next loop
    // handles tables shared with suppliers and needs IS_TOKUISAKI = 1 to spare their rows.
    for (const char* t : {"QB_GODSPRCE", "QB_GODSRSVT", "QB_DVRIREKI", "QB_TKRIREKI"})
        LkExec(QStringLiteral("DELETE FROM %1 WHERE CSTM_CD = :CSTM_CD").arg(QLatin1String(t)), {CstmCD});
    for (const char* t : {"QB_CSTMTRAD", "QB_MTRIREKI", "QB_AGEAMNT"})
        LkExec(QStringLiteral("DELETE FROM %1 WHERE IS_TOKUISAKI = 1 AND CSTM_CD = :CSTM_CD").arg(QLatin1String(t)), {CstmCD});

    // Its invoices and those that list it among their delivery customers.
    const QList<QVariantList> bills =
        LkRows(QStringLiteral("SELECT BIL_SEQ FROM QB_BLRIREKI WHERE BIL_CSTM_CD = :CSTM_CD UNION SELECT BIL_SEQ FROM "
                              "QB_BLKOTOKU WHERE CSTM_CD = :CSTM_CD"),
               {CstmCD});
    // The keys were read into a list beforehand, as the deletes empty the very tables they came
    // from. UNION gives each invoice once. An invoice billed to another customer goes as a whole
    // if it lists this one.
    for (const QVariantList& bill : bills)
        for (const char* t : {"QB_BLMEISAI", "QB_BLKOTOKU", "QB_BLRIREKI"})
            LkExec(QStringLiteral("DELETE FROM %1 WHERE BIL_SEQ = :BIL_SEQ").arg(QLatin1String(t)), {bill.at(0)});

    LkExec(QStringLiteral("UPDATE QB_TOKUMSTR SET BIL_CSTM_CD = CSTM_CD WHERE BIL_CSTM_CD = :CSTM_CD AND CSTM_CD <> :CSTM_CD"),
           {CstmCD});
    // A customer's warehouse stays but loses its owner; 0 is used here, not the placeholder
    // 999999.
    if (TLK_EXEINFO.Edition != 2)
        LkExec(QStringLiteral("UPDATE QB_SOKOMSTR SET CSTM_CD = 0 WHERE KND_SOKO = 2 AND CSTM_CD = :CSTM_CD"), {CstmCD});
}

void TDMQB_MASTER::DelSiireInfo(int CstmCD)
{
    // The transfer data of its plans first: the plan lines name them.
    LkExec(QStringLiteral("UPDATE QB_FBRIREKI SET IS_DEL_SIRE = 1 WHERE FB_SEQ IN (SELECT A.FB_SEQ FROM QB_AGMEISAI A WHERE "
                          "A.IS_TOKUISAKI = 0 AND A.CSTM_CD = :CSTM_CD AND A.FB_SEQ > 0)"),
           {CstmCD});
    // QB_AGMEISAI is among these tables, so the update above would find no FB_SEQ if it ran after
    // this loop.
    for (const char* t : {"QB_CSTMTRAD", "QB_MTRIREKI", "QB_AGEAMNT", "QB_AGMEISAI", "QB_CSTMKOZA"})
        LkExec(QStringLiteral("DELETE FROM %1 WHERE IS_TOKUISAKI = 0 AND CSTM_CD = :CSTM_CD").arg(QLatin1String(t)), {CstmCD});
    // Goods that named this supplier stay in the master and move to the placeholder supplier.
    if (CstmCD != LkDelSundryCstm)
        LkExec(QStringLiteral("UPDATE QB_GODSMSTR SET CSTM_CD = :SUNDRY_CD WHERE CSTM_CD = :CSTM_CD"), {LkDelSundryCstm, CstmCD});
    if (TLK_EXEINFO.Edition != 2)
        LkExec(QStringLiteral("UPDATE QB_SOKOMSTR SET CSTM_CD = 0 WHERE KND_SOKO = 3 AND CSTM_CD = :CSTM_CD"), {CstmCD});
}

// ---- warehouses ----------------------------------------------------------------

void TDMQB_MASTER::DelSokoRec(int SokoCD, int KndSoko)
{
    TFDConnection* conn = LkConn();
    // Stock is carried over for kind 1 alone. Rows with GOODS_SEQ 0 are not folded, so the DELETE
    // below drops them.
    if (KndSoko == 1 && SokoCD != LkDelSokoAll)
        LkDelFold(conn, LkDelSokoAmnt(), "SOKO_CD", SokoCD, LkDelSokoAll, QStringLiteral("GOODS_SEQ <> 0"));
    // Runs for every kind: after a fold it clears the source rows, and for kinds 2 and 3 it
    // discards the warehouse's stock figures.
    LkExec(QStringLiteral("DELETE FROM QB_SOKOAMNT WHERE SOKO_CD = :SOKO_CD"), {SokoCD});

    if (KndSoko == 1) {
        // Source and receiving warehouse are separate columns, and either may name the closed one,
        // so each table gets two passes.
        for (const char* t : {"QB_URSOKO", "QB_SISOKO", "QB_NSDENPYO", "QB_NSSOKO"}) {
            LkDelRepoint(conn, {t}, "FRI_SOKO_CD", SokoCD, LkDelSokoAll);
            LkDelRepoint(conn, {t}, "UKE_SOKO_CD", SokoCD, LkDelSokoAll);
        }
    } else if (KndSoko == 2 || KndSoko == 3) {
        // Held stock of a partner: the slips simply lose the warehouse.
        LkDelRepoint(conn, {KndSoko == 2 ? "QB_URDENPYO" : "QB_SIDENPYO"}, "AZU_SOKO_CD", SokoCD, 0);
        // Kind 2 pairs with the sales tables and kind 3 with the purchase tables; the two QB_NS
        // tables are repointed for both.
        for (const char* t : {KndSoko == 2 ? "QB_URSOKO" : "QB_SISOKO", "QB_NSDENPYO", "QB_NSSOKO"}) {
            LkDelRepoint(conn, {t}, "FRI_SOKO_CD", SokoCD, 0);
            LkDelRepoint(conn, {t}, "UKE_SOKO_CD", SokoCD, 0);
        }
    }
}
