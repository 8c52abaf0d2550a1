// The fixed delivery-note form: its texts, its copies and sheets, the pages
// of a long note, and what a printed note's PDF shows.
#include "core/TDMQB_MASTER.h"
#include "support/OverlayColourCalls.h"
#include "documents/NohinFixture.h"
#include "documents/QBDLGNowPrinting.h"
#include "documents/QBMkDataDom.h"
#include "documents/QBOverlayFrame.h"
#include "documents/QBPRNOHIN.h"
#include "documents/invoices/QBPR_021.h"
#include "report/ssqrpreview.h"
#include "shell/QBPrintState.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(NohinTexts, FieldsArePaddedAsTheFormAsks)
{
    EXPECT_EQ(TFMQBPRNOHIN::PageText(1, 2), QStringLiteral("( 1/ 2)"));
    EXPECT_EQ(TFMQBPRNOHIN::PageText(10, 12), QStringLiteral("(10/12)"));
    EXPECT_EQ(TFMQBPRNOHIN::FormatGak(Currency(1234567)), QStringLiteral("1,234,567"));
    EXPECT_EQ(TFMQBPRNOHIN::FormatGak(Currency(-10000)), QStringLiteral("-10,000"));
    EXPECT_EQ(TFMQBPRNOHIN::FormatGak(Currency(0)), QStringLiteral("0"));
    EXPECT_EQ(TFMQBPRNOHIN::GoodsCodeText(QStringLiteral("A1"), true), QStringLiteral("A1       "));
    EXPECT_EQ(TFMQBPRNOHIN::GoodsCodeText(QStringLiteral("A1"), false), QStringLiteral("(A1              )"));
    EXPECT_EQ(TFMQBPRNOHIN::GoodsCodeText(QString(), false), QString());
    EXPECT_EQ(TFMQBPRNOHIN::RateText(Currency(800)), QStringLiteral("消費税率: 8.0％"));
    EXPECT_EQ(TFMQBPRNOHIN::RateText(Currency(1000)), QStringLiteral("消費税率:10.0％"));
    EXPECT_EQ(TFMQBPRNOHIN::SotoTotalText(Currency(12000)), QStringLiteral("外税品計       12,000円"));
}

TEST(NohinTexts, CopiesOfEachSet)
{
    TNohin_Denpyo D;
    D.Denpyo_Title1 = QStringLiteral("T1");
    D.Denpyo_Title2 = QStringLiteral("T2");
    D.Denpyo_Title3 = QStringLiteral("T3");
    D.Denpyo_Title4 = QStringLiteral("T4");
    struct TCase {
        int Set;
        bool Reprint;
        QStringList Kinds;
        QStringList Titles;
    };
    const QList<TCase> cases = {
        {1, false, {u"納 品 書"_qs, u"受 領 書"_qs, u"納 品 書（控）"_qs, u"請 求 明 細 書"_qs}, {"T1", "T2", "T3", "T4"}},
        {2, false, {u"納 品 書"_qs, u"納 品 書（控）"_qs}, {"T1", "T2"}},
        {3, false, {u"納 品 書"_qs, u"受 領 書"_qs}, {"T1", "T2"}},
        {4, false, {}, {}},
        {1, true, {u"納 品 書（控）"_qs}, {u"T1（控）"_qs}},
    };
    for (const TCase& c : cases) {
        D.Knd_Dlv_Set = c.Set;
        D.Is_DenTyo = c.Reprint;
        const QStringList kinds = TFMQBPRNOHIN::CopyKinds(D);
        EXPECT_EQ(kinds, c.Kinds) << c.Set;
        QStringList titles;
        for (const QString& k : kinds)
            titles << TFMQBPRNOHIN::NohinTitle(D, k);
        EXPECT_EQ(titles, c.Titles) << c.Set;
    }
}

TEST(NohinTexts, PagesMakeRoomForTheTaxLine)
{
    TNohin_Denpyo D;
    D.D_MeisaiList = std::make_shared<TNohin_MeisaiList>(12);
    D.Knd_Cmtx_Shift = 1;
    D.Is_Nohinji_Ari = 1;
    EXPECT_EQ(TFMQBPRNOHIN::PageCount(D, 10), 2);
    D.D_MeisaiList->resize(10);
    EXPECT_EQ(TFMQBPRNOHIN::PageCount(D, 10), 2); // the tax line alone on page 2
    D.Is_Nohinji_Ari = 0;
    EXPECT_EQ(TFMQBPRNOHIN::PageCount(D, 10), 1);
    D.D_MeisaiList->clear();
    EXPECT_EQ(TFMQBPRNOHIN::PageCount(D, 5), 1);
    EXPECT_EQ(TFMQBPRNOHIN::SlotsFor(1), 5);
    EXPECT_EQ(TFMQBPRNOHIN::SlotsFor(2), 8);
    EXPECT_EQ(TFMQBPRNOHIN::SlotsFor(3), 10);
}

