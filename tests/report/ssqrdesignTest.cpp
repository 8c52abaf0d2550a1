// The run-time designer driven with the mouse and keys offscreen.
#include "support/WidgetFixture.h"
#include "report/ssqrdesign.h"
#include "report/ssqrprintables.h"
#include "report/ssquickrpt.h"

#include <QScreen>
#include <QTest>
#include <functional>

namespace {

// A report in pixels: a title band 100 high over a detail band 60 high,
// a label on the detail band at (40, 10), 100 x 20.
class DesignTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        Rep = new TssQuickRep(Form.get());
        Rep->SetUnits(TssQRUnit::Pixels);
        Rep->Page()->SetPaperSize(TssQRPaperSize::A4);
        Rep->SnapToGrid = false;
        Title = Rep->CreateBand(TssQRBandType::rbTitle);
        Title->SetHeight(100);
        Detail = Rep->CreateBand(TssQRBandType::rbDetail);
        Detail->SetHeight(60);
        Lbl = new TssQRLabel(Form.get());
        Lbl->SetParent(Detail);
        Lbl->SetAutoSize(false);
        Lbl->SetCaption(QStringLiteral("得意先名"));
        Lbl->SetBounds(40, 10, 100, 20);
        Designer = new TssQRDesigner(Form.get());
    }
    void TearDown() override
    {
        Form.reset();
        WidgetFixture::TearDown();
    }
    // A point of the report (surface coordinates) on the label.
    QPoint OnLabel(int dx = 5, int dy = 5) const
    {
        return QPoint(Detail->Left() + Lbl->Left() + dx, Detail->Top() + Lbl->Top() + dy);
    }
    QWidget* StartEdit()
    {
        Designer->Edit(Rep);
        QWidget* s = Designer->Surface();
        ShowActive(s);
        return s;
    }
    static void Drag(QWidget* w, QPoint from, QPoint to)
    {
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), w->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to);
    }

    std::unique_ptr<TComponent> Form = std::make_unique<TComponent>();
    TssQuickRep* Rep;
    TssQRCustomBand* Title;
    TssQRCustomBand* Detail;
    TssQRLabel* Lbl;
    TssQRDesigner* Designer;
};

TEST_F(DesignTest, EditAndStopEditSwitchTheReportState)
{
    Designer->StopEdit(); // without an edit: nothing
    EXPECT_EQ(Rep->State(), TssQRState::qrAvailable);
    QList<TObject*> selected;
    Designer->OnSelectComponent = [&](TObject* s) { selected << s; };
    StartEdit();
    EXPECT_TRUE(Designer->Editing());
    EXPECT_EQ(Rep->State(), TssQRState::qrEdit);
    EXPECT_EQ(Rep->Designer, Designer);
    EXPECT_EQ(Designer->EditControl(), Rep);
    EXPECT_EQ(selected, QList<TObject*>{Rep});
    for (int i = 1; i <= 8; ++i)
        EXPECT_FALSE(Designer->Handles(i)->isVisible());
    Designer->StopEdit();
    EXPECT_FALSE(Designer->Editing());
    EXPECT_EQ(Rep->State(), TssQRState::qrAvailable);
    EXPECT_EQ(Rep->Designer, nullptr);
    EXPECT_EQ(Designer->EditControl(), nullptr);
    EXPECT_EQ(Designer->Surface(), nullptr);
}

