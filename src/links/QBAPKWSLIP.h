#pragma once
// TFMQBAPKWSLIP: "検索条件指定" of the pending journals: the end of the trade
// dates to take, between the first and the last pending date. "ＯＫ" takes
// an end date inside that range only (otherwise the focus stays on the
// date); "条件取消" puts the last date back.
#include "shell/TFMWGPR_031.h"

class QGroupBox;
class TaaMessageBar;
class TaaInputDate;
class TLabel;
class TssButton;

class TFMQBAPKWSLIP : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBAPKWSLIP(TComponent* AOwner = nullptr);
    ~TFMQBAPKWSLIP() override;

    // 13 after "ＯＫ", 3 otherwise.
    Word Execute(int LK_FirstYMD, int LK_LastYMD);
    int GetEndYMD() const { return iEndYMD; }

    TaaMessageBar* mbarMessage = nullptr;
    QGroupBox* grpTrdYmd = nullptr;
    TLabel* lblStYMD = nullptr;
    TaaInputDate* ipdEdYMD = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnClear = nullptr;
    TssButton* btnCancel = nullptr;

    // Whether an end date may be taken.
    static bool EndDateAccepted(int EndYmd, int FirstYmd, int LastYmd);
    void OkClick();

    void FormShow(TObject* Sender) override;

private:
    int iFirstYMD = 0;
    int iLastYMD = 0;
    int iEndYMD = 0;
    Word wKey = 3;
};
