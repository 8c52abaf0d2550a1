// The monthly report by department and staff read back from its PDF file
// (staff subtotals, ranks counted per staff member with a tie kept, a
// department range with only a start, everything left out), and the batch
// print of the monthly reports driven as a user would: the page-break
// choice stored and printed through the department report, a cancelled
// second choice, the month marks of both sides, a cancelled run storing
// nothing, the balance list's remembered line count and the output right.
// Set QB_REPORTS_PNG_DIR to keep page images for a look.
#include "reports/QBAPGeppoAllPrt.h"
#include "reports/QBMCGEPO.h"
#include "reports/QBMonthInquiry.h"
#include "reports/QBPRGeppo4.h"

#include "GeppoFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "core/TDM_MOSINFO.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBSystemIni.h"
#include "support/ServerToday.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>
#include <string>

namespace {

class GeppoBatch : public GeppoFixture {
protected:
    void SetUp() override
    {
        GeppoFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The report month is the current open month, as after the monthly
        // update that opened it: the month rows move up by one.
        Exec(QStringLiteral("UPDATE QB_MOSINFO SET PROC_IDX = PROC_IDX - 1 ORDER BY PROC_IDX"));
        Exec(QStringLiteral("DELETE FROM QB_MOSINFO WHERE PROC_IDX < 0"));
        DM_MOSINFO->Refresh();
        ASSERT_EQ(DM_MOSINFO->AsInteger(60, QStringLiteral("PROC_YM")), kYm);
        // Today and the working date in the report month.
        TLK_EXEINFO.WorkYmd = kYm * 100 + 15;
        SetToday(kYm);
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_TANTO = 1, IS_USE_CLSS = 1"));
        DM_CTRLINFO->Refresh();
        Clss(10, QStringLiteral("営業部"));
        Clss(20, QStringLiteral("管理部"));
        Staff(1, QStringLiteral("山田"), 10);
        Staff(2, QStringLiteral("佐藤"), 10);
        Staff(3, QStringLiteral("鈴木"), 20);
        // Staff 1: a tie at rank 5 and a seventh customer; staff 2 and 3
        // one customer each; customer 10's staff member is not in the
        // staff master (no department).
        const double v[7] = {900, 800, 700, 600, 500, 500, 100};
        for (int i = 0; i < 7; ++i) {
            Partner(true, i + 1, QStringLiteral("得意先%1").arg(i + 1), 1);
            Sale(i + 1, v[i]);
        }
        Partner(true, 8, QStringLiteral("得意先8"), 2);
        Sale(8, 300);
        Partner(true, 9, QStringLiteral("得意先9"), 3);
        Sale(9, 400);
        Partner(true, 10, QStringLiteral("得意先10"), 777);
        Sale(10, 50);
    }
    void TearDown() override
    {
        for (const QPointer<QWidget>& w : FOpen)
            if (w)
                delete w.data();
        TFMAPGeppoAllPrt::SetConditionFunc(nullptr);
        TFMAPGeppoAllPrt::SetKakekinConditionFunc(nullptr);
        FToday.reset();
        GeppoFixture::TearDown();
    }
    // Today (the clock's date) on the 15th of a month.
    void SetToday(int Ym)
    {
        FToday.reset();
        FToday = std::make_unique<TServerToday>(QDate(Ym / 100, Ym % 100, 15));
    }
    static int YmOf(int Idx) { return DM_MOSINFO->AsInteger(Idx, QStringLiteral("PROC_YM")); }
    QString Pdf(const QString& Name) { return FDir.path() + QLatin1Char('/') + Name; }
    QString Text(const QString& Name, int Page = 0) { return Packed(TestPdfText(Pdf(Name), Page)); }
    int PrintGeppo4(const QString& Name, TFMQBPRGeppo4& R, const TAPGeppoRec& C, int Mode = 132)
    {
        TTestPdfPrint out(Pdf(Name));
        EXPECT_TRUE(R.Execute(Mode, C));
        out.End();
        return TestPdfPages(Pdf(Name));
    }
    QPointer<TFMAPGeppoAllPrt> OpenBatch(int Mode)
    {
        QPointer<TFMAPGeppoAllPrt> d = TFMWGPR_001::Create<TFMAPGeppoAllPrt>(nullptr);
        FOpen << d.data();
        d->SetMenuString(Mode == 100 ? QStringLiteral("E6_1") : QStringLiteral("E7_1"));
        d->Execute(Mode);
        EXPECT_TRUE(WaitForWindowActive(d));
        QApplication::processEvents();
        return d;
    }
    // Chooses the month kYm in the dialog's list.
    static void ChooseMonth(TFMAPGeppoAllPrt* D)
    {
        const int idx = DM_MOSINFO->YMToProcIdx(kYm) - D->FViewStartIdx;
        ASSERT_GE(idx, 0);
        ASSERT_LT(idx, D->cbxKikan->Items().size());
        D->cbxKikan->SetItemIndex(idx);
        D->KikanChange();
    }
    int PrintedState(int Ym = kYm)
    {
        return Conn()->ExecSQLScalar(QStringLiteral("SELECT KND_PRT_GEPPO FROM QB_MOSINFO WHERE PROC_YM = :M"), {Ym}).toInt();
    }
    std::unique_ptr<TServerToday> FToday;
    QTemporaryDir FDir;
    QList<QPointer<QWidget>> FOpen;
};

TEST_F(GeppoBatch, DepartmentReportRanksPerStaffAndClosesWithTheTotals)
{
    TAPGeppoRec c = Cond(132);
    c.LK_SortMode = gsmTogetuJunGaku;
    c.LK_AscendSort = false;
    c.LK_RankingStart = 1;
    c.LK_RankingEnd = 5;
    std::unique_ptr<TFMQBPRGeppo4> r(TFMQBPR_001::Create<TFMQBPRGeppo4>(nullptr));
    EXPECT_EQ(PrintGeppo4(QStringLiteral("dept.pdf"), *r, c), 2) << "one page per department";
    ASSERT_EQ(r->FListAry.size(), 2);
    // Staff 1: ranks 1-5 with the tie at 5 kept, its subtotal; staff 2
    // ranked afresh; the department subtotal.
    EXPECT_EQ(r->FRankAry.at(0), (QList<int>{1, 2, 3, 4, 5, 5, 0, 1, 0, 0}));
    const TGeppoList& first = r->FListAry.at(0);
    EXPECT_EQ(FixedToStr(first.at(5).name), QStringLiteral("得意先6"));
    EXPECT_EQ(FixedToStr(first.at(6).rec_flg), QStringLiteral("K"));
    EXPECT_EQ(FixedToStr(first.at(6).name), QStringLiteral("担当者計  山田"));
    EXPECT_EQ(first.at(6).jun_gak, Currency(4000));
    EXPECT_EQ(FixedToStr(first.last().rec_flg), QStringLiteral("G"));
    EXPECT_EQ(first.last().jun_gak, Currency(4300));
    const TGeppoList& last = r->FListAry.at(1);
    // Department 20, then the printed departments, the partners left out
    // (the seventh of staff 1 and the one without staff) and the total.
    QStringList flags;
    for (const TCFGeppoRec& row : last)
        flags << FixedToStr(row.rec_flg);
    EXPECT_EQ(flags, (QStringList{QString(), QStringLiteral("K"), QStringLiteral("GG"), QStringLiteral("S"),
                                  QStringLiteral("O"), QStringLiteral("T")}));
    EXPECT_EQ(last.at(3).jun_gak, Currency(4700));
    EXPECT_EQ(last.at(4).jun_gak, Currency(150));
    EXPECT_EQ(last.last().jun_gak, Currency(4850));
    const QString p1 = Text(QStringLiteral("dept.pdf"), 1);
    EXPECT_TRUE(p1.contains(QStringLiteral("(010)部門:営業部"))) << p1.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("担当者計山田")));
    EXPECT_TRUE(p1.contains(QStringLiteral("担当者計佐藤")));
    EXPECT_TRUE(p1.contains(QStringLiteral("部門小計")));
    EXPECT_TRUE(p1.contains(QStringLiteral("得意先別売上月報")));
    EXPECT_FALSE(p1.contains(QStringLiteral("得意先7")));
    const QString p2 = Text(QStringLiteral("dept.pdf"), 2);
    EXPECT_TRUE(p2.contains(QStringLiteral("(020)部門:管理部"))) << p2.toStdString();
    EXPECT_TRUE(p2.contains(QStringLiteral("出力部門合計")));
    EXPECT_TRUE(p2.contains(QStringLiteral("その他の得意先(2件)")));
    EXPECT_TRUE(p2.contains(QStringLiteral("4,850")));
    EXPECT_TRUE(Render(Pdf(QStringLiteral("dept.pdf")), 1, Pdf(QStringLiteral("dept1"))));
    EXPECT_TRUE(Render(Pdf(QStringLiteral("dept.pdf")), 2, Pdf(QStringLiteral("dept2"))));
}

