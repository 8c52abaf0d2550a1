// The consumption-tax settings: rates and their tables, the periods of the
// main business kind with their checks, the reserved accounting kind of the
// months, the update right, a failed store that keeps the screen, and the
// tax information list printed into a PDF file.
#include "admin/QBPRCMTXINFO.h"
#include "admin/QBRCCMTX.h"

#include "LoginTestFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssPageControl.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/print/PaperCodes.h"
#include "platform/print/Printers.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBPR_001.h"
#include "report/ssqrpdfout.h"
#include "report/ssqrprntr.h"
#include "shell/QBPrintState.h"
#include "support/TestPrinting.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

namespace {

constexpr const char* kCmtxMenu = "H5_4";

// The widget helpers for the key tests, whose fixture is the login one.
struct Keys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::ShowActive;
};

} // namespace

class QBRCCMTXTest : public LoginTestFixture {
protected:
    void SetUp() override
    {
        LoginTestFixture::SetUp();
        if (HasFatalFailure())
            return;
        DMQB_MASTER = new TDMQB_MASTER(nullptr);
        TLK_EXEINFO.UserID = QStringLiteral("ADMIN");
        Grant(true);
    }
    void TearDown() override
    {
        delete DMQB_MASTER;
        DMQB_MASTER = nullptr;
        LoginTestFixture::TearDown();
    }
    static void Grant(bool Update)
    {
        const QString menu = QString::fromLatin1(kCmtxMenu);
        TLK_EXEINFO.UpdateMenuIdList->Clear();
        TLK_EXEINFO.OutputMenuIdList->Clear();
        if (Update)
            TLK_EXEINFO.UpdateMenuIdList->Add(menu);
        TLK_EXEINFO.OutputMenuIdList->Add(menu);
    }
    std::unique_ptr<TFMQBRCCMTX> Open()
    {
        auto f = std::make_unique<TFMQBRCCMTX>();
        f->Show();
        QCoreApplication::processEvents();
        f->LoadCmtxInfo();
        return f;
    }
    int Ctrl(const QString& Column)
    {
        return qRound(Conn()->ExecSQLScalar(QStringLiteral("SELECT ") + Column + QStringLiteral(" FROM QB_CTRLINFO WHERE REC_NO = 1"))
                          .toDouble());
    }
    int MonthKind(int Ym)
    {
        return Conn()->ExecSQLScalar(QStringLiteral("SELECT KND_CMTXACC FROM QB_MOSINFO WHERE PROC_YM = :Y"), {Ym}).toInt();
    }
    QString BoxTexts() const
    {
        QStringList all = PlainBoxes;
        for (const auto& b : Boxes)
            all << b.Text;
        return all.join(QStringLiteral(" / "));
    }
    static void SetDate(TaaInputDate* D, int Ymd) { D->Date()->SetSeirekiINT(Ymd); }
};

