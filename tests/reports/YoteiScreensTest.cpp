// The schedule screens driven the way a user would: the inquiry's first
// use (the condition dialog, cancel storing nothing), its grid with the
// summary rows and the three name views, Enter on the others row, month
// stepping at the ends, which closings store the conditions; the
// condition dialog's checks from the inquiry and its print run from the
// menu; the report controller opening both.
#include "reports/QBAPYotei.h"
#include "reports/QBCFYotei.h"
#include "reports/QBMCGEPO.h"

#include "YoteiFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "platform/vcl/ExtCtrls.h"
#include "report/QBReportConds.h"
#include "shell/QBSystemIni.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class YoteiScreens : public YoteiFixture {
protected:
    // Gives the screens three customers and puts a hook in place of the condition dialog. As the
    // condition hides zero balances, partner 3 turns up in the others row and not as a row of its
    // own.
    void SetUp() override
    {
        YoteiFixture::SetUp();
        if (HasFatalFailure())
            return;
        Partner(true, {1, QStringLiteral("甲商事"), 1000, 999999, QStringLiteral("ｺ"), QStringLiteral("本店"), 1, 20, 1, 10,
                       QStringLiteral("03-1111")});
        Partner(true, Simple(2, QStringLiteral("乙商会"), 500));
        Partner(true, Simple(3, QStringLiteral("丙屋"), 0)); // zero balance: others when hidden
        Age(true, 1, 0, 20240320, 300);
        Age(true, 1, 0, 20240412, 200);
        // Runs where the inquiry would show its condition dialog. It counts the calls and answers
        // 13 for accepted, with the condition filled in, or 3 for cancelled, with Rec untouched.
        // It captures the fixture, so TearDown has to take it out again.
        TFMCFYotei::SetConditionFunc([this](TFMCFYotei*, TAPYoteiRec& Rec) -> Word {
            ++FAsked;
            if (!FAnswer)
                return 3;
            Rec = Cond();
            Rec.KakekinZeroVisible = false;
            return 13;
        });
    }
    void TearDown() override
    {
        // A window may already have destroyed itself; its QPointer is then null and is skipped.
        // The others are deleted while the database and the hooks still exist, before the base
        // class clears up.
        for (const QPointer<TFMCFYotei>& s : FOpen)
            if (s)
                delete s.data();
        TFMCFYotei::SetConditionFunc(nullptr);
        TFMAPYotei::SetRunFunc(nullptr);
        YoteiFixture::TearDown();
    }
    // Opens the inquiry as a menu would: the menu id is set before Execute, which takes the stored
    // conditions or asks for them. The window is remembered for TearDown. The result is a QPointer
    // because the window can vanish when it is closed.
    QPointer<TFMCFYotei> Open(int Mode = 100)
    {
        QPointer<TFMCFYotei> s = TFMWGPR_001::Create<TFMCFYotei>(nullptr);
        FOpen << s;
        s->SetMenuString(Mode == 100 ? QStringLiteral("E3_2") : QStringLiteral("E4_2"));
        s->Execute(Mode);
        EXPECT_TRUE(WaitForWindowActive(s));
        QApplication::processEvents();
        return s;
    }
    // Gives the widget the focus first, as a user's key press would find it, and then lets the
    // events run so that work the key has queued is done before the checks.
    static void Key(QWidget* W, Qt::Key K)
    {
        W->setFocus();
        QTest::keyClick(W, K);
        QApplication::processEvents();
    }
    QList<QPointer<TFMCFYotei>> FOpen;
    int FAsked = 0;
    // Has to be set before Open, since the question is asked during Execute.
    bool FAnswer = true;
};

TEST_F(YoteiScreens, FirstUseAsksAndCancelStoresNothing)
{
    FAnswer = false;
    QPointer<TFMCFYotei> s = Open();
    EXPECT_EQ(FAsked, 1);
    // After a cancel the window may be gone or merely hidden; both are accepted, and the return
    // value is read only while the object lives.
    EXPECT_TRUE(!s || !s->isVisible());
    if (s) {
        EXPECT_EQ(s->Return(), 121);
    }
    EXPECT_FALSE(QBYotei::HasYoteiConditions(QStringLiteral("TFMCFYotei/100")));
}