TEST_F(GeppoBatch, DepartmentRangesAndEverythingLeftOut)
{
    // Only a start: department 10 lies below it.
    TAPGeppoRec c = Cond(132);
    StrToFixed(c.LK_CodeStart, 16, QStringLiteral("20"));
    std::unique_ptr<TFMQBPRGeppo4> r(TFMQBPR_001::Create<TFMQBPRGeppo4>(nullptr));
    EXPECT_EQ(PrintGeppo4(QStringLiteral("from20.pdf"), *r, c), 1);
    ASSERT_EQ(r->FListAry.size(), 1);
    EXPECT_EQ(r->FListAry.first().first().code, 9);
    EXPECT_EQ(r->iSonotaCnt, 9);

    // No department in the range: the left-out row and the total alone.
    StrToFixed(c.LK_CodeStart, 16, QStringLiteral("99"));
    std::unique_ptr<TFMQBPRGeppo4> none(TFMQBPR_001::Create<TFMQBPRGeppo4>(nullptr));
    EXPECT_EQ(PrintGeppo4(QStringLiteral("none.pdf"), *none, c), 1);
    ASSERT_EQ(none->FListAry.size(), 1);
    ASSERT_EQ(none->FListAry.first().size(), 2);
    EXPECT_EQ(FixedToStr(none->FListAry.first().at(0).name), QStringLiteral("その他の得意先（  10件）"));
    EXPECT_EQ(FixedToStr(none->FListAry.first().at(1).name), QStringLiteral("合　　計"));
    const QString t = Text(QStringLiteral("none.pdf"));
    EXPECT_TRUE(t.contains(QStringLiteral("その他の得意先(10件)"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("部門小計")));
    EXPECT_FALSE(t.contains(QStringLiteral("得意先1")));
    EXPECT_TRUE(Render(Pdf(QStringLiteral("none.pdf")), 1, Pdf(QStringLiteral("none"))));
}

TEST_F(GeppoBatch, TheStaffCodeBesideTheBranchNameLeavesOutCodeZero)
{
    // Department 20: staff 3 and a staff member with code 0.
    Staff(0, QStringLiteral("零"), 20);
    Partner(true, 11, QStringLiteral("得意先11"), 0);
    Sale(11, 200);
    TAPGeppoRec c = Cond(132);
    StrToFixed(c.LK_CodeStart, 16, QStringLiteral("20"));
    std::unique_ptr<TFMQBPRGeppo4> r(TFMQBPR_001::Create<TFMQBPRGeppo4>(nullptr));
    EXPECT_EQ(PrintGeppo4(QStringLiteral("zero.pdf"), *r, c), 1);
    const QString t = Text(QStringLiteral("zero.pdf"));
    EXPECT_TRUE(t.contains(QStringLiteral("得意先11"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("[(（]000003[)）]")))) << t.toStdString();
    EXPECT_FALSE(t.contains(QRegularExpression(QStringLiteral("[(（]000000[)）]")))) << t.toStdString();
}

TEST_F(GeppoBatch, PageBreakByDepartmentIsStoredAndPrintedThroughTheDepartmentReport)
{
    QPointer<TFMAPGeppoAllPrt> d = OpenBatch(100);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("売上月報の一括印刷"));
    EXPECT_EQ(d->FTag[1], 1);
    EXPECT_TRUE(d->chkGeppo[3]->isEnabled()) << "departments are used";
    EXPECT_FALSE(d->chkGeppo[6]->isEnabled()) << "goods groups are not";
    ChooseMonth(d);
    d->chkGeppo[1]->SetChecked(true);
    QList<int> modes;
    TFMAPGeppoAllPrt::SetConditionFunc(
        [&](TFMAPGeppoAllPrt*, int Kind, int Mode, TAPGeppoRec& Rec, bool PageBreak, int& Tag) {
            modes << Mode * 10 + Kind;
            EXPECT_TRUE(PageBreak);
            if (Mode == 101)
                Tag = 32; // the user chose the page break by department
            Rec.LK_SortMode = gsmCode;
            return true;
        });
    d->btnJoken[1]->Click();
    EXPECT_EQ(modes, (QList<int>{1011, 1322})) << "the department dialog opens next";
    EXPECT_EQ(d->FTag[1], 32);
    EXPECT_EQ(d->chkGeppo[1]->Tag, 32);
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("GPNEXTPAGEIDX"), QStringLiteral("URTOKUI")), QStringLiteral("32"));
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TFMAPGeppoAllPrt/132"), QStringLiteral("SortMode")), QStringLiteral("0"));

    // A second change, cancelled in the dialog of the new page break: the
    // entry keeps the tag it had.
    modes.clear();
    TFMAPGeppoAllPrt::SetConditionFunc(
        [&](TFMAPGeppoAllPrt*, int Kind, int Mode, TAPGeppoRec&, bool, int& Tag) {
            modes << Mode * 10 + Kind;
            if (Mode == 132) {
                Tag = 31;
                return true;
            }
            return false;
        });
    d->btnJoken[1]->Click();
    EXPECT_EQ(modes, (QList<int>{1322, 1312}));
    EXPECT_EQ(d->FTag[1], 32);
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("GPNEXTPAGEIDX"), QStringLiteral("URTOKUI")), QStringLiteral("32"));

    // The run: one PDF, the department report, the tick and the month mark.
    Exec(QStringLiteral("UPDATE QB_MOSINFO SET KND_PRT_GEPPO = 1"));
    PdfPath = Pdf(QStringLiteral("batch.pdf"));
    d->btnSkyPDF->Click();
    const QString t = Text(QStringLiteral("batch.pdf"));
    EXPECT_TRUE(t.contains(QStringLiteral("部門:営業部"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("担当者計山田")));
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("PrtGeppo/100"), QStringLiteral("Geppo1")), QStringLiteral("1"));
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("PrtGeppo/100"), QStringLiteral("Geppo2")), QStringLiteral("0"));
    EXPECT_EQ(PrintedState(), 2);
    EXPECT_TRUE(d->btnPrint->isEnabled()) << "the buttons come back";

    // Opened again: the remembered page break and tick.
    d->Close();
    QPointer<TFMAPGeppoAllPrt> again = OpenBatch(100);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->FTag[1], 32);
    EXPECT_TRUE(again->chkGeppo[1]->Checked());
    EXPECT_EQ(again->FAPGeppo[32].LK_SortMode, gsmCode);
}

