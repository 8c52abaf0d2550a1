#pragma once
// TFMQBWNCSTMFORM: "印刷フォームの指定", the designed layouts a customer's
// delivery notes and invoices print with. It only edits the two values its
// caller hands in (0 = "自社に従う", the own-company setting); it writes
// nothing itself. Read-only on a peer PC or without the update right of the
// owner's menu: then only "確認終了" is offered.
#include "shell/TFMWGPR_031.h"

class TLabel;
class TssComboBox;
class TssButton;
class TStringList;
class QGroupBox;

class TFMQBWNCSTMFORM : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBWNCSTMFORM(TComponent* AOwner = nullptr);
    ~TFMQBWNCSTMFORM() override;

    // 13 confirmed with OK (the two fields hold the choice), 3 cancelled or
    // closed.
    Word Execute();

    int DV_LAYOUT_SEQ = 0;
    int BL_LAYOUT_SEQ = 0;
    Word RetKey = 3;

    QGroupBox* gbPrtForm = nullptr;
    TLabel* lblNouhin = nullptr;
    TLabel* lblSeikyu = nullptr;
    TssComboBox* cmbNouhin = nullptr;
    TssComboBox* cmbSeikyu = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;
    TStringList* NouhinSEQList = nullptr;
    TStringList* SeikyuSEQList = nullptr;

    bool IsReadOnly() const { return FReadOnly; }

    void FormActivate(TObject* Sender) override;
    void FormDestroy(TObject* Sender) override;
    void btnOKClick(TObject* Sender);

private:
    bool FReadOnly = false;
    void FillList(TssComboBox* Combo, TStringList* SeqList, int Kind, int Current);
};
