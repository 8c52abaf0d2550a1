/*
 * Builds one SELECT over goods, amounts and warehouse stock from the caller's conditions and turns
 * the raw column values into display texts. PrepareList re-reads the control settings, empties the
 * text caches, chooses one of the two queries, then assembles, prepares and binds the statement.
 * Execute opens that query and attaches the text handlers, while ForEachListRow streams the rows
 * to a callback without them. Both queries share the settings, caches and column names left by the
 * last PrepareList, so preparing one list also changes the state behind the other's texts. Stored
 * quantities and prices are integers in ten-thousandths, divided by 10000 before formatting.
 */
#include "inventory/QBDMSTOCK.h"

#include "core/QBMasterRecords.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/DataSource.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Graphics.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssWareki.h"

#include <QStringList>
#include <algorithm>

namespace {

int DmStockCtrl(const char* Column, int Default)
{
    // Default applies only while there is no DM_CTRLINFO object. Once it exists its value is taken
    // as it is, even a 0.
    return DM_CTRLINFO ? DM_CTRLINFO->AsInteger(QLatin1String(Column)) : Default;
}


QString DmStockDate(int Ymd)
{
    // Zero and negative numbers count as no date. The result is empty, and the caller puts in its
    // own placeholder.
    if (Ymd <= 0)
        return QString();
    try {
        return FormatWareki(QStringLiteral("ze'.'zm'.'zd"), YmdToDate(Ymd));
    } catch (...) {
        // A stored number that cannot be converted blanks its own cell instead of ending the
        // display of the whole list.
        return QString();
    }
}

// Shown for a missing or unconvertible date, with the dots of the date format kept in place.
const QString kDmStockNoDate = QStringLiteral("  .  .  ");

double DmStockReal(TField* F)
{
    // The stored integer is in ten-thousandths, so 125000 reads as 12.5. Null reads as 0, and so
    // does a null pointer.
    return F && !F->GetIsNull() ? static_cast<double>(F->GetAsLargeInt()) / 10000.0 : 0.0;
}

// Column Name of Q, tried first at Index (where it was found last time).
TField* DmStockField(TFDQuery* Q, const QString& Name, int& Index)
{
    // Index is a hint and the name decides. The two queries share the hint members but order their
    // columns differently: SI_PRICE_KETA is at 9 in the company-wide list and at 10 in the
    // per-warehouse one. A hint of -1 or one out of range goes straight to the lookup by name.
    if (Index >= 0 && Index < Q->FieldCount()) {
        TField* f = Q->Fields(Index);
        if (f->GetFieldName() == Name)
            return f;
    }
    TField* f = Q->FieldByName(Name);
    Index = f->Index();
    return f;
}

} // namespace

TDMQBDMSTOCK::TDMQBDMSTOCK(TComponent* AOwner) : TDM_001(AOwner)
{
    SetName(QStringLiteral("DMQBDMSTOCK"));
    qryStock = new TFDQuery(this);
    qryStock->SetName(QStringLiteral("qryStock"));
    qryStock->UpdateOptions.ReadOnly = true;
    qrySoko = new TFDQuery(this);
    qrySoko->SetName(QStringLiteral("qrySoko"));
    qrySoko->UpdateOptions.ReadOnly = true;
    // Runs last so that both queries already exist for whatever the module's creation step does.
    DataModuleCreate(this);
}

TDMQBDMSTOCK::~TDMQBDMSTOCK()
{
    DataModuleDestroy(this);
}

// AQuery comes back pointing at one of the module's own queries, so the caller must not delete it.
// The next list of the same kind closes it and replaces its statement.
void TDMQBDMSTOCK::Execute(const QString& LK_ORDER, const QString& LK_CODE_MIN, const QString& LK_CODE_MAX,
                           int LK_GR_MIN, int LK_GR_MAX, int LK_HANI, const QString& LK_AKASATA, int LK_PROC_YM,
                           int LK_NEED_ZERO, int LK_KANRI, int LK_SK_MIN, int LK_SK_MAX, bool LK_JISYA,
                           TFDQuery*& AQuery)
{
    PrepareList(LK_ORDER, LK_CODE_MIN, LK_CODE_MAX, LK_GR_MIN, LK_GR_MAX, LK_HANI, LK_AKASATA, LK_PROC_YM, LK_NEED_ZERO,
                LK_KANRI, LK_SK_MIN, LK_SK_MAX, LK_JISYA, AQuery);
    AQuery->Open();
    InstallTexts(AQuery, LK_KANRI == 2);
}

