// The posted-journal inquiry and the journal file history, shown offscreen
// and driven by keys: the condition dialog first, the rows, sorting that
// keeps the selected journal, the slips behind a journal, the history's
// days, its file names and its export.
#include "KwSlipFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssStringGrid.h"
#include "controls/ssEdit.h"
#include "controls/ssEditBase.h"
#include "controls/ssInputDate.h"
#include "links/QBAPPastSlip.h"
#include "links/QBCFKWSlipHist.h"
#include "support/TestClock.h"
#include "links/QBCFPastSlip.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/QBExport.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QDate>
#include <QTimer>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <memory>

namespace {

// Frees a modeless screen that a failed test left open.
struct FreeLeft {
    QPointer<TFMQBCFPastSlip>& Screen;
    ~FreeLeft() { delete Screen.data(); }
};

class KwPostedScreens : public KwSlipFixture {
protected:
    void SetUp() override
    {
        KwSlipFixture::SetUp();
        if (!HasFatalFailure())
            AllowOutput({"I1_4", "I1_5"});
    }
    void Posted(const char* Id, int No, qint64 Gak, int Ymd = 20240410)
    {
        TKwTestSlip s;
        s.Id = QString::fromLatin1(Id);
        s.Ymd = Ymd;
        s.Gak = Gak;
        s.KwCnv = 2;
        s.Rit = 1000;
        AddSlip(s);
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_URMEISAI SET JIDO_SIWAKE_NO = :N WHERE DENPYO_ID = :D"), {No, s.Id});
    }
    void History(int Rec, int MakeYmd, int MakeTime, int System, int StNo, int EdNo, const QString& File = QString(),
                 const QString& User = QStringLiteral("USER01"))
    {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SLIPFILE (REC_NO, MAKE_YMD, MAKE_TIME, START_YMD, END_YMD,"
                                       " KND_RENDO_SYSTEM, ST_JIDO_SIWAKE_NO, ED_JIDO_SIWAKE_NO, USER_ID, SLIP_CNT,"
                                       " CLSS_CNT, TOTAL_GAK, FILE_NM) VALUES (:R, :M, :T, 20240401, 20240430, :S, :SN, :EN,"
                                       " :U, 3, 2, 12345, :F)"),
                        {Rec, MakeYmd, MakeTime, System, StNo, EdNo, User, File});
    }
};

