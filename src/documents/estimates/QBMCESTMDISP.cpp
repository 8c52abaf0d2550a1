/*
 * Runs the estimate screen for a caller that wants to show a stored or imported estimate, or
 * correct an imported one in a modal run. One slip model lives as long as this controller, while
 * each run gets a fresh screen and closes the former one. Browsing requests from the screen are
 * passed on to the caller's events, and its closing is reported back through ScreenClosed.
 */
#include "documents/estimates/QBMCESTMDISP.h"

#include "documents/estimates/QBIPEstm.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/TDMQBPRMSLIP.h"

TFMQBMCESTMDISP::TFMQBMCESTMDISP(TComponent* AOwner) : TFMWGPR_041(AOwner)
{
    SetName(QStringLiteral("FMQBMCESTMDISP"));
    setProperty("QBClassName", QStringLiteral("TFMQBMCESTMDISP"));
    DoCreate();
}

TFMQBMCESTMDISP::~TFMQBMCESTMDISP() { DoDestroy(); }

void TFMQBMCESTMDISP::FormCreate(TObject* Sender)
{
    TFMWGPR_041::FormCreate(Sender);
    DMQBPRMSLIP = new TDMQBPRMSLIP(this);
    DMQBPRMSLIP->Initialize();
    DMQBPRMSLIP->Init_YMD = TLK_EXEINFO.WorkYmd;
}

// NowDestroy is set first, so closing the screen no longer calls FOnTermSlip. The screen goes
// before the model because it works on that model.
void TFMQBMCESTMDISP::FormDestroy(TObject* Sender)
{
    // Screens closed now call nobody back.
    NowDestroy = true;
    delete FMQBIPESTM.data();
    delete DMQBPRMSLIP;
    DMQBPRMSLIP = nullptr;
    TFMWGPR_041::FormDestroy(Sender);
}

// NowChanging marks the closing as the controller's own, so the caller is not told that its
// display has ended.
void TFMQBMCESTMDISP::CloseScreen()
{
    if (!FMQBIPESTM)
        return;
    NowChanging = true;
    TFMQBIPESTM* f = FMQBIPESTM.data();
    f->setProperty("qbTestClosing", true);
    delete f;
    NowChanging = false;
}

// The former screen is closed before FNotified is reset and the model emptied; in another order
// its late notice would use up the new screen's single report, or it would lose its data while
// still open.
TFMQBIPESTM* TFMQBMCESTMDISP::NewScreen()
{
    CloseScreen();
    FMQBIPESTM = TFMWGPR_001::Create<TFMQBIPESTM>(this);
    FMQBIPESTM->SetMenuString(MenuString());
    FNotified = false;
    // A closed screen is reported once: when it closes for its controller
    // or, at the latest, when it is destroyed.
    FAfterExecute = [this](TObject*) { ScreenClosed(FMQBIPESTM.data()); };
    DMQBPRMSLIP->CloseDataSets();
    DMQBPRMSLIP->ClearSlipList();
    DMQBPRMSLIP->Init_YMD = TLK_EXEINFO.WorkYmd;
    return FMQBIPESTM.data();
}

// Reached both from the screen's close event and from FAfterExecute; FNotified lets only the first
// through. FIsRN is set before FOnTermSlip so the caller can read it there, and is cleared
// afterwards. A screen closed under NowChanging returns earlier and leaves FIsRN as it is.
void TFMQBMCESTMDISP::ScreenClosed(TObject*)
{
    if (FNotified)
        return;
    FNotified = true;
    bool rn = false;
    if (FMQBIPESTM)
        FMQBIPESTM->Return(rn);
    if (rn)
        FIsRN = true;
    if (NowChanging)
        return;
    if (!NowDestroy && FOnTermSlip)
        FOnTermSlip(this);
    FIsRN = false;
}

// A number of 0 or less returns at once and leaves an open screen and its events untouched. Note
// the order: this method takes the previous event before the next one, while ExecuteEstmCR expects
// next before previous.
void TFMQBMCESTMDISP::Execute(int LK_SeqNo, TEstm_ChangeEvent OnPrevSlip, TEstm_ChangeEvent OnNextSlip,
                              TNotifyEvent OnTermSlip)
{
    if (LK_SeqNo <= 0)
        return;
    FOnPrevSlip = std::move(OnPrevSlip);
    FOnNextSlip = std::move(OnNextSlip);
    FOnTermSlip = std::move(OnTermSlip);
    DMQBPRMSLIP->IsReadMode = false;
    TFMQBIPESTM* f = NewScreen();
    DMQBPRMSLIP->Mode = SMode_Disp;
    DMQBPRMSLIP->EstSeqNo = LK_SeqNo;
    f->ExecuteEstmCR(
        DMQBPRMSLIP, [this](TObject* S) { ScreenClosed(S); },
        [this](int& Seq, bool& Eof) {
            if (FOnNextSlip)
                FOnNextSlip(Seq, Eof);
        },
        [this](int& Seq, bool& Eof) {
            if (FOnPrevSlip)
                FOnPrevSlip(Seq, Eof);
        });
}

// Imported estimates are browsed by two numbers, the data number and the estimate number, so they
// have their own pair of events; IsReadMode tells the model which source applies.
void TFMQBMCESTMDISP::ExecuteReadData(int LK_DataSeq, int LK_SeqNo, TWKEstm_ChangeEvent LK_OnPrevSlipWK,
                                      TWKEstm_ChangeEvent LK_OnNextSlipWK, TNotifyEvent LK_OnTermSlip)
{
    if (LK_SeqNo <= 0)
        return;
    FOnPrevSlipWK = std::move(LK_OnPrevSlipWK);
    FOnNextSlipWK = std::move(LK_OnNextSlipWK);
    FOnTermSlip = std::move(LK_OnTermSlip);
    DMQBPRMSLIP->IsReadMode = true;
    TFMQBIPESTM* f = NewScreen();
    DMQBPRMSLIP->Mode = SMode_Disp;
    DMQBPRMSLIP->DataSeq = LK_DataSeq;
    DMQBPRMSLIP->EstSeqNo = LK_SeqNo;
    f->ExecuteEstmReadDataCR(
        DMQBPRMSLIP, [this](TObject* S) { ScreenClosed(S); },
        [this](int& Data, int& Seq, bool& Eof) {
            if (FOnNextSlipWK)
                FOnNextSlipWK(Data, Seq, Eof);
        },
        [this](int& Data, int& Seq, bool& Eof) {
            if (FOnPrevSlipWK)
                FOnPrevSlipWK(Data, Seq, Eof);
        });
}

bool TFMQBMCESTMDISP::ExecuteReadDataAuto(int LK_DataSeq, int LK_SeqNo)
{
    if (LK_SeqNo <= 0)
        return false;
    DMQBPRMSLIP->IsReadMode = true;
    TFMQBIPESTM* f = NewScreen();
    DMQBPRMSLIP->Mode = SMode_Edit;
    DMQBPRMSLIP->DataSeq = LK_DataSeq;
    DMQBPRMSLIP->EstSeqNo = LK_SeqNo;
    // The modal run's answer is kept before CloseScreen deletes the screen.
    const bool stored = f->ExecuteReadDataAuto(DMQBPRMSLIP, 0, 0);
    CloseScreen();
    return stored;
}
