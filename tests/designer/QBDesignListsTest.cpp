// The designer's lists: the display settings of a kind (order, moves, the
// checks of OK and what it stores), the layout list with its tabs, rename
// button, display settings and maker mode switch, and the item list.
#include "designer/QBDMDesignForm.h"
#include "designer/DesignerDbFixture.h"
#include "designer/QBDesignPlainLayouts.h"
#include "designer/QBDspLayoutForm.h"
#include "designer/QBSLDesignForm.h"
#include "designer/QBSLDesignFormControls.h"

#include "controls/ssButtons.h"
#include "controls/ssMsgBar.h"
#include "controls/ssStringGrid.h"
#include "shell/QBDBErrors.h"
#include "core/TDMQB_LOCK.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "support/LoginSession.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QListWidget>
#include <QTabBar>
#include <QTest>
#include <memory>

namespace designlists {

using TList = TFMQBDspLayoutForm::TDspLayoutList;

// Entries 1..n, the ones in Selected marked.
TList DspEntries(int N, std::initializer_list<int> Selected)
{
    TList l;
    for (int i = 1; i <= N; ++i) {
        TFMQBDspLayoutForm::TDspLayoutRec r;
        r.LAYOUT_SEQ = i;
        // LAYOUT_SEQ doubles as the starting position, so after a move the numbers themselves show
        // where each entry came from. DspEntries(5, {2, 4}) reads 1 2* 3 4* 5 in the notation of
        // DspOrder.
        r.Selected = std::find(Selected.begin(), Selected.end(), i) != Selected.end();
        l.push_back(r);
    }
    return l;
}

// Writes a list as one line, the sequence numbers in list order with a star on the marked ones, so
// that a single string comparison covers both the order and the selection. An empty list gives an
// empty string.
QString DspOrder(const TList& L)
{
    QStringList s;
    for (const auto& r : L)
        s << QString::number(r.LAYOUT_SEQ) + (r.Selected ? QStringLiteral("*") : QString());
    return s.join(QLatin1Char(' '));
}

// Re-declares Key with the public access of a struct, so that tests built on the database fixture
// can send keys without deriving from WidgetFixture as well.
struct ListKeys : WidgetFixture {
    using WidgetFixture::Key;
};

// Sends a real press and release through the widget's own event handling, then lets posted events
// run, so that the next line of a test sees the finished result of the click.
void ListClick(QWidget* W)
{
    QTest::mouseClick(W, Qt::LeftButton);
    QApplication::processEvents();
}

// Leaves exactly the given rows marked. Rows count from 0 and must exist, because item() gives
// null past the end and the result is used at once. Several rows stay marked together only in a
// list that allows multiple selection.
void ListSelectOnly(QListWidget* L, std::initializer_list<int> Rows)
{
    L->clearSelection();
    for (int r : Rows)
        L->item(r)->setSelected(true);
}

} // namespace designlists

using namespace designlists;

