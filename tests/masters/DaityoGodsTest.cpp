// The goods master list: the query of the conditions (ranges, link group,
// the deleted-goods code left out, the order) and the texts of a goods line
// (tax rates, prices by their decimals, gross profit and its ratio).
#include "masters/APDaityoGods.h"
#include "masters/PRDaityoGods.h"

#include "GoodsTestFixture.h"
#include "masters/QBSlipRecords.h"

#include <QScopeGuard>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Runs the statements of the condition dialog through the report's own LoadRows, so ranges and
// orders are checked on real rows without printing. The line test feeds hand-filled records to
// MakeLine, and the heading test reads only the positions of the labels. The printed list has a
// fixture of its own further down.
class DaityoGods : public GoodsDb {
protected:
    // Keeps the rows in the order they were loaded, since the tests compare the order as well as
    // the selection.
    QStringList Codes(const TQBSqlText& Sql)
    {
        TFMPRDaityoGods r;
        r.LoadRows(Sql);
        QStringList out;
        for (const TDaityoGods_Rec& g : r.Rows)
            out << g.GOODS_CD;
        return out;
    }
};

TEST_F(DaityoGods, TheQueryFollowsRangesLinkAndOrder)
{
    AddGoods(1, QStringLiteral("B"), QString(), 2);
    AddGoods(2, QStringLiteral("A"), QString(), 5);
    // The code holds % and _, wildcards in SQL patterns, and serves below both as a row and as the
    // upper bound of a range.
    AddGoods(3, QStringLiteral("C%_"), QString(), 1);
    // Added so that its absence from each expected list proves the exclusion.
    AddGoods(4, QB_DELETED_GOODS_CD);
    AddGoods(5, QStringLiteral("D"));
    // The readings run against the codes: B has ｱ, A has ｳ, and C%_ and D share ｲ. Order 1
    // therefore gives B, C%_, D, A, which order 0 cannot give by accident.
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET GOODS_INI = CASE GOODS_SEQ WHEN 1 THEN 'ｱ' WHEN 2 THEN 'ｳ' ELSE 'ｲ' END"));
    Exec(QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (3, 1)"));

    EXPECT_EQ(Codes(TFMAPDaityoGods::BuildSql(QString(), QString(), -1, -1, 0, -1)),
              (QStringList{"A", "B", "C%_", "D"}));
    EXPECT_EQ(Codes(TFMAPDaityoGods::BuildSql(QStringLiteral("B"), QString(), -1, -1, 0, -1)),
              (QStringList{"B", "C%_", "D"})) << "from B on, in text order";
    // C%_ is within the code range but in group 1, so the group range drops it. B in group 2 comes
    // before A in group 5, the reverse of their codes.
    EXPECT_EQ(Codes(TFMAPDaityoGods::BuildSql(QString(), QStringLiteral("C%_"), 2, 5, 2, -1)),
              (QStringList{"B", "A"})) << "groups 2..5 in group order";
    EXPECT_EQ(Codes(TFMAPDaityoGods::BuildSql(QString(), QString(), -1, -1, 1, -1)),
              (QStringList{"B", "C%_", "D", "A"}));
    EXPECT_EQ(Codes(TFMAPDaityoGods::BuildSql(QString(), QString(), -1, -1, 0, 3)), (QStringList{"B"}));
    // The quote would end a string literal and turn the rest into a condition that holds for each
    // row. The statement is not run here; only its Text is searched.
    const TQBSqlText t = TFMAPDaityoGods::BuildSql(QStringLiteral("x' OR 1=1 --"), QString(), -1, -1, 0, -1);
    EXPECT_FALSE(t.Text.contains(QStringLiteral("OR 1=1"))) << "typed text never enters the statement";
    EXPECT_EQ(TFMAPDaityoGods::SortCaption(2), QStringLiteral("(商品組順)"));
}

TEST_F(DaityoGods, LineTextsProfitsAndRatios)
{
    TFMPRDaityoGods r;
    // Only tax number 1 has a rate. Rates are in hundredths of a percent, so 1000 prints as 10.0%;
    // returning false is how a number without a rate is reported.
    r.RateOf = [](int CmtxNo, int& Rit) {
        if (CmtxNo != 1)
            return false;
        Rit = 1000;
        return true;
    };
    r.UrTrades.insert(3, QStringLiteral("掛売"));

    TDaityoGods_Rec g;
    // 999 stands for no group and must print as an empty text, not as a number.
    g.GOODS_GR = 999;
    g.CSTM_CD = 12;
    g.UR_TRADE_NO = 3;
    // Prices are whole numbers with four implied decimals, so 1000 is stored as 10000000.
    g.UR_NUKI_PRC[0] = 1000 * 10000;
    g.UR_KOMI_PRC[0] = 1100 * 10000;
    g.SI_NUKI_PRC = 600 * 10000;
    g.SI_KOMI_PRC = 660 * 10000;
    // The purchase has a fixed 8% while the sale takes 10% by number. With two different rates a
    // mix-up of the sides shows in the tax-included profit.
    g.SI_FIX_CMTX_RIT = 800;
    g.IS_USE_SI_CMTX_NO = 0;
    g.IRI_SU = 12 * 10000;
    g.KIND = 5;
    TDaityoGodsLine t = r.MakeLine(g);
    EXPECT_EQ(t.Kind, QStringLiteral("第５種事業"));
    EXPECT_EQ(t.Gr, QString());
    EXPECT_EQ(t.Sire, QStringLiteral("000012"));
    EXPECT_EQ(t.UrTrade, QStringLiteral("掛売"));
    EXPECT_EQ(t.SiTrade, QString()) << "a number without a row";
    EXPECT_EQ(t.UrRate, QStringLiteral("10.0%"));
    // The leading blank keeps one-digit rates as wide as 10.0%.
    EXPECT_EQ(t.SiRate, QStringLiteral(" 8.0%"));
    EXPECT_EQ(t.Stock, QStringLiteral("管理しない"));
    EXPECT_EQ(t.UrPrcKeta, QStringLiteral("なし"));
    // 1000 - 600 = 400, and 400 / 1000 gives the 40.0% below.
    EXPECT_EQ(t.NukiProfit, QStringLiteral("400"));
    EXPECT_EQ(t.NukiRatio, QStringLiteral("40.0%"));
    // Tax included: 1000 - 660 x 100 / 108 = 388.88.. -> 389; 389 / 1000.
    EXPECT_EQ(t.KomiProfit, QStringLiteral("389"));
    EXPECT_EQ(t.KomiRatio, QStringLiteral("38.9%"));

    // Always tax-inclusive with a taxable purchase: no tax-excluded profit.
    g.IS_UTIZEI = 1;
    t = r.MakeLine(g);
    EXPECT_TRUE(t.UrNuki.isEmpty());
    EXPECT_TRUE(t.NukiProfit.isEmpty());
    EXPECT_TRUE(t.NukiRatio.isEmpty());

    // A sales price of 0: the ratio is "*"; a tax number without a rate
    // prints "*"; non-taxable purchases print no tax-included figures.
    g.IS_UTIZEI = 0;
    // The same record is changed step by step, so IS_UTIZEI had to go back to 0 first; otherwise
    // the ratio would be empty instead of "*".
    g.UR_NUKI_PRC[0] = 0;
    g.KND_SI_KAZEI = 0;
    g.UR_CMTX_NO = 2;
    t = r.MakeLine(g);
    EXPECT_EQ(t.NukiRatio, QStringLiteral("*"));
    EXPECT_EQ(t.UrRate, QStringLiteral("*"));
    // The non-taxable kind wins over the fixed rate of 800 still in the record.
    EXPECT_EQ(t.SiRate, QStringLiteral("非課税"));
    EXPECT_TRUE(t.SiKomi.isEmpty());
    EXPECT_TRUE(t.KomiProfit.isEmpty());

    g.KIND = 0;
    EXPECT_EQ(r.MakeLine(g).Kind, QStringLiteral("得意先に従う"));
}

// Every figure of the price columns stands under the tax heading of its
// group and, on its line of the goods, under the heading of what it is:
// the heading over a figure's middle, of the heading row that names the
// figure's line (the first row names the group).
TEST_F(DaityoGods, PriceHeadingsStandOverTheirFigures)
{
    TFMPRDaityoGods r;
    // Left, top and width in 96 dpi pixels.
    const auto place = [](TssQRPrintable* P) {
        const auto v = P->Size()->WriteValues();
        // The stored sizes are tenths of a millimetre, 254 to the inch, so a value of 254 becomes
        // 96 pixels.
        const auto px = [&v](int I) { return int(std::lround(v[I] * 96.0 / 254.0)); };
        return std::array<int, 3>{px(1), px(2), px(3)};
    };
    QList<TssQRLabel*> heads;
    for (int i = 0; i < r.qrbColHead->ControlCount(); ++i)
        if (auto* l = dynamic_cast<TssQRLabel*>(r.qrbColHead->Controls(i)))
            heads << l;
    // Sorting by top puts the group row first and the two heading rows after it. The indexes into
    // the headings found below rest on this order.
    std::sort(heads.begin(), heads.end(),
              [&](TssQRLabel* a, TssQRLabel* b) { return place(a)[1] < place(b)[1]; });
    // Captions are spaced out with normal and full-width blanks for looks; both are removed before
    // comparing.
    const auto bare = [](QString S) { return S.remove(QLatin1Char(' ')).remove(QChar(0x3000)); };
    struct Case {
        const char* figure;
        const char* group;
        const char* heading;
    };
    const Case cases[] = {
        {"qlaUrNuki", "《外税》", "売上単価"},     {"qlaSiNuki", "《外税》", "仕入単価"},
        {"qlaUrKomi", "《内税》", "売上単価"},     {"qlaSiKomi", "《内税》", "仕入単価"},
        {"qlaNukiProfit", "《外税》", "粗利益額"}, {"qlaNukiRatio", "《外税》", "粗利率"},
        {"qlaKomiProfit", "《内税》", "粗利益額"}, {"qlaKomiRatio", "《内税》", "粗利率"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure);
        auto* figure = dynamic_cast<TssQRLabel*>(r.FindComponent(QString::fromLatin1(c.figure)));
        ASSERT_NE(figure, nullptr);
        const auto f = place(figure);
        const int middle = f[0] + f[2] / 2;
        // A goods takes two printed lines. A figure whose top is under 10 pixels is on the first,
        // any other on the second.
        const int line = f[1] < 10 ? 0 : 1;
        QStringList over;
        for (TssQRLabel* h : heads) {
            const auto p = place(h);
            // The right edge does not count, so a middle on the border of two adjoining headings
            // belongs to one of them only.
            if (p[0] <= middle && middle < p[0] + p[2])
                over << bare(h->Caption());
        }
        // One heading from each of the three rows must cover the figure. It has to stop here on
        // failure, because the lines below index up to the third entry.
        ASSERT_EQ(over.size(), 3) << over.join(QLatin1Char('/')).toStdString();
        EXPECT_EQ(over[0], QString::fromUtf8(c.group));
        EXPECT_EQ(over[1 + line], QString::fromUtf8(c.heading));
    }
}

} // namespace

