// The grab handle on a surface of its own: drags of its squares and its
// frame with their limits and guards, the multi-selection list, and the
// routing of the surface's mouse (single clicks to the handle's events,
// left double clicks still to the controls).
#include "designer/QBGrabHandle.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/SysUtils.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The fixture lays the handle over one control on a 400 x 300 paper: Item at (50, 40), 100 x 30.
// The handle starts visible but not enabled, so a test that needs the paper's own mouse or keys
// routed must call SetEnabled(true) itself; the others call the Handle... methods directly.
class Surface : public ::testing::Test {
protected:
    void SetUp() override
    {
        Paper = std::make_unique<QWidget>();
        Paper->resize(400, 300);
        Item = new QWidget(Paper.get());
        Item->setGeometry(50, 40, 100, 30);
        Paper->show();
        Handle = std::make_unique<TMyGrabHandle>();
        Handle->SetParent(Paper.get());
        Handle->SetHandleSize(6);
        Handle->AlignTo(Item);
        Handle->SetVisible(true);
        // Counts finished drags only. A test that sets its own OnEndDrag on this handle replaces
        // the counter, and Ends then stays where it was.
        Handle->OnEndDrag = [this](TObject*, Qt::MouseButton, TShiftState, int, int) { ++Ends; };
    }
    void TearDown() override
    {
        // The handle goes before the paper it was given as its surface, so it never holds a
        // deleted widget while it is being destroyed. Item needs no line of its own: the paper
        // deletes it as its child.
        Handle.reset();
        Paper.reset();
    }
    // A square pressed at its middle, moved by (dx, dy), released.
    void DragSquare(int No, int dx, int dy)
    {
        TMyGrabs* g = Handle->Grab(No);
        // Taken once before the press, in the paper's coordinates. The square travels with the
        // frame during the drag, so asking for its middle again later would add the movement
        // twice.
        const QPoint at = g->geometry().center();
        Handle->HandleMouseDown(g, Qt::LeftButton, at);
        Handle->HandleMouseMove(g, at + QPoint(dx, dy));
        Handle->HandleMouseUp(g, at + QPoint(dx, dy));
    }

    std::unique_ptr<QWidget> Paper;
    QWidget* Item = nullptr;
    std::unique_ptr<TMyGrabHandle> Handle;
    int Ends = 0;
};

TEST_F(Surface, SquaresFrameTheControlAndShowOnlyWhileIdle)
{
    // TRect holds left, top, right and bottom with the last two just outside the area: 50 + 100 =
    // 150 and 40 + 30 = 70.
    EXPECT_EQ(Handle->BoundsRect(), TRect(50, 40, 150, 70));
    // Size 6 sticks out by 3: top-left at (47, 37), bottom-right ends at 153, 73.
    EXPECT_EQ(Handle->Grab(0)->geometry(), QRect(47, 37, 6, 6));
    // QRect's bottomRight is the last pixel inside, unlike the right and bottom of TRect. The
    // square starts at (147, 67), so 147 + 6 - 1 = 152 and 67 + 6 - 1 = 72.
    EXPECT_EQ(Handle->Grab(4)->geometry().bottomRight(), QPoint(152, 72));
    // The middle square stands halfway between the left corner square at 47 and the right one at
    // 147, which gives 97.
    EXPECT_EQ(Handle->Grab(1)->x(), (47 + 147) / 2);
    EXPECT_FALSE(Handle->Grab(0)->isHidden());
    // The first entry alone puts the handle into the multi-selection; no SetGrabState call is
    // needed on the way in, only on the way out.
    Handle->AddSelect(QStringLiteral("a"), TRect(0, 0, 10, 10), nullptr);
    EXPECT_EQ(Handle->GrabState(), gsMultiSelect);
    EXPECT_TRUE(Handle->Grab(0)->isHidden()) << "the corner marks take over";
    Handle->SetGrabState(grsNormal);
    EXPECT_EQ(Handle->MultiSelectCount(), 0) << "leaving the multi-selection empties it";
    EXPECT_FALSE(Handle->Grab(0)->isHidden());
}

