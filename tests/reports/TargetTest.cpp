// The target lists: the comparison of each item (parts, totals, rates and
// differences, the threshold both ways, items without sales), the months
// of each term, the stored conditions, the export table of every list
// kind, the condition dialog's threshold field, and the list screen and
// its working sheet (an ended first choice, the difference captions,
// group 999, preview and print alike).
#include "reports/QBAPTARGET.h"
#include "reports/QBCFTARGET.h"
#include "reports/QBDMTARGET.h"
#include "reports/QBMCTARGET.h"
#include "reports/QBPRTARGET.h"

#include "SuiiFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "report/ssqrprntr.h"
#include "shell/QBSystemIni.h"
#include "shell/TObj_List.h"
#include "support/TestPrinting.h"
#include "support/WidgetFixture.h"
#include "util/ssStrUtils.h"

#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

namespace {

TTargetItem TgMonths(std::initializer_list<std::pair<int, double>> Values)
{
    TTargetItem it;
    std::memset(static_cast<void*>(&it), 0, sizeof it);
    for (const auto& [e, v] : Values)
        it.MonthUri[e - 1] = Currency(v);
    return it;
}

TTARGET_AP_INFO TgInfo(short Term, short Compare, short Search, double Base, short Hani)
{
    TTARGET_AP_INFO a;
    a.CALCTERM = Term;
    a.COMPAREMODE = Compare;
    a.SEARCHMODE = Search;
    a.BASE = Currency(Base);
    a.SEARCHHANI = Hani;
    return a;
}

} // namespace

