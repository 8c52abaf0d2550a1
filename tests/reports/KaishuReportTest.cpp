// The printed collection and payment management lists, read back from the
// PDF and rendered: a partner line and the headings of both sides, the
// staff pages from the menu (a page per staff member ending with its
// subtotal and numbered from 1, the closing lines after the last), the
// due-term subtotals, the footnote of a negative amount on the last page
// only, and a refused output answering false.
#include "reports/QBPRKaishu.h"

#include "KaishuFixture.h"
#include "shell/QBPrintState.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

// Prints the lists to PDF files and checks the text read back from their pages. Each test inserts
// partners and buckets through the inherited helpers, sets conditions and calls Print, which
// answers the number of pages; Page then reads one page of the file with the same name, so Print
// has to come first. The files lie in FDir, a temporary directory that goes away with the fixture.
// The expected strings are written without blanks, since Page packs the text, and so neighbouring
// cells run together. The refusal test bypasses Print and calls Execute itself.
class KaishuReport : public KaishuFixture {
protected:
    int Print(const QString& Name, const TAPKaishuRec& C, int Mode = 100, bool FromMenu = false)
    {
        return PrintToPdf<TFMPRKaishu>(Pdf(Name), C, Mode, FromMenu);
    }
    QString Pdf(const QString& Name) { return FDir.path() + QLatin1Char('/') + Name; }
    QString Page(const QString& Name, int No) { return Packed(TestPdfText(Pdf(Name), No)); }
    QTemporaryDir FDir;
};

TEST_F(KaishuReport, PartnerLineAndBothSides)
{
    TKaishuPartner p = KPartner(1, QStringLiteral("甲商事"));
    p.Branch = QStringLiteral("大阪支店");
    p.Initial = QStringLiteral("ｺ");
    Partner(true, p);
    // The zero balance matters: with KakekinZeroVisible off this partner is left out of the lines
    // and counted in the others row, which is also what brings a 小計 line onto the page.
    Partner(true, KPartner(2, QStringLiteral("乙商会"), 999999, 0));
    // Older 100,000 and the month's 50,000 make 150,000 to collect; 120,000 collected is 80.0
    // percent and leaves 30,000 overdue.
    Netting(true, 1, 100000, 50000, 120000);
    // Due two months later, so it belongs to the planned amounts and leaves the ratio alone.
    Age(true, 1, 0, 2, 4321);
    TAPKaishuRec c = Cond();
    c.KakekinZeroVisible = false;
    c.BilDay = 20;
    ASSERT_EQ(Print(QStringLiteral("uri.pdf"), c), 1);
    const QString t = Page(QStringLiteral("uri.pdf"), 1);
    for (const char* s : {"売掛金回収管理表", "月分", "(得意先コード順)", "(20日締め分)", "当月要回収額", "回収率",
                          "滞留額", "2か月以上", "締日回収サイト入金日", "回収予定額", "6か月以上", "000001", "コ",
                          "甲商事/大阪支店", "150,000", "120,000", "80.0", "30,000", "20翌月10", "4,321", "小計",
                          "その他の得意先(1件)", "合計"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("担当者:"))) << "no staff line outside staff mode";
    EXPECT_TRUE(Render(Pdf(QStringLiteral("uri.pdf")), 1, FDir.path() + QStringLiteral("/kaishu-uri")));

    Partner(false, KPartner(3, QStringLiteral("丙製作所")));
    ASSERT_EQ(Print(QStringLiteral("sire.pdf"), Cond(), 200), 1);
    const QString s = Page(QStringLiteral("sire.pdf"), 1);
    for (const char* w : {"買掛金支払管理表", "当月要支払額", "支払率", "支払先名", "締日支払サイト支払日", "支払予定額",
                          "丙製作所", "(仕入先コード順)"})
        EXPECT_TRUE(s.contains(QString::fromUtf8(w))) << w << "\n" << s.toStdString();
    // Cond() sets no closing day here, so the heading must not name one.
    EXPECT_FALSE(s.contains(QStringLiteral("締め分")));
}

