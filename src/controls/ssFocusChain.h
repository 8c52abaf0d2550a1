#pragma once
// Where the focus goes among the controls of a window.
#include <QWidget>

// Whether stepping back one control from Focus (what F1 does on the
// screens) takes the focus out of Container, rather than to another of
// its own parts (the era, year, month and day of a date entry are
// separate stops). False when Focus is not inside Container.
inline bool PrevFocusLeaves(const QWidget* Container, QWidget* Focus)
{
    if (!Container || !Focus || !Container->isAncestorOf(Focus))
        return false;
    const QWidget* window = Container->window();
    for (QWidget* w = Focus->previousInFocusChain(); w && w != Focus; w = w->previousInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->isEnabled())
            return !Container->isAncestorOf(w);
    return false;
}
