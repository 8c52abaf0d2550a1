// The staff master by typed keys: simple and full input, the code and
// department rules, the system id and link rows of a new staff member, and
// a deletion that re-points customers and slips to "no staff".
#include "masters/QBRCTANT.h"
#include "masters/QBSLTANT.h"
#include "masters/QBWNCLSS.h"

#include "GoodsTestFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssKanaConv.h"
#include "controls/ssMsgBar.h"
#include "controls/ssPostEdit.h"
#include "controls/ssStringGrid.h"
#include "platform/vcl/Imm.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBExport.h"
#include "shell/QBSystemIni.h"
#include "core/TDMQB_LOCK.h"
#include "support/LoginSession.h"
#include "shell/TLK_EXEINFO.h"
#include "support/DateEnterWalk.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QFile>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QInputMethodEvent>
#include <QTest>
#include <QTimer>

namespace {

// The using-declarations make these static helpers of WidgetFixture callable from the lambdas
// below, as TantKeys::Key and so on, although the test class itself takes its database side from
// GoodsDb.
struct TantKeys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};

// Each test starts from the same small world: user group 2, departments 1 and 4, and staff member
// 3, who is linked to group -1 alone. Tests add the staff they need with one link row for -1 and
// one for 2, because the list and the "code taken" rule look at different groups.
class QBRCTANTTest : public GoodsDb {
protected:
    void SetUp() override
    {
        // A fatal assertion inside the base's SetUp returns from that function alone, so its
        // failure has to be asked for here; without the test the statements below would run on a
        // half-prepared database.
        GoodsDb::SetUp();
        if (HasFatalFailure())
            return;
        // The user holds the screen's own menu id H6_1 in the lists for use, update and output.
        // The test that opens the screen from another business relies on these three rights being
        // granted here and on A2_1 not being added.
        for (const char* m : {"H6_1"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.UpdateMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.OutputMenuIdList->Add(QLatin1String(m));
        }
        // The link code is global state, not part of the screen. It has to be 2 before a screen
        // runs, since the list, the department rule and the link rows of a new member follow it;
        // TearDown sets it back to -1.
        TLK_EXEINFO.LinkCd = 2;
        Exec(QStringLiteral("INSERT INTO QB_LINKMSTR (LINK_CD, LINK_NM, IS_LIMIT_TANTO, IS_LIMIT_CLSS) VALUES (2, '本社', 1, 1)"));
        // A new member's system id is this counter plus one. With 7 here the first member stored
        // gets 8, and the counter must read 8 afterwards.
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET LAST_TANTO_ID = 7"));
        // The department tables are emptied first, so that departments 1 and 4 are the only ones
        // that resolve. Tests that use 7 as a department that does not exist depend on this.
        Exec(QStringLiteral("DELETE FROM QB_CLSSLINK"));
        Exec(QStringLiteral("DELETE FROM QB_CLSSMSTR"));
        // Department 1 seen by group 2, department 4 only by group -1.
        Exec(QStringLiteral("INSERT INTO QB_CLSSMSTR (CLSS_CD, CLSS_NM) VALUES (1, '営業部')"));
        Exec(QStringLiteral("INSERT INTO QB_CLSSMSTR (CLSS_CD, CLSS_NM) VALUES (4, '経理部')"));
        // Each pair is link group, then department. Department 4 therefore has a master row and a
        // link to -1 but none to group 2, which makes it the example of a department that exists
        // and is still refused.
        for (auto [link, clss] : {std::pair{-1, 1}, std::pair{2, 1}, std::pair{-1, 4}})
            Exec(QStringLiteral("INSERT INTO QB_CLSSLINK (LINK_CD, CLSS_CD) VALUES (:L, :C)"), {link, clss});
        // Staff 3 exists only for another link group.
        Exec(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM, CLSS_CD) VALUES (3, '他部署', 4)"));
        Exec(QStringLiteral("INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (-1, 3)"));
        // INPUT 0 is simple input. Tests for full input overwrite it with 1 before they run a
        // screen.
        WriteSystemIni(QStringLiteral("TFMQBRCTANT"), QStringLiteral("INPUT"), QStringLiteral("0"));
    }
    void TearDown() override
    {
        // Put back before the base cleans up, so that no later test in the same process runs as
        // group 2.
        TLK_EXEINFO.LinkCd = -1;
        GoodsDb::TearDown();
    }
    // Runs the screen modally and drives it from inside. Execute blocks until the screen closes,
    // so User is queued on a zero timer and runs in the screen's own event loop. The result is the
    // key the screen ended with, 121 (VK_F10) after F10, and Code receives the staff code. S can
    // be captured by reference because Execute returns before the caller's screen goes away; User
    // is copied.
    Word Run(TFMQBRCTANT& S, bool Browse, int& Code, const std::function<void()>& User)
    {
        QTimer::singleShot(0, [&S, User] {
            // An EXPECT, not an ASSERT: a fatal failure would return from the lambda before the
            // Close below, and Execute would go on waiting.
            EXPECT_TRUE(WaitForWindowActive(&S));
            TantKeys::Process();
            User();
            // A failed ASSERT in User returns from User alone, with the screen still open. Closing
            // it here lets Execute return and the test end; after an F10 that worked there is
            // nothing left to close.
            if (S.isVisible())
                S.Close();
        });
        return S.Execute(Browse, Code);
    }
    // Enter on the browsed member opens its entry; then Field takes the
    // focus.
    static void EditMemberAt(TFMQBRCTANT& S, QWidget* Field)
    {
        // The key goes straight to the grid, whichever widget has the focus. The assertions that
        // follow return from this helper only, so a caller has to test HasFatalFailure() before it
        // goes on.
        TantKeys::Key(Qt::Key_Return, Qt::NoModifier, S.dbgTant);
        ASSERT_TRUE(S.FEntry);
        Field->setFocus();
        TantKeys::Process();
        ASSERT_EQ(TantKeys::Focus(), Field);
    }
};

// Simple input walks code, name, reading, initial, department. On the way the test tries a code
// and a department that must be refused, then checks every row that storing a new member writes.
TEST_F(QBRCTANTTest, SimpleInputVisitsFiveFieldsAndStores)
{
    TFMQBRCTANT s;
    int code = 0;
    Run(s, false, code, [&] {
        ASSERT_EQ(TantKeys::Focus(), s.edtCode);
        TantKeys::Type(QStringLiteral("3"));
        TantKeys::Key(Qt::Key_Return);
        TantKeys::Process();
        EXPECT_TRUE(s.edtCode->Text().isEmpty()) << "a code of another link group is taken too";
        EXPECT_EQ(TantKeys::Focus(), s.edtCode);
        // The refused 3 was emptied from the field, so the typed digits make 12 and not 312.
        TantKeys::Type(QStringLiteral("12"));
        TantKeys::Key(Qt::Key_Return);
        ASSERT_EQ(TantKeys::Focus(), s.edtName);
        TantKeys::Type(QStringLiteral("山田太郎"));
        TantKeys::Key(Qt::Key_Return);
        ASSERT_EQ(TantKeys::Focus(), s.edtKana);
        TantKeys::Type(QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ"));
        // Enter on the reading derives the initial: from ﾔﾏﾀﾞﾀﾛｳ come the first two characters,
        // ﾔﾏ.
        TantKeys::Key(Qt::Key_Return);
        EXPECT_EQ(s.edtInitial->Text(), QStringLiteral("ﾔﾏ")) << "the initial from the reading";
        TantKeys::Key(Qt::Key_Return);
        ASSERT_EQ(TantKeys::Focus(), s.edtClssCD) << "simple input jumps to the department";
        TantKeys::Key(Qt::Key_F1);
        EXPECT_EQ(TantKeys::Focus(), s.edtInitial) << "and F1 goes back to the initial";
        // Back from the initial to the department, where the next digits are typed.
        TantKeys::Key(Qt::Key_Return);
        // Department 4 exists but the user's group does not see it.
        TantKeys::Type(QStringLiteral("4"));
        TantKeys::Key(Qt::Key_Return);
        TantKeys::Process();
        EXPECT_TRUE(s.edtClssCD->Text().isEmpty());
        EXPECT_EQ(TantKeys::Focus(), s.edtClssCD);
        TantKeys::Type(QStringLiteral("1"));
        TantKeys::Key(Qt::Key_Return);
        EXPECT_EQ(s.pnlClss->Caption(), QStringLiteral("営業部"));
        // After a new member is stored the screen stays in entry with an empty code. Storing a
        // change to an existing member returns to the list instead, as the full input test shows.
        TantKeys::Key(Qt::Key_F4);
        TantKeys::Process();
        EXPECT_TRUE(s.FEntry) << "ready for the next staff member";
        EXPECT_TRUE(s.edtCode->Text().isEmpty());
        TantKeys::Key(Qt::Key_F10);
    });
    // The caller gets the last member stored, although the code field was already emptied for the
    // next one.
    EXPECT_EQ(code, 12);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TANTO_NM FROM QB_TANTMSTR WHERE TANTO_CD = 12")).toString(),
              QStringLiteral("山田太郎"));
    EXPECT_EQ(Int(QStringLiteral("SELECT CLSS_CD FROM QB_TANTMSTR WHERE TANTO_CD = 12")), 1);
    // 8 is LAST_TANTO_ID 7 plus one; the next check makes sure that the counter was moved on with
    // it, as otherwise a second new member would receive the same id.
    EXPECT_EQ(Int(QStringLiteral("SELECT TANTO_ID FROM QB_TANTMSTR WHERE TANTO_CD = 12")), 8);
    EXPECT_EQ(Int(QStringLiteral("SELECT LAST_TANTO_ID FROM QB_CTRLINFO")), 8);
    EXPECT_EQ(Int(QStringLiteral("SELECT DRIVELICENSE FROM QB_TANTMSTR WHERE TANTO_CD = 12")), 0) << "有 by default";
    // A new member needs both links: the one to group 2 makes it visible to this user, the one to
    // -1 is the one every other staff row in these tests has too.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TANTLINK WHERE TANTO_CD = 12 AND LINK_CD IN (-1, 2)")), 2);
    EXPECT_EQ(LogCount(QStringLiteral("担当者")), 1);
}

// One member is taken from the list through a change and then a deletion. Full input is set before
// the screen runs, and customer 70 points at staff 5 so that the deletion has something to
// re-point.
TEST_F(QBRCTANTTest, FullInputEmptyDepartmentAndDeletion)
{
    WriteSystemIni(QStringLiteral("TFMQBRCTANT"), QStringLiteral("INPUT"), QStringLiteral("1"));
    Exec(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM, CLSS_CD, BIRTHDAY) VALUES (5, '佐藤', 1, 19800401)"));
    for (int link : {-1, 2})
        Exec(QStringLiteral("INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (:L, 5)"), {link});
    Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, TANTO_CD) VALUES (70, '得意先', 5)"));
    TFMQBRCTANT s;
    int code = 0;
    // Opened with Browse true, the screen starts on the list with FEntry false; with false, as in
    // the test above, it starts in a new entry.
    const Word r = Run(s, true, code, [&] {
        ASSERT_FALSE(s.FEntry);
        // Staff 3 is in the table as well but has no link to group 2, so staff 5 is the only row.
        ASSERT_EQ(s.Rows.size(), 1) << "only the staff of the user's group";
        EXPECT_EQ(s.edtName->Text(), QStringLiteral("佐藤"));
        // The age depends on the day the test runs, so only its form is checked: it holds 歳 and is
        // not the text for no date. Exact ages are checked through AgeText, which takes the
        // current day as a parameter.
        EXPECT_TRUE(s.lblAge->Caption().contains(QStringLiteral("歳")));
        EXPECT_NE(s.lblAge->Caption(), QStringLiteral("（　　歳 ）"));
        TantKeys::Key(Qt::Key_Return, Qt::NoModifier, s.dbgTant);
        ASSERT_TRUE(s.FEntry);
        // The entry of an existing member begins on the name, not on the code as a new one does.
        ASSERT_EQ(TantKeys::Focus(), s.edtName);
        TantKeys::Key(Qt::Key_Return);
        EXPECT_EQ(TantKeys::Focus(), s.edtKana);
        TantKeys::Key(Qt::Key_Return);
        // The second of two Enters: reading to initial, then initial to former surname, the place
        // where simple input would jump to the department.
        TantKeys::Key(Qt::Key_Return);
        EXPECT_EQ(TantKeys::Focus(), s.edtKyusei) << "full input visits every field";
        s.edtClssCD->SetFocus();
        TantKeys::Process();
        // Empty is a valid department, unlike a code that does not resolve, so Enter accepts it
        // and clears the name shown beside it.
        s.edtClssCD->SetText(QString());
        TantKeys::Key(Qt::Key_Return);
        EXPECT_TRUE(s.pnlClss->Caption().isEmpty()) << "an empty department is none";
        TantKeys::Key(Qt::Key_F4);
        TantKeys::Process();
        EXPECT_FALSE(s.FEntry);
        // Deletion: the question with six digits; customers go to 999999.
        s.btnTb3->Click();
        // The code is padded to six digits, 5 becoming 000005. Boxes collects the questions asked,
        // and the fixture's default answer lets the deletion go through.
        EXPECT_EQ(Boxes.back().Text, QStringLiteral("000005：佐藤を削除しますか？"));
        EXPECT_TRUE(s.Rows.isEmpty());
        TantKeys::Key(Qt::Key_F10);
    });
    EXPECT_EQ(r, 121);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TANTMSTR WHERE TANTO_CD = 5")), 0);
    // The customer row survives its staff member and is moved to 999999, the code for no staff, so
    // it does not keep a code that no longer resolves.
    EXPECT_EQ(Int(QStringLiteral("SELECT TANTO_CD FROM QB_TOKUMSTR WHERE CSTM_CD = 70")), 999999);
    EXPECT_EQ(LogCount(QStringLiteral("担当者")), 2) << "one store, one deletion";
}

