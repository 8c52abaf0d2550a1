// The state of a choice control kept on entry and written back for F1: a
// combo box's item, a check box's tick, a radio group's chosen button, each
// given back as a setting by code, not as a click.
#include "controls/ssChoicePutBack.h"

#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "support/WidgetFixture.h"

#include <QWidget>

#include <functional>

class ChoicePutBackTest : public WidgetFixture {};

TEST_F(ChoicePutBackTest, GivesBackTheStateOfEntryWithoutAClick)
{
    QWidget form;
    TssComboBox combo(nullptr, &form);
    combo.SetStyle(csDropDownList);
    combo.SetItems({QStringLiteral("税抜"), QStringLiteral("税込"), QStringLiteral("非課税")});
    TssCheckBox tick(nullptr, &form);
    QWidget pair(&form), inner(&pair);
    TssRadioButton yes(nullptr, &pair), no(nullptr, &pair), innerA(nullptr, &inner), innerB(nullptr, &inner);
    int clicks = 0;
    for (TWinControl* c : std::initializer_list<TWinControl*>{&combo, &tick, &yes, &no, &innerA, &innerB})
        c->OnClick = [&clicks](TObject*) { ++clicks; };
    struct TCase {
        const char* Name;
        QWidget* Entered;
        std::function<void()> Set, Change;
        std::function<bool()> AsEntered;
    } cases[] = {
        {"combo box", &combo, [&] { combo.SetItemIndex(1); }, [&] { combo.SetItemIndex(2); },
         [&] { return combo.ItemIndex() == 1 && combo.Text() == QStringLiteral("税込"); }},
        {"check box", &tick, [&] { tick.SetChecked(true); }, [&] { tick.SetChecked(false); },
         [&] { return tick.Checked(); }},
        // Entered on either button, the group's choice is what comes back;
        // the group inside the same parent keeps its own.
        {"radio group entered on its choice", &yes, [&] { yes.SetChecked(true); innerB.SetChecked(true); },
         [&] { no.SetChecked(true); }, [&] { return yes.Checked() && !no.Checked() && innerB.Checked(); }},
        {"radio group entered on the other button", &no, [&] { yes.SetChecked(true); innerA.SetChecked(true); },
         [&] { no.SetChecked(true); }, [&] { return yes.Checked() && !no.Checked() && innerA.Checked(); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Set();
        const std::function<void()> putBack = ChoicePutBack(c.Entered);
        ASSERT_TRUE(putBack);
        c.Change();
        ASSERT_FALSE(c.AsEntered()) << "changed";
        clicks = 0;
        putBack();
        EXPECT_TRUE(c.AsEntered());
        EXPECT_EQ(clicks, 0) << "written back by code";
    }
    TssEdit edit(nullptr, &form);
    EXPECT_FALSE(ChoicePutBack(&edit)) << "an edit is no choice";
}
