#pragma once
// TFMQBMCNYUSYUDISP: shows stored stock slips one at a time in the input
// screen of their kind (issues 11, 12; receipts 13, 14; transfers 15 to 17),
// in display mode. The caller's paging callbacks move through its own list;
// when the slip reached belongs to another input screen, the controller
// replaces the screen. At the end of a display run the caller's end
// callback is told, and Return says whether a slip was corrected or deleted
// meanwhile. A non-visual controller; its callers create it with themselves
// as owner and hold it for their lifetime.
#include "shell/TFMWGPR_041.h"
#include "masters/QBSlipRecords.h"

#include <QPointer>
#include <QSet>
#include <QString>

class TDMQBPRMSLIP;
class TFMQBIPNyuSyuBase;

class TFMQBMCNYUSYUDISP : public TFMWGPR_041 {
    Q_OBJECT

public:
    explicit TFMQBMCNYUSYUDISP(TComponent* AOwner = nullptr);
    ~TFMQBMCNYUSYUDISP() override;

    // Opens slip LK_ID of kind LK_Kind; an empty id does nothing.
    void Execute(const QString& LK_ID, int LK_Kind, int LK_Modify, TSlip_ChangeEvent LK_OnPrevSlip,
                 TSlip_ChangeEvent LK_OnNextSlip, TNotifyEvent LK_OnTermSlip);
    // Always 0; IsRN: a shown slip was stored since the run began.
    Word Return(bool& IsRN) const;

    // The input screen of a kind: 1 issue, 2 receipt, 3 transfer, 0 none.
    static int FamilyOfKind(int Kind);

    int FModify = 0;
    TSlip_ChangeEvent FOnPrevSlip, FOnNextSlip;
    TNotifyEvent FOnTermSlip;
    bool FIsRN = false;
    bool NowChanging = false;
    bool NowDestroy = false;
    TDMQBPRMSLIP* DMQBPRMSLIP = nullptr;
    QPointer<TFMQBIPNyuSyuBase> FMQBIPSyuko, FMQBIPNyuko, FMQBIPFurikae;

    // The screen on show (null when none).
    TFMQBIPNyuSyuBase* ScreenOnShow() const;

    void FormCreate(TObject* Sender) override;
    void FormDestroy(TObject* Sender) override;

private:
    void OpenSlip(const QString& ID, int Kind);
    void Browse(const TSlip_ChangeEvent& Caller, QString& ID, int& Kind, bool& IsEOF);
    void CloseSlip(TObject* Screen);
};
