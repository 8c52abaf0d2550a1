#pragma once
// TFMQBMKKWSLIPCSV: the folder of the shared journal link for this PC.
// Prepared but never displayed: Execute reads the folder of this computer
// (QB_PCINFO.KYOYU_RENDO_PATH, trailing blanks and full-width blanks
// removed; empty without a row) and always answers 13; the caller tests
// GetFolderName.
#include "shell/TFMWGPR_031.h"

class TButton;
class TLabel;
class TPanel;
class TFDQuery;

class TFMQBMKKWSLIPCSV : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBMKKWSLIPCSV(TComponent* AOwner = nullptr);
    ~TFMQBMKKWSLIPCSV() override;

    Word Execute(int LK_YMD, bool LK_IsKW4);
    QString GetFolderName() const { return FFolderName; }

    TLabel* lblGuide = nullptr;
    TPanel* pnlFolder = nullptr;
    TLabel* mbarSpade = nullptr;
    TButton* btnOK = nullptr;
    TButton* btnCancel = nullptr;
    TFDQuery* qryQBPC = nullptr;

private:
    // The dialog's activation step: the month of the data and this
    // computer's folder read again. Run by Execute; not named as the
    // window's own activation, which it would replace (the base form's
    // activation and its handlers would never run).
    void ActivationStep();
    QString FFolderName;
    bool FIsKw4 = false;
    int FLastYMD = 0;
    Word FRetKey = 3;
};

// KYOYU_RENDO_PATH of this computer's QB_PCINFO row, trailing blanks and
// full-width blanks removed; empty when the PC has none.
QString ReadPcRendoFolder();
