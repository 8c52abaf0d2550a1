// Menu I2_1 opens the print settings of the account breakdown statements
// from the real main menu, modeless with its menu id; the style dialog
// opens from it, and the screen frees itself when closed.
#include "app/MenuFixture.h"
#include "app/QBMenuDispatch.h"
#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "links/QBPSUTIWAKE.h"
#include "links/QBPSUTIWAKESTYLE.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

class LinksBreakdownMenu : public MenuIdsFixture {
protected:
    LinksBreakdownMenu() : MenuIdsFixture({"I2_1"}) {}
};

TEST_F(LinksBreakdownMenu, I2_1OpensTheBreakdownStatementSettings)
{
    RegisterBuiltMenuScreens();
    QPointer<TFMQBPSUTIWAKE> ps = RunEntry<TFMQBPSUTIWAKE>("I2_1");
    ASSERT_NE(ps, nullptr) << Messages.join('|').toStdString();
    EXPECT_EQ(ps->MenuString(), QStringLiteral("I2_1"));
    EXPECT_EQ(ps->Caption(), QStringLiteral("科目内訳書の印刷"));
    EXPECT_GT(ps->cmbYM->Items().size(), 0);

    // "様式選択" opens the style dialog (modal); its cancel closes it.
    bool seen = false;
    QObject context;
    PollUntil(&context, [&seen] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<TFMQBPSUTIWAKESTYLE*>(w); d && d->isVisible()) {
                seen = true;
                d->btnCancel->click();
                return true;
            }
        return false;
    });
    ps->btnStyle->click();
    EXPECT_TRUE(seen);

    ps->btnCancel->click();
    Settle();
    EXPECT_TRUE(ps.isNull()) << "the screen frees itself when closed";
}
