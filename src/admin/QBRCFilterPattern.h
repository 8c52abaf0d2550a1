#pragma once
// TFRMQBRcFilterPattern: the frame that shows and edits one log search
// pattern (user id, computer name, menus, process kinds, a text of the
// detail column) and, in the log viewer's condition dialog, the period of
// the search. Shared by the pattern registration screen (without period)
// and the staff-log condition dialog (with period).
#include "platform/vcl/ExtCtrls.h"

#include <QString>
#include <functional>
#include <vector>

class TCICLogFilter;
class TCICManager;
class TssButton;
class TssCheckBox;
class TssComboBox;
class TssEdit;
class TssRadioButton;
class TLabel;
class TStringList;
class TaaInputDate;
class TQBLogPeriodPanel;

using TDateTime = double;

// The menu dialog behind "一覧": edits MenuList (menu sequences as texts)
// in edit mode; tests replace it.
using TFilterPatternMenuSelectFunc = std::function<void(TStringList* MenuList, bool IsEditMode)>;

class TFRMQBRcFilterPattern : public TPanel {
public:
    // Builds the frame inside AParent (filling it); AShowDt shows the period.
    TFRMQBRcFilterPattern(TComponent* AOwner, QWidget* AParent, bool AShowDt);
    ~TFRMQBRcFilterPattern() override;

    // ---- components ----
    // The period and its parts.
    TQBLogPeriodPanel* pnlDateTime = nullptr;
    TaaInputDate* idStart = nullptr;
    TaaInputDate* idEnd = nullptr;
    TPanel* pnlStartTime = nullptr;
    TssEdit* edtStartH = nullptr;
    TssEdit* edtStartM = nullptr;
    TssEdit* edtStartS = nullptr;
    TPanel* pnlEndTime = nullptr;
    TssEdit* edtEndH = nullptr;
    TssEdit* edtEndM = nullptr;
    TssEdit* edtEndS = nullptr;
    TPanel* pnlCbx = nullptr;
    TssComboBox* cbxUserID = nullptr;
    TssComboBox* cbxComputerName = nullptr;
    TPanel* pnlMenuSelect = nullptr;
    TssRadioButton* rabMenuAll = nullptr;
    TssRadioButton* rabMenuPart = nullptr;
    TssButton* btnMenu = nullptr;
    TPanel* pnlProc = nullptr;
    TssButton* btnOn = nullptr;
    TssButton* btnOFF = nullptr;
    TPanel* pnlRemark = nullptr;
    TssEdit* edtRemark = nullptr;

    // The process-kind box ckx<Code>, or nil (absent in the cloud edition).
    TssCheckBox* ProcBox(int Code) const;
    // The boxes present, in code order.
    const std::vector<TssCheckBox*>& ProcBoxes() const { return FProcBoxes; }
    // The first and the last box of the walk through the boxes with the
    // keys: code order, with "連動データ作成" last; nil without boxes.
    TssCheckBox* FirstProcBox() const { return FProcOrder.empty() ? nullptr : FProcOrder.front(); }
    TssCheckBox* LastProcBox() const { return FProcOrder.empty() ? nullptr : FProcOrder.back(); }
    // Where Enter (Forward) or F1 goes from W when the keys pass over "一覧"
    // and the two selection buttons: from "一覧から選択" straight to the
    // first box and back, from the last box to the detail edit and back.
    // Nil: the ordinary next or previous control.
    QWidget* JumpOver(QWidget* W, bool Forward) const;
    // The chosen menus (sequences as texts).
    TStringList* slMenuList() const { return FslMenuList; }

    TDateTime StartDt() const { return FdtStart; }
    void SetStartDt(TDateTime Value) { FdtStart = Value; }
    TDateTime EndDt() const { return FdtEnd; }
    void SetEndDt(TDateTime Value) { FdtEnd = Value; }

    // Choice lists from the company manager's patterns, box captions from
    // the process kinds of the company log.
    void SetForm();
    void DispFilter(const TCICLogFilter* Filter, bool IsOnlyDspDateTime);
    void UpdateFilter(TCICLogFilter* Filter);
    void ClearControls();
    bool IsProcSelected() const;
    void ChangeFilterBtnState(bool IsFilterEdit);
    void ChangeFilterBtnStateForFltrCtrl(bool IsFilterEdit);
    // Both dates valid and at least one entered; empty times are completed
    // (start 00:00:00, end 23:59:59).
    bool DatePnlInputCheck();

    // ---- handlers ----
    void btnOnOffClick(TObject* Sender);
    void btnMenuClick(TObject* Sender);
    void rabMenuClick(TObject* Sender);
    static void SetMenuSelectFunc(const TFilterPatternMenuSelectFunc& Func);

private:
    TCICManager* FCICMgr = nullptr;
    TStringList* FslMenuList = nullptr;
    TDateTime FdtStart = 0;
    TDateTime FdtEnd = 0;
    bool FShowDt = false;
    std::vector<TssCheckBox*> FProcBoxes;
    std::vector<TssCheckBox*> FProcOrder;

    void ShowPeriod();
};
