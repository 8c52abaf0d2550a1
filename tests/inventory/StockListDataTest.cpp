// The stock list data: movements under net and gross counting, the proper
// stock conditions for items without stock rows, kana rows, the expected
// gross profit by the rounding kinds, and the per-warehouse rows.
#include "NyuSyuFixture.h"

#include "inventory/QBDMSTOCK.h"
#include "platform/db/DataSource.h"
#include "platform/db/FDQuery.h"

#include <map>

// Writes items straight into the database tables and reads them back through the stock list's data
// module, checking the text a user would see in a column. SetUp lays down the rows, Run executes
// the list for April 2024 and reduces it to a map from item code to one column's text, and Codes
// turns such a map into a list of codes. Quantities and prices are stored times 10000, so 50000 is
// 5 and 1002500 is 100.25. Control values are set with Ctrl before the Run that depends on them,
// because each Run executes the list again.
class StockListData : public NyuSyuDb {
protected:
    void SetUp() override
    {
        NyuSyuDb::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so without this check the
        // updates below would run on tables that may not be ready.
        if (HasFatalFailure())
            return;
        // G7 in April, warehouse 1: stock 5 after purchases 2, sales 1 and a
        // sales return 1; warehouse 5 (a customer's) holds 7 that the
        // company-wide list leaves out.
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_SOKOAMNT SET STOCK_SU = 50000, SI_SOU_SU = 20000, UR_SOU_SU = 10000,"
                                       " UR_MO_SU = 10000 WHERE GOODS_SEQ = :G AND SOKO_CD = 1 AND PROC_YM = 202404"),
                        {kGoods});
        // If this row were counted, the company-wide stock of G7 would read 12 instead of 5.
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_SOKOAMNT SET STOCK_SU = 70000 WHERE GOODS_SEQ = :G AND SOKO_CD = 5"
                                       " AND PROC_YM = 202404"),
                        {kGoods});
        // With stock 5, the upper limit of 10 keeps G7 out of range 2, and the order point of 6
        // brings it into range 3.
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET MAX_STOCK_SU = 100000, HATTYU_STOCK_SU = 60000,"
                                       " GOODS_INI = 'ｼ' WHERE GOODS_SEQ = :G"),
                        {kGoods});
        // Items without stock rows: 40 (limits 0), 41 (upper 1, lower -1).
        Item(40, QStringLiteral("N40"), QStringLiteral("ｱ"), 0, 0);
        // A missing stock row counts as 0, which is below the upper limit 1 and above the lower
        // limit -1, so both proper stock ranges must skip N41.
        Item(41, QStringLiteral("N41"), QStringLiteral("ｱ"), 10000, -10000);
        // The half-width initial is two characters, ｶ and the voiced mark, so a kana row that
        // compared for equality with ｶ would miss this item.
        Item(42, QStringLiteral("K42"), QStringLiteral("ｶﾞ"), 0, 0);
        Item(43, QStringLiteral("S43"), QStringLiteral("ｻ"), 0, 0);
    }
    // Max and Lower are given in the stored scale, 10000 for 1. No QB_SOKOAMNT row is written, so
    // the list itself has to come up with the zero stock.
    void Item(int Seq, const QString& Code, const QString& Ini, qlonglong Max, qlonglong Lower)
    {
        Row("QB_GODSMSTR", {{"GOODS_SEQ", Seq}, {"GOODS_CD", Code}, {"GOODS_NM", Code}, {"GOODS_INI", Ini},
                            {"IS_STOCK_SU", 1}, {"GOODS_GR", 5}, {"MAX_STOCK_SU", Max}, {"HATTYU_STOCK_SU", Lower}});
        Row("QB_GODSLINK", {{"GOODS_SEQ", Seq}, {"LINK_CD", -1}});
        Row("QB_GODSAMNT", {{"GOODS_SEQ", Seq}, {"PROC_YM", 202404}});
    }
    // Code -> column text of the company-wide (Kanri 1) or per-warehouse
    // (2) list; per warehouse the key is code/warehouse.
    std::map<QString, QString> Run(const QString& Column, int Hani = 1, const QString& Kana = QString(), int Kanri = 1,
                                   int NeedZero = 0)
    {
        TFDQuery* q = nullptr;
        // The empty texts and the -1 values leave the code, group and warehouse ranges open. The
        // query comes back through q; Run reads it but does not delete it.
        FDM.Execute(QStringLiteral("GOODS_CD"), QString(), QString(), -1, -1, Hani, Kana, 202404, NeedZero, Kanri, -1, -1,
                    false, q);
        std::map<QString, QString> out;
        for (q->First(); !q->Eof(); q->Next()) {
            QString key = q->FieldByName(QStringLiteral("GOODS_CD"))->GetAsString();
            // An item has one row for each warehouse here, so with the code alone a later row
            // would overwrite an earlier one. G7 gives G7/1 and G7/5.
            if (Kanri == 2)
                key += QLatin1Char('/') + q->FieldByName(QStringLiteral("SOKO_CD"))->GetAsString();
            // Takes the formatted text rather than the stored number, so a price of 1002500 is
            // compared as "100.25".
            out[key] = FieldDisplayText(q->FieldByName(Column));
        }
        return out;
    }
    static std::map<QString, QString> Keys(std::initializer_list<const char*> Codes)
    {
        std::map<QString, QString> m;
        for (const char* c : Codes)
            m[QString::fromLatin1(c)];
        return m;
    }
    static QStringList Codes(const std::map<QString, QString>& M)
    {
        QStringList l;
        // The map iterates in key order, so the result tells which items are listed, not the order
        // in which the query returned them.
        for (const auto& [k, v] : M)
            l << k;
        return l;
    }
    // googletest builds a new fixture object for each test, so the module starts fresh there,
    // while the Runs within one test share it.
    TDMQBDMSTOCK FDM;
};

