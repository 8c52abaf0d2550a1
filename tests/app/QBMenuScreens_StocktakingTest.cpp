// The stocktaking sheet's print settings (B3_1) and the count entry (B3_2)
// open from their menu ids.
#include "app/QBMenuDispatch.h"
#include "support/CoreDbFixture.h"

#include <gtest/gtest.h>

class StocktakingMenuScreens : public CoreDbFixture {};

TEST_F(StocktakingMenuScreens, TheSheetAndTheCountEntryAreRegistered)
{
    RegisterBuiltMenuScreens();
    for (const char* id : {"btnB3_1", "btnB3_2"}) {
        const TQBMenuEntry* e = FindMenuEntry(QString::fromLatin1(id));
        ASSERT_NE(e, nullptr) << id;
        EXPECT_TRUE(HasMenuScreen(e->ClassName)) << id;
    }
}