TEST_F(GeppoBatch, MonthMarksOfBothSidesAndTheMonthOfferedFirst)
{
    struct TCase {
        int Now;
        bool Sales;
        int Next;
    };
    const TCase cases[] = {{1, true, 2}, {3, true, 4}, {2, true, 2}, {4, true, 4},
                           {1, false, 3}, {2, false, 4}, {3, false, 3}, {4, false, 4}};
    for (const TCase& c : cases)
        EXPECT_EQ(TFMAPGeppoAllPrt::NextPrintedState(c.Now, c.Sales), c.Next) << c.Now << c.Sales;

    // Sales printed in month 60, the months after it not listed yet: the
    // dialog offers today's month; a sales slip posted afterwards takes
    // month 60 back to 1 and it is offered again.
    const int ym60 = YmOf(60);
    const int ym61 = YmOf(61);
    TLK_EXEINFO.WorkYmd = ym61 * 100 + 1;
    SetToday(YmOf(59));
    Exec(QStringLiteral("UPDATE QB_MOSINFO SET KND_PRT_GEPPO = 2 WHERE PROC_IDX = 60"));
    Exec(QStringLiteral("UPDATE QB_MOSINFO SET KND_PRT_GEPPO = 1 WHERE PROC_IDX = 61"));
    QPointer<TFMAPGeppoAllPrt> d = OpenBatch(100);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->SelectedYM(), YmOf(59));
    d->Close();
    Exec(QStringLiteral("UPDATE QB_MOSINFO SET KND_PRT_GEPPO = 1 WHERE PROC_IDX = 60"));
    QPointer<TFMAPGeppoAllPrt> d2 = OpenBatch(100);
    ASSERT_TRUE(d2);
    EXPECT_EQ(d2->SelectedYM(), ym60);
    EXPECT_EQ(d2->FAPGeppo[1].LK_YYYYMM, ym60);
    EXPECT_EQ(d2->FAPKakekin1.YYYYMM, ym60);
    d2->Close();

    // Purchases printed after the sales: 4.
    Exec(QStringLiteral("UPDATE QB_MOSINFO SET KND_PRT_GEPPO = 2"));
    DM_MOSINFO->Refresh();
    for (int i = 1; i <= 3; ++i) {
        Partner(false, 100 + i, QStringLiteral("仕入先%1").arg(i));
        TTestMoth m;
        m.Side = 0;
        m.Cstm = 100 + i;
        m.Jun = 1000;
        Moth(m);
    }
    QPointer<TFMAPGeppoAllPrt> p = OpenBatch(200);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("仕入月報の一括印刷"));
    EXPECT_EQ(p->chkGeppo[1]->Caption(), QStringLiteral("仕入先別"));
    EXPECT_EQ(p->lblGroup[6]->Caption(), QStringLiteral("買掛金残高一覧表"));
    ChooseMonth(p);
    p->chkGeppo[1]->SetChecked(true);
    PdfPath = Pdf(QStringLiteral("purchases.pdf"));
    p->btnSkyPDF->Click();
    EXPECT_TRUE(Text(QStringLiteral("purchases.pdf")).contains(QStringLiteral("仕入先別仕入月報")));
    EXPECT_EQ(PrintedState(), 4);
}

