#pragma once
#include <QPointer>
// The combo box of every screen: kinds, classes and print orders are chosen
// here and read back through ItemIndex.
//
// What it adds to the platform's combo box:
// - NumberSelect: every item is drawn with its number in front, and typed
//   digits choose an item by number (digits typed within 180 ms of each
//   other make one number);
// - an ItemIndex writer that fires OnChange only when the selection really
//   changes;
// - ReadOnly: a selection made in the list is taken back at once, silently;
// - MaxLenMoji: the edit text is limited in Shift-JIS bytes, when typing and
//   when pasting;
// - DropDownWidth, DefaultDropDown (the list opens when the box is entered),
//   the Down-arrow key and the first click open the list, and the mouse
//   pointer is moved off the place where the list opens so that a resting
//   mouse cannot change the choice;
// - the focus colour of the control set (TssUIConfig) in the editable styles;
// - in csDropDown at most two OnChange and two OnClick in a row until a
//   notification of the box resets the count.
#include "platform/vcl/ComboBox.h"

#include <functional>

class TTimer;
class QStyledItemDelegate;

enum class TOwnerDrawFlag : unsigned { odSelected = 1, odFocused = 2, odComboBoxEdit = 4 };
using TOwnerDrawState = unsigned;
using TDrawItemEvent = std::function<void(TWinControl* Control, int Index, const TRect& Rect, TOwnerDrawState State)>;

class QLineEdit;

class TssComboBox : public TComboBox {
public:
    explicit TssComboBox(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    ~TssComboBox() override;

    // After a form set the properties.
    virtual void Loaded();

    int ItemIndex() const override;
    void SetItemIndex(int I) override;
    QString Text() const override;
    void SetText(const QString& Value) override;
    void Clear() override;

    TComboBoxStyle Style() const override { return FStyle; }
    void SetStyle(TComboBoxStyle Value) override;
    void SetItemHeight(int Value) override;
    void SetDropDownCount(int Value) override;

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    int DropDownWidth() const { return FDropDownWidth; }
    void SetDropDownWidth(int Value);
    bool DefaultDropDown() const { return FDefaultDropDown; }
    void SetDefaultDropDown(bool Value) { FDefaultDropDown = Value; }
    bool NumberSelect() const { return FNumberSelect; }
    void SetNumberSelect(bool Value);
    // The characters typed in the open list are the box's, as Enter and
    // the function keys are there: they take the box's own key road as with
    // the list closed (a box whose handlers choose by typed keys), and what
    // the box leaves goes on to the list.
    bool ListKeysToBox() const { return FListKeysToBox; }
    void SetListKeysToBox(bool Value) { FListKeysToBox = Value; }
    bool NumberStart0() const { return FNumberStart0; }
    void SetNumberStart0(bool Value);
    bool NumberVisible() const { return FNumberVisible; }
    void SetNumberVisible(bool Value);
    int MaxLenMoji() const { return FMaxLenMoji; }
    void SetMaxLenMoji(int Value) { FMaxLenMoji = Value; }

    // Draws an item of the numbered list; nothing else draws it. It draws
    // on Canvas().
    TDrawItemEvent OnDrawItem;
    // The canvas an item of the numbered list is being drawn with; it has no
    // painter outside the drawing of an item.
    TCanvas* Canvas() const { return FCanvas; }
    // The text a numbered item is drawn with: the number right-aligned to
    // the widest number, a blank, the item text (the item text alone for the
    // edit part of the closed box unless NumberVisible).
    QString NumberedText(int Index, bool EditPart) const;
    virtual void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State, TCanvas* Canvas);

    void DoEnter() override;
    void DoExit() override;
    void Change() override;
    void Click() override;
    void DropDown() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    void KeyUp(Word& Key, TShiftState Shift) override;

protected:
    friend class TssComboNumberDelegate;
    // Canvas() made ready to draw an item with P: the box's font and a
    // fresh pen and brush, the reading order of the box.
    TCanvas* BeginItemCanvas(QPainter* P);
    void EndItemCanvas();

    void SelChange() override;
    void EditChange() override;
    void hidePopup() override;
    // After a close whose highlight was not the selection: a choice when
    // the highlighted item was applied since, else a cancel.
    void ListClosed(int Highlighted);
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

    // The paste into the edit part: cut to the byte limit.
    virtual void WMPaste();
    // The edit part's own roads of text (its context menu's paste, the
    // selection paste of the middle button) go through the byte limit;
    // text is not dropped onto it.
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    // The number keys (NumberSelect on), in the box and in its open list:
    // true when Key was a digit, then taken (Key 0).
    bool NumberKeyDown(Word& Key);
    // A key in the open list that does not choose by number (Event, a key
    // press): handled by the list, then the number bookkeeping of the
    // selection change it may have made. Always true (the key is taken).
    bool ListKeyNotChoosing(QEvent* Event);
    // Enter or a function key pressed in the open list (Event): routed as
    // a key of the box. True when the box or the form took it.
    bool ListKeyToBox(QKeyEvent* Event);
    // Moves the open list's highlight to the selected item.
    void HighlightSelection();
    // The number timer: the typed number is applied.
    virtual void NumberTimerTimer(TObject* Sender);
    // The pointer timer of the pointer guard.
    virtual void MouseTimerTimer(TObject* Sender);
    // Keeps the mouse pointer off the place where the list opens.
    void GuardPointer();
    // The number bookkeeping of a notification (every notification but the
    // cancel of the list).
    void NumberNotify();
    // Selects without Change, as the ItemIndex writer's third step.
    void SelectSilently(int I);
    // The index of a number (numbering from 0 or 1).
    int IndexOfNumber(int No) const { return FNumberStart0 ? No : No - 1; }
    int NumberOfIndex(int I) const { return FNumberStart0 ? I : I + 1; }
    void ResetEventCounts() { FOnChgEvtCnt = 0; FOnClkEvtCnt = 0; }
    bool IsActiveControl() const;
    void ApplyDroppedWidth();

    TTimer* FTimer = nullptr;
    TTimer* FTimerMouse = nullptr;
    TPoint FNowMousePoint;
    TPoint FToMousePoint;
    int FPreIdx = -1;
    TComboBoxStyle FOrgStyle = TComboBoxStyle::csDropDownList;
    int FSelectNo = 0;
    int FTimerSetNo = 0;
    bool FItemIndex_Ok = true;
    bool FInListKey = false; // a key is being handed to the open list
    bool FFirstEvent = true;
    bool FFirstClick = true;
    TRect FCombLst_TRect;
    bool FEditNumberVisible = false;
    bool FClear_csDropDown = false;
    int FOnChgEvtCnt = 0;
    int FOnClkEvtCnt = 0;
    bool FMouseWheel = false;
    int FSvItemIndex = -1;
    bool FBackColorChanging = false;

private:
    void GuardLineEdit();
    QPointer<QLineEdit> FGuardedEdit;
    bool FReadOnly = false;
    int FDropDownWidth = 0;
    bool FDefaultDropDown = false;
    bool FNumberSelect = false;
    bool FListKeysToBox = false;
    bool FNumberStart0 = true;
    bool FNumberVisible = false;
    int FMaxLenMoji = 0;
    TCanvas* FCanvas;
    QStyledItemDelegate* FNumberDelegate = nullptr;
    QStyledItemDelegate* FOrgDelegate = nullptr;
    void ApplyBackColor(bool Active);
};
