#pragma once
// TFMQBAPSokoHD: "検索条件指定" of the warehouse list: part of the name, a
// range of codes and, with consignment stock, the kinds searched and the
// customer and supplier whose warehouses are searched.
#include "masters/QBWNSoko.h"
#include "shell/TFMWGPR_031.h"

#include <functional>

class TssEdit;
class TssCheckBox;
class TssButton;
class TPanel;
class TLabel;
class QGroupBox;

// The customer selection list of the customer's "一覧" and F2 (13 with the
// chosen code). Unset: TFMQBSLTOKU over every customer.
using TQBAPSokoHDPickFunc = std::function<Word(TComponent* Owner, int& Code)>;
TQBAPSokoHDPickFunc& QBAPSokoHDPickCustomer();

class TFMQBAPSokoHD : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBAPSokoHD(TComponent* AOwner = nullptr);
    ~TFMQBAPSokoHD() override;

    // 13 and the conditions written back; 0 and nothing changed.
    Word Execute(TSokoSearch& LK_SokoSearch, TSokoTypes LK_SokoTypes);

    QGroupBox* grpCond = nullptr;
    TssEdit* edtName = nullptr;
    TssEdit* edtCodeS = nullptr;
    TssEdit* edtCodeE = nullptr;
    TPanel* pnlAzuStock = nullptr;
    TssCheckBox* cbxJisha = nullptr;
    TssCheckBox* cbxTokui = nullptr;
    TssCheckBox* cbxSire = nullptr;
    TssEdit* edtToku = nullptr;
    TPanel* pnlTokuNm = nullptr;
    TssButton* btnToku = nullptr;
    TssEdit* edtSire = nullptr;
    TPanel* pnlSireNm = nullptr;
    TssButton* btnSire = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnF10 = nullptr;

    // "検索実行" and "閉じる".
    void btnOKClick();
    void btnCloseClick();

    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

private:
    void CodeEnter(TssEdit* Edit);
    void CodeExit(TssEdit* Edit);
    // Customer (IsToku) or supplier code left: the name, or back to the
    // previous value with the focus kept.
    void PartnerExit(bool IsToku);
    void PickPartner(bool IsToku);
    bool SetPartner(bool IsToku, int Code);
    QList<QWidget*> FieldOrder() const;
    void MoveFocus(bool Forward);

    TSokoSearch* FSearch = nullptr;
    Word FResult = 0;
    QString FOldText;
    QString FOldName;
    bool FPicking = false;
};