// InstallTexts is not called here: OnRow gets raw values, and a reader that wants the texts uses
// the overloads that take values, such as GoodsGrText(IsNull, Gr).
void TDMQBDMSTOCK::ForEachListRow(const QString& LK_ORDER, const QString& LK_CODE_MIN, const QString& LK_CODE_MAX,
                                  int LK_GR_MIN, int LK_GR_MAX, int LK_HANI, const QString& LK_AKASATA,
                                  int LK_PROC_YM, int LK_NEED_ZERO, int LK_KANRI, int LK_SK_MIN, int LK_SK_MAX,
                                  bool LK_JISYA, TFDQuery*& AQuery,
                                  const std::function<void(const TFDFetchedRow&)>& OnRow)
{
    PrepareList(LK_ORDER, LK_CODE_MIN, LK_CODE_MAX, LK_GR_MIN, LK_GR_MAX, LK_HANI, LK_AKASATA, LK_PROC_YM, LK_NEED_ZERO,
                LK_KANRI, LK_SK_MIN, LK_SK_MAX, LK_JISYA, AQuery);
    AQuery->ForEachRow(OnRow);
}

// Searches the names PrepareList took from the select list, by exact, case-sensitive match. The
// answer belongs to the last list prepared, whichever of the two queries it used.
int TDMQBDMSTOCK::ColumnByName(const QString& Name) const
{
    const int i = static_cast<int>(FColumns.indexOf(Name));
    if (i < 0)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(Name));
    return i;
}

