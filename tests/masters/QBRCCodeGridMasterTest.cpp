// The customer-category and goods-group masters by typed keys: new lines
// stored by Enter only (an arrow key or F4 stores nothing), a line with a
// name and no code drawn empty without a message, F1 dropping a line, the
// overwrite question for a code taken meanwhile (asked before any write),
// deletion re-pointing goods to "no group", the shared-master deletion
// after the commit, the last free line stored before the screen closes,
// the full list without entry line, read-only use.
#include "masters/QBRCCATEGORY.h"
#include "masters/QBRCGOODSGRP.h"

#include "GoodsTestFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "core/TDM_CTRLINFO.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"
#include "support/WidgetFixture.h"

#include <QTimer>

#include <memory>

namespace {

// The using declarations make these WidgetFixture members callable by qualified name, so a fixture
// that derives from GoodsDb can send keys without also inheriting WidgetFixture. They are called
// without an object.
struct GridKeys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};

// Fixture for both master screens. SetUp empties their tables and gives the user all rights; a
// test then fills in its rows, changes rights or answers, and lets Run open the screen and play
// the user. The checks inside the user function look at the open screen; those after Run look at
// the answer, the code handed back and the tables.
class CodeGridMaster : public GoodsDb {
protected:
    void SetUp() override
    {
        GoodsDb::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the statements below would run on a database that was not set up.
        if (HasFatalFailure())
            return;
        // Both ids go into all three lists, so either screen opens with the right to change. The
        // read-only tests take that right away again by clearing UpdateMenuIdList before they
        // create their screen.
        for (const char* m : {"H6_3", "H4_1"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.UpdateMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.OutputMenuIdList->Add(QLatin1String(m));
        }
        // Links and masters start empty, so counts over a whole table and the expected grid rows
        // come from the test's own lines alone.
        for (const char* t : {"QB_CATELINK", "QB_CATEMSTR", "QB_GDGRLINK", "QB_GODSGRUP"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // The caption, the column title, the panel texts and the log notes expected of the
        // category screen all contain this name. The statement goes past DM_CTRLINFO, hence the
        // Refresh after it.
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET CAT_NM = '地区'"));
        DM_CTRLINFO->Refresh();
        // SharedDeleteFunc() gives access to one function shared by all category screens, so a
        // test that replaces it would change the tests after it as well. The value kept here goes
        // back in TearDown.
        FOldShared = TFMQBRCCATEGORY::SharedDeleteFunc();
    }
    void TearDown() override
    {
        // Needed because a replacement may capture locals of the test body by reference, and those
        // no longer exist at this point.
        TFMQBRCCATEGORY::SharedDeleteFunc() = FOldShared;
        GoodsDb::TearDown();
    }
    // Stores a record and its link row under group -1, without any screen. Table and column names
    // are put into the text because SQL cannot bind them: with Col CSTM_CAT, "%2, %2_NM" becomes
    // "CSTM_CAT, CSTM_CAT_NM". The code and the name are bound.
    void AddRow(const QString& Table, const QString& Link, const QString& Col, int Code, const QString& Name)
    {
        Exec(QStringLiteral("INSERT INTO %1 (%2, %2_NM) VALUES (:C, :N)").arg(Table, Col), {Code, Name});
        Exec(QStringLiteral("INSERT INTO %1 (LINK_CD, %2) VALUES (-1, :C)").arg(Link, Col), {Code});
    }
    // Codes 1 to Count, each linked to group -1, in one transaction.
    void Fill(const QString& Table, const QString& Link, const QString& Col, int Count)
    {
        Conn()->StartTransaction();
        // The codes leave no gap, so after 997 of them 998 is the one code still free; 999 is not
        // accepted as a code. The tests of the last free line rely on this.
        for (int code = 1; code <= Count; ++code) {
            Exec(QStringLiteral("INSERT INTO %1 (%2, %2_NM) VALUES (:C, :N)").arg(Table, Col), {code, QStringLiteral("行%1").arg(code)});
            Exec(QStringLiteral("INSERT INTO %1 (LINK_CD, %2) VALUES (-1, :C)").arg(Link, Col), {code});
        }
        Conn()->Commit();
    }
    void AddCat(int Code, const QString& Name) { AddRow(QStringLiteral("QB_CATEMSTR"), QStringLiteral("QB_CATELINK"), QStringLiteral("CSTM_CAT"), Code, Name); }
    void AddGr(int Code, const QString& Name) { AddRow(QStringLiteral("QB_GODSGRUP"), QStringLiteral("QB_GDGRLINK"), QStringLiteral("GOODS_GR"), Code, Name); }
    QString CatName(int Code)
    {
        return Scalar(QStringLiteral("SELECT CSTM_CAT_NM FROM QB_CATEMSTR WHERE CSTM_CAT = :C"), {Code}).toString();
    }
    // Runs the screen and returns its answer, with the last new code stored in Code. Execute does
    // not return until the screen is closed, so the user's steps must be queued beforehand; the
    // timer fires inside the screen's own event loop. S is captured by reference and has to
    // outlive this call, while User is copied.
    Word Run(TFMQBRCCodeGridMaster& S, bool F10, int& Code, const std::function<void()>& User)
    {
        QTimer::singleShot(0, [&S, User] {
            EXPECT_TRUE(WaitForWindowActive(&S));
            GridKeys::Process();
            User();
            GridKeys::Process();
            // Steps ending in F4 have closed the screen already. Otherwise it is closed here, and
            // the answer is 0 instead of the 115 that F4 gives. A failed ASSERT leaves only the
            // user function, so this part still runs and the test does not hang in Execute.
            if (S.isVisible()) {
                S.FClosing = true;
                S.Close();
            }
        });
        return S.Execute(F10, Code);
    }
    // Expects the focus in the code cell of the entry line and ends with the cursor still in the
    // name. The line is therefore not stored yet: the caller's next key, Enter, an arrow, F1 or
    // F4, decides what becomes of it.
    void Line(const char* Code, const QString& Name)
    {
        GridKeys::Type(QString::fromLatin1(Code));
        GridKeys::Key(Qt::Key_Return);
        GridKeys::Type(Name);
    }
    std::function<bool(int)> FOldShared;
};

TEST_F(CodeGridMaster, NewCategoriesAreStoredOnlyWhenEnterLeavesTheLine)
{
    TFMQBRCCATEGORY s;
    // A start value no screen would store, so the 5 expected at the end must have been written by
    // Execute.
    int code = -1;
    const Word r = Run(s, true, code, [&] {
        EXPECT_EQ(s.Caption(), QStringLiteral("地区"));
        EXPECT_EQ(s.Grid->Cells(1, 0), QStringLiteral("地区名"));
        EXPECT_EQ(s.pnlTitle->Caption(), QStringLiteral("地区の登録"));
        ASSERT_EQ(GridKeys::Focus(), s.edtCode);
        // 999 and 0 are no codes: emptied, the cursor stays, no message.
        for (const char* typed : {"999", "0"}) {
            GridKeys::Type(QString::fromLatin1(typed));
            GridKeys::Key(Qt::Key_Return);
            GridKeys::Process();
            EXPECT_TRUE(s.edtCode->Text().isEmpty()) << typed;
            EXPECT_EQ(GridKeys::Focus(), s.edtCode) << typed;
        }
        Line("5", QStringLiteral("北部"));
        GridKeys::Key(Qt::Key_Return);
        GridKeys::Process();
        // Row 0 holds the titles, so record n stands in row n and the entry line in row Count + 1:
        // one record puts the new entry line in row 2.
        EXPECT_EQ(s.List->Count(), 1);
        EXPECT_EQ(s.Grid->Row(), 2) << "a new entry line below";
        // Taken here: refused in the code cell.
        GridKeys::Type(QStringLiteral("5"));
        GridKeys::Key(Qt::Key_Return);
        GridKeys::Process();
        // The code is in the screen's own list, so the cell is emptied without a question. The
        // overwrite question is for a code that only the table holds.
        EXPECT_TRUE(s.edtCode->Text().isEmpty());
        // Left by an arrow key: nothing stored.
        Line("7", QStringLiteral("南部"));
        GridKeys::Key(Qt::Key_Up);
        GridKeys::Process();
        EXPECT_EQ(s.List->Count(), 1);
        EXPECT_EQ(s.Grid->Row(), 1);
        // An existing line: the code is read-only, the name is changed.
        EXPECT_EQ(s.pnlTitle->Caption(), QStringLiteral("地区の修正"));
        ASSERT_EQ(GridKeys::Focus(), s.edtName);
        GridKeys::Type(QStringLiteral("北部地区"));
        // No Enter is pressed on this line, yet the new name is in the table at the end: on a
        // stored line an arrow key does keep the change. Only the entry line insists on Enter.
        GridKeys::Key(Qt::Key_Down);
        GridKeys::Process();
        // F1 drops a half-typed entry line.
        GridKeys::Key(Qt::Key_End);
        GridKeys::Process();
        Line("8", QStringLiteral("捨てる"));
        // Two presses are needed: the first goes from the name back to the code, the second leaves
        // the code and drops the line.
        GridKeys::Key(Qt::Key_F1);
        GridKeys::Key(Qt::Key_F1);
        GridKeys::Process();
        // F4 leaves the line being typed unstored, then closes.
        GridKeys::Key(Qt::Key_End);
        GridKeys::Process();
        Line("9", QStringLiteral("西部"));
        GridKeys::Key(Qt::Key_F4);
        GridKeys::Process();
    });
    EXPECT_EQ(r, 115);
    EXPECT_EQ(code, 5) << "the last new code stored";
    EXPECT_EQ(CatName(5), QStringLiteral("北部地区"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_CATEMSTR WHERE CSTM_CAT IN (7, 8, 9)")), 0)
        << "left by an arrow key, F1 and F4";
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_CATELINK WHERE LINK_CD = -1")), 1);
    EXPECT_EQ(LogCount(QStringLiteral("地区")), 2) << "one new line and one change";
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO")), 1);
    EXPECT_TRUE(Boxes.empty());
}

// A code emptied on the entry line and left by a click gets its previous
// value back, so the line is stored under it.
TEST_F(CodeGridMaster, AnEmptiedCodeLeftByAClickGetsItsPreviousValueBack)
{
    TFMQBRCCATEGORY s;
    int code = -1;
    Run(s, true, code, [&] {
        ASSERT_EQ(GridKeys::Focus(), s.edtCode);
        GridKeys::Type(QStringLiteral("6"));
        GridKeys::Key(Qt::Key_Return);
        GridKeys::Process();
        ASSERT_EQ(GridKeys::Focus(), s.edtName);
        GridKeys::Key(Qt::Key_F1);
        GridKeys::Process();
        ASSERT_EQ(GridKeys::Focus(), s.edtCode);
        // The text is set and the cell changed directly because Enter on an empty code would keep
        // the cursor there. This way the code cell is left without the check that Enter makes.
        s.edtCode->SetText(QString());
        s.GridControl->SetCellPos(1, s.Grid->Row());
        GridKeys::Process();
        ASSERT_EQ(GridKeys::Focus(), s.edtName);
        // Codes are shown with three digits, so 6 reads "006".
        EXPECT_EQ(s.Grid->Cells(0, 1).trimmed(), QStringLiteral("006")) << "the code back";
        GridKeys::Type(QStringLiteral("東部"));
        GridKeys::Key(Qt::Key_Return);
        GridKeys::Process();
        GridKeys::Key(Qt::Key_F4);
        GridKeys::Process();
    });
    EXPECT_EQ(CatName(6), QStringLiteral("東部"));
}

TEST_F(CodeGridMaster, ANameWithoutCodeIsDrawnEmptyAndNothingStored)
{
    // Both screens share the entry line: a name typed without a code and
    // left with Enter clears the line and puts the cursor back on its code;
    // the line typed next is stored with its own name only.
    struct Case {
        const char* Screen;
        const char* Table;
        const char* NameCol;
        const char* Note;
    };
    const Case cases[] = {
        {"category", "QB_CATEMSTR", "CSTM_CAT_NM", "地区"},
        {"goods group", "QB_GODSGRUP", "GOODS_GR_NM", "商品組"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Screen);
        std::unique_ptr<TFMQBRCCodeGridMaster> s;
        // The comparison goes through QByteArray because == on two const char pointers would
        // compare addresses, not text.
        if (QByteArray(c.Screen) == "category")
            s.reset(new TFMQBRCCATEGORY());
        else
            s.reset(new TFMQBRCGOODSGRP());
        int code = 0;
        const Word r = Run(*s, true, code, [&] {
            ASSERT_EQ(GridKeys::Focus(), s->edtCode);
            // The name cell reached by a click: a name, no code.
            s->GridControl->SetCellPos(1, 1);
            GridKeys::Process();
            ASSERT_EQ(GridKeys::Focus(), s->edtName);
            GridKeys::Type(QStringLiteral("文具"));
            GridKeys::Key(Qt::Key_Return);
            GridKeys::Process();
            EXPECT_EQ(GridKeys::Focus(), s->edtCode);
            EXPECT_EQ(s->Grid->Row(), 1);
            EXPECT_EQ(s->Grid->Col(), 0);
            EXPECT_TRUE(s->Grid->Cells(1, 1).isEmpty()) << "the typed name is gone";
            EXPECT_TRUE(s->edtCode->Text().isEmpty());
            EXPECT_EQ(s->List->Count(), 0);
            // Enter on the empty code keeps the cursor in it: an empty code
            // is no code of the line.
            GridKeys::Key(Qt::Key_Return);
            GridKeys::Process();
            ASSERT_EQ(GridKeys::Focus(), s->edtCode);
            EXPECT_EQ(s->Grid->Col(), 0);
            EXPECT_TRUE(s->edtCode->Text().isEmpty());
            // The line typed now is stored as typed.
            Line("3", QStringLiteral("北部"));
            GridKeys::Key(Qt::Key_Return);
            GridKeys::Process();
            EXPECT_EQ(s->List->Count(), 1);
            GridKeys::Key(Qt::Key_F4);
            GridKeys::Process();
        });
        EXPECT_EQ(r, 115);
        EXPECT_EQ(code, 3);
        EXPECT_TRUE(Boxes.empty()) << "no message";
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(c.Table))), 1);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(c.NameCol), QLatin1String(c.Table))).toString(),
                  QStringLiteral("北部"));
        // Each screen logs under its own note, so the count is 1 on the second pass too, although
        // the first pass has left its entry in the log.
        EXPECT_EQ(LogCount(QString::fromUtf8(c.Note)), 1);
    }
}

