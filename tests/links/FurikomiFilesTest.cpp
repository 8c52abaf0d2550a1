// The files of the banking-link hand-over, byte for byte, and the reader of
// the returned file: what it takes and what it refuses.
#include "links/QBFurikomiFiles.h"

#include "shell/QBTextUtils.h"
#include "support/ReaderMutation.h"
#include "util/ssExternalCmd.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// Expected bytes and search patterns go through this encoder, because the literals here are
// Unicode while the files hold Shift-JIS. Qt has no built-in converter for this code page and
// relies on ICU for it.
QByteArray FfSjis(const QString& S)
{
    QStringEncoder enc("windows-31j");
    return enc.encode(S);
}

// A baseline payee by value, so a test can change single fields on its own copy without touching
// the others. The names mix two-byte kanji with half-width kana, so both byte widths reach the
// files.
TFuriPayee FfPayee()
{
    TFuriPayee p;
    p.CSTM_CD = 12;
    p.CSTM_NM = QStringLiteral("山田商事");
    p.CSTM_KANA = QStringLiteral("ﾔﾏﾀﾞｼｮｳｼﾞ");
    p.BANK_CD = 5;
    p.BANK_CO_NM = QStringLiteral("二銀行");
    p.BANK_CO_KANA = QStringLiteral("ﾆｷﾞﾝ");
    p.BANK_BO_CD = 20;
    p.BANK_BO_NM = QStringLiteral("駅前");
    p.BANK_BO_KANA = QStringLiteral("ｴｷﾏｴ");
    p.KND_YOKIN = 9;
    // The account number stays text, since its leading zeros must come through to the file.
    p.KOUZA_NO = QStringLiteral("0012345");
    // The embedded quote is deliberate: it is what makes the quote doubling show up in the
    // expected detail line.
    p.KOUZA_KANA = QStringLiteral("ﾔﾏﾀﾞ\"ｼｮｳｼﾞ");
    p.KOUZA_NM = QStringLiteral("山田商事");
    p.IS_PAY_AITE_CHARGE = 0; // the company bears the fee
    p.KND_FURIKOMI = 0;       // documentary transfer
    p.FEECALCKND = 2;
    return p;
}

// Builds a returned file with the production writers: status line, requester line, then two detail
// lines. A change in the written layout therefore reaches the reader tests too.
QByteArray FfValidReturned()
{
    Furikomi_Rec r;
    r.IRAININ_CD = 123;
    StrToFixed(r.KOUZA_NM, 32, QStringLiteral("自社"));
    StrToFixed(r.KOUZA_KANA, 40, QStringLiteral("ｼﾞｼｬ"));
    r.BANK_CD = 1;
    StrToFixed(r.BANK_CO_NM, 20, QStringLiteral("一銀行"));
    StrToFixed(r.BANK_CO_KANA, 15, QStringLiteral("ｲﾁｷﾞﾝ"));
    r.BANK_BO_CD = 10;
    StrToFixed(r.BANK_BO_NM, 20, QStringLiteral("本店"));
    StrToFixed(r.BANK_BO_KANA, 15, QStringLiteral("ﾎﾝﾃﾝ"));
    r.KND_YOKIN = 1;
    StrToFixed(r.KOUZA_NO, 15, QStringLiteral("7654321"));
    QByteArray b = QBFurikomi::Line({QStringLiteral("T"), QStringLiteral(" "), QStringLiteral(" ")});
    b += QBFurikomi::Line(QBFurikomi::RequesterFields(r, 20240510));
    b += QBFurikomi::Line(QBFurikomi::DetailFields(FfPayee(), Currency(100000), QStringLiteral("440"), QStringLiteral("100000")));
    TFuriPayee p2 = FfPayee();
    p2.CSTM_CD = 13;
    // The transferred amount is the planned amount less the fee, 50000.5 - 220 = 49780.5, while
    // the first payee's 100000 arrives in full. The planned and transferred totals thus differ,
    // and a mix-up of the two is noticed.
    b += QBFurikomi::Line(QBFurikomi::DetailFields(p2, Currency(50000.5), QStringLiteral("220"), QStringLiteral("49780.5")));
    return b;
}

} // namespace