// The move functions are static and work on plain lists, so their rules are checked here without a
// window or a database. The dialog tests below then rely on the same rules when they click the
// buttons.
TEST(DspLayoutMoves, OrderAndMoveButtonsOnTheSelection)
{
    // Worked cases: up with 3 and 5 marked swaps 3 with 2 and then 5 with 4, giving 1 3* 2 5* 4.
    // Moving 2 and 3 of five to the right empties index 1, where 4 now stands and gets the mark.
    // Moving the last of three leaves no entry at index 2, so the new last one, 2, is marked.
    // Moved entries join the end of the right list and lose their mark, while those already there
    // keep theirs.
    const struct {
        const char* Name;
        // Each operation gets both lists so that one table can hold moves within a list and moves
        // between two. The moves within a list ignore the second one, which is expected to stay
        // empty.
        std::function<void(TList&, TList&)> Op;
        TList Left, Right;
        const char *ExpectLeft, *ExpectRight;
    } cases[] = {
        {"to the top, in their order", [](TList& L, TList&) { TFMQBDspLayoutForm::MoveTop(L); }, DspEntries(5, {2, 4}), {},
         "2* 4* 1 3 5", ""},
        {"to the end", [](TList& L, TList&) { TFMQBDspLayoutForm::MoveLast(L); }, DspEntries(5, {1, 3}), {}, "2 4 5 1* 3*", ""},
        {"up with the first two selected: nothing moves", [](TList& L, TList&) { TFMQBDspLayoutForm::MoveUp(L); },
         DspEntries(4, {1, 2}), {}, "1* 2* 3 4", ""},
        {"up", [](TList& L, TList&) { TFMQBDspLayoutForm::MoveUp(L); }, DspEntries(5, {3, 5}), {}, "1 3* 2 5* 4", ""},
        {"down with the last selected: it stays", [](TList& L, TList&) { TFMQBDspLayoutForm::MoveDown(L); },
         DspEntries(4, {2, 4}), {}, "1 3 2* 4*", ""},
        {"> selects the entry at the first removed place",
         [](TList& L, TList& R) { TFMQBDspLayoutForm::MoveSelected(L, R); }, DspEntries(5, {2, 3}), {}, "1 4* 5", "2 3"},
        {"> of the last entries selects the new last",
         [](TList& L, TList& R) { TFMQBDspLayoutForm::MoveSelected(L, R); }, DspEntries(3, {3}), DspEntries(1, {}), "1 2*",
         "1 3"},
        {">>", [](TList& L, TList& R) { TFMQBDspLayoutForm::MoveAll(L, R); }, DspEntries(2, {1}), DspEntries(1, {1}), "", "1* 1 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The operations change the lists in place and the table is const, so each case works on
        // copies.
        TList l = c.Left, r = c.Right;
        c.Op(l, r);
        EXPECT_EQ(DspOrder(l), QLatin1String(c.ExpectLeft));
        EXPECT_EQ(DspOrder(r), QLatin1String(c.ExpectRight));
    }
}

// Fixture for the list windows: it adds two company layouts to the database of its base and offers
// helpers that turn table rows and list widgets into comparable text. The windows are driven
// through static hooks that run in place of the modal loop, which TearDown has to take out again.
class DesignLists : public DesignerDb {
protected:
    void SetUp() override
    {
        DesignerDb::SetUp();
        // A fatal failure in the base leaves just that function, so it has to be asked for here;
        // otherwise the statements below would run on a database that was not set up.
        if (HasFatalFailure())
            return;
        // Beside the maker's delivery forms 1, 2, 3: two of the company's
        // own, one of them put aside.
        AddLayout(701, QStringLiteral("自作Ａ"), 1, 4);
        // IS_AVAILABLE 0 is what puts this layout into the right-hand list of the display settings
        // and keeps it out of the layout list.
        AddLayout(702, QStringLiteral("自作Ｂ"), 0, 1);
        // The style row with key 0 names the normal delivery form. Making it layout 1 is what lets
        // the tests provoke the refusal for the normal form with a known name.
        Exec(QStringLiteral("UPDATE QB_DVSTYLE SET LAYOUT_SEQ = 1 WHERE DENPYO_SEQ = 0"));
    }
    void TearDown() override
    {
        // A test that stopped halfway may leave a window showing, which could take the focus or
        // the events of the next test.
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        // The hooks are static and outlive the test, while their lambdas hold references to its
        // local variables. Left in place, they would be called with dangling references by the
        // next test that opens a window.
        TFMQBDspLayoutForm::SetShowModalFunc(nullptr);
        TFMQBSLDesignForm::SetShowModalFunc(nullptr);
        TFMQBSLDesignForm::SetDspSettingFunc(nullptr);
        // The setting and the edition below are shared by the whole test program, so tests that
        // change them need them put back here whichever way they end.
        WriteSystemIni(QStringLiteral("FMQBSLDesignForm"), QStringLiteral("VRM_Mode"), QString());
        TLK_EXEINFO.Edition = 2;
        DesignerDb::TearDown();
    }
    // Stores a company layout without any XML, which is enough for windows that list layouts but
    // do not open them. The values are bound in the order of the placeholders (number, kind, name,
    // available, order), which differs from the order of the parameters.
    void AddLayout(int Seq, const QString& Name, int Available, int Order, int Kind = 1)
    {
        Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, IS_CSTM_FORM, IS_AVAILABLE, DSP_ORDER)"
                            " VALUES (:S, :K, :N, 1, :A, :O)"),
             {Seq, Kind, Name, Available, Order});
    }
    // One entry a delivery layout, as number:available:order, for example 701:1:3 for layout 701
    // in use at third place. Sorting by number instead of display order keeps each layout at a
    // fixed place in the string, so a difference points to the layout that changed.
    QString Kind1()
    {
        return Column(QStringLiteral("SELECT LAYOUT_SEQ || ':' || IS_AVAILABLE || ':' || DSP_ORDER FROM QB_PRLAYOUT"
                                     " WHERE KND_LAYOUT = 1 AND LAYOUT_SEQ > 0 ORDER BY LAYOUT_SEQ"))
            .join(QLatin1Char(' '));
    }
    static QStringList Items(QListWidget* L)
    {
        QStringList s;
        for (int i = 0; i < L->count(); ++i)
            s << L->item(i)->text();
        return s;
    }

};

