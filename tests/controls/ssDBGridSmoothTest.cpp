// The smooth-scrolling data grid on a real dataset: the record-wide scroll
// range, thumb and line moves, whole-page moves, the wheel, and the line
// pens of single columns and rows.
#include "controls/ssDBGrid.h"
#include "platform/db/DataSource.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDError.h"
#include "platform/db/FDQuery.h"
#include "support/DbFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>

class ssDBGridSmoothTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        if (HasFatalFailure())
            return;
        Conn()->ExecSQL(QStringLiteral("CREATE TABLE T_SLIP (SLIPNO INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40))"));
        for (int i = 1; i <= 200; ++i)
            Conn()->ExecSQL(QStringLiteral("INSERT INTO T_SLIP (SLIPNO, NAME) VALUES (:N, :S)"), {i, QStringLiteral("伝票%1").arg(i)});
        Q = std::make_unique<TFDQuery>();
        Q->Connection = Conn();
        Q->SQL->SetText(QStringLiteral("SELECT SLIPNO, NAME FROM T_SLIP ORDER BY SLIPNO"));
        DS = std::make_unique<TDataSource>();
        DS->SetDataSet(Q.get());
        Grid = std::make_unique<TssDBGrid>();
        Grid->resize(400, 300);
        Grid->SetDataSource(DS.get());
    }
    void TearDown() override
    {
        Grid.reset();
        DS.reset();
        Q.reset();
        DbFixture::TearDown();
    }
    int Window() const { return Grid->DataLink()->BufferCount(); }
    // Record number shown on the first data row.
    int TopRecord() const { return Grid->AbsoluteTopRow() - Grid->TitleOffset() + 1; }
    std::unique_ptr<TFDQuery> Q;
    std::unique_ptr<TDataSource> DS;
    std::unique_ptr<TssDBGrid> Grid;
};

TEST_F(ssDBGridSmoothTest, RangeCoversEveryRecordAndFollowsTheCurrentOne)
{
    Q->Open();
    ASSERT_TRUE(Grid->SmoothScroll());
    const int v = Window();
    ASSERT_GT(v, 2);
    EXPECT_EQ(Grid->RowInfoCount(), 200 + 1);
    const auto& vs = Grid->VertScroll();
    EXPECT_EQ(vs.Min, 1);
    EXPECT_EQ(vs.Page, v);
    EXPECT_EQ(vs.Max, 200 + v - 1);
    EXPECT_EQ(vs.Pos, 1);
    EXPECT_EQ(Grid->AbsoluteTopRow(), 1);

    Q->SetRecNo(120);
    EXPECT_EQ(Grid->VertScroll().Pos, 120);
    EXPECT_EQ(TopRecord() + Grid->DataLink()->ActiveRecord(), 120);
    Q->Last();
    EXPECT_EQ(Grid->VertScroll().Pos, 200);
    EXPECT_EQ(TopRecord(), 200 - v + 1);
    Q->First();
    EXPECT_EQ(Grid->VertScroll().Pos, 1);
    EXPECT_EQ(Grid->AbsoluteTopRow(), 1);
}

// The grid's own vertical bar, as the user sees and drags it.
static QScrollBar* ssDBGridSmoothVertBar(QWidget* Grid)
{
    for (QScrollBar* bar : Grid->findChildren<QScrollBar*>())
        if (bar->orientation() == Qt::Vertical)
            return bar;
    return nullptr;
}

TEST_F(ssDBGridSmoothTest, RealBarCountsRecordsAndMovesTheRecord)
{
    QScrollBar* bar = ssDBGridSmoothVertBar(Grid.get());
    ASSERT_NE(bar, nullptr);
    Q->Open();
    const int v = Window();
    EXPECT_TRUE(bar->isVisibleTo(Grid.get()));
    EXPECT_EQ(bar->minimum(), 1);
    EXPECT_EQ(bar->maximum(), 200); // the last thumb position is the last record
    EXPECT_EQ(bar->pageStep(), v);
    EXPECT_EQ(bar->value(), 1);

    // Dragging: nothing moves while tracking, the record follows on release.
    bar->setSliderDown(true);
    bar->setSliderPosition(120);
    EXPECT_EQ(Q->RecNo(), 1);
    bar->setSliderDown(false);
    EXPECT_EQ(Q->RecNo(), 120);
    EXPECT_EQ(bar->value(), 120);
    EXPECT_EQ(TopRecord() + Grid->DataLink()->ActiveRecord(), 120);

    // Arrow and page actions are record moves, and the bar lands on the
    // record reached, not on the bar's own step.
    Grid->SetScrollAllRow(true);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(Q->RecNo(), 121);
    EXPECT_EQ(bar->value(), 121);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(Q->RecNo(), 200);
    EXPECT_EQ(bar->value(), 200);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(bar->value(), Q->RecNo());
    EXPECT_LT(Q->RecNo(), 200);
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(Q->RecNo(), 1);
    EXPECT_EQ(bar->value(), 1);

    // The data moving on its own moves the bar.
    Q->SetRecNo(77);
    EXPECT_EQ(bar->value(), 77);

    // Closed, the grid is no longer smooth and the bar goes.
    Q->Close();
    EXPECT_FALSE(bar->isVisibleTo(Grid.get()));
}

