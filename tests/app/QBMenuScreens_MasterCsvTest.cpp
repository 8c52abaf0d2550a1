// The master CSV exchange opens from the real main menu: I9_1 with the
// export panel, I9_2 with the import panel.
#include "app/MenuFixture.h"
#include "app/QBMenuDispatch.h"
#include "links/QBIMPEXPTEXT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/WidgetFixture.h"

// Runs one check for both directions of the CSV exchange: a poll started before the button is
// executed reads the modal form, presses the cancel button of that direction and so lets the menu
// call return. The values are copied while the form is up, since its panels no longer count as
// visible once it has closed.
class MasterCsvMenu : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        if (!HasFatalFailure())
            OpenMenu({"I9_1", "I9_2"}, dmrOk);
    }
};

TEST_F(MasterCsvMenu, ExportAndImportOpenFromTheirButtons)
{
    const struct {
        const char* Id;
        const char* Caption;
        bool Import;
    } cases[] = {{"I9_1", "基本情報の切り出し", false}, {"I9_2", "基本情報の取り込み", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Id);
        QString caption, menuId;
        // The start values cannot pass by themselves: if the poll never meets the form, pagesShown
        // stays true and fails, and so does whichever panel flag the case expects to be true. For
        // I9_1 that is exportShown, for I9_2 importShown.
        bool importShown = false, exportShown = false, pagesShown = true;
        QObject pollScope;
        PollUntil(&pollScope, [&] {
            auto* w = dynamic_cast<TFMQBIMPEXPTEXT*>(QApplication::activeModalWidget());
            if (!w)
                return false;
            EXPECT_TRUE(WaitForWindowActive(w));
            caption = w->windowTitle();
            menuId = w->MenuString();
            importShown = w->pnlImport->isVisible();
            exportShown = w->pnlExport->isVisible();
            // The one panel on the form itself: no page control, no tabs.
            pagesShown = w->pgcMain->isVisible();
            EXPECT_TRUE(w->pnlTop->isVisible());
            (c.Import ? w->btntoriCancel : w->btnKiriCancel)->Click();
            return true;
        }, 300);
        TssButton* b = Menu->FindMenuButton(QString::fromLatin1(c.Id));
        ASSERT_NE(b, nullptr);
        Menu->ExecuteMenuButton(b);
        EXPECT_EQ(caption, QString::fromUtf8(c.Caption));
        EXPECT_EQ(menuId, QString::fromLatin1(c.Id));
        EXPECT_EQ(importShown, c.Import);
        EXPECT_EQ(exportShown, !c.Import);
        EXPECT_FALSE(pagesShown);
        EXPECT_FALSE(Menu->GuideMessage().contains(QStringLiteral("まだ"))) << Menu->GuideMessage().toStdString();
    }
}
