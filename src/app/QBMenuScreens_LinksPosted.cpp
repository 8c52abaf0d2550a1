// The accounting link's entries for what was already passed on: I1_4 the
// posted journals (modeless; the screen frees itself when it closes) and
// I1_5 the history of the journal files (modal; the menu frees it). The
// slips behind a posted journal open through a slip display that the
// inquiry owns, with corrections allowed and printing not offered.
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"
#include "links/QBCFKWSlipHist.h"
#include "links/QBCFPastSlip.h"
#include "slips/QBMCSLIPDISP.h"

#include <memory>

namespace {

QString PostedMenuId(const TQBMenuAction& A)
{
    if (!A.MenuString.isEmpty())
        return A.MenuString;
    return A.Entry ? (A.Entry->MenuId.isEmpty() ? MenuIdOfName(A.Entry->Name) : A.Entry->MenuId) : QString();
}

} // namespace

// The slip display of the posted journals (every inquiry, also the ones the
// history opens).
void WirePostedJournalSlips(TFMQBCFPastSlip* F)
{
    auto* disp = TFMWGPR_001::Create<TFMQBMCSLIPDISP>(F);
    F->OpenSlipForm = [disp](const QString& Id, int Kind, TFMQBCFPastSlip::TSlipStep Prev, TFMQBCFPastSlip::TSlipStep Next) {
        disp->Execute(Id, Kind, 0, 2, Prev, Next, [](TObject*) {});
    };
}

void RegisterPostedJournalMenuScreens()
{
    TFMQBCFPastSlip::SlipFormWiring() = WirePostedJournalSlips;
    RegisterMenuScreen(QStringLiteral("TFMQBCFPastSlip"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        auto* f = new TFMQBCFPastSlip(A.Owner);
        f->SetMenuString(PostedMenuId(A));
        f->Execute(A.Args.value(0).toInt());
        return 0;
    });
    RegisterMenuScreen(QStringLiteral("TFMQBCFKWSlipHist"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBCFKWSlipHist> f(new TFMQBCFKWSlipHist(A.Owner));
        f->SetMenuString(PostedMenuId(A));
        return f->Execute();
    });
}