TEST(TargetCompare, KeptByTheThresholdBothWays)
{
    const struct {
        const char* Name;
        TTargetItem Item;
        TTARGET_AP_INFO Info;
        double Threshold;
        bool Kept;
        double Rate;
        double Diff;
    } cases[] = {
        // sales only in the comparison months: rate 0.0, kept at or below 0 %
        {"comparison only", TgMonths({{4, 1000}}), TgInfo(2, 1, 1, 0, 2), 0, true, 0, -1000},
        {"comparison only, at or above", TgMonths({{4, 1000}}), TgInfo(2, 1, 1, 0, 1), 0, true, 0, -1000},
        {"comparison only, above 1 %", TgMonths({{4, 1000}}), TgInfo(2, 1, 1, 1, 1), 1, false, 0, -1000},
        // sales only in the current months: the rate stays 0
        {"current only", TgMonths({{17, 500}}), TgInfo(2, 1, 2, 0, 1), 0, true, 0, 500},
        // no sales in either period: never listed
        {"no sales", TgMonths({{1, 300}}), TgInfo(2, 1, 1, 0, 2), 0, false, 0, 0},
        // equal to the threshold: kept both ways
        {"equal, at or above", TgMonths({{16, 1500}, {4, 1000}}), TgInfo(2, 1, 1, 150, 1), 150, true, 150, 500},
        {"equal, at or below", TgMonths({{16, 1500}, {4, 1000}}), TgInfo(2, 1, 1, 150, 2), 150, true, 150, 500},
        {"just above", TgMonths({{16, 1500}, {4, 1000}}), TgInfo(2, 1, 1, 150.1, 1), 150.1, false, 150, 500},
        {"difference equal", TgMonths({{16, 1500}, {4, 1000}}), TgInfo(2, 1, 2, 0.5, 2), 500, true, 150, 500},
        // one decimal, half away from zero
        {"rounded", TgMonths({{16, 2}, {4, 3}}), TgInfo(2, 1, 1, 0, 1), 0, true, 66.7, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTargetItem it = c.Item;
        EXPECT_EQ(QBTarget::Compare(it, c.Info, Currency(c.Threshold)), c.Kept);
        EXPECT_EQ(it.RateTotal, Currency(c.Rate));
        EXPECT_EQ(it.DiffTotal, Currency(c.Diff));
    }
}

TEST(TargetCompare, PartsOfEachTerm)
{
    TTargetItem base = TgMonths({});
    for (int e = 1; e <= 18; ++e)
        base.MonthUri[e - 1] = Currency(e * 100);
    // six months against the preceding six: 13-16, 17, 18 against 7-10, 11, 12
    TTargetItem it = base;
    ASSERT_TRUE(QBTarget::Compare(it, TgInfo(3, 2, 1, 0, 1), Currency()));
    EXPECT_EQ(it.CurPart1, Currency(5800));
    EXPECT_EQ(it.CmpPart1, Currency(3400));
    EXPECT_EQ(it.CurPart2, Currency(1700));
    EXPECT_EQ(it.CmpPart2, Currency(1100));
    EXPECT_EQ(it.CmpPart3, Currency(1200));
    EXPECT_EQ(it.RatePart1, Currency(170.6));
    // three months against the previous year: 16, 17, 18 against 4, 5, 6
    it = base;
    ASSERT_TRUE(QBTarget::Compare(it, TgInfo(2, 1, 2, 0, 1), Currency()));
    EXPECT_EQ(it.CmpPart1, Currency(400));
    EXPECT_EQ(it.CmpTotal, Currency(1500));
    EXPECT_EQ(it.DiffPart3, Currency(1200));
    EXPECT_EQ(it.RatePart1, Currency()) << "rates only in ratio mode";
    // three months against the three before: 13, 14, 15
    it = base;
    ASSERT_TRUE(QBTarget::Compare(it, TgInfo(1, 2, 1, 0, 1), Currency()));
    EXPECT_EQ(it.CmpTotal, Currency(4200));
}

TEST(TargetCompare, LargestMonthTheLaterOnTies)
{
    AryPROC months;
    for (int i = 0; i < 18; ++i)
        months[i] = 202301 + i;
    TTargetItem it = TgMonths({{2, 9000}, {5, 700}, {9, 700}});
    QBTarget::FindMaxUri(it, months);
    EXPECT_EQ(it.MaxUri, Currency(700)) << "only months 4 to 18 count";
    EXPECT_EQ(it.MaxUriYm, months[8]);
    it = TgMonths({});
    QBTarget::FindMaxUri(it, months);
    EXPECT_EQ(it.MaxUriYm, months[17]);
}

class Target : public SuiiFixture {
protected:
    void SetUp() override
    {
        SuiiFixture::SetUp();
        if (HasFatalFailure())
            return;
        FCur = DM_MOSINFO->Tougetu();
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET LAST_PROC_YMD = :D, IS_DSP_TOKU_GEPO = 0, IS_USE_GR = 1"), {Ym(FCur) * 100 + 15});
        DM_CTRLINFO->Refresh();
        for (const char* m : {"F7_1", "F7_2", "F7_3", "F7_4", "F7_5", "F7_6"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.OutputMenuIdList->Add(QLatin1String(m));
        }
        Staff(7, QStringLiteral("山田"));
        Customer(1, QStringLiteral("甲商事"), 7);
        Customer(2, QStringLiteral("乙商会"), 8);
        Customer(3, QStringLiteral("丙屋"), 7, 0);
        Customer(999999, QStringLiteral("削除"));
        Group(5, QStringLiteral("文具"));
        Goods(11, QStringLiteral("PEN"), QStringLiteral("ペン"), 5);
        Goods(12, QStringLiteral("INK"), QStringLiteral("インク"), 999);
        for (int seq : {11, 12})
            Exec(QStringLiteral("INSERT INTO QB_GODSAMNT (GOODS_SEQ, PROC_YM, SI_LAST_PRC_NUKI) VALUES (:S, :Y, 600000)"),
                 {seq, Ym(FCur)});
        Exec(QStringLiteral("UPDATE QB_GODSMSTR SET UR_NUKI_PRC1 = 1000000, JI_STOCK_SU = 70000"));
        // term 2 against the previous year: the current month and the two
        // before against the same months a year earlier
        Sales(1, Ym(FCur), 300000, 0, 11, 7, 5);
        Sales(1, Ym(FCur - 12), 100000, 0, 11, 7, 5);
        Sales(2, Ym(FCur - 1), 50000, 0, 12, 8, 999);
        Sales(2, Ym(FCur - 13), 100000, 0, 12, 8, 999);
        Sales(3, Ym(FCur), 999000, 0, 11, 7, 5);
        Sales(999999, Ym(FCur), 40000, 0, 11, 7, 5);
        FDM.SEL_MENU = 11;
    }
    int FCur = 0;
    TDMQBDMTARGET FDM;
};

TEST_F(Target, CustomersRankedWithTheirMasterFacts)
{
    FDM.Excute();
    EXPECT_EQ(FDM.FPROC_YM[17], Ym(FCur));
    EXPECT_EQ(FDM.FTOU_PROC_YM[0], 0);
    EXPECT_EQ(FDM.FZEN_PROC_YM[1], Ym(FCur - 14));
    // the hidden customer and 999999 are left out; 300 % before 50 %
    ASSERT_EQ(FDM.Count(), 2);
    EXPECT_EQ(FDM.Item(0).KeyCd, 1);
    EXPECT_EQ(FDM.Item(0).RateTotal, Currency(300));
    EXPECT_EQ(FixedToStr(FDM.Item(0).CstmNm), QStringLiteral("甲商事"));
    EXPECT_EQ(FDM.Item(0).MaxUriYm, Ym(FCur));
    EXPECT_EQ(FDM.Item(1).KeyCd, 2);
    EXPECT_TRUE(FDM.FJOKEN_STRING.endsWith(QStringLiteral("前年比     0 ％ 以上"))) << qPrintable(FDM.FJOKEN_STRING);
    // every customer shown: the hidden one too
    ShowHidden(true, true);
    FDM.Excute();
    EXPECT_EQ(FDM.Count(), 3);
    // menu 12: the customers of staff member 7 (a hidden one stays out)
    ShowHidden(true, false);
    FDM.SEL_MENU = 12;
    FDM.SEL_TANTO_CD = 7;
    FDM.Excute();
    ASSERT_EQ(FDM.Count(), 1);
    EXPECT_EQ(FDM.Item(0).KeyCd, 1);
}

TEST_F(Target, StoredConditionsAndDefaults)
{
    TTARGET_AP_INFO a;
    WriteCompanyIni(QStringLiteral("TargetGoods"), QStringLiteral("CalcTerm"), QStringLiteral("x"));
    WriteCompanyIni(QStringLiteral("TargetGoods"), QStringLiteral("BaseRate"), QStringLiteral("abc"));
    TDMQBDMTARGET::ReadAPTarget(21, a);
    EXPECT_EQ(a.CALCTERM, 2);
    EXPECT_EQ(a.BASE, Currency());
    TDMQBDMTARGET::SaveAPTarget(21, TgInfo(3, 2, 2, 250, 2));
    TDMQBDMTARGET::ReadAPTarget(22, a);
    EXPECT_EQ(a.CALCTERM, 3);
    EXPECT_EQ(a.SEARCHMODE, 2);
    EXPECT_EQ(a.BASE, Currency(250));
    TDMQBDMTARGET::ReadAPTarget(11, a);
    EXPECT_EQ(a.CALCTERM, 2) << "the customer family keeps its own";
    // difference mode: a threshold in thousand yen; goods at or below 250
    FDM.SEL_MENU = 21;
    FDM.Excute();
    EXPECT_EQ(FDM.FTOU_PROC_YM[0], FDM.FPROC_YM[12]);
    EXPECT_TRUE(FDM.FJOKEN_STRING.contains(QStringLiteral("直前差額     250千円以下"))) << qPrintable(FDM.FJOKEN_STRING);
}

TEST_F(Target, ExportHasTheColumnsOfItsListKind)
{
    const struct {
        int Menu;
        int Cols;
    } cases[] = {{11, 28}, {12, 30}, {13, 31}, {21, 30}, {22, 32}, {23, 33}};
    FDM.SEL_TANTO_CD = 7;
    FDM.SEL_GOODS_SEQ = 11;
    FDM.SEL_CSTM_CD = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Menu);
        FDM.SEL_MENU = c.Menu;
        FDM.Excute();
        TssStringGrid g;
        FDM.MakeKiridasiData(&g);
        EXPECT_EQ(g.ColCount(), c.Cols);
        EXPECT_EQ(g.RowCount(), FDM.Count() + 1);
        EXPECT_EQ(g.Cells(c.Cols - 1, 0), QStringLiteral("対　比"));
        ASSERT_GE(FDM.Count(), 1);
    }
    // goods of customer 1: the chosen customer on every row, the code quoted
    FDM.SEL_MENU = 23;
    FDM.Excute();
    TssStringGrid g;
    FDM.MakeKiridasiData(&g);
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("甲商事"));
    EXPECT_EQ(g.Cells(4, 1), QStringLiteral("'PEN"));
    EXPECT_EQ(g.Cells(10, 1), QStringLiteral("40.0")) << "(1000 - 600) / 1000";
    EXPECT_EQ(g.Cells(13, 1), QStringLiteral("7"));
}

