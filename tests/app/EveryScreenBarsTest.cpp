// Every screen and dialog the main menu opens, offscreen on a company of
// its own, page by page: no caption of a function-key bar or tool bar is
// wider than its button (the key's cap beside it included), and every
// captioned bar button shows its key. Each window that comes up is looked
// at once it is shown and then closed, so the flows go on to the windows
// that follow.
#include "EveryScreenVisit.h"
#include "support/KeyCaps.h"

class EveryScreenBars : public EveryScreenVisit, public ::testing::WithParamInterface<char> {
protected:
    QStringList Cut;
    QStringList NoKey;
};

TEST_P(EveryScreenBars, NoBarCaptionIsCutAndEveryBarButtonShowsItsKey)
{
    VisitPage(GetParam(), [this](const QString& Where, QWidget* W) {
        for (const QString& c : BarButtonsWithCutCaption(W))
            Cut << Where + c;
        for (const QString& k : ButtonsWithoutKeyShown(W))
            NoKey << Where + k;
    });
    EXPECT_GT(Visited, 0);
    // Most entries show a window of their own.
    EXPECT_GE(FSeen.size() * 2, std::size_t(Visited)) << FSeen.values().join(u',').toStdString();
    EXPECT_TRUE(Cut.isEmpty()) << Cut.join(u'\n').toStdString();
    EXPECT_TRUE(NoKey.isEmpty()) << NoKey.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(MenuPages, EveryScreenBars, ::testing::Values('A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I'),
                         [](const ::testing::TestParamInfo<char>& Info) { return std::string(1, Info.param); });