class NohinPrint : public NohinFixture {
protected:
    // The note of slip UR0001 as the module builds it (no printing).
    TNohin_Denpyo Note(int Lines, int Set, int GyoSu)
    {
        Exec(QStringLiteral("UPDATE QB_DVSTYLE SET KND_DLV_SET = :S, KND_GYO_SU = :G, JISYA_NM1 = '自社商店', "
                            "JISYA_PHONENO = '03-0000-0000', IS_PRT_SHOKEI = 1, CMTX_TITLE = '消費税額'"),
             {Set, GyoSu});
        AddSlip(QStringLiteral("UR0001"), 11, 1, Lines);
        PrintDialogAnswer = 3;
        TDMQBSTNOHIN M;
        EXPECT_TRUE(M.MakeDenpyoData(QStringLiteral("UR0001")));
        return M.List_Denpyo[0].at(0);
    }
    // Prints L into the test's PDF without the engine's progress; the
    // report, for what it placed, and its answer in Result.
    std::unique_ptr<TFMQBPRNOHIN> Printed(const TNohin_DenpyoList& L, const TPRT_INFO& P, Word& Result)
    {
        BeginPdf();
        std::unique_ptr<TFMQBPRNOHIN> R(TFMQBPR_001::Create<TFMQBPRNOHIN>(nullptr));
        R->Dont_ShowProgress();
        Result = R->Execute(false, L, nullptr, P);
        EndPdfOutputState();
        return R;
    }
    Word Print(const TNohin_DenpyoList& L, int Overlay = 1)
    {
        TPRT_INFO P;
        P.Is_Prt_Overlay = Overlay;
        Word w = 0;
        Printed(L, P, w);
        return w;
    }
    static QString RawText(const QString& Pdf, int Page)
    {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/pdftotext"),
                {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(Page), QStringLiteral("-l"),
                 QString::number(Page), Pdf, QStringLiteral("-")});
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(NohinPrint, SheetsOfEachSet)
{
    struct TCase {
        int Set;
        int Sheets;
    };
    const TNohin_Denpyo base = Note(2, 1, 1);
    for (const TCase c : {TCase{1, 2}, TCase{2, 1}, TCase{3, 1}}) {
        TNohin_Denpyo D = base;
        D.Knd_Dlv_Set = c.Set;
        ASSERT_EQ(Print({D}), 13) << c.Set;
        EXPECT_EQ(TestPdfPages(PdfPath), c.Sheets) << c.Set;
    }
    // A note of a set with no copies prints nothing.
    TNohin_Denpyo D = base;
    D.Knd_Dlv_Set = 9;
    EXPECT_EQ(Print({D}), 3);
    EXPECT_EQ(Print({}), 3);
}

TEST_F(NohinPrint, ALongNoteContinuesWithTheTaxLineOnItsLastPage)
{
    // 12 lines on the 10-line form, tax at delivery: two pages, each in two
    // copies ("納 品 書" above "納 品 書（控）").
    const TNohin_Denpyo D = Note(12, 2, 3);
    ASSERT_EQ(Print({D}), 13);
    ASSERT_EQ(TestPdfPages(PdfPath), 2);
    const QString p1 = RawText(PdfPath, 1);
    const QString p2 = RawText(PdfPath, 2);
    EXPECT_TRUE(p1.contains(QStringLiteral("（次頁に続きます）"))) << p1.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("( 1/ 2)")));
    EXPECT_TRUE(p1.contains(QStringLiteral("商品10")));
    EXPECT_FALSE(p1.contains(QStringLiteral("商品11")));
    EXPECT_FALSE(p1.contains(QStringLiteral("消費税額")));
    EXPECT_TRUE(p2.contains(QStringLiteral("( 2/ 2)")));
    EXPECT_TRUE(p2.contains(QStringLiteral("商品12")));
    // The tax line follows line 12 with the tax and the total of the
    // tax-exclusive goods of all pages (12 x 3,000).
    EXPECT_TRUE(p2.contains(QStringLiteral("消費税額"))) << p2.toStdString();
    EXPECT_TRUE(p2.contains(QStringLiteral("3,600")));
    EXPECT_TRUE(p2.contains(QStringLiteral("外税品計"))) << p2.toStdString();
    EXPECT_TRUE(p2.contains(QStringLiteral("36,000円")));
    EXPECT_TRUE(p2.contains(QStringLiteral("39,600"))); // the slip total
    EXPECT_FALSE(p2.contains(QStringLiteral("（次頁に続きます）")));
}

