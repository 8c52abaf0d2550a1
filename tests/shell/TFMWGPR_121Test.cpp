// The small list windows: eight keys in two rows, pressable only once
// captioned; the four-button tool bar answers Ctrl+F1..F4 only while shown.
#include "controls/ssButtons.h"
#include "shell/TFMWGPR_121.h"
#include "support/WidgetFixture.h"

#include <map>

class TWgpr121TestList : public TFMWGPR_121 {
public:
    TWgpr121TestList() : TFMWGPR_121(nullptr)
    {
        for (int i = 1; i <= 8; ++i)
            FunctionButton(i)->OnClick = [this, i](TObject*) { ++FKeys[i]; };
        for (int i = 1; i <= 4; ++i)
            ControlButton(i)->OnClick = [this, i](TObject*) { ++FTools[i]; };
        DoCreate();
    }
    ~TWgpr121TestList() override { DoDestroy(); }
    std::map<int, int> FKeys;
    std::map<int, int> FTools;
};

class TFMWGPR_121Test : public WidgetFixture {};

TEST_F(TFMWGPR_121Test, KeysOnlyForCaptionedButtonsAndAShownToolBar)
{
    TWgpr121TestList list;
    ShowActive(&list);
    list.edtNo->SetFocus();
    Process();
    // Every key starts disabled.
    for (int no = 1; no <= 8; ++no) {
        EXPECT_FALSE(list.FunctionButton(no)->isEnabled());
        Key(Qt::Key_F1 + no - 1);
        EXPECT_EQ(list.FKeys[no], 0);
    }
    for (int no = 1; no <= 8; ++no)
        list.SetFunctionButton(no, 4990);
    for (int no = 1; no <= 8; ++no) {
        Key(Qt::Key_F1 + no - 1);
        EXPECT_EQ(list.FKeys[no], 1) << "F" << no;
    }
    // Two rows: F5 sits below F1.
    EXPECT_EQ(list.btnF5->x(), list.btnF1->x());
    EXPECT_GT(list.btnF5->y(), list.btnF1->y());
    // F9 and F10 belong to no button here.
    Key(Qt::Key_F9);

    for (int no = 1; no <= 4; ++no)
        list.SetControlButton(no, 4990);
    EXPECT_FALSE(list.ToolbarVisible());
    Key(Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(list.FTools[1], 0);
    list.SetToolbarVisible(true);
    for (int no = 1; no <= 4; ++no) {
        Key(Qt::Key_F1 + no - 1, Qt::ControlModifier);
        EXPECT_EQ(list.FTools[no], 1) << "Ctrl+F" << no;
    }
    // Ctrl+F1 is no function key.
    EXPECT_EQ(list.FKeys[1], 1);
}
