// The fixed invoice forms: the texts of the cover block, the print lines
// the detailed and totals invoices build from an invoice's slips, and the
// invoice list's texts.
#include "documents/invoices/QBPRSeikyuGoukei.h"
#include "documents/invoices/QBPRSeikyuIchiran.h"
#include "documents/invoices/QBPRSeikyuMeisai.h"
#include "documents/invoices/QBPR_021.h"

#include <gtest/gtest.h>
#include <cstring>

namespace {

QString U(const char16_t* S) { return QString::fromUtf16(S); }

TEST(InvoiceTexts, AmountsDatesAndTitles)
{
    EXPECT_EQ(TFMQBPR_021::KingakuText(Currency(1234567)), QStringLiteral("1,234,567"));
    EXPECT_EQ(TFMQBPR_021::KingakuText(Currency(-1000)), QStringLiteral("-1,000"));
    EXPECT_EQ(TFMQBPR_021::KingakuText(Currency()), QStringLiteral("0"));
    EXPECT_EQ(TFMQBPR_021::SeikyuDateText(20240405), U(u"令和 6年 4月 5日"));
    EXPECT_EQ(TFMQBPR_021::KikanText(0, 20240420), U(u"(      年  月  日～令和 6年 4月20日)"));
    EXPECT_EQ(TFMQBPR_021::KikanText(20240321, 20240420), U(u"(令和 6年 3月21日～令和 6年 4月20日)"));
    struct TCase {
        TKbnPrint Kind;
        bool Overlay;
        const char16_t* Title;
    };
    for (const TCase& c : {TCase{IsSofu, true, u" 請   求   書"}, TCase{IsSofu, false, u""},
                           TCase{IsHikae, true, u" 請   求   書 (控)"}, TCase{IsHikaeOnly, false, u"              (控)"},
                           TCase{IsKari, true, u" 請   求   書 (仮)"}, TCase{IsKari, false, u"              (仮)"}})
        EXPECT_EQ(TFMQBPR_021::TitleText(c.Kind, c.Overlay), U(c.Title)) << int(c.Kind) << c.Overlay;
}

TEST(InvoiceTexts, AddressPitchAndBankNameSizesFollowShiftJisBytes)
{
    // 20 full-width characters are 40 bytes; 39 and 41 keep the design pitch.
    const QString forty = QString(20, QChar(0x3042));
    EXPECT_EQ(TFMQBPR_021::AddressPitch(forty), -1);
    EXPECT_EQ(TFMQBPR_021::AddressPitch(QString(19, QChar(0x3042)) + QLatin1Char('a')), 0);
    EXPECT_EQ(TFMQBPR_021::AddressPitch(forty + QLatin1Char('a')), 0);
    auto bytes = [](int N) { return QString(N / 2, QChar(0x9280)) + QString(N % 2, QLatin1Char('x')); };
    EXPECT_EQ(TFMQBPR_021::BankNameFontSize({bytes(36)}), 9);
    EXPECT_EQ(TFMQBPR_021::BankNameFontSize({bytes(37)}), 8);
    EXPECT_EQ(TFMQBPR_021::BankNameFontSize({bytes(40)}), 8);
    EXPECT_EQ(TFMQBPR_021::BankNameFontSize({bytes(36), bytes(37), bytes(41)}), 7);
}

TEST(InvoiceTexts, ListTermsAndZeroRows)
{
    EXPECT_EQ(TFMQBPRSeikyuIchiran::SightText(1), U(u"  翌月  "));
    EXPECT_EQ(TFMQBPRSeikyuIchiran::SightText(2), U(u"２か月後"));
    EXPECT_EQ(TFMQBPRSeikyuIchiran::SightText(7), QString());
    EXPECT_EQ(TFMQBPRSeikyuIchiran::RcvDayText(99), U(u"末"));
    EXPECT_EQ(TFMQBPRSeikyuIchiran::RcvDayText(5), QStringLiteral(" 5"));
    EXPECT_EQ(TFMQBPRSeikyuIchiran::RcvDayText(0), QString());
    EXPECT_EQ(TFMQBPRSeikyuIchiran::ShortDateText(0), QStringLiteral(" 0. 0. 0"));
    TBilList_Rec R;
    R.cBilGakOld = Currency(100);
    // Kept in the list for keeping (an amount is not 0), a zero row of the
    // pre-check list (its new amount is 0).
    EXPECT_FALSE(TFMQBPRSeikyuIchiran::IsZeroRow(R, IsHozon));
    EXPECT_TRUE(TFMQBPRSeikyuIchiran::IsZeroRow(R, IsJizen));
}

// ---- print lines ----

struct TSlips {
    QList<TDenpyoList_Rec> D;
    QList<TMeisaiList_Rec> M;
    TDenpyoList_Rec& Slip(const QString& Id, int Kind = 2, int Cstm = 100, double Gak = 0)
    {
        TDenpyoList_Rec S;
        QBSetFixed(S.sDenpyoID, Id);
        S.iKndDenpyo = Kind;
        S.iCstmCD = Cstm;
        S.iKndInput = 1;
        S.iTradeYMD = 20240410;
        S.cTrdGak = Currency(Gak);
        D << S;
        return D.last();
    }
    TMeisaiList_Rec& Line(const QString& Id, double Gak, int Wtax = 1, int Type = 201)
    {
        TMeisaiList_Rec L;
        QBSetFixed(L.sDenpyoID, Id);
        int no = 1;
        for (const TMeisaiList_Rec& x : M)
            if (QBFixedText(x.sDenpyoID) == Id)
                ++no;
        L.iMeisaiNO = no;
        L.iTradeType = Type;
        L.iQbWtax = Wtax;
        L.iKndRec = Type == 401 ? 3 : Type == 290 ? 5 : 1;
        L.cTrdGak = Currency(Gak);
        L.iKndCmtxShift = 1;
        M << L;
        return M.last();
    }
};

QList<int> Types(const std::vector<TFMQBPRSeikyuMeisai::TPrtImage_Rec>& L)
{
    QList<int> out;
    for (const auto& r : L)
        out << r.iType;
    return out;
}
QList<int> Types(const std::vector<TFMQBPRSeikyuGoukei::TPrtImage_Rec>& L)
{
    QList<int> out;
    for (const auto& r : L)
        out << r.iType;
    return out;
}

TEST(DetailedInvoiceLines, TheClosingLineFillsThePageOrFollowsOnTheNext)
{
    TBilList_Rec B;
    B.iBilCstmCD = 100;
    B.iKndPrt_DenpyoKei = 3; // no slip totals, so the goods lines alone count
    struct TCase {
        int Lines, Printed;
        bool Closing;
    };
    for (const TCase c : {TCase{16, 17, true}, TCase{17, 17, false}, TCase{18, 19, true}}) {
        TSlips s;
        s.Slip(QStringLiteral("A"));
        for (int i = 0; i < c.Lines; ++i)
            s.Line(QStringLiteral("A"), 100);
        const auto lines = TFMQBPRSeikyuMeisai::BuildLines(B, s.D, s.M, 0);
        EXPECT_EQ(int(lines.size()), c.Printed) << c.Lines;
        EXPECT_EQ(lines.back().iType == 13, c.Closing) << c.Lines;
    }
    // Without slips: the closing line alone.
    EXPECT_EQ(Types(TFMQBPRSeikyuMeisai::BuildLines(B, {}, {}, 0)), QList<int>({13}));
}

TEST(DetailedInvoiceLines, SlipTotalsTaxLinesAndSetComponents)
{
    TBilList_Rec B;
    B.iBilCstmCD = 100;
    B.iKndPrt_DenpyoKei = 2;
    TSlips s;
    s.Slip(QStringLiteral("A"), 2, 100, 1100).iIsNohinJiAri = 1;
    s.Line(QStringLiteral("A"), 1000).cCmtxGak = Currency(100);
    // A zero-price component of a set: no line of its own.
    TMeisaiList_Rec& c = s.Line(QStringLiteral("A"), 0);
    c.iKndSetGoods = 2;
    s.Slip(QStringLiteral("R"), 4, 100, -500);
    s.Line(QStringLiteral("R"), -500, 0, 401);
    const auto lines = TFMQBPRSeikyuMeisai::BuildLines(B, s.D, s.M, 0);
    // goods, tax line and slip total of the sale, the receipt, closing line
    EXPECT_EQ(Types(lines), QList<int>({9, 4, 8, 10, 13}));
    EXPECT_EQ(lines[1].cTrdGakSoto, Currency(1000));
    EXPECT_EQ(lines[1].cCmtxGakSoto, Currency(100));

    B.iIsPrt_SetGoods = 1;
    B.iKndPrt_DenpyoKei = 3;
    EXPECT_EQ(Types(TFMQBPRSeikyuMeisai::BuildLines(B, s.D, s.M, 0)), QList<int>({9, 9, 6, 10, 13}));
}

// The markers of a print line: the tax-line variant on the tax lines of
// kinds 4 to 7 (1 to 4), 1 on slip totals, on slip notes and on the
// closing line; every other line holds -1 in them.
TEST(DetailedInvoiceLines, TaxTotalNoteAndClosingLinesCarryTheirMarkers)
{
    struct TMarks {
        int Syohizei, DenSyokei, DenTeki, Space;
        bool operator==(const TMarks& o) const
        {
            return Syohizei == o.Syohizei && DenSyokei == o.DenSyokei && DenTeki == o.DenTeki && Space == o.Space;
        }
    };
    struct TCase {
        const char* Slip; // N: delivery-time tax, U: internal tax
        int SlipTotal;    // iKndPrt_DenpyoKei
        QList<int> Types;
        QList<TMarks> Marks;
    };
    const TMarks none{-1, -1, -1, -1}, total{-1, 1, -1, -1}, note{-1, -1, 1, -1}, closing{-1, -1, -1, 1};
    const TCase cases[] = {
        {"N", 2, {9, 4, 8, 13}, {none, {1, -1, -1, -1}, total, closing}},
        {"NU", 3, {9, 5, 12, 13}, {none, {2, -1, -1, -1}, note, closing}},
        {"N", 3, {9, 6, 13}, {none, {3, -1, -1, -1}, closing}},
        {"U", 3, {9, 7, 13}, {none, {4, -1, -1, -1}, closing}},
        {"", 2, {9, 8, 13}, {none, total, closing}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Slip) + " " + std::to_string(c.SlipTotal));
        TBilList_Rec B;
        B.iBilCstmCD = 100;
        B.iKndPrt_DenpyoKei = c.SlipTotal;
        TSlips s;
        TDenpyoList_Rec& d = s.Slip(QStringLiteral("A"), 2, 100, 1100);
        d.iIsNohinJiAri = std::strchr(c.Slip, 'N') ? 1 : 0;
        d.iIsUtizeiAri = std::strchr(c.Slip, 'U') ? 1 : 0;
        QBSetFixed(d.sDenpyoOtln, U(u"備考"));
        s.Line(QStringLiteral("A"), 1000).cCmtxGak = Currency(100);
        const auto lines = TFMQBPRSeikyuMeisai::BuildLines(B, s.D, s.M, 0);
        ASSERT_EQ(Types(lines), c.Types);
        for (int i = 0; i < c.Marks.size(); ++i) {
            const auto& r = lines[std::size_t(i)];
            EXPECT_TRUE((TMarks{r.iSyohizei, r.iDenSyokei, r.iDenTeki, r.iSpace} == c.Marks[i]))
                << "line " << i << ": " << r.iSyohizei << ' ' << r.iDenSyokei << ' ' << r.iDenTeki << ' '
                << r.iSpace;
        }
    }
}