TEST_F(QBRCCMTXTest, RatesKindsAndPeriodsAreStoredAndShownBack)
{
    auto f = Open();
    ASSERT_TRUE(f->IsEditable());
    EXPECT_EQ(f->GenkoYMValue(), 202404);
    SetDate(f->idtZeiStart, 20191001);
    f->edtZeiRitu1[0]->SetText(QStringLiteral("10"));
    f->edtZeiRitu1[1]->SetText(QStringLiteral("8"));
    f->edtZeiRitu1[2]->SetText(QStringLiteral("0"));
    f->edtZeiRitu1[3]->SetText(QString());
    f->edtZeiRitu1[4]->SetText(QString());
    f->idtZeiStart2->Clear();
    f->cmbDefTennka->SetItemIndex(2);
    f->cmbZeiHasuu->SetItemIndex(4);
    f->edtJigyoKBN->SetText(QStringLiteral("2"));
    SetDate(f->idtTekiyoBegin, 20140401);
    f->idtTekiyoEnd->Clear();
    f->edtJigyoKBN2->SetText(QStringLiteral("5"));
    SetDate(f->idtTekiyoBegin2, 20150401);
    f->idtTekiyoEnd2->Clear();
    ASSERT_TRUE(f->ConfirmAndStore(true)) << BoxTexts().toStdString();

    const struct {
        const char* Column;
        int Value;
    } expected[] = {
        {"OLD_CMTX_YMD", 20191001}, {"OLD_CMTX_RIT1", 1000}, {"OLD_CMTX_RIT2", 800}, {"OLD_CMTX_RIT3", 0},
        {"OLD_CMTX_RIT4", 10000}, {"OLD_CMTX_RIT5", 10000}, {"NEW_CMTX_YMD", 0}, {"NEW_CMTX_RIT1", 10000},
        {"NEW_CMTX_RIT5", 10000}, {"KND_CMTX_SHIFT", 3}, {"KND_CMTX_HASU", 5}, {"OLD_MAIN_KIND", 2},
        {"OLD_KIND_SYMD", 20140401}, {"OLD_KIND_EYMD", 20150331}, // the day before period [2]
        {"NEW_MAIN_KIND", 5}, {"NEW_KIND_SYMD", 20150401}, {"NEW_KIND_EYMD", 99999999}, // open end
        {"RESERVE_YM", 0}, {"IS_MASTER_UPDATE", 1},
    };
    for (const auto& e : expected)
        EXPECT_EQ(Ctrl(QString::fromLatin1(e.Column)), e.Value) << e.Column;
    EXPECT_EQ(LogKinds(QStringLiteral("ADMIN")), QList<int>{7});

    f->hide();
    auto g = Open();
    EXPECT_EQ(g->edtZeiRitu1[0]->Text(), QStringLiteral("10.0"));
    EXPECT_EQ(g->edtZeiRitu1[1]->Text(), QStringLiteral("8.0"));
    EXPECT_EQ(g->edtZeiRitu1[2]->Text(), QStringLiteral("0.0"));
    EXPECT_EQ(g->edtZeiRitu1[3]->Text(), QString());
    EXPECT_FALSE(g->pnlZeiTable2->Enabled());
    EXPECT_EQ(g->cmbZeiHasuu->ItemIndex(), 4);
    EXPECT_EQ(g->pnlJigyoName->Caption(), QStringLiteral("第２種事業"));
    EXPECT_EQ(g->idtTekiyoEnd->Date()->SeirekiINT(), 20150331);
    // The open end shows empty.
    EXPECT_FALSE(g->idtTekiyoEnd2->isEntered());
}

TEST_F(QBRCCMTXTest, PeriodChecksRefuseBeforeAnythingIsStored)
{
    SetCtrl(QStringLiteral("OLD_MAIN_KIND = 0, NEW_MAIN_KIND = 0, KND_CMTX_SHIFT = 1"));
    const struct {
        int K1, B1, E1, K2, B2, E2;
        const char* Why;
    } refused[] = {
        {1, 20200401, 20200401, 0, 0, 0, "begin and end on the same day"},
        {1, 20200401, 20190401, 0, 0, 0, "end before begin"},
        {1, 20200401, 0, 2, 20200401, 0, "equal begins"},
        {1, 20190401, 20200401, 2, 20200101, 0, "period [1] reaches into period [2]"},
        {1, 20200401, 0, 2, 20190401, 20200401, "period [2] reaches into period [1]"},
    };
    for (const auto& c : refused) {
        auto f = Open();
        f->cmbDefTennka->SetItemIndex(1); // would be stored as 2
        f->edtJigyoKBN->SetText(QString::number(c.K1));
        SetDate(f->idtTekiyoBegin, c.B1);
        if (c.E1)
            SetDate(f->idtTekiyoEnd, c.E1);
        else
            f->idtTekiyoEnd->Clear();
        f->edtJigyoKBN2->SetText(c.K2 ? QString::number(c.K2) : QString());
        if (c.K2) {
            SetDate(f->idtTekiyoBegin2, c.B2);
            if (c.E2)
                SetDate(f->idtTekiyoEnd2, c.E2);
            else
                f->idtTekiyoEnd2->Clear();
        }
        EXPECT_FALSE(f->ConfirmAndStore(true)) << c.Why;
        EXPECT_TRUE(f->isVisible()) << c.Why;
        EXPECT_EQ(Ctrl(QStringLiteral("KND_CMTX_SHIFT")), 1) << c.Why;
        EXPECT_EQ(f->pgcCMTX->ActivePage(), f->tbsJigyo) << c.Why;
        f->hide();
    }
}

