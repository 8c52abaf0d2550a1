// The collection management screens driven by keys as a user would: the
// condition dialog's closing day, range order, staff switch, output right
// and remembered conditions; the inquiry's first use, both tables with their
// closing rows, the name views, the others row, the month keys, a vanished
// staff member, the negative-amount guide and what is remembered; the
// report controller opening both.
#include "reports/QBAPKaishu.h"
#include "reports/QBCFKaishu.h"
#include "reports/QBMCGEPO.h"

#include "KaishuFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssMsgBar.h"
#include "controls/ssStringGrid.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/QBSystemIni.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace QBKaishu;

// Opens the inquiry on three partners and replaces the condition dialog by a function. That
// function counts its calls in FAsked and answers 3 for cancel, or copies FCond into the record
// and answers 13 for OK, as FAnswer says. Tests change FCond or the tables before Open, because
// the screen loads its rows while opening. FOpen keeps a guarded pointer to each screen so that
// TearDown can delete those still alive.
class KaishuScreens : public KaishuFixture {
protected:
    void SetUp() override
    {
        KaishuFixture::SetUp();
        // A fatal failure in the base SetUp leaves only that function, so it has to be asked for
        // here before its tables are used.
        if (HasFatalFailure())
            return;
        TKaishuPartner a = KPartner(1, QStringLiteral("甲商事"));
        a.Branch = QStringLiteral("本店");
        a.Initial = QStringLiteral("ｺ");
        Partner(true, a);
        Partner(true, KPartner(2, QStringLiteral("乙商会")));
        Partner(true, KPartner(3, QStringLiteral("丙屋"), 999999, 0)); // zero balance: others when filtered
        Netting(true, 1, 100, 50, 120);
        Age(true, 1, 0, 1, 30);
        // The function is held by the class, not by a screen, so one setting serves each screen a
        // test opens. It captures this and must not outlast the fixture.
        TFMCFKaishu::SetConditionFunc([this](TFMCFKaishu*, TAPKaishuRec& Rec) -> Word {
            ++FAsked;
            if (!FAnswer)
                return 3;
            Rec = FCond;
            return 13;
        });
        FCond = Cond();
        // Moves partner 3, whose balance is zero, from the lines to the others row.
        FCond.KakekinZeroVisible = false;
    }
    void TearDown() override
    {
        // Screens that closed themselves have already turned their pointers null. The rest are
        // deleted before the base fixture is torn down.
        for (const QPointer<TFMCFKaishu>& s : FOpen)
            if (s)
                delete s.data();
        // Removes the function that captured this; otherwise a later test could call into a
        // destroyed fixture.
        TFMCFKaishu::SetConditionFunc(nullptr);
        TFMAPKaishu::SetRunFunc(nullptr);
        KaishuFixture::TearDown();
    }
    // The menu string is set before Execute, a different one for each side. The returned pointer
    // turns null if the screen has been deleted, so callers test it before use.
    QPointer<TFMCFKaishu> Open(int Mode = 100)
    {
        QPointer<TFMCFKaishu> s = TFMWGPR_001::Create<TFMCFKaishu>(nullptr);
        FOpen << s;
        s->SetMenuString(Mode == 100 ? QStringLiteral("E3_3") : QStringLiteral("E4_3"));
        s->Execute(Mode);
        EXPECT_TRUE(WaitForWindowActive(s));
        QApplication::processEvents();
        return s;
    }
    // processEvents does not reliably deliver the deletions requested with deleteLater, so they
    // are sent explicitly. Several rounds are made because one deletion may post further events.
    static void Settle()
    {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    static void Key(QWidget* W, Qt::Key K)
    {
        W->setFocus();
        QTest::keyClick(W, K);
        QApplication::processEvents();
    }
    QList<QPointer<TFMCFKaishu>> FOpen;
    TAPKaishuRec FCond{};
    int FAsked = 0;
    bool FAnswer = true;
};

TEST_F(KaishuScreens, FirstUseAsksAndCancelClosesTheScreen)
{
    FAnswer = false;
    QPointer<TFMCFKaishu> s = Open();
    EXPECT_EQ(FAsked, 1);
    // Either outcome is accepted: the screen may already be deleted or only be hidden.
    EXPECT_TRUE(!s || !s->isVisible());
    if (s) {
        EXPECT_EQ(s->Return(), 121);
    }
    // A cancelled first use must leave no stored choice of table behind.
    EXPECT_TRUE(ReadCompanyIni(QStringLiteral("TFMCFKaishu/UrKaishu"), QStringLiteral("KanniDisp")).isEmpty());
}

TEST_F(KaishuScreens, TablesClosingRowsAndNameViews)
{
    QPointer<TFMCFKaishu> s = Open();
    ASSERT_TRUE(s);
    TssStringGrid* g = s->sgrKaishu;
    EXPECT_EQ(s->windowTitle(), QStringLiteral("売掛金回収管理表"));
    EXPECT_EQ(s->pnlTitle->Caption(), QStringLiteral(" 売掛金回収管理表（得意先コード順）"));
    EXPECT_FALSE(s->pnlTantoCode->isVisible());
    EXPECT_FALSE(s->pnlBilDay->isVisible());
    EXPECT_TRUE(g->isVisible());
    EXPECT_FALSE(s->sgrKanni->isVisible());
    EXPECT_EQ(g->ColCount(), 14);
    // Two partners, then subtotal, others (the zero balance) and total.
    ASSERT_EQ(g->RowCount(), 2 + 5);
    // Cells takes the column first, then the row. Rows 0 and 1 are headings, so partners start at
    // row 2 and the closing rows follow at 4, 5 and 6.
    EXPECT_EQ(g->Cells(5, 0), QStringLiteral("滞留"));
    EXPECT_EQ(g->Cells(2, 1), QStringLiteral("当月要回収額"));
    EXPECT_EQ(g->Cells(7, 1), QStringLiteral("回収サイト"));
    EXPECT_EQ(g->Cells(8, 0), QStringLiteral("回収予定"));
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("得意先名"));
    EXPECT_EQ(g->Cells(0, 2), QStringLiteral("1"));
    EXPECT_EQ(g->Cells(1, 2), QStringLiteral("甲商事"));
    // Partner 1 has 100 + 50 = 150 to collect and 120 collected, which is 80.0 percent. The
    // remaining 30 belongs to the month itself, and the other 30 in column 8 is due the month
    // after.
    EXPECT_EQ(g->Cells(2, 2), QStringLiteral("150"));
    EXPECT_EQ(g->Cells(3, 2), QStringLiteral("120"));
    EXPECT_EQ(g->Cells(4, 2), QStringLiteral("80.0"));
    EXPECT_EQ(g->Cells(6, 2), QStringLiteral("30"));
    EXPECT_EQ(g->Cells(7, 2), QStringLiteral("20  翌 月  10"));
    EXPECT_EQ(g->Cells(8, 2), QStringLiteral("30"));
    // Partner 2 has no buckets, and with nothing to collect the ratio is an asterisk instead of a
    // number.
    EXPECT_EQ(g->Cells(4, 3), QStringLiteral("*"));
    EXPECT_EQ(g->Cells(1, 4), QStringLiteral("　小　　計"));
    EXPECT_EQ(g->Cells(1, 5), QStringLiteral("　その他の得意先（   1件）"));
    // The numbering runs on through the closing rows: two partners, the subtotal as 3, the others
    // as 4.
    EXPECT_EQ(g->Cells(0, 5), QStringLiteral("4"));
    EXPECT_EQ(g->Cells(1, 6), QStringLiteral("　合　　計"));
    EXPECT_TRUE(g->Cells(7, 6).isEmpty()) << "closing rows have no due term";
    EXPECT_EQ(g->RowColor(6), static_cast<TColor>(0xE5FFFF));
    TssStringGrid* k = s->sgrKanni;
    EXPECT_EQ(k->Cells(2, 1), QStringLiteral("要回収額"));
    // The summary table has one overdue column where the detailed one has two; here it is 0 + 30.
    EXPECT_EQ(k->Cells(5, 2), QStringLiteral("30")) << "overdue of both ages";
    EXPECT_EQ(k->Cells(6, 2), QStringLiteral("30"));
    // The picture is saved only when the variable names a directory; the expectations do not
    // depend on it.
    const QString keep = qEnvironmentVariable("QB_REPORTS_PNG_DIR");
    if (!keep.isEmpty())
        s->grab().save(keep + QStringLiteral("/kaishu-inquiry.png"));

