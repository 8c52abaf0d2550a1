// The screens of the unposted consumption tax table driven by keys: the
// replacement-print notice, the condition dialog (closing days, the whole
// company, a reversed range, the print runs of the print menu) and the
// inquiry (hidden zero rows that still count, the summary grid, the
// remembered conditions and what the close box keeps).
#include "report/QBReportConds.h"
#include "reports/QBAPMikeijyo.h"
#include "reports/QBCFMikeijyo.h"
#include "reports/QBMSGMIKEIJYO.h"
#include "reports/QBMCGEPO.h"

#include "MikeijyoFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssMsgBar.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQBSTINFO.h"
#include "platform/vcl/StdCtrls.h"
#include "report/ssqrprntr.h"
#include "shell/QBSystemIni.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

class MikeijyoScreens : public MikeijyoFixture {
protected:
    void SetUp() override
    {
        MikeijyoFixture::SetUp();
        // The company was opened inside the month the tests show.
        FKeepStartUp = StartUpYmd();
        SetStartUpYmd(20240405);
    }
    void TearDown() override
    {
        SetStartUpYmd(FKeepStartUp);
        for (const QPointer<TFMCFMikeijyo>& s : FOpen)
            if (s)
                delete s.data();
        TFMCFMikeijyo::SetConditionFunc(nullptr);
        TFMAPMikeijyo::SetRunFunc(nullptr);
        MikeijyoFixture::TearDown();
    }
    // Runs the dialog; Steps runs once it is shown (cancel closes it after).
    Word RunDialog(TAPMikeijyoRec& Rec, bool FromMenu, const std::function<void(TFMAPMikeijyo&)>& Steps)
    {
        TFMAPMikeijyo d;
        d.SetMenuString(FromMenu ? QStringLiteral("E6_4") : QStringLiteral("E3_4"));
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(&d));
            Steps(d);
            if (d.FKey != 13 && d.isVisible())
                d.btnCancel->Click();
        });
        return d.Execute(Rec, FromMenu);
    }
    static void Type(QWidget* W, const QString& Text, Qt::Key After = Qt::Key_Return)
    {
        W->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(W, Text);
        QTest::keyClick(W, After);
        QApplication::processEvents();
    }
    QPointer<TFMCFMikeijyo> Open()
    {
        QPointer<TFMCFMikeijyo> s = TFMWGPR_001::Create<TFMCFMikeijyo>(nullptr);
        FOpen << s;
        s->SetMenuString(QStringLiteral("E3_4"));
        s->Execute();
        WaitForWindowActive(s);
        QApplication::processEvents();
        return s;
    }
    QList<QPointer<TFMCFMikeijyo>> FOpen;
    int FKeepStartUp = 0;
};

// The print row of the report controller releases the controller also when
// its dialog fails on opening (here: the control row cannot be read).
TEST_F(MikeijyoScreens, APrintDialogThatFailsStillReleasesTheController)
{
    QPointer<TFMMCGEPO> c = TFMWGPR_001::Create<TFMMCGEPO>(nullptr);
    c->SetMenuString(QStringLiteral("E6_4"));
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET REC_NO = 2"));
    bool threw = false;
    try {
        c->Execute(QStringLiteral("MIKEIJYO"), 0, true);
    } catch (...) {
        threw = true;
    }
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET REC_NO = 1"));
    EXPECT_TRUE(threw);
    for (int i = 0; i < 40 && c; ++i)
        QTest::qWait(10);
    EXPECT_FALSE(c) << "the controller is released";
    delete c.data();
}