TEST(DetailedInvoiceLines, CoveredCustomersGetHeadingsSubtotalsAndTheirOwnPages)
{
    TBilList_Rec B;
    B.iBilCstmCD = 100;
    B.iKndPrt_DenpyoKei = 3;
    B.iIsPrt_KotokuiKei = 1;
    B.iIs_Kotokui_KaiPage = 1;
    TSlips s;
    s.Slip(QStringLiteral("A"), 2, 100, 300);
    s.Line(QStringLiteral("A"), 300);
    s.Slip(QStringLiteral("B"), 2, 201, 200);
    s.Line(QStringLiteral("B"), 200);
    const auto lines = TFMQBPRSeikyuMeisai::BuildLines(B, s.D, s.M, 1);
    // own line, its subtotal, blank lines to the end of the page, the
    // heading of the covered customer on the next page, its line, its
    // subtotal, the closing line
    ASSERT_EQ(int(lines.size()), 17 + 4);
    EXPECT_EQ(lines[0].iType, 9);
    EXPECT_EQ(lines[1].iType, 1);
    EXPECT_EQ(lines[1].cKotoSyokei, Currency(300));
    EXPECT_EQ(lines[16].iType, 3);
    EXPECT_EQ(lines[17].iType, 2);
    EXPECT_EQ(lines[17].iKotoNm, 0);
    EXPECT_EQ(lines[18].iType, 9);
    EXPECT_EQ(lines[19].iType, 1);
    EXPECT_EQ(lines[19].cKotoSyokei, Currency(200));
    EXPECT_EQ(lines[20].iType, 13);

    // Without the page break one blank line separates the customers.
    B.iIs_Kotokui_KaiPage = 0;
    EXPECT_EQ(Types(TFMQBPRSeikyuMeisai::BuildLines(B, s.D, s.M, 1)), QList<int>({9, 1, 3, 2, 9, 1, 13}));
}