TEST_F(Surface, SizingFollowsTheSquareAndStopsAtTheOppositeEdge)
{
    // Any button starts a sizing, and the drag tells the button pressed.
    QList<int> buttons;
    Handle->OnBeginDrag = [&](TObject*, Qt::MouseButton B, TShiftState, int, int) { buttons << int(B); };
    // In these tests square 0 is the top left corner, 1 a middle one that changes the height, 3
    // the right edge and 4 the bottom right corner.
    TMyGrabs* square = Handle->Grab(4);
    Handle->HandleMouseDown(square, Qt::RightButton, square->geometry().center());
    EXPECT_EQ(Handle->GrabState(), gsSizing);
    EXPECT_EQ(buttons, QList<int>({int(Qt::RightButton)}));
    // The cancelled sizing must not count as a finished drag: after the one complete drag that
    // follows, Ends is expected to be exactly 1.
    Handle->CancelMode();
    Handle->OnBeginDrag = nullptr;

    // Sizing has no threshold, unlike a move of the frame, which waits for three pixels or for the
    // guard time. The right edge goes from 150 to 151 at once.
    DragSquare(4, 1, 0);
    EXPECT_TRUE(Handle->IsDraggingChange()) << "one pixel is a change";
    EXPECT_EQ(Handle->BoundsRect(), TRect(50, 40, 151, 70));
    EXPECT_EQ(Handle->GrabState(), grsNormal);
    EXPECT_EQ(Ends, 1);

    // Square 0 moves only the left and top edges. Unlimited they would reach 550 and 540; they
    // stop at the right edge 151 and the bottom edge 70, so the frame never turns inside out.
    DragSquare(0, 500, 500);
    EXPECT_EQ(Handle->BoundsRect(), TRect(151, 70, 151, 70)) << "zero width and height at the far corner";

    // The drag above left the frame without any area, so it is set afresh before the limits on
    // sizing are tried.
    Handle->SetAt(TRect(50, 40, 150, 70));
    // The value replaces the whole set, so gasHeight and gasCorner are both off from here on. A
    // corner square needs gasCorner and does not fall back to sizing the width alone.
    Handle->SetAllowSizing(gasWidth);
    DragSquare(0, -10, -10);
    EXPECT_EQ(Handle->DragGrabNo(), -1) << "a corner without gasCorner starts nothing";
    EXPECT_EQ(Handle->BoundsRect(), TRect(50, 40, 150, 70));
    // The drag asks for 5 across and 20 down. The right edge takes its 5, from 150 to 155, and the
    // bottom stays at 70.
    DragSquare(3, 5, 20);
    EXPECT_EQ(Handle->BoundsRect(), TRect(50, 40, 155, 70)) << "no height without gasHeight";
}