TEST_F(MikeijyoScreens, NoticeOnlyWithInvoicesToPrintAgain)
{
    Customer({1, QStringLiteral("甲")});
    Customer({2, QStringLiteral("乙")});
    Customer({3, QStringLiteral("丙"), 3, 0, 20, {}, {}, false});
    {
        TFMQBMSGMIKEIJYO m;
        EXPECT_EQ(m.Execute(), 13);
        EXPECT_FALSE(m.isVisible());
    }
    Invoice(1, 1, 20240420, true);
    Invoice(2, 2, 20240520, true);
    Invoice(3, 3, 20240520, true); // another access group
    for (const bool ok : {false, true}) {
        TFMQBMSGMIKEIJYO m;
        QString text;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(&m));
            text = m.lblMsg1->Caption();
            (ok ? m.btnOK : m.btnCancel)->Click();
        });
        EXPECT_EQ(m.Execute(), ok ? 13 : 3);
        EXPECT_EQ(text, QStringLiteral("請求書が要差替え印刷の請求先が2件あります。"));
    }
    TFMQBMSGMIKEIJYO m;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&m));
        m.Close(); // the close box
    });
    EXPECT_EQ(m.Execute(), 3);
}

// A code's list button gives the focus back to its code, also when the
// list is closed without a choice.
TEST_F(MikeijyoScreens, AListClosedWithoutAChoiceGivesTheFocusBackToItsCode)
{
    TAPMikeijyoRec rec{};
    int lists = 0;
    QBReportCondsPickList = [&](const QString&, TComponent*, QString&) {
        ++lists;
        return 3;
    };
    RunDialog(rec, false, [](TFMAPMikeijyo& d) {
        for (auto [b, e] : {std::pair{d.btnStartTokui, d.edtStartTokuiCd}, std::pair{d.btnEndTokui, d.edtEndTokuiCd}}) {
            b->SetFocus();
            b->Click();
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), e) << e->objectName().toStdString();
        }
        d.btnCancel->Click();
    });
    QBReportCondsPickList = nullptr;
    EXPECT_EQ(lists, 2);
}

// F1 out of a code puts back the code it had when the user came into it,
// also after F2 picked another one there.
TEST_F(MikeijyoScreens, F1AfterAPickByF2PutsBackTheCodeOfTheEntry)
{
    Customer({5, QStringLiteral("甲商事")});
    Customer({8, QStringLiteral("乙商事")});
    TAPMikeijyoRec rec = Cond();
    rec.StartTokuiCd = 5;
    rec.EndTokuiCd = 5;
    QBReportCondsPickList = [](const QString&, TComponent*, QString& Code) {
        Code = QStringLiteral("000008");
        return 13;
    };
    RunDialog(rec, false, [](TFMAPMikeijyo& d) {
        for (TssEdit* e : {d.edtStartTokuiCd, d.edtEndTokuiCd}) {
            SCOPED_TRACE(e->objectName().toStdString());
            e->SetFocus();
            QApplication::processEvents();
            const QString entry = e->Text();
            ASSERT_EQ(entry.toInt(), 5);
            QTest::keyClick(e, Qt::Key_F2);
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), e);
            EXPECT_EQ(e->Text().toInt(), 8) << "picked";
            QTest::keyClick(e, Qt::Key_F1);
            QApplication::processEvents();
            EXPECT_EQ(e->Text(), entry) << "F1 puts back the code of the entry";
        }
        d.btnCancel->Click();
    });
    QBReportCondsPickList = nullptr;
}

