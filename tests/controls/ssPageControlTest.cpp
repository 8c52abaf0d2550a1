/*
 * Checks that a page control keeps its pages, tab strip and active page in step while sheets are
 * added, hidden, moved, freed, loaded or switched by key, mouse or code, and that it paints its
 * own tabs as expected. PageForm supplies a form whose pages each hold one edit, so both page and
 * focus can be followed. Painting tests grab the control into an image and compare single pixels
 * or whole glyphs, or record the drawing calls. A style sheet on the application plays the custom
 * style; it affects all widgets, so the tests that set one clear it again.
 */
#include "controls/ssPageControl.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "support/WidgetFixture.h"
#include "util/ssList.h"

#include <cstdlib>

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QImage>
#include <QPainter>

class PageControl : public WidgetFixture {
protected:
    // A form with a page control of `count` pages (one edit on each) and an
    // edit outside the page control.
    struct PageForm {
        // Declared first and so destroyed last of the members. The pointers below are plain and
        // are not deleted here.
        TForm Form;
        TssPageControl* Pages;
        // Edits[i] sits on Sheets[i]. Both keep the order of creation even when a page is moved,
        // hidden or freed, so the index is not the page's present position, and the entry of a
        // deleted sheet must not be followed.
        std::vector<TssTabSheet*> Sheets;
        std::vector<TEdit*> Edits;
        TEdit* Outside;
        explicit PageForm(int count)
        {
            Form.resize(420, 320);
            Pages = new TssPageControl(&Form, &Form);
            Pages->setGeometry(10, 10, 400, 240);
            for (int i = 0; i < count; ++i) {
                // The sheet is made with an owner only and joins the strip through SetPageControl.
                auto* s = new TssTabSheet(&Form);
                s->SetPageControl(Pages);
                s->SetCaption(QStringLiteral("ページ%1").arg(i + 1));
                auto* e = new TEdit(&Form, s);
                e->setGeometry(10, 10, 120, 24);
                Sheets.push_back(s);
                Edits.push_back(e);
            }
            Outside = new TEdit(&Form, &Form);
            Outside->setGeometry(10, 270, 120, 24);
        }
    };
};

// Records the captions the page control paints.
class PgcCaptionProbe : public TssPageControl {
public:
    using TssPageControl::TssPageControl;
    QStringList Painted;
    void DrawTabCaption(QPainter& P, const TRect& Rect, const QString& Text) override
    {
        // Notes the text and then lets the base class paint it, so the picture stays the same as
        // without the probe.
        Painted << Text;
        TssPageControl::DrawTabCaption(P, Rect, Text);
    }
};

TEST_F(PageControl, FirstPageBecomesActiveAndPagesAreListed)
{
    PageForm f(3);
    EXPECT_EQ(f.Pages->PageCount(), 3);
    EXPECT_EQ(f.Pages->ActivePage(), f.Sheets[0]);
    EXPECT_EQ(f.Pages->TabIndex(), 0);
    // isVisibleTo asks whether the sheet would show if the form did, so the form need not be on
    // screen.
    EXPECT_TRUE(f.Sheets[0]->isVisibleTo(&f.Form));
    EXPECT_FALSE(f.Sheets[1]->isVisibleTo(&f.Form));
    EXPECT_EQ(f.Sheets[2]->PageIndex(), 2);
    EXPECT_EQ(f.Pages->Pages(1), f.Sheets[1]);
    EXPECT_FALSE(f.Pages->OwnerDraw());

    int changes = 0;
    f.Pages->OnChange = [&](TObject*) { ++changes; };
    f.Pages->SetActivePage(f.Sheets[2]);
    EXPECT_EQ(f.Pages->TabIndex(), 2);
    EXPECT_TRUE(f.Sheets[2]->isVisibleTo(&f.Form));
    EXPECT_FALSE(f.Sheets[0]->isVisibleTo(&f.Form));
    EXPECT_EQ(changes, 0) << "ActivePage fires no OnChange";

    TssPageControl other(nullptr, &f.Form);
    // Declared after its page control, so it is destroyed before it.
    TssTabSheet stranger;
    stranger.SetPageControl(&other);
    f.Pages->SetActivePage(&stranger);
    EXPECT_EQ(f.Pages->ActivePage(), f.Sheets[2]) << "a sheet of another page control changes nothing";
}

TEST_F(PageControl, MultiLineCaptionShowsWidestLineAndTallTab)
{
    PageForm f(2);
    const int before = f.Pages->TabBar()->tabRect(0).height();
    f.Sheets[0]->SetCaption(QStringLiteral("基本情報\r\n設定"));
    // The strip holds only the widest line as its text, here the four characters of the first line
    // against two, while the sheet keeps the whole caption with its break.
    EXPECT_EQ(f.Pages->TabText(0), QStringLiteral("基本情報"));
    EXPECT_EQ(f.Sheets[0]->Caption(), QStringLiteral("基本情報\r\n設定"));
    EXPECT_TRUE(f.Pages->OwnerDraw());
    const QFontMetrics fm(f.Pages->Font().ToQFont());
    // Each line takes the font height plus 2, and the tab 3 more. With a font height of 15, two
    // lines give 2 * 17 + 3 = 37.
    EXPECT_EQ(f.Pages->ItemSize().height(), 2 * (fm.height() + 2) + 3);
    EXPECT_EQ(f.Pages->TabBar()->tabRect(0).height(), 2 * (fm.height() + 2) + 3);
    EXPECT_GT(f.Pages->TabBar()->tabRect(0).height(), before);
    EXPECT_EQ(f.Pages->ActivePage(), f.Sheets[0]) << "re-creating the strip keeps the page";
    EXPECT_EQ(f.Pages->TabIndex(), 0);

    // The second line is the wider one here.
    f.Sheets[1]->SetCaption(QStringLiteral("売上\n得意先別集計"));
    // This caption breaks with a lone LF and the first one with CR LF; both count as line breaks.
    EXPECT_EQ(f.Pages->TabText(1), QStringLiteral("得意先別集計"));

    // Both captions have to be single lines again before the control gives up drawing the tabs
    // itself, as one caption with a break is enough to keep it.
    f.Sheets[0]->SetCaption(QStringLiteral("基本"));
    f.Sheets[1]->SetCaption(QStringLiteral("売上"));
    EXPECT_FALSE(f.Pages->OwnerDraw()) << "single lines draw natively again";
}