void TDMQBDMSTOCK::PrepareList(const QString& LK_ORDER, const QString& LK_CODE_MIN, const QString& LK_CODE_MAX,
                               int LK_GR_MIN, int LK_GR_MAX, int LK_HANI, const QString& LK_AKASATA, int LK_PROC_YM,
                               int LK_NEED_ZERO, int LK_KANRI, int LK_SK_MIN, int LK_SK_MAX, bool LK_JISYA,
                               TFDQuery*& AQuery)
{
    // The settings are read before any SQL is put together, because the price columns and the
    // counting of returns depend on them. Refreshing first lets a changed setting take effect with
    // the next list.
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    IsDspKomi = DmStockCtrl("IS_DSP_STOCK_KOMI", 0) == 1;
    FKndStockPrc = DmStockCtrl("KND_STOCK_PRC", 1);
    IsDspLastPrc = FKndStockPrc == 2;
    // Any value but 2 means net counting, so an unset or unexpected value also subtracts the
    // returns.
    KndCalc = DmStockCtrl("KND_CALC_NYU_SYU_SU", 1) != 2;
    FIsKiriageEX = DmStockCtrl("IS_KIRIAGE_EX", 0) == 1;
    FKndArariHasu = DmStockCtrl("KND_ARARI_HASU", 1);
    FKndHasu = DmStockCtrl("KND_HASU", 1);
    // The keys hold just the value and its decimals, so texts must not outlive the settings of
    // their list. Clearing also keeps the caches from growing from one list to the next.
    FSuTexts.clear();
    FPrcTexts.clear();
    FDateTexts.clear();
    FGrTexts.clear();

    const bool soko = LK_KANRI == 2;
    // An upper bound of -2 selects the single-warehouse statement. Company-wide lists ignore the
    // warehouse range and LK_JISYA altogether.
    const bool oneSoko = soko && LK_SK_MAX == -2;
    AQuery = soko ? qrySoko : qryStock;
    AQuery->Close();
    AQuery->SQL->Clear();

    TQBSqlText sql;
    // Records a value under a prefixed name and returns the text that stands for it in the
    // statement. The values themselves are set by BindTo after Prepare.
    auto param = [&](const char* Name, const QVariant& V) { return sql.AddParam(QStringLiteral("ST_") + QLatin1String(Name), V); };

    // Movements of one row: incoming, outgoing, previous month-end stock.
    // Company-wide the transfers with customers' and suppliers' warehouses
    // count as incoming and outgoing, those between own warehouses cancel.
    const QString jisokoTerms = soko ? QStringLiteral(" - S.JISOKO_NYU_SU + S.JISOKO_SYU_SU") : QString();
    const QString tasoNyu = soko ? QString() : QStringLiteral(" + S.TASOKO_NYU_SU");
    const QString tasoSyu = soko ? QString() : QStringLiteral(" + S.TASOKO_SYU_SU");
    // Net counting takes returns off their own side, gross counting adds them to the opposite
    // side. With 10 bought and 2 sent back, net gives 8 in and 0 out, gross gives 10 in and 2 out.
    // Incoming less outgoing is 8 both ways, so a change to one variant of either expression must
    // keep this balance.
    const QString junSi = (KndCalc ? QStringLiteral("S.SI_SOU_SU - S.SI_MO_SU + S.SIRE_NYU_SOU_SU - S.SIRE_NYU_MO_SU")
                                   : QStringLiteral("S.SI_SOU_SU + S.SIRE_NYU_SOU_SU + S.UR_MO_SU + S.TOKU_SYU_MO_SU"))
        + tasoNyu;
    const QString junUr = (KndCalc ? QStringLiteral("S.UR_SOU_SU - S.UR_MO_SU + S.TOKU_SYU_SOU_SU - S.TOKU_SYU_MO_SU")
                                   : QStringLiteral("S.UR_SOU_SU + S.TOKU_SYU_SOU_SU + S.SI_MO_SU + S.SIRE_NYU_MO_SU"))
        + tasoSyu;
    // Works back from the month's stock by undoing its movements: incoming is subtracted, outgoing
    // and loss are added. Stock 50 with 10 in, 4 out and a loss of 1 gives 50 - 10 + 4 + 1 = 45.
    // The counting mode does not matter here.
    const QString zen = QStringLiteral("S.STOCK_SU - S.SI_SOU_SU + S.SI_MO_SU + S.UR_SOU_SU - S.UR_MO_SU - S.SIRE_NYU_SOU_SU"
                                       " + S.SIRE_NYU_MO_SU + S.TOKU_SYU_SOU_SU - S.TOKU_SYU_MO_SU - S.TASOKO_NYU_SU"
                                       " + S.TASOKO_SYU_SU")
        + jisokoTerms + QStringLiteral(" + S.LOSS_SU");
    // The price comes from the amounts row when KND_STOCK_PRC is 2 and from the goods row
    // otherwise. Either way it is selected as SI_PRC, so readers and text handlers need not know
    // which one it was.
    const QString siPrc = IsDspKomi ? (IsDspLastPrc ? QStringLiteral("A.SI_LAST_PRC_KOMI") : QStringLiteral("G.SI_KOMI_PRC"))
                                    : (IsDspLastPrc ? QStringLiteral("A.SI_LAST_PRC_NUKI") : QStringLiteral("G.SI_NUKI_PRC"));
    const QString urPrc = IsDspKomi ? QStringLiteral("G.UR_KOMI_PRC1") : QStringLiteral("G.UR_NUKI_PRC1");
    const QString gak = IsDspKomi ? QStringLiteral("A.STOCK_GAK_KOMI") : QStringLiteral("A.STOCK_GAK_NUKI");
    // The order matters: the company-wide list takes the first ten names, so the two JISOKO
    // columns and LOSS_SU have to stay at the end.
    static const char* const moves[] = {"SI_SOU_SU",       "SI_MO_SU",       "SIRE_NYU_SOU_SU", "SIRE_NYU_MO_SU",
                                        "TASOKO_NYU_SU",   "UR_MO_SU",       "TOKU_SYU_MO_SU",  "UR_SOU_SU",
                                        "TOKU_SYU_SOU_SU", "TASOKO_SYU_SU",  "JISOKO_NYU_SU",   "JISOKO_SYU_SU",
                                        "LOSS_SU"};
    QStringList cols;
    // Shared by the three statement forms. The inner joins drop an item that has no link row for
    // the current LinkCd or no amounts row.
    const QString from = QStringLiteral(" FROM QB_GODSMSTR G INNER JOIN QB_GODSLINK L ON (L.GOODS_SEQ = G.GOODS_SEQ AND"
                                        " L.LINK_CD = %1) INNER JOIN QB_GODSAMNT A ON (A.GOODS_SEQ = G.GOODS_SEQ)")
                             .arg(param("LINK", TLK_EXEINFO.LinkCd));
    QStringList where{QStringLiteral("G.GOODS_SEQ > 0"), QStringLiteral("G.IS_STOCK_SU = 1")};
    QString stockExpr;
    if (soko) {
        cols << QStringLiteral("G.GOODS_SEQ, G.GOODS_CD, G.GOODS_NM, G.GOODS_GR, G.GOODS_INI, G.GOODS_TYPE, G.GOODS_UNIT,"
                               " G.UR_SURYO_KETA, G.SI_SURYO_KETA, G.LAST_TRADE_YMD, G.SI_PRICE_KETA")
             << siPrc + QStringLiteral(" AS SI_PRC");
        if (CountColumnsOnly) {
            cols << QStringLiteral("S.STOCK_SU");
        } else {
            // With CountColumnsOnly these columns are missing from the result, yet the movement
            // filters below still work, because they repeat the expressions and do not refer to
            // the aliases.
            cols << QStringLiteral("(%1) AS JUN_UR_SU").arg(junUr) << QStringLiteral("(%1) AS JUN_SI_SU").arg(junSi)
                 << QStringLiteral("(%1) AS ZEN_STOCK_SU").arg(zen) << QStringLiteral("S.STOCK_SU");
            for (const char* m : moves)
                cols << QStringLiteral("S.") + QLatin1String(m);
            cols << QStringLiteral("(S.JISOKO_SYU_SU + S.TASOKO_SYU_SU) AS FK_SYU_SU")
                 << QStringLiteral("(S.JISOKO_NYU_SU + S.TASOKO_NYU_SU) AS FK_NYU_SU");
        }
        if (oneSoko) {
            // One warehouse: its code is a constant of the rows and the
            // warehouse is asked once, so the goods come in code order
            // straight from the code index, each with its one stock row.
            cols << QStringLiteral("CAST(%1 AS INTEGER) AS SOKO_CD").arg(param("SK_COL", LK_SK_MIN));
            // The stock row is outer joined, so an item without stock in this warehouse still
            // appears, with nulls. The EXISTS test replaces the join with the warehouse master: a
            // warehouse that is not in it, or that fails LK_JISYA, gives an empty list.
            sql.Text = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + from
                + QStringLiteral(" LEFT OUTER JOIN QB_SOKOAMNT S ON (S.GOODS_SEQ = G.GOODS_SEQ AND S.PROC_YM = A.PROC_YM"
                                 " AND S.SOKO_CD = %1)")
                      .arg(param("SK", LK_SK_MIN));
            where << QStringLiteral("EXISTS (SELECT 1 FROM QB_SOKOMSTR K WHERE K.SOKO_CD = %1%2)")
                         .arg(param("SK_EXISTS", LK_SK_MIN), LK_JISYA ? QStringLiteral(" AND K.KND_SOKO = 1") : QString());
        } else {
            cols << QStringLiteral("K.SOKO_CD");
            // Pairs the goods with the warehouses first and then looks for stock rows. Three items
            // and two warehouses make six rows before filtering, even when just one stock row
            // exists.
            sql.Text = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + from
                + QStringLiteral(" CROSS JOIN QB_SOKOMSTR K LEFT OUTER JOIN QB_SOKOAMNT S ON (S.GOODS_SEQ = G.GOODS_SEQ"
                                 " AND S.PROC_YM = A.PROC_YM AND S.SOKO_CD = K.SOKO_CD)");
            if (LK_SK_MIN != -1)
                where << QStringLiteral("K.SOKO_CD >= %1").arg(param("SK_MIN", LK_SK_MIN));
            if (LK_SK_MAX != -1)
                where << QStringLiteral("K.SOKO_CD <= %1").arg(param("SK_MAX", LK_SK_MAX));
            if (LK_JISYA)
                where << QStringLiteral("K.KND_SOKO = 1");
        }
        // What the proper-stock filter compares with: the row's own stock here, the sum over the
        // warehouses in the grouped list.
        stockExpr = QStringLiteral("S.STOCK_SU");
    } else {
        // YOTEI_ARARI is selected as a constant 0 to give the column a place. Its text is
        // calculated by YoteiArariText from UR_PRC, SI_PRC and STOCK_SU.
        cols << QStringLiteral("G.GOODS_SEQ, G.GOODS_CD, G.GOODS_NM, G.GOODS_GR, G.GOODS_INI, G.GOODS_TYPE, G.GOODS_UNIT,"
                               " G.UR_SURYO_KETA, G.SI_SURYO_KETA, G.SI_PRICE_KETA, G.LAST_TRADE_YMD, A.SI_LAST_YMD,"
                               " 0 AS YOTEI_ARARI")
             << QStringLiteral("SUM(%1) AS ZEN_STOCK_SU").arg(zen) << QStringLiteral("SUM(S.STOCK_SU) AS STOCK_SU")
             << siPrc + QStringLiteral(" AS SI_PRC");
        for (int i = 0; i < 10; ++i)
            cols << QStringLiteral("SUM(S.%1) AS %1").arg(QLatin1String(moves[i]));
        cols << QStringLiteral("SUM(%1) AS JUN_SI_SU").arg(junSi) << QStringLiteral("SUM(%1) AS JUN_UR_SU").arg(junUr)
             << urPrc + QStringLiteral(" AS UR_PRC") << gak + QStringLiteral(" AS DSP_STOCK_GAK");
        // Own-company warehouses are picked by the outer join and the condition below it together.
        // A stock row of another warehouse finds no K row and is dropped, so an item stocked in
        // such warehouses alone leaves the list, while an item with no stock row stays.
        sql.Text = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + from
            + QStringLiteral(" LEFT OUTER JOIN QB_SOKOAMNT S ON (S.GOODS_SEQ = G.GOODS_SEQ AND S.PROC_YM = A.PROC_YM)"
                             " LEFT OUTER JOIN QB_SOKOMSTR K ON (K.SOKO_CD = S.SOKO_CD AND K.KND_SOKO = 1)");
        // An own-company warehouse's row, or the item has no stock row.
        where << QStringLiteral("(K.SOKO_CD IS NOT NULL OR S.GOODS_SEQ IS NULL)");
        stockExpr = QStringLiteral("SUM(S.STOCK_SU)");
    }

    if (!LK_CODE_MIN.isEmpty())
        where << QStringLiteral("G.GOODS_CD >= %1").arg(param("CODE_MIN", LK_CODE_MIN));
    if (!LK_CODE_MAX.isEmpty())
        where << QStringLiteral("G.GOODS_CD <= %1").arg(param("CODE_MAX", LK_CODE_MAX));
    if (LK_GR_MIN != -1)
        where << QStringLiteral("G.GOODS_GR >= %1").arg(param("GR_MIN", LK_GR_MIN));
    if (LK_GR_MAX != -1)
        where << QStringLiteral("G.GOODS_GR <= %1").arg(param("GR_MAX", LK_GR_MAX));
    // Half-open ranges in half-width kana, each ending where the next begins: "ｶ" takes initials
    // from ｶ up to but not including ｻ. The last one stops before ﾝ.
    static const char16_t* const rows[][2] = {{u"ｱ", u"ｶ"}, {u"ｶ", u"ｻ"}, {u"ｻ", u"ﾀ"}, {u"ﾀ", u"ﾅ"}, {u"ﾅ", u"ﾊ"},
                                             {u"ﾊ", u"ﾏ"}, {u"ﾏ", u"ﾔ"}, {u"ﾔ", u"ﾗ"}, {u"ﾗ", u"ﾜ"}, {u"ﾜ", u"ﾝ"}};
    bool kanaDone = false;
    for (const auto& r : rows)
        if (LK_AKASATA == QString::fromUtf16(r[0])) {
            where << QStringLiteral("G.GOODS_INI >= %1 AND G.GOODS_INI < %2")
                         .arg(param("INI_MIN", QString::fromUtf16(r[0])), param("INI_MAX", QString::fromUtf16(r[1])));
            kanaDone = true;
        }
    // "他" takes what lies outside the ten rows, that is before ｱ or from ﾝ on. A value that
    // matches no case here sets no condition.
    if (!kanaDone && LK_AKASATA == QStringLiteral("他"))
        where << QStringLiteral("(G.GOODS_INI < %1 OR G.GOODS_INI >= %2)")
                     .arg(param("INI_MIN", QStringLiteral("ｱ")), param("INI_MAX", QStringLiteral("ﾝ")));
    else if (!kanaDone && LK_AKASATA == QStringLiteral("  "))
        where << QStringLiteral("G.GOODS_INI <= %1").arg(param("INI_MAX", QStringLiteral("  ")));
    if (LK_PROC_YM != 0)
        where << QStringLiteral("A.PROC_YM = %1").arg(param("YM", LK_PROC_YM));

    // Proper stock (on the row, or on the sum after grouping).
    QStringList after;
    // A missing stock row counts as zero stock. With an upper proper stock of 100 a stock of 120
    // is listed, and with an upper proper stock of 0 an item without a stock row is listed too.
    if (LK_HANI == 2)
        after << QStringLiteral("(G.MAX_STOCK_SU <= %1 OR (%1 IS NULL AND G.MAX_STOCK_SU <= 0))").arg(stockExpr);
    else if (LK_HANI == 3)
        after << QStringLiteral("(G.HATTYU_STOCK_SU >= %1 OR (%1 IS NULL AND G.HATTYU_STOCK_SU >= 0))").arg(stockExpr);
    // Stock and movement.
    auto nz = [](const QString& E) { return QStringLiteral("COALESCE(%1, 0) <> 0").arg(E); };
    // Nulls count as zero in these tests. Company-wide they look at the sums, so 5 in one
    // warehouse and -5 in another count as no stock.
    QString hasStock, hasMove;
    if (soko) {
        hasStock = QStringLiteral("(%1 OR %2)").arg(nz(zen), nz(QStringLiteral("S.STOCK_SU")));
        hasMove = QStringLiteral("(%1 OR %2 OR %3 OR %4)")
                      .arg(nz(junSi), nz(junUr), nz(QStringLiteral("S.JISOKO_SYU_SU + S.TASOKO_SYU_SU")),
                           nz(QStringLiteral("S.JISOKO_NYU_SU + S.TASOKO_NYU_SU")));
    } else {
        hasStock = QStringLiteral("(%1 OR %2)").arg(nz(QStringLiteral("SUM(%1)").arg(zen)), nz(QStringLiteral("SUM(S.STOCK_SU)")));
        hasMove = QStringLiteral("(%1 OR %2)").arg(nz(QStringLiteral("SUM(%1)").arg(junSi)), nz(QStringLiteral("SUM(%1)").arg(junUr)));
    }
    // An item that begins and ends at zero with 5 in and 5 out has movement but no stock, so it
    // passes 1 and 2 and fails 3 and 4. Values outside 1 to 4 filter nothing.
    switch (LK_NEED_ZERO) {
    case 1:
        after << QStringLiteral("(%1 OR %2)").arg(hasStock, hasMove);
        break;
    case 2:
        after << hasMove;
        break;
    case 3:
        after << hasStock;
        break;
    case 4:
        after << QStringLiteral("(%1 AND %2)").arg(hasStock, hasMove);
        break;
    default:
        break;
    }
    // The per-warehouse list has no grouping, so the stock conditions go into WHERE. Company-wide
    // they contain SUM and have to go into HAVING.
    if (soko)
        where << after;
    sql.Text += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    if (!soko) {
        // Plain columns of the select list must appear here too. Both the KOMI and the NUKI
        // columns are listed, so the grouping does not depend on which price is shown.
        sql.Text += QStringLiteral(" GROUP BY A.SI_LAST_YMD, A.SI_LAST_PRC_NUKI, A.STOCK_GAK_NUKI, A.SI_LAST_PRC_KOMI,"
                                   " A.STOCK_GAK_KOMI, G.GOODS_SEQ, G.GOODS_CD, G.GOODS_NM, G.GOODS_GR, G.GOODS_INI,"
                                   " G.GOODS_TYPE, G.GOODS_UNIT, G.LAST_TRADE_YMD, G.UR_SURYO_KETA, G.SI_SURYO_KETA,"
                                   " G.SI_PRICE_KETA, G.UR_NUKI_PRC1, G.UR_KOMI_PRC1, G.SI_NUKI_PRC, G.SI_KOMI_PRC");
        // HAVING compares this column outside a sum, so it joins the grouping only when its filter
        // is in use.
        if (LK_HANI == 2)
            sql.Text += QStringLiteral(", G.MAX_STOCK_SU");
        else if (LK_HANI == 3)
            sql.Text += QStringLiteral(", G.HATTYU_STOCK_SU");
        if (!after.isEmpty())
            sql.Text += QStringLiteral(" HAVING ") + after.join(QStringLiteral(" AND "));
    }
    QString order;
    if (LK_ORDER == QLatin1String("GOODS_GR"))
        order = QStringLiteral("G.GOODS_GR, G.GOODS_CD");
    else if (LK_ORDER == QLatin1String("GOODS_INI"))
        order = QStringLiteral("G.GOODS_INI, G.GOODS_CD");
    else
        order = soko ? QStringLiteral("G.GOODS_CD") : QStringLiteral("G.GOODS_CD, G.GOODS_SEQ");
    // With several warehouses the rows of one stay together, whatever order was asked for. For a
    // single warehouse the code is constant and is left out of the sort.
    sql.Text += QStringLiteral(" ORDER BY ") + (soko && !oneSoko ? QStringLiteral("K.SOKO_CD, ") : QString()) + order;

    AQuery->SQL->Text = sql.Text;
    AQuery->Prepare();
    sql.BindTo(AQuery);
    // The column names: each part of the select list names its column
    // after " AS ", else after its table's letter.
    FColumns.clear();
    // A new select expression must not contain a comma followed by a blank, or it would be split
    // in two and shift the later positions. The last " AS " is the one that counts: CAST(... AS
    // INTEGER) AS SOKO_CD gives SOKO_CD.
    for (const QString& part : cols.join(QStringLiteral(", ")).split(QStringLiteral(", "))) {
        const int as = static_cast<int>(part.lastIndexOf(QStringLiteral(" AS ")));
        FColumns << (as >= 0 ? part.mid(as + 4) : part.mid(part.lastIndexOf(QLatin1Char('.')) + 1));
    }
}

