// The receipt and transfer-form screens open from their menu ids, and the
// slip model's after-store prints keep both the delivery note and the
// receipt.
#include "app/QBMenuDispatch.h"
#include "core/TDMQB_MASTER.h"
#include "documents/QBPSFURIKOMI.h"
#include "documents/invoices/QBAPSeikyu.h"
#include "shell/QBMessage.h"
#include "shell/TFMWGPR_001.h"
#include "slips/TDMQBPRMSLIP_Store.h"
#include "support/CoreDbFixture.h"

#include <QApplication>
#include <QTimer>
#include <memory>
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

// "様式選択" of the transfer form print opens the invoice styles on the
// transfer request form's page, recorded under A5_2.
TEST_F(ReceiptMenuScreens, TheTransferFormsStyleButtonOpensTheTransferRequestStyle)
{
    RegisterBuiltMenuScreens();
    const std::unique_ptr<TDMQB_MASTER> master(new TDMQB_MASTER(nullptr));
    DMQB_MASTER = master.get();
    QStringList messages;
    SetMessageDialogHook([&](const TQBMessageRequest& R) {
        messages << R.Text;
        return dmrOk;
    });
    auto* screen = TFMWGPR_001::Create<TFMQBPSFURIKOMI>(nullptr);
    int page = -1;
    QString menuId;
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < 200 && page < 0; ++i) {
            QApplication::processEvents();
            if (auto* w = qobject_cast<TFMQBAPSeikyu*>(QApplication::activeModalWidget())) {
                page = w->FiPage;
                menuId = w->sMenuId;
                w->Close();
            }
        }
    });
    screen->btnStyle->Click();
    EXPECT_EQ(page, 7);
    EXPECT_EQ(menuId, QStringLiteral("A5_2"));
    delete screen;
    SetMessageDialogHook({});
    DMQB_MASTER = nullptr;
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}