TEST_F(QBRCCMTXTest, KindSixNeedsABeginFromApril2015)
{
    auto f = Open();
    f->edtJigyoKBN->SetText(QStringLiteral("6"));
    SetDate(f->idtTekiyoBegin, 20150331);
    EXPECT_FALSE(f->CheckKind6(1, false));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_TRUE(Boxes[0].Text.startsWith(QStringLiteral("「主たる事業区分」が「６」の場合、「適用期間」の開始日に\n")));
    EXPECT_TRUE(Boxes[0].Text.contains(QStringLiteral("\n\r\n\r※「不動産」（簡易課税制度における第６種事業）は")));
    EXPECT_EQ(Boxes[0].ErrorCode, 987);
    EXPECT_FALSE(f->CheckKind6(1, true));
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_TRUE(Boxes[1].Text.startsWith(QStringLiteral("「適用期間」の開始日が平成２７年３月３１日以前の日付（※）のため\n")));
    EXPECT_EQ(Boxes[1].ErrorCode, 986);
    SetDate(f->idtTekiyoBegin, 20150401);
    EXPECT_TRUE(f->CheckKind6(1, false));
    f->edtJigyoKBN->SetText(QStringLiteral("5"));
    SetDate(f->idtTekiyoBegin, 20100401);
    EXPECT_TRUE(f->CheckKind6(1, true));
    EXPECT_EQ(Boxes.size(), 2u);
}

TEST_F(QBRCCMTXTest, ReservedKindGoesIntoTheMonthsFromTheReserveMonth)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_MOSINFO SET KND_CMTXACC = 1"));
    DM_MOSINFO->Refresh();
    const struct {
        int Reserve;
        bool Stored;
    } cases[] = {
        {202606, true},  // within the window: months before stay, from it on change
        {202404, true},  // the current month: every month from it on
        {202403, false}, // before the current month
        {202605, false}, // after index 84 (April 2026)
    };
    for (const auto& c : cases) {
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_MOSINFO SET KND_CMTXACC = 1"));
        SetCtrl(QStringLiteral("RESERVE_YM = 0"));
        DM_MOSINFO->Refresh();
        auto f = Open();
        const int reserve = c.Reserve == 202606 ? 202509 : c.Reserve;
        f->idtReserveYM->Date()->SetSeirekiINT(reserve * 100 + 1);
        f->rbReserveZeiKomi->SetChecked(true);
        EXPECT_EQ(f->ConfirmAndStore(true), c.Stored) << reserve;
        if (c.Stored) {
            EXPECT_EQ(Ctrl(QStringLiteral("RESERVE_YM")), reserve);
            if (reserve > 202404) {
                EXPECT_EQ(MonthKind(reserve - 1), 1) << reserve;
            }
            EXPECT_EQ(MonthKind(reserve), 2) << reserve;
            EXPECT_EQ(MonthKind(202604), 2) << reserve;
            EXPECT_EQ(MonthKind(202403), 1) << reserve; // before the current month: untouched
        } else {
            EXPECT_EQ(Ctrl(QStringLiteral("RESERVE_YM")), 0);
            EXPECT_EQ(MonthKind(202604), 1);
            EXPECT_EQ(f->pgcCMTX->ActivePage(), f->tbsZei);
        }
        f->hide();
    }
}

