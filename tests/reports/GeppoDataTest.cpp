// The monthly report data: which keys a single-key report lists (keys
// without totals, keys outside the user's group, partners whose staff row
// is missing), the group lists of a two-key print without the "none" code,
// the one-code list of the inquiry, the page-break groups and their goods
// order, the company total's spans and the switch that lists hidden
// partners.
#include "reports/QBDMGepo.h"

#include "GeppoFixture.h"
#include "reports/QBPRGeppo2.h"

#include <memory>

namespace {

using namespace QBGeppo;

class GeppoData : public GeppoFixture {
protected:
    // Customers 1 and 2 of staff 10 in group 7, customer 3 outside it,
    // customer 4 of a staff member without a staff row; sales of 1 in
    // three months of the terms and one before them, of 3 and of 4.
    void FourCustomersWithSales()
    {
        Staff(10, QStringLiteral("佐藤"));
        Partner(true, 1, QStringLiteral("甲商事"), 10);
        Partner(true, 2, QStringLiteral("乙商会"), 10);
        Partner(true, 3, QStringLiteral("丙物産"), 10, 999, false); // no link row in group 7
        // Staff 20 has no staff row: the customer stays listed.
        Partner(true, 4, QStringLiteral("丁工業"), 20);
        Sale(1, 1000);
        Sale(1, 500, 202404);
        Sale(1, 300, 202305);
        Sale(1, 900, 202303); // before the previous term: not read
        Sale(3, 700);
        Sale(4, 400);
    }
    static QList<int> Codes(const TGeppoList& L)
    {
        QList<int> c;
        for (const TCFGeppoRec& r : L)
            c << r.code;
        return c;
    }
};

TEST_F(GeppoData, SingleKeyListsEveryKeyOfTheGroupOnceAndMonthZeroWithoutTotals)
{
    FourCustomersWithSales();
    TTestMoth purchase;
    purchase.Cstm = 2;
    purchase.Jun = 99;
    purchase.Side = 0;
    Moth(purchase);
    TDMGepo d;
    Inputs(d, 101, Cond());
    ASSERT_TRUE(d.MakeGepoList());
    QList<QPair<int, int>> rows;
    for (const TCFGeppoRec& r : d.GepoList)
        rows << qMakePair(r.code, r.proc_ym);
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (QList<QPair<int, int>>{{1, 202305}, {1, 202404}, {1, 202405}, {2, 0}, {4, 202405}}));
    for (const TCFGeppoRec& r : d.GepoList) {
        if (r.code == 2) {
            EXPECT_EQ(r.jun_gak, Currency()) << "a purchase is not a sale";
            EXPECT_EQ(FixedToStr(r.name), QStringLiteral("乙商会"));
            EXPECT_EQ(FixedToStr(r.cstm_tanto_nm), QStringLiteral("佐藤"));
            EXPECT_EQ(r.Dsp, 1);
        }
        if (r.code == 1 && r.proc_ym == 202405) {
            EXPECT_EQ(r.jun_gak, Currency(1000));
            EXPECT_EQ(r.sou_gak, Currency(1000));
        }
    }
}

