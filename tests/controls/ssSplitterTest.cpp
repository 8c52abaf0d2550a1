#include "controls/ssSplitter.h"
#include "platform/vcl/ExtCtrls.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <memory>

namespace {

// Presses the bar at its middle, moves the mouse by the steps and lets it
// go at the last point, as a user's drag.
void Drag(QWidget* Bar, const QList<QPoint>& Steps, Qt::MouseButton Button = Qt::LeftButton)
{
    const QPoint start = Bar->rect().center();
    auto send = [Bar](QEvent::Type T, QPoint Local, Qt::MouseButton B, Qt::MouseButtons Held) {
        QMouseEvent e(T, QPointF(Local), QPointF(Bar->mapToGlobal(Local)), B, Held, Qt::NoModifier);
        QApplication::sendEvent(Bar, &e);
    };
    send(QEvent::MouseButtonPress, start, Button, Button);
    // The bar moves under the mouse: the points are measured from the
    // start in global terms, as the mouse sees them.
    const QPoint globalStart = Bar->mapToGlobal(start);
    for (const QPoint& d : Steps)
        send(QEvent::MouseMove, Bar->mapFromGlobal(globalStart + d), Qt::NoButton, Button);
    send(QEvent::MouseButtonRelease, Bar->mapFromGlobal(globalStart + (Steps.isEmpty() ? QPoint() : Steps.last())), Button,
         Qt::NoButton);
}

class Splitter : public WidgetFixture {
protected:
    void SetUp() override
    {
        FHost = std::make_unique<QWidget>();
        FHost->resize(400, 200);
        FLeft = new TPanel(nullptr, FHost.get());
        FLeft->SetBounds(10, 0, 100, 200);
        FBar = new TssSplitter(nullptr, FHost.get());
        FBar->SetBounds(110, 0, 4, 200);
        FBar->SetControl(FLeft);
        FBar->OnMoved = [this](TObject*) { ++FMoved; };
        ShowActive(FHost.get());
    }
    std::unique_ptr<QWidget> FHost;
    TPanel* FLeft = nullptr;
    TssSplitter* FBar = nullptr;
    int FMoved = 0;
};

TEST_F(Splitter, DraggingSetsTheControlWidthAndTheBarFollows)
{
    Drag(FBar, {QPoint(20, 3), QPoint(50, -7)});
    EXPECT_EQ(FLeft->Width(), 150) << "only the move along the bar's axis counts";
    EXPECT_EQ(FBar->x(), 160);
    EXPECT_EQ(FMoved, 2) << "once per step that changed the size; the release at the same place adds none";
    EXPECT_FALSE(FBar->Dragging());
    EXPECT_FALSE(FBar->hasFocus());

    FMoved = 0;
    Drag(FBar, {QPoint(-30, 0)});
    EXPECT_EQ(FLeft->Width(), 120);
    EXPECT_EQ(FMoved, 1);
    // The right button does not drag.
    Drag(FBar, {QPoint(40, 0)}, Qt::RightButton);
    EXPECT_EQ(FLeft->Width(), 120);
}

TEST_F(Splitter, LimitsAndRefusals)
{
    // Both sides keep MinSize: the control at least 30, the room after the
    // bar (400 - 10 - 4 - 30 = 356 at the most for the control).
    Drag(FBar, {QPoint(-500, 0)});
    EXPECT_EQ(FLeft->Width(), 30);
    Drag(FBar, {QPoint(900, 0)});
    EXPECT_EQ(FLeft->Width(), 356);
    EXPECT_EQ(FBar->x(), 366);
    FBar->SetMaxSize(200);
    EXPECT_EQ(FBar->ClampSize(300), 200);
    EXPECT_TRUE(FBar->MoveTo(300));
    EXPECT_EQ(FLeft->Width(), 200);
    EXPECT_FALSE(FBar->MoveTo(200)) << "the same size is no move";

    // The screen changes the size or refuses it.
    FMoved = 0;
    FBar->OnCanResize = [](TObject*, int& NewSize, bool& Accept) {
        if (NewSize < 100)
            Accept = false;
        else
            NewSize -= NewSize % 10;
    };
    EXPECT_FALSE(FBar->MoveTo(50));
    EXPECT_EQ(FLeft->Width(), 200);
    EXPECT_TRUE(FBar->MoveTo(137));
    EXPECT_EQ(FLeft->Width(), 130);
    EXPECT_EQ(FMoved, 1);
    // Without a control nothing moves.
    TssSplitter lone(nullptr, FHost.get());
    EXPECT_FALSE(lone.MoveTo(80));
}

TEST_F(Splitter, AHorizontalBarSetsTheHeightAbove)
{
    FLeft->SetBounds(0, 20, 400, 60);
    FBar->SetKind(TssSplitterKind::skHorizontal);
    FBar->SetBounds(0, 80, 400, 4);
    FBar->SetBeveled(true);
    Drag(FBar, {QPoint(30, 25)});
    EXPECT_EQ(FLeft->Height(), 85);
    EXPECT_EQ(FBar->y(), 105);
    EXPECT_EQ(FBar->cursor().shape(), Qt::SplitVCursor);
    // 200 - 20 - 4 - 30
    EXPECT_EQ(FBar->ClampSize(1000), 146);
    const QImage face = FBar->grab().toImage();
    EXPECT_NE(face.pixelColor(0, 0), face.pixelColor(0, 3)) << "a beveled bar has a light and a dark edge";
}

} // namespace