// A key pressed into an empty name empties the reading and the initial;
// emptying the name alone keeps them, so F1 can give all three back. A name
// typed through the input method is such a key too: the new name's reading
// replaces the old one instead of being added after it.
TEST_F(QBRCTANTTest, AKeyIntoAnEmptyNameEmptiesTheReadingAndTheInitial)
{
    // Enter puts something into the emptied name, and Kana is what the reading must hold
    // afterwards. The initial is expected empty in both cases.
    struct Case {
        const char* Name;
        std::function<void(TssKanaEdit*)> Enter;
        QString Kana;
    };
    const Case cases[] = {
        {"a typed key", [](TssKanaEdit*) { TantKeys::Key(Qt::Key_A); }, QString()},
        {"a name committed by the input method",
         [](TssKanaEdit* Name) {
             // An input method conversion in three steps: すずき is being composed, it is converted
             // to 鈴木, then 鈴木 is committed. The committed text holds kanji alone, so the expected
             // reading ｽｽﾞｷ has to come from the first composition step.
             QInputMethodEvent typing(QStringLiteral("すずき"), {});
             QApplication::sendEvent(Name, &typing);
             QInputMethodEvent conv(QStringLiteral("鈴木"), {});
             QApplication::sendEvent(Name, &conv);
             QInputMethodEvent done;
             done.setCommitString(QStringLiteral("鈴木"));
             QApplication::sendEvent(Name, &done);
             EXPECT_EQ(Name->Text(), QStringLiteral("鈴木"));
         },
         QStringLiteral("ｽｽﾞｷ")},
    };
    Exec(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM, KANA, KANAINITIAL) VALUES (5, '佐藤', 'ｻﾄｳ', 'ｻ')"));
    for (int link : {-1, 2})
        Exec(QStringLiteral("INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (:L, 5)"), {link});
    Answer = dmrNo; // F10 leaves without storing the changed name
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Readings from the input method are kept outside the screen, so a new screen does not
        // clear them. They are dropped before each case and once more after the loop, so that
        // neither the next case nor a later test finds an old one.
        ImmForgetReadings();
        TFMQBRCTANT s;
        int code = 0;
        Run(s, true, code, [&] {
            TantKeys::Key(Qt::Key_Return, Qt::NoModifier, s.dbgTant);
            ASSERT_TRUE(s.FEntry);
            ASSERT_EQ(TantKeys::Focus(), s.edtName);
            // Set by program, not by a key, which is the half of the rule that leaves reading and
            // initial alone.
            s.edtName->SetText(QString());
            EXPECT_EQ(s.edtKana->Text(), QStringLiteral("ｻﾄｳ")) << "an emptied name alone keeps them";
            EXPECT_EQ(s.edtInitial->Text(), QStringLiteral("ｻ"));
            c.Enter(s.edtName);
            EXPECT_EQ(s.edtKana->Text(), c.Kana);
            // Even when the input method supplied a new reading, the initial is still empty here;
            // in the simple input test it appears after Enter on the reading.
            EXPECT_TRUE(s.edtInitial->Text().isEmpty());
            TantKeys::Key(Qt::Key_F10);
        });
    }
    ImmForgetReadings();
}

