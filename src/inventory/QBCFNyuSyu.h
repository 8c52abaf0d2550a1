#pragma once
// TFMQBCFNyuSyu: "取引問合せ（入出庫）" / "取引問合せ（倉庫間振替）", the stock
// slip inquiry. It lists the slips of the period and conditions on two
// sheets - receipts and issues with their returns, and transfers between
// warehouses - both over the one result of the search data, each through
// a filter of its own. A slip opens in its input screen through the
// display controller (paging through the list, a new search after a
// correction); the list of the active sheet is exported as text, and the
// detail list report is printed or previewed.
//
// Shown modeless by the inquiry controller TFMQBMCNyuSyu, which owns the
// search data.
#include "core/QBMasterRecords.h"
#include "shell/TFMWGPR_011.h"

#include <QList>
#include <functional>

class TaaInputDate;
class TssPageControl;
class TssTabSheet;
class TssDBGrid;
class TDataSource;
class TFMQBSTNyuSyu;
class TFMQBMCNYUSYUDISP;
class TssColumn;
class TssCustomDBGrid;

class TFMQBCFNyuSyu : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBCFNyuSyu(TComponent* AOwner = nullptr);
    ~TFMQBCFNyuSyu() override;

    // The condition dialog of the condition search; tests answer it
    // (115 with the conditions changed, or 3). Empty: the real dialog.
    using TCondFunc = std::function<Word(TFMQBCFNyuSyu* Screen, TLK_APNSIPDT& Conds)>;
    static void SetConditionFunc(TCondFunc Func);

    void Execute(int Lk_Min_Trd_Ymd, int Lk_Max_Trd_Ymd, const TLK_APNSIPDT& pLK_APNSIPDT,
                 TFMQBSTNyuSyu* LK_FMQBSTNyuSyu);

    // ---- state ----
    TLK_APNSIPDT LK_APNSIPDT;
    int iMin_Trd_Ymd = 0;
    int iMax_Trd_Ymd = 0;
    TFMQBSTNyuSyu* FMQBSTNyuSyu = nullptr;
    TFMQBMCNYUSYUDISP* FMQBMCNyuSyuDISP = nullptr;
    QString SectionName1;
    QString SectionName2;
    QList<int> Cols1;
    QList<int> Cols2;
    Word wKey = 0;
    bool FStopflg = false;
    bool bFirst = false;
    // Queries run by the period and condition searches (tests).
    int SearchCount = 0;

    // ---- controls ----
    TaaInputDate* ipdStDen = nullptr;
    TaaInputDate* ipdEdDen = nullptr;
    TssPageControl* tabMain = nullptr;
    TssTabSheet* tabstNyuSyu = nullptr;
    TssTabSheet* tabstSoko = nullptr;
    TssDBGrid* dbgNyuSyu = nullptr;
    TssDBGrid* dbgSoko = nullptr;
    TDataSource* dsNyuSyu = nullptr;

    // The grid of the active sheet.
    TssDBGrid* ActiveGrid() const;

    // ---- handlers ----
    void FormCreate(TObject* Sender) override;
    void FormDestroy(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void TabMainChange(TObject* Sender);
    void tabMainChanging(TObject* Sender, bool& AllowChange);
    void TabMainEnter(TObject* Sender);
    void ipdStDenEnter(TObject* Sender);
    void ipdStDenExit(TObject* Sender);
    void ipdEdDenExit(TObject* Sender);
    void dbgNyuSyuDblClick(TObject* Sender);
    void btnF1Click(TObject* Sender) override;
    void btnF2Click(TObject* Sender);
    void btnF3Click(TObject* Sender);
    void btnF6Click(TObject* Sender);
    void btnF10Click(TObject* Sender);
    void btnTb1Click(TObject* Sender);
    void btnTb2Click(TObject* Sender);
    void btnTb5Click(TObject* Sender);
    void btnTb6Click(TObject* Sender);
    void btnTb7Click(TObject* Sender);
    void mnuitmRefreshClick(TObject* Sender) override;

    // The steps of the display controller.
    void PrevSlip(QString& ID, int& Kind, bool& IsEOF);
    void NextSlip(QString& ID, int& Kind, bool& IsEOF);
    void AfterDisplay(TObject* Sender);

private:
    void ConditionSearch();
    void ShowResult(bool CursorLast);
    void SetDates();
    void FocusGrid();
    void DrawCell(TssCustomDBGrid* Grid, const TRect& Rect, int DataCol, TssColumn* Column);
    void PrintOut(bool Preview);
    int DateOf(TaaInputDate* D);
};
