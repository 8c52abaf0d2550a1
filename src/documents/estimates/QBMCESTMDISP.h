#pragma once
// TFMQBMCESTMDISP: the display controller of stored and imported estimates.
// It owns a slip model and at most one estimate input screen, opens an
// estimate there in display mode (with previous and next taken from its
// caller) and tells its caller when the screen closed and whether an
// estimate was stored or deleted meanwhile.
#include "shell/TFMWGPR_041.h"
#include "masters/QBSlipRecords.h"

#include <QPointer>

class TDMQBPRMSLIP;
class TFMQBIPESTM;

class TFMQBMCESTMDISP : public TFMWGPR_041 {
    Q_OBJECT

public:
    explicit TFMQBMCESTMDISP(TComponent* AOwner = nullptr);
    ~TFMQBMCESTMDISP() override;

    // A stored estimate (EST_SEQ LK_SeqNo > 0) in display and correction
    // mode.
    void Execute(int LK_SeqNo, TEstm_ChangeEvent OnPrevSlip, TEstm_ChangeEvent OnNextSlip,
                 TNotifyEvent OnTermSlip);
    // An imported estimate of the work tables in display mode.
    void ExecuteReadData(int LK_DataSeq, int LK_SeqNo, TWKEstm_ChangeEvent LK_OnPrevSlipWK,
                         TWKEstm_ChangeEvent LK_OnNextSlipWK, TNotifyEvent LK_OnTermSlip);
    // An imported estimate corrected and stored modally; true when stored.
    bool ExecuteReadDataAuto(int LK_DataSeq, int LK_SeqNo);
    // An estimate was stored or deleted since the last close notice.
    void Return(bool& IsRN) const { IsRN = FIsRN; }

    TDMQBPRMSLIP* DMQBPRMSLIP = nullptr;
    QPointer<TFMQBIPESTM> FMQBIPESTM;
    bool FIsRN = false;
    bool NowChanging = false;
    bool NowDestroy = false;

    void FormCreate(TObject* Sender) override;
    void FormDestroy(TObject* Sender) override;

private:
    TEstm_ChangeEvent FOnPrevSlip, FOnNextSlip;
    TWKEstm_ChangeEvent FOnPrevSlipWK, FOnNextSlipWK;
    TNotifyEvent FOnTermSlip;
    bool FNotified = false;
    void CloseScreen();
    TFMQBIPESTM* NewScreen();
    void ScreenClosed(TObject* Sender);
};
