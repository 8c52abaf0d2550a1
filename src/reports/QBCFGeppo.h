#pragma once
// TFMCFGeppo: one monthly report on screen for a processing month chosen
// in its month list - the detail grid with every figure or the summary
// grid, the conditions, F5 through the second line of the name cells,
// export, preview and print, and Enter on a line into the slips behind it
// (the controller opens the slip inquiry and this screen again after it).
// Opened from the monthly report menus, from the strategy screens and
// from the trend inquiry.
#include "core/QBMasterRecords.h"
#include "report/QBReportConds.h"
#include "reports/QBCFGeppoList.h"
#include "reports/QBCFMonthInquiry.h"

#include <QPoint>
#include <functional>

class TFMQBCFSuii;
class TssComboBox;

class TFMCFGeppo : public TFMCFMonthInquiry, public TCFGeppoList {
    Q_OBJECT

public:
    explicit TFMCFGeppo(TComponent* AOwner = nullptr);
    ~TFMCFGeppo() override;

    void Execute(int LK_Mode, const TAPGeppoRec& LK_APGeppo, bool LK_FromDenpyo, QPoint LK_Point);
    // RetKey; on 13 with a list the slip-inquiry condition of the
    // current line (the caller reset it first), the conditions with the
    // month shown and the cursor cell.
    Word Return(TLK_APIPDT& LK_APIPDT, TAPGeppoRec& LK_APGeppo, QPoint& LK_Point);
    // Opened from the trend inquiry: the conditions' section of that
    // report, and its month, key code, key name and goods.
    void SetSectionName(TFMQBCFSuii* LK_CFSuii);
    void SetAPRec(TFMQBCFSuii* LK_CFSuii);

    // The condition dialog (tests replace it): true with Rec changed.
    using TCondFunc = std::function<bool(TFMCFGeppo* Screen, TAPGeppoRec& Rec)>;
    static void SetConditionFunc(TCondFunc Func);
    TPanel* ssPanel1 = nullptr;

    QString FSectionName;
    QString FKanniSectionName;
    QString SectionName;
    bool FIsUseTanto = false;
    bool FIsUseCat = false;
    bool FIsUseGr = false;
    int FViewStartIdx = 60;
    bool IsDspGepo = false;
    bool FFromSuii = false;

    TssStringGrid* VisibleGrid() const override;
    bool IsTwoKeyMode() const;
    // "E3_1" for the sales modes, "E4_1" for the purchase modes.
    QString OutputMenu() const override;
    // A code as the remembered conditions hold it.
    QString FormatKeyCode(const QString& Code) const;
    void ReadCondition();
    void WriteCondition();
    void InitScreen();
    void SetKeys() override;
    // Rebuild: list the month again after OK (not at the first opening,
    // which lists afterwards).
    bool AskConditions(bool Rebuild);
    bool AskConditions() override { return AskConditions(true); }
    void ChooseRow(int Row);
    void SwitchGrid() override;
    void PrintOut(bool Preview) override;
    // F5: the next second line of the name cells.
    void NameKey() override;
    void MonthChosen() override { cbxKikanClick(); }
    void cbxKikanClick();
    int SelectedProcIdx() const;

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void mnuitmRefreshClick(TObject* Sender) override;

private:
    bool FFirst = true;
    bool FromMonthlyMenu() const;
};