TEST_F(MikeijyoScreens, ClosingDaysAndTheWholeCompanyByKeys)
{
    Customer({5, QStringLiteral("甲商事")});
    TAPMikeijyoRec rec = Cond();
    rec.SimebiKbn = 3;
    rec.Simebi = 99;
    rec.StartTokuiCd = 5;
    const Word r = RunDialog(rec, false, [](TFMAPMikeijyo& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("未計上消費税等計算表条件指定"));
        EXPECT_FALSE(d.gbKikan->isVisible());
        EXPECT_FALSE(d.btnRead->isVisible());
        EXPECT_EQ(d.edtSimebi->Text(), QStringLiteral("末"));
        EXPECT_EQ(d.pnlStartTokui->Caption(), QStringLiteral(" 甲商事"));
        EXPECT_EQ(d.pnlEndTokui->Caption(), QStringLiteral(" 最後まで"));
        const struct {
            const char* Typed;
            const char* Shown;
            int Day;
        } days[] = {{"5", "5", 5}, {"10", "10", 10}, {"30", "30", 99}, {"31", "31", 99},
                    {"0", "末", 99}, {"32", "末", 99}, {"99", "末", 99}};
        for (const auto& k : days) {
            SCOPED_TRACE(k.Typed);
            d.edtSimebi->setFocus();
            QApplication::processEvents();
            d.edtSimebi->Clear();
            Type(d.edtSimebi, QLatin1String(k.Typed));
            EXPECT_EQ(d.edtSimebi->Text(), QString::fromUtf8(k.Shown));
            EXPECT_EQ(d.Simebi(), k.Day);
        }
        // The other closing-day choices empty and lock the day.
        d.rdbAllSime->SetChecked(true);
        EXPECT_FALSE(d.edtSimebi->isEnabled());
        EXPECT_EQ(d.edtSimebi->Text(), QString());
        d.rdbSpecificSime->SetChecked(true);
        EXPECT_EQ(d.edtSimebi->Text(), QStringLiteral("99")) << "the day last typed comes back";
        d.rdbTotalOnly->SetChecked(true);
        EXPECT_EQ(d.edtStartTokuiCd->Text(), QStringLiteral("000000"));
        EXPECT_FALSE(d.edtEndTokuiCd->isEnabled());
        d.btnOK->Click();
    });
    EXPECT_EQ(r, 13);
    EXPECT_TRUE(rec.TotalOnly);
    EXPECT_EQ(rec.StartTokuiCd, 0);
    EXPECT_EQ(rec.EndTokuiCd, 999999);
    EXPECT_EQ(rec.SimebiKbn, 3);
    EXPECT_EQ(rec.Simebi, 99);
    // Opened again on the whole company: both codes with their names, and
    // with hidden customers left out of the monthly reports the notice in
    // its message bar.
    Customer({999999, QStringLiteral("諸口")});
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_DSP_TOKU_GEPO = 0"));
    DM_CTRLINFO->Refresh();
    RunDialog(rec, false, [](TFMAPMikeijyo& d) {
        EXPECT_EQ(d.edtStartTokuiCd->Text(), QStringLiteral("000000"));
        EXPECT_EQ(d.edtEndTokuiCd->Text(), QStringLiteral("999999"));
        EXPECT_EQ(d.pnlStartTokui->Caption(), QStringLiteral(" "));
        EXPECT_EQ(d.pnlEndTokui->Caption(), QStringLiteral(" 諸口"));
        EXPECT_TRUE(d.pnlMsg->isVisible());
        EXPECT_EQ(d.pnlMsg->ImageType(), TssMsgBarImageType::itHeart);
        EXPECT_TRUE(d.pnlMsg->Caption().startsWith(QStringLiteral("フルメニュー「基本情報」タブ")));
        d.btnCancel->Click();
    });
}

// Switching the closing-day choice away and back brings back the day as
// it was typed: not the "末" it shows, nor what F1 put back.
TEST_F(MikeijyoScreens, TheDayComesBackAsTyped)
{
    TAPMikeijyoRec rec = Cond();
    rec.SimebiKbn = 3;
    rec.Simebi = 20;
    RunDialog(rec, false, [](TFMAPMikeijyo& d) {
        const struct {
            const char* Typed;
            Qt::Key Leave;
            const char* Shown;
            const char* Back;
        } cases[] = {{"99", Qt::Key_Return, "末", "99"}, {"0", Qt::Key_Return, "末", "0"},
                     {"7", Qt::Key_F1, "20", "7"}, {"12", Qt::Key_Return, "12", "12"}};
        for (const auto& k : cases) {
            SCOPED_TRACE(k.Typed);
            d.rdbSpecificSime->SetChecked(false);
            d.rdbAllSime->SetChecked(true);
            d.rdbSpecificSime->SetChecked(true);
            d.edtSimebi->SetText(QStringLiteral("20"));
            d.OldSimebi = QStringLiteral("20");
            d.edtSimebi->setFocus();
            QApplication::processEvents();
            d.edtSimebi->Clear();
            Type(d.edtSimebi, QLatin1String(k.Typed), k.Leave);
            EXPECT_EQ(d.edtSimebi->Text(), QString::fromUtf8(k.Shown));
            d.rdbAllSime->SetChecked(true);
            d.rdbSpecificSime->SetChecked(true);
            EXPECT_EQ(d.edtSimebi->Text(), QString::fromUtf8(k.Back));
        }
    });
}