TEST_F(YoteiScreens, GridRowsSummaryRowsAndNameViews)
{
    QPointer<TFMCFYotei> s = Open();
    ASSERT_TRUE(s);
    TssStringGrid* g = s->sgrYotei;
    // The collection side has 14 columns: number, name, balance, overdue, six buckets in 4 to 9,
    // the last invoice's amount and date, terms and phone.
    EXPECT_EQ(g->ColCount(), 14);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("入金予定表"));
    EXPECT_EQ(s->pnlTitle->Caption(), QStringLiteral(" 入金予定表（得意先コード順）"));
    EXPECT_FALSE(s->pnlCode->isVisible());
    // Two partners, then subtotal, others (the zero balance) and total.
    ASSERT_EQ(g->RowCount(), 6);
    EXPECT_EQ(g->Cells(1, 0), QStringLiteral("得意先名"));
    EXPECT_EQ(g->Cells(3, 0), QStringLiteral("（内、滞留額）"));
    EXPECT_EQ(g->Cells(13, 0), QStringLiteral("ＴＥＬ"));
    EXPECT_EQ(g->Cells(0, 1), QStringLiteral("1"));
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("甲商事"));
    EXPECT_EQ(g->Cells(2, 1), QStringLiteral("1,000"));
    // The 300 of 20 March precedes April and is therefore overdue.
    EXPECT_EQ(g->Cells(3, 1), QStringLiteral("(       300)"));
    // 12 April is in the third bucket, index 2, and the buckets begin at column 4, so the amount
    // stands in column 6.
    EXPECT_EQ(g->Cells(6, 1), QStringLiteral("200"));
    EXPECT_EQ(g->Cells(10, 1), QStringLiteral("5,000"));
    EXPECT_EQ(g->Cells(11, 1), QStringLiteral(" 6. 3.20"));
    EXPECT_FALSE(g->Cells(12, 1).isEmpty());
    EXPECT_EQ(g->Cells(13, 1), QStringLiteral("03-1111"));
    EXPECT_EQ(g->Cells(1, 3), QStringLiteral("　　 小　　計"));
    EXPECT_EQ(g->Cells(1, 4), QStringLiteral("　　 その他の得意先（   1件）"));
    // Row numbers run on through the summary rows: two partners, the subtotal as 3, the others as
    // 4.
    EXPECT_EQ(g->Cells(0, 4), QStringLiteral("4"));
    EXPECT_EQ(g->Cells(1, 5), QStringLiteral("　　 合　　計"));
    // The total covers the others row too: 1,000 + 500 + 0.
    EXPECT_EQ(g->Cells(2, 5), QStringLiteral("1,500"));
    EXPECT_TRUE(g->Cells(12, 5).isEmpty()) << "summary rows have no terms";
    // With this environment variable set, a picture of the window is kept for viewing; the checks
    // do not depend on it.
    const QString keep = qEnvironmentVariable("QB_REPORTS_PNG_DIR");
    if (!keep.isEmpty())
        s->grab().save(keep + QStringLiteral("/yotei-inquiry.png"));

    // F5: branches, codes, names; the summary rows keep their labels.
    Key(g, Qt::Key_F5);
    EXPECT_EQ(g->Cells(1, 0), QStringLiteral("営業所名"));
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("本店"));
    EXPECT_EQ(g->Cells(1, 3), QStringLiteral("　　 小　　計"));
    Key(g, Qt::Key_F5);
    EXPECT_EQ(g->Cells(1, 0), QStringLiteral("  得意先コード           頭     ")) << "staff not in use";
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("  000001                 ｺ"));
    Key(g, Qt::Key_F5);
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("甲商事"));

    // Enter on the others row explains it; on a partner row nothing.
    QList<QList<bool>> notes;
    // The hook records each call with its flags, so the test can tell no call from one call and
    // needs no message window to be closed.
    s->OtherNote = [&notes](bool T, bool Z, bool D) { notes << QList<bool>{T, Z, D}; };
    g->SetRow(1);
    Key(g, Qt::Key_Return);
    EXPECT_TRUE(notes.isEmpty());
    // Row 4 is the others row, after the heading, two partners and the subtotal.
    g->SetRow(4);
    Key(g, Qt::Key_Return);
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes.first(), (QList<bool>{true, false, false}));
    EXPECT_TRUE(s->isVisible()) << "Enter never closes the inquiry";
}

