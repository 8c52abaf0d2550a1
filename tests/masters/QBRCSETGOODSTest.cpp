// The set goods master by typed keys: a set built from components (sets
// and the set itself refused, a new line left other than by Enter dropped), the
// truncation question asked before anything is written, the quantity
// range, the multiple choice that skips sets, an emptied set that becomes
// ordinary goods again, and the refusal of a component as a set.
#include "masters/QBRCSETGOODS.h"

#include "GoodsTestFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "controls/ssMsgBar.h"
#include "controls/ssStringGrid.h"
#include "shell/QBTraceLog.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// The using-declarations make the key helpers public, so the lambdas and the static Enter below
// can call them as SetKeys::Key and so on, although SetGoods derives from GoodsDb.
struct SetKeys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};

// Goods 601 (SET1) is the set that the tests edit, 602 and 603 are ordinary parts, and 604 is
// another set with 605 as its component. GOODS_SU holds quantities in ten-thousandths: 10000 is 1,
// and 1.23 is stored as 12300.
class SetGoods : public GoodsDb {
protected:
    void SetUp() override
    {
        GoodsDb::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so it has to be asked
        // for here before the database is used.
        if (HasFatalFailure())
            return;
        // Run opens the screen under this same menu id. Its entry in UpdateMenuIdList matters for
        // editing: the paging test clears that list and then finds EditMode false.
        for (const char* m : {"H3_2"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.UpdateMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.OutputMenuIdList->Add(QLatin1String(m));
        }
        AddGoods(601, QStringLiteral("SET1"), QStringLiteral("贈答セット"));
        AddGoods(602, QStringLiteral("P1"), QStringLiteral("石鹸"));
        AddGoods(603, QStringLiteral("P2"), QStringLiteral("タオル"));
        AddGoods(604, QStringLiteral("OTHERSET"), QStringLiteral("別セット"));
        AddGoods(605, QStringLiteral("C5"), QStringLiteral("別セットの部品"));
        // With two decimals on 602, a quantity such as 1.2345 has more places than the goods
        // allow, which is what raises the truncation question.
        Exec(QStringLiteral("UPDATE QB_GODSMSTR SET UR_SURYO_KETA = 2 WHERE GOODS_SEQ = 602"));
        Exec(QStringLiteral("UPDATE QB_GODSMSTR SET IS_SET_GOODS = 1 WHERE GOODS_SEQ = 604"));
        // Makes 605 a component of 604, so opening 605 as a set is refused.
        Exec(QStringLiteral("INSERT INTO QB_GODSSET (SET_GOODS_SEQ, SET_EDA_NO, GOODS_SEQ, GOODS_SU) VALUES (604, 1, 605, 10000)"));
    }
    // Opens the screen; the goods list that opens at once answers Code.
    void Run(TFMQBRCSETGOODS& S, const QString& Code, const std::function<void()>& User)
    {
        // Code is captured by value. A non-empty code is handed back with 13, an empty one gives 0
        // as the answer of the list.
        S.OnPickGoods = [Code](QString& C) {
            C = Code;
            return Word(Code.isEmpty() ? 0 : 13);
        };
        // Queued before Execute because the screen holds control until it closes; the timer then
        // fires in its event loop and User drives the open screen from there. S is captured by
        // reference, so the caller's screen has to outlive Run.
        QTimer::singleShot(0, [&S, User] {
            EXPECT_TRUE(WaitForWindowActive(&S));
            SetKeys::Process();
            SetKeys::Process();
            User();
            SetKeys::Process();
            // A failed ASSERT inside User leaves only that lambda, and some tests end with the
            // screen still open. Closing it here lets Execute return, after which the checks that
            // follow Run are still carried out.
            if (S.isVisible())
                S.Close();
        });
        S.SetMenuString(QStringLiteral("H3_2"));
        S.Execute(true);
    }
    QStringList Rows(int Set = 601)
    {
        // Each row becomes "line:component:quantity" in line order, for example "1:602:12300" for
        // 1.23 of goods 602 on the first line. A set without components gives an empty list.
        return Column(QStringLiteral("SELECT SET_EDA_NO || ':' || GOODS_SEQ || ':' || GOODS_SU FROM QB_GODSSET"
                                     " WHERE SET_GOODS_SEQ = :S ORDER BY SET_EDA_NO"),
                      {Set});
    }
    static void Enter(const QString& Text)
    {
        // The text goes to whichever control has the focus, so callers check the focus first or
        // rely on the previous Return having moved it.
        SetKeys::Type(Text);
        SetKeys::Key(Qt::Key_Return);
        SetKeys::Process();
    }
};

// Walks one set from an empty grid to the stored rows. The steps depend on each other: each Enter
// relies on the focus left by the one before, and Boxes is cleared between stages so that later
// counts cover their own stage only.
TEST_F(SetGoods, ASetIsBuiltByKeysAndTruncatedOnlyAfterTheQuestion)
{
    TFMQBRCSETGOODS s;
    Run(s, QStringLiteral("SET1"), [&] {
        ASSERT_TRUE(s.FLoaded);
        EXPECT_EQ(s.pnlGoodsNM->Caption(), QStringLiteral("贈答セット"));
        EXPECT_TRUE(s.rdoKind[0]->isChecked());
        EXPECT_EQ(s.msbSetGoods->Caption(), TFMQBRCSETGOODS::KindExplanation(0));
        // Kind 1 is chosen here and is expected in KND_SET_GOODS_PRC_DEF once the set is stored.
        s.rdoKind[1]->setChecked(true);
        EXPECT_EQ(s.msbSetGoods->Caption(), QStringLiteral("売上伝票入力時、セット商品のみ売上単価を初期表示します。"));
        // Return on the choice is the way into the grid; it puts the cursor in the code field of
        // the first line.
        s.rdoKind[1]->setFocus();
        SetKeys::Key(Qt::Key_Return);
        SetKeys::Process();
        ASSERT_EQ(SetKeys::Focus(), s.edtMemberCD);
        // A set and the set itself are refused (463); the cursor stays.
        for (const char* code : {"OTHERSET", "SET1"}) {
            Enter(QString::fromLatin1(code));
            EXPECT_EQ(SetKeys::Focus(), s.edtMemberCD) << code;
            EXPECT_TRUE(s.edtMemberCD->Text().isEmpty()) << code;
        }
        // One box for each of the two refused codes.
        ASSERT_EQ(Boxes.size(), 2u);
        EXPECT_EQ(Boxes[0].ErrNo, 463);
        Boxes.clear();
        Enter(QStringLiteral("NOSUCH"));
        EXPECT_TRUE(Boxes.empty()) << "an unknown code is refused silently";
        Enter(QStringLiteral("P1"));
        ASSERT_EQ(SetKeys::Focus(), s.edtSu);
        // Cells takes the column first and the row second, and the first component line is row 1:
        // column 1 is the name, column 4 the quantity.
        EXPECT_EQ(s.sgrBody->Cells(1, 1), QStringLiteral("石鹸"));
        Enter(QStringLiteral("1.2345"));
        EXPECT_EQ(s.sgrBody->Row(), 2) << "Enter on the last line adds a line";
        // Only the drawn cell is cut to two decimals. The line still holds 1.2345, which is why F4
        // has something to ask about later.
        EXPECT_EQ(s.sgrBody->Cells(4, 1), QStringLiteral("1.23")) << "the component's own decimals";
        Enter(QStringLiteral("P2"));
        Enter(QStringLiteral("3"));
        // The empty third row that the last Enter opened is not counted in List.
        EXPECT_EQ(s.List->Count(), 2) << "kept by Enter";
        // Up from the empty new line to the first line.
        SetKeys::Key(Qt::Key_Up);
        // The cursor stands on row 3 after two complete lines, so it takes two steps up to reach
        // row 1.
        SetKeys::Key(Qt::Key_Up);
        SetKeys::Process();
        ASSERT_EQ(s.sgrBody->Row(), 1);
        // F4 asks about the decimals first; No stores nothing.
        Answer = dmrNo;
        SetKeys::Key(Qt::Key_F4);
        SetKeys::Process();
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_TRUE(Boxes[0].Text.startsWith(QStringLiteral("構成商品の数量が商品台帳上の小数桁数を超えています。")));
        EXPECT_TRUE(s.FLoaded);
        EXPECT_TRUE(Rows().isEmpty());
        Answer = dmrYes;
        // The same F4 on unchanged lines: only the answer differs, and this time the store goes
        // through.
        SetKeys::Key(Qt::Key_F4);
        SetKeys::Process();
        EXPECT_FALSE(s.FLoaded) << "back to the code";
        EXPECT_EQ(SetKeys::Focus(), s.edtGoodsCD);
    });
    // 1.2345 is cut to 1.23 and stored as 12300; 3 is within its decimals and stored as 30000.
    EXPECT_EQ(Rows(), (QStringList{"1:602:12300", "2:603:30000"}));
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_SET_GOODS FROM QB_GODSMSTR WHERE GOODS_SEQ = 601")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT KND_SET_GOODS_PRC_DEF FROM QB_GODSMSTR WHERE GOODS_SEQ = 601")), 1);
    // One log entry although F4 was pressed twice: the attempt answered with No leaves none.
    EXPECT_EQ(LogCount(QStringLiteral("セット商品")), 1);
}

