// The input monitor: the walk of the daily totals over the day list (day
// and month bands, skipped days counted in the month), the gross-profit
// rate, the print settings dialog driven as a user would (scopes, dates,
// input user, what prints, what is marked and when nothing is), and the
// print dialog of the reports by trade class.
#include "inquiry/SlipInquiryFixture.h"
#include "ReportsFixture.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssInputDate.h"
#include "core/TDM_MOSINFO.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/RadioButton.h"
#include "reports/QBAPTori2.h"
#include "reports/QBPRNIKKEIHYO.h"
#include "reports/QBPSSLIP.h"
#include "report/ssqrpdfout.h"
#include "shell/QBSystemIni.h"
#include "support/TestPrinting.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

QString Nfkc(const QString& S)
{
    return S.normalized(QString::NormalizationForm_KC);
}

TEST(NikkeiRate, GrossProfitRateRoundsHalfAwayFromZeroToOneDecimal)
{
    const struct {
        double Net, Ara;
        const char* Text;
    } cases[] = {{8000, 1234, "15.4"}, {8000, 1237, "15.5"}, {8000, -1237, "-15.5"}, {10000, 1234, "12.3"},
                 {0, 500, "0.0"},      {8000, 0, "0.0"}};
    for (const auto& c : cases) {
        TDay_Rec r;
        // The net sales are spread over cash and credit, proper lines and
        // discounts; charges do not count.
        r.Ucs_Ur_Gak = Currency(c.Net / 2);
        r.Urk_Ur_Gak = Currency(c.Net / 2 + 100);
        r.Urk_Ne_Gak = Currency(-100);
        r.Urk_Cost_Gak = Currency(999);
        r.Ara_Gak = Currency(c.Ara);
        EXPECT_EQ(TFMQBPRNIKKEIHYO::ArariRitText(r), QString::fromUtf8(c.Text)) << c.Net << "/" << c.Ara;
    }
}

TEST(NikkeiRate, BandRowsAddCashAndCreditAndTheMoneyBlockItsTotal)
{
    TDay_Rec r;
    r.Ucs_Ur_Cnt = 1;
    r.Ucs_Ur_Gak = Currency(1000);
    r.Urk_Ur_Cnt = 2;
    r.Urk_Ur_Gak = Currency(-12345);
    r.Urk_Cmtx_Gak = Currency(70);
    r.Urk_Den_Cnt = 3;
    r.Sih_Cas_Cnt = 1;
    r.Sih_Cas_Gak = Currency(500);
    r.Sih_Else_Cnt = 2;
    r.Sih_Else_Gak = Currency(250);
    const QList<QStringList> sales = TFMQBPRNIKKEIHYO::HalfTexts(r, true);
    ASSERT_EQ(sales.size(), 8);
    EXPECT_EQ(sales.at(0), (QStringList{"1", "1,000", "2", "-12,345", "3", "-11,345"}));
    EXPECT_EQ(sales.at(4), (QStringList{"", "0", "", "70", "", "70"})) << "the tax row has no counts";
    EXPECT_EQ(sales.at(7), (QStringList{"0", "", "3", "", "3", ""})) << "the slip row has no amounts";
    const QList<QStringList> pay = TFMQBPRNIKKEIHYO::MoneyTexts(r, false);
    ASSERT_EQ(pay.size(), 9);
    EXPECT_EQ(pay.at(8), (QStringList{"3", "750"}));
    EXPECT_EQ(TFMQBPRNIKKEIHYO::MoneyTexts(r, true).at(8), (QStringList{"0", "0"}));
}

} // namespace

class InputMonitor : public SlipInquiryFixture {
protected:
    void SetUp() override
    {
        SlipInquiryFixture::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* m : {"A2_6", "B1_6", "C1_6", "D1_6", "E8_2"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.OutputMenuIdList->Add(QLatin1String(m));
        }
        Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_TYPE, TRADE_NM, KND_DC) VALUES (9011, 201, '掛売上', 1)"));
        // The office printer is installed for the print start's check too.
        SetPrinterNamesFunc([] { return QStringList{QStringLiteral("Office B4")}; });
    }
    void TearDown() override
    {
        SetPrinterNamesFunc(nullptr);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<TFMQBPSSLIP*>(w))
                delete d;
        SlipInquiryFixture::TearDown();
    }

    // A credit sale of one line on Ymd.
    void Sale(const QString& Id, int Ymd, double Gak, QVariantMap More = {})
    {
        Head(true, Id, 2, Ymd, More);
        Line(true, Id, 1, 9011, 201, Gak);
    }
    QString Pdf(const QString& Name) const { return FDir.filePath(Name); }

    // Runs the daily totals into Pdf; the result key.
    Word RunNikkei(TLK_APIPDT Cond, const QString& File)
    {
        std::unique_ptr<TFMQBPRNIKKEIHYO> r(TFMQBPR_001::Create<TFMQBPRNIKKEIHYO>(nullptr));
        TTestPdfPrint out(File);
        return r->Execute(QStringLiteral("取引区分別日計表"), Cond, Slip.get());
    }
    TLK_APIPDT NikkeiCond(int St, int Ed, int PrtNikkei)
    {
        TLK_APIPDT c = Cond();
        c.Is_Kakesi = c.Is_Gensi = c.Is_Siharai = true;
        c.St_Trd_YMD = St;
        c.Ed_Trd_YMD = Ed;
        c.Prt_Nikkei = PrtNikkei;
        c.Is_Dsp_Muko = false;
        return c;
    }
    int Mark(const QString& Id, const char* Column)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM QB_URDENPYO WHERE DENPYO_ID = :I").arg(QLatin1String(Column)), {Id})
            .toInt();
    }

    // The dialog opened for Menu as the menu opens it.
    TFMQBPSSLIP* Open(const QString& Menu, const QString& Id = QStringLiteral("A2_6"))
    {
        auto* d = TFMWGPR_001::Create<TFMQBPSSLIP>(nullptr);
        d->SetMenuString(Id);
        d->Execute(Menu);
        EXPECT_TRUE(WaitForWindowActive(d));
        return d;
    }
    int Count(const QString& Text) const { return int(Messages.count(Text)); }
    // The page as a picture, kept in $QB_REPORTS_PNG_DIR when set.
    bool Render(const QString& File, int Page, const QString& Base)
    {
        const bool ok = RenderTestPdfPage(File, Page, Base);
        const QString keep = qEnvironmentVariable("QB_REPORTS_PNG_DIR");
        if (ok && !keep.isEmpty())
            QFile::copy(Base + QStringLiteral(".png"), keep + QLatin1Char('/') + QFileInfo(Base).fileName() + QStringLiteral(".png"));
        return ok;
    }
};

