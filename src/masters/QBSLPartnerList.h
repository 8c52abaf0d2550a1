#pragma once
// TFMQBSLPartnerList: the frame the customer and supplier selection lists
// share. It holds the kana-row tabs, the row-number column and the list
// grid, single (Run) and multiple (RunMulti) selection, the code field
// (a row of the visible page, else a partner code), sorting by a column
// title, the search conditions (tab "検"), the review of the chosen codes,
// the corporate-number registration and the layout the user leaves.
//
// A list supplies its rows, their cells, its statement and the buttons of
// the screens it opens (the virtual members below).
#include "masters/QBSLListParts.h"
#include "shell/TFMWGPR_091.h"

#include <QList>
#include <QStringList>

class TssTabControl;
class TssStringGrid;
class TssButton;
class TStringList;
struct TCorporateInputLine;

// The tab and search conditions a caller keeps and hands in and out.
struct TQBSLPartner_AP_Rec {
    int AP_TAB = 0; // 1 "全" .. 14 "検"; 0 nothing remembered
    QString AP_Kasira;
    int AP_Code = 0;
    int AP_ECode = 0;
    QString AP_Name;
    int AP_TantoCD = 0;
    QString AP_Kana;
    int AP_CatCd = 0;
    QString AP_Tel;
    QString AP_Fax;
    QString AP_Mail;

    bool HasCondition() const;
};

class TFMQBSLPartnerList : public TFMWGPR_091 {
    Q_OBJECT

public:
    // ClassName names the layout section ("<ClassName>/<GridName>"); Widths
    // holds one width per column of Fields.
    TFMQBSLPartnerList(TComponent* AOwner, const QString& ClassName, const QString& TabName, const QString& GridName,
                       const QStringList& Fields, const QList<int>& Widths);

    TQBSLPartner_AP_Rec LK_APRecord() const;
    void SetLK_APRecord(const TQBSLPartner_AP_Rec& Value);
    bool LK_IsDspF10 = false;
    bool LK_IsF10FUL = false;

    // ---- controls ----
    TssTabControl* ListTab = nullptr;
    TssStringGrid* sgrGyo = nullptr;
    TssStringGrid* ListGrid = nullptr;
    TssButton* btnAllSelect = nullptr;
    TssButton* btnAllClear = nullptr;

    // ---- state ----
    bool MultiMode = false;
    bool FIsRC = false;
    QString FDkbn;
    int FCode = 0;
    bool FDouble = false;
    QBSLList::TSelection Sel;
    Word RetKey = 0;
    QString FMenuID;
    bool FIsCanUpdate = false;
    QString SortName = QStringLiteral("CSTM_CD");
    bool SortFlg = true;
    bool IsHantenFlg = true;
    bool firstflg = true;
    bool FIsAP = false;
    int AP_Tab = 0; // the tab index, 0 "全" .. 13 "検"
    TQBSLPartner_AP_Rec FCond;
    bool FIsExecTb8 = false;
    QString KND_ITIRAN_ENTER;
    int KND_ITIRAN_SELECT = 0;
    // Where each column stands in the grid now (the user may move them),
    // and whether the last title press moved one.
    QList<int> FOrder;
    bool FColumnDragged = false;

    // Loads the rows (the first activation, and after every change).
    void LoadRows();
    // The code of the current row, 0 when none.
    int CurrentCode() const;
    // Rows of the visible page (the row numbers 1..n).
    int PageRows() const;
    // The Enter of the code field.
    void EnterCode();
    // Chooses the data row Index (0-based).
    void ChooseRow(int Index);
    void SelectAllRows();
    void ClearSelection();
    // F6 / a tab click: the next tab (or Index), FCode 0, reload.
    void ChangeTab(int Index);
    // A click on a column title: sort by it, the same field again reverses.
    void SortByColumn(int Col);
    // F8: the search conditions, then tab "検".
    void OpenConditionSearch();
    // "番号一括登録": the corporate numbers of the loaded partners without
    // one, through the search program.
    void RegisterCorporateNumbers();
    // Makes data row Row (1-based) current, as a click would.
    void MoveCurrentForTest(int Row) { MoveCurrent(Row); }

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;

protected:
    // ---- what each list supplies ----
    virtual const QStringList& Fields() const = 0;
    // Reads the rows of the current tab, conditions and sort.
    virtual void ReadRows() = 0;
    virtual int RowCount() const = 0;
    virtual int RowCode(int Index) const = 0;
    // Writes data row Index (0-based) into grid row Index + 1.
    virtual void ShowRow(int Index) = 0;
    virtual void ShowTitles() = 0;
    // The caption, the tool-bar buttons of the screens the list opens, and
    // whether F8 is offered.
    virtual void ShowOwnButtons(bool Peer, bool EBook) = 0;
    virtual bool OffersConditionSearch() const = 0;
    // The search-condition dialog; 13 when the conditions were changed.
    virtual Word AskConditions(TQBSLPartner_AP_Rec& Conditions) = 0;
    // "T" for customers, "S" for suppliers (the review list's kind).
    virtual QString PartnerKind() const = 0;
    // The corporate-number lines of the loaded partners without a number.
    virtual QList<TCorporateInputLine> CorporateLines() const = 0;

    // ---- shared helpers for the lists ----
    using TBind = QBSLList::TBindFunc;
    // The search conditions of tab "検" on the partner table Alias (" AND ...").
    QString SearchConditions(const QString& Alias, const TBind& Bind) const;
    // " ORDER BY ..." of the sort field; Keys maps a field to its sort keys
    // (empty: Alias.field, then the code).
    QString OrderBy(const QString& Alias, const std::function<QStringList(const QString& Field)>& Keys) const;
    // Every row into the grid, the chosen ones marked, and the row numbers.
    void ShowRows();
    // Lines up the columns after their order changed (titles stay).
    virtual void AlignColumns() {}
    void SetButton(TssButton* Button, const QString& Caption, bool Offered);
    void CloseWith(Word Key);
    // The selection mode, codes and kind before a modal run.
    Word Run(bool IsRC, const QString& DispKbn, int& Code, const QString& MenuId);
    Word RunMulti(bool IsRC, const QString& DispKbn, TStringList* CodeList, bool IsDouble, const QString& MenuId);
    // The error numbers of the selection limit: a click, and "全選択".
    int LimitErrorNo = 598;
    int SelectAllStopErrorNo = 597;
    // The kind handed to the corporate-number update (1 customers, 0 suppliers).
    int CorporateKind = 1;
    void ReviewChosen();
    void ShowRowNumber();
    // IsHantenFlg, and the grid drawn to match.
    void SetHighlight(bool On);
    void MoveCurrent(int Row);
    QString LayoutSection() const;

private:
    QString FLayoutSection;
    bool FChangingTab = false;
    bool FMoving = false;
};
