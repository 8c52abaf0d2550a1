// Window messages to another program's window: what the receiving window
// gets, and the posts that cannot reach a window.
#include "platform/win/WindowMessages.h"
#include "support/PrivateXvfb.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class WindowMessages : public ::testing::Test {
protected:
    PrivateXvfb Server;
    // Declared after Server, so it is destroyed before the server object it was opened on.
    std::unique_ptr<XcbTestWindow> Window;

    void SetUp() override
    {
        // A skip or a failed ASSERT in SetUp keeps the test body from running, so the tests may
        // use Window without checking it for null.
        if (!PrivateXvfb::Installed())
            GTEST_SKIP() << "Xvfb is not installed";
        QString why;
        ASSERT_TRUE(Server.Start(why)) << why.toStdString();
        Window = std::make_unique<XcbTestWindow>(Server.Display());
        ASSERT_NE(Window->Id(), 0u);
    }
};

TEST_F(WindowMessages, APostedMessageArrivesWithItsParameters)
{
    struct Case {
        quint32 Message;
        quintptr WParam;
        qintptr LParam;
        uint32_t Data1, Data2;   // the parameters as the window receives them
    };
    // In the last row 0x123456789 loses its leading 1 and arrives as 0x23456789, and -2 arrives as
    // its low half, 0xFFFFFFFE.
    const Case cases[] = {
        {1234, 0, 0, 0, 0},
        {0x8001, 7, 42, 7, 42},
        {0xFFFFFFFFu, 0x123456789ull, -2, 0x23456789u, 0xFFFFFFFEu},   // only the low 32 bits travel
    };
    const ScopedDisplayVariable display(Server.Display().toLocal8Bit().constData());
    const uint32_t type = Window->Atom("_QB_WINDOW_MESSAGE");
    ASSERT_NE(type, 0u);
    for (const Case& c : cases) {
        // Each message is read back before the next is posted, so a wrong one can be tied to its
        // row.
        ASSERT_TRUE(PostWindowMessage(Window->Id(), c.Message, c.WParam, c.LParam)) << c.Message;
        const std::optional<ReceivedWindowMessage> got = Window->NextMessage();
        ASSERT_TRUE(got.has_value()) << c.Message;
        EXPECT_EQ(got->Type, type);
        EXPECT_EQ(got->Format, 32);
        EXPECT_EQ(got->Data[0], c.Message);
        EXPECT_EQ(got->Data[1], c.Data1) << c.Message;
        EXPECT_EQ(got->Data[2], c.Data2) << c.Message;
        EXPECT_EQ(got->Data[3], 0u);
        EXPECT_EQ(got->Data[4], 0u);
    }
}

TEST_F(WindowMessages, AnIdThatIsNoWindowAnswersFalse)
{
    const ScopedDisplayVariable display(Server.Display().toLocal8Bit().constData());
    // The last id equals the real window's id once cut to 32 bits. A post that narrowed the id
    // before checking its range would land in the real window, which the wait at the end would
    // notice.
    const qint64 ids[] = {Window->GoneWindowId(), 0, -1, 0x100000000LL, 0x100000000LL + Window->Id()};
    for (const qint64 id : ids)
        EXPECT_FALSE(PostWindowMessage(id, 1234, 0, 0)) << id;
    // Nothing of them reached the real window either.
    EXPECT_FALSE(Window->NextMessage(300).has_value());
}

TEST_F(WindowMessages, NoDisplayAnswersFalse)
{
    struct Case {
        const char* Display;   // null: unset
    };
    // The window's own server keeps running in all three cases, so a false answer comes from the
    // display variable and not from a lost window.
    const Case cases[] = {{nullptr}, {""}, {":65000"}};
    for (const Case& c : cases) {
        const ScopedDisplayVariable display(c.Display);
        EXPECT_FALSE(PostWindowMessage(Window->Id(), 1234, 0, 0)) << (c.Display ? c.Display : "(unset)");
    }
    EXPECT_FALSE(Window->NextMessage(300).has_value());
}

} // namespace
