#include "shell/TFMWGPR_031.h"

#include "platform/vcl/StdCtrls.h"
#include "shell/QBSystemIni.h"
#include "support/WidgetFixture.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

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
        btnF1->SetName(QStringLiteral("btnF1"));
        btnF1->setGeometry(100, 110, 80, 24);
        btnCancel = new TButton(this, this);
        btnCancel->SetName(QStringLiteral("btnCancel"));
        btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
        btnCancel->ModalResult = mrCancel;
        btnCancel->setGeometry(190, 110, 80, 24);
        DoCreate();
    }
    ~Wgpr031TestDialog() override { DoDestroy(); }

    TEdit* edtA;
    TEdit* edtB;
    TEdit* edtC;
    TButton* btnOK;
    TButton* btnF1;
    TButton* btnCancel;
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

} // namespace

class Wgpr031Dialogs : public WidgetFixture {};

TEST_F(Wgpr031Dialogs, EnterNextAndF1PreviousField)
{
    Wgpr031TestDialog dialog;
    ShowActive(&dialog);
    dialog.edtA->SetFocus();
    Process();
    ASSERT_EQ(Focus(), dialog.edtA);
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), dialog.edtB);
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

TEST_F(Wgpr031Dialogs, EscEndsTheModalDialogThroughCancel)
{
    Wgpr031TestDialog dialog;
    QTimer::singleShot(0, [&] {
        // The user presses the key once the dialog is there.
        EXPECT_TRUE(WaitForWindowActive(&dialog));
        dialog.edtB->SetFocus();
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
    EXPECT_FALSE(ReadSystemIni(section, QStringLiteral("Left")).isEmpty());
    const int left = ReadSystemIni(section, QStringLiteral("Left")).toInt();
    const int top = ReadSystemIni(section, QStringLiteral("Top")).toInt();
    Wgpr031TestDialog again;
    again.Show();
    Process();
    EXPECT_EQ(again.x(), left);
    EXPECT_EQ(again.y(), top);
    again.Close();
    WriteSystemIni(section, QStringLiteral("Left"), QString());
    WriteSystemIni(section, QStringLiteral("Top"), QString());
}