TEST_F(Surface, AMoveStartsAfterThreePixelsOrThreeHundredMilliseconds)
{
    // Either guard opens the move by itself: the distance from the press or the time since it. The
    // first part stays below 300 milliseconds and tests the distance, the second waits and tests
    // the time.
    Handle->HandleSelfMouseDown(Qt::LeftButton, TShiftState(), QPoint(60, 50));
    ASSERT_EQ(Handle->GrabState(), gsMoving);
    Handle->HandleSelfMouseMove(TShiftState(), QPoint(62, 50));
    EXPECT_EQ(Handle->DragImageRect(), TRect(50, 40, 150, 70)) << "two pixels within the guard time";
    // Once three pixels are reached the whole distance from the press counts, not just what lies
    // beyond the threshold: (3, 1) moves the image from (50, 40) to (53, 41).
    Handle->HandleSelfMouseMove(TShiftState(), QPoint(63, 51));
    EXPECT_EQ(Handle->DragImageRect(), TRect(53, 41, 153, 71));
    Handle->HandleSelfMouseUp(Qt::LeftButton, TShiftState(), QPoint(63, 51));
    // BoundsRect takes the new place with the release. Until then the movement shows only in
    // DragImageRect, which is why a cancelled drag has nothing to put back.
    EXPECT_EQ(Handle->BoundsRect(), TRect(53, 41, 153, 71));

    Handle->HandleSelfMouseDown(Qt::LeftButton, TShiftState(), QPoint(60, 50));
    // A real wait, 20 milliseconds longer than the guard time. With less than 300 the one-pixel
    // move below would be held back and the image would stay at 53.
    QThread::msleep(320);
    Handle->HandleSelfMouseMove(TShiftState(), QPoint(61, 50));
    EXPECT_EQ(Handle->DragImageRect(), TRect(54, 41, 154, 71)) << "after the guard time one pixel moves";
    Handle->CancelMode();
    EXPECT_EQ(Handle->BoundsRect(), TRect(53, 41, 153, 71)) << "a cancelled drag leaves the frame";

    Handle->HandleSelfMouseDown(Qt::LeftButton, TShiftState(), QPoint(60, 50));
    // The earlier finished move did change the frame, so this also shows that IsDraggingChange is
    // worked out anew for a drag and not carried over.
    Handle->HandleSelfMouseUp(Qt::LeftButton, TShiftState(), QPoint(60, 50));
    EXPECT_FALSE(Handle->IsDraggingChange()) << "pressed and released in place";

    Handle->HandleSelfMouseDown(Qt::LeftButton, TShiftState(ssShift), QPoint(60, 50));
    EXPECT_EQ(Handle->GrabState(), grsNormal) << "only a plain left press moves";
}

// A drag draws its red outline over the surface, unless the owner draws
// the drag image itself: then the owner's alone.
TEST_F(Surface, TheDragOutlineIsTheOwnersWhenItDrawsOne)
{
    // Grabs the paper together with its children and counts the pixels of exactly pure red. The
    // check works because the paper and its control draw nothing else in that colour; a softened
    // or differently coloured outline would count as none.
    const auto redPixels = [this] {
        const QImage img = Paper->grab().toImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixelColor(x, y) == QColor(255, 0, 0);
        return n;
    };
    int drawn = 0;
    // The default image has to come first. The owner's handler stays set once it is assigned, so
    // in the other order both passes would run with it.
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own ? "the owner's image" : "the default image");
        if (own)
            Handle->OnDrawDragImage = [&](TObject*, bool) { ++drawn; };
        Handle->HandleSelfMouseDown(Qt::LeftButton, TShiftState(), QPoint(60, 50));
        ASSERT_EQ(Handle->GrabState(), gsMoving);
        // Ten pixels each way are well past the three-pixel guard, so the image is being drawn
        // when the paper is grabbed.
        Handle->HandleSelfMouseMove(TShiftState(), QPoint(70, 60));
        ASSERT_TRUE(Handle->IsDragImageDrawing());
        if (own) {
            EXPECT_EQ(redPixels(), 0);
            // Depends on the line above: the grab in redPixels paints the surface, and it is while
            // painting that the owner's handler gets called.
            EXPECT_GT(drawn, 0);
        } else {
            EXPECT_GT(redPixels(), 0);
        }
        // Ends the pass without moving the frame, so the second one presses at the same point on a
        // handle that is idle again.
        Handle->CancelMode();
    }
}

