#pragma once
// TFMQBMSGMIKEIJYO: the notice the main menu shows before the unposted
// consumption tax table when latest invoices up to the last offered month
// need a replacement print: the table cannot work out the sales after the
// invoice closing date correctly until they are printed again. The user
// goes on (13) or stops (3); without such invoices nothing is shown and
// 13 is answered.
#include "shell/TFMWGPR_031.h"

class TLabel;
class TssButton;

class TFMQBMSGMIKEIJYO : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBMSGMIKEIJYO(TComponent* AOwner = nullptr);
    ~TFMQBMSGMIKEIJYO() override;

    Word Execute();
    // The invoices that need a replacement print up to the end date of
    // processing index 62, within the user's access group.
    static int NeedPrtCount();

    TLabel* lblMsg1 = nullptr;
    TLabel* lblMsg2 = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;
    Word RetKey = 13;

    void FormShow(TObject* Sender) override;
};
