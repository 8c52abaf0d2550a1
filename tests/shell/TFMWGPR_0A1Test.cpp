// The designer window base: the tool bar keys, the manual button that
// ClearControlButtons keeps, the month buttons of a descendant.
#include "controls/ssButtons.h"
#include "shell/TFMWGPR_011.h"
#include "platform/vcl/ScrollBox.h"
#include "shell/TFMWGPR_0A1.h"
#include "support/WidgetFixture.h"

#include <map>

// Adds a month button of its own to the window and counts its presses and those of the tool bar.
class TWgpr0A1TestWindow : public TFMWGPR_0A1 {
public:
    TWgpr0A1TestWindow() : TFMWGPR_0A1(nullptr)
    {
        btnF11 = new TssButton(this, this);
        btnF11->SetName(QStringLiteral("btnF11"));
        btnF11->SetCaption(QStringLiteral("＜"));
        btnF11->setGeometry(10, 120, 23, 23);
        btnF11->OnClick = [this](TObject*) { ++FMonth; };
        // The loop stops at 9 because tool 10 is the manual button, whose click the base answers.
        for (int i = 1; i <= 9; ++i)
            ControlButton(i)->OnClick = [this, i](TObject*) { ++FTools[i]; };
        DoCreate();
    }
    ~TWgpr0A1TestWindow() override { DoDestroy(); }
    TssButton* btnF11;
    int FMonth = 0;
    std::map<int, int> FTools;
};

class TFMWGPR_0A1Test : public WidgetFixture {};

TEST_F(TFMWGPR_0A1Test, ToolKeysManualAndMonthButton)
{
    QString manualAt;
    TFMWGPR_011::SetManualFunc([&](const QString& HelpString) { manualAt = HelpString; });
    TWgpr0A1TestWindow w;
    w.SetHelpString(QStringLiteral("DESIGN01"));
    // No hint was set on the button, so this text comes from the base.
    EXPECT_EQ(w.btnF11->Hint(), QStringLiteral("F11 前月"));
    ShowActive(&w);
    w.scxClient->SetFocus();
    Process();

    // Only tool 3 is set up; Ctrl+F4 finds a handler on tool 4 but does not fire it.
    w.SetControlButton(3, 4990);
    Key(Qt::Key_F3, Qt::ControlModifier);
    Key(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(w.FTools[3], 1);
    EXPECT_EQ(w.FTools[4], 0);

    // Tool 10 works without SetControlButton and passes the window's help string to the manual
    // function.
    Key(Qt::Key_F10, Qt::ControlModifier);
    EXPECT_EQ(manualAt, QStringLiteral("DESIGN01"));

    w.ClearControlButtons();
    EXPECT_FALSE(w.btnTb3->isEnabled());
    EXPECT_EQ(w.btnTb10->Caption(), QStringLiteral("虎の巻"));
    EXPECT_TRUE(w.btnTb10->isEnabled());

    Key(Qt::Key_F11);
    EXPECT_EQ(w.FMonth, 1);
    // The handler stays attached, so the unchanged count shows that a disabled button blocks its
    // key.
    w.btnF11->SetEnabled(false);
    Key(Qt::Key_F11);
    EXPECT_EQ(w.FMonth, 1);
    // The installed lambda writes to the local manualAt, so it has to be removed before that
    // variable goes.
    TFMWGPR_011::SetManualFunc(nullptr);
}