// The months offered end at today's month within the open months 60 to 62,
// whatever the working date; with every listed month printed the dialog
// opens on today's month, today being the clock's date and not the working
// date.
TEST_F(GeppoBatch, TheMonthsEndAtTodaysMonthAndTodayIsTheClocksDate)
{
    struct TCase {
        int WorkIdx;
        int TodayIdx;
        int Printed60;
        int Printed61;
        int Want;
    };
    const TCase cases[] = {
        {62, 59, 2, 2, 59}, // every month printed: today's month
        {60, 61, 2, 2, 61}, // the list reaches today's month, not the working date's
        {61, 58, 2, 1, 58}, // the unprinted month 61 is not listed yet
        {62, 59, 3, 1, 60}, // the purchases printed, the sales not
        {60, 62, 2, 1, 61}, // today in month 62: the unprinted month 61 is listed
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(QString::number(c.WorkIdx * 100 + c.TodayIdx).toStdString() + " " + std::to_string(c.Printed60));
        Exec(QStringLiteral("UPDATE QB_MOSINFO SET KND_PRT_GEPPO = 2"));
        Exec(QStringLiteral("UPDATE QB_MOSINFO SET KND_PRT_GEPPO = :K WHERE PROC_IDX = 60"), {c.Printed60});
        Exec(QStringLiteral("UPDATE QB_MOSINFO SET KND_PRT_GEPPO = :K WHERE PROC_IDX = 61"), {c.Printed61});
        TLK_EXEINFO.WorkYmd = YmOf(c.WorkIdx) * 100 + 20;
        SetToday(YmOf(c.TodayIdx));
        QPointer<TFMAPGeppoAllPrt> d = OpenBatch(100);
        ASSERT_TRUE(d);
        const QStringList items = d->cbxKikan->Items();
        const int last = std::clamp(c.TodayIdx, 60, 62);
        ASSERT_EQ(items.size(), last - d->FViewStartIdx + 1);
        EXPECT_EQ(items.last(), ProcMonthItems(last, last).value(0));
        EXPECT_EQ(d->SelectedYM(), YmOf(c.Want));
        EXPECT_EQ(d->FAPGeppo[1].LK_YYYYMM, YmOf(c.Want));
        d->Close();
        QApplication::processEvents();
    }
}