    // F5: branches, codes, names; the closing rows keep their captions.
    Key(g, Qt::Key_F5);
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("営業所名"));
    EXPECT_EQ(g->Cells(1, 2), QStringLiteral("本店"));
    EXPECT_EQ(g->Cells(1, 4), QStringLiteral("　小　　計"));
    Key(g, Qt::Key_F5);
    // With staff not in use the space between code and initial stays blank; with staff in use it
    // holds the staff code in brackets.
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("得意先コード          頭") + QString(13, u' ')) << "staff not in use";
    EXPECT_EQ(k->Cells(1, 1), QStringLiteral("得意先コード          頭"));
    EXPECT_EQ(g->Cells(1, 2), QStringLiteral("000001                ｺ"));
    Key(g, Qt::Key_F5);
    EXPECT_EQ(g->Cells(1, 2), QStringLiteral("甲商事"));

    // Enter on the others row explains it; elsewhere nothing.
    QList<QList<bool>> notes;
    // Takes the place of the explanation and records its three flags, so the test can count how
    // often it was asked for.
    s->OtherNote = [&notes](bool T, bool Z, bool D) { notes << QList<bool>{T, Z, D}; };
    // Row 2 is a partner line, where Enter must do nothing; row 5 is the others row.
    g->SetRow(2);
    Key(g, Qt::Key_Return);
    EXPECT_TRUE(notes.isEmpty());
    g->SetRow(5);
    Key(g, Qt::Key_Return);
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes.first(), (QList<bool>{true, false, false}));

    // Tool 1 switches to the summary table and back.
    EXPECT_EQ(s->btnTb1->Caption(), QStringLiteral("要約"));
    s->btnTb1->Click();
    EXPECT_TRUE(k->isVisible());
    // The caption names the table that the button leads to, not the one on view: 詳細 while the
    // summary shows.
    EXPECT_EQ(s->btnTb1->Caption(), QStringLiteral("詳細"));
    // The choices are read back after closing. The summary table was on view, hence KanniDisp 1,
    // and the conditions stored are those answered from FCond.
    s->Close();
    QApplication::processEvents();
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TFMCFKaishu/UrKaishu"), QStringLiteral("KanniDisp")), QStringLiteral("1"));
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TFMCFKaishu/UrKaishu"), QStringLiteral("KakekinZeroVisible")),
              QStringLiteral("0"));
}