// The list stays where the user moved it: "登録" then "ｷｬﾝｾﾙ", and No to
// "削除", come back on the row that was shown, with its fields.
TEST_F(QBRCTANTTest, TheListStaysOnTheRowTheUserMovedTo)
{
    // Staff 5, 6 and 7 fill grid rows 1 to 3, row 0 being the title. Row 3 is therefore 高橋 and row
    // 2 is 鈴木 in the checks below.
    for (auto [cd, nm] : {std::pair{5, "佐藤"}, std::pair{6, "鈴木"}, std::pair{7, "高橋"}}) {
        Exec(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM, CLSS_CD) VALUES (:C, :N, 1)"),
             {cd, QString::fromUtf8(nm)});
        // Both links are needed per member: without the one to group 2 the list would not show the
        // row.
        for (int link : {-1, 2})
            Exec(QStringLiteral("INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (:L, :C)"), {link, cd});
    }
    TFMQBRCTANT s;
    int code = 0;
    Run(s, true, code, [&] {
        ASSERT_FALSE(s.FEntry);
        ASSERT_EQ(s.Rows.size(), 3);
        TantKeys::Key(Qt::Key_Down, Qt::NoModifier, s.dbgTant);
        TantKeys::Key(Qt::Key_Down, Qt::NoModifier, s.dbgTant);
        ASSERT_EQ(s.dbgTant->Row(), 3);
        // Opens a new entry while row 3 is current. The list is disabled meanwhile and must not
        // jump to another row, because cancelling reads the shown member from it.
        s.btnTb1->Click();
        TantKeys::Process();
        ASSERT_TRUE(s.FEntry);
        EXPECT_EQ(s.dbgTant->Row(), 3) << "the disabled list stays on the row shown";
        s.btnCancel->Click();
        TantKeys::Process();
        ASSERT_FALSE(s.FEntry);
        EXPECT_EQ(s.dbgTant->Row(), 3) << "cancel comes back on it";
        EXPECT_EQ(s.edtName->Text(), QStringLiteral("高橋"));
        TantKeys::Key(Qt::Key_Up, Qt::NoModifier, s.dbgTant);
        ASSERT_EQ(s.dbgTant->Row(), 2);
        // Declines the deletion below. It also stays in force for the rest of the test, so the F4
        // further down has to store without depending on a Yes.
        Answer = dmrNo;
        s.btnTb3->Click();
        TantKeys::Process();
        EXPECT_EQ(Boxes.back().Text, QStringLiteral("000006：鈴木を削除しますか？"));
        EXPECT_EQ(s.dbgTant->Row(), 2) << "a declined deletion stays on the row";
        EXPECT_EQ(s.edtName->Text(), QStringLiteral("鈴木"));
        // A modification of the row moved to updates that row.
        TantKeys::Key(Qt::Key_Return, Qt::NoModifier, s.dbgTant);
        ASSERT_TRUE(s.FEntry);
        ASSERT_EQ(TantKeys::Focus(), s.edtName);
        // The name still holds 鈴木 when the entry opens. Typing must replace it and not append to
        // it, or the result would be 鈴木鈴木一郎.
        TantKeys::Type(QStringLiteral("鈴木一郎"));
        TantKeys::Key(Qt::Key_F4);
        TantKeys::Process();
        EXPECT_FALSE(s.FEntry);
        EXPECT_EQ(s.dbgTant->Row(), 2);
        TantKeys::Key(Qt::Key_F10);
    });
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TANTO_NM FROM QB_TANTMSTR WHERE TANTO_CD = 6")).toString(),
              QStringLiteral("鈴木一郎"));
    // Row 7 was the current one before the move up, so a store that used an old position would
    // have changed 高橋.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TANTO_NM FROM QB_TANTMSTR WHERE TANTO_CD = 7")).toString(),
              QStringLiteral("高橋"));
}

// Opened by the staff list's F5 inside another business, the screen keeps
// that business's menu id for its operation log; its own menu id gives the
// rights (the user has none in the business itself).
TEST_F(QBRCTANTTest, AnEntryFromAnotherBusinessIsLoggedUnderThatBusiness)
{
    // The two sequence numbers have to exist and differ. If they were equal, the log check at the
    // end would pass whichever menu id had been used.
    const int business = Dm->MenuIDtoSeq(QStringLiteral("A2_1"));
    ASSERT_GT(business, 0);
    ASSERT_NE(business, Dm->MenuIDtoSeq(QStringLiteral("H6_1")));
    // The list stands for the caller. It gets its menu id before the screen is created with it as
    // owner, since that is how the screen learns which business it belongs to.
    TFMQBSLTANT list;
    list.SetMenuString(QStringLiteral("A2_1"));
    TFMQBRCTANT s(&list);
    int code = 0;
    Run(s, false, code, [&] {
        ASSERT_TRUE(s.FEntry) << "updatable by the screen's own menu id";
        TantKeys::Type(QStringLiteral("12"));
        TantKeys::Key(Qt::Key_Return);
        TantKeys::Type(QStringLiteral("山田太郎"));
        TantKeys::Key(Qt::Key_F4);
        TantKeys::Process();
        // The store left the screen in the next new entry. Cancel goes to the list, which now
        // holds member 12, because printing and deletion are offered from there.
        s.btnCancel->Click();
        TantKeys::Process();
        ASSERT_FALSE(s.FEntry);
        ASSERT_EQ(s.Rows.size(), 1);
        EXPECT_TRUE(s.btnTb7->isVisible()) << "printing by the screen's own output right";
        s.btnTb3->Click();
        TantKeys::Process();
        EXPECT_TRUE(s.Rows.isEmpty());
    });
    // The code returned stays 12 although that member was deleted again before the screen closed.
    EXPECT_EQ(code, 12);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO WHERE LOG_OTLN = '担当者' AND MENU_SEQ = :M"), {business}), 2)
        << "the store and the deletion";
    // The total equals the count under the business's menu id, so nothing was logged under H6_1 in
    // addition.
    EXPECT_EQ(LogCount(QStringLiteral("担当者")), 2);
}

