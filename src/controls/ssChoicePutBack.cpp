/*
 * Remembers what a choice control holds and returns a function that writes it back later.
 * ChoicePutBack tries combo box, check box and radio button in turn and captures the state by
 * value. The captured QPointers turn null when a widget is destroyed, so a later put-back skips
 * that widget.
 */
#include "controls/ssChoicePutBack.h"

#include "platform/vcl/ComboBox.h"
#include "platform/vcl/StdCtrls.h"

#include <QPointer>
#include <QRadioButton>

namespace {

QList<QRadioButton*> GroupOf(QRadioButton* Button)
{
    QList<QRadioButton*> group;
    // A button that is not auto-exclusive, or has no parent to search, forms a group of its own.
    if (!Button->autoExclusive() || !Button->parentWidget())
        return {Button};
    for (QRadioButton* b : Button->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (b->autoExclusive())
            group << b;
    return group;
}

} // namespace

bool InOneRadioGroup(const QWidget* A, const QWidget* B)
{
    auto* a = qobject_cast<const QRadioButton*>(A);
    auto* b = qobject_cast<const QRadioButton*>(B);
    // The same button twice is no pair, hence a != b; otherwise this is the membership rule of
    // GroupOf.
    return a && b && a != b && a->autoExclusive() && b->autoExclusive() && a->parentWidget() == b->parentWidget();
}

std::function<void()> ChoicePutBack(QWidget* Control)
{
    if (auto* c = dynamic_cast<TComboBox*>(Control))
        return [c = QPointer<TComboBox>(c), i = c->ItemIndex(), t = c->Text()] {
            if (!c)
                return;
            c->SetItemIndex(i);
            c->SetText(t);
        };
    if (auto* b = dynamic_cast<TCheckBox*>(Control))
        return [b = QPointer<TCheckBox>(b), on = b->Checked()] {
            if (b)
                b->SetChecked(on);
        };
    if (auto* r = qobject_cast<QRadioButton*>(Control)) {
        QList<QPointer<QRadioButton>> group;
        QPointer<QRadioButton> chosen;
        for (QRadioButton* b : GroupOf(r)) {
            group << b;
            if (b->isChecked())
                chosen = b;
        }
        return [group, chosen] {
            if (chosen) {
                // Checking the remembered button is enough, since Qt unchecks the others of an
                // exclusive group.
                chosen->setChecked(true);
                return;
            }
            // None was chosen: an exclusive group only lets go of its
            // choice while it is not exclusive.
            for (const QPointer<QRadioButton>& b : group)
                if (b && b->isChecked()) {
                    // The flag is kept and restored, so the group is exclusive again once the
                    // button is cleared.
                    const bool exclusive = b->autoExclusive();
                    b->setAutoExclusive(false);
                    b->setChecked(false);
                    b->setAutoExclusive(exclusive);
                }
        };
    }
    return {};
}