// OK refuses an empty list, a layout a customer chose (before the normal
// form check) and the normal form; what it stores is gapless.
TEST_F(DesignLists, DisplaySettingsCheckAndStoreTheOrder)
{
    // This customer's delivery form is 701, which makes 自作Ａ a layout that may not be put aside.
    Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, DLV_LAYOUT_SEQ) VALUES (501, '設計商店', 701)"));
    const QString before = Kind1();
    // Counted before the dialog so that the end of the test can show that the three refused
    // attempts logged nothing and the accepted one a single row.
    const int logs = Int(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO"));
    QStringList boxes;
    // The hook gets the filled dialog and plays the user from start to end in one go. A refused OK
    // leaves the dialog usable, so the steps build on the lists as the previous step left them.
    TFMQBDspLayoutForm::SetShowModalFunc([&](TFMQBDspLayoutForm* D) {
        EXPECT_EQ(Items(D->lstLeft), (QStringList{QStringLiteral("納品書 5行（専用用紙）"), QStringLiteral("納品書 8行（専用用紙）"),
                                                  QStringLiteral("納品書 10行（白紙）"), QStringLiteral("自作Ａ")}));
        EXPECT_EQ(Items(D->lstRight), QStringList{QStringLiteral("自作Ｂ")});
        // Everything aside: nothing to offer.
        ListClick(D->btnAllToRight);
        ListClick(D->btnOK);
        // Joined with a bar so that a step giving two messages would show up as one odd entry
        // instead of shifting the later ones.
        boxes << Messages.join(QLatin1Char('|'));
        Messages.clear();
        // A refused OK sets no result; 0 here means that the dialog would have stayed open.
        EXPECT_EQ(D->wRet, 0);
        // Back (自作Ｂ first), then the normal form and the customer's
        // layout aside: the customer's check speaks first.
        ListClick(D->btnAllToLeft);
        // 自作Ｂ was already on the right when the others were moved behind it, so moving everything
        // back puts it first: 自作Ｂ, 1, 2, 3, 自作Ａ.
        EXPECT_EQ(Items(D->lstLeft).first(), QStringLiteral("自作Ｂ"));
        // Row 1 is the normal form and row 4 is 自作Ａ, so both refusals apply at once and the
        // message shows which check runs first.
        ListSelectOnly(D->lstLeft, {1, 4});
        ListClick(D->btnToRight);
        EXPECT_EQ(Items(D->lstRight), (QStringList{QStringLiteral("納品書 5行（専用用紙）"), QStringLiteral("自作Ａ")}));
        ListClick(D->btnOK);
        boxes << Messages.join(QLatin1Char('|'));
        Messages.clear();
        // The customer's layout back: the normal form speaks.
        ListSelectOnly(D->lstRight, {1});
        ListClick(D->btnToLeft);
        ListClick(D->btnOK);
        boxes << Messages.join(QLatin1Char('|'));
        Messages.clear();
        EXPECT_EQ(Kind1(), before) << "nothing stored so far";
        // The normal form back and to the top, 自作Ｂ aside again, form 2
        // to the end.
        ListSelectOnly(D->lstRight, {0});
        // The form returns at the end, behind 自作Ｂ, 2, 3 and 自作Ａ, which is why it is row 4 in the
        // next step. To the top gives 1, 自作Ｂ, 2, 3, 自作Ａ; with 自作Ｂ put aside, row 1 is form 2, and
        // moving it last leaves 1, 3, 自作Ａ, 2.
        ListClick(D->btnToLeft);
        ListSelectOnly(D->lstLeft, {4});
        ListClick(D->btnTop);
        EXPECT_EQ(Items(D->lstLeft).first(), QStringLiteral("納品書 5行（専用用紙）"));
        ListSelectOnly(D->lstLeft, {1});
        ListClick(D->btnToRight);
        ListSelectOnly(D->lstLeft, {1});
        ListClick(D->btnLast);
        ListClick(D->btnOK);
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join('\n').toStdString();
    });
    TFMQBDspLayoutForm d;
    // 13 is the result of an accepted OK; the tests below expect 0 where OK was refused.
    EXPECT_EQ(d.Execute(dlkDelivery), 13);
    // The number in front of the colon is the message's number, and the last line names the layout
    // that caused the refusal, so these entries check the choice of the layout as well as the
    // order of the checks.
    EXPECT_EQ(boxes, (QStringList{
                         QStringLiteral("0:システムで利用するフォームを選択してください。"),
                         QStringLiteral("203:得意先で設定している印刷フォームについては、\nシステムで利用しないフォームには変更できません。\n\n自作Ａ"),
                         QStringLiteral("204:通常利用する（自社標準）印刷フォームについては、\nシステムで利用しないフォームには変更できません。\n\n納品書 5行（専用用紙）"),
                     }));
    // Left: 1, 3, 自作Ａ, 2 (moved last); right: 自作Ｂ.
    EXPECT_EQ(Kind1(), QStringLiteral("1:1:1 2:1:4 3:1:2 701:1:3 702:0:1"));
    // One log row for the whole store, although several layouts got a new place.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO")), logs + 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO")), 1);
}