// A stored month end reads 0 while the closing day has the focus and 末
// again when it is left; a day typed there replaces it.
TEST_F(MikeijyoScreens, TheMonthEndReadsZeroWhileTheDayHasTheFocus)
{
    TAPMikeijyoRec rec = Cond();
    rec.SimebiKbn = 3;
    rec.Simebi = 99;
    const Word r = RunDialog(rec, false, [](TFMAPMikeijyo& d) {
        EXPECT_EQ(d.edtSimebi->Text(), QStringLiteral("末"));
        // From the choice of the closing day on into the day.
        d.rdbSpecificSime->setFocus();
        QApplication::processEvents();
        QTest::keyClick(d.rdbSpecificSime, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), d.edtSimebi);
        EXPECT_EQ(d.edtSimebi->Text().trimmed(), QStringLiteral("0")) << "on entry";
        EXPECT_EQ(d.Simebi(), 99);
        QTest::keyClick(d.edtSimebi, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(d.edtSimebi->Text(), QStringLiteral("末")) << "left, the word again";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), d.edtSimebi);
        EXPECT_EQ(d.edtSimebi->Text().trimmed(), QStringLiteral("0"));
        d.edtSimebi->deselect();
        d.edtSimebi->end(false);
        QTest::keyClicks(d.edtSimebi, QStringLiteral("5"));
        QTest::keyClick(d.edtSimebi, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(d.edtSimebi->Text(), QStringLiteral("5")) << "the day typed";
        EXPECT_EQ(d.Simebi(), 5);
        d.btnOK->Click();
    });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(rec.SimebiKbn, 3);
    EXPECT_EQ(rec.Simebi, 5);
}

