// The eight-key dialog base: the even layout of its keys, a key without a
// caption, and a key that has a handler never reaching the focused field.
#include "slips/TFMWGPR_0C1.h"

#include "controls/ssButtons.h"
#include "platform/vcl/StdCtrls.h"
#include "support/WidgetFixture.h"

#include <QApplication>

namespace {

struct KeyDialog : TFMWGPR_0C1 {
    KeyDialog()
    {
        edt = new TEdit(this, this);
        edt->SetBounds(10, 10, 100, 24);
        edt->OnKeyDown = [this](TObject*, Word& Key, TShiftState) {
            if (Key == VK_F3)
                ++f3InEdit;
        };
        btnF2->OnClick = [this](TObject*) { ++f2; };
        btnF3->OnClick = [this](TObject*) { ++f3; };
        DoCreate();
    }
    ~KeyDialog() override { DoDestroy(); }
    TEdit* edt = nullptr;
    int f2 = 0;
    int f3 = 0;
    int f3InEdit = 0;
};

} // namespace

class TFMWGPR_0C1Test : public WidgetFixture {};

TEST_F(TFMWGPR_0C1Test, EightKeysShareTheWidthEvenly)
{
    KeyDialog d;
    ShowActive(&d);
    ASSERT_EQ(d.width(), 801);
    // W = 785, q = 98, r = 1: the first key is one pixel wider.
    EXPECT_EQ(d.btnF1->geometry(), QRect(1, 2, 99, 25));
    int x = 1 + 99 + 2;
    for (int i = 2; i <= 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.btnFkey(i)->x(), x);
        EXPECT_EQ(d.btnFkey(i)->width(), 98);
        x += 98 + 2;
    }
    EXPECT_EQ(d.btnFkey(0), nullptr);
    EXPECT_EQ(d.btnFkey(9), nullptr);
    d.hide();
}

TEST_F(TFMWGPR_0C1Test, AKeyWithAHandlerIsConsumedAndRunsOnlyWithItsCaption)
{
    KeyDialog d;
    ShowActive(&d);
    d.edt->SetFocus();
    Process();
    // No caption yet: the handler does not run and the field never sees F3.
    EXPECT_FALSE(d.btnF3->isEnabled());
    Key(Qt::Key_F3);
    EXPECT_EQ(d.f3, 0);
    EXPECT_EQ(d.f3InEdit, 0);

    d.SetFunctionButton(3, 560);
    EXPECT_TRUE(d.btnF3->isEnabled());
    EXPECT_EQ(d.btnF3->Caption().trimmed(), QStringLiteral("次頁"));
    Key(Qt::Key_F3);
    EXPECT_EQ(d.f3, 1);
    // With Shift the key is not the button's.
    Key(Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(d.f3, 1);

    d.SetFunctionButton(2, 536);
    Key(Qt::Key_F2);
    EXPECT_EQ(d.f2, 1);
    d.SetFunctionButton(2, 0);
    EXPECT_FALSE(d.btnF2->isEnabled());
    EXPECT_TRUE(d.btnF2->Caption().isEmpty());
    Key(Qt::Key_F2);
    EXPECT_EQ(d.f2, 1);
    d.hide();
}