// The inquiry's looks, read back from the grid: headings centred, amounts
// right, name and phone left, the last invoice date centred; partner rows
// white with a grey line under each, every column line black, the total
// row light cyan.
TEST_F(YoteiScreens, InquiryLinesColoursAndAlignments)
{
    QPointer<TFMCFYotei> s = Open();
    ASSERT_TRUE(s);
    TssStringGrid* g = s->sgrYotei;
    // The rows are the heading, partners in 1 and 2, subtotal, others, and the total in 5; the
    // colour checks below rely on these positions.
    ASSERT_EQ(g->RowCount(), 6);
    for (int c = 0; c < g->ColCount(); ++c) {
        EXPECT_EQ(g->FixedColAlignment(c), TAlignment::taCenter) << c;
        EXPECT_EQ(g->ColLine(c).Color(), clBlack) << "column " << c;
    }
    EXPECT_EQ(g->ColAlignment(0), TAlignment::taRightJustify);
    EXPECT_EQ(g->ColAlignment(1), TAlignment::taLeftJustify);
    EXPECT_EQ(g->ColAlignment(2), TAlignment::taRightJustify);
    EXPECT_EQ(g->ColAlignment(11), TAlignment::taCenter);
    EXPECT_EQ(g->ColAlignment(12), TAlignment::taLeftJustify);
    EXPECT_EQ(g->ColAlignment(13), TAlignment::taLeftJustify);
    for (int r : {1, 2}) {
        EXPECT_EQ(g->RowColor(r), clWhite) << r;
        EXPECT_EQ(g->RowLine(r).Color(), clGray) << "row " << r;
    }
    EXPECT_EQ(g->RowColor(5), TColor(0xE5FFFF));
}

TEST_F(YoteiScreens, MonthStepsStopAtTheEnds)
{
    QPointer<TFMCFYotei> s = Open();
    ASSERT_TRUE(s);
    ASSERT_EQ(s->cbxKikan->ItemCount(), 4);
    // Index 3 is the last of the four months. The test sets the index and then calls MonthChosen
    // itself to carry out the choice.
    s->cbxKikan->SetItemIndex(3);
    s->MonthChosen();
    // F12 steps forward and F11 back. At the last month F12 must neither wrap round nor move the
    // focus away from the grid.
    Key(s->sgrYotei, Qt::Key_F12);
    EXPECT_EQ(s->cbxKikan->ItemIndex(), 3);
    EXPECT_TRUE(s->sgrYotei->hasFocus());
    s->cbxKikan->SetItemIndex(0);
    s->MonthChosen();
    Key(s->sgrYotei, Qt::Key_F11);
    EXPECT_EQ(s->cbxKikan->ItemIndex(), 0);
    // The same key moves on from the first month, so the index that stayed put earlier was held by
    // the end of the list and not by a key without effect.
    Key(s->sgrYotei, Qt::Key_F12);
    EXPECT_EQ(s->cbxKikan->ItemIndex(), 1);
}

TEST_F(YoteiScreens, CloseBoxKeepsTheOldConditionsF4AndF10Store)
{
    const QString sec = QStringLiteral("TFMCFYotei/100");
    TAPYoteiRec old = Cond();
    old.SortMode = ysmInitial;
    // Stored before the window opens, so Execute finds conditions and does not ask.
    QBYotei::WriteYoteiConditions(sec, old);
    {
        QPointer<TFMCFYotei> s = Open();
        ASSERT_TRUE(s);
        EXPECT_EQ(FAsked, 0) << "remembered conditions: no dialog";
        EXPECT_EQ(s->pnlTitle->Caption(), QStringLiteral(" 入金予定表（頭文字順）"));
        // Changes the order in the window's own record only. Had closing stored it, the section
        // would read 2 and not the 1 of ysmInitial.
        s->FAPYoteiRec.SortMode = ysmYakutei;
        s->Close();
        QApplication::processEvents();
        EXPECT_EQ(ReadCompanyIni(sec, QStringLiteral("SortMode")), QStringLiteral("1"));
        // The grid layout goes to the system settings, separate from the company's conditions, so
        // it can be saved even when the conditions are not.
        EXPECT_FALSE(ReadSystemIni(QStringLiteral("TFMCFYotei/sgrYotei/100"), QStringLiteral("COL")).isEmpty())
            << "the grid layout is always saved";
    }
    // The stored order goes from 1 to 2 with F4 and from 2 to 0 with F10, so each pass must write
    // a new value to succeed. The two keys also differ in the return value a caller sees, 115 and
    // 121.
    for (const auto& [key, ret] : {std::pair{Qt::Key_F4, 115}, std::pair{Qt::Key_F10, 121}}) {
        QPointer<TFMCFYotei> s = Open();
        ASSERT_TRUE(s);
        s->FAPYoteiRec.SortMode = key == Qt::Key_F4 ? ysmYakutei : ysmCode;
        Key(s->sgrYotei, key);
        // The window must outlive its closing here, because its return value is read from it.
        ASSERT_TRUE(s);
        EXPECT_EQ(s->Return(), ret);
        EXPECT_EQ(ReadCompanyIni(sec, QStringLiteral("SortMode")), key == Qt::Key_F4 ? QStringLiteral("2") : QStringLiteral("0"));
    }
}

