// The trade CSV file form: value forms, the field reader's quoting rules,
// the result text of an error mask, the archive name, and how the loader
// refuses files that are not text (with the line where it stopped).
#include "links/QBDMImpTradeFile.h"

#include "support/TestFiles.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Sjis(const QString& S)
{
    QStringEncoder enc("windows-31j");
    return enc.encode(S);
}

} // namespace

TEST(TradeCsvValues, NumbersDatesCodesAndTexts)
{
    struct {
        const char* Text;
        int Decimals;
        bool Ok;
        qint64 Raw;
    } decs[] = {
        {"1.25", 2, true, 12500},  {"1.2500", 2, true, 12500}, {"1.25", 1, false, 0},   {"-3", 0, true, -30000},
        {"1,000", 0, false, 0},    {"１０", 0, false, 0},      {"", 0, false, 0},       {".5", 1, true, 5000},
        {"1.00001", 4, false, 0},  {"12.3400000", 2, true, 123400}, {"+7", 0, true, 70000}, {"1e3", 0, false, 0},
    };
    for (const auto& d : decs) {
        SCOPED_TRACE(d.Text);
        Currency v;
        EXPECT_EQ(TradeParseDec(QString::fromUtf8(d.Text), d.Decimals, v), d.Ok);
        if (d.Ok) {
            EXPECT_EQ(v.Raw(), d.Raw);
        }
    }
    qint64 i = 0;
    EXPECT_TRUE(TradeParseInt(QStringLiteral("999998"), 1, 999998, i));
    EXPECT_FALSE(TradeParseInt(QStringLiteral("999999"), 1, 999998, i));
    EXPECT_FALSE(TradeParseInt(QStringLiteral("1 "), 1, 9, i));
    EXPECT_FALSE(TradeParseInt(QStringLiteral("99999999999999999999"), 1, 9, i));
    int ymd = 0;
    EXPECT_TRUE(TradeParseDate(QStringLiteral("20240229"), ymd));
    EXPECT_EQ(ymd, 20240229);
    EXPECT_FALSE(TradeParseDate(QStringLiteral("20230229"), ymd));
    EXPECT_FALSE(TradeParseDate(QStringLiteral("2024041"), ymd));
    // Slip numbers: quotes dropped; seven characters or a full-width digit fail.
    QString code;
    EXPECT_TRUE(TradeParseCode(QStringLiteral("\"\"\"0001\"\"\""), 6, code));
    EXPECT_EQ(code, QStringLiteral("0001"));
    EXPECT_FALSE(TradeParseCode(QStringLiteral("1234567"), 6, code));
    EXPECT_FALSE(TradeParseCode(QStringLiteral("12３"), 6, code));
    // 20 full-width characters keep their first 16 (32 columns).
    const QString name = QString(20, QChar(u'亜'));
    EXPECT_EQ(TradeCutText(name, 32), QString(16, QChar(u'亜')));
}

TEST(TradeCsvValues, FieldReaderKeepsQuotedCommasAndTrimsTrailingBlanks)
{
    const QStringList f = SplitTradeCsvLine(QStringLiteral("1,12,\"A,B\"\"C\",x \u3000,, lead,"));
    ASSERT_EQ(f.size(), 7);
    EXPECT_EQ(f[2], QStringLiteral("A,B\"C"));
    EXPECT_EQ(f[3], QStringLiteral("x"));
    EXPECT_EQ(f[4], QString());
    EXPECT_EQ(f[5], QStringLiteral(" lead"));
    EXPECT_EQ(f[6], QString()); // a line ending in a comma has a final empty field
    EXPECT_TRUE(IsBlankTradeLine(SplitTradeCsvLine(QStringLiteral(",, ,"))));
    EXPECT_FALSE(IsBlankTradeLine(SplitTradeCsvLine(QStringLiteral(",,1"))));
}

TEST(TradeCsvValues, ResultTextNamesTheBitsInTheirOrder)
{
    TTrade_Rec r{};
    r.KND_DENPYO = 2;
    EXPECT_EQ(TradeResultText(r), QStringLiteral("ＯＫ"));
    r.IS_DATA_UPDATE = 1;
    EXPECT_EQ(TradeResultText(r), QStringLiteral("読み込み済"));
    r.ERR_NO = 1;
    r.ERR_TYPES << ietSURYO << ietCSTM_CD;
    EXPECT_EQ(TradeResultText(r), QStringLiteral("得意先コード，数量エラー"));
    TTrade_Rec t{};
    t.KND_DENPYO = 1;
    t.ERR_NO = 1;
    t.ERR_TYPES << ietRIT << ietRITUTIZEI;
    EXPECT_EQ(TradeResultText(t), QStringLiteral("税率(常に内税)，税率エラー"));
    TTrade_Rec p{};
    p.KND_DENPYO = 6;
    p.ERR_NO = 1;
    p.ERR_TYPES << ietCSTM_CD << ietIMP_CMTX;
    EXPECT_EQ(TradeResultText(p), QStringLiteral("仕入先コード，輸入消費税エラー"));
    p.KND_DENPYO = 8;
    EXPECT_EQ(TradeResultText(p), QStringLiteral("仕入先コード，内､消費税等エラー"));
    TTrade_Rec u{};
    u.ERR_NO = 3;
    EXPECT_EQ(TradeResultText(u), QStringLiteral("読込対象外"));
}

TEST(TradeCsvValues, ArchiveNameTakesTheFirstFreeNumber)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(TradeArchiveName(dir.path(), QStringLiteral("URIAGE.Csv"), 20250630), QStringLiteral("URIAGE_20250630-001.csv"));
    TouchTestFile(dir.filePath(QStringLiteral("URIAGE_20250630-001.csv")));
    EXPECT_EQ(TradeArchiveName(dir.path(), QStringLiteral("URIAGE.Csv"), 20250630), QStringLiteral("URIAGE_20250630-002.csv"));
}

// Files that are no text are refused with the line reached; a heading line
// and code page 932 text read as they are.
TEST(TradeCsvValues, LoaderRefusesWhatIsNoText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ok = dir.filePath(QStringLiteral("ok.csv"));
    TouchTestFile(ok, Sjis(QStringLiteral("伝票,種類\r\n1,12,20240410,1,\"株式会社,東京\"\n\r\n")));
    QList<QStringList> lines;
    int bad = -1;
    ASSERT_TRUE(LoadTradeCsvLines(ok, lines, bad));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1].value(4), QStringLiteral("株式会社,東京"));
    EXPECT_TRUE(IsBlankTradeLine(lines[2]));

    const struct {
        const char* Name;
        QByteArray Bytes;
        int Line;
    } cases[] = {
        {"invalid cp932", QByteArray("1,12\r\n1,12,\x81\x20\r\n"), 2},
        {"open quote", QByteArray("1,12,\"abc,def\r\n"), 1},
        {"nul", QByteArray("1,12\r\n\r\n1,1\0,2", 13), 3},
        {"long line", QByteArray("1,12,") + QByteArray(10 * 1024 * 1024, 'A'), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString p = dir.filePath(QStringLiteral("bad.csv"));
        TouchTestFile(p, c.Bytes);
        EXPECT_FALSE(LoadTradeCsvLines(p, lines, bad));
        EXPECT_EQ(bad, c.Line);
    }
}