TEST_F(DesignTest, ClickSelectsPrintableBandOrReportAndHandlesSitAround)
{
    QWidget* s = StartEdit();
    QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, OnLabel());
    EXPECT_EQ(Designer->EditControl(), Lbl);
    const int L = Detail->Left() + 40, T = Detail->Top() + 10;
    EXPECT_EQ(Designer->ReportBounds(Lbl), TRect(L, T, L + 100, T + 20));
    // The eight handles around the label (the table of positions).
    const QPoint want[8] = {{L - 2, T - 2},      {L + 50 - 2, T - 2},      {L + 100 - 2, T - 2},
                            {L - 2, T + 10 - 2}, {L + 100 - 2, T + 10 - 2}, {L - 2, T + 20 - 2},
                            {L + 50 - 2, T + 20 - 2}, {L + 100 - 2, T + 20 - 2}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Designer->Handles(i + 1)->pos(), want[i]) << i + 1;
        EXPECT_TRUE(Designer->Handles(i + 1)->isVisible());
        EXPECT_EQ(Designer->Handles(i + 1)->size(), QSize(4, 4));
    }
    EXPECT_EQ(Designer->Handles(1)->cursor().shape(), Qt::SizeFDiagCursor);
    EXPECT_EQ(Designer->Handles(3)->cursor().shape(), Qt::SizeBDiagCursor);
    EXPECT_EQ(Designer->Handles(2)->cursor().shape(), Qt::SizeVerCursor);
    EXPECT_EQ(Designer->Handles(4)->cursor().shape(), Qt::SizeHorCursor);
    EXPECT_FALSE(Designer->FocusFrameShown());

    QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, QPoint(Title->Left() + 300, Title->Top() + 50));
    EXPECT_EQ(Designer->EditControl(), Title);
    QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2)); // the top margin
    EXPECT_EQ(Designer->EditControl(), Rep);
    // The right button selects nothing.
    QTest::mouseClick(s, Qt::RightButton, Qt::NoModifier, OnLabel());
    EXPECT_EQ(Designer->EditControl(), Rep);
}

TEST_F(DesignTest, DraggingAPrintableMovesItByTheMouseTravel)
{
    QWidget* s = StartEdit();
    QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, OnLabel());
    EXPECT_TRUE(Designer->FocusFrameShown());
    Drag(s, OnLabel(), OnLabel(5 + 30, 5 + 7));
    EXPECT_FALSE(Designer->FocusFrameShown());
    EXPECT_EQ(Lbl->Left(), 70);
    EXPECT_EQ(Lbl->Top(), 17);
    EXPECT_EQ(Lbl->Width(), 100);
    EXPECT_EQ(Lbl->Height(), 20);
    EXPECT_TRUE(Designer->Handles(1)->isVisible());
}

// The moving frame inverts what lies under it: over a black band and label
// its dots come out white.
TEST_F(DesignTest, FocusFrameInvertsADarkPrintableUnderIt)
{
    Detail->SetColor(clBlack);
    Lbl->SetColor(clBlack);
    QWidget* s = StartEdit();
    const QImage before = s->grab().toImage();
    QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, OnLabel());
    ASSERT_TRUE(Designer->FocusFrameShown());
    const QImage after = s->grab().toImage();
    QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, OnLabel());
    // The frame's top side, on the label's top row, away from its corners.
    const int y = Detail->Top() + Lbl->Top();
    int inverted = 0, whiteOnBlack = 0, other = 0;
    for (int x = Detail->Left() + Lbl->Left() + 5; x < Detail->Left() + Lbl->Left() + 95; ++x) {
        const QRgb b = before.pixel(x, y) & 0xFFFFFF, a = after.pixel(x, y) & 0xFFFFFF;
        if (a == b)
            continue;
        if (a == (b ^ 0xFFFFFF))
            ++inverted;
        else
            ++other;
        if (b == 0 && a == 0xFFFFFF)
            ++whiteOnBlack;
    }
    EXPECT_GT(inverted, 20) << "a dotted line along 90 pixels";
    EXPECT_GT(whiteOnBlack, 20);
    EXPECT_EQ(other, 0);
}