// ---------------------------------------------------------------- the band walk

TEST_F(InputMonitor, TheOnlyPrintableDayFirstOfItsMonthPrintsOnePageWithEqualBands)
{
    Sale(QStringLiteral("U1"), 20240401, 4321);
    const QString pdf = Pdf(QStringLiteral("first.pdf"));
    EXPECT_EQ(RunNikkei(NikkeiCond(20240401, 20240401, -1), pdf), 13);
    ASSERT_EQ(TestPdfPages(pdf), 1);
    const QString p = TestPdfText(pdf, 1);
    EXPECT_EQ(p.count(QStringLiteral("4,321")), 8) << "four figures in the day band, the same in the month band\n"
                                                   << p.toStdString();
    EXPECT_TRUE(p.contains(Nfkc(QStringLiteral("日　計"))));
    EXPECT_TRUE(p.contains(Nfkc(QStringLiteral("（ 4月 1日まで）")))) << p.toStdString();
    EXPECT_TRUE(p.contains(QStringLiteral("取引区分別日計表")));
    EXPECT_TRUE(Render(pdf, 1, Pdf(QStringLiteral("nikkei-first"))));
}

TEST_F(InputMonitor, APrintedDayIsSkippedButCountsInTheMonthBandOfTheTenth)
{
    Sale(QStringLiteral("U1"), 20240403, 1111, {{QStringLiteral("IS_PRT_NIKKEI"), 1}});
    Sale(QStringLiteral("U2"), 20240410, 2222);
    const QString pdf = Pdf(QStringLiteral("tenth.pdf"));
    EXPECT_EQ(RunNikkei(NikkeiCond(-1, -1, 0), pdf), 13);
    ASSERT_EQ(TestPdfPages(pdf), 1) << "the 3rd has no band of its own";
    const QString p = TestPdfText(pdf, 1);
    EXPECT_TRUE(p.contains(Nfkc(QStringLiteral("（ 4月10日まで）")))) << p.toStdString();
    EXPECT_EQ(p.count(QStringLiteral("2,222")), 4) << "the day band";
    EXPECT_EQ(p.count(QStringLiteral("3,333")), 4) << "the month band holds the 3rd and the 10th";
    EXPECT_EQ(Slip->NikkeiIds.Ur, QStringList{"U2"});
}

TEST_F(InputMonitor, TwoPrintableDaysInTwoMonthsKeepTheirMonthBandsApart)
{
    Sale(QStringLiteral("U1"), 20240420, 1000);
    Sale(QStringLiteral("U2"), 20240503, 300);
    const QString pdf = Pdf(QStringLiteral("months.pdf"));
    EXPECT_EQ(RunNikkei(NikkeiCond(20240401, 20240531, -1), pdf), 13);
    ASSERT_EQ(TestPdfPages(pdf), 2);
    const QString p2 = TestPdfText(pdf, 2);
    EXPECT_EQ(p2.count(QStringLiteral("300")), 8) << p2.toStdString();
    EXPECT_FALSE(p2.contains(QStringLiteral("1,300")));
    EXPECT_TRUE(p2.contains(Nfkc(QStringLiteral("（ 5月 3日まで）"))));
    EXPECT_EQ(TestPdfText(pdf, 1).count(QStringLiteral("1,000")), 8);
}