// Code 4 is written to the table while the line is being typed, so the screen's list does not know
// it and only a look at the table when storing can find it. "No" must leave both the typed line
// and the other row as they are; "Yes" must put the typed name into that row and hand back its
// code.
TEST_F(CodeGridMaster, ACodeTakenMeanwhileIsOverwrittenOnlyAfterYes)
{
    TFMQBRCCATEGORY s;
    int code = 0;
    Run(s, true, code, [&] {
        Line("4", QStringLiteral("東部"));
        // Another workstation takes code 4 now.
        AddCat(4, QStringLiteral("他の端末"));
        Answer = dmrNo;
        GridKeys::Key(Qt::Key_Return);
        GridKeys::Process();
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Text, QStringLiteral("入力されたコードはすでに登録されています。上書きしますか？"));
        EXPECT_FALSE(Conn()->InTransaction()) << "asked before anything is written";
        EXPECT_EQ(s.Grid->Row(), 1) << "the cursor stays on the line";
        EXPECT_EQ(s.Grid->Cells(1, 1), QStringLiteral("東部"));
        EXPECT_EQ(CatName(4), QStringLiteral("他の端末"));
        Answer = dmrYes;
        // After "No" the cursor is placed on the name again, so the next Enter leaves the line
        // once more and the question returns, this time answered with "Yes".
        s.GridControl->SetCellPos(1, 1);
        GridKeys::Process();
        GridKeys::Key(Qt::Key_Return);
        GridKeys::Process();
        EXPECT_EQ(s.List->Count(), 1);
    });
    EXPECT_EQ(CatName(4), QStringLiteral("東部"));
    EXPECT_EQ(code, 4);
}