TEST_F(GeppoBatch, ACancelledRunStoresNothingAndTheRightIsChecked)
{
    Exec(QStringLiteral("UPDATE QB_MOSINFO SET KND_PRT_GEPPO = 1"));
    QPointer<TFMAPGeppoAllPrt> d = OpenBatch(100);
    ASSERT_TRUE(d);
    ChooseMonth(d);
    d->chkGeppo[1]->SetChecked(true);
    d->chkGeppo[13]->SetChecked(true);
    // The PDF file question is cancelled: the first report does not print.
    SetSelPDFFileFunc([](QString&, int&) { return 0; });
    d->btnSkyPDF->Click();
    EXPECT_TRUE(ReadCompanyIni(QStringLiteral("PrtGeppo/100"), QStringLiteral("Geppo1")).isEmpty());
    EXPECT_EQ(PrintedState(), 1);
    EXPECT_NE(d->LastKey(), 13);

    // Without the output right nothing is written and nothing marked.
    SetSelPDFFileFunc([this](QString& Path, int& Flag) {
        Path = PdfPath;
        Flag = -1;
        return 1;
    });
    TLK_EXEINFO.OutputMenuIdList->Clear();
    PdfPath = Pdf(QStringLiteral("refused.pdf"));
    d->btnSkyPDF->Click();
    EXPECT_FALSE(QFile::exists(PdfPath));
    EXPECT_EQ(PrintedState(), 1);
}

