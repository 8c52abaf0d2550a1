#pragma once
// The suggestion edit: while the user types, a list of earlier entries
// (a history kept per edit in a small settings file) and fixed suggestions
// that begin with the typed text floats under the edit; Up, Down, Page Up
// and Page Down typed into the edit move in the list, Enter takes the
// current item, Escape or a click anywhere else closes it.
//
// The list is a frameless top-most window owned by the edit's form that
// never takes the focus. While at least one such list is visible an
// application-wide event filter stands in for the thread message hooks:
// it hands the navigation keys typed into any other window to the top list
// (the edit never sees them) and closes every list on a click elsewhere or
// a focus loss. Its actions are posted, never done inside the filter.
#include "controls/ssEdit.h"

#include <QLabel>
#include <QListWidget>

class TssPopupListBox;

enum class TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual, lbVirtualOwnerDraw };

// Sender, ItemIndex, var HintStr, var CanShow, var HintInfo (the item's
// rectangle in the client area's coordinates).
using TssHLPShowHintEvent = std::function<void(TObject* Sender, int ItemIndex, QString& HintStr, bool& CanShow, QRect& HintRect)>;

// The hint window of a clipped item: a tool-tip window that takes the font
// it is given before it sizes itself to the text.
class TssHintWindow : public QLabel {
public:
    explicit TssHintWindow(QWidget* parent = nullptr);
    // Shows Text in Font with its top-left corner at At (screen pixels).
    void ActivateHint(const QPoint& At, const QString& Text, const QFont& Font);
    void ReleaseHint() { hide(); }
};

// A list box that shows the full text of an item wider than the list as a
// hint over the item.
class TssCustomHintListBox : public TWinControlT<QListWidget> {
public:
    explicit TssCustomHintListBox(TComponent* AOwner = nullptr, QWidget* parent = nullptr);

    bool ExShowHint() const { return FExShowHint; }
    void SetExShowHint(bool Value);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);
    TssHLPShowHintEvent OnExShowHint;

    // The list-box surface the callers use.
    void SetItems(const TStrings& Items);
    int Count() const { return count(); }
    QString Items(int Index) const;
    int ItemIndex() const { return currentRow(); }
    void SetItemIndex(int Index) { setCurrentRow(Index); }
    TListBoxStyle Style() const { return FStyle; }
    void SetStyle(TListBoxStyle Value);
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int Value);
    bool IntegralHeight = true;
    bool MultiSelect() const { return selectionMode() == QAbstractItemView::MultiSelection || selectionMode() == QAbstractItemView::ExtendedSelection; }
    void SetClientHeight(int Value);
    // The rectangle of an item in the coordinates of the list's client area.
    QRect ItemRect(int Index) const;
    // The item under a point of the client area, or -1; with Existing off a
    // point below the last item gives the last item.
    int ItemAtPos(const QPoint& P, bool Existing) const;
    // The window of the clipped item's hint (none before the first hint).
    TssHintWindow* HintWindow() const { return FHintWindow; }

protected:
    bool viewportEvent(QEvent* e) override;
    // The hint request (a point of the client area): answers whether it was handled.
    virtual bool CMHintShow(const QPoint& Pos);
    // The height the rows are drawn with (the text height under style
    // standard, ItemHeight otherwise).
    virtual int RowHeight() const;
    void ApplyRowHeights();
    void hideEvent(QHideEvent* e) override;

private:
    TssHintWindow* FHintWindow = nullptr;
    // The area the hint was asked for (client pixels): leaving it ends the hint.
    QRect FHintItemRect;
    void HideHint();
    bool FExShowHint = true;
    bool FShowHint = true;
    TListBoxStyle FStyle = TListBoxStyle::lbStandard;
    int FItemHeight = 16;
};

