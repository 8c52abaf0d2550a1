// The trend controller's roads (menu, inquiry, F4 back to the menu with
// the last choice, F10), the trend menu by number and by its usage rules,
// and the batch print of the trend tables: remembered ticks of keys no
// longer used, tables without rows skipped, a cancel storing nothing, and
// the months marked as printed.
#include "reports/QBAPSuiiAllPrt.h"
#include "reports/QBCFGeppo.h"
#include "reports/QBCFSuii.h"
#include "reports/QBMCGEPO.h"
#include "reports/QBMCSuii.h"
#include "reports/QBWNSuiiMenu.h"

#include "SuiiFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssPageControl.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "shell/QBSystemIni.h"
#include "support/ServerToday.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

class SuiiBatch : public SuiiFixture {
protected:
    void SetUp() override
    {
        SuiiFixture::SetUp();
        if (HasFatalFailure())
            return;
        FSel = Ym(59);
        TLK_EXEINFO.WorkYmd = Ym(60) * 100 + 15;
        SetToday(Ym(60));
        Customer(1, QStringLiteral("甲商事"));
        Sales(1, FSel, 150000);
        TFMQBCFSuii::SetConditionFunc([](TFMQBCFSuii*, TAPSuiiRec&) { return true; });
    }
    void TearDown() override
    {
        for (const QPointer<QWidget>& w : FOpen)
            if (w)
                delete w.data();
        TFMQBCFSuii::SetConditionFunc(nullptr);
        TFMQBCFSuii::SetGepoFunc(nullptr);
        TFMCFGeppo::SetConditionFunc(nullptr);
        TFMAPSuiiAllPrt::SetConditionFunc(nullptr);
        FToday.reset();
        SuiiFixture::TearDown();
    }
    // Today (the clock's date) on the 15th of a month.
    void SetToday(int Ym)
    {
        FToday.reset();
        FToday = std::make_unique<TServerToday>(QDate(Ym / 100, Ym % 100, 15));
    }
    static void Settle()
    {
        for (int i = 0; i < 10; ++i) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    static void TypeNumber(TssEdit* E, const QString& Text)
    {
        E->SetFocus();
        E->SetText(Text);
        QTest::keyClick(E, Qt::Key_Return);
        Settle();
    }
    QPointer<TFMAPSuiiAllPrt> OpenBatch()
    {
        QPointer<TFMAPSuiiAllPrt> d = TFMWGPR_001::Create<TFMAPSuiiAllPrt>(nullptr);
        FOpen << d.data();
        d->SetMenuString(QStringLiteral("E6_5"));
        d->Execute(100);
        EXPECT_TRUE(WaitForWindowActive(d));
        QApplication::processEvents();
        return d;
    }
    int Mark(int Idx)
    {
        return Conn()->ExecSQLScalar(QStringLiteral("SELECT KND_PRT_SUII FROM QB_MOSINFO WHERE PROC_IDX = :I"), {Idx}).toInt();
    }
    int FSel = 0;
    std::unique_ptr<TServerToday> FToday;
    QTemporaryDir FDir;
    QList<QPointer<QWidget>> FOpen;
};

TEST_F(SuiiBatch, MenuInquiryAndBackToTheMenuWithTheLastChoice)
{
    QPointer<TFMMCSuii> c = TFMWGPR_001::Create<TFMMCSuii>(nullptr);
    c->SetMenuString(QStringLiteral("E3_5"));
    c->Execute(QStringLiteral("SUII"), 100, false);
    QPointer<TFMWNSuiiMenu> m = c->FMWNSuiiMenu;
    ASSERT_TRUE(m);
    ASSERT_TRUE(WaitForWindowActive(m));
    EXPECT_EQ(m->windowTitle(), QStringLiteral("推移表の問合せ"));
    EXPECT_TRUE(m->Entry(51)->Caption().startsWith(QStringLiteral(" 1 得意先別売上推移表")));
    EXPECT_FALSE(m->Entry(52)->isEnabled()) << "staff are not used";
    // 23 is no entry: the field is cleared; 2 is not usable: nothing.
    TypeNumber(m->edtMenuNo, QStringLiteral("23"));
    EXPECT_TRUE(m->edtMenuNo->Text().isEmpty());
    TypeNumber(m->edtMenuNo, QStringLiteral("2"));
    EXPECT_TRUE(m && m->isVisible());
    TypeNumber(m->edtMenuNo, QStringLiteral("12"));
    Settle();
    QPointer<TFMQBCFSuii> s = c->FMQBCFSuii;
    ASSERT_TRUE(s);
    ASSERT_TRUE(WaitForWindowActive(s));
    EXPECT_EQ(c->FMode, 162);
    EXPECT_EQ(c->FSelNo, 62);
    // F4: the menu again with the last choice in its field.
    QTest::keyClick(s, Qt::Key_F4);
    Settle();
    QPointer<TFMWNSuiiMenu> m2 = c->FMWNSuiiMenu;
    ASSERT_TRUE(m2);
    ASSERT_TRUE(WaitForWindowActive(m2));
    EXPECT_EQ(m2->edtMenuNo->Text().trimmed(), QStringLiteral("12"));
    // 0 ends the controller like F10.
    TypeNumber(m2->edtMenuNo, QStringLiteral("0"));
    Settle();
    EXPECT_FALSE(c);
}

TEST_F(SuiiBatch, BatchSkipsEmptyTablesAndMarksTheMonths)
{
    // Ticks remembered: table 51 (rows), 55 (no goods: no rows) and 60
    // (departments, switched off: comes up unticked).
    WriteCompanyIni(QStringLiteral("PrtSuii/100"), QStringLiteral("Suii51"), QStringLiteral("1"));
    WriteCompanyIni(QStringLiteral("PrtSuii/100"), QStringLiteral("Suii55"), QStringLiteral("1"));
    WriteCompanyIni(QStringLiteral("PrtSuii/100"), QStringLiteral("Suii60"), QStringLiteral("1"));
    WriteCompanyIni(QStringLiteral("TFMAPSuiiAllPrt/151"), QStringLiteral("CodeStart1"), QStringLiteral("1"));
    WriteCompanyIni(QStringLiteral("TFMAPSuiiAllPrt/151"), QStringLiteral("CodeStart2"), QStringLiteral("5"));
    Exec(QStringLiteral("UPDATE QB_MOSINFO SET KND_PRT_SUII = 2"));
    QPointer<TFMAPSuiiAllPrt> d = OpenBatch();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("推移表の印刷"));
    EXPECT_EQ(d->SelectedYM(), FSel) << "the month before today's";
    EXPECT_TRUE(d->ckx[1]->Checked());
    EXPECT_TRUE(d->ckx[5]->Checked());
    EXPECT_FALSE(d->ckx[10]->Checked());
    EXPECT_FALSE(d->ckx[10]->isEnabled());
    EXPECT_EQ(FixedToStr(d->RecOf(51).LK_CodeStart1), QStringLiteral("000001"));
    EXPECT_TRUE(FixedToStr(d->RecOf(51).LK_CodeStart2).isEmpty()) << "a single-key table has no second key";
    EXPECT_EQ(d->RecOf(51).LK_SelectYM, FSel);
    // A table's conditions go to its own section.
    TFMAPSuiiAllPrt::SetConditionFunc([](TFMAPSuiiAllPrt*, int Mode, TAPSuiiRec& Rec) {
        EXPECT_EQ(Mode, 151);
        StrToFixed(Rec.LK_CodeStart1, 16, QString());
        Rec.LK_Term = 1;
        return true;
    });
    d->btnJoken[1]->Click();
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TFMAPSuiiAllPrt/151"), QStringLiteral("Term")), QStringLiteral("1"));
    // Table 55 has no rows and is skipped; the run completes. With no
    // month at 1 only the chosen month is marked.
    Exec(QStringLiteral("UPDATE QB_MOSINFO SET KND_PRT_SUII = 2"));
    Exec(QStringLiteral("UPDATE QB_MOSINFO SET KND_PRT_SUII = 0 WHERE PROC_IDX IN (58, 59)"));
    PdfPath = FDir.path() + QStringLiteral("/suii.pdf");
    d->btnSkyPDF->Click();
    const QString t = Packed(TestPdfText(PdfPath));
    EXPECT_TRUE(t.contains(QStringLiteral("甲商事"))) << t.toStdString();
    EXPECT_EQ(Mark(59), 2);
    EXPECT_EQ(Mark(58), 0);
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("PrtSuii/100"), QStringLiteral("Suii55")), QStringLiteral("1"));
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("PrtSuii/100"), QStringLiteral("Suii60")), QStringLiteral("0"));
    // With a month at 1, every month up to the chosen one.
    Exec(QStringLiteral("UPDATE QB_MOSINFO SET KND_PRT_SUII = 1"));
    EXPECT_TRUE(d->MarkMonths(FSel));
    EXPECT_EQ(Mark(58), 2);
    EXPECT_EQ(Mark(59), 2);
    EXPECT_EQ(Mark(60), 1);
}

