#pragma once
// TFMCFYotei: the collection or payment schedule of one month on screen -
// one grid row per listed partner with its balance, overdue amount, the six
// day ranges, terms and phone, then the subtotal, others and total rows;
// month stepping, F5 through names, branches and codes, export, preview
// and print. Enter on the others row explains which partners it sums.
#include "report/QBReportConds.h"
#include "reports/QBDMYotei.h"
#include "reports/QBCFMonthInquiry.h"

#include <QList>
#include <functional>

class TPanel;
class TssComboBox;
class TssStringGrid;

class TFMCFYotei : public TFMCFMonthInquiry {
    Q_OBJECT

public:
    explicit TFMCFYotei(TComponent* AOwner = nullptr);
    ~TFMCFYotei() override;

    // Shows the inquiry (not modal); it frees itself when closed.
    // Return: 115 after F4, 121 after F10 or any other close.
    void Execute(int LK_Mode);

    // The condition dialog (tests replace it): 13 with Rec changed.
    using TCondFunc = std::function<Word(TFMCFYotei* Screen, TAPYoteiRec& Rec)>;
    static void SetConditionFunc(TCondFunc Func);
    // The sections of QBKANYO.INI (conditions) and QB2.INI (grid layout).
    QString ConditionSection() const;
    QString LayoutSection() const;

    TPanel* pnlHeader = nullptr;
    TPanel* pnlTitle = nullptr;
    TPanel* pnlCode = nullptr;
    TPanel* pnlTanto = nullptr;
    TssStringGrid* sgrYotei = nullptr;

    int FMode = 100;
    QList<int> FCols;
    TDMYotei* FDMYotei = nullptr;
    QList<TCFYoteiRec> FList;
    TAPYoteiRec FAPYoteiRec{};
    QBYotei::TYoteiSummary FSumRec;
    bool FIsDspGepo = false;
    int iSonotaCnt = 0;
    int FViewStartIdx = 60;
    // What column 1 shows: 0 names, 1 branches, 2 codes with staff and initial.
    int FNameState = 0;
    // Grid rows of the listed partners and of the others row (0: none).
    int FOthersRow = 0;

    int ColCount() const { return IsSalesMode(FMode) ? 14 : 12; }
    TssStringGrid* VisibleGrid() const override { return sgrYotei; }
    int SelectedYM() const;
    void MonthChosen() override;
    bool AskConditions() override;
    void ShowTitle();
    void BuildGrid();
    void NameKey() override { NextNameState(); }
    void NextNameState();
    void ChooseRow(int Row);
    void PrintOut(bool Preview) override;

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void mnuitmRefreshClick(TObject* Sender) override;

private:
    bool FFirst = true;
    void SetKeys() override;
    void WriteNameCells();
    QString NameHeading() const;
    QString NameCell(const TCFYoteiRec& Row) const;
};
