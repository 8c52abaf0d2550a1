// The hiding of partners: moves change only the working columns, the store
// writes the master and link flags of the moved partners in one
// transaction, the release mode shows partners again, the tabs and the
// search tab filter the left grid, and the conditions dialog stores the
// switch of its kind.
#include "masters/QBAPDspToku.h"
#include "support/LoginSession.h"
#include "masters/QBDSPTOKU.h"
#include "masters/QBMENUDspToku.h"

#include "PartnerListsTestFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "support/WidgetFixture.h"
#include "controls/ssEditBase.h"
#include "controls/ssMsgBar.h"
#include "core/TDMQB_LOCK.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include <QApplication>
#include <QImage>

#include <QTimer>
#include <algorithm>
#include <optional>

namespace {

// The server edition with another workstation's session holding the
// hiding screen; all put back when it goes.
struct HeldElsewhere {
    // The edition is saved by the initializer before the body overwrites it, and the lock module
    // is made after the switch. The lock row is written over the other session's own connection,
    // so for the screen under test the hold belongs to somebody else.
    explicit HeldElsewhere(const TFDConnection& Like) : Edition(TLK_EXEINFO.Edition)
    {
        TLK_EXEINFO.Edition = 4;
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DEMOENV"), QString());
        DMQB_LOCK = new TDMQB_LOCK(nullptr);
        Other.emplace(Like, QStringLiteral("U9"), QStringLiteral("PC9"));
        Other->Conn().ExecSQL(
            QStringLiteral("INSERT INTO QB_LOCKMENU (MENU_ID, COMPUTER_NM, USER_ID) VALUES ('DSPTOKUMN', 'PC9', 'U9')"));
    }
    // Goes the opposite way: the other session ends first, then the lock module, and the edition
    // comes back last. The global is set to null so that it does not keep pointing at a deleted
    // object.
    ~HeldElsewhere()
    {
        Other.reset();
        delete DMQB_LOCK;
        DMQB_LOCK = nullptr;
        TLK_EXEINFO.Edition = Edition;
    }
    int Edition;
    std::optional<TLoginSession> Other;
};

// Fixture with five ordinary customers and the sundry one. Their initials, the last argument of
// AddToku, fall on different tabs. Run drives a form while the call that opened it is still
// blocking.
class HidePartners : public PartnerListsDb {
protected:
    void SetUp() override
    {
        PartnerListsDb::SetUp();
        if (HasFatalFailure())
            return;
        AddToku(1, QStringLiteral("青木商店"), QStringLiteral("ｱｵ"));
        AddToku(2, QStringLiteral("加藤物産"), QStringLiteral("ｶﾄ"));
        AddToku(3, QStringLiteral("佐藤工業"), QStringLiteral("ｻﾄ"));
        // A digit initial and, in the next line, a blank one: they feed tabs 12 and 11 of the tab
        // test.
        AddToku(4, QStringLiteral("１２３商会"), QStringLiteral("12"));
        AddToku(5, QStringLiteral("空白"), QStringLiteral("  "));
        AddToku(999999, QStringLiteral("諸口"), QStringLiteral("ｼｮ"));
    }
    // Start calls the form's execute, which does not return until the form closes. User is
    // therefore queued beforehand and runs from the event loop that execute spins. A form still
    // visible afterwards is closed, so a step that stops early does not leave the test hanging.
    template <class F>
    void Run(F& Form, const std::function<void()>& User, const std::function<void()>& Start)
    {
        QTimer::singleShot(0, [&Form, User] {
            EXPECT_TRUE(WaitForWindowActive(&Form));
            User();
            if (Form.isVisible())
                Form.Close();
        });
        Start();
    }
    // Keeps the order of the rows, so the comparisons check sorting as well as membership.
    QList<int> Codes(const QList<TFMQBDSPTOKU::TRow>& Rows)
    {
        QList<int> out;
        for (const auto& r : Rows)
            out << r.Code;
        return out;
    }
    int Flag(const char* Table, int Code)
    {
        return Int(QStringLiteral("SELECT IS_DSP FROM %1 WHERE CSTM_CD = :C").arg(QLatin1String(Table)), {Code});
    }
};

TEST_F(HidePartners, MovedPartnersAreHiddenOnlyWhenStored)
{
    std::unique_ptr<TFMQBDSPTOKU> f(TFMWGPR_001::Create<TFMQBDSPTOKU>(nullptr));
    f->SetMenuString(QStringLiteral("H1_5"));
    Word key = 0;
    Run(
        *f,
        [&] {
            EXPECT_EQ(f->windowTitle(), QStringLiteral("非表示得意先の指定"));
            EXPECT_EQ(Codes(f->LeftRows), (QList<int>{1, 2, 3, 4, 5})) << "the sundry code is never shown";
            EXPECT_TRUE(f->RightRows.isEmpty());
            EXPECT_EQ(f->dbgLeft->Cells(2, 1), QStringLiteral("青木商店"));
            // ToggleSelect takes false for the left grid and a row index counted from 0: 0 and 2
            // pick partners 1 and 3.
            f->ToggleSelect(false, 0);
            f->ToggleSelect(false, 2);
            f->MoveToRight();
            EXPECT_EQ(Codes(f->LeftRows), (QList<int>{2, 4, 5}));
            EXPECT_EQ(Codes(f->RightRows), (QList<int>{1, 3}));
            // The move goes to IS_TMP_DSP of the link table, checked next; IS_DSP in the master
            // waits for the store.
            EXPECT_EQ(Flag("QB_TOKUMSTR", 1), 1) << "a move alone changes no stored flag";
            EXPECT_EQ(Int(QStringLiteral("SELECT IS_TMP_DSP FROM QB_TOKULINK WHERE CSTM_CD = 1")), 0);
            // Partner 3 goes back: it is stored in its present state.
            f->ToggleSelect(true, 1);
            f->MoveToLeft();
            EXPECT_EQ(Codes(f->RightRows), (QList<int>{1}));
            // The lists hold codes by direction. Partner 3 left the first one when it went back
            // and now stands in the other, so a code is not in both at once.
            EXPECT_EQ(f->FList_LtoR, QStringList{QStringLiteral("1")});
            EXPECT_EQ(f->FList_RtoL, QStringList{QStringLiteral("3")});
            f->FinishMoves();
        },
        [&] { key = f->execute(true, true); });
    // 13 is the answer for a stored change; the tests that store nothing get 0 from the same call.
    EXPECT_EQ(key, 13);
    EXPECT_EQ(Flag("QB_TOKUMSTR", 1), 0);
    EXPECT_EQ(Flag("QB_TOKULINK", 1), 0);
    EXPECT_EQ(Flag("QB_TOKUMSTR", 3), 1);
    EXPECT_EQ(Flag("QB_TOKULINK", 3), 1);
    EXPECT_EQ(Flag("QB_TOKUMSTR", 2), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO WHERE KND_PROC = 7 AND LOG_OTLN = '得意先'")), 1);
    EXPECT_FALSE(Conn()->InTransaction());
}

// The refresh of the pop-up menu puts the working columns back to the stored
// flags; what is stored afterwards leaves each partner's master and link
// flags agreeing, for a move made before the refresh and one made after.
TEST_F(HidePartners, ARefreshLeavesTheMasterAndLinkFlagsAgreeing)
{
    std::unique_ptr<TFMQBDSPTOKU> f(TFMWGPR_001::Create<TFMQBDSPTOKU>(nullptr));
    f->SetMenuString(QStringLiteral("H1_5"));
    Word key = 0;
    Run(
        *f,
        [&] {
            f->ToggleSelect(false, 0);
            f->MoveToRight();
            // A failed ASSERT leaves only this lambda. Run then closes the form, so execute still
            // returns and the test can end.
            ASSERT_EQ(Codes(f->RightRows), (QList<int>{1}));
            ASSERT_NE(f->mnuitmRefresh, nullptr);
            f->mnuitmRefresh->trigger();
            EXPECT_TRUE(f->RightRows.isEmpty()) << "the refresh shows the stored flags";
            EXPECT_EQ(Codes(f->LeftRows), (QList<int>{1, 2, 3, 4, 5}));
            f->ToggleSelect(false, 1);
            f->MoveToRight();
            EXPECT_EQ(Codes(f->RightRows), (QList<int>{2}));
            f->FinishMoves();
        },
        [&] { key = f->execute(true, true); });
    EXPECT_EQ(key, 13);
    // Partner 1 was moved before the refresh and stays shown, 2 was moved after it and is hidden,
    // 3 was not touched.
    const struct {
        int Code, Dsp;
    } cases[] = {{1, 1}, {2, 0}, {3, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(Flag("QB_TOKUMSTR", c.Code), c.Dsp) << "master of " << c.Code;
        EXPECT_EQ(Flag("QB_TOKULINK", c.Code), c.Dsp) << "link of " << c.Code;
    }
}

TEST_F(HidePartners, NothingMovedClosesWithoutWritingAndTheReleaseModeShowsAgain)
{
    {
        std::unique_ptr<TFMQBDSPTOKU> f(TFMWGPR_001::Create<TFMQBDSPTOKU>(nullptr));
        f->SetMenuString(QStringLiteral("H1_5"));
        Word key = 99;
        Run(*f, [&] { f->FinishMoves(); }, [&] { key = f->execute(true, true); });
        EXPECT_EQ(key, 0);
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO WHERE KND_PROC = 7")), 0);
        EXPECT_TRUE(Boxes.empty()) << "F4 with nothing moved asks nothing";
    }
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET IS_DSP = 0 WHERE CSTM_CD IN (2, 3)"));
    Exec(QStringLiteral("UPDATE QB_TOKULINK SET IS_DSP = 0 WHERE CSTM_CD IN (2, 3)"));
    std::unique_ptr<TFMQBDSPTOKU> f(TFMWGPR_001::Create<TFMQBDSPTOKU>(nullptr));
    f->SetMenuString(QStringLiteral("H1_5"));
    Run(
        *f,
        [&] {
            EXPECT_EQ(f->windowTitle(), QStringLiteral("非表示得意先の指定解除"));
            EXPECT_EQ(Codes(f->LeftRows), (QList<int>{2, 3})) << "the left side holds the hidden partners";
            // Index 1 of the left grid is partner 3 here, because this mode lists only 2 and 3.
            // Moving to the right now means showing again.
            f->ToggleSelect(false, 1);
            f->MoveToRight();
            // The answer must be in place before Leave, which asks whether to update while moves
            // are pending; Yes stores them.
            Answer = dmrYes;
            f->Leave();
        },
        [&] { f->execute(true, false); });
    EXPECT_EQ(Flag("QB_TOKUMSTR", 3), 1);
    EXPECT_EQ(Flag("QB_TOKULINK", 3), 1);
    EXPECT_EQ(Flag("QB_TOKUMSTR", 2), 0);
    ASSERT_FALSE(Boxes.empty());
    EXPECT_EQ(Boxes.back().Text, QStringLiteral("更新しますか？"));
}

// A store that fails keeps the screen and its moves, for F4 to try again or
// F10 to drop them; nothing is written meanwhile.
TEST_F(HidePartners, AFailedStoreKeepsTheScreenAndItsMoves)
{
    // Hiding writes IS_DSP = 0, which this constraint forbids, so the store is refused by the
    // database itself.
    Exec(QStringLiteral("ALTER TABLE QB_TOKUMSTR ADD CONSTRAINT CK_TOKU_DSP_TEST CHECK (IS_DSP <> 0)"));
    std::unique_ptr<TFMQBDSPTOKU> f(TFMWGPR_001::Create<TFMQBDSPTOKU>(nullptr));
    f->SetMenuString(QStringLiteral("H1_5"));
    Word key = 99;
    Run(
        *f,
        [&] {
            f->ToggleSelect(false, 0);
            f->MoveToRight();
            f->FinishMoves();
            EXPECT_EQ(f->FList_LtoR, QStringList{QStringLiteral("1")});
            EXPECT_FALSE(Boxes.empty() && PlainBoxes.isEmpty()) << "the failure is told";
            // Yes tries the store again, which fails again and leaves the form open for the second
            // Leave below.
            Answer = dmrYes;
            f->Leave();
            // F10 answered No drops the moves and closes.
            Answer = dmrNo;
            f->Leave();
        },
        [&] { key = f->execute(true, true); });
    EXPECT_EQ(key, 0) << "no failed store closes the screen as stored";
    EXPECT_EQ(Flag("QB_TOKUMSTR", 1), 1);
    EXPECT_EQ(Flag("QB_TOKULINK", 1), 1);
    // A failed store has to end its own transaction too, or later work on this connection would
    // run inside it.
    EXPECT_FALSE(Conn()->InTransaction());
}

// Another computer holds the screen: read-only, the spade and its reason
// in place of the guide line. Widened, the two grids share the width beside
// the move buttons and each title is as wide as its grid.
TEST_F(HidePartners, AnotherComputersHoldShowsTheSpadeAndTheGridsShareTheWidth)
{
    // Another workstation's session holds the setting.
    HeldElsewhere held(*Conn());
    TLoginSession& other = *held.Other;
    std::unique_ptr<TFMQBDSPTOKU> f(TFMWGPR_001::Create<TFMQBDSPTOKU>(nullptr));
    f->SetMenuString(QStringLiteral("H1_5"));
    Run(
        *f,
        [&] {
            EXPECT_TRUE(f->ReadOnly());
            EXPECT_TRUE(f->msgBar->isVisible());
            EXPECT_EQ(f->msgBar->Caption(), QStringLiteral("他のクライアントで当機能を利用しているため、設定を変更できません。"));
            EXPECT_EQ(f->msgBar->ImageType(), TssMsgBarImageType::itSpade);
            for (int w : {900, 1120}) {
                SCOPED_TRACE(w);
                f->resize(w, f->height());
                // The layout follows the new size through events, which have to be handled before
                // the widths are measured.
                QApplication::processEvents();
                const int cw = f->ClientWidth();
                EXPECT_EQ(f->dbgLeft->width(), f->dbgRight->width());
                // QRect's right() is x + width - 1, hence the + 1. With a client width of 900 and
                // 8 free at both sides, 884 are left; less the strip of 82 that makes 401 for each
                // grid. The right half is then 401 + 82 = 483 = (900 - 16 + 82) / 2.
                EXPECT_EQ(f->dbgRight->geometry().right() + 1, cw - 8);
                // The right half: the move buttons' strip and the right grid.
                EXPECT_EQ(cw - 8 - (f->dbgLeft->geometry().right() + 1), (cw - 16 + 82) / 2);
                EXPECT_GT(f->btnToRight->x(), f->dbgLeft->geometry().right());
                EXPECT_LT(f->btnToRight->geometry().right(), f->dbgRight->x());
                EXPECT_EQ(f->pnlTitleL->width(), f->dbgLeft->width());
                EXPECT_EQ(f->pnlTitleR->width(), f->dbgRight->width());
            }
            EXPECT_TRUE(f->btnF4->Caption().isEmpty());
            // The other workstation leaves; a refresh makes the screen
            // editable again, with its guide line and F4 back.
            other.Conn().ExecSQL(QStringLiteral("DELETE FROM QB_LOCKMENU WHERE COMPUTER_NM = 'PC9'"));
            ASSERT_TRUE(f->mnuitmRefresh);
            // The refresh looks at the hold again: the row of PC9 is deleted by now, so the screen
            // turns editable without being opened anew.
            f->mnuitmRefresh->trigger();
            EXPECT_FALSE(f->ReadOnly());
            EXPECT_FALSE(f->msgBar->isVisible());
            EXPECT_EQ(f->btnF4->Caption(), QStringLiteral("移動終了"));
            EXPECT_TRUE(f->btnF4->Enabled());
            EXPECT_TRUE(f->btnToRight->Enabled());
        },
        [&] { f->execute(true, true); });
}

TEST_F(HidePartners, AReadOnlyScreenSortsItsRightGridByTheColumnAloneAndWritesNothing)
{
    HeldElsewhere held(*Conn());
    TLoginSession& other = *held.Other;
    // The holding workstation has moved partner 3, then partner 1.
    other.Conn().ExecSQL(QStringLiteral("UPDATE QB_TOKULINK SET IS_TMP_DSP = 0, TMP_CHG_ORDER = 1 WHERE CSTM_CD = 3"));
    // TMP_CHG_ORDER gives partner 3 the place 1 and partner 1 the place 2, the reverse of their
    // codes, so the two orders can be told apart.
    other.Conn().ExecSQL(QStringLiteral("UPDATE QB_TOKULINK SET IS_TMP_DSP = 0, TMP_CHG_ORDER = 2 WHERE CSTM_CD = 1"));
    std::unique_ptr<TFMQBDSPTOKU> f(TFMWGPR_001::Create<TFMQBDSPTOKU>(nullptr));
    f->SetMenuString(QStringLiteral("H1_5"));
    Run(
        *f,
        [&] {
            ASSERT_TRUE(f->ReadOnly());
            EXPECT_EQ(Codes(f->RightRows), (QList<int>{3, 1})) << "in the order of the moves";
            // True is the right grid, column 1 the initial: ｱｵ before ｻﾄ gives 1, 3. The same
            // column a second time turns the direction.
            f->SortByColumn(true, 1);
            EXPECT_EQ(Codes(f->RightRows), (QList<int>{1, 3})) << "by the initial alone";
            f->SortByColumn(true, 1);
            EXPECT_EQ(Codes(f->RightRows), (QList<int>{3, 1}));
        },
        [&] { f->execute(true, true); });
    // A sort that renumbered the moves would alter this shared column under the workstation that
    // holds the screen.
    EXPECT_EQ(Int(QStringLiteral("SELECT TMP_CHG_ORDER FROM QB_TOKULINK WHERE CSTM_CD = 1")), 2)
        << "the holding workstation's move order is left as it was";
}

TEST_F(HidePartners, TabsAndTheSearchTabFilterTheLeftGrid)
{
    std::unique_ptr<TFMQBDSPTOKU> f(TFMWGPR_001::Create<TFMQBDSPTOKU>(nullptr));
    f->SetMenuString(QStringLiteral("H1_5"));
    Run(
        *f,
        [&] {
            // Tabs 1 to 3 take the initials ｱ, ｶ and ｻ, 11 the blank one, 12 the digits. Index 13
            // is the search tab; with no condition set it lists the five partners.
            const struct {
                int Tab;
                QList<int> Codes;
            } cases[] = {{1, {1}}, {2, {2}}, {3, {3}}, {11, {5}}, {12, {4}}, {13, {1, 2, 3, 4, 5}}};
            for (const auto& c : cases) {
                f->ChangeTab(c.Tab);
                EXPECT_EQ(Codes(f->LeftRows), c.Codes) << "tab " << c.Tab;
            }
            TFMQBDSPTOKU::TSearchRec s;
            // 藤 stands inside the names 加藤物産 and 佐藤工業, so a match at the start of the name would
            // not be enough.
            s.AP_Name = QStringLiteral("藤");
            f->SetLK_APRecord(s);
            f->ChangeTab(13);
            EXPECT_EQ(Codes(f->LeftRows), (QList<int>{2, 3}));
            // The record counts tabs from 1, so index 13 is kept as 14.
            EXPECT_EQ(f->LK_APRecord().AP_TAB, 14);
            // Taken as a wildcard it would match the five names; taken as a character it matches
            // none of them.
            s.AP_Name = QStringLiteral("%");
            f->SetLK_APRecord(s);
            f->ChangeTab(13);
            EXPECT_TRUE(f->LeftRows.isEmpty()) << "a typed % is a character, not a wildcard";
            // Tab 0 is not bound by the search record, so the five partners are back. The first
            // sort call is ascending, the second descending: ｻ, ｶ, ｱ, then digits, then blanks.
            f->ChangeTab(0);
            f->SortByColumn(false, 1);
            f->SortByColumn(false, 1);
            EXPECT_EQ(Codes(f->LeftRows), (QList<int>{3, 2, 1, 4, 5})) << "initial, descending";
        },
        [&] { f->execute(true, true); });
}

TEST_F(HidePartners, TheConditionsDialogStoresTheSwitchOfItsKind)
{
    std::unique_ptr<TFMAPDspToku> d(new TFMAPDspToku(nullptr));
    d->SetMenuString(QStringLiteral("H2_3"));
    Word key = 0;
    Run(
        *d,
        [&] {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("非表示仕入先の取扱いの設定"));
            EXPECT_TRUE(d->rabAlso->Checked());
            d->rabListOnly->SetChecked(true);
            d->btnOk->Click();
        },
        [&] { key = d->Execute(dmkSire); });
    EXPECT_EQ(key, 13);
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_DSP_SIRE_GEPO FROM QB_CTRLINFO")), 1);
    // The customers' switch is a column of its own and stays at 0 when the dialog runs for
    // dmkSire.
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_DSP_TOKU_GEPO FROM QB_CTRLINFO")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO")), 1);
}