TEST_F(DesignTest, SizingHandlesChangeTheSidesTheyHold)
{
    struct Case {
        int Handle;
        TRect Want; // label bounds on its band after a drag of (+10, +10)
    };
    const Case cases[] = {
        {1, TRect(50, 20, 140, 30)}, {2, TRect(40, 20, 140, 30)}, {3, TRect(40, 20, 150, 30)},
        {4, TRect(50, 10, 140, 30)}, {5, TRect(40, 10, 150, 30)}, {6, TRect(50, 10, 140, 40)},
        {7, TRect(40, 10, 140, 40)}, {8, TRect(40, 10, 150, 40)},
    };
    QWidget* s = StartEdit();
    for (const Case& c : cases) {
        Lbl->SetBounds(40, 10, 100, 20);
        QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, OnLabel());
        ASSERT_EQ(Designer->EditControl(), Lbl);
        TControlHandle* h = Designer->Handles(c.Handle);
        QTest::mousePress(h, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        EXPECT_TRUE(Designer->Sizing());
        EXPECT_FALSE(h->isVisible());
        QMouseEvent move(QEvent::MouseMove, QPointF(12, 12), h->mapToGlobal(QPointF(12, 12)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(h, &move);
        QTest::mouseRelease(h, Qt::LeftButton, Qt::NoModifier, QPoint(12, 12));
        EXPECT_FALSE(Designer->Sizing());
        EXPECT_EQ(TRect(Lbl->Left(), Lbl->Top(), Lbl->Left() + Lbl->Width(), Lbl->Top() + Lbl->Height()), c.Want)
            << "handle " << c.Handle;
        EXPECT_TRUE(Designer->Handles(1)->isVisible());
    }
    // A band's bottom handle changes its height.
    QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, QPoint(Detail->Left() + 400, Detail->Top() + 50));
    ASSERT_EQ(Designer->EditControl(), Detail);
    TControlHandle* h = Designer->Handles(7);
    QTest::mousePress(h, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 27), h->mapToGlobal(QPointF(2, 27)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(h, &move);
    QTest::mouseRelease(h, Qt::LeftButton, Qt::NoModifier, QPoint(2, 27));
    EXPECT_EQ(Detail->Height(), 85);
}

TEST_F(DesignTest, DeleteKeyFreesTheSelectedPrintableOnly)
{
    QWidget* s = StartEdit();
    const int before = Rep->ControlCount();
    QTest::keyClick(s, Qt::Key_Delete); // the report selected: nothing
    EXPECT_EQ(Rep->ControlCount(), before);
    EXPECT_EQ(Detail->ControlCount(), 1);
    QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, OnLabel());
    ASSERT_EQ(Designer->EditControl(), Lbl);
    QTest::keyClick(s, Qt::Key_Delete);
    EXPECT_EQ(Detail->ControlCount(), 0);
    EXPECT_EQ(Designer->EditControl(), Rep);
    EXPECT_EQ(Rep->ControlCount(), before);
}

TEST_F(DesignTest, ClickOnABandPlacesTheWaitingPrintable)
{
    QWidget* s = StartEdit();
    Designer->AddComponent<TssQRShape>();
    EXPECT_TRUE(Designer->IsAdding());
    QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, QPoint(Title->Left() + 200, Title->Top() + 30));
    EXPECT_FALSE(Designer->IsAdding());
    ASSERT_EQ(Title->ControlCount(), 1);
    auto* shape = dynamic_cast<TssQRShape*>(Title->Controls(0));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->Owner(), Form.get());
    EXPECT_EQ(shape->Left(), 200);
    EXPECT_EQ(shape->Top(), 30);
    EXPECT_EQ(Designer->EditControl(), shape);
}

TEST_F(DesignTest, SnapToGridRoundsTheDroppedPosition)
{
    EXPECT_DOUBLE_EQ(SnapValue(12.3, true), 12);
    EXPECT_DOUBLE_EQ(SnapValue(0.484, false), 0.475);
    Rep->SnapToGrid = true;
    Rep->SetUnits(TssQRUnit::MM);
    QWidget* s = StartEdit();
    Drag(s, OnLabel(), OnLabel(5 + 13, 5 + 9));
    const double left = Lbl->Size()->Left(), top = Lbl->Size()->Top();
    EXPECT_DOUBLE_EQ(left, std::round(left));
    EXPECT_DOUBLE_EQ(top, std::round(top));
    EXPECT_GT(left, 10);
}

// Hidden bands lie below the page (an A4 page is 1123 pixels long): a click
// where the title band was finds the report; shown again, they stack from
// the top margin (38 pixels) as before.
TEST_F(DesignTest, HidingTheBandsPutsThemBelowThePageAndBack)
{
    QWidget* s = StartEdit();
    const QPoint onTitle(Title->Left() + 300, Title->Top() + 50);
    Rep->SetHideBands(true);
    EXPECT_TRUE(Rep->HideBands());
    EXPECT_EQ(Title->Top(), 1123);
    EXPECT_EQ(Detail->Top(), 1123);
    QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, onTitle);
    EXPECT_EQ(Designer->EditControl(), Rep);
    Rep->SetHideBands(false);
    EXPECT_EQ(Title->Top(), 38);
    EXPECT_EQ(Detail->Top(), 138);
    QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, onTitle);
    EXPECT_EQ(Designer->EditControl(), Title);
}