// The working sheet's columns stand side by side: no two of its captions
// or values share a place on a line, and all of them stay inside the list's
// ruled frame (the reasons column too, with its longer caption).
TEST_F(Target, TheWorkingSheetsColumnsNeitherOverlapNorLeaveTheFrame)
{
    auto* r = new TFMQBPRTARGET(nullptr);
    ASSERT_FALSE(r->Rules.empty());
    const double frameRight = r->Rules.front()->Size()->Left() + r->Rules.front()->Size()->Width();
    for (TssQRBand* band : {r->PageHeaderBand1, r->qrbDetail}) {
        std::vector<TssQRPrintable*> own;
        for (TssQRPrintable* p : band->Printables()) {
            if (!p->Name().startsWith(QStringLiteral("qlbl")) && !p->Name().startsWith(QStringLiteral("qshp")))
                continue;
            EXPECT_LE(p->Size()->Left() + p->Size()->Width(), frameRight + 1e-6) << qPrintable(p->Name());
            if (p->Name().startsWith(QStringLiteral("qlbl")))
                own.push_back(p);
        }
        for (size_t i = 0; i < own.size(); ++i)
            for (size_t j = i + 1; j < own.size(); ++j) {
                const auto* a = own[i]->Size();
                const auto* b = own[j]->Size();
                // Touching is not overlapping (the sizes are kept in millimetres).
                const double e = 1e-3;
                const bool rows = a->Top() + e < b->Top() + b->Height() && b->Top() + e < a->Top() + a->Height();
                const bool cols = a->Left() + e < b->Left() + b->Width() && b->Left() + e < a->Left() + a->Width();
                EXPECT_FALSE(rows && cols) << qPrintable(own[i]->Name()) << " and " << qPrintable(own[j]->Name());
            }
    }
    delete r;
}

