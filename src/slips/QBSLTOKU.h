#pragma once
// TFMQBSLTOKU: "得意先一覧" ("請求先一覧" for billing destinations), the
// modal list from which slip, receipt, master and condition screens pick a
// customer (Execute) or up to 1000 customers (Execute2). It shows the
// customers that the owner's access group sees (never 999999 nor hidden
// ones), narrowed by the caller's display kind, the kana row of their
// initials or search conditions (TFMQBAPTOKUHD, F8).
//
// The code field takes a row number of the visible page, else a customer
// code. The screens of other parts are reached through TQBSLTOKUHooks; a
// button whose screen is not there is not offered.
#include "masters/QBSLListParts.h"
#include "shell/TFMWGPR_091.h"

#include <QStringList>
#include <functional>
#include <vector>

class TssTabControl;
class TssStringGrid;
class TssButton;
class TStringList;

struct TQBSLTOKU_AP_Rec {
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
};

class TFMQBSLTOKU;

struct TQBSLTOKUHooks {
    // "登録": the customer master (Code in: 0; out: the customer shown last).
    std::function<Word(TFMQBSLTOKU* List, int& Code)> RegisterCustomer;
    // "非表示設定": the hide screen for customers; 13 when changed.
    std::function<Word(TFMQBSLTOKU* List)> HideCustomers;
    // "印刷": the print conditions of the customer master list (mode 100).
    std::function<Word(TFMQBSLTOKU* List)> PrintList;
};
TQBSLTOKUHooks& QBSLTOKUHooks();

class TFMQBSLTOKU : public TFMWGPR_091 {
    Q_OBJECT

public:
    explicit TFMQBSLTOKU(TComponent* AOwner = nullptr);
    ~TFMQBSLTOKU() override;

    // LK_DispKbn: "SEI" billing destinations, "OYA" billing parents, "KAKE"
    // credit customers, "GEN" cash customers, else all. 13: LK_Code is the
    // chosen customer; 115 no choice; 121 "ﾌﾙﾒﾆｭｰ"; 0 closed otherwise.
    Word Execute(bool LK_IsRC, const QString& LK_DispKbn, int& LK_Code);
    Word Execute2(bool LK_IsRC, const QString& LK_DispKbn, bool LK_IsDouble, TStringList* LK_CodeList);

    TQBSLTOKU_AP_Rec LK_APRecord() const;
    void SetLK_APRecord(const TQBSLTOKU_AP_Rec& Value);
    bool LK_IsDspF10 = false;
    bool LK_IsF10FUL = false;

    TssTabControl* TabToku = nullptr;
    TssStringGrid* sgrGyo = nullptr;
    TssStringGrid* dbgToku = nullptr;
    TssButton* btnAllSelect = nullptr;
    TssButton* btnAllClear = nullptr;

    struct TTokuRow {
        int CSTM_CD = 0;
        QString INITIAL_WORD, CSTM_NM, BRANCH_NM, TANTO_NM, CSTM_CAT_NM;
        bool IniNull = false;
        int BIL_DAY1 = 0, SIGHT1 = 0, RCV_PAY_DAY1 = 0, IS_BIL_TARGET = 0;
        double TODAY_ZAN = 0, TODAY_DRF_ZAN = 0, BIL_LAST_PRT_GAK = 0;
        QString POSTNO, ADDRESS1, ADDRESS2, ADDRESS3, CORPORATE_NO;
    };
    std::vector<TTokuRow> Rows;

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
    int AP_Tab = 0;
    TQBSLTOKU_AP_Rec FCond;
    bool FIsExecTb8 = false;
    QString KND_ITIRAN_ENTER;
    int KND_ITIRAN_SELECT = 0;

    static const QStringList& ColumnFields();
    QString BuildCustomerQuery(QVariantList& Params) const;
    void LoadRows();
    int CurrentCode() const;
    int PageRows() const;
    void EnterCode();
    void ChooseRow(int Index);
    void SelectAllRows();
    void ClearSelection();
    void ChangeTab(int Index);
    void SortByColumn(int Col);
    void OpenConditionSearch();
    void RegisterCorporateNumbers();
    // True when the shared-master link is set up and used by the company.
    static bool UsesSharedMaster();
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
    void CloseWith(Word Key);
    void ReviewChosen();
    void RegisterCustomer();
    void EditShared();
    void SetButton(TssButton* Button, const QString& Caption, bool Offered);
    QString LayoutSection() const;
    bool FChangingTab = false;
    bool FMoving = false;
    // Where each column stands in the grid now (the user may move them),
    // and whether the last title press moved one.
    QList<int> FOrder;
    bool FColumnDragged = false;
    // The titles and alignments at the columns' current places.
    void ShowTitles();
    void AlignColumns();
};