TEST_F(MikeijyoScreens, ReversedRangeStaysAndCancelKeepsTheRecord)
{
    TAPMikeijyoRec rec = Cond();
    const TAPMikeijyoRec before = rec;
    bool stayed = false;
    const Word r = RunDialog(rec, false, [&](TFMAPMikeijyo& d) {
        Type(d.edtStartTokuiCd, QStringLiteral("9"));
        Type(d.edtEndTokuiCd, QStringLiteral("3"));
        d.btnOK->Click();
        QApplication::processEvents();
        stayed = d.isVisible();
        EXPECT_EQ(QApplication::focusWidget(), d.edtStartTokuiCd);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(r, 3);
    EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0);
}

TEST_F(MikeijyoScreens, PrintMenuRemembersAndRunsEachButton)
{
    WriteCompanyIni(TFMAPMikeijyo::SectionName, QStringLiteral("EndTantoCd"), QStringLiteral("77"));
    WriteCompanyIni(TFMAPMikeijyo::SectionName, QStringLiteral("IkkatuOnly"), QStringLiteral("0"));
    QList<int> tags;
    QList<TAPMikeijyoRec> recs;
    TFMAPMikeijyo::SetRunFunc([&](TFMAPMikeijyo*, const TAPMikeijyoRec& R, int Tag) {
        tags << Tag;
        recs << R;
    });
    TAPMikeijyoRec rec;
    InitAPMikeijyoRec(rec);
    const Word r = RunDialog(rec, true, [](TFMAPMikeijyo& d) {
        EXPECT_TRUE(d.gbKikan->isVisible());
        EXPECT_EQ(d.cbxKikan->ItemCount(), 13) << "processing indexes 48 to the open month 60";
        EXPECT_EQ(d.cbxKikan->ItemIndex(), 12) << "the opening date outside the list: the last month";
        EXPECT_EQ(d.edtEndTokuiCd->Text(), QStringLiteral("000077"));
        EXPECT_FALSE(d.chkIkkatuOnly->Checked());
        d.btnOK->Click();
        d.cbxKikan->SetItemIndex(11);
        d.btnRead->Click();
        d.btnSkyPDF->Click();
        EXPECT_TRUE(d.isVisible()) << "the dialog stays for further runs";
    });
    EXPECT_EQ(r, 3);
    EXPECT_EQ(tags, (QList<int>{3, 2, 1}));
    ASSERT_EQ(recs.size(), 3);
    EXPECT_EQ(recs.at(0).YYYYMM, 202404);
    EXPECT_EQ(recs.at(1).YYYYMM, 202403);
    EXPECT_EQ(recs.at(1).EndTokuiCd, 77);
    EXPECT_EQ(ReadCompanyIni(TFMAPMikeijyo::SectionName, QStringLiteral("EndTantoCd")), QStringLiteral("77"));
    EXPECT_EQ(ReadCompanyIni(TFMAPMikeijyo::SectionName, QStringLiteral("SimebiKbn")), QStringLiteral("1"));
    // A role that may not output in the menu runs nothing.
    TLK_EXEINFO.OutputMenuIdList->Clear();
    RunDialog(rec, true, [](TFMAPMikeijyo& d) {
        d.btnOK->Click();
        d.btnRead->Click();
        d.btnSkyPDF->Click();
    });
    EXPECT_EQ(tags.size(), 3);
}

// Without the month group the inquiry's dialog closes up: the closing days
// 50 higher than in print, each group 10 under the one above, the check box
// and then the buttons 25 under what stands above them, the dialog ending
// 40 under the buttons' top; with or without the hidden-customer notice.
TEST_F(MikeijyoScreens, TheInquiryDialogClosesUpWithoutTheMonth)
{
    for (const int dspToku : {1, 0}) {
        SCOPED_TRACE(dspToku);
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_DSP_TOKU_GEPO = %1").arg(dspToku));
        DM_CTRLINFO->Refresh();
        int printSimebiTop = -1;
        TAPMikeijyoRec rec = Cond();
        RunDialog(rec, true, [&](TFMAPMikeijyo& d) { printSimebiTop = d.gbSimebi->y(); });
        RunDialog(rec, false, [&](TFMAPMikeijyo& d) {
            const auto bottom = [](const QWidget* W) { return W->y() + W->height(); };
            EXPECT_FALSE(d.gbKikan->isVisible());
            EXPECT_EQ(d.gbSimebi->y(), printSimebiTop - 50);
            if (dspToku == 0) {
                EXPECT_GT(d.gbSimebi->y(), bottom(d.pnlMsg)) << "under the notice";
            }
            EXPECT_EQ(d.gbArea->y(), bottom(d.gbSimebi) + 10);
            EXPECT_EQ(d.gbSort->y(), bottom(d.gbArea) + 10);
            EXPECT_EQ(d.chkIkkatuOnly->y(), bottom(d.gbSort) + 25);
            EXPECT_EQ(d.btnOK->y(), bottom(d.chkIkkatuOnly) + 25);
            EXPECT_EQ(d.btnCancel->y(), d.btnOK->y());
            EXPECT_EQ(d.height(), d.btnOK->y() + 40);
            EXPECT_GT(d.btnOK->x(), d.chkIkkatuOnly->x());
        });
    }
}

TEST_F(MikeijyoScreens, InquiryHidesZeroRowsYetCountsThem)
{
    Customer({1, QStringLiteral("甲商事")});
    Customer({2, QStringLiteral("乙商会")});
    Totals(1, 1000);
    Totals(2, 500);
    Slip(QStringLiteral("A"), 1, {{201, 12345, 0}});
    // Customer 2 has only an earlier month's unposted sale.
    Slip(QStringLiteral("M"), 2, {{201, 2000, 0}}, 0, 20240331, 202403);
    WriteCompanyIni(TFMCFMikeijyo::SectionName, QStringLiteral("KANNIKBN"), QStringLiteral("SYOSAI"));
    WriteCompanyIni(TFMCFMikeijyo::SectionName, QStringLiteral("IkkatuOnly"), QStringLiteral("0"));
    WriteCompanyIni(TFMCFMikeijyo::SectionName, QStringLiteral("SimebiKbn"), QStringLiteral("2"));
    QPointer<TFMCFMikeijyo> s = Open();
    ASSERT_TRUE(s);
    TssStringGrid* g = s->sgrMikeijyo;
    ASSERT_TRUE(g->isVisible());
    EXPECT_EQ(s->pnlTitle->Caption(), QStringLiteral(" 未計上消費税等計算表（得意先コード順）"));
    // 1 customer, 2 group, 3 total, 4 customer (its zero group hidden),
    // 5 total, 6 group total, 7 and 8 the grand total.
    EXPECT_EQ(s->iMeisaiEnd, 5);
    ASSERT_EQ(g->RowCount(), 9);
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("000001"));
    EXPECT_EQ(g->Cells(1, 2), QStringLiteral("10.0%"));
    EXPECT_EQ(g->Cells(2, 2), QStringLiteral("第１種事業"));
    EXPECT_EQ(g->Cells(2, 3), QStringLiteral("合計"));
    EXPECT_EQ(g->Cells(1, 4), QStringLiteral("000002"));
    EXPECT_EQ(g->Cells(2, 5), QStringLiteral("合計"));
    EXPECT_EQ(g->Cells(9, 5), QStringLiteral("200")) << "the earlier estimate in the customer's total";
    EXPECT_EQ(g->Cells(1, 6), QStringLiteral("10.0%"));
    EXPECT_EQ(g->Cells(9, 6), QStringLiteral("1,234")) << "the zero group total is not shown";
    EXPECT_EQ(g->Cells(2, 7), QStringLiteral(" 総 合 計"));
    EXPECT_EQ(g->Cells(9, 8), QStringLiteral("1,434")) << "yet the grand total holds it";
    EXPECT_EQ(g->Cells(4, 1), QStringLiteral("円未満切り捨て"));
    EXPECT_EQ(g->RowColor(8), static_cast<TColor>(0xE5FFFF));
    EXPECT_EQ(g->RowColor(7), static_cast<TColor>(0xE5FFFF));
    EXPECT_TRUE(g->Cells(0, 0).contains(QStringLiteral("行")));

    // Tb1: the summary grid with one grand-total row.
    s->btnTb1->Click();
    QApplication::processEvents();
    TssStringGrid* k = s->sgrKanniMike;
    EXPECT_TRUE(k->isVisible());
    EXPECT_FALSE(g->isVisible());
    ASSERT_EQ(k->RowCount(), 8);
    EXPECT_EQ(k->Cells(4, 7), QStringLiteral("1,434"));
    EXPECT_EQ(k->RowColor(7), static_cast<TColor>(0xE5FFFF));

    // The close box keeps nothing.
    TFMCFMikeijyo::SetConditionFunc([](TFMCFMikeijyo*, TAPMikeijyoRec& R) -> Word {
        R.TotalOnly = true;
        return 13;
    });
    s->btnTb2->Click();
    QApplication::processEvents();
    EXPECT_EQ(s->pnlTitle->Caption(), QStringLiteral(" 未計上消費税等計算表"));
    EXPECT_EQ(s->iMeisaiEnd, 0);
    s->Close();
    QApplication::processEvents();
    EXPECT_EQ(ReadCompanyIni(TFMCFMikeijyo::SectionName, QStringLiteral("KANNIKBN")), QStringLiteral("SYOSAI"));
    EXPECT_EQ(ReadCompanyIni(TFMCFMikeijyo::SectionName, QStringLiteral("TotalOnly")), QString());
    EXPECT_EQ(ReadSystemIni(s ? s->LayoutSection(k) : QStringLiteral("TFMCFMikeijyo/sgrKanniMike"), QStringLiteral("COL")),
              QString());

    // F4 keeps the conditions, the grid shown and the layouts.
    s = Open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->APMikeijyoRec.YYYYMM, kYm);
    QTest::keyClick(s, Qt::Key_F11);
    QApplication::processEvents();
    EXPECT_EQ(s->APMikeijyoRec.YYYYMM, 202403) << "F11 shows the month before";
    EXPECT_EQ(s->sgrMikeijyo->RowCount(), 3) << "March has no totals rows: the grand total alone";
    QTest::keyClick(s, Qt::Key_F12);
    QApplication::processEvents();
    EXPECT_EQ(s->APMikeijyoRec.YYYYMM, kYm);
    // Preview runs the printed table of the month shown.
    const auto old = TssQRPrinter::StandardPreviewFunc;
    TssQRPrinter::StandardPreviewFunc = [](TssQRPrinter*) {};
    s->btnTb6->Click();
    TssQRPrinter::StandardPreviewFunc = old;
    QApplication::processEvents();
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
    s->btnTb1->Click();
    QTest::keyClick(s, Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_EQ(ReadCompanyIni(TFMCFMikeijyo::SectionName, QStringLiteral("KANNIKBN")), QStringLiteral("KANNI"));
    EXPECT_EQ(ReadCompanyIni(TFMCFMikeijyo::SectionName, QStringLiteral("EndTantoCd")), QStringLiteral("-1"));
    EXPECT_FALSE(ReadSystemIni(QStringLiteral("TFMCFMikeijyo/sgrKanniMike"), QStringLiteral("COL")).isEmpty());
}