TEST_F(CodeGridMaster, DeletingAGroupRepointsItsGoodsToNoGroup)
{
    AddGr(3, QStringLiteral("雑貨"));
    AddGr(6, QStringLiteral("食品"));
    AddGoods(501, QStringLiteral("G501"), QString(), 3);
    TFMQBRCGOODSGRP s;
    int code = 0;
    Run(s, true, code, [&] {
        // Two groups fill rows 1 and 2, so the entry line is row 3. Home then goes to row 1, which
        // is group 3, the one to be deleted.
        EXPECT_EQ(s.Grid->Row(), 3) << "opens on the entry line";
        GridKeys::Key(Qt::Key_Home);
        GridKeys::Process();
        EXPECT_TRUE(s.btnTb3->isEnabled());
        Answer = dmrYes;
        GridKeys::Key(Qt::Key_F3, Qt::ControlModifier);
        GridKeys::Process();
        ASSERT_FALSE(Boxes.empty());
        EXPECT_EQ(Boxes.back().Text, QStringLiteral("003：雑貨を削除しますか？"));
        EXPECT_EQ(s.List->Count(), 1);
        EXPECT_EQ(s.Grid->Cells(0, 1), QStringLiteral("006"));
    });
    // 999 stands for "no group" in the goods record; it is not a row of the group table, and the
    // screens refuse it as a code.
    EXPECT_EQ(Int(QStringLiteral("SELECT GOODS_GR FROM QB_GODSMSTR WHERE GOODS_SEQ = 501")), 999);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSGRUP WHERE GOODS_GR = 3")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GDGRLINK WHERE GOODS_GR = 3")), 0);
    EXPECT_EQ(LogCount(QStringLiteral("商品組")), 1);
}