TEST_F(StockListData, NetAndGrossCountingShareThePreviousStock)
{
    // Kind 1 takes the sales return off the sales: in 2, out 1 - 1 = 0, previous stock 5 - 2 + 0 =
    // 3.
    Ctrl("KND_CALC_NYU_SYU_SU", 1);
    EXPECT_EQ(Run(QStringLiteral("ZEN_STOCK_SU"))[QStringLiteral("G7")], QStringLiteral("3"));
    EXPECT_EQ(Run(QStringLiteral("JUN_SI_SU"))[QStringLiteral("G7")], QStringLiteral("2"));
    EXPECT_EQ(Run(QStringLiteral("JUN_UR_SU"))[QStringLiteral("G7")], QStringLiteral("0"));
    EXPECT_EQ(Run(QStringLiteral("STOCK_SU"))[QStringLiteral("G7")], QStringLiteral("5")) << "warehouse 5 left out";
    // Kind 2 counts the return as incoming: in 2 + 1 = 3, out 1, previous stock 5 - 3 + 1 = 3
    // again.
    Ctrl("KND_CALC_NYU_SYU_SU", 2);
    EXPECT_EQ(Run(QStringLiteral("ZEN_STOCK_SU"))[QStringLiteral("G7")], QStringLiteral("3"));
    EXPECT_EQ(Run(QStringLiteral("JUN_SI_SU"))[QStringLiteral("G7")], QStringLiteral("3")) << "the sales return comes in";
    EXPECT_EQ(Run(QStringLiteral("JUN_UR_SU"))[QStringLiteral("G7")], QStringLiteral("1"));
    // Per warehouse: every warehouse of the master, an empty one with 0.
    const auto soko = Run(QStringLiteral("STOCK_SU"), 1, QString(), 2);
    EXPECT_EQ(soko.at(QStringLiteral("G7/1")), QStringLiteral("5"));
    EXPECT_EQ(soko.at(QStringLiteral("G7/5")), QStringLiteral("7"));
    EXPECT_EQ(soko.at(QStringLiteral("N40/2")), QStringLiteral("0"));
    EXPECT_EQ(Run(QStringLiteral("ZEN_STOCK_SU"), 1, QString(), 2).at(QStringLiteral("G7/1")), QStringLiteral("3"));
    // Group 999 shows no group; others three digits.
    const auto gr = Run(QStringLiteral("GOODS_GR"));
    EXPECT_EQ(gr.at(QStringLiteral("G7")), QString());
    EXPECT_EQ(gr.at(QStringLiteral("N40")), QStringLiteral("005"));
}

