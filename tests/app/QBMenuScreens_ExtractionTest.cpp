// The extractions open from the real main menu: I4_1 and I4_2 the partner
// screen in its two modes, I4_3 the goods screen, I4_4 and I4_5 the slip
// screen on its two sides.
#include "app/MenuFixture.h"
#include "app/QBMenuDispatch.h"
#include "controls/ssButtons.h"
#include "links/QBKRCSTM.h"
#include "links/QBKRDENPYO.h"
#include "links/QBKRGOODS.h"
#include "support/WidgetFixture.h"

class ExtractionMenu : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        if (!HasFatalFailure())
            OpenMenu({"I4_1", "I4_2", "I4_3", "I4_4", "I4_5"}, dmrOk);
    }
};

TEST_F(ExtractionMenu, EveryExtractionOpensFromItsButton)
{
    const struct {
        const char* Id;
        const char* Caption;
    } cases[] = {{"I4_1", "得意先情報の切り出し"},     {"I4_2", "仕入先情報の切り出し"},
                 {"I4_3", "商品情報の切り出し"},       {"I4_4", "売上・入金データの切り出し"},
                 {"I4_5", "仕入・支払データの切り出し"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Id);
        QString caption, menuId;
        QObject pollScope;
        PollUntil(&pollScope, [&] {
            auto* w = dynamic_cast<TFMQBKRBase*>(QApplication::activeModalWidget());
            if (!w)
                return false;
            EXPECT_TRUE(WaitForWindowActive(w));
            caption = w->windowTitle();
            menuId = w->MenuString();
            w->btnCancel->Click();
            return true;
        }, 300);
        TssButton* b = Menu->FindMenuButton(QString::fromLatin1(c.Id));
        ASSERT_NE(b, nullptr);
        Menu->ExecuteMenuButton(b);
        EXPECT_EQ(caption, QString::fromUtf8(c.Caption));
        EXPECT_EQ(menuId, QString::fromLatin1(c.Id));
        EXPECT_FALSE(Menu->GuideMessage().contains(QStringLiteral("まだ"))) << Menu->GuideMessage().toStdString();
    }
}