// F10 in an entry asks "更新しますか？" only when the entry would pass the
// store's checks; with a department that does not exist it does nothing.
TEST_F(QBRCTANTTest, F10WithAFailingEntryDoesNothing)
{
    TFMQBRCTANT s;
    int code = 0;
    const Word r = Run(s, false, code, [&] {
        ASSERT_EQ(TantKeys::Focus(), s.edtCode);
        TantKeys::Type(QStringLiteral("12"));
        TantKeys::Key(Qt::Key_Return);
        ASSERT_EQ(TantKeys::Focus(), s.edtName);
        TantKeys::Type(QStringLiteral("山田太郎"));
        s.edtClssCD->SetFocus();
        TantKeys::Process();
        // Department 7 has no master row. It is typed without Enter, so the field's own check has
        // not run yet and F10 is the first to meet the value.
        TantKeys::Type(QStringLiteral("7"));
        // Drops earlier questions, so that an empty list after F10 means that F10 itself asked
        // nothing.
        Boxes.clear();
        TantKeys::Key(Qt::Key_F10);
        TantKeys::Process();
        EXPECT_TRUE(s.isVisible()) << "the screen stays";
        EXPECT_TRUE(s.FEntry);
        EXPECT_TRUE(Boxes.empty()) << "no question";
        // With a department that exists the question comes and F10 closes.
        s.edtClssCD->SetText(QStringLiteral("1"));
        // The entry now passes the checks, so the question comes. The default answer agrees to it,
        // which stores the member and closes the screen; the result 121 and the stored department
        // 1 confirm both.
        TantKeys::Key(Qt::Key_F10);
        TantKeys::Process();
        ASSERT_FALSE(Boxes.empty());
        EXPECT_EQ(Boxes.back().Text, QStringLiteral("更新しますか？"));
    });
    EXPECT_EQ(r, 121);
    EXPECT_EQ(Int(QStringLiteral("SELECT CLSS_CD FROM QB_TANTMSTR WHERE TANTO_CD = 12")), 1);
}

// F10 on the code of a new entry asks once something was typed, and
// stays when the store it asked for fails.
TEST_F(QBRCTANTTest, F10OnTheCodeOfATypedEntryAsksAndAFailedStoreStays)
{
    TFMQBRCTANT s;
    int code = 0;
    const Word r = Run(s, false, code, [&] {
        ASSERT_EQ(TantKeys::Focus(), s.edtCode);
        TantKeys::Type(QStringLiteral("12"));
        TantKeys::Key(Qt::Key_Return);
        TantKeys::Type(QStringLiteral("山田太郎"));
        // The focus returns to the first field with the name already typed. An untouched entry
        // could be left from here without a question, so the decision has to rest on what was
        // typed, not on where the focus is.
        s.edtCode->SetFocus();
        TantKeys::Process();
        ASSERT_EQ(TantKeys::Focus(), s.edtCode);
        // Another workstation stores code 12 while the question is up.
        OnBox = [this](const TQBMessageRequest& Request) {
            if (Request.Text == QStringLiteral("更新しますか？"))
                Exec(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM) VALUES (12, '他端末')"));
            return Request.Buttons.Contains(dbkYes) ? dmrYes : dmrOk;
        };
        Boxes.clear();
        TantKeys::Key(Qt::Key_F10);
        TantKeys::Process();
        ASSERT_FALSE(Boxes.empty()) << "asked although on the first field";
        // The first box is the question; a message about the failed store may follow it, so back()
        // would not do.
        EXPECT_EQ(Boxes.front().Text, QStringLiteral("更新しますか？"));
        EXPECT_TRUE(s.isVisible()) << "a failed store keeps the screen";
        EXPECT_TRUE(s.FEntry);
        EXPECT_EQ(s.edtName->Text(), QStringLiteral("山田太郎"));
        // Boxes shown from here on get the fixture's normal answer again, and the failed F10 must
        // not count as the way the screen was left. With RetKey at 0 the plain Close makes Execute
        // return 0 and not 121.
        OnBox = nullptr;
        s.RetKey = 0;
        s.Close();
    });
    EXPECT_EQ(r, 0);
    // The row of the other workstation keeps its name: the store must fail on the duplicate code
    // and not overwrite it.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TANTO_NM FROM QB_TANTMSTR WHERE TANTO_CD = 12")).toString(),
              QStringLiteral("他端末"));
}

