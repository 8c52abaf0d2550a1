/*
 * Drives dialogs derived from TFMWGPR_031 with simulated keys and checks where the focus lands,
 * which handlers run, what ShowModal returns and which position the system ini keeps. The dialogs
 * build their controls in code from top to bottom, and the expected Enter and F1 steps follow that
 * order. The focus tests show the dialog, set the focus, let Process handle pending events, then
 * send a key and compare Focus(); each step starts from the focus the previous one left.
 */
#include "shell/TFMWGPR_031.h"

#include "controls/ssStringGrid.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBSystemIni.h"
#include "support/WidgetFixture.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The class name is test data: PositionIsRememberedByClass expects it, with its unnamed namespace,
// as the ini section, so renaming or moving the class means changing that string too.
class Wgpr031TestDialog : public TFMWGPR_031 {
public:
    explicit Wgpr031TestDialog(TComponent* AOwner = nullptr) : TFMWGPR_031(AOwner)
    {
        SetCaption(QStringLiteral("条件指定"));
        resize(300, 200);
        edtA = MakeEdit(QStringLiteral("edtA"), 10);
        edtB = MakeEdit(QStringLiteral("edtB"), 40);
        edtC = MakeEdit(QStringLiteral("edtC"), 70);
        btnOK = new TButton(this, this);
        btnOK->SetName(QStringLiteral("btnOK"));
        btnOK->SetCaption(QStringLiteral("ＯＫ"));
        btnOK->setGeometry(10, 110, 80, 24);
        btnOK->OnClick = [this](TObject*) { ++OkClicks; };
        btnF1 = new TButton(this, this);
        // The base cannot see the derived member btnF1; this name is the only thing here that
        // marks the button as number 1 for SetFunctionButton(1, ...).
        btnF1->SetName(QStringLiteral("btnF1"));
        btnF1->setGeometry(100, 110, 80, 24);
        btnCancel = new TButton(this, this);
        btnCancel->SetName(QStringLiteral("btnCancel"));
        btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
        // The value the Esc test expects back from ShowModal. The button has no OnClick, so
        // closing rests on this result alone.
        btnCancel->ModalResult = mrCancel;
        btnCancel->setGeometry(190, 110, 80, 24);
        // Comes last because the base constructor ran before any of these controls existed.
        DoCreate();
    }
    // Called here and not left to the base destructor, where the object would no longer count as a
    // Wgpr031TestDialog for virtual calls or type queries.
    ~Wgpr031TestDialog() override { DoDestroy(); }

    TEdit* edtA;
    TEdit* edtB;
    TEdit* edtC;
    TButton* btnOK;
    TButton* btnF1;
    TButton* btnCancel;
    // A count and not a flag, so that one Enter pressing the button twice would show.
    int OkClicks = 0;

private:
    TEdit* MakeEdit(const QString& Name, int Top)
    {
        auto* e = new TEdit(this, this);
        e->SetName(Name);
        e->setGeometry(10, Top, 100, 24);
        return e;
    }
};

// A field, a group of three choices with the second checked, a field.
class Wgpr031RadioDialog : public TFMWGPR_031 {
public:
    Wgpr031RadioDialog() : TFMWGPR_031(nullptr)
    {
        SetCaption(QStringLiteral("条件指定"));
        resize(300, 200);
        edtA = new TEdit(this, this);
        edtA->setGeometry(10, 10, 100, 24);
        auto* group = new TPanel(this, this);
        group->setGeometry(10, 40, 280, 30);
        // The panel is the parent, which makes the three one group; the dialog is the owner. Left
        // edges are 4, 94 and 184, so the last button ends at 270 inside the 280 wide panel.
        for (int i = 0; i < 3; ++i) {
            radios[i] = new TRadioButton(this, group);
            radios[i]->SetCaption(QStringLiteral("選択%1").arg(i + 1));
            radios[i]->setGeometry(4 + 90 * i, 2, 86, 24);
        }
        // The middle one is checked so that entering on the checked button differs from entering
        // on the first (Enter) or the last (F1).
        radios[1]->SetChecked(true);
        edtC = new TEdit(this, this);
        edtC->setGeometry(10, 80, 100, 24);
        DoCreate();
    }
    ~Wgpr031RadioDialog() override { DoDestroy(); }

    TEdit* edtA;
    TRadioButton* radios[3];
    TEdit* edtC;
};