TEST_F(KaishuScreens, LaterUseShowsTheRememberedTableWithoutTheClosingDay)
{
    // Stored beforehand to stand for an earlier use, so the screen opens without asking. The order
    // by initial is taken over, but the closing day 99 is not and starts as 0.
    TAPKaishuRec old = Cond();
    old.SortMode = kismInitial;
    old.BilDay = 99;
    WriteKaishuConditions(QStringLiteral("TFMCFKaishu/UrKaishu"), old);
    WriteCompanyIni(QStringLiteral("TFMCFKaishu/UrKaishu"), QStringLiteral("KanniDisp"), QStringLiteral("1"));
    QPointer<TFMCFKaishu> s = Open();
    ASSERT_TRUE(s);
    EXPECT_EQ(FAsked, 0);
    EXPECT_TRUE(s->sgrKanni->isVisible());
    EXPECT_EQ(s->FAPKaishuRec.BilDay, 0);
    EXPECT_FALSE(s->pnlBilDay->isVisible());
    EXPECT_EQ(s->pnlTitle->Caption(), QStringLiteral(" 売掛金回収管理表（頭文字順）"));
}

TEST_F(KaishuScreens, MonthKeysStopAtTheEnds)
{
    QPointer<TFMCFKaishu> s = Open();
    ASSERT_TRUE(s);
    // Four months are offered, and the one of the working date is the third. One month lies after
    // it, so the second F12 has nowhere to go.
    ASSERT_EQ(s->cbxKikan->ItemCount(), 4);
    EXPECT_EQ(s->cbxKikan->ItemIndex(), 2) << "the month of the working date";
    EXPECT_EQ(s->SelectedYM(), FYm);
    Key(s->sgrKaishu, Qt::Key_F12);
    EXPECT_EQ(s->cbxKikan->ItemIndex(), 3);
    // The month before left 30 overdue, which is now carried over, and the bucket one month ahead
    // has become the month's own 30.
    EXPECT_EQ(s->sgrKaishu->Cells(2, 2), QStringLiteral("60")) << "next month: 30 carried over and 30 due";
    Key(s->sgrKaishu, Qt::Key_F12);
    EXPECT_EQ(s->cbxKikan->ItemIndex(), 3);
    EXPECT_TRUE(s->sgrKaishu->hasFocus());
    s->cbxKikan->SetItemIndex(0);
    // Called by the test itself after the index is set, so that the screen takes the first month
    // over before F11 is tried at that end.
    s->MonthChosen();
    Key(s->sgrKaishu, Qt::Key_F11);
    EXPECT_EQ(s->cbxKikan->ItemIndex(), 0);
}

