// The strategy controllers by keys: the customer flow from the chart to
// the ranking and back onto the chart's gross-profit view at cell (3, 1),
// the ranking into the results inquiry and back to the same row, the
// inquiry's tool-bar button 1 into the monthly report 105 for the customer
// as six digits and F4 back to the inquiry; the goods-group inquiry has no
// report button; F4 in the staff ranking ends the staff flow; "Yusen" 2
// starts the estimate ranking results-first. From the chart, Enter leads
// through its list into the inquiry and F4 back onto the same cell and
// row; a report line's Enter opens its slips, and F4 twice comes back to
// the inquiry's tab, month and view.
#include "inquiry/QBCFSLIP.h"
#include "reports/QBCFBunpu.h"
#include "reports/QBCFGeppo.h"
#include "reports/QBCFJisseki.h"
#include "reports/QBCFJuni.h"
#include "reports/QBGRUrExpect.h"
#include "reports/QBMCMitumori.h"
#include "reports/QBMCSenryakuFlow.h"

#include "SuiiFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "shell/QBSystemIni.h"
#include "support/WidgetFixture.h"
#include "util/ssStrUtils.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

class StrategyFlow : public SuiiFixture {
protected:
    void SetUp() override
    {
        SuiiFixture::SetUp();
        if (HasFatalFailure())
            return;
        FCur = DM_MOSINFO->Tougetu();
        TLK_EXEINFO.WorkYmd = Ym(FCur) * 100 + 10;
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET LAST_PROC_YMD = :D, IS_USE_GR = 1"), {Ym(FCur) * 100 + 15});
        DM_CTRLINFO->Refresh();
        Staff(7, QStringLiteral("山田"));
        Customer(1, QStringLiteral("甲商事"), 7);
        Customer(2, QStringLiteral("乙商会"), 7);
        Group(5, QStringLiteral("文具"));
        Goods(11, QStringLiteral("PEN"), QStringLiteral("ペン"), 5);
        for (int i = 1; i <= 13; ++i) {
            Sales(1, Ym(FCur - i), 300000, 30000, 11, 7, 5);
            Sales(2, Ym(FCur - i), 100000, 50000, 11, 7, 5);
        }
    }
    template <class T>
    static QPointer<T> Wait(TFMMCSenryakuFlow* C)
    {
        FlushScreenEvents();
        QPointer<T> s = dynamic_cast<T*>(C->Current());
        EXPECT_TRUE(s) << "the expected screen is not open";
        // Offscreen windows cannot be raised: a screen opened over another
        // one may stay inactive; its keys are sent to it directly.
        if (s)
            WaitForWindowActive(s, 500);
        FlushScreenEvents();
        return s;
    }
    static void Gone(QPointer<TFMWGPR_041>& C)
    {
        for (int i = 0; i < 10 && C; ++i) {
            QTest::qWait(20);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // F10 on the flow's last screen ends the flow.
    static void EndWithF10(QWidget* Screen, QPointer<TFMWGPR_041>& Flow)
    {
        QTest::keyClick(Screen, Qt::Key_F10);
        Gone(Flow);
        EXPECT_FALSE(Flow);
    }
    int FCur = 0;
};

TEST_F(StrategyFlow, CustomerChartRankingInquiryReport)
{
    auto* c = TFMWGPR_001::Create<TFMMCCstmSenryaku>(nullptr);
    QPointer<TFMWGPR_041> flow(c);
    c->SetMenuString(QStringLiteral("F5_1"));
    c->Execute(QString(), false);
    QPointer<TFMCFCstmBunpu> chart = Wait<TFMCFCstmBunpu>(c);
    ASSERT_TRUE(chart);
    EXPECT_FALSE(chart->IsArariView());
    // tool-bar button 3: the ranking
    chart->btnTb3->Click();
    QPointer<TFMCFCstmJuni> rank = Wait<TFMCFCstmJuni>(c);
    ASSERT_TRUE(rank);
    // tool-bar button 2: the chart by gross-profit rate on cell (3, 1)
    rank->btnTb2->Click();
    chart = Wait<TFMCFCstmBunpu>(c);
    ASSERT_TRUE(chart);
    EXPECT_TRUE(chart->IsArariView());
    EXPECT_EQ(chart->CurrentCell(), QPoint(3, 1));
    EXPECT_EQ(c->FSelRow, 1);
    chart->btnTb3->Click();
    rank = Wait<TFMCFCstmJuni>(c);
    ASSERT_TRUE(rank);
    // the second row into its inquiry, F4 back to the same row
    rank->sgrJuni->SetFocus();
    QTest::keyClick(rank->sgrJuni, Qt::Key_Down);
    QTest::keyClick(rank->sgrJuni, Qt::Key_Return);
    QPointer<TFMCFCstmJisseki> inquiry = Wait<TFMCFCstmJisseki>(c);
    ASSERT_TRUE(inquiry);
    EXPECT_EQ(c->FCode, QStringLiteral("2"));
    EXPECT_EQ(c->FMode, 1);
    QTest::keyClick(inquiry, Qt::Key_F4);
    rank = Wait<TFMCFCstmJuni>(c);
    ASSERT_TRUE(rank);
    EXPECT_EQ(rank->sgrJuni->Row(), 2);
    QTest::keyClick(rank->sgrJuni, Qt::Key_Return);
    inquiry = Wait<TFMCFCstmJisseki>(c);
    ASSERT_TRUE(inquiry);
    // F7 the gross-profit view, then tool-bar button 1: report 105 for
    // customer 000002
    QTest::keyClick(inquiry, Qt::Key_F7);
    inquiry->btnTb1->Click();
    QPointer<TFMCFGeppo> report = Wait<TFMCFGeppo>(c);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->FMode, 105);
    EXPECT_EQ(FixedToStr(c->FAPGeppo.LK_KindCode), QStringLiteral("000002"));
    EXPECT_EQ(FixedToStr(c->FAPGeppo.LK_KindName), QStringLiteral("乙商会／乙商会支店"));
    EXPECT_EQ(c->FAPGeppo.LK_YYYYMM, Ym(FCur));
    // F4: the inquiry again in its gross-profit view
    QTest::keyClick(report, Qt::Key_F4);
    inquiry = Wait<TFMCFCstmJisseki>(c);
    ASSERT_TRUE(inquiry);
    EXPECT_TRUE(inquiry->IsArariView());
    EXPECT_EQ(c->FMode, 2);
    // F4 goes to where the inquiry came from: the ranking
    QTest::keyClick(inquiry, Qt::Key_F4);
    rank = Wait<TFMCFCstmJuni>(c);
    ASSERT_TRUE(rank);
    EndWithF10(rank, flow);
}

// A report shown again after its slips takes the report as where the
// inquiry came from: the inquiry opened from the ranking then goes back to
// the distribution chart, not to the ranking.
TEST_F(StrategyFlow, AfterTheSlipsTheInquiryGoesBackToTheChart)
{
    auto* c = TFMWGPR_001::Create<TFMMCCstmSenryaku>(nullptr);
    QPointer<TFMWGPR_041> flow(c);
    c->SetMenuString(QStringLiteral("F5_1"));
    c->Execute(QString(), false);
    QPointer<TFMCFCstmBunpu> chart = Wait<TFMCFCstmBunpu>(c);
    ASSERT_TRUE(chart);
    chart->btnTb3->Click();
    QPointer<TFMCFCstmJuni> rank = Wait<TFMCFCstmJuni>(c);
    ASSERT_TRUE(rank);
    rank->sgrJuni->SetFocus();
    QTest::keyClick(rank->sgrJuni, Qt::Key_Return);
    QPointer<TFMCFCstmJisseki> inquiry = Wait<TFMCFCstmJisseki>(c);
    ASSERT_TRUE(inquiry);
    inquiry->btnTb1->Click();
    QPointer<TFMCFGeppo> report = Wait<TFMCFGeppo>(c);
    ASSERT_TRUE(report);
    ASSERT_GE(report->MeisaiEnd, 1);
    report->sgrGepo->SetCol(3);
    report->sgrGepo->SetRow(1);
    report->sgrGepo->SetFocus();
    QTest::keyClick(report->sgrGepo, Qt::Key_Return);
    QPointer<TFMQBCFSLIP> slips = Wait<TFMQBCFSLIP>(c);
    ASSERT_TRUE(slips);
    QTest::keyClick(slips, Qt::Key_F4);
    report = Wait<TFMCFGeppo>(c);
    ASSERT_TRUE(report);
    QTest::keyClick(report, Qt::Key_F4);
    inquiry = Wait<TFMCFCstmJisseki>(c);
    ASSERT_TRUE(inquiry);
    QTest::keyClick(inquiry, Qt::Key_F4);
    chart = Wait<TFMCFCstmBunpu>(c);
    ASSERT_TRUE(chart);
    EndWithF10(chart, flow);
}

TEST_F(StrategyFlow, ChartEnterInquiryAndSlipsBack)
{
    auto* c = TFMWGPR_001::Create<TFMMCCstmSenryaku>(nullptr);
    QPointer<TFMWGPR_041> flow(c);
    c->SetMenuString(QStringLiteral("F5_1"));
    c->Execute(QString(), false);
    QPointer<TFMCFCstmBunpu> chart = Wait<TFMCFCstmBunpu>(c);
    ASSERT_TRUE(chart);
    const QPoint cell = chart->CurrentCell();
    // Enter on the chart moves into its list, Enter there opens the
    // inquiry of the list's row (the second one where there are two)
    chart->sgrBunpu->SetFocus();
    QTest::keyClick(chart->sgrBunpu, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_FALSE(chart->sgrRanking->Cells(1, 1).isEmpty()) << "the start cell lists the customers";
    // (an offscreen window may stay inactive: its focus widget is looked at)
    ASSERT_EQ(chart->focusWidget(), chart->sgrRanking);
    const int row = chart->sgrRanking->Cells(1, 2).isEmpty() ? 1 : 2;
    if (row == 2)
        QTest::keyClick(chart->sgrRanking, Qt::Key_Down);
    const QString name = chart->sgrRanking->Cells(1, row);
    QTest::keyClick(chart->sgrRanking, Qt::Key_Return);
    QPointer<TFMCFCstmJisseki> inquiry = Wait<TFMCFCstmJisseki>(c);
    ASSERT_TRUE(inquiry);
    EXPECT_EQ(c->FMode, 0) << "opened from the chart";
    EXPECT_EQ(c->FCode.toInt(), name.startsWith(QStringLiteral("甲")) ? 1 : 2) << qPrintable(name);
    // F4: the chart on the same cell and list row
    QTest::keyClick(inquiry, Qt::Key_F4);
    chart = Wait<TFMCFCstmBunpu>(c);
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->CurrentCell(), cell);
    EXPECT_EQ(chart->sgrRanking->Row(), row);
    EXPECT_EQ(chart->sgrRanking->Cells(1, row), name);

    // Into the inquiry again: the second tab, its third month, the
    // gross-profit view, then report 105
    chart->sgrRanking->SetFocus();
    QTest::keyClick(chart->sgrRanking, Qt::Key_Return);
    inquiry = Wait<TFMCFCstmJisseki>(c);
    ASSERT_TRUE(inquiry);
    QTest::keyClick(inquiry, Qt::Key_F6);
    ASSERT_EQ(inquiry->SelTab(), 1);
    inquiry->sgrSuii->SetRow(3);
    QTest::keyClick(inquiry, Qt::Key_F7);
    ASSERT_TRUE(inquiry->IsArariView());
    ASSERT_GT(inquiry->Months().size(), 14u);
    const int month = inquiry->Months()[3 + 11].Ym;
    inquiry->btnTb1->Click();
    QPointer<TFMCFGeppo> report = Wait<TFMCFGeppo>(c);
    ASSERT_TRUE(report);
    ASSERT_GE(report->MeisaiEnd, 1) << "the customer's goods line";
    // Enter on a line: the slip inquiry; F4 the report again
    report->sgrGepo->SetCol(3);
    report->sgrGepo->SetRow(1);
    report->sgrGepo->SetFocus();
    QTest::keyClick(report->sgrGepo, Qt::Key_Return);
    QPointer<TFMQBCFSLIP> slips = Wait<TFMQBCFSLIP>(c);
    ASSERT_TRUE(slips);
    QTest::keyClick(slips, Qt::Key_F4);
    report = Wait<TFMCFGeppo>(c);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->FMode, 105);
    EXPECT_EQ(FixedToStr(c->FAPGeppo.LK_KindCode).size(), 6);
    // F4: the inquiry on its tab, month and view
    QTest::keyClick(report, Qt::Key_F4);
    inquiry = Wait<TFMCFCstmJisseki>(c);
    ASSERT_TRUE(inquiry);
    EXPECT_EQ(inquiry->SelTab(), 1);
    EXPECT_TRUE(inquiry->IsArariView());
    EXPECT_EQ(inquiry->sgrSuii->Row(), 3);
    EXPECT_EQ(c->FNengetu, month);
    // F4 from there: back where the inquiry came from, the chart
    QTest::keyClick(inquiry, Qt::Key_F4);
    chart = Wait<TFMCFCstmBunpu>(c);
    ASSERT_TRUE(chart);
    EndWithF10(chart, flow);
}

