#pragma once
// TFMQBAPSLIPINFO: "入力定義", the company-wide choice of the header and line
// fields of the goods slip screens that Enter stops at, the required staff
// and department codes and the field a new line starts at, for the sales
// ("T") or the purchase side (suffix "2" of the control-record columns).
//
// The settings are shared by every workstation: storing needs the update
// right of the calling screen's menu. A failed store says why and keeps the
// dialog open with the user's choices.
#include "shell/TFMWGPR_031.h"

#include <vector>

class TssCheckBox;
class TssRadioButton;
class TssButton;
class TLabel;
class TaaMessageBar;
class QGroupBox;
class QCheckBox;

class TFMQBAPSLIPINFO : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBAPSLIPINFO(TComponent* AOwner = nullptr);
    ~TFMQBAPSLIPINFO() override;

    // Kbn "T" sales, anything else purchase. 13 when stored with OK.
    Word Execute(const QString& Kbn);

    QGroupBox* gbxInput = nullptr;
    TssCheckBox* ckxCstmNM = nullptr;
    TssCheckBox* ckxBranchNM = nullptr;
    TssCheckBox* ckxTantoCD = nullptr;
    TssCheckBox* ckxMustTantoCD = nullptr;
    TssCheckBox* ckxClssCD = nullptr;
    TssCheckBox* ckxMustClssCD = nullptr;
    TssCheckBox* ckxSlipNo = nullptr;
    TssCheckBox* ckxWTAX = nullptr;
    TssCheckBox* ckxGoodsNM = nullptr;
    TssCheckBox* ckxGoodsType = nullptr;
    TssCheckBox* ckxGoodsUnit = nullptr;
    TssCheckBox* ckxCmtxRit = nullptr;
    TssCheckBox* ckxKind = nullptr;
    TssCheckBox* ckxLineOTLN = nullptr;
    TssCheckBox* ckxOTLN = nullptr;
    QGroupBox* gbxFirst = nullptr;
    TssRadioButton* rabGoodsNM = nullptr;
    TssRadioButton* rabGoodsType = nullptr;
    TssRadioButton* rabGoodsSuu = nullptr;
    QGroupBox* gbxYotei = nullptr;
    TssRadioButton* rabBilYotei = nullptr;
    TssRadioButton* rabRcvYotei = nullptr;
    TaaMessageBar* mesBar = nullptr;
    QCheckBox* ckxMark = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    QString FKbn;
    Word RetKey = 0;

    // The boxes and their columns (without the side's suffix).
    struct TItem {
        TssCheckBox* Box;
        const char* Column;
        bool SalesOnly;
    };
    std::vector<TItem> Items() const;
    // The statement OK runs for the side.
    static QString UpdateSql(bool Sales);

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    // Stores and closes with 13; false (dialog open) when refused or failed.
    bool OkClick();

private:
    bool IsSales() const { return FKbn == QLatin1String("T"); }
    void LoadSettings();
    void ApplyEnabling();
    void PlaceMark();
};
