// The printed schedules: the cells of a partner row, the titles of the two
// sides, the pages of the staff mode from the menu (a subtotal ends each
// staff member's pages, the next starts at row 1 with its name in the staff
// line, the closing rows follow the last without a break) and a report
// without rows. The text is read from the PDF and pages are rendered.
#include "reports/QBPRYotei.h"

#include "YoteiFixture.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

class YoteiReport : public YoteiFixture {
protected:
    // The result is compared with page counts. Mode 100 prints the collection side and 200 the
    // payment side; FromMenu chooses the composition with staff subtotals.
    int Print(const QString& Name, const TAPYoteiRec& C, int Mode = 100, bool FromMenu = false)
    {
        return PrintToPdf<TFMPRYotei>(Pdf(Name), C, Mode, FromMenu);
    }
    QString Pdf(const QString& Name) { return FDir.path() + QLatin1Char('/') + Name; }
    // Holds the PDFs and page images of one test; QTemporaryDir deletes the directory with the
    // fixture object, so nothing carries over to the next test.
    QTemporaryDir FDir;
};

TEST_F(YoteiReport, CellTexts)
{
    TCFYoteiRec r = EmptyYoteiRec();
    StrToFixed(r.cstm_nm, 32, QStringLiteral("甲商事"));
    EXPECT_EQ(TFMPRYotei::NameText(r), QStringLiteral("甲商事"));
    // The first check ran with an empty branch and got the bare name; once a branch is set, the
    // full-width slash and the branch are appended.
    StrToFixed(r.branch_nm, 32, QStringLiteral("大阪支店"));
    EXPECT_EQ(TFMPRYotei::NameText(r), QStringLiteral("甲商事／大阪支店"));
    // The amount is padded on the left inside the brackets, so a long and a short number, the
    // minus sign included, give texts of equal length and the brackets line up in the column.
    EXPECT_EQ(TFMPRYotei::TairyuText(Currency(1234567)), QStringLiteral("(      1,234,567)"));
    EXPECT_EQ(TFMPRYotei::TairyuText(Currency(-5)), QStringLiteral("(             -5)"));
}

TEST_F(YoteiReport, PartnerRowsAndTheTwoSides)
{
    Partner(true, {1, QStringLiteral("甲商事"), 123456, 999999, QStringLiteral("ｺ"), QStringLiteral("大阪支店"), 1, 20, 1,
                   10, QStringLiteral("06-1234-5678")});
    Partner(true, Simple(2, QStringLiteral("乙商会"), 500));
    // 15 March lies before the printed month and shows as the overdue (1,000); 26 April belongs to
    // the last bucket and shows as 777.
    Age(true, 1, 0, 20240315, 1000);
    Age(true, 1, 0, 20240426, 777);
    ASSERT_EQ(Print(QStringLiteral("uri.pdf"), Cond()), 1);
    // The expected texts below are in packed form: no blanks, and half-width signs where the cell
    // text has full-width ones. The year 2024 prints as era year 6, so the fixture's invoice date
    // 20240320 becomes 6.3.20.
    const QString t = Packed(TestPdfText(Pdf(QStringLiteral("uri.pdf"))));
    for (const char* s : {"入金予定表", "6年4月分", "(得意先コード順)", "売掛残高", "回収予定", "前回請求日",
                          "前回請求額", "000001", "甲商事/大阪支店", "TEL:06-1234-5678", "123,456", "(1,000)", "777",
                          "6.3.20", "5,000", "乙商会", "合計"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("乙商会/"))) << "no branch, no separator";
    EXPECT_FALSE(t.contains(QStringLiteral("担当者:"))) << "no staff line outside staff mode";
    EXPECT_TRUE(Render(Pdf(QStringLiteral("uri.pdf")), 1, FDir.path() + QStringLiteral("/yotei-uri")));

    Partner(false, Simple(3, QStringLiteral("丙製作所"), 900));
    // The collection partners are still in the database here, but mode 200 reads the supplier
    // tables, so 丙製作所 is the row to expect.
    ASSERT_EQ(Print(QStringLiteral("sire.pdf"), Cond(), 200), 1);
    const QString s = Packed(TestPdfText(Pdf(QStringLiteral("sire.pdf"))));
    for (const char* w : {"支払予定表", "買掛残高", "支払予定", "丙製作所", "(仕入先コード順)"})
        EXPECT_TRUE(s.contains(QString::fromUtf8(w))) << w;
    EXPECT_FALSE(s.contains(QStringLiteral("前回請求"))) << "payables have no last-invoice columns";
}

