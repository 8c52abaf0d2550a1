/*
 * Lets a user move and size a rectangle on a parent widget with the mouse. An event filter on the
 * parent and the widgets inside it takes the mouse and reports it to the owner; CheckMouseEvent
 * starts a move, StartMultiMoving a group move, and a press on one of the eight squares a sizing.
 * FGrabState tells which of these is on, and SetGrabState adjusts the squares, the Esc watch and
 * the selection list to it. A drag changes just an image, painted by an overlay or by the owner;
 * the bounds follow on release.
 */
#include "designer/QBGrabHandle.h"

#include "platform/vcl/Keys.h"
#include "platform/vcl/SysUtils.h"

#include <QApplication>
#include <QGuiApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

// ---- the painting layer -----------------------------------------------------------------------

// Lies over every control of the parent, lets the mouse through, and paints
// the rubber band of a drag and the corner marks of a multi-selection.
class TMyGrabOverlay : public QWidget {
public:
    // The explicit show() is needed because Qt does not by itself show a child added to an already
    // visible parent.
    TMyGrabOverlay(TMyGrabHandle* AHandle, QWidget* AParent) : QWidget(AParent), FHandle(AHandle)
    {
        setObjectName(QStringLiteral("MyGrabOverlay"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        if (AParent)
            setGeometry(AParent->rect());
        show();
    }

protected:
    // Paints from the handle's current fields, so a change of state needs just an update() of this
    // layer. During a group drag the corner marks stay at the stored rectangles, while the
    // outlines are shifted by the drag offset.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const TMyGrabHandle* h = FHandle;
        if (h->FGrabState == gsMultiSelect || h->FGrabState == gsMultiMoving) {
            const int s = h->FHandleSize;
            for (int i = 0; i < h->FMyMultiSelectItems.Count(); ++i) {
                const TRect r = const_cast<TMyGrabMultiSelectList&>(h->FMyMultiSelectItems).PItems(i).Rect;
                // The right and bottom marks are pulled in by their size: with Left 10, Right 50
                // and s 6 the marks start at 10 and 44.
                for (const QPoint& c : {QPoint(r.Left, r.Top), QPoint(r.Right - s, r.Top), QPoint(r.Left, r.Bottom - s),
                                        QPoint(r.Right - s, r.Bottom - s)})
                    p.fillRect(QRect(c, QSize(s, s)), QColor(0, 0, 255));
            }
        }
        // An owner drawing its own drag image draws it alone.
        if (!h->FIsDragImageDrawing || h->OnDrawDragImage)
            return;
        QPen pen(QColor(255, 0, 0));
        pen.setWidth(2);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        if (h->FGrabState == gsSizing || h->FGrabState == gsMoving) {
            p.drawRect(h->FDragImageRect.ToQRect());
        } else if (h->FGrabState == gsMultiMoving) {
            auto& list = const_cast<TMyGrabMultiSelectList&>(h->FMyMultiSelectItems);
            for (int i = 0; i < list.Count(); ++i)
                p.drawRect(list.PItems(i).Rect.ToQRect().translated(h->FMultiMovingDX, h->FMultiMovingDY));
        }
    }

private:
    TMyGrabHandle* FHandle;
};

// ---- squares ----------------------------------------------------------------------------------

TMyGrabs::TMyGrabs(TMyGrabHandle* AHandle, QWidget* AParent, int ANo) : TControlHandle(AHandle, AParent, ANo + 1), FNo(ANo)
{
    setObjectName(QStringLiteral("MyGrabs%1").arg(ANo));
}

// ---- the selection list -----------------------------------------------------------------------

int TMyGrabMultiSelectList::AddSelect(const QString& UniqueName, const TRect& Rect, QWidget* Obj)
{
    // The name is the key: a second add under the same name replaces rectangle and control in
    // place and returns the old index. FNames and FItems run in parallel and must grow and shrink
    // together.
    const int i = IndexOfUniqueName(UniqueName);
    if (i >= 0) {
        FItems[std::size_t(i)]->Rect = Rect;
        FItems[std::size_t(i)]->Obj = Obj;
        return i;
    }
    auto item = std::make_unique<TMyGrabMultiSelectItem>();
    item->Rect = Rect;
    item->Obj = Obj;
    FNames << UniqueName;
    FItems.push_back(std::move(item));
    return Count() - 1;
}

TMyGrabMultiSelectItem& TMyGrabMultiSelectList::PItems(int Index)
{
    if (Index < 0 || Index >= Count())
        throw Exception(QStringLiteral("TMyGrabMultiSelectList.PItems[%1] Index範囲外").arg(Index));
    return *FItems[std::size_t(Index)];
}

void TMyGrabMultiSelectList::Delete(int Index)
{
    if (Index < 0 || Index >= Count())
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(Index));
    // Copied before the erase, because the repaint below still needs the item's control and
    // rectangle.
    const TMyGrabMultiSelectItem item = *FItems[std::size_t(Index)];
    FItems.erase(FItems.begin() + Index);
    FNames.removeAt(Index);
    if (ParentGrab && !ParentGrab->FDestroying)
        ParentGrab->Invalidate(item.Obj, item.Rect);
}