void TDMQBDMSTOCK::InstallTexts(TFDQuery* Q, bool Soko)
{
    TDataSetLinks* links = TDataSetLinks::Of(Q);
    auto& d = links->Displays();
    d[QStringLiteral("GOODS_GR")].OnGetText = [this](TField* F) { return GoodsGrText(F); };
    d[QStringLiteral("GOODS_GR")].Alignment = static_cast<int>(TAlignment::taCenter);
    d[QStringLiteral("GOODS_INI")].OnGetText = [this](TField* F) { return GoodsIniText(F); };
    d[QStringLiteral("GOODS_INI")].Alignment = static_cast<int>(TAlignment::taCenter);
    QStringList qty{QStringLiteral("JUN_SI_SU"), QStringLiteral("JUN_UR_SU"), QStringLiteral("ZEN_STOCK_SU"),
                    QStringLiteral("STOCK_SU"), QStringLiteral("TASOKO_NYU_SU"), QStringLiteral("TASOKO_SYU_SU")};
    if (Soko)
        qty << QStringLiteral("FK_NYU_SU") << QStringLiteral("FK_SYU_SU");
    for (const QString& c : qty)
        d[c].OnGetText = [this](TField* F) { return SuText(F); };
    d[QStringLiteral("SI_PRC")].OnGetText = [this](TField* F) { return SiPrcText(F); };
    d[QStringLiteral("LAST_TRADE_YMD")].OnGetText = [this](TField* F) { return LastTradeYmdText(F); };
    // These three columns are selected in the company-wide list alone.
    if (!Soko) {
        d[QStringLiteral("DSP_STOCK_GAK")].OnGetText = [this](TField* F) { return StockGakText(F); };
        d[QStringLiteral("YOTEI_ARARI")].OnGetText = [this](TField* F) { return YoteiArariText(F); };
        d[QStringLiteral("SI_LAST_YMD")].OnGetText = [this](TField* F) { return SiLastYmdText(F); };
    }
}