// The addressee's telephone prints as "TEL:" and the number, the postal
// code with the mark in front, whenever the style asks for them: a
// customer without a number or code still gets the caption and the mark.
TEST_F(NohinPrint, TelephoneCaptionAndPostalMarkFollowTheStyleOnly)
{
    const TNohin_Denpyo base = Note(1, 2, 1);
    const struct {
        int PhonNo, Post;
        int Tel, Mark; // on the sheet: two copies, own telephone "TEL:" on each
    } cases[] = {{1, 1, 4, 2}, {0, 1, 2, 2}, {1, 0, 4, 0}, {0, 0, 2, 0}};
    for (const auto& c : cases) {
        TNohin_Denpyo D = base;
        D.Cstm_TelNo.clear();
        D.Cstm_PostNo.clear();
        D.Is_Prt_PhonNo = c.PhonNo;
        D.Is_Prt_Post = c.Post;
        ASSERT_EQ(Print({D}), 13);
        const QString t = RawText(PdfPath, 1);
        EXPECT_EQ(t.count(QStringLiteral("TEL:")), c.Tel) << c.PhonNo << c.Post << t.toStdString();
        EXPECT_EQ(t.count(QStringLiteral("〒")), c.Mark) << c.PhonNo << c.Post;
    }
}

// The tax-kind mark stands beside a printed unit price only: a line
// without a unit price prints no mark.
TEST_F(NohinPrint, TheTaxKindMarkNeedsAPrintedUnitPrice)
{
    TNohin_Denpyo D = Note(1, 2, 1);
    D.Is_Prt_Uti_Soto = 1;
    D.Knd_Suryo_Pos = 2;
    D.Is_Prt_Shokei = 0;
    D.Is_Nohinji_Ari = 0;
    D.D_MeisaiList = std::make_shared<TNohin_MeisaiList>(D.Lines());
    ASSERT_EQ(D.Lines().size(), 1u);
    const struct {
        double Price;
        int Marks; // one per copy
    } cases[] = {{10000000, 2}, {0, 0}};
    for (const auto& c : cases) {
        (*D.D_MeisaiList)[0].Trd_Prc1 = Currency(c.Price);
        ASSERT_EQ(Print({D}), 13);
        const QString t = RawText(PdfPath, 1);
        EXPECT_EQ(t.count(QStringLiteral("外税")), c.Marks) << c.Price << t.toStdString();
    }
}

TEST_F(NohinPrint, TheReceiptCopyShowsNoPricesButTheRemark)
{
    const TNohin_Denpyo D = Note(1, 3, 1);
    ASSERT_EQ(Print({D}), 13);
    const QString t = RawText(PdfPath, 1).remove(QLatin1Char(' ')).remove(QChar(0x3000));
    // "納 品 書" above with prices and total, "受 領 書" below without.
    EXPECT_EQ(t.count(QStringLiteral("3,300")), 1) << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("受領印")), 1) << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("自社便で配送")), 2);
}