void TMyGrabMultiSelectList::Clear()
{
    while (Count() > 0)
        Delete(0);
}

// ---- the handle -------------------------------------------------------------------------------

TMyGrabHandle::TMyGrabHandle(TComponent* AOwner) : TComponent(AOwner), FMyMultiSelectItems(this)
{
    FChangeMovingTime.start();
}

// The flag comes first, so emptying the list asks for no repaint. The watch on the application and
// the filters on the surface go next, which also gives the controls back their cursors; the
// squares and overlay are deleted last. The state is set directly to spare the side effects of
// SetGrabState.
TMyGrabHandle::~TMyGrabHandle()
{
    FDestroying = true;
    SetEscapeWatch(false);
    FVisible = false;
    FGrabState = grsNormal;
    SetEnabled(false);
    FMyMultiSelectItems.Clear();
    for (TMyGrabs*& g : FGrab) {
        delete g;
        g = nullptr;
    }
    delete FOverlay;
}

// The old surface is unhooked while FParent still names it. The new one is hooked at the end, so
// the making of the overlay and squares does not pass through the ChildAdded branch of the filter.
// With null the squares and overlay are deleted, but FEnabled is kept, so a later parent is hooked
// again.
void TMyGrabHandle::SetParent(QWidget* AParent)
{
    if (FParent == AParent)
        return;
    const bool hooked = FHooked;
    Hook(false);
    FParent = AParent;
    delete FOverlay;
    FOverlay = nullptr;
    if (!AParent) {
        for (TMyGrabs*& g : FGrab) {
            delete g;
            g = nullptr;
        }
        return;
    }
    FOverlay = new TMyGrabOverlay(this, AParent);
    for (int i = 0; i < 8; ++i) {
        if (!FGrab[std::size_t(i)]) {
            FGrab[std::size_t(i)] = new TMyGrabs(this, AParent, i);
            FGrab[std::size_t(i)]->hide();
        } else {
            FGrab[std::size_t(i)]->setParent(AParent);
        }
        FGrab[std::size_t(i)]->resize(FHandleSize, FHandleSize);
        FGrab[std::size_t(i)]->SetColor(ColorToQColor(FColor));
    }
    ApplyCursors();
    SetBounds(FLeft, FTop, FWidth, FHeight);
    RaiseParts();
    if (hooked || FEnabled)
        Hook(true);
}

void TMyGrabHandle::RaiseParts()
{
    if (!FParent)
        return;
    if (FOverlay) {
        FOverlay->setGeometry(FParent->rect());
        FOverlay->raise();
    }
    for (TMyGrabs* g : FGrab)
        if (g)
            g->raise();
}

// Puts the squares clockwise from the top left, 0, 2, 4 and 6 at the corners; the cursor, press
// and sizing code depend on this numbering. With Left 10, Width 40, size 6 and offset 3, x0 is 7,
// xm 27 and x2 47, so the squares straddle the edges at 10 and 50. A drag image on show is taken
// down first and drawn again afterwards.
void TMyGrabHandle::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    const bool drawn = FIsDragImageDrawing;
    DrawDragImage(false);
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    if (FGrab[0]) {
        const int s = FHandleSize;
        const int x0 = ALeft - FOffset, y0 = ATop - FOffset;
        const int x2 = ALeft + AWidth + FOffset - s, y4 = ATop + AHeight + FOffset - s;
        const int xm = (x0 + x2) / 2, ym = (y0 + y4) / 2;
        const QPoint at[8] = {{x0, y0}, {xm, y0}, {x2, y0}, {x2, ym}, {x2, y4}, {xm, y4}, {x0, y4}, {x0, ym}};
        for (int i = 0; i < 8; ++i)
            FGrab[std::size_t(i)]->move(at[i]);
    }
    if (drawn)
        DrawDragImage(true);
}