TEST_F(QBRCCMTXTest, EmptiedRateStartStoresZeroAndEmptySlots)
{
    SetCtrl(QStringLiteral("OLD_CMTX_YMD = 20140401, OLD_CMTX_RIT1 = 800, OLD_CMTX_RIT2 = 500"));
    auto f = Open();
    EXPECT_EQ(f->edtZeiRitu1[0]->Text(), QStringLiteral("8.0"));
    EXPECT_TRUE(f->pnlZeiTable1->Enabled());
    f->idtZeiStart->Clear();
    // Leaving the emptied date empties and disables the table.
    f->idtZeiStart->SetFocus();
    f->idtZeiStart->OnExit(f->idtZeiStart);
    EXPECT_FALSE(f->pnlZeiTable1->Enabled());
    EXPECT_EQ(f->edtZeiRitu1[0]->Text(), QString());
    ASSERT_TRUE(f->ConfirmAndStore(true));
    EXPECT_EQ(Ctrl(QStringLiteral("OLD_CMTX_YMD")), 0);
    EXPECT_EQ(Ctrl(QStringLiteral("OLD_CMTX_RIT1")), 10000);
    EXPECT_EQ(Ctrl(QStringLiteral("OLD_CMTX_RIT2")), 10000);
}

TEST_F(QBRCCMTXTest, UpdateRightAndAFailedStore)
{
    Grant(false);
    {
        auto f = Open();
        EXPECT_FALSE(f->IsEditable());
        f->cmbZeiHasuu->SetItemIndex(5);
        EXPECT_FALSE(f->ConfirmAndStore(true));
        f->btnF4Click();
        EXPECT_FALSE(f->isVisible());
        EXPECT_NE(Ctrl(QStringLiteral("KND_CMTX_HASU")), 6);
    }
    Grant(true);
    // The month rows refuse the reserved kind: nothing of the store stays.
    Conn()->ExecSQL(QStringLiteral("CREATE EXCEPTION E_CMTX_TEST 'months refused'"));
    Conn()->ExecSQL(QStringLiteral("CREATE TRIGGER T_CMTX_TEST FOR QB_CTRLINFO BEFORE UPDATE AS "
                                   "BEGIN IF (NEW.RESERVE_YM <> OLD.RESERVE_YM) THEN EXCEPTION E_CMTX_TEST; END"));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_MOSINFO SET KND_CMTXACC = 1"));
    DM_MOSINFO->Refresh();
    auto f = Open();
    f->idtReserveYM->Date()->SetSeirekiINT(20250101);
    f->rbReserveZeiKomi->SetChecked(true);
    f->cmbZeiHasuu->SetItemIndex(5);
    f->btnF4Click();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->cmbZeiHasuu->ItemIndex(), 5);
    ASSERT_EQ(PlainBoxes.size(), 1);
    EXPECT_TRUE(PlainBoxes.front().contains(QStringLiteral("months refused")));
    EXPECT_EQ(MonthKind(202501), 1); // the month update went back with the rest
    EXPECT_NE(Ctrl(QStringLiteral("KND_CMTX_HASU")), 6);
    EXPECT_TRUE(LogKinds(QStringLiteral("ADMIN")).isEmpty());
}