TEST_F(NohinPrint, ThePdfReadsAsTheKanjiPrinted)
{
    // No normalisation: the text map gives 自 and 月, not their radicals.
    const TNohin_Denpyo D = Note(1, 2, 1);
    ASSERT_EQ(Print({D}), 13);
    const QString t = RawText(PdfPath, 1);
    EXPECT_TRUE(t.contains(QStringLiteral("自社"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("月末"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QChar(0x2F83))); // KANGXI RADICAL SELF
    EXPECT_FALSE(t.contains(QChar(0x2F49))); // KANGXI RADICAL MOON
}

TEST_F(NohinPrint, CustomerLinesAndTotalsStandInTheirPlaces)
{
    const TNohin_Denpyo D = Note(2, 2, 1);
    ASSERT_EQ(Print({D}), 13);
    const QString png = FDir.filePath(QStringLiteral("note"));
    ASSERT_TRUE(RenderTestPdfPage(PdfPath, 1, png));
    // Where the texts stand: pdftotext -bbox gives their boxes in points.
    QProcess p;
    p.start(QStringLiteral("/usr/bin/pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                                   QStringLiteral("-l"), QStringLiteral("1"), PdfPath, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    auto where = [&html](const QString& Word, double& X, double& Y) {
        const QRegularExpression re(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>%1</word>")
                                        .arg(QRegularExpression::escape(Word)));
        const auto m = re.match(html);
        if (!m.hasMatch())
            return false;
        X = m.captured(1).toDouble() * 25.4 / 72;
        Y = m.captured(2).toDouble() * 25.4 / 72;
        return true;
    };
    double x = 0, y = 0;
    // The customer's name at 26.2 mm, 41.0 mm of the upper copy.
    ASSERT_TRUE(where(QStringLiteral("月末商事"), x, y)) << html.left(2000).toStdString();
    EXPECT_NEAR(x, 26.2, 1.5);
    EXPECT_NEAR(y, 41.0, 2.0);
    // The first line in the first slot (name row 74.3 + 1.3).
    ASSERT_TRUE(where(QStringLiteral("商品1"), x, y));
    EXPECT_NEAR(x, 26.7, 1.5);
    EXPECT_NEAR(y, 75.6, 2.0);
    // The total right of "合　計", in the footer (127.3 + 4.0), right edge at
    // 159.3 mm.
    ASSERT_TRUE(where(QStringLiteral("6,600"), x, y));
    EXPECT_NEAR(y, 131.3, 2.0);
    EXPECT_LT(x, 159.3);
    EXPECT_GT(x, 145.0);
    // The lower copy is the same 148.2 mm further down.
    const int first = html.indexOf(QStringLiteral(">月末商事<"));
    const int second = html.indexOf(QStringLiteral(">月末商事<"), first + 1);
    EXPECT_GT(second, first);
}

// On plain paper the form's rules print with the note: every column heading
// is named and no text of the headings, lines or totals touches a rule.
TEST_F(NohinPrint, PlainPaperKeepsEveryTextBetweenTheColumnRules)
{
    Exec(QStringLiteral("UPDATE QB_DVSTYLE SET IS_PRT_MEISAI_CMTX = 1, IS_PRT_GOODS_CD = 1"));
    const TNohin_Denpyo D = Note(2, 2, 1);
    ASSERT_EQ(Print({D}, 1), 13);
    ASSERT_TRUE(RenderTestPdfPage(PdfPath, 1, FDir.filePath(QStringLiteral("plain"))));
    const QString t = RawText(PdfPath, 1).remove(QLatin1Char(' ')).remove(QChar(0x3000));
    for (const char16_t* heading : {u"区分", u"品名・規格", u"数量", u"単位", u"単価", u"金額", u"備考"})
        EXPECT_TRUE(t.contains(QString::fromUtf16(heading))) << QString::fromUtf16(heading).toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("商品1")));
    EXPECT_FALSE(TestPdfWords(PdfPath, 1).isEmpty());
    const QStringList crossed = TestPdfWordsOnRules(PdfPath, 1);
    EXPECT_TRUE(crossed.isEmpty()) << crossed.join(QLatin1Char('\n')).toStdString();
}

TEST_F(NohinPrint, PrePrintedPaperMovesThePrintByTheOffset)
{
    const TNohin_Denpyo D = Note(1, 2, 1);
    TPRT_INFO P;
    P.Is_Prt_Overlay = 0;
    P.Position_X = 30;
    P.Position_Y = 20;
    BeginPdf();
    {
        std::unique_ptr<TFMQBPRNOHIN> R(TFMQBPR_001::Create<TFMQBPRNOHIN>(nullptr));
        ASSERT_EQ(R->Execute(false, {D}, nullptr, P), 13);
    }
    EndPdfOutputState();
    QProcess p;
    p.start(QStringLiteral("/usr/bin/pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                                   QStringLiteral("-l"), QStringLiteral("1"), PdfPath, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    const auto m = QRegularExpression(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>月末商事</word>"))
                       .match(html);
    ASSERT_TRUE(m.hasMatch());
    EXPECT_NEAR(m.captured(1).toDouble() * 25.4 / 72, 26.2 + 3.0, 1.5);
    EXPECT_NEAR(m.captured(2).toDouble() * 25.4 / 72, 41.0 + 2.0, 2.0);
}

// A vertical stretch on pre-printed paper scales the whole printed area:
// the upper copy's texts move down a little, the lower copy's by the
// stretch of the upper copy page as well.
TEST_F(NohinPrint, TheVerticalStretchScalesBothCopyPagesOfTheSheet)
{
    const TNohin_Denpyo D = Note(1, 2, 1);
    auto tops = [this, &D](int StretchV) {
        TPRT_INFO P;
        P.Is_Prt_Overlay = 0;
        P.Stretch_V = StretchV;
        Word w = 0;
        Printed({D}, P, w);
        EXPECT_EQ(w, 13);
        EXPECT_EQ(TestPdfPages(PdfPath), 1);
        QList<double> y;
        for (const TTestPdfWord& W : TestPdfWords(PdfPath, 1))
            if (W.Text == QStringLiteral("月末商事"))
                y << W.Box.top() * 25.4 / 100;
        std::sort(y.begin(), y.end());
        return y;
    };
    const QList<double> plain = tops(0);
    const QList<double> stretched = tops(50); // 5 mm over the sheet's 296.4 mm
    ASSERT_EQ(plain.size(), 2);
    ASSERT_EQ(stretched.size(), 2);
    const double scale = 1.0 + 5.0 / 296.4;
    const struct {
        const char* Copy;
        double Y; // mm on the sheet, unstretched
    } cases[] = {{"upper", plain[0]}, {"lower", plain[1]}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].Copy);
        // The page's top margin stays; everything under it scales.
        const double expected = 5.0 + (cases[i].Y - 5.0) * scale;
        EXPECT_NEAR(stretched[i], expected, 0.3);
    }
}