// An estimate has two normal layouts, the form and its cover page, and the cover page has a
// refusal of its own. The second half uses the same dialog to show that the update right is needed
// for storing, not for opening.
TEST_F(DesignLists, DisplaySettingsOfEstimatesGuardTheNormalCoverPage)
{
    // The row with key 0 may already exist, so it is removed before the insert that points it at
    // the two maker layouts.
    Exec(QStringLiteral("DELETE FROM QB_ESSTYLE WHERE EST_SEQ = 0"));
    Exec(QStringLiteral("INSERT INTO QB_ESSTYLE (EST_SEQ, LAYOUT_SEQ, HYOSI_LAYOUT_SEQ) VALUES (0, 900005, 900006)"));
    TFMQBDspLayoutForm::SetShowModalFunc([&](TFMQBDspLayoutForm* D) {
        ASSERT_EQ(Items(D->lstLeft).size(), 2);
        // Row 1 of the two is the cover page; the form in row 0 stays, so the check of the form
        // itself has nothing to object to.
        ListSelectOnly(D->lstLeft, {1});
        ListClick(D->btnToRight);
        ListClick(D->btnOK);
    });
    TFMQBDspLayoutForm d;
    EXPECT_EQ(d.Execute(dlkEstimate), 0);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("205:"))) << Messages[0].toStdString();
    EXPECT_TRUE(Messages[0].endsWith(QStringLiteral("見積書表紙（白紙）")));

    // Without the update right nothing is stored either.
    TLK_EXEINFO.UpdateMenuIdList->Clear();
    Messages.clear();
    const QString before = Kind1();
    TFMQBDspLayoutForm::SetShowModalFunc([&](TFMQBDspLayoutForm* D) {
        // Row 3 is 自作Ａ. In this test no customer uses it and it is not the normal form, so the
        // missing right is the one reason left to refuse the store.
        ListSelectOnly(D->lstLeft, {3});
        ListClick(D->btnToRight);
        ListClick(D->btnOK);
    });
    TFMQBDspLayoutForm e;
    EXPECT_EQ(e.Execute(dlkDelivery), 0);
    EXPECT_EQ(Messages, QStringList{QStringLiteral("0:更新する権限がありません。")});
    EXPECT_EQ(Kind1(), before);
}

