// The printed balance list: the closing lines of an empty list, the cells
// of amounts and taxes, the two line layouts and their page sizes, the
// breakdown of what was collected, and the page groups of the batch print
// by staff. The text is read from the PDF (NFKC-normalised) and the pages
// are rendered for a look.
#include "reports/QBPRKakekin.h"

#include "KakekinFixture.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

namespace {

class KakekinReport : public KakekinFixture {
protected:
    // Prints Cond into Name; the page count.
    int Print(const QString& Name, const TAPKakekinRec& C, int Mode = 100, bool FromMenu = false)
    {
        return PrintToPdf<TFMPRKakekin>(Pdf(Name), C, Mode, FromMenu);
    }
    QString Pdf(const QString& Name) { return FDir.path() + QLatin1Char('/') + Name; }
    QTemporaryDir FDir;
};

TEST_F(KakekinReport, CellTextsOfNamesAndTaxes)
{
    TKakekinRec r = EmptyKakekinRec();
    StrToFixed(r.CstmNm, 32, QStringLiteral("甲商事"));
    EXPECT_EQ(TFMPRKakekin::NameText(r, true), QStringLiteral("甲商事"));
    StrToFixed(r.BranchNm, 32, QStringLiteral("大阪支店"));
    EXPECT_EQ(TFMPRKakekin::NameText(r, true), QStringLiteral("甲商事／大阪支店"));
    EXPECT_EQ(TFMPRKakekin::NameText(r, false), QStringLiteral("甲商事"));
    EXPECT_EQ(TFMPRKakekin::UtiTaxText(Currency(23456)), QStringLiteral("(      23,456)"));
    EXPECT_EQ(TFMPRKakekin::UtiTaxText(Currency(1000)), QStringLiteral("(       1,000)"));
    EXPECT_EQ(TFMPRKakekin::UtiTaxText(Currency()), QString());
    // Breakdown: zeros left out, the order and names of the side.
    r.CasGak = Currency(100);
    ASSERT_EQ(TFMPRKakekin::MakeUchiwake(100, r).size(), 1);
    EXPECT_EQ(TFMPRKakekin::MakeUchiwake(100, r).first().UchiwakeName, QStringLiteral("現金入金"));
    r.UragakiGak = Currency(5);
    r.SosaiGak = Currency(7);
    QStringList names;
    for (const TUchiwakeRec& u : TFMPRKakekin::MakeUchiwake(200, r))
        names << u.UchiwakeName;
    EXPECT_EQ(names, (QStringList{QStringLiteral("現金支払"), QStringLiteral("裏書手形"), QStringLiteral("相殺")}));
    EXPECT_EQ(TFMPRKakekin::MakeUchiwake(100, r).size(), 2) << "receivables have no endorsed bills";
}

TEST_F(KakekinReport, NoPartnerPrintsOthersAndZeroTotal)
{
    ASSERT_EQ(Print(QStringLiteral("empty.pdf"), Cond()), 1);
    const QString t = Packed(TestPdfText(Pdf(QStringLiteral("empty.pdf"))));
    EXPECT_TRUE(t.contains(QStringLiteral("売掛金残高一覧表"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("その他の得意先")));
    EXPECT_TRUE(t.contains(QStringLiteral("合計")));
    EXPECT_TRUE(t.contains(QStringLiteral("請求書送付先以外の得意先の売上高")));
    ASSERT_EQ(Print(QStringLiteral("empty-sire.pdf"), Cond(), 200), 1);
    const QString s = TestPdfText(Pdf(QStringLiteral("empty-sire.pdf")));
    EXPECT_TRUE(s.contains(QStringLiteral("その他の仕入先")));
    EXPECT_FALSE(s.contains(QStringLiteral("請求書送付先"))) << "payables print no footnote";
}

TEST_F(KakekinReport, LinesLayoutsTaxesAndBreakdown)
{
    Partner(true, {1, QStringLiteral("甲商事"), QStringLiteral("大阪支店")});
    Partner(true, {2, QStringLiteral("乙商会")});
    Totals(true, 1, {1100, 600, 100, 0, 0, 23456, 300, 0});
    Totals(true, 2, {500, 500, 0, 40, 0, 0, 0, 0});
    TAPKakekinRec c = Cond();
    c.UchiwakeVisible = true;
    ASSERT_EQ(Print(QStringLiteral("k30.pdf"), c), 1);
    const QString t = Packed(TestPdfText(Pdf(QStringLiteral("k30.pdf"))));
    EXPECT_TRUE(t.contains(QStringLiteral("甲商事/大阪支店"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("乙商会")));
    EXPECT_FALSE(t.contains(QStringLiteral("乙商会/")));
    EXPECT_TRUE(t.contains(QStringLiteral("(23,456)"))) << "padded to twelve places: see the cell test";
    EXPECT_EQ(t.count(QStringLiteral("現金入金")), 1) << "one breakdown line for a cash-only payer";
    EXPECT_TRUE(t.contains(QStringLiteral("000001")));
    EXPECT_TRUE(Render(Pdf(QStringLiteral("k30.pdf")), 1, Pdf(QStringLiteral("k30-p1"))));
    // The 24-line layout keeps the branch on a line of its own.
    c.PrtGyoCount = 24;
    ASSERT_EQ(Print(QStringLiteral("k24.pdf"), c), 1);
    const QString t24 = TestPdfText(Pdf(QStringLiteral("k24.pdf")));
    EXPECT_FALSE(t24.contains(QStringLiteral("甲商事/")));
    EXPECT_TRUE(t24.contains(QStringLiteral("大阪支店")));
    EXPECT_TRUE(Render(Pdf(QStringLiteral("k24.pdf")), 1, Pdf(QStringLiteral("k24-p1"))));
}

TEST_F(KakekinReport, PagesHoldTheirLineCount)
{
    // 29 partners and the total line fill one page of 30 lines; with 24
    // lines a page they take two.
    for (int i = 1; i <= 29; ++i) {
        Partner(true, {i, QStringLiteral("客%1").arg(i)});
        Totals(true, i, {100, 100, 0, 0, 0, 0, 0, 0});
    }
    TAPKakekinRec c = Cond();
    EXPECT_EQ(Print(QStringLiteral("p30.pdf"), c), 1);
    c.PrtGyoCount = 24;
    EXPECT_EQ(Print(QStringLiteral("p24.pdf"), c), 2);
    const QString p2 = TestPdfText(Pdf(QStringLiteral("p24.pdf")), 2);
    EXPECT_TRUE(p2.contains(QStringLiteral("客25"))) << p2.toStdString();
    EXPECT_FALSE(p2.contains(QStringLiteral("客24 ")));
}

TEST_F(KakekinReport, BatchPrintByStaffStartsAPagePerStaff)
{
    Tanto(5, QStringLiteral("佐藤"));
    Tanto(6, QStringLiteral("鈴木"));
    Partner(true, {1, QStringLiteral("甲"), {}, {}, 5});
    Partner(true, {2, QStringLiteral("乙"), {}, {}, 5});
    Partner(true, {3, QStringLiteral("丙"), {}, {}, 6});
    for (int i = 1; i <= 3; ++i)
        Totals(true, i, {100.0 * i, 100.0 * i, 0, 0, 0, 0, 0, 0});
    TAPKakekinRec c = Cond();
    c.TantoEnabled = true;
    c.StartTantoCd = -1;
    c.EndTantoCd = -1;
    ASSERT_EQ(Print(QStringLiteral("staff.pdf"), c, 100, true), 2);
    const QString p1 = Packed(TestPdfText(Pdf(QStringLiteral("staff.pdf")), 1));
    const QString p2 = Packed(TestPdfText(Pdf(QStringLiteral("staff.pdf")), 2));
    EXPECT_TRUE(p1.contains(QStringLiteral("担当者:佐藤(000005)"))) << p1.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("担当者小計")));
    EXPECT_FALSE(p1.contains(QStringLiteral("丙")));
    EXPECT_TRUE(p2.contains(QStringLiteral("担当者:鈴木(000006)"))) << p2.toStdString();
    EXPECT_TRUE(p2.contains(QStringLiteral("丙")));
    EXPECT_TRUE(p2.contains(QStringLiteral("合計")));
    EXPECT_TRUE(Render(Pdf(QStringLiteral("staff.pdf")), 2, Pdf(QStringLiteral("staff-p2"))));
}

// Each layout fills a page with its line count, every line inside a row of
// its height that starts under the heading rule at 185 (design pixels),
// ruled above and below, and no text on a rule; the footer prints under the
// last row.
TEST_F(KakekinReport, RowsOfEachLayoutSitBetweenTheirRules)
{
    // The first partner has a branch: upper and lower line of a 24-line row.
    Partner(true, {1, QStringLiteral("客1"), QStringLiteral("支店甲")});
    for (int i = 2; i <= 31; ++i)
        Partner(true, {i, QStringLiteral("客%1").arg(i)});
    for (int i = 1; i <= 31; ++i)
        Totals(true, i, {100, 100, 0, 0, 0, 0, 0, 0});
    struct TCase {
        int Lines;
        double RowH;
        int Rules; // rules from the heading rule down to the last row's foot
    };
    const double pageH = 2570 / 254.0 * 96; // B4 landscape in design pixels
    for (const TCase k : {TCase{24, 30, 25}, TCase{30, 25, 31}}) {
        SCOPED_TRACE(k.Lines);
        TAPKakekinRec c = Cond();
        c.PrtGyoCount = k.Lines;
        const QString pdf = Pdf(QStringLiteral("rows%1.pdf").arg(k.Lines));
        ASSERT_EQ(Print(QStringLiteral("rows%1.pdf").arg(k.Lines), c), 2);
        const double foot = 185 + k.Lines * k.RowH;
        // The rules of the rendered page, in design pixels.
        const QString png = Pdf(QStringLiteral("rows%1").arg(k.Lines));
        ASSERT_TRUE(Render(pdf, 1, png));
        QList<double> rules;
        for (double f : TestRuledRowPlaces(png + QStringLiteral(".png")))
            if (f * pageH > 180 && f * pageH < foot + 4)
                rules << f * pageH;
        ASSERT_EQ(rules.size(), k.Rules) << "rules from the heading rule to the last row";
        for (int i = 0; i < rules.size(); ++i)
            EXPECT_NEAR(rules.at(i), 185 + i * k.RowH, 3.5) << "rule " << i;
        // Every printed line in its own row.
        // Words come in pixels at 100 dpi of the sheet the PDF holds, the
        // rendering is at 60 dpi: both as fractions of the page height.
        const int pngH = QImage(png + QStringLiteral(".png")).height();
        ASSERT_GT(pngH, 0);
        const double toDesign = pageH / (pngH / 60.0 * 100.0);
        QHash<QString, QRectF> at;
        QRectF note;
        for (const TTestPdfWord& w : TestPdfWords(pdf, 1)) {
            const QRectF box(w.Box.topLeft() * toDesign, w.Box.bottomRight() * toDesign);
            at.insert(w.Text, box);
            // The 30-line layout joins a branch to the name with "／" (read
            // back in its half-width form).
            if (w.Text.contains(QLatin1Char('/')))
                at.insert(w.Text.section(QLatin1Char('/'), 0, 0), box);
            if (w.Text.startsWith(QStringLiteral("※")))
                note = box;
        }
        for (int i = 1; i <= k.Lines; ++i) {
            const QString nm = QStringLiteral("客%1").arg(i);
            ASSERT_TRUE(at.contains(nm)) << nm.toStdString();
            const double top = 185 + (i - 1) * k.RowH;
            EXPECT_GT(at.value(nm).top(), top) << nm.toStdString();
            EXPECT_LT(at.value(nm).bottom(), top + k.RowH) << nm.toStdString();
        }
        EXPECT_FALSE(at.contains(QStringLiteral("客%1").arg(k.Lines + 1))) << "the page holds its line count";
        ASSERT_FALSE(note.isNull()) << "the footnote";
        EXPECT_GT(note.top(), foot) << "the footer prints under the last row";
        EXPECT_LT(note.bottom(), pageH);
        if (k.Lines == 24) {
            const QRectF name = at.value(QStringLiteral("客1")), branch = at.value(QStringLiteral("支店甲"));
            EXPECT_LT(name.bottom(), branch.top() + 2) << "the branch on the lower line";
            EXPECT_LT(branch.bottom(), 185 + k.RowH);
        }
        EXPECT_EQ(TestPdfWordsOnRules(pdf, 1), QStringList());
    }
}

// Whatever the size of a staff member's group, in either line layout, the
// next staff member's page follows the subtotal at once: a subtotal that
// ends its page exactly leaves no page with the heads alone. The first group
// grows by one partner a case.
TEST_F(KakekinReport, ASubtotalEndingItsPageLeavesNoPageWithTheHeadsAlone)
{
    Tanto(5, QStringLiteral("佐藤"));
    Tanto(6, QStringLiteral("鈴木"));
    Partner(true, {9001, QStringLiteral("鈴木先"), {}, {}, 6});
    Totals(true, 9001, {100, 100, 0, 0, 0, 0, 0, 0});
    const QRegularExpression body(QStringLiteral("佐藤先|鈴木先|小計|合計"));
    for (int gyo : {24, 30}) {
        SCOPED_TRACE(gyo);
        // the partners of the other layout's cases go outside the range
        Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET TANTO_CD = 9 WHERE TANTO_CD = 5"));
        TAPKakekinRec c = Cond();
        c.TantoEnabled = true;
        c.StartTantoCd = 5;
        c.EndTantoCd = 6;
        c.PrtGyoCount = gyo;
        int lastPages = 0;
        bool grew = false;
        for (int n = 1; n <= gyo + 2; ++n) {
            SCOPED_TRACE(n);
            const int cd = gyo * 100 + n;
            Partner(true, {cd, QStringLiteral("佐藤先%1").arg(n), {}, {}, 5});
            Totals(true, cd, {100, 100, 0, 0, 0, 0, 0, 0});
            const QString name = QStringLiteral("fill%1-%2.pdf").arg(gyo).arg(n);
            const int pages = Print(name, c, 100, true);
            ASSERT_GE(pages, 2);
            grew = grew || (lastPages > 0 && pages > lastPages);
            lastPages = pages;
            for (int p = 1; p <= pages; ++p) {
                const QString t = Packed(TestPdfText(Pdf(name), p));
                EXPECT_TRUE(t.contains(body)) << "page " << p << " holds no row: " << t.toStdString();
            }
            const QString last = Packed(TestPdfText(Pdf(name), pages));
            EXPECT_TRUE(last.contains(QStringLiteral("担当者:鈴木(000006)"))) << last.toStdString();
            EXPECT_TRUE(last.contains(QStringLiteral("1009001"))) << "the second staff member's rows start at 1";
        }
        EXPECT_TRUE(grew) << "the first group came to fill more than one page";
    }
}

} // namespace
