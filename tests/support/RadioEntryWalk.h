#pragma once
// Into the radio groups of a screen, as a keyboard user comes: each group
// shown and enabled is given a checked button other than its first, then
// entered every way the focus comes into a group from outside it: Tab from
// the control before it, Backtab from the one after it, the screen's Enter
// from before and its F1 from after, a screen's own move onto another of
// its buttons, the window coming back with the focus on one. Whenever the
// focus lands in the group it must be on the checked button; the next
// Enter must not take it to another button of the group.
#include "support/ComboEnterWalk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <algorithm>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <vector>

struct RadioEntryStep {
    QString Group; // the names of its buttons
    QString Way;   // how it was entered
    QString Wrong; // empty when right; else where the focus is
};

inline bool RadioEntryTakesFocus(const QWidget* W, const QWidget* Window)
{
    return W && W->isEnabled() && W->isVisibleTo(Window) && (W->focusPolicy() & Qt::TabFocus) && !W->focusProxy() &&
           W->window() == Window;
}

// The radio groups of Window (or of Within) a user can reach now: the
// auto-exclusive buttons of one parent, at least two of them.
inline std::vector<std::vector<QRadioButton*>> ReachableRadioGroups(QWidget* Window, QWidget* Within = nullptr)
{
    std::vector<std::vector<QRadioButton*>> groups;
    QList<QWidget*> parents;
    for (QRadioButton* b : (Within ? Within : Window)->findChildren<QRadioButton*>())
        if (b->autoExclusive() && b->parentWidget() && !parents.contains(b->parentWidget()))
            parents << b->parentWidget();
    for (QWidget* p : parents) {
        std::vector<QRadioButton*> group;
        for (QRadioButton* b : p->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (b->autoExclusive() && b->isVisible() && b->isEnabled() && b->window() == Window &&
                b->focusPolicy() != Qt::NoFocus)
                group.push_back(b);
        if (group.size() >= 2)
            groups.push_back(group);
    }
    return groups;
}

// Walks one group; Checked is the button it is entered on (checked first
// by a click, as the user would).
inline std::vector<RadioEntryStep> WalkEntryIntoRadioGroup(const std::vector<QRadioButton*>& Group,
                                                           QRadioButton* Checked)
{
    std::vector<RadioEntryStep> steps;
    QWidget* window = Checked->window();
    // A step may close the screen (an Enter that ends its entry): the walk
    // ends there.
    const QPointer<QWidget> alive(Checked);
    const QPointer<QWidget> otherAlive(Group.front() != Checked ? Group.front() : Group.back());
    auto gone = [&] { return !alive || !otherAlive || !alive->isVisible(); };
    auto inGroup = [&](const QWidget* W) {
        return std::find(Group.begin(), Group.end(), qobject_cast<const QRadioButton*>(W)) != Group.end();
    };
    QString groupName;
    for (QRadioButton* b : Group)
        groupName += (groupName.isEmpty() ? QString() : QStringLiteral("/")) + ComboEnterName(b);
    // The choice first: it may enable the controls around the group.
    if (!Checked->isChecked()) {
        Checked->click();
        QApplication::processEvents();
        if (gone())
            return steps;
    }
    // The controls before and after the group in the focus chain.
    QPointer<QWidget> before;
    QPointer<QWidget> after;
    QWidget* first = Group.front();
    for (QWidget* w = first->previousInFocusChain(); w && w != first; w = w->previousInFocusChain())
        if (!inGroup(w) && RadioEntryTakesFocus(w, window)) {
            before = w;
            break;
        }
    for (QWidget* w = Group.back()->nextInFocusChain(); w && w != Group.back(); w = w->nextInFocusChain())
        if (!inGroup(w) && RadioEntryTakesFocus(w, window)) {
            after = w;
            break;
        }
    // A button's Enter is its press, not a step.
    auto presses = [](const QWidget* W) {
        return qobject_cast<const QPushButton*>(W) || qobject_cast<const QToolButton*>(W);
    };
    auto look = [&](const char* Way, const std::function<void()>& Enter) {
        if (gone() || !Checked->isEnabled())
            return;
        if (!Checked->isChecked()) {
            Checked->click();
            QApplication::processEvents();
        }
        RadioEntryStep st;
        st.Group = groupName;
        st.Way = QString::fromLatin1(Way);
        ActivateForWalk(window);
        Enter();
        QApplication::processEvents();
        if (gone())
            return;
        // The button checked now (the screen may have refused the click).
        QRadioButton* checked = nullptr;
        for (QRadioButton* b : Group)
            if (b->isChecked())
                checked = b;
        QWidget* now = QApplication::focusWidget();
        if (inGroup(now) && checked && now != checked)
            st.Wrong = QStringLiteral("entered on %1, %2 is checked").arg(ComboEnterName(now), ComboEnterName(checked));
        steps.push_back(st);
    };
    auto from = [&](QWidget* W, Qt::Key Key) {
        const QPointer<QWidget> w(W);
        return [w, Key] {
            if (!w || !w->isVisible() || !w->isEnabled())
                return;
            w->setFocus();
            QApplication::processEvents();
            if (QWidget* f = QApplication::focusWidget())
                QTest::keyClick(f, Key);
        };
    };
    if (before) {
        look("Tab from the control before it", from(before, Qt::Key_Tab));
        if (!presses(before))
            look("Enter from the control before it", from(before, Qt::Key_Return));
    }
    if (after) {
        look("Backtab from the control after it", from(after, Qt::Key_Backtab));
        look("F1 from the control after it", from(after, Qt::Key_F1));
    }
    const QPointer<QWidget> away(before ? before : after);
    // From outside the group only: a move between its own buttons stays.
    auto moveIn = [&](Qt::FocusReason Why) {
        return [&, Why] {
            if (!away)
                return;
            away->setFocus();
            QApplication::processEvents();
            if (otherAlive && !inGroup(QApplication::focusWidget()))
                otherAlive->setFocus(Why);
        };
    };
    if (away) {
        look("the screen's move onto another of its buttons", moveIn(Qt::OtherFocusReason));
        look("the window coming back onto another of its buttons", moveIn(Qt::ActiveWindowFocusReason));
    }
    // The next Enter leaves the group (or stays where it is).
    {
        RadioEntryStep st;
        st.Group = groupName;
        st.Way = QStringLiteral("Enter on the checked button");
        if (!gone() && Checked->isEnabled()) {
            ActivateForWalk(window);
            Checked->setFocus();
            QApplication::processEvents();
            if (QApplication::focusWidget() == Checked) {
                QTest::keyClick(Checked, Qt::Key_Return);
                QApplication::processEvents();
                QWidget* now = QApplication::focusWidget();
                if (inGroup(now) && now != Checked)
                    st.Wrong = QStringLiteral("Enter goes on to %1 in the group").arg(ComboEnterName(now));
            }
        }
        steps.push_back(st);
    }
    return steps;
}

// Walks every reachable radio group of Window (or of Within), each entered
// on its last button and again on its first, and gives each group back the
// button it had.
// Walked, when given, holds the groups walked before (by their first
// button): those are left out, the others added.
inline std::vector<RadioEntryStep> WalkEntryIntoRadioGroups(QWidget* Window, QWidget* Within = nullptr,
                                                            QSet<const QObject*>* Walked = nullptr)
{
    std::vector<RadioEntryStep> steps;
    const QPointer<QWidget> window(Window);
    for (const std::vector<QRadioButton*>& group : ReachableRadioGroups(Window, Within)) {
        if (!window || !window->isVisible())
            break;
        if (Walked) {
            if (Walked->contains(group.front()))
                continue;
            Walked->insert(group.front());
        }
        std::vector<QPointer<QRadioButton>> buttons(group.begin(), group.end());
        auto alive = [&] {
            return std::all_of(buttons.begin(), buttons.end(), [](const QPointer<QRadioButton>& b) { return !b.isNull(); });
        };
        if (!alive())
            continue;
        QPointer<QRadioButton> was;
        for (QRadioButton* b : group)
            if (b->isChecked())
                was = b;
        for (int end = 0; end < 2 && alive(); ++end)
            for (const RadioEntryStep& st : WalkEntryIntoRadioGroup(group, end == 0 ? group.back() : group.front()))
                steps.push_back(st);
        if (was && !was->isChecked() && was->isVisible() && was->isEnabled()) {
            was->click();
            QApplication::processEvents();
        }
    }
    return steps;
}