TEST_F(GeppoBatch, BalanceListEntriesReadTheirLineCount)
{
    WriteCompanyIni(QStringLiteral("TFMAPGeppoAllPrt/130"), QStringLiteral("PrtGyoCount"), QStringLiteral("30"));
    WriteCompanyIni(QStringLiteral("TFMAPGeppoAllPrt/130"), QStringLiteral("StartCstmCd"), QStringLiteral("5"));
    QPointer<TFMAPGeppoAllPrt> d = OpenBatch(100);
    ASSERT_TRUE(d);
    d->chkGeppo[28]->SetChecked(true);
    d->chkGeppo[29]->SetChecked(true);
    EXPECT_EQ(d->FAPKakekin1.PrtGyoCount, 30);
    EXPECT_EQ(d->FAPKakekin1.StartCstmCd, 5);
    EXPECT_FALSE(d->FAPKakekin1.TantoEnabled);
    EXPECT_EQ(d->FAPKakekin2.PrtGyoCount, 24) << "none stored";
    EXPECT_EQ(d->FAPKakekin2.StartCstmCd, -1);
    EXPECT_TRUE(d->FAPKakekin2.TantoEnabled);
    // Its dialog's answer is stored for the entry's mode.
    TFMAPGeppoAllPrt::SetKakekinConditionFunc([](TFMAPGeppoAllPrt*, int Mode, TAPKakekinRec& Rec) {
        EXPECT_EQ(Mode, 100);
        Rec.PrtGyoCount = 30;
        return Word(13);
    });
    d->btnJoken[29]->Click();
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TFMAPGeppoAllPrt/136"), QStringLiteral("PrtGyoCount")), QStringLiteral("30"));
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TFMAPGeppoAllPrt/136"), QStringLiteral("TantoEnabled")), QStringLiteral("1"));
}