// The department rule holds however the field is left: a click or Tab
// puts the value from entry back and goes on, the check of a store keeps
// the focus on the refused value and stores nothing; none of them lets a
// department that the user's group does not see into the staff row.
TEST_F(QBRCTANTTest, DepartmentRuleHoldsHoweverTheFieldIsLeft)
{
    WriteSystemIni(QStringLiteral("TFMQBRCTANT"), QStringLiteral("INPUT"), QStringLiteral("1"));
    Exec(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM, CLSS_CD) VALUES (5, '佐藤', 1)"));
    for (int link : {-1, 2})
        Exec(QStringLiteral("INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (:L, 5)"), {link});
    enum class Leave { Tab, Click, Store };
    // Three ways to leave the field with the same refused value. The staff row holds department 1
    // before and after each case, so the loop needs no reset between them.
    const struct {
        Leave By;
        const char* Name;
    } cases[] = {{Leave::Tab, "Tab"}, {Leave::Click, "a click on another field"}, {Leave::Store, "F4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFMQBRCTANT s;
        int code = 0;
        Run(s, true, code, [&] {
            EditMemberAt(s, s.edtClssCD);
            if (HasFatalFailure())
                return;
            // Emptied first, so that the field holds just the typed 4 and not a digit added to the
            // stored 001.
            s.edtClssCD->SetText(QString());
            TantKeys::Type(QStringLiteral("4"));
            switch (c.By) {
            case Leave::Tab:
                TantKeys::Key(Qt::Key_Tab);
                break;
            case Leave::Click:
                // The focus reason makes this count as a user's click; Tab and this case must let
                // the focus move on, in contrast to the store.
                s.edtName->setFocus(Qt::MouseFocusReason);
                break;
            case Leave::Store:
                TantKeys::Key(Qt::Key_F4);
                break;
            }
            TantKeys::Process();
            EXPECT_EQ(s.edtClssCD->Text().trimmed(), QStringLiteral("001")) << "the department from entry is back";
            EXPECT_EQ(s.pnlClss->Caption(), QStringLiteral("営業部"));
            // In each case the refused 4 has been replaced by 001. What differs is the focus: a
            // store that meets the refused value stops on the department with the entry still
            // open, so nothing has been written yet.
            if (c.By == Leave::Store) {
                EXPECT_EQ(TantKeys::Focus(), s.edtClssCD) << "the store is refused on the field";
                EXPECT_TRUE(s.FEntry);
            } else {
                EXPECT_NE(TantKeys::Focus(), s.edtClssCD) << "a user's move goes on";
            }
            // For the F4 case this is the second store, now with the restored department, and it
            // succeeds. For the other two it is the first.
            TantKeys::Key(Qt::Key_F4);
            TantKeys::Process();
            EXPECT_FALSE(s.FEntry) << "stored";
        });
        EXPECT_EQ(Int(QStringLiteral("SELECT CLSS_CD FROM QB_TANTMSTR WHERE TANTO_CD = 5")), 1);
    }
}

// The entry's own checks come before the test for another workstation's
// slip, invoice or ledger work: a department deleted meanwhile puts the
// focus on the department, not the lock message on the screen.
TEST_F(QBRCTANTTest, AFailingFieldIsToldBeforeAnotherWorkstationsSlipWork)
{
    const int edition = TLK_EXEINFO.Edition;
    TLK_EXEINFO.Edition = 4;
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DEMOENV"), QString());
    QStringList lockTexts;
    // Takes the place of the lock message and records its text, so the test can prove that it was
    // not shown.
    SetLockMessageFunc([&lockTexts](TLockMessageKind, const QString& Text) {
        lockTexts << Text;
        return false;
    });
    // A destructor does the restoring, so it also happens when an ASSERT ends the test early. It
    // is declared after lockTexts and therefore destroyed before it, which removes the hook while
    // the list it refers to still exists.
    struct Restore {
        int Edition;
        ~Restore()
        {
            SetLockMessageFunc(nullptr);
            TLK_EXEINFO.Edition = Edition;
        }
    } restore{edition};
    // Without the lock module no lock message could come at all, and an empty lockTexts would
    // prove nothing.
    ASSERT_TRUE(DMQB_LOCK);
    // A second login, U9 on PC9, with its own connection holds the slip menu A2_1 open. A store
    // whose entry passed its checks would run into this row.
    TLoginSession other(*Conn(), QStringLiteral("U9"), QStringLiteral("PC9"));
    other.Conn().ExecSQL(
        QStringLiteral("INSERT INTO QB_LOCKMENU (MENU_ID, COMPUTER_NM, USER_ID) VALUES ('A2_1', 'PC9', 'U9')"));
    TFMQBRCTANT s;
    int code = 0;
    Run(s, false, code, [&] {
        ASSERT_EQ(TantKeys::Focus(), s.edtCode);
        TantKeys::Type(QStringLiteral("12"));
        TantKeys::Key(Qt::Key_Return);
        TantKeys::Type(QStringLiteral("山田太郎"));
        s.edtClssCD->SetFocus();
        TantKeys::Process();
        TantKeys::Type(QStringLiteral("1"));
        TantKeys::Key(Qt::Key_Return);
        ASSERT_EQ(s.pnlClss->Caption(), QStringLiteral("営業部"));
        // The department was accepted a moment ago and disappears afterwards, link first and then
        // master row. The screen still shows 営業部, so only a fresh look at the database finds out.
        Exec(QStringLiteral("DELETE FROM QB_CLSSLINK WHERE CLSS_CD = 1"));
        Exec(QStringLiteral("DELETE FROM QB_CLSSMSTR WHERE CLSS_CD = 1"));
        // Moves off the department before F4, so that the store's own check has to find the
        // deleted department and bring the focus back.
        s.edtName->SetFocus();
        TantKeys::Process();
        Boxes.clear();
        PlainBoxes.clear();
        TantKeys::Key(Qt::Key_F4);
        TantKeys::Process();
        EXPECT_EQ(TantKeys::Focus(), s.edtClssCD);
        EXPECT_TRUE(lockTexts.isEmpty()) << lockTexts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(s.FEntry);
    });
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TANTMSTR WHERE TANTO_CD = 12")), 0);
}

// A new staff member's code follows the same rule when the field is left
// by a click: a code taken in another link group is emptied.
TEST_F(QBRCTANTTest, TakenCodeIsEmptiedWhenLeftByAClick)
{
    TFMQBRCTANT s;
    int code = 0;
    Run(s, false, code, [&] {
        ASSERT_EQ(TantKeys::Focus(), s.edtCode);
        TantKeys::Type(QStringLiteral("3"));
        // Leaving by a click empties the taken code but lets the focus go on to the name. With
        // Enter, in the simple input test, the focus stays on the code.
        s.edtName->setFocus(Qt::MouseFocusReason);
        TantKeys::Process();
        EXPECT_TRUE(s.edtCode->Text().isEmpty());
        EXPECT_EQ(TantKeys::Focus(), s.edtName);
    });
}

// F2 on the department code is "一覧": the department list opens on the
// code typed, a list left without a choice keeps that code, a choice puts
// the chosen one in.
TEST_F(QBRCTANTTest, F2OnTheDepartmentOpensTheListOnTheTypedCode)
{
    Exec(QStringLiteral("INSERT INTO QB_CLSSMSTR (CLSS_CD, CLSS_NM) VALUES (6, '総務部')"));
    Exec(QStringLiteral("INSERT INTO QB_CLSSLINK (LINK_CD, CLSS_CD) VALUES (2, 6)"));
    TFMQBRCTANT s;
    int code = 0;
    Run(s, false, code, [&] {
        TantKeys::Type(QStringLiteral("12"));
        TantKeys::Key(Qt::Key_Return);
        TantKeys::Type(QStringLiteral("山田太郎"));
        // Three Enters lead from name to reading, initial and department; the reading and the
        // initial may stay empty.
        for (int i = 0; i < 3; ++i)
            TantKeys::Key(Qt::Key_Return);
        ASSERT_EQ(TantKeys::Focus(), s.edtClssCD);
        EXPECT_EQ(s.btnF2->Caption().trimmed(), QStringLiteral("一覧"));
        EXPECT_TRUE(s.btnF2->isEnabled());
        TantKeys::Type(QStringLiteral("6"));
        // The list answered: once left without a choice, once with line 1.
        for (const QString& line : {QString(), QStringLiteral("1")}) {
            // Reset for each round: seen proves that the list really opened, and positioned keeps
            // the code it stood on before it was answered.
            int seen = 0, positioned = -1;
            // The poll has to be set up before F2 is pressed. The list is modal, so the key press
            // does not return until it closes, and this callback runs inside the list's event loop
            // to answer it.
            PollUntil(&s, [&] {
                auto* l = dynamic_cast<TFMQBWNCLSS*>(QApplication::activeModalWidget());
                // Not there yet or not active yet: the poll tries again, because a key sent too
                // early would not be handled by the list.
                if (!l || !l->isActiveWindow())
                    return false;
                ++seen;
                positioned = l->CurrentCode();
                if (line.isEmpty()) {
                    l->Close();
                } else {
                    l->edtNo->SetText(line);
                    TantKeys::Key(Qt::Key_Return, Qt::NoModifier, l->edtNo);
                }
                return true;
            });
            TantKeys::Key(Qt::Key_F2);
            TantKeys::Process();
            ASSERT_EQ(seen, 1) << "F2 opens the department list";
            // The window system of the tests gives the activation back
            // only when asked.
            ActivateShownWindow(&s);
            EXPECT_EQ(TantKeys::Focus(), s.edtClssCD);
            // The two outcomes look different on purpose: the typed 6 is left as typed, without
            // padding, whereas a chosen department is written as three digits together with its
            // name.
            if (line.isEmpty()) {
                EXPECT_EQ(positioned, 6) << "on the code typed";
                EXPECT_EQ(s.edtClssCD->Text().trimmed(), QStringLiteral("6")) << "the typed code stands";
            } else {
                EXPECT_EQ(s.edtClssCD->Text().trimmed(), QStringLiteral("001"));
                EXPECT_EQ(s.pnlClss->Caption(), QStringLiteral("営業部"));
            }
        }
        TantKeys::Key(Qt::Key_F4);
        TantKeys::Process();
        TantKeys::Key(Qt::Key_F10);
    });
    EXPECT_EQ(Int(QStringLiteral("SELECT CLSS_CD FROM QB_TANTMSTR WHERE TANTO_CD = 12")), 1);
}

// F1 leaves a field with the value it had when it was entered, whatever
// kind of edit it is: the postal code (a mask edit) as well as a plain one.
// The value put back is the one stored.
TEST_F(QBRCTANTTest, F1PutsBackTheValueTheFieldWasEnteredWith)
{
    WriteSystemIni(QStringLiteral("TFMQBRCTANT"), QStringLiteral("INPUT"), QStringLiteral("1"));
    Exec(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM, CLSS_CD, KYUSEI, ADDRESSNO)"
                        " VALUES (5, '佐藤', 1, '鈴木', '100-0001')"));
    for (int link : {-1, 2})
        Exec(QStringLiteral("INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (:L, 5)"), {link});
    // A screen exists only within one round of the loop, so the table holds functions that find
    // the widget in a given screen. Value is separate because the postal code is read through
    // Zip7() and the surname as plain text.
    struct TCase {
        const char* Name;
        std::function<QWidget*(TFMQBRCTANT&)> Field, Before;
        std::function<QString(TFMQBRCTANT&)> Value;
        const char* Typed;
        const char* Column;
        const char* Stored;
    };
    const TCase cases[] = {
        {"postal code", [](TFMQBRCTANT& S) -> QWidget* { return S.edtYubin; },
         [](TFMQBRCTANT& S) -> QWidget* { return S.ipdBirth; }, [](TFMQBRCTANT& S) { return S.edtYubin->Zip7(); },
         "2220003", "ADDRESSNO", "100-0001"},
        {"former surname", [](TFMQBRCTANT& S) -> QWidget* { return S.edtKyusei; },
         [](TFMQBRCTANT& S) -> QWidget* { return S.edtInitial; }, [](TFMQBRCTANT& S) { return S.edtKyusei->Text(); },
         "田中", "KYUSEI", "鈴木"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFMQBRCTANT s;
        int code = 0;
        Run(s, true, code, [&] {
            EditMemberAt(s, c.Field(s));
            if (HasFatalFailure())
                return;
            // The cast is unchecked, so Field of a new case has to return a widget derived from
            // TEdit. Selecting everything makes the typed value replace the old one.
            static_cast<TEdit*>(c.Field(s))->SelectAll();
            TantKeys::Type(QString::fromUtf8(c.Typed));
            // If the typing had no effect, the comparison after F1 would pass without testing
            // anything.
            ASSERT_NE(c.Value(s), QString::fromUtf8(c.Stored)) << "the field was changed";
            TantKeys::Key(Qt::Key_F1);
            TantKeys::Process();
            QWidget* const before = c.Before(s);
            // The birth date is made of several edits, so the focus is on one of its parts and not
            // on the date control itself.
            EXPECT_TRUE(TantKeys::Focus() == before || before->isAncestorOf(TantKeys::Focus())) << "F1 goes back a field";
            EXPECT_EQ(c.Value(s), QString::fromUtf8(c.Stored)) << "with the value from entry";
            TantKeys::Key(Qt::Key_F4);
            TantKeys::Process();
            EXPECT_FALSE(s.FEntry) << "stored";
        });
        // A column name cannot be a bound parameter, so it is put into the text; it comes from the
        // fixed table above.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT %1 FROM QB_TANTMSTR WHERE TANTO_CD = 5").arg(QLatin1String(c.Column)))
                      .toString(),
                  QString::fromUtf8(c.Stored));
    }
}

