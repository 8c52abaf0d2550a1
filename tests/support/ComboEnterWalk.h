#pragma once
// Enter through the editable combos of a screen, as a keyboard user goes:
// each editable combo shown and enabled (not the era box of a date) is
// entered and left by Enter three ways: as it stands, with a text typed
// into it, and after an item picked from its list with Down and Enter.
// Each time the Enter that leaves it must take the focus to a control
// outside it.
#include "controls/ssInputDate.h"
#include "platform/vcl/ComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QSet>
#include <QComboBox>
#include <QString>
#include <QTest>
#include <functional>
#include <vector>

struct ComboEnterStep {
    QString Combo; // the control's name
    QString Way;   // how it was left
    QString Stuck; // empty when Enter left it; else where the focus stayed
};

inline QString ComboEnterName(const QWidget* W)
{
    if (!W)
        return QStringLiteral("(none)");
    if (const auto* c = dynamic_cast<const TComponent*>(W); c && !c->Name().isEmpty())
        return c->Name();
    if (!W->objectName().isEmpty())
        return W->objectName();
    return QString::fromLatin1(W->metaObject()->className());
}

// Makes Window the active one again (a window a step opened and closed may
// have left none active): the focus moves only in the active window.
inline void ActivateForWalk(QWidget* Window)
{
    if (!Window || !Window->isVisible() || Window->isActiveWindow())
        return;
    Window->activateWindow();
    QApplication::setActiveWindow(Window);
    (void)QTest::qWaitForWindowActive(Window, 500);
    QApplication::processEvents();
}

// The editable combos of Window (or of Within) that a user can reach now.
inline std::vector<TComboBox*> ReachableEditableCombos(QWidget* Window, QWidget* Within = nullptr)
{
    std::vector<TComboBox*> combos;
    for (QWidget* w : (Within ? Within : Window)->findChildren<QWidget*>()) {
        auto* c = dynamic_cast<TComboBox*>(w);
        if (!c || !c->isEditable() || !c->isVisible() || !c->isEnabled() || c->window() != Window ||
            !(c->focusPolicy() & Qt::TabFocus) || c->EditReadOnly())
            continue;
        // A date's era box goes with its date (the dates' own walk).
        bool inDate = false;
        for (QWidget* p = c->parentWidget(); p && p != Window; p = p->parentWidget())
            if (dynamic_cast<TssCustomInputDate*>(p))
                inDate = true;
        if (!inDate)
            combos.push_back(c);
    }
    return combos;
}

// Walks one combo the three ways. Again brings it back into view before
// each way (an Enter on the last field of a page turns the page).
inline std::vector<ComboEnterStep> WalkEnterThroughCombo(TComboBox* Combo, const QString& Typed = QStringLiteral("ab"),
                                                         const std::function<void()>& Again = {})
{
    std::vector<ComboEnterStep> steps;
    // An Enter may close the screen (one that ends its entry): the walk
    // ends there.
    const QPointer<TComboBox> alive(Combo);
    auto leave = [&](const char* Way, const std::function<void()>& Before) {
        if (alive && Again) {
            Again();
            QApplication::processEvents();
        }
        if (!alive || !alive->isVisible() || !alive->isEnabled())
            return;
        ComboEnterStep st;
        st.Combo = ComboEnterName(Combo);
        st.Way = QString::fromLatin1(Way);
        // Twice at most: the exit of the control before may send the focus
        // on (as after an Enter) instead of letting it go where it is put.
        QWidget* now = nullptr;
        for (int i = 0; i < 2 && now != Combo && !Combo->isAncestorOf(now); ++i) {
            ActivateForWalk(Combo->window());
            Combo->SetFocus();
            QApplication::processEvents();
            now = QApplication::focusWidget();
        }
        if (now != Combo && !Combo->isAncestorOf(now)) {
                st.Stuck = QStringLiteral("not entered, focus on %1").arg(ComboEnterName(now));
            steps.push_back(st);
            return;
        }
        Before();
        QApplication::processEvents();
        if (!alive)
            return;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        if (!alive) {
            // Enter ended the screen: it left the combo.
            steps.push_back(st);
            return;
        }
        QWidget* after = QApplication::focusWidget();
        if (!after || after == Combo || Combo->isAncestorOf(after))
            st.Stuck = QStringLiteral("Enter stays on %1").arg(ComboEnterName(after));
        steps.push_back(st);
    };
    leave("as it stands", [] {});
    leave("typed", [&] {
        if (!Combo->lineEdit())
            return;
        Combo->lineEdit()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), Typed);
    });
    if (alive && Combo->count() > 0)
        leave("picked with Down and Enter", [&] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QApplication::processEvents();
            QWidget* list = Combo->view() && Combo->view()->isVisible() ? static_cast<QWidget*>(Combo->view()) : nullptr;
            if (list) {
                QTest::keyClick(list, Qt::Key_Down);
                QTest::keyClick(list, Qt::Key_Return);
            }
            QApplication::processEvents();
        });
    return steps;
}

// Walks every reachable editable combo of Window (or of Within). Typed
// gives the text typed into a combo that takes only some texts (a rate);
// Again brings Within back into view before each way; Walked, when given,
// holds the combos walked before: those are left out, the others added.
inline std::vector<ComboEnterStep> WalkEnterThroughCombos(QWidget* Window, QWidget* Within = nullptr,
                                                          const std::function<QString(TComboBox*)>& Typed = {},
                                                          const std::function<void()>& Again = {},
                                                          QSet<const QObject*>* Walked = nullptr)
{
    std::vector<ComboEnterStep> steps;
    std::vector<QPointer<TComboBox>> combos;
    for (TComboBox* c : ReachableEditableCombos(Window, Within)) {
        if (Walked) {
            if (Walked->contains(c))
                continue;
            Walked->insert(c);
        }
        combos.emplace_back(c);
    }
    for (const QPointer<TComboBox>& c : combos)
        if (c)
            for (const ComboEnterStep& st :
                 WalkEnterThroughCombo(c, Typed && !Typed(c).isEmpty() ? Typed(c) : QStringLiteral("ab"), Again))
                steps.push_back(st);
    return steps;
}
