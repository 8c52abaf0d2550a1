/*
 * Links two screens by callbacks instead of waiting for them. Each opening step creates a screen,
 * stores the follow-up in FAfterExecute and starts the screen on the shared plan module; the
 * follow-up reads the answer and opens the next screen or releases the controller.
 */
#include "links/QBMCRvPayPlan.h"

#include "links/QBCFCalendar.h"
#include "links/QBCFRvPayPlan.h"
#include "links/QBDMRvPayPlan.h"
#include "links/QBPayPlanSettle.h"

TFMQBMCRvPayPlan::TFMQBMCRvPayPlan(TComponent* AOwner) : TFMWGPR_041(AOwner)
{
    SetName(QStringLiteral("FMQBMCRvPayPlan"));
    setProperty("QBClassName", QStringLiteral("TFMQBMCRvPayPlan"));
    DoCreate();
}

TFMQBMCRvPayPlan::~TFMQBMCRvPayPlan()
{
    DoDestroy();
}

void TFMQBMCRvPayPlan::Execute()
{
    // The payments made since are counted before the plans are shown, so
    // that each plan asks for what is still owed.
    if (TDMQBDMRvPayPlan::SideOfMenu(MenuString()) == 0)
        SettlePlanPayments(MenuString());
    DMQBDMRvPayPlan = new TDMQBDMRvPayPlan(this);
    OpenCalendar();
}

void TFMQBMCRvPayPlan::OpenCalendar()
{
    FMQBCFCalendar = TFMWGPR_001::Create<TFMQBCFCalendar>(this);
    FMQBCFCalendar->SetMenuString(MenuString());
    // Set before the screen starts, so its end finds the right follow-up; AfterCalendar later
    // replaces it with the one for the plan screen.
    FAfterExecute = [this](TObject*) { AfterCalendar(); };
    FMQBCFCalendar->Execute(DMQBDMRvPayPlan);
}

void TFMQBMCRvPayPlan::AfterCalendar()
{
    // A calendar that is gone counts as 121, which differs from 13 and so ends the flow.
    const Word r = FMQBCFCalendar ? FMQBCFCalendar->Return() : Word(121);
    FMQBCFCalendar = nullptr;
    if (r != 13) {
        Release();
        return;
    }
    FMQBCFRvPayPlan = TFMWGPR_001::Create<TFMQBCFRvPayPlan>(this);
    FMQBCFRvPayPlan->SetMenuString(MenuString());
    FAfterExecute = [this](TObject*) { AfterPlan(); };
    FMQBCFRvPayPlan->Execute(DMQBDMRvPayPlan);
}

void TFMQBMCRvPayPlan::AfterPlan()
{
    const Word r = FMQBCFRvPayPlan ? FMQBCFRvPayPlan->Return() : Word(121);
    FMQBCFRvPayPlan = nullptr;
    // 115 is the key code of F4.
    if (r != 115) {
        Release();
        return;
    }
    OpenCalendar();
}