// A drag of several moves: the thumb stays under the mouse all along and
// the record is taken from where it is let go.
TEST_F(ssDBGridSmoothTest, DraggedThumbStaysWhereItIsHeldUntilLetGo)
{
    QScrollBar* bar = ssDBGridSmoothVertBar(Grid.get());
    ASSERT_NE(bar, nullptr);
    Q->Open();
    bar->setSliderDown(true);
    for (const int pos : {50, 80, 120, 95}) {
        bar->setSliderPosition(pos);
        EXPECT_EQ(bar->sliderPosition(), pos) << "dragged to " << pos;
        EXPECT_EQ(Q->RecNo(), 1) << "dragged to " << pos;
    }
    bar->setSliderDown(false);
    EXPECT_EQ(Q->RecNo(), 95);
    EXPECT_EQ(bar->value(), 95);
    EXPECT_EQ(TopRecord() + Grid->DataLink()->ActiveRecord(), 95);
}

TEST_F(ssDBGridSmoothTest, ThumbGoesToRecordFirstOrLast)
{
    Q->Open();
    struct Case {
        int Pos;
        int RecNo;
    };
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{57, 57}, Case{199, 199}, Case{200, 200}, Case{500, 200}}) {
        Q->SetRecNo(100);
        Grid->VScroll(TssVScrollCode::ThumbPosition, c.Pos);
        EXPECT_EQ(Q->RecNo(), c.RecNo) << "thumb " << c.Pos;
        EXPECT_EQ(Grid->VertScroll().Pos, c.RecNo) << "thumb " << c.Pos;
    }
}

TEST_F(ssDBGridSmoothTest, LineMovesLeaveTheWindowOrStepWithScrollAllRow)
{
    Q->Open();
    const int v = Window();
    Grid->VScroll(TssVScrollCode::LineDown);
    EXPECT_EQ(Q->RecNo(), v + 1); // the record below the window
    Grid->VScroll(TssVScrollCode::Top);
    Grid->SetScrollAllRow(true);
    Grid->VScroll(TssVScrollCode::LineDown);
    EXPECT_EQ(Q->RecNo(), 2);
    Grid->VScroll(TssVScrollCode::LineUp);
    EXPECT_EQ(Q->RecNo(), 1);
    Grid->VScroll(TssVScrollCode::Bottom);
    EXPECT_EQ(Q->RecNo(), 200);
}

TEST_F(ssDBGridSmoothTest, PageDownWithScrollAllRowKeepsTheLastRowAsTheFirst)
{
    Q->Open();
    Grid->SetScrollAllRow(true);
    const int v = Window();
    const int oldBottom = TopRecord() + v - 1;
    Word key = VK_NEXT;
    Grid->KeyDown(key, TShiftState());
    EXPECT_EQ(TopRecord(), oldBottom);
    // The current record stays on its row of the window.
    EXPECT_EQ(Q->RecNo(), oldBottom);
    EXPECT_EQ(Grid->VertScroll().Pos, oldBottom);
    Word up = VK_PRIOR;
    Grid->KeyDown(up, TShiftState());
    EXPECT_EQ(TopRecord() + v - 1, oldBottom);
}

// Page Up and Page Down end a multi-selection whatever key the OnKeyDown
// handler leaves; only a page key left moves the page, any other does
// nothing.
TEST_F(ssDBGridSmoothTest, APageKeyEndsTheMultiSelectionWhateverKeyTheHandlerLeaves)
{
    Q->Open();
    Grid->SetScrollAllRow(true);
    Grid->SetOptions(Grid->Options() << dgMultiSelect);
    struct Case {
        const char* Name;
        Word Left;
        int Direction; // -1 up, 0 no move, 1 down
    };
    const Case cases[] = {
        {"key taken away", 0, 0},
        {"another key", VK_DOWN, 0},
        {"page down kept", VK_NEXT, 1},
        {"turned into page up", VK_PRIOR, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Q->SetRecNo(100);
        Grid->SelectedRows()->Clear();
        Grid->SelectedRows()->SetCurrentRowSelected(true);
        ASSERT_EQ(Grid->SelectedRows()->Count(), 1);
        Grid->OnKeyDown = [&c](TObject*, Word& Key, TShiftState) { Key = c.Left; };
        Word key = VK_NEXT;
        Grid->KeyDown(key, TShiftState());
        EXPECT_EQ(Grid->SelectedRows()->Count(), 0);
        const int moved = Q->RecNo() - 100;
        EXPECT_EQ(moved > 0 ? 1 : moved < 0 ? -1 : 0, c.Direction) << "moved " << moved;
    }
    Grid->OnKeyDown = nullptr;
}

// The range follows the records also at either end of the dataset: an
// insert at the first record cancelled, or a record deleted first, last or
// in the middle, leaves the range, the thumb and the top row at the records
// that are left.
TEST_F(ssDBGridSmoothTest, TheRangeComesBackToTheRecordsLeftAtEitherEnd)
{
    Q->UpdateOptions.UpdateTableName = QStringLiteral("T_SLIP");
    Q->UpdateOptions.KeyFields = QStringLiteral("SLIPNO");
    Q->Open();
    const int v = Window();
    enum class At { First, Middle, Last };
    struct Case {
        const char* Name;
        At Where;
        bool Insert;
    };
    const Case cases[] = {
        {"insert at the first record, cancelled", At::First, true},
        {"delete the first record", At::First, false},
        {"delete the last record", At::Last, false},
        {"delete a middle record", At::Middle, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const int before = Q->RecordCount();
        if (c.Where == At::First)
            Q->First();
        else if (c.Where == At::Last)
            Q->Last();
        else
            Q->SetRecNo(before / 2);
        int left = before - 1;
        if (c.Insert) {
            Q->Insert();
            EXPECT_EQ(Grid->RowInfoCount(), before + 1 + 1);
            Q->Cancel();
            left = before;
        } else {
            Q->Delete();
        }
        ASSERT_EQ(Q->RecordCount(), left);
        EXPECT_EQ(Grid->RowInfoCount(), left + 1);
        EXPECT_EQ(Grid->VertScroll().Max, left + v - 1);
        if (c.Where == At::Last) {
            EXPECT_EQ(Grid->VertScroll().Pos, left);
            EXPECT_EQ(TopRecord(), left - v + 1) << "the last record on the last row";
        }
        Q->Last();
        EXPECT_EQ(Grid->VertScroll().Pos, left);
        EXPECT_EQ(TopRecord(), left - v + 1);
    }
}

// Without smooth scrolling the grid is the base grid: ScrollAllRow's own
// page move is the smooth grid's, so the page keys move as the base grid's.
TEST_F(ssDBGridSmoothTest, WithoutSmoothScrollingThePageKeysMoveAsTheBaseGrids)
{
    Grid->SetSmoothScroll(false);
    Q->SetFilter(QStringLiteral("SLIPNO > 100"));
    Q->SetFiltered(true);
    Q->Open();
    ASSERT_FALSE(Grid->SmoothScroll());
    int moved[2][2] = {};
    for (const bool allRow : {false, true}) {
        Grid->SetScrollAllRow(allRow);
        Q->First();
        Word down = VK_NEXT;
        Grid->KeyDown(down, TShiftState());
        moved[allRow][0] = Q->FieldByName("SLIPNO")->AsInteger();
        Word up = VK_PRIOR;
        Grid->KeyDown(up, TShiftState());
        moved[allRow][1] = Q->FieldByName("SLIPNO")->AsInteger();
    }
    ASSERT_GT(moved[0][0], 101) << "the base grid's page down moves";
    EXPECT_EQ(moved[1][0], moved[0][0]);
    EXPECT_EQ(moved[1][1], moved[0][1]);
}

TEST_F(ssDBGridSmoothTest, WheelScrollsEvenWhenTheHandlerAnsweredHandled)
{
    Q->Open();
    Grid->SetScrollAllRow(true);
    int calls = 0;
    Grid->OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool& Handled) {
        ++calls;
        EXPECT_TRUE(Handled);
    };
    Grid->DoMouseWheel(TShiftState(), -120, TPoint{10, 10});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Q->RecNo(), 2);
    Grid->DoMouseWheel(TShiftState(), 120, TPoint{10, 10});
    EXPECT_EQ(Q->RecNo(), 1);
}

