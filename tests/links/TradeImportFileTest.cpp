// The trade CSV file form: value forms, the field reader's quoting rules,
// the result text of an error mask, the archive name, and how the loader
// refuses files that are not text (with the line where it stopped).
#include "links/QBDMImpTradeFile.h"
#include "links/QBDMImpTradeSlips.h"

#include "shell/QBTextUtils.h"
#include "shell/TObj_List.h"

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
        {"1,000", 0, false, 0},    {"１０", 0, false, 0},      {"", 0, false, 0},       {".5", 1, false, 0},
        {"1.00001", 4, false, 0},  {"12.3400000", 2, true, 123400}, {"+7", 0, true, 70000}, {"1e3", 0, false, 0},
        {"5.", 1, false, 0},       {"0.5", 1, true, 5000},     {"-.5", 1, false, 0},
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
TEST(TradeCsvValues, LoaderReadsAnOpenQuoteAndRefusesWhatIsNoText)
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

    // A quote left open in the last column takes the rest of its line.
    const QString open = dir.filePath(QStringLiteral("open.csv"));
    TouchTestFile(open, QByteArray("1,12,\"abc,def\r\n1,12\r\n"));
    ASSERT_TRUE(LoadTradeCsvLines(open, lines, bad));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].value(2), QStringLiteral("abc,def"));
    EXPECT_EQ(lines[1].value(1), QStringLiteral("12"));

    const struct {
        const char* Name;
        QByteArray Bytes;
        int Line;
    } cases[] = {
        {"invalid cp932", QByteArray("1,12\r\n1,12,\x81\x20\r\n"), 2},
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

// The slips held between reading and storing come back byte for byte:
// texts that fill their field to the end, values in the last bytes of a
// record, lines with and without warehouse lines, bills, and lists that
// were null or empty; a slip replaced without lists keeps its lists.
TEST(TradeImportSlips, SlipsComeBackAsTheyWereHeld)
{
    const auto bytesOf = [](const auto& R) {
        auto c = R;
        if constexpr (requires { c.Soko_List; })
            c.Soko_List = nullptr;
        if constexpr (requires { c.Meisai_List; }) {
            c.Meisai_List = nullptr;
            c.Tegata_List = nullptr;
        }
        return QByteArray(reinterpret_cast<const char*>(&c), sizeof(c));
    };
    const auto picture = [&](const TSlip_Rec& S) {
        QList<QByteArray> p{bytesOf(S)};
        p << (S.Meisai_List ? QByteArray::number(S.Meisai_List->Count()) : QByteArray("null"));
        for (int i = 0; S.Meisai_List && i < S.Meisai_List->Count(); ++i) {
            const TMeisai_Rec m = MeisaiList_Get(S.Meisai_List, i);
            p << bytesOf(m) << (m.Soko_List ? QByteArray::number(m.Soko_List->Count()) : QByteArray("null"));
            for (int k = 0; m.Soko_List && k < m.Soko_List->Count(); ++k)
                p << bytesOf(m.Soko_List->Item<TSokoMeisai_Rec>(k));
        }
        p << (S.Tegata_List ? QByteArray::number(S.Tegata_List->Count()) : QByteArray("null"));
        for (int i = 0; S.Tegata_List && i < S.Tegata_List->Count(); ++i)
            p << bytesOf(S.Tegata_List->Item<TTegata_Rec>(i));
        return p;
    };

    TSlipRecOwner full;
    StrToFixed(full->DENPYO_ID, 17, QStringLiteral("12345678901234567"));
    StrToFixed(full->CSTM_NM, 32, QStringLiteral("得意先"));
    full->TRD_GAK = Currency(123456);
    full->WK_RCVPAYINFO.DRFT_RIT = Currency(-1); // the record's last bytes
    for (int n = 1; n <= 3; ++n) {
        TMeisai_Rec m{};
        m.MEISAI_NO = n;
        StrToFixed(m.GOODS_NM, 40, QString(40, QChar(u'あ' + n)));
        m.TRD_SU = Currency(n * 3);
        StrToFixed(m.WK_TRADE_WTAX, 3, QStringLiteral("11"));
        MeisaiList_Add(full->Meisai_List, m);
        if (n == 2) {
            TSokoMeisai_Rec w{};
            w.SOKO_MEISAI_NO = 1;
            w.TRD_SU = Currency(6);
            static_cast<TMeisai_Rec*>(full->Meisai_List->ItemPtr(1))->Soko_List->Add(w);
        }
    }
    TTegata_Rec t{};
    t.DRFT_SEQ = 9;
    StrToFixed(t.DRFT_NO, 8, QStringLiteral("A0000001"));
    full->Tegata_List->Add(t);
    // A line whose warehouse list was let go.
    MeisaiRec_FreeLists(*static_cast<TMeisai_Rec*>(full->Meisai_List->ItemPtr(2)));

    TSlip_Rec bare{};
    bare.TRD_YMD = 20240410;

    TImpTradeSlips slips;
    ASSERT_EQ(slips.Add(full.Rec()), 0);
    ASSERT_EQ(slips.Add(bare), 1);
    ASSERT_EQ(slips.Count(), 2);
    TSlip_Rec got{};
    slips.Get(0, got);
    EXPECT_EQ(picture(got), picture(full.Rec()));
    EXPECT_EQ(bytesOf(slips.Head(0)), bytesOf(full.Rec()));
    EXPECT_EQ(slips.Head(0).Meisai_List, nullptr);
    // Into a slip that has lists of its own, from one without lists.
    slips.Get(1, got);
    EXPECT_EQ(picture(got), picture(bare));
    EXPECT_EQ(got.Meisai_List, nullptr);
    slips.Get(0, got);
    EXPECT_EQ(picture(got), picture(full.Rec()));

    // A new record without lists keeps the lines; with lists it takes them.
    TSlip_Rec head = slips.Head(0);
    StrToFixed(head.SLIP_NO, 6, QStringLiteral("000121"));
    slips.Put(0, head);
    TSlip_Rec after{};
    slips.Get(0, after);
    TSlip_Rec expected = full.Rec();
    StrToFixed(expected.SLIP_NO, 6, QStringLiteral("000121"));
    EXPECT_EQ(picture(after), picture(expected));
    MeisaiList_Delete(after.Meisai_List, 0);
    slips.Put(0, after);
    TSlip_Rec fewer{};
    slips.Get(0, fewer);
    EXPECT_EQ(picture(fewer), picture(after));
    EXPECT_EQ(fewer.Meisai_List->Count(), 2);
    for (TSlip_Rec* s : {&got, &after, &fewer})
        SlipRec_FreeLists(*s);
    slips.Clear();
    EXPECT_EQ(slips.Count(), 0);
}