// ---- the printed list ----------------------------------------------------------

#include "admin/AdmListsTestFixture.h"

namespace {

class DaityoGodsPrint : public AdmListsFixture {};

TEST_F(DaityoGodsPrint, GoodsLinesAndTheirSpecialPricesPrint)
{
    // Both goods get a second price and its label 卸値; only the flag Special differs. So the flag
    // alone decides whether special prices print.
    auto add = [this](int Seq, const QString& Code, const QString& Name, int Special) {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM, GOODS_UNIT, UR_NUKI_PRC1, "
                                       "UR_KOMI_PRC1, SI_NUKI_PRC, SI_KOMI_PRC, IS_USE_SPECIAL_PRC, UR_NUKI_PRC2, "
                                       "SPECIAL_PRC_OTLN2) VALUES (:S, :C, :N, '個', 10000000, 11000000, 6000000, 6600000, "
                                       ":P, 9000000, '卸値')"),
                        {Seq, Code, Name, Special});
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (-1, :S)"), {Seq});
    };
    add(1, QStringLiteral("A001"), QStringLiteral("りんご"), 1);
    add(2, QStringLiteral("A002"), QStringLiteral("みかん"), 0);
    // Created without an owner, so the unique_ptr has to free the report.
    std::unique_ptr<TFMPRDaityoGods> r(TFMQBPR_001::Create<TFMPRDaityoGods>(nullptr));
    // Gives 10% for any tax number, which keeps this test independent of the rates in the control
    // record.
    r->RateOf = [](int, int& Rit) {
        Rit = 1000;
        return true;
    };
    const TQBSqlText sql = TFMAPDaityoGods::BuildSql(QString(), QString(), -1, -1, 0, -1);
    const QString pdf = PrintToPdf(QStringLiteral("goods"),
                                   [&] { EXPECT_TRUE(r->Execute(sql, TFMAPDaityoGods::SortCaption(0), true)); });
    EXPECT_EQ(PdfPages(pdf), 1);
    // QFile::copy does not overwrite, so a copy left by an earlier run has to go first.
    QFile::remove(QStringLiteral("/tmp/daityogods.pdf"));
    QFile::copy(pdf, QStringLiteral("/tmp/daityogods.pdf"));
    RenderFirstPage(pdf, QStringLiteral("/tmp/daityogods"));
    const QString text = PdfText(pdf);
    for (const char* s : {"商　品　一　覧　表", "(商品コード順)", "A001", "りんご", "A002", "みかん", "特別単価", "卸値",
                          "管理しない", "1,000", "400", "40.0%"})
        EXPECT_TRUE(text.contains(Nk(QString::fromUtf8(s)))) << s << "\n" << text.toStdString();
    EXPECT_EQ(text.count(Nk(QStringLiteral("特別単価"))), 1) << "only the goods with special prices";
}

