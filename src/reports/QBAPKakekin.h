#pragma once
// TFMAPKakekin: "売掛金残高一覧表条件指定" / "買掛金残高一覧表条件指定".
// Which partners (one staff, a range of staff from the batch print, or a
// range of partner codes), the order, the rank range, the zero filter,
// the breakdown of collections or payments and the lines of a printed
// page. Wrong entries only move the focus back; nothing is said.
#include "report/QBReportConds.h"
#include "shell/TFMWGPR_031.h"

class QGroupBox;
class TLabel;
class TssButton;
class TssCheckBox;
class TssComboBox;
class TssEdit;
class TssRadioButton;

class TFMAPKakekin : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMAPKakekin(TComponent* AOwner = nullptr);
    ~TFMAPKakekin() override;

    // 13 after OK (the record written back), else 3 (the record untouched).
    Word Execute(int LK_Mode, TAPKakekinRec& LK_APKakekin, bool LK_FromMenu);

    TssCheckBox* chkTanto = nullptr;
    QGroupBox* gbRange = nullptr;
    TLabel* lblTori = nullptr;
    TssEdit* edtStartCstm = nullptr;
    TssEdit* edtEndCstm = nullptr;
    TLabel* pnlStartCstm = nullptr;
    TLabel* pnlEndCstm = nullptr;
    TssButton* btnStartCstm = nullptr;
    TssButton* btnEndCstm = nullptr;
    TLabel* lblTanto = nullptr;
    TLabel* lblTantoStart = nullptr;
    TLabel* lblTantoEnd = nullptr;
    TssEdit* edtStartTanto = nullptr;
    TssEdit* edtEndTanto = nullptr;
    TLabel* pnlStartTanto = nullptr;
    TLabel* pnlEndTanto = nullptr;
    TssButton* btnStartTanto = nullptr;
    TssButton* btnEndTanto = nullptr;
    QGroupBox* gbSort = nullptr;
    TssComboBox* cbxSortMode = nullptr;
    TssRadioButton* rdbAscend = nullptr;
    TssRadioButton* rdbDescend = nullptr;
    QGroupBox* gbRank = nullptr;
    TssEdit* edtRankStart = nullptr;
    TssEdit* edtRankEnd = nullptr;
    QGroupBox* gbJyoken = nullptr;
    TssCheckBox* chkKakekinZeroVisible = nullptr;
    TssCheckBox* chkUchiwakeVisible = nullptr;
    QGroupBox* gbGyo = nullptr;
    TssRadioButton* rdb24 = nullptr;
    TssRadioButton* rdb30 = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    int FMode = 100;
    bool FFromMenu = false;
    TAPKakekinRec FAPKakekin{};
    QString FOldValue;
    Word FKey = 3;

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void SortModeChange();
    void TantoClick();
    void TantoExit(bool IsStart);
    void CstmExit(bool IsStart);
    void Accept();

private:
    void LayoutStaffRange();
    void SetInput(TssEdit* E, bool On);
};
