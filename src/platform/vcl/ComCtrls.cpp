#include "platform/vcl/ComCtrls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QToolButton>
#include <algorithm>

// The native strip. It asks the control before a click changes the tab and
// lets the control draw owner-drawn tabs over (or instead of) its own look.
class TTabBarImpl : public QTabBar {
public:
    explicit TTabBarImpl(TCustomTabControl* owner) : QTabBar(owner), FOwner(owner)
    {
        setFocusPolicy(Qt::NoFocus);
        setDrawBase(false);
        setExpanding(false);
        setUsesScrollButtons(true);
        setElideMode(Qt::ElideNone);
    }

protected:
    QSize tabSizeHint(int index) const override
    {
        QSize s = QTabBar::tabSizeHint(index);
        const bool side = shape() == QTabBar::RoundedWest || shape() == QTabBar::RoundedEast;
        // Width runs along the strip, height across it (rotated at the sides).
        if (!side) {
            if (FOwner->FItemWidth > 0)
                s.setWidth(FOwner->FItemWidth);
            if (FOwner->FItemHeight > 0)
                s.setHeight(FOwner->FItemHeight);
        } else {
            if (FOwner->FItemWidth > 0)
                s.setHeight(FOwner->FItemWidth);
            if (FOwner->FItemHeight > 0)
                s.setWidth(FOwner->FItemHeight);
        }
        return s;
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton) {
            const int i = tabAt(e->position().toPoint());
            if (i >= 0 && i != currentIndex()) {
                FOwner->UserSelect(i);
                return;
            }
        }
        QTabBar::mousePressEvent(e);
    }
    void wheelEvent(QWheelEvent* e) override { e->ignore(); }
    void paintEvent(QPaintEvent* e) override
    {
        if (!FOwner->FOwnerDraw)
            QTabBar::paintEvent(e);
        QPainter p(this);
        p.translate(-pos());
        if (FOwner->FOwnerDraw) {
            const int cur = currentIndex();
            for (int i = 0; i < count(); ++i)
                if (i != cur)
                    FOwner->DrawTab(p, i, FOwner->TabRect(i), false);
            if (cur >= 0)
                FOwner->DrawTab(p, cur, FOwner->TabRect(cur), true);
        }
        FOwner->AfterStripPaint(p);
    }

private:
    TCustomTabControl* FOwner;
};

namespace {

// Offers Ctrl+Tab to the tab controls of the window before the focused
// control sees it, as the form passed dialog keys to its controls.
class TTabDialogKeyFilter : public QObject {
public:
    std::vector<TCustomTabControl*> Controls;
    static TTabDialogKeyFilter& Instance()
    {
        static TTabDialogKeyFilter* f = [] {
            auto* x = new TTabDialogKeyFilter;
            QCoreApplication::instance()->installEventFilter(x);
            return x;
        }();
        return *f;
    }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* ke = static_cast<QKeyEvent*>(e);
        if ((ke->key() != Qt::Key_Tab && ke->key() != Qt::Key_Backtab) || !(ke->modifiers() & Qt::ControlModifier))
            return false;
        auto* target = qobject_cast<QWidget*>(obj);
        if (!target || target != QApplication::focusWidget())
            return false; // the event on its way up through the parents
        TShiftState shift(ssCtrl);
        if (ke->key() == Qt::Key_Backtab || (ke->modifiers() & Qt::ShiftModifier))
            shift << ssShift;
        QWidget* window = target->window();
        const std::vector<TCustomTabControl*> list = Controls;
        for (TCustomTabControl* c : list)
            if (std::find(Controls.begin(), Controls.end(), c) != Controls.end() && c->window() == window
                && c->isVisible() && c->isEnabled() && c->DialogKey(VK_TAB, shift))
                return true;
        return false;
    }
};

} // namespace