// The list reopens on the tab and row chosen last; F6 walks the tabs; the
// rename button is for the company's own layouts only.
TEST_F(DesignLists, TheLayoutListRemembersItsTabAndRow)
{
    // The design module carries the remembered tab and row from one list window to the next, so it
    // has to outlive both windows opened here.
    TFmQBDMDesignForm dm(nullptr);
    TLK_SLDesignForm res;
    QStringList seen;
    TFMQBSLDesignForm::SetShowModalFunc([&](TFMQBSLDesignForm* L) {
        // Noted before anything is touched, as tab title and row. Grid row 0 holds the headings,
        // so the first opening, with nothing remembered, is expected on row 1 of the first tab.
        seen << L->tabKind->tabText(L->tabKind->currentIndex()) + QLatin1Char(':') + QString::number(L->grdList->Row());
        EXPECT_EQ(L->grdList->Cells(0, 1), QStringLiteral("見積書（白紙）"));
        EXPECT_EQ(L->grdList->Cells(1, 1), QStringLiteral("標準フォーム"));
        // The first row is one of the maker's standard forms, which may not be renamed.
        EXPECT_FALSE(L->btnChangeName->Enabled());
        // The tabs stand on the list's frame, with no line of their own
        // under them, and everything lies inside the window.
        EXPECT_FALSE(L->tabKind->drawBase());
        EXPECT_LE(L->tabKind->geometry().bottom(), L->grdList->y());
        // geometry() is relative to the parent, so it can be compared with the window's own rect()
        // as long as these widgets are its direct children.
        for (QWidget* w : {static_cast<QWidget*>(L->tabKind), static_cast<QWidget*>(L->grdList),
                           static_cast<QWidget*>(L->mesBar), static_cast<QWidget*>(L->btnCancel)})
            EXPECT_TRUE(L->rect().contains(w->geometry()));
        ListKeys::Key(Qt::Key_F6, Qt::NoModifier, L);
        EXPECT_EQ(L->tabKind->currentIndex(), 1);
        // 1, 2, 3, 自作Ａ (自作Ｂ is put aside).
        ASSERT_EQ(L->List.size(), 4u);
        EXPECT_EQ(L->grdList->Cells(1, 4), QStringLiteral("カスタマイズ"));
        // Grid row 4 is List[3], because the headings take row 0. It is the company's own 自作Ａ, so
        // the rename button comes on with the selection.
        L->SelectRow(4);
        EXPECT_TRUE(L->btnChangeName->Enabled());
        ListClick(L->btnOK);
    });
    {
        // Each window lives in a block of its own: the first one is gone before the second opens,
        // so what the second shows can only come from the module.
        TFMQBSLDesignForm l;
        EXPECT_EQ(l.Execute(&dm, res), 13);
    }
    EXPECT_EQ(res.LayoutSeq, 701);
    EXPECT_EQ(dm.Now_SLTabIndex, 1);
    TFMQBSLDesignForm::SetShowModalFunc([&](TFMQBSLDesignForm* L) {
        seen << L->tabKind->tabText(L->tabKind->currentIndex()) + QLatin1Char(':') + QString::number(L->grdList->Row());
        // F6 three times comes back; cancel keeps the choice of before.
        for (int i = 0; i < 3; ++i)
            ListKeys::Key(Qt::Key_F6, Qt::NoModifier, L);
        // There are three tabs, so three presses lead from 1 over 2 and 0 back to 1.
        EXPECT_EQ(L->tabKind->currentIndex(), 1);
        // Another row is marked before the cancel, so that a list that remembered its position on
        // every close would fail the check of row 4 at the end.
        L->SelectRow(2);
        ListClick(L->btnCancel);
    });
    {
        TFMQBSLDesignForm l;
        EXPECT_EQ(l.Execute(&dm, res), 3);
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("見積書:1"), QStringLiteral("納品書:4")}));
    EXPECT_EQ(dm.Now_SLRowOfTab[1], 4) << "a cancelled list remembers nothing";
}