double TDMQBDMSTOCK::YoteiArari(double UrPrc, double SiPrc, double StockSu) const
{
    // A sales price of 150, a stock price of 100 and a stock of 12 give 600, which then goes
    // through the company's rounding. Without DMQB_MASTER the product is returned unrounded.
    const double v = (UrPrc - SiPrc) * StockSu;
    return DMQB_MASTER ? DMQB_MASTER->HasuSyori(FKndArariHasu, FKndHasu, FIsKiriageEX, v) : v;
}

QString TDMQBDMSTOCK::GoodsGrText(TField* F) const
{
    return GoodsGrText(F->GetIsNull(), F->GetIsNull() ? 0 : F->GetAsInteger());
}

QString TDMQBDMSTOCK::GoodsGrText(bool IsNull, int Gr) const
{
    // Group 999 is shown blank like a null. Other groups get at least three digits, so 7 becomes
    // "007".
    if (IsNull || Gr == 999)
        return QString();
    const auto it = FGrTexts.constFind(Gr);
    if (it != FGrTexts.constEnd())
        return *it;
    return FGrTexts.insert(Gr, QString::asprintf("%.3d", Gr)).value();
}

QString TDMQBDMSTOCK::GoodsIniText(TField* F) const
{
    return GoodsIniText(F->GetIsNull(), F->GetIsNull() ? QString() : F->GetAsString());
}