TEST_F(PageControl, HidingTheActiveTabSelectsTheNeighbour)
{
    PageForm f(3);
    f.Pages->SetActivePage(f.Sheets[1]);
    // TabIndex counts visible tabs only and is -1 for a hidden one. Hiding sheet 1 leaves tabs for
    // sheets 0 and 2, so position 1 now belongs to sheet 2.
    f.Sheets[1]->SetTabVisible(false);
    EXPECT_EQ(f.Pages->TabCount(), 2);
    EXPECT_EQ(f.Sheets[1]->TabIndex(), -1);
    EXPECT_EQ(f.Pages->ActivePage(), f.Sheets[2]) << "the tab now at the same position";
    EXPECT_EQ(f.Pages->TabIndex(), 1);

    // One tab is left and position 1 no longer exists, so the choice falls back to the last tab,
    // sheet 0. Showing sheet 1 again gives it back its place in page order but does not activate
    // it.
    f.Sheets[2]->SetTabVisible(false);
    EXPECT_EQ(f.Pages->ActivePage(), f.Sheets[0]) << "the last tab when it was the last";
    f.Sheets[1]->SetTabVisible(true);
    EXPECT_EQ(f.Pages->TabText(1), QStringLiteral("ページ2"));
    EXPECT_EQ(f.Sheets[1]->TabIndex(), 1);
    EXPECT_EQ(f.Pages->ActivePage(), f.Sheets[0]);
}

// With tabs after it, hiding the active tab selects the tab now at its
// place and shows that tab's page: the strip and the page agree; hiding a
// tab before the active one keeps the active page and its tab.
TEST_F(PageControl, HidingATabKeepsTheStripAndThePageTogether)
{
    // Active, Hidden and Page are page indexes, while Tab is a position among the visible tabs. In
    // the third row page 2 stays active, but its tab moves from 2 to 1 because the tab before it
    // is gone.
    struct Case {
        const char* Name;
        int Active, Hidden, Page, Tab;
    };
    const Case cases[] = {
        {"the active tab, two after it", 1, 1, 2, 1},
        {"the first tab while active", 0, 0, 1, 0},
        {"a tab before the active one", 2, 0, 2, 1},
        {"a tab after the active one", 1, 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PageForm f(4);
        f.Pages->SetActivePage(f.Sheets[static_cast<std::size_t>(c.Active)]);
        f.Sheets[static_cast<std::size_t>(c.Hidden)]->SetTabVisible(false);
        EXPECT_EQ(f.Pages->ActivePage(), f.Sheets[static_cast<std::size_t>(c.Page)]);
        EXPECT_EQ(f.Pages->TabIndex(), c.Tab);
        // The control, the Qt strip under it and the sheet each report a tab index, and all three
        // have to agree.
        EXPECT_EQ(f.Pages->TabBar()->currentIndex(), c.Tab);
        EXPECT_EQ(f.Pages->ActivePage()->TabIndex(), c.Tab);
    }
}

TEST_F(PageControl, AnkToZenkakuDrawsFullWidthAndKeepsTheCaption)
{
    TForm form;
    form.resize(300, 200);
    auto* pc = new PgcCaptionProbe(&form, &form);
    pc->setGeometry(0, 0, 300, 200);
    auto* s = new TssTabSheet(&form);
    s->SetPageControl(pc);
    s->SetCaption(QStringLiteral("ｶﾞｲﾖｳ ABC"));
    pc->SetAnkToZenkaku(true);
    EXPECT_TRUE(pc->OwnerDraw());
    EXPECT_EQ(s->Caption(), QStringLiteral("ｶﾞｲﾖｳ ABC"));
    // The half-width ka and its separate voicing mark merge into one full-width character, and the
    // space and the letters widen too, so nine characters become eight. Only the strip's text
    // changes; the caption above stays as it was set.
    EXPECT_EQ(pc->TabText(0), QStringLiteral("ガイヨウ　ＡＢＣ"));
    // Grabbing the strip forces a paint, which is what fills the probe's list.
    pc->TabBar()->grab();
    ASSERT_FALSE(pc->Painted.isEmpty());
    EXPECT_EQ(pc->Painted.last(), QStringLiteral("ガイヨウ　ＡＢＣ"));

    // While loading the value is only remembered.
    PgcCaptionProbe loading(&form, &form);
    // BeginLoading has to come before the setter. After it the property still reads false, and
    // Loaded then applies the remembered value.
    loading.BeginLoading();
    loading.SetAnkToZenkaku(true);
    EXPECT_FALSE(loading.AnkToZenkaku());
    loading.Loaded();
    EXPECT_TRUE(loading.AnkToZenkaku());
}

TEST_F(PageControl, CtrlTabFromAnywhereSkipsHiddenTabsAndWraps)
{
    PageForm f(4);
    f.Sheets[2]->SetTabVisible(false);
    int changes = 0;
    f.Pages->OnChange = [&](TObject*) { ++changes; };
    ShowActive(&f.Form);
    f.Outside->setFocus();
    Process();
    // With tab 2 hidden the keys go from 0 to 1, 3, back to 0, and then backwards to 3. That is
    // four switches and four OnChange calls, whereas setting ActivePage fires none.
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(f.Pages->ActivePage(), f.Sheets[1]) << "the focus outside the page control still switches";
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(f.Pages->ActivePage(), f.Sheets[3]) << "the hidden tab is skipped";
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(f.Pages->ActivePage(), f.Sheets[0]) << "the last wraps to the first";
    // Qt reports Tab with Shift as Key_Backtab, so the backward switch is sent that way.
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f.Pages->ActivePage(), f.Sheets[3]);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(Focus(), f.Outside);

    // The handler gets allow by reference, and setting it to false stops the switch.
    f.Pages->OnChanging = [](TObject*, bool& allow) { allow = false; };
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(f.Pages->ActivePage(), f.Sheets[3]) << "a refusing OnChanging keeps the page";
}