// "No" to the truncation question of a line above the cursor brings the
// cursor back to that line with that line's own component: the next F4
// stores every line as it was, none written over another.
TEST_F(SetGoods, NoToTheTruncationQuestionReturnsToTheLineAskedAbout)
{
    // Both lines are stored before the screen opens, so they are loaded as existing components
    // instead of being typed.
    Exec(QStringLiteral("INSERT INTO QB_GODSSET (SET_GOODS_SEQ, SET_EDA_NO, GOODS_SEQ, GOODS_SU) VALUES (601, 1, 602, 10000)"));
    Exec(QStringLiteral("INSERT INTO QB_GODSSET (SET_GOODS_SEQ, SET_EDA_NO, GOODS_SEQ, GOODS_SU) VALUES (601, 2, 603, 30000)"));
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET IS_SET_GOODS = 1 WHERE GOODS_SEQ = 601"));
    TFMQBRCSETGOODS s;
    Run(s, QStringLiteral("SET1"), [&] {
        ASSERT_TRUE(s.FLoaded);
        ASSERT_EQ(s.List->Count(), 2);
        s.rdoKind[0]->setFocus();
        SetKeys::Key(Qt::Key_Return);
        SetKeys::Process();
        ASSERT_EQ(SetKeys::Focus(), s.edtMemberCD);
        // Return on an unchanged code keeps the component and moves on to its quantity.
        SetKeys::Key(Qt::Key_Return);
        SetKeys::Process();
        ASSERT_EQ(SetKeys::Focus(), s.edtSu);
        // Emptied first so that the typed digits alone make up the new quantity.
        s.edtSu->SetText(QString());
        Enter(QStringLiteral("1.2345"));
        // The line with too many decimals is now row 1 while the cursor is on row 2. The answer No
        // therefore has to move the cursor as well as reload the edit fields.
        ASSERT_EQ(s.sgrBody->Row(), 2) << "on the second line";
        Answer = dmrNo;
        SetKeys::Key(Qt::Key_F4);
        SetKeys::Process();
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_TRUE(s.FLoaded);
        EXPECT_EQ(s.sgrBody->Row(), 1);
        EXPECT_EQ(SetKeys::Focus(), s.edtSu);
        // The field shows the full value that was entered, not the 1.23 drawn in the grid.
        EXPECT_EQ(s.edtSu->Text(), QStringLiteral("1.2345")) << "the first line's quantity";
        EXPECT_EQ(s.sgrBody->Cells(0, 1), QStringLiteral("P1"));
        Answer = dmrYes;
        SetKeys::Key(Qt::Key_F4);
        SetKeys::Process();
        EXPECT_FALSE(s.FLoaded);
    });
    // The second line keeps 603 and 30000. Had the fields of one line been written to the other
    // while the cursor moved, the two rows would not differ like this.
    EXPECT_EQ(Rows(), (QStringList{"1:602:12300", "2:603:30000"}));
}