// A radio pair is a field like the others: a choice changed by a click,
// Space or an arrow is given back by F1, and the licence kind's edit is
// enabled again with "有". The choice put back is the one stored.
TEST_F(QBRCTANTTest, F1PutsBackTheChoiceOfARadioPair)
{
    WriteSystemIni(QStringLiteral("TFMQBRCTANT"), QStringLiteral("INPUT"), QStringLiteral("1"));
    Exec(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM, CLSS_CD, SEX, DRIVELICENSE, DRIVEKND)"
                        " VALUES (5, '佐藤', 1, 0, 0, '普通')"));
    for (int link : {-1, 2})
        Exec(QStringLiteral("INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (:L, 5)"), {link});
    enum class Change { Click, Space, Arrow };
    // Pointers to members name the buttons independently of a screen and are applied with s.*p
    // once the screen of the round exists. Stored is the button for value 0, and Before is the
    // field that F1 must reach.
    struct TPair {
        const char* Name;
        TssRadioButton* TFMQBRCTANT::* Stored;
        TssRadioButton* TFMQBRCTANT::* Other;
        TssEdit* TFMQBRCTANT::* Before;
        const char* Column;
    };
    const TPair pairs[] = {
        {"sex", &TFMQBRCTANT::rbMan, &TFMQBRCTANT::rbWoman, &TFMQBRCTANT::edtKyusei, "SEX"},
        {"licence", &TFMQBRCTANT::rbAri, &TFMQBRCTANT::rbNasi, &TFMQBRCTANT::edtKeitaiMail, "DRIVELICENSE"},
    };
    const std::pair<Change, const char*> changes[] = {
        {Change::Click, "click"}, {Change::Space, "Space"}, {Change::Arrow, "arrow"}};
    // Two pairs times three ways to change them, six runs, each with a new screen.
    for (const TPair& p : pairs)
        for (const auto& [change, how] : changes) {
            SCOPED_TRACE(std::string(p.Name) + " by " + how);
            // Both choices go back to 0 for each run, so a run that fails and stores the other
            // value does not make the following ones fail too.
            Exec(QStringLiteral("UPDATE QB_TANTMSTR SET SEX = 0, DRIVELICENSE = 0 WHERE TANTO_CD = 5"));
            TFMQBRCTANT s;
            int code = 0;
            Run(s, true, code, [&] {
                TssRadioButton* const stored = s.*p.Stored;
                TssRadioButton* const other = s.*p.Other;
                EditMemberAt(s, stored);
                if (HasFatalFailure())
                    return;
                switch (change) {
                case Change::Click:
                    QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(6, other->height() / 2));
                    break;
                case Change::Space:
                    // Here the focus moves inside the pair before anything changes. That must not
                    // count as entering a new field, or F1 would bring back the wrong moment.
                    other->setFocus();
                    TantKeys::Process();
                    ASSERT_EQ(TantKeys::Focus(), other);
                    TantKeys::Key(Qt::Key_Space);
                    break;
                case Change::Arrow:
                    TantKeys::Key(Qt::Key_Right);
                    break;
                }
                TantKeys::Process();
                ASSERT_TRUE(other->Checked()) << "the choice was changed";
                ASSERT_EQ(TantKeys::Focus(), other);
                // Applies to the licence pair alone. The later check that the kind is enabled
                // holds for both pairs, since the licence stays at 有 while the sex is changed.
                if (stored == s.rbAri) {
                    ASSERT_FALSE(s.edtLicense->isEnabled()) << "無 disables the kind";
                }
                TantKeys::Key(Qt::Key_F1);
                TantKeys::Process();
                EXPECT_EQ(TantKeys::Focus(), s.*p.Before) << "F1 goes back a field";
                EXPECT_TRUE(stored->Checked()) << "with the choice from entry";
                EXPECT_FALSE(other->Checked());
                EXPECT_TRUE(s.edtLicense->isEnabled()) << "the kind follows the choice put back";
                TantKeys::Key(Qt::Key_F4);
                TantKeys::Process();
                EXPECT_FALSE(s.FEntry) << "stored";
            });
            EXPECT_EQ(Int(QStringLiteral("SELECT %1 FROM QB_TANTMSTR WHERE TANTO_CD = 5").arg(QLatin1String(p.Column))), 0);
            // The licence kind was disabled for a while in the licence runs; its text must survive
            // that and be stored unchanged.
            EXPECT_EQ(Scalar(QStringLiteral("SELECT DRIVEKND FROM QB_TANTMSTR WHERE TANTO_CD = 5")).toString(),
                      QStringLiteral("普通"));
        }
}

// The input definition's note stands in the screens' message bar, in its
// two lines, without an icon.
TEST_F(QBRCTANTTest, TheInputDefinitionShowsItsNoteInAMessageBar)
{
    TFMAPTANTINFO d;
    TaaMessageBar* const bar = d.mesBar;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->parentWidget(), &d);
    // Splitting at the line feed checks that there are exactly two lines and that the break is
    // part of the text, not the result of wrapping.
    const QStringList lines = bar->MessageLabel()->text().split(QLatin1Char('\n'));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("簡易入力を選択すると｢氏名｣､｢ﾌﾘｶﾞﾅ｣､｢頭文字｣､"),
                                  QStringLiteral("｢所属部門｣のみの入力となります。")}));
    EXPECT_EQ(bar->ImageType(), TssMsgBarImageType::itNone);
    EXPECT_EQ(bar->BevelOuter(), TPanelBevel::bvLowered) << "the bar's sunken frame";
    EXPECT_EQ(bar->BevelInner(), TPanelBevel::bvLowered);
    // Measured with the label's own font, so the size checks follow whatever font the machine
    // supplies and do not rest on fixed pixel numbers.
    const QFontMetrics fm(bar->MessageLabel()->font());
    EXPECT_GE(bar->height(), 2 * fm.height()) << "both lines fit";
    for (const QString& line : lines)
        EXPECT_LE(fm.horizontalAdvance(line), bar->width()) << line.toStdString();
    // geometry() is relative to the parent, so the comparison needs the bar and these four
    // controls to lie in the same parent.
    const QRect place = bar->geometry();
    for (QWidget* w : {static_cast<QWidget*>(d.rbSimple), static_cast<QWidget*>(d.rbAll),
                       static_cast<QWidget*>(d.btnOK), static_cast<QWidget*>(d.btnCancel)})
        EXPECT_FALSE(place.intersects(w->geometry())) << w->objectName().toStdString();
    // findChildren also returns the label inside the bar, which does hold the text; testing the
    // parent leaves it out and looks at labels placed directly on the form.
    for (const QLabel* l : d.findChildren<QLabel*>())
        EXPECT_FALSE(l->parentWidget() == &d && l->text().contains(QStringLiteral("簡易入力を選択すると")))
            << "no plain label besides the bar";
}