TEST_F(InputMonitor, NoPrintableDayPrintsNothing)
{
    Sale(QStringLiteral("U1"), 20240403, 1111, {{QStringLiteral("IS_PRT_NIKKEI"), 1}});
    const QString pdf = Pdf(QStringLiteral("none.pdf"));
    EXPECT_EQ(RunNikkei(NikkeiCond(-1, -1, 0), pdf), 121);
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// ---------------------------------------------------------------- the dialog

TEST_F(InputMonitor, EachBusinessTicksItsOwnBoxAndTheScopeSwitchPresetsTheDates)
{
    QPointer<TFMQBPSSLIP> d = Open(QStringLiteral("SIIRE"), QStringLiteral("B1_6"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(d->chkPrt[i]->Checked(), i == 2);
    EXPECT_TRUE(d->rbtnKbn1->Checked());
    EXPECT_FALSE(d->ipdStKbn->isEnabled());
    delete d;
    d = Open(QStringLiteral("NYUKIN"), QStringLiteral("C1_6"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(d->chkPrt[i]->Checked(), i == 1);
    // To the date scope by keys: both dates take the working date.
    d->rbtnKbn1->SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    if (!d->rbtnKbn2->Checked())
        d->rbtnKbn2->click();
    EXPECT_TRUE(d->ipdStKbn->isEnabled());
    EXPECT_EQ(d->ipdStKbn->Date()->SeirekiINT(), kWorkYmd);
    EXPECT_EQ(d->ipdEdKbn->Date()->SeirekiINT(), kWorkYmd);
    d->rbtnKbn1->click();
    EXPECT_TRUE(d->ipdStKbn->Date()->IsEmpty());
    delete d;
}

// The preview buttons are no tab stops: Enter and Tab go from one tick box
// to the next and on to 印刷開始 and ｷｬﾝｾﾙ, so a further Enter never starts a
// preview or the print.
TEST_F(InputMonitor, EnterAndTabGoFromTickBoxToTickBoxPastThePreviewButtons)
{
    QPointer<TFMQBPSSLIP> d = Open(QStringLiteral("URIAGE"));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Enter" : "Tab");
        d->chkPrt[0]->SetFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), d->chkPrt[0]);
        for (int i = 1; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QCoreApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), d->chkPrt[i]) << i;
        }
        QTest::keyClick(QApplication::focusWidget(), key);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), d->btnOK);
        // Enter walks on past the buttons as past the fields: 印刷開始 is
        // pressed by Space or a click only.
        QTest::keyClick(QApplication::focusWidget(), key);
        QCoreApplication::processEvents();
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), d->btnCancel);
        QTest::keyClick(QApplication::focusWidget(), key);
        QCoreApplication::processEvents();
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->isVisible()) << "Enter on ｷｬﾝｾﾙ closes nothing";
    }
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(d->btnPrt[i]->focusPolicy() & Qt::TabFocus) << i;
    delete d;
}

TEST_F(InputMonitor, AnEndDateAloneIsRefusedWithTheFocusOnTheStart)
{
    Sale(QStringLiteral("U1"), 20240410, 500);
    QPointer<TFMQBPSSLIP> d = Open(QStringLiteral("URIAGE"));
    d->rbtnKbn2->click();
    d->ipdStKbn->Clear();
    d->ipdEdKbn->Date()->SetSeirekiINT(20240410);
    d->btnOK->click();
    EXPECT_TRUE(d->ipdStKbn->isAncestorOf(QApplication::focusWidget())) << "the start date takes the focus";
    EXPECT_TRUE(Messages.isEmpty()) << "no message, nothing printed";
    EXPECT_EQ(Mark(QStringLiteral("U1"), "IS_PRT_MONI"), 0);
    // A start after the last open month is refused as well.
    d->ipdStKbn->Date()->SetSeirekiINT(20300101);
    EXPECT_FALSE(d->SetPrintCondition());
    d->ipdStKbn->Date()->SetSeirekiINT(20240401);
    EXPECT_TRUE(d->SetPrintCondition());
    EXPECT_EQ(d->LK_APIPDT.St_Trd_YMD, 20240401);
    EXPECT_EQ(d->LK_APIPDT.Prt_Moni, -1);
    delete d;
}

// A step back with F1 ends where the focus lands: leaving a choice, a tick
// box or a button forgets it, so a date left later by the mouse is checked
// as usual and keeps the focus where the user put it.
TEST_F(InputMonitor, AStepBackEndsWhenTheFocusLeavesTheNextControl)
{
    QPointer<TFMQBPSSLIP> d = Open(QStringLiteral("URIAGE"));
    d->rbtnKbn2->click();
    ASSERT_EQ(d->ipdEdKbn->Date()->SeirekiINT(), kWorkYmd);
    struct TCase {
        const char* Name;
        QWidget* From;
    };
    for (const TCase& c : {TCase{"the input user", d->cmbInpTanto}, TCase{"a tick box", d->chkPrt[1]},
                           TCase{"the start button", d->btnOK}}) {
        SCOPED_TRACE(c.Name);
        c.From->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), c.From);
        QTest::keyClick(c.From, Qt::Key_F1);
        QCoreApplication::processEvents();
        ASSERT_NE(QApplication::focusWidget(), c.From) << "F1 steps back";
        // By the mouse into the end date and on to the first tick box.
        d->ipdEdKbn->SetFocus();
        QCoreApplication::processEvents();
        d->chkPrt[0]->SetFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), d->chkPrt[0]) << "a valid end date keeps the focus off it";
    }
    delete d;
}