void TMyGrabHandle::AlignTo(QWidget* AControl)
{
    if (!AControl)
        return;
    QRect r = AControl->geometry();
    // The geometry is relative to the control's own parent; for a deeper control it is mapped to
    // FParent, which must be an ancestor for mapTo to work.
    if (FParent && AControl->parentWidget() && AControl->parentWidget() != FParent)
        r.moveTopLeft(AControl->parentWidget()->mapTo(FParent.data(), r.topLeft()));
    SetBounds(r.left(), r.top(), r.width(), r.height());
}

void TMyGrabHandle::SetVisible(bool Value)
{
    if (!Value)
        DrawDragImage(false);
    FVisible = Value;
    ShowSquares();
}

void TMyGrabHandle::ShowSquares()
{
    // FVisible is the owner's wish; the squares also need the normal state, so they vanish during
    // a drag or a multi-selection and return after it.
    const bool show = FVisible && FGrabState == grsNormal;
    for (TMyGrabs* g : FGrab)
        if (g) {
            g->setVisible(show);
            if (show)
                g->raise();
        }
    if (!show && FParent)
        FParent->update();
}

void TMyGrabHandle::SetEnabled(bool Value)
{
    FEnabled = Value;
    Hook(Value);
}

void TMyGrabHandle::Hook(bool On)
{
    // Asking for the state already reached does nothing. Turning it on without a parent leaves
    // FHooked as it is, and SetParent hooks later because FEnabled is remembered.
    if (On == FHooked || !FParent) {
        if (!On)
            FHooked = false;
        return;
    }
    FHooked = On;
    Watch(FParent, On);
}

// Goes down the whole subtree, so the mouse is caught over nested controls too. It may run again
// on watched widgets, as SetCursor does: Qt keeps one installation of a filter, and the two
// helpers record the original settings just once.
void TMyGrabHandle::Watch(QWidget* W, bool On)
{
    if (!W || W == FOverlay)
        return;
    if (On)
        W->installEventFilter(this);
    else
        W->removeEventFilter(this);
    CoverCursor(W, On);
    TrackMouse(W, On);
    for (QObject* c : W->children())
        if (auto* cw = qobject_cast<QWidget*>(c))
            Watch(cw, On);
}

namespace {

// What a watched control had before the handle's cursor covered it.
constexpr const char* kCovered = "MyGrabCovered";

constexpr const char* kOwnCursor = "MyGrabOwnCursor";

} // namespace

// A watched control reports every move over it, a button held or not, so
// that the owner hears the mouse go over the surface; unwatched, it tracks
// as it did before.
void TMyGrabHandle::TrackMouse(QWidget* W, bool On)
{
    constexpr const char* kTracked = "MyGrabTracked";
    if (On) {
        // Stored on the first call alone; a second one would record the tracking switched on here
        // as the control's own.
        if (!W->property(kTracked).isValid())
            W->setProperty(kTracked, W->hasMouseTracking());
        W->setMouseTracking(true);
    } else if (W->property(kTracked).isValid()) {
        W->setMouseTracking(W->property(kTracked).toBool());
        W->setProperty(kTracked, QVariant());
    }
}

void TMyGrabHandle::CoverCursor(QWidget* W, bool On)
{
    if (IsMyGrabHandle(W))
        return;
    const bool covered = W->property(kCovered).toBool();
    if (On) {
        // A control's own cursor is remembered apart from the covered mark, because a control
        // without one must be unset later to go back to its parent's cursor. Already covered
        // controls skip this, or FCursor would be saved as theirs.
        if (!covered) {
            W->setProperty(kCovered, true);
            if (W->testAttribute(Qt::WA_SetCursor))
                W->setProperty(kOwnCursor, QVariant::fromValue(W->cursor()));
        }
        W->setCursor(FCursor);
        return;
    }
    if (!covered)
        return;
    const QVariant own = W->property(kOwnCursor);
    if (own.isValid())
        W->setCursor(own.value<QCursor>());
    else
        W->unsetCursor();
    W->setProperty(kCovered, QVariant());
    W->setProperty(kOwnCursor, QVariant());
}

