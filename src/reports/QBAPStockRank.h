#pragma once
// TFMAPStockRank ("戦略グラフ・表示条件の指定"): the conditions of the
// slow-moving stock ranking - the months without shipments (one, three or
// six), the order (stock amount or stock quantity) and whether purchase
// prices show their four decimals. OK remembers them in [TFMCFSTOCKRANK]
// of the company settings file.
#include "reports/F_Senryaku.h"
#include "shell/TFMWGPR_031.h"

class QGroupBox;
class TssButton;
class TssCheckBox;
class TssComboBox;
class TssRadioButton;

namespace QBStockRankConds {

QString Section();
// The remembered conditions exist (their key Month is there).
bool HasSavedConditions();
// "Month" "1"/"3"/"6" (else one month), "SortMode" "1" by amount (else by
// quantity), "Decimal" "0" none (else decimals).
TAPStockRec ReadSavedConditions();
void SaveConditions(const TAPStockRec& Rec);

} // namespace QBStockRankConds

class TFMAPStockRank : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMAPStockRank(TComponent* AOwner = nullptr);
    ~TFMAPStockRank() override;

    // Modal: 13 after OK (FAPStockRec holds and the settings file keeps the
    // chosen conditions), 3 after cancel or closing.
    Word Execute(TAPStockRec LK_APStockRec);

    TAPStockRec FAPStockRec;

    QGroupBox* gbMonth = nullptr;
    TssRadioButton* rbtMonth1 = nullptr;
    TssRadioButton* rbtMonth3 = nullptr;
    TssRadioButton* rbtMonth6 = nullptr;
    QGroupBox* gbSort = nullptr;
    TssComboBox* cbxSort = nullptr;
    QGroupBox* gbDecimal = nullptr;
    TssCheckBox* chkDecimal = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    void FormShow(TObject* Sender) override;

private:
    Word FResult = 3;
    void ReadControls();
};
