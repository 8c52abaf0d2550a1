/*
 * Gives edit, mask-edit and memo controls a shared feel: a process-wide colour for the focused
 * field, a key that empties it, and an IME mode set on each focus. One template carries the
 * colour, clear-key and IME logic over two platform bases, while the memo repeats the IME part on
 * its own base. Entering a field saves its colour state and paints the focus colour, and leaving
 * puts the saved state back; a flag pairs the two calls. Colour changes end in one routine that
 * rebuilds the control's own style sheet. The rest defers up-down clicks and redirects the Paste
 * entry of a context menu.
 */
#include "controls/ssEditBase.h"

#include "platform/vcl/Forms.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTextDocument>
#include <algorithm>
#include <cstdlib>
#include <memory>

// ---- TssUIConfig ----

TssUIConfig::TssUIConfig() : FActiveEditBackColor(0)
{
    FActiveEditBackColor = GetDefaultActiveEditBackColor();
}

TssUIConfig* TssUIConfig::GetInstance()
{
    // Built on the first call and kept until the program ends; callers get a bare pointer and must
    // not delete it.
    static std::unique_ptr<TssUIConfig> instance(new TssUIConfig);
    return instance.get();
}

TColor TssUIConfig::GetActiveEditBackColor() const
{
    return FActiveEditBackColor;
}

void TssUIConfig::SetActiveEditBackColor(TColor Value)
{
    if (Value != FActiveEditBackColor)
        FActiveEditBackColor = Value;
}

bool ssFocusColorStandsOut(TColor Own)
{
    const QColor a = ColorToQColor(TssUIConfig::GetInstance()->ActiveEditBackColor());
    const QColor b = ColorToQColor(Own);
    // The largest difference of a single channel decides, not the sum. Pure white against the
    // default colour differs only in one channel, 0xFF - 0xAA = 85, which is enough; 23 in all
    // three channels is not.
    const int diff = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
    return diff >= 24;
}

TColor TssUIConfig::GetDefaultActiveEditBackColor() const
{
    return 0x00AAFFFF;
}

// ---- clear-key rules ----

bool ssIsFormPublishedProp(TComponent* AComponent, const char* PropName)
{
    auto* form = dynamic_cast<TForm*>(AComponent);
    if (!form)
        return false;
    // A property counts whether the form's class declares it or it was added at run time with
    // setProperty.
    return form->metaObject()->indexOfProperty(PropName) >= 0
        || form->dynamicPropertyNames().contains(QByteArray(PropName));
}

TShortCut ssOwnerClearKey(TComponent* AOwner)
{
    if (!ssIsFormPublishedProp(AOwner, "ClearKey"))
        return 0;
    // The cast cannot give null here, since the test above passes only for a form. A value that
    // does not convert to a number reads as 0, which means no clear key.
    return static_cast<TShortCut>(dynamic_cast<TForm*>(AOwner)->property("ClearKey").toInt() & 0xFFFF);
}

bool ssIsClearKey(TShortCut ClearKey, Word Key, TShiftState Shift)
{
    if (ClearKey == 0)
        return false;
    Word k = 0;
    TShiftState s;
    ShortCutToKey(ClearKey, k, s);
    // Mouse buttons held with the key do not count.
    TShiftState pressed;
    // Only these three modifiers are copied and the sets must then be equal: a clear key of
    // Ctrl+Delete does not fire on Ctrl+Shift+Delete.
    for (TShiftFlag f : {ssShift, ssCtrl, ssAlt})
        if (Shift.Contains(f))
            pressed << f;
    return k == Key && s == pressed;
}

// ---- TssEditBaseT ----

template <class B>
TssEditBaseT<B>::TssEditBaseT(TComponent* AOwner, QWidget* parent) : B(AOwner, parent)
{
    FParentClearKey = true;
    FClearKey = 0;
    if (IsFormPublishedProp(AOwner, "ClearKey"))
        FClearKey = ssOwnerClearKey(AOwner);
    FOrgStyleElements = FStyleElements;
    // Paint the colour the edit holds (clWindow) from the start, so that a
    // field looks the same before its first focus as after it.
    B::SetColor(this->Color());
}

template <class B>
bool TssEditBaseT<B>::IsFormPublishedProp(TComponent* AComponent, const char* PropName) const
{
    return AComponent && ssIsFormPublishedProp(AComponent, PropName);
}

