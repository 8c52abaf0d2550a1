#pragma once
// TFMQBRCSOKO: "倉庫", the warehouse master. One tab per warehouse kind
// ("自社在庫用" own stock, "得意先在庫用" stock held for customers,
// "仕入先在庫用" stock held for suppliers; only the first when the company
// keeps no held stock). Adding a warehouse creates its zero stock rows;
// deleting one moves an own warehouse's stock and slip references to the
// collecting warehouse 999999 (held-stock warehouses to none).
//
// Codes 1 to 999998 may be added: 999999 is the collecting warehouse. A
// store and a deletion run in one transaction behind the serialising lock
// row; a failure is told and the entries stay on screen.
#include "masters/QBRCListMaster.h"

class TFDQuery;
class TssEdit;
class TssTabControl;
class TaaMessageBar;
class QGroupBox;
class TLabel;

class TFMQBRCSOKO : public TFMQBRCListMaster {
    Q_OBJECT

public:
    explicit TFMQBRCSOKO(TComponent* AOwner = nullptr);
    ~TFMQBRCSOKO() override;

    // The modal screen; 121 after F10.
    Word Execute();
    // The screen's menu id in this program variant.
    static QString MenuIdOf();

    TssTabControl* tabMain = nullptr;
    TssStringGrid* dbgSoko = nullptr;
    TaaMessageBar* msbAzuZaiko = nullptr;
    TssEdit* edtSoko_CD = nullptr;
    TssEdit* edtSoko_NM = nullptr;
    QGroupBox* gbxCstm = nullptr;
    TssEdit* edtCstmCD = nullptr;
    TLabel* pnlCstmNM = nullptr;
    TssButton* btnCstmSel = nullptr;

    struct TRow {
        int Code = 0;
        QString Name;
        int Kind = 1;
        int Owner = 0;
        QString OwnerName;
    };
    QList<TRow> Rows;
    bool FlgF10 = false;
    // The code the list returns to when it is read again by a deletion or
    // a refresh, whatever row the user browsed to since: the warehouse an
    // entry was begun on (the one being changed) or last added; 0 at the
    // start and after a tab change.
    int KeptCode = 0;
    // The name and owner code as they were when their fields were entered.
    QString OldName;
    QString OldCstm;
    // The owner code last accepted (0 none).
    int OwnerCode = 0;
    // How the field being left is left: its exit check depends on it.
    enum class TLeave { Other, Enter, F1 };
    TLeave FLeave = TLeave::Other;
    // The exit checks of code, name and owner code, however the field is
    // left (Enter, Tab, a click, a store).
    void CodeExit();
    void NameExit();
    void OwnerExit();

    // The kind shown by the current tab (1 own, 2 customer, 3 supplier).
    int CurrentKind() const;
    // Whether a code may be added: 1..999998 and no warehouse of any kind
    // has it.
    static bool IsFreeCode(const QString& Text);
    // The number of non-void slips of the fiscal year of processing month
    // 60 up to month 62 whose warehouse lines name Code; the first table
    // that has one ends the count.
    static int UsedBySlips(int Code);
    // A held-stock warehouse (kinds 2, 3) that still holds stock in the
    // open months: its rows would vanish on deletion.
    static bool HoldsStock(int Code);
    // The selection list of the owner (F2 / "一覧").
    void SelectOwner();
    // The tab change of F6 or a click.
    void NextTab();
    void DeleteSoko();
    void CloseByF10();

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;
    void EndFunctionButtonUpdate() override;
    // "最新の情報に更新": the list of the current tab read again as at the
    // first activation, on KeptCode (an entry under way is left unstored,
    // as with "ｷｬﾝｾﾙ").
    void mnuitmRefreshClick(TObject* Sender) override;

protected:
    void ReadList() override;
    // Opens Q on the warehouses of the current tab in code order, the
    // owners' names joined (the list and its export read the same rows).
    void OpenList(TFDQuery& Q) const;
    void ShowRow(int Index) override;
    void BeginEntry(bool IsNew) override;
    bool IsFirstField(QWidget* W) const override;
    bool CheckEntryBeforeStore() override;
    int StoreEntry() override;
    QString DeleteQuestion(int Index) const override;
    bool DeleteRow(int Code) override;
    void Export() override;
    void Print() override;
    bool FieldKey(Word& Key, QWidget* Focus) override;

private:
    bool FUseAzu = false;
    void ApplyTabLayout();
    // The list's height and the message bar under it: on the held-stock
    // tabs the list ends above the bar, on the own tab it takes the bar's
    // place.
    void LayOutListAndBar();
    // The owner code leaves: false when the code is refused (restored).
    bool CheckOwner();
    void ShowOwnerName(int Code);
    QString OwnerWord() const;
};
