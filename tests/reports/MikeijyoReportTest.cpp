// The printed unposted consumption tax table, read back from the PDF
// (NFKC-normalised, blanks packed) and rendered for a look: the closing
// lines of an empty list, the whole-company print, a customer without
// lines, the replacement-print footnote, and a preview followed by a print
// of the same form giving the same pages.
#include "reports/QBPRMikeijyo.h"

#include "MikeijyoFixture.h"
#include "report/ssqrprntr.h"

#include <QTemporaryDir>
#include <memory>

namespace {

class MikeijyoReport : public MikeijyoFixture {
protected:
    QString Pdf(const QString& Name) { return FDir.path() + QLatin1Char('/') + Name; }
    // Prints Cond into Name; the page count.
    int Print(const QString& Name, const TAPMikeijyoRec& C)
    {
        std::unique_ptr<TFMPRMikeijyo> r(TFMQBPR_001::Create<TFMPRMikeijyo>(nullptr));
        TTestPdfPrint out(Pdf(Name));
        EXPECT_TRUE(r->Execute(true, C));
        out.End();
        return TestPdfPages(Pdf(Name));
    }
    QString Text(const QString& Name, int Page = 0) { return Packed(TestPdfText(Pdf(Name), Page)); }
    QTemporaryDir FDir;
};

TEST_F(MikeijyoReport, AnEmptyListPrintsTheTwoGrandTotalLines)
{
    ASSERT_EQ(Print(QStringLiteral("empty.pdf"), Cond()), 1);
    const QString t = Text(QStringLiteral("empty.pdf"));
    EXPECT_TRUE(t.contains(QStringLiteral("未計上消費税等計算表"))) << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("総合計")), 1);
    EXPECT_TRUE(t.contains(QStringLiteral("得意先コード順")));
    EXPECT_FALSE(t.contains(QStringLiteral("%"))) << "no tax-group line";
    EXPECT_FALSE(t.contains(QStringLiteral("※")));
    EXPECT_TRUE(Render(Pdf(QStringLiteral("empty.pdf")), 1, Pdf(QStringLiteral("mikeijyo-empty"))));
}

TEST_F(MikeijyoReport, CustomersGroupsTotalsAndTheWholeCompany)
{
    Customer({1, QStringLiteral("甲商事"), 3, 0, 20, QStringLiteral("大阪支店")});
    Customer({2, QStringLiteral("乙商会")}); // totals only: all its lines are zero
    Totals(1, 5000, 0, 1000);
    Totals(2, 700);
    Slip(QStringLiteral("A"), 1, {{201, 12345, 0}, {201, 2000, 0, 1, 800, 3, 2}});
    Invoice(1, 1, 20240420, true);
    ASSERT_EQ(Print(QStringLiteral("detail.pdf"), Cond()), 1);
    const QString t = Text(QStringLiteral("detail.pdf"));
    EXPECT_TRUE(t.contains(QStringLiteral("000001甲商事/大阪支店"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("000002乙商会")));
    EXPECT_EQ(t.count(QStringLiteral("合計")), 3) << "two customer totals and the grand total";
    EXPECT_TRUE(t.contains(QStringLiteral("12,345"))) << "the 10 % line";
    EXPECT_TRUE(t.contains(QStringLiteral("1,234")));
    EXPECT_TRUE(t.contains(QStringLiteral("8.0%")));
    EXPECT_TRUE(t.contains(QStringLiteral("※請求書要差し替え印刷の得意先が存在します。")));
    EXPECT_TRUE(Render(Pdf(QStringLiteral("detail.pdf")), 1, Pdf(QStringLiteral("mikeijyo-detail"))));

    TAPMikeijyoRec c = Cond();
    c.TotalOnly = true;
    ASSERT_EQ(Print(QStringLiteral("total.pdf"), c), 1);
    const QString s = Text(QStringLiteral("total.pdf"));
    EXPECT_FALSE(s.contains(QStringLiteral("甲商事"))) << s.toStdString();
    EXPECT_FALSE(s.contains(QStringLiteral("000001")));
    EXPECT_FALSE(s.contains(QStringLiteral("得意先コード順"))) << "no sort label";
    EXPECT_EQ(s.count(QStringLiteral("合計")), 1);
    EXPECT_TRUE(s.contains(QStringLiteral("10.0%")));
    EXPECT_TRUE(s.contains(QStringLiteral("12,345")));
    // The month-end balances are summed as with customer lines: the
    // 6,000 before the month (5,000 and the 1,000 received), 2,000 +
    // 12,345 sales and the estimates 160 + 1,234, less the 1,000
    // received; and 700 for customer 2.
    EXPECT_TRUE(s.contains(QStringLiteral("21,439"))) << s.toStdString();
    EXPECT_TRUE(Render(Pdf(QStringLiteral("total.pdf")), 1, Pdf(QStringLiteral("mikeijyo-total"))));
}

TEST_F(MikeijyoReport, PreviewThenPrintGiveTheSamePages)
{
    for (int cd = 1; cd <= 45; ++cd) {
        Customer({cd, QStringLiteral("得意先%1").arg(cd)});
        Totals(cd, 100);
        Slip(QStringLiteral("S%1").arg(cd), cd, {{201, 1000.0 * cd, 0}});
    }
    std::unique_ptr<TFMPRMikeijyo> r(TFMQBPR_001::Create<TFMPRMikeijyo>(nullptr));
    // The preview window is not shown; the pages are made all the same.
    const auto old = TssQRPrinter::StandardPreviewFunc;
    TssQRPrinter::StandardPreviewFunc = [](TssQRPrinter*) {};
    ResetPrintState();
    BeginPreview();
    EXPECT_TRUE(r->Execute(false, Cond()));
    EndPreview();
    TssQRPrinter::StandardPreviewFunc = old;
    const int previewPages = r->PageCount();
    EXPECT_GT(previewPages, 1);
    {
        TTestPdfPrint out(Pdf(QStringLiteral("again.pdf")));
        EXPECT_TRUE(r->PrintReport());
    }
    EXPECT_EQ(TestPdfPages(Pdf(QStringLiteral("again.pdf"))), previewPages);
    const int last = previewPages;
    const QString t = Text(QStringLiteral("again.pdf"), last);
    EXPECT_TRUE(t.contains(QStringLiteral("総合計"))) << t.toStdString();
    EXPECT_TRUE(Text(QStringLiteral("again.pdf"), 1).contains(QStringLiteral("000001得意先1")));
    EXPECT_TRUE(Render(Pdf(QStringLiteral("again.pdf")), last, Pdf(QStringLiteral("mikeijyo-last"))));
}

} // namespace