TEST_F(YoteiScreens, PaymentScheduleColumns)
{
    Partner(false, Simple(5, QStringLiteral("丁工業"), 80));
    // Conditions are kept per mode, so mode 200 has none yet and the hook answers again.
    QPointer<TFMCFYotei> s = Open(200);
    ASSERT_TRUE(s);
    TssStringGrid* g = s->sgrYotei;
    // Two columns fewer than on the collection side, as the last invoice's amount and date fall
    // away; terms and phone move up to 10 and 11.
    EXPECT_EQ(g->ColCount(), 12);
    EXPECT_EQ(g->Cells(2, 0), QStringLiteral("買掛金残高"));
    EXPECT_EQ(g->Cells(10, 0), QStringLiteral("支払サイト"));
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("丁工業"));
    // A single partner and no others: the total follows directly, without a subtotal.
    EXPECT_EQ(g->Cells(1, 2), QStringLiteral("　　 合　　計"));
}

class YoteiDialog : public YoteiScreens {
protected:
    // Runs the dialog and performs Steps inside it. Execute returns only once the dialog ends, so
    // the steps are queued on a timer first and run from the dialog's event loop. The result is
    // the dialog's answer, 13 for accepted and 3 for cancelled.
    Word Run(TAPYoteiRec& Rec, bool FromMenu, const std::function<void(TFMAPYotei&)>& Steps, int Mode = 100)
    {
        TFMAPYotei d;
        d.SetMenuString(Mode == 100 ? QStringLiteral("E6_2") : QStringLiteral("E7_2"));
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(&d));
            Steps(d);
            // If the steps leave the dialog open, or a failed check ends them early, it is
            // cancelled here; otherwise Execute would wait for ever.
            if (d.FKey != 13 && d.isVisible())
                d.btnCancel->Click();
        });
        return d.Execute(Mode, Rec, FromMenu);
    }
};

TEST_F(YoteiDialog, FromTheInquiryTheStartStaffIsRequired)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_TANTO = 1"));
    // The control record is held in memory, so it has to be read again after the direct UPDATE
    // before the dialog sees that staff codes are in use.
    DM_CTRLINFO->Refresh();
    Tanto(5, QStringLiteral("佐藤"));
    TAPYoteiRec rec = Cond();
    rec.TantoEnabled = true;
    const Word r = Run(rec, false, [](TFMAPYotei& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("入金予定表条件指定"));
        EXPECT_TRUE(d.chkTanto->Checked());
        EXPECT_FALSE(d.edtEndTanto->isVisible());
        EXPECT_FALSE(d.gbMonth->isVisible());
        EXPECT_FALSE(d.btnPrint->isVisible());
        EXPECT_EQ(d.chkKakekinZero->Caption(), QStringLiteral("最新の売掛金残高 0円の得意先は表示しない"));
        EXPECT_EQ(d.cbxSortMode->Items().value(0), QStringLiteral(" 得意先コード順"));
        // Each refused OK leaves the dialog open with FKey 3. First the code is empty, then 000009
        // names nobody, as 5 is the staff member the test adds.
        d.btnOK->Click();
        EXPECT_EQ(d.FKey, 3) << "no start staff";
        EXPECT_TRUE(d.edtStartTanto->hasFocus());
        d.edtStartTanto->SetText(QStringLiteral("000009"));
        d.btnOK->Click();
        EXPECT_EQ(d.FKey, 3) << "no such staff";
        d.edtStartTanto->SetText(QStringLiteral("000005"));
        d.rdbDescend->SetChecked(true);
        // The box says that zero amounts are not shown, so ticking it sets TairyuZeroVisible to
        // false. The balance box is left unticked, and its flag stays true.
        d.chkTairyuZero->SetChecked(true);
        d.btnOK->Click();
    });
    EXPECT_EQ(r, 13);
    EXPECT_TRUE(rec.TantoEnabled);
    EXPECT_EQ(rec.StartTantoCd, 5);
    // Limits that were not entered come back as -1, the end staff code too, which the inquiry's
    // dialog does not show.
    EXPECT_EQ(rec.EndTantoCd, -1);
    EXPECT_EQ(rec.StartCstmCd, -1);
    EXPECT_FALSE(rec.AscendSort);
    EXPECT_TRUE(rec.KakekinZeroVisible);
    EXPECT_FALSE(rec.TairyuZeroVisible);
}