// A new line left by an arrow key is drawn empty and nothing of it is
// stored: one whose code is no goods without a message, a valid one as well.
TEST_F(SetGoods, ANewLineLeftByAnArrowKeyIsDrawnEmptyWithoutAMessage)
{
    Exec(QStringLiteral("INSERT INTO QB_GODSSET (SET_GOODS_SEQ, SET_EDA_NO, GOODS_SEQ, GOODS_SU) VALUES (601, 1, 602, 10000)"));
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET IS_SET_GOODS = 1 WHERE GOODS_SEQ = 601"));
    TFMQBRCSETGOODS s;
    Run(s, QStringLiteral("SET1"), [&] {
        ASSERT_TRUE(s.FLoaded);
        ASSERT_EQ(s.List->Count(), 1);
        s.rdoKind[0]->setFocus();
        SetKeys::Key(Qt::Key_Return);
        SetKeys::Process();
        // Goes straight to the new row below the only component, without passing through the
        // quantity of row 1.
        s.sgrBody->FocusCell(0, 2, true);
        SetKeys::Process();
        ASSERT_EQ(SetKeys::Focus(), s.edtMemberCD);
        ASSERT_EQ(s.sgrBody->Row(), 2);
        Boxes.clear();
        SetKeys::Type(QStringLiteral("NOSUCH"));
        SetKeys::Key(Qt::Key_Up);
        SetKeys::Process();
        EXPECT_TRUE(Boxes.empty()) << "no message";
        EXPECT_EQ(s.List->Count(), 1);
        EXPECT_TRUE(s.sgrBody->Cells(0, 2).trimmed().isEmpty()) << "the line is drawn empty";
        // A valid new line left by an arrow key is dropped as well.
        s.sgrBody->FocusCell(0, 2, true);
        SetKeys::Process();
        ASSERT_EQ(SetKeys::Focus(), s.edtMemberCD);
        Enter(QStringLiteral("P2"));
        ASSERT_EQ(SetKeys::Focus(), s.edtSu);
        // The quantity is typed but not confirmed with Return, so the line is complete on screen
        // and yet not part of List.
        SetKeys::Type(QStringLiteral("4"));
        SetKeys::Key(Qt::Key_Up);
        SetKeys::Process();
        EXPECT_EQ(s.List->Count(), 1) << "left by an arrow key";
        EXPECT_TRUE(s.sgrBody->Cells(0, 2).trimmed().isEmpty());
        SetKeys::Key(Qt::Key_F4);
        SetKeys::Process();
        EXPECT_FALSE(s.FLoaded);
    });
    // The existing component is stored again with its old quantity, and 603 appears nowhere.
    EXPECT_EQ(Rows(), QStringList{"1:602:10000"});
}

