/*
 * Checks the form-style hook and the static helpers around it: the system menu's close box, the
 * main window during a modal dialog, maximized bounds, taskbar pinning and the theme and DPI
 * queries. The window tests show a form, close it from the platform side and look at whether it is
 * still visible. The others call static functions directly and compare results. Since the hook and
 * the application ID are static state, they outlive a single test's forms.
 */
#include "controls/ssFormStyle.h"

#include "controls/ssButtons.h"
#include "platform/vcl/Forms.h"
#include "support/WidgetFixture.h"

#include <QTimer>
#include <QWindow>

class FormStyleTest : public WidgetFixture {
protected:
    // Registers before each test, because the one that calls Finish leaves the hook removed.
    void SetUp() override { TssFormStyleHook::Register(); }
    // The window system's close box: a close request that comes from outside.
    static void CloseBox(QWidget* w)
    {
        // Closing the platform window reaches the form as a spontaneous close.
        w->windowHandle()->close();
        Process();
    }
};

TEST_F(FormStyleTest, CloseBoxActsOnlyWhenTheSystemMenuAllowsClose)
{
    TForm form;
    ShowActive(&form);
    EXPECT_TRUE(TssWin7Utils::CanCloseBySysMenu(&form));
    TssWin7Utils::EnableSysMenuClose(&form, false);
    // In Qt, setWindowFlags hides a widget, so the form is shown again; otherwise the visibility
    // check after the close would prove nothing.
    ShowActive(&form);
    EXPECT_FALSE(TssWin7Utils::CanCloseBySysMenu(&form));
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // Only the close box goes: the menu and the other caption buttons stay.
    for (Qt::WindowType kept : {Qt::WindowTitleHint, Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                Qt::WindowMaximizeButtonHint})
        EXPECT_TRUE(form.windowFlags().testFlag(kept)) << kept;
    CloseBox(&form);
    EXPECT_TRUE(form.isVisible());

    TssWin7Utils::EnableSysMenuClose(&form, true);
    ShowActive(&form);
    CloseBox(&form);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(TssWin7Utils::CanCloseBySysMenu(nullptr));
}

TEST_F(FormStyleTest, MainWindowCloseIsIgnoredWhileAModalFormIsOpen)
{
    TForm main;
    TssButton::SetMainForm(&main);
    ShowActive(&main);
    TForm dialog(&main);
    bool mainStayed = false;
    // Queued before ShowModal blocks, so it runs inside the dialog's own event loop. The captured
    // locals stay alive because ShowModal returns only after the lambda has set the modal result.
    QTimer::singleShot(0, &dialog, [&] {
        CloseBox(&main);
        // Has to be read while the dialog is still open, which is the state under test.
        mainStayed = main.isVisible();
        dialog.SetModalResult(mrOk);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_TRUE(mainStayed);
    // The main form is a local variable, so the static pointer is cleared before the form goes out
    // of scope.
    TssButton::SetMainForm(nullptr);
}

TEST_F(FormStyleTest, MaximizedBoundsCoverTheWorkAreaAndLeaveAStripForAHiddenTaskbar)
{
    using H = TssFormStyleHook;
    // The work area grows by a frame of 8 on both sides: 1920 + 16 = 1936 and 1040 + 16 = 1056. A
    // left edge at 60 moves out to 52, while one at 0 stays at 0. A hidden taskbar at the bottom
    // or right cuts the size to 1080 - 2 = 1078 or 1920 - 2 = 1918; at the top it shifts the start
    // to 2 instead.
    struct Case {
        H::TMaxInfo Info;
        QRect Expected;
    } cases[] = {
        // Taskbar at the bottom, 40 high: work area widened by the frames.
        {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040), 8, 8, 8, H::tsNone}, QRect(0, 0, 1936, 1056)},
        // Taskbar on the left: the form starts where the work area starts.
        {{QRect(0, 0, 1920, 1080), QRect(60, 0, 1860, 1080), 8, 8, 8, H::tsNone}, QRect(52, 0, 1876, 1096)},
        // Self-hiding taskbar at the bottom: 2 pixels stay free.
        {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080), 8, 8, 8, H::tsBottom}, QRect(0, 0, 1936, 1078)},
        {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080), 8, 8, 8, H::tsTop}, QRect(0, 2, 1936, 1096)},
        {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080), 8, 8, 8, H::tsRight}, QRect(0, 0, 1918, 1096)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(H::MaximizedBounds(c.Info), c.Expected);
}

