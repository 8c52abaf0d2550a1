#pragma once
// TFMQBPRJISYA: the list "自社情報" - the company's own data of the control
// row with the code, trade name and the closing month and days of the
// month table, on the B4 list base.
#include "admin/QBPRSYSCTRL.h"

class TFMQBPRJISYA : public TQBPRSettingsList {
public:
    explicit TFMQBPRJISYA(TComponent* AOwner = nullptr);
    ~TFMQBPRJISYA() override;

    // Mode: 100 for the sibling programs, 150 otherwise (no effect on the
    // output). Prints through PrintReport and answers the key code (0).
    Word Execute(int Mode);

    // The closing month and day (newest month row with MOS_CNT 12) and the
    // normal closing day (newest row with MOS_CNT 1) of the month table;
    // 0 as a day is the month end.
    struct TClosing {
        bool HasKessan = false;
        int KessanMonth = 0;
        int KessanDay = 0;
        bool HasSimebi = false;
        int Simebi = 0;
    };
    static TClosing ReadClosing();

protected:
    void BuildLines() override;

private:
    Word RetKey = 0;
};
