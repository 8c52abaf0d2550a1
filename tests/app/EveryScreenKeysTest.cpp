// Every screen and dialog the main menu opens, walked with the keys as it
// shows itself, page by page: Enter leaves every editable combo (as it stands,
// typed into, after an item picked with Down and Enter), and every radio
// group is entered on its checked button by every way the focus comes in
// (Tab, Backtab, the screen's Enter and F1, the screen's own move, the
// window coming back).
#include "EveryScreenVisit.h"
#include "support/ComboEnterWalk.h"
#include "support/RadioEntryWalk.h"

#include <QTabBar>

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
        QSet<const QObject*> walked;
        // The rates take a rate (another text is refused there, and stays);
        // the other combos take any text.
        const auto typed = [](TComboBox* C) {
            static const QSet<QString> rates{QStringLiteral("cmbRitu"), QStringLiteral("cmbZeiRitu"), QStringLiteral("cmbRate")};
            return rates.contains(C->Name()) ? QStringLiteral("8") : QString();
        };
        auto walk = [&](const QString& Page, const std::function<void()>& Again) {
            for (const ComboEnterStep& st : WalkEnterThroughCombos(W, nullptr, typed, Again, &walked)) {
                ++Combos;
                CombosWalked.insert(Where + Page + st.Combo);
                if (!st.Stuck.isEmpty())
                    Stuck << Where + Page + st.Combo + QStringLiteral(", ") + st.Way + QStringLiteral(": ") + st.Stuck;
            }
            if (!window || !window->isVisible())
                return;
            for (const RadioEntryStep& st : WalkEntryIntoRadioGroups(W, nullptr, &walked)) {
                ++Groups;
                if (!st.Wrong.isEmpty())
                    Wrong << Where + Page + st.Group + QStringLiteral(", ") + st.Way + QStringLiteral(": ") + st.Wrong;
            }
        };
        walk(QString(), {});
        // The other pages of its tabs, each chosen by a click on its tab as
        // the user does.
        QList<QPointer<QTabBar>> bars;
        for (QTabBar* b : W->findChildren<QTabBar*>())
            if (b->isVisible() && b->window() == W)
                bars << b;
        for (const QPointer<QTabBar>& bar : bars)
            for (int i = 0; bar && window && window->isVisible() && i < bar->count(); ++i) {
                if (i == bar->currentIndex() || !bar->isTabEnabled(i) || !bar->isVisible())
                    continue;
                const QString page = bar->tabText(i) + QStringLiteral(": ");
                // Back on the page for each way (an Enter on its last field
                // turns it).
                const auto choose = [&bar, i, W] {
                    if (!bar || bar->currentIndex() == i)
                        return;
                    ActivateForWalk(W);
                    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                    QApplication::processEvents();
                };
                choose();
                if (bar && bar->currentIndex() == i)
                    walk(page, choose);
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