// The period offered first is the month before today's month, today being
// the clock's date and not the working date chosen at login.
TEST_F(SuiiBatch, ThePeriodOpensOnTheMonthBeforeTodaysNotTheWorkingDates)
{
    struct TCase {
        int WorkIdx;
        int TodayIdx;
        int Want;
    };
    const TCase cases[] = {{60, 61, 60}, {62, 60, 59}, {58, 60, 59}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.WorkIdx * 100 + c.TodayIdx);
        TLK_EXEINFO.WorkYmd = Ym(c.WorkIdx) * 100 + 15;
        SetToday(Ym(c.TodayIdx));
        QPointer<TFMAPSuiiAllPrt> d = OpenBatch();
        ASSERT_TRUE(d);
        EXPECT_EQ(d->SelectedYM(), Ym(c.Want));
        EXPECT_EQ(d->RecOf(51).LK_SelectYM, Ym(c.Want));
        EXPECT_EQ(d->RecOf(72).LK_SelectYM, Ym(c.Want));
        d->Close();
        Settle();
    }
}

TEST_F(SuiiBatch, ACancelledRunStoresNoTicksAndNoMark)
{
    Exec(QStringLiteral("UPDATE QB_MOSINFO SET KND_PRT_SUII = 1"));
    QPointer<TFMAPSuiiAllPrt> d = OpenBatch();
    ASSERT_TRUE(d);
    d->ckx[1]->SetChecked(true);
    SetSelPDFFileFunc([](QString&, int&) { return 0; });
    d->btnSkyPDF->Click();
    EXPECT_TRUE(ReadCompanyIni(QStringLiteral("PrtSuii/100"), QStringLiteral("Suii51")).isEmpty());
    EXPECT_EQ(Mark(59), 1);
    EXPECT_NE(d->FRetKey, 13);
    // Without the output right nothing runs.
    TLK_EXEINFO.OutputMenuIdList->Clear();
    EXPECT_FALSE(d->btnPrintClick());
}

