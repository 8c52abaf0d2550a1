// Past results entry driven by keys: a customer's month typed in thousands
// moves its row and the remainder row against each other, the company's
// month goes into the company totals and the remainder, a month left at 0
// writes nothing, past quantities of goods leave the stock where it was,
// a failed store keeps the typed figures for a second try, and the view-only cases
// (peer PC, start month too early) offer no entry. The choice menu by
// number.
#include "reports/QBRCKAKOJISSEKI.h"
#include "reports/QBSLJISSEKI.h"

#include "SuiiFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "shell/QBDBErrors.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/vcl/FormatFloat.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Runs the real screens modally against the fixture's database. The screens read global state
// (TLK_EXEINFO, DMQB_LOCK, the static pick and open functions), so whatever a test changes there
// has to be undone before the next one starts.
class KakoJisseki : public SuiiFixture {
protected:
    void SetUp() override
    {
        SuiiFixture::SetUp();
        // A fatal failure in the base SetUp leaves that function alone, so it has to be asked for
        // here; the lines below need what the base sets up.
        if (HasFatalFailure())
            return;
        // The same menu id is passed to SetMenuString for each screen opened here.
        for (TStringList* l : {TLK_EXEINFO.UseMenuIdList, TLK_EXEINFO.UpdateMenuIdList, TLK_EXEINFO.OutputMenuIdList})
            l->Add(QStringLiteral("I3_1"));
        // The global is a plain pointer that this fixture owns. A test may delete it and set it to
        // null in between, as the failed store does, provided that it leaves null or a live object
        // for TearDown.
        DMQB_LOCK = new TDMQB_LOCK(nullptr);
        // The company started in processing month 40: months 37-39 take
        // past results.
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET QB_START_YM = :Y"), {Ym(40)});
        // The start month was written straight to the table, so the shared module reads the
        // control data again before a screen is opened.
        DM_CTRLINFO->Refresh();
        Customer(1, QStringLiteral("甲商事"));
        Goods(11, QStringLiteral("A-1"), QStringLiteral("ハンマー"));
        // Stands in for the code selection. FPick is read when the function is called, not when it
        // is set, so a test can choose another code before each Run.
        TFMQBRCKAKOJISSEKI::SetPickFunc([this](TFMQBRCKAKOJISSEKI*, int, QString& Code) {
            Code = FPick;
            return Word(13);
        });
    }
    void TearDown() override
    {
        // Both functions are static and outlive the test, while the lambdas set in them refer to
        // the fixture or to a test's local variables; left in place, they would be called with
        // dangling references.
        TFMQBRCKAKOJISSEKI::SetPickFunc(nullptr);
        TFMQBSLJISSEKI::SetOpenFunc(nullptr);
        // Two tests set the role to 1 and one of them ends that way.
        TLK_EXEINFO.PcRole = 2;
        delete DMQB_LOCK;
        DMQB_LOCK = nullptr;
        // The base goes last, in the reverse order of SetUp, so that the lock is deleted while the
        // base's objects still exist.
        SuiiFixture::TearDown();
    }
    // Runs the screen of Mode modally; Steps run once it is shown, and it
    // is closed afterwards.
    Word Run(int Mode, const std::function<void(TFMQBRCKAKOJISSEKI&)>& Steps)
    {
        std::unique_ptr<TFMQBRCKAKOJISSEKI> s(new TFMQBRCKAKOJISSEKI(nullptr));
        s->SetMenuString(QStringLiteral("I3_1"));
        TFMQBRCKAKOJISSEKI* p = s.get();
        // The timer is armed before Execute blocks, so the steps run inside its modal loop; armed
        // afterwards, they would not start until the screen had closed.
        QTimer::singleShot(0, [p, Steps] {
            EXPECT_TRUE(WaitForWindowActive(p));
            QApplication::processEvents();
            Steps(*p);
            QApplication::processEvents();
            // A failed ASSERT in Steps returns from Steps alone and still gets here, so the click
            // ends the modal loop and the test does not hang. Steps that closed the screen
            // themselves need no second close.
            if (p->isVisible())
                p->btnF10->Click();
        });
        return s->Execute(Mode);
    }
    // Types Text into the cell editor that has the focus and presses Enter.
    static void TypeCell(TFMQBRCKAKOJISSEKI& S, const QString& Text)
    {
        // The cast gives null when the focus is on some other kind of control, and the check below
        // then fails instead of typing into the wrong place. Call it in edit mode, when a cell
        // editor has the focus.
        auto* e = qobject_cast<TssEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(e == S.edtGak || e == S.edtArari);
        e->SetText(Text);
        QTest::keyClick(e, Qt::Key_Return);
        // Enter moves the editor to the next month, and the pending events must run before the
        // next TypeCell asks which widget has the focus.
        QApplication::processEvents();
    }
    // A null result reads as 0.0, so an expected 0 does not prove that a row exists or is missing;
    // the tests count rows where that matters.
    double Num(const QString& Sql, const QVariantList& P = {})
    {
        return Conn()->ExecSQLScalar(Sql, P).toDouble();
    }
    // Reads one row of the monthly amounts on the sales side: the customer and the goods are given
    // and the other keys are fixed at their 999 or 999999 codes, so rows kept at other levels are
    // not mixed in. Col goes into the SQL as text because a column name cannot be bound, so pass
    // column names from the test alone.
    double MothGak(int Cstm, int Ym, const char* Col = "JUN_GAK", int GoodsSeq = 0)
    {
        return Num(QStringLiteral("SELECT %1 FROM QB_MOTHAMNT WHERE IS_TOKUISAKI = 1 AND CSTM_CD = :C AND TANTO_CD = 999999 "
                                  "AND CLSS_CD = 999 AND CSTM_CAT = 999 AND GOODS_SEQ = :G AND GOODS_GR = 999 AND PROC_YM = :Y")
                       .arg(QLatin1String(Col)),
                   {Cstm, GoodsSeq, Ym});
    }
    QString FPick = QStringLiteral("1");
};

