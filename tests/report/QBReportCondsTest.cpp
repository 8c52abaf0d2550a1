// Condition records of the period reports: defaults of the initialisers and
// the title, caption and number helpers the condition dialogs share.
#include "report/QBReportConds.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssLabel.h"
#include "platform/vcl/FormatFloat.h"
#include "shell/QBTextUtils.h"
#include "util/ssRound.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

namespace {

// The type is local to this test, so ResetGeppoCondRec can take it only as a template argument; a
// row type handed to it needs members named Dsp, Amount and Name.
struct QbrcRow {
    int Dsp;
    int Amount;
    char16_t Name[17];
};

} // namespace

TEST(QBReportConds, InitialisersSetTheDefaultsAndOpenBounds)
{
    TAPKakekinRec k;
    // Garbage goes in before the initialiser runs, so a forgotten field shows up: its int would
    // read 0x5A5A5A5A, which equals none of the defaults below. The cast to void* keeps compilers
    // from warning about memset on a class type.
    std::memset(static_cast<void*>(&k), 0x5A, sizeof(k));
    InitAPKakekinRec(k);
    EXPECT_EQ(k.YYYYMM, 0);
    EXPECT_TRUE(k.TantoEnabled);
    // An integer code takes -1 as its open bound, so that 0 stays distinct from no limit. Text
    // codes such as StartGoodsCd and CodeEnd mark the open bound with an empty string instead.
    EXPECT_EQ(k.StartTantoCd, -1);
    EXPECT_EQ(k.EndTantoCd, -1);
    EXPECT_EQ(k.StartCstmCd, -1);
    EXPECT_EQ(k.EndCstmCd, -1);
    EXPECT_EQ(k.SortMode, ksmCode);
    EXPECT_TRUE(k.AscendSort);
    EXPECT_EQ(k.RankingStart, 0);
    EXPECT_EQ(k.RankingEnd, 0);
    EXPECT_TRUE(k.KakekinZeroVisible);
    EXPECT_FALSE(k.UchiwakeVisible);
    EXPECT_EQ(k.PrtGyoCount, 0);

    TAPKaishuRec c;
    std::memset(static_cast<void*>(&c), 0x5A, sizeof(c));
    InitAPKaishuRec(c);
    EXPECT_EQ(c.SortMode, kismCode);
    EXPECT_EQ(c.BilDay, 0);
    EXPECT_TRUE(c.TairyuZeroVisible);
    EXPECT_EQ(c.EndCstmCd, -1);

    TAPMikeijyoRec m;
    std::memset(static_cast<void*>(&m), 0x5A, sizeof(m));
    InitAPMikeijyoRec(m);
    EXPECT_EQ(m.SimebiKbn, 1);
    EXPECT_EQ(m.Simebi, 20);
    EXPECT_FALSE(m.TotalOnly);
    EXPECT_TRUE(m.IkkatuOnly);
    EXPECT_EQ(m.StartTokuiCd, -1);
    EXPECT_EQ(m.SortMode, mkjCode);

    TAPToriRec t;
    std::memset(static_cast<void*>(&t), 0x5A, sizeof(t));
    InitAPToriRec(t);
    EXPECT_EQ(t.TrhkKbn, 1);
    EXPECT_EQ(t.Zei, Currency());
    EXPECT_EQ(FixedToStr(t.ZeiNM), QString());
    EXPECT_EQ(t.ZeiIX, -1);

    TAPZaikoRec z;
    std::memset(static_cast<void*>(&z), 0x5A, sizeof(z));
    InitAPZaikoRec(z);
    EXPECT_TRUE(z.GroupEnabled);
    EXPECT_EQ(z.StartGroupCd, -1);
    EXPECT_EQ(FixedToStr(z.StartGoodsCd), QString());
    EXPECT_EQ(z.Jyoken, ekDefault);
    EXPECT_EQ(z.DecimalFormat, dfNone) << "no company open: no decimals";

    TAPNippoRec n;
    std::memset(static_cast<void*>(&n), 0x5A, sizeof(n));
    InitAPNippoRec(n, 101);
    EXPECT_EQ(n.YYYYMMDD, 0);
    EXPECT_FALSE(n.GroupVisible);
    EXPECT_TRUE(n.NoTradeVisible);
    EXPECT_EQ(n.SortMode, nsmCode);
    EXPECT_EQ(FixedToStr(n.CodeEnd), QString());
}

