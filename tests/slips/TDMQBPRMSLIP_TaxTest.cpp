// TDMQBPRMSLIP: the tax-rate table of a date, the rounding of amounts by
// every rounding kind and of quantities and unit prices by their decimals,
// the limits, the taxation kinds and accounting tax codes of lines, and the
// business-kind table of a date.
#include "SlipSvcFixture.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/Classes.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/TDMQBPRMSLIP.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Currency of a decimal text, so that the expected values are exact.
Currency SlipTaxTestCur(const char* Text)
{
    return Currency(QString::fromLatin1(Text).toDouble());
}

} // namespace

// A company database with the slip model on it; the tests set the rounding
// kinds, rate tables and business-kind periods of the control row.
class SlipTaxDb : public SlipSvcDb {
protected:
    void SetUp() override
    {
        SlipSvcDb::SetUp();
        if (HasFatalFailure())
            return;
        TDMQB_MASTER::SetTaxMessageHook([this](const QString& m) { Shown << m; });
    }
    void TearDown() override
    {
        TDMQB_MASTER::SetTaxMessageHook({});
        SlipSvcDb::TearDown();
    }

    QStringList Shown; // texts "told" through the rounding's message hook
};

// ---- rounding of amounts -----------------------------------------------------

TEST_F(SlipTaxDb, EveryRoundingKindRoundsAmountsBothSigns)
{
    struct Case {
        int Kbn;
        int KiriageEx;
        const char* Source;
        const char* Expected;
    };
    const Case cases[] = {
        // 1: truncated toward zero to yen
        {1, 0, "100.9", "100"}, {1, 0, "-100.9", "-100"}, {1, 0, "100", "100"},
        // 2: half away from zero to yen
        {2, 0, "100.5", "101"}, {2, 0, "100.49", "100"}, {2, 0, "-100.5", "-101"}, {2, 0, "-100.49", "-100"},
        // 3: cut to one decimal, then up to yen; with IS_KIRIAGE_EX up directly
        {3, 0, "100.05", "100"}, {3, 0, "100.15", "101"}, {3, 0, "-100.15", "-101"}, {3, 0, "-100.05", "-100"},
        {3, 0, "100", "100"}, {3, 1, "100.05", "101"}, {3, 1, "-100.05", "-101"},
        // 4: truncated to tens
        {4, 0, "109.9", "100"}, {4, 0, "-109.9", "-100"},
        // 5: half away from zero to tens
        {5, 0, "105", "110"}, {5, 0, "104.9", "100"}, {5, 0, "-105", "-110"},
        // 6: cut to yen, then up to tens; with IS_KIRIAGE_EX a tenth up to an integer
        {6, 0, "100.5", "100"}, {6, 0, "101", "110"}, {6, 0, "-101", "-110"}, {6, 0, "-100.5", "-100"},
        {6, 1, "100.5", "110"}, {6, 1, "-100.5", "-110"},
    };
    for (const Case& c : cases) {
        SetCtrl({QStringLiteral("IS_KIRIAGE_EX")}, {c.KiriageEx});
        const long double src = QString::fromLatin1(c.Source).toDouble();
        const Currency want = SlipTaxTestCur(c.Expected);
        EXPECT_EQ(M()->ProcHasuu_GAK(c.Kbn, src), want) << "kind " << c.Kbn << " ex " << c.KiriageEx << " " << c.Source;
        EXPECT_EQ(M()->ProcHasuu_ARARI_GAK(c.Kbn, src), want) << "kind " << c.Kbn << " " << c.Source;
        EXPECT_EQ(M()->ProcHasuu_CMTX_GAK(c.Kbn, src), want) << "kind " << c.Kbn << " " << c.Source;
    }
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(SlipTaxDb, KindZeroTakesEachAmountsOwnCompanyKind)
{
    SetCtrl({QStringLiteral("KND_HASU"), QStringLiteral("KND_ARARI_HASU"), QStringLiteral("KND_CMTX_HASU")}, {2, 1, 3});
    EXPECT_EQ(M()->ProcHasuu_GAK(0, 10.5L), Currency(11));
    EXPECT_EQ(M()->ProcHasuu_ARARI_GAK(0, 10.5L), Currency(10));
    EXPECT_EQ(M()->ProcHasuu_CMTX_GAK(0, 100.15L), Currency(101));
    EXPECT_EQ(M()->ProcHasuu_CMTX_GAK(0, 100.05L), Currency(100));
    SetCtrl({QStringLiteral("IS_KIRIAGE_EX")}, {1});
    EXPECT_EQ(M()->ProcHasuu_CMTX_GAK(0, 100.05L), Currency(101));
    // A kind given by the caller wins over the company's.
    EXPECT_EQ(M()->ProcHasuu_GAK(1, 10.5L), Currency(10));
}

TEST_F(SlipTaxDb, AWrongRoundingKindIsToldAndGivesZero)
{
    EXPECT_EQ(M()->ProcHasuu_GAK(7, 123.4L), Currency());
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_EQ(Shown.first(), QStringLiteral("端数処理区分が正しくありません"));
    // Kind 0 with a company kind of 0.
    SetCtrl({QStringLiteral("KND_CMTX_HASU")}, {0});
    EXPECT_EQ(M()->ProcHasuu_CMTX_GAK(0, 55.5L), Currency());
    EXPECT_EQ(Shown.size(), 2);
}

TEST_F(SlipTaxDb, AmountsBeyondTheLimitAreHeldThereWithoutRounding)
{
    EXPECT_EQ(M()->ProcHasuu_GAK(1, 1000000000.4L), Currency(999999999));
    EXPECT_EQ(M()->ProcHasuu_GAK(2, -1000000000000.0L), Currency(-999999999));
    EXPECT_EQ(M()->ProcHasuu_GAK(3, 999999999.4L), Currency(999999999)); // held, never rounded up past the limit
    // Beyond what Currency holds at all: held at the limit with its sign.
    EXPECT_EQ(M()->ProcHasuu_GAK(1, 1e20L), Currency(999999999));
    EXPECT_EQ(M()->ProcHasuu_GAK(1, -1e20L), Currency(-999999999));
    // A clamped value is not rounded, so a wrong kind is not even looked at.
    EXPECT_EQ(M()->ProcHasuu_GAK(9, 2e9L), Currency(999999999));
    EXPECT_TRUE(Shown.isEmpty());
}

// ---- quantities and unit prices -------------------------------------------------

TEST_F(SlipTaxDb, QuantitiesAndUnitPricesAreCutToTheirDecimalsAndHeldInTheirLimits)
{
    struct Case {
        bool Tanka;
        int KETA;
        long double Source;
        const char* Expected;
    };
    const Case cases[] = {
        {false, 2, 12.3456L, "12.34"},
        {false, 0, -3.9L, "-3"},
        {false, 3, -1.23456L, "-1.234"},
        {false, 4, 1.23456L, "1.2345"},
        {false, 5, 1.23456L, "1.2346"},    // no cut: the Currency rounding only
        {false, -1, -1.23456L, "-1.2346"},
        {false, 1, 1000000.0L, "999999.9"}, // the limit of one decimal, not rounded
        {false, 4, -1000000.0L, "-999999.9999"},
        {false, 0, 123456789.0L, "99999999"},
        {false, 0, -1e20L, "-99999999"},
        {true, 2, 12345678.5L, "9999999.99"},
        {true, 0, 12345678.5L, "12345678"},
        {true, 3, 9999999.9999L, "9999999.999"},
        {true, 1, -10000000.0L, "-9999999.9"},
        {true, 0, 1234567890.0L, "999999999"},
        {true, 2, 0.019L, "0.01"},
        {true, 2, 1.1L, "1.1"},             // a decimal cut of the written value, not of its binary noise
    };
    for (const Case& c : cases) {
        const Currency got = c.Tanka ? M()->ProcHasuu_Tanka(c.KETA, c.Source) : M()->ProcHasuu_Suu(c.KETA, c.Source);
        EXPECT_EQ(got, SlipTaxTestCur(c.Expected))
            << (c.Tanka ? "Tanka" : "Suu") << " KETA " << c.KETA << " " << static_cast<double>(c.Source);
    }
}

TEST_F(SlipTaxDb, WarehouseLinesOfALineAreCutAndStoredBack)
{
    TObj_List list(sizeof(TSokoMeisai_Rec));
    TSokoMeisai_Rec a{};
    a.SOKO_MEISAI_NO = 1;
    a.TRD_SU = SlipTaxTestCur("1.2345");
    TSokoMeisai_Rec b{};
    b.SOKO_MEISAI_NO = 2;
    b.TRD_SU = SlipTaxTestCur("-2.999");
    list.Add(a);
    list.Add(b);
    M()->ProcHasuu_Suu_SokoList(2, &list);
    TSokoMeisai_Rec r{};
    list.ItemByIndex(0, r);
    EXPECT_EQ(r.TRD_SU, SlipTaxTestCur("1.23"));
    EXPECT_EQ(r.SOKO_MEISAI_NO, 1);
    list.ItemByIndex(1, r);
    EXPECT_EQ(r.TRD_SU, SlipTaxTestCur("-2.99"));
    M()->ProcHasuu_Suu_SokoList(2, nullptr); // no list: nothing to do
}

TEST_F(SlipTaxDb, ChecksClampToTheLimitWithTheSign)
{
    struct Case {
        char Check; // T tanka, S quantity, G amount, Z balance
        int KETA;
        const char* Source;
        bool Ok;
        const char* After;
    };
    const Case cases[] = {
        {'Z', 0, "-100000000000", false, "-99999999999"},
        {'Z', 0, "99999999999", true, "99999999999"},
        {'G', 0, "999999999", true, "999999999"},
        {'G', 0, "-1000000000", false, "-999999999"},
        {'T', 3, "10000000", false, "9999999.999"},
        {'T', 4, "9999999.9999", true, "9999999.9999"},
        {'T', 0, "-1000000000", false, "-999999999"},
        {'S', 2, "-1000000", false, "-999999.99"},
        {'S', 7, "100000000", false, "99999999"},
        {'S', 1, "999999.9", true, "999999.9"},
    };
    for (const Case& c : cases) {
        Currency v = SlipTaxTestCur(c.Source);
        bool ok = false;
        switch (c.Check) {
        case 'T': ok = M()->CheckTanka(c.KETA, v); break;
        case 'S': ok = M()->CheckSuu(c.KETA, v); break;
        case 'G': ok = M()->CheckGak(v); break;
        default: ok = M()->CheckZan(v); break;
        }
        EXPECT_EQ(ok, c.Ok) << c.Check << " " << c.Source;
        EXPECT_EQ(v, SlipTaxTestCur(c.After)) << c.Check << " " << c.Source;
    }
}

// ---- the tax-rate table of a date ---------------------------------------------------

TEST_F(SlipTaxDb, RateTableFollowsTheDateAcrossARateChange)
{
    // 8 % from 2014-04-01; 10 % and the reduced 8 % from 2019-10-01.
    SetCtrl({QStringLiteral("OLD_CMTX_YMD"), QStringLiteral("OLD_CMTX_RIT1"), QStringLiteral("OLD_CMTX_RIT2"),
             QStringLiteral("NEW_CMTX_YMD"), QStringLiteral("NEW_CMTX_RIT1"), QStringLiteral("NEW_CMTX_RIT2"),
             QStringLiteral("NEW_CMTX_RIT3")},
            {20140401, 800, 10000, 20191001, 1000, 800, 10000});
    M()->SetZeiTable(20190930);
    EXPECT_EQ(M()->ZeiTbl[1], Currency(8));
    EXPECT_EQ(M()->ZeiTbl[2], Currency(100));
    EXPECT_EQ(M()->SearchZeiNo(Currency(8)), 1);
    EXPECT_EQ(M()->SearchZeiNo(Currency(10)), 0);
    EXPECT_EQ(M()->GetNextZeiNo(1), 1); // only slot 1 in use

    M()->SetZeiTable(20191001);
    EXPECT_EQ(M()->ZeiTbl[1], Currency(10));
    EXPECT_EQ(M()->ZeiTbl[2], Currency(8));
    EXPECT_EQ(M()->ZeiTbl[3], Currency(100));
    EXPECT_EQ(M()->SearchZeiNo(Currency(8)), 2);
    EXPECT_EQ(M()->SearchZeiNo(Currency(10)), 1);
    EXPECT_EQ(M()->GetNextZeiNo(1), 2);
    EXPECT_EQ(M()->GetNextZeiNo(2), 1);

    // A rate with two decimals: hundredths of a percent in the column.
    SetCtrl({QStringLiteral("NEW_CMTX_RIT4")}, {625});
    M()->SetZeiTable(20240415);
    EXPECT_EQ(M()->ZeiTbl[4], SlipTaxTestCur("6.25"));
    EXPECT_EQ(M()->SearchZeiNo(SlipTaxTestCur("6.25")), 4);
    EXPECT_EQ(M()->GetNextZeiNo(2), 4);
    EXPECT_EQ(M()->GetNextZeiNo(4), 1);
}

TEST_F(SlipTaxDb, SearchFindsTheFirstEqualRateAndNextSkipsSlotsNotInUse)
{
    const char* rates[6] = {"0", "10", "8", "8", "99.99", "99.9"};
    for (int i = 1; i <= 5; ++i)
        M()->ZeiTbl[i] = SlipTaxTestCur(rates[i]);
    EXPECT_EQ(M()->SearchZeiNo(Currency(8)), 2);
    EXPECT_EQ(M()->GetNextZeiNo(3), 1);
    EXPECT_EQ(M()->GetNextZeiNo(5), 1);
    EXPECT_EQ(M()->GetNextZeiNo(0), 1);
    for (int i = 1; i <= 5; ++i)
        M()->ZeiTbl[i] = Currency(100);
    EXPECT_EQ(M()->GetNextZeiNo(2), 0); // nothing in use: no endless search
}

// ---- business kinds --------------------------------------------------------------

TEST_F(SlipTaxDb, BusinessKindTableOfADate)
{
    SetCtrl({QStringLiteral("OLD_MAIN_KIND"), QStringLiteral("OLD_KIND_SYMD"), QStringLiteral("OLD_KIND_EYMD"),
             QStringLiteral("NEW_MAIN_KIND"), QStringLiteral("NEW_KIND_SYMD"), QStringLiteral("NEW_KIND_EYMD")},
            {2, 20000101, 0, 3, 20150401, 0});
    struct Case {
        int Ymd;
        int Table;
    };
    for (const Case& c : {Case{20150331, 1}, Case{20150401, 2}, Case{20991231, 2}, Case{19991231, -1}, Case{0, -1}}) {
        EXPECT_EQ(M()->GetJigyoTableNo(c.Ymd), c.Table) << c.Ymd;
        EXPECT_EQ(M()->tblNo, c.Table) << c.Ymd;
        EXPECT_EQ(M()->ProcNo, c.Ymd < 1 ? 1 : 3) << c.Ymd;
    }

    // Without a main kind the new table does not apply, but its start still
    // ends the old one.
    SetCtrl({QStringLiteral("NEW_MAIN_KIND")}, {0});
    EXPECT_EQ(M()->GetJigyoTableNo(20150331), 1);
    EXPECT_EQ(M()->GetJigyoTableNo(20150401), -1);

    // An old table with an end date and a later start than the new one.
    SetCtrl({QStringLiteral("NEW_MAIN_KIND"), QStringLiteral("OLD_KIND_EYMD")}, {3, 20100331});
    EXPECT_EQ(M()->GetJigyoTableNo(20100331), 1);
    EXPECT_EQ(M()->GetJigyoTableNo(20100401), -1);
    SetCtrl({QStringLiteral("OLD_KIND_SYMD"), QStringLiteral("OLD_KIND_EYMD")}, {20200101, 0});
    EXPECT_EQ(M()->GetJigyoTableNo(20210101), 1); // the old table starts after the new one
}

TEST_F(SlipTaxDb, KindListHoldsTheShortNamesOnlyWhenATableApplies)
{
    SetCtrl({QStringLiteral("OLD_MAIN_KIND"), QStringLiteral("OLD_KIND_SYMD")}, {1, 20000101});
    TStringList list;
    list.Add(QStringLiteral("old"));
    M()->SetKindList(20240415, &list);
    ASSERT_EQ(list.Count(), 6);
    const char16_t* names[6] = {u"卸売り", u"小売り", u"製／建", u"その他", u"ｻｰﾋﾞｽ", u"不動産"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(list.Strings(i), QString::fromUtf16(names[i]));
    M()->SetKindList(0, &list);
    EXPECT_EQ(list.Count(), 0);

    M()->SetKazeiList(&list);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Strings(0), QStringLiteral("課税"));
    EXPECT_EQ(list.Strings(1), QStringLiteral("非課税"));
    EXPECT_EQ(list.Strings(2), QStringLiteral("不課税"));
}

TEST_F(SlipTaxDb, LineEntryModeOfASlipKind)
{
    SetCtrl({QStringLiteral("KND_UR_INP"), QStringLiteral("KND_SI_INP")}, {2, 3});
    const int expected[9] = {0, 2, 2, 0, 0, 3, 3, 0, 0};
    for (int kind = 0; kind <= 8; ++kind)
        EXPECT_EQ(M()->GetKindInp(kind), expected[kind]) << kind;
    EXPECT_EQ(M()->GetKindInp(12), 0);
}

// ---- taxation kinds and tax codes ----------------------------------------------------

TEST_F(SlipTaxDb, QbWTaxFromTheDomesticFlagAndTheTaxationKind)
{
    const int table[4][3] = {{1, 1, 1}, {1, 0, 3}, {1, 2, 5}, {1, 9, 0}};
    for (const auto& r : table)
        EXPECT_EQ(M()->GetQBWTax(r[0], r[1]), r[2]) << r[1];
    EXPECT_EQ(M()->GetQBWTax(0, 1), 2);
    EXPECT_EQ(M()->GetQBWTax(0, 0), 4);
    EXPECT_EQ(M()->GetQBWTax(0, 2), 6);
    EXPECT_EQ(M()->GetQBWTax(2, 1), 2); // anything but 1 is foreign
    EXPECT_EQ(M()->GetQBWTax(1, 3), 0);
}

TEST_F(SlipTaxDb, TaxCodeSets)
{
    struct Case {
        const char* Code;
        bool Kazei, Hikazei, Process;
    };
    const Case cases[] = {
        {"1", true, false, true},   {"11", true, false, true},  {"12", true, false, true},
        {"2", true, false, false},  {"21", true, false, false}, {"3", false, true, false},
        {"31", false, true, false}, {"25", false, true, false}, {"26", false, true, false},
        {"4", false, false, false}, {"8", false, false, false}, {"9", false, false, false},
        {"0", false, false, false}, {"", false, false, false},  {"5", false, false, true},
        {"55", false, false, true}, {"78", false, false, true}, {"1 ", false, false, true},
    };
    for (const Case& c : cases) {
        const QString code = QString::fromLatin1(c.Code);
        EXPECT_EQ(M()->IsUriageKazei(code), c.Kazei) << "'" << c.Code << "'";
        EXPECT_EQ(M()->IsUriageHikazei(code), c.Hikazei) << "'" << c.Code << "'";
        EXPECT_EQ(M()->IsProcessSyohiZei(code), c.Process) << "'" << c.Code << "'";
    }
}

TEST_F(SlipTaxDb, ReceiptTaxCodesTakeTheTrimmedNumber)
{
    struct Case {
        const char16_t* Code;
        int KndKazei;
        int IsJapan; // with the partner's flag 7
        bool Kazei;
        bool AutoCalc;
    };
    const Case cases[] = {
        {u"0", 2, 7, false, false},   {u"3", 0, 1, false, false},  {u"21", 1, 0, false, false},
        {u"1", 1, 1, true, true},     {u"51", 1, 1, true, true},   {u"55", 1, 0, true, false},
        {u"78", 1, 0, true, false},   {u"71", 1, 1, true, true},   {u"4", 0, 7, false, false},
        {u" 12　", 1, 1, true, true}, {u"", 0, 7, false, false},   {u"ab", 0, 7, false, false},
        {u"2", 1, 0, false, false},   {u"31", 0, 1, false, false}, {u"26", 0, 0, false, false},
    };
    for (const Case& c : cases) {
        const QString code = QString::fromUtf16(c.Code);
        EXPECT_EQ(M()->RCV_GetKndKazei(code), c.KndKazei) << code.toStdString();
        EXPECT_EQ(M()->RCV_GetIsJapan(code, 7), c.IsJapan) << code.toStdString();
        EXPECT_EQ(M()->RCV_IsKazei(code), c.Kazei) << code.toStdString();
        EXPECT_EQ(M()->RCV_IsAutoCalcCmtxGak(code), c.AutoCalc) << code.toStdString();
    }
}

TEST_F(SlipTaxDb, TaxCodeOfAReceiptOrPaymentLineFollowsThePartnersCountry)
{
    // Trade kinds: receipts (selection kind 4) and payments (8).
    const struct {
        int Seq;
        int SelKind;
        const char* WTax;
    } kinds[] = {{9401, 4, "12"}, {9402, 4, "1"}, {9403, 4, "21"}, {9801, 8, "58"}, {9802, 8, "5"}, {9803, 8, "9"}};
    for (const auto& k : kinds)
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_NO, KND_SEL_TRADE, WTAX) "
                                       "VALUES (:S, :N, :K, :W)"),
                        {k.Seq, k.Seq, k.SelKind, QString::fromLatin1(k.WTax)});
    struct Case {
        int IsJapan;
        int Seq;
        const char* Expected;
    };
    const Case cases[] = {
        {0, 9401, "0"},  {0, 9402, "2"},  {0, 9403, "21"}, {0, 9801, "58"}, {0, 9802, "55"}, {0, 9803, "9"},
        {1, 9401, "12"}, {1, 9402, "1"},  {1, 9403, "11"}, {1, 9801, "51"}, {1, 9802, "5"},  {1, 9999, ""},
    };
    for (const Case& c : cases) {
        TSlipRcv_Rec r{};
        r.IS_JAPAN = c.IsJapan;
        TMeisai_Rec m{};
        m.TRADE_SEQ = c.Seq;
        EXPECT_EQ(M()->RCV_GetWTax(r, m), QString::fromLatin1(c.Expected)) << c.IsJapan << " " << c.Seq;
    }
}

