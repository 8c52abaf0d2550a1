#include "platform/vcl/StdCtrls.h"

#include "platform/vcl/Forms.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

// ---- TEdit ----

TEdit::TEdit(TComponent* AOwner, QWidget* parent) : TWinControlT<QLineEdit>(AOwner, parent)
{
    FColor = clWindow;
    ApplyFont();
    ApplyColor();
    QObject::connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
}

int TEdit::SelStart() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TEdit::Change()
{
    if (OnChange)
        OnChange(this);
}

void TEdit::focusInEvent(QFocusEvent* e)
{
    TWinControlT<QLineEdit>::focusInEvent(e);
    // Tabbing into a field selects its text; a click places the caret.
    if (AutoSelect && e->reason() != Qt::MouseFocusReason)
        selectAll();
}

// ---- TButton ----

TButton::TButton(TComponent* AOwner, QWidget* parent) : TWinControlT<QPushButton>(AOwner, parent)
{
    setAutoDefault(false);
    ApplyFont();
    QObject::connect(this, &QPushButton::clicked, this, [this] {
        // A click whose press was met by a refused exit of the field that
        // had the focus does not count: the user must first mend the field.
        if (FPressRefused) {
            FPressRefused = false;
            return;
        }
        Click();
    });
}

void TButton::mousePressEvent(QMouseEvent* e)
{
    FPressRefused = TFocusRules::Instance().LastDenied() == this;
    TWinControlT<QPushButton>::mousePressEvent(e);
}

void TButton::keyPressEvent(QKeyEvent* e)
{
    // Space clicks through Qt's own handling; Enter on a focused button
    // clicks it (through the form's dialog keys). A button takes no
    // characters: a letter typed on it is the accelerator of a button of
    // its form (Y for はい(&Y)), without Alt.
    RouteKeyPress(e, [this](QKeyEvent* k) {
        const bool plain = !(k->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier));
        if (plain && k->text().size() == 1 && k->text().at(0).isLetterOrNumber())
            if (TForm* f = ParentForm(); f && f->DialogChar(k->text().at(0).unicode()))
                return;
        QPushButton::keyPressEvent(k);
    });
}

void TButton::paintEvent(QPaintEvent* e)
{
    TWinControlT<QPushButton>::paintEvent(e);
    PaintFocusMarkIfFocused(this);
}

bool TButton::WantsKey(Word Key, TShiftState Shift) const
{
    return TWinControl::WantsKey(Key, Shift);
}

void TButton::Click()
{
    TWinControl::Click();
    if (ModalResult != mrNone)
        if (TForm* f = ParentForm())
            f->SetModalResult(ModalResult);
}

// ---- TCheckBox ----

TCheckBox::TCheckBox(TComponent* AOwner, QWidget* parent) : TWinControlT<QCheckBox>(AOwner, parent)
{
    ApplyFont();
    QObject::connect(this, &QCheckBox::clicked, this, [this] { Click(); });
}

void TCheckBox::paintEvent(QPaintEvent* e)
{
    TWinControlT<QCheckBox>::paintEvent(e);
    PaintFocusMarkIfFocused(this);
}

// ---- TLabel ----

TLabel::TLabel(TComponent* AOwner, QWidget* parent) : QLabel(parent), TComponent(AOwner)
{
    SetFont(FFont);
}

void TLabel::SetFont(const TFont& f)
{
    FFont = f;
    setFont(f.ToQFont());
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, ColorToQColor(f.Color));
    setPalette(pal);
}

void TLabel::SetColor(TColor c)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorToQColor(c));
    setPalette(pal);
    setAutoFillBackground(c != clNone);
}

void TLabel::SetAlignment(TAlignment a)
{
    Qt::Alignment h = Qt::AlignLeft;
    if (a == TAlignment::taRightJustify)
        h = Qt::AlignRight;
    else if (a == TAlignment::taCenter)
        h = Qt::AlignHCenter;
    setAlignment(h | Qt::AlignVCenter);
}

void TLabel::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    if (OnClick)
        OnClick(this);
    else if (FocusControl && FocusControl->CanFocus())
        FocusControl->SetFocus();
}