// A store that fails says why and keeps the dialog with the user's choice;
// it never answers as stored.
TEST_F(HidePartners, TheConditionsDialogStaysOpenWhenItsStoreFails)
{
    Exec(QStringLiteral("CREATE EXCEPTION E_DSPTOKU_TEST 'switch refused'"));
    // The trigger raises the exception before an update of QB_CTRLINFO, so the store fails with a
    // text that the test can recognise in the message box.
    Exec(QStringLiteral("CREATE TRIGGER T_DSPTOKU_TEST FOR QB_CTRLINFO BEFORE UPDATE AS BEGIN EXCEPTION E_DSPTOKU_TEST; END"));
    std::unique_ptr<TFMAPDspToku> d(new TFMAPDspToku(nullptr));
    d->SetMenuString(QStringLiteral("H2_3"));
    Word key = 0;
    Run(
        *d,
        [&] {
            d->rabListOnly->SetChecked(true);
            d->btnOk->Click();
            EXPECT_EQ(d->ModalResult(), mrNone) << "a failed store keeps the dialog";
            EXPECT_TRUE(d->isVisible());
            EXPECT_TRUE(d->rabListOnly->Checked());
            EXPECT_TRUE(PlainBoxes.join(QLatin1Char('|')).contains(QStringLiteral("switch refused")))
                << PlainBoxes.join(QLatin1Char('|')).toStdString();
            d->btnCancel->Click();
        },
        [&] { key = d->Execute(dmkSire); });
    EXPECT_EQ(key, 3);
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_DSP_SIRE_GEPO FROM QB_CTRLINFO")), 0);
}

