/*
 * Tests how a controller window reports the closing of a screen it owns, and how it picks its own
 * size from the stored Form.Scale and the screen width. The two helper classes run DoCreate in
 * their constructors and DoDestroy in their destructors, so a test object goes through the whole
 * window life by scope alone. A close reaches FAfterExecute only after queued events have run, so
 * the tests call Process between Close and the count. The size tests work through the system ini
 * entry and the screen override, both of which TearDown clears again.
 */
#include "shell/TFMWGPR_041.h"

#include "controls/ssFormBase.h"
#include "shell/QBSystemIni.h"
#include "support/WidgetFixture.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace {

// A controller as the MC units build it.
class Wgpr041TestController : public TFMWGPR_041 {
public:
    // Run from the derived body, the creation step finds a fully built base, and virtual calls it
    // makes reach this class.
    explicit Wgpr041TestController(TComponent* AOwner = nullptr) : TFMWGPR_041(AOwner) { DoCreate(); }
    // The destroy step has to run before the base destructor starts, because from then on
    // overrides of this class are no longer reached.
    ~Wgpr041TestController() override { DoDestroy(); }
};

class Wgpr041TestScreen : public TFMWGPR_001 {
public:
    explicit Wgpr041TestScreen(TComponent* AOwner, bool FreeOnClose = false) : TFMWGPR_001(AOwner), FFreeOnClose(FreeOnClose)
    {
        resize(300, 200);
        DoCreate();
    }
    ~Wgpr041TestScreen() override { DoDestroy(); }
    void FormClose(TObject* Sender, TCloseAction& Action) override
    {
        // The base handler goes first so that caFree, set afterwards, is the final answer whatever
        // the base put into Action.
        TFMWGPR_001::FormClose(Sender, Action);
        if (FFreeOnClose)
            Action = TCloseAction::caFree;
    }

private:
    bool FFreeOnClose;
};

} // namespace

class Wgpr041Controllers : public WidgetFixture {
protected:
    void TearDown() override
    {
        TssScreenInfo::ClearOverride();
        // An empty scale selects the 1024 size, as the table in ScreenSizeFromFormScale shows.
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("Form.Scale"), QString());
        WidgetFixture::TearDown();
    }
};

TEST_F(Wgpr041Controllers, ControllerHearsItsScreenCloseOnce)
{
    Wgpr041TestController controller;
    int heard = 0;
    controller.FAfterExecute = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &controller);
        ++heard;
    };
    // QPointer turns null when the screen is deleted, so the test can tell a hidden screen from a
    // freed one.
    QPointer<Wgpr041TestScreen> screen = new Wgpr041TestScreen(&controller);
    screen->Show();
    ShowActive(screen);
    screen->Close();
    // The notification is queued: nothing yet inside the close.
    EXPECT_EQ(heard, 0);
    Process();
    Process();
    EXPECT_EQ(heard, 1);
    // The screen stays alive for the controller to read, out of sight.
    ASSERT_FALSE(screen.isNull());
    EXPECT_TRUE(screen->IsClosedForController());
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(controller.FScreenBounds.Width(), screen->width());
    Process();
    EXPECT_EQ(heard, 1);
    // Shown again and closed again: heard again, once.
    screen->Show();
    ShowActive(screen);
    // Showing the screen resets its closed mark, so the next close counts as a new one and heard
    // goes from 1 to 2.
    EXPECT_FALSE(screen->IsClosedForController());
    screen->Close();
    Process();
    EXPECT_EQ(heard, 2);
}

TEST_F(Wgpr041Controllers, SelfFreeingScreenIsFreedAfterTheControllerHeard)
{
    Wgpr041TestController controller;
    QPointer<Wgpr041TestScreen> screen = new Wgpr041TestScreen(&controller, true);
    bool aliveWhenHeard = false;
    int heard = 0;
    controller.FAfterExecute = [&](TObject*) {
        ++heard;
        // Sampled inside the handler, because afterwards the test could not tell whether the
        // screen went before or after the report.
        aliveWhenHeard = !screen.isNull();
    };
    screen->Show();
    ShowActive(screen);
    screen->Close();
    Process();
    Process();
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(aliveWhenHeard);
    // Pending deleteLater requests are delivered explicitly; the null receiver means those of
    // every object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(screen.isNull());
}

