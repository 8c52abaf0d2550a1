// Customer prices and reserved price revisions: the bulk computation of
// reserved tax-included prices, the revision date and the cancellation by
// access group, the two customer-price screens (stored by keys, read back
// the same from either side), reserved customer prices and their keep
// flags, the reserved goods prices of the goods master with a failed store
// that keeps the input, the revision run applying what these screens
// reserved, and the exact bytes of the export files.
#include "masters/QBAPReserveKomiTan.h"
#include "masters/QBDMTOKUTAN.h"
#include "masters/QBKRReservePrice.h"
#include "masters/QBRCGOODS.h"
#include "masters/QBRCTOKUTANGOODS.h"
#include "masters/QBRCTOKUTANTOKU.h"
#include "masters/QBWNPriceRevisionYMD.h"

#include "GoodsTestFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQBSTPriceRevision.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/TLK_EXEINFO.h"
#include "support/WidgetFixture.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Prices are held as integers with four decimals, so 980 * P is the raw value of 980.0000, 1375 *
// P / 10 is 137.5, and a bare 12345 is 1.2345.
constexpr qint64 P = 10000;

// Republishes the keyboard and focus helpers as public names. The tests below derive from GoodsDb,
// not from WidgetFixture, and call them without an object from inside lambdas.
struct PriceKeys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};

// Every test starts from four goods that differ in how they are taxed and two customers without
// prices. Customer prices and reservations are added by each test itself, so its expected row
// counts can be read from its own first lines.
class Prices : public GoodsDb {
protected:
    void SetUp() override
    {
        GoodsDb::SetUp();
        // A fatal failure in the base SetUp returns only from that function. Without this check
        // the inserts below would run on a database that was not set up.
        if (HasFatalFailure())
            return;
        // The price screens are opened under these menu ids, so each one is entered in the use,
        // update and output lists.
        for (const char* m : {"H3_3", "H3_4", "H3_5"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.UpdateMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.OutputMenuIdList->Add(QLatin1String(m));
        }
        // This working day lies between the two tax dates set below, so current prices use the old
        // rate (1000, that is 10 %). Anything dated 20240401 or later uses 1200, that is 12 %. A
        // next revision date of 0 means that none is planned.
        TLK_EXEINFO.WorkYmd = 20240315;
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET OLD_CMTX_YMD = 20191001, OLD_CMTX_RIT1 = 1000, NEW_CMTX_YMD = 20240401,"
                            " NEW_CMTX_RIT1 = 1200, IS_INT_PRC_CMTX = 0, NEXT_PRC_REVISION_YMD = 0"));
        // The control row was changed by plain SQL, so the shared control data has to be read
        // again before a screen or a rate lookup uses it.
        DM_CTRLINFO->Refresh();
        // Goods of the no-entry group 999 and customers of staff 999999
        // (rows every company has) are listed with the others.
        Exec(QStringLiteral("INSERT INTO QB_GODSGRUP (GOODS_GR, GOODS_GR_NM) VALUES (5, '文具')"));
        Exec(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM) VALUES (7, '佐藤')"));
        // Goods: 1 taxable (by date), 2 always tax-included, 3 non-taxable,
        // 4 taxable with 2 decimals in group 5.
        AddGoods(1, QStringLiteral("A001"), QStringLiteral("ボールペン"));
        AddGoods(2, QStringLiteral("A002"), QStringLiteral("切手"));
        AddGoods(3, QStringLiteral("A003"), QStringLiteral("商品券"));
        AddGoods(4, QStringLiteral("B001"), QStringLiteral("ノート, A4"), 5);
        // Goods 2 gets the same first price as 1 and 4 and only then becomes tax-included. A
        // computation that looked at the price alone would therefore pick it up too.
        Exec(QStringLiteral("UPDATE QB_GODSMSTR SET KND_UR_KAZEI = 1, IS_USE_UR_CMTX_NO = 1, UR_CMTX_NO = 1, UR_NUKI_PRC1 = :N,"
                            " UR_KOMI_PRC1 = :K WHERE GOODS_SEQ IN (1, 2, 4)"),
             {1000 * P, 1100 * P});
        // Tax-included goods carry their price as a body and its tax, here 1000 + 100, besides the
        // pair of tax-excluded and tax-included prices.
        Exec(QStringLiteral("UPDATE QB_GODSMSTR SET IS_UTIZEI = 1, UR_HONTAI_PRC = :B, UR_PRC_CMTX = :T WHERE GOODS_SEQ = 2"),
             {1000 * P, 100 * P});
        Exec(QStringLiteral("UPDATE QB_GODSMSTR SET KND_UR_KAZEI = 0, UR_NUKI_PRC1 = :N, UR_KOMI_PRC1 = :N2 WHERE GOODS_SEQ = 3"),
             {500 * P, 500 * P});
        // Goods 4 is the only one with a second price. It has no tax-included counterpart, and 125
        // at 10 % gives 137.5, which shows whether the two decimals are respected.
        Exec(QStringLiteral("UPDATE QB_GODSMSTR SET UR_PRICE_KETA = 2, GOODS_TYPE = '横罫', UR_NUKI_PRC2 = :N WHERE GOODS_SEQ = 4"),
             {125 * P});
        Customer(10, QStringLiteral("丸山商店"), QString(), 7);
        Customer(20, QStringLiteral("北村工業"), QStringLiteral("本社"), 999999);
    }
    void TearDown() override
    {
        // The chooser is global, and the export test installs lambdas that refer to its own local
        // variables. It has to be cleared before another test could call one of them.
        ReservePrice::SetChooseFileFunc(nullptr);
        GoodsDb::TearDown();
    }
    // A customer needs a link row besides its master row. Link -1 is the unrestricted view; a
    // customer created with another link gets its -1 row separately, as the cancellation test
    // does.
    void Customer(int Cd, const QString& Name, const QString& Branch, int Tanto, int Link = -1)
    {
        Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BRANCH_NM, TANTO_CD, INITIAL_WORD) VALUES (:C, :N, :B,"
                            " :T, 'ﾏ')"),
             {Cd, Name, Branch, Tanto});
        Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (:L, :C)"), {Link, Cd});
    }
    // Takes whole currency units and scales them itself, unlike Col below, which gives back raw
    // values. Expected values therefore carry the factor P while these arguments do not.
    void Price(int Cd, int Seq, qint64 Nuki, qint64 Komi)
    {
        Exec(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, NUKI_PRC, KOMI_PRC) VALUES (:C, :S, :N, :K)"),
             {Cd, Seq, Nuki * P, Komi * P});
    }
    // Raw prices need 64 bits: 9,900,000 is stored as 99,000,000,000, beyond the range of a 32-bit
    // integer.
    qint64 Col(const QString& Sql, const QVariantList& V = {}) { return Scalar(Sql, V).toLongLong(); }
};

