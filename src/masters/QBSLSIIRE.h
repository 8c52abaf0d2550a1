#pragma once
// TFMQBSLSIIRE: "仕入先一覧", the modal list from which every screen picks a
// supplier: single selection (Execute) or up to 1000 suppliers (Execute2).
// It shows the suppliers that the owner's access group sees (never the
// sundry supplier 999999 nor hidden ones), grouped by the kana row of their
// initial letters or filtered by search conditions. A number typed into the
// code field is a row of the visible page when it is one, else a supplier
// code.
//
// The screens it opens from its buttons belong to other parts of the
// program and are reached through TQBSLSIIREHooks; a button whose screen is
// not there is not offered.
#include "shell/TFMWGPR_091.h"

#include <QStringList>
#include <functional>
#include <vector>

class TssTabControl;
class TssStringGrid;
class TssButton;
class TStringList;

// The tab and search conditions a caller keeps and hands in and out.
struct TQBSLSIIRE_AP_Rec {
    int AP_TAB = 0; // 1 "全" .. 14 "検"; 0 none given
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
};

class TFMQBSLSIIRE;

// The screens of other parts that the list opens. Each answers the
// screen's result key.
struct TQBSLSIIREHooks {
    // "条件検索": the partner search-condition dialog ("S"); the conditions
    // are handed in and, on 13, out.
    std::function<Word(TFMQBSLSIIRE* List, TQBSLSIIRE_AP_Rec& Conditions)> ConditionSearch;
    // "登録": the supplier master screen; Code comes back as the supplier
    // stored last.
    std::function<Word(TFMQBSLSIIRE* List, int& Code)> RegisterSupplier;
    // "非表示設定": the hide screen for suppliers.
    std::function<Word(TFMQBSLSIIRE* List)> HideSuppliers;
    // "印刷": the print conditions of the supplier master list.
    std::function<Word(TFMQBSLSIIRE* List)> PrintList;
};
TQBSLSIIREHooks& QBSLSIIREHooks();

class TFMQBSLSIIRE : public TFMWGPR_091 {
    Q_OBJECT

public:
    explicit TFMQBSLSIIRE(TComponent* AOwner = nullptr);
    ~TFMQBSLSIIRE() override;

    // LK_DispKbn: "KAKE" credit suppliers, "GEN" cash suppliers, else all.
    // 13: LK_Code is the chosen supplier; 115 ended without choosing; 121
    // "ﾌﾙﾒﾆｭｰ"; 0 closed otherwise (LK_Code unchanged but on 13).
    Word Execute(bool LK_IsRC, const QString& LK_DispKbn, int& LK_Code);
    // Multiple selection: LK_CodeList comes in marked and, on 13, is
    // replaced by the chosen codes.
    Word Execute2(bool LK_IsRC, const QString& LK_DispKbn, TStringList* LK_CodeList, bool LK_IsDouble);

    TQBSLSIIRE_AP_Rec LK_APRecord() const;
    void SetLK_APRecord(const TQBSLSIIRE_AP_Rec& Value);
    bool LK_IsDspF10 = false;

    // ---- controls ----
    TssTabControl* TabSire = nullptr;
    TssStringGrid* sgrGyo = nullptr;
    TssStringGrid* dbgSire = nullptr;
    TssButton* btnAllSelect = nullptr;
    TssButton* btnAllClear = nullptr;

    // ---- state ----
    struct TSireRow {
        int CSTM_CD = 0;
        QString INITIAL_WORD, CSTM_NM, BRANCH_NM, TANTO_NM, CSTM_CAT_NM;
        int CLOSE_DAY = 0, SIGHT = 0, RCV_PAY_DAY = 0;
        double TODAY_ZAN = 0, TODAY_DRF_ZAN = 0;
        QString POSTNO, ADDRESS1, ADDRESS2, ADDRESS3, CORPORATE_NO;
    };
    std::vector<TSireRow> Rows;
    bool FIsRC = false;
    int FCode = 0;
    bool FDouble = false;
    Word RetKey = 0;
    bool MultiMode = false;
    QStringList SelList;
    QString FDkbn;
    bool FIsAP = false;
    int AP_Tab = 0; // the tab index, 0 "全" .. 13 "検"
    TQBSLSIIRE_AP_Rec FCond;
    QString SortName = QStringLiteral("CSTM_CD");
    bool SortFlg = true;
    bool IsHantenFlg = true;
    bool firstflg = true;
    QString FMenuID;
    bool FIsCanUpdate = false;
    bool FIsExecTb8 = false;
    QString KND_ITIRAN_ENTER;
    int KND_ITIRAN_SELECT = 0;

    // The grid's columns: field name and title.
    static const QStringList& ColumnFields();
    // Where each of those columns stands in the grid now (the user may move
    // them), and whether the last title press moved one.
    QList<int> FOrder;
    bool FColumnDragged = false;
    // The titles at the columns' current places.
    void ShowTitles();
    // The statement and its values of the current tab, conditions and sort.
    QString BuildSql(QVariantList& Params) const;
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
    void ClearAllRows();
    // F6 / a tab click: the next tab (or Index), FCode 0, reload.
    void ChangeTab(int Index);
    // A click on a column title: sort by it, the same field again reverses.
    void SortByColumn(int Col);
    // "番号一括登録": the corporate numbers of the loaded suppliers without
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

private:
    void Prepare(bool IsRC, const QString& DispKbn);
    void ShowRows();
    void ShowRowNumber();
    // IsHantenFlg, and the grid drawn to match.
    void SetHighlight(bool On);
    void MoveCurrent(int Row);
    bool AddCode(const QString& Code, int ErrorNo);
    void SetButton(TssButton* Button, const QString& Caption, bool Offered);
    void CloseWith(Word Key);
    void OpenConditionSearch();
    void ReviewChosen();
    QString LayoutSection() const;
    bool FChangingTab = false;
    bool FMoving = false;
};