TEST_F(StrategyFlow, GroupInquiryHasNoReportAndStaffF4Ends)
{
    auto* g = TFMWGPR_001::Create<TFMMCGroupSenryaku>(nullptr);
    QPointer<TFMWGPR_041> flow(g);
    g->SetMenuString(QStringLiteral("F3_1"));
    g->Execute(QStringLiteral("GodsGrJuni"), false);
    QPointer<TFMCFGroupJuni> rank = Wait<TFMCFGroupJuni>(g);
    ASSERT_TRUE(rank);
    QTest::keyClick(rank->sgrJuni, Qt::Key_Return);
    QPointer<TFMCFGroupJisseki> inquiry = Wait<TFMCFGroupJisseki>(g);
    ASSERT_TRUE(inquiry);
    EXPECT_TRUE(inquiry->btnTb1->Caption().isEmpty() || !inquiry->btnTb1->isEnabled());
    // F4 from an inquiry opened from the ranking: the ranking
    QTest::keyClick(inquiry, Qt::Key_F4);
    rank = Wait<TFMCFGroupJuni>(g);
    ASSERT_TRUE(rank);
    EndWithF10(rank, flow);

    auto* t = TFMWGPR_001::Create<TFMMCTantoSenryaku>(nullptr);
    flow = t;
    t->SetMenuString(QStringLiteral("F4_1"));
    t->Execute(QString());
    QPointer<TFMCFTantoJuni> staff = Wait<TFMCFTantoJuni>(t);
    ASSERT_TRUE(staff);
    QTest::keyClick(staff, Qt::Key_F4);
    Gone(flow);
    EXPECT_FALSE(flow) << "F4 in the staff ranking ends the flow";
}

TEST_F(StrategyFlow, EstimateRankingFollowsYusen)
{
    for (const char* yusen : {"", "2"}) {
        SCOPED_TRACE(yusen);
        WriteCompanyIni(QStringLiteral("TFMAPSenryakuGraph"), QStringLiteral("Yusen"), QLatin1String(yusen));
        auto* c = TFMWGPR_001::Create<TFMQBMCTokuisakiMitumori>(nullptr);
        QPointer<TFMWGPR_041> flow(c);
        c->SetMenuString(QStringLiteral("F5_3"));
        c->Execute(QString());
        FlushScreenEvents();
        EXPECT_EQ(c->FIsYosoku, QLatin1String(yusen) != QLatin1String("2"));
        ASSERT_TRUE(c->FMGRExpect);
        EXPECT_TRUE(WaitForWindowActive(c->FMGRExpect));
        EndWithF10(c->FMGRExpect, flow);
    }
}
