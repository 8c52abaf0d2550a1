#pragma once
// The combo box on QComboBox, with the events of the control model: the
// user's choice in the list runs the selection handling (Click, then
// OnSelect or, without one, OnChange), typing into the edit part runs
// Change. Writing ItemIndex or Text from code fires nothing.
#include "platform/vcl/Controls.h"

#include <QComboBox>
#include <QStringList>

enum class TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
constexpr TComboBoxStyle csDropDown = TComboBoxStyle::csDropDown;
constexpr TComboBoxStyle csSimple = TComboBoxStyle::csSimple;
constexpr TComboBoxStyle csDropDownList = TComboBoxStyle::csDropDownList;
constexpr TComboBoxStyle csOwnerDrawFixed = TComboBoxStyle::csOwnerDrawFixed;
constexpr TComboBoxStyle csOwnerDrawVariable = TComboBoxStyle::csOwnerDrawVariable;

class TComboBox : public TWinControlT<QComboBox> {
public:
    explicit TComboBox(TComponent* AOwner = nullptr, QWidget* parent = nullptr);

    // csDropDown and csSimple have an edit part (csSimple without the
    // drop-down button); the list styles and the owner-draw styles choose
    // from the list only.
    virtual TComboBoxStyle Style() const { return FStyle; }
    virtual void SetStyle(TComboBoxStyle Value);

    QStringList Items() const;
    void SetItems(const QStringList& Items);
    void AddItem(const QString& S);
    int ItemCount() const { return count(); }
    QString Item(int Index) const { return itemText(Index); }
    int IndexOf(const QString& S) const;

    // The selection; an index outside the items selects nothing.
    virtual int ItemIndex() const { return currentIndex(); }
    virtual void SetItemIndex(int Value);
    virtual QString Text() const { return currentText(); }
    virtual void SetText(const QString& Value);
    // Removes the items and the text.
    virtual void Clear();

    bool DroppedDown() const;
    void SetDroppedDown(bool Value);
    int DropDownCount() const { return maxVisibleItems(); }
    virtual void SetDropDownCount(int Value) { setMaxVisibleItems(Value); }
    int ItemHeight() const { return FItemHeight; }
    virtual void SetItemHeight(int Value);
    // The width of the dropped list; 0: the width of the box.
    int DroppedWidth() const { return FDroppedWidth; }
    void SetDroppedWidth(int Value) { FDroppedWidth = Value; }
    bool AutoComplete = true;

    // The edit part.
    bool EditReadOnly() const;
    void SetEditReadOnly(bool Value);
    int SelStart() const;
    void SetSelStart(int Value);
    int SelLength() const;
    void SetSelLength(int Value);
    QString SelText() const;
    void SelectAll();
    // Replaces the selection of the edit part, as typed (undoable).
    void ReplaceSel(const QString& S);

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

    virtual void Change();
    virtual void Select();
    virtual void DropDown();
    virtual void CloseUp();

protected:
    // The user chose an item in the list (or stepped to one with the arrow
    // keys): the text takes the item's, Click, then OnSelect or OnChange.
    virtual void SelChange();
    // The user changed the text of the edit part.
    virtual void EditChange();
    void showPopup() override;
    void hidePopup() override;
    void mousePressEvent(QMouseEvent* e) override;
    // A list that takes no typing has no entry colour: it shows the focus
    // with the mark of the controls without one.
    void paintEvent(QPaintEvent* e) override;

    TComboBoxStyle FStyle = TComboBoxStyle::csDropDown;

private:
    int FItemHeight = 0;
    int FDroppedWidth = 0;
    bool FInPopup = false;
    void ConnectEdit();
    // Places the edit part again after the drop-down button came or went.
    void LayOutEditPart();
};