// The goods lists show and print the prices with the company's price
// digits as their least decimals and the stock with its quantity digits.
TEST_F(Target, GoodsPricesAndStockTakeTheCompanysDigits)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET UR_PRC_KETA = 2, SI_PRC_KETA = 1, UR_SU_KETA = 1, SI_SU_KETA = 3"));
    DM_CTRLINFO->Refresh();
    FDM.SEL_MENU = 21;
    FDM.Excute();
    ASSERT_GE(FDM.Count(), 1);
    const TTargetItem it = FDM.Item(0);
    ASSERT_EQ(it.UrNukiPrc1, Currency(100));
    ASSERT_EQ(it.SiLastPrcNuki, Currency(60));
    std::unique_ptr<TFMCFTARGET> screen(new TFMCFTARGET(nullptr));
    screen->FDMQBDMTARGET = &FDM;
    const QStringList row = screen->RowTexts(it, 1);
    ASSERT_GE(row.size(), 6);
    EXPECT_EQ(row.at(4), QStringLiteral("100.00"));
    EXPECT_EQ(row.at(5), QStringLiteral("60.0"));
    std::unique_ptr<TFMQBPRTARGET> print(TFMQBPR_001::Create<TFMQBPRTARGET>(nullptr));
    print->DM = &FDM;
    const QStringList band = print->DetailTexts(0);
    ASSERT_GE(band.size(), 13);
    EXPECT_EQ(band.at(7), QStringLiteral("100.00"));
    EXPECT_EQ(band.at(8), QStringLiteral("60.0"));
    for (int i : {10, 11, 12})
        EXPECT_TRUE(band.at(i).contains(QRegularExpression(QStringLiteral("\\.\\d{3}$")))) << i << " " << qPrintable(band.at(i));
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET UR_PRC_KETA = 0, SI_PRC_KETA = 0, UR_SU_KETA = 0, SI_SU_KETA = 0"));
    DM_CTRLINFO->Refresh();
    EXPECT_EQ(screen->RowTexts(it, 1).at(4), QStringLiteral("100"));
    EXPECT_EQ(print->DetailTexts(0).at(8), QStringLiteral("60"));
}