// Checks the limits directly first, then the same limit through the quantity field.
TEST_F(SetGoods, QuantitiesOutsideTheirRangeAreRefused)
{
    // The limit itself is excluded and the next lower value is accepted: 99999998 passes without
    // decimals. With two decimals the limit is 999999.9999, so 999999.9998 passes. The negative
    // side is closed at the same distance from zero.
    EXPECT_FALSE(TFMQBRCSETGOODS::IsSuInRange(Currency(99999999), 0));
    EXPECT_TRUE(TFMQBRCSETGOODS::IsSuInRange(Currency(99999998), 0));
    EXPECT_FALSE(TFMQBRCSETGOODS::IsSuInRange(Currency(-99999999), 0));
    EXPECT_FALSE(TFMQBRCSETGOODS::IsSuInRange(Currency(999999.9999), 2));
    EXPECT_TRUE(TFMQBRCSETGOODS::IsSuInRange(Currency(999999.9998), 2));
    TFMQBRCSETGOODS s;
    Run(s, QStringLiteral("SET1"), [&] {
        s.rdoKind[0]->setFocus();
        SetKeys::Key(Qt::Key_Return);
        SetKeys::Process();
        Enter(QStringLiteral("P2"));
        Enter(QStringLiteral("99999999"));
        EXPECT_EQ(SetKeys::Focus(), s.edtSu) << "refused, the cursor stays";
        // A refused quantity is cleared; the field may then show either nothing or a zero.
        EXPECT_TRUE(s.edtSu->Text().isEmpty() || s.edtSu->Text() == QStringLiteral("0"));
        s.edtSu->SetText(QString());
        Enter(QStringLiteral("99999998"));
        SetKeys::Key(Qt::Key_F4);
        SetKeys::Process();
    });
    // 99999998 times 10000 is 999999980000, which does not fit in 32 bits, so this also shows that
    // the quantity is stored without overflow.
    EXPECT_EQ(Rows(), QStringList{"1:603:999999980000"});
}