// From the inquiry, an emptied start staff code left by Enter is only
// refused (the name of the staff member it held stays beside it), left by
// F1 gets its code back, and left any other way, the list button included,
// loses the name.
TEST_F(YoteiDialog, FromTheInquiryAnEmptiedStartStaffByHowItIsLeft)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_TANTO = 1"));
    DM_CTRLINFO->Refresh();
    Tanto(5, QStringLiteral("佐藤"));
    // One way of leaving the edit per row: the action, then the text, the name and the focused
    // control expected afterwards.
    struct Row {
        const char* what;
        std::function<void(TFMAPYotei&)> leave;
        const char* text;
        const char* name;
        std::function<QWidget*(TFMAPYotei&)> focus;
    };
    // Makes the leave step for a key; the inner lambda copies K, so it can be called long after
    // key has returned.
    const auto key = [](Qt::Key K) { return [K](TFMAPYotei& d) { QTest::keyClick(d.edtStartTanto, K); }; };
    const Row rows[] = {
        {"Enter", key(Qt::Key_Return), "", " 佐藤", [](TFMAPYotei& d) -> QWidget* { return d.edtStartTanto; }},
        {"F1", key(Qt::Key_F1), "000005", " 佐藤", [](TFMAPYotei& d) -> QWidget* { return d.chkTanto; }},
        {"Tab", key(Qt::Key_Tab), "", "", [](TFMAPYotei& d) -> QWidget* { return d.cbxSortMode; }},
        {"to the list button", [](TFMAPYotei& d) { d.btnStartTanto->SetFocus(); }, "", "",
         [](TFMAPYotei& d) -> QWidget* { return d.btnStartTanto; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TAPYoteiRec rec = Cond();
        rec.TantoEnabled = true;
        // Each case opens a new dialog with staff 5 already filled in, so there is a name that can
        // be kept or lost.
        rec.StartTantoCd = 5;
        Run(rec, false, [&](TFMAPYotei& d) {
            d.edtStartTanto->SetFocus();
            QApplication::processEvents();
            // A failed ASSERT leaves only this lambda; Run then still cancels the dialog, and the
            // loop goes on.
            ASSERT_EQ(d.pnlStartTanto->Caption(), QStringLiteral(" 佐藤"));
            // Emptying the text does not touch the name yet. What happens to it is decided by the
            // way the edit is left.
            d.edtStartTanto->SetText(QString());
            r.leave(d);
            QApplication::processEvents();
            EXPECT_EQ(d.edtStartTanto->Text(), QString::fromUtf8(r.text));
            EXPECT_EQ(d.pnlStartTanto->Caption(), QString::fromUtf8(r.name));
            EXPECT_EQ(QApplication::focusWidget(), r.focus(d));
        });
    }
}

// A code's list, by its button or by F2 in the code, chosen or not: the
// code gets the focus back and its name beside it is brought up to date.
TEST_F(YoteiDialog, AfterTheListTheCodeHasTheFocusAndItsName)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_TANTO = 1"));
    DM_CTRLINFO->Refresh();
    Tanto(5, QStringLiteral("佐藤"));
    // A row selects one of the four codes by staff and start, and the way to open its list by
    // byF2.
    struct Row {
        const char* what;
        bool staff;
        bool byF2;
        bool start;
        QString code; // in the edit before the list
        int answer;   // 13 chooses, 3 closes without a choice
        QString chosen;
        QString name; // beside the code afterwards
    };
    // An empty code still has a text beside it: 最初から for a start and 最後まで for an end. Closing
    // without a choice keeps the code that was there, and its name must be shown again.
    const Row rows[] = {
        {"start partner, closed", false, false, true, QString(), 3, QString(), QStringLiteral(" 最初から")},
        {"end partner, closed", false, false, false, QStringLiteral("000002"), 3, QString(), QStringLiteral(" 乙商会")},
        {"end partner by F2, chosen", false, true, false, QString(), 13, QStringLiteral("1"), QStringLiteral(" 甲商事")},
        {"start staff, closed", true, false, true, QStringLiteral("000005"), 3, QString(), QStringLiteral(" 佐藤")},
        {"end staff by F2, closed", true, true, false, QString(), 3, QString(), QStringLiteral(" 最後まで")},
        {"start staff by F2, chosen", true, true, true, QString(), 13, QStringLiteral("5"), QStringLiteral(" 佐藤")},
    };
    for (const Row& r : rows) {
        int lists = 0;
        // Takes the place of the list window. It writes the code only when the row chooses, and
        // refers to the loop's variables, so it is removed before they go out of scope.
        QBReportCondsPickList = [&](const QString&, TComponent*, QString& Code) {
            ++lists;
            if (r.answer == 13)
                Code = r.chosen;
            return r.answer;
        };
        TAPYoteiRec rec = Cond();
        // Opened as from the menu, where both ends of the staff range can be entered.
        Run(rec, true, [&r](TFMAPYotei& d) {
            // The box decides whether the staff or the partner range can be used, so it is set
            // before the edit is given the focus.
            d.chkTanto->SetChecked(r.staff);
            QApplication::processEvents();
            TssEdit* e = r.staff ? (r.start ? d.edtStartTanto : d.edtEndTanto) : (r.start ? d.edtStartCstm : d.edtEndCstm);
            TssButton* b = r.staff ? (r.start ? d.btnStartTanto : d.btnEndTanto) : (r.start ? d.btnStartCstm : d.btnEndCstm);
            TLabel* pnl = r.staff ? (r.start ? d.pnlStartTanto : d.pnlEndTanto) : (r.start ? d.pnlStartCstm : d.pnlEndCstm);
            e->SetFocus();
            QApplication::processEvents();
            e->SetText(r.code);
            if (!r.byF2) {
                // Click alone need not move the focus, while a user's click does. Moving it first
                // makes the edit go through its own leaving step.
                b->SetFocus();
                QApplication::processEvents();
            }
            // Whatever leaving the code wrote is wiped, so only the step
            // after the list can write the name again.
            pnl->SetCaption(QStringLiteral("stale"));
            if (r.byF2)
                QTest::keyClick(e, Qt::Key_F2);
            else
                b->Click();
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), e) << r.what;
            EXPECT_EQ(pnl->Caption(), r.name) << r.what;
        });
        QBReportCondsPickList = nullptr;
        // Shows that the list was really opened, and only once, so the name was not brought back
        // by some other path.
        EXPECT_EQ(lists, 1) << r.what;
    }
}