// The rows stand in the base's ruled boxes: every edge of a box falls on the
// border between two rows (the head ends at the first box), and every text of
// a row lies inside its row, so no rule runs through a line of text.
TEST_F(Target, TheRowsStandInTheBasesBoxes)
{
    std::unique_ptr<TFMQBPRTARGET> r(new TFMQBPRTARGET(nullptr));
    ASSERT_FALSE(r->Rules.empty());
    const double toDots = 96.0 / 25.4;
    const double head = r->PageHeaderBand1->NativeHeight() * 96.0 / 254.0;
    const double row = r->qrbDetail->NativeHeight() * 96.0 / 254.0;
    ASSERT_GT(row, 0);
    for (TssQRShape* box : r->Rules) {
        for (double edge : {box->Size()->Top(), box->Size()->Top() + box->Size()->Height()}) {
            const double rows = (edge * toDots - head) / row;
            EXPECT_NEAR(rows, std::round(rows), 0.02) << qPrintable(box->Name()) << " at " << edge * toDots;
        }
    }
    for (TssQRPrintable* p : r->qrbDetail->Printables()) {
        if (!p->Name().startsWith(QStringLiteral("qlbl")))
            continue;
        EXPECT_GE(p->Size()->Top() * toDots, 1.0) << qPrintable(p->Name());
        EXPECT_LE((p->Size()->Top() + p->Size()->Height()) * toDots, row - 1.0) << qPrintable(p->Name());
    }
}

