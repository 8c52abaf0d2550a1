#pragma once
// TFMCFJuni: the rankings ("…売上順位表") of customers, staff, goods or
// goods groups by sales (F6: by gross profit) over a period of whole
// months, with their shares of the whole company and a horizontal bar
// chart beside the list that scrolls with it. A chosen row goes back to
// the strategy controller (key 13), which opens its results inquiry.
#include "reports/F_Senryaku.h"
#include "reports/QBDMJuni.h"
#include "shell/TFMWGPR_011.h"

#include <memory>
#include <vector>

class TPanel;
class TLabel;
class TssStringGrid;
class TssScrollBar;
class TChart;
class TChartView;
class THorizBarSeries;
class TGridChartSplit;
class TssSplitter;

// One ranking row.
struct TJuniItem {
    char16_t Code[17];
    char16_t SortKey[17];
    char16_t Name[41];
    int ClientSu;
    Currency Uri;
    Currency Arari;
    char16_t ShortName[21];
};

namespace QBJuni {

// The list of a subject: ranked items, the others row and the whole
// company.
struct TJuniList {
    std::vector<TJuniItem> Items;
    Currency Others[2];
    Currency Amount[2];
    // No customer other than 999999 went to the others row or was left out.
    bool IsCntZero = true;
};

// The reserved code of a subject, never ranked.
QString ReservedCode(TJuniSubject Subject);
// Walks the master rows: rows without amounts in thousand yen are left out
// under ExZero, the reserved code (and hidden customers unless every
// customer is shown) go to the others row, the rest are ranked.
TJuniList BuildList(TJuniSubject Subject, const std::vector<TJuniSource>& Rows, bool ExZero, bool ShowHidden);
// Larger amount first (by gross profit with ByArari); amounts whose
// difference truncated to whole yen is 0 are equal and go by sort key.
void SortItems(std::vector<TJuniItem>& Items, bool ByArari);
// ToThousandYen "#,0", empty for 0.
QString ThousandText(Currency V);
// V * 100 / Total with four decimals as "#,0.0"; empty when Total is 0 or
// the text would be "0.0".
QString ShareText(Currency V, Currency Total);
// "その他の" + the word when it is longer than 5 bytes, else the word
// spaced out after "そ の 他 ".
QString OthersCaption(const QString& Title);

} // namespace QBJuni

class TFMCFJuni : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMCFJuni(TComponent* AOwner = nullptr);
    ~TFMCFJuni() override;

    // LK_BtnState: 0 ranked by sales, 1 by gross profit; LK_GraphRtn with
    // LK_Code: coming back from the inquiry, that row is selected again.
    void Execute(TDMJuni* LK_Juni, bool LK_GraphRtn, const QString& LK_Code, const TAPBunpuRec& LK_BunpuRec, Word LK_BtnState);
    // The conditions and the last key; for 13 the chosen code and the sort
    // mode, otherwise an empty code, 0, and the subject's data is closed.
    Word Return(QString& LK_Code, TAPBunpuRec& LK_BunpuRec, Word& LK_BtnState);

    TPanel* pnlSeq = nullptr;
    TPanel* pnlKikan = nullptr;
    TLabel* lblTani = nullptr;
    TssStringGrid* sgrJuni = nullptr;
    TssStringGrid* sgrGoukei = nullptr;
    TChartView* chtJuni = nullptr;
    TssScrollBar* sbrJuni = nullptr;
    TPanel* pnlLegend = nullptr;
    TLabel* lblLegend1 = nullptr;
    TLabel* lblLegend2 = nullptr;
    TssSplitter* ssSplitter1 = nullptr;

    const std::vector<TJuniItem>& Items() const { return FList.Items; }
    TChart* Chart() const { return FChart.get(); }
    bool SortedByArari() const { return FMode; }
    QString ItemName() const { return FItemName; }

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormResize(TObject* Sender) override;
    using TFMWGPR_011::FormResize;
    void mnuitmRefreshClick(TObject* Sender) override;