void TMyGrabHandle::SetCursor(const QCursor& Value)
{
    FCursor = Value;
    ApplyCursors();
    if (FHooked)
        Watch(FParent, true);
}

void TMyGrabHandle::SetColor(TColor Value)
{
    FColor = Value;
    for (TMyGrabs* g : FGrab)
        if (g)
            g->SetColor(ColorToQColor(Value));
}

void TMyGrabHandle::SetHandleSize(int Value)
{
    FHandleSize = Value;
    if (Value < 4 || Value > 15)
        return;
    for (TMyGrabs* g : FGrab)
        if (g)
            g->resize(Value, Value);
    // Half the size centres the squares on the border, 6 giving 3; SetBounds reads it, so it is
    // set first.
    FOffset = Value / 2;
    SetBounds(FLeft, FTop, FWidth, FHeight);
}

void TMyGrabHandle::SetAllowSizing(TMyGrabAllowSizings Value)
{
    FAllowSizing = Value;
    ApplyCursors();
}

// The squares are created together, so testing the first covers the rest. They start with FCursor;
// a corner gets a diagonal arrow if both directions are allowed, else the arrow of the one
// allowed. Without gasCorner it keeps FCursor, as HandleMouseDown refuses it.
void TMyGrabHandle::ApplyCursors()
{
    if (!FGrab[0])
        return;
    for (TMyGrabs* g : FGrab)
        g->setCursor(FCursor);
    const bool w = FAllowSizing & gasWidth, h = FAllowSizing & gasHeight, c = FAllowSizing & gasCorner;
    if (w) {
        FGrab[3]->setCursor(Qt::SizeHorCursor);
        FGrab[7]->setCursor(Qt::SizeHorCursor);
        if (c) {
            FGrab[0]->setCursor(h ? Qt::SizeFDiagCursor : Qt::SizeHorCursor);
            FGrab[4]->setCursor(h ? Qt::SizeFDiagCursor : Qt::SizeHorCursor);
            FGrab[2]->setCursor(h ? Qt::SizeBDiagCursor : Qt::SizeHorCursor);
            FGrab[6]->setCursor(h ? Qt::SizeBDiagCursor : Qt::SizeHorCursor);
        }
    }
    if (h) {
        FGrab[1]->setCursor(Qt::SizeVerCursor);
        FGrab[5]->setCursor(Qt::SizeVerCursor);
        if (c && !w)
            for (int i : {0, 2, 4, 6})
                FGrab[std::size_t(i)]->setCursor(Qt::SizeVerCursor);
    }
}

// ---- state ------------------------------------------------------------------------------------

void TMyGrabHandle::SetGrabState(TMyGrabState Value)
{
    if (FGrabState == Value)
        return;
    FGrabState = Value;
    FChangeMovingMode = false;
    if (Value == grsNormal)
        FDragGrabNo = -1;
    ShowSquares();
    if (Value == gsMoving || Value == gsMultiMoving) {
        FChangeMovingMode = true;
        FChangeMovingTime.restart();
    }
    // Leaving the multi states drops the selection. Between selecting and group moving it must
    // survive, as the drag draws its rectangles.
    if (Value != gsMultiSelect && Value != gsMultiMoving)
        FMyMultiSelectItems.Clear();
    SetEscapeWatch(IsDragging());
    if (FOverlay)
        FOverlay->update();
}

