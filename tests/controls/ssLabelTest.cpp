#include "controls/ssLabel.h"
#include "support/BevelPixels.h"
#include "support/WidgetFixture.h"

class Label : public WidgetFixture {};

TEST_F(Label, SelfPitchSpreadsTheCaptionOverTheWidth)
{
    TssLabel l;
    l.setGeometry(0, 0, 100, 20);
    l.SetCaption(QStringLiteral("氏名"));
    const int textW = l.fontMetrics().horizontalAdvance(QStringLiteral("氏名"));
    l.AlignmentOptions()->SetSelfPitch(true);
    EXPECT_EQ(l.Pitch(), 100 - textW);
    const std::vector<int> lefts = l.CharLefts(QStringLiteral("氏名"), TRect(0, 0, 100, 20));
    ASSERT_EQ(lefts.size(), 2u);
    EXPECT_EQ(lefts[1] + l.fontMetrics().horizontalAdvance(QStringLiteral("名")), 100) << "the last character ends at the right edge";
}

namespace {
// The rightmost column of the label's painted image that holds ink.
int LabelInkRight(TssLabel& l)
{
    QImage img(l.size(), QImage::Format_ARGB32);
    img.fill(Qt::white);
    l.render(&img);
    int right = -1;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (qGray(img.pixel(x, y)) < 128) {
                right = x;
                break;
            }
    return right;
}
} // namespace

TEST_F(Label, SelfPitchFollowsTheWidthTheLabelHasWhenPainted)
{
    // A two-character caption divides evenly, so the pitch alone spreads it;
    // a zoom that widens the label must spread it over the new width.
    TssLabel l;
    l.Transparent = false;
    l.setGeometry(0, 0, 100, 20);
    l.SetCaption(QStringLiteral("氏名"));
    l.AlignmentOptions()->SetSelfPitch(true);
    const int narrow = LabelInkRight(l);
    ASSERT_GT(narrow, 80);
    ASSERT_LE(narrow, 100);
    l.setGeometry(0, 0, 200, 20);
    const int wide = LabelInkRight(l);
    EXPECT_GT(wide, 180) << "the second character ends near the new right edge";
    EXPECT_LE(wide, 200);
}

// Centred or right-aligned, a self pitch still spreads the caption over the
// label's own width: the last character ends at its right edge, not past it.
TEST_F(Label, SelfPitchKeepsACentredOrRightCaptionInsideTheLabel)
{
    for (TAlignment a : {TAlignment::taLeftJustify, TAlignment::taCenter, TAlignment::taRightJustify}) {
        SCOPED_TRACE(int(a));
        TssLabel l;
        l.Transparent = false;
        l.setGeometry(0, 0, 160, 20);
        l.SetCaption(QStringLiteral("ABCDE"));
        l.SetAlignment(a);
        l.AlignmentOptions()->SetSelfPitch(true);
        const int right = LabelInkRight(l);
        EXPECT_LE(right, 160);
        EXPECT_GT(right, 145) << "spread to the right edge";
    }
}

TEST_F(Label, SelfPitchRemainderGoesToTheMiddleCharacters)
{
    TssLabel l;
    const QString s = QStringLiteral("ABCDE");
    int w = 0;
    for (QChar c : s)
        w += l.fontMetrics().horizontalAdvance(c);
    // A width that leaves 3 pixels over after an even pitch of 10.
    l.setGeometry(0, 0, w + 4 * 10 + 3, 20);
    l.SetCaption(s);
    l.AlignmentOptions()->SetSelfPitch(true);
    const std::vector<int> lefts = l.CharLefts(s, TRect(0, 0, l.width(), 20));
    ASSERT_EQ(lefts.size(), 5u);
    const QFontMetrics fm = l.fontMetrics();
    std::vector<int> extra;
    int x = 0;
    for (int i = 0; i < 5; ++i) {
        extra.push_back(lefts[static_cast<std::size_t>(i)] - x);
        x = lefts[static_cast<std::size_t>(i)] + fm.horizontalAdvance(s.at(i)) + 10;
    }
    EXPECT_EQ(extra, std::vector<int>({0, 1, 1, 1, 0}));
    EXPECT_EQ(lefts[4] + fm.horizontalAdvance(QLatin1Char('E')), l.width());
}