TEST_F(QBRCCMTXTest, ListPrintsIntoAPdfFile)
{
    SetCtrl(QStringLiteral("RESERVE_YM = 0, KND_CMTX_SHIFT = 3, KND_CMTX_HASU = 9, OLD_CMTX_YMD = 20191001, "
                           "OLD_CMTX_RIT1 = 1000, OLD_CMTX_RIT2 = 800, OLD_CMTX_RIT3 = 10000, OLD_CMTX_RIT4 = 10000, "
                           "OLD_CMTX_RIT5 = 10000, NEW_CMTX_RIT1 = 0, NEW_CMTX_RIT2 = 10000, NEW_CMTX_RIT3 = 10000, "
                           "NEW_CMTX_RIT4 = 10000, NEW_CMTX_RIT5 = 10000, OLD_MAIN_KIND = 6, "
                           "OLD_KIND_SYMD = 20150401, OLD_KIND_EYMD = 99999999"));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_MOSINFO SET KND_CMTXACC = 1"));
    DM_MOSINFO->Refresh();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cmtx.pdf"));
    TTestPdfPrint print(pdf);
    QStringList lines;
    {
        std::unique_ptr<TFMQBPRCMTX> r(TFMQBPR_001::Create<TFMQBPRCMTX>(nullptr));
        r->SetMenuString(QString::fromLatin1(kCmtxMenu));
        EXPECT_EQ(r->Execute(), 0);
        lines = r->Lines();
    }
    print.End();

    EXPECT_TRUE(lines.contains(QStringLiteral("| 1.　税額経理区分|（現行）税抜き経理")));
    // No reserve month: the current kind, today's era and blank year and month.
    bool reserve = false;
    for (const QString& l : lines)
        reserve = reserve || (l.startsWith(QStringLiteral("||（予約）税抜き経理　(")) && l.endsWith(QStringLiteral("   年   月から)")));
    EXPECT_TRUE(reserve) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("| 2.　標準的な消費税転嫁方式|外税請求時一括転嫁")));
    EXPECT_TRUE(lines.contains(QStringLiteral("| 3.　標準的な消費税端数処理|"))); // 9 is outside the table
    // Every slot is followed by "%", an empty one as well.
    EXPECT_TRUE(lines.contains(QStringLiteral("| 5.　税率テーブル[1]|1:10.0%　2:8.0%　3:%　4:%　5:%")))
        << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("| 7.　税率テーブル[2]|1:0.0%　2:%　3:%　4:%　5:%")));
    EXPECT_TRUE(lines.contains(QStringLiteral("| 8.　主たる事業区分[1]|第６種事業")));
    EXPECT_TRUE(lines.contains(QStringLiteral("|10.　適用終了年月日[1]|")));

    EXPECT_EQ(TestPdfPages(pdf), 1);
    const QString text = TestPdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("消費税情報"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("外税請求時一括転嫁")));
    QFile::remove(QStringLiteral("/tmp/admsettings_cmtx.pdf"));
    QFile::copy(pdf, QStringLiteral("/tmp/admsettings_cmtx.pdf"));
}

// One look at both pages as a user sees them (kept for the review).
TEST_F(QBRCCMTXTest, ScreenAsTheUserSeesIt)
{
    SetCtrl(QStringLiteral("OLD_CMTX_YMD = 20140401, OLD_CMTX_RIT1 = 800, OLD_CMTX_RIT2 = 10000, NEW_CMTX_YMD = 20191001, "
                           "NEW_CMTX_RIT1 = 1000, NEW_CMTX_RIT2 = 800, KND_CMTX_SHIFT = 1, KND_CMTX_HASU = 1, "
                           "OLD_MAIN_KIND = 2, OLD_KIND_SYMD = 20140401, OLD_KIND_EYMD = 99999999"));
    auto f = Open();
    EXPECT_TRUE(f->lblProcYM->Caption().endsWith(QStringLiteral("年 4月 現在"))) << f->lblProcYM->Caption().toStdString();
    EXPECT_TRUE(f->rbGenkoZeiNuki->isChecked() || f->rbGenkoZeiKomi->isChecked());
    f->pgcCMTX->SetActivePage(f->tbsZei);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->grab().toImage().save(QStringLiteral("/tmp/admsettings_cmtx1.png")));
    f->pgcCMTX->SetActivePage(f->tbsJigyo);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->grab().toImage().save(QStringLiteral("/tmp/admsettings_cmtx2.png")));
}

