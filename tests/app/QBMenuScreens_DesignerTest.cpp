// The print-form designer opens from the real main menu (I8_1) with its
// layout list, and closes with its exit command; without any printer the
// menu entry shows error 321 and no screen.
#include "app/MenuFixture.h"
#include "designer/QBMKDesignForm.h"
#include "platform/print/Printers.h"
#include "support/WidgetFixture.h"

#include <QAction>

// Runs the designer entry without real printers or user input: the printer list comes from
// PrinterNames, the guide does nothing, and the layout choice counts its calls and answers at
// once. The tests run the same entry with one printer and with none, and tell the outcomes apart
// by ListShown, the window and the messages. The replaced functions are set outside the fixture
// object, so TearDown has to remove them.
class DesignerMenu : public MenuFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        SetPrinterListFunc([this] {
            QList<TPrinterDescription> l;
            for (const QString& n : PrinterNames) {
                TPrinterDescription d;
                d.Name = n;
                l << d;
            }
            return l;
        });
        Printer()->Refresh();
        TFMQBMKDesignForm::SetGuideFunc([](TFMQBMKDesignForm*, bool) {});
        TFMQBMKDesignForm::SetChooseLayoutFunc([this](TFMQBMKDesignForm*, int&) {
            ++ListShown;
            return Word(3);
        });
        OpenMenu({"I8_1"}, dmrOk);
    }
    void TearDown() override
    {
        // The layout choice and the printer list function hold a pointer to this fixture, so they
        // must be gone before it is destroyed. The refresh comes after the removal, so that the
        // names supplied here do not stay behind.
        TFMQBMKDesignForm::SetGuideFunc(nullptr);
        TFMQBMKDesignForm::SetChooseLayoutFunc(nullptr);
        SetPrinterListFunc(nullptr);
        Printer()->Refresh();
        MenuFixture::TearDown();
    }
    QStringList PrinterNames = {QStringLiteral("PDF")};
    int ListShown = 0;
};

TEST_F(DesignerMenu, I8_1OpensTheDesignerWithItsLayoutList)
{
    QString title;
    bool exitEnabled = false;
    QObject scope;
    PollUntil(&scope, [&] {
        auto* f = qobject_cast<TFMQBMKDesignForm*>(QApplication::activeModalWidget());
        // The window may be found before the layout choice has run. Leaving at that moment would
        // end the screen with ListShown still 0, so the poll waits for both.
        if (!f || ListShown == 0)
            return false;
        title = f->windowTitle();
        exitEnabled = f->actFileExit->isEnabled();
        f->actFileExit->trigger();
        return true;
    });
    Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("I8_1")));
    EXPECT_EQ(ListShown, 1) << "the layout list comes at once";
    EXPECT_TRUE(title.startsWith(QStringLiteral("設計画面"))) << title.toStdString();
    EXPECT_TRUE(exitEnabled);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
    EXPECT_FALSE(Shown<TFMQBMKDesignForm>());
}

TEST_F(DesignerMenu, WithoutPrintersTheEntryShowsError321)
{
    // The list function reads PrinterNames at each call, so emptying it and refreshing takes the
    // printer away although the menu is already open.
    PrinterNames.clear();
    Printer()->Refresh();
    Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("I8_1")));
    Settle();
    EXPECT_EQ(ListShown, 0);
    EXPECT_FALSE(Shown<TFMQBMKDesignForm>());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("印刷可能なプリンタが登録されていません。"))) << Messages[0].toStdString();
}