TEST(QBReportConds, MonthlyAndTrendInitialisersKeepTheFieldsTheyDoNotSet)
{
    TAPGeppoRec g{};
    g.LK_YYYYMM = 202604;
    StrToFixed(g.LK_KindName, 40, QStringLiteral("小売"));
    StrToFixed(g.LK_CodeStart, 16, QStringLiteral("100"));
    g.LK_GoodsSeq = 7;
    g.LK_SortMode = gsmTokiArariGaku;
    g.LK_AscendSort = false;
    g.LK_RankingEnd = 30;
    g.LK_PrtSummary = true;
    // LK_YYYYMM, LK_KindName and LK_GoodsSeq must outlive this call, while code bound, sort,
    // ranking and summary flag go back to their defaults. Clearing the whole record here would
    // lose conditions already set.
    InitAPGeppoRecSort(g, 201);
    EXPECT_EQ(g.LK_YYYYMM, 202604);
    EXPECT_EQ(FixedToStr(g.LK_KindName), QStringLiteral("小売"));
    EXPECT_EQ(g.LK_GoodsSeq, 7);
    EXPECT_EQ(FixedToStr(g.LK_CodeStart), QString());
    EXPECT_EQ(g.LK_SortMode, gsmCode);
    EXPECT_TRUE(g.LK_AscendSort);
    EXPECT_EQ(g.LK_RankingEnd, 0);
    EXPECT_FALSE(g.LK_PrtSummary);

    TAPSuiiRec s{};
    StrToFixed(s.LK_CodeEnd2, 16, QStringLiteral("ZZZ"));
    s.LK_AbnormalMore = 50;
    s.LK_TokiZeroDataCheck = true;
    InitAPSuiiRec(s);
    EXPECT_EQ(FixedToStr(s.LK_CodeEnd2), QString());
    EXPECT_EQ(s.LK_AbnormalMore, 0);
    EXPECT_FALSE(s.LK_TokiZeroDataCheck);
    EXPECT_EQ(s.LK_SortMode, ssmCode);

    // The members begin away from their reset values. Dsp goes back to 1, so a plain zero fill of
    // the row would fail here.
    QbrcRow row{5, 900, u"X"};
    ResetGeppoCondRec(row);
    EXPECT_EQ(row.Dsp, 1);
    EXPECT_EQ(row.Amount, 0);
    EXPECT_EQ(FixedToStr(row.Name), QString());
}