TEST_F(HidePartners, TheMenuLeavesWithZeroAndIgnoresAnEmptyNumber)
{
    std::unique_ptr<TFMMENUDspToku> m(TFMWGPR_001::Create<TFMMENUDspToku>(nullptr));
    Word key = 0;
    Run(
        *m,
        [&] {
            EXPECT_EQ(m->windowTitle(), QStringLiteral("得意先の非表示設定"));
            // An empty box must not be read as 0, which is the number for leaving the menu.
            m->edtNo->SetText(QString());
            m->EnterNumber();
            EXPECT_TRUE(m->isVisible());
            m->edtNo->SetText(QStringLiteral("0"));
            m->EnterNumber();
        },
        [&] { key = m->Execute(dmkToku); });
    EXPECT_EQ(key, 121);
}

// The menu's number row: the heart picture before the guide, and the
// number box's panel in the active-edit colour while the box has the focus.
TEST_F(HidePartners, TheMenusNumberBoxTakesTheActiveEditColour)
{
    TssUIConfig* ui = TssUIConfig::GetInstance();
    // The configuration object is shared by the whole process, so its colour is kept here and put
    // back after the form has closed.
    const TColor kept = ui->ActiveEditBackColor();
    ui->SetActiveEditBackColor(TColor(0x00336699));
    std::unique_ptr<TFMMENUDspToku> m(TFMWGPR_001::Create<TFMMENUDspToku>(nullptr));
    Run(
        *m,
        [&] {
            ASSERT_NE(m->imgHeart, nullptr);
            EXPECT_LT(m->imgHeart->geometry().right(), m->lblGuide->geometry().left());
            m->edtNo->SetFocus();
            QApplication::processEvents();
            // A TColor holds its bytes as blue, green, red: 0x336699 is red 99, green 66, blue 33,
            // which a style sheet writes as #996633.
            EXPECT_TRUE(m->pnlNo->styleSheet().contains(QStringLiteral("#996633"))) << m->pnlNo->styleSheet().toStdString();
            m->btnMenu1->setFocus();
            QApplication::processEvents();
            EXPECT_TRUE(m->pnlNo->styleSheet().isEmpty());
            m->btnF10->Click();
        },
        [&] { m->Execute(dmkToku); });
    ui->SetActiveEditBackColor(kept);
}

