// The grid-input window base: 601 wide, six keys; a key with a handler is
// taken even while its button is disabled, but only an enabled one fires.
#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "shell/TFMWGPR_0B1.h"
#include "support/WidgetFixture.h"

#include <map>

class TWgpr0B1TestWindow : public TFMWGPR_0B1 {
public:
    TWgpr0B1TestWindow() : TFMWGPR_0B1(nullptr)
    {
        edtQty = new TssEdit(this, this);
        edtQty->setGeometry(20, 20, 100, 24);
        edtQty->OnKeyDown = [this](TObject*, Word& Key, TShiftState) { FEditKeys.push_back(Key); };
        for (int i = 1; i <= 5; ++i)
            FunctionButton(i)->OnClick = [this, i](TObject*) { ++FKeys[i]; };
        DoCreate();
    }
    ~TWgpr0B1TestWindow() override { DoDestroy(); }
    TssEdit* edtQty;
    std::map<int, int> FKeys;
    std::vector<Word> FEditKeys;
};

class TFMWGPR_0B1Test : public WidgetFixture {};

TEST_F(TFMWGPR_0B1Test, SixKeysEvenlyAndTheKeyRules)
{
    TWgpr0B1TestWindow w;
    EXPECT_EQ(w.width(), 601);
    ShowActive(&w);
    w.edtQty->SetFocus();
    Process();
    // 601 - 12 = 589 = 6 x 98 + 1: the first key one pixel wider.
    EXPECT_EQ(w.btnF1->width(), 99);
    EXPECT_EQ(w.btnF2->width(), 98);
    EXPECT_EQ(w.btnF2->x(), 1 + 99 + 2);

    w.SetFunctionButton(1, 4990);
    Key(Qt::Key_F1);
    EXPECT_EQ(w.FKeys[1], 1);
    // F2 has a handler but no caption: not fired, still taken.
    Key(Qt::Key_F2);
    EXPECT_EQ(w.FKeys[2], 0);
    // F6 has no handler: the key goes on to the edit.
    Key(Qt::Key_F6);
    // Ctrl+F1 is not a key of this bar.
    Key(Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(w.FKeys[1], 1);
    const std::vector<Word> reached(w.FEditKeys.begin(), w.FEditKeys.end());
    EXPECT_EQ(std::count(reached.begin(), reached.end(), VK_F2), 0);
    EXPECT_EQ(std::count(reached.begin(), reached.end(), VK_F6), 1);
}