TEST_F(GeppoBatch, CompanyRatiosWithoutTheCompanyTotalPagePrintStars)
{
    // The customer-and-goods entry's settings as a hand-edited file may hold
    // them: company ratios, but no company-total page. The company total is
    // then not read, and every ratio has no base.
    Goods(5, QStringLiteral("A1"), QStringLiteral("りんご"));
    Goods(6, QStringLiteral("B1"), QStringLiteral("みかん"));
    for (auto [seq, jun] : {std::pair{5, 300.0}, {6, 100.0}}) {
        TTestMoth m;
        m.Ym = kYm;
        m.Cstm = 1;
        m.GoodsSeq = seq;
        m.Jun = jun;
        Moth(m);
    }
    const QString section = QStringLiteral("TFMAPGeppoAllPrt/105");
    WriteCompanyIni(section, QStringLiteral("PrtSummary"), QStringLiteral("0"));
    WriteCompanyIni(section, QStringLiteral("KouseihiAll"), QStringLiteral("1"));
    WriteCompanyIni(section, QStringLiteral("CodeStart"), QStringLiteral("1"));
    WriteCompanyIni(section, QStringLiteral("CodeEnd"), QStringLiteral("1"));
    QPointer<TFMAPGeppoAllPrt> d = OpenBatch(100);
    ASSERT_TRUE(d);
    ChooseMonth(d);
    ASSERT_EQ(d->FTag[9], 5);
    d->chkGeppo[9]->SetChecked(true);
    EXPECT_TRUE(d->FAPGeppo[5].LK_KouseihiALL);
    EXPECT_FALSE(d->FAPGeppo[5].LK_PrtSummary);
    PdfPath = Pdf(QStringLiteral("stars.pdf"));
    d->btnSkyPDF->Click();
    ASSERT_EQ(TestPdfPages(PdfPath), 1) << "one group, no company-total page";
    const QString t = Text(QStringLiteral("stars.pdf"));
    EXPECT_TRUE(t.contains(QStringLiteral("得意先:得意先1"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("りんご")));
    EXPECT_FALSE(t.contains(QStringLiteral("全社合計")));
    const QString laidOut = TestPdfText(PdfPath);
    EXPECT_EQ(ShareCells(laidOut), QStringList(6, QStringLiteral("*"))) << "two goods and the group total: "
                                                                         << laidOut.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("※構成比は、当期純売上高合計"))) << "the company-ratio note";
}

TEST_F(GeppoBatch, TheControllerOpensTheBatchAndGoesWithIt)
{
    QPointer<TFMMCGEPO> c = TFMWGPR_001::Create<TFMMCGEPO>(nullptr);
    c->SetMenuString(QStringLiteral("E6_1"));
    c->Execute(QStringLiteral("GEPPO"), 100, true);
    QPointer<TFMAPGeppoAllPrt> d = c->FMAPGeppoAllPrt;
    ASSERT_TRUE(d);
    ASSERT_TRUE(WaitForWindowActive(d));
    d->btnCancel->Click();
    for (int i = 0; i < 20 && c; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(c);
    // A name outside the families ends the controller too.
    QPointer<TFMMCGEPO> other = TFMWGPR_001::Create<TFMMCGEPO>(nullptr);
    other->Execute(QStringLiteral("NONE"), 100, false);
    for (int i = 0; i < 20 && other; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(other);
}

} // namespace