template <class B>
void TssEditBaseT<B>::SetParentClearKey(bool Value)
{
    if (Value == FParentClearKey)
        return;
    FParentClearKey = Value;
    // Switching on copies the form's key at this moment, or 0 when the owner offers none;
    // switching off keeps the key held so far.
    if (Value)
        FClearKey = IsFormPublishedProp(this->Owner(), "ClearKey") ? ssOwnerClearKey(this->Owner()) : 0;
}

template <class B>
void TssEditBaseT<B>::SetClearKey(TShortCut Value)
{
    // Assigning the key already held leaves ParentClearKey as it is; only a different key detaches
    // the field from its form.
    if (Value == FClearKey)
        return;
    FClearKey = Value;
    FParentClearKey = false;
}

template <class B>
void TssEditBaseT<B>::ClearText()
{
    // Clearing the selection is what the platform's clear does; a read-only
    // field refuses it.
    if (this->isReadOnly())
        return;
    // Deleting a selection stays in the undo history of the line edit, which setting a new text
    // would discard.
    this->selectAll();
    this->del();
}

template <class B>
void TssEditBaseT<B>::KeyDown(Word& Key, TShiftState Shift)
{
    // The base runs first and takes Key by reference, so the test below sees the key as the base
    // left it.
    B::KeyDown(Key, Shift);
    if (FClearKey != 0 && ssIsClearKey(FClearKey, Key, Shift))
        ClearText();
}

template <class B>
void TssEditBaseT<B>::SetImeMode(TImeMode Value)
{
    // Without the focus the mode is only stored; focusInEvent applies it later.
    FImeMode = Value;
    if (this->hasFocus())
        ::SetImeMode(this, Value);
}

template <class B>
void TssEditBaseT<B>::focusInEvent(QFocusEvent* e)
{
    B::focusInEvent(e);
    // The platform gives a window that gets the focus its IME mode.
    ::SetImeMode(this, FImeMode);
}

template <class B>
void TssEditBaseT<B>::SetParentColor(bool Value)
{
    FParentColor = Value;
    if (!Value)
        return;
    TWinControl* p = this->Parent();
    TColor c = p ? p->Color() : clBtnFace;
    if (c == clDefault)
        c = clBtnFace;
    // The base setter is called directly because this class's own SetColor would clear the
    // FParentColor flag just set.
    B::SetColor(c);
    UpdateStyleElements();
}

template <class B>
void TssEditBaseT<B>::SetColor(TColor c)
{
    FParentColor = false;
    B::SetColor(c);
    UpdateStyleElements();
}

template <class B>
void TssEditBaseT<B>::SetStyleElements(TStyleElements Value)
{
    if (Value == FStyleElements)
        return;
    FStyleElements = Value;
    UpdateStyleElements();
}

template <class B>
void TssEditBaseT<B>::UpdateStyleElements()
{
    // Under a custom style (an application style sheet) the style paints
    // the client and the font over the control's own palette; a part taken
    // out of StyleElements is painted in the control's own colours by a
    // style sheet of the control's own, which wins over the application's.
    QString own;
    if (TStyleManager::IsCustomStyleActive()) {
        if (!FStyleElements.Contains(seClient))
            own += QStringLiteral("background-color: %1;").arg(ColorToQColor(this->Color()).name());
        if (!FStyleElements.Contains(seFont))
            own += QStringLiteral("color: %1;").arg(ColorToQColor(this->Font().Color).name());
    }
    // With no custom style the string is empty, which removes a sheet set earlier. The comparison
    // avoids restyling the widget when nothing changed.
    if (this->styleSheet() != own)
        this->setStyleSheet(own);
    this->update();
}

template <class B>
void TssEditBaseT<B>::ApplyFocusColor()
{
    // A second call while the focus colour is on must do nothing, or the focus colour would be
    // saved as the field's own.
    if (this->isReadOnly() || FBackColorChanging)
        return;
    // Saved before SetColor below, which clears FParentColor. A field that follows its parent
    // needs no saved colour, as RestoreColor asks the parent again.
    FOrgParentColor = FParentColor;
    if (!FOrgParentColor)
        FOrgColor = this->Color();
    SetColor(TssUIConfig::GetInstance()->ActiveEditBackColor());
    FBackColorChanging = true;
    if (TStyleManager::IsCustomStyleActive()) {
        FOrgStyleElements = FStyleElements;
        TStyleElements s = FStyleElements;
        // Takes font and client away from the style, so that UpdateStyleElements writes both
        // colours into the control's own sheet and the focus colour shows.
        s >> seFont >> seClient;
        SetStyleElements(s);
    }
}

