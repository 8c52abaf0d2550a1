#pragma once
// TFMQBAPSVLogConf: "検索条件指定" of the administrator log (the common
// database's log of the server edition): period, user id, company code
// (FFilter.Tag: -100 all companies, -1 lines without company "(空白)",
// else the code), process kinds and a text of the detail column.
#include "shell/TFMWGPR_031.h"

#include <vector>

class TCICLogFilter;
class TCICManager;
class TPanel;
class TssButton;
class TssCheckBox;
class TssComboBox;
class TssEdit;
class TaaInputDate;
class TQBLogPeriodPanel;

using TDateTime = double;

class TFMQBAPSVLogConf : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBAPSVLogConf(TComponent* AOwner = nullptr);

    // 13 when the search was confirmed (Filter, StartDt, EndDt new), 3 when
    // closed.
    int Execute(TCICLogFilter* Filter, TDateTime StartDt, TDateTime EndDt);
    // What Execute does before showing the dialog.
    void Prepare(TCICLogFilter* Filter, TDateTime StartDt, TDateTime EndDt);
    TDateTime StartDt() const { return FdtStart; }
    TDateTime EndDt() const { return FdtEnd; }
    int Result() const { return FRet; }

    bool btnOKClick();
    void btnRevokeClick();
    TssCheckBox* ProcBox(int Code) const;
    // Enter and F1 pass over "全選択" and "全解除" (F1 stays on the start
    // date), F4 searches, F8 takes the conditions back, F10 closes.
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    TQBLogPeriodPanel* pnlDateTime = nullptr;
    TaaInputDate* idStart = nullptr;
    TaaInputDate* idEnd = nullptr;
    TssEdit* edtStartH = nullptr;
    TssEdit* edtStartM = nullptr;
    TssEdit* edtStartS = nullptr;
    TssEdit* edtEndH = nullptr;
    TssEdit* edtEndM = nullptr;
    TssEdit* edtEndS = nullptr;
    TssComboBox* cbxUserID = nullptr;
    TssComboBox* cbxCD = nullptr;
    TPanel* pnlProc = nullptr;
    TssButton* btnOn = nullptr;
    TssButton* btnOff = nullptr;
    TssEdit* edtRemark = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnRevoke = nullptr;
    TssButton* btnF10 = nullptr;

private:
    TCICLogFilter* FFilter = nullptr;
    TDateTime FdtStart = 0;
    TDateTime FdtEnd = 0;
    TDateTime FsvStart = 0;
    TDateTime FsvEnd = 0;
    TCICManager* FCICMgr = nullptr;
    int FRet = 3;
    std::vector<TssCheckBox*> FBoxes;

    void ShowControls();
    void WriteFilter();
    bool ReadPeriod(TDateTime& S, TDateTime& E);
};