TEST_F(DesignTest, FreeingTheReportWhileEditingStopsTheDesigner)
{
    StartEdit();
    delete Rep;
    EXPECT_FALSE(Designer->Editing());
    EXPECT_EQ(Designer->Surface(), nullptr);
}

// The page on the design surface, painted offscreen: an A4 report in
// millimetres (96 pixels an inch: 794 x 1123 pixels, margins of 10 mm are
// 38 pixels), no bands, a red frame on the left.
class SurfacePaintTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        SelectReportColorScheme(-1);
        Rep = new TssQuickRep(Form.get());
        Rep->SetUnits(TssQRUnit::MM);
        Rep->Page()->SetPaperSize(TssQRPaperSize::A4);
        Rep->Page()->SetLeftMargin(10);
        Rep->Page()->SetRightMargin(10);
        Rep->Page()->SetTopMargin(10);
        Rep->Page()->SetBottomMargin(10);
        Rep->Page()->SetColumnSpace(10);
        Rep->Frame()->DrawLeft = true;
        Rep->Frame()->Color = clRed;
        Designer = new TssQRDesigner(Form.get());
    }
    void TearDown() override
    {
        Form.reset();
        SelectReportColorScheme(QRScreenNumColors());
        WidgetFixture::TearDown();
    }
    QImage Paint()
    {
        if (!Designer->Editing())
            Designer->Edit(Rep);
        QWidget* s = Designer->Surface();
        QImage img(s->size(), QImage::Format_RGB32);
        img.fill(Qt::black);
        s->render(&img);
        return img;
    }
    // Pixels of a colour on a column (x fixed, y from Y0 to before Y1) or
    // a row (y fixed).
    static int OnColumn(const QImage& img, int X, int Y0, int Y1, QRgb C)
    {
        int n = 0;
        for (int y = Y0; y < Y1; ++y)
            n += img.pixel(X, y) == C;
        return n;
    }
    static int OnRow(const QImage& img, int Y, int X0, int X1, QRgb C)
    {
        int n = 0;
        for (int x = X0; x < X1; ++x)
            n += img.pixel(x, Y) == C;
        return n;
    }
    std::unique_ptr<TComponent> Form = std::make_unique<TComponent>();
    TssQuickRep* Rep;
    TssQRDesigner* Designer;
};

TEST_F(SurfacePaintTest, RulerMarginsFrameAndColumnMarksWhereThePageHasThem)
{
    const QRgb white = qRgb(255, 255, 255), minor = qRgb(249, 249, 249), major = qRgb(240, 240, 240);
    const QRgb margin = qRgb(128, 128, 255), red = qRgb(255, 0, 0);
    struct Case {
        bool ruler;
        int columns;
    };
    for (const Case c : {Case{true, 1}, Case{false, 1}, Case{true, 2}, Case{false, 2}}) {
        SCOPED_TRACE(QStringLiteral("ruler %1, columns %2").arg(c.ruler).arg(c.columns).toStdString());
        Rep->Page()->SetRuler(c.ruler);
        Rep->Page()->SetColumns(c.columns);
        const QImage img = Paint();
        ASSERT_EQ(img.size(), QSize(794, 1123));
        // The ruler: a line every 5 mm (18.9 pixels), each centimetre
        // major, across the whole page; nothing between the lines.
        EXPECT_EQ(img.pixel(300, 57), c.ruler ? minor : white);  // 15 mm
        EXPECT_EQ(img.pixel(300, 76), c.ruler ? major : white);  // 20 mm
        EXPECT_EQ(img.pixel(300, 66), white);
        EXPECT_EQ(img.pixel(283, 500), c.ruler ? minor : white); // 75 mm
        EXPECT_EQ(img.pixel(302, 500), c.ruler ? major : white); // 80 mm
        // The margin rectangle, dotted, from (38, 38) to (755, 1084).
        EXPECT_GT(OnRow(img, 38, 100, 700, margin), 150);
        EXPECT_GT(OnRow(img, 1084, 100, 700, margin), 150);
        EXPECT_GT(OnColumn(img, 755, 100, 1000, margin), 200);
        EXPECT_EQ(OnRow(img, 1085, 100, 700, margin), 0);
        EXPECT_EQ(OnColumn(img, 754, 100, 1000, margin), 0);
        // The report's frame: its left side on the margin, one pixel.
        EXPECT_EQ(OnColumn(img, 38, 39, 1084, red), 1084 - 39);
        EXPECT_EQ(OnColumn(img, 39, 39, 1084, red), 0);
        // Two columns of 340 pixels with 38 between: marks in the top
        // margin where the first ends and the second begins.
        const int marks = c.columns == 2 ? 1 : 0;
        EXPECT_EQ(OnColumn(img, 378, 0, 38, margin) > 0, marks == 1);
        EXPECT_EQ(OnColumn(img, 416, 0, 38, margin) > 0, marks == 1);
        EXPECT_EQ(OnColumn(img, 397, 0, 38, margin), 0);
        EXPECT_EQ(OnColumn(img, 378, 40, 1000, margin), 0);
    }
}