// The list returns two ordinary goods with a different set and the set being edited between them,
// so skipping has to carry on to the entries that follow.
TEST_F(SetGoods, TheMultipleChoiceSkipsSetsWithOneMessage)
{
    TFMQBRCSETGOODS s;
    Run(s, QStringLiteral("SET1"), [&] {
        s.OnPickGoodsMulti = [](QStringList& Seqs) {
            Seqs = QStringList{QStringLiteral("602"), QStringLiteral("604"), QStringLiteral("601"), QStringLiteral("603")};
            return Word(13);
        };
        s.rdoKind[0]->setFocus();
        SetKeys::Key(Qt::Key_Return);
        SetKeys::Process();
        SetKeys::Key(Qt::Key_F5);
        SetKeys::Process();
        // Two goods are skipped, but the message comes once for the whole choice.
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].ErrNo, 462);
        EXPECT_EQ(s.List->Count(), 2);
        EXPECT_EQ(s.sgrBody->Row(), 1);
        EXPECT_EQ(SetKeys::Focus(), s.edtSu) << "on the quantity of the first one added";
        Enter(QStringLiteral("2"));
        SetKeys::Key(Qt::Key_F4);
        SetKeys::Process();
    });
    // Only the first line was given a quantity. The second keeps 0 and is stored that way: a zero
    // quantity does not stop the store.
    EXPECT_EQ(Rows(), (QStringList{"1:602:20000", "2:603:0"}));
}

// Begins with a refused code to show that the screen can still be used afterwards, then removes
// the only component of SET1 and stores the empty list.
TEST_F(SetGoods, ASetWithoutComponentsIsOrdinaryGoodsAgain)
{
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET IS_SET_GOODS = 1, KND_SET_GOODS_PRC_DEF = 2 WHERE GOODS_SEQ = 601"));
    Exec(QStringLiteral("INSERT INTO QB_GODSSET (SET_GOODS_SEQ, SET_EDA_NO, GOODS_SEQ, GOODS_SU) VALUES (601, 1, 602, 10000)"));
    TFMQBRCSETGOODS s;
    // A component of another set cannot be opened as a set (460).
    Run(s, QStringLiteral("C5"), [&] {
        // The refusal happened while the screen was opening, before this lambda ran, so its box is
        // already there.
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].ErrNo, 460);
        EXPECT_FALSE(s.FLoaded);
        EXPECT_TRUE(s.edtGoodsCD->Text().isEmpty());
        Boxes.clear();
        s.edtGoodsCD->SetFocus();
        // This time the code is typed into the field instead of coming from the list, and loads
        // the set in the same way.
        Enter(QStringLiteral("SET1"));
        ASSERT_TRUE(s.FLoaded);
        // The stored KND_SET_GOODS_PRC_DEF of 2 selects the third choice.
        EXPECT_TRUE(s.rdoKind[2]->isChecked());
        EXPECT_EQ(s.List->Count(), 1);
        s.rdoKind[2]->setFocus();
        SetKeys::Key(Qt::Key_Return);
        SetKeys::Process();
        Answer = dmrYes;
        // Ctrl+F3 deletes the component under the cursor once the question is answered with Yes;
        // the question names it by code and name.
        SetKeys::Key(Qt::Key_F3, Qt::ControlModifier);
        SetKeys::Process();
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Text, QStringLiteral("P1：石鹸を削除しますか？"));
        EXPECT_EQ(s.List->Count(), 0);
        SetKeys::Key(Qt::Key_F4);
        SetKeys::Process();
        EXPECT_FALSE(s.FLoaded);
    });
    EXPECT_TRUE(Rows().isEmpty());
    // Storing an empty list clears the set flag and also puts the price kind back from 2 to 0.
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_SET_GOODS FROM QB_GODSMSTR WHERE GOODS_SEQ = 601")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT KND_SET_GOODS_PRC_DEF FROM QB_GODSMSTR WHERE GOODS_SEQ = 601")), 0);
}