TEST_F(StockListData, ProperStockKanaRowsAndStockFilters)
{
    struct Case {
        const char* Name;
        int Hani;
        const char* Kana;
        int NeedZero;
        // Has to be written in code order, because Codes returns sorted keys.
        QStringList Expected;
    };
    const Case cases[] = {
        {"all", 1, "", 0, {"G7", "K42", "N40", "N41", "S43"}},
        {"at or above the upper limit: no stock rows and limit 0 or less", 2, "", 0, {"K42", "N40", "S43"}},
        {"at or below the order point: stock 5 <= 6, no rows and limit 0 or more", 3, "", 0,
         {"G7", "K42", "N40", "S43"}},
        {"kana row ｶ holds ｶﾞ, not ｻ", 1, "ｶ", 0, {"K42"}},
        {"kana row ｱ", 1, "ｱ", 0, {"N40", "N41"}},
        {"others: before ｱ or from ﾝ", 1, "他", 0, {}},
        {"with stock", 1, "", 3, {"G7"}},
        {"with movement", 1, "", 2, {"G7"}},
    };
    for (const Case& k : cases) {
        // The set goods and its parts of the fixture keep no stock: never listed.
        EXPECT_EQ(Codes(Run(QStringLiteral("GOODS_CD"), k.Hani, QString::fromUtf8(k.Kana), 1, k.NeedZero)), k.Expected)
            << k.Name;
    }
}

TEST_F(StockListData, ExpectedGrossProfitFollowsTheRoundingKind)
{
    // Price 105.5, cost 100.25 and stock 3 give (105.5 - 100.25) x 3 = 15.75, which is cut to 15
    // or raised to 16. Working from the stored amount instead, 316.5 - 300 = 16.5, could not be
    // cut to 15.
    Row("QB_GODSMSTR", {{"GOODS_SEQ", 44}, {"GOODS_CD", "Y44"}, {"GOODS_NM", "Y44"}, {"IS_STOCK_SU", 1},
                        {"UR_NUKI_PRC1", 1055000}, {"SI_NUKI_PRC", 1002500}, {"SI_PRICE_KETA", 2}});
    Row("QB_GODSLINK", {{"GOODS_SEQ", 44}, {"LINK_CD", -1}});
    Row("QB_GODSAMNT", {{"GOODS_SEQ", 44}, {"PROC_YM", 202404}, {"STOCK_GAK_NUKI", 300}});
    Row("QB_SOKOAMNT", {{"GOODS_SEQ", 44}, {"SOKO_CD", 1}, {"PROC_YM", 202404}, {"STOCK_SU", 30000}});
    struct Case {
        int Arari, Hasu;
        const char* Expected;
    };
    // A non-zero first number decides alone: {1, 2} gives 15 although company kind 2 by itself
    // gives 16. With 0 the company's kind takes over, as the last two cases show.
    for (const Case c : {Case{1, 2, "15"}, Case{2, 1, "16"}, Case{3, 1, "16"}, Case{0, 1, "15"}, Case{0, 2, "16"}}) {
        Ctrl("KND_ARARI_HASU", c.Arari);
        Ctrl("KND_HASU", c.Hasu);
        EXPECT_EQ(Run(QStringLiteral("YOTEI_ARARI"))[QStringLiteral("Y44")], QString::fromLatin1(c.Expected))
            << "kind " << c.Arari << " company " << c.Hasu;
    }
    EXPECT_EQ(Run(QStringLiteral("SI_PRC"))[QStringLiteral("Y44")], QStringLiteral("100.25"));
    EXPECT_EQ(Run(QStringLiteral("DSP_STOCK_GAK"))[QStringLiteral("Y44")], QStringLiteral("300"));
    // No purchase date was stored, so the brackets and dots stay with blanks between them.
    EXPECT_EQ(Run(QStringLiteral("SI_LAST_YMD"))[QStringLiteral("Y44")], QStringLiteral("(  .  .  )"));
}