TEST_F(QBRCCMTXTest, LeavingFromTheReserveMonthStoresAndAsksNothing)
{
    auto f = Open();
    f->activateWindow();
    QApplication::setActiveWindow(f.get());
    f->idtReserveYM->SetFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(f->idtReserveYM->isAncestorOf(QApplication::focusWidget()));
    f->cmbZeiHasuu->SetItemIndex(5);
    EXPECT_TRUE(f->ConfirmAndStore(false));
    EXPECT_TRUE(Boxes.empty());
    EXPECT_NE(Ctrl(QStringLiteral("KND_CMTX_HASU")), 6);
    // Elsewhere the close asks first; No goes on without storing.
    f->cmbZeiHasuu->setFocus();
    QCoreApplication::processEvents();
    Answer = dmrNo;
    EXPECT_TRUE(f->ConfirmAndStore(false));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("更新しますか？"));
    EXPECT_NE(Ctrl(QStringLiteral("KND_CMTX_HASU")), 6);
    Answer = dmrYes;
    EXPECT_TRUE(f->ConfirmAndStore(false));
    EXPECT_EQ(Ctrl(QStringLiteral("KND_CMTX_HASU")), 6);
}

// F1 across the two pages: from kind [1], the first field of page 2, back to
// rate (5) of table [2] on page 1, or to rate start date [2] while that
// table is disabled; in the reserve month, the first field, F1 stays.
TEST_F(QBRCCMTXTest, F1CrossesBackToTheFirstPageAndStopsAtTheReserveMonth)
{
    SetCtrl(QStringLiteral("OLD_CMTX_YMD = 20140401, OLD_CMTX_RIT1 = 800, NEW_CMTX_YMD = 20191001, NEW_CMTX_RIT1 = 1000, "
                           "OLD_MAIN_KIND = 2, OLD_KIND_SYMD = 20140401, OLD_KIND_EYMD = 99999999"));
    auto f = Open();
    Keys::ShowActive(f.get());
    const struct {
        int Table2Start;
        QWidget* Expected;
    } cases[] = {{20191001, f->edtZeiRitu2[4]}, {0, f->idtZeiStart2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Table2Start);
        SetCtrl(QStringLiteral("NEW_CMTX_YMD = %1").arg(c.Table2Start));
        f->LoadCmtxInfo();
        f->pgcCMTX->SetActivePage(f->tbsJigyo);
        f->edtJigyoKBN->SetFocus();
        Keys::Process();
        ASSERT_EQ(Keys::Focus(), f->edtJigyoKBN);
        Keys::Key(Qt::Key_F1);
        EXPECT_EQ(f->pgcCMTX->ActivePage(), f->tbsZei);
        QWidget* now = Keys::Focus();
        EXPECT_TRUE(now == c.Expected || c.Expected->isAncestorOf(now)) << (now ? now->objectName().toStdString() : "none");
    }
    f->pgcCMTX->SetActivePage(f->tbsZei);
    f->idtReserveYM->SetFocus();
    Keys::Process();
    ASSERT_TRUE(f->idtReserveYM->isAncestorOf(Keys::Focus()));
    Keys::Key(Qt::Key_F1);
    EXPECT_TRUE(f->idtReserveYM->isAncestorOf(Keys::Focus())) << (Keys::Focus() ? Keys::Focus()->objectName().toStdString() : "none");
    EXPECT_TRUE(f->isVisible());
}