TEST(QBReportConds, ModesTitlesAndKeys)
{
    struct Case {
        int mode;
        int titleIndex;
        int group;
        int keyKind;
        const char16_t* title;
        const char16_t* keyName;
    };
    // The hundreds digit picks sales (1) or purchases (2), the last two digits the report: 118 has
    // sub-mode 18 and index 17. The index is not simply sub-mode minus one, since 131 shares index
    // 0 with 101 and 234 gives 3. Where a title joins two keys, the key name is the last of them:
    // 105 is titled 得意先・商品別 and yields 商品.
    const Case cases[] = {
        {101, 0, 0, 1, u"得意先別売上月報", u"得意先"},
        {201, 0, 0, 2, u"仕入先別仕入月報", u"仕入先"},
        {131, 0, 0, 0, u"得意先別売上月報", u"得意先"},
        {234, 3, 1, 6, u"商品別仕入月報", u"商品"},
        {235, 8, 3, 4, u"担当者別仕入月報", u"担当者"},
        {105, 4, 1, 1, u"得意先・商品別売上月報", u"商品"},
        {118, 17, 2, 6, u"商品組別売上月報", u"商品組"},
        {112, 11, 4, 4, u"部門別売上月報", u"部門"},
        {240, 22, 0, 0, u"担当者・仕入先別仕入月報", u"仕入先"},
        {144, 26, 3, 4, u"部門・担当者別売上月報", u"担当者"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(GetGeppoTitleIndex(c.mode), c.titleIndex);
        EXPECT_EQ(GetReportGroup(c.mode), c.group);
        EXPECT_EQ(GetReportKeyKind(c.mode), c.keyKind);
        // Fresh strings for each row matter because the helpers leave their output alone for an
        // unknown mode; a reused string could pass on the text of the row before.
        QString title;
        MakeGeppoTitle(c.mode, title);
        EXPECT_EQ(title, QString::fromUtf16(c.title));
        QString key;
        GetReportKeyName(c.mode, key);
        EXPECT_EQ(key, QString::fromUtf16(c.keyName));
    }
    // Sub-modes outside the table: index 27, other group, titles unchanged.
    EXPECT_EQ(GetGeppoTitleIndex(139), 27);
    EXPECT_EQ(GetReportGroup(139), 6);
    QString keep = QStringLiteral("keep");
    MakeGeppoTitle(139, keep);
    GetReportKeyName(139, keep);
    EXPECT_EQ(keep, QStringLiteral("keep"));

    EXPECT_TRUE(IsSalesMode(199));
    EXPECT_FALSE(IsSalesMode(200));
    EXPECT_EQ(ReportSubMode(234), 34);
    // The answer goes by sub-mode, so sales and purchase modes are treated alike: 35 and 31 are
    // inside, and 36 is the first past the upper end.
    EXPECT_TRUE(IsGeppo2SpecialMode(135));
    EXPECT_TRUE(IsGeppo2SpecialMode(231));
    EXPECT_FALSE(IsGeppo2SpecialMode(136));
}

TEST(QBReportConds, DailyAndTrendTitles)
{
    const std::pair<int, const char16_t*> daily[] = {
        {101, u"得意先別売上日報"}, {201, u"仕入先別仕入日報"}, {103, u"担当者別売上日報"},
        {206, u"商品組別仕入日報"}, {207, u"商品別仕入日報(商品組ごと)"},
    };
    for (const auto& [mode, text] : daily) {
        QString t;
        MakeNippoTitle(mode, t);
        EXPECT_EQ(t, QString::fromUtf16(text)) << mode;
    }
    QString keep = QStringLiteral("keep");
    MakeNippoTitle(108, keep);
    EXPECT_EQ(keep, QStringLiteral("keep"));

    struct Trend {
        int mode;
        bool single;
        const char16_t* title;
    };
    // Sales and gross profit variants of one layout lie 11 apart here: 152 and 163 share 担当者・得意先別,
    // 160 and 171 share 部門別. The flag is true where the title names a single key.
    const Trend trends[] = {
        {151, true, u"得意先別売上推移表"},   {152, false, u"担当者・得意先別売上推移表"},
        {156, false, u"商品組・商品別売上推移表"}, {160, true, u"部門別売上推移表"},
        {163, false, u"担当者・得意先別粗利推移表"}, {171, true, u"部門別粗利推移表"},
    };
    for (const Trend& t : trends) {
        // Starting from the opposite of the expected flag proves that MakeSuiiTitle writes it; a
        // call that left it alone would fail.
        bool single = !t.single;
        QString title;
        MakeSuiiTitle(t.mode, single, title);
        EXPECT_EQ(single, t.single) << t.mode;
        EXPECT_EQ(title, QString::fromUtf16(t.title)) << t.mode;
    }
    EXPECT_EQ(GetSuiiTitleIndex(151), 0);
    EXPECT_EQ(GetSuiiTitleIndex(172), 21);
    EXPECT_EQ(GetSuiiTitleIndex(173), 22);
    EXPECT_EQ(GetTrendKeyKind(164), 1);
    EXPECT_EQ(GetTrendKeyKind(167), 3);
    EXPECT_EQ(GetTrendKeyKind(158), 0);
}

TEST(QBReportConds, SortCaptions)
{
    // One string is reused throughout, so a call must replace the earlier text. Mind the argument
    // order: the monthly helper takes mode then sort, the trend helper sort then mode.
    QString c;
    GetGeppoSortCaption(101, gsmCode, c);
    EXPECT_EQ(c, QStringLiteral("得意先コード順"));
    GetGeppoSortCaption(101, gsmInitial, c);
    EXPECT_EQ(c, QStringLiteral("頭文字順"));
    GetGeppoSortCaption(201, gsmTokiJunGaku, c);
    EXPECT_EQ(c, QStringLiteral("当期純仕入高順"));
    // Groups without initial-letter order shift the list by one.
    GetGeppoSortCaption(118, gsmCode, c);
    EXPECT_EQ(c, QStringLiteral("商品組コード順"));
    // A caption cannot be looked up by the sort value alone: without the initial-letter entry the
    // later captions sit one place earlier, and the unshifted position would return a neighbour's
    // text.
    GetGeppoSortCaption(118, gsmTogetuJunGaku, c);
    EXPECT_EQ(c, QStringLiteral("当月純売上高順"));
    GetGeppoSortCaption(112, gsmTokiArariGaku, c);
    EXPECT_EQ(c, QStringLiteral("当期粗利益額順"));
    GetGeppoSortCaption(218, gsmTokiJunGaku, c);
    EXPECT_EQ(c, QStringLiteral("当期純仕入高順"));

    GetSuiiSortCaption(ssmCode, 152, false, c);
    EXPECT_EQ(c, QStringLiteral("得意先コード順"));
    GetSuiiSortCaption(ssmCode, 158, false, c);
    EXPECT_EQ(c, QStringLiteral("担当者コード順"));
    GetSuiiSortCaption(ssmGaku, 151, true, c);
    EXPECT_EQ(c, QStringLiteral("期間売上高順"));
    GetSuiiSortCaption(ssmArariRitsu, 151, false, c);
    EXPECT_EQ(c, QStringLiteral("当期粗利率順"));
    // The flag chooses the wording of the period: true gives 期間, false gives 期首 for the cumulative
    // ratio and 当期 for the gross profit rate.
    GetSuiiSortCaption(ssmRuikeiHi, 151, true, c);
    EXPECT_EQ(c, QStringLiteral("期間累計比順"));
    GetSuiiSortCaption(ssmRuikeiHi, 151, false, c);
    EXPECT_EQ(c, QStringLiteral("期首累計比順"));
}

TEST(QBReportConds, TextsNumbersAndRanges)
{
    QString t;
    FormatClosingDays(99, 0, 0, t);
    EXPECT_EQ(t, QStringLiteral("末  当 月  末"));
    FormatClosingDays(20, 1, 10, t);
    EXPECT_EQ(t, QStringLiteral("20  翌 月  10"));
    FormatClosingDays(5, 2, 25, t);
    EXPECT_EQ(t, QStringLiteral(" 5 2か月後 25"));

    FormatRatio(0, t, 10, 0);
    EXPECT_EQ(t, QStringLiteral("*"));
    // 1234567 * 100 / 1000 is 123,456.7, nine characters long and too many for a width of 5, so
    // asterisks replace it. The next call passes 0, which sets no limit, and gets the full text.
    FormatRatio(5, t, 1234567, 1000);
    EXPECT_EQ(t, QStringLiteral("****"));
    FormatRatio(0, t, 1234567, 1000);
    EXPECT_EQ(t, QStringLiteral("123,456.7"));
    FormatRatio(0, t, 1, 8); // 12.5 exactly
    EXPECT_EQ(t, QStringLiteral("12.5"));
    FormatRatio(0, t, -1, 16); // -6.25 rounds away from zero
    EXPECT_EQ(t, QStringLiteral("-6.3"));

    // Four-decimal fixed point in a Currency: 12.3456 is held as 123456.
    const Currency q(123456);
    // The surplus digits are cut, not rounded: 12.3456 gives 12.34, where rounding would give
    // 12.35.
    FormatByDecimals(2, q, t);
    EXPECT_EQ(t, QStringLiteral("12.34"));
    FormatByDecimals(0, Currency(-123456), t);
    EXPECT_EQ(t, QStringLiteral("-12"));
    FormatByDecimals(5, q, t);
    EXPECT_EQ(t, QString());
    // This one rounds, unlike FormatByDecimals: 12345.6789 becomes 12,345.7.
    FormatCurrency1Dec(Currency(123456789), t);
    EXPECT_EQ(t, QStringLiteral("12,345.7"));
    FormatCurrencyComma(Currency(1234567), t);
    EXPECT_EQ(t, QStringLiteral("1,234,567"));

    JoinWithSpace(QStringLiteral("A"), QStringLiteral("B"), t);
    EXPECT_EQ(t, QStringLiteral("A B"));
    IndentText(QStringLiteral("A"), t);
    EXPECT_EQ(t, QStringLiteral("  A"));
    JoinWithLineBreak(QStringLiteral("A"), QStringLiteral("B"), t);
    EXPECT_EQ(t, QStringLiteral("A\r\nB"));

    struct R {
        const char* s;
        const char* e;
        bool numeric;
        bool ok;
    };
    // Numbers and text order differently: 10 to 9 is reversed as numbers but in order as text,
    // where 1 sorts before 9. An empty start or end leaves that side open and passes. The text abc
    // is accepted before 0 even in a numeric comparison.
    const R ranges[] = {
        {"10", "9", true, false}, {"10", "9", false, true}, {"", "9", true, true},
        {"5", "", false, true},   {"abc", "0", true, true}, {"B", "A", false, false},
    };
    for (const R& r : ranges)
        EXPECT_EQ(IsRangeInOrder(QString::fromLatin1(r.s), QString::fromLatin1(r.e), r.numeric), r.ok)
            << r.s << " " << r.e << " " << r.numeric;

    // A failed lookup empties the name, so the text of an earlier code does not stay behind. The
    // title helpers do the opposite and keep the text.
    QString name = QStringLiteral("old");
    EXPECT_FALSE(GetTantoNameOrClear(1, name, true)) << "no company open: not found";
    EXPECT_EQ(name, QString());
}

// The grouped fixed-point texts are written from their integers: each must
// read as FormatFloat writes the same value as a double, or be left to it.
TEST(QBReportConds, GroupedFixedTextsMatchFormatFloat)
{
    struct Case {
        std::int64_t Scaled;
        int Scale, Decimals;
        const char* Text; // null: left to FormatFloat
    };
    // Fifteen digits are accepted, sixteen refused: 999999999999999 at scale 4 rounds up to
    // 100,000,000,000, while one more is left to FormatFloat. The carry may lengthen the text, as
    // 999999.5 gives 1,000,000.
    const Case cases[] = {
        {0, 4, 0, "0"},
        {12345670000, 4, 0, "1,234,567"},
        {-12345670000, 4, 0, "-1,234,567"},
        {5000, 4, 0, "1"},      // half a unit away from zero
        {-5000, 4, 0, "-1"},
        {4999, 4, 0, "0"},
        {-4999, 4, 0, nullptr}, // rounds to a negative zero
        {9999995000, 4, 0, "1,000,000"},
        {123456, 4, 1, "12.3"},
        {123450, 4, 1, "12.3"}, // 12.345: the digit after the kept one decides
        {123500, 4, 1, "12.4"},
        {-123500, 4, 1, "-12.4"},
        {5, 1, 1, "0.5"},
        {1234567, 1, 1, "123,456.7"},
        {999999999999999, 4, 0, "100,000,000,000"},
        {1000000000000000, 4, 0, nullptr},
    };
    for (const Case& c : cases) {
        const QString t = FormatGroupedFixed(c.Scaled, c.Scale, c.Decimals);
        // The check is isNull, not isEmpty: in Qt the two differ, and the null string is the sign
        // that the value was not formatted.
        if (!c.Text) {
            EXPECT_TRUE(t.isNull()) << c.Scaled;
            continue;
        }
        EXPECT_EQ(t, QString::fromLatin1(c.Text)) << c.Scaled;
        const QString pattern = c.Decimals == 0 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.") + QString(c.Decimals, u'0');
        EXPECT_EQ(t, FormatFloat(pattern, static_cast<double>(c.Scaled) / std::pow(10.0, c.Scale))) << c.Scaled;
    }
    // A sweep over amounts and ratios of every length and sign.
    std::uint64_t seed = 1;
    for (int i = 0; i < 2000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const auto x = static_cast<std::int64_t>(seed >> 17);
        // The modulus grows from 2 to 2^47 and starts again, which covers short and long numbers.
        // Since 47 is odd, a given length meets both signs over the run. The size stays under
        // 2^47, about 1.4e14, within the fifteen digits tried above.
        const std::int64_t raw = (x % (std::int64_t(1) << (i % 47 + 1))) * (i % 2 ? -1 : 1);
        QString t;
        FormatCurrencyComma(Currency::FromRaw(raw), t);
        EXPECT_EQ(t, FormatFloat(QStringLiteral("#,##0"), Currency::FromRaw(raw).ToDouble())) << raw;
        FormatRatio(0, t, static_cast<double>(raw), 97.0);
        EXPECT_EQ(t, FormatFloat(QStringLiteral("#,##0.0"), RoundOff(-2, static_cast<double>(raw) * 100.0 / 97.0)))
            << raw;
    }
}

TEST(QBReportConds, PickersWriteTheCodeOnlyWhenChosen)
{
    TssEdit edit;
    edit.SetText(QStringLiteral("12"));
    QString seenClass;
    QString seenCode;
    int answer = 3;
    QBReportCondsPickList = [&](const QString& ListClass, TComponent*, QString& Code) {
        seenClass = ListClass;
        seenCode = Code;
        // The code is overwritten whatever the answer, so the edit must be guarded by the returned
        // value and not by whether Code changed.
        Code = QStringLiteral("345");
        return answer;
    };
    EXPECT_EQ(PickCstmCodeToEdit(&edit, false, nullptr), 3);
    EXPECT_EQ(seenClass, QStringLiteral("TFMQBSLSIIRE"));
    EXPECT_EQ(seenCode, QStringLiteral("12"));
    EXPECT_EQ(edit.Text(), QStringLiteral("12")) << "closed without a choice";
    answer = 13;
    EXPECT_EQ(PickCstmCodeToEdit(&edit, true, nullptr), 13);
    EXPECT_EQ(seenClass, QStringLiteral("TFMQBSLTOKU"));
    EXPECT_EQ(edit.Text(), QStringLiteral("345"));
    EXPECT_EQ(PickGoodsGrCodeToEdit(&edit, nullptr), 13);
    EXPECT_EQ(seenClass, QStringLiteral("TFMQBWNGOODSGR"));
    // The hook is global and its lambda refers to locals of this test, so it must be removed
    // before they go out of scope. Without a hook PickTantoCodeToEdit returns 0.
    QBReportCondsPickList = nullptr;
    EXPECT_EQ(PickTantoCodeToEdit(&edit, nullptr), 0);
}

TEST(QBReportConds, GreyingAndPanelLayouts)
{
    // Children are made with plain new and handed to their parent widget, which deletes them, so
    // box alone needs an owner.
    auto box = std::make_unique<TssPanel>();
    auto* edit = new TssEdit(nullptr, box.get());
    edit->SetText(QStringLiteral("100"));
    auto* inner = new TssPanel(nullptr, box.get());
    inner->SetCaption(QStringLiteral("名称"));
    auto* innerEdit = new TssEdit(nullptr, inner);
    innerEdit->SetText(QStringLiteral("x"));
    auto* button = new TssButton(nullptr, box.get());
    DisableGroupBoxInputs(box.get());
    EXPECT_EQ(edit->Text(), QString());
    EXPECT_EQ(edit->Color(), 0x00EEEEEE);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_EQ(inner->Caption(), QString());
    EXPECT_EQ(innerEdit->Text(), QString()) << "panels are treated recursively";
    EXPECT_FALSE(inner->isEnabled());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(box->isEnabled());

    TPanel code;
    TPanel name;
    // The third argument is the key kind. Kind 3 has a wide code panel: it starts at 4, is 160
    // wide, and a gap of 3 puts the name at 167.
    SetKeyPanelWidths(&code, &name, 3);
    EXPECT_EQ(code.x(), 4);
    EXPECT_EQ(code.width(), 160);
    EXPECT_EQ(code.Alignment, TAlignment::taLeftJustify);
    EXPECT_EQ(name.x(), 167);
    EXPECT_EQ(name.width(), 370);
    SetKeyPanelWidths(&code, &name, 4);
    EXPECT_EQ(code.width(), 40);
    EXPECT_EQ(name.width(), 347);
    EXPECT_EQ(code.Alignment, TAlignment::taCenter);

    auto range = std::make_unique<TPanel>();
    auto* from = new TssEdit(nullptr, range.get());
    auto* namePanel = new TPanel(nullptr, range.get());
    auto* pick = new TssButton(nullptr, range.get());
    // The edit, the name panel and the button are found through the range panel and not passed in.
    // Switching the kind on the same panel must replace the earlier settings: 16 characters here,
    // three digits for kind 5.
    SetCodeRangePanelKind(range.get(), 3);
    EXPECT_EQ(from->width(), 160);
    EXPECT_EQ(from->InputMode(), imX_Hankaku);
    EXPECT_EQ(from->MaxLenMoji(), 16);
    EXPECT_FALSE(from->NumSpaceOK());
    EXPECT_EQ(namePanel->x(), 167);
    EXPECT_EQ(pick->x(), 474);
    SetCodeRangePanelKind(range.get(), 5);
    EXPECT_EQ(from->width(), 40);
    EXPECT_EQ(from->InputMode(), imNumeric);
    EXPECT_EQ(from->MaxLenSeisu(), 3);
    // A code written through AsString stays, in either numeric layout.
    from->SetAsString(QStringLiteral("123"));
    EXPECT_EQ(from->Text(), QStringLiteral("123"));
    SetCodeRangePanelKind(range.get(), 0);
    from->SetAsString(QStringLiteral("123456"));
    EXPECT_EQ(from->Text(), QStringLiteral("123456"));
    SetCodeRangePanelKind(range.get(), 5);
    EXPECT_EQ(from->NumFormat(), QStringLiteral("000"));
    EXPECT_TRUE(from->NumSpaceOK());
    EXPECT_EQ(namePanel->width(), 241);
    EXPECT_EQ(pick->x(), 298);
}
