#pragma once
// TFMQBMsgAfterEstm "確認": the question before an estimate is stored, with
// the offer to print it and to open the e-mail draft afterwards. 13 stores
// (the pattern: 1 store only, 2 print, 3 e-mail, 4 both), 0 goes back to
// editing (also Esc), 27 abandons the entry. The two check boxes are
// remembered in QB2.INI [TFMQBMsgAfterEstm] "PRINT" and "MAIL".
#include "shell/TFMWGPR_031.h"

class TButton;
class TCheckBox;
class TLabel;

class TFMQBMsgAfterEstm : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBMsgAfterEstm(TComponent* AOwner = nullptr);
    ~TFMQBMsgAfterEstm() override;

    Word Execute(bool LK_DispPrint, bool LK_DispMail, int& LK_Pattern);

    TLabel* imgQuestion = nullptr;
    TLabel* lblMessage = nullptr;
    TCheckBox* chkPrint = nullptr;
    TCheckBox* chkMail = nullptr;
    TButton* btnYes = nullptr;
    TButton* btnNo = nullptr;
    TButton* btnAbort = nullptr;
    TLabel* lblEdition = nullptr;
    bool FDispPrint = false;
    bool FDispMail = false;
    int FPattern = 0;
    // The boxes offered this time (asked for and the output right granted).
    bool FShowPrint = false;
    bool FShowMail = false;
    Word RetKey = 0;

    void YesClick();
    void FormShow(TObject* Sender) override;
};
