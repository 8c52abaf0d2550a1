/*
 * Drives a two-screen loop, a ranking and the graph of the code chosen in it, for customers or
 * staff according to one constructor flag. Execute stores a handler in FAfterExecute and then
 * opens the screen its argument names; the handler asks the screen's Return for the closing key
 * and calls Execute again or ends the flow. FCode, FIsYosoku and FBtnState carry the choice
 * between screens, and FGraphRtn tells the ranking that a graph has been shown.
 */
#include "reports/QBMCMitumori.h"

#include "reports/QBDMTukibetu.h"
#include "reports/QBDMUrExpect.h"
#include "reports/QBGREstmTukibetu.h"
#include "reports/QBGRUrExpect.h"
#include "shell/QBSystemIni.h"

TFMQBMCMitumori::TFMQBMCMitumori(TComponent* AOwner, bool Customer) : TFMWGPR_041(AOwner), FCustomer(Customer) {}

TFMQBMCMitumori::~TFMQBMCMitumori()
{
    DoDestroy();
}

// Both modules are created with a null owner, so they are deleted here; setting the pointers to
// nullptr lets this run again without a second delete.
void TFMQBMCMitumori::FormDestroy(TObject* Sender)
{
    TFMWGPR_041::FormDestroy(Sender);
    delete FMDMExpect;
    FMDMExpect = nullptr;
    delete FMDMTukibetu;
    FMDMTukibetu = nullptr;
}

QString TFMQBMCMitumori::GraphName() const
{
    return FCustomer ? QStringLiteral("TokuGraph") : QStringLiteral("TantoGraph");
}

void TFMQBMCMitumori::End()
{
    FAfterExecute = nullptr;
    Release();
}

void TFMQBMCMitumori::Execute(const QString& LK_Name)
{
    if (LK_Name.isEmpty()) {
        // The module and the starting view are set up once, so coming back from the graph keeps
        // the view the ranking last returned.
        if (!FMDMExpect) {
            FMDMExpect = FCustomer ? static_cast<TDMUrExpect*>(new TDMUrTokuExpect(nullptr))
                                   : static_cast<TDMUrExpect*>(new TDMUrTantExpect(nullptr));
            // "1" (or nothing) forecast first, "2" results first.
            FIsYosoku = ReadCompanyIni(QStringLiteral("TFMAPSenryakuGraph"), QStringLiteral("Yusen")).trimmed() !=
                        QLatin1String("2");
        }
        FMGRExpect = FCustomer ? static_cast<TFMGRUrExpect*>(TFMWGPR_001::Create<TFMGRUrTokuExpect>(this))
                               : static_cast<TFMGRUrExpect*>(TFMWGPR_001::Create<TFMGRUrTantExpect>(this));
        FMGRExpect->SetMenuString(MenuString());
        FAfterExecute = [this](TObject*) {
            // Defaults in place before Return; if the screen is already gone, the key is 0 and the
            // flow ends.
            FCode = 0;
            FIsYosoku = false;
            FBtnState = 3;
            const Word key = FMGRExpect ? FMGRExpect->Return(FCode, FIsYosoku, FBtnState) : 0;
            if (key == 13)
                Execute(GraphName());
            else
                End();
        };
        FMGRExpect->Execute(FMDMExpect, FGraphRtn, FCode, FIsYosoku, FBtnState);
    } else if (LK_Name == GraphName()) {
        delete FMDMTukibetu;
        FMDMTukibetu = FCustomer ? static_cast<TDMKeyTukibetu*>(new TDMTokuTukibetu(nullptr))
                                 : static_cast<TDMKeyTukibetu*>(new TDMTantTukibetu(nullptr));
        FAfterExecute = [this](TObject*) {
            const Word key = FMGRTukibetu ? FMGRTukibetu->Return() : 0;
            FGraphRtn = true;
            // The graph's module goes with each showing.
            TDMKeyTukibetu* dm = FMDMTukibetu;
            // Cleared before the next step so that FormDestroy cannot delete the module as well;
            // the local dm frees it once, after Execute or End.
            FMDMTukibetu = nullptr;
            if (key == 115)
                Execute(QString());
            else
                End();
            delete dm;
        };
        // Each graph's Execute takes its own module type; the downcasts hold because the same
        // FCustomer picked the type created above.
        if (FCustomer) {
            auto* g = TFMWGPR_001::Create<TFMGRTokuTukibetu>(this);
            FMGRTukibetu = g;
            g->SetMenuString(MenuString());
            g->Execute(static_cast<TDMTokuTukibetu*>(FMDMTukibetu), FCode, FIsYosoku);
        } else {
            auto* g = TFMWGPR_001::Create<TFMGRTantTukibetu>(this);
            FMGRTukibetu = g;
            g->SetMenuString(MenuString());
            g->Execute(static_cast<TDMTantTukibetu*>(FMDMTukibetu), FCode, FIsYosoku);
        }
    }
}

TFMQBMCTantoMitumori::TFMQBMCTantoMitumori(TComponent* AOwner) : TFMQBMCMitumori(AOwner, false)
{
    SetName(QStringLiteral("FMQBMCTantoMitumori"));
    setProperty("QBClassName", QStringLiteral("TFMQBMCTantoMitumori"));
    DoCreate();
}

TFMQBMCTokuisakiMitumori::TFMQBMCTokuisakiMitumori(TComponent* AOwner) : TFMQBMCMitumori(AOwner, true)
{
    SetName(QStringLiteral("FMQBMCTokuisakiMitumori"));
    setProperty("QBClassName", QStringLiteral("TFMQBMCTokuisakiMitumori"));
    DoCreate();
}
