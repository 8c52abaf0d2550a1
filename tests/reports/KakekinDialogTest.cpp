// The condition dialog of the balance lists: what it shows of a record,
// the checks of OK (each keeps the dialog open with the focus in the
// field at fault), cancel leaving the record alone, the rank group
// following the order, and the staff line of the batch print.
#include "reports/QBAPKakekin.h"

#include "KakekinFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QTest>
#include <QTimer>

namespace {

// Runs the real condition dialog against a test company with staff in use, one staff member (5)
// and one customer (3). A test fills a record, hands Run a set of steps, and checks the widgets
// from inside those steps while the dialog is up. Once Run has returned, the test checks the
// return value and the record: 13 with the fields written back after OK, 3 after cancel. The
// record is the only thing carried from one run to the next, since Run builds a new dialog on each
// call.
class KakekinDialog : public KakekinFixture {
protected:
    void SetUp() override
    {
        KakekinFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The flag is written by SQL, past DM_CTRLINFO, so the data module has to be refreshed
        // before a dialog asks it whether staff are in use.
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_TANTO = 1"));
        DM_CTRLINFO->Refresh();
        Tanto(5, QStringLiteral("佐藤"));
        Partner(true, {3, QStringLiteral("甲商事")});
    }
    // Runs the dialog; Steps runs once it is shown (it must close it).
    Word Run(TAPKakekinRec& Rec, bool FromMenu, const std::function<void(TFMAPKakekin&)>& Steps)
    {
        TFMAPKakekin d;
        // Execute blocks until the dialog closes, so the steps are queued first and run from the
        // dialog's own event loop. Capturing by reference works because d and Steps live until
        // Execute returns.
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(&d));
            Steps(d);
            // Still open after the steps (OK refused or not pressed).
            if (d.FKey != 13)
                d.btnCancel->Click();
        });
        return d.Execute(100, Rec, FromMenu);
    }
};

TEST_F(KakekinDialog, ShowsTheRecordAndFillsItBackOnOk)
{
    TAPKakekinRec rec = Cond();
    rec.StartCstmCd = 3;
    rec.SortMode = ksmRanking;
    rec.AscendSort = false;
    rec.RankingStart = 2;
    rec.KakekinZeroVisible = false;
    // The zero box has the opposite sense of the field: KakekinZeroVisible false shows as a
    // checked box, and an untouched box gives false again after OK. Code 3 is shown padded to six
    // digits.
    const Word r = Run(rec, false, [](TFMAPKakekin& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("売掛金残高一覧表条件指定"));
        EXPECT_FALSE(d.chkTanto->Checked());
        EXPECT_EQ(d.edtStartCstm->Text(), QStringLiteral("000003"));
        EXPECT_EQ(d.pnlStartCstm->Caption(), QStringLiteral(" 甲商事"));
        EXPECT_EQ(d.pnlEndCstm->Caption(), QStringLiteral(" 最後まで"));
        EXPECT_EQ(d.cbxSortMode->ItemIndex(), 2);
        EXPECT_TRUE(d.rdbDescend->Checked());
        EXPECT_EQ(d.edtRankStart->Text().trimmed(), QStringLiteral("2"));
        EXPECT_TRUE(d.chkKakekinZeroVisible->Checked());
        EXPECT_TRUE(d.rdb24->Checked()) << "the default record's 0 shows as 24 lines";
        EXPECT_EQ(d.height(), 540);
        EXPECT_FALSE(d.edtEndTanto->isVisible());
        d.rdb30->SetChecked(true);
        d.chkUchiwakeVisible->SetChecked(true);
        d.btnOK->Click();
    });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(rec.StartCstmCd, 3);
    // An end code left empty comes back as -1, the open bound that the panel words as " 最後まで". The
    // open end of the ranks is 0 instead.
    EXPECT_EQ(rec.EndCstmCd, -1);
    EXPECT_EQ(rec.SortMode, ksmRanking);
    EXPECT_FALSE(rec.AscendSort);
    EXPECT_EQ(rec.RankingStart, 2);
    EXPECT_EQ(rec.RankingEnd, 0);
    EXPECT_FALSE(rec.KakekinZeroVisible);
    EXPECT_TRUE(rec.UchiwakeVisible);
    EXPECT_EQ(rec.PrtGyoCount, 30);
}