TEST_F(KaishuScreens, WorkingDateOutsideTheListShowsTheOpenMonth)
{
    // Six months ahead is beyond the last of the four months offered, so the choice falls back to
    // the open month at index 2.
    TLK_EXEINFO.WorkYmd = YmAt(6) * 100 + 1;
    QPointer<TFMCFKaishu> s = Open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->cbxKikan->ItemIndex(), 2);
    EXPECT_EQ(s->SelectedYM(), FYm);
}

TEST_F(KaishuScreens, VanishedStaffHidesThePanelsAndStillRestricts)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_TANTO = 1"));
    // The flag was written straight into the table, so the control record is read again before the
    // screen asks whether staff is in use.
    DM_CTRLINFO->Refresh();
    Tanto(5, QStringLiteral("佐藤"));
    // SetUp gave this partner staff code 999999. With code 5 it becomes the only one within the
    // staff condition.
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET TANTO_CD = 5 WHERE CSTM_CD = 2"));
    FCond.TantoEnabled = true;
    FCond.StartTantoCd = 5;
    {
        QPointer<TFMCFKaishu> s = Open();
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->pnlTantoCode->isVisible());
        EXPECT_EQ(s->pnlTantoCode->Caption(), QStringLiteral("000005"));
        EXPECT_EQ(s->pnlTantoName->Caption(), QStringLiteral(" 佐藤"));
        EXPECT_EQ(s->sgrKaishu->Cells(1, 2), QStringLiteral("乙商会"));
        // Two steps lead from names over branches to codes, the same cycle that F5 runs through.
        s->NextNameState();
        s->NextNameState();
        EXPECT_EQ(s->sgrKaishu->Cells(1, 2), QStringLiteral("000002      （000005）"));
        EXPECT_EQ(s->sgrKanni->Cells(1, 1), QStringLiteral("得意先コード (担当者) 頭"));
        // Closing stores the conditions, so the second opening takes the staff code from there and
        // not from the function.
        s->Close();
        QApplication::processEvents();
    }
    // Both the link row and the master row go, but partner 2 still carries code 5. The name can no
    // longer be found while the condition still matches.
    Exec(QStringLiteral("DELETE FROM QB_TANTLINK WHERE TANTO_CD = 5"));
    Exec(QStringLiteral("DELETE FROM QB_TANTMSTR WHERE TANTO_CD = 5"));
    QPointer<TFMCFKaishu> s = Open();
    ASSERT_TRUE(s);
    EXPECT_EQ(FAsked, 1) << "the conditions were remembered";
    EXPECT_FALSE(s->pnlTantoCode->isVisible());
    EXPECT_FALSE(s->pnlTantoName->isVisible());
    EXPECT_EQ(s->sgrKaishu->Cells(1, 2), QStringLiteral("乙商会")) << "still only that staff member's partners";
    // The subtotal follows directly after a single partner, which shows that the others were kept
    // out of the lines.
    EXPECT_EQ(s->sgrKaishu->Cells(1, 3), QStringLiteral("　小　　計"));
}

