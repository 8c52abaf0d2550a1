#pragma once
// TFMCFNippo: one daily report on screen for a day chosen in its date
// input - every cell the day over the processing month - with the simple
// grid of the goods report, the conditions, F5 through the second line of
// the name cells, export, preview and print, and Enter on a key into the
// slips of that key and day (the controller opens the slip inquiry and
// this screen again after it).
#include "core/QBMasterRecords.h"
#include "report/QBReportConds.h"
#include "reports/QBDMNippo.h"
#include "reports/QBCFMonthInquiry.h"

#include <QList>
#include <QPoint>
#include <functional>

class TaaInputDate;
class TssStringGrid;

class TFMCFNippo : public TFMCFMonthInquiry {
    Q_OBJECT

public:
    explicit TFMCFNippo(TComponent* AOwner = nullptr);
    ~TFMCFNippo() override;

    void Execute(int LK_Mode, const TAPNippoRec& LK_APNippo, bool LK_FromDenpyo, QPoint LK_Point);
    // RetKey; on 13 on a key row the slip-inquiry condition of that
    // key and day (the caller reset it first), the conditions with the day
    // and the cursor cell.
    Word Return(TLK_APIPDT& LK_APIPDT, TAPNippoRec& LK_APNippo, QPoint& LK_Point);

    // The condition dialog (tests replace it): true with Rec changed.
    using TCondFunc = std::function<bool(TFMCFNippo* Screen, TAPNippoRec& Rec)>;
    static void SetConditionFunc(TCondFunc Func);

    TPanel* pnlTitle = nullptr;
    TPanel* pnlHeader = nullptr;
    TaaInputDate* ipdKikan = nullptr;
    TssStringGrid* sgrNippo = nullptr;
    TssStringGrid* sgrKanni = nullptr;

    int FMode = 101;
    int FDspID = 1;
    TAPNippoRec FFindRec{};
    bool FFromDenpyo = false;
    QPoint FPoint{2, 1};
    QString FCatNm;
    TNippoList FList;
    TDMNippo* FDMNippo = nullptr;
    int MeisaiEnd = 0;
    int FOldDate = 0;
    QString SectionName;
    QString FKanni;
    QString FSectionName;
    QString FKanniSectionName;
    QList<int> FCols;
    QList<int> FKanniCols;
    // The second line of the name cells: 0 code, 1 branch or type, 2 staff
    // or goods group.
    int FToggle = 0;
    bool FIsUseClss = false;

    TssStringGrid* VisibleGrid() const override;
    // The day of the date input (0 when incomplete).
    int Day() const;
    bool IsDayValid() const;
    void MakeList();
    void DispList();
    bool AskConditions(bool Rebuild);
    // The tool buttons first leave the date (its checks run).
    bool AskConditions() override { return LeaveForButton(true) && AskConditions(true); }
    bool ExportList() override;
    void ChooseRow(int Row);
    void SwitchGrid() override;
    void NameKey() override { ToggleNameCell(); }
    void ToggleNameCell();
    // F8: the date input.
    void PeriodKey() override;
    void PrintOut(bool Preview) override;
    void DateExit();
    // The texts of a row as the grids show them (public for tests).
    QString NameCell(const TNippoRowRec& Row) const;
    QString LayoutTitle(int Column, bool Kanni) const;

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void mnuitmRefreshClick(TObject* Sender) override;

private:
    bool FFirst = true;
    int Layout() const;
    int ColCount(bool Kanni) const;
    QString CodeCaption() const;
    QString NameHeader() const;
    QString FigureCell(const TNippoRowRec& Row, int Column, bool Kanni) const;
    int GridCol(TssStringGrid* Grid, int Logical) const;
    void InitScreen();
    void SetKeys() override;
    bool LeaveForButton(bool NeedsDay);
};
