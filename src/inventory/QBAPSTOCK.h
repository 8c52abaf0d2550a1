#pragma once
// TFMQBAPSTOCK "表示条件指定": the display conditions of the stock list
// inquiry - the order, the proper-stock range and, where stock is kept per
// warehouse, company-wide or one warehouse. Modal.
#include "shell/TFMWGPR_031.h"

#include <QString>

class QGroupBox;
class TPanel;
class TRadioButton;
class TssButton;
class TssEdit;

class TFMQBAPSTOCK : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBAPSTOCK(TComponent* AOwner = nullptr);
    ~TFMQBAPSTOCK() override;

    // 13 confirmed (the four written back), 0 cancelled (nothing changes).
    Word execute(QString& LK_ORDER, int& LK_HANI, int& LK_KANRI, int& LK_SOKO_CD);
    // The first step of execute: the conditions taken over (tests show the
    // dialog modeless after it).
    void Prepare(const QString& LK_ORDER, int LK_HANI, int LK_KANRI, int LK_SOKO_CD);

    QString FOrder;
    int FHani = 1;
    int Fkanri = 0;
    int Fcode = -1;
    QString FOldValue;
    Word RetKey = 0;
    bool FIsSokoStock = false;

    QGroupBox *gbxOrder = nullptr, *gbxHani = nullptr, *grbSyukei = nullptr;
    TRadioButton *rbOrderCd = nullptr, *rbOrderIni = nullptr, *rbOrderGr = nullptr;
    TRadioButton *rbHani1 = nullptr, *rbHani2 = nullptr, *rbHani3 = nullptr;
    TRadioButton *rbZensya = nullptr, *rbSokoBetu = nullptr;
    TssEdit* edtSokoCD = nullptr;
    TPanel* pnlSokoNM = nullptr;
    TssButton *btnList = nullptr, *btnOK = nullptr, *btnCancel = nullptr;

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void rbZensyaClick();
    void rbSokoBetuClick();
    void edtSokoCDEnter();
    void edtSokoCDExit();
    void OpenList();
    void btnOKClick();

private:
    bool FActivated = false;
    bool FKeepFocus = false;
    void ShowCode(int Code);
};