// A page or frame change while the surface is on the screen shows at once:
// what the screen holds after the change (not a fresh rendering) has the
// new margin, column mark, ruler or frame line, and the surface takes a new
// page size.
TEST_F(SurfacePaintTest, PageChangesRepaintTheShownSurface)
{
    const QRgb margin = qRgb(128, 128, 255), minor = qRgb(249, 249, 249), red = qRgb(255, 0, 0);
    TssQRPage* page = Rep->Page();
    struct Probe {
        bool column; // a column x = At from From to To, else a row y = At
        int At, From, To;
        QRgb Colour;
    };
    struct Case {
        const char* name;
        std::function<void()> prepare, change;
        Probe probe;
        QSize size; // of the surface after the change
    };
    const QSize a4(794, 1123);
    const Case cases[] = {
        // 30 mm is 113 pixels; the margin rectangle's right and bottom
        // lines lie inside it, the frame's left side over its left line.
        {"left margin", {}, [&] { page->SetLeftMargin(30); }, {true, 113, 100, 1000, red}, a4},
        {"right margin", {}, [&] { page->SetRightMargin(30); }, {true, 794 - 113 - 1, 100, 1000, margin}, a4},
        {"top margin", {}, [&] { page->SetTopMargin(30); }, {false, 113, 100, 700, margin}, a4},
        {"bottom margin", {}, [&] { page->SetBottomMargin(30); }, {false, 1123 - 113 - 1, 100, 700, margin}, a4},
        // Two columns of 340 pixels, 38 apart: a mark where the first ends.
        {"columns", {}, [&] { page->SetColumns(2); }, {true, 378, 0, 38, margin}, a4},
        // 20 mm between two columns: the first now ends at 38 + 321.
        {"column space", [&] { page->SetColumns(2); }, [&] { page->SetColumnSpace(20); },
         {true, 359, 0, 38, margin}, a4},
        // A quarter inch is 24 pixels; the millimetre ruler has no line
        // there (and none across between 20 and 25 mm).
        {"units", {}, [&] { Rep->SetUnits(TssQRUnit::Inches); }, {true, 24, 77, 94, minor}, a4},
        // A5 is 559 x 794 pixels: its bottom margin lies inside the A4 page.
        {"paper size", {}, [&] { page->SetPaperSize(TssQRPaperSize::A5); }, {false, 794 - 38 - 1, 100, 500, margin},
         QSize(559, 794)},
        // Landscape A4 is 1123 x 794 pixels.
        {"orientation", {}, [&] { page->SetOrientation(TPrinterOrientation::poLandscape); },
         {false, 794 - 38 - 1, 100, 700, margin}, QSize(1123, 794)},
        // At half size the page is 397 x 561 pixels, its margins 19.
        {"zoom", {}, [&] { Rep->SetZoom(50); }, {false, 561 - 19 - 1, 100, 300, margin}, QSize(397, 561)},
        // The report's frame: its left side in another colour, a top side
        // added (both over the margin rectangle's lines, 10 mm in).
        {"frame colour", {}, [&] { Rep->Frame()->SetColor(clBlue); }, {true, 38, 100, 1000, qRgb(0, 0, 255)}, a4},
        {"frame side", {}, [&] { Rep->Frame()->SetDrawTop(true); }, {false, 38, 100, 700, red}, a4},
    };
    const auto count = [](const QImage& img, const Probe& p) {
        int n = 0;
        for (int i = p.From; i < p.To; ++i) {
            const QPoint at = p.column ? QPoint(p.At, i) : QPoint(i, p.At);
            n += img.valid(at) && img.pixel(at) == p.Colour;
        }
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Designer->StopEdit();
        Rep->SetZoom(100);
        Rep->SetUnits(TssQRUnit::MM);
        page->SetOrientation(TPrinterOrientation::poPortrait);
        page->SetPaperSize(TssQRPaperSize::A4);
        page->SetColumns(1);
        Rep->Frame()->Color = clRed;
        Rep->Frame()->DrawTop = false;
        for (auto set : {&TssQRPage::SetLeftMargin, &TssQRPage::SetRightMargin, &TssQRPage::SetTopMargin,
                         &TssQRPage::SetBottomMargin, &TssQRPage::SetColumnSpace})
            (page->*set)(10);
        if (c.prepare)
            c.prepare();
        Designer->Edit(Rep);
        QWidget* s = Designer->Surface();
        ShowActive(s);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
        Designer->GetHandles(); // the report selected, its handles shown
        Process();
        const auto shown = [s] {
            return s->screen()->grabWindow(s->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage before = shown();
        ASSERT_GT(count(before, {true, 755, 100, 1000, margin}), 200); // the page is on the screen
        ASSERT_EQ(count(before, c.probe), 0);
        c.change();
        Process();
        EXPECT_EQ(s->size(), c.size);
        EXPECT_GT(count(shown(), c.probe), (c.probe.To - c.probe.From) / 4);
        // The handles follow the page's corner.
        EXPECT_EQ(Designer->Handles(8)->pos(), QPoint(c.size.width() - 2, c.size.height() - 2));
        EXPECT_TRUE(Designer->Handles(8)->isVisible());
    }
}

// A change to how a shape, an image or a text looks repaints the shown
// surface; a shape's or an image's value set again as it was does not.
TEST_F(SurfacePaintTest, ShapeImageAndTextChangesRepaintTheShownSurface)
{
    auto* shape = new TssQRShape(Form.get());
    shape->SetParent(Rep);
    shape->SetBounds(100, 300, 200, 40);
    auto* image = new TssQRImage(Form.get());
    image->SetParent(Rep);
    image->SetBounds(100, 400, 100, 50);
    auto* label = new TssQRLabel(Form.get());
    label->SetParent(Rep);
    label->SetAutoSize(false);
    label->SetCaption(QStringLiteral("得意先名"));
    label->SetBounds(100, 500, 100, 20);
    TssQRGraphic picture;
    picture.Image = QImage(20, 10, QImage::Format_RGB32);
    picture.Image.fill(Qt::red);
    struct Case {
        const char* name;
        std::function<void()> change;
        bool repaints;
    };
    const Case cases[] = {
        {"same shape", [&] { shape->SetShape(TssQRShapeType::qrsRectangle); }, false},
        {"shape", [&] { shape->SetShape(TssQRShapeType::qrsHorLine); }, true},
        {"arrow", [&] { shape->SetArrow(TssQrArrow{TssQrArrowKind::qraStop}); }, true},
        {"arrow width", [&] { shape->SetArrowWidth(40); }, true},
        {"arrow height", [&] { shape->SetArrowHeight(40); }, true},
        {"old style", [&] { shape->SetOldStyle(true); }, true},
        {"corner", [&] { shape->ShapeOptions()->SetAngle(60); }, true},
        {"dot pattern", [&] { shape->OriginalDot()->SetEnabled(true); }, true},
        {"dot length", [&] { shape->OriginalDot()->SetLength(5); }, true},
        {"pen colour", [&] { shape->Pen().SetColor(clRed); }, true},
        {"same pen colour", [&] { shape->Pen().SetColor(clRed); }, false},
        {"pen width", [&] { shape->Pen().SetWidth(3); }, true},
        {"pen style", [&] { shape->Pen().SetStyle(TPenStyle::psDot); }, true},
        {"brush colour", [&] { shape->Brush().SetColor(clSilver); }, true},
        {"brush style", [&] { shape->Brush().SetStyle(TBrushStyle::bsClear); }, true},
        {"same brush style", [&] { shape->Brush().SetStyle(TBrushStyle::bsClear); }, false},
        {"whole pen", [&] { shape->SetPen(TPen{clBlue, 2, TPenStyle::psDash}); }, true},
        {"same whole pen", [&] { shape->SetPen(TPen{clBlue, 2, TPenStyle::psDash}); }, false},
        {"whole brush", [&] { shape->SetBrush(TBrush{clYellow, TBrushStyle::bsSolid}); }, true},
        {"image picture", [&] { image->SetPicture(picture); }, true},
        {"image old style", [&] { image->SetOldStyle(true); }, true},
        {"same image old style", [&] { image->SetOldStyle(true); }, false},
        {"text alignment", [&] { label->SetAlignment(TAlignment::taRightJustify); }, true},
    };
    struct PaintCounter : QObject {
        int Count = 0;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            Count += e->type() == QEvent::Paint;
            return QObject::eventFilter(o, e);
        }
    } counter;
    Designer->Edit(Rep);
    QWidget* s = Designer->Surface();
    ShowActive(s);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
    Process();
    s->installEventFilter(&counter);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Process();
        counter.Count = 0;
        c.change();
        Process();
        EXPECT_EQ(counter.Count > 0, c.repaints);
    }
    s->removeEventFilter(&counter);
}