TEST_F(YoteiDialog, RangeOutOfOrderAndStaffNotInUse)
{
    TAPYoteiRec rec = Cond();
    rec.TantoEnabled = true;
    const Word r = Run(rec, false, [](TFMAPYotei& d) {
        // The record asks for staff mode, but the company does not use staff codes in this test,
        // so the box is unticked and disabled.
        EXPECT_FALSE(d.chkTanto->Checked());
        EXPECT_FALSE(d.chkTanto->isEnabled());
        d.edtStartCstm->SetText(QStringLiteral("000009"));
        d.edtEndCstm->SetText(QStringLiteral("000002"));
        // A start of 9 above an end of 2 is refused, and the focus goes to the start code.
        d.btnOK->Click();
        EXPECT_EQ(d.FKey, 3);
        EXPECT_TRUE(d.edtStartCstm->hasFocus());
        d.btnCancel->Click();
    });
    EXPECT_EQ(r, 3);
    // The dialog showed the box unticked, yet the caller's record still says true: the dialog's
    // state is not written back on cancel.
    EXPECT_TRUE(rec.TantoEnabled) << "cancel leaves the record alone";
}

TEST_F(YoteiDialog, FromTheMenuPrintsAndRemembers)
{
    TAPYoteiRec stored = Cond();
    stored.SortMode = ysmYakutei;
    // Stored under the dialog's own section for mode 200, so the dialog must begin with this
    // order.
    QBYotei::WriteYoteiConditions(TFMAPYotei::SectionOf(200), stored);
    QList<std::pair<int, TAPYoteiRec>> runs;
    // Replaces the printing itself and keeps the tag and a copy of the condition of each run for
    // the checks after the dialog has ended.
    TFMAPYotei::SetRunFunc([&runs](TFMAPYotei*, const TAPYoteiRec& Rec, int Tag) { runs << std::pair{Tag, Rec}; });
    TAPYoteiRec rec;
    InitAPYoteiRec(rec);
    Run(
        rec, true,
        [](TFMAPYotei& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("支払予定表条件指定"));
            EXPECT_TRUE(d.gbMonth->isVisible());
            EXPECT_EQ(d.cbxMonth->ItemCount(), 4);
            EXPECT_EQ(d.cbxSortMode->ItemIndex(), 2) << "the remembered order";
            EXPECT_TRUE(d.btnPrint->isVisible());
            const QString keep = qEnvironmentVariable("QB_REPORTS_PNG_DIR");
            if (!keep.isEmpty())
                d.grab().save(keep + QStringLiteral("/yotei-dialog.png"));
            // Ticked to hide zero balances; the run must receive KakekinZeroVisible as false, and
            // the section must store it as 0.
            d.chkKakekinZero->SetChecked(true);
            d.btnPrint->Click();
            // From the menu, OK starts an output like the print button does, told apart by the
            // tag: 2 for print, 3 for OK. Neither closes the dialog, so Run cancels it at the end.
            d.btnOK->Click();
            EXPECT_TRUE(d.isVisible()) << "the dialog stays open for the next output";
        },
        200);
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs.at(0).first, 2);
    EXPECT_EQ(runs.at(1).first, 3);
    // rec was only initialised and no month was chosen, so the month comes from the dialog.
    EXPECT_EQ(runs.at(0).second.YYYYMM, kYm) << "the month of the working date";
    EXPECT_FALSE(runs.at(0).second.KakekinZeroVisible);
    EXPECT_EQ(ReadCompanyIni(TFMAPYotei::SectionOf(200), QStringLiteral("KakekinZeroVisible")), QStringLiteral("0"));
}

