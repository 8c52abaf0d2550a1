#pragma once
// TFMQBAPReserveKomiTan: "「税込み単価」（予約）の一括自動計算". Reserved
// tax-included prices are computed in bulk from the current tax-excluded
// prices times a rate (default 108.0 %), brought to each goods' selling
// price decimals by truncation, rounding or rounding up. The reservations
// of the scope are replaced: the goods part rewrites QB_GODSRSVU, the
// customer part QB_GODSRSVT, one transaction each. Goods that are not
// taxable or always tax-included lose their reservations of the scope and
// get none.
#include "platform/rtl/Currency.h"
#include "shell/TFMWGPR_031.h"

class TssRadioButton;
class TssEdit;
class TssComboBox;
class TButton;
class TaaMessageBar;
class QGroupBox;

namespace ReserveKomi {
// Method: 0 truncate ("切り捨て"), 1 half away from zero ("四捨五入"),
// 2 away from zero ("切り上げ"). Rate10: the rate in tenths of a percent
// (108.0 % = 1080). The price Nuki x Rate / 100 at Keta decimals, computed
// on fixed point.
Currency ComputePrice(Currency Nuki, int Rate10, int Keta, int Method);
// The goods part: the goods visible to LinkCd (GoodsSeq > 0: only that one).
// Answers the goods counted. Raises after rolling back.
int RunGoodsPart(int LinkCd, int GoodsSeq, int Rate10, int Method, const QString& MenuId);
// The customer part: customer prices of goods and customers visible to
// LinkCd, limited to GoodsSeq (> 0) or CstmCd (> 0). Raises after rolling
// back.
int RunCustomerPart(int LinkCd, int GoodsSeq, int CstmCd, int Rate10, int Method, const QString& MenuId);
} // namespace ReserveKomi

class TFMQBAPReserveKomiTan : public TFMWGPR_031 {
    Q_OBJECT

public:
    enum TCallMenu { cmGoodsMstr, cmTokuTanByGoods, cmTokuTanByCstm, cmGoodsIchiran };

    explicit TFMQBAPReserveKomiTan(TComponent* AOwner = nullptr);
    ~TFMQBAPReserveKomiTan() override;

    // True when the computation ran (the caller reloads), false when the
    // dialog was cancelled.
    bool ExecuteGoodsMstr(int GoodsSeq);
    bool ExecuteTokuTanByGoods(int GoodsSeq);
    bool ExecuteTokuTanByCstm(int CstmCd);
    bool ExecuteGoodsIchiran();

    TCallMenu FCallMenu = cmGoodsMstr;
    int FGoodsSeq = -1;
    int FCstmCd = -1;
    bool FRetKey = false;

    QGroupBox* grpTarget = nullptr;
    TssRadioButton* rbShown = nullptr;
    TssRadioButton* rbAll = nullptr;
    QGroupBox* grpMethod = nullptr;
    TssEdit* edtRate = nullptr;
    TssComboBox* cmbHasu = nullptr;
    TaaMessageBar* msgBar = nullptr;
    TButton* btnCalc = nullptr;
    TButton* btnCancel = nullptr;

    // The computation itself (after the question); true when it ran.
    bool Calculate();
    void FormShow(TObject* Sender) override;

private:
    bool Run();
};