// What the handle tells of the surface's mouse: moves with no button held
// (its controls track the mouse while it watches them), the buttons held in
// the shift state, the surface's own click for a press and release over it,
// and the button a square's drag was made with.
TEST_F(Surface, TheSurfacesEventsCarryTheirButtonsAndTheSurfaceIsClicked)
{
    // A surface of its own, because the click to be checked is the OnClick of a TPanel, which the
    // fixture's plain QWidget does not have. The panel is declared before the handle and therefore
    // outlives it.
    TPanel panel;
    panel.resize(300, 200);
    int clicks = 0;
    panel.OnClick = [&](TObject*) { ++clicks; };
    auto* c = new QWidget(&panel);
    c->setGeometry(20, 20, 40, 20);
    panel.show();
    TMyGrabHandle h;
    h.SetParent(&panel);
    h.SetHandleSize(6);
    QStringList seen;
    // Writes the held buttons as the letters L, R and M. With none held the text ends in a blank,
    // so a bare move is recorded as "move " and the comparison below must keep that blank.
    const auto held = [](TShiftState S) {
        return QStringLiteral("%1%2%3").arg(S.Contains(ssLeft) ? "L" : "").arg(S.Contains(ssRight) ? "R" : "").arg(S.Contains(ssMiddle) ? "M" : "");
    };
    h.OnParentMouseDown = [&](TObject*, Qt::MouseButton, TShiftState S, int, int) { seen << QStringLiteral("down ") + held(S); };
    h.OnParentMouseMove = [&](TObject*, TShiftState S, int, int) { seen << QStringLiteral("move ") + held(S); };
    h.OnParentMouseUp = [&](TObject*, Qt::MouseButton, TShiftState S, int, int) { seen << QStringLiteral("up ") + held(S); };
    // Qt reports moves without a pressed button only to widgets that track the mouse. This start
    // value shows that enabling switched it on, and it is what disabling has to bring back.
    EXPECT_FALSE(c->hasMouseTracking());
    h.SetEnabled(true);
    EXPECT_TRUE(c->hasMouseTracking()) << "moves with no button reach the handle";
    EXPECT_TRUE(panel.hasMouseTracking());
    // As a mouse gives them, whatever another test left pressed: a move
    // with no button held, then a press and a release of the left one.
    const QPointF pos(5, 5), global = c->mapToGlobal(pos);
    // Held is the state after the event, as Qt defines it: a press already contains its button, a
    // release no longer does. That is why the expected release is "up " without an L.
    const auto send = [&](QEvent::Type T, Qt::MouseButton B, Qt::MouseButtons Held) {
        QMouseEvent e(T, pos, global, B, Held, Qt::NoModifier);
        QApplication::sendEvent(c, &e);
    };
    send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(seen, QStringList({QStringLiteral("move "), QStringLiteral("down L"), QStringLiteral("up ")})) << seen.join(u';').toStdString();
    // The events were sent to the child control, yet the click counted is the panel's.
    EXPECT_EQ(clicks, 1) << "pressed and released over the surface";
    h.SetEnabled(false);
    EXPECT_FALSE(c->hasMouseTracking()) << "given back as it was";

    // A square dragged with the right button ends as a drag of that button.
    h.SetEnabled(true);
    h.AlignTo(c);
    h.SetVisible(true);
    QList<int> ended;
    h.OnEndDrag = [&](TObject*, Qt::MouseButton B, TShiftState, int, int) { ended << int(B); };
    TMyGrabs* g = h.Grab(4);
    const QPoint at = g->geometry().center();
    h.HandleMouseDown(g, Qt::RightButton, at);
    h.HandleMouseMove(g, at + QPoint(4, 0));
    // HandleMouseUp is not told a button, so the one that OnEndDrag reports must have been
    // remembered from the press.
    h.HandleMouseUp(g, at + QPoint(4, 0));
    EXPECT_EQ(ended, QList<int>({int(Qt::RightButton)}));
}

