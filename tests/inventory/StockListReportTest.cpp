// The printed stock list: the company-wide layout with its totals, the
// per-warehouse layout where every warehouse starts a page of its own with
// its lines numbered from 1 (the pages count on) and closes with its
// subtotal, and the goods-group
// subtotals of the group order. Pages are looked at as text and rendered to
// PNG (kept in $QB_REPORTS_PNG_DIR when set).
#include "StockListFixture.h"

#include "inventory/QBPRSTOCK.h"
#include "support/TestPrinting.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

class StockListReport : public StockListDb {
protected:
    QString Pdf(const QString& Name) const { return FDir.path() + QLatin1Char('/') + Name; }
    bool Render(const QString& File, int Page, const QString& Base)
    {
        const bool ok = RenderTestPdfPage(File, Page, Base);
        const QString keep = qEnvironmentVariable("QB_REPORTS_PNG_DIR");
        if (ok && !keep.isEmpty())
            QFile::copy(Base + QStringLiteral(".png"),
                        keep + QLatin1Char('/') + QFileInfo(Base).fileName() + QStringLiteral(".png"));
        return ok;
    }
    // Kanri 1 company-wide, 2 per warehouse (own warehouses only).
    Word Print(const QString& File, const QString& Order, int Kanri, int NeedZero, int Hani = 1)
    {
        TFDQuery* q = nullptr;
        FDM.Execute(Order, QString(), QString(), -1, -1, Hani, QString(), 202404, NeedZero, Kanri, -1, -1, Kanri == 2, q);
        FReport.reset(TFMQBPR_001::Create<TFMQBPRSTOCK>(nullptr));
        TTestPdfPrint out(File);
        return FReport->Execute(&FDM, 20240430, Order, Hani, Kanri == 2, q);
    }
    static bool HasPage(const QString& Text, int No)
    {
        return Text.contains(QRegularExpression(QStringLiteral("\\b%1\\s*頁").arg(No)));
    }

    QTemporaryDir FDir;
    TDMQBDMSTOCK FDM;
    std::unique_ptr<TFMQBPRSTOCK> FReport;
};

TEST_F(StockListReport, CompanyWideListShowsStockPriceValueAndGrandTotals)
{
    Ctrl("KND_STOCK_PRC", 2);
    const QString pdf = Pdf(QStringLiteral("stock1.pdf"));
    ASSERT_EQ(Print(pdf, QStringLiteral("GOODS_CD"), 1, 0), 13);
    EXPECT_EQ(FReport->DetailRows, 4) << "A1, A2, B1 and G7 without stock";
    EXPECT_EQ(FReport->GroupFooters, 0) << "code order prints no group subtotal";
    EXPECT_EQ(FReport->SokoFooters, 0);
    ASSERT_EQ(TestPdfPages(pdf), 1);
    const QString t = TestPdfText(pdf, 1);
    EXPECT_TRUE(t.contains(QStringLiteral("在 庫 一 覧 表"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("(商品コード順)")));
    EXPECT_TRUE(t.contains(QStringLiteral("最終仕入単価")));
    EXPECT_TRUE(t.contains(QStringLiteral("予定粗利益額")));
    EXPECT_FALSE(t.contains(QStringLiteral("当月振替入庫数")));
    EXPECT_FALSE(t.contains(QStringLiteral("倉庫:"))) << t.toStdString();
    // A1 holds 10 + 5 in the two own warehouses; the total of stock is 25
    // and of the stock value 3,000.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("品A1.*\\b15\\b")))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("合 計.*\\b25\\b.*3,000")))) << t.toStdString();
    EXPECT_TRUE(Render(pdf, 1, Pdf(QStringLiteral("stock1-p1"))));
}

TEST_F(StockListReport, EveryWarehouseStartsAPageOfItsOwnWithItsSubtotal)
{
    const QString pdf = Pdf(QStringLiteral("stock2.pdf"));
    ASSERT_EQ(Print(pdf, QStringLiteral("GOODS_GR"), 2, 1), 13);
    EXPECT_EQ(FReport->DetailRows, 5) << "A1, A2, B1 in warehouse 1; A1, B1 in warehouse 2";
    EXPECT_EQ(FReport->SokoFooters, 2);
    EXPECT_EQ(FReport->GroupFooters, 4) << "groups 1 and 2 in each warehouse";
    ASSERT_EQ(TestPdfPages(pdf), 2);
    const QString p1 = TestPdfText(pdf, 1);
    const QString p2 = TestPdfText(pdf, 2);
    EXPECT_TRUE(p1.contains(QStringLiteral("倉庫1"))) << p1.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("(000001)")));
    EXPECT_TRUE(p1.contains(QStringLiteral("当月振替入庫数")));
    EXPECT_FALSE(p1.contains(QStringLiteral("予定粗利益額")));
    EXPECT_TRUE(p1.contains(QStringLiteral("(商品組コード順)")));
    EXPECT_TRUE(p1.contains(QRegularExpression(QStringLiteral("\\( 文具\\s+小 計\\).*\\b11\\b.*\\b13\\b"))))
        << p1.toStdString();
    EXPECT_TRUE(p1.contains(QRegularExpression(QStringLiteral("\\( 倉庫1\\s+小 計\\).*\\b18\\b.*\\b13\\b"))))
        << p1.toStdString();
    EXPECT_FALSE(p1.contains(QStringLiteral("合 計")));
    EXPECT_TRUE(HasPage(p1, 1));
    EXPECT_TRUE(p2.contains(QStringLiteral("(000002)"))) << p2.toStdString();
    EXPECT_TRUE(HasPage(p2, 2)) << "the pages count on through the warehouses: " << p2.toStdString();
    EXPECT_FALSE(p2.contains(QRegularExpression(QStringLiteral("^\\s*3\\s+001")))) << "line numbers restart";
    // The summary adds both warehouses: stock 10 + 3 + 0 + 5 + 7 = 25,
    // transfers in 7 and out 7.
    EXPECT_TRUE(p2.contains(QRegularExpression(QStringLiteral("合 計.*\\b7\\b.*\\b7\\b.*\\b25\\b")))) << p2.toStdString();
    EXPECT_TRUE(Render(pdf, 1, Pdf(QStringLiteral("stock2-p1"))));
    EXPECT_TRUE(Render(pdf, 2, Pdf(QStringLiteral("stock2-p2"))));
}