TEST_F(YoteiScreens, ControllerOpensTheInquiryAndReadsItsReturn)
{
    QPointer<TFMMCGEPO> c = TFMWGPR_001::Create<TFMMCGEPO>(nullptr);
    c->SetMenuString(QStringLiteral("E3_2"));
    c->Execute(QStringLiteral("YOTEI"), 100, false);
    QApplication::processEvents();
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->FYotei);
    EXPECT_TRUE(WaitForWindowActive(c->FYotei));
    QPointer<TFMCFYotei> s = c->FYotei;
    // F10 ends the inquiry with 121, the value the controller is to pick up.
    Key(s->sgrYotei, Qt::Key_F10);
    // The controller learns of the closing through later events, so several rounds are run, with a
    // limit to keep the test from hanging. It may delete itself meanwhile, which is why c is
    // looked at in each round and again below.
    for (int i = 0; i < 20 && c; ++i)
        QApplication::processEvents();
    if (c) {
        EXPECT_EQ(c->FLastReturn, 121);
        delete c.data();
    }
}

TEST_F(YoteiDialog, PrintButtonRunsTheReportOfTheChosenMonth)
{
    QTemporaryDir dir;
    const QString pdf = dir.path() + QStringLiteral("/menu.pdf");
    TAPYoteiRec rec;
    InitAPYoteiRec(rec);
    {
        // While this object lives, printing goes to the PDF; End is called before the file is
        // read, so that the document is complete.
        TTestPdfPrint out(pdf);
        Run(rec, true, [](TFMAPYotei& d) {
            d.chkTanto->SetChecked(false);
            // A start code of 2 puts partner 1 below the range and into the others. Partner 3 has
            // a zero balance, but this condition shows such partners, so the others row counts one
            // and not two.
            d.edtStartCstm->SetText(QStringLiteral("000002"));
            d.btnPrint->Click();
        });
        out.End();
    }
    ASSERT_EQ(TestPdfPages(pdf), 1);
    QString t = TestPdfText(pdf);
    // Blanks are removed because the PDF text may have them between cells and characters, which
    // would break the searches.
    t.remove(QRegularExpression(QStringLiteral("\\s+")));
    EXPECT_TRUE(t.contains(QStringLiteral("6年4月分"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("乙商会")));
    EXPECT_FALSE(t.contains(QStringLiteral("甲商事"))) << "below the partner range";
    EXPECT_TRUE(t.contains(QStringLiteral("その他の得意先(1件)")));
}

TEST_F(YoteiScreens, StaffModeListsOneStaffMemberAndPrintsIt)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_TANTO = 1"));
    DM_CTRLINFO->Refresh();
    Tanto(5, QStringLiteral("佐藤"));
    // Only partner 2 belongs to staff member 5; partners 1 and 3 keep 999999 and become the two
    // others.
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET TANTO_CD = 5 WHERE CSTM_CD = 2"));
    // Replaces the hook from SetUp with one that asks for staff member 5. It must be set before
    // Open, which calls it.
    TFMCFYotei::SetConditionFunc([](TFMCFYotei*, TAPYoteiRec& Rec) -> Word {
        Rec = Cond();
        Rec.TantoEnabled = true;
        Rec.StartTantoCd = 5;
        return 13;
    });
    QPointer<TFMCFYotei> s = Open();
    ASSERT_TRUE(s);
    TssStringGrid* g = s->sgrYotei;
    EXPECT_TRUE(s->pnlCode->isVisible());
    EXPECT_EQ(s->pnlCode->Caption(), QStringLiteral(" 000005"));
    EXPECT_EQ(s->pnlTanto->Caption(), QStringLiteral(" 佐藤"));
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("乙商会"));
    EXPECT_EQ(g->Cells(1, 3), QStringLiteral("　　 その他の得意先（   2件）"));
    // Two steps lead from the names past the branches to the codes. With staff codes in use, this
    // view also has the staff code in brackets.
    s->NextNameState();
    s->NextNameState();
    EXPECT_EQ(g->Cells(1, 0), QStringLiteral("  得意先コード (担当者)  頭     "));
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("  000002       (000005)  "));

    // The tool bar's print: the month on screen, the one staff member.
    QTemporaryDir dir;
    const QString pdf = dir.path() + QStringLiteral("/inquiry.pdf");
    {
        TTestPdfPrint out(pdf);
        s->btnTb7->Click();
        // Ends the document while the inquiry is still open, so the file can be read below.
        out.End();
    }
    QString t = TestPdfText(pdf);
    t.remove(QRegularExpression(QStringLiteral("\\s+")));
    EXPECT_TRUE(t.contains(QStringLiteral("担当者:佐藤(000005)"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("乙商会")));
    EXPECT_FALSE(t.contains(QStringLiteral("担当者小計"))) << "no staff subtotals from the inquiry";
    EXPECT_TRUE(t.contains(QStringLiteral("その他の得意先(2件)")));
}

// The staff heading: a staff code that names no staff member replaces the
// earlier name with the blank alone.
TEST_F(YoteiScreens, AStaffCodeWithoutStaffShowsTheBlankAlone)
{
    Tanto(5, QStringLiteral("佐藤"));
    // The hook refers to this variable, so changing it alters the next answer without installing a
    // new hook.
    int staff = 5;
    TFMCFYotei::SetConditionFunc([&staff](TFMCFYotei*, TAPYoteiRec& Rec) -> Word {
        Rec = Cond();
        Rec.TantoEnabled = true;
        Rec.StartTantoCd = staff;
        return 13;
    });
    QPointer<TFMCFYotei> s = Open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pnlTanto->Caption(), QStringLiteral(" 佐藤"));
    staff = 99;
    // This button asks for the conditions again, and the hook now answers with 99, a code for
    // which no staff member was added.
    s->btnTb2->Click();
    QApplication::processEvents();
    EXPECT_EQ(s->pnlCode->Caption(), QStringLiteral(" 000099"));
    // The code panel shows the new code, but 佐藤 must not remain beside it as if the name belonged
    // to 99.
    EXPECT_EQ(s->pnlTanto->Caption(), QStringLiteral(" "));
}