TEST_F(Target, ScreenAndWorkingSheet)
{
    // menu 12: the first choice cancelled ends the function
    TFMCFTARGET::SetChooseFunc([](TFMCFTARGET*, int, int&, QString&) { return Word(121); });
    QPointer<TFMMCTARGET> c = TFMWGPR_001::Create<TFMMCTARGET>(nullptr);
    c->SetMenuString(QStringLiteral("F7_1"));
    c->Execute(12);
    for (int i = 0; i < 10 && c; ++i) {
        QTest::qWait(20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(c) << "the controller ended";

    // menu 21 in difference mode
    TDMQBDMTARGET::SaveAPTarget(21, TgInfo(2, 1, 2, -1000, 1));
    TFMCFTARGET::SetChooseFunc(nullptr);
    c = TFMWGPR_001::Create<TFMMCTARGET>(nullptr);
    c->SetMenuString(QStringLiteral("F7_4"));
    c->Execute(21);
    QPointer<TFMCFTARGET> s = c->FMCFTARGET;
    ASSERT_TRUE(s);
    ASSERT_TRUE(WaitForWindowActive(s));
    FlushScreenEvents();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("商品順位表"));
    EXPECT_FALSE(s->pnlSelName->isVisible());
    ASSERT_EQ(c->INS_DMQBTARGET->Count(), 2);
    // INK is in group 999: no group shown; PEN's group 005
    for (int r = 1; r <= 2; ++r) {
        const QString name = s->sgrTarget->Cells(1, r);
        EXPECT_EQ(s->sgrTarget->Cells(3, r), name.startsWith(QStringLiteral("ペン")) ? QStringLiteral("005") : QString());
    }
    EXPECT_TRUE(s->sgrTarget->Cells(7, 0).endsWith(QStringLiteral("差　額")));
    // the headers: a dark green band with white text, as painted
    for (int col = 0; col < s->sgrTarget->ColCount(); ++col) {
        EXPECT_EQ(s->sgrTarget->CellColor(col, 0), RGB(9, 89, 48)) << col;
        EXPECT_EQ(s->sgrTarget->ResolveCellFont(col, 0).Color, clWhite) << col;
    }
    {
        const QImage img = s->sgrTarget->grab().toImage();
        const TRect head = s->sgrTarget->CellRect(1, 0);
        EXPECT_EQ(img.pixelColor(head.Left + 4, head.Bottom - 4), QColor(9, 89, 48));
        int white = 0;
        for (int y = head.Top; y < head.Bottom; ++y)
            for (int x = head.Left; x < head.Right; ++x)
                if (img.pixelColor(x, y).lightness() > 200)
                    ++white;
        EXPECT_GT(white, 10) << "white heading text";
    }
    // every second rank light grey, as painted (the first row holds the
    // selection, so only its colour setting is looked at)
    EXPECT_EQ(s->sgrTarget->RowColor(1), clWhite);
    EXPECT_EQ(s->sgrTarget->RowColor(2), RGB(247, 247, 247));
    {
        const QImage img = s->sgrTarget->grab().toImage();
        const TRect cell = s->sgrTarget->CellRect(3, 2);
        EXPECT_EQ(img.pixelColor(cell.Left + 3, cell.Top + 3), QColor(247, 247, 247));
        EXPECT_EQ(img.pixelColor(cell.Left + 3, cell.Bottom - 4), QColor(247, 247, 247));
    }
    // preview and print: the same pages with the same rows
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("target.pdf"));
    int previewPages = -1;
    const auto old = TssQRPrinter::StandardPreviewFunc;
    TssQRPrinter::StandardPreviewFunc = [&previewPages](TssQRPrinter* P) { previewPages = std::max(P->PageCount(), P->PageList()->PageCount()); };
    s->btnTb6->Click();
    TssQRPrinter::StandardPreviewFunc = old;
    {
        TTestPdfPrint out(pdf);
        s->btnTb7->Click();
    }
    EXPECT_GE(previewPages, 0) << "the preview ran";
    EXPECT_EQ(TestPdfPages(pdf), std::max(1, previewPages));
    const QString text = TestPdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("商 品 順 位 表")) || text.contains(QStringLiteral("商　品　順　位　表"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("差 額")) || text.contains(QStringLiteral("差　額")));
    EXPECT_TRUE(text.contains(QStringLiteral("売上高増加の理由と今後の対応")));
    EXPECT_TRUE(text.contains(QStringLiteral("ペン")));
    EXPECT_TRUE(text.contains(QStringLiteral("インク")));
    QTest::keyClick(s, Qt::Key_F10);
    for (int i = 0; i < 10 && c; ++i) {
        QTest::qWait(20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(c);
}

// The engine sums each key's months into the eighteen places of its row:
// several rows of one month add up (negative and fractional amounts
// included), a month just outside the eighteen counts nowhere, a key
// without a link row of the group is never read, and goods sum the same
// way by their own key.
TEST_F(Target, EachOfTheEighteenMonthsSumsIntoItsOwnPlace)
{
    Exec(QStringLiteral("DELETE FROM QB_MOTHAMNT"));
    FDM.ARGET_AP_INFO.CALCTERM = 4;
    FDM.ARGET_AP_INFO.COMPAREMODE = 1;
    FDM.ARGET_AP_INFO.SEARCHMODE = 2;
    FDM.ARGET_AP_INFO.SEARCHHANI = 1;
    FDM.ARGET_AP_INFO.BASE = Currency(-1000000000LL);
    FDM.SetProcMonths();
    FDM.SetCurrentMonths();
    FDM.SetCompareMonths();
    auto expected = [](int I) { return Currency(1000 * (I + 1)) - Currency(I % 3 == 0 ? 2500.25 : 0.0); };
    for (int i = 0; i < 18; ++i) {
        const int ym = FDM.FPROC_YM[i];
        Sales(1, ym, 1000.0 * (i + 1), 0, 11, 7, 5);
        if (i % 3 == 0)
            Sales(1, ym, -2500.25, 0, 12, 7, 999);
    }
    const int before = FDM.FPROC_YM[0] % 100 == 1 ? FDM.FPROC_YM[0] - 89 : FDM.FPROC_YM[0] - 1;
    const int after = FDM.FPROC_YM[17] % 100 == 12 ? FDM.FPROC_YM[17] + 89 : FDM.FPROC_YM[17] + 1;
    Sales(1, before, 777, 0, 11, 7, 5);
    Sales(1, after, 888, 0, 11, 7, 5);
    // a customer of another group, a goods item of none
    Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM) VALUES (4, '他')"));
    Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (8, 4, 1)"));
    Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM) VALUES (13, 'X', 'X')"));
    Exec(QStringLiteral("INSERT INTO QB_GODSAMNT (GOODS_SEQ, PROC_YM) VALUES (13, :Y)"), {Ym(FCur)});
    for (int i = 0; i < 18; ++i)
        Sales(4, FDM.FPROC_YM[i], 5000, 0, 13, 7, 5);
    for (int menu : {11, 21}) {
        SCOPED_TRACE(menu);
        FDM.SEL_MENU = menu;
        FDM.SelectTargets();
        // customer 1 / goods 11 and 12 of customer 1's rows
        const int keys = menu == 11 ? 1 : 2;
        ASSERT_EQ(FDM.Count(), keys);
        for (int n = 0; n < keys; ++n) {
            const TTargetItem& it = FDM.Item(n);
            EXPECT_NE(it.KeyCd, menu == 11 ? 4 : 13);
            for (int i = 0; i < 18; ++i) {
                Currency want = expected(i);
                if (menu == 21)
                    want = it.KeyCd == 11 ? Currency(1000 * (i + 1)) : Currency(i % 3 == 0 ? -2500.25 : 0.0);
                EXPECT_EQ(it.MonthUri[i], want) << it.KeyCd << " month " << i;
            }
        }
    }
}

