#pragma once
// TFMCFMikeijyo: the unposted consumption tax table of one month on
// screen, in a detailed and a summary grid (Tb1 switches), with the month
// list and its keys, the condition dialog, export of the visible grid,
// preview and print of the printed table. The first use for a company asks
// the conditions first; F4 and F10 remember the conditions, the grid shown
// and both grid layouts, the close box none of them. A notice in the guide
// line tells when invoices need a replacement print.
#include "report/QBReportConds.h"
#include "reports/QBDMMikeijyo.h"
#include "reports/QBCFMonthInquiry.h"

#include <QList>
#include <functional>

class TLabel;
class TPanel;
class TssComboBox;
class TssStringGrid;

class TFMCFMikeijyo : public TFMCFMonthInquiry {
    Q_OBJECT

public:
    explicit TFMCFMikeijyo(TComponent* AOwner = nullptr);
    ~TFMCFMikeijyo() override;

    // Shows the screen (not modal); it frees itself when closed.
    // Return: the key that closed it: 115 F4, 121 F10, otherwise 0.
    void Execute();

    // The condition dialog (tests replace it): 13 with Rec changed.
    using TCondFunc = std::function<Word(TFMCFMikeijyo* Screen, TAPMikeijyoRec& Rec)>;
    static void SetConditionFunc(TCondFunc Func);

    static const QString SectionName;
    QString LayoutSection(const TssStringGrid* Grid) const;

    TPanel* pnlHeader = nullptr;
    TPanel* pnlTitle = nullptr;
    TssStringGrid* sgrMikeijyo = nullptr;
    TssStringGrid* sgrKanniMike = nullptr;
    TLabel* msgNeedPrt = nullptr;

    TDMMikeijyo* DMMikeijyo = nullptr;
    QList<TCFMikeijyoRec> MikeijyoList;
    TAPMikeijyoRec APMikeijyoRec{};
    // "SYOSAI" the detailed grid, "KANNI" the summary; empty before the
    // first table of the company.
    QString sKanniFlg;
    QBMikeijyo::TTotals FTotals;
    int iMeisaiEnd = 0;
    QList<int> FCols;
    QList<int> KanniCols;
    int FViewStartIdx = 48;

    TssStringGrid* VisibleGrid() const override;
    int GetSelectedYM() const;
    void DspMikeijyo();
    void SetTitle();
    void MonthChosen() override;
    // The condition dialog on the record; true (the table rebuilt) on OK.
    bool AskConditions() override;
    void SwitchGrid() override;
    void PrintOut(bool Preview) override;
    void LoadConditions();
    void SaveConditions();

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormResize(TObject* Sender) override;
    using TFMCFMonthInquiry::FormResize;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void mnuitmRefreshClick(TObject* Sender) override;

private:
    bool FAsking = false;
    // The last row written into the grids.
    int FLastRow = 0;
    void SetKeys() override;
    void ShowGrid();
    void InitGrids();
    void SetHeadings();
    int AddRow();
    // A cell of the detailed (PutD) or summary (PutK) grid by its column
    // of design.
    void PutD(int Row, int Col, const QString& Text);
    void PutK(int Row, int Col, const QString& Text);
    void SetTokuiRow(int Row, const TCFMikeijyoRec& R);
    void SetMeisaiRow(int Row, const TCFMikeijyoRec& R, bool SouKei);
    void SetTokuiKeiRow(int Row);
    void SetZentaiKeiRows();
    void PaintGrids();
};
