#pragma once
// TFMCFTori: "取引区分月報", the report by trade class of one processing
// month and one trade class on screen, in the category layout or the
// trade-kind layout, with month stepping, export, preview and print.
#include "report/QBReportConds.h"
#include "reports/QBDMTori.h"
#include "shell/TFMWGPR_011.h"

#include <QList>
#include <functional>

class TDMTori;
class TPanel;
class TssComboBox;
class TssStringGrid;

class TFMCFTori : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMCFTori(TComponent* AOwner = nullptr);
    ~TFMCFTori() override;

    // Shows the screen modeless with mode LK_Mode.
    void Execute(int LK_Mode);
    // 121 after F10, else 3.
    Word Return() const { return RetKey; }

    // The condition dialog (tests replace it): 13 with Rec changed.
    using TCondFunc = std::function<Word(TFMCFTori* Screen, TAPToriRec& Rec)>;
    static void SetConditionFunc(TCondFunc Func);

    TPanel* pnlHeader = nullptr;
    TPanel* pnlTitle = nullptr;
    TPanel* pnlZei = nullptr;
    TssComboBox* cbxNengetsu = nullptr;
    TssStringGrid* sgrTrhkKbn = nullptr;
    TssStringGrid* sgrTrhkKbn2 = nullptr;

    TAPToriRec FAPToriRec{};
    int FMode = 0;
    Word RetKey = 3;
    int FViewStartIdx = 0;
    QList<int> FCols;
    bool FIsPrtPayFri = true;
    QBTori::TCategory Cat;
    QList<int> DateTbl;
    TQBWorkGrid DataGrid;

    // The processing month chosen in the period list (yyyymm; 0 none).
    int SelectedYM() const;
    // Runs the condition dialog; true after OK (the screen rebuilt).
    bool AskConditions();
    // Builds the visible grid for the chosen month.
    void Build();
    void BuildCategory();
    void BuildKind();
    void SetTitle();
    void ShowGrid();
    // Month stepping (F11 "＜", F12 "＞") and the period list.
    void StepMonth(int Delta);
    void MonthChosen();
    // Preview (true) or print of the visible layout.
    void PrintOut(bool Preview);
    void ExportText();
    // The section of the category grid's layout.
    QString LayoutSection() const;
    TssStringGrid* VisibleGrid() const;

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void mnuitmRefreshClick(TObject* Sender) override;

private:
    TDMTori* FDM = nullptr;
    bool FFirst = true;
    void SetKeys();
    void DrawCell(TssStringGrid* Grid, int ACol, int ARow, TRect Rect);
};