// A field, a selection list whose Enter chooses the current row, a list
// left to the dialog's Enter and a button.
class Wgpr031ListDialog : public TFMWGPR_031 {
public:
    Wgpr031ListDialog() : TFMWGPR_031(nullptr)
    {
        SetCaption(QStringLiteral("選択"));
        resize(300, 300);
        edtA = new TEdit(this, this);
        edtA->setGeometry(10, 10, 100, 24);
        sgrChoose = MakeList(40);
        sgrChoose->OnKeyDown = [this](TObject*, Word& Key, TShiftState) {
            if (Key == VK_RETURN) {
                // Zeroing the key marks it as handled, so Enter has no further effect after the
                // choice.
                Key = 0;
                Chosen << sgrChoose->Row();
            }
        };
        LeaveEnterTo(sgrChoose);
        sgrPlain = MakeList(150);
        // Rows are recorded negated, so an Enter that wrongly reached this list would show as -1
        // for row 1 and could not pass for a choice in sgrChoose.
        sgrPlain->OnKeyDown = [this](TObject*, Word& Key, TShiftState) {
            if (Key == VK_RETURN)
                Chosen << -sgrPlain->Row();
        };
        btnOK = new TButton(this, this);
        btnOK->SetCaption(QStringLiteral("ＯＫ"));
        btnOK->setGeometry(10, 260, 80, 24);
        DoCreate();
    }
    ~Wgpr031ListDialog() override { DoDestroy(); }

    TEdit* edtA;
    TssStringGrid* sgrChoose;
    TssStringGrid* sgrPlain;
    TButton* btnOK;
    QList<int> Chosen;

private:
    // Row 0 is the fixed heading and stays empty; the rows to choose from are 1 to 3.
    TssStringGrid* MakeList(int Top)
    {
        auto* g = new TssStringGrid(this, this);
        g->SetColCount(1);
        g->SetFixedCols(0);
        g->SetRowCount(4);
        g->SetFixedRows(1);
        g->SetOptions(g->Options() << goRowSelect);
        g->setGeometry(10, Top, 200, 100);
        for (int r = 1; r < 4; ++r)
            g->SetCells(0, r, QStringLiteral("行%1").arg(r));
        return g;
    }
};

} // namespace

class Wgpr031Dialogs : public WidgetFixture {};

// Enter and F1 step into a group of choices on its checked one and out of
// it with the next step; a focus the screen puts on another choice from
// outside the group enters it on the checked one too, a move within the
// group stays where it is put.
TEST_F(Wgpr031Dialogs, EnterAndF1EnterAChoiceGroupOnItsCheckedButton)
{
    Wgpr031RadioDialog dialog;
    ShowActive(&dialog);
    dialog.edtA->SetFocus();
    Process();
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), dialog.radios[1]) << "Enter into the group";
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), dialog.edtC) << "Enter out of the group";
    Key(Qt::Key_F1);
    EXPECT_EQ(Focus(), dialog.radios[1]) << "F1 back into the group";
    Key(Qt::Key_F1);
    EXPECT_EQ(Focus(), dialog.edtA) << "F1 out of the group";
    dialog.radios[2]->SetFocus();
    Process();
    EXPECT_EQ(Focus(), dialog.radios[1]) << "put on another choice by the screen";
    // The same call as above with another outcome: the focus now starts on radios[1], inside the
    // group, so it is not redirected.
    dialog.radios[2]->SetFocus();
    Process();
    EXPECT_EQ(Focus(), dialog.radios[2]) << "moved within the group by the screen";
    // Moving the focus to radios[2] must not check it.
    EXPECT_TRUE(dialog.radios[1]->Checked());
}

TEST_F(Wgpr031Dialogs, EnterNextAndF1PreviousField)
{
    Wgpr031TestDialog dialog;
    ShowActive(&dialog);
    dialog.edtA->SetFocus();
    Process();
    ASSERT_EQ(Focus(), dialog.edtA);
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), dialog.edtB);
    // FLastKey holds virtual key codes: 13 is Enter, 112 is F1.
    EXPECT_EQ(dialog.FLastKey, 13);
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), dialog.edtC);
    Key(Qt::Key_F1);
    EXPECT_EQ(Focus(), dialog.edtB);
    EXPECT_EQ(dialog.FLastKey, 112);
    Key(Qt::Key_F1);
    EXPECT_EQ(Focus(), dialog.edtA);
    // Enter on a button presses it and stays there.
    dialog.btnOK->SetFocus();
    Process();
    Key(Qt::Key_Return);
    EXPECT_EQ(dialog.OkClicks, 1);
    EXPECT_EQ(Focus(), dialog.btnOK);
}

