#pragma once
// TFMQBCFKWSlipHist: "仕訳データ作成履歴の確認", the journal files made for the
// accounting product (one row per history row of QB_SLIPFILE), day by day
// over a period; "作成した日付のみ表示" leaves out the days without a file.
// A row opens the posted journals of exactly that file. The screen only
// reads: re-making is offered from the posted journals. Modal (menu I1_5).
#include "platform/rtl/Currency.h"
#include "shell/TFMWGPR_011.h"

#include <QList>
#include <functional>

class TaaInputDate;
class TPanel;
class TssCheckBox;
class TssStringGrid;

// One listed row (a day without a file has REC_NO 0).
struct TKWSlipHistRec {
    int REC_NO;
    int MAKE_YMD;
    int START_YMD;
    int END_YMD;
    int KND_RENDO_SYSTEM;
    char16_t FILE_NM[256];
    int ST_JIDO_SIWAKE_NO;
    int ED_JIDO_SIWAKE_NO;
    int MAKE_TIME;
    char16_t USER_ID[33];
    int SLIP_CNT;
    int CLSS_CNT;
    Currency TOTAL_GAK;
    bool IS_KYOYU_RENDO;
    bool IS_REMAKE;
    bool IsHoliday;
    bool IsSaturday;
    char16_t Youbi[3];
};

class TFMQBCFKWSlipHist : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBCFKWSlipHist(TComponent* AOwner = nullptr);
    ~TFMQBCFKWSlipHist() override;

    // Shows the screen modally; always 0.
    int Execute();

    // visible grid columns; the hidden grid has the file name after colNo
    enum { colYmd, colYoubi, colTime, colUser, colTrd, colNo, colCnt, colClss, colGak, colRemake, kCols };
    enum { kDmyCols = kCols + 1 };

    QList<TKWSlipHistRec> FList_Exist;
    QList<TKWSlipHistRec> FList_All;
    bool FIsDspFileNm = false;
    bool FIsUseFileNm = false;
    bool FIsUseClss = false;
    int iStYMD = 0;
    int iEdYMD = 0;

    TPanel* pnlPeriod = nullptr;
    TaaInputDate* ipdST = nullptr;
    TaaInputDate* ipdED = nullptr;
    TssCheckBox* chxOnlyExist = nullptr;
    TssStringGrid* sgrMain = nullptr;
    TssStringGrid* sgrDmy = nullptr;

    // ---- steps ----
    // Reads the settings, the period of this month, builds and shows.
    void RunActivation();
    // Builds both lists for iStYMD..iEdYMD and fills the grids.
    void Build();
    void FillGrids();
    // The period inputs were left: a reversed period goes back to the start
    // date; a changed one rebuilds.
    void PeriodLeft();
    void ToggleFileName(); // F7
    void ExportList();     // tool 5
    void OpenRow();        // Enter / double click
    // The listed item of grid row Row (from 1), null for none.
    const TKWSlipHistRec* RowItem(int Row) const;
    // Whether row Row shows its date and weekday (once per day).
    bool DayShown(int Row) const;

    // Opens the posted journals of a history row (the program's own unless
    // a test replaces it).
    std::function<void(int RecNo)> OpenPastSlip;

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormResize(TObject* Sender) override;
    using TFMWGPR_011::FormResize;
    void mnuitmRefreshClick(TObject* Sender) override;

private:
    void SetKeys();
    bool FActivated = false;
    int FEnterSt = 0;
    int FEnterEd = 0;
    const QList<TKWSlipHistRec>& Shown() const;
    void OnFocusChanged(QWidget* Old, QWidget* Now);
    // F1 "前項目" from the period's entry until the list is entered
    void EnableF1(bool On);
    bool FF1Shown = false;
    bool FF1Pressed = false;
};
