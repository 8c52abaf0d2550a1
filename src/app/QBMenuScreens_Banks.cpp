// The banking screens on the menu: H5_2 the own bank accounts (and the
// common menu bar's "銀行情報"), D2_4 the suppliers' transfer accounts, and
// the list of own accounts that the list menu (H7_1 entry 2) prints through
// the print-preview dialog's mode 200.
#include "admin/QBDLGPrtPre.h"
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"
#include "masters/QBPRBANK.h"
#include "masters/QBRCBANK.h"
#include "links/QBRCCSTMKOZA.h"
#include "report/QBPR_001.h"

#include <memory>

void RegisterBankMenuScreens()
{
    RegisterMenuScreen(QStringLiteral("TFMQBRCBANK"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBRCBANK> f(new TFMQBRCBANK(A.Owner));
        f->SetMenuString(A.MenuString.isEmpty() ? QStringLiteral("H5_2") : A.MenuString);
        int seq = A.Args.value(1).toInt();
        return static_cast<int>(f->Execute(A.Args.isEmpty() ? true : A.Args.value(0).toBool(), seq));
    });
    RegisterMenuScreen(QStringLiteral("TFMQBRCCSTMKOZA"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBRCCSTMKOZA> f(new TFMQBRCCSTMKOZA(A.Owner));
        f->SetMenuString(A.MenuString.isEmpty() ? QStringLiteral("D2_4") : A.MenuString);
        return static_cast<int>(f->Execute());
    });
    TFMQBDLGPrtPre::SetBankListFunc([](TComponent* Owner) {
        std::unique_ptr<TFMQBPRBANK> r(TFMQBPR_001::Create<TFMQBPRBANK>(Owner));
        r->Execute();
    });
}
