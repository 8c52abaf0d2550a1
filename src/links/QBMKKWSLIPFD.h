#pragma once
// TFMQBMKKWSLIPFD: the confirmation before journal data is made. It shows
// the period of the pending entries and, on OK, runs the file maker of the
// link settings: the newest generation's pair, the shared link folder's
// pairs or the record file. Execute answers 13 after OK (whatever the maker
// answered: the pending list is rebuilt either way) and 3 after Cancel; the
// form frees itself on close.
#include "shell/TFMWGPR_031.h"

class TButton;
class QGroupBox;
class TLabel;
class TPanel;
class TaaMessageBar;
class TDMQBSTKWSLIP;

class TFMQBMKKWSLIPFD : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBMKKWSLIPFD(TComponent* AOwner = nullptr);
    ~TFMQBMKKWSLIPFD() override;

    Word Execute(TDMQBSTKWSLIP* LK_DMQBSTKWSLIP);
    void FormClose(TObject* Sender, TCloseAction& Action) override;

    TaaMessageBar* mbarSpade = nullptr;
    QGroupBox* grpPeriod = nullptr;
    TLabel* lblStYMD = nullptr;
    TLabel* lblTilde = nullptr;
    TLabel* lblEdYMD = nullptr;
    TButton* btnOK = nullptr;
    TButton* btnCancel = nullptr;
    TPanel* pnlFocus = nullptr;
    TDMQBSTKWSLIP* DMQBSTKWSLIP = nullptr;
    Word wKey = 3;

private:
    void OkClick();
};