// A rate by tax number is the rate valid on the working date the header
// prints, not on the machine's clock: the number changes its rate on a day
// and the working date stands on either side of it.
TEST_F(DaityoGodsPrint, TheRateOfATaxNumberIsTheOneOfTheWorkingDate)
{
    // Tax number 1 is 8% from 2014-04-01 and 10% from 2019-10-01.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET OLD_CMTX_YMD = 20140401, OLD_CMTX_RIT1 = 800, "
                                   "NEW_CMTX_YMD = 20191001, NEW_CMTX_RIT1 = 1000 WHERE REC_NO = 1"));
    // Sale and purchase both take their rate by number 1, so one goods line prints the rate twice.
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM, GOODS_UNIT, KND_UR_KAZEI, "
                                   "IS_USE_UR_CMTX_NO, UR_CMTX_NO, KND_SI_KAZEI, IS_USE_SI_CMTX_NO, SI_CMTX_NO) "
                                   "VALUES (1, 'A001', 'りんご', '個', 1, 1, 1, 1, 1, 1)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (-1, 1)"));
    const int oldWork = TLK_EXEINFO.WorkYmd;
    // WorkYmd is global; the guard puts it back even when the test is left early.
    const auto restore = qScopeGuard([oldWork] { TLK_EXEINFO.WorkYmd = oldWork; });
    const struct {
        int Work;
        const char* Rate;
        const char* Other;
    } cases[] = {
        {20190930, " 8.0%", "10.0%"},
        {20191001, "10.0%", " 8.0%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Work);
        // Set before the report is created, so that the whole run sees the one date. The two cases
        // are the last day of the old rate and the first day of the new.
        TLK_EXEINFO.WorkYmd = c.Work;
        // RateOf is not replaced here, unlike in the tests above, so the report's own lookup is
        // what gets tested.
        std::unique_ptr<TFMPRDaityoGods> r(TFMQBPR_001::Create<TFMPRDaityoGods>(nullptr));
        const TQBSqlText sql = TFMAPDaityoGods::BuildSql(QString(), QString(), -1, -1, 0, -1);
        const QString pdf = PrintToPdf(QStringLiteral("rate%1").arg(c.Work),
                                       [&] { EXPECT_TRUE(r->Execute(sql, TFMAPDaityoGods::SortCaption(0), false)); });
        const QString text = PdfText(pdf);
        // Once for the sale and once for the purchase. The padding blank is trimmed because the
        // position in the PDF text is of no interest.
        EXPECT_EQ(text.count(Nk(QString::fromLatin1(c.Rate).trimmed())), 2) << text.toStdString();
        EXPECT_FALSE(text.contains(Nk(QString::fromLatin1(c.Other).trimmed()))) << text.toStdString();
    }
}

} // namespace