TEST(ReserveKomiPrice, RateAndRoundingOnFixedPoint)
{
    struct Case {
        // The input is raw so that a case can use all four decimals, as 12345 does for 1.2345.
        qint64 Nuki; // raw
        // Rate10 is the whole factor in tenths of a percent, 1080 for 108.0 %. The RateH of the
        // price rows is another scale, holding the tax alone in hundredths of a percent, 1000 for
        // 10 %.
        int Rate10, Keta, Method;
        qint64 Expected; // raw
    };
    const Case cases[] = {
        {980 * P, 1080, 0, 0, 1058 * P},     // 1058.4 truncated
        {125 * P, 1100, 0, 0, 137 * P},      // 137.5
        {125 * P, 1100, 0, 1, 138 * P},
        {125 * P, 1100, 0, 2, 138 * P},
        {1000 * P, 1000, 0, 0, 1000 * P},    // rate 100.0: unchanged
        {12345, 1080, 2, 0, 13300},          // 1.2345 x 1.08 = 1.33326 -> 1.33
        {12345, 1080, 2, 2, 13400},
        {12345, 1080, 4, 1, 13333},          // 1.333260 -> 1.3333
        {-125 * P, 1100, 0, 1, -138 * P},    // away from zero on minus too
        {-125 * P, 1100, 0, 0, -137 * P},
    };
    // The inputs are added to the message because all cases share one expectation, and a failing
    // case does not stop the others.
    for (const Case& c : cases)
        EXPECT_EQ(ReserveKomi::ComputePrice(Currency::FromRaw(c.Nuki), c.Rate10, c.Keta, c.Method).Raw(), c.Expected)
            << c.Nuki << " x " << c.Rate10 << " keta " << c.Keta << " method " << c.Method;
}