TEST_F(KakoJisseki, ACustomersMonthMovesItsRowAndTheRemainder)
{
    Run(11, [&](TFMQBRCKAKOJISSEKI& S) {
        EXPECT_EQ(S.FCodeName, QStringLiteral("甲商事／甲商事支店"));
        EXPECT_TRUE(S.btnTb1->isEnabled());
        S.btnTb1->Click();
        QApplication::processEvents();
        ASSERT_TRUE(S.FEditing);
        // Row 0 holds the headings and row 1 is month 37, so row n shows month 36 + n. Cells takes
        // the column first and the row second.
        EXPECT_EQ(S.sgrJisseki->Row(), 1);
        TypeCell(S, QStringLiteral("100")); // month 37: 100 thousand
        EXPECT_EQ(S.sgrJisseki->Row(), 2);
        S.btnF4->Click();
        QApplication::processEvents();
        EXPECT_FALSE(S.FEditing);
        // The cell shows thousands; the table gets 100 * 1,000 = 100,000.
        EXPECT_EQ(S.sgrJisseki->Cells(1, 1), QStringLiteral("100"));
    });
    EXPECT_TRUE(Messages.contains(QStringLiteral("更新します。ＯＫですか？")));
    EXPECT_EQ(MothGak(1, Ym(37)), 100000.0);
    EXPECT_EQ(MothGak(999999, Ym(37)), -100000.0) << "the remainder row";
    // The customer's +100,000 and the remainder's -100,000 cancel out. The remainder is what the
    // company's figure leaves after the customers, and here the company had no figure.
    EXPECT_EQ(Num(QStringLiteral("SELECT SUM(JUN_GAK) FROM QB_MOTHAMNT WHERE PROC_YM = :Y"), {Ym(37)}), 0.0)
        << "the company total stays";
    EXPECT_EQ(Num(QStringLiteral("SELECT COUNT(*) FROM QB_MOTHAMNT WHERE PROC_YM IN (:A, :B)"), {Ym(38), Ym(39)}), 0.0)
        << "months left at 0 write nothing";
    // A customer's entry does not even create a company row for the month.
    EXPECT_EQ(Num(QStringLiteral("SELECT COUNT(*) FROM QB_CPNYAMNT WHERE PROC_YM = :Y"), {Ym(37)}), 0.0);
}