// Tab goes from the page's field to the field outside and back: neither the
// page control nor the page itself is a stop (the tabs are chosen by
// Ctrl+Tab and the mouse).
TEST_F(PageControl, TabPassesThePageControlItself)
{
    PageForm f(2);
    ShowActive(&f.Form);
    f.Outside->setFocus();
    Process();
    Key(Qt::Key_Tab);
    // The search for the next stop wraps from the outside edit to the edit on the shown page. The
    // edit on the hidden second page is passed.
    EXPECT_EQ(Focus(), f.Edits[0]);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focus(), f.Outside);
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), f.Edits[0]);
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), f.Outside);
    // A page made on its page control takes no focus of its own either.
    auto* made = new TssTabSheet(&f.Form, f.Pages);
    // Only the Tab bit is looked at; whether a click may focus the sheet is left open.
    EXPECT_FALSE(made->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(f.Pages->focusPolicy() & Qt::TabFocus);
}

TEST_F(PageControl, SwitchingPagesMovesTheFocusToTheNewPage)
{
    PageForm f(2);
    ShowActive(&f.Form);
    // The focus must be on the page that goes away. In the Ctrl+Tab test it is outside the page
    // control and stays there.
    f.Edits[0]->setFocus();
    Process();
    f.Pages->SetActivePage(f.Sheets[1]);
    Process();
    EXPECT_EQ(Focus(), f.Edits[1]) << "the first control of the new page";

    // A field that refuses to let the focus go keeps its page.
    f.Edits[1]->OnExit = [&](TObject*) { f.Edits[1]->SetFocus(); };
    // The exit handler pulls the focus back, so it cannot leave the old page. The switch must then
    // be dropped as a whole: page, tab and focus all stay with the second sheet.
    f.Pages->SetActivePage(f.Sheets[0]);
    Process();
    EXPECT_EQ(f.Pages->ActivePage(), f.Sheets[1]);
    EXPECT_EQ(f.Pages->TabIndex(), 1);
    EXPECT_EQ(Focus(), f.Edits[1]);
}

TEST_F(PageControl, ClickOnATab)
{
    PageForm f(3);
    ShowActive(&f.Form);
    int changes = 0;
    f.Pages->OnChange = [&](TObject*) { ++changes; };
    // A click is a switch by the user, so OnChange fires, and exactly once.
    QTest::mouseClick(f.Pages->TabBar(), Qt::LeftButton, Qt::NoModifier, f.Pages->TabBar()->tabRect(2).center());
    EXPECT_EQ(f.Pages->ActivePage(), f.Sheets[2]);
    EXPECT_EQ(changes, 1);
}

TEST_F(PageControl, PageIndexMovesAndRefusesOutOfRange)
{
    PageForm f(3);
    // The order becomes sheets 2, 0, 1, and the tab texts move along with their pages. Sheet 0 now
    // stands at index 1.
    f.Sheets[2]->SetPageIndex(0);
    EXPECT_EQ(f.Pages->Pages(0), f.Sheets[2]);
    EXPECT_EQ(f.Pages->TabText(0), QStringLiteral("ページ3"));
    EXPECT_EQ(f.Pages->TabText(1), QStringLiteral("ページ1"));
    // The upper bound named in the message is the page count less one, 2 for three pages.
    try {
        f.Sheets[0]->SetPageIndex(3);
        FAIL() << "no error";
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("3 は PageIndex 値として無効です。PageIndex は 0 から 2 まででなければなりません"));
    }
    EXPECT_THROW(f.Sheets[0]->SetPageIndex(-1), EListError);
    // A refused index leaves the sheet at 1, where the first move pushed it.
    EXPECT_EQ(f.Sheets[0]->PageIndex(), 1) << "the sheet stays";
    // A sheet without a page control has neither a page position nor a tab, and both read -1.
    TssTabSheet loose;
    EXPECT_EQ(loose.PageIndex(), -1);
    EXPECT_EQ(loose.TabIndex(), -1);
}

