#pragma once
// The explanation window "解説" of the fee calculation kinds, opened by the
// payment-terms page's button: a worked example of the three ways a
// transfer amount is computed when the payee bears the fee, and "閉じる".
#include "shell/TFMWGPR_031.h"

class TLabel;
class TPanel;
class TssButton;

class TFMQBCSTMBTBKFE : public TFMWGPR_031 {
    Q_OBJECT
public:
    explicit TFMQBCSTMBTBKFE(TComponent* AOwner = nullptr);
    ~TFMQBCSTMBTBKFE() override;

    TPanel* pnlTitle = nullptr;
    TLabel* lblGuide = nullptr;
    TssButton* btnClose = nullptr;

    // The 22 lines of the example.
    static QStringList GuideLines();

    void FormShow(TObject* Sender) override;
    void btnCloseClick(TObject* Sender);
};