// The wheel turned over the grid while another control holds the focus
// takes the focus to the grid as well as moving its records.
TEST_F(ssDBGridSmoothTest, WheelOverTheGridTakesTheFocusFromAnotherControl)
{
    QWidget host;
    Grid->setParent(&host);
    struct Unparent {
        TssDBGrid* G;
        ~Unparent() { G->setParent(nullptr); } // the fixture owns the grid
    } unparent{Grid.get()};
    auto* edit = new QLineEdit(&host);
    edit->move(0, 310);
    host.resize(400, 340);
    Grid->SetScrollAllRow(true);
    Q->Open();
    host.show();
    host.activateWindow();
    QApplication::processEvents();
    edit->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(edit->hasFocus());
    struct Case {
        int Delta;
        int RecNo;
    };
    for (const Case c : {Case{-120, 2}, Case{120, 1}}) {
        edit->setFocus();
        QApplication::processEvents();
        const QPointF at(50, 50);
        QWheelEvent ev(at, Grid->mapToGlobal(at), QPoint(), QPoint(0, c.Delta), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(Grid.get(), &ev);
        QApplication::processEvents();
        EXPECT_TRUE(Grid->hasFocus()) << "delta " << c.Delta;
        EXPECT_EQ(Q->RecNo(), c.RecNo) << "delta " << c.Delta;
        EXPECT_EQ(Grid->VertScroll().Pos, c.RecNo) << "delta " << c.Delta;
    }
}

// A wheel turned with the pointer on the grid's own vertical bar is the
// grid's wheel, smooth or not: its handlers hear it, the record moves one
// line as over the cells, and the bar shows the record reached instead of
// sliding its thumb on its own.
TEST_F(ssDBGridSmoothTest, WheelOverTheGridsOwnBarScrollsAsOverTheCells)
{
    QScrollBar* bar = ssDBGridSmoothVertBar(Grid.get());
    ASSERT_NE(bar, nullptr);
    QStringList heard;
    Grid->OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool&) { heard << QStringLiteral("down"); };
    Grid->OnMouseWheelUp = [&](TObject*, TShiftState, TPoint, bool&) { heard << QStringLiteral("up"); };
    const auto turn = [&](int Delta) {
        const QPointF at(bar->width() / 2, bar->height() / 2);
        QWheelEvent ev(at, bar->mapToGlobal(at), QPoint(), QPoint(0, Delta), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &ev);
    };
    const auto slip = [&] { return Q->FieldByName("SLIPNO")->AsInteger(); };
    const struct {
        const char* Name;
        bool Smooth;
        bool AllRow;
    } cases[] = {
        {"smooth, whole rows", true, true},
        {"smooth, window lines", true, false},
        {"not smooth", false, false},
    };
    for (const auto& c : cases) {
        Q->Close();
        // A filtered dataset has no record numbers to scroll smoothly by.
        Q->SetFiltered(!c.Smooth);
        Q->SetFilter(c.Smooth ? QString() : QStringLiteral("SLIPNO > 0"));
        Grid->SetSmoothScroll(c.Smooth);
        Grid->SetScrollAllRow(c.AllRow);
        Q->Open();
        ASSERT_EQ(Grid->SmoothScroll(), c.Smooth) << c.Name;
        ASSERT_EQ(slip(), 1) << c.Name;
        const int buffered = Grid->DataLink()->RecordCount();
        ASSERT_GT(buffered, 2) << c.Name;
        heard.clear();

        turn(-120);
        // One record, or the record just below the window.
        EXPECT_EQ(slip(), c.AllRow ? 2 : 1 + buffered) << c.Name;
        // Without record numbers the thumb tells only the middle.
        EXPECT_EQ(bar->value(), c.Smooth ? slip() : 2) << c.Name;
        const int top = slip() - Grid->DataLink()->ActiveRecord();
        turn(120);
        // One record back, or the record just above the window.
        EXPECT_EQ(slip(), c.AllRow ? 1 : top - 1) << c.Name;
        EXPECT_EQ(bar->value(), c.Smooth ? slip() : 2) << c.Name;
        EXPECT_EQ(heard, (QStringList{QStringLiteral("down"), QStringLiteral("up")})) << c.Name;
    }
}