// The display settings open from the list (and the list is read again
// after them), also without the update right (their own OK refuses the
// store then), and in the server edition only while nobody else is logged
// in.
TEST_F(DesignLists, TheListOpensTheDisplaySettingsOfTheSelectedKind)
{
    TFmQBDMDesignForm dm(nullptr);
    // Opens the list on the delivery tab without walking there, so the kind handed to the display
    // settings must be the delivery kind.
    dm.Now_SLTabIndex = 1;
    QList<int> opened;
    // Stands in for the display settings: it notes the kind it was asked for and returns 3, the
    // result of a cancel.
    TFMQBSLDesignForm::SetDspSettingFunc([&](TComponent*, int Kind) -> Word {
        opened << Kind;
        return 3;
    });
    QStringList lockMenus;
    Exec(QStringLiteral("INSERT INTO QB_PSWDMSTR (USER_SEQ, USER_ID, COMPUTER_NM) VALUES (91, 'U1', 'PC1')"));
    // This user is logged in from the start. The first click still opens the settings, since the
    // edition is not yet the server one and other sessions do not count there.
    auto u1 = std::make_unique<TLoginSession>(*Conn(), QStringLiteral("U1"), QStringLiteral("PC1"));
    TFMQBSLDesignForm::SetShowModalFunc([&](TFMQBSLDesignForm* L) {
        ASSERT_EQ(L->List.size(), 4u);
        TLK_EXEINFO.UpdateMenuIdList->Clear();
        ListClick(L->btnDspSetting);
        EXPECT_EQ(opened, QList<int>{dlkDelivery}) << "without the update right too";
        EXPECT_TRUE(Messages.isEmpty());
        opened.clear();
        // The right is put back, so that the refusals that follow can only come from the other
        // sessions.
        TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("I8_1"));
        // Server edition, a second user logged in: not opened.
        TLK_EXEINFO.Edition = 4;
        TLK_EXEINFO.UserID = QStringLiteral("U2");
        Exec(QStringLiteral("INSERT INTO QB_PSWDMSTR (USER_SEQ, USER_ID, COMPUTER_NM) VALUES (92, 'U2', 'PC2')"));
        // Gives the test's own connection a login mark as U2 on PC2. The queries below find this
        // mark by the current connection, and it is the one that carries the lock while the
        // settings are open.
        DMQB_LOCK->WriteLoginMark(QStringLiteral("U2"), QStringLiteral("PC2"), QString(), 20240415, 9000000);
        ListClick(L->btnDspSetting);
        EXPECT_TRUE(opened.isEmpty());
        // A refused opening must leave no lock behind. MAX with COALESCE gives an empty text for a
        // mark without a lock as well as for no mark at all.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COALESCE(MAX(LOCK_MENU), '') FROM QB_LOGINMARK WHERE ATTACH_ID = CURRENT_CONNECTION")).toString(), QString());
        // This user's second workstation on this computer: not opened
        // either; once it was killed, it keeps nothing shut.
        u1->Logout();
        {
            // Same user and same computer as the test's own mark, yet it still shuts the settings:
            // names alone do not make a session one's own.
            TLoginSession twin(*Conn(), QStringLiteral("U2"), QStringLiteral("PC2"));
            ListClick(L->btnDspSetting);
            EXPECT_TRUE(opened.isEmpty());
            twin.Kill();
        }
        // Alone: opened, its session marked meanwhile, cleared after.
        TFMQBSLDesignForm::SetDspSettingFunc([&](TComponent*, int Kind) -> Word {
            opened << Kind;
            // Read while the settings are open, because the lock is taken before them and cleared
            // after them and cannot be seen from outside.
            lockMenus << Scalar(QStringLiteral("SELECT LOCK_MENU FROM QB_LOGINMARK WHERE ATTACH_ID = CURRENT_CONNECTION")).toString();
            // Puts 自作Ａ aside behind the list's back, so the count drops from 4 to 3 only if the
            // list reads the table again.
            Exec(QStringLiteral("UPDATE QB_PRLAYOUT SET IS_AVAILABLE = 0 WHERE LAYOUT_SEQ = 701"));
            return 13;
        });
        ListClick(L->btnDspSetting);
        EXPECT_EQ(opened, QList<int>{dlkDelivery});
        EXPECT_EQ(L->List.size(), 3u) << "read again";
        ListClick(L->btnCancel);
    });
    TLK_SLDesignForm res;
    TFMQBSLDesignForm l;
    l.Execute(&dm, res);
    // A single entry, since the hook that reads the lock was called for the one opening in the
    // server edition.
    EXPECT_EQ(lockMenus, QStringList{QStringLiteral("DSPLAYOUT")});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COALESCE(MAX(LOCK_MENU), '') FROM QB_LOGINMARK WHERE ATTACH_ID = CURRENT_CONNECTION")).toString(), QString());
}

