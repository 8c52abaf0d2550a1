#pragma once
// TFMQBRCCstmBase: what the customer and supplier master screens
// (TFMQBRCTOKU "得意先台帳", TFMQBRCSIIRE "仕入先台帳") share - one partner at
// a time on a header with its code and name and a tab strip whose pages are
// the partner tab pages. The screen owns the flow: new entry with automatic
// or typed codes, change, view, navigation, the partner list, the store in
// one transaction (master row, notes, link rows, master-updated flag,
// opening balances of a new partner, operation log), the deletion under the
// partner lock and the opening-balance correction.
//
// Modes: IsNew (0), IsEdit (1) of iSyuseiCD, IsDsp (2, no update right or a
// peer PC) - held in the record module DMRCCstm, which the pages read.
//
// "Anything to store?" compares the edited record with the record as it
// was shown, whatever control has the focus. A store that failed keeps
// the entry on the screen and says why. No question is asked while the
// store's transaction is open.
#include "masters/QBCstmListCommon.h"
#include "masters/QBCstmRecords.h"
#include "platform/rtl/Currency.h"
#include "shell/TFMWGPR_011.h"

#include <QList>
#include <QPair>
#include <QVariant>
#include <functional>

class TDMQBRcCstm;
class TFDConnection;
class TLabel;
class TPanel;
class TssEdit;
class TssButton;
class TssTabControl;

// Screens of other parts that the master screens open from their tool bar,
// each for the side of the screen that opens it. A screen that is not
// there is not offered. Each answers its result key.
struct TQBRCCstmHooks {
    // "非表示設定": the hide screen of the side in designation mode.
    std::function<Word(TFMWGPR_011* Owner, const TCstmSide& Side)> HidePartners;
    // "削除候補": the bulk deletion of the side opened from the master screen.
    std::function<Word(TFMWGPR_011* Owner, const TCstmSide& Side)> BulkDelete;
    // "一覧表印刷": the master list's conditions of the side.
    std::function<Word(TFMWGPR_011* Owner, const TCstmSide& Side)> ListPrint;
    // The customer list (suppliers use their own list): 13 with Code chosen,
    // 121 F10, anything else nothing chosen.
    std::function<Word(TFMWGPR_011* Owner, int& Code)> CustomerList;
};
TQBRCCstmHooks& QBRCCstmHooks();

class TFMQBRCCstmBase : public TFMWGPR_011 {
    Q_OBJECT

public:
    // Side: the customer or supplier side, from which the word, tables,
    // menu ids, message numbers and the screens of the tool bar follow.
    TFMQBRCCstmBase(const TCstmSide& ASide, TComponent* AOwner);
    ~TFMQBRCCstmBase() override;

    const TCstmSide& Side;

    // LK_DspF10: F10 "ﾌﾙﾒﾆｭｰ" in place of F7. New entry when updatable, else
    // view of LK_Code. Afterwards LK_Code is the partner added last (0 when
    // none); the result is 0, 115 (F4 in read-only use) or 121 (F10 there).
    Word Execute(bool LK_DspF10, int& LK_Code);
    // The new entry of Execute without showing the window, for partners the
    // program enters itself (the demo company): the menu's rights, the new
    // record with the company's defaults and the next free code, as on
    // activation. The caller fills the record and stores it with
    // ExecUpdate(true), as F4 does. False without the update right.
    bool PrepareNewEntry();

    // ---- header and pages ----
    TLabel* lblCode = nullptr;
    TPanel* pnlCode = nullptr;
    TssEdit* edtCode = nullptr;
    TPanel* pnlName = nullptr;
    TssButton* btnList = nullptr;
    TssTabControl* TabMain = nullptr;
    TPanel* pnlTab = nullptr;
    TDMQBRcCstm* DMRCCstm = nullptr;

    // ---- state ----
    QString FMenuID;
    Word RetKey = 0;
    bool bDspF10 = false;
    bool bFromItiran = false;
    int iEnterF4EndFlg = 0;
    int iOrder = 0;
    int iSyuseiCD = 0;
    int iLastCode = 0;
    QVariant oldValue;
    QString FSaveTabCaption;
    int OldTabIndex = -1;
    bool FNotFocusIn = false;

    TMode_RcCstm Mode() const;
    void SetMode(TMode_RcCstm Value);
    // Not a peer PC and the update right of FMenuID.
    bool IsUpdatable() const;

    // ---- the flow ----
    // Activation steps: the partner of the mode shown on the tab of
    // FSaveTabCaption.
    void Activate_Display();
    // The partner or the mode changed: shown anew on the remembered tab.
    void Redisplay();
    void PrepareNew();
    void PrepareEdit();
    // The leave-test and store. WithConfirm: F4 ("更新します。ＯＫですか？");
    // without: the other actions ("更新しますか？" when the record differs
    // from the one shown). True lets the calling action go on.
    bool ExecUpdate(bool WithConfirm);
    // The store alone (checks done); False when it failed (told, rolled
    // back, entry kept).
    bool StorePartner();
    // The code field's new-entry test (also after a typed code).
    void CodeExit();
    void OpenExisting(int Code);
    void Navigate(bool Next);
    void ShowList(bool Direct);
    void DeletePartner();
    void CorrectBalance();
    // Selects a tab (refused while the focus cannot leave); FocusLast: the
    // page's last field gets the focus.
    bool SelectTab(int Index, bool FocusLast = false);
    void ShowCurrentPage();