void TMyGrabHandle::SetEscapeWatch(bool On)
{
    if (On == FEscapeWatch || !qApp)
        return;
    FEscapeWatch = On;
    if (On)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void TMyGrabHandle::DrawDragImage(bool DrawFlag)
{
    // A call for the state already shown is dropped, so callers may hide the image without asking
    // first. An owner's handler runs before the flag changes and is told which way it goes.
    if (FIsDragImageDrawing == DrawFlag)
        return;
    if (OnDrawDragImage)
        OnDrawDragImage(this, DrawFlag);
    else
        DefaultDrawDragImage(DrawFlag);
    FIsDragImageDrawing = DrawFlag;
    if (FOverlay) {
        FOverlay->raise();
        FOverlay->update();
    }
}

void TMyGrabHandle::DefaultDrawDragImage(bool /*DrawFlag*/)
{
    // The layer paints the image from the handle's state.
    if (FOverlay)
        FOverlay->update();
}

void TMyGrabHandle::SetDragImageRect(const TRect& Value)
{
    // Taken down before and drawn after the change, so an owner's handler is told to erase at the
    // old rectangle and to draw at the new one.
    const bool drawn = FIsDragImageDrawing;
    DrawDragImage(false);
    FDragImageRect = Value;
    if (drawn)
        DrawDragImage(true);
}

// ---- drags ------------------------------------------------------------------------------------

void TMyGrabHandle::HandleMouseDown(TControlHandle* Handle, Qt::MouseButton Button, const QPoint& P)
{
    if (IsDragging()) {
        CancelMode();
        return;
    }
    auto* g = static_cast<TMyGrabs*>(Handle);
    FDragGrabNo = g->Tag();
    // Even numbers are the corners, which start nothing without gasCorner. The edge squares do
    // start, but HandleSelfMouseMove ignores movement in a direction that is not allowed.
    if (FDragGrabNo % 2 == 0 && !(FAllowSizing & gasCorner)) {
        FDragGrabNo = -1;
        return;
    }
    FDragStartPoint = P;
    FDragStartRect = FDragImageRect = BoundsRect();
    SetGrabState(gsSizing);
    DrawDragImage(true);
    // The press that began it: its button and keys, at its point.
    FSquareButton = Button;
    if (OnBeginDrag)
        OnBeginDrag(this, Button, ShiftFromQt(QGuiApplication::keyboardModifiers(), QGuiApplication::mouseButtons()), P.x(),
                    P.y());
}

void TMyGrabHandle::HandleMouseMove(TControlHandle* /*Handle*/, const QPoint& P)
{
    if (FGrabState == gsSizing)
        HandleSelfMouseMove(ShiftFromQt(QGuiApplication::keyboardModifiers(), QGuiApplication::mouseButtons()), P);
}

void TMyGrabHandle::HandleMouseUp(TControlHandle* /*Handle*/, const QPoint& P)
{
    // The release arrives here without its button, so the one kept from the press is reported.
    if (FGrabState == gsSizing)
        HandleSelfMouseUp(FSquareButton, ShiftFromQt(QGuiApplication::keyboardModifiers(), QGuiApplication::mouseButtons()), P);
}

// Starts a move if the handle is visible, the left button is down and the point lies inside the
// bounds. Ctrl and Shift are passed on so that HandleSelfMouseDown can refuse them.
void TMyGrabHandle::CheckMouseEvent(const QPoint& Pos, Qt::MouseButtons Buttons, TShiftState Shift)
{
    if (!FVisible || !(Buttons & Qt::LeftButton) || !BoundsRect().Contains(TPoint{Pos.x(), Pos.y()}))
        return;
    TShiftState s;
    if (Shift.Contains(ssCtrl))
        s << ssCtrl;
    if (Shift.Contains(ssShift))
        s << ssShift;
    HandleSelfMouseDown(Qt::LeftButton, s, Pos);
}

void TMyGrabHandle::HandleSelfMouseDown(Qt::MouseButton Button, TShiftState Shift, const QPoint& Pos)
{
    if (IsDragging()) {
        CancelMode();
        return;
    }
    if (Button != Qt::LeftButton || Shift.Contains(ssShift) || Shift.Contains(ssAlt) || Shift.Contains(ssCtrl))
        return;
    FDragGrabNo = -1;
    FDragStartPoint = Pos;
    FDragStartRect = FDragImageRect = BoundsRect();
    SetGrabState(gsMoving);
    DrawDragImage(true);
    if (OnBeginDrag)
        OnBeginDrag(this, Button, Shift, Pos.x(), Pos.y());
}

void TMyGrabHandle::StartMultiMoving(const QPoint& Pos)
{
    DrawDragImage(false);
    FDragStartPoint = Pos;
    // A group moves by one common offset, which must start at 0; the items' rectangles stay as
    // they are.
    FMultiMovingDX = FMultiMovingDY = 0;
    FDragGrabNo = -1;
    SetGrabState(gsMultiMoving);
    DrawDragImage(true);
    // A group's drag reports the left button, no keys and the cursor on the
    // screen.
    if (OnBeginDrag) {
        const QPoint screen = FParent ? FParent->mapToGlobal(Pos) : Pos;
        OnBeginDrag(this, Qt::LeftButton, TShiftState(), screen.x(), screen.y());
    }
}

void TMyGrabHandle::HandleSelfMouseMove(TShiftState Shift, const QPoint& Pos)
{
    const int dx0 = Pos.x() - FDragStartPoint.x(), dy0 = Pos.y() - FDragStartPoint.y();
    if (FGrabState == gsSizing) {
        const int dx = (FAllowSizing & gasWidth) ? dx0 : 0;
        const int dy = (FAllowSizing & gasHeight) ? dy0 : 0;
        const TRect s = FDragStartRect;
        // An edge stops at the opposite one and does not cross it: from Left 10 and Right 50, dx =
        // 60 gives nl = 50 and dx = -60 gives nr = 10, both of zero width.
        const int nl = std::min(s.Left + dx, s.Right), nt = std::min(s.Top + dy, s.Bottom);
        const int nr = std::max(s.Right + dx, s.Left), nb = std::max(s.Bottom + dy, s.Top);
        TRect r = s;
        switch (FDragGrabNo) {
        case 0: r = TRect(nl, nt, s.Right, s.Bottom); break;
        case 1: r = TRect(s.Left, nt, s.Right, s.Bottom); break;
        case 2: r = TRect(s.Left, nt, nr, s.Bottom); break;
        case 3: r = TRect(s.Left, s.Top, nr, s.Bottom); break;
        case 4: r = TRect(s.Left, s.Top, nr, nb); break;
        case 5: r = TRect(s.Left, s.Top, s.Right, nb); break;
        case 6: r = TRect(nl, s.Top, s.Right, nb); break;
        case 7: r = TRect(nl, s.Top, s.Right, s.Bottom); break;
        default: break;
        }
        SetDragImageRect(r);
        if (OnDragging)
            OnDragging(this, Shift, Pos.x(), Pos.y());
    } else if (FGrabState == gsMoving) {
        // A move waits until MovingStartTime has passed or the mouse has gone MovingStartPixels in
        // one direction, so a click with a slight shake leaves the rectangle alone. Once over the
        // threshold the flag stays off for the rest of the drag, even if the mouse comes back.
        if (FChangeMovingMode) {
            if (FChangeMovingTime.elapsed() >= MovingStartTime || std::abs(dx0) >= MovingStartPixels ||
                std::abs(dy0) >= MovingStartPixels)
                FChangeMovingMode = false;
            else
                return;
        }
        const TRect s = FDragStartRect;
        SetDragImageRect(TRect(s.Left + dx0, s.Top + dy0, s.Right + dx0, s.Bottom + dy0));
        if (OnDragging)
            OnDragging(this, Shift, Pos.x(), Pos.y());
    } else if (FGrabState == gsMultiMoving) {
        DrawDragImage(false);
        FMultiMovingDX = dx0;
        FMultiMovingDY = dy0;
        DrawDragImage(true);
        if (OnDragging)
            OnDragging(this, Shift, Pos.x(), Pos.y());
    }
}

void TMyGrabHandle::HandleSelfMouseUp(Qt::MouseButton Button, TShiftState Shift, const QPoint& Pos)
{
    if (FGrabState == gsSizing || FGrabState == gsMoving) {
        DrawDragImage(false);
        // The image rectangle becomes the bounds here. They are compared with the old ones
        // afterwards, so a drag back to its start, or one that did not pass the threshold, counts
        // as no change. OnEndDrag runs before the state is reset, so its handler still meets the
        // drag's state and FDragGrabNo.
        const TRect before = BoundsRect();
        FDragStartRect = before;
        SetAt(FDragImageRect);
        FIsDraggingChange = !(BoundsRect() == before);
        if (OnEndDrag)
            OnEndDrag(this, Button, Shift, Pos.x(), Pos.y());
        SetGrabState(grsNormal);
    } else if (FGrabState == gsMultiMoving) {
        // The items' rectangles are not moved here. OnEndDrag runs while offset and list are
        // intact, and SetMultiSelectRect can store new rectangles.
        DrawDragImage(false);
        FIsDraggingChange = FMultiMovingDX != 0 || FMultiMovingDY != 0;
        if (OnEndDrag)
            OnEndDrag(this, Button, Shift, Pos.x(), Pos.y());
        SetGrabState(gsMultiSelect);
    }
}

// The bounds need no restoring, since a drag changes just the image until release. Outside a drag
// nothing is reported. The state is reset before OnDragCancel runs.
void TMyGrabHandle::CancelMode()
{
    DrawDragImage(false);
    if (FGrabState == gsSizing || FGrabState == gsMoving)
        SetGrabState(grsNormal);
    else if (FGrabState == gsMultiMoving)
        SetGrabState(gsMultiSelect);
    else
        return;
    if (OnDragCancel)
        OnDragCancel(this);
}

// ---- multi-selection --------------------------------------------------------------------------

void TMyGrabHandle::Invalidate(QWidget* Obj, const TRect& Rect)
{
    if (Obj)
        InvalidateAll(Obj);
    else if (FParent)
        FParent->update(Rect.ToQRect());
    if (FOverlay)
        FOverlay->update();
}

void TMyGrabHandle::AddSelect(const QString& Name, const TRect& Rect, QWidget* Obj)
{
    FMyMultiSelectItems.AddSelect(Name, Rect, Obj);
    SetGrabState(gsMultiSelect);
    Invalidate(Obj, Rect);
}

void TMyGrabHandle::DeleteSelect(const QString& Name)
{
    const int i = IndexOfName(Name);
    if (i >= 0)
        Delete(i);
}

void TMyGrabHandle::Delete(int Index) { FMyMultiSelectItems.Delete(Index); }

void TMyGrabHandle::SetMultiSelectRect(int Index, const TRect& Value)
{
    TMyGrabMultiSelectItem& item = FMyMultiSelectItems.PItems(Index);
    if (FParent) {
        FParent->update(item.Rect.ToQRect());
        FParent->update(Value.ToQRect());
    }
    item.Rect = Value;
    if (FOverlay)
        FOverlay->update();
}

bool TMyGrabHandle::PtInMultiSelectRect(const QPoint& Pos) const
{
    if (FGrabState != gsMultiSelect)
        return false;
    auto& list = const_cast<TMyGrabMultiSelectList&>(FMyMultiSelectItems);
    for (int i = 0; i < list.Count(); ++i)
        if (list.PItems(i).Rect.Contains(TPoint{Pos.x(), Pos.y()}))
            return true;
    return false;
}

void TMyGrabHandle::MultiSelectPaint()
{
    if (FGrabState == gsMultiSelect && FOverlay) {
        FOverlay->raise();
        FOverlay->update();
    }
}

// ---- finding ----------------------------------------------------------------------------------

bool TMyGrabHandle::IsMyGrabHandle(const QObject* Control) const
{
    // Needed because a missing overlay or square is null as well and would match a null argument.
    if (!Control)
        return false;
    if (Control == this || Control == FOverlay)
        return true;
    return std::find(FGrab.begin(), FGrab.end(), Control) != FGrab.end();
}

// Walks the children from the back, since Qt stacks later ones on top, so the topmost hit wins.
// Just direct children count, and the handle's own parts, hidden ones and windows are passed over;
// a point on none yields the parent itself.
QWidget* TMyGrabHandle::FindControlAtPos(const QPoint& Pos) const
{
    if (!FParent)
        return nullptr;
    const QObjectList& kids = FParent->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* w = qobject_cast<QWidget*>(*it);
        if (!w || IsMyGrabHandle(w) || w->isHidden() || w->isWindow())
            continue;
        if (w->geometry().contains(Pos))
            return w;
    }
    return FParent;
}

