// Receipts and transfer forms on the menu: C2_1 the receipt menu, C2_2 the
// receipt style, A5_1 the transfer form print, and the receipts the slip
// model prints after a slip is stored.
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"
#include "documents/QBMCRYOSHU.h"
#include "documents/QBPSFURIKOMI.h"
#include "documents/QBSLRYOSHU.h"
#include "documents/QBSLRYOSHUSTYLE2.h"
#include "documents/invoices/QBAPSeikyu.h"
#include "shell/QBMessage.h"
#include "shell/TFMWGPR_001.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/QBSlipDialogHooks.h"
#include "slips/TDMQBPRMSLIP.h"
#include "slips/TDMQBPRMSLIP_Store.h"

#include <memory>

void RegisterReceiptMenuScreens()
{
    TSlipPrintHooks hooks = TDMQBPRMSLIP_Store::PrintHooks();
    hooks.PrintRCT = [](TDMQBPRMSLIP* Owner, const QStringList& IDList) {
        if (!CanOutputMenu(QStringLiteral("Y3_2"))) {
            WarningMessage(QStringLiteral("領収書を印刷する権限がありません。"));
            return;
        }
        std::unique_ptr<TFMQBMCRYOSHU> c(
            TFMWGPR_001::Create<TFMQBMCRYOSHU>(Owner ? dynamic_cast<TComponent*>(Owner->Owner()) : nullptr));
        if (Owner)
            c->SetMenuString(Owner->MenuString());
        c->Execute_DENPYO(IDList);
    };
    TDMQBPRMSLIP_Store::SetPrintHooks(hooks);
    // The after-save dialog of slip entry opens the receipt style too.
    QBSlipDialogHooks().RyoshuStyle = [](TComponent* Owner) {
        std::unique_ptr<TFMQBSLRYOSHUSTYLE2> f(new TFMQBSLRYOSHUSTYLE2(Owner));
        f->Execute();
        return f->Retkey;
    };

    RegisterMenuScreen(QStringLiteral("TFMQBSLRYOSHU"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBSLRYOSHU> f(new TFMQBSLRYOSHU(A.Owner));
        f->Execute(0);
        return 0;
    });
    RegisterMenuScreen(QStringLiteral("TFMQBSLRYOSHUSTYLE2"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBSLRYOSHUSTYLE2> f(new TFMQBSLRYOSHUSTYLE2(A.Owner));
        f->Execute();
        return 0;
    });
    // "様式選択" of the transfer form print opens the invoice styles on the
    // transfer request form's page, as A5_2 does.
    TFMQBPSFURIKOMI::SetStyleFunc([](QWidget* Owner) {
        std::unique_ptr<TFMQBAPSeikyu> f(new TFMQBAPSeikyu(dynamic_cast<TComponent*>(Owner)));
        f->sMenuId = QStringLiteral("A5_2");
        f->Execute(7);
    });
    RegisterMenuScreen(QStringLiteral("TFMQBPSFURIKOMI"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        auto* f = TFMWGPR_001::Create<TFMQBPSFURIKOMI>(A.Owner);
        f->Execute();
        return 0;
    });
}