TEST_F(Surface, TheSelectionListKeepsOneEntryPerNameAndNamesABadIndex)
{
    Handle->AddSelect(QStringLiteral("L1"), TRect(0, 0, 10, 10), Item);
    Handle->AddSelect(QStringLiteral("L2"), TRect(20, 0, 30, 10), nullptr);
    // A known name replaces the rectangle in place instead of adding an entry: L1 stays at index 0
    // with its new rectangle and the count stays 2.
    Handle->AddSelect(QStringLiteral("L1"), TRect(5, 5, 15, 15), Item);
    ASSERT_EQ(Handle->MultiSelectCount(), 2);
    EXPECT_EQ(Handle->MultiSelectRect(0), TRect(5, 5, 15, 15));
    EXPECT_EQ(Handle->IndexOfName(QStringLiteral("l1")), -1) << "names compare exactly";
    // The test is made per entry, not over a frame around them all. x = 25 lies in L2 (20 to 30),
    // while x = 18 falls into the gap after L1, which ends at 15.
    EXPECT_TRUE(Handle->PtInMultiSelectRect(QPoint(25, 5)));
    EXPECT_FALSE(Handle->PtInMultiSelectRect(QPoint(18, 5)));
    // Caught by hand because the text matters: it names the list and the index asked for. With two
    // entries the valid indexes are 0 and 1.
    try {
        Handle->MultiSelectRect(2);
        ADD_FAILURE() << "no entry 2";
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("TMyGrabMultiSelectList.PItems[2] Index範囲外"));
    }
    QStringList began;
    Handle->OnBeginDrag = [&](TObject*, Qt::MouseButton B, TShiftState, int X, int Y) {
        began << QStringLiteral("%1 %2,%3").arg(int(B)).arg(X).arg(Y);
    };
    // Takes a point of the surface but raises OnBeginDrag with the point on the screen, so the
    // expected text is built through mapToGlobal.
    Handle->StartMultiMoving(QPoint(25, 5));
    const QPoint screen = Paper->mapToGlobal(QPoint(25, 5));
    EXPECT_EQ(began, QStringList({QStringLiteral("1 %1,%2").arg(screen.x()).arg(screen.y())})) << "the left button on the screen";
    // The distances are counted from the starting point: 30 - 25 = 5 across and 9 - 5 = 4 down.
    // They are read before the release, while the drag is under way.
    Handle->HandleSelfMouseMove(TShiftState(), QPoint(30, 9));
    EXPECT_EQ(Handle->MultiMovingDX(), 5);
    EXPECT_EQ(Handle->MultiMovingDY(), 4);
    Handle->HandleSelfMouseUp(Qt::LeftButton, TShiftState(), QPoint(30, 9));
    EXPECT_TRUE(Handle->IsDraggingChange());
    // The drag keeps both entries as well as the state, which is why taking L1 out below still
    // leaves one.
    EXPECT_EQ(Handle->GrabState(), gsMultiSelect) << "back to the selection after the drag";
    Handle->DeleteSelect(QStringLiteral("L1"));
    EXPECT_EQ(Handle->MultiSelectCount(), 1);
}

