#pragma once
// The progress windows of a print run stay on top of every window: while
// one of these lives, those that were up are hidden (a box or the PDF file
// question shown meanwhile would stand half under them, over its buttons);
// they come back when it ends.
#include <QPointer>
#include <QWidget>
#include <vector>

class TPrintProgressAside {
public:
    TPrintProgressAside();
    ~TPrintProgressAside();
    TPrintProgressAside(const TPrintProgressAside&) = delete;
    TPrintProgressAside& operator=(const TPrintProgressAside&) = delete;

private:
    std::vector<QPointer<QWidget>> FAside;
};