TEST_F(KaishuReport, StaffPagesFromTheMenu)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_TANTO = 1"));
    Tanto(1, QStringLiteral("山田太郎"));
    Tanto(2, QStringLiteral("鈴木花子"));
    Tanto(3, QStringLiteral("佐藤次郎"));
    // Three partners of staff member 1 take rows 1 to 3, which makes that member's subtotal row 4.
    for (int i = 1; i <= 3; ++i)
        Partner(true, KPartner(i, QStringLiteral("山田先%1").arg(i), 1));
    Partner(true, KPartner(11, QStringLiteral("鈴木先"), 2));
    Partner(true, KPartner(21, QStringLiteral("佐藤先"), 3));
    // Staff code 4 lies above the end of the range, 3, so this partner ends up in the others row.
    Partner(true, KPartner(31, QStringLiteral("担当外"), 4));
    for (int cd : {1, 11, 21})
        Netting(true, cd, 0, 100, 50);
    Netting(true, 31, -500, 100, 0); // left out, a negative amount to collect
    TAPKaishuRec c = Cond();
    c.TantoEnabled = true;
    c.EndTantoCd = 3;
    ASSERT_EQ(Print(QStringLiteral("staff.pdf"), c, 100, true), 3);
    const QString p1 = Page(QStringLiteral("staff.pdf"), 1);
    const QString p2 = Page(QStringLiteral("staff.pdf"), 2);
    const QString p3 = Page(QStringLiteral("staff.pdf"), 3);
    EXPECT_TRUE(p1.contains(QStringLiteral("担当者:山田太郎(000001)"))) << p1.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("4担当者小計"))) << "three partners, then the subtotal";
    EXPECT_FALSE(p1.contains(QStringLiteral("鈴木先")));
    EXPECT_TRUE(p2.contains(QStringLiteral("担当者:鈴木花子(000002)"))) << p2.toStdString();
    // Row number 1 followed directly by the partner code 000011; a numbering that ran on from the
    // first page would not give this text.
    EXPECT_TRUE(p2.contains(QStringLiteral("1000011"))) << "row numbers start again at 1";
    EXPECT_TRUE(p2.contains(QStringLiteral("2担当者小計")));
    EXPECT_FALSE(p2.contains(QStringLiteral("得意先小計")));
    EXPECT_TRUE(p3.contains(QStringLiteral("担当者:佐藤次郎(000003)"))) << p3.toStdString();
    for (const char* w : {"担当者小計", "得意先小計", "その他の得意先(1件)", "合計"})
        EXPECT_TRUE(p3.contains(QString::fromUtf8(w))) << w;
    EXPECT_FALSE(p3.contains(QStringLiteral("担当外")));
    const QString note = QStringLiteral("※入金超過等により売掛金滞留額がマイナス金額となっている得意先が存在します。");
    EXPECT_TRUE(p3.contains(note)) << "the footnote on the last page";
    EXPECT_FALSE(p1.contains(note) || p2.contains(note)) << "and only there";
    EXPECT_TRUE(Render(Pdf(QStringLiteral("staff.pdf")), 3, FDir.path() + QStringLiteral("/kaishu-staff3")));

    // In due-term order the term subtotal closes each group before the
    // staff subtotal.
    c.SortMode = kismYakutei;
    // The three partners of staff member 1 share one due term, so rows 1 to 3 are followed by one
    // term subtotal as row 4 and the staff subtotal as row 5.
    ASSERT_EQ(Print(QStringLiteral("term.pdf"), c, 100, true), 3);
    const QString t1 = Page(QStringLiteral("term.pdf"), 1);
    EXPECT_TRUE(t1.contains(QStringLiteral("4翌月10日回収小計"))) << t1.toStdString();
    EXPECT_TRUE(t1.contains(QStringLiteral("5担当者小計")));
    // indexOf answers -1 for a missing text, which would pass this comparison; the two contains
    // checks before it rule that out.
    EXPECT_LT(t1.indexOf(QStringLiteral("回収小計")), t1.indexOf(QStringLiteral("担当者小計")));
    EXPECT_TRUE(Page(QStringLiteral("term.pdf"), 1).contains(QStringLiteral("(約定順)")));
}

