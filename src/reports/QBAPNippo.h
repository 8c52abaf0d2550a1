#pragma once
// TFMQBAPNippo: the conditions of one daily report (order, code range,
// keys without trade of the day, quantity decimals) on a working copy of
// the condition record; the record goes back only on OK. A range out of
// order keeps the dialog open with the focus on the start code.
#include "report/QBReportConds.h"
#include "shell/TFMWGPR_031.h"

class QGroupBox;
class QWidget;
class TLabel;
class TPanel;
class TssButton;
class TssCheckBox;
class TssComboBox;
class TssEdit;
class TssRadioButton;

class TFMQBAPNippo : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBAPNippo(TComponent* AOwner = nullptr);
    ~TFMQBAPNippo() override;

    // LK_FromMenu: opened by the batch print.
    bool Execute(int LK_Mode, TAPNippoRec& LK_Find_Rec, bool LK_FromMenu);

    int FMode = 101;
    bool FFromMenu = false;
    TAPNippoRec FFindRec{};
    QString FOldValue;
    bool FConfirmed = false;

    QGroupBox* gbSort = nullptr;
    TssComboBox* cbxSortMode = nullptr;
    TssRadioButton* ragAsc = nullptr;
    TssRadioButton* ragDsc = nullptr;
    QGroupBox* gbKey2 = nullptr;
    QWidget* pnlRangeStart = nullptr;
    QWidget* pnlRangeEnd = nullptr;
    TssEdit* edtCodeStart = nullptr;
    TssEdit* edtCodeEnd = nullptr;
    TPanel* pnlNameStart = nullptr;
    TPanel* pnlNameEnd = nullptr;
    TssButton* btnListStart = nullptr;
    TssButton* btnListEnd = nullptr;
    QGroupBox* gbJyoken = nullptr;
    TssCheckBox* chkNoTradeVisible = nullptr;
    QGroupBox* gbDecimal = nullptr;
    TssComboBox* cbxDecimalFormat = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    // The sort list of a mode.
    static QStringList SortItems(int Mode);
    // The key kind (TMasterKind) of a daily report's code range.
    static int RangeKeyKind(int Mode);

    void CodeExit(TssEdit* Edit);
    void OKClick();
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

private:
    void Arrange();
    void LoadControls();
    void Pick(TssEdit* Edit);
};
