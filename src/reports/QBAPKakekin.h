#pragma once
// TFMAPKakekin: "売掛金残高一覧表条件指定" / "買掛金残高一覧表条件指定".
// Which partners (one staff, a range of staff from the batch print, or a
// range of partner codes), the order, the rank range, the zero filter,
// the breakdown of collections or payments and the lines of a printed
// page. Wrong entries only move the focus back; nothing is said.
#include "report/QBReportConds.h"
#include "reports/QBAPPartnerRange.h"

class TFMAPKakekin : public TFMAPPartnerRange {
    Q_OBJECT

public:
    explicit TFMAPKakekin(TComponent* AOwner = nullptr);
    ~TFMAPKakekin() override;

    // 13 after OK (the record written back), else 3 (the record untouched).
    Word Execute(int LK_Mode, TAPKakekinRec& LK_APKakekin, bool LK_FromMenu);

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

    TAPKakekinRec FAPKakekin{};

    void FormShow(TObject* Sender) override;
    void SortModeChange();
    void Accept();

private:
    void LayoutStaffRange();
};