TEST_F(PageControl, FindNextPage)
{
    PageForm f(3);
    f.Sheets[1]->SetTabVisible(false);
    TssTabSheet stranger;
    // Check tells the search to pass sheets whose tab is hidden. With sheet 1 hidden, going
    // forward from sheet 0 gives sheet 2 with Check and sheet 1 without it. A sheet that is not on
    // the control, or null, counts as lying just outside the end where the search begins.
    struct Row {
        TssTabSheet* Cur;
        bool Forward, Check;
        TssTabSheet* Expect;
    };
    const Row rows[] = {
        {f.Sheets[0], true, true, f.Sheets[2]},
        {f.Sheets[0], true, false, f.Sheets[1]},
        {f.Sheets[2], true, true, f.Sheets[0]},
        {f.Sheets[0], false, true, f.Sheets[2]},
        {&stranger, true, true, f.Sheets[0]},  // from the last going forward
        {&stranger, false, true, f.Sheets[2]}, // from the first going back
        {nullptr, true, false, f.Sheets[0]},
    };
    for (const Row& r : rows)
        EXPECT_EQ(f.Pages->FindNextPage(r.Cur, r.Forward, r.Check), r.Expect);
    // With all tabs hidden the search goes round once and gives null instead of the sheet it
    // started from.
    f.Sheets[0]->SetTabVisible(false);
    f.Sheets[2]->SetTabVisible(false);
    EXPECT_EQ(f.Pages->FindNextPage(f.Sheets[0], true, true), nullptr) << "no visible tab";
    TssPageControl empty;
    EXPECT_EQ(empty.FindNextPage(nullptr, true, true), nullptr);
}

TEST_F(PageControl, FreeingSheetsAndTheControl)
{
    PageForm f(3);
    f.Pages->SetActivePage(f.Sheets[1]);
    // The sheet after the freed one is sheet 1, which is already active, so handing the page to
    // the following sheet also leaves it shown. Its tab moves from 1 to 0.
    delete f.Sheets[0];
    EXPECT_EQ(f.Pages->PageCount(), 2);
    EXPECT_EQ(f.Pages->ActivePage(), f.Sheets[1]) << "freeing another page keeps the active one";
    EXPECT_EQ(f.Pages->TabIndex(), 0);
    delete f.Sheets[1];
    EXPECT_EQ(f.Pages->ActivePage(), f.Sheets[2]) << "the next page takes over";
    EXPECT_EQ(f.Pages->TabCount(), 1);

    auto* pc = new TssPageControl(&f.Form, &f.Form);
    auto* loose = new TssTabSheet(&f.Form);
    loose->SetPageControl(pc);
    loose->setParent(&f.Form); // kept by its owner when the control goes
    delete pc;
    // Qt deletes the children of a widget with it, so the sheet outlives the control only because
    // it was given another parent. The control has to clear the sheet's pointer to it, or that
    // pointer would dangle.
    EXPECT_EQ(loose->PageControl(), nullptr);
}

TEST_F(PageControl, ColourAndVerticalTabsPaint)
{
    TForm form;
    form.resize(300, 240);
    auto* pc = new PgcCaptionProbe(&form, &form);
    pc->setGeometry(0, 0, 300, 240);
    pc->SetTabPosition(TTabPosition::tpLeft);
    for (const char16_t* cap : {u"基本＜設定＞", u"明細"}) {
        auto* s = new TssTabSheet(&form);
        s->SetPageControl(pc);
        s->SetCaption(QString::fromUtf16(cap));
    }
    // Grows in step with rects: entry k of both belongs to the same OnDrawTab call.
    std::vector<std::pair<int, bool>> drawn;
    std::vector<TRect> rects;
    pc->OnDrawTab = [&](TObject*, const TRect& r, int i, bool a) {
        drawn.emplace_back(i, a);
        rects.push_back(r);
    };
    pc->SetVerticalTabs(true);
    pc->SetColor(RGB(255, 240, 200));
    EXPECT_TRUE(pc->OwnerDraw());
    const QFontMetrics fm(pc->Font().ToQFont());
    // Vertical text stands in a column one character wide, so the depth of the tab comes from the
    // width of a full-width character and not from the font height. A width of 12 gives 12 + 2 + 3
    // = 17.
    EXPECT_EQ(pc->ItemSize().height(), fm.horizontalAdvance(QStringLiteral("国")) + 2 + 3);
    const QImage img = pc->grab().toImage();
    // A paint may draw the tabs more than once, so only a minimum is required. It has to hold
    // before back() is used.
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ(drawn.back(), std::make_pair(0, true)) << "the active tab is drawn last";
    // Left tabs: the handler's rectangle stands 1 px off the edge and
    // reaches 2 px into the page.
    for (size_t k = 0; k < drawn.size(); ++k) {
        const TRect t = pc->TabRect(drawn[k].first);
        EXPECT_EQ(rects[k].Left, t.Left + 1) << k;
        EXPECT_EQ(rects[k].Right, t.Right + 2) << k;
        EXPECT_EQ(rects[k].Top, t.Top) << k;
        EXPECT_EQ(rects[k].Bottom, t.Bottom) << k;
    }
    EXPECT_GT(pc->TabRectHeigh(), 0);
    const TRect d = pc->DisplayRect();
    // The point lies 10 pixels inside the far corner of the page area, clear of the frame and of
    // the strip on the left.
    EXPECT_EQ(QColorToColor(img.pixelColor(d.Right - 10, d.Bottom - 10)), RGB(255, 240, 200)) << "the page shows the colour";
    EXPECT_EQ(pc->TurnString(), TssPageControl::DefaultTurnString());
}