// The title over each grid is painted, not only styled: the side holding the
// partners shown reads white on dark blue, the other black on yellow, in
// either mode.
TEST_F(HidePartners, TheGridTitlesPaintTheirTextInTheirOwnColours)
{
    // The fill and the ink nearest to the caption colour, inside the bevels.
    struct Look {
        QRgb Fill;
        int Ink; // the lightest grey level on blue, the darkest on yellow
    };
    // Measures what the panel really paints. The fill is sampled 4 pixels from the right edge at
    // half height, beside the caption; the mask drops the alpha byte so that the result compares
    // with plain RGB values.
    auto look = [](QWidget* w, bool onBlue) {
        const QImage img = w->grab().toImage();
        Look l{img.pixel(img.width() - 4, img.height() / 2) & 0xFFFFFF, onBlue ? 0 : 255};
        // Three pixels at each side are left out, where the light and dark lines of the bevel
        // could pass for ink.
        for (int y = 3; y < img.height() - 3; ++y)
            for (int x = 3; x < img.width() - 3; ++x) {
                const QRgb p = img.pixel(x, y);
                // The smallest channel is high only near white: the blue 004D99 gives 0, white
                // 255. The largest is low only near black: yellow gives 255, black 0. So neither
                // fill can pass for the ink of its caption.
                const int grey = std::min({qRed(p), qGreen(p), qBlue(p)});
                const int dark = std::max({qRed(p), qGreen(p), qBlue(p)});
                l.Ink = onBlue ? std::max(l.Ink, grey) : std::min(l.Ink, dark);
            }
        return l;
    };
    struct Case {
        bool FromDsp;
        bool LeftBlue;
    };
    // True is the hiding mode, with the shown partners on the left. In the release mode they are
    // on the right, so the blue title changes sides.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.FromDsp);
        std::unique_ptr<TFMQBDSPTOKU> f(TFMWGPR_001::Create<TFMQBDSPTOKU>(nullptr));
        f->SetMenuString(QStringLiteral("H1_5"));
        Run(
            *f,
            [&] {
                for (auto [p, isBlue] : {std::pair{f->pnlTitleL, c.LeftBlue}, std::pair{f->pnlTitleR, !c.LeftBlue}}) {
                    SCOPED_TRACE(isBlue);
                    const Look l = look(p, isBlue);
                    EXPECT_EQ(l.Fill, isBlue ? QRgb(0x004D99) : QRgb(0xFFFF00));
                    if (isBlue)
                        EXPECT_GT(l.Ink, 200) << "the caption is white";
                    else
                        EXPECT_LT(l.Ink, 60) << "the caption is black";
                }
            },
            [&] { f->execute(true, c.FromDsp); });
    }
}

} // namespace