TEST_F(KakekinDialog, OkChecksKeepTheFocusInTheFieldAtFault)
{
    // Fill brings the dialog into one faulty state, and Focus names the widget that must hold the
    // focus after OK. Focus is a function because the widgets exist only once Run has built its
    // dialog.
    struct TCase {
        const char* Name;
        std::function<void(TFMAPKakekin&)> Fill;
        std::function<QWidget*(TFMAPKakekin&)> Focus;
    };
    const TCase cases[] = {
        {"ranks 10 to 5",
         [](TFMAPKakekin& d) {
             // Ranks are checked with the ranking order chosen; with the first order the rank
             // fields are disabled and emptied. A start of 10 above an end of 5 is refused, and
             // the start field gets the focus.
             d.cbxSortMode->SetItemIndex(2);
             d.edtRankStart->SetText(QStringLiteral("10"));
             d.edtRankEnd->SetText(QStringLiteral("5"));
         },
         [](TFMAPKakekin& d) -> QWidget* { return d.edtRankStart; }},
        {"codes 9 to 3",
         [](TFMAPKakekin& d) {
             d.edtStartCstm->SetText(QStringLiteral("000009"));
             d.edtEndCstm->SetText(QStringLiteral("000003"));
         },
         [](TFMAPKakekin& d) -> QWidget* { return d.edtStartCstm; }},
        {"staff without a code", [](TFMAPKakekin& d) { d.chkTanto->SetChecked(true); },
         [](TFMAPKakekin& d) -> QWidget* { return d.edtStartTanto; }},
        {"unknown staff",
         [](TFMAPKakekin& d) {
             d.chkTanto->SetChecked(true);
             // SetUp made only staff 5, so 77 is well formed but has no row behind it.
             d.edtStartTanto->SetText(QStringLiteral("000077"));
         },
         [](TFMAPKakekin& d) -> QWidget* { return d.edtStartTanto; }},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        TAPKakekinRec rec = Cond();
        // Taken before the dialog sees the record, as the reference for the byte comparison after
        // cancel.
        const TAPKakekinRec before = rec;
        bool stayed = false;
        const Word r = Run(rec, false, [&](TFMAPKakekin& d) {
            k.Fill(d);
            // OK is refused here, so FKey does not become 13 and Run presses cancel after these
            // steps. That is why the result below is 3.
            d.btnOK->Click();
            QApplication::processEvents();
            // Visibility has to be read inside the steps, because the dialog is closed by the time
            // Run returns.
            stayed = d.isVisible();
            EXPECT_EQ(QApplication::focusWidget(), k.Focus(d));
        });
        EXPECT_TRUE(stayed);
        EXPECT_EQ(r, 3) << "closed with cancel afterwards";
        EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0) << "cancel leaves the record as it was";
    }
    // Equal codes and one open bound pass.
    TAPKakekinRec rec = Cond();
    // The range check refuses only a start above the end: 3 to 3 is accepted and selects a single
    // customer.
    EXPECT_EQ(Run(rec, false,
                  [](TFMAPKakekin& d) {
                      d.edtStartCstm->SetText(QStringLiteral("000003"));
                      d.edtEndCstm->SetText(QStringLiteral("000003"));
                      d.btnOK->Click();
                  }),
              13);
    EXPECT_EQ(rec.EndCstmCd, 3);
}