TEST_F(KwPostedScreens, TheInquiryAsksFirstThenListsSortsAndOpensTheSlips)
{
    Posted("U000000000000001", 3, 300);
    Posted("U000000000000002", 1, 900);
    Posted("U000000000000004", 2, 500);
    Posted("U000000000000003", 2, 100);
    QPointer<TFMQBCFPastSlip> f = new TFMQBCFPastSlip(nullptr);
    const FreeLeft left{f};
    f->SetMenuString(QStringLiteral("I1_4"));
    int asked = 0;
    f->CondAsk = [&asked](TAPPastMeisaiRec& R) -> Word {
        ++asked;
        R.START_YMD = 20240401;
        R.END_YMD = 20240630;
        return 13;
    };
    QStringList opened;
    TFMQBCFPastSlip::TSlipStep next, prev;
    f->OpenSlipForm = [&](const QString& Id, int Kind, TFMQBCFPastSlip::TSlipStep P, TFMQBCFPastSlip::TSlipStep N) {
        opened << QStringLiteral("%1/%2").arg(Id).arg(Kind);
        prev = P;
        next = N;
    };
    f->Execute(0);
    ASSERT_TRUE(WaitForWindowActive(f));
    (void)QTest::qWaitFor([&] { return asked > 0 && f->sgrMain->RowCount() == 4; }, 3000);
    ASSERT_EQ(asked, 1);
    ASSERT_EQ(f->sgrMain->RowCount(), 4);
    EXPECT_EQ(f->sgrMain->Cells(TFMQBCFPastSlip::colNo, 1), QStringLiteral("QB000001"));
    EXPECT_EQ(f->sgrMain->Cells(TFMQBCFPastSlip::colGak, 2), QStringLiteral("600"));
    EXPECT_EQ(f->sgrMain->Cells(TFMQBCFPastSlip::colYmd, 1), QStringLiteral(" 4.10"));
    EXPECT_EQ(f->sgrMain->Cells(TFMQBCFPastSlip::colRate, 1), QStringLiteral("10.0%"));
    EXPECT_EQ(f->sgrMain->Cells(TFMQBCFPastSlip::colDcCode, 1), QStringLiteral("1122   "));
    EXPECT_EQ(f->btnTb1->Caption().trimmed(), QStringLiteral("仕訳再作成"));
    EXPECT_TRUE(f->pnlPeriodText->Caption().contains(QStringLiteral("令和 6年 4月 1日")));

    // journal 2 selected; sorting by amount and back keeps it selected
    QTest::keyClick(f->sgrMain, Qt::Key_Down);
    ASSERT_EQ(f->RowNo(f->sgrMain->Row()), 2);
    f->SortBy(TFMQBCFPastSlip::colGak);
    EXPECT_EQ(f->sgrMain->Cells(TFMQBCFPastSlip::colNo, 1), QStringLiteral("QB000003"));
    EXPECT_EQ(f->RowNo(f->sgrMain->Row()), 2);
    f->SortBy(TFMQBCFPastSlip::colGak);
    EXPECT_EQ(f->sgrMain->Cells(TFMQBCFPastSlip::colNo, 1), QStringLiteral("QB000001")) << "the same column again descends";
    EXPECT_EQ(f->RowNo(f->sgrMain->Row()), 2);
    f->SortBy(TFMQBCFPastSlip::colNo);
    EXPECT_EQ(f->RowNo(f->sgrMain->Row()), 2);

    // Enter opens the journal's first slip; the steps walk its slips only
    f->sgrMain->SetFocus();
    QTest::keyClick(f->sgrMain, Qt::Key_Return);
    ASSERT_EQ(opened, QStringList{QStringLiteral("U000000000000003/2")});
    QString id = QStringLiteral("U000000000000003");
    int kind = 0;
    bool eof = false;
    next(id, kind, eof);
    EXPECT_FALSE(eof);
    EXPECT_EQ(id, QStringLiteral("U000000000000004"));
    next(id, kind, eof);
    EXPECT_TRUE(eof) << "slip 1 belongs to another journal";
    prev(id, kind, eof);
    EXPECT_FALSE(eof);
    EXPECT_EQ(id, QStringLiteral("U000000000000003"));
    prev(id, kind, eof);
    EXPECT_TRUE(eof);

    // a search that finds nothing empties and disables the list
    f->CondAsk = [](TAPPastMeisaiRec& R) -> Word {
        R.START_NO = 50;
        return 13;
    };
    f->btnTb2->Click();
    EXPECT_FALSE(f->sgrMain->isEnabled());
    EXPECT_TRUE(f->sgrMain->Cells(TFMQBCFPastSlip::colNo, 1).isEmpty());
    EXPECT_EQ(f->lblGuidemes->Caption(), QStringLiteral("該当する仕訳はありません。"));
    QTest::keyClick(f, Qt::Key_F10);
    (void)QTest::qWaitFor([&] { return f.isNull(); }, 3000);
    EXPECT_TRUE(f.isNull()) << "the screen frees itself";
}

