#pragma once
// TFMQBMsgStockCheck: "在庫数量の警告", the small window a slip screen shows
// when a goods line leaves the stock short or outside its proper range. The
// screen decides the case; the window shows it with the goods' figures:
//   1 "在庫が足りません" (no limit shown)
//   2 "適正在庫の下限数量を下回っています"      (lower limit)
//   3 "この取引で、適正在庫の下限数量を下回ります" (lower limit)
//   4 "適正在庫の上限数量を超えています"        (upper limit)
//   5 "この取引で、適正在庫の上限数量を超えます"  (upper limit)
// Quantities are shown with the larger of the goods' sales and purchase
// quantity decimals.
#include "platform/rtl/Currency.h"
#include "platform/vcl/SysUtils.h"
#include "shell/TFMWGPR_031.h"

class TLabel;
class TPanel;
class TssButton;
class QGroupBox;
class TaaMessageBar;

class TFMQBMsgStockCheck : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBMsgStockCheck(TComponent* AOwner = nullptr);
    ~TFMQBMsgStockCheck() override;

    // LK_Kbn is not used; the result is always 0.
    Word Execute(int LK_Kbn, int LK_Msg, const QString& LK_Code, Currency LK_StockSu);

    // The text of a case (empty outside 1..5).
    static QString CaseText(int Msg);
    // "#,0" .. "#,0.0000" of a value for Digits decimals.
    static QString QuantityText(double Value, int Digits);

    TaaMessageBar* msgMessage = nullptr;
    QGroupBox* gbxStock = nullptr;
    TLabel* lblCode = nullptr;
    TLabel* lblName = nullptr;
    TPanel* pnlCode = nullptr;
    TPanel* pnlName = nullptr;
    TLabel* lblStock = nullptr;
    TPanel* pnlStock = nullptr;
    TLabel* lblLimit = nullptr;
    TPanel* pnlLimit = nullptr;
    TssButton* btnOK = nullptr;

    int FMsg = 0;
    QString FCode;
    Currency FStockSu;
    Word RetKey = 0;

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
};
