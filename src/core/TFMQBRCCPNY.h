#pragma once
// TFMQBRCCPNY: the company registration ("会社の登録", a small modal dialog
// on TFMWGPR_031). The user gives the company code (001..999, not yet
// registered; the first free code is offered), the trade name, the data
// folder (offered: the company's folder under the user's data folder, until
// the user types another), the fiscal year's last month, the closing day
// and the first month open for slips. "登録" checks them and registers the
// company through the company registry: its database from the schema with
// its month rows, its registry entry in qbmain.INI, and [Control]
// "USEAUTOBACKUP" = "1" in its QBKANYO.INI - all or nothing. Bad input or a
// failed registration shows why and keeps the input on screen; "ｷｬﾝｾﾙ" and
// Esc close without registering.
//
// Mode "REGIST" (a company copied to a peer PC for the first time) offers
// the running program's company code and trade name (TLK_EXEINFO).
#include "core/QBCompanyRegistry.h"
#include "shell/TFMWGPR_031.h"

class TLabel;
class TButton;
class TssEdit;
class TssComboBox;
class TaaInputDate;

class TFMQBRCCPNY : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBRCCPNY(TComponent* AOwner = nullptr);
    ~TFMQBRCCPNY() override;

    // Mode: empty, or "REGIST" (see above). 13 when a company was
    // registered (RegisteredEntry() tells which), 3 otherwise.
    int ExecuteS(const QString& Mode = QString());
    const TQBCompanyEntry& RegisteredEntry() const { return FEntry; }
    const QString& Mode() const { return FMode; }

    // Checks the input and registers; false (after the message, with the
    // focus on the field to correct) when refused or failed.
    bool Regist();

    void FormShow(TObject* Sender) override;

    TLabel* lblCode = nullptr;
    TssEdit* edtCode = nullptr;
    TLabel* lblName = nullptr;
    TssEdit* edtName = nullptr;
    TLabel* lblFolder = nullptr;
    TssEdit* edtFolder = nullptr;
    TLabel* lblKessan = nullptr;
    TssComboBox* cmbKessan = nullptr;
    TLabel* lblSimebi = nullptr;
    TssComboBox* cmbSimebi = nullptr;
    TLabel* lblStartYM = nullptr;
    TaaInputDate* idtStartYM = nullptr;
    TLabel* lblNote = nullptr;
    TButton* btnOK = nullptr;
    TButton* btnCancel = nullptr;

private:
    QString FMode;
    TQBCompanyEntry FEntry;
    int FResultKey = 3;
    // The folder text offered last; while the field still shows it, a
    // changed code offers the new code's folder.
    QString FOfferedFolder;

    void CodeChanged();
    bool Refuse(const QString& Text, QWidget* Field);
};