// The slips behind a journal are those read when the list was built: a
// slip another workstation takes out of the journal afterwards still opens,
// and the journal keeps its listed sum and slips.
TEST_F(KwPostedScreens, TheSlipsOfAJournalAreThoseOfTheListAsBuilt)
{
    Posted("U000000000000001", 1, 900);
    Posted("U000000000000003", 2, 100);
    Posted("U000000000000004", 2, 500);
    QPointer<TFMQBCFPastSlip> f = new TFMQBCFPastSlip(nullptr);
    const FreeLeft left{f};
    f->SetMenuString(QStringLiteral("I1_4"));
    f->CondAsk = [](TAPPastMeisaiRec& R) -> Word {
        R.START_YMD = 20240401;
        R.END_YMD = 20240630;
        return 13;
    };
    QStringList opened;
    f->OpenSlipForm = [&](const QString& Id, int Kind, TFMQBCFPastSlip::TSlipStep, TFMQBCFPastSlip::TSlipStep) {
        opened << QStringLiteral("%1/%2").arg(Id).arg(Kind);
    };
    f->Execute(0);
    ASSERT_TRUE(WaitForWindowActive(f));
    (void)QTest::qWaitFor([&] { return f->sgrMain->RowCount() == 3; }, 3000);
    ASSERT_EQ(f->sgrMain->RowCount(), 3) << "the heading and two journals";
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_URMEISAI SET JIDO_SIWAKE_NO = 0 WHERE DENPYO_ID = 'U000000000000003'"));
    QTest::keyClick(f->sgrMain, Qt::Key_Down);
    ASSERT_EQ(f->RowNo(f->sgrMain->Row()), 2);
    f->sgrMain->SetFocus();
    QTest::keyClick(f->sgrMain, Qt::Key_Return);
    EXPECT_EQ(opened, QStringList{QStringLiteral("U000000000000003/2")});
    int s = -1, e = -1;
    f->DMPastSlip->GetMeisaiIdx(2, s, e);
    EXPECT_EQ(e - s, 1) << "both slips of journal 2 as listed";
    f->DMPastSlip->GetMeisaiIdx(1, s, e);
    ASSERT_GE(s, 0);
    EXPECT_EQ(static_cast<const TPastMeisaiRec*>(f->DMPastSlip->MeisaiList->ItemPtr(s))->JIDO_SIWAKE_NO, 1);
    QTest::keyClick(f, Qt::Key_F10);
    (void)QTest::qWaitFor([&] { return f.isNull(); }, 3000);
}

TEST_F(KwPostedScreens, ACancelledFirstDialogClosesTheInquiry)
{
    QPointer<TFMQBCFPastSlip> f = new TFMQBCFPastSlip(nullptr);
    const FreeLeft left{f};
    f->SetMenuString(QStringLiteral("I1_4"));
    f->CondAsk = [](TAPPastMeisaiRec&) -> Word { return 3; };
    f->Execute(0);
    (void)QTest::qWaitFor([&] { return f.isNull(); }, 3000);
    EXPECT_TRUE(f.isNull());
}

// Another workstation switches the link kind after this one read the
// control row: the inquiry opened afterwards offers "仕訳再作成" by the
// kind the row has now.
TEST_F(KwPostedScreens, TheReMakeToolFollowsTheLinkKindStoredElsewhere)
{
    struct Case {
        int Before, Now;
        bool Tool;
    };
    for (const Case& c : {Case{2, 1, false}, Case{1, 2, true}}) {
        SetCtrl(QStringLiteral("KND_RENDO = %1").arg(c.Before));
        // written as another workstation does: this one's cache is not told
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET KND_RENDO = :K"), {c.Now});
        QPointer<TFMQBCFPastSlip> f = new TFMQBCFPastSlip(nullptr);
        const FreeLeft left{f};
        f->SetMenuString(QStringLiteral("I1_4"));
        bool asked = false;
        f->CondAsk = [&asked](TAPPastMeisaiRec& R) -> Word {
            asked = true;
            R.START_YMD = 20240401;
            R.END_YMD = 20240630;
            return 13;
        };
        f->Execute(0);
        ASSERT_TRUE(WaitForWindowActive(f));
        (void)QTest::qWaitFor([&] { return asked; }, 3000);
        EXPECT_EQ(f->btnTb1->Caption().trimmed() == QStringLiteral("仕訳再作成"), c.Tool) << c.Now;
        EXPECT_EQ(f->btnTb1->isEnabled(), c.Tool) << c.Now;
        f->btnF10->Click();
        (void)QTest::qWaitFor([&] { return f.isNull(); }, 3000);
    }
}