protected:
    TAPBunpuRec FAPBunpuRec;
    QString FItemCode;
    QString FItemName;
    bool FEnableSeni = true;
    TDMJuni* FDMJuni = nullptr;
    QString FTitle;
    int FBeginYM = 0;
    int FEndYM = 0;
    bool FExZero = false;
    bool FMode = false;
    QBJuni::TJuniList FList;
    bool FGraphRtn = false;
    QString FCode;
    QList<int> FFixCols{0, 1, 4};
    QList<int> FSkipCols{0};
    Word FRetKey = 0;
    std::unique_ptr<TChart> FChart;
    THorizBarSeries* FSeriesUri = nullptr;
    THorizBarSeries* FSeriesArari = nullptr;

    virtual TJuniSubject Subject() const = 0;
    virtual void LoadList();
    virtual void CloseData();
    virtual void ShowList();
    // The name column text of an item.
    virtual QString NameOf(const TJuniItem& Item) const;
    // The name column of the listed rows by NameOf, its header (FullCaption
    // or "略称") and the F1 caption ("略称", or ShortNamesMsg's text while
    // the short names show); the row and the scroll position stay.
    void ShowNameColumn(bool Full, const QString& FullCaption, int ShortNamesMsg);
    // Extra columns before the amounts (staff: the customer count).
    virtual int AmountCol() const { return 2; }
    virtual void SetButtons();
    virtual void ShowSortMode();
    // The texts that differ between the rankings.
    virtual QString AmountCaption(int Which) const;
    virtual QString OthersRowCaption() const;
    virtual QString TotalRowCaption() const;
    virtual QString ItemShare(const TJuniItem& Item) const;
    virtual QString OthersShare() const;
    virtual QString TotalShare() const;
    virtual QString PeriodText() const;
    // The totals grid shows its amounts and shares while nothing is ranked.
    virtual bool TotalsWithoutRows() const { return true; }
    // Reads the rows of the period (the subject's data unless it is open).
    virtual void ReloadList();
    void SetPeriod();
    // The date the period is counted back from; worked out afresh each
    // time the period is set.
    virtual int PeriodBaseYmd() const;
    void AlignChartToGrid();
    // List, splitter, totals, chart, scroll bar and legend in the window.
    void LayoutContent();
    std::unique_ptr<TGridChartSplit> FSplit;
    // The totals grid's columns under the list's: its first spans the
    // columns of FSkipCols and the next one.
    void AlignTotalColumns();
    // The condition dialog's subject word.
    void RunConditions();
    void Refresh();

private:
    int FSelectRow = 1;
    void ChooseRow();
};

class TFMCFCstmJuni : public TFMCFJuni {
    Q_OBJECT

public:
    explicit TFMCFCstmJuni(TComponent* AOwner = nullptr);
    // True while the name column shows full names.
    bool ChgFlg = true;
    bool IsCntZero() const { return FList.IsCntZero; }

protected:
    TJuniSubject Subject() const override { return TJuniSubject::jsCstm; }
    void ShowList() override;
    QString NameOf(const TJuniItem& Item) const override;

private:
    // The name column, its header and the F1 caption by ChgFlg.
    void ShowNames();
};

class TFMCFTantoJuni : public TFMCFJuni {
    Q_OBJECT

public:
    explicit TFMCFTantoJuni(TComponent* AOwner = nullptr);

protected:
    TJuniSubject Subject() const override { return TJuniSubject::jsTanto; }
    void LoadList() override;
    // The customer counts are read again with the sales.
    void CloseData() override;
    int AmountCol() const override { return 3; }
};

class TFMCFGoodsJuni : public TFMCFJuni {
    Q_OBJECT

public:
    explicit TFMCFGoodsJuni(TComponent* AOwner = nullptr);

protected:
    TJuniSubject Subject() const override { return TJuniSubject::jsGoods; }
};

class TFMCFGroupJuni : public TFMCFJuni {
    Q_OBJECT

public:
    explicit TFMCFGroupJuni(TComponent* AOwner = nullptr);

protected:
    TJuniSubject Subject() const override { return TJuniSubject::jsGroup; }
};
