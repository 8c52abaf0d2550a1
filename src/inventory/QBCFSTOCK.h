#pragma once
// TFMQBCFSTOCK "在庫一覧表の問合せ" (menu B2_1): the stock list of one
// processing month on the screen, company-wide or for one warehouse, by
// kana-row tab, with month stepping, display conditions (TFMQBAPSTOCK),
// export of the visible grid as text, and print or preview of the stock
// list report from the query on show. Modeless; it frees itself when
// closed.
#include "shell/TFMWGPR_011.h"

#include <QList>
#include <QString>
#include <functional>

class TDataSource;
class TDMQBDMSTOCK;
class TFDQuery;
class TPanel;
class TssComboBox;
class TssDBGrid;
class TssEdit;
class TssTabControl;

class TFMQBCFSTOCK : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBCFSTOCK(TComponent* AOwner = nullptr);
    ~TFMQBCFSTOCK() override;

    // Attaches the grids to the data module's queries and shows the form.
    void Execute();

    // The display conditions dialog (tests answer it: 13 with the four
    // changed, 0 cancelled). Empty: TFMQBAPSTOCK.
    using TCondFunc = std::function<Word(TFMQBCFSTOCK* Screen, QString& Order, int& Hani, int& Kanri, int& SokoCD)>;
    static void SetConditionFunc(TCondFunc Func);
    // The report run of print and preview (tests); empty: TFMQBPRSTOCK.
    using TReportFunc = std::function<Word(TFMQBCFSTOCK* Screen, int ProcYmd, bool KaiPage)>;
    static void SetReportFunc(TReportFunc Func);

    // ---- conditions ----
    QString LK_ORDER = QStringLiteral("GOODS_CD");
    QString LK_CODE_MIN, LK_CODE_MAX;
    int LK_GR_MIN = -1, LK_GR_MAX = -1;
    int LK_HANI = 1;
    QString LK_AKASATA;
    int LK_PROC_YM = 0;
    int LK_NEED_ZERO = 0;
    int LK_KANRI = 0;
    int LK_SOKO_CD = -1;
    TFDQuery* LK_Qry = nullptr;
    int FViewStartIdx = 60;
    QString SectionName, SectionName2;
    QList<int> Cols, Cols2;
    // Reads of the list (tests).
    int RefreshCount = 0;

    TDMQBDMSTOCK* DMQBDMSTOCK = nullptr;

    // ---- controls ----
    TPanel* pnlCond = nullptr;
    TssComboBox* cbxProcYM = nullptr;
    TPanel* pnlProcYMD = nullptr;
    TssEdit* edtSokoCD = nullptr;
    TPanel* pnlSokoNM = nullptr;
    TssTabControl* tabStock = nullptr;
    TssDBGrid* dbgStock = nullptr;
    TssDBGrid* dbgSoko = nullptr;
    TDataSource* dsStock = nullptr;
    TDataSource* dsSoko = nullptr;

    // The grid on show.
    TssDBGrid* VisibleGrid() const;
    // Reads the list by the current conditions, tab and month.
    void RefreshList();
    // Dir -1 previous month, 1 next month.
    void StepMonth(int Dir);
    void NextTab();
    void OpenConditions();
    void PrintOut(bool Preview);
    void ExportText();

    // ---- handlers ----
    void FormCreate(TObject* Sender) override;
    void FormDestroy(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormResize(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void mnuitmRefreshClick(TObject* Sender) override;

private:
    bool FFirst = true;
    bool FInRefresh = false;
    void AttachGrids();
    void FocusGrid();
};