// The page's margins are 5 mm: the labels stand that far in from the
// sheet's corner, the column rules and the document-number box where the
// pre-printed sheet has them, in both halves of the sheet.
TEST_F(NohinPrint, EveryItemStandsInItsPlaceFromTheSheetsCorner)
{
    TNohin_Denpyo D = Note(1, 2, 1); // "納 品 書" above, "納 品 書（控）" below
    D.Is_Prt_Shohyo = 1;             // the number box on the kept copy
    ASSERT_EQ(Print({D}, 0), 13);    // pre-printed paper: only the form's lines
    ASSERT_EQ(TestPdfPages(PdfPath), 1);
    const QList<TTestPdfWord> words = TestPdfWords(PdfPath, 1);
    const double mm = 25.4 / 100; // the words' boxes are in pixels at 100 dpi
    const struct {
        const char16_t* Word;
        double X, Y; // top-left corner of the word's label on the sheet
    } texts[] = {
        {u"月末商事", 26.2, 41.0},          // addressee's name, upper copy
        {u"月末商事", 26.2, 41.0 + 148.2},  // and the lower copy
        {u"区", 16.6, 69.0},                // the heading "区 分"
        {u"単", 112.7, 69.0},               // the heading "単 位"
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(QString::fromUtf16(t.Word).toStdString() + " at " + std::to_string(t.Y));
        const auto w = std::find_if(words.begin(), words.end(), [&t, mm](const TTestPdfWord& W) {
            return W.Text == QString::fromUtf16(t.Word) && std::abs(W.Box.top() * mm - t.Y) < 5.0;
        });
        ASSERT_NE(w, words.end());
        EXPECT_NEAR(w->Box.left() * mm, t.X, 0.5);
        EXPECT_NEAR(w->Box.top() * mm, t.Y, 0.5);
    }
    const QList<TTestPdfRule> rules = TestPdfVerticalRules(PdfPath, 1, 5.0);
    const struct {
        double X, Top, Length;
    } lines[] = {
        // Column rules 1, 3 to 7 of the upper half (rule 2 only with the
        // nine-digit goods code) and of the lower half, the number box's
        // two sides below.
        {26.2, 67.7, 60.1},  {93.1, 67.7, 60.1},  {111.7, 67.7, 60.1}, {122.2, 67.7, 67.2},
        {141.3, 67.7, 67.2}, {159.8, 67.7, 67.2}, {26.2, 215.9, 59.8}, {93.1, 215.9, 59.8},
        {111.7, 215.9, 59.8}, {122.2, 215.9, 67.7}, {141.3, 215.9, 67.7}, {159.8, 215.9, 67.7},
        {159.8, 284.7, 6.1}, {159.8 + 32.5, 284.7, 6.1},
    };
    for (const auto& l : lines) {
        SCOPED_TRACE(testing::Message() << "rule at " << l.X << ", " << l.Top);
        const auto r = std::find_if(rules.begin(), rules.end(), [&l](const TTestPdfRule& R) {
            return std::abs(R.X - l.X) < 2.0 && std::abs(R.Top - l.Top) < 2.0;
        });
        ASSERT_NE(r, rules.end());
        EXPECT_NEAR(r->X, l.X, 0.5);
        EXPECT_NEAR(r->Top, l.Top, 0.5);
        EXPECT_NEAR(r->Bottom - r->Top, l.Length, 0.5);
    }
}