TEST_F(MikeijyoScreens, FirstUseAsksAndCancelCloses)
{
    int asked = 0;
    TFMCFMikeijyo::SetConditionFunc([&](TFMCFMikeijyo*, TAPMikeijyoRec&) -> Word {
        ++asked;
        return 3;
    });
    QPointer<TFMCFMikeijyo> s = Open();
    QApplication::processEvents();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(!s || !s->isVisible());
    EXPECT_EQ(ReadCompanyIni(TFMCFMikeijyo::SectionName, QStringLiteral("KANNIKBN")), QString());
}

TEST_F(MikeijyoScreens, F1StepsBackFromTheGridToThePreviousControl)
{
    Customer({1, QStringLiteral("甲商事")});
    Totals(1, 1000);
    WriteCompanyIni(TFMCFMikeijyo::SectionName, QStringLiteral("KANNIKBN"), QStringLiteral("SYOSAI"));
    QPointer<TFMCFMikeijyo> s = Open();
    ASSERT_TRUE(s);
    TssStringGrid* g = s->sgrMikeijyo;
    ASSERT_TRUE(g->hasFocus());
    QTest::keyClick(g, Qt::Key_F1);
    QApplication::processEvents();
    QWidget* back = QApplication::focusWidget();
    EXPECT_NE(back, g) << "F1 leaves the grid";
    EXPECT_TRUE(back && s->isAncestorOf(back));
    // The control it went to is the one before the grid: Tab comes back.
    QTest::keyClick(back, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(g->hasFocus());
}

// The month list opens on the month the company was opened in; an opening
// date outside the list leaves it without a choice and the table without
// customer rows until a month is picked.
TEST_F(MikeijyoScreens, TheMonthListOpensOnTheOpeningMonthOrOnNone)
{
    Customer({1, QStringLiteral("甲商事")});
    Totals(1, 1000);
    Slip(QStringLiteral("A"), 1, {{201, 12345, 0}});
    WriteCompanyIni(TFMCFMikeijyo::SectionName, QStringLiteral("KANNIKBN"), QStringLiteral("SYOSAI"));
    const int first = DM_MOSINFO->DateToProcIdx(20230410);
    ASSERT_EQ(first, 48) << "the list begins with April 2023";
    struct Case {
        int Opened;
        int Ym; // 0: nothing chosen
    } cases[] = {
        {20240405, kYm},
        {20230410, 202304},
        {20230331, 0}, // the month before the list
        {0, 0},        // no opening date
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Opened);
        SetStartUpYmd(c.Opened);
        QPointer<TFMCFMikeijyo> s = Open();
        ASSERT_TRUE(s);
        TssComboBox* box = s->cbxKikan;
        ASSERT_GT(box->ItemCount(), 1);
        EXPECT_EQ(s->APMikeijyoRec.YYYYMM, c.Ym);
        if (c.Ym == 0) {
            EXPECT_EQ(box->ItemIndex(), -1);
            EXPECT_EQ(s->sgrMikeijyo->RowCount(), 3) << "the grand total alone";
            EXPECT_EQ(s->iMeisaiEnd, 0);
        } else {
            EXPECT_EQ(DM_MOSINFO->AsInteger(first + box->ItemIndex(), QStringLiteral("PROC_YM")), c.Ym);
        }
        if (c.Ym == kYm) {
            EXPECT_EQ(s->sgrMikeijyo->Cells(1, 1), QStringLiteral("000001"));
        }
        s->Close();
        QApplication::processEvents();
    }
}

