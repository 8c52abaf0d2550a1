/*
 * Walks between a company graph, two rankings and their monthly graphs. Execute opens the screen
 * for a name and sets FAfterExecute to the matching After method, which reads the end key and
 * calls Execute with the next name or ends the flow. The customer path, for example, is 129 to
 * TokuExpect, 13 to TokuGraph, then 115 back to TokuExpect and 115 again to the company graph.
 * State for the company graph sits in the plain members, state for the rankings and monthly graphs
 * in those ending in Sub.
 */
#include "reports/QBMCGyosekiYosoku.h"

#include "reports/QBDMTukibetu.h"
#include "reports/QBDMUrExpect.h"
#include "reports/QBGREstmTukibetu.h"
#include "reports/QBGRUrExpect.h"
#include "shell/QBSystemIni.h"

namespace {

// The value of "Yusen" as an integer, 0 when absent or no number.
int ReadYusenValue()
{
    bool ok = false;
    const int v = ReadCompanyIni(QStringLiteral("TFMAPSenryakuGraph"), QStringLiteral("Yusen")).trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

bool YusenForecastAfterCompanyGraph()
{
    // ReadYusenValue gives 0 both for a missing setting and for "0", so the text itself is tested
    // first: empty and "1" give true, while "0", "2" and "abc" give false.
    const QString yusen = ReadCompanyIni(QStringLiteral("TFMAPSenryakuGraph"), QStringLiteral("Yusen")).trimmed();
    return yusen.isEmpty() || ReadYusenValue() == 1;
}

TFMQBMCGyosekiYosoku::TFMQBMCGyosekiYosoku(TComponent* AOwner) : TFMWGPR_041(AOwner)
{
    SetName(QStringLiteral("FMQBMCGyosekiYosoku"));
    setProperty("QBClassName", QStringLiteral("TFMQBMCGyosekiYosoku"));
    DoCreate();
}

TFMQBMCGyosekiYosoku::~TFMQBMCGyosekiYosoku()
{
    DoDestroy();
}

void TFMQBMCGyosekiYosoku::FormDestroy(TObject* Sender)
{
    TFMWGPR_041::FormDestroy(Sender);
    delete FMDMZenTukibetu;
    FMDMZenTukibetu = nullptr;
    delete FMDMUrTantExpect;
    FMDMUrTantExpect = nullptr;
    delete FMDMUrTokuExpect;
    FMDMUrTokuExpect = nullptr;
    // A monthly graph's module when the flow ends while it is shown.
    delete FMDMTantTukibetu;
    FMDMTantTukibetu = nullptr;
    delete FMDMTokuTukibetu;
    FMDMTokuTukibetu = nullptr;
}

void TFMQBMCGyosekiYosoku::End()
{
    FAfterExecute = nullptr;
    Release();
}

void TFMQBMCGyosekiYosoku::Execute(const QString& LK_Name)
{
    if (LK_Name.isEmpty()) {
        if (!FMDMZenTukibetu)
            FMDMZenTukibetu = new TDMZenTukibetu(nullptr);
        // A wider test than YusenForecastAfterCompanyGraph: just 2 gives false here. With "0" the
        // graph opens with true, yet the value preset before its Return is false.
        FIsYosoku = ReadYusenValue() != 2;
        FMGRZenTukibetu = TFMWGPR_001::Create<TFMGRZenTukibetu>(this);
        FMGRZenTukibetu->SetMenuString(MenuString());
        FAfterExecute = [this](TObject*) { AfterZensya(); };
        FMGRZenTukibetu->Execute(FMDMZenTukibetu, FGraphRtn, FCode, FIsYosoku, FBtnState);
    } else if (LK_Name == QLatin1String("TantoExpect")) {
        if (!FMDMUrTantExpect)
            FMDMUrTantExpect = new TDMUrTantExpect(nullptr);
        FMGRUrTantExpect = TFMWGPR_001::Create<TFMGRUrTantExpect>(this);
        FMGRUrTantExpect->SetMenuString(MenuString());
        FAfterExecute = [this](TObject*) { AfterRanking(false); };
        FMGRUrTantExpect->Execute(FMDMUrTantExpect, FGraphRtnSub, FCodeSub, FIsYosokuSub, FBtnStateSub);
    } else if (LK_Name == QLatin1String("TokuExpect")) {
        if (!FMDMUrTokuExpect)
            FMDMUrTokuExpect = new TDMUrTokuExpect(nullptr);
        FMGRUrTokuExpect = TFMWGPR_001::Create<TFMGRUrTokuExpect>(this);
        FMGRUrTokuExpect->SetMenuString(MenuString());
        FAfterExecute = [this](TObject*) { AfterRanking(true); };
        FMGRUrTokuExpect->Execute(FMDMUrTokuExpect, FGraphRtnSub, FCodeSub, FIsYosokuSub, FBtnStateSub);
    } else if (LK_Name == QLatin1String("TantoGraph")) {
        // Made without a null check because AfterGraph clears the pointer after each showing; a
        // path that skipped AfterGraph would leak the previous module here.
        FMDMTantTukibetu = new TDMTantTukibetu(nullptr);
        FMGRTantTukibetu = TFMWGPR_001::Create<TFMGRTantTukibetu>(this);
        FMGRTantTukibetu->SetMenuString(MenuString());
        FAfterExecute = [this](TObject*) { AfterGraph(false); };
        FMGRTantTukibetu->Execute(FMDMTantTukibetu, FCodeSub, FIsYosokuSub);
    } else if (LK_Name == QLatin1String("TokuGraph")) {
        FMDMTokuTukibetu = new TDMTokuTukibetu(nullptr);
        FMGRTokuTukibetu = TFMWGPR_001::Create<TFMGRTokuTukibetu>(this);
        FMGRTokuTukibetu->SetMenuString(MenuString());
        FAfterExecute = [this](TObject*) { AfterGraph(true); };
        FMGRTokuTukibetu->Execute(FMDMTokuTukibetu, FCodeSub, FIsYosokuSub);
    }
}

// The values set before Return are the defaults that stand if the screen is already gone; key is
// then 0 and the flow ends. The Sub members are overwritten on each pass, which lets both rankings
// share one set: changing from one ranking to the other leads through here. FGraphRtnSub goes back
// to false, so the ranking is opened as a new showing and not as a return from a monthly graph.
void TFMQBMCGyosekiYosoku::AfterZensya()
{
    FCode = 0;
    FIsYosoku = YusenForecastAfterCompanyGraph();
    FBtnState = 3;
    const Word key = FMGRZenTukibetu ? FMGRZenTukibetu->Return(FCode, FIsYosoku, FBtnState) : 0;
    FCodeSub = FCode;
    FIsYosokuSub = FIsYosoku;
    FBtnStateSub = 3;
    FGraphRtnSub = false;
    if (key == 129)
        Execute(QStringLiteral("TokuExpect"));
    else if (key == 130)
        Execute(QStringLiteral("TantoExpect"));
    else
        End();
}

void TFMQBMCGyosekiYosoku::AfterRanking(bool Customer)
{
    FCodeSub = 0;
    FIsYosokuSub = false;
    FBtnStateSub = 3;
    Word key = 0;
    if (Customer && FMGRUrTokuExpect)
        key = FMGRUrTokuExpect->Return(FCodeSub, FIsYosokuSub, FBtnStateSub);
    else if (!Customer && FMGRUrTantExpect)
        key = FMGRUrTantExpect->Return(FCodeSub, FIsYosokuSub, FBtnStateSub);
    // From here on the company graph is told that it is being returned to; nothing in the flow
    // sets this back to false.
    FGraphRtn = true;
    FIsYosoku = FIsYosokuSub;
    if (key == 13)
        Execute(Customer ? QStringLiteral("TokuGraph") : QStringLiteral("TantoGraph"));
    else if (key == 115)
        Execute(QString());
    else
        End();
}

void TFMQBMCGyosekiYosoku::AfterGraph(bool Customer)
{
    // FCodeSub, FIsYosokuSub and FBtnStateSub are left as AfterRanking stored them, so the ranking
    // reopens with the values it was closed with.
    FGraphRtnSub = true;
    Word key = 0;
    if (Customer && FMGRTokuTukibetu)
        key = FMGRTokuTukibetu->Return();
    else if (!Customer && FMGRTantTukibetu)
        key = FMGRTantTukibetu->Return();
    // The monthly graph's module goes with each showing; its screen frees
    // itself after this step.
    TDM_001* dm = Customer ? static_cast<TDM_001*>(FMDMTokuTukibetu) : static_cast<TDM_001*>(FMDMTantTukibetu);
    // The member is cleared before Execute or End runs, so a FormDestroy reached from there finds
    // null and cannot free the module a second time; until the delete at the end, dm alone holds
    // it. That delete goes through the base TDM_001, which must therefore have a virtual
    // destructor.
    if (Customer)
        FMDMTokuTukibetu = nullptr;
    else
        FMDMTantTukibetu = nullptr;
    if (key == 115)
        Execute(Customer ? QStringLiteral("TokuExpect") : QStringLiteral("TantoExpect"));
    else
        End();
    delete dm;
}
