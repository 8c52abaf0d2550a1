#pragma once
// The scroll box: a container whose contents scroll with two control
// scroll bars. Scroll actions reach the box as the window's scroll
// messages with their codes (line, page, thumb position, thumb track, end),
// after the bar has moved.
#include "platform/vcl/Controls.h"

#include <QScrollArea>

class QScrollBar;

// Codes of a scroll message, in the system's numbering.
constexpr int SB_LINEUP = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGEDOWN = 3;
constexpr int SB_THUMBPOSITION = 4;
constexpr int SB_THUMBTRACK = 5;
constexpr int SB_TOP = 6;
constexpr int SB_BOTTOM = 7;
constexpr int SB_ENDSCROLL = 8;

// One scroll bar of a scroll box.
class TControlScrollBar : public TObject {
public:
    // The kind is the bar's orientation (the system's sbHorizontal and
    // sbVertical).
    TControlScrollBar(QScrollBar* bar, Qt::Orientation kind) : FBar(bar), FKind(kind) {}
    Qt::Orientation Kind() const { return FKind; }
    int Position() const;
    void SetPosition(int Value);
    int Range() const;
    QScrollBar* Bar() const { return FBar; }

private:
    QScrollBar* FBar;
    Qt::Orientation FKind;
};

class TScrollBox : public TWinControlT<QScrollArea> {
public:
    explicit TScrollBox(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    ~TScrollBox() override;

    TControlScrollBar* HorzScrollBar() const { return FHorz; }
    TControlScrollBar* VertScrollBar() const { return FVert; }
    // True from the start of the destructor on.
    bool Destroying() const { return FDestroying; }

    // Lays out the contents again; runs whenever the box or its contents
    // change size, after the bars took their new range and position.
    virtual void AlignControls();

protected:
    // Window creation: the first time the box is shown it takes its size and
    // aligns its contents.
    virtual void CreateWnd();
    // The scroll messages, after the bar has moved.
    virtual void WMHScroll(int ScrollCode);
    virtual void WMVScroll(int ScrollCode);

    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

    bool FDestroying = false;

private:
    TControlScrollBar* FHorz;
    TControlScrollBar* FVert;
    bool FWndCreated = false;
    void ConnectBar(QScrollBar* bar, bool vertical);
};
