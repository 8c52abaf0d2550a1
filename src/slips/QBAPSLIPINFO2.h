#pragma once
// TFMQBAPSLIPINFO2: "入力定義" of the receipt and payment entry screens:
// whether a department code is asked for each row of one menu. The switch
// is a column of the company's control row (QB_CTRLINFO), shared by every
// workstation: it is stored only with the update right of the menu it
// edits, in a transaction of its own with one operation-log record; a
// failure is told and answered 0.
#include "shell/TFMWGPR_031.h"

class TButton;
class TssCheckBox;
class QGroupBox;
class TaaMessageBar;

class TFMQBAPSLIPINFO2 : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBAPSLIPINFO2(TComponent* AOwner = nullptr);
    ~TFMQBAPSLIPINFO2() override;

    // The menu id is the calling screen's. 13 when the switch was stored.
    Word Execute(const QString& Kbn);
    // The menu id given (the correction screens).
    Word ExecuteCR(const QString& MenuID);

    // The control-row column of a menu id ("C1_1" .. "D1_7"; any other id
    // edits the other-payments switch).
    static QString SwitchColumn(const QString& MenuID);
    // The menu id of a receipt (Receipt) or payment entry of one way of
    // settlement: 1 cash, 2 bank, 3 bills, 4 other, 5 electronic claims
    // ("C1_1", "C1_2", "C1_3", "C1_4", "C1_7"; payments "D1_..."); any
    // other Kind is cash.
    static QString MenuOfKind(bool Receipt, int Kind);
    // The department switch of that entry: SwitchColumn(MenuOfKind(...)).
    static QString KindSwitchColumn(bool Receipt, int Kind) { return SwitchColumn(MenuOfKind(Receipt, Kind)); }

    QString FMenu;
    QString FKbn;
    Word RetKey = 0;
    QGroupBox* gbxItems = nullptr;
    TssCheckBox* ckxClssCD = nullptr;
    TssCheckBox* ckxMsg = nullptr;
    TaaMessageBar* mesBar = nullptr;
    TButton* btnOK = nullptr;
    TButton* btnCancel = nullptr;

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
    // Stores the switch; false (after the message) when it was not stored.
    bool btnOKClick();
};
