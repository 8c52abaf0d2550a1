// Every screen and dialog the main menu opens, walked with the keys as it
// first shows itself: Enter leaves every editable combo (as it stands,
// typed into, after an item picked with Down and Enter), and every radio
// group is entered on its checked button by every way the focus comes in
// (Tab, Backtab, the screen's Enter and F1, the screen's own move, the
// window coming back). The masters' other pages have their own walk
// (QBRCTOKUTest).
#include "EveryScreenVisit.h"
#include "support/ComboEnterWalk.h"
#include "support/RadioEntryWalk.h"

class EveryScreenKeys : public EveryScreenVisit, public ::testing::WithParamInterface<char> {
protected:
    QStringList Stuck;
    QStringList Wrong;
    QSet<QString> CombosWalked;
    int Combos = 0;
    int Groups = 0;
};

TEST_P(EveryScreenKeys, EnterLeavesEveryEditableComboAndEveryRadioGroupIsEnteredOnItsCheckedButton)
{
    VisitPage(GetParam(), [this](const QString& Where, QWidget* W) {
        const QPointer<QWidget> window(W);
        for (const ComboEnterStep& st : WalkEnterThroughCombos(W)) {
            ++Combos;
            CombosWalked.insert(Where + st.Combo);
            if (!st.Stuck.isEmpty())
                Stuck << Where + st.Combo + QStringLiteral(", ") + st.Way + QStringLiteral(": ") + st.Stuck;
        }
        if (!window || !window->isVisible())
            return;
        for (const RadioEntryStep& st : WalkEntryIntoRadioGroups(W)) {
            ++Groups;
            if (!st.Wrong.isEmpty())
                Wrong << Where + st.Group + QStringLiteral(", ") + st.Way + QStringLiteral(": ") + st.Wrong;
        }
    });
    EXPECT_GT(Visited, 0);
    EXPECT_TRUE(Stuck.isEmpty()) << Stuck.join(u'\n').toStdString();
    EXPECT_TRUE(Wrong.isEmpty()) << Wrong.join(u'\n').toStdString();
    std::cout << "[ walked  ] " << Combos << " combo steps, " << Groups << " radio group steps\n";
    for (const QString& c : CombosWalked)
        std::cout << "[ combo   ] " << c.toStdString() << "\n";
}

INSTANTIATE_TEST_SUITE_P(MenuPages, EveryScreenKeys, ::testing::Values('A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I'),
                         [](const ::testing::TestParamInfo<char>& Info) { return std::string(1, Info.param); });
