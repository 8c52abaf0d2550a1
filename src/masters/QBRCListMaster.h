#pragma once
// TFMQBRCListMaster: the pattern of the small master screens (staff,
// departments): the rows visible to the user's link group in a list on the
// left, the fields of the current row in a panel on the right.
//
// Browse mode: the list moves (page keys, F2/F3), the panel shows the
// current row; "登録" starts a new entry, "修正" (also Enter or a double
// click on a row) modifies the current row, "削除" deletes it after a
// question; "ﾌｧｲﾙ切出" and "印刷" need the output right. Entry mode: the
// panel and "ＯＫ"/"ｷｬﾝｾﾙ" are enabled, the list is not; F4 stores, F1 goes
// back a field (not on the first), F10 asks "更新しますか？" (off the first
// field, or on it once the entry was changed) and closes with 121 unless
// the store it asked for failed. Storing a new row leads to the next new
// entry, storing a modification or "ｷｬﾝｾﾙ" back to browsing. Without the
// update right or on a peer PC only browsing, F10, export and print act.
#include "shell/TFMWGPR_011.h"

#include <QList>
#include <QStringList>

#include <functional>

class TPanel;
class TssButton;
class TssStringGrid;

class TFMQBRCListMaster : public TFMWGPR_011 {
    Q_OBJECT

public:
    ~TFMQBRCListMaster() override;

    TPanel* pnlList = nullptr;
    TssStringGrid* Grid = nullptr;
    TPanel* pnlEdit = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    bool KidouBrowse = true; // the mode of the call: true browses first
    bool FEntry = false;
    int SyuseiFlg = 0; // 0 a new row, 1 a modification
    // The code the list is positioned on: it follows the list while
    // browsing and is the row being modified during a modification.
    int CurrCode = 0;
    int FCode = -1;
    Word RetKey = 0;
    QString OldValue;
    // The codes of the list rows, in order.
    QList<int> Codes;

    bool IsUpdatable() const;
    void BrowseMode();
    void EntryMode(int Mode);
    // "ＯＫ" / F4: false when nothing was stored.
    bool Store();
    // A new entry as Run for MenuId starts it, without showing the window,
    // for rows the program enters itself (the demo company): the caller
    // fills the fields and stores them with Store. False without the update
    // right.
    bool BeginNewEntry(const QString& MenuId);
    void Cancel();
    void DeleteCurrent();
    int CurrentIndex() const;

    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;

protected:
    // Columns: the list's titles and widths; EditWidth/EditHeight: the panel.
    TFMQBRCListMaster(TComponent* AOwner, const QString& ClassName, const QString& GridName,
                      const QList<QPair<QString, int>>& Columns, int EditHeight);
    // Runs the screen with the rights of its own menu id MenuId. The menu id
    // it was opened with (the business it runs in) stays the screen's menu
    // string and keys its operation log; only a screen opened without one
    // takes MenuId.
    Word Run(bool Browse, const QString& MenuId);
    // What Run sets before the screen shows.
    void BeginRun(bool Browse, const QString& MenuId);
    // The menu id of the screen's own rights, as Run was given it.
    const QString& OwnMenuId() const { return FOwnMenuId; }

    // Reads the rows into Codes and the grid's cells (from row 1).
    virtual void ReadList() = 0;
    // The fields of row Index (-1: empty fields).
    virtual void ShowRow(int Index) = 0;
    // A new entry: empty fields, the code enabled and focused; a
    // modification: the code locked, the name focused and selected.
    virtual void BeginEntry(bool IsNew) = 0;
    virtual bool IsFirstField(QWidget* W) const = 0;
    // Checks and stores the entry in one transaction; the stored code, or
    // -1 when nothing was stored (the failure told).
    virtual int StoreEntry() = 0;
    // The entry's own checks, run before the lock test of the store so a
    // failing field gets the focus first; false when one failed (told).
    virtual bool CheckEntryBeforeStore() { return true; }
    // The deletion question of row Index and the deletion in one
    // transaction; false when it failed (told).
    virtual QString DeleteQuestion(int Index) const = 0;
    virtual bool DeleteRow(int Code) = 0;
    virtual void Export() = 0;
    virtual void Print() = 0;
    // Enter and F1 among the fields; true when the key was taken.
    virtual bool FieldKey(Word& Key, QWidget* Focus) = 0;
    // Tool buttons and function keys of entry mode besides the common
    // ones, laid after them.
    virtual void SetEntryTools() {}
    // F10 in entry mode asks "更新しますか？" only when these pass; when they
    // fail the key does nothing.
    virtual bool CanAskStoreOnClose() { return true; }

    // Where the list begins and how high it may be in the window's present
    // size (a screen that lays something under it shortens it).
    static constexpr int ListTop = 70;
    int ListAreaHeight() const;

    // The list is read again and positioned on CurrCode.
    void LoadList();
    void SetKeys();
    // F1 "前項目" (the key and the button alike); true when it was taken.
    bool KeyF1();
    // Every field of the panel remembers its value on entry: an edit, plain
    // or masked, in OldValue, a choice (combo box, check box, radio group)
    // its state. PutBackOldValue gives it back to Field (F1), by code: what
    // hangs on a choice follows its state, not its click.
    void WatchField(QWidget* Field);
    void PutBackOldValue(QWidget* Field);
    // Whether the panel differs from what the entry began with.
    bool EntryChanged() const { return EntryState() != FEntryShown; }

private:
    // The texts and ticks of the panel, as the entry began and now.
    QStringList EntryState() const;
    QStringList FEntryShown;
    // The menu id of the rights (see Run).
    QString FOwnMenuId;
    // LoadList is refilling the grid.
    bool FLoadingList = false;
    // The state of the choice entered last, and whether the focus went
    // from a button of its radio group to another of the same group (which
    // keeps the choice the group was entered with).
    std::function<void()> FChoicePutBack;
    bool FWithinRadioGroup = false;
};
