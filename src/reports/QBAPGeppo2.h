#pragma once
// TFMQBAPGeppo2: the condition dialog of the two-key and page-break monthly
// reports. Opened from a print dialog (LK_FromMenu) it takes a range of the
// outer key, from the inquiry screen the one outer key code; besides the
// conditions of TFMQBAPGeppo1 it chooses whether the company total is
// printed and against which total the composition ratios are taken.
#include "reports/QBAPGeppo1.h"

class TFMQBAPGeppo2 : public TFMQBAPGeppo1 {
    Q_OBJECT

public:
    explicit TFMQBAPGeppo2(TComponent* AOwner = nullptr);
    ~TFMQBAPGeppo2() override;

    bool Execute(int LK_Mode, TAPGeppoRec& LK_Find_Rec, bool LK_FromMenu);
    bool Execute2(int LK_Mode, TAPGeppoRec& LK_Find_Rec, int& LK_TagNo, bool LK_FromMenu);

    bool FFromMenu = false;
    QGroupBox* gbKey = nullptr;
    QGroupBox* gbSummary = nullptr;
    TssRadioButton* rdbSummaryOn = nullptr;
    TssRadioButton* rdbSummaryOff = nullptr;
    QGroupBox* gbKousei = nullptr;
    TssRadioButton* rdbKouseiAll = nullptr;
    TssRadioButton* rdbKouseiPage = nullptr;

    void CodeExit(TssEdit* Edit) override;
    void SummaryClick();

protected:
    int RangeKeyKind() const override;
    bool LooksUpNames() const override;
    bool ShowsDecimals() const override;
    void Arrange() override;
    void LoadControls() override;
    bool CheckCodes() override;
    void StoreControls() override;
};
