// The accounting link's menu entries of page I: I1_1 the pending journals
// ("DP"), I1_2 the check lists of the pending journals ("PR"), I1_3 the
// accounting-link settings (edited; the menu's greys follow a store). The screens
// are modal; the menu frees them when they return. The slips behind a
// journal open through the slip display controller, which the screen keeps
// for as long as it is open.
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"
#include "links/QBCFKWSLIP.h"
#include "links/QBRCRENDO.h"
#include "slips/QBMCSLIPDISP.h"

#include <memory>

namespace {

QString JournalMenuId(const TQBMenuAction& A)
{
    if (!A.MenuString.isEmpty())
        return A.MenuString;
    return A.Entry ? (A.Entry->MenuId.isEmpty() ? MenuIdOfName(A.Entry->Name) : A.Entry->MenuId) : QString();
}

} // namespace

// The slip display of the pending journals: browsing within the journal's
// slips, and whether a slip was stored when the display closes.
void WirePendingJournalSlips(TFMQBCFKWSLIP* F)
{
    auto* disp = TFMWGPR_001::Create<TFMQBMCSLIPDISP>(F);
    F->OpenSlipForm = [disp](const QString& Id, int Kind, TFMQBCFKWSLIP::TSlipStep Prev, TFMQBCFKWSLIP::TSlipStep Next,
                             std::function<void(bool)> Done) {
        disp->Execute(Id, Kind, 0, 0, Prev, Next, [disp, Done](TObject*) {
            bool rn = false;
            disp->Return(rn);
            if (Done)
                Done(rn);
        });
    };
}

void RegisterJournalMenuScreens()
{
    RegisterMenuScreen(QStringLiteral("TFMQBCFKWSLIP"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBCFKWSLIP> f(new TFMQBCFKWSLIP(A.Owner));
        f->SetMenuString(JournalMenuId(A));
        WirePendingJournalSlips(f.get());
        f->Execute(A.Args.value(0).toString());
        return static_cast<int>(f->Return());
    });
    RegisterMenuScreen(QStringLiteral("TFMQBRCRENDO"), [](TFMQBMENU01* Menu, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBRCRENDO> f(new TFMQBRCRENDO(A.Owner));
        f->SetMenuString(JournalMenuId(A));
        const Word key = f->Execute(A.Args.value(0).toString());
        // A stored link (switched on or off) changes which of the link's
        // entries may be used: the menu follows at once.
        if (f->StoredOnce && Menu)
            Menu->RefreshMenu(false);
        return static_cast<int>(key);
    });
}