// F5 "一覧" and "削除" are the keys of the row under the cursor: leaving
// the grid for the choice takes them away.
TEST_F(SetGoods, LeavingTheGridTakesTheKeysOfTheRowAway)
{
    Exec(QStringLiteral("INSERT INTO QB_GODSSET (SET_GOODS_SEQ, SET_EDA_NO, GOODS_SEQ, GOODS_SU) VALUES (601, 1, 602, 10000)"));
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET IS_SET_GOODS = 1 WHERE GOODS_SEQ = 601"));
    TFMQBRCSETGOODS s;
    Run(s, QStringLiteral("SET1"), [&] {
        ASSERT_TRUE(s.FLoaded);
        ASSERT_EQ(s.List->Count(), 1);
        s.rdoKind[0]->setFocus();
        SetKeys::Key(Qt::Key_Return);
        SetKeys::Process();
        ASSERT_EQ(s.sgrBody->Row(), 1);
        // btnTb3 carries the delete key and is enabled because row 1 holds a component.
        EXPECT_TRUE(s.btnTb3->isEnabled()) << "削除 on a component";
        // F1 on the first row: the choice.
        SetKeys::Key(Qt::Key_F1);
        SetKeys::Process();
        ASSERT_EQ(SetKeys::Focus(), s.rdoKind[0]);
        EXPECT_FALSE(s.btnTb3->isEnabled());
        EXPECT_TRUE(s.btnTb3->Caption().isEmpty());
        // The new row offers the list; a click on the choice takes it away.
        SetKeys::Key(Qt::Key_Return);
        // Return goes back to row 1 and Down moves to the new row below it.
        SetKeys::Key(Qt::Key_Down);
        SetKeys::Process();
        ASSERT_EQ(s.sgrBody->Row(), 2);
        EXPECT_TRUE(s.btnF5->isEnabled());
        // The focus is moved with the mouse reason to stand for a click, a way out of the grid
        // that passes through no key handling of the row.
        s.rdoKind[0]->setFocus(Qt::MouseFocusReason);
        SetKeys::Process();
        EXPECT_FALSE(s.btnF5->isEnabled());
        EXPECT_TRUE(s.btnF5->Caption().trimmed().isEmpty());
    });
}