// Without smooth scrolling the wheel scrolls as the bar's arrows do: one
// line brings the record just outside the window into it.
TEST_F(ssDBGridSmoothTest, WithoutSmoothScrollingTheWheelScrollsAsTheBarsArrows)
{
    Grid->SetSmoothScroll(false);
    Q->SetFilter(QStringLiteral("SLIPNO > 100"));
    Q->SetFiltered(true);
    Q->Open();
    ASSERT_FALSE(Grid->SmoothScroll());
    ASSERT_EQ(Q->FieldByName("SLIPNO")->AsInteger(), 101);
    const int buffered = Grid->DataLink()->RecordCount();
    ASSERT_GT(buffered, 2);
    Grid->DoMouseWheel(TShiftState(), -120, TPoint{10, 10});
    EXPECT_EQ(Q->FieldByName("SLIPNO")->AsInteger(), 101 + buffered) << "the record below the window";
    const int first = 101 + buffered - Grid->DataLink()->ActiveRecord();
    Grid->DoMouseWheel(TShiftState(), 120, TPoint{10, 10});
    EXPECT_EQ(Q->FieldByName("SLIPNO")->AsInteger(), first - 1) << "the record above the window";
}

TEST_F(ssDBGridSmoothTest, SmoothScrollIsFixedWhileTheDatasetIsOpen)
{
    Grid->SetSmoothScroll(false);
    EXPECT_FALSE(Grid->SmoothScroll());
    Q->Open(); // a numbered dataset turns it on
    EXPECT_TRUE(Grid->SmoothScroll());
    Grid->SetSmoothScroll(false);
    EXPECT_TRUE(Grid->SmoothScroll());
    Q->Close();
    Grid->SetSmoothScroll(false);
    EXPECT_FALSE(Grid->SmoothScroll());
}

// The opening decides: a dataset in its own order scrolls smoothly whatever
// the grid was set to; a filtered one keeps the setting, and without it the
// bar tells only the beginning, the middle and the end, as the base grid's.
TEST_F(ssDBGridSmoothTest, OpeningTurnsSmoothScrollingOnOnlyForADatasetInItsOwnOrder)
{
    struct Case {
        bool SetOff, Filtered, Smooth;
        int Records;
    };
    for (const Case c : {Case{false, false, true, 200}, Case{true, false, true, 200}, Case{false, true, true, 100},
                         Case{true, true, false, 100}}) {
        const std::string at = std::string(c.SetOff ? "set off" : "left on") + (c.Filtered ? ", filtered" : "");
        Q->Close();
        Grid->SetSmoothScroll(!c.SetOff);
        Q->SetFilter(QStringLiteral("SLIPNO > 100"));
        Q->SetFiltered(c.Filtered);
        Q->Open();
        ASSERT_EQ(Q->IsSequenced(), !c.Filtered) << at;
        EXPECT_EQ(Q->RecordCount(), c.Records) << at;
        EXPECT_EQ(Grid->SmoothScroll(), c.Smooth) << at;
        const auto& vs = Grid->VertScroll();
        if (c.Smooth) {
            EXPECT_EQ(vs.Min, 1) << at;
            EXPECT_EQ(vs.Max, c.Records + Window() - 1) << at;
        } else {
            EXPECT_EQ(vs.Min, 0) << at;
            EXPECT_EQ(vs.Max, 4) << at;
            EXPECT_EQ(vs.Pos, 0) << at;
            for (int i = 0; i < 50; ++i)
                Q->Next();
            EXPECT_EQ(Grid->VertScroll().Pos, 2) << at;
            // The filter going off later leaves the choice to the next opening.
            Q->SetFiltered(false);
            EXPECT_FALSE(Grid->SmoothScroll()) << at;
        }
    }
}

// A dataset read forward holds its current record alone: there is no whole
// range to cover. Its link refuses it as it opens; a grid told of it all the
// same scrolls as the base grid.
TEST_F(ssDBGridSmoothTest, AForwardOnlyDatasetIsNotScrolledSmoothly)
{
    Q->FetchOptions.Unidirectional = true;
    EXPECT_THROW(Q->Open(), EDatabaseError);
    ASSERT_TRUE(Q->Active());
    ASSERT_TRUE(Q->IsSequenced());
    ASSERT_TRUE(Grid->SmoothScroll());
    Grid->LinkActive(true);
    EXPECT_FALSE(Grid->SmoothScroll());
    Q->Close();
    Q->FetchOptions.Unidirectional = false;
    Q->Open();
    EXPECT_TRUE(Grid->SmoothScroll()) << "read the usual way it scrolls smoothly again";
}