// Enter through the dates: the reserve month goes on past its radio group,
// an emptied rate start date [2] goes on to kind [1] on the second page,
// and inside end date [2] Enter moves from part to part; only leaving the
// date stores.
TEST_F(QBRCCMTXTest, EnterThroughTheDates)
{
    SetCtrl(QStringLiteral("OLD_CMTX_YMD = 20140401, OLD_CMTX_RIT1 = 800, NEW_CMTX_YMD = 20191001, NEW_CMTX_RIT1 = 1000, "
                           "NEW_MAIN_KIND = 2, NEW_KIND_SYMD = 20190401, NEW_KIND_EYMD = 20200331"));
    auto f = Open();
    Keys::ShowActive(f.get());
    auto focusIn = [](QWidget* W) {
        W->setFocus();
        Keys::Process();
        return Keys::Focus() == W;
    };
    auto name = [] { return Keys::Focus() ? Keys::Focus()->objectName().toStdString() : std::string("none"); };

    // The reserve month, entered: past the reserve radio group.
    f->pgcCMTX->SetActivePage(f->tbsZei);
    SetDate(f->idtReserveYM, f->GenkoYMValue() * 100 + 1);
    ASSERT_TRUE(focusIn(f->idtReserveYM->MonthEdit()));
    Keys::Key(Qt::Key_Return);
    EXPECT_EQ(Keys::Focus(), f->cmbDefTennka) << name();

    // Rate start date [2] emptied: kind [1] on the second page.
    f->idtZeiStart2->Clear();
    f->idtZeiStart2->SetFocus();
    Keys::Process();
    ASSERT_TRUE(f->idtZeiStart2->isAncestorOf(Keys::Focus())) << name();
    for (int i = 0; i < 3 && f->idtZeiStart2->isAncestorOf(Keys::Focus()->nextInFocusChain()); ++i)
        Keys::Key(Qt::Key_Return);
    ASSERT_TRUE(f->idtZeiStart2->isAncestorOf(Keys::Focus())) << name();
    Keys::Key(Qt::Key_Return);
    EXPECT_EQ(f->pgcCMTX->ActivePage(), f->tbsJigyo);
    EXPECT_EQ(Keys::Focus(), f->edtJigyoKBN) << name();
    EXPECT_FALSE(f->pnlZeiTable2->isEnabled());

    // End date [2]: Enter in a part before the day stays in the date.
    f->pgcCMTX->SetActivePage(f->tbsJigyo);
    f->idtTekiyoEnd2->SetFocus();
    Keys::Process();
    ASSERT_TRUE(f->idtTekiyoEnd2->isAncestorOf(Keys::Focus())) << name();
    ASSERT_NE(Keys::Focus(), f->idtTekiyoEnd2->DayEdit());
    Keys::Key(Qt::Key_Return);
    EXPECT_TRUE(Boxes.empty()) << BoxTexts().toStdString();
    EXPECT_TRUE(f->idtTekiyoEnd2->isAncestorOf(Keys::Focus())) << name();
    EXPECT_TRUE(f->isVisible());
}

// Leaving a period's group box runs the kind-6 check of its kind: kind 6 with
// a begin before April 2015 cannot be left behind by going back over the
// begin date, and the store (which does not check kinds again) never sees it.
TEST_F(QBRCCMTXTest, LeavingAPeriodChecksItsKindSix)
{
    SetCtrl(QStringLiteral("OLD_MAIN_KIND = 5, OLD_KIND_SYMD = 20150301, OLD_KIND_EYMD = 99999999"));
    auto f = Open();
    Keys::ShowActive(f.get());
    f->pgcCMTX->SetActivePage(f->tbsJigyo);
    f->idtTekiyoEnd->SetFocus();
    Keys::Process();
    ASSERT_TRUE(f->idtTekiyoEnd->isAncestorOf(Keys::Focus()));
    f->edtJigyoKBN->SetText(QStringLiteral("6"));
    Boxes.clear();
    f->edtJigyoKBN2->SetFocus();
    Keys::Process();
    ASSERT_EQ(ErrorCodes(), QList<int>{986}) << BoxTexts().toStdString();
    EXPECT_EQ(Keys::Focus(), f->edtJigyoKBN);
    // A period that passes leaves without a word.
    SetDate(f->idtTekiyoBegin, 20150401);
    f->idtTekiyoEnd->SetFocus();
    Keys::Process();
    Boxes.clear();
    f->edtJigyoKBN2->SetFocus();
    Keys::Process();
    EXPECT_TRUE(Boxes.empty()) << BoxTexts().toStdString();
    EXPECT_EQ(Keys::Focus(), f->edtJigyoKBN2);
}