TEST_F(CodeGridMaster, TheSharedSideDeletesACategoryOnlyAfterTheCommit)
{
    AddCat(2, QStringLiteral("中部"));
    Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, CSTM_CAT) VALUES (700, '得意先', 2)"));
    QList<int> calls;
    bool committed = false;
    // The replacement records its calls and looks at the database at the moment it is called: no
    // transaction may be open and the category's row must be gone already. If the screen called it
    // before the commit, committed would stay false.
    TFMQBRCCATEGORY::SharedDeleteFunc() = [&](int Code) {
        calls << Code;
        committed = !Conn()->InTransaction()
                    && Int(QStringLiteral("SELECT COUNT(*) FROM QB_CATEMSTR WHERE CSTM_CAT = :C"), {Code}) == 0;
        // Reports a failure, which the screen has to show in a second message. The deletion made
        // here must stand all the same, as the customer's category 999 checked at the end shows.
        return false;
    };
    TFMQBRCCATEGORY s;
    int code = 0;
    Run(s, true, code, [&] {
        GridKeys::Key(Qt::Key_Up);
        GridKeys::Process();
        s.btnTb3->Click();
        GridKeys::Process();
    });
    EXPECT_EQ(calls, QList<int>{2});
    EXPECT_TRUE(committed);
    ASSERT_EQ(Boxes.size(), 2u) << "the question, then the shared side's failure";
    EXPECT_TRUE(Boxes[1].Text.contains(QStringLiteral("共有マスター")));
    EXPECT_EQ(Int(QStringLiteral("SELECT CSTM_CAT FROM QB_TOKUMSTR WHERE CSTM_CD = 700")), 999);
}