TEST_F(ssDBGridSmoothTest, ThickRowPenWidensEveryRowAndFollowsItsRecord)
{
    Grid->SetOptions(Grid->Options() << dgRowLines << dgColLines);
    Q->Open();
    const int base = Grid->DefaultRowHeight();
    TPen thick = Grid->DefLine();
    thick.Width = 3;
    thick.Color = clRed;
    Grid->SetRowLine(5, thick);
    EXPECT_EQ(Grid->MaxRowLine(), 3);
    EXPECT_EQ(Grid->DefaultRowHeight(), base + 2);
    Q->SetRecNo(150);
    EXPECT_EQ(Grid->RowLine(5).Width(), 3); // stays with absolute row 5
    EXPECT_EQ(Grid->RowLine(6).Width(), Grid->DefLine().Width);
    // Back to the canvas pen: no own pen, height restored.
    Grid->SetRowLine(5, Grid->DefLine());
    EXPECT_EQ(Grid->MaxRowLine(), 0);
    EXPECT_EQ(Grid->DefaultRowHeight(), base);
    // Outside the store: ignored.
    Grid->SetRowLine(10000, thick);
    EXPECT_EQ(Grid->MaxRowLine(), 0);
}

TEST_F(ssDBGridSmoothTest, ColumnPenWidensOnlyFromTwoPixelsAndCanvasPenRemovesIt)
{
    Grid->SetOptions(Grid->Options() << dgRowLines << dgColLines);
    Q->Open();
    const int col = Grid->IndicatorOffset();
    const int w = Grid->ColWidths(col);
    ASSERT_EQ(Grid->ColDefaultWidths(col), w);
    struct Case {
        int PenWidth;
        int Width;
    };
    for (const Case c : {Case{4, w + 3}, Case{2, w + 1}, Case{1, w}, Case{0, w}}) {
        TPen p = Grid->DefLine();
        p.Width = c.PenWidth;
        p.Color = clBlue;
        Grid->SetColLine(col, p);
        EXPECT_EQ(Grid->ColLine(col).Width(), c.PenWidth);
        EXPECT_EQ(Grid->ColWidths(col), c.Width) << "pen " << c.PenWidth;
        EXPECT_EQ(Grid->ColDefaultWidths(col), w) << "pen " << c.PenWidth;
    }
    // A user's resize with a thin pen keeps the width as it is: a pen
    // under two pixels takes no extra room.
    Grid->SetColWidths(col, w + 10);
    EXPECT_EQ(Grid->ColDefaultWidths(col), w + 10);
    Grid->SetColLine(col, Grid->DefLine());
    EXPECT_TRUE(ssSamePen(Grid->ColLine(col), Grid->DefLine()));
    EXPECT_EQ(Grid->ColWidths(col), w + 10);
}

// The pen handed out by reading a column's or a row's line is changed in
// place: the change is written back to that column or row.
TEST_F(ssDBGridSmoothTest, ChangingTheReadLinePenWritesItBack)
{
    Grid->SetOptions(Grid->Options() << dgRowLines << dgColLines);
    Q->Open();
    const int col = Grid->IndicatorOffset();
    const int w = Grid->ColWidths(col);
    const int base = Grid->DefaultRowHeight();

    Grid->ColLine(col).SetWidth(3);
    EXPECT_EQ(Grid->ColWidths(col), w + 2);
    Grid->ColLine(col).SetColor(clBlue);
    EXPECT_EQ(Grid->ColLine(col).Color(), clBlue);
    EXPECT_EQ(Grid->ColLine(col).Width(), 3);
    // Reading another column fills the pen without writing anything.
    EXPECT_EQ(Grid->ColLine(col + 1).Width(), Grid->DefLine().Width);
    EXPECT_EQ(Grid->ColLine(col).Width(), 3);
    EXPECT_EQ(Grid->ColLine(col + 1).Color(), Grid->DefLine().Color);
    // Changed back to the canvas pen: the column has no pen of its own.
    Grid->ColLine(col).Assign(Grid->DefLine());
    EXPECT_EQ(Grid->ColWidths(col), w);

    Grid->RowLine(5).SetWidth(3);
    EXPECT_EQ(Grid->MaxRowLine(), 3);
    EXPECT_EQ(Grid->DefaultRowHeight(), base + 2);
    EXPECT_EQ(Grid->RowLine(6).Width(), Grid->DefLine().Width);
    Grid->RowLine(5).SetWidth(Grid->DefLine().Width);
    EXPECT_EQ(Grid->MaxRowLine(), 0);
    EXPECT_EQ(Grid->DefaultRowHeight(), base);
}

// Rows of ink (dark pixels) inside a cell of the rendered grid: the first
// and last, relative to the cell's top; -1 without ink.
struct ssDBGridSmoothInk {
    int First = -1;
    int Last = -1;
};

static ssDBGridSmoothInk ssDBGridSmoothInkRows(TssDBGrid& Grid, int ACol, int ARow)
{
    const QImage img = Grid.grab().toImage();
    const TRect r = Grid.CellRect(ACol, ARow);
    const QPoint o = Grid.contentsRect().topLeft();
    ssDBGridSmoothInk ink;
    // One pixel in from every side: the lines and edges are not text.
    for (int y = r.Top + 1; y < r.Bottom - 1; ++y)
        for (int x = r.Left + 1; x < r.Right - 1; ++x)
            if (qGray(img.pixel(x + o.x(), y + o.y())) < 100) {
                if (ink.First < 0)
                    ink.First = y - r.Top;
                ink.Last = y - r.Top;
                break;
            }
    return ink;
}