TEST_F(KaishuScreens, NegativeAmountToCollectShowsTheGuide)
{
    // 500 collected in the month before against 100 due now gives -400 to collect. A negative
    // amount like this sets the mark and shows the guide.
    Netting(true, 2, -500, 100, 0);
    QPointer<TFMCFKaishu> s = Open();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->bTairyuMsg);
    EXPECT_TRUE(s->msgTairyu->isVisible());
    EXPECT_EQ(s->GuideMessage(), QStringLiteral("売掛金滞留額がマイナス金額となっている得意先が存在します。"));
    EXPECT_EQ(s->sgrKaishu->Cells(2, 3), QStringLiteral("-400"));
}

class KaishuDialog : public KaishuScreens {
protected:
    // Execute does not return until the dialog is finished, so the steps are queued beforehand and
    // run within its event loop. Unless OK was accepted, which sets FKey to 13, the dialog is
    // cancelled afterwards; otherwise a test that only looks, or whose steps stop at a failed
    // ASSERT, would wait forever.
    Word Run(TAPKaishuRec& Rec, bool FromMenu, const std::function<void(TFMAPKaishu&)>& Steps, int Mode = 100)
    {
        TFMAPKaishu d;
        d.SetMenuString(Mode == 100 ? QStringLiteral("E6_3") : QStringLiteral("E7_3"));
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(&d));
            Steps(d);
            if (d.FKey != 13 && d.isVisible())
                d.btnCancel->Click();
        });
        return d.Execute(Mode, Rec, FromMenu);
    }
    // Types Text into the closing day and leaves it with Enter.
    static void TypeBilDay(TFMAPKaishu& D, const QString& Text)
    {
        D.edtBilDay->setFocus();
        QApplication::processEvents();
        // Selecting first makes typed digits replace the old day. Delete covers the empty text,
        // for which there is no key to type, and Enter then leaves the field so that the value is
        // taken.
        D.edtBilDay->selectAll();
        if (Text.isEmpty())
            QTest::keyClick(D.edtBilDay, Qt::Key_Delete);
        else
            QTest::keyClicks(D.edtBilDay, Text);
        QTest::keyClick(D.edtBilDay, Qt::Key_Return);
        QApplication::processEvents();
    }
};

TEST_F(KaishuDialog, ClosingDayByKeys)
{
    TAPKaishuRec rec = Cond();
    const Word r = Run(rec, false, [](TFMAPKaishu& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("売掛金回収管理表条件指定"));
        EXPECT_EQ(d.lblBilDay->Caption(), QStringLiteral("約定        日締めの得意先のみ表示する"));
        EXPECT_EQ(d.chkTairyuZeroDisable->Caption(), QStringLiteral("滞留額 0円以下の得意先は表示しない"));
        EXPECT_FALSE(d.gbKikan->isVisible());
        EXPECT_FALSE(d.btnRead->isVisible());
        // Closed up without the month group: 10 pixels between the groups
        // and above the buttons.
        EXPECT_EQ(d.gbSort->y(), d.gbRange->geometry().bottom() + 1 + 10);
        // bottom() of a Qt rectangle is its last pixel row, y + height - 1, so 1 is added to get
        // the first row below before the gap of 10.
        EXPECT_EQ(d.gbSetting->y(), d.gbSort->geometry().bottom() + 1 + 10);
        EXPECT_EQ(d.btnOK->y(), d.gbSetting->geometry().bottom() + 1 + 10);
        EXPECT_EQ(d.btnOK->Caption(), QStringLiteral("ＯＫ"));
        EXPECT_EQ(d.cbxSortMode->Items().value(2), QStringLiteral(" 約定順"));
        // Both 31 and 0 mean the month end and are kept as 99, which is what the rows are compared
        // with; the field shows 末.
        for (const char* typed : {"31", "0"}) {
            TypeBilDay(d, QLatin1String(typed));
            EXPECT_EQ(d.edtBilDay->Text(), QStringLiteral("末")) << typed;
            EXPECT_EQ(d.FWK_BilDay, 99) << typed;
        }
        TypeBilDay(d, QString());
        EXPECT_EQ(d.FWK_BilDay, 0) << "clearing removes the condition";
        EXPECT_TRUE(d.edtBilDay->Text().isEmpty());
        TypeBilDay(d, QStringLiteral("15"));
        EXPECT_EQ(d.edtBilDay->Text(), QStringLiteral("15"));
        // The last day typed is the one OK writes back, so the record ends with 99 and not with
        // 15.
        TypeBilDay(d, QStringLiteral("31"));
        d.btnOK->Click();
    });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(rec.BilDay, 99);
}