QString TDMQBDMSTOCK::GoodsIniText(bool IsNull, const QString& Ini) const
{
    if (IsNull)
        return QString();
    // Pads a short initial to two characters without cutting a longer one. An empty initial
    // becomes two blanks, whereas a null stays empty.
    return Ini.leftJustified(2, QLatin1Char(' '));
}

QString TDMQBDMSTOCK::SuText(TField* F) const
{
    TFDQuery* q = F->DataSet();
    if (q->IsEmpty())
        return QString();
    static const QString siKeta = QStringLiteral("SI_SURYO_KETA");
    static const QString urKeta = QStringLiteral("UR_SURYO_KETA");
    // The larger of the two decimals settings is used, so a quantity kept finely on either the
    // purchase or the sales side loses no digits.
    const int keta = std::max(DmStockField(q, siKeta, FSiKetaIdx)->GetAsInteger(),
                              DmStockField(q, urKeta, FUrKetaIdx)->GetAsInteger());
    // Null is shown as zero. The key uses the stored integer, not the real value, so equal
    // quantities match exactly.
    const qint64 raw = F->GetIsNull() ? 0 : F->GetAsLargeInt();
    const auto key = std::make_pair(keta, raw);
    const auto it = FSuTexts.constFind(key);
    if (it != FSuTexts.constEnd())
        return *it;
    const double v = static_cast<double>(raw) / 10000.0;
    return FSuTexts.insert(key, DMQB_MASTER ? DMQB_MASTER->JisyaSyousuDisp(keta, v) : QString::number(v)).value();
}