TEST_F(InputMonitor, AllInputUsersLeaveTheUserEmptyAndAUserNarrowsToIt)
{
    QPointer<TFMQBPSSLIP> d = Open(QStringLiteral("URIAGE"));
    EXPECT_EQ(d->cmbInpTanto->ItemIndex(), 0);
    EXPECT_EQ(d->cmbInpTanto->Text(), QStringLiteral("全ての入力担当"));
    ASSERT_TRUE(d->SetPrintCondition());
    EXPECT_EQ(QBFixedText(d->LK_APIPDT.User_ID), QString());
    EXPECT_EQ(d->LK_APIPDT.Prt_Moni, 0);
    EXPECT_EQ(d->LK_APIPDT.St_Trd_YMD, -1);
    if (d->lstUser.size() > 1) {
        d->cmbInpTanto->SetItemIndex(1);
        ASSERT_TRUE(d->SetPrintCondition());
        EXPECT_EQ(QBFixedText(d->LK_APIPDT.User_ID), d->lstUser.at(1).Name);
    }
    delete d;
}

TEST_F(InputMonitor, NothingToPrintSaysSoOnceAndPrintedListsWithoutDailyTotalsSayNothing)
{
    const QString none = LoadStr(4424);
    ASSERT_EQ(none, QStringLiteral("該当する伝票がありません。"));
    Sale(QStringLiteral("U1"), 20240410, 500, {{QStringLiteral("IS_PRT_NIKKEI"), 1}, {QStringLiteral("IS_PRT_MONI"), 1}});
    QPointer<TFMQBPSSLIP> d = Open(QStringLiteral("URIAGE"));
    d->chkPrt[0]->SetChecked(false);
    d->chkPrt[4]->SetChecked(true);
    PdfPath = Pdf(QStringLiteral("nothing.pdf"));
    d->btnSkyPDF->click();
    EXPECT_EQ(Count(none), 1);
    // A preview that finds nothing says so as well.
    d->btnPrt[4]->click();
    EXPECT_EQ(Count(none), 2);

    // The lists print the new slip; the daily totals have nothing new.
    Sale(QStringLiteral("U2"), 20240411, 700, {{QStringLiteral("IS_PRT_NIKKEI"), 1}});
    d->chkPrt[0]->SetChecked(true);
    PdfPath = Pdf(QStringLiteral("lists.pdf"));
    d->btnSkyPDF->click();
    EXPECT_EQ(Count(none), 2) << "one output printed: no message";
    EXPECT_EQ(Mark(QStringLiteral("U2"), "IS_PRT_MONI"), 1);
    EXPECT_TRUE(TestPdfText(PdfPath).contains(QStringLiteral("売上取引明細表")));
    delete d;
}

TEST_F(InputMonitor, CancellingTheListsStopsBeforeTheDailyTotalsAndMarksNothing)
{
    Sale(QStringLiteral("U1"), 20240410, 500);
    QPointer<TFMQBPSSLIP> d = Open(QStringLiteral("URIAGE"));
    d->chkPrt[4]->SetChecked(true);
    int asked = 0;
    SetSelPDFFileFunc([&](QString&, int&) {
        ++asked;
        return 0;
    });
    d->btnSkyPDF->click();
    EXPECT_EQ(asked, 1) << "the daily totals never started";
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join('|').toStdString();
    EXPECT_EQ(Mark(QStringLiteral("U1"), "IS_PRT_MONI"), 0);
    EXPECT_EQ(Mark(QStringLiteral("U1"), "IS_PRT_NIKKEI"), 0);
    delete d;
}

TEST_F(InputMonitor, ThePdfHoldsBothReportsAndMarksOnlyWhatWasPrinted)
{
    Sale(QStringLiteral("U1"), 20240410, 500);
    QPointer<TFMQBPSSLIP> d = Open(QStringLiteral("URIAGE"));
    d->chkPrt[4]->SetChecked(true);
    PdfPath = Pdf(QStringLiteral("both.pdf"));
    QList<int> counts;
    // While the file is asked for (the lists were read), another
    // workstation stores a slip.
    SetSelPDFFileFunc([&](QString& Path, int& Flag) {
        counts << GetPdfReportCount();
        Path = PdfPath;
        Flag = 0;
        TFDConnection other;
        other.Params->SetDatabase(DbPath());
        other.Open();
        other.ExecSQL(QStringLiteral("INSERT INTO QB_URDENPYO (DENPYO_ID, DENPYO_SEQ, TRD_YMD, PROC_YM, SLIP_NO, CSTM_CD, "
                                     "BIL_CSTM_CD, CSTM_NM, KND_DENPYO_INP, R_SEQNO, INP_DATE) VALUES ('U9', 99, 20240410, "
                                     "202404, '000099', 101, 101, 'x', 2, 99, 20240410)"));
        other.ExecSQL(QStringLiteral("INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO, TRADE_SEQ, TRADE_TYPE, KW_TRD_GAK, "
                                     "TRD_GAK) VALUES ('U9', 1, 9011, 201, 900, 900)"));
        other.Close();
        return 1;
    });
    d->btnSkyPDF->click();
    EXPECT_EQ(counts, QList<int>{2});
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join('|').toStdString();
    const QString all = TestPdfText(PdfPath);
    EXPECT_TRUE(all.contains(QStringLiteral("売上取引明細表")));
    EXPECT_TRUE(all.contains(QStringLiteral("取引区分別日計表")));
    EXPECT_EQ(Mark(QStringLiteral("U1"), "IS_PRT_MONI"), 1);
    EXPECT_EQ(Mark(QStringLiteral("U1"), "IS_PRT_NIKKEI"), 1);
    EXPECT_EQ(Mark(QStringLiteral("U9"), "IS_PRT_MONI"), 0) << "stored after the lists were read";
    // Only one output: one report announced.
    d->chkPrt[4]->SetChecked(false);
    counts.clear();
    PdfPath = Pdf(QStringLiteral("one.pdf"));
    SetSelPDFFileFunc([&](QString& Path, int& Flag) {
        counts << GetPdfReportCount();
        Path = PdfPath;
        Flag = 0;
        return 1;
    });
    d->btnSkyPDF->click();
    EXPECT_EQ(counts, QList<int>{1});
    EXPECT_EQ(Mark(QStringLiteral("U9"), "IS_PRT_MONI"), 1);
    delete d;
}