TEST_F(KwPostedScreens, FromTheHistoryTheInquiryShowsOneFileWithoutItsSearchTools)
{
    Posted("U000000000000001", 4, 300);
    Posted("U000000000000002", 5, 300);
    Posted("U000000000000003", 6, 300);
    History(21, 20240501, 10000000, 2, 5, 6);
    QPointer<TFMQBCFPastSlip> f = new TFMQBCFPastSlip(nullptr);
    const FreeLeft left{f};
    f->SetMenuString(QStringLiteral("I1_4"));
    bool asked = false;
    f->CondAsk = [&asked](TAPPastMeisaiRec&) -> Word { return asked = true, 13; };
    f->Execute(21);
    ASSERT_TRUE(WaitForWindowActive(f));
    (void)QTest::qWaitFor([&] { return f->sgrMain->RowCount() == 3; }, 3000);
    EXPECT_FALSE(asked);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("仕訳データ作成履歴の確認"));
    EXPECT_EQ(f->pnlPeriod->Caption(), QStringLiteral("取引日"));
    ASSERT_EQ(f->sgrMain->RowCount(), 3);
    EXPECT_EQ(f->sgrMain->Cells(TFMQBCFPastSlip::colNo, 1), QStringLiteral("QB000005"));
    EXPECT_TRUE(f->btnTb1->Caption().isEmpty());
    EXPECT_TRUE(f->btnTb2->Caption().isEmpty());
    EXPECT_TRUE(f->btnF10->Caption().contains(QStringLiteral("戻る")));
    f->btnF10->Click();
    (void)QTest::qWaitFor([&] { return f.isNull(); }, 3000);
}

TEST_F(KwPostedScreens, TheHistoryListsEveryDayAndOpensTheFilesOfARow)
{
    // The history lists the month of the PC's date, the month the files are put in here.
    WaitUnlessTheDayLasts();
    const QDate today = QDate::currentDate();
    const int day1 = today.year() * 10000 + today.month() * 100 + 1;
    const int day2 = day1 + 1;
    History(1, day1, 9050000, 2, 1, 4);
    History(3, day2, 15300000, 2, 5, 8);
    History(2, day2, 14000000, 2, 9, 9);
    std::unique_ptr<TFMQBCFKWSlipHist> f(new TFMQBCFKWSlipHist(nullptr));
    f->SetMenuString(QStringLiteral("I1_5"));
    QList<int> opened;
    f->OpenPastSlip = [&opened](int Rec) { opened << Rec; };
    bool ran = false;
    QTimer::singleShot(0, f.get(), [&] {
        ran = true;
        ASSERT_TRUE(WaitForWindowActive(f.get()));
        EXPECT_EQ(f->FList_Exist.size(), 3);
        EXPECT_EQ(f->FList_All.size(), today.daysInMonth() + 1) << "every day, the second file of a day as its own row";
        // two files on one day, by record number, the day shown once
        const TKWSlipHistRec* r2 = f->RowItem(2);
        const TKWSlipHistRec* r3 = f->RowItem(3);
        ASSERT_TRUE(r2 && r3);
        EXPECT_EQ(r2->REC_NO, 2);
        EXPECT_EQ(r3->REC_NO, 3);
        EXPECT_TRUE(f->DayShown(2));
        EXPECT_FALSE(f->DayShown(3));
        EXPECT_EQ(f->sgrMain->Cells(TFMQBCFKWSlipHist::colTime, 1), QStringLiteral(" 9:05"));
        EXPECT_EQ(f->sgrMain->Cells(TFMQBCFKWSlipHist::colNo, 1), QStringLiteral("QB000001～QB000004"));
        EXPECT_EQ(f->sgrMain->Cells(TFMQBCFKWSlipHist::colGak, 1), QStringLiteral("12,345"));
        EXPECT_TRUE(f->sgrMain->Cells(TFMQBCFKWSlipHist::colTime, 4).isEmpty()) << "a day without a file";
        // Enter on a file row opens its journals; a day row does nothing
        f->sgrMain->SetFocus();
        f->sgrMain->SetRow(3);
        QTest::keyClick(f->sgrMain, Qt::Key_Return);
        f->sgrMain->SetRow(4);
        QTest::keyClick(f->sgrMain, Qt::Key_Return);
        EXPECT_EQ(opened, QList<int>{3});
        // only the days with a file
        f->chxOnlyExist->SetFocus();
        QTest::keyClick(f->chxOnlyExist, Qt::Key_Space);
        EXPECT_TRUE(f->chxOnlyExist->Checked());
        EXPECT_EQ(f->sgrMain->RowCount(), 4);
        // Enter on the check box goes on to the list and opens nothing
        QTest::keyClick(f->chxOnlyExist, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), f->sgrMain);
        EXPECT_EQ(opened, QList<int>{3});
        QTest::keyClick(f.get(), Qt::Key_F10);
    });
    EXPECT_EQ(f->Execute(), 0);
    EXPECT_TRUE(ran);
}