template <class B>
void TssEditBaseT<B>::RestoreColor()
{
    if (!FBackColorChanging)
        return;
    if (TStyleManager::IsCustomStyleActive())
        SetStyleElements(FOrgStyleElements);
    FBackColorChanging = false;
    // With true this reads the parent's present colour, so a change made during the focus is
    // picked up; with false it only clears the flag, and the saved colour follows.
    SetParentColor(FOrgParentColor);
    if (!FOrgParentColor)
        SetColor(FOrgColor);
}

template <class B>
void TssEditBaseT<B>::paintEvent(QPaintEvent* e)
{
    B::paintEvent(e);
    if (this->hasFrame() || !this->hasFocus())
        return;
    // While the focus colour is on, Color() returns that colour, and comparing it with itself
    // would give 0 and draw the mark every time.
    TColor own = FBackColorChanging ? FOrgColor : this->Color();
    if (own == clDefault)
        own = clWindow;
    // The mark stands in where colour cannot show the focus: ApplyFocusColor skips read-only
    // fields, and a similar own colour hides the change.
    if (this->isReadOnly() || !ssFocusColorStandsOut(own))
        PaintFocusMarkIfFocused(this);
}

// The member bodies live in this source file, so a further base class needs its own instantiation
// here to link.
template class TssEditBaseT<TEdit>;
template class TssEditBaseT<TCustomMaskEdit>;

// ---- TssCustomEdit ----

TssCustomEdit::TssCustomEdit(TComponent* AOwner, QWidget* parent) : TssEditBaseT<TEdit>(AOwner, parent)
{
}

void TssCustomEdit::changeEvent(QEvent* e)
{
    TssEditBaseT<TEdit>::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        WMSetFont();
}

void TssCustomEdit::WMSetFont()
{
    const QMargins m = textMargins();
    if (m.left() != 0 || m.right() != 0)
        setTextMargins(0, m.top(), 0, m.bottom());
}

// ---- TssCustomMaskEdit ----

TssCustomMaskEdit::TssCustomMaskEdit(TComponent* AOwner, QWidget* parent)
    : TssEditBaseT<TCustomMaskEdit>(AOwner, parent)
{
}

namespace {

// Runs the platform's key handling with one of the form's key events
// detached, and attaches it again whatever happens.
template <class Fn>
void ssWithFormKeyEventDetached(TForm* form, TKeyEvent TWinControl::*event, Fn&& run)
{
    if (!form) {
        run();
        return;
    }
    TKeyEvent saved = std::move(form->*event);
    // A moved-from handler is not guaranteed to be empty, so it is cleared explicitly.
    form->*event = nullptr;
    try {
        run();
    } catch (...) {
        form->*event = std::move(saved);
        throw;
    }
    form->*event = std::move(saved);
}

} // namespace

void TssCustomMaskEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Left && CaretKeyState()) {
        // Only the form's handler is held back; the edit still processes the key in full.
        ssWithFormKeyEventDetached(ParentForm(), &TWinControl::OnKeyDown,
                                   [&] { TssEditBaseT<TCustomMaskEdit>::keyPressEvent(e); });
        return;
    }
    TssEditBaseT<TCustomMaskEdit>::keyPressEvent(e);
}

void TssCustomMaskEdit::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Left && CaretKeyState()) {
        ssWithFormKeyEventDetached(ParentForm(), &TWinControl::OnKeyUp,
                                   [&] { TssEditBaseT<TCustomMaskEdit>::keyReleaseEvent(e); });
        return;
    }
    TssEditBaseT<TCustomMaskEdit>::keyReleaseEvent(e);
}

// ---- TssCustomMemo ----

TssCustomMemo::TssCustomMemo(TComponent* AOwner, QWidget* parent) : TCustomMemo(AOwner, parent)
{
}

void TssCustomMemo::SetImeMode(TImeMode Value)
{
    FImeMode = Value;
    if (hasFocus())
        ::SetImeMode(this, Value);
}