// A list formats each distinct value once; the same stored quantity or price
// still shows with each item's own decimals, and a date shared by two items
// reads the same for both.
TEST_F(StockListData, RepeatedValuesKeepEachItemsDecimals)
{
    // P46 and P48 share their decimals and P47 differs from both. Text remembered by the stored
    // value alone would show P47's 12500 as "1.250", like P46.
    struct Goods {
        int Seq;
        const char* Code;
        int SuKeta, PrcKeta, LastYmd;
    };
    for (const Goods g : {Goods{46, "P46", 3, 2, 20240415}, Goods{47, "P47", 0, 0, 20240415}, Goods{48, "P48", 3, 2, 0}}) {
        Row("QB_GODSMSTR", {{"GOODS_SEQ", g.Seq}, {"GOODS_CD", g.Code}, {"GOODS_NM", g.Code}, {"IS_STOCK_SU", 1},
                            {"SI_NUKI_PRC", 1002500}, {"SI_PRICE_KETA", g.PrcKeta}, {"UR_SURYO_KETA", g.SuKeta},
                            {"LAST_TRADE_YMD", g.LastYmd}});
        Row("QB_GODSLINK", {{"GOODS_SEQ", g.Seq}, {"LINK_CD", -1}});
        Row("QB_GODSAMNT", {{"GOODS_SEQ", g.Seq}, {"PROC_YM", 202404}});
        Row("QB_SOKOAMNT", {{"GOODS_SEQ", g.Seq}, {"SOKO_CD", 1}, {"PROC_YM", 202404}, {"STOCK_SU", 12500}});
    }
    for (int kanri : {1, 2}) {
        const QString w = kanri == 2 ? QStringLiteral("/1") : QString();
        const auto su = Run(QStringLiteral("STOCK_SU"), 1, QString(), kanri);
        EXPECT_EQ(su.at(QStringLiteral("P46") + w), QStringLiteral("1.250")) << kanri;
        // For quantities the decimals are a minimum: 1.25 with 0 decimals keeps its fraction. A
        // price with 0 decimals loses it, so 100.25 shows as "100" below.
        EXPECT_EQ(su.at(QStringLiteral("P47") + w), QStringLiteral("1.25")) << kanri;
        EXPECT_EQ(su.at(QStringLiteral("P48") + w), QStringLiteral("1.250")) << kanri;
        const auto prc = Run(QStringLiteral("SI_PRC"), 1, QString(), kanri);
        EXPECT_EQ(prc.at(QStringLiteral("P46") + w), QStringLiteral("100.25")) << kanri;
        EXPECT_EQ(prc.at(QStringLiteral("P47") + w), QStringLiteral("100")) << kanri;
        const auto ymd = Run(QStringLiteral("LAST_TRADE_YMD"), 1, QString(), kanri);
        // A date of 0 trims to ".  .", so this keeps the next check from passing on two blank
        // dates.
        EXPECT_NE(ymd.at(QStringLiteral("P46") + w).trimmed(), QStringLiteral(".  ."));
        EXPECT_EQ(ymd.at(QStringLiteral("P46") + w), ymd.at(QStringLiteral("P47") + w)) << kanri;
        EXPECT_EQ(ymd.at(QStringLiteral("P48") + w), QStringLiteral("  .  .  ")) << kanri;
    }
}