// A stored month end reads 0 while the closing day has the focus and 末
// again when it is left; a day typed there replaces it.
TEST_F(KaishuDialog, TheMonthEndReadsZeroWhileTheDayHasTheFocus)
{
    TAPKaishuRec rec = Cond();
    rec.BilDay = 99;
    const Word r = Run(rec, false, [](TFMAPKaishu& d) {
        EXPECT_EQ(d.edtBilDay->Text(), QStringLiteral("末"));
        d.edtBilDay->setFocus();
        QApplication::processEvents();
        // The check on the text means something only if the field really has the focus; if not,
        // the steps stop here and Run cancels the dialog.
        ASSERT_EQ(QApplication::focusWidget(), d.edtBilDay);
        EXPECT_EQ(d.edtBilDay->Text().trimmed(), QStringLiteral("0")) << "on entry";
        QTest::keyClick(d.edtBilDay, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(d.edtBilDay->Text(), QStringLiteral("末"));
        EXPECT_EQ(d.FWK_BilDay, 99);
        d.edtBilDay->setFocus();
        QApplication::processEvents();
        // Clears the selection and moves to the end, so the digit is typed behind the 0 already
        // there and not over it. The day must still come out as 2.
        d.edtBilDay->deselect();
        d.edtBilDay->end(false);
        QTest::keyClicks(d.edtBilDay, QStringLiteral("2"));
        QTest::keyClick(d.edtBilDay, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(d.edtBilDay->Text(), QStringLiteral("2")) << "the day typed";
        EXPECT_EQ(d.FWK_BilDay, 2);
        d.btnOK->Click();
    });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(rec.BilDay, 2);
}

TEST_F(KaishuDialog, StartAboveEndAndStaffNotInUse)
{
    TAPKaishuRec rec = Cond();
    // The record asks for staff mode while staff is not in use. The switch shows off and grey, but
    // the record itself must not change on cancel.
    rec.TantoEnabled = true;
    const Word r = Run(rec, false, [](TFMAPKaishu& d) {
        EXPECT_FALSE(d.chkTanto->Checked());
        EXPECT_FALSE(d.chkTanto->isEnabled()) << "staff not in use: off and grey";
        // The start 9 lies above the end 2, so OK is refused: FKey stays 3, the dialog remains
        // open, and Run then cancels it.
        d.edtStartCstm->SetText(QStringLiteral("000009"));
        d.edtEndCstm->SetText(QStringLiteral("000002"));
        d.btnOK->Click();
        EXPECT_EQ(d.FKey, 3);
        EXPECT_TRUE(d.edtStartCstm->hasFocus()) << "the focus stays at the start";
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_EQ(r, 3);
    EXPECT_TRUE(rec.TantoEnabled) << "cancel leaves the record alone";
}

TEST_F(KaishuDialog, FromTheMenuRemembersAndRuns)
{
    TAPKaishuRec stored = Cond();
    stored.SortMode = kismYakutei;
    stored.BilDay = 15;
    // Stored under the section of side 200, the side opened below. The order comes back in the
    // dialog, while the closing day 15 does not.
    WriteKaishuConditions(TFMAPKaishu::SectionOf(200), stored);
    QList<std::pair<int, TAPKaishuRec>> runs;
    // Takes the place of the real output and keeps the conditions with the tag of the button, so
    // three outputs can be told apart.
    TFMAPKaishu::SetRunFunc([&runs](TFMAPKaishu*, const TAPKaishuRec& Rec, int Tag) { runs << std::pair{Tag, Rec}; });
    TAPKaishuRec rec;
    InitAPKaishuRec(rec);
    Run(
        rec, true,
        [](TFMAPKaishu& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("買掛金支払管理表条件指定"));
            EXPECT_TRUE(d.gbKikan->isVisible());
            EXPECT_EQ(d.cbxKikan->ItemCount(), 4);
            EXPECT_EQ(d.cbxKikan->ItemIndex(), 2);
            EXPECT_EQ(d.cbxSortMode->ItemIndex(), 2) << "the remembered order";
            EXPECT_TRUE(d.edtBilDay->Text().isEmpty()) << "the closing day starts empty";
            EXPECT_EQ(d.btnRead->Caption(), QStringLiteral("印刷開始"));
            EXPECT_EQ(d.btnOK->Caption(), QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"));
            const QString keep = qEnvironmentVariable("QB_REPORTS_PNG_DIR");
            if (!keep.isEmpty())
                d.grab().save(keep + QStringLiteral("/kaishu-dialog.png"));
            // The box is worded as not showing, the field as showing, so checking it has to give
            // KakekinZeroVisible false and a stored 0.
            d.chkKakekinZeroDisable->SetChecked(true);
            d.btnRead->Click();
            d.btnOK->Click();
            // The handler is called with the button's own tag instead of clicking the button.
            d.btnOKClick(static_cast<int>(d.btnSkyPDF->Tag));
            EXPECT_TRUE(d.isVisible()) << "the dialog stays open for the next output";
        },
        200);
    ASSERT_EQ(runs.size(), 3);
    // The order follows the clicks: btnRead gives 2, btnOK gives 3 and btnSkyPDF gives 1.
    EXPECT_EQ(runs.at(0).first, 2);
    EXPECT_EQ(runs.at(1).first, 3);
    EXPECT_EQ(runs.at(2).first, 1);
    EXPECT_EQ(runs.at(0).second.YYYYMM, FYm);
    EXPECT_FALSE(runs.at(0).second.KakekinZeroVisible);
    EXPECT_EQ(ReadCompanyIni(TFMAPKaishu::SectionOf(200), QStringLiteral("KakekinZeroVisible")), QStringLiteral("0"));

    // A role without the output right gets nothing.
    runs.clear();
    // Only the output list is emptied and the menu list keeps its entries, so the dialog still
    // opens and it is the three output buttons that must do nothing.
    TLK_EXEINFO.OutputMenuIdList->Clear();
    InitAPKaishuRec(rec);
    Run(rec, true, [](TFMAPKaishu& d) {
        d.btnRead->Click();
        d.btnOK->Click();
        d.btnOKClick(static_cast<int>(d.btnSkyPDF->Tag));
    });
    EXPECT_TRUE(runs.isEmpty());
}

TEST_F(KaishuScreens, ControllerOpensTheInquiryAndThePrintDialog)
{
    QPointer<TFMMCGEPO> c = TFMWGPR_001::Create<TFMMCGEPO>(nullptr);
    c->SetMenuString(QStringLiteral("E3_3"));
    // The last argument chooses between the two: false opens the inquiry screen, true the
    // condition dialog for printing.
    c->Execute(QStringLiteral("KANRI"), 100, false);
    QApplication::processEvents();
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->FKaishu);
    EXPECT_TRUE(WaitForWindowActive(c->FKaishu));
    Key(c->FKaishu->VisibleGrid(), Qt::Key_F4);
    // The controller is deleted through posted events, so its guarded pointer turns null only
    // after these have been delivered.
    Settle();
    EXPECT_FALSE(c) << "the controller ends with the screen";

    // The print mode: the dialog of the side, released by the controller.
    QPointer<TFMMCGEPO> p = TFMWGPR_001::Create<TFMMCGEPO>(nullptr);
    p->SetMenuString(QStringLiteral("E7_3"));
    QString title;
    // Queued before Execute because that call waits for the dialog. The test holds no pointer to
    // it, so it is looked up among the top-level windows, and the title is copied before Cancel
    // closes it.
    QTimer::singleShot(0, [&title] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<TFMAPKaishu*>(w); d && d->isVisible()) {
                title = d->windowTitle();
                d->btnCancel->Click();
            }
    });
    p->Execute(QStringLiteral("KANRI"), 200, true);
    Settle();
    // The title stays empty if no visible dialog was found, so this check also shows that one was
    // opened, and for the supplier side.
    EXPECT_EQ(title, QStringLiteral("買掛金支払管理表条件指定"));
    EXPECT_FALSE(p);
}