TEST_F(ssDBGridSmoothTest, TextsSitAtTheBottomOfRowsMadeTallerByAPen)
{
    Grid->SetOptions(Grid->Options() << dgRowLines << dgColLines);
    Q->Open();
    TPen thick = Grid->DefLine();
    thick.Width = 11;
    thick.Color = clRed;
    Grid->SetRowLine(1, thick); // every row becomes 10 pixels taller
    const int row = Grid->TitleOffset() + 1; // not the current row: no focus frame
    const int col = Grid->IndicatorOffset() + 1;
    const int h = Grid->CellRect(col, row).Height();
    const ssDBGridSmoothInk ink = ssDBGridSmoothInkRows(*Grid, col, row);
    ASSERT_GE(ink.First, 0) << "no text drawn";
    // The empty room is above the text, not below it.
    EXPECT_GE(ink.First, 10);
    EXPECT_LT(h - 1 - ink.Last, ink.First);
}

// Rows (of the grid's client) where a vertical strip through the data
// column is red: where a red row pen lies.
static std::vector<int> ssDBGridSmoothRedRows(TssDBGrid& Grid, int X)
{
    const QImage img = Grid.grab().toImage();
    const QPoint o = Grid.contentsRect().topLeft();
    std::vector<int> rows;
    for (int y = 0; y < Grid.ClientHeight(); ++y)
        if (img.pixel(X + o.x(), y + o.y()) == qRgb(255, 0, 0))
            rows.push_back(y);
    return rows;
}

TEST_F(ssDBGridSmoothTest, RowPenIsDrawnBelowItsRecordWhereverItIsScrolled)
{
    Grid->SetOptions(Grid->Options() << dgRowLines << dgColLines);
    Q->Open();
    TPen thick = Grid->DefLine();
    thick.Width = 3;
    thick.Color = clRed;
    const int abs = Grid->TitleOffset() + 2; // the record 3
    Grid->SetRowLine(abs, thick);
    const int col = Grid->IndicatorOffset();
    const int x = Grid->CellRect(col, 1).Left + 5;
    const int h = Grid->DefaultRowHeight();
    // Under the record 3 on the third data row: three pixels, starting
    // where the row's cell ends.
    const int gridRow = Grid->TitleOffset() + 2;
    const TRect cell = Grid->CellRect(col, gridRow);
    std::vector<int> red = ssDBGridSmoothRedRows(*Grid, x);
    ASSERT_EQ(red.size(), 3u);
    EXPECT_EQ(red.front(), cell.Top + h - 2);
    // Coming back from below leaves the record 3 on another window row:
    // the pen goes with it.
    Q->SetRecNo(50);
    Q->SetRecNo(3);
    ASSERT_NE(TopRecord(), 1);
    const int rowOf3 = Grid->TitleOffset() + (3 - TopRecord());
    red = ssDBGridSmoothRedRows(*Grid, x);
    ASSERT_GE(rowOf3, Grid->TitleOffset());
    ASSERT_EQ(red.size(), 3u);
    EXPECT_EQ(red.front(), Grid->CellRect(col, rowOf3).Top + h - 2);
    // Off the window: no red at all.
    Q->SetRecNo(150);
    EXPECT_TRUE(ssDBGridSmoothRedRows(*Grid, x).empty());
}

TEST_F(ssDBGridSmoothTest, FixedLinesTakeTheFixedLineColourOnlyWhenAskedFor)
{
    Grid->SetOptions(Grid->Options() << dgRowLines << dgColLines);
    Grid->SetFixedLineColor(clRed);
    struct Case {
        bool Open;
        bool Use;
    };
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        if (c.Open)
            Q->Open();
        else
            Q->Close();
        Grid->SetUseFixedLineColor(c.Use);
        const QImage img = Grid->grab().toImage();
        const QPoint o = Grid->contentsRect().topLeft();
        const int col = Grid->IndicatorOffset();
        const TRect title = Grid->CellRect(col, 0);
        const TRect ind = Grid->CellRect(0, 1);
        const TRect data = Grid->CellRect(col, 1);
        const bool titleBottom = img.pixel(title.Left + 5 + o.x(), title.Bottom + o.y()) == qRgb(255, 0, 0);
        const bool indicatorRight = img.pixel(ind.Right + o.x(), ind.Top + 3 + o.y()) == qRgb(255, 0, 0);
        const bool dataBottom = img.pixel(data.Left + 5 + o.x(), data.Bottom + o.y()) == qRgb(255, 0, 0);
        EXPECT_EQ(titleBottom, c.Use) << "open " << c.Open << " use " << c.Use;
        EXPECT_EQ(indicatorRight, c.Use) << "open " << c.Open << " use " << c.Use;
        EXPECT_FALSE(dataBottom) << "open " << c.Open << " use " << c.Use;
    }
}

