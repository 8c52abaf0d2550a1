#pragma once
// TFMQBPRCMTX: the list "消費税情報" - the consumption-tax settings of the
// control row and the accounting kinds of the current and reserved months,
// on the B4 list base.
#include "admin/QBPRSYSCTRL.h"

class TFMQBPRCMTX : public TQBPRSettingsList {
public:
    explicit TFMQBPRCMTX(TComponent* AOwner = nullptr);
    ~TFMQBPRCMTX() override;

    // Prints through PrintReport; answers RetKey (always 0).
    Word Execute();

    // The current processing index ("現行") the screen and the list share:
    // 60 unless slips or the last processing date lie later, then the
    // month of the latest of them. Refreshes TDM_CTRLINFO.
    static int CurrentProcIdx();
    // Texts of the codes (empty for codes outside the tables).
    static QString ZeiKeiriName(int Kind);
    static QString TennkaName(int Kind);
    static QString HasuName(int Kind);
    // A yyyymmdd date as an era date; empty for 0, 99999999 and
    // impossible dates.
    static QString EraDateText(int Ymd);
    // A rate in hundredths of a percent as "##,##0.0"; empty for 10000.
    static QString RateText(int Rate);

protected:
    void BuildLines() override;

private:
    Word RetKey = 0;
    int GenkoZeiKeiKBN = 0;
};
