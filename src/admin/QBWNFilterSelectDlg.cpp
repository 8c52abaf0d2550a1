/*
 * Lets the user pick one log search pattern by name and hands its number back to the caller.
 * Execute calls Prepare, which keeps the controller, resets the result and fills the list, and
 * then runs the dialog modally. The buttons only write RetKey and FSelFilterUCD before closing;
 * Execute returns the first and the caller reads the second through SelFilterUCD.
 */
#include "admin/QBWNFilterSelectDlg.h"

#include "admin/ssCmnInternalCtrl.h"
#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBGridUtils.h"

TFMQBWNFilterSelectDlg::TFMQBWNFilterSelectDlg(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBWNFilterSelectDlg"));
    SetCaption(QStringLiteral("検索パターンの複写"));
    resize(420, 150);
    lblMsg = new TLabel(this, this);
    lblMsg->SetCaption(QStringLiteral("複写元の検索パターンを選択してください。"));
    lblMsg->SetBounds(16, 12, 390, 22);
    cbxFilter = new TssComboBox(this, this);
    cbxFilter->SetName(QStringLiteral("cbxFilter"));
    cbxFilter->SetStyle(csDropDownList);
    cbxFilter->SetBounds(16, 44, 388, 24);
    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnOK->SetBounds(196, 100, 100, 30);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->SetBounds(304, 100, 100, 30);
    btnOK->OnClick = [this](TObject*) { btnOKClick(); };
    btnCancel->OnClick = [this](TObject*) {
        RetKey = 3;
        FSelFilterUCD = -1;
        SetModalResult(mrCancel);
    };
}

void TFMQBWNFilterSelectDlg::Prepare(TCICLogFilterCtrl* LK_FilterControl)
{
    FFilterCtrl = LK_FilterControl;
    // The result starts as "nothing chosen", so closing the window without using a button also
    // gives 3 and -1.
    FSelFilterUCD = -1;
    RetKey = 3;
    QStringList names;
    for (int i = 0; i < FFilterCtrl->LogFilterCnt(); ++i)
        names << FFilterCtrl->_GetLogFilterData(i)->FilterName;
    cbxFilter->SetItems(names);
    cbxFilter->SetItemIndex(names.isEmpty() ? -1 : 0);
}

int TFMQBWNFilterSelectDlg::Execute(TCICLogFilterCtrl* LK_FilterControl)
{
    Prepare(LK_FilterControl);
    ShowModal();
    return RetKey;
}

void TFMQBWNFilterSelectDlg::btnOKClick()
{
    // The choice is turned back into a pattern by its displayed name, not by its list index. If no
    // pattern is found, for instance with an empty list, OK still closes the dialog but reports 3
    // and -1, as Cancel does.
    TCICLogFilter* f = FFilterCtrl ? FFilterCtrl->_GetLogFilterFromFileterName(cbxFilter->Text()) : nullptr;
    FSelFilterUCD = f ? f->UCD : -1;
    RetKey = f ? 13 : 3;
    SetModalResult(mrOk);
}

void TFMQBWNFilterSelectDlg::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (focusWidget() == cbxFilter) {
        if (Key == VK_F1 && Shift.Empty()) {
            Key = 0;
            return;
        }
        // Keys taken here stay with the list and do not reach the base handler.
        if (ComboNavigationKey(cbxFilter, Key, Shift))
            return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
