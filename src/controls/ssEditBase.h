#pragma once
// The layers every entry field stands on: the one settings object of the
// control set (the focus colour), the base edits with the clear key, the
// base memo without text margins, the mask edit with the focus colour and
// the up-down whose click comes after its position moved.
//
// Clear key: a key combination that empties the field. It follows the owner
// form's published property "ClearKey" (a Qt property of the form, static or
// dynamic) until the field is given a key of its own.
#include "platform/vcl/Imm.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Themes.h"
#include "platform/vcl/UpDown.h"

#include <functional>

class QAction;
class QMenu;

// ---- the settings object ----

class TssUIConfig : public TObject {
public:
    // The instance, created on the first call and freed at program end.
    static TssUIConfig* GetInstance();

    virtual TColor GetActiveEditBackColor() const;
    virtual void SetActiveEditBackColor(TColor Value);
    // Light yellow, $00AAFFFF.
    virtual TColor GetDefaultActiveEditBackColor() const;

    TColor ActiveEditBackColor() const { return GetActiveEditBackColor(); }
    TColor DefaultActiveEditBackColor() const { return GetDefaultActiveEditBackColor(); }

protected:
    TssUIConfig();

private:
    TColor FActiveEditBackColor;
};

// Whether the focus colour stands out clearly from a control's own colour:
// when it does not (the window's white, the colour every login starts with
// unless the user chose one), a box whose entry part alone takes it frames
// itself while it has the focus, as the controls without an entry colour do.
bool ssFocusColorStandsOut(TColor Own);

// ---- clear-key rules, shared with the other controls that carry a key ----

// True when the component is a form with a published property of that name.
bool ssIsFormPublishedProp(TComponent* AComponent, const char* PropName);
// The owner form's "ClearKey", or 0 when the owner has none.
TShortCut ssOwnerClearKey(TComponent* AOwner);
// True when the key with its shift state is the clear key (0 is none).
bool ssIsClearKey(TShortCut ClearKey, Word Key, TShiftState Shift);
// An action of a line edit's standard context menu by its name
// ("edit-cut") and the edit's own caption ("Cu&t"), nullptr when it has none.
QAction* ssStandardEditAction(QMenu* Menu, const char* Name, const char* Caption);
// The "Paste" of a line edit's standard context menu, nullptr when it has
// none.
QAction* ssStandardPasteAction(QMenu* Menu);
// The "Paste" of the standard context menu of the line edit Edit runs Paste
// instead of the edit's own paste (Context ends the connection); answers
// whether the menu had one.
bool ssRouteStandardPaste(QMenu* Menu, QObject* Edit, QObject* Context, std::function<void()> Paste);

// ---- the base edits ----

// What the two base edits add to their platform edit: the clear key, the
// platform's ParentColor and StyleElements, and the focus-colour state that
// the published edits (TssEdit, TssMaskEdit) use.
template <class TBaseEdit>
class TssEditBaseT : public TBaseEdit {
public:
    explicit TssEditBaseT(TComponent* AOwner = nullptr, QWidget* parent = nullptr);

    virtual bool IsFormPublishedProp(TComponent* AComponent, const char* PropName) const;
    virtual void SetParentClearKey(bool Value);
    virtual void SetClearKey(TShortCut Value);
    virtual bool IsParentClearKeyStored() const { return !FParentClearKey; }
    virtual bool IsClearKeyStored() const { return !FParentClearKey; }
    // Selects all and clears the selection, so that the change event follows.
    virtual void ClearText();

    bool ParentClearKey() const { return FParentClearKey; }
    TShortCut ClearKey() const { return FClearKey; }

    // The colour follows the parent control's while ParentColor is set;
    // setting Color clears it.
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool Value);
    void SetColor(TColor c) override;
    // The parts of the control that a custom style paints.
    TStyleElements StyleElements() const { return FStyleElements; }
    void SetStyleElements(TStyleElements Value);

    // The IME mode the field asks for; applied whenever it gets the focus.
    TImeMode ImeMode() const { return FImeMode; }
    void SetImeMode(TImeMode Value);
    QString ImeName;

    void KeyDown(Word& Key, TShiftState Shift) override;

protected:
    void focusInEvent(QFocusEvent* e) override;
    // A box without a frame of its own (a grid's cell editor, a cell of a
    // slip's grid) whose focus colour does not stand out, or that takes
    // none (read-only), frames itself while it has the focus.
    void paintEvent(QPaintEvent* e) override;

    bool FParentClearKey = true;
    TShortCut FClearKey = 0;

    // The focus colour (for the published edits): the field takes
    // TssUIConfig's ActiveEditBackColor while it has the focus and is not
    // read-only, and gets its own colour back afterwards.
    void ApplyFocusColor();
    void RestoreColor();
    bool BackColorChanging() const { return FBackColorChanging; }
    // Brings the look in line with StyleElements under a custom style.
    virtual void UpdateStyleElements();

private:
    TImeMode FImeMode = TImeMode::imDontCare;
    bool FParentColor = false;
    TStyleElements FStyleElements = TStyleElements::All();
    bool FBackColorChanging = false;
    bool FOrgParentColor = false;
    TColor FOrgColor = clWindow;
    TStyleElements FOrgStyleElements = TStyleElements::All();
};

class TssCustomEdit : public TssEditBaseT<TEdit> {
public:
    explicit TssCustomEdit(TComponent* AOwner = nullptr, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* e) override;
    // A new font: no text margins on either side.
    virtual void WMSetFont();
};

class TssCustomMaskEdit : public TssEditBaseT<TCustomMaskEdit> {
public:
    explicit TssCustomMaskEdit(TComponent* AOwner = nullptr, QWidget* parent = nullptr);

protected:
    // The Left key that the mask edit sends itself to place its caret is no
    // key of the user's: the form's key handlers do not see it.
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
};

class TssCustomMemo : public TCustomMemo {
public:
    explicit TssCustomMemo(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    // The IME mode the memo takes each time it gets the focus, as the
    // edits do.
    TImeMode ImeMode() const { return FImeMode; }
    void SetImeMode(TImeMode Value);

protected:
    // Margins back to zero after the platform set its own, then a repaint.
    void FontChanged() override;
    void focusInEvent(QFocusEvent* e) override;

private:
    TImeMode FImeMode = TImeMode::imDontCare;
};

// The published mask edit, with the focus colour.
class TssMaskEdit : public TssCustomMaskEdit {
    Q_OBJECT
    Q_PROPERTY(bool ParentClearKey READ ParentClearKey WRITE SetParentClearKey)
    Q_PROPERTY(int ClearKey READ ClearKeyValue WRITE SetClearKeyValue)
public:
    explicit TssMaskEdit(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    void DoEnter() override;
    void DoExit() override;

private:
    int ClearKeyValue() const { return ClearKey(); }
    void SetClearKeyValue(int v) { SetClearKey(static_cast<TShortCut>(v)); }

protected:
    void changeEvent(QEvent* e) override;
};

extern template class TssEditBaseT<TEdit>;
extern template class TssEditBaseT<TCustomMaskEdit>;

// The up-down whose click fires after the position moved: with no
// associated control, a click that the platform fires inside its scroll
// notification is held back and fired once the new position is stored.
class TssUpDown : public TUpDown {
public:
    explicit TssUpDown(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    using TUpDown::Click;
    void Click(TUDBtnType Button) override;

protected:
    void WMScroll(TUDBtnType Button, int NewPosition) override;

private:
    bool FClickDelay = false;
    bool FClickDelay_ClickOccured = false;
    TUDBtnType FClickDelay_ClickedButton = TUDBtnType::btNext;
};