TEST_F(Surface, TheSurfacesMouseGoesToTheHandleWhileEnabled)
{
    QStringList seen;
    Handle->OnParentMouseDown = [&](TObject*, Qt::MouseButton B, TShiftState, int X, int Y) {
        seen << QStringLiteral("down %1 %2,%3").arg(int(B)).arg(X).arg(Y);
    };
    Handle->OnParentMouseUp = [&](TObject*, Qt::MouseButton, TShiftState, int X, int Y) {
        seen << QStringLiteral("up %1,%2").arg(X).arg(Y);
    };
    // Counts what really arrives at a control. It sits at (200, 100), so a click at its (5, 5) is
    // (205, 105) on the paper, the point the handle's events must report.
    struct Clicky : QWidget {
        using QWidget::QWidget;
        int Presses = 0, Doubles = 0;
        void mousePressEvent(QMouseEvent*) override { ++Presses; }
        void mouseDoubleClickEvent(QMouseEvent*) override { ++Doubles; }
    };
    auto* c = new Clicky(Paper.get());
    c->setGeometry(200, 100, 50, 20);
    c->show();
    QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(seen.isEmpty()) << "not enabled: the control's own";
    EXPECT_EQ(c->Presses, 1);

    Handle->SetEnabled(true);
    EXPECT_TRUE(Handle->IsHooked());
    QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(seen, QStringList({QStringLiteral("down 1 205,105"), QStringLiteral("up 205,105")}))
        << "in the surface's coordinates";
    EXPECT_EQ(c->Presses, 1) << "the control never sees the click";
    QTest::mouseDClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(c->Doubles, 1) << "a double click still reaches the control";
    // The right and middle buttons' double clicks are taken from the
    // control and raise nothing: the handle sees one press of each.
    for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
        // The left double click before left its own entries in the list, and so does the previous
        // button; only this button's events may be counted.
        seen.clear();
        // As a mouse gives it: press, release, the double click, release.
        const QPointF at(5, 5), global = c->mapToGlobal(at);
        const auto send = [&](QEvent::Type T, Qt::MouseButtons Held) {
            QMouseEvent e(T, at, global, b, Held, Qt::NoModifier);
            QApplication::sendEvent(c, &e);
        };
        send(QEvent::MouseButtonPress, b);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        send(QEvent::MouseButtonDblClick, b);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        EXPECT_EQ(c->Doubles, 1) << int(b);
        // The sequence holds a single press, so a second "down" could only come from the double
        // click being reported as a press. Doubles stays at 1 from the left button's double click.
        EXPECT_EQ(seen.count(QStringLiteral("down %1 205,105").arg(int(b))), 1) << seen.join(u';').toStdString();
    }

    // A control added later is watched too.
    auto* later = new Clicky(Paper.get());
    later->setGeometry(10, 200, 20, 20);
    later->show();
    // Lets the pending events for the new child be handled before the click is sent to it.
    QApplication::processEvents();
    seen.clear();
    QTest::mouseClick(later, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_EQ(seen.value(0), QStringLiteral("down 1 11,201"));
    EXPECT_EQ(later->Presses, 0);

    Handle->SetEnabled(false);
    EXPECT_FALSE(Handle->IsHooked());
    QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // One press from before the handle was enabled and this one; the clicks in between were kept
    // from the control.
    EXPECT_EQ(c->Presses, 2) << "disabled: the routing is gone";
    Handle->SetEnabled(true);
    EXPECT_TRUE(Handle->IsHooked()) << "and comes back";

    EXPECT_EQ(Handle->FindControlAtPos(QPoint(205, 105)), c);
    EXPECT_EQ(Handle->FindControlAtPos(QPoint(390, 290)), Paper.get()) << "the paper itself";
    // The middle of square 0 is (49, 39), one pixel outside Item, which begins at (50, 40). With
    // the square passed over, only the paper is left there.
    EXPECT_EQ(Handle->FindControlAtPos(Handle->Grab(0)->geometry().center()), Paper.get())
        << "the handle's own squares are never found";
}