// Choosing the ratio or the difference empties, disables and greys the
// field of the other one; the chosen one is white.
TEST_F(Target, ConditionDialogGreysTheFieldOfTheOtherMode)
{
    TDMQBDMTARGET::SaveAPTarget(11, TgInfo(2, 1, 2, 250, 1));
    TFMAPTARGET d;
    const TColor grey = RGB(238, 238, 238);
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&d));
        EXPECT_FALSE(d.edtRate->isEnabled());
        EXPECT_EQ(d.edtRate->Color(), grey) << "the ratio field of the difference mode";
        EXPECT_EQ(d.edtAmnt->Color(), clWindow);
        // Chosen by a click (a focus put on it enters its group on the
        // checked one).
        QTest::mouseClick(d.rbtRate, Qt::LeftButton, {}, QPoint(8, d.rbtRate->height() / 2));
        QApplication::processEvents();
        EXPECT_TRUE(d.rbtRate->Checked());
        EXPECT_FALSE(d.edtAmnt->isEnabled());
        EXPECT_TRUE(d.edtAmnt->Text().isEmpty());
        EXPECT_EQ(d.edtAmnt->Color(), grey) << "the difference field of the ratio mode";
        EXPECT_EQ(d.edtRate->Color(), clWindow);
        d.btnCancel->Click();
    });
    EXPECT_EQ(d.Execute(11, &FDM), 3);
}

TEST_F(Target, ConditionDialogKeepsTheThresholdFilled)
{
    // difference mode with a stored threshold of 250 thousand yen
    TDMQBDMTARGET::SaveAPTarget(11, TgInfo(2, 1, 2, 250, 1));
    TFMAPTARGET d;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&d));
        TssEdit* e = d.edtAmnt;
        EXPECT_FALSE(d.edtRate->isEnabled()) << "the field of the other mode is off";
        e->SetFocus();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), e);
        // F1 leaves the field with the value it had on entry
        e->SetText(QStringLiteral("999"));
        QTest::keyClick(e, Qt::Key_F1);
        QApplication::processEvents();
        EXPECT_EQ(e->AsCurrency(), Currency(250));
        // an emptied field keeps the focus, whichever way it is left
        const std::pair<const char*, std::function<void()>> ways[] = {
            {"Enter", [e] { QTest::keyClick(e, Qt::Key_Return); }},
            {"the OK button", [&d] { d.btnOK->SetFocus(); }},
            {"a radio button", [&d] { d.rbtUpper->SetFocus(); }},
        };
        for (const auto& [way, leave] : ways) {
            e->SetFocus();
            QApplication::processEvents();
            e->SetText(QString());
            leave();
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), e) << "left by " << way;
        }
        // only the cancel button takes the focus from an empty field
        d.btnCancel->SetFocus();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), d.btnCancel);
        d.btnCancel->Click();
    });
    EXPECT_EQ(d.Execute(11, &FDM), 3);
    TTARGET_AP_INFO a;
    TDMQBDMTARGET::ReadAPTarget(11, a);
    EXPECT_EQ(a.BASE, Currency(250)) << "cancel writes nothing";
}

