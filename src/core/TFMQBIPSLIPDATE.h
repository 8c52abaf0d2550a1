#pragma once
// TFMQBIPSLIPDATE: "本日の日付入力", the working-date entry of the whole
// system. The user edits the working date ("本日の日付") with the era date
// entry; "ＯＫ" accepts a complete date within the months open for slips
// (ST_YMD of processing month 60 .. ED_YMD of month 62 of DM_MOSINFO) and
// closes with 13; a date outside is refused with a message and the dialog
// stays open with the date in it. "ｷｬﾝｾﾙ" and Esc close with 3.
//
// The dialog only answers the date: the caller stores it (the main menu
// puts it into TLK_EXEINFO.WorkYmd by passing that as ProcessingDate).
#include "shell/TFMWGPR_031.h"

class TLabel;
class TButton;
class TaaInputDate;

class TFMQBIPSLIPDATE : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBIPSLIPDATE(TComponent* AOwner = nullptr);
    ~TFMQBIPSLIPDATE() override;

    // ProcessingDate (yyyymmdd): shown at opening (0: TLK_EXEINFO.WorkYmd,
    // else today); receives the confirmed date. 13 when confirmed, 3 when
    // cancelled (ProcessingDate unchanged).
    int ExecuteSystem(int& ProcessingDate);

    // The open range the dialog checks (yyyymmdd, inclusive): from
    // DM_MOSINFO at opening; 0, 0 when no month table is loaded (then any
    // valid date passes).
    int OpenStartYmd() const { return FStartYmd; }
    int OpenEndYmd() const { return FEndYmd; }

    void FormShow(TObject* Sender) override;

    TLabel* lblTitle = nullptr;
    TaaInputDate* idtYMD = nullptr;
    TLabel* lblYoubi = nullptr;
    TLabel* lblRange = nullptr;
    TButton* btnOK = nullptr;
    TButton* btnCancel = nullptr;

private:
    int FResultKey = 3;
    int FYmd = 0;
    int FStartYmd = 0;
    int FEndYmd = 0;

    void ReadOpenRange();
    void ShowYoubi();
    void OkClick();
};