TEST_F(ssDBGridSmoothTest, ZeroWidthColumnPenTakesTheLineAndTheTitleEdgeAway)
{
    Grid->SetOptions(Grid->Options() << dgRowLines << dgColLines);
    Q->Open();
    const int col = Grid->IndicatorOffset();
    const QRgb shadow = ColorToQColor(clBtnShadow).rgb();
    const QRgb line = ColorToQColor(clSilver).rgb();
    auto pixel = [&](int X, int Y) {
        const QPoint o = Grid->contentsRect().topLeft();
        return Grid->grab().toImage().pixel(X + o.x(), Y + o.y());
    };
    const TRect title = Grid->CellRect(col, 0);
    const TRect data = Grid->CellRect(col, 2);
    ASSERT_EQ(pixel(title.Right - 1, title.Top + 3), shadow);
    ASSERT_EQ(pixel(data.Right, data.Top + 3), line);
    TPen none = Grid->DefLine();
    none.Width = 0;
    Grid->SetColLine(col, none);
    // The cell now reaches over the line space, which shows the cells.
    EXPECT_NE(pixel(title.Right - 1, title.Top + 3), shadow);
    EXPECT_NE(pixel(title.Right, title.Top + 3), shadow);
    EXPECT_NE(pixel(data.Right, data.Top + 3), line);
    // The next column keeps its edges but loses the left one.
    const TRect next = Grid->CellRect(col + 1, 0);
    EXPECT_EQ(pixel(next.Right - 1, next.Top + 3), shadow);
    EXPECT_NE(pixel(next.Left, next.Top + 3), ColorToQColor(clBtnHighlight).rgb());
}

TEST_F(ssDBGridSmoothTest, EditorSitsAtTheBottomOfTheCellAboveTheRowPen)
{
    Grid->SetOptions(Grid->Options() << dgRowLines << dgColLines << dgEditing);
    Q->Open();
    // The editor opens only in the active control.
    Grid->show();
    Grid->activateWindow();
    QApplication::processEvents();
    Grid->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(Grid->hasFocus());
    struct Case {
        int PenWidth; // on the current record's row, 1: the grid line
        int Lift;     // how far the editor ends above the cell's bottom
    };
    for (const Case c : {Case{1, 0}, Case{3, 2}}) {
        Grid->SetEditorMode(false);
        TPen pen = Grid->DefLine();
        pen.Width = c.PenWidth;
        pen.Color = clRed;
        Grid->SetRowLine(Grid->Row() + Grid->AbsoluteTopRow() - Grid->TitleOffset(), pen);
        Grid->SetEditorMode(true);
        auto* ed = Grid->findChild<TssDBGridInplaceEdit*>();
        ASSERT_NE(ed, nullptr);
        ASSERT_TRUE(ed->isVisible());
        const TRect cell = Grid->CellRect(Grid->Col(), Grid->Row());
        const QRect g = ed->geometry().translated(-Grid->ClientOrigin());
        EXPECT_EQ(g.left(), cell.Left) << "pen " << c.PenWidth;
        EXPECT_EQ(g.width(), cell.Width() - 1) << "pen " << c.PenWidth;
        EXPECT_EQ(g.top() + g.height(), cell.Bottom - c.Lift) << "pen " << c.PenWidth;
        EXPECT_LT(g.height(), cell.Height());
    }
    // Enter first spreads the editor over the whole cell.
    auto* ed = Grid->findChild<TssDBGridInplaceEdit*>();
    const TRect cell = Grid->CellRect(Grid->Col(), Grid->Row());
    Word key = VK_RETURN;
    ed->KeyDown(key, TShiftState());
    const QRect g = ed->geometry().translated(-Grid->ClientOrigin());
    EXPECT_EQ(g.top(), cell.Top);
    EXPECT_EQ(g.left(), cell.Left);
    EXPECT_EQ(g.width(), cell.Width());
    EXPECT_GT(g.height(), std::abs(ed->Font().Height()) + 2);
}

TEST_F(ssDBGridSmoothTest, ACustomStyleGivesItsColoursToCellsAndLinesInSmoothMode)
{
    Grid->SetOptions(Grid->Options() << dgRowLines << dgColLines);
    Grid->SetFixedLineColor(clRed);
    Grid->SetUseFixedLineColor(true);
    Q->Open();
    QPalette pal = Grid->palette();
    pal.setColor(QPalette::Base, QColor(10, 200, 10));
    pal.setColor(QPalette::Button, QColor(200, 10, 200));
    pal.setColor(QPalette::Dark, QColor(10, 10, 200));
    Grid->setPalette(pal);
    const QString oldSheet = qApp->styleSheet();
    qApp->setStyleSheet(QStringLiteral("QToolTip { color: black; }"));
    ASSERT_TRUE(Grid->SmoothScroll());
    const int col = Grid->IndicatorOffset();
    const TRect data = Grid->CellRect(col + 1, Grid->TitleOffset() + 3);
    const TRect title = Grid->CellRect(col, 0);
    auto pixel = [&](int x, int y) {
        const QImage img = Grid->grab().toImage();
        const QPoint o = Grid->contentsRect().topLeft();
        return img.pixel(x + o.x(), y + o.y());
    };
    // Right of the text, inside the cell: the style's cell colour.
    EXPECT_EQ(pixel(data.Right - 3, data.Top + 1), qRgb(10, 200, 10));
    EXPECT_EQ(pixel(title.Right - 3, title.Top + 2), qRgb(200, 10, 200));
    // The fixed lines take the style's colour, not the grid's own.
    EXPECT_EQ(pixel(title.Left + 5, title.Bottom), qRgb(10, 10, 200));
    // Without the client among the style elements the grid keeps its own.
    Grid->SetStyleElements(TStyleElements());
    EXPECT_EQ(pixel(data.Right - 3, data.Top + 1), ColorToQColor(clWindow).rgb());
    qApp->setStyleSheet(oldSheet);
}

