#pragma once
// TFMQBCFSuii: a trend report on screen - per key (or per key of one
// group) the twelve months of the period with the two half-year totals
// and the year total, each cell an amount over a ratio or a second
// amount (F6), abnormal ratios highlighted. The month list, the
// conditions, printing and export; Enter on a month opens its slips
// (through the controller), F7 a monthly report of the key.
#include "core/QBMasterRecords.h"
#include "report/QBReportConds.h"
#include "reports/QBCFGeppoList.h" // the name-cell steps
#include "reports/QBDMSuii.h"
#include "reports/QBMCGEPO.h" // the monthly report controller's caller
#include "reports/QBCFMonthInquiry.h"

#include <QPoint>
#include <functional>

class TLabel;
class TPanel;
class TssComboBox;
class TssStringGrid;

namespace QBSuii {
// The remembered conditions of a trend table in a settings section; a
// missing key reads as 0 or empty (the sort order as DefaultSortMode).
void ReadSuiiConditions(const QString& Section, TAPSuiiRec& Rec, int DefaultSortMode);
void WriteSuiiConditions(const QString& Section, const TAPSuiiRec& Rec);
} // namespace QBSuii

// The second line of the name cells steps as in the monthly reports.
using TF5Mode = TToggleNameAndCode;
enum TF6Mode { f6Gak, f6Ritsu };

class TFMQBCFSuii : public TFMCFMonthInquiry, public TGeppoSuiiCaller {
    Q_OBJECT

public:
    explicit TFMQBCFSuii(TComponent* AOwner = nullptr);
    ~TFMQBCFSuii() override;

    void Execute(int LK_ModeEx, const TAPSuiiRec& LK_APSuii, bool LK_FromDenpyo, QPoint LK_Point);
    // RetKey; on 13 with a list the slip-inquiry condition of the
    // current cell, the conditions with the month chosen, the cell, and
    // the period the slip inquiry offers.
    Word Return(TLK_APIPDT& LK_APIPDT, TAPSuiiRec& LK_APSuii, QPoint& LK_Point, int& LK_DenStartYMD,
                int& LK_DenEndYMD);
    // The monthly report opened by F7 has closed: 0 and 121 close this
    // screen too, anything else enables it again.
    void AfterCloseGepo(Word Key) override;

    // What the monthly report of F7 reads.
    int SelectYM() const;
    bool IsUriage() const { return FIsUriage; }
    int ModeEx() const { return FModeEx; }
    QString KindCode() const;
    QString KindName() const;
    int GoodsSeq();

    // The condition dialog (tests replace it): true with Rec changed.
    using TCondFunc = std::function<bool(TFMQBCFSuii* Screen, TAPSuiiRec& Rec)>;
    static void SetConditionFunc(TCondFunc Func);
    // The choice of the monthly report of F7 (tests replace it): 1 with
    // Mode chosen, 0 cancelled.
    using TGepoFunc = std::function<int(TFMQBCFSuii* Screen, int& Mode)>;
    static void SetGepoFunc(TGepoFunc Func);
    TPanel* pnlUpper = nullptr;
    TPanel* pnlSuiiName = nullptr;
    TPanel* pnlCode = nullptr;
    TPanel* pnlName = nullptr;
    TLabel* lblUpRight1 = nullptr;
    TLabel* lblUpRight2 = nullptr;
    TLabel* lblTani = nullptr;
    TssStringGrid* sgrMain = nullptr;

    int FModeEx = 151;
    TAPSuiiRec FAPSuiiRec{};
    bool FFromDenpyo = false;
    QPoint FPoint{2, 1};
    TDMSuii* FDMSuii = nullptr;
    int FViewStartIdx = 60;
    TF5Mode FF5Mode = nmCode;
    TF6Mode FF6Mode = f6Ritsu;
    bool FIsOneDimension = true;
    bool FIsUriage = true;
    QString FSectionName;
    bool FIsUseTanto = false;
    bool FIsUseClss = false;
    bool FIsUseCat = false;
    bool FIsUseGr = false;
    int FNowItemIdx = -1;
    int FCol = 2;
    int FRow = 1;
    bool FIsWriteIniClose = true;
    bool FIsDspSonotaMSG = false;

    // The row key kind (the key of a single-key mode, else the inner key).
    int RowKeyKind() const;
    int GroupKind() const;
    // The two lines of a cell and whether its ratio is highlighted.
    QString CellText(int Col, int Row) const;
    bool IsHighlighted(int Col, int Row) const;
    // Switched: the cell as F5 rewrites it, else as the grid is built.
    QString GetNameCell(const TCFSuiiRec& R, bool Switched = false) const;

    void Rebuild(bool ReadBase);
    void ShowList();
    void ClearGrid();
    void SetUpperLabels();
    void SetRateKeyCaption();
    void ShowGroupKey();
    // The title and the sort caption; HalfWidth after the condition dialog.
    void ShowSuiiName(bool HalfWidth);
    TssStringGrid* VisibleGrid() const override { return sgrMain; }
    void NameKey() override { ToggleNameLine(); }
    void ToggleNameLine();
    void ToggleRateView();
    void MonthChosen() override { cbxKikanClick(); }
    void cbxKikanClick();
    bool AskConditions() override;
    void ChooseCell(int Col, int Row);
    void sgrMainEnterCell(int Col, int Row);
    void btnF7Click();
    void PrintOut(bool Preview) override;
    void ReadConditions();
    void WriteConditions();

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void mnuitmRefreshClick(TObject* Sender) override;

private:
    bool FFirst = true;
    void SetFunctionKeys();
    void SetTitles();
    void FillRows();
    void DrawCell(int ACol, int ARow, TRect Rect);
    // The list row of grid row Row, or nullptr.
    const TCFSuiiRec* RowAt(int Row) const;
    // The month index (0..11) of a grid column, -1 for the others.
    static int MonthOfColumn(int Col);
    static int TotalOfColumn(int Col);
};