TEST_F(Label, WordWrapBreaksInsideAWord)
{
    TssLabel l;
    l.SetWordWrap(true);
    l.SetCaption(QStringLiteral("abcdefghij\r\nxy"));
    const int w = l.fontMetrics().horizontalAdvance(QStringLiteral("abcd"));
    QStringList lines;
    l.GetWrappedLines(lines, TRect(0, 0, w, 100));
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.first(), QStringLiteral("abcd"));
    EXPECT_EQ(lines.last(), QStringLiteral("xy"));
    EXPECT_EQ(lines.join(QString()), QStringLiteral("abcdefghijxy"));
}

// Without a pitch the caption goes through the platform's text output: a
// wrapped caption breaks between words, a tab moves to the next tab stop,
// and an empty caption measures as a blank.
TEST_F(Label, WithoutPitchTheCaptionWrapsAtWordsAndExpandsTabs)
{
    const struct {
        const char* Name;
        const char* Caption;
        bool Wrap;
        const char* FitsIn; // the label's width before it sizes itself
    } cases[] = {{"wrapped words", "abcd efgh", true, "abcd ef"},
                 {"a tab", "a\tb", false, nullptr},
                 {"empty", "", false, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TssLabel l;
        const QFontMetrics fm = l.fontMetrics();
        l.setGeometry(0, 0, c.FitsIn ? fm.horizontalAdvance(QString::fromLatin1(c.FitsIn)) : 200, 100);
        l.SetWordWrap(c.Wrap);
        l.SetCaption(QString::fromLatin1(c.Caption));
        l.SetAutoSize(true);
        if (QByteArray(c.Name) == "wrapped words") {
            // "abcd" and "efgh" on lines of their own, not "abcd ef" and "gh".
            EXPECT_LT(l.width(), fm.horizontalAdvance(QStringLiteral("abcd ef")));
            EXPECT_GE(l.width(), fm.horizontalAdvance(QStringLiteral("efgh")));
            EXPECT_GE(l.height(), 2 * fm.height() - 2);
        } else if (QByteArray(c.Name) == "a tab") {
            EXPECT_GE(l.width(), fm.horizontalAdvance(QStringLiteral("a")) + 4 * fm.horizontalAdvance(QLatin1Char('x')));
            EXPECT_LT(l.height(), 2 * fm.height());
        } else {
            EXPECT_GT(l.width(), 0);
            EXPECT_GE(l.height(), fm.height() - 2);
        }
    }
}

TEST_F(Label, RectMovesWithoutRefreshAndEdgesRefreshTheOwner)
{
    TssRect r(5, 5, 15, 15);
    r.Move(10, 20);
    EXPECT_EQ(r.Rect(), TRect(10, 20, 20, 30));
    QWidget owner;
    TssRect o(&owner);
    o.doRefresh = true;
    o.SetSize(1, 2, 3, 4);
    EXPECT_EQ(o.Refreshes(), 4);
    o.Shift(1, 1);
    o.Grow(2, 2);
    EXPECT_EQ(o.Refreshes(), 4);
    EXPECT_EQ(o.Rect(), TRect(2, 3, 6, 7));
    EXPECT_EQ(o.Width(), 4);
}

TEST_F(Label, PanelShowsTheAmpersandLiterallyOnRequest)
{
    TssPanel p;
    p.SetCaption(QStringLiteral("A&B"));
    EXPECT_EQ(p.PaintedCaption(), QStringLiteral("AB"));
    p.SetShowAccelChar(false);
    EXPECT_EQ(p.PaintedCaption(), QStringLiteral("A&B"));
    int painted = 0;
    p.OnPaint = [&](TObject*) { ++painted; };
    p.resize(80, 20);
    p.grab();
    EXPECT_GE(painted, 1);
}

#include <QImage>

namespace {
// One line of a rendered panel, read from one edge inwards: L for the
// highlight colour, D for the shadow colour, C for the panel's colour, ? else.
std::string sslPanelEdge(const QImage& img, const QPalette& pal, QColor fill, int count, bool fromBottom,
                         bool vertical)
{
    if (vertical)
        return BevelPixels(img, pal, fill, count, img.width() / 2, fromBottom ? img.height() - 1 : 0, 0,
                           fromBottom ? -1 : 1);
    return BevelPixels(img, pal, fill, count, fromBottom ? img.width() - 1 : 0, img.height() / 2, fromBottom ? -1 : 1,
                       0);
}
} // namespace

TEST_F(Label, PanelPaintsOuterBevelBorderInnerBevelAndInside)
{
    struct Case {
        TPanelBevel outer, inner;
        int border;
        const char* topDown;   // from the top edge down, at mid width
        const char* bottomUp;  // from the bottom edge up
        const char* leftIn;    // from the left edge in, at mid height
        const char* rightIn;   // from the right edge in
        int bevelWidth = 1;    // of every bevel line
    };
    const Case cases[] = {
        // the panel as every screen has it: one raised line, then the colour
        {TPanelBevel::bvRaised, TPanelBevel::bvNone, 0, "LCCCCC", "DCCCCC", "LCCCCC", "DCCCCC"},
        // raised outside, three pixels of border, lowered inside
        {TPanelBevel::bvRaised, TPanelBevel::bvLowered, 3, "LCCCDC", "DCCCLC", "LCCCDC", "DCCCLC"},
        // lowered outside, raised inside with no border between
        {TPanelBevel::bvLowered, TPanelBevel::bvRaised, 0, "DLCCCC", "LDCCCC", "DLCCCC", "LDCCCC"},
        // no outer bevel: the border starts at the edge
        {TPanelBevel::bvNone, TPanelBevel::bvRaised, 2, "CCLCCC", "CCDCCC", "CCLCCC", "CCDCCC"},
        // bevels two pixels wide, outside and inside, one of border between
        {TPanelBevel::bvRaised, TPanelBevel::bvLowered, 1, "LLCDDC", "DDCLLC", "LLCDDC", "DDCLLC", 2},
    };
    for (const Case& c : cases) {
        TssPanel p;
        p.SetColor(clAqua);
        p.SetBevelOuter(c.outer);
        p.SetBevelInner(c.inner);
        p.SetBorderWidth(c.border);
        p.SetBevelWidth(c.bevelWidth);
        p.resize(60, 40);
        const QImage img = p.grab().toImage();
        const QColor fill = ColorToQColor(clAqua);
        const QPalette pal = p.palette();
        ASSERT_NE(pal.color(QPalette::Light).rgb(), fill.rgb());
        ASSERT_NE(pal.color(QPalette::Dark).rgb(), fill.rgb());
        const QString at = QStringLiteral(" outer %1 inner %2 border %3")
                               .arg(int(c.outer))
                               .arg(int(c.inner))
                               .arg(c.border)
                           + QStringLiteral(" width %1").arg(c.bevelWidth);
        EXPECT_EQ(sslPanelEdge(img, pal, fill, 6, false, true), c.topDown) << qPrintable(at);
        EXPECT_EQ(sslPanelEdge(img, pal, fill, 6, true, true), c.bottomUp) << qPrintable(at);
        EXPECT_EQ(sslPanelEdge(img, pal, fill, 6, false, false), c.leftIn) << qPrintable(at);
        EXPECT_EQ(sslPanelEdge(img, pal, fill, 6, true, false), c.rightIn) << qPrintable(at);
    }
}

// ---- TssScrollBox ----

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QScrollBar>

namespace {
// A box of 200 x 200 over contents of 1000 x 1000, shown.
struct sslScrollFixture {
    TssScrollBox box;
    QWidget* content = new QWidget;
    std::vector<std::pair<TObject*, TControlScrollBar*>> scrolls;
    std::vector<TControlScrollBar*> changes;
    sslScrollFixture()
    {
        content->resize(1000, 1000);
        box.setWidget(content);
        box.resize(200, 200);
        box.OnScroll = [this](TObject* s, TControlScrollBar* b) { scrolls.emplace_back(s, b); };
        box.OnChange = [this](TObject*, TControlScrollBar* b) { changes.push_back(b); };
        box.show();
        QCoreApplication::processEvents();
    }
};

// Lets events run until done() holds or a generous deadline passes.
bool sslWaitFor(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}
} // namespace

TEST_F(Label, ScrollBoxReportsFinishedScrollsOnly)
{
    sslScrollFixture f;
    QScrollBar* v = f.box.verticalScrollBar();
    int seenInHandler = -1;
    f.box.OnScroll = [&](TObject* s, TControlScrollBar* b) {
        f.scrolls.emplace_back(s, b);
        seenInHandler = b->Position();
    };
    v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    ASSERT_EQ(f.scrolls.size(), 1u);
    EXPECT_EQ(f.scrolls[0].first, &f.box);
    EXPECT_EQ(f.scrolls[0].second, f.box.VertScrollBar());
    EXPECT_EQ(seenInHandler, v->singleStep()) << "the handler sees the box already scrolled";

    // Dragging the thumb reports nothing until it is released.
    v->setSliderDown(true);
    v->setSliderPosition(300);
    v->setSliderPosition(400);
    EXPECT_EQ(f.scrolls.size(), 1u);
    EXPECT_EQ(v->value(), 400) << "the box follows the thumb";
    v->setSliderDown(false);
    ASSERT_EQ(f.scrolls.size(), 2u);
    EXPECT_EQ(seenInHandler, 400);

    // Jumps to either end are not reported; page moves are.
    v->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(f.scrolls.size(), 2u);
    f.box.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    ASSERT_EQ(f.scrolls.size(), 3u);
    EXPECT_EQ(f.scrolls[2].second, f.box.HorzScrollBar());
    EXPECT_TRUE(f.changes.empty()) << "scrolling is not a re-alignment";
}

TEST_F(Label, ScrollBoxHoldsBackAScrollDuringRealignment)
{
    sslScrollFixture f;
    f.box.VertScrollBar()->SetPosition(800);
    bool timerRanEarly = false;
    f.box.OnChange = [&](TObject* s, TControlScrollBar* b) {
        EXPECT_EQ(s, &f.box);
        f.changes.push_back(b);
        EXPECT_TRUE(f.box.isChange());
        if (b != f.box.VertScrollBar())
            return;
        // The screen scrolls the other bar while the box re-aligns.
        f.box.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        // A tick during re-alignment keeps waiting.
        f.box.ScrollTimer()->OnTimer(f.box.ScrollTimer());
        timerRanEarly = !f.scrolls.empty() || !f.box.ScrollTimer()->Enabled();
    };
    // Shorter contents pull the vertical position back: a re-alignment.
    f.content->resize(1000, 500);
    // The horizontal move the handler made is seen in the same pass.
    ASSERT_EQ(f.changes.size(), 2u);
    EXPECT_EQ(f.changes[0], f.box.VertScrollBar());
    EXPECT_EQ(f.changes[1], f.box.HorzScrollBar());
    EXPECT_FALSE(timerRanEarly);
    EXPECT_FALSE(f.box.isChange());
    EXPECT_TRUE(f.scrolls.empty()) << "held back while re-aligning";
    EXPECT_TRUE(f.box.ScrollTimer()->Enabled());
    EXPECT_EQ(f.box.ScrollTimer()->Interval(), 50);

    ASSERT_TRUE(sslWaitFor([&] { return !f.scrolls.empty(); }));
    EXPECT_EQ(f.scrolls.size(), 1u);
    EXPECT_EQ(f.scrolls[0].first, &f.box);
    EXPECT_EQ(f.scrolls[0].second, f.box.HorzScrollBar());
    EXPECT_FALSE(f.box.ScrollTimer()->Enabled());

    // A handler that raises still ends the re-alignment.
    f.box.OnChange = [](TObject*, TControlScrollBar*) { throw std::runtime_error("handler"); };
    f.box.VertScrollBar()->SetPosition(300);
    EXPECT_THROW(f.box.AlignControls(), std::runtime_error);
    EXPECT_FALSE(f.box.isChange());
    EXPECT_NO_THROW(f.box.AlignControls()) << "the new position was remembered";
}

TEST_F(Label, ScrollBoxCreationIsNoChange)
{
    TssScrollBox box;
    auto* content = new QWidget;
    content->resize(1000, 1000);
    box.setWidget(content);
    box.resize(200, 200);
    box.VertScrollBar()->SetPosition(50);
    ASSERT_EQ(box.VertScrollBar()->Position(), 50);
    int changes = 0;
    box.OnChange = [&](TObject*, TControlScrollBar*) { ++changes; };
    box.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 0) << "the positions found at creation become the known ones";
    EXPECT_TRUE(bool(box.OnChange)) << "OnChange is attached again";
    content->resize(1000, 100);
    EXPECT_EQ(changes, 1);
}