// "印刷開始" on a printer that only writes files asks for one file for each
// document it prints, and each question names its document in its title:
// the sales and purchase lists, then the daily totals. Each file holds its
// own document.
TEST_F(InputMonitor, OnAFilePrinterEachFileQuestionNamesItsDocument)
{
    UseTestOfficePrinter();
    ASSERT_FALSE(Printer()->Current()->HasQueue) << "the test printer only writes files";
    struct Reset {
        ~Reset() { ResetTestPrinter(); }
    } reset;
    Sale(QStringLiteral("U1"), 20240410, 500);
    TradeKind(9016, 601, QStringLiteral("掛仕入"));
    Head(false, QStringLiteral("P1"), 6, 20240410);
    Line(false, QStringLiteral("P1"), 1, 9016, 601, 800);
    QPointer<TFMQBPSSLIP> d = Open(QStringLiteral("URIAGE"));
    d->chkPrt[2]->SetChecked(true);
    d->chkPrt[4]->SetChecked(true);
    QStringList titles, files;
    SetSelPDFFileFunc([&](QString& Path, int& Flag) {
        titles << PdfFileQuestionCaption();
        Path = Pdf(QStringLiteral("document%1.pdf").arg(titles.size()));
        files << Path;
        Flag = 0;
        return 1;
    });
    d->btnOK->click();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("PDFファイルに名前を付けて保存 - 売上取引明細表"),
                                   QStringLiteral("PDFファイルに名前を付けて保存 - 取引区分別日計表")}));
    ASSERT_EQ(files.size(), 2);
    const QString lists = TestPdfText(files[0]);
    EXPECT_TRUE(lists.contains(QStringLiteral("売上取引明細表")) && lists.contains(QStringLiteral("仕入取引明細表")))
        << lists.toStdString();
    EXPECT_TRUE(TestPdfText(files[1]).contains(QStringLiteral("取引区分別日計表")));
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join('|').toStdString();
    EXPECT_EQ(Mark(QStringLiteral("U1"), "IS_PRT_MONI"), 1);
    // Outside a print no document is named.
    EXPECT_EQ(PdfFileQuestionCaption(), QStringLiteral("PDFファイルに名前を付けて保存"));
    delete d;
}

