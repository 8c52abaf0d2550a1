#pragma once
// Tfmkyoyurendo: "仕訳データ作成に関する詳細設定": the fixed journal folder
// of this PC (QB_PCINFO), the company-wide switch of the fixed shared folder
// (server programs only) and whether the pending-journal check runs at
// program start and exit. "解除" empties the field; an empty field stores
// nothing for the PC, which keeps its former folder. Storing needs the
// update right of the opening menu.
#include "shell/TFMWGPR_031.h"

class TButton;
class TCheckBox;
class TEdit;
class TLabel;
class QGroupBox;

class Tfmkyoyurendo : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit Tfmkyoyurendo(TComponent* AOwner = nullptr);
    ~Tfmkyoyurendo() override;

    void Execute();
    void FormShow(TObject* Sender) override;

    bool IsVisible_KyoyuRendo = false;
    QGroupBox* grpFolder = nullptr;
    TCheckBox* chkKyoyu = nullptr;
    TLabel* lblKyoyu = nullptr;
    TEdit* edtPath = nullptr;
    TButton* btnChange = nullptr;
    TButton* btnClear = nullptr;
    QGroupBox* grpTiming = nullptr;
    TCheckBox* chkLogin = nullptr;
    TCheckBox* chkLogout = nullptr;
    TLabel* mbarMessage = nullptr;
    TButton* btnOK = nullptr;
    TButton* btnCancel = nullptr;

    // Stores what the window shows; false when nothing was stored.
    bool Store();

private:
    // The folder browser over the field ("変更").
    void ChooseFolder();
    bool ServerProgram() const;
    bool SharedOn() const;
    void UpdateEnabled();
    bool FKyoyu = false;
    QString FStoredPath;
    // The path as it was on entering the field.
    QString FEnterText;
};