void TssCustomMemo::focusInEvent(QFocusEvent* e)
{
    TCustomMemo::focusInEvent(e);
    ::SetImeMode(this, FImeMode);
}

void TssCustomMemo::FontChanged()
{
    if (LeftMargin() != 0 || RightMargin() != 0)
        SetMargins(0, 0);
    // Soft line breaks never show in the text here; repaint all of it.
    viewport()->update();
}

// ---- TssMaskEdit ----

TssMaskEdit::TssMaskEdit(TComponent* AOwner, QWidget* parent) : TssCustomMaskEdit(AOwner, parent)
{
}

void TssMaskEdit::DoEnter()
{
    // Before the entry event, so that OnEnter sees the focus colour.
    ApplyFocusColor();
    TssCustomMaskEdit::DoEnter();
}

void TssMaskEdit::DoExit()
{
    // Runs before the exit event, so OnExit already sees the field's own colour.
    RestoreColor();
    TssCustomMaskEdit::DoExit();
}

void TssMaskEdit::changeEvent(QEvent* e)
{
    TssCustomMaskEdit::changeEvent(e);
    if (e->type() == QEvent::ReadOnlyChange) {
        TForm* form = ParentForm();
        // Only the active control can be wearing the focus colour; any other field gets the right
        // one on its next entry.
        if (form && form->ActiveControl() == this) {
            if (isReadOnly())
                RestoreColor();
            else
                ApplyFocusColor();
        }
    }
}

// ---- TssUpDown ----

TssUpDown::TssUpDown(TComponent* AOwner, QWidget* parent) : TUpDown(AOwner, parent)
{
}

void TssUpDown::Click(TUDBtnType Button)
{
    // Armed by WMScroll: the first click is recorded instead of delivered, and disarming at once
    // lets a further click through.
    if (FClickDelay) {
        FClickDelay = false;
        FClickDelay_ClickOccured = true;
        FClickDelay_ClickedButton = Button;
        return;
    }
    TUpDown::Click(Button);
}

void TssUpDown::WMScroll(TUDBtnType Button, int NewPosition)
{
    if (Associate()) {
        TUpDown::WMScroll(Button, NewPosition);
        return;
    }
    FClickDelay = true;
    FClickDelay_ClickOccured = false;
    try {
        // A click raised inside this call is held until it returns, so the click handling runs
        // after the base has finished the scroll.
        TUpDown::WMScroll(Button, NewPosition);
        if (FClickDelay_ClickOccured) {
            // Both flags are reset before the click is delivered, so a handler that scrolls again
            // starts from a clean state.
            FClickDelay_ClickOccured = false;
            FClickDelay = false;
            TUpDown::Click(FClickDelay_ClickedButton);
        }
    } catch (...) {
        FClickDelay = false;
        FClickDelay_ClickOccured = false;
        throw;
    }
    // If the scroll raised no click, the delay is still armed here and would swallow the next one.
    FClickDelay = false;
    FClickDelay_ClickOccured = false;
}

QAction* ssStandardEditAction(QMenu* Menu, const char* Name, const char* Caption)
{
    if (!Menu)
        return nullptr;
    // Newer toolkits name the action; older ones only give it the text the
    // edit itself translated, followed by its key.
    const QString caption = QLineEdit::tr(Caption);
    // The text is compared up to the tab: "&Paste\tCtrl+V" gives "&Paste", with the ampersand kept
    // on both sides.
    for (QAction* a : Menu->actions())
        if (a->objectName() == QLatin1String(Name) || a->text().section(QLatin1Char('\t'), 0, 0) == caption)
            return a;
    return nullptr;
}

QAction* ssStandardPasteAction(QMenu* Menu) { return ssStandardEditAction(Menu, "edit-paste", "&Paste"); }

bool ssRouteStandardPaste(QMenu* Menu, QObject* Edit, QObject* Context, std::function<void()> Paste)
{
    QAction* a = ssStandardPasteAction(Menu);
    if (!a)
        return false;
    // Without this the edit's own paste would run as well. It must come before the connect, which
    // it would undo if Context and Edit are the same object.
    QObject::disconnect(a, &QAction::triggered, Edit, nullptr);
    QObject::connect(a, &QAction::triggered, Context, [Paste] { Paste(); });
    return true;
}