TEST_F(KwPostedScreens, FileNamesOnlyForTheNewestGenerationAndTheExportKeepsHiddenUsers)
{
    SetCtrl(QStringLiteral("KND_RENDO_SYSTEM = 4, IS_USE_PASS = 0"));
    WaitUnlessTheDayLasts();
    const QDate today = QDate::currentDate();
    const int day1 = today.year() * 10000 + today.month() * 100 + 1;
    History(1, day1, 9050000, 4, 1, 4, QStringLiteral("仕訳0401"));
    History(2, day1, 9060000, 2, 5, 6, QStringLiteral("KW1jidos"));
    std::unique_ptr<TFMQBCFKWSlipHist> f(new TFMQBCFKWSlipHist(nullptr));
    f->SetMenuString(QStringLiteral("I1_5"));
    QTimer::singleShot(0, f.get(), [&] {
        ASSERT_TRUE(WaitForWindowActive(f.get()));
        EXPECT_EQ(f->sgrMain->ColWidths(TFMQBCFKWSlipHist::colUser), 0) << "edition 2 without passwords";
        EXPECT_TRUE(f->sgrDmy->Cells(TFMQBCFKWSlipHist::colUser, 0).isEmpty());
        EXPECT_EQ(f->sgrDmy->Cells(TFMQBCFKWSlipHist::colUser, 1), QStringLiteral("USER01"));
        EXPECT_EQ(f->sgrDmy->Cells(TFMQBCFKWSlipHist::colNo + 1, 0), QStringLiteral("ファイル名"));
        EXPECT_TRUE(f->btnF7->Caption().contains(QStringLiteral("ﾌｧｲﾙ名")));
        QTest::keyClick(f.get(), Qt::Key_F7);
        EXPECT_EQ(f->sgrMain->Cells(TFMQBCFKWSlipHist::colNo, 1), QStringLiteral("仕訳0401"));
        EXPECT_TRUE(f->sgrMain->Cells(TFMQBCFKWSlipHist::colNo, 2).isEmpty()) << "a generation-2 file has no name";
        EXPECT_TRUE(f->btnF7->Caption().contains(QStringLiteral("自動仕訳")));
        QTest::keyClick(f.get(), Qt::Key_F7);
        EXPECT_EQ(f->sgrMain->Cells(TFMQBCFKWSlipHist::colNo, 2), QStringLiteral("QB000005～QB000006"));
        QTest::keyClick(f.get(), Qt::Key_F10);
    });
    f->Execute();
}

TEST_F(KwPostedScreens, TheConditionDialogTakesItsDefaultsAndRefusesAReversedPeriod)
{
    TDMPastSlip dm;
    TAPPastMeisaiRec rec;
    rec.START_YMD = 20240501;
    rec.END_YMD = 20240420; // reversed
    rec.START_NO = 12;
    std::unique_ptr<TFMQBAPPastSlip> d(new TFMQBAPPastSlip(nullptr));
    bool ran = false;
    QTimer::singleShot(0, d.get(), [&] {
        ran = true;
        ASSERT_TRUE(WaitForWindowActive(d.get()));
        EXPECT_EQ(d->edtStSiwake->Text().trimmed(), QStringLiteral("000012"));
        EXPECT_TRUE(d->edtEdSiwake->Text().trimmed().isEmpty()) << "0 shows empty";
        // The "QB" marks are white until their number has the focus.
        EXPECT_EQ(d->lblStQB->Color(), clWhite);
        EXPECT_EQ(d->lblEdQB->Color(), clWhite);
        // F1 leaves a number as it was entered
        d->edtStSiwake->SetFocus();
        EXPECT_EQ(d->lblStQB->Color(), TssUIConfig::GetInstance()->ActiveEditBackColor());
        EXPECT_EQ(d->lblEdQB->Color(), clWhite);
        QTest::keyClicks(d->edtStSiwake, QStringLiteral("99"));
        QTest::keyClick(d->edtStSiwake, Qt::Key_F1);
        EXPECT_EQ(d->edtStSiwake->Text().trimmed(), QStringLiteral("000012"));
        // Enter out of a reversed number range goes back to its start
        d->edtEdSiwake->SetFocus();
        QTest::keyClicks(d->edtEdSiwake, QStringLiteral("3"));
        QTest::keyClick(d->edtEdSiwake, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d->edtStSiwake);
        // ＯＫ with the reversed period: the focus goes to the start date
        d->btnOK->SetFocus();
        QTest::keyClick(d->btnOK, Qt::Key_Space);
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(d->idtStart->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == d->idtStart);
        // 条件取消 puts the defaults back; ＯＫ takes them
        d->btnClear->SetFocus();
        QTest::keyClick(d->btnClear, Qt::Key_Space);
        d->btnOK->SetFocus();
        QTest::keyClick(d->btnOK, Qt::Key_Space);
    });
    EXPECT_EQ(d->Execute(rec, &dm), 13);
    EXPECT_TRUE(ran);
    TAPPastMeisaiRec def;
    dm.InitAPRec(def);
    EXPECT_EQ(rec.START_YMD, def.START_YMD);
    EXPECT_EQ(rec.END_YMD, def.END_YMD);
    EXPECT_EQ(rec.START_NO, 0);
    EXPECT_EQ(rec.END_NO, 0);
}

