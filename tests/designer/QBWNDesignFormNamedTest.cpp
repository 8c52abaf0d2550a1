// The naming of a designed layout when it is saved or renamed, typed as a
// user does, and the designer's guide window with its "do not show again"
// setting.
#include "designer/QBWNDesignFormGuide.h"
#include "designer/QBWNDesignFormNamed.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "controls/ssMemo.h"
#include "controls/ssMsgBar.h"
#include "core/TDMQB_LOCK.h"
#include "platform/db/FDConnection.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "support/CoreDbFixture.h"
#include "support/ModalRun.h"
#include "support/WidgetFixture.h"

#include <QScrollBar>
#include <QWheelEvent>
#include <QApplication>

namespace {

// Republishes the key helpers of WidgetFixture so that lambdas and static functions can call them
// as Keys::Type and so on. DesignFormNamed derives from CoreDbFixture and does not have them
// itself.
struct Keys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Type;
};

} // namespace

// Gives each test a database with three known layouts, the menu rights for I8_1 and a recorder in
// place of message boxes. The tests drive a modal dialog by keys, then compare its return value,
// the caller's record, the stored row and the recorded messages.
class DesignFormNamed : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        // An ASSERT that fails in the base SetUp leaves only that function, so the check here
        // keeps the rest from running without a database.
        if (HasFatalFailure())
            return;
        DMQB_LOCK = new TDMQB_LOCK(nullptr);
        // Each message is kept as "code:text", for example "666:..." for a name already taken, and
        // answered with OK at once, so no box waits for a user. The previous hook is kept for
        // TearDown.
        FOldHook = SetMessageDialogHook([this](const TQBMessageRequest& R) {
            Messages << QStringLiteral("%1:%2").arg(R.ErrorCode).arg(R.Text);
            return dmrOk;
        });
        // Both rights are granted by default. RenamingNeedsTheUpdateRight empties the update list
        // again to take just that one away.
        TLK_EXEINFO.UseMenuIdList->Add(QStringLiteral("I8_1"));
        TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("I8_1"));
        // Beside the company's own standard layouts.
        AddLayout(901, QStringLiteral("標準納品書"), 0);
        // 902 is of kind 1 and 903 of kind 2. Records under test are of kind 1, so a clash with
        // the name of 903 shows that names are compared across kinds.
        AddLayout(902, QStringLiteral("自社の納品書"), 1);
        AddLayout(903, QStringLiteral("自社の請求書"), 1, 2);
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        // The hook captures this fixture, so it has to be replaced before the fixture is
        // destroyed.
        SetMessageDialogHook(FOldHook);
        TLK_EXEINFO.UseMenuIdList->Clear();
        TLK_EXEINFO.UpdateMenuIdList->Clear();
        delete DMQB_LOCK;
        DMQB_LOCK = nullptr;
        CoreDbFixture::TearDown();
    }
    // Own goes to IS_CSTM_FORM: 0 for a standard layout, 1 for the company's own. The values
    // follow the placeholders in the SQL, not the parameters of this function, so Kind comes
    // second there.
    void AddLayout(int Seq, const QString& Name, int Own, int Kind = 1)
    {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, IS_CSTM_FORM) "
                                       "VALUES (:S, :K, :N, :C)"),
                        {Seq, Kind, Name, Own});
    }
    // Builds the record a caller would hand to the dialog and touches no table. Seq may therefore
    // be 0, for a layout that has no row yet.
    static TCstmFormRec Rec(int Seq, const QString& Name, int Own)
    {
        TCstmFormRec r;
        r.LAYOUT_SEQ = Seq;
        r.KND_LAYOUT = 1;
        r.LAYOUT_NM = Name;
        r.IS_CSTM_FORM = Own;
        return r;
    }
    // Replaces the edit's text by typing, then Enter (to the OK button) and
    // Enter (pressing it).
    static void EnterName(TFMQBWNDesignFormNamed& D, const QString& Name)
    {
        // Keys go to the widget with the focus. After a refused name the same dialog is still open
        // and EnterName is called again, so the focus is put back on the edit each time.
        D.edtLayoutNM->SetFocus();
        D.edtLayoutNM->SetText(QString());
        Keys::Type(Name);
        Keys::Key(Qt::Key_Return);
        Keys::Key(Qt::Key_Space); // on ＯＫ: Space presses it
    }
    // Reads the row itself, so a test can tell what was stored from what is only in the record.
    QString LayoutName(int Seq)
    {
        return Conn()->ExecSQLScalar(QStringLiteral("SELECT LAYOUT_NM FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :S"), {Seq})
            .toString();
    }

    // Filled by the hook during a whole test. Tests that loop over cases clear it at the start of
    // each case.
    QStringList Messages;

