/*
 * Alternates two graph screens, passing the month and the view flags between them through members.
 * Execute stores the matching After handler before it opens a screen; the handler reads the
 * closing key, releases the screen and either opens the other one (13 forward, 115 back) or ends
 * the flow.
 */
#include "reports/QBMCSaishinGyoseki.h"

#include "reports/QBDMZensya.h"
#include "reports/QBGRHibiUri.h"
#include "reports/QBGRZensya.h"

TFMQBMCSaishinGyoseki::TFMQBMCSaishinGyoseki(TComponent* AOwner) : TFMWGPR_041(AOwner)
{
    SetName(QStringLiteral("FMQBMCSaishinGyoseki"));
    setProperty("QBClassName", QStringLiteral("TFMQBMCSaishinGyoseki"));
    DoCreate();
}

TFMQBMCSaishinGyoseki::~TFMQBMCSaishinGyoseki()
{
    DoDestroy();
}

void TFMQBMCSaishinGyoseki::End()
{
    FAfterExecute = nullptr;
    delete FMDMZensya;
    FMDMZensya = nullptr;
    Release();
}

void TFMQBMCSaishinGyoseki::Execute(const QString& LK_Name)
{
    if (LK_Name == QLatin1String("HibiUri")) {
        FMGRHibiUri = TFMWGPR_001::Create<TFMQBGRHibiUri>(this);
        FMGRHibiUri->SetMenuString(MenuString());
        FAfterExecute = [this](TObject*) { AfterHibiUri(); };
        FMGRHibiUri->Execute(FSelNengetu);
        return;
    }
    if (LK_Name.isEmpty()) {
        // Only a fresh start clears the return flag; coming back under the name "Zensya" keeps it
        // true, with FSelNengetu, FIsIdo and FIsArari as AfterZensya left them.
        FHibiUriRet = false;
        if (!FMDMZensya)
            FMDMZensya = new TDMZensya(this);
    }
    FMGRZensya = TFMWGPR_001::Create<TFMGRZensya>(this);
    FMGRZensya->SetMenuString(MenuString());
    FAfterExecute = [this](TObject*) { AfterZensya(); };
    FMGRZensya->Execute(FMDMZensya, FHibiUriRet, FSelNengetu, FIsIdo, FIsArari);
}

void TFMQBMCSaishinGyoseki::AfterZensya()
{
    // Reset first, so that a screen that has vanished leaves no old month behind and its key of 0
    // ends the flow.
    FSelNengetu = 0;
    FIsIdo = false;
    FIsArari = false;
    const Word key = FMGRZensya ? FMGRZensya->Return(FSelNengetu, FIsIdo, FIsArari) : 0;
    // One screen of the flow at a time: the one closed goes once its answer
    // is read.
    if (FMGRZensya)
        FMGRZensya->Release();
    if (key == 13)
        Execute(QStringLiteral("HibiUri"));
    else
        End();
}

void TFMQBMCSaishinGyoseki::AfterHibiUri()
{
    FHibiUriRet = true;
    const Word key = FMGRHibiUri ? FMGRHibiUri->Return() : 0;
    if (FMGRHibiUri)
        FMGRHibiUri->Release();
    if (key == 115)
        Execute(QStringLiteral("Zensya"));
    else
        End();
}
