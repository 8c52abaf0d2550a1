#pragma once
// TFMQBDLGBILKOSIN ("帳表の選択"): asked before a real issuing run prints,
// which copies of the invoices print (sent and office copy, sent only,
// office copy only - the group shows only in companies that print office
// copies) and whether the invoice list for keeping and the transfer forms
// print with them. The two boxes are remembered in the company settings.
#include "shell/TFMWGPR_031.h"

#include <functional>

class QGroupBox;
class TCheckBox;
class TRadioButton;
class TssButton;

class TFMQBDLGBILKOSIN : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBDLGBILKOSIN(TComponent* AOwner = nullptr);
    ~TFMQBDLGBILKOSIN() override;

    // Set by the caller before Execute (all true after creation).
    bool Enabled_SofuHikae = true;
    bool Enabled_Sofu = true;
    bool Enabled_Hikae = true;
    bool Enabled_SeikyuItiran = true;

    // 13 after OK, 0 otherwise.
    Word Execute();
    bool IsPrt_Sofu() const;
    bool IsPrt_Hikae() const;
    bool IsPrt_BilList() const;
    bool IsPrt_Furikomi() const;

    // ---- components ----
    QGroupBox* gbxBil = nullptr;
    TRadioButton* rbSofuHikae = nullptr;
    TRadioButton* rbSofu = nullptr;
    TRadioButton* rbHikae = nullptr;
    QGroupBox* gbxTyohyo = nullptr;
    TCheckBox* chkBilList = nullptr;
    TCheckBox* chkFurikomi = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    Word RetKey = 0;

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void btnOKClick(TObject* Sender);
    void btnCancelClick(TObject* Sender);

    // The modal show; empty: ShowModal (tests answer the dialog here).
    using TShowModalFunc = std::function<void(TFMQBDLGBILKOSIN* Form)>;
    static void SetShowModalFunc(TShowModalFunc Func);

private:
    void Prepare();
};