// Both grids fill the room between the month header and the guide line, at
// the screen's own size and after the window grows; their header row keeps
// the fixed colour through every fill while the data rows' first columns
// turn white.
TEST_F(MikeijyoScreens, TheGridsFillTheWindowAndKeepTheirHeaderColour)
{
    Customer({1, QStringLiteral("甲商事")});
    Totals(1, 1000);
    Slip(QStringLiteral("A"), 1, {{201, 12345, 0}});
    WriteCompanyIni(TFMCFMikeijyo::SectionName, QStringLiteral("KANNIKBN"), QStringLiteral("SYOSAI"));
    QPointer<TFMCFMikeijyo> s = Open();
    ASSERT_TRUE(s);
    auto checkGeometry = [&] {
        const int top = s->pnlHeader->y() + s->pnlHeader->height();
        for (TssStringGrid* g : {s->sgrMikeijyo, s->sgrKanniMike}) {
            SCOPED_TRACE(g->Name().toStdString());
            EXPECT_EQ(g->geometry(), QRect(0, top, s->width(), s->pnlBaseGuide->y() - top));
        }
    };
    checkGeometry();
    const int guideTop = s->pnlBaseGuide->y();
    s->resize(s->width() + 256, s->height() + 173);
    QApplication::processEvents();
    ASSERT_EQ(s->pnlBaseGuide->y(), guideTop + 173);
    checkGeometry();

    auto checkColours = [&](const char* When) {
        SCOPED_TRACE(When);
        for (TssStringGrid* g : {s->sgrMikeijyo, s->sgrKanniMike}) {
            SCOPED_TRACE(g->Name().toStdString());
            ASSERT_GT(g->RowCount(), 1);
            for (int c = 0; c < g->ColCount(); ++c) {
                EXPECT_EQ(g->CellColor(c, 0), g->FixedColor()) << "header cell " << c;
                EXPECT_EQ(g->CellColor(c, 1), clWhite) << "first data row, cell " << c;
            }
        }
    };
    checkColours("first fill");
    // A month step fills both grids again.
    QTest::keyClick(s, Qt::Key_F11);
    QApplication::processEvents();
    QTest::keyClick(s, Qt::Key_F12);
    QApplication::processEvents();
    ASSERT_EQ(s->APMikeijyoRec.YYYYMM, kYm);
    checkColours("after a month step");
}

} // namespace