// The daily totals of a print start add up the lines its lists read
// instead of reading them again, and read the slips the lists did not:
// day by day they equal the totals read on their own before the print,
// for each scope and choice of lists. The 10th's slips fill more than one
// list page and run on into the 11th; the month holds days printed before
// (on the monitor, in the totals or both), a void slip, cash and credit
// lines with outside and inside tax, a tax line of the invoice, receipts
// by bank and cash, and a purchase.
TEST_F(InputMonitor, PrintStartDailyTotalsEqualTheTotalsReadOnTheirOwn)
{
    TradeKind(9012, 101, QStringLiteral("現金売上"));
    TradeKind(9013, 290, QStringLiteral("消費税"));
    TradeKind(9014, 402, QStringLiteral("振込入金"));
    TradeKind(9015, 401, QStringLiteral("現金入金"));
    TradeKind(9016, 601, QStringLiteral("掛仕入"));
    TradeKind(9017, 690, QStringLiteral("消費税"));
    Exec(QStringLiteral("INSERT INTO QB_BANKHIST (BANK_HIST_SEQ, BANK_SEQ, BANK_NAME, KND_YOKIN) VALUES (72, 2, 'B', 2)"));
    auto figures = [](int I, int K) {
        return QVariantMap{{QStringLiteral("CMTX_GAK"), 10 * (I + K)},
                           {QStringLiteral("KND_CMTX_SHIFT"), 1 + (I + K) % 3},
                           {QStringLiteral("ARARI_GAK"), 7 * I - K}};
    };
    // Marks before the print: slip -> (monitor, totals).
    QMap<QString, QPair<int, int>> marks;
    auto sale = [&](const QString& Id, int Kind, int Ymd, int Lines, int Moni, int Nikkei, QVariantMap More = {}) {
        Head(true, Id, Kind, Ymd, More);
        const int i = int(marks.size());
        for (int k = 1; k <= Lines; ++k)
            Line(true, Id, k, Kind == 1 ? 9012 : 9011, Kind == 1 ? 101 : 201, 1000.0 * (i + 1) + 37 * k, figures(i, k));
        marks.insert(Id, {Moni, Nikkei});
    };
    sale(QStringLiteral("A03"), 2, 20240403, 2, 1, 1);
    sale(QStringLiteral("A05"), 1, 20240405, 1, 1, 0);
    for (int i = 0; i < 9; ++i)
        sale(QStringLiteral("B10_%1").arg(i), i % 3 == 0 ? 1 : 2, 20240410, 3, 0, 0);
    sale(QStringLiteral("B10_V"), 2, 20240410, 2, 0, 0, {{QStringLiteral("IS_MUKO"), 1}, {QStringLiteral("KND_UPD_DEL"), 1}});
    sale(QStringLiteral("B10_T"), 2, 20240410, 1, 0, 0);
    Line(true, QStringLiteral("B10_T"), 2, 9013, 290, 0, {{QStringLiteral("CMTX_GAK"), 55}, {QStringLiteral("KND_REC"), 5}});
    for (int i = 0; i < 3; ++i)
        sale(QStringLiteral("C11_%1").arg(i), 2, 20240411, 2, 0, 0);
    Head(true, QStringLiteral("N10"), 4, 20240410, {{QStringLiteral("BANK_HIST_SEQ"), 72}});
    Line(true, QStringLiteral("N10"), 1, 9014, 402, 5000);
    Line(true, QStringLiteral("N10"), 2, 9015, 401, 300);
    marks.insert(QStringLiteral("N10"), {0, 0});
    Head(false, QStringLiteral("P11"), 6, 20240411);
    Line(false, QStringLiteral("P11"), 1, 9016, 601, 8000, {{QStringLiteral("CMTX_GAK"), 800}, {QStringLiteral("KND_CMTX_SHIFT"), 1}});
    Line(false, QStringLiteral("P11"), 2, 9017, 690, 0, {{QStringLiteral("CMTX_GAK"), 30}});

    auto dayTexts = [](const QList<TDay_Rec>& Days) {
        QStringList out;
        for (const TDay_Rec& r : Days) {
            QStringList t{QString::number(r.Proc_YM), QString::number(r.Proc_YMD), QString::number(r.Is_Prt),
                          QString::number(r.Ara_Gak.ToDouble(), 'f', 4)};
            for (bool sales : {true, false}) {
                for (const QStringList& row : TFMQBPRNIKKEIHYO::HalfTexts(r, sales))
                    t << row;
                for (const QStringList& row : TFMQBPRNIKKEIHYO::MoneyTexts(r, sales))
                    t << row;
            }
            out << t.join(u'|');
        }
        return out;
    };
    const struct {
        const char* Name;
        bool Dates; // the date scope of the 10th, else every unprinted slip
        bool Lists[4];
    } cases[] = {{"unprinted, sales", false, {true, false, false, false}},
                 {"unprinted, every list", false, {true, true, true, true}},
                 {"dates, sales and receipts", true, {true, true, false, false}}};
    QPointer<TFMQBPSSLIP> d;
    int kept = -1;
    SetSelPDFFileFunc([&](QString& Path, int& Flag) {
        kept = d ? d->FMQBSTSLIP->KeptDaySlips(0) : -1;
        Path = PdfPath;
        Flag = 0;
        return 1;
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        for (auto it = marks.cbegin(); it != marks.cend(); ++it)
            Exec(QStringLiteral("UPDATE QB_URDENPYO SET IS_PRT_MONI = :M, IS_PRT_NIKKEI = :N WHERE DENPYO_ID = :I"),
                 {it.value().first, it.value().second, it.key()});
        Exec(QStringLiteral("UPDATE QB_SIDENPYO SET IS_PRT_MONI = 0, IS_PRT_NIKKEI = 0"));
        d = Open(QStringLiteral("URIAGE"));
        if (c.Dates) {
            d->rbtnKbn2->click();
            d->ipdStKbn->Date()->SetSeirekiINT(20240410);
            d->ipdEdKbn->Date()->SetSeirekiINT(20240410);
        }
        for (int i = 0; i < 4; ++i)
            d->chkPrt[i]->SetChecked(c.Lists[i]);
        d->chkPrt[4]->SetChecked(true);
        // The totals of the same condition, read on their own.
        ASSERT_TRUE(d->SetPrintCondition());
        d->SetClassCondition();
        d->SetOutputCondition(5);
        TFMQBSTSLIP alone(nullptr);
        QList<TDay_Rec>* days = nullptr;
        alone.ExecuteNikeihyo(d->LK_APIPDT, days);
        ASSERT_TRUE(days);
        const QStringList expected = dayTexts(*days);
        int printedDays = 0;
        for (const TDay_Rec& r : *days)
            printedDays += r.Is_Prt;
        ASSERT_GE(printedDays, 1);

        PdfPath = Pdf(QStringLiteral("fold-%1.pdf").arg(int(&c - cases)));
        kept = -1;
        d->btnSkyPDF->click();
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join('|').toStdString();
        EXPECT_GT(kept, 0) << "the lists kept the lines they read";
        EXPECT_EQ(d->FMQBSTSLIP->KeptDaySlips(0), 0) << "nothing is kept past the run";
        const QStringList got = dayTexts(d->FMQBSTSLIP->lstDay);
        ASSERT_EQ(got.size(), expected.size());
        for (qsizetype i = 0; i < got.size(); ++i)
            EXPECT_EQ(got.at(i).toStdString(), expected.at(i).toStdString()) << "day " << i + 1;
        EXPECT_EQ(d->FMQBSTSLIP->NikkeiIds.Ur, alone.NikkeiIds.Ur);
        EXPECT_EQ(d->FMQBSTSLIP->NikkeiIds.Si, alone.NikkeiIds.Si);
        const QString all = TestPdfText(PdfPath);
        EXPECT_TRUE(all.contains(QStringLiteral("取引区分別日計表")));
        EXPECT_EQ(Mark(QStringLiteral("A05"), "IS_PRT_NIKKEI"), c.Dates ? 0 : 1) << "the 5th prints unless out of the dates";
        EXPECT_EQ(Mark(QStringLiteral("B10_0"), "IS_PRT_NIKKEI"), 1);
        EXPECT_EQ(Mark(QStringLiteral("N10"), "IS_PRT_NIKKEI"), 1) << "a receipt the lists may not have read";
        delete d;
        Messages.clear();
    }
}

TEST_F(InputMonitor, WithoutTheOutputRightNothingPrints)
{
    Sale(QStringLiteral("U1"), 20240410, 500);
    TLK_EXEINFO.OutputMenuIdList->Clear();
    QPointer<TFMQBPSSLIP> d = Open(QStringLiteral("URIAGE"));
    PdfPath = Pdf(QStringLiteral("refused.pdf"));
    d->btnSkyPDF->click();
    d->btnPrt[0]->click();
    EXPECT_EQ(Messages, (QStringList{"印刷する権限がありません。", "印刷する権限がありません。"}));
    EXPECT_FALSE(QFileInfo::exists(PdfPath));
    EXPECT_EQ(Mark(QStringLiteral("U1"), "IS_PRT_MONI"), 0);
    delete d;
}

// ---------------------------------------------------------------- trade-class print dialog

class Tori2Dialog : public ReportsFixture {
protected:
    // Opens the dialog; Act runs while it is shown.
    void Run(const std::function<void(TFMAPTori2&)>& Act)
    {
        TFMAPTori2 d;
        d.SetMenuString(QStringLiteral("E8_2"));
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(&d));
            Act(d);
            d.btnCancel->click();
        });
        TAPTori2Rec rec{};
        EXPECT_EQ(d.Execute(rec), 3);
    }
    QString Ini(const char* Key) { return ReadCompanyIni(QStringLiteral("TFMAPTori2"), QLatin1String(Key)); }
};