TEST(FurikomiFiles, LinesAreQuotedTabSeparatedShiftJisWithCrLf)
{
    // Half-width kana are one byte each; a quote inside a field is doubled.
    const QByteArray detail = QBFurikomi::Line(QBFurikomi::DetailFields(FfPayee(), Currency(100000), QString(), QString()));
    // The empty fee and amount strings become "" here, unlike the status fields further down,
    // which hold one blank each.
    const QByteArray expect = FfSjis(QStringLiteral("\"12\"\t\"山田商事\"\t\"ﾔﾏﾀﾞｼｮｳｼﾞ\"\t\"5\"\t\"二銀行\"\t\"ﾆｷﾞﾝ\"\t\"20\"\t\"駅前\"\t\"ｴｷﾏｴ\"\t"
                                                  "\"9\"\t\"0012345\"\t\"ﾔﾏﾀﾞ\"\"ｼｮｳｼﾞ\"\t\"100000\"\t\"1\"\t\"8\"\t\"\"\t\"\"\t\"2\"\t"
                                                  "\"山田商事\"\r\n"));
    EXPECT_EQ(detail, expect);
    // The voiced sound mark is a character of its own in half-width kana, so it counts as a byte.
    EXPECT_EQ(FfSjis(QStringLiteral("ﾔﾏﾀﾞｼｮｳｼﾞ")).size(), 9);
    EXPECT_EQ(QBFurikomi::Line(QBFurikomi::StatusFields()), QByteArray("\" \"\t\" \"\t\" \"\r\n"));

    // Payee-borne electronic transfer: "2" and "7".
    TFuriPayee p = FfPayee();
    p.IS_PAY_AITE_CHARGE = 1;
    p.KND_FURIKOMI = 1;
    p.FEECALCKND = 1;
    const QStringList f = QBFurikomi::DetailFields(p, Currency(1.5), QString(), QString());
    EXPECT_EQ(f.at(12), QStringLiteral("1.5"));
    EXPECT_EQ(f.at(13), QStringLiteral("2"));
    EXPECT_EQ(f.at(14), QStringLiteral("7"));
    EXPECT_EQ(f.at(17), QStringLiteral("1"));

    // Deposit kinds both ways.
    const int stored[] = {1, 2, 3, 4, 5, 9};
    // Kinds 1 and 2 swap, 5 becomes "4", and 3, 4 and 9 all fall together on "9". The mapping
    // loses detail: a stored 3 goes out as "9" and comes back as 9.
    const char* link[] = {"2", "1", "9", "9", "4", "9"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(QBFurikomi::KindToLink(stored[i]), QString::fromLatin1(link[i])) << stored[i];
    EXPECT_EQ(QBFurikomi::LinkToKind(QStringLiteral("1")), 2);
    EXPECT_EQ(QBFurikomi::LinkToKind(QStringLiteral("2")), 1);
    EXPECT_EQ(QBFurikomi::LinkToKind(QStringLiteral("4")), 5);
    EXPECT_EQ(QBFurikomi::LinkToKind(QStringLiteral("9")), 9);
}

TEST(FurikomiFiles, FeeKindsFillSixLinesEach)
{
    // Two brackets: the bound of the last one is -1, a NULL fee is -1, and
    // four lines of five "-1" fill the group.
    TFuriFeeRow a;
    a.TRD_GAK = 30000;
    a.DOTEN_FEE = 110;
    a.TATEN_FEE = 330;
    // An invalid QVariant stands for NULL and must stay distinct from a fee of 0, which is written
    // as "0".
    a.DENSIN_FEE = QVariant();
    a.BUNSHO_FEE = 0;
    TFuriFeeRow b;
    // The flag decides the bound, not the amount: TRD_GAK is 0 in this row, yet the line starts
    // with -1.
    b.IsLast = true;
    b.TRD_GAK = 0;
    b.DOTEN_FEE = 220;
    b.TATEN_FEE = 440.5;
    b.DENSIN_FEE = 0;
    b.BUNSHO_FEE = 0;
    const QList<QStringList> two = QBFurikomi::FeeLines({a, b});
    ASSERT_EQ(two.size(), 6);
    EXPECT_EQ(two.at(0).join(u','), QStringLiteral("30000,110,330,-1,0"));
    EXPECT_EQ(two.at(1).join(u','), QStringLiteral("-1,220,440.5,0,0"));
    for (int i = 2; i < 6; ++i)
        EXPECT_EQ(two.at(i), QStringList(5, QStringLiteral("-1")));
    const QList<QStringList> none = QBFurikomi::FeeLines({});
    EXPECT_EQ(none, QList<QStringList>(6, QStringList(5, QStringLiteral("-1"))));
}

TEST(FurikomiFiles, HandOverArgumentsSplitIntoNine)
{
    struct Case {
        bool Row;
        int Len, Crlf, Eof, Drf;
        const char* Expect;
    } cases[] = {
        {true, 200, 2, 2, 2, "200010            "},
        {true, 120, 1, 1, 1, "120101            "},
        {true, 120, 1, 1, 3, "12010            "},
        {false, 0, 0, 0, 0, "NONE"},
    };
    // Codes 2, 2, 2 after the length give the digits 010, and 1, 1, 1 give 101. A last code of 3
    // adds no digit, so 120 is followed by 10 alone.
    for (const Case& c : cases) {
        const QString fmt = QBFurikomi::FormatArgument(c.Row, c.Len, c.Crlf, c.Eof, c.Drf);
        // The 7 and the 1 are zero-padded and joined, 00007 and 001 making 00007001.
        const QString params = QBFurikomi::HandOverParameters(QStringLiteral("QB"), QStringLiteral("/w/FURIKOMI001.DAT"), false, 7, 1,
                                                              fmt, QStringLiteral("1024"));
        // The splitter expects a whole command line, so a quoted program name is put in front and
        // dropped again. The trailing blanks of the format argument must survive this split.
        const QStringList args = SplitCommandLine(QStringLiteral("\"prog\" ") + params).mid(1);
        ASSERT_EQ(args.size(), 9) << params.toStdString();
        EXPECT_EQ(args, (QStringList{QStringLiteral("QB"), QStringLiteral("0"), QStringLiteral("/w/FURIKOMI001.DAT"),
                                     QStringLiteral("NONE"), QStringLiteral("NONE"), QStringLiteral("00007001"),
                                     QStringLiteral("02100000"), QString::fromLatin1(c.Expect), QStringLiteral("1024")}));
    }
}

TEST(FurikomiFiles, CommaTextSplitsOnBlanksAndKeepsQuotedOnes)
{
    EXPECT_EQ(QBFurikomi::SplitCommaText(QStringLiteral("\" \"\t\" \"\t\" \"")), QStringList(3, QStringLiteral(" ")));
    // Two blanks in a row separate only once, so no empty item appears between c and d.
    EXPECT_EQ(QBFurikomi::SplitCommaText(QStringLiteral("\"a b\",c  d,\"\"\"q\"\"\"")),
              (QStringList{QStringLiteral("a b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("\"q\"")}));
    // A trailing comma does yield an empty last item.
    EXPECT_EQ(QBFurikomi::SplitCommaText(QStringLiteral("a,")), (QStringList{QStringLiteral("a"), QString()}));
    // Only the first line counts, and a mark in either of the first two fields is enough; a T in
    // the third field is not.
    EXPECT_TRUE(QBFurikomi::IsMadeStatus("\"T\"\t\" \"\t\" \"\r\nrest"));
    EXPECT_TRUE(QBFurikomi::IsMadeStatus("\" \"\t\"P\"\t\" \"\r\n"));
    EXPECT_FALSE(QBFurikomi::IsMadeStatus("\" \"\t\" \"\t\"T\"\r\n"));
    EXPECT_FALSE(QBFurikomi::IsMadeStatus(QByteArray()));
}

TEST(FurikomiFiles, ReadsTheReturnedFile)
{
    TFuriReadBack r;
    QString error;
    ASSERT_TRUE(QBFurikomi::ParseReturned(FfValidReturned(), false, r, error)) << error.toStdString();
    EXPECT_EQ(r.IRAI_YMD, 20240510);
    EXPECT_EQ(r.BANK_CD, 1);
    EXPECT_EQ(r.BANK_BO_CD, 10);
    EXPECT_EQ(r.KND_YOKIN, 1);
    EXPECT_EQ(r.KOUZA_NO, QStringLiteral("7654321"));
    // Fatal on purpose, as at(1) below would run past a shorter list.
    ASSERT_EQ(r.Details.size(), 2);
    EXPECT_EQ(r.Details.at(1).CSTM_CD, 13);
    EXPECT_EQ(r.Details.at(1).PLAN_GAK, Currency(50000.5));
    EXPECT_EQ(r.Details.at(1).FEE_GAK, Currency(220));
    // Sum of the transferred amounts, 100000 + 49780.5, not of the planned ones.
    EXPECT_EQ(r.FURI_SUM, Currency(149780.5));
    // Requester field 5 with one blank: no transfer date.
    QByteArray blank = FfValidReturned();
    blank.replace("\"20240510\"", "\" \"");
    ASSERT_TRUE(QBFurikomi::ParseReturned(blank, false, r, error));
    // The same r still held 20240510 from the first parse, so 0 also shows that the reader
    // overwrites the old date.
    EXPECT_EQ(r.IRAI_YMD, 0);

    // Damaged files are refused with a reason.
    QByteArray noFee = FfValidReturned();
    // The quotes in the pattern restrict the match to a whole field.
    noFee.replace("\"440\"", "\"\"");
    QByteArray badDate = FfValidReturned();
    // Eight digits, but month 13 and day 40.
    badDate.replace("\"20240510\"", "\"20241340\"");
    QByteArray badSjis = FfValidReturned();
    // 0x7F is no valid second byte in Shift-JIS. The replacement is as long as the original four
    // bytes, so only the encoding is broken.
    badSjis.replace(FfSjis(QStringLiteral("山田")), QByteArray("\x81\x7f\x81\x7f"));
    // The first cut drops the line end, the closing quote and the last kanji; the second stops
    // within the requester line. The final case appends a detail line of just two fields.
    const QByteArray cases[] = {FfValidReturned().left(FfValidReturned().size() - 5), FfValidReturned().left(40), noFee, badDate,
                                badSjis, QByteArray("\" \"\r\n"), FfValidReturned() + "\"1\"\t\"x\"\r\n"};
    for (const QByteArray& c : cases) {
        // Cleared each time, so that a message left by the previous case can't satisfy the check.
        error.clear();
        EXPECT_FALSE(QBFurikomi::ParseReturned(c, false, r, error)) << c.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    // In the cloud edition fee and transferred amount are not read.
    ASSERT_TRUE(QBFurikomi::ParseReturned(noFee, true, r, error));
    // The date is 0 although this file still carries 20240510, and the missing fee that was
    // refused above is accepted here.
    EXPECT_EQ(r.IRAI_YMD, 0);
    EXPECT_EQ(r.FURI_SUM, Currency());
    EXPECT_EQ(r.PLAN_SUM, Currency(150000.5));
}

// Damage may leave a file readable, so both outcomes pass. A refusal must give a reason, and an
// accepted file must stay within 1000 details. The seed is printed to find the failing case again.
TEST(FurikomiFiles, DamagedReturnedFilesAreTakenOrRefused)
{
    const QByteArray valid = FfValidReturned();
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        ReaderMutator m(seed);
        const QByteArray bad = m.Mutate(valid);
        TFuriReadBack r;
        QString error;
        if (!QBFurikomi::ParseReturned(bad, false, r, error))
            EXPECT_FALSE(error.isEmpty()) << seed;
        else
            EXPECT_LE(r.Details.size(), 1000) << seed;
    }
}

TEST(FurikomiFiles, OnlyAPlainReturnedNameIsAMember)
{
    // Upper and lower case are both accepted, with exactly three digits after the dot.
    for (const char* ok : {"HURIKOMI.001", "hurikomi.123"})
        EXPECT_TRUE(QBFurikomi::IsReturnedMemberName(QString::fromLatin1(ok))) << ok;
    // Besides wrong digit counts, these cover path parts with either slash, before or after the
    // name, and the empty name.
    for (const char* bad : {"../x", "HURIKOMI.01", "HURIKOMI.0012", "a/HURIKOMI.001", "..\\HURIKOMI.001", "HURIKOMI.001/", ""})
        EXPECT_FALSE(QBFurikomi::IsReturnedMemberName(QString::fromLatin1(bad))) << bad;
}
