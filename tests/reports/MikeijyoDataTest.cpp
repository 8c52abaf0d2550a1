// The unposted consumption tax computation: the estimate of the invoice
// time tax by rounding kind, the month-end cut-off of invoiced lines, the
// consumption-tax lines, the grouping of non-taxable kinds, which
// customers appear, earlier months' unposted sales, the totals of the
// table and the month total of the accounting link.
#include "MikeijyoFixture.h"

namespace {

using namespace QBMikeijyo;

class MikeijyoData : public MikeijyoFixture {};

// Six customers carry the same slip and differ only in Hasu, so any difference in the results
// comes from the rounding kind.
TEST_F(MikeijyoData, EstimateRoundsByTheCustomersKind)
{
    // 12,345 yen at 10 % not invoiced by the month end: 1,234.5 before
    // rounding.
    const struct {
        // At 1,234.5, kind 1 rounds down to 1,234, while 2 (half up) and 3 (up) both reach 1,235.
        // Kinds 4 and 6 work on whole tens: 1,230 and 1,240. Kind 0 follows the company, which the
        // fixture sets to 1, so it gives 1,234.
        int Hasu;
        double Expected;
    } cases[] = {{1, 1234}, {2, 1235}, {3, 1235}, {4, 1230}, {6, 1240}, {0, 1234}};
    int cd = 0;
    for (const auto& c : cases) {
        ++cd;
        Customer({cd, QStringLiteral("客%1").arg(cd), 3, c.Hasu});
        Totals(cd);
        Slip(QStringLiteral("S%1").arg(cd), cd, {{201, 12345, 0}});
    }
    const QList<TCFMikeijyoRec> l = List();
    // The list comes back in customer code order, which is what pairs record i with cases[i]; a
    // different size must stop the test before the indexing.
    ASSERT_EQ(l.size(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(cases[i].Hasu);
        EXPECT_EQ(D(l.at(i).MikeijyoJyunUri), 12345);
        EXPECT_EQ(D(l.at(i).MikeijyoTax), cases[i].Expected);
        EXPECT_EQ(D(l.at(i).Tax), cases[i].Expected) << "the month's tax holds the estimate of the invoice-time sales";
        EXPECT_EQ(D(l.at(i).MikeijyoUri), 12345 + cases[i].Expected);
        EXPECT_EQ(l.at(i).ZeiRitsu, 1000);
        EXPECT_EQ(l.at(i).Jigyo, 1);
    }
    TDMMikeijyo dm;
    // 10 % of 12,340.1 is 1,234.01. Cut to 1,234.0 there is nothing left for kind 3 to round up;
    // with FIsKiriageEX set the 0.01 survives and lifts the result to 1,235.
    EXPECT_EQ(D(dm.Estimate(3, 1000, Currency(12340.1))), 1234) << "fractions below 0.1 yen are dropped first";
    dm.FIsKiriageEX = true;
    EXPECT_EQ(D(dm.Estimate(3, 1000, Currency(12340.1))), 1235);
}

TEST_F(MikeijyoData, ALineInvoicedOnTheEndDateCountsAsInvoiced)
{
    // Shift 1 for customer and line alike, so the tax is the amount stored on the line: 11,000
    // includes 1,000, leaving 10,000 net.
    Customer({1, QStringLiteral("甲"), 1});
    Customer({2, QStringLiteral("乙"), 1});
    Customer({3, QStringLiteral("丙"), 1});
    for (int cd : {1, 2, 3})
        Totals(cd);
    // Line tax, the shift not invoice-time.
    Slip(QStringLiteral("A"), 1, {{201, 11000, 1000, 1, 1000, 1}}, 20240430);
    // Invoiced one day after the month's end of 30 April, so the whole line is still open in
    // April.
    Slip(QStringLiteral("B"), 2, {{201, 11000, 1000, 1, 1000, 1}}, 20240501);
    // No scheduled invoice: always invoiced.
    Slip(QStringLiteral("C"), 3, {{201, 11000, 1000, 1, 1000, 1}}, 0, 0);
    const QList<TCFMikeijyoRec> l = List();
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(D(l.at(0).UtiCmtxGak), 1000);
    EXPECT_EQ(D(l.at(0).MikeijyoJyunUri), 0);
    EXPECT_EQ(D(l.at(0).MikeijyoTax), 0);
    EXPECT_EQ(D(l.at(1).UtiCmtxGak), 0);
    EXPECT_EQ(D(l.at(1).MikeijyoJyunUri), 10000);
    EXPECT_EQ(D(l.at(1).MikeijyoTax), 1000) << "the line tax of a slip shift";
    EXPECT_EQ(D(l.at(2).UtiCmtxGak), 1000);
    // The invoice date only moves amounts between the invoiced and uninvoiced fields; the month's
    // sales and tax are the same for all three.
    for (const TCFMikeijyoRec& r : l) {
        EXPECT_EQ(D(r.SouUri), 10000);
        EXPECT_EQ(D(r.Tax), 1000);
    }
}

TEST_F(MikeijyoData, TaxLinesReturnsAndNonTaxableKinds)
{
    Customer({1, QStringLiteral("甲")});
    Totals(1);
    Invoice(1, 1, 20240420);
    // The older invoice has the higher sequence number and is inserted last, so neither of these
    // can yield the Simebi expected below.
    Invoice(2, 1, 20240330);
    Slip(QStringLiteral("A"), 1,
         {{201, 5000, 0},
          {210, -1000, 0},
          {290, 700, 700, 1, 1000, 3},
          // Non-taxable (3) and non-taxable export (4) of one rate and
          // business kind: one group.
          {201, 300, 0, 3, 0, 3},
          {202, 200, 0, 4, 0, 3}});
    // This slip is already invoiced, yet its tax line still counts: 700 + 50 gives the IkkatuTax
    // of 750.
    Slip(QStringLiteral("B"), 1, {{290, 50, 50, 1, 1000, 3}}, 20240420);
    const QList<TCFMikeijyoRec> l = List();
    ASSERT_EQ(l.size(), 2);
    const TCFMikeijyoRec& taxed = l.at(0);
    EXPECT_EQ(taxed.ZeiRitsu, 1000);
    EXPECT_EQ(D(taxed.SouUri), 5000) << "consumption-tax lines stay out of the sums";
    EXPECT_EQ(D(taxed.NebikiModori), -1000);
    EXPECT_EQ(D(taxed.JyunUri), 4000);
    EXPECT_EQ(D(taxed.JyunUriSei), 4000);
    EXPECT_EQ(D(taxed.Tax), 400);
    EXPECT_EQ(D(taxed.IkkatuTax), 750);
    EXPECT_EQ(taxed.Simebi, 20240420) << "the latest invoice of the month";
    const TCFMikeijyoRec& free = l.at(1);
    // For untaxed groups ZeiRitsu holds the kind instead of a rate. Rates are in hundredths of a
    // percent, so small codes and rates such as 800 share one field.
    EXPECT_EQ(free.ZeiRitsu, 3);
    EXPECT_EQ(D(free.SouUri), 500);
    EXPECT_EQ(D(free.MikeijyoTax), 0) << "no estimate outside the taxable kind";
    EXPECT_EQ(D(free.IkkatuTax), 750) << "every record of the customer carries it";
    EXPECT_EQ(ZeiRitsuText(free.ZeiRitsu), QStringLiteral("非課税"));
    EXPECT_EQ(ZeiRitsuText(800), QStringLiteral("8.0%"));
}

TEST_F(MikeijyoData, OnlyCustomersWithTotalsOfTheMonthInRangeAndGroup)
{
    Customer({1, QStringLiteral("甲")});
    Customer({2, QStringLiteral("乙")}); // no totals row
    Customer({3, QStringLiteral("丙"), 3, 0, 20, {}, {}, false}); // another group
    // The row may already exist, hence the update or insert. With a link to group 7, totals and a
    // slip, code 999999 meets the other conditions, so its absence from the list is due to the
    // code itself.
    Exec(QStringLiteral("UPDATE OR INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, KND_CMTX_SHIFT) VALUES (999999, 'X', 3) "
                        "MATCHING (CSTM_CD)"));
    Exec(QStringLiteral("UPDATE OR INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (7, 999999) MATCHING (LINK_CD, CSTM_CD)"));
    Customer({4, QStringLiteral("丁"), 1, 0, 31});
    for (int cd : {1, 3, 4, 999999})
        Totals(cd, 100);
    for (int cd : {1, 2, 3, 4, 999999})
        Slip(QStringLiteral("S%1").arg(cd), cd, {{201, 1000, 0}});
    EXPECT_EQ(Codes(List()), (QList<int>{1, 4}));
    TAPMikeijyoRec c = Cond();
    // Customer 4 drops out because its own shift is 1.
    c.IkkatuOnly = true;
    EXPECT_EQ(Codes(List(c)), (QList<int>{1}));
    // The company on invoice-time shift: customers following it count too.
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET KND_CMTX_SHIFT = 3"));
    // Shift 0 defers to the company's setting, now 3. DM_CTRLINFO has to be refreshed after the
    // direct SQL update before the list can follow it.
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET KND_CMTX_SHIFT = 0 WHERE CSTM_CD = 4"));
    DM_CTRLINFO->Refresh();
    EXPECT_EQ(Codes(List(c)), (QList<int>{1, 4}));
    c = Cond();
    c.SimebiKbn = 3;
    c.Simebi = 31;
    EXPECT_EQ(Codes(List(c)), (QList<int>{4}));
    c.SimebiKbn = 1; // differs from the fiscal closing day (month end, 99)
    // Closing days 20 and 31 both count as different from 99.
    EXPECT_EQ(Codes(List(c)), (QList<int>{1, 4}));
    c = Cond();
    c.StartTokuiCd = 2;
    c.AscendSort = false;
    EXPECT_EQ(Codes(List(c)), (QList<int>{4}));
    // A start code of -1 lifts the lower limit, and with two customers left the descending order
    // becomes visible.
    c.StartTokuiCd = -1;
    EXPECT_EQ(Codes(List(c)), (QList<int>{4, 1}));
    // A month without credit sales lists the customer with its balances.
    const QList<TCFMikeijyoRec> may = [&] {
        TAPMikeijyoRec m = Cond();
        m.YYYYMM = 202405;
        Totals(1, 300, 0, 50, 202405);
        return List(m);
    }();
    ASSERT_EQ(Codes(may), (QList<int>{1}));
    EXPECT_EQ(may.first().ZeiRitsu, 0);
    // The opening balance is worked back from the month-end one: 300 plus the 50 received, with no
    // sales to take off.
    EXPECT_EQ(D(may.first().ZenZan), 350);
    EXPECT_EQ(D(may.first().Nyukin), 50);
}

TEST_F(MikeijyoData, EarlierMonthsUnpostedSalesGoToTheFirstRecord)
{
    Customer({1, QStringLiteral("甲"), 3, 2});
    Customer({2, QStringLiteral("乙"), 3, 2});
    Totals(1);
    Totals(2);
    Slip(QStringLiteral("A"), 1, {{201, 1000, 0, 1, 800, 3, 1}, {201, 2000, 0, 1, 1000, 3, 2}});
    // March, invoiced after April's end or not yet: 10 % of 3,330 each.
    Slip(QStringLiteral("M1"), 1, {{201, 3330, 0}}, 20240510, 20240510, 202403);
    // Still not printed although its scheduled date has passed: the missing print date decides,
    // not the schedule.
    Slip(QStringLiteral("M2"), 1, {{201, 3330, 0}}, 0, 20240331, 202403);
    // Invoiced in April, or without a scheduled invoice: nothing.
    Slip(QStringLiteral("M3"), 1, {{201, 5000, 0}}, 20240415, 20240415, 202403);
    // Customer 2 has only this slip, which adds nothing, so it ends up with a single zero record.
    Slip(QStringLiteral("M4"), 2, {{201, 5000, 0}}, 0, 0, 202403);
    const QList<TCFMikeijyoRec> l = List();
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l.at(0).ZeiRitsu, 800);
    EXPECT_EQ(D(l.at(0).MikeijyoTax), 80 + 333 + 333) << "both earlier slips in the first record";
    EXPECT_EQ(D(l.at(1).MikeijyoTax), 200);
    EXPECT_EQ(D(l.at(2).MikeijyoTax), 0);
    EXPECT_EQ(D(l.at(2).SouUri), 0) << "customer 2 without sales of the month";

    // A zero record that carries the earlier estimate still counts in
    // every total.
    TTotals t;
    for (const TCFMikeijyoRec& r : l) {
        // A change of customer closes the running total. Code 0 marks a total not yet started,
        // which must not be closed.
        if (r.CstmCd != t.TokuiKei.CstmCd && t.TokuiKei.CstmCd != 0) {
            CloseTokuiKei(t);
            t.TokuiKei = EmptyRec();
        }
        AddTokuiKei(t.TokuiKei, r);
        AddSouKei(t.SouKei, r);
    }
    // No change of customer follows the last record, so its total is closed here.
    CloseTokuiKei(t);
    ASSERT_EQ(t.SouKei.size(), 3);
    EXPECT_EQ(t.SouKei.at(0).ZeiRitsu, 0) << "ordered by key and business kind";
    // 80 + 666 for the earlier slips + 200 + 0 for customer 2.
    EXPECT_EQ(D(ZentaiKei(t).MikeijyoTax), 946);
}

TEST_F(MikeijyoData, FromUtiwakeSumsTheEstimatesOfEveryGroup)
{
    Customer({1, QStringLiteral("甲"), 3, 1});
    Customer({2, QStringLiteral("乙"), 3, 1, 20, {}, {}, false});
    Customer({3, QStringLiteral("丙"), 1, 1});
    for (int cd : {1, 2, 3})
        Totals(cd);
    Slip(QStringLiteral("A"), 1, {{201, 12345, 0}});
    Slip(QStringLiteral("B"), 2, {{201, 1000, 0}});
    Slip(QStringLiteral("C"), 3, {{201, 11000, 1000, 1, 1000, 1}}); // line tax: not part of it
    Slip(QStringLiteral("M"), 2, {{201, 2000, 0}}, 0, 20240331, 202403);
    TDMMikeijyo dm;
    // Customer 2 is outside the user's group but adds 100 for April and 200 for the March slip;
    // customer 1 gives 1,234, rounded down.
    EXPECT_EQ(D(dm.FromUtiwake(kYm)), 1234 + 100 + 200);
    EXPECT_TRUE(dm.bFromUtiwake);
    // Counting every group must leave the user's link code as it was, since the lists filter by
    // it.
    EXPECT_EQ(TLK_EXEINFO.LinkCd, 7);
    EXPECT_EQ(Codes(List()), (QList<int>{1, 3})) << "the screens keep the user's group";
}

TEST_F(MikeijyoData, TextsAndTotalsOfTheTable)
{
    // The second argument is the company's kind and matters only when the first is 0. If both are
    // 0 there is no kind to name, so the text just says that the company is followed.
    EXPECT_EQ(HasuText(0, 2), QStringLiteral("円未満四捨五入"));
    EXPECT_EQ(HasuText(0, 0), QStringLiteral("自社に従う"));
    EXPECT_EQ(HasuText(6, 1), QStringLiteral("10円未満切り上げ"));
    EXPECT_EQ(HasuText(9, 1), QString());
    EXPECT_EQ(SouKeiRitsuText(100000), QStringLiteral("輸出"));
    EXPECT_EQ(SouKeiRitsuText(300000), QStringLiteral("不課税"));
    EXPECT_EQ(JigyoText(2), QStringLiteral("第２種事業"));
    TCFMikeijyoRec a = EmptyRec();
    a.ZeiRitsu = 1000;
    a.Jigyo = 2;
    a.SouUri = Currency(10);
    a.ZenZan = Currency(500);
    a.Nyukin = Currency(100);
    a.IkkatuTax = Currency(7);
    a.MikeijyoTax = Currency(3);
    a.JyunUri = Currency(10);
    TCFMikeijyoRec k = EmptyRec();
    AddTokuiKei(k, a);
    AddTokuiKei(k, a);
    // Adding the same record twice doubles net sales (20) and estimates (6), but the balance,
    // IkkatuTax and receipts repeat in each record of a customer and count once: 433.
    EXPECT_EQ(D(k.Touzan), 500 + 20 + 7 + 6 - 100) << "balance, net sales, invoice tax and estimates less receipts";
    QList<TCFMikeijyoRec> s;
    TCFMikeijyoRec b = a;
    b.ZeiRitsu = 2;
    b.Jigyo = 0;
    // Added first but expected last: the grand totals turn kind 2 into the key 100000, which sorts
    // behind real rates such as 1000.
    AddSouKei(s, b);
    AddSouKei(s, a);
    a.Jigyo = 1;
    AddSouKei(s, a);
    // The same rate and business kind again, so it merges into the existing entry and makes its
    // SouUri 20.
    AddSouKei(s, a);
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s.at(0).Jigyo, 1);
    EXPECT_EQ(D(s.at(0).SouUri), 20);
    EXPECT_EQ(s.at(1).Jigyo, 2);
    EXPECT_EQ(s.at(2).ZeiRitsu, 100000);
}

} // namespace