// The inquiry's own condition dialog offers the current era alone: an older
// era's digit does not choose it, a day before the era began is refused, and
// a date typed in the era is the one the journals are searched by.
TEST_F(KwPostedScreens, TheConditionDatesOfferTheCurrentEraOnly)
{
    Posted("U000000000000001", 1, 300, 20240410);
    Posted("U000000000000002", 2, 500, 20240520);
    QPointer<TFMQBCFPastSlip> f = new TFMQBCFPastSlip(nullptr);
    const FreeLeft left{f};
    f->SetMenuString(QStringLiteral("I1_4"));
    auto typeInto = [](QWidget* W, const QString& Text) {
        W->setFocus();
        QApplication::processEvents();
        if (auto* e = dynamic_cast<QLineEdit*>(W))
            e->selectAll();
        QTest::keyClicks(W, Text);
    };
    bool asked = false;
    QObject pollScope;
    PollUntil(&pollScope, [&] {
        auto* d = dynamic_cast<TFMQBAPPastSlip*>(QApplication::activeModalWidget());
        if (!d)
            return false;
        asked = true;
        EXPECT_TRUE(WaitForWindowActive(d));
        for (TaaInputDate* date : {d->idtStart, d->idtEnd})
            EXPECT_EQ(date->NengoCombo()->Items(), QStringList{QStringLiteral("令和")}) << date->Name().toStdString();
        TaaInputDate* st = d->idtStart;
        typeInto(st->NengoCombo(), QStringLiteral("4"));
        EXPECT_EQ(st->InputNengoIndex(), 5) << "the digit of an older era chooses nothing";
        EXPECT_FALSE(st->NengoCombo()->Text().contains(QStringLiteral("平成")));
        QTest::keyClick(st->NengoCombo(), Qt::Key_Backspace);
        EXPECT_EQ(st->NengoCombo()->Text(), QStringLiteral("令和"));
        // the first year of the era began in May: April is no day of it
        typeInto(st->YearEdit(), QStringLiteral("1"));
        typeInto(st->MonthEdit(), QStringLiteral("4"));
        typeInto(st->DayEdit(), QStringLiteral("30"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(st->isAncestorOf(QApplication::focusWidget())) << "refused: the focus stays in the start date";
        typeInto(st->YearEdit(), QStringLiteral("6"));
        typeInto(st->MonthEdit(), QStringLiteral("5"));
        typeInto(st->DayEdit(), QStringLiteral("1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(d->idtEnd->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(st->Date()->SeirekiINT(), 20240501);
        d->btnOK->SetFocus();
        QTest::keyClick(d->btnOK, Qt::Key_Space);
        return true;
    }, 300);
    f->Execute(0);
    (void)QTest::qWaitFor([&] { return asked && !QApplication::activeModalWidget() && f && f->sgrMain->RowCount() == 2; }, 5000);
    ASSERT_TRUE(asked);
    ASSERT_FALSE(f.isNull());
    EXPECT_TRUE(f->pnlPeriodText->Caption().contains(QStringLiteral("令和 6年 5月 1日"))) << f->pnlPeriodText->Caption().toStdString();
    ASSERT_EQ(f->sgrMain->RowCount(), 2) << "the journal of April is before the period";
    EXPECT_EQ(f->sgrMain->Cells(TFMQBCFPastSlip::colNo, 1), QStringLiteral("QB000002"));
}

TEST_F(KwPostedScreens, ATitleClickSortsTheInquiryAndAReversedHistoryPeriodGoesBack)
{
    Posted("U000000000000001", 1, 900);
    Posted("U000000000000002", 2, 100);
    QPointer<TFMQBCFPastSlip> f = new TFMQBCFPastSlip(nullptr);
    const FreeLeft left{f};
    f->SetMenuString(QStringLiteral("I1_4"));
    f->CondAsk = [](TAPPastMeisaiRec& R) -> Word {
        R.START_YMD = 20240401;
        R.END_YMD = 20240630;
        return 13;
    };
    f->Execute(0);
    ASSERT_TRUE(WaitForWindowActive(f));
    (void)QTest::qWaitFor([&] { return f->sgrMain->RowCount() == 3; }, 3000);
    ASSERT_EQ(f->sgrMain->RowCount(), 3);
    // a click on the amount's title
    const TRect r = f->sgrMain->CellRect(f->Cols[TFMQBCFPastSlip::colGak], 0);
    QTest::mouseClick(f->sgrMain, Qt::LeftButton, {}, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    EXPECT_EQ(f->SortCol, int(TFMQBCFPastSlip::colGak));
    EXPECT_EQ(f->sgrMain->Cells(TFMQBCFPastSlip::colNo, 1), QStringLiteral("QB000002"));
    f->btnF10->Click();

    std::unique_ptr<TFMQBCFKWSlipHist> h(new TFMQBCFKWSlipHist(nullptr));
    h->SetMenuString(QStringLiteral("I1_5"));
    QTimer::singleShot(0, h.get(), [&] {
        ASSERT_TRUE(WaitForWindowActive(h.get()));
        const int rows = h->sgrMain->RowCount();
        // a reversed period is refused: back to the start date, lists kept
        h->ipdST->Date()->SetSeirekiINT(20240420);
        h->ipdED->Date()->SetSeirekiINT(20240410);
        h->PeriodLeft();
        EXPECT_TRUE(h->ipdST->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == h->ipdST);
        EXPECT_EQ(h->sgrMain->RowCount(), rows);
        // a changed one rebuilds: ten days
        h->ipdST->Date()->SetSeirekiINT(20240401);
        h->PeriodLeft();
        EXPECT_EQ(h->iStYMD, 20240401);
        EXPECT_EQ(h->FList_All.size(), 10);
        // F1 is "前項目" in the period; leaving the end date with it keeps
        // the end date as it was entered
        h->ipdED->SetFocus();
        EXPECT_TRUE(h->btnF1->Caption().contains(QStringLiteral("前項目"))) << h->btnF1->Caption().toStdString();
        h->ipdED->Date()->SetSeirekiINT(20240425);
        QTest::keyClick(h.get(), Qt::Key_F1);
        EXPECT_TRUE(h->ipdST->isAncestorOf(QApplication::focusWidget())) << "back to the start date";
        EXPECT_EQ(h->ipdED->Date()->SeirekiINT(), 20240410);
        h->sgrMain->SetFocus();
        EXPECT_TRUE(h->btnF1->Caption().trimmed().isEmpty());
        QTest::keyClick(h.get(), Qt::Key_F10);
    });
    h->Execute();
}

// The history's keys: the page and cursor keys stay in the control they
// are typed in (only F2 and F3 page the list from elsewhere), and F1
// "前項目" lasts from the period's entry until the list is entered, so the
// check box goes back to the end date with it, F7's file names between.
TEST_F(KwPostedScreens, TheHistoryKeysStayWhereTheyAreTypedAndF1LastsUntilTheList)
{
    // the newest link generation, so that F7 shows the file names
    SetCtrl(QStringLiteral("KND_RENDO_SYSTEM = 4"));
    std::unique_ptr<TFMQBCFKWSlipHist> h(new TFMQBCFKWSlipHist(nullptr));
    h->SetMenuString(QStringLiteral("I1_5"));
    bool ran = false;
    QTimer::singleShot(0, h.get(), [&] {
        ran = true;
        // a failed check still closes the screen
        const auto close = qScopeGuard([&] { h->Close(); });
        ASSERT_TRUE(WaitForWindowActive(h.get()));
        h->ipdST->Date()->SetSeirekiINT(20240401);
        h->ipdED->Date()->SetSeirekiINT(20240430);
        h->PeriodLeft();
        ASSERT_EQ(h->FList_All.size(), 30);
        QWidget* const stYear = h->ipdST->YearEdit();
        QWidget* const stDay = h->ipdST->DayEdit();
        QWidget* const edMonth = h->ipdED->MonthEdit();
        QWidget* const edDay = h->ipdED->DayEdit();
        QWidget* const check = h->chxOnlyExist;
        QWidget* const list = h->sgrMain;
        // a control by its class and the named control it is part of
        const auto Named = [&](QWidget* W) {
            std::string n = W ? W->metaObject()->className() : "none";
            if (W && h->ipdST->isAncestorOf(W))
                n += " in the start date";
            if (W && h->ipdED->isAncestorOf(W))
                n += " in the end date";
            return n;
        };
        struct Case {
            const char* Name;
            QWidget* From;          // reached by Enter from the start date's first field
            QList<Qt::Key> Keys;
            QWidget* Focus;         // the control (or the date) with the focus afterwards
            bool F1Shown;
            int Row;                // the list's row afterwards
        };
        const Case cases[] = {
            {"Down in the start year", stYear, {Qt::Key_Down}, stYear, true, 1},
            {"Home in the start day", stDay, {Qt::Key_Home}, stDay, true, 1},
            {"End in the end month", edMonth, {Qt::Key_End}, edMonth, true, 1},
            {"PageUp in the end day", edDay, {Qt::Key_PageUp}, edDay, true, 1},
            {"Enter onto the check box", edDay, {Qt::Key_Return}, check, true, 1},
            {"PageDown and End on the check box", edDay, {Qt::Key_Return, Qt::Key_PageDown, Qt::Key_End}, check, true, 1},
            {"F3 on the check box pages the list", edDay, {Qt::Key_Return, Qt::Key_F3}, check, true,
             1 + h->sgrMain->VisibleRowCount()},
            {"F1 on the check box", edDay, {Qt::Key_Return, Qt::Key_F1}, h->ipdED, true, 1},
            {"F1 back to the start date", edMonth, {Qt::Key_F1, Qt::Key_F1, Qt::Key_F1}, h->ipdST, true, 1},
            {"F7 in the end date, then F1 still goes back", edDay, {Qt::Key_F7, Qt::Key_F1}, edMonth, true, 1},
            {"F7 on the check box, then F1 still goes back", edDay, {Qt::Key_Return, Qt::Key_F7, Qt::Key_F1}, h->ipdED, true, 1},
            {"the list takes F1 away", edDay, {Qt::Key_Return, Qt::Key_Return}, list, false, 1},
            {"F1 in the list", edDay, {Qt::Key_Return, Qt::Key_Return, Qt::Key_F1}, list, false, 1},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.Name);
            h->ipdST->Date()->SetSeirekiINT(20240401);
            h->ipdED->Date()->SetSeirekiINT(20240430);
            h->sgrMain->SetFocus();
            h->sgrMain->SetRow(1);
            // into the period at its first field, then on by Enter as a user goes
            h->ipdST->SetFocus();
            QApplication::processEvents();
            for (int n = 0; n < 10 && QApplication::focusWidget() != c.From; ++n) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QApplication::processEvents();
            }
            if (QApplication::focusWidget() != c.From) {
                ADD_FAILURE() << "the start is " << Named(QApplication::focusWidget());
                continue;
            }
            for (Qt::Key k : c.Keys) {
                QTest::keyClick(QApplication::focusWidget(), k);
                QApplication::processEvents();
            }
            QWidget* const now = QApplication::focusWidget();
            EXPECT_TRUE(now == c.Focus || c.Focus->isAncestorOf(now)) << Named(now);
            EXPECT_EQ(h->btnF1->Caption().contains(QStringLiteral("前項目")), c.F1Shown) << h->btnF1->Caption().toStdString();
            EXPECT_EQ(h->sgrMain->Row(), c.Row);
        }
        QTest::keyClick(h.get(), Qt::Key_F10);
    });
    EXPECT_EQ(h->Execute(), 0);
    EXPECT_TRUE(ran);
}

} // namespace
