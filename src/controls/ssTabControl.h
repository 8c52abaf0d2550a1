#pragma once
// The control set's plain tab strip (tabs without pages): the screen changes
// what it shows when the tab changes. Adds a colour for the selected tab and
// the area under the tabs (Color), captions re-centred in their tabs,
// Ctrl+Tab while it or a control inside it has the focus, a selected tab
// that survives the re-creation of its window, OnDrawTab, and a colour for
// the empty part of the strip under a custom style.
#include "platform/vcl/ComCtrls.h"

// Fired after a tab is drawn: its rectangle, index and whether it is the
// selected one. The page control's OnDrawTab has the same type.
using TDrawTabEventA = std::function<void(TObject* Sender, const TRect& ARect, int Index, bool Active)>;

class TssTabControl : public TTabControl {
public:
    explicit TssTabControl(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    ~TssTabControl() override;

    TColor Color() const { return FColor; }
    void SetColor(TColor c) override;
    bool UseTabSpaceColor() const { return FUseTabSpaceColor; }
    void SetUseTabSpaceColor(bool Value);
    TColor TabSpaceColor() const { return FTabSpaceColor; }
    void SetTabSpaceColor(TColor Value);
    TDrawTabEventA OnDrawTab;

    void Change() override;
    bool DialogKey(Word Key, TShiftState Shift) override;

    // The colour of the parent: a form's or panel's Color, else button face.
    TColor ParentColor() const;
    // The page area as the colour fills it.
    TRect PageArea() const;
    // Whether the strip's scroll arrows were met (cleared with the window).
    bool ScrollArrowsKnown() const { return FScrollArrowsKnown; }
    int RepaintCount() const { return FRepaintCount; }

protected:
    void CreateWnd() override;
    void DestroyWnd() override;
    void PaintBackground(QPainter& P) override;
    void AfterStripPaint(QPainter& P) override;
    void StripScrolled() override;
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    TColor FColor = clBtnFace;
    bool FbFocused = false;
    TRect FUpdR;
    bool FScrollArrowsKnown = false;
    int FOldTabIndex = -1;
    bool FUseTabSpaceColor = false;
    TColor FTabSpaceColor = clBtnFace;
    int FRepaintCount = 0;
    void FullRepaint();
    // The caption's rectangle and top inside a tab, by the centring rule.
    void DrawCaption(QPainter& P, TRect R, const QString& Text);
    // The focus mark of the control set inside the selected tab, while
    // the strip has the focus.
    void PaintFocus(QPainter& P);
};
