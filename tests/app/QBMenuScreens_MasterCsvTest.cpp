// The master CSV export opens from the real main menu (I9_1); the reading
// back (I9_2) keeps the menu's guide line.
#include "app/MenuFixture.h"
#include "app/QBMenuDispatch.h"
#include "links/QBIMPEXPTEXT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/WidgetFixture.h"

class MasterCsvMenu : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        if (!HasFatalFailure())
            OpenMenu({"I9_1", "I9_2"}, dmrOk);
    }
};

TEST_F(MasterCsvMenu, TheExportOpensFromItsButton)
{
    QString cls, caption, menuId;
    QObject pollScope;
    PollUntil(&pollScope, [&] {
        auto* w = dynamic_cast<TFMQBIMPEXPTEXT*>(QApplication::activeModalWidget());
        if (!w)
            return false;
        EXPECT_TRUE(WaitForWindowActive(w));
        cls = QString::fromLatin1(w->metaObject()->className());
        caption = w->windowTitle();
        menuId = w->MenuString();
        w->btnKiriCancel->Click();
        return true;
    }, 300);
    TssButton* b = Menu->FindMenuButton(QStringLiteral("I9_1"));
    ASSERT_NE(b, nullptr);
    Menu->ExecuteMenuButton(b);
    EXPECT_EQ(cls, QStringLiteral("TFMQBIMPEXPTEXT"));
    EXPECT_EQ(caption, QStringLiteral("基本情報の切り出し"));
    EXPECT_EQ(menuId, QStringLiteral("I9_1"));
}

TEST_F(MasterCsvMenu, TheImportStillShowsItsGuideLine)
{
    TssButton* b = Menu->FindMenuButton(QStringLiteral("I9_2"));
    ASSERT_NE(b, nullptr);
    Menu->ExecuteMenuButton(b);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(Menu->GuideMessage().contains(QStringLiteral("まだ"))) << Menu->GuideMessage().toStdString();
}
