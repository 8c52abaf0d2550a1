// The unposted consumption tax family of the report controller: with the
// print flag its condition dialog prints (modal, any number of runs), else
// its inquiry opens; the controller goes when either is done.
#include "reports/QBMCGEPO.h"

#include "reports/QBAPMikeijyo.h"
#include "reports/QBCFMikeijyo.h"

#include <memory>

void TFMMCGEPO::OpenMikeijyo(bool IsPrint)
{
    if (IsPrint) {
        RunModalStep([this] {
            std::unique_ptr<TFMAPMikeijyo> d(new TFMAPMikeijyo(this));
            d->SetMenuString(MenuString());
            TAPMikeijyoRec rec;
            InitAPMikeijyoRec(rec);
            d->Execute(rec, true);
        });
        return;
    }
    FMCFMikeijyo = TFMWGPR_001::Create<TFMCFMikeijyo>(this);
    FMCFMikeijyo->SetMenuString(MenuString());
    FAfterExecute = [this](TObject*) { AfterCFMikeijyo(); };
    FMCFMikeijyo->Execute();
}

void TFMMCGEPO::AfterCFMikeijyo()
{
    FLastReturn = FMCFMikeijyo ? FMCFMikeijyo->Return(0) : 0;
    End();
}
