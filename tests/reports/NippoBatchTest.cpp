// The seven daily reports of a batch share one pass over the day's slip
// lines and the month's totals: every report prints the same rows and the
// same pages as when it runs its own statements - on a day with trade, on
// the purchase side of the same day and on a day without slips, with keys
// outside the access group, the "none" keys, a void slip, lines that are
// no trade of the reports, goods groups of one row and lists that break
// onto a second page; the two goods reports build their rows once.
#include "reports/QBPRNippo.h"

#include "NippoFixture.h"
#include "report/ssqrprntr.h"
#include "report/ssquickrpt.h"

#include <QTime>
#include <memory>
#include <utility>

namespace {

class NippoBatch : public NippoFixture {
protected:
    void SetUp() override
    {
        NippoFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Staff, departments and categories take codes of their own (11,
        // 12; 1, 2; 21, 22), so a figure summed by the wrong key shows.
        for (int c : {1, 2}) {
            Clss(c, QStringLiteral("部門%1").arg(c));
            Exec(QStringLiteral("INSERT INTO QB_CATEMSTR (CSTM_CAT, CSTM_CAT_NM) VALUES (:C, :N)"),
                 {20 + c, QStringLiteral("地区%1").arg(c)});
            Exec(QStringLiteral("INSERT INTO QB_CATELINK (LINK_CD, CSTM_CAT) VALUES (7, :C)"), {20 + c});
        }
        Staff(11, QStringLiteral("山田"), 1);
        Staff(12, QStringLiteral("佐藤"), 2);
        Group(1, QStringLiteral("金物"));
        Group(2, QStringLiteral("木材"));
        // Twenty partners of each side and twenty goods of group 1 fill more
        // than a page; group 2 has one goods item, one item has no group.
        for (int i = 1; i <= 20; ++i) {
            Partner(true, i, QStringLiteral("得意先%1").arg(i), i % 3 == 0 ? 999999 : 11 + i % 2);
            Partner(false, i, QStringLiteral("仕入先%1").arg(i));
            Goods(i, QStringLiteral("A-%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("釘%1").arg(i), 1, i % 4 == 0,
                  1000 * i);
        }
        Goods(21, QStringLiteral("B-01"), QStringLiteral("板材"), 2);
        Goods(22, QStringLiteral("C-01"), QStringLiteral("麻紐"), 999);
        Partner(true, 999999, QStringLiteral("諸口"));
        // A partner and goods of another access group.
        Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM) VALUES (30, '他社')"));
        Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (8, 30, 1)"));
        Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM, GOODS_GR) VALUES (30, 'Z-1', '他品', 1)"));
        Exec(QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (8, 30)"));

        int no = 0;
        for (int i = 1; i <= 18; ++i) {
            const int gr = 1;
            NpSlip(true, QStringLiteral("S%1").arg(++no), {kDay, i, 11 + i % 2, 1 + i / 3 % 2, 21 + (i % 4 == 0)},
                   {{101, 10000 * i, 1000.0 * i, 100.0 * i, 300.0 * i, i, gr},
                    {110, 0, -10.0 * i, -1, -5, i, gr},
                    {120, 10000, -100, -10, -30, 1 + (i + 1) % 20, gr},
                    {301, 0, 777, 0, 0, i, gr}});
        }
        NpSlip(true, QStringLiteral("S%1").arg(++no), {kDay, 999999, 999999, 999, 999},
               {{101, 20000, 5000, 0, 900, 21, 2}, {101, 10000, 800, 0, 100, 22, 999}});
        NpSlip(true, QStringLiteral("S%1").arg(++no), {kDay, 30, 11, 1, 21}, {{101, 10000, 99999, 0, 0, 30, 1}});
        NpSlip(true, QStringLiteral("S%1").arg(++no), {kDay, 2, 11, 1, 21, 1}, {{101, 10000, 88888, 0, 0, 2, 1}});
        NpSlip(true, QStringLiteral("S%1").arg(++no), {kDay - 1, 3, 11, 1, 21}, {{101, 10000, 66666, 0, 0, 3, 1}});
        for (int i = 1; i <= 17; ++i)
            NpSlip(false, QStringLiteral("P%1").arg(i), {kDay, i, 11 + i % 2, 1 + i / 3 % 2, 999},
                   {{501, 10000 * i, 700.0 * i, 70.0 * i, 0, i, 1}, {520, 10000, -70, -7, 0, 1 + (i + 3) % 20, 1}});
        // Month totals of both sides, of keys with and without trade of the
        // day, of another access group and of another month.
        for (int i = 1; i <= 20; ++i) {
            MonthRow(1, kYm, i, 11 + i % 2, 1 + i / 3 % 2, 21 + (i % 4 == 0), i, 1, 5000.0 * i, 40.0 * i, 20.0 * i,
                     10.0 * i, 7 * i);
            MonthRow(0, kYm, i, 11 + i % 2, 1 + i / 3 % 2, 999, i, 1, 3000.0 * i, 0, 5, 5, 3 * i);
        }
        MonthRow(1, kYm, 999999, 999999, 999, 999, 21, 2, 6000, 0, 0, 0, 2);
        MonthRow(1, kYm, 999999, 999999, 999, 999, 22, 999, 900, 0, 0, 0, 1);
        MonthRow(1, kYm, 30, 11, 1, 21, 30, 1, 99999, 0, 0, 0, 9);
        MonthRow(1, kYm - 1, 1, 11, 1, 21, 1, 1, 55555, 0, 0, 0, 9);
    }
    void MonthRow(int Side, int Ym, int Cstm, int Tanto, int Clss, int Cat, int GoodsSeq, int GoodsGr, double Jun,
                  double Nm, double Ne, double Mo, qlonglong Su)
    {
        Exec(QStringLiteral("INSERT INTO QB_MOTHAMNT (IS_TOKUISAKI, CSTM_CD, TANTO_CD, CLSS_CD, CSTM_CAT, GOODS_SEQ, "
                            "GOODS_GR, PROC_YM, JUN_SU, JUN_GAK, NM_GAK, NE_GAK, MO_GAK, MO_SU, ARARI_GAK) VALUES (:A, "
                            ":B, :C, :D, :E, :F, :G, :H, :I, :J, :K, :L, :M, :N, :O)"),
             {Side, Cstm, Tanto, Clss, Cat, GoodsSeq, GoodsGr, Ym, 10000 * Su, Jun, Nm, Ne, Mo, 100 * Su, Jun / 4});
    }
    // Every field of the listed rows, one line a row.
    static QString Dump(const TNippoList& L)
    {
        QString t;
        for (const TNippoRowRec& r : L) {
            t += QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|")
                     .arg(r.Mark)
                     .arg(FixedToStr(r.Code), FixedToStr(r.Name), FixedToStr(r.Initial))
                     .arg(r.SubCode)
                     .arg(FixedToStr(r.SubName), FixedToStr(r.GoodsType), FixedToStr(r.GoodsUnit),
                          FixedToStr(r.BranchName));
            t += r.IsStock ? QStringLiteral("S") : QStringLiteral("-");
            for (Currency v : {r.TodayGrossSu, r.TodayGrossGak, r.TodayReturnSu, r.TodayReturnGak, r.TodayDiscountGak,
                               r.TodayDiscRetGak, r.TodayNetSu, r.TodayNetGak, r.TodayProfitGak, r.StockSu, r.StockGak,
                               r.MonthGrossSu, r.MonthGrossGak, r.MonthReturnSu, r.MonthReturnGak, r.MonthDiscountGak,
                               r.MonthDiscRetGak, r.MonthNetSu, r.MonthNetGak, r.MonthProfitGak})
                t += QLatin1Char('|') + QString::number(v.Raw());
            t += QLatin1Char('\n');
        }
        return t;
    }
    struct TPrinted {
        bool Built = false;
        QString Rows;
        QList<QByteArray> Pages;
    };
    static TPrinted Run(int Mode, const TAPNippoRec& C, TNippoDayRows* Shared)
    {
        std::unique_ptr<TFMPRNippo> r(TFMQBPR_001::Create<TFMPRNippo>(nullptr));
        r->ShareDayRows(Shared);
        TPrinted p;
        p.Built = r->BuildReport(Mode, C, true);
        if (!p.Built)
            return p;
        p.Rows = Dump(r->FList);
        r->qrpBase->Prepare();
        for (int n = 1; n <= r->qrpBase->PageNumber(); ++n) {
            auto page = r->qrpBase->QRPrinter()->GetPage(n);
            p.Pages << (page ? page->SaveToBytes() : QByteArray());
        }
        return p;
    }
    // The report built on its own statements, then on the shared pass. The
    // page heads print the time of day to the minute: a pair built while
    // the minute turned is built again, so that both show one time.
    static std::pair<TPrinted, TPrinted> RunOwnAndShared(int Mode, const TAPNippoRec& C, TNippoDayRows* Shared)
    {
        for (;;) {
            const QString minute = QTime::currentTime().toString(QStringLiteral("hhmm"));
            TPrinted own = Run(Mode, C, nullptr);
            TPrinted batch = Run(Mode, C, Shared);
            if (QTime::currentTime().toString(QStringLiteral("hhmm")) == minute)
                return {std::move(own), std::move(batch)};
        }
    }
};

TEST_F(NippoBatch, TheSharedPassPrintsWhatEachReportsOwnStatementsPrint)
{
    struct TCase {
        const char* What;
        int Side; // 100 sales, 200 purchases
        int Day;
        bool NoTradeVisible;
        int Pages[7]; // of kinds 1..7
    };
    const TCase cases[] = {
        {"sales on the day", 100, kDay, true, {2, 2, 1, 1, 1, 1, 4}},
        {"sales with the keys without trade", 100, kDay, false, {2, 2, 1, 1, 1, 1, 4}},
        {"purchases on the day", 200, kDay, true, {2, 2, 1, 1, 1, 1, 2}},
        {"a day without slips", 100, kDay + 2, false, {2, 2, 1, 1, 1, 1, 4}},
        {"a day without slips, keys without trade hidden", 100, kDay + 2, true, {1, 1, 1, 1, 1, 1, 1}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TNippoDayRows shared(IsSalesMode(c.Side + 1), c.Day);
        for (int n = 1; n <= 7; ++n) {
            SCOPED_TRACE(n);
            TAPNippoRec cond = Cond(c.Side + n, c.Day);
            cond.NoTradeVisible = c.NoTradeVisible;
            cond.GroupVisible = n == 7;
            const auto [own, batch] = RunOwnAndShared(c.Side + n, cond, &shared);
            EXPECT_TRUE(shared.Loaded());
            ASSERT_EQ(batch.Built, own.Built);
            EXPECT_EQ(batch.Rows.toStdString(), own.Rows.toStdString());
            EXPECT_EQ(own.Pages.size(), c.Pages[n - 1]);
            ASSERT_EQ(batch.Pages.size(), own.Pages.size());
            for (int p = 0; p < own.Pages.size(); ++p)
                EXPECT_TRUE(batch.Pages.at(p) == own.Pages.at(p)) << "page " << p + 1;
        }
    }
}

TEST_F(NippoBatch, TheGoodsReportsShareTheirRowsInEitherOrder)
{
    // The report by goods group prints the groups' names, the goods report
    // none: whichever builds the rows first, each lists what it lists alone.
    for (int side : {100, 200}) {
        for (const auto& [first, second] : {std::pair{2, 7}, std::pair{7, 2}}) {
            SCOPED_TRACE(side + first);
            TNippoDayRows shared(side == 100, kDay);
            for (int n : {first, second}) {
                TAPNippoRec c = Cond(side + n);
                c.GroupVisible = n == 7;
                const auto [own, batch] = RunOwnAndShared(side + n, c, &shared);
                EXPECT_EQ(batch.Rows.toStdString(), own.Rows.toStdString()) << n;
                EXPECT_TRUE(batch.Pages == own.Pages) << n;
            }
            ASSERT_NE(shared.GoodsRows(), nullptr);
        }
    }
}

TEST_F(NippoBatch, RowsOfAnotherSideOrDayAreNotShared)
{
    // Rows read for the sales side of the day serve no purchase report and
    // no other day: those reports read their own.
    TNippoDayRows shared(true, kDay);
    Run(101, Cond(101), &shared);
    ASSERT_TRUE(shared.Loaded());
    for (const auto& [mode, day] : {std::pair{201, kDay}, std::pair{101, kDay - 1}}) {
        SCOPED_TRACE(mode);
        TAPNippoRec c = Cond(mode, day);
        EXPECT_EQ(Run(mode, c, &shared).Rows.toStdString(), Run(mode, c, nullptr).Rows.toStdString());
    }
}

} // namespace