// The hidden label switches the maker mode only where QB2.INI allows it.
TEST_F(DesignLists, TheMakerModeSwitchNeedsTheSetting)
{
    TFmQBDMDesignForm dm(nullptr);
    TFMQBSLDesignForm::SetShowModalFunc([&](TFMQBSLDesignForm* L) {
        QTest::mouseDClick(L->lblVrmMode, Qt::LeftButton);
        EXPECT_FALSE(dm.IsVrmMode);
        EXPECT_EQ(L->lblVrmMode->Caption(), QString());
        // isVisibleTo answers whether the button would show if the window did, so the check does
        // not depend on the window being on the screen.
        EXPECT_FALSE(L->btnStyle->isVisibleTo(L));
        // Written while the list is open. The next double click already obeys it, so the setting
        // has to be read at the click and not when the window is built.
        WriteSystemIni(QStringLiteral("FMQBSLDesignForm"), QStringLiteral("VRM_Mode"), QStringLiteral("1"));
        QTest::mouseDClick(L->lblVrmMode, Qt::LeftButton);
        EXPECT_TRUE(dm.IsVrmMode);
        EXPECT_EQ(L->lblVrmMode->Caption(), QStringLiteral("ＶＲＭ　Ｍｏｄｅ"));
        EXPECT_TRUE(L->btnStyle->isVisibleTo(L));
        QTest::mouseDClick(L->lblVrmMode, Qt::LeftButton);
        EXPECT_FALSE(dm.IsVrmMode);
        EXPECT_FALSE(L->btnStyle->isVisibleTo(L));
    });
    TLK_SLDesignForm res;
    TFMQBSLDesignForm l;
    // The hook pressed no button, and that counts as a cancel.
    EXPECT_EQ(l.Execute(&dm, res), 3);
}