TEST_F(SuiiBatch, TheControllerOpensTheBatchAndGoesWithIt)
{
    QPointer<TFMMCSuii> c = TFMWGPR_001::Create<TFMMCSuii>(nullptr);
    c->SetMenuString(QStringLiteral("E6_5"));
    c->Execute(QStringLiteral("SUII"), 100, true);
    QPointer<TFMAPSuiiAllPrt> d = c->FMAPSuiiAllPrt;
    ASSERT_TRUE(d);
    ASSERT_TRUE(WaitForWindowActive(d));
    d->btnCancel->Click();
    Settle();
    EXPECT_FALSE(c);
}

// F7 on a month of a trend row opens its monthly report, which takes the
// user's keys while the trend inquiry waits taking none; F10 there closes
// both, F4 gives the trend inquiry back to the user.
TEST_F(SuiiBatch, TheMonthlyInquiryOfATrendRowTakesTheKeysWhileTheTrendWaits)
{
    TFMQBCFSuii::SetGepoFunc([](TFMQBCFSuii*, int& Mode) {
        Mode = 101;
        return 1;
    });
    TFMCFGeppo::SetConditionFunc([](TFMCFGeppo*, TAPGeppoRec&) { return true; });
    struct TCase {
        Qt::Key Key;
        bool TrendEnds;
    };
    const TCase cases[] = {{Qt::Key_F10, true}, {Qt::Key_F4, false}};
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Key == Qt::Key_F10 ? "F10" : "F4");
        QPointer<TFMMCSuii> c = TFMWGPR_001::Create<TFMMCSuii>(nullptr);
        c->SetMenuString(QStringLiteral("E3_5"));
        c->Execute(QStringLiteral("SUII"), 151, false);
        QPointer<TFMQBCFSuii> s = c->FMQBCFSuii;
        ASSERT_TRUE(s && WaitForWindowActive(s));
        QApplication::processEvents();
        int row = -1;
        for (int r = 1; r < s->sgrMain->RowCount(); ++r)
            if (s->sgrMain->Cells(1, r).startsWith(QStringLiteral("甲商事")))
                row = r;
        ASSERT_GT(row, 0);
        // A month cell of the row (F7 is on only there).
        for (int col = 2; col < s->sgrMain->ColCount() && !s->btnF7->isEnabled(); ++col) {
            s->sgrMain->SetCol(col);
            s->sgrMain->SetRow(row);
            s->sgrMainEnterCell(col, row);
        }
        ASSERT_TRUE(s->btnF7->isEnabled());
        const int col = s->sgrMain->Col();
        QTest::keyClick(s->sgrMain, Qt::Key_F7);
        Settle();
        auto reports = [] {
            QList<QPointer<TFMCFGeppo>> l;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* x = dynamic_cast<TFMCFGeppo*>(w); x && x->isVisible())
                    l << x;
            return l;
        };
        ASSERT_EQ(reports().size(), 1);
        QPointer<TFMCFGeppo> g = reports().first();
        ASSERT_TRUE(WaitForWindowActive(g));
        EXPECT_FALSE(s->Enabled()) << "the trend inquiry waits";
        // Its grid takes no key: neither a move nor a second F7.
        QTest::keyClick(s->sgrMain, Qt::Key_Right);
        QTest::keyClick(s->sgrMain, Qt::Key_F7);
        Settle();
        EXPECT_EQ(s->sgrMain->Col(), col);
        EXPECT_EQ(reports().size(), 1);
        // The report takes its F-keys: F11 shows the month before.
        const int month = g->SelectedProcIdx();
        QTest::keyClick(g->sgrGepo, Qt::Key_F11);
        Settle();
        EXPECT_EQ(g->SelectedProcIdx(), month - 1);
        QTest::keyClick(g->sgrGepo, k.Key);
        Settle();
        EXPECT_TRUE(!g || !g->isVisible()) << "the report closes";
        if (k.TrendEnds) {
            EXPECT_TRUE(!s || !s->isVisible()) << "F10 closes the trend inquiry too";
            Settle();
            EXPECT_FALSE(c) << "and the trend controller ends";
            continue;
        }
        ASSERT_TRUE(s && s->isVisible());
        EXPECT_TRUE(s->Enabled());
        ASSERT_TRUE(WaitForWindowActive(s));
        QTest::keyClick(s->sgrMain, Qt::Key_Right);
        EXPECT_EQ(s->sgrMain->Col(), col + 1) << "the trend grid takes keys again";
        QTest::keyClick(s->sgrMain, Qt::Key_F10);
        Settle();
        EXPECT_FALSE(c);
    }
}

