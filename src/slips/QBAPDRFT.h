#pragma once
// TFMQBAPDRFT: which bills the bills inquiry lists - all of them or the
// unsettled ones only, due on or before an era date.
#include "shell/TFMWGPR_031.h"

class TRadioButton;
class TssButton;
class TaaInputDate;
class TLabel;
class QGroupBox;

class TFMQBAPDRFT : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBAPDRFT(TComponent* AOwner = nullptr);
    ~TFMQBAPDRFT() override;

    // Modal; 13 with the new conditions after "ＯＫ", 0 (unchanged) after
    // "ｷｬﾝｾﾙ".
    Word Execute(int LK_KND_DRFT, bool& LK_ALL, int& LK_DRFT_YMD);

    QGroupBox* grpKind = nullptr;
    TRadioButton* rdoAll = nullptr;
    TRadioButton* rdoOpen = nullptr;
    QGroupBox* grpYmd = nullptr;
    TaaInputDate* ipdDrftYMD = nullptr;
    TLabel* lblBefore = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    int iKndDrft = 1;
    bool bAll = false;
    int iDrftYMD = 0;
    Word RetKey = 0;
    int OldValue = 0;

    // The date entered as yyyymmdd, 0 when none.
    int EnteredYmd() const;
    void SetEnteredYmd(int Ymd);
    void OkClick();

    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
};