private:
    TQBMessageDialogHook FOldHook;
};

// Each way into the save: the messages, the refusals that keep the dialog
// open, and whether a new layout is made.
TEST_F(DesignFormNamed, SavingByModeAndName)
{
    struct Case {
        const char* Name;
        // Seq and Own describe the layout as it is opened: 901 with 0 is a standard one, 902 with
        // 1 a stored own one, and 0 with 1 one that was never saved.
        int Seq, Own;
        QString Stored;
        QStringList Typed;        // names typed one after another
        QString ExpectBar;        // first line of the message bar
        QStringList ExpectBoxes;  // boxes on the way
        bool ExpectInsert;
    };
    const QString taken = QStringLiteral("自社の請求書");
    // Where two names are typed, the first is refused with the one expected box and the second is
    // accepted. In the second case the name of 903 gives box 666, then "別名" is free and leads to a
    // new layout.
    const Case cases[] = {
        {"standard layout, own name refused, then a free one", 901, 0, QStringLiteral("標準納品書"),
         {QStringLiteral("標準納品書"), QStringLiteral("新しい納品書")}, QStringLiteral("標準フォームには上書き保存できません。"),
         {QStringLiteral("0:フォーム名を変更してください。")}, true},
        {"standard layout, a taken name", 901, 0, QStringLiteral("標準納品書"), {taken, QStringLiteral("別名")},
         QStringLiteral("標準フォームには上書き保存できません。"),
         {QStringLiteral("666:すでに同じ名前のフォームが登録されています。\nフォーム名を変更してください。")}, true},
        {"own stored layout, unchanged: overwritten", 902, 1, QStringLiteral("自社の納品書"),
         {QStringLiteral("自社の納品書")}, QStringLiteral("名前を変更すれば、別フォームとして保存できます。"), {}, false},
        {"own stored layout, a new free name: a new layout", 902, 1, QStringLiteral("自社の納品書"),
         {QStringLiteral("自社の納品書２")}, QStringLiteral("名前を変更すれば、別フォームとして保存できます。"), {}, true},
        {"never saved, a name of another kind's layout", 0, 1, QString(), {taken, QStringLiteral("ＡＢＣ")},
         QStringLiteral("当フォームはまだ保存されていません。"),
         {QStringLiteral("666:すでに同じ名前のフォームが登録されています。\nフォーム名を変更してください。")}, true},
        {"only spaces, then a name with trailing spaces", 0, 1, QString(),
         {QStringLiteral(" 　 "), QStringLiteral("見積 　")}, QStringLiteral("当フォームはまだ保存されていません。"),
         {QStringLiteral("0:フォーム名を入力してください。")}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Messages.clear();
        TCstmFormRec r = Rec(c.Seq, c.Stored, c.Own);
        // Starts as the opposite of what is expected, so the check below passes only if Execute
        // really sets it.
        bool insert = !c.ExpectInsert;
        TFMQBWNDesignFormNamed d;
        Word ret = 0;
        // The second function opens the dialog and waits in its modal loop; the first one acts as
        // the user while it is open. ret is therefore valid only after RunModal returns.
        RunModal(&d, [&] {
            EXPECT_EQ(d.edtLayoutNM->Text(), c.Stored);
            EXPECT_EQ(d.mesBar->Caption().section(QLatin1Char('\n'), 0, 0), c.ExpectBar);
            for (const QString& name : c.Typed)
                EnterName(d, name);
        }, [&] { ret = d.Execute(r, insert); });
        // 13 is the result for an accepted name, 3 the one for a cancelled or refused save.
        EXPECT_EQ(ret, 13);
        EXPECT_EQ(Messages, c.ExpectBoxes);
        // The record receives the name in its trimmed form, not as typed. The last case ends in a
        // half-width and a full-width space to exercise this.
        EXPECT_EQ(r.LAYOUT_NM, TFMQBWNDesignFormNamed::TrimName(c.Typed.last()));
        EXPECT_EQ(insert, c.ExpectInsert);
    }
}

TEST_F(DesignFormNamed, CancelLeavesTheRecordAsItWas)
{
    TCstmFormRec r = Rec(902, QStringLiteral("自社の納品書"), 1);
    bool insert = false;
    TFMQBWNDesignFormNamed d;
    Word ret = 0;
    RunModal(&d, [&] {
        // Typed without setting the focus first, so this also relies on the dialog opening with
        // the focus in the name edit.
        Keys::Type(QStringLiteral("変更"));
        EXPECT_EQ(Keys::Focus(), d.edtLayoutNM);
        Keys::Key(Qt::Key_Return);
        EXPECT_EQ(Keys::Focus(), d.btnOK) << "Enter moves on";
        Keys::Key(Qt::Key_F1);
        EXPECT_EQ(Keys::Focus(), d.edtLayoutNM) << "F1 goes back";
        Keys::Key(Qt::Key_Escape);
    }, [&] { ret = d.Execute(r, insert); });
    EXPECT_EQ(ret, 3);
    EXPECT_EQ(r.LAYOUT_NM, QStringLiteral("自社の納品書"));
    EXPECT_FALSE(insert);
}

TEST_F(DesignFormNamed, RenamingWritesTheRow)
{
    struct Case {
        const char* Name;
        QString Typed;
        Word ExpectRet;
        QString ExpectRow;
        QStringList ExpectBoxes;
    };
    // Both cases work on row 902 one after the other, so the second starts from the name the first
    // one left. The first also shows that a layout's own name does not count as taken.
    const Case cases[] = {
        {"the current name is accepted", QStringLiteral("自社の納品書"), 13, QStringLiteral("自社の納品書"), {}},
        {"a free name", QStringLiteral("納品書Ｂ"), 13, QStringLiteral("納品書Ｂ"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Messages.clear();
        TCstmFormRec r = Rec(902, LayoutName(902), 1);
        TFMQBWNDesignFormNamed d;
        Word ret = 0;
        RunModal(&d, [&] {
            // The same dialog class serves saving and renaming; for renaming it has its own
            // caption and hides the message bar.
            EXPECT_EQ(d.Caption(), QStringLiteral("フォーム名の変更"));
            EXPECT_FALSE(d.mesBar->isVisible());
            EnterName(d, c.Typed);
        }, [&] { ret = d.Execute_ChangeName(r); });
        EXPECT_EQ(ret, c.ExpectRet);
        EXPECT_EQ(LayoutName(902), c.ExpectRow);
        EXPECT_EQ(r.LAYOUT_NM, c.ExpectRow);
        EXPECT_EQ(Messages, c.ExpectBoxes);
    }
}

// The name is checked again behind the serialising row: a layout that took
// the name after the dialog's check (another workstation) wins, and the
// renaming stores nothing.
TEST_F(DesignFormNamed, ANameTakenMeanwhileIsRefusedAtTheStore)
{
    TCstmFormRec r = Rec(902, QStringLiteral("自社の納品書"), 1);
    TFMQBWNDesignFormNamed d;
    Word ret = 0;
    RunModal(&d, [&] {
        // OK is pressed here and the dialog's own check passes, as the name is still free.
        // Execute_ChangeName goes on to store only after this function has ended, so the row
        // inserted below arrives between the check and the store.
        EnterName(d, QStringLiteral("同時の名前"));
        // A connection of its own plays the other workstation. Its row is of kind 2, while the
        // renamed layout is of kind 1, and the name still clashes.
        TFDConnection other;
        other.Params->SetDatabase(DbPath());
        other.Open();
        other.ExecSQL(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM) VALUES (909, 2, '同時の名前')"));
    }, [&] { ret = d.Execute_ChangeName(r); });
    // The refusal comes back as 3, like a cancel, and both the row and the caller's record keep
    // the old name.
    EXPECT_EQ(ret, 3);
    EXPECT_EQ(LayoutName(902), QStringLiteral("自社の納品書"));
    EXPECT_EQ(r.LAYOUT_NM, QStringLiteral("自社の納品書"));
    EXPECT_EQ(Messages,
              QStringList{QStringLiteral("666:すでに同じ名前のフォームが登録されています。\nフォーム名を変更してください。")});
}

TEST_F(DesignFormNamed, RenamingNeedsTheUpdateRight)
{
    // Only the update right goes; I8_1 stays in the use list. The dialog still opens and takes the
    // name, and the refusal comes with a message and result 3.
    TLK_EXEINFO.UpdateMenuIdList->Clear();
    TCstmFormRec r = Rec(902, QStringLiteral("自社の納品書"), 1);
    TFMQBWNDesignFormNamed d;
    Word ret = 0;
    RunModal(&d, [&] { EnterName(d, QStringLiteral("権限なし")); }, [&] { ret = d.Execute_ChangeName(r); });
    EXPECT_EQ(ret, 3);
    EXPECT_EQ(LayoutName(902), QStringLiteral("自社の納品書"));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("0:更新する権限がありません。")});
}

TEST_F(DesignFormNamed, GuideShowsUnlessTickedAndRemembersTheBox)
{
    // The blocks below share this one setting and depend on their order: the first stores 1, the
    // next two rely on it, and the last sets it to 0 itself.
    const QString section = QStringLiteral("FMQBWNDesignFormGuide"), key = QStringLiteral("NotDspMessage");
    {
        TFMQBWNDesignFormGuide g;
        Word ret = 0;
        RunModal(&g, [&] {
            EXPECT_TRUE(g.ckbNotDsp->isVisible());
            EXPECT_FALSE(g.ckbNotDsp->Checked());
            const QStringList lines = g.memGuide->toPlainText().split(QLatin1Char('\n'));
            // Stops this function before the indexed lines below if the text is shorter than
            // expected.
            ASSERT_EQ(lines.size(), 27);
            EXPECT_EQ(lines[1], QStringLiteral("　帳表カスタマイズの手順は以下の通りです。"));
            EXPECT_EQ(lines[13], QStringLiteral("　　すると、「書式設定」画面が表示されます。"));
            // One line a notch, with the pointer over the check box too.
            QScrollBar* bar = g.memGuide->verticalScrollBar();
            const int before = bar->value();
            // An angle delta of -120 is one notch towards the user. The event is sent to the check
            // box, not to the memo, yet the memo has to scroll.
            QWheelEvent down(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                             Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(g.ckbNotDsp, &down);
            // With a font or window size that lets the whole text fit, the bar has no range and
            // cannot move.
            if (bar->maximum() > 0) {
                EXPECT_EQ(bar->value(), before + bar->singleStep());
            }
            g.ckbNotDsp->SetChecked(true);
            g.btnClose->Click();
        }, [&] { ret = g.Execute(true); });
        EXPECT_EQ(ret, 13);
        EXPECT_EQ(ReadCompanyIni(section, key), QStringLiteral("1"));
    }
    {
        TFMQBWNDesignFormGuide g;
        // Called without RunModal, because no window may open: with the box ticked earlier,
        // Execute returns 3 at once.
        EXPECT_EQ(g.Execute(true), 3) << "ticked before: skipped";
    }
    {
        // From the guide button it shows even so; the hidden box writes back
        // what it read.
        TFMQBWNDesignFormGuide g;
        Word ret = 0;
        RunModal(&g, [&] { EXPECT_FALSE(g.ckbNotDsp->isVisible()); }, [&] { ret = g.Execute(false); });
        EXPECT_EQ(ret, 13);
        EXPECT_EQ(ReadCompanyIni(section, key), QStringLiteral("1"));
    }
    {
        TFMQBWNDesignFormGuide g;
        // Written after the guide is constructed but before Execute, which has to pick up the
        // value when it is called. Closing by Escape with the box unticked leaves 0 stored.
        WriteCompanyIni(section, key, QStringLiteral("0"));
        RunModal(&g, [&] { Keys::Key(Qt::Key_Escape); }, [&] { g.Execute(true); });
        EXPECT_EQ(ReadCompanyIni(section, key), QStringLiteral("0"));
    }
}