// A set that is only shown pages with F3 "次頁" and F2 "前頁", without a
// refusal of the grid controller.
TEST_F(SetGoods, TheFunctionKeysPageASetThatIsOnlyShown)
{
    // One transaction covers all 120 or more inserts and is committed before the screen opens and
    // reads them.
    Conn()->StartTransaction();
    // Sixty lines are meant to exceed the visible rows, since TopRow can only move when there is
    // something to scroll to. The goods get numbers 701 to 760 and codes Q001 to Q060, clear of
    // those from SetUp.
    for (int i = 1; i <= 60; ++i) {
        AddGoods(700 + i, QStringLiteral("Q%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("部品%1").arg(i));
        Exec(QStringLiteral("INSERT INTO QB_GODSSET (SET_GOODS_SEQ, SET_EDA_NO, GOODS_SEQ, GOODS_SU) VALUES (601, :E, :S, 10000)"),
             {i, 700 + i});
    }
    Conn()->Commit();
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET IS_SET_GOODS = 1 WHERE GOODS_SEQ = 601"));
    // Without the menu id in this list the screen opens for display only, the state in which F3
    // and F2 page.
    TLK_EXEINFO.UpdateMenuIdList->Clear();
    QStringList refused;
    // RefuseMessageProc is shared by all grid controllers, and the replacement refers to a local
    // list. The old one is put back after Run, because a later call would otherwise write to a
    // list that no longer exists.
    const auto oldRefuse = TObj_GridControl::RefuseMessageProc;
    TObj_GridControl::RefuseMessageProc = [&refused](const QString& M) { refused << M; };
    TFMQBRCSETGOODS s;
    Run(s, QStringLiteral("SET1"), [&] {
        ASSERT_TRUE(s.FLoaded);
        ASSERT_FALSE(s.GridControl->EditMode());
        const int top = s.sgrBody->TopRow();
        SetKeys::Key(Qt::Key_F3);
        SetKeys::Process();
        const int paged = s.sgrBody->TopRow();
        EXPECT_GT(paged, top) << "F3 pages down";
        SetKeys::Key(Qt::Key_F2);
        SetKeys::Process();
        // Compared with the paged position only; the return need not reach the exact first row.
        EXPECT_LT(s.sgrBody->TopRow(), paged) << "F2 pages up";
    });
    TObj_GridControl::RefuseMessageProc = oldRefuse;
    EXPECT_TRUE(refused.isEmpty()) << refused.join(QLatin1Char('\n')).toStdString();
}

// A store stopped by a check (a quantity out of its range, No to the
// truncation question, a component that became a set meanwhile) writes
// nothing and leaves one entry of the stop in the trace log, with no
// message besides the check's own.
TEST_F(SetGoods, AStopByACheckIsTracedAndStoresNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Set before TraceLogFileName is used below, so that the file removed and read is the one in
    // the temporary folder.
    SetTraceLogFolder(dir.path());
    struct Case {
        const char* Name;
        // 99999998 is accepted when entered with 0 decimals and falls out of range when the goods
        // are changed to 2 decimals, where the limit is below 1000000.
        const char* Quantity;
        const char* Change; // made after the line was entered
        int Boxes;
        int ErrNo; // of the first box, 0: a question
    } cases[] = {
        {"range", "99999998", "UPDATE QB_GODSMSTR SET UR_SURYO_KETA = 2 WHERE GOODS_SEQ = 602", 1, 464},
        {"truncation No", "1.2345", "", 1, 0},
        {"became a set", "3", "UPDATE QB_GODSMSTR SET IS_SET_GOODS = 1 WHERE GOODS_SEQ = 602", 1, 465},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share one database, so the decimals and the set flag left by the previous case
        // are reset first.
        Exec(QStringLiteral("UPDATE QB_GODSMSTR SET UR_SURYO_KETA = 0, IS_SET_GOODS = 0 WHERE GOODS_SEQ = 602"));
        // The truncation case needs its two decimals before the line is entered, unlike the range
        // case, which changes them afterwards.
        if (c.ErrNo == 0)
            Exec(QStringLiteral("UPDATE QB_GODSMSTR SET UR_SURYO_KETA = 2 WHERE GOODS_SEQ = 602"));
        // Starting without a file makes the count of entries at the end belong to this case alone.
        QFile::remove(TraceLogFileName());
        Boxes.clear();
        TFMQBRCSETGOODS s;
        Run(s, QStringLiteral("SET1"), [&] {
            ASSERT_TRUE(s.FLoaded);
            s.rdoKind[0]->setFocus();
            SetKeys::Key(Qt::Key_Return);
            SetKeys::Process();
            Enter(QStringLiteral("P1"));
            Enter(QString::fromLatin1(c.Quantity));
            ASSERT_EQ(s.List->Count(), 1);
            ASSERT_TRUE(Boxes.empty());
            // Runs after the line was accepted, so it is the check at F4 that meets the changed
            // goods, not the one at entry.
            if (*c.Change)
                Exec(QString::fromLatin1(c.Change));
            Answer = dmrNo;
            SetKeys::Key(Qt::Key_F4);
            SetKeys::Process();
            EXPECT_TRUE(s.FLoaded) << "the screen stays";
            // Only the check's own box: the stop adds none.
            ASSERT_EQ(static_cast<int>(Boxes.size()), c.Boxes);
            EXPECT_TRUE(PlainBoxes.isEmpty());
            if (c.ErrNo) {
                EXPECT_EQ(Boxes[0].ErrNo, c.ErrNo);
            }
            EXPECT_TRUE(Rows().isEmpty()) << "nothing stored";
        });
        // Asked again after the screen has closed: closing with an unsaved line must not store it
        // either.
        EXPECT_TRUE(Rows().isEmpty());
        EXPECT_EQ(LogCount(QStringLiteral("セット商品")), 0);
        QFile f(TraceLogFileName());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The text searched for is plain ASCII, so reading the bytes as Latin-1 finds it even if
        // other parts of the log use another encoding.
        const QString log = QString::fromLatin1(f.readAll());
        EXPECT_EQ(log.count(QStringLiteral("ClassName=EAbort")), 1) << log.toStdString();
    }
    // The folder setting outlives this test while the temporary folder is deleted with dir, so it
    // is replaced before the test ends.
    SetTraceLogFolder(QString());
}

} // namespace