TCustomTabControl::TCustomTabControl(TComponent* AOwner, QWidget* parent) : TWinControlT<QWidget>(AOwner, parent)
{
    TTabDialogKeyFilter::Instance().Controls.push_back(this);
    CreateWnd();
    // The tabs are chosen by Ctrl+Tab, the function keys and the mouse: the
    // control itself takes no keys, so Tab goes past it to the fields of
    // its page instead of stopping on it.
    setFocusPolicy(Qt::NoFocus);
}

TCustomTabControl::~TCustomTabControl()
{
    auto& list = TTabDialogKeyFilter::Instance().Controls;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool TCustomTabControl::DialogKey(Word, TShiftState) { return false; }

bool TCustomTabControl::ContainsFocus() const
{
    const QWidget* f = QApplication::focusWidget();
    return f && (f == this || isAncestorOf(f));
}

QTabBar* TCustomTabControl::TabBar() const { return FBar; }

void TCustomTabControl::CreateWnd()
{
    FBar = new TTabBarImpl(this);
    FSilent = true;
    for (const TTabItem& t : FTabs)
        FBar->addTab(t.Text);
    FSilent = false;
    QObject::connect(FBar, &QTabBar::currentChanged, this, [this](int) {
        if (!FSilent)
            update();
    });
    // Scrolling by the strip's arrows.
    for (QToolButton* b : FBar->findChildren<QToolButton*>())
        QObject::connect(b, &QToolButton::clicked, this, [this] { StripScrolled(); });
    SyncBarShape();
    FBar->show();
    FHandle = true;
    LayoutChildren();
}

void TCustomTabControl::DestroyWnd()
{
    FSavedIndex = TabIndex();
    delete FBar;
    FBar = nullptr;
    FHandle = false;
}

void TCustomTabControl::RecreateWnd()
{
    DestroyWnd();
    CreateWnd();
    ++FRecreateCount;
    update();
}

void TCustomTabControl::SyncBarShape()
{
    if (!FBar)
        return;
    const bool triangular = false;
    QTabBar::Shape shape = QTabBar::RoundedNorth;
    switch (FTabPosition) {
    case TTabPosition::tpTop: shape = QTabBar::RoundedNorth; break;
    case TTabPosition::tpBottom: shape = QTabBar::RoundedSouth; break;
    case TTabPosition::tpLeft: shape = QTabBar::RoundedWest; break;
    case TTabPosition::tpRight: shape = QTabBar::RoundedEast; break;
    }
    Q_UNUSED(triangular);
    FBar->setShape(shape);
    FBar->setDocumentMode(FStyle != TTabStyle::tsTabs);
}

void TCustomTabControl::InsertTab(int Index, const QString& Text, TObject* Obj)
{
    Index = std::clamp(Index, 0, TabCount());
    FTabs.insert(FTabs.begin() + Index, TTabItem{Text, Obj});
    if (FBar) {
        FSilent = true;
        FBar->insertTab(Index, Text);
        FSilent = false;
    }
    LayoutChildren();
    update();
}

int TCustomTabControl::AddTab(const QString& Text, TObject* Obj)
{
    InsertTab(TabCount(), Text, Obj);
    return TabCount() - 1;
}

void TCustomTabControl::DeleteTab(int Index)
{
    if (Index < 0 || Index >= TabCount())
        return;
    FTabs.erase(FTabs.begin() + Index);
    if (FBar) {
        FSilent = true;
        FBar->removeTab(Index);
        FSilent = false;
    }
    LayoutChildren();
    update();
}

void TCustomTabControl::ClearTabs()
{
    while (TabCount() > 0)
        DeleteTab(TabCount() - 1);
}

QString TCustomTabControl::TabText(int Index) const
{
    return Index >= 0 && Index < TabCount() ? FTabs[static_cast<std::size_t>(Index)].Text : QString();
}

void TCustomTabControl::SetTabText(int Index, const QString& Text)
{
    if (Index < 0 || Index >= TabCount())
        return;
    FTabs[static_cast<std::size_t>(Index)].Text = Text;
    if (FBar)
        FBar->setTabText(Index, Text);
    LayoutChildren();
}

TObject* TCustomTabControl::TabObject(int Index) const
{
    return Index >= 0 && Index < TabCount() ? FTabs[static_cast<std::size_t>(Index)].Obj : nullptr;
}

void TCustomTabControl::MoveTab(int From, int To)
{
    if (From < 0 || From >= TabCount() || To < 0 || To >= TabCount() || From == To)
        return;
    TTabItem item = FTabs[static_cast<std::size_t>(From)];
    FTabs.erase(FTabs.begin() + From);
    FTabs.insert(FTabs.begin() + To, item);
    if (FBar) {
        FSilent = true;
        FBar->moveTab(From, To);
        FSilent = false;
    }
    update();
}

int TCustomTabControl::TabIndex() const
{
    return FBar ? FBar->currentIndex() : FSavedIndex;
}

void TCustomTabControl::SetTabIndex(int Value)
{
    if (!FBar)
        return;
    FSilent = true;
    // -1 clears the selection, as the native control allows.
    if (Value < 0 || Value >= TabCount())
        FBar->setCurrentIndex(-1);
    else
        FBar->setCurrentIndex(Value);
    FSilent = false;
    update();
    FBar->update();
}

void TCustomTabControl::SetTabPosition(TTabPosition Value)
{
    if (Value == FTabPosition)
        return;
    FTabPosition = Value;
    SyncBarShape();
    LayoutChildren();
    update();
}

void TCustomTabControl::SetTabHeight(int Value)
{
    if (Value == FTabHeight)
        return;
    FTabHeight = Value;
    SetItemSize(FTabWidth, FTabHeight);
}

void TCustomTabControl::SetTabWidth(int Value)
{
    if (Value == FTabWidth)
        return;
    FTabWidth = Value;
    SetItemSize(FTabWidth, FTabHeight);
}

void TCustomTabControl::SetItemSize(int AWidth, int AHeight)
{
    FItemWidth = std::max(AWidth, 0);
    FItemHeight = std::max(AHeight, 0);
    if (FBar) {
        // The bar measures its tabs again when its font is set anew.
        const QFont f = FBar->font();
        FBar->setFont(QFont());
        FBar->setFont(f);
        FBar->adjustSize();
    }
    LayoutChildren();
    update();
}

void TCustomTabControl::SetMultiLine(bool Value)
{
    FMultiLine = Value;
    update();
}

void TCustomTabControl::SetStyle(TTabStyle Value)
{
    FStyle = Value;
    SyncBarShape();
    update();
}

void TCustomTabControl::SetOwnerDrawTabs(bool Value)
{
    if (Value == FOwnerDraw)
        return;
    FOwnerDraw = Value;
    RecreateWnd();
}

TRect TCustomTabControl::TabRect(int Index) const
{
    if (!FBar || Index < 0 || Index >= FBar->count())
        return TRect();
    const QRect r = FBar->tabRect(Index).translated(FBar->pos());
    return TRect(r);
}

int TCustomTabControl::IndexOfTabAt(int X, int Y) const
{
    if (!FBar)
        return -1;
    return FBar->tabAt(FBar->mapFrom(this, QPoint(X, Y)));
}

int TCustomTabControl::StripDepth() const
{
    if (!FBar || TabCount() == 0)
        return 0;
    const QSize s = FBar->sizeHint();
    const bool side = FTabPosition == TTabPosition::tpLeft || FTabPosition == TTabPosition::tpRight;
    return side ? s.width() : s.height();
}

void TCustomTabControl::AdjustClientRect(TRect& Rect)
{
    const int d = StripDepth();
    switch (FTabPosition) {
    case TTabPosition::tpTop: Rect = TRect(Rect.Left + 4, Rect.Top + d + 2, Rect.Right - 4, Rect.Bottom - 4); break;
    case TTabPosition::tpBottom: Rect = TRect(Rect.Left + 4, Rect.Top + 4, Rect.Right - 4, Rect.Bottom - d - 2); break;
    case TTabPosition::tpLeft: Rect = TRect(Rect.Left + d + 2, Rect.Top + 4, Rect.Right - 4, Rect.Bottom - 4); break;
    case TTabPosition::tpRight: Rect = TRect(Rect.Left + 4, Rect.Top + 4, Rect.Right - d - 2, Rect.Bottom - 4); break;
    }
}

TRect TCustomTabControl::DisplayRect() const
{
    TRect r(0, 0, width(), height());
    const_cast<TCustomTabControl*>(this)->AdjustClientRect(r);
    return r;
}

bool TCustomTabControl::ScrollArrowsVisible() const
{
    if (!FBar)
        return false;
    for (QToolButton* b : FBar->findChildren<QToolButton*>())
        if (b->isVisible())
            return true;
    return false;
}

int TCustomTabControl::ScrollArrowsStart() const
{
    if (!FBar)
        return -1;
    int start = -1;
    for (QToolButton* b : FBar->findChildren<QToolButton*>())
        if (b->isVisible()) {
            const int x = b->geometry().left() + FBar->x();
            start = start < 0 ? x : std::min(start, x);
        }
    return start;
}

void TCustomTabControl::LayoutChildren()
{
    if (!FBar)
        return;
    const QSize hint = FBar->sizeHint();
    const int d = StripDepth();
    switch (FTabPosition) {
    case TTabPosition::tpTop: FBar->setGeometry(2, 0, std::max(0, width() - 4), d); break;
    case TTabPosition::tpBottom: FBar->setGeometry(2, height() - d, std::max(0, width() - 4), d); break;
    case TTabPosition::tpLeft: FBar->setGeometry(0, 2, d, std::max(0, height() - 4)); break;
    case TTabPosition::tpRight: FBar->setGeometry(width() - d, 2, d, std::max(0, height() - 4)); break;
    }
    Q_UNUSED(hint);
    FBar->raise();
}

void TCustomTabControl::resizeEvent(QResizeEvent* e)
{
    TWinControlT<QWidget>::resizeEvent(e);
    LayoutChildren();
}

void TCustomTabControl::PaintBackground(QPainter& P)
{
    QStyleOptionTabWidgetFrame opt;
    opt.initFrom(this);
    opt.rect = DisplayRect().ToQRect().adjusted(-2, -2, 2, 2);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &opt, &P, this);
}

void TCustomTabControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PaintBackground(p);
}

void TCustomTabControl::DrawTab(QPainter& P, int Index, const TRect& Rect, bool Active)
{
    // Without a drawing of its own: a plain face with the caption.
    P.fillRect(Rect.ToQRect(), ColorToQColor(clBtnFace));
    P.setPen(ColorToQColor(clWindowText));
    P.drawText(Rect.ToQRect(), Qt::AlignCenter, TabText(Index));
    Q_UNUSED(Active);
}

void TCustomTabControl::AfterStripPaint(QPainter&) {}

void TCustomTabControl::StripScrolled() { update(); }

bool TCustomTabControl::CanChange()
{
    bool allow = true;
    if (OnChanging)
        OnChanging(this, allow);
    return allow;
}

void TCustomTabControl::Change()
{
    if (OnChange)
        OnChange(this);
}

bool TCustomTabControl::UserSelect(int Index)
{
    if (Index < 0 || Index >= TabCount() || Index == TabIndex())
        return false;
    if (!CanChange())
        return false;
    SetTabIndex(Index);
    Change();
    return true;
}

void TCustomTabControl::KeyDown(Word& Key, TShiftState Shift)
{
    TWinControl::KeyDown(Key, Shift);
    if (Key == 0 || !Shift.Empty())
        return;
    int step = 0;
    if (Key == VK_LEFT || Key == VK_UP)
        step = -1;
    else if (Key == VK_RIGHT || Key == VK_DOWN)
        step = 1;
    if (step != 0 && TabCount() > 0) {
        const int next = std::clamp(TabIndex() + step, 0, TabCount() - 1);
        UserSelect(next);
        Key = 0;
    }
}
