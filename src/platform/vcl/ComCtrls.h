#pragma once
// The tab control of the forms on a Qt tab bar: a strip of tabs at one edge
// and a display area (the page area) inside a frame. The tab list holds a
// text and an object per tab; a user's change of tab asks CanChange
// (OnChanging) first and then runs Change (OnChange); setting TabIndex in
// code fires neither. Owner-drawn tabs are drawn by DrawTab, over the
// strip, in the control's coordinates.
#include "platform/vcl/Controls.h"
#include "platform/vcl/SysUtils.h"

#include <QWidget>
#include <vector>

class QTabBar;
class TTabBarImpl;

enum class TTabPosition { tpTop, tpBottom, tpLeft, tpRight };
enum class TTabStyle { tsTabs, tsButtons, tsFlatButtons };
using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

class TCustomTabControl : public TWinControlT<QWidget> {
public:
    explicit TCustomTabControl(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    ~TCustomTabControl() override;

    // The tab list.
    int TabCount() const { return static_cast<int>(FTabs.size()); }
    void InsertTab(int Index, const QString& Text, TObject* Obj = nullptr);
    int AddTab(const QString& Text, TObject* Obj = nullptr);
    void DeleteTab(int Index);
    void ClearTabs();
    QString TabText(int Index) const;
    void SetTabText(int Index, const QString& Text);
    TObject* TabObject(int Index) const;
    void MoveTab(int From, int To);

    int TabIndex() const;
    virtual void SetTabIndex(int Value);

    TTabPosition TabPosition() const { return FTabPosition; }
    void SetTabPosition(TTabPosition Value);
    // 0: the tab's own size.
    int TabHeight() const { return FTabHeight; }
    void SetTabHeight(int Value);
    int TabWidth() const { return FTabWidth; }
    void SetTabWidth(int Value);
    // Item size as the owner-draw code gives it (0: the tab's own size);
    // changes the strip at once. TabHeight and TabWidth set it as well.
    void SetItemSize(int AWidth, int AHeight);
    QSize ItemSize() const { return QSize(FItemWidth, FItemHeight); }
    bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool Value);
    TTabStyle Style() const { return FStyle; }
    void SetStyle(TTabStyle Value);
    bool HotTrack = false;
    bool RaggedRight = false;
    bool ScrollOpposite = false;

    TTabChangingEvent OnChanging;
    TNotifyEvent OnChange;

    // The rectangle of a tab in the control's coordinates (empty when none).
    TRect TabRect(int Index) const;
    // The tab under a point of the control (-1 when none).
    int IndexOfTabAt(int X, int Y) const;
    // The page area inside the frame.
    TRect DisplayRect() const;
    // Depth of the tab strip across its edge.
    int StripDepth() const;
    // Whether the strip's scroll arrows show, and where they begin (control
    // coordinates along the strip; -1 without arrows).
    bool ScrollArrowsVisible() const;
    int ScrollArrowsStart() const;

    // Window re-creation, as a change of a window style property does it:
    // the native tab list is built again from the texts and its selection
    // starts at the first tab.
    void RecreateWnd();
    bool HandleAllocated() const { return FHandle; }
    int RecreateCount() const { return FRecreateCount; }

    QTabBar* TabBar() const;

    virtual bool CanChange();
    virtual void Change();
    // A dialog key offered to every tab control of the focused window
    // (Ctrl+Tab and Ctrl+Shift+Tab); answers whether the control took it.
    virtual bool DialogKey(Word Key, TShiftState Shift);
    // Whether the focus lies on the control or a window inside it.
    bool ContainsFocus() const;

protected:
    virtual void CreateWnd();
    virtual void DestroyWnd();
    virtual void AdjustClientRect(TRect& Rect);
    // Owner-drawn tabs (no native look): the strip calls DrawTabItem for
    // each tab, the active one last.
    bool OwnerDrawTabs() const { return FOwnerDraw; }
    void SetOwnerDrawTabs(bool Value);
    virtual void DrawTab(QPainter& P, int TabIndex, const TRect& Rect, bool Active);
    // Called after the strip painted itself (native or owner-drawn), with a
    // painter in the control's coordinates.
    virtual void AfterStripPaint(QPainter& P);
    // Sends a scroll of the strip's arrows (the tab bar scrolled).
    virtual void StripScrolled();
    // Lays out the strip and the children in the display area.
    virtual void LayoutChildren();
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
public:
    // Left and Right (Up and Down at the sides) step through the tabs.
    void KeyDown(Word& Key, TShiftState Shift) override;

protected:
    // The frame of the display area and the background, native look.
    virtual void PaintBackground(QPainter& P);

private:
    friend class TTabBarImpl;
    struct TTabItem {
        QString Text;
        TObject* Obj = nullptr;
    };
    std::vector<TTabItem> FTabs;
    TTabBarImpl* FBar = nullptr;
    TTabPosition FTabPosition = TTabPosition::tpTop;
    TTabStyle FStyle = TTabStyle::tsTabs;
    int FTabHeight = 0;
    int FTabWidth = 0;
    int FItemWidth = 0;
    int FItemHeight = 0;
    bool FMultiLine = false;
    bool FOwnerDraw = false;
    bool FHandle = false;
    bool FSilent = false;
    int FRecreateCount = 0;
    int FSavedIndex = -1;
    void SyncBarShape();
    // A user's choice of tab: asks CanChange, then selects and runs Change.
    bool UserSelect(int Index);
};

// The plain tab strip: tabs without pages.
class TTabControl : public TCustomTabControl {
public:
    using TCustomTabControl::TCustomTabControl;
};
