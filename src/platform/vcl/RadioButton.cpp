#include "platform/vcl/RadioButton.h"

#include "platform/vcl/Keys.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <memory>
#include <utility>

namespace {

// The radio button that a Tab or Backtab step has just left, and the
// widget the step went to: a step from a button onto another of its group
// goes on out of the group.
struct TRadioStep {
    QPointer<QRadioButton> Left;
    QPointer<QWidget> To;
    // The focus left it by a Tab or Backtab step.
    bool Stepped = false;
    // While a button hands the focus on, the step is its own, not one
    // inside the group.
    bool Handing = false;
};

TRadioStep& Step()
{
    static TRadioStep step;
    return step;
}

bool SameGroup(const QRadioButton* A, const QRadioButton* B)
{
    return A && B && A != B && A->autoExclusive() && B->autoExclusive() && A->parentWidget() == B->parentWidget();
}

// A Tab or Backtab step, or the forms' Enter and F1 that step as they do:
// the arrows move within a group with the same reasons, and stay there.
bool IsStep(Qt::FocusReason Why)
{
    if (Why != Qt::TabFocusReason && Why != Qt::BacktabFocusReason)
        return false;
    const Word key = TWinControl::KeyBeingRouted();
    return key != VK_LEFT && key != VK_RIGHT && key != VK_UP && key != VK_DOWN;
}

bool TakesStep(const QWidget* W, const QWidget* Window)
{
    return W->isEnabled() && W->isVisibleTo(Window) && (W->focusPolicy() & Qt::TabFocus) && !W->focusProxy();
}

// The checked button of a group takes the focus whether or not it is the
// group's stop in the tab chain (the toolkit moves that stop onto the
// button that last had the focus).
bool TakesEntry(const QWidget* W, const QWidget* Window)
{
    return W->isEnabled() && W->isVisibleTo(Window) && W->focusPolicy() != Qt::NoFocus && !W->focusProxy();
}

} // namespace

TRadioButton::TRadioButton(TComponent* AOwner, QWidget* parent) : TWinControlT<QRadioButton>(AOwner, parent)
{
    ApplyFont();
    QObject::connect(this, &QAbstractButton::clicked, this, [this] { Click(); });
    QObject::connect(this, &QAbstractButton::toggled, this, [this](bool On) {
        if (On)
            KeepTheGroupsApart();
    });
}

// The toolkit counts every exclusive button below the parent as one group,
// also those of a container inside it: checking a button may then uncheck
// a button of the inner group in place of its own sibling, and a click on
// the chosen button unchecks it where an inner button is checked. The
// buttons of one parent are one group, as on the forms.
void TRadioButton::NoteInnerChoices()
{
    FInnerChecked.clear();
    if (!autoExclusive() || !parentWidget())
        return;
    for (QRadioButton* b : parentWidget()->findChildren<QRadioButton*>())
        if (b->parentWidget() != parentWidget() && b->isChecked())
            FInnerChecked << b;
}

void TRadioButton::KeepTheGroupsApart()
{
    const QList<QPointer<QRadioButton>> inner = std::exchange(FInnerChecked, {});
    if (!autoExclusive() || !parentWidget())
        return;
    for (const QPointer<QRadioButton>& b : inner)
        if (b && !b->isChecked())
            b->setChecked(true);
    for (QRadioButton* b : parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (SameGroup(this, b) && b->isChecked())
            b->setChecked(false);
}

void TRadioButton::checkStateSet()
{
    // Called with the new state set, before the toolkit unchecks the rest.
    if (isChecked())
        NoteInnerChoices();
    TWinControlT<QRadioButton>::checkStateSet();
}

void TRadioButton::nextCheckState()
{
    // A click or Space on the chosen button of a group leaves it chosen.
    if (isChecked() && autoExclusive())
        return;
    NoteInnerChoices();
    TWinControlT<QRadioButton>::nextCheckState();
}

void TRadioButton::paintEvent(QPaintEvent* e)
{
    TWinControlT<QRadioButton>::paintEvent(e);
    PaintFocusMarkIfFocused(this);
}

void TRadioButton::focusOutEvent(QFocusEvent* e)
{
    const Qt::FocusReason why = e->reason();
    TRadioStep& step = Step();
    // The focus widget is already the one the focus goes to: a button of
    // the same group that takes it knows it came from inside.
    step.Left = step.Handing ? nullptr : this;
    step.To = step.Handing ? nullptr : QApplication::focusWidget();
    step.Stepped = !step.Handing && IsStep(why);
    TWinControlT<QRadioButton>::focusOutEvent(e);
}

void TRadioButton::focusInEvent(QFocusEvent* e)
{
    const Qt::FocusReason why = e->reason();
    TRadioStep& step = Step();
    QRadioButton* left = step.To == this ? step.Left.data() : nullptr;
    const bool leftStepped = left && step.Stepped;
    step.Left = nullptr;
    step.To = nullptr;
    step.Stepped = false;
    const bool stepped = IsStep(why);
    // A click, an arrow within the group: the button is where the user put
    // the focus.
    const bool placed = why == Qt::MouseFocusReason || (!stepped && (why == Qt::TabFocusReason || why == Qt::BacktabFocusReason));
    QWidget* to = nullptr;
    if (!placed && !step.Handing && autoExclusive() && parentWidget()) {
        QWidget* window = this->window();
        if (SameGroup(this, left)) {
            // Stepped on from inside the group: on to the first control
            // past the group in the step's direction. Moved by the screen
            // from one of its buttons to another: it stays.
            const bool forward = why == Qt::TabFocusReason;
            if (stepped && leftStepped)
                for (QWidget* w = forward ? nextInFocusChain() : previousInFocusChain(); w && w != this && w != left;
                     w = forward ? w->nextInFocusChain() : w->previousInFocusChain())
                    if (!SameGroup(this, qobject_cast<QRadioButton*>(w)) && window->isAncestorOf(w) &&
                        TakesStep(w, window)) {
                        to = w;
                        break;
                    }
        } else if (!isChecked()) {
            for (QRadioButton* b : parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
                if (SameGroup(this, b) && b->isChecked() && TakesEntry(b, window)) {
                    to = b;
                    break;
                }
        }
    }
    if (to) {
        step.Handing = true;
        to->setFocus(why);
        step.Handing = false;
        return;
    }
    TWinControlT<QRadioButton>::focusInEvent(e);
}

void TRadioButton::OnChosen(QObject* Context, std::function<void()> Fn)
{
    // The press comes before the toolkit checks the button, so it tells
    // whether the click that follows changes the choice.
    auto wasChosen = std::make_shared<bool>(false);
    QObject::connect(this, &QAbstractButton::pressed, Context, [this, wasChosen] { *wasChosen = isChecked(); });
    QObject::connect(this, &QAbstractButton::clicked, Context, [wasChosen, Fn = std::move(Fn)] {
        if (!*wasChosen)
            Fn();
    });
}
