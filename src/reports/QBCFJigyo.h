#pragma once
// TFMCFJigyo: "事業区分別集計表" on screen for one rate and one period, by
// monthly-report category or by trade kind. Choosing an amount cell of a
// category row closes the screen with the trade kind behind it, so that the
// controller can list the slips; coming back, the screen opens again on
// the same conditions and cell.
#include "core/QBMasterRecords.h"
#include "report/QBReportConds.h"
#include "reports/QBDMJigyo.h"
#include "shell/TFMWGPR_011.h"

#include <QList>
#include <QPoint>
#include <functional>

class TDMJigyo;
class TPanel;
class TssStringGrid;

class TFMCFJigyo : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMCFJigyo(TComponent* AOwner = nullptr);
    ~TFMCFJigyo() override;

    // Takes the record, the way-back flag and the cell and shows the screen
    // modeless.
    void Execute(const TAPJigyoRec& LK_APJigyo, bool LK_FromDenpyo, QPoint LK_Point);
    // RetKey; on 13 the slip-inquiry condition, the record and the cell.
    Word Return(TLK_APIPDT& LK_APIPDT, TAPJigyoRec& LK_APJigyo, QPoint& LK_Point);

    // The condition dialog (tests replace it): 13 with Rec changed.
    using TCondFunc = std::function<Word(TFMCFJigyo* Screen, TAPJigyoRec& Rec)>;
    static void SetConditionFunc(TCondFunc Func);

    TPanel* pnlTitle = nullptr;
    TPanel* pnlKikan = nullptr;
    TPanel* pnlZeiritsu = nullptr;
    TssStringGrid* sgrJigyo = nullptr;
    TssStringGrid* sgrJigyo2 = nullptr;

    TAPJigyoRec FAPJigyoRec{};
    bool FFromDenpyo = false;
    QPoint FPoint{1, 2};
    Word RetKey = 0;
    int LK_TRADE_SEQ = 0;
    QBJigyo::TList FList;
    TQBWorkGrid DataGrid;
    QList<int> FCols;
    QBJigyo::TKindLists FLists;

    bool AskConditions();
    void ShowPanels();
    void ShowData();
    // Enter or double click on the current cell of the visible grid.
    void ChooseCell();
    TssStringGrid* VisibleGrid() const;
    void PrintOut(bool Preview);

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void mnuitmRefreshClick(TObject* Sender) override;

private:
    TDMJigyo* FDM = nullptr;
    bool FFirst = true;
    void SetKeys();
    void DrawLines(TssStringGrid* Grid, int ACol, int ARow, TRect Rect);
};