class TssPopupListBox : public TssCustomHintListBox {
public:
    explicit TssPopupListBox(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    ~TssPopupListBox() override;

    TNotifyEvent OnShowed;
    TNotifyEvent OnHided;
    TNotifyEvent OnSelected;

    int RowCount() const { return FRowCount; }
    void SetRowCount(int Value);
    bool MouseTracking() const { return FMouseTracking; }
    void SetMouseTracking(bool Value);
    // The form whose window owns the list window.
    TForm* MyParentForm() const { return FMyParentForm; }
    // The form (or the form of the control) that owns the list window.
    void SetParentControl(TWinControl* Value);

    // Shows the list as a top-level window at the screen point, without
    // taking the focus from the edit.
    void Popup(int X, int Y);
    void Hide();
    // The widest item, each measured with a blank appended.
    int ItemsMaxWidth() const;
    // A key press (down and up) of Up or Down sent to the list itself.
    void Up();
    void Down();
    // Visible and the top open list.
    bool IsLastShow() const;
    // The list command (WM_USER + 100): 0 hide, 1 select the current item,
    // 2 Up, 3 Down.
    static constexpr int LB_COMMAND = 0x0400 + 100;
    void ListCommand(int Command);
    void PostListCommand(int Command);

    // The open (visible) lists, the top one last.
    static const QList<TssPopupListBox*>& OpenLists();

    void Click() override;

protected:
    virtual void DoShowed();
    virtual void DoHided();
    virtual void DoSelected();
    void setVisible(bool visible) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    int FRowCount = 0;
    bool FMouseTracking = false;
    TForm* FMyParentForm = nullptr;
    bool FDoSelectEventFlag = false;
    void ApplyRowCount();
    void SendKey(int QtKey);
};

// Orders two suggestions of the list: <0, 0, >0.
using TssAstEdtLstCompare = std::function<int(TStrings* List, int Index1, int Index2)>;

class TssAssistEdit : public TssEdit {
public:
    explicit TssAssistEdit(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    ~TssAssistEdit() override;

    // ---- published ----
    const TStringList& DefItems() const { return FDefItems; }
    void SetDefItems(const TStrings& Value) { FDefItems.Assign(Value); }
    QString MergeHistoryFileName() const { return FMergeHistoryFileName; }
    void SetMergeHistoryFileName(const QString& Value);
    bool DistinctLorS() const { return FDistinctLorS; }
    void SetDistinctLorS(bool Value) { FDistinctLorS = Value; }
    bool HousingHistory() const { return FHousingHistory; }
    void SetHousingHistory(bool Value) { FHousingHistory = Value; }
    int ShowItemsMaxCount() const { return FShowItemsMaxCount; }
    void SetShowItemsMaxCount(int Value) { FShowItemsMaxCount = Value; }
    TssAstEdtLstCompare SortMethod;

    // ---- public ----
    const TStringList& HistoryItems() const { return FHistoryItems; }
    const TStringList& DispItems() const { return FDispItems; }
    TssPopupListBox* PopUpLst() const { return FPopUpLst; }
    // The history file: the per-user data folder, the file-name part of
    // MergeHistoryFileName without its extension, ".ini".
    QString HistoryFileName() const;

    virtual bool CanAssist() const;
    virtual void MakeDispItems();
    virtual bool LoadHistory();
    virtual bool SaveHistory();
    virtual void AddHistory(const QString& Text);
    virtual bool IsAssistInputMode(TInputMode Mode) const;
    // The change handling again, as after typing.
    virtual void UpdateList();
    virtual void ShowPopupList();

    // ---- handlers ----
    void ApplyInputMode(TInputMode Value) override;
    void DoEnter() override;
    void DoExit() override;
    void Change() override;
    void KeyDown(Word& Key, TShiftState Shift) override;

protected:
    void PopupListSelected(TObject* Sender);

private:
    TssPopupListBox* FPopUpLst = nullptr;
    TStringList FDefItems;
    QString FMergeHistoryFileName;
    TStringList FHistoryItems;
    TStringList FDispItems;
    bool FDistinctLorS = false;
    bool FHousingHistory = true;
    int FShowItemsMaxCount = 10;
    bool FOnSelected = false;
    bool FConstructed = false;

    QString CaseKey(const QString& S) const;
    void CreatePopupList();
    void FreePopupList();
};