QString TDMQBDMSTOCK::SiPrcText(TField* F) const
{
    TFDQuery* q = F->DataSet();
    // A null price is blank in the company-wide list but is formatted as 0 in the per-warehouse
    // list.
    if (q->IsEmpty() || (q == qryStock && F->GetIsNull()))
        return QString();
    static const QString prcKeta = QStringLiteral("SI_PRICE_KETA");
    const int keta = DmStockField(q, prcKeta, FPrcKetaIdx)->GetAsInteger();
    const qint64 raw = F->GetIsNull() ? 0 : F->GetAsLargeInt();
    const auto key = std::make_pair(keta, raw);
    const auto it = FPrcTexts.constFind(key);
    if (it != FPrcTexts.constEnd())
        return *it;
    const double v = static_cast<double>(raw) / 10000.0;
    return FPrcTexts.insert(key, DMQB_MASTER ? DMQB_MASTER->SyousuDisp(keta, v) : QString::number(v)).value();
}

QString TDMQBDMSTOCK::StockGakText(TField* F) const
{
    if (F->GetIsNull())
        return QString();
    // The closing 0 of the format makes a zero amount show as "0", so it can be told from a null,
    // which is blank.
    return FormatFloat(QStringLiteral("###,###,##0"), F->GetAsFloat());
}

