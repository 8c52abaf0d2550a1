// The receipt and transfer-form screens open from their menu ids, and the
// slip model's after-store prints keep both the delivery note and the
// receipt.
#include "app/QBMenuDispatch.h"
#include "slips/TDMQBPRMSLIP_Store.h"
#include "support/CoreDbFixture.h"

#include <gtest/gtest.h>

class ReceiptMenuScreens : public CoreDbFixture {};

TEST_F(ReceiptMenuScreens, EveryScreenOfTheReceiptsAndTransferFormsIsRegistered)
{
    RegisterBuiltMenuScreens();
    for (const char* cls : {"TFMQBSLRYOSHU", "TFMQBSLRYOSHUSTYLE2", "TFMQBPSFURIKOMI"})
        EXPECT_TRUE(HasMenuScreen(QString::fromLatin1(cls))) << cls;
    for (const char* id : {"btnC2_1", "btnC2_2", "btnA5_1"}) {
        const TQBMenuEntry* e = FindMenuEntry(QString::fromLatin1(id));
        ASSERT_NE(e, nullptr) << id;
        EXPECT_TRUE(HasMenuScreen(e->ClassName)) << id;
    }
    const TSlipPrintHooks hooks = TDMQBPRMSLIP_Store::PrintHooks();
    EXPECT_TRUE(bool(hooks.PrintDLV));
    EXPECT_TRUE(bool(hooks.PrintRCT));
}