TEST_F(Wgpr041Controllers, ModalScreenOrForeignOwnerIsNotReported)
{
    Wgpr041TestController controller;
    int heard = 0;
    controller.FAfterExecute = [&](TObject*) { ++heard; };
    // A screen owned by another screen closes as usual.
    Wgpr041TestScreen owner(nullptr);
    // The controller is alive but is not the owner here, so its count must stay 0. Declared after
    // its owner, the screen is also destroyed before it.
    Wgpr041TestScreen screen(&owner);
    screen.Show();
    ShowActive(&screen);
    screen.Close();
    Process();
    EXPECT_FALSE(screen.isVisible());
    EXPECT_FALSE(screen.IsClosedForController());
    EXPECT_EQ(heard, 0);
}

TEST_F(Wgpr041Controllers, ScreenSizeFromFormScale)
{
    // A scale is used only if the screen is at least that wide: 1536 fits a 1536 screen exactly.
    // On a 1400 screen it falls straight to 1024, although 1280 would fit. Empty or unreadable
    // text gives 1024 too, and the text returned names the scale really used.
    const struct {
        const char* Scale;
        int ScreenWidth;
        int Width;
        int Height;
        const char* Used;
    } cases[] = {
        {"1536", 1920, 1536, 1090, "1536"}, {"1536", 1536, 1536, 1090, "1536"}, {"1536", 1400, 1024, 727, "1024"},
        {"1280", 1280, 1280, 858, "1280"},  {"1280", 1024, 1024, 727, "1024"},  {"", 1920, 1024, 727, "1024"},
        {"1024", 1920, 1024, 727, "1024"},  {"abc", 1920, 1024, 727, "1024"},
    };
    for (const auto& c : cases) {
        int w = 0;
        int h = 0;
        const QString used = TFMWGPR_041::ScreenSizeFor(QString::fromLatin1(c.Scale), c.ScreenWidth, w, h);
        EXPECT_EQ(w, c.Width) << c.Scale << " " << c.ScreenWidth;
        EXPECT_EQ(h, c.Height) << c.Scale << " " << c.ScreenWidth;
        EXPECT_EQ(used, QString::fromLatin1(c.Used));
    }
}

TEST_F(Wgpr041Controllers, CreationWritesTheScaleUsedBack)
{
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("Form.Scale"), QStringLiteral("1536"));
    // Set before the controller is built, since the size is chosen during creation: 1536 does not
    // fit 1400, so 1024 x 727 results.
    TssScreenInfo::SetOverride(1400, 1050);
    {
        Wgpr041TestController controller;
        EXPECT_EQ(controller.ScreenWidth(), 1024);
        EXPECT_EQ(controller.ScreenHeight(), 727);
    }
    EXPECT_EQ(ReadSystemIni(QStringLiteral("Control"), QStringLiteral("Form.Scale")), QStringLiteral("1024"));
    // The first creation replaced the stored 1536 by 1024, so a wider screen alone would not bring
    // a larger size back; a new scale has to be written.
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("Form.Scale"), QStringLiteral("1280"));
    TssScreenInfo::SetOverride(1920, 1080);
    Wgpr041TestController controller;
    EXPECT_EQ(controller.ScreenWidth(), 1280);
    EXPECT_EQ(controller.ScreenHeight(), 858);
    EXPECT_EQ(controller.ScaleUsed(), QStringLiteral("1280"));
    EXPECT_FALSE(controller.isVisible());
}

TEST_F(Wgpr041Controllers, DestructionRunsExitForm)
{
    int exits = 0;
    {
        // The inner scope ends the controller's life before the count is read, while exits
        // outlives the handler that refers to it.
        Wgpr041TestController controller;
        controller.OnExitForm = [&](TObject*) { ++exits; };
    }
    EXPECT_EQ(exits, 1);
}