TEST_F(KaishuReport, NothingLeftOutGivesTheTotalAlone)
{
    Partner(true, KPartner(1, QStringLiteral("甲商事")));
    Partner(true, KPartner(2, QStringLiteral("乙商会")));
    ASSERT_EQ(Print(QStringLiteral("plain.pdf"), Cond()), 1);
    const QString t = Page(QStringLiteral("plain.pdf"), 1);
    // Two partners and then the total as row 3. Partners without buckets still get their lines.
    EXPECT_TRUE(t.contains(QStringLiteral("3合計"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("小計")));
    EXPECT_FALSE(t.contains(QStringLiteral("その他")));
    EXPECT_FALSE(t.contains(QStringLiteral("※")));
}

TEST_F(KaishuReport, RefusedOutputAnswersFalse)
{
    Partner(true, KPartner(1, QStringLiteral("甲商事")));
    std::unique_ptr<TFMPRKaishu> r(TFMQBPR_001::Create<TFMPRKaishu>(nullptr));
    BeginPdfOutputState(Pdf(QStringLiteral("refused.pdf")));
    // The function that would choose the file answers 0, which counts as a refusal, so Execute has
    // to answer false.
    SetSelPDFFileFunc([](QString&, int&) { return 0; });
    // EXPECT rather than ASSERT: a failure here still reaches EndPdfOutputState, and the output
    // state begun above is ended either way.
    EXPECT_FALSE(r->Execute(100, false, Cond()));
    EndPdfOutputState();
}

// Whatever the size of a staff member's group, the next staff member's page
// follows the subtotal at once: a subtotal that ends its page exactly leaves
// no page with the heads alone. The first group grows by one partner a case
// until one case fills its page with the subtotal.
TEST_F(KaishuReport, ASubtotalEndingItsPageLeavesNoPageWithTheHeadsAlone)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_TANTO = 1"));
    Tanto(1, QStringLiteral("山田太郎"));
    Tanto(2, QStringLiteral("鈴木花子"));
    Partner(true, KPartner(101, QStringLiteral("鈴木先"), 2));
    Netting(true, 101, 0, 100, 50);
    TAPKaishuRec c = Cond();
    c.TantoEnabled = true;
    c.EndTantoCd = 2;
    // Matches a partner line or a closing row. A page on which none of these words occurs carries
    // headings alone.
    const QRegularExpression body(QStringLiteral("山田先|鈴木先|小計|合計"));
    int lastPages = 0;
    bool grew = false;
    // The partners add up over the cases: case n prints n partners of the first staff member.
    // Their codes stop at 40 and so never meet 101, the partner of the second.
    for (int n = 1; n <= 40; ++n) {
        SCOPED_TRACE(n);
        Partner(true, KPartner(n, QStringLiteral("山田先%1").arg(n), 1));
        Netting(true, n, 0, 100, 50);
        const QString name = QStringLiteral("fill%1.pdf").arg(n);
        const int pages = Print(name, c, 100, true);
        ASSERT_GE(pages, 2);
        // The first case has no earlier count to compare with, hence the test for lastPages above
        // 0.
        grew = grew || (lastPages > 0 && pages > lastPages);
        lastPages = pages;
        for (int p = 1; p <= pages; ++p) {
            const QString t = Page(name, p);
            EXPECT_TRUE(t.contains(body)) << "page " << p << " holds no row: " << t.toStdString();
        }
        const QString last = Page(name, pages);
        EXPECT_TRUE(last.contains(QStringLiteral("担当者:鈴木花子(000002)"))) << last.toStdString();
        // Row number 1 joined to the code 000101.
        EXPECT_TRUE(last.contains(QStringLiteral("1000101"))) << "the second staff member's rows start at 1";
    }
    // If the page count never rose, no case would have passed a page boundary and the loop would
    // have tested nothing of interest.
    EXPECT_TRUE(grew) << "the first group came to fill more than one page";
}