// An image shows its box as a dashed outline: along each edge, away from
// the corner marks, ink and gaps alternate.
TEST_F(SurfacePaintTest, ImagePaintsADashedOutline)
{
    const QRgb black = qRgb(0, 0, 0);
    Rep->Page()->SetRuler(false);
    Rep->Frame()->DrawLeft = false;
    auto* image = new TssQRImage(Form.get());
    image->SetParent(Rep);
    image->SetBounds(100, 600, 100, 50);
    const QImage img = Paint();
    struct Edge {
        const char* name;
        bool column;
        int at, from, to;
    };
    const Edge edges[] = {
        {"top", false, 600, 110, 190},
        {"bottom", false, 649, 110, 190},
        {"left", true, 100, 610, 640},
        {"right", true, 199, 610, 640},
    };
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.name);
        const int n = e.column ? OnColumn(img, e.at, e.from, e.to, black) : OnRow(img, e.at, e.from, e.to, black);
        EXPECT_GT(n, (e.to - e.from) / 3);
        EXPECT_LT(n, e.to - e.from);
    }
    // Nothing inside the box.
    EXPECT_EQ(OnRow(img, 625, 102, 198, black), 0);
}

TEST_F(SurfacePaintTest, ColourSchemeFollowsTheScreensColours)
{
    struct Case {
        int numColors;
        TPenStyle minorStyle;
        TColor minor, major, font;
        TPenStyle marginStyle;
        TColor margin;
        TPenStyle bandStyle;
        TColor band;
    };
    const Case cases[] = {
        {-1, TPenStyle::psSolid, RGB(249, 249, 249), RGB(240, 240, 240), RGB(112, 112, 112), TPenStyle::psDot,
         RGB(128, 128, 255), TPenStyle::psDot, RGB(96, 96, 96)},
        {257, TPenStyle::psSolid, RGB(249, 249, 249), RGB(240, 240, 240), RGB(112, 112, 112), TPenStyle::psDot,
         RGB(128, 128, 255), TPenStyle::psDot, RGB(96, 96, 96)},
        {256, TPenStyle::psDot, clSilver, clSilver, clSilver, TPenStyle::psDash, clGray, TPenStyle::psSolid, clGray},
        {16, TPenStyle::psDot, clSilver, clSilver, clSilver, TPenStyle::psDash, clGray, TPenStyle::psSolid, clGray},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numColors);
        SelectReportColorScheme(c.numColors);
        const TssQRColorScheme& s = ReportColorScheme();
        EXPECT_EQ(s.RulerMinorPen.Style, c.minorStyle);
        EXPECT_EQ(s.RulerMinorPen.Color, c.minor);
        EXPECT_EQ(s.RulerMajorPen.Style, TPenStyle::psSolid);
        EXPECT_EQ(s.RulerMajorPen.Color, c.major);
        EXPECT_EQ(s.RulerFont.Name, QStringLiteral("Small Fonts"));
        EXPECT_EQ(s.RulerFont.Size(), 6);
        EXPECT_EQ(s.RulerFont.Color, c.font);
        EXPECT_EQ(s.MarginPen.Style, c.marginStyle);
        EXPECT_EQ(s.MarginPen.Color, c.margin);
        EXPECT_EQ(s.BandFramePen.Style, c.bandStyle);
        EXPECT_EQ(s.BandFramePen.Color, c.band);
    }
    // The surface paints in the scheme chosen: grey margins on a screen of
    // 256 colours, and a band outlined in grey over the page.
    SelectReportColorScheme(256);
    TssQRCustomBand* title = Rep->CreateBand(TssQRBandType::rbTitle);
    title->SetHeight(100);
    const QImage img = Paint();
    const QRgb grey = qRgb(128, 128, 128);
    EXPECT_GT(OnRow(img, 1084, 100, 700, grey), 100);
    EXPECT_EQ(OnRow(img, 1084, 100, 700, qRgb(128, 128, 255)), 0);
    const int bandBottom = title->Top() + title->Height() - 1;
    EXPECT_EQ(OnRow(img, bandBottom, 100, 700, grey), 600);
}