namespace {
// The dark pixels of Area in Img, cut to their own bounding box.
QImage PgcInk(const QImage& Img, const QRect& Area)
{
    // Starts as a null rectangle and grows by uniting it with each dark pixel. If Area has no dark
    // pixel the box stays null and so does the returned image, which callers test with isNull.
    QRect box;
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x)
            if (qGray(Img.pixel(x, y)) < 100)
                box |= QRect(x, y, 1, 1);
    QImage ink(box.size(), QImage::Format_Mono);
    ink.fill(0);
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            if (qGray(Img.pixel(box.x() + x, box.y() + y)) < 100)
                ink.setPixel(x, y, 1);
    return ink;
}

// The ink of Ch drawn in Font turned by Angle degrees clockwise.
QImage PgcTurnedInk(const QFont& Font, const QString& Ch, int Angle)
{
    // The origin is moved to the middle before turning, so the glyph turns about the picture's
    // centre. The corners of the 80 by 80 box are about 57 pixels from it, so no turn pushes them
    // past the 80 available. Where the glyph ends up does not matter, since PgcInk cuts it to its
    // bounding box.
    QImage img(160, 160, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(Font);
    p.setPen(Qt::black);
    p.translate(80, 80);
    p.rotate(Angle);
    p.drawText(QRect(-40, -40, 80, 80), Qt::AlignLeft | Qt::AlignTop, Ch);
    // The painter has to finish before the image is read.
    p.end();
    return PgcInk(img, img.rect());
}

// How far two inks agree: the smaller share of either's pixels that have a
// pixel of the other within one pixel (0 when their boxes differ), so that
// a stroke a pixel off by rounding still counts.
double PgcLikeness(const QImage& A, const QImage& B)
{
    if (A.isNull() || B.isNull() || std::abs(A.width() - B.width()) > 1 || std::abs(A.height() - B.height()) > 1)
        return 0;
    // A position outside the image counts as blank, so the search around an edge pixel needs no
    // limits of its own.
    auto inkAt = [](const QImage& I, int X, int Y) { return I.valid(X, Y) && I.pixelIndex(X, Y) != 0; };
    // The share of From's ink that has ink of To in the 3 by 3 square around the same place. An
    // image without ink gives 0, which also avoids dividing by zero.
    auto share = [&](const QImage& From, const QImage& To) {
        int all = 0, near = 0;
        for (int y = 0; y < From.height(); ++y)
            for (int x = 0; x < From.width(); ++x) {
                if (!inkAt(From, x, y))
                    continue;
                ++all;
                bool found = false;
                for (int dy = -1; dy <= 1 && !found; ++dy)
                    for (int dx = -1; dx <= 1 && !found; ++dx)
                        found = inkAt(To, x + dx, y + dy);
                near += found;
            }
        return all ? double(near) / all : 0;
    };
    // Taking the smaller share keeps a thin stroke lying inside a thick shape from passing as
    // equal. If all of A is met by B but only half of B by A, the result is 0.5.
    return std::min(share(A, B), share(B, A));
}
} // namespace

// Vertical writing on side tabs lays an ordinary character a quarter turn
// clockwise and a character of the turn list a half turn: read back from the
// picture, each glyph matches that turn of itself and no other.
TEST_F(PageControl, VerticalTabsTurnTheCharactersOfTheirCaptions)
{
    // Both characters look different at each quarter turn, so the best match names a single angle.
    const struct {
        const char16_t* Caption;
        int Angle;
    } cases[] = {{u"Ｌ", 90}, {u"＜", 180}};
    for (TTabPosition pos : {TTabPosition::tpLeft, TTabPosition::tpRight}) {
        TForm form;
        form.resize(300, 240);
        auto* pc = new TssPageControl(&form, &form);
        pc->setGeometry(0, 0, 300, 240);
        pc->SetTabPosition(pos);
        TFont big = pc->Font();
        big.SetSize(20); // glyphs large enough to tell their turns apart
        pc->SetFont(big);
        for (const auto& c : cases) {
            auto* s = new TssTabSheet(&form);
            s->SetPageControl(pc);
            s->SetCaption(QString::fromUtf16(c.Caption));
        }
        pc->SetVerticalTabs(true);
        ASSERT_TRUE(pc->OwnerDraw());
        pc->grab(); // the strip measures its depth
        const QImage img = pc->grab().toImage();
        for (int i = 0; i < 2; ++i) {
            const QString ch = QString::fromUtf16(cases[i].Caption);
            SCOPED_TRACE(ch.toStdString() + (pos == TTabPosition::tpLeft ? " left" : " right"));
            // One pixel is cut from each side of the tab so that its edge does not count as ink
            // and widen the glyph's box.
            const QImage drawn = PgcInk(img, pc->TabRect(i).ToQRect().adjusted(1, 1, -1, -1));
            ASSERT_FALSE(drawn.isNull());
            int best = -1;
            double bestLike = 0;
            // All four turns are compared, so the expected one has to beat the others. The limit
            // of 0.8 below also rejects a best match that is only the least bad one.
            for (int angle : {0, 90, 180, 270}) {
                const double like = PgcLikeness(drawn, PgcTurnedInk(pc->Font().ToQFont(), ch, angle));
                if (like > bestLike) {
                    bestLike = like;
                    best = angle;
                }
            }
            EXPECT_EQ(best, cases[i].Angle);
            EXPECT_GT(bestLike, 0.8);
        }
    }
}

