#pragma once
// TFMQBMCRvPayPlan: the payment plan flow of "D2_1" (confirmation) and
// "D2_2" (approval). It owns the plan data module and alternates between the
// calendar and the plan screen of the chosen day: a day chosen in the
// calendar opens the plan screen, F4 there goes back to the calendar on the
// month of the day last shown; anything else ends the flow and releases the
// controller (and with it the module).
#include "shell/TFMWGPR_041.h"

class TDMQBDMRvPayPlan;
class TFMQBCFCalendar;
class TFMQBCFRvPayPlan;

class TFMQBMCRvPayPlan : public TFMWGPR_041 {
    Q_OBJECT

public:
    explicit TFMQBMCRvPayPlan(TComponent* AOwner = nullptr);
    ~TFMQBMCRvPayPlan() override;

    // Starts the flow and returns at once (the screens are modeless).
    void Execute();

    TDMQBDMRvPayPlan* DMQBDMRvPayPlan = nullptr;
    TFMQBCFCalendar* FMQBCFCalendar = nullptr;
    TFMQBCFRvPayPlan* FMQBCFRvPayPlan = nullptr;

private:
    void OpenCalendar();
    void AfterCalendar();
    void AfterPlan();
};