// The item list: one row an item with every property as text.
TEST_F(DesignLists, TheItemListShowsEveryPropertyAsText)
{
    EXPECT_EQ(TFMQBSLDesignFormControls::Headers().size(), 35);
    TPropertyClass p;
    p.ProName = QStringLiteral("lbX");
    p.ParentType = QStringLiteral("rbDetail");
    p.SizeLeft = 12.5;
    p.DataType = TDataType::tdtNumeric;
    p.KndPrt = TKndPrtPage::kpLastOnPl;
    p.Zenkaku = true;
    // In these colour values the lowest byte is red, so 0x0000FF is pure red and is shown by its
    // name. 0x123456 has no name and is shown as eight hexadecimal digits behind a dollar sign.
    p.ProColor = 0x0000FF;
    p.ProFontColor = 0x123456;
    p.ProAlignment = TAlignment::taCenter;
    p.ProLayout = TTextLayout::tlBottom;
    const QStringList r = TFMQBSLDesignFormControls::RowOf(3, p);
    // Row and headings must have the same length, because the lookup below takes a heading's
    // position as the position of its value.
    ASSERT_EQ(r.size(), 35);
    const QStringList h = TFMQBSLDesignFormControls::Headers();
    // Finds a value by its heading, so the checks do not depend on the order of the columns. An
    // unknown heading gives index -1, for which value() returns an empty text, and the comparison
    // fails instead of reading out of range.
    auto at = [&](const char* Header) { return r.value(h.indexOf(QLatin1String(Header))); };
    EXPECT_EQ(at("No"), QStringLiteral("3"));
    EXPECT_EQ(at("SizeLeft"), QStringLiteral("12.5"));
    EXPECT_EQ(at("DataType"), QStringLiteral("dtNumeric"));
    EXPECT_EQ(at("KndPrint"), QStringLiteral("kpLastOnPl"));
    EXPECT_EQ(at("Zenkaku"), QStringLiteral("TRUE"));
    // Never set above, so this shows that a property left alone gets a text too and not an empty
    // cell.
    EXPECT_EQ(at("Hankaku"), QStringLiteral("FALSE"));
    EXPECT_EQ(at("Color"), QStringLiteral("clRed"));
    EXPECT_EQ(at("FontColor"), QStringLiteral("$00123456"));
    EXPECT_EQ(at("Alignment"), QStringLiteral("taCenter"));
    EXPECT_EQ(at("Layout"), QStringLiteral("tlBottom"));

    Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, LAYOUT_XML, IS_CSTM_FORM, IS_AVAILABLE)"
                        " VALUES (710, 1, '一覧', :X, 1, 1)"),
         {DesignPlainLayoutXml(dlkDelivery)});
    TFmQBDMDesignForm dm(nullptr);
    dm.OpenLayout(710);
    TFMQBSLDesignFormControls c;
    // The list as the designer opens it; it closes at once.
    QTimer::singleShot(0, &c, [&c] { c.Close(); });
    // Execute has to run an event loop for the timer to fire, so the timer is started first. The
    // grids belong to the window object and can still be read after it has closed.
    c.Execute(&dm);
    // One row more than there are labels, for the headings; the 2 rows of the shapes are likewise
    // the headings and one shape.
    EXPECT_EQ(c.grdLabel->RowCount(), int(dm.LabelList.size()) + 1);
    EXPECT_EQ(c.grdShape->RowCount(), 2);
    EXPECT_EQ(c.grdLabel->Cells(1, 1), dm.LabelList[0]->ProName);
    // The customer's name is one of the layout's labels, its data name in
    // column 12.
    bool customerName = false;
    // Starts at 1 to pass over the headings.
    for (int r = 1; r < c.grdLabel->RowCount(); ++r)
        customerName = customerName || c.grdLabel->Cells(12, r) == QLatin1String("DV_CSTM_NM");
    EXPECT_TRUE(customerName);
    EXPECT_EQ(c.grdShape->Cells(1, 1), dm.ShapeList[0]->ProName);
    EXPECT_EQ(c.grdShape->Cells(2, 1), QStringLiteral("rbPageHeader"));
    EXPECT_EQ(c.grdShape->Cells(9, 1), QStringLiteral("190"));
}
