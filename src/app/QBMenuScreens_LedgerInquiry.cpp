// The ledger inquiry on the menu: E1_1, E2_1 (and the e-book tab's G1_1,
// G2_1) start the ledger controller, G1_2 and G2_2 the e-book ledger
// prints; H1_1, H2_1, H3_1 the master register controller. The slip inputs open the partner's ledger and the supplier
// information window through the entries installed here.
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"
#include "app/TFMWGPR_171.h"
#include "inquiry/QBCFSIIREINFO.h"
#include "inquiry/QBMCDAITYO.h"
#include "inquiry/QBMBPSMOTO.h"
#include "inquiry/QBMCMOTO.h"
#include "shell/QBCommon.h"
#include "shell/TFMWGPR_001.h"
#include "slips/QBIPRCVBase.h"

#include <memory>

int OpenGoodsMasterFromMenu(TFMQBMENU01* Menu, const TQBMenuAction& A); // QBMenuScreens_Goods.cpp

namespace {

// The ledger of a slip's partner; the caller has set its own menu id to
// the ledger's for the controller to take over.
void OpenSlipLedger(TComponent* Owner, const QString& MenuWord, int CstmCD, int SeikyuCD, int ProcYM)
{
    auto* c = TFMWGPR_001::Create<TFMQBMCMOTO>(Owner);
    if (c->MenuString().isEmpty()) {
        const bool supplier = MenuWord == QLatin1String("SIIRE") || MenuWord == QLatin1String("SIHARAI");
        c->SetMenuString(supplier ? QStringLiteral("E2_1") : QStringLiteral("E1_1"));
    }
    c->Execute_Slip(MenuWord, CstmCD, SeikyuCD, ProcYM);
}

void OpenSupplierInfo(TComponent* Owner, int Code)
{
    std::unique_ptr<TFMQBCFSIIREINFO> f(new TFMQBCFSIIREINFO(Owner));
    f->execute(Code);
}

} // namespace

void RegisterLedgerInquiryScreens()
{
    // Every slip screen of either side opens these two.
    QBMoneySlipHooks().Ledger = OpenSlipLedger;
    QBMoneySlipHooks().SiireInfo = OpenSupplierInfo;

    // E1_1, E2_1, G1_1, G2_1: the controller releases itself.
    RegisterMenuScreen(QStringLiteral("TFMQBMCMOTO"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        auto* c = TFMWGPR_001::Create<TFMQBMCMOTO>(A.Owner);
        if (!A.MenuString.isEmpty())
            c->SetMenuString(A.MenuString);
        c->Execute(A.Args.value(0).toString());
        return 0;
    });
    // G1_2, G2_2: the e-book ledger prints; other screens stay usable.
    RegisterMenuScreen(QStringLiteral("TFMQBMBPSMOTO"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        auto* f = TFMWGPR_001::Create<TFMQBMBPSMOTO>(A.Owner);
        if (!A.MenuString.isEmpty())
            f->SetMenuString(A.MenuString);
        f->Execute(A.Args.value(0).toString());
        return 0;
    });
    // H1_1, H2_1, H3_1.
    RegisterMenuScreen(QStringLiteral("TFMQBMCDAITYO"), [](TFMQBMENU01* Menu, const TQBMenuAction& A) {
        // The other program variant keeps its goods entry under its own id.
        if (A.Args.value(0).toString() == QLatin1String("GOODS") && GetProgramVariant() != 0)
            return OpenGoodsMasterFromMenu(Menu, A);
        std::unique_ptr<TFMQBMCDAITYO> c(TFMWGPR_001::Create<TFMQBMCDAITYO>(A.Owner));
        if (!A.MenuString.isEmpty())
            c->SetMenuString(A.MenuString);
        return static_cast<int>(c->Execute(A.Args.value(0).toString()));
    });
}