TEST_F(CodeGridMaster, AFullTableHasNoEntryLineAndOpensOnLineOne)
{
    Conn()->StartTransaction();
    for (int c = 1; c <= 998; ++c) {
        Exec(QStringLiteral("INSERT INTO QB_GODSGRUP (GOODS_GR, GOODS_GR_NM) VALUES (:C, :N)"), {c, QStringLiteral("組%1").arg(c)});
        Exec(QStringLiteral("INSERT INTO QB_GDGRLINK (LINK_CD, GOODS_GR) VALUES (-1, :C)"), {c});
    }
    Conn()->Commit();
    TFMQBRCGOODSGRP s;
    int code = 0;
    Run(s, true, code, [&] {
        EXPECT_EQ(s.List->Count(), 998);
        // 998 records and the title row make 999 rows; an entry line would make it 1,000. End
        // therefore stops on record 998.
        EXPECT_EQ(s.Grid->RowCount(), 999) << "no entry line";
        EXPECT_EQ(s.Grid->Row(), 1);
        GridKeys::Key(Qt::Key_End);
        GridKeys::Process();
        EXPECT_EQ(s.Grid->Row(), 998);
    });
}

TEST_F(CodeGridMaster, EnterOnTheLastFreeLineStoresItBeforeTheScreenCloses)
{
    // Enter in the name of the entry line stores it; a new entry line
    // follows while there is room for one more record, and the line that
    // fills the table closes the screen as F4 does, after it was stored.
    struct Case {
        const char* Screen;
        const char* Table;
        const char* Link;
        const char* Col;
        int Held;
        bool Closes;
    };
    const Case cases[] = {
        {"category", "QB_CATEMSTR", "QB_CATELINK", "CSTM_CAT", 996, false},
        {"category", "QB_CATEMSTR", "QB_CATELINK", "CSTM_CAT", 997, true},
        {"goods group", "QB_GODSGRUP", "QB_GDGRLINK", "GOODS_GR", 996, false},
        {"goods group", "QB_GODSGRUP", "QB_GDGRLINK", "GOODS_GR", 997, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 with %2 held").arg(QLatin1String(c.Screen)).arg(c.Held).toStdString());
        const QString table = QLatin1String(c.Table);
        const QString col = QLatin1String(c.Col);
        // Each case needs an exact number of records, so the rows of the case before, including
        // its code 998, have to go first.
        Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.Link)));
        Exec(QStringLiteral("DELETE FROM %1").arg(table));
        Fill(table, QLatin1String(c.Link), col, c.Held);
        std::unique_ptr<TFMQBRCCodeGridMaster> s;
        if (QByteArray(c.Screen) == "category")
            s.reset(new TFMQBRCCATEGORY());
        else
            s.reset(new TFMQBRCGOODSGRP());
        int code = 0;
        bool closedByEnter = false;
        const Word r = Run(*s, true, code, [&] {
            ASSERT_EQ(s->List->Count(), c.Held);
            ASSERT_EQ(GridKeys::Focus(), s->edtCode);
            const int entryRow = s->Grid->Row();
            Line("998", QStringLiteral("最後"));
            GridKeys::Key(Qt::Key_Return);
            GridKeys::Process();
            // Read here, while the user's steps run, because Run closes a screen that is still
            // open and the difference would be lost afterwards. With 996 held, storing 998 makes
            // 997 records and leaves room for one more, so a new entry line follows. With 997 held
            // it makes 998, the table is full and Enter itself ends the screen.
            closedByEnter = s->ModalResult() != mrNone;
            if (!c.Closes) {
                EXPECT_EQ(s->List->Count(), c.Held + 1);
                EXPECT_EQ(s->Grid->Row(), entryRow + 1) << "a new entry line below";
                EXPECT_EQ(GridKeys::Focus(), s->edtCode);
                EXPECT_TRUE(s->GridControl->IsNewRow(s->Grid->Row()));
            }
        });
        EXPECT_EQ(closedByEnter, c.Closes);
        EXPECT_EQ(r, c.Closes ? 115 : 0);
        // The code is handed back in either case, also when Run had to close the screen and the
        // answer is 0.
        EXPECT_EQ(code, 998) << "the new code stored";
        EXPECT_EQ(Scalar(QStringLiteral("SELECT %1_NM FROM %2 WHERE %1 = 998").arg(col, table)).toString(), QStringLiteral("最後"));
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), c.Held + 1);
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 998").arg(QLatin1String(c.Link), col)), 1);
        EXPECT_TRUE(Boxes.empty());
    }
}

