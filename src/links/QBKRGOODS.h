#pragma once
// TFMQBKRGOODS "商品情報の切り出し" (menu I4_3): the goods master to a file,
// one line per goods item (28 columns, 46 with the special prices), limited
// by goods-group and goods-code ranges, in code, initial or group order.
// Nothing but the operation-log record of a written file is stored.
#include "links/QBKRBase.h"

#include <QString>

class QGroupBox;
class TssButton;
class TssCheckBox;
class TssEdit;
class TssPanel;
class TssRadioButton;
class TssCSVData;

// The conditions of one goods extraction (an empty bound is open).
struct TKRGoodsCond {
    QString GrStart, GrEnd;     // goods groups, numbers as typed
    QString GoodsStart, GoodsEnd;
    int Order = 0;              // 0 code, 1 initial, 2 group
    bool Special = false;       // the special prices too
};

// The captions of the file (28 or 46).
QStringList KRGoodsCaptions(bool Special);
// Reads the goods the user's access group sees under Cond (the reserved
// code never) and puts the header line and one line per goods item into
// Out. Raises the database error.
void KRBuildGoodsRows(const TKRGoodsCond& Cond, TssCSVData& Out);

class TFMQBKRGOODS : public TFMQBKRBase {
    Q_OBJECT

public:
    explicit TFMQBKRGOODS(TComponent* AOwner = nullptr);
    ~TFMQBKRGOODS() override;

    void Execute();

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    void btnClearClick();
    // "ﾌｧｲﾙ切出": true when a file was written.
    bool btntxtClick();

    TssRadioButton* ragGodsCD = nullptr;
    TssRadioButton* ragHeadChr = nullptr;
    TssRadioButton* ragGodsGr = nullptr;
    QGroupBox* grpGodsGr = nullptr;
    TssEdit* edtGodsGrStartCD = nullptr;
    TssEdit* edtGodsGrEndCD = nullptr;
    TssPanel* pnlGodsGrStartNM = nullptr;
    TssPanel* pnlGodsGrEndNM = nullptr;
    TssButton* btnGodsGrStart = nullptr;
    TssButton* btnGodsGrEnd = nullptr;
    TssEdit* edtGodsStartCD = nullptr;
    TssEdit* edtGodsEndCD = nullptr;
    TssPanel* pnlGodsStartNM = nullptr;
    TssPanel* pnlGodsEndNM = nullptr;
    TssPanel* pnlBnssStartNM = nullptr;
    TssPanel* pnlBnssEndNM = nullptr;
    TssButton* btnGodsStart = nullptr;
    TssButton* btnGodsEnd = nullptr;
    TssCheckBox* chxSpecial = nullptr;

private:
    void ShowGrName(TssEdit* E);
    void ShowGoodsName(TssEdit* E);
    QString FOldText;
};
