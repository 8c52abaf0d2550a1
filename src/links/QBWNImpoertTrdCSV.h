#pragma once
// TFMQBWNImpoertTrdCSV "取引データの読み込み詳細設定": the trade families read,
// this workstation's import folder and the check for unread data at system
// start. In confirmation mode (Execute_CF) the families are shown only and
// the folder and the start-up check are stored on OK; a store that fails
// keeps the window open. In input mode
// (Execute_IP) every setting, the families included, can be changed and the
// edited record is handed back; nothing is stored.
#include "shell/TFMWGPR_031.h"

#include <QString>

class TDMQBImpTrade;
class TLabel;
class TButton;
class TCheckBox;
class TssEdit;

struct TImportCsv_Rec {
    bool IsImportCSV_Ur = false;
    bool IsImportCSV_Si = false;
    bool IsImportCSV_Rcv = false;
    bool IsImportCSV_Pay = false;
    char16_t ImportTrdCsvFolder[257] = {};
    bool IsImportTrdLogin = false;
    // The trade import offered on the menu (I7_2); not shown in the window,
    // stored with the families where the import is set up.
    bool IsImportTrdCsv = false;
};

class TFMQBWNImpoertTrdCSV : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBWNImpoertTrdCSV(TComponent* AOwner = nullptr);
    ~TFMQBWNImpoertTrdCSV() override;

    // The import module whose folder is read and stored (one of its own
    // when none is given).
    TDMQBImpTrade* DMIMPTRADE = nullptr;

    Word Execute_CF();
    // 13 when the record was edited and confirmed.
    Word Execute_IP(TImportCsv_Rec& LK_Rec);
    void Get_ImportCsvInfo(TImportCsv_Rec& Rec);
    // Stores the record: the folder for this workstation and the start-up
    // check; WithSwitches, where the import is set up, the families and the
    // menu switch too. False (message shown) when the role may not update
    // the menu or storing failed.
    bool Set_ImportCsvInfo(const TImportCsv_Rec& Rec, bool WithSwitches = false);

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    TCheckBox* chkUr = nullptr;
    TCheckBox* chkSi = nullptr;
    TCheckBox* chkRcv = nullptr;
    TCheckBox* chkPay = nullptr;
    TssEdit* edtFolder = nullptr;
    TButton* btnChange = nullptr;
    TButton* btnClear = nullptr;
    TCheckBox* chkLogin = nullptr;
    TLabel* lblLoginNote = nullptr;
    TButton* btnOK = nullptr;
    TButton* btnCancel = nullptr;

private:
    bool FInputMode = false;
    Word FKey = 3;
    QString FFolderOnEntry;
    TImportCsv_Rec FRec;
    void ShowRec(const TImportCsv_Rec& Rec);
    void OkClick();
    TDMQBImpTrade* Module();
    TDMQBImpTrade* FOwnModule = nullptr;
};