// Printables on the page paint what they print: shapes their rules, labels
// their aligned lines, images their picture, each with its frame and the
// four corner marks.
TEST_F(SurfacePaintTest, PrintablesPaintTheirKindTextPictureAndFrame)
{
    const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0), red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    Rep->Page()->SetRuler(false);
    Rep->Frame()->DrawLeft = false;
    auto place = [this](TssQRPrintable* p, int l, int t, int w, int h) {
        p->SetParent(Rep);
        p->SetBounds(l, t, w, h);
    };
    auto* line = new TssQRShape(Form.get());
    line->SetShape(TssQRShapeType::qrsHorLine);
    place(line, 100, 300, 200, 40);
    auto* rules = new TssQRShape(Form.get());
    rules->SetShape(TssQRShapeType::qrsTopAndBottom);
    rules->Pen().SetColor(clBlue);
    place(rules, 100, 400, 200, 40);
    auto* framed = new TssQRShape(Form.get());
    framed->SetShape(TssQRShapeType::qrsVertLine);
    framed->Frame()->DrawBottom = true;
    framed->Frame()->Color = clRed;
    place(framed, 400, 300, 200, 40);
    auto* right = new TssQRLabel(Form.get());
    right->SetAutoSize(false);
    right->SetWordWrap(false);
    right->SetAlignment(TAlignment::taRightJustify);
    right->SetCaption(QStringLiteral("ＡＢＣ"));
    place(right, 100, 500, 400, 30);
    auto* image = new TssQRImage(Form.get());
    TssQRGraphic red20x10;
    red20x10.Image = QImage(20, 10, QImage::Format_RGB32);
    red20x10.Image.fill(Qt::red);
    image->SetCenter(true);
    image->SetPicture(red20x10);
    place(image, 100, 600, 100, 50);

    const QImage img = Paint();
    // The horizontal rule through the middle, not the shape's name.
    EXPECT_EQ(OnRow(img, 320, 110, 290, black), 180);
    EXPECT_EQ(OnRow(img, 310, 110, 290, black), 0);
    // Top and bottom rules in the pen's colour, nothing between them.
    EXPECT_EQ(OnRow(img, 400, 110, 290, blue), 180);
    EXPECT_EQ(OnRow(img, 439, 110, 290, blue), 180);
    EXPECT_EQ(OnRow(img, 420, 110, 290, blue), 0);
    // A bottom frame of one point is one pixel on the screen, inside the box.
    EXPECT_EQ(OnRow(img, 339, 410, 490, red), 80);
    EXPECT_EQ(OnRow(img, 340, 410, 590, red), 0);
    EXPECT_EQ(OnColumn(img, 500, 305, 335, black), 30);
    // The corner marks: four pixels along each edge at every corner.
    EXPECT_EQ(OnRow(img, 300, 400, 410, black), 4);
    EXPECT_EQ(OnColumn(img, 599, 300, 310, black), 4);
    // A right-aligned caption ends at the right edge: the left half of the
    // box holds only the corner marks.
    auto dark = [&img](int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += qGray(img.pixel(x, y)) < 128;
        return n;
    };
    EXPECT_EQ(dark(106, 300, 506, 524), 0);
    EXPECT_GT(dark(400, 495, 502, 528), 20);
    // The picture at its size in the middle of the box; white around it.
    EXPECT_EQ(img.pixel(150, 625), red);
    EXPECT_EQ(OnRow(img, 625, 100, 200, red), 20);
    EXPECT_EQ(img.pixel(110, 610), white);
}

} // namespace