// Enter in the code field moves on to the next control once the code is
// found; a code not found comes back and keeps the focus.
TEST_F(KakoJisseki, EnterInTheCodeFieldMovesOnWithAFoundCode)
{
    Run(11, [&](TFMQBRCKAKOJISSEKI& S) {
        // Taken before the wrong code is typed: the field must return to exactly this text, not go
        // blank.
        const QString kept = S.edtCode->Text();
        S.edtCode->SetFocus();
        QApplication::processEvents();
        S.edtCode->SetText(QStringLiteral("777777"));
        QTest::keyClick(S.edtCode, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(S.edtCode->hasFocus()) << "a code not found keeps the focus";
        EXPECT_EQ(S.edtCode->Text(), kept);
        // This is the customer the screen opened with; typing the code already loaded counts as
        // found too.
        S.edtCode->SetText(QStringLiteral("1"));
        QTest::keyClick(S.edtCode, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(S.edtCode->hasFocus()) << "a found code moves on";
        EXPECT_EQ(S.FCodeName, QStringLiteral("甲商事／甲商事支店"));
    });
}

TEST_F(KakoJisseki, TheCompanysMonthInThousands)
{
    // 1,234,999 has a part below a thousand, which shows whether the cell truncates (1,234) or
    // rounds (1,235).
    Exec(QStringLiteral("INSERT INTO QB_CPNYAMNT (PROC_YM, UR_GAK, ARARI_GAK, SI_GAK) VALUES (:Y, 1234999, 0, 0)"), {Ym(37)});
    // A session with a client code shows it with the company code.
    const int office = TLK_EXEINFO.OfficeCd, company = TLK_EXEINFO.CompanyCd;
    TLK_EXEINFO.OfficeCd = 123;
    TLK_EXEINFO.CompanyCd = 4;
    Run(10, [&](TFMQBRCKAKOJISSEKI& S) {
        // The code text was made when the screen opened, so the session's own codes can go back
        // now, before anything is stored. The text pads the codes with zeros to five and three
        // digits: 123 and 4 become 00123 and 004.
        TLK_EXEINFO.OfficeCd = office;
        TLK_EXEINFO.CompanyCd = company;
        EXPECT_EQ(S.edtCode->Text(), QStringLiteral("00123／004"));
        EXPECT_FALSE(S.edtCode->isEnabled());
        EXPECT_EQ(S.pnlName->Caption(), TLK_EXEINFO.TradeName());
        EXPECT_EQ(S.sgrJisseki->Cells(1, 1), QStringLiteral("1,234")) << "truncated to thousands";
        EXPECT_EQ(S.sgrJisseki->Cells(0, 0), QStringLiteral("年月"));
        EXPECT_EQ(S.sgrJisseki->Cells(4, 0), QStringLiteral("粗利高"));
        S.btnTb1->Click();
        QApplication::processEvents();
        // Typing the shown figure again is not without effect: the month is stored as 1,234 *
        // 1,000 and the 999 below the thousand is gone, as the check of month 37 below expects.
        TypeCell(S, QStringLiteral("1234")); // month 37 as shown
        TypeCell(S, QStringLiteral("1234"));  // month 38
        S.btnF4->Click();
        QApplication::processEvents();
    });
    EXPECT_EQ(Num(QStringLiteral("SELECT UR_GAK FROM QB_CPNYAMNT WHERE PROC_YM = :Y"), {Ym(38)}), 1234000.0);
    // No customer has a figure in month 38, so the remainder takes the whole 1,234,000.
    EXPECT_EQ(MothGak(999999, Ym(38)), 1234000.0) << "the remainder grows with the company";
    EXPECT_EQ(Num(QStringLiteral("SELECT UR_GAK FROM QB_CPNYAMNT WHERE PROC_YM = :Y"), {Ym(37)}), 1234000.0);
    EXPECT_EQ(Num(QStringLiteral("SELECT COUNT(*) FROM QB_CPNYAMNT WHERE PROC_YM = :Y"), {Ym(39)}), 0.0);
}

// The company's purchases of a month whose sales were entered first: only
// the purchase amount moves; the month's gross profit (a sales figure)
// stays in the company totals and never reaches the purchase remainder.
TEST_F(KakoJisseki, TheCompanysPurchasesLeaveItsGrossProfit)
{
    Exec(QStringLiteral("INSERT INTO QB_CPNYAMNT (PROC_YM, UR_GAK, ARARI_GAK, SI_GAK) VALUES (:Y, 500000, 200000, 100000)"),
         {Ym(37)});
    // Mode 20 is the company on the purchase side, where the typed amount goes to SI_GAK instead
    // of UR_GAK.
    Run(20, [&](TFMQBRCKAKOJISSEKI& S) {
        EXPECT_FALSE(S.bTokuisaki);
        S.btnTb1->Click();
        QApplication::processEvents();
        ASSERT_TRUE(S.FEditing);
        // 300,000 replaces the 100,000 stored above; the month already has a company row, whose
        // sales figures have to survive the update.
        TypeCell(S, QStringLiteral("300")); // month 37
        // This month has no company row, so storing has to create one, with the gross profit at 0.
        TypeCell(S, QStringLiteral("40"));  // month 38, not stored yet
        S.btnF4->Click();
        QApplication::processEvents();
        EXPECT_FALSE(S.FEditing);
    });
    const auto cpny = [&](const char* Col, int Month) {
        return Num(QStringLiteral("SELECT %1 FROM QB_CPNYAMNT WHERE PROC_YM = :Y").arg(QLatin1String(Col)), {Ym(Month)});
    };
    EXPECT_EQ(cpny("SI_GAK", 37), 300000.0);
    EXPECT_EQ(cpny("ARARI_GAK", 37), 200000.0) << "the sales gross profit stays";
    EXPECT_EQ(cpny("UR_GAK", 37), 500000.0);
    EXPECT_EQ(cpny("SI_GAK", 38), 40000.0);
    EXPECT_EQ(cpny("ARARI_GAK", 38), 0.0);
    // MothGak reads the sales side alone, so the purchase remainder (IS_TOKUISAKI = 0) needs a
    // query of its own with the same fixed keys.
    const auto remainder = [&](const char* Col, int Month) {
        return Num(QStringLiteral("SELECT %1 FROM QB_MOTHAMNT WHERE IS_TOKUISAKI = 0 AND CSTM_CD = 999999 AND TANTO_CD = 999999 "
                                  "AND CLSS_CD = 999 AND CSTM_CAT = 999 AND GOODS_SEQ = 0 AND GOODS_GR = 999 AND PROC_YM = :Y")
                       .arg(QLatin1String(Col)),
                   {Ym(Month)});
    };
    // The remainder moves by the difference and not to the new figure: 300,000 - 100,000 =
    // 200,000. No remainder was stored beforehand, so the row shows just this change.
    EXPECT_EQ(remainder("JUN_GAK", 37), 200000.0) << "grows by new - old purchases";
    // Had the stored 200,000 of gross profit been treated as replaced by 0, this would read
    // -200,000.
    EXPECT_EQ(remainder("ARARI_GAK", 37), 0.0) << "the sales gross profit is not taken off the purchase side";
    // With nothing stored before, the difference is the whole amount.
    EXPECT_EQ(remainder("JUN_GAK", 38), 40000.0);
    EXPECT_EQ(remainder("ARARI_GAK", 38), 0.0);
}

// A month's margin difference comes from the unrounded margins: 12.34 %
// against 10.26 % a year before is +2.1, not the +2.0 of rounded margins.
TEST_F(KakoJisseki, TheMarginDifferenceOfUnroundedMargins)
{
    struct Case {
        double Amount, GrossProfit, PrevAmount, PrevGrossProfit;
        // In the third case 2,469 / 20,000 is 12.345 % and the difference 2.085 still shows as
        // +2.1. In the last one there is no amount a year before; that margin counts as 0, so the
        // difference is the month's own 10.0.
        const char* Shown;
    } cases[] = {{10000, 1234, 10000, 1026, "+2.1"}, {10000, 1026, 10000, 1234, "-2.1"},
                 {20000, 2469, 10000, 1026, "+2.1"}, {10000, 1000, 0, 0, "+10.0"}};
    for (const Case& k : cases) {
        TJISSEKI r{};
        r.cTouGak = Currency(k.Amount);
        r.cTArariGak = Currency(k.GrossProfit);
        r.cZenGak = Currency(k.PrevAmount);
        r.cZArariGak = Currency(k.PrevGrossProfit);
        // DeriveRow needs nothing but the four amounts set above and works without a screen or a
        // database.
        TFMQBRCKAKOJISSEKI::DeriveRow(r);
        const QString sa = FormatFloat(QStringLiteral("#0.0"), r.cSaRit.ToDouble());
        // The format writes a minus but no plus, so the plus is put in front of positive
        // differences, in the form the grid shows them.
        EXPECT_EQ((r.cSaRit > Currency() ? QStringLiteral("+") : QString()) + sa, QLatin1String(k.Shown)) << k.Amount;
    }
    // The screen's month row a year after a month of the same customer.
    Customer(2, QStringLiteral("乙商会"));
    // Empties the branch name to show what the heading looks like without one.
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET BRANCH_NM = '' WHERE CSTM_CD = 2"));
    // Month 49 is row 13 of the grid, and month 37, twelve months earlier, is row 1.
    Sales(2, Ym(49), 10000000, 1234000);
    Sales(2, Ym(37), 10000000, 1026000);
    FPick = QStringLiteral("2");
    Run(11, [&](TFMQBRCKAKOJISSEKI& S) {
        EXPECT_EQ(S.FCodeName, QStringLiteral("乙商会／")) << "the separator stays without a branch";
        // 1,234,000 / 10,000,000 is 12.34 % and the cell shows 12.3, while the next column still
        // takes its difference from the unrounded 12.34 and 10.26.
        EXPECT_EQ(S.sgrJisseki->Cells(5, 13), QStringLiteral("12.3"));
        EXPECT_EQ(S.sgrJisseki->Cells(6, 13), QStringLiteral("+2.1"));
    });
    FPick = QStringLiteral("A-1");
    Run(12, [&](TFMQBRCKAKOJISSEKI& S) { EXPECT_EQ(S.FCodeName, QStringLiteral("ハンマー／")); });
}

TEST_F(KakoJisseki, PastQuantitiesLeaveTheStock)
{
    FPick = QStringLiteral("A-1");
    Run(12, [&](TFMQBRCKAKOJISSEKI& S) {
        // The picked text A-1 has been turned into the goods' sequence number, the key the queries
        // below use.
        EXPECT_EQ(S.iNowCode, 11);
        S.btnF7->Click(); // quantities
        EXPECT_FALSE(S.bKingakuDisp);
        S.btnTb1->Click();
        QApplication::processEvents();
        TypeCell(S, QStringLiteral("5"));
        S.btnF4->Click();
        QApplication::processEvents();
    });
    // The typed 5 is stored as 50,000. On the goods screen the figure goes to the remainder
    // partner 999999, as no customer is named.
    EXPECT_EQ(MothGak(999999, Ym(37), "JUN_SU", 11), 50000.0);
    EXPECT_EQ(Num(QStringLiteral("SELECT UR_SOU_SU FROM QB_SOKOAMNT WHERE GOODS_SEQ = 11 AND SOKO_CD = 999999 AND PROC_YM = :Y"),
                  {Ym(37)}),
              50000.0);
    EXPECT_EQ(Num(QStringLiteral("SELECT LOSS_SU FROM QB_SOKOAMNT WHERE GOODS_SEQ = 11 AND SOKO_CD = 999999 AND PROC_YM = :Y"),
                  {Ym(37)}),
              50000.0)
        << "the loss takes the change";
    // One row for the goods and month, so the store did not insert a second one.
    EXPECT_EQ(Num(QStringLiteral("SELECT COUNT(*) FROM QB_GODSAMNT WHERE GOODS_SEQ = 11 AND PROC_YM = :Y"), {Ym(37)}), 1.0);
}

TEST_F(KakoJisseki, AFailedStoreLeavesEditModeAndKeepsTheTypedFigures)
{
    delete DMQB_LOCK;
    DMQB_LOCK = nullptr; // the serialising lock cannot be taken
    QStringList errors;
    // Collects the message instead of opening a box. The function refers to the local list, so the
    // old one is put back before the test ends.
    const TQBErrorBoxFunc old = SetQBErrorBoxFunc([&errors](const QString& Msg) { errors << Msg; });
    Run(11, [&](TFMQBRCKAKOJISSEKI& S) {
        S.btnTb1->Click();
        QApplication::processEvents();
        TypeCell(S, QStringLiteral("100"));
        EXPECT_EQ(S.sgrJisseki->Cells(1, 1), QStringLiteral("100"));
        S.btnF4->Click();
        QApplication::processEvents();
        // Edit mode ends although nothing was stored; the typed figures stay in the grid and no
        // amount row has been written.
        EXPECT_FALSE(S.FEditing);
        EXPECT_EQ(S.sgrJisseki->Cells(1, 1), QStringLiteral("100")) << "the figures are not read again";
        EXPECT_EQ(Num(QStringLiteral("SELECT COUNT(*) FROM QB_MOTHAMNT")), 0.0);
        // The lock back: entering again and storing writes what was typed.
        DMQB_LOCK = new TDMQB_LOCK(nullptr);
        // Nothing is typed this time: the second store has to write the 100 kept from the first
        // try.
        S.btnTb1->Click();
        QApplication::processEvents();
        EXPECT_TRUE(S.FEditing);
        S.btnF4->Click();
        QApplication::processEvents();
        EXPECT_FALSE(S.FEditing);
    });
    SetQBErrorBoxFunc(old);
    // The one error comes from the first try; the second store raised none.
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(MothGak(1, Ym(37)), 100000.0);
}

TEST_F(KakoJisseki, ViewOnlyOnAPeerAndBeforeTheStart)
{
    TLK_EXEINFO.PcRole = 1;
    Run(10, [&](TFMQBRCKAKOJISSEKI& S) {
        EXPECT_EQ(S.windowTitle(), QStringLiteral("実績確認"));
        EXPECT_FALSE(S.btnTb1->isEnabled());
        // The button is disabled, so the click must not start editing.
        S.btnTb1->Click();
        EXPECT_FALSE(S.FEditing);
    });
    TLK_EXEINFO.PcRole = 2;
    // With the start in month 37 no month is left for past results. The title stays that of the
    // entry screen, unlike on a peer, and just the edit button is off.
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET QB_START_YM = :Y"), {Ym(37)});
    DM_CTRLINFO->Refresh();
    Run(10, [&](TFMQBRCKAKOJISSEKI& S) {
        EXPECT_EQ(S.windowTitle(), QStringLiteral("実績登録"));
        EXPECT_FALSE(S.btnTb1->isEnabled());
    });
    // F10 answers 121.
    EXPECT_EQ(Run(10, [](TFMQBRCKAKOJISSEKI&) {}), 121);
}

TEST_F(KakoJisseki, ChoiceMenuByNumber)
{
    QList<int> opened;
    // Stands in for the chosen screen and notes its mode: number 2 opens mode 11 and number 12
    // opens mode 21. The answer 121 is the one a screen gives after F10 and closes the menu as
    // well; 0 leaves it open.
    TFMQBSLJISSEKI::SetOpenFunc([&](TFMQBSLJISSEKI*, int Mode) {
        opened << Mode;
        return Word(Mode == 21 ? 121 : 0);
    });
    TFMQBSLJISSEKI m(nullptr);
    m.SetMenuString(QStringLiteral("I3_1"));
    QTimer::singleShot(0, [&m] {
        EXPECT_TRUE(WaitForWindowActive(&m));
        EXPECT_EQ(m.windowTitle(), QStringLiteral("実績登録の選択"));
        EXPECT_FALSE(m.Entry(5)->isEnabled()) << "staff are not used";
        auto type = [&m](const QString& T) {
            m.edtNo2->SetFocus();
            m.edtNo2->SetText(T);
            QTest::keyClick(m.edtNo2, Qt::Key_Return);
            QApplication::processEvents();
        };
        type(QStringLiteral("2"));
        EXPECT_TRUE(m.edtNo2->Text().isEmpty()) << "a typed number is cleared";
        // A number whose entry is disabled is cleared like any other but opens nothing.
        type(QStringLiteral("5"));
        EXPECT_TRUE(m.edtNo2->Text().isEmpty());
        // There is no entry 9; the menu stays open.
        type(QStringLiteral("9"));
        EXPECT_TRUE(m.isVisible());
        type(QStringLiteral("12")); // the screen ends with F10: the menu too
    });
    m.Execute();
    // Just two modes were noted, so neither 5 nor 9 opened a screen.
    EXPECT_EQ(opened, (QList<int>{11, 21}));
    TLK_EXEINFO.PcRole = 1;
    TFMQBSLJISSEKI peer(nullptr);
    QTimer::singleShot(0, [&peer] {
        EXPECT_TRUE(WaitForWindowActive(&peer));
        EXPECT_EQ(peer.windowTitle(), QStringLiteral("実績確認の選択"));
        peer.btnF10->Click();
    });
    peer.Execute();
}

// The buttons read their number and word, the fixed words filled with
// full-width blanks to eight characters, the company's category name with
// half-width blanks to 16 bytes, alike on both sides.
TEST_F(KakoJisseki, ChoiceMenuButtonCaptions)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_CAT = 1, CAT_NM = :N"), {QStringLiteral("地区")});
    // Entries 1 to 7 are the sales side and 11 to 17 the purchase side; a one-digit number gets a
    // blank in front. 全社 has two characters and gets six full-width blanks to make eight. The
    // category name 地区 takes four bytes, two per character, and gets twelve half-width blanks to
    // make 16, so the two kinds of padding must not be swapped.
    const struct {
        int No;
        const char16_t* Caption;
    } cases[] = {
        {1, u" 1 全社　　　　　　"},   {2, u" 2 得意先　　　　　"},   {3, u" 3 商品　　　　　　"},
        {4, u" 4 商品組　　　　　"},   {5, u" 5 担当者　　　　　"},   {6, u" 6 部門　　　　　　"},
        {7, u" 7 地区            "},   {11, u"11 全社　　　　　　"},  {12, u"12 仕入先　　　　　"},
        {13, u"13 商品　　　　　　"},  {14, u"14 商品組　　　　　"},  {15, u"15 担当者　　　　　"},
        {16, u"16 部門　　　　　　"},  {17, u"17 地区            "},
    };
    TFMQBSLJISSEKI m(nullptr);
    m.SetMenuString(QStringLiteral("I3_1"));
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&m));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.No);
            ASSERT_NE(m.Entry(c.No), nullptr);
            EXPECT_EQ(m.Entry(c.No)->Caption(), QString::fromUtf16(c.Caption));
        }
        m.btnF10->Click();
    });
    m.Execute();
}

} // namespace