// The mode and 以上/以下 are two choices: each stored combination opens with
// both its buttons chosen, Enter goes from the chosen mode's field on to
// the chosen 以上/以下 and then to OK, and OK stores it back unchanged.
TEST_F(Target, ConditionDialogKeepsTheModeAndTheRangeApart)
{
    const struct {
        short Search;
        short Hani;
        double Base;
    } cases[] = {{1, 1, 150}, {1, 2, -20}, {2, 1, 250}, {2, 2, 3000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.Search << ", range " << c.Hani);
        TDMQBDMTARGET::SaveAPTarget(11, TgInfo(3, 2, c.Search, c.Base, c.Hani));
        TFMAPTARGET d;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(&d));
            TssRadioButton* mode = c.Search == 2 ? d.rbtAmnt : d.rbtRate;
            TssRadioButton* range = c.Hani == 2 ? d.rbtLower : d.rbtUpper;
            EXPECT_TRUE(mode->Checked());
            EXPECT_TRUE(range->Checked());
            EXPECT_FALSE((mode == d.rbtAmnt ? d.rbtRate : d.rbtAmnt)->Checked());
            EXPECT_FALSE((range == d.rbtLower ? d.rbtUpper : d.rbtLower)->Checked());
            TssEdit* value = c.Search == 2 ? d.edtAmnt : d.edtRate;
            value->SetFocus();
            QApplication::processEvents();
            const QWidget* steps[] = {range, d.btnOK};
            for (const QWidget* want : steps) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QApplication::processEvents();
                EXPECT_EQ(QApplication::focusWidget(), want) << "Enter from the value field";
            }
            d.btnOK->Click();
            // A dialog that OK did not close is closed here, for the
            // result check below to report it.
            if (d.ModalResult() == mrNone)
                d.btnCancel->Click();
        });
        EXPECT_EQ(d.Execute(11, &FDM), 13);
        TTARGET_AP_INFO a;
        TDMQBDMTARGET::ReadAPTarget(11, a);
        EXPECT_EQ(a.SEARCHMODE, c.Search);
        EXPECT_EQ(a.SEARCHHANI, c.Hani);
        EXPECT_EQ(a.BASE, Currency(c.Base));
        EXPECT_EQ(a.CALCTERM, 3);
        EXPECT_EQ(a.COMPAREMODE, 2);
    }
}

// Choosing 以上 or 以下 by a click leaves the mode and its field as they
// were, and OK stores the new choice with the mode's threshold.
TEST_F(Target, ConditionDialogRangeClickKeepsTheMode)
{
    for (const short search : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "mode " << search);
        TDMQBDMTARGET::SaveAPTarget(11, TgInfo(2, 1, search, 40, 1));
        TFMAPTARGET d;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(&d));
            QTest::mouseClick(d.rbtLower, Qt::LeftButton, {}, QPoint(8, d.rbtLower->height() / 2));
            QApplication::processEvents();
            EXPECT_TRUE(d.rbtLower->Checked());
            EXPECT_FALSE(d.rbtUpper->Checked());
            EXPECT_TRUE((search == 2 ? d.rbtAmnt : d.rbtRate)->Checked()) << "the mode stays chosen";
            EXPECT_TRUE((search == 2 ? d.edtAmnt : d.edtRate)->isEnabled());
            d.btnOK->Click();
            // A dialog that OK did not close is closed here, for the
            // result check below to report it.
            if (d.ModalResult() == mrNone)
                d.btnCancel->Click();
        });
        EXPECT_EQ(d.Execute(11, &FDM), 13) << "OK finishes";
        TTARGET_AP_INFO a;
        TDMQBDMTARGET::ReadAPTarget(11, a);
        EXPECT_EQ(a.SEARCHMODE, search);
        EXPECT_EQ(a.SEARCHHANI, 2);
        EXPECT_EQ(a.BASE, Currency(40));
    }
}