// ---- TssShape ----

#include <QImage>

namespace {
TssArrow sslArrow(bool start, bool stop, bool fill)
{
    TssArrow a;
    if (start && stop)
        a = fill ? TssArrow{TssArrowKind::akStart, TssArrowKind::akStop, TssArrowKind::akFill}
                 : TssArrow{TssArrowKind::akStart, TssArrowKind::akStop};
    else if (start)
        a = fill ? TssArrow{TssArrowKind::akStart, TssArrowKind::akFill} : TssArrow{TssArrowKind::akStart};
    else if (stop)
        a = fill ? TssArrow{TssArrowKind::akStop, TssArrowKind::akFill} : TssArrow{TssArrowKind::akStop};
    return a;
}

QImage sslRender(QWidget& w)
{
    QImage img(w.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    w.render(&img);
    return img;
}

bool sslDark(const QImage& img, int x, int y)
{
    return qGray(img.pixel(x, y)) < 128;
}
} // namespace

TEST_F(Label, ShapeLineEndsAndArrowHeads)
{
    struct Case {
        const char* what;
        TssShapeType kind;
        int w, h, pen;
        TssArrow arrow;
        TPoint start, stop;
        std::vector<TPoint> startHead, stopHead; // empty: no head
    };
    const std::vector<Case> cases = {
        {"filled heads: tips at the ends, line between the bases", TssShapeType::stHorLine, 100, 20, 1,
         sslArrow(true, true, true), {20, 10}, {80, 10}, {{0, 10}, {20, 20}, {20, 0}}, {{100, 10}, {80, 0}, {80, 20}}},
        {"open heads: thick line stops half a pen inside, keeps its ends", TssShapeType::stHorLine, 100, 20, 4,
         sslArrow(true, false, false), {2, 10}, {100, 10}, {{2, 10}, {22, 20}, {22, 0}}, {}},
        {"no arrows: the vertical line runs edge to edge", TssShapeType::stVertLine, 20, 50, 6, TssArrow(), {10, 0},
         {10, 50}, {}, {}},
        {"open head on a vertical line", TssShapeType::stVertLine, 20, 50, 6, sslArrow(false, true, false), {10, 0},
         {10, 47}, {}, {{10, 47}, {20, 27}, {0, 27}}},
        {"thick diagonal keeps half a pen from the corners", TssShapeType::stRightDownLine, 100, 100, 10, TssArrow(),
         {5, 5}, {95, 95}, {}, {}},
        {"right-up diagonal", TssShapeType::stRightUpLine, 100, 50, 10, TssArrow(), {9, 45}, {90, 5}, {}, {}},
        {"filled head on a diagonal goes back to the corner", TssShapeType::stRightDownLine, 100, 100, 10,
         sslArrow(true, false, true), {14, 14}, {95, 95}, {{0, 0}, {7, 21}, {21, 7}}, {}},
        {"head longer than the line is cut to the line", TssShapeType::stHorLine, 10, 20, 1,
         sslArrow(true, false, true), {10, 10}, {10, 10}, {{0, 10}, {10, 20}, {10, 0}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TssShape s;
        s.resize(c.w, c.h);
        s.SetShape(c.kind);
        TPen pen;
        pen.Width = c.pen;
        s.SetPen(pen);
        s.SetArrow(c.arrow);
        const TssShapeLine g = s.LineGeometry();
        EXPECT_EQ(g.Start, c.start) << g.Start.X << "," << g.Start.Y;
        EXPECT_EQ(g.Stop, c.stop) << g.Stop.X << "," << g.Stop.Y;
        EXPECT_EQ(g.StartHead.value_or(std::vector<TPoint>()), c.startHead);
        EXPECT_EQ(g.StopHead.value_or(std::vector<TPoint>()), c.stopHead);
    }
}

TEST_F(Label, ShapePaintsHeadsAndCutsThickLinesAtTheCorners)
{
    TssShape s;
    s.resize(100, 20);
    s.SetShape(TssShapeType::stHorLine);
    s.SetArrow(sslArrow(true, true, true));
    QImage img = sslRender(s);
    EXPECT_TRUE(sslDark(img, 15, 5)) << "a filled head covers its inside";
    EXPECT_TRUE(sslDark(img, 85, 14));
    EXPECT_FALSE(sslDark(img, 5, 2)) << "nothing outside the head";
    EXPECT_TRUE(sslDark(img, 50, 10)) << "the line between the heads";
    s.SetArrow(sslArrow(true, true, false));
    img = sslRender(s);
    EXPECT_FALSE(sslDark(img, 15, 5)) << "an open head is two strokes";
    EXPECT_TRUE(sslDark(img, 10, 5)) << "the stroke from the base corner to the tip";

    // A thick diagonal ends square at a corner instead of filling it.
    TssShape d;
    d.resize(100, 100);
    d.SetShape(TssShapeType::stRightDownLine);
    TPen pen;
    pen.Width = 10;
    d.SetPen(pen);
    img = sslRender(d);
    EXPECT_TRUE(sslDark(img, 50, 50));
    EXPECT_TRUE(sslDark(img, 8, 8));
    for (int i : {1, 2, 3}) {
        EXPECT_FALSE(sslDark(img, i, i)) << "top-left corner " << i;
        EXPECT_FALSE(sslDark(img, 99 - i, 99 - i)) << "bottom-right corner " << i;
    }
    // With a filled head the line reaches the corner itself.
    d.SetArrow(sslArrow(true, false, true));
    img = sslRender(d);
    EXPECT_TRUE(sslDark(img, 1, 1));
    EXPECT_FALSE(sslDark(img, 97, 97));
}

TEST_F(Label, ShapeKeepsThePlatformShapeAndScalesItsArrows)
{
    TssShape s;
    EXPECT_EQ(s.Shape(), TssShapeType::stRectangle);
    EXPECT_TRUE(s.Arrow().Empty());
    s.SetShape(TssShapeType::stEllipse);
    s.SetShape(TssShapeType::stVertLine);
    EXPECT_EQ(s.PlatformShape(), TShapeType::stEllipse);
    s.SetArrowWidth(15);
    s.setGeometry(10, 20, 30, 41);
    s.ChangeScale(3, 2);
    EXPECT_EQ(s.ArrowHeight(), 30);
    EXPECT_EQ(s.ArrowWidth(), 23) << "rounded as MulDiv rounds";
    EXPECT_EQ(s.geometry(), QRect(15, 30, 45, 62));
    EXPECT_EQ(MulDiv(-15, 3, 2), -23);
}

namespace {
// The topmost row of the label's painted image that holds ink.
int LabelInkTop(TssLabel& l)
{
    QImage img(l.size(), QImage::Format_ARGB32);
    img.fill(Qt::white);
    l.render(&img);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                return y;
    return -1;
}
} // namespace

// A caption spread by the self pitch with pixels left over is placed by the
// layout; with OldStyle it stays at the top.
TEST_F(Label, OldStyleKeepsASpreadCaptionAtTheTop)
{
    const QString s = QStringLiteral("ABC");
    for (TTextLayout layout : {TTextLayout::tlCenter, TTextLayout::tlBottom}) {
        SCOPED_TRACE(int(layout));
        TssLabel l;
        l.SetCaption(s);
        int w = 0;
        for (QChar c : s)
            w += l.fontMetrics().horizontalAdvance(c);
        l.setGeometry(0, 0, w + 2 * 20 + 1, 60); // one pixel over
        l.AlignmentOptions()->SetSelfPitch(true);
        l.SetLayout(layout);
        ASSERT_TRUE(l.SelfPitchSpreads(TRect(0, 0, l.width(), l.height())));
        const int placed = LabelInkTop(l);
        l.SetOldStyle(true);
        const int old = LabelInkTop(l);
        ASSERT_GE(old, 0);
        EXPECT_LT(old, l.fontMetrics().height()) << "at the top";
        EXPECT_GT(placed, old + 10) << "placed lower by the layout";
    }
}

// A label follows only its own Enabled: on a disabled container it keeps its
// text colour; disabled itself it is drawn raised, in the highlight colour one
// pixel right and down and in the shadow colour over it.
TEST_F(Label, ADisabledLabelIsDrawnRaisedAndAContainerDoesNotGreyIt)
{
    QWidget parent;
    parent.resize(120, 40);
    TssLabel l(nullptr, &parent);
    l.setGeometry(0, 0, 120, 40);
    QFont f = l.font();
    f.setPixelSize(28);
    f.setStyleStrategy(QFont::NoAntialias);
    l.setFont(f);
    QPalette pal = l.palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 255));
    pal.setColor(QPalette::WindowText, QColor(0, 0, 0));
    l.setPalette(pal);
    l.SetCaption(QStringLiteral("■■"));
    const QColor text(0, 0, 0), hi = ColorToQColor(clBtnHighlight), sh = ColorToQColor(clBtnShadow);
    ASSERT_NE(hi, sh);
    auto count = [&l](const QColor& C) {
        QImage img(l.size(), QImage::Format_ARGB32);
        img.fill(Qt::blue);
        l.render(&img);
        int n = 0;
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                n += QColor(img.pixel(x, y)).rgb() == C.rgb() ? 1 : 0;
        return n;
    };
    const struct {
        const char* Name;
        bool ParentOn, LabelOn;
        bool Raised;
    } cases[] = {{"enabled", true, true, false}, {"on a disabled container", false, true, false},
                 {"disabled itself", true, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        parent.setEnabled(c.ParentOn);
        l.setEnabled(c.LabelOn);
        EXPECT_EQ(count(text) > 0, !c.Raised);
        EXPECT_EQ(count(hi) > 0, c.Raised);
        EXPECT_EQ(count(sh) > 0, c.Raised);
    }
}

namespace {
QImage LabelImage(TssLabel& l)
{
    QImage img(l.size(), QImage::Format_ARGB32);
    img.fill(Qt::white);
    l.render(&img);
    return img;
}
} // namespace

// "&" marks an accelerator unless ShowAccelChar is off: the label draws and
// measures exactly what a label of the shown text draws, with and without a
// pitch.
TEST_F(Label, AnAmpersandMarksAnAcceleratorUnlessShownLiterally)
{
    const struct {
        const char* Caption;
        bool Accel;
        const char* Shown;
    } cases[] = {{"A&B", true, "AB"},   {"A&&B", true, "A&B"}, {"&&&X", true, "&X"},
                 {"A&B", false, "A&B"}, {"A&&B", false, "A&&B"}};
    for (const int pitch : {0, 3}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.Caption) + (c.Accel ? " accel" : " literal") + " pitch " + std::to_string(pitch));
            TssLabel l, plain;
            EXPECT_TRUE(l.ShowAccelChar()) << "on by default";
            plain.SetShowAccelChar(false);
            for (TssLabel* x : {&l, &plain}) {
                x->Transparent = false;
                x->SetPitch(pitch);
                x->SetAutoSize(true);
            }
            l.SetShowAccelChar(c.Accel);
            l.SetCaption(QString::fromLatin1(c.Caption));
            plain.SetCaption(QString::fromLatin1(c.Shown));
            EXPECT_EQ(l.PaintedCaption(), QString::fromLatin1(c.Shown));
            EXPECT_EQ(l.size(), plain.size());
            EXPECT_EQ(LabelImage(l), LabelImage(plain));
        }
    }
    // A lone accelerator mark measures as a blank, as an empty caption does.
    TssLabel amp, empty;
    for (TssLabel* x : {&amp, &empty})
        x->SetAutoSize(true);
    amp.SetCaption(QStringLiteral("&"));
    empty.SetCaption(QString());
    EXPECT_EQ(amp.size(), empty.size());
    EXPECT_GT(amp.width(), 0);
}