// AgeText is static and takes both dates as yyyymmdd numbers, so these cases need neither a
// database nor the clock.
TEST(QBRCTANTAge, CompletedYearsAndNoneForFutureDates)
{
    EXPECT_EQ(TFMQBRCTANT::AgeText(19800401, 20261217), QStringLiteral("（ 46歳 ）"));
    // 2026 minus 1980 is 46, but the birthday on 18 December is one day after the given 17
    // December, so 45 years are completed. In the line above the birthday on 1 April has passed
    // and 46 stands.
    EXPECT_EQ(TFMQBRCTANT::AgeText(19801218, 20261217), QStringLiteral("（ 45歳 ）"));
    // 0 stands for no date and gives the form without a number, as does a birth date after the
    // given day.
    EXPECT_EQ(TFMQBRCTANT::AgeText(0, 20261217), QStringLiteral("（　　歳 ）"));
    EXPECT_EQ(TFMQBRCTANT::AgeText(20270101, 20261217), QStringLiteral("（　　歳 ）"));
    // The calendar difference: one born on 29 February has completed a year
    // on 28 February of a common year.
    EXPECT_EQ(TFMQBRCTANT::AgeText(20000229, 20270228), QStringLiteral("（ 27歳 ）"));
    // One day before 28 February the year is not complete: 27 less one is 26.
    EXPECT_EQ(TFMQBRCTANT::AgeText(20000229, 20270227), QStringLiteral("（ 26歳 ）"));
    // In a leap year 29 February itself exists and completes the year, giving 28.
    EXPECT_EQ(TFMQBRCTANT::AgeText(20000229, 20280229), QStringLiteral("（ 28歳 ）"));
}


// Enter through the birth date, as stored and emptied: every Enter takes one
// part on and the last leaves the date.
TEST_F(QBRCTANTTest, EnterLeavesTheBirthDate)
{
    WriteSystemIni(QStringLiteral("TFMQBRCTANT"), QStringLiteral("INPUT"), QStringLiteral("1"));
    Exec(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM, CLSS_CD, BIRTHDAY) VALUES (5, '佐藤', 1, 19800401)"));
    for (int link : {-1, 2})
        Exec(QStringLiteral("INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (:L, 5)"), {link});
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "emptied" : "stored");
        TFMQBRCTANT s;
        int code = 0;
        Run(s, true, code, [&] {
            TantKeys::Key(Qt::Key_Return, Qt::NoModifier, s.dbgTant);
            ASSERT_TRUE(s.FEntry);
            // Makes sure that the stored date was loaded, as otherwise both rounds would walk
            // through an empty one.
            ASSERT_TRUE(s.ipdBirth->isEntered());
            if (empty)
                s.ipdBirth->Clear();
            // The walk reports one step for each date control on the screen, and this screen has
            // one, the birth date. Stuck names the place where Enter no longer moved on, so it has
            // to be empty.
            const auto steps = WalkEnterThroughDates(&s);
            ASSERT_EQ(steps.size(), 1u);
            EXPECT_TRUE(steps.front().Stuck.isEmpty()) << steps.front().Stuck.toStdString();
        });
    }
}

// Tab or a click reaches the fields simple input leaves out; F1 and Enter
// there still step back and on, to the nearest field simple input visits.
TEST_F(QBRCTANTTest, SimpleInputStepsFromAFieldReachedByTab)
{
    TFMQBRCTANT s;
    int code = 0;
    Run(s, false, code, [&] {
        ASSERT_EQ(TantKeys::Focus(), s.edtCode);
        TantKeys::Type(QStringLiteral("12"));
        TantKeys::Key(Qt::Key_Return);
        TantKeys::Type(QStringLiteral("山田花子"));
        TantKeys::Key(Qt::Key_Return);
        TantKeys::Type(QStringLiteral("ﾔﾏﾀﾞﾊﾅｺ"));
        TantKeys::Key(Qt::Key_Return);
        ASSERT_EQ(TantKeys::Focus(), s.edtInitial);
        // At most four Tabs, so a changed tab order ends in the failed assertion below and not in
        // an endless loop.
        for (int i = 0; i < 4 && TantKeys::Focus() != s.rbMan; ++i)
            TantKeys::Key(Qt::Key_Tab);
        ASSERT_EQ(TantKeys::Focus(), s.rbMan) << "Tab leads to the sex";
        TantKeys::Key(Qt::Key_Right);
        TantKeys::Process();
        ASSERT_EQ(TantKeys::Focus(), s.rbWoman);
        ASSERT_TRUE(s.rbWoman->Checked());
        // The arrow moved the focus within the pair. F1 must leave the pair as a whole, skip the
        // former surname, which simple input does not visit, and undo the choice.
        TantKeys::Key(Qt::Key_F1);
        TantKeys::Process();
        EXPECT_EQ(TantKeys::Focus(), s.edtInitial) << "F1 goes back to the field before";
        EXPECT_TRUE(s.rbMan->Checked()) << "with the choice the sex had on entry";
        // The postal code is outside simple input as well. Enter there must not go to its full
        // input neighbour.
        s.edtYubin->setFocus();
        TantKeys::Process();
        TantKeys::Key(Qt::Key_Return);
        TantKeys::Process();
        EXPECT_EQ(TantKeys::Focus(), s.edtClssCD) << "Enter goes on to the next field simple input visits";
        TantKeys::Key(Qt::Key_F10);
    });
}

// A birth date typed only in part, or one that does not exist, is no date:
// leaving it puts back the date it had on entry, by Enter (the focus
// staying) or by Tab (the move going on), so the store never loses a stored
// birth date.
TEST_F(QBRCTANTTest, ABirthDateThatIsNoDateIsPutBack)
{
    WriteSystemIni(QStringLiteral("TFMQBRCTANT"), QStringLiteral("INPUT"), QStringLiteral("1"));
    Exec(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM, CLSS_CD, BIRTHDAY) VALUES (5, '佐藤', 1, 19800401)"));
    for (int link : {-1, 2})
        Exec(QStringLiteral("INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (:L, 5)"), {link});
    for (const bool partial : {true, false})
        for (const bool byEnter : {true, false}) {
            SCOPED_TRACE(std::string(partial ? "day emptied" : "2月30日") + (byEnter ? ", Enter" : ", Tab"));
            // Each of the four runs begins with the stored date again, so a date lost in one run
            // does not carry over.
            Exec(QStringLiteral("UPDATE QB_TANTMSTR SET BIRTHDAY = 19800401 WHERE TANTO_CD = 5"));
            TFMQBRCTANT s;
            int code = 0;
            Run(s, true, code, [&] {
                TantKeys::Key(Qt::Key_Return, Qt::NoModifier, s.dbgTant);
                ASSERT_TRUE(s.FEntry);
                s.ipdBirth->SetFocus();
                TantKeys::Process();
                // The day is the last part, so Enter or Tab from here leaves the whole date and
                // triggers the check.
                s.ipdBirth->DayEdit()->setFocus();
                TantKeys::Process();
                ASSERT_EQ(TantKeys::Focus(), s.ipdBirth->DayEdit());
                if (partial) {
                    // Year 1980 and month 4 remain, so the date is partly filled, not empty.
                    s.ipdBirth->DayEdit()->SetText(QString());
                } else {
                    // Together with the stored year this is 30 February 1980, with every part
                    // filled and still no date.
                    s.ipdBirth->MonthEdit()->SetText(QStringLiteral("2"));
                    s.ipdBirth->DayEdit()->SetText(QStringLiteral("30"));
                }
                TantKeys::Process();
                // These two together describe the state under test: something is entered, yet it
                // gives no date. A blank date would be a different case, a birth date removed on
                // purpose.
                ASSERT_FALSE(s.ipdBirth->IsBlank());
                ASSERT_EQ(s.ipdBirth->EnteredYmd(), 0);
                TantKeys::Key(byEnter ? Qt::Key_Return : Qt::Key_Tab);
                TantKeys::Process();
                EXPECT_EQ(s.ipdBirth->EnteredYmd(), 19800401) << "the date of entry is back";
                // The focus may be on any part of the date, hence the ancestor test besides the
                // direct comparison.
                QWidget* f = TantKeys::Focus();
                if (byEnter)
                    EXPECT_TRUE(f == s.ipdBirth || s.ipdBirth->isAncestorOf(f)) << "and the focus stays on it";
                else
                    EXPECT_FALSE(f == s.ipdBirth || s.ipdBirth->isAncestorOf(f)) << "and the focus goes on";
                EXPECT_FALSE(s.lblAge->Caption().trimmed().isEmpty()) << "with its age";
                TantKeys::Key(Qt::Key_F4);
                TantKeys::Process();
                EXPECT_FALSE(s.FEntry) << "stored";
            });
            EXPECT_EQ(Int(QStringLiteral("SELECT BIRTHDAY FROM QB_TANTMSTR WHERE TANTO_CD = 5")), 19800401);
        }
}

