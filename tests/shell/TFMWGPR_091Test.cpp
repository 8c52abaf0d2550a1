// The selection-list base: F1..F10 press the bottom keys, Ctrl+F1..F10 the
// tool bar, only while the button is shown and enabled.
#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/TFMWGPR_091.h"
#include "support/WidgetFixture.h"

#include <map>

class TWgpr091TestList : public TFMWGPR_091 {
public:
    TWgpr091TestList() : TFMWGPR_091(nullptr)
    {
        edtSearch = new TssEdit(this, this);
        edtSearch->setGeometry(20, 60, 120, 24);
        for (int i = 1; i <= 10; ++i) {
            FunctionButton(i)->OnClick = [this, i](TObject*) { ++FKeys[i]; };
            ControlButton(i)->OnClick = [this, i](TObject*) { ++FTools[i]; };
        }
        DoCreate();
    }
    ~TWgpr091TestList() override { DoDestroy(); }
    TssEdit* edtSearch;
    std::map<int, int> FKeys;
    std::map<int, int> FTools;
};

class TFMWGPR_091Test : public WidgetFixture {};

TEST_F(TFMWGPR_091Test, KeysPressShownEnabledButtonsOfBothBars)
{
    TWgpr091TestList list;
    EXPECT_EQ(list.width(), 1008);
    ShowActive(&list);
    list.edtSearch->SetFocus();
    Process();
    for (int no = 1; no <= 10; ++no) {
        list.SetFunctionButton(no, 4990);
        list.SetControlButton(no, 4990);
    }
    for (int no = 1; no <= 10; ++no) {
        Key(Qt::Key_F1 + no - 1);
        Key(Qt::Key_F1 + no - 1, Qt::ControlModifier);
        EXPECT_EQ(list.FKeys[no], 1) << "F" << no;
        EXPECT_EQ(list.FTools[no], 1) << "Ctrl+F" << no;
    }
    // Typed text still reaches the edit: only the keys of the bars are taken.
    Type(QStringLiteral("ab"));
    EXPECT_EQ(list.edtSearch->Text(), QStringLiteral("ab"));

    // Cleared, hidden or disabled buttons do not fire.
    list.SetFunctionButton(2, 0);
    list.btnF3->hide();
    list.btnTb4->SetEnabled(false);
    list.ClearControlButtons();
    Key(Qt::Key_F2);
    Key(Qt::Key_F3);
    Key(Qt::Key_F4, Qt::ControlModifier);
    Key(Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(list.FKeys[2], 1);
    EXPECT_EQ(list.FKeys[3], 1);
    EXPECT_EQ(list.FTools[4], 1);
    EXPECT_EQ(list.FTools[5], 1);
    EXPECT_TRUE(list.btnF2->Caption().isEmpty());
    EXPECT_FALSE(list.btnF2->isEnabled());

    list.DspGuideMessage(4990);
    EXPECT_EQ(list.GuideMessage(), LoadStr(4990));
}