// Enter in a list the dialog hands it to reaches the list (which chooses
// the row its cursor stands on) and the focus stays; in any other list, as
// in a field, Enter moves on before the list sees it.
TEST_F(Wgpr031Dialogs, EnterInAListHandedToItChoosesInsteadOfMovingOn)
{
    Wgpr031ListDialog dialog;
    ShowActive(&dialog);
    dialog.edtA->SetFocus();
    Process();
    Key(Qt::Key_Return);
    // An ASSERT, because the arrow keys below go to whatever has the focus. The cursor starts on
    // row 1, so two steps down give row 3.
    ASSERT_EQ(Focus(), dialog.sgrChoose) << "Enter in a field moves on";
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    ASSERT_EQ(dialog.sgrChoose->Row(), 3);
    Key(Qt::Key_Return);
    EXPECT_EQ(dialog.Chosen, QList<int>{3});
    EXPECT_EQ(Focus(), dialog.sgrChoose);
    dialog.Chosen.clear();
    dialog.sgrPlain->SetFocus();
    Process();
    Key(Qt::Key_Return);
    // Still empty means the OnKeyDown of sgrPlain never saw the Enter.
    EXPECT_TRUE(dialog.Chosen.isEmpty());
    EXPECT_EQ(Focus(), dialog.btnOK) << "Enter in a list of the dialog's order moves on";
    Key(Qt::Key_F1);
    EXPECT_EQ(Focus(), dialog.sgrPlain) << "F1 still goes back";
}

TEST_F(Wgpr031Dialogs, EscEndsTheModalDialogThroughCancel)
{
    Wgpr031TestDialog dialog;
    // ShowModal blocks until the dialog closes, so the key press is queued beforehand and runs
    // inside the modal loop. Capturing by reference is sound because dialog outlives that loop.
    QTimer::singleShot(0, [&] {
        // The user presses the key once the dialog is there.
        EXPECT_TRUE(WaitForWindowActive(&dialog));
        dialog.edtB->SetFocus();
        // Sent to an edit and not to btnCancel, so the dialog itself has to turn Esc into a
        // cancel.
        Key(Qt::Key_Escape, Qt::NoModifier, dialog.edtB);
    });
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    EXPECT_TRUE(dialog.IsShowModal());
    EXPECT_EQ(dialog.FLastKey, VK_ESCAPE);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(Wgpr031Dialogs, ButtonSettersCaptionAndDisable)
{
    Wgpr031TestDialog dialog;
    dialog.SetFunctionButton(1, 4990);
    // The %s stays in the caption: the text is taken from the table without being formatted.
    EXPECT_EQ(dialog.btnF1->Caption(), QStringLiteral("テスト%sです"));
    EXPECT_TRUE(dialog.btnF1->isEnabled());
    dialog.SetFunctionButton(1, 0);
    EXPECT_TRUE(dialog.btnF1->Caption().isEmpty());
    EXPECT_FALSE(dialog.btnF1->isEnabled());
    dialog.SetFunctionButton(1, 4990);
    dialog.ClearFunctionButtons();
    EXPECT_FALSE(dialog.btnF1->isEnabled());
    // Slots the dialog does not have are ignored.
    dialog.SetControlButton(3, 4990);
    dialog.SetFunctionButton(9, 4990);
}

TEST_F(Wgpr031Dialogs, PositionIsRememberedByClass)
{
    const QString section = QStringLiteral("(anonymous namespace)::Wgpr031TestDialog");
    {
        Wgpr031TestDialog dialog;
        EXPECT_EQ(dialog.PositionSection(), section);
        dialog.Show();
        Process();
        dialog.move(120, 90);
        Process();
        dialog.Close();
    }
    // Checked first because toInt turns a missing entry into 0, which would look like a real
    // position.
    EXPECT_FALSE(ReadSystemIni(section, QStringLiteral("Left")).isEmpty());
    const int left = ReadSystemIni(section, QStringLiteral("Left")).toInt();
    const int top = ReadSystemIni(section, QStringLiteral("Top")).toInt();
    Wgpr031TestDialog again;
    again.Show();
    Process();
    // Compared with the stored values and not with 120 and 90, since the window system may place a
    // window elsewhere than asked.
    EXPECT_EQ(again.x(), left);
    EXPECT_EQ(again.y(), top);
    again.Close();
    // Emptied so that later dialogs of this class do not open at the position left by this test.
    // The checks above are EXPECTs, so this runs even when one fails.
    WriteSystemIni(section, QStringLiteral("Left"), QString());
    WriteSystemIni(section, QStringLiteral("Top"), QString());
}
