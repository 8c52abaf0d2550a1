#pragma once
// TFMAPDspToku: "非表示得意先の取扱いの設定" / "非表示仕入先の取扱いの設定" -
// whether hidden partners are hidden only in the partner list or also in
// the ledger, monthly-report and strategy functions (the control-row
// switch IS_DSP_TOKU_GEPO / IS_DSP_SIRE_GEPO).
#include "masters/QBMENUDspToku.h"
#include "shell/TFMWGPR_031.h"

class QGroupBox;
class TssButton;
class TssRadioButton;

class TFMAPDspToku : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMAPDspToku(TComponent* AOwner = nullptr);
    ~TFMAPDspToku() override;

    // 13 after OK (also when the store failed), 3 after cancel.
    Word Execute(TDspToku_MstKind LK_MstKnd);

    QGroupBox* grbKind = nullptr;
    TssRadioButton* rabListOnly = nullptr; // value 1
    TssRadioButton* rabAlso = nullptr;     // value 0
    TssButton* btnOk = nullptr;
    TssButton* btnCancel = nullptr;

    // Stores the switch of the kind in one transaction; true when committed.
    bool Store();

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;

private:
    TDspToku_MstKind FKind = dmkToku;
    bool FCanUpdate = false;
    Word FRetKey = 3;
    QString Word_() const;
};