TEST_F(YoteiReport, StaffPagesFromTheMenu)
{
    Tanto(1, QStringLiteral("山田太郎"));
    Tanto(2, QStringLiteral("鈴木花子"));
    for (int i = 1; i <= 3; ++i)
        Partner(true, Simple(i, QStringLiteral("山田先%1").arg(i), 100 * i, 1));
    Partner(true, Simple(11, QStringLiteral("鈴木先"), 50, 2));
    // Staff member 3 lies beyond the end code 2 set below, so this partner gets no row of its own
    // and is counted in the others row, the (1件) on page 2.
    Partner(true, Simple(21, QStringLiteral("担当外"), 9, 3));
    TAPYoteiRec c = Cond();
    c.TantoEnabled = true;
    c.EndTantoCd = 2;
    // Two staff members in range make two pages, one each; the closing rows share the second.
    ASSERT_EQ(Print(QStringLiteral("staff.pdf"), c, 100, true), 2);
    const QString p1 = Packed(TestPdfText(Pdf(QStringLiteral("staff.pdf")), 1));
    const QString p2 = Packed(TestPdfText(Pdf(QStringLiteral("staff.pdf")), 2));
    EXPECT_TRUE(p1.contains(QStringLiteral("担当者:山田太郎(000001)"))) << p1.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("担当者小計")));
    EXPECT_FALSE(p1.contains(QStringLiteral("鈴木先")));
    EXPECT_TRUE(p2.contains(QStringLiteral("担当者:鈴木花子(000002)"))) << p2.toStdString();
    // Packing runs the cells together: row number 1, then the code 000011, then the name. A count
    // carried on from the first page would give another leading number.
    EXPECT_TRUE(p2.contains(QStringLiteral("1000011鈴木先"))) << "row numbers start again at 1";
    for (const char* w : {"担当者小計", "得意先小計", "その他の得意先(1件)", "合計"})
        EXPECT_TRUE(p2.contains(QString::fromUtf8(w))) << w;
    EXPECT_FALSE(p1.contains(QStringLiteral("担当外")));
    EXPECT_TRUE(Render(Pdf(QStringLiteral("staff.pdf")), 2, FDir.path() + QStringLiteral("/yotei-staff2")));
}

TEST_F(YoteiReport, NoRowsPrintsTheHeadingsOnly)
{
    // Partners reach the schedule through their link rows, so emptying this table leaves a report
    // without rows, whatever the masters hold.
    Exec(QStringLiteral("DELETE FROM QB_TOKULINK"));
    ASSERT_EQ(Print(QStringLiteral("empty.pdf"), Cond()), 1);
    const QString t = Packed(TestPdfText(Pdf(QStringLiteral("empty.pdf"))));
    EXPECT_TRUE(t.contains(QStringLiteral("入金予定表")));
    EXPECT_TRUE(t.contains(QStringLiteral("回収予定")));
    EXPECT_FALSE(t.contains(QStringLiteral("合計")));
}

TEST_F(YoteiReport, FullPagesBreakAndKeepCounting)
{
    // Full-width letters Ａ to Ｉ name the nine partners; the packed text shows them half-width,
    // hence G and H in the checks. G is the seventh partner and H the eighth, so the first page
    // ends after seven rows.
    for (int i = 1; i <= 9; ++i)
        Partner(true, Simple(i, QStringLiteral("得意先%1").arg(QChar(u'Ａ' + i - 1)), 10 * i));
    ASSERT_EQ(Print(QStringLiteral("full.pdf"), Cond()), 2);
    const QString p1 = Packed(TestPdfText(Pdf(QStringLiteral("full.pdf")), 1));
    const QString p2 = Packed(TestPdfText(Pdf(QStringLiteral("full.pdf")), 2));
    EXPECT_TRUE(p1.contains(QStringLiteral("得意先G"))) << p1.toStdString();
    EXPECT_FALSE(p1.contains(QStringLiteral("得意先H")));
    EXPECT_TRUE(p2.contains(QStringLiteral("8000008得意先H"))) << p2.toStdString();
    // With no others there is no subtotal, so the total comes straight after the nine partners and
    // takes row number 10.
    EXPECT_TRUE(p2.contains(QStringLiteral("10合計")));
    EXPECT_TRUE(Render(Pdf(QStringLiteral("full.pdf")), 1, FDir.path() + QStringLiteral("/yotei-full1")));
}

// Whatever the size of a staff member's group, the next staff member's page
// follows the subtotal at once: a subtotal that ends its page exactly leaves
// no page with the heads alone. The first group grows by one partner a case.
TEST_F(YoteiReport, ASubtotalEndingItsPageLeavesNoPageWithTheHeadsAlone)
{
    Tanto(1, QStringLiteral("山田太郎"));
    Tanto(2, QStringLiteral("鈴木花子"));
    // Code 101 stays clear of the codes 1 to 16 that the loop gives to the first group.
    Partner(true, Simple(101, QStringLiteral("鈴木先"), 50, 2));
    TAPYoteiRec c = Cond();
    c.TantoEnabled = true;
    c.EndTantoCd = 2;
    // Matches words of the rows only. The staff line has 山田太郎 or 鈴木花子, which the pattern does not
    // match, so a page with nothing but its heads fails the check.
    const QRegularExpression body(QStringLiteral("山田先|鈴木先|小計|合計"));
    int lastPages = 0;
    bool grew = false;
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE(n);
        // Partners from earlier passes stay in the table, so pass n prints a first group of n
        // rows.
        Partner(true, Simple(n, QStringLiteral("山田先%1").arg(n), 100, 1));
        const QString name = QStringLiteral("fill%1.pdf").arg(n);
        const int pages = Print(name, c, 100, true);
        ASSERT_GE(pages, 2);
        // Notes whether the page count rose between two passes. The check on lastPages keeps the
        // first pass, which has nothing to compare with, from counting. Without a rise the loop
        // would not have crossed a page boundary, and the page checks would prove little.
        grew = grew || (lastPages > 0 && pages > lastPages);
        lastPages = pages;
        for (int p = 1; p <= pages; ++p) {
            const QString t = Packed(TestPdfText(Pdf(name), p));
            EXPECT_TRUE(t.contains(body)) << "page " << p << " holds no row: " << t.toStdString();
        }
        const QString last = Packed(TestPdfText(Pdf(name), pages));
        EXPECT_TRUE(last.contains(QStringLiteral("担当者:鈴木花子(000002)"))) << last.toStdString();
        EXPECT_TRUE(last.contains(QStringLiteral("1000101鈴木先"))) << "the second staff member's rows start at 1";
    }
    EXPECT_TRUE(grew) << "the first group came to fill more than one page";
}