// A one-key list joins its keys to the totals summed alone or reads them
// through their master and link: every one-key mode of both sides gives
// the same lines either way (keys without totals, keys outside the group,
// totals of the other side and before the previous term).
TEST_F(GeppoData, OneKeyListsAreTheSameWhereverTheKeysAreJoined)
{
    FourCustomersWithSales();
    Partner(false, 1, QStringLiteral("甲仕入"));
    Partner(false, 5, QStringLiteral("戊仕入"));
    TTestMoth purchase;
    purchase.Cstm = 1;
    purchase.Jun = 99;
    purchase.Side = 0;
    Moth(purchase);
    auto lines = [&](int Mode, int JoinedHere) {
        TDMGepo d;
        Inputs(d, Mode, Cond(Mode));
        d.KeysJoinedHere = JoinedHere;
        d.MakeGepoList();
        QStringList out;
        for (const TCFGeppoRec& r : d.GepoList)
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
                       .arg(r.code)
                       .arg(r.proc_ym)
                       .arg(r.jun_su.ToString(), r.jun_gak.ToString(), r.nm_gak.ToString(), r.arari_gak.ToString(),
                            r.sou_gak.ToString(), r.ne_gak.ToString(), FixedToStr(r.name))
                       .arg(r.Dsp);
        return out;
    };
    int checked = 0;
    for (int side : {100, 200})
        for (int sub : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 40, 41, 42, 43, 44}) {
            const int mode = side + sub;
            if (IsTwoKeyMode(mode) || IsPageBreakMode(mode))
                continue;
            const QStringList joined = lines(mode, 0);
            EXPECT_EQ(joined, lines(mode, 1 << 30)) << mode;
            checked += joined.isEmpty() ? 0 : 1;
        }
    EXPECT_GE(checked, 2) << "both sides list their partners";
}