TEST_F(Surface, TheSidewaysWheelAndTheExtraButtonsAreTakenAndRaiseNothing)
{
    QStringList raised;
    Handle->OnParentMouseDown = [&](TObject*, Qt::MouseButton B, TShiftState, int, int) {
        raised << QStringLiteral("down %1").arg(int(B));
    };
    Handle->OnParentMouseUp = [&](TObject*, Qt::MouseButton B, TShiftState, int, int) {
        raised << QStringLiteral("up %1").arg(int(B));
    };
    int cancels = 0;
    Handle->OnDragCancel = [&](TObject*) { ++cancels; };
    // Accepts what it counts, so an event that reaches it ends there and is not passed on to the
    // paper a second time.
    struct Control : QWidget {
        using QWidget::QWidget;
        int Seen = 0;
        void mousePressEvent(QMouseEvent* e) override { ++Seen, e->accept(); }
        void mouseReleaseEvent(QMouseEvent* e) override { ++Seen, e->accept(); }
        void mouseDoubleClickEvent(QMouseEvent* e) override { ++Seen, e->accept(); }
        void wheelEvent(QWheelEvent* e) override { ++Seen, e->accept(); }
    };
    auto* c = new Control(Paper.get());
    c->setGeometry(200, 100, 50, 20);
    c->show();
    Handle->SetEnabled(true);

    const QPointF at(5, 5);
    const auto send = [&](QWidget* To, QEvent::Type T, Qt::MouseButton B, QPoint Delta) {
        const QPointF global = To->mapToGlobal(at);
        if (T == QEvent::Wheel) {
            QWheelEvent e(at, global, QPoint(), Delta, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(To, &e);
        } else {
            // A press and a double click carry their button among the held ones, a release carries
            // none, as with a real mouse.
            QMouseEvent e(T, at, global, B, T == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(B),
                          Qt::NoModifier);
            QApplication::sendEvent(To, &e);
        }
    };
    struct Case {
        const char* What;
        QEvent::Type Type;
        Qt::MouseButton Button;
        QPoint Delta;
        // Applies to the idle handle only. The larger part of the wheel movement decides: (-90,
        // 30) counts as sideways and is taken, (30, -90) as vertical and goes through.
        bool ReachesControl;
    };
    const Case cases[] = {
        {"sideways wheel", QEvent::Wheel, Qt::NoButton, {120, 0}, false},
        {"swipe more sideways than down", QEvent::Wheel, Qt::NoButton, {-90, 30}, false},
        {"vertical wheel", QEvent::Wheel, Qt::NoButton, {0, -120}, true},
        {"swipe more down than sideways", QEvent::Wheel, Qt::NoButton, {30, -90}, true},
        {"back press", QEvent::MouseButtonPress, Qt::BackButton, {}, false},
        {"back release", QEvent::MouseButtonRelease, Qt::BackButton, {}, false},
        {"back double click", QEvent::MouseButtonDblClick, Qt::BackButton, {}, false},
        {"forward press", QEvent::MouseButtonPress, Qt::ForwardButton, {}, false},
        {"forward release", QEvent::MouseButtonRelease, Qt::ForwardButton, {}, false},
        {"forward double click", QEvent::MouseButtonDblClick, Qt::ForwardButton, {}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        // Idle, over a control: what reaches it, and the handle raises nothing
        // (the vertical wheel is no mouse action of the surface either).
        c->Seen = 0;
        raised.clear();
        send(c, k.Type, k.Button, k.Delta);
        EXPECT_EQ(c->Seen, k.ReachesControl ? 1 : 0);
        EXPECT_TRUE(raised.isEmpty()) << raised.join(u';').toStdString();

        // Over a square: an extra button starts no sizing.
        send(Handle->Grab(4), k.Type, k.Button, k.Delta);
        EXPECT_EQ(Handle->GrabState(), grsNormal);
        EXPECT_EQ(Handle->DragGrabNo(), -1);

        // During a move the extra buttons neither cancel nor end it; the
        // wheel, whichever way, is not the drag's.
        Handle->HandleSelfMouseDown(Qt::LeftButton, TShiftState(), QPoint(60, 50));
        ASSERT_EQ(Handle->GrabState(), gsMoving);
        c->Seen = 0;
        send(c, k.Type, k.Button, k.Delta);
        EXPECT_EQ(Handle->GrabState(), gsMoving);
        EXPECT_EQ(cancels, 0);
        EXPECT_EQ(Ends, 0);
        // During a move the rule differs from the idle one: the sideways wheel now reaches the
        // control too, while the extra buttons are still kept from it.
        EXPECT_EQ(c->Seen, k.Type == QEvent::Wheel ? 1 : 0);
        // The cancel raises OnDragCancel, so the counter is set back for the next case. Ends is
        // not reset, since a cancel must never count as a finished drag.
        Handle->CancelMode();
        cancels = 0;
    }
    EXPECT_EQ(Handle->BoundsRect(), TRect(50, 40, 150, 70));
}

TEST_F(Surface, EscapeCancelsADrag)
{
    Handle->SetEnabled(true);
    Handle->HandleSelfMouseDown(Qt::LeftButton, TShiftState(), QPoint(60, 50));
    Handle->HandleSelfMouseMove(TShiftState(), QPoint(80, 60));
    int cancels = 0;
    Handle->OnDragCancel = [&](TObject*) { ++cancels; };
    // The key goes to the paper, not to the handle, so the enabled handle has to pick it up from
    // its surface. The move was already 20 by 10 pixels along, and the frame still stays in place.
    QTest::keyClick(Paper.get(), Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(Handle->GrabState(), grsNormal);
    EXPECT_EQ(Handle->BoundsRect(), TRect(50, 40, 150, 70));
}

TEST_F(Surface, WhileItTakesTheMouseTheSurfaceShowsTheHandlesCursor)
{
    // Without a cursor of its own a widget answers cursor() with its parent's. The attribute tells
    // the two apart, and BitmapCursor marks "none of its own", so an inherited arrow cannot pass
    // for a set one.
    auto shape = [](const QWidget* W) { return W->testAttribute(Qt::WA_SetCursor) ? W->cursor().shape() : Qt::BitmapCursor; };
    auto* own = new QWidget(Paper.get());
    own->setGeometry(200, 100, 50, 20);
    own->setCursor(Qt::IBeamCursor);
    own->show();
    EXPECT_EQ(Handle->Cursor().shape(), Qt::ArrowCursor) << "an arrow unless set";

    Handle->SetEnabled(true);
    for (const QWidget* w : {static_cast<const QWidget*>(Paper.get()), static_cast<const QWidget*>(Item),
                             static_cast<const QWidget*>(own)})
        EXPECT_EQ(shape(w), Qt::ArrowCursor) << w->objectName().toStdString();
    EXPECT_EQ(shape(Handle->Grab(0)), Qt::SizeFDiagCursor) << "the squares keep their sizing cursors";
    EXPECT_EQ(shape(Handle->Grab(3)), Qt::SizeHorCursor);

    Handle->SetCursor(QCursor(Qt::CrossCursor));
    EXPECT_EQ(shape(own), Qt::CrossCursor) << "a new cursor reaches every control at once";
    // With the height alone allowed, square 3, which sizes the width, has nothing to do and shows
    // the handle's cursor, while square 1 keeps its own.
    Handle->SetAllowSizing(gasHeight);
    EXPECT_EQ(shape(Handle->Grab(3)), Qt::CrossCursor) << "a square that sizes nothing has the handle's cursor";
    EXPECT_EQ(shape(Handle->Grab(1)), Qt::SizeVerCursor);
    // All three are allowed again, otherwise the corner square would not have its diagonal cursor
    // at the end of the test.
    Handle->SetAllowSizing(gasWidth | gasHeight | gasCorner);
    auto* later = new QWidget(Paper.get());
    later->show();
    QApplication::processEvents();
    EXPECT_EQ(shape(later), Qt::CrossCursor) << "and a control added later";
    // Enabled a second time on purpose. If that call stored the cursors again, it would keep the
    // handle's cross as the control's own and the I-beam would be lost.
    Handle->SetEnabled(true);
    Handle->SetEnabled(false);
    EXPECT_EQ(shape(own), Qt::IBeamCursor) << "released: the control's own cursor is back";
    // A control that had no cursor must lose the attribute again. An arrow set explicitly would
    // look the same but would stop it from following its parent later.
    EXPECT_FALSE(Item->testAttribute(Qt::WA_SetCursor)) << "controls without one have none again";
    EXPECT_FALSE(later->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(shape(Handle->Grab(0)), Qt::SizeFDiagCursor);
}

} // namespace
