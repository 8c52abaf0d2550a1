// The estimates: the entry controller of menu A1_1 and the estimate writer
// that the slip model's estimate store runs.
#include "app/QBMenuDispatch.h"
#include "app/TFMWGPR_171.h"
#include "documents/estimates/QBCFESTM.h"
#include "documents/estimates/QBMCEstmMain.h"
#include "documents/estimates/QBSLESTMSTYLE.h"
#include "documents/estimates/TDMQBSTESTM.h"
#include "slips/QBIPSLIP1.h"

#include <memory>

void RegisterEstimateMenuScreens()
{
    TDMQBSTESTM::InstallEstmWriter();
    // The sales slip copies an estimate picked from the list of the open
    // estimates.
    SetSlipEstimatePickFunc([](TComponent* Owner, int& Seq) {
        std::unique_ptr<TFMQBCFESTM> l(new TFMQBCFESTM(Owner));
        if (auto* f = dynamic_cast<TFMWGPR_001*>(Owner))
            l->SetMenuString(f->MenuString());
        l->IS_HYOJI_ZEN = 0;
        return static_cast<int>(l->execute(Seq));
    });
    // A1_1 見積書の新規作成: the controller releases itself when its input
    // screen closes (and tells the peer PC's window, which refreshes).
    RegisterMenuScreen(QStringLiteral("TFMQBMCESTMMAIN"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        auto* c = TFMWGPR_001::Create<TFMQBMCESTMMAIN>(A.Owner);
        TakeMenuExitForm(c, A);
        c->Execute();
        return 0;
    });
    // A1_2 見積書の問合せ・印刷: the list frees itself when closed.
    RegisterMenuScreen(QStringLiteral("TFMQBCFESTM"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        auto* f = new TFMQBCFESTM(A.Owner);
        f->SetMenuString(A.MenuString);
        f->execute2(A.Args.value(0).toInt());
        return 0;
    });
    // A1_3 見積書様式選択.
    RegisterMenuScreen(QStringLiteral("TFMQBSLESTMSTYLE"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        ExecuteEstimateStyle(A.Owner);
        return 0;
    });
}