TEST_F(GeppoData, TwoKeyPrintGroupsBySubKeyWithoutTheNoneCode)
{
    Partner(true, 1, QStringLiteral("甲商事"));
    Partner(true, 2, QStringLiteral("乙商会"));
    Goods(5, QStringLiteral("A1"), QStringLiteral("りんご"));
    Goods(6, QStringLiteral("B1"), QStringLiteral("みかん"));
    for (auto [cstm, seq, jun] : {std::tuple{1, 5, 100.0}, {2, 5, 200.0}, {1, 6, 300.0}, {2, 0, 50.0}}) {
        TTestMoth m;
        m.Cstm = cstm;
        m.GoodsSeq = seq;
        m.Jun = jun;
        m.GoodsGr = seq == 0 ? 999 : 1;
        Moth(m);
    }
    Exec(QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (7, 0)"));
    TDMGepo d;
    Inputs(d, 102, Cond(102), true);
    ASSERT_TRUE(d.MakeGepoList());
    ASSERT_EQ(d.GepoListAry.size(), 2) << "goods A1 and B1; lines without goods form no group";
    EXPECT_EQ(Codes(d.GepoListAry.at(0)), (QList<int>{1, 2}));
    EXPECT_EQ(FixedToStr(d.GepoListAry.at(0).first().code2), QStringLiteral("A1"));
    EXPECT_EQ(FixedToStr(d.GepoListAry.at(0).first().goods_cd), QStringLiteral("A1"));
    EXPECT_EQ(Codes(d.GepoListAry.at(1)), (QList<int>{1}));
    // A range of goods codes keeps B1 only.
    TAPGeppoRec r = Cond(102);
    StrToFixed(r.LK_CodeStart, 16, QStringLiteral("B"));
    Inputs(d, 102, r, true);
    ASSERT_TRUE(d.MakeGepoList());
    ASSERT_EQ(d.GepoListAry.size(), 1);
    EXPECT_EQ(FixedToStr(d.GepoListAry.at(0).first().code2), QStringLiteral("B1"));
    // The inquiry's one code: all rows of A1 in the flat list.
    r = Cond(102);
    StrToFixed(r.LK_KindCode, 16, QStringLiteral("A1"));
    Inputs(d, 102, r, false, true);
    ASSERT_TRUE(d.MakeGepoList());
    EXPECT_EQ(Codes(d.GepoList), (QList<int>{1, 2}));
}

TEST_F(GeppoData, EveryReadingShapeDescribesItsRowsByTheKeysMasterRow)
{
    Staff(10, QStringLiteral("佐藤"));
    Partner(true, 1, QStringLiteral("甲商事"), 10);
    Partner(true, 2, QStringLiteral("乙商会"), 10);
    Goods(5, QStringLiteral("A1"), QStringLiteral("りんご"));
    for (auto [cstm, ym] : {std::pair{1, kYm}, {1, 202404}, {2, kYm}}) {
        TTestMoth m;
        m.Cstm = cstm;
        m.Tanto = 10;
        m.GoodsSeq = 5;
        m.GoodsGr = 1;
        m.Ym = ym;
        m.Jun = 100;
        Moth(m);
    }
    // Single key, two keys by goods (a group per goods code), page breaks
    // by staff (the group is the master's staff code).
    struct TCase {
        int Mode;
        bool Menu;
        int Rows;
    };
    for (const TCase& c : {TCase{101, false, 3}, TCase{102, true, 3}, TCase{131, true, 3}}) {
        TDMGepo d;
        Inputs(d, c.Mode, Cond(c.Mode), c.Menu);
        ASSERT_TRUE(d.MakeGepoList()) << c.Mode;
        const TGeppoList rows = c.Mode == 101 ? d.GepoList : d.GepoListAry.value(0);
        ASSERT_EQ(rows.size(), c.Rows) << c.Mode;
        if (c.Mode != 101) {
            EXPECT_EQ(d.GepoListAry.size(), 1) << c.Mode;
        }
        for (const TCFGeppoRec& r : rows) {
            EXPECT_EQ(FixedToStr(r.name), r.code == 1 ? QStringLiteral("甲商事") : QStringLiteral("乙商会")) << c.Mode;
            EXPECT_EQ(FixedToStr(r.eigyosyo_nm), QStringLiteral("本店")) << c.Mode;
            EXPECT_EQ(r.cstm_tanto_cd, 10) << c.Mode;
            EXPECT_EQ(r.jun_gak, Currency(100)) << c.Mode;
            if (c.Mode == 102) {
                EXPECT_EQ(FixedToStr(r.code2), QStringLiteral("A1"));
            }
            if (c.Mode == 131) {
                EXPECT_EQ(FixedToStr(r.code2), QStringLiteral("10"));
            }
        }
    }
}

TEST_F(GeppoData, OneDepartmentOfStaffReadsTheTotalsDepartmentColumn)
{
    Staff(10, QStringLiteral("佐藤"), 1);
    Staff(11, QStringLiteral("鈴木"), 2);
    Clss(1, QStringLiteral("営業"));
    Clss(2, QStringLiteral("総務"));
    for (auto [tanto, clss] : {std::pair{10, 1}, {11, 2}, {11, 1}}) {
        TTestMoth m;
        m.Tanto = tanto;
        m.Clss = clss;
        m.Jun = 100;
        Moth(m);
    }
    TDMGepo d;
    TAPGeppoRec r = Cond(144);
    StrToFixed(r.LK_KindCode, 16, QStringLiteral("1"));
    Inputs(d, 144, r, false, true);
    ASSERT_TRUE(d.MakeGepoList());
    EXPECT_EQ(Codes(d.GepoList), (QList<int>{10, 11}));
    for (const TCFGeppoRec& row : d.GepoList)
        EXPECT_EQ(row.jun_gak, Currency(100));
}

TEST_F(GeppoData, PageBreakGoodsGroupsSortTheGoodsCodeCharacterByCharacter)
{
    GoodsGr(1, QStringLiteral("果物"));
    GoodsGr(2, QStringLiteral("野菜"));
    Goods(1, QStringLiteral("A9"), QStringLiteral("なし"), 1);
    Goods(2, QStringLiteral("A10"), QStringLiteral("かき"), 1);
    Goods(3, QStringLiteral("B1"), QStringLiteral("だいこん"), 2);
    TTestMoth m;
    m.GoodsSeq = 1;
    m.GoodsGr = 1;
    m.Jun = 10;
    Moth(m);
    TDMGepo d;
    Inputs(d, 134, Cond(134), true);
    ASSERT_TRUE(d.MakeGepoList());
    ASSERT_EQ(d.GepoListAry.size(), 2);
    ASSERT_EQ(d.GepoListAry.at(0).size(), 2);
    EXPECT_EQ(FixedToStr(d.GepoListAry.at(0).at(0).goods_cd), QStringLiteral("A10"));
    EXPECT_EQ(FixedToStr(d.GepoListAry.at(0).at(1).goods_cd), QStringLiteral("A9"));
    EXPECT_EQ(d.GepoListAry.at(0).at(1).goods_gr_cd, 1);
    EXPECT_EQ(FixedToStr(d.GepoListAry.at(1).at(0).goods_cd), QStringLiteral("B1"));
    EXPECT_EQ(d.GepoListAry.at(1).at(0).proc_ym, 0) << "goods without totals are listed";
}

TEST_F(GeppoData, CompanyTotalCountsTheTermAndTheSameSpanAYearEarlier)
{
    Sale(1, 1000);
    Sale(2, 30, 202404);
    Sale(1, 500, 202305);
    Sale(1, 70, 202304);
    Sale(1, 8, 202306); // after the previous span
    TTestMoth buy;
    buy.Side = 0;
    buy.Jun = 5000;
    Moth(buy);
    TDMGepo d;
    Inputs(d, 101, Cond());
    ASSERT_TRUE(d.MakeSummary());
    const TCFGeppoRec& s = d.GepoSummaryRec;
    EXPECT_EQ(FixedToStr(s.rec_flg), QStringLiteral("G"));
    EXPECT_EQ(FixedToStr(s.name), QStringLiteral("全 社 合 計"));
    EXPECT_EQ(s.jun_gak, Currency(1000));
    EXPECT_EQ(s.zen_jun_gak, Currency(500));
    EXPECT_EQ(s.rui_jun_gak, Currency(1030));
    EXPECT_EQ(s.rui_zen_jun_gak, Currency(570));
}

TEST_F(GeppoData, HiddenPartnersCarryTheLinkFlagUnlessTheSwitchListsThem)
{
    Partner(true, 1, QStringLiteral("甲商事"), 999999, 999, true, 0);
    TDMGepo d;
    Inputs(d, 101, Cond());
    ASSERT_TRUE(d.MakeGepoList());
    EXPECT_EQ(d.GepoList.first().Dsp, 0);
    ShowHidden(true, true);
    ASSERT_TRUE(d.MakeGepoList());
    EXPECT_EQ(d.GepoList.first().Dsp, 1);
}

// The two-key print reads each key's months summed by span in the
// statement: its lines must equal the month rows merged by MergeMonthRows,
// for every two-key mode of both sides, with months in and around both
// terms, keys of several sub keys and a range of sub keys.
TEST_F(GeppoData, MonthsSummedBySpanEqualTheMergedMonthRowsInEveryTwoKeyMode)
{
    for (bool sales : {true, false}) {
        Partner(sales, 1, QStringLiteral("甲"), 10, 3);
        Partner(sales, 2, QStringLiteral("乙"), 11, 4);
    }
    Staff(10, QStringLiteral("佐藤"), 1);
    Staff(11, QStringLiteral("鈴木"), 2);
    Clss(1, QStringLiteral("営業"));
    Clss(2, QStringLiteral("総務"));
    for (int cat : {3, 4}) {
        Exec(QStringLiteral("INSERT INTO QB_CATEMSTR (CSTM_CAT, CSTM_CAT_NM) VALUES (:C, :N)"), {cat, QStringLiteral("分類")});
        Exec(QStringLiteral("INSERT INTO QB_CATELINK (LINK_CD, CSTM_CAT) VALUES (7, :C)"), {cat});
    }
    GoodsGr(1, QStringLiteral("果物"));
    GoodsGr(2, QStringLiteral("野菜"));
    Goods(5, QStringLiteral("A1"), QStringLiteral("りんご"), 1);
    Goods(6, QStringLiteral("B1"), QStringLiteral("だいこん"), 2);
    // A third key of every kind whose link row is in another group: its
    // rows are in no list, neither as key nor as sub key.
    for (bool sales : {true, false})
        Partner(sales, 3, QStringLiteral("丙"), 12, 5);
    Staff(12, QStringLiteral("高橋"), 3);
    Clss(3, QStringLiteral("経理"));
    Exec(QStringLiteral("INSERT INTO QB_CATEMSTR (CSTM_CAT, CSTM_CAT_NM) VALUES (5, '分類')"));
    Exec(QStringLiteral("INSERT INTO QB_CATELINK (LINK_CD, CSTM_CAT) VALUES (7, 5)"));
    GoodsGr(3, QStringLiteral("雑貨"));
    Goods(7, QStringLiteral("C1"), QStringLiteral("はさみ"), 3);
    for (const char* link : {"QB_TOKULINK SET LINK_CD = 8 WHERE CSTM_CD = 3", "QB_SIRELINK SET LINK_CD = 8 WHERE CSTM_CD = 3",
                             "QB_TANTLINK SET LINK_CD = 8 WHERE TANTO_CD = 12", "QB_CLSSLINK SET LINK_CD = 8 WHERE CLSS_CD = 3",
                             "QB_CATELINK SET LINK_CD = 8 WHERE CSTM_CAT = 5", "QB_GDGRLINK SET LINK_CD = 8 WHERE GOODS_GR = 3",
                             "QB_GODSLINK SET LINK_CD = 8 WHERE GOODS_SEQ = 7"})
        Exec(QStringLiteral("UPDATE ") + QLatin1String(link));
    // The month, the term before it, a month after it, the same spans a
    // year earlier; every key combination of three customers and three
    // goods.
    int n = 0;
    for (int side : {1, 0})
        for (int ym : {kYm, 202404, 202406, 202305, 202304, 202306})
            for (int cstm : {1, 2, 3})
                for (int seq : {5, 6, 7}) {
                    ++n;
                    TTestMoth m;
                    m.Side = side;
                    m.Ym = ym;
                    m.Cstm = cstm;
                    m.Tanto = cstm == 1 ? 10 : cstm == 2 ? 11 : 12;
                    m.Clss = cstm;
                    m.Cat = cstm + 2;
                    m.GoodsSeq = seq;
                    m.GoodsGr = seq - 4;
                    m.Jun = 100 * n;
                    m.Nm = n;
                    m.Ne = 2 * n;
                    m.Arari = 30 * n;
                    m.Su = 10000 * n;
                    Moth(m);
                }
    const TGeppoSpans spans{kYm, kYm - 100, 202404, kYm, 202304, kYm - 100};
    auto same = [](const TCFGeppoRec& A, const TCFGeppoRec& B) {
        TCFGeppoRec a = A;
        TCFGeppoRec b = B;
        a.proc_ym = b.proc_ym = 0;
        return !FiguresDiffer(a, b) && a.code == b.code && a.Dsp == b.Dsp && a.goods_gr_cd == b.goods_gr_cd &&
               a.cstm_tanto_cd == b.cstm_tanto_cd && a.tant_bumon_cd == b.tant_bumon_cd &&
               FixedToStr(a.code2) == FixedToStr(b.code2) && FixedToStr(a.name) == FixedToStr(b.name) &&
               FixedToStr(a.goods_cd) == FixedToStr(b.goods_cd) && FixedToStr(a.rec_flg) == FixedToStr(b.rec_flg) &&
               FixedToStr(a.goods_gr_nm) == FixedToStr(b.goods_gr_nm) && FixedToStr(a.initial) == FixedToStr(b.initial) &&
               FixedToStr(a.goods_type) == FixedToStr(b.goods_type) && FixedToStr(a.goods_unit) == FixedToStr(b.goods_unit) &&
               FixedToStr(a.eigyosyo_nm) == FixedToStr(b.eigyosyo_nm) &&
               FixedToStr(a.cstm_tanto_nm) == FixedToStr(b.cstm_tanto_nm);
    };
    int compared = 0;
    for (int side : {100, 200})
        for (int sub = 1; sub <= 44; ++sub) {
            const int mode = side + sub;
            if (!IsTwoKeyMode(mode) || IsPageBreakMode(mode) || (sub > 22 && sub < 40))
                continue;
            for (bool range : {false, true}) {
                TAPGeppoRec r = Cond(mode);
                if (range)
                    StrToFixed(r.LK_CodeEnd, 16, IsGoodsCodeSubKey(mode) ? QStringLiteral("A9") : QStringLiteral("1"));
                TDMGepo byMonth;
                Inputs(byMonth, mode, r, true);
                const bool any = byMonth.MakeGepoList();
                TDMGepo bySpan;
                Inputs(bySpan, mode, r, true);
                bySpan.MergeSpans = spans;
                ASSERT_EQ(bySpan.MakeGepoList(), any) << mode;
                ASSERT_EQ(bySpan.GepoListAry.size(), byMonth.GepoListAry.size()) << mode << " " << range;
                for (qsizetype g = 0; g < byMonth.GepoListAry.size(); ++g) {
                    const TGeppoList merged = MergeMonthRows(byMonth.GepoListAry.at(g), spans);
                    const TGeppoList& lines = bySpan.GepoListAry.at(g);
                    ASSERT_EQ(lines.size(), merged.size()) << mode << " group " << g;
                    for (qsizetype i = 0; i < lines.size(); ++i) {
                        EXPECT_TRUE(same(lines.at(i), merged.at(i))) << mode << " group " << g << " line " << i;
                        ++compared;
                    }
                }
            }
        }
    EXPECT_GT(compared, 100);
}

TEST_F(GeppoData, EveryModeOfBothSidesReadsWithoutError)
{
    Partner(true, 1, QStringLiteral("甲商事"));
    Partner(false, 1, QStringLiteral("甲仕入"));
    const QList<int> subs = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                             18, 19, 20, 21, 22, 31, 32, 33, 34, 35, 40, 41, 42, 43, 44};
    for (int side : {100, 200})
        for (int sub : subs)
            for (bool menu : {false, true}) {
                TDMGepo d;
                TAPGeppoRec r = Cond(side + sub);
                StrToFixed(r.LK_KindCode, 16, QStringLiteral("1"));
                Inputs(d, side + sub, r, menu, !menu);
                EXPECT_NO_THROW(d.MakeGepoList()) << side + sub << " " << menu;
            }
}

} // namespace