    // The focusable fields of a page in focus order.
    QList<QWidget*> PageFields(int Index) const;
    QWidget* FirstField() const;
    QWidget* LastField() const;
    void FocusFirstField();

    // ---- handlers ----
    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void btnF1Click(TObject* Sender) override;
    void mnuitmRefreshClick(TObject* Sender) override;
    void btnF2Click();
    void btnF4Click();
    void btnF6Click();
    void btnF7Click();
    void btnF8Click();
    void btnF10Click();
    void btnTb1Click();
    void btnTb2Click();
    void btnTb3Click();
    void btnTb4Click();
    void btnTb7Click();
    void edtCodeEnter();
    void edtCodeExitHandler();

    // Message boxes and lists the store asks may be answered by tests.
    static constexpr int kMsgEditExisting = 1147;

protected:
    // ---- what each side gives beyond its TCstmSide ----
    virtual int PageCount() const = 0;
    virtual QString PageCaption(int Index) const = 0;
    virtual QWidget* PageFrame(int Index) const = 0;
    // Creates and initialises the pages on pnlTab.
    virtual void CreatePages() = 0;
    // The page shows the record and takes the mode's control states.
    virtual void ShowPage(int Index) = 0;
    virtual void InitRec() = 0;
    virtual void ReadRec(int Code) = 0;
    virtual void SnapshotRec() = 0;       // OldRec := FRec
    virtual bool IsRecChanged() const = 0; // FRec against OldRec, the code aside
    virtual int RecCode() const = 0;
    virtual void SetRecCode(int Code) = 0;
    virtual QString RecName() const = 0;
    virtual QString RecDisplayName() const = 0;
    virtual void ApplyControlRow() = 0;     // the company's settings into FRec
    virtual void AfterSnapshot() {}         // customer: IS_PRT_BIL_HIKAE
    virtual bool ExistCode(int Code, bool CheckLink, QString& Name, QString& Branch) = 0;
    virtual bool CanCorrectBalance() = 0;
    // Checks of the store (message, tab and focus done); False refuses.
    virtual bool CheckRec() = 0;
    // Questions and checks that come before the transaction; False refuses.
    virtual bool CheckBeforeStore(bool IsNewEntry) { (void)IsNewEntry; return true; }
    // The rows of the store inside the transaction.
    virtual void StoreRows(TFDConnection* Conn, bool IsNewEntry) = 0;
    // Show: the refusal is shown with its number (never while the
    // deletion's transaction is open).
    virtual bool CanDeletePartner(int Code, int CheckYmd, bool Show) = 0;
    virtual void DeleteRows(TFDConnection* Conn, int Code) = 0;
    virtual Word OpenPartnerList(int& Code) = 0;
    virtual bool HasPartnerList() const { return true; }
    // The stored correction moves the balance of the record in hand and of
    // the record as shown alike.
    virtual void AddBalance(Currency Gap) = 0;
    // F2 on a page: the page's own lists.
    virtual void PageF2() {}
    virtual void SetNewButtons();
    virtual void SetEditButtons();
    // The page whose tab is captioned as the terms tab with the closing day
    // (store checks) and its first closing-day field.
    void FocusPageField(const QString& Caption, QWidget* Field);
    // Information box with the focus moved afterwards.
    void Refuse(const QString& Text);
    // Shows a store or deletion failure; answers False.
    bool ReportDbError(TFDConnection* Conn, const std::exception& E, bool Deleting);

    // The operation-log record of a store or deletion ("得意先"/"仕入先").
    void WritePartnerLogEntry();

    int FindTab(const QString& Caption) const;
    QString CurrentTabCaption() const;
    void BuildTabs();
    // The next free code from CodeNextColumn (1 when 0), 999998 tests at
    // most, every link group; a taken code of 999999 or more goes on at 1.
    int NextFreeCode();
    // The stored next code that the automatic proposal started from (-1: the
    // code was typed). A store moves the stored next code to the code + 1
    // when it still stands there, so that a search that wrapped past 999999
    // starts from the new code next time; otherwise it only moves forward.
    int FCodeSearchStart = -1;
    void AdvanceNextCode(TFDConnection* Conn, int Code) const;
    // The partner's row of Table (the screen's own fixed name) written
    // from Cols: a new row, or over the row of Code, where another client's
    // change since it was read raises the changed-row error.
    // The company database; raises while none is connected.
    static TFDConnection* CompanyConnection();
    static void InsertPartnerRow(TFDConnection* Conn, const QString& Table, const QList<QPair<QString, QVariant>>& Cols);
    static void UpdatePartnerRow(TFDConnection* Conn, const QString& Table, const QList<QPair<QString, QVariant>>& Cols,
                                 int Code);

private:
    bool FInActivate = false;
    // The code typed in the code field, 0 while it is empty.
    int CodeInField() const;
    void LayoutHeader();
    // The menu id of this program variant and its update right.
    void TakeMenuRights();
};