TEST_F(Tori2Dialog, FirstOpeningTicksSalesAndZeroPagesByAggregationClassAndTheWorkingMonth)
{
    Run([&](TFMAPTori2& d) {
        EXPECT_TRUE(d.cbUri->Checked());
        EXPECT_FALSE(d.cbNyukin->Checked() || d.cbSire->Checked() || d.cbSiharai->Checked());
        EXPECT_TRUE(d.cbZeroPrint->Checked());
        EXPECT_TRUE(d.rdbGepo->Checked());
        EXPECT_EQ(d.GetSelectedProcYM(), 202404);
        EXPECT_EQ(d.cbxKikan->ItemIndex(), d.cbxKikan->ItemCount() - 1 - (DM_MOSINFO->Tougetu() - 60));
    });
    EXPECT_EQ(Ini("UriChecked"), QString()) << "nothing saved without a print";
}

TEST_F(Tori2Dialog, AWorkingDateAfterTheListChoosesNoMonthAndAPrintAsksForOne)
{
    int asked = 0;
    SetSelPDFFileFunc([&](QString&, int&) {
        ++asked;
        return 0;
    });
    // The list ends with the open month; the working date lies two months on.
    ASSERT_TRUE(DM_MOSINFO);
    const int after = DM_MOSINFO->Tougetu() + 2;
    TLK_EXEINFO.WorkYmd = DM_MOSINFO->AsInteger(after, QStringLiteral("ST_YMD"));
    ASSERT_EQ(DM_MOSINFO->DateToProcIdx(TLK_EXEINFO.WorkYmd), after);
    Run([&](TFMAPTori2& d) {
        EXPECT_EQ(d.cbxKikan->ItemIndex(), -1);
        EXPECT_EQ(d.GetSelectedProcYM(), 0);
        d.btnRead->click();
        EXPECT_EQ(QApplication::focusWidget(), d.cbxKikan) << "the print asks for the month";
    });
    EXPECT_EQ(asked, 0);
}