TEST_F(PageControl, TabsWithoutCaptionsAreThreePixelsHigh)
{
    PageForm f(2);
    f.Sheets[0]->SetCaption(QString());
    f.Sheets[1]->SetCaption(QString());
    // The height is the caption's lines plus 3, and with no caption text at all only the 3 remain.
    EXPECT_EQ(f.Pages->ItemSize().height(), 3);
}

TEST_F(PageControl, OwnerDrawnTabIsFilledWithoutAnOutline)
{
    PageForm f(3);
    // The last page is made active so that tab 0 and its only neighbour, tab 1, are both inactive.
    f.Pages->SetActivePage(f.Sheets[2]);
    f.Pages->SetColor(RGB(255, 240, 200));
    ASSERT_TRUE(f.Pages->OwnerDraw());
    const QImage img = f.Pages->grab().toImage();
    // The first tab is inactive; only inactive tabs border on it.
    const TRect t = f.Pages->TabRect(0);
    const int midY = (t.Top + t.Bottom) / 2;
    // The places where an outline would run: the left edge, beside the right edge, and the corner.
    // Each must show the plain button face.
    struct {
        int X, Y;
        const char* Where;
    } cases[] = {
        {t.Left, midY, "left edge"},
        {t.Right - 2, midY, "next to the right edge"},
        {t.Right - 2, t.Top + 2, "top right corner"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QColorToColor(img.pixelColor(c.X, c.Y)), ColorToRGB(clBtnFace)) << c.Where;
}

TEST_F(PageControl, TabSpaceColourUnderACustomStyle)
{
    PageForm f(2);
    f.Pages->SetTabSpaceColor(RGB(10, 120, 10));
    auto cornerColour = [&] {
        const QImage img = f.Pages->grab().toImage();
        // The point is near the top right corner, beside the two tabs, where the strip has no tab.
        return QColorToColor(img.pixelColor(f.Pages->width() - 3, 2));
    };
    // The rule is for labels only, so it does not style the page control; what counts is that the
    // application has a style sheet at all. The colour needs both this and UseTabSpaceColor.
    qApp->setStyleSheet(QStringLiteral("QLabel { color: black; }"));
    EXPECT_NE(cornerColour(), RGB(10, 120, 10)) << "off until UseTabSpaceColor";
    f.Pages->SetUseTabSpaceColor(true);
    EXPECT_EQ(cornerColour(), RGB(10, 120, 10));
    qApp->setStyleSheet(QString());
    EXPECT_NE(cornerColour(), RGB(10, 120, 10)) << "only under a custom style";
}

// A coloured page control's tabs are owner-drawn unless a custom style
// draws its client: a change of the style parts or of the program's style
// decides again.
TEST_F(PageControl, AStyleChangeDecidesAgainWhetherTheTabsAreOwnerDrawn)
{
    PageForm f(2);
    f.Pages->SetColor(RGB(255, 240, 200));
    ASSERT_TRUE(f.Pages->OwnerDraw());
    qApp->setStyleSheet(QStringLiteral("QLabel { color: black; }"));
    // Lets pending events run, so that the style change has reached the control before OwnerDraw
    // is read.
    QApplication::processEvents();
    EXPECT_FALSE(f.Pages->OwnerDraw()) << "the custom style draws the client";
    TStyleElements noClient = TStyleElements::All();
    // Takes the client out of the full set. The sheet is still in force, but the client is no
    // longer the style's to draw, so the page colour brings owner drawing back.
    noClient >> seClient;
    f.Pages->SetStyleElements(noClient);
    EXPECT_TRUE(f.Pages->OwnerDraw()) << "the style leaves the client to the control";
    f.Pages->SetStyleElements(TStyleElements::All());
    EXPECT_FALSE(f.Pages->OwnerDraw());
    qApp->setStyleSheet(QString());
    QApplication::processEvents();
    EXPECT_TRUE(f.Pages->OwnerDraw()) << "no custom style any more";
}

TEST_F(PageControl, LoadingKeepsCaptionAndHighlightUntilLoaded)
{
    PageForm f(2);
    TssTabSheet* s = f.Sheets[1];
    s->BeginLoading();
    s->SetCaption(QStringLiteral("後で"));
    EXPECT_EQ(f.Pages->TabText(1), QStringLiteral("ページ2")) << "kept until loaded";
    s->SetHighlighted(true);
    // An invalid colour means that the strip has no text colour of its own set for this tab, so
    // the highlight has not been passed on yet.
    EXPECT_FALSE(f.Pages->TabBar()->tabTextColor(1).isValid());
    s->Loaded();
    // The sheet ends its loading first and the control after it. Caption and highlight are read
    // only when both are done.
    f.Pages->Loaded();
    EXPECT_EQ(f.Pages->TabText(1), QStringLiteral("後で"));
    EXPECT_TRUE(s->Highlighted());
    EXPECT_EQ(f.Pages->TabBar()->tabTextColor(1), ColorToQColor(clHighlight));
}

// A sheet that leaves its page control hands the page over to the sheet
// after it (with a visible tab, wrapping round), whether or not it was the
// one shown.
TEST_F(PageControl, ASheetLeavingHandsThePageToTheOneAfterIt)
{
    enum How { Freed, TakenOff, Moved };
    // Active, Leaving, HiddenTab and Expect are indexes into Sheets, and -1 in HiddenTab hides
    // none. In the sixth row sheet 1 leaves and sheet 2 has no tab, so sheet 3 is shown, although
    // sheet 0 was active and is still there.
    struct Row {
        int Active, Leaving;
        How Way;
        int HiddenTab, Expect;
        const char* What;
    };
    const Row rows[] = {
        {0, 1, Freed, -1, 2, "freeing a page after the shown one"},
        {0, 1, TakenOff, -1, 2, "taking a page off"},
        {0, 1, Moved, -1, 2, "moving a page to another page control"},
        {3, 0, TakenOff, -1, 1, "a page before the shown one"},
        {0, 3, TakenOff, -1, 0, "the last page wraps round to the first"},
        {0, 1, TakenOff, 2, 3, "a page whose tab is hidden is passed"},
        {1, 1, TakenOff, -1, 2, "the shown page itself"},
        {3, 3, Freed, -1, 0, "the shown last page"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.What);
        PageForm f(4);
        TssPageControl other(nullptr, &f.Form);
        if (r.HiddenTab >= 0)
            f.Sheets[static_cast<std::size_t>(r.HiddenTab)]->SetTabVisible(false);
        f.Pages->SetActivePage(f.Sheets[static_cast<std::size_t>(r.Active)]);
        // Fetched before the switch. In the Freed rows the sheet is gone afterwards, and the
        // pointer is then only compared and never followed.
        TssTabSheet* leaving = f.Sheets[static_cast<std::size_t>(r.Leaving)];
        switch (r.Way) {
        case Freed: delete leaving; break;
        case TakenOff: leaving->SetPageControl(nullptr); break;
        case Moved: leaving->SetPageControl(&other); break;
        }
        TssTabSheet* expect = f.Sheets[static_cast<std::size_t>(r.Expect)];
        EXPECT_EQ(f.Pages->PageCount(), 3);
        EXPECT_EQ(f.Pages->ActivePage(), expect);
        // The tab index is asked of the sheet, since a hidden tab shifts it: with sheet 1 gone and
        // sheet 2 hidden, sheet 3 has tab 1.
        EXPECT_EQ(f.Pages->TabIndex(), expect->TabIndex());
        EXPECT_TRUE(expect->isVisibleTo(&f.Form));
        for (std::size_t i = 0; i < f.Sheets.size(); ++i) {
            if (f.Sheets[i] != expect && f.Sheets[i] != leaving) {
                EXPECT_FALSE(f.Sheets[i]->isVisibleTo(&f.Form)) << "page " << i;
            }
        }
        if (r.Way != Freed)
            delete leaving;
    }

    // With one page the search wraps round to the sheet that is leaving, which must not stay
    // active, so page and tab become null and -1.
    PageForm one(1);
    one.Sheets[0]->SetPageControl(nullptr);
    EXPECT_EQ(one.Pages->ActivePage(), nullptr) << "the search gave the leaving page itself";
    EXPECT_EQ(one.Pages->TabIndex(), -1);
    delete one.Sheets[0];
}

// Setting TabHeight back to 0 lets the tabs fit their captions again the
// next time the page rectangle is taken.
TEST_F(PageControl, TabHeightBackToZeroFitsTheCaptionsAgain)
{
    PageForm f(2);
    // Two lines make the fitted height clearly different from the fixed 20 set below, so each
    // change can be seen.
    f.Sheets[0]->SetCaption(QStringLiteral("基本情報\r\n設定"));
    const int fitted = f.Pages->ItemSize().height();
    f.Pages->SetTabHeight(20);
    EXPECT_EQ(f.Pages->TabBar()->tabRect(0).height(), 20);
    f.Pages->SetTabHeight(0);
    EXPECT_EQ(f.Pages->ItemSize().height(), fitted);
    EXPECT_EQ(f.Pages->TabBar()->tabRect(0).height(), fitted);
    // The sheet has to be laid out again as well: when the strip changes its height, the page area
    // below it moves.
    EXPECT_EQ(f.Sheets[0]->geometry(), f.Pages->DisplayRect().ToQRect());
}

// Owner-drawn tabs: the page control erases with button face, draws the
// raised frame of the page area (white top and left, black outside and
// grey inside at the bottom and right, the strip's side left out, and the
// line along the strip), and each tab fills the page area with its brush,
// the selected one last with the seam under it.
TEST_F(PageControl, OwnerDrawnFrameSeamAndPageArea)
{
    const TColor page = RGB(255, 240, 200);
    const TColor face = ColorToRGB(clBtnFace);
    // Seam is the line between the selected tab and the page, PageRing a point close to the outer
    // edge of the page area, StripLine and StripInner the frame's two lines beside the strip, and
    // Opposite and OppositeInner the two lines on the side facing it.
    enum Where { Seam, PageRing, StripLine, StripInner, Opposite, OppositeInner };
    struct Row {
        TTabPosition Pos;
        Where At;
        TColor Expect;
    };
    // The frame is lit from the top left. With the strip at the top or left, its side has the
    // white line and the far side black with grey inside; at the bottom or right it is the other
    // way round. That is why StripInner occurs only for bottom and right, and OppositeInner only
    // for top and left.
    const Row rows[] = {
        {TTabPosition::tpTop, Seam, page},
        {TTabPosition::tpTop, PageRing, page},
        {TTabPosition::tpTop, StripLine, clWhite},
        {TTabPosition::tpTop, Opposite, clBlack},
        {TTabPosition::tpTop, OppositeInner, clGray},
        {TTabPosition::tpBottom, Seam, page},
        {TTabPosition::tpBottom, PageRing, page},
        {TTabPosition::tpBottom, StripLine, clBlack},
        {TTabPosition::tpBottom, StripInner, clGray},
        {TTabPosition::tpBottom, Opposite, clWhite},
        {TTabPosition::tpLeft, Seam, page},
        {TTabPosition::tpLeft, PageRing, page},
        {TTabPosition::tpLeft, StripLine, clWhite},
        {TTabPosition::tpLeft, Opposite, clBlack},
        {TTabPosition::tpLeft, OppositeInner, clGray},
        {TTabPosition::tpRight, Seam, page},
        {TTabPosition::tpRight, PageRing, page},
        {TTabPosition::tpRight, StripLine, clBlack},
        {TTabPosition::tpRight, StripInner, clGray},
        {TTabPosition::tpRight, Opposite, clWhite},
    };
    for (const Row& row : rows) {
        PageForm f(3);
        TssPageControl* pc = f.Pages;
        pc->SetTabPosition(row.Pos);
        pc->SetActivePage(f.Sheets[1]);
        pc->SetColor(page);
        ASSERT_TRUE(pc->OwnerDraw());
        pc->grab(); // the strip measures its depth
        const QImage img = pc->grab().toImage();
        const int w = pc->width(), h = pc->height(), s = pc->TabRectHeigh();
        ASSERT_GT(s, 0);
        const TRect tab = pc->TabRect(1);
        QPoint p;
        // Each case turns a named place into a pixel, with the last branch taking the place left
        // over in that position's rows. For a control of 400 by 240 and a strip depth of 20,
        // StripLine is (1, 23) at the top, (1, 216) at the bottom, (23, 1) at the left and (376,
        // 1) at the right.
        switch (row.Pos) {
        case TTabPosition::tpTop:
            // The seam is read near the far end of the strip and not under the selected tab,
            // because it runs along the whole width. Bottom is the first row past the tab.
            p = row.At == Seam ? QPoint(w - 3, tab.Bottom)
                : row.At == PageRing ? QPoint(2, h / 2)
                : row.At == StripLine ? QPoint(1, s + 2 + 1)
                : row.At == Opposite ? QPoint(w / 2, h - 1)
                                     : QPoint(w / 2, h - 2);
            break;
        case TTabPosition::tpBottom:
            // Here the page lies above the tabs, so the seam is the row just before the tab's top.
            // The grey inner line is one row further into the page than the black one.
            p = row.At == Seam ? QPoint(w - 3, tab.Top - 1)
                : row.At == PageRing ? QPoint(2, h / 2)
                : row.At == StripLine ? QPoint(1, h - s - 2 - 2)
                : row.At == StripInner ? QPoint(1, h - s - 2 - 3)
                                       : QPoint(w / 2, 0);
            break;
        case TTabPosition::tpLeft:
            p = row.At == Seam ? QPoint(tab.Right, h - 3)
                : row.At == PageRing ? QPoint(w / 2, 2)
                : row.At == StripLine ? QPoint(s + 2 + 1, 1)
                : row.At == Opposite ? QPoint(w - 1, h / 2)
                                     : QPoint(w - 2, h / 2);
            break;
        case TTabPosition::tpRight:
            p = row.At == Seam ? QPoint(tab.Left - 1, h - 3)
                : row.At == PageRing ? QPoint(w / 2, 2)
                : row.At == StripLine ? QPoint(w - s - 2 - 2, 1)
                : row.At == StripInner ? QPoint(w - s - 2 - 3, 1)
                                       : QPoint(0, h / 2);
            break;
        }
        EXPECT_EQ(QColorToColor(img.pixelColor(p)), ColorToRGB(row.Expect))
            << "position " << static_cast<int>(row.Pos) << " place " << row.At << " at " << p.x() << "," << p.y();
    }

    // A lone page moves the frame 2 pixels into the strip.
    {
        PageForm f(3);
        f.Pages->SetColor(page);
        f.Pages->grab();
        const QImage img = f.Pages->grab().toImage();
        EXPECT_EQ(QColorToColor(img.pixelColor(1, f.Pages->TabRectHeigh() - 1)), face) << "three pages: below the strip";
    }
    {
        PageForm f(1);
        f.Pages->SetColor(page);
        f.Pages->grab();
        const QImage img = f.Pages->grab().toImage();
        // This is the same place as in the block above, since s - 2 + 1 equals s - 1. With three
        // pages it still shows the strip's background; with one page the white frame line has
        // moved there.
        EXPECT_EQ(QColorToColor(img.pixelColor(1, f.Pages->TabRectHeigh() - 2 + 1)), ColorToRGB(clWhite)) << "one page";
    }
}
