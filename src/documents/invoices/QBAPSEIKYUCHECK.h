#pragma once
// TFMQBAPSEIKYUCHECK "請求書の印刷漏れチェック条件指定": the stored
// conditions of the unprinted-invoice check - whether invoices whose closing
// date passed are looked for and how many days back, which customers count,
// and whether the check runs at start-up and exit. Replacement prints are
// always checked.
#include "shell/TFMWGPR_031.h"

class TDMQBDMSEIKYU;
class TLabel;
class TssButton;
class TssCheckBox;
class TssEdit;

class TFMQBAPSEIKYUCHECK : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBAPSEIKYUCHECK(TComponent* AOwner = nullptr);
    ~TFMQBAPSEIKYUCHECK() override;

    // Shows the conditions modally: 13 stored and applied, 3 cancelled.
    int Execute(TDMQBDMSEIKYU* LK_DMSEIKYU);
    // Loads the stored conditions and applies them to the engine.
    void SetIchiran(TDMQBDMSEIKYU* LK_DMSEIKYU);
    // Applies the check date of the dialog to the engine.
    void SetData_DM();

    TssCheckBox* chkYetPrt = nullptr;
    TssEdit* edtChokaD = nullptr;
    TLabel* lblChokaD = nullptr;
    TssCheckBox* chkNoBilPrt = nullptr;
    TssCheckBox* chkNoTrade = nullptr;
    TssCheckBox* chkSashikae = nullptr;
    TssCheckBox* chkSystemStart = nullptr;
    TssCheckBox* chkSystemEnd = nullptr;
    TLabel* lblNote = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    TDMQBDMSEIKYU* FDM = nullptr;
    int Retkey = 3;
    QString FEnterValue;

    // The check date for PastDays days before the processing date.
    static int CheckDate(int PastDays);
    void BtnOKClick();
    void ChkYetPrtClick();

    void FormShow(TObject* Sender) override;

private:
    void Load();
    void ShowLabel();
    bool DaysValid(int& Days) const;
};