TEST(TotalsInvoiceLines, OneLinePerSlipAndPerReceipt)
{
    TBilList_Rec B;
    B.iBilCstmCD = 100;
    TSlips s;
    s.Slip(QStringLiteral("A"), 2, 100, 600);
    for (int i = 0; i < 3; ++i)
        s.Line(QStringLiteral("A"), 200);
    s.Slip(QStringLiteral("H"), 2, 100, 300);
    for (int i = 0; i < 3; ++i)
        s.Line(QStringLiteral("H"), 100, 3);
    s.Slip(QStringLiteral("R"), 4, 100, -500);
    s.Line(QStringLiteral("R"), -500, 0, 401);
    const auto lines = TFMQBPRSeikyuGoukei::BuildLines(B, s.D, s.M, 0);
    EXPECT_EQ(Types(lines), QList<int>({1, 1, 2, 8}));
    EXPECT_EQ(lines[0].cTrdGakSoto, Currency(600));
    EXPECT_FALSE(lines[0].bHikazei);
    // The slip of non-taxable lines is marked for its "非課税" memo.
    EXPECT_TRUE(lines[1].bHikazei);
    EXPECT_EQ(lines[1].cTrdGakHika, Currency(300));
}

TEST(TotalsInvoiceLines, InvoiceTimeTaxClosesTheCoveredCustomersFirst)
{
    TBilList_Rec B;
    B.iBilCstmCD = 100;
    B.iIs_Seikyuji_Ari = 1;
    B.iIsPrt_KotokuiKei = 1;
    TSlips s;
    s.Slip(QStringLiteral("A"), 2, 201, 1000);
    s.Line(QStringLiteral("A"), 1000);
    s.Slip(QStringLiteral("T"), 2, 100, 100);
    s.Line(QStringLiteral("T"), 0, 1, 290).cCmtxGak = Currency(100);
    const auto lines = TFMQBPRSeikyuGoukei::BuildLines(B, s.D, s.M, 1);
    // heading, slip line, subtotal, the invoice-time tax line, closing
    EXPECT_EQ(Types(lines), QList<int>({5, 1, 6, 4, 8}));
    EXPECT_EQ(lines[2].cKotoSyokei, Currency(1000));
    EXPECT_EQ(lines[3].cCmtxGakSoto, Currency(100));
}

} // namespace