QString TDMQBDMSTOCK::YoteiArariText(TField* F) const
{
    TFDQuery* q = F->DataSet();
    // FindField returns null where FieldByName would raise, so a list without UR_PRC gets an empty
    // text. The sender's own value is not used: the figures come from the query's current row.
    TField* ur = q->FindField(QStringLiteral("UR_PRC"));
    if (!ur || ur->GetIsNull())
        return QString();
    const double v = YoteiArari(DmStockReal(ur), DmStockReal(q->FieldByName(QStringLiteral("SI_PRC"))),
                                DmStockReal(q->FieldByName(QStringLiteral("STOCK_SU"))));
    return FormatFloat(QStringLiteral("###,###,##0"), v);
}

QString TDMQBDMSTOCK::SiLastYmdText(TField* F) const
{
    const int ymd = F->GetIsNull() ? 0 : F->GetAsInteger();
    // The date is filled in just when the unit price is the one from the amounts row
    // (KND_STOCK_PRC 2). Otherwise the brackets hold the blank date.
    if (FKndStockPrc == 2 && ymd != 0) {
        const QString t = DmStockDate(ymd);
        return QLatin1Char('(') + (t.isEmpty() ? kDmStockNoDate : t) + QLatin1Char(')');
    }
    return QLatin1Char('(') + kDmStockNoDate + QLatin1Char(')');
}

QString TDMQBDMSTOCK::LastTradeYmdText(TField* F) const
{
    return LastTradeYmdText(F->GetIsNull() ? 0 : F->GetAsInteger());
}

QString TDMQBDMSTOCK::LastTradeYmdText(int ymd) const
{
    // Null arrives here as 0. The placeholder is cached as well, so an unconvertible date is tried
    // once per list.
    const auto it = FDateTexts.constFind(ymd);
    if (it != FDateTexts.constEnd())
        return *it;
    const QString t = DmStockDate(ymd);
    return FDateTexts.insert(ymd, t.isEmpty() ? kDmStockNoDate : t).value();
}
