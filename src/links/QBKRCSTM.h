#pragma once
// TFMQBKRCSTM: the customer master (mode 100, menu I4_1, 67 columns) or the
// supplier master (mode 200, menu I4_2, 62 columns) to a file, one line per
// partner, limited by staff, category and partner-code ranges, in code,
// initial, staff or category order. The sundry partner 999999 never goes
// out. Nothing but the operation-log record of a written file is stored.
#include "links/QBKRBase.h"

#include <QString>
#include <QStringList>

class QGroupBox;
class TLabel;
class TssPanel;
class TssButton;
class TssEdit;
class TssRadioButton;
class TssCSVData;

// The conditions of one extraction; an empty bound is open.
struct TKRCstmCond {
    int Mode = 100;             // 100 customers, 200 suppliers
    QString TantoStart, TantoEnd, CatStart, CatEnd, CstmStart, CstmEnd;
    int Order = 0;              // 0 code, 1 initial, 2 staff, 3 category
};

QStringList KRCstmCaptions(int Mode);
// The header line and one line per partner under Cond into Out (the
// company defaults read afresh). Raises the database error.
void KRBuildCstmRows(const TKRCstmCond& Cond, TssCSVData& Out);

class TFMQBKRCSTM : public TFMQBKRBase {
    Q_OBJECT

public:
    explicit TFMQBKRCSTM(TComponent* AOwner = nullptr);
    ~TFMQBKRCSTM() override;

    // 100 customers, 200 suppliers.
    void Execute(int LK_Mode);

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    void btnClearClick();
    bool btntxtClick();

    int FMode = 100;
    TssRadioButton* ragFirmCD = nullptr;
    TssRadioButton* ragHeadChr = nullptr;
    TssRadioButton* ragTantCD = nullptr;
    TssRadioButton* ragAreaCD = nullptr;
    QGroupBox* grpTant = nullptr;
    QGroupBox* grpArea = nullptr;
    QGroupBox* grpFirm = nullptr;
    TssEdit* edtTantStartCD = nullptr;
    TssEdit* edtTantEndCD = nullptr;
    TssEdit* edtAreaStartCD = nullptr;
    TssEdit* edtAreaEndCD = nullptr;
    TssEdit* edtFirmStartCD = nullptr;
    TssEdit* edtFirmEndCD = nullptr;
    TssPanel* pnlTantStartNM = nullptr;
    TssPanel* pnlTantEndNM = nullptr;
    TssPanel* pnlAreaStartNM = nullptr;
    TssPanel* pnlAreaEndNM = nullptr;
    TssPanel* pnlFirmStartNM = nullptr;
    TssPanel* pnlFirmEndNM = nullptr;
    TssPanel* pnlBnssStartNM = nullptr;
    TssPanel* pnlBnssEndNM = nullptr;
    TssButton* btnTantStart = nullptr;
    TssButton* btnTantEnd = nullptr;
    TssButton* btnAreaStart = nullptr;
    TssButton* btnAreaEnd = nullptr;
    TssButton* btnFirmStart = nullptr;
    TssButton* btnFirmEnd = nullptr;

private:
    void ShowName(TssEdit* E);
    void Pick(TssEdit* E);
    QString FOldText;
};
