#pragma once
// TFMCFKaishu: collection (payment) management of one month on screen, in a
// detailed table with the overdue amounts, the due term and six months of
// schedule, or in a summary table; four months to step through with ＜ ＞,
// F5 through names, branches and codes, the condition dialog, export of the
// visible table, preview and print. Enter on the others row explains which
// partners it sums.
#include "report/QBReportConds.h"
#include "reports/QBDMKaishu.h"
#include "reports/QBCFMonthInquiry.h"

#include <QList>
#include <functional>

class TaaMessageBar;
class TPanel;
class TssComboBox;
class TssStringGrid;

class TFMCFKaishu : public TFMCFMonthInquiry {
    Q_OBJECT

public:
    explicit TFMCFKaishu(TComponent* AOwner = nullptr);
    ~TFMCFKaishu() override;

    // Shows the screen (not modal); it frees itself when closed.
    // Return: 115 after F4, 121 after F10 or any other close.
    void Execute(int LK_Mode);

    // The condition dialog (tests replace it): 13 with Rec changed.
    using TCondFunc = std::function<Word(TFMCFKaishu* Screen, TAPKaishuRec& Rec)>;
    static void SetConditionFunc(TCondFunc Func);
    // The grid layout section of QB2.INI of a table.
    QString LayoutSection(const TssStringGrid* Grid) const;

    TPanel* pnlHeader = nullptr;
    TPanel* pnlTitle = nullptr;
    TPanel* pnlTantoCode = nullptr;
    TPanel* pnlTantoName = nullptr;
    TPanel* pnlBilDay = nullptr;
    TssStringGrid* sgrKaishu = nullptr;
    TssStringGrid* sgrKanni = nullptr;
    TaaMessageBar* msgTairyu = nullptr;

    int FMode = 100;
    QList<int> FCols;
    QList<int> FKanniCols;
    TDMKaishu* FDMKaishu = nullptr;
    QList<TKaishuRec> FList;
    TAPKaishuRec FAPKaishuRec{};
    QBKaishu::TKaishuSummary FSumRec;
    QString SectionName;
    // "0" the detailed table, "1" the summary table; empty until chosen.
    QString FKanni;
    bool bTairyuMsg = false;
    bool FIsDspGepo = false;
    int iSonotaCnt = 0;
    bool FIsUseTanto = false;
    // What the name column shows: 0 names, 1 branches, 2 codes.
    int FNameState = 0;
    // The processing index of the first month of the list.
    int FFirstIdx = 58;

    TssStringGrid* VisibleGrid() const override;
    int SelectedIdx() const;
    int SelectedYM() const;
    void DspKaishu();
    void MonthChosen() override;
    bool AskConditions() override;
    void NameKey() override { NextNameState(); }
    void NextNameState();
    void SwitchGrid() override;
    // Enter or a double click on Row of a table.
    void ChooseRow(int Row);
    void PrintOut(bool Preview) override;

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void mnuitmRefreshClick(TObject* Sender) override;

private:
    bool FFirst = true;
    void SetKeys() override;
    void ShowTable();
    void WriteNameCells();
    QString NameHeading(bool Detailed) const;
    QString NameCell(const TKaishuRec& Row) const;
    void WriteRow(int GridRow, const TKaishuRec& Row, bool Partner);
};