TEST_F(Prices, BulkComputationReplacesTheScopeAndSkipsUntaxedGoods)
{
    // Three cases for the customer part: a price to compute, one of a customer outside the scope
    // and one of 0, which must not turn into a reservation.
    Price(10, 1, 1000, 1100);
    Price(20, 1, 900, 990);
    Price(10, 4, 0, 0);
    // Old reservations: goods 3 (non-taxable) and customer 20 of goods 1.
    Exec(QStringLiteral("INSERT INTO QB_GODSRSVU (GOODS_SEQ, PRC_NO, UR_NUKI_PRC, IS_KEEP_NUKI_PRC) VALUES (3, 1, :N, 0)"),
         {600 * P});
    // The odd prices 1 and 2 cannot come from a computation on 900, so finding them again later
    // proves that the row was not touched.
    Exec(QStringLiteral("INSERT INTO QB_GODSRSVT (CSTM_CD, GOODS_SEQ, NUKI_PRC, KOMI_PRC) VALUES (20, 1, :N, :K)"),
         {1 * P, 2 * P});

    // With -1 for both scope arguments the run covers all four goods. It clears the old
    // reservations in its scope as well as writing new ones, which is why goods 3 loses its row
    // although nothing is computed for it.
    ReserveKomi::RunGoodsPart(-1, -1, 1100, 0, QStringLiteral("H3_1"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVU WHERE GOODS_SEQ IN (2, 3)")), 0)
        << "non-taxable and always tax-included goods lose their reservations and get none";
    // 1000 x 1100 / 1000 = 1100. Only the tax-included price is reserved; the keep flag of 1
    // checked next leaves the tax-excluded price as it is when the revision is applied.
    EXPECT_EQ(Col(QStringLiteral("SELECT UR_KOMI_PRC FROM QB_GODSRSVU WHERE GOODS_SEQ = 1 AND PRC_NO = 1")), 1100 * P);
    EXPECT_EQ(Col(QStringLiteral("SELECT IS_KEEP_NUKI_PRC FROM QB_GODSRSVU WHERE GOODS_SEQ = 1 AND PRC_NO = 1")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVU WHERE GOODS_SEQ = 1")), 1) << "prices 0 get none";
    EXPECT_EQ(Col(QStringLiteral("SELECT UR_KOMI_PRC FROM QB_GODSRSVU WHERE GOODS_SEQ = 4 AND PRC_NO = 2")), 1375 * P / 10)
        << "125 x 110 % = 137.5 at two decimals";

    // The customer part for customer 10 only.
    ReserveKomi::RunCustomerPart(-1, -1, 10, 1080, 0, QStringLiteral("H3_4"));
    // 1000 x 1.08 = 1080. The rate is the one handed over, neither that of the goods run above nor
    // that of the control row, and the current tax-included price of 1100 plays no part.
    EXPECT_EQ(Col(QStringLiteral("SELECT KOMI_PRC FROM QB_GODSRSVT WHERE CSTM_CD = 10 AND GOODS_SEQ = 1")), 1080 * P);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVT WHERE CSTM_CD = 10 AND GOODS_SEQ = 4")), 0)
        << "a price of 0 gets no reservation";
    EXPECT_EQ(Col(QStringLiteral("SELECT NUKI_PRC FROM QB_GODSRSVT WHERE CSTM_CD = 20")), 1 * P) << "outside the scope";
    // Each part writes one log entry under its own title, however many rows it stores.
    EXPECT_EQ(LogCount(QStringLiteral("一括自動計算(商品売上単価)")), 1);
    EXPECT_EQ(LogCount(QStringLiteral("一括自動計算(得意先別商品単価)")), 1);
}

TEST_F(Prices, CancellingRemovesTheReservationsOfEveryGroup)
{
    // Access group 3 sees goods 1 and customer 30 (and every goods and
    // customer has its row of group -1, the unrestricted view).
    Customer(30, QStringLiteral("南商会"), QString(), 7, 3);
    Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (-1, 30)"));
    Exec(QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (3, 1)"));
    // Goods 1 is linked to group 3 and goods 4 is not, and the customer pairs below are mixed in
    // the same way. A cancellation limited to one group's view would leave rows behind.
    for (int seq : {1, 4})
        Exec(QStringLiteral("INSERT INTO QB_GODSRSVU (GOODS_SEQ, PRC_NO, UR_KOMI_PRC) VALUES (:S, 1, 1)"), {seq});
    for (auto [c, s] : {std::pair{10, 1}, {30, 1}, {10, 4}})
        Exec(QStringLiteral("INSERT INTO QB_GODSRSVT (CSTM_CD, GOODS_SEQ, KOMI_PRC) VALUES (:C, :S, 1)"), {c, s});
    // Storing the date also logs it in the Japanese era: 2024 is the sixth year of Reiwa, which
    // began in 2019.
    PriceRevision::StoreRevisionYmd(20240401, QStringLiteral("H3_1"));
    EXPECT_EQ(PriceRevision::RevisionYmd(), 20240401);
    EXPECT_EQ(LogCount(QStringLiteral("単価改定日(令和 6年 4月 1日)")), 1);

    // Cancelling removes the reservations of every group, also those a
    // user of group 3 does not see, and the date with them.
    PriceRevision::CancelReservations(QStringLiteral("H3_1"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVU")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVT")), 0) << "customer 10's reservations go too";
    // 0 is the stored form of "no revision planned", the same value SetUp starts from.
    EXPECT_EQ(PriceRevision::RevisionYmd(), 0);
    EXPECT_EQ(LogCount(QStringLiteral("単価改定日(取り消し)")), 1);
}

TEST_F(Prices, ByCustomerAndByGoodsAgree)
{
    Price(10, 1, 1000, 1100);
    Price(20, 1, 950, 1045);
    Price(10, 4, 120, 132);
    Price(10, 2, 1, 1); // always tax-included: never listed by customer
    {
        TokuTan::TPriceRow g;
        // The lookup takes the code as typed and fills a row with the goods' data. TakeGoodsPrice1
        // then puts the first price of the goods master into the row, 1000 and 1100 from SetUp,
        // and not a customer's price.
        ASSERT_TRUE(TokuTan::FindGoods(QStringLiteral("A001"), -1, g));
        TokuTan::TakeGoodsPrice1(g);
        EXPECT_EQ(g.NUKITAN, Currency(1000));
        EXPECT_EQ(g.KOMITAN, Currency(1100));
    }
    // The flag false asks for current prices instead of reservations, and the date selects the tax
    // rate given with each row. Of the three prices of customer 10 only goods 1 and 4 appear.
    const QList<TokuTan::TPriceRow> byCstm10 = TokuTan::LoadByCustomer(10, -1, false, 20240315);
    // A fatal check, because at() below must not be called with an index beyond the list.
    ASSERT_EQ(byCstm10.size(), 2);
    EXPECT_EQ(byCstm10.at(0).GOODS_CD, QStringLiteral("A001"));
    EXPECT_EQ(byCstm10.at(0).RateH, 1000) << "10 % on the working date";
    const QList<TokuTan::TPriceRow> byGoods1 = TokuTan::LoadByGoods(1, -1, false);
    ASSERT_EQ(byGoods1.size(), 2);
    EXPECT_EQ(byGoods1.at(1).CSTM_CD, 20);
    EXPECT_EQ(byGoods1.at(1).TANTO_CD, 999999);
    // Each customer found from the goods side is looked up from the customer side, and the row for
    // goods 1 must carry the same two prices. A missing row would compare nothing, so found is
    // checked separately.
    for (const TokuTan::TPriceRow& g : byGoods1) {
        const QList<TokuTan::TPriceRow> other = TokuTan::LoadByCustomer(g.CSTM_CD, -1, false, 20240315);
        bool found = false;
        for (const TokuTan::TPriceRow& c : other)
            if (c.GOODS_SEQ == 1) {
                found = true;
                EXPECT_EQ(c.NUKITAN, g.NUKITAN);
                EXPECT_EQ(c.KOMITAN, g.KOMITAN);
            }
        EXPECT_TRUE(found) << g.CSTM_CD;
    }
    // A customer whose staff has no staff row is still listed by goods, so
    // its price is not typed in a second time.
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET TANTO_CD = 55 WHERE CSTM_CD = 20"));
    // In reservation mode the same two rows are expected although nothing is reserved here:
    // existing prices are listed there as well.
    for (const bool reserve : {false, true}) {
        const QList<TokuTan::TPriceRow> rows = TokuTan::LoadByGoods(1, -1, reserve);
        ASSERT_EQ(rows.size(), 2) << reserve;
        EXPECT_EQ(rows.at(1).CSTM_CD, 20) << reserve;
        EXPECT_EQ(rows.at(1).TANTO_CD, 55) << reserve;
        // The unknown staff code 55 is kept as stored and only the name stays empty.
        EXPECT_TRUE(rows.at(1).TANTO_NM.isEmpty()) << reserve;
    }
}

TEST_F(Prices, TheCustomerScreenStoresByKeysAndTheGoodsScreenShowsIt)
{
    {
        TFMQBRCTOKTAN2 s;
        s.SetMenuString(QStringLiteral("H3_4"));
        // Execute blocks in its own event loop, so the key presses are queued before it is called
        // and run once the window is up. F4 at the end closes the screen; without it Execute would
        // not return.
        QTimer::singleShot(0, [&s] {
            EXPECT_TRUE(WaitForWindowActive(&s));
            // Pending events have to be handled before the focus is asked for, since it moves
            // while the window opens.
            PriceKeys::Process();
            EXPECT_EQ(PriceKeys::Focus(), s.edtKey);
            PriceKeys::Type(QStringLiteral("10"));
            PriceKeys::Key(Qt::Key_Return);
            EXPECT_EQ(s.pnlName->Caption(), QStringLiteral(" 丸山商店"));
            EXPECT_EQ(PriceKeys::Focus(), s.edtCode) << "the new row";
            PriceKeys::Type(QStringLiteral("A002"));
            PriceKeys::Key(Qt::Key_Return);
            EXPECT_EQ(PriceKeys::Focus(), s.edtCode) << "always tax-included goods are refused";
            PriceKeys::Type(QStringLiteral("A001"));
            PriceKeys::Key(Qt::Key_Return);
            EXPECT_EQ(PriceKeys::Focus(), s.edtNukiTanka);
            // 980 x 1.10 = 1078 fills the tax-included column at once, before the row is complete.
            PriceKeys::Type(QStringLiteral("980"));
            PriceKeys::Key(Qt::Key_Return);
            EXPECT_EQ(s.sgrMain->Cells(5, 1), QStringLiteral("1,078")) << "10 % derived";
            // These two Enters lead through the rest of the row. After them the row is in List and
            // the focus waits in the code field of the next new row.
            PriceKeys::Key(Qt::Key_Return);
            PriceKeys::Key(Qt::Key_Return);
            EXPECT_EQ(s.List.size(), 1) << "stored when left by Enter";
            EXPECT_EQ(PriceKeys::Focus(), s.edtCode);
            // A goods typed twice is refused with its message.
            PriceKeys::Type(QStringLiteral("A001"));
            PriceKeys::Key(Qt::Key_Return);
            EXPECT_EQ(PriceKeys::Focus(), s.edtCode);
            // The refused code is emptied first, so that F4 leaves the screen without a
            // half-entered row.
            s.edtCode->SetText(QString());
            PriceKeys::Key(Qt::Key_F4);
        });
        // 115 is what Execute returns when the screen is left by F4.
        EXPECT_EQ(s.Execute(true), 115);
    }
    // The message is looked for by its number among all boxes shown, so other refusals during the
    // session, such as the one for A002, do not disturb the check.
    bool dupTold = false;
    for (const GoodsBox& b : Boxes)
        dupTold = dupTold || b.ErrNo == 500;
    EXPECT_TRUE(dupTold);
    EXPECT_EQ(Col(QStringLiteral("SELECT NUKI_PRC FROM QB_GODSPRCE WHERE CSTM_CD = 10 AND GOODS_SEQ = 1")), 980 * P);
    EXPECT_EQ(Col(QStringLiteral("SELECT KOMI_PRC FROM QB_GODSPRCE WHERE CSTM_CD = 10 AND GOODS_SEQ = 1")), 1078 * P);
    // One entry for the one row stored. This is checked before the goods screen opens, since a
    // change made there would no longer belong to this count.
    EXPECT_EQ(LogCount(QStringLiteral("得意先別商品単価")), 1);

    // The goods side shows the same price and changes it.
    TFMQBRCTOKTAN g;
    g.SetMenuString(QStringLiteral("H3_3"));
    QTimer::singleShot(0, [&g] {
        EXPECT_TRUE(WaitForWindowActive(&g));
        PriceKeys::Process();
        PriceKeys::Type(QStringLiteral("A001"));
        PriceKeys::Key(Qt::Key_Return);
        ASSERT_EQ(g.List.size(), 1);
        // Grid row 0 holds the headings, so the first entry of List is shown in row 1. Customer
        // and staff codes are filled with zeros to six digits.
        EXPECT_EQ(g.sgrMain->Cells(0, 1), QStringLiteral("000010"));
        EXPECT_EQ(g.sgrMain->Cells(3, 1), QStringLiteral("000007"));
        EXPECT_EQ(g.sgrMain->Cells(5, 1), QStringLiteral("980"));
        EXPECT_EQ(g.sgrMain->Cells(6, 1), QStringLiteral("1,078"));
        // Up to the stored row, change the tax-included price only.
        PriceKeys::Key(Qt::Key_Up);
        PriceKeys::Key(Qt::Key_Return);
        PriceKeys::Key(Qt::Key_Return);
        EXPECT_EQ(PriceKeys::Focus(), g.edtKomiTanka);
        // The stored price is still in the field. It is cleared so that the typed digits form the
        // whole new value.
        g.edtKomiTanka->SetText(QString());
        PriceKeys::Type(QStringLiteral("1100"));
        PriceKeys::Key(Qt::Key_Return);
        PriceKeys::Key(Qt::Key_F4);
    });
    EXPECT_EQ(g.Execute(true), 115);
    EXPECT_EQ(Col(QStringLiteral("SELECT KOMI_PRC FROM QB_GODSPRCE WHERE CSTM_CD = 10 AND GOODS_SEQ = 1")), 1100 * P);
    // Deriving from the tax-included side would have given 1100 / 1.10 = 1000, so 980 shows that
    // the existing price was left alone.
    EXPECT_EQ(Col(QStringLiteral("SELECT NUKI_PRC FROM QB_GODSPRCE WHERE CSTM_CD = 10 AND GOODS_SEQ = 1")), 980 * P)
        << "a tax-excluded price that is not 0 stays";
}

// The key field left by a click or Tab is checked as by Enter: a new
// customer loads its own rows before anything is shown or stored, a wrong
// code comes back with the focus kept; the goods twin does the same. Page
// Up and Page Down move between the rows while editing.
TEST_F(Prices, TheKeyLeftByAClickOrTabIsCheckedAndPageKeysMove)
{
    Price(10, 1, 980, 1078);
    Price(10, 4, 100, 110);
    {
        TFMQBRCTOKTAN2 s;
        s.SetMenuString(QStringLiteral("H3_4"));
        QTimer::singleShot(0, [&s] {
            EXPECT_TRUE(WaitForWindowActive(&s));
            PriceKeys::Process();
            PriceKeys::Type(QStringLiteral("10"));
            PriceKeys::Key(Qt::Key_Return);
            ASSERT_EQ(s.List.size(), 2);
            // FRow counts from 0 without the heading: the two stored rows are 0 and 1, and the new
            // row follows as 2. Page Up and Page Down therefore go from one end to the other.
            ASSERT_EQ(s.FRow, 2) << "the new row";
            ASSERT_EQ(PriceKeys::Focus(), s.edtCode);
            PriceKeys::Key(Qt::Key_PageUp);
            EXPECT_EQ(s.FRow, 0);
            PriceKeys::Key(Qt::Key_PageDown);
            EXPECT_EQ(s.FRow, 2);
            // Back to the key: customer 20 typed, then a click on a row.
            s.FocusKey();
            PriceKeys::Process();
            // The code is set without Enter, so only leaving the field can cause the check.
            s.edtKey->SetText(QStringLiteral("20"));
            // The middle of a price cell in the first row, which still belongs to customer 10 when
            // it is clicked. The new key has to be taken over before the click can start editing
            // that row.
            const TRect r = s.sgrMain->CellRect(4, 1);
            QTest::mouseClick(s.sgrMain, Qt::LeftButton, {}, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
            PriceKeys::Process();
            EXPECT_EQ(s.FCstmCd, 20);
            // The branch name follows the customer name after a full-width slash; customer 10 has
            // no branch and is shown without one.
            EXPECT_EQ(s.pnlName->Caption(), QStringLiteral(" 北村工業／本社"));
            EXPECT_TRUE(s.List.isEmpty()) << "the rows are customer 20's";
            // A code that does not exist, left by Tab, comes back.
            s.FocusKey();
            PriceKeys::Process();
            s.edtKey->SetText(QStringLiteral("77"));
            PriceKeys::Key(Qt::Key_Tab);
            PriceKeys::Process();
            // The field returns to the customer that is still loaded, written with six digits, and
            // not to the text typed before.
            EXPECT_EQ(s.edtKey->Text(), QStringLiteral("000020"));
            EXPECT_EQ(PriceKeys::Focus(), s.edtKey);
            EXPECT_EQ(s.FCstmCd, 20);
            PriceKeys::Key(Qt::Key_F4);
        });
        EXPECT_EQ(s.Execute(true), 115);
    }
    TFMQBRCTOKTAN g;
    g.SetMenuString(QStringLiteral("H3_3"));
    QTimer::singleShot(0, [&g] {
        EXPECT_TRUE(WaitForWindowActive(&g));
        PriceKeys::Process();
        PriceKeys::Type(QStringLiteral("A001"));
        PriceKeys::Key(Qt::Key_Return);
        ASSERT_EQ(g.List.size(), 1);
        // The goods screen takes both ways by Tab: first a code that does not exist, which keeps
        // A001, then B001, whose only price is the one of customer 10.
        g.FocusKey();
        PriceKeys::Process();
        g.edtKey->SetText(QStringLiteral("ZZZZ"));
        PriceKeys::Key(Qt::Key_Tab);
        PriceKeys::Process();
        EXPECT_EQ(g.edtKey->Text(), QStringLiteral("A001"));
        EXPECT_EQ(PriceKeys::Focus(), g.edtKey);
        g.edtKey->SetText(QStringLiteral("B001"));
        PriceKeys::Key(Qt::Key_Tab);
        PriceKeys::Process();
        EXPECT_EQ(g.FGoodsSeq, 4) << "a valid code left by Tab loads its rows";
        EXPECT_EQ(g.List.size(), 1);
        PriceKeys::Key(Qt::Key_F4);
    });
    EXPECT_EQ(g.Execute(true), 115);
}

// A price with decimals lies within +-9,999,999.9999, and so does the
// tax-included price derived from a tax-excluded one.
TEST_F(Prices, ADerivedPriceBeyondTheRangeOfDecimalsIsRefused)
{
    // Goods 4 is used because it has two decimals, and the range tested here is that of prices
    // with decimals.
    TFMQBRCTOKTAN2 s;
    s.SetMenuString(QStringLiteral("H3_4"));
    QTimer::singleShot(0, [&s] {
        EXPECT_TRUE(WaitForWindowActive(&s));
        PriceKeys::Process();
        PriceKeys::Type(QStringLiteral("10"));
        PriceKeys::Key(Qt::Key_Return);
        PriceKeys::Type(QStringLiteral("B001"));
        PriceKeys::Key(Qt::Key_Return);
        ASSERT_EQ(PriceKeys::Focus(), s.edtNukiTanka);
        // Remembered so that the refusal can be shown to restore the earlier text and not merely
        // to keep the focus.
        const QString before = s.edtNukiTanka->Text();
        s.edtNukiTanka->SetText(QString());
        // 9,999,999 itself lies within the range; only 9,999,999 x 1.10 = 10,999,998.90 does not.
        // The refusal therefore has to come from the derived price.
        PriceKeys::Type(QStringLiteral("9999999"));
        PriceKeys::Key(Qt::Key_Return);
        EXPECT_EQ(PriceKeys::Focus(), s.edtNukiTanka) << "10,999,998.90 with its tax is beyond the range";
        EXPECT_EQ(s.edtNukiTanka->Text(), before);
        s.edtNukiTanka->SetText(QString());
        // 9,000,000 x 1.10 = 9,900,000 stays below the limit, so the focus moves on and the row
        // can be stored.
        PriceKeys::Type(QStringLiteral("9000000"));
        PriceKeys::Key(Qt::Key_Return);
        EXPECT_EQ(PriceKeys::Focus(), s.edtKomiTanka);
        EXPECT_EQ(s.sgrMain->Cells(5, 1), QStringLiteral("9,900,000.00"));
        PriceKeys::Key(Qt::Key_Return);
        PriceKeys::Key(Qt::Key_Return);
        PriceKeys::Key(Qt::Key_F4);
    });
    EXPECT_EQ(s.Execute(true), 115);
    EXPECT_EQ(Col(QStringLiteral("SELECT KOMI_PRC FROM QB_GODSPRCE WHERE CSTM_CD = 10 AND GOODS_SEQ = 4")), 9900000 * P);
}

TEST_F(Prices, ReservedCustomerPricesKeepFlagsAndDeletion)
{
    Price(10, 1, 1000, 1100);
    TokuTan::TPriceRow r;
    // A keep flag of 1 means that the revision leaves this price alone. The 1000 given for it
    // below is not stored; the row gets 0 instead.
    r.IS_KEEP_NUKI = 1;
    r.IS_KEEP_KOMI = 0;
    r.NUKITAN = Currency(1000);
    r.KOMITAN = Currency(1200);
    // The last two numbers select the messages for a store that fails; 503 is the one for a row
    // changed meanwhile, as the next test shows.
    ASSERT_TRUE(TokuTan::StoreReserve(10, 1, r, QStringLiteral("H3_4"), 502, 503));
    EXPECT_EQ(Col(QStringLiteral("SELECT NUKI_PRC FROM QB_GODSRSVT WHERE CSTM_CD = 10")), 0) << "a kept price is 0";
    EXPECT_EQ(Col(QStringLiteral("SELECT KOMI_PRC FROM QB_GODSRSVT WHERE CSTM_CD = 10")), 1200 * P);
    // A row in this mode holds both sides: the current price of 1100 in NOW_KOMITAN and the
    // reserved 1200 in KOMITAN.
    const QList<TokuTan::TPriceRow> rows = TokuTan::LoadByCustomer(10, -1, true, 20240401);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0).NOW_KOMITAN, Currency(1100));
    EXPECT_EQ(rows.at(0).KOMITAN, Currency(1200));
    EXPECT_EQ(rows.at(0).IS_KEEP_KOMI, 0);
    EXPECT_EQ(rows.at(0).RateH, 1200) << "the rate of the revision date";
    // A reservation of a pair without a price is listed in the mode only.
    r.KOMITAN = Currency(1300);
    ASSERT_TRUE(TokuTan::StoreReserve(20, 1, r, QStringLiteral("H3_4"), 502, 503));
    EXPECT_EQ(TokuTan::LoadByGoods(1, -1, true).size(), 2);
    EXPECT_EQ(TokuTan::LoadByGoods(1, -1, false).size(), 1);
    // Both flags 1: the row goes.
    r.IS_KEEP_KOMI = 1;
    // Starts as false, so that true can only come from the call. The next test starts it as true
    // for the opposite reason.
    bool deleted = false;
    ASSERT_TRUE(TokuTan::StoreReserve(10, 1, r, QStringLiteral("H3_4"), 502, 503, &deleted));
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(TokuTan::HasReserve(10, 1));
    // Two stores and one deletion, each with its own entry under the same title.
    EXPECT_EQ(LogCount(QStringLiteral("得意先別商品単価（予約）")), 3);
}

// The reserved row is held by another client: storing a reservation names
// the row changed meanwhile with the screen's number, cancelling one shows
// the database's own text alone; either way nothing is written.
TEST_F(Prices, ARefusedReservationIsToldByStoreOrCancellation)
{
    Price(10, 1, 1000, 1100);
    // A row has to exist already: the trigger below fires on update and delete but not on insert.
    Exec(QStringLiteral("INSERT INTO QB_GODSRSVT (CSTM_CD, GOODS_SEQ, IS_KEEP_NUKI_PRC, IS_KEEP_KOMI_PRC, NUKI_PRC, KOMI_PRC)"
                        " VALUES (10, 1, 1, 0, 0, :K)"),
         {1200 * P});
    Exec(QStringLiteral("CREATE EXCEPTION E_RSVT_TEST 'lock conflict on no wait transaction'"));
    // The trigger stands in for the other client. It raises the text of a real lock conflict on
    // writing, while reading the row still works.
    Exec(QStringLiteral("CREATE TRIGGER T_RSVT_TEST FOR QB_GODSRSVT BEFORE UPDATE OR DELETE AS BEGIN EXCEPTION E_RSVT_TEST; END"));
    struct Case {
        int KeepKomi;
        bool Told; // the numbered "changed meanwhile" message, else the plain box
    };
    // With KeepKomi 0 the store updates the row. With 1 both keep flags are set, which turns the
    // same call into a deletion, and the message differs accordingly.
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.KeepKomi);
        Boxes.clear();
        PlainBoxes.clear();
        TokuTan::TPriceRow r;
        r.IS_KEEP_NUKI = 1;
        r.IS_KEEP_KOMI = c.KeepKomi;
        r.NUKITAN = Currency(1000);
        r.KOMITAN = Currency(c.KeepKomi ? 1100 : 1300);
        // Starts as true, so a refused call must set it back itself.
        bool deleted = true;
        EXPECT_FALSE(TokuTan::StoreReserve(10, 1, r, QStringLiteral("H3_4"), 502, 503, &deleted));
        EXPECT_FALSE(deleted);
        if (c.Told) {
            ASSERT_EQ(Boxes.size(), 1u);
            EXPECT_EQ(Boxes.front().Text, QStringLiteral("すでに他のクライアントで修正／削除されています。"));
            EXPECT_EQ(Boxes.front().ErrNo, 503);
            EXPECT_TRUE(PlainBoxes.isEmpty());
        } else {
            // The streamed text is evaluated only when the expectation fails, and then there is a
            // box for front() to read.
            EXPECT_TRUE(Boxes.empty()) << Boxes.front().Text.toStdString();
            ASSERT_EQ(PlainBoxes.size(), 1);
            EXPECT_TRUE(PlainBoxes.front().contains(QStringLiteral("lock conflict on no wait transaction")))
                << PlainBoxes.front().toStdString();
        }
        // No transaction may stay open after the refusal, or later statements would run inside it.
        // The old 1200 and the missing log entry below confirm that nothing was kept.
        EXPECT_FALSE(Conn()->InTransaction()) << "rolled back";
        EXPECT_EQ(Col(QStringLiteral("SELECT KOMI_PRC FROM QB_GODSRSVT WHERE CSTM_CD = 10 AND GOODS_SEQ = 1")), 1200 * P);
        EXPECT_EQ(LogCount(QStringLiteral("得意先別商品単価（予約）")), 0);
    }
}

TEST_F(Prices, AFailedReservationStoreAnswersFalseAndKeepsTheEdits)
{
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET UR_NUKI_PRC2 = 0, UR_KOMI_PRC2 = 0 WHERE GOODS_SEQ = 1"));
    QBRCGOODS::TReserveStoreInput in;
    in.GoodsSeq = 1;
    in.MenuId = QStringLiteral("H3_1");
    // Ten entries, one for each price number: index i stands for PRC_NO i + 1. Only the first has
    // a current price.
    for (int i = 0; i < 10; ++i) {
        QBRCGOODS::TDisp_Rec c;
        if (i == 0) {
            c.cNukiTanka = Currency(1000);
            c.cKomiTanka = Currency(1100);
        }
        in.Current << c;
    }
    in.Reserved = in.Current;
    // Reserving needs both the new price and a keep flag of 0; the other nine rows keep everything
    // and must not produce a row.
    in.Reserved[0].cNukiTanka = Currency(1100);
    in.Reserved[0].cKomiTanka = Currency(1210);
    in.Reserved[0].isKeepNukiTanka = in.Reserved[0].isKeepKomiTanka = 0;
    for (int i = 1; i < 10; ++i)
        in.Reserved[i].isKeepNukiTanka = in.Reserved[i].isKeepKomiTanka = in.Reserved[i].isKeepTaxofTanka = 1;

    // The store writes 1100, which this condition refuses, so the failure comes from the database
    // in the middle of the work and not from a check made beforehand.
    Exec(QStringLiteral("ALTER TABLE QB_GODSRSVU ADD CONSTRAINT CK_RSVU_TEST CHECK (UR_NUKI_PRC < 0)"));
    EXPECT_FALSE(QBRCGOODS::StoreReservedRows(in)) << "never answers stored after a failure";
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVU")), 0);
    EXPECT_EQ(LogCount(QStringLiteral("売上単価（予約)")), 0) << "the log went with the rollback";
    EXPECT_FALSE(PlainBoxes.isEmpty()) << "the failure was told";
    Exec(QStringLiteral("ALTER TABLE QB_GODSRSVU DROP CONSTRAINT CK_RSVU_TEST"));

    // The same input is stored again unchanged once the condition is gone, which shows that the
    // failed attempt did not alter what the user had entered.
    ASSERT_TRUE(QBRCGOODS::StoreReservedRows(in));
    EXPECT_EQ(Col(QStringLiteral("SELECT UR_NUKI_PRC FROM QB_GODSRSVU WHERE GOODS_SEQ = 1 AND PRC_NO = 1")), 1100 * P);
    EXPECT_EQ(Col(QStringLiteral("SELECT UR_KOMI_PRC FROM QB_GODSRSVU WHERE GOODS_SEQ = 1 AND PRC_NO = 1")), 1210 * P);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVU")), 1) << "kept rows write nothing";
    // Reading back starts from the current prices and lays the reservations over them. Price
    // number 2 has no row and therefore comes back as kept.
    const QList<QBRCGOODS::TDisp_Rec> back = QBRCGOODS::LoadReservedRows(1, in.Current, false);
    EXPECT_EQ(back.at(0).cNukiTanka, Currency(1100));
    EXPECT_EQ(back.at(0).isKeepNukiTanka, 0);
    EXPECT_EQ(back.at(1).isKeepNukiTanka, 1);
    // Back to the current prices: the row is deleted.
    in.Reserved[0] = in.Current[0];
    ASSERT_TRUE(QBRCGOODS::StoreReservedRows(in));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVU")), 0);
}

// A reservation store the database refuses shows the database's own
// message in a plain error box, a refused key as any other refusal: the
// key here collides only when another workstation inserted the same row
// first, which is no "already registered" the user could mend.
TEST_F(Prices, AReservationStoreRefusedByTheDatabaseShowsItsOwnMessage)
{
    QBRCGOODS::TReserveStoreInput in;
    in.GoodsSeq = 1;
    in.MenuId = QStringLiteral("H3_1");
    for (int i = 0; i < 10; ++i)
        in.Current << QBRCGOODS::TDisp_Rec();
    in.Current[0].cNukiTanka = Currency(1000);
    in.Current[0].cKomiTanka = Currency(1100);
    in.Reserved = in.Current;
    in.Reserved[0].cNukiTanka = Currency(1100);
    in.Reserved[0].cKomiTanka = Currency(1210);
    in.Reserved[0].isKeepNukiTanka = in.Reserved[0].isKeepKomiTanka = 0;
    for (int i = 1; i < 10; ++i)
        in.Reserved[i].isKeepNukiTanka = in.Reserved[i].isKeepKomiTanka = in.Reserved[i].isKeepTaxofTanka = 1;
    // Another goods' row holds the price the store writes.
    Exec(QStringLiteral("INSERT INTO QB_GODSRSVU (GOODS_SEQ, PRC_NO, UR_NUKI_PRC) VALUES (2, 1, :N)"), {1100 * P});
    struct Case {
        const char* Constraint;
        // The unique key covers price number and price. Goods 2 already holds (1, 1100), the very
        // pair the store writes for goods 1. The second definition fails on the value alone.
        const char* Definition;
    } cases[] = {{"UQ_RSVU_TEST", "UNIQUE (PRC_NO, UR_NUKI_PRC)"}, {"CK_RSVU_TEST", "CHECK (UR_NUKI_PRC < 0)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Constraint);
        const QString name = QString::fromLatin1(c.Constraint);
        Exec(QStringLiteral("ALTER TABLE QB_GODSRSVU ADD CONSTRAINT %1 %2").arg(name, QString::fromLatin1(c.Definition)));
        Boxes.clear();
        PlainBoxes.clear();
        EXPECT_FALSE(QBRCGOODS::StoreReservedRows(in));
        EXPECT_TRUE(Boxes.empty()) << (Boxes.empty() ? std::string() : Boxes.front().Text.toStdString());
        ASSERT_EQ(PlainBoxes.size(), 1);
        // The constraint's name appears only in the database's own text, so finding it shows that
        // the message was passed through.
        EXPECT_TRUE(PlainBoxes.front().contains(name)) << PlainBoxes.front().toStdString();
        // Limited to goods 1, because the row of goods 2 stays in the table throughout.
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVU WHERE GOODS_SEQ = 1")), 0);
        // Dropped before the next round, so that each case fails by its own constraint.
        Exec(QStringLiteral("ALTER TABLE QB_GODSRSVU DROP CONSTRAINT %1").arg(name));
    }
}

TEST_F(Prices, TheRevisionRunAppliesWhatWasReservedOnItsDate)
{
    Price(10, 1, 1000, 1100);
    // Reserved through the stores of these screens.
    TokuTan::TPriceRow r;
    // Both flags are 0, so both prices are replaced: 1050, and 1050 x 1.12 = 1176.
    r.IS_KEEP_NUKI = 0;
    r.IS_KEEP_KOMI = 0;
    r.NUKITAN = Currency(1050);
    r.KOMITAN = Currency(1176);
    ASSERT_TRUE(TokuTan::StoreReserve(10, 1, r, QStringLiteral("H3_4"), 502, 503));
    // The goods side reserves only the tax-included price, 1000 x 1.12 = 1120. The checks after
    // the run therefore expect UR_NUKI_PRC1 to be still 1000.
    ReserveKomi::RunGoodsPart(-1, 1, 1120, 0, QStringLiteral("H3_1"));
    PriceRevision::StoreRevisionYmd(20240401, QStringLiteral("H3_1"));

    // Answers every question of the run with yes, since nobody is there to confirm it. It is reset
    // after the run because it is global.
    SetPriceRevisionMessageFunc([](TPriceRevisionMsgKind, const QString&) { return true; });
    TDMQBSTPriceRevision run(nullptr);
    TLK_EXEINFO.WorkYmd = 20240331;
    // The revision is due from the stored date on; one day earlier the answer is 0, the same as
    // for no revision.
    EXPECT_EQ(run.DueRevisionYmd(), 0) << "not before its date";
    TLK_EXEINFO.WorkYmd = 20240401;
    EXPECT_EQ(run.DueRevisionYmd(), 20240401);
    EXPECT_TRUE(run.Execute());
    SetPriceRevisionMessageFunc(nullptr);
    EXPECT_EQ(Col(QStringLiteral("SELECT NUKI_PRC FROM QB_GODSPRCE WHERE CSTM_CD = 10 AND GOODS_SEQ = 1")), 1050 * P);
    EXPECT_EQ(Col(QStringLiteral("SELECT KOMI_PRC FROM QB_GODSPRCE WHERE CSTM_CD = 10 AND GOODS_SEQ = 1")), 1176 * P);
    EXPECT_EQ(Col(QStringLiteral("SELECT UR_NUKI_PRC1 FROM QB_GODSMSTR WHERE GOODS_SEQ = 1")), 1000 * P) << "kept";
    EXPECT_EQ(Col(QStringLiteral("SELECT UR_KOMI_PRC1 FROM QB_GODSMSTR WHERE GOODS_SEQ = 1")), 1120 * P);
    // Counts cannot be negative, so a sum of 0 proves both tables empty. With the date back at 0
    // as well, the same revision is not due again.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVU")) + Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVT")), 0);
    EXPECT_EQ(PriceRevision::RevisionYmd(), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSPREV")), 1);
}

TEST_F(Prices, ExportFilesByteForByte)
{
    Price(10, 1, 1000, 1100);
    Price(20, 4, 120, 132);
    // 12345 * P / 10 is 1234.5, which must appear in the file without trailing zeros. The
    // tax-excluded price is kept, so its reserved column stays empty.
    Exec(QStringLiteral("INSERT INTO QB_GODSRSVT (CSTM_CD, GOODS_SEQ, IS_KEEP_NUKI_PRC, IS_KEEP_KOMI_PRC, NUKI_PRC, KOMI_PRC)"
                        " VALUES (10, 1, 1, 0, 0, :K)"),
         {12345 * P / 10});
    Exec(QStringLiteral("INSERT INTO QB_GODSRSVU (GOODS_SEQ, PRC_NO, IS_KEEP_NUKI_PRC, IS_KEEP_KOMI_PRC, UR_NUKI_PRC, UR_KOMI_PRC)"
                        " VALUES (1, 2, 0, 1, :N, 0)"),
         {800 * P});
    // Only body and tax are stored for tax-included goods. The exported tax-included price of 1210
    // is their sum, 1100 + 110.
    Exec(QStringLiteral("INSERT INTO QB_GODSRSVU (GOODS_SEQ, PRC_NO, IS_UTIZEI_PRC, IS_KEEP_NUKI_PRC, UR_HONTAI_PRC, UR_PRC_CMTX)"
                        " VALUES (2, 1, 1, 1, :B, :T)"),
         {1100 * P, 110 * P});
    const QStringList goods = ReservePrice::GoodsLines(-1);
    // Kept or missing reservations are empty fields, not 0. A price number gets a line if it has a
    // current or a reserved price: number 2 of A001 appears with 0,0 as current prices because 800
    // is reserved for it. Fields are quoted only where needed, as for the name with a comma.
    const QStringList expected{
        QStringLiteral("\"商品コード\",\"商品名\",\"規格\",\"商品組コード\",\"商品組名\",\"単価No.\",\"税抜き単価（予約）\","
                       "\"税込み単価（予約）\",\"本体価格（予約）\",\"消費税等（予約）\",\"税抜き単価（現行）\",\"税込み単価（現行）\","
                       "\"本体価格（現行）\",\"消費税等（現行）\""),
        QStringLiteral("’A001,ボールペン,,,,1,,,,,1000,1100,,"),
        QStringLiteral("’A001,ボールペン,,,,2,800,,,,0,0,,"),
        QStringLiteral("’A002,切手,,,,1,,1210,1100,110,,1100,1000,100"),
        QStringLiteral("’A003,商品券,,,,1,,,,,500,,,"),
        QStringLiteral("’B001,\"ノート, A4\",横罫,005,文具,1,,,,,1000,1100,,"),
        QStringLiteral("’B001,\"ノート, A4\",横罫,005,文具,2,,,,,125,0,,"),
    };
    EXPECT_EQ(goods, expected);

    const QStringList byCstm = ReservePrice::CustomerLines(-1, false);
    // The heading and two lines: a pair that has both a price and a reservation is one line, not
    // two.
    ASSERT_EQ(byCstm.size(), 3);
    EXPECT_EQ(byCstm.at(1), QStringLiteral("000010,丸山商店,’A001,ボールペン,,,,,1234.5,1000,1100"));
    // The customer column carries the name alone; the branch of customer 20 is left out.
    EXPECT_EQ(byCstm.at(2), QStringLiteral("000020,北村工業,’B001,\"ノート, A4\",横罫,005,文具,,,120,132"));
    // The flag puts the goods columns in front of the customer columns.
    EXPECT_TRUE(ReservePrice::CustomerLines(-1, true).at(0).startsWith(QStringLiteral("\"商品コード\"")));
    // The argument is a raw value, so -12345 stands for -1.2345.
    EXPECT_EQ(ReservePrice::FormatPrice(-12345), QStringLiteral("-1.2345"));
    EXPECT_EQ(ReservePrice::FormatPrice(0), QStringLiteral("0"));
    EXPECT_EQ(ReservePrice::CsvField(QStringLiteral("全角　空白")), QStringLiteral("全角　空白"));
    // A quote inside a field is doubled, and the field itself is then enclosed in quotes.
    EXPECT_EQ(ReservePrice::CsvField(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));

    // The file: code page 932, CR LF after every line, logged once written.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("prices.CSV"));
    // Takes the place of the save dialog. It receives the proposed folder and name, returns the
    // path through Out, and answers false for a cancelled dialog.
    ReservePrice::SetChooseFileFunc([&](const QString&, const QString& Name, QString& Out) {
        EXPECT_EQ(Name, QStringLiteral("【予約】得意先別商品単価"));
        Out = file;
        return true;
    });
    {
        TFMQBKRReservePrice k;
        k.MenuId = QStringLiteral("H3_4");
        ASSERT_TRUE(k.ExecuteForRCTOKUTAN(false));
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith("132\r\n"));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    // Three line ends for the heading and two rows: the last line is closed as well.
    EXPECT_EQ(bytes.count("\r\n"), 3);
    QStringDecoder dec("windows-31j");
    // The file is compared with the lines built above, decoded from its code page, so a character
    // lost in the conversion would show here.
    EXPECT_EQ(QString(dec.decode(bytes)), byCstm.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO WHERE KND_PROC = 17 AND LOG_OTLN = :F"), {file}), 1);

    // A file that cannot be written: told, no file, no log.
    const QString bad = dir.filePath(QStringLiteral("missing/prices.CSV"));
    ReservePrice::SetChooseFileFunc([&](const QString&, const QString&, QString& Out) {
        Out = bad;
        return true;
    });
    {
        TFMQBKRReservePrice k;
        k.MenuId = QStringLiteral("H3_4");
        EXPECT_FALSE(k.ExecuteForRCPRICE());
    }
    EXPECT_FALSE(QFile::exists(bad));
    // Still the one entry of the successful export.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO WHERE KND_PROC = 17")), 1);
    // A failure in a folder that exists (the name is taken by a folder):
    // that folder opens the next save dialog all the same.
    const QString taken = dir.filePath(QStringLiteral("sub/prices.CSV"));
    // Creates a folder under the very name of the file. Opening it for writing fails, although the
    // folder around it exists.
    ASSERT_TRUE(QDir().mkpath(taken));
    ReservePrice::SetChooseFileFunc([&](const QString&, const QString&, QString& Out) {
        Out = taken;
        return true;
    });
    {
        TFMQBKRReservePrice k;
        k.MenuId = QStringLiteral("H3_4");
        EXPECT_FALSE(k.ExecuteForRCPRICE());
    }
    QString offered;
    // Only records the folder the dialog would open with and then cancels, so nothing is written
    // by this third call.
    ReservePrice::SetChooseFileFunc([&](const QString& Folder, const QString&, QString&) {
        offered = Folder;
        return false;
    });
    {
        TFMQBKRReservePrice k;
        k.MenuId = QStringLiteral("H3_4");
        EXPECT_FALSE(k.ExecuteForRCPRICE());
    }
    // The folder may come with the separators of the platform, so it is converted before the
    // comparison.
    EXPECT_EQ(QDir::fromNativeSeparators(offered), dir.filePath(QStringLiteral("sub")));
}

} // namespace