TEST_F(ssDBGridSmoothTest, UnderAFilterTheThumbBringsTheRecordOntoTheMiddleRow)
{
    Q->Open();
    Q->SetFilter(QStringLiteral("SLIPNO > 100"));
    Q->SetFiltered(true);
    ASSERT_FALSE(Q->IsSequenced());
    // The changed filter is seen: the range covers the records in view.
    EXPECT_EQ(Grid->RowInfoCount(), 100 + 1);
    EXPECT_EQ(Grid->VertScroll().Max, 100 + Window() - 1);
    int afterScroll = 0;
    TDataSetLinks::Of(Q.get())->AfterScroll = [&](TFDQuery*) { ++afterScroll; };
    const int H = (Window() - 1) / 2;
    struct Case {
        int Pos;
    };
    for (const Case c : {Case{50}, Case{20}, Case{80}, Case{52}, Case{48}}) {
        afterScroll = 0;
        Grid->VScroll(TssVScrollCode::ThumbPosition, c.Pos);
        EXPECT_EQ(Q->RecNo(), c.Pos) << "thumb " << c.Pos;
        EXPECT_EQ(Q->FieldByName("SLIPNO")->AsInteger(), 100 + c.Pos);
        EXPECT_EQ(Grid->DataLink()->ActiveRecord(), H) << "thumb " << c.Pos;
        EXPECT_EQ(TopRecord(), c.Pos - H) << "thumb " << c.Pos;
        EXPECT_EQ(afterScroll, 1) << "thumb " << c.Pos;
    }
    // Near the ends the record cannot sit in the middle.
    Grid->VScroll(TssVScrollCode::ThumbPosition, 2);
    EXPECT_EQ(Q->RecNo(), 2);
    EXPECT_EQ(TopRecord(), 1);
    Grid->VScroll(TssVScrollCode::ThumbPosition, 99);
    EXPECT_EQ(Q->RecNo(), 99);
    EXPECT_EQ(TopRecord(), 100 - Window() + 1);
    // Switching the filter off gives the whole range back.
    Q->SetFiltered(false);
    EXPECT_EQ(Grid->RowInfoCount(), 200 + 1);
}

// Sizing a column with only one in view, the pointer past the window's
// right edge holds the sizing line on the window's last pixel; with more
// columns in view the line follows the pointer.
TEST_F(ssDBGridSmoothTest, WithOneColumnInViewTheSizingLineStopsAtTheWindowsEdge)
{
    struct SizingGrid : TssDBGrid {
        int SizingPos() const { return FSizingPos; }
    };
    for (const bool oneColumn : {true, false}) {
        SCOPED_TRACE(oneColumn);
        TFDQuery q;
        q.Connection = Conn();
        q.SQL->SetText(oneColumn ? QStringLiteral("SELECT NAME FROM T_SLIP ORDER BY SLIPNO")
                                 : QStringLiteral("SELECT SLIPNO, NAME FROM T_SLIP ORDER BY SLIPNO"));
        TDataSource ds;
        ds.SetDataSet(&q);
        SizingGrid g;
        g.resize(400, 300);
        g.SetDataSource(&ds);
        q.Open();
        g.show();
        QApplication::processEvents();
        ASSERT_EQ(g.VisibleColCount() <= 1, oneColumn);
        const TRect title = g.CellRect(1, 0);
        const QPoint border = QPoint(title.Right, (title.Top + title.Bottom) / 2) + g.ClientOrigin();
        auto send = [&g](QEvent::Type t, QPoint at, Qt::MouseButtons held) {
            QMouseEvent e(t, QPointF(at), g.mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(&g, &e);
        };
        send(QEvent::MouseButtonPress, border, Qt::LeftButton);
        ASSERT_EQ(g.GridState(), TGridState::gsColSizing);
        const int beyond = g.ClientWidth() + 80;
        send(QEvent::MouseMove, QPoint(beyond, border.y()) + QPoint(g.ClientOrigin().x(), 0), Qt::LeftButton);
        if (oneColumn)
            EXPECT_LT(g.SizingPos(), g.ClientWidth() + 4);
        else
            EXPECT_GT(g.SizingPos(), g.ClientWidth() + 40);
        send(QEvent::MouseButtonRelease, QPoint(beyond, border.y()), Qt::NoButton);
        EXPECT_LT(g.ColWidths(1), g.ClientWidth());
    }
}

TEST_F(ssDBGridSmoothTest, TheFocusedCellKeepsItsFocusRectangleUnderACustomStyle)
{
    Q->Open();
    ASSERT_TRUE(Grid->SmoothScroll());
    Grid->show();
    Grid->activateWindow();
    Grid->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(Grid->hasFocus());
    QPalette pal = Grid->palette();
    pal.setColor(QPalette::Base, QColor(10, 200, 10));
    Grid->setPalette(pal);
    const QString oldSheet = qApp->styleSheet();
    qApp->setStyleSheet(QStringLiteral("QToolTip { color: black; }"));
    const TRect cell = Grid->CellRect(Grid->Col(), Grid->Row());
    ASSERT_GT(cell.Width(), 4);
    const QImage img = Grid->grab().toImage();
    const QPoint o = Grid->contentsRect().topLeft();
    int dots = 0;
    for (int x = cell.Left + 1; x < cell.Right - 1; ++x)
        dots += img.pixel(x + o.x(), cell.Top + o.y()) == qRgb(0, 0, 0);
    qApp->setStyleSheet(oldSheet);
    EXPECT_GT(dots, 2) << "the dotted frame along the cell's top";
}