TEST_F(Tori2Dialog, OptionsAreSavedBeforePrintingAlsoWhenThePrintIsCancelled)
{
    SetSelPDFFileFunc([](QString&, int&) { return 0; });
    Run([&](TFMAPTori2& d) {
        d.cbUri->SetChecked(false);
        d.cbSire->SetChecked(true);
        d.cbZeroPrint->SetChecked(false);
        d.rdbTori->SetChecked(true);
        d.btnSkyPDF->click();
    });
    EXPECT_EQ(Ini("UriChecked"), QStringLiteral("0"));
    EXPECT_EQ(Ini("SireChecked"), QStringLiteral("1"));
    EXPECT_EQ(Ini("ZeroPrint"), QStringLiteral("0"));
    EXPECT_EQ(Ini("TotalChecked"), QStringLiteral("1"));
    // The next opening takes them up.
    Run([&](TFMAPTori2& d) {
        EXPECT_FALSE(d.cbUri->Checked());
        EXPECT_TRUE(d.cbSire->Checked());
        EXPECT_TRUE(d.rdbTori->Checked());
    });
}

TEST_F(Tori2Dialog, NoneTickedPrintsAndSavesNothing)
{
    int asked = 0;
    SetSelPDFFileFunc([&](QString&, int&) {
        ++asked;
        return 0;
    });
    Run([&](TFMAPTori2& d) {
        d.cbUri->SetChecked(false);
        d.btnSkyPDF->click();
        d.btnRead->click();
        EXPECT_EQ(QApplication::focusWidget(), d.cbUri);
    });
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(Ini("UriChecked"), QString());
}

TEST_F(Tori2Dialog, ByTradeKindPrintsTheTradeKindReportIntoThePdf)
{
    Kind(1, 201, QStringLiteral("掛売上"));
    Slip(true, QStringLiteral("U1"), 2, 20240410, {{1, 201, 4321, 345, 1, 800, 1}});
    QTemporaryDir dir;
    PdfPath = dir.filePath(QStringLiteral("tori.pdf"));
    PdfFlag = 0;
    Run([&](TFMAPTori2& d) {
        d.cbZeroPrint->SetChecked(false);
        d.rdbTori->SetChecked(true);
        d.btnSkyPDF->click();
    });
    ASSERT_TRUE(QFileInfo::exists(PdfPath)) << Messages.join('|').toStdString();
    const QString t = TestPdfText(PdfPath);
    EXPECT_TRUE(t.contains(QStringLiteral("4,321"))) << t.left(800).toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("掛売上")));
    EXPECT_EQ(TestPdfPages(PdfPath), 1) << "one trade kind with amounts, no zero pages";
}

// The whole printed text of the print start's PDF (the sales detail list
// over several pages, then the daily totals), as pdftotext lays it out, and
// its page count stay as pinned: the printing layer may change how it
// draws, never what is printed where. The day mixes slips of one and of
// many lines, zero, negative and large amounts, and a second day.
TEST_F(InputMonitor, PrintStartTextOfSeveralPagesStaysAsPrinted)
{
    for (int i = 0; i < 24; ++i) {
        const QString id = QStringLiteral("M%1").arg(i);
        const int ymd = i < 20 ? 20240410 : 20240411;
        Head(true, id, 2, ymd);
        const int lines = i % 5 == 0 ? 7 : 1 + i % 3;
        for (int k = 1; k <= lines; ++k) {
            const double gak = i % 7 == 3 ? -1500.0 * k : i % 11 == 5 ? 0.0 : i == 9 ? 987654321.0 : 1000.0 * (i + k);
            Line(true, id, k, 9011, 201, gak);
        }
    }
    QPointer<TFMQBPSSLIP> d = Open(QStringLiteral("URIAGE"));
    d->chkPrt[4]->SetChecked(true);
    PdfPath = Pdf(QStringLiteral("pinned.pdf"));
    // The footer names the display version: pinned here, whatever the
    // build's own.
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DispVersion"), QStringLiteral("202504A"));
    d->btnSkyPDF->click();
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DispVersion"), QString());
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join('|').toStdString();
    delete d;
    static const char16_t* const kPages[] = {
#include "InputMonitorPrintedText.inc"
    };
    ExpectTestPdfPagesAsPinned(PdfPath, kPages);
}

// F2 on the department code opens the list; closed without a choice, the
// code left with Enter is looked up, and a code no department has gives
// back the one held when the code was entered, not the one typed.
TEST_F(InputMonitor, TheDepartmentListKeepsTheCodeHeldOnEntering)
{
    QPointer<TFMQBPSSLIP> d = Open(QStringLiteral("URIAGE"));
    ASSERT_TRUE(d);
    d->edtCdClass->SetFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), d->edtCdClass);
    QTest::keyClicks(d->edtCdClass, QStringLiteral("77"));
    // The department list, closed without a choice.
    QStringList lists;
    const TQBReportCondsPickFunc old = QBReportCondsPickList;
    QBReportCondsPickList = [&lists](const QString& List, TComponent*, QString&) {
        lists << List;
        return 3;
    };
    QTest::keyClick(d->edtCdClass, Qt::Key_F2);
    QCoreApplication::processEvents();
    QBReportCondsPickList = old;
    EXPECT_EQ(lists, QStringList{QStringLiteral("TFMQBWNCLSS")});
    ASSERT_EQ(QApplication::focusWidget(), d->edtCdClass);
    QTest::keyClick(d->edtCdClass, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(d->edtCdClass->Text().trimmed(), QString()) << "the code held on entering: none";
    EXPECT_EQ(QApplication::focusWidget(), d->edtCdClass);
    delete d;
}