TEST_F(KakekinDialog, RankGroupFollowsTheOrderAndStaffLineTheCaller)
{
    TAPKakekinRec rec = Cond();
    rec.SortMode = ksmRanking;
    rec.RankingEnd = 7;
    // Moving to the first order empties the end rank of 7 as well as disabling it, and going back
    // to the ranking enables the field. The steps press no button, so Run cancels.
    Run(rec, false, [](TFMAPKakekin& d) {
        EXPECT_TRUE(d.edtRankEnd->isEnabled());
        d.cbxSortMode->SetItemIndex(0);
        EXPECT_FALSE(d.edtRankEnd->isEnabled());
        EXPECT_TRUE(d.edtRankEnd->Text().isEmpty());
        d.cbxSortMode->SetItemIndex(2);
        EXPECT_TRUE(d.edtRankEnd->isEnabled());
    });
    // The batch print: a staff range, the box fixed by the caller.
    rec = Cond();
    rec.TantoEnabled = true;
    rec.StartTantoCd = 5;
    // With FromMenu true the dialog is 30 pixels taller (570 against 540) and shows the end staff
    // field. The staff box is disabled, yet TantoEnabled must come back from OK still true.
    const Word r = Run(rec, true, [](TFMAPKakekin& d) {
        EXPECT_EQ(d.height(), 570);
        EXPECT_TRUE(d.edtEndTanto->isVisible());
        EXPECT_FALSE(d.chkTanto->isEnabled());
        EXPECT_EQ(d.pnlStartTanto->Caption(), QStringLiteral(" 佐藤"));
        EXPECT_EQ(d.pnlEndTanto->Caption(), QStringLiteral(" 最後まで"));
        d.btnOK->Click();
    });
    EXPECT_EQ(r, 13);
    EXPECT_TRUE(rec.TantoEnabled);
    EXPECT_EQ(rec.StartTantoCd, 5);
    EXPECT_EQ(rec.EndTantoCd, -1);
    // A company without staff: the box is off and cannot be switched on.
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_TANTO = 0"));
    DM_CTRLINFO->Refresh();
    rec = Cond();
    rec.TantoEnabled = true;
    // The record asks for staff, but the company setting wins: the box opens unchecked despite
    // TantoEnabled being true.
    Run(rec, false, [](TFMAPKakekin& d) {
        EXPECT_FALSE(d.chkTanto->Checked());
        EXPECT_FALSE(d.chkTanto->isEnabled());
    });
}

TEST_F(KakekinDialog, StaffCodeLeftBackwardsGetsItsEntryValueBack)
{
    // Staff 6 must exist: the code typed below is then a valid one, so it is F1 that brings back
    // 000005 and not a failed lookup.
    Tanto(6, QStringLiteral("鈴木"));
    TAPKakekinRec rec = Cond();
    rec.TantoEnabled = true;
    rec.StartTantoCd = 5;
    Run(rec, false, [](TFMAPKakekin& d) {
        // The focus has to arrive before the text is changed, since the value restored is the one
        // the field held on entry, here 000005.
        d.edtStartTanto->SetFocus();
        QApplication::processEvents();
        d.edtStartTanto->SetText(QStringLiteral("000006"));
        QTest::keyClick(d.edtStartTanto, Qt::Key_F1);
        QApplication::processEvents();
        EXPECT_EQ(d.edtStartTanto->Text(), QStringLiteral("000005"));
        // Enter on an unknown code: the entry value comes back and the
        // focus stays.
        d.edtStartTanto->SetFocus();
        QApplication::processEvents();
        d.edtStartTanto->SetText(QStringLiteral("000077"));
        QTest::keyClick(d.edtStartTanto, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(d.edtStartTanto->Text(), QStringLiteral("000005"));
        EXPECT_EQ(QApplication::focusWidget(), d.edtStartTanto);
        EXPECT_EQ(d.pnlStartTanto->Caption(), QStringLiteral(" 佐藤"));
    });
    // A remembered staff member since deleted: F1 brings back the code it
    // entered with, which is still not found, so the focus stays there too.
    rec.StartTantoCd = 88;
    // The first run ended in cancel, so rec still has TantoEnabled true and only the start code
    // differs. No staff 88 was created.
    Run(rec, false, [](TFMAPKakekin& d) {
        d.edtStartTanto->SetFocus();
        QApplication::processEvents();
        QTest::keyClick(d.edtStartTanto, Qt::Key_F1);
        QApplication::processEvents();
        EXPECT_EQ(d.edtStartTanto->Text(), QStringLiteral("000088"));
        EXPECT_EQ(QApplication::focusWidget(), d.edtStartTanto);
    });
}

// Enter and Tab go from each code to its list button, then to the next
// code.
TEST_F(KakekinDialog, EachListButtonFollowsItsCode)
{
    TAPKakekinRec rec = Cond();
    rec.TantoEnabled = false;
    Run(rec, false, [](TFMAPKakekin& d) {
        d.edtStartCstm->SetFocus();
        QApplication::processEvents();
        const std::pair<Qt::Key, QWidget*> steps[] = {{Qt::Key_Return, d.btnStartCstm},
                                                      {Qt::Key_Tab, d.edtEndCstm},
                                                      {Qt::Key_Return, d.btnEndCstm}};
        for (const auto& [key, next] : steps) {
            // The key goes to whichever widget has the focus, so each step starts where the one
            // before ended: start code, its button, end code, its button. One wrong stop makes the
            // following steps fail too.
            QTest::keyClick(QApplication::focusWidget(), key);
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
        }
    });
}

} // namespace