TEST_F(SuiiBatch, TheTwoGroupsStandOnTwoPagesAndF6ShowsTheOther)
{
    QPointer<TFMAPSuiiAllPrt> d = OpenBatch();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->pgcMain->PageCount(), 2);
    EXPECT_EQ(d->pgcMain->ActivePage(), d->tabUri) << "the sales tables first";
    EXPECT_EQ(d->tabUri->Caption(), QStringLiteral("売上推移表"));
    EXPECT_EQ(d->tabArari->Caption(), QStringLiteral("粗利推移表"));
    EXPECT_TRUE(d->tabUri->isAncestorOf(d->ckx[1]));
    EXPECT_TRUE(d->tabArari->isAncestorOf(d->ckx[12]));
    EXPECT_FALSE(d->ckx[12]->isVisible()) << "one page at a time";
    const QString keep = qEnvironmentVariable("QB_REPORTS_PNG_DIR");
    if (!keep.isEmpty())
        d->grab().toImage().save(keep + QStringLiteral("/suii-batch-page1.png"));
    // F6 shows the gross-profit page with the focus on its first table.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    Settle();
    EXPECT_EQ(d->pgcMain->ActivePage(), d->tabArari);
    EXPECT_TRUE(d->ckx[12]->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), d->ckx[12]);
    if (!keep.isEmpty())
        d->grab().toImage().save(keep + QStringLiteral("/suii-batch-page2.png"));
    // Space ticks the focused table; F6 goes back to the sales page.
    QTest::keyClick(d->ckx[12], Qt::Key_Space);
    Settle();
    EXPECT_TRUE(d->ckx[12]->Checked());
    EXPECT_TRUE(d->btnJoken[12]->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    Settle();
    EXPECT_EQ(d->pgcMain->ActivePage(), d->tabUri);
    EXPECT_EQ(QApplication::focusWidget(), d->ckx[1]);
}

// The month list opens on the first paging or arrow key instead of
// stepping the month at once.
TEST_F(SuiiBatch, TheMonthListOpensOnAPagingKey)
{
    QPointer<TFMAPSuiiAllPrt> d = OpenBatch();
    ASSERT_TRUE(d);
    for (const Qt::Key k : {Qt::Key_PageUp, Qt::Key_Up, Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown}) {
        d->cbxKikan->SetFocus();
        Settle();
        ASSERT_TRUE(d->cbxKikan->hasFocus());
        const int at = d->cbxKikan->ItemIndex();
        QTest::keyClick(d->cbxKikan, k);
        Settle();
        EXPECT_TRUE(d->cbxKikan->DroppedDown()) << k;
        EXPECT_EQ(d->cbxKikan->ItemIndex(), at) << k;
        d->cbxKikan->SetDroppedDown(false);
        Settle();
    }
}

} // namespace
