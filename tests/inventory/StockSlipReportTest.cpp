// The stock slip detail list: rows per warehouse breakdown row, the slip
// columns on the first row only, the outline row after each slip, the page
// break after 24 rows, sections on pages of their own numbered from 1, and
// no output when no requested section has rows. Pages are looked at as
// text and rendered to PNG (kept in $QB_REPORTS_PNG_DIR when set).
#include "StockSlipInquiryFixture.h"

#include "inventory/QBPRNSSLIP.h"
#include "support/TestPrinting.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

class StockSlipReport : public StockSlipInquiryDb {
protected:
    QString Pdf(const QString& Name) const { return FDir.path() + QLatin1Char('/') + Name; }
    bool Render(const QString& File, int Page, const QString& Base)
    {
        const bool ok = RenderTestPdfPage(File, Page, Base);
        const QString keep = qEnvironmentVariable("QB_REPORTS_PNG_DIR");
        if (ok && !keep.isEmpty())
            QFile::copy(Base + QStringLiteral(".png"), keep + QLatin1Char('/') + QFileInfo(Base).fileName() + QStringLiteral(".png"));
        return ok;
    }
    Word Print(const QString& File, const TPrtKbns& Kinds, const TLK_APNSIPDT& C)
    {
        FReport.reset(TFMQBPR_001::Create<TFMQBPRNSSLIP>(nullptr));
        TTestPdfPrint out(File);
        return FReport->Execute(Kinds, false, &FDM, C);
    }
    static int Count(const QString& Text, const QString& Part) { return Text.count(Part); }

    QTemporaryDir FDir;
    TFMQBSTNyuSyu FDM;
    std::unique_ptr<TFMQBPRNSSLIP> FReport;
};

TEST_F(StockSlipReport, ASlipOfThreeLinesWithTwoWarehouseRowsEachPrintsSixRowsAndOneOutline)
{
    Slip("N9", 12, kToku, 20240414, 0, QStringLiteral("得意先A"), QStringLiteral("本店"));
    for (int l = 1; l <= 3; ++l) {
        Line("N9", l, 20000, QStringLiteral("GX%1").arg(l));
        Soko("N9", l, 1, 1, 0, 15000);
        Soko("N9", l, 2, 2, 0, 5000);
    }
    TLK_APNSIPDT c = All();
    QBSetFixed(c.St_Slip_No, QStringLiteral("N9"));
    QBSetFixed(c.Ed_Slip_No, QStringLiteral("N9"));
    const QString pdf = Pdf(QStringLiteral("nsslip1.pdf"));
    ASSERT_EQ(Print(pdf, {TPrtKbn::prtNyuslip, TPrtKbn::prtSyuslip}, c), 0);
    EXPECT_EQ(FReport->DetailRows, 6);
    EXPECT_EQ(FReport->OutlineRows, 1);
    ASSERT_EQ(TestPdfPages(pdf), 1);
    const QString t = TestPdfText(pdf, 1);
    EXPECT_TRUE(t.contains(QStringLiteral("出庫取引明細表"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("得意先A/本店"))) << t.toStdString();
    // The slip columns once, each goods item once, each warehouse per line.
    EXPECT_EQ(Count(t, QStringLiteral("得意先A")), 1);
    EXPECT_EQ(Count(t, QStringLiteral("担当")), 2) << "the staff name once beside the heading 担当者名";
    for (int l = 1; l <= 3; ++l)
        EXPECT_EQ(Count(t, QStringLiteral("GX%1").arg(l)), 2) << "code and name of line " << l;
    EXPECT_EQ(Count(t, QStringLiteral("倉庫1")), 3);
    EXPECT_EQ(Count(t, QStringLiteral("倉庫2")), 3);
    EXPECT_TRUE(t.contains(QStringLiteral("摘要N9")));
    EXPECT_TRUE(Render(pdf, 1, Pdf(QStringLiteral("nsslip1-p1"))));
}

TEST_F(StockSlipReport, SectionsStartOnTheirOwnPagesNumberedFromOneAndEmptyOnesPrintNothing)
{
    // Issues N1, N3, then receipts N2: two sections, one page each.
    const QString both = Pdf(QStringLiteral("nsslip2.pdf"));
    ASSERT_EQ(Print(both, {TPrtKbn::prtNyuslip, TPrtKbn::prtSyuslip}, All()), 0);
    ASSERT_EQ(TestPdfPages(both), 2);
    const QString p1 = TestPdfText(both, 1);
    const QString p2 = TestPdfText(both, 2);
    EXPECT_TRUE(p1.contains(QStringLiteral("出庫取引明細表")));
    EXPECT_TRUE(p1.contains(QStringLiteral("得 意 先 名")) || p1.contains(QStringLiteral("得  意  先  名"))) << p1.toStdString();
    EXPECT_FALSE(p1.contains(QStringLiteral("仕入先B")));
    EXPECT_TRUE(p2.contains(QStringLiteral("入庫取引明細表")));
    EXPECT_TRUE(p2.contains(QStringLiteral("仕入先B")));
    EXPECT_TRUE(p2.contains(QRegularExpression(QStringLiteral("\\b1\\s*頁")))) << p2.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("返品"))) << "the issue return N3";
    EXPECT_TRUE(Render(both, 2, Pdf(QStringLiteral("nsslip2-p2"))));

    // Without the issue kinds the issue section is skipped: no empty page,
    // the receipt section on page 1.
    TLK_APNSIPDT c = All();
    c.Is_Syuko = c.Is_Syuko_Mo = false;
    const QString rcpt = Pdf(QStringLiteral("nsslip3.pdf"));
    ASSERT_EQ(Print(rcpt, {TPrtKbn::prtNyuslip, TPrtKbn::prtSyuslip}, c), 0);
    ASSERT_EQ(TestPdfPages(rcpt), 1);
    EXPECT_TRUE(TestPdfText(rcpt, 1).contains(QStringLiteral("入庫取引明細表")));

    // All four in/out kinds off: 121 and no output at all.
    c.Is_Nyuko = c.Is_Nyuko_Mo = false;
    const QString none = Pdf(QStringLiteral("nsslip4.pdf"));
    EXPECT_EQ(Print(none, {TPrtKbn::prtNyuslip, TPrtKbn::prtSyuslip}, c), 121);
    EXPECT_FALSE(QFile::exists(none));
}