// The menu's refresh loads the screen anew as its first activation does:
// wherever the cursor stood (a field of page 2, a rate of page 1, the
// reserve month itself), page 1 comes up with the reserve month focused,
// and that month remembers its reloaded value, so that a month out of the
// window typed into it is replaced by the reloaded one.
TEST_F(QBRCCMTXTest, RefreshLoadsTheScreenAsTheFirstActivationDoes)
{
    SetCtrl(QStringLiteral("RESERVE_YM = 0, OLD_CMTX_YMD = 20140401, OLD_CMTX_RIT1 = 800, NEW_CMTX_YMD = 0, "
                           "OLD_MAIN_KIND = 2, OLD_KIND_SYMD = 20140401, OLD_KIND_EYMD = 99999999, NEW_MAIN_KIND = 0"));
    auto f = Open();
    Keys::ShowActive(f.get());
    ASSERT_TRUE(f->mnuitmRefresh);
    const int genko = f->GenkoYMValue();
    const int reserve = genko % 100 == 12 ? (genko / 100 + 1) * 100 + 1 : genko + 1;
    auto name = [] { return Keys::Focus() ? Keys::Focus()->objectName().toStdString() : std::string("none"); };
    const struct {
        const char* Name;
        TssTabSheet* Page;
        QWidget* Field;
    } cases[] = {
        {"kind [2] on page 2", f->tbsJigyo, f->edtJigyoKBN2},
        {"rate (3) of table [1]", f->tbsZei, f->edtZeiRitu1[2]},
        {"the reserve month", f->tbsZei, f->idtReserveYM->MonthEdit()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetCtrl(QStringLiteral("RESERVE_YM = 0, OLD_MAIN_KIND = 2"));
        f->mnuitmRefresh->trigger();
        Keys::Process();
        f->pgcCMTX->SetActivePage(c.Page);
        c.Field->setFocus();
        Keys::Process();
        ASSERT_EQ(Keys::Focus(), c.Field) << name();

        SetCtrl(QStringLiteral("RESERVE_YM = %1, OLD_MAIN_KIND = 3").arg(reserve));
        f->mnuitmRefresh->trigger();
        Keys::Process();
        EXPECT_EQ(f->pgcCMTX->ActivePage(), f->tbsZei);
        EXPECT_TRUE(f->idtReserveYM->isAncestorOf(Keys::Focus())) << name();
        EXPECT_EQ(f->edtJigyoKBN->Text(), QStringLiteral("3"));
        ASSERT_FALSE(f->idtReserveYM->IsBlank());
        EXPECT_EQ(f->idtReserveYM->Date()->SeirekiINT() / 100, reserve);

        // A year before the current month lies outside the window.
        SetDate(f->idtReserveYM, (genko - 100) * 100 + 1);
        f->cmbDefTennka->SetFocus();
        Keys::Process();
        ASSERT_FALSE(f->idtReserveYM->IsBlank());
        EXPECT_EQ(f->idtReserveYM->Date()->SeirekiINT() / 100, reserve) << "the reloaded month is put back";
        EXPECT_TRUE(Boxes.empty()) << BoxTexts().toStdString();
    }
}

TEST_F(QBRCCMTXTest, TwoTablesStartingOnOneDayEachShowTheirOwnRates)
{
    // A look-up by start date answers the first table for both when the
    // dates are equal; the second panel must still show the second table.
    SetCtrl(QStringLiteral("OLD_CMTX_YMD = 20191001, OLD_CMTX_RIT1 = 800, OLD_CMTX_RIT2 = 10000, NEW_CMTX_YMD = 20191001, "
                           "NEW_CMTX_RIT1 = 1000, NEW_CMTX_RIT2 = 800, NEW_CMTX_RIT3 = 10000"));
    auto f = Open();
    EXPECT_EQ(f->edtZeiRitu1[0]->Text(), QStringLiteral("8.0"));
    EXPECT_EQ(f->edtZeiRitu1[1]->Text(), QString());
    EXPECT_EQ(f->edtZeiRitu2[0]->Text(), QStringLiteral("10.0"));
    EXPECT_EQ(f->edtZeiRitu2[1]->Text(), QStringLiteral("8.0"));
    EXPECT_EQ(f->edtZeiRitu2[2]->Text(), QString());
}