void TMyGrabHandle::InvalidateAll(QWidget* TargetControl)
{
    if (!TargetControl)
        return;
    TargetControl->update();
    for (QObject* c : TargetControl->children())
        if (auto* w = qobject_cast<QWidget*>(c))
            InvalidateAll(w);
}

void TMyGrabHandle::UpdateAll(QWidget* TargetControl)
{
    if (!TargetControl)
        return;
    // Unlike the update() of InvalidateAll, which queues the painting, repaint() paints before it
    // returns.
    TargetControl->repaint();
    for (QObject* c : TargetControl->children())
        if (auto* w = qobject_cast<QWidget*>(c))
            UpdateAll(w);
}

// ---- routing the parent's mouse ---------------------------------------------------------------

bool TMyGrabHandle::eventFilter(QObject* Watched, QEvent* Event)
{
    const QEvent::Type t = Event->type();
    // Esc ends a drag wherever the focus is (the application's events are
    // watched while a drag lasts).
    if (t == QEvent::KeyPress && FEscapeWatch && IsDragging() &&
        static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape) {
        CancelMode();
        return true;
    }
    if (Watched == qApp || !Watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(Watched);
    if (t == QEvent::ChildAdded && FHooked) {
        if (auto* c = qobject_cast<QWidget*>(static_cast<QChildEvent*>(Event)->child()); c && !IsMyGrabHandle(c)) {
            // A control added later is watched with its children. It would lie above the overlay
            // and squares, so these are raised again, but queued, as the child is still being
            // added at this point.
            Watch(c, true);
            if (w == FParent)
                QMetaObject::invokeMethod(
                    this, [this] { RaiseParts(); ShowSquares(); }, Qt::QueuedConnection);
        }
        return false;
    }
    if (t == QEvent::Resize && w == FParent && FOverlay) {
        FOverlay->setGeometry(FParent->rect());
        return false;
    }
    if (!FHooked || !FParent)
        return false;
    if (t == QEvent::Wheel) {
        // A sideways wheel or swipe over the surface is taken from it and
        // does nothing; the vertical one is left to the controls and to the
        // owner's scrolling. An event is split the way a scroll area
        // splits it, so what is taken is exactly what would scroll sideways.
        // A drag in progress leaves the wheel alone.
        auto* we = static_cast<QWheelEvent*>(Event);
        const QPoint d = we->angleDelta();
        // A delta of (120, 30) is taken; (30, 120) and an even (60, 60) go on to the controls.
        if (IsDragging() || std::abs(d.x()) <= std::abs(d.y()))
            return false;
        we->accept();
        return true;
    }
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseMove && t != QEvent::MouseButtonRelease &&
        t != QEvent::MouseButtonDblClick)
        return false;
    auto* me = static_cast<QMouseEvent*>(Event);
    // The extra buttons (back, forward, ...) mean nothing on the surface:
    // taken from the controls and the squares alike, they select nothing,
    // start no sizing and neither cancel nor end a drag.
    if (t != QEvent::MouseMove && !(me->button() & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)))
        return true;
    // The squares are the handle's own: they report through the sink.
    for (TMyGrabs* g : FGrab)
        if (w == g)
            return false;
    // Positions are brought to the parent's coordinates, so the handlers work in one system
    // whichever nested control was hit.
    const QPoint p = w == FParent ? me->position().toPoint() : w->mapTo(FParent.data(), me->position().toPoint());
    const TShiftState shift = ShiftFromQt(me->modifiers(), me->buttons());
    // During a drag a press cancels it, and a release of one of the three main buttons ends it,
    // whichever button began it.
    if (IsDragging()) {
        if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick)
            CancelMode();
        else if (t == QEvent::MouseMove)
            HandleSelfMouseMove(shift, p);
        else
            HandleSelfMouseUp(me->button(), shift, p);
        return true;
    }
    if (t == QEvent::MouseButtonDblClick && me->button() == Qt::LeftButton)
        // Left double clicks still reach the controls on the surface.
        return false;
    // A right or middle double click is taken from the surface and raises
    // nothing: the handle answers only presses, releases and moves.
    if (t == QEvent::MouseButtonDblClick)
        return true;
    if (t == QEvent::MouseButtonPress) {
        FParentClicked = true;
        if (OnParentMouseDown)
            OnParentMouseDown(this, me->button(), shift, p.x(), p.y());
    } else if (t == QEvent::MouseMove) {
        if (OnParentMouseMove)
            OnParentMouseMove(this, shift, p.x(), p.y());
    } else {
        // Pressed and released over the surface, the surface is clicked.
        if (FParentClicked) {
            // Set by a press and used up by one release, so the release that follows a left double
            // click raises no second click. A parent that is no TWinControl is not clicked.
            FParentClicked = false;
            if (FParent->rect().contains(p))
                if (auto* c = dynamic_cast<TWinControl*>(FParent.data()))
                    c->Click();
        }
        if (OnParentMouseUp)
            OnParentMouseUp(this, me->button(), shift, p.x(), p.y());
    }
    // Taken from the controls below, so a press on the surface does not operate them.
    return true;
}