TEST_F(StockSlipReport, TransfersPrintTheirWarehousesAndTheTwentyFourthRowEndsThePage)
{
    // Kind 16: one from-warehouse on the head, two to-warehouses.
    Slip("T1", 16, 0, 20240409, 0, QString(), QString(), 1, 0);
    Line("T1", 1, 30000);
    Soko("T1", 1, 1, 0, 2, 10000);
    Soko("T1", 1, 2, 0, 5, 20000);
    // Eleven more one-line transfers: with N4 and T1 that makes 13 slips,
    // 14 detail rows and 13 outline rows - one row past a page.
    for (int i = 0; i < 11; ++i) {
        const QByteArray id = QByteArray("U") + QByteArray::number(i + 10);
        Slip(id.constData(), 17, 0, 20240415, 0, QString(), QString(), 1, 2);
        Line(id.constData(), 1, 10000);
    }
    TLK_APNSIPDT c = All();
    const QString pdf = Pdf(QStringLiteral("nsslip5.pdf"));
    ASSERT_EQ(Print(pdf, {TPrtKbn::prtFrislip}, c), 0);
    EXPECT_EQ(FReport->DetailRows, 14);
    EXPECT_EQ(FReport->OutlineRows, 13);
    EXPECT_TRUE(Render(pdf, 1, Pdf(QStringLiteral("nsslip5-p1"))));
    ASSERT_EQ(TestPdfPages(pdf), 2);
    const QString p1 = TestPdfText(pdf, 1);
    EXPECT_TRUE(p1.contains(QStringLiteral("倉庫間振替取引明細表")));
    EXPECT_TRUE(p1.contains(QStringLiteral("倉庫5")));
    EXPECT_TRUE(p1.contains(QStringLiteral("3.00")) || p1.contains(QStringLiteral("3")));
    EXPECT_TRUE(TestPdfText(pdf, 2).contains(QRegularExpression(QStringLiteral("\\b2\\s*頁"))));
    EXPECT_TRUE(Render(pdf, 2, Pdf(QStringLiteral("nsslip5-p2"))));
}