namespace {

// The lines of the two-key print by goods within customers (105), from
// the totals rows summed on the client, as the report ranks them: months
// of the term and the year before add up, negative amounts rank last,
// equal amounts share a rank with the smaller goods code first, a goods
// item whose group row is missing stays listed (empty group name), and a
// goods item or customer outside the group is in no list.
class GeppoTwoKeyLines : public GeppoFixture {};

TEST_F(GeppoTwoKeyLines, TermsAddUpTiesShareARankAndMissingGroupsStay)
{
    Partner(true, 1, QStringLiteral("甲商事"));
    Partner(true, 2, QStringLiteral("乙商会"));
    Partner(true, 3, QStringLiteral("丙物産"), 999999, 999, false);
    GoodsGr(1, QStringLiteral("果物"));
    Goods(5, QStringLiteral("A1"), QStringLiteral("りんご"), 1);
    Goods(6, QStringLiteral("B1"), QStringLiteral("みかん"), 2); // group 2 has no row
    Goods(7, QStringLiteral("C1"), QStringLiteral("なし"), 1);
    Goods(8, QStringLiteral("D1"), QStringLiteral("もも"), 1);
    Exec(QStringLiteral("UPDATE QB_GODSLINK SET LINK_CD = 8 WHERE GOODS_SEQ = 8"));
    auto row = [this](int Cstm, int Seq, int Ym, double Jun, double Arari = 0) {
        TTestMoth m;
        m.Cstm = Cstm;
        m.GoodsSeq = Seq;
        m.GoodsGr = Seq == 6 ? 2 : 1;
        m.Ym = Ym;
        m.Jun = Jun;
        m.Arari = Arari;
        m.Su = 10000;
        Moth(m);
    };
    row(1, 5, kYm, 500, 50);
    row(1, 5, 202305, 200);
    row(1, 6, kYm, 300);
    row(1, 7, kYm, 300);
    row(1, 7, 202404, -50.5);
    row(1, 8, kYm, 1000);
    row(2, 5, kYm, -100, -30);
    row(2, 6, 202404, 40);
    row(3, 5, kYm, 999);
    TAPGeppoRec c = Cond(105);
    c.LK_SortMode = gsmTogetuJunGaku;
    c.LK_AscendSort = false;
    std::unique_ptr<TFMQBPRGeppo2> r(TFMQBPR_001::Create<TFMQBPRGeppo2>(nullptr));
    ASSERT_TRUE(r->BuildReport(crMenu, 105, c));
    ASSERT_EQ(r->FListAry.size(), 2);
    auto details = [&](int G) {
        QList<QPair<int, int>> d;
        const TGeppoList& l = r->FListAry.at(G);
        for (qsizetype i = 0; i < l.size(); ++i)
            if (FixedToStr(l.at(i).rec_flg).isEmpty())
                d << qMakePair(l.at(i).code, r->FRankAry.at(G).at(i));
        return d;
    };
    EXPECT_EQ(details(0), (QList<QPair<int, int>>{{5, 1}, {6, 2}, {7, 2}}));
    EXPECT_EQ(details(1), (QList<QPair<int, int>>{{6, 1}, {5, 2}}));
    const TGeppoList& g1 = r->FListAry.at(0);
    EXPECT_EQ(FixedToStr(g1.at(0).code2).trimmed(), QStringLiteral("1"));
    EXPECT_EQ(g1.at(0).jun_gak, Currency(500));
    EXPECT_EQ(g1.at(0).zen_jun_gak, Currency(200));
    EXPECT_EQ(g1.at(0).rui_zen_jun_gak, Currency(200));
    EXPECT_EQ(g1.at(0).arari_gak, Currency(50));
    EXPECT_EQ(g1.at(0).jun_su, Currency(10000)); // the stored raw quantity
    EXPECT_EQ(FixedToStr(g1.at(1).goods_gr_nm), QString());
    EXPECT_EQ(g1.at(1).goods_gr_cd, 2);
    EXPECT_EQ(FixedToStr(g1.at(1).name), QStringLiteral("みかん"));
    EXPECT_EQ(g1.at(2).jun_gak, Currency(300));
    EXPECT_EQ(g1.at(2).rui_jun_gak, Currency(249.5));
    EXPECT_EQ(g1.at(2).rui_jun_su, Currency(20000));
    const TGeppoList& g2 = r->FListAry.at(1);
    EXPECT_EQ(g2.at(0).jun_gak, Currency());
    EXPECT_EQ(g2.at(0).rui_jun_gak, Currency(40));
    EXPECT_EQ(g2.at(1).jun_gak, Currency(-100));
    EXPECT_EQ(g2.at(1).arari_gak, Currency(-30));
    // The customers' subtotal of group 2 is negative: -100 + 0.
    bool found = false;
    for (const TCFGeppoRec& l : g2)
        if (FixedToStr(l.rec_flg) == QLatin1String("T")) {
            found = true;
            EXPECT_EQ(l.jun_gak, Currency(-100));
            EXPECT_EQ(l.rui_jun_gak, Currency(-60));
        }
    EXPECT_TRUE(found);
    // By goods (104): the goods item without its group row is listed too.
    TDMGepo d;
    Inputs(d, 104, Cond(104));
    ASSERT_TRUE(d.MakeGepoList());
    QSet<int> goods;
    for (const TCFGeppoRec& l : d.GepoList)
        goods << l.code;
    EXPECT_EQ(goods, (QSet<int>{5, 6, 7}));
}

} // namespace