TEST_F(SlipTaxDb, LineTaxabilityByTheSlipsKind)
{
    struct Case {
        int Kind;
        int QbWTax;
        const char* WTax;
        bool Taxable;
    };
    const Case cases[] = {
        {2, 1, "1", true},  {1, 2, "21", false}, {2, 3, "3", false},  {4, 1, "1", true},
        {4, 2, "1", true},  {4, 2, "21", false}, {4, 2, "", false},   {6, 1, "5", true},
        {6, 2, "55", true}, {5, 3, "8", false},  {8, 2, "55", true},  {8, 5, "0", false},
    };
    for (const Case& c : cases) {
        TSlip_Rec s{};
        s.KND_DENPYO_INP = c.Kind;
        TMeisai_Rec m{};
        m.QB_WTAX = c.QbWTax;
        StrToFixed(m.WTAX, 2, QString::fromLatin1(c.WTax));
        EXPECT_EQ(M()->IsMeisaiTaxable(s, m), c.Taxable) << c.Kind << " " << c.QbWTax << " " << c.WTax;
    }
}

TEST_F(SlipTaxDb, DomesticFlagOfLinesAndOfSlipsFromEstimates)
{
    TObj_List lines(sizeof(TMeisai_Rec));
    EXPECT_EQ(M()->IsMeisaiJapan(&lines), 1);
    EXPECT_EQ(M()->IsMeisaiJapan(nullptr), 1);
    TMeisai_Rec m{};
    m.QB_WTAX = 4;
    lines.Add(m);
    m.QB_WTAX = 1;
    lines.Add(m);
    EXPECT_EQ(M()->IsMeisaiJapan(&lines), 0); // the first line decides
    lines.Delete(0);
    EXPECT_EQ(M()->IsMeisaiJapan(&lines), 1);

    // Estimates: the customer's flag unless the amounts tell otherwise.
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, IS_JAPAN) VALUES (801, 0)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, IS_JAPAN) VALUES (802, 1)"));
    TSlip_Rec s{};
    s.CSTM_CD = 801;
    TObj_List est(sizeof(TMeisai_Rec));
    EXPECT_EQ(M()->IsMeisaiJapan_Est(s, &est), 1); // no lines
    TMeisai_Rec plain{};
    plain.TRD_GAK = Currency(1000);
    plain.CMTX_RIT = Currency(10);
    plain.KND_KAZEI = 1;
    est.Add(plain);
    EXPECT_EQ(M()->IsMeisaiJapan_Est(s, &est), 0); // customer abroad
    s.CSTM_CD = 802;
    EXPECT_EQ(M()->IsMeisaiJapan_Est(s, &est), 1);
    s.CSTM_CD = 999998;
    EXPECT_EQ(M()->IsMeisaiJapan_Est(s, &est), 1); // customer not found

    // A taxable line at rate 0 with an amount marks the slip untaxed...
    s.CSTM_CD = 802;
    TMeisai_Rec untaxed{};
    untaxed.TRD_GAK = Currency(500);
    untaxed.KND_KAZEI = 1;
    est.Add(untaxed);
    EXPECT_EQ(M()->IsMeisaiJapan_Est(s, &est), 0);
    // ... unless a line carries tax or the estimate has a tax total.
    s.EST_CMTX_GAK = Currency(50);
    EXPECT_EQ(M()->IsMeisaiJapan_Est(s, &est), 1);
    s.EST_CMTX_GAK = Currency();
    TMeisai_Rec taxed{};
    taxed.CMTX_GAK = Currency(80);
    est.Add(taxed);
    EXPECT_EQ(M()->IsMeisaiJapan_Est(s, &est), 1);
}
