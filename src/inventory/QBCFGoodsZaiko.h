#pragma once
// TFMCFGoodsZaiko: the monthly goods stock report on screen ("商品在庫月報")
// for one month, a grid of two-line rows: the goods column shows name over
// code and initial, or (F5) name over standard (type), unit and group; a
// month list to move between months, new conditions, export, preview and
// print. The conditions of the last use are remembered; at the first use
// the condition dialog opens before anything is shown.
#include "inventory/QBDMGoodsZaiko.h"
#include "report/QBReportConds.h"
#include "shell/TFMWGPR_011.h"

#include <QList>
#include <functional>

class TPanel;
class TssComboBox;
class TssStringGrid;

class TFMCFGoodsZaiko : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMCFGoodsZaiko(TComponent* AOwner = nullptr);
    ~TFMCFGoodsZaiko() override;

    // Shows the inquiry (not modal).
    void Execute();
    // 121 after F10, else 0. LK_Code is not used.
    Word Return(int LK_Code = 0) const;

    // The condition dialog (tests replace it): 13 with Rec changed.
    using TCondFunc = std::function<Word(TFMCFGoodsZaiko* Screen, TAPZaikoRec& Rec)>;
    static void SetConditionFunc(TCondFunc Func);

    // The two lines of the goods column of a list row (code view or
    // type view), and the cells 2 .. 8 (two lines each).
    static QString GoodsCell(const TCFZaikoRec& Row, bool IsSummary, bool TypeView, bool UseGroups);
    static QString AmountCell(const TCFZaikoRec& Row, int Column, bool IsSummary, int Decimals);

    TPanel* pnlHeader = nullptr;
    TPanel* pnlTitle = nullptr;
    TPanel* pnlCode = nullptr;
    TPanel* pnlName = nullptr;
    TssComboBox* cbxNengetsu = nullptr;
    TssStringGrid* sgrZaiko = nullptr;

    TDMGoodsZaiko* DMGoodsZaiko = nullptr;
    Word RetKey = 0;
    int iLastMonth = 0;
    QList<int> FCols;
    TZaikoList FList;
    TAPZaikoRec FAPZaikoRec{};
    QString FExistINI;
    QString SectionName;
    int iCount = 0;
    int DspStartListIdx = -1;
    int FViewStartIdx = 60;
    // The goods column shows the type view (F5).
    bool FTypeView = false;

    int SelectedYM() const;
    void StepMonth(int Delta);
    void MonthChosen();
    bool AskConditions();
    void ShowTitle();
    void LoadRows();
    void SwitchGoodsView();
    bool ExportList();
    void PrintOut(bool Preview);

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void mnuitmRefreshClick(TObject* Sender) override;

private:
    bool FFirst = true;
    void SetKeys();
    void WriteGoodsColumn();
    QString GoodsHeading() const;
};