// An auto-sized label with a pitch ends at its last character: the spacing
// after it is no part of its width, so a right-aligned one starts at its
// left edge.
TEST_F(Label, AnAutoSizedPitchedLabelEndsAtItsLastCharacter)
{
    for (const TAlignment a : {TAlignment::taLeftJustify, TAlignment::taRightJustify}) {
        TssLabel l;
        l.SetAlignment(a);
        l.SetPitch(6);
        l.SetCaption(QStringLiteral("ABC"));
        l.SetAutoSize(true);
        const QFontMetrics fm = l.fontMetrics();
        EXPECT_EQ(l.width(), fm.horizontalAdvance(QStringLiteral("ABC")) + 2 * 6);
        const std::vector<int> lefts = l.CharLefts(QStringLiteral("ABC"), TRect(0, 0, l.width() + 6, l.height()));
        if (a == TAlignment::taRightJustify) {
            ASSERT_EQ(lefts.size(), 3u);
            EXPECT_EQ(lefts[0], 0);
        }
    }
}

namespace {
// Measures the caption as the label does before it is laid out.
class MeasuredLabel : public TssLabel {
public:
    TRect Measured() const { return DoDrawText(nullptr, TRect(0, 0, 100000, 100000), true); }
};
} // namespace

// Nothing to show, an empty caption or a lone accelerator mark, measures as
// a blank with or without a pitch: the blank's width plus the spacing after
// it, which an auto-sized label leaves out of its width.
TEST_F(Label, NothingToShowMeasuresAsABlankAlsoWithAPitch)
{
    const struct {
        const char* Caption;
        bool Accel;
    } cases[] = {{"", true}, {"", false}, {"&", true}};
    for (const int pitch : {0, 5}) {
        for (const bool autoSize : {false, true}) {
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string("'") + c.Caption + "'" + (c.Accel ? " accel" : " literal") + " pitch "
                             + std::to_string(pitch) + (autoSize ? " autosize" : ""));
                MeasuredLabel l, blank;
                for (MeasuredLabel* x : {&l, &blank}) {
                    x->SetPitch(pitch);
                    x->SetAutoSize(autoSize);
                }
                l.SetShowAccelChar(c.Accel);
                l.SetCaption(QString::fromLatin1(c.Caption));
                blank.SetCaption(QStringLiteral(" "));
                const TRect m = l.Measured();
                const TRect b = blank.Measured();
                EXPECT_EQ(m.Width(), b.Width());
                EXPECT_EQ(m.Height(), b.Height());
                EXPECT_EQ(m.Height(), l.fontMetrics().height());
                if (pitch > 0) {
                    EXPECT_EQ(m.Width(), l.fontMetrics().horizontalAdvance(QLatin1Char(' ')) + (autoSize ? 0 : pitch));
                }
                EXPECT_GT(m.Width(), 0);
                if (autoSize) {
                    EXPECT_EQ(l.size(), blank.size());
                    EXPECT_GT(l.width(), 0) << "an auto-sized label keeps a visible size";
                }
            }
        }
    }
}
