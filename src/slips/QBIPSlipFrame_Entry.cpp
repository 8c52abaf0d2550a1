// TFMQBIPSlipFrame: how the goods slips are opened (the entry points of the
// slip-entry and stored-slip display controllers, and the trade import).
#include "slips/QBIPSlipFrame.h"

#include <utility>

void TFMQBIPSlipFrame::TakeCall(TDMQBPRMSLIP* Model, int LK_Modify, int LK_Print, TNotifyEvent OnCloseSlip)
{
    DMQBPRMSlip = Model;
    FModify = LK_Modify;
    FPrint = LK_Print;
    FOnPrevSlip = FOnNextSlip = {};
    FOnPrevSlipWK = FOnNextSlipWK = {};
    FOnPrevSlipCSV = FOnNextSlipCSV = {};
    FOnCloseSlip = std::move(OnCloseSlip);
    RetKey = 0;
    ModelBound();
}

void TFMQBIPSlipFrame::ExecuteIP(TDMQBPRMSLIP* Model)
{
    TakeCall(Model, 0, 0, {});
    Show();
}

void TFMQBIPSlipFrame::ExecuteCR(TDMQBPRMSLIP* Model, int LK_Modify, int LK_Print, TSlip_ChangeEvent OnPrevSlip,
                                 TSlip_ChangeEvent OnNextSlip, TNotifyEvent OnCloseSlip)
{
    TakeCall(Model, LK_Modify, LK_Print, std::move(OnCloseSlip));
    FOnPrevSlip = std::move(OnPrevSlip);
    FOnNextSlip = std::move(OnNextSlip);
    Show();
}

void TFMQBIPSlipFrame::ExecuteReadDataCR(TDMQBPRMSLIP* Model, int LK_Modify, int LK_Print,
                                         TWKSlip_ChangeEvent OnPrevSlipWK, TWKSlip_ChangeEvent OnNextSlipWK,
                                         TNotifyEvent OnCloseSlip)
{
    FKnd_ReadData = 1;
    TakeCall(Model, LK_Modify, LK_Print, std::move(OnCloseSlip));
    FOnPrevSlipWK = std::move(OnPrevSlipWK);
    FOnNextSlipWK = std::move(OnNextSlipWK);
    Show();
}

bool TFMQBIPSlipFrame::ExecuteReadDataAuto(TDMQBPRMSLIP* Model, int LK_Modify, int LK_Print)
{
    FKnd_ReadData = 2;
    TakeCall(Model, LK_Modify, LK_Print, {});
    ShowModal();
    return FIsRN;
}

void TFMQBIPSlipFrame::ExecuteCSVDataCR(TDMQBPRMSLIP* Model, int LK_Idx, int LK_Modify, int LK_Print,
                                        TCSVSlip_ChangeEvent OnPrevSlipCSV, TCSVSlip_ChangeEvent OnNextSlipCSV,
                                        TNotifyEvent OnCloseSlip)
{
    FKnd_ReadData = 99;
    SlipIndex = LK_Idx;
    IsFromCSV = true;
    TakeCall(Model, LK_Modify, LK_Print, std::move(OnCloseSlip));
    FOnPrevSlipCSV = std::move(OnPrevSlipCSV);
    FOnNextSlipCSV = std::move(OnNextSlipCSV);
    Show();
}

void TFMQBIPSlipFrame::TakeImportModel(TDMQBPRMSLIP* Model)
{
    DMQBPRMSlip = Model;
    IsFromCSV = true;
    ModelBound();
}
