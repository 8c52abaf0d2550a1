// The main-window base: its creation finds the descendant's function keys
// and captions the window; its show applies the stored size, font and
// position. The company-selection base answers its tool and F10 keys.
#include "controls/ssButtons.h"
#include "controls/ssFormBase.h"
#include "shell/QBCommon.h"
#include "shell/QBSystemIni.h"
#include "shell/TFMWGPR_011.h"
#include "shell/TFMWGPR_071.h"
#include "shell/TFMWGPR_081.h"
#include "shell/TFMWGPR_0A1.h"

#include <QAction>
#include "support/WidgetFixture.h"

#include <map>

// A menu with keys 1, 5 and 10 only, so that the gaps in the numbering can be tested. The buttons
// are made before DoCreate because the creation step is what looks them up.
class TWgpr071TestMenu : public TFMWGPR_071 {
public:
    TWgpr071TestMenu() : TFMWGPR_071(nullptr)
    {
        for (int i : {1, 5, 10}) {
            auto* b = TWGPR_CreateBarButton(this, this, QStringLiteral("btnF%1").arg(i));
            b->SetCaption(QStringLiteral("x"));
        }
        DoCreate();
    }
    ~TWgpr071TestMenu() override { DoDestroy(); }
};

class TFMWGPR_071Test : public WidgetFixture {
protected:
    void TearDown() override
    {
        TssScreenInfo::ClearOverride();
        WidgetFixture::TearDown();
    }
};

TEST_F(TFMWGPR_071Test, CreationFindsKeysAndShowAppliesTheStoredSize)
{
    // The screen is wide enough for the stored 1280, so the scale is taken as it is and gives 1280
    // x 858.
    TssScreenInfo::SetOverride(1920, 1200);
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("Form.Scale"), QStringLiteral("1280"));
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("Font.FsBold"), QStringLiteral("1"));
    TWgpr071TestMenu menu;
    // The position is written after construction but before the first show, which is when it is
    // read. The section name comes from the window itself.
    WriteSystemIni(menu.PositionSection(), QStringLiteral("Top"), QStringLiteral("40"));
    WriteSystemIni(menu.PositionSection(), QStringLiteral("Left"), QStringLiteral("60"));
    EXPECT_EQ(menu.Caption(), QStringLiteral("業務の選択"));
    EXPECT_NE(menu.FunctionKey(1), nullptr);
    // A number without a button answers null, both in a gap such as 2 and past the last key such
    // as 11, so callers have to test the result.
    EXPECT_EQ(menu.FunctionKey(2), nullptr);
    EXPECT_NE(menu.FunctionKey(10), nullptr);
    EXPECT_EQ(menu.FunctionKey(11), nullptr);

    ShowActive(&menu);
    EXPECT_EQ(menu.FScale(), QStringLiteral("1280"));
    EXPECT_EQ(menu.width(), 1280);
    EXPECT_EQ(menu.height(), 858);
    EXPECT_TRUE(menu.font().bold());
    // The remembered menu position is compared with where the window really stands, not with the
    // stored 40 and 60.
    EXPECT_EQ(MenuFormTop(), menu.y());
    EXPECT_EQ(MenuFormLeft(), menu.x());
}

// Counts the presses of tool keys 1 to 7 and of F10 on buttons the base has already made; only the
// handlers are added here.
class TWgpr081TestSelect : public TFMWGPR_081 {
public:
    TWgpr081TestSelect() : TFMWGPR_081(nullptr)
    {
        for (int i = 1; i <= 7; ++i)
            ControlButton(i)->OnClick = [this, i](TObject*) { ++FTools[i]; };
        btnF10->OnClick = [this](TObject*) { ++FF10; };
        DoCreate();
    }
    ~TWgpr081TestSelect() override { DoDestroy(); }
    std::map<int, int> FTools;
    int FF10 = 0;
};

TEST_F(TFMWGPR_071Test, CompanySelectionBaseKeys)
{
    TWgpr081TestSelect sel;
    ShowActive(&sel);
    // Only tools 6 and 7 are set up. Tool 1 has a handler as well, but Ctrl+F1 must not fire it,
    // so its count stays 0.
    sel.SetControlButton(6, 4990);
    sel.SetControlButton(7, 4990);
    Key(Qt::Key_F6, Qt::ControlModifier, &sel);
    Key(Qt::Key_F7, Qt::ControlModifier, &sel);
    Key(Qt::Key_F1, Qt::ControlModifier, &sel);
    Key(Qt::Key_F10, Qt::NoModifier, &sel);
    EXPECT_EQ(sel.FTools[6], 1);
    EXPECT_EQ(sel.FTools[7], 1);
    EXPECT_EQ(sel.FTools[1], 0);
    EXPECT_EQ(sel.FF10, 1);
    // Setting the key to 0 clears it: the second F10 leaves the count at 1 although the handler is
    // still attached.
    sel.SetFunctionButton(10, 0);
    Key(Qt::Key_F10, Qt::NoModifier, &sel);
    EXPECT_EQ(sel.FF10, 1);
}

// The help menu's "ﾊﾞｰｼﾞｮﾝ情報(&A)" opens the version window the program
// installs at its start, over the company selection.
TEST_F(TFMWGPR_071Test, CompanySelectionVersionItemOpensTheVersionWindow)
{
    TWgpr081TestSelect sel;
    TForm* owner = nullptr;
    int shown = 0;
    // The setter hands back the function installed before, which is kept so that it can be
    // restored.
    auto old = TFMWGPR_0A1::SetVersionWindowFunc([&](TForm* Owner) {
        owner = Owner;
        ++shown;
    });
    ASSERT_NE(sel.mnuitmVersion, nullptr);
    EXPECT_EQ(sel.mnuitmVersion->text(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"));
    sel.mnuitmVersion->trigger();
    // Restored before the checks, because the lambda refers to locals of this test and must not be
    // called after it ends.
    TFMWGPR_0A1::SetVersionWindowFunc(std::move(old));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(owner, &sel);
}