// The screen may close on a full table only if the line was really stored. Here the store is
// declined, so the list still holds 997 records and the line typed in row 998 has to stay open for
// another try.
TEST_F(CodeGridMaster, TheLastFreeLineRefusedByTheStoreKeepsTheScreenOpen)
{
    Fill(QStringLiteral("QB_CATEMSTR"), QStringLiteral("QB_CATELINK"), QStringLiteral("CSTM_CAT"), 997);
    TFMQBRCCATEGORY s;
    int code = 0;
    const Word r = Run(s, true, code, [&] {
        Line("998", QStringLiteral("最後"));
        // Another workstation takes code 998 now; its row is not overwritten.
        AddCat(998, QStringLiteral("他の端末"));
        Answer = dmrNo;
        GridKeys::Key(Qt::Key_Return);
        GridKeys::Process();
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(s.ModalResult(), mrNone) << "the screen stays";
        EXPECT_EQ(s.Grid->Row(), 998) << "the cursor stays on the line";
        EXPECT_EQ(s.Grid->Cells(1, 998), QStringLiteral("最後"));
        EXPECT_EQ(s.List->Count(), 997);
    });
    EXPECT_EQ(r, 0);
    // Nothing was stored by this screen, so the value set before Run comes back unchanged.
    EXPECT_EQ(code, 0);
    EXPECT_EQ(CatName(998), QStringLiteral("他の端末"));
}