TEST_F(FormStyleTest, AppIdIsSetOnceAndPinningHasThreeStates)
{
    TssWin7Utils::SetAppID("/opt/qb/qbmain");
    // The second call must be ignored: the first ID stands.
    TssWin7Utils::SetAppID("/other");
    EXPECT_EQ(TssWin7Utils::GetAppID(), QStringLiteral("/opt/qb/qbmain"));

    TForm form;
    // An invalid variant means nothing was set, true means pinning is disabled and false means it
    // is enabled. An invalid variant also converts to false, so only isValid tells the last two
    // states apart from unset.
    EXPECT_FALSE(TssWin7Utils::Pinning(&form).isValid());
    TssWin7Utils::DisablePinning(&form);
    EXPECT_TRUE(TssWin7Utils::Pinning(&form).toBool());
    TssWin7Utils::EnablePinning(&form);
    EXPECT_FALSE(TssWin7Utils::Pinning(&form).toBool());
    EXPECT_TRUE(TssWin7Utils::Pinning(&form).isValid());
    TssWin7Utils::ClearPinning(&form);
    EXPECT_FALSE(TssWin7Utils::Pinning(&form).isValid());
}

// The application window carries its mark before any form exists; the end
// of the unit removes the hook and clears the mark.
TEST_F(FormStyleTest, TheUnitEndRemovesTheHookAndClearsTheApplicationWindowsPinning)
{
    TssWin7Utils::DisablePinning(nullptr);
    EXPECT_TRUE(TssWin7Utils::Pinning(nullptr).toBool());
    ASSERT_TRUE(TssFormStyleHook::Registered());
    TssWin7Utils::Finish();
    EXPECT_FALSE(TssFormStyleHook::Registered());
    EXPECT_FALSE(TssWin7Utils::Pinning(nullptr).isValid());
}

TEST_F(FormStyleTest, WithoutThemeLibraryAndDpiVirtualisationEverythingIsNeutral)
{
    EXPECT_FALSE(TssHighDPIUtils::IsDPIVirtualized());
    // Only 96 DPI with two different widths and a false first argument counts as virtualized; each
    // of the other calls changes one of these and gets false.
    EXPECT_FALSE(TssHighDPIUtils::IsDPIVirtualizedFor(true, 96, 1920, 2880));
    EXPECT_TRUE(TssHighDPIUtils::IsDPIVirtualizedFor(false, 96, 1920, 2880));
    EXPECT_FALSE(TssHighDPIUtils::IsDPIVirtualizedFor(false, 96, 1920, 1920));
    EXPECT_FALSE(TssHighDPIUtils::IsDPIVirtualizedFor(false, 144, 1920, 2880));
    TssHighDPIUtils::AdjustEMF(nullptr);

    EXPECT_FALSE(TssXPTheme::IsThemeActive());
    EXPECT_FALSE(TssXPTheme::IsAppThemed());
    EXPECT_EQ(TssXPTheme::OpenThemeData(nullptr, u"BUTTON"), 0);
    EXPECT_EQ(TssXPTheme::GetWindowTheme(nullptr), 0);
    // A sentinel: the failing metric call must leave the output untouched.
    int v = 7;
    EXPECT_EQ(TssXPTheme::GetThemeMetric(0, nullptr, 1, 1, 1, &v), 1);
    EXPECT_EQ(v, 7);
    EXPECT_EQ(TssXPTheme::CloseThemeData(0), 1);
    EXPECT_EQ(TssXPTheme::GetThemeAppProperties(), 0u);
    TssXPTheme::SetThemeAppProperties(3);
}