// The vertical lines painted on a page, in millimetres from the sheet's
// corner: a paint device of the A4 sheet a pixel a tenth of a millimetre.
class TPaintedRules : public QPaintDevice {
public:
    struct TRule {
        double X, Top, Length;
    };
    const std::vector<TRule>& Rules() const { return FEngine.Rules; }
    QPaintEngine* paintEngine() const override { return &FEngine; }

protected:
    int metric(PaintDeviceMetric M) const override
    {
        switch (M) {
        case PdmWidth: return 2100;
        case PdmHeight: return 2970;
        case PdmWidthMM: return 210;
        case PdmHeightMM: return 297;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 254;
        case PdmDepth: return 32;
        case PdmNumColors: return 1 << 24;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    struct TEngine : QPaintEngine {
        std::vector<TRule> Rules;
        QTransform Transform;
        TEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& State) override
        {
            if (State.state() & QPaintEngine::DirtyTransform)
                Transform = State.transform();
        }
        void drawLines(const QLineF* Lines, int Count) override
        {
            for (int i = 0; i < Count; ++i) {
                const QLineF l = Transform.map(Lines[i]);
                if (std::abs(l.dx()) < 1.0 && std::abs(l.dy()) >= 50.0)
                    Rules.push_back({l.x1() / 10, std::min(l.y1(), l.y2()) / 10, std::abs(l.dy()) / 10});
            }
        }
        void drawLines(const QLine* Lines, int Count) override
        {
            for (int i = 0; i < Count; ++i) {
                const QLineF l(Lines[i]);
                drawLines(&l, 1);
            }
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawRects(const QRectF*, int) override {}
        void drawRects(const QRect*, int) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF&, const QTextItem&) override {}
        Type type() const override { return QPaintEngine::User; }
    };
    mutable TEngine FEngine;
};

// Every sheet shows the column rules of both its halves once: a sheet
// whose lower half holds no copy page still has that half's rules (the
// drawing of the sheet frames the table there), and a sheet of two copy
// pages has no rule drawn twice. Read from the preview's pages.
TEST_F(NohinPrint, EverySheetShowsTheColumnRulesOfBothHalvesOnce)
{
    TNohin_Denpyo D = Note(1, 2, 1);
    D.Is_DenTyo = true; // a reprint: one copy page a note
    D.Goods_Cd_Keta = 9; // with the goods-code column, all seven rules
    D.Is_Prt_Goods_Cd = 1;
    const double xs[7] = {26.2, 41.3, 93.1, 111.7, 122.2, 141.3, 159.8};
    const struct {
        const char* Name;
        int Notes, Sheets;
    } cases[] = {
        {"one copy page", 1, 1},
        {"two copy pages", 2, 1},
        {"three copy pages", 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TFMQBPRNOHIN> R(TFMQBPR_001::Create<TFMQBPRNOHIN>(nullptr));
        R->Dont_ShowProgress();
        TPRT_INFO P;
        P.Is_Prt_Overlay = 1;
        std::vector<std::unique_ptr<TMetafile>> pages;
        TssQRPreview pv;
        QTimer t;
        QObject::connect(&t, &QTimer::timeout, [&] {
            if (!pv.QRPrinter() || pv.QRPrinter()->Status() != mpFinished)
                return;
            for (int n = 1; n <= pv.QRPrinter()->PageCount(); ++n)
                pages.push_back(pv.QRPrinter()->GetPage(n));
            pv.SetQRPrinter(nullptr);
        });
        t.start(20);
        {
            TPreviewMark preview;
            R->Execute(false, TNohin_DenpyoList(std::size_t(c.Notes), D), &pv, P);
        }
        t.stop();
        ASSERT_EQ(int(pages.size()), c.Sheets);
        for (int sheet = 0; sheet < c.Sheets; ++sheet) {
            ASSERT_TRUE(pages[std::size_t(sheet)]);
            TPaintedRules painted;
            {
                QPainter p(&painted);
                pages[std::size_t(sheet)]->StretchDraw(p, QRectF(0, 0, 2100, 2970));
            }
            const struct {
                const char* Half;
                double Top;
                double Length[7];
            } halves[] = {
                {"upper", 67.7, {60.1, 60.1, 60.1, 60.1, 67.2, 67.2, 67.2}},
                {"lower", 215.9, {59.8, 59.8, 59.8, 59.8, 67.7, 67.7, 67.7}},
            };
            for (const auto& h : halves)
                for (int i = 0; i < 7; ++i) {
                    SCOPED_TRACE(testing::Message() << "sheet " << sheet + 1 << ", " << h.Half << " rule " << i + 1);
                    std::vector<TPaintedRules::TRule> found;
                    for (const TPaintedRules::TRule& r : painted.Rules())
                        if (std::abs(r.X - xs[i]) < 0.5 && std::abs(r.Top - h.Top) < 1.0)
                            found.push_back(r);
                    ASSERT_EQ(found.size(), 1u);
                    EXPECT_NEAR(found[0].Length, h.Length[i], 0.5);
                }
        }
    }
}

// The remarks column holds the line remark and, a little further right,
// the tax rate, each with its own width, on the printed note.
TEST_F(NohinPrint, RemarkAndRateStandAtTheirOwnPlaces)
{
    Exec(QStringLiteral("UPDATE QB_DVSTYLE SET IS_PRT_MEISAI_CMTX = 1"));
    const TNohin_Denpyo D = Note(1, 2, 1);
    TPRT_INFO P;
    P.Is_Prt_Overlay = 1;
    Word w = 0;
    const std::unique_ptr<TFMQBPRNOHIN> R = Printed({D}, P, w);
    ASSERT_EQ(w, 13);
    const TFMQBPR_041::TSlot& S = R->Slots[0];
    const struct {
        const char* Name;
        TssQRLabel* Label;
        double X, W; // mm on the copy band
    } cases[] = {
        {"remark", S.lbM_Tekiyou, 155.0, 24.1},
        {"rate", S.lbM_Syouhizei, 155.3, 12.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_NEAR(c.Label->Size()->NativeValue(1) / 10, c.X, 0.01);
        EXPECT_NEAR(c.Label->Size()->NativeValue(3) / 10, c.W, 0.01);
    }
}

// On plain paper the drawing of the sheet is the form overlay file, printed
// behind the page by the report engine: the program's installed file when
// there is one, else the program's own drawing recorded into this user's
// overlay folder. An installed file that cannot be read is told by the
// engine and the note prints without a drawing; pre-printed paper has none.
// The form's own column rules print in every case.
TEST_F(NohinPrint, PlainPaperPrintsTheFormOverlayFile)
{
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    TFMQBPR_021::SetOverlayFolder(program.path());
    struct ResetFolder {
        ~ResetFolder() { TFMQBPR_021::SetOverlayFolder(QString()); }
    } reset;
    const QString installed = QDir(program.path()).filePath(QStringLiteral("Nouhin.EMF"));
    const QString own = TfmQBMkDataDom::OverlayFolder() + QStringLiteral("NouhinSheet.EMF");
    // The installed drawing: one rule down the sheet at 100 mm, from 150 to
    // 250 mm, where the form has none.
    auto writeDrawing = [&installed] {
        return RecordOverlay(installed, [](QPainter& P) {
            const double k = 96.0 / 25.4;
            P.setPen(QPen(Qt::black, 0.5 * k));
            P.drawLine(QPointF(100 * k, 150 * k), QPointF(100 * k, 250 * k));
            return true;
        });
    };
    enum TInstalled { iNone, iDrawing, iDamaged };
    const struct {
        const char* Name;
        int Overlay;
        TInstalled File;
        const QString* Path; // the overlay the image is given (none: null)
        bool Loaded;         // the image holds a drawing
        bool Told;           // the engine's message about the file
        bool Mark, Frame;    // on the page: the installed rule, the own drawing's table frame
    } cases[] = {
        {"installed drawing", 1, iDrawing, &installed, true, false, true, false},
        {"nothing installed", 1, iNone, &own, true, false, false, true},
        {"installed file damaged", 1, iDamaged, &installed, false, true, false, false},
        {"pre-printed paper", 0, iDrawing, nullptr, false, false, false, false},
    };
    const TNohin_Denpyo D = Note(1, 2, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(installed);
        QFile::remove(own);
        if (c.File == iDrawing) {
            ASSERT_TRUE(writeDrawing());
        }
        if (c.File == iDamaged) {
            QFile f(installed);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("not a drawing");
        }
        Messages.clear();
        TPRT_INFO P;
        P.Is_Prt_Overlay = c.Overlay;
        Word w = 0;
        const std::unique_ptr<TFMQBPRNOHIN> R = Printed({D}, P, w);
        EXPECT_EQ(w, 13) << "the note prints";
        TssQRImage* img = R->qimgNohin;
        EXPECT_EQ(img->MonochromePrintOverlay(), c.Path ? *c.Path : QString());
        EXPECT_EQ(img->Enabled(), c.Path != nullptr);
        EXPECT_EQ(!img->MainPicture().Empty(), c.Loaded);
        if (c.Loaded) {
            EXPECT_EQ(img->LoadedOverlay(), *c.Path);
        }
        if (c.Path == &own) {
            EXPECT_TRUE(IsOverlayInSheetFrame(own)) << "the own drawing covers the sheet";
        }
        const QString told = installed + QStringLiteral("が開けません");
        EXPECT_EQ(Messages.count(told), c.Told ? 1 : 0) << "told once a print: " << Messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Messages.size(), Messages.count(told)) << Messages.join(QLatin1Char('\n')).toStdString();
        const QList<TTestPdfRule> rules = TestPdfVerticalRules(PdfPath, 1, 5.0);
        auto has = [&rules](double X, double Top, double Length) {
            // Within a stroke's width and the engine's fit of the drawing
            // to the page.
            return std::any_of(rules.begin(), rules.end(), [&](const TTestPdfRule& R) {
                return std::abs(R.X - X) < 0.6 && std::abs(R.Top - Top) < 0.6
                       && std::abs(R.Bottom - R.Top - Length) < 0.8;
            });
        };
        EXPECT_EQ(has(100.0, 150.0, 100.0), c.Mark);
        for (const double top : {67.7, 67.7 + 148.2}) {
            EXPECT_EQ(has(15.0, top, 60.1), c.Frame) << "the table's left side at " << top;
            EXPECT_EQ(has(203.5, top + 60.1, 10.0), c.Frame) << "the seal box's right side at " << top;
        }
        EXPECT_TRUE(has(26.2, 67.7, 60.1)) << "the form's first column rule";
    }
}

// A coloured overlay goes the shared road of coloured overlays (the report
// monochrome in the layout's colour, its overlay image imitating it), and
// the form's column rules and the rules between the slots print in that
// colour; without the colour switch, or on pre-printed paper, they stay
// black and the road is not taken.
TEST_F(NohinPrint, AColouredOverlayPrintsInTheLayoutsColour)
{
    OverlayColourCalls overlay;
    QList<OverlayColourCalls::Call>& calls = overlay.Calls;
    const TColor red = TColor(0x0000FF);
    const struct {
        const char* Name;
        int Overlay, Colour;
        bool Coloured;
    } cases[] = {
        {"plain paper in colour", 1, 1, true},
        {"plain paper in black", 1, 0, false},
        {"pre-printed paper", 0, 1, false},
    };
    const TNohin_Denpyo D = Note(1, 2, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        calls.clear();
        TPRT_INFO P;
        P.Is_Prt_Overlay = c.Overlay;
        P.IS_COLOR_OVL = c.Colour;
        P.OVL_COLOR = int(red);
        Word w = 0;
        const std::unique_ptr<TFMQBPRNOHIN> R = Printed({D}, P, w);
        EXPECT_EQ(w, 13);
        ASSERT_EQ(calls.size(), c.Coloured ? 1 : 0);
        if (c.Coloured) {
            EXPECT_EQ(calls[0].Report, static_cast<TObject*>(R.get()));
            EXPECT_TRUE(calls[0].Printable) << "the overlay image imitates the colour";
            EXPECT_EQ(calls[0].Colour, red);
        }
        const TColor expected = c.Coloured ? red : clBlack;
        for (TssQRShape* s : R->qshpVert)
            EXPECT_EQ(s->Pen().Color(), expected);
        for (TssQRShape* s : R->SlotRules)
            EXPECT_EQ(s->Pen().Color(), expected);
    }
}

// With the amounts on the lower row of the narrow slots, quantity, unit,
// unit price, amount and remark stay inside their slot: none reaches past
// the rule under it.
TEST_F(NohinPrint, LowerRowAmountsStayInsideNarrowSlots)
{
    Exec(QStringLiteral("UPDATE QB_DVSTYLE SET IS_PRT_MEISAI_CMTX = 1"));
    TNohin_Denpyo D = Note(2, 2, 1);
    D.Knd_Suryo_Pos = 2;
    const struct {
        int GyoSu;
        int Slots;
        double Height; // mm
    } cases[] = {{2, 8, 6.6}, {3, 10, 5.3}};
    for (const auto& c : cases) {
        D.Knd_Gyo_Su = c.GyoSu;
        TPRT_INFO P;
        P.Is_Prt_Overlay = 1;
        Word w = 0;
        const std::unique_ptr<TFMQBPRNOHIN> R = Printed({D}, P, w);
        ASSERT_EQ(w, 13);
        ASSERT_EQ(R->SlotCount(), c.Slots);
        for (int s = 0; s < 2; ++s) {
            const TFMQBPR_041::TSlot& S = R->Slots[std::size_t(s)];
            const double top = TFMQBPR_041::kSlotsTop + s * c.Height;
            const double name = S.lbM_Syohin->Size()->NativeValue(2) / 10;
            for (TssQRLabel* l : {S.lbM_Suryo, S.lbM_Tani, S.lbM_Tanka, S.lbM_Kingaku, S.lbM_Tekiyou}) {
                SCOPED_TRACE(testing::Message() << c.Slots << " slots, slot " << s + 1 << ", "
                                                << l->Name().toStdString());
                const double y = l->Size()->NativeValue(2) / 10;
                const double bottom = y + l->Size()->NativeValue(0) / 10;
                EXPECT_LE(bottom, top + c.Height + 0.01);
                // Still on the lower row: below the name row's top.
                EXPECT_GT(y, name);
            }
        }
    }
}

// Without the engine's own progress the window "印刷中" stands over the
// note while it prints, also while it is previewed into the caller's
// preview, and is gone once the print is over; with the engine's progress
// it is not shown.
TEST_F(NohinPrint, PrintingWindowStandsOverThePrintWithoutTheEnginesProgress)
{
    struct ShowWatch : QObject {
        bool Shown = false;
        QPointer<QWidget> Window;
        bool eventFilter(QObject* O, QEvent* E) override
        {
            if (E->type() == QEvent::Show && dynamic_cast<TFMQBDLGNowPrinting*>(O)
                && static_cast<QWidget*>(O)->windowTitle() == QStringLiteral("印刷中")) {
                Shown = true;
                Window = static_cast<QWidget*>(O);
            }
            return false;
        }
    };
    const TNohin_Denpyo D = Note(1, 2, 1);
    struct Case {
        bool Preview, EngineProgress, Shown;
    };
    for (const Case c : {Case{false, false, true}, Case{true, false, true}, Case{true, true, false},
                         Case{false, true, false}}) {
        SCOPED_TRACE(testing::Message() << "preview " << c.Preview << " engine " << c.EngineProgress);
        std::unique_ptr<TFMQBPRNOHIN> R(TFMQBPR_001::Create<TFMQBPRNOHIN>(nullptr));
        if (!c.EngineProgress)
            R->Dont_ShowProgress();
        ShowWatch watch;
        bool seen = false;
        qApp->installEventFilter(&watch);
        Word w = 0;
        TPRT_INFO P;
        P.Is_Prt_Overlay = 1;
        if (c.Preview) {
            // The caller's preview shows the finished pages until it lets
            // them go.
            TssQRPreview pv;
            QTimer t;
            QObject::connect(&t, &QTimer::timeout, [&] {
                if (!pv.QRPrinter() || pv.QRPrinter()->Status() != mpFinished)
                    return;
                seen = true;
                pv.SetQRPrinter(nullptr);
            });
            t.start(20);
            TPreviewMark preview;
            w = R->Execute(false, {D}, &pv, P);
            t.stop();
            EXPECT_TRUE(seen) << "the pages were shown";
        } else {
            BeginPdf();
            w = R->Execute(false, {D}, nullptr, P);
            EndPdfOutputState();
        }
        qApp->removeEventFilter(&watch);
        if (!c.Preview) {
            EXPECT_EQ(w, 13);
        }
        EXPECT_EQ(watch.Shown, c.Shown);
        EXPECT_TRUE(watch.Window.isNull()) << "freed when the print is over";
    }
}

} // namespace
