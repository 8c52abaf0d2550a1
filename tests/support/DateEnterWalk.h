#pragma once
// Enter through the dates of a screen, as a keyboard user goes: each date
// shown and enabled is entered (on the part it starts with), every Enter
// takes one part on, and the Enter on the last part leaves the date for a control
// outside it. Whatever the date holds (a stored date, today's, nothing) it
// is walked as it stands.
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <vector>

struct DateEnterStep {
    QString Date;     // the control's name (or its hint)
    QString Stuck;    // empty when the walk went through; else where it stopped
    QString LeftFor;  // the control the last Enter reached
};

// The dates of Window (or of Within) that a user can reach now.
inline std::vector<TssCustomInputDate*> ReachableDates(QWidget* Window, QWidget* Within = nullptr)
{
    std::vector<TssCustomInputDate*> dates;
    // The control carries no meta-object of its own: found by its C++ type.
    for (QWidget* w : (Within ? Within : Window)->findChildren<QWidget*>())
        if (auto* d = dynamic_cast<TssCustomInputDate*>(w); d && d->isVisible() && d->isEnabled() && !d->ReadOnly() && d->window() == Window && d->TabStop())
            dates.push_back(d);
    return dates;
}

inline QString DateEnterName(const QWidget* W)
{
    if (!W)
        return QStringLiteral("(none)");
    if (!W->objectName().isEmpty())
        return W->objectName();
    for (const QWidget* p = W->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            return QString::fromLatin1(W->metaObject()->className()) + QStringLiteral(" in ") + p->objectName();
    return QString::fromLatin1(W->metaObject()->className());
}

// Walks one date: focuses its first part and presses Enter once per part.
inline DateEnterStep WalkEnterThroughDate(TssCustomInputDate* Date)
{
    DateEnterStep step;
    step.Date = DateEnterName(Date);
    std::vector<QWidget*> parts;
    for (TWinControl* p : std::initializer_list<TWinControl*>{Date->NengoCombo(), Date->YearEdit(), Date->MonthEdit(),
                                                              Date->DayEdit()})
        if (p)
            parts.push_back(p->Widget());
    // The control's own order (a month-first date goes month, day, year).
    std::sort(parts.begin(), parts.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    if (parts.empty()) {
        step.Stuck = QStringLiteral("no parts");
        return step;
    }
    // Entered as a field step enters it: on the part it starts with.
    Date->SetFocus();
    QApplication::processEvents();
    size_t first = parts.size();
    for (size_t i = 0; i < parts.size(); ++i)
        if (QApplication::focusWidget() == parts[i] || parts[i]->isAncestorOf(QApplication::focusWidget()))
            first = i;
    if (first == parts.size()) {
        step.Stuck = QStringLiteral("not entered, focus on %1").arg(DateEnterName(QApplication::focusWidget()));
        return step;
    }
    for (size_t i = first; i < parts.size(); ++i) {
        QWidget* now = QApplication::focusWidget();
        if (now != parts[i] && !parts[i]->isAncestorOf(now)) {
            step.Stuck = QStringLiteral("part %1 not reached, focus on %2").arg(i).arg(DateEnterName(now));
            return step;
        }
        QTest::keyClick(now, Qt::Key_Return);
        QApplication::processEvents();
    }
    QWidget* after = QApplication::focusWidget();
    step.LeftFor = DateEnterName(after);
    if (!after || Date->isAncestorOf(after))
        step.Stuck = QStringLiteral("Enter on the last part stays on %1").arg(DateEnterName(after));
    return step;
}

// Walks every reachable date of Window (or of Within).
inline std::vector<DateEnterStep> WalkEnterThroughDates(QWidget* Window, QWidget* Within = nullptr)
{
    std::vector<DateEnterStep> steps;
    for (TssCustomInputDate* d : ReachableDates(Window, Within))
        steps.push_back(WalkEnterThroughDate(d));
    return steps;
}
