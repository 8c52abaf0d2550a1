#pragma once
// TFMQBCFLogConf: the operation-log viewer. Staff-log mode ("担当者ログの
// 確認", menu "I10_1") lists the company log through the company manager;
// administrator-log mode ("システム管理者ログの確認") lists the common
// database's log through the common-database manager and adds the company
// code. Newest first for a period and a set of conditions (a free filter
// or a stored search pattern), re-sorted by a click on a column title,
// paged with F2/F3, and written to a tab-separated file ("ﾌｧｲﾙ切出", only
// with the output right of the menu).
#include "admin/ssCmnInternalCtrl.h"
#include "shell/TFMWGPR_011.h"

#include <functional>

class TCICLogFilter;
class TCICLogFilterCtrl;
class TFRMQBCFLogConfFrm;
class TLabel;
class TPanel;
class TssStringGrid;

// Orders of the administrator log: c (0..4) ascending by column c, c + 5
// descending.
enum TSV_SORT_KEY {
    SV_Dt_Asc = 0, SV_CD_Asc, SV_UserID_Asc, SV_ProcNM_Asc, SV_Note_Asc,
    SV_Dt_Dsc, SV_CD_Dsc, SV_UserID_Dsc, SV_ProcNM_Dsc, SV_Note_Dsc
};

// The condition dialog of a search: 13 with Filter, StartDt, EndDt and
// SelJizen changed, or 3. Tests replace the dialog with it.
using TLogConfConditionFunc =
    std::function<int(bool IsSV, TCICLogFilter* Filter, TDateTime& StartDt, TDateTime& EndDt, bool& SelJizen)>;

class TFMQBCFLogConf : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBCFLogConf(TComponent* AOwner = nullptr);
    ~TFMQBCFLogConf() override;

    // LK_IsSV: administrator-log mode. Prepares and shows modally.
    void Execute(bool LK_IsSV);
    // The preparation of Execute (mode, period from a month back, date
    // descending, log read and filtered), without showing.
    void Prepare(bool LK_IsSV);

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void mnuitmRefreshClick(TObject* Sender) override;

    // A click on the title of column Col: that column ascending, or
    // descending when it was ascending already; read, filter, show.
    void LogTitleClick(int Col);
    // "条件検索".
    void btnSearchClick();
    // "ﾌｧｲﾙ切出": True when the file was written.
    bool btnExportClick();

    // ---- state, for the caller and tests ----
    CICLogDispOrder SortKey() const { return FSortKey; }
    TSV_SORT_KEY SVSortKey() const { return FSVSortKey; }
    TCICLogFilter* Filter() const { return FFilter; }
    TDateTime StartDt() const { return FdtStart; }
    TDateTime EndDt() const { return FdtEnd; }
    bool SelJizen() const { return FSelJizen; }
    TFRMQBCFLogConfFrm* Frame() const { return FfrmLogDisp; }
    // The text of a filtered line's column as the list shows it.
    QString LineText(int LineIdx, int Col) const;
    QString ColumnTitle(int Col) const;

    static void SetConditionFunc(const TLogConfConditionFunc& Func);

    // ---- components ----
    TPanel* pnlUpper = nullptr;
    TLabel* lblTerm = nullptr;
    TPanel* pnlPeriod = nullptr;
    TPanel* pnlFiltered = nullptr;
    TPanel* pnlDispOrder = nullptr;
    TPanel* pnlFrame = nullptr;
    TssStringGrid* srgFKiri = nullptr;
    TPanel* pnlLower = nullptr;
    TPanel* pnlL = nullptr;
    TPanel* pnlR = nullptr;

private:
    bool FIsSV = false;
    TCICManager* FCICMgr = nullptr;
    TCICLogCtrl* FCICLogCtrl = nullptr;
    TCICLogFilterCtrl* FCICFilterCtrl = nullptr;
    TFRMQBCFLogConfFrm* FfrmLogDisp = nullptr;
    CICLogDispOrder FSortKey = ldoLogDtDsc;
    TCICLogFilter* FFilter = nullptr;
    TDateTime FdtStart = 0;
    TDateTime FdtEnd = 0;
    bool FSelJizen = false;
    TSV_SORT_KEY FSVSortKey = SV_Dt_Dsc;

    void ReadAndFilter();
    void ShowList();
    void ShowPeriod();
    void ShowOrder();
    int ColCount() const;
};