// The browsed staff member shows the department whenever its code resolves,
// a department stored with an empty name too; 999 and a deleted department
// show none. "修正" stores the department as shown.
TEST_F(QBRCTANTTest, TheDepartmentShownIsTheOneThatResolves)
{
    // Stored is the department in the staff row, Code and Panel are what the list must show for
    // it, and AfterStore is what the row holds after a store without any change.
    struct Case {
        const char* Name;
        int Stored;
        QString Code;
        QString Panel;
        int AfterStore;
    };
    // The second and third cases both show no name. The code tells them apart: 6 resolves, so 006
    // is shown and kept, while 7 has no master row, so nothing is shown and the store writes 999.
    const Case cases[] = {
        {"a named department", 1, QStringLiteral("001"), QStringLiteral("営業部"), 1},
        {"a department without a name", 6, QStringLiteral("006"), QString(), 6},
        {"a deleted department", 7, QString(), QString(), 999},
        {"no department", 999, QString(), QString(), 999},
    };
    Exec(QStringLiteral("INSERT INTO QB_CLSSMSTR (CLSS_CD, CLSS_NM) VALUES (6, '')"));
    for (int link : {-1, 2})
        Exec(QStringLiteral("INSERT INTO QB_CLSSLINK (LINK_CD, CLSS_CD) VALUES (:L, 6)"), {link});
    // The links of staff 5 are inserted once and serve all rounds; the loop below deletes and
    // inserts the staff row alone.
    for (int link : {-1, 2})
        Exec(QStringLiteral("INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (:L, 5)"), {link});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Exec(QStringLiteral("DELETE FROM QB_TANTMSTR WHERE TANTO_CD = 5"));
        Exec(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM, CLSS_CD) VALUES (5, '佐藤', :C)"), {c.Stored});
        TFMQBRCTANT s;
        int code = 0;
        Run(s, true, code, [&] {
            ASSERT_FALSE(s.FEntry);
            EXPECT_EQ(s.edtClssCD->Text(), c.Code);
            EXPECT_EQ(s.pnlClss->Caption(), c.Panel);
            TantKeys::Key(Qt::Key_Return, Qt::NoModifier, s.dbgTant);
            ASSERT_TRUE(s.FEntry);
            // Stores at once, with no field touched, so a change in the row comes from how the
            // department was shown.
            TantKeys::Key(Qt::Key_F4);
            TantKeys::Process();
            EXPECT_FALSE(s.FEntry);
            TantKeys::Key(Qt::Key_F10);
        });
        EXPECT_EQ(Int(QStringLiteral("SELECT CLSS_CD FROM QB_TANTMSTR WHERE TANTO_CD = 5")), c.AfterStore);
    }
}

// "ﾌｧｲﾙ切出" writes a title line, then one line per staff member of the
// user's link group (not 999999): six-digit code, name, three-digit
// department code (none for 999) and the department's name. With no staff
// member to list, the title line alone.
TEST_F(QBRCTANTTest, TheExportListsTheGroupsStaffAndNothingMoreWhenThereIsNone)
{
    struct Case {
        const char* Name;
        QList<std::tuple<int, QString, int>> Staff; // code, name, department
        QStringList Lines;
    };
    const QString title = QStringLiteral("担当者コード\t担当者名\t部門コード\t部門名");
    // The staff are given as 12, 5, 40 and expected as 5, 12, 40, so the file is in code order.
    // Staff 40 has a department without a master row: the file keeps 007 with an empty name,
    // unlike the screen, which shows none. For 999 both columns are empty.
    const Case cases[] = {
        {"three staff members",
         {{12, QStringLiteral("山田"), 1}, {5, QStringLiteral("佐藤"), 999}, {40, QStringLiteral("高橋"), 7},
          {999999, QStringLiteral("担当者なし"), 999}},
         {title, QStringLiteral("000005\t佐藤\t\t"), QStringLiteral("000012\t山田\t001\t営業部"),
          QStringLiteral("000040\t高橋\t007\t")}},
        {"no staff member", {{999999, QStringLiteral("担当者なし"), 999}}, {title}},
    };
    QTemporaryDir dir;
    QStringList refused;
    SetExportMessageFunc([&](const QString& Text, int) { refused << Text; });
    // The hooks refer to local variables of this test. The guard is declared after dir and
    // refused, so it removes the hooks before those are destroyed, also when an assertion ends the
    // test early.
    const auto reset = qScopeGuard([] {
        SetExportFileDialogFunc({});
        SetExportMessageFunc({});
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Staff 3 stays, linked to -1 alone, in both cases. Its absence from the expected lines
        // shows that the export follows the link group.
        Exec(QStringLiteral("DELETE FROM QB_TANTLINK WHERE TANTO_CD <> 3"));
        Exec(QStringLiteral("DELETE FROM QB_TANTMSTR WHERE TANTO_CD <> 3"));
        for (const auto& [cd, nm, clss] : c.Staff) {
            Exec(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM, CLSS_CD) VALUES (:C, :N, :K)"), {cd, nm, clss});
            // 999999 is linked to group 2 like the others, so it has to be left out because of its
            // code and not for lack of a link.
            for (int link : {-1, 2})
                Exec(QStringLiteral("INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (:L, :C)"), {link, cd});
        }
        const QString file = dir.filePath(QString::fromLatin1(c.Name) + QStringLiteral(".TXT"));
        // Answers the file dialog with a path in the temporary directory; a new file name for each
        // case keeps the first result from being read in the second.
        SetExportFileDialogFunc([&](const QString&, const QString&, QString& FileName) {
            FileName = file;
            return true;
        });
        TFMQBRCTANT s;
        int code = 0;
        Run(s, true, code, [&] {
            ASSERT_TRUE(s.btnTb5->isEnabled());
            s.btnTb5->Click();
            TantKeys::Process();
            TantKeys::Key(Qt::Key_F10);
        });
        EXPECT_EQ(refused, QStringList());
        QFile f(file);
        // Opened without text mode, so the line ends arrive as the bytes that were written and CR
        // LF can be checked.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QStringDecoder sjis("windows-31j");
        // The last line is ended by CR LF too, so the case without staff is the title followed by
        // a single line end.
        EXPECT_EQ(QString(sjis(f.readAll())), c.Lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }
}

} // namespace
