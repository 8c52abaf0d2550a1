#pragma once
// TFMQBAPLogConf: "検索条件指定", the staff-log viewer's condition dialog:
// conditions given freely ("任意に検索条件を指定") or taken from a stored
// search pattern ("事前登録した検索パターンで検索条件を指定"), and the
// period of the search.
#include "shell/TFMWGPR_031.h"

class QGroupBox;
class TCICLogFilter;
class TCICManager;
class TFRMQBRcFilterPattern;
class TPanel;
class TssButton;
class TssComboBox;
class TssRadioButton;

using TDateTime = double;

class TFMQBAPLogConf : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBAPLogConf(TComponent* AOwner = nullptr);

    // 13 when the search was confirmed (Filter holds the new conditions,
    // StartDt/EndDt/SelJizen the new period and mode), 3 when closed.
    int Execute(TCICLogFilter* Filter, TDateTime StartDt, TDateTime EndDt);
    // What Execute does before showing the dialog (tests drive it then).
    void Prepare(TCICLogFilter* Filter, TDateTime StartDt, TDateTime EndDt);

    TDateTime StartDt() const { return FdtStart; }
    TDateTime EndDt() const { return FdtEnd; }
    bool SelJizen() const { return FSelJizen; }
    void SetSelJizen(bool Value) { FSelJizen = Value; }
    int Result() const { return FRet; }

    // ---- actions ----
    // "検索実行": True when the dialog closes with 13.
    bool btnOKClick();
    void btnRevokeClick();
    void rabModeClick();
    void cbxPatternChange();
    // Enter and F1 with the frame's jumps (F1 stays on the two mode
    // buttons), F4 searches, F8 takes the conditions back, F10 closes.
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    TssRadioButton* rabIndivisual = nullptr;
    TssRadioButton* rabPattern = nullptr;
    TssComboBox* cbxPattern = nullptr;
    QGroupBox* grxFilter = nullptr;
    TPanel* pnlFilterPattern = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnRevoke = nullptr;
    TssButton* btnF10 = nullptr;
    TFRMQBRcFilterPattern* FFrame = nullptr;

private:
    struct TSaveTime {
        TDateTime STDateTime = 0;
        TDateTime EDDateTime = 0;
    };
    TCICLogFilter* FFilter = nullptr;
    TDateTime FdtStart = 0;
    TDateTime FdtEnd = 0;
    TCICManager* FCICMgr = nullptr;
    int FRet = 3;
    bool FSelJizen = false;
    TSaveTime FsvTime;
};
