#pragma once
// TFMCKKakekin: the receivables or payables balance list on screen for one
// month, in a detail grid with the whole settlement breakdown or in a
// summary grid; a period list to move between months, F5 to show names,
// branches or codes, export, preview and print, and a drill-down from a
// partner row into the slip inquiry (the controller reopens the screen on
// the same month and cell afterwards).
#include "core/QBMasterRecords.h"
#include "report/QBReportConds.h"
#include "reports/QBDMKakekin.h"
#include "reports/QBCFMonthInquiry.h"

#include <QList>
#include <QPoint>
#include <functional>

class TPanel;
class TssComboBox;
class TssStringGrid;

class TFMCKKakekin : public TFMCFMonthInquiry {
    Q_OBJECT

public:
    explicit TFMCKKakekin(TComponent* AOwner = nullptr);
    ~TFMCKKakekin() override;

    void Execute(int LK_Mode, const TAPKakekinRec& LK_APKakekin, bool LK_FromDenpyo, QPoint LK_Point);
    // RetKey; on 13 (with a list) the slip-inquiry condition, the record
    // with the month shown and the current cell.
    Word Return(TLK_APIPDT& LK_APIPDT, TAPKakekinRec& LK_APKakekin, QPoint& LK_Point);

    // The condition dialog (tests replace it): 13 with Rec changed.
    using TCondFunc = std::function<Word(TFMCKKakekin* Screen, TAPKakekinRec& Rec)>;
    static void SetConditionFunc(TCondFunc Func);
    TPanel* pnlHeader = nullptr;
    TPanel* pnlTitle = nullptr;
    TPanel* pnlCode = nullptr;
    TPanel* pnlTanto = nullptr;
    TssStringGrid* sgrKakekin = nullptr;
    TssStringGrid* sgrKanni = nullptr;
    TssStringGrid* sgrKiridasi = nullptr;

    TDMKakekin* FDMKakekin = nullptr;
    TKakekinList FList;
    TAPKakekinRec FAPKakekinRec{};
    int FMode = 100;
    bool FFromDenpyo = false;
    QPoint FPoint{2, 1};
    QList<int> FCols;
    QList<int> FKanniCols;
    int MeisaiEnd = 0;
    QString SectionName;
    QString FKanni;
    int FViewStartIdx = 60;
    bool FIS_DSP_GEPO = false;
    int FOtherCount = 0;
    QString FOtherName;
    // What column 1 shows: 0 names, 1 branches, 2 codes with initials.
    int FNameState = 0;

    int DetailColCount() const { return IsSalesMode(FMode) ? 20 : 22; }
    TssStringGrid* VisibleGrid() const override;
    int SelectedYM() const;
    // At either end of the list the focus stays where it is.
    void StepMonth(int Delta) override;
    void MonthChosen() override;
    bool AskConditions() override;
    void ShowTitle();
    void LoadRows();
    void NameKey() override { NextNameState(); }
    void NextNameState();
    // Enter or a double click on Row of the visible grid.
    void ChooseRow(int Row);
    void SwitchGrid() override;
    // The hidden export grid from the visible grid; then the save dialog.
    void BuildKiridasi();
    bool ExportList() override;
    void PrintOut(bool Preview) override;
    void ReadConditions();
    void WriteConditions();

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void mnuitmRefreshClick(TObject* Sender) override;

private:
    bool FFirst = true;
    void SetKeys() override;
    // ByKey: the state changed by F5 in place, not the rows loaded anew.
    void WriteNameCells(bool ByKey);
    QString NameCell(int ListRow) const;
    QString NameHeading(bool Summary, bool ByKey) const;
    QString LayoutSection(const TssStringGrid* Grid) const;
};