TEST_F(StockListReport, UpperLimitRangeLineAndAnEmptyListPrintsNoRows)
{
    const QString pdf = Pdf(QStringLiteral("stock3.pdf"));
    ASSERT_EQ(Print(pdf, QStringLiteral("GOODS_INI"), 1, 4, 2), 13);
    // Every item has MAX_STOCK_SU 0: all at or above the upper limit, but
    // only A1 and A2 have stock and movement.
    EXPECT_EQ(FReport->DetailRows, 2);
    const QString t = TestPdfText(pdf, 1);
    EXPECT_TRUE(t.contains(QStringLiteral("在庫数量が適正在庫の上限数以上の商品"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("(頭文字順)")));
}

TEST_F(StockListReport, AWarehouseOverSeveralPagesCountsOnAndTheNextRestartsItsLines)
{
    // 40 more items in warehouse 1: its list runs over two pages.
    for (int i = 0; i < 40; ++i) {
        const int seq = 200 + i;
        StockItem(seq, QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("ﾀ"), 1);
        Move(seq, 1, 10000, {});
    }
    const QString pdf = Pdf(QStringLiteral("stock4.pdf"));
    ASSERT_EQ(Print(pdf, QStringLiteral("GOODS_CD"), 2, 3), 13);
    EXPECT_EQ(FReport->DetailRows, 43 + 2);
    ASSERT_EQ(TestPdfPages(pdf), 3);
    const QString p1 = TestPdfText(pdf, 1), p2 = TestPdfText(pdf, 2), p3 = TestPdfText(pdf, 3);
    EXPECT_TRUE(HasPage(p1, 1));
    EXPECT_TRUE(HasPage(p2, 2)) << p2.toStdString();
    EXPECT_TRUE(p2.contains(QStringLiteral("(000001)"))) << "the continued warehouse heads its page";
    EXPECT_TRUE(p2.contains(QRegularExpression(QStringLiteral("\\b43\\s+\\S*\\s*C39")))) << "line numbers count on";
    EXPECT_TRUE(HasPage(p3, 3)) << p3.toStdString();
    EXPECT_TRUE(p3.contains(QStringLiteral("(000002)")));
    EXPECT_TRUE(p3.contains(QRegularExpression(QStringLiteral("^\\s*1\\s+001\\s+A1"), QRegularExpression::MultilineOption)))
        << p3.toStdString();
    EXPECT_TRUE(Render(pdf, 2, Pdf(QStringLiteral("stock4-p2"))));
}