TEST_F(CodeGridMaster, WithoutTheUpdateRightTheListIsOnlyShown)
{
    AddCat(1, QStringLiteral("北部"));
    // Only the update right is taken away; the other two lists keep the ids. It has to happen
    // before the screen is created and run.
    TLK_EXEINFO.UpdateMenuIdList->Clear();
    TFMQBRCCATEGORY s;
    int code = 0;
    const Word r = Run(s, false, code, [&] {
        EXPECT_EQ(s.pnlTitle->Caption(), QStringLiteral("地区の確認"));
        EXPECT_FALSE(s.GridControl->EditMode());
        EXPECT_FALSE(s.btnF10->isEnabled()) << "mode 0 offers no F10";
        EXPECT_EQ(s.btnF4->Caption().trimmed(), QStringLiteral("修正終了")) << "a stored line, as with the right";
        GridKeys::Key(Qt::Key_F4);
        GridKeys::Process();
    });
    EXPECT_EQ(r, 115);
    EXPECT_EQ(LogCount(QStringLiteral("地区")), 0);
}

// A list that is only shown pages with F3 "次頁" and F2 "前頁" as with
// the page keys, without a refusal of the grid controller.
TEST_F(CodeGridMaster, TheFunctionKeysPageAListThatIsOnlyShown)
{
    Conn()->StartTransaction();
    // Eighty lines are meant to be more than the grid shows at once; if all of them fitted, TopRow
    // could not move and the paging checks would fail.
    for (int c = 1; c <= 80; ++c)
        AddGr(c, QStringLiteral("組%1").arg(c));
    Conn()->Commit();
    TLK_EXEINFO.UpdateMenuIdList->Clear();
    QStringList refused;
    // The refusal handler is static and so shared by all grid controllers. It is kept to be put
    // back below, since the replacement writes to a local list of this test.
    const auto oldRefuse = TObj_GridControl::RefuseMessageProc;
    TObj_GridControl::RefuseMessageProc = [&refused](const QString& M) { refused << M; };
    TFMQBRCGOODSGRP s;
    int code = 0;
    Run(s, true, code, [&] {
        ASSERT_FALSE(s.GridControl->EditMode());
        EXPECT_TRUE(s.btnF3->isEnabled());
        // Only the direction of the move is compared, so the test does not depend on how many
        // lines a page has.
        const int top = s.Grid->TopRow();
        GridKeys::Key(Qt::Key_F3);
        GridKeys::Process();
        const int paged = s.Grid->TopRow();
        EXPECT_GT(paged, top) << "F3 pages down";
        GridKeys::Key(Qt::Key_F2);
        GridKeys::Process();
        EXPECT_LT(s.Grid->TopRow(), paged) << "F2 pages up";
    });
    TObj_GridControl::RefuseMessageProc = oldRefuse;
    EXPECT_TRUE(refused.isEmpty()) << refused.join(QLatin1Char('\n')).toStdString();
}

} // namespace
